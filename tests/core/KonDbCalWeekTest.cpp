#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

#include "core/week/KonDbCal.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/PTreeVKyu.h"
#include "foundation/text/Pdate.h"
#include "platform/Clock.h"
#include "tests/common/MenuDbFixture.h"
#include "tests/common/MenuTreeTools.h"
#include "tests/core/DayMenuRows.h"
#include "platform/Screen.h"
#include "foundation/basic/Dialogs.h"
#include "core/menus/KonZaiLine.h"
#include "platform/db/Database.h"
#include "core/seams/Screens.h"

using namespace testtools;

namespace {

// Items 1..5 with two-byte labels; 1 and 5 without decimals.
constexpr const char* kItems =
    "*** 2\r\n"
    "01,エネルギー,熱,kcal,0,9,20,0\r\n"
    "02,たんぱく質,蛋,g,1,10,23,0\r\n"
    "03,脂質,脂,g,1,11,24,0\r\n"
    "04,食塩相当量,塩,g,1,12,22,0\r\n"
    "05,カルシウム,Ca,mg,0,13,40,0\r\n";

struct FakeGrid : TWeekGrid {
  std::map<std::pair<int, int>, std::string> cells;
  std::vector<std::pair<int, int>> writes;
  void SetCellText(int Col, int Row, const std::string& Text) override {
    cells[{Col, Row}] = Text;
    writes.emplace_back(Col, Row);
  }
  std::string& at(int col, int row) { return cells[{col, row}]; }
};

struct FakeWait : TWeekWait {
  int min = -1, max = -1, step = -1, steps = 0;
  void Range(int Min, int Max, int Step) override {
    min = Min;
    max = Max;
    step = Step;
  }
  void Step() override { ++steps; }
};

class WeekTally : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadNutrientItemsFromText(kItems);
  }
  void TearDown() override {}
  static TEiyouRec rec(double item1, double grams) {
    TEiyouRec r;
    r[1] = item1;
    r[EiyouGramsSlot] = grams;
    return r;
  }
};

TEST_F(WeekTally, TotalsAndAverages) {
  // Day 1: breakfast, lunch, snack; day 2: breakfast and a snack of no grams.
  weekData().WeekEiyou[1][1] = rec(100, 50);
  weekData().WeekEiyou[1][2] = rec(200, 100);
  weekData().WeekEiyou[1][4] = rec(50, 20);
  weekData().WeekEiyou[2][1] = rec(300, 80);
  weekData().WeekEiyou[2][4] = rec(0, 0);
  weekData().WeekEiyou[1][1][0] = 9;   // slot 0 and slot 55 never take part
  weekData().WeekEiyou[1][1][55] = 7;
  weekData().WeekEiyou[1][5] = rec(999, 999);  // old totals are replaced
  struct Case {
    bool shownOnly;
    std::array<bool, 5> shown;
    double day1, day2, averageDay;
  };
  constexpr Case kCases[] = {
      {false, {false, true, true, true, true}, 350, 300, 450},
      {false, {false, true, true, true, false}, 350, 300, 450},  // hidden, but counted
      {true, {false, true, true, true, false}, 300, 300, 400},   // snacks hidden
      {true, {false, true, true, true, true}, 350, 300, 450},
      {true, {false, true, false, true, true}, 150, 300, 250},   // lunch hidden
  };
  for (const Case& c : kCases) {
    WeekChtDpCk = c.shownOnly;
    WeekMealShown = c.shown;
    WeekEiyouTotal();
    EXPECT_DOUBLE_EQ(weekData().WeekEiyou[8][1][1], 200) << "over the 2 days with grams";
    EXPECT_DOUBLE_EQ(weekData().WeekEiyou[8][2][1], 200) << "over the 1 day";
    EXPECT_DOUBLE_EQ(weekData().WeekEiyou[8][3][1], 0);
    EXPECT_DOUBLE_EQ(weekData().WeekEiyou[8][4][1], 50);
    EXPECT_DOUBLE_EQ(weekData().WeekEiyou[8][1][EiyouGramsSlot], 65);
    EXPECT_DOUBLE_EQ(weekData().WeekEiyou[1][5][1], c.day1) << c.shownOnly;
    EXPECT_DOUBLE_EQ(weekData().WeekEiyou[2][5][1], c.day2) << c.shownOnly;
    EXPECT_DOUBLE_EQ(weekData().WeekEiyou[3][5][1], 0);
    EXPECT_DOUBLE_EQ(weekData().WeekEiyou[8][5][1], c.averageDay) << c.shownOnly;
    for (int d = 0; d <= 8; ++d) {
      EXPECT_EQ(weekData().WeekEiyou[d][5][0], 0);
      EXPECT_EQ(weekData().WeekEiyou[d][5][55], 0);
    }
    EXPECT_EQ(weekData().WeekEiyou[8][1][55], 0);
  }
}

