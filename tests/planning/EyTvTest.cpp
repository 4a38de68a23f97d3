// The menu tree frame on a small menu of foods of the 2020 table: every tree
// command on each kind of node with the user's answers scripted, and the
// gestures of the edited tree driven with the mouse and the keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QAction>
#include <QTest>
#include <QToolButton>

#include "forms/KonTreeView.h"
#include "core/records/KMBKon.h"
#include "core/menus/PTreeVKyu.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/controls/PColor.h"
#include "foundation/grid/PbasicGrid.h"
#include "planning/seams/Screens.h"
#include "planning/editor/EyTv.h"
#include "planning/editor/KEy.h"
#include "core/menus/KonValFanc.h"
#include "foundation/text/Pdate.h"
#include "tests/common/MenuDbFixture.h"
#include "tests/common/MenuTreeTools.h"
#include "platform/Screen.h"
#include "core/seams/Screens.h"

using testtools::treeBuild;
using testtools::treeOutline;

namespace {

// A root, two dishes and five foods (codes of the 2020 table).
constexpr const char* kMenu =
    "R 昼,常食 364\n"
    "  G 主菜 140\n"
    "    F 豚肉 60 11115\n"
    "    F キャベツ 80 06061\n"
    "  G 副菜 74\n"
    "    F ほうれん草 70 06267\n"
    "    F しょうゆ 4 17007\n"
    "  F ごはん 150 01088\n";
// The same as the outline shows it (no codes).
constexpr const char* kShape =
    "R 昼,常食 364\n  G 主菜 140\n    F 豚肉 60\n    F キャベツ 80\n"
    "  G 副菜 74\n    F ほうれん草 70\n    F しょうゆ 4\n  F ごはん 150\n";

TZaiLineRec line(const char* name, double grams, const char* code) {
  TZaiLineRec l;
  l.Name = name;
  l.Amount = grams;
  l.Code = code;
  return l;
}

// The outline without the selection mark.
std::string shape(const KonTree& t) {
  std::string s = treeOutline(t);
  for (std::size_t p; (p = s.find(" <")) != std::string::npos;) s.erase(p, 2);
  return s;
}

class TreeFrame : public ::testing::Test {
 public:
  void SetUp() override {
    screens::pickFoods.install([this](int mode, const std::string&, double, const TEiyouSelRec&, std::vector<TZaiLineRec>& picked) {
      ++picks;
      lastPickMode = mode;
      if (!pickAnswers) return false;
      picked = {line("にんじん", 30, "06212"), line("たまねぎ", 20, "06153")};
      if (mode == 0) picked.resize(1);
      return true;
    });
    screens::nodeName.install([this](const std::string& title, const std::string&, std::string& name) {
      titles.push_back(title);
      name = nodeName;
      return true;
    });
    f.OnHenkou = [this](bool changed) { henkou = changed; };
    f.resize(520, 420);
    f.EyTvInit(1, 1, 1, 1, 0, 1, 1, 0, 1);
    treeBuild(f.MinTree, kMenu);
    f.LevelShow(0);
    f.MinTree.Refresh();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    henkou = false;
    f.RecalcNeeded = false;
  }
  void TearDown() override { seams::uninstallAll(); }
  KonTreeNode* node(const char* caption) { return TreeNodeFind(f.MinTree, caption); }
  void select(const char* caption) {
    f.MinTree.Select(node(caption));
    f.MinTree.Refresh();
  }
  QRect rowOf(const char* caption) { return f.TVMin->visualRect(f.TVMin->Model()->IndexOf(node(caption))); }
  // A point on the node's name.
  QPoint labelOf(const char* caption) {
    const QRect r = rowOf(caption);
    return QPoint((node(caption)->Level() + 1) * f.TVMin->NodeIndent + 30, r.center().y());
  }
  QWidget* vp() { return f.TVMin->viewport(); }
  // The mouse over a point with no button held, whatever an earlier test left
  // pressed in QTest's own record of the buttons.
  void hover(QPoint pos) {
    QMouseEvent ev(QEvent::MouseMove, pos, vp()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp(), &ev);
  }

  TEyTvFm f;
  bool henkou = false;  // the change mark the frame tells its host
  int picks = 0;
  int lastPickMode = -1;
  bool pickAnswers = true;
  std::string nodeName = "サラダ";
  std::vector<std::string> titles;
};

}  // namespace

