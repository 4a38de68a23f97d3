// The module display frame driven offscreen: its rows, the photo cells as
// they are painted, the check column under the mouse and the key state.
#include "core/data/DataFolders.h"
#include "forms/MojDisp.h"
#include "platform/SysPath.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test gets a new frame and folder. tmp is declared before f, so the folder is removed only
// after the frame is destroyed.
struct ModuleFrame : ::testing::Test {
  QTemporaryDir tmp;
  TMojDispFm f;
  void SetUp() override {
    dataFolder().DataParentDir = syspath::fromSys(tmp.path().toStdString());
    f.resize(820, 400);
  }
  // Viewport coordinates, which fit both the grabbed image and the mouse clicks sent to the
  // viewport.
  QPoint cellCentre(int col, int row) const { return f.Sg2->CellRect(col, row).center(); }
  // Pixels of the cell (its edges left out) that are not white.
  int inkIn(const QImage& shot, int col, int row) const {
    const QRect r = f.Sg2->CellRect(col, row).adjusted(2, 2, -2, -2);
    int n = 0;
    // QRect's bottom() and right() are the last pixels inside, hence <= in both loops.
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += shot.pixelColor(x, y) != QColor(Qt::white);
    return n;
  }
};

}  // namespace

TEST_F(ModuleFrame, InitTakesTheKindsPictureFolderAndCanHideTheCheckColumn) {
  // The first argument picks the picture folder, the second the check column: 1 makes it 24 wide,
  // 0 leaves 1 pixel.
  f.DispFmInit(1, 1);
  EXPECT_EQ(f.PicDir, ImageFolderOfKind(1));
  EXPECT_EQ(f.Sg2->ColWidths(0), 24);
  EXPECT_TRUE(f.Sg2->IsCheckColumn(0));
  f.DispFmInit(0, 0);
  EXPECT_EQ(f.PicDir, ImageFolderOfKind(0));
  EXPECT_EQ(f.Sg2->ColWidths(0), 1);
  EXPECT_EQ(f.Sg2->FixedCols(), 0);
  EXPECT_EQ(f.Sg2->RowHeights(0), 20);
  EXPECT_EQ(f.Sg2->RowHeights(1), 100);
}

TEST_F(ModuleFrame, RowCountKeepsOneEmptyDataRow) {
  struct Case {
    int count, rows;
  };
  // The title row counts too: 5 gives five rows, while 0, 1 and -3 are raised to 2, the title and
  // one data row.
  constexpr Case kCases[] = {{0, 2}, {1, 2}, {-3, 2}, {2, 2}, {5, 5}};
  for (const Case& c : kCases) {
    // Refilled for each case, so a blank cell comes from this call and not from the case before.
    f.Sg2->SetRowCount(4);
    for (int r = 1; r < 4; ++r) {
      f.Sg2->SetCells(0, r, "1");
      f.Sg2->SetCells(1, r, "name");
      f.Sg2->SetCells(2, r, "p.jpg");
    }
    f.Sg2RowCountSet(c.count);
    EXPECT_EQ(f.Sg2->RowCount(), c.rows) << c.count;
    EXPECT_EQ(f.Sg2->FixedRows(), 1) << c.count;
    EXPECT_EQ(f.Sg2->Cells(2, 0), "  写真") << c.count;
    // Counts 1 and 2 both end with two rows but differ in content: 1 wipes "p.jpg" from row 1, 2
    // keeps it.
    if (c.count <= 1) {
      for (int col = 0; col < MojDispColCount; ++col) EXPECT_EQ(f.Sg2->Cells(col, 1), "") << c.count;
    } else {
      // Unchecked with an empty index text; the other cells stay for the host.
      EXPECT_EQ(f.Sg2->Cells(0, 1), "0") << c.count;
      EXPECT_EQ(f.Sg2->Cells(1, 1), "") << c.count;
      EXPECT_EQ(f.Sg2->Cells(2, 1), "p.jpg") << c.count;
    }
  }
}

