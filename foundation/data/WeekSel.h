// The selection record of the weekly menu grid (days in columns, meal rows
// 1..4 under a title row) and its conversions that need no grid: the part of
// the grid helpers that the core uses. The grid's own helpers are in
// foundation/grid/PSGsub.h.
#pragma once
#include <cstdint>

#include "foundation/data/GridRect.h"

// A selection of the weekly grid. Kind: 0 none, 1..3 one meal (breakfast,
// lunch, supper), 4 the three main meals, 5 a rectangle inside the reference
// area; the weekly table also stamps 6 (exchange), 7 (copy) and 10 (cut and paste).
struct TWeekSel {
  int Day1 = -1;
  int Meal1 = -1;
  int Day2 = -1;
  int Meal2 = -1;
  std::uint8_t Kind = 0;
  bool operator==(const TWeekSel&) const = default;
};

TWeekSel WeekSelInit();  // all four -1, Kind 0
TWeekSel WeekSelMake(int Day1, int Meal1, int Day2, int Meal2, std::uint8_t Kind);
// Columns kept, the top and bottom rows turned into meal numbers (row 1, 2, 3
// -> meal 1, 2, 3; any other row -> 4).
TWeekSel WeekSelFromCells(const TGridRect& GridRect);
// Column Day from the first to the last grid row of the meal index: 0..4 ->
// that row alone, 5 -> rows 1..4 (an index outside 0..5 is taken as 0).
TGridRect WeekMealRowsRect(int Day, int MealIndex);
// The selection of one day: Row 0 the three main meals (Kind 4), Row 1..3 that
// meal; Action 4 widens a meal to the three. Days outside 1..7 or other rows: none.
TWeekSel WeekSelOfDayMeal(int Action, int Day, int Row);
