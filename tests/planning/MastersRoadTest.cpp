// The road to the facility's masters through the program's real wiring,
// offscreen: main menu -> "ﾏｽﾀ- 管理" -> "食種ﾏｽﾀ-" opens the diet-type master,
// whose requirement button opens the requirement dialog and whose memo double
// clicks open the command editor with its class and food picks; "基本情報"
// opens at access level 3 and not below. A dietitian's walk through the
// masters checks what the data file keeps: refused numbers, a rename and a
// food code change with their counts, and the basic information's range.
#include <gtest/gtest.h>

#include "common/KdFixture.h"
#include "common/TestTools.h"
#include "core/data/DM2.h"
#include "core/data/DataFolders.h"
#include "evaluation/foods/KSeiBunMas.h"
#include "evaluation/foods/KSeibunGrpEd.h"
#include "evaluation/masters/KEiyuouG.h"
#include "evaluation/masters/KShokuShMas.h"
#include "evaluation/masters/KSysMas.h"
#include "evaluation/tables/KeiyouDispsel.h"
#include "foundation/seams/Screens.h"
#include "forms/KMemEdit.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/controls/DBCtrlsEx.h"
#include "foundation/data/PbasicTable.h"
#include "foundation/controls/ManyBtn.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/QtSjis.h"
#include "planning/Ortalin.h"
#include "planning/seams/ResidentForms.h"
#include "planning/seams/Screens.h"
#include "planning/Wiring.h"
#include "planning/editor/KEy.h"
#include "planning/editor/KEyFm.h"
#include "planning/editor/Konday.h"
#include "core/menus/KonValFanc.h"
#include "core/records/KMBKon.h"
#include "foundation/text/Pdate.h"
#include "planning/mainmenu/KMenu.h"
#include "planning/mainmenu/KMenuSubSub.h"
#include "planning/pickers/SelvList.h"
#include "planning/pickers/kSeShoKu.h"
#include "platform/Cp932.h"
#include "platform/Screen.h"
#include "tests/common/ModalHelper.h"
#include "tests/common/ProgramRun.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

using testtools::expectNoEnglishBox;
using testtools::onModal;
using testtools::openItem;
using testtools::typeInto;

namespace {

class MastersRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    Dialogs::clearScript();
    Dialogs::clearHistory();
    seams::uninstallAll();
    file = run.dataFile();
    addRows();
    run.openDataModule();
    // The long-lived forms of the road, made as start-up makes them.
    std::map<std::string, TFormCreator> creators = StartupFormCreators();
    for (const char* name : {"TKSysMasF", "TKShokuShMasF", "TkSeShoKuF", "TkBunruiF"})
      forms.push_back(creators.at(name)());
  }
  // Rows a road adds to the data file before the data module opens it.
  virtual void addRows() {}
  void TearDown() override {
    forms.clear();
    run.closeDataModule();
    seams::uninstallAll();
    Dialogs::clearScript();
    Dialogs::clearPresenters();
  }
  static void press(TManyBtn* b, int cell) {
    QTest::mousePress(b, Qt::LeftButton, {}, b->CellRect(cell).center());
    QTest::mouseRelease(b, Qt::LeftButton, {}, b->CellRect(cell).center());
  }

  testtools::ProgramRun run{testtools::ProgramRun::Options{.road = testtools::ProgramRun::Road::DataModule}};
  std::string file;  // the data file (UTF-8 path)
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
          residentForms().kSeShoKuF->SelvListFm1->AddRow({"木綿豆腐", "50", "04032"});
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
  openItem(f, "ﾏｽﾀ- 管理", "食種ﾏｽﾀ-");  // no access codes set
  EXPECT_TRUE(masterShown);
  EXPECT_FALSE(TKShokuShMasF::live()->Shown());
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
  db::Table& t = dataModule().TbShokuSh;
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
  userSettings().UsrToroku.uLv1 = "111";
  userSettings().UsrToroku.uLv2 = "222";
  userSettings().UsrToroku.uLv3 = "333";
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
  EXPECT_FALSE(residentForms().KSysMasF->isVisible());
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
      // A day of no menu asks how to make it first: answered, the window opens on it.
      if (!k) {
        static_cast<QDialog*>(w)->accept();
        onModal(drive, w);
        return;
      }
      shown = true;
      inside = DateToStr(day);
      k->KEyFm1->KonHenkouFlag = false;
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

// "戻る" in the box that asks how to make the menu of an empty day takes the
// user back: the day-menu window never comes on screen over an empty tree,
// and nothing is stored. A tree handed over is still opened on.
TEST_F(MastersRoad, BackInTheNewDayMenuBoxLeavesNoDayMenuWindowOpen) {
  TKMenuF f;
  f.show();
  bool onScreen = false;
  QPointer<QTimer> watch;
  std::function<void(QWidget*)> drive = [&](QWidget* w) {
    auto* k = qobject_cast<TKondayF*>(w);
    if (!k) {
      static_cast<QDialog*>(w)->reject();
      watch = onModal(drive, w);
      return;
    }
    onScreen = k->windowHandle() && k->windowHandle()->isVisible();
    if (!onScreen) return;  // on its way out
    k->KEyFm1->KonHenkouFlag = false;
    k->close();
  };
  watch = onModal(drive);
  TKonDayKey key = KonDayKeyMake("朝", "一般食", 0, 1, EncodeDate(2024, 6, 3));
  TWeekCellRec cell;
  EXPECT_EQ(ShowKonday(key, 1, cell), Dialogs::Abort);
  delete watch.data();
  EXPECT_FALSE(onScreen);
  EXPECT_EQ(cell.Link, 0);
}

}  // namespace

