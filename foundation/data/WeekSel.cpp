/*
 * Converts between grid cells, meal numbers and week selections by plain value arithmetic, sharing
 * nothing but a constant table of row ranges.
 */
#include "foundation/data/WeekSel.h"

namespace {

struct MealRows {
  int first, last;
};
// Meal index -> grid rows of the weekly grid.
constexpr MealRows kMealRows[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {1, 4}};

// The bound 5 is the last index of kMealRows and must change together with the table.
const MealRows& mealRows(int index) { return kMealRows[index >= 0 && index <= 5 ? index : 0]; }

int mealOfRow(int row) { return row >= 1 && row <= 3 ? row : 4; }

}  // namespace

TWeekSel WeekSelInit() { return {}; }

TWeekSel WeekSelMake(int Day1, int Meal1, int Day2, int Meal2, std::uint8_t Kind) { return {Day1, Meal1, Day2, Meal2, Kind}; }

TWeekSel WeekSelFromCells(const TGridRect& GridRect) {
  return {GridRect.Left, mealOfRow(GridRect.Top), GridRect.Right, mealOfRow(GridRect.Bottom), 0};
}

TGridRect WeekMealRowsRect(int Day, int MealIndex) {
  const MealRows& m = mealRows(MealIndex);
  return {Day, m.first, Day, m.last};
}

TWeekSel WeekSelOfDayMeal(int Action, int Day, int Row) {
  if (Day < 1 || Day > 7 || Row < 0 || Row > 3) return WeekSelInit();
  TWeekSel r;
  if (Row == 0) r = {Day, 1, Day, 3, 4};
  else r = {Day, Row, Day, Row, static_cast<std::uint8_t>(Row)};
  // Day 3, Row 2 gives {3, 2, 3, 2, 2} above and becomes {3, 1, 3, 3, 4} here; Row 0 already has
  // these values.
  if (Action == 4) {
    r.Kind = 4;
    r.Meal1 = 1;
    r.Meal2 = 3;
  }
  return r;
}
