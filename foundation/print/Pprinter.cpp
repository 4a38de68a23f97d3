/*
 * Lays out printed pages and draws their boxes, tables, text, pictures and titles. A layout
 * function turns margins in centimetres into rectangles in printer dots, the grid and column
 * functions divide such rectangles, and the drawing functions take the results. Output goes to one
 * of two canvases, the drawing one or the printer one, and a function whose canvas is absent draws
 * nothing. Pen, brush, font and text colour stay on the canvas between calls, so the order of
 * calls can change what is drawn. Text is cut and broken by measuring it at the wanted size, on
 * whole CP932 characters.
 */
#include "foundation/print/Pprinter.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTreeView>
#include <algorithm>
#include <cmath>

#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/QtSjis.h"
#include "platform/Cp932.h"
#include "platform/SysPath.h"
#include "platform/Text.h"

namespace {

// Null means there is no canvas to draw on, and callers must test for it. printerPainter does the
// same for the other canvas.
QPainter* drawingPainter() {
  TPrnCanvas* c = PrnCanvasDrawing();
  return c ? c->Painter : nullptr;
}

QPainter* printerPainter() {
  TPrnCanvas* c = PrnCanvasPrinter();
  return c ? c->Painter : nullptr;
}

QRect qrect(const TPrnRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

Qt::PenStyle qtPen(PrnPen s) {
  switch (s) {
    case PrnPen::Solid: return Qt::SolidLine;
    case PrnPen::Dash: return Qt::DashLine;
    case PrnPen::Dot: return Qt::DotLine;
    case PrnPen::DashDot: return Qt::DashDotLine;
    case PrnPen::DashDotDot: return Qt::DashDotDotLine;
    case PrnPen::Clear: return Qt::NoPen;
  }
  // Reached only by a value outside the enumerators, which then draws as a solid line.
  return Qt::SolidLine;
}

Qt::BrushStyle qtBrush(PrnBrush s) {
  switch (s) {
    case PrnBrush::Solid: return Qt::SolidPattern;
    case PrnBrush::Clear: return Qt::NoBrush;
    case PrnBrush::Horizontal: return Qt::HorPattern;
    case PrnBrush::Vertical: return Qt::VerPattern;
    case PrnBrush::FDiagonal: return Qt::FDiagPattern;
    case PrnBrush::BDiagonal: return Qt::BDiagPattern;
    case PrnBrush::Cross: return Qt::CrossPattern;
    case PrnBrush::DiagCross: return Qt::DiagCrossPattern;
  }
  return Qt::SolidPattern;
}

// Changes the pen's width and style, keeping its colour (as a canvas pen does).
void penWidth(QPainter& p, int width, Qt::PenStyle style = Qt::SolidLine) {
  QPen pen = p.pen();
  pen.setWidth(width);
  pen.setStyle(style);
  p.setPen(pen);
}

// Replaces the whole pen, colour included, where penWidth keeps the colour. Flat caps keep a thick
// line from running past its end points.
void blackPen(QPainter& p, int width) { p.setPen(QPen(QBrush(Qt::black), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin)); }

void brush(QPainter& p, Qt::BrushStyle style, TColor color) { p.setBrush(QBrush(ColorToQ(color), style)); }

// Only the style is dropped; the brush keeps its colour.
void clearBrush(QPainter& p) {
  QBrush b = p.brush();
  b.setStyle(Qt::NoBrush);
  p.setBrush(b);
}

void line(QPainter& p, int x1, int y1, int x2, int y2) { p.drawLine(x1, y1, x2, y2); }

// The 1-dot rules of the ruled boxes and frames.
void rules(QPainter& p, const TPrnRect& r, int colWidth, int rowHeight, int type, int topOffset) {
  blackPen(p, 1);
  // Type 1 draws horizontal rules, 2 vertical ones, 3 both. The integer division keeps the rules
  // inside the box: a height of 100 with rowHeight 30 gives n = 3 and rules at 30, 60 and 90. A
  // zero row height or column width skips its direction and so avoids a division by zero.
  if ((type == 1 || type == 3) && rowHeight > 0) {
    const int n = (r.Bottom - topOffset - r.Top) / rowHeight;
    for (int k = 1; k <= n; ++k) {
      const int y = r.Top + topOffset + k * rowHeight;
      line(p, r.Left, y, r.Right, y);
    }
  }
  if ((type == 2 || type == 3) && colWidth > 0) {
    const int n = (r.Right - r.Left) / colWidth;
    for (int k = 1; k <= n; ++k) {
      const int x = r.Left + k * colWidth;
      line(p, x, r.Top, x, r.Bottom);
    }
  }
}

// A rounded frame (corner ellipse w x h) with a clear brush.
void roundFrame(QPainter& p, const TPrnRect& r, int w, int h, int penW) {
  penWidth(p, penW);
  clearBrush(p);
  // Qt takes radii, so the ellipse's axes are halved: 30 gives a radius of 15.
  p.drawRoundedRect(QRectF(qrect(r)), w / 2.0, h / 2.0);
}

void setUnderline(TPrnCanvas* c, bool on) {
  if (!c) return;
  QFont f = c->Painter->font();
  f.setUnderline(on);
  c->Painter->setFont(f);
}

void setSize(QPainter& p, int size) {
  // A size of 0 or less keeps the font size already set.
  if (size <= 0) return;
  QFont f = p.font();
  f.setPointSizeF(size);
  p.setFont(f);
}

bool landscape() { return PrnPrinter().pageLayout().orientation() == QPageLayout::Landscape; }

void layoutMargins(TPrnLayout& L, double left, double right, double headerTop, double bodyTop, double bottom,
                   double footer) {
  L.LeftMargin = PrnCm(left);
  L.RightMargin = PrnCm(right);
  L.HeaderTop = PrnCm(headerTop);
  L.BodyTop = PrnCm(bodyTop);
  L.FooterMargin = PrnCm(footer);
  L.BottomMargin = PrnCm(bottom);
}

// Rows and row height with their defaults, and the body cut to whole rows.
void layoutRows(TPrnLayout& L, int rows, double rowHeightCm) {
  // Body must be set before this. A zero row height is derived by integer division: a body 1000
  // dots high with 30 rows gets rows of 33 and ends 990 below its top. With a given height,
  // Body.Bottom follows from rows times height, whichever way that moves it.
  L.RowHeight = PrnCm(rowHeightCm);
  L.Rows = rows > 0 ? rows : landscape() ? 30 : 80;
  if (L.RowHeight == 0) L.RowHeight = (L.Body.Bottom - L.Body.Top) / L.Rows;
  L.Body.Bottom = L.Body.Top + L.Rows * L.RowHeight;
}

// The header is as wide as the body and ends HeaderGap plus 0.15 cm above it, so Body, HeaderTop
// and BodyTop must be set by now.
void layoutHeader(TPrnLayout& L, double headerGap) {
  L.HeaderGap = PrnCm(headerGap);
  L.Header = {L.Body.Left, L.HeaderTop, L.Body.Right, L.BodyTop - L.HeaderGap - PrnCm(0.15)};
}

void reportFont() {
  if (QPainter* p = printerPainter()) PrnFontNameSet(*p, PrnFontName);
}

TPrnGrid gridAt(int left, int top, int cols, int rows, double width, double height) {
  // Zero dots per centimetre means the metrics have not been read yet; every size below would come
  // out as 0.
  if (printSettings().PrnCachedMetrics.DotsPerCm == 0) PrnMetricsRefresh();
  TPrnGrid g;
  g.Cols = std::max(1, cols);
  g.Rows = std::max(1, rows);
  // Cells are rounded to whole dots first and the frame is built from them, so rules and frame
  // meet: 10 cm at 40 dots per cm in 3 columns gives 133 a column and a frame 399 wide, not 400.
  g.ColWidth = static_cast<int>(std::nearbyint(width * printSettings().PrnCachedMetrics.DotsPerCm / g.Cols));
  g.RowHeight = static_cast<int>(std::nearbyint(height * printSettings().PrnCachedMetrics.DotsPerCm / g.Rows));
  // Only Frame is filled in, which is what PrnColumnHeads works from; Cells keeps its default.
  g.Frame = {left, top, left + g.Cols * g.ColWidth, top + g.Rows * g.RowHeight};
  return g;
}

}  // namespace

// --- page layouts ------------------------------------------------------------------

TPrnLayout PrnPageLayout(int Rows, int DrawFrames, double Left, double Right, double HeaderTop, double BodyTop,
                         double Bottom, double Footer, double RowHeight, double HeaderGap) {
  // The order of steps matters: the page size comes from the refreshed metrics, the body from page
  // size and margins, and the footer from Body.Bottom, which layoutRows may have moved.
  PrnMetricsRefresh();
  TPrnLayout L;
  reportFont();
  L.PageHeight = printSettings().PrnCachedMetrics.VertRes;
  L.PageWidth = printSettings().PrnCachedMetrics.HorzRes;
  layoutMargins(L, Left, Right, HeaderTop, BodyTop, Bottom, Footer);
  L.Body = {L.LeftMargin, L.BodyTop, L.PageWidth - L.RightMargin, L.PageHeight - L.BottomMargin};
  layoutRows(L, Rows, RowHeight);
  layoutHeader(L, HeaderGap);
  // Nothing reads the footer's bottom edge; it ends where the band layout's does.
  L.Footer = {L.Body.Left, L.Body.Bottom, L.Body.Right, std::max(L.Body.Bottom, L.PageHeight - PrnCm(0.2))};
  PrnLayoutFrames(L, DrawFrames);
  return L;
}

TPrnLayout PrnBandLayout(int Rows, int DrawFrames, int Bands, double Left, double Right, double HeaderTop,
                         double BodyTop, double Bottom, double Footer, double RowHeight, double HeaderGap) {
  PrnMetricsRefresh();
  TPrnLayout L;
  reportFont();
  Bands = std::max(1, Bands);
  L.PageHeight = printSettings().PrnCachedMetrics.VertRes;
  L.PageWidth = printSettings().PrnCachedMetrics.HorzRes;
  // Lays out the first band only; PrnLayoutShift can move the result down to the others. With a
  // page of 3000 dots and 3 bands, the body and footer are measured from a band height of 1000,
  // while PageHeight stays 3000.
  const int bandHeight = printSettings().PrnCachedMetrics.VertRes / Bands;
  layoutMargins(L, Left, Right, HeaderTop, BodyTop, Bottom, Footer);
  L.Body = {L.LeftMargin, L.BodyTop, L.PageWidth - L.RightMargin, bandHeight - L.BottomMargin};
  layoutRows(L, Rows, RowHeight);
  layoutHeader(L, HeaderGap);
  L.Footer = {L.Body.Left, L.Body.Bottom, L.Body.Right, bandHeight - PrnCm(0.2)};
  PrnLayoutFrames(L, DrawFrames);
  return L;
}

// Only the three rectangles move. BodyTop and HeaderTop keep their values, so PrnGridAt, which
// places grids from BodyTop, does not follow the shift.
TPrnLayout PrnLayoutShift(const TPrnLayout& Layout, int Dy) {
  TPrnLayout L = Layout;
  for (TPrnRect* r : {&L.Body, &L.Header, &L.Footer}) {
    r->Top += Dy;
    r->Bottom += Dy;
  }
  return L;
}

void PrnLayoutClear(TPrnLayout& Layout) { Layout = TPrnLayout{}; }

void PrnLayoutFrames(const TPrnLayout& Layout, int Draw) {
  // Any value but 1 draws nothing. The body gets rules both ways, with columns of 0.5 cm; header
  // and footer get horizontal ones only.
  if (Draw != 1) return;
  PrnRuledBox(Layout.Body, PrnCm(0.5), Layout.RowHeight, 3, 0);
  PrnRuledBox(Layout.Header, 0, Layout.RowHeight, 1, 0);
  PrnRuledBox(Layout.Footer, 0, Layout.RowHeight, 1, 0);
}

// --- ruled boxes and tables ---------------------------------------------------------

void PrnRuledBox(const TPrnRect& Rect, int ColWidth, int RowHeight, int Type, int TopOffset) {
  QPainter* p = drawingPainter();
  if (!p) return;
  // The white fill covers whatever lies under the box, so the box must be drawn before its
  // contents. The outline keeps the pen's current colour, while the inner rules are black.
  penWidth(*p, 2);
  brush(*p, Qt::SolidPattern, 0xFFFFFF);
  p->drawRect(qrect(Rect));
  rules(*p, Rect, ColWidth, RowHeight, Type, TopOffset);
}

void PrnRuledFrame(const TPrnRect& Rect, int ColWidth, int RowHeight, int Type, int PenWidth) {
  QPainter* p = printerPainter();
  if (!p) return;
  penWidth(*p, PenWidth);
  // The brush is left as it stands, so the frame is filled with whatever an earlier call set, or
  // not at all after a cleared brush.
  p->drawRect(qrect(Rect));
  rules(*p, Rect, ColWidth, RowHeight, Type, 0);
}

void PrnGridClear(TPrnGrid& Grid) { Grid = TPrnGrid{}; }

// Sets a header strip of HeaderCm on top and divides the rest into equal cells of whole dots. The
// remainder is cut from the right and bottom: a Rect 1000 wide in 3 columns has columns of 333,
// and both Cells and Frame end at 999.
TPrnGrid PrnGridInRect(const TPrnRect& Rect, int Cols, int Rows, double HeaderCm) {
  TPrnGrid g;
  g.Cols = std::max(1, Cols);
  g.Rows = std::max(1, Rows);
  g.HeaderHeight = PrnCm(HeaderCm);
  g.ColWidth = (Rect.Right - Rect.Left) / g.Cols;
  g.RowHeight = (Rect.Bottom - (Rect.Top + g.HeaderHeight)) / g.Rows;
  const int top = Rect.Top + g.HeaderHeight;
  g.Cells = {Rect.Left, top, Rect.Left + g.Cols * g.ColWidth, top + g.Rows * g.RowHeight};
  g.Frame = {Rect.Left, Rect.Top, g.Cells.Right, g.Cells.Bottom};
  return g;
}

TPrnGrid PrnGridAt(const TPrnLayout& Sheet, int Cols, int Rows, double X, double Y, double Width, double Height) {
  // X and Y are distances in centimetres from the left margin and the top of the body, not from
  // the paper's edge.
  const int left = PrnCm(X) + Sheet.LeftMargin;
  const int top = PrnCm(Y) + Sheet.BodyTop;
  return gridAt(left, top, Cols, Rows, Width, Height);
}

TPrnGrid PrnGridFromRect(const TPrnRect& Rect, int Cols, int Rows, double Width, double Height) {
  return gridAt(Rect.Left, Rect.Top, Cols, Rows, Width, Height);
}

void PrnGridRules(const TPrnGrid& Grid, int Type) {
  // The white box goes to the drawing canvas and the rules to the printer canvas, so each is drawn
  // or left out by its own canvas.
  if (QPainter* p = drawingPainter()) {
    penWidth(*p, 2);
    brush(*p, Qt::SolidPattern, 0xFFFFFF);
    p->drawRect(qrect(Grid.Frame));
  }
  QPainter* p = printerPainter();
  if (!p) return;
  blackPen(*p, 1);
  const TPrnRect& c = Grid.Cells;
  if (Type == 1 || Type == 3)
    for (int k = 1; k <= Grid.Rows; ++k) line(*p, c.Left, c.Top + k * Grid.RowHeight, c.Right, c.Top + k * Grid.RowHeight);
  if (Type == 2 || Type == 3)
    for (int k = 1; k <= Grid.Cols; ++k) line(*p, c.Left + k * Grid.ColWidth, c.Top, c.Left + k * Grid.ColWidth, c.Bottom);
}

void PrnColumnHeads(const TPrnGrid& Grid, const std::vector<PBoxTdat>& Columns, int PenWidth, int Size, TColor Color) {
  TPrnCanvas* c = PrnCanvasPrinter();
  if (!c) return;
  QPainter& p = *c->Painter;
  const TPrnRect& f = Grid.Frame;
  penWidth(p, PenWidth);
  p.drawRect(qrect(f));
  const int rows = std::max(1, Grid.Rows);
  const int h = (f.Bottom - f.Top) / rows;
  if (h > 0) {
    penWidth(p, 1);
    for (int k = 1; k < rows; ++k) line(p, f.Left, f.Top + k * h, f.Right, f.Top + k * h);
    // The line below the first row is drawn again at 2 dots, so it stands out from the 1-dot lines
    // between the others. With a single row it falls near the frame's lower edge.
    penWidth(p, 2);
    line(p, f.Left, f.Top + h, f.Right, f.Top + h);
  }
  setSize(p, Size);
  if (Color != PrnKeepColor) c->FontColor = Color;
  // Grid.Cols and the column list may differ in length; the shorter one decides.
  const int cols = std::min<int>(Grid.Cols, static_cast<int>(Columns.size()));
  for (int i = 0; i < cols; ++i) {
    penWidth(p, 2);
    line(p, Columns[i].X, f.Top, Columns[i].X, f.Bottom);
    // A column ends where the next one starts, and the last one drawn has no next, so it runs to
    // the frame's right edge.
    const bool last = i + 1 >= Grid.Cols || i + 1 >= static_cast<int>(Columns.size());
    const int right = last ? f.Right : Columns[i + 1].X;
    // PrnTextCentreBetween lowers the text by 0.156 cm; taking off 0.13 here leaves it about 0.026
    // cm below the frame's top.
    PrnTextCentreBetween(0, f.Top - PrnCm(0.13), Columns[i].X, right, Columns[i].Caption);
  }
}

void PrnGridDraw(const TPrnGrid& Grid, const std::vector<PBoxTdat>& Columns, int CaptionSize, int RuleType,
                 int MarkCols, int FillHeader, int LastCol, TColor MarkColor, TColor HeaderColor) {
  // This must come first, since it fills the whole frame with white. The header fill, the marked
  // columns and then the lines and captions go on top of it in that order.
  PrnGridRules(Grid, RuleType);
  QPainter* p = drawingPainter();
  if (!p) return;
  const TPrnRect& f = Grid.Frame;
  const int headerBottom = f.Top + Grid.HeaderHeight;
  if (FillHeader > 0) {
    brush(*p, Qt::SolidPattern, HeaderColor);
    p->drawRect(qrect({f.Left, f.Top, f.Right, headerBottom}));
  }
  const int n = static_cast<int>(Columns.size());
  // The mark covers the first MarkCols columns and ends at the X of the column after them, so that
  // entry must exist. It runs the full height of the frame, header strip included.
  if (MarkCols > 0 && MarkCols < n) {
    penWidth(*p, 2);
    if (MarkColor == 0) clearBrush(*p);  // 0 marks with an outline only
    else brush(*p, Qt::SolidPattern, MarkColor);
    p->drawRect(qrect({f.Left, f.Top, Columns[MarkCols].X, f.Bottom}));
  }
  const int captionTop = PrnCenterByPoints(CaptionSize, f.Top, headerBottom);
  // LastCol is an index and is itself drawn, which fits the value PrnColumnsFromCm returns.
  for (int i = 0; i <= LastCol && i < n; ++i) {
    penWidth(*p, 2);
    line(*p, Columns[i].X, f.Top, Columns[i].X, f.Bottom);
    PrnTextAt(Columns[i].X + PrnCm(0.1), captionTop, Columns[i].Caption, CaptionSize, PrnBlue);
  }
}

// Makes one entry more than there are offsets; the extra one sits at the right edge and closes the
// last column. The result is the index of the last real column: 3 offsets make 4 entries and
// return 2, and no offsets return -1. Columns without a caption keep an empty one.
int PrnColumnsFromCm(const TPrnRect& Rect, std::vector<PBoxTdat>& Columns, const std::vector<double>& Offsets,
                     const std::vector<std::string>& Captions) {
  const std::size_t n = Offsets.size();
  Columns.assign(n + 1, PBoxTdat{});
  for (std::size_t i = 0; i < n; ++i) {
    Columns[i].X = Rect.Left + PrnCm(Offsets[i]);
    if (i < Captions.size()) Columns[i].Caption = Captions[i];
  }
  Columns[n].X = Rect.Right;
  return static_cast<int>(n) - 1;
}

// Carries the column widths of an on-screen list over to the paper. Without a list or model only
// the optional number column and the closing entries are made.
int PrnColumnsFromListView(const TPrnRect& Rect, std::vector<PBoxTdat>& Columns, bool WithNo,
                           const QTreeView* ListView) {
  Columns.clear();
  struct Col {
    int width;
    std::string caption;
  };
  std::vector<Col> cols;
  int width = 0;
  if (ListView && ListView->model()) {
    const QAbstractItemModel* m = ListView->model();
    for (int i = 0; i < m->columnCount(); ++i) {
      const int w = ListView->isColumnHidden(i) ? 0 : ListView->columnWidth(i);
      // Hidden columns count as 0 wide, and columns of 5 pixels or less are left out with them.
      if (w > 5) cols.push_back({w, sj::fromQ(m->headerData(i, Qt::Horizontal).toString())});
    }
    // The scale is based on the width of the view; the sum of the columns serves only when the
    // view has none yet.
    width = ListView->width();
    if (width <= 0)
      for (const Col& c : cols) width += c.width;
  }
  // The scale is kept in whole tenths: 2000 dots for a view of 300 pixels give 66, so a column of
  // 50 pixels becomes 66 * 50 / 10 = 330 dots. A width of 0 gives scale 0 rather than a division
  // by zero.
  const int s = width > 0 ? (Rect.Right - Rect.Left) * 10 / width : 0;
  int x = Rect.Left;
  if (WithNo) {
    Columns.push_back({x, "No"});
    // The number column takes 1 cm and pushes the others right by that much.
    x += PrnCm(1);
  }
  for (const Col& c : cols) {
    Columns.push_back({x, c.caption});
    x += s * c.width / 10;
  }
  // Two closing entries follow at the right edge, and the result is the index of the second: 4
  // columns make 6 entries and return 5.
  const int made = static_cast<int>(Columns.size());
  Columns.push_back({Rect.Right, {}});
  Columns.push_back({Rect.Right, {}});
  return made + 1;
}

// --- text ---------------------------------------------------------------------------

void PrnFontSet(int Size, TColor Color) {
  TPrnCanvas* c = PrnCanvasDrawing();
  if (!c) return;
  setSize(*c->Painter, Size);
  if (Color != PrnKeepColor) c->FontColor = Color;
}

void PrnTextAt(int X, int Y, const std::string& Text, int Size, TColor Color) {
  PrnFontSet(Size, Color);
  if (TPrnCanvas* c = PrnCanvasDrawing()) PrnCanvasText(*c, X, Y, Text);
}

void PrnTextAtRight(int X, int Y, const std::string& Text, int Size, TColor Color) {
  // The font must be set before the text is measured, since its width depends on the size. X is
  // the right edge of the text.
  PrnFontSet(Size, Color);
  if (TPrnCanvas* c = PrnCanvasDrawing()) PrnCanvasText(*c, X - PrnCanvasTextWidth(*c, Text), Y, Text);
}

// Prints the text as it is, trailing blanks included, in the font and colour already set;
// PrnTextOut trims the right end and uses the printer canvas.
void PrnTextOutPlain(int X, int Y, const std::string& Text) {
  if (TPrnCanvas* c = PrnCanvasDrawing()) PrnCanvasText(*c, X, Y, Text);
}

void PrnTextOut(int X, int Y, const std::string& Text) {
  if (TPrnCanvas* c = PrnCanvasPrinter()) PrnCanvasText(*c, X, Y, TrimBlanksWRight(Text));
}

void PrnTextRect(const TPrnRect& Rect, int X, int Y, const std::string& Text) {
  TPrnCanvas* c = PrnCanvasPrinter();
  if (!c) return;
  QPainter& p = *c->Painter;
  // Saving the painter's state lets restore() bring back the earlier clip, so later text is not
  // cut to Rect.
  p.save();
  p.setClipRect(qrect(Rect), Qt::IntersectClip);
  PrnCanvasText(*c, X, Y, TrimBlanksWRight(Text));
  p.restore();
}

void PrnTextOutRight(int X, int Y, const std::string& Text) {
  if (TPrnCanvas* c = PrnCanvasPrinter()) PrnCanvasText(*c, X - PrnCanvasTextWidth(*c, Text), Y, Text);
}

void PrnTextCentreBetween(int X0, int Y, int Left, int Right, const std::string& Text) {
  TPrnCanvas* c = PrnCanvasPrinter();
  if (!c) return;
  // Left and Right are measured from X0, and the text starts 0.156 cm below Y.
  PrnCanvasText(*c, X0 + PrnCentreOffset(PrnCanvasTextWidth(*c, Text), Left, Right), Y + PrnCm(0.156), Text);
}

// A size of 40 between 100 and 200 starts at 130. A size larger than the space starts before Lo:
// 140 gives 80, so it sticks out evenly on both sides.
int PrnCentreOffset(int Size, int Lo, int Hi) { return Lo + (Hi - Lo - Size) / 2; }

int PrnCenterByPoints(int Points, int Lo, int Hi) {
  if (printSettings().PrnCachedMetrics.DotsPerCm == 0) PrnMetricsRefresh();
  // A point is 1/72 inch: 10 points at 600 dots per inch make 83 dots.
  const int dots = static_cast<int>(std::nearbyint(Points * printSettings().PrnCachedMetrics.LogPixelsY / 72.0));
  return PrnCentreOffset(dots, Lo, Hi);
}

int PrnTextWidth(const std::string& Text, int Size) {
  if (TPrnCanvas* c = PrnCanvasDrawing()) {
    // Measuring leaves Size set on the drawing canvas, so text printed afterwards without a size
    // of its own uses it.
    setSize(*c->Painter, Size);
    return PrnCanvasTextWidth(*c, Text);
  }
  // With no canvas open, the width is measured with the report font on the printer itself, so
  // layouts can be worked out before printing starts.
  return QFontMetrics(PrnFont(PrnFontName, Size), &PrnPrinter()).horizontalAdvance(sj::toQ(Text));
}

// Returns Text unchanged if it fits, else its longest head that leaves room for PrnCutMark, with
// the mark added.
std::string PrnTextFitted(const std::string& Text, int Width, int Size) {
  if (PrnTextWidth(Text, Size) <= Width) return Text;
  const int room = Width - PrnTextWidth(PrnCutMark, Size);
  // The heads of Text end on character starts: the longest that fits.
  std::vector<std::size_t> ends;
  for (std::size_t pos = 0; pos < Text.size(); pos += cp932::charLen(Text, pos)) ends.push_back(pos);
  std::size_t lo = 0, hi = ends.size();  // heads of ends[k] bytes; ends[0] = 0 always fits
  // Halves the range between a head that fits (lo) and one that does not (hi), as a longer head is
  // taken to be wider. With 4 one-byte characters and a mark of 10 dots each and Width 35, room is
  // 25; lo becomes 2, hi 3, and two characters plus the mark remain. If no character fits, the
  // mark stands alone.
  while (lo + 1 < hi) {
    const std::size_t mid = (lo + hi) / 2;
    if (PrnTextWidth(Text.substr(0, ends[mid]), Size) <= room) lo = mid;
    else hi = mid;
  }
  return Text.substr(0, ends.empty() ? 0 : ends[lo]) + PrnCutMark;
}

int PrnSizeToFit(const std::string& Text, int Width, int Size) {
  // Outer blanks are dropped so they do not force a smaller size. The size falls a point at a time
  // until PrnTextFitted returns the text uncut, but not below 6, where the text may still be too
  // wide. A Size of 6 or less comes back unchanged.
  const std::string text = TrimBlanksW(Text);
  while (Size > 6 && PrnTextFitted(text, Width, Size) != text) --Size;
  return Size;
}

// Breaks between characters, not at words. Each step measures the whole run from pos, and a
// character wider than Width still gets a line of its own, so the loop moves on.
std::vector<std::string> PrnTextBroken(const std::string& Text, int Width, int Size) {
  const std::string text = TrimBlanksWRight(Text);
  std::vector<std::string> lines;
  for (std::size_t pos = 0; pos < text.size();) {
    // The longest run of whole characters that fits, at least one.
    std::size_t end = pos + cp932::charLen(text, pos);
    while (end < text.size()) {
      const std::size_t next = end + cp932::charLen(text, end);
      if (PrnTextWidth(text.substr(pos, next - pos), Size) > Width) break;
      end = next;
    }
    lines.push_back(TrimBlanksWRight(text.substr(pos, end - pos)));
    pos = end;
    // A line that goes on does not start with the blanks it broke at.
    while (pos < text.size() && text[pos] == ' ') ++pos;
  }
  // Empty or blank text gives one empty line, so each entry passed to PrnLinesBroken keeps a line
  // in its result.
  if (lines.empty()) lines.emplace_back();
  return lines;
}

std::vector<std::string> PrnLinesBroken(const std::vector<std::string>& Lines, int Width, int Size) {
  std::vector<std::string> out;
  for (const std::string& line : Lines) {
    const std::vector<std::string> parts = PrnTextBroken(line, Width, Size);
    out.insert(out.end(), parts.begin(), parts.end());
  }
  return out;
}

// Centres the text in the box both ways over as many lines as fit, and returns true if its end had
// to be cut. Blank text or a box without width draws nothing and returns false.
bool PrnTextWrappedIn(int Left, int Right, int Top, int Bottom, const std::string& Text, int Size, TColor Color) {
  const std::string text = TrimBlanksW(Text);
  if (text.empty() || Right <= Left) return false;
  if (printSettings().PrnCachedMetrics.DotsPerCm == 0) PrnMetricsRefresh();
  const int width = Right - Left;
  const int size = static_cast<int>(std::nearbyint(Size * printSettings().PrnCachedMetrics.LogPixelsY / 72.0));
  const int pitch = std::max(1, size * 6 / 5);  // a line a fifth higher than its text
  // A box 250 high with a text size of 50 has a pitch of 60 and takes (250 - 10) / 60 = 4 lines.
  // Even a box too low for one line gets one.
  const int room = std::max(1, (Bottom - Top - (pitch - size)) / pitch);
  std::vector<std::string> lines;
  bool cut = false;
  for (std::size_t pos = 0; pos < text.size();) {
    // The last line allowed takes all the text that is left, and PrnTextFitted shortens it if need
    // be; cut records whether it did.
    if (static_cast<int>(lines.size()) == room - 1) {
      const std::string rest = text.substr(pos);
      lines.push_back(PrnTextFitted(rest, width, Size));
      cut = lines.back() != rest;
      break;
    }
    // The longest run of whole characters that fits, at least one.
    std::size_t end = pos + cp932::charLen(text, pos);
    while (end < text.size()) {
      const std::size_t next = end + cp932::charLen(text, end);
      if (PrnTextWidth(text.substr(pos, next - pos), Size) > width) break;
      end = next;
    }
    lines.push_back(text.substr(pos, end - pos));
    pos = end;
  }
  // No gap follows the last line: 4 lines at pitch 60 and size 50 are 230 high, so in a box of 250
  // they start 10 below Top. Text higher than the box starts at Top.
  const int height = static_cast<int>(lines.size()) * pitch - (pitch - size);
  const int y0 = Top + std::max(0, (Bottom - Top - height) / 2);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const int x = Left + std::max(0, (width - PrnTextWidth(lines[k], Size)) / 2);
    PrnTextAt(x, y0 + static_cast<int>(k) * pitch, lines[k], Size, Color);
  }
  return cut;
}

