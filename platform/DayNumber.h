// Day numbers: the whole days of a date-time value, counted from 1899-12-30
// (day 0) in the proleptic Gregorian calendar, and the calendar date of each.
// The clock, the table layer and the date texts all count days with these.
#pragma once

namespace daynum {

inline constexpr long long UnixEpoch = 25569;  // 1970-01-01

constexpr bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// 0 for a month outside 1..12.
constexpr int daysInMonth(int year, int month) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return kDays[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
}

// The dates a date-time value holds: 0001-01-01 .. 9999-12-31.
constexpr bool dateExists(int year, int month, int day) {
  return year >= 1 && year <= 9999 && day >= 1 && day <= daysInMonth(year, month);
}

// The day number of a date, month 1..12 (nothing is checked: see dateExists).
// Howard Hinnant's days-from-civil; toDate is its inverse.
constexpr long long ofDate(int year, int month, int day) {
  const long long y = static_cast<long long>(year) - (month <= 2);
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468 + UnixEpoch;
}

struct Date {
  int year, month, day;
};

constexpr Date toDate(long long dayNumber) {
  const long long z = dayNumber - UnixEpoch + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

// 1 = Sunday .. 7 = Saturday; day 0 was a Saturday.
constexpr int weekday(long long dayNumber) {
  const long long r = (dayNumber - 1) % 7;
  return static_cast<int>(r < 0 ? r + 7 : r) + 1;
}

static_assert(ofDate(1899, 12, 30) == 0 && ofDate(1900, 3, 1) == 61 && ofDate(1970, 1, 1) == UnixEpoch);
static_assert(toDate(0).year == 1899 && toDate(0).month == 12 && toDate(0).day == 30);
static_assert(weekday(0) == 7 && weekday(1) == 1);

}  // namespace daynum
