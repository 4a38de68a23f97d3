/*
 * Turns food codes and gram amounts into nutrient sums, works out meal targets, and writes both as
 * texts and grid cells. A food's share enters a TEiyouRec through EiyouAddFood, which also keeps
 * the gram total and the grams of each food group in slots of that record. Menu trees are first
 * flattened to lines of code and amount, then summed like a plain list. Targets fill the same kind
 * of record, so the writers below serve both. Overloads without a food cache pass on
 * foodIndex().FoodValues. The label, value and shown-item lists live in nutrientItems(), so each
 * call changes what later readers find there.
 */
#include "core/nutrients/KonEiy.h"

#include "core/data/FoodIdx.h"
#include "core/menus/KonTree.h"
#include "core/menus/PTreeVKyu.h"
#include "foundation/text/PbasStr.h"
#include "platform/Cp932.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>


// ---------------------------------------------------------------- sums

double ShokuhinSeibunGet(const TFoodValueCache& Foods, std::string_view Code, int Item) {
  const TFoodValues* f = Foods.Find(Code);
  // An unknown code and an item outside 1 to EiyouSumItems both give 0.0, which the caller can't
  // tell from a real zero.
  if (!f || Item < 1 || Item > EiyouSumItems) return 0.0;
  return f->Item[static_cast<std::size_t>(Item)];
}

double ShokuhinSeibunGet(std::string_view Code, int Item) { return ShokuhinSeibunGet(foodIndex().FoodValues, Code, Item); }

// Adds to what R already holds, so callers clear it before the first food. Food values count per
// 100 g: 50 g of a food with 12 in an item adds 50 * 12 / 100 = 6.
void EiyouAddFood(const TFoodValues& Food, double Grams, TEiyouRec& R) {
  // Such a food leaves the record untouched, so its grams are missing from the total and the
  // groups as well.
  if (Food.CalcFlag == 1) return;
  // The record and the food's values never overlap: told so, the compiler
  // works the share and the sum of each item on whole vectors in one pass.
  double* __restrict sum = R.V.data();
  const double* __restrict item = Food.Item.data();
  for (std::size_t i = 1; i <= EiyouSumItems; ++i) sum[i] += Grams * item[i] / 100.0;
  R[EiyouGramsSlot] += Grams;
  // The clamp keeps the index inside the group slots: a negative Bin counts as 0, the slot for no
  // group, and one above EiyouBinCount goes to the last group.
  R[EiyouNoBinSlot + std::clamp(Food.Bin, 0, EiyouBinCount)] += Grams;
}

void ShokuhinEiyouCal(const TFoodValueCache& Foods, std::string_view Code, TEiyouRec& R, double Grams) {
  // Cleared before the lookup, so an unknown code leaves an empty record and not the previous
  // food's values.
  R.Clear();
  if (const TFoodValues* f = Foods.Find(Code)) EiyouAddFood(*f, Grams, R);
}

void ShokuhinEiyouCal(std::string_view Code, TEiyouRec& R, double Grams) {
  ShokuhinEiyouCal(foodIndex().FoodValues, Code, R, Grams);
}

// Clears once and then accumulates, so a code that occurs twice counts twice. Lines with an
// unknown code are passed over, their grams included.
void ZaiLinesEiyouCal(const TFoodValueCache& Foods, std::span<const TEiyouLine> Lines, TEiyouRec& R) {
  R.Clear();
  for (const auto& line : Lines)
    if (const TFoodValues* f = Foods.Find(line.Code)) EiyouAddFood(*f, line.Grams, R);
}

void ZaiLinesEiyouCal(std::span<const TEiyouLine> Lines, TEiyouRec& R) { ZaiLinesEiyouCal(foodIndex().FoodValues, Lines, R); }

std::vector<TEiyouLine> EiyouLinesOf(std::span<const TZaiLineRec> Lines) {
  std::vector<TEiyouLine> out;
  out.reserve(Lines.size());
  for (const auto& line : Lines) out.push_back({line.Code.str(), line.Amount});
  return out;
}

// Same sum as over TEiyouLine, without building that list. GroupFlag is not tested here: a line
// counts exactly when its code is found in Foods.
void ZaiLinesEiyouCal(const TFoodValueCache& Foods, std::span<const TZaiLineRec> Lines, TEiyouRec& R) {
  R.Clear();
  for (const TZaiLineRec& line : Lines)
    if (const TFoodValues* f = Foods.Find(line.Code.str())) EiyouAddFood(*f, line.Amount, R);
}