TEST_F(TreeFrame, EveryCommandOnEveryKindOfNodeMarksTheChangeAndRollsTheAmountsUp) {
  struct Case {
    const char* what;
    int command;
    const char* selected;
    std::function<void(TreeFrame&)> script;
    const char* tree;
  };
  const Case kCases[] = {
      {"foods picked before a food", 0, "豚肉", [](TreeFrame&) {},
       "R 昼,常食 414\n  G 主菜 190\n    F にんじん 30\n    F たまねぎ 20\n    F 豚肉 60\n    F キャベツ 80\n"
       "  G 副菜 74\n    F ほうれん草 70\n    F しょうゆ 4\n  F ごはん 150\n"},
      {"food search cancelled", 0, "主菜", [](TreeFrame& t) { t.pickAnswers = false; }, kShape},
      {"a dish rescaled to 300 g", 1, "主菜", [](TreeFrame&) { Dialogs::setNextText("300"); },
       "R 昼,常食 524\n  G 主菜 300\n    F 豚肉 128.571428571429\n    F キャベツ 171.428571428571\n"
       "  G 副菜 74\n    F ほうれん草 70\n    F しょうゆ 4\n  F ごはん 150\n"},
      {"a food set to 300 g", 1, "ごはん", [](TreeFrame&) { Dialogs::setNextText("300"); },
       "R 昼,常食 514\n  G 主菜 140\n    F 豚肉 60\n    F キャベツ 80\n"
       "  G 副菜 74\n    F ほうれん草 70\n    F しょうゆ 4\n  F ごはん 300\n"},
      {"a dish renamed", 2, "副菜", [](TreeFrame&) {},
       "R 昼,常食 364\n  G 主菜 140\n    F 豚肉 60\n    F キャベツ 80\n"
       "  G サラダ 74\n    F ほうれん草 70\n    F しょうゆ 4\n  F ごはん 150\n"},
      {"a food changed", 2, "キャベツ", [](TreeFrame&) {},
       "R 昼,常食 314\n  G 主菜 90\n    F 豚肉 60\n    F にんじん 30\n"
       "  G 副菜 74\n    F ほうれん草 70\n    F しょうゆ 4\n  F ごはん 150\n"},
      {"a group gathering the foods after it", 3, "豚肉", [](TreeFrame&) {},
       "R 昼,常食 364\n  G 主菜 140\n    G サラダ 140\n      F 豚肉 60\n      F キャベツ 80\n"
       "  G 副菜 74\n    F ほうれん草 70\n    F しょうゆ 4\n  F ごはん 150\n"},
      {"no group for an empty name", 3, "豚肉", [](TreeFrame& t) { t.nodeName = ""; }, kShape},
      {"a food deleted", 7, "キャベツ", [](TreeFrame&) {},
       "R 昼,常食 284\n  G 主菜 60\n    F 豚肉 60\n  G 副菜 74\n    F ほうれん草 70\n    F しょうゆ 4\n  F ごはん 150\n"},
      {"a dish deleted with its foods", 7, "副菜", [](TreeFrame&) { Dialogs::setNextAnswer(Dialogs::Yes); },
       "R 昼,常食 290\n  G 主菜 140\n    F 豚肉 60\n    F キャベツ 80\n  F ごはん 150\n"},
      {"the cut-marked nodes deleted", 7, "ごはん",
       [](TreeFrame& t) {
         t.node("豚肉")->Cut = true;
         t.node("しょうゆ")->Cut = true;
       },
       "R 昼,常食 300\n  G 主菜 80\n    F キャベツ 80\n  G 副菜 70\n    F ほうれん草 70\n  F ごはん 150\n"},
      {"the editor's command", 4, "主菜", [](TreeFrame&) {}, kShape},
  };
  for (const Case& c : kCases) {
    f.MinTree.Clear();
    treeBuild(f.MinTree, kMenu);
    f.LevelShow(0);
    pickAnswers = true;
    nodeName = "サラダ";
    int editorCommand = -1;
    f.EditorCommand = [&](int cmd) { editorCommand = cmd; };
    select(c.selected);
    c.script(*this);
    henkou = false;
    f.RecalcNeeded = false;
    f.PpMenu1SelSub(c.command);
    EXPECT_EQ(shape(f.MinTree), c.tree) << c.what;
    EXPECT_TRUE(henkou) << c.what;  // even when nothing changed
    EXPECT_TRUE(f.RecalcNeeded) << c.what;
    EXPECT_EQ(editorCommand, c.command == 4 ? 4 : -1) << c.what;
    Dialogs::clearScript();
  }
  EXPECT_EQ(titles.front(), "変更Node名称入力");
  EXPECT_EQ(titles.back(), "新規Node名称入力");
}

