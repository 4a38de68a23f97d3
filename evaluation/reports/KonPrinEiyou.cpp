// KonPrin, the nutrient calculation sheet "栄養価算定表" of one menu: a
// landscape page with every row of the menu tree against the selected
// nutrients, the requirement and the intake under them, the food-group table
// and the two sufficiency charts.
#include "evaluation/reports/KonPrin.h"

#include "core/menus/KonTree.h"
#include "core/nutrients/KonEiy.h"
#include "core/records/KMBKonEiyou.h"
#include "evaluation/charts/PChart.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/text/PbasStr.h"
#include "platform/Text.h"

#include <algorithm>

std::vector<double> EiyouSheetColumnsCm(int Count) {
  std::vector<double> x = {0.0, 3.7};
  if (Count > 0) {
    const double s = (22.0 - 5.0) / Count;
    for (int k = 0; k < Count; ++k) x.push_back(5.0 + k * s);
  }
  x.push_back(22.0);
  return x;
}

int EiyouSheetRows(int Nodes) { return Nodes >= 30 ? Nodes + 4 : 34; }

namespace {

// The table: 18 cm high, its heading two caption lines high, a line never
// lower than an 8-pt text with its rules clear of it.
constexpr double kTableCm = 18.0, kHeadCm = 0.8, kLineMinCm = 0.36;

}  // namespace

int EiyouSheetPageLines(int Rows) {
  const int lines = std::max(1, Rows - 1);
  const double room = kTableCm - kHeadCm;
  if (room / lines >= kLineMinCm) return lines;
  return static_cast<int>(room / kLineMinCm);
}

void EiyouSheetShoyou(int Mode, const TcKon& Menu, TEiyouRec& Shoyou) {
  Shoyou.Clear();
  if (Mode == SheetModeModule || Menu.Kind == 0 || Menu.KonShubetsu.empty()) return;
  int meal = AsaYuuIndex(Menu.MealText);
  if (meal < 0 || meal > 4) meal = 5;
  ShoyouryouMealGet(konSession().KonMode, Menu.KonShubetsu.str(), meal, Shoyou);
}

