// The module lists, the side commands, the module preview and the
// resident-list form as the running program reaches them, offscreen through
// the real wiring: the main menu's "献立  作成" -> "献立ﾓｼﾞｭ-ﾙ" with two modules
// searched into the recent list, "常駐Moj設定", "ﾏｽﾀ-" -> "食品ﾏｽﾀ-" and a double
// click on an open dish; the weekly table's "献立ｱｳﾄﾎﾟ-ﾄ" packing a collection
// and its "食材・量の一括変換" with two picked foods and the list print.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "core/data/DM2.h"
#include "core/data/FoodIdx.h"
#include "core/data/SysPara.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/PTreeVKyu.h"
#include "evaluation/foods/KSeiBunMas.h"
#include "forms/CoreForms.h"
#include "forms/KonTreeView.h"
#include "forms/MojSel.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/dialogs/FoundationDialogs.h"
#include "foundation/seams/Screens.h"
#include "foundation/text/QtSjis.h"
#include "planning/seams/ResidentForms.h"
#include "planning/seams/Screens.h"
#include "planning/Wiring.h"
#include "planning/editor/EyTv.h"
#include "planning/editor/KEyFm.h"
#include "planning/editor/KMojCheck.h"
#include "planning/editor/KOnajimiEd.h"
#include "planning/editor/KonMoj.h"
#include "planning/mainmenu/KMenu.h"
#include "planning/mainmenu/KMenuSubSub.h"
#include "planning/pickers/SelvList.h"
#include "planning/pickers/kSeShoKu.h"
#include "planning/search/MDisp.h"
#include "planning/search/kSeKon.h"
#include "planning/week/Week.h"
#include "planning/week/WeekKon.h"
#include "platform/ChildRunner.h"
#include "platform/Cp932.h"
#include "platform/FileIo.h"
#include "platform/Screen.h"
#include "tests/common/KdFixture.h"
#include "tests/common/MenuTreeTools.h"
#include "tests/common/ModalHelper.h"
#include "tests/common/PdfTools.h"
#include "tests/common/ProgramRun.h"
#include "tests/common/TestTools.h"
#include "tests/planning/WeekFixture.h"

namespace {

using namespace testtools;

// Closes the next modal window that comes up over below.
void closeModalOver(QWidget* below, int tries = 2000) {
  QTimer::singleShot(5, [below, tries] {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || m == below || !m->isVisible()) {
      if (tries > 0) closeModalOver(below, tries - 1);
      return;
    }
    if (auto* d = qobject_cast<QDialog*>(m)) d->done(QDialog::Accepted);
  });
}

// A module search row picked as the user picks it.
void pickModule(TkSeKonF& s, const std::string& caption) {
  TMDispFm* pane = s.TMDispFm1;
  for (int i = 0; i < pane->RowCount(); ++i) {
    if (pane->Row(i).Caption != caption) continue;
    QTreeWidgetItem* it = pane->Lv2->topLevelItem(i);
    pane->Lv2->scrollToItem(it);
    pane->Lv2->setCurrentItem(it);
    emit pane->Lv2->itemClicked(it, 0);
    emit pane->Lv2->itemDoubleClicked(it, 0);
    return;
  }
  ADD_FAILURE() << "no row " << caption;
  s.reject();
}

