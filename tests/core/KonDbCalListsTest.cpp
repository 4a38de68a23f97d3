/*
 * Checks the helpers behind the menu lists and the week grid: amount texts, period and selection
 * dates, deletions, grid rows, food totals and diet-type pictures. The text and date tests need no
 * database; others store menus and follow them by the returned link. Deletions run through
 * scripted dialogs, so an answer is set before the call and the dialog history is read after it.
 * One pair of tests works across processes: a child stores and bulk-deletes in a loop, while the
 * parent kills it and inspects the file for half-done work.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "core/week/KonDbCal.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/KonZaiLine.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/text/Pdate.h"
#include "platform/db/Database.h"
#include "tests/common/MenuDbFixture.h"
#include "common/KillTools.h"
#include "platform/SysPath.h"

#include <random>

using namespace testtools;

namespace {

const TDateTime kJul12 = EncodeDate(2004, 7, 12);

class KonDbCalLists : public ::testing::Test {
 protected:
  // Dialog history and scripted answers outlive a test, so what an earlier one left must go before
  // dialogs are counted.
  void SetUp() override {
    Dialogs::clearHistory();
    Dialogs::clearScript();
    f.addFood("01088", "精白米");
    f.addFood("13003", "普通牛乳");
  }

  // A menu of the kind with the foods (code, grams) and servings.
  int addMenu(int kind, const std::string& name, const std::vector<std::pair<std::string, double>>& foods,
              int servings = 0, const std::string& meal = "昼", const std::string& diet = "常食") {
    TcKon k;
    InitMenuRecord(k);
    k.KonName = name;
    k.MealText = meal;
    k.KonShubetsu = diet;
    k.MakeDate = kJul12;
    k.Yobi3 = servings;
    k.Kind = static_cast<std::uint8_t>(kind);
    std::vector<TZaiLineRec> zaiLines;
    for (const auto& [code, grams] : foods) {
      TZaiLineRec z;
      z.Code = code;
      z.Amount = grams;
      z.MJNO = 200;
      zaiLines.push_back(z);
    }
    return KonAppend(k, zaiLines, kind);
  }
  // Builds a list row as the bulk delete reads it: the name padded to 40 bytes, then " , " and the
  // link in at least five places. Link 12 ends the row as " ,    12". A name longer than 40 bytes
  // is not cut, so the link then stands further right.
  static std::string row(const std::string& name, int link) {
    char buf[64];
    std::snprintf(buf, sizeof buf, " , %5d", link);
    std::string s = name;
    if (s.size() < 40) s.append(40 - s.size(), ' ');
    return s + buf;
  }
  // A link that is gone must read back as a record with another KonLink; the tests count on that
  // instead of an error.
  bool exists(int link, int kind) { return KonHeadRead(link, kind).KonLink == link; }

  MenuDbFixture f;
};

// ---------------------------------------------------------------- texts and ranges

TEST(KonDbCalTexts, RyouTextIsTenWide) {
  struct Case {
    double grams;
    const char* want;
  };
  // 5.25 and 450.25 are exact in binary, so rounding an exact half to even would print 5.2 and
  // 450.2; the expected texts round it up.
  const Case cases[] = {
      {0, ""},
      {12.34, "    12.3 g"},
      {999.94, "   999.9 g"},
      {999.95, "  1000.0 g"},  // the gram form rounds; the K form starts at 1000 itself
      {1000, "     1.0 K"},
      {1500, "     1.5 K"},
      {1234567, " 1,234.6 K"},
      {5250, "     5.3 K"},   // an exact half of the kilograms rounds up
      {450.25, "   450.3 g"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RyouText(c.grams), c.want) << c.grams;
    if (c.grams != 0) {
      EXPECT_EQ(RyouText(c.grams).size(), 10u) << c.grams;
    }
  }
  std::string s;
  RyouStr(s, 2.345);
  EXPECT_EQ(s, " 2.3");
  RyouStr(s, 2.25);
  EXPECT_EQ(s, " 2.3");
}

TEST(KonDbCalTexts, KikanStartDateByCode) {
  const TDateTime base = EncodeDate(2003, 6, 30), other = EncodeDate(2001, 2, 3);
  struct Case {
    int code;
    TDateTime want;
  };
  // Code 2 goes seven days back, from 30 to 23 June; codes 4 and 5 go 93 and 186 days. 7 and -1
  // take the other date. These codes are not those of KonDayKikanFilter, where 4 reaches 62 days
  // back.
  const Case cases[] = {
      {0, EncodeDate(1990, 1, 1)}, {1, base}, {2, EncodeDate(2003, 6, 23)}, {3, EncodeDate(2003, 5, 30)},
      {4, base - 93},              {5, base - 186}, {6, EncodeDate(2002, 6, 30)}, {7, other}, {-1, other},
  };
  for (const Case& c : cases) EXPECT_EQ(KikanStartDate(c.code, base, other), c.want) << c.code;
}

TEST(KonDbCalTexts, WeekSelDatesFromTheGridRectangle) {
  konSession().WeekStartDate = kJul12;
  struct Case {
    TGridRect sel;
    int flag;
    TDateTime first;
    int firstMeal;
    TDateTime last;
    int lastMeal;
  };
  // Grid column 1 is the week's first day and row 1 is meal 0. {2, 1, 4, 3} thus covers days + 1
  // to + 3 and meals 0 to 2; with flag 1 the last meal becomes 3.
  const Case cases[] = {
      {{2, 1, 4, 3}, 0, kJul12 + 1, 0, kJul12 + 3, 2},
      {{2, 1, 4, 3}, 1, kJul12 + 1, 0, kJul12 + 3, 3},
      {{1, 2, 7, 4}, 0, kJul12, 1, kJul12 + 6, 3},  // the snack row
      {{3, 3, 3, 3}, 0, kJul12 + 2, 2, kJul12 + 2, 2},
  };
  for (const Case& c : cases) {
    const TWeekSelDates d = WeekSelDates(c.sel, c.flag);
    EXPECT_EQ(d.FirstDate, c.first);
    EXPECT_EQ(d.FirstMeal, c.firstMeal);
    EXPECT_EQ(d.LastDate, c.last);
    EXPECT_EQ(d.LastMeal, c.lastMeal);
    EXPECT_EQ(weekData().WeekSelSrc, WeekSelMake(c.sel.Left, c.sel.Top, c.sel.Right, c.sel.Bottom, 0));  // kept as the source
  }
}

TEST(KonDbCalTexts, SelectionPositionsRunDayThenMeal) {
  konSession().WeekStartDate = kJul12;  // a Monday
  using P = std::vector<TWeekSelPos>;
  // Monday to Wednesday, lunch to supper.
  const TWeekSelDates rect{kJul12, 1, kJul12 + 2, 2};
  EXPECT_EQ(WeekSelPositions(rect, WeekSelRect), (P{{0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 1}, {2, 2}}));
  // Monday supper to Wednesday breakfast, continuous.
  const TWeekSelDates run{kJul12, 2, kJul12 + 2, 0};
  // The first day starts at its own meal, the last day ends at its own, and the day between runs
  // from meal 0 to 2. Meal 3 is not part of the run, so supper (2) is followed by the next
  // breakfast (0).
  EXPECT_EQ(WeekSelPositions(run, WeekSelRun), (P{{0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}}));
  // One day takes its own range in either mode; hidden meals are left out.
  const TWeekSelDates one{kJul12 + 4, 1, kJul12 + 4, 3};
  EXPECT_EQ(WeekSelPositions(one, WeekSelRun), (P{{4, 1}, {4, 2}, {4, 3}}));
  // 0x7 has bits 0 to 2 set, one for each visible meal, so meal 3 drops out.
  EXPECT_EQ(WeekSelPositions(one, WeekSelRect, 0x7), (P{{4, 1}, {4, 2}}));
  // A selection that reaches the average column (day 7) or lies before the
  // week names only the week's own days.
  const TWeekSelDates over{kJul12 + 5, 0, kJul12 + 7, 0};
  EXPECT_EQ(WeekSelPositions(over, WeekSelRect), (P{{5, 0}, {6, 0}}));
  const TWeekSelDates before{kJul12 - 2, 2, kJul12, 2};
  // Days -2 and -1 are dropped, but the first meal of 2 still applies to the first day left, which
  // gives only its supper.
  EXPECT_EQ(WeekSelPositions(before, WeekSelRun), (P{{0, 2}}));
}

// ---------------------------------------------------------------- deletions

TEST_F(KonDbCalLists, BulkDeleteDeletesExactlyTheListedMenus) {
  // The comma in the name shows that the link cannot be taken from after the first comma of a row.
  const int a = addMenu(1, "A,3品", {{"01088", 100}});
  const int b = addMenu(1, "B", {{"13003", 200}});
  const int c = addMenu(1, "C", {{"01088", 50}, {"13003", 50}});
  const int keep = addMenu(1, "D", {{"01088", 80}});
  const std::vector<std::string> list = {row("A,3品", a), row("B", b), row("C", c)};

  // Declined: nothing deleted.
  Dialogs::setNextAnswer(Dialogs::No);
  EXPECT_FALSE(KonBulkDelete(list, 1));
  EXPECT_EQ(f.count("KDay"), 4);
  // An empty list asks nothing.
  Dialogs::clearHistory();
  EXPECT_FALSE(KonBulkDelete({}, 1));
  EXPECT_TRUE(Dialogs::history().empty());

  Dialogs::setNextAnswer(Dialogs::Yes);
  EXPECT_TRUE(KonBulkDelete(list, 1));
  EXPECT_FALSE(exists(a, 1));
  EXPECT_FALSE(exists(b, 1));
  EXPECT_FALSE(exists(c, 1));
  EXPECT_TRUE(exists(keep, 1));
  EXPECT_EQ(f.count("KDay"), 1);
  // A and B have one line each and C two; all four go with their menus, and the line of D stays.
  EXPECT_EQ(f.count("KDays"), 1);
  ASSERT_EQ(Dialogs::history().size(), 2u);
  EXPECT_EQ(Dialogs::history()[0].text, "選択されている 3 件のﾃﾞ-ﾀの一括削除を、行います。");
  EXPECT_EQ(Dialogs::history()[1].text, "3 件のﾃﾞ-ﾀを削除しました。");
  EXPECT_EQ(konSession().CurKMojDayR.Kind, 1);
}

class BulkDelete : public KonDbCalLists {};

TEST_F(BulkDelete, TellsHowManyWentAndHowManyWereAlreadyGone) {
  const int a = addMenu(1, "鶏の照り焼き 付け合わせ温野菜", {{"01088", 100}});
  const int b = addMenu(1, "B", {{"13003", 200}});
  const int c = addMenu(1, "C", {{"01088", 50}});
  ASSERT_TRUE(KonDelete(b, 1));  // deleted elsewhere after the list was made
  Dialogs::clearHistory();
  Dialogs::setNextAnswer(Dialogs::Yes);
  EXPECT_TRUE(KonBulkDelete({row("鶏の照り焼き 付け合わせ温野菜", a), row("B", b), row("C", c)}, 1));
  ASSERT_EQ(Dialogs::history().size(), 2u);
  EXPECT_EQ(Dialogs::history()[0].text, "選択されている 3 件のﾃﾞ-ﾀの一括削除を、行います。");
  EXPECT_EQ(Dialogs::history()[1].text, "2 件のﾃﾞ-ﾀを削除しました。\n1 件は、既に有りませんでした。");
  EXPECT_EQ(f.count("KDay"), 0);
}

TEST_F(BulkDelete, ADeleteThatFailsKeepsEveryMenuAndSaysSoInJapanese) {
  const int a = addMenu(0, "A", {{"01088", 100}});
  const int b = addMenu(0, "B", {{"13003", 200}});
  const int c = addMenu(0, "C", {{"01088", 50}, {"13003", 50}});
  const std::vector<std::string> masters = f.dump("KMoj"), lines = f.dump("KMojs");
  // Refuses the second menu of the list, when the first may already be deleted. RAISE(ABORT)
  // undoes only the failing statement and leaves an open transaction active, so the earlier
  // deletions are undone only if the whole transaction is rolled back.
  f.db.exec("CREATE TRIGGER refuse BEFORE DELETE ON \"KMoj\" WHEN OLD.\"献立Link\" = " + std::to_string(b) +
            " BEGIN SELECT RAISE(ABORT, 'SQL failed: constraint'); END");
  Dialogs::clearHistory();
  Dialogs::setNextAnswer(Dialogs::Yes);
  EXPECT_FALSE(KonBulkDelete({row("A", a), row("B", b), row("C", c)}, 0));
  f.db.exec("DROP TRIGGER refuse");
  EXPECT_EQ(f.dump("KMoj"), masters);
  EXPECT_EQ(f.dump("KMojs"), lines);
  ASSERT_EQ(Dialogs::history().size(), 2u);
  const std::string told = Dialogs::history()[1].text;
  EXPECT_EQ(told.rfind("一括削除できませんでした。", 0), 0u) << told;
  // The trigger's error text holds all three words, so a message that passes the database error on
  // to the user is caught here.
  for (const char* english : {"SQL", "failed", "constraint"}) EXPECT_EQ(told.find(english), std::string::npos) << told;
}

// ---------------------------------------------------------------- killed in the middle

// The child: a server whose workers store six menus of two lines (one
// transaction) and bulk-delete every menu they made (those a killed run left
// too), over and over until they are killed.
TEST(BulkDeleteKilled, Child) {
  const std::string folder = killChildArgument();
  if (folder.empty()) GTEST_SKIP() << "started by the kill test only";
  killChildServe([&folder](const std::function<void()>& ready) {
    MenuDbFixture db(folder);
    ready();
    for (;;) {
      std::vector<std::string> rows;
      {
        // The transaction ends with this block, before the delete starts; a kill before the commit
        // leaves none of the six.
        db::Transaction tx(KonDatabase());
        for (int i = 0; i < 6; ++i) {
          TcKon k;
          InitMenuRecord(k);
          k.KonName = "鶏の照り焼き 付け合わせ温野菜";
          k.MealText = "昼";
          k.KonShubetsu = "常食";
          k.MakeDate = kJul12 + i;
          std::vector<TZaiLineRec> zaiLines(2, TZaiLineRec{});
          zaiLines[0].Code = "01088";
          zaiLines[1].Code = "13003";
          ASSERT_GT(KonAppend(k, zaiLines, 1), 0);
        }
        tx.commit();
      }
      // Selecting by name spares the menu of the parent test, which has another name and must
      // survive.
      db::Query q(KonDatabase(), "SELECT \"献立Link\" FROM \"KDay\" WHERE \"献立名\" = ?");
      q.bind(1, db::Value(std::string("鶏の照り焼き 付け合わせ温野菜")));
      while (q.step()) {
        char buf[64];
        std::snprintf(buf, sizeof buf, " , %5d", static_cast<int>(q.columnInt(0)));
        rows.push_back(std::string("鶏の照り焼き 付け合わせ温野菜") + buf);
      }
      Dialogs::setNextAnswer(Dialogs::Yes);
      ASSERT_TRUE(KonBulkDelete(rows, 1));
    }
  });
}

TEST_F(BulkDelete, AKilledBulkDeleteDeletesAllOrNothing) {
  const int kept = addMenu(1, "残る献立", {{"01088", 80}});
  KillServer server("BulkDeleteKilled.Child", syspath::parentFolder(f.path()));
  std::mt19937 rng(56);
  int between = 0;
  for (int run = 0, runs = killRuns(100); run < runs; ++run) {
    ASSERT_EQ(server.kill(30000, rng), "") << run;
    // Opened anew after each kill, so the counts come from what a new connection finds in the
    // file, once SQLite has discarded an unfinished transaction.
    db::Database fresh(f.path(), {false, 5000});
    auto count = [&fresh](const char* sql) {
      db::Query q(fresh, sql);
      q.step();
      return static_cast<int>(q.columnInt(0));
    };
    const int menus = count("SELECT count(*) FROM \"KDay\"");
    // Each six are stored together; a delete takes all the child made, or none.
    ASSERT_EQ((menus - 1) % 6, 0) << run << ": " << menus - 1 << " menus left, not whole sixes";
    ASSERT_EQ(count("SELECT count(*) FROM \"KDays\" s WHERE NOT EXISTS (SELECT 1 FROM \"KDay\" m"
                    " WHERE m.\"献立Link\" = s.\"Link\")"),
              0)
        << run << ": lines without their menu";
    // The menu kept by the parent gives the first 1. With 13 menus left, 12 are the child's and
    // the lines must be 1 + 2 * 12 = 25. The check above finds lines without a menu; this one
    // finds menus that lost lines.
    ASSERT_EQ(count("SELECT count(*) FROM \"KDays\""), 1 + 2 * (menus - 1)) << run;
    // Counts the kills that left child menus in the file. It is recorded and not asserted, since
    // it depends on timing.
    between += menus > 1;
  }
  EXPECT_TRUE(exists(kept, 1));
  RecordProperty("between", between);
}

// Keeps its rows in memory. SubItem() does no range check, so a row must hold the sub-item asked
// for; -1 means no selection, or no focus given yet.
class FakeList : public KonListView {
 public:
  std::vector<std::vector<std::string>> items;  // sub-items 0..4
  int selected = -1;
  int focused = -1;
  int Count() const override { return static_cast<int>(items.size()); }
  int Selected() const override { return selected; }
  std::string SubItem(int item, int sub) const override { return items[item][sub]; }
  void Delete(int item) override { items.erase(items.begin() + item); }
  void Focus(int item) override { focused = item; }
};

TEST_F(KonDbCalLists, ListDeleteTakesTheLinkOfTheKind) {
  const int a = addMenu(1, "A", {{"01088", 100}});
  const int b = addMenu(1, "B", {{"01088", 100}});
  const int m = addMenu(0, "煮物", {{"01088", 100}});
  FakeList days;
  // In this day list the link stands in sub-item 4, in the kind 0 list below in sub-item 1; the
  // kind passed to KonListDelete decides which is read.
  days.items = {{"A", "", "", "", std::to_string(a)}, {"B", "", "", "", std::to_string(b)}};
  EXPECT_FALSE(KonListDelete(days, 1));  // nothing selected
  days.selected = 1;
  Dialogs::setNextAnswer(Dialogs::No);
  EXPECT_FALSE(KonListDelete(days, 1));
  EXPECT_TRUE(exists(b, 1));
  Dialogs::setNextAnswer(Dialogs::Yes);
  EXPECT_TRUE(KonListDelete(days, 1));
  EXPECT_FALSE(exists(b, 1));
  EXPECT_TRUE(exists(a, 1));
  EXPECT_EQ(days.Count(), 1);
  // The last row was removed, so the focus moves to the row before it. In the one-row list below
  // nothing is left to focus, and -1 is expected.
  EXPECT_EQ(days.focused, 0);

  FakeList mods;
  mods.items = {{"煮物", std::to_string(m)}};
  mods.selected = 0;
  Dialogs::setNextAnswer(Dialogs::Yes);
  EXPECT_TRUE(KonListDelete(mods, 0));
  EXPECT_FALSE(exists(m, 0));
  EXPECT_EQ(mods.focused, -1);
}

// ---------------------------------------------------------------- list rows

TEST_F(KonDbCalLists, GridRowHoldsHeaderPhotoSummaryAndRecipe) {
  TcKon k;
  InitMenuRecord(k);
  k.KonName = "昼,常食";
  k.MealText = "昼";
  k.KonShubetsu = "常食";
  k.MakeDate = kJul12;
  k.MakerCode = "佐藤";
  k.Memo = "炊く";
  k.Memo2 = "p.jpg";
  std::vector<TZaiLineRec> zaiLines(2, TZaiLineRec{});
  zaiLines[0].Code = "01088";
  zaiLines[0].Amount = 150;
  zaiLines[0].MJNO = 200;
  zaiLines[1].Code = "13003";
  zaiLines[1].Amount = 200;
  zaiLines[1].MJNO = 200;
  const int link = KonAppend(k, zaiLines, 1);

  KonStrGridData grid(5, 1);
  TcKon out;
  KonGridRowSet(link, 1, grid, out, 1, 1, 3, 4, 2);
  EXPECT_EQ(out.KonLink, link);
  EXPECT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.Cell(0, 2), "1");
  EXPECT_EQ(grid.Cell(1, 2), "昼,常食\r\n" + DateToStr(kJul12) + "\r\n佐藤\r\n常食");
  EXPECT_EQ(grid.Cell(2, 2), "p.jpg");
  const std::string summary = grid.Cell(3, 2);
  EXPECT_NE(summary.find("精白米"), std::string::npos);  // the dish text of mode 3
  EXPECT_EQ(grid.Cell(4, 2), "炊く");

  // Without a check column the texts start at 0; a check value above 1 leaves the cell.
  KonStrGridData plain(4, 1);
  KonGridRowSet(link, 1, plain, out, 0, 0, 0, 0, 1);
  EXPECT_EQ(plain.Cell(1, 1), "p.jpg");
  grid.SetCell(0, 2, "x");
  KonGridRowSet(link, 1, grid, out, 1, 2, 0, 0, 2);
  EXPECT_EQ(grid.Cell(0, 2), "x");

  // From a record: the summary of its tree.
  const TKonMenu read = KonRead(link, 1);
  KonStrGridData g2(5, 1);
  KonGridRowSetRec(g2, read.Head, read.Lines, 0, 0, 1, 3, 4);
  EXPECT_EQ(g2.Cell(0, 0), "0");
  EXPECT_EQ(g2.Cell(3, 0), summary);  // the tree gives the text form's summary
}

TEST_F(KonDbCalLists, DayAppendMakesAnEmptyMenuOfThePosition) {
  konSession().WeekStartDate = kJul12;
  TAsaYuuRecord pos;
  // Day 3 and meal 2 count from 1 here, so the menu falls on the start date + 2, at lunch.
  AsaYuuRecordMake(3, 2, "軟菜食", pos);
  const int link = KonDayAppend(1, pos, "p.jpg");
  ASSERT_GT(link, 0);
  const TcKon k = KonRead(link, 1).Head;
  EXPECT_EQ(k.MakeDate, kJul12 + 2);
  EXPECT_EQ(k.MealText, "昼");
  EXPECT_EQ(k.KonShubetsu, "軟菜食");
  EXPECT_EQ(k.KonName, "昼,軟菜食");
  EXPECT_EQ(k.Memo2, "p.jpg");
  EXPECT_EQ(k.LineCount, 0);
}

// ---------------------------------------------------------------- totals and quick menus

TEST_F(KonDbCalLists, ZaiTotalMultipliesByServings) {
  const int a = addMenu(1, "A", {{"01088", 120}, {"13003", 10}}, 3);
  const int b = addMenu(1, "B", {{"01088", 120}}, 0);
  std::vector<std::string> list;
  KonZaiTotal({a, b}, 1, list);
  // A has 3 servings and B has 0, which counts as one: 120 * 3 + 120 * 1 = 480 g of 01088, and 10
  // * 3 = 30 g of 13003.
  EXPECT_EQ(list, (std::vector<std::string>{"       01088 ,     480.00", "       13003 ,      30.00"}));

  // Every food is kept, however many.
  std::vector<std::pair<std::string, double>> many;
  for (int i = 0; i < 250; ++i) many.emplace_back(std::to_string(10000 + i), 1.0);
  const int c = addMenu(1, "C", many);
  KonZaiTotal({c}, 1, list);
  EXPECT_EQ(list.size(), 250u);
  KonZaiTotal({}, 1, list);
  EXPECT_TRUE(list.empty());
}

TEST_F(KonDbCalLists, KanniKonListNamesTheQuickMenusOfTheKind) {
  // KanniKonList takes no kind; it uses the one set here, which keeps out the kind 0 menu 汁物. The
  // 昼 menu is left out by its meal.
  KonKindSet(1);
  addMenu(1, "簡易", {}, 0, "簡易", "常食");
  addMenu(1, "昼", {}, 0, "昼", "常食");
  addMenu(1, "簡易", {}, 0, "簡易", "軟菜食");
  addMenu(0, "簡易", {}, 0, "簡易", "汁物");
  std::vector<std::string> s = {"old"};
  EXPECT_EQ(KanniKonList(s), 2);
  EXPECT_EQ(s, (std::vector<std::string>{"常食", "軟菜食"}));
}

// ---------------------------------------------------------------- diet-type pictures

TEST_F(KonDbCalLists, SchedFileTakesTheFirstMatchingRow) {
  auto diet = [&](int link, const std::string& name) {
    db::Query q(f.db, "INSERT INTO \"ShokuSh\" (\"食種Link\", \"食種名\") VALUES (?, ?)");
    q.bind(1, db::Value(link)).bind(2, db::Value(name));
    q.run();
  };
  auto pic = [&](int link, const std::string& meals, const std::string& days, const std::string& file) {
    db::Query q(f.db, "INSERT INTO \"ShokuShS1\" (\"食種Link\", \"朝昼夕\", \"曜日\", \"ﾌｧｲﾙ名\") VALUES (?, ?, ?, ?)");
    q.bind(1, db::Value(link)).bind(2, db::Value(meals)).bind(3, db::Value(days)).bind(4, db::Value(file));
    q.run();
  };
  diet(1, "常食");
  // The first row that fits wins, not the closest one: all.bmp is stored before mon.bmp and so
  // also answers Monday breakfast.
  pic(1, "全", "全", "all.bmp");
  pic(1, "朝", "月", "mon.bmp");
  diet(2, "軟菜食");
  pic(2, "昼夕", "全", "noon.bmp");
  // A field lists its meals or days one after another: 月火 fits Tuesday, 昼夕 fits supper. Wednesday
  // breakfast fits neither row of this diet type and gives an empty name.
  pic(2, "朝", "月火", "mon.bmp");
  struct Case {
    const char* diet;
    const char* meal;
    const char* day;
    const char* want;
  };
  const Case cases[] = {
      {"常食", "朝", "月", "all.bmp"}, {"常食", "夕", "日", "all.bmp"}, {"軟菜食", "朝", "火", "mon.bmp"},
      {"軟菜食", "夕", "月", "noon.bmp"}, {"軟菜食", "朝", "水", ""},      {"不明食", "朝", "月", ""},
  };
  for (const Case& c : cases) {
    // Preset so that a miss has to clear the name and not just leave it.
    std::string file = "stale";
    ShokuShSchedFile(c.diet, c.meal, c.day, file);
    EXPECT_EQ(file, c.want) << c.diet << c.meal << c.day;
  }
}

}  // namespace
