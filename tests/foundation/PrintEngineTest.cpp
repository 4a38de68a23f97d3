// The print engine's arithmetic and drawing: centimetres to dots, layouts,
// grids, columns and text lines at two resolutions of the PDF device, and what
// the routines draw, recorded on a device that keeps every drawing call.
#include <QDate>
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "tests/common/PrnRecorder.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/print/Pprinter.h"
#include "foundation/text/QtSjis.h"
#include "platform/Clock.h"

namespace {

class PrintEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    Dialogs::clearScript();
    Dialogs::clearHistory();
    usePdfPrinter(600);
  }
  void TearDown() override {
    sysclock::clearFixed();
    usePdfPrinter(600);
  }
};

TPrnRect R(int l, int t, int r, int b) { return TPrnRect{l, t, r, b}; }

std::string str(const TPrnRect& r) {
  return "(" + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom) + ")";
}

double sysDate(int y, int m, int d) { return QDate(1899, 12, 30).daysTo(QDate(y, m, d)); }

// --- units ------------------------------------------------------------------------

TEST_F(PrintEngine, MetricsAndCentimetresFollowTheDeviceResolution) {
  struct Case {
    int dpi, orientation;
    int horz, vert, physW, physH, offset;
    int cm1, cm25, cmMinus03, cm0156;
  };
  // A4 with 5 mm unprintable margins, rounded to whole dots (59.06, 118.11
  // and 14.17); Qt keeps A4 as 595 x 842 points.
  constexpr Case kCases[] = {
      {300, 0, 2361, 3390, 2479, 3508, 59, 118, 295, -35, 18},
      {600, 0, 4722, 6781, 4958, 7017, 118, 236, 591, -71, 37},
      {600, 1, 6781, 4722, 7017, 4958, 118, 236, 591, -71, 37},
      {72, 0, 567, 814, 595, 842, 14, 28, 71, -9, 4},
  };
  for (const Case& c : kCases) {
    usePdfPrinter(c.dpi, c.orientation);
    ASSERT_TRUE(PrnPdfMode());
    TPrnMetrics m;
    PrnMetricsRead(m);
    const std::string at = std::to_string(c.dpi) + " dpi, orientation " + std::to_string(c.orientation);
    EXPECT_EQ(m.LogPixelsX, c.dpi) << at;
    EXPECT_EQ(m.LogPixelsY, c.dpi) << at;
    EXPECT_EQ(m.HorzRes, c.horz) << at;
    EXPECT_EQ(m.VertRes, c.vert) << at;
    EXPECT_EQ(m.PhysWidth, c.physW) << at;
    EXPECT_EQ(m.PhysHeight, c.physH) << at;
    EXPECT_EQ(m.OffsetX, c.offset) << at;
    EXPECT_EQ(m.OffsetY, c.offset) << at;
    EXPECT_EQ(m.RightOff, c.physW - c.horz - c.offset) << at;
    EXPECT_EQ(m.BottomOff, c.physH - c.vert - c.offset) << at;
    EXPECT_NEAR(m.WidthMm, c.horz * 25.4 / c.dpi, 1e-9) << at;
    EXPECT_NEAR(m.OffsetXMm, c.offset * 25.4 / c.dpi, 1e-9) << at;
    EXPECT_EQ(m.Scale, 100) << at;
    EXPECT_DOUBLE_EQ(m.ScaledWidthMm, m.WidthMm) << at;
    EXPECT_NEAR(m.DotsPerCm, c.dpi / 2.54, 1e-9) << at;
    EXPECT_EQ(PrnCm(1), c.cm1) << at;
    EXPECT_EQ(PrnCm(2.5), c.cm25) << at;
    EXPECT_EQ(PrnCm(-0.3), c.cmMinus03) << at;
    EXPECT_EQ(PrnCm(0.156), c.cm0156) << at;
    EXPECT_NEAR(PrnDotsToCm(c.cm1), c.cm1 * 2.54 / c.dpi, 1e-12) << at;
  }
}

TEST_F(PrintEngine, CentimetreHalvesGoToTheEvenNeighbour) {
  printSettings().PrnCachedMetrics.DotsPerCm = 100;
  struct Case {
    double cm;
    int dots;
  };
  constexpr Case kCases[] = {{0.125, 12}, {0.375, 38}, {-0.125, -12}, {0.625, 62}, {0.0, 0}, {1.0, 100}};
  for (const Case& c : kCases) EXPECT_EQ(PrnCm(c.cm), c.dots) << c.cm;
  EXPECT_DOUBLE_EQ(PrnDotsToCm(50), 0.5);
}

TEST_F(PrintEngine, ZeroStillReadsTheMetricsFirst) {
  // No printer on the machine: the PDF device gives the metrics.
  ASSERT_EQ(printSettings().PrnCachedMetrics.DotsPerCm, 0);
  EXPECT_EQ(PrnCm(0), 0);
  EXPECT_GT(printSettings().PrnCachedMetrics.DotsPerCm, 0);
  printSettings().PrnCachedMetrics = {};
  EXPECT_EQ(PrnDotsToCm(0), 0);
  EXPECT_GT(printSettings().PrnCachedMetrics.DotsPerCm, 0);
}

