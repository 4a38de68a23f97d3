// The module and day-menu windows around the menu editor, on a data file of
// the test's own: the module save question against the stored rows, a day
// menu opened on a week cell, saved, refused, replaced by a search and
// deleted, a module made with the new-module dialog answered by keys, the
// hand-over of the weekly table's dialogs, and the module text import.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/data/DataFolders.h"
#include "core/data/Facility.h"
#include "core/data/FoodIdx.h"
#include "core/week/KonDbCal.h"
#include "core/menus/KDumy.h"
#include "core/menus/KonTree.h"
#include <QCursor>

#include "core/menus/KonValFanc.h"
#include "core/menus/PTreeVKyu.h"
#include "core/data/FoodValueCache.h"
#include "core/records/KMBKonEiyou.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/data/NameNumberRow.h"
#include "foundation/dialogs/PFEdit.h"
#include "foundation/dialogs/PMesSelect.h"
#include "foundation/grid/SGrid.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "planning/editor/EyH.h"
#include "planning/editor/EyK.h"
#include "planning/editor/EyTv.h"
#include "planning/editor/KEy.h"
#include "planning/editor/KEyFm.h"
#include "planning/editor/KMojNewMake.h"
#include "planning/editor/KonMoj.h"
#include "planning/editor/Konday.h"
#include "platform/SettingsDir.h"
#include "platform/SysPath.h"
#include "foundation/controls/PColor.h"
#include "foundation/settings/PIni.h"
#include "common/TestTools.h"
#include "tests/common/MenuTreeTools.h"
#include "forms/KonTreeView.h"
#include "tests/common/MenuDbFixture.h"
#include "platform/Screen.h"
#include "planning/seams/Screens.h"
#include "core/seams/Screens.h"

namespace {

TZaiLineRec food(const char* name, double grams, const char* code) {
  TZaiLineRec l;
  l.Name = name;
  l.Amount = grams;
  l.Code = code;
  return l;
}

class KonWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    dataFolder().DataPath = syspath::fromSys(home_.path());
    dataFolder().InitxtDir = dataFolder().DataPath + "/Initxt";
    dataFolder().DataParentDir = dataFolder().DataPath;
    db_.addFood("01088", "ごはん");
    db_.addFood("10001", "さけ");
    db_.addFood("17012", "食塩");
    facility().KonMakerList = {"山田", "佐藤"};
    facility().KonBunruiList = {"主菜", "副菜"};
    dietTypes().ShokuShNames = {"一般食", "常食"};
    screens::pickFoods.install([this](int, const std::string&, double, const TEiyouSelRec&, std::vector<TZaiLineRec>& picked) {
      picked = nextFoods;
      return !picked.empty();
    });
    KonMojForm.install(KEyWindowPresent<TKonMojF>);
    KondayForm.install(KEyWindowPresent<TKondayF>);
  }
  void TearDown() override {
    seams::uninstallAll();
    KDumyF().Handover.Clear();
  }
  int rows(const char* table) { return db_.count(table); }
  // A day menu stored as a week would store it.
  int storeDay(TDateTime date, const char* meal, const char* diet, std::vector<TZaiLineRec> foods) {
    KonTree t;
    TreeRootSet(t, KonDayDefName(meal, diet));
    for (const auto& f : foods) TreeShokuhinNodeAdd(t, t.First(), f);
    TcKon k;
    InitMenuRecord(k);
    k.Kind = 1;
    k.MakeDate = date;
    k.MealText = meal;
    k.KonShubetsu = diet;
    k.KonName = KonDayDefName(meal, diet);
    k.MakerCode = "佐藤";
    return KonRegister(k, t, 0, 1);
  }
  // The next showing of a window runs Drive on it (shown, not modal) and
  // answers as the window ended.
  template <class Form>
  void driveNext(const char* name, std::function<void(Form&)> Drive) {
    Dialogs::setPresenter(Dialogs::Kind::Form, name, [Drive](const Dialogs::Request& r) {
      Form* f = std::any_cast<Form*>(r.args);
      f->setResult(0);
      f->show();
      QApplication::processEvents();
      Drive(*f);
      QApplication::processEvents();
      Dialogs::Answer a;
      a.code = f->result();
      f->hide();
      return a;
    });
  }

  testtools::TempHome home_;
  testtools::TempUserHome user_;
  testtools::MenuDbFixture db_;
  std::vector<TZaiLineRec> nextFoods;
};

TEST_F(KonWindows, ModuleSaveQuestionTable) {
  struct Case {
    const char* what;
    bool changed;
    const char* name;
    int foods;      // nodes = 1 + foods
    bool stored;    // a module of that name is stored first (the link label shows it)
    int answer;
    bool asked;
    int newRows;    // master rows added
    bool overwritten;
    bool flag;      // KonHenkouFlag afterwards
    bool goesOn;
  };
  const Case cases[] = {
      {"unchanged", false, "鮭", 2, false, Dialogs::Ok, false, 0, false, false, true},
      {"no name", true, "", 2, false, Dialogs::Ok, false, 0, false, true, true},
      {"root only", true, "鮭", 0, false, Dialogs::Ok, false, 0, false, true, true},
      {"new, OK", true, "鮭", 2, false, Dialogs::Ok, true, 1, false, false, true},
      {"new, Yes not offered", true, "鮭", 2, false, Dialogs::Yes, true, 0, false, true, false},
      {"new, No", true, "鮭", 2, false, Dialogs::No, true, 0, false, true, false},
      {"new, dismissed", true, "鮭", 2, false, Dialogs::None, true, 0, false, true, false},
      {"stored, OK", true, "鮭", 2, true, Dialogs::Ok, true, 1, false, false, true},
      {"stored, Yes", true, "鮭", 2, true, Dialogs::Yes, true, 0, true, false, true},
      {"stored, No", true, "鮭", 2, true, Dialogs::No, true, 0, false, true, false},
      {"stored, dismissed", true, "鮭", 2, true, Dialogs::Cancel, true, 0, false, true, false},
  };
  KonKindSet(0);
  for (const Case& c : cases) {
    TKonMojF f;
    TKEyFm& e = *f.KEyFm1;
    e.FormCustomInit(0);
    KonTree& t = e.TEyTvFm1->MinTree;
    TreeRootSet(t, c.name);
    const TZaiLineRec foods[] = {food("さけ", 80, "10001"), food("食塩", 1, "17012")};
    for (int i = 0; i < c.foods; ++i) TreeShokuhinNodeAdd(t, t.First(), foods[i]);
    int link = 0;
    if (c.stored) {
      TcKon k;
      InitMenuRecord(k);
      k.Kind = 0;
      k.KonName = c.name;
      KonTree one;
      TreeRootSet(one, c.name);
      TreeShokuhinNodeAdd(one, one.First(), foods[0]);
      link = KonSaveFromCtrl(k, one, 2, 0);
      ASSERT_GT(link, 0);
    }
    e.LinkLabelSet(link);
    e.TEyKFm1->EdKonName->setText(sj::toQ(c.name));
    e.TEyKFm1->EdKonBunrui->setText(sj::toQ("主菜"));
    e.KonHenkouFlag = c.changed;
    const int before = rows("KMoj");
    Dialogs::clearHistory();
    Dialogs::setNextAnswer(c.answer);
    const bool goesOn = e.KMojSaveCheck({});
    Dialogs::clearScript();
    EXPECT_EQ(goesOn, c.goesOn) << c.what;
    EXPECT_EQ(Dialogs::history().empty(), !c.asked) << c.what;
    if (c.asked && !Dialogs::history().empty()) {
      const auto& r = Dialogs::history().back();
      EXPECT_EQ(r.text, KMojSaveDefaultMessage) << c.what;
      const auto* a = std::any_cast<MesSelectArgs>(&r.args);
      ASSERT_NE(a, nullptr) << c.what;
      EXPECT_EQ(a->okCaption, "献立Mj新規") << c.what;
      EXPECT_EQ(a->showYes, c.stored) << c.what;  // "献立上書き" only for a stored module
    }
    EXPECT_EQ(rows("KMoj"), before + c.newRows) << c.what;
    EXPECT_EQ(e.KonHenkouFlag, c.flag) << c.what;
    if (c.newRows) {
      EXPECT_GT(e.LinkLabel(), link) << c.what;
      EXPECT_EQ(KonDetailRead(e.LinkLabel(), 0).value().size(), 2u) << c.what;
      EXPECT_EQ(KonHeadRead(e.LinkLabel(), 0).MakeDate, Today()) << c.what;
    } else if (c.overwritten) {
      EXPECT_EQ(e.LinkLabel(), link) << c.what;
      EXPECT_EQ(KonDetailRead(link, 0).value().size(), 2u) << c.what;  // the one stored line became two
    } else {
      EXPECT_EQ(e.LinkLabel(), link) << c.what;
      if (link) {
        EXPECT_EQ(KonDetailRead(link, 0).value().size(), 1u) << c.what;
      }
    }
    f.FormClose();
  }
}

