// The radar chart: its geometry without painting, the axes a diet type gives,
// what is drawn on a screen and on paper, the limit from a data folder, and
// pictures for a person to look at (build/gallery/).
#include "evaluation/charts/PChart.h"

#include "core/data/DM2.h"
#include "core/data/DataFolders.h"
#include "core/data/SysPara.h"
#include "core/records/KMBKon.h"
#include "core/records/KMBKonEiyou.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/print/PrinterUtils.h"
#include "platform/Cp932.h"
#include "platform/db/AliasRegistry.h"
#include "platform/db/Database.h"
#include "common/DietTypeRows.h"
#include "common/KdFixture.h"
#include "common/TestTools.h"
#include "platform/Screen.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// ---------------------------------------------------------------- geometry

const TRadarMeasure kFixedSize = [](const std::string&) { return QSize(10, 12); };
// The whole-number centre lets expected points be written as plain offsets: x grows to the right
// and y grows downwards, so a point above the centre has a smaller y.
const QPoint kCentre(200, 200);

// Each pair is requirement first, then intake. The label is always "x", because the measuring
// functions used with these tests return one size whatever the text.
std::vector<TRadarAxis> axesOf(std::initializer_list<std::pair<double, double>> pairs) {
  std::vector<TRadarAxis> a;
  for (auto [shoyou, intake] : pairs) a.push_back({shoyou, intake, "x"});
  return a;
}

// R is the radius that stands for 100 %, MaxV the limit in percent, and Dist the expected distance
// of the intake point from the centre in pixels.
struct DistCase {
  const char* what;
  int R, MaxV;
  double Shoyou, Intake;
  int Dist;
  bool Over;
};

TEST(RadarGeometry, IntakeDistancesAndTheLimit) {
  // The distance is R times intake over requirement, less 3 px, kept between 5 px and R * MaxV /
  // 100. With R 14 and 3 of 4, 14 * 0.75 - 3 = 7.5 rounds to 8; with R 18 it is 10.5, which rounds
  // to 10. Over compares after the 3 px are taken off: 103 % gives 100 and is within, 104 % gives
  // 101 and is clamped to 100 and marked.
  const DistCase cases[] = {
      {"intake equal to the requirement at R - 3", 100, 100, 600, 600, 97, false},
      {"intake 0 at 5 px", 100, 100, 600, 0, 5, false},
      {"a tiny intake still at 5 px", 100, 100, 600, 1, 5, false},
      {"200 % clamped at 1.5 R", 100, 150, 50, 100, 150, true},
      {"200 % clamped at 1.3 R", 100, 130, 50, 100, 130, true},
      {"limit 100: 103 % - 3 is within", 100, 100, 100, 103, 100, false},
      {"limit 100: 104 % - 3 is over", 100, 100, 100, 104, 100, true},
      {"no requirement: 0 at 5 px", 100, 100, 0, 0, 5, false},
      {"no requirement: 2 g is never over", 100, 100, 0, 2, 5, false},
      {"no requirement: 1 g is never met", 100, 100, 0, 1, 5, false},
      {"a negative requirement is none", 100, 100, -10, 5, 5, false},
      {"half to even: 7.5 -> 8", 14, 100, 4, 3, 8, false},
      {"half to even: 10.5 -> 10", 18, 100, 4, 3, 10, false},
  };
  for (const DistCase& c : cases) {
    // Only axis 0 carries the case; the two {1, 1} axes are filler.
    const TRadarGeometry g = RadarGeometry(kCentre, c.R, c.MaxV, axesOf({{c.Shoyou, c.Intake}, {1, 1}, {1, 1}}),
                                           kFixedSize);
    ASSERT_EQ(g.Dist.size(), 3u) << c.what;
    EXPECT_EQ(g.Dist[0], c.Dist) << c.what;
    EXPECT_EQ(g.Over[0], c.Over) << c.what;
    EXPECT_EQ(g.IntakePts[0], QPoint(200, 200 - c.Dist)) << c.what;  // axis 0 points up
  }
}

