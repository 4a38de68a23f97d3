// The simple-menu palette in the weekly table, on the week fixture with a
// simple menu of 常食: the ticks loaded from the simple-menu record and cleared
// for a diet type without any, clicks on the icon grid, and both copy buttons
// filling the selected cells with the ticked parts, photos kept and a snack
// menu left alone; a diet type without a simple menu changes nothing.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <random>

#include "core/menus/KonValFanc.h"
#include "foundation/text/QtSjis.h"
#include "planning/newday/KonKani.h"
#include "planning/week/Week.h"
#include "tests/common/KillTools.h"
#include "tests/planning/KilledPlaces.h"
#include "tests/planning/WeekFixture.h"

namespace testtools {
namespace {

class KonKaniPalette : public WeekFixture {
 protected:
  void SetUp() override {
    WeekFixture::SetUp();
    kaniFlags() = {};
  }
  void TearDown() override {
    kaniFlags() = {};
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
  // The simple menu of a diet type: trays 朝, 昼 and 夕, each with its dish-class
  // rows and their dishes; the flags as stored.
  int simpleMenu(const std::string& diet, const std::string& flags) {
    KonTree t;
    treeBuild(t,
              "R 簡易," + diet +
                  "\n"
                  "  G 朝\n"
                  "    G 主食\n"
                  "      G ご飯\n        F 食品F1 150 F1\n"
                  "      G パン\n        F 食品F2 60 F2\n"
                  "    G 汁物\n"
                  "      G 味噌汁\n        F 食品F3 150 F3\n"
                  "  G 昼\n"
                  "    G 主食\n"
                  "      G うどん\n        F 食品F2 200 F2\n"
                  "  G 夕\n"
                  "    G 主食\n"
                  "      G 雑穀米\n        F 食品F1 160 F1\n");
    TcKon k;
    InitMenuRecord(k);
    k.MealText = KaniMealText;
    k.MakeDate = KaniDate;
    k.KonShubetsu = diet;
    k.KonName = "簡易," + diet;
    k.Memo1 = flags;
    return KonSaveFromCtrl(k, t, 2, 1);
  }
  // The flags: breakfast パン (主食, column 2) and 味噌汁 (汁物, column 1),
  // lunch うどん, supper 雑穀米 (主食, column 1).
  static std::string usualFlags() {
    TKaniBuf b{};
    b[KaniPos(0, 2, 0)] = 1;
    b[KaniPos(0, 1, 1)] = 1;
    b[KaniPos(1, 1, 0)] = 1;
    b[KaniPos(2, 1, 0)] = 1;
    KaniBufToFlags(b, kaniFlags());
    const std::string s = KaniFlags2Str();
    kaniFlags() = {};
    return s;
  }
  // The dishes of the stored day menu of the cell, and its header.
  static std::vector<std::string> dishes(int link, TcKon* head = nullptr) {
    KonTree t;
    const TcKon k = KonKindLoad2Tree(t, link, 1);
    if (head) *head = k;
    std::vector<std::string> out;
    if (const KonTreeNode* r = t.First())
      for (int i = 0; i < r->ChildCount(); ++i) out.push_back(r->Child(i)->Caption);
    return out;
  }
  static void clickCell(TSmartGrid* g, int c, int r) {
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(c, r).center());
    QApplication::processEvents();
  }
};

TEST_F(KonKaniPalette, TicksComeFromTheSimpleMenuAndClicksChangeThem) {
  simpleMenu("常食", usualFlags());
  simpleMenu("軟菜食", "");
  auto fm = open();
  fm->TKonKaniFm1KaniMakeCAll();
  TKonKaniFm& p = *fm->TKonKaniFm1;
  EXPECT_TRUE(p.isVisible());
  EXPECT_EQ(sj::fromQ(p.KainiCBox->currentText()), "常食");
  EXPECT_EQ(p.KainiCBox->count(), 2);
  EXPECT_EQ(p.buf[KaniPos(0, 2, 0)], 1);
  EXPECT_EQ(p.buf[KaniPos(2, 1, 0)], 1);

  // 大皿 of breakfast: one choice, then two with Ms.
  clickCell(p.SG1, 1, 2);
  clickCell(p.SG1, 3, 2);
  EXPECT_EQ(p.buf[KaniPos(0, 1, 2)], 0);
  EXPECT_EQ(p.buf[KaniPos(0, 3, 2)], 1);
  p.CheckBox1->setChecked(true);
  clickCell(p.SG1, 1, 2);
  EXPECT_EQ(p.buf[KaniPos(0, 1, 2)], 1);
  EXPECT_EQ(p.buf[KaniPos(0, 3, 2)], 1);
  // The lunch tab ticks the lunch tray.
  p.TabControl1->setCurrentIndex(1);
  p.CheckBox1->setChecked(false);
  clickCell(p.SG1, 4, 6);
  EXPECT_EQ(p.buf[KaniPos(1, 4, 6)], 1);
  p.ClearBtn->click();
  EXPECT_FALSE(KaniTrayAny(p.buf, 1));
  EXPECT_TRUE(KaniTrayAny(p.buf, 0));

  // A diet type whose simple menu stores no ticks shows none.
  weekData().WeekShokuShName = "軟菜食";
  fm->TKonKaniFm1KaniMakeCAll();
  EXPECT_EQ(sj::fromQ(p.KainiCBox->currentText()), "軟菜食");
  for (int t = 0; t < KaniTrays; ++t) EXPECT_FALSE(KaniTrayAny(p.buf, t)) << t;
  p.CloseBtn->click();
  EXPECT_FALSE(p.isVisible());
}

TEST_F(KonKaniPalette, CopyAutoFillsEachMealFromItsTray) {
  simpleMenu("常食", usualFlags());
  // A snack menu on the first day, in the block below the meals.
  const int snack = menu("常食", "間", first, "おやつ", 30);
  const int rowsBefore = f.count("KDay");
  auto fm = open();
  weekView().WeekMealMask = 15;
  fm->WeekDispSetRow();
  fm->TKonKaniFm1KaniMakeCAll();
  fm->SG1->SetSelection({1, 1, 2, 4});
  Dialogs::clearHistory();
  Dialogs::setNextAnswer(Dialogs::Yes);
  fm->TKonKaniFm1->CopyAutoBtn->click();
  ASSERT_FALSE(Dialogs::history().empty());
  EXPECT_EQ(Dialogs::history()[0].text, "献立の有る 6 件を、簡易献立で置き換えます。よろしいですか＿？");

  const std::vector<std::string> want[3] = {{"パン", "味噌汁"}, {"うどん"}, {"雑穀米"}};
  for (int day = 0; day < 2; ++day)
    for (int m = 0; m < 3; ++m) {
      const std::string meal = MealNames[m];
      const int link = KonDayFind(meal, "常食", first + day, 1);
      ASSERT_GT(link, 0) << day << meal;
      TcKon head;
      EXPECT_EQ(dishes(link, &head), want[m]) << day << meal;
      EXPECT_EQ(head.KonName, meal + ",常食") << day << meal;
      EXPECT_EQ(weekData().WeekCells[static_cast<std::size_t>(day)][static_cast<std::size_t>(m)].Link, link);
    }
  // The photo of Monday's lunch stays with its cell.
  TcKon lunch;
  dishes(KonDayFind("昼", "常食", first + 1, 1), &lunch);
  EXPECT_EQ(lunch.Memo2, "lunch.png");
  // The snack tray selects nothing: its menu is left as it was.
  EXPECT_EQ(KonDayFind("間", "常食", first, 1), snack);
  EXPECT_EQ(dishes(snack), std::vector<std::string>{"おやつ"});
  EXPECT_EQ(f.count("KDay"), rowsBefore);  // every cell overwritten, none added
}

class PaletteFill : public KonKaniPalette {};

TEST_F(PaletteFill, AsksBeforeItOverwritesAndTheCellsShowWhatIsStored) {
  simpleMenu("常食", usualFlags());
  auto fm = open();
  fm->TKonKaniFm1KaniMakeCAll();
  const std::vector<std::string> masters = f.dump("KDay"), lines = f.dump("KDays");
  // Monday lunch (12 servings, a photo) and Tuesday lunch and supper.
  fm->SG1->SetSelection({2, 2, 3, 3});
  Dialogs::clearHistory();
  Dialogs::setNextAnswer(Dialogs::No);
  fm->TKonKaniFm1->CopyAutoBtn->click();
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(Dialogs::history()[0].text, "献立の有る 4 件を、簡易献立で置き換えます。よろしいですか＿？");
  EXPECT_EQ(f.dump("KDay"), masters);
  EXPECT_EQ(f.dump("KDays"), lines);

  Dialogs::setNextAnswer(Dialogs::Yes);
  fm->TKonKaniFm1->CopyAutoBtn->click();
  for (int day = 1; day <= 2; ++day)
    for (int m = 1; m <= 2; ++m) {
      const TWeekCellRec& cell = weekData().WeekCells[static_cast<std::size_t>(day)][static_cast<std::size_t>(m)];
      const TcKon k = KonHeadRead(KonDayFind(MealNames[m], "常食", first + day, 1), 1);
      EXPECT_EQ(cell.Link, k.KonLink) << day << m;
      EXPECT_EQ(cell.Servings, k.Yobi3) << day << m << ": the cell draws the servings stored";
    }
}

TEST_F(PaletteFill, AFillThatFailsChangesNoCell) {
  simpleMenu("常食", usualFlags());
  auto fm = open();
  fm->TKonKaniFm1KaniMakeCAll();
  const std::vector<std::string> masters = f.dump("KDay"), lines = f.dump("KDays");
  // The third cell's lines are refused.
  f.refuseInsert("KDays", 3);
  fm->SG1->SetSelection({2, 1, 3, 3});
  Dialogs::clearHistory();
  Dialogs::setNextAnswer(Dialogs::Yes);
  fm->TKonKaniFm1->CopyAutoBtn->click();
  f.writesAllowed();
  EXPECT_EQ(f.dump("KDay"), masters);
  EXPECT_EQ(f.dump("KDays"), lines);
  ASSERT_EQ(Dialogs::history().size(), 2u);
  EXPECT_EQ(Dialogs::history()[1].text.find("SQL"), std::string::npos) << Dialogs::history()[1].text;
}

TEST_F(KonKaniPalette, CopyManFillsEveryCellFromTheTrayShownAndNoSimpleMenuChangesNothing) {
  simpleMenu("常食", usualFlags());
  auto fm = open();
  fm->TKonKaniFm1KaniMakeCAll();
  fm->TKonKaniFm1->TabControl1->setCurrentIndex(2);
  fm->SG1->SetSelection({3, 1, 3, 2});
  Dialogs::clearHistory();
  Dialogs::setNextAnswer(Dialogs::Yes);
  fm->TKonKaniFm1->CopyManBtn->click();
  ASSERT_FALSE(Dialogs::history().empty());
  EXPECT_EQ(Dialogs::history()[0].text, "献立の有る 2 件を、簡易献立で置き換えます。よろしいですか＿？");
  for (int m = 0; m < 2; ++m)
    EXPECT_EQ(dishes(KonDayFind(MealNames[m], "常食", first + 2, 1)), std::vector<std::string>{"雑穀米"}) << m;

  // A diet type without a simple menu: no row changes.
  const std::vector<std::string> before = f.dump("KDays");
  fm->TKonKaniFm1->KainiCBox->setEditText(sj::toQ("軟菜食"));
  fm->SG1->SetSelection({1, 1, 7, 3});
  fm->TKonKaniFm1->CopyAutoBtn->click();
  EXPECT_EQ(f.dump("KDays"), before);
}

// ---------------------------------------------------------------- killed in the middle

// The palette's kill test: the lunches and suppers of Tuesday and Wednesday,
// each with a photo of its own, filled by "自動ｺﾋﾟ-" and by "ﾄﾚｲｺﾋﾟ-" of the
// breakfast tray in turn. A server child's workers open the test's data and
// fill on a weekly table of their own until they are killed.
class PaletteKills : public KonKaniPalette {
 protected:
  void SetUp() override {
    KonKaniPalette::SetUp();
    simpleMenu("常食", usualFlags());
    for (const KilledPlace& p : places()) {
      const int link = KonDayFind(p.meal, p.diet, p.date, 1);
      TcKon k = KonHeadRead(link, 1);
      k.Memo2 = KonPhotoNewName(k, "jpg");
      QFile out(syspath::toQ(syspath::join(ImageFolderOfKind(1), k.Memo2)));
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(QByteArray::number(link));
      out.close();
      ASSERT_TRUE(KonHeadUpdate(k, 1));
    }
  }
  std::vector<KilledPlace> places() const {
    return {{"常食", "昼", first + 2}, {"常食", "夕", first + 2}, {"常食", "昼", first + 3}, {"常食", "夕", first + 3}};
  }
  static void fill(TWeekFm& fm, int turn) {
    fm.TKonKaniFm1->TabControl1->setCurrentIndex(0);
    fm.SG1->SetSelection({3, 2, 4, 3});
    Dialogs::clearHistory();
    Dialogs::setNextAnswer(Dialogs::Yes);
    (turn % 2 == 0 ? fm.TKonKaniFm1->CopyAutoBtn : fm.TKonKaniFm1->CopyManBtn)->click();
  }
  std::vector<PlaceLeft> now(std::string& fault) { return placesLeft(f.path(), places(), fault); }
};

class PaletteFillKilled : public PaletteKills {};
TEST_F(PaletteFillKilled, Child) {
  const std::string arg = killChildArgument();
  if (arg.empty()) GTEST_SKIP() << "started by the kill test only";
  // "data folder|image parent folder"
  const std::string data = arg.substr(0, arg.find('|'));
  dataFolder().DataParentDir = arg.substr(arg.find('|') + 1);
  // The weekly table is built and shown, its week read and its palette
  // opened once, here, on a connection closed before any worker starts; then
  // it is hidden. Every worker is forked with a copy of it (the cells' photo
  // names, which no whole fill changes; each fill reads what it replaces from
  // the data), opens the data itself and only fills: nothing is painted
  // again. The painter's threads end before the forks, which take none of
  // them along.
  TWeekFm fm;
  fm.resize(1009, 660);
  fm.FramActivate(2);
  fm.show();
  QApplication::processEvents();
  {
    MenuDbFixture db(data);
    fm.WeekFmActivate();
    fm.TKonKaniFm1KaniMakeCAll();
    QApplication::processEvents();
  }
  fm.hide();
  QApplication::processEvents();
  QThreadPool::globalInstance()->waitForDone();
  killChildServe([&](const std::function<void()>& ready) {
    MenuDbFixture db(data);
    ready();
    for (int turn = 0;; ++turn) fill(fm, turn);
  });
}

TEST_F(PaletteKills, AKilledFillFillsEveryCellOrNone) {
  std::vector<std::vector<PlaceLeft>> states;
  {
    auto fm = open();
    fm->TKonKaniFm1KaniMakeCAll();
    for (int turn = 0; turn < 3; ++turn) {
      std::string fault;
      states.push_back(now(fault));
      ASSERT_EQ(fault, "");
      fill(*fm, turn);
    }
  }
  std::string fault;
  ASSERT_EQ(now(fault), states[1]);  // the two fills, each run whole, in turn
  ASSERT_NE(states[1], states[0]);
  ASSERT_NE(states[2], states[1]);
  KillServer server("PaletteFillKilled.Child", syspath::parentFolder(f.path()) + "|" + dataFolder().DataParentDir);
  std::mt19937 rng(59);
  std::vector<int> hits(states.size(), 0);
  for (int run = 0, runs = killRuns(100); run < runs; ++run) {
    ASSERT_EQ(server.kill(30000, rng), "") << run;
    const std::vector<PlaceLeft> l = now(fault);
    ASSERT_EQ(fault, "") << run;
    const auto it = std::find(states.begin(), states.end(), l);
    ASSERT_TRUE(it != states.end()) << run << ": a fill half done: " << describePlaces(l);
    // Every cell keeps its own photo.
    for (std::size_t i = 0; i < l.size(); ++i) ASSERT_EQ(l[i].photo, states[0][i].photo) << run;
    ++hits[static_cast<std::size_t>(it - states.begin())];
  }
  for (std::size_t i = 0; i < hits.size(); ++i) RecordProperty("state" + std::to_string(i), hits[i]);
}

}  // namespace
}  // namespace testtools
