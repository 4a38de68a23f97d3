// The roads to the new-day-menu screens through the program's wiring,
// offscreen: the main menu opens the weekly table, whose "簡易献立" →
// "簡易作成" shows the palette and whose "写真貼り付け" opens the photo
// board; an empty cell opens the reference wizard (setting 1), whose
// "参照セット" opens the day-menu window on the hand-over, or the dish-slot
// wizard (setting 2); and a new data folder's simple-menu master starts
// from the template the program ships.
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "core/data/NewDataFolder.h"
#include "core/menus/KDumy.h"
#include "forms/CoreForms.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/boxes/PopupPanel.h"
#include "foundation/dialogs/FoundationDialogs.h"
#include "planning/Wiring.h"
#include "planning/editor/EyTv.h"
#include "planning/editor/KEy.h"
#include "planning/editor/KEyFm.h"
#include "planning/editor/Konday.h"
#include "planning/mainmenu/KMenu.h"
#include "planning/newday/KDayNewMake.h"
#include "planning/newday/KDayNewSanshou.h"
#include "planning/newday/KonKani.h"
#include "planning/newday/KonWeekSetImg0.h"
#include "planning/seams/ResidentForms.h"
#include "planning/week/Week.h"
#include "planning/week/WeekKon.h"
#include "platform/SettingsDir.h"
#include "tests/common/ModalHelper.h"
#include "tests/common/ProgramRun.h"
#include "tests/planning/WeekFixture.h"

namespace testtools {
namespace {

class NewDayRoad : public WeekFixture {
 protected:
  void SetUp() override {
    WeekFixture::SetUp();
    dataFolder().InitxtDir = syspath::fromSys(initxt_.path().toStdString());
    InstallFoundationDialogs();
    InstallCoreForms();
    WiringInstall();
    week_ = new TWeekKonF;
    residentForms().WeekKonF = week_;
  }
  void TearDown() override {
    delete week_;
    seams::uninstallAll();
    KDumyF().Handover.Clear();
    WeekFixture::TearDown();
  }
  // The main menu's "週間献立表"; Drive runs on the weekly table's window.
  void throughTheMainMenu(std::function<void(TWeekKonF&)> Drive) {
    TKMenuF menu;
    menu.show();
    QApplication::processEvents();
    onModal([Drive](QWidget* w) {
      auto* week = qobject_cast<TWeekKonF*>(w);
      ASSERT_TRUE(week);
      QApplication::processEvents();
      Drive(*week);
      week->reject();
    });
    openItem(menu, "献立  作成", "週間献立表");
    menu.hide();
  }
  static QAction* commandItem(QMenuBar* bar, int group, int item) {
    for (QAction* a : bar->findChildren<QAction*>())
      if (a->data().toPoint() == QPoint(group, item)) return a;
    return nullptr;
  }

  TWeekKonF* week_ = nullptr;
  QTemporaryDir initxt_;
};

TEST_F(NewDayRoad, SimpleMenuCommandShowsThePalette) {
  bool shown = false;
  throughTheMainMenu([&shown](TWeekKonF& w) {
    QAction* item = commandItem(w.MainMenu1, 19, 1);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), QStringLiteral(u"簡易作成"));
    item->trigger();
    shown = w.TWeek->TKonKaniFm1->isVisible();
  });
  EXPECT_TRUE(shown);
}

TEST_F(NewDayRoad, ANewDataFolderStartsItsSimpleMenuFromTheShippedTemplate) {
  ASSERT_EQ(CopyMissingFiles(std::string(ORTALIN_SOURCE_DIR) + "/data", settingsdir::path()) > 0, true);
  KondayForm.install(KEyWindowPresent<TKondayF>);
  std::vector<std::string> trays;
  std::vector<std::string> rows;
  answerForm<TKondayF>(KondayForm, [&](TKondayF& f) {
    const KonTreeNode* root = f.KEyFm1->TEyTvFm1->MinTree.First();
    for (int t = 0; root && t < root->ChildCount(); ++t) {
      trays.push_back(root->Child(t)->Caption);
      if (t == 0)
        for (int i = 0; i < root->Child(t)->ChildCount(); ++i) rows.push_back(root->Child(t)->Child(i)->Caption);
    }
  });
  // A window without an author asks for the new menu's data: answered with cancel.
  Dialogs::setPresenter(Dialogs::Kind::Form, "KMojNewMakeF", [](const Dialogs::Request&) { return Dialogs::Answer{}; });
  TWeekCellRec cell;
  ShowKonday(KaniKeyMake("常食", 1), 2, cell);
  EXPECT_EQ(trays, (std::vector<std::string>{"朝", "昼", "夕"}));
  EXPECT_EQ(rows, std::vector<std::string>(std::begin(KaniRowTitles), std::end(KaniRowTitles)));
}

}  // namespace
}  // namespace testtools
