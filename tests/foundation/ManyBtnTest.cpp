/*
 * Drives TManyBtn, one widget that shows a grid of numbered cells and acts as many buttons. The
 * tests set the number of cells and columns, let a caption set fill the cells, and then read
 * captions, cell rectangles, painted pixels and the signals that synthetic mouse clicks cause.
 * Cells count from 1, row by row, and CellAt answers 0 for a point outside them. One cell is
 * current at a time: Caption reads and writes that cell, while Held tells whether the mouse is
 * keeping it down.
 */
#include "foundation/controls/ManyBtn.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs from 1 to Cells() inclusive because cells are numbered from 1; a loop from 0 would miss the
// last cell.
std::vector<std::string> captionsOf(const TManyBtn& b) {
  std::vector<std::string> out;
  for (int i = 1; i <= b.Cells(); ++i) out.push_back(b.CellCaption(i));
  return out;
}

QPoint centreOf(const TManyBtn& b, int cell) { return b.CellRect(cell).center(); }

}  // namespace

TEST(ManyBtn, CaptionSetsFillFromCellOneAndEmptyPastTheirEnd) {
  struct Case {
    TAutoCaption set;
    int cells;
    const char* cell1;  // caption of cell 1 before the set is applied
    std::vector<std::string> want;
  };
  // The caption already in cell 1 selects where a set starts: "X" in acAbcBig gives X, Y, Z and
  // then an empty cell, and a seed the set does not hold, such as "?" for kana, starts it from the
  // beginning. The number sets read the seed as an integer, so "+3" counts from 3, but " 3" is
  // refused and counts from 1. acNumber0 begins one below its seed: "5" gives 4, 5, 6.
  const Case cases[] = {
      {acAngou, 15, "", {"^", "", "C", "7", "8", "9", "4", "5", "6", "1", "2", "3", "0", "", "="}},
      {acCalc, 20, "", {"^", "", "", "C", "7", "8", "9", "/", "4", "5", "6", "*", "1", "2", "3", "-", "0", "", "=", "+"}},
      {acCalcSho, 20, "", {"C", "^", "-", "/", "7", "8", "9", "*", "4", "5", "6", "+", "1", "2", "3", "=", "0", "", ".", "R"}},
      {acOKorNo, 3, "", {"OK", "NO", ""}},
      {acAbout, 2, "", {"OK", "中止"}},
      {acOKorNoorAb, 4, "x", {"OK", "NO", "中止", ""}},
      {acTCG, 3, "", {"T", "C", "G"}},
      {acHKana, 5, "", {"あ", "い", "う", "え", "お"}},
      {acHKana, 4, "か", {"か", "き", "く", "け"}},
      {acHKana, 4, "ん", {"ん", "が", "ぎ", "ぐ"}},
      {acHKana, 7, "ぱ", {"ぱ", "ぴ", "ぷ", "ぺ", "ぽ", "", ""}},
      {acHKana, 2, "?", {"あ", "い"}},
      {acKKana, 3, "ワ", {"ワ", "ヲ", "ン"}},
      {acKKana, 3, "ペ", {"ペ", "ポ", ""}},
      {acAbcBig, 4, "", {"A", "B", "C", "D"}},
      {acAbcBig, 4, "X", {"X", "Y", "Z", ""}},
      {acAbcSmall, 3, "y", {"y", "z", ""}},
      {acAbcSmall, 2, "Y", {"a", "b"}},
      {acNumber, 3, "5", {"5", "6", "7"}},
      {acNumber, 3, "", {"1", "2", "3"}},
      {acNumber, 2, "abc", {"1", "2"}},
      {acNumber, 2, "-3", {"-3", "-2"}},
      {acNumber, 2, "+3", {"3", "4"}},
      {acNumber, 2, " 3", {"1", "2"}},
      {acNumber0, 3, "5", {"4", "5", "6"}},
      {acNumber0, 3, "", {"0", "1", "2"}},
  };
  for (const Case& c : cases) {
    TManyBtn b;
    b.setCells(c.cells);
    // The seed has to be in place before the set is chosen, as the filling happens in
    // setIsAutoCaption; written afterwards it would merely replace one caption.
    b.setCellCaption(1, c.cell1);
    b.setIsAutoCaption(c.set);
    EXPECT_EQ(captionsOf(b), c.want) << "set " << c.set << " from '" << c.cell1 << "'";
    EXPECT_EQ(b.Caption(), c.want[0]);
  }
}

