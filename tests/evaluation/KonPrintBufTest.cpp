// The column buffers of the menu implementation print.
#include <gtest/gtest.h>

#include "evaluation/sheets/KonPrintBuf.h"

// Fills the line lists of each column and sets the marks to 1, so that KonPrintBufClear must empty
// the lists and zero the marks itself to pass.
TEST(KonPrintBuf, ClearEmptiesTheTwelveListsAndZeroesTheMarks) {
  TKonPrintBuf& b = KonPrintBuf();
  for (TKonPrintColumn& c : b.Cols) {
    c.Lines = {"ご飯"};
    c.ExtraLines = {"付合せ"};
    c.MemoLines = {"温かく"};
  }
  b.Over.fill(1);
  KonPrintBufClear();
  for (const TKonPrintColumn& c : b.Cols) {
    EXPECT_TRUE(c.Lines.empty());
    EXPECT_TRUE(c.ExtraLines.empty());
    EXPECT_TRUE(c.MemoLines.empty());
  }
  for (std::uint8_t m : b.Over) EXPECT_EQ(m, 0);
}
