// The grid's geometry, current cell, selection, scrolling and look.
#include "foundation/grid/StringGrid.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <climits>

// ---------------------------------------------------------------------------
// geometry

void TStringGrid::SetDefaultColWidth(int w) {
  // Every stored width is overwritten, so widths set earlier through SetColWidths are lost. The
  // scroll range and the editor's place depend on the widths and are refreshed with them.
  defColWidth_ = w;
  std::fill(colWidths_.begin(), colWidths_.end(), w);
  updateScrollBars();
  updateEditorGeometry();
  viewport()->update();
}

void TStringGrid::SetDefaultRowHeight(int h) {
  defRowHeight_ = h;
  std::fill(rowHeights_.begin(), rowHeights_.end(), h);
  updateScrollBars();
  updateEditorGeometry();
  viewport()->update();
}

// An index outside the grid gives the default width, so the vector is not read out of range.
int TStringGrid::ColWidths(int col) const {
  if (col < 0 || col >= colCount_) return defColWidth_;
  return colWidths_[static_cast<size_t>(col)];
}

void TStringGrid::SetColWidths(int col, int w) {
  // The range test comes first because it guards the vector index. An unchanged width costs no
  // repaint.
  if (col < 0 || col >= colCount_ || colWidths_[static_cast<size_t>(col)] == w) return;
  colWidths_[static_cast<size_t>(col)] = w;
  updateScrollBars();
  updateEditorGeometry();
  viewport()->update();
}

int TStringGrid::RowHeights(int row) const {
  if (row < 0 || row >= RowCount()) return defRowHeight_;
  return rowHeights_[static_cast<size_t>(row)];
}

void TStringGrid::SetRowHeights(int row, int h) {
  if (row < 0 || row >= RowCount() || rowHeights_[static_cast<size_t>(row)] == h) return;
  rowHeights_[static_cast<size_t>(row)] = h;
  updateScrollBars();
  updateEditorGeometry();
  viewport()->update();
}

void TStringGrid::SetGridLineWidth(int w) {
  lineWidth_ = std::max(0, w);
  updateScrollBars();
  updateEditorGeometry();
  viewport()->update();
}

// The space a column takes along the x axis, its line included. A negative width hides the column
// and its line, while width 0 still takes the line: with effLineX() of 1, widths 20, 0 and -1 give
// 21, 1 and 0.
int TStringGrid::colExtent(int c) const {
  const int w = ColWidths(c);
  return w < 0 ? 0 : w + effLineX();
}

int TStringGrid::rowExtent(int r) const {
  const int h = RowHeights(r);
  return h < 0 ? 0 : h + effLineY();
}

int TStringGrid::GridWidth() const {
  int w = 0;
  for (int c = 0; c < colCount_; ++c) w += colExtent(c);
  return w;
}

int TStringGrid::GridHeight() const {
  int h = 0;
  for (int r = 0; r < RowCount(); ++r) h += rowExtent(r);
  return h;
}

int TStringGrid::fixedWidth() const {
  int w = 0;
  for (int c = 0; c < fixedCols_; ++c) w += colExtent(c);
  return w;
}

int TStringGrid::fixedHeight() const {
  int h = 0;
  for (int r = 0; r < fixedRows_; ++r) h += rowExtent(r);
  return h;
}

// Gives the viewport x of a column's left edge. Fixed columns count from 0, scrolling ones from
// the end of the fixed block. With one fixed column, topLeft_.X of 4 and extents of 20, column 6
// is at 20 + 2 * 20 = 60, while column 2 is scrolled off and gives INT_MIN, which CellRect tests
// for.
int TStringGrid::colLeft(int c) const {
  if (c < fixedCols_) {
    int x = 0;
    for (int i = 0; i < c; ++i) x += colExtent(i);
    return x;
  }
  if (c < topLeft_.X) return INT_MIN;
  int x = fixedWidth();
  const int limit = viewport()->width();
  for (int i = topLeft_.X; i < c; ++i) {
    x += colExtent(i);
    if (x > limit) return x;  // off to the right; the caller sees it is past the edge
  }
  return x;
}

int TStringGrid::rowTop(int r) const {
  if (r < fixedRows_) {
    int y = 0;
    for (int i = 0; i < r; ++i) y += rowExtent(i);
    return y;
  }
  if (r < topLeft_.Y) return INT_MIN;
  int y = fixedHeight();
  const int limit = viewport()->height();
  for (int i = topLeft_.Y; i < r; ++i) {
    y += rowExtent(i);
    // Beyond the edge the exact place no longer matters, so a far row does not cost a walk over
    // all the rows before it.
    if (y > limit) return y;
  }
  return y;
}

