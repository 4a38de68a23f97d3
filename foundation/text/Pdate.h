// Dates and times: the texts that screens, reports and file names show, the
// calendar arithmetic of the planning screens, and the process-wide short date
// format that the date<->text helpers (and the table layer's date fields) use.
//
// A date is a TDateTime: days since 1899-12-30 as a double, the time of day as
// the fraction (a negative value counts days backwards, its fraction is still
// the time). Weekdays are 1 = Sunday .. 7 = Saturday unless a routine says so.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Clock.h"
#include "platform/DayNumber.h"

using TDateTime = sysclock::TDateTime;

// Weekday names, index 0 = Sunday.
inline constexpr const char* WeekdayNames[7] = {"日", "月", "火", "水", "木", "金", "土"};

// Meal names of a period point by meal index; 0 = no meal.
inline constexpr const char* PeriodMealNames[5] = {"", "朝", "昼", "夕", "一日"};

// One end of a period: a date and a meal index 0..4 (0 = the whole date).
struct TPeriodPoint {
  TDateTime Date = 0;
  std::uint8_t Meal = 0;
};

// The month record of the main menu's calendar box.
struct TMonthInfo {
  std::uint16_t Year = 0;
  std::uint16_t Month = 0;
  std::uint16_t Day = 0;
  std::uint16_t Weekday0 = 0;      // 0 = Sunday .. 6 = Saturday
  std::uint16_t FirstWeekday = 0;  // weekday of the 1st, 1 = Sunday .. 7 = Saturday
  std::uint16_t DaysInMonth = 0;
};

// --- the clock -------------------------------------------------------------
TDateTime Now();    // the current date and time (sysclock::now())
TDateTime Today();  // the current date, time 00:00

// --- encoding and decoding -------------------------------------------------
struct TDateParts {
  int Year = 0;
  int Month = 0;
  int Day = 0;
  int Weekday = 0;  // 1 = Sunday .. 7 = Saturday
};
struct TTimeParts {
  int Hour = 0;
  int Min = 0;
  int Sec = 0;
  int MSec = 0;
};

// Decodes any value; one beyond 0001-01-01 .. 9999-12-31 (or not a number) is
// first brought into that range, so nothing downstream sees a wild year.
TDateParts DecodeDate(TDateTime D);
TTimeParts DecodeTime(TDateTime D);

// False (and D untouched) when the date does not exist.
bool TryEncodeDate(int Year, int Month, int Day, TDateTime& D);
// Throws std::out_of_range when the date does not exist.
TDateTime EncodeDate(int Year, int Month, int Day);

// 1990-01-01: where the period "all" starts. A constant, not a field of
// TDateTexts: nothing writes it.
inline constexpr TDateTime OldestDate = static_cast<TDateTime>(daynum::ofDate(1990, 1, 1));

// --- the short date format ---------------------------------------------------
// "yyyy/mm/dd" from the start. Tokens: yyyy, yy, mm, m, dd, d; every other
// character stands for itself. A screen that shows its dates in another form
// holds a ShortDateScope while it is open; the form is that of the newest
// scope alive, else the one set.
const std::string& ShortDateFormat();
void SetShortDateFormat(std::string_view format);

// The date texts' state, owned by foundation/text (Pdate.cpp): the short date
// format set for the whole program (only the tests set another). The scopes
// of the screens that show the menu tables (the weekly table, the day-menu
// window, the menu browsers) are not in it: each belongs to the screen that
// holds it and ends with it. OldestDate stays a constant: it is no state.
struct TDateTexts {
  // The format set by SetShortDateFormat, "yyyy/mm/dd" from the start;
  // ShortDateFormat() gives the newest scope's while one lives. Valid always.
  std::string ShortDateFormat = "yyyy/mm/dd";
};
TDateTexts& dateTexts();

// The short date format of a screen while it lives: made, the format is
// `format`; ended (in whatever order scopes end), the format is that of the
// newest scope still alive, else the one set. So no screen or print sees the
// form of a screen that has closed.
class ShortDateScope {
 public:
  explicit ShortDateScope(std::string_view format);
  ~ShortDateScope();
  ShortDateScope(const ShortDateScope&) = delete;
  ShortDateScope& operator=(const ShortDateScope&) = delete;
};

// Two-digit years read back as 2000..2099, whatever the current date. This is
// the one place that decides the century of a year written with two digits.
constexpr int TwoDigitYearCentury = 2000;
constexpr int ExpandTwoDigitYear(int yy) { return TwoDigitYearCentury + yy; }

// D (its date part) in the short date format.
std::string DateToStr(TDateTime D);
// Reads a date written in the order of the short date format: three groups of
// digits separated by one non-digit each, blanks around allowed. A year of one
// or two digits goes through ExpandTwoDigitYear. False when the text is no
// such date (D untouched).
bool TryStrToDate(std::string_view text, TDateTime& D);

// --- texts -----------------------------------------------------------------
// Date text by kind: 2000 "2002年12月24日", 2002 "2002/12/24", 1 "02年12月24日", 2 "02/12/24",
// 3 "02/12", 4 "12/24", 5 "12月24日", 6 "021224", 41 "24"; any other kind
// gives "". D < 1 counts as year 2000, month 0, day 0.
std::string DateText(int Kind, TDateTime D);
std::string NowDateText(int Kind);
// Weekday text by kind: 1 "火曜日", 2 "火", 11 "火曜", 41 "24 火",
// 101 "12/24 火", 102 "12/24火", 2000 "2002年12月24日 火曜日",
// 2001 "2002年12月24日 (火)" (blank fields when D is 0); any other kind "".
std::string WeekdayText(int Kind, TDateTime D);
// The current time: 1 "09時05分07秒", 2 "09:05:07", 3 "09:05", 4 "09時05分".
std::string NowTimeText(int Kind);
// "" when the date is not > 0; else the date text, then " " and the meal name
// for a meal index 1..4.
std::string PeriodPointText(int Kind, TPeriodPoint Point);
// "<from>～<to>" of the two point texts.
std::string PeriodText(int Kind, TPeriodPoint From, TPeriodPoint To);

// --- calendar ----------------------------------------------------------------
void MonthInfo(TMonthInfo& Info, TDateTime D);
int DayOfWeek(TDateTime D);                      // 1 = Sunday .. 7 = Saturday
int DayOfWeekOf(int Year, int Month, int Day);   // 1..7; 0 when no such date
int DaysInMonth(int Year, int Month);            // 0 for a month outside 1..12
bool IsLeapYear(int Year);
// The same day one month earlier; a day past the end of the shorter month
// becomes its last day. The time of day is kept.
TDateTime PrevMonth(TDateTime D);
// The date of weekday Weekday0 (0 = Sunday .. 6 = Saturday) in the
// Sunday-to-Saturday week after the one that holds D.
TDateTime DayInNextWeek(int Weekday0, TDateTime D);
// The previous/next week and day buttons: 1 D-7, 2 D-1, 3 D+1, 4 D+7, else D.
TDateTime StepDate(int Kind, TDateTime D);
// Counts N rounds and returns N. It was once a short pause before starting the
// mail program; nothing waits on it now.
int SpinWait(int N);