// --- layouts --------------------------------------------------------------------------

TEST_F(PrintEngine, PageLayoutAtTwoResolutions) {
  struct Case {
    int dpi, orientation, rows;
    double rowHeightCm;
    int wantRows, wantRowHeight;
    TPrnRect body, header;
  };
  // Left 1.5, Right 1.0, HeaderTop 0.5, BodyTop 3.0, Bottom 1.5, Footer 1.0, HeaderGap 0.2 cm,
  // inside the margins of 5 mm rounded to whole dots.
  const Case kCases[] = {
      {600, 0, 0, 0, 80, 71, R(354, 709, 4486, 6389), R(354, 118, 4486, 627)},
      {600, 1, 0, 0, 30, 121, R(354, 709, 6545, 4339), R(354, 118, 6545, 627)},
      {600, 0, 0, 0.5, 80, 118, R(354, 709, 4486, 10149), R(354, 118, 4486, 627)},  // runs past the page
      {600, 0, 40, 0, 40, 142, R(354, 709, 4486, 6389), R(354, 118, 4486, 627)},
      {300, 0, 0, 0, 80, 35, R(177, 354, 2243, 3154), R(177, 59, 2243, 312)},
      {300, 1, 0, 0, 30, 61, R(177, 354, 3272, 2184), R(177, 59, 3272, 312)},
      {300, 1, 0, 0.5, 30, 59, R(177, 354, 3272, 2124), R(177, 59, 3272, 312)},
  };
  for (const Case& c : kCases) {
    usePdfPrinter(c.dpi, c.orientation);
    const TPrnLayout L = PrnPageLayout(c.rows, 0, 1.5, 1.0, 0.5, 3.0, 1.5, 1.0, c.rowHeightCm, 0.2);
    const std::string at = std::to_string(c.dpi) + " dpi, orientation " + std::to_string(c.orientation) +
                           ", rows " + std::to_string(c.rows) + ", row " + std::to_string(c.rowHeightCm);
    EXPECT_EQ(L.Rows, c.wantRows) << at;
    EXPECT_EQ(L.RowHeight, c.wantRowHeight) << at;
    EXPECT_EQ(L.Body, c.body) << at << " body " << str(L.Body);
    EXPECT_EQ(L.Header, c.header) << at << " header " << str(L.Header);
    EXPECT_EQ(L.Footer.Top, L.Body.Bottom) << at;
    EXPECT_GE(L.Footer.Bottom, L.Footer.Top) << at;
    EXPECT_EQ(L.PageWidth, printSettings().PrnCachedMetrics.HorzRes) << at;
    EXPECT_EQ(L.PageHeight, printSettings().PrnCachedMetrics.VertRes) << at;
  }
}

TEST_F(PrintEngine, BandLayoutAndTheNextBand) {
  struct Case {
    int dpi;
    TPrnRect body, header, footer;
    int bandHeight;
  };
  // Rows 20, two bands, Left 1.0, Right 1.0, HeaderTop 0.3, BodyTop 1.5, Bottom 0.5, RowHeight 0.6 cm.
  const Case kCases[] = {
      {600, R(236, 354, 4486, 3194), R(236, 71, 4486, 319), R(236, 3194, 4486, 3343), 3391},
      {300, R(118, 177, 2243, 1597), R(118, 35, 2243, 159), R(118, 1597, 2243, 1671), 1696},
  };
  for (const Case& c : kCases) {
    usePdfPrinter(c.dpi);
    const TPrnLayout L = PrnBandLayout(20, 0, 2, 1.0, 1.0, 0.3, 1.5, 0.5, 0, 0.6, 0);
    const std::string at = std::to_string(c.dpi) + " dpi";
    EXPECT_EQ(L.Body, c.body) << at << " " << str(L.Body);
    EXPECT_EQ(L.Header, c.header) << at << " " << str(L.Header);
    EXPECT_EQ(L.Footer, c.footer) << at << " " << str(L.Footer);
    const TPrnLayout next = PrnLayoutShift(L, c.bandHeight);
    EXPECT_EQ(next.Body.Top, c.body.Top + c.bandHeight) << at;
    EXPECT_EQ(next.Footer.Bottom, c.footer.Bottom + c.bandHeight) << at;
    EXPECT_EQ(next.Header.Bottom, c.header.Bottom + c.bandHeight) << at;
    EXPECT_EQ(next.Body.Left, L.Body.Left) << at;
    EXPECT_EQ(next.LeftMargin, L.LeftMargin) << at;
    EXPECT_EQ(next.Rows, L.Rows) << at;
    EXPECT_EQ(next.PageHeight, L.PageHeight) << at;
  }
  // Bands below 1 count as one band: the whole page.
  const TPrnLayout one = PrnBandLayout(20, 0, 0, 1.0, 1.0, 0.3, 1.5, 0.5, 0, 0.6, 0);
  EXPECT_EQ(one.Footer.Bottom, printSettings().PrnCachedMetrics.VertRes - PrnCm(0.2));
  TPrnLayout cleared = one;
  PrnLayoutClear(cleared);
  EXPECT_EQ(cleared, TPrnLayout{});
}

// --- grids and columns ----------------------------------------------------------------

