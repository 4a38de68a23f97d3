// The hidden holder of the tree pop-up: the node-name input it installs for
// the core's tree helpers, with the dish-part names most recent first.
#include <gtest/gtest.h>

#include "core/menus/PTreeVKyu.h"
#include "foundation/basic/Dialogs.h"
#include "planning/editor/KonAction.h"
#include "tests/common/MenuTreeTools.h"
#include "core/seams/Screens.h"
#include "planning/Wiring.h"

TEST(KonAction, TheNodeNameInputOffersANewNameFirstNextTimeAndCancelGivesNothing) {
  WiringInstall();
  TKonActionF f;
  ASSERT_TRUE(screens::nodeName.installed());
  std::string name = "x";
  Dialogs::setNextText("ドレッシング");
  f.NodeNameInput("新規Node名称入力", "", name);
  EXPECT_EQ(name, "ドレッシング");
  ASSERT_EQ(Dialogs::history().size(), 1u);
  const Dialogs::Request& r = Dialogs::history()[0];
  EXPECT_EQ(r.caption, "新規Node名称入力");
  EXPECT_EQ(r.text, "名称入力");
  EXPECT_EQ(r.items.front(), "付合せ");
  EXPECT_EQ(r.value, "付合せ");  // no default: the first name

  Dialogs::clearHistory();
  Dialogs::setNextAnswer(Dialogs::Cancel);
  f.NodeNameInput("変更Node名称入力", "主菜", name);
  EXPECT_EQ(name, "");
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(Dialogs::history()[0].items.front(), "ドレッシング");
  EXPECT_EQ(Dialogs::history()[0].value, "主菜");
  EXPECT_EQ(f.PartNames.size(), 9u);

  // Through the core's helper: an empty answer adds no group.
  KonTree t;
  testtools::treeBuild(t, "R 昼 10\n  F 豆腐 10\n");
  t.Select(TreeNodeFind(t, "豆腐"));
  Dialogs::setNextAnswer(Dialogs::Cancel);
  EXPECT_FALSE(TreeGroupNew(t));
  EXPECT_EQ(t.Count(), 2);
  Dialogs::setNextText("サラダ");
  EXPECT_TRUE(TreeGroupNew(t));
  EXPECT_NE(TreeNodeFind(t, "サラダ"), nullptr);
  EXPECT_EQ(f.PartNames.front(), "サラダ");
}

TEST(KonAction, TheHookGoesWithTheHolder) {
  WiringInstall();
  { TKonActionF f; }
  std::string name;
  EXPECT_FALSE(screens::nodeName("新規Node名称入力", "", name));
}
