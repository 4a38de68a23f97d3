// KonPrin, the menu sheet: one menu on a page or a band of a page, and the
// batches of sheets from the selection lists and the week's card print.
#include "evaluation/reports/KonPrin.h"

#include "core/data/DataFolders.h"
#include "core/menus/KDumy.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/nutrients/KonEiy.h"
#include "core/records/KMBKonEiyou.h"
#include "foundation/text/PbasStr.h"
#include "platform/Text.h"

#include <algorithm>

namespace {

// The fixed page of a sheet report.
TPrnLayout sheetPageLayout() { return PrnPageLayout(50, 0, 2.0, 0.5, 0.3, 2.2, 2.0, 0.7, 0, 0); }
// The upper band of a batch page.
TPrnLayout sheetBandLayout() { return PrnBandLayout(50, 0, 2, 2.0, 0.5, 0.3, 2.2, 2.7, 0.7, 0, 0); }

void sheetHeader(const TPrnRect& Header, int Mode, const TcKon& Menu, int Page) {
  TPrnRect R = Header;
  R.Bottom -= PrnCm(0.1);
  PrnRoundBox(R, 30, 30, 5, PrnBrush::Clear, 0xFFFFFF);
  PrnTextAt(R.Left + PrnCm(3.3), R.Top + PrnCm(0.1), txt::format("☆ %-35s", Menu.KonName.c_str()), 16,
            printSettings().KsysPrnColors.DpTait);
  const int q = (R.Bottom - R.Top) / 4;
  const int rule = R.Top + 2 * q + PrnCm(0.01);
  PrnLine({R.Left, rule, R.Right, rule}, 4, PrnPen::Solid, printSettings().KsysPrnColors.DpTait);
  const int y1 = R.Top + 2 * q + PrnCm(0.07);
  const int y2 = R.Top + 3 * q + PrnCm(0.05);
  const int xClass = R.Left + PrnCm(5.5);
  if (Mode == SheetModeModule) {
    if (Menu.KonShubetsu1 > 0) KonClassIconPrint(R.Left + PrnCm(0.5), R.Top + PrnCm(0.1), Menu.KonShubetsu1);
    PrnCaptionValue(xClass, y1, xClass, y2, 8, "料理分類", txt::format("[ %s ]", Menu.KonShubetsu.c_str()));
  } else {
    PrnCaptionValue(xClass, y1, xClass + PrnCm(1.5), y1, 8, "食種", txt::format("[ %s ]", Menu.KonShubetsu.c_str()));
    PrnCaptionValue(xClass, y2, xClass + PrnCm(1.5), y2, 8, "朝夕", Menu.MealText.str());
  }
  const int xCode = R.Left + PrnCm(0.5);
  PrnCaptionValue(xCode, y1, xCode + PrnCm(1.5), y1, 8, "献立ｺ-ﾄﾞ", Menu.KonCode.str());
  PrnCaptionValue(xCode, y2, xCode + PrnCm(1.5), y2, 8, "献立No", txt::format("%6d", Menu.KonLink));
  const int xMaker = R.Left + PrnCm(13.5);
  PrnCaptionValue(xMaker, y1, xMaker + PrnCm(1.3), y1, 8, "作成者", Menu.MakerCode.str());
  PrnCaptionValue(xMaker, y2, xMaker + PrnCm(1.3), y2, 8, "作成日", KonPrnDateText(Menu.MakeDate));
  PrnPageNoDate(R, Page);
}

// The ingredient table with the nodes of the tree from First on, as many as
// its frame holds; its grid and the index of the first node left for the next
// sheet.
TPrnGrid sheetIngredients(const TPrnLayout& Layout, const TKonSheetForm& Form, int Mode,
                          const std::vector<KonTreeNode*>& Nodes, std::size_t& First) {
  const TPrnGrid g = PrnGridFromRect(Layout.Body, 2, Form.TableRows, 6.0, Form.TableHeightCm);
  const int amountX = g.Frame.Left + PrnCm(4.9);
  PrnColumnHeads(g, {{g.Frame.Left, "食　材"}, {amountX, "量"}, {g.Frame.Right, ""}}, 3, 9, printSettings().KsysPrnColors.DpGridTait);
  // Row r lies r + 1 rows below the frame top: the last row that stays inside
  // the frame is Rows - 2, so a longer tree goes on to the next sheet.
  const int rowMode = Mode == SheetModeModule ? KonRowModeModule : KonRowModeDay;
  const std::size_t end = std::min(Nodes.size(), First + static_cast<std::size_t>(std::max(0, Form.TableRows - 1)));
  for (std::size_t i = First; i < end; ++i)
    KonTreeRowPrint(g, Nodes[i], rowMode, 2, static_cast<int>(i - First), 0, {amountX}, false, true, false, 10);
  First = end;
  return g;
}

// The nutrient table of the sum over the selection Sel; its frame.
TPrnRect sheetNutrients(const TPrnLayout& Layout, const TKonSheetForm& Form, const TEiyouRec& Sum,
                        const TEiyouSelRec& Sel) {
  const std::vector<int> items = KonPrnSelItems(Sel);
  const int rows = KonSheetNutrientRows(Form, static_cast<int>(items.size()));
  const TPrnRect area{Layout.Body.Left + PrnCm(14.5), Layout.Body.Top, Layout.Body.Right, Layout.Body.Bottom};
  const TPrnGrid g = PrnGridFromRect(area, 3, rows + 1, PrnDotsToCm(area.Width()), (rows + 1) * 0.4);
  const int x = g.Frame.Left;
  PrnColumnHeads(g, {{x, "栄養素"}, {x + PrnCm(1.7), "量"}, {g.Frame.Right, ""}}, 3, 9, printSettings().KsysPrnColors.DpGridTait);
  for (int k = 0; k < rows; ++k) {
    const int item = items[static_cast<std::size_t>(k)];
    const int top = g.Frame.Top + (k + 1) * g.RowHeight;
    if (nutrientItems().EiyouSelSet.test(static_cast<std::size_t>(item)))
      PrnBox({g.Frame.Left + 2, top + 2, g.Frame.Right - 2, top + g.RowHeight - 1}, PrnPen::Clear, 1, PrnBrush::Solid,
             0xCFFF9F);
    const int y = top + PrnCm(0.1);
    // Name, value and unit each in their part of the table. A name too wide
    // for its column takes a smaller size, then the item's short label
    // ("VB1"), so that no two items read alike; the value keeps right of the
    // "量" rule and ends where its unit, ending inside the frame, begins.
    const int valueRule = x + PrnCm(1.7);
    PrnNameIn(x + PrnCm(0.2), valueRule - PrnCm(0.05), y, TrimBlanksW(EiyouItemName(item)), 8,
              printSettings().KsysPrnColors.DpH6, PrnSmallestSize, TrimBlanksW(EiyouItemLabelOf(item)));
    const std::string unit = TrimBlanksW(EiyouItemUnitOf(item));
    const int unitRight = g.Frame.Right - PrnCm(0.05);
    const int unitLeft = unitRight - PrnTextWidth(unit, 8);
    PrnTextIn(unitLeft, unitRight, y, unit, 8, printSettings().KsysPrnColors.DpH6);
    const std::string value = EiyouValText(item, 4, Sum[item]);
    const int valueLeft = valueRule + PrnCm(0.05), valueRight = unitLeft - PrnCm(0.02);
    PrnTextIn(valueLeft, valueRight, y, value, PrnSizeToFit(value, valueRight - valueLeft, 8), printSettings().KsysPrnColors.DpH6, true);
  }
  return g.Frame;
}

// The chart under the nutrient table takes the room down to the foot of the
// ingredient table (six rows of a band were too low for its labels), but
// keeps above the footer line, whose name stands beside that table's foot.
void sheetRadar(const TPrnLayout& Layout, const TPrnRect& Nutrients, int Bottom, const TcKon& Menu,
                const TEiyouRec& Sum) {
  const int top = Nutrients.Bottom + PrnCm(0.3);
  const int bottom = std::min(Bottom, Layout.Footer.Top);
  const TPrnRect box{Nutrients.Left, top, Nutrients.Right, std::max(bottom, top + 6 * Layout.RowHeight)};
  KonPrnRadar(box, KonPrnRadarAsBoxAllows, 1, Menu.MealText.str(), Menu.KonShubetsu.str(), Sum);
}

// The memo box beside the ingredient table with the memo's lines from First
// on, as many as the box holds; the photo below it on the first sheet only.
// Without a sheet to go on to, the last line of the box says how many lines
// were left out.
void sheetMemo(const TKonSheetForm& Form, const TPrnGrid& Ingredients, const TPrnRect& Nutrients, const TcKon& Menu,
               const std::vector<std::string>& Lines, std::size_t& First, bool CanContinue) {
  const int x0 = Ingredients.Frame.Right + PrnCm(0.1);
  const int y0 = Ingredients.Frame.Top + 2 * Ingredients.RowHeight + PrnCm(0.1);
  const int width = Nutrients.Left - PrnCm(0.2) - Ingredients.Frame.Right;
  const TPrnGrid box = PrnGridFromRect({x0, y0, x0 + width, y0}, 3, Form.MemoRows, PrnDotsToCm(width), Form.MemoHeightCm);
  const TPrnRect& f = box.Frame;
  const bool firstSheet = First == 0;
  PrnTextAt(f.Left + PrnCm(1), f.Top - PrnCm(0.45), "作り方・ﾒﾓ", 9, printSettings().KsysPrnColors.DpH5);
  // Line k lies k + 1 rows below the box top: the lines that start inside the box.
  const std::size_t room = static_cast<std::size_t>(std::max(0, Form.MemoRows - 1));
  std::size_t end = std::min(Lines.size(), First + room);
  const bool mark = !CanContinue && end < Lines.size() && room > 0;
  if (mark) --end;
  auto lineAt = [&](std::size_t k, const std::string& text) {
    PrnTextIn(f.Left + PrnCm(0.2), f.Right - PrnCm(0.1), f.Top + static_cast<int>(k + 1) * box.RowHeight + PrnCm(0.05),
              text, 8, printSettings().KsysPrnColors.DpH6);
  };
  for (std::size_t k = First; k < end; ++k) lineAt(k - First, Lines[k]);
  if (mark) lineAt(end - First, KonLinesLeftOutText(static_cast<int>(Lines.size() - end)));
  First = mark ? Lines.size() : end;
  PrnRoundBox(f, 30, 30, 2, PrnBrush::Clear, 0xFFFFFF);
  PrnRoundBox({f.Left, Ingredients.Frame.Top, f.Right, Ingredients.Frame.Bottom}, 30, 30, 2, PrnBrush::Clear,
              0xFFFFFF);
  if (firstSheet)
    PrnPictureFile({f.Left, f.Bottom + PrnCm(0.2), f.Right, Ingredients.Frame.Bottom}, printSettings().PrnPictureDir, Menu.Memo2);
}

// The sheet of a menu whose nutrients the caller summed, on a job of its own.
TPrnPrinted sheetDocument(int Mode, KonTree& Tree, const TcKon& Menu, const TEiyouRec& Sum, const TEiyouSelRec& Sel) {
  if (!PrnBeginDoc(0)) return {};
  const TPrnLayout layout = sheetPageLayout();
  const int pages = KonSheetPrint(layout, Mode, Tree, Menu, Sum, Sel);
  const bool printed = PrnEndDoc();
  return {printed, pages, layout};
}

}  // namespace

