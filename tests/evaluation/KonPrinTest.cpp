// The menu reports: the rules of their layouts over a recording of the
// drawing (positions in dots), and whole reports as PDF files checked with
// poppler's tools and turned into pictures for the gallery.
#include "evaluation/reports/KonPrin.h"
#include "core/data/Facility.h"
#include "evaluation/reports/KyWPrn.h"

#include "core/data/DataFolders.h"
#include "core/data/FoodIdx.h"
#include "core/data/FoodValueCache.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/nutrients/KonEiy.h"
#include "core/records/KMBKon.h"
#include "core/records/KMBKonEiyou.h"
#include "core/week/KonDbCal.h"
#include "evaluation/charts/PChart.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/data/NameNumberRow.h"
#include "foundation/grid/StringGrid.h"
#include "foundation/text/PbasStr.h"
#include "foundation/print/Pprinter.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "platform/Clock.h"
#include "platform/SysPath.h"
#include "platform/Text.h"
#include "tests/common/DietTypeRows.h"
#include "tests/common/MenuDbFixture.h"
#include "tests/common/MenuTreeTools.h"
#include "tests/common/PdfBoxes.h"
#include "tests/common/PdfNames.h"
#include "tests/common/PdfTools.h"
#include "tests/common/PrnRecorder.h"
#include "tests/common/TestTools.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTreeWidget>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <string>
#include <vector>

namespace {

using namespace testtools;

// ---------------------------------------------------------------- poppler

bool havePoppler() { return haveTool("pdfinfo") && haveTool("pdftotext") && haveTool("pdftoppm"); }

int pdfPages(const std::string& pdf) {
  const QString info = runTool("pdfinfo", {QString::fromStdString(pdf)});
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString pdfPaper(const std::string& pdf) { return runTool("pdfinfo", {QString::fromStdString(pdf)}); }

// The pages as PNG files beside the PDF, for looking at.
void pdfPictures(const std::string& pdf) {
  QString base = QString::fromStdString(pdf);
  base.chop(4);
  runTool("pdftoppm", {"-png", "-r", "60", QString::fromStdString(pdf), base});
}

// The characters of s as a reader finds them, without blanks.
QString readableText(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); }

// A text of the program (CP932, as every narrow literal here) for Qt.
QString u(const char* text) { return sj::toQ(text); }

// The selection of the diet type the reports here show, as its screen holds it.
TEiyouSelRec dietSel() { return ShokuShEiKoumoku("常食"); }

// ---------------------------------------------------------------- the fixture

// A menu database with foods, twelve nutrient items, the diet type 常食 and a
// picture folder of its own, the printer in PDF mode at 600 dpi.
class Reports : public ::testing::Test {
 protected:
  void SetUp() override {
    Dialogs::clearScript();
    Dialogs::clearHistory();
    usePdfPrinter(600);
    sysclock::setFixed(EncodeDate(2024, 6, 3) + 0.4);
    dataFolder().DataParentDir = syspath::fromSys(images_.path().toStdString());
    CurImgDirSet(dataFolder().ImgSubDirShokuSh);
    LoadNutrientItemsFromText(TwelveItemFile());
    nutrientItems().EiKoumokuStd = "011021031041051061071081";
    ShokuShCacheLoad({DietTypeRow(1, "常食", "011021031041051061071081", {"25", "35", "40", 60, 20})});
    KonKindSet(0);
    userSettings().UsrToroku.ShortName = "栄養課";
    std::vector<TFoodIdxRec> idx;
    const char* names[5] = {"精白米", "鶏もも肉", "たまねぎ", "しょうゆ", "ほうれん草"};
    for (int i = 0; i < 5; ++i) {
      const std::string code = "F" + std::to_string(i + 1);
      db.addFood(code, names[i], i + 1);
      TFoodValues v;
      v.Code = code;
      v.Group = i * 2 + 1;
      for (int k = 1; k <= 39; ++k) v.Item[static_cast<std::size_t>(k)] = 3.0 * k * (i + 1);
      foodIndex().FoodValues.Put(v);
      TFoodIdxRec e;
      e.Code = code;
      e.FacilityName = names[i];
      e.PrintFlag = static_cast<std::int16_t>(i == 3 ? 2 : i == 4 ? 1 : 0);  // しょうゆ never, ほうれん草 no amount
      idx.push_back(e);
    }
    FoodIndexAssign(idx);
    dietSel();  // the items a screen of 常食 leaves shown
  }
  void TearDown() override {
    Dialogs::clearScript();
    sysclock::clearFixed();
    usePdfPrinter(600);
  }

  // A menu of kind with `dishes` dishes of `foods` foods each; its link.
  int menu(int kind, const std::string& name, int dishes, int foods, const std::string& meal = "昼",
           TDateTime date = 0, const std::string& memo = "", const std::string& photo = "", int servings = 0) {
    KonTree t;
    KonTreeNode* root = treeRoot(t, name);
    for (int d = 0; d < dishes; ++d) {
      KonTreeNode* g = treeGroup(t, root, "料理" + std::to_string(d + 1));
      for (int f = 0; f < foods; ++f) {
        const int n = (d + f) % 5;
        const char* names[5] = {"精白米", "鶏もも肉", "たまねぎ", "しょうゆ", "ほうれん草"};
        treeFood(t, g, names[n], 10.0 * (f + 1) + 0.5 * d, "F" + std::to_string(n + 1));
      }
    }
    TcKon k;
    InitMenuRecord(k);
    k.KonName = name;
    k.KonCode = "C" + std::to_string(dishes);
    k.MakerCode = "山田";
    k.MealText = meal;
    k.MakeDate = date ? date : EncodeDate(2024, 5, 1);
    k.KonShubetsu = kind == 0 ? "主菜" : "常食";
    k.KonShubetsu1 = kind == 0 ? 3 : 0;
    k.Memo = memo;
    k.Memo2 = photo;
    k.Yobi3 = servings;
    return KonSaveFromCtrl(k, t, 2, kind);
  }

  // A dish photo in the picture folder of a kind.
  void photo(int kind, const char* file) {
    const QString dir = syspath::toQ(ImageFolderOfKind(kind));
    QDir().mkpath(dir);
    QImage pic(160, 120, QImage::Format_RGB32);
    pic.fill(QColor(230, 140, 40));
    QPainter p(&pic);
    p.setBrush(QColor(250, 235, 200));
    p.drawEllipse(20, 15, 120, 90);
    p.end();
    ASSERT_TRUE(pic.save(dir + QStringLiteral("/") + QString::fromUtf8(file), "JPG"));
  }

  // Where a report of this name goes (the gallery), the next file answer set.
  std::string pdfNamed(const std::string& name) {
    const std::string pdf = galleryDir() + "/report-" + name + ".pdf";
    QFile::remove(QString::fromStdString(pdf));
    Dialogs::setNextFileName(pdf);
    return pdf;
  }

  MenuDbFixture db;
  QTemporaryDir images_;

