/*
 * Runs the program inside a test and plays its user by mouse clicks and timers. The constructor
 * fixes the clock, makes the data folder, clears the dialog script and installs the wiring; a test
 * then stores menus and starts the program with mainMenu, or opens the data module alone. Since
 * Run and pop-up menus hold the caller in their own event loops, the test's steps are handed over
 * beforehand and a timer calls them once the awaited window is visible. The menu pointer is set
 * just for the length of the walk, which is when open may be used.
 */
#include "tests/common/ProgramRun.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "core/data/DM2.h"
#include "core/data/DataFolders.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "forms/CoreForms.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/dialogs/FoundationDialogs.h"
#include "foundation/seams/Screens.h"
#include "planning/Ortalin.h"
#include "planning/Wiring.h"
#include "planning/mainmenu/KMenu.h"
#include "platform/Cp932.h"
#include "platform/Screen.h"
#include "platform/db/AliasRegistry.h"
#include "tests/common/MenuDbFixture.h"
#include "tests/common/MenuTreeTools.h"

namespace testtools {

// ---------------------------------------------------------------- the user's hands

bool clickItem(TKBoxMenu* m, std::string_view caption) {
  const int n = static_cast<int>(m->Items().size());
  for (int i = 0; i < n; ++i)
    if (m->ItemText(i) == caption) {
      // What the item opens in its click handler runs inside this call, so answers to it must be
      // installed before.
      QTest::mouseClick(m, Qt::LeftButton, {}, m->CellRect(i).center());
      return true;
    }
  std::string items;
  for (const std::string& s : m->Items()) items += " [" + cp932::toUtf8(s) + "]";
  ADD_FAILURE() << m->objectName().toStdString() << " has no item [" << cp932::toUtf8(caption) << "] but" << items;
  return false;
}

void openItem(TKMenuF& m, std::string_view item, std::string_view sub) {
  // The sub-menu is tried only after the first click found its item, so a wrong caption gives one
  // failure, not two.
  if (clickItem(m.KBoxMenu1, item) && !sub.empty()) clickItem(m.KBoxMenu2, sub);
}

void onPopup(std::function<void(QMenu*)> act) {
  auto* t = new QTimer;
  t->setInterval(5);
  QObject::connect(t, &QTimer::timeout, [t, act] {
    auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!m || !m->isVisible()) return;
    // Stopped before act runs, because act may process events and the timer would then call it a
    // second time. The timer is in the middle of its own signal here, hence deleteLater.
    t->stop();
    t->deleteLater();
    act(m);
  });
  t->start();
}

// ---------------------------------------------------------------- the run

ProgramRun::Clock::Clock(TDateTime at) : fixed(at != 0) {
  // With 0 the clock isn't touched, and the destructor then leaves alone a clock that the test
  // fixed itself.
  if (fixed) sysclock::setFixed(at);
}

ProgramRun::Clock::~Clock() {
  if (fixed) sysclock::clearFixed();
}

ProgramRun::ProgramRun() : ProgramRun(Fixture::SmallFoods, Options{}) {}
ProgramRun::ProgramRun(Fixture fixture) : ProgramRun(fixture, Options{}) {}
ProgramRun::ProgramRun(Options options) : ProgramRun(Fixture::SmallFoods, options) {}

ProgramRun::ProgramRun(Fixture fixture, Options options) : clock_(options.clock), options_(options) {
  if (fixture == Fixture::SmallFoods) {
    dataDir_ = home_.path() + "/kdata/food";
    dataFile_ = MakeKdFolder(dataDir_);
  }
  Dialogs::clearScript();
  Dialogs::clearHistory();
  if (options_.foundationDialogs) InstallFoundationDialogs();
  // The other road gets its wiring from openDataModule, after the data module exists.
  if (options_.road != Road::Program) return;
  InstallCoreForms();
  WiringInstall();
  screens::printerProbe.install([] { return false; });  // no printer: a print goes to a PDF file
}

