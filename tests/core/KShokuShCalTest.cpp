/*
 * Takes the conversion commands of a diet type from their text to the changed menu tree. The
 * parser tests compare the shared command record with a table of lines. The engine tests then
 * apply such lines to one small menu and compare a text dump of the tree. Their fixture supplies
 * the foods, class lists and four dish modules that the lines refer to by code, class name or link
 * number. The work record, food index and class lists are shared state, so the order of calls
 * inside a test matters.
 */
#include <gtest/gtest.h>

#include "core/data/DM2Fields.h"
#include "core/data/Facility.h"
#include "core/data/FoodIdx.h"
#include "core/menus/KDumy.h"
#include "core/menus/KShokuShCal.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/text/PbasStr.h"
#include "platform/Text.h"
#include "tests/common/MenuDbFixture.h"
#include "tests/common/MenuTreeTools.h"

using namespace testtools;

namespace {

// ---------------------------------------------------------------- the parser

struct ParseCase {
  const char* line;
  // Index into HenkanCmdChars as well as the wanted Cmd: 0 for "~", 1 for "+", 2 for "=".
  int cmd;
  // The parser's return value. Items are counted over both sides of the operator, and a bracketed
  // list of alternatives counts as one.
  int items;
  int cmdPos;  // 1 single form, 0 any pair position
  const char* srcText;
  const char* srcKind;
  // True when the kind was written with "&"; the "&" itself is not kept in the text.
  bool srcMark;
  double srcAmount;
  const char* dstText;
  const char* dstKind;
  bool dstMark;
  double dstAmount;
  const char* alts;  // joined by "|"
};

// A missing amount reads as 0. Items are taken in order across the operator, which is why
// "木綿豆腐=絹豆腐,&04033" counts three and puts 絹豆腐 into the source kind, leaving the target empty.
// Full-width operators and brackets give the same result as the ASCII ones.
constexpr ParseCase kParse[] = {
    // single forms
    {"~味噌汁,12", 0, 2, 1, "味噌汁", "12", false, 0, "", "", false, 0, ""},
    {"+すまし汁,2", 1, 2, 1, "すまし汁", "2", false, 0, "", "", false, 0, ""},
    {"～木綿豆腐,&04032,50", 0, 3, 1, "木綿豆腐", "04032", true, 50, "", "", false, 0, ""},
    {"￣木綿豆腐,&04032", 0, 2, 1, "木綿豆腐", "04032", true, 0, "", "", false, 0, ""},
    {"~大豆製品,SB,25.50", 0, 3, 1, "大豆製品", "SB", false, 25.5, "", "", false, 0, ""},
    // pair forms, "&" codes on both sides, amounts on both sides
    {"木綿豆腐,&04032,50=絹豆腐,&04033,80", 2, 6, 0, "木綿豆腐", "04032", true, 50, "絹豆腐", "04033", true, 80, ""},
    {"木綿豆腐,&04032=絹豆腐,&04033", 2, 4, 0, "木綿豆腐", "04032", true, 0, "絹豆腐", "04033", true, 0, ""},
    {"木綿豆腐,&04032＝絹豆腐,&04033", 2, 4, 0, "木綿豆腐", "04032", true, 0, "絹豆腐", "04033", true, 0, ""},
    {"ご飯,KJ＋すまし汁,2", 1, 4, 0, "ご飯", "KJ", false, 0, "すまし汁", "2", false, 0, ""},
    {"ご飯,KJ~鯖の味噌煮,4", 0, 4, 0, "ご飯", "KJ", false, 0, "鯖の味噌煮", "4", false, 0, ""},
    // a pair without a source kind sets no target
    {"木綿豆腐=絹豆腐,&04033", 2, 3, 0, "木綿豆腐", "絹豆腐", false, 0, "", "", false, 0, ""},
    // alternatives, before a pair and after a single operator
    {"(刻み,軟),KB=鯖の味噌煮刻み,3", 2, 4, 0, "刻み", "KB", false, 0, "鯖の味噌煮刻み", "3", false, 0, "刻み|軟"},
    {"=(刻み),KB", 2, 2, 1, "刻み", "KB", false, 0, "", "", false, 0, "刻み"},
    {"~（刻み）,KB", 0, 2, 1, "刻み", "KB", false, 0, "", "", false, 0, "刻み"},
    // a comment mark is taken off the line first
    {"'~味噌汁,12", 0, 2, 1, "味噌汁", "12", false, 0, "", "", false, 0, ""},
    // blanks around the items do not count
    {" 米みそ , &17045 = 減塩みそ , &17046 , 8 ", 2, 5, 0, "米みそ", "17045", true, 0, "減塩みそ", "17046", true, 8, ""},
};

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  // The separator depends on the text so far, so an empty first entry leaves no trace: {"", "a"}
  // gives "a".
  for (const std::string& x : v) s += (s.empty() ? "" : "|") + x;
  return s;
}

