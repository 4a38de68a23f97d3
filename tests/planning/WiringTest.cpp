// The program's wiring: after it ran, every call-up entry is installed but
// those whose screen is still to be built, each named here with that screen.
// An entry that is neither installed nor listed fails with its name.
#include "planning/Wiring.h"

#include "core/seams/Screens.h"
#include "forms/CoreForms.h"
#include "foundation/dialogs/FoundationDialogs.h"
#include "foundation/seams/Screens.h"
#include "planning/seams/Screens.h"
#include "platform/Screen.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// The dialog service's own forms and looks, then the wiring, as main does.
void StartAsTheProgram() {
  InstallFoundationDialogs();
  InstallCoreForms();
  WiringInstall();
}

// The entries whose screens are not built yet, with the screen that fills each.
const std::map<std::string, std::string> NotBuiltYet = {
    {"screens::personWeek", "the per-person week of the main menu"},
};

TEST(Wiring, EveryEntryIsInstalledOrWaitsForItsScreen) {
  StartAsTheProgram();
  std::set<std::string> seen;
  std::map<std::string, std::vector<std::string>> unbound;  // screen -> entries
  for (const seams::Entry* e : seams::allEntries()) {
    const std::string name = e->name();
    EXPECT_TRUE(seen.insert(name).second) << name << " is made twice";
    const auto waits = NotBuiltYet.find(name);
    if (waits == NotBuiltYet.end()) {
      EXPECT_TRUE(e->installed()) << name << " is not installed and not on the NotBuiltYet list";
    } else {
      EXPECT_FALSE(e->installed()) << name << " is installed: take it off the NotBuiltYet list";
      unbound[waits->second].push_back(name);
    }
  }
  for (const auto& [name, screen] : NotBuiltYet)
    EXPECT_TRUE(seen.count(name)) << name << " (" << screen << ") is no entry of the program";
  std::string listing;
  for (const auto& [screen, names] : unbound) {
    listing += screen + ":";
    for (const auto& n : names) listing += " " + n;
    listing += "\n";
  }
  std::cout << "Unbound entries by screen:\n" << listing;
}

TEST(Wiring, TheIsolationUninstallsEveryEntry) {
  StartAsTheProgram();
  seams::uninstallAll();
  for (const seams::Entry* e : seams::allEntries()) EXPECT_FALSE(e->installed()) << e->name();
  // An entry not installed answers as a cancelled screen.
  std::string name = "x";
  EXPECT_FALSE(screens::nodeName("t", "", name));
  EXPECT_FALSE(screens::pickClass("a,").has_value());
  EXPECT_EQ(screens::daySearchPick("", 0, 0).Link, 0);
}

}  // namespace

#include <QWidget>

#include "core/exchange/SendStat.h"
#include "platform/ChildRunner.h"
#include "platform/Mail.h"

namespace {

// While the mail program has the message, the program's windows take no
// input; they take it again once it is handed over.
TEST(Wiring, TheWindowsTakeNoInputWhileTheMailProgramHasTheMessage) {
  QWidget window;
  window.show();
  WiringInstall();
  int asked = 0;
  bool enabledMeanwhile = true;
  child::setRunner([&](const std::string& program, const std::vector<std::string>&) {
    child::Result r;
    if (program != "xdg-email") return r;
    ++asked;
    enabledMeanwhile = window.isEnabled();
    r.started = true;
    r.exitCode = 0;
    return r;
  });
  TSendStat sender;
  sender.ToAddress = "friend@example.jp";
  EXPECT_TRUE(sender.SendMail("本文"));
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(enabledMeanwhile);
  EXPECT_TRUE(window.isEnabled());
  child::setRunner({});
  mail::setSender({});
  seams::uninstallAll();
}

}  // namespace
