// Calendar arithmetic of the month calendar: day numbers over the Julian and
// the Gregorian calendar (the reform of October 1582), weekdays, leap years,
// month lengths and the days of the vernal and autumnal equinox.
#pragma once
#include <stdexcept>
#include <string>

// Raised for the days the Gregorian reform skipped (5 .. 14 October 1582).
class EJuliusError : public std::runtime_error {
 public:
  explicit EJuliusError(const std::string& message) : std::runtime_error(message) {}
};

// Days in months 1 .. 12 of a common year.
inline constexpr int JuliusMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The Julian day number: 1 January 2000 is 2451545. Dates up to 4 October
// 1582 count in the Julian calendar, from 15 October 1582 in the Gregorian.
// Throws EJuliusError for 5 .. 14 October 1582.
int JuliusDay(int Year, int Month, int Day);
// 1 = Sunday .. 7 = Saturday.
int JuliusWeek(int JD);
// Gregorian from 1582 on (with the 4000-year rule), Julian before.
bool JuliusLeap(int Year);
// Days of the month; 0 for a month outside 1 .. 12.
int MonthDays(int Year, int Month);
// The day numbers of the vernal and the autumnal equinox of a year.
int ShunbunJD(int Year);
int ShubunJD(int Year);
