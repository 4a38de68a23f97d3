// The kitchen's meal sheets of one meal over the diet types: four columns a
// page, the memos that do not fit on continuation pages (every caution line
// printed), the cooking instructions without food lines; the pages are
// turned into pictures under the build folder's gallery.
#include <QDir>
#include <QFile>

#include "core/data/DataFolders.h"
#include "evaluation/reports/KonPrin.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/seams/Screens.h"
#include "foundation/text/QtSjis.h"
#include "platform/Text.h"
#include "tests/common/PdfBoxes.h"
#include "tests/common/PdfNames.h"
#include "tests/planning/DietTypesFixture.h"

using namespace testtools;

namespace {

TEST(MealSheetFit, TheMemoGoesOnWhenItDoesNotEndByTheLastLine) {
  struct Case {
    int n, e, m;
    TMealSheetFit fit;
  };
  const Case cases[] = {
      {3, 0, 0, {false, false, 36}},
      {10, 0, 14, {false, false, 36}},   // lines 36..49
      {10, 0, 15, {false, true, 36}},
      {10, 0, 20, {false, true, 36}},    // a short menu with a long caution memo
      {45, 0, 10, {false, true, 48}},    // a long menu with a memo file
      {40, 4, 2, {false, false, 47}},
      {40, 9, 1, {true, false, 43}},     // the extra lines go on, the memo stays
  };
  for (const Case& c : cases)
    EXPECT_EQ(MealSheetFitOf(c.n, c.e, c.m), c.fit) << c.n << " " << c.e << " " << c.m;
  EXPECT_EQ(MealSheetDishBoxEnd(3), 10);
  EXPECT_EQ(MealSheetDishBoxEnd(20), 21);
}

class MealSheets : public DietTypesFixture {
 protected:
  void SetUp() override {
    DietTypesFixture::SetUp();
    dataFolder().DataDir = syspath::fromSys(settings.path());
    screens::printerProbe.install([] { return false; });  // the prints go to PDF files
  }
  void TearDown() override {
    seams::uninstallAll();
    DietTypesFixture::TearDown();
  }
  // A breakfast of diet with a dish of foods lines, the caution memo and the memo file's name.
  int longMenu(const std::string& diet, TDateTime date, int foods, const std::string& caution,
               const std::string& memoFile) {
    KonTree t;
    KonTreeNode* root = treeRoot(t, "朝," + diet);
    KonTreeNode* g = treeGroup(t, root, "長い皿");
    for (int i = 0; i < foods; ++i) treeFood(t, g, "食品F1", 1 + i, "F1");
    TcKon k;
    InitMenuRecord(k);
    k.MealText = "朝";
    k.MakeDate = date;
    k.KonShubetsu = diet;
    k.KonName = "朝," + diet;
    k.Memo1 = caution;
    k.FileName = memoFile;
    return KonSaveFromCtrl(k, t, 2, 1);
  }
  std::string print(int kind, TDateTime date, const char* name) {
    const std::string pdf = galleryDir() + "/" + name + ".pdf";
    QFile::remove(QString::fromStdString(pdf));
    Dialogs::setNextFileName(pdf);
    EXPECT_TRUE(PrintMealSheets(kind, 0, date)) << name;
    return pdf;
  }
  static void pictures(const std::string& pdf, const char* name) {
    if (!haveTool("pdftoppm")) return;
    runTool("pdftoppm", {"-png", "-r", "60", QString::fromStdString(pdf),
                         QString::fromStdString(galleryDir() + "/" + name)});
  }
};

TEST_F(MealSheets, FiveDietTypesGiveTwoPagesOfOneDocument) {
  menu("D", "朝", first, "D朝食", 40);
  const std::string pdf = print(1, first, "meal-sheets-implementation");
  EXPECT_FALSE(PrintMealSheets(1, 0, first + 40));  // no menu: nothing printed
  if (!haveTool("pdfinfo") || !haveTool("pdftotext")) GTEST_SKIP() << "no poppler";
  ASSERT_EQ(pdfPages(pdf), 2);
  const QString p1 = pdfText(pdf, 1), p2 = pdfText(pdf, 2);
  for (const char* t : {"献立実施表", "(厨房用)", "実施日", "常食", "B", "A", "C", "主菜0朝", "食品F4", "入", "計"})
    EXPECT_TRUE(p1.contains(sj::toQ(t))) << t;
  EXPECT_TRUE(p2.contains(QStringLiteral("D")));
  EXPECT_TRUE(p2.contains(sj::toQ("D朝食")));
  EXPECT_FALSE(p1.contains(sj::toQ("D朝食")));
  pictures(pdf, "meal-sheets-implementation");
}

TEST_F(MealSheets, MemosThatDoNotFitGoOnToAContinuationPage) {
  // A menu of 45 lines with a memo file of 10 lines (named by a bare name only).
  const std::string folder = syspath::join(dataFolder().DataDir, "食種Memo");
  QDir().mkpath(syspath::toQ(folder));
  StrList file;
  for (int i = 1; i <= 10; ++i) file.push_back(txt::format("メモ行%02d", i));
  ASSERT_TRUE(SaveTextFile(file, syspath::join(folder, "memo10.txt"), 0));
  const TDateTime day = first + 20;
  ASSERT_GT(longMenu("A", day, 44, "", "../x/memo10.txt"), 0);
  const std::string pdf = print(1, day, "meal-sheets-long-menu");
  // A 20-line caution memo on a short menu: every line printed.
  std::string caution;
  for (int i = 1; i <= 20; ++i) caution += txt::format("制限%02d\r\n", i);
  const TDateTime other = first + 21;
  ASSERT_GT(longMenu("B", other, 2, caution, ""), 0);
  const std::string pdf2 = print(1, other, "meal-sheets-caution");
  if (!haveTool("pdfinfo") || !haveTool("pdftotext")) GTEST_SKIP() << "no poppler";
  ASSERT_EQ(pdfPages(pdf), 2);
  EXPECT_FALSE(pdfText(pdf, 1).contains(sj::toQ("メモ行01")));
  const QString cont = pdfText(pdf, 2);
  for (int i = 1; i <= 10; ++i) EXPECT_TRUE(cont.contains(sj::toQ(txt::format("メモ行%02d", i)))) << i;
  EXPECT_TRUE(cont.contains(sj::toQ("実施日")));
  EXPECT_FALSE(cont.contains(sj::toQ("献立実施表")));  // the date line only
  ASSERT_EQ(pdfPages(pdf2), 2);
  const QString all = pdfText(pdf2);
  for (int i = 1; i <= 20; ++i) EXPECT_TRUE(all.contains(sj::toQ(txt::format("制限%02d", i)))) << i;
  pictures(pdf, "meal-sheets-long-menu");
}

// A 65-node breakfast: the tree goes on to the continuation page after line
// 49, every food line with its amount on paper, no word over another.
TEST_F(MealSheets, ATreePastTheLastLineGoesOnToTheContinuationPage) {
  const TDateTime day = first + 22;
  ASSERT_GT(longMenu("A", day, 63, "注意1\r\n注意2", ""), 0);
  const std::string pdf = print(1, day, "meal-sheets-long-tree");
  const PdfWords doc = pdfWords(pdf);
  ASSERT_TRUE(doc.read) << "pdftotext could not read " << pdf;
  ASSERT_EQ(doc.pages.size(), 2u);
  // The amounts 1..63 of the foods, in order, each once beside its food.
  const QString paper = pdfDrawnText(pdf).remove(QRegularExpression(QStringLiteral("\\s")));
  qsizetype at = 0;
  for (int i = 1; i <= 63; ++i) {
    at = paper.indexOf(sj::toQ("食品F1") + QString::number(i), at);
    EXPECT_GE(at, 0) << i;
    if (at < 0) break;
  }
  EXPECT_TRUE(doc.joined(2).contains(sj::toQ("注意2"))) << doc.joined(2).toStdString();
  // The split dish's name stands again over its foods on the continuation
  // page, marked as continued; the first page has it once, unmarked.
  const QString p1 = pdfText(pdf, 1).remove(QRegularExpression(QStringLiteral("\\s")));
  const QString p2 = pdfText(pdf, 2).remove(QRegularExpression(QStringLiteral("\\s")));
  EXPECT_TRUE(p2.contains(sj::toQ("長い皿（続き）"))) << p2.toStdString();
  EXPECT_LT(p2.indexOf(sj::toQ("長い皿（続き）")), p2.indexOf(sj::toQ("食品F1")));
  EXPECT_EQ(p1.count(sj::toQ("長い皿")), 1);
  EXPECT_FALSE(p1.contains(sj::toQ("（続き）")));
  const QStringList overlaps = pdfOverlaps(doc);
  EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(QStringLiteral("\n")).toStdString();
  pictures(pdf, "meal-sheets-long-tree");
}

// A caution memo line wider than its column wraps on both sheets: the end of
// an allergy note reaches paper, nothing of it is cut with the mark.
TEST_F(MealSheets, ACautionLineWiderThanItsColumnWraps) {
  const std::string note =
      "卵・乳・小麦を除去。調味料の原材料表示まで確かめ、代替食の盛り付け前に担当者がアレルギー対応を確認。";
  const std::string prep = "鍋に湯を沸かし、だしを取ってから具を入れ、弱火で十分に煮含めてから味を調えて仕上げる。";
  const TDateTime day = first + 23;
  KonTree t;
  const int link = longMenu("A", day, 3, note + "\r\n短い注意", "");
  ASSERT_GT(link, 0);
  TcKon k = KonLoad2Tree(t, link, 1);
  k.Memo = prep;
  KonSaveFromCtrl(k, t, 1, 1);
  if (!haveTool("pdfinfo") || !haveTool("pdftotext")) GTEST_SKIP() << "no poppler";
  const auto readable = [](QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); };
  struct Case {
    int kind;
    const char* name;
    std::vector<std::string> whole;
  };
  for (const Case& c : {Case{1, "meal-sheets-caution-wraps", {note, "短い注意"}},
                        Case{2, "meal-sheets-cooking-wraps", {note, "短い注意", prep}}}) {
    const std::string pdf = print(c.kind, day, c.name);
    const QString paper = readable(pdfDrawnText(pdf));
    for (const std::string& line : c.whole)
      EXPECT_TRUE(paper.contains(readable(sj::toQ(line)))) << c.name << ": " << sj::toQ(line).toStdString() << "\n"
                                                           << paper.toStdString();
    EXPECT_FALSE(paper.contains(sj::toQ(PrnCutMark))) << c.name;
    const QStringList overlaps = pdfOverlaps(pdfWords(pdf));
    EXPECT_TRUE(overlaps.isEmpty()) << c.name << ":\n" << overlaps.join(QStringLiteral("\n")).toStdString();
    pictures(pdf, c.name);
  }
}