TKonSheetForm KonSheetFormOf(int Mode, int NodeCount) {
  if (Mode == SheetModeModule && NodeCount <= SheetShortNodesMax) return {};
  return {true, 25.0, 70, 40, 1, 18.0, 60};
}

int KonSheetNutrientRows(const TKonSheetForm& Form, int SelectedItems) {
  return std::max(0, std::min(Form.NutrientRowsMax, SelectedItems));
}

int KonSheetPrint(const TPrnLayout& Layout, int Mode, KonTree& Tree, const TcKon& Menu, const TEiyouRec& Sum,
                  const TEiyouSelRec& Sel, bool CanContinue, int Page) {
  const TKonSheetForm form = KonSheetFormOf(Mode, Tree.Count());
  const std::vector<KonTreeNode*> nodes = Tree.Nodes();
  const std::vector<std::string> memo = txt::splitLines(Menu.Memo);
  std::size_t node = 0, line = 0;
  sheetHeader(Layout.Header, Mode, Menu, Page);
  TPrnGrid ingredients = sheetIngredients(Layout, form, Mode, nodes, node);
  const TPrnRect nutrients = sheetNutrients(Layout, form, Sum, Sel);
  const bool chart = Mode == SheetModeDay || (konSession().KonKind != 0 && KonPrnSelItems(Sel).size() < 19);
  if (chart) sheetRadar(Layout, nutrients, ingredients.Frame.Bottom, Menu, Sum);
  sheetMemo(form, ingredients, nutrients, Menu, memo, line, CanContinue);
  PrnFooterLine(Layout.Footer, "", 9);
  PrnCentreMark(Layout, form.FoldBands);
  // The continuation sheets: the same head, the rest of the tree and the memo.
  while (node < nodes.size() || line < memo.size()) {
    PrnNewPage();
    sheetHeader(Layout.Header, Mode, Menu, ++Page);
    ingredients = sheetIngredients(Layout, form, Mode, nodes, node);
    sheetMemo(form, ingredients, nutrients, Menu, memo, line, true);
    PrnFooterLine(Layout.Footer, "", 9);
    PrnCentreMark(Layout, form.FoldBands);
  }
  return Page;
}