TEST_F(PrintEngine, GridCellsAtTwoResolutions) {
  struct Case {
    int dpi, cols, rows;
    TPrnGrid want;
  };
  // Rect (100, 200, 1100, 1000) with a 0.5 cm header band; cut to whole cells.
  const Case kCases[] = {
      {600, 3, 4, {R(100, 318, 1099, 998), R(100, 200, 1099, 998), 3, 4, 333, 170, 118}},
      {300, 3, 4, {R(100, 259, 1099, 999), R(100, 200, 1099, 999), 3, 4, 333, 185, 59}},
      {600, 0, -2, {R(100, 318, 1100, 1000), R(100, 200, 1100, 1000), 1, 1, 1000, 682, 118}},
  };
  for (const Case& c : kCases) {
    usePdfPrinter(c.dpi);
    const TPrnGrid g = PrnGridInRect(R(100, 200, 1100, 1000), c.cols, c.rows, 0.5);
    const std::string at = std::to_string(c.dpi) + " dpi " + std::to_string(c.cols) + "x" + std::to_string(c.rows);
    EXPECT_EQ(g, c.want) << at << " cells " << str(g.Cells) << " frame " << str(g.Frame) << " col " << g.ColWidth
                         << " row " << g.RowHeight;
  }
}

TEST_F(PrintEngine, GridsPlacedOnTheSheetLayoutNeverDivideByZero) {
  struct Case {
    int dpi, cols, rows;
    TPrnRect frame;
    int colWidth, rowHeight;
  };
  // At (1.0, 2.0) cm from the sheet's left margin and body top, 8.0 x 2.5 cm.
  const Case kCases[] = {
      {600, 4, 5, R(472, 1181, 2360, 1771), 472, 118},
      {300, 4, 5, R(236, 590, 1180, 885), 236, 59},
      {600, 0, 0, R(472, 1181, 2362, 1772), 1890, 591},   // no columns, no rows: one cell
      {600, -3, 5, R(472, 1181, 2362, 1771), 1890, 118},
  };
  for (const Case& c : kCases) {
    usePdfPrinter(c.dpi);
    TPrnLayout sheet;
    sheet.LeftMargin = PrnCm(1);
    sheet.BodyTop = PrnCm(3);
    const TPrnGrid g = PrnGridAt(sheet, c.cols, c.rows, 1.0, 2.0, 8.0, 2.5);
    const std::string at = std::to_string(c.dpi) + " dpi " + std::to_string(c.cols) + "x" + std::to_string(c.rows);
    EXPECT_EQ(g.Frame, c.frame) << at << " " << str(g.Frame);
    EXPECT_EQ(g.ColWidth, c.colWidth) << at;
    EXPECT_EQ(g.RowHeight, c.rowHeight) << at;
    EXPECT_GE(g.Cols, 1) << at;
    EXPECT_GE(g.Rows, 1) << at;
    EXPECT_EQ(g.Cells, TPrnRect{}) << at;
    EXPECT_EQ(g.HeaderHeight, 0) << at;
  }
  const TPrnGrid g = PrnGridFromRect(R(50, 60, 0, 0), 2, 2, 4.0, 1.0);
  EXPECT_EQ(g.Frame, R(50, 60, 994, 296));
  const TPrnGrid z = PrnGridFromRect(R(50, 60, 0, 0), 0, 0, 4.0, 1.0);
  EXPECT_EQ(z.Frame, R(50, 60, 50 + 945, 60 + 236));
}

TEST_F(PrintEngine, ColumnsFromCentimetres) {
  std::vector<PBoxTdat> cols(1);  // too short: the routine sizes it
  const int last = PrnColumnsFromCm(R(100, 0, 2000, 0), cols, {0, 1.5, 4.0}, {"品名", "g"});
  EXPECT_EQ(last, 2);
  ASSERT_EQ(cols.size(), 4u);
  const int xs[] = {100, 454, 1045, 2000};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(cols[i].X, xs[i]) << i;
  EXPECT_EQ(cols[0].Caption, "品名");
  EXPECT_EQ(cols[1].Caption, "g");
  EXPECT_EQ(cols[2].Caption, "");
}

TEST_F(PrintEngine, ColumnsFromAListView) {
  QTreeWidget view;
  view.setColumnCount(4);
  view.setHeaderLabels({QStringLiteral(u"料理名"), QStringLiteral(u"x"), QStringLiteral(u"分量"), QStringLiteral(u"隠")});
  view.header()->setMinimumSectionSize(0);
  view.setColumnWidth(0, 100);
  view.setColumnWidth(1, 5);  // 5 pixels or less: not printed
  view.setColumnWidth(2, 200);
  view.setColumnHidden(3, true);
  view.resize(400, 100);

  std::vector<PBoxTdat> cols;
  // Scale (800 x 10) div 400 = 20; the "No" column takes 1 cm.
  EXPECT_EQ(PrnColumnsFromListView(R(0, 0, 800, 0), cols, true, &view), 4);
  ASSERT_EQ(cols.size(), 5u);
  EXPECT_EQ(cols[0].Caption, "No");
  EXPECT_EQ(cols[0].X, 0);
  EXPECT_EQ(cols[1].Caption, "料理名");
  EXPECT_EQ(cols[1].X, 236);
  EXPECT_EQ(cols[2].Caption, "分量");
  EXPECT_EQ(cols[2].X, 436);
  EXPECT_EQ(cols[3].X, 800);
  EXPECT_EQ(cols[4].X, 800);

  // A list view not laid out yet: scaled by its columns, no division by zero.
  view.resize(0, 100);
  ASSERT_EQ(view.width(), 0);
  EXPECT_EQ(PrnColumnsFromListView(R(0, 0, 800, 0), cols, false, &view), 3);
  ASSERT_EQ(cols.size(), 4u);
  EXPECT_EQ(cols[0].X, 0);
  EXPECT_EQ(cols[1].X, 26 * 100 / 10);
  QTreeWidget empty;
  empty.setColumnCount(0);
  EXPECT_EQ(PrnColumnsFromListView(R(0, 0, 800, 0), cols, false, &empty), 1);
  EXPECT_EQ(cols.size(), 2u);
}

