// The scroll bars a grid keeps: none, the horizontal one, the vertical one or
// both. The string grid (foundation/grid/StringGrid.h) and the database grid
// (DBCtrlsEx.h) take it.
#pragma once

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