TPrnPrinted PrintMojSheet(const TcKon& Menu, KonTree& Tree, const TEiyouSelRec& Sel) {
  printSettings().PrnPictureDir = ImageFolderOfKind(0);
  const TEiyouRec sum = TreeEiyouCal(Tree).sum;
  return sheetDocument(SheetModeModule, Tree, Menu, sum, Sel);
}

TPrnPrinted PrintDaySheet(const TcKon& Menu, KonTree& Tree, const TEiyouSelRec& Sel) {
  printSettings().PrnPictureDir = ImageFolderOfKind(konSession().KonKind);
  const TEiyouRec sum = TreeEiyouCal(Tree).sum;
  return sheetDocument(SheetModeDay, Tree, Menu, sum, Sel);
}

TPrnPrinted PrintKonSheets(const std::vector<std::string>& Rows, int Mode, int Kind) {
  std::vector<int> links;
  for (const std::string& r : Rows) links.push_back(KonRowLink(r));
  return PrintKonSheets(links, Mode, Kind);
}

TPrnPrinted PrintKonSheets(const std::vector<int>& Links, int Mode, int Kind) {
  if (Links.empty()) return {};
  printSettings().PrnPictureDir = ImageFolderOfKind(Kind);
  if (!PrnBeginDoc(0)) return {};
  const TPrnLayout upper = sheetBandLayout();
  const int half = printSettings().PrnCachedMetrics.PhysHeight / 2;
  const TPrnLayout lower = PrnLayoutShift(upper, half);
  // Modules take the standard selection; a day menu its own diet type's.
  TEiyouSelRec sel;
  if (Kind == 0) sel = ShokuShEiKoumoku("");
  KonTree& tree = KDumyF().TV2;
  bool lowerNext = false;  // Mode 1: the next small sheet goes into the lower band
  TPrnLayout drawn;        // the layout of the sheet drawn last
  int page = 0;            // the number the sheet drawn last ended on
  const int count = static_cast<int>(Links.size());
  for (int i = 0; i < count; ++i) {
    const bool last = i == count - 1;
    TcKon menu;
    KonLoad2Ctrl(tree, Links[static_cast<std::size_t>(i)], 1, menu, Kind);
    if (Kind != 0) sel = ShokuShEiKoumoku(menu.KonShubetsu.str());
    const TEiyouRec sum = TreeEiyouCal(tree).sum;
    if (Mode != 1 || tree.Count() > SheetShortNodesMax) {
      // A sheet of a page of its own stands on the page layout, its footer at
      // the foot of the page, and goes on to further pages when it must.
      if (lowerNext) PrnNewPage();
      drawn = sheetPageLayout();
      page = KonSheetPrint(drawn, Mode, tree, menu, sum, sel, true, i + 1);  // a sheet's number is its place in the list
      if (!last) PrnNewPage();
      lowerNext = false;
      continue;
    }
    drawn = lowerNext ? lower : upper;
    page = KonSheetPrint(drawn, Mode, tree, menu, sum, sel, false, i + 1);
    if (!lowerNext) {
      PrnLine({upper.Header.Left, half, upper.Header.Right, half}, 1, PrnPen::Dash, 0);
    } else if (!last) {
      PrnNewPage();
    }
    lowerNext = !lowerNext;
  }
  const bool printed = PrnEndDoc();
  return {printed, page, drawn};
}
