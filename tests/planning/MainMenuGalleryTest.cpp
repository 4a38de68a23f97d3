// Pictures of the main menu's screens for a person to look at (build/gallery/).
#include "foundation/basic/Dialogs.h"
#include "foundation/boxes/CalEx.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/boxes/PopupPanel.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/Pdate.h"
#include "planning/mainmenu/KMenu.h"
#include "planning/mainmenu/MenuSub.h"
#include "planning/mainmenu/PSmenuPal.h"
#include "planning/mainmenu/ShowModal2.h"
#include "planning/mainmenu/UrlDisp.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "common/TestTools.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QHelpEvent>
#include <gtest/gtest.h>

namespace {

// Runs the pending layout and paint events first, so the grab shows the widget as it now stands.
// False means the picture could not be written.
bool save(QWidget& w, const char* name) {
  QApplication::processEvents();
  return w.grab().save(QString::fromStdString(testtools::galleryDir() + "/" + name));
}

}  // namespace

// Each window is set up, shown and grabbed in turn. The picture checks pass once the files are
// written; nothing compares their contents, which are left to the person looking.
TEST(MainMenuGallery, MenuWithItsSubMenuEditorAndConfirmation) {
  testtools::TempUserHome user;
  testtools::TempHome home;
  const QFont oldFont = QApplication::font();
  QApplication::setFont(QFont("Noto Sans CJK JP", 9));
  // The fraction is the time of day: 581 minutes of 1440, or 9:41.
  sysclock::setFixed(EncodeDate(2024, 5, 20) + (9 * 60 + 41) / 1440.0);
  userSettings().UsrToroku.ShortName = "ＡＢ病院 栄養科";
  UsrTorokuSave();

  TKMenuF f;
  f.show();
  f.FormActivate();
  QTest::mouseClick(f.KBoxMenu1, Qt::LeftButton, {}, f.KBoxMenu1->CellRect(0).center());
  ASSERT_TRUE(f.PopupPanel1->Shown());
  QApplication::processEvents();
  // The sub-menu is a window of its own: drawn onto the menu where it stands.
  QImage menu = f.grab().toImage();
  {
    // This block ends the painter before the image is saved.
    QWidget* pop = f.PopupPanel1->PopupForm();
    ASSERT_NE(pop, nullptr);
    QPainter p(&menu);
    // Both positions are on the screen, so their difference is the sub-menu's place within the
    // menu's picture.
    p.drawPixmap(pop->pos() - f.pos(), pop->grab());
  }
  EXPECT_TRUE(menu.save(QString::fromStdString(testtools::galleryDir() + "/MainMenu_TKMenuF.png")));
  f.SubMenuShutClick();

  MenuParaAll(f.KBoxMenu1, f.TaitolKbox, f.NowTimeKbox, 1, f.UsrNameKbox, f.NowDayKbox);
  // A folder of backgrounds for the browser to show.
  const std::string pictures = user.path() + "/backgrounds";
  // QImage::save() makes no folders, so this one must exist before the loop.
  QDir().mkpath(QString::fromStdString(pictures));
  const QColor colours[] = {QColor(0xE0, 0x90, 0x90), QColor(0x90, 0xC0, 0xE0), QColor(0xA0, 0xD0, 0x90)};
  for (int i = 0; i < 3; ++i) {
    QImage img(96, 72, QImage::Format_RGB32);
    img.fill(colours[i]);
    QPainter p(&img);
    p.setPen(QPen(Qt::white, 4));
    // Slanting stripes: starting at -72, the first line ends in the top left corner, so the left
    // side is covered too.
    for (int x = -72; x < 96; x += 16) p.drawLine(x, 72, x + 72, 0);
    p.end();
    img.save(QString::fromStdString(pictures + "/haikei" + std::to_string(i + 1) + ".jpg"));
  }
  mainMenuLook().MBmpName = pictures + "/haikei1.jpg";
  TPSMenuPalF e;
  e.show();
  // setChecked() emits no clicked() signal as a mouse click would, so Taitolhenkou() is called
  // directly.
  e.TaitolHCkBox->setChecked(true);
  e.Taitolhenkou();
  EXPECT_TRUE(save(e, "MainMenu_TPSMenuPalF.png"));

  TShowModal2F box;
  box.Prepare("ﾒﾆｭ-ﾌｵ-ﾑの変更を行いますか？", 5, false);
  box.show();
  EXPECT_TRUE(save(box, "MainMenu_TShowModal2F.png"));

  TUrlDispF v;
  v.Navigate(std::string(ORTALIN_SOURCE_DIR) + "/data/help/mainmenu.html");
  v.show();
  EXPECT_TRUE(save(v, "MainMenu_TUrlDispF.png"));

  // The fixed clock and the font outlive this test's objects, so both are put back for the tests
  // that follow.
  sysclock::clearFixed();
  QApplication::setFont(oldFont);
}