 private:
};

std::string memoOf(int lines, const std::string& line) {
  std::string s;
  for (int i = 0; i < lines; ++i) s += line + std::to_string(i + 1) + "\r\n";
  return s;
}

int textsAtX(const PrnRecording& rec, double x, double tolerance = 1.5) {
  int n = 0;
  for (const RecOp& op : rec.ops(RecOp::Text))
    if (std::abs(op.pos.x() - x) < tolerance) ++n;
  return n;
}

bool drewText(const PrnRecording& rec, const QString& text) {
  for (const QString& t : rec.texts())
    if (t.contains(text)) return true;
  return false;
}

// ---------------------------------------------------------------- printed menu trees

TEST_F(Reports, TreeRowTextsByKindRootHandlingAndModuleMode) {
  KonTree t;
  KonTreeNode* root = treeRoot(t, "昼,常食,ランチ");
  KonTreeNode* dish = treeGroup(t, root, "煮物");
  KonTreeNode* sub = treeGroup(t, dish, "下ごしらえ");
  KonTreeNode* food = treeFood(t, sub, "たまねぎ", 30, "F3");
  KonTreeNode* bare = treeGroup(t, root, "");
  treeFood(t, bare, "x", 1, "F1");
  printSettings().KsysPrnColors.DpH1 = 1;
  printSettings().KsysPrnColors.DpH2 = 2;
  printSettings().KsysPrnColors.DpH3 = 3;
  printSettings().KsysPrnColors.DpH4 = 4;
  struct Case {
    const char* what;
    KonTreeNode* node;
    bool root;
    int mode;
    int kind;
    const char* text;
    TColor color;
    int size;
    double indent;
  };
  const Case cases[] = {
      {"the root of a day menu, its third part", root, true, KonRowModeDay, rkRoot, "* ランチ *", 1, 10, 0},
      {"the root without root handling", root, false, KonRowModeDay, rkDish, "昼,常食,ランチ", 2, 10, 0},
      {"a dish below the threshold", dish, true, KonRowModeDay, rkDish, "煮物", 2, 10, 0.2},
      {"a group at the threshold", sub, true, KonRowModeDay, rkGroup, "*下ごしらえ", 3, 8, 0.4},
      {"a food", food, true, KonRowModeDay, rkFood, "たまねぎ", 4, 8, 0.6},
      {"a module's root prints as a dish", root, true, KonRowModeModule, rkDish, "昼,常食,ランチ", 2, 10, 0},
      {"a module's dish prints as a group", dish, true, KonRowModeModule, rkGroup, "*煮物", 3, 8, 0.2},
      {"a module's food stays a food", food, true, KonRowModeModule, rkFood, "たまねぎ", 4, 8, 0.6},
      {"a node without text prints nothing", bare, true, KonRowModeDay, rkDish, "", 2, 10, 0.2},
  };
  for (const Case& c : cases) {
    const TKonRowText r = KonTreeRowText(*c.node, 2, c.root, 10, c.mode);
    EXPECT_EQ(r.Kind, c.kind) << c.what;
    EXPECT_EQ(r.Text, c.text) << c.what;
    EXPECT_EQ(r.Color, c.color) << c.what;
    EXPECT_EQ(r.TextSize, c.size) << c.what;
    EXPECT_DOUBLE_EQ(r.IndentCm, c.indent) << c.what;
  }
  // A root of two comma parts prints whole.
  KonTree two;
  KonTreeNode* twoParts = treeRoot(two, "昼,常食");
  treeFood(two, twoParts, "x", 1, "F1");
  EXPECT_EQ(KonTreeRowText(*twoParts, 2, true, 10).Text, "* 昼,常食 *");
}

TEST_F(Reports, TreeRowsOnPaperBandsTextAndAmounts) {
  PrnRecording rec;
  KonTree t;
  KonTreeNode* root = treeRoot(t, "昼");
  KonTreeNode* dish = treeGroup(t, root, "煮物");
  KonTreeNode* food = treeFood(t, dish, "たまねぎ", 30.3, "F3");
  TPrnGrid g;
  g.Frame = {1000, 2000, 3000, 6000};
  g.RowHeight = 100;
  const int amountX = 2500, allX = 2800;
  EXPECT_EQ(KonTreeRowPrint(g, dish, KonRowModeDay, 2, 3, 3, {amountX, allX}, false, true, false, 10), rkDish);
  // The dish's band from the grid's left edge, row 3 lying 4 rows down.
  bool band = false;
  for (const RecOp& op : rec.ops(RecOp::Path))
    if (std::abs(op.rect.left() - 1000) < 2 && std::abs(op.rect.top() - 2400) < 2 && std::abs(op.rect.right() - 2998) < 2)
      band = true;
  EXPECT_TRUE(band);
  EXPECT_EQ(textsAtX(rec, 1000 + PrnCm(0.2)), 1);  // indent 0.2 cm
  rec.clear();
  EXPECT_EQ(KonTreeRowPrint(g, food, KonRowModeDay, 2, 4, 3, {amountX, allX}, false, true, false, 10), rkFood);
  EXPECT_TRUE(drewText(rec, u("30.3")));     // one decimal once the fraction passes 0.01
  EXPECT_TRUE(drewText(rec, u("90.9")));     // three servings
  rec.clear();
  EXPECT_EQ(KonTreeRowPrint(g, food, KonRowModeDay, 2, 4, 6, {amountX}, false, true, true, 10), rkFood);
  EXPECT_TRUE(rec.texts().empty());          // leaves skipped
  EXPECT_EQ(KonTreeRowPrint(g, nullptr, KonRowModeDay, 2, 4, 0, {}, false, true, false, 10), rkFood);
  EXPECT_EQ(KonRowServingsText(10.5, 5), FloatTextPos(6, 1, 52));  // cut to a whole number above four
  EXPECT_EQ(KonRowAmountText(0), "");
}

TEST_F(Reports, ListRowsGiveTheirLinkAfterTheLastComma) {
  EXPECT_EQ(KonRowLink("鮭, ムニエル                              ,    42"), 42);
  EXPECT_EQ(KonRowLink("ご飯 , 7"), 7);
  EXPECT_EQ(KonRowLink("ご飯"), 0);
}

// ---------------------------------------------------------------- the menu sheet

TEST_F(Reports, SheetFormsByModeAndSize) {
  struct Case {
    int mode, nodes;
    bool tall;
    int tableRows, nutrientRows, memoRows;
  };
  const Case cases[] = {
      {SheetModeModule, 32, false, 34, 27, 21},
      {SheetModeModule, 33, true, 70, 40, 60},
      {SheetModeDay, 10, true, 70, 40, 60},
  };
  for (const Case& c : cases) {
    const TKonSheetForm f = KonSheetFormOf(c.mode, c.nodes);
    EXPECT_EQ(f.Tall, c.tall) << c.nodes;
    EXPECT_EQ(f.TableRows, c.tableRows) << c.nodes;
    EXPECT_EQ(f.NutrientRowsMax, c.nutrientRows) << c.nodes;
    EXPECT_EQ(f.MemoRows, c.memoRows) << c.nodes;
    EXPECT_EQ(KonSheetNutrientRows(f, 45), c.nutrientRows);
    EXPECT_EQ(KonSheetNutrientRows(f, 5), 5);
  }
}

// The sheet of a module of `nodes` nodes with 45 selected items, recorded:
// the ingredient table's frame height and the nutrient lines printed.
struct SheetRecord {
  int tableHeight = 0;
  int nutrientLines = 0;
  bool icon = false;
};
SheetRecord recordSheet(int nodes, int classNo) {
  PrnRecording rec;
  const TPrnLayout sheet = PrnPageLayout(50, 0, 2.0, 0.5, 0.3, 2.2, 2.0, 0.7, 0, 0);
  KonTree t;
  KonTreeNode* root = treeRoot(t, "モジュール");
  for (int i = 1; i < nodes; ++i) treeFood(t, root, "たまねぎ", 10, "F3");
  TEiyouSelRec wide;
  for (int i = 0; i < 45; ++i) {
    wide.Items.push_back(i % 12 + 1);
    wide.Shown.push_back(true);
    wide.Decimals.push_back(1);
  }
  wide.Count = 45;
  TcKon k;
  InitMenuRecord(k);
  k.KonName = "モジュール";
  k.KonShubetsu1 = classNo;
  KonSheetPrint(sheet, SheetModeModule, t, k, TreeEiyouCal(t).sum, wide);
  SheetRecord r;
  const int tableX = sheet.Body.Left;
  for (const RecOp& op : rec.ops(RecOp::Rect))
    if (std::abs(op.rect.left() - tableX) < 2 && std::abs(op.rect.top() - sheet.Body.Top) < 2 &&
        std::abs(op.rect.width() - PrnCm(6.0)) < 6)
      r.tableHeight = static_cast<int>(op.rect.height());
  // The value of each line, right-aligned against its unit's column.
  const int nameX = sheet.Body.Left + PrnCm(14.5) + PrnCm(0.2);
  r.nutrientLines = textsAtX(rec, nameX);
  for (const RecOp& op : rec.ops(RecOp::Image))
    if (std::abs(op.rect.width() - 64) < 1) r.icon = true;
  return r;
}

TEST_F(Reports, ThirtyTwoNodesPrintShortAndThirtyThreeTall) {
  const SheetRecord s = recordSheet(32, 3), t = recordSheet(33, 0);
  EXPECT_NEAR(s.tableHeight, PrnCm(10.7), 40);
  EXPECT_NEAR(t.tableHeight, PrnCm(25.0), 80);
  EXPECT_EQ(s.nutrientLines, 27);
  EXPECT_EQ(t.nutrientLines, 40);
  EXPECT_TRUE(s.icon);
  EXPECT_FALSE(t.icon);  // class 0 has no icon
}

TEST_F(Reports, ModuleAndDayMenuSheetsAsPdf) {
  photo(0, "nimono.jpg");
  const int mod = menu(0, "筑前煮", 3, 3, "昼", 0, "鶏肉を炒める\r\n野菜を加えて煮る", "nimono.jpg");
  KonKindSet(1);
  const int day = menu(1, "昼,常食", 2, 2, "昼", EncodeDate(2024, 6, 3), "盛り付ける");
  KonKindSet(0);
  KonTree tree;
  TcKon k;
  KonLoad2Ctrl(tree, mod, 1, k, 0);
  const std::string modPdf = pdfNamed("sheet-module");
  ASSERT_TRUE(PrintMojSheet(k, tree, dietSel()));
  KonKindSet(1);
  KonLoad2Ctrl(tree, day, 1, k, 1);
  const std::string dayPdf = pdfNamed("sheet-day");
  ASSERT_TRUE(PrintDaySheet(k, tree, dietSel()));
  if (!havePoppler()) GTEST_SKIP() << "poppler-utils not installed";
  EXPECT_EQ(pdfPages(modPdf), 1);
  EXPECT_TRUE(pdfPaper(modPdf).contains(u"(A4)"));
  const QString m = pdfText(modPdf);
  for (const char* want : {"筑前煮", "料理分類", "主菜", "精白米", "鶏もも肉", "作り方", "野菜を加えて煮る", "栄養素", "栄養課"})
    EXPECT_TRUE(m.contains(u(want))) << want << "\n" << m.toStdString();
  const QString d = pdfText(dayPdf);
  for (const char* want : {"食種", "常食", "朝夕", "精白米", "盛り付ける"})
    EXPECT_TRUE(d.contains(u(want))) << want << "\n" << d.toStdString();
  pdfPictures(modPdf);
  pdfPictures(dayPdf);
}

TEST_F(Reports, ABatchOfThreeModulesTakesTwoPagesWithTheCutLineOnTheFirst) {
  std::vector<std::string> rows;
  for (const char* name : {"ご飯", "みそ汁", "焼き魚"}) rows.push_back(NameNumberRow(name, menu(0, name, 1, 2)));
  {
    // The cut line at half the paper's height after each upper sheet.
    PrnRecording rec;
    pdfNamed("batch-recorded");
    ASSERT_TRUE(PrintKonSheets(rows, 1, 0));
    const int half = printSettings().PrnCachedMetrics.PhysHeight / 2;
    int cuts = 0;
    for (const RecOp& op : rec.ops(RecOp::Line))
      if (std::abs(op.line.y1() - half) < 1 && std::abs(op.line.y2() - half) < 1) ++cuts;
    EXPECT_EQ(cuts, 2);  // pages 1 and 2 each begin with an upper sheet
  }
  const std::string pdf = pdfNamed("batch-three");
  ASSERT_TRUE(PrintKonSheets(rows, 1, 0));
  if (!havePoppler()) GTEST_SKIP() << "poppler-utils not installed";
  EXPECT_EQ(pdfPages(pdf), 2);  // no blank page after the last sheet
  const QString p1 = pdfText(pdf, 1), p2 = pdfText(pdf, 2);
  EXPECT_TRUE(p1.contains(u"ご飯") && p1.contains(u"みそ汁")) << p1.toStdString();
  EXPECT_TRUE(p2.contains(u"焼き魚")) << p2.toStdString();
  pdfPictures(pdf);
  // One a page: three pages, no blank one.
  const std::string a4 = pdfNamed("batch-a4");
  ASSERT_TRUE(PrintKonSheets(rows, 2, 0));
  EXPECT_EQ(pdfPages(a4), 3);
  // A tall module last on its own page: still no blank page after it.
  rows.push_back(NameNumberRow("大皿", menu(0, "大皿", 4, 9)));
  const std::string tall = pdfNamed("batch-tall");
  ASSERT_TRUE(PrintKonSheets(rows, 1, 0));
  EXPECT_EQ(pdfPages(tall), 3);
}

TEST_F(Reports, APhotoPrintsByItsBareNameAndAMissingOneLeavesItsAreaEmpty) {
  photo(0, "nimono.jpg");
  struct Case {
    const char* name;
    std::size_t images;
  };
  for (const Case& c : {Case{"nimono.jpg", 1}, Case{"../../elsewhere/nimono.jpg", 1}, Case{"none.jpg", 0}}) {
    PrnRecording rec;
    printSettings().PrnPictureDir = ImageFolderOfKind(0);
    const TPrnLayout sheet = PrnPageLayout(50, 0, 2.0, 0.5, 0.3, 2.2, 2.0, 0.7, 0, 0);
    KonTree t;
    treeFood(t, treeRoot(t, "皿"), "たまねぎ", 10, "F3");
    TcKon k;
    InitMenuRecord(k);
    k.Memo2 = c.name;
    KonSheetPrint(sheet, SheetModeModule, t, k, TreeEiyouCal(t).sum, dietSel());
    EXPECT_EQ(rec.ops(RecOp::Image).size(), c.images) << c.name;
    EXPECT_FALSE(drewText(rec, u("NIL"))) << c.name;
  }
}

TEST_F(Reports, ARadarChartOnPaperKeepsItsLabelsInsideItsBox) {
  TEiyouRec intake;
  for (int i = 1; i <= 12; ++i) intake[i] = 50.0 * i;
  facility().ChartMxV = 130;
  const TPrnRect box{1000, 1000, 1600, 1300};
  PrnRecording rec;
  const int r = KonPrnRadar(box, 1000, 1, "昼", "常食", intake);
  EXPECT_GT(r, 20);
  EXPECT_LE(r * 130 / 100, 150);  // the chart limit's band inside the box's height
  ASSERT_FALSE(rec.ops(RecOp::Text).empty());
  for (const RecOp& op : rec.ops(RecOp::Text))
    EXPECT_TRUE(QRectF(1000, 1000, 600, 300).contains(op.rect)) << op.text.toStdString();
}

// ---------------------------------------------------------------- the nutrient sheet

// The grams of the intake row round a half away from zero: 450.5 g prints 451.
TEST_F(Reports, TheNutrientSheetRoundsAHalfOfAGramUp) {
  for (const double grams : {450.5, 550.5}) {
    KonTree t;
    treeFood(t, treeRoot(t, "皿"), "精白米", grams, "F1");
    TcKon k;
    InitMenuRecord(k);
    k.KonName = "皿";
    PrnRecording rec;
    pdfNamed("nutrient-sheet-recorded");
    ASSERT_TRUE(PrintEiyouSheet(SheetModeModule, t, k, 12, dietSel()));
    std::vector<QString> trimmed;
    for (const QString& text : rec.texts()) trimmed.push_back(text.trimmed());
    const QString up = QString::number(static_cast<int>(grams) + 1), even = QString::number(static_cast<int>(grams));
    EXPECT_NE(std::find(trimmed.begin(), trimmed.end(), up), trimmed.end()) << grams;
    EXPECT_EQ(std::find(trimmed.begin(), trimmed.end(), even), trimmed.end()) << grams;
  }
}

// ---------------------------------------------------------------- the menu lists

TEST_F(Reports, MemoSubColumnsByTheLongestLine) {
  struct Case {
    std::size_t longest;
    int cols, lines;
  };
  for (const Case& c : {Case{10, 3, 18}, Case{29, 3, 18}, Case{30, 2, 12}, Case{35, 2, 12}, Case{40, 2, 12},
                        Case{41, 1, 6}}) {
    std::vector<std::string> memo(20, "a");
    memo[5] = std::string(c.longest, 'x');
    const TKonMemoColumns m = KonListMemoColumns(memo);
    EXPECT_EQ(m.Columns, c.cols) << c.longest;
    EXPECT_EQ(m.MaxLines, c.lines) << c.longest;
  }
  std::vector<std::string> late(20, "a");
  late[13] = std::string(50, 'x');  // only the first 13 lines count
  EXPECT_EQ(KonListMemoColumns(late).Columns, 3);
}

TEST_F(Reports, MenuListsByKindAndStyle) {
  photo(0, "plate.jpg");
  std::vector<std::string> mods;
  for (int i = 0; i < 56; ++i)
    mods.push_back(NameNumberRow("料理" + std::to_string(i + 1),
                                     menu(0, "料理" + std::to_string(i + 1), 1, 1, "昼", 0,
                                          memoOf(20, std::string(16, 'm') + "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾ"), i == 0 ? "plate.jpg" : "")));
  const std::string plain = pdfNamed("list-modules");
  ASSERT_TRUE(PrintKonList("", mods, 1, 0));
  const std::vector<std::string> few(mods.begin(), mods.begin() + 3);
  const std::string memo = pdfNamed("list-modules-memo");
  ASSERT_TRUE(PrintKonList("", few, 2, 0));
  KonKindSet(1);
  const std::vector<std::string> days{NameNumberRow("昼", menu(1, "昼,常食", 1, 2, "昼", EncodeDate(2024, 6, 3)))};
  const std::string dayList = pdfNamed("list-days");
  ASSERT_TRUE(PrintKonList("", days, 1, 1));
  {
    // The memo of 35 characters a line and 20 lines: 12 lines in two sub-columns.
    PrnRecording rec;
    Dialogs::setNextFileName(galleryDir() + "/report-list-recorded.pdf");
    ASSERT_TRUE(PrintKonList("", few, 2, 0));
  }
  if (!havePoppler()) GTEST_SKIP() << "poppler-utils not installed";
  EXPECT_EQ(pdfPages(plain), 2);
  const QString p = pdfText(plain, 1);
  for (const char* want : {"献立Modリスト", "Mod名称", "製作者", "分類=", "Max=", "料理1", "栄養課"})
    EXPECT_TRUE(p.contains(u(want))) << want << "\n" << p.toStdString();
  EXPECT_TRUE(pdfText(plain, 2).contains(u"料理56"));
  const QString d = pdfText(dayList);
  EXPECT_TRUE(d.contains(u"当日献立リスト") && d.contains(u"献立名称")) << d.toStdString();
  const QString m = pdfText(memo);
  EXPECT_TRUE(m.contains(u"作成日Memo") && m.contains(u"写真")) << m.toStdString();
  // Twelve places: eleven lines, and the twelfth tells the nine left out.
  EXPECT_TRUE(m.contains(u"mmmmmmmmmmmmmmmmｱｲｳｴｵｶｷｸｹｺｻｼｽｾ11")) << m.toStdString();
  EXPECT_FALSE(m.contains(u"mmmmmmmmmmmmmmmmｱｲｳｴｵｶｷｸｹｺｻｼｽｾ12")) << m.toStdString();
  EXPECT_TRUE(m.contains(sj::toQ(KonLinesLeftOutText(9)))) << m.toStdString();
  pdfPictures(plain);
  pdfPictures(memo);
}

// ---------------------------------------------------------------- the weekly table

TEST_F(Reports, WeeklyBandsByMealsAndKitchenVariants) {
  using V = std::vector<int>;
  EXPECT_EQ(WeekPrintBands(1, 1), (V{0, 1, 30}));
  EXPECT_EQ(WeekPrintBands(2, 2), (V{0, 1, 15, 30}));
  EXPECT_EQ(WeekPrintBands(5, 3), (V{0, 1, 8, 19, 30}));
  EXPECT_EQ(WeekPrintBands(1, 4), (V{0, 1, 8, 16, 24, 30}));  // the snack band holds its dishes and box
  EXPECT_EQ(WeekPrintBands(6, 3), (V{0, 1, 30}));
  EXPECT_EQ(WeekPrintBands(7, 4), (V{0, 1, 30}));
  struct K {
    int longest, lines, size;
  };
  for (const K& k : {K{39, 45, 11}, K{40, 50, 10}, K{44, 50, 10}, K{45, 50, 8}, K{60, 65, 8}}) {
    EXPECT_EQ(WeekKitchenLines(k.longest).Lines, k.lines) << k.longest;
    EXPECT_EQ(WeekKitchenLines(k.longest).Size, k.size) << k.longest;
  }
  EXPECT_EQ(WeekKitchenMeal(0), 2);  // the title row counts as lunch
  EXPECT_EQ(WeekKitchenMeal(1), 1);
}

TEST_F(Reports, ACellLosesItsIngredientLinesFromTheBandsLastLineOn) {
  std::string cell;
  for (int i = 1; i <= 12; ++i) cell += (i == 3 || i >= 9 ? " ･具" : "料理") + std::to_string(i) + "\r\n";
  const std::vector<std::string> lines = WeekCellPrintLines(cell, 11);
  ASSERT_EQ(lines.size(), 10u);  // the 11th and 12th begin with " ･": ten lines print
  EXPECT_EQ(lines[2], " ･具3");   // before the 11th line nothing is dropped
  EXPECT_EQ(lines[9], " ･具10");
  std::string mixed = cell;
  mixed.replace(mixed.find(" ･具12"), 6, "料理12");
  const std::vector<std::string> kept = WeekCellPrintLines(mixed, 11);
  ASSERT_EQ(kept.size(), 11u);
  EXPECT_EQ(kept[10], "料理12");
  EXPECT_EQ(WeekCellPrintLines("料理\r\n ･具", 11).size(), 2u);
  // Dishes that still do not fit: the last line says how many were left out.
  std::string dishes;
  for (int i = 1; i <= 5; ++i) dishes += "料理" + std::to_string(i) + "\r\n ･具\r\n";
  const std::vector<std::string> two = WeekCellPrintLines(dishes, 2);
  EXPECT_EQ(two, (std::vector<std::string>{"料理1", KonLinesLeftOutText(4)}));
  // The Sp cell's text keeps above its chart (three meals) or its photo, charts
  // and box (one meal); the other variants print on every line.
  struct Rows {
    int variant, rows, meals, mode, text;
  };
  for (const Rows& r : {Rows{5, 7, 3, 2, 2}, Rows{5, 7, 3, 1, 7}, Rows{5, 29, 1, 1, 17}, Rows{5, 14, 2, 2, 7},
                        Rows{1, 7, 3, 2, 7}, Rows{2, 6, 4, 1, 6}})
    EXPECT_EQ(WeekCellTextLines(r.variant, r.rows, r.meals, r.mode), r.text) << r.variant << " " << r.meals;
}

class WeeklyPrint : public Reports {
 protected:
  void SetUp() override {
    Reports::SetUp();
    KonKindSet(1);
    photo(1, "lunch.jpg");
    const TDateTime first = EncodeDate(2024, 6, 2);
    const char* meals[3] = {"朝", "昼", "夕"};
    for (int d = 0; d < 7; ++d)
      for (int m = 0; m < 3; ++m) {
        const int link = menu(1, std::string(meals[m]) + ",常食", 2, m == 1 && d == 1 ? 6 : 2, meals[m], first + d, "",
                              d == 1 && m == 1 ? "lunch.jpg" : "", 10);
        weekData().WeekCells[static_cast<std::size_t>(d)][static_cast<std::size_t>(m)].Link = link;
        if (d == 1 && m == 1) weekData().WeekCells[1][1].Photo = "lunch.jpg";
        KonTree t;
        KonLoad2Tree(t, link, 1);
        weekData().WeekEiyou[static_cast<std::size_t>(d + 1)][static_cast<std::size_t>(m + 1)] = TreeEiyouCal(t).sum;
      }
    grid.Cell = [](int col, int row) -> std::string {
      if (row == 0) return txt::format("第%d日", col) + "  \r\n";
      return std::string(MealNames[row - 1]) + "の料理" + std::to_string(col) + "\r\n ･精白米\r\n ･鶏もも肉\r\n";
    };
    WeekMealShown = {false, true, true, true, false};
  }
  TWeekPrintGrid grid;
};

TEST_F(WeeklyPrint, EveryVariantAsPdf) {
  struct Case {
    int variant;
    int dispMode;
    const char* name;
    const char* title;
  };
  const Case cases[] = {{1, 1, "week-a", "週間献立表"}, {2, 1, "week-b", "週間献立表"}, {5, 2, "week-sp", "週間献立表"},
                        {6, 1, "week-kitchen", "週間献立表.厨房用"}, {7, 1, "week-kitchen-nut", "週間献立表.厨房用"}};
  std::vector<std::string> pdfs;
  for (const Case& c : cases) {
    grid.DispMode = c.dispMode;
    grid.CurrentRow = 2;
    pdfs.push_back(pdfNamed(c.name));
    ASSERT_TRUE(PrintWeekTable(c.variant, "常食", grid, EncodeDate(2024, 6, 2))) << c.name;
  }
  if (!havePoppler()) GTEST_SKIP() << "poppler-utils not installed";
  for (std::size_t i = 0; i < pdfs.size(); ++i) {
    // The kitchen sheets give a page to each of the three shown meals.
    EXPECT_EQ(pdfPages(pdfs[i]), cases[i].variant >= 6 ? 3 : 1) << cases[i].name;
    EXPECT_TRUE(pdfPaper(pdfs[i]).contains(u"landscape") || pdfPaper(pdfs[i]).contains(u"842 x 595"))
        << pdfPaper(pdfs[i]).toStdString();
    const QString t = pdfText(pdfs[i]);
    for (const char* want : {cases[i].title, "常食", "2024年 6月 2日", "2024年 6月 8日", "第3日"})
      EXPECT_TRUE(t.contains(u(want))) << cases[i].name << " " << want << "\n" << t.toStdString();
    pdfPictures(pdfs[i]);
  }
  // The meal captions run down the page, a character a line.
  const QString a = pdfText(pdfs[0]).remove(QRegularExpression(QStringLiteral("\\s")));
  for (const char* want : {"朝食", "昼食", "夕食", "朝の料理1", "夕の料理7"})
    EXPECT_TRUE(a.contains(u(want))) << want << "\n" << a.toStdString();
  EXPECT_TRUE(pdfText(pdfs[1]).contains(u"ｴﾈﾙ") || pdfText(pdfs[1]).contains(u"エネル"));
  // The kitchen sheets: the current row's lunch first, its one caption,
  // しょうゆ (PRINTF 2) absent, ほうれん草 (PRINTF 1) without its amount; then
  // breakfast and supper on pages of their own.
  const QString k = pdfText(pdfs[3], 1).remove(QRegularExpression(QStringLiteral("\\s")));
  EXPECT_TRUE(pdfText(pdfs[3], 2).remove(QRegularExpression(QStringLiteral("\\s"))).contains(u"朝食"));
  EXPECT_TRUE(pdfText(pdfs[3], 3).remove(QRegularExpression(QStringLiteral("\\s"))).contains(u"夕食"));
  EXPECT_TRUE(k.contains(u"昼食")) << k.toStdString();
  EXPECT_FALSE(k.contains(u"朝食")) << k.toStdString();
  EXPECT_FALSE(k.contains(u"しょうゆ")) << k.toStdString();
  EXPECT_TRUE(k.contains(u"ほうれん草")) << k.toStdString();
  EXPECT_TRUE(k.contains(u"精白米")) << k.toStdString();
}

TEST_F(WeeklyPrint, FiveDaysGiveFiveDayTitlesAndTheScreenKeepsItsSelection) {
  grid.Days = 5;
  EiKoumokuStrParse("011");  // the items another screen left shown
  const std::string pdf = pdfNamed("week-five-days");
  ASSERT_TRUE(PrintWeekTable(2, "常食", grid, EncodeDate(2024, 6, 2)));
  if (!havePoppler()) GTEST_SKIP() << "poppler-utils not installed";
  const QString t = pdfText(pdf);
  for (const char* want : {"第1日", "第2日", "第3日", "第4日", "第5日", "2024年 6月 6日"})
    EXPECT_TRUE(t.contains(u(want))) << want;
  EXPECT_FALSE(t.contains(u"第6日")) << t.toStdString();
}

// ---------------------------------------------------------------- the day menu table

TEST_F(Reports, DayTablesOfOneDayAndOfAPeriod) {
  KonKindSet(1);
  photo(1, "lunch.jpg");
  const TDateTime day = EncodeDate(2024, 6, 3);
  const int lunch = menu(1, "昼,常食", 2, 3, "昼", day, "ご飯を炊く\r\n煮る", "lunch.jpg");
  const std::string only = pdfNamed("day-lunch-only");
  ASSERT_TRUE(PrintDayKonTable("常食", 0, lunch, day, 0, 0));
  {
    // A memo running past row 55 prints no photo; a short one does.
    const int longMemo = menu(1, "夕,常食", 2, 3, "夕", day, memoOf(60, "手順"), "lunch.jpg");
    PrnRecording rec;
    Dialogs::setNextFileName(galleryDir() + "/report-day-recorded.pdf");
    ASSERT_TRUE(PrintDayKonTable("常食", 0, 0, day, longMemo, 1));
    EXPECT_TRUE(rec.ops(RecOp::Image).empty());
    rec.clear();
    Dialogs::setNextFileName(galleryDir() + "/report-day-recorded.pdf");
    ASSERT_TRUE(PrintDayKonTable("常食", 0, lunch, day, 0, 1));
    EXPECT_EQ(rec.ops(RecOp::Image).size(), 1u);
  }
  // Variant B takes the diet type's items, whatever selection another screen left.
  {
    EiKoumokuStrParse("121");
    PrnRecording rec;
    Dialogs::setNextFileName(galleryDir() + "/report-day-recorded.pdf");
    ASSERT_TRUE(PrintDayKonTable("常食", 0, lunch, day, 0, 1));
    EXPECT_TRUE(drewText(rec, u("ｴﾈﾙ")));
    EXPECT_FALSE(drewText(rec, u("Cu")));
    EXPECT_FALSE(drewText(rec, u("    食")));
  }
  const int breakfast = menu(1, "朝,常食", 1, 2, "朝", day);
  std::vector<TDayKonLinks> period;
  for (int i = 0; i < 3; ++i) period.push_back({day + i, breakfast, lunch, 0});
  const std::string three = pdfNamed("day-period");
  ASSERT_TRUE(PrintDayKonPeriod("常食", period, 0));
  if (!havePoppler()) GTEST_SKIP() << "poppler-utils not installed";
  EXPECT_EQ(pdfPages(only), 1);
  const QString t = pdfText(only);
  for (const char* want : {"当日献立表", "朝食", "昼食", "夕食", "常食", "精白米", "ご飯を炊く", "栄養価算定量", "2024年 6月 3日", "月曜"})
    EXPECT_TRUE(t.contains(u(want))) << want << "\n" << t.toStdString();
  EXPECT_EQ(pdfPages(three), 3);
  EXPECT_TRUE(pdfText(three, 3).contains(u"2024年 6月 5日"));
  pdfPictures(only);
  pdfPictures(three);
}

// A recipe line wider than its column wraps on the day table, as the menu
// sheet prints it whole: no line of it is cut with the mark.
TEST_F(Reports, DayTableRecipeLinesWrap) {
  KonKindSet(1);
  const TDateTime day = EncodeDate(2024, 6, 3);
  const std::vector<std::string> recipe = {
      "鍋に湯を沸かし、だしを取ってから具を入れ、弱火で十分に煮含めてから味を調えて仕上げる。",
      "短い手順",
      "盛り付けの直前に刻んだ青ねぎを散らし、温かいうちに配膳車へ載せて各病棟へ運ぶこと。",
  };
  std::string memo;
  for (const std::string& l : recipe) memo += l + "\r\n";
  const int lunch = menu(1, "昼,常食", 2, 3, "昼", day, memo);
  const std::string pdf = pdfNamed("day-recipe-wraps");
  ASSERT_TRUE(PrintDayKonTable("常食", lunch, lunch, day, lunch, 1));
  if (!havePoppler()) GTEST_SKIP() << "poppler-utils not installed";
  const QString paper = readableText(pdfDrawnText(pdf));
  for (const std::string& l : recipe)
    EXPECT_EQ(paper.count(readableText(sj::toQ(l))), 3) << sj::toQ(l).toStdString() << "\n" << paper.toStdString();
  EXPECT_FALSE(paper.contains(sj::toQ(PrnCutMark)));
  const QStringList overlaps = pdfOverlaps(pdfWords(pdf));
  EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(QStringLiteral("\n")).toStdString();
  pdfPictures(pdf);
}

// ---------------------------------------------------------------- a long real menu on paper

// Food names of the 2020 composition table that run to 30..40 bytes, read
// from the data the project ships.
std::vector<std::string> longFoodNames(std::size_t count) {
  std::vector<std::string> names;
  QFile csv(QString::fromStdString(foodCompositionDir() + "/body.csv"));
  if (!csv.open(QIODevice::ReadOnly)) return names;
  int seen = 0;
  while (!csv.atEnd() && names.size() < count) {
    const QStringList f = QString::fromUtf8(csv.readLine()).split(QLatin1Char(','));
    if (f.size() < 4) continue;
    const std::string name = sj::fromQ(f[3].trimmed());
    // Every seventh such name, so that the menu mixes the table's groups.
    if (name.size() >= 30 && name.size() <= 40 && seen++ % 7 == 0) names.push_back(name);
  }
  return names;
}

// What the long menu holds, to find on paper.
struct TLongMenu {
  int link = 0;
  std::vector<std::pair<std::string, double>> foods;  // name, grams
  std::vector<std::string> memo;
};

// The text a reader finds of s: the characters as printed, without blanks.
QString readable(const QString& s) {
  return QString(s).remove(QRegularExpression(QStringLiteral("\\s")));
}

// s itself on paper, or s cut with the mark (a head of it, or the parts of
// it a cut keeps around the mark, pdfReadsAs), followed by After (the amount
// printed beside it).
bool foundOrCut(const QString& paper, const std::string& s, const QString& after = {}) {
  const QString want = readable(sj::toQ(s));
  if (pdfTextHolds(paper, want + after)) return true;
  const QString mark = readable(sj::toQ(PrnCutMark));
  for (qsizetype m = paper.indexOf(mark); m >= 0; m = paper.indexOf(mark, m + 1)) {
    // The cut text holds this mark: it starts at most the name's length
    // before it and ends, where After follows, at most that length after it.
    for (qsizetype e = m + 1; e <= std::min(paper.size(), m + want.size() + 1); ++e) {
      if (!after.isEmpty() && !paper.mid(e).startsWith(after)) continue;
      for (qsizetype i = std::max<qsizetype>(0, m - want.size()); i <= m; ++i)
        if (pdfReadsAs(paper.mid(i, e - i), want)) return true;
    }
  }
  return false;
}

class LongMenuPrint : public Reports {
 protected:
  // The 73-node lunch: twelve dishes of five 2020-table foods each, an
  // 80-line memo and 48 servings, as a day menu of 2024-06-03.
  TLongMenu lunch(int dishes = 12, int perDish = 5, int memoLines = 80) {
    const std::vector<std::string> names = longFoodNames(static_cast<std::size_t>(dishes * perDish));
    EXPECT_EQ(names.size(), static_cast<std::size_t>(dishes * perDish)) << foodCompositionDir();
    return lunchOf(names, dishes, perDish, memoLines);
  }
  // The same lunch of the 2020 table's look-alike names, five to a dish.
  TLongMenu lookAlikeLunch() {
    const std::vector<std::string> names = lookAlikeFoodNames();
    EXPECT_GE(names.size(), 16u) << foodCompositionDir();
    return lunchOf(names, static_cast<int>((names.size() + 4) / 5), 5, 4);
  }
  // The lunch of names, perDish foods to each of dishes dishes.
  TLongMenu lunchOf(const std::vector<std::string>& names, int dishes, int perDish, int memoLines) {
    TLongMenu m;
    std::vector<TFoodIdxRec> idx = foodIndex().FoodIdx;
    KonTree t;
    KonTreeNode* root = treeRoot(t, "昼,常食");
    const double grams[5] = {10, 5, 70, 5, 152.5};
    for (int d = 0; d < dishes; ++d) {
      KonTreeNode* g = treeGroup(t, root, "料理" + std::to_string(d + 1));
      for (int f = 0; f < perDish && static_cast<std::size_t>(d * perDish + f) < names.size(); ++f) {
        const std::string& name = names[static_cast<std::size_t>(d * perDish + f)];
        const std::string code = "L" + std::to_string(d * perDish + f);
        db.addFood(code, name, f + 1);
        TFoodValues v;
        v.Code = code;
        v.Group = f * 2 + 1;
        for (int k = 1; k <= 39; ++k) v.Item[static_cast<std::size_t>(k)] = 1.5 * k;
        foodIndex().FoodValues.Put(v);
        TFoodIdxRec e;
        e.Code = code;
        e.FacilityName = name;
        idx.push_back(e);
        treeFood(t, g, name, grams[f], code);
      }
    }
    FoodIndexAssign(idx);
    for (int i = 1; i <= memoLines; ++i) m.memo.push_back("手順" + std::to_string(i) + " 鍋に湯を沸かし具を入れる");
    std::string memo;
    for (const std::string& l : m.memo) memo += l + "\r\n";
    TcKon k;
    InitMenuRecord(k);
    k.KonName = "昼,常食";
    k.KonCode = "LONG";
    k.MealText = "昼";
    k.MakeDate = EncodeDate(2024, 6, 3);
    k.KonShubetsu = "常食";
    k.Memo = memo;
    k.Yobi3 = 48;
    m.link = KonSaveFromCtrl(k, t, 2, 1);
    // The food lines as the menu keeps them (a stored name holds 30 bytes).
    KonTree stored;
    KonLoad2Tree(stored, m.link, 1);
    for (const KonTreeNode* n : stored.Nodes())
      if (!n->HasChildren()) m.foods.emplace_back(n->Caption, n->Data.Line.Amount);
    EXPECT_EQ(m.foods.size(), names.size());
    return m;
  }

