// KonPrin, the menu lists: the plain list and the list with photo and memo of
// the menus ticked in a selection frame.
#include "evaluation/reports/KonPrin.h"

#include "core/data/DataFolders.h"
#include "core/menus/KonValFanc.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/Pdate.h"
#include "platform/Clock.h"
#include "platform/Text.h"

#include <algorithm>

namespace {

constexpr TColor ListHeadColor = 0xFFDBC8;  // light blue

struct TListStyle {
  int Rows;
  double Bottom, Footer;
  std::vector<double> Offsets;
  std::vector<const char*> Captions;  // nullptr: the name column of the kind
};
const TListStyle ListStyles[2] = {
    {55, 0.5, 1.0, {0, 0.8, 1.7, 6.4, 8.0, 10.0}, {" No", "Link", nullptr, "製作者", " 作成日", "分類"}},
    {15, 0.3, 0, {0, 0.8, 5.9, 7.6}, {" No", nullptr, "写真", "作成日Memo"}},
};

// The memo's lines, trimmed, without the empty ones at its end.
std::vector<std::string> trimmedLines(const std::string& Text) {
  std::vector<std::string> lines = txt::splitLines(Text);
  for (std::string& l : lines) l = TrimBlanksW(l);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

struct TListPage {
  TPrnLayout Layout;
  TPrnGrid Grid;
  std::vector<PBoxTdat> Cols;
  int LastCol = 0;
  int Page = 1;  // the page being drawn
};

void listPageHead(const TListPage& P, const std::string& Title, const std::string& Category, int Count) {
  const TPrnRect& h = P.Layout.Header;
  PrnTitleBox(h, Title, "", sysclock::now(), P.Page, 3, 18, 11, 8, P.Layout.Footer.Top);
  PrnTextAt(h.Left + PrnCm(8), h.Top + PrnCm(0.2), txt::format("分類=%s", Category.c_str()), 10, 0);
  PrnTextAt(h.Left + PrnCm(8), h.Top + PrnCm(0.6), txt::format("Max=%4d", Count), 10, 0);
  PrnGridDraw(P.Grid, P.Cols, 9, 1, 0, 1, P.LastCol, 0, ListHeadColor);
}

// Text in column Col within its rules, at the left or ending at the right.
void cellText(const TListPage& P, std::size_t Col, int Y, const std::string& Text, int Size, bool AlignRight = false) {
  PrnTextIn(P.Cols[Col].X + PrnCm(0.1), P.Cols[Col + 1].X - PrnCm(0.1), Y, Text, Size, 0, AlignRight);
}

// A menu's name in column Col: smaller down to 6 points before a cut, and a
// cut keeps what tells it from the other names of the page.
void nameText(const TListPage& P, std::size_t Col, int Y, const std::string& Text, int Size) {
  PrnNameIn(P.Cols[Col].X + PrnCm(0.1), P.Cols[Col + 1].X - PrnCm(0.1), Y, Text, Size, 0);
}

// A menu's date in one form, whatever short-date format the menu tables set.
std::string listDateText(TDateTime D) { return DateText(2002, D); }

void listLinePlain(const TListPage& P, int Index, const TcKon& Menu, int Y) {
  cellText(P, 0, Y, txt::format("%d", Index + 1), 8, true);
  cellText(P, 1, Y, txt::format("%d", Menu.KonLink), 8, true);
  nameText(P, 2, Y, Menu.KonName.str(), 10);
  cellText(P, 3, Y, Menu.MakerCode.str(), 8);
  cellText(P, 4, Y, listDateText(Menu.MakeDate), 8);
  cellText(P, 5, Y, Menu.KonShubetsu.str(), 8);
}

// The icon's width in dots, at the right of the name column.
constexpr int ClassIconRoom = 80;

void listLineMemo(const TListPage& P, int Index, const TcKon& Menu, int LineTop, int Y) {
  const auto& c = P.Cols;
  const int sub = P.Grid.RowHeight / 7;
  cellText(P, 0, Y, txt::format("%d", Index + 1), 8, true);
  nameText(P, 1, Y, Menu.KonName.str(), 10);
  const int x = c[1].X + PrnCm(0.1), right = c[2].X - ClassIconRoom - PrnCm(0.05);
  PrnTextIn(x, right, Y + 2 * sub, listDateText(Menu.MakeDate), 6, 0);
  PrnTextIn(x, right, Y + 3 * sub, Menu.MakerCode.str(), 6, 0);
  PrnTextIn(x, right, Y + 5 * sub, Menu.KonShubetsu.str(), 7, 0);
  KonClassIconPrint(c[2].X - ClassIconRoom, Y + 2 * sub, Menu.KonShubetsu1);
  PrnPictureFile({c[2].X + 1, LineTop + 5, c[3].X - 1, LineTop + P.Grid.RowHeight - 5}, printSettings().PrnPictureDir, Menu.Memo2);
  const std::vector<std::string> lines = trimmedLines(Menu.Memo);
  const TKonMemoColumns m = KonListMemoColumns(lines);
  const int width = (P.Grid.Frame.Right - c[3].X) / m.Columns;
  const int count = static_cast<int>(lines.size());
  const int shown = std::min(count, m.MaxLines);
  // A memo longer than the room says on its last line how many lines it left out.
  const bool mark = count > m.MaxLines;
  for (int k = 0; k < shown; ++k) {
    const int left = c[3].X + (k / 6) * width;
    const std::string text =
        mark && k == shown - 1 ? KonLinesLeftOutText(count - k) : lines[static_cast<std::size_t>(k)];
    PrnTextIn(left + PrnCm(0.2), left + width - PrnCm(0.1), Y + (k % 6) * sub + 1, text, 7, 0);
  }
}

}  // namespace

TKonMemoColumns KonListMemoColumns(const std::vector<std::string>& Lines) {
  // Widths are counted in bytes: a full-width character takes the room of two.
  std::size_t longest = 0;
  for (std::size_t k = 0; k < Lines.size() && k < 13; ++k) longest = std::max(longest, Lines[k].size());
  if (longest < 30) return {3, 18};
  if (longest <= 40) return {2, 12};
  return {1, 6};
}

TPrnPrinted PrintKonList(const std::string& Category, const std::vector<std::string>& Rows, int Style, int Kind) {
  if (Rows.empty() || (Style != 1 && Style != 2)) return {};
  const TListStyle& s = ListStyles[Style - 1];
  const std::string title = Kind == 0 ? "献立Modリスト" : "当日献立リスト";
  printSettings().PrnPictureDir = ImageFolderOfKind(Kind);
  if (!PrnBeginDoc(0)) return {};
  TListPage P;
  P.Layout = PrnPageLayout(s.Rows, 0, 1.8, 0.5, 0.3, 1.3, s.Bottom, s.Footer, 0, 0);
  P.Layout.Header.Bottom = P.Layout.Body.Top;
  P.Grid = PrnGridInRect(P.Layout.Body, 1, P.Layout.Rows, 0.7);
  std::vector<std::string> captions;
  for (const char* c : s.Captions) captions.push_back(c ? c : Kind == 0 ? "Mod名称" : "献立名称");
  P.LastCol = PrnColumnsFromCm(P.Grid.Frame, P.Cols, s.Offsets, captions);
  const int count = static_cast<int>(Rows.size());
  const int perPage = P.Grid.Rows;
  for (int i = 0; i < count; ++i) {
    const int line = i % perPage;
    if (line == 0) listPageHead(P, title, Category, count);
    const TcKon menu = KonHeadRead(KonRowLink(Rows[static_cast<std::size_t>(i)]), Kind);
    const int top = P.Grid.Cells.Top + line * P.Grid.RowHeight;
    const int y = top + PrnCm(0.1);
    if (Style == 1) listLinePlain(P, i, menu, y);
    else listLineMemo(P, i, menu, top, y);
    if (line == perPage - 1 && i + 1 < count) {
      PrnNewPage();
      ++P.Page;
    }
  }
  const bool printed = PrnEndDoc();
  return {printed, P.Page, P.Layout};
}
