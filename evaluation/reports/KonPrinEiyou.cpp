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

void EiyouSheetShoyou(int Mode, const TcKon& Menu, TEiyouRec& Shoyou) {
  Shoyou.Clear();
  if (Mode == SheetModeModule || Menu.Kind == 0 || Menu.KonShubetsu.empty()) return;
  int meal = AsaYuuIndex(Menu.MealText);
  if (meal < 0 || meal > 4) meal = 5;
  ShoyouryouMealGet(KonMode, Menu.KonShubetsu.str(), meal, Shoyou);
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
              12, KsysPrnColors.DpTait);
    PrnTextAt(R.Left + PrnCm(20), y, txt::format("料理分類:[ %s ]", Menu.KonShubetsu.c_str()), 10,
              KsysPrnColors.DpTait);
  } else {
    PrnTextAt(R.Left + PrnCm(2), y, txt::format("食種:[ %s ]", Menu.KonShubetsu.c_str()), 10, KsysPrnColors.DpTait);
    PrnTextAt(R.Left + PrnCm(8), y, txt::format("朝夕:[ %s ]", Menu.MealText.c_str()), 10, KsysPrnColors.DpTait);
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

// A tree row on line Line: its band, text and amount, and the node's values.
void eiyouTreeRow(const TPrnGrid& g, KonTreeNode& Node, int Mode, int Line, const std::vector<int>& X, int Count) {
  const TKonRowText t = KonTreeRowText(Node, 2, true, 8, Mode == SheetModeModule ? KonRowModeModule : KonRowModeDay);
  const int x = g.Frame.Left + PrnCm(t.IndentCm);
  const int top = lineTop(g, Line);
  if (t.Kind == rkDish || t.Kind == rkGroup) {
    const int left = t.Kind == rkDish ? g.Frame.Left : x - PrnCm(0.05);
    PrnRoundBox({left, top, g.Frame.Right - 2, top + g.RowHeight - 1}, 20, 20, 1, PrnBrush::Solid,
                t.Kind == rkDish ? KsysPrnColors.DpG1 : KsysPrnColors.DpG2);
  }
  if (!t.Text.empty()) PrnTextAt(x, lineText(g, Line, t.TextSize), t.Text, t.TextSize, t.Color);
  if (!Node.HasData || Node.Data.Line.Amount <= 0) return;
  const int y = lineText(g, Line, 8);
  PrnTextAt(X[1], y, FloatTextPos(5, 1, Node.Data.Line.Amount), 8, kBlack);
  TEiyouRec rec;
  TreeNode2Eiyou(Node, rec);
  const int valued = std::min(Count, 29);
  EiyouValStrSet(rec, valued, 4);
  for (int k = 0; k < valued; ++k)
    PrnTextAt(X[static_cast<std::size_t>(2 + k)], y, EiyouValTexts[static_cast<std::size_t>(k)], 8, kBlack);
}

// A closing row: its caption, and unless Empty the grams and every item's value of R.
void eiyouSumRow(const TPrnGrid& g, int Line, const char* Caption, const TEiyouRec& R, bool Empty, TColor Color,
                 const std::vector<int>& X, const std::vector<int>& Items) {
  const int y = lineText(g, Line, 8);
  PrnTextAt(g.Frame.Left + PrnCm(0.3), y, Caption, 8, Color);
  if (Empty) return;
  PrnTextAt(X[1], y, FixedText(4, 0, R[EiyouGramsSlot]), 8, Color);
  for (std::size_t k = 0; k < Items.size(); ++k)
    PrnTextAt(X[2 + k], y, EiyouValText(Items[k], 4, R[Items[k]]), 8, Color);
}

TPrnRect eiyouGroupTable(const TPrnLayout& L) {
  const int left = L.Body.Left + PrnCm(22.5);
  const TPrnGrid g =
      PrnGridFromRect({left, L.Body.Top, L.Body.Right, L.Body.Top}, 3, 13, PrnDotsToCm(L.Body.Right - left), 13 * 0.4);
  for (int i = 1; i <= EiyouBinCount; ++i) {
    const int top = lineTop(g, i);
    PrnBox({g.Frame.Left + 2, top + 2, g.Frame.Right - 2, top + g.RowHeight - 1}, PrnPen::Clear, 1, PrnBrush::Solid,
           LevelCellColor(i));
  }
  const int x = g.Frame.Left;
  PrnColumnHeads(g, {{x, "食品群"}, {x + PrnCm(1.7), "量"}, {g.Frame.Right, ""}}, 3, 9, KsysPrnColors.DpGridTait);
  for (int i = 1; i <= EiyouBinCount; ++i) {
    const int y = lineTop(g, i) + PrnCm(0.1);
    PrnTextAt(x + PrnCm(0.2), y, RadarGroupLabelsLong[static_cast<std::size_t>(i - 1)], 8, kBlack);
    PrnTextAt(x + PrnCm(1.9), y, FloatTextFmt(5, 1, CurEiyou[EiyouNoBinSlot + i]), 8, kBlack);
  }
  return g.Frame;
}

void eiyouCharts(const TPrnLayout& L, const TPrnRect& Groups, const TcKon& Menu) {
  const int height = 6 * L.RowHeight;
  const int top1 = Groups.Bottom + PrnCm(1.5);
  const TPrnRect box1{Groups.Left, top1, Groups.Right, top1 + height};
  const int top2 = box1.Bottom + PrnCm(7);
  const TPrnRect box2{Groups.Left, top2, Groups.Right, top2 + height};
  PrnTextAt(Groups.Left + PrnCm(1), box1.Top - PrnCm(1), "食品群充足度", 7, kBlack);
  KonPrnRadar(box1, 100, 2, Menu.MealText.str(), Menu.KonShubetsu.str(), CurEiyou);
  PrnTextAt(Groups.Left + PrnCm(1), box2.Top - PrnCm(1), "栄養充足度", 7, kBlack);
  KonPrnRadar(box2, 100, 1, Menu.MealText.str(), Menu.KonShubetsu.str(), CurEiyou);
}

}  // namespace