  // Every food with its amount (per person, or for all 48 servings with
  // AllServings) and every memo line on paper, no word on another.
  void expectWholeAndClear(const std::string& pdf, const TLongMenu& m, bool Memo, bool AllServings = false) {
    const PdfWords doc = pdfWords(pdf);
    ASSERT_TRUE(doc.read) << "pdftotext could not read " << pdf;
    const QString paper = readable(pdfDrawnText(pdf));
    for (const auto& [name, grams] : m.foods) {
      const QString amount = readable(sj::toQ(AllServings ? KonRowServingsText(grams, 48) : KonRowAmountText(grams)));
      EXPECT_TRUE(foundOrCut(paper, name, amount)) << pdf << ": " << sj::toQ(name).toStdString() << " " << amount.toStdString();
    }
    if (Memo) {
      const bool marked = paper.contains(readable(QStringLiteral(u"（ほか")));
      for (const std::string& line : m.memo)
        EXPECT_TRUE(marked || foundOrCut(paper, line)) << pdf << ": " << sj::toQ(line).toStdString();
    }
    const QStringList overlaps = pdfOverlaps(doc);
    EXPECT_TRUE(overlaps.isEmpty()) << pdf << ":\n" << overlaps.join(QStringLiteral("\n")).toStdString();
    pdfPictures(pdf);
  }
};

// The points of the paper at dots x, y of the printable area.
double pointsX(int x) { return (x + printSettings().PrnCachedMetrics.OffsetX) * 72.0 / printSettings().PrnCachedMetrics.LogPixelsX; }
double pointsY(int y) { return (y + printSettings().PrnCachedMetrics.OffsetY) * 72.0 / printSettings().PrnCachedMetrics.LogPixelsY; }

// A ruled table on every page of a PDF (its columns' edges xs and its top and
// bottom in dots): no word that starts in a column reaches past its right
// rule, and no two words of the table lie on each other even by a tenth of
// their height, so every line is as tall as its text.
void expectTableKept(const std::string& pdf, const std::vector<int>& xs, int Top, int Bottom) {
  const PdfWords doc = pdfWords(pdf);
  ASSERT_TRUE(doc.read) << "pdftotext could not read " << pdf;
  const double top = pointsY(Top), bottom = pointsY(Bottom);
  QStringList past, onEachOther;
  std::vector<const PdfWord*> inside;
  for (const PdfWord& w : doc.words) {
    if (w.box.center().y() < top || w.box.center().y() > bottom) continue;
    if (w.box.left() < pointsX(xs.front()) - 0.5 || w.box.left() >= pointsX(xs.back())) continue;
    inside.push_back(&w);
    for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
      const double left = pointsX(xs[k]), right = pointsX(xs[k + 1]);
      if (w.box.left() >= left - 0.5 && w.box.left() < right && w.box.right() > right + 0.5)
        past << QStringLiteral("%1 (page %2: %3 > %4)").arg(w.text).arg(w.page).arg(w.box.right()).arg(right);
    }
  }
  const auto body = [](const PdfWord& w) {
    const double dy = w.box.height() / 10, dx = std::min(0.3, w.box.width() / 4);
    return w.box.adjusted(dx, dy, -dx, -dy);
  };
  for (std::size_t i = 0; i < inside.size(); ++i)
    for (std::size_t j = i + 1; j < inside.size(); ++j)
      if (inside[i]->page == inside[j]->page && body(*inside[i]).intersects(body(*inside[j])))
        onEachOther << QStringLiteral("%1 | %2 (page %3)").arg(inside[i]->text, inside[j]->text).arg(inside[i]->page);
  EXPECT_FALSE(inside.empty()) << pdf;
  EXPECT_TRUE(past.isEmpty()) << pdf << ":\n" << past.join(QStringLiteral("\n")).toStdString();
  EXPECT_TRUE(onEachOther.isEmpty()) << pdf << ":\n" << onEachOther.join(QStringLiteral("\n")).toStdString();
}

