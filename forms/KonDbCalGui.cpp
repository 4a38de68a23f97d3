/*
 * Lets the core's photo cell painter draw on a smart grid: the free function wraps one cell in an
 * adapter, and the core's own overload asks that for text, background and picture.
 */
#include "forms/KonDbCalGui.h"

#include <QImage>
#include <QPainter>

#include "foundation/basic/Pbasic.h"
#include "foundation/controls/PColor.h"

KonPhotoGridCell::KonPhotoGridCell(TSmartGrid& Grid, const QRect& Rect, const TDrawOptions& Options)
    : grid_(Grid), rect_(Rect), options_(Options) {}

std::string KonPhotoGridCell::Text(int Col, int Row) const { return grid_.Cells(Col, Row); }

void KonPhotoGridCell::Fill() {
  // Without a canvas the cell is left unpainted.
  if (QPainter* p = grid_.Canvas())
    p->fillRect(rect_, QBrush(ColorToQ(options_.doBrush.Color), options_.doBrush.Style));
}

bool KonPhotoGridCell::DrawPicture(const std::string& Path, int DrawMode) {
  QImage picture;
  if (!LoadPicture(picture, Path)) return false;
  grid_.DrawGraphicCell(rect_, static_cast<TGridDrawState>(DrawMode), &picture);
  return true;
}

void PhotoCellDraw(TSmartGrid& Grid, const QRect& Rect, TGridDrawState State, int Kind, int Row, int Col,
                   const TDrawOptions& Options, bool& DefaultDraw) {
  // The adapter refers to Grid and Options without copying them, so it lives for this one call.
  KonPhotoGridCell cell(Grid, Rect, Options);
  PhotoCellDraw(cell, static_cast<int>(State), Kind, Row, Col, DefaultDraw);
}
