// The roads to the master browsers through the program's real wiring,
// offscreen: the main menu's "ﾏｽﾀ- 管理" -> "献立Modﾏｽﾀ-" and "当日献立ﾏｽﾀ-",
// the "ﾏｽﾀ-" pop-up of the module window (after its access level, both
// browsers) and of the day-menu window (the module browser), and the weekly
// table's "食種操作" -> "食種展開" whose "M" opens the day browser (after its
// access level). In a browser reached so a double click opens the module or
// day-menu window on the row's link, and "転送ﾌｧｲﾙ作成" packs the ticked menus
// into the transfer file; the window the browser was opened over goes on.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

#include "core/data/DM2Fields.h"
#include "core/data/DataFolders.h"
#include "core/exchange/KonTensou.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/controls/DBCtrlsEx.h"
#include "foundation/settings/AccessCode.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/QtSjis.h"
#include "core/menus/KonTree.h"
#include "planning/editor/EyK.h"
#include "planning/editor/EyTv.h"
#include "planning/browsers/aKDispDay.h"
#include "planning/browsers/aKDispMoj.h"
#include "planning/diettypes/KShokuShOpen.h"
#include "planning/editor/KEyFm.h"
#include "planning/editor/KonMoj.h"
#include "planning/editor/Konday.h"
#include "planning/mainmenu/KMenu.h"
#include "planning/mainmenu/KMenuSubSub.h"
#include "planning/search/MDisp.h"
#include "planning/search/kSeKon.h"
#include "planning/week/Week.h"
#include "planning/week/WeekKon.h"
#include "platform/ChildRunner.h"
#include "platform/FileIo.h"
#include "tests/common/ModalHelper.h"
#include "tests/planning/BrowserFixture.h"

using testtools::clickItem;
using testtools::onModal;
using testtools::openItem;