TEST_F(WeekTally, TextsInByteWidths) {
  const TEiyouSelRec sel = EiKoumokuStrParse("011021031041051");
  nutrientItems().EiyouSelSet.reset();
  for (int i = 1; i <= 5; ++i) nutrientItems().EiyouSelSet.set(static_cast<std::size_t>(i));
  TEiyouRec day;
  day[1] = 520;
  day[2] = 12.3;
  day[3] = 15.25;
  day[4] = 2.04;
  day[5] = 180;
  weekData().WeekEiyou[1][5] = day;
  weekData().WeekEiyou[8][5] = day;
  weekData().WeekEiyou[8][1] = day;
  TEiyouRec small;
  small[2] = 3.5;  // one value above 0 is enough
  weekData().WeekEiyou[8][3] = small;
  FakeGrid g;
  WeekEiyouTextSet(sel, g);
  // Two items to a line in the total row and the average column alike, so
  // that fourteen items fit their cells; an odd last item on a line of its own.
  const std::string dayText = " 熱  520 蛋 12.3\r\n 脂 15.3 塩  2.0\r\n Ca  180\r\n";
  EXPECT_EQ(g.at(1, 5), dayText);
  EXPECT_EQ(g.at(8, 5), dayText);
  for (int c = 2; c <= 7; ++c) EXPECT_EQ(g.at(c, 5), "") << c;
  EXPECT_EQ(g.at(8, 1), dayText);
  EXPECT_EQ(g.at(8, 2), "");
  EXPECT_EQ(g.at(8, 3), " 熱      蛋  3.5\r\n 脂      塩     \r\n Ca     \r\n");
  EXPECT_EQ(g.at(8, 4), "");
  EXPECT_EQ(g.writes.size(), 12u);
}

// The week's nutrient table takes one tally record per column.
struct TableGrid : TEiyouGrid {
  int cols = 1, rows = 1;
  std::map<std::pair<int, int>, std::string> cells;
  int ColCount() const override { return cols; }
  int RowCount() const override { return rows; }
  void SetColCount(int n) override { cols = n; }
  void SetRowCount(int n) override { rows = n; }
  void SetCell(int c, int r, const std::string& t) override { cells[{c, r}] = t; }
  void SetRowHidden(int, bool) override {}
  std::string at(int c, int r) const {
    auto it = cells.find({c, r});
    return it == cells.end() ? "<none>" : it->second;
  }
};

TEST_F(WeekTally, OneRecordIntoATableColumn) {
  const TEiyouSelRec sel = EiKoumokuStrParse("011051");
  TEiyouRec r;
  r[1] = 612;
  r[5] = 240;
  r[42] = 35.3;  // bin 1 (fish)
  r[53] = 8;      // bin 12 (fats)
  weekData().WeekEiyou[8][5] = r;
  TableGrid g;
  WeekEiyou2Grid(sel, 8, 5, 3, g);
  EXPECT_EQ(g.at(3, 1), " 612");
  EXPECT_EQ(g.at(3, 2), " 240");
  EXPECT_EQ(g.at(3, 3), "<none>");
  WeekShokuhinGun2Grid(8, 5, 4, g);
  EXPECT_EQ(g.at(4, 1), " 35.3");
  EXPECT_EQ(g.at(4, 2), "");
  EXPECT_EQ(g.at(4, 12), "  8.0");
  WeekShokuhinGun2Grid(9, 5, 5, g);  // no such day row: nothing written
  EXPECT_EQ(g.at(5, 1), "<none>");
}

