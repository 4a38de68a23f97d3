/*
 * Checks a calendar that changes from Julian to Gregorian in October 1582 and counts days as whole
 * Julian day numbers. Fixed dates anchor JuliusDay, and long runs of days then check it for gaps
 * against QDate or against the day before. The weekday and equinox tests build their dates with
 * JuliusDay, so a fault there makes them fail as well.
 */
#include "foundation/boxes/Julius.h"

#include <QDate>
#include <gtest/gtest.h>

TEST(Julius, DayNumbersAtKnownDates) {
  struct Case {
    int y, m, d, jd;
  };
  // 4 and 15 October 1582 have neighbouring numbers. Years are counted with a year 0, so day 0
  // falls in -4712. 1 March 4000 is one less than the plain Gregorian count, as that year has no
  // 29 February.
  constexpr Case cases[] = {
      {2000, 1, 1, 2451545},   {2000, 3, 1, 2451605}, {1899, 12, 30, 2415019}, {1858, 11, 17, 2400001},
      {1582, 10, 4, 2299160},  {1582, 10, 15, 2299161}, {1582, 9, 30, 2299156}, {1582, 11, 1, 2299178},
      {1, 1, 1, 1721424},      {-4712, 1, 1, 0},        {4000, 3, 1, 3182089},
  };
  for (const Case& c : cases) EXPECT_EQ(JuliusDay(c.y, c.m, c.d), c.jd) << c.y << "-" << c.m << "-" << c.d;
}

TEST(Julius, GregorianDaysAgreeWithQtAndJulianDaysFollowOneAnother) {
  // From the reform on, the proleptic Gregorian count of QDate is the same
  // count, up to the year 4000, which this calendar does not make a leap year.
  for (QDate d(1582, 10, 15); d <= QDate(3999, 12, 31); d = d.addDays(1))
    ASSERT_EQ(JuliusDay(d.year(), d.month(), d.day()), d.toJulianDay()) << d.toString(Qt::ISODate).toStdString();
  // Before it, every day follows the one before, with 29 February every fourth year.
  int prev = JuliusDay(1, 1, 1) - 1;
  for (int y = 1; y <= 1582; ++y)
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= MonthDays(y, m); ++d) {
        // 5 October 1582 does not exist and JuliusDay would throw, so the run ends with the 4th.
        if (y == 1582 && m == 10 && d == 5) return;
        const int jd = JuliusDay(y, m, d);
        // This tests MonthDays too: a month one day short would make the count jump by 2.
        ASSERT_EQ(jd, prev + 1) << y << "-" << m << "-" << d;
        prev = jd;
      }
}

TEST(Julius, TheYear4000HasNoLeapDay) {
  EXPECT_EQ(JuliusDay(4000, 3, 1) - JuliusDay(4000, 2, 28), 1);
  EXPECT_EQ(JuliusDay(4001, 1, 1) - JuliusDay(4000, 1, 1), 365);
}

TEST(Julius, SkippedReformDaysRaise) {
  for (int d = 5; d <= 14; ++d) {
    try {
      JuliusDay(1582, 10, d);
      // Reached only if JuliusDay did not throw.
      ADD_FAILURE() << "no error for 1582-10-" << d;
    } catch (const EJuliusError& e) {
      EXPECT_STREQ(e.what(), "1582/10/5-10/14は存在しません。");
    }
  }
  EXPECT_NO_THROW(JuliusDay(1582, 10, 4));
  EXPECT_NO_THROW(JuliusDay(1582, 10, 15));
}

TEST(Julius, WeekdaysSundayFirst) {
  EXPECT_EQ(JuliusWeek(JuliusDay(2000, 1, 1)), 7);   // Saturday
  EXPECT_EQ(JuliusWeek(JuliusDay(2000, 1, 2)), 1);   // Sunday
  EXPECT_EQ(JuliusWeek(JuliusDay(1582, 10, 4)), 5);  // Thursday, and the next day was
  EXPECT_EQ(JuliusWeek(JuliusDay(1582, 10, 15)), 6); // Friday the 15th
  // Qt counts Monday as 1 and Sunday as 7; the remainder turns Sunday into 0 + 1 = 1 and Saturday
  // into 6 + 1 = 7.
  for (QDate d(1990, 1, 1); d <= QDate(2031, 1, 1); d = d.addDays(1))
    ASSERT_EQ(JuliusWeek(JuliusDay(d.year(), d.month(), d.day())), d.dayOfWeek() % 7 + 1) << d.toString().toStdString();
}

TEST(Julius, LeapYearsAndMonthLengths) {
  struct Case {
    int year;
    bool leap;
  };
  // 1500 is a leap year under the Julian rule and 1900 is not under the Gregorian one; 4000 and
  // 8000 are exceptions to the 400-year rule, which 2400 follows.
  constexpr Case cases[] = {{2000, true},  {1900, false}, {4000, false}, {8000, false}, {2400, true},
                            {2024, true},  {2023, false}, {1600, true},  {1582, false}, {1584, true},
                            {1500, true},  {1580, true},  {1581, false}, {4, true},     {1, false}};
  for (const Case& c : cases) EXPECT_EQ(JuliusLeap(c.year), c.leap) << c.year;

  struct Month {
    int y, m, days;
  };
  // Months 0 and 13 give a length of 0 and no error.
  constexpr Month months[] = {{2000, 2, 29}, {1900, 2, 28}, {2001, 1, 31}, {2001, 4, 30},
                              {2001, 12, 31}, {2001, 0, 0}, {2001, 13, 0}, {1500, 2, 29}};
  for (const Month& c : months) EXPECT_EQ(MonthDays(c.y, c.m), c.days) << c.y << "-" << c.m;
}

TEST(Julius, EquinoxDaysOf1990To2030) {
  // The vernal and autumnal equinox days as observed in Japan.
  struct Case {
    int year, spring, autumn;  // day in March, day in September
  };
  constexpr Case cases[] = {
      {1990, 21, 23}, {1991, 21, 23}, {1992, 20, 23}, {1993, 20, 23}, {1994, 21, 23}, {1995, 21, 23},
      {1996, 20, 23}, {1997, 20, 23}, {1998, 21, 23}, {1999, 21, 23}, {2000, 20, 23}, {2001, 20, 23},
      {2002, 21, 23}, {2003, 21, 23}, {2004, 20, 23}, {2005, 20, 23}, {2006, 21, 23}, {2007, 21, 23},
      {2008, 20, 23}, {2009, 20, 23}, {2010, 21, 23}, {2011, 21, 23}, {2012, 20, 22}, {2013, 20, 23},
      {2014, 21, 23}, {2015, 21, 23}, {2016, 20, 22}, {2017, 20, 23}, {2018, 21, 23}, {2019, 21, 23},
      {2020, 20, 22}, {2021, 20, 23}, {2022, 21, 23}, {2023, 21, 23}, {2024, 20, 22}, {2025, 20, 23},
      {2026, 20, 23}, {2027, 21, 23}, {2028, 20, 22}, {2029, 20, 23}, {2030, 20, 23},
  };
  // 1990 to 2030 inclusive is 41 years, so a row dropped from the table stops the build.
  static_assert(std::size(cases) == 41);
  for (const Case& c : cases) {
    EXPECT_EQ(ShunbunJD(c.year), JuliusDay(c.year, 3, c.spring)) << c.year;
    EXPECT_EQ(ShubunJD(c.year), JuliusDay(c.year, 9, c.autumn)) << c.year;
  }
}
