// The column buffers of the menu implementation print: four columns of
// lines, extra lines and memo lines, and 32 overflow marks. The meal sheets
// fill and read them; KonPrintBufClear empties them before each page.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int KonPrintColumns = 4;

struct TKonPrintColumn {
  std::vector<std::string> Lines;
  std::vector<std::string> ExtraLines;
  std::vector<std::string> MemoLines;
};

struct TKonPrintBuf {
  std::array<TKonPrintColumn, KonPrintColumns> Cols;
  std::array<std::uint8_t, 32> Over{};
};

// The program's buffers.
TKonPrintBuf& KonPrintBuf();
// The twelve lists emptied and the 32 overflow marks zeroed.
void KonPrintBufClear();
