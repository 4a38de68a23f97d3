// One day's menus across diet types: the steps of an expansion, the
// expansion form's targets and run (parents first, conversion applied, made
// menus kept on request, a failed save), and the one-day table: the breakfast
// columns, copy, exchange, drag delete, servings and the chart row.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDir>
#include <QProgressBar>
#include <QTabBar>
#include <QTest>
#include <QFontMetrics>
#include <QStandardPaths>
#include <QSettings>

#include "core/menus/KonTree.h"
#include "foundation/text/QtSjis.h"
#include "core/records/KMBKon.h"
#include "planning/diettypes/KShokuShEdit.h"
#include "planning/diettypes/KShokuShOpen.h"
#include "foundation/dialogs/Wait_Disp.h"
#include "foundation/text/QtDate.h"
#include "foundation/settings/AccessCode.h"
#include "foundation/settings/PUsrToroku.h"
#include "planning/seams/Screens.h"
#include "platform/Screen.h"
#include "tests/planning/DietTypesFixture.h"
#include "tests/planning/KilledPlaces.h"
#include "tests/common/TestTools.h"
#include "tests/common/KillTools.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <set>

using namespace testtools;

namespace {

TEST(TenkaiSteps, FromTheFirstMealToTheLast) {
  using S = std::vector<TTenkaiStep>;
  struct Case {
    int days, from, to;
    S steps;
  };
  const Case cases[] = {
      {2, 1, 0, {{0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}}},  // Monday lunch to Wednesday breakfast
      {0, 0, 0, {{0, 0}}},
      {0, 0, 2, {{0, 0}, {0, 1}, {0, 2}}},
      {0, 2, 1, {}},   // the last meal before the first on one day
      {-1, 0, 2, {}},  // an end before the start
  };
  for (const Case& c : cases)
    EXPECT_EQ(TenkaiSteps(c.days, c.from, c.to), c.steps) << c.days << " " << c.from << " " << c.to;
  EXPECT_EQ(TenkaiSteps(6, 0, 2).size(), 21u);
}

class DietTypes : public DietTypesFixture {};

TEST_F(DietTypes, ParentsAreExpandedBeforeTheirChildren) {
  EXPECT_EQ(TenkaiOrder({"B", "A", "D"}), (std::vector<std::string>{"A", "D", "B"}));
  EXPECT_EQ(TenkaiOrder({"B", "D"}), (std::vector<std::string>{"B", "D"}));  // the parent not ticked
  EXPECT_TRUE(TenkaiOrder({}).empty());
}

TEST_F(DietTypes, TheUsualTabTicksItsTargetsAndTheRunMakesThem) {
  TKShokuShOpenF w;
  w.Prepare("", 1, 0, 0, first);
  EXPECT_EQ(sj::fromQ(w.ShokuShoMasterName->text()), "常食");
  ASSERT_EQ(w.CheckListBox1->count(), 2);
  EXPECT_EQ(sj::fromQ(w.CheckListBox1->item(0)->text()), "B");
  EXPECT_EQ(sj::fromQ(w.CheckListBox1->item(1)->text()), "A");
  EXPECT_EQ(w.Ticked(), (std::vector<std::string>{"B", "A"}));
  // The other tab lists D alone, unticked: C is not in use.
  w.TabControl1->setCurrentIndex(1);
  ASSERT_EQ(w.CheckListBox1->count(), 1);
  EXPECT_EQ(sj::fromQ(w.CheckListBox1->item(0)->text()), "D");
  EXPECT_TRUE(w.Ticked().empty());
  Dialogs::clearHistory();
  w.TenkaiBtnClick();
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(Dialogs::history()[0].text, "設定ﾃﾞ-ﾀの情報不足です。！");
  w.TabControl1->setCurrentIndex(0);

  Dialogs::setNextAnswer(Dialogs::Yes);
  w.TenkaiBtnClick();
  EXPECT_EQ(w.KonTenkaiCount, 2);
  const int a = KonDayFind("朝", "A", first, 1), b = KonDayFind("朝", "B", first, 1);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  EXPECT_EQ(KonHeadRead(ownA, 1).KonLink, 0);  // the old menus are gone
  EXPECT_EQ(KonHeadRead(ownB, 1).KonLink, 0);
  const TcKon ha = KonHeadRead(a, 1), hb = KonHeadRead(b, 1);
  EXPECT_EQ(ha.KonName.str(), "朝,A");
  EXPECT_EQ(ha.KonShubetsu.str(), "A");
  EXPECT_EQ(hb.KonName.str(), "朝,B");
  EXPECT_EQ(ha.Yobi3, 0);
  // A's rule turned F4 into F3; B was made from A's new menu.
  EXPECT_EQ(codes(source), (std::vector<std::string>{"F2", "F4"}));
  EXPECT_EQ(codes(a), (std::vector<std::string>{"F2", "F3"}));
  EXPECT_EQ(codes(b), (std::vector<std::string>{"F2", "F3"}));
  // Each copy has a photo file of its own.
  EXPECT_FALSE(ha.Memo2.empty());
  EXPECT_NE(ha.Memo2, "asa.png");
  EXPECT_NE(ha.Memo2, hb.Memo2);
  EXPECT_TRUE(QFile::exists(syspath::toQ(syspath::join(ImageFolderOfKind(1), ha.Memo2))));
  // Nothing is made where the source has no menu (lunch of the first day has one, breakfast of day 30 none).
  w.Prepare("", 1, 0, 0, first + 30);
  w.TenkaiBtnClick();
  EXPECT_EQ(w.KonTenkaiCount, 0);
}

TEST_F(DietTypes, MadeMenusAreKeptWhenAskedAndAFailedSaveKeepsTheOld) {
  TKShokuShOpenF w;
  w.Prepare("", 1, 0, 0, first);
  w.GpTenkaiJ->button(1)->setChecked(true);  // "作らない"
  const std::vector<std::string> before = f.dump("KDays");
  w.TenkaiBtnClick();
  EXPECT_EQ(w.KonTenkaiCount, 0);
  EXPECT_EQ(f.dump("KDays"), before);
  EXPECT_EQ(KonDayFind("朝", "A", first, 1), ownA);

  // A store that fails: the old menu of A stays with all its lines.
  const std::vector<std::string> rows = f.dump("KDay");
  f.db.exec("CREATE TRIGGER refuse BEFORE INSERT ON \"KDays\" BEGIN SELECT RAISE(ABORT, 'full'); END");
  EXPECT_ANY_THROW(KonTenkai(source, "朝", "A", true, first));
  EXPECT_EQ(f.dump("KDay"), rows);
  EXPECT_EQ(f.dump("KDays"), before);
  f.db.exec("DROP TRIGGER refuse");
}

TEST_F(DietTypes, AParentThatNamesTheTargetItselfIsNoParent) {
  ShokuShCacheLoad({dietRow(1, "常食", true, false), dietRow(5, "D", true, false, "D")});
  const int old = menu("D", "昼", first, "D昼", 30);
  const int src = KonDayFind("昼", "常食", first, 1);
  const int made = KonTenkai(src, "昼", "D", true, first);
  ASSERT_GT(made, 0);
  EXPECT_EQ(KonHeadRead(old, 1).KonLink, 0);
  EXPECT_EQ(codes(made), codes(src));
  EXPECT_EQ(KonTenkaiByName("昼", "", "D", false, first), 0);  // no source: nothing
  EXPECT_EQ(KonDayFind("昼", "D", first, 1), made);
}

// ---------------------------------------------------------------- the run: dates, question, one transaction

class Expansion : public DietTypesFixture {
 protected:
  int rows(const char* table) {
    db::Query q(f.db, std::string("SELECT COUNT(*) FROM \"") + table + "\"");
    q.step();
    return static_cast<int>(q.columnInt(0));
  }
  QStringList photoFiles() { return QDir(syspath::toQ(ImageFolderOfKind(1))).entryList(QDir::Files, QDir::Name); }
  static std::string lastText() { return Dialogs::history().empty() ? std::string() : Dialogs::history().back().text; }
};

TEST_F(Expansion, OnlyTheCalendarPickSetsTheEndDate) {
  TKShokuShOpenF w;
  w.Prepare("", 7, 0, 2, first);
  const QDate end = DateToQ(first + 6);
  ASSERT_EQ(w.DtP2->date(), end);
  emit w.DtP1->editingFinished();  // the focus left "開始日" (a click in the target list)
  EXPECT_EQ(w.DtP2->date(), end);
  emit w.DtP1->calendarWidget()->clicked(DateToQ(first + 2));  // a pick in the calendar
  EXPECT_EQ(w.DtP1->date(), DateToQ(first + 2));
  EXPECT_EQ(w.DtP2->date(), DateToQ(first + 2));
  emit w.DtP2->calendarWidget()->clicked(DateToQ(first + 1));  // an end before the start moves the start
  EXPECT_EQ(w.DtP1->date(), DateToQ(first + 1));
}

TEST_F(Expansion, AsksWithTheCountsAndTellsHowManyWereMade) {
  TKShokuShOpenF w;
  w.Prepare("", 7, 0, 2, first);  // a week from breakfast to supper, to B and A: 21 x 2
  const std::vector<std::string> before = f.dump("KDay");
  Dialogs::clearHistory();
  Dialogs::setNextAnswer(Dialogs::No);
  w.TenkaiBtnClick();
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(Dialogs::history()[0].text,
            "当日献立 42 件を展開します。そのうち 2 件は、今ある献立（食数・注意ﾒﾓを含む）を置き換えます。"
            "よろしいですか＿？");
  EXPECT_EQ(f.dump("KDay"), before);

  Dialogs::clearHistory();
  Dialogs::setNextAnswer(Dialogs::Yes);
  w.TenkaiBtnClick();
  EXPECT_EQ(w.KonTenkaiCount, 42);
  ASSERT_EQ(Dialogs::history().size(), 2u);
  EXPECT_EQ(Dialogs::history()[1].text, "42 件の献立を展開しました。");
  EXPECT_EQ(KonHeadRead(ownA, 1).KonLink, 0);

  // "作らない" over one day more: only the eighth day's six are made, nothing replaced.
  w.GpTenkaiJ->button(1)->setChecked(true);
  w.Prepare("", 8, 0, 2, first);
  Dialogs::clearHistory();
  Dialogs::setNextAnswer(Dialogs::Yes);
  w.TenkaiBtnClick();
  ASSERT_EQ(Dialogs::history().size(), 2u);
  EXPECT_EQ(Dialogs::history()[0].text, "当日献立 6 件を展開します。よろしいですか＿？");
  EXPECT_EQ(Dialogs::history()[1].text, "6 件の献立を展開しました。");
  // Everything made: nothing to ask.
  Dialogs::clearHistory();
  w.TenkaiBtnClick();
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(Dialogs::history()[0].text, "展開する当日献立は、有りません。");
  EXPECT_EQ(w.KonTenkaiCount, 0);
}

TEST_F(Expansion, AWriteThatFailsMidwayChangesNothingAndSaysSoInJapanese) {
  TKShokuShOpenF w;
  w.Prepare("", 7, 0, 2, first);
  const std::vector<std::string> masters = f.dump("KDay"), lines = f.dump("KDays");
  const QStringList photos = photoFiles();
  // The twentieth new menu is refused, after B and A have their first menus.
  f.db.exec("CREATE TRIGGER refuse BEFORE INSERT ON \"KDay\" WHEN (SELECT COUNT(*) FROM \"KDay\") >= " +
            std::to_string(rows("KDay") + 18) + " BEGIN SELECT RAISE(ABORT, 'SQL failed: probe: disk full'); END");
  Dialogs::clearHistory();
  Dialogs::setNextAnswer(Dialogs::Yes);
  w.TenkaiBtnClick();
  f.db.exec("DROP TRIGGER refuse");
  EXPECT_EQ(f.dump("KDay"), masters);
  EXPECT_EQ(f.dump("KDays"), lines);
  EXPECT_EQ(photoFiles(), photos);  // the copies made for the new menus are gone again
  const std::string told = lastText();
  EXPECT_EQ(told.rfind("展開できませんでした。", 0), 0u) << told;
  EXPECT_NE(told.find("何も変更していません。"), std::string::npos) << told;
  for (const char* english : {"SQL", "failed", "constraint", "disk"}) EXPECT_EQ(told.find(english), std::string::npos) << told;
}

TEST_F(Expansion, TheWaitFrameStepsForEveryListedTargetAndTheFormKeepsItsSize) {
  TKShokuShOpenF w;
  w.Prepare("", 7, 0, 2, first);
  w.show();
  QApplication::processEvents();
  w.CheckListBox1->item(0)->setCheckState(Qt::Unchecked);  // B is listed, not ticked
  const QSize size = w.size();
  Dialogs::setNextAnswer(Dialogs::Yes);
  w.TenkaiBtnClick();
  QApplication::processEvents();
  EXPECT_EQ(w.KonTenkaiCount, 21);
  EXPECT_EQ(w.TWait_DispFm1->ProgressBar1->value(), 2 * 21);
  EXPECT_EQ(w.size(), size);
}

// ---------------------------------------------------------------- killed in the middle

// The run of the kill test: three days from breakfast to supper, to the
// ticked targets of the usual tab (B and A), confirmed.
constexpr int kKillDays = 3;
const std::vector<std::string> kKillTargets = {"A", "B"};
void killRun(TKShokuShOpenF& w) {
  Dialogs::setNextAnswer(Dialogs::Yes);
  w.TenkaiBtnClick();
}

// "data folder|image parent folder" of the kill test.
std::pair<std::string, std::string> killFolders(const std::string& arg) {
  const std::size_t bar = arg.find('|');
  return {arg.substr(0, bar), arg.substr(bar + 1)};
}

// The child: a server whose workers run the expansion over and over until
// they are killed.
TEST(ExpansionKilled, Child) {
  const std::string arg = killChildArgument();
  if (arg.empty()) GTEST_SKIP() << "started by the kill test only";
  const auto [data, images] = killFolders(arg);
  dataFolder().DataParentDir = images;
  dataFolder().ImgSubDirShokuSh = "/FoodBmp/食種";
  DietTypesFixture::cachesSet();
  KonKindSet(1);
  // The form's widgets are built once, here: every worker is forked with a
  // copy of them and lays the data of its own run on them.
  TKShokuShOpenF w;
  killChildServe([&data, &w](const std::function<void()>& ready) {
    MenuDbFixture db(data);
    w.Prepare("", kKillDays, 0, 2, EncodeDate(2024, 6, 2));
    ready();
    for (;;) {
      killRun(w);
      ASSERT_EQ(w.KonTenkaiCount, 18);
    }
  });
}

TEST_F(Expansion, AKilledRunLeavesEveryTargetWholeFromOneRunWithItsOwnPhoto) {
  // Every source menu of the three days has a photo of its own.
  for (int d = 0; d < kKillDays; ++d)
    for (const char* meal : {"朝", "昼", "夕"}) {
      const int link = KonDayFind(meal, "常食", first + d, 1);
      TcKon k = KonHeadRead(link, 1);
      k.Memo2 = KonPhotoNewName(k, "jpg");
      QFile out(syspath::toQ(syspath::join(ImageFolderOfKind(1), k.Memo2)));
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(QByteArray::number(link));
      out.close();
      ASSERT_TRUE(KonHeadUpdate(k, 1));
    }
  // The content of each place's source photo, for the check of the targets' photos.
  auto content = [](const std::string& name) {
    QFile in(syspath::toQ(PhotoFileIn(ImageFolderOfKind(1), name)));
    return in.open(QIODevice::ReadOnly) ? in.readAll().toStdString() : std::string("<missing>");
  };
  std::map<std::pair<int, std::string>, std::string> want;
  for (int d = 0; d < kKillDays; ++d)
    for (const char* meal : {"朝", "昼", "夕"})
      want[std::make_pair(d, std::string(meal))] = content(KonHeadRead(KonDayFind(meal, "常食", first + d, 1), 1).Memo2);
  // The kills fall within twice the time of one run, so most end a worker in
  // its first or second run, where it writes.
  long runUs = 0;
  {
    TKShokuShOpenF w;
    w.Prepare("", kKillDays, 0, 2, first);
    const auto start = std::chrono::steady_clock::now();
    killRun(w);
    runUs = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(w.KonTenkaiCount, 18);
  }
  const int windowUs = static_cast<int>(std::clamp(2 * runUs, 5000L, 120000L));
  const std::string arg = syspath::parentFolder(f.path()) + "|" + dataFolder().DataParentDir;
  KillServer server("ExpansionKilled.Child", arg);
  std::mt19937 rng(55);
  for (int run = 0, runs = killRuns(100); run < runs; ++run) {
    ASSERT_EQ(server.kill(windowUs, rng), "") << run;
    db::Database fresh(f.path(), {false, 5000});
    std::vector<int> links;
    std::set<std::string> names;
    for (const std::string& t : kKillTargets)
      for (int d = 0; d < kKillDays; ++d)
        for (const char* meal : {"朝", "昼", "夕"}) {
          db::Query q(fresh, "SELECT \"献立Link\", \"メモ２\" FROM \"KDay\" WHERE \"献立種別\" = ? AND \"食品ｺ-ﾄﾞ\" = ?"
                             " AND \"作成日\" >= ? AND \"作成日\" < ?");
          q.bind(1, db::Value(t)).bind(2, db::Value(std::string(meal)));
          q.bind(3, db::Value(first + d)).bind(4, db::Value(first + d + 1));
          std::vector<std::pair<int, std::string>> here;
          while (q.step()) here.emplace_back(static_cast<int>(q.columnInt(0)), q.column(1).toText());
          ASSERT_EQ(here.size(), 1u) << run << ": " << t << " " << d << meal << " has " << here.size() << " menus";
          links.push_back(here[0].first);
          const std::string wanted = want[std::make_pair(d, std::string(meal))];
          ASSERT_EQ(content(here[0].second), wanted) << run << ": " << t << " " << d << meal << " names "
                                                             << here[0].second;
          ASSERT_TRUE(names.insert(here[0].second).second) << run << ": a shared photo " << here[0].second;
        }
    // One run's menus were stored together: their links follow one another.
    const auto [lo, hi] = std::minmax_element(links.begin(), links.end());
    ASSERT_EQ(*hi - *lo, 17) << run << ": the targets come from more than one run";
  }
}

// ---------------------------------------------------------------- the one-day table

class OneDayTable : public DietTypesFixture {
 protected:
  void SetUp() override {
    DietTypesFixture::SetUp();
    w = std::make_unique<TKShokuShEditF>();
    w->Prepare(0, first);
    w->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    w.reset();
    DietTypesFixture::TearDown();
  }
  void click(int col, int row) {
    QTest::mousePress(w->SG1->viewport(), Qt::LeftButton, {}, w->SG1->CellRect(col, row).center());
    QTest::mouseRelease(w->SG1->viewport(), Qt::LeftButton, {}, w->SG1->CellRect(col, row).center());
  }
  std::unique_ptr<TKShokuShEditF> w;
};

// Every header and item name fits its row in the grid's font, and the
// window comes back where "戻る" left it.
TEST_F(OneDayTable, RowsFitTheirTextAndThePlacementIsKept) {
  TSmartGrid& g = *w->SG1;
  const QFontMetrics fm(g.font());
  for (int r = 0; r < g.RowCount(); ++r) {
    if (g.RowHeights(r) == 0) continue;
    for (int c = 0; c < g.ColCount(); ++c) {
      if (g.ColWidths(c) == 0) continue;
      const std::string text = g.Cells(c, r);
      if (text.empty() || r == SsRowDish || r == SsRowChart) continue;
      const QRect need = fm.boundingRect(QRect(0, 0, g.ColWidths(c) - 4, 10000), Qt::TextWordWrap, sj::toQ(text));
      EXPECT_LE(need.height() + 2, g.RowHeights(r)) << c << "," << r << " " << text;
    }
  }
  testtools::TempHome placements;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(placements.path()));
  w->move(130, 90);
  w->resize(800, 600);
  QApplication::processEvents();
  const QRect at = w->geometry();
  w->RetBtnClick();
  TKShokuShEditF again;
  again.Prepare(0, first);
  again.show();
  QApplication::processEvents();
  EXPECT_EQ(again.geometry().size(), at.size());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                     QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

TEST_F(OneDayTable, BreakfastShowsTheBreakfastMenusInCacheOrder) {
  TSmartGrid& g = *w->SG1;
  EXPECT_EQ(w->MealText(), "朝");
  ASSERT_EQ(g.ColCount(), 6);  // four diet-type columns: D's menu has no place
  EXPECT_EQ(KShokuShColCount(0, 9), 6);
  EXPECT_EQ(KShokuShColCount(1, 5), 11);
  const char* names[4] = {"常食", "B", "A", "C"};
  const char* dishes[4] = {"主菜0朝", "B朝食", "A朝食", "C朝食"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(g.Cells(i + 2, SsRowName), names[i]);
    EXPECT_NE(g.Cells(i + 2, SsRowDish).find(dishes[i]), std::string::npos) << g.Cells(i + 2, SsRowDish);
  }
  EXPECT_EQ(g.Cells(4, SsRowServings), "  12");
  EXPECT_EQ(g.Cells(2, SsRowServings), "");
  EXPECT_EQ(g.Cells(0, SsRowName), "食種");
  EXPECT_EQ(g.Cells(1, SsRowName), "単位 ");
  EXPECT_EQ(g.Cells(0, SsRowItems), EiyouItemName(1));
  EXPECT_FALSE(g.Cells(2, SsRowItems).empty());
  EXPECT_EQ(w->ColumnCell(4).Link, ownA);
  // Lunch: 常食 alone.
  w->AsaYoruCBox->setCurrentIndex(1);
  w->KShokuShDayChangeCall();
  EXPECT_EQ(g.Cells(2, SsRowName), "常食");
  EXPECT_NE(g.Cells(2, SsRowDish).find("主菜0昼"), std::string::npos);
  EXPECT_EQ(g.Cells(3, SsRowName), "");
  // The step buttons move the day.
  QTest::mouseClick(w->StepBtns[3], Qt::LeftButton);
  EXPECT_EQ(w->TableDate(), first + 7);
  EXPECT_NE(g.Cells(2, SsRowDish).find("主菜7昼"), std::string::npos);
  QTest::mouseClick(w->StepBtns[1], Qt::LeftButton);
  EXPECT_EQ(w->TableDate(), first + 6);
}

TEST_F(OneDayTable, ACopyOntoAFilledColumnReplacesIt) {
  w->SG1->FocusCell(2, SsRowDish);
  w->NCopyClick();
  EXPECT_EQ(w->PendingCursor(), SsCursorCopy);
  EXPECT_EQ(w->SourceColumn(), 2);
  Dialogs::setNextAnswer(Dialogs::Yes);  // "ｺﾋﾟ-しますか"
  click(3, SsRowDish);
  EXPECT_EQ(w->PendingCursor(), 0);
  const int made = KonDayFind("朝", "B", first, 1);
  ASSERT_GT(made, 0);
  EXPECT_NE(made, ownB);
  EXPECT_EQ(KonHeadRead(ownB, 1).KonLink, 0);
  const TcKon h = KonHeadRead(made, 1);
  EXPECT_EQ(h.KonName.str(), "朝,B");
  EXPECT_EQ(h.KonShubetsu.str(), "B");
  EXPECT_EQ(codes(made), codes(source));
  EXPECT_EQ(w->ColumnCell(3).Link, made);
  EXPECT_NE(w->SG1->Cells(3, SsRowDish).find("主菜0朝"), std::string::npos);
  // The copy's photo is a file of its own.
  ASSERT_FALSE(h.Memo2.empty());
  EXPECT_NE(h.Memo2, "asa.png");
  EXPECT_TRUE(QFile::exists(syspath::toQ(syspath::join(ImageFolderOfKind(1), h.Memo2))));
  EXPECT_EQ(KonHeadRead(source, 1).Memo2, "asa.png");
  // A copy answered "いいえ" and one onto a name cell of its own column change nothing.
  const std::vector<std::string> rows = f.dump("KDay");
  w->SG1->FocusCell(4, SsRowDish);
  w->NCopyClick();
  Dialogs::setNextAnswer(Dialogs::No);
  click(3, SsRowDish);
  w->SG1->FocusCell(4, SsRowDish);
  w->NCopyClick();
  click(4, SsRowDish);
  EXPECT_EQ(f.dump("KDay"), rows);
}

TEST_F(OneDayTable, AnExchangeAnsweredBothWays) {
  const std::vector<std::string> rows = f.dump("KDay");
  w->SG1->FocusCell(2, SsRowDish);
  w->NSwapClick();
  Dialogs::setNextAnswer(Dialogs::No);  // "交換しますか"
  click(4, SsRowDish);
  EXPECT_EQ(f.dump("KDay"), rows);
  ASSERT_FALSE(Dialogs::history().empty());
  EXPECT_EQ(Dialogs::history().back().text, "交換しますか");

  w->SG1->FocusCell(2, SsRowDish);
  w->NSwapClick();
  Dialogs::setNextAnswer(Dialogs::Yes);
  click(4, SsRowDish);
  const TcKon s = KonHeadRead(source, 1), a = KonHeadRead(ownA, 1);
  EXPECT_EQ(s.KonShubetsu.str(), "A");
  EXPECT_EQ(s.KonName.str(), "朝,A");
  EXPECT_EQ(a.KonShubetsu.str(), "常食");
  EXPECT_EQ(a.KonName.str(), "朝,常食");
  EXPECT_EQ(KonDayFind("朝", "常食", first, 1), ownA);
  EXPECT_EQ(w->ColumnCell(2).Link, ownA);
  EXPECT_EQ(w->ColumnCell(4).Link, source);
  // The photo went under its new diet type's name.
  ASSERT_FALSE(s.Memo2.empty());
  EXPECT_NE(s.Memo2, "asa.png");
  EXPECT_EQ(s.Memo2.substr(0, 5), KonPhotoBaseName(KonPhotoKeyOf(s)).substr(0, 5));
  EXPECT_NE(s.Memo2.substr(0, 5), "00000");
  EXPECT_TRUE(QFile::exists(syspath::toQ(syspath::join(ImageFolderOfKind(1), s.Memo2))));
}

TEST_F(OneDayTable, AnExchangeThatFailsLeavesEveryMenuWithItsOwnPhoto) {
  QImage pic(40, 30, QImage::Format_RGB32);
  pic.fill(Qt::blue);
  ASSERT_TRUE(pic.save(syspath::toQ(syspath::join(ImageFolderOfKind(1), "a.png")), "PNG"));
  KonPhotoNameSet(1, ownA, "a.png");
  const std::vector<std::string> rows = f.dump("KDay");
  // A's new photo name cannot be written.
  f.db.exec("CREATE TRIGGER refuse BEFORE UPDATE ON \"KDay\" WHEN OLD.\"献立Link\" = " + std::to_string(ownA) +
            " AND NEW.\"メモ２\" IS NOT OLD.\"メモ２\" BEGIN SELECT RAISE(ABORT, 'SQL failed: disk full'); END");
  w->SG1->FocusCell(2, SsRowDish);
  w->NSwapClick();
  Dialogs::setNextAnswer(Dialogs::Yes);
  click(4, SsRowDish);
  f.db.exec("DROP TRIGGER refuse");
  EXPECT_EQ(f.dump("KDay"), rows);
  for (int link : {source, ownA}) {
    const std::string name = KonHeadRead(link, 1).Memo2;
    EXPECT_TRUE(QFile::exists(syspath::toQ(syspath::join(ImageFolderOfKind(1), name)))) << link << " names " << name;
  }
  EXPECT_EQ(Dialogs::history().back().text.find("SQL"), std::string::npos);
}

TEST_F(OneDayTable, ADragDeleteThatFailsKeepsEveryColumnsMenu) {
  const std::vector<std::string> masters = f.dump("KDay"), lines = f.dump("KDays");
  // The second column's menu cannot be deleted.
  f.db.exec("CREATE TRIGGER refuse BEFORE DELETE ON \"KDay\" WHEN OLD.\"献立Link\" = " + std::to_string(ownA) +
            " BEGIN SELECT RAISE(ABORT, 'SQL failed: probe: disk full'); END");
  w->SG1->SetSelection({3, SsRowDish, 5, SsRowDish});
  Dialogs::clearHistory();
  Dialogs::setNextAnswer(Dialogs::Yes);
  w->SG1MouseUp();
  f.db.exec("DROP TRIGGER refuse");
  EXPECT_EQ(f.dump("KDay"), masters);
  EXPECT_EQ(f.dump("KDays"), lines);
  ASSERT_EQ(Dialogs::history().size(), 2u);
  const std::string told = Dialogs::history()[1].text;
  EXPECT_EQ(told.rfind("削除できませんでした。", 0), 0u) << told;
  EXPECT_EQ(told.find("SQL"), std::string::npos) << told;
  // The columns show what is stored: every menu still there.
  EXPECT_EQ(w->ColumnCell(3).Link, ownB);
  EXPECT_EQ(w->ColumnCell(4).Link, ownA);
  EXPECT_EQ(w->ColumnCell(5).Link, ownC);
}

TEST_F(OneDayTable, ADragAcrossColumnsDeletesTheirMenusWhenConfirmed) {
  w->SG1->SetSelection({3, SsRowDish, 5, SsRowDish});
  Dialogs::setNextAnswer(Dialogs::No);
  w->SG1MouseUp();
  ASSERT_FALSE(Dialogs::history().empty());
  EXPECT_EQ(Dialogs::history().back().text, "献立[ B->C ] 3 件を削除してよろしいですか＿？");
  for (int link : {ownA, ownB, ownC}) EXPECT_EQ(KonHeadRead(link, 1).KonLink, link);
  w->SG1->SetSelection({3, SsRowDish, 5, SsRowDish});
  Dialogs::setNextAnswer(Dialogs::Yes);
  w->SG1MouseUp();
  for (int link : {ownA, ownB, ownC}) EXPECT_EQ(KonHeadRead(link, 1).KonLink, 0);
  EXPECT_EQ(KonHeadRead(source, 1).KonLink, source);
  EXPECT_EQ(w->SG1->Cells(3, SsRowDish), "");
  EXPECT_EQ(w->ColumnCell(3).Link, 0);
  // A copy from an emptied column does nothing.
  const std::vector<std::string> rows = f.dump("KDay");
  w->SG1->FocusCell(3, SsRowDish);
  w->NCopyClick();
  click(2, SsRowDish);
  EXPECT_EQ(f.dump("KDay"), rows);
}

TEST_F(OneDayTable, ServingsFromTheCalculatorAndTheChartRow) {
  w->SG1->FocusCell(3, SsRowDish);
  Dialogs::setNextText("35");
  w->ShokuSuBtnClick();
  EXPECT_EQ(KonHeadRead(ownB, 1).Yobi3, 35);
  EXPECT_EQ(w->SG1->Cells(3, SsRowServings), "  35");
  EXPECT_EQ(Dialogs::history().back().caption, "B");
  // The calculator left without a result changes nothing.
  Dialogs::setNextAnswer(Dialogs::Cancel);
  w->ShokuSuBtnClick();
  EXPECT_EQ(KonHeadRead(ownB, 1).Yobi3, 35);

  EXPECT_EQ(w->SG1->RowHeights(SsRowChart), SsChartOffHeight);
  QTest::mouseClick(w->GraphDispBtn, Qt::LeftButton);
  EXPECT_TRUE(w->ChartsOn());
  EXPECT_EQ(w->SG1->RowHeights(SsRowChart), SsChartOnHeight);
  w->SG1->grab();  // the charts drawn
  QTest::mouseClick(w->GraphDispBtn, Qt::LeftButton);
  EXPECT_EQ(w->SG1->RowHeights(SsRowChart), SsChartOffHeight);
}

// The servings are a whole number: a number with a part after the point or
// one past what the row holds is refused in Japanese and the
// stored servings stay.
TEST_F(OneDayTable, ServingsThatAreNoWholeNumberAreRefusedAndTheStoredOnesStay) {
  struct Case {
    const char* typed;
    int stored;  // the servings afterwards; from 35
    bool refused;
  };
  const Case cases[] = {
      {"12.5", 35, true}, {"0.5", 35, true}, {"40000", 35, true},
      {"12", 12, false},  {"12.0", 12, false}, {"0", 0, false},
  };
  for (const Case& c : cases) {
    KonShokusuSet(1, ownB, "35");
    w->SG1->FocusCell(3, SsRowDish);
    Dialogs::clearHistory();
    Dialogs::setNextText(c.typed);
    w->ShokuSuBtnClick();
    EXPECT_EQ(KonHeadRead(ownB, 1).Yobi3, c.stored) << c.typed;
    bool warned = false;
    for (const Dialogs::Request& r : Dialogs::history())
      warned = warned || r.text.find("食数は") != std::string::npos;
    EXPECT_EQ(warned, c.refused) << c.typed;
  }
}

TEST_F(OneDayTable, TheMastersAskForTheAccessLevelAndANameIsAddedToAnEmptyColumn) {
  bool master = false, browser = false;
  screens::showShokuShMas.install([&](const std::string&) { master = true; });
  screens::showKonDayMaster.install([&] { browser = true; });
  // With all three codes set the keypad asks; a wrong code opens nothing.
  userSettings().UsrToroku = {};
  userSettings().UsrToroku.uLv1 = AccessCodeHash("1111");
  userSettings().UsrToroku.uLv2 = AccessCodeHash("2222");
  userSettings().UsrToroku.uLv3 = AccessCodeHash("3333");
  Dialogs::setNextText("0000");
  w->N18Click();
  EXPECT_FALSE(master);
  Dialogs::setNextText("1111");
  w->N18Click();
  EXPECT_TRUE(master);
  TKShokuShOpenF o;
  o.Prepare("", 1, 0, 0, first);
  Dialogs::setNextText("0000");
  o.SpeedButton2Click();
  EXPECT_FALSE(browser);
  Dialogs::setNextText("1111");
  o.SpeedButton2Click();
  EXPECT_TRUE(browser);
  userSettings().UsrToroku = {};
  seams::uninstallEntries();

  // Lunch: one column; the name cell of the next asks for a diet type not shown.
  w->AsaYoruCBox->setCurrentIndex(1);
  w->KShokuShDayChangeCall();
  Dialogs::clearHistory();
  Dialogs::setNextText("D");
  click(3, SsRowName);
  EXPECT_EQ(w->ColumnName(3), "D");
  ASSERT_FALSE(Dialogs::history().empty());
  const Dialogs::Request& r = Dialogs::history().front();
  EXPECT_EQ(r.items, (std::vector<std::string>{"B", "A", "C", "D"}));
}

// ---------------------------------------------------------------- the one-day table killed

// The breakfasts of the columns B, A and C: diet type, dish, grams.
struct OneDayMenu {
  const char* diet;
  const char* dish;
  double grams;
};
constexpr OneDayMenu kOneDayMenus[] = {{"B", "B朝食", 70}, {"A", "A朝食", 60}, {"C", "C朝食", 50}};

// The table's kill tests: each breakfast of B, A and C has a photo of its own
// ("p" and its diet type). A server child's workers open the test's data and
// run the command on a table of their own until they are killed; after each
// kill the three places are as the command left them run whole, or as before.
class OneDayKills : public OneDayTable {
 protected:
  void SetUp() override {
    OneDayTable::SetUp();
    for (int link : {ownB, ownA, ownC}) {
      const TcKon k = KonHeadRead(link, 1);
      KonPhotoNameSet(1, link, photoWrite(k.KonShubetsu.str()));
    }
    w->KShokuShDayChangeCall();
  }

