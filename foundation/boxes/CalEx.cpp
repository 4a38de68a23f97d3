/*
 * Works out which day each cell of the month grid stands for, which kinds that day has, and from
 * these its text, colour, tip and whether it can be chosen. Changes of day, month or year end in
 * selectDayCell, which moves the grid's selection, repaints and fires OnChange. Painting, tips and
 * clicks run the other way, from a cell through CellCode to a day and on to the free rule
 * functions, fed by the parsed lists and switches. Both directions depend on firstWeekday_, so a
 * new month or year must go through setUpMonth.
 */
#include "foundation/boxes/CalEx.h"

#include "foundation/basic/Dialogs.h"
#include "foundation/boxes/Julius.h"
#include "foundation/boxes/NationalHoliday.h"
#include "foundation/text/QtSjis.h"
#include "platform/Clock.h"
#include "platform/DayNumber.h"
#include "platform/Text.h"

#include <QHelpEvent>
#include <QLocale>
#include <QToolTip>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

namespace {

bool listed(const TCalDayLines& list, int m, int d) {
  return std::any_of(list.begin(), list.end(), [&](const TCalDayLine& l) { return l.Month == m && l.Day == d; });
}

// Gathers the rejected lines of one list into a single warning, so a list with many bad lines asks
// for one OK.
void reportBadLines(const char* listName, const std::vector<std::string>& bad) {
  if (bad.empty()) return;
  Dialogs::Request r;
  r.kind = Dialogs::Kind::Message;
  r.name = "CalendarEx";
  r.type = Dialogs::MsgType::Warning;
  r.buttons = Dialogs::BtnOk;
  r.text = std::string(listName) + "の次の行は月と日が読めないので使いません。";
  for (const std::string& line : bad) r.text += "\n" + line;
  Dialogs::ask(r);
}

}  // namespace

TCalDayLines CalParseDayList(const std::vector<std::string>& lines, std::vector<std::string>* bad) {
  TCalDayLines out;
  for (const std::string& line : lines) {
    if (txt::trimSpace(line).empty()) continue;
    const std::vector<std::string> f = StringsFromCommaText(line);
    // A line with fewer than two fields counts as unreadable. Ranges are not checked: "13,40,x" is
    // accepted but matches no date, and "1,1" gives an entry with an empty name.
    const std::optional<int> month = f.size() < 2 ? std::nullopt : txt::parseInt(f[0]);
    const std::optional<int> day = f.size() < 2 ? std::nullopt : txt::parseInt(f[1]);
    if (!month || !day) {
      if (bad) bad->push_back(line);
      continue;
    }
    TCalDayLine l;
    l.Month = *month;
    l.Day = *day;
    if (f.size() > 2) l.Name = f[2];
    out.push_back(std::move(l));
  }
  return out;
}

bool CalDateExists(int Year, int Month, int Day) {
  if (Year < CalMinYear || Year > CalMaxYear) return false;
  if (Day < 1 || Day > MonthDays(Year, Month)) return false;
  // 4 October 1582 is followed directly by the 15th. The ten days between count as missing, so
  // their cells stay empty and cannot be selected.
  return !(Year == 1582 && Month == 10 && Day >= 5 && Day <= 14);
}

unsigned CalDayFlags(int Year, int Month, int Day, const TCalDayLines& holidays, const TCalDayLines& special,
                     bool autoEquinox, bool autoHoliday) {
  // A missing date leaves here, before any day number or weekday is worked out for it.
  if (!CalDateExists(Year, Month, Day)) return 0;
  const int jd = JuliusDay(Year, Month, Day);
  const int w = JuliusWeek(jd);
  unsigned f = 0;
  if (w == 1) f |= cdSunday;
  if (w == 7) f |= cdSaturday;
  if (listed(special, Month, Day)) f |= cdSpecial;
  if (autoEquinox && (jd == ShunbunJD(Year) || jd == ShubunJD(Year))) f |= cdEquinox;
  if (listed(holidays, Month, Day)) f |= cdListed;
  if (autoHoliday && !NationalHolidayName(Year, Month, Day).empty()) f |= cdNational;
  // A Monday looks back one day in the holiday list. The step crosses month ends: 1 March checks
  // the last day of February, and 1 January checks 31 December without asking for a month 0.
  if (w == 2) {
    int pm = Month, pd = Day - 1;
    if (pd < 1) {
      pm = Month == 1 ? 12 : Month - 1;
      pd = Month == 1 ? 31 : MonthDays(Year, pm);
    }
    if (listed(holidays, pm, pd)) {
      f |= cdSubstitute;
      // When 4 May is a Monday after a listed 3 May, it counts as the substitute and not as a
      // listed day, so CalDayNames leaves out its name from the list.
      if (Month == 5 && Day == 4) f &= ~static_cast<unsigned>(cdListed);
    }
  }
  return f;
}

