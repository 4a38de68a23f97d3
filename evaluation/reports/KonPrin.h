// KonPrin: the printed reports of menus on the print engine, and what they
// share: the row kinds of a printed menu tree (KonTreeRowText), a tree row on
// paper (KonTreeRowPrint), the dish-class icon (KonClassIconPrint) and the
// footer of the tables (KonPrnFooter). The reports in this unit: the menu
// sheet of one menu (PrintMojSheet, PrintDaySheet, KonSheetPrint) and its
// batches (PrintKonSheets), the menu lists (PrintKonList) and the day menu
// table (PrintDayKonTable). Each report opens and ends its own print job; the
// calling screen has shown the print dialog (PrnPrintDialog) first. Each
// counts its own pages and answers whether it printed, its last page number
// and its layout (TPrnPrinted). Texts are CP932, sizes points, distances
// centimetres through PrnCm.
//
// The unit is split into parts: KonPrin.cpp the shared pieces,
// KonPrinSheet.cpp the menu sheet and its batches, KonPrinList.cpp the menu
// lists, KonPrinDay.cpp the day menu table.
#pragma once
#include "core/nutrients/KonEiy.h"
#include "core/records/KMBKon.h"
#include "foundation/print/Pprinter.h"

#include <string>
#include <vector>

class KonTree;
class KonTreeNode;
class QTreeWidget;
class TStringGrid;

// ---------------------------------------------------------------- printed menu trees

// The row kinds of a printed menu tree.
enum TKonRowKind : int {
  rkRoot = 0,   // the root of a day menu: "* %s *"
  rkDish = 1,   // a node with children above the threshold level
  rkGroup = 2,  // a node with children at the threshold level or deeper: "*%s"
  rkFood = 3,   // a leaf, a food line
};

// Print modes of a tree: a module has no root row (its kind 0 rows print as
// kind 1, kind 1 rows as kind 2); a day menu prints its root.
inline constexpr int KonRowModeModule = 1;
inline constexpr int KonRowModeDay = 2;

// How one node prints: colour, text (CP932, empty for a node without text),
// indent (level x 0.2 cm), kind and text size.
struct TKonRowText {
  TColor Color = 0;
  std::string Text;
  double IndentCm = 0;
  int Kind = rkFood;
  int TextSize = 0;
};

// The row of Node: kind 0 for a node with children at level 0 when RootMode
// asks for root handling (the text's third comma part alone when it has three),
// kind 1 for other nodes with children below Threshold, kind 2 at Threshold or
// deeper, kind 3 for leaves. With Mode KonRowModeModule kind 0 prints as kind 1
// and kind 1 as kind 2 (texts, colours and sizes of those kinds).
TKonRowText KonTreeRowText(const KonTreeNode& Node, int Threshold, bool RootMode, int Size,
                           int Mode = KonRowModeDay);

// Node as row Row (0 is the heading row, so row r lies r + 1 rows below the
// grid's frame top) of Grid: its band (kinds 1 and 2; only outlined with
// Outline; a blue dotted line under a leaf with Outline), its text and its
// amount at AmountX[0] (the amount for all Servings at AmountX[1] when given
// and Servings > 0). SkipLeaves prints nothing for leaves. Returns the row
// kind, rkFood when there is no node. Every text keeps to its column: the
// name (smaller, then cut as PrnNameIn cuts it) to the left of the first amount,
// or of TextRight when the caller prints the amounts itself; each amount,
// right-aligned, before the next amount's column or the grid's right edge.
// Continued marks a dish or group row repeated over the rest of its foods on
// a further page: its text ends in KonContinuedMark.
int KonTreeRowPrint(const TPrnGrid& Grid, const KonTreeNode* Node, int Mode, int Threshold, int Row, int Servings,
                    const std::vector<int>& AmountX, bool Outline, bool RootMode, bool SkipLeaves, int Size,
                    int TextRight = 0, bool Continued = false);
inline constexpr const char* KonContinuedMark = "（続き）";

// The amount texts of a row: per person "FloatTextPos(5, 1, grams)", and for
// all servings (grams x Servings, cut to a whole number above 4 servings)
// "FloatTextPos(6, 1, ...)"; empty when the grams are not positive.
std::string KonRowAmountText(double Grams);
std::string KonRowServingsText(double Grams, int Servings);

// The dish-class icon ClassNo (1..19) stretched into 64 x 64 dots at X, Y;
// nothing for ClassNo <= 0 or an unknown class.
void KonClassIconPrint(int X, int Y, int ClassNo);

// The footer of the day and weekly tables: the facility comment "Cm1" of the
// basic information (none while the menu kind is 2) in 10 pt and the user's
// short name at the right.
void KonPrnFooter(const TPrnRect& FooterRect);
// The comment the footer prints (CP932).
std::string KonPrnFooterComment();

// A date as the reports print it: "%4d年%2d月%2d日".
std::string KonPrnDateText(TDateTime Date);

// The items of the selection Sel in order (empty places left out).
std::vector<int> KonPrnSelItems(const TEiyouSelRec& Sel);