TEST(HenkanCmdParse, LinesIntoTheCommandRecord) {
  // The view shows the live work record, so one taken before the loop reflects the latest parse.
  const THenkanWorkView work = HenkanWorkForTests();
  for (const ParseCase& c : kParse) {
    SCOPED_TRACE(c.line);
    std::string line = c.line;
    // Positions given to the parser count from 1, hence the + 1 after find. A single form is
    // passed as 1, even when a comment mark still stands before its operator.
    const int pos = c.cmdPos ? 1 : static_cast<int>(txt::find(line, std::string(1, HenkanCmdChars[c.cmd]))) + 1;
    EXPECT_EQ(HenkanCmdParse(c.cmd, pos, line, std::string(1, HenkanCmdChars[c.cmd])), c.items);
    EXPECT_EQ(work.HenkanCmd.Cmd, c.cmd);
    // Position 1 marks the single form; for a pair it is enough that the operator stands further
    // on.
    if (c.cmdPos) EXPECT_EQ(work.HenkanCmd.CmdPos, 1);
    else EXPECT_GT(work.HenkanCmd.CmdPos, 1);
    EXPECT_EQ(work.HenkanCmd.SrcText.str(), c.srcText);
    EXPECT_EQ(work.HenkanCmd.SrcKind.str(), c.srcKind);
    EXPECT_EQ(work.HenkanCmd.SrcCodeMark, c.srcMark);
    EXPECT_DOUBLE_EQ(work.HenkanCmd.SrcAmount, c.srcAmount);
    EXPECT_EQ(work.HenkanCmd.DstText.str(), c.dstText);
    EXPECT_EQ(work.HenkanCmd.DstKind.str(), c.dstKind);
    EXPECT_EQ(work.HenkanCmd.DstCodeMark, c.dstMark);
    EXPECT_DOUBLE_EQ(work.HenkanCmd.DstAmount, c.dstAmount);
    EXPECT_EQ(joined(work.HenkanAltList), c.alts);
  }
}

TEST(HenkanCmdParse, KindsAndTheDirectSetting) {
  const THenkanWorkView work = HenkanWorkForTests();
  struct K {
    const char* kind;
    bool mark;
    int want;
  };
  // The six letter pairs give 1 to 6. A marked code gives 3 like SJ, and a bare positive number
  // gives 1 like KJ, because it is the link of a dish. Zero, negative numbers and unknown letters
  // give 0.
  constexpr K kinds[] = {{"KJ", false, 1}, {"KB", false, 2}, {"SJ", false, 3}, {"SB", false, 4},
                         {"SG", false, 5}, {"SM", false, 6}, {"04032", true, 3}, {"12", false, 1},
                         {"0", false, 0},  {"-3", false, 0}, {"JK", false, 0},   {"", false, 0}};
  for (const K& k : kinds) EXPECT_EQ(HenkanKind(k.kind, k.mark), k.want) << k.kind;

  // Set to another command first, so that the 0 expected below must come from HenkanCmdSet.
  work.HenkanCmd.Cmd = 2;
  // Only the source has "&", which shows that the mark is set for each side by itself: both codes
  // end up without "&", but only the source is marked.
  HenkanCmdSet("木綿豆腐", "&04032", "絹豆腐", "04033", 50, 80);
  EXPECT_EQ(work.HenkanCmd.Cmd, 0);
  EXPECT_EQ(work.HenkanCmd.CmdPos, 0);
  EXPECT_EQ(work.HenkanCmd.SrcKind.str(), "04032");
  EXPECT_TRUE(work.HenkanCmd.SrcCodeMark);
  EXPECT_EQ(work.HenkanCmd.DstKind.str(), "04033");
  EXPECT_FALSE(work.HenkanCmd.DstCodeMark);
  EXPECT_DOUBLE_EQ(work.HenkanCmd.SrcAmount, 50);
  EXPECT_DOUBLE_EQ(work.HenkanCmd.DstAmount, 80);
}

