/*
 * Works out where everything of a radar chart goes from pairs of intake and requirement, then
 * paints it. EiyouRadarDraw runs the sequence: background, requirement into
 * facility().RadarShoyou, axes from RadarAxes, painting by RadarChartDraw. The requirement travels
 * through that shared facility state and not through a parameter, so it must be loaded before the
 * axes are built. RadarGeometry touches no painter; it needs only the label sizes, measured
 * through a callback or handed in.
 */
#include "evaluation/charts/PChart.h"

#include "core/data/DM2.h"
#include "core/data/DM2Fields.h"
#include "core/data/Facility.h"
#include "core/records/KMBKon.h"
#include "core/menus/KonValFanc.h"
#include "foundation/controls/PColor.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/text/QtSjis.h"
#include "platform/Cp932.h"
#include "platform/Text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <cmath>
#include <numbers>


namespace {

constexpr int kMaxNutrientAxes = 10;
// The low byte is red and the high byte blue: 0x0000FF is red, 0x00FFFF yellow and 0xFFFF00 aqua.
constexpr TColor kPink = 0xF3BEFE, kAqua = 0xFFFF00, kYellow = 0x00FFFF, kRed = 0x0000FF, kFuchsia = 0xFF00FF,
                 kIntake = 0xFF9D9D, kBlack = 0, kWhite = 0xFFFFFF;

// Halves to the even neighbour (the default rounding mode).
int roundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Screen y grows downwards, so the sine is subtracted to make an angle of pi/2 point up.
QPoint axisPoint(QPoint c, double angle, double d) {
  return {c.x() + roundEven(std::cos(angle) * d), c.y() - roundEven(std::sin(angle) * d)};
}

QPolygon polygonOf(const std::vector<QPoint>& pts) { return QPolygon(QList<QPoint>(pts.begin(), pts.end())); }

}  // namespace

void ChartMxVRead(db::Table& t) {
  if (!t.active() || t.recordCount() <= 0 || t.eof() || t.fieldIndex(fn::ChartMxV) < 0) return;
  db::Field f = t.fieldByName(fn::ChartMxV);
  if (!f.isNull()) facility().ChartMxV = static_cast<int>(f.asLargeInt());
}

void ChartMxVRead() {
  if (hasDataModule()) ChartMxVRead(dataModule().TbKsysmas);
}

bool RadarShortLabels(int Radius, bool Printer) { return Printer ? Radius <= 80 : Radius <= 30; }

TRadarGeometry RadarGeometry(QPoint c, int R, int MaxV, const std::vector<TRadarAxis>& Axes,
                             const TRadarMeasure& Measure) {
  // Without a measure each size is QSize(), which is -1 by -1, so such a label moves by at most
  // one pixel from its axis point.
  std::vector<QSize> sizes;
  sizes.reserve(Axes.size());
  for (const TRadarAxis& a : Axes) sizes.push_back(Measure ? Measure(a.Label) : QSize());
  return RadarGeometry(c, R, MaxV, Axes, sizes);
}