void ZaiLinesEiyouCal(std::span<const TZaiLineRec> Lines, TEiyouRec& R) { ZaiLinesEiyouCal(foodIndex().FoodValues, Lines, R); }

// ---------------------------------------------------------------- sums of a menu tree

TZaiFill NodeZaiLinesFill(KonTreeNode& Group, std::string& Memo) { return SubTree2ZaiBuf(Group, Memo); }

void NodeEiyouCal(const TFoodValueCache& Foods, KonTreeNode& Group, TEiyouRec& R, double Grams) {
  // Has to come before the walk, which reads the amounts as this call leaves them in the branch.
  // The tree itself is passed for change, not a copy.
  TreeNodeRyouSet(Group, 1, Grams);
  // The sum needs only the branch's foods in order: it goes past the limits
  // of the stored form, which a menu that could be saved always meets.
  std::vector<TEiyouLine> lines;
  std::vector<const KonTreeNode*> stack;
  // Children go on the stack last first, so that they come off in menu order. Group itself is not
  // pushed: only what lies below it is summed.
  for (int i = Group.ChildCount() - 1; i >= 0; --i) stack.push_back(Group.Child(i));
  while (!stack.empty()) {
    const KonTreeNode* n = stack.back();
    stack.pop_back();
    // A group counts through its foods alone. Adding its own amount too would count the same grams
    // twice.
    if (n->IsGroup()) {
      for (int i = n->ChildCount() - 1; i >= 0; --i) stack.push_back(n->Child(i));
    } else if (n->HasData) {
      lines.push_back({n->Data.Line.Code.str(), n->Data.Line.Amount});
    }
  }
  ZaiLinesEiyouCal(Foods, lines, R);
}

void NodeEiyouCal(KonTreeNode& Group, TEiyouRec& R, double Grams) { NodeEiyouCal(foodIndex().FoodValues, Group, R, Grams); }

// A node without children is looked up by its own code and amount; one with children is summed
// from its branch. Without data, or with children and an amount of 0.001 g or less, the record
// stays cleared.
void TreeNode2Eiyou(const TFoodValueCache& Foods, KonTreeNode& Node, TEiyouRec& R) {
  R.Clear();
  if (!Node.HasData) return;
  const double grams = Node.Data.Line.Amount;
  if (!Node.HasChildren()) ShokuhinEiyouCal(Foods, Node.Data.Line.Code.str(), R, grams);
  else if (grams > 0.001) NodeEiyouCal(Foods, Node, R, grams);
}

void TreeNode2Eiyou(KonTreeNode& Node, TEiyouRec& R) { TreeNode2Eiyou(foodIndex().FoodValues, Node, R); }

TTreeEiyou TreeEiyouCal(const TFoodValueCache& Foods, KonTree& Tree) {
  std::string memo;
  const TZaiFill lines = Tree2ZaiBuf(Tree, memo);
  TTreeEiyou out;
  if (!lines) {
    // Marks a tree that could not be turned into lines, as distinct from a count of 0; the sum
    // keeps its initial state.
    out.lines = -1;
    return out;
  }
  ZaiLinesEiyouCal(Foods, *lines, out.sum);
  out.lines = static_cast<int>(lines->size());
  return out;
}

TTreeEiyou TreeEiyouCal(KonTree& Tree) { return TreeEiyouCal(foodIndex().FoodValues, Tree); }

TEiyouRec TreeEiyou2Grid(const TFoodValueCache& Foods, const TEiyouSelRec& Sel, int Col, KonTree& Tree,
                         TEiyouGrid& Grid, bool KeepAll) {
  // The amounts of every top node are brought up to date first, because the sum on the next line
  // reads them from the tree.
  for (int i = 0; i < Tree.TopCount(); ++i) TreeRyouSum(*Tree.Top(i));
  const TEiyouRec sum = TreeEiyouCal(Foods, Tree).sum;
  EiyouVal2Grid(Sel, Grid, Col, 1, 1, sum);
  if (KeepAll) return sum;
  const auto& items = Sel.Items;
  // Item p was written to row p + 1, hence r - 1 here; row 0 is left as it is. Rows past the
  // selection get item 0 and are hidden: with Count 3, row 4 gives p = 3 and no item. Setting the
  // state both ways brings back a row hidden by an earlier call.
  for (int r = 1; r < Grid.RowCount(); ++r) {
    const std::size_t p = static_cast<std::size_t>(r - 1);
    const int item = static_cast<int>(p) < Sel.Count && p < items.size() ? items[p] : 0;
    const bool shown = item > 0 && static_cast<std::size_t>(item) < nutrientItems().EiyouSelSet.size() &&
                       nutrientItems().EiyouSelSet.test(static_cast<std::size_t>(item));
    Grid.SetRowHidden(r, !shown);
  }
  return sum;
}

