/*
 * Checks the date routines, which hold a day as a floating-point count from 1899-12-30 with the
 * time of day as its fraction. Tables of cases cover the fixed text forms, the calendar
 * arithmetic, the conversion between serials and calendar parts, and parsing and printing by the
 * short date format. Two pieces of state are shared by the whole process: the clock, which a test
 * can pin to a moment, and the short date format. A test that changes either has to put it back,
 * because other tests start from the default.
 */
#include "foundation/text/Pdate.h"
#include "platform/Screen.h"

#include <gtest/gtest.h>
#include <memory>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

TDateTime ymd(int y, int m, int d) { return EncodeDate(y, m, d); }

// Releases the pinned clock when the test's scope ends, however it ends, so that later tests see
// the running clock again.
struct ClockGuard {
  ~ClockGuard() { sysclock::clearFixed(); }
};

}  // namespace

TEST(Pdate, DateAndWeekdayTextsByKind) {
  enum Fn { Date, Weekday };
  struct Case {
    Fn fn;
    int kind;
    TDateTime d;
    const char* text;
  };
  const TDateTime xmas = ymd(2002, 12, 24);  // a Tuesday
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The two functions treat an empty date differently. DateText shows zeros for 0, 0.5, -3 and
  // not-a-number alike, while WeekdayText takes 0 as the real day 1899-12-30, a Saturday, except
  // that kind 2001 gives a form with blanks to fill in. A kind outside the known ones gives an
  // empty text in both.
  const Case cases[] = {
      {Date, 2000, xmas, "2002年12月24日"},
      {Date, 2002, xmas, "2002/12/24"},
      {Date, 2002, ymd(2002, 1, 5), "2002/01/05"},
      {Date, 1, xmas, "02年12月24日"},
      {Date, 2, xmas, "02/12/24"},
      {Date, 3, xmas, "02/12"},
      {Date, 4, xmas, "12/24"},
      {Date, 5, xmas, "12月24日"},
      {Date, 6, xmas, "021224"},
      {Date, 41, xmas, "24"},
      {Date, 2, xmas + 0.75, "02/12/24"},
      {Date, 2000, ymd(2002, 1, 5), "2002年 1月 5日"},
      {Date, 1, ymd(1999, 7, 5), "99年07月05日"},
      {Date, 6, ymd(1995, 3, 1), "950301"},
      {Date, 2, 0, "00/00/00"},
      {Date, 2000, 0, "2000年 0月 0日"},
      {Date, 2, 0.5, "00/00/00"},
      {Date, 2, -3, "00/00/00"},
      {Date, 2, nan, "00/00/00"},
      {Date, 7, xmas, ""},
      {Date, 0, xmas, ""},
      {Date, -1, xmas, ""},
      {Weekday, 1, xmas, "火曜日"},
      {Weekday, 2, xmas, "火"},
      {Weekday, 11, xmas, "火曜"},
      {Weekday, 41, xmas, "24 火"},
      {Weekday, 101, xmas, "12/24 火"},
      {Weekday, 102, xmas, "12/24火"},
      {Weekday, 2000, xmas, "2002年12月24日 火曜日"},
      {Weekday, 2001, xmas, "2002年12月24日 (火)"},
      {Weekday, 2001, 0, "    年  月  日 (  )"},
      {Weekday, 2000, 0, "1899年12月30日 土曜日"},
      {Weekday, 1, ymd(2002, 12, 22), "日曜日"},
      {Weekday, 1, ymd(2002, 12, 28), "土曜日"},
      {Weekday, 1, -1, "金曜日"},    // 1899-12-29
      {Weekday, 2, -1e12, "月"},     // far outside the calendar: 0001-01-01
      {Weekday, 2, 1e12, "金"},      // 9999-12-31
      {Weekday, 2, nan, "土"},       // not a number counts as 1899-12-30
      {Weekday, 3, xmas, ""},
      {Weekday, 0, xmas, ""},
  };
  for (const Case& c : cases) {
    const std::string got = c.fn == Date ? DateText(c.kind, c.d) : WeekdayText(c.kind, c.d);
    EXPECT_EQ(got, c.text) << (c.fn == Date ? "DateText(" : "WeekdayText(") << c.kind << ", " << c.d << ")";
  }
}

