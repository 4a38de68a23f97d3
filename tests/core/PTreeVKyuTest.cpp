// The tree helpers on small trees, each case compared as the tree's outline.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/menus/KDumy.h"
#include "core/menus/KonZaiLine.h"
#include "core/menus/PTreeVKyu.h"
#include "foundation/basic/Dialogs.h"
#include "tests/common/MenuDbFixture.h"
#include "tests/common/MenuTreeTools.h"
#include "platform/Screen.h"
#include "core/seams/Screens.h"

using namespace testtools;

namespace {

// Looks a node up by caption and reports a missing one. It uses EXPECT because ASSERT cannot be
// used in a function that returns a value; the tests dereference the result, so they must ask for
// captions that the tree has.
KonTreeNode* find(const KonTree& t, const std::string& caption) {
  KonTreeNode* n = TreeNodeFind(t, caption);
  EXPECT_NE(n, nullptr) << caption;
  return n;
}

// ---------------------------------------------------------------- amounts

constexpr const char* kTeishoku =
    "R 昼 350\n"
    "  G 定食 250\n"
    "    G 主菜 200\n"
    "      F 肉 100\n"
    "      F 野菜 100\n"
    "    F 漬物 50\n"
    "  F 米 100\n";

// TreeNodeRyouSet takes the node, a rescale switch and the new amount, and returns whether
// anything changed. With the switch on, the foods below are scaled by new over old amount, and the
// groups above are summed again.
TEST(TreeRyou, SettingAnAmountRescalesTheBranchAndSumsTheAncestors) {
  struct Case {
    const char* what;
    const char* node;
    double staleGroup;  // >= 0: 主菜's stored amount before the change
    double childGrams;  // >= 0: 肉 and 野菜 before the change
    int rescale;
    double amount;
    bool changed;
    const char* after;
  };
  // In the first case 300 / 200 = 1.5 turns 100 g into 150 g, and the two nodes above grow by the
  // same 100 g. In the stale case the foods weigh 200 g, so 50 / 200 makes 25 g of each. Without
  // rescaling just the node itself changes: its foods and the sums above keep their old numbers.
  const Case cases[] = {
      {"200 g to 300 g", "主菜", -1, -1, 1, 300, true,
       "R 昼 450\n  G 定食 350\n    G 主菜 300\n      F 肉 150\n      F 野菜 150\n    F 漬物 50\n  F 米 100\n"},
      // A stale 0 g group: what its foods weigh is the old amount.
      {"stale 0 g group to 50 g", "主菜", 0, -1, 1, 50, true,
       "R 昼 200\n  G 定食 100\n    G 主菜 50\n      F 肉 25\n      F 野菜 25\n    F 漬物 50\n  F 米 100\n"},
      // A group whose foods weigh nothing shares the amount among them, so
      // that the next sum keeps it.
      {"empty-weight group to 50 g", "主菜", 0, 0, 1, 50, true,
       "R 昼 200\n  G 定食 100\n    G 主菜 50\n      F 肉 25\n      F 野菜 25\n    F 漬物 50\n  F 米 100\n"},
      {"a food", "肉", -1, -1, 1, 120, true,
       "R 昼 370\n  G 定食 270\n    G 主菜 220\n      F 肉 120\n      F 野菜 100\n    F 漬物 50\n  F 米 100\n"},
      {"without rescaling", "主菜", -1, -1, 0, 300, true,
       "R 昼 350\n  G 定食 250\n    G 主菜 300\n      F 肉 100\n      F 野菜 100\n    F 漬物 50\n  F 米 100\n"},
      {"the same amount", "主菜", -1, -1, 1, 200, false, kTeishoku},
  };
  for (const Case& c : cases) {
    KonTree t;
    treeBuild(t, kTeishoku);
    // Written straight into the record, past the tree helpers, so the groups above keep sums that
    // no longer fit. That is the stale state the case needs.
    if (c.staleGroup >= 0) find(t, "主菜")->Data.Line.Amount = c.staleGroup;
    if (c.childGrams >= 0) find(t, "肉")->Data.Line.Amount = find(t, "野菜")->Data.Line.Amount = c.childGrams;
    EXPECT_EQ(TreeNodeRyouSet(*find(t, c.node), c.rescale, c.amount), c.changed) << c.what;
    // Comparing the whole outline also shows that nodes outside the branch, such as 米, keep their
    // amounts.
    EXPECT_EQ(treeOutline(t), c.after) << c.what;
  }
}

// A dish of sub-groups whose foods weigh 0 g: the amount typed is shared
// among the foods, the groups between sum them, and a new sum keeps it.
TEST(TreeRyou, AnAmountOnADishThatWeighsNothingIsSharedAmongItsFoods) {
  KonTree t;
  treeBuild(t, "R 昼 0\n  G 定食 0\n    G 主菜 0\n      F 肉 0\n      F 野菜 0\n    F 漬物 0\n  F 米 100\n");
  // No ratio can be formed from 0 g, so the 90 g are split evenly over the three foods of the
  // branch, at whatever depth: 30 g each. The group 主菜 then sums two of them to 60 g.
  EXPECT_TRUE(TreeNodeRyouSet(*find(t, "定食"), 1, 90));
  EXPECT_EQ(treeOutline(t), "R 昼 190\n  G 定食 90\n    G 主菜 60\n      F 肉 30\n      F 野菜 30\n    F 漬物 30\n  F 米 100\n");
  // Summing again gives 90 + 100 = 190; had the amount been set on the group alone, this would
  // have put it back to 0.
  EXPECT_EQ(TreeRyouSum(*t.First()), 190);
  EXPECT_EQ(find(t, "定食")->Data.Line.Amount, 90);
}

// An amount of -1 is no weight but a request to ask the user. The keypad is opened with the node's
// caption and present amount, and its result is then handled like an amount passed in.
TEST(TreeRyou, MinusOneAsksTheKitchenCalculator) {
  KonTree t;
  treeBuild(t, kTeishoku);
  // The dialog answers are queued before the call, so the keypad returns at once with this text.
  Dialogs::setNextText("250");
  EXPECT_TRUE(TreeNodeRyouSet(*find(t, "主菜"), 1, -1));
  ASSERT_EQ(Dialogs::history().size(), 1u);
  const Dialogs::Request& r = Dialogs::history().back();
  EXPECT_EQ(r.kind, Dialogs::Kind::Keypad);
  EXPECT_EQ(r.name, "PKyuCalcF");
  EXPECT_EQ(r.caption, "主菜");
  EXPECT_EQ(r.value, "200");
  // 250 / 200 = 1.25, so the 100 g of this food become 125 g.
  EXPECT_EQ(find(t, "肉")->Data.Line.Amount, 125);
  // Left without a result: nothing changes.
  Dialogs::setNextAnswer(Dialogs::Cancel);
  EXPECT_FALSE(TreeNodeRyouSet(*find(t, "主菜"), 1, -1));
  EXPECT_EQ(find(t, "主菜")->Data.Line.Amount, 250);
}

TEST(TreeRyou, SumsAndTheSelectedNode) {
  KonTree t;
  treeBuild(t, "R 昼 0\n  G 主菜 0\n    F 肉 100\n    F 野菜 40\n  F 米 100\n");
  // Works from the foods upwards and writes each group's sum into its record on the way: 100 + 40
  // = 140 for the group, and 240 with the 100 g outside it.
  EXPECT_EQ(TreeRyouSum(*t.First()), 240);
  EXPECT_EQ(find(t, "主菜")->Data.Line.Amount, 140);
  t.Select(find(t, "主菜"));
  // Acts on the selected node: 70 / 140 halves both foods, and the root drops from 240 to 170.
  TreeSelRyouSet(t, 70);
  EXPECT_EQ(treeOutline(t), "R 昼 170\n  G 主菜 70 <\n    F 肉 50\n    F 野菜 20\n  F 米 100\n");
  KonTree single;
  treeBuild(single, "R 昼 10\n");
  single.Select(single.First());
  TreeSelRyouSet(single, 5);  // a lone root is set, nothing to rescale
  EXPECT_EQ(treeOutline(single), "R 昼 5 <\n");
}

// ---------------------------------------------------------------- structure

TEST(TreeStructure, GroupInsertion) {
  struct Case {
    const char* what;
    const char* before;
    const char* select;
    const char* cut;
    const char* after;
  };
  // The new group takes the selected food and the foods after it on the same level. A cut mark
  // ends the run, with the marked food still taken. Subgroups on the way stay where they are, so
  // in the third case 野菜 is gathered from behind 添え. The group shows 0 because insertion does not
  // sum.
  const Case cases[] = {
      {"four foods, the second selected", "R 昼 40\n  F a 10\n  F b 10\n  F c 10\n  F d 10\n", "b", nullptr,
       "R 昼 40\n  F a 10\n  G 汁 0 <\n    F b 10\n    F c 10\n    F d 10\n"},
      {"a cut mark on the third", "R 昼 40\n  F a 10\n  F b 10\n  F c 10\n  F d 10\n", "b", "c",
       "R 昼 40\n  F a 10\n  G 汁 0 <\n    F b 10\n    F c 10 *\n  F d 10\n"},
      {"a higher level ends the walk, groups are passed over",
       "R 昼 0\n  G 主菜 0\n    F 肉 1\n    G 添え 0\n      F 芋 1\n    F 野菜 1\n  F 米 1\n", "肉", nullptr,
       "R 昼 0\n  G 主菜 0\n    G 汁 0 <\n      F 肉 1\n      F 野菜 1\n    G 添え 0\n      F 芋 1\n  F 米 1\n"},
  };
  for (const Case& c : cases) {
    KonTree t;
    treeBuild(t, c.before);
    t.Select(find(t, c.select));
    if (c.cut) find(t, c.cut)->Cut = true;
    TreeGroupInsert(t, "汁");
    EXPECT_EQ(treeOutline(t), c.after) << c.what;
  }
  KonTree none;
  treeBuild(none, "R 昼 0\n  F a 1\n");
  TreeGroupInsert(none, "汁");  // no selection: nothing
  EXPECT_EQ(treeOutline(none), "R 昼 0\n  F a 1\n");
}

// The name input is a replaceable seam: with nothing installed the calls must act as if the user
// had cancelled, and with a screen installed they use what it returns.
TEST(TreeStructure, NamesComeThroughTheNodeNameInputOnceItIsThere) {
  KonTree t;
  treeBuild(t, "R 昼 20\n  F a 10\n  F b 10\n");
  t.Select(find(t, "a"));
  // Clears the seams first, so that a screen left by another test cannot answer here.
  seams::uninstallAll();
  EXPECT_FALSE(TreeGroupNew(t));  // no input screen yet: cancel
  EXPECT_FALSE(TreeNodeRenameAsk(*find(t, "a")));
  std::vector<std::pair<std::string, std::string>> asked;
  std::string answer = "主食";
  // Records the title and the proposed text of each request. It reads answer by reference, so
  // changing that variable later changes what the screen returns.
  screens::nodeName.install([&](const std::string& title, const std::string& def, std::string& name) {
    asked.emplace_back(title, def);
    name = answer;
    return true;
  });
  // Both foods follow the selection on one level, so both move into the new group.
  EXPECT_TRUE(TreeGroupNew(t));
  EXPECT_TRUE(TreeNodeRenameAsk(*find(t, "b")));
  // The screen still returns true, so this is a confirmed but empty name, which must be refused
  // just like a cancel.
  answer = "";
  EXPECT_FALSE(TreeNodeRenameAsk(*find(t, "a")));  // an empty name changes nothing
  // A new group is asked for with an empty proposal, a rename with the present name. The refused
  // rename was asked too, so there are three entries.
  const std::vector<std::pair<std::string, std::string>> want = {
      {"新規Node名称入力", ""}, {"変更Node名称入力", "b"}, {"変更Node名称入力", "a"}};
  EXPECT_EQ(asked, want);
  EXPECT_EQ(treeOutline(t), "R 昼 20\n  G 主食 0 <\n    F a 10\n    F 主食 10\n");
  EXPECT_EQ(find(t, "a")->Parent()->Data.Line.Name, "主食");
  // The installed screen holds references to locals of this test, so it has to be removed before
  // they go out of scope.
  seams::uninstallAll();
}

// Changing a food and adding foods share one picker, told apart by the mode: 0 hands over the code
// and grams of the selected food, 1 starts with no amount. The picker here answers both with the
// same two foods.
TEST(TreeStructure, FoodsComeThroughThePickerOnceItIsThere) {
  KonTree t;
  treeBuild(t, "R 昼 10\n  G 汁 10\n    F みそ 10 17045\n");
  t.Select(find(t, "汁"));
  seams::uninstallAll();
  EXPECT_FALSE(TreeShokuhinPick(t, TEiyouSelRec{}));
  t.Select(find(t, "みそ"));
  EXPECT_FALSE(TreeShokuhinChange(t, TEiyouSelRec{}));
  int mode = -1;
  std::string code;
  double grams = -1;
  // The selection of the window that asks goes on to the search as it is.
  const TEiyouSelRec shown{2, {1, 5}, {true, false}, {0, 1}};
  TEiyouSelRec handed;
  // Keeps what it was called with and returns two foods, so the test can tell how many of them
  // each caller uses.
  screens::pickFoods.install([&](int m, const std::string& c, double g, const TEiyouSelRec& s,
                                 std::vector<TZaiLineRec>& picked) {
    mode = m, code = c, grams = g, handed = s;
    TZaiLineRec a, b;
    a.Name = "豆腐", a.Amount = 30, a.Code = "04032";
    b.Name = "ねぎ", b.Amount = 5, b.Code = "06226";
    picked = {a, b};
    return true;
  });
  // Replaces the selected みそ by the first food picked; ねぎ, the second, is not used, as the outline
  // further down shows.
  EXPECT_TRUE(TreeShokuhinChange(t, shown));
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(code, "17045");
  EXPECT_EQ(grams, 10);
  EXPECT_EQ(handed, shown);
  EXPECT_EQ(find(t, "豆腐")->Data.Line.Code, "04032");
  t.Select(find(t, "汁"));
  // Emptied, so that the check after the next call cannot pass on the value left by the previous
  // one.
  handed = {};
  EXPECT_TRUE(TreeShokuhinPick(t, shown));
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(grams, 0);
  EXPECT_EQ(handed, shown);
  // The two picked foods go in front of the 豆腐 already in the group, and the group is summed: 30 +
  // 5 + 30 = 65.
  EXPECT_EQ(treeOutline(t), "R 昼 65\n  G 汁 65 <\n    F 豆腐 30\n    F ねぎ 5\n    F 豆腐 30\n");
  TreeShokuhinRename(t, "04032", "絹ごし");
  // Reached through ねぎ and its parent because two nodes now bear the caption 豆腐, and a search by
  // caption could not name one of them for certain.
  EXPECT_EQ(find(t, "ねぎ")->Parent()->Child(0)->Data.Line.Name, "絹ごし");
  EXPECT_EQ(find(t, "ねぎ")->Parent()->Child(0)->Caption, "豆腐");  // the caption stays
  // The last argument is the index to start from. In tree order the root is 0, the group 1 and the
  // foods 2 to 4, so starting at 0 finds node 2, starting at 3 finds node 4, and 5 is past the
  // end.
  EXPECT_EQ(TreeCodeFind(t, "04032", 0), find(t, "ねぎ")->Parent()->Child(0));
  EXPECT_EQ(TreeCodeFind(t, "04032", 3), find(t, "ねぎ")->Parent()->Child(2));
  EXPECT_EQ(TreeCodeFind(t, "04032", 5), nullptr);
  seams::uninstallAll();
}

TEST(TreeStructure, DeletionAnsweredYesNoAndCancel) {
  constexpr const char* before = "R 昼 0\n  G 主菜 0\n    F 肉 100\n    F 野菜 40\n  F 米 100\n";
  struct Case {
    int answer;
    bool result;
    const char* after;
  };
  // Yes drops the group with its foods, leaving 100 g. No drops just the group: its foods move up
  // into its place, the first one is selected and the root becomes 240. Cancel leaves the tree and
  // its unsummed zeros as they were.
  const Case cases[] = {
      {Dialogs::Yes, true, "R 昼 100\n  F 米 100\n"},
      {Dialogs::No, true, "R 昼 240\n  F 肉 100 <\n  F 野菜 40\n  F 米 100\n"},
      {Dialogs::Cancel, false, "R 昼 0\n  G 主菜 0 <\n    F 肉 100\n    F 野菜 40\n  F 米 100\n"},
  };
  for (const Case& c : cases) {
    KonTree t;
    treeBuild(t, before);
    t.Select(find(t, "主菜"));
    // History outlives a single delete, so it is emptied for the count of one request below to
    // refer to this case.
    Dialogs::clearHistory();
    Dialogs::setNextAnswer(c.answer);
    EXPECT_EQ(TreeNodeDelete(t), c.result) << c.answer;
    EXPECT_EQ(treeOutline(t), c.after) << c.answer;
    ASSERT_EQ(Dialogs::history().size(), 1u);
    EXPECT_EQ(Dialogs::history()[0].text, "ﾉ-ﾄﾞ下の全ての削除を行いますか？");
    EXPECT_EQ(Dialogs::history()[0].buttons, unsigned{Dialogs::BtnYes | Dialogs::BtnNo | Dialogs::BtnCancel});
    // The groups of the tree as it was are numbered as a save numbers them.
    if (c.answer == Dialogs::Cancel) {
      // Even a cancelled delete has numbered the groups. The expected number is not written down
      // here but taken from a second tree, built alike and put through the save's own numbering.
      const KonTreeNode* g = find(t, "主菜");
      KonTree saved;
      treeBuild(saved, before);
      std::string memo;
      // Called for its effect on the tree: it writes the group numbers into the nodes' records,
      // which the next line compares.
      ASSERT_TRUE(Tree2ZaiBuf(saved, memo));
      EXPECT_EQ(g->Data.Line.MJNO, find(saved, "主菜")->Data.Line.MJNO) << c.answer;
      EXPECT_NE(g->Data.Line.MJNO, 301) << c.answer;
    }
  }
  KonTree t;
  treeBuild(t, before);
  t.Select(find(t, "肉"));
  Dialogs::clearHistory();
  EXPECT_TRUE(TreeNodeDelete(t));  // a food goes without a question
  EXPECT_TRUE(Dialogs::history().empty());
  // The sums are renewed after the delete: the group falls to 40 and the root to 40 + 100.
  EXPECT_EQ(treeOutline(t), "R 昼 140\n  G 主菜 40\n    F 野菜 40\n  F 米 100\n");
  t.Select(nullptr);
  // Without a selection there is nothing to delete, and no question to ask.
  EXPECT_FALSE(TreeNodeDelete(t));
}

TEST(TreeStructure, CutMarkedNodesAreDeletedButNeverTheRoot) {
  KonTree t;
  treeBuild(t, "R 昼 0\n  G 主菜 0\n    F 肉 100\n    F 野菜 40\n  F 米 100\n");
  // The root is marked as well, to show that it is passed over. It keeps its mark, seen as the "*"
  // in the outline.
  for (const char* n : {"昼", "肉", "米"}) find(t, n)->Cut = true;
  TreeCutDelete(t);
  EXPECT_EQ(treeOutline(t), "R 昼 40 *\n  G 主菜 40\n    F 野菜 40\n");
}

// The root stands at 0 although its dishes weigh 92 g, so the outlines below also show that a
// paste does not sum the target.
constexpr const char* kMenu = "R 昼 0\n  G ご飯 80\n    F 米 80\n  G 汁 12\n    F みそ 12\n";
constexpr const char* kClip = "G 魚 70\n  F さけ 70\n";

TEST(TreeStructure, Pastes) {
  struct Case {
    const char* what;
    const char* target;
    const char* select;  // nullptr: none
    int replace, rename, fromTop;
    const char* after;
  };
  // After 米, a dish lands beside ご飯, not in it: it takes the level of the node that follows in the
  // tree. After みそ nothing follows, so it stays on みそ's own level. A replacing paste removes the
  // selected node, gives the pasted one its name if rename is set, and moves the selection on to
  // the next node.
  const Case cases[] = {
      {"at the root the pasted dish comes first", kMenu, "昼", 0, 0, 0,
       "R 昼 0\n  G 魚 70 <\n    F さけ 70\n  G ご飯 80\n    F 米 80\n  G 汁 12\n    F みそ 12\n"},
      // A replacing paste at the root keeps the root: it pastes as a plain one.
      {"replacing at the root", kMenu, "昼", 1, 1, 0,
       "R 昼 0\n  G 魚 70 <\n    F さけ 70\n  G ご飯 80\n    F 米 80\n  G 汁 12\n    F みそ 12\n"},
      {"no selection is the root", kMenu, nullptr, 1, 0, 0,
       "R 昼 0\n  G 魚 70 <\n    F さけ 70\n  G ご飯 80\n    F 米 80\n  G 汁 12\n    F みそ 12\n"},
      {"after a food", kMenu, "米", 0, 0, 0,
       "R 昼 0\n  G ご飯 80\n    F 米 80\n  G 魚 70 <\n    F さけ 70\n  G 汁 12\n    F みそ 12\n"},
      {"replacing a food, renamed", kMenu, "米", 1, 1, 0,
       "R 昼 0\n  G ご飯 80\n  G 米 70\n    F さけ 70 <\n  G 汁 12\n    F みそ 12\n"},
      {"replacing a dish", kMenu, "ご飯", 1, 0, 0,
       "R 昼 0\n  G 魚 70\n    F さけ 70 <\n  G 汁 12\n    F みそ 12\n"},
      {"after the last node", kMenu, "みそ", 0, 0, 0,
       "R 昼 0\n  G ご飯 80\n    F 米 80\n  G 汁 12\n    F みそ 12\n    G 魚 70 <\n      F さけ 70\n"},
      {"a tree of its root only", "R 昼 0\n", "昼", 1, 0, 0, "R 昼 0\n  G 魚 70 <\n    F さけ 70\n"},
  };
  for (const Case& c : cases) {
    KonTree target, clip;
    treeBuild(target, c.target);
    treeBuild(clip, kClip);
    if (c.select) target.Select(find(target, c.select));
    clip.Select(clip.First());
    EXPECT_TRUE(TreeNodePaste(target, clip, c.replace, c.rename, c.fromTop)) << c.what;
    EXPECT_EQ(treeOutline(target), c.after) << c.what;
    // The outline marks the selected node with "<". Clearing the selection leaves just the content
    // to compare, which a paste must not alter.
    clip.Select(nullptr);
    EXPECT_EQ(treeOutline(clip), kClip) << c.what;
  }
  // The source's selection moves on, so that the next paste takes the next node.
  KonTree target, clip;
  treeBuild(target, kMenu);
  treeBuild(clip, kClip);
  clip.Select(clip.First());
  target.Select(find(target, "米"));
  int focused = 0;
  // Counts how often the source asks for the focus, expected once for a paste.
  clip.OnFocus = [&] { ++focused; };
  TreeNodePaste(target, clip, 0, 0, 0);
  // The paste took 魚 and moved the selection to さけ, the next node in tree order.
  EXPECT_EQ(clip.Selected(), find(clip, "さけ"));
  EXPECT_EQ(focused, 1);
  // Without the last argument this call would take さけ, where the source's selection now stands.
  TreeNodePaste(target, clip, 0, 0, 1);  // from the top: the first node again
  EXPECT_EQ(target.Selected()->Caption, "魚");
  KonTree empty;
  EXPECT_FALSE(TreeNodePaste(target, empty, 0, 0, 0));
}

TEST(TreeStructure, CopiesAtEveryAttachModeAndNeverIntoTheirOwnBranch) {
  constexpr const char* before = "R 昼 0\n  G 主菜 0\n    F 肉 1\n  F 米 1\n";
  struct Case {
    const char* anchor;
    int attach;
    const char* after;
  };
  // The mode places the copy relative to the anchor: last or first among its siblings, last or
  // first among its children, or directly before it. A value outside the known modes, here 9,
  // behaves like an insert. The copy becomes the selected node.
  const Case cases[] = {
      {"米", kaAdd, "R 昼 0\n  G 主菜 0\n    F 肉 1\n  F 米 1\n  G 主菜 0 <\n    F 肉 1\n"},
      {"米", kaAddFirst, "R 昼 0\n  G 主菜 0 <\n    F 肉 1\n  G 主菜 0\n    F 肉 1\n  F 米 1\n"},
      {"米", kaAddChild, "R 昼 0\n  G 主菜 0\n    F 肉 1\n  F 米 1\n    G 主菜 0 <\n      F 肉 1\n"},
      {"昼", kaAddChildFirst, "R 昼 0\n  G 主菜 0 <\n    F 肉 1\n  G 主菜 0\n    F 肉 1\n  F 米 1\n"},
      {"米", kaInsert, "R 昼 0\n  G 主菜 0\n    F 肉 1\n  G 主菜 0 <\n    F 肉 1\n  F 米 1\n"},
      {"米", 9, "R 昼 0\n  G 主菜 0\n    F 肉 1\n  G 主菜 0 <\n    F 肉 1\n  F 米 1\n"},
  };
  for (const Case& c : cases) {
    KonTree t;
    treeBuild(t, before);
    EXPECT_TRUE(TreeSubtreeCopyAt(t, find(t, "主菜"), find(t, c.anchor), c.attach)) << c.attach;
    EXPECT_EQ(treeOutline(t), c.after) << c.attach;
  }
  KonTree t;
  treeBuild(t, before);
  // The three refusals are a node onto itself, onto its own child, and the root onto a node below
  // it. In each the copy would grow while it is being read, so the tree must stay as it was.
  EXPECT_FALSE(TreeSubtreeCopyAt(t, find(t, "主菜"), find(t, "主菜"), kaAddChild));
  EXPECT_FALSE(TreeSubtreeCopyAt(t, find(t, "主菜"), find(t, "肉"), kaAdd));
  EXPECT_FALSE(TreeSubtreeCopyAt(t, find(t, "昼"), find(t, "肉"), kaInsert));
  EXPECT_EQ(treeOutline(t), before);
  // No anchor: the source becomes the root of an empty tree.
  KonTree other;
  EXPECT_TRUE(TreeSubtreeCopyAt(other, find(t, "主菜"), nullptr, kaAdd));
  EXPECT_EQ(treeOutline(other), "G 主菜 0 <\n  F 肉 1\n");
  // Copies own their records.
  other.First()->Data.Line.Amount = 5;
  // The amount set in the copy does not show in the source, so the two trees can be edited apart.
  EXPECT_EQ(find(t, "主菜")->Data.Line.Amount, 0);
}

TEST(TreeStructure, ClipTreeCopyMoveAndWholeTreeCopy) {
  KonTree t, clip;
  treeBuild(t, "R 昼 0\n  G 主菜 0\n    F 肉 100\n  F 米 100\n");
  treeBuild(clip, "F old 1\n");
  t.Select(find(t, "主菜"));
  // The clip tree is emptied first: its old food is gone and the copied branch becomes its root.
  TreeNodeCopyOut(t, clip);
  EXPECT_EQ(treeOutline(clip), "G 主菜 0 <\n  F 肉 100\n");
  TreeNodeMoveOut(t, clip);
  // Moving takes the branch out of the source and sums what is left, hence 100 at the root, where
  // copying left the 0 alone.
  EXPECT_EQ(treeOutline(t), "R 昼 100\n  F 米 100\n");
  KonTree copy;
  treeBuild(copy, "R x 1\n");
  EXPECT_TRUE(TreeCopy(clip, copy));
  // The content replaces what the target held, but the selection is not carried over: there is no
  // "<" here although the clip has one.
  EXPECT_EQ(treeOutline(copy), "G 主菜 0\n  F 肉 100\n");
  // Copying at a node's drop target: before the node when moving up.
  t.Select(find(t, "米"));
  EXPECT_TRUE(TreeNodeCopyAt(t, find(t, "米"), clip.First()));
  EXPECT_EQ(treeOutline(t), "R 昼 100\n  G 主菜 0 <\n    F 肉 100\n  F 米 100\n");
}

TEST(TreeStructure, Swaps) {
  KonTree a, b;
  treeBuild(a, "R A 0\n  G 主菜 0\n    F 肉 100\n  F 米 100\n");
  treeBuild(b, "R B 0\n  F パン 60\n  G 汁 0\n    F みそ 12\n");
  a.Select(find(a, "主菜"));
  b.Select(find(b, "汁"));
  // Each branch takes the other's position, second of its menu in one tree and third in the other,
  // and stays selected. The sums are not renewed; the roots keep their 0.
  EXPECT_TRUE(TreeNodeSwap(a, b));
  EXPECT_EQ(treeOutline(a), "R A 0\n  G 汁 0 <\n    F みそ 12\n  F 米 100\n");
  EXPECT_EQ(treeOutline(b), "R B 0\n  F パン 60\n  G 主菜 0 <\n    F 肉 100\n");
  // A root is never swapped away: the tree it leaves would be lost.
  a.Select(a.First());
  EXPECT_FALSE(TreeNodeSwap(a, b));
  b.Select(nullptr);
  a.Select(find(a, "米"));
  // One tree has no selection now, so there is no partner to swap with.
  EXPECT_FALSE(TreeNodeSwap(a, b));

  KDumyF().TV1.Clear();
  // Puts content into a shared work tree, so that a swap using it as scratch space would be
  // noticed.
  treeBuild(KDumyF().TV1, "R conversion 0\n");
  // Exchanges the whole content of the two trees, with roots and titles. The selection marks are
  // gone afterwards.
  EXPECT_TRUE(TreeSwap(a, b));
  EXPECT_EQ(treeOutline(a), "R B 0\n  F パン 60\n  G 主菜 0\n    F 肉 100\n");
  EXPECT_EQ(treeOutline(b), "R A 0\n  G 汁 0\n    F みそ 12\n  F 米 100\n");
  EXPECT_TRUE(KDumyF().Work.Empty());
  EXPECT_EQ(treeOutline(KDumyF().TV1), "R conversion 0\n");  // the work trees are left alone
  // KDumyF() hands out one object for the whole program, so what is left in it would be seen by
  // later tests.
  KDumyF().TV1.Clear();
}

// A dish against the other menu's root: the dish's place takes the other
// menu's dishes, and the other menu, its title kept, holds the dish alone;
// both trees are summed again.
TEST(TreeStructure, ADishExchangedWithAWholeMenu) {
  struct Case {
    const char* what;
    const char* dishTree;
    const char* dish;  // the selected node of the dish tree; nullptr: the root
    const char* menuTree;
    bool swapped;
    const char* dishAfter;
    const char* menuAfter;
  };
  constexpr const char* A = "R A 0\n  G 主菜 0\n    F 肉 100\n  F 米 100\n";
  constexpr const char* B = "R B 0\n  F パン 60\n  G 汁 0\n    F みそ 12\n";
  // The root A 172 is 60 + 12 from the other menu plus the 100 g of rice that stayed. For a food
  // inside a dish, the dish is summed as well: 60 + 12 = 72. With an empty other menu the food
  // just leaves, and the selection falls back to the root.
  const Case cases[] = {
      {"a dish of the first level", A, "主菜", B, true,
       "R A 172\n  F パン 60 <\n  G 汁 12\n    F みそ 12\n  F 米 100\n",
       "R B 100\n  G 主菜 100 <\n    F 肉 100\n"},
      {"a food inside a dish", A, "肉", B, true,
       "R A 172\n  G 主菜 72\n    F パン 60 <\n    G 汁 12\n      F みそ 12\n  F 米 100\n",
       "R B 100\n  F 肉 100 <\n"},
      {"an empty other menu", A, "米", "R B 0\n", true, "R A 100 <\n  G 主菜 100\n    F 肉 100\n",
       "R B 100\n  F 米 100 <\n"},
      {"the dish tree's root", A, nullptr, B, false, A, B},
  };
  for (const Case& c : cases) {
    KonTree dishes, menu;
    treeBuild(dishes, c.dishTree);
    treeBuild(menu, c.menuTree);
    dishes.Select(c.dish ? find(dishes, c.dish) : dishes.First());
    EXPECT_EQ(TreeNodeMenuSwap(dishes, menu), c.swapped) << c.what;
    // After a refusal the root is still selected and would be printed with "<", which the expected
    // text does not have. After a swap this line changes nothing.
    dishes.Select(c.swapped ? dishes.Selected() : nullptr);
    EXPECT_EQ(treeOutline(dishes), c.dishAfter) << c.what;
    EXPECT_EQ(treeOutline(menu), c.menuAfter) << c.what;
  }
  // Nothing selected, or one tree against itself: nothing happens.
  KonTree t;
  treeBuild(t, A);
  EXPECT_FALSE(TreeNodeMenuSwap(t, t));
  EXPECT_EQ(treeOutline(t), A);
}

TEST(TreeStructure, DragAndDropBetweenTwoTreesAndWithinOne) {
  constexpr const char* source = "R S 0\n  G 主菜 0\n    F 肉 100\n  F 米 100\n  F 茶 0\n";
  constexpr const char* target = "R T 0\n  G 汁 0\n    F みそ 12\n  F パン 60\n";
  struct Case {
    const char* what;
    bool copyCut;
    const char* drop;  // the node under the drop point; nullptr: the empty space
    const char* after;
  };
  // A drop onto みそ lands beside its dish 汁, not inside it; a drop onto the root or the empty space
  // goes to the end of the first level. Copying cut-marked nodes takes them one by one, without
  // what lies below, so 主菜 arrives without its 肉.
  const Case cases[] = {
      {"the selected branch onto a food", false, "みそ",
       "R T 0\n  G 汁 0\n    F みそ 12\n  G 主菜 0 <\n    F 肉 100\n  F パン 60\n"},
      {"the cut-marked nodes as single nodes", true, "みそ",
       "R T 0\n  G 汁 0\n    F みそ 12\n  G 主菜 0\n  F 茶 0\n  F パン 60\n"},
      {"the cut-marked nodes onto the root", true, "T",
       "R T 0\n  G 汁 0\n    F みそ 12\n  F パン 60\n  G 主菜 0\n  F 茶 0\n"},
      {"the selected branch onto nothing", false, nullptr,
       "R T 0\n  G 汁 0\n    F みそ 12\n  F パン 60\n  G 主菜 0 <\n    F 肉 100\n"},
  };
  for (const Case& c : cases) {
    KonTree s, t;
    treeBuild(s, source);
    treeBuild(t, target);
    s.Select(find(s, "主菜"));
    // The marks are set in each case; those that copy the selected branch must ignore them, so 茶
    // does not appear there.
    find(s, "主菜")->Cut = find(s, "茶")->Cut = true;
    int focused = 0;
    t.OnFocus = [&] { ++focused; };
    int attach = kaInsert;
    // Turns the node under the pointer into the anchor and may change attach, which is passed by
    // reference. Both results have to go to TreeDragDrop together.
    KonTreeNode* anchor = TreeDropTarget(t, c.drop ? find(t, c.drop) : nullptr, attach, 0);
    TreeDragDrop(t, s, anchor, attach, c.copyCut);
    EXPECT_EQ(treeOutline(t), c.after) << c.what;
    EXPECT_EQ(focused, 1) << c.what;
  }
  // Into an empty tree the first cut node becomes the root.
  KonTree s, t;
  treeBuild(s, source);
  find(s, "米")->Cut = find(s, "茶")->Cut = true;
  int attach = kaInsert;
  KonTreeNode* anchor = TreeDropTarget(t, nullptr, attach, 0);
  TreeDragDrop(t, s, anchor, attach, true);
  // With no node to attach to, the first marked node becomes the root and the next one goes below
  // it.
  EXPECT_EQ(treeOutline(t), "R 米 100\n  F 茶 0\n");
  // Within one tree the selected node moves and the cut marks go.
  KonTree one;
  treeBuild(one, source);
  one.Select(find(one, "茶"));
  find(one, "米")->Cut = true;
  // The node's new place is found after the selection is made; dragged upwards, 茶 goes in front of
  // 肉, the node it was dropped on.
  anchor = TreeDropTarget(one, find(one, "肉"), attach, 0);
  TreeDragDrop(one, one, anchor, attach, false);
  EXPECT_EQ(treeOutline(one), "R S 0\n  G 主菜 0\n    F 茶 0 <\n    F 肉 100\n  F 米 100\n");
}

TEST(TreeStructure, DeleteKeepingChildrenLeavesATopNodeAlone) {
  KonTree t;
  treeBuild(t, "R 昼 0\n  G 主菜 0\n    F 肉 1\n    F 野菜 1\n  F 米 1\n");
  t.Select(find(t, "主菜"));
  // A top node has no parent to take over its children, so the call leaves the tree with its five
  // nodes.
  TreeNodeDeleteKeepChildren(t, t.First());
  EXPECT_EQ(t.Count(), 5);
  // The node now at the selection's index is selected.
  TreeNodeDeleteKeepChildren(t, find(t, "主菜"));
  // The foods take the place of the removed group in their old order. The group had index 1, and
  // 肉, now at that index, is selected.
  EXPECT_EQ(treeOutline(t), "R 昼 0\n  F 肉 1 <\n  F 野菜 1\n  F 米 1\n");
}

// ---------------------------------------------------------------- adding and the week tree

TEST(TreeAdding, NodeCodesPlaceTheNodes) {
  KonTree t;
  TNodeDataRec d;
  // The arguments are the tree, a level, the index of a node to attach to and the data. A code of
  // 0 is filled in from the level: 0 × 100 + 100 = 100.
  KonTreeNode* r = TreeNodeAdd(t, 0, 0, TNodeDataRec{});
  EXPECT_EQ(r->Data.Line.MJNO, 100);  // code 0 := level * 100 + 100
  EXPECT_EQ(r->Parent(), nullptr);
  d.Line.Name = "a";
  d.Line.MJNO = 200;
  KonTreeNode* a = TreeNodeAdd(t, 2, 0, d);  // even, of its level: last child of the first node
  EXPECT_EQ(a->Parent(), r);
  d.Line.Name = "b";
  d.Line.MJNO = 301;
  KonTreeNode* b = TreeNodeAdd(t, 3, 0, d);  // odd, of its level: a new top-level node
  EXPECT_EQ(b->Parent(), nullptr);
  d.Line.Name = "c";
  d.Line.MJNO = 2010;
  // Code 2010 does not belong to level 1, so the index decides. In tree order index 1 is a,
  // between the root and b.
  KonTreeNode* c = TreeNodeAdd(t, 1, 1, d);  // otherwise below the node at the index
  EXPECT_EQ(c->Parent(), a);
  EXPECT_EQ(c->Caption, "c");

  KonTree empty;
  KonTreeNode* root = TreeRootSet(empty, "献立");
  EXPECT_EQ(root->Data.Line.MJNO, 201);
  // On a tree that has a root, this renames the same node rather than making another. Just the
  // record takes the new name; the caption stays, and so does the outline's first line below.
  EXPECT_EQ(TreeRootSet(empty, "新"), root);
  EXPECT_EQ(root->Data.Line.Name, "新");
  EXPECT_EQ(root->Caption, "献立");
  TZaiLineRec l;
  l.Name = "米", l.Amount = 80, l.Code = "01083";
  TreeShokuhinNodeAdd(empty, root, l);  // a lone root: the food goes below it
  l.Name = "麦";
  TreeShokuhinNodeAdd(empty, find(empty, "米"), l);  // a food: before it
  EXPECT_EQ(treeOutline(empty), "R 献立 0\n  F 麦 80\n  F 米 80\n");
}

TEST(TreeAdding, WeekSelectionCopiesTheFlaggedMeals) {
  KonTree week;
  KonTreeNode* top = treeRoot(week, "週");
  KonTreeNode* w0 = treeGroup(week, top, "w0");
  // Two days of four meals each, captioned by day and meal, so the copied result shows where each
  // part came from.
  for (int d = 0; d < 2; ++d) {
    KonTreeNode* day = treeGroup(week, w0, "d" + std::to_string(d));
    for (int m = 1; m <= 4; ++m) {
      KonTreeNode* meal = treeGroup(week, day, "d" + std::to_string(d) + "m" + std::to_string(m));
      treeFood(week, meal, "f" + std::to_string(d) + std::to_string(m), 10, "");
    }
  }
  // Indexed by week, meal and day. So [0][1][1] is meal 1 of the second day, captioned d1m1, and
  // [0][3][0] is meal 3 of the first day, d0m3.
  TWeekTreeFlags flags(1);
  flags[0][1][1] = 1;
  flags[0][3][0] = 1;
  flags[0][4][6] = 1;  // a day the week tree does not have
  KonTree target;
  treeBuild(target, "R old 0\n");
  WeekTreeSelCopy(week, target, 0, flags, "選択");
  // The meals come out day by day, though the flag of meal 1 comes before that of meal 3. The
  // target's old content is replaced, and the flag for a day not in the tree is passed over.
  EXPECT_EQ(treeOutline(target), "R 選択 <\n  G d0m3 0\n    F f03 10\n  G d1m1 0\n    F f11 10\n");
  WeekTreeSelCopy(week, target, 4, flags, "選択");  // no such week: the root alone
  EXPECT_EQ(treeOutline(target), "R 選択 <\n");
}

TEST(TreeFocus, TopSelection) {
  KonTree a, b;
  treeBuild(a, "R A 0\n  F x 1\n");
  treeBuild(b, "R B 0\n");
  std::string order;
  a.OnFocus = [&] { order += "a"; };
  b.OnFocus = [&] { order += "b"; };
  a.Select(find(a, "x"));
  // Selects the first node of both trees and focuses the second tree before the first, so the
  // first ends up with the focus.
  TreeTopSelect2(a, b);
  EXPECT_EQ(a.Selected(), a.First());
  EXPECT_EQ(b.Selected(), b.First());
  EXPECT_EQ(order, "ba");
  TreeFocusRefresh(b, a);
  // One more focus call, and it goes to the first argument.
  EXPECT_EQ(order, "bab");
}

}  // namespace