TEST_F(TreeFrame, TheFacilityNameOfAFoodReachesEveryNodeOfIt) {
  screens::facilityName.install([](const std::string& code, const std::string&) -> std::optional<std::string> {
    return code == "11115" ? std::optional<std::string>("特選豚") : std::nullopt;
  });
  select("豚肉");
  f.PpMenu1SelSub(11);
  EXPECT_EQ(node("豚肉")->Data.Line.Name.str(), "特選豚");
  // Without a picker the command changes nothing but is marked.
  seams::uninstallAll();
  henkou = false;
  select("キャベツ");
  f.PpMenu1SelSub(11);
  EXPECT_EQ(node("キャベツ")->Data.Line.Name.str(), "キャベツ");
  EXPECT_TRUE(henkou);
}

TEST_F(TreeFrame, ThePopUpFitsTheSelectedNode) {
  select("主菜");
  f.PpMenu1Prepare();
  EXPECT_EQ(f.PpItem(2)->text(), QStringLiteral(u"名称変更"));
  EXPECT_FALSE(f.PpItem(3)->isEnabled());
  EXPECT_TRUE(f.PpItem(4)->isVisible());
  EXPECT_FALSE(f.PpItem(11)->isVisible());
  select("豚肉");
  f.PpMenu1Prepare();
  EXPECT_EQ(f.PpItem(2)->text(), QStringLiteral(u"食材変更"));
  EXPECT_TRUE(f.PpItem(3)->isEnabled());
  EXPECT_FALSE(f.PpItem(9)->isVisible());
  EXPECT_TRUE(f.PpItem(11)->isVisible());
}

TEST_F(TreeFrame, ATypedAmountAnsweredYesIsSetAndTheNextNodeSelected) {
  select("豚肉");
  f.TVMin->setFocus();
  QTest::keyClicks(f.TVMin, "12.5");
  EXPECT_TRUE(f.EdVal->isVisible());
  EXPECT_EQ(f.EdVal->text(), QStringLiteral("12.5"));
  Dialogs::setNextAnswer(Dialogs::Yes);
  QTest::keyClick(f.TVMin, Qt::Key_Return);
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_NE(Dialogs::history()[0].text.find("[ 60 ] を [ 12.5 ]に"), std::string::npos);
  EXPECT_EQ(node("豚肉")->Data.Line.Amount, 12.5);
  EXPECT_EQ(node("主菜")->Data.Line.Amount, 92.5);
  EXPECT_EQ(f.MinTree.Selected(), node("キャベツ"));
  EXPECT_FALSE(f.EdVal->isVisible());
  EXPECT_TRUE(henkou);

  // No keeps the amount; Esc drops what was typed, and Enter then asks nothing.
  Dialogs::clearHistory();
  QTest::keyClicks(f.TVMin, "7");
  Dialogs::setNextAnswer(Dialogs::No);
  QTest::keyClick(f.TVMin, Qt::Key_Return);
  EXPECT_EQ(node("キャベツ")->Data.Line.Amount, 80);
  QTest::keyClicks(f.TVMin, "33");
  QTest::keyClick(f.TVMin, Qt::Key_Escape);
  EXPECT_FALSE(f.EdVal->isVisible());
  EXPECT_EQ(NumEntryText(), "0");
  QTest::keyClick(f.TVMin, Qt::Key_Return);
  EXPECT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(node("キャベツ")->Data.Line.Amount, 80);
}

TEST_F(TreeFrame, InsertAndDeleteKeysRunTheirCommands) {
  select("ごはん");
  f.TVMin->setFocus();
  QTest::keyClick(f.TVMin, Qt::Key_Insert);
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(lastPickMode, 1);
  EXPECT_NE(node("にんじん"), nullptr);
  select("にんじん");
  QTest::keyClick(f.TVMin, Qt::Key_Delete);
  EXPECT_EQ(node("にんじん"), nullptr);
}