namespace {

// What the window a double click opened showed: its link and its menu's name.
struct Opened {
  int link = 0;
  std::string menu;
};

class BrowsersRoad : public testtools::BrowserFixture {
 protected:
  void SetUp() override {
    BrowserFixture::SetUp();
    dataFolder().KonTempDir = cp932::fromUtf8(home.path()) + "/Kon/Temp/";
    ForceFolder(dataFolder().KonTempDir);
    makeForms({"TKonActionF", "TkSeKonF", "TkSeKonDayF"});
    // The archive helper: it copies the work folder it is handed and leaves an archive.
    captured_ = cp932::fromUtf8(home.path()) + "/captured";
    child::setRunner([this](const std::string&, const std::vector<std::string>& args) {
      ++packs;
      child::Result r;
      r.started = true;
      if (args.size() == 3 && args[0] == "1") {
        ShellCopyFolder(syspath::fromSys(args[2]), captured_);
        fileio::writeAllAtomic(args[1], "LZH");
      }
      return r;
    });
  }
  void TearDown() override {
    child::setRunner({});
    BrowserFixture::TearDown();
  }
  // Every access level behind a code of its own, stored where the main menu reads them.
  static void setAccessCodes() {
    userSettings().UsrToroku.uLv1 = AccessCodeHash("1111");
    userSettings().UsrToroku.uLv2 = AccessCodeHash("2222");
    userSettings().UsrToroku.uLv3 = AccessCodeHash("3333");
    ASSERT_TRUE(UsrTorokuSave());
  }
  // Clicks the pop-up's item of the tag as the mouse picks it.
  static void pick(QMenu* menu, int tag) {
    ASSERT_TRUE(menu->isVisible());
    for (QAction* a : menu->actions())
      if (a->data().toInt() == tag) return QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    FAIL() << "no item " << tag;
  }
  static void dblClickLink(TaKDispF* f, int link) {
    ASSERT_TRUE(KonLocate(link, f->Kind()));
    dblClickCurrentRow(f->DBGridEx1);
  }
  // Double-clicks the grid's row of the link; the module or day-menu window
  // that opens is read and left with "戻る" (saving nothing).
  static Opened openRow(TaKDispF* f, int link) {
    auto seen = std::make_shared<Opened>();  // outlives the call should no window come
    onModal(
        [seen](QWidget* w) {
          TKEyFm* e = nullptr;
          if (auto* m = qobject_cast<TKonMojF*>(w)) e = m->KEyFm1;
          else if (auto* d = qobject_cast<TKondayF*>(w)) e = d->KEyFm1;
          if (!e) {
            ADD_FAILURE() << "no menu window but " << w->objectName().toStdString();
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            return;
          }
          seen->link = e->LinkLabel();
          if (KonTreeNode* root = e->TEyTvFm1->MinTree.First()) seen->menu = root->Caption;
          Dialogs::setNextAnswer(Dialogs::No);
          e->RetBtn->click();
          Dialogs::clearScript();  // the window may have had nothing to ask
        },
        f);
    dblClickLink(f, link);
    return *seen;
  }
  // The module search's row of the name picked as the user picks it.
  static void pickModule(QWidget* w, const std::string& name) {
    auto* s = qobject_cast<TkSeKonF*>(w);
    ASSERT_NE(s, nullptr);
    QTreeWidget* list = s->TMDispFm1->Lv2;
    for (int i = 0; i < s->TMDispFm1->RowCount(); ++i)
      if (s->TMDispFm1->Row(i).Caption == name && list->topLevelItem(i)) {
        list->setCurrentItem(list->topLevelItem(i));
        emit list->itemClicked(list->topLevelItem(i), 0);
        emit list->itemDoubleClicked(list->topLevelItem(i), 0);
        return;
      }
    ADD_FAILURE() << "no row " << name;
    s->RetBtn->click();
  }
  // "転送ﾌｧｲﾙ作成" with the rows ticked in the selection form, into the archive.
  void packTicked(TaKDispF* f, const std::vector<std::pair<std::string, int>>& rows, const std::string& archive) {
    ticked.clear();
    for (const auto& [name, link] : rows) ticked.push_back(name + " , " + std::to_string(link));
    Dialogs::setNextText("春の献立=山田=2024/05/29=副題=a@example.jp=weekoff");
    Dialogs::setNextFileName(syspath::toSys(dataFolder().KonTempDir + archive + ".LZH"));
    QTest::mouseClick(f->TKDispTopFm1->ToolButton1, Qt::LeftButton);
  }
  // The marker lines of the blocks in the packed transfer file of the archive.
  std::vector<std::string> packedBlocks(const std::string& archive) {
    std::vector<std::string> lines, blocks;
    EXPECT_TRUE(LoadTextFile(lines, captured_ + "/" + archive + ".txt")) << archive;
    const std::string start = "^** [ .";
    for (const std::string& l : lines)
      if (l.compare(0, start.size(), start) == 0) blocks.push_back(l);
    return blocks;
  }
  static std::vector<std::string> markers(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (std::size_t k = 0; k < names.size(); ++k) out.push_back(TransferMarkerLine(static_cast<int>(k) + 1, names[k]));
    return out;
  }
  int packs = 0;
  std::string captured_;
};

TEST_F(BrowsersRoad, TheModuleMasterOpensItsModulesAndPacksTheTickedOnes) {
  TKMenuF menu;
  menu.show();
  bool browserShown = false;
  Opened row;
  onModal([&](QWidget* w) {
    auto* f = qobject_cast<TaKDispMojF*>(w);
    ASSERT_NE(f, nullptr);
    browserShown = f->isVisible() && f->DBGridEx1->model()->rowCount() == 3;
    row = openRow(f, 57);
    packTicked(f, {{"肉じゃが", 57}, {"鮭の塩焼き", fish}}, "Moj240529");
    QTest::mouseClick(f->TKDispTopFm1->RetBtn, Qt::LeftButton);
  });
  clickItem(menu.KBoxMenu1, "ﾏｽﾀ- 管理");  // no access codes set
  ASSERT_EQ(menu.KBoxMenu2->Items()[2], "献立Modﾏｽﾀ-");
  clickItem(menu.KBoxMenu2, "献立Modﾏｽﾀ-");
  EXPECT_TRUE(browserShown);
  EXPECT_EQ(row.link, 57);
  EXPECT_EQ(row.menu, "肉じゃが");
  ASSERT_FALSE(selections.empty());
  EXPECT_EQ(selections[0].caption, "転送ﾌｧｲﾙ作成");
  EXPECT_EQ(selections[0].kind, 0);
  ASSERT_EQ(packs, 1) << "the archive helper packed once";
  EXPECT_EQ(packedBlocks("Moj240529"), markers({"肉じゃが", "鮭の塩焼き"})) << "the ticked modules, and only they";
  EXPECT_FALSE(dataModule().TbKMoj.active()) << "back on the main menu the module tables are closed again";
}

// The module window's "ﾏｽﾀ-" asks for the highest level; its pop-up's module
// and day-menu masters open the browsers over the window, whose rows open
// their windows and whose day menus pack; the window goes on with its tables
// and its unsaved change, which "戻る" still offers to store.
TEST_F(BrowsersRoad, TheModuleWindowsMasterPopUpOpensBothBrowsers) {
  setAccessCodes();
  TKMenuF menu;
  menu.show();
  std::vector<std::string> browsers;
  Opened module, dayMenu;
  bool tablesKept = false, savingAsked = false;
  onModal([&](QWidget* w) {
    auto* k = qobject_cast<TKonMojF*>(w);
    ASSERT_NE(k, nullptr);
    TKEyFm& e = *k->KEyFm1;
    // The fish loaded through the module search and renamed, not stored.
    onModal([](QWidget* s) { pickModule(s, "鮭の塩焼き"); }, k);
    e.ToolBtns[tbSearch]->click();
    QLineEdit* name = e.TEyKFm1->EdKonName;
    name->setText(sj::toQ("鮭の塩焼き改"));
    emit name->textEdited(name->text());
    // "献立ﾓｼﾞｭ-ﾙﾏｽﾀ- ": the module browser; a double click on the fish.
    onModal(
        [&](QWidget* b) {
          auto* f = qobject_cast<TaKDispMojF*>(b);
          ASSERT_NE(f, nullptr);
          browsers.push_back(sj::fromQ(f->windowTitle()));
          module = openRow(f, fish);
          QTest::mouseClick(f->TKDispTopFm1->RetBtn, Qt::LeftButton);
        },
        k);
    Dialogs::setNextText("3333");  // the access level's keypad
    QTest::mouseClick(e.MasBtn, Qt::LeftButton);
    pick(e.MasMenu, 3);
    // "当日献立ﾏｽﾀ-": the day browser; a double click on the breakfast, two lunches and suppers packed.
    onModal(
        [&](QWidget* b) {
          auto* f = qobject_cast<TaKDispDayF*>(b);
          ASSERT_NE(f, nullptr);
          browsers.push_back(sj::fromQ(f->windowTitle()));
          dayMenu = openRow(f, day[0]);
          packTicked(f, {{"夕,一般食", day[2]}, {"昼,常食", day[1]}}, "Day240529");
          QTest::mouseClick(f->TKDispTopFm1->RetBtn, Qt::LeftButton);
        },
        k);
    Dialogs::setNextText("3333");
    QTest::mouseClick(e.MasBtn, Qt::LeftButton);
    pick(e.MasMenu, 4);
    tablesKept = dataModule().TbKMoj.active() && dataModule().TbKMojS.active();
    Dialogs::clearHistory();
    Dialogs::setNextAnswer(Dialogs::No);  // "登録しますか？": left unstored
    e.RetBtn->click();
    for (const Dialogs::Request& r : Dialogs::history()) savingAsked = savingAsked || r.text == "登録しますか？";
  });
  clickItem(menu.KBoxMenu1, "献立  作成");
  ASSERT_EQ(menu.KBoxMenu2->Items()[1], "献立ﾓｼﾞｭ-ﾙ");
  clickItem(menu.KBoxMenu2, "献立ﾓｼﾞｭ-ﾙ");
  EXPECT_EQ(browsers, (std::vector<std::string>{"献立ﾓｼﾞｭ-ﾙマスタ－", "当日献立マスタ－"}));
  EXPECT_EQ(module.link, fish);
  EXPECT_EQ(module.menu, "鮭の塩焼き");
  EXPECT_EQ(dayMenu.link, day[0]);
  EXPECT_EQ(dayMenu.menu, "朝,一般食");
  ASSERT_EQ(packs, 1);
  ASSERT_FALSE(selections.empty());
  EXPECT_EQ(selections.back().kind, 1);
  EXPECT_EQ(packedBlocks("Day240529"), markers({"夕,一般食", "昼,常食"}));
  EXPECT_TRUE(tablesKept) << "the browsers leave the module window's tables open";
  EXPECT_TRUE(savingAsked) << "the windows opened over it leave the module window's change unsaved";
  EXPECT_FALSE(dataModule().TbKMoj.active()) << "back on the main menu the module tables are closed again";
  EXPECT_TRUE(dataModule().TbKDay.active());
  EXPECT_EQ(column("KMoj", fn::KonMei)[0], "鮭の塩焼き") << "the rename was not stored";
}

// "当日献立ﾏｽﾀ-": a row's double click opens the day-menu window on it, whose
// "ﾏｽﾀ-" pop-up opens the module browser over it; a module's row opens the
// module window, and the day-menu window still stores its own menu afterwards.
TEST_F(BrowsersRoad, TheDayMenuMasterOpensTheDayMenuWindowWhosePopUpOpensTheModuleBrowser) {
  TKMenuF menu;
  menu.show();
  bool browserShown = false;
  Opened row, module;
  std::string browser;
  onModal([&](QWidget* w) {
    auto* f = qobject_cast<TaKDispDayF*>(w);
    ASSERT_NE(f, nullptr);
    browserShown = f->isVisible() && f->windowTitle() == sj::toQ("当日献立マスタ－");
    onModal(
        [&](QWidget* d) {
          auto* k = qobject_cast<TKondayF*>(d);
          ASSERT_NE(k, nullptr);
          TKEyFm& e = *k->KEyFm1;
          row.link = e.LinkLabel();
          if (KonTreeNode* root = e.TEyTvFm1->MinTree.First()) row.menu = root->Caption;
          onModal(
              [&](QWidget* b) {
                auto* m = qobject_cast<TaKDispMojF*>(b);
                ASSERT_NE(m, nullptr);
                browser = sj::fromQ(m->windowTitle());
                module = openRow(m, 57);
                QTest::mouseClick(m->TKDispTopFm1->RetBtn, Qt::LeftButton);
              },
              k);
          QTest::mouseClick(e.MasBtn, Qt::LeftButton);  // no access codes: no keypad
          pick(e.MasMenu, 3);
          e.TEyKFm1->EdYobi3->setText(QStringLiteral("40"));
          emit e.TEyKFm1->EdYobi3->textEdited(e.TEyKFm1->EdYobi3->text());
          e.KonSaveEnd();
        },
        f);
    dblClickLink(f, day[1]);
    QTest::mouseClick(f->TKDispTopFm1->RetBtn, Qt::LeftButton);
  });
  clickItem(menu.KBoxMenu1, "ﾏｽﾀ- 管理");
  ASSERT_EQ(menu.KBoxMenu2->Items()[3], "当日献立ﾏｽﾀ-");
  clickItem(menu.KBoxMenu2, "当日献立ﾏｽﾀ-");
  EXPECT_TRUE(browserShown);
  EXPECT_EQ(row.menu, "昼,常食");
  EXPECT_EQ(row.link, day[1]);
  EXPECT_EQ(IniReadInt("adDay", "DenLinkNo", -1), day[1]);
  EXPECT_TRUE(dataModule().TbKDay.active()) << "the day menus the program keeps open stay open";
  EXPECT_EQ(browser, "献立ﾓｼﾞｭ-ﾙマスタ－");
  EXPECT_EQ(module.link, 57);
  EXPECT_EQ(module.menu, "肉じゃが");
  const int link = KonDayFind("昼", "常食", testtools::kBrowserToday - 40, 1);
  ASSERT_GT(link, 0);
  EXPECT_EQ(KonHeadRead(link, 1).Yobi3, 40) << "the day-menu window stored its menu";
  EXPECT_EQ(count("KMoj"), 3);
}

// The day-menu window's "Mod" opens the module window over it; back in the
// day-menu window, "戻る" still asks to store the change made before.
TEST_F(BrowsersRoad, TheModuleWindowOverADayMenuWindowLeavesItsChangeToBeAsked) {
  TKMenuF menu;
  menu.show();
  bool moduleWindowShown = false, savingAsked = false;
  onModal([&](QWidget* w) {
    auto* f = qobject_cast<TaKDispDayF*>(w);
    ASSERT_NE(f, nullptr);
    onModal(
        [&](QWidget* d) {
          auto* k = qobject_cast<TKondayF*>(d);
          ASSERT_NE(k, nullptr);
          TKEyFm& e = *k->KEyFm1;
          e.TEyKFm1->EdYobi3->setText(QStringLiteral("40"));
          emit e.TEyKFm1->EdYobi3->textEdited(e.TEyKFm1->EdYobi3->text());
          onModal(
              [&](QWidget* m) {
                auto* mw = qobject_cast<TKonMojF*>(m);
                ASSERT_NE(mw, nullptr);
                moduleWindowShown = true;
                mw->KEyFm1->RetBtn->click();
              },
              k);
          QTest::mouseClick(e.ModBtn, Qt::LeftButton);
          Dialogs::clearHistory();
          Dialogs::setNextAnswer(Dialogs::No);  // "登録しますか？": left unstored
          e.RetBtn->click();
          for (const Dialogs::Request& r : Dialogs::history()) savingAsked = savingAsked || r.text == "登録しますか？";
        },
        f);
    dblClickLink(f, day[1]);
    QTest::mouseClick(f->TKDispTopFm1->RetBtn, Qt::LeftButton);
  });
  openItem(menu, "ﾏｽﾀ- 管理", "当日献立ﾏｽﾀ-");
  EXPECT_TRUE(moduleWindowShown);
  EXPECT_TRUE(savingAsked) << "the module window left the day-menu window's change unsaved";
  const int link = KonDayFind("昼", "常食", testtools::kBrowserToday - 40, 1);
  EXPECT_NE(link > 0 ? KonHeadRead(link, 1).Yobi3 : 40, 40) << "the change was not stored";
}

// The weekly table's "食種操作" -> "食種展開": the expansion form's "M" asks
// for the masters' level and opens the day browser over it.
TEST_F(BrowsersRoad, TheExpansionFormsMOpensTheDayBrowser) {
  setAccessCodes();
  KonKindSet(1);  // the weekly table's kind
  TWeekKonF w;
  std::string browser;
  Opened row;
  bool expansion = false, walked = false, tablesKept = false;
  onModal([&](QWidget*) {
    w.TWeek->SG1->SetSelection({1, 1, 1, 1});
    QAction* expand = nullptr;
    for (QAction* top : w.PopupMenu1->actions())
      if (top->menu())
        for (QAction* a : top->menu()->actions())
          if (a->data().toPoint() == QPoint(4, 2)) expand = a;
    ASSERT_NE(expand, nullptr);
    onModal(
        [&](QWidget* x) {
          auto* o = qobject_cast<TKShokuShOpenF*>(x);
          ASSERT_NE(o, nullptr);
          expansion = true;
          onModal(
              [&](QWidget* b) {
                auto* f = qobject_cast<TaKDispDayF*>(b);
                ASSERT_NE(f, nullptr);
                browser = sj::fromQ(f->windowTitle());
                row = openRow(f, day[2]);
                packTicked(f, {{"朝,常食", day[3]}}, "Day240529");
                QTest::mouseClick(f->TKDispTopFm1->RetBtn, Qt::LeftButton);
              },
              o);
          Dialogs::setNextText("2222");  // the access level's keypad
          QTest::mouseClick(o->SpeedButton2, Qt::LeftButton);
          tablesKept = dataModule().TbKDay.active() && dataModule().TbKDayS.active();
          QTest::mouseClick(o->RetBtn, Qt::LeftButton);
        },
        &w);
    expand->trigger();
    walked = true;
    w.done(1);
  });
  SubMenuCall(0, 0);  // the main menu's "週間献立表"
  ASSERT_TRUE(walked);
  EXPECT_TRUE(expansion);
  EXPECT_EQ(browser, "当日献立マスタ－");
  EXPECT_EQ(row.link, day[2]);
  EXPECT_EQ(row.menu, "夕,一般食");
  ASSERT_EQ(packs, 1);
  EXPECT_EQ(packedBlocks("Day240529"), markers({"朝,常食"}));
  EXPECT_TRUE(tablesKept) << "the browser leaves the weekly table's day menus open";
}

}  // namespace
