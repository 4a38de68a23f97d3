// The week matrix and the day menus of the planning screens: a menu record
// into a week cell, the header of a new day menu, the picture of a diet
// type's meal schedule and the clipboard texts of a menu tree; the week
// loader with its nutrient tally and texts; the day-menu queries and the
// day-by-meal matrices of all diet types; the menu searches; dish photos,
// deletions, list rows and totals; the copies, moves and block operations of
// day menus. Its records (the week cell, the key of one day menu, the first
// date of the displayed week) are in WeekRecords.h, which the menu storage
// below this unit shares.
//
// The sources are split by subject: KonDbCal.cpp (cells, headers, tree texts),
// KonDbCalWeek.cpp (the week), KonDbCalDays.cpp (day-menu queries),
// KonDbCalSearch.cpp (searches, declared in the part KonDbCalSearch.h, which
// this header includes), KonDbCalPhoto.cpp (dish photos),
// KonDbCalLists.cpp (deletions, list rows, totals), KonDbCalBlocks.cpp
// (copies, moves, block operations, sample days, cycle menu),
// KonDbCalSelect.cpp (week selection services). What the week unit holds
// between calls is one record, TWeekData (weekData(), near the end).
#pragma once
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/menus/KonValFanc.h"
#include "core/records/KMBKon.h"
#include "core/records/WeekRecords.h"
#include "core/records/ZaiLineRec.h"
#include "core/nutrients/KonEiy.h"
#include "core/week/KonDbCalSearch.h"
#include "foundation/data/WeekSel.h"
#include "platform/State.h"

namespace db {
class Table;
class Transaction;
}

class KonTree;
class KonStrGrid;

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

// The name of the master table the menu storage uses for a kind (any kind
// but 1 and 2 is kind 0).
std::string KonMasterTableName(int Kind);

// ================================================================ dish photos
// A menu's photo is the file its "メモ２" names in the image folder of its kind
// (ImageFolderOfKind). A name read from a row is reduced to a bare file name
// before it is joined to that folder, and no store overwrites a file that
// another menu of the kind names: it takes a free name instead.

// The base name of a day-menu photo: "%.5d%s%.2d" of the number (kind 1: the
// position of the key's own diet type in the diet-type list, 0 when it is not
// there; kind 2: the current person's link), the date as "yymmdd" and the
// meal index (1 breakfast .. 4 snack). Kind 0 (modules) gives "".
std::string KonPhotoBaseName(const TKonDayKey& Key);
// The day-menu key of a record (its date, meal, diet type, link and kind).
TKonDayKey KonPhotoKeyOf(const TcKon& K);
// A free bare file name in the record's image folder: the base name cut to 13
// characters and Ext ("jpg" or ".jpg"); "" when every numbered name is taken.
std::string KonPhotoNewName(const TcKon& K, std::string_view Ext);
// A change of many menus of one kind in one transaction, with the photo rule:
// a photo that must take a new name is copied under it while the change runs,
// and the file the menu named before is removed only after the commit, and
// only when no menu names it then. A change that does not commit (a failure,
// or the guard left without commit) rolls back and removes its copies, so
// every menu keeps naming its own file whatever happens; a kill leaves at
// worst a file no menu names, which the clean-up of unused photos offers.
class KonChange {
 public:
  explicit KonChange(int Kind);
  ~KonChange();
  KonChange(const KonChange&) = delete;
  KonChange& operator=(const KonChange&) = delete;
  void commit();
  // A copy made for the change (a bare name of the kind's image folder).
  void copied(std::string Name) { copies_.push_back(std::move(Name)); }
  // A file that a menu named before the change and may name no more.
  void replaced(std::string Name) { olds_.push_back(std::move(Name)); }
  int kind() const { return kind_; }

 private:
  int kind_;
  std::unique_ptr<db::Transaction> tx_;
  std::vector<std::string> copies_;
  std::vector<std::string> olds_;
  bool done_ = false;
};

// The photo of the record under a name of its own position, as a copy inside
// the change (the old file stays until the change commits). OldName is the
// photo's name in the kind's image folder. The result is the name the menu is
// to keep: the new one, the old one when it already fits or when the copy
// failed, "" when the file is missing.
std::string KonPhotoRename(const TcKon& K, std::string_view OldName, KonChange& Change);
// The full path of the key's menu's photo; "" when it names none or the file is missing.
std::string KonPhotoPath(const TKonDayKey& Key);
// "メモ２" of the link's menu := PhotoName (the key's kind).
void KonPhotoNameSet(int Kind, int Link, std::string_view PhotoName);
// The file at Path (in the key's image folder) moved to the name of the key's
// position (base name + its extension) and that name stored in the menu's
// "メモ２". A move that fails keeps the file's name; a missing file stores "".
// Returns the name stored.
std::string KonPhotoFix(const TKonDayKey& Key, std::string_view Path);
// The two menus exchange their photos: each picture is copied under a free
// name of its new menu's position with its own extension, both names are
// written in one transaction, and the old files are removed after the commit
// when no menu names them. A menu without a photo hands none over. False
// (rows and files as they were) when a copy or the write failed.
bool KonPhotoSwap(const TKonDayKey& A, const TKonDayKey& B);

