// The menu editor's module lists and side commands, the module preview and
// the resident-list form, on a data file of the test's own: the list rules
// and the status hints as tables, the bulk replacement on a fixture, the
// preview's answers against the edited tree, the resident setting, a stale
// recent row, the print marks, the master pop-up's access check and the
// save question before a recent module replaces the edited one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QAbstractItemView>
#include <QPainter>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/TestTools.h"
#include "core/data/DataFolders.h"
#include "core/data/Facility.h"
#include "core/menus/KDumy.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/KonZaiLine.h"
#include "core/menus/PTreeVKyu.h"
#include "core/records/KMBKonEiyou.h"
#include "forms/MojSel.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/data/NameNumberRow.h"
#include "foundation/grid/SGrid.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/QtSjis.h"
#include "planning/seams/ResidentForms.h"
#include "planning/seams/Screens.h"
#include "forms/KonTreeView.h"
#include "planning/editor/EyH.h"
#include "planning/editor/EyK.h"
#include "planning/editor/EyTv.h"
#include "planning/editor/KEy.h"
#include "planning/editor/KEyFm.h"
#include "planning/editor/KMojCheck.h"
#include "planning/editor/KMojNewMake.h"
#include "planning/editor/KOnajimiEd.h"
#include "planning/editor/KonMoj.h"
#include "planning/pickers/SelvList.h"
#include "planning/pickers/ZmImage.h"
#include "planning/pickers/kSeShoKu.h"
#include "planning/editor/Konday.h"
#include "planning/Wiring.h"
#include "platform/Screen.h"
#include "platform/SysPath.h"
#include "platform/Text.h"
#include "tests/common/MenuDbFixture.h"
#include "tests/common/MenuTreeTools.h"