std::string CalDayNames(int Year, int Month, int Day, const TCalDayLines& holidays, const TCalDayLines& special,
                        bool autoEquinox, bool autoHoliday) {
  const unsigned f = CalDayFlags(Year, Month, Day, holidays, special, autoEquinox, autoHoliday);
  std::vector<std::string> names;
  // Keeps the first place of a name that comes from several sources, such as a holiday both listed
  // and given by the law.
  auto name = [&](const std::string& n) {
    if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  };
  auto add = [&](const TCalDayLines& list) {
    for (const TCalDayLine& l : list)
      if (l.Month == Month && l.Day == Day) name(l.Name);
  };
  if (f & cdSpecial) add(special);
  if (f & cdListed) add(holidays);
  if (f & cdNational) name(NationalHolidayName(Year, Month, Day));
  if (autoEquinox && (f & cdEquinox)) {
    const int jd = JuliusDay(Year, Month, Day);
    if (jd == ShunbunJD(Year)) name("春分の日");
    else if (jd == ShubunJD(Year)) name("秋分の日");
  }
  if (f & cdSubstitute) name("振替休日");
  return names.empty() ? std::string() : StringsCommaText(names);
}

int CalCellCode(int col, int row, int firstWeekday, int daysInMonth, int daysInPrevMonth) {
  if (row <= 0) return 0;
  // Running day number of the cell, 1 on the 1st. With the 1st on a Wednesday (firstWeekday 4),
  // column 3 of row 1 gives 3 + 7 - 4 - 5 = 1; column 0 gives -2, which after a month of 31 days
  // becomes 129, the 29th of the month before.
  const int a = col + 7 * row - firstWeekday - 5;
  if (a < 1) return a + daysInPrevMonth + 100;
  if (a > daysInMonth) return a - daysInMonth + 200;
  return a;
}

// ---------------------------------------------------------------------------
// TCalendarEx

TCalendarEx::TCalendarEx(QWidget* parent) : TStringGrid(parent) {
  setFrameStyle(QFrame::NoFrame);  // the seven rows and columns fill the control
  SetColCount(7);
  SetRowCount(7);
  SetFixedCols(0);
  SetFixedRows(1);
  SetScrollBars(TScrollStyle::ssNone);
  SetOptions((Options() & ~static_cast<TGridOptions>(goRangeSelect)) | goDrawFocusSelected);
  const daynum::Date today = daynum::toDate(static_cast<long long>(std::floor(sysclock::now())));
  year_ = std::clamp(today.year, CalMinYear, CalMaxYear);
  month_ = today.month;
  day_ = wantedDay_ = today.day;
  resize(320, 120);
  // Called by hand because Qt holds back the resize event of a widget that is not shown yet.
  fitCells();
  setUpMonth();
}

TCalendarEx::~TCalendarEx() = default;

// The wanted day survives the change: from 29 February 2024, 2023 shows the 28th and 2024 the 29th
// again.
void TCalendarEx::SetYear(int y) {
  if (y < CalMinYear || y > CalMaxYear) return;
  year_ = y;
  setUpMonth();
}

void TCalendarEx::SetMonth(int m) {
  if (m < 1 || m > 12) return;
  month_ = m;
  setUpMonth();
}

void TCalendarEx::setUpMonth() {
  // Must come before selectDayCell, since DayCell places the day by this weekday.
  firstWeekday_ = JuliusWeek(JuliusDay(year_, month_, 1));
  // A short month shows its last day in place of the one asked for, once;
  // the day asked for comes back with the next month that has it.
  day_ = std::min(wantedDay_, MonthDays(year_, month_));
  selectDayCell();
}

void TCalendarEx::SetDay(int d) {
  if (d < 1 || d > 31) return;
  // A day beyond this month is not taken, but kept for the month that is set
  // next (the owner sets the day, then the month, then the year).
  wantedDay_ = d;
  // In April, SetDay(31) changes nothing on screen and fires no OnChange; a following SetMonth(5)
  // shows the 31st.
  if (d > MonthDays(year_, month_)) return;
  day_ = d;
  selectDayCell();
}