// The fixture week: diet type A from Monday 2003-06-02.
class WeekLoad : public WeekTally {
 protected:
  void SetUp() override {
    WeekTally::SetUp();
    sysclock::setFixed(EncodeDate(2003, 6, 4) + 0.5);
    loadDietTypes({"A", "B"});
    f.addFood("F1", "鶏むね肉");
    f.addFood("F2", "精白米");
    f.addFood("FX", "水");
    putFood("F1", 100, 20);
    putFood("F2", 150, 3);
    putFood("FX", 0, 0, 1, 1);  // left out of every sum
  }
  void TearDown() override {
    sysclock::clearFixed();
    WeekTally::TearDown();
  }
  // A day menu of one dish of one food; its dish text.
  int save(const std::string& meal, int day, const std::string& shokuSh, const std::string& dish,
           const std::string& food, double grams, std::string* dishText = nullptr) {
    KonTree t;
    KonTreeNode* root = treeRoot(t, meal + "," + shokuSh);
    KonTreeNode* g = treeGroup(t, root, dish);
    treeFood(t, g, food == "F1" ? "鶏むね肉" : food == "F2" ? "精白米" : "水", grams, food);
    TcKon k;
    InitMenuRecord(k);
    k.MealText = meal;
    k.MakeDate = first + day;
    k.KonShubetsu = shokuSh;
    k.KonName = meal + "," + shokuSh;
    const int link = KonSaveFromCtrl(k, t, 2, 1);
    if (dishText) TreeDishText(t, 0, 0, *dishText);
    return link;
  }

  MenuDbFixture f;
  const TDateTime first = EncodeDate(2003, 6, 2);
};

TEST_F(WeekLoad, FixtureWeek) {
  std::map<std::pair<int, int>, std::string> texts;  // (day, meal) -> dish text
  std::map<std::pair<int, int>, int> links;
  const double breakfastGrams[] = {100, 0, 200, 0, 300};
  for (int d : {0, 2, 4}) {
    std::string t;
    links[{d, 0}] = save("朝", d, "A", "朝の皿" + std::to_string(d), "F1", breakfastGrams[d], &t);
    texts[{d, 0}] = t;
  }
  for (int d = 0; d < 7; ++d) {
    std::string t;
    links[{d, 1}] = d == 3 ? save("昼", d, "A", "水だけ", "FX", 200, &t) : save("昼", d, "A", "ご飯", "F2", 100 + 10 * d, &t);
    texts[{d, 1}] = t;
  }
  save("朝", 7, "A", "次の週", "F1", 500);    // 2003-06-09: outside
  save("一日", 1, "A", "一日分", "F1", 500);  // not a meal of the grid
  save("夕", 5, "A", "先の夕食", "F1", 50);
  std::string later;
  links[{5, 2}] = save("夕", 5, "A", "後の夕食", "F1", 80, &later);  // shares the cell: wins
  texts[{5, 2}] = later;
  save("朝", 1, "B", "別の食種", "F1", 500);
  KonMasterTable(1).refresh();

  FakeGrid g;
  FakeWait w;
  WeekKonLoad(g, 7, w, "A", first);

  EXPECT_EQ(w.min, 0);
  EXPECT_EQ(w.max, 28);
  EXPECT_EQ(w.step, 1);
  EXPECT_EQ(w.steps, 28);
  EXPECT_EQ(weekData().WeekCellCount, 11);
  for (int d = 0; d < 8; ++d)
    for (int m = 0; m < 5; ++m) {
      auto it = links.find({d, m});
      EXPECT_EQ(weekData().WeekCells[d][m].Link, it == links.end() ? 0 : it->second) << d << "," << m;
    }
  EXPECT_EQ(weekData().WeekCells[0][0].Num1, 1);  // the day query's meal number
  EXPECT_EQ(weekData().WeekCells[0][0].Num2, 1);  // and diet-type number
  EXPECT_EQ(g.writes.size(), 11u);
  for (const auto& [cell, text] : texts) {
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(g.at(cell.first + 1, cell.second + 1), text) << cell.first << "," << cell.second;
  }
  EXPECT_NE(g.at(6, 3).find("後の夕食"), std::string::npos);

  // Breakfast over its 3 days, lunch over the 6 with grams.
  EXPECT_DOUBLE_EQ(weekData().WeekEiyou[8][1][1], (100 + 200 + 300) / 3.0);
  EXPECT_DOUBLE_EQ(weekData().WeekEiyou[4][2][EiyouGramsSlot], 0);
  double lunch = 0;
  for (int d : {0, 1, 2, 4, 5, 6}) lunch += 1.5 * (100 + 10 * d);
  EXPECT_DOUBLE_EQ(weekData().WeekEiyou[8][2][1], lunch / 6);
  EXPECT_DOUBLE_EQ(weekData().WeekEiyou[6][3][1], 80);
  EXPECT_DOUBLE_EQ(weekData().WeekEiyou[1][5][1], 100 + 150);
  EXPECT_EQ(WeekCellsQuery(7, "A", 1, weekData().WeekCellsBak, first), 12);  // both supper menus are copied

  // Editing one cell changes that cell, and after the totals only the totals.
  const TWeekEiyou before = weekData().WeekEiyou;
  g.writes.clear();
  KonTree t;
  KonTreeNode* root = treeRoot(t, "朝,A");
  treeFood(t, treeGroup(t, root, "新しい朝食"), "精白米", 200, "F2");
  WeekCellTreeSet(t, g, 0, 1);
  ASSERT_EQ(g.writes, (std::vector<std::pair<int, int>>{{2, 1}}));
  std::string want;
  TreeDishText(t, 0, 0, want);
  EXPECT_EQ(g.at(2, 1), want);
  WeekEiyouTotal();
  for (int d = 0; d <= 8; ++d)
    for (int s = 0; s <= 5; ++s) {
      const bool changes = (d == 2 && s == 1) || s == 5 || (d == 8 && s == 1);
      if (!changes) {
        EXPECT_EQ(weekData().WeekEiyou[d][s], before[d][s]) << d << "," << s;
      }
    }
  EXPECT_DOUBLE_EQ(weekData().WeekEiyou[2][1][1], 300);
  EXPECT_DOUBLE_EQ(weekData().WeekEiyou[8][1][1], (100 + 300 + 200 + 300) / 4.0);
  EXPECT_DOUBLE_EQ(weekData().WeekEiyou[2][5][1], 300 + 1.5 * 110);
}

