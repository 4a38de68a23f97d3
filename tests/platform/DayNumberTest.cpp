/*
 * Checks the day-number arithmetic in both directions against QDate over years 1 to 9999, then
 * month lengths and the limits of valid dates from a table.
 */
#include "platform/DayNumber.h"

#include <gtest/gtest.h>
#include <QDate>

#include <array>

// QDate counts the same proleptic Gregorian days, and is written by others.
TEST(DayNumber, AgreesWithQDateOverTheWholeRange) {
  // Day 0 is 1899-12-30, so earlier dates have negative numbers.
  const QDate epoch(1899, 12, 30);
  const long long first = daynum::ofDate(1, 1, 1), last = daynum::ofDate(9999, 12, 31);
  EXPECT_EQ(first, epoch.daysTo(QDate(1, 1, 1)));
  EXPECT_EQ(last, epoch.daysTo(QDate(9999, 12, 31)));
  for (long long n = first; n <= last; n += 331) {  // 331 days: every month and weekday comes round
    const QDate q = epoch.addDays(n);
    const daynum::Date d = daynum::toDate(n);
    ASSERT_EQ((std::array{d.year, d.month, d.day}), (std::array{q.year(), q.month(), q.day()})) << n;
    ASSERT_EQ(daynum::ofDate(d.year, d.month, d.day), n);
    // Sunday becomes 7 % 7 + 1 = 1 and Saturday 6 % 7 + 1 = 7.
    ASSERT_EQ(daynum::weekday(n), q.dayOfWeek() % 7 + 1) << n;  // Qt: Monday 1 .. Sunday 7
  }
}

TEST(DayNumber, MonthsAndLeapYears) {
  struct Case { int year, month, days; };
  const Case cases[] = {
      {2024, 2, 29}, {2023, 2, 28}, {1900, 2, 28}, {2000, 2, 29}, {2100, 2, 28},
      {2023, 1, 31}, {2023, 4, 30}, {2023, 12, 31}, {2023, 0, 0}, {2023, 13, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(daynum::daysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
    // Months 0 and 13 have 0 days, so here day 0 and below day 1 must both be refused.
    EXPECT_EQ(daynum::dateExists(c.year, c.month, c.days), c.days > 0) << c.year << "-" << c.month;
    EXPECT_FALSE(daynum::dateExists(c.year, c.month, c.days + 1)) << c.year << "-" << c.month;
  }
  EXPECT_FALSE(daynum::dateExists(0, 12, 31));
  EXPECT_FALSE(daynum::dateExists(10000, 1, 1));
  EXPECT_FALSE(daynum::dateExists(2023, 1, 0));
}
