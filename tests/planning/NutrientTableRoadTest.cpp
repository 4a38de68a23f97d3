// From the main menu to the nutrient table of a module and its printed sheet
// through the program's own start-up and wiring: "献立  作成", "献立ﾓｼﾞｭ-ﾙ", a
// stored module loaded into the module window, "算定" and its "　　栄養算定表"
// (the module window offers no day table), the table's print button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "evaluation/tables/KEiyouSant.h"
#include "evaluation/tables/shDayDp0.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/grid/SGrid.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/QtSjis.h"
#include "planning/editor/KEyFm.h"
#include "planning/editor/KonMoj.h"
#include "planning/mainmenu/KMenu.h"
#include "tests/common/PdfTools.h"
#include "tests/common/ProgramRun.h"
#include "tests/common/TestTools.h"

namespace {

using namespace testtools;

TEST(NutrientTableRoad, TheModuleWindowsSanteiShowsTheMenuTableAndPrintsItsSheet) {
  ProgramRun run;
  const int link =
      run.storeModule("肉じゃが", {{"煮物", {{"たまねぎ", 40, "06153"}, {"食塩", 1.5, "17012"}}}});
  ASSERT_GT(link, 0);
  const std::string pdf = galleryDir() + "/road-nutrient-sheet.pdf";
  QFile::remove(QString::fromStdString(pdf));

  std::vector<QString> offered;
  std::vector<std::string> rows;
  bool tableSeen = false;
  run.answer<TKonMojF>(KonMojForm, [&](TKonMojF& f) {
    f.KEyFm1->LinkNo2Form(0, link);
    run.onPopup([&offered](QMenu* m) {
      QAction* menuTable = nullptr;
      for (QAction* a : m->actions()) {
        offered.push_back(a->text());
        if (a->text() == QStringLiteral(u"　　栄養算定表")) menuTable = a;
      }
      ASSERT_NE(menuTable, nullptr);
      m->setActiveAction(menuTable);
      QTest::keyClick(m, Qt::Key_Return);
    });
    // The menu table's own presenter (the wiring's) runs it; this drives it once up.
    auto* t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [&, t] {
      auto* s = qobject_cast<TKEiyouSantF*>(QApplication::activeModalWidget());
      if (!s || !s->isVisible()) return;
      t->stop();
      t->deleteLater();
      tableSeen = true;
      for (int row = 2; row < s->Sg1->RowCount(); ++row) rows.push_back(TrimBlanksW(s->Sg1->Cells(0, row)));
      EXPECT_FALSE(s->ChartPanel->isVisible());
      Dialogs::setNextFileName(pdf);
      QTest::mouseClick(s->PrintBtn, Qt::LeftButton);
      QTest::mouseClick(s->TshDayDp0Fm1->RetBtn, Qt::LeftButton);
    });
    t->start();
    QTest::mouseClick(f.KEyFm1->ToolBtns[tbSantei], Qt::LeftButton);
  });
  EXPECT_EQ(run.mainMenu([&](TKMenuF&) { run.open("献立  作成", "献立ﾓｼﾞｭ-ﾙ"); }), 0);
  EXPECT_EQ(offered, std::vector<QString>{QStringLiteral(u"　　栄養算定表")});
  ASSERT_TRUE(tableSeen);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], "* 肉じゃが *");
  EXPECT_EQ(rows[1], "煮物");
  EXPECT_EQ(rows[2].rfind("たまねぎ", 0), 0u) << rows[2];  // the food table's name
  EXPECT_EQ(rows[3], "食塩");
  ASSERT_TRUE(QFile::exists(QString::fromStdString(pdf)));
  if (!testtools::haveTool("pdftotext")) GTEST_SKIP() << "no pdftotext";
  const QString text = testtools::pdfText(pdf);
  for (const char* want : {"肉じゃが", "煮物", "たまねぎ", "食塩", "栄養摂取量"})
    EXPECT_TRUE(text.contains(sj::toQ(want))) << want << "\n" << text.toStdString();
}

}  // namespace
