/*
 * Extends a string grid with styled painting, check box columns, running totals, file drops and
 * checked row and column edits. To paint a cell, DrawCell() copies the default options, lets a
 * handler change them and passes them to DrawCellWithOptions(), which picks the brush and font and
 * draws text or a check box. Numbers live in the cells as text: CalcTotals() parses them, sums
 * them and writes the sums back as text. It runs when the total row or column changes and after
 * each SetEditText(). The row and column edits test their indexes first and then leave the change
 * to the base grid.
 */
#include "foundation/grid/SGrid.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QPolygon>
#include <QUrl>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "foundation/text/QtSjis.h"
#include "platform/Text.h"

namespace {

TColor sysColor(QPalette::ColorRole role) { return ColorFromQ(QApplication::palette().color(role)); }

QString drawTextOf(const std::string& s) {
  QString t = sj::toQ(s);
  // A Windows line end becomes a single line feed, so the carriage return does not reach the text
  // layout.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return t;
}

}  // namespace

// ---------------------------------------------------------------------------

bool SmartGridTextToFloat(std::string_view s, double& v) {
  // Accepts an optional sign, digits with an optional point, and an optional exponent, with
  // nothing after them. v is written only on success, so callers keep their own value when the
  // answer is false.
  s = txt::trimControls(s);
  if (s.empty()) return false;
  // Check the form first: from_chars would also take "inf" and "nan".
  size_t p = 0;
  const size_t n = s.size();
  bool neg = false;
  // The sign is taken off here because from_chars does not accept a leading plus; the minus is put
  // back at the end.
  if (s[p] == '+' || s[p] == '-') neg = s[p++] == '-';
  size_t digits = 0;
  const size_t start = p;
  while (p < n && s[p] >= '0' && s[p] <= '9') ++p, ++digits;
  if (p < n && s[p] == '.') {
    ++p;
    while (p < n && s[p] >= '0' && s[p] <= '9') ++p, ++digits;
  }
  // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." alone
  // does not.
  if (digits == 0) return false;
  if (p < n && (s[p] == 'e' || s[p] == 'E')) {
    ++p;
    if (p < n && (s[p] == '+' || s[p] == '-')) ++p;
    size_t expDigits = 0;
    while (p < n && s[p] >= '0' && s[p] <= '9') ++p, ++expDigits;
    if (expDigits == 0) return false;
  }
  if (p != n) return false;
  std::string body(s.substr(start));
  // Puts a digit before a leading point: "-.5e1" leaves the body ".5e1", which becomes "0.5e1", is
  // read as 5 and returned as -5.
  if (!body.empty() && body[0] == '.') body.insert(body.begin(), '0');
  double x = 0;
  const auto r = std::from_chars(body.data(), body.data() + body.size(), x);
  // A number too large or too small for a double passes the form check but is refused here.
  if (r.ec != std::errc()) return false;
  v = neg ? -x : x;
  return true;
}

std::string SmartGridFloatText(double v) {
  // Negative zero also compares equal to 0, so it is written without a sign.
  if (v == 0) return "0";
  // Fifteen digits hide the binary rounding of sums: 0.1 + 0.2 comes out as 0.3.
  std::string t = QString::number(v, 'g', 15).toStdString();
  const size_t e = t.find('e');
  if (e == std::string::npos) return t;
  std::string mant = t.substr(0, e);
  std::string ex = t.substr(e + 1);
  bool neg = false;
  if (!ex.empty() && (ex[0] == '+' || ex[0] == '-')) {
    neg = ex[0] == '-';
    ex.erase(0, 1);
  }
  // Drops the leading zeros of the exponent but keeps at least one digit: "1e-07" becomes "1E-7"
  // and "1e+20" becomes "1E20".
  ex.erase(0, std::min(ex.find_first_not_of('0'), ex.size() - 1));
  return mant + "E" + (neg ? "-" : "") + ex;
}

// ---------------------------------------------------------------------------
// TDefDrawOptions

