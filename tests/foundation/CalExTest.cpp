/*
 * Checks the month calendar on two levels: first the plain functions that read day lists, flag and
 * name a day and number the cells, then the control that shows their results. The control's tests
 * go through Fixture, which fixes the clock before building the calendar, because the calendar
 * opens on today, and counts its change events. Dates are picked for their weekday and for edges
 * such as leap days, year ends and the calendar reform of 1582. The fixed clock is shared by the
 * whole program and is released when the Fixture is destroyed.
 */
#include "foundation/boxes/CalEx.h"

#include "foundation/basic/Dialogs.h"
#include "foundation/boxes/Julius.h"
#include "platform/Clock.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The entries serve the edge cases: 29 February and 31 December let a substitute holiday cross
// into the next month or year, and 5 May is also in kSpecial to show which list comes first.
const std::vector<std::string> kHolidays = {"1,1,元日", "2,29,閏日", "5,3,憲法記念日", "5,4,国民の休日",
                                            "5,5,こどもの日", "12,31,大晦日"};
const std::vector<std::string> kSpecial = {"7,7,七夕", "5,5,菖蒲湯"};

// A calendar on a fixed "today", showing the given month.
struct Fixture {
  explicit Fixture(int y = 2000, int m = 1, int d = 15) {
    // For the default date this is day 36540 counted from 30 December 1899, at noon.
    sysclock::setFixed(JuliusDay(y, m, d) - 2415019 + 0.5);
    cal = std::make_unique<TCalendarEx>();
    cal->resize(7 * 41, 7 * 25);
    // Attached after building and sizing, so changes counts only what the test itself sets off.
    // The handler keeps a pointer to this Fixture, which must therefore stay where it is.
    cal->OnChange = [this](TCalendarEx*) { ++changes; };
  }
  ~Fixture() { sysclock::clearFixed(); }
  QPoint centreOf(int col, int row) const { return cal->CellRect(col, row).center(); }
  // The main menu's order: the day, then the month, then the year.
  void show(int y, int m, int d) {
    cal->SetDay(d);
    cal->SetMonth(m);
    cal->SetYear(y);
  }
  std::unique_ptr<TCalendarEx> cal;
  int changes = 0;
};

}  // namespace

TEST(CalEx, DayListLinesAreReadAsCommaTextAndBadLinesLeftOut) {
  std::vector<std::string> bad;
  const TCalDayLines got = CalParseDayList(
      {"1,1,元日", " 5 , 3 , 憲法記念日", "\"5\",\"4\",\"国民の 休日\"", "", "x,1,bad", "1", "2,1.5,half", "13,40,far",
       "+7,07", "-,1,dash", "+-1,1,two signs"},
      &bad);
  // Blanks around plain fields go, while a blank inside quotes stays. 13,40 passes because only
  // the form of the numbers is checked, not their range, and "+7,07" is 7 July with an empty name.
  const TCalDayLines want = {{1, 1, "元日"}, {5, 3, "憲法記念日"}, {5, 4, "国民の 休日"}, {13, 40, "far"}, {7, 7, ""}};
  EXPECT_EQ(got, want);
  // The empty line is in neither result: it is skipped without being reported.
  EXPECT_EQ(bad, (std::vector<std::string>{"x,1,bad", "1", "2,1.5,half", "-,1,dash", "+-1,1,two signs"}));
}