namespace {

using Rows = std::vector<std::string>;

// Reduces rows to their link numbers, so the tests compare order and content without caring about
// the names.
std::vector<int> linksOf(const Rows& rows) {
  std::vector<int> out;
  for (const std::string& r : rows) out.push_back(NameNumberRowNumber(r));
  return out;
}

// Builds rows whose name carries the link, so link 3 becomes "料理3" with number 3, in the order
// given.
Rows rowsOf(std::initializer_list<int> links) {
  Rows out;
  for (int l : links) out.push_back(NameNumberRow("料理" + std::to_string(l), l));
  return out;
}

// ---------------------------------------------------------------- rules as tables

TEST(EditorListRules, RecentRowsKeepOutTheResidentOnesAndMoveToTheTop) {
  // `went` is the expected return value: true when the row was put into the recent list, false
  // when it was refused. `after` holds the links expected from top to bottom.
  struct Case {
    const char* what;
    std::vector<int> recent, resident;
    int put;
    std::vector<int> after;
    bool went;
  };
  // Putting 2 into {1, 2, 3} gives {2, 1, 3}: the old row is taken out, so a module is not listed
  // twice. A refused row, resident 5 or link 0, leaves the list as it was.
  const Case cases[] = {
      {"new on top", {1, 2}, {}, 3, {3, 1, 2}, true},
      {"moved to the top", {1, 2, 3}, {}, 2, {2, 1, 3}, true},
      {"resident stays out", {1, 2}, {5}, 5, {1, 2}, false},
      {"never stored", {1}, {}, 0, {1}, false},
  };
  for (const Case& c : cases) {
    Rows recent, resident;
    for (int l : c.recent) recent.push_back(NameNumberRow("料理" + std::to_string(l), l));
    for (int l : c.resident) resident.push_back(NameNumberRow("料理" + std::to_string(l), l));
    EXPECT_EQ(KEyRecentPut(recent, resident, "料理" + std::to_string(c.put), c.put), c.went) << c.what;
    EXPECT_EQ(linksOf(recent), c.after) << c.what;
  }
  // 25 rows are kept: the oldest goes.
  Rows recent;
  // Counting down puts 25 in front and 1 at the back. Link 26 then goes on top as the 26th row, so
  // row 1 falls off and 2 becomes the last.
  for (int l = 25; l >= 1; --l) recent.push_back(NameNumberRow("料理", l));
  KEyRecentPut(recent, {}, "新しい", 26);
  ASSERT_EQ(recent.size(), 25u);
  EXPECT_EQ(NameNumberRowNumber(recent.front()), 26);
  EXPECT_EQ(NameNumberRowNumber(recent.back()), 2);
  // A chosen row goes to the top, the others keep their order.
  Rows chosen = rowsOf({1, 2, 3, 4});
  // The index counts from 0, so 2 picks the third row. With four rows, 4 is one past the end, and
  // the call has to return false.
  EXPECT_TRUE(KEyMojListToTop(chosen, 2));
  EXPECT_EQ(linksOf(chosen), (std::vector<int>{3, 1, 2, 4}));
  EXPECT_FALSE(KEyMojListToTop(chosen, 4));
}

TEST(EditorListRules, StatusHintByThePlaceUnderTheMouse) {
  // The inputs of `KEyHintKind` in its argument order, and the text `KEyHintText` must give for
  // the kind it returns.
  struct Case {
    int zone;
    bool children, expanded, refer, dragging;
    const char* text;
  };
  // Dragging wins over the place: zone 1 on an open node says "移動中です。" instead of the closing
  // hint. On an open node with children, `refer` decides between the reference text and the
  // closing text, while a node without children gets the food exchange text. Zones 0 and 2 give an
  // empty text here, not a null one.
  const Case cases[] = {
      {1, true, false, false, false, "ﾀﾞﾌﾞﾙｸﾘｯｸでノ－ドをひらきます。"},
      {1, false, true, true, false, "ﾀﾞﾌﾞﾙｸﾘｯｸで食品を検索し交換します。"},
      {1, true, true, true, false, "ﾀﾞﾌﾞﾙｸﾘｯｸで献立の検索し参照します。"},
      {1, true, true, false, false, "ﾀﾞﾌﾞﾙｸﾘｯｸでノ－ドを閉じます。"},
      {4, true, true, false, false, "ｼﾝｸﾞﾙｸﾘｯｸでノ－ドを閉じます。"},
      {4, true, false, false, false, "ｼﾝｸﾞﾙｸﾘｯｸでノ－ドを開らきます。"},
      {3, false, true, false, false, "ﾀﾞﾌﾞﾙｸﾘｯｸで量の変更をします。"},
      {1, true, true, false, true, "移動中です。"},
      {2, false, true, false, false, ""},
      {0, true, true, false, false, ""},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(KEyHintText(KEyHintKind(c.zone, c.children, c.expanded, c.refer, c.dragging)), c.text)
        << c.zone << c.children << c.expanded << c.refer << c.dragging;
  // Two places of one kind are one hint, so the bar is not written again.
  EXPECT_EQ(KEyHintKind(1, false, true, false, false), KEyHintKind(1, false, false, true, false));
}

TEST(EditorListRules, APickedFoodIsReadFromTheRight) {
  // `text` is the picked line as the food search hands it over; the other three are the parts
  // expected after the split.
  struct Case {
    const char* text;
    const char* name;
    const char* code;
    double amount;
  };
  // The last field is the amount and the one before it the code; what remains is the name, commas
  // included. "ほうれん草,ゆで,06268,0.00" therefore gives the name "ほうれん草,ゆで", code 06268 and amount 0.
  // Splitting from the left would take "ゆで" for the code. Text with no comma is a name alone, with
  // an empty code and amount 0.
  const Case cases[] = {
      {"にんじん,06212,50.00", "にんじん", "06212", 50},
      {"ほうれん草,ゆで,06268,0.00", "ほうれん草,ゆで", "06268", 0},
      {"表,示,17012,2.5", "表,示", "17012", 2.5},
      {"食塩", "食塩", "", 0},
  };
  for (const Case& c : cases) {
    const TOnajimiFood f = OnajimiFoodSplit(c.text);
    EXPECT_EQ(f.Name, c.name) << c.text;
    EXPECT_EQ(f.Code, c.code) << c.text;
    EXPECT_DOUBLE_EQ(f.Amount, c.amount) << c.text;
  }
  // The question names both foods with six decimals in the amounts, so 50 appears as 50.000000.
  // The three checks look for pieces of it, so the text between them is left open.
  const std::string q = OnajimiZaiHenkanQuestion({"にんじん", "06212", 50}, {"だいこん", "06132", 0});
  EXPECT_NE(q.find("[ にんじん (06212) 50.000000 gr ]を "), std::string::npos);
  EXPECT_NE(q.find("[ だいこん (06132) 0.000000 gr ]にです。 "), std::string::npos);
  EXPECT_NE(q.find("変換を開始してよろしいですか？"), std::string::npos);
}

// ---------------------------------------------------------------- on a data file

TZaiLineRec food(const char* name, double grams, const char* code) {
  // Fills only the name, the amount in grams and the code; the line's other fields keep their
  // defaults.
  TZaiLineRec l;
  l.Name = name;
  l.Amount = grams;
  l.Code = code;
  return l;
}

// The captions of the root's children, comma-joined.
std::string dishes(const KonTree& t) {
  // Goes one level deep, so the foods inside a group do not appear. An empty tree gives an empty
  // string instead of a crash, because the root is tested in the loop condition.
  std::string s;
  const KonTreeNode* root = t.First();
  for (int i = 0; root && i < root->ChildCount(); ++i) s += (i ? "," : "") + root->Child(i)->Caption;
  return s;
}

// Writes a small one-colour image, in the format that the file suffix selects. A failed ASSERT
// leaves only this helper: it marks the test as failed, but the caller runs on.
void picture(const std::string& path) {
  QImage pic(60, 40, QImage::Format_RGB32);
  pic.fill(QColor(200, 120, 60));
  ASSERT_TRUE(pic.save(syspath::toQ(path)));
}

// Gives each test a temporary home and user folder, a menu database with five foods, and the side
// commands wired as in the program. Tests store modules with `storeModule`, script the dialogs
// through presenters, and then drive an editor window. The data folder, facility lists, diet types
// and seams are reached through global accessors, so `SetUp` fills them before a window is made
// and `TearDown` takes the wiring and the handover back.
class EditorLists : public ::testing::Test {
 protected:
  void SetUp() override {
    dataFolder().DataPath = syspath::fromSys(home_.path());
    dataFolder().InitxtDir = dataFolder().DataPath + "/Initxt";
    dataFolder().DataParentDir = dataFolder().DataPath;
    db_.addFood("01088", "ごはん");
    db_.addFood("10001", "さけ");
    db_.addFood("17012", "食塩");
    db_.addFood("11115", "豚肉");
    db_.addFood("06061", "キャベツ");
    facility().KonMakerList = {"山田"};
    facility().KonBunruiList = {"主菜", "副菜"};
    dietTypes().ShokuShNames = {"常食"};
    // The editor's side commands and its module reference, as the program wires them.
    WiringInstall();
  }
  // The seams and the handover outlive the fixture object, so what one test installed or handed
  // over would otherwise reach the next one.
  void TearDown() override {
    seams::uninstallAll();
    KDumyF().Handover.Clear();
  }
  // A module of the class with its foods, its photo file and its recipe.
  int storeModule(const std::string& name, const std::string& cls, std::vector<TZaiLineRec> foods,
                  const std::string& photo = {}, const std::string& recipe = {}) {
    // The foods hang directly under the root, without groups. The name goes on the root and into
    // the record, since the tree and the record are saved together.
    KonTree t;
    TreeRootSet(t, name);
    for (const auto& f : foods) TreeShokuhinNodeAdd(t, t.First(), f);
    TcKon k;
    InitMenuRecord(k);
    k.Kind = 0;
    k.KonName = name;
    k.KonShubetsu = cls;
    k.Memo = recipe;
    k.Memo2 = photo;
    // The image is written only when a photo is named, and into the folder of kind 0, the kind the
    // record is stored with. The folder may not exist yet in a fresh temporary home, hence the
    // `mkpath`.
    if (!photo.empty()) {
      QDir().mkpath(syspath::toQ(ImageFolderOfKind(0)));
      picture(syspath::join(ImageFolderOfKind(0), photo));
    }
    // The callers use the result as the link of the stored module.
    return KonSaveFromCtrl(k, t, 2, 0);
  }
  // The preview answers by pressing the button (a disabled one does nothing).
  void previewAnswers(std::function<QPushButton*(TKMojCheckF&)> Button, bool* BoxesTicked = nullptr) {
    // The presenter runs later, when `MjSousaCall` opens the preview, so `Button` is captured by
    // value. `BoxesTicked` is a bare pointer: the caller's bool must still exist at that time.
    // Call this before the command that opens the form.
    Dialogs::setPresenter(Dialogs::Kind::Form, "KMojCheckF", [Button, BoxesTicked](const Dialogs::Request& r) {
      TKMojCheckF* f = *KMojCheckForm.argsOf(r);
      // The boxes are read before the click, so the answer tells how the preview came up, not what
      // the button left behind.
      if (BoxesTicked) *BoxesTicked = f->PhotoCk->isChecked() && f->RecipeCk->isChecked();
      Button(*f)->click();
      Dialogs::Answer a;
      // The code follows the dialog's own result. If the click does nothing, the result is not
      // `Accepted` and the caller gets `Cancel`.
      a.code = f->result() == QDialog::Accepted ? Dialogs::Ok : Dialogs::Cancel;
      return a;
    });
  }
  // A day menu in the editor: a main dish of two foods and rice.
  static void dayTree(TKEyFm& e) {
    // Replaces whatever the window put into the edited tree. In the text R is the root, G a group
    // and F a food with grams and code, nested by indentation. The sums agree: 60 + 80 = 140 for
    // 主菜, and 140 + 150 = 290 for the root.
    KonTree& t = e.TEyTvFm1->MinTree;
    t.Clear();
    testtools::treeBuild(t,
                         "R 昼,常食 290\n  G 主菜 140\n    F 豚肉 60 11115\n    F キャベツ 80 06061\n"
                         "  F ごはん 150 01088\n");
  }

  // Members are built in this order before `SetUp` runs and destroyed in reverse, so the database
  // goes before the temporary folders.
  testtools::TempHome home_;
  testtools::TempUserHome user_;
  testtools::MenuDbFixture db_;
};

TEST_F(EditorLists, TheBulkReplacementCountsTheLinesItChangedInTheTickedMenus) {
  // `source` and `target` are amounts in grams for the old and the new food. A `source` of 0
  // matches any amount, and a `target` of 0 keeps the amount of the line.
  struct Case {
    const char* what;
    double source, target;
    int changed;
    std::vector<double> amounts;  // the new food's amounts over the three menus, in order
  };
  // The fish lines are 50 and 50 in the first menu, 30 in the second and 50 in the third. Any
  // amount changes all four; asking for 50 skips the 30 and changes three. 50.004 still matches
  // 50, so the amounts are compared with a tolerance, and the three lines become 80. Asking for 40
  // finds nothing and returns 0.
  const Case cases[] = {
      {"any amount, kept", 0, 0, 4, {50, 50, 30, 50}},
      {"equal amount, kept", 50, 0, 3, {50, 50, 50}},
      {"equal amount, set", 50.004, 80, 3, {80, 80, 80}},
      {"no amount matches", 40, 0, 0, {}},
  };
  for (const Case& c : cases) {
    // The case before turned 10001 into 17012 in the stored menus, so each case begins with empty
    // tables and stores its menus again.
    db_.db.exec("DELETE FROM \"KMoj\"");
    db_.db.exec("DELETE FROM \"KMojs\"");
    const int twice = storeModule("焼き魚定食", "主菜", {food("さけ", 50, "10001"), food("さけ", 50, "10001"),
                                                   food("ごはん", 150, "01088")});
    const int other = storeModule("塩鮭", "主菜", {food("さけ", 30, "10001")});
    const int comma = storeModule("カレー,2人前", "主菜", {food("さけ", 50, "10001")});
    // The rows as the form hands them: the comma name and a row without a link.
    const Rows ticked = {NameNumberRow("焼き魚定食", twice), NameNumberRow("塩鮭", other),
                         NameNumberRow("カレー,2人前", comma), NameNumberRow("ゼロ", 0)};
    std::vector<int> links;
    // A row with link 0 stands for no stored module and is left out. The check below also shows
    // that the comma in "カレー,2人前" does not disturb reading the number.
    for (const std::string& r : ticked)
      if (NameNumberRowNumber(r) > 0) links.push_back(NameNumberRowNumber(r));
    EXPECT_EQ(links, (std::vector<int>{twice, other, comma})) << c.what;
    EXPECT_EQ(KonZaiReplaceAll(links, 0, {"10001", c.source, "17012", c.target}), c.changed) << c.what;
    std::vector<double> got;
    // The menus are read back from the database in the order they were stored, so `got` lines up
    // with `amounts`. The rice line keeps its own code and is not counted.
    for (int link : {twice, other, comma}) {
      const std::vector<TZaiLineRec> lines = KonDetailRead(link, 0).value();
      for (const TZaiLineRec& z : lines)
        if (z.Code == "17012") got.push_back(z.Amount);
    }
    EXPECT_EQ(got, c.amounts) << c.what;
  }
}

// The bulk replacement's two food searches each say which food they ask
// for: the one to replace, then its replacement, named after the first.
TEST_F(EditorLists, TheBulkReplacementsTwoFoodSearchesSayWhichFoodTheyAskFor) {
  const int fish = storeModule("焼き魚", "主菜", {food("さけ", 50, "10001")});
  TkSeShoKuF foods;
  // The answers to the two searches in the order they are asked: first the food to replace, then
  // its replacement.
  std::vector<TSelvRow> picks = {{"さけ", "0", "10001"}, {"食塩", "0", "17012"}};
  std::vector<std::string> titles;
  Dialogs::setPresenter(Dialogs::Kind::Form, "kSeShoKuF", [&](const Dialogs::Request&) {
    titles.push_back(sj::fromQ(residentForms().kSeShoKuF->windowTitle()));
    // Both searches use the same form, so its list is emptied first; otherwise the second answer
    // would still hold さけ from the first.
    residentForms().kSeShoKuF->SelvListFm1->AllDeleteBtnClick();
    residentForms().kSeShoKuF->SelvListFm1->AddRow(picks.front());
    picks.erase(picks.begin());
    Dialogs::Answer a;
    a.code = Dialogs::Ok;
    return a;
  });
  // Stands in for the user in the selection form: it presses the replacement button, which runs
  // both food searches and then asks for confirmation, and leaves the form with `Cancel`.
  Dialogs::setPresenter(Dialogs::Kind::Form, "KOnajimiEdF", [](const Dialogs::Request& r) {
    TKOnajimiEdF* f = *KOnajimiEdForm.argsOf(r);
    // "変換を開始してよろしいですか？": no.
    Dialogs::setPresenter(Dialogs::Kind::Message, "PMesSelect1F", [](const Dialogs::Request&) {
      Dialogs::Answer no;
      no.code = Dialogs::No;
      return no;
    });
    f->ZaiHenkanBtn->click();
    Dialogs::Answer a;
    a.code = Dialogs::Cancel;
    return a;
  });
  Rows list = {NameNumberRow("焼き魚", fish)};
  ShowOnajimiSelect("食材・量の一括変換", list, 0, false, true, true);
  // An ASSERT, because the next lines index both titles. It also fails if a search was skipped.
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_NE(titles[0].find("置き換える食品"), std::string::npos) << titles[0];
  EXPECT_NE(titles[1].find("「さけ」に代わる食品"), std::string::npos) << titles[1];
  // The search keeps its own caption for every other caller.
  EXPECT_EQ(sj::fromQ(foods.windowTitle()), "食品検索");
}

TEST_F(EditorLists, ThePreviewAnswersAgainstTheSelectedNode) {
  const int link = storeModule("焼き魚", "主菜", {food("さけ", 80, "10001"), food("食塩", 1, "17012")}, "yaki.png",
                               "塩をふって焼く。");
  ASSERT_GT(link, 0);
  // The node selected when the preview opens: the day menu's root, its first group 主菜, or nothing.
  enum Sel { Root, Group, None };
  struct Case {
    int button;  // 0 参照, 1 追加, 2 交換, 3 中止
    Sel sel;
    const char* dishes;
    bool referring;
    bool taken;  // a command was chosen: the photo and recipe come with it
  };
  // "交換" cannot be pressed for the root of a day menu (nor with nothing
  // selected): the preview is left as with "中止".
  const Case cases[] = {
      {0, Root, "主菜,ごはん", true, true},         {0, Group, "主菜,ごはん", true, true},
      {1, Root, "焼き魚,主菜,ごはん", false, true}, {1, Group, "主菜,焼き魚,ごはん", false, true},
      {1, None, "焼き魚,主菜,ごはん", false, true}, {2, Root, "主菜,ごはん", false, false},
      {2, Group, "焼き魚,ごはん", false, true},     {2, None, "主菜,ごはん", false, false},
      {3, Root, "主菜,ごはん", false, false},       {3, Group, "主菜,ごはん", false, false},
      {3, None, "主菜,ごはん", false, false},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.button) + "/" + std::to_string(c.sel);
    // A new window for each case, so recent rows, recipe and photo start empty and are not left
    // over from the case before.
    TKondayF w;
    TKEyFm& e = *w.KEyFm1;
    e.FormCustomInit(1);
    dayTree(e);
    KonTree& t = e.TEyTvFm1->MinTree;
    t.Select(c.sel == Root ? t.First() : c.sel == Group ? t.First()->Child(0) : nullptr);
    // Cleared after the tree is built and selected, so a set flag at the end can only come from
    // the command.
    e.KonHenkouFlag = false;
    bool ticked = false;
    const int button = c.button;
    previewAnswers([button](TKMojCheckF& f) { return f.CmdBtns[button]; }, &ticked);
    MjSousaCall(e, 1, link);
    EXPECT_TRUE(ticked) << what;  // a main dish brings its photo and recipe
    EXPECT_EQ(dishes(t), c.dishes) << what;
    EXPECT_EQ(e.SanshouOpened(), c.referring) << what;
    EXPECT_EQ(e.KonHenkouFlag, c.taken) << what;
    // The session outlives the window. The case "2/Root" follows one that took the module in, so
    // -1 there also shows that the old link was reset in between.
    EXPECT_EQ(konSession().SanshouTcKon.KonLink, c.taken ? link : -1) << what;
    EXPECT_EQ(e.TEyKFm1->EdKonMemo->toPlainText().isEmpty(), !c.taken) << what;
    EXPECT_EQ(e.TEyKFm1->Sg1->Cells(0, 0).empty(), !c.taken) << what;
    // Only a chosen command makes the module a recent one; looking at the preview and leaving it
    // does not.
    EXPECT_EQ(e.RecentRows.empty(), !c.taken) << what;
  }
}

// After the preview's "追加" or "交換" the reference half holds the module
// with its amounts summed: the module and each of its groups their foods'.
TEST_F(EditorLists, TheReferenceHalfSumsTheModuleTheCommandTookIn) {
  const int link = storeModule("焼き魚", "主菜", {food("さけ", 80, "10001"), food("食塩", 1, "17012")});
  ASSERT_GT(link, 0);
  for (int button : {1, 2}) {  // 追加, 交換
    TKondayF w;
    TKEyFm& e = *w.KEyFm1;
    e.FormCustomInit(1);
    dayTree(e);
    KonTree& t = e.TEyTvFm1->MinTree;
    t.Select(t.First()->Child(0));
    previewAnswers([button](TKMojCheckF& f) { return f.CmdBtns[button]; });
    MjSousaCall(e, 1, link);
    const KonTree& ref = e.TEyTvFm1->SubTree;
    ASSERT_FALSE(ref.Empty()) << button;
    // 80 g of さけ and 1 g of 食塩 make 81 for the module's root.
    EXPECT_DOUBLE_EQ(ref.First()->Data.Line.Amount, 81) << button;
    for (const KonTreeNode* n : ref.Nodes()) {
      // Foods are skipped because their amounts are the input of the sums. For a node with
      // children the direct children are enough, as each group below is checked in its own turn.
      if (!n->HasChildren()) continue;
      double sum = 0;
      for (int i = 0; i < n->ChildCount(); ++i) sum += n->Child(i)->Data.Line.Amount;
      EXPECT_DOUBLE_EQ(n->Data.Line.Amount, sum) << button << " " << n->Caption;
    }
  }
}

TEST_F(EditorLists, AMainDishInPhotoAndRecipeModeGivesItsPhotoAndRecipeButNoNode) {
  // The class is a list, "主菜,魚", and the module must still count as a main dish, which is why both
  // boxes are expected to be ticked.
  const int link = storeModule("焼き魚", "主菜,魚", {food("さけ", 80, "10001")}, "yaki.png", "塩をふって焼く。");
  TKondayF w;
  TKEyFm& e = *w.KEyFm1;
  e.FormCustomInit(1);
  dayTree(e);
  // The menu already has a recipe, so the test can see that the module's text is added after it
  // and does not replace it.
  e.TEyKFm1->EdKonMemo->setPlainText(QStringLiteral(u"ご飯を炊く。"));
  bool ticked = false;
  previewAnswers([](TKMojCheckF& f) { return f.OkBtn; }, &ticked);
  MjSousaCall(e, 2, link);
  EXPECT_TRUE(ticked);
  EXPECT_EQ(dishes(e.TEyTvFm1->MinTree), "主菜,ごはん");
  // The same text has two line endings: the edit field gives "\n", while the record keeps "\r\n".
  EXPECT_EQ(e.TEyKFm1->EdKonMemo->toPlainText(), QStringLiteral(u"ご飯を炊く。\n塩をふって焼く。"));
  EXPECT_EQ(e.Current().Memo, "ご飯を炊く。\r\n塩をふって焼く。");
  // The cell holds the file name of the copied photo. The test does not fix that name; it asks
  // only that the record's `Memo2` agrees and that the file exists.
  const std::string stored = e.TEyKFm1->Sg1->Cells(0, 0);
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(e.Current().Memo2, stored);
  // The photo was copied into the day menus' image folder, the module's kept.
  EXPECT_TRUE(QFile::exists(syspath::toQ(syspath::join(ImageFolderOfKind(1), stored))));
  EXPECT_TRUE(QFile::exists(syspath::toQ(syspath::join(ImageFolderOfKind(0), "yaki.png"))));
  EXPECT_EQ(NameNumberRowNumber(e.RecentRows.front()), link);
}

TEST_F(EditorLists, TheResidentSettingWritesTheTickedRows) {
  const Rows recent = rowsOf({1, 2});
  const Rows resident = rowsOf({3, 4});
  // The resident list is written before the window is made, so the editor can find it, while the
  // recent rows are set by hand after `FormCustomInit`.
  ASSERT_TRUE(OnajimiSave(2, resident));
  TKonMojF w;
  TKEyFm& e = *w.KEyFm1;
  e.FormCustomInit(0);
  e.RecentRows = recent;
  Rows shown;
  Dialogs::setPresenter(Dialogs::Kind::Form, "KOnajimiEdF", [&shown](const Dialogs::Request& r) {
    TKOnajimiEdF* f = *KOnajimiEdForm.argsOf(r);
    TMojSelFm& frame = *f->MojSelFm1;
    // Records what the form offers before any box is changed: the resident rows first and ticked,
    // then the recent ones unticked.
    for (int i = 0; i < frame.EntryCount(); ++i)
      shown.push_back(frame.EntryText(i) + (frame.EntryChecked(i) ? " +" : " -"));
    // The rows stand as 3, 4, 1, 2, so index 0 is resident 3 and index 3 is recent 2. The ticked
    // rows left are 4 and 2, in that order.
    frame.SetEntryChecked(0, false);  // resident 3 no more
    frame.SetEntryChecked(3, true);   // recent 2 becomes resident
    Dialogs::Answer a;
    a.code = Dialogs::Ok;
    return a;
  });
  e.OnajimiSetClick();
  EXPECT_EQ(shown, (Rows{NameNumberRow("料理3", 3) + " +", NameNumberRow("料理4", 4) + " +",
                         NameNumberRow("料理1", 1) + " -", NameNumberRow("料理2", 2) + " -"}));
  Rows file;
  OnajimiLoad(2, file);
  EXPECT_EQ(linksOf(file), (std::vector<int>{4, 2}));
  EXPECT_EQ(linksOf(e.ResidentRows), (std::vector<int>{4, 2}));
  EXPECT_EQ(linksOf(e.RecentRows), (std::vector<int>{1}));  // a resident module is no recent one
  // The drop-down of the resident list is refilled along with the rows, so it shows 4 and 2.
  EXPECT_EQ(e.MojCBx2->count(), 2);
  // A list longer than 25 rows keeps its first 25 in the file.
  Rows many;
  // Links 1 to 30 go in and 25 come back. The last one is 25, so the tail is cut, not the head.
  for (int l = 1; l <= 30; ++l) many.push_back(NameNumberRow("料理", l));
  ASSERT_TRUE(OnajimiSave(1, many));
  OnajimiLoad(1, file);
  ASSERT_EQ(file.size(), 25u);
  EXPECT_EQ(NameNumberRowNumber(file.back()), 25);
}

TEST_F(EditorLists, ARecentRowWhoseModuleIsGoneDisappearsWhenChosen) {
  const int kept = storeModule("塩鮭", "主菜", {food("さけ", 80, "10001")});
  TKonMojF w;
  TKEyFm& e = *w.KEyFm1;
  e.FormCustomInit(0);
  // `kept + 50` is a link that no stored module has, so the first row points at nothing.
  e.RecentRows = {NameNumberRow("消えた料理", kept + 50), NameNumberRow("塩鮭", kept)};
  e.MojCBxSelect(1, 0);
  EXPECT_EQ(linksOf(e.RecentRows), (std::vector<int>{kept}));
  EXPECT_EQ(e.MojCBx1->count(), 1);
  EXPECT_TRUE(Dialogs::history().empty());  // without a word
  // The edited tree stays empty: neither the missing module nor the row that moved up into its
  // place was loaded.
  EXPECT_EQ(e.TEyTvFm1->MinTree.Count(), 0);
}

TEST_F(EditorLists, ARecentModuleReplacesTheEditedOneOnlyAfterTheSaveQuestionSaysSo) {
  KonKindSet(0);
  const int other = storeModule("塩鮭", "主菜", {food("さけ", 80, "10001")});
  // Both answers run against the same stored module, each in a new window. After `No` the edited
  // 煮物 stays; after `Ok` 塩鮭 takes its place.
  for (const int answer : {Dialogs::No, Dialogs::Ok}) {
    TKonMojF w;
    TKEyFm& e = *w.KEyFm1;
    e.FormCustomInit(0);
    KonTree& t = e.TEyTvFm1->MinTree;
    TreeRootSet(t, "煮物");
    TreeShokuhinNodeAdd(t, t.First(), food("ごはん", 100, "01088"));
    e.TEyKFm1->EdKonName->setText(QStringLiteral(u"煮物"));
    e.TEyKFm1->EdKonBunrui->setText(QStringLiteral(u"副菜"));
    // Marks the module as edited, which is the condition for the save question to be asked.
    e.KonHenkouFlag = true;
    // With the reference box off, the chosen module goes into the edited tree, whose root the
    // check below reads.
    e.SanshouCk->setChecked(false);
    e.RecentRows = {NameNumberRow("塩鮭", other)};
    Dialogs::setNextAnswer(answer);
    e.MojCBxSelect(1, 0);
    // Drops any scripted answer that was not used, so it cannot answer a dialog of the next round.
    Dialogs::clearScript();
    EXPECT_EQ(t.First()->Caption, answer == Dialogs::No ? "煮物" : "塩鮭") << answer;
  }
}

TEST_F(EditorLists, MarksGoOnTheSelectedBranchOrOnTheCutNodes) {
  // `marks` lists six values, split by five commas, for root, 主菜, 豚肉, キャベツ, 副菜 and ほうれん草. An empty
  // value means that the node was not touched.
  struct Case {
    const char* what;
    const char* cut;  // nodes cut-marked first, comma-joined
    const char* selected;
    int tag;
    const char* marks;  // F1 of every node in order
    const char* after;  // the selected node afterwards
  };
  // Tag 1 writes "1" and tag 2 writes "0". Without cut nodes the selected node and everything
  // below it are marked, and the selection moves to the next sibling or stays on the last one.
  // With cut nodes only those are marked: 主菜 is selected, but 豚肉 and ほうれん草 get the "1" and the
  // selection does not move.
  const Case cases[] = {
      {"branch on", "", "主菜", 1, ",1,1,1,,", "副菜"},
      {"last sibling off", "", "副菜", 2, ",,,,0,0", "副菜"},
      {"cut nodes on", "豚肉,ほうれん草", "主菜", 1, ",,1,,,1", "主菜"},
  };
  for (const Case& c : cases) {
    TKondayF w;
    TKEyFm& e = *w.KEyFm1;
    e.FormCustomInit(1);
    KonTree& t = e.TEyTvFm1->MinTree;
    t.Clear();
    testtools::treeBuild(t,
                         "R 昼,常食 290\n  G 主菜 140\n    F 豚肉 60 11115\n    F キャベツ 80 06061\n"
                         "  G 副菜 70\n    F ほうれん草 70 06267\n");
    // An empty `cut` may split into one empty name. It is skipped, because the result of the node
    // search is used without a test.
    for (std::string_view name : txt::split(c.cut, ','))
      if (!name.empty()) TreeNodeFind(t, std::string(name))->Cut = true;
    t.Select(TreeNodeFind(t, c.selected));
    e.MarkSet(c.tag);
    std::string marks;
    bool anyCut = false;
    for (const KonTreeNode* n : t.Nodes()) {
      // The comma is left out only before the root. Testing `marks.empty()` alone would not do:
      // the root's mark is empty, so the string is still empty at the second node and its comma
      // would be lost.
      marks += (marks.empty() && n == t.First() ? "" : ",") + n->Data.Line.F1.str();
      anyCut = anyCut || n->Cut;
    }
    EXPECT_EQ(marks, c.marks) << c.what;
    // Marking uses up the cut marks, so a second command would not hit the same nodes again.
    EXPECT_FALSE(anyCut) << c.what;
    ASSERT_NE(t.Selected(), nullptr) << c.what;
    EXPECT_EQ(t.Selected()->Caption, c.after) << c.what;
  }
}

TEST_F(EditorLists, TheMastersPopUpOpensAtLevelThreeOnly) {
  userSettings().UsrToroku.uLv1 = "111";
  userSettings().UsrToroku.uLv2 = "222";
  userSettings().UsrToroku.uLv3 = "333";
  // The three levels are saved and loaded again, so the check works on what the settings file
  // holds.
  ASSERT_TRUE(UsrTorokuSave());
  UsrTorokuLoad();
  int opened = 0;
  // Counts the calls instead of opening the real screen. The lambda refers to a local variable, so
  // it must not be called after this test.
  screens::showSeiBunMas.install([&opened] { ++opened; });
  TKondayF w;
  TKEyFm& e = *w.KEyFm1;
  e.FormCustomInit(1);
  // The text the next input prompt returns. The second level's word is not enough and the menu
  // stays closed; the third level's opens it.
  Dialogs::setNextText("222");
  e.MasBtnClick();
  EXPECT_FALSE(e.MasMenu->isVisible());
  Dialogs::setNextText("333");
  e.MasBtnClick();
  EXPECT_TRUE(e.MasMenu->isVisible());
  e.MasMenu->actions().front()->trigger();  // "食品ﾏｽﾀ-"
  e.MasMenu->hide();
  EXPECT_EQ(opened, 1);
  // The settings object is shared by the whole program, so it is emptied and saved again before
  // the next test.
  userSettings().UsrToroku = {};
  UsrTorokuSave();
}

TEST_F(EditorLists, RenamingAModulesRootMarksTheModuleChanged) {
  KonKindSet(0);
  TKonMojF w;
  TKEyFm& e = *w.KEyFm1;
  e.FormCustomInit(0);
  KonTree& t = e.TEyTvFm1->MinTree;
  TreeRootSet(t, "煮物");
  TreeShokuhinNodeAdd(t, t.First(), food("ごはん", 100, "01088"));
  // The name field differs from the root's caption 煮物, so the two have to be brought together by
  // the command.
  e.TEyKFm1->EdKonName->setText(QStringLiteral(u"筑前煮"));
  t.Select(t.First());
  // Cleared after the set-up, so that the flag checked below is the work of the rename.
  e.KonHenkouFlag = false;
  Dialogs::setPresenter(Dialogs::Kind::Form, "KMojNewMakeF", [](const Dialogs::Request&) {
    Dialogs::Answer a;
    a.code = Dialogs::Ok;
    return a;
  });
  Dialogs::setNextAnswer(Dialogs::No);  // "登録しますか？": not stored yet
  e.TEyTvFm1->PpMenu1SelSub(2);
  Dialogs::clearScript();
  EXPECT_TRUE(e.KonHenkouFlag);
  EXPECT_EQ(t.First()->Caption, sj::fromQ(e.TEyKFm1->EdKonName->text()));
  // With the storing declined, the change exists only in the editor: the flag is set, but the
  // table has no row.
  EXPECT_EQ(db_.count("KMoj"), 0);
}


TEST_F(EditorLists, TheSmallCommandsOfTheFrame) {
  // "新Moj作成" in the module window: after a No to the save question the
  // edited module stays; after OK the node becomes the new module.
  KonKindSet(0);
  for (const int answer : {Dialogs::No, Dialogs::Ok}) {
    TKonMojF w;
    TKEyFm& e = *w.KEyFm1;
    e.FormCustomInit(0);
    KonTree& t = e.TEyTvFm1->MinTree;
    t.Clear();
    testtools::treeBuild(t, "R 定食 230\n  G 焼き魚 80\n    F さけ 80 10001\n  F ごはん 150 01088\n");
    e.TEyKFm1->EdKonName->setText(QStringLiteral(u"定食"));
    e.TEyKFm1->EdKonBunrui->setText(QStringLiteral(u"主菜"));
    t.Select(TreeNodeFind(t, "焼き魚"));
    e.KonHenkouFlag = true;
    // The form for the new module's data is cancelled; the test is only about what became of the
    // edited tree.
    Dialogs::setPresenter(Dialogs::Kind::Form, "KMojNewMakeF", [](const Dialogs::Request&) {
      Dialogs::Answer a;
      a.code = Dialogs::Cancel;
      return a;
    });
    Dialogs::setNextAnswer(answer);  // "編集中Mjの登録をしますか？"
    // Runs on the selected node 焼き魚. After `Ok` that node is the new root and only さけ is below it,
    // hence the count of 2: the rice of the old module is gone.
    e.TreeCommand(4);
    Dialogs::clearScript();
    ASSERT_NE(t.First(), nullptr);
    EXPECT_EQ(t.First()->Caption, answer == Dialogs::No ? "定食" : "焼き魚") << answer;
    if (answer == Dialogs::Ok) {
      EXPECT_EQ(e.Current().KonName.str(), "焼き魚");
      EXPECT_EQ(t.Count(), 2);
    }
  }
  // The photo cell's corner: the picture in place of the nutrients, and back.
  QDir().mkpath(syspath::toQ(ImageFolderOfKind(1)));
  picture(syspath::join(ImageFolderOfKind(1), "dish.png"));
  KonKindSet(1);
  TKondayF w;
  TKEyFm& e = *w.KEyFm1;
  e.FormCustomInit(1);
  // Qt reports a widget as visible only when its window is shown too, so the window has to be up
  // before the `isVisible` checks.
  w.resize(1000, 700);
  w.show();
  e.TEyKFm1->Sg1->SetCells(0, 0, "dish.png");
  e.PhotoZoomOpen();
  EXPECT_TRUE(e.ZmImageFm1->isVisible());
  EXPECT_FALSE(e.TEyHFm1->isVisible());
  // The large picture must show the very file the photo cell stands for, found through the name
  // set in the cell.
  EXPECT_EQ(e.ZmImageFm1->Path(), e.TEyKFm1->PhotoPath());
  e.PhotoZoomClose();
  EXPECT_FALSE(e.ZmImageFm1->isVisible());
  EXPECT_TRUE(e.TEyHFm1->isVisible());
  // The status bar is written only when the kind of place changes.
  e.StatusHintAt(QPoint(-1, -1), true);
  EXPECT_EQ(sj::fromQ(e.StatusBar1->text()), "移動中です。");
  // The "x" is a marker. The second call is at another point but of the same kind, dragging, so
  // the text must survive; a rewrite would bring "移動中です。" back.
  e.StatusBar1->setText(QStringLiteral("x"));
  e.StatusHintAt(QPoint(5, 5), true);
  EXPECT_EQ(e.StatusBar1->text(), QStringLiteral("x"));
  w.hide();
}

}  // namespace