// The "gr" box beside the node's name: a number typed there and Enter sets
// the selected food's grams after the same question as the tree's own entry;
// letters are refused at the key.
TEST_F(KonWindows, TheGramsBoxSetsTheSelectedFoodsAmount) {
  KonKindSet(0);
  TKonMojF f;
  TKEyFm& e = *f.KEyFm1;
  e.FormCustomInit(0);
  KonTree& t = e.TEyTvFm1->MinTree;
  TreeRootSet(t, "鮭の塩焼");
  KonTreeNode* salmon = TreeShokuhinNodeAdd(t, t.First(), food("さけ", 80, "10001"));
  TreeShokuhinNodeAdd(t, t.First(), food("食塩", 1, "17012"));
  t.Select(salmon);
  e.TEyHFm1->Node2EiyouKA_Call(salmon);
  QLineEdit* grams = e.TEyHFm1->NodeRyou;
  grams->clear();
  QTest::keyClicks(grams, QStringLiteral("ab"));
  EXPECT_EQ(grams->text(), QString()) << "letters are refused";
  QTest::keyClicks(grams, QStringLiteral("95.5x"));
  EXPECT_EQ(grams->text(), QStringLiteral("95.5"));
  e.KonHenkouFlag = false;
  Dialogs::clearHistory();
  Dialogs::setNextAnswer(Dialogs::Yes);
  QTest::keyClick(grams, Qt::Key_Return);
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_NE(Dialogs::history()[0].text.find("[ 80 ] を [ 95.5 ]に"), std::string::npos) << Dialogs::history()[0].text;
  EXPECT_EQ(salmon->Data.Line.Amount, 95.5);
  EXPECT_TRUE(e.KonHenkouFlag);
  // No keeps the amount.
  t.Select(salmon);
  grams->setText(QStringLiteral("10"));
  Dialogs::setNextAnswer(Dialogs::No);
  QTest::keyClick(grams, Qt::Key_Return);
  EXPECT_EQ(salmon->Data.Line.Amount, 95.5);
  f.FormClose();
}

// The window's close box asks as "戻る" does: "登録しますか？", "はい" stores,
// No closes without; both windows, each with an edit not yet stored.
TEST_F(KonWindows, TheCloseBoxAsksAsReturnDoes) {
  nextFoods = {food("ごはん", 150, "01088"), food("さけ", 80, "10001")};
  struct Case {
    int answer;
    int stored;  // day-menu rows after the close
  };
  for (const Case c : {Case{Dialogs::No, 0}, Case{Dialogs::Ok, 1}}) {
    TKonDayKey key = KonDayKeyMake("朝", "常食", 0, 1, EncodeDate(2024, 5, 8));
    TWeekCellRec cell;
    bool closed = false;
    driveNext<TKondayF>("KondayF", [&](TKondayF& f) {
      f.KEyFm1->TEyTvFm1->PpMenu1SelSub(0);  // foods added through the food search
      ASSERT_TRUE(f.KEyFm1->KonHenkouFlag);
      Dialogs::clearHistory();
      Dialogs::setNextAnswer(c.answer);
      closed = f.close();
    });
    ShowKonday(key, 1, cell);
    EXPECT_TRUE(closed) << c.answer;
    ASSERT_FALSE(Dialogs::history().empty()) << c.answer;
    EXPECT_EQ(Dialogs::history()[0].text, "登録しますか？") << c.answer;
    EXPECT_EQ(rows("KDay"), c.stored) << c.answer;
  }
  // The module window, nothing changed: it closes without a word.
  KonKindSet(0);
  TKonMojF m;
  m.show();
  QApplication::processEvents();
  m.KEyFm1->KonHenkouFlag = false;
  Dialogs::clearHistory();
  EXPECT_TRUE(m.close());
  EXPECT_TRUE(Dialogs::history().empty());
  // Changed: asked, and No closes it.
  m.show();
  QApplication::processEvents();
  TreeRootSet(m.KEyFm1->TEyTvFm1->MinTree, "鮭の塩焼");
  TreeShokuhinNodeAdd(m.KEyFm1->TEyTvFm1->MinTree, m.KEyFm1->TEyTvFm1->MinTree.First(), food("さけ", 80, "10001"));
  m.KEyFm1->KonHenkouFlag = true;
  Dialogs::clearHistory();
  Dialogs::setNextAnswer(Dialogs::No);
  EXPECT_TRUE(m.close());
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(Dialogs::history()[0].text, "登録しますか？");
}

