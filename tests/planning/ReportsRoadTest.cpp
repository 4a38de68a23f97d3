// From the main menu to a printed menu sheet through the program's own
// start-up and wiring: "献立  作成", "献立ﾓｼﾞｭ-ﾙ", a stored module loaded into the
// module window, its print button, the print dialog answered with a PDF file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/records/KMBKon.h"
#include "forms/CoreForms.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/text/QtSjis.h"
#include "planning/Ortalin.h"
#include "planning/Wiring.h"
#include "planning/editor/EyK.h"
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
#include "foundation/seams/Screens.h"

namespace {

using namespace testtools;

void clickItem(TKBoxMenu* m, int i) { QTest::mouseClick(m, Qt::LeftButton, {}, m->CellRect(i).center()); }

// A module of the fixture's foods stored in the data folder; its link.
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
  k.MakerCode = "山田";
  return KonSaveFromCtrl(k, t, 2, 0);
}

TEST(ReportsRoad, TheModuleWindowsPrintButtonPrintsTheSheet) {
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
  const std::string pdf = galleryDir() + "/road-module-sheet.pdf";
  QFile::remove(QString::fromStdString(pdf));

  bool printed = false;
  Dialogs::setPresenter(Dialogs::Kind::Form, "KonMojF", [&](const Dialogs::Request& r) {
    auto* f = std::any_cast<TKonMojF*>(r.args);
    f->show();
    QApplication::processEvents();
    f->KEyFm1->LinkNo2Form(0, link);
    // The sheet shows the menu as its header shows it, edits not yet saved.
    f->KEyFm1->TEyKFm1->EdKonName->setText(sj::toQ("肉じゃが（改）"));
    Dialogs::setNextFileName(pdf);
    QTest::mouseClick(f->KEyFm1->PrintBtn, Qt::LeftButton);
    printed = QFile::exists(QString::fromStdString(pdf));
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
  ASSERT_TRUE(printed);
  if (!testtools::haveTool("pdftotext")) GTEST_SKIP() << "no pdftotext";
  const QString text = testtools::pdfText(pdf);
  for (const char* want : {"肉じゃが", "煮物", "たまねぎ", "食塩", "主菜"})
    EXPECT_TRUE(text.contains(sj::toQ(want))) << want << "\n" << text.toStdString();
}

}  // namespace