TEST(Pdate, PeriodTexts) {
  const TDateTime a = ymd(2002, 12, 24), b = ymd(2003, 1, 6);
  struct Case {
    TPeriodPoint p;
    const char* text;
  };
  // The second member picks the word after the date: 1 to 4 have one, while 0 and 5 add nothing. A
  // date of 0 or less empties the whole text, whatever the meal.
  const Case points[] = {
      {{a, 0}, "02/12/24"},
      {{a, 1}, "02/12/24 朝"},
      {{a, 2}, "02/12/24 昼"},
      {{a, 3}, "02/12/24 夕"},
      {{a, 4}, "02/12/24 一日"},
      {{a, 5}, "02/12/24"},
      {{0, 3}, ""},
      {{-5, 1}, ""},
  };
  for (const Case& c : points) EXPECT_EQ(PeriodPointText(2, c.p), c.text) << c.p.Date << " " << int(c.p.Meal);
  EXPECT_EQ(PeriodText(2, {a, 1}, {b, 3}), "02/12/24 朝～03/01/06 夕");
  // An open end keeps the "～" with nothing after it, so the reader still sees a period and not a
  // single day.
  EXPECT_EQ(PeriodText(5, {a, 0}, {0, 0}), "12月24日～");
}

TEST(Pdate, CalendarArithmetic) {
  struct MonthCase {
    TDateTime d;
    TMonthInfo info;
  };
  // The two weekday fields count from different bases. 10 February 2024 is a Saturday and gives
  // Weekday0 6, with Sunday as 0; the first of that month is a Thursday and gives FirstWeekday 5,
  // with Sunday as 1.
  const MonthCase months[] = {
      {ymd(2024, 2, 10), {2024, 2, 10, 6, 5, 29}},
      {ymd(2023, 2, 10), {2023, 2, 10, 5, 4, 28}},
      {ymd(2002, 12, 24) + 0.9, {2002, 12, 24, 2, 1, 31}},
      {ymd(2000, 2, 29), {2000, 2, 29, 2, 3, 29}},
  };
  for (const MonthCase& c : months) {
    TMonthInfo m;
    MonthInfo(m, c.d);
    EXPECT_EQ(m.Year, c.info.Year);
    EXPECT_EQ(m.Month, c.info.Month);
    EXPECT_EQ(m.Day, c.info.Day);
    EXPECT_EQ(m.Weekday0, c.info.Weekday0) << c.d;
    EXPECT_EQ(m.FirstWeekday, c.info.FirstWeekday) << c.d;
    EXPECT_EQ(m.DaysInMonth, c.info.DaysInMonth) << c.d;
  }

  struct DateCase {
    const char* what;
    TDateTime got, want;
  };
  // DayInNextWeek does not return the day it was given: asked for Saturday on Saturday 28
  // December, it goes on to 4 January. PrevMonth cuts the day to the length of the shorter month,
  // so 31 March becomes 28 or 29 February. StepDate moves by -7, -1, 1 and 7 days for kinds 1 to 4
  // and leaves the date alone for the others shown. DayInNextWeek drops the time of day; the other
  // two keep it.
  const DateCase dates[] = {
      {"next Sunday after a Wednesday", DayInNextWeek(0, ymd(2002, 12, 25)), ymd(2002, 12, 29)},
      {"next Saturday after a Saturday", DayInNextWeek(6, ymd(2002, 12, 28)), ymd(2003, 1, 4)},
      {"next Sunday after a Sunday", DayInNextWeek(0, ymd(2002, 12, 22)), ymd(2002, 12, 29)},
      {"time of day dropped", DayInNextWeek(3, ymd(2002, 12, 25) + 0.5), ymd(2003, 1, 1)},
      {"31 March to 28 Feb", PrevMonth(ymd(2003, 3, 31)), ymd(2003, 2, 28)},
      {"31 March to 29 Feb", PrevMonth(ymd(2004, 3, 31)), ymd(2004, 2, 29)},
      {"over the year", PrevMonth(ymd(2003, 1, 15)), ymd(2002, 12, 15)},
      {"time of day kept", PrevMonth(ymd(2003, 5, 31) + 0.5), ymd(2003, 4, 30) + 0.5},
      {"week back", StepDate(1, 1000.25), 993.25},
      {"day back", StepDate(2, 1000.25), 999.25},
      {"day on", StepDate(3, 1000.25), 1001.25},
      {"week on", StepDate(4, 1000.25), 1007.25},
      {"kind 0", StepDate(0, 1000.25), 1000.25},
      {"kind 5", StepDate(5, 1000.25), 1000.25},
  };
  for (const DateCase& c : dates) EXPECT_DOUBLE_EQ(c.got, c.want) << c.what;

  struct YearCase {
    int year;
    bool leap;
    int february;
  };
  // Century years are the edge: 1900 and 2100 divide by 100 but not by 400 and have 28 days in
  // February, while 2000 and 2400 have 29.
  const YearCase years[] = {{1900, false, 28}, {2000, true, 29}, {2023, false, 28},
                            {2024, true, 29},  {2100, false, 28}, {2400, true, 29}};
  for (const YearCase& c : years) {
    EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
    EXPECT_EQ(DaysInMonth(c.year, 2), c.february) << c.year;
  }
  EXPECT_EQ(DaysInMonth(2023, 4), 30);
  EXPECT_EQ(DaysInMonth(2023, 12), 31);
  // A month outside 1 to 12 gives 0 days instead of an exception, so a caller that divides or
  // loops by the result must expect 0.
  EXPECT_EQ(DaysInMonth(2023, 0), 0);
  EXPECT_EQ(DaysInMonth(2023, 13), 0);
  EXPECT_EQ(DayOfWeekOf(2002, 12, 24), 3);
  EXPECT_EQ(DayOfWeekOf(2024, 2, 1), 5);
  // 2023 has no 29 February. The answer 0 cannot be mistaken for a weekday, since those run from 1
  // for Sunday to 7 for Saturday.
  EXPECT_EQ(DayOfWeekOf(2023, 2, 29), 0);
  EXPECT_EQ(SpinWait(90000), 90000);
  EXPECT_EQ(SpinWait(-1), -1);
}