TEiyouRec TreeEiyou2Grid(const TEiyouSelRec& Sel, int Col, KonTree& Tree, TEiyouGrid& Grid, bool KeepAll) {
  return TreeEiyou2Grid(foodIndex().FoodValues, Sel, Col, Tree, Grid, KeepAll);
}

TEiyouRec TreeEiyouDisp(const TFoodValueCache& Foods, const TEiyouSelRec& Sel, int Col, KonTree& Tree,
                        TEiyouGrid& Grid, std::string& Weight, TEiyouGrid& GroupGrid) {
  // KeepAll is true, so this path changes no row's visibility.
  const TEiyouRec sum = TreeEiyou2Grid(Foods, Sel, Col, Tree, Grid, true);
  ShokuhinGun2Grid(GroupGrid, Col, 1, sum);
  Weight = EiyouWeightText(sum[EiyouGramsSlot]);
  return sum;
}

TEiyouRec TreeEiyouDisp(const TEiyouSelRec& Sel, int Col, KonTree& Tree, TEiyouGrid& Grid, std::string& Weight,
                        TEiyouGrid& GroupGrid) {
  return TreeEiyouDisp(foodIndex().FoodValues, Sel, Col, Tree, Grid, Weight, GroupGrid);
}

void EiyouRecAdd(TEiyouRec& A, const TEiyouRec& B) {
  // Runs to the end of the array and not just to EiyouSumItems, so the slots behind the summed
  // items are added too.
  for (std::size_t i = 1; i < A.V.size(); ++i) A.V[i] += B.V[i];
}

// ---------------------------------------------------------------- shares and targets

double MealRatio(const TMealShares& Shares, int Meal, const TDayShareOptions& Options) {
  // Meals 0 and 5 both mean the whole day, 1 to 4 are the entries of share below, and any other
  // number gives 0.0.
  if (Meal == 5) Meal = 0;
  if (Meal < 0 || Meal > 4) return 0.0;
  const int three = Shares.Asa + Shares.Hiru + Shares.Yuu;
  // A day share of 0 counts as not set and is replaced by the sum of the three meals.
  const int day = Shares.Day != 0 ? Shares.Day : three;
  // The snack carries what the day leaves over; a day share below the three
  // meals leaves nothing (never a negative target).
  const int share[5] = {day, Shares.Asa, Shares.Hiru, Shares.Yuu, std::max(0, day - three)};
  if (Meal == 0) {
    // With Day 100 and meals of 25, 35 and 30, the snack gets 10; if only the first two are shown,
    // the result is 60 / 100 = 0.6. The test on day also keeps the division below from a zero
    // divisor.
    if (!Options.ShownMealsOnly || day <= 0) return 1.0;
    // The part of the day that the shown meals carry, against the day's own
    // share (the shares need not add up to 100).
    int shown = 0;
    for (int m = 1; m <= 4; ++m)
      if (Options.MealShown[static_cast<std::size_t>(m)]) shown += share[m];
    return static_cast<double>(shown) / day;
  }
  const double ratio = day != 0 ? static_cast<double>(share[Meal]) / day : 0.0;
  // A single meal whose share comes to 0 gets 0.3 of the day instead.
  return ratio == 0.0 ? 0.3 : ratio;
}

namespace {
TMealShares sharesOf(const TShokuShRow& Row) {
  // Filled by position, so the order must stay that of the fields in TMealShares.
  return {Row.Int(shokush::Day), Row.Int(shokush::Asa), Row.Int(shokush::Hiru), Row.Int(shokush::Yuu)};
}
}  // namespace

double ShokuShMealRatio(std::string_view Name, int Meal) {
  const TShokuShRow* row = ShokuShRowOf(Name);
  return row ? MealRatio(sharesOf(*row), Meal, nutrientItems().DayShareOptions) : 0.0;
}

// The row holds values for the whole day, each scaled by the meal's ratio: 2000 at 0.25 becomes
// 500. Items without a column keep the cleared value. The ratio is returned for the caller's own
// use.
double ShoyouryouFromRow(const TShokuShRow& Row, int Meal, TEiyouRec& R) {
  R.Clear();
  const double ratio = MealRatio(sharesOf(Row), Meal, nutrientItems().DayShareOptions);
  const int items = std::min(EiyouItemCount(), EiyouItemMax);
  for (int i = 1; i <= items; ++i)
    if (const int col = EiyouItemColAOf(i); col != 0) R[i] = Row.Number(col) * ratio;
  // The group columns lie side by side: group 1 is read from FirstGroup, group 3 from FirstGroup +
  // 2.
  for (int b = 1; b <= EiyouBinCount; ++b)
    R[EiyouNoBinSlot + b] = Row.Number(shokush::FirstGroup + b - 1) * ratio;
  return ratio;
}