TEST_F(KonWindows, DayMenuFromAWeekCellIsStoredAndHandedBack) {
  TKonDayKey key = KonDayKeyMake("朝", "常食", 0, 1, EncodeDate(2024, 5, 7));
  nextFoods = {food("ごはん", 150, "01088"), food("さけ", 80, "10001")};
  TWeekCellRec cell;
  driveNext<TKondayF>("KondayF", [](TKondayF& f) {
    TKEyFm& e = *f.KEyFm1;
    EXPECT_TRUE(e.KonFromWeekFlag);
    EXPECT_FALSE(e.TEyKFm1->EdKonMakeDay->isEnabled());  // the key fields are locked
    EXPECT_FALSE(e.TEyKFm1->AsaYoruCBox->isEnabled());
    EXPECT_FALSE(e.TEyKFm1->ShokuShuCBox->isEnabled());
    EXPECT_EQ(e.TEyTvFm1->MinTree.First()->Caption, "朝,常食");
    e.TEyTvFm1->PpMenu1SelSub(0);  // foods added through the food search
    EXPECT_EQ(e.TEyTvFm1->MinTree.Count(), 3);
    e.TEyKFm1->EdYobi3->setText(QStringLiteral("40"));
    e.EyMainMenu(tbSave);
  });
  ASSERT_EQ(ShowKonday(key, 1, cell), QDialog::Accepted);
  EXPECT_FALSE(TKondayF().KEyFm1->KonFromWeekFlag) << "a window opened otherwise";
  const int link = KonDayFind("朝", "常食", EncodeDate(2024, 5, 7), 1);
  ASSERT_GT(link, 0);
  EXPECT_EQ(rows("KDay"), 1);
  EXPECT_EQ(KonDetailRead(link, 1).value().size(), 2u);
  EXPECT_EQ(cell.Link, link);
  EXPECT_EQ(cell.Servings, 40);

  // Opened again and saved again: still one master row for the key.
  driveNext<TKondayF>("KondayF", [link](TKondayF& f) {
    EXPECT_EQ(f.KEyFm1->LinkLabel(), link);
    EXPECT_EQ(f.KEyFm1->TEyTvFm1->MinTree.Count(), 3);
    f.KEyFm1->KonSaveEnd();
  });
  ASSERT_EQ(ShowKonday(key, 1, cell), QDialog::Accepted);
  EXPECT_EQ(rows("KDay"), 1);
}

// A module window opened over the day menu of a week cell (a module made
// from one of its dishes) has its own frame: the day menu stays the cell's,
// its key fields locked, and its save still closes the window.
TEST_F(KonWindows, AModuleMadeFromADishLeavesTheWeekCellsDayMenuAsItWas) {
  const TKonDayKey key = KonDayKeyMake("朝", "常食", 0, 1, EncodeDate(2024, 5, 7));
  nextFoods = {food("さけ", 80, "10001")};
  Dialogs::setPresenter(Dialogs::Kind::Form, "KMojNewMakeF", [](const Dialogs::Request&) {
    Dialogs::Answer a;
    a.code = Dialogs::Ok;
    return a;
  });
  TWeekCellRec cell;
  driveNext<TKondayF>("KondayF", [this](TKondayF& f) {
    TKEyFm& e = *f.KEyFm1;
    e.TEyTvFm1->PpMenu1SelSub(0);  // a food from the food search
    KonTree& t = e.TEyTvFm1->MinTree;
    ASSERT_EQ(t.Count(), 2);
    t.Select(t.First()->Child(0));
    driveNext<TKonMojF>("KonMojF", [](TKonMojF& m) {
      m.KEyFm1->KonHenkouFlag = false;
      m.KEyFm1->RetBtn->click();
    });
    KonMojFromNodeRefer(e);
    EXPECT_TRUE(e.KonFromWeekFlag);
    EXPECT_FALSE(e.TEyKFm1->AsaYoruCBox->isEnabled());
    e.EyMainMenu(tbSave);
  });
  ASSERT_EQ(ShowKonday(key, 1, cell), QDialog::Accepted);
  EXPECT_EQ(cell.Link, KonDayFind("朝", "常食", EncodeDate(2024, 5, 7), 1));
  EXPECT_GT(cell.Link, 0);
}

TEST_F(KonWindows, RefusedDaySaveKeepsTheWindowOpen) {
  TKonDayKey key = KonDayKeyMake("", "常食", 0, 1, EncodeDate(2024, 5, 7));  // no meal: the core refuses
  nextFoods = {food("ごはん", 150, "01088")};
  TWeekCellRec cell;
  cell.Link = 99;
  driveNext<TKondayF>("KondayF", [](TKondayF& f) {
    TKEyFm& e = *f.KEyFm1;
    e.TEyTvFm1->PpMenu1SelSub(0);
    e.SaveEndBtn->click();
    QApplication::processEvents();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.result(), 0);
    EXPECT_TRUE(e.KonHenkouFlag);  // the edits stay
    EXPECT_EQ(e.TEyTvFm1->MinTree.Count(), 2);
    ASSERT_FALSE(Dialogs::history().empty());
    EXPECT_EQ(Dialogs::history().back().text, "ﾃﾞ-ﾀ 不備です登録出来ません");
    Dialogs::setNextAnswer(Dialogs::No);  // "登録しますか？" answered No: ends without saving
    e.RetBtn->click();
  });
  EXPECT_EQ(ShowKonday(key, 1, cell), 3);
  EXPECT_EQ(cell.Link, 0);  // not OK: the cell stays empty
  EXPECT_EQ(rows("KDay"), 0);
}

TEST_F(KonWindows, ADateThatIsNoDateIsRefusedAndNeverTakenAsToday) {
  sysclock::setFixed(EncodeDate(2024, 5, 7) + 0.5);
  TKonDayKey key = KonDayKeyMake("朝", "常食", 0, 1, EncodeDate(2024, 5, 7));
  nextFoods = {food("ごはん", 150, "01088")};
  TWeekCellRec cell;
  driveNext<TKondayF>("KondayF", [](TKondayF& f) {
    TKEyFm& e = *f.KEyFm1;
    e.TEyTvFm1->PpMenu1SelSub(0);
    e.TEyKFm1->EdKonMakeDay->setText(QStringLiteral("2024/13/45"));
    e.SaveEndBtn->click();
    QApplication::processEvents();
    EXPECT_TRUE(f.isVisible());
    ASSERT_FALSE(Dialogs::history().empty());
    EXPECT_EQ(Dialogs::history().back().text, KEyBadDateText);
    Dialogs::setNextAnswer(Dialogs::No);
    e.RetBtn->click();
  });
  EXPECT_EQ(ShowKonday(key, 0, cell), 3);
  EXPECT_EQ(rows("KDay"), 0);  // today's place got nothing
  sysclock::clearFixed();
}

TEST_F(KonWindows, SearchReplaceThenDeleteKeepsThePastMenu) {
  const int past = storeDay(EncodeDate(2024, 5, 1), "朝", "常食", {food("ごはん", 150, "01088")});
  ASSERT_GT(past, 0);
  screens::daySearchPick.install([past](const std::string&, int, int) {
    return TKEyPicked{past, "朝", "常食", EncodeDate(2024, 5, 1)};
  });
  TKonDayKey key = KonDayKeyMake("朝", "常食", 0, 1, EncodeDate(2024, 5, 7));
  TWeekCellRec cell;
  driveNext<TKondayF>("KondayF", [](TKondayF& f) {
    TKEyFm& e = *f.KEyFm1;
    e.EyMainMenu(tbSearch);
    EXPECT_EQ(e.TEyTvFm1->MinTree.Count(), 2);  // the past menu's foods
    EXPECT_EQ(e.LinkLabel(), 0);                // the new slot's own link
    EXPECT_EQ(e.Current().KonLink, 0);
    const TcKon h = e.HeaderRead();
    EXPECT_EQ(h.MakeDate, EncodeDate(2024, 5, 7));  // the edited slot's key
    EXPECT_FALSE(e.TEyKFm1->EdKonMakeDay->isEnabled());
    Dialogs::setNextAnswer(Dialogs::Yes);
    e.EyMainMenu(tbDelete);
  });
  EXPECT_EQ(ShowKonday(key, 1, cell), 3);
  EXPECT_TRUE(KonFindLink(past, 1));  // "削除" never reaches the picked menu
  EXPECT_EQ(rows("KDay"), 1);
}