TDefDrawOptions::TDefDrawOptions() {
  // The colours are read from the application palette once, at construction, so a later palette
  // change does not reach them. Selected cells use the tooltip colours, which sets them apart from
  // the highlighted focus cell.
  brush_.Color = sysColor(QPalette::Base);
  fixedBrush_.Color = sysColor(QPalette::Button);
  focusedBrush_.Color = sysColor(QPalette::Highlight);
  selectedBrush_.Color = sysColor(QPalette::ToolTipBase);
  bevelHlBrush_.Color = sysColor(QPalette::Light);
  bevelSBrush_.Color = sysColor(QPalette::Dark);
  font_.Color = sysColor(QPalette::Text);
  fixedFont_.Color = sysColor(QPalette::ButtonText);
  focusedFont_.Color = sysColor(QPalette::HighlightedText);
  selectedFont_.Color = sysColor(QPalette::ToolTipText);
}

// ---------------------------------------------------------------------------
// TSmartGrid

TSmartGrid::TSmartGrid(QWidget* parent) : TStringGrid(parent) {
  // With default drawing off, DrawCell() takes the path through the options; with it on, the base
  // grid would paint and the styles would have no effect.
  TStringGrid::SetDefaultDrawing(false);
  defOptions_.OnChange = [this] { StyleChanged(); };
}

// The callback captures this, so it is removed before the members and the base are torn down and
// cannot call into a grid that is half destroyed.
TSmartGrid::~TSmartGrid() { defOptions_.OnChange = nullptr; }

void TSmartGrid::StyleChanged() { InvalidateGrid(); }

void TSmartGrid::SetChekColor(TColor c) {
  chekColor_ = c;
  InvalidateGrid();
}

void TSmartGrid::SetTotalCol(int c) {
  // A negative value turns the total off, while a fixed column is refused: with one fixed column,
  // 0 is ignored and 1 is the first allowed. SetTotalRow() follows the same rule for rows.
  if (c == totalCol_ || (c >= 0 && c < FixedCols())) return;
  totalCol_ = c;
  CalcTotals();
}

void TSmartGrid::SetTotalRow(int r) {
  if (r == totalRow_ || (r >= 0 && r < FixedRows())) return;
  totalRow_ = r;
  CalcTotals();
}

void TSmartGrid::CalcTotals() {
  // The total row must come first, because the column pass also sums that row. With data rows 1, 2
  // and 3, 4 the total row becomes 4, 6, the total column 3, 7, and the corner 4 + 6 = 10.
  if (totalRow_ >= 0) {
    for (int c = FixedCols(); c < ColCount(); ++c) {
      double sum = 0;
      for (int r = FixedRows(); r < RowCount(); ++r) {
        double v = 0;
        // The total cell is left out of its own sum, or each run would add the previous total
        // again. Text that is not a number counts as nothing.
        if (r != totalRow_ && SmartGridTextToFloat(Cells(c, r), v)) sum += v;
      }
      SetCells(c, totalRow_, SmartGridFloatText(sum));
    }
  }
  if (totalCol_ >= 0) {
    for (int r = FixedRows(); r < RowCount(); ++r) {
      double sum = 0;
      for (int c = FixedCols(); c < ColCount(); ++c) {
        double v = 0;
        if (c != totalCol_ && SmartGridTextToFloat(Cells(c, r), v)) sum += v;
      }
      SetCells(totalCol_, r, SmartGridFloatText(sum));
    }
  }
}

void TSmartGrid::SetAcceptFiles(bool on) { acceptFiles_ = on; }

std::vector<std::string> TSmartGrid::ColWidthList() const {
  std::vector<std::string> out;
  for (int c = 0; c < ColCount(); ++c) out.push_back(std::to_string(ColWidths(c)));
  return out;
}

void TSmartGrid::SetColWidthList(const std::vector<std::string>& lines) {
  // The number of lines sets the number of columns, so a short list removes columns. A line that
  // is not a number leaves the width of its column alone. SetRowHeightList() treats rows the same
  // way.
  SetColCount(static_cast<int>(lines.size()));
  for (size_t i = 0; i < lines.size() && static_cast<int>(i) < ColCount(); ++i) {
    if (const auto w = txt::parseInt(txt::trimControls(lines[i]))) SetColWidths(static_cast<int>(i), *w);
  }
}

