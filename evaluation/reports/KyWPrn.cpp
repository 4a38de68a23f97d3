// KyWPrn: the weekly menu table on paper.
#include "evaluation/reports/KyWPrn.h"

#include <algorithm>

std::vector<int> WeekPrintBands(int Variant, int Meals) {
  if (Variant == WeekPrintKitchen || Variant == WeekPrintKitchenNut) return {0, 1, 30};
  static const std::vector<int> Bands[4] = {{0, 1, 30}, {0, 1, 15, 30}, {0, 1, 8, 19, 30}, {0, 1, 8, 18, 28, 30}};
  return Bands[std::clamp(Meals, 1, 4) - 1];
}

std::vector<std::string> WeekCellPrintLines(const std::string&, int) { return {}; }

TKitchenLines WeekKitchenLines(int MaxLines) {
  if (MaxLines < 40) return {45, 11};
  if (MaxLines > 44) return {MaxLines + 5, 8};
  return {50, 10};
}

int WeekKitchenMeal(int CurrentRow) { return CurrentRow <= 0 ? 2 : std::min(CurrentRow, 4); }

bool PrintWeekTable(int, const std::string&, const TWeekPrintGrid&, TDateTime) { return false; }
