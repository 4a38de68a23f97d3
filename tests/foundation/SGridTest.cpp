// The smart grid: totals, check columns, drawing hooks, row and column
// operations and files dropped onto cells.
#include "foundation/grid/SGrid.h"

#include <QApplication>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// The count goes up in the constructor and down in the destructor, so it shows whether the grid
// still holds or has released an object. It is shared by the tests, which compare it with absolute
// values, so an object left alive in one would upset the next.
struct Counted : TGridObject {
  static inline int alive = 0;
  Counted() { ++alive; }
  ~Counted() override { --alive; }
};

// 4 columns x 6 rows; one title row and column.
struct Smart {
  // The window is the grid's Qt parent and deletes it, so g is never deleted by hand.
  QWidget window;
  TSmartGrid* g;
  Smart() {
    g = new TSmartGrid(&window);
    g->SetColCount(4);
    g->SetRowCount(6);
    g->SetDefaultColWidth(40);
    g->SetDefaultRowHeight(22);
    // With one-pixel lines the cells take 4 x 41 by 6 x 23 pixels, that is 164 by 138. They fit
    // without scrolling, which the pixel and drop tests need to find their cells in view.
    g->setGeometry(0, 0, 300, 200);
    window.resize(320, 220);
    window.show();
  }
};

TEST(SmartGridText, FloatTextAndStrictConversion) {
  struct Case {
    const char* in;
    bool ok;
    double v;
  };
  // Blanks around a number and a bare leading or trailing point pass. Text that is a number only
  // in its first part, such as "1,5" or "1.2.3", must fail as a whole, and so must "inf".
  const Case cases[] = {{"1.5", true, 1.5}, {" 2 ", true, 2}, {"-.5", true, -0.5}, {"1e3", true, 1000}, {"", false, 0},
                        {"x", false, 0},    {"1,5", false, 0}, {"inf", false, 0}, {"1.2.3", false, 0}, {"+4.", true, 4}};
  for (const auto& c : cases) {
    double v = 0;
    EXPECT_EQ(SmartGridTextToFloat(c.in, v), c.ok) << c.in;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.v) << c.in;
    }
  }
  // As a double the sum is 0.30000000000000004, so the text must be rounded to fewer digits.
  EXPECT_EQ(SmartGridFloatText(0.1 + 0.2), "0.3");
  EXPECT_EQ(SmartGridFloatText(3.5), "3.5");
  EXPECT_EQ(SmartGridFloatText(-12), "-12");
  EXPECT_EQ(SmartGridFloatText(1e20), "1E20");
  EXPECT_EQ(SmartGridFloatText(1.5e-7), "1.5E-7");
}

TEST(SmartGrid, TotalsOfRowsAndColumns) {
  Smart t;
  TSmartGrid& g = *t.g;
  // Column 1: 1.5, nothing, x, 2; column 2: 0.1, 0.2.
  const char* col1[] = {"1.5", "", "x", "2"};
  for (int r = 1; r <= 4; ++r) g.SetCells(1, r, col1[r - 1]);
  g.SetCells(2, 1, "0.1");
  g.SetCells(2, 2, "0.2");
  g.SetTotalRow(0);  // a title row: refused
  EXPECT_EQ(g.TotalRow(), -1);
  // Setting the row computes it at once: 1.5 + 2 gives 3.5, with the empty cell and "x" adding
  // nothing. A column without numbers gives "0", not an empty text.
  g.SetTotalRow(5);
  EXPECT_EQ(g.Cells(1, 5), "3.5");
  EXPECT_EQ(g.Cells(2, 5), "0.3");
  EXPECT_EQ(g.Cells(3, 5), "0");
  g.SetTotalCol(3);
  EXPECT_EQ(g.Cells(3, 1), "1.6");
  EXPECT_EQ(g.Cells(3, 3), "0");  // "x" is no number
  // The corner agrees both ways: 3.5 + 0.3 from the total row, and 1.6 + 0.2 + 0 + 2 from the
  // total column.
  EXPECT_EQ(g.Cells(3, 5), "3.8");  // the grand total
  // Off again: the old totals stay.
  g.SetTotalRow(-1);
  g.SetCells(1, 1, "10");
  // Only the total column is still active, so row 1 becomes 10 + 0.1 while the former total row
  // keeps its 3.5.
  g.CalcTotals();
  EXPECT_EQ(g.Cells(1, 5), "3.5");
  EXPECT_EQ(g.Cells(3, 1), "10.1");
}

