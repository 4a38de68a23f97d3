// The combo grid: each kind of column driven with the mouse and the keys.
#include "foundation/grid/CmbGrid.h"
#include "foundation/text/QtSjis.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TCellKind kind(std::uint8_t k, std::vector<TKindItem> items = {}, bool editable = true) {
  TCellKind c;
  c.Kind = k;
  c.Items = std::move(items);
  c.Editable = editable;
  return c;
}

// A property table as the appearance editor has it: names, a toggle, a
// list, a text and a button column.
struct Palette {
  QWidget window;
  TComboGrid* g;
  std::vector<std::pair<int, int>> clicks;
  Palette() {
    g = new TComboGrid(&window);
    g->SetColCount(5);
    g->SetRowCount(4);
    g->SetDefaultColWidth(70);
    g->SetDefaultRowHeight(24);
    g->SetOptions(g->Options() | goEditing);
    g->SetCellKindList({kind(ckText),
                        kind(ckToggle, {{"True", 0}, {"False", 1}}),
                        kind(ckList, {{"Push", 0}, {"Pop", 0}, {"Grp", 0}}),
                        kind(ckText),
                        kind(ckButton, {{"%%USECELLDATA%%", 0}})});
    g->SetCellData({{1, 0, "透過"}, {2, 0, "PushPop"}, {3, 0, "x"}, {0, 1, "ﾀｲﾄﾙ"}, {1, 1, "True"}, {2, 1, "Pop"},
                    {4, 1, "色..."}});
    g->OnGridBtnClick = [this](TComboGrid*, int c, int r) { clicks.emplace_back(c, r); };
    g->setGeometry(0, 0, 360, 110);
    window.resize(400, 300);
    window.show();
    QApplication::setActiveWindow(&window);
    g->setFocus();
  }
  QPoint at(int c, int r) const { return g->CellRect(c, r).center(); }
};

TEST(ComboGrid, ToggleTextsCycleBetweenTheGroups) {
  const TCellKind k = kind(ckToggle, {{"1", 0}, {"True", 0}, {"2", 1}, {"False", 1}});
  struct Case {
    const char* from;
    const char* to;
  };
  const Case cases[] = {{"1", "2"}, {"2", "1"}, {"False", "1"}, {"True", "2"}, {"other", "1"}, {"", "1"}};
  for (const auto& c : cases) EXPECT_EQ(ToggleNextText(k, c.from), c.to) << c.from;
  EXPECT_EQ(ToggleNextText(kind(ckToggle), "x"), "x");                    // no items: unchanged
  EXPECT_EQ(ToggleNextText(kind(ckToggle, {{"on", 0}}), "on"), "on");    // no unticked item
}

