// KonPrin, the meal sheets for the kitchen: one meal of one day over every
// diet type with a day menu, four diet types side by side on a landscape
// page: the implementation table with amounts, caution memos and memo files,
// or the cooking instructions with the dish lines and the two memo boxes.
//
// A caution memo carries a diet's restrictions, so no line of it is dropped:
// what does not fit where it starts goes on to continuation pages.
#include "evaluation/reports/KonPrin.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/data/DataFolders.h"
#include "core/data/SysPara.h"
#include "core/menus/KDumy.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/records/KMBKon.h"
#include "core/week/KonDbCal.h"
#include "evaluation/sheets/KonPrintBuf.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/text/Pdate.h"
#include "platform/SysPath.h"
#include "platform/Text.h"

namespace {

constexpr int kLastLine = MealSheetRows - 1;  // line 49, the last of the body
constexpr const char* kCountCaptions[5] = {"入", "外", "検", "職", "計"};

// The meal counts by class and the count per diet type: the sheet keeps their
// places, and nothing in this system fills them.
struct TMealCounts {
  std::array<int, 5> ByClass{};
  int OfDietType = 0;
};

// One line still to print in a column, with its look.
enum TSheetLineStyle { slMemo, slCaption, slRuledMemo, slExtra, slNode };
struct TSheetLine {
  std::string Text;
  TSheetLineStyle Style = slMemo;
  int Node = 0;  // slNode: the index of the tree node in the column's menu
  bool Continued = false;  // slNode: a dish repeated over the rest of its foods
};

struct TSheetColumn {
  int Link = 0;
  int DietNo = 0;
  int Servings = 0;
  std::vector<TSheetLine> Rest;  // what goes on the continuation pages, from line 3
};

struct TSheetPage {
  TPrnLayout L;
  int ColWidth = 0;
  int PageNo = 0;
  TDateTime Date = 0;
  std::string MealText;
  int x(int k) const { return L.Body.Left + k * ColWidth; }
  int y(int line) const { return L.Body.Top + line * L.RowHeight; }
};

TPrnLayout sheetLayout(double BodyTop) {
  return PrnPageLayout(MealSheetRows, 0, 2.0, 0.5, 0.3, BodyTop, 0.5, 0.3, 0, 0);
}

void dateLine(const TSheetPage& P, const TPrnRect& R) {
  PrnTextAt(R.Left + PrnCm(0.2), R.Bottom - PrnCm(0.8), "実施日", 8, printSettings().KsysPrnColors.DpTait);
  PrnTextAt(R.Left + PrnCm(0.2), R.Bottom - PrnCm(0.5),
            txt::format("%s  %s - (%s)", KonPrnDateText(P.Date).c_str(), WeekdayText(11, P.Date).c_str(),
                        P.MealText.c_str()),
            12, printSettings().KsysPrnColors.DpTaitSub);
  PrnPageNoDate(R, P.PageNo);
}

void fullHeader(const TSheetPage& P, const std::string& Title, const std::string& SubTitle,
                const TMealCounts& Counts) {
  TPrnRect R = P.L.Header;
  R.Bottom -= PrnCm(0.4);
  PrnRoundBox(R, 30, 30, 5, PrnBrush::Clear, 0xFFFFFF);
  PrnTextAt(R.Left + PrnCm(6.5), R.Top + PrnCm(0.12), txt::format("☆ %s ☆", Title.c_str()), 14,
            printSettings().KsysPrnColors.DpTait);
  if (!SubTitle.empty()) PrnTextAt(R.Left + PrnCm(11.5), R.Top + PrnCm(0.12), SubTitle, 9, printSettings().KsysPrnColors.DpTait);
  dateLine(P, R);
  for (int i = 0; i < 5; ++i) {
    const int x = R.Right + PrnCm(1.8 * i) - PrnCm(13.0);
    const int y = R.Top + PrnCm(0.5);
    PrnTextAt(x, y, kCountCaptions[i], 9, printSettings().KsysPrnColors.DpTaitSub);
    PrnBox({x + PrnCm(0.4), y, x + PrnCm(1.4), y + PrnCm(0.4)}, PrnPen::Solid, 1, PrnBrush::Clear, 0xFFFFFF);
    if (Counts.ByClass[static_cast<std::size_t>(i)] != 0)
      PrnTextAt(x + PrnCm(0.5), y, txt::format("%3d", Counts.ByClass[static_cast<std::size_t>(i)]), 10,
                printSettings().KsysPrnColors.DpTaitSub);
  }
}

void columnsFrame(const TSheetPage& P) {
  const TPrnRect& b = P.L.Body;
  PrnRoundBox(b, 30, 30, 5, PrnBrush::Clear, 0xFFFFFF);
  for (int k = 1; k < KonPrintColumns; ++k) PrnLine({P.x(k), b.Top, P.x(k), b.Bottom}, 3, PrnPen::Solid, printSettings().KsysPrnColors.DpTait);
  PrnUserName(P.L.Footer.Right, P.L.Footer.Top, 9);
}

// The column's title: its menu loaded into the work tree; the header it had.
TcKon columnTitle(const TSheetPage& P, int k, const TSheetColumn& C, const TMealCounts& Counts) {
  const TcKon menu = KonLoad2Tree(KDumyF().TV1, C.Link, 1);
  const int x = P.x(k), top = P.L.Body.Top;
  PrnTextAt(x + PrnCm(0.2), top + PrnCm(0.1), menu.KonShubetsu.str(), 13, printSettings().KsysPrnColors.DpH1);
  if (Counts.OfDietType > 0) PrnTextAt(x + PrnCm(4.8), top + PrnCm(0.1), txt::format("%04d", Counts.OfDietType), 13, PrnRed);
  PrnTextAt(x + PrnCm(5.8), top + PrnCm(0.12), "食", 10, 0);
  return menu;
}

TPrnGrid columnGrid(const TSheetPage& P, int k) {
  TPrnGrid g;
  g.Frame = {P.x(k), P.L.Body.Top, P.x(k) + P.ColWidth, P.L.Body.Bottom};
  g.RowHeight = P.L.RowHeight;
  return g;
}

TPrnGrid columnGrid(const TSheetPage& P, int k);

// A tree node of the column's menu (loaded in the work tree) on line Line:
// row Line - 1 of the column's grid, with the amounts per person and for all
// servings.
void treeLine(const TSheetPage& P, int k, int Line, int Node, int Servings, bool Continued = false) {
  const std::vector<KonTreeNode*> nodes = KDumyF().TV1.Nodes();
  if (Node <= 0 || Node >= static_cast<int>(nodes.size())) return;
  const int x = P.x(k);
  KonTreeRowPrint(columnGrid(P, k), nodes[static_cast<std::size_t>(Node)], KonRowModeDay, 2, Line - 1, Servings,
                  {x + PrnCm(4.0), x + PrnCm(5.4)}, true, true, false, 10, 0, Continued);
}

// A memo line on line Line of column k in its style.
void sheetLine(const TSheetPage& P, int k, int Line, const TSheetLine& S, std::string& LastLabel, int Servings) {
  const int x = P.x(k), y = P.y(Line);
  const int right = x + P.ColWidth - PrnCm(0.1);
  switch (S.Style) {
    case slNode: treeLine(P, k, Line, S.Node, Servings, S.Continued); break;
    case slMemo: PrnTextIn(x + PrnCm(0.2), right, y, S.Text, 7, 0); break;
    case slCaption: PrnTextIn(x + PrnCm(2.0), right, y, S.Text, 10, printSettings().KsysPrnColors.DpH5); break;
    case slRuledMemo:
      PrnTextIn(x + PrnCm(0.2), right, y, S.Text, 7, printSettings().KsysPrnColors.DpH6);
      PrnLine({x, P.y(Line + 1) - PrnCm(0.05), x + P.ColWidth, P.y(Line + 1) - PrnCm(0.05)}, 1, PrnPen::Dot, PrnBlue);
      break;
    case slExtra: {
      // "(not printed),label,value": the label once for a run of lines of the same label.
      const std::vector<std::string_view> f = txt::split(S.Text, ',');
      const std::string label(f.size() > 1 ? f[1] : std::string_view());
      const std::string value(f.size() > 2 ? f[2] : std::string_view());
      if (label != LastLabel) {
        if (!LastLabel.empty())
          PrnLine({x, y - PrnCm(0.03), x + P.ColWidth, y - PrnCm(0.03)}, 1, PrnPen::Dot, printSettings().KsysPrnColors.DpH6);
        PrnTextIn(x + PrnCm(0.2), right, y, label, 7, 0);
        LastLabel = label;
      }
      const int vx = std::min(x + std::max(PrnCm(3.3), PrnTextWidth(label, 7) + PrnCm(0.2)), right - PrnCm(0.5));
      PrnLine({vx - PrnCm(0.2), y, vx - PrnCm(0.2), y + P.L.RowHeight / 2}, 1, PrnPen::Dot, printSettings().KsysPrnColors.DpH6);
      PrnTextIn(vx, right, y, value, 7, 0);
      break;
    }
  }
}

// Lines from First down to the last line; what does not fit is handed back.
std::vector<TSheetLine> sheetLines(const TSheetPage& P, int k, int First, const std::vector<TSheetLine>& Lines,
                                   int Servings = 0) {
  std::string label;
  std::size_t i = 0;
  for (int line = First; i < Lines.size() && line <= kLastLine; ++line, ++i)
    sheetLine(P, k, line, Lines[i], label, Servings);
  return {Lines.begin() + static_cast<std::ptrdiff_t>(i), Lines.end()};
}

std::vector<TSheetLine> styled(const std::vector<std::string>& Lines, TSheetLineStyle Style) {
  std::vector<TSheetLine> out;
  for (const std::string& l : Lines) out.push_back({l, Style});
  return out;
}

// The caution memo, then the lines of the memo file the menu names in the
// diet types' memo folder (a bare name only).
std::vector<std::string> memoLines(const TcKon& Menu) {
  std::vector<std::string> lines = txt::splitLines(Menu.Memo1);
  const std::string name = syspath::bareName(std::string(txt::trimSpace(Menu.FileName.str())));
  if (name.empty()) return lines;
  const std::string path = syspath::join(syspath::join(dataFolder().DataDir, "食種Memo"), name);
  StrList file;
  try {
    if (FileIsThere(path) && LoadTextFile(file, path)) lines.insert(lines.end(), file.begin(), file.end());
  } catch (const std::exception&) {
    // An unreadable memo file prints as none.
  }
  return lines;
}

// The room of a memo line in a column (from 0.2 cm in to 0.1 cm before its
// right edge), and memo lines broken to it: a memo is never cut, it wraps.
int memoWidth(const TSheetPage& P) { return P.ColWidth - PrnCm(0.3); }
std::vector<std::string> memoWrapped(const TSheetPage& P, const std::vector<std::string>& Lines) {
  return PrnLinesBroken(Lines, memoWidth(P), 7);
}

// A landscape job of one page on the sheet's layout with the body from BodyTop.
bool beginPage(TSheetPage& P, double BodyTop) {
  if (!PrnBeginDoc(1)) return false;
  P.L = sheetLayout(BodyTop);
  P.ColWidth = P.L.Body.Width() / KonPrintColumns;
  PrnPenBrushReset();
  return true;
}

// The continuation pages of a page: each column's rest, page after page,
// until nothing is left. Each page is a job of its own, with the date line
// and the same page number.
bool continuation(TSheetPage P, std::vector<TSheetColumn>& Cols, const TMealCounts& Counts) {
  auto left = [&Cols] {
    return std::any_of(Cols.begin(), Cols.end(), [](const TSheetColumn& c) { return !c.Rest.empty(); });
  };
  while (left()) {
    if (!beginPage(P, 1.5)) return false;
    TPrnRect R = P.L.Header;
    R.Bottom -= PrnCm(0.4);
    dateLine(P, R);
    columnsFrame(P);
    for (std::size_t k = 0; k < Cols.size(); ++k) {
      TSheetColumn& c = Cols[k];
      columnTitle(P, static_cast<int>(k), c, Counts);
      if (c.Rest.empty()) continue;
      c.Rest = sheetLines(P, static_cast<int>(k), 3, c.Rest, c.Servings);
    }
    if (!PrnEndDoc()) return false;
  }
  return true;
}

bool implementationPage(TSheetPage& P, std::vector<TSheetColumn>& Cols) {
  const TMealCounts counts;
  if (!beginPage(P, 1.8)) return false;
  KonPrintBufClear();
  fullHeader(P, "献立実施表", "(厨房用)", counts);
  columnsFrame(P);
  for (std::size_t k = 0; k < Cols.size(); ++k) {
    TSheetColumn& c = Cols[k];
    const TcKon menu = columnTitle(P, static_cast<int>(k), c, counts);
    const std::vector<KonTreeNode*> nodes = KDumyF().TV1.Nodes();
    const int n = std::max(0, static_cast<int>(nodes.size()) - 1);
    c.Servings = menu.Yobi3;
    // Node i on line i + 1 down to the last line; the rest of the tree goes
    // on first on the continuation pages, the extra lines and the memo after it.
    const int here = std::min(n, kLastLine - 1);
    for (int i = 1; i <= here; ++i) treeLine(P, static_cast<int>(k), i + 1, i, c.Servings);
    std::vector<TSheetLine> treeRest;
    if (here < n) {
      // A dish split by the page stands again over the rest of its foods,
      // marked as continued (with its groups, outermost first).
      std::vector<int> heads;
      for (const KonTreeNode* up = nodes[static_cast<std::size_t>(here + 1)]->Parent(); up && up->Level() > 0;
           up = up->Parent())
        heads.insert(heads.begin(), KDumyF().TV1.AbsoluteIndex(up));
      for (int h : heads)
        if (h > 0) treeRest.push_back({"", slNode, h, true});
    }
    for (int i = here + 1; i <= n; ++i) treeRest.push_back({"", slNode, i});
    TKonPrintColumn& buf = KonPrintBuf().Cols[k];
    PrintCardLinesAdd(menu.KonShubetsu.str(), PrintMealCountGet(AsaYuuIndex(P.MealText), P.Date), buf.ExtraLines);
    buf.MemoLines = memoWrapped(P, memoLines(menu));
    const TMealSheetFit fit =
        MealSheetFitOf(n, static_cast<int>(buf.ExtraLines.size()), static_cast<int>(buf.MemoLines.size()));
    std::vector<TSheetLine> extra = styled(buf.ExtraLines, slExtra), memo = styled(buf.MemoLines, slMemo);
    std::vector<TSheetLine> rest;
    if (!treeRest.empty()) {
      // The tree goes on first on the continuation pages, the extra lines and
      // the memo after it, a blank line between.
      rest = std::move(treeRest);
      for (const std::vector<TSheetLine>* part : {&extra, &memo}) {
        if (part->empty()) continue;
        rest.push_back({});
        rest.insert(rest.end(), part->begin(), part->end());
      }
    } else {
      if (fit.ExtraOver) rest = extra;
      else sheetLines(P, static_cast<int>(k), n + 2, extra);
      if (fit.MemoOver) {
        // On the first continuation page the memo starts at line max(21, e + 4),
        // below the extra lines that went there (from line 3).
        const std::size_t memoAt = static_cast<std::size_t>(std::max(21, static_cast<int>(rest.size()) + 4));
        rest.resize(memoAt - 3, TSheetLine{});
        rest.insert(rest.end(), memo.begin(), memo.end());
      } else {
        sheetLines(P, static_cast<int>(k), fit.MemoStart, memo);
      }
    }
    c.Rest = std::move(rest);
  }
  if (!PrnEndDoc()) return false;
  return continuation(P, Cols, counts);
}

bool cookingPage(TSheetPage& P, std::vector<TSheetColumn>& Cols) {
  const TMealCounts counts;
  if (!beginPage(P, 1.8)) return false;
  fullHeader(P, "献立調理説明書", "", counts);
  columnsFrame(P);
  for (std::size_t k = 0; k < Cols.size(); ++k) {
    TSheetColumn& c = Cols[k];
    const int kk = static_cast<int>(k), x = P.x(kk);
    const TcKon menu = columnTitle(P, kk, c, counts);
    const TPrnGrid g = columnGrid(P, kk);
    int j = 0;
    for (KonTreeNode* node : KDumyF().TV1.Nodes()) {
      if (node == KDumyF().TV1.First() || node->ChildCount() == 0) continue;  // dishes and groups only
      KonTreeRowPrint(g, node, KonRowModeDay, 2, j + 2, 0, {x + PrnCm(4.0)}, false, false, true, 10);
      ++j;
    }
    const int a = MealSheetDishBoxEnd(j);
    PrnRoundBoxPen({x + PrnCm(0.05), P.y(2) - PrnCm(0.05), x + P.ColWidth - PrnCm(0.05), P.y(a + 1) - PrnCm(0.05)},
                   20, 20, 2, PrnBrush::Clear, 0, 0xFFFFFF);
    // The caution memo fills its box down to line 34 and the preparation memo
    // lines 37 to 49; what does not fit goes on, caption first.
    std::vector<TSheetLine> caution = styled(memoWrapped(P, txt::splitLines(menu.Memo1)), slRuledMemo);
    const int cautionLines = std::max(0, 34 - (a + 2) + 1);
    while (static_cast<int>(caution.size()) < cautionLines) caution.push_back({"", slRuledMemo});
    std::vector<TSheetLine> prep = styled(memoWrapped(P, txt::splitLines(menu.Memo)), slRuledMemo);
    while (prep.size() < 13) prep.push_back({"", slRuledMemo});
    std::string label;
    sheetLine(P, kk, a + 1, {"注意メモ", slCaption}, label, 0);
    std::vector<TSheetLine> cautionHere(caution.begin(), caution.begin() + cautionLines);
    std::vector<TSheetLine> rest(caution.begin() + cautionLines, caution.end());
    for (int i = 0; i < cautionLines; ++i) sheetLine(P, kk, a + 2 + i, cautionHere[static_cast<std::size_t>(i)], label, 0);
    sheetLine(P, kk, 36, {"作成メモ", slCaption}, label, 0);
    for (int i = 0; i < 13; ++i) sheetLine(P, kk, 37 + i, prep[static_cast<std::size_t>(i)], label, 0);
    std::vector<TSheetLine> prepRest(prep.begin() + 13, prep.end());
    if (!rest.empty()) {
      rest.insert(rest.begin(), {"注意メモ", slCaption});
    }
    if (!prepRest.empty()) {
      rest.push_back({"作成メモ", slCaption});
      rest.insert(rest.end(), prepRest.begin(), prepRest.end());
    }
    c.Rest = std::move(rest);
  }
  if (!PrnEndDoc()) return false;
  return continuation(P, Cols, counts);
}

}  // namespace

