/*
 * Fills, numbers, clears, saves and loads string grids, turns colours into text and back, and does
 * the rectangle arithmetic and painting that go with them. The grid routines share no state of
 * their own: they work on the grid passed in and return quietly when it is null. Linear cell
 * numbers pass through one pair of conversion functions, and clearing the non-fixed area runs
 * through one rectangle that those routines share. Colours travel as text between a grid cell, the
 * dialog service and the presenter, so the two colour-text functions must stay inverse to each
 * other. Pixel code reads right and bottom as x + width and y + height, one more than QRect's own
 * right() and bottom().
 */
#include "foundation/grid/PbasicGrid.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <charconv>

#include "foundation/settings/PIni.h"
#include "foundation/text/PbasStr.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/text/QtSjis.h"
#include "platform/Cp932.h"
#include "platform/Text.h"
#include "foundation/basic/PbasicGui.h"

namespace {

// The width is a minimum: 7 becomes two spaces and "7", while 1000 takes four characters.
std::string num3(int n) { return txt::format("%3d", n); }

// QRect::right() is x + width - 1. For x 10 and width 5 this gives 15 where right() gives 14, so
// mixing the two shifts an edge by a pixel.
int vclRight(const QRect& r) { return r.x() + r.width(); }
int vclBottom(const QRect& r) { return r.y() + r.height(); }
QRect fromEdges(int l, int t, int r, int b) { return QRect(l, t, r - l, b - t); }

struct ColorName {
  TColor value;
  const char* name;
};

// The class library's colour identifiers, in its own order (the first match names a value).
constexpr TColor kSys = 0xFF000000u;
// Searched from the top in both directions, by value or by name. Plain entries hold blue, green,
// red from the high byte down, so clRed is 0x0000FF; a top byte of 0xFF marks an index into the
// system colours.
constexpr ColorName kColorNames[] = {
  {0x000000, "clBlack"},         {0x000080, "clMaroon"},      {0x008000, "clGreen"},
  {0x008080, "clOlive"},         {0x800000, "clNavy"},        {0x800080, "clPurple"},
  {0x808000, "clTeal"},          {0x808080, "clGray"},        {0xC0C0C0, "clSilver"},
  {0x0000FF, "clRed"},           {0x00FF00, "clLime"},        {0x00FFFF, "clYellow"},
  {0xFF0000, "clBlue"},          {0xFF00FF, "clFuchsia"},     {0xFFFF00, "clAqua"},
  {0xFFFFFF, "clWhite"},         {0xC0DCC0, "clMoneyGreen"},  {0xF0CAA6, "clSkyBlue"},
  {0xF0FBFF, "clCream"},         {0xA4A0A0, "clMedGray"},     {kSys | 10, "clActiveBorder"},
  {kSys | 2, "clActiveCaption"}, {kSys | 12, "clAppWorkSpace"}, {kSys | 1, "clBackground"},
  {kSys | 15, "clBtnFace"},      {kSys | 20, "clBtnHighlight"}, {kSys | 16, "clBtnShadow"},
  {kSys | 18, "clBtnText"},      {kSys | 9, "clCaptionText"}, {kSys | 17, "clGrayText"},
  {kSys | 13, "clHighlight"},    {kSys | 14, "clHighlightText"}, {kSys | 11, "clInactiveBorder"},
  {kSys | 3, "clInactiveCaption"}, {kSys | 19, "clInactiveCaptionText"}, {kSys | 24, "clInfoBk"},
  {kSys | 23, "clInfoText"},     {kSys | 4, "clMenu"},        {kSys | 7, "clMenuText"},
  {kSys | 0, "clScrollBar"},     {kSys | 21, "cl3DDkShadow"}, {kSys | 22, "cl3DLight"},
  {kSys | 5, "clWindow"},        {kSys | 6, "clWindowFrame"}, {kSys | 8, "clWindowText"},
  {0x1FFFFFFF, "clNone"},        {0x20000000, "clDefault"},
};


}  // namespace

// ---------------------------------------------------------------- numbering, filling, coordinates

