// From the main menu to the nutrient table of a module and its printed sheet
// through the program's own start-up and wiring: "献立  作成", "献立ﾓｼﾞｭ-ﾙ", a
// stored module loaded into the module window, "算定" and its "　　栄養算定表"
// (the module window offers no day table), the table's print button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/records/KMBKon.h"
#include "evaluation/tables/KEiyouSant.h"
#include "evaluation/tables/shDayDp0.h"
#include "forms/CoreForms.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/grid/SGrid.h"
#include "foundation/seams/Screens.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/QtSjis.h"
#include "planning/Ortalin.h"
#include "planning/Wiring.h"
#include "planning/editor/KEyFm.h"
#include "planning/editor/KonMoj.h"
#include "planning/mainmenu/KMenu.h"
#include "platform/Cp932.h"
#include "platform/Screen.h"
#include "tests/common/KdFixture.h"
#include "tests/common/PdfTools.h"
#include "tests/common/TestTools.h"
#include "tests/core/MenuDbFixture.h"
#include "tests/core/MenuTreeTools.h"

namespace {

using namespace testtools;

void clickItem(TKBoxMenu* m, int i) { QTest::mouseClick(m, Qt::LeftButton, {}, m->CellRect(i).center()); }

int storeModule(const std::string& folder) {
  MenuDbFixture db(folder);
  KonTree t;
  KonTreeNode* root = treeRoot(t, "肉じゃが");
  KonTreeNode* dish = treeGroup(t, root, "煮物");
  treeFood(t, dish, "たまねぎ", 40, "06153");
  treeFood(t, dish, "食塩", 1.5, "17012");
  TcKon k;
  InitMenuRecord(k);
  k.KonName = "肉じゃが";
  k.KonShubetsu = "主菜";
  return KonSaveFromCtrl(k, t, 2, 0);
}

// Runs act once a pop-up menu is up.
void onPopup(std::function<void(QMenu*)> act) {
  auto* t = new QTimer;
  t->setInterval(5);
  QObject::connect(t, &QTimer::timeout, [t, act] {
    auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!m || !m->isVisible()) return;
    t->stop();
    t->deleteLater();
    act(m);
  });
  t->start();
}

TEST(NutrientTableRoad, TheModuleWindowsSanteiShowsTheMenuTableAndPrintsItsSheet) {
  KeptStart kept;  // the program's start sets them
  TempUserHome home;
  TempHome settings;
  const std::string dataDir = home.path() + "/kdata/food";
  MakeKdFolder(dataDir);
  const int link = storeModule(dataDir);
  ASSERT_GT(link, 0);
  Dialogs::clearScript();
  Dialogs::clearHistory();
  InstallCoreForms();
  WiringInstall();
  screens::printerProbe.install([] { return false; });  // no printer: the sheet goes to a PDF file
  const std::string pdf = galleryDir() + "/road-nutrient-sheet.pdf";
  QFile::remove(QString::fromStdString(pdf));

  std::vector<QString> offered;
  std::vector<std::string> rows;
  bool tableSeen = false;
  Dialogs::setPresenter(Dialogs::Kind::Form, "KonMojF", [&](const Dialogs::Request& r) {
    auto* f = std::any_cast<TKonMojF*>(r.args);
    f->show();
    QApplication::processEvents();
    f->KEyFm1->LinkNo2Form(0, link);
    onPopup([&offered](QMenu* m) {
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
    QTest::mouseClick(f->KEyFm1->ToolBtns[tbSantei], Qt::LeftButton);
    f->hide();
    return Dialogs::Answer{};
  });
  TOrtalinStart s;
  s.DataFolder = cp932::fromUtf8(dataDir);
  Dialogs::setNextAnswer(Dialogs::Ok);  // the splash confirmed
  std::function<void()> drive = [&] {
    auto* menu = qobject_cast<TKMenuF*>(s.MainForm());
    if (!menu || !menu->isVisible()) return void(QTimer::singleShot(10, drive));
    clickItem(menu->KBoxMenu1, 0);  // "献立  作成"
    clickItem(menu->KBoxMenu2, 1);  // "献立ﾓｼﾞｭ-ﾙ"
    menu->close();
  };
  QTimer::singleShot(10, drive);
  EXPECT_EQ(s.Run(), 0);
  Dialogs::clearPresenters();
  seams::uninstallAll();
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
