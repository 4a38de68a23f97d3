// Renders the grids to PNG files under the gallery folder, in Japanese, so
// that a person can look at them: a smart grid scrolled past its frozen title
// row and column, and a combo grid with its drop-down list open.
#include "common/TestTools.h"
#include "foundation/grid/CmbGrid.h"
#include "foundation/grid/SGrid.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// QApplication's font is shared by the whole process, so it is saved before each test and put back
// afterwards. It is set before a test builds its widgets, so the grids are laid out and drawn with
// it.
class GridGallery : public ::testing::Test {
 protected:
  void SetUp() override {
    oldFont_ = QApplication::font();
    QApplication::setFont(QFont("Noto Sans CJK JP", 9));
  }
  void TearDown() override { QApplication::setFont(oldFont_); }
  static QString path(const char* name) { return QString::fromStdString(testtools::galleryDir()) + "/" + name + ".png"; }

 private:
  QFont oldFont_;
};

}  // namespace

// Fills the grid, scrolls it, checks where the title row and the first scrolled row stand, then
// saves the picture. The colours and alignments are not checked by code and show only in the PNG.
TEST_F(GridGallery, SmartGridScrolledPastItsTitles) {
  QWidget w;
  w.resize(560, 300);
  // The grid is a child of w, which deletes it.
  auto* g = new TSmartGrid(&w);
  g->setGeometry(8, 8, 544, 284);
  g->SetColCount(10);
  // Row 0 holds the titles, rows 1 to 22 the items and row 23 the total; a change here must go
  // with the length of items below.
  g->SetRowCount(24);
  g->SetDefaultRowHeight(22);
  // The widths add up to 634 and the 24 rows of 22 to 528, more than the 544 by 284 of the grid,
  // so it can scroll both ways.
  g->SetColWidthList({"110", "60", "60", "60", "60", "60", "60", "60", "70", "34"});
  g->SetColTitles({"栄養価", "月", "火", "水", "木", "金", "土", "日", "計", "ck"});
  const char* items[] = {"エネルギー", "たんぱく質", "脂質", "炭水化物", "カルシウム", "鉄", "ビタミンA", "ビタミンB1",
                         "ビタミンB2", "ビタミンC", "食物繊維", "食塩相当量", "亜鉛", "マグネシウム", "リン", "カリウム",
                         "ナトリウム", "銅", "ヨウ素", "セレン", "葉酸", "パントテン酸"};
  for (int r = 1; r <= 22; ++r) {
    g->SetCells(0, r, items[r - 1]);
    g->SetCells(9, r, r % 3 == 0 ? "1" : "0");
    // Makes varied but repeatable values: row 14, column 5 gives (518 + 55) % 90 = 33 and so
    // "33.5".
    for (int c = 1; c <= 7; ++c) g->SetCells(c, r, std::to_string((r * 37 + c * 11) % 90) + "." + std::to_string(c % 10));
  }
  g->SetCells(0, 23, "合計");
  g->SetTotalRow(23);
  g->SetTotalCol(8);
  g->DefDrawOptions().SetDdoTextVPos(tvpCenter);
  // Later lines win over earlier ones: the marked cell's colour replaces a total's. The colour
  // numbers have blue in the high byte, so 0xE0FFFF is full red and green with a little less blue.
  g->OnDrawDefCell = [](TSmartGrid* s, int c, int r, const QRect&, TGridDrawState, bool&, TDrawOptions& o) {
    if (c >= 1 && r >= s->FixedRows()) o.doTextHPos = thpRight;
    if (c == 0 || r == 0) o.doTextHPos = thpCenter;
    if (r == s->TotalRow() || c == s->TotalCol()) o.doBrush.Color = 0xE0FFFF;  // pale yellow
    if (r == 14 && c == 5) o.doBrush.Color = 0xC0C0FF;                          // one marked cell
  };
  w.show();
  QApplication::processEvents();
  g->SetTopRow(12);
  g->SetLeftCol(3);
  // Cell (5, 14) is already in view from column 3 and row 12 on, so focusing it must not scroll;
  // the TopRow check below would show it.
  g->FocusCell(5, 14);
  g->SetSelection({4, 13, 6, 15});
  EXPECT_EQ(g->TopRow(), 12);
  EXPECT_EQ(g->CellRect(0, 0).topLeft(), QPoint(0, 0));  // the titles stay put
  // The first scrolled row starts right under the title row and its line, although eleven other
  // rows lie between them in the grid.
  EXPECT_EQ(g->CellRect(0, 12).top(), g->RowHeights(0) + g->GridLineWidth());
  // The test writes nothing to column 8 below its title, so a text here must come from the grid's
  // own totals.
  EXPECT_EQ(g->Cells(8, 23).empty(), false);
  ASSERT_TRUE(w.grab().save(path("SmartGrid_scrolled")));
}

