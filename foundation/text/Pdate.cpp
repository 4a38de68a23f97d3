/*
 * Turns date values into calendar parts and texts and back, and does the month and week arithmetic
 * on them. stampOf splits a value into whole day and milliseconds, daynum turns the day into year,
 * month and day, and the text routines look up a kind in a table and print the fields it names.
 * DateToStr and TryStrToDate share one short date format, taken from the newest live scope or,
 * with none alive, from dateTexts(). An unknown kind yields an empty text, not an error.
 */
#include "foundation/text/Pdate.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/Cp932.h"
#include "platform/DayNumber.h"
#include "platform/State.h"
#include "platform/Text.h"

namespace {

constexpr long kMSecsPerDay = 86400000L;

// The range of dates the program's date values cover: 0001-01-01 .. 9999-12-31.
constexpr double kMinSerial = static_cast<double>(daynum::ofDate(1, 1, 1));
constexpr double kMaxSerial = static_cast<double>(daynum::ofDate(9999, 12, 31));

// A date value split into whole days and milliseconds of the day, the way the
// platform splits it: the day is the value cut toward zero, the time is the
// size of the fraction, rounded to the millisecond.
struct Stamp {
  long day;
  long ms;
};

// NaN and infinities become 0, and the clamp comes before the cast because a double beyond the
// range of long has no defined conversion. The fraction's size is the time on both sides of zero:
// -1.25 gives day -1 and 21600000 ms, which is 06:00.
Stamp stampOf(TDateTime D) {
  if (!std::isfinite(D)) D = 0;
  // The half day beyond each end is cut off again by trunc, so an extreme value lands on the first
  // or last day itself, and half a day can never round up into a day outside the range.
  D = std::clamp(D, kMinSerial - 0.5, kMaxSerial + 0.5);
  const double whole = std::trunc(D);
  long day = static_cast<long>(whole);
  long ms = std::lround(std::fabs(D - whole) * kMSecsPerDay);
  if (ms >= kMSecsPerDay) {  // rounded up to the next midnight
    ms -= kMSecsPerDay;
    // The carry goes away from zero, as days before 0 are counted backwards: 1.999999999 becomes
    // day 2 at 00:00, -1.999999999 becomes day -2 at 00:00.
    day += D < 0 ? -1 : 1;
  }
  return {day, ms};
}

// Keeps the time of day of `from` on another whole day.
TDateTime withTimeOf(long day, TDateTime from) {
  const double t = std::fabs(from - std::trunc(from));
  // For a negative day the time is subtracted so that trunc still finds the same day: day -3 at
  // 06:00 is -3.25, while -3 + 0.25 would read as day -2 at 18:00.
  return day >= 0 ? day + t : day - t;
}

// The scopes alive, oldest first.
struct LiveScope {
  // Serves only as the identity by which the destructor finds its entry; it is not dereferenced.
  const ShortDateScope* scope;
  std::string format;
};

std::vector<LiveScope>& liveScopes() {
  static std::vector<LiveScope> scopes;
  return scopes;
}

// The reference may point into the scope vector, so making or ending a scope can invalidate it;
// copy the text to keep it longer.
const std::string& shortDateFormat() {
  return liveScopes().empty() ? dateTexts().ShortDateFormat : liveScopes().back().format;
}

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The two-digit year of the date texts: the year minus 2000 from 2000 on,
// minus 1900 before.
int shortYear(int y) { return y >= 2000 ? y - 2000 : y - 1900; }

// Fields a text kind prints, in order.
enum Field : std::uint8_t { fNone, fYear, fYY, fMonth, fDay };

struct DateKind {
  int kind;
  const char* format;
  Field a, b, c;
};

// The fields must stand in the order of the format's conversions. A format with fewer than three
// conversions fills the rest with fNone.
constexpr DateKind kDateKinds[] = {
    {2000, "%4d年%2d月%2d日", fYear, fMonth, fDay},
    {2002, "%4d/%.2d/%.2d", fYear, fMonth, fDay},
    {1, "%.2d年%.2d月%.2d日", fYY, fMonth, fDay},
    {2, "%.2d/%.2d/%.2d", fYY, fMonth, fDay},
    {3, "%.2d/%.2d", fYY, fMonth, fNone},
    {4, "%.2d/%.2d", fMonth, fDay, fNone},
    {5, "%.2d月%.2d日", fMonth, fDay, fNone},
    {6, "%.2d%.2d%.2d", fYY, fMonth, fDay},
    {41, "%.2d", fDay, fNone, fNone},
};

// A weekday text is the numbers part (may be empty) followed by the name part.
struct WeekdayKind {
  int kind;
  const char* numbers;
  Field a, b, c;
  const char* name;
};

constexpr WeekdayKind kWeekdayKinds[] = {
    {1, "", fNone, fNone, fNone, "%s曜日"},
    {2, "", fNone, fNone, fNone, "%s"},
    {11, "", fNone, fNone, fNone, "%s曜"},
    {41, "%.2d ", fDay, fNone, fNone, "%s"},
    {101, "%.2d/%.2d ", fMonth, fDay, fNone, "%s"},
    {102, "%.2d/%.2d", fMonth, fDay, fNone, "%s"},
    {2000, "%4d年%2d月%2d日 ", fYear, fMonth, fDay, "%s曜日"},
    {2001, "%4d年%2d月%2d日 ", fYear, fMonth, fDay, "(%2s)"},
};

int fieldValue(Field f, const TDateParts& p) {
  switch (f) {
    case fYear: return p.Year;
    case fYY: return shortYear(p.Year);
    case fMonth: return p.Month;
    case fDay: return p.Day;
    case fNone: break;
  }
  return 0;
}

std::string numbersText(const char* format, Field a, Field b, Field c, const TDateParts& p) {
  if (!*format) return {};
  // Three values are passed whatever the format uses; the surplus ones are the 0 of fNone.
  return txt::format(format, fieldValue(a, p), fieldValue(b, p), fieldValue(c, p));
}

struct TimeKind {
  int kind;
  const char* format;
};

// Hour, minute and second are passed to each of these. Kinds 3 and 4 drop the seconds without
// rounding: 09:05:59 shows as 09:05.
constexpr TimeKind kTimeKinds[] = {
    {1, "%.2d時%.2d分%.2d秒"},
    {2, "%.2d:%.2d:%.2d"},
    {3, "%.2d:%.2d"},
    {4, "%.2d時%.2d分"},
};

}  // namespace