// ---------------------------------------------------------------- the engine

// One line a node: captions indented by level; a food with its grams, code
// and "*" for its display mark.
std::string dump(const KonTree& t) {
  std::string s;
  for (const KonTreeNode* n : t.Nodes()) {
    s += std::string(static_cast<std::size_t>(n->Level()) * 2, ' ') + n->Caption;
    // Groups, the root among them, print their caption alone; grams and code belong to foods.
    if (!n->IsGroup())
      s += " " + FloatText(n->Data.Line.Amount) + " " + n->Data.Line.Code.str() + (n->Data.Line.F1 == "1" ? " *" : "");
    s += "\n";
  }
  return s;
}

// Sets up the same foods, class lists and modules for each test. The modules are saved in a fixed
// order because the command lines name them by link number, so a new one belongs at the end.
class Henkan : public ::testing::Test {
 protected:
  void SetUp() override {
    Dialogs::clearScript();
    // cls is the position, from 1, in the facility class list loaded below: 2 is 大豆製品, which takes
    // in both kinds of tofu and both kinds of miso. 0 means no class. memo is the text that the SM
    // kind searches.
    const struct {
      const char* code;
      const char* name;
      int group;
      int cls;
      const char* memo;
    } foods[] = {
        {"01088", "ご飯", 1, 1, ""},         {"04032", "木綿豆腐", 4, 2, "大豆"},
        {"04033", "絹豆腐", 4, 2, "大豆"},   {"17045", "米みそ", 17, 2, "発酵"},
        {"17046", "減塩みそ", 17, 2, ""},    {"10154", "まさば", 10, 3, ""},
        {"11130", "豚肉", 11, 0, ""},        {"12004", "鶏卵", 12, 0, "卵"},
    };
    std::vector<TFoodIdxRec> idx;
    // A food goes into the database and the index under the same code, name and group, so that
    // both sources agree.
    for (const auto& f : foods) {
      db.addFood(f.code, f.name, f.group);
      TFoodIdxRec e;
      e.Code = f.code;
      e.FacilityName = f.name;
      e.Group = static_cast<std::uint8_t>(f.group);
      e.FacilityClass = static_cast<std::uint8_t>(f.cls);
      e.Memo = f.memo;
      idx.push_back(e);
    }
    FoodIndexAssign(idx);
    // A food class is either a name with a group (魚類 is group 10) or a name with a code range (肉類
    // takes in 11130). In the second text the line's position is the class number.
    FoodClassListsLoad("魚類,10\r\n\r\n肉類,11000,11999\r\n", "主食\r\n大豆製品\r\n魚\r\n");
    // Modules 1 to 4.
    addModule("味噌汁", "汁物", {{"米みそ", 12, "17045"}, {"木綿豆腐", 30, "04032"}});
    addModule("すまし汁", "汁物", {{"鶏卵", 25, "12004"}});
    // Name and class both contain 刻み; this is the module that the "=(刻み),KB" case must find.
    addModule("鯖の味噌煮刻み", "刻み食", {{"まさば", 60, "10154"}});
    addModule("鯖の味噌煮", "主菜", {{"まさば", 80, "10154"}});
  }

  struct Food {
    const char* name;
    double grams;
    const char* code;
  };
  void addModule(const char* name, const char* cls, std::vector<Food> foodList) {
    KonTree t;
    KonTreeNode* r = treeRoot(t, name);
    for (const Food& f : foodList) treeFood(t, r, f.name, f.grams, f.code);
    TcKon k;
    InitMenuRecord(k);
    k.KonName = name;
    k.KonShubetsu = cls;
    links.push_back(KonSaveFromCtrl(k, t, 2, 0));
  }

  // The menu every case starts from.
  static void menu(KonTree& t) {
    // Miso and tofu each stand in two dishes, so a command on a food has to reach more than the
    // first node. The tofu nodes weigh 30 g and 100 g, which lets a limit of 50 g separate them.
    KonTreeNode* r = treeRoot(t, "昼,常食");
    treeFood(t, treeGroup(t, r, "ご飯"), "ご飯", 150, "01088");
    KonTreeNode* soup = treeGroup(t, r, "味噌汁");
    treeFood(t, soup, "米みそ", 12, "17045");
    treeFood(t, soup, "木綿豆腐", 30, "04032");
    KonTreeNode* fish = treeGroup(t, r, "鯖の味噌煮");
    treeFood(t, fish, "まさば", 80, "10154");
    treeFood(t, fish, "米みそ", 10, "17045");
    treeFood(t, treeGroup(t, r, "冷奴"), "木綿豆腐", 100, "04032");
    treeFood(t, treeGroup(t, r, "生姜焼き"), "豚肉", 70, "11130");
  }

