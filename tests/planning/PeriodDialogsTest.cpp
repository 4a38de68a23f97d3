// The period dialogs of the weekly table: the day grid with its dates, the
// calendar's range and the dated period that refuses an end before its start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCursor>
#include <QDateEdit>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <cmath>

#include "core/records/KMBKon.h"
#include "core/week/KonDbCal.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "planning/week/KDayKikan.h"
#include "planning/week/KkikanBox.h"
#include "planning/editor/KEyFm.h"
#include "planning/week/PKikan0.h"
#include "foundation/basic/PbasicGui.h"
#include "tests/common/MainWindowStandIn.h"
#include "tests/common/ModalHelper.h"
#include "platform/Clock.h"

namespace {

const TDateTime kSun = EncodeDate(2024, 6, 2);

TDateTime dateOf(const QDateEdit* e) { return EncodeDate(e->date().year(), e->date().month(), e->date().day()); }

class PeriodDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    Dialogs::clearScript();
    Dialogs::clearHistory();
    sysclock::setFixed(EncodeDate(2024, 5, 29) + 0.5);
  }
  void TearDown() override {
    Dialogs::clearScript();
    sysclock::clearFixed();
  }
};

TEST_F(PeriodDialogs, DateSetGridDaysAndTheSelection) {
  TPKIkan0F f;
  f.resize(700, 200);
  f.BaseDate = kSun;
  // DateSet: the end is start + days - 1, no days counts as one.
  struct DateCase {
    int days;
    TDateTime start, end;
  } dates[] = {{7, kSun, kSun + 6}, {1, kSun, kSun}, {0, kSun + 3, kSun + 3}, {31, kSun, kSun + 30}};
  for (const DateCase& c : dates) {
    f.DateSet(c.days, c.start);
    EXPECT_EQ(dateOf(f.StDatePick), c.start) << c.days;
    EXPECT_EQ(dateOf(f.EnDatePick), c.end) << c.days;
  }
  // SgDaySet: one column a day, its day and weekday, the font by the number of days.
  struct GridCase {
    int days, font;
  } grids[] = {{7, 16}, {14, 12}, {15, 8}, {20, 8}};
  for (const GridCase& c : grids) {
    f.SgDaySet(c.days, kSun);
    EXPECT_EQ(f.Sg->ColCount(), c.days);
    EXPECT_EQ(f.SgFontSize(), c.font) << c.days;
    EXPECT_EQ(f.Sg->Cells(0, 0), WeekdayText(41, kSun));
    EXPECT_EQ(f.SpinEdit1->value(), c.days);  // every column selected
  }
  // SgSElectOn: days 3..5 of a week.
  f.SgDaySet(7, kSun);
  f.Sg->SetSelection({2, 0, 4, 0});
  f.SgSElectOn();
  EXPECT_EQ(dateOf(f.StDatePick), kSun + 2);
  EXPECT_EQ(dateOf(f.EnDatePick), kSun + 4);
  EXPECT_EQ(f.SpinEdit1->value(), 3);
  // The end picker moved: the days follow.
  f.Panel2->setEnabled(true);
  f.EnDatePick->setDate(f.EnDatePick->date().addDays(2));
  EXPECT_EQ(f.SpinEdit1->value(), 5);
}

TEST_F(PeriodDialogs, TheCallOnTheWeeksSelectionSetsTheFirstAndLastDayAndMeal) {
  Dialogs::setNextAnswer(Dialogs::Ok);
  // The weekly table's days 3..5, lunch to supper.
  EXPECT_EQ(PKikan0Call(2, "出力期間の設定", 7, TGridRect{3, 2, 5, 3}, 2, 1, kSun), Dialogs::Ok);
  EXPECT_EQ(konSession().KikanFrom.Date, kSun + 2);
  EXPECT_EQ(konSession().KikanFrom.Meal, 2);
  EXPECT_EQ(konSession().KikanTo.Date, kSun + 4);
  EXPECT_EQ(konSession().KikanTo.Meal, 3);
  EXPECT_DOUBLE_EQ(konSession().KikanTo.Key, kSun + 4 + 0.3);
  // A selection that reaches the week's total column stays in the seven days.
  Dialogs::setNextAnswer(Dialogs::Ok);
  PKikan0Call(2, "出力期間の設定", 7, TGridRect{6, 1, 8, 1}, 0, 255, kSun);
  EXPECT_EQ(konSession().KikanFrom.Date, kSun + 5);
  EXPECT_EQ(konSession().KikanTo.Date, kSun + 6);
  // Cancelled: the period stays as it was.
  Dialogs::setNextAnswer(Dialogs::Cancel);
  EXPECT_NE(PKikan0Call(2, "x", 7, TGridRect{1, 1, 1, 1}, 0, 0, kSun + 30), Dialogs::Ok);
  EXPECT_EQ(konSession().KikanFrom.Date, kSun + 5);
}

