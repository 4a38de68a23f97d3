// KonPrin, the food lists: the ranking list of the often-used food editor,
// and the ingredient list and the purchase order of the ingredient list screen.
#include "evaluation/reports/KonPrin.h"

#include <QTreeWidget>

#include <algorithm>

#include "core/data/DM2.h"
#include "foundation/grid/StringGrid.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/QtSjis.h"
#include "platform/Clock.h"
#include "platform/Text.h"

namespace {

constexpr TColor FoodListHeadColor = 0xFFDBC8;  // light blue

// One page form of a food list: the layout, its table and its columns.
struct TFoodListPage {
  TPrnLayout Layout;
  TPrnGrid Grid;
  std::vector<PBoxTdat> Cols;
  int LastCol = 0;
  int Page = 1;  // the page being drawn
};

TFoodListPage foodListPage(int Rows, double BodyTop) {
  TFoodListPage P;
  P.Layout = PrnPageLayout(Rows, 0, 1.8, 0.5, 0.3, BodyTop, 0.5, 1.0, 0, 0);
  P.Layout.Header.Bottom = P.Layout.Body.Top;  // the header reaches down to the body
  P.Grid = PrnGridInRect(P.Layout.Body, 1, P.Layout.Rows, 0.7);
  return P;
}

// The columns at the centimetre offsets, closed at the table's right edge.
void columnsAt(TFoodListPage& P, const std::vector<double>& Offsets, const std::vector<std::string>& Captions) {
  P.LastCol = PrnColumnsFromCm(P.Grid.Frame, P.Cols, Offsets, Captions);
}

// Text in column Col of the table, inside its rules: a name at the left, an
// amount ending at the right; what does not fit is cut with the mark.
void cellText(const TFoodListPage& P, std::size_t Col, int Y, const std::string& Text, int Size, bool AlignRight) {
  PrnTextIn(P.Cols[Col].X + PrnCm(0.1), P.Cols[Col + 1].X - PrnCm(0.1), Y, Text, Size, 0, AlignRight);
}

// A food's name in column Col of item i's line: smaller down to the list's
// smallest size (8 points), then on two lines of its row, and cut only where
// neither fits.
void nameText(const TFoodListPage& P, std::size_t Col, int i, const std::string& Text) {
  const int top = P.Grid.Cells.Top + (i % P.Grid.Rows) * P.Grid.RowHeight;
  PrnNameInRow(P.Cols[Col].X + PrnCm(0.1), P.Cols[Col + 1].X - PrnCm(0.1), top + PrnCm(0.1), top + 1,
               top + P.Grid.RowHeight - 1, Text, 10, 0, 8);
}

// The row number in the first column.
void numberText(const TFoodListPage& P, int Y, int No) { cellText(P, 0, Y, txt::format("%d", No), 8, true); }

// The top of item i's text: its table line, 0.1 cm down.
int itemY(const TFoodListPage& P, int i) { return P.Grid.Cells.Top + (i % P.Grid.Rows) * P.Grid.RowHeight + PrnCm(0.1); }

// Runs the items through the pages: the head before the first item of each
// page, a new page after an item that fills one when more follow.
template <class Head, class Item>
void pagedItems(TFoodListPage& P, int Count, Head head, Item item) {
  for (int i = 0; i < Count; ++i) {
    if (i % P.Grid.Rows == 0) head();
    item(i, itemY(P, i));
    if (i % P.Grid.Rows == P.Grid.Rows - 1 && i + 1 < Count) {
      PrnNewPage();
      ++P.Page;
    }
  }
}

// The end of a food list's job, and its answer.
TPrnPrinted listEnd(const TFoodListPage& P) {
  const bool printed = PrnEndDoc();
  return {printed, P.Page, P.Layout};
}

std::string basicInfoText(const char* field) {
  if (!hasDataModule()) return {};
  db::Table& t = dataModule().TbKsysmas;
  if (!t.active() || t.recordCount() <= 0 || t.eof() || t.fieldIndex(field) < 0) return {};
  return t.fieldByName(field).asString();
}

std::string itemText(const QTreeWidgetItem* it, int col) { return sj::fromQ(it->text(col)); }

// A column the list shows right-aligned (its figures) prints so too.
bool alignedRight(const QTreeWidgetItem* it, int col) { return (it->textAlignment(col) & Qt::AlignRight) != 0; }

}  // namespace