TEST_F(TreeFrame, AShiftBandTogglesTheCutMarksBetweenItsCornersDescendantsIncluded) {
  node("キャベツ")->Cut = true;
  f.MinTree.Refresh();
  const QPoint from = rowOf("主菜").center();
  const QPoint to = rowOf("副菜").center() + QPoint(40, 0);
  QTest::mousePress(vp(), Qt::LeftButton, Qt::ShiftModifier, from);
  // The press cleared the old marks and started the band.
  EXPECT_FALSE(node("キャベツ")->Cut);
  QTest::mouseMove(vp(), to);
  QTest::mouseRelease(vp(), Qt::LeftButton, Qt::ShiftModifier, to);
  EXPECT_EQ(shape(f.MinTree),
            "R 昼,常食 364\n  G 主菜 140 *\n    F 豚肉 60 *\n    F キャベツ 80 *\n"
            "  G 副菜 74 *\n    F ほうれん草 70 *\n    F しょうゆ 4 *\n  F ごはん 150\n");
  // A press on no node clears them.
  QTest::mouseClick(vp(), Qt::LeftButton, {}, QPoint(20, vp()->height() - 5));
  EXPECT_FALSE(node("主菜")->Cut);
}

// The selection fills its whole row while the mouse is over a cut-marked node,
// and only its caption while the mouse is over a plain one; a band ends with
// the caption only.
TEST_F(TreeFrame, TheSelectedRowFollowsTheCutMarkOfTheNodeUnderTheMouse) {
  node("キャベツ")->Cut = true;
  select("豚肉");
  QApplication::processEvents();
  const int y = rowOf("豚肉").center().y();
  const QColor fill = ColorToQ(TreeSelColor);
  auto at = [&](int x) { return vp()->grab().toImage().pixelColor(x, y); };
  const int left = 2, right = vp()->width() - 4;  // the row's indent, the end of its caption
  ASSERT_EQ(at(right), fill);
  struct Case {
    const char* over;
    bool wholeRow;
  };
  const Case cases[] = {{"ごはん", false}, {"キャベツ", true}, {"主菜", false}, {"キャベツ", true}};
  for (const Case& c : cases) {
    hover(labelOf(c.over));
    EXPECT_EQ(at(left) == fill, c.wholeRow) << c.over;
    EXPECT_EQ(at(right), fill) << c.over;
  }
  // A band drawn from the cut node selects it; after the release its row is
  // not filled whole.
  QTest::mousePress(vp(), Qt::LeftButton, Qt::ShiftModifier, rowOf("キャベツ").center());
  QTest::mouseMove(vp(), rowOf("ほうれん草").center());
  QTest::mouseRelease(vp(), Qt::LeftButton, Qt::ShiftModifier, rowOf("ほうれん草").center());
  ASSERT_EQ(f.MinTree.Selected(), node("キャベツ"));
  EXPECT_NE(vp()->grab().toImage().pixelColor(left, rowOf("キャベツ").center().y()), fill);
}

TEST_F(TreeFrame, CtrlClickTogglesThePrintMark) {
  const QPoint at = rowOf("豚肉").center();
  QTest::mouseClick(vp(), Qt::LeftButton, Qt::ControlModifier, at);
  EXPECT_EQ(node("豚肉")->Data.Line.F1.str(), "1");
  QTest::mouseClick(vp(), Qt::LeftButton, Qt::ControlModifier, at);
  EXPECT_EQ(node("豚肉")->Data.Line.F1.str(), "");
}

TEST_F(TreeFrame, ADropFromTheReferenceTreeCopiesCutNodesOnlyWithShift) {
  treeBuild(f.SubTree, "R 夕,常食 100\n  G 焼き魚 100\n    F さけ 80 10134\n    F だいこん 20 06132\n");
  f.tvSanshouOpen();
  QApplication::processEvents();
  f.SubTree.Select(TreeNodeFind(f.SubTree, "焼き魚"));
  TreeNodeFind(f.SubTree, "さけ")->Cut = true;
  f.SubTree.Refresh();

  henkou = false;
  f.TVMin->DropAt(f.TVSub, rowOf("ごはん").center(), Qt::ShiftModifier);
  EXPECT_TRUE(henkou);
  ASSERT_NE(node("さけ"), nullptr);
  EXPECT_FALSE(node("さけ")->HasChildren());
  EXPECT_EQ(node("焼き魚"), nullptr);
  EXPECT_EQ(node("だいこん"), nullptr);

  // Without Shift the selected dish comes whole, the cut marks notwithstanding.
  henkou = false;
  f.TVMin->DropAt(f.TVSub, rowOf("ごはん").center());
  EXPECT_TRUE(henkou);
  ASSERT_NE(node("焼き魚"), nullptr);
  EXPECT_EQ(node("焼き魚")->ChildCount(), 2);
  EXPECT_EQ(f.MinTree.First()->Data.Line.Amount, 364 + 80 + 100);
}