  MenuDbFixture db;
  std::vector<int> links;
};

constexpr const char* kMenu =
    "昼,常食\n"
    "  ご飯\n    ご飯 150 01088\n"
    "  味噌汁\n    米みそ 12 17045\n    木綿豆腐 30 04032\n"
    "  鯖の味噌煮\n    まさば 80 10154\n    米みそ 10 17045\n"
    "  冷奴\n    木綿豆腐 100 04032\n"
    "  生姜焼き\n    豚肉 70 11130\n";

// The menu with its lines replaced: each pair is (text in kMenu, its replacement).
std::string menuWith(std::initializer_list<std::pair<const char*, const char*>> edits) {
  // Edits run in order, each on the first match in the text as changed so far. The texts therefore
  // need enough context: "  ご飯\n" with its line end hits the dish, not the food line "ご飯 150".
  std::string s = kMenu;
  for (const auto& [from, to] : edits) {
    const std::size_t at = s.find(from);
    // No dump can equal this message, so a mistyped edit fails its case instead of passing
    // unnoticed.
    if (at == std::string::npos) return "(not in the menu: " + std::string(from) + ")";
    s.replace(at, std::string_view(from).size(), to);
  }
  return s;
}

// nodeMemo holds commands on dishes and foodMemo commands on foods; the same line in the wrong
// memo has no effect.
struct EngineCase {
  const char* what;
  const char* nodeMemo;
  const char* foodMemo;
  std::string after;
};