double ShoyouryouMealGet(int Source, std::string_view Name, int Meal, TEiyouRec& R) {
  R.Clear();
  // Only source 2 has targets in this table; for others the record comes back cleared with ratio
  // 0.0.
  if (Source != 2) return 0.0;
  const TShokuShRow* row = ShokuShRowOf(Name);
  return row ? ShoyouryouFromRow(*row, Meal, R) : 0.0;
}

// ---------------------------------------------------------------- texts

std::string EiyouSummaryText(std::string_view Name, const TEiyouRec& R, int MaxItems) {
  const TEiyouSelRec sel = ShokuShEiKoumoku(Name);
  std::string out;
  int taken = 0;
  for (int item : sel.Items) {
    if (taken >= MaxItems) break;
    // The range check must stand before the set is asked. Skipped items don't use up MaxItems,
    // since taken grows only when an entry is written.
    if (item < 1 || item > EiyouItemMax || !nutrientItems().EiyouSelSet.test(static_cast<std::size_t>(item))) continue;
    if (taken > 0) out += '=';
    out += txt::format(" %7s %5s %3s", EiyouItemLabelOf(item).c_str(),
                       TrimBlanksW(EiyouValText(item, 4, R[item])).c_str(), EiyouItemUnitOf(item).c_str());
    ++taken;
  }
  return out;
}

// Appends to the shared lists without clearing them, so repeated calls add up. Name and unit are
// pushed together, which keeps both lists at matching positions.
int EiKoumokuLabelsAdd(const TEiyouSelRec& Sel, const TEiyouRec& R, int N) {
  int added = 0;
  for (int item : Sel.Items) {
    if (added >= N) break;
    if (item < 1 || item > EiyouItemMax) continue;
    // Must precede the two reads of EkoumokIdx, which is shared and holds one item at a time.
    EiKoumokuIdxSet(item, 4, R[item]);
    nutrientItems().EiyouLabelNames.push_back(TrimBlanksW(nutrientItems().EkoumokIdx.Name));
    nutrientItems().EiyouLabelUnits.push_back(TrimBlanksW(nutrientItems().EkoumokIdx.Unit));
    ++added;
  }
  return added;
}

// Rebuilds the list without gaps: a selection of 5, 0, 9 becomes 5, 9, so positions here can
// differ from those in Sel.
int EiyouShowIdxBuild(const TEiyouSelRec& Sel, bool ShownOnly) {
  nutrientItems().EiyouShowIdx.clear();
  for (int item : Sel.Items) {
    if (item < 1 || item > EiyouItemMax) continue;
    if (ShownOnly && !nutrientItems().EiyouSelSet.test(static_cast<std::size_t>(item))) continue;
    nutrientItems().EiyouShowIdx.push_back(item);
  }
  return static_cast<int>(nutrientItems().EiyouShowIdx.size());
}

namespace {
std::string valueText7(const TEiyouRec& R, int item, int width) {
  if (item < 1 || item >= static_cast<int>(R.V.size())) return {};
  // Cut by cutBytes so that the limit of 7 bytes never splits a double-byte character.
  return cp932::cutBytes(EiyouValText(item, width, R[item]), 7);
}
void resetValTexts(int count) {
  // Drops all former texts and keeps at least 41 entries: a count of 10 gives 41, a count of 50
  // gives 50. Callers can then write any position below their count.
  nutrientItems().EiyouValTexts.assign(static_cast<std::size_t>(std::max(41, count)), std::string());
}
}  // namespace

// Takes its items from EiyouShowIdx, so EiyouShowIdxBuild has to run first. The result tells
// whether a listed value is above zero, judged by the number and not by its rounded text.
bool EiyouShowValStrSet(const TEiyouRec& R, int Count, int Width) {
  resetValTexts(Count);
  bool any = false;
  const std::vector<int>& shown = nutrientItems().EiyouShowIdx;
  for (int p = 0; p < Count; ++p) {
    const int item = static_cast<std::size_t>(p) < shown.size() ? shown[static_cast<std::size_t>(p)] : 0;
    nutrientItems().EiyouValTexts[static_cast<std::size_t>(p)] = valueText7(R, item, Width);
    if (item >= 1 && item < static_cast<int>(R.V.size()) && R[item] > 0) any = true;
  }
  return any;
}