TEST(Pdate, SerialsAroundTheStartOfTheCount) {
  struct Case {
    int y, m, d;
    double serial;
    int weekday;
  };
  // The serials pin the start of the count: 1899-12-30 is 0 and 1900-01-01 is 2. 28 February 1900
  // is 60 and 1 March is 61, so there is no room for a 29 February in that year. The last two rows
  // are the first and last days of the calendar range.
  const Case cases[] = {
      {1899, 12, 29, -1, 6}, {1899, 12, 30, 0, 7},  {1899, 12, 31, 1, 1},     {1900, 1, 1, 2, 2},
      {1900, 2, 28, 60, 4},  {1900, 3, 1, 61, 5},   {1990, 1, 1, 32874, 2},   {2002, 12, 24, 37614, 3},
      {2000, 2, 29, 36585, 3}, {1, 1, 1, -693593, 2}, {9999, 12, 31, 2958465, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.serial) << c.y << "-" << c.m << "-" << c.d;
    // 06:00 of that day: before the start the fraction counts away from zero.
    const TDateParts p = DecodeDate(c.serial >= 0 ? c.serial + 0.25 : c.serial - 0.25);
    EXPECT_EQ(p.Year, c.y);
    EXPECT_EQ(p.Month, c.m);
    EXPECT_EQ(p.Day, c.d);
    EXPECT_EQ(p.Weekday, c.weekday) << c.serial;
    EXPECT_EQ(DayOfWeek(c.serial), c.weekday) << c.serial;
  }
  EXPECT_EQ(OldestDate, EncodeDate(1990, 1, 1));

  // Before the start the day counts backwards and the fraction is still the time.
  const TDateParts before = DecodeDate(-1.25);
  EXPECT_EQ(before.Day, 29);
  EXPECT_EQ(DecodeTime(-1.25).Hour, 6);
  // A time that rounds to the next midnight belongs to the next day.
  EXPECT_EQ(DecodeDate(1.9999999999).Day, 1);
  // The value lies less than a hundredth of a millisecond before serial 2. It is rounded before it
  // is split, so date and time agree on 1900-01-01 at 00:00; rounding just the time would give
  // midnight of the wrong day.
  EXPECT_EQ(DecodeTime(1.9999999999).Hour, 0);

  // 123 is a marker: a refused date must leave the caller's variable untouched, which is checked
  // after the four failing calls.
  TDateTime d = 123;
  EXPECT_FALSE(TryEncodeDate(1900, 2, 29, d));
  EXPECT_FALSE(TryEncodeDate(2023, 4, 31, d));
  EXPECT_FALSE(TryEncodeDate(2023, 0, 1, d));
  EXPECT_FALSE(TryEncodeDate(0, 1, 1, d));
  EXPECT_EQ(d, 123);
  // EncodeDate has no way to return a failure, so it throws where TryEncodeDate returns false.
  EXPECT_THROW(EncodeDate(2023, 2, 29), std::out_of_range);

  // Runs from 1897 into 2064, across the start of the count, where the sign of the serial changes.
  for (long s = -800; s < 60000; s += 7) {
    const TDateParts p = DecodeDate(static_cast<double>(s));
    ASSERT_EQ(EncodeDate(p.Year, p.Month, p.Day), s);
  }
}

