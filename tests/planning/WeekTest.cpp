// The weekly menu table: its layout and dates as tables of cases, the frame
// driven offscreen on a small data folder (moves, a picked day, the diet
// type, the settings panel, the welcome offer, photos), and its window's
// menus and entries.
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDateEdit>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "evaluation/tables/KEiyouDay.h"
#include "core/data/Facility.h"
#include "core/data/FoodIdx.h"
#include "evaluation/tables/KEiyouWeek.h"
#include "evaluation/tables/shDayDp0.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/controls/ManyBtn.h"
#include "foundation/grid/CmbGrid.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/QtSjis.h"
#include "core/nutrients/KonEiy.h"
#include "planning/week/WeekCommands.h"
#include "planning/seams/ResidentForms.h"
#include "platform/Cp932.h"
#include "planning/seams/Screens.h"
#include "planning/week/Week.h"
#include "planning/week/WeekKon.h"
#include "platform/DayNumber.h"
#include "tests/planning/WeekFixture.h"

using namespace testtools;

namespace {

// ---------------------------------------------------------------- layout

TEST(WeekLayout, RowHeightsOfEveryMealMaskAtTwoGridHeights) {
  struct Case {
    int mask, height;
    std::array<int, 6> rows;
  };
  // 584: H 464, scaled 112/160/160/32, half the snack 16; 352: H 232, scaled 56/80/80/16, half 8.
  const Case cases[] = {
      {0, 584, {24, 0, 0, 0, 0, 80}},        {1, 584, {24, 464, 0, 0, 0, 80}},
      {2, 584, {24, 0, 464, 0, 0, 80}},      {4, 584, {24, 0, 0, 464, 0, 80}},
      {8, 584, {24, 0, 0, 0, 464, 80}},      {3, 584, {24, 232, 232, 0, 0, 80}},
      {5, 584, {24, 232, 0, 232, 0, 80}},    {6, 584, {24, 0, 232, 232, 0, 80}},
      {9, 584, {24, 232, 0, 0, 232, 80}},    {10, 584, {24, 0, 232, 0, 232, 80}},
      {12, 584, {24, 0, 0, 232, 232, 80}},   {7, 584, {24, 112, 176, 176, 0, 80}},
      {11, 584, {24, 112, 176, 0, 194, 80}}, {13, 584, {24, 112, 0, 176, 194, 80}},
      {14, 584, {24, 0, 176, 176, 130, 80}}, {15, 584, {24, 112, 160, 160, 32, 80}},
      {0, 352, {24, 0, 0, 0, 0, 80}},        {1, 352, {24, 232, 0, 0, 0, 80}},
      {2, 352, {24, 0, 232, 0, 0, 80}},      {4, 352, {24, 0, 0, 232, 0, 80}},
      {8, 352, {24, 0, 0, 0, 232, 80}},      {3, 352, {24, 116, 116, 0, 0, 80}},
      {5, 352, {24, 116, 0, 116, 0, 80}},    {6, 352, {24, 0, 116, 116, 0, 80}},
      {9, 352, {24, 116, 0, 0, 116, 80}},    {10, 352, {24, 0, 116, 0, 116, 80}},
      {12, 352, {24, 0, 0, 116, 116, 80}},   {7, 352, {24, 56, 88, 88, 0, 80}},
      {11, 352, {24, 56, 88, 0, 98, 80}},    {13, 352, {24, 56, 0, 88, 98, 80}},
      {14, 352, {24, 0, 88, 88, 66, 80}},    {15, 352, {24, 56, 80, 80, 16, 80}},
  };
  for (const Case& c : cases) EXPECT_EQ(WeekRowHeights(c.mask, c.height), c.rows) << c.mask << " at " << c.height;
  // A grid lower than its header and total row gives no negative row.
  EXPECT_EQ(WeekRowHeights(7, 50), (std::array<int, 6>{24, 0, 0, 0, 0, 80}));
}

TEST(WeekLayout, ColumnWidthsForOneToSevenDaysAndStoredPeriodsOutOfRange) {
  struct Case {
    int days;
    std::array<int, 9> cols;
  };
  // Width 862: 700 pixels for the day columns.
  const Case cases[] = {
      {1, {22, 700, 0, 0, 0, 0, 0, 0, 120}},           {2, {22, 350, 350, 0, 0, 0, 0, 0, 120}},
      {3, {22, 233, 233, 233, 0, 0, 0, 0, 120}},       {4, {22, 175, 175, 175, 175, 0, 0, 0, 120}},
      {5, {22, 140, 140, 140, 140, 140, 0, 0, 120}},   {6, {22, 116, 116, 116, 116, 116, 116, 0, 120}},
      {7, {22, 100, 100, 100, 100, 100, 100, 100, 120}},
      // A stored 0 or 8 (0 after the modulo) would divide by zero: seven days.
      {0, {22, 100, 100, 100, 100, 100, 100, 100, 120}}, {8, {22, 100, 100, 100, 100, 100, 100, 100, 120}},
      {-1, {22, 116, 116, 116, 116, 116, 116, 0, 120}},
  };
  for (const Case& c : cases) EXPECT_EQ(WeekColWidths(c.days, 862), c.cols) << c.days;
}

TEST(WeekLayout, StoredPeriodAndStartWeekday) {
  const std::pair<int, int> days[] = {{1, 1}, {3, 3}, {7, 7}, {0, 7}, {8, 7}, {9, 1}, {15, 7}, {-1, 6}, {-7, 7}, {-20, 7}};
  for (auto [in, out] : days) EXPECT_EQ(WeekDaysOf(in), out) << in;
  const std::pair<int, int> weekdays[] = {{0, 0}, {3, 3}, {6, 6}, {7, 0}, {-1, 0}, {100, 0}};
  for (auto [in, out] : weekdays) EXPECT_EQ(WeekStartWeekday0Of(in), out) << in;
}

// ---------------------------------------------------------------- dates

TEST(WeekDates, FirstOpeningForEveryWeekdayOfTodayAndStartWeekday) {
  const TDateTime sunday = EncodeDate(2024, 6, 2);
  for (int t = 0; t < 7; ++t) {       // today: Sunday .. Saturday
    for (int w = 1; w <= 7; ++w) {    // start weekday: Sunday .. Saturday
      const TDateTime today = sunday + t + 0.75;
      const TDateTime got = WeekFirstOpenDate(w, today);
      // The start weekday in the week after today's Sunday-to-Saturday week.
      EXPECT_EQ(got, sunday + 7 + (w - 1)) << "today " << t << " start " << w;
      EXPECT_EQ(DayOfWeek(got), w);
    }
  }
  struct Case {
    const char* what;
    TDateTime today;
    int start;
    TDateTime first;
  };
  const Case cases[] = {
      {"Saturday, start Sunday: the next day", EncodeDate(2024, 6, 8), 1, EncodeDate(2024, 6, 9)},
      {"Sunday, start Sunday: seven days later", EncodeDate(2024, 6, 9), 1, EncodeDate(2024, 6, 16)},
      {"Wednesday, start Monday", EncodeDate(2024, 6, 5), 2, EncodeDate(2024, 6, 10)},
      {"Saturday, start Saturday", EncodeDate(2024, 6, 8), 7, EncodeDate(2024, 6, 15)},
  };
  for (const Case& c : cases) EXPECT_EQ(WeekFirstOpenDate(c.start, c.today), c.first) << c.what;
}

TEST(WeekDates, RememberedStartDay) {
  const TDateTime today = EncodeDate(2024, 5, 29);
  struct Case {
    const char* what;
    bool present;
    const char* stored;
    TDateTime want;
  };
  const Case cases[] = {
      {"missing: today, not day 1 of 1899", false, "", today},
      {"0: today", true, "0", today},
      {"negative: its absolute value", true, "-45000", 45000},
      {"valid", true, "45445", 45445},
      {"blanks around", true, " 45445 ", 45445},
      {"no number: today", true, "abc", today},
      {"empty: today", true, "", today},
  };
  for (const Case& c : cases) EXPECT_EQ(WeekLastDateOf(c.present, c.stored, today + 0.4), c.want) << c.what;
}

// ---------------------------------------------------------------- the frame

class WeekFrame : public WeekFixture {
 protected:
  void SetUp() override {
    WeekFixture::SetUp();
  }
  // A frame on a window of the window's size, activated and shown once.
  std::unique_ptr<TWeekFm> open() {
    auto fm = std::make_unique<TWeekFm>();
    fm->resize(1009, 660);
    fm->FramActivate(2);
    fm->show();
    QApplication::processEvents();
    fm->WeekFmActivate();
    return fm;
  }
  static std::string cell(TWeekFm& fm, int c, int r) { return fm.SG1->Cells(c, r); }
  static std::vector<int> rowHeights(TWeekFm& fm) {
    std::vector<int> v;
    for (int r = 0; r < 6; ++r) v.push_back(fm.SG1->RowHeights(r));
    return v;
  }
  static std::vector<int> colWidths(TWeekFm& fm) {
    std::vector<int> v;
    for (int c = 0; c < 9; ++c) v.push_back(fm.SG1->ColWidths(c));
    return v;
  }
};

TEST_F(WeekFrame, FirstShowingLoadsTheWeekAfterToday) {
  auto fm = open();
  EXPECT_EQ(fm->ReloadCount(), 1);
  EXPECT_EQ(konSession().WeekStartDate, first);
  EXPECT_EQ(weekData().WeekShokuShName, "常食");
  EXPECT_EQ(sj::fromQ(fm->ShokuShuCBox->currentText()), "常食");
  EXPECT_EQ(sj::fromQ(fm->KWeekWeek->text()), "日曜");
  EXPECT_EQ(cell(*fm, 1, 0), "06/02 日");
  EXPECT_EQ(cell(*fm, 7, 0), "06/08 土");
  EXPECT_EQ(weekData().WeekCellCount, 21);
  EXPECT_EQ(weekData().WeekCells[1][1].Link, photoLink);
  EXPECT_EQ(weekData().WeekCells[1][1].Servings, 12);
  EXPECT_FALSE(cell(*fm, 1, 1).empty());
  EXPECT_FALSE(cell(*fm, 8, 1).empty());  // the week's average of breakfast
  // Fresh settings: breakfast, lunch and supper, text mode, Sunday, seven days, dark green totals.
  EXPECT_EQ(weekView().WeekMealMask, 7);
  EXPECT_EQ(weekView().WeekDispMode, 1);
  EXPECT_EQ(weekData().WeekStartWeekday, 1);
  EXPECT_EQ(weekView().WeekDays, 7);
  EXPECT_FALSE(weekView().WeekNinDisp);
  EXPECT_EQ(fm->TotalBgColor(), 0x446442u);
  EXPECT_EQ(fm->TotalFontColor(), 0xFFFFFFu);
  EXPECT_EQ(weekView().WeekLastDate, EncodeDate(2024, 5, 29));  // no remembered day yet: today
}

TEST_F(WeekFrame, MoveButtonsPickedDayAndDietType) {
  auto fm = open();
  struct Step {
    QToolButton* button;
    int days;
  };
  const Step steps[] = {{fm->KonweekIncBtn, 7}, {fm->KonDayIncBtn, 1}, {fm->KonDayDicBtn, -1}, {fm->KonweekDicBtn, -7}};
  TDateTime at = konSession().WeekStartDate;
  int loads = fm->ReloadCount();
  for (const Step& s : steps) {
    QTest::mouseClick(s.button, Qt::LeftButton);
    at += s.days;
    EXPECT_EQ(konSession().WeekStartDate, at) << s.days;
    EXPECT_EQ(fm->ReloadCount(), ++loads);
    EXPECT_EQ(cell(*fm, 1, 0), WeekdayText(101, at));
  }
  // +1 week shows the second week of the fortnight, whose lunch has no photo.
  QTest::mouseClick(fm->KonweekIncBtn, Qt::LeftButton);
  EXPECT_EQ(weekData().WeekCellCount, 21);
  QTest::mouseClick(fm->KonweekIncBtn, Qt::LeftButton);
  EXPECT_EQ(weekData().WeekCellCount, 0);

  // A day picked in the calendar reloads there.
  emit fm->KWeekStday->calendarWidget()->clicked(QDate(2024, 6, 5));
  EXPECT_EQ(konSession().WeekStartDate, EncodeDate(2024, 6, 5));
  EXPECT_EQ(sj::fromQ(fm->KWeekWeek->text()), "水曜");
  EXPECT_EQ(weekData().WeekCellCount, 21);  // Wednesday to the next Tuesday, all in the fortnight
  // Typing a date only rewrites the headers from the start day.
  loads = fm->ReloadCount();
  fm->KWeekStday->setDate(QDate(2024, 6, 20));
  EXPECT_EQ(fm->ReloadCount(), loads);
  EXPECT_EQ(konSession().WeekStartDate, EncodeDate(2024, 6, 5));

  // The diet types are a drop-down list; choosing one reloads at the start day.
  EXPECT_FALSE(fm->ShokuShuCBox->isEditable());
  ASSERT_EQ(fm->ShokuShuCBox->count(), 2);
  fm->ShokuShuCBox->setCurrentIndex(1);
  emit fm->ShokuShuCBox->activated(1);
  EXPECT_EQ(weekData().WeekShokuShName, "軟菜食");
  EXPECT_EQ(konSession().WeekStartDate, EncodeDate(2024, 6, 5));
  EXPECT_EQ(weekData().WeekCellCount, 7);
  EXPECT_EQ(dietTypes().CurShokuShNo, 1);
  // Enter in the combo reloads too; typed text never becomes a diet type.
  loads = fm->ReloadCount();
  fm->ShokuShuCBox->setFocus();
  QTest::keyClicks(fm->ShokuShuCBox, QStringLiteral("zz"));
  QTest::keyClick(fm->ShokuShuCBox, Qt::Key_Return);
  EXPECT_EQ(fm->ReloadCount(), loads + 1);
  EXPECT_TRUE(weekData().WeekShokuShName == "常食" || weekData().WeekShokuShName == "軟菜食") << weekData().WeekShokuShName;
}

TEST_F(WeekFrame, SettingsPanelThreeMealsPeriodThreeAndStd) {
  auto fm = open();
  QTest::mouseClick(fm->WeekDispselBtn, Qt::LeftButton);
  ASSERT_TRUE(fm->WeekDispP0->isVisible());
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(fm->WeekDispselClist->item(i)->checkState(), i < 3 ? Qt::Checked : Qt::Unchecked);
  fm->WeekKikanSp->setValue(3);
  QTest::mouseClick(fm->WeekDispselOkbtn, Qt::LeftButton);
  EXPECT_FALSE(fm->WeekDispP0->isVisible());
  EXPECT_EQ(weekView().WeekDays, 3);
  const int h = fm->SG1->height(), w = fm->SG1->width();
  const std::array<int, 6> rows = WeekRowHeights(7, h, fm->SummaryListHeight());
  EXPECT_EQ(rowHeights(*fm), std::vector<int>(rows.begin(), rows.end()));
  const int day = (w - 162) / 3;
  EXPECT_EQ(colWidths(*fm), (std::vector<int>{22, day, day, day, 0, 0, 0, 0, 120}));
  EXPECT_EQ(IniReadInt(WeekKonSection, "weekY_H", 0), 3);

  // A drag from the first meal cell to the far corner keeps to days 1..3 and meals 1..4.
  QWidget* vp = fm->SG1->viewport();
  const QPoint from = fm->SG1->CellRect(1, 1).center();
  const QPoint to = fm->SG1->CellRect(8, 5).center();
  QTest::mousePress(vp, Qt::LeftButton, {}, from);
  QMouseEvent move(QEvent::MouseMove, to, vp->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(vp, &move);
  QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
  EXPECT_EQ(fm->SG1->Selection(), (TGridRect{1, 1, 3, 4}));

  // Monday as the start weekday moves the week one day later; "Std" brings back Sunday x 7.
  QTest::mouseClick(fm->WeekDispselBtn, Qt::LeftButton);
  fm->WeekStCBox->setCurrentIndex(1);
  QTest::mouseClick(fm->WeekDispselOkbtn, Qt::LeftButton);
  EXPECT_EQ(weekData().WeekStartWeekday, 2);
  EXPECT_EQ(konSession().WeekStartDate, first + 1);
  QTest::mouseClick(fm->WeekDispselBtn, Qt::LeftButton);
  fm->WeekDispselClist->item(3)->setCheckState(Qt::Checked);
  QTest::mouseClick(fm->WeekDispStdBtn, Qt::LeftButton);
  EXPECT_EQ(weekData().WeekStartWeekday, 1);
  EXPECT_EQ(weekView().WeekDays, 7);
  EXPECT_EQ(fm->WeekStCBox->currentIndex(), 0);
  EXPECT_EQ(fm->WeekKikanSp->value(), 7);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(fm->WeekDispselClist->item(i)->checkState(), i < 3 ? Qt::Checked : Qt::Unchecked);
  EXPECT_EQ(fm->SelectionBounds(), (TGridRect{1, 1, 7, 4}));

  // OK with no meal ticked only hides the panel.
  for (int i = 0; i < 4; ++i) fm->WeekDispselClist->item(i)->setCheckState(Qt::Unchecked);
  const int loads = fm->ReloadCount();
  QTest::mouseClick(fm->WeekDispselOkbtn, Qt::LeftButton);
  EXPECT_FALSE(fm->WeekDispP0->isVisible());
  EXPECT_EQ(weekView().WeekMealMask, 7);
  EXPECT_EQ(fm->ReloadCount(), loads);
}

TEST_F(WeekFrame, SettingsRoundTripThroughANewFrame) {
  {
    auto fm = open();
    QTest::mouseClick(fm->WeekDispselBtn, Qt::LeftButton);
    fm->WeekDispselClist->item(0)->setCheckState(Qt::Unchecked);
    fm->WeekDispselClist->item(3)->setCheckState(Qt::Checked);
    fm->WeekKikanSp->setValue(5);
    fm->WeekStCBox->setCurrentIndex(3);
    fm->WeekChtDpCkBox->setChecked(true);
    fm->WeekNinDpCkBox->setChecked(true);
    QTest::mouseClick(fm->WeekDispselOkbtn, Qt::LeftButton);
    fm->ManyBtn1->PressCell(3);
    fm->ManyBtn1MouseDown();
    Dialogs::Answer colour;
    colour.code = Dialogs::Ok;
    colour.text = "$00112233";
    Dialogs::setNextAnswer(colour);
    QTest::mouseClick(fm->BColorBtn, Qt::LeftButton);
    colour.text = "clYellow";
    Dialogs::setNextAnswer(colour);
    QTest::mouseClick(fm->BFontBtn, Qt::LeftButton);
    EXPECT_EQ(fm->TotalBgColor(), 0x112233u);
    fm->FrameClose();
  }
  const TDateTime closedAt = konSession().WeekStartDate;
  weekView().WeekMealMask = 7;
  weekView().WeekDispMode = 1;
  weekView().WeekDays = 7;
  weekData().WeekStartWeekday = 1;
  WeekChtDpCk = false;
  weekView().WeekNinDisp = false;
  TWeekFm again;
  again.FramActivate(2);
  EXPECT_EQ(weekView().WeekMealMask, 14);
  EXPECT_EQ(again.MealsShown(), 3);
  EXPECT_EQ(weekView().WeekDays, 5);
  EXPECT_EQ(weekData().WeekStartWeekday, 4);
  EXPECT_EQ(weekView().WeekDispMode, 3);
  EXPECT_EQ(again.ManyBtn1->PressedCell(), 3);
  EXPECT_TRUE(WeekChtDpCk);
  EXPECT_TRUE(again.WeekChtDpCkBox->isChecked());
  EXPECT_TRUE(weekView().WeekNinDisp);
  EXPECT_EQ(again.TotalBgColor(), 0x112233u);
  EXPECT_EQ(again.TotalFontColor(), 0x00FFFFu);
  EXPECT_EQ(weekView().WeekLastDate, closedAt);
  EXPECT_EQ(weekView().WeekOpenDate, EncodeDate(2024, 6, 5));  // Wednesday of the next week
}

TEST_F(WeekFrame, StoredPeriodAndWeekdayOutOfRangeAreSevenDaysFromSunday) {
  struct Case {
    const char* st;
    const char* h;
    int weekday, days;
  };
  const Case cases[] = {{"0", "0", 1, 7}, {"9", "8", 1, 7}, {"-3", "-30", 1, 7}, {"2", "3", 3, 3}, {"6", "", 7, 7}};
  for (const Case& c : cases) {
    IniWriteStr(WeekKonSection, "weekY_st", c.st);
    IniWriteStr(WeekKonSection, "weekY_H", c.h);
    TWeekFm fm;
    fm.resize(1009, 660);
    fm.FramActivate(2);
    fm.show();
    QApplication::processEvents();
    EXPECT_EQ(weekData().WeekStartWeekday, c.weekday) << c.st << "/" << c.h;
    EXPECT_EQ(weekView().WeekDays, c.days) << c.st << "/" << c.h;
    EXPECT_GT(fm.SG1->ColWidths(1), 0);
  }
}

TEST_F(WeekFrame, WelcomeOfferPastesTheSampleOnAnEmptyWeek) {
  SanplKonCheckedSet(true);
  // The week after the fortnight is empty.
  sysclock::setFixed(EncodeDate(2024, 6, 12));
  Dialogs::setNextAnswer(Dialogs::Ok);  // "はい"
  Dialogs::setNextAnswer(Dialogs::Ok);  // "ＯＫ" after the paste
  auto fm = open();
  EXPECT_EQ(konSession().WeekStartDate, EncodeDate(2024, 6, 16));
  EXPECT_EQ(fm->ReloadCount(), 2);
  EXPECT_EQ(weekData().WeekCellCount, 6);  // breakfast, lunch and supper of the first two days
  for (int d = 0; d < 2; ++d)
    for (int m = 0; m < 3; ++m) EXPECT_GT(weekData().WeekCells[d][m].Link, 0) << d << "," << m;
  EXPECT_EQ(sj::fromQ(fm->WeekCmBar0->text()), "6 件のｻﾝﾌﾟﾙ献立を貼り付けました。");  // the status line tells the count
  ASSERT_GE(Dialogs::history().size(), 2u);
  EXPECT_TRUE(facility().SanplKonChecked);

  // On the next empty week the user ticks "do not show again": no paste, the option goes off.
  QTest::mouseClick(fm->KonweekIncBtn, Qt::LeftButton);
  ASSERT_EQ(weekData().WeekCellCount, 0);
  Dialogs::Answer no;
  no.code = Dialogs::No;
  no.checked = true;
  Dialogs::setNextAnswer(no);
  Dialogs::setNextAnswer(Dialogs::Ok);
  fm->WeekNewDispPls();
  EXPECT_EQ(weekData().WeekCellCount, 0);
  EXPECT_FALSE(facility().SanplKonChecked);
  EXPECT_FALSE(SanplKonCheckedGet());
  // Off: an empty week asks nothing.
  const std::size_t asked = Dialogs::history().size();
  fm->WeekNewDispPls();
  EXPECT_EQ(Dialogs::history().size(), asked);
}

TEST_F(WeekFrame, PhotoModeDrawsThePhotoAndFallsBackToTheChart) {
  auto fm = open();
  fm->ManyBtn1->PressCell(4);
  fm->ManyBtn1MouseDown();
  const QRect lunch = fm->SG1->CellRect(2, 2);
  auto centre = [&] {
    const QImage img = fm->SG1->viewport()->grab().toImage();
    // The photo band lies at the bottom of the cell.
    return img.pixelColor(lunch.center().x(), lunch.bottom() - (lunch.width() - 30) / 2);
  };
  EXPECT_EQ(centre(), QColor(250, 235, 200));
  // The picture is kept between paints.
  const int reads = fm->PictureReads();
  EXPECT_GE(reads, 1);
  centre();
  centre();
  EXPECT_EQ(fm->PictureReads(), reads);
  // A name with folders is taken as its bare name in the image folder.
  weekData().WeekCells[1][1].Photo = "../x/lunch.png";
  EXPECT_EQ(centre(), QColor(250, 235, 200));
  // A broken picture and a missing one give the chart (on black).
  {
    QFile broken(syspath::toQ(photoFile));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a picture at all");
  }
  EXPECT_NE(centre(), QColor(250, 235, 200));
  QFile::remove(syspath::toQ(photoFile));
  const QImage img = fm->SG1->viewport()->grab().toImage();
  EXPECT_EQ(img.pixelColor(lunch.left() + 5, lunch.bottom() - 5), QColor(Qt::black));
}

// In a wide window every chart stays inside its own cell: the pixels a
// row's charts paint (the grab with that row's records against one without
// any chart) all lie within that row's cells, for both chart modes and for
// the window's own size and a maximized one.
TEST_F(WeekFrame, EveryChartStaysInsideItsCell) {
  auto fm = open();
  const auto all = weekData().WeekEiyou;
  for (const QSize size : {QSize(1009, 660), QSize(1920, 1020)}) {
    fm->resize(size);
    QApplication::processEvents();
    for (int mode : {2, 3}) {
      fm->ManyBtn1->PressCell(mode);
      fm->ManyBtn1MouseDown();
      auto grab = [&](int keepRow) {
        for (std::size_t c = 0; c < all.size(); ++c)
          for (std::size_t r = 0; r < all[c].size(); ++r) {
            weekData().WeekEiyou[c][r] = all[c][r];
            if (static_cast<int>(r) != keepRow) weekData().WeekEiyou[c][r][EiyouGramsSlot] = 0;
          }
        fm->SG1->InvalidateGrid();
        return fm->SG1->viewport()->grab().toImage();
      };
      const QImage none = grab(-1);
      for (int row : {1, 2, 3, 5}) {
        const QImage img = grab(row);
        ASSERT_EQ(img.size(), none.size());
        int painted = 0, outside = 0;
        for (int y = 0; y < img.height(); ++y)
          for (int x = 0; x < img.width(); ++x) {
            if (img.pixel(x, y) == none.pixel(x, y)) continue;
            ++painted;
            bool inCell = false;
            for (int c = 1; c <= 8 && !inCell; ++c) inCell = fm->SG1->CellRect(c, row).contains(x, y);
            if (!inCell) ++outside;
          }
        EXPECT_GT(painted, 0) << size.width() << " mode " << mode << " row " << row;
        EXPECT_EQ(outside, 0) << size.width() << " mode " << mode << " row " << row;
      }
    }
  }
  weekData().WeekEiyou = all;
}

// With the program's nutrient items, fourteen of them chosen, at the
// window's own size: every figure of the average column and of the totals
// row is drawn whole inside its cell (its last line there, no ink on the
// cell's edge) and, in the chart modes, no chart pixel lies on a list's
// ink (a list with no room above its chart is left out there). The ink of a cell's list is the grab with the list against one with
// the cell emptied.
TEST_F(WeekFrame, TheAverageColumnAndTheTotalsRowShowEveryFigureWhole) {
  QFile items(QString::fromStdString(std::string(ORTALIN_SOURCE_DIR) + "/data/" + cp932::toUtf8(NutrientItemFileName)));
  ASSERT_TRUE(items.open(QIODevice::ReadOnly));
  LoadNutrientItemsFromText(items.readAll().toStdString());
  const char* fourteen = "011031041051061081091101111121131141371381";
  ShokuShCacheLoad({DietTypeRow(1, "常食", fourteen, {"25", "35", "40", 60, 20}),
                    DietTypeRow(2, "軟菜食", fourteen, {"25", "35", "40", 60, 20})});
  for (int i = 0; i < 4; ++i) {
    const TFoodValues* had = foodIndex().FoodValues.Find(std::string("F") + char('1' + i));
    ASSERT_NE(had, nullptr);
    TFoodValues v = *had;
    for (int k = 13; k <= 38; ++k) v.Item[static_cast<std::size_t>(k)] = 3.5 * k * (i + 1);
    v.Item[1] = 812.0 * (i + 1);  // four-digit energies
    foodIndex().FoodValues.Put(v);
  }
  auto fm = open();
  fm->resize(1009, 660);
  QApplication::processEvents();
  fm->KonWeekStdayChange(konSession().WeekStartDate);
  ASSERT_EQ(EiyouShowIdxBuild(fm->Selection(), true), 14);
  std::vector<QPoint> cells = {{8, 1}, {8, 2}, {8, 3}};
  for (int c = 1; c <= 8; ++c) cells.push_back({c, 5});
  std::map<std::pair<int, int>, std::string> texts;
  for (const QPoint& c : cells) texts[{c.x(), c.y()}] = fm->SG1->Cells(c.x(), c.y());
  ASSERT_GE(std::count(texts[{8, 2}].begin(), texts[{8, 2}].end(), '\n'), 7);
  const auto all = weekData().WeekEiyou;
  auto grab = [&](bool charts, std::function<std::string(const std::string&)> text) {
    for (std::size_t c = 0; c < all.size(); ++c)
      for (std::size_t r = 0; r < all[c].size(); ++r) {
        weekData().WeekEiyou[c][r] = all[c][r];
        if (!charts) weekData().WeekEiyou[c][r][EiyouGramsSlot] = 0;
      }
    for (const auto& [at, t] : texts) fm->SG1->SetCells(at.first, at.second, text(t));
    fm->SG1->InvalidateGrid();
    return fm->SG1->viewport()->grab().toImage();
  };
  auto whole = [](const std::string& t) { return t; };
  auto none = [](const std::string&) { return std::string(); };
  auto lessLastLine = [](const std::string& t) {
    std::string s = t.substr(0, t.size() >= 2 ? t.size() - 2 : 0);  // the last "\r\n"
    const auto cut = s.rfind('\n');
    return cut == std::string::npos ? std::string() : s.substr(0, cut + 1);
  };
  for (int mode : {1, 2, 3}) {
    fm->ManyBtn1->PressCell(mode);
    fm->ManyBtn1MouseDown();
    const QImage text = grab(false, whole), empty = grab(false, none), shorter = grab(false, lessLastLine);
    const QImage charted = grab(true, whole);
    if (mode == 1)
      charted.save(QString::fromStdString(testtools::galleryDir()) + QStringLiteral("/Planning_TWeekFm_FourteenItems.png"));
    for (const QPoint& c : cells) {
      const QRect cell = fm->SG1->CellRect(c.x(), c.y()) & text.rect();
      QRect ink;
      int lastLine = 0, covered = 0;
      for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
          if (text.pixel(x, y) != shorter.pixel(x, y)) ++lastLine;
          if (text.pixel(x, y) == empty.pixel(x, y)) continue;
          ink |= QRect(x, y, 1, 1);
          if (charted.pixel(x, y) != text.pixel(x, y)) ++covered;
        }
      const std::string at = "mode " + std::to_string(mode) + " cell " + std::to_string(c.x()) + "," + std::to_string(c.y());
      // In the chart modes a list that has no room above its chart is left out.
      if (mode != 1 && !ink.isValid()) continue;
      ASSERT_TRUE(ink.isValid()) << at;
      EXPECT_GT(lastLine, 0) << at << ": the last line is not drawn";
      // A list cut at its text area ends within the cell's last three pixels.
      EXPECT_LT(ink.bottom(), cell.bottom() - 3) << at << ": the list runs to the cell's bottom";
      EXPECT_LT(ink.right(), cell.right() - 2) << at << ": the list runs to the cell's right edge";
      EXPECT_EQ(covered, 0) << at << ": a chart covers the list";
    }
  }
  weekData().WeekEiyou = all;
}

TEST_F(WeekFrame, StatusTextsFollowTheMouse) {
  auto fm = open();
  struct Case {
    int col, row;
    const char* panel0;
    const char* panel1;
  };
  const Case cases[] = {
      {0, 2, "", "朝夕欄をｸﾘｯｸして栄養価の週間算定へ"},
      {3, 0, "", "日付け欄をｸﾘｯｸして栄養価の当日算定へ"},
      {2, 3, "献立選択(複数は左ｸﾘｯｸのまま広げる)後右ｸﾘｯｸでｻﾌﾞﾒﾆｭ-", "日付けと朝夕の交差する欄をﾀﾞﾌﾞﾙｸﾘｯｸで当日献立の編集へ"},
      {1, 2, "献立選択(複数は左ｸﾘｯｸのまま広げる)後右ｸﾘｯｸでｻﾌﾞﾒﾆｭ-", "日付けと朝夕の交差する欄をﾀﾞﾌﾞﾙｸﾘｯｸで当日献立の編集へ"},
  };
  for (const Case& c : cases) {
    const QPoint at = fm->SG1->CellRect(c.col, c.row).center();
    fm->SG1MouseMove(at.x(), at.y());
    EXPECT_EQ(sj::fromQ(fm->WeekCmBar0->text()), c.panel0) << c.col << "," << c.row;
    EXPECT_EQ(sj::fromQ(fm->WeekCmBar1->text()), c.panel1) << c.col << "," << c.row;
  }
  fm->WeekComMes_Call(0);  // the mouse left the grid
  EXPECT_TRUE(fm->WeekCmBar0->text().isEmpty());
  EXPECT_TRUE(fm->WeekCmBar1->text().isEmpty());
}

// Keys into the widget that has the focus, as the keyboard sends them; each
// character one key, with its text (digits with their key code).
void typeKeys(const QString& text) {
  for (QChar ch : text) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    const int key = ch.isDigit() ? Qt::Key_0 + ch.digitValue() : Qt::Key_unknown;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &release);
  }
}

