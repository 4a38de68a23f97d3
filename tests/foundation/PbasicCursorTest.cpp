/*
 * Moves the real mouse cursor with the Pbasic cursor helpers and compares QCursor::pos() with
 * global coordinates worked out from the widgets' geometry. The cursor position is shared state,
 * so each check reads what the call just before it left behind. The windows must be exposed before
 * any point is mapped to the screen.
 */
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"

#include <gtest/gtest.h>
#include <QCursor>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QHeaderView>
#include <QTest>

TEST(PbasicCursor, MovesToTheControlPointsAndBack) {
  QWidget w;
  w.setGeometry(100, 100, 400, 300);
  QPushButton b(&w);
  b.setGeometry(20, 30, 120, 60);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  const QPoint tl = b.mapToGlobal(QPoint(0, 0));
  // For the 120x60 button, 0, 1 and 2 aim at a quarter, half and three quarters of its height on
  // the middle column. 3 lands 10 pixels beyond the right edge, and the unlisted 7 falls back to
  // the top middle.
  struct Case { int where; QPoint expected; };
  const Case cases[] = {
      {0, tl + QPoint(60, 15)}, {1, tl + QPoint(60, 30)}, {2, tl + QPoint(60, 45)},
      {3, tl + QPoint(130, 30)}, {7, tl + QPoint(60, 0)},
  };
  for (const auto& c : cases) {
    CursorToControl(&b, c.where);
    EXPECT_EQ(QCursor::pos(), c.expected) << c.where;
  }
  QPoint saved;
  SaveCursorPos(saved);
  // The last case of the loop, 7, left the cursor here.
  EXPECT_EQ(saved, tl + QPoint(60, 0));
  EXPECT_EQ(SavedCursorPoint(), saved);
  CursorNearPoint(QPoint(10, 10));
  EXPECT_EQ(QCursor::pos(), QPoint(30, 18));
  QPoint in;
  CursorPosIn(&w, in);
  EXPECT_EQ(in, w.mapFromGlobal(QPoint(30, 18)));
  RestoreCursorPos(saved);
  EXPECT_EQ(QCursor::pos(), saved);
}

TEST(PbasicCursor, CellsAndListItems) {
  QWidget w;
  w.setGeometry(50, 50, 600, 400);
  QStandardItemModel model(5, 4);
  QTableView grid(&w);
  grid.setModel(&model);
  grid.setGeometry(0, 0, 400, 300);
  grid.horizontalHeader()->setDefaultSectionSize(80);
  grid.verticalHeader()->setDefaultSectionSize(24);
  QListWidget list(&w);
  list.setGeometry(400, 0, 200, 200);
  QPushButton fallback(&w);
  fallback.setGeometry(400, 300, 100, 40);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

  const QPoint corner = grid.viewport()->mapToGlobal(QPoint(grid.columnViewportPosition(2), grid.rowViewportPosition(3)));
  struct Case { int where; QPoint offset; };
  // Offsets within an 80x24 cell: 4 pixels inside the top left corner, the centre, 4 pixels inside
  // the bottom right (76, 20), and the bare corner for the unlisted 9.
  const Case cells[] = {{0, {4, 4}}, {1, {40, 12}}, {2, {76, 20}}, {9, {0, 0}}};
  for (const auto& c : cells) {
    CursorToCell(&grid, 2, 3, c.where);
    EXPECT_EQ(QCursor::pos(), corner + c.offset) << c.where;
  }

  CursorToListItem(&list, &fallback);  // no items: the fallback's middle
  EXPECT_EQ(QCursor::pos(), fallback.mapToGlobal(fallback.rect().center()));
  list.addItems({"a", "b", "c"});
  list.clearSelection();
  CursorToListItem(&list, &fallback);  // items, none selected: the list's middle
  EXPECT_EQ(QCursor::pos(), list.mapToGlobal(list.rect().center()));
  list.item(1)->setSelected(true);
  CursorToListItem(&list, &fallback);
  EXPECT_EQ(QCursor::pos(), list.viewport()->mapToGlobal(list.visualItemRect(list.item(1)).topLeft()) + QPoint(20, 8));
}