TEST_F(TreeFrame, DoubleClicksOnTheLabelTheEmptyAreaAndTheAmountBandRunCommandsTwoZeroAndOne) {
  // The label of a food: the food is changed in the food search.
  QTest::mouseDClick(vp(), Qt::LeftButton, {}, labelOf("キャベツ"));
  EXPECT_EQ(f.LastZone, 1);
  EXPECT_EQ(lastPickMode, 0);
  ASSERT_NE(node("にんじん"), nullptr);
  EXPECT_EQ(node("キャベツ"), nullptr);

  // The empty area below the nodes: foods are added.
  lastPickMode = -1;
  QTest::mouseDClick(vp(), Qt::LeftButton, {}, QPoint(60, vp()->height() - 5));
  EXPECT_EQ(f.LastZone, 2);
  EXPECT_EQ(lastPickMode, 1);
  EXPECT_NE(node("たまねぎ"), nullptr);

  // The amount band of a food: its amount is asked with the calculator.
  Dialogs::clearHistory();
  Dialogs::setNextText("300");
  QTest::mouseDClick(vp(), Qt::LeftButton, {}, QPoint(vp()->width() - 60, rowOf("ごはん").center().y()));
  EXPECT_EQ(f.LastZone, 3);
  EXPECT_EQ(node("ごはん")->Data.Line.Amount, 300);
  ASSERT_FALSE(Dialogs::history().empty());
  EXPECT_EQ(Dialogs::history().back().kind, Dialogs::Kind::Keypad);

  // On the label of an open dish the frame only shuts it.
  const int before = f.MinTree.Count();
  QTest::mouseDClick(vp(), Qt::LeftButton, {}, labelOf("副菜"));
  EXPECT_FALSE(node("副菜")->Expanded);
  EXPECT_EQ(f.MinTree.Count(), before);
}

TEST_F(TreeFrame, LevelsAndTheReferenceHalf) {
  f.LevelShow(1);
  EXPECT_TRUE(f.MinTree.First()->Expanded);
  EXPECT_FALSE(node("主菜")->Expanded);
  f.LevelShow(0);
  EXPECT_TRUE(node("主菜")->Expanded);

  EXPECT_FALSE(f.SanshouOpened);
  EXPECT_FALSE(f.InsertBtn->isEnabled());
  select("主菜");
  f.CopyOutBtnClick();
  EXPECT_TRUE(f.SanshouOpened);
  EXPECT_TRUE(f.PasteBtn->isEnabled());
  EXPECT_EQ(f.SubTree.Count(), 3);
  // Pasting a dish over a dish: "No" keeps the edited tree's dish name.
  select("副菜");
  f.SubTree.Select(f.SubTree.First());
  Dialogs::setNextAnswer(Dialogs::No);
  f.PasteBtnClick();
  EXPECT_EQ(Dialogs::history().back().text, "参照元のMoj名を、使用しますか？");
  ASSERT_NE(node("副菜"), nullptr);
  EXPECT_EQ(node("副菜")->ChildCount(), 2);
  EXPECT_EQ(node("副菜")->Child(0)->Caption, "豚肉");
  f.TBtnSanshouWinClick();
  EXPECT_FALSE(f.SanshouOpened);
}

// Opening the reference half shows the reference tree open and leaves the
// edited tree as the user folded it.
TEST_F(TreeFrame, OpeningTheReferenceHalfKeepsTheEditedTreesExpansion) {
  f.LevelShow(1);
  ASSERT_FALSE(node("主菜")->Expanded);
  treeBuild(f.SubTree, "R 夕,常食 100\n  G 焼き魚 100\n    F さけ 80 10134\n");
  for (KonTreeNode* n : f.SubTree.Nodes()) n->Expanded = false;
  f.tvSanshouOpen();
  EXPECT_FALSE(node("主菜")->Expanded);
  EXPECT_TRUE(TreeNodeFind(f.SubTree, "焼き魚")->Expanded);
}