TRadarGeometry RadarGeometry(QPoint c, int R, int MaxV, const std::vector<TRadarAxis>& Axes,
                             const std::vector<QSize>& LabelSizes) {
  TRadarGeometry g;
  g.Rmax = roundEven(R * static_cast<double>(MaxV) / 100.0);
  g.Aqua = roundEven(R * 1.05);
  // The product comes first because the division is integral: R = 33 gives 264 / 10 = 26, while 8
  // / 10 on its own would be 0.
  g.Yellow = R * 8 / 10;
  g.Red = R * 4 / 10;
  const int n = static_cast<int>(Axes.size());
  // Without an axis there is no angle step: the caller draws the background only.
  if (n == 0) return g;
  const double step = 2 * std::numbers::pi / n;
  const double labelDist = R * 1.2;
  for (int k = 0; k < n; ++k) {
    const TRadarAxis& a = Axes[static_cast<std::size_t>(k)];
    // Subtracting the step turns clockwise from the top: with four axes, axis 1 has angle 0 and
    // points right.
    const double angle = std::numbers::pi / 2 - k * step;
    g.Angle.push_back(angle);
    g.Outer.push_back(axisPoint(c, angle, g.Rmax));
    g.AquaPts.push_back(axisPoint(c, angle, g.Aqua));
    // An empty or zero requirement is no requirement: nothing to divide by,
    // and the axis never shows as met.
    int d = a.Shoyou > 0 ? roundEven(a.Intake / a.Shoyou * R - 3) : 0;
    // With R = 100 and MaxV = 120, an intake of 60 against 80 gives 75 - 3 = 72. A ratio of 1.25
    // gives 122, which is cut to Rmax = 120 and marked as over; a ratio of 1.2 gives 117 and is
    // not.
    bool over = false;
    if (d > g.Rmax) {
      d = g.Rmax;
      over = true;
    } else if (d < 1) {
      // No intake gives -3 and no requirement gives 0; both become 5, so the intake polygon keeps
      // a visible corner on that axis.
      d = 5;
    }
    g.Dist.push_back(d);
    g.Over.push_back(over);
    g.IntakePts.push_back(axisPoint(c, angle, d));
    const QPoint p = axisPoint(c, angle, labelDist);
    const QSize s = static_cast<std::size_t>(k) < LabelSizes.size() ? LabelSizes[static_cast<std::size_t>(k)] : QSize();
    int x = p.x(), y = p.y();
    // A label left of the centre ends at its point, one right of it starts there, and one straight
    // above or below is centred. The equality test works for the top axis because axisPoint rounds
    // the tiny cosine of pi/2 to an offset of 0. The vertical placing follows the same pattern.
    if (x < c.x()) x -= s.width();
    else if (x == c.x()) x = x - s.width() / 2 + 1;
    if (y < c.y()) y -= s.height();
    else if (y == c.y()) y = y - s.height() / 2 + 1;
    g.LabelAt.push_back({x, y});
  }
  return g;
}

int RadarLabelSize(int R, bool Printer) { return Printer ? (R > 80 ? 8 : 6) : 7; }

TRadarMeasure RadarLabelMeasure(const QFontMetrics& Metrics) {
  return [&Metrics](const std::string& label) {
    // Comparing the first character's length with the whole length also catches a lone two-byte
    // CP932 character, which a test for size 1 would miss.
    std::string s(txt::trimSpace(label));
    // A single character is measured with a blank after it.
    if (!s.empty() && cp932::charLen(s, 0) == s.size()) s += ' ';
    return QSize(Metrics.horizontalAdvance(sj::toQ(s)), Metrics.height());
  };
}

bool RadarOnPrinter(const QPainter& Canvas) {
  const TPrnCanvas* printer = PrnCanvasPrinter();
  // Comparing the devices too recognises a painter other than the engine's own that draws on the
  // same device.
  return printer && printer->Painter &&
         (printer->Painter == &Canvas || printer->Painter->device() == Canvas.device());
}

// Paints from the outermost shape inwards, since every filled shape covers what lies under it;
// another order would hide the inner bands. Printer affects only the text colour and the default
// label size here.
void RadarChartDraw(QPainter& p, QPoint c, int R, const std::vector<TRadarAxis>& Axes, bool Printer,
                    int LabelSize) {
  if (Axes.empty()) return;
  p.save();
  QFont font = PrnFont(PrnFontName, LabelSize > 0 ? LabelSize : RadarLabelSize(R, Printer));
  font.setBold(true);
  p.setFont(font);
  const QColor textColor = ColorToQ(Printer ? kBlack : kWhite);
  QFont plain = font;
  plain.setBold(false);
  // The labels are drawn in the plain font, so they are measured in it, and on the painter's own
  // device, because a point size takes a different number of pixels on paper than on a screen.
  const QFontMetrics fm(plain, p.device());
  const TRadarGeometry g = RadarGeometry(c, R, facility().ChartMxV, Axes, RadarLabelMeasure(fm));

  const QPen black(ColorToQ(kBlack), 1);
  p.setPen(black);
  p.setBrush(ColorToQ(kPink));
  p.drawPolygon(polygonOf(g.Outer));
  p.setBrush(ColorToQ(kAqua));
  p.drawPolygon(polygonOf(g.AquaPts));
  p.setPen(QPen(ColorToQ(kFuchsia), 1));
  p.setBrush(ColorToQ(kYellow));
  p.drawEllipse(c, g.Yellow, g.Yellow);
  p.setPen(black);
  p.setBrush(ColorToQ(kRed));
  p.drawEllipse(c, g.Red, g.Red);
  p.setBrush(ColorToQ(kIntake));
  p.drawPolygon(polygonOf(g.IntakePts));

  p.setFont(plain);
  p.setBrush(Qt::NoBrush);
  // The axis lines come after the intake polygon so that it does not cover them; an axis cut at
  // the maximum is red and thicker.
  for (std::size_t k = 0; k < Axes.size(); ++k) {
    p.setPen(g.Over[k] ? QPen(ColorToQ(kRed), 2) : QPen(ColorToQ(kYellow), 1));
    p.drawLine(c, g.Outer[k]);
  }
  p.setPen(textColor);
  // drawText takes the baseline while LabelAt holds the top-left corner, hence the added ascent.
  for (std::size_t k = 0; k < Axes.size(); ++k)
    p.drawText(g.LabelAt[k].x(), g.LabelAt[k].y() + fm.ascent(), sj::toQ(Axes[k].Label));
  p.restore();
}