// The 2020 table's nutrient items as the project ships them, the first Count
// of a dietitian's choice selected and shown for 常食; their names and units
// handed to the nutrient sheet as the one-menu screen hands them. The count.
int realNutrientItemsOf(const std::vector<int>& Choice);
int realNutrientItems(int Count) {
  constexpr int kChoice[] = {1, 4, 5, 6, 37, 38, 10, 23, 20, 13, 3, 24, 30, 8, 9, 11, 12, 14, 21};
  std::vector<int> choice;
  for (int k = 0; k < Count && k < static_cast<int>(std::size(kChoice)); ++k) choice.push_back(kChoice[k]);
  return realNutrientItemsOf(choice);
}
// The same with the items Choice, in that order.
int realNutrientItemsOf(const std::vector<int>& Choice) {
  const QString file = QString::fromUtf8(ORTALIN_SOURCE_DIR) + QStringLiteral(u"/data/栄養項目.txt");
  EXPECT_TRUE(LoadNutrientItems(file.toStdString())) << file.toStdString();
  const int Count = static_cast<int>(Choice.size());
  std::string sel;
  for (int item : Choice) sel += txt::format("%02d1", item);
  ShokuShCacheLoad({DietTypeRow(1, "常食", sel.c_str(), {"25", "35", "40", 60, 20})});
  const TEiyouSelRec shown = dietSel();
  nutrientItems().EiyouLabelNames.clear();
  nutrientItems().EiyouLabelUnits.clear();
  return EiKoumokuLabelsAdd(shown, TEiyouRec{}, Count);
}