TDateTexts& dateTexts() { return state::owned<TDateTexts>("TDateTexts"); }

// --- the clock -------------------------------------------------------------

TDateTime Now() { return sysclock::now(); }

// Goes through stampOf like DecodeDate, so both agree on the day even in the last half millisecond
// before midnight.
TDateTime Today() { return static_cast<TDateTime>(stampOf(sysclock::now()).day); }

// --- encoding and decoding -------------------------------------------------

TDateParts DecodeDate(TDateTime D) {
  const long day = stampOf(D).day;
  const daynum::Date d = daynum::toDate(day);
  return {d.year, d.month, d.day, daynum::weekday(day)};
}

TTimeParts DecodeTime(TDateTime D) {
  const long ms = stampOf(D).ms;
  // Traced for 32707089 ms: 9 hours, 545 minutes % 60 = 5, 32707 seconds % 60 = 7, and 89 ms left.
  return {static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60), static_cast<int>(ms / 1000 % 60),
          static_cast<int>(ms % 1000)};
}

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& D) {
  if (!daynum::dateExists(Year, Month, Day)) return false;
  D = static_cast<TDateTime>(daynum::ofDate(Year, Month, Day));
  return true;
}

TDateTime EncodeDate(int Year, int Month, int Day) {
  TDateTime D = 0;
  if (!TryEncodeDate(Year, Month, Day, D))
    throw std::out_of_range("no such date: " + std::to_string(Year) + "-" + std::to_string(Month) + "-" +
                            std::to_string(Day));
  return D;
}

// --- the short date format ---------------------------------------------------

const std::string& ShortDateFormat() { return shortDateFormat(); }

// While a scope lives its format hides this one, which shows once the last scope has ended.
void SetShortDateFormat(std::string_view format) { dateTexts().ShortDateFormat = std::string(format); }

ShortDateScope::ShortDateScope(std::string_view format) { liveScopes().push_back({this, std::string(format)}); }

// Removes its own entry wherever it stands, not simply the last: with A and then B alive, ending A
// leaves B's format in force.
ShortDateScope::~ShortDateScope() {
  std::vector<LiveScope>& s = liveScopes();
  s.erase(std::remove_if(s.begin(), s.end(), [this](const LiveScope& l) { return l.scope == this; }), s.end());
}

