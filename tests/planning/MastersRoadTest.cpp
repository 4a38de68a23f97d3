// The road to the facility's masters through the program's real wiring,
// offscreen: main menu -> "ﾏｽﾀ- 管理" -> "食種ﾏｽﾀ-" opens the diet-type master,
// whose requirement button opens the requirement dialog and whose memo double
// clicks open the command editor with its class and food picks; "基本情報"
// opens at access level 3 and not below.
#include <gtest/gtest.h>

#include "common/KdFixture.h"
#include "common/TestTools.h"
#include "core/data/DM2.h"
#include "core/data/DataFolders.h"
#include "evaluation/foods/KSeibunGrpEd.h"
#include "evaluation/masters/KEiyuouG.h"
#include "evaluation/masters/KShokuShMas.h"
#include "evaluation/masters/KSysMas.h"
#include "evaluation/tables/KeiyouDispsel.h"
#include "foundation/seams/Screens.h"
#include "forms/KMemEdit.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/controls/ManyBtn.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/QtSjis.h"
#include "planning/Ortalin.h"
#include "planning/Screens.h"
#include "planning/Wiring.h"
#include "planning/editor/KEy.h"
#include "planning/editor/Konday.h"
#include "core/menus/KonValFanc.h"
#include "core/records/KMBKon.h"
#include "foundation/text/Pdate.h"
#include "planning/mainmenu/KMenu.h"
#include "planning/mainmenu/KMenuSubSub.h"
#include "planning/mainmenu/PSmenuPal.h"
#include "planning/pickers/SelvList.h"
#include "planning/pickers/kSeShoKu.h"
#include "platform/Cp932.h"
#include "platform/Screen.h"
#include "platform/db/AliasRegistry.h"
#include "tests/foundation/ModalHelper.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QFile>
#include <QTest>
#include <functional>

using testtools::onModal;

namespace {

class MastersRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    Dialogs::clearScript();
    Dialogs::clearHistory();
    seams::uninstallAll();
    UsrToroku = {};
    MBmpName = kBuiltInBackground;
    MBmpStrech = false;
    const std::string folder = home.path() + "/kdata/food";
    testtools::MakeKdFolder(folder);
    DataAliasName = "food";
    DataDir = cp932::fromUtf8(folder);
    db::AliasRegistry().add("food", DataDir);
    module = std::make_unique<TDM2>();
    WiringInstall();
    // The long-lived forms of the road, made as start-up makes them.
    std::map<std::string, TFormCreator> creators = StartupFormCreators();
    for (const char* name : {"TKSysMasF", "TKShokuShMasF", "TkSeShoKuF", "TkBunruiF"})
      forms.push_back(creators.at(name)());
  }
  void TearDown() override {
    forms.clear();
    module.reset();
    seams::uninstallAll();
    Dialogs::clearScript();
    Dialogs::clearPresenters();
    UsrToroku = {};
  }
  static void clickItem(TKBoxMenu* m, int i) { QTest::mouseClick(m, Qt::LeftButton, {}, m->CellRect(i).center()); }
  static void press(TManyBtn* b, int cell) {
    QTest::mousePress(b, Qt::LeftButton, {}, b->CellRect(cell).center());
    QTest::mouseRelease(b, Qt::LeftButton, {}, b->CellRect(cell).center());
  }

  testtools::KeptStart kept;  // the data module and the masters set them
  testtools::TempUserHome home;
  testtools::TempHome settings;
  std::unique_ptr<TDM2> module;
  std::vector<TLiveForm> forms;
};