TEST(CalEx, DayFlagsAndNames) {
  const TCalDayLines hol = CalParseDayList(kHolidays);
  const TCalDayLines spe = CalParseDayList(kSpecial);
  struct Case {
    int y, m, d;
    bool autoEquinox;
    unsigned flags;
    const char* names;
  };
  // The flags are bits joined with "|" and compared whole, so one bit too many fails as well. A
  // substitute does not always displace the listed name: 4 May 2015 loses its own, while 1 January
  // 2018 keeps both. Where both lists name a day, the special name comes first.
  const Case cases[] = {
      {2000, 3, 20, true, cdEquinox, "春分の日"},                // a Monday
      {2000, 3, 20, false, 0, ""},
      {2000, 9, 23, true, cdSaturday | cdEquinox, "秋分の日"},
      {2000, 1, 2, true, cdSunday, ""},
      {2000, 1, 3, true, 0, ""},                                 // the Monday after a plain Sunday
      {2015, 5, 3, true, cdSunday | cdListed, "憲法記念日"},
      {2015, 5, 4, true, cdSubstitute, "振替休日"},               // not its own listed name any more
      {2015, 5, 5, true, cdListed | cdSpecial, "菖蒲湯,こどもの日"},
      {2019, 7, 7, true, cdSunday | cdSpecial, "七夕"},
      {2019, 7, 8, true, 0, ""},                                 // a special Sunday gives no substitute
      {2010, 3, 21, true, cdSunday | cdEquinox, "春分の日"},
      {2010, 3, 22, true, 0, ""},                                // nor does an equinox Sunday
      {2018, 1, 1, true, cdListed | cdSubstitute, "元日,振替休日"},  // after Sunday 31 December 2017
      {2004, 3, 1, true, cdSubstitute, "振替休日"},               // after Sunday 29 February
      {1582, 10, 10, true, 0, ""},                               // skipped by the reform
      {2001, 2, 29, true, 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalDayFlags(c.y, c.m, c.d, hol, spe, c.autoEquinox), c.flags) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(CalDayNames(c.y, c.m, c.d, hol, spe, c.autoEquinox), c.names) << c.y << "-" << c.m << "-" << c.d;
  }
}

TEST(CalEx, CellCodesOfAMonth) {
  struct Case {
    // first is the weekday of the 1st, from 1 for Sunday to 7 for Saturday, and prev is the length
    // of the month before.
    int col, row, first, days, prev, code;
  };
  // Own days have their number as code, days of the month before 100 more, days of the month after
  // 200 more, and the weekday row 0. With the 1st on a Saturday, cell (0, 1) lies six days before
  // it: 31 + 1 - 6 = 26, so 126. Cell (2, 6) is the 38th, 38 - 6 = 32, one past the 31st, so 201.
  constexpr Case cases[] = {
      // January 2000: the 1st on a Saturday.
      {6, 1, 7, 31, 31, 1},   {0, 1, 7, 31, 31, 126}, {5, 1, 7, 31, 31, 131}, {1, 6, 7, 31, 31, 31},
      {2, 6, 7, 31, 31, 201}, {6, 6, 7, 31, 31, 205}, {3, 0, 7, 31, 31, 0},
      // February 2015: the 1st on a Sunday, four whole weeks.
      {0, 1, 1, 28, 31, 1},   {6, 4, 1, 28, 31, 28},  {0, 5, 1, 28, 31, 201}, {6, 6, 1, 28, 31, 214},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CalCellCode(c.col, c.row, c.first, c.days, c.prev), c.code) << c.col << "," << c.row;
}

TEST(CalEx, StartsOnTodayWithTheGridOfAMonth) {
  Fixture f(2000, 1, 15);
  TCalendarEx& c = *f.cal;
  EXPECT_EQ(c.Year(), 2000);
  EXPECT_EQ(c.Month(), 1);
  EXPECT_EQ(c.Day(), 15);
  EXPECT_EQ(c.FirstWeekday(), 7);
  EXPECT_EQ(c.DayOfWeek(), 7);
  EXPECT_EQ(c.ColCount(), 7);
  EXPECT_EQ(c.RowCount(), 7);
  EXPECT_EQ(c.FixedRows(), 1);
  EXPECT_EQ(c.FixedCols(), 0);
  EXPECT_EQ(c.CellCode(6, 1), 1);
  EXPECT_EQ(c.CellCode(0, 1), 126);
  EXPECT_EQ(c.CellText(0, 1), "26");
  // 15 January: 15 + 7 = 22, column (22 + 5) % 7 = 6, row (22 - 2) / 7 + 1 = 3.
  EXPECT_EQ(c.DayCell(), (TGridCoord{6, 3}));
  EXPECT_EQ(c.Selection(), (TGridRect{6, 3, 6, 3}));
  // Hiding the neighbours empties their text only; the 1st keeps its cell.
  c.SetShowNeighbor(false);
  EXPECT_EQ(c.CellText(0, 1), "");
  EXPECT_EQ(c.CellText(1, 1), "");
  EXPECT_EQ(c.CellText(6, 1), "1");
}