TEST(SmartGrid, TotalsFollowEveryEdit) {
  Smart t;
  TSmartGrid& g = *t.g;
  g.SetOptions(g.Options() | goEditing);
  g.SetTotalRow(5);
  QApplication::setActiveWindow(&t.window);
  g.setFocus();
  g.SetCol(1);
  g.SetRow(1);
  QTest::keyClicks(&g, "4");
  // The editor is still open here, so the total follows the typing and does not wait for the edit
  // to end.
  EXPECT_EQ(g.Cells(1, 5), "4");
  // Down goes to the open editor and moves on to row 2, so the next text adds to the 4 instead of
  // replacing it.
  QTest::keyClick(g.InplaceEditor(), Qt::Key_Down);
  QTest::keyClicks(&g, "2.5");
  EXPECT_EQ(g.Cells(1, 5), "6.5");
}

TEST(SmartGrid, CheckColumnsShowTheTickInDataRowsOnly) {
  Smart t;
  TSmartGrid& g = *t.g;
  // The title "ck" is what makes column 2 a check column; column 1 has no such title.
  g.SetCells(2, 0, "ck");
  g.SetCells(2, 1, "1");
  g.SetCells(2, 2, "0");
  g.SetChekColor(0x00FF00);  // pure green: nothing else in the picture is
  // The viewport is grabbed, not the whole grid, because CellRect counts from the viewport's
  // corner.
  const QImage img = g.viewport()->grab().toImage();
  auto greenIn = [&](const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (img.pixelColor(x, y) == QColor(0, 255, 0)) ++n;
    return n;
  };
  EXPECT_GT(greenIn(g.CellRect(2, 1)), 5);
  EXPECT_EQ(greenIn(g.CellRect(2, 2)), 0);
  EXPECT_EQ(greenIn(g.CellRect(2, 0)), 0);
  g.ToggleCheckCell(2, 1);
  // An empty cell counts as unticked, so toggling it gives "1".
  g.ToggleCheckCell(2, 3);
  EXPECT_EQ(g.Cells(2, 1), "0");
  EXPECT_EQ(g.Cells(2, 3), "1");
  EXPECT_TRUE(g.IsCheckColumn(2));
  EXPECT_FALSE(g.IsCheckColumn(1));
}

TEST(SmartGrid, DrawHookChangesTheOptionsOfOneCell) {
  Smart t;
  TSmartGrid& g = *t.g;
  g.OnDrawDefCell = [](TSmartGrid*, int c, int r, const QRect&, TGridDrawState, bool&, TDrawOptions& o) {
    // The color holds blue in its high byte and red in its low one, so 0xFF0000 is QColor(0, 0,
    // 255).
    if (c == 3 && r == 4) o.doBrush.Color = 0xFF0000;  // blue
  };
  const QImage img = g.viewport()->grab().toImage();
  EXPECT_EQ(img.pixelColor(g.CellRect(3, 4).center()), QColor(0, 0, 255));
  EXPECT_NE(img.pixelColor(g.CellRect(3, 3).center()), QColor(0, 0, 255));
  // Every change of the defaults repaints; an unchanged value fires nothing.
  int changes = 0;
  g.DefDrawOptions().OnChange = [&] { ++changes; };
  g.DefDrawOptions().SetDdoTextHPos(thpRight);
  g.DefDrawOptions().SetDdoTextHPos(thpRight);
  EXPECT_EQ(changes, 1);
}

TEST(SmartGrid, TextFormatFlags) {
  struct Case {
    TTextHPos h;
    TTextVPos v;
    TTextFormat f;
    int flags;
  };
  // The values follow the Windows DrawText flags: 0x25 is 0x20 + 0x04 + 0x01 for single line,
  // vertical and horizontal center, and 0x2A is 0x20 + 0x08 + 0x02. Single line at the top gives
  // 0, without the 0x20.
  const Case cases[] = {{thpLeft, tvpTop, tfSingleLine, 0},     {thpCenter, tvpCenter, tfSingleLine, 0x25},
                        {thpRight, tvpBottom, tfSingleLine, 0x2A}, {thpLeft, tvpTop, tfWordBreak, 0x10},
                        {thpRight, tvpTop, tfAutoWidth, 2}};
  for (const auto& c : cases) {
    TDrawOptions o;
    o.doTextHPos = c.h;
    o.doTextVPos = c.v;
    o.doTextFormat = c.f;
    EXPECT_EQ(TSmartGrid::TextFormatFlags(o), c.flags);
  }
}