TEST(Pdate, CurrentDateAndTimeComeFromTheClock) {
  ClockGuard guard;
  // 09:05:07 is 32707 seconds, and divided by 86400 it has no exact binary form. The texts below
  // show that the seconds are recovered by rounding and do not slip to 06.
  const TDateTime t = ymd(2002, 12, 24) + (9 * 3600 + 5 * 60 + 7) / 86400.0;
  sysclock::setFixed(t);
  struct Case {
    int kind;
    const char* text;
  };
  const Case cases[] = {{1, "09時05分07秒"}, {2, "09:05:07"}, {3, "09:05"}, {4, "09時05分"}, {0, ""}, {5, ""}};
  for (const Case& c : cases) EXPECT_EQ(NowTimeText(c.kind), c.text) << c.kind;
  EXPECT_EQ(NowDateText(2), "02/12/24");
  EXPECT_EQ(Now(), t);
  EXPECT_EQ(Today(), ymd(2002, 12, 24));

  // The last second of a day must stay 23:59:59 and not be rounded up into the next day.
  sysclock::setFixed(ymd(2003, 1, 1) + (23 * 3600 + 59 * 60 + 59) / 86400.0);
  EXPECT_EQ(NowTimeText(2), "23:59:59");
}

// A screen's form lives as long as its scope, and scopes that end out of
// order leave the form of the newest one still alive, then the one set.
TEST(Pdate, ShortDateScopesEndInAnyOrder) {
  const TDateTime d = ymd(2024, 6, 3);
  // Held by pointer so that the scopes can be ended in an order that plain local variables would
  // not allow.
  auto week = std::make_unique<ShortDateScope>("yy/mm/dd");
  EXPECT_EQ(DateToStr(d), "24/06/03");
  auto day = std::make_unique<ShortDateScope>("yyyy年m月d日");
  EXPECT_EQ(DateToStr(d), "2024年6月3日");
  week.reset();  // the older screen closes first
  EXPECT_EQ(DateToStr(d), "2024年6月3日");
  day.reset();
  // With no scope left, the format that was set outside them applies again.
  EXPECT_EQ(DateToStr(d), "2024/06/03");
  EXPECT_EQ(ShortDateFormat(), "yyyy/mm/dd");
}

