// The weekly table's commands on the fixture week: the two-step block edits
// with their scope question, cursor and drag frame; the clicks on headers,
// photo corner and servings box; the day-menu window after the wizards;
// past menus; the typed start day and the activation after a child window.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <array>
#include <vector>

#include "core/data/SysPara.h"
#include "core/exchange/KonTensouLoad.h"
#include "core/seams/Screens.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/QtSjis.h"
#include "planning/seams/Screens.h"
#include "planning/pickers/ZmImage.h"
#include "planning/week/Week.h"
#include "planning/week/WeekKon.h"
#include "platform/Screen.h"
#include "tests/planning/WeekFixture.h"

using namespace testtools;

namespace {

class WeekEdit : public WeekFixture {
 protected:
  void SetUp() override {
    WeekFixture::SetUp();
    // The editor's working folders lie in the test's own folder.
    dataFolder().DataPath = syspath::fromSys(settings.path());
    dataFolder().InitxtDir = dataFolder().DataPath + "/Initxt";
    facility().KonNewMakeMode = 0;
  }
  void TearDown() override {
    seams::uninstallAll();
    WeekFixture::TearDown();
  }
  std::unique_ptr<TWeekFm> open() {
    auto fm = std::make_unique<TWeekFm>();
    fm->resize(1009, 660);
    fm->FramActivate(2);
    fm->show();
    QApplication::processEvents();
    fm->WeekFmActivate();
    return fm;
  }
  // A press on a cell of the grid, as the user makes it.
  static void press(TWeekFm& fm, int c, int r, QPoint at = {}) {
    const QPoint p = at.isNull() ? fm.SG1->CellRect(c, r).center() : at;
    // Far enough apart in time that no two presses make a double click.
    QTest::mousePress(fm.SG1->viewport(), Qt::LeftButton, {}, p, 450);
    QTest::mouseRelease(fm.SG1->viewport(), Qt::LeftButton, {}, p);
  }
  std::vector<std::string> tables() {
    std::vector<std::string> all = f.dump("KDay");
    for (const std::string& r : f.dump("KDays")) all.push_back(r);
    return all;
  }
  // The dish text of the stored day menu of a place ("" when there is none).
  std::string dishAt(const char* diet, const char* meal, TDateTime date) {
    const int link = KonDayFind(meal, diet, date, 1);
    if (link <= 0) return "";
    KonTree t;
    KonLoad2Tree(t, link, 1);
    return t.First() && t.First()->ChildCount() ? t.First()->Child(0)->Caption : "?";
  }
  static Dialogs::Answer scope(int index) {
    Dialogs::Answer a;
    a.code = Dialogs::Yes;
    a.index = index;
    return a;
  }
};

TEST_F(WeekEdit, CopyThreeDaysToTheNextWeekAndAStopInTheQuestionChangesNothing) {
  auto fm = open();
  // Monday to Wednesday, breakfast to supper.
  fm->SG1->SetSelection({2, 1, 4, 3});
  fm->ComWeekEdit(3);
  EXPECT_EQ(fm->EditCursor(), TWeekFm::CursorCopy);
  EXPECT_TRUE(fm->DragFrameOn());
  EXPECT_EQ(weekData().WeekSelSrc, WeekSelMake(2, 1, 4, 3, 7));
  EXPECT_EQ(sj::fromQ(fm->WeekCmBar0->text()), "[コピ－]");
  // The frame follows the pointer while the command waits.
  QMouseEvent move(QEvent::MouseMove, QPoint(300, 200), fm->SG1->viewport()->mapToGlobal(QPoint(300, 200)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(fm->SG1->viewport(), &move);
  EXPECT_EQ(fm->DragFrame().topLeft(), QPoint(300, 200));

  // One week on; a click on the header gives no target and the command waits.
  QTest::mouseClick(fm->KonweekIncBtn, Qt::LeftButton);
  ASSERT_EQ(konSession().WeekStartDate, first + 7);
  const std::vector<std::string> before = tables();
  Dialogs::Answer stop;
  stop.code = Dialogs::No;
  press(*fm, 5, 5);  // a day total: no target
  EXPECT_EQ(fm->EditCursor(), TWeekFm::CursorCopy);
  EXPECT_TRUE(Dialogs::history().empty());
  // "中止" in the question: the tables as they were, the command ended.
  Dialogs::setNextAnswer(stop);
  press(*fm, 2, 1);
  EXPECT_EQ(tables(), before);
  EXPECT_EQ(fm->EditCursor(), 0);
  EXPECT_FALSE(fm->DragFrameOn());
  EXPECT_EQ(weekData().WeekSelSrc, WeekSelInit());

  // Again, answered with the shown diet type: the block lands on Monday .. Wednesday of this week.
  QTest::mouseClick(fm->KonweekDicBtn, Qt::LeftButton);
  fm->SG1->SetSelection({2, 1, 4, 3});
  fm->ComWeekEdit(3);
  QTest::mouseClick(fm->KonweekIncBtn, Qt::LeftButton);
  Dialogs::setNextAnswer(scope(0));
  press(*fm, 2, 1);
  ASSERT_EQ(Dialogs::history().back().items.front(), "常食");
  for (int d = 1; d <= 3; ++d)
    for (const char* m : {"朝", "夕"})
      EXPECT_EQ(dishAt("常食", m, first + 7 + d), dishAt("常食", m, first + d)) << d << m;
  EXPECT_EQ(dishAt("常食", "昼", first + 8), "写真の皿");  // Monday's later lunch came along
  EXPECT_EQ(fm->EditCursor(), 0);
  EXPECT_FALSE(fm->DragFrameOn());
  EXPECT_EQ(weekData().WeekSelSrc, WeekSelInit());
  EXPECT_EQ(weekData().WeekSelDst, WeekSelInit());
}

TEST_F(WeekEdit, ExchangeCutPasteAndDeleteOnTheWeek) {
  auto fm = open();
  // Exchange Tuesday's breakfast with Friday's.
  fm->SG1->SetSelection({3, 1, 3, 1});
  fm->ComWeekEdit(1);
  EXPECT_EQ(fm->EditCursor(), TWeekFm::CursorExchange);
  Dialogs::setNextAnswer(scope(0));
  press(*fm, 6, 1);
  EXPECT_EQ(dishAt("常食", "朝", first + 2), "主菜5朝");
  EXPECT_EQ(dishAt("常食", "朝", first + 5), "主菜2朝");
  // Cut Saturday's supper and paste it on Sunday's: Saturday is empty.
  fm->SG1->SetSelection({7, 3, 7, 3});
  fm->ComWeekEdit(2);
  EXPECT_EQ(fm->EditCursor(), TWeekFm::CursorCutPaste);
  Dialogs::setNextAnswer(scope(0));
  press(*fm, 1, 3);
  EXPECT_EQ(dishAt("常食", "夕", first), "主菜6夕");
  EXPECT_EQ(dishAt("常食", "夕", first + 6), "");
  // Delete Thursday's lunch: it goes at once after the question.
  fm->SG1->SetSelection({5, 2, 5, 2});
  Dialogs::setNextAnswer(scope(0));
  fm->ComWeekEdit(5);
  EXPECT_EQ(dishAt("常食", "昼", first + 4), "");
  EXPECT_EQ(dishAt("軟菜食", "昼", first + 4), "粥4");  // scope 0 keeps the other diet types
  EXPECT_EQ(weekData().WeekCells[4][1].Link, 0);
  // A selection over "計" reaches no day of the next week.
  const std::string nextSunday = dishAt("常食", "朝", first + 7);
  fm->SG1->SetSelection({6, 1, 8, 1});
  Dialogs::setNextAnswer(scope(0));
  fm->ComWeekEdit(5);
  EXPECT_EQ(dishAt("常食", "朝", first + 5), "");
  EXPECT_EQ(dishAt("常食", "朝", first + 6), "");
  EXPECT_EQ(dishAt("常食", "朝", first + 7), nextSunday);
  EXPECT_FALSE(nextSunday.empty());
}

TEST_F(WeekEdit, AnExchangeWithASourceOfAnotherDietTypeGivesTheDisplacedMenuThatDietType) {
  auto fm = open();
  // Monday's lunch of 軟菜食 taken as the source ...
  fm->ShokuShuCBox->setCurrentIndex(1);
  fm->ShokuShuCBoxChange();
  fm->SG1->SetSelection({2, 2, 2, 2});
  fm->ComWeekEdit(1);
  // ... and exchanged with Wednesday's lunch of 常食.
  fm->ShokuShuCBox->setCurrentIndex(0);
  fm->ShokuShuCBoxChange();
  Dialogs::setNextAnswer(scope(0));
  press(*fm, 4, 2);
  EXPECT_EQ(dishAt("常食", "昼", first + 3), "粥1");
  EXPECT_EQ(dishAt("軟菜食", "昼", first + 1), "主菜3昼");
  EXPECT_NE(dishAt("常食", "昼", first + 1), "");  // 常食's own Monday stays
}

TEST_F(WeekEdit, PastMenuCopyReplacesTheCellWithACopy) {
  auto fm = open();
  const int picked = KonDayFind("昼", "軟菜食", first + 10, 1);
  std::vector<std::tuple<std::string, int>> asked;
  screens::daySearchPick.install([&](const std::string& diet, int kind, int) {
    asked.emplace_back(diet, kind);
    TKEyPicked p;
    p.Link = picked;
    return p;
  });
  fm->SG1->FocusCell(3, 2);  // Tuesday's lunch
  fm->SG1AsaYuuRecordGet();
  const int old = weekData().WeekCells[2][1].Link;
  fm->ComOldKonSearch(1);
  EXPECT_EQ(asked, (std::vector<std::tuple<std::string, int>>{{"常食", 1}}));
  EXPECT_EQ(dishAt("常食", "昼", first + 2), "粥10");
  EXPECT_NE(weekData().WeekCells[2][1].Link, old);
  EXPECT_EQ(KonHeadRead(old, 1).KonLink, 0);  // the old menu is gone
  EXPECT_GT(KonHeadRead(picked, 1).KonLink, 0);  // the picked one stays where it was
}

TEST_F(WeekEdit, ClicksOnHeadersCornerPhotoAndServings) {
  auto fm = open();
  weekView().WeekNinDisp = true;
  std::vector<std::pair<int, int>> seen;
  fm->CommandSeen = [&](int g, int i) { seen.emplace_back(g, i); };
  struct Case {
    const char* what;
    int col, row;
    std::pair<int, int> command;
  } cases[] = {
      {"date header", 3, 0, {8, 1}}, {"week total header", 8, 0, {8, 2}}, {"corner", 0, 0, {8, 2}},
      {"meal header", 0, 3, {8, 3}}, {"total row header", 0, 5, {8, 3}},
  };
  for (const Case& c : cases) {
    seen.clear();
    press(*fm, c.col, c.row);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{c.command})) << c.what;
  }

  // The photo corner of Monday's lunch enlarges the photo.
  seen.clear();
  press(*fm, 2, 2, CellCornerBox(fm->SG1, 2, 2, 0).center());
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(fm->TZmImageFm1->isVisible());
  fm->TZmImageFm1->hide();

  // The servings box: 12 on the keypad shows and stores 12.
  Dialogs::setNextText("12");
  press(*fm, 3, 1, CellButtonBox(fm->SG1, 3, 1).center());
  EXPECT_EQ(weekData().WeekCells[2][0].Servings, 12);
  EXPECT_EQ(KonHeadRead(weekData().WeekCells[2][0].Link, 1).Yobi3, 12);
  ASSERT_FALSE(Dialogs::history().empty());
  EXPECT_EQ(Dialogs::history().back().kind, Dialogs::Kind::Keypad);
}

// The servings box of a cell takes a whole number only, as the one-day table
// does: a number with a part after the point or past what the menu holds is
// refused in Japanese, and the cell and the menu keep their servings.
TEST_F(WeekEdit, ServingsThatAreNoWholeNumberAreRefusedAndTheStoredOnesStay) {
  auto fm = open();
  weekView().WeekNinDisp = true;
  struct Case {
    const char* typed;
    int stored;  // the servings afterwards; from 35
    bool refused;
  };
  const Case cases[] = {
      {"12.5", 35, true}, {"0.5", 35, true}, {"40000", 35, true}, {"-3", 35, true}, {"ab", 35, true},
      {"12", 12, false},  {"12.0", 12, false}, {"0", 0, false},
  };
  TWeekCellRec& cell = weekData().WeekCells[2][0];
  for (const Case& c : cases) {
    cell.Servings = 35;
    KonShokusuSet(1, cell.Link, "35");
    Dialogs::clearHistory();
    Dialogs::setNextText(c.typed);
    press(*fm, 3, 1, CellButtonBox(fm->SG1, 3, 1).center());
    EXPECT_EQ(cell.Servings, c.stored) << c.typed;
    EXPECT_EQ(KonHeadRead(cell.Link, 1).Yobi3, c.stored) << c.typed;
    bool warned = false;
    for (const Dialogs::Request& r : Dialogs::history())
      warned = warned || r.text.find("食数は 0 から 32767 までの整数で入力して下さい。") != std::string::npos;
    EXPECT_EQ(warned, c.refused) << c.typed;
  }
}

TEST_F(WeekEdit, TheWizardLoopBeforeTheDayMenuWindow) {
  auto fm = open();
  std::vector<int> shown;  // 1 reference, 2 dish slots
  std::vector<int> answers;
  auto wizard = [&](int which) {
    return [&, which](const std::string&, const std::string&, const std::string&, sysclock::TDateTime) {
      shown.push_back(which);
      const int r = answers.front();
      answers.erase(answers.begin());
      if (r == 6) facility().KonNewMakeMode = which == 1 ? 2 : 1;  // the wizard switched the setting
      if (r == 0) {                                     // left with "次回から、表示しない"
        facility().KonNewMakeMode = 0;
        return 6;
      }
      return r;
    };
  };
  screens::kDayNewSanshouCall.install(wizard(1));
  screens::kDayNewMakeCall.install(wizard(2));
  auto windowOpened = [&] {
    for (const Dialogs::Request& r : Dialogs::history())
      if (r.name == "KondayF") return true;
    return false;
  };
  struct Case {
    const char* what;
    std::vector<int> answers;
    std::vector<int> shown;
    bool window;
  } cases[] = {
      {"switch to the slots, then go on", {6, 1}, {1, 2}, true},
      {"back", {3}, {1}, false},
      {"switched off", {0}, {1}, false},
  };
  // Saturday's snack is empty.
  for (const Case& c : cases) {
    facility().KonNewMakeMode = 1;
    shown.clear();
    answers = c.answers;
    Dialogs::clearHistory();
    fm->SG1->FocusCell(7, 4);
    fm->KonDayCall_Call();
    EXPECT_EQ(shown, c.shown) << c.what;
    EXPECT_EQ(windowOpened(), c.window) << c.what;
  }
  // A filled cell opens the window without a wizard.
  facility().KonNewMakeMode = 1;
  shown.clear();
  Dialogs::clearHistory();
  fm->SG1->FocusCell(3, 1);
  fm->KonDayCall_Call();
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(windowOpened());
  // A menu with a photo and no ingredient counts as empty and hands its link and photo over.
  TcKon k;
  InitMenuRecord(k);
  k.MealText = "間";
  k.MakeDate = first + 6;
  k.KonShubetsu = "常食";
  k.KonName = "間,常食";
  k.Memo2 = "snack.png";
  KonTree none;
  const int photoOnly = KonSaveFromCtrl(k, none, 2, 1);
  ASSERT_GT(photoOnly, 0);
  weekData().WeekCells[6][3].Link = photoOnly;
  TKonHandover seenHandover;
  screens::kDayNewSanshouCall.install([&](const std::string&, const std::string&, const std::string&,
                                          sysclock::TDateTime) {
    seenHandover = konSession().KonHandover;
    return 3;
  });
  fm->SG1->FocusCell(7, 4);
  fm->KonDayCall_Call();
  EXPECT_EQ(seenHandover.Link, photoOnly);
  EXPECT_EQ(seenHandover.PhotoName, "snack.png");
}

TEST_F(WeekEdit, ATypedStartDayKeepsTheCells) {
  auto fm = open();
  std::vector<std::string> cells;
  for (int c = 1; c <= 8; ++c)
    for (int r = 0; r <= 5; ++r) cells.push_back(fm->SG1->Cells(c, r));
  fm->KWeekStday->setFocus();
  QTest::keyClick(fm->KWeekStday, Qt::Key_Up);
  std::vector<std::string> after;
  for (int c = 1; c <= 8; ++c)
    for (int r = 0; r <= 5; ++r) after.push_back(fm->SG1->Cells(c, r));
  EXPECT_EQ(after, cells);
  EXPECT_EQ(konSession().WeekStartDate, first);
}

TEST_F(WeekEdit, TheWindowActivatesAgainWhenAWindowItOpenedCloses) {
  TWeekKonF w;
  w.show();
  QApplication::processEvents();
  const int loads = w.TWeek->ReloadCount();
  // A master opened from the table made another diet type current.
  dietTypes().CurShokuShNo = 1;
  QEvent back(QEvent::WindowActivate);
  QApplication::sendEvent(&w, &back);
  EXPECT_EQ(w.TWeek->ReloadCount(), loads + 1);
  EXPECT_EQ(weekData().WeekShokuShName, "軟菜食");
  w.done(1);
}

// A diet type chosen in the table's own combo counts as seen: the window
// active again keeps the week in view; one made current elsewhere reloads
// that same week, not the week the window opened on.
// A waiting command's status texts stay while the pointer enters the grid
// and moves over it; they go when the command ends.
TEST_F(WeekEdit, AWaitingCommandKeepsItsStatusTexts) {
  auto fm = open();
  fm->SG1->SetSelection({2, 1, 2, 1});
  fm->ComWeekEdit(3);  // "コピ－"
  QEnterEvent enter(QPointF(30, 30), QPointF(30, 30), fm->SG1->mapToGlobal(QPointF(30, 30)));
  QApplication::sendEvent(fm->SG1, &enter);
  const QPoint over = fm->SG1->CellRect(4, 2).center();
  fm->SG1MouseMove(over.x(), over.y());
  EXPECT_EQ(sj::fromQ(fm->WeekCmBar0->text()), "[コピ－]");
  EXPECT_EQ(sj::fromQ(fm->WeekCmBar1->text()), "張付先を指定します。");
  fm->ComWeekEdit(7);  // "中止"
  QApplication::sendEvent(fm->SG1, &enter);
  EXPECT_EQ(sj::fromQ(fm->WeekCmBar0->text()), "献立選択(複数は左ｸﾘｯｸのまま広げる)後右ｸﾘｯｸでｻﾌﾞﾒﾆｭ-");
}

TEST_F(WeekEdit, TheWeekInViewStaysWhenTheWindowIsActiveAgain) {
  TWeekKonF w;
  w.show();
  QApplication::processEvents();
  TWeekFm& fm = *w.TWeek;
  ASSERT_EQ(konSession().WeekStartDate, first);
  fm.ShokuShuCBox->setCurrentIndex(1);
  emit fm.ShokuShuCBox->activated(1);
  QTest::mouseClick(fm.KonweekIncBtn, Qt::LeftButton);
  ASSERT_EQ(konSession().WeekStartDate, first + 7);
  const QString mday = fm.BackDayBtn->text();
  const int loads = fm.ReloadCount();
  QEvent back(QEvent::WindowActivate);
  QApplication::sendEvent(&w, &back);
  EXPECT_EQ(fm.ReloadCount(), loads);
  EXPECT_EQ(konSession().WeekStartDate, first + 7);
  EXPECT_EQ(weekData().WeekShokuShName, "軟菜食");
  EXPECT_EQ(fm.BackDayBtn->text(), mday);
  // 常食 made current by a master: the same week, reloaded for it.
  dietTypes().CurShokuShNo = 0;
  QApplication::sendEvent(&w, &back);
  EXPECT_EQ(fm.ReloadCount(), loads + 1);
  EXPECT_EQ(konSession().WeekStartDate, first + 7);
  EXPECT_EQ(weekData().WeekShokuShName, "常食");
  EXPECT_EQ(sj::fromQ(fm.ShokuShuCBox->currentText()), "常食");
  EXPECT_EQ(fm.BackDayBtn->text(), mday);
  w.done(1);
}

// "献立ｲﾝﾎﾟ-ﾄ" of 常食 menus while 軟菜食 is shown, "はい": the table shows the
// diet type and the week of what was stored.
TEST_F(WeekEdit, TheImportShowsTheDietTypeAndWeekItStored) {
  const TDateTime stored = first + 23;  // past the fortnight: no menu of either diet type
  screens::collectionImport.install([&](int, int, sysclock::TDateTime, sysclock::TDateTime) {
    menu("常食", "朝", stored, "取込の皿", 60);
    return std::optional<TImportResult>(TImportResult{stored, "常食"});
  });
  auto fm = open();
  fm->ShokuShuCBox->setCurrentIndex(1);
  emit fm->ShokuShuCBox->activated(1);
  ASSERT_EQ(weekData().WeekShokuShName, "軟菜食");
  Dialogs::setNextAnswer(scope(0));  // "転送Fを、読み込みますか＿？"
  Dialogs::setNextAnswer(scope(0));  // "表示を更新しますか？": はい
  fm->ComTensouFile(2);
  EXPECT_EQ(konSession().WeekStartDate, stored);
  EXPECT_EQ(weekData().WeekShokuShName, "常食");
  EXPECT_EQ(sj::fromQ(fm->ShokuShuCBox->currentText()), "常食");
  EXPECT_EQ(dietTypes().CurShokuShNo, 0);
  EXPECT_EQ(weekData().WeekCellCount, 1);
}

TEST_F(WeekEdit, PastMenuReferenceHidesTheMenusAndABlockCopiedThereLandsAfterMday) {
  TWeekKonF w;
  w.show();
  QApplication::processEvents();
  const int picked = KonDayFind("夕", "常食", first + 9, 1);
  screens::daySearchPick.install([&](const std::string&, int, int) {
    TKEyPicked p;
    p.Link = picked;
    p.MealText = "夕";
    p.Shubetsu = "常食";
    p.Date = first + 9;
    return p;
  });
  w.TWeek->SG1->FocusCell(2, 2);
  auto item = [&](QMenu* m, int group, int it) -> QAction* {
    for (QAction* top : m->actions())
      if (top->menu() && top->data().toPoint().x() == group)
        for (QAction* a : top->menu()->actions())
          if (a->data().toPoint() == QPoint(group, it)) return a;
    return nullptr;
  };
  item(w.PopupMenu1, 3, 2)->trigger();  // "過去の献立参照"
  EXPECT_TRUE(w.TWeek->ReferenceMode());
  EXPECT_EQ(konSession().WeekStartDate, first + 9);
  for (QAction* a : w.MainMenu1->actions()) EXPECT_FALSE(a->isVisible());
  EXPECT_EQ(w.TWeek->SG1->Selection(), (TGridRect{1, 3, 1, 3}));
  // Copy the selected supper from the pop-up, go back with "Mday", click Tuesday's breakfast.
  item(w.PopupMenu1, 1, 3)->trigger();
  EXPECT_EQ(w.TWeek->EditCursor(), TWeekFm::CursorCopy);
  QTest::mouseClick(w.TWeek->BackDayBtn, Qt::LeftButton);
  EXPECT_EQ(konSession().WeekStartDate, first);
  EXPECT_FALSE(w.TWeek->ReferenceMode());
  for (QAction* a : w.MainMenu1->actions()) EXPECT_TRUE(a->isVisible());
  Dialogs::setNextAnswer(scope(0));
  press(*w.TWeek, 3, 3);
  EXPECT_EQ(dishAt("常食", "夕", first + 2), "主菜9夕");
  w.done(1);
}

TEST_F(WeekEdit, TwoMenuEditOpensBothCellsAndAnEmptyCellOpensNothing) {
  auto fm = open();
  fm->SG1->SetSelection({2, 1, 2, 1});
  fm->ComWeekEdit(6);
  EXPECT_EQ(fm->EditCursor(), TWeekFm::CursorTv2);
  EXPECT_EQ(sj::fromQ(fm->WeekCmBar0->text()), "[Tv2Ed]");
  press(*fm, 4, 1);
  ASSERT_FALSE(Dialogs::history().empty());
  EXPECT_EQ(Dialogs::history().back().name, "KEyTv2F");
  EXPECT_EQ(fm->EditCursor(), 0);
  // Saturday's snack holds no menu: nothing opens.
  Dialogs::clearHistory();
  fm->SG1->SetSelection({2, 1, 2, 1});
  fm->ComWeekEdit(6);
  weekData().WeekCells[6][2].Link = 0;
  KonDelete(KonDayFind("夕", "常食", first + 6, 1), 1);
  press(*fm, 7, 3);
  EXPECT_TRUE(Dialogs::history().empty());
}

TEST_F(WeekEdit, TheMastersAskTheAccessLevelFirst) {
  auto fm = open();
  std::vector<std::string> shown;
  screens::showShokuShMas.install([&](const std::string& diet) { shown.push_back(diet); });
  screens::showSeiBunMas.install([&] { shown.push_back("food"); });
  userSettings().UsrToroku = {};
  userSettings().UsrToroku.uLv1 = "111";
  userSettings().UsrToroku.uLv2 = "222";
  userSettings().UsrToroku.uLv3 = "333";
  ASSERT_TRUE(UsrTorokuSave());
  UsrTorokuLoad();
  Dialogs::setNextText("999");
  fm->ComMaster(1);
  EXPECT_TRUE(shown.empty());
  Dialogs::setNextText("111");
  fm->ComMaster(1);
  Dialogs::setNextText("111");
  fm->ComMaster(2);
  EXPECT_EQ(shown, (std::vector<std::string>{"常食", "food"}));
  userSettings().UsrToroku = {};
  UsrTorokuSave();
}

TEST_F(WeekEdit, WithoutTheSampleDaysTheWelcomeOffersNothing) {
  for (int d = 0; d < 2; ++d)
    for (const char* m : {"朝", "昼", "夕"}) KonDelete(KonDayFind(m, "常食", EncodeDate(2003, 5, 6) + d, 1), 1);
  SanplKonCheckedSet(true);
  sysclock::setFixed(EncodeDate(2024, 6, 12));  // the week after the fortnight is empty
  auto fm = open();
  EXPECT_EQ(weekData().WeekCellCount, 0);
  EXPECT_TRUE(Dialogs::history().empty());
  SanplKonCheckedSet(false);
}

TEST_F(WeekEdit, TheStatusLineTellsHowManyMenusEachBlockCommandDid) {
  auto fm = open();
  struct Case {
    const char* name;
    TGridRect source;
    int item;         // the edit command
    int col, row;     // the target cell; 0 for a command that runs at once
    int scope;
    const char* told;
  };
  const Case cases[] = {
      {"exchange Tuesday's breakfast with Friday's", {3, 1, 3, 1}, 1, 6, 1, 0, "2 件の献立を交換しました。"},
      {"cut Saturday's supper onto Sunday's", {7, 3, 7, 3}, 2, 1, 3, 0, "1 件の献立を切取,張付しました。"},
      {"paste Monday to Wednesday's breakfasts on their lunches", {2, 1, 4, 1}, 3, 2, 2, 0, "3 件の献立を張付けました。"},
      {"delete Thursday's lunch of every diet type", {5, 2, 5, 2}, 5, 0, 0, 1, "2 件の献立を削除しました。"},
      {"delete the lunch again: nothing there", {5, 2, 5, 2}, 5, 0, 0, 1, "献立は変更していません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fm->SG1->SetSelection(c.source);
    Dialogs::setNextAnswer(scope(c.scope));
    fm->ComWeekEdit(c.item);
    if (c.col > 0) press(*fm, c.col, c.row);
    EXPECT_EQ(sj::fromQ(fm->WeekCmBar0->text()), c.told);
  }
  // A delete that fails is told in Japanese, changes nothing, and the status says so.
  f.db.exec("CREATE TRIGGER refuse BEFORE DELETE ON \"KDay\" BEGIN SELECT RAISE(ABORT, 'SQL failed: disk full'); END");
  const std::vector<std::string> before = tables();
  fm->SG1->SetSelection({2, 1, 3, 1});
  Dialogs::clearHistory();
  Dialogs::setNextAnswer(scope(0));
  fm->ComWeekEdit(5);
  f.db.exec("DROP TRIGGER refuse");
  EXPECT_EQ(tables(), before);
  ASSERT_EQ(Dialogs::history().size(), 2u);
  const std::string told = Dialogs::history()[1].text;
  EXPECT_EQ(told.rfind("削除できませんでした。", 0), 0u) << told;
  for (const char* english : {"SQL", "failed", "disk"}) EXPECT_EQ(told.find(english), std::string::npos) << told;
  EXPECT_EQ(sj::fromQ(fm->WeekCmBar0->text()), "献立は変更していません。");
  EXPECT_EQ(fm->EditCursor(), 0);
}

}  // namespace