// The calendar of the main menu marks the national holidays: stepped back
// with "＜" from December 2026, September shows 敬老の日, the citizens'
// holiday and 秋分の日 side by side; March 2027 its substitute holiday.
TEST(MainMenuGallery, TheCalendarMarksTheNationalHolidays) {
  testtools::TempUserHome user;
  testtools::TempHome home;
  const QFont oldFont = QApplication::font();
  QApplication::setFont(QFont("Noto Sans CJK JP", 9));
  sysclock::setFixed(EncodeDate(2026, 12, 17) + 0.4);
  TKMenuF f;
  f.show();
  f.FormActivate();
  TCalendarEx& c = *f.CalendarEx1;
  // The (column, row) of a day's cell in the month shown; the weekday heads are row 0.
  auto cellOf = [&](int day) {
    // With FirstWeekday() 3, day 21 gives a = 24: column 29 % 7 = 1, row 22 / 7 + 1 = 4. A
    // FirstWeekday() of 1 puts day 1 in column 0.
    const int a = day + c.FirstWeekday();
    return QPoint((a + 5) % 7, (a - 2) / 7 + 1);
  };
  auto colourOf = [&](int day) {
    const QPoint at = cellOf(day);
    return c.CellColor(at.x(), at.y());
  };
  auto namesOf = [&](int day) {
    // This moves the calendar's selected day, which stays moved afterwards.
    c.SetDay(day);
    return c.TypeOfDayText();
  };
  for (int i = 0; i < 3; ++i) QTest::mouseClick(f.MonDwndBtn, Qt::LeftButton);
  ASSERT_EQ(c.Year(), 2026);
  ASSERT_EQ(c.Month(), 9);
  struct Day {
    int day;
    bool holiday;
    const char* names;
  };
  const Day september[] = {{19, false, ""}, {21, true, "敬老の日"}, {22, true, "国民の休日"}, {23, true, "秋分の日"},
                           {24, false, ""}};
  // The tip of a day's cell: its names, else the calendar's own hint.
  auto tipOf = [&](int day) {
    const QPoint place = cellOf(day);
    const QRect cell = c.CellRect(place.x(), place.y());
    // The cell is in viewport coordinates, but the event goes to the calendar itself. sendEvent()
    // returns only after handling, so the tip can be read at once.
    const QPoint at = c.viewport()->mapTo(&c, cell.center());
    QHelpEvent help(QEvent::ToolTip, at, c.mapToGlobal(at));
    QApplication::sendEvent(&c, &help);
    const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return tip;
  };
  for (const Day& d : september) {
    EXPECT_EQ(colourOf(d.day) == c.HolidayColor(), d.holiday) << d.day;
    EXPECT_EQ(namesOf(d.day), d.names) << d.day;
    // The names are CP932 bytes like the calendar's text, while the tip is a QString, hence the
    // conversion.
    if (*d.names) EXPECT_EQ(tipOf(d.day), QString::fromUtf8(cp932::toUtf8(d.names))) << d.day;
  }
  EXPECT_EQ(colourOf(24), c.WeekdayColor());
  // The checks above left day 24 selected; the picture is to show the 17th.
  c.SetDay(17);
  EXPECT_TRUE(save(f, "MainMenu_Calendar_2026-09.png"));

  // Six steps from September 2026 also cross the turn of the year.
  for (int i = 0; i < 6; ++i) QTest::mouseClick(f.MonUpBtn, Qt::LeftButton);
  ASSERT_EQ(c.Year(), 2027);
  ASSERT_EQ(c.Month(), 3);
  // The 21st is a Sunday, so its holiday carries over to Monday the 22nd; the 23rd must be plain
  // again.
  EXPECT_EQ(colourOf(21), c.HolidayColor());
  EXPECT_EQ(colourOf(22), c.HolidayColor());
  EXPECT_EQ(namesOf(22), "振替休日");
  EXPECT_EQ(colourOf(23), c.WeekdayColor());
  EXPECT_TRUE(save(f, "MainMenu_Calendar_2027-03.png"));
  sysclock::clearFixed();
  QApplication::setFont(oldFont);
}