TMealSheetFit MealSheetFitOf(int Nodes, int Extras, int Memos) {
  TMealSheetFit f;
  // The extra lines stand on lines n + 2 .. n + e + 1.
  f.ExtraOver = Extras > 0 && Nodes + Extras + 1 > kLastLine;
  const int above = Nodes + (f.ExtraOver ? 0 : Extras);
  f.MemoStart = std::max(36, above + 3);
  f.MemoOver = Memos > 0 && f.MemoStart + Memos - 1 > kLastLine;
  return f;
}

int MealSheetDishBoxEnd(int DishLines) { return std::max(10, DishLines + 1); }

TPrnPrinted PrintMealSheets(int Kind, int Meal, TDateTime Date) {
  if (Kind != 1 && Kind != 2) return {};
  const TDateTime day = std::floor(Date);
  const int count = KonDayShokuShList(1, std::clamp(Meal, 0, 4), day);
  std::vector<TSheetColumn> all;
  for (int i = 0; i < count && i < static_cast<int>(weekData().ShokuShKonList.size()); ++i) {
    const TShokuShKonRow& row = weekData().ShokuShKonList[static_cast<std::size_t>(i)];
    if (row.empty() || row[0].Link <= 0) continue;
    TSheetColumn c;
    c.Link = row[0].Link;
    c.DietNo = static_cast<std::size_t>(i) < weekData().ShokuShKonListNo.size() ? weekData().ShokuShKonListNo[static_cast<std::size_t>(i)] : 0;
    all.push_back(c);
  }
  if (all.empty()) return {};
  TSheetPage P;
  P.Date = day;
  P.MealText = MealNames[std::clamp(Meal, 0, 4)];
  int page = 0;
  PrnCombineBegin();
  bool ok = true;
  for (std::size_t i = 0; i < all.size() && ok; i += KonPrintColumns) {
    P.PageNo = ++page;
    std::vector<TSheetColumn> cols(all.begin() + static_cast<std::ptrdiff_t>(i),
                                   all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), i + KonPrintColumns)));
    ok = Kind == 1 ? implementationPage(P, cols) : cookingPage(P, cols);
  }
  const bool printed = PrnCombineEnd() && ok;
  return {printed, page, P.L};
}