// Rmax is R * MaxV / 100, while the three bands depend on R alone: 1.05 R, 0.8 R and 0.4 R. The
// first two rows differ only in MaxV, and only Rmax moves. Ordinary rounding up of halves would
// fail the rows with 16.5 and 10.5.
TEST(RadarGeometry, BandRadiiRoundHalvesToEven) {
  struct Case { int R, MaxV, Rmax, Aqua, Yellow, Red; };
  const Case cases[] = {
      {100, 100, 100, 105, 80, 40},
      {100, 130, 130, 105, 80, 40},
      {25, 110, 28, 26, 20, 10},   // 27.5 -> 28, 26.25 -> 26
      {15, 110, 16, 16, 12, 6},    // 16.5 -> 16, 15.75 -> 16
      {30, 100, 30, 32, 24, 12},   // 31.5 -> 32
      {10, 100, 10, 10, 8, 4},     // 10.5 -> 10
  };
  for (const Case& c : cases) {
    const TRadarGeometry g = RadarGeometry(kCentre, c.R, c.MaxV, axesOf({{1, 1}}), kFixedSize);
    EXPECT_EQ(g.Rmax, c.Rmax) << c.R << " " << c.MaxV;
    EXPECT_EQ(g.Aqua, c.Aqua) << c.R;
    EXPECT_EQ(g.Yellow, c.Yellow) << c.R;
    EXPECT_EQ(g.Red, c.Red) << c.R;
  }
}

TEST(RadarGeometry, TwelveFoodGroupAxesGoClockwiseFromTheTop) {
  std::vector<TRadarAxis> axes(12, TRadarAxis{1, 1, "x"});
  const TRadarGeometry g = RadarGeometry(kCentre, 100, 100, axes, kFixedSize);
  // Twelve axes stand 30 degrees apart. Axis 1 is 100 * sin 30 = 50 to the right and 100 * cos 30
  // = 86.6, rounded to 87, upwards.
  const QPoint offsets[12] = {{0, -100}, {50, -87}, {87, -50}, {100, 0},  {87, 50},   {50, 87},
                              {0, 100},  {-50, 87}, {-87, 50}, {-100, 0}, {-87, -50}, {-50, -87}};
  ASSERT_EQ(g.Outer.size(), 12u);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(g.Outer[k], kCentre + offsets[k]) << "axis " << k;
  // The aqua points use the band radius 105, not the outer 100, so the top one is at y = 200 - 105
  // = 95.
  EXPECT_EQ(g.AquaPts[0], QPoint(200, 95));
  EXPECT_EQ(g.AquaPts[3], QPoint(305, 200));
  EXPECT_EQ(g.AquaPts[6], QPoint(200, 305));
}

TEST(RadarGeometry, LabelsStandOutsideTheirAxisPoints) {
  // Four axes at 1.2 R = 120: up, right, down, left; labels 11 x 12.
  std::vector<TRadarAxis> axes(4, TRadarAxis{1, 1, "x"});
  // The odd width shows which way the half is cut: 11 / 2 gives 5, so the top label starts at x =
  // 200 - 5 + 1 = 196.
  const TRadarGeometry g = RadarGeometry(kCentre, 100, 100, axes, [](const std::string&) { return QSize(11, 12); });
  ASSERT_EQ(g.LabelAt.size(), 4u);
  EXPECT_EQ(g.LabelAt[0], QPoint(200 - 5 + 1, 80 - 12));  // on the centre line: half (towards zero) + 1
  EXPECT_EQ(g.LabelAt[1], QPoint(320, 200 - 6 + 1));
  // Below the centre the label hangs from its point, so its height is not taken off as it is for
  // the top label.
  EXPECT_EQ(g.LabelAt[2], QPoint(200 - 5 + 1, 320));
  EXPECT_EQ(g.LabelAt[3], QPoint(80 - 11, 200 - 6 + 1));  // left of the centre: minus the width
}

// An empty axis list is valid input: the point lists stay empty, but Rmax is still worked out,
// since it needs only R and MaxV.
TEST(RadarGeometry, NoAxisGivesNoPoints) {
  const TRadarGeometry g = RadarGeometry(kCentre, 100, 100, {}, kFixedSize);
  EXPECT_TRUE(g.Outer.empty());
  EXPECT_TRUE(g.IntakePts.empty());
  EXPECT_TRUE(g.LabelAt.empty());
  EXPECT_EQ(g.Rmax, 100);
}

