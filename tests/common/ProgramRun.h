// One road harness for the tests that drive the program as its user drives
// it, offscreen: the test's own homes, a small data folder, the dialog
// service's and the program's wiring as main installs them, the real start-up
// up to the main menu, and the hands that click its items by their captions.
//
//   ProgramRun run;  // the homes, a data folder of three foods, the wiring
//   const int link = run.storeModule("肉じゃが", {{"煮物", {{"たまねぎ", 40, "06153"}}}});
//   run.answer<TKonMojF>(KonMojForm, [&](TKonMojF& f) { f.KEyFm1->LinkNo2Form(0, link); ... });
//   EXPECT_EQ(run.mainMenu([&](TKMenuF&) { run.open("献立  作成", "献立ﾓｼﾞｭ-ﾙ"); }), 0);
//
// What the start-up and the screens set for the whole process is put back as
// it was when the run ends; so are the clock, the homes and every entry.
#pragma once
#include <QApplication>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/KMBKon.h"
#include "foundation/basic/Dialogs.h"
#include "platform/Clock.h"
#include "tests/common/KdFixture.h"
#include "tests/common/ModalHelper.h"
#include "tests/common/TestTools.h"

class QMenu;
class TDM2;
class TKBoxMenu;
class TKMenuF;

namespace testtools {

// A food line of a menu a test stores, and a dish (a group node) of them; the
// foods of a dish without a name lie right under the menu's root.
struct MenuFood {
  std::string name;
  double grams = 0;
  std::string code;
};
struct MenuDish {
  std::string name;
  std::vector<MenuFood> foods;
};

// ---------------------------------------------------------------- the user's hands

// Clicks the item of a box menu that reads caption (CP932, spaces and all) as
// the mouse clicks it; false, and a failure, when no item reads so.
bool clickItem(TKBoxMenu* m, std::string_view caption);
// The main menu's item and, when sub is given, the item of the sub-menu that
// it opened: openItem(m, "献立  作成", "週間献立表").
void openItem(TKMenuF& m, std::string_view item, std::string_view sub = {});
// Runs act once a pop-up menu is up.
void onPopup(std::function<void(QMenu*)> act);

// The presenter of one form entry: it shows the form it is asked with, lets
// it settle, runs act on it and hides it, and answers as a form left without
// a result.
template <class TForm>
void answerForm(Dialogs::FormEntry<TForm*>& entry, std::function<void(TForm&)> act) {
  entry.install([act](const Dialogs::Request& r) {
    TForm* f = *Dialogs::FormEntry<TForm*>::argsOf(r);
    f->show();
    QApplication::processEvents();
    act(*f);
    f->hide();
    return Dialogs::Answer{};
  });
}

// ---------------------------------------------------------------- the run

class ProgramRun {
 public:
  // The data folder a run starts on.
  enum class Fixture {
    SmallFoods,  // made by MakeKdFolder under the run's home: the start rows and three foods
    None,        // none: the test brings its own (a MenuDbFixture of its own folder)
  };
  // How far a run goes.
  enum class Road {
    // The core's forms and the wiring installed at once, and no printer, as
    // main has them; mainMenu() starts the program.
    Program,
    // For the roads that make their screens without the start-up:
    // openDataModule() opens the data module on the folder, then installs the
    // wiring alone.
    DataModule,
  };
  struct Options {
    Road road = Road::Program;
    // The clock stands at this moment from before the data folder is made
    // (its start rows carry the day) until the run ends; 0 leaves it.
    TDateTime clock = 0;
    // The dialog service's own boxes and forms, installed first as main does;
    // without them every box answers from the script or cancels.
    bool foundationDialogs = false;
  };

  ProgramRun();
  explicit ProgramRun(Fixture fixture);
  explicit ProgramRun(Options options);
  ProgramRun(Fixture fixture, Options options);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  TempUserHome& home() { return home_; }      // the user's home ($HOME)
  TempHome& settings() { return settings_; }  // the settings folder ($ORTALIN_HOME)
  const std::string& dataDir() const { return dataDir_; }    // UTF-8; "" for Fixture::None
  const std::string& dataFile() const { return dataFile_; }  // UTF-8: the data file in it

  // The data module on the folder (under the alias "food"), then the wiring
  // (Road::DataModule); closeDataModule() closes it where a test must.
  void openDataModule();
  void closeDataModule();

  // Stores a menu through the program's own storage: the running program's
  // data module, or before the start the menu tables of the data file. Its
  // root is the header's name; the link it was stored under.
  int storeModule(const std::string& name, const std::vector<MenuDish>& dishes);  // of the class "主菜"
  int storeModule(TcKon header, const std::vector<MenuDish>& dishes);
  int storeDayMenu(const std::string& diet, const std::string& meal, TDateTime date,
                   const std::vector<MenuDish>& dishes, int servings = 0);

  // Starts the program on the data folder with its splash confirmed, runs
  // walk once the main menu is up and closes the menu after it; Run()'s result.
  // A run may start the program more than once.
  int mainMenu(const std::function<void(TKMenuF&)>& walk);
  // The item of the main menu that mainMenu() drives (see openItem above).
  void open(std::string_view item, std::string_view sub = {});

  template <class TForm>
  void answer(Dialogs::FormEntry<TForm*>& entry, std::function<void(TForm&)> act) {
    answerForm<TForm>(entry, std::move(act));
  }
  void onPopup(std::function<void(QMenu*)> act) { testtools::onPopup(std::move(act)); }
  template <class T>
  void whenModal(std::function<void(T&)> act) {
    testtools::whenModal<T>(std::move(act));
  }

 private:
  struct Clock {
    explicit Clock(TDateTime at);
    ~Clock();
    bool fixed;
  };
  int store(TcKon header, const std::vector<MenuDish>& dishes, int kind);

  Clock clock_;
  TempUserHome home_;
  TempHome settings_;
  Options options_;
  std::string dataDir_, dataFile_;
  std::unique_ptr<TDM2> module_;
  TKMenuF* menu_ = nullptr;  // the main menu while mainMenu() walks
};

}  // namespace testtools
