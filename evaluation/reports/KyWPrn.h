// KyWPrn: the weekly menu table on paper, one landscape page: a column a day,
// a band a shown meal, each cell with the menu text as the weekly grid shows
// it; variant 2 adds a nutrient box per cell, variant 5 charts and photos, and
// variants 6 and 7 turn the page into the kitchen sheet of one meal (7 with
// the nutrient boxes). The week's menus and nutrients come from the core's
// WeekCells and WeekEiyou, the meals shown from WeekMealShown; what only the
// weekly table's screen knows (its grid texts, day count, display mode and
// current row) comes with the call.
#pragma once
#include "core/records/KMBKon.h"
#include "foundation/print/Pprinter.h"

#include <functional>
#include <string>
#include <vector>

// The weekly grid as the print reads it.
struct TWeekPrintGrid {
  // The text (CP932, CR LF lines) of column Col (1..7 the days) and row Row
  // (0 the day titles, 1..4 the meals); lines of ingredients begin with " ･".
  std::function<std::string(int Col, int Row)> Cell;
  int Days = 7;        // day columns, 1..7
  int DispMode = 1;    // 1 text, 2 nutrient chart, 3 food-group chart, 4 photo
  int CurrentRow = 1;  // the grid's current row: the meal of the kitchen sheets (0 counts as lunch)
};

// The variants, by their menu items.
inline constexpr int WeekPrintA = 1;            // "週間献立表A"
inline constexpr int WeekPrintB = 2;            // "週間献立表B", with nutrient boxes
inline constexpr int WeekPrintSp = 5;           // "週間献立表Sp", charts and photos
inline constexpr int WeekPrintKitchen = 6;      // "厨房用"
inline constexpr int WeekPrintKitchenNut = 7;   // "厨房用（栄養価）"

// The weekly table of DietType from StartDate in Variant (1, 2, 5, 6 or 7) as
// one landscape job, its pages numbered from 1.
TPrnPrinted PrintWeekTable(int Variant, const std::string& DietType, const TWeekPrintGrid& Grid, TDateTime StartDate);

// ---------------------------------------------------------------- the rules, without a printer

// The band boundaries (body rows of 30) for Meals shown meals (1..4); the
// kitchen variants have the one band "0,1,30". With four meals the snack band
// has six rows ("0,1,8,16,24,30"), so that its dishes and its nutrient box
// both have room.
std::vector<int> WeekPrintBands(int Variant, int Meals);

// The lines of a cell that print in a band of Rows lines: when the cell has
// more lines than that, every line from the Rows-th on that begins with " ･"
// is dropped; then the first Rows lines. When dish lines still do not fit, the
// last line says how many were left out (KonLinesLeftOutText).
std::vector<std::string> WeekCellPrintLines(const std::string& CellText, int Rows);
// The text lines of a cell of Rows lines: all of them, but in variant 5 only
// those above its pictures and nutrient box.
int WeekCellTextLines(int Variant, int Rows, int MealsShown, int DispMode);

// The kitchen sheet's lines per column and text size for L printable lines of
// the longest menu: under 40 45 lines in 11 pt, over 44 L + 5 lines in 8 pt,
// else 50 lines in 10 pt.
struct TKitchenLines {
  int Lines = 45;
  int Size = 11;
};
TKitchenLines WeekKitchenLines(int MaxLines);

// The meal slot (1..4) the kitchen sheets print first for the grid's current row.
int WeekKitchenMeal(int CurrentRow);
// The meals of the kitchen sheets, a page each: of the Shown meal slots, that
// of the current row first, then the others in their order.
std::vector<int> WeekKitchenMeals(int CurrentRow, const std::vector<int>& Shown);