// Dish names must match whole. "~汁,1" therefore deletes nothing, and "+味噌,1" finds no dish 味噌 and
// adds module 1 although 味噌汁 is already there. A new dish from a single "+" goes to the top. An
// exchange whose target link is 0 or unknown leaves the old dish in place.
TEST_F(Henkan, MemoLinesOnAMenu) {
  // The command lines below rely on these link numbers, so the test stops here if they differ.
  ASSERT_EQ(links, (std::vector<int>{1, 2, 3, 4}));
  // An amount after the source is a lower limit: with 50, the 30 g tofu stays and the 100 g one
  // goes. An exchange keeps the grams unless the target brings its own, and sets the display mark
  // only when the code changes, not for a mere renaming. In the last case "×" is 81 7E in code
  // page 932, and 7E alone is "~"; a search by single bytes would take the line for a command.
  const EngineCase cases[] = {
      // dishes
      {"~ deletes a dish of the menu", "~味噌汁,1", "",
       menuWith({{"  味噌汁\n    米みそ 12 17045\n    木綿豆腐 30 04032\n", ""}})},
      {"~ of a part of a dish's name does nothing", "~汁,1\r\n~味噌,1", "", kMenu},
      {"+ adds a module as the first dish", "+すまし汁,2", "",
       menuWith({{"  ご飯\n", "  すまし汁\n    鶏卵 25 12004\n  ご飯\n"}})},
      {"+ of a dish the menu has does nothing", "+味噌汁,1", "", kMenu},
      {"+ of a part of a dish's name adds it", "+味噌,1", "",
       menuWith({{"  ご飯\n", "  味噌汁\n    米みそ 12 17045\n    木綿豆腐 30 04032\n  ご飯\n"}})},
      {"+ pair adds the target before the source", "ご飯,KJ+すまし汁,2", "",
       menuWith({{"  ご飯\n", "  すまし汁\n    鶏卵 25 12004\n  ご飯\n"}})},
      {"+ pair of a target the menu has does nothing", "ご飯,KJ+味噌汁,1", "", kMenu},
      {"= pair exchanges a dish for a module", "味噌汁,1=すまし汁,2", "",
       menuWith({{"  味噌汁\n    米みそ 12 17045\n    木綿豆腐 30 04032\n", "  すまし汁\n    鶏卵 25 12004\n"}})},
      {"= pair to a module that is not there keeps the dish", "味噌汁,1=ない,99\r\n味噌汁,1=ない,0", "", kMenu},
      {"~ pair deletes the target when both are in the menu", "ご飯,KJ~鯖の味噌煮,4\r\nご飯,KJ~すまし汁,2", "",
       menuWith({{"  鯖の味噌煮\n    まさば 80 10154\n    米みそ 10 17045\n", ""}})},
      {"a dish class finds the variant of a dish", "=(刻み),KB", "",
       menuWith({{"  ご飯\n", "  鯖の味噌煮刻み\n    まさば 60 10154\n  ご飯\n"}})},
      {"a dish class without alternatives finds nothing", "=刻み,KB", "", kMenu},
      // foods
      {"~ deletes every node of a food", "", "~米みそ,&17045",
       menuWith({{"    米みそ 12 17045\n", ""}, {"    米みそ 10 17045\n", ""}})},
      {"~ in full width", "", "～米みそ,&17045",
       menuWith({{"    米みそ 12 17045\n", ""}, {"    米みそ 10 17045\n", ""}})},
      {"~ with 50 g deletes only nodes of at least 50 g", "", "~木綿豆腐,&04032,50",
       menuWith({{"    木綿豆腐 100 04032\n", ""}})},
      {"= exchanges a food: name, code and mark", "", "木綿豆腐,&04032=絹豆腐,&04033",
       menuWith({{"    木綿豆腐 30 04032\n", "    絹豆腐 30 04033 *\n"}, {"    木綿豆腐 100 04032\n", "    絹豆腐 100 04033 *\n"}})},
      {"= with 50 g and a new amount", "", "木綿豆腐,&04032,50＝絹豆腐,&04033,80",
       menuWith({{"    木綿豆腐 100 04032\n", "    絹豆腐 80 04033 *\n"}})},
      {"= to a name without a code renames only", "", "米みそ,&17045=みそ,SJ",
       menuWith({{"    米みそ 12 17045\n", "    みそ 12 17045\n"}, {"    米みそ 10 17045\n", "    みそ 10 17045\n"}})},
      {"= without a target changes nothing", "", "米みそ,&17045=\r\n米みそ=減塩みそ,&17046", kMenu},
      {"SB: a facility food class", "", "~大豆製品,SB",
       menuWith({{"    米みそ 12 17045\n", ""}, {"    木綿豆腐 30 04032\n", ""}, {"    米みそ 10 17045\n", ""},
                 {"    木綿豆腐 100 04032\n", ""}})},
      {"SG: a class of a food group", "", "~魚類,SG", menuWith({{"    まさば 80 10154\n", ""}})},
      {"SG: a class of a code range", "", "~肉類,SG", menuWith({{"    豚肉 70 11130\n", ""}})},
      {"SB and SG of names not in the lists", "", "~野菜,SB\r\n~野菜,SG", kMenu},
      {"SM: the food memo", "", "~大豆,SM",
       menuWith({{"    木綿豆腐 30 04032\n", ""}, {"    木綿豆腐 100 04032\n", ""}})},
      {"a dish item in the food memo does nothing", "", "~味噌汁,KJ\r\n~味噌汁,1", kMenu},
      // lines that change nothing
      {"+ on foods, * and \\ do nothing", "", "+米みそ,&17045\r\n*米みそ,&17045\r\n\\米みそ,&17045", kMenu},
      {"comment lines", "'~味噌汁,1\r\n\r\n  ", "'~米みそ,&17045", kMenu},
      {"the second byte of a double-byte character is no operator", "", "木綿豆腐×2,&04032", kMenu},
  };
  for (const EngineCase& c : cases) {
    SCOPED_TRACE(c.what);
    // New trees for each case, since the engine changes them in place and the changes would add
    // up.
    KonTree tv1, tv2;
    menu(tv1);
    // Proves the starting point, so a difference after the call comes from the commands.
    ASSERT_EQ(dump(tv1), kMenu);
    HenkanMemosApply(tv1, tv2, c.nodeMemo, c.foodMemo);
    EXPECT_EQ(dump(tv1), c.after);
  }
}