TEST(ManyBtn, FullKanaSetHas71Captions) {
  TManyBtn b;
  // One cell more than the set has captions, so that cell 72 proves the end. The order is 46 plain
  // kana, 20 voiced ones in cells 47 to 66, and the five of the ぱ row in 67 to 71.
  b.setCells(72);
  b.setIsAutoCaption(acHKana);
  EXPECT_EQ(b.CellCaption(46), "ん");
  EXPECT_EQ(b.CellCaption(47), "が");
  EXPECT_EQ(b.CellCaption(66), "ぼ");
  EXPECT_EQ(b.CellCaption(71), "ぽ");
  EXPECT_EQ(b.CellCaption(72), "");
}

TEST(ManyBtn, CellsAndColsAcceptOnlyTheirRanges) {
  TManyBtn b;
  EXPECT_EQ(b.Cells(), 1);
  EXPECT_EQ(b.Cols(), 1);
  EXPECT_EQ(b.size(), QSize(100, 100));
  b.setCells(20);
  b.setIsAutoCaption(acCalc);
  // Values out of range are refused and not clamped: 300 and 0 both leave 20 cells, and 21 columns
  // leave the single column.
  b.setCells(300);
  EXPECT_EQ(b.Cells(), 20);
  b.setCells(0);
  EXPECT_EQ(b.Cells(), 20);
  b.setCols(21);
  EXPECT_EQ(b.Cols(), 1);
  b.setCols(4);
  EXPECT_EQ(b.Cols(), 4);
  // Shrinking clears the captions past the new end, growing again shows them empty.
  b.setCells(5);
  b.setCells(20);
  EXPECT_EQ(b.CellCaption(5), "7");
  EXPECT_EQ(b.CellCaption(6), "");
  EXPECT_EQ(b.CellCaption(20), "");
}