TEST(EditorListsRoad, TheModuleWindowsListsMastersAndPreview) {
  ProgramRun run(ProgramRun::Options{.foundationDialogs = true});

  int recentRows = 0, settingEntries = 0, previewShown = 0;
  std::string settingTitle, previewName;
  bool masterOpened = false, masterMenu = false;
  EXPECT_EQ(run.mainMenu([&](TKMenuF&) {
    const std::string firstFood = foodIndex().FoodIdxCount > 0 ? foodIndex().FoodIdx[0].Code.str() : std::string("01001");
    const MenuFood f{"", 80, firstFood};
    run.storeModule("鮭の塩焼き", {{"", {f}}});
    run.storeModule("焼き魚定食", {{"焼き魚", {f}}});
    KonSeCheckedSet(true);  // a double click on an open dish refers to a module

    whenModal<TKonMojF>([&](TKonMojF& w) {
      TKEyFm& e = *w.KEyFm1;
      // Two modules searched and loaded: both in the recent list.
      for (const char* name : {"鮭の塩焼き", "焼き魚定食"}) {
        whenModal<TkSeKonF>([name](TkSeKonF& search) { pickModule(search, name); });
        e.ToolBtns[tbSearch]->click();
      }
      recentRows = e.MojCBx1->count();
      // "常駐Moj設定": the setting dialog with the recent modules offered.
      whenModal<TKOnajimiEdF>([&](TKOnajimiEdF& f) {
        settingTitle = sj::fromQ(f.windowTitle());
        settingEntries = f.MojSelFm1->EntryCount();
        f.reject();
      });
      e.OnajimiBtn->click();
      // "ﾏｽﾀ-" at level 3: the pop-up, whose "食品ﾏｽﾀ-" opens the food master.
      e.MasBtn->click();
      masterMenu = e.MasMenu->isVisible();
      whenModal<TKSeiBunMasF>([&](TKSeiBunMasF& m) {
        masterOpened = true;
        m.reject();
      });
      e.MasMenu->actions().front()->trigger();
      e.MasMenu->hide();
      // A double click on the open dish "焼き魚": the search, then the preview.
      KonTree& t = e.TEyTvFm1->MinTree;
      KonTreeNode* dish = TreeNodeFind(t, "焼き魚");
      ASSERT_NE(dish, nullptr);
      dish->Expanded = true;
      KonTreeView* v = e.TEyTvFm1->TVMin;
      v->Sync();
      const QRect r = v->visualRect(v->Model()->IndexOf(dish));
      QPoint onName(r.left(), r.center().y());
      while (onName.x() < r.right() && v->HitZone(onName) != 1) onName.rx() += 2;
      whenModal<TkSeKonF>([&](TkSeKonF& search) {
        whenModal<TKMojCheckF>([&](TKMojCheckF& p) {
          ++previewShown;
          previewName = sj::fromQ(p.NodeNameLb->text());
          p.CmdBtns[3]->click();  // "中止"
        });
        pickModule(search, "鮭の塩焼き");
      });
      QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, onName);
      Dialogs::setNextAnswer(Dialogs::No);  // should it ask, nothing is saved
      e.RetBtn->click();
    });
    run.open("献立  作成", "献立ﾓｼﾞｭ-ﾙ");
  }), 0);

  EXPECT_EQ(recentRows, 2);
  EXPECT_EQ(settingTitle, "常駐ﾓｼﾞｭ-ﾙの設定");
  EXPECT_EQ(settingEntries, 2);
  EXPECT_TRUE(masterMenu);
  EXPECT_TRUE(masterOpened);
  EXPECT_EQ(previewShown, 1);
  EXPECT_EQ(previewName, "焼き魚");
}

// ---------------------------------------------------------------- the weekly table's doors

// The archive helper's stand-in: it leaves an archive where it was asked to.
struct PackingHelper {
  int runs = 0;
  PackingHelper() {
    child::setRunner([this](const std::string&, const std::vector<std::string>& args) {
      ++runs;
      child::Result r;
      r.started = true;
      r.exitCode = 0;
      if (args.size() == 3 && args[0] == "1") fileio::writeAllAtomic(args[1], "LZH");
      return r;
    });
  }
  ~PackingHelper() { child::setRunner({}); }
};

class EditorListsWeekRoad : public WeekFixture {
 protected:
  void SetUp() override {
    WeekFixture::SetUp();
    dataFolder().DataPath = syspath::fromSys(settings.path());
    dataFolder().InitxtDir = dataFolder().DataPath + "/Initxt";
    dataFolder().KonTempDir = dataFolder().DataPath + "/Kon/";
    QDir().mkpath(syspath::toQ(dataFolder().KonTempDir));
    facility().KonNewMakeMode = 0;
    InstallFoundationDialogs();
    InstallCoreForms();
    WiringInstall();
  }
  void TearDown() override {
    seams::uninstallAll();
    Dialogs::clearPresenters();
    WeekFixture::TearDown();
  }
  static Dialogs::Answer scope0() {
    Dialogs::Answer a;
    a.code = Dialogs::Yes;
    a.index = 0;
    return a;
  }
};

