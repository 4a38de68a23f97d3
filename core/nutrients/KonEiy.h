// Nutrient sums: the values of a food amount, of a list of ingredient lines
// and of a day, with the grams binned into twelve food groups; the meal share
// of a diet type and its targets for one meal or the day; the short summary
// text of the transfer file and the value texts of a record.
//
// A food's values come from the food-values cache (FoodValueCache.h), one
// lookup per line, so a sum never goes to the food table.
#pragma once
#include "core/data/FoodValueCache.h"
#include "core/records/EiyouRec.h"
#include "core/records/KMBKonEiyou.h"
#include "core/menus/KonZaiLine.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// ---------------------------------------------------------------- the nutrient record
// (TEiyouRec: core/records/EiyouRec.h)

inline constexpr int EiyouSumItems = 39;  // items 1..39 are summed from the food values
inline constexpr int EiyouGramsSlot = 40;
inline constexpr int EiyouNoBinSlot = 41;  // also slot 41 + bin for bins 1..12
inline constexpr int EiyouBinCount = 12;

// ---------------------------------------------------------------- sums

// The value per 100 g of item 1..39 of a food; 0 for an unknown code or item.
// The exclusion flag is not looked at.
double ShokuhinSeibunGet(const TFoodValueCache& Foods, std::string_view Code, int Item);
double ShokuhinSeibunGet(std::string_view Code, int Item);  // the program's cache

// Adds Grams of Food into R: items 1..39, slot 40 and the food's bin. A food
// left out of the sums ("栄養計算Ｆ" = 1) adds nothing, not even grams.
void EiyouAddFood(const TFoodValues& Food, double Grams, TEiyouRec& R);

// The record of one food amount (the zero record for an unknown or excluded food).
void ShokuhinEiyouCal(const TFoodValueCache& Foods, std::string_view Code, TEiyouRec& R, double Grams);
void ShokuhinEiyouCal(std::string_view Code, TEiyouRec& R, double Grams);

// One ingredient line as the sums need it.
struct TEiyouLine {
  std::string Code;
  double Grams = 0;
};
// The sum of the lines in order (plain double-precision running sums); lines
// whose food is unknown or excluded add nothing.
void ZaiLinesEiyouCal(const TFoodValueCache& Foods, std::span<const TEiyouLine> Lines, TEiyouRec& R);
void ZaiLinesEiyouCal(std::span<const TEiyouLine> Lines, TEiyouRec& R);
// Ingredient lines as the sums take them (food code and grams), in order.
std::vector<TEiyouLine> EiyouLinesOf(std::span<const TZaiLineRec> Lines);
// The same sum of stored lines (a menu read, a period load's menus).
void ZaiLinesEiyouCal(const TFoodValueCache& Foods, std::span<const TZaiLineRec> Lines, TEiyouRec& R);
void ZaiLinesEiyouCal(std::span<const TZaiLineRec> Lines, TEiyouRec& R);
// Adds B into A slot by slot (a day from its meals, a week from its days).
void EiyouRecAdd(TEiyouRec& A, const TEiyouRec& B);

// ---------------------------------------------------------------- sums of a menu tree

class KonTree;
class KonTreeNode;
class TEiyouGrid;

// The ingredient lines of one branch and the structure memo of its groups:
// SubTree2ZaiBuf of the node (KonZaiLine.h). Nullopt when the branch holds
// more lines or groups than a menu takes (with the message).
TZaiFill NodeZaiLinesFill(KonTreeNode& Group, std::string& Memo);

// Sets the group's amount to Grams, rescaling everything below it and
// summing every group above it again, then sums the foods of the branch into
// R.
void NodeEiyouCal(const TFoodValueCache& Foods, KonTreeNode& Group, TEiyouRec& R, double Grams);
void NodeEiyouCal(KonTreeNode& Group, TEiyouRec& R, double Grams);

// The record of one node: a food at its amount; a group above 0.001 g
// summed over its branch at its own amount; anything else (a group of no
// weight, a node without a record) the zero record.
void TreeNode2Eiyou(const TFoodValueCache& Foods, KonTreeNode& Node, TEiyouRec& R);
void TreeNode2Eiyou(KonTreeNode& Node, TEiyouRec& R);

// The sum of a whole menu tree: the number of its lines (Tree2ZaiBuf; -1
// when refused) and their nutrients (the zero record when refused).
struct TTreeEiyou {
  int lines = 0;
  TEiyouRec sum;
};
TTreeEiyou TreeEiyouCal(const TFoodValueCache& Foods, KonTree& Tree);
TTreeEiyou TreeEiyouCal(KonTree& Tree);

// Sums the group amounts of the tree again, then the tree (TreeEiyouCal),
// and writes the values of the items of Sel (the selection of the diet type
// shown) down column Col from row 1; returns the sum. Unless KeepAll, each row
// r from 1 is hidden when item r of Sel is not in EiyouSelSet and shown when it
// is.
TEiyouRec TreeEiyou2Grid(const TFoodValueCache& Foods, const TEiyouSelRec& Sel, int Col, KonTree& Tree,
                         TEiyouGrid& Grid, bool KeepAll);
TEiyouRec TreeEiyou2Grid(const TEiyouSelRec& Sel, int Col, KonTree& Tree, TEiyouGrid& Grid, bool KeepAll);
// TreeEiyou2Grid with every row kept, the twelve bin amounts of the sum down
// column Col of GroupGrid and the weight text of its grams; returns the sum.
TEiyouRec TreeEiyouDisp(const TFoodValueCache& Foods, const TEiyouSelRec& Sel, int Col, KonTree& Tree,
                        TEiyouGrid& Grid, std::string& Weight, TEiyouGrid& GroupGrid);