TPrnPrinted PrintRankList(const std::string& Title, const std::string& Nutrient, const QTreeWidget* ListView,
                          bool WithNo) {
  if (!ListView) return {};
  std::vector<const QTreeWidgetItem*> ticked;
  for (int i = 0; i < ListView->topLevelItemCount(); ++i)
    if (ListView->topLevelItem(i)->checkState(0) == Qt::Checked) ticked.push_back(ListView->topLevelItem(i));
  // The list's columns that print: those wider than 5 pixels, as the columns are made.
  std::vector<int> shown;
  for (int c = 0; c < ListView->columnCount(); ++c)
    if (!ListView->isColumnHidden(c) && ListView->columnWidth(c) > 5) shown.push_back(c);
  if (!PrnBeginDoc(0)) return {};
  TFoodListPage P = foodListPage(55, 1.3);
  P.LastCol = PrnColumnsFromListView(P.Grid.Frame, P.Cols, WithNo, ListView) - 2;
  const int count = static_cast<int>(ticked.size());
  const int first = WithNo ? 1 : 0;
  pagedItems(
      P, count,
      [&] {
        const TPrnRect& h = P.Layout.Header;
        PrnTitleBox(h, Title, "", sysclock::now(), P.Page, 3, 18, 11, 8, P.Layout.Footer.Top);
        PrnTextAt(h.Left + PrnCm(10), h.Top + PrnCm(0.2), txt::format("栄養素= %s", Nutrient.c_str()), 11, 0);
        PrnTextAt(h.Left + PrnCm(10), h.Top + PrnCm(0.6), txt::format("Max=%4d", count), 10, 0);
        PrnGridDraw(P.Grid, P.Cols, 8, 1, 0, 1, P.LastCol, 0, FoodListHeadColor);
      },
      [&](int r, int y) {
        if (WithNo) numberText(P, y, r + 1);
        const QTreeWidgetItem* it = ticked[static_cast<std::size_t>(r)];
        // Figures end at their rule; names take a smaller size before a cut,
        // which keeps what tells them from the other names of the page.
        for (std::size_t k = 0; k < shown.size(); ++k) {
          if (alignedRight(it, shown[k])) {
            cellText(P, first + k, y, itemText(it, shown[k]), 8, true);
            continue;
          }
          const std::size_t col = first + k;
          PrnNameIn(P.Cols[col].X + PrnCm(0.1), P.Cols[col + 1].X - PrnCm(0.1), y, itemText(it, shown[k]), 8, 0);
        }
      });
  return listEnd(P);
}

TPrnPrinted PrintZaiList(const std::string& Title, const std::string& Period, const std::string& DietType,
                         const QTreeWidget* ListView) {
  if (!ListView) return {};
  if (!PrnBeginDoc(0)) return {};
  TFoodListPage P = foodListPage(50, 1.3);
  columnsAt(P, {0, 0.8, 6.4, 8.5, 11.0}, {" No", "食材", "使用量", "準備量", " MEMO"});
  const std::string comment = basicInfoText("Cm2");
  pagedItems(
      P, ListView->topLevelItemCount(),
      [&] {
        const TPrnRect& h = P.Layout.Header;
        PrnTitleBox(h, Title, comment, sysclock::now(), P.Page, 3, 18, 11, 8, P.Layout.Footer.Top);
        PrnTextAt(h.Left + PrnCm(8), h.Top + PrnCm(0.2), txt::format("期間= %s", Period.c_str()), 10, 0);
        PrnTextAt(h.Left + PrnCm(8), h.Top + PrnCm(0.6), txt::format("食種= %s", DietType.c_str()), 10, 0);
        PrnGridDraw(P.Grid, P.Cols, 9, 1, 1, 1, P.LastCol, FoodListHeadColor, FoodListHeadColor);
      },
      [&](int i, int y) {
        const QTreeWidgetItem* it = ListView->topLevelItem(i);
        numberText(P, y, i + 1);
        nameText(P, 1, i, itemText(it, 0));
        cellText(P, 2, y, itemText(it, 1), 8, true);
        cellText(P, 3, y, itemText(it, 2), 10, true);
      });
  return listEnd(P);
}

TPrnPrinted PrintOrderSheet(const std::string& Title, const std::string& OrderDate, const std::string& Supplier,
                            const TStringGrid* Grid) {
  if (!Grid) return {};
  int last = 0;
  for (int r = Grid->RowCount() - 1; r >= 1 && last == 0; --r)
    if (!txt::trimSpace(Grid->Cells(0, r)).empty()) last = r;
  const int count = std::max(last, 2);
  if (!PrnBeginDoc(0)) return {};
  TFoodListPage P = foodListPage(50, 3.0);
  columnsAt(P, {0, 0.8, 6.4, 8.5}, {" No", "食材名", "量", " MEMO"});
  const std::string name = SplitItem(",", Supplier, 0), tel = SplitItem(",", Supplier, 2),
                    fax = SplitItem(",", Supplier, 3);
  pagedItems(
      P, count,
      [&] {
        const TPrnRect& h = P.Layout.Header;
        PrnTitleBox(h, Title, "", sysclock::now(), P.Page, 4, 18, 11, 8, P.Layout.Footer.Top);
        PrnTextAt(h.Left + PrnCm(8), h.Top + PrnCm(0.3), txt::format("発注日 %s", OrderDate.c_str()), 9, 0);
        const int x1 = h.Left + PrnCm(2), x2 = h.Left + PrnCm(12);
        const int y1 = h.Top + PrnCm(1.1), y2 = h.Top + PrnCm(1.8), y3 = h.Top + PrnCm(2.2);
        PrnTextAt(x1, y1, txt::format(" %s 様", name.c_str()), 14, 0);
        PrnTextAt(x1, y2, txt::format(" ℡  %s", tel.c_str()), 10, 0);
        PrnTextAt(x1, y3, txt::format(" Fax %s", fax.c_str()), 10, 0);
        PrnTextAt(x2, y1, txt::format(" %s ", userSettings().UsrToroku.ShortName.c_str()), 12, 0);
        PrnTextAt(x2, y2, txt::format(" ℡  %s", userSettings().UsrToroku.Tel.c_str()), 10, 0);
        PrnTextAt(x2, y3, txt::format(" Fax %s", userSettings().UsrToroku.Fax.c_str()), 10, 0);
        PrnGridDraw(P.Grid, P.Cols, 9, 1, 1, 1, P.LastCol, FoodListHeadColor, FoodListHeadColor);
      },
      [&](int i, int y) {
        const int row = i + 1;
        numberText(P, y, row);
        nameText(P, 1, i, Grid->Cells(0, row));
        cellText(P, 2, y, Grid->Cells(1, row), 10, true);
        cellText(P, 3, y, Grid->Cells(2, row), 10, false);
      });
  return listEnd(P);
}