TEST_F(LongMenuPrint, TheMenuSheetGoesOnToAContinuationSheet) {
  KonKindSet(1);
  const TLongMenu m = lunch();
  KonTree tree;
  TcKon k;
  KonLoad2Ctrl(tree, m.link, 1, k, 1);
  const std::string tall = pdfNamed("long-sheet-tall");
  ASSERT_TRUE(PrintDaySheet(k, tree, dietSel()));
  EXPECT_EQ(pdfPages(tall), 2);
  expectWholeAndClear(tall, m, true);
  // The same menu in a batch of one a page: the page layout, continued.
  const std::string a4 = pdfNamed("long-sheet-batch-a4");
  ASSERT_TRUE(PrintKonSheets(std::vector<int>{m.link}, 2, 1));
  expectWholeAndClear(a4, m, true);
  // Two to a page: a tall menu takes pages of its own.
  const std::string half = pdfNamed("long-sheet-batch-half");
  ASSERT_TRUE(PrintKonSheets(std::vector<int>{m.link}, 1, 1));
  expectWholeAndClear(half, m, true);
}

TEST_F(LongMenuPrint, TheDayTableKeepsTheTreeAboveTheBlockAndGoesOn) {
  KonKindSet(1);
  const TLongMenu m = lunch();
  for (int variant : {0, 1}) {
    const std::string pdf = pdfNamed(variant == 0 ? "long-day-a" : "long-day-b");
    ASSERT_TRUE(PrintDayKonTable("常食", 0, m.link, EncodeDate(2024, 6, 3), 0, variant));
    EXPECT_EQ(pdfPages(pdf), 3) << pdf;  // the tree and the 80-line memo take two more pages
    expectWholeAndClear(pdf, m, true);
    // Page 1 keeps its nutrient block clear: its six values are there.
    const QString p1 = readable(pdfWords(pdf).joined(1));  // reading order is enough for a caption
    EXPECT_TRUE(p1.contains(readable(sj::toQ("栄養価算定量")))) << p1.toStdString();
  }
}

// The weekly grid the kitchen sheets print from: each day's heading, no
// cell text, the lunch row current.
TWeekPrintGrid kitchenGrid() {
  TWeekPrintGrid grid;
  grid.Cell = [](int col, int row) -> std::string {
    if (row == 0) return txt::format("第%d日", col) + "  \r\n";
    return std::string();
  };
  grid.CurrentRow = 2;
  return grid;
}

TEST_F(LongMenuPrint, TheKitchenSheetsShowEveryLineAndKeepOffTheBox) {
  KonKindSet(1);
  const TLongMenu m = lunch();
  weekData().WeekCells = {};
  weekData().WeekCells[1][1].Link = m.link;
  WeekMealShown = {false, true, true, true, false};
  TWeekPrintGrid grid = kitchenGrid();
  for (int days : {5, 7})
    for (int variant : {6, 7}) {
      grid.Days = days;
      const std::string pdf = pdfNamed(txt::format("long-kitchen-%d-%d", variant, days));
      const TPrnPrinted printed = PrintWeekTable(variant, "常食", grid, EncodeDate(2024, 6, 2));
      ASSERT_TRUE(printed);
      expectWholeAndClear(pdf, m, false);
      // Every name and amount inside its day, every line as tall as its text.
      const TPrnRect body = printed.Layout.Body;
      const int w = (body.Width() - PrnCm(1)) / days;
      std::vector<int> xs;
      for (int d = 0; d <= days; ++d) xs.push_back(body.Left + PrnCm(1) + d * w);
      expectTableKept(pdf, xs, body.Top, body.Bottom);
    }
}

// The stored names of a menu's foods, as its lines keep them.
std::vector<std::string> storedNames(const TLongMenu& m) {
  std::vector<std::string> out;
  for (const auto& [name, grams] : m.foods) out.push_back(name);
  return out;
}

