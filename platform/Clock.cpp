/*
 * Gives the local time as a day number plus a day fraction, or the value from setFixed until
 * clearFixed empties it.
 */
#include "platform/Clock.h"

#include "platform/DayNumber.h"

#include <ctime>
#include <optional>
#include <sys/time.h>

namespace sysclock {
namespace {

std::optional<TDateTime>& fixedNow() {
  static std::optional<TDateTime> t;
  return t;
}

}  // namespace

TDateTime now() {
  if (fixedNow()) return *fixedNow();
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm tm{};
  time_t secs = tv.tv_sec;
  localtime_r(&secs, &tm);
  const long long days = daynum::ofDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  // 18:00:00 gives 64800 / 86400 = 0.75; the microseconds come from the same reading as the
  // seconds.
  double frac = (tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + tv.tv_usec / 1e6) / 86400.0;
  return static_cast<double>(days) + frac;
}

void setFixed(TDateTime t) { fixedNow() = t; }
void clearFixed() { fixedNow().reset(); }

}  // namespace sysclock