TEST(CalEx, CellColoursByKind) {
  Fixture f(2015, 5, 1);
  TCalendarEx& c = *f.cal;
  c.SetAutoHoliday(false);  // the lists alone
  c.SetTypeOfDayList(kHolidays);
  c.SetSpecialDayList(kSpecial);
  // May 2015: the 1st is a Friday.
  struct Case {
    int day;
    TColor color;
  };
  // Shows the order of precedence: the 3rd is a Sunday but takes the holiday colour, the
  // substitute on the 4th counts as a holiday, and the 5th, in both lists, takes the special
  // colour.
  const Case cases[] = {
      {1, c.WeekdayColor()},  {2, c.SaturdayColor()}, {3, c.HolidayColor()}, {4, c.HolidayColor()},
      {5, c.SpecialDayColor()}, {10, c.SundayColor()}, {11, c.WeekdayColor()},
  };
  for (const Case& k : cases) {
    // Turns a day into its cell. The 1st is a Friday, 6, so for the 3rd a is 9, which gives column
    // 14 % 7 = 0 and row 7 / 7 + 1 = 2.
    const int a = k.day + c.FirstWeekday();
    EXPECT_EQ(c.CellColor((a + 5) % 7, (a - 2) / 7 + 1), k.color) << k.day;
  }
  EXPECT_EQ(c.CellColor(0, 1), c.NeighborDayColor());  // 26 April
  EXPECT_EQ(c.CellColor(0, 0), 0x000000u);
  c.SetDay(4);
  EXPECT_EQ(c.TypeOfDayText(), "振替休日");
  c.SetDay(5);
  EXPECT_EQ(c.TypeOfDayText(), "菖蒲湯,こどもの日");
}

TEST(CalEx, SteppingMonthsAndYearsNeverDriftsTheDay) {
  Fixture f(2000, 1, 31);
  TCalendarEx& c = *f.cal;
  struct Step {
    int y, m, d;  // what the owner hands over: day, then month, then year
    int shown;
  };
  // The steps build on one another. The day asked for is remembered apart from the day shown, so
  // 31 appears as 29 in February and 30 in April and is back as 31 in March and May.
  constexpr Step steps[] = {
      {2000, 1, 31, 31}, {2000, 2, 31, 29}, {2000, 3, 31, 31}, {2000, 4, 31, 30}, {2000, 5, 31, 31},
      {2000, 2, 29, 29}, {2001, 2, 29, 28}, {2004, 2, 29, 29}, {2000, 12, 15, 15}, {2001, 1, 15, 15},
  };
  for (const Step& s : steps) {
    f.show(s.y, s.m, s.d);
    EXPECT_EQ(c.Day(), s.shown) << s.y << "-" << s.m << " asked " << s.d;
    // The selection must move along with the day, as a rectangle of exactly one cell.
    EXPECT_EQ(c.Selection(), (TGridRect{c.DayCell().X, c.DayCell().Y, c.DayCell().X, c.DayCell().Y}));
  }
  // Straight settings: February clamps once, March brings the 31st back.
  c.SetYear(2000);
  c.SetMonth(1);
  c.SetDay(31);
  c.SetMonth(2);
  EXPECT_EQ(c.Day(), 29);
  c.SetMonth(3);
  EXPECT_EQ(c.Day(), 31);
}