// A radar chart (EiyouRadarDraw) on the printer canvas inside Box: the radius
// is at most Radius and such that the labels (at 1.2 R, at the size that
// radius gives them) and the band at the chart limit stay whole inside the
// box and no label lies on another. A box too small for that gets no chart
// rather than one nobody can read. Returns the radius drawn, 0 for none.
int KonPrnRadar(const TPrnRect& Box, int Radius, int Mode, const std::string& MealText, const std::string& DietType,
                const TEiyouRec& Intake);
// The largest radius up to Radius whose chart of the axes of Mode fits Box
// with its labels apart; 0 when none does.
int KonPrnRadarRadius(const TPrnRect& Box, int Radius, int Mode, const std::string& DietType,
                      const TEiyouRec& Intake);
// A Radius for KonPrnRadar: as large as the box allows.
inline constexpr int KonPrnRadarAsBoxAllows = 1 << 20;

// The link of a list row: the number after its last comma ("%-40S , %5d"), so
// that a name may hold commas; 0 without a comma.
int KonRowLink(const std::string& Row);

// ---------------------------------------------------------------- the menu sheet

// Sheet modes: 1 the module style (and two-to-a-page batches), 2 the
// day-menu style (and one-a-page batches).
inline constexpr int SheetModeModule = 1;
inline constexpr int SheetModeDay = 2;

// The size class of a sheet: short for a module tree of up to 32 nodes in
// mode 1, tall otherwise.
struct TKonSheetForm {
  bool Tall = false;
  double TableHeightCm = 10.7;  // the ingredient table
  int TableRows = 34;
  int NutrientRowsMax = 27;
  int FoldBands = 2;
  double MemoHeightCm = 6.0;
  int MemoRows = 21;
};
inline constexpr int SheetShortNodesMax = 32;
TKonSheetForm KonSheetFormOf(int Mode, int NodeCount);
// The nutrient lines of a sheet: the smaller of the form's rows and the
// number of selected items.
int KonSheetNutrientRows(const TKonSheetForm& Form, int SelectedItems);

// One sheet of Menu with its tree on Layout (its nutrients, Sum, summed by
// the caller, over the items of Sel) in sheet mode Mode, numbered Page.
// Ingredient rows and memo lines that the sheet cannot hold go on to
// continuation sheets (a new page each, with the same head and the next
// number); a sheet in a band of a shared page (CanContinue false) says in its
// last line how many it left out instead. Returns the number of its last sheet.
int KonSheetPrint(const TPrnLayout& Layout, int Mode, KonTree& Tree, const TcKon& Menu, const TEiyouRec& Sum,
                  const TEiyouSelRec& Sel, bool CanContinue = true, int Page = 1);

// The mark in place of lines a print had no room for: "（ほか N 行）".
std::string KonLinesLeftOutText(int Lines);

// The sheet of the module open in the module window, with that window's editor
// tree, as one portrait job; picture folder of the modules. Its nutrient table
// takes the items of Sel, the selection the window shows. True when printed.
TPrnPrinted PrintMojSheet(const TcKon& Menu, KonTree& Tree, const TEiyouSelRec& Sel);
// The sheet of the day menu open in the day-menu window (picture folder of the
// current menu kind, sheet mode 2).
TPrnPrinted PrintDaySheet(const TcKon& Menu, KonTree& Tree, const TEiyouSelRec& Sel);

// The sheets of a list of menus of Kind: Mode 1 two to a page with the cut
// line between them (a menu of more than 32 nodes on a page of its own),
// Mode 2 one a page. Rows are list rows (the link after the last comma).
// No blank page follows the last sheet. A sheet is numbered by its place in
// the list (its continuation sheets on from it).
TPrnPrinted PrintKonSheets(const std::vector<std::string>& Rows, int Mode, int Kind);
TPrnPrinted PrintKonSheets(const std::vector<int>& Links, int Mode, int Kind);

// ---------------------------------------------------------------- the menu lists

// The sub-columns of a memo in the list with photo and memo: by the longest
// of its first 13 lines (in characters), three sub-columns and 18 lines
// under 30, two and 12 from 30 to 40, one and 6 above.
struct TKonMemoColumns {
  int Columns = 3;
  int MaxLines = 18;
};
TKonMemoColumns KonListMemoColumns(const std::vector<std::string>& Lines);

// "献立Modリスト" (Kind 0) or "当日献立リスト" of the listed rows, Style 1 a plain
// list, 2 a list with photo and memo; Category prints as "分類=%s".
TPrnPrinted PrintKonList(const std::string& Category, const std::vector<std::string>& Rows, int Style, int Kind);

// ---------------------------------------------------------------- the day menu table

// "☆ 当日献立表  ☆" of one diet type and day: breakfast, lunch and supper (0:
// no menu) in three columns, Variant 0 (A, with radar charts) or 1 (B). Its
// first page is numbered FirstPage, its continuation pages on from it.
TPrnPrinted PrintDayKonTable(const std::string& DietType, int LinkBreakfast, int LinkLunch, TDateTime Date,
                             int LinkSupper, int Variant, int FirstPage = 1);

