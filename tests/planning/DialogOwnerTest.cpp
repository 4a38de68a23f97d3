// The main menu's sub-menu is a pop-up window of its own that lets itself go
// once it loses the activation. On a desktop the click on one of its items
// leaves it the active window, so a screen it opens must never become its
// child: the pop-up's going would take the screen along while it runs. Each
// master entry is opened here with the pop-up made active first, as a click
// through the X server leaves it, through the program's own start-up and
// wiring, with and without the access codes (whose keypad is a form too).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "foundation/basic/Dialogs.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/boxes/PopupPanel.h"
#include "foundation/dialogs/PAnShou.h"
#include "foundation/settings/AccessCode.h"
#include "foundation/settings/PIni.h"
#include "foundation/settings/PUsrToroku.h"
#include "planning/mainmenu/KMenu.h"
#include "tests/common/ProgramRun.h"
#include "tests/common/TestTools.h"

namespace {

using namespace testtools;

bool isInside(QWidget* w, QWidget* ancestor) {
  for (QWidget* p = w; p; p = p->parentWidget())
    if (p == ancestor) return true;
  return false;
}

struct MasterEntry {
  int item;             // in the "ﾏｽﾀ- 管理" sub-menu
  const char* caption;
  const char* form;     // the class of the form that must come up
};
constexpr MasterEntry kMasters[] = {
    {0, "食品ﾏｽﾀ-", "TKSeiBunMasF"}, {1, "食種ﾏｽﾀ-", "TKShokuShMasF"},   {2, "献立Modﾏｽﾀ-", "TaKDispMojF"},
    {3, "当日献立ﾏｽﾀ-", "TaKDispDayF"}, {4, "基本情報", "TKSysMasF"},
};

// What one road met: the forms that came up, in order, and whether one of
// them sat inside the pop-up window.
struct Met {
  std::vector<std::string> forms;
  bool insidePopup = false;
  bool popupWasActive = false;
  bool menuShown = false;
};

class DialogOwner : public ::testing::Test {
 protected:
  void SetUp() override {
    SetIniProgramName("Ortalin");
    InstallKeypadPresenter();  // the real keypad, a form of its own; other boxes answer at once
  }
  void TearDown() override {
    SetIniProgramName("");
  }
  static void setAccessCodes() {
    userSettings().UsrToroku.uLv1 = AccessCodeHash("1111");
    userSettings().UsrToroku.uLv2 = AccessCodeHash("2222");
    userSettings().UsrToroku.uLv3 = AccessCodeHash("3333");
    ASSERT_TRUE(UsrTorokuSave());
    userSettings().UsrToroku = {};  // the program reads them from its own file
  }

  // Answers each modal form as it comes up: a keypad takes code, any other
  // form is noted and closed.
  // Gives up after about five seconds without a form.
  static void answerForms(Met& met, QWidget* popup, const std::string& code, int left, int tries = 500) {
    if (left == 0 || tries == 0) return;
    QTimer::singleShot(10, [&met, popup, code, left, tries] {
      QWidget* m = QApplication::activeModalWidget();
      if (!m) return answerForms(met, popup, code, left, tries - 1);
      met.forms.emplace_back(m->metaObject()->className());
      met.insidePopup = met.insidePopup || (popup && isInside(m, popup));
      answerForms(met, popup, code, left - 1);
      if (auto* pad = qobject_cast<TPAnShouF*>(m)) {
        pad->Edit1->setText(QString::fromStdString(code));
        QTest::mouseClick(pad->RetBtn, Qt::LeftButton);
      } else {
        static_cast<QDialog*>(m)->reject();
      }
    });
  }

  // Starts the program, opens "ﾏｽﾀ- 管理" and the entry with the pop-up made
  // active, and ends the program once the entry is back.
  Met road(const MasterEntry& e, bool codes) {
    Met met;
    EXPECT_EQ(run.mainMenu([&](TKMenuF& menu) {
      if (codes) answerForms(met, nullptr, "1111", 1);  // the level-1 keypad of "ﾏｽﾀ- 管理"
      clickItem(menu.KBoxMenu1, "ﾏｽﾀ- 管理");
      QWidget* popup = menu.PopupPanel1->window();
      if (popup == &menu || !popup->isVisible()) {
        ADD_FAILURE() << e.caption << ": the sub-menu did not come up";
        return;
      }
      popup->activateWindow();
      QApplication::processEvents();
      met.popupWasActive = QApplication::activeWindow() == popup;
      const bool level3 = codes && e.item == 4;
      answerForms(met, popup, "3333", level3 ? 2 : 1);
      clickItem(menu.KBoxMenu2, e.caption);
      QApplication::processEvents();
      met.menuShown = menu.isVisible();
    }), 0) << e.caption;
    return met;
  }

  ProgramRun run;
};

TEST_F(DialogOwner, EveryMasterOfTheMainMenuOpensOutsideTheActivePopUp) {
  for (const MasterEntry& e : kMasters) {
    const Met met = road(e, false);
    EXPECT_TRUE(met.popupWasActive) << e.caption;
    ASSERT_FALSE(met.forms.empty()) << e.caption;
    EXPECT_EQ(met.forms.back(), e.form) << e.caption;
    EXPECT_FALSE(met.insidePopup) << e.caption;
    EXPECT_TRUE(met.menuShown) << e.caption;
  }
}

TEST_F(DialogOwner, WithTheAccessCodesTheKeypadsOpenOutsideThePopUpToo) {
  setAccessCodes();
  for (const MasterEntry& e : kMasters) {
    const Met met = road(e, true);
    std::vector<std::string> expected = {"TPAnShouF"};  // "ﾏｽﾀ- 管理" asks for level 1
    if (e.item == 4) expected.emplace_back("TPAnShouF");  // the basic information asks for level 3
    expected.emplace_back(e.form);
    EXPECT_EQ(met.forms, expected) << e.caption;
    EXPECT_FALSE(met.insidePopup) << e.caption;
    EXPECT_TRUE(met.menuShown) << e.caption;
  }
}

// The codes are read when the main menu is made: the first "ﾏｽﾀ- 管理" asks
// for the code even before the menu was ever activated.
TEST_F(DialogOwner, TheFirstClickAfterAStartAsksForTheCode) {
  setAccessCodes();
  TKMenuF menu;  // made, neither shown nor activated
  Dialogs::setNextAnswer(Dialogs::Cancel);  // the keypad, should it ask
  clickItem(menu.KBoxMenu1, "ﾏｽﾀ- 管理");
  bool asked = false;
  for (const auto& r : Dialogs::history()) asked = asked || r.kind == Dialogs::Kind::Keypad;
  EXPECT_TRUE(asked);
  EXPECT_FALSE(menu.PopupPanel1->Shown()) << "the keypad was not answered: no master list";
}

}  // namespace