TEST(CalEx, SettersFireOnChangeOnceAndIgnoreValuesOutOfRange) {
  Fixture f(2000, 1, 15);
  TCalendarEx& c = *f.cal;
  struct Case {
    std::function<void()> set;
    int changes;
    int y, m, d;
  };
  // Each case starts from the state the one before left, so their order is part of the test.
  // SetDay(30) lies within 1 to 31, but February 2001 ends at 28, so the day stays 20 and no event
  // fires. A new day list does fire one, though the date is unchanged.
  const Case cases[] = {
      {[&] { c.SetDay(20); }, 1, 2000, 1, 20},   {[&] { c.SetMonth(2); }, 1, 2000, 2, 20},
      {[&] { c.SetYear(2001); }, 1, 2001, 2, 20}, {[&] { c.SetDay(0); }, 0, 2001, 2, 20},
      {[&] { c.SetDay(32); }, 0, 2001, 2, 20},   {[&] { c.SetMonth(0); }, 0, 2001, 2, 20},
      {[&] { c.SetMonth(13); }, 0, 2001, 2, 20}, {[&] { c.SetYear(0); }, 0, 2001, 2, 20},
      {[&] { c.SetYear(10000); }, 0, 2001, 2, 20}, {[&] { c.SetDay(30); }, 0, 2001, 2, 20},
      {[&] { c.SetTypeOfDayList({"2,11,建国記念の日"}); }, 1, 2001, 2, 20},
  };
  int i = 0;
  for (const Case& k : cases) {
    // Reset for each case, so the count is that of a single setter.
    f.changes = 0;
    k.set();
    EXPECT_EQ(f.changes, k.changes) << "case " << i;
    EXPECT_EQ(c.Year(), k.y) << "case " << i;
    EXPECT_EQ(c.Month(), k.m) << "case " << i;
    EXPECT_EQ(c.Day(), k.d) << "case " << i;
    ++i;
  }
}

TEST(CalEx, ClickingADaySelectsItBeforeTheClickHandlerRuns) {
  Fixture f(2000, 1, 15);
  TCalendarEx& c = *f.cal;
  c.show();
  int clickedDay = -1, dblDay = -1, clicks = 0;
  // Reads the day inside the handler: a selection made only after the handler would leave the 15th
  // here.
  c.OnClick = [&](TStringGrid*) {
    ++clicks;
    clickedDay = c.Day();
  };
  c.OnDblClick = [&](TStringGrid*) { dblDay = c.Day(); };

  // 20 January 2000: a Thursday in the fourth row.
  QTest::mouseClick(c.viewport(), Qt::LeftButton, {}, f.centreOf(4, 4));
  EXPECT_EQ(c.Day(), 20);
  EXPECT_EQ(clickedDay, 20);
  EXPECT_EQ(clicks, 1);
  // At least one, since how many events a click causes is not laid down.
  EXPECT_GE(f.changes, 1);

  // A day of the month before, and the weekday row, select nothing.
  QTest::mouseClick(c.viewport(), Qt::LeftButton, {}, f.centreOf(0, 1));
  EXPECT_EQ(c.Day(), 20);
  QTest::mouseClick(c.viewport(), Qt::LeftButton, {}, f.centreOf(3, 0));
  EXPECT_EQ(c.Day(), 20);
  EXPECT_EQ(c.Selection(), (TGridRect{4, 4, 4, 4}));

  // What a double click is: press and release, then the double click and its release.
  QTest::mouseClick(c.viewport(), Qt::LeftButton, {}, f.centreOf(2, 2));  // 4 January
  QTest::mouseDClick(c.viewport(), Qt::LeftButton, {}, f.centreOf(2, 2));
  QTest::mouseRelease(c.viewport(), Qt::LeftButton, {}, f.centreOf(2, 2));
  EXPECT_EQ(dblDay, 4);
  EXPECT_EQ(c.Day(), 4);
}

TEST(CalEx, FittingTheCellsShrinksTheControlToWholeCells) {
  Fixture f;
  TCalendarEx& c = *f.cal;
  c.show();
  c.resize(100, 90);
  EXPECT_EQ(c.DefaultColWidth(), 13);   // (100 - 7) div 7
  EXPECT_EQ(c.DefaultRowHeight(), 11);  // (90 - 7) div 7
  EXPECT_EQ(c.width(), 98);
  EXPECT_EQ(c.height(), 84);
  c.SetGridLineWidth(2);
  // Wider lines take their room from the cells: (98 - 14) / 7 = 12, and 7 * 12 + 14 = 98, so the
  // width stays.
  EXPECT_EQ(c.DefaultColWidth(), 12);
  EXPECT_EQ(c.width(), 98);
  c.resize(5, 5);  // too small for the lines: cells of nothing, no shrinking
  // Seven lines of 2 need 14 pixels, more than the 5 there are, so the width stops at 0 instead of
  // going negative.
  EXPECT_EQ(c.DefaultColWidth(), 0);
  EXPECT_EQ(c.size(), QSize(5, 5));
  EXPECT_FALSE(c.grab().isNull());
}