// The cell of a stored menu lists the dishes of its tree, whatever the
// tree's shape: a dish that holds only a sub-group shows as every other dish.
TEST_F(WeekLoad, TheCellTextIsTheDishTextOfTheTreeWhateverItsShape) {
  struct Shape {
    const char* what;
    void (*build)(KonTree&, KonTreeNode*);
  };
  const Shape shapes[] = {
      {"flat",
       [](KonTree& t, KonTreeNode* root) {
         treeFood(t, treeGroup(t, root, "鶏の照焼"), "鶏むね肉", 80, "F1");
         treeFood(t, treeGroup(t, root, "ご飯"), "精白米", 150, "F2");
       }},
      {"a dish holding only a sub-group beside a plain one",
       [](KonTree& t, KonTreeNode* root) {
         treeFood(t, treeGroup(t, treeGroup(t, root, "ご飯"), "主食"), "精白米", 150, "F2");
         treeFood(t, treeGroup(t, root, "汁"), "水", 150, "FX");
       }},
      {"two such dishes",
       [](KonTree& t, KonTreeNode* root) {
         treeFood(t, treeGroup(t, treeGroup(t, root, "ご飯"), "主食"), "精白米", 150, "F2");
         treeFood(t, treeGroup(t, treeGroup(t, root, "鶏の照焼"), "主菜"), "鶏むね肉", 80, "F1");
       }},
      {"mixed",
       [](KonTree& t, KonTreeNode* root) {
         KonTreeNode* dish = treeGroup(t, root, "親子丼");
         treeFood(t, dish, "精白米", 150, "F2");
         treeFood(t, treeGroup(t, dish, "具"), "鶏むね肉", 60, "F1");
         treeFood(t, treeGroup(t, root, "汁"), "水", 150, "FX");
       }},
      {"two levels deep",
       [](KonTree& t, KonTreeNode* root) {
         KonTreeNode* sub = treeGroup(t, treeGroup(t, root, "定食"), "主菜");
         treeFood(t, treeGroup(t, sub, "鶏の照焼"), "鶏むね肉", 80, "F1");
         treeFood(t, treeGroup(t, root, "ご飯"), "精白米", 150, "F2");
       }},
  };
  std::vector<std::string> want;
  std::vector<int> links;
  int day = 0;
  for (const Shape& s : shapes) {
    KonTree t;
    s.build(t, treeRoot(t, "夕,A"));
    TcKon k;
    InitMenuRecord(k);
    k.MealText = "夕";
    k.MakeDate = first + day++;
    k.KonShubetsu = "A";
    k.KonName = "夕,A";
    links.push_back(KonSaveFromCtrl(k, t, 2, 1));
    KonTree back;
    KonLoad2Tree(back, links.back(), 1);
    std::string text;
    TreeDishText(back, 0, 0, text);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << s.what << ": " << text;  // both dishes
    want.push_back(text);
  }
  KonMasterTable(1).refresh();
  FakeGrid g;
  FakeWait w;
  WeekKonLoad(g, 7, w, "A", first);
  FakeGrid one;  // each menu read on its own, as after an edit
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(g.at(static_cast<int>(i) + 1, 3), want[i]) << shapes[i].what;
    WeekCellLoad(one, links[i], static_cast<int>(i), 2);
    EXPECT_EQ(one.at(static_cast<int>(i) + 1, 3), want[i]) << shapes[i].what;
  }
}