TGridCoord TCalendarEx::DayCell() const {
  // The inverse of CalCellCode. For day 31 with the 1st on a Saturday, a is 38, giving column 43 %
  // 7 = 1 and row 36 / 7 + 1 = 6, the last row.
  const int a = day_ + firstWeekday_;
  return {(a + 5) % 7, (a - 2) / 7 + 1};
}

void TCalendarEx::selectDayCell() {
  const TGridCoord c = DayCell();
  SetSelection({c.X, c.Y, c.X, c.Y});
  InvalidateGrid();
  Change();
}

void TCalendarEx::Change() {
  if (OnChange) OnChange(this);
}

int TCalendarEx::DayOfWeek() const {
  // Changing month or year can land on a missing date, such as the 10th in October 1582, because
  // setUpMonth only limits the day to the month's length.
  if (!CalDateExists(year_, month_, day_)) return 0;
  return JuliusWeek(JuliusDay(year_, month_, day_));
}

void TCalendarEx::SetTypeOfDayList(const std::vector<std::string>& lines) {
  // The raw lines are kept for the getter, bad ones included; the rules read only the parsed
  // holidays_.
  typeOfDayList_ = lines;
  std::vector<std::string> bad;
  holidays_ = CalParseDayList(lines, &bad);
  reportBadLines("休日の一覧", bad);
  // The day stays the same, but its kinds may not, so OnChange fires here too.
  selectDayCell();
}

void TCalendarEx::SetSpecialDayList(const std::vector<std::string>& lines) {
  specialDayList_ = lines;
  std::vector<std::string> bad;
  special_ = CalParseDayList(lines, &bad);
  reportBadLines("特別な日の一覧", bad);
  selectDayCell();
}

std::string TCalendarEx::TypeOfDayText() const {
  return CalDayNames(year_, month_, day_, holidays_, special_, autoEquinox_, autoHoliday_);
}

void TCalendarEx::SetDayColor(ColorIndex i, TColor c) {
  colors_[i] = c;
  InvalidateGrid();
}

// Only repaints. Unlike a new list, this switch does not fire OnChange, though TypeOfDayText may
// now differ.
void TCalendarEx::SetAutoEquinox(bool on) {
  autoEquinox_ = on;
  InvalidateGrid();
}

void TCalendarEx::SetAutoHoliday(bool on) {
  autoHoliday_ = on;
  InvalidateGrid();
}

void TCalendarEx::SetShowNeighbor(bool on) {
  showNeighbor_ = on;
  InvalidateGrid();
}

void TCalendarEx::SetGridLineWidth(int w) {
  // The lines take their share of the control's size, so another width needs new cell sizes.
  TStringGrid::SetGridLineWidth(w);
  fitCells();
}

int TCalendarEx::CellCode(int col, int row) const {
  // A place outside the grid gets the same 0 as the weekday row, which callers treat as no day.
  if (col < 0 || col > 6 || row < 0 || row > 6) return 0;
  const int prev = month_ == 1 ? 31 : MonthDays(year_, month_ - 1);
  return CalCellCode(col, row, firstWeekday_, MonthDays(year_, month_), prev);
}

bool TCalendarEx::cellDate(int col, int row, int& y, int& m, int& d) const {
  const int code = CellCode(col, row);
  if (code == 0) return false;
  y = year_;
  m = month_;
  d = code % 100;
  // The test for 200 comes first, as codes of the next month are also above 100. In December, 203
  // becomes 3 January of the next year; beyond CalMaxYear or before CalMinYear the final check
  // refuses the date.
  if (code > 200) {
    if (++m > 12) m = 1, ++y;
  } else if (code > 100) {
    if (--m < 1) m = 12, --y;
  }
  return CalDateExists(y, m, d);
}

QString TCalendarEx::CellText(int col, int row) const {
  // Qt counts weekdays from Monday as 1 to Sunday as 7, so only the Sunday column needs
  // translating.
  if (row == 0) return QLocale().dayName(col == 0 ? 7 : col, QLocale::ShortFormat);
  int y, m, d;
  if (!cellDate(col, row, y, m, d)) return {};
  if (CellCode(col, row) > 100 && !showNeighbor_) return {};
  return QString::number(d);
}