TEST(CalEx, MonthsWithDaysThatDoNotExistPaintThemEmpty) {
  Fixture f(2000, 1, 15);
  TCalendarEx& c = *f.cal;
  f.show(1582, 10, 20);
  EXPECT_EQ(c.Day(), 20);
  const int first = c.FirstWeekday();
  // The same sum as in the colour test. Skipped days keep their places in the grid, so the 15th is
  // not moved up beside the 4th.
  auto cellOf = [&](int d) {
    const int a = d + first;
    return TGridCoord{(a + 5) % 7, (a - 2) / 7 + 1};
  };
  EXPECT_EQ(c.CellText(cellOf(4).X, cellOf(4).Y), "4");
  // The reform went from 4 to 15 October 1582, so the cells for 5 to 14 stay blank.
  EXPECT_EQ(c.CellText(cellOf(10).X, cellOf(10).Y), "");
  EXPECT_EQ(c.CellText(cellOf(15).X, cellOf(15).Y), "15");
  EXPECT_NO_THROW(c.grab());
  c.SetDay(10);  // a skipped day is never selected by a click, and has no weekday
  EXPECT_EQ(c.DayOfWeek(), 0);
  EXPECT_EQ(c.TypeOfDayText(), "");
  EXPECT_NO_THROW(c.grab());

  // The first and the last month: the neighbouring days would be out of range.
  f.show(1, 1, 1);
  EXPECT_EQ(c.CellText(0, 1), "");
  EXPECT_NO_THROW(c.grab());
  f.show(9999, 12, 31);
  EXPECT_EQ(c.CellText(6, 6), "");
  EXPECT_NO_THROW(c.grab());
}

TEST(CalEx, BadListLinesAreSkippedAndReportedOnce) {
  Fixture f(2000, 1, 15);
  TCalendarEx& c = *f.cal;
  c.show();
  Dialogs::clearHistory();
  c.SetTypeOfDayList({"1,1,元日", "1,x,壊れた行", "1,10,成人の日"});
  // The warning comes when the list is set, not when it is painted; the repaints below must add
  // none.
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(Dialogs::history()[0].type, Dialogs::MsgType::Warning);
  EXPECT_NE(Dialogs::history()[0].text.find("1,x,壊れた行"), std::string::npos);
  for (int i = 0; i < 3; ++i) {
    c.repaint();
    (void)c.grab();
  }
  EXPECT_EQ(Dialogs::history().size(), 1u);
  // The control keeps all three lines for its owner, but works with the two it could read.
  EXPECT_EQ(c.TypeOfDayList().size(), 3u);  // the lines as given
  c.SetDay(10);
  // A bad line does not stop the reading: the one after it still counts.
  EXPECT_EQ(c.TypeOfDayText(), "成人の日");
  c.SetSpecialDayList({"7,7,七夕"});
  // Setting the other list does not report the old bad line again.
  EXPECT_EQ(Dialogs::history().size(), 1u);
}

TEST(CalEx, TheSelectedDayIsFilledWithItsColour) {
  Fixture f(2000, 1, 16);  // a Sunday
  TCalendarEx& c = *f.cal;
  // Blue-green-red again, so this is the pure red expected below.
  c.SetSundayColor(0x0000FF);
  c.show();
  const QImage img = c.grab().toImage();
  const QRect sel = c.CellRect(c.DayCell().X, c.DayCell().Y);
  // Sampled two pixels inside the corner, to miss the grid lines and the digits. The selected cell
  // is filled with the colour of its kind of day, the others with the control's own colour.
  EXPECT_EQ(img.pixelColor(sel.topLeft() + QPoint(2, 2)), QColor(255, 0, 0));
  const QRect other = c.CellRect(3, 3);  // 12 January, a weekday, not selected
  EXPECT_EQ(img.pixelColor(other.topLeft() + QPoint(2, 2)), ColorToQ(c.Color()));
}