std::string DateToStr(TDateTime D) {
  const TDateParts p = DecodeDate(D);
  const std::string& f = shortDateFormat();
  std::string out;
  for (std::size_t i = 0; i < f.size();) {
    // A double-byte character is copied whole, since its second byte can have the value of an
    // ASCII letter and would otherwise be taken for a token.
    const std::size_t len = cp932::charLen(f, i);
    const char c = txt::lowerAscii(f[i]);
    if (len != 1 || (c != 'y' && c != 'm' && c != 'd')) {
      out.append(f, i, len);
      i += len;
      continue;
    }
    std::size_t run = 1;
    while (i + run < f.size() && txt::lowerAscii(f[i + run]) == c) ++run;
    i += run;
    // The length of the run picks the form: for 2002-03-05 "yyyy/m/d" gives "2002/3/5" and
    // "yy/mm/dd" gives "02/03/05".
    if (c == 'y') out += run >= 3 ? txt::format("%.4d", p.Year) : txt::format("%.2d", p.Year % 100);
    else out += txt::format(run >= 2 ? "%.2d" : "%d", c == 'm' ? p.Month : p.Day);
  }
  return out;
}

// Works in two passes, first the field order from the format, then the digit groups from the text.
// With "yyyy/mm/dd", "02/12/24" gives the values 2, 12, 24 and so 2002-12-24.
bool TryStrToDate(std::string_view text, TDateTime& D) {
  // The order of the fields is the order of their first letters in the format.
  char order[3] = {};
  int n = 0;
  const std::string& f = shortDateFormat();
  for (std::size_t i = 0; i < f.size() && n < 3; i += cp932::charLen(f, i)) {
    const char c = txt::lowerAscii(f[i]);
    if (cp932::charLen(f, i) == 1 && (c == 'y' || c == 'm' || c == 'd') &&
        std::find(order, order + n, c) == order + n)
      order[n++] = c;
  }
  // A format that lacks year, month or day cannot be read back, whatever the text.
  if (n != 3) return false;

  text = txt::trimSpace(text);

  int value[3] = {};
  std::size_t digits[3] = {};
  std::size_t pos = 0;
  for (int k = 0; k < 3; ++k) {
    if (k > 0) {  // one separating character (which may be a double-byte one)
      if (pos >= text.size() || isAsciiDigit(text[pos])) return false;
      pos += cp932::charLen(text, pos);
    }
    const std::size_t start = pos;
    // Four digits at most keep the value small; a fifth then fails as a separator or as text left
    // over, so "20021224" is refused.
    while (pos < text.size() && isAsciiDigit(text[pos]) && pos - start < 4) {
      value[k] = value[k] * 10 + (text[pos] - '0');
      ++pos;
    }
    digits[k] = pos - start;
    if (digits[k] == 0) return false;
  }
  if (pos != text.size()) return false;

  int y = 0, m = 0, d = 0;
  for (int k = 0; k < 3; ++k) {
    // The digits typed decide, not the value: "2" becomes 2002, "0002" stays 2.
    if (order[k] == 'y') y = digits[k] <= 2 ? ExpandTwoDigitYear(value[k]) : value[k];
    else if (order[k] == 'm') m = value[k];
    else d = value[k];
  }
  return TryEncodeDate(y, m, d, D);
}

// --- texts -----------------------------------------------------------------

std::string DateText(int Kind, TDateTime D) {
  const auto* k = std::find_if(std::begin(kDateKinds), std::end(kDateKinds),
                               [Kind](const DateKind& e) { return e.kind == Kind; });
  if (k == std::end(kDateKinds)) return {};
  // Stands in for a date below 1, and for NaN, which fails the comparison too: kind 2 then gives
  // "00/00/00".
  TDateParts p{2000, 0, 0, 0};
  if (D >= 1) p = DecodeDate(D);
  return numbersText(k->format, k->a, k->b, k->c, p);
}

std::string NowDateText(int Kind) { return DateText(Kind, Now()); }

