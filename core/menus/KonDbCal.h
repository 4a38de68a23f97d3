// The week matrix and the day menus of the planning screens: a menu record
// into a week cell, the header of a new day menu, the picture of a diet
// type's meal schedule and the clipboard texts of a menu tree; the week
// loader with its nutrient tally and texts; the day-menu queries and the
// day-by-meal matrices of all diet types; the menu searches. Its records (the week cell, the key of one day menu, the first
// date of the displayed week) are in WeekRecords.h, which the menu storage
// below this unit shares.
//
// The sources are split by subject: KonDbCal.cpp (cells, headers, tree texts),
// KonDbCalWeek.cpp (the week), KonDbCalDays.cpp (day-menu queries),
// KonDbCalSearch.cpp (searches).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/menus/KMBKon.h"
#include "core/menus/WeekRecords.h"
#include "core/nutrients/KonEiy.h"

namespace db {
class Table;
}

// The picture of a diet type's meal schedule for one meal and weekday: of the
// diet type's picture rows ("ShokuShS1", in table order) the first whose
// "朝昼夕" is "全" or holds the meal name and whose "曜日" is "全" or holds
// the weekday text gives its "ﾌｧｲﾙ名"; otherwise the name is empty.
void ShokuShSchedFile(std::string_view shokuShName, std::string_view mealName, std::string_view weekdayText,
                      std::string& fileName);

// An empty cell; the cell of a menu (its link, class numbers, servings and photo).
void WeekCellClear(TWeekCellRec& Cell);
void Kon2WeekCell(const TcKon& K, TWeekCellRec& Cell);

// The header of a new day menu: date, meal text and index, diet type, the
// default name, the picture of the diet type's schedule for that meal and
// weekday, and the kind; the other fields stay as the caller set them.
void KonDayHeadSet(TcKon& K, std::string_view MealText, std::string_view ShokuShName, int Kind, TDateTime Date);

// The clipboard texts of a menu tree, widths in bytes (w: the longest food
// caption, at least 14). Lines: the root "*** %s ***" and an empty line, a
// group "[ %s ]", a food "  %-*s- %5.1f"; when nodes are cut-marked only the
// root and those. The dish list: the root "*** %s ***" and the dishes of
// level 1 "[%-*s- %5.1f]", each line followed by an empty one (the root's by two).
class KonTree;
void Tree2TextList(const KonTree& tree, std::vector<std::string>& lines);
void Tree2DishList(const KonTree& tree, std::vector<std::string>& lines);

// ================================================================ the week
// The weekly menu table shows one diet type's seven days from WeekStartDate
// (WeekRecords.h): a dish text in every meal cell, the day totals below and
// the averages of every meal beside them. The loader reads the week's day
// menus with one query of its window, then each filled cell's menu once.
// Indexes: WeekCells[day column 0..7][meal row 0..4] (a week uses days 0..6
// and meals 0..3); WeekEiyou[day row][slot] and the grid are one higher:
// day rows 1..7 the days and 8 the average, slots 1..4 the meals and 5 the
// day total; the grid's column d + 1 shows day d, column 8 the averages, row
// m meal m and row 5 the day totals.

class TEiyouGrid;

inline constexpr int WeekDayCols = 8;
inline constexpr int WeekMealRows = 5;
inline constexpr int WeekMealCount = 4;  // the meal slots 朝 昼 夕 間
inline constexpr int WeekAverageRow = 8;
inline constexpr int WeekTotalSlot = 5;

using TWeekCells = std::array<std::array<TWeekCellRec, WeekMealRows>, WeekDayCols>;
using TWeekEiyou = std::array<std::array<TEiyouRec, WeekTotalSlot + 1>, WeekAverageRow + 1>;

extern TWeekCells WeekCells;
extern TWeekCells WeekCellsBak;  // the source of the block operations
extern std::int32_t WeekCellCount;  // filled cells after the last load
extern TWeekEiyou WeekEiyou;

// The weekly table's state that the core reads; the table sets it when it
// lands. The option "count only the shown meals" (WeekChtDpCk) and the meals
// shown (index 1..4) are the day-share options of the sums (KonEiy.h), which
// read them too; these names are theirs.
extern std::string WeekShokuShName;
inline bool& WeekChtDpCk = DayShareOptions.ShownMealsOnly;
inline std::array<bool, 5>& WeekMealShown = DayShareOptions.MealShown;

