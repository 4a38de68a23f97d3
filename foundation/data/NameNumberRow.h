// The rows of name-and-number lists that need no widget: the part of the grid
// helpers that the core uses. The grid's own helpers are in
// foundation/grid/PbasicGrid.h.
#pragma once
#include <string>
#include <string_view>

// "%-40S , %5d": the name padded to 40 bytes, " , " and the number in 5 places;
// a line break in the name becomes a blank, so the row stays one line.
std::string NameNumberRow(std::string_view Name, int N);
// Reading such a row back from its last comma, so that a name may hold commas:
// the trimmed name before it and the number after it (LooseToInt; 0 without a comma).
std::string NameNumberRowName(std::string_view Row);
int NameNumberRowNumber(std::string_view Row);