// Look-alike foods on the weekly kitchen sheets, five and seven days: on no
// page does a text stand for two of them, and each is on paper.
TEST_F(LongMenuPrint, TheKitchenSheetsTellLookAlikeFoodsApart) {
  KonKindSet(1);
  const TLongMenu m = lookAlikeLunch();
  weekData().WeekCells = {};
  for (int d = 0; d < 7; ++d) weekData().WeekCells[static_cast<std::size_t>(d)][1].Link = m.link;
  WeekMealShown = {false, true, true, true, false};
  TWeekPrintGrid grid = kitchenGrid();
  for (int days : {5, 7})
    for (int variant : {6, 7}) {
      grid.Days = days;
      const std::string pdf = pdfNamed(txt::format("lookalike-kitchen-%d-%d", variant, days));
      ASSERT_TRUE(PrintWeekTable(variant, "常食", grid, EncodeDate(2024, 6, 2)));
      const PdfWords doc = pdfWords(pdf);
      ASSERT_TRUE(doc.read) << pdf;
      const PdfNameCheck check = pdfLookAlikes(doc, storedNames(m));
      EXPECT_TRUE(check.alike.isEmpty()) << pdf << ":\n" << check.alike.join(QStringLiteral("\n")).toStdString();
      EXPECT_TRUE(check.missing.isEmpty()) << pdf << ":\n" << check.missing.join(QStringLiteral("\n")).toStdString();
      pdfPictures(pdf);
    }
}

// The nutrient sheet of the 73-node lunch with 12 and with 19 of the 2020
// table's items: the captions apart, every name and figure inside its column,
// every line as tall as its text (the tree goes on to a further page), and
// the two charts as large as their labels need.
TEST_F(LongMenuPrint, TheNutrientSheetKeepsCaptionsLinesAndChartLabelsApart) {
  KonKindSet(1);
  const TLongMenu m = lunch();
  for (int items : {12, 19}) {
    const int count = realNutrientItems(items);
    ASSERT_EQ(count, items);
    KonTree tree;
    TcKon k;
    KonLoad2Ctrl(tree, m.link, 1, k, 1);
    const std::string pdf = pdfNamed(txt::format("long-nutrient-sheet-%d", items));
    const TPrnPrinted printed = PrintEiyouSheet(SheetModeDay, tree, k, count, dietSel());
    ASSERT_TRUE(printed);
    expectWholeAndClear(pdf, m, false);
    const TPrnRect body = printed.Layout.Body;
    std::vector<int> xs;
    for (double cm : EiyouSheetColumnsCm(count)) xs.push_back(body.Left + PrnCm(cm));
    expectTableKept(pdf, xs, body.Top, body.Top + PrnCm(18.0));
    const QString paper = readable(pdfDrawnText(pdf));
    for (const char* caption : {"食物繊維総量", "食塩相当量", "たんぱく質"})
      EXPECT_TRUE(foundOrCut(paper, caption)) << pdf << ": " << caption;
    EXPECT_FALSE(QRegularExpression(QStringLiteral("[0-9]\\.\\.\\.")).match(paper).hasMatch()) << pdf << ": a figure cut";
    EXPECT_TRUE(paper.contains(QStringLiteral("VB1"))) << pdf << ": the nutrient chart's labels";
    EXPECT_GE(paper.count(readable(sj::toQ("緑菜"))), 2) << pdf << ": the food-group chart's labels";
  }
}

// The texts a page printed in a column from Left to Right (dots), a line
// each: the words that start there, joined along their line.
QStringList columnTexts(const PdfWords& doc, int page, int Left, int Right, int Top, int Bottom) {
  std::map<long, QString> lines;  // by the line's top in tenths of a point
  for (const PdfWord* w : doc.onPage(page))
    if (w->box.left() >= pointsX(Left) - 0.5 && w->box.left() < pointsX(Right) &&
        w->box.center().y() > pointsY(Top) && w->box.center().y() < pointsY(Bottom))
      lines[std::lround(w->box.top())] += w->text;
  QStringList out;
  for (const auto& [top, text] : lines) out << text;
  return out;
}

// The menu sheet's nutrient table with 19 of the 2020 table's items: each
// item's name whole, or its short label ("VB1") where the name does not fit
// at the smallest size; none cut, no two alike, every text inside its column.
TEST_F(LongMenuPrint, TheMenuSheetTellsItsNutrientsApart) {
  KonKindSet(1);
  ASSERT_EQ(realNutrientItems(19), 19);
  const TLongMenu m = lunch(5, 5, 18);
  KonTree tree;
  TcKon k;
  KonLoad2Ctrl(tree, m.link, 1, k, 1);
  const std::string pdf = pdfNamed("sheet-nutrient-names");
  const TPrnPrinted printed = PrintDaySheet(k, tree, dietSel());
  ASSERT_TRUE(printed);
  const PdfWords doc = pdfWords(pdf);
  ASSERT_TRUE(doc.read) << pdf;
  const TPrnRect body = printed.Layout.Body;
  const int left = body.Left + PrnCm(14.5), names = left + PrnCm(1.7);
  const int top = body.Top + PrnCm(0.4), bottom = body.Top + PrnCm(0.4 * 20);
  const QStringList shown = columnTexts(doc, 1, left, names, top, bottom);
  EXPECT_EQ(shown.size(), 19) << shown.join(QStringLiteral(" ")).toStdString();
  EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()).size(), shown.size()) << shown.join(QStringLiteral(" ")).toStdString();
  for (int item : KonPrnSelItems(dietSel())) {
    const QString name = readable(sj::toQ(TrimBlanksW(EiyouItemName(item))));
    const QString label = readable(sj::toQ(TrimBlanksW(EiyouItemLabelOf(item))));
    EXPECT_TRUE(shown.contains(name) || shown.contains(label)) << name.toStdString() << " / " << label.toStdString();
  }
  EXPECT_FALSE(shown.join(QString()).contains(sj::toQ(PrnCutMark))) << shown.join(QStringLiteral(" ")).toStdString();
  expectTableKept(pdf, {left, names, body.Right}, top, bottom);
  pdfPictures(pdf);
}

// The words of a page inside a rectangle (dots), top line first, joined.
QString areaText(const PdfWords& doc, int page, int Left, int Right, int Top, int Bottom) {
  std::vector<const PdfWord*> in;
  for (const PdfWord* w : doc.onPage(page))
    if (w->box.left() >= pointsX(Left) - 0.5 && w->box.left() < pointsX(Right) && w->box.center().y() > pointsY(Top) &&
        w->box.center().y() < pointsY(Bottom))
      in.push_back(w);
  std::sort(in.begin(), in.end(), [](const PdfWord* a, const PdfWord* b) {
    return std::lround(a->box.top()) != std::lround(b->box.top()) ? a->box.top() < b->box.top()
                                                                  : a->box.left() < b->box.left();
  });
  QString s;
  for (const PdfWord* w : in) s += w->text;
  return s;
}

// The nutrient sheet's 19 columns with the 2020 table's longest item names:
// each caption whole in its column (smaller, then on two lines) or its short
// label, none cut, no two alike.
TEST_F(LongMenuPrint, TheNutrientSheetCaptionsNeverReadCut) {
  KonKindSet(1);
  const std::vector<int> choice = {1, 34, 18, 32, 33, 35, 36, 37, 38, 17, 19, 23, 24, 26, 27, 29, 25, 31, 2};
  ASSERT_EQ(realNutrientItemsOf(choice), 19);
  const TLongMenu m = lunch(2, 5, 4);
  KonTree tree;
  TcKon k;
  KonLoad2Ctrl(tree, m.link, 1, k, 1);
  const std::string pdf = pdfNamed("nutrient-sheet-captions");
  const TPrnPrinted printed = PrintEiyouSheet(SheetModeDay, tree, k, 19, dietSel());
  ASSERT_TRUE(printed);
  const PdfWords doc = pdfWords(pdf);
  ASSERT_TRUE(doc.read) << pdf;
  const TPrnRect body = printed.Layout.Body;
  const std::vector<double> cm = EiyouSheetColumnsCm(19);
  QStringList captions;
  for (std::size_t c = 0; c < choice.size(); ++c) {
    const QString caption = areaText(doc, 1, body.Left + PrnCm(cm[2 + c]), body.Left + PrnCm(cm[3 + c]), body.Top,
                                     body.Top + PrnCm(0.9));
    const QString name = readable(sj::toQ(TrimBlanksW(EiyouItemName(choice[c]))));
    const QString label = readable(sj::toQ(TrimBlanksW(EiyouItemLabelOf(choice[c]))));
    EXPECT_TRUE(caption == name || caption == label) << caption.toStdString() << " for " << name.toStdString();
    captions << caption;
  }
  EXPECT_EQ(QSet<QString>(captions.begin(), captions.end()).size(), captions.size())
      << captions.join(QStringLiteral(" ")).toStdString();
  const QStringList overlaps = pdfOverlaps(doc);
  EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(QStringLiteral("\n")).toStdString();
  pdfPictures(pdf);
}

// Batch cards of a 31-node lunch, two to a page and one a page: the chart
// beside the ingredients keeps its labels apart and inside the nutrient
// column, and is as large as that column lets it be: the ring of its labels
// (at 1.2 R; "VD" ends on it left of the centre) reaches at least 70 % of
// the way from the column's middle to its side. Its lowest label ("塩分")
// keeps a millimetre above the footer line's name beside the table's foot.
TEST_F(LongMenuPrint, BatchCardsGiveTheirChartsTheRoomOfTheirLabels) {
  KonKindSet(1);
  ASSERT_EQ(realNutrientItems(12), 12);
  const TLongMenu m = lunch(5, 5, 18);
  for (int mode : {1, 2}) {
    const std::string pdf = pdfNamed(txt::format("batch-cards-%d", mode));
    const TPrnPrinted printed = PrintKonSheets(std::vector<int>{m.link, m.link}, mode, 1);
    ASSERT_TRUE(printed);
    expectWholeAndClear(pdf, m, true);
    const QString paper = readable(pdfDrawnText(pdf));
    EXPECT_EQ(paper.count(QStringLiteral("VB1")), 2) << pdf << ": a chart on each card";
    EXPECT_FALSE(QRegularExpression(QStringLiteral("[0-9]\\.\\.\\.")).match(paper).hasMatch()) << pdf << ": a figure cut";
    const PdfWords doc = pdfWords(pdf);
    ASSERT_TRUE(doc.read) << "pdftotext could not read " << pdf;
    const TPrnMetrics& pm = printSettings().PrnCachedMetrics;
    const double pt = 72.0 / pm.LogPixelsX;
    const TPrnRect body = printed.Layout.Body;  // the cards' columns stand alike
    const double left = (body.Left + PrnCm(14.5) + pm.OffsetX) * pt, right = (body.Right + pm.OffsetX) * pt;
    const double middle = (left + right) / 2;
    int rings = 0;
    for (const PdfWord& w : doc.words) {
      if (w.text != QStringLiteral("VD") && w.text != QStringLiteral("VB1")) continue;
      EXPECT_GE(w.box.left(), left - 0.5) << pdf << ": " << w.text.toStdString() << " left of the column";
      if (w.text != QStringLiteral("VD")) continue;
      ++rings;
      EXPECT_GE(middle - w.box.right(), 0.7 * (middle - left))
          << pdf << ": the chart's labels reach " << (middle - w.box.right()) / (middle - left) * 100
          << " % of the way to the column's side";
    }
    EXPECT_EQ(rings, 2) << pdf;
    const QString lowest = readable(sj::toQ("塩分")), footer = readable(sj::toQ(userSettings().UsrToroku.ShortName));
    int lows = 0;
    for (const PdfWord& w : doc.words) {
      if (readable(w.text) != lowest) continue;
      ++lows;
      for (const PdfWord& f : doc.words) {
        if (f.page != w.page || readable(f.text) != footer || f.box.top() <= w.box.top()) continue;
        EXPECT_GE(f.box.top() - w.box.bottom(), PrnCm(0.1) * pt) << pdf << ": the chart's foot on the footer line";
      }
    }
    EXPECT_EQ(lows, 2) << pdf;
  }
}

