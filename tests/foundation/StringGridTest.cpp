// The string grid base: comma texts, masks, geometry with frozen title cells,
// keyboard and mouse moves, the in-place editor.
#include "foundation/grid/StringGrid.h"
#include "foundation/text/QtSjis.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct CommaCase {
  std::vector<std::string> items;
  const char* text;
};

// Written as the class library wrote them.
const CommaCase kCommaCases[] = {
  {{"a", "b", "c"}, "a,b,c"},
  {{"a b", "c"}, "\"a b\",c"},
  {{"x,y", "z"}, "\"x,y\",z"},
  {{"say \"hi\"", ""}, "\"say \"\"hi\"\"\","},
  {{"", "", "1"}, ",,1"},
  {{""}, "\"\""},
  {{"朝食", "ご飯　大盛"}, "朝食,ご飯　大盛"},
  {{"表示", "ソ"}, "表示,ソ"},  // trail bytes 0x5C and 0x83 0x5C stay as they are
  {{}, ""},
};

TEST(StringsCommaText, WritesAndReadsTheClassLibraryForm) {
  for (const auto& c : kCommaCases) {
    EXPECT_EQ(StringsCommaText(c.items), c.text) << c.text;
    EXPECT_EQ(StringsFromCommaText(c.text), c.items) << c.text;
  }
}