namespace {

TEST(KDumy, OneHolderKeepsThreeSeparateWorkTrees) {
  TKDumyF& f = KDumyF();
  // Two calls give the same object, so callers share its trees and have to clear what they put in,
  // as done at the end here.
  EXPECT_EQ(&f, &KDumyF());
  treeBuild(f.TV1, "R a 0\n");
  EXPECT_TRUE(f.TV2.Empty());
  EXPECT_TRUE(f.Work.Empty());
  f.TV1.Clear();
}

}  // namespace


namespace {

TEST(TreeKonLoad, AStoredMenuComesBackWithItsGroupsSummed) {
  MenuDbFixture f;
  f.addFood("01083", "精白米");
  f.addFood("17045", "みそ");
  KonTree tree;
  treeBuild(tree, "R 昼 0\n  G ご飯 0\n    F 精白米 80 01083\n  G 汁 0\n    F みそ 12 17045\n");
  TcKon k;
  k.KonName = "昼";
  // Set before saving because the session's kind is program-wide state that another test may have
  // changed.
  konSession().KonKind = 0;
  // The returned link is the key under which the menu was stored; 0 or less would mean that there
  // is nothing to load.
  const int link = KonSaveFromCtrl(k, tree, 2, 0);
  ASSERT_GT(link, 0);
  KonTree back;
  TreeKonLoad(back, link);
  // The groups were saved as 0, so 80, 12 and 92 can come just from a sum made while loading.
  EXPECT_EQ(treeOutline(back), "R 昼 92\n  G ご飯 80\n    F 精白米 80\n  G 汁 12\n    F みそ 12\n");
}

// Records what a row is drawn with.
class RecordingCanvas : public TKonTreeCanvas {
 public:
  // One text entry per drawing call, in call order, so a case can compare a whole row at once.
  // Vertical positions are left out of the entries.
  std::vector<std::string> ops;
  void FillRect(const TKonRect& r, std::uint32_t c) override {
    ops.push_back("fill " + std::to_string(r.Left) + ".." + std::to_string(r.Right) + " " + hex(c));
  }
  // Lines are counted but not listed, which keeps the expected rows free of connector coordinates.
  void Line(int, int, int, int, std::uint32_t) override { ++lines; }
  void Circle(int cx, int, int radius, std::uint32_t) override {
    ops.push_back("circle " + std::to_string(cx) + " r" + std::to_string(radius));
  }
  void StateImage(int x, int, int index) override {
    ops.push_back("image " + std::to_string(index) + " at " + std::to_string(x));
  }
  int StateImageWidth() const override { return 16; }
  // A fixed 7 units for each byte makes the widths, and so the point where a long name is cut,
  // independent of installed fonts.
  int TextWidth(const std::string& text) const override { return 7 * static_cast<int>(text.size()); }
  void Text(int x, int, const std::string& text, std::uint32_t c) override {
    ops.push_back("text " + std::to_string(x) + " " + text + " " + hex(c));
  }
  int lines = 0;

