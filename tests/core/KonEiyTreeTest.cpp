// Sums of a menu tree: nodes, branches, the whole tree and the grids the
// sums are written into.
#include "core/nutrients/KonEiy.h"
#include "core/menus/KonTree.h"
#include "foundation/basic/Dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>

#include "tests/common/MenuTreeTools.h"

using testtools::treeFood;
using testtools::treeGroup;
using testtools::treeRoot;

namespace {

// 1 energy (0 decimals), 2 protein (1), 3 salt (1).
constexpr const char* kItems =
    "*** 2\r\n"
    "01,エネルギー,ｴﾈﾙ,kcal,0,9,20,0\r\n"
    "02,たんぱく質,蛋白,g,1,10,23,0\r\n"
    "03,食塩相当量,塩分,g,1,11,22,0\r\n";

TFoodValues food(const char* code, int group, int groupS, double energy, double protein, int calcFlag = 0) {
  TFoodValues f;
  f.Code = code;
  f.Group = group;
  f.GroupS = groupS;
  f.CalcFlag = calcFlag;
  f.Item[1] = energy;
  f.Item[2] = protein;
  return f;
}

struct RecordingGrid : TEiyouGrid {
  int cols = 1, rows = 1;
  std::map<std::pair<int, int>, std::string> cells;
  std::map<int, bool> hidden;  // rows whose state was set
  int ColCount() const override { return cols; }
  int RowCount() const override { return rows; }
  void SetColCount(int n) override { cols = n; }
  void SetRowCount(int n) override { rows = n; }
  void SetCell(int c, int r, const std::string& t) override { cells[{c, r}] = t; }
  void SetRowHidden(int r, bool h) override { hidden[r] = h; }
  std::string at(int c, int r) const {
    auto it = cells.find({c, r});
    return it == cells.end() ? "<none>" : it->second;
  }
};

// 献立
//   主菜            a A01 100 g (fish), たれ { b B01 20 g (green veg), c C01 10 g (pale veg) }, d D01 30 g (group 5)
//   副菜            e E01 50 g (grain), x ZZZ 40 g (not in the table), y Y01 25 g (left out of the sums)
// Group amounts start at 0: the roll-up sets them.
class KonEiyTree : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadNutrientItemsFromText(kItems);
    Dialogs::clearHistory();
    foods.Put(food("A01", 10, 0, 200, 20));
    foods.Put(food("B01", 6, 1, 30, 1));
    foods.Put(food("C01", 6, 0, 10, 0));
    foods.Put(food("D01", 5, 0, 100, 5));
    foods.Put(food("E01", 1, 0, 150, 2.5));
    foods.Put(food("Y01", 7, 0, 1000, 100, 1));

    root = treeRoot(tree, "献立");
    dish = treeGroup(tree, root, "主菜");
    a = treeFood(tree, dish, "鯵", 100, "A01");
    sauce = treeGroup(tree, dish, "たれ");
    b = treeFood(tree, sauce, "ほうれん草", 20, "B01");
    c = treeFood(tree, sauce, "キャベツ", 10, "C01");
    d = treeFood(tree, dish, "きのこ", 30, "D01");
    side = treeGroup(tree, root, "副菜");
    e = treeFood(tree, side, "米", 50, "E01");
    x = treeFood(tree, side, "不明", 40, "ZZZ");
    y = treeFood(tree, side, "水", 25, "Y01");
  }
  void rollUp() {
    // The same roll-up TreeEiyou2Grid does, through its public way in.
    RecordingGrid g;
    TreeEiyou2Grid(foods, TEiyouSelRec{}, 1, tree, g, true);
  }

  TFoodValueCache foods;
  KonTree tree;
  KonTreeNode *root, *dish, *a, *sauce, *b, *c, *d, *side, *e, *x, *y;
};

// The slots a case names; every other slot must be 0.
struct Expect {
  float energy, protein, grams;
  std::map<int, float> bins;  // slot -> grams
};

