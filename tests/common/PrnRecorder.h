// A paint device that records what is drawn on it (lines, rectangles, paths,
// texts, images) with the pen, brush and font of the moment, so that the print
// engine's geometry can be checked without looking at pixels.
#pragma once
#include <QColor>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

struct RecOp {
  enum Kind { Line, Rect, Path, Text, Image } kind = Line;
  QLineF line;
  QRectF rect;      // rectangles, path bounds, image targets, text bounds
  QString text;
  QPointF pos;      // text baseline origin
  double textWidth = 0;
  QColor pen;
  double penWidth = 0;
  Qt::BrushStyle brush = Qt::NoBrush;
  QColor brushColor;
  double pointSize = 0;
  bool underline = false;
};

class RecEngine : public QPaintEngine {
 public:
  RecEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  Type type() const override { return QPaintEngine::User; }
  void drawLines(const QLineF* lines, int n) override;
  void drawLines(const QLine* lines, int n) override;
  void drawRects(const QRectF* rects, int n) override;
  void drawRects(const QRect* rects, int n) override;
  void drawPath(const QPainterPath& path) override;
  void drawPolygon(const QPointF* points, int n, PolygonDrawMode mode) override;
  void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override;
  void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags flags) override;
  void drawTextItem(const QPointF& p, const QTextItem& textItem) override;

  std::vector<RecOp> ops;

 private:
  RecOp op(RecOp::Kind k) const;
};

class RecDevice : public QPaintDevice {
 public:
  RecDevice(int dpi, int width, int height) : dpi_(dpi), width_(width), height_(height) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  std::vector<RecOp>& ops() { return engine_.ops; }
  std::vector<RecOp> ops(RecOp::Kind k) const;
  std::vector<QString> texts() const;

 protected:
  int metric(PaintDeviceMetric m) const override;

 private:
  int dpi_, width_, height_;
  mutable RecEngine engine_;
};

// The printer in PDF mode (no printer on the machine) at dpi, in the given
// orientation, with the metrics cache emptied.
void usePdfPrinter(int dpi, int orientation = 0);

// A recording that stands for the printer's canvas (and so also the drawing
// canvas) while it lives.
class PrnRecording {
 public:
  explicit PrnRecording(int dpi = 600);
  ~PrnRecording();
  RecDevice& device() { return device_; }
  QPainter& painter() { return painter_; }
  std::vector<RecOp> ops(RecOp::Kind k) const { return device_.ops(k); }
  std::vector<QString> texts() const { return device_.texts(); }
  void clear() { device_.ops().clear(); }

 private:
  RecDevice device_;
  QPainter painter_;
};