TEST_F(WeekFrame, ATypedStartDayThatDoesNotExistIsRefusedAndTheBoxShowsTheGridsWeek) {
  auto fm = open();
  QApplication::setActiveWindow(fm.get());
  struct Case {
    const char* what;
    QString typed;
    bool enter;       // Enter ends the typing, else the box is left for the grid
    QDate start;      // the week shown afterwards
    bool refused;     // a warning in Japanese was shown
  };
  const Case cases[] = {
      {"a thirteenth month and a fortieth day", QStringLiteral(u"2026年13月40日"), true, QDate(2024, 6, 2), true},
      {"a 30th of February", QStringLiteral(u"2024年2月30日"), true, QDate(2024, 6, 2), true},
      {"a day that exists, with Enter: its week", QStringLiteral(u"2024年6月9日"), true, QDate(2024, 6, 9), false},
      {"a day that exists, the box left: the shown week", QStringLiteral(u"2024年6月20日"), false, QDate(2024, 6, 9), false},
      {"a day that does not exist, the box left", QStringLiteral(u"2024年6月31日"), false, QDate(2024, 6, 9), true},
  };
  const auto dateOf = [](TDateTime t) {
    const TDateParts p = DecodeDate(t);
    return QDate(p.Year, p.Month, p.Day);
  };
  for (const Case& c : cases) {
    Dialogs::clearHistory();
    // Tabbed into, the box stands on its year.
    fm->SG1->setFocus();
    fm->KWeekStday->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), fm->KWeekStday) << c.what;
    typeKeys(c.typed);
    if (c.enter) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    else fm->SG1->setFocus();
    EXPECT_EQ(dateOf(konSession().WeekStartDate), c.start) << c.what;
    EXPECT_EQ(fm->KWeekStday->date(), c.start) << c.what;
    EXPECT_EQ(cell(*fm, 1, 0), WeekdayText(101, EncodeDate(c.start.year(), c.start.month(), c.start.day()))) << c.what;
    bool warned = false;
    for (const Dialogs::Request& r : Dialogs::history())
      warned = warned || r.text.find("存在しない日付です。") != std::string::npos;
    EXPECT_EQ(warned, c.refused) << c.what;
  }
}