void GridNumberRows(TStringGrid* Grid) {
  if (!Grid) return;
  for (int r = 1; r < Grid->RowCount(); ++r) Grid->SetCells(0, r, num3(r));
}

// Both ends are included, and From greater than To writes nothing. From 2, To 4 and FirstNumber 10
// write 10, 11 and 12.
void GridNumberRun(TStringGrid* Grid, int From, int To, int Fixed, int Orientation, int FirstNumber) {
  if (!Grid) return;
  int n = FirstNumber;
  for (int i = From; i <= To; ++i, ++n) {
    if (Orientation == 0) Grid->SetCells(i, Fixed, num3(n));
    else Grid->SetCells(Fixed, i, num3(n));
  }
}

// Rows above the one found are not trimmed, because the walk stops there. A result of 0 means no
// value at all, since row 0 is not examined.
int GridLastFilledRow(TStringGrid* Grid, int Col) {
  if (!Grid) return 0;
  for (int r = Grid->RowCount() - 1; r >= 1; --r) {
    // The copy owns its text, so it stays valid while the cell it came from is rewritten.
    const std::string t(txt::trimControls(Grid->Cells(Col, r)));
    Grid->SetCells(Col, r, t);
    if (!t.empty()) return r;
  }
  return 0;
}

void GridFillFromList(TStringGrid* Grid, int ByColumns, const std::vector<std::string>& List) {
  if (!Grid) return;
  for (size_t i = 0; i < List.size(); ++i) {
    // The numbering includes fixed cells, so item 0 lands in the top-left corner. With a ByColumns
    // other than 0 or 1 every item goes to (0, 0) and the last one remains.
    const TGridCoord c = GridIndexToCell(ByColumns, Grid->ColCount(), Grid->RowCount(), static_cast<int>(i));
    Grid->SetCells(c.X, c.Y, List[i]);
  }
}

// Orientation reads the other way round from GridNumberRun: 0 runs down a column here, but along a
// row there.
void GridFillRun(TStringGrid* Grid, int From, int To, int Fixed, int Orientation, std::string_view Text) {
  if (!Grid) return;
  for (int i = From; i <= To; ++i) {
    if (Orientation == 0) Grid->SetCells(Fixed, i, Text);
    else Grid->SetCells(i, Fixed, Text);
  }
}

// The bounds are inclusive: 5 columns with 1 fixed give Left 1 and Right 4. If every column is
// fixed, Left exceeds Right and loops over the rectangle do nothing.
TGridRect GridNonFixedRect(const TStringGrid* Grid) {
  if (!Grid) return {};
  return {Grid->FixedCols(), Grid->FixedRows(), Grid->ColCount() - 1, Grid->RowCount() - 1};
}

// N counts fixed cells as well: in a grid of 5 columns numbered by rows, 6 selects column 1 of row
// 1.
void GridSelectIndex(TStringGrid* Grid, int ByColumns, int N) {
  if (!Grid) return;
  const TGridCoord c = GridIndexToCell(ByColumns, Grid->ColCount(), Grid->RowCount(), N);
  Grid->SetCol(c.X);
  Grid->SetRow(c.Y);
}

// With 5 columns, column 2 of row 3 is 2 + 5 * 3 = 17, and GridIndexToCell gets back 17 % 5 = 2
// and 17 / 5 = 3. Neither function checks that the cell lies inside the grid.
int GridCellToIndex(int ByColumns, int ColCount, int RowCount, int Col, int Row) {
  if (ByColumns == 0) return Col + ColCount * Row;
  if (ByColumns == 1) return Row + RowCount * Col;
  return 0;
}

TGridCoord GridIndexToCell(int ByColumns, int ColCount, int RowCount, int N) {
  // The count tests keep an empty grid from dividing by zero.
  if (ByColumns == 0 && ColCount > 0) return {N % ColCount, N / ColCount};
  if (ByColumns == 1 && RowCount > 0) return {N / RowCount, N % RowCount};
  return {0, 0};
}