TEST(StringsCommaText, ReadsLooseInputAsTheClassLibraryDid) {
  struct Case {
    const char* text;
    std::vector<std::string> items;
  };
  const Case cases[] = {
    {"a b,c", {"a", "b", "c"}},   // an unquoted blank separates too
    {"  a , b ", {"a", "b"}},     // blanks around items are dropped
    {"\"open", {"open"}},         // an unclosed quote runs to the end
    {"\"ab\"cd,e", {"ab", "cd", "e"}},
    {"a,", {"a", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(StringsFromCommaText(c.text), c.items) << c.text;
}

// Bytes that are not whole CP932 characters or not text at all: the reader
// steps past every byte, and whatever it read, the writer writes so that it
// reads back the same.
TEST(StringsCommaText, BrokenBytesReadAndRoundTrip) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    std::vector<std::string> items;
  };
  const Case cases[] = {
    {"a\0b\r\n"s, {"a", "b"}},  // a NUL separates like any control byte (it used to loop forever)
    {"a\\,/,c\x89\r\n\"\"x\"\"\xf9\","s, {"a\\", "/", "c\x89", "", "x\"\"\xf9\"", ""}},
    {"\"c\x89\",d"s, {"c\x89", "d"}},     // a lone lead byte before the closing quote
    {"\"\x89\"\"\""s, {"\x89\""}},        // ... and before a doubled quote
    {"\x81,\x81"s, {"\x81", "\x81"}},     // ... and before a comma, and at the end
    {"\"a\0b\""s, {"a\0b"s}},             // quoted, a NUL is part of the item
    {"\x83\x5d,\x95\x5c"s, {"ゾ", "表"}},  // whole characters with "]" and "\" trail bytes
  };
  for (const auto& c : cases) {
    const std::vector<std::string> items = StringsFromCommaText(c.text);
    EXPECT_EQ(items, c.items) << c.text;
    EXPECT_EQ(StringsFromCommaText(StringsCommaText(items)), items) << c.text;
  }
  // Lists that were never read from a file go back and forth as well.
  const std::vector<std::string> lists[] = {{"\x89\"", "\""}, {"a\0"s, "\x81"}, {"\xf9", "", "\x81 "}};
  for (const auto& l : lists) EXPECT_EQ(StringsFromCommaText(StringsCommaText(l)), l) << StringsCommaText(l);
}

TEST(VclEditMask, TranslatesToQtMasks) {
  struct Case {
    const char* vcl;
    const char* qt;
  };
  const Case cases[] = {
    {"", ""},
    {"000;1;_", "999;_"},
    {"!99/99;0; ", "00/00; "},
    {"LLaa", "AAnn;_"},
    {">ccC", ">xxX;_"},
    {"\\A0", "\\A9;_"},
    {"H9", "\\H0;_"},
  };
  for (const auto& c : cases) EXPECT_EQ(VclEditMaskToQt(c.vcl), QString::fromLatin1(c.qt)) << c.vcl;
}

// A grid of 10 columns and 30 rows, 50 x 20 pixel cells, one line between.
struct Grid {
  QWidget window;
  TStringGrid* g;
  Grid() {
    g = new TStringGrid(&window);
    g->SetColCount(10);
    g->SetRowCount(30);
    g->SetDefaultColWidth(50);
    g->SetDefaultRowHeight(20);
    g->setFrameShape(QFrame::NoFrame);
    g->SetScrollBars(TScrollStyle::ssNone);
    g->setGeometry(0, 0, 255, 105);  // 5 columns, 5 rows whole
    window.resize(300, 200);
    window.show();
    QApplication::setActiveWindow(&window);
    g->setFocus();
  }
};

TEST(StringGrid, CellsHoldTextAndObjectsAndRefuseCellsOutside) {
  Grid t;
  TStringGrid& g = *t.g;
  struct Obj : TGridObject {
    int* alive;
    explicit Obj(int* a) : alive(a) { ++*alive; }
    ~Obj() override { --*alive; }
  };
  int alive = 0;
  EXPECT_TRUE(g.SetCells(2, 3, "献立"));
  EXPECT_EQ(g.Cells(2, 3), "献立");
  EXPECT_TRUE(g.SetObjects(2, 3, std::make_shared<Obj>(&alive)));
  EXPECT_EQ(alive, 1);
  EXPECT_NE(g.Objects(2, 3), nullptr);
  EXPECT_FALSE(g.SetCells(10, 0, "x"));
  EXPECT_FALSE(g.SetCells(0, -1, "x"));
  EXPECT_EQ(g.Cells(99, 99), "");
  EXPECT_EQ(g.Objects(99, 99), nullptr);
  g.SetRowCount(3);  // the row that held the object is gone
  EXPECT_EQ(alive, 0);
  g.SetRowCount(30);
  EXPECT_EQ(g.Cells(2, 3), "");  // and comes back empty
}

TEST(StringGrid, RowsAsCommaText) {
  Grid t;
  TStringGrid& g = *t.g;
  g.SetColCount(4);
  ASSERT_TRUE(g.SetRowCommaText(1, "\"a,b\",\"c d\",,\"\"\"q\"\"\""));
  EXPECT_EQ(g.Cells(0, 1), "a,b");
  EXPECT_EQ(g.Cells(1, 1), "c d");
  EXPECT_EQ(g.Cells(2, 1), "");
  EXPECT_EQ(g.Cells(3, 1), "\"q\"");
  EXPECT_EQ(g.RowCommaText(1), "\"a,b\",\"c d\",,\"\"\"q\"\"\"");
  // Items past the last column are dropped; a short text empties the rest.
  g.SetRowCommaText(1, "1,2,3,4,5");
  EXPECT_EQ(g.RowCommaText(1), "1,2,3,4");
  g.SetRowCommaText(1, "x");
  EXPECT_EQ(g.RowCommaText(1), "x,,,");
}

TEST(StringGrid, FixedCellsStayWhileTheRestScrolls) {
  Grid t;
  TStringGrid& g = *t.g;
  EXPECT_EQ(g.CellRect(0, 0), QRect(0, 0, 50, 20));
  EXPECT_EQ(g.CellRect(2, 3), QRect(102, 63, 50, 20));
  EXPECT_EQ(g.VisibleColCount(), 4);
  EXPECT_EQ(g.VisibleRowCount(), 4);
  g.SetTopRow(10);
  g.SetLeftCol(3);
  EXPECT_EQ(g.TopRow(), 10);
  EXPECT_EQ(g.LeftCol(), 3);
  EXPECT_EQ(g.CellRect(0, 0), QRect(0, 0, 50, 20));    // title corner in place
  EXPECT_EQ(g.CellRect(0, 10), QRect(0, 21, 50, 20));  // title column follows the rows
  EXPECT_EQ(g.CellRect(3, 0), QRect(51, 0, 50, 20));   // title row follows the columns
  EXPECT_TRUE(g.CellRect(2, 3).isEmpty());             // scrolled away
  int c = 0, r = 0;
  g.MouseToCell(60, 30, c, r);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(r, 10);
  g.MouseToCell(10, 10, c, r);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(r, 0);
  g.MouseToCell(50, 20, c, r);  // the line belongs to the cell before it
  EXPECT_EQ(c, 0);
  EXPECT_EQ(r, 0);
  g.SetTopRow(1000);  // no further than the last page
  EXPECT_EQ(g.TopRow(), 26);
  g.SetColCount(3);
  EXPECT_EQ(g.MouseCoord(200, 10), (TGridCoord{-1, -1}));  // right of the last column
}

TEST(StringGrid, KeysMoveTheCurrentCellAndScrollItIntoView) {
  Grid t;
  TStringGrid& g = *t.g;
  int clicks = 0;
  g.OnClick = [&](TStringGrid*) { ++clicks; };
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.Row(), 1);
  QTest::keyClick(&g, Qt::Key_Right);
  QTest::keyClick(&g, Qt::Key_Down);
  EXPECT_EQ(g.Col(), 2);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(clicks, 2);
  QTest::keyClick(&g, Qt::Key_Left);
  QTest::keyClick(&g, Qt::Key_Left);  // not into the title column
  EXPECT_EQ(g.Col(), 1);
  QTest::keyClick(&g, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(g.Col(), 9);
  EXPECT_EQ(g.Row(), 29);
  EXPECT_EQ(g.TopRow(), 26);
  EXPECT_EQ(g.LeftCol(), 6);
  QTest::keyClick(&g, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.TopRow(), 1);
  // Shift extends the selection; a plain move collapses it.
  QTest::keyClick(&g, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(&g, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(g.Selection(), (TGridRect{1, 1, 2, 2}));
  QTest::keyClick(&g, Qt::Key_Down);
  EXPECT_EQ(g.Selection(), (TGridRect{2, 3, 2, 3}));
  // A refusing select hook keeps the cell.
  g.OnSelectCell = [](TStringGrid*, int, int r, bool& can) { can = r != 4; };
  QTest::keyClick(&g, Qt::Key_Down);
  EXPECT_EQ(g.Row(), 3);
  // The key hook sees the key first and may take it.
  g.OnKeyDown = [](TStringGrid*, int& key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Up) key = 0;
  };
  QTest::keyClick(&g, Qt::Key_Up);
  EXPECT_EQ(g.Row(), 3);
}

TEST(StringGrid, MouseSelectsCellsAndRanges) {
  Grid t;
  TStringGrid& g = *t.g;
  int clicks = 0, dbl = 0;
  g.OnClick = [&](TStringGrid*) { ++clicks; };
  g.OnDblClick = [&](TStringGrid*) { ++dbl; };
  const QRect r = g.CellRect(3, 2);
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_EQ(g.Col(), 3);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(clicks, 1);
  QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ShiftModifier, g.CellRect(4, 4).center());
  EXPECT_EQ(g.Selection(), (TGridRect{3, 2, 4, 4}));
  EXPECT_EQ(g.Col(), 3);  // the current cell stays where the range began
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(0, 0).center());  // titles do nothing
  EXPECT_EQ(g.Col(), 3);
  QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(1, 1).center());
  EXPECT_EQ(dbl, 1);
  // Row select keeps whole rows.
  g.SetOptions(g.Options() | goRowSelect);
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(3, 3).center());
  EXPECT_EQ(g.Selection(), (TGridRect{1, 3, 9, 3}));
}

