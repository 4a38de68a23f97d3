// What a report prints can be searched and copied from its PDF: every food
// name of the shipped food table and the reports' own texts come back from
// pdftotext exactly as they were printed, character for character.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/FoodImport.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/print/Pprinter.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/text/QtSjis.h"
#include "tests/common/PdfTools.h"
#include "tests/common/PrnRecorder.h"
#include "tests/common/TestTools.h"

namespace {

// Texts the reports print themselves: half-width kana with the long vowel
// mark, the middle dot, the wave dash, the long vowel, the full-width minus
// of the system's own words, and kanji that some fonts give back as radicals.
constexpr const char* kReportTexts[] = {
    "献立表",        "週間献立表A",    "当日献立表",   "朝・昼・夕",     "10～20g",  "ｴﾈﾙｷﾞｰ",
    "ｸｲﾛｰﾗ病院 栄養科", "作り方・ﾒﾓ", "一日の合計",    "夕食",           "白米",     "肉じゃが",
    "水",            "食品名",        "ソース",       "ｿｰｽ",            "･",        "ﾏｽﾀ-",
    "デ－タ",        "生",            "皮",           "牛乳",           "入",       "豆腐",
};

// The four faces the reports name.
constexpr const char* kFaces[] = {"ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝", "ＭＳ Ｐ明朝"};

// Prints the lines one under another in the face, with pages as needed.
bool printLines(const std::vector<std::string>& lines, const char* face) {
  if (!PrnBeginDoc(0)) return false;
  const int top = PrnCm(1), step = PrnCm(0.45), bottom = PrnCm(27);
  int y = top;
  for (const std::string& line : lines) {
    if (y > bottom) {
      if (!PrnNewPage()) return false;
      y = top;
    }
    if (TPrnCanvas* c = PrnCanvasDrawing()) PrnFontNameSet(*c->Painter, face);
    PrnTextAt(PrnCm(1), y, line, 8, 0);
    y += step;
  }
  return PrnEndDoc();
}

// The lines of pdftotext's text, without the page breaks.
std::vector<QString> textLines(const QString& text) {
  std::vector<QString> lines;
  for (QString line : text.split(u'\n')) {
    line.remove(u'\f');
    if (!line.isEmpty()) lines.push_back(line);
  }
  return lines;
}

// The lines that did not come back as printed, "printed -> read" each.
std::vector<std::string> changedLines(const std::vector<std::string>& printed, const std::vector<QString>& read) {
  std::vector<std::string> changed;
  for (std::size_t i = 0; i < printed.size(); ++i) {
    const QString want = sj::toQ(printed[i]);
    const QString got = i < read.size() ? read[i] : QString();
    if (got != want) changed.push_back((want + QStringLiteral(" -> ") + got).toStdString());
  }
  return changed;
}

class PaperText : public ::testing::Test {
 protected:
  void SetUp() override {
    Dialogs::clearScript();
    usePdfPrinter(600);
  }
  void TearDown() override { Dialogs::clearScript(); }

  // The lines as read back from a PDF that printed them in the face.
  std::vector<QString> printedAndRead(const std::vector<std::string>& lines, const char* face, const char* name) {
    const std::string pdf = (tmp.path() + u'/' + QString::fromLatin1(name) + QStringLiteral(".pdf")).toStdString();
    Dialogs::setNextFileName(pdf);
    EXPECT_TRUE(printLines(lines, face)) << name;
    return textLines(testtools::pdfText(pdf));
  }

  QTemporaryDir tmp;
};

TEST_F(PaperText, EveryFoodNameAndTheReportsOwnTextsReadBackExactly) {
  if (!testtools::haveTool("pdftotext")) GTEST_SKIP() << "no pdftotext";
  const std::string dir = testtools::foodCompositionDir();
  ASSERT_FALSE(dir.empty()) << "the food composition table is missing";
  std::vector<TFoodCompositionRow> foods;
  std::string error;
  ASSERT_TRUE(ReadFoodComposition(dir + "/body.csv", foods, error)) << error;
  std::vector<std::string> names;
  for (const TFoodCompositionRow& f : foods) names.push_back(f.name);
  ASSERT_GT(names.size(), 2400u);

  const std::vector<QString> readNames = printedAndRead(names, PrnFontName, "foods");
  EXPECT_EQ(readNames.size(), names.size());
  const std::vector<std::string> changed = changedLines(names, readNames);
  EXPECT_TRUE(changed.empty()) << changed.size() << " names changed, the first: " << changed.front();

  const std::vector<std::string> texts(std::begin(kReportTexts), std::end(kReportTexts));
  for (const char* face : kFaces) {
    const std::vector<std::string> bad = changedLines(texts, printedAndRead(texts, face, "texts"));
    for (const std::string& b : bad) ADD_FAILURE() << sj::toQ(face).toStdString() << ": " << b;
  }
}

}  // namespace