void GridAdvance(int ByColumns, int Direction, TStringGrid* Grid, int Steps) {
  if (!Grid) return;
  const int cc = Grid->ColCount(), rc = Grid->RowCount();
  // ByColumns only decides how the distance to the last cell is counted; Direction decides the
  // move itself.
  if (GridCellToIndex(ByColumns, cc, rc, Grid->Col(), Grid->Row()) + Steps >= cc * rc) return;
  int col = Grid->Col(), row = Grid->Row();
  if (Direction == 0) {
    col += Steps;
    // A single step from the last column goes to the first non-fixed column of the next row, so
    // the fixed cells are skipped.
    if (col >= cc) {
      col = Grid->FixedCols();
      ++row;
    }
  } else {
    row += Steps;
    if (row >= rc) {
      row = Grid->FixedRows();
      ++col;
    }
  }
  // Keeps the target off the fixed cells and inside the grid, which matters when ByColumns and
  // Direction count in different orders and the test above lets a wrap go past the last row or
  // column.
  col = std::clamp(col, Grid->FixedCols(), cc - 1);
  row = std::clamp(row, Grid->FixedRows(), rc - 1);
  Grid->FocusCell(col, row);
}

bool GridEnterKey(TStringGrid* Grid, int& Key, int Direction, int WrapFlag) {
  if (!Grid || (Key != Qt::Key_Return && Key != Qt::Key_Enter)) return false;
  const int cc = Grid->ColCount(), rc = Grid->RowCount();
  int col = Grid->Col(), row = Grid->Row();
  // Taken before the move, because the walk changes col and row. WrapFlag affects only this
  // result: the cell wraps either way, so from the last cell of a grid with one fixed row and
  // column it goes to (1, 1).
  const bool result = WrapFlag == 1 && col == cc - 1 && row == rc - 1;
  if (Direction == 0) {
    if (++col >= cc) {
      col = Grid->FixedCols();
      if (++row >= rc) row = Grid->FixedRows();
    }
  } else {
    if (++row >= rc) {
      row = Grid->FixedRows();
      if (++col >= cc) col = Grid->FixedCols();
    }
  }
  Grid->FocusCell(col, row);
  // A zero key tells the caller that Enter has been used up; other keys return earlier with Key
  // untouched.
  Key = 0;
  return result;
}

void CursorToCell(TStringGrid* Grid, int Col, int Row, int Where) {
  if (!Grid) return;
  QRect r = Grid->CellRect(Col, Row);
  // A cell with no visible rectangle falls back to the viewport's corner, and the offset for Where
  // is still added to it.
  QPoint p = r.isEmpty() ? QPoint(0, 0) : r.topLeft();
  if (Where == 0) p += QPoint(4, 4);
  else if (Where == 1) p += QPoint(Grid->DefaultColWidth() / 2, Grid->DefaultRowHeight() / 2);
  else if (Where == 2) p += QPoint(Grid->DefaultColWidth() - 4, Grid->DefaultRowHeight() - 4);
  const QPoint g = Grid->viewport()->mapToGlobal(p);
  CursorTo(g.x(), g.y());
}

// ---------------------------------------------------------------- clearing

bool GridClearRow(TStringGrid* Grid, int Row) {
  if (!Grid) return false;
  bool ok = true;
  // SetCells stands before && ok so that it runs for every column; the other order would stop
  // clearing after the first failure.
  for (int c = 0; c < Grid->ColCount(); ++c) ok = Grid->SetCells(c, Row, "") && ok;
  return ok;
}

void GridClearAll(TStringGrid* Grid) {
  if (!Grid) return;
  GridClearCells(Grid);
  GridClearRectObjects(Grid, GridNonFixedRect(Grid));
}

void GridClearCells(TStringGrid* Grid) {
  if (Grid) GridClearRect(Grid, GridNonFixedRect(Grid));
}

void GridClearBody(TStringGrid* Grid) { GridClearCells(Grid); }

void GridClearFrom(TStringGrid* Grid, int Col, int Row) {
  if (Grid) GridClearRect(Grid, {Col, Row, Grid->ColCount() - 1, Grid->RowCount() - 1});
}

