// KonPrin, the day menu table: breakfast, lunch and supper of one diet type
// and day in three columns.
#include "evaluation/reports/KonPrin.h"

#include "core/data/DataFolders.h"
#include "core/menus/KDumy.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/nutrients/KonEiy.h"
#include "core/records/KMBKonEiyou.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/Pdate.h"
#include "platform/Text.h"

#include <algorithm>

namespace {

constexpr int DayRows = 74;
constexpr int BlockRow = 67;  // the nutrient block
constexpr int PhotoRow = 55;  // the photo, when the memo ended above it

struct TDayPage {
  TPrnLayout L;
  int ColWidth = 0;
  int Variant = 0;
  std::string DietType;
  int rowOf(int AreaTop, int r) const { return AreaTop + r * L.RowHeight; }
};

void dayHeader(const TDayPage& P, const std::string& DietType, TDateTime Date) {
  TPrnRect R = P.L.Header;
  R.Bottom += PrnCm(0.1);
  PrnRoundBox(R, 30, 30, 5, PrnBrush::Clear, 0xFFFFFF);
  PrnTextAt(R.Left + PrnCm(0.5), R.Top + PrnCm(0.1), "日　付", 12, KsysPrnColors.DpTait);
  PrnTextAt(R.Left + PrnCm(3.5), R.Top + PrnCm(0.2), "☆ 当日献立表  ☆", 15, KsysPrnColors.DpTait);
  const std::string who = KonKind == 2 ? txt::format("(%s 様)", "") : "(栄養)";
  PrnTextAt(R.Left + PrnCm(9.0), R.Top + PrnCm(0.2), who, 13, KsysPrnColors.DpTaitSub);
  PrnTextAt(R.Left + PrnCm(0.5), R.Top + PrnCm(0.9),
            txt::format("%s  %s -    (%s)", KonPrnDateText(Date).c_str(), WeekdayText(11, Date).c_str(),
                        DietType.c_str()),
            12, KsysPrnColors.DpTaitSub);
  PrnPageNoDate(R, PrnPageCount);
}

void dayBody(const TDayPage& P) {
  const TPrnRect& b = P.L.Body;
  PrnRoundBox(b, 30, 30, 5, PrnBrush::Clear, 0xFFFFFF);
  for (int r : {2, BlockRow}) {
    const int y = b.Top + r * P.L.RowHeight - PrnCm(0.15);
    PrnLine({b.Left, y, b.Right, y}, 4, PrnPen::Solid, KsysPrnColors.DpTait);
  }
  for (int c = 1; c < 3; ++c) {
    const int x = b.Left + c * P.ColWidth;
    PrnLine({x, b.Top, x, b.Bottom}, 2, PrnPen::Solid, KsysPrnColors.DpTait);
  }
}

// The six values of the meal under its caption "栄養価算定量", in the order of
// the diet type's own selection.
void nutrientBlock(const TDayPage& P, int X, int AreaTop) {
  PrnTextAt(X, P.rowOf(AreaTop, BlockRow) - PrnCm(0.1), "栄養価算定量", 10, KsysPrnColors.DpH5);
  CurEiyouSel = ShokuShEiKoumoku(P.DietType);
  int k = 0;
  for (int item : KonPrnSelItems()) {
    if (k >= 6) break;
    if (!EiyouSelSet.test(static_cast<std::size_t>(item))) continue;
    const int y = P.rowOf(AreaTop, BlockRow + 1 + k);
    PrnTextAt(X, y, TrimBlanksW(EiyouItemLabelOf(item)), 8, KsysPrnColors.DpH6);
    PrnTextAt(X + PrnCm(1.1), y, EiyouValText(item, 4, CurEiyou[item]), 8, KsysPrnColors.DpH6);
    PrnTextAt(X + PrnCm(2.1), y, TrimBlanksW(EiyouItemUnitOf(item)), 8, KsysPrnColors.DpH6);
    ++k;
  }
}

void dayColumn(const TDayPage& P, int c, int Link) {
  const int x = P.L.Body.Left + c * P.ColWidth;
  const int areaTop = P.L.Body.Top + PrnCm(0.1);
  PrnTextAt(x + PrnCm(0.2), areaTop, MealLongNames[c], 13, KsysPrnColors.DpGridTait);
  if (P.Variant == 0) PrnTextAt(x + PrnCm(4.4), areaTop, "    食", 13, PrnRed);
  if (Link <= 0) return;
  KonTree& tree = KDumyF().TV1;
  const TcKon menu = KonLoad2Tree(tree, Link, KonKind);
  TPrnGrid g;
  g.Frame = {x, areaTop, x + P.ColWidth, P.L.Body.Bottom};
  g.RowHeight = P.L.RowHeight;
  const std::vector<KonTreeNode*> nodes = tree.Nodes();
  const int n = static_cast<int>(nodes.size()) - 1;  // the last node's index (the root is 0)
  for (int i = 1; i <= n; ++i)
    KonTreeRowPrint(g, nodes[static_cast<std::size_t>(i)], KonRowModeDay, 2, i, 0, {x + PrnCm(4.0)}, false, true,
                    false, 10);
  const int ruleY = P.rowOf(areaTop, std::max(n, 0) + 2);
  PrnLine({x, ruleY, x + P.ColWidth, ruleY}, 1, PrnPen::Dot, KsysPrnColors.DpTait);
  const int memoRow = std::max(n, 0) + 3;
  const TPrnRect memo{x + PrnCm(0.2), P.rowOf(areaTop, memoRow), x + P.ColWidth, P.rowOf(areaTop, BlockRow)};
  PrnTextLines(memo, P.L.RowHeight, menu.Memo, 8, 0);
  int memoLines = 0;
  for (std::size_t pos = 0; pos < menu.Memo.size(); ++memoLines) {
    const std::size_t end = menu.Memo.find('\n', pos);
    pos = end == std::string::npos ? menu.Memo.size() : end + 1;
  }
  if (!TrimBlanksW(menu.Memo2).empty() && memoRow + memoLines <= PhotoRow)
    PrnPictureFile({x + PrnCm(0.2), P.rowOf(areaTop, PhotoRow), x + P.ColWidth - PrnCm(0.2),
                    P.L.Body.Bottom - 7 * P.L.RowHeight - PrnCm(0.2)},
                   CurImgDir, menu.Memo2);
  TreeEiyouCal(tree);
  const int blockTop = P.rowOf(areaTop, BlockRow);
  if (P.Variant == 0)
    KonPrnRadar({x + P.ColWidth / 2, blockTop + PrnCm(0.2), x + P.ColWidth, blockTop + PrnCm(0.2) + 6 * P.L.RowHeight},
                P.L.RowHeight * 7 / 3, 1, menu.MealText.str(), menu.KonShubetsu.str(), CurEiyou);
  nutrientBlock(P, x + PrnCm(P.Variant == 0 ? 0.2 : 1.0), areaTop);
}

}  // namespace