void expectRecord(const TEiyouRec& r, const Expect& want, const std::string& what) {
  EXPECT_FLOAT_EQ(r[1], want.energy) << what;
  EXPECT_FLOAT_EQ(r[2], want.protein) << what;
  EXPECT_FLOAT_EQ(r[EiyouGramsSlot], want.grams) << what;
  for (int s = EiyouNoBinSlot; s < 56; ++s) {
    const auto it = want.bins.find(s);
    EXPECT_FLOAT_EQ(r[s], it == want.bins.end() ? 0.0f : it->second) << what << " slot " << s;
  }
  for (int s : {0, 3, 39}) EXPECT_EQ(r[s], 0.0f) << what << " slot " << s;
}

}  // namespace

TEST_F(KonEiyTree, NodeSumsAndBins) {
  rollUp();
  EXPECT_DOUBLE_EQ(sauce->Data.Line.Amount, 30);
  EXPECT_DOUBLE_EQ(dish->Data.Line.Amount, 160);
  EXPECT_DOUBLE_EQ(side->Data.Line.Amount, 115);  // amounts count every food, sums do not
  EXPECT_DOUBLE_EQ(root->Data.Line.Amount, 275);

  struct Case {
    const char* what;
    KonTreeNode* node;
    Expect want;
  };
  const Case cases[] = {
      {"fish", a, {200, 20, 100, {{42, 100}}}},
      {"green vegetable", b, {6, 0.2f, 20, {{47, 20}}}},
      {"pale vegetable", c, {1, 0, 10, {{48, 10}}}},
      {"group without a bin", d, {30, 1.5f, 30, {{41, 30}}}},
      {"not in the table", x, {0, 0, 0, {}}},
      {"left out of the sums", y, {0, 0, 0, {}}},
      {"nested group", sauce, {7, 0.2f, 30, {{47, 20}, {48, 10}}}},
      {"group", dish, {237, 21.7f, 160, {{41, 30}, {42, 100}, {47, 20}, {48, 10}}}},
      {"group with foods that count nothing", side, {75, 1.25f, 50, {{50, 50}}}},
      {"root", root, {312, 22.95f, 210, {{41, 30}, {42, 100}, {47, 20}, {48, 10}, {50, 50}}}},
  };
  for (const auto& cs : cases) {
    TEiyouRec r;
    r[5] = 99;  // the record is cleared first
    TreeNode2Eiyou(foods, *cs.node, r);
    expectRecord(r, cs.want, cs.what);
  }
  // Summing a group at its own amount leaves every amount as it was.
  EXPECT_DOUBLE_EQ(b->Data.Line.Amount, 20);
  EXPECT_DOUBLE_EQ(dish->Data.Line.Amount, 160);
  EXPECT_DOUBLE_EQ(root->Data.Line.Amount, 275);
  EXPECT_TRUE(Dialogs::history().empty());

  // The whole tree: every line counted, and its sum.
  const TTreeEiyou whole = TreeEiyouCal(foods, tree);
  EXPECT_EQ(whole.lines, 7);
  expectRecord(whole.sum, {312, 22.95f, 210, {{41, 30}, {42, 100}, {47, 20}, {48, 10}, {50, 50}}}, "tree");
}

TEST_F(KonEiyTree, GroupsOfNoWeightAndNodesWithoutRecord) {
  rollUp();
  struct Case {
    double amount;
    bool counts;
  };
  for (const Case cs : {Case{0, false}, Case{0.001, false}, Case{-5, false}, Case{0.002, true}}) {
    sauce->Data.Line.Amount = cs.amount;
    TEiyouRec r;
    TreeNode2Eiyou(foods, *sauce, r);
    EXPECT_EQ(r[EiyouGramsSlot] > 0, cs.counts) << cs.amount;
  }
  TEiyouRec r;
  r[1] = 1;
  a->HasData = false;
  TreeNode2Eiyou(foods, *a, r);
  EXPECT_EQ(r, TEiyouRec{});
}

TEST_F(KonEiyTree, GroupSummedAtAnotherAmountRescalesTheTree) {
  rollUp();
  TEiyouRec r;
  NodeEiyouCal(foods, *sauce, r, 60);
  EXPECT_DOUBLE_EQ(b->Data.Line.Amount, 40);
  EXPECT_DOUBLE_EQ(c->Data.Line.Amount, 20);
  EXPECT_DOUBLE_EQ(sauce->Data.Line.Amount, 60);
  EXPECT_DOUBLE_EQ(dish->Data.Line.Amount, 190);
  EXPECT_DOUBLE_EQ(root->Data.Line.Amount, 305);
  expectRecord(r, {14, 0.4f, 60, {{47, 40}, {48, 20}}}, "rescaled");

  // A group whose stored 0 g is stale is scaled from what its foods weigh.
  sauce->Data.Line.Amount = 0;
  b->Data.Line.Amount = 1;
  c->Data.Line.Amount = 4;
  NodeEiyouCal(foods, *sauce, r, 50);
  EXPECT_DOUBLE_EQ(b->Data.Line.Amount, 10);
  EXPECT_DOUBLE_EQ(c->Data.Line.Amount, 40);
  EXPECT_FLOAT_EQ(r[EiyouGramsSlot], 50);
}