namespace {

// The masters walked as a dietitian walks them, from the main menu: two diet
// types, 一般食 and 学生食, and three day menus of 学生食 on 2026-12-14 whose
// lines use the sauce 17047 beside rice.
class MastersDietitianRoad : public MastersRoad {
 protected:
  void addRows() override {
    db::Database d(file, {false, 5000});
    TFoodCompositionRow sauce;
    sauce.code = "17047";
    sauce.name = "<調味料類> (ソース類) 中濃ソース";
    sauce.reading = FoodReading(sauce.name);
    sauce.group = 17;
    sauce.waste = "0";
    sauce.nutrients.assign(FoodCompositionColumns().size(), "");
    sauce.nutrients[0] = "129";
    WriteFoods(d, {sauce});
    db::Query t(d, "INSERT INTO \"ShokuSh\" (\"食種名\") VALUES ('学生食')");
    t.run();
    for (const char* meal : {"朝", "昼", "夕"}) {
      db::Query m(d, "INSERT INTO \"KDay\" (\"献立種別\", \"食品ｺ-ﾄﾞ\", \"作成日\", \"献立名\") VALUES ('学生食', ?, ?, ?)");
      m.bind(1, db::Value(std::string(meal)));
      m.bind(2, db::Value(static_cast<double>(EncodeDate(2026, 12, 14))));
      m.bind(3, db::Value(std::string("ハンバーグステーキ　きのこデミグラスソース添え")));
      m.run();
      const long long link = d.lastInsertRowid();
      for (auto [grams, code] : {std::pair{"15.5", "17047"}, std::pair{"180", "01088"}}) {
        db::Query l(d, "INSERT INTO \"KDays\" (\"Link\", \"使用量\", \"食品ｺ-ﾄﾞ\") VALUES (?, ?, ?)");
        l.bind(1, db::Value(link));
        l.bind(2, db::Value(std::stod(grams)));
        l.bind(3, db::Value(std::string(code)));
        l.run();
      }
    }
  }
  // What the data file itself holds.
  double number(const std::string& sql, const std::string& arg = {}) {
    db::Database d(file, {false, 5000});
    db::Query q(d, sql);
    if (!arg.empty()) q.bind(1, db::Value(arg));
    return q.step() ? q.columnReal(0) : -1;
  }
  int dayMenus(const char* kind) {
    return static_cast<int>(number("SELECT count(*) FROM \"KDay\" WHERE \"献立種別\" = ?", kind));
  }
  std::string dietTypeField(const char* name, const char* field) {
    db::Database d(file, {false, 5000});
    db::Query q(d, std::string("SELECT \"") + field + "\" FROM \"ShokuSh\" WHERE \"食種名\" = ?");
    q.bind(1, db::Value(std::string(name)));
    return q.step() ? q.columnText(0) : std::string("(no row)");
  }
  // The energy of 2026-12-14's day menus, from their lines and the food table.
  double dayEnergy() {
    return number("SELECT sum(s.\"使用量\" * f.\"ｴﾈﾙｷﾞ-\" / 100) FROM \"KDays\" s JOIN \"KDay\" m ON s.\"Link\" = m.rowid"
                  " JOIN \"Fd\" f ON f.\"食品ｺ-ﾄﾞ\" = s.\"食品ｺ-ﾄﾞ\" WHERE m.\"作成日\" = " +
                  std::to_string(static_cast<double>(EncodeDate(2026, 12, 14))));
  }
  static std::string lastBox() { return Dialogs::history().empty() ? std::string() : Dialogs::history().back().text; }
};

TEST_F(MastersDietitianRoad, TheDietTypeMasterRefusesAWrongAgeInJapaneseTakesAHeightAndRenamesWithTheCount) {
  TKMenuF f;
  f.show();
  const std::string ageBefore = dietTypeField("学生食", "年齢");
  std::vector<std::string> refusals;
  std::string rename;
  onModal([&](QWidget* w) {
    auto* m = qobject_cast<TKShokuShMasF*>(w);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(TableLocate(dataModule().TbShokuSh, fn::ShokuShMei, "学生食"));  // the row picked in the list
    ASSERT_EQ(sj::fromQ(m->ShokuShNameEd->text()), "学生食");
    for (const char* age : {"abc", "99999"}) {
      Dialogs::clearHistory();
      typeInto(m->NenreiEd, age);
      QTest::mouseClick(m->PostBtn, Qt::LeftButton);
      refusals.push_back(lastBox());
      expectNoEnglishBox();
      QTest::mouseClick(m->CancelBtn, Qt::LeftButton);
      EXPECT_EQ(dietTypeField("学生食", "年齢"), ageBefore) << age;
    }
    typeInto(m->ShinchouEd, "170");
    QTest::mouseClick(m->PostBtn, Qt::LeftButton);
    // The rename, answered "はい".
    Dialogs::clearHistory();
    typeInto(m->ShokuShNameEd, "学生食（寮）");
    Dialogs::setNextAnswer(Dialogs::Yes);
    QTest::mouseClick(m->PostBtn, Qt::LeftButton);
    rename = lastBox();
    expectNoEnglishBox();
    QTest::mouseClick(m->RetBtn, Qt::LeftButton);
  });
  openItem(f, "ﾏｽﾀ- 管理", "食種ﾏｽﾀ-");
  EXPECT_EQ(refusals, (std::vector<std::string>{"年齢は、0～150 の整数で入力して下さい。",
                                                "年齢は、0～150 の整数で入力して下さい。"}));
  EXPECT_EQ(rename, "食種「学生食」の当日献立 3 件を、「学生食（寮）」に変更します。よろしいですか？");
  EXPECT_EQ(number("SELECT \"身長\" FROM \"ShokuSh\" WHERE \"食種名\" = ?", "学生食（寮）"), 170);
  EXPECT_EQ(dayMenus("学生食"), 0);
  EXPECT_EQ(dayMenus("学生食（寮）"), 3);
}

TEST_F(MastersDietitianRoad, AFoodCodeChangeCarriesTheLinesAndKeepsTheDaysEnergy) {
  TKMenuF f;
  f.show();
  const double energy = dayEnergy();
  std::string question;
  onModal([&](QWidget* w) {
    auto* m = qobject_cast<TKSeiBunMasF*>(w);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(TableLocate(dataModule().TblFd, "食品ｺ-ﾄﾞ", "17047"));
    TDBFieldEdit* code = m->EditOf("食品ｺ-ﾄﾞ");
    ASSERT_NE(code, nullptr);
    Dialogs::clearHistory();
    typeInto(code, "17999");
    Dialogs::setNextAnswer(Dialogs::Yes);
    m->Navigator[nbPost]->click();  // "登録"
    question = lastBox();
    expectNoEnglishBox();
    static_cast<QDialog*>(m)->reject();
  });
  openItem(f, "ﾏｽﾀ- 管理", "食品ﾏｽﾀ-");
  EXPECT_EQ(question, "食品ｺ-ﾄﾞ「17047」は、献立の材料 3 件で使われています。材料のｺ-ﾄﾞも「17999」に変更しますか？");
  EXPECT_EQ(number("SELECT count(*) FROM \"KDays\" WHERE \"食品ｺ-ﾄﾞ\" = ?", "17047"), 0);
  EXPECT_EQ(number("SELECT count(*) FROM \"KDays\" WHERE \"食品ｺ-ﾄﾞ\" = ?", "17999"), 3);
  EXPECT_GT(energy, 0);
  EXPECT_DOUBLE_EQ(dayEnergy(), energy);
}

TEST_F(MastersDietitianRoad, TheBasicInformationRefusesAChartLimitOf150AndKeepsTheComment) {
  TKMenuF f;
  f.show();
  std::string refusal, commentKept;
  bool stayedOpen = false;
  onModal([&](QWidget* w) {
    auto* s = qobject_cast<TKSysMasF*>(w);
    ASSERT_NE(s, nullptr);
    typeInto(s->Cm1Ed, "朝食は７時、昼食は１２時、夕食は１８時に配膳");
    typeInto(s->ChartMxVEd, "150");
    Dialogs::clearHistory();
    Dialogs::setNextAnswer(Dialogs::Yes);  // "デ－タを登録しますか？"
    QTest::mouseClick(s->RetBtn, Qt::LeftButton);
    refusal = lastBox();
    expectNoEnglishBox();
    stayedOpen = s->isVisible();
    commentKept = sj::fromQ(s->Cm1Ed->text());
    typeInto(s->ChartMxVEd, "125");
    Dialogs::setNextAnswer(Dialogs::Yes);
    QTest::mouseClick(s->RetBtn, Qt::LeftButton);
  });
  openItem(f, "ﾏｽﾀ- 管理", "基本情報");  // no access codes set
  EXPECT_EQ(refusal, "栄養．食品群Chartの警告値は、100～130 の整数で入力して下さい。");
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(commentKept, "朝食は７時、昼食は１２時、夕食は１８時に配膳");
  EXPECT_EQ(number(std::string("SELECT \"") + fn::ChartMxV + "\" FROM \"Ksysmas\""), 125);
  db::Database d(file, {false, 5000});
  db::Query q(d, std::string("SELECT \"") + fn::Cm1 + "\" FROM \"Ksysmas\"");
  ASSERT_TRUE(q.step());
  EXPECT_EQ(q.columnText(0), "朝食は７時、昼食は１２時、夕食は１８時に配膳");
}

}  // namespace