TEST_F(KonWindows, ModuleMadeWithTheDialogSavedOverAndDeleted) {
  KMojNewMakeForm.install(KMojNewMakePresent);
  Dialogs::setPresenter(Dialogs::Kind::Form, "KMojNewMakeF", [](const Dialogs::Request& r) {
    TKMojNewMakeF* d = std::any_cast<TKMojNewMakeF*>(r.args);
    d->setResult(0);
    d->show();
    QApplication::processEvents();
    QInputMethodEvent commit;
    commit.setCommitString(sj::toQ("鮭の塩焼き"));
    QApplication::sendEvent(d->EdName, &commit);
    QTest::keyClick(d->EdName, Qt::Key_Return);
    QTest::keyClick(d->EdCode, Qt::Key_Down);
    d->OkBtn->setFocus();
    QTest::keyClick(d->OkBtn, Qt::Key_Return);
    QApplication::processEvents();
    Dialogs::Answer a;
    a.code = d->result() == QDialog::Accepted ? Dialogs::Ok : Dialogs::Cancel;
    d->hide();
    return a;
  });
  nextFoods = {food("さけ", 80, "10001"), food("食塩", 1, "17012")};
  driveNext<TKonMojF>("KonMojF", [this](TKonMojF& f) {
    TKEyFm& e = *f.KEyFm1;
    e.EyMainMenu(tbNew);  // the dialog, then the food search at once
    KonTree& t = e.TEyTvFm1->MinTree;
    ASSERT_EQ(t.Count(), 3);
    EXPECT_EQ(t.First()->Caption, "鮭の塩焼き");
    Dialogs::setNextAnswer(Dialogs::Ok);  // "献立Mj新規"
    e.EyMainMenu(tbSave);
    const int link = e.LinkLabel();
    ASSERT_GT(link, 0);
    EXPECT_EQ(rows("KMoj"), 1);
    EXPECT_EQ(KonHeadRead(link, 0).KonName.str(), "鮭の塩焼き");
    EXPECT_EQ(NameNumberRowNumber(e.RecentRows.front()), link);

    nextFoods = {food("ごはん", 150, "01088")};
    e.TEyTvFm1->PpMenu1SelSub(0);
    Dialogs::setNextAnswer(Dialogs::Yes);  // "献立上書き"
    e.EyMainMenu(tbSave);
    EXPECT_EQ(rows("KMoj"), 1);
    EXPECT_EQ(KonDetailRead(link, 0).value().size(), 3u);

    Dialogs::setNextAnswer(Dialogs::Yes);
    e.EyMainMenu(tbDelete);
    EXPECT_EQ(rows("KMoj"), 0);
    EXPECT_EQ(rows("KMojs"), 0);
    EXPECT_TRUE(t.Empty());
    EXPECT_EQ(e.LinkLabel(), 0);
    EXPECT_TRUE(f.isVisible());  // a module window stays open
    e.RetBtn->click();
  });
  ShowKonMoj();
  EXPECT_EQ(konSession().KonKind, 1);  // the kind comes back
  // The recent list was written when the window closed.
  EXPECT_EQ(KEyMojListLoad(1).size(), 1u);
}

TEST_F(KonWindows, HandOverOfADishTreeAndAChildDialogInBetween) {
  KonTree& prepared = KDumyF().Handover;
  TreeRootSet(prepared, "x");
  for (const char* g : {"主食", "汁物", "主菜"}) {
    TNodeDataRec d;
    d.Line.Name = g;
    prepared.AddChild(prepared.First(), KonNodeKind::Group, g, d);
  }
  konSession().KonHandover.Flag = 2;
  konSession().RefTcKon = {};
  InitMenuRecord(konSession().RefTcKon);
  konSession().RefTcKon.MakerCode = "佐藤";
  TKonDayKey key = KonDayKeyMake("朝", "一般食", 0, 1, EncodeDate(2024, 5, 8));
  TWeekCellRec cell;
  driveNext<TKondayF>("KondayF", [](TKondayF& f) {
    TKEyFm& e = *f.KEyFm1;
    KonTree& t = e.TEyTvFm1->MinTree;
    ASSERT_EQ(t.TopCount(), 1);
    EXPECT_EQ(t.First()->Caption, "朝,一般食");
    ASSERT_EQ(t.First()->ChildCount(), 3);
    EXPECT_EQ(t.First()->Child(2)->Caption, "主菜");
    EXPECT_EQ(konSession().KonHandover.Flag, 0);  // used and cleared
    EXPECT_TRUE(KDumyF().Handover.Empty());

    // A module added to the recent list, then a food search opened and
    // closed: the window is not set up again.
    e.MojCbx_Pls("鮭の塩焼き", 7);
    screens::pickFoods.install([&f](int, const std::string&, double, const TEiyouSelRec&, std::vector<TZaiLineRec>&) {
      QDialog child(&f);
      QTimer::singleShot(0, &child, &QDialog::reject);
      child.exec();
      return false;
    });
    e.TEyTvFm1->PpMenu1SelSub(0);
    QApplication::processEvents();
    EXPECT_EQ(t.First()->ChildCount(), 3);
    ASSERT_FALSE(e.RecentRows.empty());
    EXPECT_EQ(NameNumberRowNumber(e.RecentRows.front()), 7);
    EXPECT_EQ(e.MojCBx1->count(), 1);
    e.RetBtn->click();
  });
  ShowKonday(key, 1, cell);
  EXPECT_EQ(NameNumberRowNumber(KEyMojListLoad(1).front()), 7);  // kept until the close wrote it
}

// A handed-over tree of dishes with their foods shows its weight in the
// header, as the nutrient pane below sums it, with and without a photo.
TEST_F(KonWindows, AHandedOverTreeShowsItsWeight) {
  for (const char* code : {"01088", "10001"}) {
    TFoodValues v;
    v.Code = code;
    v.Group = 1;
    v.Item[1] = 150;
    foodIndex().FoodValues.Put(v);
  }
  for (const char* photo : {"", "new.jpg"}) {
    KonTree& prepared = KDumyF().Handover;
    TreeRootSet(prepared, "x");
    const std::pair<const char*, TZaiLineRec> dishes[] = {{"主食", food("ごはん", 150, "01088")},
                                                          {"主菜", food("さけ", 80.5, "10001")}};
    for (const auto& [dish, line] : dishes) {
      TNodeDataRec d;
      d.Line.Name = dish;
      KonTreeNode* g = prepared.AddChild(prepared.First(), KonNodeKind::Group, dish, d);
      TreeShokuhinNodeAdd(prepared, g, line);
    }
    konSession().KonHandover.Flag = 2;
    konSession().KonHandover.PhotoName = photo;
    konSession().RefTcKon = {};
    InitMenuRecord(konSession().RefTcKon);
    TWeekCellRec cell;
    std::string weight;
    driveNext<TKondayF>("KondayF", [&](TKondayF& f) {
      weight = sj::fromQ(f.KEyFm1->TEyKFm1->StMgr->text());
      f.KEyFm1->KonHenkouFlag = false;
      f.KEyFm1->RetBtn->click();
    });
    ShowKonday(KonDayKeyMake("昼", "一般食", 0, 2, EncodeDate(2024, 5, 8)), 1, cell);
    EXPECT_EQ(weight, "230.5") << "photo '" << photo << "'";
  }
}