TEST(SmartGrid, RowAndColumnOperationsMoveTextsAndObjects) {
  Smart t;
  TSmartGrid& g = *t.g;
  for (int r = 0; r < 6; ++r) g.SetCells(1, r, std::to_string(r));
  // The grid gets the only lasting reference, so the count falls as soon as the cell lets go.
  g.SetObjects(1, 2, std::make_shared<Counted>());
  EXPECT_EQ(Counted::alive, 1);

  // The target is the row's index after the move: row 2 is taken out, 3 and 4 close up, and it
  // lands at 4 with its object.
  EXPECT_TRUE(g.MoveRow(2, 4));  // 0 1 3 4 2 5
  EXPECT_EQ(g.Cols(1), (std::vector<std::string>{"0", "1", "3", "4", "2", "5"}));
  EXPECT_NE(g.Objects(1, 4), nullptr);
  EXPECT_TRUE(g.SwapRows(0, 5));
  EXPECT_EQ(g.Cells(1, 0), "5");
  // The new row pushes the object from row 4 to row 5.
  EXPECT_TRUE(g.InsertRow(1));
  EXPECT_EQ(g.RowCount(), 7);
  EXPECT_EQ(g.Cells(1, 1), "");
  EXPECT_EQ(g.Cells(1, 2), "1");
  EXPECT_NE(g.Objects(1, 5), nullptr);

  // Refused operations change nothing and free nothing.
  EXPECT_FALSE(g.InsertRow(7));
  // Seven rows run from 0 to 6, so 7 is just past the end.
  EXPECT_FALSE(g.DeleteRow(7));
  EXPECT_FALSE(g.DeleteRow(-1));
  EXPECT_FALSE(g.MoveRow(0, 9));
  EXPECT_FALSE(g.SwapColumns(0, 4));
  EXPECT_EQ(Counted::alive, 1);
  EXPECT_EQ(g.RowCount(), 7);

  EXPECT_TRUE(g.DeleteRow(5));  // the object goes with its row
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_EQ(g.RowCount(), 6);

  // Columns likewise.
  g.SetRows(3, {"a", "b", "c", "d"});
  EXPECT_TRUE(g.MoveColumn(0, 3));
  EXPECT_EQ(g.Rows(3), (std::vector<std::string>{"b", "c", "d", "a"}));
  EXPECT_TRUE(g.InsertColumn(0));
  EXPECT_EQ(g.Rows(3), (std::vector<std::string>{"", "b", "c", "d", "a"}));
  // Of the five columns, index 4 holds the "a" that was moved to the end.
  EXPECT_TRUE(g.DeleteColumn(4));
  EXPECT_EQ(g.ColCount(), 4);
  EXPECT_TRUE(g.AppendColumn());
  EXPECT_EQ(g.Cells(4, 3), "");
}

TEST(SmartGrid, DeleteOnTheLastRowOrColumnIsRefused) {
  QWidget w;
  // The grid is declared after its parent and so destroyed first, which keeps the parent from
  // deleting an object on the stack.
  TSmartGrid g(&w);
  g.SetRowCount(1);
  g.SetCells(0, 0, "x");
  g.SetObjects(0, 0, std::make_shared<Counted>());
  EXPECT_FALSE(g.DeleteRow(0));
  EXPECT_EQ(g.RowCount(), 1);
  EXPECT_EQ(g.Cells(0, 0), "x");
  EXPECT_EQ(Counted::alive, 1);
  // Cell (0, 0) lies inside the smaller grid, so its object survives.
  g.SetColCount(1);
  EXPECT_FALSE(g.DeleteColumn(0));
  EXPECT_EQ(Counted::alive, 1);
  g.ClearAll();
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_EQ(g.Cells(0, 0), "");
}

TEST(SmartGrid, AppendRowAfterShrinkingShowsAnEmptyRow) {
  Smart t;
  TSmartGrid& g = *t.g;
  g.SetCells(1, 5, "old");
  // Shrinking drops row 5, and the appended row takes the same index. Neither the old text nor a
  // height other than the default may return with it.
  g.SetRowCount(5);
  EXPECT_TRUE(g.AppendRow());
  EXPECT_EQ(g.Cells(1, 5), "");
  EXPECT_EQ(g.RowHeights(5), 22);
}