TEST_F(Henkan, FoundNodesAreListed) {
  const THenkanWorkView work = HenkanWorkForTests();
  KonTree tv1;
  menu(tv1);
  EXPECT_EQ(HenkanFoodsFind(tv1, 3, "04032", 0), 2);
  EXPECT_EQ(work.HenkanFoodCodes, (std::vector<std::string>{"04032"}));
  // The numbers are positions in node order with the root as 0: the tofu of 味噌汁 is node 5 and that
  // of 冷奴 node 10.
  EXPECT_EQ(work.HenkanNodeLines, (std::vector<std::string>{"005,木綿豆腐", "010,木綿豆腐"}));
  EXPECT_EQ(HenkanFoodsFind(tv1, 3, "04032", 50), 1);
  // The list is built anew by each search; the 30 g node of the previous one is gone.
  EXPECT_EQ(work.HenkanNodeLines, (std::vector<std::string>{"010,木綿豆腐"}));
  // Four nodes and four codes are a coincidence: tofu and miso occur twice each, while 04033 and
  // 17046 belong to the class but are not in the menu.
  EXPECT_EQ(HenkanFoodsFind(tv1, 4, "大豆製品", 0), 4);
  EXPECT_EQ(work.HenkanFoodCodes, (std::vector<std::string>{"04032", "04033", "17045", "17046"}));
  // 7 lies beyond the six kinds; the search then finds nothing and also empties the code list of
  // the search before.
  EXPECT_EQ(HenkanFoodsFind(tv1, 7, "x", 0), 0);
  EXPECT_TRUE(work.HenkanFoodCodes.empty());
}

TEST_F(Henkan, TheDietTypesOwnCommandsOnly) {
  const THenkanWorkView work = HenkanWorkForTests();
  db::Query ins(db.db, "INSERT INTO \"ShokuSh\" (\"食種名\", \"交換ﾉ-ﾄﾞメモ\", \"交換食品メモ\", \"交換量メモ\") "
                       "VALUES (?, ?, ?, ?)");
  // The third memo would delete まさば, but the dump below still contains it: only the first two
  // memos are applied to the menu.
  ins.bind(1, db::Value(std::string("軟菜食")))
      .bind(2, db::Value(std::string("味噌汁,1=すまし汁,2")))
      .bind(3, db::Value(std::string("木綿豆腐,&04032=絹豆腐,&04033")))
      .bind(4, db::Value(std::string("~まさば,&10154")));
  ins.run();
  KonTree tv1, tv2;
  menu(tv1);
  ShokuShHenkan(tv1, tv2, "常食", "昼");  // no such diet type
  EXPECT_EQ(dump(tv1), kMenu);
  ShokuShHenkan(tv1, tv2, "軟菜食", "昼");
  // Just the 100 g tofu shows the food exchange, because the 30 g one left with 味噌汁.
  EXPECT_EQ(dump(tv1), menuWith({{"  味噌汁\n    米みそ 12 17045\n    木綿豆腐 30 04032\n", "  すまし汁\n    鶏卵 25 12004\n"},
                                 {"    木綿豆腐 100 04032\n", "    絹豆腐 100 04033 *\n"}}));
  EXPECT_EQ(work.KonMojAllList.size(), 4u);
  // An entry is name, link and class, in link order, so index 2 holds module 3.
  EXPECT_EQ(work.KonMojAllList[2], "鯖の味噌煮刻み,3,刻み食");

  // On the hidden work trees.
  KDumyF().TV1.Clear();
  menu(KDumyF().TV1);
  // The form without trees works on KDumyF's own TV1 and must give the same result as the call
  // with explicit trees.
  ShokuShHenkan("軟菜食", "昼");
  EXPECT_EQ(dump(KDumyF().TV1), dump(tv1));
  // These trees outlive the test, so they are emptied for whoever uses them next.
  KDumyF().TV1.Clear();
  KDumyF().TV2.Clear();
}

TEST(FoodClassLists, FromTheTwoMemos) {
  // Blanks around a line go, but the one before the comma stays in the line and is removed only
  // from the name. Empty lines are skipped in the first text and kept in the second, where
  // position is the class number.
  FoodClassListsLoad(" 魚類 ,10\r\n\r\n肉類,11000,11999", "主食\r\n\r\n魚\r\n");
  EXPECT_EQ(facility().FoodClassLines, (std::vector<std::string>{"魚類 ,10", "肉類,11000,11999"}));
  EXPECT_EQ(facility().FoodClassNames, (std::vector<std::string>{"魚類", "肉類"}));
  EXPECT_EQ(facility().FacilityClassNames, (std::vector<std::string>{"主食", "", "魚"}));  // class 3 stays 魚
  // Empty texts clear the lists instead of leaving the previous classes standing.
  FoodClassListsLoad("", "");
  EXPECT_TRUE(facility().FoodClassLines.empty());
  EXPECT_TRUE(facility().FacilityClassNames.empty());
}

}  // namespace