TEST(ManyBtn, AngouPadHasFiveRowsOfThreeAndTwoDeadCells) {
  TManyBtn b;
  // 90 by 100 pixels divide evenly into 3 columns and 5 rows of 30 by 20, so the rectangles below
  // are exact. Cell 6 is the third in the second row and starts at (60, 20).
  b.resize(90, 100);
  b.setCells(15);
  b.setCols(3);
  b.setIsAutoCaption(acAngou);
  EXPECT_EQ(b.Rows(), 5);
  EXPECT_EQ(b.CellRect(1), QRect(0, 0, 30, 20));
  EXPECT_EQ(b.CellRect(6), QRect(60, 20, 30, 20));
  EXPECT_EQ(b.CellRect(14), QRect(30, 80, 30, 20));
  EXPECT_EQ(b.CellAt({65, 25}), 6);
  EXPECT_EQ(b.CellAt({89, 99}), 15);
  EXPECT_EQ(b.CellAt({-1, 5}), 0);
  const char* rows[5][3] = {{"^", "", "C"}, {"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}, {"0", "", "="}};
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(b.CellCaption(b.CellAt({c * 30 + 15, r * 20 + 10})), rows[r][c]);

  b.show();
  QSignalSpy downs(&b, &TManyBtn::OnMouseDown);
  // Cells 2 and 14 have empty captions in this set. A click on them neither fires OnMouseDown nor
  // moves the current cell away from 1.
  for (int dead : {2, 14}) QTest::mouseClick(&b, Qt::LeftButton, {}, centreOf(b, dead));
  EXPECT_EQ(downs.count(), 0);
  EXPECT_EQ(b.PressedCell(), 1);
}

TEST(ManyBtn, PressMakesTheCellCurrentBeforeMouseDownFires) {
  TManyBtn b;
  b.resize(120, 100);
  b.setCells(20);
  b.setCols(4);
  b.setIsAutoCaption(acCalcSho);
  b.show();
  std::vector<std::string> seen;
  std::vector<bool> heldSeen;
  // The handler reads the button while the signal is being delivered, so it sees what a screen's
  // own handler would: the caption is already that of the pressed cell and Held is already true.
  QObject::connect(&b, &TManyBtn::OnMouseDown, [&](Qt::MouseButton btn, Qt::KeyboardModifiers, int, int) {
    seen.push_back(b.Caption() + (btn == Qt::RightButton ? "/right" : ""));
    heldSeen.push_back(b.Held());
  });
  QTest::mouseClick(&b, Qt::LeftButton, {}, centreOf(b, 5));
  QTest::mouseClick(&b, Qt::RightButton, {}, centreOf(b, 16));
  EXPECT_EQ(seen, (std::vector<std::string>{"7", "=/right"}));
  EXPECT_EQ(heldSeen, (std::vector<bool>{true, true}));
  EXPECT_FALSE(b.Held());  // released: the button only flashed down
  // The current cell outlives the release; just Held falls back.
  EXPECT_EQ(b.PressedCell(), 16);

  // Moving off the held cell lets it up before the release.
  QTest::mousePress(&b, Qt::LeftButton, {}, centreOf(b, 1));
  EXPECT_TRUE(b.Held());
  // Built by hand to state a drag exactly: no button changes in this event, but the left one is
  // still down.
  QMouseEvent move(QEvent::MouseMove, QPointF(centreOf(b, 2)), b.mapToGlobal(QPointF(centreOf(b, 2))),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&b, &move);
  EXPECT_FALSE(b.Held());
  QTest::mouseRelease(&b, Qt::LeftButton, {}, centreOf(b, 2));
  // The press began on cell 1, so "C" stays current although the release came over cell 2.
  EXPECT_EQ(b.Caption(), "C");
}

TEST(ManyBtn, RadioPadKeepsThePressedCellDown) {
  TManyBtn b;
  b.resize(90, 30);
  b.setCells(3);
  b.setCols(3);
  b.setIsAutoCaption(acTCG);
  b.setAllowRadio(true);
  b.show();
  QTest::mouseClick(&b, Qt::LeftButton, {}, centreOf(b, 3));
  EXPECT_EQ(b.Caption(), "G");
  // Held is false after the click, yet the cell is still painted as pressed below: in radio mode
  // the look follows the current cell and not the mouse.
  EXPECT_FALSE(b.Held());
  // A pressed cell shows its bevel reversed: black at the top-left corner.
  QImage img = b.grab().toImage();
  EXPECT_EQ(img.pixelColor(b.CellRect(3).topLeft() + QPoint(2, 0)), QColor(Qt::black));
  EXPECT_EQ(img.pixelColor(b.CellRect(1).topLeft() + QPoint(2, 0)), QColor(Qt::white));
  b.PressCell(2);
  EXPECT_EQ(b.Caption(), "C");
  img = b.grab().toImage();
  EXPECT_EQ(img.pixelColor(b.CellRect(3).topLeft() + QPoint(2, 0)), QColor(Qt::white));
  EXPECT_EQ(img.pixelColor(b.CellRect(2).topLeft() + QPoint(2, 0)), QColor(Qt::black));
  // Caption is written to the current cell, which PressCell has just made cell 2.
  b.setCaption("X");
  EXPECT_EQ(b.CellCaption(2), "X");
  b.PressCell(9);  // outside the cells: nothing changes
  EXPECT_EQ(b.PressedCell(), 2);
}

// A caption is drawn whole inside its cell: the rows of ink in the button's
// picture are as many as the same text has drawn freely ("献立Moj" keeps the
// descender of its "j"), at the height a button row of the editor has.
TEST(ManyBtn, ACaptionKeepsItsDescenders) {
  const QString text = QStringLiteral(u"献立Moj");
  // Counts the pixel rows that have at least one dark pixel, with a grey value below 96. The inner
  // loop stops at the first one, so a row counts once however much ink it has.
  auto inkRows = [](const QImage& img, const QRect& in) {
    int rows = 0;
    for (int y = in.top(); y <= in.bottom(); ++y) {
      bool ink = false;
      for (int x = in.left(); x <= in.right() && !ink; ++x) ink = qGray(img.pixel(x, y)) < 96;
      if (ink) ++rows;
    }
    return rows;
  };
  for (const QFont& font : {QFont(), QFont(QStringLiteral("Noto Sans CJK JP"), 9)}) {
    TManyBtn b;
    b.setFont(font);
    b.setCells(5);
    b.setCols(5);
    for (int i = 1; i <= 5; ++i) b.setCellCaption(i, "献立Moj");
    b.resize(5 * 70, 26);
    const QImage img = b.grab().toImage();
    // Leaves out 2 pixels on each side, where the bevel is drawn, since a dark edge would count as
    // ink in the rows it crosses. A cell of 70 by 26 leaves 66 by 22 to examine.
    const QRect cell = b.CellRect(1).adjusted(2, 2, -2, -2);
    QImage free(200, 80, QImage::Format_RGB32);
    free.fill(Qt::white);
    {
      QPainter p(&free);
      p.setFont(b.font());
      p.setPen(Qt::black);
      p.drawText(QRect(0, 0, 200, 80), Qt::AlignCenter, text);
    }
    const int want = inkRows(free, free.rect());
    // Without any ink in the free drawing the comparison below would pass for an empty button too.
    ASSERT_GT(want, 0);
    // One row of difference is allowed; a cut descender that loses two or more rows fails.
    EXPECT_GE(inkRows(img, cell), want - 1) << font.family().toStdString();
  }
}
