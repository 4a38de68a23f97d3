#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "core/menus/KonTree.h"
#include "core/menus/KonZaiLine.h"
#include "core/menus/PTreeVKyu.h"
#include "core/nutrients/KonEiy.h"
#include "foundation/basic/Dialogs.h"
#include "tests/common/MenuTreeTools.h"

using namespace testtools;

namespace {

// The lines of the last fill these tests made (none after a refusal).
std::vector<TZaiLineRec> filled;

// The number of lines a fill gave, -1 when it refused; its lines into filled.
int take(TZaiFill lines) {
  filled = lines ? std::move(*lines) : std::vector<TZaiLineRec>{};
  return lines ? static_cast<int>(filled.size()) : -1;
}

// The first n lines of the last fill.
std::span<const TZaiLineRec> firstOf(int n) {
  const int count = std::clamp<int>(n, 0, static_cast<int>(filled.size()));
  return std::span<const TZaiLineRec>(filled).first(static_cast<std::size_t>(count));
}

std::vector<int> codes() {
  std::vector<int> out;
  for (const TZaiLineRec& z : filled) out.push_back(z.MJNO);
  return out;
}

std::vector<std::string> names() {
  std::vector<std::string> out;
  for (const TZaiLineRec& z : filled) out.push_back(z.Name);
  return out;
}

// root: 牛乳 directly under it; *主食 [ご飯]; 汁物 [わかめ... in 具, みそ]; 主菜 [さば]
void buildNested(KonTree& t) {
  KonTreeNode* root = treeRoot(t, "昼,常食");
  treeFood(t, root, "牛乳", 206, "13003");
  KonTreeNode* a = treeGroup(t, root, "主食", true);
  treeFood(t, a, "ご飯", 150, "01088", "1");
  KonTreeNode* b = treeGroup(t, root, "汁物");
  KonTreeNode* g = treeGroup(t, b, "具");
  treeFood(t, g, "わかめ", 2, "09045");
  treeFood(t, g, "豆腐", 30, "04032");
  treeFood(t, b, "みそ", 12, "17045");
  KonTreeNode* c = treeGroup(t, root, "主菜");
  treeFood(t, c, "さば", 80, "10154");
}

TEST(KonZaiLine, OneDishWithTwoFoods) {
  KonTree t;
  KonTreeNode* root = treeRoot(t, "ご飯物");
  KonTreeNode* dish = treeGroup(t, root, "ご飯物");
  treeFood(t, dish, "ご飯", 150, "01088");
  treeFood(t, dish, "ごま", 2, "05018");
  std::string memo;
  EXPECT_EQ(take(Tree2ZaiBuf(t, memo)), 2);
  EXPECT_EQ(codes(), (std::vector<int>{2010, 2010}));
  EXPECT_EQ(memo, "ご飯物, 2011,");
}

TEST(KonZaiLine, TreeToLinesAndBack) {
  KonTree t;
  buildNested(t);
  std::string memo;
  ASSERT_EQ(take(Tree2ZaiBuf(t, memo)), 6);
  EXPECT_EQ(codes(), (std::vector<int>{200, 2010, 3010, 3010, 2020, 2030}));
  EXPECT_EQ(names(), (std::vector<std::string>{"牛乳", "ご飯", "わかめ", "豆腐", "みそ", "さば"}));
  EXPECT_EQ(memo, "*主食, 2011,汁物, 2021,具, 3011,主菜, 2031,");
  EXPECT_EQ(filled[1].F1.str(), "1");

  TcKon k;
  k.KonName = "昼,常食";
  k.MjMemo = memo;
  const std::vector<TZaiLineRec> lines = filled;
  KonTree back;
  KonTreeBuild(k, firstOf(6), back, 0);
  EXPECT_EQ(treeDump(back), treeDump(t));
  // Saved again, the rebuilt tree gives the same lines and memo.
  std::string memo2;
  ASSERT_EQ(take(Tree2ZaiBuf(back, memo2)), 6);
  EXPECT_EQ(memo2, memo);
  EXPECT_EQ(filled, lines);
}

TEST(KonZaiLine, GroupNamesInTheMemo) {
  KonTree t;
  KonTreeNode* root = treeRoot(t, "m");
  KonTreeNode* g = treeGroup(t, root, "煮物,和風");
  treeFood(t, g, "大根", 50, "06132");
  KonTreeNode* h = treeGroup(t, root, "汁");
  treeFood(t, h, "みそ", 12, "17045");
  treeGroup(t, root, "空の料理");  // an empty group at the end
  std::string memo;
  ASSERT_EQ(take(Tree2ZaiBuf(t, memo)), 2);
  EXPECT_EQ(memo, "煮物，和風, 2011,汁, 2021,空の料理, 2031,");

  TcKon k;
  k.KonName = "m";
  k.MjMemo = memo;
  KonTree back;
  KonTreeBuild(k, firstOf(2), back, 0);
  // The comma came back as the full-width one, every food under its own
  // group; the empty group at the end of the memo does not come back.
  EXPECT_EQ(treeDump(back),
            "R m [m|0||]\n"
            "  G 煮物，和風 [煮物，和風|0||]\n"
            "    F 大根 [大根|50|06132|]\n"
            "  G 汁 [汁|0||]\n"
            "    F みそ [みそ|12|17045|]\n");
}

TEST(KonZaiLine, NinetyNineGroupsOnALevelAtMost) {
  for (int groups : {99, 100}) {
    KonTree t;
    KonTreeNode* root = treeRoot(t, "m");
    for (int i = 0; i < groups; ++i) treeFood(t, treeGroup(t, root, "g" + std::to_string(i)), "x", 1, "01001");
    Dialogs::clearHistory();
    std::string memo;
    const int n = take(Tree2ZaiBuf(t, memo));
    if (groups == 99) {
      EXPECT_EQ(n, 99);
      EXPECT_EQ(filled.back().MJNO, 1000 + 1000 + 99 * 10);
      EXPECT_TRUE(Dialogs::history().empty());
    } else {
      EXPECT_EQ(n, -1);
      EXPECT_TRUE(filled.empty());
      EXPECT_TRUE(memo.empty());
      ASSERT_EQ(Dialogs::history().size(), 1u);
      EXPECT_EQ(Dialogs::history()[0].text, ZaiGroupOverflowText);
    }
  }
}

TEST(KonZaiLine, TooManyLinesAreRefused) {
  KonTree t;
  KonTreeNode* root = treeRoot(t, "m");
  for (int i = 0; i < ZaiLineMax; ++i) treeFood(t, root, "x", 1, "01001");
  std::string memo;
  EXPECT_EQ(take(Tree2ZaiBuf(t, memo)), ZaiLineMax);
  treeFood(t, root, "x", 1, "01001");
  Dialogs::clearHistory();
  EXPECT_EQ(take(Tree2ZaiBuf(t, memo)), -1);
  EXPECT_TRUE(filled.empty());
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(Dialogs::history()[0].text, ZaiLineOverflowText);

  std::vector<std::string> list(ZaiLineMax + 1, "x,1,01001,200");
  EXPECT_EQ(take(ZaiLinesParse(list, 0, ZaiLineMax)), -1);
  EXPECT_EQ(take(ZaiLinesParse(list, 1, ZaiLineMax)), ZaiLineMax);
  EXPECT_EQ(take(ZaiTextToBuf(list)), -1);
}

// A menu added to another tree lands under its own root there, each food
// under its own group (the lines are compared with the groups' offset).
TEST(KonZaiLine, SubTreeKeepsEachFoodUnderItsGroup) {
  KonTree menu;
  KonTreeNode* root = treeRoot(menu, "和定食");
  treeFood(menu, root, "お茶", 100, "16037");
  KonTreeNode* a = treeGroup(menu, root, "ご飯");
  treeFood(menu, a, "ご飯", 150, "01088");
  KonTreeNode* b = treeGroup(menu, root, "汁物");
  KonTreeNode* g = treeGroup(menu, b, "具");
  treeFood(menu, g, "わかめ", 2, "09045");
  treeFood(menu, b, "みそ", 12, "17045");
  std::string memo;
  ASSERT_EQ(take(Tree2ZaiBuf(menu, memo)), 4);
  TcKon k;
  k.KonName = "和定食";
  k.MjMemo = memo;

  for (int mode : {1, 5}) {
    KonTree host;
    KonTreeNode* hostRoot = treeRoot(host, "昼,常食");
    treeFood(host, hostRoot, "牛乳", 206, "13003");
    KonTreeBuild(k, firstOf(4), host, mode);
    EXPECT_EQ(treeDump(host),
              "R 昼,常食 [昼,常食|0||]\n"
              "  F 牛乳 [牛乳|206|13003|]\n"
              "  G 和定食 [和定食|0||]\n"
              "    F お茶 [お茶|100|16037|]\n"
              "    G ご飯 [ご飯|0||]\n"
              "      F ご飯 [ご飯|150|01088|]\n"
              "    G 汁物 [汁物|0||]\n"
              "      G 具 [具|0||]\n"
              "        F わかめ [わかめ|2|09045|]\n"
              "      F みそ [みそ|12|17045|]\n")
        << "mode " << mode;
    EXPECT_EQ(host.Top(0)->Child(1)->Data.Line.MJNO, 301);
  }
}

TEST(KonZaiLine, TreeBuildWithoutRoot) {
  KonTree t;
  buildNested(t);
  std::string memo;
  const int n = take(Tree2ZaiBuf(t, memo));
  TcKon k;
  k.MjMemo = memo;
  KonTree target;
  treeRoot(target, "既存");
  KonTreeBuild(k, firstOf(n), target, 4);
  EXPECT_EQ(treeDump(target),
            "R 既存 [既存|0||]\n"
            "  F 牛乳 [牛乳|206|13003|]\n"
            "  G 主食 [主食|0||1]\n"
            "    F ご飯 [ご飯|150|01088|1]\n"
            "  G 汁物 [汁物|0||]\n"
            "    G 具 [具|0||]\n"
            "      F わかめ [わかめ|2|09045|]\n"
            "      F 豆腐 [豆腐|30|04032|]\n"
            "    F みそ [みそ|12|17045|]\n"
            "  G 主菜 [主菜|0||]\n"
            "    F さば [さば|80|10154|]\n");
}

TEST(KonZaiLine, LinesBelowTheSelectedNode) {
  KonTree t;
  KonTreeNode* root = treeRoot(t, "m");
  KonTreeNode* a = treeGroup(t, root, "汁物");
  treeFood(t, a, "だし", 150, "17021");
  KonTreeNode* b = treeGroup(t, a, "具");
  treeFood(t, b, "わかめ", 2, "09045");
  treeFood(t, a, "みそ", 12, "17045");
  KonTreeNode* c = treeGroup(t, root, "主菜");
  treeFood(t, c, "さば", 80, "10154");
  t.Select(a);
  std::string memo;
  ASSERT_EQ(take(SubTree2ZaiBuf(t, memo)), 3);
  EXPECT_EQ(names(), (std::vector<std::string>{"だし", "わかめ", "みそ"}));
  EXPECT_EQ(codes(), (std::vector<int>{300, 2000, 300}));
  EXPECT_EQ(memo, "具, 2001,");

  // A module made of them keeps the same shape.
  TcKon k;
  k.KonName = "汁物";
  k.MjMemo = memo;
  KonTree module;
  KonTreeBuild(k, firstOf(3), module, 3);
  EXPECT_EQ(treeDump(module),
            "R 汁物 [汁物|0||]\n"
            "  F だし [だし|150|17021|]\n"
            "  G 具 [具|0||]\n"
            "    F わかめ [わかめ|2|09045|]\n"
            "  F みそ [みそ|12|17045|]\n");
}

// A branch two groups deep: each food keeps the group it lies in, also a food
// that follows a nested group's block; the branch fill of the sums gives the
// same lines and memo.
TEST(KonZaiLine, BranchLinesKeepTheGroupTheyLieIn) {
  KonTree t;
  KonTreeNode* root = treeRoot(t, "m");
  KonTreeNode* soup = treeGroup(t, root, "汁物");
  treeFood(t, soup, "だし", 150, "17021");
  KonTreeNode* gu = treeGroup(t, soup, "具");
  KonTreeNode* small = treeGroup(t, gu, "小");
  treeFood(t, small, "わかめ", 2, "09045");
  treeFood(t, gu, "ねぎ", 5, "06226");
  treeFood(t, soup, "みそ", 12, "17045");
  KonTreeNode* main = treeGroup(t, root, "主菜");
  treeFood(t, main, "さば", 80, "10154");
  auto node = [&t](const std::string& caption) {
    for (KonTreeNode* n : t.Nodes())
      if (n->Caption == caption) return n;
    return static_cast<KonTreeNode*>(nullptr);
  };

  struct Case {
    const char* top;
    std::vector<std::string> names;
    std::vector<int> codes;
    const char* memo;
  };
  const Case cases[] = {
      {"汁物", {"だし", "わかめ", "ねぎ", "みそ"}, {300, 3010, 2000, 300}, "具, 2001,小, 3011,"},
      {"具", {"わかめ", "ねぎ"}, {3000, 300}, "小, 3001,"},
      {"小", {"わかめ"}, {300}, ""},
      {"だし", {}, {}, ""},  // a food has no branch: its siblings are not taken
      {"m",
       {"だし", "わかめ", "ねぎ", "みそ", "さば"},
       {1000, 3020, 2010, 1000, 1030},
       "汁物, 1001,具, 2011,小, 3021,主菜, 1031,"},
  };
  for (const Case& c : cases) {
    KonTreeNode* top = node(c.top);
    ASSERT_NE(top, nullptr) << c.top;
    t.Select(top);
    std::string memo = "old";
    ASSERT_EQ(take(SubTree2ZaiBuf(t, memo)), static_cast<int>(c.names.size())) << c.top;
    EXPECT_EQ(names(), c.names) << c.top;
    EXPECT_EQ(codes(), c.codes) << c.top;
    EXPECT_EQ(memo, c.memo) << c.top;
    const std::vector<TZaiLineRec> lines = filled;
    std::string nodeMemo;
    ASSERT_EQ(take(NodeZaiLinesFill(*top, nodeMemo)), static_cast<int>(c.names.size())) << c.top;
    EXPECT_EQ(filled, lines) << c.top;
    EXPECT_EQ(nodeMemo, memo) << c.top;
  }

  // A module made of the soup has the soup's shape.
  t.Select(soup);
  std::string memo;
  ASSERT_EQ(take(SubTree2ZaiBuf(t, memo)), 4);
  TcKon k;
  k.KonName = "汁物";
  k.MjMemo = memo;
  KonTree module;
  KonTreeBuild(k, firstOf(4), module, 3);
  EXPECT_EQ(treeDump(module),
            "R 汁物 [汁物|0||]\n"
            "  F だし [だし|150|17021|]\n"
            "  G 具 [具|0||]\n"
            "    G 小 [小|0||]\n"
            "      F わかめ [わかめ|2|09045|]\n"
            "    F ねぎ [ねぎ|5|06226|]\n"
            "  F みそ [みそ|12|17045|]\n");

  // Nothing is selected; a node without a record ends the lines there.
  t.Select(nullptr);
  EXPECT_EQ(take(SubTree2ZaiBuf(t, memo)), 0);
  EXPECT_TRUE(filled.empty());
  EXPECT_EQ(memo, "");
  node("ねぎ")->HasData = false;
  ASSERT_EQ(take(SubTree2ZaiBuf(*soup, memo)), 2);
  EXPECT_EQ(names(), (std::vector<std::string>{"だし", "わかめ"}));
}

TEST(KonZaiLine, CommaLines) {
  struct Case {
    const char* line;
    bool taken;
    const char* name = "";
    double amount = 0;
    const char* code = "";
    int mjno = 0;
    const char* f1 = "";
  };
  const Case cases[] = {
      {"ご飯,150,01088", false},
      {"ご飯,150,01088,2010,", true, "ご飯", 150, "01088", 2010, ""},
      {"  みそ , 12.5 , 17045 , 2010 , 1  ", true, "みそ", 12.5, "17045", 2010, "1"},
      {"ご飯, 150 ,  ,2010", false},
      {"ﾏｰｶﾞﾚｯﾄ's ﾎﾟﾃﾄ,40,02017,200,1", true, "ﾏｰｶﾞﾚｯﾄ's ﾎﾟﾃﾄ", 40, "02017", 200, "1"},
      {"とても長い名前のついた食品で三十バイトを超える,1,01001,200", true, "とても長い名前のついた食品で三", 1, "01001", 200, ""},
      {"", false},
  };
  std::vector<std::string> list;
  for (const Case& c : cases) list.push_back(c.line);
  const int n = take(ZaiLinesParse(list, 0, static_cast<int>(list.size()) - 1));
  std::size_t j = 0;
  for (const Case& c : cases) {
    if (!c.taken) continue;
    ASSERT_LT(j, filled.size()) << c.line;
    const TZaiLineRec& z = filled[j++];
    EXPECT_EQ(z.Name.str(), c.name) << c.line;
    EXPECT_DOUBLE_EQ(z.Amount, c.amount) << c.line;
    EXPECT_EQ(z.Code.str(), c.code) << c.line;
    EXPECT_EQ(z.MJNO, c.mjno) << c.line;
    EXPECT_EQ(z.F1.str(), c.f1) << c.line;
  }
  EXPECT_EQ(n, static_cast<int>(j));
  // The range is honoured.
  EXPECT_EQ(take(ZaiLinesParse(list, 2, 2)), 1);
  EXPECT_EQ(filled[0].Name.str(), "みそ");
}

TEST(KonZaiLine, TextLinesKeepEverything) {
  const std::vector<std::string> lines = {
      ZaiTextLine("汁物", 162, "", 2011, "1"),
      ZaiTextLine("みそ", 12, "17045", 2010, ""),
      ZaiTextLine("具", 2, "", 3011, ""),
      ZaiTextLine("名前のない行", 0, "", 200, ""),
  };
  ASSERT_EQ(take(ZaiTextToBuf(lines)), 4);
  EXPECT_EQ(filled[0].Name.str(), "汁物");
  EXPECT_EQ(filled[0].Level, 1);
  EXPECT_EQ(filled[0].GroupFlag, 1);
  EXPECT_EQ(filled[0].F1.str(), "1");
  EXPECT_EQ(filled[1].Code.str(), "17045");
  EXPECT_DOUBLE_EQ(filled[1].Amount, 12);
  EXPECT_EQ(filled[1].GroupFlag, 0);
  EXPECT_EQ(filled[2].Level, 2);
  EXPECT_EQ(filled[3].Level, 0);
  EXPECT_EQ(filled[3].Code.str(), "");
}

TEST(KonZaiLine, GridRows) {
  KonStrGridData grid(5, 6);
  auto row = [&](int r, const char* name, const char* amount, const char* code, const char* mjno) {
    grid.SetCell(1, r, name);
    grid.SetCell(2, r, amount);
    grid.SetCell(3, r, code);
    grid.SetCell(4, r, mjno);
  };
  row(1, "ご飯", "150", "01088", "2010");
  row(2, "", "", " ", "");  // a blank row between lines
  row(3, "みそ", "12.5g", "17045", "2010");
  std::string memo = "old";
  ASSERT_EQ(take(Ctrl2ZaiBuf(grid, memo)), 2);
  EXPECT_EQ(memo, "");
  EXPECT_EQ(names(), (std::vector<std::string>{"ご飯", "みそ"}));
  EXPECT_DOUBLE_EQ(filled[1].Amount, 12.5);

  // Into another grid at row 1, moving what stood there down.
  KonStrGridData target(5, 3);
  target.SetCell(1, 1, "牛乳");
  target.SetCell(3, 1, "13003");
  KonBuf2Grid(target, 1, firstOf(2));
  EXPECT_EQ(target.RowCount(), 4);
  EXPECT_EQ(target.Cell(1, 1), "ご飯");
  EXPECT_EQ(target.Cell(2, 2), "12.5");
  EXPECT_EQ(target.Cell(4, 2), "2010");
  EXPECT_EQ(target.Cell(1, 3), "牛乳");
  EXPECT_EQ(target.Cell(3, 3), "13003");
}

TEST(KonZaiLine, SmallHelpers) {
  EXPECT_EQ(NumNodeName(7), "*0007");
  TNodeDataRec d;
  d.Line.Amount = 5;
  d.Extra1 = 9;
  NumNodeMake(12, d);
  EXPECT_EQ(d.Line.Name.str(), "*0012");
  EXPECT_EQ(d.Line.MJNO, 301);
  EXPECT_EQ(d.Line.Amount, 0);
  EXPECT_EQ(d.Extra1, 0);
  NodeDataClear(d);
  EXPECT_EQ(d, TNodeDataRec{});
  EXPECT_EQ(ZaiTextLine("ご飯", 150, "01088", 2010, ""), "                ご飯, 150.000,   01088, 2010, ");
}

TEST(KonZaiLine, TreeNotifiesOncePerUpdate) {
  KonTree t;
  int about = 0, changed = 0;
  t.OnAboutToChange = [&] { ++about; };
  t.OnChanged = [&] { ++changed; };
  buildNested(t);  // every add outside an update is its own change
  EXPECT_EQ(changed, 11);
  about = changed = 0;
  std::string memo;
  const int n = take(Tree2ZaiBuf(t, memo));
  TcKon k;
  k.MjMemo = memo;
  KonTreeBuild(k, firstOf(n), t, 0);
  EXPECT_EQ(about, 1);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(t.Count(), 11);
}

}  // namespace