TEiyouRec TreeEiyouDisp(const TEiyouSelRec& Sel, int Col, KonTree& Tree, TEiyouGrid& Grid, std::string& Weight,
                        TEiyouGrid& GroupGrid);

// ---------------------------------------------------------------- shares and targets

// Meal numbers: 0 the whole day, 1 朝, 2 昼, 3 夕, 4 間; 5 (the day total of
// the meal slots) counts as 0. The week table's share options are
// nutrientItems().DayShareOptions (TDayShareOptions, KMBKonEiyou.h).

// The shares of a diet type ("一日", "朝", "昼", "夕").
struct TMealShares {
  int Day = 0, Asa = 0, Hiru = 0, Yuu = 0;
};
// The share of the day that meal Meal carries. A day share of 0 becomes
// 朝 + 昼 + 夕; the snack's share is what the day leaves, never below 0; a
// meal ratio of exactly 0 counts as 0.3. The whole day is 1.0, or with the
// shown-meals option the shares of the shown meals divided by the day share.
double MealRatio(const TMealShares& Shares, int Meal, const TDayShareOptions& Options);

// MealRatio of the named diet type from the diet-type cache; 0 when the name
// is not loaded.
double ShokuShMealRatio(std::string_view Name, int Meal);

// The targets of a diet type for one meal or the day. Source 2: for every item
// with a target field (EiyouItemColA) slot i := that field of the diet-type row
// times the meal ratio, and the bins 1..12 (slots 42..53) := its twelve
// food-group amounts times the ratio. An unknown name gives the zero record.
// Source 1 (the per-person targets) is not kept by this program and gives the
// zero record. Returns the ratio used.
double ShoyouryouMealGet(int Source, std::string_view Name, int Meal, TEiyouRec& R);
// The same from a given row.
double ShoyouryouFromRow(const TShokuShRow& Row, int Meal, TEiyouRec& R);

// ---------------------------------------------------------------- texts

// The diet type's own selection (ShokuShEiKoumoku(Name)): for its shown items
// in order, at most MaxItems of them, " %7s %5s %3s" of label, trimmed value text
// (width 4) of R and unit, joined with "=".
std::string EiyouSummaryText(std::string_view Name, const TEiyouRec& R, int MaxItems);

// For the items of Sel in order, up to N of them: EiKoumokuIdxSet(item, 4,
// R[item]) and the trimmed name and unit added to the two lists.
// Returns the number added (to nutrientItems().EiyouLabelNames and
// EiyouLabelUnits). Empty places of the selection (item 0) are passed over.
int EiKoumokuLabelsAdd(const TEiyouSelRec& Sel, const TEiyouRec& R, int N);

// nutrientItems().EiyouShowIdx := the item numbers of Sel in order (only
// those in EiyouSelSet when ShownOnly); returns their number.
int EiyouShowIdxBuild(const TEiyouSelRec& Sel, bool ShownOnly);
// EiyouValTexts[p] := EiyouValText of item EiyouShowIdx[p] for p < Count;
// true when at least one value was above 0.
bool EiyouShowValStrSet(const TEiyouRec& R, int Count, int Width);
// The same over the first Count items of Sel; true when Count > 0.
bool EiyouValStrSet(const TEiyouSelRec& Sel, const TEiyouRec& R, int Count, int Width);

// "" when Grams is not above 0, else "###0.0".
std::string EiyouWeightText(double Grams);
// "%5.1f" of a bin amount, "" for 0.
std::string EiyouGroupText(double Grams);

// ---------------------------------------------------------------- grid writers

// What the grid writers need of a grid (a screen adapts its string grid);
// cells are (column, row) from 0.
class TEiyouGrid {
 public:
  virtual ~TEiyouGrid() = default;
  virtual int ColCount() const = 0;
  virtual int RowCount() const = 0;
  virtual void SetColCount(int Count) = 0;
  virtual void SetRowCount(int Count) = 0;
  virtual void SetCell(int Col, int Row, const std::string& Text) = 0;
  // A hidden row keeps its cells but takes no height.
  virtual void SetRowHidden(int Row, bool Hidden) = 0;
};

// Directions: 1 the items run down the rows of one column, 2 along the
// columns of one row; any other value writes nothing. Every writer grows the
// grid to hold the cells it writes.
//
// The names of the items of Sel into line First + i of the fixed line
// (direction 1: column Fixed, row First + i; direction 2: column First + i, row
// Fixed), with the unit in the next column (1) or row (2) when WithUnit. The
// grid has at least Count + 1 rows (direction 2 also Count + 1 columns).
void EiyouItem2Grid(const TEiyouSelRec& Sel, TEiyouGrid& Grid, int Fixed, int First, int Direction, bool WithUnit);
// The value texts (width 4) of the items of Sel: entry p into
// (Line, First + p) for direction 1 and into (First + p, Line) for direction
// 2, so that each value stands beside the name EiyouItem2Grid wrote.
void EiyouVal2Grid(const TEiyouSelRec& Sel, TEiyouGrid& Grid, int Line, int First, int Direction, const TEiyouRec& R);
// The twelve bin amounts ("%5.1f", "" for 0) into rows 1..12 of column Line
// (direction 1) or columns 0..11 of row Line (direction 2).
void ShokuhinGun2Grid(TEiyouGrid& Grid, int Line, int Direction, const TEiyouRec& R);
// The values of one food amount down (1) or along (2) line Line from place 1.
void ShokuhinEiyou2Grid(const TEiyouSelRec& Sel, std::string_view Code, TEiyouGrid& Grid, int Line, int Direction,
                        double Grams);