// The table closed while the start-day box holds a typing not yet ended: the
// box loses the focus as the table goes, and the table, half destroyed by
// then, is asked nothing (no warning about the day, no reload).
TEST_F(WeekFrame, ATableClosedWhileItsStartDayIsTypedIntoAsksNothing) {
  auto fm = open();
  QApplication::setActiveWindow(fm.get());
  fm->SG1->setFocus();
  fm->KWeekStday->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), fm->KWeekStday);
  typeKeys(QStringLiteral(u"2024年6月31日"));
  Dialogs::clearHistory();
  fm.reset();
  EXPECT_TRUE(Dialogs::history().empty()) << Dialogs::history().front().text;
}

// A click of the mouse on a part of the start-day box: the middle of its
// year, month or day as the box draws its text.
void clickStartDayPart(QDateEdit* box, QDateTimeEdit::Section part) {
  QLineEdit* line = box->findChild<QLineEdit*>();
  const QString text = line->text();
  const int year = text.indexOf(u'年'), month = text.indexOf(u'月');
  const int from = part == QDateTimeEdit::YearSection ? 0 : part == QDateTimeEdit::MonthSection ? year + 1 : month + 1;
  const int to = part == QDateTimeEdit::YearSection ? year : part == QDateTimeEdit::MonthSection ? month : text.size() - 1;
  const QFontMetrics fm(line->font());
  const int x = line->contentsMargins().left() + 2 + fm.horizontalAdvance(text.left(from)) +
                fm.horizontalAdvance(text.mid(from, to - from)) / 2;
  QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, QPoint(x, line->height() / 2));
  QApplication::processEvents();
}