void GridClearRect(TStringGrid* Grid, const TGridRect& Rect) {
  if (!Grid) return;
  for (int r = Rect.Top; r <= Rect.Bottom; ++r)
    for (int c = Rect.Left; c <= Rect.Right; ++c) Grid->SetCells(c, r, "");
}

void GridClearRectObjects(TStringGrid* Grid, const TGridRect& Rect) {
  if (!Grid) return;
  for (int r = Rect.Top; r <= Rect.Bottom; ++r)
    for (int c = Rect.Left; c <= Rect.Right; ++c) Grid->SetObjects(c, r, nullptr);
}

void GridRectClear(TStringGrid* Grid, const TGridRect& Rect) {
  GridClearRect(Grid, Rect);
  GridClearRectObjects(Grid, Rect);
}

// ---------------------------------------------------------------- colour names

std::string ColorToString(TColor c) {
  for (const auto& n : kColorNames)
    if (n.value == c) return n.name;
  // Eight hex digits with leading zeros, so an unnamed 0x123456 becomes "$00123456", which
  // StringToColor reads back to the same value.
  return txt::format("$%.8X", static_cast<unsigned>(c));
}

// Names are tried first, ignoring case, and then numbers. c is written only on success, so callers
// can preset a default and ignore the result.
bool StringToColor(std::string_view s, TColor& c) {
  const std::string t(txt::trimControls(s));
  for (const auto& n : kColorNames)
    if (txt::equalsNoCase(t, n.name)) {
      c = n.value;
      return true;
    }
  if (t.empty()) return false;
  std::string_view d = t;
  int base = 10;
  if (d.front() == '$') {
    base = 16;
    d.remove_prefix(1);
  } else if (d.size() > 2 && d[0] == '0' && (d[1] == 'x' || d[1] == 'X')) {
    base = 16;
    d.remove_prefix(2);
  }
  bool neg = false;
  // The sign is taken off by hand because from_chars accepts no sign for an unsigned type.
  if (base == 10 && !d.empty() && (d.front() == '-' || d.front() == '+')) {
    neg = d.front() == '-';
    d.remove_prefix(1);
  }
  if (d.empty()) return false;
  std::uint64_t v = 0;
  const auto r = std::from_chars(d.data(), d.data() + d.size(), v, base);
  // The whole text must be digits of the base and fit in 32 bits; "12x" stops early and is
  // refused.
  if (r.ec != std::errc() || r.ptr != d.data() + d.size() || v > 0xFFFFFFFFull) return false;
  // A negative decimal wraps to its 32-bit pattern: -16777201 becomes 0xFF00000F, which is
  // clBtnFace.
  c = static_cast<TColor>(neg ? (0 - v) : v);
  return true;
}

Dialogs::Answer ColorDialogPresent(const Dialogs::Request& r) {
  TColor start = 0xFFFFFF;
  // Text that names no colour leaves the white preset in place.
  StringToColor(r.value, start);
  const QColor chosen = QColorDialog::getColor(ColorToQ(start & 0xFFFFFF), DialogOwner());
  Dialogs::Answer a;
  // QColorDialog returns an invalid colour when the user cancels.
  if (!chosen.isValid()) {
    a.code = Dialogs::Cancel;
    return a;
  }
  a.code = Dialogs::Ok;
  a.text = ColorToString(ColorFromQ(chosen));
  return a;
}

// ---------------------------------------------------------------- cells, boxes, rectangles

bool AskColor(TColor& c) {
  Dialogs::Request r;
  r.value = ColorToString(c);
  const Dialogs::Answer a = Dialogs::ColorDialogForm.ask(r);
  // The answer is parsed into a separate variable, so a cancel or unreadable text leaves the
  // caller's colour alone.
  TColor picked = c;
  if (a.code != Dialogs::Ok || !StringToColor(a.text, picked)) return false;
  c = picked;
  return true;
}