std::vector<std::string> TSmartGrid::RowHeightList() const {
  std::vector<std::string> out;
  for (int r = 0; r < RowCount(); ++r) out.push_back(std::to_string(RowHeights(r)));
  return out;
}

void TSmartGrid::SetRowHeightList(const std::vector<std::string>& lines) {
  SetRowCount(static_cast<int>(lines.size()));
  for (size_t i = 0; i < lines.size() && static_cast<int>(i) < RowCount(); ++i) {
    if (const auto h = txt::parseInt(txt::trimControls(lines[i]))) SetRowHeights(static_cast<int>(i), *h);
  }
}

// The text in row 0 decides for the whole column, and "ck" may stand anywhere in it, so changing a
// heading can change how the cells below are painted.
bool TSmartGrid::IsCheckColumn(int Col) const { return txt::find(Cells(Col, 0), "ck") != std::string_view::npos; }

// ---------------------------------------------------------------------------
// painting

void TSmartGrid::DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState) {
  if (DefaultDrawing()) {
    TStringGrid::DrawCell(ACol, ARow, ARect, AState);
    return;
  }
  // The options are built anew for each cell, so what a handler changes in them affects that one
  // cell and not the defaults.
  TDrawOptions o;
  o.doText = Cells(ACol, ARow);
  o.doTextHPos = defOptions_.ddoTextHPos();
  o.doTextVPos = defOptions_.ddoTextVPos();
  o.doTextFormat = defOptions_.ddoTextFormat();
  o.doBrush = defOptions_.ddoBrush();
  o.doFixedBrush = defOptions_.ddoFixedBrush();
  o.doFocusedBrush = defOptions_.ddoFocusedBrush();
  o.doSelectedBrush = defOptions_.ddoSelectedBrush();
  o.doFixed = (AState & gdFixed) != 0;
  o.doBevelHlBrush = defOptions_.ddoBevelHlBrush();
  o.doBevelSBrush = defOptions_.ddoBevelSBrush();
  o.doBevelWidth = defOptions_.ddoBevelWidth();
  o.doBevelRL = defOptions_.ddoBevelRL();
  o.doFont = defOptions_.ddoFont();
  o.doFixedFont = defOptions_.ddoFixedFont();
  o.doFocusedFont = defOptions_.ddoFocusedFont();
  o.doSelectedFont = defOptions_.ddoSelectedFont();
  bool defaultDraw = true;
  // A handler that clears defaultDraw has painted the cell itself; otherwise its changes to o are
  // used in the painting below.
  if (OnDrawDefCell) OnDrawDefCell(this, ACol, ARow, ARect, AState, defaultDraw, o);
  if (defaultDraw) DrawCellWithOptions(ACol, ARow, o, AState, ARect);
}

// Packs the alignment into bits that DrawCellWithOptions() unpacks: 1 centre, 2 right, 4 middle, 8
// bottom, 0x10 word wrap and 0x20 single line. Right, middle and word wrap together give 0x36. Top
// alignment sets no single line bit, so only then do line breaks in the text show.
int TSmartGrid::TextFormatFlags(const TDrawOptions& Options) {
  int f = 0;
  switch (Options.doTextHPos) {
    case thpLeft: f = 0; break;
    case thpCenter: f = 1; break;
    case thpRight: f = 2; break;
  }
  if (Options.doTextVPos == tvpCenter) f |= 4 | 0x20;
  else if (Options.doTextVPos == tvpBottom) f |= 8 | 0x20;
  if (Options.doTextFormat == tfWordBreak) f |= 0x10;
  return f;
}