TEST(ComboGrid, NumberFormatsOfTextColumns) {
  struct Case {
    const char* format;
    double v;
    const char* out;
  };
  const Case cases[] = {
    {"0.0", 12.345, "12.3"},  {"0.0", 1.15, "1.2"},       {"0.00", -0.004, "0.00"}, {"#,##0", 1234567, "1,234,567"},
    {"0", 2.5, "3"},          {"#.##", 0.5, ".5"},        {"0.0;(0.0)", -3.25, "(3.3)"},
    {"0;-0;zero", 0, "zero"}, {"000", 7, "007"},          {"0.0\"g\"", 3, "3.0g"},  {"0.00E+00", 12345, "1.23E+04"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFloatText(c.format, c.v), c.out) << c.format << " " << c.v;

  QWidget w;
  TComboGrid g(&w);
  g.CellKinds(1) = kind(ckText, {{"", 0}, {"0.0", 0}});
  g.SetCells(1, 1, "12.345");
  g.SetCells(1, 2, "abc");
  g.SetCells(1, 3, "7   ");
  EXPECT_EQ(g.DisplayText(1, 1), "12.3");
  EXPECT_EQ(g.DisplayText(1, 2), "abc");
  EXPECT_EQ(g.DisplayText(1, 3), "7.0");  // trailing blanks ignored
  EXPECT_EQ(g.DisplayText(2, 1), g.Cells(2, 1));
}

TEST(ComboGrid, StoredListsAndDefaultKinds) {
  QWidget w;
  TComboGrid g(&w);
  g.SetColCount(4);
  g.SetCellKindList({kind(ckToggle, {{"a", 0}})});
  EXPECT_EQ(g.CellKindOf(0).Kind, ckToggle);
  EXPECT_EQ(g.CellKindOf(3), TCellKind{});  // fewer entries than columns: default
  EXPECT_EQ(g.CellKindOf(3).TitleAlign, 17);
  g.CellKinds(3).Kind = ckButton;  // asking beyond the list grows it
  EXPECT_EQ(g.CellKindList().size(), 4u);
  g.SetCellData({{1, 1, "x"}, {0, 2, "y"}});
  EXPECT_EQ(g.CellData(), (std::vector<TCellDataItem>{{1, 1, "x"}, {0, 2, "y"}}));
}

TEST(ComboGrid, TextColumnsEditInPlaceWithTheirLimit) {
  Palette t;
  TComboGrid& g = *t.g;
  g.CellKinds(3).EditLimit = 3;
  g.SetCol(3);
  QTest::keyClicks(&g, "12345");
  EXPECT_EQ(g.Cells(3, 1), "123");
  QTest::keyClick(g.InplaceEditor(), Qt::Key_Return);
  // A mask from Items[0]: digits only.
  g.CellKinds(3).Items = {{"999;0; ", 0}};
  g.SetRow(2);
  QTest::keyClicks(&g, "4a5");
  EXPECT_EQ(g.InplaceEditor()->inputMask(), QStringLiteral("000"));  // Qt drops a blank blank
  EXPECT_EQ(sj::fromQ(g.InplaceEditor()->text()).substr(0, 2), "45");
  QTest::keyClick(g.InplaceEditor(), Qt::Key_Return);
  // Not editable: no editor.
  g.CellKinds(3).Editable = false;
  g.SetRow(3);
  QTest::keyClicks(&g, "9");
  EXPECT_FALSE(g.EditorMode());
  EXPECT_EQ(g.Cells(3, 3), "");
}

TEST(ComboGrid, ListColumnsPickFromTheDropDown) {
  Palette t;
  TComboGrid& g = *t.g;
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, t.at(2, 1));  // make it current
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, t.at(2, 1));  // and open the editor
  ASSERT_TRUE(g.EditorMode());
  auto* ed = qobject_cast<TComboInplaceEdit*>(g.InplaceEditor());
  ASSERT_NE(ed, nullptr);
  const QRect b = ed->ButtonRect();
  ASSERT_FALSE(b.isEmpty());
  EXPECT_EQ(b.right(), ed->width() - 1);
  QTest::mouseClick(ed, Qt::LeftButton, {}, b.center());
  ASSERT_TRUE(ed->ListVisible());
  TInplaceListBox* list = ed->ListBox();
  EXPECT_EQ(list->count(), 3);
  EXPECT_EQ(list->currentRow(), 1);  // the entry equal to the text, "Pop"
  EXPECT_GE(list->width(), ed->width());
  EXPECT_EQ(list->geometry().right(), ed->mapToGlobal(QPoint(ed->width() - 1, 0)).x());  // right-aligned
  EXPECT_EQ(list->geometry().top(), ed->mapToGlobal(QPoint(0, ed->height())).y());       // below
  const QRect grp = list->visualItemRect(list->item(2));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, grp.center());
  EXPECT_FALSE(ed->ListVisible());
  EXPECT_EQ(g.Cells(2, 1), "Grp");
  EXPECT_EQ(t.clicks, (std::vector<std::pair<int, int>>{{2, 1}}));
  // A second press on the button toggles the list shut again; Esc closes it too.
  QTest::mouseClick(ed, Qt::LeftButton, {}, b.center());
  EXPECT_TRUE(ed->ListVisible());
  QTest::mouseClick(ed, Qt::LeftButton, {}, b.center());
  EXPECT_FALSE(ed->ListVisible());
  QTest::keyClick(ed, Qt::Key_Down, Qt::AltModifier);
  EXPECT_TRUE(ed->ListVisible());
  EXPECT_EQ(list->currentRow(), 2);
  QTest::keyClick(list, Qt::Key_Up);  // a key moves and copies the choice
  EXPECT_EQ(g.Cells(2, 1), "Pop");
  QTest::keyClick(list, Qt::Key_Escape);
  EXPECT_FALSE(ed->ListVisible());
  // A text that is not a choice selects nothing.
  ed->setText(QStringLiteral("zzz"));
  ed->DropDown();
  EXPECT_EQ(list->currentRow(), -1);
  ed->CloseUp();
}