TEST_F(WeekLoad, EmptyDietTypeAndMissingMenu) {
  const int link = save("朝", 0, "A", "皿", "F1", 100);
  KonMasterTable(1).refresh();
  FakeGrid g;
  FakeWait w;
  WeekKonLoad(g, 7, w, "A", first);
  EXPECT_EQ(weekData().WeekCellCount, 1);
  WeekKonLoad(g, 7, w, "", first);
  EXPECT_EQ(weekData().WeekCellCount, 0);
  EXPECT_EQ(weekData().WeekCells, TWeekCells{});
  EXPECT_EQ(weekData().WeekEiyou, TWeekEiyou{});
  WeekKonLoad(g, 7, w, "0", first);
  EXPECT_EQ(weekData().WeekCellCount, 0);
  // A menu deleted meanwhile shows an empty text and the zero record.
  ASSERT_TRUE(KonDelete(link, 1));
  g.at(1, 1) = "old";
  weekData().WeekEiyou[1][1][1] = 5;
  WeekCellLoad(g, link, 0, 0);
  EXPECT_EQ(g.at(1, 1), "");
  EXPECT_EQ(weekData().WeekEiyou[1][1], TEiyouRec{});
}

TEST_F(WeekLoad, PersonHookIsAskedOnlyInThePersonMode) {
  int asked = 0;
  screens::personWeek.install([&](int days, TDateTime d) {
    EXPECT_EQ(days, 7);
    EXPECT_EQ(d, first);
    ++asked;
    return true;
  });
  FakeGrid g;
  FakeWait w;
  konSession().KonMode = 2;
  WeekKonLoad(g, 7, w, "A", first);
  EXPECT_EQ(asked, 0);
  konSession().KonMode = 1;
  WeekKonLoad(g, 7, w, "A", first);
  EXPECT_EQ(asked, 1);
  seams::uninstallAll();
  WeekKonLoad(g, 7, w, "A", first);  // not installed: no
}

TEST_F(WeekLoad, AWeekOfMoreThanAHundredMenusLoadsThemAll) {
  for (int i = 0; i < 120; ++i) save(i % 2 ? "夕" : "間", i % 7, "A", "皿" + std::to_string(i), "F1", 1 + i);
  KonMasterTable(1).refresh();
  FakeGrid g;
  FakeWait w;
  EXPECT_EQ(WeekCellsQuery(7, "A", 1, weekData().WeekCells, first), 120);
  WeekKonLoad(g, 7, w, "A", first);
  EXPECT_EQ(weekData().WeekCellCount, 14);
}

// A month of fixture menus for the period loads: two diet types, days and
// cells without menus, a menu without lines, dishes in nested groups with
// marked foods and a comma in a dish name, a food gone from the food table,
// two menus in one cell, a stored time of day, a group line among the lines.
class PeriodLoad : public WeekLoad {
 protected:
  void SetUp() override {
    WeekLoad::SetUp();
    for (int d = 0; d < 31; ++d) {
      if (d % 5 == 3) continue;  // a day without menus
      dishes("朝", d, "A");
      if (d % 2 == 0) save("昼", d, "A", "ご飯" + std::to_string(d), "F2", 100 + d);
      if (d % 3 == 0) save("夕", d, "B", "主菜", "F1", 50 + d);
    }
    bare("夕", 2, "A");
    save("間", 4, "A", "先の間食", "F1", 10);
    save("間", 4, "A", "後の間食", "F2", 20);  // shares the cell: wins
    save("昼", 1, "A", "消えた食品", "FG", 30);  // FG is not in the food table
    MenuRow late;
    late.meal = "夕";
    late.date = first + 6.75;
    late.shokuSh = "A";
    late.name = "夕,A";
    late.mjMemo = "汁, 2011,";
    const int link = addMenuRow(f.db, "KDay", late);
    addMenuLines(f.db, "KDays", link, {{"F1", 40, 2010}, {"", 0, 2011}, {"F2", 5.5, 2010}});
    KonMasterTable(1).refresh();
  }