// A module window shown with the grilled-fish lunch in its tree: its editor.
TKEyFm& shownWithFishLunch(TKonMojF& f) {
  TKEyFm& e = *f.KEyFm1;
  e.FormCustomInit(0);
  f.show();
  QApplication::processEvents();
  testtools::treeBuild(e.TEyTvFm1->MinTree,
                       "R 焼き魚定食\n  G 主菜\n    F さけ 80 10001\n  G 主食\n    F ごはん 150 01088\n");
  return e;
}

// "挿入" and "貼付" from the reference half change the edited tree: the
// header's weight is summed at once, before any other click.
TEST_F(KonWindows, AnInsertOrAPasteFromTheReferenceHalfSumsTheMenuAtOnce) {
  for (const char* code : {"01088", "10001", "11115"}) {
    TFoodValues v;
    v.Code = code;
    v.Group = 1;
    v.Item[1] = 150;
    foodIndex().FoodValues.Put(v);
  }
  KonKindSet(0);
  struct Case {
    const char* what;
    bool paste;  // "貼付" replaces the selected dish, "挿入" adds before it
    const char* weight;
  };
  const Case cases[] = {{"挿入", false, "411.0"}, {"貼付", true, "331.0"}};
  for (const Case& c : cases) {
    TKonMojF f;
    TKEyFm& e = shownWithFishLunch(f);
    KonTree& t = e.TEyTvFm1->MinTree;
    KonTree& ref = e.TEyTvFm1->SubTree;
    KonTreeNode* soup =
        testtools::treeBuild(ref, "R 豚汁\n  G 汁\n    F 豚肉 30 11115\n    F だいこん 151 01088\n")[1];
    TreeRyouSum(*t.First());
    TreeRyouSum(*ref.First());
    e.TEyTvFm1->tvSanshouOpen();
    e.Call_EiyouRecalc();
    ASSERT_EQ(sj::fromQ(e.TEyKFm1->StMgr->text()), "230.0") << c.what;
    t.Select(t.First()->Child(0));
    ref.Select(soup);
    Dialogs::setNextAnswer(Dialogs::No);  // "参照元のMoj名を、使用しますか？"
    if (c.paste) e.TEyTvFm1->PasteBtnClick();
    else e.TEyTvFm1->InsertBtnClick();
    EXPECT_EQ(sj::fromQ(e.TEyKFm1->StMgr->text()), c.weight) << c.what;
    Dialogs::clearScript();
    e.KonHenkouFlag = false;
    f.FormClose();
    f.hide();
  }
}

TEST_F(KonWindows, ModuleTextImportAndItsSaveQuestion) {
  KonKindSet(0);
  InitCookFolders();
  const std::string file = programPaths().CookTxtDir + "sake.txt";
  SaveTextFile({"名前=鮭の塩焼き", "読み=ｼｬｹ", "写真=sake.jpg", "作成者=山田", "-", "さけ,80,10001,200,",
                "食塩,1,17012,200,", "****", "塩をふって焼く", "****"},
               file, 0);
  TKonMojF f;
  TKEyFm& e = *f.KEyFm1;
  e.FormCustomInit(0);
  f.show();
  QApplication::processEvents();
  Dialogs::setNextFileName(syspath::toSys(file));
  ASSERT_TRUE(f.TextRClick());
  KonTree& t = e.TEyTvFm1->MinTree;
  EXPECT_EQ(t.Count(), 3);
  EXPECT_EQ(sj::fromQ(e.TEyKFm1->EdKonName->text()), "鮭の塩焼き");
  EXPECT_EQ(TextToLines(sj::fromQ(e.TEyKFm1->EdKonMemo->toPlainText())), std::vector<std::string>{"塩をふって焼く"});
  EXPECT_EQ(TextToLines(sj::fromQ(e.TEyKFm1->EdAtnMemo->toPlainText())).size(), 2u);
  EXPECT_TRUE(e.Current().Memo2.empty());  // the photo chooser found nothing
  EXPECT_TRUE(e.KonHenkouFlag);

  // The next import asks first; No stops it, the imported module stays.
  Dialogs::setNextAnswer(Dialogs::No);
  Dialogs::setNextFileName(syspath::toSys(file));
  EXPECT_FALSE(f.TextRClick());
  EXPECT_EQ(t.Count(), 3);
  EXPECT_EQ(rows("KMoj"), 0);
  Dialogs::clearScript();
  f.FormClose();
  f.hide();
}

TEST_F(KonWindows, EnterInTheNameBoxOpensNoWindow) {
  KonKindSet(0);
  TKonMojF f;
  TKEyFm& e = *f.KEyFm1;
  e.FormCustomInit(0);
  f.show();
  QApplication::processEvents();
  int picks = 0;
  screens::pickPhoto.install([&](int, const std::string&, const std::string&) -> std::optional<std::string> {
    ++picks;
    return std::nullopt;
  });
  Dialogs::clearHistory();
  e.TEyKFm1->EdKonName->setFocus();
  QInputMethodEvent typed;  // typed through the input method, as Japanese is
  typed.setCommitString(QStringLiteral(u"煮物"));
  QApplication::sendEvent(e.TEyKFm1->EdKonName, &typed);
  QTest::keyClick(e.TEyKFm1->EdKonName, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(picks, 0);
  EXPECT_TRUE(Dialogs::history().empty());
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(e.TEyKFm1->EdKonName->text(), QStringLiteral(u"煮物"));
  screens::pickPhoto.uninstall();
  f.FormClose();
  f.hide();
}

TEST_F(KonWindows, GalleryOfBothWindows) {
  const QFont oldFont = QApplication::font();
  QApplication::setFont(QFont("Noto Sans CJK JP", 9));
  const int link = storeDay(EncodeDate(2024, 5, 7), "昼", "常食",
                            {food("ごはん", 150, "01088"), food("さけ", 80, "10001"), food("食塩", 1, "17012")});
  FoodValueCacheLoad(db_.db, foodIndex().FoodValues);
  TKonDayKey key = KonDayKeyMake("昼", "常食", link, 1, EncodeDate(2024, 5, 7));
  TWeekCellRec cell;
  driveNext<TKondayF>("KondayF", [](TKondayF& f) {
    f.resize(1100, 720);
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(QString::fromStdString(testtools::galleryDir() + "/Planning_TKondayF.png")));
    // The nutrient pane's rows fit the window's font, and several of them show.
    for (TSmartGrid* g : {f.KEyFm1->TEyHFm1->SG1, f.KEyFm1->TEyHFm1->SG2})
      EXPECT_GE(g->DefaultRowHeight(), g->fontMetrics().height() + 4) << g->objectName().toStdString();
    EXPECT_GE(f.KEyFm1->TEyHFm1->SG1->VisibleRowCount(), 3);
    f.KEyFm1->RetBtn->click();
  });
  ShowKonday(key, 0, cell);

  KonKindSet(0);
  TKonMojF m;
  m.KEyFm1->FormCustomInit(0);
  KonTree& t = m.KEyFm1->TEyTvFm1->MinTree;
  TreeRootSet(t, "鮭の塩焼き")->Caption = "鮭の塩焼き";
  TreeShokuhinNodeAdd(t, t.First(), food("さけ", 80, "10001"));
  TreeShokuhinNodeAdd(t, t.First(), food("食塩", 1, "17012"));
  TcKon k;
  InitMenuRecord(k);
  k.KonName = "鮭の塩焼き";
  k.KonCode = "ｼｬｹﾉｼｵﾔｷ";
  k.KonShubetsu = "主菜";
  k.MakerCode = "山田";
  k.Memo = "塩をふって焼く";
  m.KEyFm1->HeaderShow(k);
  m.KEyFm1->Call_EiyouRecalc();
  m.resize(1100, 720);
  m.show();
  QApplication::processEvents();
  EXPECT_TRUE(m.grab().save(QString::fromStdString(testtools::galleryDir() + "/Planning_TKonMojF.png")));
  m.FormClose();
  m.hide();
  QApplication::setFont(oldFont);
}