// A list table on paper (its columns' edges xs in dots, left to right, the
// last its right rule): no word crosses the right rule of the column it starts
// in, the lines of the Amounts columns end at their rule, each name of Found
// (or its cut head) is followed by its text, and no word lies on another.
void expectColumnsKept(const std::string& pdf, const TPrnRect& body, const std::vector<int>& xs,
                       const std::vector<int>& Amounts, const std::vector<std::pair<std::string, std::string>>& Found) {
  const PdfWords doc = pdfWords(pdf);
  ASSERT_TRUE(doc.read) << "pdftotext could not read " << pdf;
  const TPrnMetrics& m = printSettings().PrnCachedMetrics;  // dots of the printable area, points of the paper
  const double pt = 72.0 / m.LogPixelsX;
  const auto ptX = [&](int x) { return (x + m.OffsetX) * pt; };
  const double top = (body.Top + PrnCm(0.7) + m.OffsetY) * 72.0 / m.LogPixelsY,
               bottom = (body.Bottom + m.OffsetY) * 72.0 / m.LogPixelsY;
  QStringList past, unaligned;
  std::map<std::tuple<int, std::size_t, int>, const PdfWord*> lineEnds;  // page, amount column, line: its last word
  for (const PdfWord& w : doc.words) {
    if (w.box.top() < top || w.box.bottom() > bottom) continue;  // the table's lines only
    for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
      const double left = ptX(xs[k]), right = ptX(xs[k + 1]);
      if (w.box.left() < left - 0.5 || w.box.left() >= right) continue;
      if (w.box.right() > right + 0.5) past << QStringLiteral("%1 (%2 > %3)").arg(w.text).arg(w.box.right()).arg(right);
      const bool amount = std::find(Amounts.begin(), Amounts.end(), static_cast<int>(k)) != Amounts.end();
      const PdfWord*& end = lineEnds[{w.page, k, static_cast<int>(std::lround(w.box.top()))}];
      if (amount && (!end || end->box.right() < w.box.right())) end = &w;
    }
  }
  for (const auto& [at, w] : lineEnds) {
    const double right = ptX(xs[std::get<1>(at) + 1]) - PrnCm(0.1) * pt;
    if (w && std::abs(w->box.right() - right) > 2.0)
      unaligned << QStringLiteral("%1 (ends %2, not at %3)").arg(w->text).arg(w->box.right()).arg(right);
  }
  EXPECT_TRUE(past.isEmpty()) << pdf << ":\n" << past.join(QStringLiteral("\n")).toStdString();
  EXPECT_TRUE(unaligned.isEmpty()) << pdf << ":\n" << unaligned.join(QStringLiteral("\n")).toStdString();
  const QString paper = readable(pdfDrawnText(pdf));
  for (const auto& [name, after] : Found)
    EXPECT_TRUE(foundOrCut(paper, name, readable(sj::toQ(after)))) << pdf << ": " << sj::toQ(name).toStdString() << " " << after;
  const QStringList overlaps = pdfOverlaps(doc);
  EXPECT_TRUE(overlaps.isEmpty()) << pdf << ":\n" << overlaps.join(QStringLiteral("\n")).toStdString();
}

// The edges in dots of the columns of a list table on body at cm from its
// left, the last closed at its right rule.
std::vector<int> listColumns(const TPrnRect& body, const std::vector<double>& Cm) {
  std::vector<int> xs;
  for (double cm : Cm) xs.push_back(body.Left + PrnCm(cm));
  xs.push_back(body.Right);
  return xs;
}

// The food lists with the 2020 table's long names: each name whole or cut
// with the mark, each amount beside it and ending at its column's right rule,
// no word on another and none past its column.
struct TFoodListRow {
  std::string Title;  // for the file name
  std::function<TPrnPrinted()> Print;
  std::vector<double> Columns;  // the columns' left edges, cm from the table's left; the last closes at its right
  std::vector<int> Amounts;     // the columns that hold figures
  std::vector<std::pair<std::string, std::string>> Found;  // a name and the amount printed after it
};

TEST_F(LongMenuPrint, TheFoodListsKeepEveryNameAndAmountInItsColumn) {
  const std::vector<std::string> names = longFoodNames(40);
  ASSERT_EQ(names.size(), 40u) << foodCompositionDir();
  const double grams[5] = {10, 5, 70, 5, 152.5};
  auto used = [&](std::size_t i) { return FixedText(0, 2, grams[i % 5] * 48); };
  // A text of its own: trimSpace views the temporary RyouText gives.
  auto prepared = [&](std::size_t i) { return std::string(txt::trimSpace(RyouText(grams[i % 5] * 48 * 1.1))); };

  QTreeWidget list;  // the ingredient list's columns, as the list screen fills them
  list.setHeaderLabels({sj::toQ("食品名"), sj::toQ("使用量"), sj::toQ("準備量")});
  TStringGrid order;
  order.SetRowCount(static_cast<int>(names.size()) + 1);
  order.SetColCount(3);
  QTreeWidget rank;  // the ranking editor's columns: a nutrient and two more beside the names
  rank.setColumnCount(6);
  rank.header()->setMinimumSectionSize(1);
  rank.setHeaderLabels({sj::toQ("施設食品名"), QStringLiteral("id"), sj::toQ("成分表食品名"), sj::toQ("ｴﾈﾙｷﾞ-(kcal)"),
                        sj::toQ("蛋白質(g)"), sj::toQ("脂質(g)")});
  for (const auto& [col, w] : std::vector<std::pair<int, int>>{{0, 170}, {1, 2}, {2, 240}, {3, 100}, {4, 100}, {5, 100}})
    rank.setColumnWidth(col, w);
  rank.resize(720, 400);
  std::vector<std::pair<std::string, std::string>> listFound, orderFound, rankFound;
  for (std::size_t i = 0; i < names.size(); ++i) {
    auto* it = new QTreeWidgetItem({sj::toQ(names[i]), sj::toQ(used(i)), sj::toQ(prepared(i))});
    it->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    it->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    list.addTopLevelItem(it);
    listFound.emplace_back(names[i], used(i));
    const int row = static_cast<int>(i) + 1;
    order.SetCells(0, row, names[i]);
    order.SetCells(1, row, prepared(i));
    order.SetCells(2, row, "午前中に納品");
    orderFound.emplace_back(names[i], prepared(i));
    const std::string other = names[(i + 7) % names.size()], value = FixedText(8, 2, 1000.0 - 3.5 * static_cast<double>(i));
    auto* r = new QTreeWidgetItem({sj::toQ(names[i]), QStringLiteral("idx"), sj::toQ(other), sj::toQ(value),
                                   sj::toQ(FixedText(8, 2, 12.5)), sj::toQ(FixedText(8, 2, 1234.25))});
    for (int col : {3, 4, 5}) r->setTextAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
    r->setCheckState(0, Qt::Checked);
    rank.addTopLevelItem(r);
    rankFound.emplace_back(names[i], std::string());
    rankFound.emplace_back(other, std::string(txt::trimSpace(value)) + "12.501234.25");
  }
  // The ranking's columns follow the list's widths: 1 cm for the number, then
  // the list's pixels in proportion to the table's width.
  const std::vector<TFoodListRow> rows = {
      {"ingredient-list", [&] { return PrintZaiList("食材リスト", "2024/06/03", "常食", &list); },
       {0, 0.8, 6.4, 8.5, 11.0}, {0, 2, 3}, listFound},
      {"order", [&] { return PrintOrderSheet("発注表", "2024/06/03", "山田商店,x,03-1111-2222,03-1111-3333", &order); },
       {0, 0.8, 6.4, 8.5}, {0, 2}, orderFound},
      {"ranking", [&] { return PrintRankList("含有量の多い食品", "ｴﾈﾙｷﾞ-", &rank, true); }, {}, {0, 3, 4, 5}, rankFound},
  };
  for (const TFoodListRow& c : rows) {
    const std::string pdf = pdfNamed("long-foods-" + c.Title);
    const TPrnPrinted printed = c.Print();
    ASSERT_TRUE(printed) << c.Title;
    // The columns, from the table the report laid out.
    const TPrnRect body = printed.Layout.Body;
    std::vector<int> xs;
    if (c.Columns.empty()) {
      std::vector<PBoxTdat> cols;
      PrnColumnsFromListView(body, cols, true, &rank);
      for (const PBoxTdat& b : cols) xs.push_back(b.X);
    } else {
      xs = listColumns(body, c.Columns);
    }
    expectColumnsKept(pdf, body, xs, c.Amounts, c.Found);
    pdfPictures(pdf);
  }
}

// The ingredient list and the purchase order with the 2020 table's long
// names and its look-alikes: every name whole (smaller, or on a second line
// of its row), none cut, none reading as another, nothing on anything.
TEST_F(LongMenuPrint, TheFoodListsPrintLongNamesWhole) {
  std::vector<std::string> names = longFoodNames(40);
  ASSERT_EQ(names.size(), 40u) << foodCompositionDir();
  for (const std::string& n : lookAlikeFoodNames()) names.push_back(n);
  QTreeWidget list;
  list.setHeaderLabels({sj::toQ("食品名"), sj::toQ("使用量"), sj::toQ("準備量")});
  TStringGrid order;
  order.SetRowCount(static_cast<int>(names.size()) + 1);
  order.SetColCount(3);
  for (std::size_t i = 0; i < names.size(); ++i) {
    list.addTopLevelItem(new QTreeWidgetItem({sj::toQ(names[i]), QStringLiteral("480.00"), QStringLiteral("528.0 g")}));
    order.SetCells(0, static_cast<int>(i) + 1, names[i]);
    order.SetCells(1, static_cast<int>(i) + 1, "528.0 g");
  }
  const std::vector<std::pair<std::string, std::function<bool()>>> prints = {
      {"ingredient-list", [&] { return PrintZaiList("食材リスト", "2024/06/03", "常食", &list); }},
      {"order", [&] { return PrintOrderSheet("発注表", "2024/06/03", "山田商店,x,03-1111-2222,03-1111-3333", &order); }},
  };
  for (const auto& [title, print] : prints) {
    const std::string pdf = pdfNamed("whole-names-" + title);
    ASSERT_TRUE(print()) << title;
    const QString paper = readable(pdfDrawnText(pdf));
    for (const std::string& n : names)
      EXPECT_TRUE(pdfTextHolds(paper, readable(sj::toQ(n)))) << pdf << ": " << sj::toQ(n).toStdString();
    EXPECT_FALSE(paper.contains(sj::toQ(PrnCutMark))) << pdf;
    const PdfWords doc = pdfWords(pdf);
    const PdfNameCheck check = pdfLookAlikes(doc, names);
    EXPECT_TRUE(check.alike.isEmpty()) << pdf << ":\n" << check.alike.join(QStringLiteral("\n")).toStdString();
    const QStringList overlaps = pdfOverlaps(doc);
    EXPECT_TRUE(overlaps.isEmpty()) << pdf << ":\n" << overlaps.join(QStringLiteral("\n")).toStdString();
    pdfPictures(pdf);
  }
}