// A stored structure memo whose code no line can carry (near the integer
// limits, or past what ＭＪＮＯ holds once a sub-tree's offset is added) is a
// bad memo: the tree is still built, with that entry's foods under the root.
TEST(KonZaiLine, MemoCodesOutOfRangeMakeABadMemo) {
  struct Case {
    const char* memo;
    int mode;
    bool good;
  };
  constexpr Case kCases[] = {
      {"汁, 2011,", 0, true},
      {"汁, 2011,", 1, true},
      {"汁, 2147483647,", 1, false},
      {"汁, 2147483600,", 5, false},
      {"汁, 99999999999,", 0, false},
      {"汁, -99999999999,", 3, false},
      {"汁, 32767,", 0, true},
      {"汁, 32767,", 1, false},  // 32867 does not fit ＭＪＮＯ
      {"汁, 32668,", 5, false},
      {"汁, 32667,", 5, true},
  };
  for (const Case& c : kCases) {
    filled.clear();
    TZaiLineRec z;
    z.Name = "みそ";
    z.Amount = 12;
    z.Code = "17045";
    z.MJNO = 2010;
    filled.push_back(z);
    TcKon k;
    k.KonName = "汁物";
    k.MjMemo = c.memo;
    KonTree host;
    treeRoot(host, "昼");
    EXPECT_EQ(KonTreeBuild(k, firstOf(1), host, c.mode), c.good) << c.memo << " mode " << c.mode;
    EXPECT_NE(treeDump(host).find("F みそ"), std::string::npos) << c.memo;
    std::vector<std::string> list;
    KonTextForm(k, firstOf(1), list);
    const bool grouped = c.good && std::string(c.memo) == "汁, 2011,";
    EXPECT_EQ(list.size(), grouped ? 3u : 2u) << c.memo;  // title, [group,] food
  }
}