// What the loader needs of the week grid and of the wait frame; the weekly
// table implements them over its grid and wait frame, tests over fakes.
class TWeekGrid {
 public:
  virtual ~TWeekGrid() = default;
  virtual void SetCellText(int Col, int Row, const std::string& Text) = 0;
};
class TWeekWait {
 public:
  virtual ~TWeekWait() = default;
  virtual void Range(int Min, int Max, int Step) = 0;
  virtual void Step() = 0;
};

// The main-menu logic's week hook of the per-person mode, asked with the days
// and the first date; its answer is not used, and one not installed answers no.
struct KonWeekHooks {
  std::function<bool(int Days, TDateTime First)> personWeek;
};
KonWeekHooks& konWeekHooks();

// Loads Days days of the diet type from First in the current kind: the tally
// cleared, the cells queried, every filled cell loaded (the wait frame runs
// from 0 to Days x 4 and steps once per cell position, filled or not), the
// totals computed, and WeekCellCount set. An empty name or "0" gives an empty
// week with a zero tally.
void WeekKonLoad(TWeekGrid& Grid, int Days, TWeekWait& Wait, std::string_view ShokuShName, TDateTime First);
// The cells of the diet type's day menus of the kind from First over Days
// days into Out (cleared first): day column from the date, meal row from the
// meal text (朝 昼 夕 間 only); of two menus in one cell the later one wins.
// The number of menus copied.
int WeekCellsQuery(int Days, std::string_view ShokuShName, int Kind, TWeekCells& Out, TDateTime First);
// One cell from its stored menu: the dish text into grid cell (Day + 1,
// MealIndex + 1) and the menu's nutrients into WeekEiyou[Day + 1][MealIndex + 1].
// A menu gone meanwhile gives an empty text and the zero record.
void WeekCellLoad(TWeekGrid& Grid, int Link, int Day, int MealIndex);
// The same from an edited menu tree.
void WeekCellTreeSet(KonTree& Tree, TWeekGrid& Grid, int MealIndex, int Day);
// The tree's nutrients (TreeEiyouCal, so also CurEiyou) into WeekEiyou[DayRow][Slot].
void WeekEiyouCellSet(KonTree& Tree, int DayRow, int Slot);
// The cells of WeekCells with a link over the first Days day columns and the four meals.
int WeekFilledCount(int Days);
void WeekEiyouClear();
// The average row and the day totals. The average of a meal is over the days
// whose record of that meal has grams; the day total adds the meals (with
// WeekChtDpCk only the shown ones), so the average day is the sum of the
// meal averages. Slots 0 and 55 never take part.
void WeekEiyouTotal();
// The nutrient texts of the shown items (EiyouShowIdxBuild(true): n items):
// the day-total cells (c, 5) for c = 1..8 hold lines of two items each,
// " %6s %6s" of "%2s%5s" (label, trimmed value), so with an odd n the last
// item is left out; the average cells (8, r) of the meals hold one line per
// item, " %2s%6s %s" (label, value, unit). Widths are bytes, lines end in CR
// LF, and a record with no value above 0 gives an empty cell.
void WeekEiyouTextSet(TWeekGrid& Grid);
// One tally record's item values (down the column from row 1) or its twelve
// food-group amounts into a grid column, for the week's nutrient table.
void WeekEiyou2Grid(int DayRow, int Slot, int Col, TEiyouGrid& Grid);
void WeekShokuhinGun2Grid(int DayRow, int Slot, int Col, TEiyouGrid& Grid);

// ================================================================ day-menu queries
// Day menus are master rows of a menu kind found by date ("作成日"), meal
// text ("食品ｺ-ﾄﾞ") and diet type ("献立種別"). Every value is bound (a
// diet type, author or meal text matches only itself, quotes and "*"
// included), dates compare as whole days, and no query has a fixed cap: a
// window hands back every row it holds. "Table order" is the order of
// "献立Link", so of two menus in one place the later one wins.