TEST_F(KonEiyTree, BranchIntoLines) {
  std::string memo = "old";
  TZaiFill lines = NodeZaiLinesFill(*dish, memo);
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 4u);
  EXPECT_EQ(memo, "たれ, 2001,");
  struct Line {
    const char* code;
    double grams;
    int mjno;
  };
  const Line wantMain[] = {{"A01", 100, 300}, {"B01", 20, 2000}, {"C01", 10, 2000}, {"D01", 30, 300}};
  for (std::size_t i = 0; i < std::size(wantMain); ++i) {
    EXPECT_EQ((*lines)[i].Code.str(), wantMain[i].code) << i;
    EXPECT_DOUBLE_EQ((*lines)[i].Amount, wantMain[i].grams) << i;
    EXPECT_EQ((*lines)[i].MJNO, wantMain[i].mjno) << i;
  }

  side->Data.Line.Name = "副菜,小鉢";  // a comma would split the memo's pairs
  lines = NodeZaiLinesFill(*root, memo);
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 7u);
  EXPECT_EQ(memo, "主菜, 1001,たれ, 2011,副菜，小鉢, 1021,");
  const int wantCodes[] = {1000, 2010, 2010, 1000, 1020, 1020, 1020};
  for (std::size_t i = 0; i < std::size(wantCodes); ++i) EXPECT_EQ((*lines)[i].MJNO, wantCodes[i]) << i;

  lines = NodeZaiLinesFill(*a, memo);
  ASSERT_TRUE(lines);
  EXPECT_TRUE(lines->empty());  // a food has no branch
  EXPECT_EQ(memo, "");
}

TEST_F(KonEiyTree, SumOfTheFirstLines) {
  std::string memo;
  const std::vector<TZaiLineRec> lines = Tree2ZaiBuf(tree, memo).value();
  ASSERT_EQ(lines.size(), 7u);
  struct Case {
    int count;
    float energy, grams;
  };
  for (const Case cs : {Case{-1, 0, 0}, Case{0, 0, 0}, Case{1, 200, 100}, Case{3, 207, 130}, Case{7, 312, 210},
                        Case{100, 312, 210}}) {
    const auto n = static_cast<std::size_t>(std::clamp(cs.count, 0, 7));
    const std::span<const TZaiLineRec> first = std::span<const TZaiLineRec>(lines).first(n);
    TEiyouRec r;
    r[1] = 5;
    ZaiLinesEiyouCal(foods, first, r);
    EXPECT_FLOAT_EQ(r[1], cs.energy) << cs.count;
    EXPECT_FLOAT_EQ(r[EiyouGramsSlot], cs.grams) << cs.count;
    // The same sum as over the lines as the sums take them.
    TEiyouRec direct;
    ZaiLinesEiyouCal(foods, EiyouLinesOf(first), direct);
    EXPECT_EQ(r, direct) << cs.count;
  }
}

TEST_F(KonEiyTree, FoodsThatCountNothingAbortNothing) {
  KonTree t;
  KonTreeNode* r = treeRoot(t, "水だけ");
  KonTreeNode* g = treeGroup(t, r, "汁");
  treeFood(t, g, "水", 200, "Y01");
  treeFood(t, g, "不明", 30, "ZZZ");
  treeFood(t, g, "名なし", 10, "");
  RecordingGrid items, groups;
  std::string weight = "old";
  EXPECT_EQ(TreeEiyouDisp(foods, TEiyouSelRec{}, 1, t, items, weight, groups), TEiyouRec{});
  EXPECT_EQ(weight, "");
  EXPECT_EQ(TreeEiyouCal(foods, t).lines, 3);  // every line counted
  EXPECT_DOUBLE_EQ(g->Data.Line.Amount, 240);  // the amounts are still rolled up
  EXPECT_TRUE(Dialogs::history().empty());
  TEiyouRec node;
  TreeNode2Eiyou(foods, *g, node);
  EXPECT_EQ(node, TEiyouRec{});
}