bool PrnTextIn(int Left, int Right, int Y, const std::string& Text, int Size, TColor Color, bool AlignRight) {
  // Blanks at the end would shift right-aligned text away from its edge, so it is trimmed;
  // left-aligned text keeps its indent.
  const std::string text = AlignRight ? TrimBlanksW(Text) : Text;
  if (text.empty()) return false;
  // A Right before Left counts as width 0. The result of the function tells whether the text was
  // cut.
  const std::string shown = PrnTextFitted(text, std::max(0, Right - Left), Size);
  if (AlignRight) PrnTextAtRight(Right, Y, shown, Size, Color);
  else PrnTextAt(Left, Y, shown, Size, Color);
  return shown.size() != text.size() || shown != text;
}

void PrnTextVertical(int X, int Y, int Pitch, int Size, const std::string& Text, TColor Color) {
  TPrnCanvas* c = PrnCanvasPrinter();
  if (!c) return;
  PrnFontNameSet(*c->Painter, PrnFontName);
  setSize(*c->Painter, Size);
  if (Color != PrnKeepColor) c->FontColor = Color;
  // One piece a character: half-width characters are pieces of their own, so
  // a one-byte character never pairs with half of the next.
  int k = 0;
  for (std::size_t pos = 0; pos < Text.size();) {
    const std::size_t len = cp932::charLen(Text, pos);
    // A lead byte without its second byte is not drawn, but k still counts it, so it leaves a gap
    // of one place.
    const bool broken = len == 1 && cp932::isLead(static_cast<unsigned char>(Text[pos]));
    if (!broken) PrnCanvasText(*c, X, Y + k * Pitch, Text.substr(pos, len));
    pos += len;
    ++k;
  }
}