void GridPickColor(TStringGrid* Grid, bool& Changed) {
  if (!Grid) return;
  const QPoint mouse = QCursor::pos();
  Dialogs::Request r;
  const std::string cur(txt::trimControls(Grid->Cells(Grid->Col(), Grid->Row())));
  if (!cur.empty()) r.value = cur;
  const Dialogs::Answer a = Dialogs::ColorDialogForm.ask(r);
  TColor c = 0;
  if (a.code == Dialogs::Ok && StringToColor(a.text, c)) {
    // Changed is only ever set, never reset, so the caller must initialise it and can gather
    // several picks in one flag.
    Changed = true;
    Grid->SetCells(Grid->Col(), Grid->Row(), ColorToString(c));
    if (Grid->Row() >= Grid->RowCount() - 1) Grid->SetRow(Grid->Row() - 1);
    else Grid->SetRow(Grid->Row() + 1);
  }
  QCursor::setPos(mouse);
}

QRect CellCornerBox(TStringGrid* Grid, int Col, int Row, int Draw) {
  if (!Grid) return {};
  const QRect cell = Grid->CellRect(Col, Row);
  // For a cell with its left at 100, top at 20 and width 60, the right edge is 160 and the box
  // spans 146 to 156 across and 24 to 34 down.
  const QRect box = fromEdges(vclRight(cell) - 14, cell.y() + 4, vclRight(cell) - 4, cell.y() + 14);
  if (Draw != 0 && Grid->Canvas()) Draw3DFrame(*Grid->Canvas(), box, 1, Qt::SolidLine, 0x00FFFF, 0x000000);
  return box;
}

QRect CellButtonBox(TStringGrid* Grid, int Col, int Row) {
  if (!Grid) return {};
  const QRect cell = Grid->CellRect(Col, Row);
  return fromEdges(vclRight(cell) - 40, cell.y() + 2, vclRight(cell) - 18, cell.y() + 16);
}

bool CellCornerBoxHit(TStringGrid* Grid, int Col, int Row, QPoint Point) {
  return PtInRectIncl(Point.x(), Point.y(), CellCornerBox(Grid, Col, Row, 0));
}

bool CellButtonBoxHit(TStringGrid* Grid, int Col, int Row, QPoint Point) {
  return PtInRectIncl(Point.x(), Point.y(), CellButtonBox(Grid, Col, Row));
}

bool PtInRectIncl(int X, int Y, const QRect& Rect) {
  // Including the far edges makes a box 10 wide accept 11 x positions, one more than
  // QRect::contains would.
  return X >= Rect.x() && X <= vclRight(Rect) && Y >= Rect.y() && Y <= vclBottom(Rect);
}

bool CellInGridRect(int Col, int Row, const TGridRect& R) {
  return Col >= R.Left && Col <= R.Right && Row >= R.Top && Row <= R.Bottom;
}

bool GridRectInside(const TGridRect& Inner, const TGridRect& Outer) {
  return Inner.Left >= Outer.Left && Inner.Right <= Outer.Right && Inner.Top >= Outer.Top && Inner.Bottom <= Outer.Bottom;
}

// Without overlap the result is inverted: columns 1 to 3 clipped to 5 to 8 give Left 5 and Right
// 3. Such a rectangle contains no cell, and the clearing loops skip it.
TGridRect GridRectClip(const TGridRect& R, const TGridRect& B) {
  return {std::max(R.Left, B.Left), std::max(R.Top, B.Top), std::min(R.Right, B.Right), std::min(R.Bottom, B.Bottom)};
}

QRect RectInset(const QRect& Rect, int M) {
  // With M 2, a rectangle from 0 to 100 becomes 2 to 96, so the far sides move in twice as far as
  // the near ones.
  return fromEdges(Rect.x() + M, Rect.y() + M, vclRight(Rect) - 2 * M, vclBottom(Rect) - 2 * M);
}

QRect RectSpanX(const QRect& Rect, int A, int B, int D) {
  QRect r = fromEdges(A, Rect.y(), B, vclBottom(Rect));
  // D also pushes out the top and bottom: A 10, B 20 and D 2 on a rectangle from y 0 to 30 give x
  // 8 to 22 and y -2 to 32.
  if (D != 0) r = fromEdges(A - D, Rect.y() - D, B + D, vclBottom(Rect) + D);
  return r;
}