 private:
  static std::string hex(std::uint32_t c) {
    char b[16];
    std::snprintf(b, sizeof b, "%06X", c);
    return b;
  }
};

TEST(TreeNodeDraw, RowsOfEveryKindAndState) {
  KonTree t;
  treeBuild(t, "R 昼 92\n  G ご飯 80\n    F 精白米 80\n  G 汁 12\n    F みそ 12\n  G 空 0\n    F だし 80\n");
  // A long name of the 2020 table stops before the grams' column, marked as cut.
  find(t, "だし")->Data.Line.Name = "かつお･昆布だし 荒節･昆布だし";
  find(t, "みそ")->Data.Line.F1 = "1";
  find(t, "汁")->Data.Line.F1 = "1";
  find(t, "ご飯")->Expanded = false;
  find(t, "みそ")->Cut = true;
  struct Case {
    const char* node;
    bool selected;
    std::vector<std::string> ops;
  };
  // Each level shifts a row by 19: images stand at 24, 43 and 62, and the name follows 18 further
  // on, the image's 16 plus 2. Grams start at 260 on each row. A selected row is filled over its
  // full width, a cut-marked one from its name to the right edge, and both get white text.
  const Case cases[] = {
      {"昼", false, {"circle 10 r5", "image 1 at 24", "text 42 昼 000000", "text 260  92.0 000000"}},
      {"ご飯", true,
       {"fill 0..300 FF00FF", "circle 29 r5", "image 0 at 43", "text 61 ご飯 FFFFFF", "text 260  80.0 FFFFFF"}},
      {"汁", false, {"circle 29 r5", "image 8 at 43", "text 61 汁 000000", "text 260  12.0 000000"}},
      {"みそ", false, {"image 5 at 62", "fill 80..300 FFB0B0", "text 80 みそ FFFFFF", "text 260  12.0 FFFFFF"}},
      {"精白米", false, {"image 2 at 62", "text 80 精白米 000000", "text 260  80.0 000000"}},
      {"空", false, {"circle 29 r5", "image 1 at 43", "text 61 空 000000", "text 260   0.0 000000"}},
      {"だし", false, {"image 2 at 62", "text 80 かつお･昆布だし 荒節･… 000000", "text 260  80.0 000000"}},
  };
  for (const Case& c : cases) {
    RecordingCanvas canvas;
    TKonDrawState state;
    state.Selected = c.selected;
    // Starts as true, so the check below proves that the drawing code itself turned the control's
    // own painting off.
    bool defaultDraw = true;
    TreeNodeDraw(t, *find(t, c.node), {0, 0, 300, 18}, state, canvas, defaultDraw);
    EXPECT_FALSE(defaultDraw);
    EXPECT_EQ(canvas.ops, c.ops) << c.node;
    EXPECT_GE(canvas.lines, 1) << c.node;
  }
}

}  // namespace