TEST_F(PrintEngine, CentringTruncatesTowardZero) {
  struct Case {
    int size, lo, hi, want;
  };
  constexpr Case kCases[] = {{10, 0, 100, 45}, {11, 0, 100, 44}, {120, 0, 100, -10}, {102, 0, 101, 0}, {0, 50, 50, 50}};
  for (const Case& c : kCases) EXPECT_EQ(PrnCentreOffset(c.size, c.lo, c.hi), c.want) << c.size << " " << c.hi;
  struct ByPoints {
    int dpi, points, want;
  };
  constexpr ByPoints kPoints[] = {{600, 10, 108}, {300, 10, 129}};
  for (const ByPoints& c : kPoints) {
    usePdfPrinter(c.dpi);
    EXPECT_EQ(PrnCenterByPoints(c.points, 0, 300), c.want) << c.dpi;
  }
}

// --- text lines -------------------------------------------------------------------------

TEST_F(PrintEngine, TextLinesStopAtTheRectangleAtTwoResolutions) {
  struct Case {
    int dpi, lines;
    int wantReturn, wantPrinted;
  };
  // Rect from y 1000, 1.2 cm high; lines 0.5 cm apart.
  constexpr Case kCases[] = {
      {600, 5, 1354, 3}, {600, 2, 1118, 2}, {600, 0, 0, 0},
      {300, 5, 1177, 3}, {300, 3, 1118, 3}, {300, 1, 1000, 1},
  };
  for (const Case& c : kCases) {
    usePdfPrinter(c.dpi);
    PrnRecording rec(c.dpi);
    std::string text;
    for (int i = 0; i < c.lines; ++i) text += (i ? "\r\n" : "") + std::string("行") + std::to_string(i + 1);
    const int y = PrnTextLines(R(0, 1000, 500, 1000 + PrnCm(1.2)), PrnCm(0.5), text, 9, 0);
    const std::string at = std::to_string(c.dpi) + " dpi, " + std::to_string(c.lines) + " lines";
    EXPECT_EQ(y, c.wantReturn) << at;
    EXPECT_EQ(rec.texts().size(), std::size_t(c.wantPrinted)) << at;
  }
  PrnRecording rec;
  EXPECT_EQ(PrnTextLinesList(R(0, 100, 500, 400), 100, {"a", "b"}, 9, 0), 200);
  EXPECT_EQ(rec.texts(), (std::vector<QString>{"a", "b"}));
}

// A caption in a narrow column: whole on one line when it fits, broken at
// characters into the lines the height holds, and cut with the mark on the
// last line when even they do not hold it; every line within the column.
TEST_F(PrintEngine, AWrappedTextKeepsToItsColumnAndMarksWhatItLeftOut) {
  struct Case {
    const char* text;
    double widthCm, heightCm;
    std::vector<QString> lines;  // what is drawn, top to bottom
    bool cut;
  };
  const Case kCases[] = {
      {"水分", 1.0, 0.8, {sj::toQ("水分")}, false},
      {"食物繊維総量", 0.9, 0.8, {sj::toQ("食物繊"), sj::toQ("維総量")}, false},
      {"β-カロテン当量", 0.9, 0.8, {sj::toQ("β-カロ"), sj::toQ("テン") + sj::toQ(PrnCutMark)}, true},
      {"食物繊維総量", 0.9, 0.3, {sj::toQ("食物") + sj::toQ(PrnCutMark)}, true},
  };
  for (const Case& c : kCases) {
    PrnRecording rec;
    const int left = 1000, right = left + PrnCm(c.widthCm), top = 500, bottom = top + PrnCm(c.heightCm);
    EXPECT_EQ(PrnTextWrappedIn(left, right, top, bottom, c.text, 7, 0), c.cut) << c.text;
    const std::vector<RecOp> texts = rec.ops(RecOp::Text);
    std::vector<QString> drawn;
    for (const RecOp& op : texts) {
      drawn.push_back(op.text);
      EXPECT_GE(op.rect.left(), left - 0.5) << c.text;
      EXPECT_LE(op.rect.right(), right + 0.5) << c.text;
      EXPECT_GE(op.rect.top(), top - 0.5) << c.text;
      EXPECT_LE(op.pos.y(), bottom) << c.text;  // its baseline
    }
    EXPECT_EQ(drawn, c.lines) << c.text;
  }
}

