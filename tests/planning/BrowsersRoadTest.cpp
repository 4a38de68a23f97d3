// The road to the master browsers through the program's real wiring,
// offscreen: main menu -> "ﾏｽﾀ- 管理" -> "献立Modﾏｽﾀ-" opens the module
// browser, whose double click opens the module window on the row's link and
// whose "転送ﾌｧｲﾙ作成" packs the ticked menus; "当日献立ﾏｽﾀ-" opens the day
// browser, whose double click opens the day-menu window on its row.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "core/data/DataFolders.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/controls/DBCtrlsEx.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/QtSjis.h"
#include "core/menus/KonTree.h"
#include "planning/editor/EyTv.h"
#include "planning/browsers/aKDispDay.h"
#include "planning/browsers/aKDispMoj.h"
#include "planning/editor/KEyFm.h"
#include "planning/editor/KonMoj.h"
#include "planning/editor/Konday.h"
#include "planning/mainmenu/KMenu.h"
#include "planning/mainmenu/PSmenuPal.h"
#include "platform/ChildRunner.h"
#include "platform/FileIo.h"
#include "tests/foundation/ModalHelper.h"
#include "tests/planning/BrowserFixture.h"

using testtools::onModal;

namespace {

class BrowsersRoad : public testtools::BrowserFixture {
 protected:
  void SetUp() override {
    BrowserFixture::SetUp();
    MBmpName = kBuiltInBackground;
    MBmpStrech = false;
    savedTemp_ = KonTempDir;
    KonTempDir = cp932::fromUtf8(home.path()) + "/Kon/Temp/";
    ForceFolder(KonTempDir);
    makeForms({"TKonActionF", "TkSeKonF", "TkSeKonDayF"});
  }
  void TearDown() override {
    child::setRunner({});
    KonTempDir = savedTemp_;
    BrowserFixture::TearDown();
  }
  static void clickItem(TKBoxMenu* m, int i) { QTest::mouseClick(m, Qt::LeftButton, {}, m->CellRect(i).center()); }
  // Double-clicks the grid's row of the link.
  static void dblClickLink(TaKDispF* f, int link) {
    ASSERT_TRUE(KonLocate(link, f->Kind()));
    dblClickCurrentRow(f->DBGridEx1);
  }
  std::string savedTemp_;
};

TEST_F(BrowsersRoad, TheModuleMasterOpensItsModulesAndPacksTheTickedOnes) {
  // The archive helper: it copies the work folder it is handed and leaves an archive.
  const std::string captured = cp932::fromUtf8(home.path()) + "/captured";
  std::vector<std::vector<std::string>> runs;
  child::setRunner([&](const std::string&, const std::vector<std::string>& args) {
    runs.push_back(args);
    child::Result r;
    r.started = true;
    if (args.size() == 3 && args[0] == "1") {
      ShellCopyFolder(syspath::fromSys(args[2]), captured);
      fileio::writeAllAtomic(args[1], "LZH");
    }
    return r;
  });
  TKMenuF menu;
  menu.show();
  bool browserShown = false;
  int windowLink = 0;
  onModal([&](QWidget* w) {
    auto* f = qobject_cast<TaKDispMojF*>(w);
    ASSERT_NE(f, nullptr);
    browserShown = f->isVisible() && f->DBGridEx1->model()->rowCount() == 3;
    onModal(
        [&](QWidget* k) {
          auto* m = qobject_cast<TKonMojF*>(k);
          ASSERT_NE(m, nullptr);
          windowLink = m->KEyFm1->LinkLabel();
          Dialogs::setNextAnswer(Dialogs::No);
          m->KEyFm1->RetBtn->click();
        },
        f);
    dblClickLink(f, 57);
    Dialogs::clearScript();  // the window had nothing to ask
    // "転送ﾌｧｲﾙ作成": the two ticked modules into a collection.
    ticked = {"肉じゃが                                 ,    57", "鮭の塩焼き                               , " +
                                                                    std::to_string(fish)};
    Dialogs::setNextText("春の献立=山田=2024/05/29=副題=a@example.jp=weekoff");
    Dialogs::setNextFileName(syspath::toSys(KonTempDir + "Moj240529.LZH"));
    QTest::mouseClick(f->TKDispTopFm1->ToolButton1, Qt::LeftButton);
    QTest::mouseClick(f->TKDispTopFm1->RetBtn, Qt::LeftButton);
  });
  clickItem(menu.KBoxMenu1, 1);  // "ﾏｽﾀ- 管理" (no access codes set)
  ASSERT_EQ(menu.KBoxMenu2->Items()[2], "献立Modﾏｽﾀ-");
  clickItem(menu.KBoxMenu2, 2);
  EXPECT_TRUE(browserShown);
  EXPECT_EQ(windowLink, 57);
  ASSERT_FALSE(selections.empty());
  EXPECT_EQ(selections[0].caption, "転送ﾌｧｲﾙ作成");
  EXPECT_EQ(selections[0].kind, 0);
  ASSERT_EQ(runs.size(), 1u) << "the archive helper packed once";
  std::vector<std::string> lines;
  ASSERT_TRUE(LoadTextFile(lines, captured + "/Moj240529.txt"));
  int blocks = 0;
  for (const std::string& l : lines) blocks += l.find("肉じゃが") != std::string::npos || l.find("鮭の塩焼き") != std::string::npos;
  EXPECT_GE(blocks, 2) << "both ticked modules are in the transfer file";
  bool riceLeftOut = true;
  for (const std::string& l : lines) riceLeftOut = riceLeftOut && l.find("白ご飯") == std::string::npos;
  EXPECT_TRUE(riceLeftOut);
  EXPECT_FALSE(DM2->TbKMoj.active()) << "back on the main menu the module tables are closed again";
}

TEST_F(BrowsersRoad, TheDayMenuMasterOpensTheDayMenuWindowOnItsRow) {
  TKMenuF menu;
  menu.show();
  bool browserShown = false;
  std::string windowMenu;
  onModal([&](QWidget* w) {
    auto* f = qobject_cast<TaKDispDayF*>(w);
    ASSERT_NE(f, nullptr);
    browserShown = f->isVisible() && f->windowTitle() == sj::toQ("当日献立マスタ－");
    onModal(
        [&](QWidget* k) {
          auto* d = qobject_cast<TKondayF*>(k);
          ASSERT_NE(d, nullptr);
          if (d->KEyFm1->TEyTvFm1->MinTree.First()) windowMenu = d->KEyFm1->TEyTvFm1->MinTree.First()->Caption;
          Dialogs::setNextAnswer(Dialogs::No);
          d->KEyFm1->RetBtn->click();
        },
        f);
    dblClickLink(f, day[1]);
    QTest::mouseClick(f->TKDispTopFm1->RetBtn, Qt::LeftButton);
  });
  clickItem(menu.KBoxMenu1, 1);
  ASSERT_EQ(menu.KBoxMenu2->Items()[3], "当日献立ﾏｽﾀ-");
  clickItem(menu.KBoxMenu2, 3);
  EXPECT_TRUE(browserShown);
  EXPECT_EQ(windowMenu, "昼,常食");
  EXPECT_EQ(IniReadInt("adDay", "DenLinkNo", -1), day[1]);
  EXPECT_TRUE(DM2->TbKDay.active()) << "the day menus the program keeps open stay open";
}

}  // namespace