void TSmartGrid::DrawCellWithOptions(int Col, int Row, TDrawOptions& Options, TGridDrawState State, const QRect& Rect) {
  QPainter* p = Canvas();
  if (!p) return;
  const TGridBrush* brush = &Options.doBrush;
  const TGridFont* font = &Options.doFont;
  // The first case that fits wins: fixed, then focused, then selected, then plain. A focused cell
  // gets the focus style only with goDrawFocusSelected set; without it, it is styled as selected
  // or plain.
  if (Options.doFixed) {
    brush = &Options.doFixedBrush;
    font = &Options.doFixedFont;
  } else if ((State & gdFocused) && (TStringGrid::Options() & goDrawFocusSelected)) {
    brush = &Options.doFocusedBrush;
    font = &Options.doFocusedFont;
  } else if (State & gdSelected) {
    brush = &Options.doSelectedBrush;
    font = &Options.doSelectedFont;
  }
  // Attributes the style's font leaves unset are filled in from the grid's own font.
  const QFont f = font->Font.resolve(this->font());
  p->setFont(f);
  const QString text = drawTextOf(Options.doText);
  if (Options.doTextFormat == tfAutoWidth) {
    // The 4 extra pixels match the 2 pixel margin on each side of the text. The column only grows,
    // never shrinks: a 50 pixel text needs 54.
    const int need = QFontMetrics(f).horizontalAdvance(text) + 4;
    if (ColWidths(Col) < need) SetColWidths(Col, need);
  }
  QRect r = Rect;
  if (Options.doFixed && Ctl3D()) r.adjust(0, 0, -1, -1);
  p->fillRect(r, QBrush(ColorToQ(brush->Color), brush->Style));
  const QRect inner = r.adjusted(2, 2, -2, -2);
  // Fixed rows are left out so that the heading itself is drawn as text and not as a box.
  if (Row >= FixedRows() && IsCheckColumn(Col)) {
    if (ColWidths(0) > 1) DrawCellCheckBox(inner, Options.doText);
  } else if (!text.isEmpty()) {
    const int flags = TextFormatFlags(Options);
    int qt = (flags & 1) ? Qt::AlignHCenter : (flags & 2) ? Qt::AlignRight : Qt::AlignLeft;
    if (flags & 0x20) {
      qt |= Qt::TextSingleLine;
      qt |= (flags & 4) ? Qt::AlignVCenter : (flags & 8) ? Qt::AlignBottom : Qt::AlignTop;
    } else {
      qt |= Qt::AlignTop;
    }
    if (flags & 0x10) qt |= Qt::TextWordWrap;
    p->setPen(ColorToQ(font->Color));
    p->save();
    // Intersecting keeps any clip already set on the painter; the save and restore around it stop
    // the cell's clip from reaching the next cell.
    p->setClipRect(inner, Qt::IntersectClip);
    p->drawText(inner, qt, text);
    p->restore();
  }
  if (Options.doFixed && Ctl3D())
    DrawCellBevel(*p, r, Options.doBevelRL, static_cast<int>(Options.doBevelWidth), Options.doBevelHlBrush,
                  Options.doBevelSBrush);
  if (State & gdFocused) {
    p->save();
    QPen pen(ColorToQ(font->Color));
    pen.setStyle(Qt::DotLine);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    // An outline drawn with a thin pen covers one pixel more than the rectangle's width and
    // height, so both are reduced to keep the dots inside the cell.
    p->drawRect(QRect(Rect.left(), Rect.top() + 1, Rect.width() - 1, Rect.height() - 3));
    p->restore();
  }
}

void TSmartGrid::DrawCellBevel(QPainter& Canvas, const QRect& Rect, bool Swap, int Width, const TGridBrush& HighlightBrush,
                               const TGridBrush& ShadowBrush) {
  if (Width <= 0) return;
  TGridBrush hl = HighlightBrush, sh = ShadowBrush;
  // Swapping the two brushes turns the raised look into a sunken one.
  if (Swap) std::swap(hl, sh);
  // The inner corners lie Width - 1 pixels inside, as the outline itself covers one pixel. For a
  // cell from (0, 0) to (79, 19) and width 2 they are (1, 1) and (78, 18); at width 1 both shapes
  // shrink to plain lines.
  const int d = Width - 1;
  const int l = Rect.left(), t = Rect.top(), r = Rect.right(), b = Rect.bottom();
  const int il = l + d, it = t + d, ir = r - d, ib = b - d;
  Canvas.save();
  Canvas.setRenderHint(QPainter::Antialiasing, false);
  const QPolygon tl({QPoint(l, b), QPoint(l, t), QPoint(r, t), QPoint(ir, it), QPoint(il, it), QPoint(il, ib)});
  const QPolygon br({QPoint(r, t), QPoint(r, b), QPoint(l, b), QPoint(il, ib), QPoint(ir, ib), QPoint(ir, it)});
  Canvas.setPen(ColorToQ(hl.Color));
  Canvas.setBrush(QBrush(ColorToQ(hl.Color), hl.Style));
  Canvas.drawPolygon(tl);
  Canvas.setPen(ColorToQ(sh.Color));
  Canvas.setBrush(QBrush(ColorToQ(sh.Color), sh.Style));
  // Drawn second, so the shadow colour wins where both shapes share the bottom left and top right
  // corners.
  Canvas.drawPolygon(br);
  Canvas.restore();
}