// Look-alike foods of the 2020 table in two diet types' breakfasts: on the
// implementation table no text stands for two of them, and each is there.
TEST_F(MealSheets, LookAlikeFoodsReadApart) {
  const std::vector<std::string> names = lookAlikeFoodNames();
  ASSERT_GE(names.size(), 16u) << foodCompositionDir();
  const TDateTime day = first + 24;
  std::vector<std::string> stored;
  for (const char* diet : {"A", "B"}) {
    KonTree t;
    KonTreeNode* root = treeRoot(t, std::string("朝,") + diet);
    KonTreeNode* g = treeGroup(t, root, "似た食品");
    for (std::size_t i = 0; i < names.size(); ++i) treeFood(t, g, names[i], 10.0 + static_cast<double>(i), "F1");
    TcKon k;
    InitMenuRecord(k);
    k.MealText = "朝";
    k.MakeDate = day;
    k.KonShubetsu = diet;
    k.KonName = std::string("朝,") + diet;
    k.Yobi3 = 48;
    const int link = KonSaveFromCtrl(k, t, 2, 1);
    ASSERT_GT(link, 0);
    KonTree back;
    KonLoad2Tree(back, link, 1);
    for (const KonTreeNode* n : back.Nodes())
      if (!n->HasChildren()) stored.push_back(n->Caption);
  }
  const std::string pdf = print(1, day, "meal-sheets-lookalike");
  const PdfWords doc = pdfWords(pdf);
  ASSERT_TRUE(doc.read) << pdf;
  const PdfNameCheck check = pdfLookAlikes(doc, stored);
  EXPECT_TRUE(check.alike.isEmpty()) << check.alike.join(QStringLiteral("\n")).toStdString();
  EXPECT_TRUE(check.missing.isEmpty()) << check.missing.join(QStringLiteral("\n")).toStdString();
  const QStringList overlaps = pdfOverlaps(doc);
  EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(QStringLiteral("\n")).toStdString();
  pictures(pdf, "meal-sheets-lookalike");
}

