/*
 * Turns what a painter draws into a list of entries in drawing order, which a test can measure
 * without rendering anything. The engine's draw methods fetch the painter's current state through
 * op, add the geometry and append to ops; the device supplies the metrics and returns filtered
 * copies of the list. PrnRecording begins its painter before registering it as the printer's
 * canvas, and its destructor undoes this in reverse. usePdfPrinter works on the printer object
 * itself and records nothing.
 */
#include "tests/common/PrnRecorder.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainterPath>
#include <cmath>
#include <QPrinter>

#include "foundation/print/PrinterUtils.h"
#include "foundation/seams/Screens.h"

RecOp RecEngine::op(RecOp::Kind k) const {
  RecOp o;
  o.kind = k;
  if (QPainter* p = painter()) {
    o.pen = p->pen().color();
    // NoPen is stored as width 0, which a cosmetic pen of width 0 also gives.
    o.penWidth = p->pen().style() == Qt::NoPen ? 0 : p->pen().widthF();
    o.brush = p->brush().style();
    o.brushColor = p->brush().color();
    o.pointSize = p->font().pointSizeF();
    o.underline = p->font().underline();
  }
  return o;
}

void RecEngine::drawLines(const QLineF* lines, int n) {
  for (int i = 0; i < n; ++i) {
    RecOp o = op(RecOp::Line);
    o.line = lines[i];
    ops.push_back(o);
  }
}

void RecEngine::drawLines(const QLine* lines, int n) {
  for (int i = 0; i < n; ++i) {
    const QLineF l(lines[i]);
    drawLines(&l, 1);
  }
}

void RecEngine::drawRects(const QRectF* rects, int n) {
  for (int i = 0; i < n; ++i) {
    RecOp o = op(RecOp::Rect);
    o.rect = rects[i];
    ops.push_back(o);
  }
}

void RecEngine::drawRects(const QRect* rects, int n) {
  for (int i = 0; i < n; ++i) {
    const QRectF r(rects[i]);
    drawRects(&r, 1);
  }
}

void RecEngine::drawPath(const QPainterPath& path) {
  RecOp o = op(RecOp::Path);
  // Only the bounds of the path are kept, without the pen's width, so different shapes in the same
  // box record alike.
  o.rect = path.boundingRect();
  ops.push_back(o);
}

void RecEngine::drawPolygon(const QPointF* points, int n, PolygonDrawMode) {
  QPainterPath path;
  if (n > 0) path.moveTo(points[0]);
  for (int i = 1; i < n; ++i) path.lineTo(points[i]);
  drawPath(path);
}

void RecEngine::drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) {
  RecOp o = op(RecOp::Image);
  o.rect = r;
  ops.push_back(o);
}

void RecEngine::drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) {
  RecOp o = op(RecOp::Image);
  o.rect = r;
  ops.push_back(o);
}

void RecEngine::drawTextItem(const QPointF& p, const QTextItem& item) {
  // Qt hands one text over in runs of one script each (kanji, kana, latin);
  // a run that continues the last one on its line is the same text.
  if (!ops.empty() && ops.back().kind == RecOp::Text && ops.back().pos.y() == p.y() &&
      std::abs(ops.back().pos.x() + ops.back().textWidth - p.x()) < 1.5) {
    // A run at x 100, 40 wide, is continued by one at 141 on the same baseline, while one at 142
    // starts a new entry. The joined text is measured again as a whole, so the next run is
    // compared with its new end; pen and font stay those of the first run.
    RecOp& last = ops.back();
    last.text += item.text();
    if (QPainter* pa = painter()) last.textWidth = pa->fontMetrics().horizontalAdvance(last.text);
    last.rect.setWidth(last.textWidth);
    return;
  }
  RecOp o = op(RecOp::Text);
  o.text = item.text();
  o.pos = p;
  if (QPainter* pa = painter()) o.textWidth = pa->fontMetrics().horizontalAdvance(o.text);
  o.rect = QRectF(p.x(), p.y() - item.ascent(), o.textWidth, item.ascent() + item.descent());
  ops.push_back(o);
}

std::vector<RecOp> RecDevice::ops(RecOp::Kind k) const {
  std::vector<RecOp> out;
  for (const RecOp& o : engine_.ops)
    if (o.kind == k) out.push_back(o);
  return out;
}

std::vector<QString> RecDevice::texts() const {
  std::vector<QString> out;
  for (const RecOp& o : ops(RecOp::Text)) out.push_back(o.text);
  return out;
}

int RecDevice::metric(PaintDeviceMetric m) const {
  switch (m) {
    case PdmWidth: return width_;
    case PdmHeight: return height_;
    // Cut to whole millimetres: 5000 dots at 600 dpi are 211.67 mm and give 211.
    case PdmWidthMM: return int(width_ * 25.4 / dpi_);
    case PdmHeightMM: return int(height_ * 25.4 / dpi_);
    case PdmNumColors: return 0x7fffffff;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return dpi_;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return QPaintDevice::metric(m);
  }
}

PrnRecording::PrnRecording(int dpi) : device_(dpi, 5000, 7100) {
  painter_.begin(&device_);
  PrnSetPrinterCanvas(&painter_);
  PrnSetCanvas(nullptr);
}

PrnRecording::~PrnRecording() {
  // The canvas is withdrawn while the painter is still active, so no ended painter stays
  // registered.
  PrnSetPrinterCanvas(nullptr);
  painter_.end();
}

void usePdfPrinter(int dpi, int orientation) {
  screens::printerProbe.install([] { return false; });
  PrnPrinterSelect();
  PrnPrinter().setResolution(dpi);
  PrnPrinter().setPageOrientation(orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
  // Emptied last, so that no metrics cached under earlier settings outlive the new resolution and
  // orientation.
  printSettings().PrnCachedMetrics = TPrnMetrics{};
}