void TSmartGrid::DrawCellCheckBox(int Col, int Row, const std::string& Text) {
  const QRect r = CellRect(Col, Row);
  if (!r.isEmpty()) DrawCellCheckBox(r, Text);
}

void TSmartGrid::DrawCellCheckBox(const QRect& Rect, const std::string& Text) {
  QPainter* p = Canvas();
  if (!p) return;
  const QPalette& pal = palette();
  // Draws a one pixel frame in two colours. Light above and dark below looks raised, the reverse
  // sunken; nesting two calls gives the double edge.
  auto frame3d = [&](QRect r, const QColor& topLeft, const QColor& bottomRight) {
    p->setPen(topLeft);
    p->drawLine(r.topLeft(), r.topRight());
    p->drawLine(r.topLeft(), r.bottomLeft());
    p->setPen(bottomRight);
    p->drawLine(r.bottomLeft(), r.bottomRight());
    p->drawLine(r.topRight(), r.bottomRight());
  };
  p->save();
  p->setRenderHint(QPainter::Antialiasing, false);
  p->fillRect(Rect, pal.color(QPalette::Button));
  frame3d(Rect, pal.color(QPalette::Light), pal.color(QPalette::Dark));
  frame3d(Rect.adjusted(1, 1, -1, -1), pal.color(QPalette::Dark), pal.color(QPalette::Light));
  const int cx = Rect.left() + Rect.width() / 2, cy = Rect.top() + Rect.height() / 2;
  QRect box(QPoint(cx - 6, cy - 6), QPoint(cx + 6, cy + 6));  // 13 x 13
  p->fillRect(box, pal.color(QPalette::Base));
  frame3d(box, pal.color(QPalette::Dark), pal.color(QPalette::Light));
  frame3d(box.adjusted(1, 1, -1, -1), pal.color(QPalette::Shadow), pal.color(QPalette::Button));
  // Only the exact text "1" shows the tick; "0", an empty cell and anything else show an empty
  // box.
  if (Text == "1") {
    // The box shrunk by one pixel, its right and bottom counted as edges.
    const QRect in = box.adjusted(1, 1, -1, -1);
    const int l = in.left(), t = in.top(), r = in.right() + 1, b = in.bottom() + 1;
    QPen pen(ColorToQ(chekColor_), 2);
    p->setPen(pen);
    const QPoint pts[] = {QPoint(l + 1, t + 2), QPoint(l + 2, b - 1), QPoint(r, t + 1)};
    // The last point lies one pixel outside the inner box: for a box from 0 to 12, the inner box
    // ends at 11 and the tick runs through (2, 3), (3, 11) and (12, 2). The clip cuts it off at
    // the frame.
    p->setClipRect(in);
    p->drawPolyline(pts, 3);
  }
  p->restore();
}

// Any text other than "1" counts as unchecked, so toggling an empty cell gives "1".
void TSmartGrid::ToggleCheckCell(int Col, int Row) { SetCells(Col, Row, Cells(Col, Row) == "1" ? "0" : "1"); }

void TSmartGrid::DrawGraphicCell(const QRect& Rect, TGridDrawState State, const QImage* Graphic) {
  QPainter* p = Canvas();
  if (!p) return;
  if (Graphic && !Graphic->isNull()) p->drawImage(Rect, *Graphic);
  else p->fillRect(Rect, p->brush());
  if (State & gdFocused) {
    p->save();
    QPen pen(Qt::black);
    pen.setStyle(Qt::DotLine);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    p->drawRect(Rect.adjusted(0, 0, -1, -1));
    p->restore();
  }
}