QRect RectSpanY(const QRect& Rect, int A, int B, int D) {
  QRect r = fromEdges(Rect.x(), A, vclRight(Rect), B);
  if (D != 0) r = fromEdges(Rect.x() - D, A - D, vclRight(Rect) + D, B + D);
  return r;
}

QRect RectInflated(int Left, int Top, int Right, int Bottom, int DX, int DY) {
  return fromEdges(Left - DX, Top - DY, Right + DX, Bottom + DY);
}

// ---------------------------------------------------------------- grid files and rows

std::string GridSaveTextFile(TStringGrid* Grid, const std::string& FileName) {
  if (!Grid) return {};
  // Column 1 alone decides where the file ends, and finding it trims that column's cells in the
  // grid. Row 0 is written even when nothing is filled, which keeps line i matched to row i on
  // loading.
  const int n = GridLastFilledRow(Grid, 1);
  StrList lines;
  for (int r = 0; r <= n; ++r) lines.push_back(Grid->RowCommaText(r));
  return SaveListViaDialog(lines, FileName);
}

std::string GridLoadTextFile(TStringGrid* Grid, const std::string& FileName) {
  if (!Grid) return {};
  StrList lines;
  std::string chosen;
  try {
    // The file is read completely before the grid is touched, so a cancel or an exception leaves
    // the old contents whole.
    chosen = LoadListViaDialog(lines, FileName, 0);
  } catch (const std::exception&) {
    return {};  // the file exists but cannot be read: the grid stays as it was
  }
  if (chosen.empty()) return {};
  // The body goes first, so that a shorter file leaves no rows of the old one.
  GridClearAll(Grid);
  // The grid only grows here. A taller one keeps its row count, and its rows past the file stay
  // blank outside the fixed columns.
  if (Grid->RowCount() < static_cast<int>(lines.size())) Grid->SetRowCount(static_cast<int>(lines.size()));
  for (size_t i = 0; i < lines.size(); ++i) Grid->SetRowCommaText(static_cast<int>(i), lines[i]);
  return chosen;
}

void GridRowsInsertBlank(TStringGrid* Grid, int Row, int Count, int Col) {
  if (!Grid || Count <= 0 || Row < 0) return;
  // Stays -1 when column Col has no value from Row down; then nothing moves or grows, and only the
  // clearing at the end takes effect.
  int last = -1;
  for (int r = Grid->RowCount() - 1; r >= Row; --r)
    if (!txt::trimControls(Grid->Cells(Col, r)).empty()) {
      last = r;
      break;
    }
  // The rows that move need room below: the grid grows rather than drop them.
  if (last >= Row && last + Count >= Grid->RowCount()) Grid->SetRowCount(last + Count + 1);
  const int c0 = Grid->FixedCols(), c1 = Grid->ColCount() - 1;
  // Runs from the bottom up so that no row is overwritten before it is copied. With Row 2, Count 2
  // and last 4, the moves are 4 to 6, 3 to 5 and 2 to 4, and then rows 2 and 3 are emptied.
  for (int r = last; r >= Row; --r)
    for (int c = c0; c <= c1; ++c) {
      Grid->SetCells(c, r + Count, Grid->Cells(c, r));
      Grid->SetObjects(c, r + Count, Grid->ObjectPtr(c, r));
    }
  // The limit matters when the grid did not grow, since Count may then reach past the last row.
  GridRectClear(Grid, {c0, Row, c1, std::min(Row + Count - 1, Grid->RowCount() - 1)});
}

// ---------------------------------------------------------------- drawing

void DrawPenLine(QPainter& Canvas, const QRect& Rect, int Width, Qt::PenStyle Style, TColor Color) {
  Canvas.setPen(QPen(ColorToQ(Color), Width, Style));
  Canvas.drawLine(Rect.x(), Rect.y(), vclRight(Rect), vclBottom(Rect));
}

// Uses whatever pen the painter holds, such as the one left by DrawPenLine.
void DrawLine(QPainter& Canvas, int X1, int Y1, int X2, int Y2) { Canvas.drawLine(X1, Y1, X2, Y2); }