  void dishes(const std::string& meal, int day, const std::string& diet) {
    KonTree t;
    KonTreeNode* root = treeRoot(t, meal + "," + diet);
    KonTreeNode* main = treeGroup(t, root, "主菜", day % 2 == 0);
    treeFood(t, main, "鶏むね肉", 80 + day, "F1", "1");
    KonTreeNode* side = treeGroup(t, main, "付け合わせ");
    treeFood(t, side, "精白米", 30, "F2", day % 3 == 0 ? "1" : "");
    treeFood(t, root, "水", 200, "FX");
    treeFood(t, treeGroup(t, root, "汁,物"), "鶏むね肉", 10 + day, "F1");
    store(t, meal, day, diet);
  }
  void bare(const std::string& meal, int day, const std::string& diet) {
    KonTree t;
    treeRoot(t, meal + "," + diet);
    store(t, meal, day, diet);
  }
  void store(KonTree& t, const std::string& meal, int day, const std::string& diet) {
    TcKon k;
    InitMenuRecord(k);
    k.MealText = meal;
    k.MakeDate = first + day;
    k.KonShubetsu = diet;
    k.KonName = meal + "," + diet;
    ASSERT_GT(KonSaveFromCtrl(k, t, 2, 1), 0);
  }

  // What loading a week gives: the grid, the cells, the tally and the count.
  struct Week {
    std::map<std::pair<int, int>, std::string> texts;
    TWeekCells cells;
    TWeekEiyou tally;
    int count = 0;
    bool operator==(const Week&) const = default;
  };
  static Week taken(const FakeGrid& g) {
    return {g.cells, weekData().WeekCells, weekData().WeekEiyou, weekData().WeekCellCount};
  }
  // The week the way its cells were loaded one menu at a time: every filled
  // cell read through the menu storage and its text form.
  Week cellByCell(const std::string& diet, TDateTime from, int days) {
    FakeGrid g;
    WeekEiyouClear();
    WeekCellsQuery(days, diet, 1, weekData().WeekCells, from);
    for (int d = 0; d < days; ++d)
      for (int m = 0; m < WeekMealCount; ++m)
        if (weekData().WeekCells[d][m].Link > 0) WeekCellLoad(g, weekData().WeekCells[d][m].Link, d, m);
    WeekEiyouTotal();
    weekData().WeekCellCount = WeekFilledCount(days);
    return taken(g);
  }
};

TEST_F(PeriodLoad, TheWeekIsTheOneItsCellsGiveOneByOne) {
  struct Case {
    const char* diet;
    int fromDay, days;
    int filled;
  };
  constexpr Case kCases[] = {
      {"A", 0, 7, 14},  // missing cells, a menu without lines, a shared cell, a time of day
      {"A", 7, 7, 7},   {"B", 0, 7, 2},  {"A", 28, 3, 3},  // a short window
      {"A", 60, 7, 0},  // an empty week
      {"C", 0, 7, 0},   // a diet type without menus
      {"A", 26, 8, 6},  // past the end of the menus, an eighth day column
  };
  for (const Case& c : kCases) {
    const Week want = cellByCell(c.diet, first + c.fromDay, c.days);
    FakeGrid g;
    FakeWait w;
    weekData().WeekEiyou[3][3][1] = 99;  // whatever the last load left
    WeekKonLoad(g, c.days, w, c.diet, first + c.fromDay);
    const Week got = taken(g);
    EXPECT_EQ(got.count, c.filled) << c.diet << " from day " << c.fromDay;
    EXPECT_EQ(got.texts, want.texts) << c.diet << " from day " << c.fromDay;
    EXPECT_EQ(got.cells, want.cells) << c.diet << " from day " << c.fromDay;
    EXPECT_EQ(got.tally, want.tally) << c.diet << " from day " << c.fromDay;
    EXPECT_TRUE(got == want) << c.diet << " from day " << c.fromDay;
    EXPECT_EQ(w.steps, std::min(c.days, 8) * 4);
  }
  // The texts are those of the dishes, marked foods and all.
  FakeGrid g;
  FakeWait w;
  WeekKonLoad(g, 7, w, "A", first);
  for (const char* part : {"主菜\r\n", "･鶏むね肉\r\n", "･精白米\r\n"})
    EXPECT_NE(g.at(1, 1).find(part), std::string::npos) << part;
  EXPECT_EQ(g.at(3, 3), "");  // the menu without lines
  EXPECT_EQ(g.at(5, 4), "後の間食\r\n");
  EXPECT_EQ(g.at(7, 3).rfind("汁\r\n", 0), 0u);
}