// Every real date typed into a clicked part of the box, or typed whole as a
// user writes it, loads its week with Enter; only a day that does not exist
// is refused.
TEST_F(WeekFrame, AStartDayTypedIntoAClickedPartOrWholeLoadsItsWeek) {
  auto fm = open();
  QApplication::setActiveWindow(fm.get());
  constexpr auto Tab = QDateTimeEdit::NoSection, Year = QDateTimeEdit::YearSection,
                 Month = QDateTimeEdit::MonthSection, Day = QDateTimeEdit::DaySection;
  struct Case {
    QDateTimeEdit::Section part;  // clicked, or none: tabbed into
    QString typed;
    QDate start;  // the week shown afterwards; from 2024年6月2日
    bool refused;
  };
  const QDate from(2024, 6, 2);
  const Case cases[] = {
      {Year, QStringLiteral("2023"), QDate(2023, 6, 2), false},
      {Month, QStringLiteral("9"), QDate(2024, 9, 2), false},
      {Month, QStringLiteral("11"), QDate(2024, 11, 2), false},
      {Day, QStringLiteral("6"), QDate(2024, 6, 6), false},
      {Day, QStringLiteral("25"), QDate(2024, 6, 25), false},
      {Tab, QStringLiteral("2024/7/3"), QDate(2024, 7, 3), false},
      {Year, QStringLiteral("2024/7/3"), QDate(2024, 7, 3), false},
      {Day, QStringLiteral("2025/1/15"), QDate(2025, 1, 15), false},
      {Tab, QStringLiteral("20240710"), QDate(2024, 7, 10), false},
      {Year, QStringLiteral("2025-12-1"), QDate(2025, 12, 1), false},
      {Tab, QStringLiteral(u"２０２４／８／５"), QDate(2024, 8, 5), false},
      {Tab, QStringLiteral("2024/2/30"), from, true},
      {Year, QStringLiteral("20240230"), from, true},
      {Day, QStringLiteral("31"), from, true},
      {Month, QStringLiteral("13"), from, true},
  };
  const auto dateOf = [](TDateTime t) {
    const TDateParts p = DecodeDate(t);
    return QDate(p.Year, p.Month, p.Day);
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.part) + " " + c.typed.toStdString();
    fm->SG1->setFocus();
    fm->KonWeekStdayChange(EncodeDate(from.year(), from.month(), from.day()));
    ASSERT_EQ(fm->KWeekStday->date(), from) << what;
    Dialogs::clearHistory();
    if (c.part == Tab) fm->KWeekStday->setFocus(Qt::TabFocusReason);
    else clickStartDayPart(fm->KWeekStday, c.part);
    ASSERT_EQ(QApplication::focusWidget(), fm->KWeekStday) << what;
    typeKeys(c.typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dateOf(konSession().WeekStartDate), c.start) << what;
    EXPECT_EQ(fm->KWeekStday->date(), c.start) << what;
    bool warned = false;
    for (const Dialogs::Request& r : Dialogs::history())
      warned = warned || r.text.find("存在しない日付です。") != std::string::npos;
    EXPECT_EQ(warned, c.refused) << what;
  }
}