TEST(StringGrid, ColumnWidthsFollowADragOnTheTitleLine) {
  Grid t;
  TStringGrid& g = *t.g;
  g.SetOptions(g.Options() | goColSizing);
  const QRect r = g.CellRect(1, 0);
  const QPoint line(r.right() + 1, r.center().y());
  QTest::mousePress(g.viewport(), Qt::LeftButton, {}, line);
  QMouseEvent move(QEvent::MouseMove, QPointF(line + QPoint(20, 0)), g.viewport()->mapToGlobal(QPointF(line + QPoint(20, 0))),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(g.viewport(), &move);
  QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, line + QPoint(20, 0));
  EXPECT_EQ(g.ColWidths(1), 70);
}

TEST(StringGrid, EditorTypesIntoTheCellAndEscapeRestores) {
  Grid t;
  TStringGrid& g = *t.g;
  g.SetOptions(g.Options() | goEditing);
  std::vector<std::string> seen;
  g.OnSetEditText = [&](TStringGrid*, int, int, const std::string& v) { seen.push_back(v); };
  g.SetCells(1, 1, "old");
  QTest::keyClicks(&g, "12");  // typing opens the editor over the old text
  ASSERT_NE(g.InplaceEditor(), nullptr);
  EXPECT_TRUE(g.EditorMode());
  EXPECT_EQ(g.Cells(1, 1), "12");
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "12"}));
  QTest::keyClick(g.InplaceEditor(), Qt::Key_Return);  // Enter closes it
  EXPECT_FALSE(g.EditorMode());
  EXPECT_EQ(g.Cells(1, 1), "12");
  QTest::keyClick(&g, Qt::Key_F2);
  EXPECT_TRUE(g.EditorMode());
  QTest::keyClicks(g.InplaceEditor(), "xyz");
  EXPECT_EQ(g.Cells(1, 1), "xyz");
  QTest::keyClick(g.InplaceEditor(), Qt::Key_Escape);
  EXPECT_FALSE(g.EditorMode());
  EXPECT_EQ(g.Cells(1, 1), "12");
  // Down in the editor ends the edit and moves on.
  QTest::keyClicks(&g, "5");
  QTest::keyClick(g.InplaceEditor(), Qt::Key_Down);
  EXPECT_FALSE(g.EditorMode());
  EXPECT_EQ(g.Cells(1, 1), "5");
  EXPECT_EQ(g.Row(), 2);
  // A click on the current cell opens the editor; Japanese text reaches the cell.
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(1, 2).center());
  EXPECT_TRUE(g.EditorMode());
  g.InplaceEditor()->setText(QStringLiteral(u"ご飯"));
  emit g.InplaceEditor()->textEdited(g.InplaceEditor()->text());
  EXPECT_EQ(g.Cells(1, 2), "ご飯");
  // The key-press hook may swallow characters typed into the editor.
  g.OnKeyPress = [](TStringGrid*, QChar& k) {
    if (k == QLatin1Char('x')) k = QChar();
  };
  QTest::keyClicks(g.InplaceEditor(), "x1");
  EXPECT_EQ(g.Cells(1, 2), "ご飯1");
}

TEST(StringGrid, DrawHookSeesEveryVisibleCellWithItsState) {
  Grid t;
  TStringGrid& g = *t.g;
  std::vector<std::pair<int, int>> fixedSeen;
  int focused = 0;
  g.SetTopRow(5);
  g.OnDrawCell = [&](TStringGrid* s, int c, int r, const QRect&, TGridDrawState st) {
    EXPECT_NE(s->Canvas(), nullptr);
    if (st & gdFixed) fixedSeen.emplace_back(c, r);
    if (st & gdFocused) ++focused;
  };
  g.SetRow(6);
  g.grab();
  // Title cells: the row of titles and the title column of the rows shown.
  EXPECT_NE(std::find(fixedSeen.begin(), fixedSeen.end(), std::make_pair(0, 0)), fixedSeen.end());
  EXPECT_NE(std::find(fixedSeen.begin(), fixedSeen.end(), std::make_pair(0, 5)), fixedSeen.end());
  EXPECT_EQ(std::find(fixedSeen.begin(), fixedSeen.end(), std::make_pair(0, 1)), fixedSeen.end());
  EXPECT_EQ(g.Canvas(), nullptr);
  (void)focused;
}

}  // namespace