// The base name of a stored photo: kinds 1 and 2 KonPhotoBaseName of the
// diet type, date and meal index (1-based); kind 0 the source's name without
// its folder and extension.
std::string PhotoFileName(int Kind, int MealIndex, std::string_view SourceName, TDateTime Date,
                          std::string_view ShokuShName);
// Copies Source to Folder + Name (the folder made when missing), overwriting;
// Name, or "" when the source is missing or the copy failed.
std::string PhotoCopy2Folder(std::string_view Source, std::string_view Folder, int Kind, std::string_view Name);
// Stores the photo Source for the record in the image folder of its kind and
// returns the stored bare file name ("" when nothing was stored). Day menus
// (kinds 1, 2): the name of the record's position, or with Rename 1 a free
// name of it (KonPhotoNewName); a file of that name that another menu names is
// kept and a free name taken. Modules: the source's name, or with Rename 1 the
// menu name made a bare file name; a source already in the module folder
// keeps its name and nothing is copied; else a free name (a trailing 3-digit
// number replaced) and a copy.
std::string PhotoStore(std::string_view Source, const TcKon& K, int Rename);
// A photo file of its own for a copy of the link's menu: when the menu's
// photo is in its kind's image folder, it is stored (PhotoStore) for a fresh
// record of TargetKind with the diet type, meal index and date (TargetKind 0:
// a fresh record of the current kind). The current diet type is left as it
// is. "" when the menu or its photo is missing.
std::string PhotoCopyForKind(int Link, int Kind, int TargetKind, std::string_view ShokuShName, int MealIndex,
                             TDateTime Date);
// The file of Folder that a row's photo name stands for, by the one rule all
// readers of "メモ２" use: the bare name as it stands when that file is there,
// else the first file (in name order) whose name equals it without regard to
// ASCII case, as rows written on Windows may spell it. The full path, "" when
// the folder holds no such file.
std::string PhotoFileIn(std::string_view Folder, std::string_view Name);
// The photos of menus that a committed change replaced or deleted: each file
// (found by PhotoFileIn's rule) is removed when no menu of the kind names it
// any more. Called only after the commit, so that a change that fails or is
// killed never leaves a menu naming a missing file. The number removed.
int PhotoDropUnnamed(int Kind, const std::vector<std::string>& Names);
// The files of the kind's image folder that no master row of the kind names in
// "メモ２" (each name found by PhotoFileIn's rule; sub-folders take no part).
std::vector<std::string> PhotoUnusedList(int Kind, int* FileCount = nullptr);
// Asks "全 %d件中 %d 件の未使用の料理写真があります。" / "削除してよろしいですか？"
// and on yes moves the unused files to the trash; with none "削除すべきﾃﾞ-ﾀは、有りません！".
// The number of files moved.
int PhotoUnusedDelete(int Kind);

// One cell of a grid of photo names, as PhotoCellDraw paints it.
class KonPhotoCell {
 public:
  virtual ~KonPhotoCell() = default;
  virtual std::string Text(int Col, int Row) const = 0;
  // Paints the cell's background in the draw options' brush.
  virtual void Fill() = 0;
  // Draws the picture file into the cell in the draw mode; false when the
  // file is no picture (nothing drawn).
  virtual bool DrawPicture(const std::string& Path, int DrawMode) = 0;
};
// Fills the cell; when its text names a file of the kind's image folder that
// loads as a picture, draws it and turns the default drawing off.
void PhotoCellDraw(KonPhotoCell& Cell, int DrawMode, int Kind, int Row, int Col, bool& DefaultDraw);

// ================================================================ deletions, texts and list rows

// The failure of a change of many menus in the system's words: Head (what
// could not be done), that nothing was changed, and the database error in
// Japanese; the engine's own text is never shown.
std::string KonChangeFailedText(std::string_view Head, const std::exception& Error);