bool PrintDayKonTable(const std::string& DietType, int LinkBreakfast, int LinkLunch, TDateTime Date, int LinkSupper,
                      int Variant) {
  if (!PrnBeginDoc(0)) return false;
  TDayPage P;
  P.L = PrnPageLayout(DayRows, 0, 2.0, 0.5, 0.3, 1.8, 0.5, 1.0, 0, 0);
  PrnSheetLayout = P.L;
  P.ColWidth = P.L.Body.Width() / 3;
  P.Variant = Variant;
  P.DietType = DietType;
  PrnPenBrushReset();
  dayHeader(P, DietType, Date);
  dayBody(P);
  const int links[3] = {LinkBreakfast, LinkLunch, LinkSupper};
  for (int c = 0; c < 3; ++c) dayColumn(P, c, links[c]);
  KonPrnFooter(P.L.Footer);
  return PrnEndDoc();
}

bool PrintDayKonPeriod(const std::string& DietType, const std::vector<TDayKonLinks>& Days, int Variant) {
  if (Days.empty()) return false;
  PrnPageCount = 1;
  PrnCombineBegin();
  for (const TDayKonLinks& d : Days)
    if (!PrintDayKonTable(DietType, d.Breakfast, d.Lunch, d.Date, d.Supper, Variant)) break;
  return PrnCombineEnd();
}