// The rectangle leaves out the grid lines, as it uses the plain width and height. It is empty for
// a cell outside the grid, hidden, scrolled off or starting past the right or bottom edge.
QRect TStringGrid::CellRect(int col, int row) const {
  if (!InGrid(col, row)) return {};
  const int w = ColWidths(col), h = RowHeights(row);
  if (w < 0 || h < 0) return {};
  const int x = colLeft(col), y = rowTop(row);
  if (x == INT_MIN || y == INT_MIN) return {};
  if (x >= viewport()->width() || y >= viewport()->height()) return {};
  return QRect(x, y, w, h);
}

// Works the other way round from colLeft. A column's line counts as part of it, and a hidden
// column adds nothing to pos and so can't be hit. Left of 0 or past the last column the result is
// -1.
int TStringGrid::ColAtX(int x) const {
  if (x < 0) return -1;
  int pos = 0;
  for (int c = 0; c < fixedCols_; ++c) {
    pos += colExtent(c);
    if (x < pos) return c;
  }
  for (int c = topLeft_.X; c < colCount_; ++c) {
    pos += colExtent(c);
    if (x < pos) return c;
  }
  return -1;
}

int TStringGrid::RowAtY(int y) const {
  if (y < 0) return -1;
  int pos = 0;
  for (int r = 0; r < fixedRows_; ++r) {
    pos += rowExtent(r);
    if (y < pos) return r;
  }
  for (int r = topLeft_.Y; r < RowCount(); ++r) {
    pos += rowExtent(r);
    if (y < pos) return r;
  }
  return -1;
}

void TStringGrid::MouseToCell(int x, int y, int& col, int& row) const {
  const TGridCoord c = MouseCoord(x, y);
  col = c.X;
  row = c.Y;
}

TGridCoord TStringGrid::MouseCoord(int x, int y) const {
  const int c = ColAtX(x), r = RowAtY(y);
  // A miss on one axis voids both, so no caller gets half a cell.
  if (c < 0 || r < 0) return {};
  return {c, r};
}

int TStringGrid::maxLeftCol() const { return maxLeftCol(viewport()->width()); }
int TStringGrid::maxTopRow() const { return maxTopRow(viewport()->height()); }

int TStringGrid::maxLeftCol(int viewWidth) const {
  const int avail = viewWidth - fixedWidth();
  int c = colCount_ - 1;
  int used = colExtent(c);
  while (c > fixedCols_ && used + colExtent(c - 1) <= avail + effLineX()) {
    used += colExtent(c - 1);
    --c;
  }
  // When all columns are fixed, c starts below fixedCols_ and is raised to it here.
  return std::max(c, fixedCols_);
}

int TStringGrid::maxTopRow(int viewHeight) const {
  const int avail = viewHeight - fixedHeight();
  int r = RowCount() - 1;
  int used = rowExtent(r);
  while (r > fixedRows_ && used + rowExtent(r - 1) <= avail + effLineY()) {
    used += rowExtent(r - 1);
    --r;
  }
  return std::max(r, fixedRows_);
}

// A column counts as full even if its line falls outside the viewport. If not even the first
// scrolling column fits, the result is topLeft_.X - 1, which VisibleColCount turns into 0.
int TStringGrid::lastFullCol() const {
  int x = fixedWidth();
  const int limit = viewport()->width();
  int c = topLeft_.X;
  while (c < colCount_ && x + std::max(0, ColWidths(c)) <= limit) {
    x += colExtent(c);
    ++c;
  }
  return c - 1;
}

int TStringGrid::lastFullRow() const {
  int y = fixedHeight();
  const int limit = viewport()->height();
  int r = topLeft_.Y;
  while (r < RowCount() && y + std::max(0, RowHeights(r)) <= limit) {
    y += rowExtent(r);
    ++r;
  }
  return r - 1;
}

int TStringGrid::VisibleColCount() const { return std::max(0, lastFullCol() - topLeft_.X + 1); }
int TStringGrid::VisibleRowCount() const { return std::max(0, lastFullRow() - topLeft_.Y + 1); }

// ---------------------------------------------------------------------------
// current cell, selection, scrolling

TGridRect TStringGrid::Selection() const {
  // The anchor may lie on any side of the current cell; min and max put the corners in order.
  return {std::min(current_.X, anchor_.X), std::min(current_.Y, anchor_.Y), std::max(current_.X, anchor_.X),
          std::max(current_.Y, anchor_.Y)};
}

