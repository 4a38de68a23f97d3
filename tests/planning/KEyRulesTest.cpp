// The editor's rules without its frame: the module text file, the module save
// question, the simple-menu master's first tree and the module list rows.
#include <gtest/gtest.h>

#include "core/data/DataFolders.h"
#include "core/menus/KonTree.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/data/NameNumberRow.h"
#include "foundation/dialogs/PFEdit.h"
#include "planning/editor/KEy.h"
#include "planning/editor/KonMoj.h"
#include "platform/SettingsDir.h"
#include "platform/SysPath.h"
#include "common/TestTools.h"

namespace {

using Lines = std::vector<std::string>;

// Each row is parsed from its lines and, when accepted, turned into a menu record and a food tree,
// so one table checks both the split of the file and what the menu takes from it.
TEST(ModuleTextFile, TableOfFiles) {
  const Lines header = {"名前= 鮭の塩焼き ", "読み=ｼｬｹﾉｼｵﾔｷ", "写真=..\\img\\sake.jpg", "作成者=山田", "ﾒﾓ=読まない"};
  // The shared header fills the first five lines, so the first row's two extra lines make seven,
  // the shortest file accepted here; the last row has six and is refused.
  auto with = [&](const Lines& rest) {
    Lines l = header;
    l.insert(l.end(), rest.begin(), rest.end());
    return l;
  };
  struct Case {
    const char* what;
    Lines file;
    bool valid;
    const char* code;
    Lines zai;
    Lines recipe;
    int foods;  // food nodes of the tree
  };
  // Lines after the header are foods up to the first "****", and recipe from there to the next
  // "****" or the end of the file. Words on the marker line itself ("作り方") and lines after the
  // closing marker ("余白") are dropped, as are trailing blank lines among the foods. A header line
  // without "=" is taken whole, spaces included.
  const Case cases[] = {
      {"7 lines, **** at line 5", with({"****", "焼く"}), true, "ｼｬｹﾉｼｵﾔｷ", {}, {"焼く"}, 0},
      {"normal file",
       with({"鮭,80,10001,200,", "塩,1.5,17012,200,1", "**** 作り方", "塩をふる", "焼く", "****", "余白"}), true,
       "ｼｬｹﾉｼｵﾔｷ", {"鮭,80,10001,200,", "塩,1.5,17012,200,1"}, {"塩をふる", "焼く"}, 2},
      {"no closing ****", with({"鮭,80,10001,200,", "塩,1,17012,200,", "", ""}), true, "ｼｬｹﾉｼｵﾔｷ",
       {"鮭,80,10001,200,", "塩,1,17012,200,"}, {}, 2},
      {"a header line without =",
       {"名前=鮭", " ｼｬｹ ", "写真=", "作成者=山田", "-", "鮭,80,10001,200,", "****", "焼く"}, true, " ｼｬｹ ",
       {"鮭,80,10001,200,"}, {"焼く"}, 1},
      {"6 lines", {"名前=鮭", "読み=ｼｬｹ", "写真=", "作成者=", "-", "鮭,80,10001,200,"}, false, "", {}, {}, 0},
  };
  for (const Case& c : cases) {
    const TMojTextFile f = MojTextParse(c.file);
    EXPECT_EQ(f.Valid, c.valid) << c.what;
    // A refused file has only its flag checked; its other expected columns are fillers.
    if (!c.valid) continue;
    EXPECT_EQ(f.Code, c.code) << c.what;
    EXPECT_EQ(f.ZaiLines, c.zai) << c.what;
    EXPECT_EQ(f.Recipe, c.recipe) << c.what;

    TcKon k;
    KonTree t;
    MojTextToMenu(f, k, t);
    EXPECT_EQ(k.Kind, 0) << c.what;
    EXPECT_EQ(k.KonName.str(), c.file[0].find('=') != std::string::npos ? f.Name : c.file[0]) << c.what;
    EXPECT_EQ(k.MakerCode.str(), "山田") << c.what;
    EXPECT_EQ(TextToLines(k.Memo), c.recipe) << c.what;
    EXPECT_EQ(TextToLines(k.Memo1), c.zai) << c.what;  // the caution memo keeps the lines as read
    ASSERT_FALSE(t.Empty()) << c.what;
    EXPECT_EQ(t.First()->Kind, KonNodeKind::Root) << c.what;
    // The root counts as a node too: the normal file's two foods give 3.
    EXPECT_EQ(t.Count(), 1 + c.foods) << c.what;
  }
  // The index picks the "normal file" row, so reordering the table changes which file is checked
  // here.
  const TMojTextFile normal = MojTextParse(cases[1].file);
  EXPECT_EQ(normal.Name, "鮭の塩焼き");  // after the first "=", trimmed
  EXPECT_EQ(normal.Photo, "sake.jpg");   // a name from outside loses its folders
}

// Header values are found by line position, not label: "名=" works here as "名前=" does above. The
// limits count CP932 bytes, two for a full-width character and one for half-width kana, so the
// name keeps 15 of its 20 characters and the author 5 of 9.
TEST(ModuleTextFile, HeaderValuesAreCutToTheirFields) {
  const Lines file = {"名=あいうえおかきくけこさしすせそたちつてと", "読=ｱｲｳｴｵｶｷｸｹｺｻｼｽ", "写真=p.jpg",
                      "作=山田太郎左衛門兵衛", "-", "****", "x"};
  const TMojTextFile f = MojTextParse(file);
  EXPECT_EQ(f.Name, "あいうえおかきくけこさしすせそ");  // 30 bytes
  EXPECT_EQ(f.Code, "ｱｲｳｴｵｶｷｸｹｺ");                   // 10 bytes
  EXPECT_EQ(f.Author, "山田太郎左");                   // 10 bytes
}

TEST(ModuleSaveQuestion, WhenItAsksAndWhatTheAnswerDoes) {
  struct Ask {
    bool changed;
    const char* name;
    int nodes;
    bool asks;
  };
  // The question needs a change, a name that is not blank and at least one node below the root.
  // Each row but the last breaks one of these conditions.
  constexpr Ask kAsks[] = {
      {false, "鮭", 3, false}, {true, "", 3, false}, {true, "  ", 3, false},
      {true, "鮭", 1, false},  {true, "鮭", 0, false}, {true, "鮭", 2, true},
  };
  for (const Ask& a : kAsks)
    EXPECT_EQ(KMojSaveNeedsAsk(a.changed, a.name, a.nodes), a.asks) << a.name << a.nodes << a.changed;

  struct Step {
    int answer;
    int link;
    TMojSaveStep step;
  };
  // Ok stores a new module even when link 9 already exists. Yes overwrites, which needs a stored
  // module, so with link 0 it stops instead.
  constexpr Step kSteps[] = {
      {Dialogs::Ok, 0, TMojSaveStep::StoreNew},  {Dialogs::Ok, 9, TMojSaveStep::StoreNew},
      {Dialogs::Yes, 9, TMojSaveStep::StoreOver}, {Dialogs::Yes, 0, TMojSaveStep::Stop},
      {Dialogs::No, 9, TMojSaveStep::Stop},       {Dialogs::Cancel, 9, TMojSaveStep::Stop},  // dismissed
      {Dialogs::None, 0, TMojSaveStep::Stop},
  };
  for (const Step& s : kSteps) EXPECT_EQ(KMojSaveStepOf(s.answer, s.link), s.step) << s.answer << "," << s.link;
  // An empty message falls back to the default question.
  EXPECT_EQ(KMojSaveMessage(""), KMojSaveDefaultMessage);
  EXPECT_EQ(KMojSaveMessage("編集中Mjの登録をしますか？"), "編集中Mjの登録をしますか？");
}

TEST(SimpleMenuTree, FromTheSettingsFolderOrRootAlone) {
  testtools::TempHome home;
  KonTree t;
  EXPECT_EQ(KaniMasterFirstMake(t, "朝,常食"), 0);  // no file: the root alone
  ASSERT_EQ(t.Count(), 1);
  EXPECT_EQ(t.First()->Caption, "朝,常食");
  EXPECT_EQ(t.First()->Data.Line.Name.str(), "朝,常食");

  // Leading tabs give the depth. The first line stands for the root, whose caption comes from the
  // caller, so "簡易" does not appear in the tree.
  SaveTextFile({"簡易", "\t主食", "\t\tご飯類とパン類とめん類とその他の主食になるもの", "\t汁物", "", "\t主菜"},
               syspath::fromSys(settingsdir::file(KaniTreeFileName)), 0);
  // The five non-blank lines are counted. The tree still holds the root of the first call, and the
  // single top node below shows that it was replaced rather than added to.
  EXPECT_EQ(KaniMasterFirstMake(t, "朝,常食"), 5);
  ASSERT_EQ(t.TopCount(), 1);
  KonTreeNode* root = t.First();
  EXPECT_EQ(root->Caption, "朝,常食");
  ASSERT_EQ(root->ChildCount(), 3);
  EXPECT_EQ(root->Child(0)->Caption, "主食");
  ASSERT_EQ(root->Child(0)->ChildCount(), 1);
  EXPECT_EQ(root->Child(0)->Child(0)->Data.Line.Name.str(), "ご飯類とパン類とめん類とその他");  // 30 bytes
  // The blank line before "主菜" neither makes a node nor ends the reading.
  EXPECT_EQ(root->Child(2)->Caption, "主菜");
}

TEST(ModuleLists, RowsAtTheTopOnceAndAtMost25) {
  testtools::TempHome home;
  dataFolder().DataPath = syspath::fromSys(home.path());
  dataFolder().InitxtDir = dataFolder().DataPath + "/Initxt";
  std::vector<std::string> rows;
  // Each row goes in at the top and the list is cut at its end, so after 30 calls rows 30 down to
  // 6 remain.
  for (int i = 1; i <= 30; ++i) KEyMojListPut(rows, "料理" + std::to_string(i), i);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(NameNumberRowNumber(rows.front()), 30);
  KEyMojListPut(rows, "料理20", 20);  // again: moved to the top, not doubled
  EXPECT_EQ(NameNumberRowNumber(rows.front()), 20);
  EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](auto& r) { return NameNumberRowNumber(r) == 20; }), 1);
  KEyMojListPut(rows, "新規", 0);  // a module never stored has no row
  EXPECT_EQ(rows.size(), 25u);
  // A name pasted with its line breaks stays one row of the one-line file.
  KEyMojListPut(rows, "肉じゃが\r\n（大盛り）\n", 31);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(NameNumberRowNumber(rows.front()), 31);
  // The inner "\r\n" becomes two spaces, one for each character, while the break at the end leaves
  // nothing behind.
  EXPECT_EQ(NameNumberRowName(rows.front()), "肉じゃが  （大盛り）");
  ASSERT_TRUE(KEyMojListSave(1, rows));
  // The rows must come back in the same order, since order is what marks the most recent. List 2
  // was never saved and loads empty, so the numbers keep separate lists.
  EXPECT_EQ(KEyMojListLoad(1), rows);
  EXPECT_TRUE(KEyMojListLoad(2).empty());
}

}  // namespace
