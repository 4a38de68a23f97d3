// Print jobs end to end: without a printer the engine writes the PDF file the
// user names; the files are checked with poppler's tools when they are present.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <gtest/gtest.h>

#include "tests/common/PrnRecorder.h"
#include "common/PdfTools.h"
#include "common/TestTools.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/print/Pprinter.h"
#include "foundation/text/QtSjis.h"
#include "platform/Clock.h"
#include "platform/SysPath.h"
#include "foundation/seams/Screens.h"

namespace {

// Fixture for the print tests. Each test starts with an empty dialog script and history, the 600
// dpi PDF printer and a known short name, so dialog counts and page texts depend only on what the
// test itself does.
class PrintJob : public ::testing::Test {
 protected:
  void SetUp() override {
    Dialogs::clearScript();
    Dialogs::clearHistory();
    usePdfPrinter(600);
    userSettings().UsrToroku.ShortName = "栄養課";
  }
  // Runs even when an ASSERT leaves a test early, so a probe that reports a printer, or a file
  // name left in the script, cannot reach the next test.
  void TearDown() override {
    Dialogs::clearScript();
    screens::printerProbe.install([] { return false; });
    usePdfPrinter(600);
  }
  // The folder is deleted with the fixture, so PDFs written through file() vanish after the test;
  // the samples written to galleryDir() do not go here.
  QTemporaryDir tmp;
  std::string file(const char* name) const { return (tmp.path() + u'/' + QString::fromUtf8(name)).toStdString(); }
};

using testtools::haveTool;
using testtools::pdfText;
using testtools::runTool;

// With pages > 0 the options -f 1 -l N make pdfinfo print one "Page n size:" line for each page in
// that range; without them it prints a single "Page size:" line. The tests that check the size of
// a given page therefore pass a count.
QString pdfInfo(const std::string& pdf, int pages = 0) {
  QStringList args;
  if (pages > 0) args << "-f" << "1" << "-l" << QString::number(pages);
  return runTool("pdfinfo", args << QString::fromStdString(pdf));
}

// Counts since the last Dialogs::clearHistory(). SetUp clears once, and a test that clears again
// midway counts only from that point.
int dialogsOf(Dialogs::Kind kind) {
  int n = 0;
  for (const Dialogs::Request& r : Dialogs::history())
    if (r.kind == kind) ++n;
  return n;
}

bool errorShown() {
  for (const Dialogs::Request& r : Dialogs::history())
    if (r.kind == Dialogs::Kind::Message && r.type == Dialogs::MsgType::Error) return true;
  return false;
}

// The format must take exactly one double. Integers such as a row number are converted by the
// parameter, which is why callers use "%.0f" and not "%d". Output beyond 63 characters is cut off.
std::string fmt(const char* f, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, f, v);
  return buf;
}

// A dish photo: a plate on a table cloth.
void makePhoto(const QString& path, const char* format) {
  QImage img(320, 240, QImage::Format_RGB32);
  img.fill(QColor(250, 235, 200));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::white);
  p.setPen(QPen(QColor(120, 120, 120), 4));
  // Centre and radii: the plate spans x 40 to 280 and y 30 to 210, inside the 320 x 240 image.
  p.drawEllipse(QPointF(160, 120), 120, 90);
  p.setBrush(QColor(60, 160, 60));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(140, 110), 55, 35);
  p.setBrush(QColor(220, 60, 40));
  p.drawEllipse(QPointF(195, 135), 30, 22);
  // Painting has to be finished before the image is saved.
  p.end();
  // A failed ASSERT returns from this helper only; the calling test is marked as failed but
  // carries on.
  ASSERT_TRUE(img.save(path, format));
}

struct Food {
  const char* name;
  double grams;
  int kcal;
};
// Nine entries, reused in turn by i % 9, so the 45 rows go through the list five times. The names
// mix full-width and half-width characters, and the first entry supplies the "150.0 g" looked for
// on page 1.
constexpr Food kFoods[] = {
    {"ご飯", 150, 234},     {"豆腐とわかめの味噌汁", 180, 45}, {"鮭の塩焼き", 80, 106},
    {"ほうれん草のお浸し", 70, 18}, {"ﾊﾟﾝ", 60, 149},   {"牛乳", 200, 122},
    {"筑前煮", 120, 98},    {"りんご", 100, 53},  {"ｺｰﾋｰｾﾞﾘｰ", 90, 40},
};