// Both limits are inclusive, and the second argument picks the paper limit. The label arrays count
// from 0, so index 11 is the twelfth group.
TEST(RadarLabels, ShortFoodGroupLabelsUpTo30OnScreenAnd80OnPaper) {
  EXPECT_TRUE(RadarShortLabels(30, false));
  EXPECT_FALSE(RadarShortLabels(31, false));
  EXPECT_TRUE(RadarShortLabels(80, true));
  EXPECT_FALSE(RadarShortLabels(81, true));
  EXPECT_EQ(std::string(RadarGroupLabelsShort[5]), "緑");
  EXPECT_EQ(std::string(RadarGroupLabelsLong[5]), "緑菜");
  EXPECT_EQ(std::string(RadarGroupLabelsLong[11]), "油脂");
}

// ---------------------------------------------------------------- a diet type

TShokuShRow dietRow(int link, const char* name, const char* selection) {
  // The selection is read in threes: a two-digit item number, then 1 for shown or 0 for hidden, so
  // "020" hides item 2. The three meals take 20, 30 and 40 % of the day; the day's requirement is
  // 100 per item number and 10 per group number, so item 3 needs 300 a day and 90 at the second
  // meal.
  return DietTypeRow(link, name, selection, {"20", "30", "40", 100, 10});
}

class RadarDiet : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadNutrientItemsFromText(TwelveItemFile());
    // facility() is shared by all tests in the program, and the ChartLimit test writes another
    // limit into it, so each test here starts by setting its own.
    facility().ChartMxV = 130;
    // 一般食 shows eleven items, item 2 hidden; 空食 shows none.
    ShokuShCacheLoad({dietRow(1, "一般食", "011020031041051061071081091101111121"), dietRow(2, "空食", "010020")});
    facility().RadarShoyou.Clear();
    // The second meal needs 30 * i of item i, so the intakes come to 100, 150 and 50 % of it in
    // turn: item 1 gets 30, item 2 gets 90, item 3 gets 45. With the limit at 130, the charts show
    // axes below, at and beyond it.
    for (int i = 1; i <= 12; ++i) intake[i] = 30.0 * i * (i % 3 + 1) / 2;
    // Food groups lie behind EiyouNoBinSlot and count from 1. Against 3 * k at the second meal
    // they reach 100, 150, 200 and 50 % in turn.
    for (int k = 1; k <= 12; ++k) intake[EiyouNoBinSlot + k] = 3.0 * k * (k % 4 + 1) / 2;
  }
  void TearDown() override {
    // A failed ASSERT leaves the test body before its own reset, and the canvas would then point
    // to a painter that no longer exists. TearDown runs even then.
    PrnSetPrinterCanvas(nullptr);
  }
  TEiyouRec intake;
};

// The mask drops the alpha byte, so only red, green and blue count.
int pixelsNot(const QImage& img, QRgb colour) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if ((img.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF)) ++n;
  return n;
}

// The match must be exact, so a blended edge pixel does not count as the colour.
bool hasColour(const QImage& img, QColor c) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixelColor(x, y) == c) return true;
  return false;
}

TEST_F(RadarDiet, NutrientAxesAreTheFirstTenShownItems) {
  // RadarAxes gets the intake as an argument but not the requirement, which it takes from the
  // shared RadarShoyou. That record has to be filled for the meal first.
  ShoyouryouMealGet(2, "一般食", 2, facility().RadarShoyou);
  const std::vector<TRadarAxis> axes = RadarAxes(1, "一般食", intake, 60, false);
  // Eleven items are shown but the chart stops at ten, so item 12 falls away as well as the hidden
  // item 2.
  ASSERT_EQ(axes.size(), 10u);
  const int items[10] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  for (int p = 0; p < 10; ++p) {
    EXPECT_EQ(axes[p].Label, EiyouItemLabelOf(items[p]));
    EXPECT_DOUBLE_EQ(axes[p].Shoyou, 100.0 * items[p] * 0.3);
    EXPECT_DOUBLE_EQ(axes[p].Intake, intake[items[p]]);
  }
  EXPECT_EQ(ShokuShEiKoumoku("一般食").Items.front(), 1);  // the selection the axes follow
}