// The period read gives every day menu of its window with the lines the
// storage reads for it, one menu at a time.
TEST_F(PeriodLoad, PeriodMenusAreThoseReadOneAtATime) {
  struct Case {
    int meal;
    std::vector<std::string> diets;
    int fromDay, toDay;
  };
  const std::vector<Case> kCases = {
      {0, {"A"}, 0, 30},      {0, {"A", "B"}, 0, 30}, {0, {"B", "A"}, 3, 9}, {0, {""}, 0, 30},
      {2, {"A"}, 0, 30},      {3, {"A", "B"}, 0, 6},  {0, {"A"}, 6, 6},      {0, {"A"}, 40, 70},
      {4, {"A"}, 0, 30},      {0, {}, 0, 30},
  };
  for (const Case& c : kCases) {
    std::vector<TKonDayMenu> want;
    for (const std::string& diet : c.diets) {
      std::vector<TKonDayRec> recs;
      std::vector<TKonDayHead> heads;
      KonDayPeriodRows(KonMasterTable(1), c.meal, diet, first + c.fromDay, first + c.toDay, recs, heads);
      for (std::size_t i = 0; i < recs.size(); ++i) {
        const TZaiFill lines = KonDetailRead(recs[i].Link, 1);
        ASSERT_TRUE(lines);
        want.push_back({recs[i], heads[i], *lines, false});
      }
    }
    std::vector<TKonDayMenu> got(1);
    EXPECT_EQ(KonDayMenusRead(1, c.meal, c.diets, first + c.fromDay, first + c.toDay, got),
              static_cast<int>(want.size()));
    ASSERT_EQ(got.size(), want.size()) << c.meal << " from day " << c.fromDay;
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(got[i].Rec, want[i].Rec) << i;
      EXPECT_EQ(got[i].Head.Name, want[i].Head.Name) << i;
      EXPECT_EQ(got[i].Head.MjMemo, want[i].Head.MjMemo) << i;
      EXPECT_EQ(got[i].Lines, want[i].Lines) << i << " link " << want[i].Rec.Link;
      EXPECT_FALSE(got[i].TooManyLines);
    }
  }
}

// A menu of more lines than the storage takes is handed out without lines;
// the week shows it as the storage does, with the message.
TEST_F(PeriodLoad, AMenuOfTooManyLines) {
  MenuRow lunch;
  lunch.meal = "昼";
  lunch.date = first + 4;
  lunch.shokuSh = "A";
  lunch.name = "昼,A";
  const int link = addMenuRow(f.db, "KDay", lunch);
  {
    db::Transaction tx(f.db);
    for (int i = 0; i <= ZaiLineMax; ++i) addMenuLines(f.db, "KDays", link, {{"F1", 1}});
    tx.commit();
  }
  KonMasterTable(1).refresh();
  std::vector<TKonDayMenu> menus;
  KonDayMenusRead(1, 2, {"A"}, first + 4, first + 4, menus);
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_EQ(menus[0].Lines.size(), 1u);
  EXPECT_FALSE(menus[0].TooManyLines);
  EXPECT_EQ(menus[1].Rec.Link, link);
  EXPECT_TRUE(menus[1].TooManyLines);
  EXPECT_TRUE(menus[1].Lines.empty());
  Dialogs::clearHistory();
  const Week want = cellByCell("A", first, 7);
  const std::size_t said = Dialogs::history().size();
  EXPECT_EQ(said, 1u);
  FakeGrid g;
  FakeWait w;
  WeekKonLoad(g, 7, w, "A", first);
  EXPECT_TRUE(taken(g) == want);
  EXPECT_EQ(g.at(5, 2), "");
  ASSERT_EQ(Dialogs::history().size(), 2 * said);
  EXPECT_EQ(Dialogs::history().back().text, ZaiLineOverflowText);
}

}  // namespace