TEST_F(ModuleFrame, PhotoCellsShowThePictureOrStayWhite) {
  f.DispFmInit(0, 1);
  // QImage::save creates no folders, so this one has to exist first.
  ASSERT_TRUE(QDir().mkpath(syspath::toQ(f.PicDir)));
  QImage pic(16, 16, QImage::Format_RGB32);
  pic.fill(QColor(0, 160, 0));
  ASSERT_TRUE(pic.save(syspath::toQ(f.PicDir) + "dish.png"));
  f.Sg2->SetRowCount(5);
  f.Sg2->SetCells(2, 1, "dish.png");
  f.Sg2->SetCells(2, 2, "missing.png");
  f.Sg2->SetCells(2, 3, "");
  f.Sg2->SetCells(2, 4, "../../dish.png");  // taken as its bare name
  // With the title at 20 and the rows between at 100, 20 + 3 * 100 + 40 = 360 keeps row 4 inside
  // the 400 pixel frame, where the grab can sample it.
  f.Sg2->SetRowHeights(4, 40);
  // Selecting row 1 leaves rows 2 and 3 unselected, so inkIn can count against a white ground.
  f.Sg2->SetCol(0);
  f.Sg2->SetRow(1);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  const QImage shot = f.Sg2->viewport()->grab().toImage();
  const QColor green(0, 160, 0);
  EXPECT_EQ(inkIn(shot, 2, 2), 0);  // no file name written either
  EXPECT_EQ(inkIn(shot, 2, 3), 0);
  EXPECT_EQ(shot.pixelColor(cellCentre(2, 4)), green);
  // The selected row is painted as selected, the picture drawn over it.
  EXPECT_EQ(shot.pixelColor(cellCentre(2, 1)), green);
}

TEST_F(ModuleFrame, ReleasingTheLeftButtonOnTheCheckColumnTogglesTheRow) {
  f.DispFmInit(0, 1);
  f.Sg2->SetRowCount(3);
  f.Sg2->SetCells(0, 1, "0");
  f.Sg2->SetCells(0, 2, "1");
  std::vector<int> toggled;
  f.OnCheckToggled = [&](int row) { toggled.push_back(row); };
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  QWidget* vp = f.Sg2->viewport();
  QTest::mouseClick(vp, Qt::LeftButton, {}, cellCentre(0, 1));
  QTest::mouseClick(vp, Qt::LeftButton, {}, cellCentre(0, 2));
  EXPECT_EQ(f.Sg2->Cells(0, 1), "1");
  EXPECT_EQ(f.Sg2->Cells(0, 2), "0");
  // The title row, another column and the right button change nothing.
  QTest::mouseClick(vp, Qt::LeftButton, {}, cellCentre(0, 0));
  QTest::mouseClick(vp, Qt::LeftButton, {}, cellCentre(1, 1));
  QTest::mouseClick(vp, Qt::RightButton, {}, cellCentre(0, 1));
  EXPECT_EQ(f.Sg2->Cells(0, 0), " ck");
  EXPECT_EQ(f.Sg2->Cells(0, 1), "1");
  // Rows in click order; the three ignored clicks must not reach the handler either.
  EXPECT_EQ(toggled, (std::vector<int>{1, 2}));
}

TEST_F(ModuleFrame, KeysLeaveTheirShiftStateAndCloseEmptiesTheWorkTree) {
  f.show();
  f.Sg2->setFocus();
  QTest::keyClick(f.Sg2, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(f.ShiftState, Qt::ShiftModifier);
  QTest::keyClick(f.Sg2, Qt::Key_Up, Qt::ControlModifier);
  // The newer key replaces the state: Control alone, not joined with the earlier Shift.
  EXPECT_EQ(f.ShiftState, Qt::ControlModifier);

  // A node goes in first, otherwise Empty() after the close would prove nothing.
  f.Tv.AddChild(nullptr, KonNodeKind::Root, "menu", {});
  ASSERT_FALSE(f.Tv.Empty());
  f.DispFmClose();
  EXPECT_TRUE(f.Tv.Empty());
}