TEST(Pdate, ShortDateFormatRoundTrip) {
  EXPECT_EQ(ShortDateFormat(), "yyyy/mm/dd");
  EXPECT_EQ(DateToStr(ymd(2002, 12, 24) + 0.5), "2002/12/24");
  EXPECT_EQ(DateToStr(ymd(1995, 3, 1)), "1995/03/01");

  struct Case {
    const char* format;
    const char* text;
    bool ok;
    TDateTime d;
  };
  // A two-digit year is read as 20xx under either format, so "99" is 2099, while four typed digits
  // are taken as they stand. Blanks around the text and missing leading zeros are accepted; a
  // missing part, an extra character, a doubled separator or a day that does not exist is refused.
  const Case cases[] = {
      {"yyyy/mm/dd", "2002/12/24", true, ymd(2002, 12, 24)},
      {"yyyy/mm/dd", " 1995/3/1 ", true, ymd(1995, 3, 1)},
      {"yyyy/mm/dd", "02/12/24", true, ymd(2002, 12, 24)},
      {"yyyy/mm/dd", "2002/02/30", false, 0},
      {"yyyy/mm/dd", "2002/13/01", false, 0},
      {"yyyy/mm/dd", "2002/12", false, 0},
      {"yyyy/mm/dd", "2002/12/24x", false, 0},
      {"yyyy/mm/dd", "2002//12/24", false, 0},
      {"yyyy/mm/dd", "20021/12/24", false, 0},
      {"yyyy/mm/dd", "", false, 0},
      {"yyyy/mm/dd", "あいう", false, 0},
      {"yy/mm/dd", "02/12/24", true, ymd(2002, 12, 24)},
      {"yy/mm/dd", "00/01/01", true, ymd(2000, 1, 1)},
      {"yy/mm/dd", "99/12/31", true, ymd(2099, 12, 31)},  // the fixed century, not 1999
      {"yy/mm/dd", "1999/12/31", true, ymd(1999, 12, 31)},
      {"dd.mm.yyyy", "24.12.2002", true, ymd(2002, 12, 24)},
  };
  for (const Case& c : cases) {
    SetShortDateFormat(c.format);
    // A value that no case expects, so a failed parse that still wrote to the output would be
    // noticed.
    TDateTime d = -42;
    EXPECT_EQ(TryStrToDate(c.text, d), c.ok) << c.format << " " << c.text;
    EXPECT_EQ(d, c.ok ? c.d : -42) << c.format << " " << c.text;
  }

  struct Shown {
    const char* format;
    TDateTime d;
    const char* text;
  };
  const Shown shown[] = {
      {"yy/mm/dd", ymd(2002, 12, 24), "02/12/24"},
      {"yy/mm/dd", ymd(1999, 1, 5), "99/01/05"},
      {"yyyy/m/d", ymd(2002, 1, 5), "2002/1/5"},
      {"yyyy年m月d日", ymd(2002, 1, 5), "2002年1月5日"},
  };
  for (const Shown& s : shown) {
    SetShortDateFormat(s.format);
    EXPECT_EQ(DateToStr(s.d), s.text) << s.format;
  }

  // Every day of this century survives the trip in both formats.
  for (const char* format : {"yyyy/mm/dd", "yy/mm/dd"}) {
    SetShortDateFormat(format);
    // The range matches the fixed century of "yy": 31 December 1999 would print as "99/12/31" and
    // come back as 2099.
    for (TDateTime d = ymd(2000, 1, 1); d <= ymd(2099, 12, 31); d += 1) {
      TDateTime back = 0;
      // Stops at the first bad day; otherwise one mistake could print a message for each of the
      // 36525 days.
      ASSERT_TRUE(TryStrToDate(DateToStr(d), back)) << format << " " << DateToStr(d);
      ASSERT_EQ(back, d) << format;
    }
  }

  // The program's reset puts the format set back to the start one.
  seams::uninstallAll();
  // The loop above leaves "yy/mm/dd" set for the whole process. Without this reset, tests that
  // expect the default format would fail depending on the order in which they run.
  EXPECT_EQ(ShortDateFormat(), "yyyy/mm/dd");
}