// One day of a period.
struct TDayKonLinks {
  TDateTime Date = 0;
  int Breakfast = 0;
  int Lunch = 0;
  int Supper = 0;
};
// The day tables of a period, one page a day, gathered into one document
// (one PDF without a printer), numbered on from day to day. Printed when the
// document printed.
TPrnPrinted PrintDayKonPeriod(const std::string& DietType, const std::vector<TDayKonLinks>& Days, int Variant);

// ---------------------------------------------------------------- the food lists (KonPrinFoods.cpp)
// Portrait lists on a ruled table with a light-blue heading, paged by the
// table's rows; each opens and ends its own job. False when nothing printed.

// The ticked rows of a ranking list view as Title ("含有量の多い食品") for
// the item Nutrient: its columns wider than 5 pixels, after a 1-cm "No"
// column with WithNo. With no ticked row the job holds no page.
TPrnPrinted PrintRankList(const std::string& Title, const std::string& Nutrient, const QTreeWidget* ListView,
                          bool WithNo);
// The ingredient list of a period: ListView's caption the food, its first
// sub-item the used and its second the prepared amount; Period and DietType
// the screen's labels. 50 foods a page.
TPrnPrinted PrintZaiList(const std::string& Title, const std::string& Period, const std::string& DietType,
                         const QTreeWidget* ListView);
// The purchase order Title ("発注表") of the order grid (from row 1: food,
// amount, memo) for the supplier line "name,(not printed),phone,fax" and the
// order date text: the rows up to the last named one, at least two.
TPrnPrinted PrintOrderSheet(const std::string& Title, const std::string& OrderDate, const std::string& Supplier,
                            const TStringGrid* Grid);

// ---------------------------------------------------------------- the nutrient calculation sheet
// (KonPrinEiyou.cpp)

// The left edges of the sheet's columns in centimetres from the table's left:
// "食　材" 0, "量" 3.7, Count nutrient columns from 5.0 sharing 17 cm, and a
// last captionless one at 22.0 (no nutrient column for a Count of 0).
std::vector<double> EiyouSheetColumnsCm(int Count);
// The lines of the sheet's table: node count + 4 from 30 nodes on, else 34.
int EiyouSheetRows(int Nodes);
// The body lines of one page of the sheet's table below its heading (the
// units, the tree, the requirement and the intake) for a table of Rows lines:
// Rows - 1 while a line stays as high as its 8-pt text, else as many of
// that height as the table holds (the tree then goes on to further pages).
int EiyouSheetPageLines(int Rows);
// The requirement the sheet prints: that of the menu's diet type and meal,
// worked out here (the zero record for a module, Mode 1).
void EiyouSheetShoyou(int Mode, const TcKon& Menu, TEiyouRec& Shoyou);

// "栄養価算定表" of one menu on a landscape page: the tree's rows against the
// first Count items of the selection Sel (their names and units in
// EiyouLabelNames / EiyouLabelUnits), the requirement and the intake, the
// food-group table and the two charts. Mode 2 a day menu, 1 a module. True
// when the page printed.
TPrnPrinted PrintEiyouSheet(int Mode, KonTree& Tree, const TcKon& Menu, int Count, const TEiyouSelRec& Sel);

// ---------------------------------------------------------------- the diet-type exchange data sheet
// (KonPrinShokuSh.cpp)

// The three conversion memos of the diet type the diet-type table stands on,
// under the title " Title  ( name ) " on portrait pages of 65 lines, a new
// page after line 60. False when nothing printed (no diet type, cancelled).
TPrnPrinted PrintShokuShSheet(const std::string& Title);

// ---------------------------------------------------------------- the meal sheets for the kitchen
// (KonPrinMeal.cpp)

// The body lines of a meal sheet (line 0 the column's title).
inline constexpr int MealSheetRows = 50;
// Where the implementation table's memo of a column goes, for n tree lines
// (node i on line i + 1), e extra lines (from line n + 2) and m memo lines:
// each block that does not end by the last line goes to the continuation
// pages whole; the memo starts at line max(36, the lines above + 3).
struct TMealSheetFit {
  bool ExtraOver = false;
  bool MemoOver = false;
  int MemoStart = 36;
  bool operator==(const TMealSheetFit&) const = default;
};
TMealSheetFit MealSheetFitOf(int Nodes, int Extras, int Memos);
// The last line of the cooking instructions' dish box for J dish lines: max(10, J + 1).
int MealSheetDishBoxEnd(int DishLines);

// The meal sheets of meal Meal (0 "朝" .. 4 "一日") on Date over every diet
// type with a day menu of it, four to a landscape page, all pages in one
// document: Kind 1 the implementation table "献立実施表" "(厨房用)", Kind 2 the
// cooking instructions "献立調理説明書". A page whose memos do not fit is
// followed by continuation pages with the date line and the same page
// number. False when nothing printed (no menu, cancelled).
TPrnPrinted PrintMealSheets(int Kind, int Meal, TDateTime Date);