// Asks "選択されている %d 件のﾃﾞ-ﾀの一括削除を、行います。" with the number of
// rows; on yes deletes the menu of every row (its link after the last comma,
// NameNumberRowNumber) with its lines in one transaction, packs the kind's
// tables after the commit and says "%d 件のﾃﾞ-ﾀを削除しました。" (with
// "%d 件は、既に有りませんでした。" for rows whose menu was already gone).
// False, nothing deleted, for an empty list, a no or a failure (told, with
// nothing changed).
bool KonBulkDelete(const std::vector<std::string>& List, int Kind);

// A list view of menus as KonListDelete sees it: items 0..Count-1, sub-items 1..
class KonListView {
 public:
  virtual ~KonListView() = default;
  virtual int Count() const = 0;
  virtual int Selected() const = 0;  // -1 when none
  virtual std::string SubItem(int Item, int Sub) const = 0;
  virtual void Delete(int Item) = 0;
  virtual void Focus(int Item) = 0;
};
// Asks "選択されているﾃﾞ-ﾀの削除を、行います。"; on yes deletes the selected
// item's menu (its link in sub-item 4 for day menus, 1 for modules), removes
// the item and focuses the one that takes its place. False without a
// selection or on no.
bool KonListDelete(KonListView& List, int Kind);

// The first date of a period code before Base: 0 the oldest date (1990-01-01),
// 1 Base, 2 a week, 3 a month (31 days), 4 three months (93), 5 half a year
// (186), 6 a year (365) back; any other code Other.
TDateTime KikanStartDate(int Code, TDateTime Base, TDateTime Other);
// An amount for lists, 10 characters right-aligned: "" for 0, "%4.1f g" below
// 1000 g, from 1000 g on the kilograms with thousands separated and " K".
std::string RyouText(double Grams);
// "%4.1f".
void RyouStr(std::string& Text, double Value);

// The dates and meals of a selection of the week grid.
struct TWeekSelDates {
  TDateTime FirstDate = 0;
  std::uint8_t FirstMeal = 0;  // 0-based
  TDateTime LastDate = 0;
  std::uint8_t LastMeal = 0;
};
// The grid's selected rectangle (columns and rows) is stored as WeekSelSrc and
// turned into days and meals (WeekSelFromCells): days from WeekStartDate
// (column 1 is its first day); grid rows 1..3 are meals 1..3, any other row
// meal 4. The last meal index is the last meal with Flag 1, else the last meal - 1.
TWeekSelDates WeekSelDates(const TGridRect& Sel, int Flag);

// The cells of a selection in the order the selection lists take them: day
// after day (0-based from WeekStartDate, whole days), and in each day the meal
// indices (0-based) of the mode, negative bounds taken as 0. Mode 9: the
// rectangle, every day from the first to the last meal index; mode 1: the
// continuous run from the first cell to the last (the first day from its first
// meal to supper, the days between breakfast to supper, the last day from
// breakfast to its last meal; one day: its first to last meal). Only meals whose
// bit is set in ShownMeals (bit i for meal index i) are taken.
inline constexpr int WeekSelRect = 9;
inline constexpr int WeekSelRun = 1;
struct TWeekSelPos {
  int Day = 0;
  int Meal = 0;
  bool operator==(const TWeekSelPos&) const = default;
};
std::vector<TWeekSelPos> WeekSelPositions(const TWeekSelDates& Sel, int Mode, unsigned ShownMeals = 0xF);

// The summary row of a menu in a selection grid (KonStrGrid, row 0 the
// titles): with CheckCol 1, column 0 := CheckValue as "0"/"1" (above 1 the
// cell is left) and the text columns start at 1. The first text column holds
// name, date, author and "献立種別" on lines of their own, the next "メモ２",
// the next the dish summary, the next "メモ". The grid gets at least Row + 1 rows.
void KonGridRowSet(int Link, int Kind, KonStrGrid& Grid, TcKon& Out, int CheckCol, int CheckValue, int SummaryMode,
                   int LineLimit, int Row);
// The same from a record already read and its lines.
void KonGridRowSetRec(KonStrGrid& Grid, const TcKon& K, std::span<const TZaiLineRec> Lines, int Row, int CheckValue,
                      int CheckCol, int SummaryMode, int LineLimit);

// A new day menu without lines for a week-grid position: its date, meal text,
// diet type (the position's text), the default name and the photo name; the
// new link (0 when it could not be stored).
int KonDayAppend(int Kind, const TAsaYuuRecord& Pos, std::string_view PhotoName);

// ================================================================ totals and quick menus

// The ingredient totals of the menus of the links: every line adds its grams
// times the menu's servings ("予備3"; 1 when 0 or below) to its food code.
// Lines "%12S , %10.2f" of code and total, sorted as text; every food is kept.
void KonZaiTotal(const std::vector<int>& Links, int Kind, std::vector<std::string>& List);
// The "献立種別" of every master row of the current kind whose meal text is
// "簡易"; the number of them. Strings is cleared first.
int KanniKonList(std::vector<std::string>& Strings);