// Positions follow Sel directly, so an invalid item leaves an empty text in its place instead of
// closing the gap.
bool EiyouValStrSet(const TEiyouSelRec& Sel, const TEiyouRec& R, int Count, int Width) {
  resetValTexts(Count);
  for (int p = 0; p < Count; ++p) {
    const auto& items = Sel.Items;
    const int item = static_cast<std::size_t>(p) < items.size() ? items[static_cast<std::size_t>(p)] : 0;
    nutrientItems().EiyouValTexts[static_cast<std::size_t>(p)] = valueText7(R, item, Width);
  }
  return Count > 0;
}

std::string EiyouWeightText(double Grams) {
  // Written as a negation so that NaN gives an empty text too, like zero and negative grams.
  if (!(Grams > 0)) return {};
  return EiyouFixedText(0, 1, Grams);
}

std::string EiyouGroupText(double Grams) {
  if (Grams == 0) return {};
  return EiyouFixedText(5, 1, Grams);
}

// ---------------------------------------------------------------- grid writers

namespace {
void putCell(TEiyouGrid& g, int col, int row, const std::string& text) {
  if (col < 0 || row < 0) return;
  // The grid only ever grows here: writing column 5 of a grid with 3 columns makes it 6 wide.
  // Negative positions are ignored.
  if (g.ColCount() <= col) g.SetColCount(col + 1);
  if (g.RowCount() <= row) g.SetRowCount(row + 1);
  g.SetCell(col, row, text);
}
}  // namespace

// Direction 1 lists the items downwards with the names in column Fixed, 2 lists them across with
// the names in row Fixed; units go one further. A position without an item is written as empty
// text, which wipes what stood there.
void EiyouItem2Grid(const TEiyouSelRec& Sel, TEiyouGrid& Grid, int Fixed, int First, int Direction, bool WithUnit) {
  if (Direction != 1 && Direction != 2) return;
  const int count = Sel.Count;
  if (Grid.RowCount() < count + 1) Grid.SetRowCount(count + 1);
  if (Direction == 2 && Grid.ColCount() < count + 1) Grid.SetColCount(count + 1);
  for (int i = 0; i < count; ++i) {
    const int item = static_cast<std::size_t>(i) < Sel.Items.size() ? Sel.Items[static_cast<std::size_t>(i)] : 0;
    const std::string name = item > 0 ? EiyouItemName(item) : std::string();
    const std::string unit = item > 0 ? EiyouItemUnitOf(item) : std::string();
    if (Direction == 1) {
      putCell(Grid, Fixed, First + i, name);
      if (WithUnit) putCell(Grid, Fixed + 1, First + i, unit);
    } else {
      putCell(Grid, First + i, Fixed, name);
      if (WithUnit) putCell(Grid, First + i, Fixed + 1, unit);
    }
  }
}

// Lines up with EiyouItem2Grid when First and Direction are the same, since both place position p
// at First + p.
void EiyouVal2Grid(const TEiyouSelRec& Sel, TEiyouGrid& Grid, int Line, int First, int Direction, const TEiyouRec& R) {
  if (Direction != 1 && Direction != 2) return;
  const auto& items = Sel.Items;
  for (int p = 0; p < Sel.Count; ++p) {
    const int item = static_cast<std::size_t>(p) < items.size() ? items[static_cast<std::size_t>(p)] : 0;
    const std::string text = item > 0 && item < static_cast<int>(R.V.size()) ? EiyouValText(item, 4, R[item]) : "";
    if (Direction == 1) putCell(Grid, Line, First + p, text);
    else putCell(Grid, First + p, Line, text);
  }
}

void ShokuhinGun2Grid(TEiyouGrid& Grid, int Line, int Direction, const TEiyouRec& R) {
  if (Direction != 1 && Direction != 2) return;
  for (int b = 1; b <= EiyouBinCount; ++b) {
    const std::string text = EiyouGroupText(R[EiyouNoBinSlot + b]);
    // Downwards, group b goes to row b, but across it goes to column b - 1: group 3 lands in row 3
    // or in column 2.
    if (Direction == 1) putCell(Grid, Line, b, text);
    else putCell(Grid, b - 1, Line, text);
  }
}

void ShokuhinEiyou2Grid(const TEiyouSelRec& Sel, std::string_view Code, TEiyouGrid& Grid, int Line, int Direction,
                        double Grams) {
  TEiyouRec r;
  ShokuhinEiyouCal(Code, r, Grams);
  EiyouVal2Grid(Sel, Grid, Line, 1, Direction, r);
}