TEST_F(MealSheets, TheCookingInstructionsHoldNoFoodNames) {
  KonTree t;
  const int link = KonDayFind("朝", "常食", first, 1);
  TcKon k = KonLoad2Tree(t, link, 1);
  k.Memo1 = "塩分控えめ";
  k.Memo = "だしを取る";
  KonSaveFromCtrl(k, t, 1, 1);
  const std::string pdf = print(2, first, "meal-sheets-cooking");
  if (!haveTool("pdfinfo") || !haveTool("pdftotext")) GTEST_SKIP() << "no poppler";
  ASSERT_EQ(pdfPages(pdf), 1);
  const QString text = pdfText(pdf);
  for (const char* s : {"献立調理説明書", "注意メモ", "作成メモ", "主菜0朝", "B朝食", "塩分控えめ", "だしを取る"})
    EXPECT_TRUE(text.contains(sj::toQ(s))) << s;
  EXPECT_FALSE(text.contains(sj::toQ("食品F"))) << text.toStdString();
  pictures(pdf, "meal-sheets-cooking");

  // A caution memo longer than its box and a long preparation memo go on, caption first.
  std::string caution, prep;
  for (int i = 1; i <= 30; ++i) caution += txt::format("制限%02d\r\n", i);
  for (int i = 1; i <= 16; ++i) prep += txt::format("手順%02d\r\n", i);
  const TDateTime day = first + 22;
  const int link2 = longMenu("A", day, 2, caution, "");
  TcKon h = KonLoad2Tree(t, link2, 1);
  h.Memo = prep;
  KonSaveFromCtrl(h, t, 1, 1);
  const std::string more = print(2, day, "meal-sheets-cooking-long-memos");
  ASSERT_EQ(pdfPages(more), 2);
  const QString all = pdfText(more), cont = pdfText(more, 2);
  for (int i = 1; i <= 30; ++i) EXPECT_TRUE(all.contains(sj::toQ(txt::format("制限%02d", i)))) << i;
  for (int i = 1; i <= 16; ++i) EXPECT_TRUE(all.contains(sj::toQ(txt::format("手順%02d", i)))) << i;
  EXPECT_TRUE(cont.contains(sj::toQ("注意メモ")));
  EXPECT_TRUE(cont.contains(sj::toQ("手順16")));
  EXPECT_FALSE(cont.contains(sj::toQ("手順01")));
  pictures(more, "meal-sheets-cooking-long-memos");
}

}  // namespace