// ================================================================ copying and moving day menus
// Meal indices here are 0-based: 0 breakfast, 1 lunch, 2 supper, 3 snack, 4 the day.
// Every routine stores into the tables of the current kind (KonKind).

// A copy of any menu as a new day menu of the meal, diet type and date, with a
// photo file of its own (PhotoCopyForKind) and the default name; everything
// else comes from the source. The new link, 0 when the source is missing.
int KonCopyAsDayMenu(int SrcLink, int MealIndex, std::string_view ShokuShName, int SrcKind, TDateTime Date);
// The source copied in (KonCopyAsDayMenu), then the old day menu deleted (when
// above 0). The cell's own menu as the source changes nothing and gives its
// link; a copy that fails deletes nothing. 0 when SrcLink is not above 0.
int WeekCellReplace(int SrcLink, int OldLink, int MealIndex, int SrcKind, std::string_view ShokuShName, TDateTime Date);
// The tree stored as the day menu of the meal, diet type and date: over the one
// there is, else as a new one; "メモ１" empty, "メモ２" the photo name. The link.
int WeekCellSave(KonTree& Tree, const TcKon& K, int MealIndex, std::string_view PhotoName,
                 std::string_view ShokuShName, TDateTime Date);
// The day menu of the link moved to the date and meal (and diet type, when
// not empty) with the default name; its photo takes the name of the new
// position (KonPhotoRename). False when the link is not there.
bool KonDayMove(int Kind, int Link, int MealIndex, std::string_view ShokuShName, TDateTime Date, KonChange& Change);
// A copy of the source kind's menu (header and lines) as a day menu of the
// current kind: meal text, default name, code, date, diet type and photo name
// set, servings 0. The new link, 0 when the source is not found.
int KonRowsCopy(int SrcKind, int SrcLink, int MealIndex, std::string_view ShokuShName, std::string_view PhotoName,
                std::string_view Code, TDateTime Date);

// The cycle menu (its source period and the first date of its copy are the
// week data's CycleFromDate, CycleToDate and CycleNewDate): breakfast, lunch
// and supper of every day from CycleFromDate to CycleToDate
// copied to the same offset from CycleNewDate, replacing what is there (scope
// 0: the diet type; 1: every diet type, each under its own). Days are taken in
// an order that reads each source day before it is overwritten, so an
// overlapping new period copies the old one whole; a new start equal to the
// source start changes nothing. All in one transaction: a failure is told
// ("ｻ-ｸﾙﾒﾆｭ-献立を作成できませんでした。") and changes nothing (0). The number of
// menus copied.
int CycleKonMake(std::string_view ShokuShName, int Scope);

// ================================================================ the week
// The weekly menu table shows one diet type's seven days from WeekStartDate
// (the session's, KMBKon.h): a dish text in every meal cell, the day totals below and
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

// The week's cells, its tally, its diet type and the grid position of the
// commands are the week data's (TWeekData below). The option "count only the
// shown meals" (WeekChtDpCk) and the meals shown (index 1..4) are the
// day-share options of the sums (KonEiy.h), which read them too; these names
// are theirs.
inline bool& WeekChtDpCk = nutrientItems().DayShareOptions.ShownMealsOnly;
inline std::array<bool, 5>& WeekMealShown = nutrientItems().DayShareOptions.MealShown;

// A cell the nutrient tables ask the week to go to when they close (day
// 1..7, meal row 1..4, Flag 1 when asked): the day and week tables' answer.
struct TWeekCellRequest {
  int Day = 0;
  int Meal = 0;
  int Flag = 0;
  bool operator==(const TWeekCellRequest&) const = default;
  // The request was made and names a meal cell of the week.
  bool MealCell() const { return Flag == 1 && Day >= 1 && Day <= 7 && Meal >= 1 && Meal <= 4; }
};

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