// The period box belongs to the form that asks for it (here the main
// window; a box of no parent paints black under a window manager), and Esc,
// wherever the focus is, closes it as its "中止" does.
TEST_F(PeriodDialogs, TheBoxBelongsToItsOwnerAndEscCancelsIt) {
  testtools::MainWindowStandIn standIn;
  QWidget& main = standIn.main;
  main.show();
  PKikan0Form.install(KEyWindowPresent<TPKIkan0F>);
  for (int mode : {2, 0}) {
    QWidget* parent = nullptr;
    bool escaped = false;
    testtools::onModal([&](QWidget* box) {
      parent = box->parentWidget();
      QWidget* focus = QApplication::focusWidget();
      QTest::keyClick(focus && box->isAncestorOf(focus) ? focus : box, Qt::Key_Escape);
      escaped = !box->isVisible();
      // A box that let Esc pass is ended here, as an Ok the caller can tell apart.
      if (!escaped) static_cast<QDialog*>(box)->done(Dialogs::Ok);
    });
    EXPECT_EQ(PKikan0Call(mode, "出力期間の設定", 7, TGridRect{1, 1, 7, 1}, 2, 0, kSun), Dialogs::Cancel) << mode;
    EXPECT_EQ(parent, &main) << mode;
    EXPECT_TRUE(escaped) << mode;
  }
  PKikan0Form.uninstall();
}

TEST_F(PeriodDialogs, TheCalendarTakesAClickAndAShiftClickUpToSixtyTwoDays) {
  TKkikanBoxF f;
  f.DayClicked(kSun, false);
  f.DayClicked(kSun + 9, true);
  EXPECT_EQ(f.Date(), kSun);
  EXPECT_EQ(f.EndDate(), kSun + 9);
  f.DayClicked(kSun + 100, true);
  EXPECT_EQ(f.EndDate(), kSun + TKkikanBoxF::MaxDays - 1);
  f.DayClicked(kSun - 3, true);  // before the start: the period runs from there
  EXPECT_EQ(f.Date(), kSun - 3);
  EXPECT_EQ(f.EndDate(), kSun);
  // The call leaves the period for the cycle menu on OK only.
  Dialogs::setNextAnswer(Dialogs::Ok);
  ASSERT_TRUE(KkikanBoxCall("ｻｲｸﾙ", kSun + 7));
  EXPECT_EQ(weekData().CycleFromDate, kSun + 7);
  EXPECT_EQ(weekData().CycleToDate, kSun + 7);
  Dialogs::setNextAnswer(Dialogs::Abort);
  EXPECT_FALSE(KkikanBoxCall("ｻｲｸﾙ", kSun));
  EXPECT_EQ(weekData().CycleFromDate, kSun + 7);
}

TEST_F(PeriodDialogs, TheDatedPeriodRefusesAnEndBeforeItsStart) {
  TKDayKikanF f;
  f.fromDayDTP->setDate(QDate(2024, 6, 10));
  f.toDayDTP->setDate(QDate(2024, 6, 5));
  EXPECT_EQ(f.DateChange(), -4);
  EXPECT_EQ(sj::fromQ(f.StaticText4->text()), "期間＝   -4日");
  f.show();
  QTest::mouseClick(f.OKBtn, Qt::LeftButton);
  EXPECT_TRUE(f.isVisible());  // it stays
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(Dialogs::history()[0].text, KDayKikanOrderText);
  EXPECT_EQ(Dialogs::history()[0].type, Dialogs::MsgType::Error);
  f.toDayDTP->setDate(QDate(2024, 6, 16));
  EXPECT_EQ(sj::fromQ(f.StaticText4->text()), "期間＝    7日");
  QTest::mouseClick(f.OKBtn, Qt::LeftButton);
  EXPECT_EQ(f.result(), Dialogs::Ok);

  // The call sets the three dates on OK, and never for an empty period.
  Dialogs::setNextAnswer(Dialogs::Ok);
  ASSERT_TRUE(KDayKikanCall("c", kSun, kSun + 6, kSun + 28));
  EXPECT_EQ(weekData().CycleFromDate, kSun);
  EXPECT_EQ(weekData().CycleToDate, kSun + 6);
  EXPECT_EQ(weekData().CycleNewDate, kSun + 28);
  Dialogs::setNextAnswer(Dialogs::Ok);
  EXPECT_FALSE(KDayKikanCall("c", kSun + 6, kSun, kSun + 40));
  EXPECT_EQ(weekData().CycleNewDate, kSun + 28);
}

// The calendar dialog opens with the focus and the mouse pointer on "OK";
// a double click on a dated picker switches it between its calendar and its
// up-down buttons.
TEST_F(PeriodDialogs, ThePointerGoesToOkAndADoubleClickSwitchesAPickersLook) {
  TKkikanBoxF box;
  box.show();
  QApplication::processEvents();
  EXPECT_EQ(QCursor::pos(), box.OkBtn->mapToGlobal(QPoint(box.OkBtn->width() / 2, box.OkBtn->height() / 2)));
  box.hide();

  TKDayKikanF f;
  f.show();
  QApplication::processEvents();
  for (QDateEdit* e : {f.fromDayDTP, f.toDayDTP}) {
    QLineEdit* text = e->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(e->calendarPopup()) << e->objectName().toStdString();
    QTest::mouseDClick(text, Qt::LeftButton);
    EXPECT_FALSE(e->calendarPopup()) << e->objectName().toStdString();
    QTest::mouseDClick(text, Qt::LeftButton);
    EXPECT_TRUE(e->calendarPopup()) << e->objectName().toStdString();
  }
}

}  // namespace