TEST_F(KonWindows, EverySaveClosesTheReferenceViewFirst) {
  const int ref = storeDay(EncodeDate(2024, 4, 1), "夕", "常食", {food("ごはん", 150, "01088")});
  screens::daySearchAt.install([ref](const std::string&, TDateTime, int) {
    return TKEyPicked{ref, "夕", "常食", EncodeDate(2024, 4, 1)};
  });
  TKonDayKey key = KonDayKeyMake("朝", "常食", 0, 1, EncodeDate(2024, 5, 7));
  nextFoods = {food("さけ", 80, "10001"), food("食塩", 1, "17012")};
  TWeekCellRec cell;
  driveNext<TKondayF>("KondayF", [](TKondayF& f) {
    TKEyFm& e = *f.KEyFm1;
    e.TEyTvFm1->PpMenu1SelSub(0);
    e.EyMainMenu(tbSanshou);  // the reference menu beside the edited one
    ASSERT_TRUE(e.SanshouOpened());
    EXPECT_EQ(e.HeaderRead().MakeDate, EncodeDate(2024, 4, 1));  // the header shows the reference
    EXPECT_FALSE(e.SaveEndBtn->isVisible());
    e.TEyTvFm1->EditorCommand(5);  // the tree pop-up's "登録終了" is still reachable
    EXPECT_FALSE(e.SanshouOpened());
  });
  ASSERT_EQ(ShowKonday(key, 1, cell), QDialog::Accepted);
  EXPECT_EQ(KonDetailRead(ref, 1).value().size(), 1u);  // the reference menu is as it was
  const int link = KonDayFind("朝", "常食", EncodeDate(2024, 5, 7), 1);
  ASSERT_GT(link, 0);
  EXPECT_EQ(KonDetailRead(link, 1).value().size(), 2u);
  EXPECT_EQ(rows("KDay"), 2);
}

TEST_F(KonWindows, ModuleFromANodeIsHandedBackOnlyWhenStoredThere) {
  KonTree day;
  TreeRootSet(day, "朝,常食");
  TNodeDataRec g;
  g.Line.Name = "鮭の塩焼き";
  KonTreeNode* dish = day.AddChild(day.First(), KonNodeKind::Group, "鮭の塩焼き", g);
  for (const TZaiLineRec& l : {food("さけ", 80, "10001"), food("食塩", 1, "17012")}) {
    TNodeDataRec d;
    d.Line = l;
    day.AddChild(dish, KonNodeKind::Food, l.Name.str(), d);
  }
  day.Select(dish);
  const int loaded = [&] {
    TcKon k;
    InitMenuRecord(k);
    k.Kind = 0;
    k.KonName = "既存";
    KonTree t;
    TreeRootSet(t, "既存");
    TreeShokuhinNodeAdd(t, t.First(), food("ごはん", 150, "01088"));
    return KonSaveFromCtrl(k, t, 2, 0);
  }();
  Dialogs::setPresenter(Dialogs::Kind::Form, "KMojNewMakeF", [](const Dialogs::Request&) {
    Dialogs::Answer a;
    a.code = Dialogs::Ok;
    return a;
  });
  // Stored in the window: link and name come back.
  driveNext<TKonMojF>("KonMojF", [](TKonMojF& f) {
    EXPECT_TRUE(f.KonMojFromNodeFlag);
    TKEyFm& e = *f.KEyFm1;
    EXPECT_EQ(e.TEyTvFm1->MinTree.Count(), 3);
    EXPECT_EQ(sj::fromQ(e.TEyKFm1->EdKonName->text()), "鮭の塩焼き");
    e.TEyKFm1->EdKonBunrui->setText(sj::toQ("主菜"));
    Dialogs::setNextAnswer(Dialogs::Ok);
    e.EyMainMenu(tbSave);
    e.RetBtn->click();
  });
  std::int32_t link = 0;
  std::string name;
  bool changed = true;  // the day menu's change mark
  EXPECT_TRUE(KonMojFromNode(day, link, name, &changed));
  EXPECT_GT(link, 0);
  EXPECT_EQ(name, "鮭の塩焼き");
  EXPECT_FALSE(changed) << "the mark the module window closed with, the module stored";
  {
    TKonMojF other;  // a module window opened otherwise
    EXPECT_FALSE(other.KonMojFromNodeFlag);
  }

  // A module only loaded in the window was not made from the node.
  driveNext<TKonMojF>("KonMojF", [loaded](TKonMojF& f) {
    f.KEyFm1->LinkNo2Form(0, loaded);
    EXPECT_EQ(f.KEyFm1->Current().KonLink, loaded);
    f.KEyFm1->KonHenkouFlag = false;
    f.KEyFm1->RetBtn->click();
  });
  EXPECT_FALSE(KonMojFromNode(day, link, name));
  EXPECT_EQ(link, 0);
}