TEST_F(EditorListsWeekRoad, TheTransferFileAndTheBulkReplacementChooseTheirMenusInTheForm) {
  screens::printerProbe.install([] { return false; });  // no printer: the list goes to a PDF file
  const std::string pdf = galleryDir() + "/road-resident-list.pdf";
  QFile::remove(QString::fromStdString(pdf));
  PackingHelper helper;
  TkSeShoKuF foods;  // the food search start-up makes, its picks scripted below
  std::vector<TSelvRow> picks = {{"食品F4", "0", "F4"}, {"食品F1", "0", "F1"}};
  Dialogs::setPresenter(Dialogs::Kind::Form, "kSeShoKuF", [&picks](const Dialogs::Request&) {
    Dialogs::Answer a;
    a.code = Dialogs::Cancel;
    if (picks.empty()) return a;
    residentForms().kSeShoKuF->SelvListFm1->AllDeleteBtnClick();
    residentForms().kSeShoKuF->SelvListFm1->AddRow(picks.front());
    picks.erase(picks.begin());
    a.code = Dialogs::Ok;
    return a;
  });
  const std::string archive = dataFolder().KonTempDir + "Day240603.LZH";
  TWeekKonF w;
  TWeekFm& fm = *w.TWeek;
  std::string packCaption, replaceCaption, told;
  int packEntries = 0, replaceEntries = 0;
  bool replaceShown = false, okHidden = false, conditionShown = false;
  QTimer::singleShot(0, [&] {
    // "献立ｱｳﾄﾎﾟ-ﾄ" on Monday's breakfast to supper: the form "666", then OK packs.
    fm.SG1->SetSelection({2, 1, 2, 3});
    Dialogs::setNextAnswer(scope0());
    whenModal<TKOnajimiEdF>([&](TKOnajimiEdF& f) {
      packCaption = sj::fromQ(f.windowTitle());
      packEntries = static_cast<int>(f.MojSelFm1->CheckedEntries().size());
      Dialogs::setNextText("春の献立=山田=2024/06/03=副題=a@example.jp=weekoff");
      Dialogs::setNextFileName(syspath::toSys(archive));
      Dialogs::setNextAnswer(Dialogs::Cancel);  // the result box: "戻る"
      f.OkBtn->click();
    });
    item(w.PopupMenu1->actions(), 9, 1)->trigger();
    // "食材・量の一括変換" on Monday's breakfast and lunch: the form with its
    // replacement button, two foods picked, the question, the count.
    fm.SG1->SetSelection({2, 1, 2, 2});
    Dialogs::setNextAnswer(scope0());
    whenModal<TKOnajimiEdF>([&](TKOnajimiEdF& f) {
      replaceCaption = sj::fromQ(f.windowTitle());
      replaceEntries = f.MojSelFm1->EntryCount();
      replaceShown = f.ZaiHenkanBtn->isVisible();
      okHidden = !f.OkBtn->isVisible();
      conditionShown = f.CondMemo->isVisible();
      Dialogs::clearHistory();
      // "変換を開始してよろしいですか？": OK, after the two picks.
      Dialogs::setPresenter(Dialogs::Kind::Message, "PMesSelect1F", [](const Dialogs::Request&) {
        Dialogs::Answer a;
        a.code = Dialogs::Yes;
        return a;
      });
      closeModalOver(&f);  // the count's message box
      f.ZaiHenkanBtn->click();
      for (const Dialogs::Request& r : Dialogs::history())
        if (r.kind == Dialogs::Kind::Message) told = r.text;
      // The print pop-up's "リスト" prints the list.
      Dialogs::setNextFileName(pdf);
      f.MojSelFm1->PrintMenuClick(1);
      QApplication::processEvents();
      f.grab().save(QString::fromStdString(galleryDir() + "/Planning_TKOnajimiEdF_replace.png"));
      f.reject();
    });
    item(w.PopupMenu1->actions(), 1, 8)->trigger();
    w.done(1);
  });
  SubMenuCall(0, 0);  // the main menu's "週間献立表"

  EXPECT_EQ(packCaption, "666");
  EXPECT_EQ(packEntries, 3);
  EXPECT_EQ(helper.runs, 1);
  EXPECT_TRUE(QFile::exists(syspath::toQ(archive)));
  EXPECT_EQ(replaceCaption, "食材・量の一括変換");
  EXPECT_EQ(replaceEntries, 2);
  EXPECT_TRUE(replaceShown);
  EXPECT_TRUE(okHidden);
  EXPECT_TRUE(conditionShown);
  EXPECT_EQ(told, "食品F4 を 2 件変換しました。");
  if (!haveTool("pdftotext")) GTEST_SKIP() << "no pdftotext";
  ASSERT_TRUE(QFile::exists(QString::fromStdString(pdf)));
  const QString text = pdfText(pdf);
  EXPECT_FALSE(text.trimmed().isEmpty());
  if (haveTool("pdftoppm"))
    QProcess::execute("pdftoppm", {"-png", "-r", "50", QString::fromStdString(pdf),
                                   QString::fromStdString(galleryDir() + "/road-resident-list")});
}

}  // namespace