TEST_F(RadarDiet, FoodGroupAxesTakeTheBinsAndLabelsByRadius) {
  ShoyouryouMealGet(2, "一般食", 3, facility().RadarShoyou);
  // The radii sit on the label limits: 30 is the last with short labels on screen, 31 the first
  // with long ones, and 80 the last with short ones on paper.
  const std::vector<TRadarAxis> small = RadarAxes(2, "一般食", intake, 30, false);
  const std::vector<TRadarAxis> large = RadarAxes(2, "一般食", intake, 31, false);
  const std::vector<TRadarAxis> paper = RadarAxes(2, "一般食", intake, 80, true);
  ASSERT_EQ(small.size(), 12u);
  ASSERT_EQ(large.size(), 12u);
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(small[k].Label, RadarGroupLabelsShort[k]);
    EXPECT_EQ(large[k].Label, RadarGroupLabelsLong[k]);
    EXPECT_EQ(paper[k].Label, RadarGroupLabelsShort[k]);
    EXPECT_DOUBLE_EQ(small[k].Shoyou, 10.0 * (k + 1) * 0.4);
    EXPECT_DOUBLE_EQ(small[k].Intake, intake[EiyouNoBinSlot + k + 1]);
  }
}

TEST_F(RadarDiet, ADrawSetsTheRequirementOfTheMeal) {
  QImage img(120, 120, QImage::Format_RGB32);
  QPainter p(&img);
  EiyouRadarDraw(p, img.rect(), 40, 1, "夕", "一般食", intake);
  EXPECT_DOUBLE_EQ(facility().RadarShoyou[1], 100.0 * 0.4);
  // Mode 1 draws nutrients, yet the draw fills the food group slots too: 10 * 12 * 0.4 = 48.
  EXPECT_DOUBLE_EQ(facility().RadarShoyou[EiyouNoBinSlot + 12], 120.0 * 0.4);
  // The day total takes the whole day.
  EiyouRadarDraw(p, img.rect(), 40, 1, "計", "一般食", intake);
  // The day total is the full 100, not the sum of the meal shares, which would give 90.
  EXPECT_DOUBLE_EQ(facility().RadarShoyou[1], 100.0);
}

TEST_F(RadarDiet, ScreenBackgroundOnlyWithoutDietTypeMealOrAxis) {
  struct Case { const char* what; int mode; const char* meal; const char* diet; };
  const Case cases[] = {
      {"no diet type", 1, "昼", ""},
      {"no meal text", 2, "", "一般食"},
      {"a diet type that shows no item", 1, "昼", "空食"},
      {"no such mode", 3, "昼", "一般食"},
  };
  for (const Case& c : cases) {
    QImage img(100, 100, QImage::Format_RGB32);
    // Grey differs from the black background, so both a missing fill inside the rectangle and a
    // spill outside it would show.
    img.fill(Qt::gray);
    {
      QPainter p(&img);
      EiyouRadarDraw(p, QRect(10, 10, 80, 80), 30, c.mode, c.meal, c.diet, intake);
    }
    EXPECT_EQ(pixelsNot(img.copy(10, 10, 80, 80), qRgb(0, 0, 0)), 0) << c.what;
    EXPECT_EQ(img.pixel(5, 5), QColor(Qt::gray).rgb()) << c.what;  // outside the rectangle untouched
  }
}

TEST_F(RadarDiet, OnThePrinterCanvasNothingIsFilled) {
  QImage img(200, 200, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    PrnSetPrinterCanvas(&p);
    ASSERT_TRUE(RadarOnPrinter(p));
    // The empty diet type blackens the rectangle on screen; on the printer canvas the same call
    // must leave the paper white.
    EiyouRadarDraw(p, img.rect(), 60, 1, "昼", "", intake);
    PrnSetPrinterCanvas(nullptr);
  }
  EXPECT_EQ(pixelsNot(img, qRgb(255, 255, 255)), 0);
  {
    QPainter p(&img);
    PrnSetPrinterCanvas(&p);
    EiyouRadarDraw(p, img.rect(), 60, 2, "昼", "一般食", intake);
    PrnSetPrinterCanvas(nullptr);
  }
  EXPECT_EQ(img.pixel(2, 2), qRgb(255, 255, 255));  // the corner stays paper
  EXPECT_TRUE(hasColour(img, ColorToQ(0xF3BEFE)));  // the pink band
}

