// KyWPrn: the weekly menu table on paper.
#include "evaluation/reports/KyWPrn.h"

#include "core/data/DataFolders.h"
#include "core/data/FoodIdx.h"
#include "core/menus/KDumy.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/nutrients/KonEiy.h"
#include "core/records/KMBKonEiyou.h"
#include "core/week/KonDbCal.h"
#include "evaluation/reports/KonPrin.h"
#include "foundation/print/Pprinter.h"
#include "foundation/text/PbasStr.h"
#include "platform/Text.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int BodyRows = 30;
constexpr const char* IngredientMark = " ･";

bool isKitchen(int Variant) { return Variant == WeekPrintKitchen || Variant == WeekPrintKitchenNut; }

bool isIngredientLine(const std::string& Line) { return Line.rfind(IngredientMark, 0) == 0; }

std::vector<std::string> cellLines(const std::string& Text) { return txt::splitLines(Text); }

// The bold state of the printer canvas's font.
void fontBold(bool Bold) {
  if (TPrnCanvas* c = PrnCanvasPrinter()) {
    QFont f = c->Painter->font();
    f.setBold(Bold);
    c->Painter->setFont(f);
  }
}

// The page of the week: its layout, day columns and bands.
struct TWeekPage {
  TPrnLayout L;
  int Days = 7;
  int ColWidth = 0;
  std::vector<int> Bands;
  int Variant = 1;
  std::string DietType;
  int DispMode = 1;
  int Page = 1;  // the page being drawn

  int dayLeft(int d) const { return L.Body.Left + PrnCm(1) + (d - 1) * ColWidth; }
  int rowTop(int r) const { return L.Body.Top + r * L.RowHeight; }
};

// The meal slots (1..4) the table shows, in order.
std::vector<int> shownMeals() {
  std::vector<int> meals;
  for (int m = 1; m <= WeekMealCount; ++m)
    if (WeekMealShown[static_cast<std::size_t>(m)]) meals.push_back(m);
  return meals;
}

// The nutrient box of day d and meal m: the first six shown items of the
// diet type's selection with their values.

void nutrientBox(const TWeekPage& P, const TPrnRect& Box, int d, int m) {
  const TEiyouRec& sum = weekData().WeekEiyou[static_cast<std::size_t>(d)][static_cast<std::size_t>(m)];
  const TEiyouSelRec sel = ShokuShEiKoumoku(P.DietType);
  TPrnCanvas* c = PrnCanvasPrinter();
  if (!c) return;
  const QString family = c->Painter->font().family();
  PrnFontNameSet(*c->Painter, "ＭＳ Ｐゴシック");
  std::vector<int> items;
  for (int item : KonPrnSelItems(sel))
    if (items.size() < 6 && nutrientItems().EiyouSelSet.test(static_cast<std::size_t>(item))) items.push_back(item);
  // The units of each half stand in a column as wide as the widest of them,
  // so that a unit is never cut however narrow seven days make the half
  // ("kcal").
  int unitWidth[2] = {0, 0};
  for (std::size_t k = 0; k < items.size(); ++k)
    unitWidth[k / 3] = std::max(unitWidth[k / 3], PrnTextWidth(TrimBlanksW(EiyouItemUnitOf(items[k])), 6));
  int i = 0;
  for (int item : items) {
    // Two columns of three items in the box's halves; name, value and unit
    // each keep to their part of the half.
    const int half = P.ColWidth / 2;
    const int x = Box.Left + PrnCm(0.05) + half * (i / 3);
    const int y = Box.Top + PrnCm(0.1) + (P.L.RowHeight * 2 / 3) * (i % 3);
    const int halfRight = x + half - PrnCm(0.03);
    const int valueLeft = x + half * 27 / 100, unitLeft = std::min(x + half * 3 / 4, halfRight - unitWidth[i / 3]);
    PrnTextIn(x + PrnCm(0.04), valueLeft - PrnCm(0.03), y, TrimBlanksW(EiyouItemLabelOf(item)), 6, printSettings().KsysPrnColors.DpH3);
    QFont f = c->Painter->font();
    f.setBold(true);
    f.setItalic(true);
    c->Painter->setFont(f);
    const std::string value = EiyouValText(item, 4, sum[item]);
    const int valueRight = unitLeft - PrnCm(0.03);
    PrnTextIn(valueLeft, valueRight, y, value, PrnSizeToFit(value, valueRight - valueLeft, 8), printSettings().KsysPrnColors.DpH6, true);
    f.setBold(false);
    f.setItalic(false);
    c->Painter->setFont(f);
    PrnTextIn(unitLeft, halfRight, y, TrimBlanksW(EiyouItemUnitOf(item)), 6, printSettings().KsysPrnColors.DpH3);
    ++i;
  }
  QFont f = c->Painter->font();
  f.setFamily(family);
  c->Painter->setFont(f);
  PrnRoundBoxPen(Box, 30, 30, 3, PrnBrush::Clear, 0, 0xFFFFFF);
}