// Left and Top become the anchor, Right and Bottom the current cell. Unlike moveCurrent, this
// neither asks SelectCell nor scrolls. The grid must have at least one column and row, since
// std::clamp needs its low bound not above its high one.
void TStringGrid::SetSelection(const TGridRect& r) {
  const TGridRect old = Selection();
  anchor_ = {std::clamp(r.Left, 0, colCount_ - 1), std::clamp(r.Top, 0, RowCount() - 1)};
  current_ = {std::clamp(r.Right, 0, colCount_ - 1), std::clamp(r.Bottom, 0, RowCount() - 1)};
  selectionMoved(old);
}

// The whole viewport is repainted, so the old selection passed in is not needed.
void TStringGrid::selectionMoved(const TGridRect&) {
  updateEditorGeometry();
  viewport()->update();
}

void TStringGrid::moveCurrent(int col, int row, bool moveAnchor, bool show) {
  if (!InGrid(col, row)) return;
  // SelectCell can refuse the move; nothing has changed by then.
  if (!SelectCell(col, row)) return;
  const TGridRect old = Selection();
  current_ = {col, row};
  if (!(options_ & goAlwaysShowEditor)) HideEditor();
  // Without goRangeSelect the anchor follows each move, so no range can build up.
  if (moveAnchor || !(options_ & goRangeSelect)) {
    anchor_ = current_;
    if (options_ & goRowSelect) anchor_.X = colCount_ - 1;
  }
  // In row selection the two corners sit at the ends of the scrolling columns: with fixedCols_ 1
  // and colCount_ 5, current_.X is 1 and anchor_.X is 4, so Selection() spans columns 1 to 4.
  if (options_ & goRowSelect) current_.X = fixedCols_;
  if (show) clampInView(current_);
  selectionMoved(old);
  if ((options_ & goAlwaysShowEditor) && (options_ & goEditing)) ShowEditor();
}

// Click() runs after the move whether or not moveCurrent accepted the cell.
void TStringGrid::FocusCell(int col, int row, bool moveAnchor) {
  moveCurrent(col, row, moveAnchor, true);
  Click();
}

void TStringGrid::SetCol(int col) {
  if (col != current_.X) FocusCell(col, current_.Y, true);
}

void TStringGrid::SetRow(int row) {
  if (row != current_.Y) FocusCell(current_.X, row, true);
}

void TStringGrid::SetTopRow(int row) { moveTopLeft(topLeft_.X, row); }
void TStringGrid::SetLeftCol(int col) { moveTopLeft(col, topLeft_.Y); }

void TStringGrid::moveTopLeft(int left, int top) {
  // The inner std::max keeps the upper bound from falling below fixedCols_ when all columns are
  // fixed, as std::clamp requires.
  left = std::clamp(left, fixedCols_, std::max(fixedCols_, std::min(maxLeftCol(), colCount_ - 1)));
  top = std::clamp(top, fixedRows_, std::max(fixedRows_, std::min(maxTopRow(), RowCount() - 1)));
  // An unchanged corner ends here, so TopLeftChanged() reports real moves only.
  if (left == topLeft_.X && top == topLeft_.Y) return;
  topLeft_ = {left, top};
  updateScrollBars();
  updateEditorGeometry();
  viewport()->update();
  TopLeftChanged();
}

// Scrolls no further than needed to show the cell; a fixed column or row leaves its axis alone. A
// cell before the view becomes the first one, a cell past it is brought whole to the far edge.
void TStringGrid::clampInView(TGridCoord c) {
  int left = topLeft_.X, top = topLeft_.Y;
  if (c.X >= fixedCols_) {
    if (c.X < left) {
      left = c.X;
    } else if (c.X > lastFullCol()) {
      // The leftmost column that still shows c.X whole at the right edge.
      const int avail = viewport()->width() - fixedWidth();
      left = c.X;
      int used = std::max(0, ColWidths(c.X));
      // With avail 100, widths of 20 and a line of 1, going to column 9 makes used 20, 41, 62, 83,
      // and left ends at 6.
      while (left > fixedCols_ && used + colExtent(left - 1) <= avail) {
        used += colExtent(left - 1);
        --left;
      }
    }
  }
  if (c.Y >= fixedRows_) {
    if (c.Y < top) {
      top = c.Y;
    } else if (c.Y > lastFullRow()) {
      const int avail = viewport()->height() - fixedHeight();
      top = c.Y;
      int used = std::max(0, RowHeights(c.Y));
      while (top > fixedRows_ && used + rowExtent(top - 1) <= avail) {
        used += rowExtent(top - 1);
        --top;
      }
    }
  }
  moveTopLeft(left, top);
}