// ---------------------------------------------------------------- the window

struct MenuEntry {
  const char* parent;
  WeekGroup group;
  const char* caption;  // nullptr: a separator
  TWeekItemCode item;
  const char* hint;
};

// MainMenu1 and PopupMenu1 as the user sees them.
const MenuEntry kMainMenu[] = {
    {"ﾌｧｲﾙ", WeekGroup::File, "戻る", WeekFileItem::Close, ""},
    {"印刷 ", WeekGroup::PrintDay, "当日献立表A", WeekPrintItem::DayA, ""},
    {"印刷 ", WeekGroup::PrintDay, "当日献立表B", WeekPrintItem::DayB, ""},
    {"印刷(週間)", WeekGroup::PrintWeek, "週間献立表A", WeekPrintItem::WeekA, "栄養算定無し"},
    {"印刷(週間)", WeekGroup::PrintWeek, "週間献立表B", WeekPrintItem::WeekB, "栄養算定有り"},
    {"印刷(週間)", WeekGroup::PrintWeek, "週間献立表Sp", WeekPrintItem::WeekSp, ""},
    {"印刷(週間)", WeekGroup::PrintWeek, "厨房用", WeekPrintItem::Kitchen, "栄養算定無し"},
    {"印刷(週間)", WeekGroup::PrintWeek, "厨房用（栄養価）", WeekPrintItem::KitchenNutrients, "栄養算定有り"},
    {"マスタ－", WeekGroup::Master, "食種マスタ－", WeekMasterItem::DietTypes, ""},
    {"マスタ－", WeekGroup::Master, "食品マスタ－", WeekMasterItem::Foods, ""},
    {"簡易献立", WeekGroup::SimpleMenu, "簡易作成", WeekSimpleMenuItem::Make, ""},
    {"前回編集日", WeekGroup::LastEdit, "2024/05/29", WeekLastEditItem::LastDay, ""},
    {"転送ﾌｧｲﾙ", WeekGroup::Transfer, "転送ﾌｧｲﾙｲﾝﾎﾟ-ﾄ", WeekTransferItem::Import, ""},
};
const MenuEntry kPopupMenu[] = {
    {"編集", WeekGroup::Edit, "交換", WeekEditItem::Exchange, ""},
    {"編集", WeekGroup::Edit, "切り張り", WeekEditItem::CutPaste, ""},
    {"編集", WeekGroup::Edit, "コピ－", WeekEditItem::Copy, ""},
    {"編集", WeekGroup::Edit, "削除", WeekEditItem::Delete, ""},
    {"編集", WeekGroup::Edit, "Tv2Ed", WeekEditItem::Tv2, ""},
    {"編集", WeekGroup::Edit, "中止", WeekEditItem::Stop, ""},
    {"編集", WeekGroup::Edit, "食材・量の一括変換", WeekEditItem::FoodConvert, ""},
    {"献立編集", WeekGroup::MenuEdit, "当日献立編集", WeekMenuEditItem::DayMenu, ""},
    {"献立編集", WeekGroup::MenuEdit, nullptr, 0, ""},
    {"献立編集", WeekGroup::MenuEdit, "献立ﾓｼﾞｭ-ﾙ編集", WeekMenuEditItem::Module, ""},
    {"献立検索", WeekGroup::Search, "過去の献立コピ－", WeekSearchItem::CopyPast, ""},
    {"献立検索", WeekGroup::Search, "過去の献立参照", WeekSearchItem::ReferPast, ""},
    {"食種操作", WeekGroup::DietType, "食種確認", WeekDietTypeItem::Check, ""},
    {"食種操作", WeekGroup::DietType, "食種展開 ", WeekDietTypeItem::Expand, ""},
    {"食種操作", WeekGroup::DietType, "食種ﾏｽﾀ-", WeekDietTypeItem::Master, ""},
    {"印刷", WeekGroup::Print, "当日献立表A", WeekPrintItem::DayA, ""},
    {"印刷", WeekGroup::Print, "当日献立表B", WeekPrintItem::DayB, ""},
    {"印刷", WeekGroup::Print, "献立ｶ-ﾄﾞ(節約)", WeekPrintItem::CardSaving, ""},
    {"印刷", WeekGroup::Print, "献立ｶ-ﾄﾞ（A4）", WeekPrintItem::CardA4, ""},
    {"印刷", WeekGroup::Print, "食材リスト", WeekPrintItem::IngredientList, ""},
    {"栄養算定表;", WeekGroup::Nutrients, "当日栄養算定表", WeekNutrientsItem::Day, ""},
    {"栄養算定表;", WeekGroup::Nutrients, "平均栄養算定表", WeekNutrientsItem::Average, ""},
    {"栄養算定表;", WeekGroup::Nutrients, "週間栄養算定表", WeekNutrientsItem::Week, ""},
    {"栄養算定表;", WeekGroup::Nutrients, "栄養算定表", WeekNutrientsItem::Menu, ""},
    {"転送ﾌｧｲﾙ", WeekGroup::Transfer, "献立ｱｳﾄﾎﾟ-ﾄ", WeekTransferItem::Export, "選択範囲を転送ファイル形式に変換します。"},
    {"転送ﾌｧｲﾙ", WeekGroup::Transfer, "献立ｲﾝﾎﾟ-ﾄ", WeekTransferItem::Import, ""},
};

