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
#include <array>

namespace {

constexpr int DayRows = 74;
constexpr int BlockRow = 67;  // the nutrient block
constexpr int PhotoRow = 55;  // the photo, when the memo ended above it

struct TDayPage {
  TPrnLayout L;
  int ColWidth = 0;
  int Variant = 0;
  std::string DietType;
  int Page = 1;  // the page being drawn
  int rowOf(int AreaTop, int r) const { return AreaTop + r * L.RowHeight; }
};

void dayHeader(const TDayPage& P, const std::string& DietType, TDateTime Date) {
  TPrnRect R = P.L.Header;
  R.Bottom += PrnCm(0.1);
  PrnRoundBox(R, 30, 30, 5, PrnBrush::Clear, 0xFFFFFF);
  PrnTextAt(R.Left + PrnCm(0.5), R.Top + PrnCm(0.1), "日　付", 12, printSettings().KsysPrnColors.DpTait);
  PrnTextAt(R.Left + PrnCm(3.5), R.Top + PrnCm(0.2), "☆ 当日献立表  ☆", 15, printSettings().KsysPrnColors.DpTait);
  const std::string who = konSession().KonKind == 2 ? txt::format("(%s 様)", "") : "(栄養)";
  PrnTextAt(R.Left + PrnCm(9.0), R.Top + PrnCm(0.2), who, 13, printSettings().KsysPrnColors.DpTaitSub);
  PrnTextAt(R.Left + PrnCm(0.5), R.Top + PrnCm(0.9),
            txt::format("%s  %s -    (%s)", KonPrnDateText(Date).c_str(), WeekdayText(11, Date).c_str(),
                        DietType.c_str()),
            12, printSettings().KsysPrnColors.DpTaitSub);
  PrnPageNoDate(R, P.Page);
}

void dayBody(const TDayPage& P) {
  const TPrnRect& b = P.L.Body;
  PrnRoundBox(b, 30, 30, 5, PrnBrush::Clear, 0xFFFFFF);
  for (int r : {2, BlockRow}) {
    const int y = b.Top + r * P.L.RowHeight - PrnCm(0.15);
    PrnLine({b.Left, y, b.Right, y}, 4, PrnPen::Solid, printSettings().KsysPrnColors.DpTait);
  }
  for (int c = 1; c < 3; ++c) {
    const int x = b.Left + c * P.ColWidth;
    PrnLine({x, b.Top, x, b.Bottom}, 2, PrnPen::Solid, printSettings().KsysPrnColors.DpTait);
  }
}

// The six values of the meal under its caption "栄養価算定量", in the order of
// the diet type's own selection.
void nutrientBlock(const TDayPage& P, int X, int AreaTop, const TEiyouRec& Sum) {
  PrnTextAt(X, P.rowOf(AreaTop, BlockRow) - PrnCm(0.1), "栄養価算定量", 10, printSettings().KsysPrnColors.DpH5);
  const TEiyouSelRec sel = ShokuShEiKoumoku(P.DietType);
  int k = 0;
  for (int item : KonPrnSelItems(sel)) {
    if (k >= 6) break;
    if (!nutrientItems().EiyouSelSet.test(static_cast<std::size_t>(item))) continue;
    const int y = P.rowOf(AreaTop, BlockRow + 1 + k);
    PrnTextIn(X, X + PrnCm(1.05), y, TrimBlanksW(EiyouItemLabelOf(item)), 8, printSettings().KsysPrnColors.DpH6);
    PrnTextIn(X + PrnCm(1.1), X + PrnCm(2.0), y, EiyouValText(item, 4, Sum[item]), 8, printSettings().KsysPrnColors.DpH6, true);
    PrnTextIn(X + PrnCm(2.1), X + PrnCm(2.9), y, TrimBlanksW(EiyouItemUnitOf(item)), 8, printSettings().KsysPrnColors.DpH6);
    ++k;
  }
}

// What a column prints: its rows in order (tree nodes by index, the dotted
// rule, memo lines), and how far the print has come.
struct TDayColumn {
  int Link = 0;
  TcKon Menu;
  int Nodes = 0;  // the tree's last node index (the root is 0)
  std::vector<std::string> Memo;
  std::size_t Next = 0;  // the next row still to print
  std::size_t rows() const { return static_cast<std::size_t>(Nodes) + 1 + Memo.size(); }
  bool done() const { return Next >= rows(); }
};

// Prints the rows of C from C.Next on the column's area rows From up to (not
// including) Until; row k of the column is node k + 1, then the dotted rule,
// then the memo lines. Returns the area row after the last printed one.
int dayRows(const TDayPage& P, int c, TDayColumn& C, int AreaTop, int From, int Until) {
  const int x = P.L.Body.Left + c * P.ColWidth;
  const std::vector<KonTreeNode*> nodes = KDumyF().TV1.Nodes();
  TPrnGrid g;
  g.Frame = {x, AreaTop, x + P.ColWidth, P.L.Body.Bottom};
  g.RowHeight = P.L.RowHeight;
  int row = From;
  for (; row < Until && !C.done(); ++row, ++C.Next) {
    const std::size_t k = C.Next;
    if (k < static_cast<std::size_t>(C.Nodes)) {
      // KonTreeRowPrint's row r lies r + 1 rows down.
      KonTreeRowPrint(g, nodes[k + 1], KonRowModeDay, 2, row - 1, 0, {x + PrnCm(4.0)}, false, true, false, 10);
    } else if (k == static_cast<std::size_t>(C.Nodes)) {
      const int ruleY = P.rowOf(AreaTop, row);
      PrnLine({x, ruleY, x + P.ColWidth, ruleY}, 1, PrnPen::Dot, printSettings().KsysPrnColors.DpTait);
    } else {
      PrnTextIn(x + PrnCm(0.2), x + P.ColWidth - PrnCm(0.1), P.rowOf(AreaTop, row),
                C.Memo[k - static_cast<std::size_t>(C.Nodes) - 1], 8, 0);
    }
  }
  return row;
}

void dayCaption(const TDayPage& P, int c, int AreaTop) {
  const int x = P.L.Body.Left + c * P.ColWidth;
  PrnTextAt(x + PrnCm(0.2), AreaTop, MealLongNames[c], 13, printSettings().KsysPrnColors.DpGridTait);
  if (P.Variant == 0) PrnTextAt(x + PrnCm(4.4), AreaTop, "    食", 13, PrnRed);
}

// The first page's column: caption, as much of the tree and the memo as stands
// above the nutrient block, the photo when the memo ended above its row, and
// the block.
void dayColumn(const TDayPage& P, int c, TDayColumn& C) {
  const int x = P.L.Body.Left + c * P.ColWidth;
  const int areaTop = P.L.Body.Top + PrnCm(0.1);
  dayCaption(P, c, areaTop);
  if (C.Link <= 0) return;
  KonTree& tree = KDumyF().TV1;
  C.Menu = KonLoad2Tree(tree, C.Link, konSession().KonKind);
  C.Nodes = std::max(0, static_cast<int>(tree.Nodes().size()) - 1);
  // A recipe line wider than the column wraps onto the next rows.
  C.Memo = PrnLinesBroken(txt::splitLines(C.Menu.Memo), P.ColWidth - PrnCm(0.3), 8);
  // Node 1 on row 2, below the captions' rule; the rows above the block's
  // caption, which stands 0.1 cm above row 67.
  const int end = dayRows(P, c, C, areaTop, 2, BlockRow - 1);
  if (!TrimBlanksW(C.Menu.Memo2).empty() && C.done() && end <= PhotoRow)
    PrnPictureFile({x + PrnCm(0.2), P.rowOf(areaTop, PhotoRow), x + P.ColWidth - PrnCm(0.2),
                    P.L.Body.Bottom - 7 * P.L.RowHeight - PrnCm(0.2)},
                   dataFolder().CurImgDir, C.Menu.Memo2);
  const TEiyouRec sum = TreeEiyouCal(tree).sum;
  // The block counts its rows from the body's top, so that its sixth item
  // stands above the body's bottom frame.
  const int blockTop = P.rowOf(P.L.Body.Top, BlockRow);
  if (P.Variant == 0)
    KonPrnRadar({x + P.ColWidth / 2, blockTop + PrnCm(0.2), x + P.ColWidth, blockTop + PrnCm(0.2) + 6 * P.L.RowHeight},
                P.L.RowHeight * 7 / 3, 1, C.Menu.MealText.str(), C.Menu.KonShubetsu.str(), sum);
  nutrientBlock(P, x + PrnCm(P.Variant == 0 ? 0.2 : 1.0), P.L.Body.Top, sum);
}

// A continuation page of the day: the columns that have rows left go on from
// the top of the body down to its bottom.
void dayContinuation(TDayPage& P, std::array<TDayColumn, 3>& Cols, TDateTime Date) {
  PrnNewPage();
  ++P.Page;
  dayHeader(P, P.DietType, Date);
  const TPrnRect& b = P.L.Body;
  PrnRoundBox(b, 30, 30, 5, PrnBrush::Clear, 0xFFFFFF);
  const int y = b.Top + 2 * P.L.RowHeight - PrnCm(0.15);
  PrnLine({b.Left, y, b.Right, y}, 4, PrnPen::Solid, printSettings().KsysPrnColors.DpTait);
  for (int c = 1; c < 3; ++c) PrnLine({b.Left + c * P.ColWidth, b.Top, b.Left + c * P.ColWidth, b.Bottom}, 2, PrnPen::Solid, printSettings().KsysPrnColors.DpTait);
  const int areaTop = b.Top + PrnCm(0.1);
  for (int c = 0; c < 3; ++c) {
    TDayColumn& C = Cols[static_cast<std::size_t>(c)];
    dayCaption(P, c, areaTop);
    if (C.Link <= 0 || C.done()) continue;
    KonLoad2Tree(KDumyF().TV1, C.Link, konSession().KonKind);
    dayRows(P, c, C, areaTop, 2, DayRows - 1);
  }
  KonPrnFooter(P.L.Footer);
}

}  // namespace