// A report as the report layouts draw one: a title box, a table of 45 rows
// that runs over to the second page, a photo, a ruled memo box, vertical text,
// footer lines and page numbers.
bool printSample(const std::string& photoDir) {
  if (!PrnBeginDoc(0)) return false;
  const TPrnLayout L = PrnPageLayout(40, 0, 1.5, 1.0, 0.5, 3.2, 2.0, 1.0, 0.6, 0.2);
  printSettings().PrnPictureDir = photoDir;
  // Page 0 takes i = 0 to 29 and page 1 takes 30 to 44; at page 2 the loop ends because 60 is not
  // below 45.
  constexpr int kRows = 45, kRowsPerPage = 30;
  bool photo = false;
  for (int page = 0; page * kRowsPerPage < kRows; ++page) {
    // PrnBeginDoc already provides the first page, so a new one is started only before the later
    // ones.
    if (page > 0 && !PrnNewPage()) return false;
    PrnTitleBox(L.Header, "献立表", "常食　朝・昼・夕", sysclock::now(), page + 1, 1, 16, 10, 9);
    // The area is as high as 30 body rows plus 0.8 cm, the same 0.8 that is handed to
    // PrnGridInRect below. Change both together, or the rows no longer match L.RowHeight.
    const TPrnRect area{L.Body.Left, L.Body.Top, L.Body.Left + PrnCm(12),
                        L.Body.Top + PrnCm(0.8) + kRowsPerPage * L.RowHeight};
    const TPrnGrid g = PrnGridInRect(area, 1, kRowsPerPage, 0.8);
    std::vector<PBoxTdat> cols;
    // Four column starts in cm go in, but the row loop also reads cols[4].X as the right edge of
    // the last column, so cols must hold an entry beyond the four titles.
    const int last = PrnColumnsFromCm(area, cols, {0, 1.2, 7.5, 9.7}, {"No", "料理・食品名", "分量", "ｴﾈﾙｷﾞｰ"});
    PrnGridDraw(g, cols, 9, 1, 1, 1, last, 0xF4F4F4, 0xFFF0E0);
    for (int r = 0; r < kRowsPerPage; ++r) {
      const int i = page * kRowsPerPage + r;
      // On the second page this stops at r = 15; the grid itself has already been drawn with all
      // 30 rows.
      if (i >= kRows) break;
      const Food& f = kFoods[i % std::size(kFoods)];
      const int y = g.Cells.Top + r * g.RowHeight + PrnCm(0.12);
      // Right-aligned text is placed from the start of the following column, less 0.2 cm, so it
      // ends just inside its own column.
      PrnTextAtRight(cols[1].X - PrnCm(0.2), y, fmt("%.0f", i + 1), 9, 0);
      PrnTextAt(cols[1].X + PrnCm(0.2), y, f.name, 9, i % 3 == 0 ? 0x800000 : 0);
      PrnTextAtRight(cols[3].X - PrnCm(0.2), y, fmt("%5.1f g", f.grams), 9, 0);
      PrnTextAtRight(cols[4].X - PrnCm(0.2), y, fmt("%4.0f kcal", f.kcal), 9, 0);
    }
    const int x0 = area.Right + PrnCm(0.5);
    // Photo, memo and vertical text belong to the first page only; the test relies on this when it
    // checks that the memo text is missing from page 2.
    if (page == 0) {
      // The picture is asked for by its bare name; the test has stored it as salad.jpg. The result
      // is kept so that a missing photo fails the whole sample.
      photo = PrnPictureFile({x0, L.Body.Top, L.Body.Right, L.Body.Top + PrnCm(3.8)}, printSettings().PrnPictureDir, "salad");
      const TPrnRect memo{x0, L.Body.Top + PrnCm(4.5), L.Body.Right, L.Body.Top + PrnCm(4.5) + 6 * L.RowHeight};
      PrnRuledBox(memo, 0, L.RowHeight, 1, 0);
      PrnTextAt(x0 + PrnCm(0.2), memo.Top - PrnCm(0.5), "作り方・ﾒﾓ", 9, 0x808000);
      // The text area ends one row above the bottom of the six-row memo box.
      PrnTextLines({x0 + PrnCm(0.2), memo.Top + PrnCm(0.12), memo.Right, memo.Bottom - L.RowHeight}, L.RowHeight,
                   "1. 野菜を洗って切る\r\n2. ドレッシングで和える\r\n3. 器に盛る", 9, 0);
      PrnTextVertical(L.Body.Right - PrnCm(0.8), memo.Bottom + PrnCm(1.0), PrnCm(0.7), 16, "朝の献立", 0x0000C0);
    }
    PrnFooterLine(L.Footer, "ｸｲﾛｰﾗ病院 栄養科", 9);
    PrnPageNoDate({L.Body.Left, L.Footer.Top + PrnCm(0.6), L.Body.Right, L.Footer.Top + PrnCm(1.5)}, page + 1);
  }
  // PrnEndDoc comes first in the condition so that the job is closed even when the photo was not
  // found.
  return PrnEndDoc() && photo;
}

