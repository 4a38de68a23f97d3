/*
 * Turns calendar dates into running day numbers and derives weekdays, leap years, month lengths
 * and equinox days by plain arithmetic, with no stored state. JuliusDay chooses one of two
 * formulas by date; the Gregorian one starts from the Julian result and corrects it. The equinox
 * functions return day numbers on the same scale, so both kinds can be compared directly.
 */
#include "foundation/boxes/Julius.h"

#include <cmath>

namespace {

// Floor modulo: also right for the years before 4713 BC count from.
int mod(int a, int b) { return ((a % b) + b) % b; }

int julianCalendarDay(int y, int m, int d) {
  int e = 0;
  // From March on 31 * m counts too many days, and e takes them back: in March of a common year it
  // is 0 - 2 - 1 = -3, which puts 1 March 59 days after 1 January.
  if (m >= 3) {
    const int leap = mod(y + 4712, 4) == 0 ? 1 : 0;
    e = leap - static_cast<int>(std::trunc(0.4 * m + 1.2)) - 1;
  }
  return static_cast<int>(std::trunc((y + 4715) * 365.25)) + d + e + 31 * m - 32 - 1095;
}

int gregorianCalendarDay(int y, int m, int d) {
  int j = julianCalendarDay(y, m, d) - 10;
  // A century year without a leap day loses it from March on here; the next term takes over in
  // January: 1700 gives -1 here, 1701 gives 1 there.
  if (m > 2) {
    const int a = y % 400 == 0 ? 1 : 0, b = y % 100 == 0 ? 1 : 0, c = y % 4000 == 0 ? 1 : 0;
    j += a - b - c;
  }
  j -= static_cast<int>(std::trunc(std::trunc((y - 1501) / 100.0) * 0.75));
  j -= static_cast<int>(std::trunc((y - 1) / 4000.0));
  return j;
}

// Degrees in, sine out, in extended precision: autumn 2012 lies 0.002 days
// from the day boundary, which double rounding can already get wrong.
long double sinDeg(long double deg) {
  constexpr long double kPi = 3.141592653589793238462643383279502884L;
  return sinl(deg * kPi / 180.0L);
}

}  // namespace

int JuliusDay(int Year, int Month, int Day) {
  if (Year < 1582) return julianCalendarDay(Year, Month, Day);
  if (Year > 1582) return gregorianCalendarDay(Year, Month, Day);
  if (Month <= 9) return julianCalendarDay(Year, Month, Day);
  if (Month >= 11) return gregorianCalendarDay(Year, Month, Day);
  if (Day <= 4) return julianCalendarDay(Year, Month, Day);
  if (Day >= 15) return gregorianCalendarDay(Year, Month, Day);
  throw EJuliusError("1582/10/5-10/14は存在しません。");
}

int JuliusWeek(int JD) { return mod(JD + 1, 7) + 1; }

bool JuliusLeap(int Year) {
  if (Year >= 1582) {
    // Multiples of 4000 also divide by 400, so this test must come first.
    if (Year % 4000 == 0) return false;
    if (Year % 400 == 0) return true;
    if (Year % 100 == 0) return false;
    return Year % 4 == 0;
  }
  return mod(Year + 4712, 4) == 0;
}

int MonthDays(int Year, int Month) {
  if (Month < 1 || Month > 12) return 0;
  return JuliusMonthDays[Month - 1] + (Month == 2 && JuliusLeap(Year) ? 1 : 0);
}

// Mean year length plus small sine corrections; truncation drops the time of day. For 2000 this
// gives 2451624, which is 20 March in JuliusDay.
int ShunbunJD(int Year) {
  const long double y = Year - 2000;
  const long double s = 0.002L * (sinDeg(321 - 30.37L * y) + sinDeg(249 + 0.19L * y) + sinDeg(202 - 132.57L * y) +
                                  sinDeg(84 - 90.37L * y)) -
                        0.00004871850323926L * y + 0.001L * sinDeg(132 - 134.81L * y) +
                        0.005L * sinDeg(239 - 19.34L * y);
  return static_cast<int>(truncl(365.24229L * y + 2451624.683L + (0.0000001L * y * y - s)));
}

int ShubunJD(int Year) {
  const long double y = Year - 2000;
  const long double s = 0.002L * (sinDeg(485 - 30.37L * y) + sinDeg(249 + 0.19L * y) + sinDeg(268.2L - 132.57L * y) +
                                  sinDeg(309.2L - 90.37L * y)) +
                        0.00004871850323926L * y + 0.001L * sinDeg(244.6L - 134.81L * y) +
                        0.005L * sinDeg(248.6L - 19.34L * y);
  return static_cast<int>(truncl(365.24206L * y + 2451811.096L + (0.0000001L * y * y - s)));
}