// In the per-person mode the main-menu logic's week (screens::personWeek) is
// asked with the days and the first date; its answer is not used.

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
// The tree's nutrients (TreeEiyouCal) into WeekEiyou[DayRow][Slot].
void WeekEiyouCellSet(KonTree& Tree, int DayRow, int Slot);
// The cells of WeekCells with a link over the first Days day columns and the four meals.
int WeekFilledCount(int Days);
void WeekEiyouClear();
// The average row and the day totals. The average of a meal is over the days
// whose record of that meal has grams; the day total adds the meals (with
// WeekChtDpCk only the shown ones), so the average day is the sum of the
// meal averages. Slots 0 and 55 never take part.
void WeekEiyouTotal();
// The nutrient texts of the shown items of Sel, the selection of the diet type
// shown (EiyouShowIdxBuild(Sel, true): n items):
// the day-total cells (c, 5) for c = 1..8 hold lines of two items each,
// " %6s %6s" of "%2s%5s" (label, trimmed value), so with an odd n the last
// item is left out; the average cells (8, r) of the meals hold one line per
// item, " %2s%6s %s" (label, value, unit). Widths are bytes, lines end in CR
// LF, and a record with no value above 0 gives an empty cell.
void WeekEiyouTextSet(const TEiyouSelRec& Sel, TWeekGrid& Grid);
// One tally record's item values (down the column from row 1) or its twelve
// food-group amounts into a grid column, for the week's nutrient table; the
// values are those of the items of Sel.
void WeekEiyou2Grid(const TEiyouSelRec& Sel, int DayRow, int Slot, int Col, TEiyouGrid& Grid);
void WeekShokuhinGun2Grid(int DayRow, int Slot, int Col, TEiyouGrid& Grid);

// ================================================================ block operations of the week grid
// The weekly table chooses a source block and a destination corner and then
// exchanges, copies, cuts and pastes or deletes the day menus of the block,
// for the week's diet type (scope 0) or for every diet type (scope 1). Days
// here are day indices 0..6 from a week's first date, meals meal indices 0..3;
// a meal the table hides (WeekMealShown) is skipped at both ends. Afterwards
// the table reloads the week.

// The source block, its week and diet type, the destination corner, the
// sample days and the kind the copies read from are the week data's
// (TWeekData below).

// The kind the copies read from (WeekCopySrcKind); they store into the current kind.
void WeekCopyTablesSet(int SrcKind);

// What WeekSelClear needs of the grid beyond its cell texts.
class TWeekSelGrid : public TWeekGrid {
 public:
  // The grid's default cursor back and the grid repainted.
  virtual void SelectionsCleared() = 0;
};
// Both selections back to none (WeekSelInit), then the grid told.
void WeekSelClear(TWeekSelGrid& Grid);
// The grid rows of the day and meal emptied (WeekMealRowsRect of column
// Day + 1, row MealIndex + 1); with ClearLink 1 the cell's link is also set
// to 0 in WeekCells and WeekCellsBak.
void WeekGridCellClear(TWeekGrid& Grid, int Day, int MealIndex, int ClearLink);

// The confirmations of the week table's block commands.
inline constexpr const char* WeekAskExchange = "献立を交換をしますか＿？";
inline constexpr const char* WeekAskCutPaste = "献立を切取,張付をしますか＿？";
inline constexpr const char* WeekAskCopy = "献立をコピ－しますか＿？";
inline constexpr const char* WeekAskPaste = "献立を張付けてよろしいですか＿？";
inline constexpr const char* WeekAskDelete = "献立を削除しますか＿？";
inline constexpr const char* WeekAskCycle = "ｻ-ｸﾙﾒﾆｭ-献立作成を開始しますか＿？";
// How many menus a block command of the week table will touch in a scope (0
// the week's diet type, 1 every diet type): action 0 (exchange) the menus that
// move, 1 and 3 (cut and paste, paste) the menus replaced at the destination,
// 4 (delete) the menus deleted, 5 (cycle menu) the menus of the new period
// replaced. From the selections and the cells as they stand before the command.
int WeekBlockCount(int Action, int Scope);
// The question Ask of a block command with those counts for both scopes:
// "%s %d 件／全食種 %d 件の献立を%s。" (the week's diet type first, then
// "交換します", "置き換えます" or "削除します"); other
// actions keep Ask as it is.
std::string WeekBlockAsk(int Action, const char* Ask);
// The sample paste among the block commands, for WeekBlockDoneText.
inline constexpr int WeekSampleAction = 12;
// The status line's text after a block command (actions as WeekBlockCount's,
// and WeekSampleAction) that did Count menus, e.g. "42 件の献立を削除しました。";
// "献立は変更していません。" when it did none (nothing to do, or a failure
// told and rolled back). "" for other actions.
std::string WeekBlockDoneText(int Action, int Count);
// The head of the failure message of a block command ("削除できませんでした。" …).
std::string WeekBlockFailedHead(int Action);
// Said when the two blocks of an exchange share a cell.
inline constexpr const char* WeekExchangeOverlapText = "交換元と交換先が重なっているため、交換できません。";
// Said when a scope-0 exchange would put a second menu of the week's diet type
// into a place (a source block chosen under another diet type).
inline constexpr const char* WeekExchangeTakenText = "交換先に同じ食種の献立があるため、交換できません。";