// A name that does not fit takes a smaller size, then its short label, and
// only then a cut that keeps its head and its end; a second name whose cut
// would read the same on the page keeps where the two differ.
TEST_F(PrintEngine, ANameKeepsWhatTellsItApart) {
  PrnPageCuts().clear();
  const std::string rice = "こめ [水稲めし] 精白米 うるち";
  const auto w = [](const std::string& t, int size) { return PrnTextWidth(t, size); };
  struct Case {
    std::string text, shortLabel;
    int width;
    TPrnName fitted;
  };
  const Case kCases[] = {
      {"ビタミンB1", "VB1", w("ビタミンB1", 8), {"ビタミンB1", 8, false}},
      {"ビタミンB1", "VB1", w("ビタミンB1", 7), {"ビタミンB1", 7, false}},
      {"ビタミンB1", "VB1", w("ビタミンB1", 6) - 1, {"VB1", 8, false}},
      {rice, "", w("こめ…精白米 うるち", 6) + 1, {"こめ…精白米 うるち", 6, true}},
      {"ほうれんそう 葉 通年平均 生", "", w("…葉 通年平均 生", 6) + 1, {"…葉 通年平均 生", 6, true}},
  };
  for (const Case& c : kCases) EXPECT_EQ(PrnNameFitted(c.text, c.width, 8, 6, c.shortLabel), c.fitted) << c.text;
  // Two names alike at both ends: the second keeps its difference.
  const std::string tofu = "だいず [豆腐類] 絹ごし 生", natto = "だいず [納豆類] 絹ごし 生";
  const int narrow = w("だいず…絹ごし 生", 6) + 1;
  const TPrnName first = PrnNameFitted(tofu, narrow, 8);
  const TPrnName second = PrnNameFitted(natto, narrow, 8);
  EXPECT_EQ(first.Text, "だいず…絹ごし 生");
  EXPECT_NE(second.Text, first.Text);
  EXPECT_NE(second.Text.find("納豆"), std::string::npos) << second.Text;
  EXPECT_LE(w(second.Text, 6), narrow);
  // The same name again reads as before; on a new page the cuts start anew.
  EXPECT_EQ(PrnNameFitted(tofu, narrow, 8).Text, first.Text);
  PrnNewPage();
  EXPECT_TRUE(PrnPageCuts().empty());
  EXPECT_EQ(PrnNameFitted(natto, narrow, 8).Text, "だいず…絹ごし 生");
}

// --- what the routines draw -------------------------------------------------------------

TEST_F(PrintEngine, RuledBoxDrawsRulesAtItsPitches) {
  struct Case {
    int colWidth, rowHeight, type, topOffset;
    std::vector<int> ys, xs;
  };
  const Case kCases[] = {
      {30, 20, 3, 5, {25, 45}, {30, 60, 90}},
      {30, 20, 1, 0, {20, 40}, {}},
      {30, 20, 2, 0, {}, {30, 60, 90}},
      {30, 20, 4, 0, {}, {}},
      {0, 0, 3, 0, {}, {}},  // no pitch, no rules
  };
  for (const Case& c : kCases) {
    PrnRecording rec;
    PrnRuledBox(R(0, 0, 100, 50), c.colWidth, c.rowHeight, c.type, c.topOffset);
    const auto rects = rec.ops(RecOp::Rect);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].brush, Qt::SolidPattern);
    EXPECT_EQ(rects[0].brushColor, QColor(Qt::white));
    EXPECT_EQ(rects[0].penWidth, 2);
    std::vector<int> ys, xs;
    for (const RecOp& l : rec.ops(RecOp::Line)) {
      EXPECT_EQ(l.penWidth, 1);
      if (l.line.y1() == l.line.y2()) ys.push_back(int(l.line.y1()));
      else xs.push_back(int(l.line.x1()));
    }
    EXPECT_EQ(ys, c.ys) << "type " << c.type;
    EXPECT_EQ(xs, c.xs) << "type " << c.type;
  }
}

TEST_F(PrintEngine, GridRulesAndMarkedColumns) {
  const TPrnGrid g = PrnGridInRect(R(0, 0, 300, 500), 3, 4, 0.5);
  std::vector<PBoxTdat> cols;
  PrnColumnsFromCm(R(0, 0, 300, 500), cols, {0, 0.4, 0.8}, {"A", "B", "C"});
  {
    PrnRecording rec;
    PrnGridDraw(g, cols, 9, 3, 1, 0, 2, 0, 0);
    // Rules: 4 rows and 3 columns; the marked area as an outline only.
    int rules = 0;
    for (const RecOp& l : rec.ops(RecOp::Line))
      if (l.penWidth == 1) ++rules;
    EXPECT_EQ(rules, 7);
    const auto rects = rec.ops(RecOp::Rect);
    ASSERT_EQ(rects.size(), 2u);  // the frame and the marked area
    EXPECT_EQ(rects[1].brush, Qt::NoBrush);
    EXPECT_EQ(rects[1].rect.right(), cols[1].X);
    EXPECT_EQ(rec.texts(), (std::vector<QString>{"A", "B", "C"}));
    for (const RecOp& t : rec.ops(RecOp::Text)) EXPECT_EQ(t.pen, QColor(Qt::blue));
  }
  {
    PrnRecording rec;
    PrnGridDraw(g, cols, 9, 3, 2, 1, 9, 0x00FFFF, 0xEEEEEE);  // LastCol past the list
    const auto rects = rec.ops(RecOp::Rect);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[1].brushColor, ColorToQ(0xEEEEEE));
    EXPECT_EQ(rects[1].rect.bottom(), g.HeaderHeight);
    EXPECT_EQ(rects[2].brush, Qt::SolidPattern);
    EXPECT_EQ(rects[2].brushColor, QColor(255, 255, 0));
    EXPECT_EQ(rec.texts().size(), 3u);  // the right edge's entry has no caption
  }
}