TEST_F(MastersRoad, TheDietTypeMasterAndWhatItOpens) {
  TKMenuF f;
  f.show();
  screens::printerProbe.install([] { return false; });
  const std::string pdf = testtools::galleryDir() + "/road-diet-type-sheet.pdf";
  QFile::remove(QString::fromStdString(pdf));
  bool masterShown = false, requirementShown = false, itemsDialog = false;
  std::string nodeEditor, foodEditor, classPicked, foodPicked;
  onModal([&](QWidget* w) {
    auto* m = qobject_cast<TKShokuShMasF*>(w);
    ASSERT_NE(m, nullptr);
    masterShown = m->Shown() && m->ShokuShNameEd->text() == QStringLiteral(u"一般食");
    // The requirement button: the requirement dialog, left with "戻る".
    onModal(
        [&](QWidget* d) {
          auto* r = qobject_cast<TKEiyuouGF*>(d);
          requirementShown = r != nullptr;
          if (r) QTest::mouseClick(r->RetBtn, Qt::LeftButton);
          else d->close();
        },
        m);
    QTest::mouseClick(m->EiroukaGetBtn, Qt::LeftButton);
    // A double click on the node memo: the command editor, whose "献立分類" picks a class.
    onModal(
        [&](QWidget* e) {
          auto* k = qobject_cast<TKMemEditF*>(e);
          ASSERT_NE(k, nullptr);
          nodeEditor = sj::fromQ(k->Label2->text());
          press(k->ItemBtn, 2);
          Dialogs::setNextText("刻み食");
          k->HenkanMotoBtn->click();
          classPicked = sj::fromQ(k->BakText->text());
          k->EndBtn->click();
        },
        m);
    QTest::mouseDClick(m->NodeMemo->viewport(), Qt::LeftButton);
    // On the food memo: its "食品" picks a food through the food search.
    onModal(
        [&](QWidget* e) {
          auto* k = qobject_cast<TKMemEditF*>(e);
          ASSERT_NE(k, nullptr);
          foodEditor = sj::fromQ(k->Label2->text());
          press(k->ItemBtn, 1);
          kSeShoKuF->SelvListFm1->AddRow({"木綿豆腐", "50", "04032"});
          Dialogs::setNextAnswer(Dialogs::Ok);
          k->HenkanMotoBtn->click();
          foodPicked = sj::fromQ(k->BakText->text());
          k->EndBtn->click();
        },
        m);
    QTest::mouseDClick(m->FoodMemo->viewport(), Qt::LeftButton);
    // The selected items: the dialog of the displayed nutrients.
    onModal(
        [&](QWidget* d) {
          itemsDialog = qobject_cast<TKeiyouDispselF*>(d) != nullptr;
          static_cast<QDialog*>(d)->reject();
        },
        m);
    QTest::mouseClick(m->KoumokuEditBtn, Qt::LeftButton);
    // "食種交換ﾃﾞ-ﾀ印刷": no printer here, so the sheet goes to a PDF file.
    Dialogs::setNextFileName(pdf);
    QTest::mouseClick(m->ExPrintBtn, Qt::LeftButton);
    QTest::mouseClick(m->RetBtn, Qt::LeftButton);
  });
  clickItem(f.KBoxMenu1, 1);  // "ﾏｽﾀ- 管理" (no access codes set)
  clickItem(f.KBoxMenu2, 1);  // "食種ﾏｽﾀ-"
  EXPECT_TRUE(masterShown);
  EXPECT_FALSE(KShokuShMasF->Shown());
  EXPECT_TRUE(requirementShown);
  EXPECT_EQ(nodeEditor, "交換ﾉ-ﾄﾞメモ");
  EXPECT_NE(classPicked.find("刻み"), std::string::npos) << classPicked;
  EXPECT_EQ(foodEditor, "交換食品メモ");
  EXPECT_NE(foodPicked.find("04032"), std::string::npos) << foodPicked;
  EXPECT_TRUE(itemsDialog);
  EXPECT_TRUE(QFile::exists(QString::fromStdString(pdf)));
}

// The weekly table and the other screens ask the same entry with the diet
// type they show: the master opens on it.
TEST_F(MastersRoad, TheEntryOpensTheMasterOnTheShownDietType) {
  db::Table& t = DM2->TbShokuSh;
  t.append();
  t.fieldByName("食種名").setAsString("軟菜食");
  t.post();
  std::string shown;
  onModal([&](QWidget* w) {
    auto* m = qobject_cast<TKShokuShMasF*>(w);
    ASSERT_NE(m, nullptr);
    shown = sj::fromQ(m->ShokuShNameEd->text());
    QTest::mouseClick(m->RetBtn, Qt::LeftButton);
  });
  screens::showShokuShMas("軟菜食");
  EXPECT_EQ(shown, "軟菜食");
}

