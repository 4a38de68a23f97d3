// KonPrin, the pieces every report shares: the rows of a printed menu tree,
// the dish-class icon, the footer of the tables and the link of a list row.
#include "evaluation/reports/KonPrin.h"

#include "core/data/DM2.h"
#include "core/data/DM2Fields.h"
#include "core/data/Facility.h"
#include "core/menus/KonTree.h"
#include "foundation/data/NameNumberRow.h"
#include "foundation/icons/ClassIcons.h"
#include "evaluation/charts/PChart.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/QtSjis.h"
#include "platform/Text.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QFontMetrics>

#include <algorithm>

#include <cmath>
#include <map>

namespace {

// The text of a root row: "* %s *" of its caption, or of the caption's third
// comma part when it has three.
std::string rootText(const std::string& Caption) {
  const std::vector<std::string_view> parts = txt::split(Caption, ',');
  const std::string shown(parts.size() == 3 ? parts[2] : std::string_view(Caption));
  return txt::format("* %s *", shown.c_str());
}

// The kind a node prints as, before a module's remapping.
int rowKindOf(const KonTreeNode& Node, int Threshold, bool RootMode) {
  if (!Node.HasChildren()) return rkFood;
  const int level = Node.Level();
  if (level == 0 && RootMode) return rkRoot;
  return level < Threshold ? rkDish : rkGroup;
}

struct TRowLook {
  const char* Pattern;
  TColor TKsysPrnColors::*Color;
  int SizeLess;
};
// Kinds 0..3: text pattern, colour and how much smaller than Size.
constexpr TRowLook RowLooks[4] = {
    {"* %s *", &TKsysPrnColors::DpH1, 0},
    {"%s", &TKsysPrnColors::DpH2, 0},
    {"*%s", &TKsysPrnColors::DpH3, 2},
    {"%s", &TKsysPrnColors::DpH4, 2},
};

}  // namespace

TKonRowText KonTreeRowText(const KonTreeNode& Node, int Threshold, bool RootMode, int Size, int Mode) {
  TKonRowText r;
  r.Kind = rowKindOf(Node, Threshold, RootMode);
  if (Mode == KonRowModeModule && (r.Kind == rkRoot || r.Kind == rkDish)) ++r.Kind;
  const TRowLook& look = RowLooks[r.Kind];
  r.Color = printSettings().KsysPrnColors.*look.Color;
  r.TextSize = Size - look.SizeLess;
  r.IndentCm = Node.Level() * 0.2;
  if (Node.Caption.empty()) return r;
  r.Text = r.Kind == rkRoot ? rootText(Node.Caption) : txt::format(look.Pattern, Node.Caption.c_str());
  return r;
}

std::string KonRowAmountText(double Grams) { return Grams > 0 ? FloatTextPos(5, 1, Grams) : std::string(); }

std::string KonRowServingsText(double Grams, int Servings) {
  if (Grams <= 0 || Servings <= 0) return {};
  double all = Grams * Servings;
  if (Servings > 4) all = std::trunc(all);
  return FloatTextPos(6, 1, all);
}