TEST_F(TreeFrame, CloseEmptiesBothTreesAndInitClearsTheFlags) {
  henkou = true;
  f.EyTvClose();
  EXPECT_TRUE(f.MinTree.Empty());
  EXPECT_FALSE(f.Active);
  f.EyTvInit(1, 1, 1, 1, 0, 1, 1, 0, 1);
  EXPECT_FALSE(henkou);
  EXPECT_TRUE(f.Active);
  EXPECT_FALSE(f.TBtnSanshouWin->isVisible());
}

TEST(TreeFrameDayMenu, AKeyWithoutAStoredMenuIsStoredUnderTheKeysDateMealAndDietType) {
  testtools::MenuDbFixture db;
  for (const auto& [code, name] : std::vector<std::pair<const char*, const char*>>{
           {"11115", "豚肉"}, {"06061", "キャベツ"}, {"06267", "ほうれん草"}, {"17007", "しょうゆ"}, {"01088", "ごはん"}})
    db.addFood(code, name);
  TKonDayKey key;
  key.Date = EncodeDate(2024, 4, 1);
  key.MealText = "昼";
  key.ShubetsuText = "常食";
  key.KeyText = "常食";
  key.Kind = 1;

  TEyTvFm f;
  f.EyTvInit(1, 1, 1, 1, 0, 1, 1, 0, 1);
  f.KonDayTvLoad(key, 1);
  EXPECT_TRUE(f.MinTree.Empty());
  EXPECT_EQ(f.DayLink, 0);
  // Dishes moved into the empty side, then saved.
  treeBuild(f.MinTree, kMenu);
  const int link = f.KonDayTvSave(1);
  ASSERT_GT(link, 0);
  EXPECT_EQ(f.DayLink, link);
  const TcKon k = KonHeadRead(link, 1);
  EXPECT_EQ(k.MealText.str(), "昼");
  EXPECT_EQ(k.KonShubetsu.str(), "常食");
  EXPECT_EQ(k.MakeDate, key.Date);
  EXPECT_EQ(k.KonName.str(), "昼,常食");
  EXPECT_EQ(KonDayFind("昼", "常食", key.Date, 1), link);

  // Read back by the key in another frame; a second save keeps the one menu.
  TEyTvFm g;
  g.EyTvInit(1, 1, 1, 1, 0, 1, 1, 0, 1);
  g.KonDayTvLoad(key, 1);
  EXPECT_EQ(g.DayLink, link);
  EXPECT_EQ(g.MinTree.Count(), 8);
  EXPECT_NE(TreeNodeFind(g.MinTree, "ほうれん草"), nullptr);
  EXPECT_EQ(g.NAsayou->text(), QStringLiteral(u"昼"));
  EXPECT_EQ(g.NShuS->text(), QStringLiteral(u"常食"));
  EXPECT_EQ(g.KonDayTvSave(1), link);
  EXPECT_EQ(db.count("KDay"), 1);
}

TEST_F(TreeFrame, ARightClickPopsTheMenuUpForTheNodeAndTheChartFollowsTheSelection) {
  QTest::mouseClick(vp(), Qt::RightButton, {}, labelOf("主菜"));
  EXPECT_EQ(f.MinTree.Selected(), node("主菜"));
  EXPECT_TRUE(f.PpMenu1->isVisible());
  EXPECT_EQ(f.PpItem(2)->text(), QStringLiteral(u"名称変更"));
  f.PpMenu1->hide();

  // A day menu with a key: every selection change redraws the chart.
  f.DayKey.MealText = "昼";
  f.DayKey.ShubetsuText = "常食";
  f.DayLink = 7;
  EXPECT_TRUE(f.Image1->pixmap().isNull());
  QTest::mouseClick(vp(), Qt::LeftButton, {}, labelOf("ごはん"));
  EXPECT_EQ(f.MinTree.Selected(), node("ごはん"));
  EXPECT_FALSE(f.Image1->pixmap().isNull());
  EXPECT_FALSE(henkou);  // looking changes nothing

  // Over the amount band the cursor is the scales.
  QTest::mouseMove(vp(), QPoint(vp()->width() - 60, rowOf("ごはん").center().y()));
  EXPECT_EQ(vp()->cursor().shape(), Qt::BitmapCursor);
  QTest::mouseMove(vp(), labelOf("ごはん"));
  EXPECT_NE(vp()->cursor().shape(), Qt::BitmapCursor);
}