// The module window opened on a dish of a day menu has a change mark of its
// own: as it closes, stored or not, the day menu's mark is what the day
// menu's own edits made it, so an unsaved day menu still asks before it
// closes and an unchanged one asks nothing.
TEST_F(KonWindows, AModuleMadeFromADishLeavesTheDayMenusChangeMark) {
  struct Case {
    const char* what;
    bool dayChanged;     // the day menu's mark before
    bool moduleChanged;  // the module window's mark as it closes
  };
  const Case cases[] = {
      {"a changed day menu, the module window left unchanged", true, false},
      {"an unchanged day menu, the module window left with a No", false, true},
  };
  Dialogs::setPresenter(Dialogs::Kind::Form, "KMojNewMakeF", [](const Dialogs::Request&) {
    Dialogs::Answer a;
    a.code = Dialogs::Cancel;
    return a;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TKondayF w;
    TKEyFm& e = *w.KEyFm1;
    e.FormCustomInit(1);
    KonTree& t = e.TEyTvFm1->MinTree;
    t.Clear();
    testtools::treeBuild(t, "R 朝,常食 230\n  G 焼き魚 80\n    F さけ 80 10001\n  F ごはん 150 01088\n");
    t.Select(TreeNodeFind(t, "焼き魚"));
    e.KonHenkouFlag = c.dayChanged;
    driveNext<TKonMojF>("KonMojF", [&c](TKonMojF& m) {
      EXPECT_EQ(m.KEyFm1->TEyTvFm1->MinTree.Count(), 2);  // the dish and its food
      m.KEyFm1->KonHenkouFlag = c.moduleChanged;
      Dialogs::setNextAnswer(Dialogs::No);  // "登録しますか？", when asked
      m.KEyFm1->RetBtn->click();
    });
    KonMojFromNodeRefer(e);
    Dialogs::clearScript();
    EXPECT_EQ(e.KonHenkouFlag, c.dayChanged);
  }
}

TEST_F(KonWindows, SimpleMenuMasterStartsFromTheTreeFileOnlyWhenNoneIsStored) {
  SaveTextFile({"簡易", "\t主食", "\t主菜"}, syspath::fromSys(settingsdir::file(KaniTreeFileName)), 0);
  const TKonDayKey key = KaniKeyMake("常食", 1);
  TWeekCellRec cell;
  driveNext<TKondayF>("KondayF", [](TKondayF& f) {
    TKEyFm& e = *f.KEyFm1;
    EXPECT_TRUE(e.KaniMasFlag);
    KonTree& t = e.TEyTvFm1->MinTree;
    ASSERT_EQ(t.TopCount(), 1);
    EXPECT_EQ(t.First()->Caption, "簡易,常食");
    EXPECT_EQ(t.First()->ChildCount(), 2);
    EXPECT_EQ(e.HeaderRead().Memo1.size(), 96u);  // the simple-menu flags
    e.EyMainMenu(tbSave);
  });
  ShowKonday(key, 2, cell);
  const int link = KonDayFind(KaniMealText, "常食", key.Date, 1);
  ASSERT_GT(link, 0);
  SaveTextFile({"別", "\tその他"}, syspath::fromSys(settingsdir::file(KaniTreeFileName)), 0);
  driveNext<TKondayF>("KondayF", [link](TKondayF& f) {
    EXPECT_EQ(f.KEyFm1->LinkLabel(), link);  // the stored one, not the file
    f.KEyFm1->RetBtn->click();
  });
  ShowKonday(key, 2, cell);
  EXPECT_FALSE(TKondayF().KEyFm1->KaniMasFlag) << "a window opened otherwise";
}

TEST_F(KonWindows, WindowSettingsOfTheHostSection) {
  IniWriteStr("KonMojF", "Color", "$00E0FFFF");
  IniWriteStr("KonMojF", "Width", "900");
  IniWriteStr("KonMojF", "Height", "650");
  KonKindSet(0);
  TKonMojF f;
  f.KEyFm1->FormCustomInit(0);
  EXPECT_EQ(f.width(), 900);
  EXPECT_EQ(f.height(), 650);
  EXPECT_EQ(ColorFromQ(f.KEyFm1->palette().color(QPalette::Window)), 0xE0FFFFu);
  f.resize(800, 600);
  f.KEyFm1->BoundsWrite();
  EXPECT_EQ(IniReadStr("KonMojF", "Width", ""), "800");
  EXPECT_EQ(IniReadStr("KondayF", "Width", ""), "");
  f.FormClose();
}


TEST_F(KonWindows, HandedOverPhotoReplacesThePreparedOneOnlyOnYes) {
  struct Case {
    const char* prepared;  // the prepared header's photo
    int answer;
    bool asked;
    const char* shown;
  };
  constexpr Case kCases[] = {
      {"", Dialogs::Yes, false, "new.jpg"},
      {"old.jpg", Dialogs::Yes, true, "new.jpg"},
      {"old.jpg", Dialogs::No, true, "old.jpg"},
  };
  for (const Case& c : kCases) {
    konSession().KonHandover.Flag = 1;
    konSession().KonHandover.PhotoName = "new.jpg";
    InitMenuRecord(konSession().RefTcKon);
    konSession().RefTcKon.MakerCode = "佐藤";
    konSession().RefTcKon.Memo2 = c.prepared;
    TKonDayKey key = KonDayKeyMake("昼", "常食", 0, 1, EncodeDate(2024, 5, 9));
    TWeekCellRec cell;
    bool asked = false;
    Dialogs::setPresenter(Dialogs::Kind::Message, [&](const Dialogs::Request& r) {
      Dialogs::Answer a;
      a.code = Dialogs::No;
      if (r.text == "参照前の料理写真があります。取替えますか？") {
        asked = true;
        a.code = c.answer;
      }
      return a;
    });
    driveNext<TKondayF>("KondayF", [&c](TKondayF& f) {
      EXPECT_EQ(f.KEyFm1->HeaderRead().Memo2, c.shown) << c.prepared << c.answer;
      f.KEyFm1->RetBtn->click();
    });
    EXPECT_EQ(ShowKonday(key, 1, cell), 3);
    EXPECT_EQ(asked, c.asked) << c.prepared << c.answer;
    Dialogs::clearScript();
  }
}


// A photo-only cell filled through a wizard: the cell's photo and the
// wizard's copy are both offered, and once the window is closed the one no
// menu names any more is gone from the image folder, whichever was kept.
TEST_F(KonWindows, APhotoOnlyCellFilledThroughAWizardLeavesNoPhotoNoMenuNames) {
  struct Case {
    const char* what;
    int answer;  // to "参照前の料理写真があります。取替えますか？"
    bool save;
    const char* named;  // the photo the cell's menu names afterwards
    const char* gone;
  };
  const Case cases[] = {
      {"the cell's photo taken back, stored", Dialogs::Yes, true, "cell.jpg", "wiz.jpg"},
      {"the wizard's photo kept, stored", Dialogs::No, true, "wiz.jpg", "cell.jpg"},
      {"left without storing", Dialogs::Yes, false, "cell.jpg", "wiz.jpg"},
  };
  const TDateTime date = EncodeDate(2024, 5, 10);
  const std::string folder = ImageFolderOfKind(1);
  QDir().mkpath(syspath::toQ(folder));
  for (const Case& c : cases) {
    for (const char* name : {"cell.jpg", "wiz.jpg"}) {
      QFile file(syspath::toQ(syspath::join(folder, name)));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(name);
    }
    const int old = KonDayFind("昼", "常食", date, 1);
    if (old > 0) KonDelete(old, 1);
    const int photoOnly = storeDay(date, "昼", "常食", {});
    KonPhotoNameSet(1, photoOnly, "cell.jpg");
    // What the week and the dish-slot wizard hand over.
    KonTree& prepared = KDumyF().Handover;
    TreeRootSet(prepared, "x");
    TNodeDataRec d;
    d.Line.Name = "主食";
    TreeShokuhinNodeAdd(prepared, prepared.AddChild(prepared.First(), KonNodeKind::Group, "主食", d),
                        food("ごはん", 150, "01088"));
    konSession().KonHandover.Flag = 2;
    konSession().KonHandover.Link = photoOnly;
    konSession().KonHandover.PhotoName = "cell.jpg";
    InitMenuRecord(konSession().RefTcKon);
    KonDayHeadSet(konSession().RefTcKon, "昼", "常食", 1, date);
    konSession().RefTcKon.Memo2 = "wiz.jpg";
    Dialogs::setPresenter(Dialogs::Kind::Message, [&c](const Dialogs::Request& r) {
      Dialogs::Answer a;
      a.code = r.text == "参照前の料理写真があります。取替えますか？" ? c.answer : Dialogs::Ok;
      return a;
    });
    driveNext<TKondayF>("KondayF", [&c](TKondayF& f) {
      if (c.save) {
        f.KEyFm1->SaveEndBtn->click();
      } else {
        f.KEyFm1->KonHenkouFlag = false;
        f.KEyFm1->RetBtn->click();
      }
    });
    TWeekCellRec cell;
    ShowKonday(KonDayKeyMake("昼", "常食", 0, 1, date), 1, cell);
    Dialogs::clearScript();
    const int now = KonDayFind("昼", "常食", date, 1);
    ASSERT_GT(now, 0) << c.what;
    EXPECT_EQ(KonHeadRead(now, 1).Memo2, c.named) << c.what;
    EXPECT_TRUE(QFile::exists(syspath::toQ(syspath::join(folder, c.named)))) << c.what;
    EXPECT_FALSE(QFile::exists(syspath::toQ(syspath::join(folder, c.gone)))) << c.what;
  }
}

// "登録" is hidden while the reference half holds a copy: after "参照へ" and
// "切取", and when the half is opened by its button; it shows again when the
// half is closed.
TEST_F(KonWindows, TheReferenceHalfHidesTheSaveButtonsWhileItIsOpen) {
  KonKindSet(0);
  struct Case {
    const char* what;
    bool cut;
  };
  for (const Case c : {Case{"参照へ", false}, Case{"切取", true}}) {
    TKonMojF f;
    TKEyFm& e = shownWithFishLunch(f);
    KonTree& t = e.TEyTvFm1->MinTree;
    t.Select(t.First()->Child(0));
    const auto saveShown = [&e] { return e.SaveEndBtn->isVisible() || e.ToolBtns[tbSave]->isVisible(); };
    ASSERT_TRUE(e.SaveEndBtn->isVisible()) << c.what;
    ASSERT_TRUE(e.ToolBtns[tbSave]->isVisible()) << c.what;
    if (c.cut) e.TEyTvFm1->CutOutBtnClick();
    else e.TEyTvFm1->CopyOutBtnClick();
    EXPECT_TRUE(e.TEyTvFm1->SanshouOpened) << c.what;
    EXPECT_FALSE(saveShown()) << c.what;
    e.TEyTvFm1->TBtnSanshouWinClick();  // closed
    EXPECT_TRUE(e.SaveEndBtn->isVisible()) << c.what;
    EXPECT_TRUE(e.ToolBtns[tbSave]->isVisible()) << c.what;
    e.TEyTvFm1->TBtnSanshouWinClick();  // open again
    EXPECT_FALSE(saveShown()) << c.what;
    e.KonHenkouFlag = false;
    f.FormClose();
    f.hide();
  }
}

TEST_F(KonWindows, ModuleSaveAndEndStaysOpenAfterANo) {
  KonKindSet(0);
  nextFoods = {food("さけ", 80, "10001")};
  driveNext<TKonMojF>("KonMojF", [this](TKonMojF& f) {
    TKEyFm& e = *f.KEyFm1;
    KonTree& t = e.TEyTvFm1->MinTree;
    TreeRootSet(t, "鮭");
    e.TEyTvFm1->PpMenu1SelSub(0);
    e.TEyKFm1->EdKonName->setText(sj::toQ("鮭"));
    e.TEyKFm1->EdKonBunrui->setText(sj::toQ("主菜"));
    Dialogs::setNextAnswer(Dialogs::No);
    e.SaveEndBtn->click();  // "登録．終了" answered No
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.result(), 0);
    EXPECT_EQ(rows("KMoj"), 0);
    Dialogs::setNextAnswer(Dialogs::Ok);
    e.SaveEndBtn->click();  // now stored: the window closes with OK
    EXPECT_EQ(rows("KMoj"), 1);
  });
  ShowKonMoj();
  EXPECT_EQ(IniReadStr("KonMojF", "Width", "").empty(), false);  // the bounds were written
}