// The source block's menus and the destination block's exchange places: each
// menu moved (KonDayMove, its photo renamed for the new place). Scope 0: the
// menu of WeekCellsBak goes to the displayed week under the week's diet type,
// the displayed week's menu to the source place; the displayed cells are
// redrawn (the source cells too when both are the same week). Scope 1: every
// diet type's menus of both places, each keeping its diet type. Places
// beyond Sunday or the snack are dropped. Two blocks that share a cell (same
// date and meal) are refused with WeekExchangeOverlapText, and a scope-0
// exchange that would leave two menus of the week's diet type in one place
// with WeekExchangeTakenText; nothing moved: false. The wait frame steps once per cell.
// The menus moved go to Moved when given.
bool WeekBlockExchange(TWeekGrid& Grid, int Scope, TWeekWait& Wait, int* Moved = nullptr);
// The source block (WeekCellsBak of the source kind) copied onto the
// destination, replacing what is there; an empty source cell empties its
// destination. Every source menu is copied before any destination menu is
// deleted, so a block that overlaps its destination copies whole. Scope 1:
// the week's diet type as in scope 0; every other diet type whose source
// place has a menu gets its own copied, and one without gets the week diet
// type's (under its own name); one with none where the week's diet type has
// none is left alone. The source menus copied go to Copied when given.
// Returns the number of menus copied.
int WeekBlockCopy(TWeekGrid& Grid, int Scope, int SrcKind, TWeekWait& Wait, std::vector<int>* Copied = nullptr);
// The source block's menus deleted from the current kind (scope 0: the
// menus of WeekCellsBak; 1: every diet type's at the source dates), the
// displayed cells cleared with their links when the source is the displayed
// week. The number deleted.
int WeekBlockDelete(TWeekGrid& Grid, int Scope, TWeekWait& Wait);
// Cut and paste: the block copied from the current kind, then exactly the
// source menus it copied deleted (never a copy that landed inside the source
// block). The number of menus moved.
int WeekBlockCutPaste(TWeekGrid& Grid, int Scope, TWeekWait& Wait);
// The source menu copied into the displayed week at the day and meal under the
// diet type, with a photo file of its own; the cell redrawn and WeekCells set
// (servings 0) when the diet type is the week's. The new link, 0 for no source.
int WeekCellCopyIn(TWeekGrid& Grid, int SrcLink, int DstDay, int SrcKind, std::string_view ShokuShName, int DstMeal);
// Every diet type's day menu of the meal and date deleted from the current kind; the number deleted.
int KonDayDeleteAll(int MealIndex, TDateTime Date);
// The first set-up of an empty week: the two sample days from
// WeekSampleDate ("03/05/06", 2003-05-06) of WeekSampleShokuSh (the current
// diet type, "一般食" when KonSubMode is 2) copied over breakfast, lunch and
// supper of the week's first two days (shown meals only), in one transaction
// (a failure is told and changes nothing: 0). The number copied.
int WeekSamplePut(TWeekGrid& Grid, int Kind);
// The sample menus there are to put (the shown meals of the two sample days).
int WeekSampleCount(int Kind);

// ================================================================ week selection services
// Selections here are a grid rectangle (WeekSelDates, flag 0) taken as a
// rectangle (WeekSelRect) or a run (WeekSelRun).

// The links of the selected cells as texts, in day-then-meal order: scope 0
// the week's cell (WeekCells) when above 0, scope 1 every diet type's day
// menu of the meal and date. Only shown meals. The number of lines.
int WeekSelLinks(const TWeekSelDates& Sel, int Mode, int Scope, std::vector<std::string>& List);
// List rows (NameNumberRow of date text, meal text and diet type, and the
// link) of the selected menus read in the kind: rectangle and run.
int WeekSelKonList(const TGridRect& Sel, int Scope, int Kind, std::vector<std::string>& List);
int WeekSelKonListC(const TGridRect& Sel, int Scope, int Kind, std::vector<std::string>& List);