// Every (parent, parent's group, caption, item, hint) of a menu's actions, in order.
std::vector<std::tuple<std::string, int, std::string, int, std::string>> walk(const QList<QAction*>& tops) {
  std::vector<std::tuple<std::string, int, std::string, int, std::string>> out;
  for (QAction* top : tops) {
    QMenu* m = top->menu();
    if (!m) continue;
    for (QAction* a : m->actions()) {
      if (a->isSeparator()) {
        out.emplace_back(sj::fromQ(m->title()), top->data().toPoint().x(), "<sep>", 0, "");
        continue;
      }
      out.emplace_back(sj::fromQ(m->title()), top->data().toPoint().x(), sj::fromQ(a->text()), a->data().toPoint().y(),
                       sj::fromQ(a->toolTip() == a->text().trimmed() ? QString() : a->toolTip()));
    }
  }
  return out;
}

template <std::size_t N>
std::vector<std::tuple<std::string, int, std::string, int, std::string>> expected(const MenuEntry (&t)[N]) {
  std::vector<std::tuple<std::string, int, std::string, int, std::string>> out;
  for (const MenuEntry& e : t)
    out.emplace_back(e.parent, weekCode(e.group), e.caption ? e.caption : "<sep>", e.item.Code, e.hint);
  return out;
}

class WeekWindow : public WeekFrame {};

TEST_F(WeekWindow, MenusAsTabledAndEveryItemSendsItsGroupAndItem) {
  TWeekKonF w;
  EXPECT_EQ(residentForms().WeekKonF, &w);
  EXPECT_EQ(sj::fromQ(w.windowTitle()), "週間献立表");
  EXPECT_EQ(w.size(), QSize(1009, 686));
  EXPECT_EQ(walk(w.MainMenu1->actions()), expected(kMainMenu));
  std::vector<std::string> tops;
  for (QAction* a : w.MainMenu1->actions()) tops.push_back(sj::fromQ(a->text()));
  EXPECT_EQ(tops.back(), "ﾍﾙﾌﾟ");
  EXPECT_EQ(walk(w.PopupMenu1->actions()), expected(kPopupMenu));
  EXPECT_EQ(sj::fromQ(w.PopupMenu1->actions()[2]->toolTip()), "表示食種で過去に作成された献立例の検索");

  std::vector<std::pair<int, int>> seen;
  w.TWeek->CommandSeen = [&](int g, int i) { seen.emplace_back(g, i); };
  w.TWeek->CommandsHeld = true;  // told, not run: no window opens over the walk
  // Until a first command has run, one given off a meal cell is ignored.
  w.TWeek->SG1->FocusCell(8, 1);
  w.PopupMenu1->actions()[0]->menu()->actions()[0]->trigger();
  EXPECT_TRUE(seen.empty());
  w.TWeek->SG1->FocusCell(2, 2);
  std::vector<std::pair<int, int>> want;
  auto fire = [&](const QList<QAction*>& tops, bool skipClose) {
    for (QAction* top : tops)
      if (QMenu* m = top->menu())
        for (QAction* a : m->actions()) {
          if (a->isSeparator()) continue;
          const QPoint t = a->data().toPoint();
          if (skipClose && t.x() == 0) continue;
          a->trigger();
          if (t.x() != 4) want.emplace_back(t.x(), t.y());  // diet-type items stay in the window
        }
  };
  fire(w.MainMenu1->actions(), true);
  fire(w.PopupMenu1->actions(), false);
  EXPECT_EQ(seen, want);
  EXPECT_TRUE(w.TWeek->ComGroupKnown(weekCode(WeekGroup::File)));
  EXPECT_TRUE(w.TWeek->ComGroupKnown(weekCode(WeekGroup::Edit)));
  EXPECT_FALSE(w.TWeek->ComGroupKnown(weekCode(WeekGroup::Help)));
}

TEST_F(WeekWindow, CloseItemAndPopupStateOverEmptyAndFilledCells) {
  TWeekKonF w;
  int result = -1;
  QTimer::singleShot(0, [&] {
    w.TWeek->SG1->FocusCell(2, 2);
    w.MainMenu1->actions()[0]->menu()->actions()[0]->trigger();  // "戻る"
  });
  result = w.exec();
  EXPECT_EQ(result, 1);
  EXPECT_EQ(IniReadInt(WeekKonSection, "ZenkaiWeekStDate", 0), static_cast<int>(first));

  // The pop-up opens over meal cells only; "食種操作" and "印刷" want a menu there.
  auto group = [&](int g) {
    for (QAction* a : w.PopupMenu1->actions())
      if (a->data().toPoint().x() == g) return a;
    return static_cast<QAction*>(nullptr);
  };
  w.TWeek->SG1->FocusCell(2, 2);
  EXPECT_TRUE(w.TWeek->PpMenuOnOff(w.PopupMenu1));
  EXPECT_TRUE(group(4)->isEnabled());
  EXPECT_TRUE(group(5)->isEnabled());
  w.TWeek->SG1->FocusCell(2, 4);  // no snack
  EXPECT_TRUE(w.TWeek->PpMenuOnOff(w.PopupMenu1));
  EXPECT_FALSE(group(4)->isEnabled());
  EXPECT_FALSE(group(5)->isEnabled());
  EXPECT_TRUE(group(1)->isEnabled());
  w.TWeek->SG1->FocusCell(8, 2);
  EXPECT_FALSE(w.TWeek->PpMenuOnOff(w.PopupMenu1));
}