// The food-group chart in the left half and the nutrient chart in the right
// half of Area, when the record holds anything.
void twoCharts(const TWeekPage& P, const TPrnRect& Area, int d, int m, int LineHeight) {
  const TEiyouRec& rec = weekData().WeekEiyou[static_cast<std::size_t>(d)][static_cast<std::size_t>(m)];
  if (rec[22] <= 0) return;
  PrnRoundBoxPen(Area, 30, 30, 2, PrnBrush::Clear, 0, 0xFFFFFF);
  const int mid = Area.Left + P.ColWidth / 2;
  const std::string meal = MealNames[m - 1];
  KonPrnRadar({Area.Left, Area.Top, mid, Area.Bottom}, LineHeight * 5 / 6, 2, meal, P.DietType, rec);
  KonPrnRadar({mid, Area.Top, Area.Right, Area.Bottom}, LineHeight * 5 / 6, 1, meal, P.DietType, rec);
}

bool cellPhoto(const TPrnRect& Area, int d, int m) {
  const std::string& photo = weekData().WeekCells[static_cast<std::size_t>(d - 1)][static_cast<std::size_t>(m - 1)].Photo.str();
  if (TrimBlanksW(photo).empty()) return false;
  return PrnPictureFile(Area, dataFolder().CurImgDir, photo);
}

TPrnRect inset(TPrnRect r, int by) { return {r.Left + by, r.Top + by, r.Right - by, r.Bottom - by}; }

// One meal cell of a normal table (variants 1, 2 and 5).
void weekCell(const TWeekPage& P, const TWeekPrintGrid& Grid, int Band, int Meal, int d, int MealsShown) {
  const int b = P.Bands[static_cast<std::size_t>(Band + 1)];
  const int n = P.Bands[static_cast<std::size_t>(Band + 2)] - b;
  const int left = P.dayLeft(d), right = left + P.ColWidth;
  const int top = P.rowTop(b);
  const int bottom = P.rowTop(b + n - 2);
  const int lineH = P.Variant == WeekPrintB ? (n - 2) * P.L.RowHeight / n : P.L.RowHeight;
  const std::vector<std::string> lines =
      WeekCellPrintLines(Grid.Cell ? Grid.Cell(d, Meal) : "", WeekCellTextLines(P.Variant, n, MealsShown, P.DispMode));
  for (std::size_t c = 0; c < lines.size(); ++c) {
    if (lines[c].empty()) continue;
    const int y = top + static_cast<int>(c) * lineH;
    PrnTextIn(left + PrnCm(0.2), right - PrnCm(0.1), y + PrnCm(0.1), TrimBlanksWRight(lines[c]),
              isIngredientLine(lines[c]) ? 9 : 10, printSettings().KsysPrnColors.DpGridTait);
  }
  const TPrnRect box{left, P.rowTop(b + n - 2), right, P.rowTop(b + n)};
  const TEiyouRec& rec = weekData().WeekEiyou[static_cast<std::size_t>(d)][static_cast<std::size_t>(Meal)];
  // An empty cell has no nutrients to show: no box.
  const bool menuThere = weekData().WeekCells[static_cast<std::size_t>(d - 1)][static_cast<std::size_t>(Meal - 1)].Link > 0;
  if (P.Variant == WeekPrintB && menuThere) nutrientBox(P, box, d, Meal);
  if (P.Variant != WeekPrintSp) return;
  const int mode = P.DispMode;
  if (MealsShown == 3) {
    const TPrnRect area = inset({left, bottom - 3 * lineH, right, bottom + 2 * lineH}, 4);
    if ((mode == 2 || mode == 3) && rec[22] > 0) {
      PrnRoundBoxPen(area, 30, 30, 2, PrnBrush::Solid, 0, 0xC0C0C0);
      KonPrnRadar(area, lineH * 5 / 3, mode == 2 ? 1 : 2, MealNames[Meal - 1], P.DietType, rec);
    } else if (mode == 4) {
      cellPhoto(area, d, Meal);
    }
    return;
  }
  const TPrnRect last5 = inset({left, bottom - 5 * lineH, right, bottom}, 4);
  if (MealsShown == 1) {
    cellPhoto(inset({left, bottom - 10 * lineH, right, bottom - 5 * lineH}, 4), d, Meal);
    twoCharts(P, last5, d, Meal, lineH);
    if (menuThere) nutrientBox(P, box, d, Meal);
  } else if (MealsShown == 2) {
    if (mode == 2 || mode == 3 || (mode == 4 && !cellPhoto(last5, d, Meal))) twoCharts(P, last5, d, Meal, lineH);
    if (menuThere) nutrientBox(P, box, d, Meal);
  }
}