namespace {

constexpr TColor kShownColumn = 0xCFFF9F;
constexpr TColor kBlack = 0;

void eiyouHeader(const TPrnRect& Header, int Mode, const TcKon& Menu) {
  TPrnRect R = Header;
  R.Bottom -= PrnCm(0.1);
  PrnRoundBox(R, 30, 30, 5, PrnBrush::Clear, 0xFFFFFF);
  const int y = PrnCenterByPoints(10, R.Top, R.Bottom);
  if (Mode == SheetModeModule) {
    if (Menu.KonShubetsu1 > 0) KonClassIconPrint(R.Left + PrnCm(0.5), R.Top + PrnCm(0.1), Menu.KonShubetsu1);
    // The header is one line high: the dish class stands after the creator,
    // not under the name, where the two lines would print over each other.
    PrnTextAt(R.Left + PrnCm(3.3), PrnCenterByPoints(12, R.Top, R.Bottom), txt::format("☆ %s", Menu.KonName.c_str()),
              12, printSettings().KsysPrnColors.DpTait);
    PrnTextAt(R.Left + PrnCm(20), y, txt::format("料理分類:[ %s ]", Menu.KonShubetsu.c_str()), 10,
              printSettings().KsysPrnColors.DpTait);
  } else {
    PrnTextAt(R.Left + PrnCm(2), y, txt::format("食種:[ %s ]", Menu.KonShubetsu.c_str()), 10, printSettings().KsysPrnColors.DpTait);
    PrnTextAt(R.Left + PrnCm(8), y, txt::format("朝夕:[ %s ]", Menu.MealText.c_str()), 10, printSettings().KsysPrnColors.DpTait);
  }
  PrnTextAt(R.Left + PrnCm(11), y, "作成日  " + KonPrnDateText(Menu.MakeDate), 10, kBlack);
  PrnTextAt(R.Left + PrnCm(16.5), y, "作成者  " + Menu.MakerCode.str(), 8, kBlack);
  PrnDateMark(R);
}

// The top of table line Line, and the y that centres a text of Size in it.
int lineTop(const TPrnGrid& g, int Line) { return g.Frame.Top + Line * g.RowHeight; }
int lineText(const TPrnGrid& g, int Line, int Size) {
  return PrnCenterByPoints(Size, lineTop(g, Line), lineTop(g, Line) + g.RowHeight);
}

// The room a text keeps from the rule at its right.
int gap() { return PrnCm(0.05); }

// A figure in column Col of the table, ending 0.05 cm before its right rule,
// a size smaller rather than cut when the column is narrow.
void figureIn(const std::vector<int>& X, std::size_t Col, int Y, const std::string& Text, TColor Color) {
  const int left = X[Col] + gap(), right = X[Col + 1] - gap();
  PrnTextIn(left, right, Y, Text, PrnSizeToFit(Text, right - left, 8), Color, true);
}

// A tree row on line Line: its band, text and amount, and the node's values.
void eiyouTreeRow(const TPrnGrid& g, KonTreeNode& Node, int Mode, int Line, const std::vector<int>& X, int Count,
                  const TEiyouSelRec& Sel) {
  const TKonRowText t = KonTreeRowText(Node, 2, true, 8, Mode == SheetModeModule ? KonRowModeModule : KonRowModeDay);
  const int x = g.Frame.Left + PrnCm(t.IndentCm);
  const int top = lineTop(g, Line);
  if (t.Kind == rkDish || t.Kind == rkGroup) {
    const int left = t.Kind == rkDish ? g.Frame.Left : x - PrnCm(0.05);
    PrnRoundBox({left, top, g.Frame.Right - 2, top + g.RowHeight - 1}, 20, 20, 1, PrnBrush::Solid,
                t.Kind == rkDish ? printSettings().KsysPrnColors.DpG1 : printSettings().KsysPrnColors.DpG2);
  }
  if (!t.Text.empty())
    PrnNameIn(x, X[1] - gap(), lineText(g, Line, t.TextSize), t.Text, t.TextSize, t.Color,
              std::min(t.TextSize, PrnSmallestSize));
  if (!Node.HasData || Node.Data.Line.Amount <= 0) return;
  const int y = lineText(g, Line, 8);
  figureIn(X, 1, y, FloatTextPos(5, 1, Node.Data.Line.Amount), kBlack);
  TEiyouRec rec;
  TreeNode2Eiyou(Node, rec);
  const int valued = std::min(Count, 29);
  EiyouValStrSet(Sel, rec, valued, 4);
  for (int k = 0; k < valued; ++k) figureIn(X, 2 + k, y, nutrientItems().EiyouValTexts[static_cast<std::size_t>(k)], kBlack);
}

// A closing row: its caption, and unless Empty the grams and every item's value of R.
void eiyouSumRow(const TPrnGrid& g, int Line, const char* Caption, const TEiyouRec& R, bool Empty, TColor Color,
                 const std::vector<int>& X, const std::vector<int>& Items) {
  const int y = lineText(g, Line, 8);
  PrnTextIn(g.Frame.Left + PrnCm(0.3), X[1] - gap(), y, Caption, 8, Color);
  if (Empty) return;
  figureIn(X, 1, y, FixedText(4, 0, R[EiyouGramsSlot]), Color);
  for (std::size_t k = 0; k < Items.size(); ++k) figureIn(X, 2 + k, y, EiyouValText(Items[k], 4, R[Items[k]]), Color);
}

TPrnRect eiyouGroupTable(const TPrnLayout& L, const TEiyouRec& Sum) {
  const int left = L.Body.Left + PrnCm(22.5);
  const TPrnGrid g =
      PrnGridFromRect({left, L.Body.Top, L.Body.Right, L.Body.Top}, 3, 13, PrnDotsToCm(L.Body.Right - left), 13 * 0.4);
  for (int i = 1; i <= EiyouBinCount; ++i) {
    const int top = lineTop(g, i);
    PrnBox({g.Frame.Left + 2, top + 2, g.Frame.Right - 2, top + g.RowHeight - 1}, PrnPen::Clear, 1, PrnBrush::Solid,
           LevelCellColor(i));
  }
  const int x = g.Frame.Left;
  PrnColumnHeads(g, {{x, "食品群"}, {x + PrnCm(1.7), "量"}, {g.Frame.Right, ""}}, 3, 9, printSettings().KsysPrnColors.DpGridTait);
  for (int i = 1; i <= EiyouBinCount; ++i) {
    const int y = lineTop(g, i) + PrnCm(0.1);
    PrnTextAt(x + PrnCm(0.2), y, RadarGroupLabelsLong[static_cast<std::size_t>(i - 1)], 8, kBlack);
    PrnTextAt(x + PrnCm(1.9), y, FloatTextFmt(5, 1, Sum[EiyouNoBinSlot + i]), 8, kBlack);
  }
  return g.Frame;
}

// The two charts share the room below the food-group table, each under its
// caption and as large as that room: the labels of twelve axes need it.
void eiyouCharts(const TPrnLayout& L, const TPrnRect& Groups, const TcKon& Menu, const TEiyouRec& Sum) {
  const int caption = PrnCm(0.5);
  const int half = Groups.Bottom + (L.Body.Bottom - Groups.Bottom) / 2;
  const TPrnRect box1{Groups.Left, Groups.Bottom + caption, Groups.Right, half};
  const TPrnRect box2{Groups.Left, half + caption, Groups.Right, L.Body.Bottom};
  PrnTextAt(Groups.Left + PrnCm(1), box1.Top - PrnCm(0.35), "食品群充足度", 7, kBlack);
  KonPrnRadar(box1, KonPrnRadarAsBoxAllows, 2, Menu.MealText.str(), Menu.KonShubetsu.str(), Sum);
  PrnTextAt(Groups.Left + PrnCm(1), box2.Top - PrnCm(0.35), "栄養充足度", 7, kBlack);
  KonPrnRadar(box2, KonPrnRadarAsBoxAllows, 1, Menu.MealText.str(), Menu.KonShubetsu.str(), Sum);
}

// One page of the table: the heading with each item's name within its
// column (on two lines when one is too narrow), the shown columns filled, and
// the ruled body of Lines lines with the units on its first. Its body grid.
TPrnGrid eiyouTable(const TPrnLayout& L, const std::vector<int>& Items, int Lines, std::vector<int>& X) {
  const int n = static_cast<int>(Items.size());
  const TPrnGrid head = PrnGridFromRect(L.Body, n + 2, 1, 22.0, kHeadCm);
  const double pitch = (kTableCm - kHeadCm) / Lines;
  const TPrnGrid g =
      PrnGridFromRect({L.Body.Left, head.Frame.Bottom, L.Body.Right, L.Body.Bottom}, n + 2, Lines, 22.0, pitch * Lines);
  X.clear();
  for (double cm : EiyouSheetColumnsCm(n)) X.push_back(g.Frame.Left + PrnCm(cm));
  for (std::size_t k = 0; k < Items.size(); ++k)
    if (nutrientItems().EiyouSelSet.test(static_cast<std::size_t>(Items[k]))) {
      const int right = k + 1 == Items.size() ? g.Frame.Right : X[3 + k];
      PrnBox({X[2 + k], head.Frame.Top, right, g.Frame.Bottom}, PrnPen::Clear, 1, PrnBrush::Solid, kShownColumn);
    }
  std::vector<PBoxTdat> rules;
  for (int x : X) rules.push_back({x, ""});
  PrnColumnHeads(head, rules, 3, 8, printSettings().KsysPrnColors.DpGridTait);
  PrnColumnHeads(g, rules, 3, 8, printSettings().KsysPrnColors.DpGridTait);
  const int top = head.Frame.Top, bottom = head.Frame.Bottom;
  PrnTextWrappedIn(X[0], X[1], top, bottom, "食　材", 8, printSettings().KsysPrnColors.DpGridTait);
  PrnTextWrappedIn(X[1], X[2], top, bottom, "量", 8, printSettings().KsysPrnColors.DpGridTait);
  for (std::size_t k = 0; k < Items.size(); ++k) {
    const std::string name =
        k < nutrientItems().EiyouLabelNames.size() ? nutrientItems().EiyouLabelNames[k] : TrimBlanksW(EiyouItemName(Items[k]));
    const int left = X[2 + k] + gap(), right = X[3 + k] - gap();
    // Smaller, then on two lines, then the item's short label: never cut
    // where any of these fits.
    PrnNameWrappedIn(left, right, top, bottom, name, 8, printSettings().KsysPrnColors.DpGridTait, PrnSmallestSize,
                     TrimBlanksW(EiyouItemLabelOf(Items[k])));
    const std::string unit = k < nutrientItems().EiyouLabelUnits.size() ? nutrientItems().EiyouLabelUnits[k] : TrimBlanksW(EiyouItemUnitOf(Items[k]));
    PrnTextIn(X[2 + k] + std::min(PrnCm(0.4), (X[3 + k] - X[2 + k]) / 3), right, lineText(g, 0, 6), unit, 6, kBlack);
  }
  // A red rule under the units.
  const int y = lineTop(g, 1) - PrnCm(0.03);
  PrnLine({g.Frame.Left, y, g.Frame.Right, y}, 2, PrnPen::Solid, PrnRed);
  return g;
}

}  // namespace