  // A photo of its own for the diet type's breakfast of the first day; its name.
  std::string photoWrite(const std::string& diet) {
    TcKon k;
    InitMenuRecord(k);
    k.MealText = "朝";
    k.MealIndex = static_cast<std::int16_t>(AsaYuuIndex(k.MealText));
    k.KonShubetsu = diet;
    k.MakeDate = first;
    k.Kind = 1;
    const std::string name = KonPhotoNewName(k, "jpg");
    QFile out(syspath::toQ(syspath::join(ImageFolderOfKind(1), name)));
    if (out.open(QIODevice::WriteOnly)) out.write(QByteArray::fromStdString("p" + diet));
    return name;
  }

  // The drag over the three columns deletes their menus; when they are gone,
  // they are made again together, each with a photo of its own.
  void dragDeleteStep(TKShokuShEditF& t) {
    if (KonDayFind("朝", "B", first, 1) > 0) {
      t.SG1->SetSelection({3, SsRowDish, 5, SsRowDish});
      Dialogs::clearHistory();
      Dialogs::setNextAnswer(Dialogs::Yes);
      t.SG1MouseUp();
      ASSERT_EQ(t.ColumnCell(3).Link, 0);
      return;
    }
    {
      db::Transaction tx(KonDatabase());
      for (const OneDayMenu& m : kOneDayMenus) menu(m.diet, "朝", first, m.dish, m.grams, photoWrite(m.diet));
      tx.commit();
    }
    t.Prepare(0, first);
  }

