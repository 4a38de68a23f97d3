// A rectangle of grid cells, both ends included: the selection of a string
// grid, also for code that takes a selection without a grid.
#pragma once

struct TGridRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TGridRect&) const = default;
};