int PrnTextLines(const TPrnRect& Rect, int Pitch, const std::string& Text, int Size, TColor Color) {
  if (Text.empty()) return 0;
  return PrnTextLinesList(Rect, Pitch, txt::splitLines(Text), Size, Color);
}

// Returns the y of the last line drawn, or the first y past Rect.Bottom if lines are left over, so
// a result beyond Bottom means not all were printed. From 0 to 100 at pitch 40, three lines return
// 80 and four return 120. An empty list returns 0.
int PrnTextLinesList(const TPrnRect& Rect, int Pitch, const std::vector<std::string>& Lines, int Size, TColor Color) {
  int y = Rect.Top, last = 0;
  for (const std::string& l : Lines) {
    if (y > Rect.Bottom) return y;
    PrnTextAt(Rect.Left, y, l, Size, Color);
    last = y;
    y += Pitch;
  }
  return last;
}

void PrnCaptionValue(int X1, int Y1, int X2, int Y2, int Size, const std::string& Caption, const std::string& Value) {
  PrnTextAt(X1, Y1, Caption, Size, printSettings().KsysPrnColors.DpTaitK);
  // The value is printed two points larger than its caption.
  PrnTextAt(X2, Y2, Value, Size + 2, printSettings().KsysPrnColors.DpTaitSub);
}

