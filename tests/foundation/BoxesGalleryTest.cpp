// Renders the main menu's box controls, its sub-menu pop-up and the month
// calendar to PNG files under the gallery folder, for a person to look at.
#include "common/TestTools.h"
#include "foundation/boxes/CalEx.h"
#include "foundation/boxes/Julius.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/boxes/PopupPanel.h"
#include "platform/Clock.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Font, default locale and clock belong to the whole program, so they are put back in TearDown,
// which also runs when an ASSERT ends a test early. The clock is released there for all the tests,
// though only the calendar one fixes it.
class BoxesGallery : public ::testing::Test {
 protected:
  void SetUp() override {
    oldFont_ = QApplication::font();
    QApplication::setFont(QFont("Noto Sans CJK JP", 9));
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  }
  void TearDown() override {
    QApplication::setFont(oldFont_);
    QLocale::setDefault(QLocale::system());
    sysclock::clearFixed();
  }

  // Events are processed after show so that layout and pending painting are done before the
  // picture is taken. The ASSERT needs a function returning void and leaves only this helper, so a
  // failed save does not stop the calling test.
  static void save(QWidget& w, const char* name) {
    w.show();
    QApplication::processEvents();
    const QString path = QString::fromStdString(testtools::galleryDir()) + "/" + name + ".png";
    ASSERT_TRUE(w.grab().save(path)) << path.toStdString();
  }

  // Sized in pixels, not points, so the text keeps its proportion to the fixed pixel geometry
  // whatever the screen's resolution.
  static QFont font(int pixels, bool italic = false) {
    QFont f("Noto Sans CJK JP");
    f.setPixelSize(pixels);
    f.setItalic(italic);
    return f;
  }

 private:
  QFont oldFont_;
};

}  // namespace

TEST_F(BoxesGallery, MainMenuBoxes) {
  QWidget back;
  back.resize(470, 330);
  QPalette pal;
  // A TColor is read as blue-green-red: 0x808000 is blue 80, green 80, red 00. Likewise 0x800000
  // below is a dark blue, not a dark red.
  pal.setColor(QPalette::Window, ColorToQ(0x808000));  // teal, where the background picture would be
  back.setPalette(pal);
  back.setAutoFillBackground(true);

  // Boxes made with new are children of back, which deletes them when it goes out of scope.
  auto* title = new TKbox(&back);
  title->setGeometry(10, 10, 450, 50);
  title->setBoxPushPop(TKboxType::Pop);
  title->setbColor(0x800000);
  title->setFont(font(26, true));
  title->setFontColor(0xFFFFFF);
  title->setWKage(true);
  title->setCapX(20);
  title->setCapY(8);
  title->setCaption("献立Ortalin");

  auto* menu = new TKBoxMenu(&back);
  menu->setGeometry(10, 70, 230, 190);
  menu->setBrush({0xFF0000, TBrushStyle::bsVertical});
  menu->setFont(font(21, true));
  menu->setFontColor(0xFFFFFF);
  menu->setBoxPushPop(TKboxType::Pop);
  menu->setBoxHenWid(4);
  menu->setBoxStH(2);
  menu->setBoxTextX(40);
  menu->setMenuMkType(true);
  // Starts with no item marked, so the mark found at the end must come from the mouse.
  menu->setMenuMk(-1);
  menu->setItems({"献立  作成", "ﾏｽﾀ- 管理", "終     了"});

  struct Box {
    int x, y, w, h;
    TKboxType type;
    TColor color;
    const char* caption;
  };
  const Box boxes[] = {
      {250, 70, 210, 40, TKboxType::Push, 0x404040, "2015年 5月 4日(月)"},
      {250, 120, 210, 40, TKboxType::Pop, 0x008000, "12:34"},
      {250, 170, 210, 40, TKboxType::Grp, 0x800080, "栄養 太郎"},
  };
  for (const Box& b : boxes) {
    auto* k = new TKbox(&back);
    k->setGeometry(b.x, b.y, b.w, b.h);
    k->setBoxPushPop(b.type);
    k->setbColor(b.color);
    k->setFont(font(16));
    k->setFontColor(0xFFFFFF);
    k->setCapY(10);
    k->setCaption(b.caption);
  }
  auto* clear = new TKbox(&back);
  clear->setGeometry(250, 220, 210, 40);
  clear->setTrnsparent(true);
  clear->setBoxHenWid(1);
  clear->setFont(font(16));
  clear->setFontColor(0xFFFFFF);
  clear->setWKage(true);
  clear->setCapY(10);
  clear->setCaption("透過 (Trnsparent)");

  back.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&back));
  // Item 0 pressed, the mouse resting on item 1.
  QTest::mousePress(menu, Qt::LeftButton, {}, menu->CellRect(0).center());
  QTest::mouseRelease(menu, Qt::LeftButton, {}, menu->CellRect(0).center());
  QTest::mouseMove(menu, menu->CellRect(1).center());
  // The mark follows the mouse and not the last press: item 0 was clicked, but resting on item 1
  // gives 1.
  EXPECT_EQ(menu->MenuMk(), 1);
  save(back, "KGraphics_MainMenuBoxes");
}