TEST_F(PrintEngine, ColumnHeadsSurviveEmptyGridsAndShortLists) {
  PrnRecording rec;
  TPrnGrid g;  // Rows and Cols 0, a frame of no height
  g.Frame = R(0, 100, 600, 100);
  g.Cols = 3;
  PrnColumnHeads(g, {{0, "料理"}, {200, "量"}}, 2, 9, 0);
  EXPECT_EQ(rec.texts(), (std::vector<QString>{QStringLiteral(u"料理"), QStringLiteral(u"量")}));

  rec.clear();
  const TPrnGrid h = PrnGridAt(TPrnLayout{}, 2, 3, 0, 0, 4.0, 1.5);
  std::vector<PBoxTdat> cols{{h.Frame.Left, "左"}, {h.Frame.Left + 400, "右"}, {h.Frame.Right, ""}};
  PrnColumnHeads(h, cols, 3, 9, PrnRed);
  int horizontal = 0;
  for (const RecOp& l : rec.ops(RecOp::Line))
    if (l.line.y1() == l.line.y2()) ++horizontal;
  EXPECT_EQ(horizontal, 3);  // two rules and the heavy line under the first row
  const auto texts = rec.ops(RecOp::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1].pen, QColor(Qt::red));
  // "右" is centred between x 400 and the frame's right edge.
  const double mid = texts[1].pos.x() + texts[1].textWidth / 2;
  EXPECT_NEAR(mid, (h.Frame.Left + 400 + h.Frame.Right) / 2.0, 1.0);
}

TEST_F(PrintEngine, VerticalTextOneCharacterAPiece) {
  struct Case {
    const char* text;
    std::vector<QString> pieces;
  };
  const Case kCases[] = {
      {"献立", {QStringLiteral(u"献"), QStringLiteral(u"立")}},
      {"献立\x82", {QStringLiteral(u"献"), QStringLiteral(u"立")}},  // a broken last byte is dropped
      {"ｶﾅ献", {QStringLiteral(u"ｶ"), QStringLiteral(u"ﾅ"), QStringLiteral(u"献")}},
      {"", {}},
  };
  for (const Case& c : kCases) {
    PrnRecording rec;
    PrnTextVertical(1000, 500, 120, 12, c.text, PrnRed);
    const auto texts = rec.ops(RecOp::Text);
    ASSERT_EQ(texts.size(), c.pieces.size()) << c.text;
    for (std::size_t k = 0; k < texts.size(); ++k) {
      EXPECT_EQ(texts[k].text, c.pieces[k]);
      EXPECT_EQ(texts[k].pos.x(), 1000);
      EXPECT_EQ(texts[k].pos.y() - texts[0].pos.y(), 120.0 * k);
      EXPECT_EQ(texts[k].pointSize, 12);
      EXPECT_EQ(texts[k].pen, QColor(Qt::red));
    }
  }
}

TEST_F(PrintEngine, TextsTrimAlignAndKeepTheirColourApartFromLines) {
  PrnRecording rec;
  PrnTextOut(100, 100, "ご飯 　 ");
  PrnTextOutPlain(100, 200, "汁 ");
  PrnTextAtRight(2000, 300, "右寄せ", 10, 0x0000FF);
  PrnLine(R(0, 0, 100, 0), 3, PrnPen::Dash, 0x00FF00);
  PrnTextAt(100, 400, "次", PrnKeepSize, PrnKeepColor);
  const auto t = rec.ops(RecOp::Text);
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].text, QStringLiteral(u"ご飯"));
  EXPECT_EQ(t[1].text, QStringLiteral(u"汁 "));
  EXPECT_NEAR(t[2].pos.x() + t[2].textWidth, 2000, 1.0);
  EXPECT_EQ(t[2].pointSize, 10);
  EXPECT_EQ(t[3].pen, QColor(Qt::red));  // the text colour survives the green line
  const auto lines = rec.ops(RecOp::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].pen, QColor(Qt::green));
  EXPECT_EQ(rec.painter().pen().color(), QColor(Qt::black));  // back to black, width kept
  EXPECT_EQ(rec.painter().pen().widthF(), 3);
  // The report font is fixed pitch: two half-width characters are one full-width.
  EXPECT_EQ(PrnTextWidth("ab", 10), PrnTextWidth("献", 10));
}