bool PrintEiyouSheet(int Mode, KonTree& Tree, const TcKon& Menu, int Count) {
  std::vector<int> items = KonPrnSelItems();
  items.resize(std::min(items.size(), static_cast<std::size_t>(std::max(0, Count))));
  const int n = static_cast<int>(items.size());
  // The requirement of the menu's own diet type and meal, whatever chart was drawn last.
  TEiyouRec shoyou;
  EiyouSheetShoyou(Mode, Menu, shoyou);
  TreeEiyouCal(Tree);

  PrnPageCount = 1;
  if (!PrnBeginDoc(1)) return false;
  PrnSheetLayout = PrnPageLayout(70, 0, 2.0, 0.5, 0.1, 0.9, 2.0, 0.7, 0, 0);
  const TPrnLayout& L = PrnSheetLayout;
  eiyouHeader(L.Header, Mode, Menu);

  const std::vector<KonTreeNode*> nodes = Tree.Nodes();
  const int rows = EiyouSheetRows(static_cast<int>(nodes.size()));
  const TPrnGrid g = PrnGridFromRect(L.Body, n + 2, rows, 22.0, 18.0);
  std::vector<int> X;
  for (double cm : EiyouSheetColumnsCm(n)) X.push_back(g.Frame.Left + PrnCm(cm));
  for (std::size_t k = 0; k < items.size(); ++k)
    if (EiyouSelSet.test(static_cast<std::size_t>(items[k]))) {
      const int right = k + 1 == items.size() ? g.Frame.Right : X[3 + k];
      PrnBox({X[2 + k], g.Frame.Top, right, g.Frame.Bottom}, PrnPen::Clear, 1, PrnBrush::Solid, kShownColumn);
    }
  std::vector<PBoxTdat> heads = {{X[0], "食　材"}, {X[1], "量"}};
  for (std::size_t k = 0; k < items.size(); ++k)
    heads.push_back({X[2 + k], k < EiyouLabelNames.size() ? EiyouLabelNames[k] : TrimBlanksW(EiyouItemName(items[k]))});
  heads.push_back({X.back(), ""});
  PrnColumnHeads(g, heads, 3, 8, KsysPrnColors.DpGridTait);

  // Line 0 the heading, line 1 the units, the last two the requirement and the intake.
  for (std::size_t i = 1; i < nodes.size() && static_cast<int>(i) + 1 < rows - 2; ++i)
    eiyouTreeRow(g, *nodes[i], Mode, static_cast<int>(i) + 1, X, n);
  for (std::size_t k = 0; k < items.size(); ++k) {
    const std::string unit = k < EiyouLabelUnits.size() ? EiyouLabelUnits[k] : TrimBlanksW(EiyouItemUnitOf(items[k]));
    PrnTextAt(X[2 + k] + PrnCm(0.4), lineText(g, 1, 6), unit, 6, kBlack);
  }
  eiyouSumRow(g, rows - 2, "栄養所要量", shoyou, Mode == SheetModeModule || Menu.Kind == 0, PrnRed, X, items);
  eiyouSumRow(g, rows - 1, "栄養摂取量", CurEiyou, false, kBlack, X, items);
  for (int line : {rows - 2, 2}) {
    const int y = lineTop(g, line) - PrnCm(0.03);
    PrnLine({g.Frame.Left, y, g.Frame.Right, y}, 2, PrnPen::Solid, PrnRed);
  }

  const TPrnRect groups = eiyouGroupTable(L);
  if (Mode != SheetModeModule || (KonKind != 0 && n < 19)) eiyouCharts(L, groups, Menu);
  PrnFooterLine(L.Footer, "", 9);
  PrnCentreMark(L, 1);
  return PrnEndDoc();
}