// The menu lists, both styles, with menu names of 30 bytes from the 2020
// table's names and a long memo: each name whole or cut with the mark, the
// numbers at their rule, nothing on anything, and every date in one form
// whatever short-date format the menu tables leave set.
TEST_F(LongMenuPrint, TheMenuListsKeepEveryNameInItsColumnAndOneDateForm) {
  const std::vector<std::string> names = longFoodNames(12);
  ASSERT_EQ(names.size(), 12u) << foodCompositionDir();
  std::vector<std::string> rows;
  std::vector<std::pair<std::string, std::string>> found;
  const std::string memo = memoOf(20, "手順 鍋に湯を沸かし具を入れて弱火で煮る");
  for (const std::string& name : names) {
    const int link = menu(0, name, 1, 1, "昼", EncodeDate(2024, 6, 3), memo);
    const std::string stored = KonHeadRead(link, 0).KonName.str();
    rows.push_back(NameNumberRow(stored, link));
    found.emplace_back(stored, std::string());
  }
  SetShortDateFormat("yy/mm/dd");  // as the menu tables set it while open
  struct Style {
    int Style;
    std::vector<double> Columns;
    std::vector<int> Numbers;
  };
  for (const Style& s : {Style{1, {0, 0.8, 1.7, 6.4, 8.0, 10.0}, {0, 1}}, Style{2, {0, 0.8, 5.9, 7.6}, {0}}}) {
    const std::string pdf = pdfNamed(txt::format("long-menu-list-%d", s.Style));
    const TPrnPrinted printed = PrintKonList("", rows, s.Style, 0);
    ASSERT_TRUE(printed);
    const TPrnRect body = printed.Layout.Body;
    expectColumnsKept(pdf, body, listColumns(body, s.Columns), s.Numbers, found);
    EXPECT_EQ(pdfDrawnText(pdf).count(QStringLiteral("2024/06/03")), static_cast<qsizetype>(names.size())) << pdf;
    if (s.Style == 2) {
      // The memo's lines that find no room are told by a mark on the last one.
      std::vector<std::string> lines = txt::splitLines(memo);
      for (std::string& l : lines) l = TrimBlanksW(l);
      const int left = static_cast<int>(lines.size()) - (KonListMemoColumns(lines).MaxLines - 1);
      ASSERT_GT(left, 1);
      EXPECT_EQ(readable(pdfDrawnText(pdf)).count(readable(sj::toQ(KonLinesLeftOutText(left)))),
                static_cast<qsizetype>(names.size()))
          << pdf;
    }
    pdfPictures(pdf);
  }
}

// The 2020 table's items in the weekly nutrient boxes at seven days: every
// unit whole ("kcal", not "k…"), a box for each day and meal.
TEST_F(WeeklyPrint, SevenDaysPrintEveryUnitWhole) {
  ASSERT_EQ(realNutrientItems(6), 6);
  grid.Days = 7;
  grid.DispMode = 1;
  grid.CurrentRow = 2;
  struct Case {
    int variant;
    int boxes;
  };
  // Variant 7 prints a page for each of the three meals shown.
  for (const Case& c : {Case{2, 21}, Case{7, 21}}) {
    const std::string pdf = pdfNamed(txt::format("week-seven-days-units-%d", c.variant));
    ASSERT_TRUE(PrintWeekTable(c.variant, "常食", grid, EncodeDate(2024, 6, 2)));
    const QString paper = readable(pdfDrawnText(pdf));
    EXPECT_EQ(paper.count(QStringLiteral("kcal")), c.boxes) << pdf << "\n" << paper.toStdString();
    EXPECT_FALSE(paper.contains(QStringLiteral("k") + sj::toQ(PrnCutMark))) << pdf;
    const QStringList overlaps = pdfOverlaps(pdfWords(pdf));
    EXPECT_TRUE(overlaps.isEmpty()) << pdf << ":\n" << overlaps.join(QStringLiteral("\n")).toStdString();
    pdfPictures(pdf);
  }
}

// Every report over the 2020 table's look-alike names: on no page does a
// text stand for two different foods (or menus), and where a report lists
// every food, each is on paper whole or cut around the parts it keeps.
TEST_F(LongMenuPrint, EveryReportTellsLookAlikeNamesApart) {
  KonKindSet(1);
  ASSERT_EQ(realNutrientItems(12), 12);
  const TLongMenu m = lookAlikeLunch();
  const std::vector<std::string> foods = storedNames(m);
  const TDateTime day = EncodeDate(2024, 6, 3);
  KonTree tree;
  TcKon k;
  KonLoad2Ctrl(tree, m.link, 1, k, 1);
  // The week: the lunch on every day; the cells as the weekly table shows
  // them, a dish line and its foods.
  weekData().WeekCells = {};
  for (int d = 0; d < 7; ++d) weekData().WeekCells[static_cast<std::size_t>(d)][1].Link = m.link;
  WeekMealShown = {false, true, true, true, false};
  TWeekPrintGrid grid;
  grid.Cell = [&foods](int col, int row) -> std::string {
    if (row == 0) return txt::format("第%d日", col) + "  \r\n";
    if (row != 2) return std::string();
    std::string cell = "昼の料理\r\n";
    for (const std::string& f : foods) cell += " ･" + f + "\r\n";
    return cell;
  };
  grid.CurrentRow = 2;
  grid.Days = 7;
  grid.DispMode = 1;
  // The lists: the ingredient list, the order and the ranking with the
  // foods; the menu lists with menus named after them.
  QTreeWidget list;
  list.setHeaderLabels({sj::toQ("食品名"), sj::toQ("使用量"), sj::toQ("準備量")});
  TStringGrid order;
  order.SetRowCount(static_cast<int>(foods.size()) + 1);
  order.SetColCount(3);
  QTreeWidget rank;
  rank.setColumnCount(4);
  rank.setHeaderLabels({sj::toQ("施設食品名"), sj::toQ("成分表食品名"), sj::toQ("ｴﾈﾙｷﾞ-(kcal)"), sj::toQ("蛋白質(g)")});
  for (const auto& [col, w] : std::vector<std::pair<int, int>>{{0, 170}, {1, 240}, {2, 100}, {3, 100}})
    rank.setColumnWidth(col, w);
  rank.resize(720, 400);
  std::vector<std::string> menuRows, menuNames;
  for (std::size_t i = 0; i < foods.size(); ++i) {
    list.addTopLevelItem(new QTreeWidgetItem({sj::toQ(foods[i]), QStringLiteral("480.00"), QStringLiteral("528.0 g")}));
    order.SetCells(0, static_cast<int>(i) + 1, foods[i]);
    order.SetCells(1, static_cast<int>(i) + 1, "528.0 g");
    auto* r = new QTreeWidgetItem({sj::toQ(foods[i]), sj::toQ(foods[i]), QStringLiteral("100.00"), QStringLiteral("12.50")});
    r->setCheckState(0, Qt::Checked);
    rank.addTopLevelItem(r);
    const int link = menu(0, foods[i], 1, 1, "昼", day, "");
    const std::string stored = KonHeadRead(link, 0).KonName.str();
    menuRows.push_back(NameNumberRow(stored, link));
    menuNames.push_back(stored);
  }
  struct Report {
    std::string name;
    std::function<bool()> print;
    std::vector<std::string> sources;
    bool all;  // every source is on paper
  };
  const std::vector<Report> reports = {
      {"day-sheet", [&] { return PrintDaySheet(k, tree, dietSel()); }, foods, true},
      {"cards-half", [&] { return PrintKonSheets(std::vector<int>{m.link, m.link}, 1, 1); }, foods, true},
      {"cards-a4", [&] { return PrintKonSheets(std::vector<int>{m.link}, 2, 1); }, foods, true},
      {"nutrient-sheet", [&] { return PrintEiyouSheet(SheetModeDay, tree, k, 12, dietSel()); }, foods, true},
      {"day-table-a", [&] { return PrintDayKonTable("常食", m.link, m.link, day, m.link, 0); }, foods, true},
      {"day-table-b", [&] { return PrintDayKonTable("常食", 0, m.link, day, 0, 1); }, foods, true},
      {"week-a", [&] { return PrintWeekTable(1, "常食", grid, EncodeDate(2024, 6, 2)); }, foods, false},
      {"week-b", [&] { return PrintWeekTable(2, "常食", grid, EncodeDate(2024, 6, 2)); }, foods, false},
      {"week-sp", [&] { return PrintWeekTable(5, "常食", grid, EncodeDate(2024, 6, 2)); }, foods, false},
      {"week-kitchen", [&] { return PrintWeekTable(6, "常食", grid, EncodeDate(2024, 6, 2)); }, foods, true},
      {"week-kitchen-nut", [&] { return PrintWeekTable(7, "常食", grid, EncodeDate(2024, 6, 2)); }, foods, true},
      {"ingredient-list", [&] { return PrintZaiList("食材リスト", "2024/06/03", "常食", &list); }, foods, true},
      {"order", [&] { return PrintOrderSheet("発注表", "2024/06/03", "山田商店,x,03-1111-2222,03-1111-3333", &order); },
       foods, true},
      {"ranking", [&] { return PrintRankList("含有量の多い食品", "ｴﾈﾙｷﾞ-", &rank, true); }, foods, true},
      {"menu-list-1", [&] { return PrintKonList("", menuRows, 1, 0); }, menuNames, true},
      {"menu-list-2", [&] { return PrintKonList("", menuRows, 2, 0); }, menuNames, true},
  };
  for (const Report& r : reports) {
    const std::string pdf = pdfNamed("lookalike-" + r.name);
    ASSERT_TRUE(r.print()) << r.name;
    const PdfWords doc = pdfWords(pdf);
    ASSERT_TRUE(doc.read) << pdf;
    const PdfNameCheck check = pdfLookAlikes(doc, r.sources);
    EXPECT_TRUE(check.alike.isEmpty()) << pdf << ":\n" << check.alike.join(QStringLiteral("\n")).toStdString();
    if (r.all)
      EXPECT_TRUE(check.missing.isEmpty()) << pdf << ":\n" << check.missing.join(QStringLiteral("\n")).toStdString();
    pdfPictures(pdf);
  }
}

// The weekly tables at seven days: every nutrient box keeps its names, values
// and units apart and inside the day's column, and no figure is cut.
TEST_F(WeeklyPrint, SevenDaysKeepTheNutrientBoxesApart) {
  grid.Days = 7;
  grid.DispMode = 1;
  for (int variant : {1, 2}) {
    const std::string pdf = pdfNamed(txt::format("week-seven-days-%d", variant));
    ASSERT_TRUE(PrintWeekTable(variant, "常食", grid, EncodeDate(2024, 6, 2)));
    const PdfWords doc = pdfWords(pdf);
    ASSERT_TRUE(doc.read) << "pdftotext could not read " << pdf;
    const QStringList overlaps = pdfOverlaps(doc);
    EXPECT_TRUE(overlaps.isEmpty()) << pdf << ":\n" << overlaps.join(QStringLiteral("\n")).toStdString();
    const QString paper = readable(pdfDrawnText(pdf));
    EXPECT_FALSE(QRegularExpression(QStringLiteral("[0-9]\\.\\.\\.")).match(paper).hasMatch()) << paper.toStdString();
    pdfPictures(pdf);
  }
}

}  // namespace
