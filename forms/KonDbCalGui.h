// The widget part of the week unit: a dish-photo cell of a smart grid, painted
// by PhotoCellDraw (for a grid's OnDrawDefCell), and a string grid as the list
// rows (KonGridRowSet) see a grid.
#pragma once
#include <QRect>

#include "core/week/KonDbCal.h"
#include "core/menus/KonZaiLine.h"
#include "foundation/grid/SGrid.h"

// A smart-grid cell as PhotoCellDraw sees it: the grid's text, the cell filled
// in the draw options' brush, the picture stretched in by the grid.
class KonPhotoGridCell : public KonPhotoCell {
 public:
  KonPhotoGridCell(TSmartGrid& Grid, const QRect& Rect, const TDrawOptions& Options);
  std::string Text(int Col, int Row) const override;
  void Fill() override;
  // DrawMode is the cell's draw state.
  bool DrawPicture(const std::string& Path, int DrawMode) override;

 private:
  TSmartGrid& grid_;
  QRect rect_;
  const TDrawOptions& options_;
};

// PhotoCellDraw on one cell of the grid, in the cell's draw state.
void PhotoCellDraw(TSmartGrid& Grid, const QRect& Rect, TGridDrawState State, int Kind, int Row, int Col,
                   const TDrawOptions& Options, bool& DefaultDraw);

// A string grid as the core's grid of list rows and lines.
class KonStrGridOf : public KonStrGrid {
 public:
  explicit KonStrGridOf(TStringGrid& Grid) : grid_(Grid) {}
  int RowCount() const override { return grid_.RowCount(); }
  void SetRowCount(int n) override { grid_.SetRowCount(n); }
  int ColCount() const override { return grid_.ColCount(); }
  std::string Cell(int col, int row) const override { return grid_.Cells(col, row); }
  void SetCell(int col, int row, const std::string& text) override { grid_.SetCells(col, row, text); }

 private:
  TStringGrid& grid_;
};
