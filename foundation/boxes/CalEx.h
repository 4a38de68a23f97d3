// TCalendarEx: the main menu's month calendar, a 7 x 7 grid (a row of weekday
// names, six weeks from Sunday) with each day coloured by its kind: weekday,
// Sunday, Saturday, holiday (a national holiday by the law, listed, equinox,
// substitute) or special day.
// The kind rules are free functions below so that they can be checked alone.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "foundation/controls/PColor.h"
#include "foundation/grid/StringGrid.h"

// Kinds of a day, as a set of bits.
enum TCalDayFlag : unsigned {
  cdSunday = 1u << 0,
  cdSaturday = 1u << 1,
  cdListed = 1u << 2,      // in the holiday list (TypeOfDayList)
  cdSpecial = 1u << 3,     // in the special-day list
  cdSubstitute = 1u << 4,  // a Monday after a listed Sunday
  cdEquinox = 1u << 5,     // the vernal or autumnal equinox
  cdNational = 1u << 6,    // a national holiday by the law (NationalHolidayName)
};

// One line of a day list: "month,day,name"; it recurs every year.
struct TCalDayLine {
  int Month = 0;
  int Day = 0;
  std::string Name;  // CP932
  bool operator==(const TCalDayLine&) const = default;
};
using TCalDayLines = std::vector<TCalDayLine>;

// The years the calendar shows.
inline constexpr int CalMinYear = 1;
inline constexpr int CalMaxYear = 9999;

// Reads the lines as comma text (month and day whole numbers, then the name).
// A line whose month or day is not a whole number is left out and added to
// bad; blank lines are passed over.
TCalDayLines CalParseDayList(const std::vector<std::string>& lines, std::vector<std::string>* bad = nullptr);

// True for a date the calendar can show: a year of CalMinYear .. CalMaxYear,
// an existing month and day, not one of the days the 1582 reform skipped.
bool CalDateExists(int Year, int Month, int Day);

// The kinds of a date; 0 for a date that does not exist. autoHoliday marks
// the national holidays by the law.
unsigned CalDayFlags(int Year, int Month, int Day, const TCalDayLines& holidays, const TCalDayLines& special,
                     bool autoEquinox, bool autoHoliday = false);

// The names of a date's kinds as comma text: special days, listed holidays,
// the national holiday (or "春分の日" / "秋分の日"), "振替休日", in this
// order, each name once.
std::string CalDayNames(int Year, int Month, int Day, const TCalDayLines& holidays, const TCalDayLines& special,
                        bool autoEquinox, bool autoHoliday = false);

// What cell (col, row) of a month shows: 0 for the weekday row, the day
// number for a day of the month, day + 100 for a day of the month before and
// day + 200 for one of the month after. firstWeekday: 1 Sunday .. 7 Saturday.
int CalCellCode(int col, int row, int firstWeekday, int daysInMonth, int daysInPrevMonth);

class TCalendarEx : public TStringGrid {
  Q_OBJECT
 public:
  // Indexes of the six colours.
  enum ColorIndex { ciWeekday, ciSunday, ciSaturday, ciHoliday, ciSpecialDay, ciNeighborDay };

  explicit TCalendarEx(QWidget* parent = nullptr);
  ~TCalendarEx() override;

  int Year() const { return year_; }
  void SetYear(int y);  // ignored outside CalMinYear .. CalMaxYear
  int Month() const { return month_; }
  void SetMonth(int m);  // ignored outside 1 .. 12
  int Day() const { return day_; }
  void SetDay(int d);
  // 1 Sunday .. 7 Saturday of the selected day; 0 when it does not exist.
  int DayOfWeek() const;
  // Weekday of the 1st of the shown month, 1 Sunday .. 7 Saturday.
  int FirstWeekday() const { return firstWeekday_; }

  // Holidays and special days, one "month,day,name" line each (CP932).
  const std::vector<std::string>& TypeOfDayList() const { return typeOfDayList_; }
  void SetTypeOfDayList(const std::vector<std::string>& lines);
  const std::vector<std::string>& SpecialDayList() const { return specialDayList_; }
  void SetSpecialDayList(const std::vector<std::string>& lines);
  // The names of the selected day's kinds, comma text.
  std::string TypeOfDayText() const;

  TColor DayColor(ColorIndex i) const { return colors_[i]; }
  void SetDayColor(ColorIndex i, TColor c);
  TColor WeekdayColor() const { return colors_[ciWeekday]; }
  void SetWeekdayColor(TColor c) { SetDayColor(ciWeekday, c); }
  TColor SundayColor() const { return colors_[ciSunday]; }
  void SetSundayColor(TColor c) { SetDayColor(ciSunday, c); }
  TColor SaturdayColor() const { return colors_[ciSaturday]; }
  void SetSaturdayColor(TColor c) { SetDayColor(ciSaturday, c); }
  TColor HolidayColor() const { return colors_[ciHoliday]; }
  void SetHolidayColor(TColor c) { SetDayColor(ciHoliday, c); }
  TColor SpecialDayColor() const { return colors_[ciSpecialDay]; }
  void SetSpecialDayColor(TColor c) { SetDayColor(ciSpecialDay, c); }
  TColor NeighborDayColor() const { return colors_[ciNeighborDay]; }
  void SetNeighborDayColor(TColor c) { SetDayColor(ciNeighborDay, c); }

  bool AutoEquinox() const { return autoEquinox_; }
  void SetAutoEquinox(bool on);
  // Marks and names the national holidays by the law (on by default); the
  // lists keep working beside them.
  bool AutoHoliday() const { return autoHoliday_; }
  void SetAutoHoliday(bool on);
  bool ShowNeighbor() const { return showNeighbor_; }
  void SetShowNeighbor(bool on);
  // Hides the grid's own: the cells are fitted to the control again.
  void SetGridLineWidth(int w);

  // What a cell shows (see CalCellCode) and its text and colour as drawn;
  // the text is empty for a date that does not exist.
  int CellCode(int col, int row) const;
  QString CellText(int col, int row) const;
  TColor CellColor(int col, int row) const;
  // The cell of the selected day.
  TGridCoord DayCell() const;
  // The names of the kinds of the day a cell shows, comma text (CP932): what
  // its tip shows when the pointer rests on it. Empty for a plain day.
  std::string CellNames(int col, int row) const;

  // Fired after each change of the selected day.
  std::function<void(TCalendarEx* Sender)> OnChange;

 protected:
  void DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState) override;
  bool SelectCell(int ACol, int ARow) override;
  void Click() override;
  virtual void Change();
  void resizeEvent(QResizeEvent* e) override;
  // A day with names shows them as its tip; any other place the control's tip.
  bool event(QEvent* e) override;

 private:
  void setUpMonth();
  void selectDayCell();
  void fitCells();
  // The real date of a cell; false for the weekday row and dates that do not exist.
  bool cellDate(int col, int row, int& y, int& m, int& d) const;

  int year_ = 2000;
  int month_ = 1;
  int day_ = 1;
  // The day last asked for: a month too short for it shows its last day, and
  // the next long enough month shows it again, so stepping months never drifts.
  int wantedDay_ = 1;
  int firstWeekday_ = 1;
  std::vector<std::string> typeOfDayList_, specialDayList_;
  TCalDayLines holidays_, special_;
  std::array<TColor, 6> colors_{0x000000, 0x000080, 0x800000, 0x000080, 0x0000FF, 0x808080};
  bool autoEquinox_ = true;
  bool autoHoliday_ = true;
  bool showNeighbor_ = true;
};
