// The sufficiency radar chart: how far an intake meets the requirement of a
// diet type for a meal, one axis per shown nutrient item (up to ten) or per
// food group (twelve), the distance from the centre being intake /
// requirement, over bands at 40 %, 80 %, 105 % and the chart maximum.
// Draws on any painter; on the print engine's printer canvas nothing is
// filled and the texts are black, elsewhere the chart stands on black.
// The geometry is worked out apart from the painting (RadarGeometry).
#pragma once
#include "core/nutrients/KonEiy.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QFontMetrics;
class QPainter;

namespace db {
class Table;
}

// The chart limit ChartMxV and the requirement of the last chart RadarShoyou
// are the facility's (core/data/SysPara.h).

// ChartMxV from the current row of "Ksysmas" (the data module's when no
// table is given); unchanged when there is no row or the field is empty.
void ChartMxVRead();
void ChartMxVRead(db::Table& Ksysmas);

// The labels of the twelve food-group axes, short (one character) and long.
inline constexpr std::array<const char*, EiyouBinCount> RadarGroupLabelsShort = {
    "魚", "肉", "卵", "豆", "乳", "緑", "淡", "果", "穀", "芋", "砂", "油"};
inline constexpr std::array<const char*, EiyouBinCount> RadarGroupLabelsLong = {
    "魚", "肉", "卵", "豆", "乳", "緑菜", "淡菜", "果実", "穀類", "芋", "砂糖", "油脂"};

// Whether food-group axes of a chart of Radius take the short labels: up to
// radius 80 on paper, up to 30 on a screen.
bool RadarShortLabels(int Radius, bool Printer);

// One axis: the requirement, the intake and the label (CP932).
struct TRadarAxis {
  double Shoyou = 0;
  double Intake = 0;
  std::string Label;
};

// Where everything of a chart goes; one entry per axis in every list.
struct TRadarGeometry {
  int Rmax = 0;    // the chart maximum: Round(R x ChartMxV / 100)
  int Aqua = 0;    // the 105 % band: Round(R x 1.05)
  int Yellow = 0;  // the 80 % circle: R x 8 div 10
  int Red = 0;     // the 40 % circle: R x 4 div 10
  std::vector<double> Angle;     // axis 0 up, the others clockwise
  std::vector<QPoint> Outer;     // the axis points at Rmax (the pink band and the axis lines)
  std::vector<QPoint> AquaPts;   // the axis points at Aqua
  std::vector<int> Dist;         // the intake's distance on each axis
  std::vector<QPoint> IntakePts;
  std::vector<bool> Over;        // the intake reached the chart maximum
  std::vector<QPoint> LabelAt;   // the top-left of each label
};

// The label's size as the painter's font measures it.
using TRadarMeasure = std::function<QSize(const std::string& Label)>;

// The geometry of a chart of radius R around Centre with limit MaxV percent.
// No axes give an empty geometry (band radii only).
TRadarGeometry RadarGeometry(QPoint Centre, int R, int MaxV, const std::vector<TRadarAxis>& Axes,
                             const TRadarMeasure& Measure);
// The same with every label's size measured beforehand, one per axis.
TRadarGeometry RadarGeometry(QPoint Centre, int R, int MaxV, const std::vector<TRadarAxis>& Axes,
                             const std::vector<QSize>& LabelSizes);

// The size in points of the labels of a chart of radius R: on paper 8 above
// radius 80, else 6; 7 on a screen.
int RadarLabelSize(int R, bool Printer);

// How the chart measures a label in the font of Metrics (which must outlive
// the measure): the label without its blanks, a single character with one
// blank after it.
TRadarMeasure RadarLabelMeasure(const QFontMetrics& Metrics);

// Whether Canvas paints on the print engine's printer canvas.
bool RadarOnPrinter(const QPainter& Canvas);

// The chart's bands, intake polygon, axes and labels (no background); nothing
// without axes. The labels are LabelSize points, RadarLabelSize for 0.
void RadarChartDraw(QPainter& Canvas, QPoint Centre, int R, const std::vector<TRadarAxis>& Axes, bool Printer,
                    int LabelSize = 0);

// The axes of a chart: Mode 1 the shown items of the diet type's selection
// (ShokuShEiKoumoku), at most ten; Mode 2 the twelve food groups. Requirements from RadarShoyou.
std::vector<TRadarAxis> RadarAxes(int Mode, const std::string& DietType, const TEiyouRec& Intake, int Radius,
                                  bool Printer);

// The chart of Intake in Rect: the background (black on a screen, nothing on
// paper); with a diet type and a meal text RadarShoyou := the requirement for
// that meal and the chart of Mode (1 nutrients, 2 food groups) over it, its
// labels LabelSize points (RadarLabelSize for 0).
void EiyouRadarDraw(QPainter& Canvas, const QRect& Rect, int Radius, int Mode, const std::string& MealText,
                    const std::string& DietType, const TEiyouRec& Intake, int LabelSize = 0);

// The nutrient chart of menu Link of the current menu kind, with its meal text
// and diet type; nothing for Link <= 0.
void KonEiyouRadarDraw(QPainter& Canvas, const QRect& Rect, int Link, const TEiyouRec& Intake, int Radius);