TEST_F(KonEiyTree, GridRowsFollowTheShownItems) {
  nutrientItems().EiyouSelStr.clear();
  const TEiyouSelRec sel = EiKoumokuStrParse("011020031");  // energy and salt shown, protein not

  RecordingGrid g;
  g.rows = 6;  // more rows than items: the rest have no item and are hidden
  g.hidden[2] = false;
  TreeEiyou2Grid(foods, sel, 1, tree, g, false);
  EXPECT_EQ(g.at(1, 1), " 312");
  EXPECT_EQ(g.at(1, 0), "<none>");
  const std::map<int, bool> want = {{1, false}, {2, true}, {3, false}, {4, true}, {5, true}};
  EXPECT_EQ(g.hidden, want);

  // Shown again once the selection shows it.
  nutrientItems().EiyouSelStr.clear();
  const TEiyouSelRec shown = EiKoumokuStrParse("011021031");
  TreeEiyou2Grid(foods, shown, 1, tree, g, false);
  EXPECT_FALSE(g.hidden[2]);

  RecordingGrid keep;
  keep.rows = 6;
  TreeEiyou2Grid(foods, shown, 1, tree, keep, true);
  EXPECT_TRUE(keep.hidden.empty());
  EXPECT_EQ(keep.at(1, 1), " 312");
}

TEST_F(KonEiyTree, DisplayWritesValuesBinsAndWeight) {
  nutrientItems().EiyouSelStr.clear();
  const TEiyouSelRec sel = EiKoumokuStrParse("011020031");
  RecordingGrid items, groups;
  std::string weight;
  TreeEiyouDisp(foods, sel, 2, tree, items, weight, groups);
  EXPECT_TRUE(items.hidden.empty());
  EXPECT_EQ(items.at(2, 1), " 312");
  EXPECT_EQ(weight, "210.0");
  const std::map<int, std::string> bins = {{1, "100.0"}, {6, " 20.0"}, {7, " 10.0"}, {9, " 50.0"}};
  for (int row = 1; row <= 12; ++row) {
    const auto it = bins.find(row);
    EXPECT_EQ(groups.at(2, row), it == bins.end() ? "" : it->second) << row;
  }
}

TEST_F(KonEiyTree, OverlongBranchIsRefusedNotCut) {
  KonTreeNode* big = treeGroup(tree, root, "大量");
  tree.BeginUpdate();
  for (int i = 0; i <= ZaiLineMax; ++i) treeFood(tree, big, "米", 1, "E01");
  tree.EndUpdate();
  std::string memo;
  EXPECT_FALSE(NodeZaiLinesFill(*big, memo).has_value());
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(Dialogs::history()[0].text, ZaiLineOverflowText);
  // The sum of the branch is not bound by the stored form's limits.
  TEiyouRec one, all;
  ShokuhinEiyouCal(foods, "E01", one, 1);
  big->Data.Line.Amount = ZaiLineMax + 1;  // its foods' total: nothing is rescaled
  NodeEiyouCal(foods, *big, all, big->Data.Line.Amount);
  EXPECT_NEAR(all[1], one[1] * (ZaiLineMax + 1), 1e-2);
}

TEST_F(KonEiyTree, BranchSumsTakeManyGroups) {
  KonTreeNode* big = treeGroup(tree, root, "大皿");
  tree.BeginUpdate();
  for (int i = 0; i < 60; ++i) treeFood(tree, treeGroup(tree, treeGroup(tree, big, "料理"), "たれ"), "米", 1, "E01");
  tree.EndUpdate();
  TEiyouRec one, all;
  ShokuhinEiyouCal(foods, "E01", one, 1);
  big->Data.Line.Amount = 60;  // its foods' total: nothing is rescaled
  NodeEiyouCal(foods, *big, all, 60);
  EXPECT_NEAR(all[1], one[1] * 60, 1e-3);  // 120 groups in the branch
  EXPECT_TRUE(Dialogs::history().empty());
}