int KonTreeRowPrint(const TPrnGrid& Grid, const KonTreeNode* Node, int Mode, int Threshold, int Row, int Servings,
                    const std::vector<int>& AmountX, bool Outline, bool RootMode, bool SkipLeaves, int Size,
                    int TextRight, bool Continued) {
  if (!Node) return rkFood;
  TKonRowText t = KonTreeRowText(*Node, Threshold, RootMode, Size, Mode);
  if (Continued && !t.Text.empty()) t.Text += KonContinuedMark;
  if (t.Kind == rkFood && SkipLeaves) return t.Kind;
  if (t.Text.empty()) return t.Kind;
  int x = Grid.Frame.Left + PrnCm(t.IndentCm);
  if (Size == 8) x -= PrnCm(0.2);
  const int y = Grid.Frame.Top + (Row + 1) * Grid.RowHeight;
  const int right = Grid.Frame.Right - 2;
  if (t.Kind == rkDish || t.Kind == rkGroup) {
    const TPrnRect band{t.Kind == rkDish ? Grid.Frame.Left : x, y, right, y + Grid.RowHeight - 1};
    const TColor fill = t.Kind == rkDish ? printSettings().KsysPrnColors.DpG1 : printSettings().KsysPrnColors.DpG2;
    PrnRoundBoxPen(band, 20, 20, 1, Outline ? PrnBrush::Clear : PrnBrush::Solid, 0, fill);
  } else if (t.Kind == rkFood && Outline) {
    const int ly = y + Grid.RowHeight - PrnCm(0.05);
    PrnLine({x, ly, Grid.Frame.Right, ly}, 1, PrnPen::Dot, PrnBlue);
  }
  const int ty = y + (t.Kind <= rkDish ? PrnCm(0.01) : PrnCm(0.03));
  const double grams = Node->Data.Line.Amount;
  const bool amounts = grams > 0 && !AmountX.empty();
  // The name keeps to the left of the amounts; each amount ends before the next
  // one's column, the last before the grid's right edge.
  const int gap = PrnCm(0.1);
  const int textRight = TextRight > 0 ? TextRight : !AmountX.empty() ? AmountX[0] - gap : right;
  // A name too wide for its place takes a smaller size first; cut, it keeps
  // what tells it from the other names of the page.
  PrnNameIn(x, textRight, ty, t.Text, t.TextSize, t.Color, std::min(t.TextSize, PrnSmallestSize));
  if (amounts) {
    const bool all = AmountX.size() > 1 && Servings > 0;
    const int amountRight = all ? AmountX[1] - gap : right - gap;
    PrnTextIn(AmountX[0], amountRight, ty + PrnCm(0.01), KonRowAmountText(grams), Size <= 8 ? 6 : 8, t.Color, true);
    if (all)
      PrnTextIn(AmountX[1], right - gap, ty + PrnCm(0.01), KonRowServingsText(grams, Servings), t.TextSize, t.Color,
                true);
  }
  return t.Kind;
}

void KonClassIconPrint(int X, int Y, int ClassNo) {
  if (ClassNo <= 0) return;
  const QIcon icon = FoodGroupIcon(ClassNo);
  if (icon.isNull()) return;
  TPrnCanvas* c = PrnCanvasPrinter();
  if (!c || !c->Painter) return;
  c->Painter->drawPixmap(QRect(X, Y, 64, 64), icon.pixmap(64, 64));
}

std::string KonPrnFooterComment() {
  if (konSession().KonKind == 2 || !hasDataModule()) return {};
  db::Table& t = dataModule().TbKsysmas;
  if (!t.active() || t.recordCount() <= 0 || t.eof() || t.fieldIndex(fn::Cm1) < 0) return {};
  return t.fieldByName(fn::Cm1).asString();
}

void KonPrnFooter(const TPrnRect& FooterRect) { PrnFooterLine(FooterRect, KonPrnFooterComment(), 10); }

std::string KonLinesLeftOutText(int Lines) { return txt::format("（ほか %d 行）", Lines); }

int KonRowLink(const std::string& Row) { return NameNumberRowNumber(Row); }

std::string KonPrnDateText(TDateTime Date) {
  const TDateParts d = DecodeDate(Date);
  return txt::format("%4d年%2d月%2d日", d.Year, d.Month, d.Day);
}

std::vector<int> KonPrnSelItems(const TEiyouSelRec& Sel) {
  std::vector<int> items;
  for (int item : Sel.Items)
    if (item > 0) items.push_back(item);
  return items;
}