TEST_F(GridGallery, ComboGridWithOpenList) {
  QWidget w;
  w.resize(680, 250);
  auto* g = new TComboGrid(&w);
  g->setGeometry(8, 8, 664, 156);
  g->SetColCount(9);
  g->SetRowCount(6);
  g->SetDefaultRowHeight(24);
  const int widths[] = {69, 44, 96, 40, 40, 40, 124, 99, 94};
  // The widths add up to 646 of 664 and the rows to 144 of 156, so the cell clicked below is in
  // view without scrolling.
  for (int c = 0; c < 9; ++c) g->SetColWidths(c, widths[c]);
  g->SetOptions(g->Options() | goEditing);
  auto kind = [](std::uint8_t k, std::vector<TKindItem> items, std::uint8_t align = caLeft | caMiddle) {
    TCellKind c;
    c.Kind = k;
    c.Items = std::move(items);
    c.DataAlign = align;
    c.TitleAlign = caCenter | caMiddle;
    return c;
  };
  // The list goes by column: its nine entries match the nine columns, starting with column 0.
  g->SetCellKindList({
      kind(ckText, {}),
      kind(ckToggle, {{"True", 0}, {"False", 1}}),
      kind(ckList, {{"Push", 0}, {"Pop", 0}, {"Grp", 0}}),
      kind(ckText, {}, caRight | caMiddle),
      kind(ckText, {}, caRight | caMiddle),
      kind(ckText, {{"", 0}, {"0.0", 0}}, caRight | caMiddle),
      kind(ckList, {{"bsSolid", 0}, {"bsClear", 0}, {"bsHorizontal", 0}, {"bsVertical", 0}, {"bsFDiagonal", 0},
                    {"bsBDiagonal", 0}, {"bsCross", 0}, {"bsDiagCross", 0}}),
      kind(ckButton, {{"%%USECELLDATA%%", 0}}, caCenter | caMiddle),
      kind(ckButton, {{"フォント...", 0}}),
  });
  const char* titles[] = {"", "透過", "PushPop", "x", "y", "hw", "Brsh.Style", "Brsh.Color", "Font.color"};
  const char* names[] = {"ﾀｲﾄﾙ", "ﾒﾆｭ-", "日付", "時刻", "ｸﾗｲｱﾝﾄ"};
  for (int c = 0; c < 9; ++c) g->SetCells(c, 0, titles[c]);
  for (int r = 1; r <= 5; ++r) {
    g->SetCells(0, r, names[r - 1]);
    g->SetCells(1, r, r % 2 ? "True" : "False");
    g->SetCells(2, r, r == 3 ? "Grp" : "Push");
    g->SetCells(3, r, std::to_string(r * 4));
    g->SetCells(4, r, std::to_string(r * 3));
    g->SetCells(5, r, std::to_string(r) + ".25");
    g->SetCells(6, r, "bsSolid");
    g->SetCells(7, r, r == 2 ? "clSkyBlue" : "clWhite");
  }
  w.show();
  QApplication::setActiveWindow(&w);
  g->setFocus();
  QApplication::processEvents();
  // Open the list of row 2's box style as a user does: click the cell twice, then the button.
  const QPoint cell = g->CellRect(2, 2).center();
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell);
  // The cast gives null if the clicks opened no editor or one of another class, and the assertion
  // then stops the test before ed is used.
  auto* ed = qobject_cast<TComboInplaceEdit*>(g->InplaceEditor());
  ASSERT_NE(ed, nullptr);
  QTest::mouseClick(ed, Qt::LeftButton, {}, ed->ButtonRect().center());
  ASSERT_TRUE(ed->ListVisible());
  QApplication::processEvents();

  // The list is a window of its own: put both pictures together where they stand.
  const QPoint winAt = w.mapToGlobal(QPoint(0, 0));
  TInplaceListBox* list = ed->ListBox();
  // A top-level window's geometry is in screen coordinates; taking off the window's origin puts
  // the list in the coordinates of w.
  const QRect listRect = list->geometry().translated(-winAt);
  // The list may reach past the window, even to the left or above. Both pictures are therefore
  // shifted by the union's corner: with a left edge of -20, the window is drawn at x = 20.
  const QRect all = QRect(QPoint(0, 0), w.size()).united(listRect);
  QImage img(all.size(), QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    p.drawPixmap(-all.topLeft(), w.grab());
    p.drawPixmap(listRect.topLeft() - all.topLeft(), list->grab());
  }
  ASSERT_TRUE(img.save(path("ComboGrid_openList")));
  ed->CloseUp();
}