std::vector<TRadarAxis> RadarAxes(int Mode, const std::string& DietType, const TEiyouRec& Intake, int Radius,
                                  bool Printer) {
  std::vector<TRadarAxis> axes;
  if (Mode == 1) {
    const TEiyouSelRec sel = ShokuShEiKoumoku(DietType);
    for (int item : sel.Items) {
      // The limit counts the axes already taken, so items skipped below do not use up a place.
      if (static_cast<int>(axes.size()) >= kMaxNutrientAxes) break;
      const TEiyouSet& shown = nutrientItems().EiyouSelSet;
      // The range is checked before the lookup, so an item number outside the set is skipped and
      // never passed to test.
      if (item <= 0 || item >= static_cast<int>(shown.size()) || !shown.test(static_cast<std::size_t>(item))) continue;
      axes.push_back({facility().RadarShoyou[item], Intake[item], EiyouItemLabelOf(item)});
    }
  } else if (Mode == 2) {
    const auto& labels = RadarShortLabels(Radius, Printer) ? RadarGroupLabelsShort : RadarGroupLabelsLong;
    // Group k sits k places after EiyouNoBinSlot, but its label is at k - 1: group 1 takes the
    // first label.
    for (int k = 1; k <= EiyouBinCount; ++k)
      axes.push_back({facility().RadarShoyou[EiyouNoBinSlot + k], Intake[EiyouNoBinSlot + k],
                      labels[static_cast<std::size_t>(k - 1)]});
  }
  // A Mode other than 1 or 2 ends here without axes, and RadarChartDraw then paints nothing.
  return axes;
}

void EiyouRadarDraw(QPainter& Canvas, const QRect& Rect, int Radius, int Mode, const std::string& MealText,
                    const std::string& DietType, const TEiyouRec& Intake, int LabelSize) {
  const QPoint c(Rect.left() + Rect.width() / 2, Rect.top() + Rect.height() / 2);
  const bool printer = RadarOnPrinter(Canvas);
  if (!printer) Canvas.fillRect(Rect, Qt::black);
  if (DietType.empty() || MealText.empty()) return;
  int meal = AsaYuuIndex(MealText);
  // An index outside 0 to 4, negative ones included, asks for the requirement of meal 5.
  if (meal < 0 || meal > 4) meal = 5;
  // Must come before RadarAxes, which reads RadarShoyou; otherwise the chart would use the
  // requirement left by the previous one.
  ShoyouryouMealGet(konSession().KonMode, DietType, meal, facility().RadarShoyou);
  RadarChartDraw(Canvas, c, Radius, RadarAxes(Mode, DietType, Intake, Radius, printer), printer, LabelSize);
}

void KonEiyouRadarDraw(QPainter& Canvas, const QRect& Rect, int Link, const TEiyouRec& Intake, int Radius) {
  // Here not even the background is painted, whereas a menu without a meal text or diet type still
  // gets it on a screen.
  if (Link <= 0) return;
  const TcKon k = KonHeadRead(Link, konSession().KonKind);
  EiyouRadarDraw(Canvas, Rect, Radius, 1, k.MealText.str(), k.KonShubetsu.str(), Intake);
}