TEST_F(BoxesGallery, SubMenuPopup) {
  QWidget owner;
  owner.resize(200, 100);
  owner.show();
  TPopupPanel* panel = new TPopupPanel(&owner);
  panel->resize(260, 230);
  panel->setColor(0xFF8080);
  auto* titleLb = new QLabel(QStringLiteral("献立  作成"), panel);
  titleLb->setFont(font(16));
  titleLb->setGeometry(10, 6, 200, 24);
  auto* sub = new TKBoxMenu(panel);
  sub->setGeometry(8, 36, 244, 186);
  sub->setBrush({0xFF8080, TBrushStyle::bsSolid});
  sub->setBoxPushPop(TKboxType::Grp);
  sub->setBoxHenWid(3);
  sub->setFont(font(15));
  sub->setBoxTextX(16);
  sub->setMenuMk(-1);
  sub->setMenuMkType(true);
  sub->setItems({"週間献立表", "献立モジュール", "当日献立", "献立検索", "栄養算定表", "食材一覧表"});
  sub->setMenuN(2);
  sub->setMenuPush(true);
  panel->Popup(40, 40);
  // The popup shows in a window of its own, so that window is what must be waited for and saved,
  // not the owner.
  QWidget* form = panel->PopupForm();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  // Items count from 0, so the mouse rests on 栄養算定表.
  QTest::mouseMove(sub, sub->CellRect(4).center());
  save(*form, "PopupPanel_SubMenu");
  panel->ClosePopup(0);
}

TEST_F(BoxesGallery, CalendarMonthWithHolidays) {
  // The clock takes days counted from 30 December 1899, whose Julian day is 2415019. 4 May 2015
  // becomes 42128, and the half day makes it noon. It is fixed before the calendar is built,
  // because the calendar opens on today.
  sysclock::setFixed(JuliusDay(2015, 5, 4) - 2415019 + 0.5);
  TCalendarEx cal;
  // Seven columns by seven rows, the weekday names and six weeks. With lines one pixel wide this
  // gives whole cells of 40 by 24, so fitting takes nothing off the size.
  cal.resize(7 * 41, 7 * 25);
  cal.setFont(font(14, true));
  // The main menu's colours.
  cal.SetWeekdayColor(0x400000);
  cal.SetSaturdayColor(0xFF0080);
  cal.SetNeighborDayColor(0x008000);
  cal.SetAutoHoliday(false);  // the lists alone
  cal.SetTypeOfDayList({"1,1,元日", "2,11,建国記念の日", "4,29,昭和の日", "5,3,憲法記念日", "5,4,みどりの日",
                        "5,5,こどもの日", "11,3,文化の日", "11,23,勤労感謝の日"});
  cal.SetSpecialDayList({"5,20,開院記念日"});
  EXPECT_EQ(cal.Day(), 4);
  // 3 May 2015 is a listed holiday on a Sunday, so the 4th shows as its substitute instead of its
  // listed みどりの日.
  EXPECT_EQ(cal.TypeOfDayText(), "振替休日");
  save(cal, "CalEx_May2015");

  // March 2000 with its vernal equinox on the 20th, the selected day.
  TCalendarEx spring;
  spring.resize(7 * 41, 7 * 25);
  spring.setFont(font(14));
  // The clock still stands at 4 May 2015, so the steps go over 20 May and 20 March 2015 to 20
  // March 2000, each a day that exists.
  spring.SetDay(20);
  spring.SetMonth(3);
  spring.SetYear(2000);
  EXPECT_EQ(spring.TypeOfDayText(), "春分の日");
  save(spring, "CalEx_March2000");
}