// Where the tree lines of a kitchen sheet stand: the first below the rule
// under the day titles, Pitch apart, PerPage of them on a page.
struct TKitchenGeometry {
  int Top = 0;
  int Pitch = 1;
  int PerPage = 1;
};

TKitchenGeometry kitchenGeometry(const TWeekPage& P, const TKitchenLines& K) {
  // With the nutrient box on the body's last two rows the tree keeps above it.
  const int bottom = P.Variant == WeekPrintKitchenNut ? P.rowTop(BodyRows - 2) : P.L.Body.Bottom;
  TKitchenGeometry G;
  G.Top = P.rowTop(1) + PrnCm(0.05);
  G.Pitch = std::max(1, (bottom - P.L.Body.Top) / K.Lines);
  // A line lower than its text is raised to the text and a point, and the
  // tree goes on to a further page rather than print its lines over each other.
  const int text = static_cast<int>(std::nearbyint(K.Size * printSettings().PrnCachedMetrics.LogPixelsY / 72.0));
  if (G.Pitch < text) G.Pitch = static_cast<int>(std::nearbyint((K.Size + 1) * printSettings().PrnCachedMetrics.LogPixelsY / 72.0));
  // The last place is the dotted rule's under the last line.
  G.PerPage = std::max(1, (bottom - G.Top) / G.Pitch - 1);
  return G;
}

// The kitchen sheet column of day d on page Page of its meal: the lines of
// the full menu that page holds. Whether lines are left for a further page.
bool kitchenColumn(const TWeekPage& P, int d, int Meal, const TKitchenLines& K, const TKitchenGeometry& G, int Page) {
  const int link = weekData().WeekCells[static_cast<std::size_t>(d - 1)][static_cast<std::size_t>(Meal - 1)].Link;
  if (link <= 0) return false;
  KonTree& tree = KDumyF().TV1;
  const TcKon menu = KonLoad2Tree(tree, link, konSession().KonKind);
  const int left = P.dayLeft(d), right = left + P.ColWidth;
  if (menu.Yobi3 > 0)
    PrnTextIn(right - PrnCm(1.5), right - PrnCm(0.1), P.L.Body.Top + PrnCm(0.25), txt::format("%4d", menu.Yobi3), 8, 0,
              true);
  // Row r of the page lies r pitches below G.Top (KonTreeRowPrint puts row r
  // one row below the frame's top).
  TPrnGrid g;
  g.Frame = {left, G.Top - G.Pitch, right, P.L.Body.Bottom};
  g.RowHeight = G.Pitch;
  const std::vector<KonTreeNode*> nodes = tree.Nodes();
  const int first = Page * G.PerPage;
  int line = 0, row = 0;
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    const KonTreeNode* node = nodes[i];
    const TZaiLineRec& z = node->Data.Line;
    bool withAmount = true;
    if (!node->HasChildren() && z.F1.str() != "1" && !TrimBlanksW(z.Code.str()).empty()) {
      const int f = FoodIdxOfCode(z.Code.str());
      const int flag = f >= 0 && f < static_cast<int>(foodIndex().FoodIdx.size()) ? foodIndex().FoodIdx[static_cast<std::size_t>(f)].PrintFlag : 0;
      if (flag == 2) continue;
      withAmount = flag != 1;
    }
    if (line++ < first) continue;
    if (row == G.PerPage) return true;
    // The amounts stand right-aligned in their own columns at the right of
    // the day, the name keeps to the left of them.
    const int amountLeft = right - PrnCm(K.Size < 9 ? 1.3 : 1.0);
    KonTreeRowPrint(g, node, KonRowModeDay, 2, row, 0, {}, false, true, false, K.Size, amountLeft - PrnCm(0.1));
    const int y = G.Top + row * G.Pitch + PrnCm(0.04);
    ++row;
    if (!withAmount || z.Amount <= 0) continue;
    if (K.Size < 9) {
      const int allLeft = right - PrnCm(0.65);
      PrnTextIn(amountLeft, allLeft - PrnCm(0.05), y, KonRowAmountText(z.Amount), 6, 0, true);
      PrnTextIn(allLeft, right - PrnCm(0.08), y, KonRowServingsText(z.Amount, menu.Yobi3), 6, 0, true);
    } else {
      PrnTextIn(amountLeft, right - PrnCm(0.1), y, KonRowAmountText(z.Amount), 8, 0, true);
    }
  }
  if (line > first || Page == 0) {
    const int ruleY = G.Top + row * G.Pitch;
    PrnLine({left, ruleY, right, ruleY}, 1, PrnPen::Dot, printSettings().KsysPrnColors.DpTait);
  }
  return false;
}