TPrnPrinted PrintDayKonTable(const std::string& DietType, int LinkBreakfast, int LinkLunch, TDateTime Date,
                             int LinkSupper, int Variant, int FirstPage) {
  if (!PrnBeginDoc(0)) return {};
  TDayPage P;
  P.L = PrnPageLayout(DayRows, 0, 2.0, 0.5, 0.3, 1.8, 0.5, 1.0, 0, 0);
  P.Page = FirstPage;
  P.ColWidth = P.L.Body.Width() / 3;
  P.Variant = Variant;
  P.DietType = DietType;
  PrnPenBrushReset();
  dayHeader(P, DietType, Date);
  dayBody(P);
  std::array<TDayColumn, 3> cols;
  const int links[3] = {LinkBreakfast, LinkLunch, LinkSupper};
  for (int c = 0; c < 3; ++c) {
    cols[static_cast<std::size_t>(c)].Link = links[c];
    dayColumn(P, c, cols[static_cast<std::size_t>(c)]);
  }
  KonPrnFooter(P.L.Footer);
  auto rowsLeft = [&cols] {
    return std::any_of(cols.begin(), cols.end(), [](const TDayColumn& c) { return c.Link > 0 && !c.done(); });
  };
  while (rowsLeft()) dayContinuation(P, cols, Date);
  const bool printed = PrnEndDoc();
  return {printed, P.Page, P.L};
}

TPrnPrinted PrintDayKonPeriod(const std::string& DietType, const std::vector<TDayKonLinks>& Days, int Variant) {
  if (Days.empty()) return {};
  PrnCombineBegin();
  TPrnPrinted period;
  for (const TDayKonLinks& d : Days) {
    // A page a day, numbered on from the pages of the day before.
    const TPrnPrinted day =
        PrintDayKonTable(DietType, d.Breakfast, d.Lunch, d.Date, d.Supper, Variant, period.Pages + 1);
    if (!day) break;
    period.Pages = day.Pages;
    period.Layout = day.Layout;
  }
  period.Printed = PrnCombineEnd();
  return period;
}