namespace {

// A window's picture with a dropped-down list painted where it drops.
QImage withDropDown(QWidget& window, QComboBox* combo) {
  // A dropped-down list is a window of its own, so grabbing the editor does not include it. It is
  // grabbed separately and painted over the picture just below the combo box, in the window's
  // coordinates. Events are processed before each grab so that pending layout and painting are
  // done.
  QApplication::processEvents();
  QImage shot = window.grab().toImage();
  combo->showPopup();
  QApplication::processEvents();
  QWidget* popup = combo->view()->window();
  const QPixmap list = popup->grab();
  const QPoint at = combo->mapTo(&window, QPoint(0, combo->height()));
  QPainter p(&shot);
  p.drawPixmap(at, list);
  // The painter must let go of the image before it is returned.
  p.end();
  combo->hidePopup();
  return shot;
}

// Returns false when the picture could not be written, so the caller can make that a test failure.
bool save(const QImage& shot, const char* name) {
  return shot.save(QString::fromStdString(testtools::galleryDir() + "/" + name));
}

}  // namespace

// Produces pictures of the preview, the selection form and both editor windows. The forms are
// grabbed inside their presenters, the only place where the test gets hold of them.
TEST_F(EditorLists, GalleryOfThePreviewTheSelectionFormAndTheEditorsLists) {
  const QFont oldFont = QApplication::font();
  // The font holds for the whole application, so the old one is kept and put back at the end.
  QApplication::setFont(QFont("Noto Sans CJK JP", 9));
  const int fish = storeModule("焼き魚", "主菜", {food("さけ", 80, "10001"), food("食塩", 1, "17012")}, "yaki.png",
                               "塩をふって焼く。\r\n大根おろしを添える。");
  const int rice = storeModule("白ご飯", "ご飯類", {food("ごはん", 150, "01088")});
  const int salt = storeModule("塩むすび", "ご飯類", {food("ごはん", 100, "01088"), food("食塩", 1, "17012")});

  // The preview of a main dish, in mode 1, over a day menu.
  bool previewSaved = false;
  Dialogs::setPresenter(Dialogs::Kind::Form, "KMojCheckF", [&previewSaved](const Dialogs::Request& r) {
    TKMojCheckF* f = *KMojCheckForm.argsOf(r);
    f->show();
    QApplication::processEvents();
    previewSaved = save(f->grab().toImage(), "Planning_TKMojCheckF.png");
    // Leaves the preview through "中止", so the module is not taken into the day menu.
    f->CmdBtns[3]->click();
    Dialogs::Answer a;
    a.code = Dialogs::Ok;
    return a;
  });
  {
    TKondayF w;
    TKEyFm& e = *w.KEyFm1;
    e.FormCustomInit(1);
    dayTree(e);
    e.TEyTvFm1->MinTree.Select(e.TEyTvFm1->MinTree.First()->Child(0));
    MjSousaCall(e, 1, fish);
  }
  EXPECT_TRUE(previewSaved);

  // The selection form with its replacement button and condition memo.
  bool formSaved = false;
  Dialogs::setPresenter(Dialogs::Kind::Form, "KOnajimiEdF", [&formSaved](const Dialogs::Request& r) {
    TKOnajimiEdF* f = *KOnajimiEdForm.argsOf(r);
    f->show();
    QApplication::processEvents();
    formSaved = save(f->grab().toImage(), "Planning_TKOnajimiEdF.png");
    f->hide();
    Dialogs::Answer a;
    a.code = Dialogs::Cancel;
    return a;
  });
  Rows list = {NameNumberRow("焼き魚", fish), NameNumberRow("白ご飯", rice), NameNumberRow("塩むすび", salt)};
  ShowOnajimiSelect("食材・量の一括変換", list, 0, false, true, true);
  EXPECT_TRUE(formSaved);

  // Both editor windows with their lists dropped down; a new day menu's
  // data entry, asked when the day window comes up, is left.
  Dialogs::setPresenter(Dialogs::Kind::Form, "KMojNewMakeF", [](const Dialogs::Request&) {
    Dialogs::Answer a;
    a.code = Dialogs::Cancel;
    return a;
  });
  // Stored before the windows are made: rice has to be resident already when it is offered as a
  // recent row.
  ASSERT_TRUE(OnajimiSave(2, {NameNumberRow("白ご飯", rice)}));
  {
    KonKindSet(0);
    TKonMojF w;
    TKEyFm& e = *w.KEyFm1;
    e.FormCustomInit(0);
    // Three modules are offered, but rice is refused as a resident one, so the recent list holds
    // two.
    e.MojCbx_Pls("焼き魚", fish);
    e.MojCbx_Pls("塩むすび", salt);
    e.MojCbx_Pls("白ご飯", rice);  // resident: not a recent one
    w.resize(1100, 640);
    w.show();
    EXPECT_EQ(e.MojCBx1->count(), 2);
    EXPECT_TRUE(save(withDropDown(w, e.MojCBx1), "Planning_TKonMojF_lists.png"));
    w.hide();
  }
  {
    KonKindSet(1);
    TKondayF w;
    TKEyFm& e = *w.KEyFm1;
    e.FormCustomInit(1);
    dayTree(e);
    e.MojCbx_Pls("焼き魚", fish);
    w.resize(1100, 640);
    w.show();
    // The tree was filled directly, so the view is brought into line with it before the picture is
    // taken.
    e.TEyTvFm1->TVMin->Sync();
    // Here the second list is dropped down, the resident one, while the module window showed the
    // recent one.
    EXPECT_TRUE(save(withDropDown(w, e.MojCBx2), "Planning_TKondayF_lists.png"));
    w.hide();
  }
  QApplication::setFont(oldFont);
}