void TStringGrid::updateScrollBars() {
  // Setting ranges and values can call scrollContentsBy, which would move the grid by half-updated
  // bars; the flag holds it off until the end.
  syncingScroll_ = true;
  const bool hAllowed = scrollBars_ == TScrollStyle::ssHorizontal || scrollBars_ == TScrollStyle::ssBoth;
  const bool vAllowed = scrollBars_ == TScrollStyle::ssVertical || scrollBars_ == TScrollStyle::ssBoth;
  setHorizontalScrollBarPolicy(hAllowed ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(vAllowed ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  // Decide from the whole area, not from a viewport that bars shown earlier
  // have narrowed: otherwise two bars that are no longer needed keep each
  // other alive.
  const QSize full = maximumViewportSize();
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  auto needH = [&](int w) { return hAllowed && maxLeftCol(w) > fixedCols_; };
  auto needV = [&](int h) { return vAllowed && maxTopRow(h) > fixedRows_; };
  // Each bar takes room from the other axis. The vertical one is decided with the horizontal one's
  // height taken off, and if it appears, the horizontal need is tested again on the narrower
  // width.
  bool h = needH(full.width());
  const bool v = needV(full.height() - (h ? bar : 0));
  if (v && !h) h = needH(full.width() - bar);
  const int viewW = full.width() - (v ? bar : 0), viewH = full.height() - (h ? bar : 0);
  QScrollBar* hb = horizontalScrollBar();
  // The bars count columns and rows, not pixels, and value 0 stands for the first scrolling one:
  // with fixedCols_ 1 and a leftmost limit of 7 the range is 0 to 6.
  hb->setRange(0, h ? std::max(0, maxLeftCol(viewW) - fixedCols_) : 0);
  hb->setPageStep(std::max(1, VisibleColCount()));
  hb->setValue(topLeft_.X - fixedCols_);
  QScrollBar* vb = verticalScrollBar();
  vb->setRange(0, v ? std::max(0, maxTopRow(viewH) - fixedRows_) : 0);
  vb->setPageStep(std::max(1, VisibleRowCount()));
  vb->setValue(topLeft_.Y - fixedRows_);
  syncingScroll_ = false;
}

void TStringGrid::scrollContentsBy(int, int) {
  // The pixel deltas are ignored; the new corner is read from the bars themselves.
  if (syncingScroll_) return;
  moveTopLeft(fixedCols_ + horizontalScrollBar()->value(), fixedRows_ + verticalScrollBar()->value());
}

void TStringGrid::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  // A larger window may leave room above the last row: scroll back.
  moveTopLeft(topLeft_.X, topLeft_.Y);
  // moveTopLeft returns early when the corner stays, so the bars and the editor are refreshed here
  // too.
  updateScrollBars();
  updateEditorGeometry();
}

QSize TStringGrid::sizeHint() const {
  const int f = 2 * frameWidth();
  return QSize(std::min(GridWidth(), 640) + f, std::min(GridHeight(), 480) + f);
}

QSize TStringGrid::minimumSizeHint() const { return QSize(40, 24); }

// ---------------------------------------------------------------------------
// look

void TStringGrid::SetOptions(TGridOptions o) {
  if (o == options_) return;
  const TGridOptions old = options_;
  options_ = o;
  // Switching row selection on reshapes the selection to the form moveCurrent keeps; switching it
  // off leaves it as it is.
  if ((old & goRowSelect) != (o & goRowSelect) && (o & goRowSelect)) {
    current_.X = fixedCols_;
    anchor_ = {colCount_ - 1, current_.Y};
  }
  if (!(o & goEditing) && editorMode_) HideEditor();
  setAttribute(Qt::WA_InputMethodEnabled, (o & goEditing) != 0);
  if ((o & goEditing) && (o & goAlwaysShowEditor)) ShowEditor();
  updateScrollBars();
  viewport()->update();
}

void TStringGrid::SetDefaultDrawing(bool on) {
  defaultDrawing_ = on;
  viewport()->update();
}

void TStringGrid::SetScrollBars(TScrollStyle s) {
  scrollBars_ = s;
  updateScrollBars();
}

void TStringGrid::SetCtl3D(bool on) {
  ctl3D_ = on;
  viewport()->update();
}

void TStringGrid::SetColor(TColor c) {
  color_ = c;
  viewport()->update();
}

void TStringGrid::SetFixedColor(TColor c) {
  fixedColor_ = c;
  viewport()->update();
}

void TStringGrid::SetFontColor(TColor c) {
  fontColor_ = c;
  viewport()->update();
}

void TStringGrid::InvalidateCell(int col, int row) {
  const QRect r = CellRect(col, row);
  // The margin takes in the lines around the cell. A cell out of view has an empty rectangle and
  // needs no repaint.
  if (!r.isEmpty()) viewport()->update(r.adjusted(-1, -1, lineWidth_ + 1, lineWidth_ + 1));
}