TEST_F(PrintJob, SampleReportPrintsToThePdfTheUserNames) {
  // The clock counts days from 1899-12-30. 2025-06-02 is day 45810, and the fraction 0.4 is 09:36;
  // the page must then show 25/06/02.
  sysclock::setFixed(QDate(1899, 12, 30).daysTo(QDate(2025, 6, 2)) + 0.4);
  const QString photos = tmp.path() + QStringLiteral("/FoodBmp");
  QDir().mkpath(photos);
  makePhoto(photos + QStringLiteral("/salad.jpg"), "JPG");
  const std::string pdf = testtools::galleryDir() + "/print-sample.pdf";
  // Removes the result of an earlier run, so the size check below cannot pass on an old file.
  QFile::remove(QString::fromStdString(pdf));

  Dialogs::setNextFileName(pdf);
  ASSERT_TRUE(PrnPrintDialog());
  ASSERT_TRUE(printSample(sj::fromQ(photos)));
  sysclock::clearFixed();
  // One save dialog for PrnPrintDialog and the job together: the name given in the first is used
  // by the second without asking again.
  EXPECT_EQ(dialogsOf(Dialogs::Kind::FileSave), 1);
  EXPECT_FALSE(errorShown());
  ASSERT_GT(QFileInfo(QString::fromStdString(pdf)).size(), 0);
  EXPECT_EQ(PrnPrinter().pageLayout().orientation(), QPageLayout::Portrait);

  // The checks above need no tools and have already run; only the look inside the PDF is skipped.
  if (!haveTool("pdfinfo") || !haveTool("pdftotext")) GTEST_SKIP() << "poppler-utils not installed";
  const QString info = pdfInfo(pdf);
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
  const QString p1 = pdfText(pdf, 1), p2 = pdfText(pdf, 2);
  // 栄養課 comes from the short name set in SetUp; the footer text drawn by the sample is written 栄養科
  // and would not match.
  for (const QString& want : {QStringLiteral(u"献立表"), QStringLiteral(u"常食"), QStringLiteral(u"料理・食品名"),
                              QStringLiteral(u"鮭の塩焼き"), QStringLiteral(u"ドレッシングで和える"),
                              QStringLiteral(u"栄養課"), QStringLiteral(u"25/06/02"), QStringLiteral(u"150.0 g")})
    EXPECT_TRUE(p1.contains(want)) << want.toStdString() << "\n" << p1.toStdString();
  EXPECT_TRUE(p1.contains(QRegularExpression(QStringLiteral("PNo:\\s*1")))) << p1.toStdString();
  EXPECT_TRUE(p1.contains(QRegularExpression(QStringLiteral("p\\.\\s*1")))) << p1.toStdString();
  EXPECT_TRUE(p2.contains(QRegularExpression(QStringLiteral("PNo:\\s*2")))) << p2.toStdString();
  EXPECT_TRUE(p2.contains(QStringLiteral(u"45"))) << p2.toStdString();
  EXPECT_FALSE(p2.contains(QStringLiteral(u"ドレッシング")));
  EXPECT_FALSE(p1.contains(QRegularExpression(QStringLiteral("\\b31\\b"))));  // row 31 is on page 2

  if (haveTool("pdftoppm")) {
    const QString prefix = QString::fromStdString(testtools::galleryDir() + "/print-sample");
    runTool("pdftoppm", {"-r", "60", "-png", QString::fromStdString(pdf), prefix});
    EXPECT_TRUE(QFileInfo::exists(prefix + QStringLiteral("-1.png")));
    EXPECT_TRUE(QFileInfo::exists(prefix + QStringLiteral("-2.png")));
  }
}