// The selection commands call up the resident-list form, the packing and the
// sheets through screens::residentListSelect, packSelected and printSheets.
// The transfer file of the selected menus: the form (caption "666") and, on
// OK, the ticked menus packed. False when the list is empty, the form is
// declined or the packing did not happen.
bool WeekTensouMake(const TGridRect& Sel, int Scope);
// The bulk replacement of foods and amounts on the selected menus: the form
// with the caption "食材・量の一括変換" and its replacement button. False for an empty list.
bool WeekZaiHenkan(const TGridRect& Sel, int Scope);
// Menu cards of the run of selected menus in the style; false when empty.
bool WeekCardPrint(int Style, const TGridRect& Sel, int Scope);
// The ingredient totals of the selected menus (rectangle): KonZaiTotal of
// their links in the current kind.
void WeekZaiTotal(const TWeekSelDates& Sel, int Scope, std::vector<std::string>& List);
// The ingredient-list lines of those totals, appended to Lines: per food
// "%-16s, %10s, %s" of its facility name, the used amount text and the grams
// to prepare once its waste is added (the waste rate held to 0..99.9 %), as
// the exact figure (ExactFigureText): the list rounds it once when it shows it.
void WeekZaiListLines(const TWeekSelDates& Sel, int Scope, std::vector<std::string>& Lines);
// The most tree lines of one meal over the week's filled cells: every node
// but the root, or with PrintableOnly the nodes with the display mark "1",
// without a food code, or whose food's "PRINTF" is not 2.
int WeekMealMaxLines(int MealIndex, bool PrintableOnly);

// The clipboard texts of a menu tree, widths in bytes (w: the longest food
// caption, at least 14). Lines: the root "*** %s ***" and an empty line, a
// group "[ %s ]", a food "  %-*s- %5.1f"; when nodes are cut-marked only the
// root and those. The dish list: the root "*** %s ***" and the dishes of
// level 1 "[%-*s- %5.1f]", each line followed by an empty one (the root's by two).
class KonTree;
void Tree2TextList(const KonTree& tree, std::vector<std::string>& lines);
void Tree2DishList(const KonTree& tree, std::vector<std::string>& lines);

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
// The same filter, its rows not counted (a browser's view read page by page).
void KonDayKikanView(db::Table& Table, int Code, int Meal, std::string_view ShokuShName);
// An empty filter: every row.
int KonDayFilterAll(db::Table& Table);
// The table's current row as a day record.
void KonDayRecRead(db::Table& Table, TKonDayRec& Out);
// Every day menu of the window (meal 1..4 or any, diet type or any), in table
// order, read past the cursor (the table's view and filter stay as they
// were). Returns the number of records, Out.size().
int KonDayPeriodRows(db::Table& Table, int Meal, std::string_view ShokuShName, TDateTime First, TDateTime Last,
                     std::vector<TKonDayRec>& Out);
// The head fields a cell's dish text is made of, as stored.
struct TKonDayHead {
  std::string Name;    // "献立名"
  std::string MjMemo;  // "献立Ｍｊメモ"
};
// The same rows with the name and structure memo of each, Heads[i] beside
// Out[i], from the same query.
int KonDayPeriodRows(db::Table& Table, int Meal, std::string_view ShokuShName, TDateTime First, TDateTime Last,
                     std::vector<TKonDayRec>& Out, std::vector<TKonDayHead>& Heads);
// One day menu of a period load: its record, the head fields a cell's dish
// text is made of and its lines as the menu storage reads them
// (KonDetailRead: in the order they were stored, each named after its food's
// current facility name).
struct TKonDayMenu {
  TKonDayRec Rec;
  TKonDayHead Head;
  std::vector<TZaiLineRec> Lines;
  // More lines than ZaiLineMax: Lines is empty, as the storage refuses such a
  // menu (the caller says so when it shows one).
  bool TooManyLines = false;
};
// Every day menu of the kind in the window (meal 1..4 or any) of each diet
// type of the list ("" any diet type), with its lines: one statement per diet
// type, joining the masters with their lines, all in one read of the file.
// Out (cleared first) holds the diet types in the order of the list, each in
// table order. The number of menus; the tables' cursors stay where they were.
int KonDayMenusRead(int Kind, int Meal, const std::vector<std::string>& ShokuShNames, TDateTime First, TDateTime Last,
                    std::vector<TKonDayMenu>& Out);
// The record of the day menu of a meal text, diet type and date in the
// current kind (KonKind); the zero record when there is none.
void KonDayRecGet(std::string_view MealName, std::string_view ShokuShName, TKonDayRec& Out, TDateTime Date);
// The link of the first day menu of the meal (1..4, else any), diet type and
// date; 0 when none. KonDayLinkGet takes the key's kind, meal text, diet-type
// text and date.
int KonDayLinkFind(db::Table& Table, int Meal, std::string_view ShokuShName, TDateTime Date);
int KonDayLinkGet(const TKonDayKey& Key);