// --- lines and boxes ------------------------------------------------------------

void PrnLine(const TPrnRect& Rect, int Width, PrnPen Style, TColor Color) {
  QPainter* p = printerPainter();
  if (!p) return;
  QPen pen(QBrush(ColorToQ(Color)), Width, qtPen(Style), Qt::FlatCap, Qt::MiterJoin);
  p->setPen(pen);
  line(*p, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
  // The pen goes back to black because penWidth keeps the colour for later boxes. Width and style
  // stay as set here.
  pen.setColor(Qt::black);
  p->setPen(pen);
}

void PrnBox(const TPrnRect& Rect, PrnPen PenStyle, int PenWidth, PrnBrush BrushStyle, TColor BrushColor) {
  QPainter* p = drawingPainter();
  if (!p) return;
  penWidth(*p, PenWidth, qtPen(PenStyle));
  brush(*p, qtBrush(BrushStyle), BrushColor);
  p->drawRect(qrect(Rect));
  // The brush is cleared because PrnRuledFrame and PrnColumnHeads draw with the current one and
  // would fill their boxes with this colour.
  clearBrush(*p);
}

// The brush stays set after the call, unlike in PrnBox and PrnRoundBoxPen.
void PrnRoundBox(const TPrnRect& Rect, int RoundW, int RoundH, int PenWidth, PrnBrush BrushStyle, TColor BrushColor) {
  QPainter* p = drawingPainter();
  if (!p) return;
  penWidth(*p, PenWidth);
  brush(*p, qtBrush(BrushStyle), BrushColor);
  p->drawRoundedRect(QRectF(qrect(Rect)), RoundW / 2.0, RoundH / 2.0);
}

void PrnRoundBoxPen(const TPrnRect& Rect, int RoundW, int RoundH, int PenWidth, PrnBrush BrushStyle, TColor PenColor,
                    TColor BrushColor) {
  QPainter* p = drawingPainter();
  if (!p) return;
  p->setPen(QPen(QBrush(ColorToQ(PenColor)), PenWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  brush(*p, qtBrush(BrushStyle), BrushColor);
  p->drawRoundedRect(QRectF(qrect(Rect)), RoundW / 2.0, RoundH / 2.0);
  clearBrush(*p);
  // Without this, PenColor would carry over to later boxes, as penWidth changes only width and
  // style.
  blackPen(*p, PenWidth);
}

// --- pictures ---------------------------------------------------------------------

namespace {

// The file in dir whose name is name, ignoring case when no exact match exists
// (photo names made on Windows need not match the case of the files).
QString findFile(const QString& dir, const QString& name) {
  const QString exact = dir + u'/' + name;
  // The folder is listed only when the exact name fails. An empty result means no match.
  if (QFileInfo(exact).isFile()) return exact;
  const QStringList entries = QDir(dir).entryList(QDir::Files | QDir::Hidden);
  for (const QString& e : entries)
    if (e.compare(name, Qt::CaseInsensitive) == 0) return dir + u'/' + e;
  return {};
}

}  // namespace

bool PrnPictureFile(const TPrnRect& Rect, const std::string& Folder, const std::string& FileName) {
  const std::string name = syspath::bareName(txt::trimControls(FileName));
  std::string path;
  if (!Folder.empty() && !name.empty()) {
    const QString dir = syspath::toQ(Folder);
    const QString n = syspath::toQ(name);
    QString found;
    // A name without a dot is tried as a .bmp first and then as a .jpg, so the bitmap wins if both
    // exist.
    if (!n.contains(u'.')) {
      found = findFile(dir, n + QStringLiteral(".bmp"));
      if (found.isEmpty()) found = findFile(dir, n + QStringLiteral(".jpg"));
    } else {
      found = findFile(dir, n);
    }
    if (!found.isEmpty()) path = syspath::fromQ(found);
  }
  // When no file is found the path is empty, and the call is still made, so the frame is drawn
  // around the place of the picture.
  return PrnPictureFileDraw(Rect, path);
}

bool PrnPictureFileDraw(const TPrnRect& Rect, const std::string& Path) {
  QPainter* p = printerPainter();
  if (!p) return false;
  // Only a picture wider than 200 dots gets a frame. blackPen comes first because roundFrame keeps
  // the pen's colour.
  if (Rect.Width() > 200) {
    blackPen(*p, 2);
    roundFrame(*p, Rect, 30, 30, 2);
  }
  TPrnPicture picture;
  return PrnPictureLoadDraw(p, Rect, picture, Path);
}

// --- titles, page numbers, dates and marks ------------------------------------------

// Written in its own form, not the short date format, which depends on
// whether the menu tables happen to be open.
std::string PrnDateText(sysclock::TDateTime Date) { return DateText(2, Date); }

void PrnTitleBox(const TPrnRect& Rect, const std::string& Title, const std::string& SubTitle,
                 sysclock::TDateTime Date, int PageNo, int Type, int TitleSize, int SubSize, int UserSize,
                 int FooterTop) {
  TPrnCanvas* c = PrnCanvasDrawing();
  if (!c) return;
  roundFrame(*c->Painter, {Rect.Left, Rect.Top, Rect.Right, Rect.Bottom - PrnCm(0.04)}, 30, 30, 3);
  const int y0 = Rect.Top + PrnCm(0.1);
  const int x = Rect.Right - PrnCm(2);
  // The underline covers the title and the page number, and is switched off before the date. It
  // lives in the painter's font, so it would otherwise stay on for all later text.
  setUnderline(c, true);
  PrnTextAt(Rect.Left + PrnCm(2), y0, Title, TitleSize, printSettings().KsysPrnColors.DpTait);
  PrnTextAt(x, y0, txt::format("PNo:%4d", PageNo), 10, printSettings().KsysPrnColors.DpTait);
  setUnderline(c, false);
  PrnTextAt(x, y0 + PrnCm(0.4), PrnDateText(Date), 8, printSettings().KsysPrnColors.DpTaitSub);
  // Type 1 puts the subtitle and user name inside the box, types 3 and 4 put the user name at
  // FooterTop, and only 3 adds the subtitle there. Other types print neither.
  switch (Type) {
    case 1: {
      const int y = y0 + PrnCm(0.8);
      if (!SubTitle.empty()) PrnTextAt(Rect.Left + PrnCm(2), y, SubTitle, SubSize, printSettings().KsysPrnColors.DpTaitSub);
      PrnUserName(Rect.Right, y, UserSize);
      break;
    }
    case 3:
    case 4: {
      const int y = FooterTop + PrnCm(0.05);
      PrnUserName(Rect.Right, y, UserSize);
      if (Type == 3) PrnTextAt(Rect.Left, y, SubTitle, SubSize, printSettings().KsysPrnColors.DpTaitSub);
      break;
    }
    default: break;
  }
}

void PrnPagedTitleBox(const TPrnRect& Rect, const std::string& Title, const std::string& SubTitle,
                      const std::string& Text, int PageNo) {
  TPrnCanvas* c = PrnCanvasDrawing();
  if (!c) return;
  // The frame stops 0.35 cm above Rect.Bottom, and the title and text are placed by this shortened
  // height.
  const int bottom = Rect.Bottom - PrnCm(0.35);
  roundFrame(*c->Painter, {Rect.Left, Rect.Top, Rect.Right, bottom}, 30, 30, 3);
  const int y0 = Rect.Top + PrnCm(0.1);
  PrnTextAt(Rect.Left + PrnCm(1), y0 + (bottom - y0) / 3 - PrnCm(0.2), Title, 18, printSettings().KsysPrnColors.DpTait);
  const int x = (Rect.Right - Rect.Left) / 2;
  PrnTextAt(x, y0, SubTitle, 14, printSettings().KsysPrnColors.DpTait);
  PrnTextAt(x, y0 + (bottom - y0) / 2 + PrnCm(0.1), Text, 10, printSettings().KsysPrnColors.DpTaitSub);
  PrnPageNoDate(Rect, PageNo);
}

void PrnPageNoDate(const TPrnRect& Rect, int PageNo) {
  const int y = Rect.Top + PrnCm(0.1);
  // The page number starts 1.1 cm and the date 1.5 cm left of the right edge, with the date 0.4 cm
  // lower. The date is that of printing.
  PrnTextAt(Rect.Right + PrnCm(0.4) - PrnCm(1.5), y, txt::format("p.%3d", PageNo), 8, 0);
  PrnTextAt(Rect.Right - PrnCm(1.5), y + PrnCm(0.4), PrnDateText(sysclock::now()), 8, 0);
}

void PrnDateMark(const TPrnRect& Rect) {
  PrnTextAtRight(Rect.Right - PrnCm(0.2), Rect.Top + PrnCm(0.2), PrnDateText(sysclock::now()), 9, 0);
}

void PrnFooterLine(const TPrnRect& Rect, const std::string& Text, int Size) {
  const int y = Rect.Top + PrnCm(0.1);
  if (!Text.empty()) PrnTextAt(Rect.Left + PrnCm(1), y, Text, Size, 0);
  // The user name is printed even when Text is empty.
  PrnUserName(Rect.Right, y, 9);
}

void PrnUserName(int XRight, int Y, int Size) {
  // Without a registered short name nothing is printed. Otherwise the name ends 0.5 cm left of
  // XRight.
  if (userSettings().UsrToroku.ShortName.empty()) return;
  PrnTextAtRight(XRight - PrnCm(0.5), Y, userSettings().UsrToroku.ShortName, Size, printSettings().KsysPrnColors.DpUsrName);
}

void PrnCentreMark(const TPrnLayout& Layout, int Bands) {
  const int b = std::max(1, Bands);
  // Puts the mark near the middle of the first band: with PageHeight 3000 and 1 cm of 100 dots,
  // one band gives 3100 / 2 = 1550 and two give 3050 / 4 = 762.
  PrnTextAt(PrnCm(1), (Layout.PageHeight + PrnCm(1) / b) / (2 * b), "<", 7, printSettings().KsysPrnColors.DpH5);
}
