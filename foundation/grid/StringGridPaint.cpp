// Painting the grid.
#include "foundation/grid/StringGrid.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

#include "foundation/text/QtSjis.h"

namespace {

// Most cells hold digits and ASCII; those need no code page conversion.
QString cellText(const std::string& s) {
  // The bytes are read as unsigned; as signed char, values from 0x80 up could be negative and
  // would never pass the test.
  for (unsigned char c : s)
    if (c >= 0x80) return sj::toQ(s);
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

// ---------------------------------------------------------------------------
// painting

void TStringGrid::PrepareCanvas(QPainter& p, TGridDrawState state) const {
  // Leaves the background in the brush and the text colour in the pen. paintEvent fills the cell
  // with the brush and DrawCell writes with the pen.
  p.setFont(font());
  QColor bg, fg;
  if (state & gdFixed) {
    bg = ColorToQ(fixedColor_);
    fg = ColorToQ(fontColor_);
  } else if ((state & gdSelected) && (!(state & gdFocused) || (options_ & (goDrawFocusSelected | goRowSelect)))) {
    // The focused cell of a selection keeps the plain colours unless goDrawFocusSelected or
    // goRowSelect is set.
    bg = palette().color(QPalette::Highlight);
    fg = palette().color(QPalette::HighlightedText);
  } else {
    bg = ColorToQ(color_);
    fg = ColorToQ(fontColor_);
  }
  p.setBrush(bg);
  p.setPen(fg);
}

// The handler runs after the default text and so draws over it. With defaultDrawing_ off, the
// content is left to the handler alone.
void TStringGrid::DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState) {
  if (defaultDrawing_ && canvas_) {
    const QString t = cellText(Cells(ACol, ARow));
    if (!t.isEmpty())
      canvas_->drawText(ARect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, t);
  }
  if (OnDrawCell) OnDrawCell(this, ACol, ARow, ARect, AState);
}

void TStringGrid::paintEvent(QPaintEvent* e) {
  QPainter p(viewport());
  // Points at a local painter, so it is valid only during this call and is cleared at the end.
  canvas_ = &p;
  const QRect clip = e->rect();
  const int vw = viewport()->width(), vh = viewport()->height();
  p.fillRect(clip, ColorToQ(color_));

  struct Span {
    int index, pos, size;
  };
  // Visible columns and rows with their pixel positions: fixed ones first, then those from
  // topLeft_ on. With widths 50 and 30 and a line of 1, the columns start at 0 and 51 and the next
  // at 82. A negative size drops the entry together with its line.
  std::vector<Span> cols, rows;
  {
    int x = 0;
    auto add = [&](int c) {
      const int w = ColWidths(c);
      if (w < 0) return;
      cols.push_back({c, x, w});
      x += w + effLineX();
    };
    for (int c = 0; c < fixedCols_ && x < vw; ++c) add(c);
    for (int c = topLeft_.X; c < colCount_ && x < vw; ++c) add(c);
  }
  {
    int y = 0;
    auto add = [&](int r) {
      const int h = RowHeights(r);
      if (h < 0) return;
      rows.push_back({r, y, h});
      y += h + effLineY();
    };
    for (int r = 0; r < fixedRows_ && y < vh; ++r) add(r);
    for (int r = topLeft_.Y; r < RowCount() && y < vh; ++r) add(r);
  }

  const TGridRect sel = Selection();
  const bool active = hasFocus() || (editor_ && editor_->hasFocus());
  const int lx = effLineX(), ly = effLineY();
  // Lines of 0xC0C0C0 would vanish on a background of that same colour, so a darker grey is used
  // there.
  QColor lineColor = ColorToQ(color_ == 0xC0C0C0 ? 0x808080 : 0xC0C0C0);
  const QColor fixedLine = Qt::black;
  const bool editorShown = editor_ && !editor_->isHidden();

  for (const Span& rs : rows) {
    for (const Span& cs : cols) {
      const QRect cell(cs.pos, rs.pos, cs.size, rs.size);
      // The lines belong to the cell's area, so a repaint that touches only a line still redraws
      // it.
      const QRect withLines = cell.adjusted(0, 0, lx, ly);
      if (!withLines.intersects(clip)) continue;
      const int c = cs.index, r = rs.index;
      const bool fixed = c < fixedCols_ || r < fixedRows_;
      TGridDrawState state = 0;
      if (fixed) {
        state |= gdFixed;
      } else {
        if (c >= sel.Left && c <= sel.Right && r >= sel.Top && r <= sel.Bottom) state |= gdSelected;
        if (active && c == current_.X && r == current_.Y) state |= gdFocused;
      }
      // Lines to the right and below the cell.
      const QColor cellBg = ColorToQ(fixed ? fixedColor_ : color_);
      if (lx > 0) {
        const bool on = fixed ? (options_ & goFixedVertLine) : (options_ & goVertLine);
        // The vertical strip is taller by ly and so fills the corner between the lines. A line
        // switched off is painted in the cell's background.
        p.fillRect(QRect(cell.right() + 1, cell.top(), lx, cell.height() + ly), on ? (fixed ? fixedLine : lineColor) : cellBg);
      }
      if (ly > 0) {
        const bool on = fixed ? (options_ & goFixedHorzLine) : (options_ & goHorzLine);
        p.fillRect(QRect(cell.left(), cell.bottom() + 1, cell.width(), ly), on ? (fixed ? fixedLine : lineColor) : cellBg);
      }
      // A column or row of size 0 still gets its lines but has no content to draw.
      if (cell.isEmpty()) continue;
      p.save();
      // Long text is cut at the cell's edge. The save and restore around the drawing keep changes
      // made by OnDrawCell from reaching the next cell.
      p.setClipRect(cell.intersected(clip));
      PrepareCanvas(p, state);
      if (defaultDrawing_) p.fillRect(cell, p.brush());
      DrawCell(c, r, cell, state);
      p.restore();
      if (defaultDrawing_ && fixed && ctl3D_) {
        p.save();
        p.setClipRect(cell);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(cell.topLeft(), cell.topRight());
        p.drawLine(cell.topLeft(), cell.bottomLeft());
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(cell.bottomLeft(), cell.bottomRight());
        p.drawLine(cell.topRight(), cell.bottomRight());
        p.restore();
      }
      // No dotted frame while the editor is showing or would always be shown; row selection gets
      // one frame around the row, drawn after the loops.
      if (defaultDrawing_ && (state & gdFocused) && !editorShown && !(options_ & goRowSelect) &&
          !((options_ & goEditing) && (options_ & goAlwaysShowEditor))) {
        p.save();
        QPen pen(ColorToQ(fontColor_));
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // A one pixel pen draws drawRect one pixel wider and taller than its size, hence the -1.
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        p.restore();
      }
    }
  }
  if (defaultDrawing_ && active && (options_ & goRowSelect) && !cols.empty()) {
    // Starts at the first selected column still in view and reaches to the last visible selected
    // one. It is drawn after the cells, which would otherwise paint over it; an empty rectangle
    // means the row is out of view.
    const QRect first = CellRect(std::max(sel.Left, topLeft_.X), current_.Y);
    if (!first.isEmpty()) {
      int right = first.right();
      for (const Span& cs : cols)
        if (cs.index >= sel.Left && cs.index <= sel.Right) right = std::max(right, cs.pos + cs.size - 1);
      p.save();
      QPen pen(palette().color(QPalette::HighlightedText));
      pen.setStyle(Qt::DotLine);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRect(QPoint(first.left(), first.top()), QPoint(right, first.bottom())).adjusted(0, 0, -1, -1));
      p.restore();
    }
  }
  canvas_ = nullptr;
}