// The diet type by day matrix of one meal (the week data's ShokuShKonMat,
// compacted into ShokuShKonList and ShokuShKonListNo): it has one row for
// every diet type of the list and at least ShokuShKonMatMinDays days (more
// when asked for more).
inline constexpr int ShokuShKonMatMinDays = 5;
using TShokuShKonRow = std::vector<TWeekCellRec>;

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
// diet type and date of the current kind; none when there is no such menu
// (or it holds too many lines, with the message).
std::vector<TZaiLineRec> KonDayLinesRead(int MealIndex, std::string_view ShokuShName, TDateTime Date);
// The nutrient record of that day menu; the zero record when there is none.
void KonDayEiyouGet(int MealIndex, std::string_view ShokuShName, TEiyouRec& Out, TDateTime Date);

// ================================================================ the week data
// What the week unit holds between calls: the displayed week's cells and
// tally, the grid position of the commands, the block of the block
// operations, the sample days, the cycle period, the day-by-meal matrices
// and the week's start weekday. Owned by the week unit (KonDbCal*.cpp);
// written by the weekly table (planning/week: Week, WeekDay, WeekEdit, the
// period dialogs KDayKikan and KkikanBox) and the diet-type table's links
// (planning/diettypes/KShokuShEditLinks). Valid from the program's start,
// reset with every record of the program's state.
struct TWeekData {
  // The cycle menu's source period and the first date of its copy: set by
  // the cycle-menu dialog (KDayKikan) and the calendar box (KkikanBox, the
  // period alone) on OK, read by CycleKonMake and the week's period commands.
  TDateTime CycleFromDate = 0;
  TDateTime CycleToDate = 0;
  TDateTime CycleNewDate = 0;
  // The displayed week's cells, WeekCells[day column 0..7][meal row 0..4]:
  // filled by the loader (WeekKonLoad, WeekCellsQuery) and kept in step by
  // the table's edits of a cell.
  TWeekCells WeekCells{};
  // The source of the block operations: the cells of the week in which the
  // source was chosen (copied from WeekCells by the table's selection), or
  // of the sample days; the operations clear a moved cell's link.
  TWeekCells WeekCellsBak{};
  // The filled cells after the last load (WeekKonLoad).
  std::int32_t WeekCellCount = 0;
  // The week's tally, WeekEiyou[day row 1..8][slot 1..5]: the loader's
  // (WeekCellLoad, WeekEiyouCellSet, WeekEiyouTotal), read by the day and
  // week tables, the week print and the charts.
  TWeekEiyou WeekEiyou{};
  // The diet type of the displayed week: set by the table when it lands,
  // read by the week unit's commands and the screens the table opens.
  std::string WeekShokuShName;
  // The grid position the week's commands act on: built from the grid's
  // current cell and the diet type before each command (AsaYuuRecordMake),
  // valid for days 1..7 and meals 1..4.
  TAsaYuuRecord WeekCurPos;
  // The source selection (as the grid stored it: columns and rows, the rows
  // turned into meals by WeekSelFromCells) and the destination corner (its
  // first column and row): set by the table's selection (and the diet-type
  // table's links), read by the block operations; none until chosen.
  TWeekSel WeekSelSrc{};
  TWeekSel WeekSelDst{};
  // The first date of the week in which the source was chosen, whose cells
  // WeekCellsBak holds (set with the source).
  TDateTime WeekSrcStartDate = 0;
  // The diet type shown when the source was chosen: a scope-0 exchange files
  // the displaced menus under it ("" counts as the week's diet type).
  std::string WeekSrcShokuShName;
  // The sample days put into a first week: their first date and diet type,
  // set by the sample paste before it reads them.
  TDateTime WeekSampleDate = 0;
  std::string WeekSampleShokuSh;
  // The kind the copies read from (WeekCopyTablesSet); they store into the
  // current kind.
  int WeekCopySrcKind = 0;
  // The diet type by day matrix of one meal: ShokuShKonMat[t][d] is the cell
  // of diet type t (its place in the diet-type list) on day d from the first
  // date; filled by KonDayShokuShMatrix, read by the diet-type table.
  std::vector<TShokuShKonRow> ShokuShKonMat;
  // The matrix compacted, one filled cell a row (at its day column), and the
  // diet-type number (place + 1) of each row: filled by KonDayShokuShList,
  // read by the meal print.
  std::vector<TShokuShKonRow> ShokuShKonList;
  std::vector<int> ShokuShKonListNo;
  // The weekday a week starts on, 1 = Sunday .. 7: read from the table's
  // settings at its start, changed by its start-weekday command, read by the
  // day-menu search's window.
  int WeekStartWeekday = 1;
};
// The week loader reads it for every cell: the accessor is inline.
inline TWeekData& weekData() { return state::owned<TWeekData>("TWeekData"); }

// A stored start weekday (0 = Sunday .. 6); anything else is Sunday.
int WeekStartWeekday0Of(int Weekday0);