// One day-menu row as a query reads it.
struct TKonDayRec {
  std::int32_t Link = 0;       // "献立Link"
  std::int16_t MealNo = 0;     // 1..5 from the meal text (AsaYuuIndex), 0 for any other
  std::int16_t ShokuShNo = 0;  // position of "献立種別" in the diet-type list + 1, 0 when absent
  std::int16_t Servings = 0;   // "予備3"
  ShortStr<20> Photo;          // "メモ２"
  TDateTime Date = 0;          // "作成日"
  ShortStr<8> MealText;        // "食品ｺ-ﾄﾞ"
  ShortStr<80> ShokuSh;        // "献立種別"

  // The first five fields, as the week and diet-type matrices hold them.
  TWeekCellRec Cell() const;
  bool operator==(const TKonDayRec&) const = default;
};

// The periods of the menu browser, counted back from now; every window ends
// a week after now (so "1日" is today to today + 7). Code 0 has no window;
// a code not in the table takes the window of "1週間".
struct TKonDayPeriod {
  int Code;
  const char* Item;  // the combo item
  int DaysBack;
};
inline constexpr TKonDayPeriod KonDayPeriods[] = {
    {0, "全て", 0},   {1, "1日", 0},     {2, "1週間", 7},   {3, "1ヶ月", 31},
    {4, "2ヶ月", 62}, {5, "3ヶ月", 93}, {6, "6ヶ月", 186}, {7, "1年", 365},
};
inline constexpr int KonDayPeriodAhead = 7;
// The first and last day of a period code at Now; false (no window) for code 0.
bool KonDayPeriodWindow(int Code, TDateTime Now, TDateTime& First, TDateTime& Last);

// The filter the screens show: a date window (when both dates are above 0),
// a diet type (when not empty) and a meal (number 1..4) on the table, left
// on. The number of rows it leaves.
int KonDayFilterSet(db::Table& Table, int Meal, std::string_view ShokuShName, TDateTime First, TDateTime Last);
// The period window of Code from the clock's now (code 0: no filter at all).
int KonDayKikanFilter(db::Table& Table, int Code, int Meal, std::string_view ShokuShName);
// An empty filter: every row.
int KonDayFilterAll(db::Table& Table);
// The table's current row as a day record.
void KonDayRecRead(db::Table& Table, TKonDayRec& Out);
// Every day menu of the window (meal 1..4 or any, diet type or any), in table
// order, read past the cursor (the table's view and filter stay as they
// were). Returns the number of records, Out.size().
int KonDayPeriodRows(db::Table& Table, int Meal, std::string_view ShokuShName, TDateTime First, TDateTime Last,
                     std::vector<TKonDayRec>& Out);
// The record of the day menu of a meal text, diet type and date in the
// current kind (KonKind); the zero record when there is none.
void KonDayRecGet(std::string_view MealName, std::string_view ShokuShName, TKonDayRec& Out, TDateTime Date);
// The link of the first day menu of the meal (1..4, else any), diet type and
// date; 0 when none. KonDayLinkGet takes the key's kind, meal text, diet-type
// text and date.
int KonDayLinkFind(db::Table& Table, int Meal, std::string_view ShokuShName, TDateTime Date);
int KonDayLinkGet(const TKonDayKey& Key);

// The diet type by day matrix of one meal: ShokuShKonMat[t][d] is the cell of
// diet type t (its place in the diet-type list) on day d from the first date.
// It has one row for every diet type of the list and at least
// ShokuShKonMatMinDays days (more when asked for more).
inline constexpr int ShokuShKonMatMinDays = 5;
using TShokuShKonRow = std::vector<TWeekCellRec>;
extern std::vector<TShokuShKonRow> ShokuShKonMat;
// The matrix compacted, one filled cell a row (at its day column), and the
// diet-type number (place + 1) of each row.
extern std::vector<TShokuShKonRow> ShokuShKonList;
extern std::vector<int> ShokuShKonListNo;

// Fills ShokuShKonMat for meal index 0..4 (meal number index + 1; 5 is no
// meal condition) from the current kind over Days days; the number of cells
// filled. Menus of a diet type not in the list stay out.
int KonDayShokuShMatrix(int Days, int MealIndex, TDateTime First);
// The one-day matrix, then Links[t] := the link of diet type t's cell for
// every t up to High whose cell is filled (Links grows to High + 1 when
// shorter); other entries keep their value. The number of cells filled.
int KonDayShokuShLinks(int MealIndex, std::vector<std::int32_t>& Links, int High, TDateTime Date);
// The matrix into ShokuShKonList / ShokuShKonListNo, day by day, diet type by
// diet type; the number of cells filled.
int KonDayShokuShList(int Days, int MealIndex, TDateTime First);

