// From the main menu to a printed menu sheet through the program's own
// start-up and wiring: "献立  作成", "献立ﾓｼﾞｭ-ﾙ", a stored module loaded into the
// module window, its print button, the print dialog answered with a PDF file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/records/KMBKon.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/text/QtSjis.h"
#include "planning/editor/EyK.h"
#include "planning/editor/KEyFm.h"
#include "planning/editor/KonMoj.h"
#include "planning/mainmenu/KMenu.h"
#include "tests/common/MenuTreeTools.h"
#include "tests/common/PdfTools.h"
#include "tests/common/ProgramRun.h"
#include "tests/common/TestTools.h"

namespace {

using namespace testtools;

TEST(ReportsRoad, TheModuleWindowsPrintButtonPrintsTheSheet) {
  ProgramRun run;
  TcKon k = moduleRecord("肉じゃが");
  k.MakerCode = "山田";
  const int link = run.storeModule(k, {{"煮物", {{"たまねぎ", 40, "06153"}, {"食塩", 1.5, "17012"}}}});
  ASSERT_GT(link, 0);
  const std::string pdf = galleryDir() + "/road-module-sheet.pdf";
  QFile::remove(QString::fromStdString(pdf));

  bool printed = false;
  run.answer<TKonMojF>(KonMojForm, [&](TKonMojF& f) {
    f.KEyFm1->LinkNo2Form(0, link);
    // The sheet shows the menu as its header shows it, edits not yet saved.
    f.KEyFm1->TEyKFm1->EdKonName->setText(sj::toQ("肉じゃが（改）"));
    Dialogs::setNextFileName(pdf);
    QTest::mouseClick(f.KEyFm1->PrintBtn, Qt::LeftButton);
    printed = QFile::exists(QString::fromStdString(pdf));
  });
  EXPECT_EQ(run.mainMenu([&](TKMenuF&) { run.open("献立  作成", "献立ﾓｼﾞｭ-ﾙ"); }), 0);
  ASSERT_TRUE(printed);
  if (!testtools::haveTool("pdftotext")) GTEST_SKIP() << "no pdftotext";
  const QString text = testtools::pdfText(pdf);
  for (const char* want : {"肉じゃが", "煮物", "たまねぎ", "食塩", "主菜"})
    EXPECT_TRUE(text.contains(sj::toQ(want))) << want << "\n" << text.toStdString();
}

}  // namespace