TEST_F(PrintJob, JobsOfOneCommandGatherIntoOnePdf) {
  const std::string pdf = file("week.pdf");
  Dialogs::setNextFileName(pdf);
  PrnCombineBegin();
  const char* days[] = {"月曜日", "火曜日", "水曜日"};
  for (int d = 0; d < 3; ++d) {
    // Orientation 1 is landscape, so the third job turns the page inside the same PDF.
    ASSERT_TRUE(PrnBeginDoc(d == 2 ? 1 : 0)) << d;
    PrnTextAt(PrnCm(2), PrnCm(2), days[d], 20, 0);
    EXPECT_EQ(printSettings().PrnCachedMetrics.HorzRes > printSettings().PrnCachedMetrics.VertRes, d == 2) << "metrics follow the orientation";
    EXPECT_TRUE(PrnEndDoc()) << d;
  }
  ASSERT_TRUE(PrnCombineEnd());
  // Three jobs, one dialog: the file name is asked for once for the whole gathered command.
  EXPECT_EQ(dialogsOf(Dialogs::Kind::FileSave), 1);
  ASSERT_GT(QFileInfo(QString::fromStdString(pdf)).size(), 0);

  // The next job is a job of its own again and asks for its file.
  Dialogs::setNextFileName(file("single"));
  // The name was given as "single" without an extension; the file must appear as single.pdf.
  ASSERT_TRUE(PrnBeginDoc(0));
  PrnTextAt(100, 100, "単独", 10, 0);
  ASSERT_TRUE(PrnEndDoc());
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(file("single.pdf"))));

  if (!haveTool("pdfinfo") || !haveTool("pdftotext")) GTEST_SKIP() << "poppler-utils not installed";
  const QString info = pdfInfo(pdf, 3);
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << info.toStdString();
  // A4 is 595 x 842 points and pdfinfo gives the width first, so 595 means portrait and 842, on
  // page 3, landscape.
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page\\s+1 size:\\s+595"))));
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page\\s+3 size:\\s+842"))));
  EXPECT_TRUE(pdfText(pdf, 2).contains(QStringLiteral(u"火曜日")));
  EXPECT_TRUE(pdfText(pdf, 3).contains(QStringLiteral(u"水曜日")));
}

// The drawing origin lies at the unprintable margin the metrics give, on
// every page of a gathered job and in both orientations: a box drawn from 0,0
// starts on the paper at the 118th dot at 600 dpi (5 mm), as on a printer.
TEST_F(PrintJob, TheDrawingStartsAtTheMarginOfTheMetrics) {
  const std::string pdf = file("margin.pdf");
  Dialogs::setNextFileName(pdf);
  PrnCombineBegin();
  for (int orientation : {0, 1}) {
    ASSERT_TRUE(PrnBeginDoc(orientation));
    EXPECT_EQ(printSettings().PrnCachedMetrics.OffsetX, 118) << orientation;
    EXPECT_EQ(printSettings().PrnCachedMetrics.OffsetY, 118) << orientation;
    // A filled box without an outline, so the edge measured below is that of the fill and no pen
    // width shifts it. It is 600 dots wide and high and thus runs past the 400-pixel crop.
    PrnBox(TPrnRect{0, 0, 600, 600}, PrnPen::Clear, 0, PrnBrush::Solid, 0);
    ASSERT_TRUE(PrnEndDoc());
  }
  ASSERT_TRUE(PrnCombineEnd());
  if (!haveTool("pdftoppm")) GTEST_SKIP() << "poppler-utils not installed";
  const QString prefix = tmp.path() + QStringLiteral("/margin");
  // At 600 dpi one pixel is one printer dot, so pixel positions compare directly with OffsetX and
  // OffsetY. Only the top left 400 x 400 pixels are rendered.
  runTool("pdftoppm", {"-r", "600", "-gray", "-png", "-x", "0", "-y", "0", "-W", "400", "-H", "400",
                       QString::fromStdString(pdf), prefix});
  for (int page : {1, 2}) {
    const QImage image(prefix + QStringLiteral("-%1.png").arg(page));
    ASSERT_FALSE(image.isNull()) << page;
    // Walks along row 300, or down column 300, to the first dark pixel. Position 300 lies beyond
    // the 118-dot margin, so the line is sure to cross the box; -1 means that nothing dark was
    // found.
    auto firstDark = [&](bool across) {
      for (int i = 0; i < 400; ++i)
        if (qGray(across ? image.pixel(i, 300) : image.pixel(300, i)) < 128) return i;
      return -1;
    };
    EXPECT_EQ(firstDark(true), 118) << "page " << page;
    EXPECT_EQ(firstDark(false), 118) << "page " << page;
  }
}

// The next PDF file is proposed in the folder the last one went to.
TEST_F(PrintJob, TheNextPdfFileIsProposedInTheFolderOfTheLast) {
  const QString prints = tmp.path() + QStringLiteral(u"/印刷");
  ASSERT_TRUE(QDir().mkpath(prints));
  Dialogs::setNextFileName((prints + QStringLiteral(u"/献立表.pdf")).toStdString());
  ASSERT_TRUE(PrnBeginDoc(0));
  PrnTextAt(100, 100, "献立表", 10, 0);
  ASSERT_TRUE(PrnEndDoc());
  // Forgets the first job's dialog, so that starts holds only the folder proposed to the second.
  Dialogs::clearHistory();
  EXPECT_FALSE(PrnBeginDoc(0));  // cancelled
  std::vector<std::string> starts;
  for (const Dialogs::Request& r : Dialogs::history())
    if (r.kind == Dialogs::Kind::FileSave) starts.push_back(r.value);
  EXPECT_EQ(starts, std::vector<std::string>{syspath::fromQ(prints)});
}