// The ingredient lines of the day menu of meal index 0..4 ("朝" .. "一日"),
// diet type and date of the current kind into ZaiLineBuf; 0 when there is
// no such menu.
int KonDayLinesRead(int MealIndex, std::string_view ShokuShName, TDateTime Date);
// The nutrient record of that day menu; the zero record when there is none.
void KonDayEiyouGet(int MealIndex, std::string_view ShokuShName, TEiyouRec& Out, TDateTime Date);

// ================================================================ menu searches
// The searches of the module search, the day-menu search and the reference
// of a new day menu. Candidates come from a keyword pass over one field; each
// is then read as a search record and tested. Result lists hold one line per
// menu whose first field is its link.

// One menu master row as the searches test it.
struct TKonSeRec {
  std::int32_t Link = 0;   // "献立Link"
  ShortStr<8> MealText;    // "食品ｺ-ﾄﾞ"
  ShortStr<30> Name;       // "献立名"
  ShortStr<10> Code;       // "献立ｺ-ﾄﾞ"
  TDateTime Date = 0;      // "作成日"
  ShortStr<10> Author;     // "作成者ｺ-ﾄﾞ"
  ShortStr<100> Memo;      // the start of "メモ"
  Currency Cost;           // "材料費"
  ShortStr<80> Category;   // "献立種別"
  std::int32_t ClassNo = 0;  // "献立種別1"
  ShortStr<40> Photo;      // "メモ２"
  bool operator==(const TKonSeRec&) const = default;
};

void KonSeRecInit(TKonSeRec& Out);
// The row of the link in the table (read past its cursor, which stays where
// it was); the zero record when the link is not there.
void KonSeRecRead(int Link, db::Table& Table, TKonSeRec& Out);

// Modules (kind 0) by the parts of a comma-separated name key p0,p1,p2: the
// candidates hold any part in their name; then the first of these passes that
// finds any: the name is p0+p1+p2; it is p0+p2; it holds p0 and p2; it holds
// p2 (an empty part is held by no name). List becomes the lines
// "name,link" found; their number. Without a candidate List is left as the
// keyword pass left it (empty) and the answer is 0.
int MojNameSearch(std::string_view NameKey, std::vector<std::string>& List);

// The first date of the module search form's cleared date window (1990-01-01).
inline constexpr TDateTime KonSearchClearedFirstDate = 32874;
// The module search: candidates hold every category word in "献立種別"; then
// each must match the kana row (KanaRowMatch of its code's first byte), hold
// the name part and the memo part, have the author, cost Low..High (both
// included; High 0: any cost) and a date First..Last as whole days. With
// every condition at its default (row "全", no texts, High 0, First the
// cleared first date, Last today) the candidates are the answer unread.
// List becomes the link lines kept; their number.
int KonSearch(db::Table& Table, std::string_view NamePart, std::string_view CategoryWords, std::string_view KanaRow,
              std::string_view MemoPart, std::string_view Author, Currency Low, Currency High, TDateTime First,
              TDateTime Last, std::vector<std::string>& List);

// Weekdays of the searches: 1 Monday .. 7 Sunday.
int KonSearchWeekday(TDateTime Date);
// The menus of the table's kind of the window First .. First + Days - 1 (when
// First is above 0), diet type, author and meal text (each when not empty)
// whose structure memo holds every structure word (comma-separated; none:
// any), and of weekday 1..7 when Weekday is not 0, in table order. The
// table's cursor, view and filter stay as they were. List becomes their link
// lines; their number.
int KonFilterSearch(db::Table& Table, std::string_view ShokuShName, std::string_view StructWords, int Weekday,
                    std::vector<std::string>& List, int Days, TDateTime First, std::string_view MealText,
                    std::string_view Author);
// The day menus (kind 1) of the meal text and diet type on the weekday of Date,
// from today - 1855 to today - 30 (both included).
int KonDayWeekdaySearch(std::string_view MealText, std::string_view ShokuShName, std::vector<std::string>& List,
                        TDateTime Date);
