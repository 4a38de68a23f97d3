#include "foundation/boxes/NationalHoliday.h"

#include "foundation/boxes/Julius.h"

namespace {

struct Date {
  int y, m, d;
  auto operator<=>(const Date&) const = default;
};

constexpr Date kLawBegins{1948, 7, 20};
// Sunday holidays give the Monday after them from 12 April 1973; from 2007 on,
// the first day after them that is not a holiday.
constexpr Date kMondaySubstituteBegins{1973, 4, 12};
constexpr int kNextFreeDayRuleFrom = 2007;
constexpr Date kCitizensHolidayBegins{1985, 12, 27};
constexpr int kLastYear = 9999;

// A holiday on a fixed date, in the years first .. last.
struct FixedDay {
  int month, day, first, last;
  const char* name;
};

constexpr FixedDay kFixedDays[] = {
    {1, 1, 1949, kLastYear, "元日"},
    {1, 15, 1949, 1999, "成人の日"},
    {2, 11, 1967, kLastYear, "建国記念の日"},
    {2, 23, 2020, kLastYear, "天皇誕生日"},
    {4, 29, 1949, 1988, "天皇誕生日"},
    {4, 29, 1989, 2006, "みどりの日"},
    {4, 29, 2007, kLastYear, "昭和の日"},
    {5, 3, 1949, kLastYear, "憲法記念日"},
    {5, 4, 2007, kLastYear, "みどりの日"},
    {5, 5, 1949, kLastYear, "こどもの日"},
    {7, 20, 1996, 2002, "海の日"},
    {8, 11, 2016, 2019, "山の日"},
    {8, 11, 2022, kLastYear, "山の日"},
    {9, 15, 1966, 2002, "敬老の日"},
    {10, 10, 1966, 1999, "体育の日"},
    {11, 3, 1948, kLastYear, "文化の日"},
    {11, 23, 1948, kLastYear, "勤労感謝の日"},
    {12, 23, 1989, 2018, "天皇誕生日"},
};

// A holiday on the nth Monday of its month, in the years first .. last.
struct MondayHoliday {
  int month, nth, first, last;
  const char* name;
};

constexpr MondayHoliday kMondayHolidays[] = {
    {1, 2, 2000, kLastYear, "成人の日"},
    {7, 3, 2003, 2019, "海の日"},
    {7, 3, 2022, kLastYear, "海の日"},
    {9, 3, 2003, kLastYear, "敬老の日"},
    {10, 2, 2000, 2019, "体育の日"},
    {10, 2, 2022, kLastYear, "スポーツの日"},
};

// Days the law set for one year, and the holidays it moved in 2020 and 2021.
struct OneDay {
  Date date;
  const char* name;
};

constexpr OneDay kOneDays[] = {
    {{1959, 4, 10}, "皇太子明仁親王の結婚の儀"},
    {{1989, 2, 24}, "昭和天皇の大喪の礼"},
    {{1990, 11, 12}, "即位礼正殿の儀"},
    {{1993, 6, 9}, "皇太子徳仁親王の結婚の儀"},
    {{2019, 5, 1}, "天皇の即位の日"},
    {{2019, 10, 22}, "即位礼正殿の儀の行われる日"},
    {{2020, 7, 23}, "海の日"},
    {{2020, 7, 24}, "スポーツの日"},
    {{2020, 8, 10}, "山の日"},
    {{2021, 7, 22}, "海の日"},
    {{2021, 7, 23}, "スポーツの日"},
    {{2021, 8, 8}, "山の日"},
};

int weekday(const Date& t) { return JuliusWeek(JuliusDay(t.y, t.m, t.d)); }
bool isSunday(const Date& t) { return weekday(t) == 1; }

Date dayBefore(Date t) {
  if (--t.d >= 1) return t;
  if (--t.m < 1) t.m = 12, --t.y;
  t.d = MonthDays(t.y, t.m);
  return t;
}

Date dayAfter(Date t) {
  if (++t.d <= MonthDays(t.y, t.m)) return t;
  t.d = 1;
  if (++t.m > 12) t.m = 1, ++t.y;
  return t;
}

// The day of the month of its nth Monday.
int nthMonday(int y, int m, int nth) {
  const int first = JuliusWeek(JuliusDay(y, m, 1));  // 1 Sunday .. 7 Saturday
  return 1 + (9 - first) % 7 + 7 * (nth - 1);
}

// A holiday the law names ("国民の祝日"), without the days it adds to them.
const char* namedHoliday(const Date& t) {
  if (t < kLawBegins) return nullptr;
  for (const OneDay& o : kOneDays)
    if (o.date == t) return o.name;
  for (const FixedDay& f : kFixedDays)
    if (f.month == t.m && f.day == t.d && t.y >= f.first && t.y <= f.last) return f.name;
  for (const MondayHoliday& h : kMondayHolidays)
    if (h.month == t.m && t.y >= h.first && t.y <= h.last && nthMonday(t.y, t.m, h.nth) == t.d) return h.name;
  const int jd = JuliusDay(t.y, t.m, t.d);
  if (jd == ShunbunJD(t.y)) return "春分の日";
  if (jd == ShubunJD(t.y)) return "秋分の日";
  return nullptr;
}

// A day off because a named holiday fell on a Sunday before it.
bool substituteHoliday(const Date& t) {
  if (namedHoliday(t) || isSunday(t)) return false;
  Date p = dayBefore(t);
  if (p.y >= kNextFreeDayRuleFrom) {
    for (; namedHoliday(p); p = dayBefore(p))
      if (isSunday(p)) return true;
    return false;
  }
  return p >= kMondaySubstituteBegins && isSunday(p) && namedHoliday(p);
}

// A weekday between two named holidays that is no holiday itself.
bool citizensHoliday(const Date& t) {
  if (t < kCitizensHolidayBegins || namedHoliday(t) || isSunday(t) || substituteHoliday(t)) return false;
  return namedHoliday(dayBefore(t)) && namedHoliday(dayAfter(t));
}

}  // namespace

std::string NationalHolidayName(int Year, int Month, int Day) {
  if (Month < 1 || Month > 12 || Day < 1 || Day > MonthDays(Year, Month)) return {};
  const Date t{Year, Month, Day};
  if (t < kLawBegins || t.y > kLastYear) return {};
  if (const char* name = namedHoliday(t)) return name;
  if (substituteHoliday(t)) return "振替休日";
  if (citizensHoliday(t)) return "国民の休日";
  return {};
}