TEST_F(PrintEngine, TitleBoxPrintsDateAndPageExplicitly) {
  sysclock::setFixed(sysDate(2025, 3, 4) + 0.5);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  userSettings().UsrToroku.ShortName = "栄養課";
  printSettings().KsysPrnColors.DpTait = 0x800000;
  printSettings().KsysPrnColors.DpUsrName = 0x008000;
  PrnRecording rec;
  const TPrnRect box = R(300, 100, 4400, 600);
  PrnTitleBox(box, "献立表", "常食", sysDate(2024, 12, 31), 3, 1, 16, 10, 9);
  PrnPageNoDate(box, 7);
  PrnDateMark(box);
  QLocale::setDefault(QLocale::c());
  const std::vector<QString> want = {QStringLiteral(u"献立表"), QStringLiteral(u"PNo:   3"), QStringLiteral(u"24/12/31"),
                                     QStringLiteral(u"常食"),   QStringLiteral(u"栄養課"),   QStringLiteral(u"p.  7"),
                                     QStringLiteral(u"25/03/04"), QStringLiteral(u"25/03/04")};
  EXPECT_EQ(rec.texts(), want);
  const auto t = rec.ops(RecOp::Text);
  EXPECT_TRUE(t[0].underline);
  EXPECT_TRUE(t[1].underline);
  EXPECT_FALSE(t[2].underline);
  EXPECT_EQ(t[0].pen, ColorToQ(0x800000));
  EXPECT_EQ(t[4].pen, ColorToQ(0x008000));
  EXPECT_NEAR(t[4].pos.x() + t[4].textWidth, box.Right - PrnCm(0.5), 1.0);
  EXPECT_NEAR(t[7].pos.x() + t[7].textWidth, box.Right - PrnCm(0.2), 1.0);
  const auto frames = rec.ops(RecOp::Path);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].penWidth, 3);
  EXPECT_EQ(frames[0].brush, Qt::NoBrush);
  EXPECT_EQ(PrnDateText(sysDate(2000, 1, 9)), "00/01/09");
}

TEST_F(PrintEngine, TitleBoxTypesThreeAndFourUseTheListFooter) {
  userSettings().UsrToroku.ShortName = "栄養課";
  const TPrnRect footer = R(0, 6000, 4000, 6500);
  PrnRecording rec;
  PrnTitleBox(R(0, 0, 4000, 500), "一覧", "分類=主菜", 0, 1, 3, 14, 9, 9, footer.Top);
  auto t = rec.ops(RecOp::Text);
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[3].text, QStringLiteral(u"栄養課"));
  EXPECT_EQ(t[4].text, QStringLiteral(u"分類=主菜"));
  EXPECT_EQ(t[3].pos.y(), t[4].pos.y());
  EXPECT_GT(t[4].pos.y(), 6000 + PrnCm(0.05));
  rec.clear();
  PrnTitleBox(R(0, 0, 4000, 500), "一覧", "分類=主菜", 0, 1, 4, 14, 9, 9, footer.Top);
  t = rec.ops(RecOp::Text);
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[3].text, QStringLiteral(u"栄養課"));
}

TEST_F(PrintEngine, FramesBoxesAndMarks) {
  PrnRecording rec;
  // Frames of a page layout: the body ruled every row and every 0.5 cm, header and footer rows only.
  const TPrnLayout L = PrnPageLayout(10, 1, 1.0, 1.0, 0.5, 3.0, 1.5, 1.0, 0.5, 0.2);
  EXPECT_EQ(rec.ops(RecOp::Rect).size(), 3u);
  int vertical = 0;
  for (const RecOp& l : rec.ops(RecOp::Line))
    if (l.line.x1() == l.line.x2()) ++vertical;
  EXPECT_EQ(vertical, L.Body.Width() / PrnCm(0.5));
  rec.clear();
  PrnLayoutFrames(L, 0);
  EXPECT_TRUE(rec.ops(RecOp::Rect).empty());

  // Boxes leave a clear brush behind; the pen box also a black pen.
  PrnBox(R(0, 0, 100, 100), PrnPen::Dot, 2, PrnBrush::Solid, 0x00FF00);
  EXPECT_EQ(rec.ops(RecOp::Rect).back().brushColor, QColor(Qt::green));
  EXPECT_EQ(rec.painter().brush().style(), Qt::NoBrush);
  PrnRoundBoxPen(R(0, 0, 100, 100), 20, 20, 3, PrnBrush::Solid, 0x0000FF, 0xFFFFFF);
  EXPECT_EQ(rec.ops(RecOp::Path).back().pen, QColor(Qt::red));
  EXPECT_EQ(rec.painter().pen().color(), QColor(Qt::black));
  EXPECT_EQ(rec.painter().brush().style(), Qt::NoBrush);

  // The fold mark at the middle of the first of two bands, in the fold-mark colour.
  printSettings().KsysPrnColors.DpH5 = 0x0000FF;
  rec.clear();
  TPrnLayout page;
  page.PageHeight = 6783;
  PrnCentreMark(page, 2);
  PrnTextAt(PrnCm(1), (6783 + 236 / 2) / 4, "<", 7, 0);
  auto t = rec.ops(RecOp::Text);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].pos, t[1].pos);
  EXPECT_EQ(t[0].pen, QColor(Qt::red));
  rec.clear();
  PrnCentreMark(page, 0);  // no bands: the whole page
  ASSERT_EQ(rec.ops(RecOp::Text).size(), 1u);

  // The paged title box: title, subtitle and text, then page number and date.
  rec.clear();
  PrnPagedTitleBox(R(200, 100, 4200, 900), "週間献立表", "常食", "令和7年6月", 4);
  t = rec.ops(RecOp::Text);
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[1].text, QStringLiteral(u"常食"));
  EXPECT_EQ(t[1].pos.x(), 2000);
  EXPECT_EQ(t[3].text, QStringLiteral(u"p.  4"));
  EXPECT_EQ(t[0].pointSize, 18);

  rec.clear();
  printSettings().KsysPrnColors.DpTaitK = 0x808080;
  PrnCaptionValue(0, 0, 500, 0, 9, "ｴﾈﾙｷﾞｰ", "1850 kcal");
  t = rec.ops(RecOp::Text);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].pen, QColor(128, 128, 128));
  EXPECT_EQ(t[1].pointSize, 11);
}