void DrawFrame(QPainter& Canvas, const QRect& Rect, int Width, Qt::PenStyle Style, TColor Color) {
  const QPen old = Canvas.pen();
  Canvas.setPen(QPen(ColorToQ(Color), Width, Style, Qt::SquareCap, Qt::MiterJoin));
  // Right and bottom step back by the pen width: a 20 by 10 rectangle at the origin with Width 1
  // has its far corner at (19, 9), within the rectangle.
  const int l = Rect.x(), t = Rect.y(), r = vclRight(Rect) - Width, b = vclBottom(Rect) - Width;
  const QPoint pts[] = {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
  Canvas.drawPolyline(pts, 5);
  Canvas.setPen(old);
}

// Drawing the same frame a second time restores the pixels, because XOR with the same colour twice
// cancels out. Both calls need identical arguments, and the area must not be repainted between
// them.
void DrawXorFrame(QPainter& Canvas, const QRect& Rect, int Width, Qt::PenStyle Style, TColor Color) {
  const QPainter::CompositionMode old = Canvas.compositionMode();
  Canvas.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  DrawFrame(Canvas, Rect, Width, Style, Color);
  Canvas.setCompositionMode(old);
}

void Draw3DFrame(QPainter& Canvas, const QRect& Rect, int Width, Qt::PenStyle Style, TColor LightColor, TColor DarkColor) {
  const int l = Rect.x(), t = Rect.y(), r = vclRight(Rect) - 1, b = vclBottom(Rect) - 1;
  // save and restore cover both the pen and the antialiasing hint, so the caller's painter state
  // survives.
  Canvas.save();
  Canvas.setRenderHint(QPainter::Antialiasing, false);
  Canvas.setPen(QPen(ColorToQ(LightColor), Width, Style));
  Canvas.drawLine(l, b, l, t);
  Canvas.drawLine(l, t, r, t);
  // The dark sides come last and so own the shared top-right and bottom-left corners. Swapping the
  // two colours makes the frame look sunken.
  Canvas.setPen(QPen(ColorToQ(DarkColor), Width, Style));
  Canvas.drawLine(r, t, r, b);
  Canvas.drawLine(r, b, l, b);
  Canvas.restore();
}

void DrawRoundRect(QPainter& Canvas, const QRect& Rect, int CornerWidth, int CornerHeight, int PenWidth,
                   Qt::BrushStyle BrushStyle, TColor BrushColor) {
  // Only the width of the current pen changes; its colour and style carry over. The new pen and
  // brush remain on the painter.
  QPen pen = Canvas.pen();
  pen.setWidth(PenWidth);
  Canvas.setPen(pen);
  Canvas.setBrush(QBrush(ColorToQ(BrushColor), BrushStyle));
  // Qt takes corner radii, so the full corner sizes are halved: a CornerWidth of 10 gives a radius
  // of 5. The rectangle shrinks by 1 to keep the far outline inside it.
  Canvas.drawRoundedRect(QRectF(Rect).adjusted(0, 0, -1, -1), CornerWidth / 2.0, CornerHeight / 2.0);
}

bool PaintStretchedBackground(QWidget* Form, QPainter& Canvas, const QImage& Picture) {
  // The picture is scaled to the form's full size without keeping its proportions.
  if (Form && !Picture.isNull()) Canvas.drawImage(QRect(0, 0, Form->width(), Form->height()), Picture);
  return true;
}

bool PaintTiledBackground(QWidget* Form, QPainter& Canvas, const QImage& Picture, QSize Step) {
  // A step of zero or less would keep the loops below from ever ending.
  if (!Form || Picture.isNull() || Step.width() <= 0 || Step.height() <= 0) return true;
  // Step is the distance between tiles, not the picture's size: a smaller step overlaps them and a
  // larger one leaves gaps.
  for (int y = 0; y < Form->height(); y += Step.height())
    for (int x = 0; x < Form->width(); x += Step.width()) Canvas.drawImage(QPoint(x, y), Picture);
  return true;
}