ProgramRun::~ProgramRun() {
  // This body runs before the members are destroyed: the entries go first, then the data module,
  // then the homes with the folder it was reading, and the clock last.
  Dialogs::clearPresenters();
  seams::uninstallAll();
}

void ProgramRun::openDataModule() {
  ASSERT_FALSE(dataDir_.empty()) << "a run without a data folder";
  // Folder and alias are in place before the data module is constructed, and the wiring follows
  // it.
  dataFolder().DataAliasName = "food";
  dataFolder().DataDir = cp932::fromUtf8(dataDir_);
  db::AliasRegistry().add("food", dataFolder().DataDir);
  module_ = std::make_unique<TDM2>();
  WiringInstall();
}

void ProgramRun::closeDataModule() { module_.reset(); }

// ---------------------------------------------------------------- menus stored

int ProgramRun::store(TcKon header, const std::vector<MenuDish>& dishes, int kind) {
  KonTree t;
  KonTreeNode* root = treeRoot(t, header.KonName.str());
  for (const MenuDish& d : dishes) {
    // A named dish becomes a group under the root with its foods inside; foods of an unnamed dish
    // hang on the root itself.
    KonTreeNode* parent = d.name.empty() ? root : treeGroup(t, root, d.name);
    for (const MenuFood& f : d.foods) treeFood(t, parent, f.name, f.grams, f.code);
  }
  if (dataDir_.empty()) {
    ADD_FAILURE() << "a run without a data folder stores no menu";
    return 0;
  }
  if (hasDataModule()) return KonSaveFromCtrl(header, t, 2, kind);
  // Before the start: the data file's menu tables, cursors as the data module sets them up.
  MenuDbFixture tables(dataDir_);
  // The tables stay open until the save has returned its link.
  return KonSaveFromCtrl(header, t, 2, kind);
}

int ProgramRun::storeModule(const std::string& name, const std::vector<MenuDish>& dishes) {
  return store(moduleRecord(name), dishes, 0);
}

int ProgramRun::storeModule(TcKon header, const std::vector<MenuDish>& dishes) {
  return store(std::move(header), dishes, 0);
}

int ProgramRun::storeDayMenu(const std::string& diet, const std::string& meal, TDateTime date,
                             const std::vector<MenuDish>& dishes, int servings) {
  TcKon k = dayMenuRecord(diet, meal, date);
  k.Yobi3 = servings;
  return store(k, dishes, 1);
}

// ---------------------------------------------------------------- the program

int ProgramRun::mainMenu(const std::function<void(TKMenuF&)>& walk) {
  TOrtalinStart s;
  s.DataFolder = cp932::fromUtf8(dataDir_);
  // Queued before Run, which doesn't return until the program ends.
  Dialogs::setNextAnswer(Dialogs::Ok);  // the splash confirmed
  bool walked = false;
  QTimer drive;
  drive.setInterval(10);
  QObject::connect(&drive, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<TKMenuF*>(s.MainForm());
    if (!menu || !menu->isVisible()) return;
    // Stopped before the walk, whose screens may run event loops of their own; a further tick
    // would start the walk again inside itself.
    drive.stop();
    menu_ = menu;
    walk(*menu);
    walked = true;
    menu_ = nullptr;
    // The walk may have closed the menu already; otherwise it is closed here so that Run can come
    // back.
    if (menu->isVisible()) menu->close();
  });
  drive.start();
  const int result = s.Run();
  // Catches a start that ended before the menu was visible, where none of the walk's own checks
  // would have run.
  EXPECT_TRUE(walked) << "the main menu never came up";
  return result;
}

void ProgramRun::open(std::string_view item, std::string_view sub) {
  if (!menu_) {
    ADD_FAILURE() << "no main menu up: open() walks inside mainMenu()";
    return;
  }
  openItem(*menu_, item, sub);
}

}  // namespace testtools