// --- pictures -----------------------------------------------------------------------------

TEST_F(PrintEngine, PictureNamesFromDataStayInsideTheFolder) {
  QTemporaryDir tmp;
  const QString root = tmp.path();
  QDir(root).mkpath(QStringLiteral("photos"));
  const QString dir = root + QStringLiteral("/photos");
  QImage img(40, 30, QImage::Format_RGB32);
  img.fill(Qt::darkGreen);
  ASSERT_TRUE(img.save(dir + QStringLiteral("/dish.bmp")));
  ASSERT_TRUE(img.save(dir + QStringLiteral("/dish.jpg")));
  ASSERT_TRUE(img.save(dir + QStringLiteral("/soup.jpg")));
  ASSERT_TRUE(img.save(dir + QStringLiteral("/Salad.JPG"), "JPG"));
  ASSERT_TRUE(img.save(dir + QStringLiteral(u"/煮物.jpg")));
  ASSERT_TRUE(img.save(dir + QStringLiteral("/icon.png")));
  ASSERT_TRUE(img.save(root + QStringLiteral("/secret.jpg")));
  const std::string folder = sj::fromQ(dir);

  struct Case {
    const char* name;
    bool drawn;
  };
  const Case kCases[] = {
      {"dish", true},             // ".bmp" first
      {"soup", true},             // no ".bmp": ".jpg"
      {"  soup  ", true},         // blanks trimmed
      {"salad.jpg", true},        // the case of the file's name differs
      {"煮物", true},
      {"none", false},
      {"", false},
      {"icon.png", false},        // neither a bitmap nor a JPEG
      {"../secret.jpg", false},   // reduced to "secret.jpg", which is not in the folder
      {"..\\secret", false},
      {"/tmp/../secret.jpg", false},
      {"sub\\dish.bmp", true},    // reduced to "dish.bmp" in the folder
      {"C:dish.jpg", true},
      {"..", false},
  };
  for (const Case& c : kCases) {
    PrnRecording rec;
    EXPECT_EQ(PrnPictureFile(R(0, 0, 400, 300), folder, c.name), c.drawn) << c.name;
    EXPECT_EQ(rec.ops(RecOp::Image).size(), c.drawn ? 1u : 0u) << c.name;
    EXPECT_EQ(rec.ops(RecOp::Path).size(), 1u) << c.name;  // the frame of a wide picture, drawn or not
  }
  PrnRecording rec;
  EXPECT_FALSE(PrnPictureFile(R(0, 0, 150, 100), folder, "none"));
  EXPECT_TRUE(rec.ops(RecOp::Path).empty());  // a narrow picture gets no frame
  EXPECT_TRUE(PrnPictureFile(R(0, 0, 150, 100), folder, "soup"));
  ASSERT_EQ(rec.ops(RecOp::Image).size(), 1u);
  EXPECT_EQ(rec.ops(RecOp::Image)[0].rect, QRectF(0, 0, 150, 100));
  EXPECT_FALSE(PrnPictureFile(R(0, 0, 150, 100), "", "soup"));

  rec.clear();
  PrnJpegDraw(&rec.painter(), R(10, 20, 100, 100), nullptr);
  const auto nil = rec.ops(RecOp::Text);
  ASSERT_EQ(nil.size(), 1u);
  EXPECT_EQ(nil[0].text, QStringLiteral("NIL"));
  EXPECT_EQ(nil[0].pen, QColor(Qt::red));
}

TEST_F(PrintEngine, NothingIsDrawnWithoutAJob) {
  // No job open and no canvas: every routine draws nothing and fails softly.
  PrnTextAt(0, 0, "献立", 10, 0);
  PrnRuledBox(R(0, 0, 100, 100), 10, 10, 3, 0);
  PrnGridDraw(PrnGridInRect(R(0, 0, 100, 100), 2, 2, 0.5), {}, 9, 3, 1, 1, 3, 0, 0);
  EXPECT_FALSE(PrnPictureFile(R(0, 0, 400, 300), "/tmp", "x"));
  EXPECT_GT(PrnTextWidth("献立", 10), 0);
  EXPECT_FALSE(PrnNewPage());
  EXPECT_FALSE(PrnEndDoc());
}

}  // namespace
