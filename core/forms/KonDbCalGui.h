// The widget part of the week unit: a dish-photo cell of a smart grid, painted
// by PhotoCellDraw (for a grid's OnDrawDefCell).
#pragma once
#include <QRect>

#include "core/menus/KonDbCal.h"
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