// The window opens with the pointer on the edited tree and the nutrient
// pane's column of the selected node chosen; a reference menu opens whole
// when short and to its dishes when long, and the edited tree keeps the
// folds the user made.
TEST_F(KonWindows, TheEditorOpensOnItsTreeAndAReferenceOpensByItsLength) {
  auto storeTree = [](TDateTime date, const char* meal, int dishes, int foods) {
    KonTree t;
    std::string outline = std::string("R ") + KonDayDefName(meal, "常食") + "\n";
    for (int d = 0; d < dishes; ++d) {
      outline += "  G 料理" + std::to_string(d) + "\n";
      for (int i = 0; i < foods; ++i) outline += "    F ごはん 10 01088\n";
    }
    testtools::treeBuild(t, outline);
    TcKon k;
    InitMenuRecord(k);
    k.Kind = 1;
    k.MakeDate = date;
    k.MealText = meal;
    k.KonShubetsu = "常食";
    k.KonName = KonDayDefName(meal, "常食");
    return KonRegister(k, t, 0, 1);
  };
  const int edited = storeTree(EncodeDate(2024, 5, 7), "朝", 2, 2);
  ASSERT_GT(edited, 0);
  struct Case {
    int dishes, foods;
    bool whole;  // the reference's dishes open
  };
  for (const Case c : {Case{2, 3, true}, Case{4, 5, false}}) {
    const int ref = storeTree(EncodeDate(2024, 4, 1), "夕", c.dishes, c.foods);
    screens::daySearchAt.install([ref](const std::string&, TDateTime, int) {
      return TKEyPicked{ref, "夕", "常食", EncodeDate(2024, 4, 1)};
    });
    TKonDayKey key = KonDayKeyMake("朝", "常食", 0, 1, EncodeDate(2024, 5, 7));
    TWeekCellRec cell;
    driveNext<TKondayF>("KondayF", [&](TKondayF& f) {
      TKEyFm& e = *f.KEyFm1;
      KonTreeView* tree = e.TEyTvFm1->TVMin;
      // On the tree, at its middle as laid out when the window opened.
      EXPECT_LE((QCursor::pos() - tree->mapToGlobal(QPoint(tree->width() / 2, tree->height() / 2))).manhattanLength(), 6);
      const TSmartGrid* pane = e.TEyHFm1->SG1;
      EXPECT_EQ(pane->Selection(), (TGridRect{2, 1, 2, pane->RowCount() - 1}));
      e.TEyTvFm1->LevelShow(1);  // the user folds the edited dishes
      e.EyMainMenu(tbSanshou);
      ASSERT_TRUE(e.SanshouOpened());
      for (const KonTreeNode* n : e.TEyTvFm1->MinTree.Nodes()) {
        if (n->Level() == 1) EXPECT_FALSE(n->Expanded) << n->Caption;
      }
      const KonTree& sub = e.TEyTvFm1->SubTree;
      EXPECT_EQ(sub.Count(), 1 + c.dishes * (1 + c.foods));
      EXPECT_TRUE(sub.First()->Expanded);
      for (const KonTreeNode* n : sub.Nodes()) {
        if (n->Level() == 1) EXPECT_EQ(n->Expanded, c.whole) << c.dishes << " " << n->Caption;
      }
      f.KEyFm1->SanshouClose();
      f.KEyFm1->KonHenkouFlag = false;
      f.setResult(3);
    });
    ShowKonday(key, 1, cell);
  }
}

}  // namespace