TEST(ComboGrid, ButtonCellsFireOnReleaseInsideOnly) {
  Palette t;
  TComboGrid& g = *t.g;
  QTest::mousePress(g.viewport(), Qt::LeftButton, {}, t.at(4, 2));
  EXPECT_EQ(g.PressedCell(), (TGridCoord{4, 2}));
  QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, t.at(4, 2));
  EXPECT_EQ(g.PressedCell(), (TGridCoord{-1, -1}));
  EXPECT_EQ(t.clicks, (std::vector<std::pair<int, int>>{{4, 2}}));
  QTest::mousePress(g.viewport(), Qt::LeftButton, {}, t.at(4, 1));
  QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, t.at(3, 1));  // moved off the cell
  EXPECT_EQ(t.clicks.size(), 1u);
  // Enter and Space on the current button cell.
  g.SetCol(4);
  g.SetRow(1);
  QTest::keyClick(&g, Qt::Key_Return);
  QTest::keyClick(&g, Qt::Key_Space);
  EXPECT_EQ(t.clicks, (std::vector<std::pair<int, int>>{{4, 2}, {4, 1}, {4, 1}}));
  EXPECT_FALSE(g.EditorMode());
  // Title cells are not buttons.
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, t.at(4, 0));
  EXPECT_EQ(t.clicks.size(), 3u);
}

TEST(ComboGrid, ToggleCellsCycleOnClickAndSpace) {
  Palette t;
  TComboGrid& g = *t.g;
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, t.at(1, 1));
  EXPECT_EQ(g.Cells(1, 1), "False");
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, t.at(1, 1));
  EXPECT_EQ(g.Cells(1, 1), "True");
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, t.at(1, 2));  // empty: the first text
  EXPECT_EQ(g.Cells(1, 2), "True");
  g.SetCol(1);
  g.SetRow(2);
  QTest::keyClick(&g, Qt::Key_Space);
  EXPECT_EQ(g.Cells(1, 2), "False");
  EXPECT_EQ(t.clicks.size(), 4u);
  // Not editable, or the grid not editing: nothing toggles.
  g.CellKinds(1).Editable = false;
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, t.at(1, 1));
  EXPECT_EQ(g.Cells(1, 1), "True");
  g.CellKinds(1).Editable = true;
  g.SetOptions(g.Options() & ~goEditing);
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, t.at(1, 1));
  EXPECT_EQ(g.Cells(1, 1), "True");
  EXPECT_EQ(t.clicks.size(), 4u);
}

TEST(ComboGrid, DrawsTheToggleTickAndRunsTheDrawHook) {
  Palette t;
  TComboGrid& g = *t.g;
  int hooked = 0;
  g.OnDrawCell = [&](TStringGrid*, int, int, const QRect&, TGridDrawState) { ++hooked; };
  g.SetCells(1, 2, "False");
  const QImage img = g.viewport()->grab().toImage();
  EXPECT_GT(hooked, 10);
  // The ticked cell's box has dark pixels of the X at its centre; the unticked one is plain.
  auto darkAtCentre = [&](int c, int r) { return img.pixelColor(g.CellRect(c, r).center()).lightness() < 80; };
  EXPECT_TRUE(darkAtCentre(1, 1));
  EXPECT_FALSE(darkAtCentre(1, 2));
}

}  // namespace