namespace {

QRect qrectOf(const TPrnRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

// Whether the chart of radius R around the box's centre, its labels of the
// sizes LabelSizes (one per axis), keeps its labels and its outer band inside
// the box, and every label off every other.
bool radarFits(const TPrnRect& Box, int R, const std::vector<TRadarAxis>& Axes, const std::vector<QSize>& LabelSizes) {
  const QPoint c(Box.Left + Box.Width() / 2, Box.Top + Box.Height() / 2);
  const TRadarGeometry g = RadarGeometry(c, R, facility().ChartMxV, Axes, LabelSizes);
  const QRect box = qrectOf(Box);
  if (g.Rmax > Box.Width() / 2 || g.Rmax > Box.Height() / 2) return false;
  std::vector<QRect> labels;
  for (std::size_t k = 0; k < g.LabelAt.size(); ++k) {
    const QRect at(g.LabelAt[k], LabelSizes[k]);
    if (!box.contains(at)) return false;
    for (const QRect& other : labels)
      if (other.intersects(at)) return false;
    labels.push_back(at);
  }
  return true;
}

struct TRadarFit {
  int Radius = 0;
  int LabelSize = 0;  // points; 0 for the radius's own
};

// The largest radius up to Radius at which the chart fits Box, with the
// label size it fits with.
TRadarFit radarFit(const TPrnRect& Box, int Radius, int Mode, const std::string& DietType, const TEiyouRec& Intake) {
  TPrnCanvas* c = PrnCanvasPrinter();
  const QPaintDevice* device = c && c->Painter ? c->Painter->device() : nullptr;
  const int largest = std::min(Radius, std::min(Box.Width(), Box.Height()) / 2);
  if (!device) return {std::max(largest, 0), 0};
  // The labels follow the radius (the food groups' short or long names, and
  // their size), and whether they collide does not fall with the radius:
  // every radius is tried from the largest down, with labels of its own size
  // and then of the smallest, so that a box narrow for large labels still
  // gets the largest chart its labels leave room for. Each set of labels is
  // measured once per size; the tries only place the sizes.
  const int smallest = RadarLabelSize(0, true);
  std::map<bool, std::vector<TRadarAxis>> axes;                 // by short labels
  std::map<std::pair<bool, int>, std::vector<QSize>> measured;  // by short labels and size
  const auto sizesOf = [&](bool shortLabels, int size) -> const std::vector<QSize>& {
    auto at = measured.find({shortLabels, size});
    if (at == measured.end()) {
      const QFontMetrics metrics(PrnFont(PrnFontName, size), const_cast<QPaintDevice*>(device));
      const TRadarMeasure measure = RadarLabelMeasure(metrics);
      std::vector<QSize> sizes;
      for (const TRadarAxis& a : axes[shortLabels]) sizes.push_back(measure(a.Label));
      at = measured.emplace(std::make_pair(shortLabels, size), std::move(sizes)).first;
    }
    return at->second;
  };
  for (int r = largest; r > 10; --r) {
    const bool shortLabels = RadarShortLabels(r, true);
    if (!axes.count(shortLabels)) axes[shortLabels] = RadarAxes(Mode, DietType, Intake, r, true);
    for (int size : {RadarLabelSize(r, true), smallest})
      if (radarFits(Box, r, axes[shortLabels], sizesOf(shortLabels, size))) return {r, size};
  }
  return {};
}

}  // namespace

int KonPrnRadarRadius(const TPrnRect& Box, int Radius, int Mode, const std::string& DietType,
                      const TEiyouRec& Intake) {
  return radarFit(Box, Radius, Mode, DietType, Intake).Radius;
}

int KonPrnRadar(const TPrnRect& Box, int Radius, int Mode, const std::string& MealText, const std::string& DietType,
                const TEiyouRec& Intake) {
  TPrnCanvas* c = PrnCanvasPrinter();
  if (!c || !c->Painter || Box.Width() <= 0 || Box.Height() <= 0) return 0;
  const TRadarFit fit = radarFit(Box, Radius, Mode, DietType, Intake);
  if (fit.Radius > 0)
    EiyouRadarDraw(*c->Painter, qrectOf(Box), fit.Radius, Mode, MealText, DietType, Intake, fit.LabelSize);
  return fit.Radius;
}
