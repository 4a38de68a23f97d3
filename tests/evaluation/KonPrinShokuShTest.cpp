// The diet-type exchange data sheet in the PDF it writes: a 70-line memo runs
// on to a second page, empty memos print their three captions, and the pages
// are kept as pictures for a person to look at (build/gallery/).
#include "evaluation/reports/KonPrin.h"

#include "foundation/print/PrinterUtils.h"
#include "tests/common/PrnRecorder.h"
#include "tests/evaluation/MasterFixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// Looks for all three poppler programs on the path: pdfinfo gives the page count, pdftotext the
// words, pdftoppm the pictures. A test can skip itself when one is absent.
bool havePoppler() {
  for (const char* t : {"pdfinfo", "pdftotext", "pdftoppm"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(t)).isEmpty()) return false;
  return true;
}

// Returns what the program wrote to standard output, waiting at most 60 seconds. A program that
// cannot start yields an empty string instead of an error, so callers see it only as missing text.
QString runTool(const char* name, const QStringList& args) {
  QProcess p;
  p.start(QString::fromLatin1(name), args);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The same number as first and last page limits the output to one page, and the final "-" sends it
// to standard output. With -raw the words come in the order they were drawn.
QString pdfText(const std::string& pdf, int page) {
  return runTool("pdftotext", {"-raw", "-f", QString::number(page), "-l", QString::number(page),
                               QString::fromStdString(pdf), "-"})
      ;
}

// Gives -1 when pdfinfo reports no page count, which no expected number of pages can equal.
int pdfPages(const std::string& pdf) {
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(runTool("pdfinfo", {QString::fromStdString(pdf)}));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

class ShokuShSheet : public testtools::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    usePdfPrinter(300);
  }
  void TearDown() override {
    // Puts back the 600 dpi that the other report tests print with.
    usePdfPrinter(600);
    MasterFixture::TearDown();
  }
  std::string print(const std::string& name) {
    const std::string pdf = testtools::galleryDir() + "/" + name + ".pdf";
    // Removes the result of an earlier run, so that a print that writes nothing cannot pass on an
    // old file.
    QFile::remove(QString::fromStdString(pdf));
    Dialogs::setNextFileName(pdf);
    EXPECT_TRUE(PrintShokuShSheet("食種マスタ－"));
    runTool("pdftoppm", {"-png", "-r", "50", QString::fromStdString(pdf),
                         QString::fromStdString(testtools::galleryDir() + "/" + name)});
    return pdf;
  }
  // Edits the current row, so the caller has to move to the diet type first.
  void setMemo(const char* field, const std::string& text) {
    db::Table& t = dataModule().TbShokuSh;
    t.edit();
    t.fieldByName(field).setAsString(text);
    t.post();
  }
};

TEST_F(ShokuShSheet, ASeventyLineMemoRunsOnToASecondPage) {
  if (!havePoppler()) GTEST_SKIP() << "poppler-utils not installed";
  dataModule().TbShokuSh.first();
  std::string memo;
  for (int i = 1; i <= 70; ++i) memo += "~行" + std::to_string(i) + ",1\r\n";
  setMemo(fn::KoukanNodeMemo, memo);
  setMemo(fn::KoukanRyouMemo, "米飯,150=粥,250\r\n");
  const std::string pdf = print("Masters_ShokuShSheet_70");
  ASSERT_EQ(pdfPages(pdf), 2);
  const QString p1 = pdfText(pdf, 1), p2 = pdfText(pdf, 2);
  EXPECT_TRUE(p1.contains(QStringLiteral(u"食種マスタ")) && p1.contains(QStringLiteral(u"一般食"))) << p1.toStdString();
  EXPECT_TRUE(p1.contains(QStringLiteral(u"交換ﾉ-ﾄﾞメモ"))) << p1.toStdString();  // half-width kana as printed
  EXPECT_TRUE(p1.contains(QStringLiteral(u"~行59,1")));
  EXPECT_FALSE(p1.contains(QStringLiteral(u"~行60,1")));
  // Page 2 has its own head, the rest of the memo and the other captions.
  EXPECT_TRUE(p2.contains(QStringLiteral(u"食種マスタ")) && p2.contains(QStringLiteral(u"一般食")));
  EXPECT_TRUE(p2.contains(QStringLiteral(u"~行60,1")));
  EXPECT_TRUE(p2.contains(QStringLiteral(u"~行70,1")));
  EXPECT_TRUE(p2.contains(QStringLiteral(u"交換食品メモ")));
  EXPECT_TRUE(p2.contains(QStringLiteral(u"米飯,150=粥,250")));
}

// Every print counts its pages from 1, whatever an earlier print counted to.
TEST_F(ShokuShSheet, EveryPrintStartsAtPageOne) {
  dataModule().TbShokuSh.first();
  std::string memo;
  for (int i = 1; i <= 70; ++i) memo += "~行" + std::to_string(i) + ",1\r\n";
  setMemo(fn::KoukanNodeMemo, memo);
  const QRegularExpression pageNo(QStringLiteral("PNo:\\s*(\\d+)"));
  // Joins the number printed on each page, in page order; a page without one leaves an empty place
  // in the list.
  auto pagesOf = [&](const std::string& pdf) {
    QStringList numbers;
    for (int page = 1; page <= pdfPages(pdf); ++page) numbers << pageNo.match(pdfText(pdf, page)).captured(1);
    return numbers.join(QStringLiteral(","));
  };
  // A counter carried over from the first print would make the second read "3,4".
  for (const char* name : {"Masters_ShokuShSheet_first", "Masters_ShokuShSheet_second"})
    EXPECT_EQ(pagesOf(print(name)), QStringLiteral("1,2")) << name;
  // With the memo emptied the sheet fits one page, and the number must still be 1 after the
  // two-page prints.
  setMemo(fn::KoukanNodeMemo, "");
  for (const char* name : {"Masters_ShokuShSheet_short1", "Masters_ShokuShSheet_short2"})
    EXPECT_EQ(pagesOf(print(name)), QStringLiteral("1")) << name;
}

TEST_F(ShokuShSheet, EmptyMemosPrintTheThreeCaptions) {
  if (!havePoppler()) GTEST_SKIP() << "poppler-utils not installed";
  dataModule().TbShokuSh.last();
  const std::string pdf = print("Masters_ShokuShSheet_empty");
  ASSERT_EQ(pdfPages(pdf), 1);
  const QString t = pdfText(pdf, 1);
  const int node = t.indexOf(QStringLiteral(u"交換ﾉ-ﾄﾞメモ"));
  const int food = t.indexOf(QStringLiteral(u"交換食品メモ"));
  const int amount = t.indexOf(QStringLiteral(u"交換量メモ"));
  // indexOf gives -1 for a missing caption, so this rising chain proves that all three are there
  // and in this order.
  EXPECT_TRUE(node >= 0 && node < food && food < amount) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral(u"軟菜食")));
  // Without a diet type nothing prints.
  dataModule().TbShokuSh.close();
  // Called directly, because print() expects the sheet to succeed.
  EXPECT_FALSE(PrintShokuShSheet("食種マスタ－"));
}

}  // namespace