TEST_F(MastersRoad, TheBasicInformationOpensAtLevelThreeOnly) {
  UsrToroku.uLv1 = "111";
  UsrToroku.uLv2 = "222";
  UsrToroku.uLv3 = "333";
  ASSERT_TRUE(UsrTorokuSave());
  UsrTorokuLoad();
  TKMenuF f;
  f.show();
  // Level 2: nothing opens.
  bool opened = false;
  QTimer::singleShot(100, [&] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      opened = true;
      w->close();
    }
  });
  Dialogs::setNextText("222");
  SubMenuCall(1, 4);
  QTest::qWait(150);
  EXPECT_FALSE(opened);
  // Level 3: the master, closed with "戻る" and "no" to the post.
  bool shown = false, classEditor = false;
  onModal([&](QWidget* w) {
    auto* s = qobject_cast<TKSysMasF*>(w);
    ASSERT_NE(s, nullptr);
    shown = s->isVisible();
    // "食品Gp設定": the food class editor.
    onModal(
        [&](QWidget* d) {
          classEditor = qobject_cast<TKSeibunGrpEdF*>(d) != nullptr;
          static_cast<QDialog*>(d)->reject();
        },
        s);
    QTest::mouseClick(s->SeibunGrpBtn, Qt::LeftButton);
    Dialogs::setNextAnswer(Dialogs::No);
    QTest::mouseClick(s->RetBtn, Qt::LeftButton);
  });
  Dialogs::setNextText("333");
  SubMenuCall(1, 4);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(classEditor);
  EXPECT_FALSE(KSysMasF->isVisible());
}

// Leaving the basic information asks "デ－タを登録しますか？" only when
// something was changed: Esc right after the opening closes it without a word;
// a memo line typed, and Esc asks.
TEST_F(MastersRoad, TheBasicInformationAsksToStoreOnlyWhatWasChanged) {
  TKMenuF f;
  f.show();
  struct Case {
    bool typed;
    std::size_t questions;
  };
  for (const Case c : {Case{false, 0}, Case{true, 1}}) {
    bool shown = false, closed = false;
    onModal([&](QWidget* w) {
      auto* s = qobject_cast<TKSysMasF*>(w);
      ASSERT_NE(s, nullptr);
      shown = true;
      if (c.typed) testtools::typeText(s->Memo2, QStringLiteral(u"週に一度は魚"));
      Dialogs::clearHistory();
      Dialogs::setNextAnswer(Dialogs::No);
      QTest::keyClick(s, Qt::Key_Escape);
      closed = !s->isVisible();
    });
    SubMenuCall(1, 4);
    EXPECT_TRUE(shown) << c.typed;
    EXPECT_TRUE(closed) << c.typed;
    std::size_t questions = 0;
    for (const Dialogs::Request& r : Dialogs::history())
      if (r.text.find("登録しますか") != std::string::npos) ++questions;
    EXPECT_EQ(questions, c.questions) << c.typed;
    Dialogs::clearScript();
  }
}

// The day-menu window writes its dates in its short form while it is open,
// and leaves the form as it found it: once it is closed, the dates every other
// screen and print writes read as before.
TEST_F(MastersRoad, TheDayMenuWindowLeavesTheDateFormAsItFoundIt) {
  TKMenuF f;
  f.show();
  const TDateTime day = EncodeDate(2024, 6, 3);
  const std::string before = DateToStr(day);
  std::string inside;
  for (int open = 0; open < 2; ++open) {
    bool shown = false;
    std::function<void(QWidget*)> drive = [&](QWidget* w) {
      auto* k = qobject_cast<TKondayF*>(w);
      // A day of no menu asks how to make it first: left, the window opens empty.
      if (!k) {
        static_cast<QDialog*>(w)->reject();
        onModal(drive, w);
        return;
      }
      shown = true;
      inside = DateToStr(day);
      KonHenkouFlag = false;
      k->close();
    };
    onModal(drive);
    TKonDayKey key = KonDayKeyMake("朝", "一般食", 0, 1, day);
    TWeekCellRec cell;
    ShowKonday(key, 1, cell);
    EXPECT_TRUE(shown) << open;
    EXPECT_EQ(inside, "24/06/03") << open;
    EXPECT_EQ(DateToStr(day), before) << open;
  }
  EXPECT_EQ(before, "2024/06/03");
}

}  // namespace