// The week reads a menu's text form straight into lines; it must give
// what writing the form and reading it back gives, awkward texts included
// (commas, blanks in front and behind, full-width blanks, long group names).
TEST(KonZaiLine, TextFormReadsBackAsWrittenAndReadAgain) {
  struct Food {
    const char* name;
    double grams;
    const char* code;
    int mjno;
    const char* f1;
  };
  struct Case {
    const char* title;
    const char* memo;
    std::vector<Food> foods;
  };
  const std::vector<Case> kCases = {
      {"昼,常食", "*主食, 2011,汁物, 2021,具, 3011,", {{"ご飯", 150, "01088", 2010, "1"}, {"わかめ", 2.0005, "09045", 3010, ""},
                                                  {"みそ", 12, "17045", 2020, ""}, {"牛乳", 206, "13003", 200, ""}}},
      {"朝", "", {{"  前に空白", 0.5, " 123 ", 200, " "}, {"　全角空白　", -3.25, "　1　", 200, "1"}, {"", 0, "", 200, ""}}},
      {"夕", "とても長いとても長い料理の名前です, 2011,", {{"a,b", 10, "1", 2010, ""}, {"c", 1e7, "x,y", 2010, ","},
                                                       {"d'e", 1.23456, "2", 2010, "'"}}},
      {"間", "汁, 2011,", {{"abcdefghijklmnopqrstuvwxyz0123", 99999.9996, "12345678", 2010, "1"},
                          {"\x81", 1, "\x81", 2010, ""}, {"x", -0.0004, "3", -5, ""}}},
      // A deeper group's food before its parent's, a group line stored among
      // the lines, a memo entry no line carries, marked foods of both levels.
      {"夕,軟菜食", "副菜, 2031,*和え物, 3021,空, 2051,", {{"ほうれん草", 60, "06267", 3020, "1"}, {"ごま", 2, "05018", 2030, "1"},
                                                       {"", 0, "", 2041, "1"}, {"醤油", 3, "17007", 2030, ""},
                                                       {"お茶", 100, "16037", 200, "1"}}},
      {"間,常食", "とても長いとても長いとても長い料理の名前, 2011,", {{"あ", 1, "5", 2010, "１"}, {" い", 2, "6", 2010, "1x"}}},
      // Dishes three levels deep, a food back in an earlier group, a mark on
      // groups and foods at every level.
      {"昼,常食", "主菜, 2011,焼物, 3011,*付合せ, 4011,汁, 2021,*デザート, 2031,果物, 3021,",
       {{"鮭の切り身", 80, "10134", 3010, "1"}, {"大根", 30, "06132", 4010, ""}, {"食塩", 1, "17012", 2010, ""},
        {"絹ごし豆腐", 30, "04032", 2020, "1"}, {"みかん", 50, "07027", 3020, ""}, {"ヨーグルト", 80, "13025", 2030, "1"},
        {"牛乳", 206, "13003", 200, ""}, {"鮭の切り身", 10, "10134", 3010, ""}}},
      // Five dishes of one food each (more than the few that mode 3 fills up).
      {"夕,常食", "主食, 2011,主菜, 2021,副菜, 2031,汁, 2041,果物, 2051,",
       {{"ご飯", 150, "01088", 2010, ""}, {"豚ロース", 70, "11123", 2020, "1"}, {"キャベツ", 40, "06061", 2030, ""},
        {"わかめ", 2, "09045", 2040, "1"}, {"りんご", 60, "07148", 2050, ""}}},
      // A line whose code names no group of the memo, and groups no line names.
      {"朝,軟菜食", "主食, 2011,副菜, 2021,汁, 2031,飲物, 2041,",
       {{"全がゆ", 200, "01093", 2010, ""}, {"どこにもない", 1, "99999", 2090, "1"}, {"油揚げ", 5, "04040", 2030, ""}}},
      {"", "", {}},
  };
  for (const Case& c : kCases) {
    filled.clear();
    for (const Food& f : c.foods) {
      TZaiLineRec z;
      z.Name = f.name;
      z.Amount = f.grams;
      z.Code = f.code;
      z.MJNO = static_cast<std::int16_t>(f.mjno);
      z.F1 = f.f1;
      filled.push_back(z);
    }
    const std::vector<TZaiLineRec> stored = filled;
    TcKon k;
    k.KonName = c.title;
    k.MjMemo = c.memo;
    const int n = static_cast<int>(stored.size());
    std::vector<std::string> form;
    KonTextForm(k, firstOf(n), form);
    const int viaText = take(ZaiTextToBuf(form));
    const std::vector<TZaiLineRec> expected = filled;
    filled = stored;
    EXPECT_EQ(take(KonTextFormToBuf(k, firstOf(n))), viaText) << c.title;
    ASSERT_EQ(filled.size(), expected.size()) << c.title;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(filled[i], expected[i]) << c.title << " line " << i << ": " << form[i];
      EXPECT_EQ(std::signbit(filled[i].Amount), std::signbit(expected[i].Amount)) << c.title << " line " << i;
    }

    // The same lines one at a time from the stored lines.
    std::vector<TZaiLineRec> each;
    EXPECT_EQ(KonTextFormEach(k, stored, [&](const TZaiLineRec& l) { each.push_back(l); }), viaText) << c.title;
    EXPECT_EQ(each, expected) << c.title;
    std::size_t i = 0;
    KonTextFormDishEach(k, stored, [&](const TTextFormDishLine& l) {
      ASSERT_LT(i, expected.size());
      const TZaiLineRec& e = expected[i++];
      EXPECT_EQ(l.Level, e.Level) << c.title << " line " << i;
      EXPECT_EQ(l.Group, e.GroupFlag != 0) << c.title << " line " << i;
      EXPECT_EQ(l.Name, e.Name.str()) << c.title << " line " << i;
      EXPECT_EQ(l.Marked, e.F1 == "1") << c.title << " line " << i;
    });
    EXPECT_EQ(i, expected.size()) << c.title;

    // The dish text built from the stored lines is the one of the menu's
    // tree, byte for byte, in every mode and line limit: the text form cuts
    // names and writes a group only before a food of its own, the tree keeps
    // every dish whole.
    KonTree tree;
    KonTreeBuild(k, stored, tree, 0);
    for (int mode : {0, 1, 2, 3})
      for (int limit : {0, 1, 2, 3, 9}) {
        std::string want, got = "old";
        TreeDishText(tree, limit, mode, want);
        KonDishText(k, stored, limit, mode, got);
        EXPECT_EQ(got, want) << c.title << " mode " << mode << " limit " << limit;
      }
  }
}

// A form of more lines than the buffer takes is refused the same way from
// stored lines: the message, no line handed on, an empty dish text.
TEST(KonZaiLine, TextFormOfTooManyLinesFromStoredLines) {
  TZaiLineRec z;
  z.Name = "x";
  z.Amount = 1;
  z.Code = "01001";
  z.MJNO = 200;
  const std::vector<TZaiLineRec> stored(ZaiLineMax, z);  // the title makes one more
  TcKon k;
  k.KonName = "多すぎる";
  Dialogs::clearHistory();
  int seen = 0;
  EXPECT_EQ(KonTextFormEach(k, stored, [&](const TZaiLineRec&) { ++seen; }), -1);
  EXPECT_EQ(seen, 0);
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(Dialogs::history()[0].text, ZaiLineOverflowText);
  std::string text = "old";
  KonDishText(k, stored, 0, 0, text);
  EXPECT_EQ(text, "");
  const std::vector<TZaiLineRec> fits(ZaiLineMax - 1, z);
  EXPECT_EQ(KonTextFormEach(k, fits, [&](const TZaiLineRec&) { ++seen; }), ZaiLineMax);
  EXPECT_EQ(seen, ZaiLineMax);
}