TEST_F(WeekWindow, ShowAtTheSameDayTwiceLoadsOnce) {
  TWeekKonF w;
  auto showAt = [&](TDateTime d) {
    QTimer::singleShot(0, [&] { w.done(1); });
    WeekKonShowAt(d);
  };
  showAt(first + 7);
  EXPECT_EQ(w.TWeek->ReloadCount(), 1);
  EXPECT_EQ(konSession().WeekStartDate, first + 7);
  showAt(first + 7);
  EXPECT_EQ(w.TWeek->ReloadCount(), 1);
  showAt(first + 8);
  EXPECT_EQ(w.TWeek->ReloadCount(), 2);
  EXPECT_EQ(konSession().WeekStartDate, first + 8);
  // The current diet type changed elsewhere: the next showing reloads with it.
  dietTypes().CurShokuShNo = 1;
  showAt(first + 8);
  EXPECT_EQ(w.TWeek->ReloadCount(), 3);
  EXPECT_EQ(weekData().WeekShokuShName, "軟菜食");
  // The plain entry keeps the start day.
  QTimer::singleShot(0, [&] { w.done(1); });
  WeekKonShow();
  EXPECT_EQ(w.TWeek->ReloadCount(), 3);
  EXPECT_EQ(konSession().WeekStartDate, first + 8);
}

}  // namespace

namespace {

TEST_F(WeekWindow, ReferenceLookHidesTheMainMenuAndTheRememberedDayBringsItBack) {
  TWeekKonF w;
  w.show();
  QApplication::processEvents();
  w.TWeek->KonSanshouModeOnOff(true, w.MainMenu1, nullptr);
  EXPECT_TRUE(w.TWeek->ReferenceMode());
  for (QAction* a : w.MainMenu1->actions()) EXPECT_FALSE(a->isVisible()) << sj::fromQ(a->text());
  EXPECT_FALSE(w.TWeek->Panel5->isVisible());
  w.TWeek->SG1->FocusCell(2, 2);
  EXPECT_TRUE(w.TWeek->PpMenuOnOff(w.PopupMenu1));  // the pop-up stays
  QTest::mouseClick(w.TWeek->BackDayBtn, Qt::LeftButton);
  EXPECT_FALSE(w.TWeek->ReferenceMode());
  for (QAction* a : w.MainMenu1->actions()) EXPECT_TRUE(a->isVisible()) << sj::fromQ(a->text());
  EXPECT_TRUE(w.TWeek->Panel5->isVisible());
  w.done(1);
}

}  // namespace

namespace {

// From a day's "計" the pop-up offers the nutrient tables only, and each is of
// the whole day: the day's meals against the requirement, or the days' totals
// over the week. The average day is each meal averaged over the days that
// have it, summed, and its box says so.
TEST_F(WeekWindow, TheTotalRowsCommandsOpenTheTablesOfTheDayAndOfTheWeek) {
  // One supper of the week is missing.
  ASSERT_TRUE(KonDelete(KonDayFind("夕", "常食", first + 2, 1), 1));
  TWeekKonF w;
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(konSession().WeekStartDate, first);
  struct Shown {
    std::string form, date, meal;
    int slot;
  };
  std::vector<Shown> shown;
  TDayEiyou lastDay{};  // the records of the day table shown last
  KEiyouDayForm.install([&](const Dialogs::Request& r) {
    const TKEiyouDayF* f = *KEiyouDayForm.argsOf(r);
    shown.push_back({"day", f->TshDayDp0Fm1->SDataKbx->Caption(),
                     f->TshDayDp0Fm1->SAHYKbx->isVisibleTo(f) ? f->TshDayDp0Fm1->SAHYKbx->Caption() : "",
                     f->DayEiyouSlot});
    lastDay = f->DayEiyou;
    return Dialogs::Answer{Dialogs::Cancel};
  });
  KEiyouWeekForm.install([&](const Dialogs::Request& r) {
    const TKEiyouWeekF* f = *KEiyouWeekForm.argsOf(r);
    shown.push_back({"week", f->TshDayDp0Fm1->SDataKbx->Caption(), "", f->Meal});
    return Dialogs::Answer{Dialogs::Cancel};
  });
  QWidget* vp = w.TWeek->SG1->viewport();
  const QPoint total = w.TWeek->SG1->CellRect(3, 5).center();  // Tuesday's "計"
  const std::string tuesday = DateToStr(first + 2);
  struct Case {
    int item;
    Shown want;
  };
  const Case cases[] = {
      {1, {"day", tuesday, "", 5}},
      {3, {"week", "一日", "", 5}},
      {4, {"day", tuesday, "", 5}},
      {2, {"day", "平均", DayAverageCaption, 0}},
  };
  for (const Case& c : cases) {
    shown.clear();
    QTest::mouseClick(vp, Qt::LeftButton, {}, total);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, total, vp->mapToGlobal(total));
    QApplication::sendEvent(vp, &menu);
    ASSERT_TRUE(w.PopupMenu1->isVisible()) << c.item;
    for (QAction* a : w.PopupMenu1->actions()) {
      if (a->menu()) EXPECT_EQ(a->isEnabled(), a->data().toPoint().x() == 8) << sj::fromQ(a->text());
    }
    w.PopupMenu1->hide();
    item(w.PopupMenu1->actions(), 8, c.item)->trigger();
    ASSERT_EQ(shown.size(), 1u) << c.item;
    EXPECT_EQ(shown[0].form, c.want.form) << c.item;
    EXPECT_EQ(shown[0].date, c.want.date) << c.item;
    EXPECT_EQ(shown[0].meal, c.want.meal) << c.item;
    EXPECT_EQ(shown[0].slot, c.want.slot) << c.item;
  }
  // The average day: the sum of the meals' means, each over the days that have the meal.
  const std::size_t kcal = 1;
  double sum = 0;
  for (std::size_t m = 1; m <= 4; ++m) {
    double meal = 0;
    int days = 0;
    for (std::size_t d = 1; d <= 7; ++d)
      if (weekData().WeekEiyou[d][m][EiyouGramsSlot] > 0) {
        meal += weekData().WeekEiyou[d][m][kcal];
        ++days;
      }
    if (days > 0) sum += meal / days;
  }
  EXPECT_NEAR(lastDay[5][kcal], sum, 1e-6);
  // Over a meal cell the pop-up is whole again.
  const QPoint lunch = w.TWeek->SG1->CellRect(2, 2).center();
  QTest::mouseClick(vp, Qt::LeftButton, {}, lunch);
  QContextMenuEvent menu(QContextMenuEvent::Mouse, lunch, vp->mapToGlobal(lunch));
  QApplication::sendEvent(vp, &menu);
  for (QAction* a : w.PopupMenu1->actions()) {
    if (a->menu()) EXPECT_TRUE(a->isEnabled()) << sj::fromQ(a->text());
  }
  w.PopupMenu1->hide();
  w.done(1);
}

}  // namespace

