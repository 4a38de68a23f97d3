// Helpers around the smart grids: the selection of the weekly menu grid on a
// grid (its record and the conversions without a grid are in
// foundation/data/WeekSel.h), picture cells and moving a row by drag and drop.
#pragma once
#include <cstdint>
#include <string>

#include "foundation/data/WeekSel.h"
#include "foundation/grid/SGrid.h"

// The rectangle's corners; Kind 5 when it lies inside RefRect, else 0.
TWeekSel WeekSelFromRect(const TGridRect& GridRect, const TGridRect& RefRect);
void WeekSelectMealRows(TStringGrid* Grid, int Day, int MealIndex);
// Meal1 and Meal2 (meal indexes) turned into grid rows; the result becomes the
// grid's selection and is returned.
TWeekSel WeekSelToGrid(TStringGrid* Grid, const TWeekSel& Sel);
// The picture of a file (CP932 path), decoded once while the file keeps its
// time and size, so grids and previews that repaint often do not decode it
// each time; null when the file is missing or does not load (a file that did
// not load is not read again until it changes). The pointer is
// good until the next call.
class QImage;
const QImage* PictureOfFile(const std::string& FileName);
// The files PictureOfFile has read so far (a broken one counts once while it
// keeps its time and size); tests see by it that a repaint reads nothing.
int PictureFileReads();
// A picture cell for OnDrawDefCell: DrawOptions.doText names the picture
// file (CP932 path). ShowName 1 writes the file's bare name under the picture.
void DrawImageCell(TSmartGrid* Grid, int Col, int Row, const QRect& Rect, TGridDrawState State, bool& DefaultDraw,
                   TDrawOptions& DrawOptions, const std::string& Text, int ShowName);
// For OnDragDrop: the Source grid's current row moves to the row of Target
// under X, Y; that row is returned (0 unless both are smart grids).
int GridDropMoveRow(QObject* Target, QObject* Source, int X, int Y);
