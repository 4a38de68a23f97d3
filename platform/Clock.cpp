#include "platform/Clock.h"

#include <ctime>
#include <optional>
#include <sys/time.h>

namespace sysclock {
namespace {

std::optional<TDateTime>& fixedNow() {
  static std::optional<TDateTime> t;
  return t;
}

// Days from 1970-01-01 of a proleptic Gregorian date.
long daysFromCivil(long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

constexpr long kUnixEpochSerial = 25569;  // 1970-01-01 as a day count from 1899-12-30

}  // namespace

TDateTime now() {
  if (fixedNow()) return *fixedNow();
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm tm{};
  time_t secs = tv.tv_sec;
  localtime_r(&secs, &tm);
  long days = daysFromCivil(tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon + 1), static_cast<unsigned>(tm.tm_mday)) + kUnixEpochSerial;
  double frac = (tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + tv.tv_usec / 1e6) / 86400.0;
  return static_cast<double>(days) + frac;
}

void setFixed(TDateTime t) { fixedNow() = t; }
void clearFixed() { fixedNow().reset(); }

}  // namespace sysclock