  // B's and A's menus exchange their columns, photos with them.
  static void swapStep(TKShokuShEditF& t) {
    const int b = t.ColumnCell(3).Link;
    t.LinkSwap(4, 3);
    ASSERT_EQ(t.ColumnCell(4).Link, b);
  }

  std::string killArgument() const { return syspath::parentFolder(f.path()) + "|" + dataFolder().DataParentDir; }

  // In the child: a server whose workers run Step on a table of their own.
  void serve(const std::function<void(TKShokuShEditF&)>& Step) {
    const auto [data, images] = killFolders(killChildArgument());
    dataFolder().DataParentDir = images;
    killChildServe([&, data = data](const std::function<void()>& ready) {
      MenuDbFixture db(data);
      TKShokuShEditF t;
      t.Prepare(0, first);
      ready();
      for (;;) Step(t);
    });
  }

  std::vector<PlaceLeft> now() {
    std::vector<KilledPlace> places;
    for (const OneDayMenu& m : kOneDayMenus) places.push_back({m.diet, "朝", first});
    std::string fault;
    const std::vector<PlaceLeft> l = placesLeft(f.path(), places, fault);
    EXPECT_EQ(fault, "");
    return l;
  }

  // Step run whole twice comes back to the start; after each of a hundred
  // kills the places are at the start or one step on.
  void killAndCheck(const char* Child, const std::function<void(TKShokuShEditF&)>& Step, unsigned Seed) {
    const std::vector<PlaceLeft> start = now();
    Step(*w);
    const std::vector<PlaceLeft> stepped = now();
    Step(*w);
    ASSERT_EQ(now(), start) << describePlaces(now());
    ASSERT_NE(stepped, start);
    KillServer server(Child, killArgument());
    std::mt19937 rng(Seed);
    int moved = 0;
    for (int run = 0, runs = killRuns(100); run < runs; ++run) {
      ASSERT_EQ(server.kill(20000, rng), "") << run;
      std::string fault;
      std::vector<KilledPlace> places;
      for (const OneDayMenu& m : kOneDayMenus) places.push_back({m.diet, "朝", first});
      const std::vector<PlaceLeft> l = placesLeft(f.path(), places, fault);
      ASSERT_EQ(fault, "") << run;
      ASSERT_TRUE(l == start || l == stepped) << run << ": the command half done: " << describePlaces(l);
      moved += l == stepped;
    }
    RecordProperty("stepped", moved);
  }
};

class DragDeleteKilled : public OneDayKills {};
TEST_F(DragDeleteKilled, Child) {
  if (killChildArgument().empty()) GTEST_SKIP() << "started by the kill test only";
  serve([this](TKShokuShEditF& t) { dragDeleteStep(t); });
}

TEST_F(OneDayKills, AKilledDragDeleteDeletesEveryColumnsMenuOrNone) {
  killAndCheck("DragDeleteKilled.Child", [this](TKShokuShEditF& t) { dragDeleteStep(t); }, 57);
}

class ColumnSwapKilled : public OneDayKills {};
TEST_F(ColumnSwapKilled, Child) {
  if (killChildArgument().empty()) GTEST_SKIP() << "started by the kill test only";
  serve(swapStep);
}

TEST_F(OneDayKills, AKilledExchangeLeavesBothMenusWithTheirOwnPhotosInOneOrTheOtherColumn) {
  killAndCheck("ColumnSwapKilled.Child", swapStep, 58);
}

}  // namespace