TPrnPrinted PrintEiyouSheet(int Mode, KonTree& Tree, const TcKon& Menu, int Count, const TEiyouSelRec& Sel) {
  std::vector<int> items = KonPrnSelItems(Sel);
  items.resize(std::min(items.size(), static_cast<std::size_t>(std::max(0, Count))));
  const int n = static_cast<int>(items.size());
  // The requirement of the menu's own diet type and meal, whatever chart was drawn last.
  TEiyouRec shoyou;
  EiyouSheetShoyou(Mode, Menu, shoyou);
  const TEiyouRec sum = TreeEiyouCal(Tree).sum;

  if (!PrnBeginDoc(1)) return {};
  const TPrnLayout L = PrnPageLayout(70, 0, 2.0, 0.5, 0.1, 0.9, 2.0, 0.7, 0, 0);
  int page = 1;
  const std::vector<KonTreeNode*> nodes = Tree.Nodes();
  const int lines = EiyouSheetPageLines(EiyouSheetRows(static_cast<int>(nodes.size())));
  // Body line 0 the units, then the tree (the root is not printed); the last
  // page ends in the requirement and the intake on its last two lines.
  std::size_t next = 1;
  for (bool first = true;; first = false) {
    if (!first) {
      PrnNewPage();
      ++page;
    }
    eiyouHeader(L.Header, Mode, Menu);
    std::vector<int> X;
    const TPrnGrid g = eiyouTable(L, items, lines, X);
    const std::size_t left = nodes.size() > next ? nodes.size() - next : 0;
    const bool last = left + 3 <= static_cast<std::size_t>(lines);
    const std::size_t here = last ? left : std::min(left, static_cast<std::size_t>(std::max(1, lines - 1)));
    for (std::size_t i = 0; i < here; ++i) eiyouTreeRow(g, *nodes[next + i], Mode, static_cast<int>(i) + 1, X, n, Sel);
    next += here;
    if (first) {
      const TPrnRect groups = eiyouGroupTable(L, sum);
      if (Mode != SheetModeModule || (konSession().KonKind != 0 && n < 19)) eiyouCharts(L, groups, Menu, sum);
    }
    PrnFooterLine(L.Footer, "", 9);
    PrnCentreMark(L, 1);
    if (!last) continue;
    eiyouSumRow(g, lines - 2, "栄養所要量", shoyou, Mode == SheetModeModule || Menu.Kind == 0, PrnRed, X, items);
    eiyouSumRow(g, lines - 1, "栄養摂取量", sum, false, kBlack, X, items);
    const int y = lineTop(g, lines - 2) - PrnCm(0.03);
    PrnLine({g.Frame.Left, y, g.Frame.Right, y}, 2, PrnPen::Solid, PrnRed);
    break;
  }
  const bool printed = PrnEndDoc();
  return {printed, page, L};
}