TEST_F(RadarDiet, AChartOnScreenShowsItsBands) {
  QImage img(200, 200, QImage::Format_RGB32);
  QPainter p(&img);
  EXPECT_FALSE(RadarOnPrinter(p));
  EiyouRadarDraw(p, img.rect(), 60, 1, "昼", "一般食", intake);
  p.end();
  EXPECT_EQ(img.pixel(2, 2), qRgb(0, 0, 0));
  EXPECT_TRUE(hasColour(img, ColorToQ(0xF3BEFE)));
  EXPECT_TRUE(hasColour(img, ColorToQ(0xFFFF00)));
  EXPECT_TRUE(hasColour(img, ColorToQ(0xFF9D9D)));
}

// Zero and negative links leave even the background alone, unlike EiyouRadarDraw, which blackens
// its rectangle when it has nothing to chart.
TEST_F(RadarDiet, NoMenuLinkDrawsNothing) {
  QImage img(50, 50, QImage::Format_RGB32);
  img.fill(Qt::gray);
  {
    QPainter p(&img);
    KonEiyouRadarDraw(p, img.rect(), 0, intake, 20);
    KonEiyouRadarDraw(p, img.rect(), -3, intake, 20);
  }
  EXPECT_EQ(pixelsNot(img, QColor(Qt::gray).rgb()), 0);
}

// Only the saving is checked. Radii 40 and 30 put long and short group labels side by side, the
// diet type without items gives a plain black square, and the last chart is drawn as on paper,
// with short labels because 50 is within 80.
TEST_F(RadarDiet, Gallery) {
  QImage img(640, 340, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    EiyouRadarDraw(p, QRect(0, 0, 320, 320), 100, 1, "昼", "一般食", intake);
    EiyouRadarDraw(p, QRect(320, 0, 160, 160), 40, 2, "昼", "一般食", intake);
    EiyouRadarDraw(p, QRect(480, 0, 160, 160), 30, 2, "昼", "一般食", intake);
    EiyouRadarDraw(p, QRect(320, 160, 160, 160), 50, 1, "昼", "空食", intake);
    PrnSetPrinterCanvas(&p);
    EiyouRadarDraw(p, QRect(480, 160, 160, 160), 50, 2, "昼", "一般食", intake);
    PrnSetPrinterCanvas(nullptr);
  }
  EXPECT_TRUE(img.save(QString::fromStdString(testtools::galleryDir() + "/Evaluation_RadarCharts.png")));
}

// ---------------------------------------------------------------- the limit from the basic information

TEST(ChartLimit, ReadFromTheBasicInformationRow) {
  testtools::TempUserHome home;
  testtools::TempHome settings;
  // DataDir and the alias take the path in CP932, while the folder itself is made from the UTF-8
  // path.
  const std::string dir = cp932::fromUtf8(home.path() + "/kdata/food");
  const std::string file = testtools::MakeKdFolder(home.path() + "/kdata/food");
  dataFolder().DataAliasName = "food";
  dataFolder().DataDir = dir;
  db::AliasRegistry().add("food", dir);
  Dialogs::clearScript();
  seams::uninstallEntries();
  {
    // The block closes this connection before the limit is read.
    db::Database d(file, {false, 5000});
    d.exec("UPDATE \"Ksysmas\" SET \"ChartMxV\" = 120");
  }
  // Zero makes sure that the 120 can only come from the row, not from a value an earlier test left
  // behind.
  facility().ChartMxV = 0;
  {
    TDM2 m;
    ChartMxVRead();
    EXPECT_EQ(facility().ChartMxV, 120);
  }
}

}  // namespace