std::string TCalendarEx::CellNames(int col, int row) const {
  int y, m, d;
  if (row == 0 || !cellDate(col, row, y, m, d)) return {};
  return CalDayNames(y, m, d, holidays_, special_, autoEquinox_, autoHoliday_);
}

bool TCalendarEx::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    const auto* h = static_cast<QHelpEvent*>(e);
    // The event's position is relative to the control, the cells' to its viewport; CellRect is
    // moved back the same way below, and Qt hides the tip once the pointer leaves that rectangle.
    const QPoint at = viewport()->mapFrom(this, h->pos());
    int col = -1, row = -1;
    MouseToCell(at.x(), at.y(), col, row);
    const std::string names = col < 0 || row < 0 ? std::string() : CellNames(col, row);
    if (!names.empty()) {
      QToolTip::showText(h->globalPos(), sj::toQ(names), this, CellRect(col, row).translated(viewport()->pos()));
      return true;
    }
  }
  return TStringGrid::event(e);
}

TColor TCalendarEx::CellColor(int col, int row) const {
  if (row == 0) return 0x000000;
  // A neighbouring day keeps its one colour even when it is a holiday.
  if (CellCode(col, row) > 100) return colors_[ciNeighborDay];
  int y, m, d;
  if (!cellDate(col, row, y, m, d)) return colors_[ciWeekday];
  const unsigned f = CalDayFlags(y, m, d, holidays_, special_, autoEquinox_, autoHoliday_);
  // Special day goes before holiday, and both before the weekend: a listed Sunday takes the
  // holiday colour, and a special one the special-day colour.
  if (f & (cdListed | cdSpecial | cdSubstitute | cdEquinox | cdNational)) return colors_[f & cdSpecial ? ciSpecialDay : ciHoliday];
  if (f & (cdSunday | cdSaturday)) return colors_[f & cdSunday ? ciSunday : ciSaturday];
  return colors_[ciWeekday];
}

void TCalendarEx::DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState) {
  QPainter* p = Canvas();
  if (!p) return;
  // Painting never throws: a cell whose date does not exist stays empty.
  QString text;
  TColor color = 0;
  try {
    text = CellText(ACol, ARow);
    color = CellColor(ACol, ARow);
  } catch (const std::exception&) {
    return;
  }
  if (text.isEmpty()) return;
  // The selected day is filled with the colour of its kind, so a selected holiday can still be
  // told from a weekday.
  if ((AState & gdSelected) && !(AState & gdFixed)) {
    p->fillRect(ARect, ColorToQ(color));
    p->setPen(palette().color(QPalette::HighlightedText));
  } else {
    p->setPen(ColorToQ(color));
  }
  p->drawText(ARect, Qt::AlignCenter | Qt::TextSingleLine, text);
}

bool TCalendarEx::SelectCell(int ACol, int ARow) {
  const int code = CellCode(ACol, ARow);
  if (code < 1 || code > 100) return false;  // the weekday row and the neighbouring months
  if (!CalDateExists(year_, month_, code)) return false;
  return TStringGrid::SelectCell(ACol, ARow);
}

void TCalendarEx::Click() {
  // The day comes first, so the click handler sees the day it clicked.
  const int code = CellCode(Col(), Row());
  // SetDay also makes the clicked day the wanted one for later months.
  if (code >= 1 && code < 100) SetDay(code);
  TStringGrid::Click();
}

void TCalendarEx::fitCells() {
  const int lw = GridLineWidth();
  const int rowH = std::max(0, (height() - 7 * lw) / 7);
  const int colW = std::max(0, (width() - 7 * lw) / 7);
  SetDefaultRowHeight(rowH);
  SetDefaultColWidth(colW);
  // Whole cells rarely fill the control, so it shrinks to fit them. At 320 x 120 with lines of 1,
  // cells are 44 x 16 and 5 x 1 pixels remain, giving 315 x 119. The resize may bring another
  // call, which then finds no rest and stops; the control is never enlarged.
  const int restW = width() - 7 * (colW + lw), restH = height() - 7 * (rowH + lw);
  if (restW > 0 || restH > 0) resize(width() - std::max(0, restW), height() - std::max(0, restH));
}

void TCalendarEx::resizeEvent(QResizeEvent* e) {
  fitCells();
  TStringGrid::resizeEvent(e);
}