void weekHead(const TWeekPage& P, TDateTime StartDate) {
  const char* title = isKitchen(P.Variant) ? "週間献立表.厨房用" : "週間献立表";
  const std::string person = konSession().KonKind == 2 ? txt::format("(%s 様)", "") : "";
  PrnPagedTitleBox(P.L.Header, txt::format("☆ %s  %s ☆", title, person.c_str()),
                   txt::format("(%s 食)", P.DietType.c_str()),
                   txt::format("  %s ～　%s", KonPrnDateText(StartDate).c_str(),
                               KonPrnDateText(StartDate + P.Days - 1).c_str()),
                   P.Page);
}

void weekFrame(const TWeekPage& P, const TWeekPrintGrid& Grid) {
  const TPrnRect& body = P.L.Body;
  PrnRoundBox(body, 30, 30, 3, PrnBrush::Clear, 0xFFFFFF);
  KonPrnFooter(P.L.Footer);
  if (TPrnCanvas* c = PrnCanvasPrinter()) PrnFontNameSet(*c->Painter, PrnFontName);
  fontBold(true);
  for (int d = 1; d <= P.Days; ++d) {
    const int x = P.dayLeft(d);
    PrnLine({x, body.Top, x, body.Bottom}, 3, PrnPen::Solid, 0);
    const std::vector<std::string> title = cellLines(Grid.Cell ? Grid.Cell(d, 0) : "");
    PrnTextAt(x + PrnCm(1), body.Top + PrnCm(0.1), title.empty() ? "" : TrimBlanksWRight(title[0]), 12,
              printSettings().KsysPrnColors.DpGridTait);
  }
  for (int b : P.Bands)
    if (b > 0 && b < BodyRows) PrnLine({body.Left, P.rowTop(b), body.Right, P.rowTop(b)}, 3, PrnPen::Solid, 0);
}

void mealCaption(const TWeekPage& P, int Band, int Meal) {
  // Two rows down in its band, or at the top of a band too short for that.
  const int first = P.Bands[static_cast<std::size_t>(Band + 1)];
  const int rows = P.Bands[static_cast<std::size_t>(Band + 2)] - first;
  const int chars = static_cast<int>(std::string(MealLongNames[Meal - 1]).size() / 2);  // 100 dots each
  const int down = P.rowTop(first + rows) - chars * 100 - PrnCm(0.1) >= P.rowTop(first + 2) + PrnCm(0.1) ? 2 : 0;
  const int y = P.rowTop(first + down) + PrnCm(0.1);
  PrnTextVertical(P.L.Body.Left + PrnCm(0.2), y, 100, 12, MealLongNames[Meal - 1], printSettings().KsysPrnColors.DpGridTait);
}

// The kitchen sheet of one meal: a column a day, the nutrient box below
// each with variant 7, the meal's caption; a tree longer than the page goes
// on to further pages of that meal, the box on the first.
void kitchenPage(TWeekPage& P, const TWeekPrintGrid& Grid, TDateTime StartDate, int Meal) {
  const TKitchenLines K = WeekKitchenLines(WeekMealMaxLines(Meal - 1, true));
  const TKitchenGeometry G = kitchenGeometry(P, K);
  for (int page = 0;; ++page) {
    if (page > 0) {
      PrnNewPage();
      ++P.Page;
      weekHead(P, StartDate);
      weekFrame(P, Grid);
      fontBold(false);
    }
    bool more = false;
    for (int d = 1; d <= P.Days; ++d) {
      more = kitchenColumn(P, d, Meal, K, G, page) || more;
      const bool menuThere = weekData().WeekCells[static_cast<std::size_t>(d - 1)][static_cast<std::size_t>(Meal - 1)].Link > 0;
      if (page == 0 && P.Variant == WeekPrintKitchenNut && menuThere)
        nutrientBox(P, {P.dayLeft(d), P.rowTop(BodyRows - 2), P.dayLeft(d) + P.ColWidth, P.rowTop(BodyRows)}, d, Meal);
    }
    fontBold(true);
    mealCaption(P, 0, Meal);
    fontBold(false);
    if (!more) break;
  }
}

}  // namespace

