// The week matrix and the day menus of the planning screens: a menu record
// into a week cell, the header of a new day menu, the picture of a diet
// type's meal schedule, dish photos, deletions, list rows and totals. Its
// records (the week cell, the key of one day menu, the first date of the
// displayed week) are in WeekRecords.h, which the menu storage below this unit
// shares.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/menus/KMBKon.h"
#include "core/menus/WeekRecords.h"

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
// The photo of the record moved to a name of its own position. OldName is the
// photo's name in the kind's image folder. The result is the name the photo
// has afterwards: the new one, the old one when it already fits or when the
// move failed, "" when the file is missing.
std::string KonPhotoRename(const TcKon& K, std::string_view OldName);
// The full path of the key's menu's photo; "" when it names none or the file is missing.
std::string KonPhotoPath(const TKonDayKey& Key);
// "メモ２" of the link's menu := PhotoName (the key's kind).
void KonPhotoNameSet(int Kind, int Link, std::string_view PhotoName);
// The file at Path (in the key's image folder) moved to the name of the key's
// position (base name + its extension) and that name stored in the menu's
// "メモ２". A move that fails keeps the file's name; a missing file stores "".
// Returns the name stored.
std::string KonPhotoFix(const TKonDayKey& Key, std::string_view Path);
// The two menus exchange their photos; each file then takes the name of its
// new menu's position with its own extension. A menu without a photo hands
// none over. False (rows and files as they were) when A's photo could not be
// moved aside.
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
// The files of the kind's image folder that no master row of the kind names in
// "メモ２" (names compared ignoring ASCII case; sub-folders take no part).
std::vector<std::string> PhotoUnusedList(int Kind, int* FileCount = nullptr);
// Asks "全 %d件中 %d 件の未使用の料理写真があります。" / "削除してよろしいですか？"
// and on yes deletes the unused files; with none "削除すべきﾃﾞ-ﾀは、有りません！".
// The number of files deleted.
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

// The link of a list row "%-40S , %5d": the number after its last comma, so
// that a name may hold commas; 0 without a comma.
int KonRowLink(std::string_view Row);
// Asks "選択されているﾃﾞ-ﾀの一括削除を、行います。"; on yes deletes the menu
// of every row (KonRowLink) with its lines, packs the kind's tables and says
// "正常に終了しました。". False, nothing deleted, for an empty list or a no.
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

// The selected rectangle of the week grid: day columns and grid rows.
struct TWeekGridSel {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
// The dates and meals of a selection of the week grid.
struct TWeekSelDates {
  TDateTime FirstDate = 0;
  std::uint8_t FirstMeal = 0;  // 0-based
  TDateTime LastDate = 0;
  std::uint8_t LastMeal = 0;
};
// Days from WeekStartDate (column 1 is its first day); grid rows 1..3 are meals
// 1..3, any other row meal 4. The last meal index is the last meal with Flag 1,
// else the last meal - 1.
TWeekSelDates WeekSelDates(const TWeekGridSel& Sel, int Flag);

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

// The dish summary of a menu for a list row: of the menu's text form, or of
// a menu tree. Installed by the tree helpers (their list and tree dish texts);
// not installed, the column stays empty.
struct KonDishTextHooks {
  std::function<std::string(const std::vector<std::string>& Lines, int LineLimit, int Mode)> fromLines;
  std::function<std::string(const KonTree& Tree, int LineLimit, int Mode)> fromTree;
};
KonDishTextHooks& konDishTextHooks();

// The summary row of a menu in a selection grid (KonStrGrid, row 0 the
// titles): with CheckCol 1, column 0 := CheckValue as "0"/"1" (above 1 the
// cell is left) and the text columns start at 1. The first text column holds
// name, date, author and "献立種別" on lines of their own, the next "メモ２",
// the next the dish summary, the next "メモ". The grid gets at least Row + 1 rows.
void KonGridRowSet(int Link, int Kind, KonStrGrid& Grid, TcKon& Out, int CheckCol, int CheckValue, int SummaryMode,
                   int LineLimit, int Row);
// The same from a record already read and its lines in ZaiLineBuf (K.LineCount).
void KonGridRowSetRec(KonStrGrid& Grid, const TcKon& K, int Row, int CheckValue, int CheckCol, int SummaryMode,
                      int LineLimit);

// A new day menu without lines for a week-grid position: its date, meal text,
// diet type (the position's text), the default name and the photo name; the
// new link (0 when it could not be stored).
struct TAsaYuuRecord;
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
// else comes from the source. Also left in CurTcKon. The new link, 0 when the
// source is missing.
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
bool KonDayMove(int Kind, int Link, int MealIndex, std::string_view ShokuShName, TDateTime Date);
// A copy of the source kind's menu (header and lines) as a day menu of the
// current kind: meal text, default name, code, date, diet type and photo name
// set, servings 0. The new link, 0 when the source is not found.
int KonRowsCopy(int SrcKind, int SrcLink, int MealIndex, std::string_view ShokuShName, std::string_view PhotoName,
                std::string_view Code, TDateTime Date);

// The cycle menu: the source period and the first date of its copy.
extern TDateTime CycleFromDate;
extern TDateTime CycleToDate;
extern TDateTime CycleNewDate;
// Breakfast, lunch and supper of every day from CycleFromDate to CycleToDate
// copied to the same offset from CycleNewDate, replacing what is there (scope
// 0: the diet type; 1: every diet type, each under its own). Days are taken in
// an order that reads each source day before it is overwritten, so an
// overlapping new period copies the old one whole; a new start equal to the
// source start changes nothing. The number of menus copied.
int CycleKonMake(std::string_view ShokuShName, int Scope);
