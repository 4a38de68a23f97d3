// The text forms of a menu tree against golden texts (CP932, widths in bytes),
// and the dish text of a stored menu's text form against that of its tree.
#include <gtest/gtest.h>

#include <map>

#include "core/week/KonDbCal.h"
#include "core/menus/KonZaiLine.h"
#include "core/menus/PTreeVKyu.h"
#include "foundation/basic/Pbasic.h"
#include "platform/Text.h"
#include "tests/common/MenuTreeTools.h"

using namespace testtools;

namespace {

// The golden file: sections "#### name" followed by their lines.
std::map<std::string, std::vector<std::string>> golden() {
  std::vector<std::string> all;
  EXPECT_TRUE(LoadTextFile(all, std::string(ORTALIN_SOURCE_DIR) + "/tests/core/PTreeVKyuText.golden.txt"));
  std::map<std::string, std::vector<std::string>> out;
  std::string name;
  for (const std::string& l : all) {
    if (l.rfind("#### ", 0) == 0) {
      name = l.substr(5);
      out[name];
    } else {
      out[name].push_back(l);
    }
  }
  return out;
}

// 昼食: three dishes (the third with a marked side dish two levels down) and
// a food straight under the root; the longest food caption is 16 bytes, which
// is 8 characters: widths that counted characters would come out 14.
class TreeText : public ::testing::Test {
 protected:
  void SetUp() override {
    root = treeRoot(tree, "昼食");
    KonTreeNode* rice = treeGroup(tree, root, "ご飯");
    treeFood(tree, rice, "精白米", 80, "01083", "1");
    KonTreeNode* soup = treeGroup(tree, root, "味噌汁");
    tofu = treeFood(tree, soup, "豆腐", 30, "04032", "1");
    treeFood(tree, soup, "わかめ", 2, "09045");
    treeFood(tree, soup, "みそ", 12, "17045", "1");
    fish = treeGroup(tree, root, "焼き魚");
    treeFood(tree, fish, "さけ", 70, "10134");
    KonTreeNode* side = treeGroup(tree, fish, "付け合わせ", true);
    treeFood(tree, side, "ほうれんそうゆで", 20, "06268");
    treeFood(tree, root, "牛乳", 200, "13003");
    const std::pair<KonTreeNode*, double> sums[] = {{rice, 80}, {soup, 44}, {side, 20}, {fish, 90}, {root, 414}};
    for (auto [n, g] : sums) n->Data.Line.Amount = g;
  }
  KonTree tree;
  KonTreeNode* root = nullptr;
  KonTreeNode* tofu = nullptr;
  KonTreeNode* fish = nullptr;
};

TEST_F(TreeText, ClipboardLinesMatchTheGoldenText) {
  const auto g = golden();
  EXPECT_EQ(TreeNameWidth(tree, 14), 16);
  EXPECT_EQ(TreeNameWidth(tree, 20), 20);
  std::vector<std::string> lines;
  Tree2TextList(tree, lines);
  EXPECT_EQ(lines, g.at("Tree2TextList"));
  Tree2DishList(tree, lines);
  EXPECT_EQ(lines, g.at("Tree2DishList"));
  // Cut marks narrow the text list to the root and the marked nodes.
  tofu->Cut = true;
  fish->Cut = true;
  Tree2TextList(tree, lines);
  EXPECT_EQ(lines, g.at("Tree2TextList cut"));
}

TEST_F(TreeText, DishTextOfTheTreeAndOfTheStoredLines) {
  const auto g = golden();
  std::string text;
  // The same menu as its stored text form: lines and memo, then the text form.
  TcKon k;
  k.KonName = "昼食";
  const std::vector<TZaiLineRec> lines = Tree2ZaiBuf(tree, k.MjMemo).value();
  ASSERT_EQ(lines.size(), 7u);
  std::vector<std::string> form;
  KonTextForm(k, lines, form);
  ASSERT_EQ(form.size(), 12u);

  for (int mode : {0, 1, 3, 7})
    for (int limit : {0, 4}) {
      const std::string name = "mode " + std::to_string(mode) + " limit " + std::to_string(limit);
      TreeDishText(tree, limit, mode, text);
      EXPECT_EQ(txt::splitLines(text), g.at(name)) << name;
      if (limit == 4) {
        EXPECT_LE(txt::splitLines(text).size(), 4u) << name;
      }
      std::string fromList;
      ListDishText(form, limit, mode, fromList);
      EXPECT_EQ(fromList, text) << name;
    }
}

// Mode 3's budget is the foods': limit - the level-1 dishes is how many marked
// foods are taken, as in mode 0. Counting the dishes against it too (the other
// reading of the rule) would leave a line of a four-line cell empty here.
TEST(TreeDishTextMode3, TheBudgetCountsTheMarkedFoodsOnly) {
  KonTree t;
  KonTreeNode* r = treeRoot(t, "朝食");
  KonTreeNode* a = treeGroup(t, r, "ご飯");
  treeFood(t, a, "精白米", 80, "01083", "1");
  KonTreeNode* b = treeGroup(t, r, "味噌汁");
  treeFood(t, b, "豆腐", 30, "04032", "1");
  treeFood(t, b, "わかめ", 2, "09045");
  struct Case {
    int limit;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {4, {"ご飯", " ･精白米", "味噌汁", " ･豆腐"}},
      {3, {"ご飯", " ･精白米", "味噌汁"}},
      {2, {"ご飯", "味噌汁"}},
  };
  for (const Case& c : cases) {
    std::string text;
    TreeDishText(t, c.limit, 3, text);
    EXPECT_EQ(txt::splitLines(text), c.lines) << c.limit;
  }
}

}  // namespace