namespace {

// The mouse pointer after a command: back where the command began, or on the
// cell a table asked for; the diet-type items put it in the current cell and
// count as a first command.
TEST_F(WeekWindow, ThePointerAfterACommandAndTheDietTypeItemsFirstCommand) {
  TWeekKonF w;
  w.show();
  QApplication::processEvents();
  auto middle = [&](int c, int r) { return w.TWeek->SG1->viewport()->mapToGlobal(w.TWeek->SG1->CellRect(c, r).center()); };
  std::vector<std::pair<int, int>> seen;
  w.TWeek->CommandSeen = [&](int g, int i) { seen.emplace_back(g, i); };

  // "食種確認" off a meal cell before any command: a stray click, nothing moves.
  w.TWeek->SG1->FocusCell(8, 1);
  const QPoint start(40, 40);
  QCursor::setPos(start);
  item(w.PopupMenu1->actions(), 4, 1)->trigger();
  EXPECT_EQ(QCursor::pos(), start);
  // On a meal cell: the pointer goes to its middle and the guard is gone.
  w.TWeek->SG1->FocusCell(3, 2);
  item(w.PopupMenu1->actions(), 4, 3)->trigger();  // "食種ﾏｽﾀ-" asks the access level first
  EXPECT_EQ(QCursor::pos(), middle(3, 2));
  w.TWeek->SG1->FocusCell(8, 1);
  item(w.PopupMenu1->actions(), 8, 2)->trigger();  // off a meal cell, now taken
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{8, 2}}));

  // A table asks for a cell: a double click on a day's chart of the week's
  // table, or on a meal's chart of the day's table, puts the pointer in the
  // middle of that cell of the weekly table, and the cell is the current one.
  int chart = 0;
  auto doubleClickChart = [&](auto* f) {
    f->show();
    QApplication::processEvents();
    const QRect at = f->CG1->CellRect(chart, 0);
    EXPECT_TRUE(at.isValid()) << chart;
    QTest::mouseClick(f->CG1->viewport(), Qt::LeftButton, {}, at.center());  // a double click's first press
    QTest::mouseDClick(f->CG1->viewport(), Qt::LeftButton, {}, at.center());
    Dialogs::Answer a;
    a.code = f->isVisible() ? Dialogs::Cancel : Dialogs::Ok;
    return a;
  };
  KEiyouWeekForm.install([&](const Dialogs::Request& r) { return doubleClickChart(*KEiyouWeekForm.argsOf(r)); });
  KEiyouDayForm.install([&](const Dialogs::Request& r) { return doubleClickChart(*KEiyouDayForm.argsOf(r)); });
  struct Asked {
    int item, chart;
    QPoint cell;  // day, meal
  };
  const Asked asked[] = {{3, 5, {5, 2}}, {1, 3, {3, 3}}, {3, 1, {1, 2}}};
  for (const Asked& a : asked) {
    w.TWeek->SG1->FocusCell(3, 2);
    QCursor::setPos(start);
    chart = a.chart;
    item(w.PopupMenu1->actions(), 8, a.item)->trigger();
    EXPECT_EQ(QCursor::pos(), middle(a.cell.x(), a.cell.y())) << a.item << " " << a.chart;
    EXPECT_EQ(QPoint(w.TWeek->SG1->Col(), w.TWeek->SG1->Row()), a.cell) << a.item << " " << a.chart;
  }

  // A delete asked and cancelled: the pointer goes back where it was.
  w.TWeek->SG1->FocusCell(2, 1);
  QCursor::setPos(start);
  Dialogs::setNextAnswer(Dialogs::Cancel);
  item(w.PopupMenu1->actions(), 1, 5)->trigger();
  EXPECT_EQ(QCursor::pos(), start);
  w.done(1);
}

// The window's menus draw the 32 x 32 images of their icon numbers; items
// without a number draw none.
TEST_F(WeekWindow, TheMainMenuDrawsTheImagesOfItsIconNumbers) {
  TWeekKonF w;
  std::map<int, QImage> byIcon;
  int drawn = 0;
  for (QAction* top : w.MainMenu1->actions()) {
    if (!top->menu()) continue;
    for (QAction* a : top->menu()->actions()) {
      const int icon = a->property("Icon").toInt();
      if (icon < 0) {
        EXPECT_TRUE(a->icon().isNull()) << sj::fromQ(a->text());
        continue;
      }
      ASSERT_FALSE(a->icon().isNull()) << sj::fromQ(a->text()) << " icon " << icon;
      const QImage img = a->icon().pixmap(32, 32).toImage();
      EXPECT_EQ(img.size(), QSize(32, 32)) << icon;
      std::set<QRgb> colours;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) colours.insert(img.pixel(x, y));
      EXPECT_GT(colours.size(), 3u) << "icon " << icon << " is blank";
      // One number, one picture; two numbers, two pictures.
      auto [at, fresh] = byIcon.emplace(icon, img);
      if (!fresh) {
        EXPECT_EQ(at->second, img) << icon;
      }
      ++drawn;
    }
  }
  EXPECT_EQ(drawn, 13);
  for (auto i = byIcon.begin(); i != byIcon.end(); ++i)
    for (auto j = std::next(i); j != byIcon.end(); ++j) EXPECT_NE(i->second, j->second) << i->first << " " << j->first;
  EXPECT_TRUE(WeekImageEdit(0).isNull());
}

}  // namespace

namespace {

// The chart radius of a cell's area: the band (ChartMax percent of the
// radius) and the labels (at 1.2 radii, a label's size beside) stay inside
// the area, and the chart grows with the area.
TEST(WeekChartRadius, TheBandAndTheLabelsStayInsideTheArea) {
  constexpr int kLabelWidth = 26, kLabelHeight = 11;  // the widest label "Na" with its value, one line high
  const QSize areas[] = {{94, 169}, {94, 74}, {226, 74}, {114, 60}, {260, 420}, {40, 40}, {10, 300}};
  for (const QSize a : areas)
    for (int max : {100, 130, 150, 200}) {
      const int r = WeekChartRadius(a, max);
      EXPECT_GE(r, 1) << a.width() << "x" << a.height();
      if (a.width() < 60 || a.height() < 40) continue;  // too small for labels: the radius only
      const double band = std::max(1.2, max / 100.0) * r;
      EXPECT_LE(2 * band, a.width() + 1) << a.width() << "x" << a.height() << " " << max;
      EXPECT_LE(2 * band, a.height() + 1) << a.width() << "x" << a.height() << " " << max;
      EXPECT_LE(2 * (1.2 * r + kLabelWidth), a.width() + 1) << a.width() << "x" << a.height() << " " << max;
      EXPECT_LE(2 * (1.2 * r + kLabelHeight), a.height() + 1) << a.width() << "x" << a.height() << " " << max;
      EXPECT_LE(WeekChartRadius(a, max), WeekChartRadius(a + QSize(40, 40), max));
      EXPECT_LE(WeekChartRadius(a, 200), WeekChartRadius(a, 100));
    }
}

// The colours of the cells as they are painted: the total cells in the total
// colours, the blocks of a waiting command, Sunday's red header; and the snack
// rule: with all four meals shown the snack row is plain text in every mode,
// while the other meals draw charts and no text.
TEST_F(WeekFrame, CellColoursAndTheSnackRowOnAGrab) {
  menu("常食", "間", first + 3, "おやつ", 40);
  auto fm = open();
  auto grabCell = [&](int c, int r) {
    fm->SG1->InvalidateGrid();
    const QImage all = fm->SG1->viewport()->grab().toImage();
    return all.copy(fm->SG1->CellRect(c, r).adjusted(1, 1, -1, -1));
  };
  auto share = [](const QImage& img, QRgb rgb) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF);
    return double(n) / (img.width() * img.height());
  };
  auto reddish = [](const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QColor p(img.pixel(x, y));
        n += p.red() > 150 && p.green() < 90 && p.blue() < 90;
      }
    return n;
  };
  const QRgb totalBg = qRgb(0x42, 0x64, 0x44);  // 0x446442 with blue in the high byte
  EXPECT_GT(share(grabCell(8, 1), totalBg), 0.5);
  EXPECT_GT(share(grabCell(3, 5), totalBg), 0.5);
  EXPECT_LT(share(grabCell(3, 2), totalBg), 0.01);
  EXPECT_GT(reddish(grabCell(1, 0)), 0);  // "06/02 日"
  EXPECT_EQ(reddish(grabCell(2, 0)), 0);  // Monday
  // A copy waiting for its target: the source block in its pink.
  fm->SG1->SetSelection(TGridRect{2, 1, 3, 2});
  fm->ComWeekEdit(3);
  EXPECT_GT(share(grabCell(2, 1), qRgb(0xE4, 0xA4, 0xFD)), 0.5);
  EXPECT_GT(share(grabCell(3, 2), qRgb(0xE4, 0xA4, 0xFD)), 0.5);
  EXPECT_LT(share(grabCell(4, 1), qRgb(0xE4, 0xA4, 0xFD)), 0.01);
  fm->EditActionEnd();

  // All four meals: the snack row as plain text in modes 1 to 4.
  QTest::mouseClick(fm->WeekDispselBtn, Qt::LeftButton);
  fm->WeekDispselClist->item(3)->setCheckState(Qt::Checked);
  QTest::mouseClick(fm->WeekDispselOkbtn, Qt::LeftButton);
  ASSERT_EQ(fm->MealsShown(), 4);
  ASSERT_FALSE(cell(*fm, 4, 4).empty());
  fm->ManyBtn1->PressCell(1);
  fm->ManyBtn1MouseDown();
  const QImage snackText = grabCell(4, 4), lunchText = grabCell(4, 2);
  for (int mode : {2, 3, 4}) {
    fm->ManyBtn1->PressCell(mode);
    fm->ManyBtn1MouseDown();
    EXPECT_EQ(grabCell(4, 4), snackText) << "mode " << mode;
    EXPECT_NE(grabCell(4, 2), lunchText) << "mode " << mode;  // a chart, not the text
  }
}

}  // namespace