std::string WeekdayText(int Kind, TDateTime D) {
  const auto* k = std::find_if(std::begin(kWeekdayKinds), std::end(kWeekdayKinds),
                               [Kind](const WeekdayKind& e) { return e.kind == Kind; });
  if (k == std::end(kWeekdayKinds)) return {};
  // Only exactly 0 means no date here; the blanks have the widths of the digits they replace. A
  // value such as 0.25 is still decoded, as 1899-12-30.
  if (Kind == 2001 && D == 0) return txt::format("%4s年%2s月%2s日 (%2s)", "", "", "", "");
  const TDateParts p = DecodeDate(D);
  return numbersText(k->numbers, k->a, k->b, k->c, p) + txt::format(k->name, WeekdayNames[p.Weekday - 1]);
}

std::string NowTimeText(int Kind) {
  const auto* k = std::find_if(std::begin(kTimeKinds), std::end(kTimeKinds),
                               [Kind](const TimeKind& e) { return e.kind == Kind; });
  if (k == std::end(kTimeKinds)) return {};
  const TTimeParts t = DecodeTime(Now());
  return txt::format(k->format, t.Hour, t.Min, t.Sec);
}

std::string PeriodPointText(int Kind, TPeriodPoint Point) {
  // Written as a negation so that NaN gives an empty text as well.
  if (!(Point.Date > 0)) return {};
  std::string s = DateText(Kind, Point.Date);
  if (Point.Meal >= 1 && Point.Meal <= 4) s += std::string(" ") + PeriodMealNames[Point.Meal];
  return s;
}

std::string PeriodText(int Kind, TPeriodPoint From, TPeriodPoint To) {
  // An empty end leaves its side of the mark blank, so a period without a start reads "～02/12/24"
  // in kind 2.
  return PeriodPointText(Kind, From) + "～" + PeriodPointText(Kind, To);
}

// --- calendar ----------------------------------------------------------------

void MonthInfo(TMonthInfo& Info, TDateTime D) {
  const TDateParts p = DecodeDate(D);
  Info.Year = static_cast<std::uint16_t>(p.Year);
  Info.Month = static_cast<std::uint16_t>(p.Month);
  Info.Day = static_cast<std::uint16_t>(p.Day);
  // This weekday counts from 0 but FirstWeekday from 1: for Tuesday 2002-12-24 they are 2 and 1,
  // the 1st being a Sunday.
  Info.Weekday0 = static_cast<std::uint16_t>(p.Weekday - 1);
  Info.FirstWeekday = static_cast<std::uint16_t>(DayOfWeekOf(p.Year, p.Month, 1));
  Info.DaysInMonth = static_cast<std::uint16_t>(DaysInMonth(p.Year, p.Month));
}

int DayOfWeek(TDateTime D) { return daynum::weekday(stampOf(D).day); }

int DayOfWeekOf(int Year, int Month, int Day) {
  // A month outside 1..12 has 0 days, so this test refuses it too, before ofDate sees it.
  if (Day < 1 || Day > daynum::daysInMonth(Year, Month)) return 0;
  return daynum::weekday(daynum::ofDate(Year, Month, Day));
}

int DaysInMonth(int Year, int Month) { return daynum::daysInMonth(Year, Month); }

bool IsLeapYear(int Year) { return daynum::isLeapYear(Year); }

TDateTime PrevMonth(TDateTime D) {
  const TDateParts p = DecodeDate(D);
  int y = p.Year, m = p.Month - 1;
  if (m < 1) {
    m = 12;
    --y;
  }
  // Cuts the day to the target month's length: 2003-03-31 gives 2003-02-28.
  const int d = std::min(p.Day, daynum::daysInMonth(y, m));
  return withTimeOf(daynum::ofDate(y, m, d), D);
}

TDateTime DayInNextWeek(int Weekday0, TDateTime D) {
  const long day = stampOf(D).day;
  // day minus its weekday is the Saturday before D's week, and 8 more is next week's Sunday. From
  // Tuesday 2002-12-24: the 21st, then the 29th; Weekday0 1 gives Monday the 30th. The time is
  // dropped.
  return static_cast<TDateTime>(day - daynum::weekday(day) + 8 + Weekday0);
}

TDateTime StepDate(int Kind, TDateTime D) {
  switch (Kind) {
    case 1: return D - 7;
    case 2: return D - 1;
    case 3: return D + 1;
    case 4: return D + 7;
    default: return D;
  }
}

int SpinWait(int N) {
  int i = 0;
  while (i < N) ++i;
  // A zero or negative N runs no round and is returned unchanged.
  return N;
}