std::vector<int> WeekPrintBands(int Variant, int Meals) {
  if (isKitchen(Variant)) return {0, 1, 30};
  static const std::vector<int> Bands[4] = {{0, 1, 30}, {0, 1, 15, 30}, {0, 1, 8, 19, 30}, {0, 1, 8, 16, 24, 30}};
  return Bands[std::clamp(Meals, 1, 4) - 1];
}

int WeekCellTextLines(int Variant, int Rows, int MealsShown, int DispMode) {
  if (Variant != WeekPrintSp) return Rows;
  // The Sp cell's pictures and nutrient box take its last lines: the text
  // keeps above them.
  if (MealsShown == 3) return DispMode >= 2 && DispMode <= 4 ? std::max(1, Rows - 5) : Rows;
  if (MealsShown == 1) return std::max(1, Rows - 12);
  if (MealsShown == 2) return std::max(1, DispMode == 1 ? Rows - 2 : Rows - 7);
  return Rows;
}

std::vector<std::string> WeekCellPrintLines(const std::string& CellText, int Rows) {
  std::vector<std::string> lines = cellLines(CellText);
  if (static_cast<int>(lines.size()) > Rows) {
    std::vector<std::string> kept(lines.begin(), lines.begin() + std::max(0, Rows - 1));
    for (std::size_t k = kept.size(); k < lines.size(); ++k)
      if (!isIngredientLine(lines[k])) kept.push_back(lines[k]);
    lines = std::move(kept);
  }
  if (static_cast<int>(lines.size()) > Rows && Rows > 0) {
    const int left = static_cast<int>(lines.size()) - (Rows - 1);
    lines.resize(static_cast<std::size_t>(Rows - 1));
    lines.push_back(KonLinesLeftOutText(left));
  }
  if (Rows <= 0) lines.clear();
  return lines;
}

TKitchenLines WeekKitchenLines(int MaxLines) {
  if (MaxLines < 40) return {45, 11};
  if (MaxLines > 44) return {MaxLines + 5, 8};
  return {50, 10};
}

int WeekKitchenMeal(int CurrentRow) { return CurrentRow <= 0 ? 2 : std::min(CurrentRow, WeekMealCount); }

std::vector<int> WeekKitchenMeals(int CurrentRow, const std::vector<int>& Shown) {
  std::vector<int> order;
  const int first = WeekKitchenMeal(CurrentRow);
  if (std::find(Shown.begin(), Shown.end(), first) != Shown.end()) order.push_back(first);
  for (int m : Shown)
    if (m != first) order.push_back(m);
  return order;
}

TPrnPrinted PrintWeekTable(int Variant, const std::string& DietType, const TWeekPrintGrid& Grid, TDateTime StartDate) {
  const std::vector<int> meals = shownMeals();
  if (meals.empty()) return {};
  if (!PrnBeginDoc(1)) return {};
  TWeekPage P;
  P.L = PrnPageLayout(BodyRows, 0, 1.5, 0.5, 0.3, 1.8, 1.2, 0.3, 0, 0);
  P.L.Header.Bottom = P.L.Body.Top;
  P.Variant = Variant;
  P.DietType = DietType;
  P.DispMode = Grid.DispMode;
  P.Days = std::clamp(Grid.Days, 1, 7);
  P.ColWidth = (P.L.Body.Width() - PrnCm(1)) / P.Days;
  P.Bands = WeekPrintBands(Variant, static_cast<int>(meals.size()));
  weekHead(P, StartDate);
  weekFrame(P, Grid);
  fontBold(false);
  if (isKitchen(Variant)) {
    // A page for each meal the table shows, the meal of the current row first.
    const std::vector<int> order = WeekKitchenMeals(Grid.CurrentRow, meals);
    for (std::size_t k = 0; k < order.size(); ++k) {
      if (k > 0) {
        PrnNewPage();
        ++P.Page;
        weekHead(P, StartDate);
        weekFrame(P, Grid);
        fontBold(false);
      }
      kitchenPage(P, Grid, StartDate, order[k]);
    }
  } else {
    for (std::size_t k = 0; k < meals.size(); ++k)
      for (int d = 1; d <= P.Days; ++d) weekCell(P, Grid, static_cast<int>(k), meals[k], d, static_cast<int>(meals.size()));
    fontBold(true);
    for (std::size_t k = 0; k < meals.size(); ++k) mealCaption(P, static_cast<int>(k), meals[k]);
  }
  fontBold(false);
  return {PrnEndDoc(), P.Page, P.L};
}