TEST(SmartGrid, ClearCellsAndClearData) {
  Smart t;
  TSmartGrid& g = *t.g;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 4; ++c) g.SetCells(c, r, "v");
  g.ClearCells(1, 3, 2, 2);  // bottom above top: nothing
  EXPECT_EQ(g.Cells(1, 3), "v");
  // The arguments are left, top, right, bottom, with both corners included, so column 3 stays
  // untouched.
  g.ClearCells(1, 1, 2, 2);
  EXPECT_EQ(g.Cells(1, 1), "");
  EXPECT_EQ(g.Cells(2, 2), "");
  EXPECT_EQ(g.Cells(3, 2), "v");
  g.SetCol(3);
  g.SetRow(4);
  // Clearing the data also takes the current cell from (3, 4) back to the first data cell.
  g.ClearData();
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Cells(3, 5), "");
  EXPECT_EQ(g.Cells(0, 5), "v");  // titles stay
  EXPECT_EQ(g.Cells(3, 0), "v");
}

TEST(SmartGrid, WidthAndTitleLists) {
  Smart t;
  TSmartGrid& g = *t.g;
  // The length of the list sets the column count, here from 4 to 3, and an entry that is no number
  // leaves its width alone.
  g.SetColWidthList({"40", "x", "60"});
  EXPECT_EQ(g.ColCount(), 3);
  EXPECT_EQ(g.ColWidths(0), 40);
  EXPECT_EQ(g.ColWidths(1), 40);  // kept
  EXPECT_EQ(g.ColWidths(2), 60);
  EXPECT_EQ(g.ColWidthList(), (std::vector<std::string>{"40", "40", "60"}));
  g.SetRowHeightList({"30", "18"});
  EXPECT_EQ(g.RowCount(), 2);
  EXPECT_EQ(g.RowHeightList(), (std::vector<std::string>{"30", "18"}));
  g.SetColTitles({"No", "食品名", "ck"});
  EXPECT_EQ(g.Cells(1, 0), "食品名");
  EXPECT_EQ(g.ColTitles(), (std::vector<std::string>{"No", "食品名", "ck"}));
  g.SetRowTitles({"No", "1"});
  EXPECT_EQ(g.RowTitles(), (std::vector<std::string>{"No", "1"}));
  // The height list above left two rows, so a column needs two texts.
  EXPECT_TRUE(g.SetColumnTexts(2, {"a", "b"}));
  EXPECT_FALSE(g.SetColumnTexts(2, {"a"}));  // a missing line
  EXPECT_FALSE(g.SetColumnTexts(5, {"a", "b"}));
}

TEST(SmartGrid, GridRectToPixelsCountsFromTheFirstCell) {
  Smart t;
  TSmartGrid& g = *t.g;
  // A first column of another width shows that the offset sums the real widths instead of
  // multiplying the default.
  g.SetColWidths(0, 30);
  QRect r;
  g.GridRectToPixels({1, 2, 2, 3}, r);
  EXPECT_EQ(r, QRect(31, 46, 81, 45));  // 30+1 ; 2 x (22+1) ; 40+1+40 ; 22+1+22
}

TEST(SmartGrid, FilesDroppedOntoACellReachTheHook) {
  Smart t;
  TSmartGrid& g = *t.g;
  g.SetAcceptFiles(true);
  // No cell has the index -9, so a hook that never ran would show.
  int cx = -9, cy = -9;
  bool inClient = false;
  std::vector<std::string> got;
  g.OnDropFiles = [&](TSmartGrid*, int, int, int x, int y, const std::vector<std::string>& files, bool in) {
    cx = x;
    cy = y;
    got = files;
    inClient = in;
  };
  // Paths are UTF-8 (narrow literals here are CP932, so spell it out).
  const std::string longName = "/tmp/" + std::string(300, 'a') + reinterpret_cast<const char*>(u8"/写真.jpg");
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/one.png")), QUrl::fromLocalFile(QString::fromStdString(longName))});
  const QPoint at = g.CellRect(2, 3).center();
  // The events go to the viewport, in whose coordinates CellRect answers. The enter event comes
  // before the drop, as in a real drag, and mime must outlive both.
  QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(g.viewport(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(g.viewport(), &drop);
  EXPECT_EQ(cx, 2);
  EXPECT_EQ(cy, 3);
  EXPECT_TRUE(inClient);
  EXPECT_EQ(got, (std::vector<std::string>{"/tmp/one.png", longName}));  // no length limit
}

}  // namespace