void TSmartGrid::CopyCellImage(const QRect& Rect, TGridDrawState State, const QRect& SourceRect, const QImage& Source) {
  QPainter* p = Canvas();
  if (!p) return;
  // The part of the image is scaled when its size differs from that of the cell.
  p->drawImage(Rect, Source, SourceRect);
  if (State & gdFocused) {
    p->save();
    QPen pen(Qt::black);
    pen.setStyle(Qt::DotLine);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    p->drawRect(Rect.adjusted(0, 0, -1, -1));
    p->restore();
  }
}

// Measures from the corner of the whole grid, without regard to scrolling. With columns 50 wide
// and lines of 1, columns 1 to 2 start at 51 and are 101 wide.
void TSmartGrid::GridRectToPixels(const TGridRect& Range, QRect& Rect) const {
  const int lw = GridLineWidth();
  int left = 0, top = 0;
  for (int c = 0; c < Range.Left; ++c) left += ColWidths(c) + lw;
  for (int r = 0; r < Range.Top; ++r) top += RowHeights(r) + lw;
  int right = left, bottom = top;
  for (int c = Range.Left; c <= Range.Right; ++c) right += ColWidths(c) + lw;
  for (int r = Range.Top; r <= Range.Bottom; ++r) bottom += RowHeights(r) + lw;
  // The last cell's grid line is taken off again, so only lines between the cells count. A
  // reversed range would come out negative, which the lower bound below turns into 0.
  right -= lw;
  bottom -= lw;
  Rect = QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

// ---------------------------------------------------------------------------
// edits, files, mouse

void TSmartGrid::SetEditText(int ACol, int ARow, const std::string& Value) {
  // The base grid handles the edit first, so that the totals are worked out from the cells as it
  // left them.
  TStringGrid::SetEditText(ACol, ARow, Value);
  CalcTotals();
}

void TSmartGrid::dragEnterEvent(QDragEnterEvent* e) {
  // Files are accepted only with the flag set; all other drags go to the base grid. The move and
  // drop handlers make the same test, so one drag is treated alike from start to end.
  if (acceptFiles_ && e->mimeData()->hasUrls()) {
    e->acceptProposedAction();
    return;
  }
  TStringGrid::dragEnterEvent(e);
}

void TSmartGrid::dragMoveEvent(QDragMoveEvent* e) {
  if (acceptFiles_ && e->mimeData()->hasUrls()) {
    e->acceptProposedAction();
    return;
  }
  TStringGrid::dragMoveEvent(e);
}

void TSmartGrid::dropEvent(QDropEvent* e) {
  if (acceptFiles_ && e->mimeData()->hasUrls()) {
    if (OnDropFiles) {
      std::vector<std::string> files;
      for (const QUrl& u : e->mimeData()->urls())
        if (u.isLocalFile()) files.push_back(u.toLocalFile().toStdString());
      const QPoint pt = e->position().toPoint();
      const TGridCoord cell = MouseCoord(pt.x(), pt.y());
      OnDropFiles(this, pt.x(), pt.y(), cell.X, cell.Y, files, viewport()->rect().contains(pt));
    }
    e->acceptProposedAction();
    return;
  }
  TStringGrid::dropEvent(e);
}

void TSmartGrid::enterEvent(QEnterEvent* e) {
  TStringGrid::enterEvent(e);
  if (OnMouseEnter) OnMouseEnter(this);
}

void TSmartGrid::leaveEvent(QEvent* e) {
  TStringGrid::leaveEvent(e);
  if (OnMouseLeave) OnMouseLeave(this);
}

// ---------------------------------------------------------------------------
// rows and columns

bool TSmartGrid::SetColumnTexts(int Col, const std::vector<std::string>& Lines) {
  // Extra lines are ignored. With too few, the cells they reach are still written, the rest keep
  // their text, and the answer is false: 2 lines for 3 rows fill two cells.
  if (Col < 0 || Col >= ColCount()) return false;
  bool ok = true;
  for (int r = 0; r < RowCount(); ++r) {
    if (static_cast<size_t>(r) < Lines.size()) SetCells(Col, r, Lines[static_cast<size_t>(r)]);
    else ok = false;
  }
  return ok;
}

bool TSmartGrid::SetRowTexts(int Row, const std::vector<std::string>& Lines) {
  // Unlike SetColumnTexts(), a short list is no failure here: the answer is true in each case, and
  // cells beyond the list keep their text.
  for (int c = 0; c < ColCount() && static_cast<size_t>(c) < Lines.size(); ++c) SetCells(c, Row, Lines[static_cast<size_t>(c)]);
  return true;
}

bool TSmartGrid::AppendColumn() {
  SetColCount(ColCount() + 1);
  return true;
}

bool TSmartGrid::AppendRow() {
  SetRowCount(RowCount() + 1);
  return true;
}

bool TSmartGrid::InsertColumn(int Index) {
  // The index must name an existing column, so this cannot add one behind the last; AppendColumn()
  // does that. InsertRow() has the same limit.
  if (Index < 0 || Index >= ColCount()) return false;
  InsertColCells(Index);
  return true;
}

bool TSmartGrid::InsertRow(int Index) {
  if (Index < 0 || Index >= RowCount()) return false;
  InsertRowCells(Index);
  return true;
}

// Nothing is freed unless the delete goes through: the objects leave with
// their cells, all at once.
bool TSmartGrid::DeleteColumn(int Index) {
  // The last remaining column is never removed, so the grid keeps at least one; DeleteRow() holds
  // to the same for rows.
  if (Index < 0 || Index >= ColCount() || ColCount() <= 1) return false;
  RemoveColCells(Index);
  return true;
}

bool TSmartGrid::DeleteRow(int Index) {
  if (Index < 0 || Index >= RowCount() || RowCount() <= 1) return false;
  RemoveRowCells(Index);
  return true;
}

bool TSmartGrid::MoveColumn(int FromIndex, int ToIndex) {
  if (FromIndex < 0 || ToIndex < 0 || FromIndex >= ColCount() || ToIndex >= ColCount()) return false;
  MoveColCells(FromIndex, ToIndex);
  return true;
}

bool TSmartGrid::MoveRow(int FromIndex, int ToIndex) {
  if (FromIndex < 0 || ToIndex < 0 || FromIndex >= RowCount() || ToIndex >= RowCount()) return false;
  MoveRowCells(FromIndex, ToIndex);
  return true;
}

bool TSmartGrid::SwapColumns(int A, int B) {
  if (A < 0 || B < 0 || A >= ColCount() || B >= ColCount()) return false;
  SwapColCells(A, B);
  return true;
}

bool TSmartGrid::SwapRows(int A, int B) {
  if (A < 0 || B < 0 || A >= RowCount() || B >= RowCount()) return false;
  SwapRowCells(A, B);
  return true;
}

void TSmartGrid::ClearAll() {
  // Covers the fixed rows and columns too, so headings are emptied as well; ClearData() spares
  // them.
  for (int r = 0; r < RowCount(); ++r)
    for (int c = 0; c < ColCount(); ++c) {
      SetCells(c, r, "");
      SetObjects(c, r, nullptr);
    }
}

void TSmartGrid::ClearCells(int Col1, int Row1, int Col2, int Row2) {
  if (Row2 < Row1) return;
  // Both ends of the range are included and cut to the grid: rows -1 to 99 of a 5 row grid become
  // 0 to 4. A reversed column range simply clears nothing.
  for (int r = std::max(0, Row1); r <= std::min(Row2, RowCount() - 1); ++r)
    for (int c = std::max(0, Col1); c <= std::min(Col2, ColCount() - 1); ++c) {
      SetCells(c, r, "");
      SetObjects(c, r, nullptr);
    }
}

void TSmartGrid::ClearData() {
  // The cursor goes to the first data cell before the cells are emptied.
  SetCol(FixedCols());
  SetRow(FixedRows());
  ClearCells(FixedCols(), FixedRows(), ColCount() - 1, RowCount() - 1);
}