// A save dialog without a scripted file name counts as cancelled, which is how these cases are set
// up.
TEST_F(PrintJob, CancelledOrFailedJobsAreNeverReportedAsPrinted) {
  // The user cancels the file dialog: nothing printed, nothing to complain about.
  EXPECT_FALSE(PrnBeginDoc(0));
  EXPECT_FALSE(PrnEndDoc());
  EXPECT_EQ(dialogsOf(Dialogs::Kind::FileSave), 1);
  EXPECT_FALSE(errorShown());

  // The file cannot be written: the user is told, and the job failed.
  const std::string bad = file("no-such-folder/x.pdf");
  // The history has not been cleared since errorShown() was false, so the error found below must
  // come from this job.
  Dialogs::setNextFileName(bad);
  EXPECT_FALSE(PrnBeginDoc(0));
  EXPECT_TRUE(errorShown());
  EXPECT_FALSE(PrnEndDoc());
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(bad)));

  // A gathered command whose first file dialog is cancelled asks no more.
  Dialogs::clearHistory();
  PrnCombineBegin();
  EXPECT_FALSE(PrnBeginDoc(0));
  // The second job of the gathered command fails at once: the count below stays at one dialog.
  EXPECT_FALSE(PrnBeginDoc(0));
  EXPECT_FALSE(PrnEndDoc());
  EXPECT_FALSE(PrnCombineEnd());
  EXPECT_EQ(dialogsOf(Dialogs::Kind::FileSave), 1);
  for (const Dialogs::Request& r : Dialogs::history())  // the PDF file is asked for in the documents folder
    if (r.kind == Dialogs::Kind::FileSave) {
      // The failed write to no-such-folder has not changed the proposed folder.
      EXPECT_EQ(r.value, syspath::fromQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    }

  // With a printer, the print dialog answers; cancel prints nothing.
  Dialogs::clearHistory();
  // With the probe reporting a printer, PrnPrintDialog opens the print dialog in place of the file
  // dialog.
  screens::printerProbe.install([] { return true; });
  Dialogs::setNextAnswer(Dialogs::Cancel);
  EXPECT_FALSE(PrnPrintDialog());
  EXPECT_EQ(dialogsOf(Dialogs::Kind::Print), 1);
  EXPECT_EQ(dialogsOf(Dialogs::Kind::FileSave), 0);
  screens::printerProbe.install([] { return false; });
  // Selects again after the probe has changed, and must end up in PDF mode with usable metrics.
  PrnPrinterSelect();
  EXPECT_TRUE(PrnPdfMode());
  EXPECT_GT(PrnCm(1), 0);
}

TEST_F(PrintJob, FormPrintFitsTheFormToThePage) {
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  layout->addWidget(new QLabel(QStringLiteral(u"献立の画面")));
  form.resize(400, 300);

  // Cancel prints nothing and keeps the orientation.
  printSettings().PrnFormOrientation = 1;
  // No file name is scripted yet, so this call is the cancelled one.
  EXPECT_FALSE(PrnFormPrint(&form));
  EXPECT_EQ(printSettings().PrnFormOrientation, 1);

  const std::string pdf = testtools::galleryDir() + "/print-form.pdf";
  QFile::remove(QString::fromStdString(pdf));
  Dialogs::setNextFileName(pdf);
  ASSERT_TRUE(PrnFormPrint(&form));
  EXPECT_EQ(printSettings().PrnFormOrientation, 1);
  // The form was printed in landscape, yet the shared printer must be back in portrait afterwards,
  // while the form's own orientation setting stays at 1.
  EXPECT_EQ(PrnPrinter().pageLayout().orientation(), QPageLayout::Portrait);
  ASSERT_GT(QFileInfo(QString::fromStdString(pdf)).size(), 0);
  EXPECT_FALSE(PrnFormPrint(nullptr));

  if (!haveTool("pdfinfo")) GTEST_SKIP() << "poppler-utils not installed";
  const QString info = pdfInfo(pdf, 1);
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
  // A width of 842 points shows that the page really was landscape.
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page\\s+1 size:\\s+842")))) << info.toStdString();
}

}  // namespace
