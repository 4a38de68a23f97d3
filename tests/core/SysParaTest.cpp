// The settings push from the facility's row, on a data folder of the test's
// own: diet-type names, bed names, lists, display settings and colours.
#include "core/data/DM2.h"
#include "core/data/DM2Fields.h"
#include "core/data/DataFolders.h"
#include "core/data/SysPara.h"
#include "core/records/KMBKon.h"
#include "core/records/KMBKonEiyou.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/settings/PIni.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/Pdate.h"
#include "platform/Cp932.h"
#include "platform/db/AliasRegistry.h"
#include "common/KdFixture.h"
#include "common/TestTools.h"
#include "platform/Screen.h"
#include "core/seams/Screens.h"
#include "core/seams/Events.h"

#include <gtest/gtest.h>

namespace {

// Build this before the TDM2: the constructor points the process-wide data folder and the "food"
// alias at a fresh folder, so a data module made later works on the test's own rows. The two
// temporary homes are declared first and so outlive the destructor's body, which takes the seams
// away.
struct PushFolder {
  testtools::TempUserHome home;
  testtools::TempHome settings;
  std::string dir, file;
  PushFolder() {
    dir = cp932::fromUtf8(home.path() + "/kdata/food");
    file = testtools::MakeKdFolder(home.path() + "/kdata/food");
    dataFolder().DataAliasName = "food";
    dataFolder().DataDir = dir;
    db::AliasRegistry().add("food", dir);
    Dialogs::clearScript();
    seams::uninstallEntries();
  }
  ~PushFolder() {
    seams::uninstallAll();
  }
  void sql(const std::string& statement) {
    db::Database d(file, {false, 5000});
    d.exec(statement);
  }
};

void setMemo(db::Table& t, const char* field, const std::string& text) {
  t.edit();
  t.fieldByName(field).setAsString(text);
  t.post();
}

}  // namespace

TEST(SysPara, DietTypeNamesInTableOrderReachTheDayMenuSearch) {
  PushFolder f;
  std::vector<TLines> given;
  QObject::connect(&coreEvents(), &CoreEvents::dietTypeNamesPushed, [&](const TLines& n) { given.push_back(n); });
  TDM2 m;
  // Only two names are added here; 一般食, first in the expected list, is already in the new folder,
  // which makes three.
  for (const char* name : {"減塩食", "糖尿食"}) {
    m.TbShokuSh.append();
    m.TbShokuSh.fieldByName(fn::ShokuShMei).setAsString(name);
    m.TbShokuSh.post();
  }
  // Drops whatever was pushed while the rows were posted, so that the one entry expected below
  // comes from the explicit call.
  given.clear();
  ShokuShNameListSet();
  const TLines names = {"一般食", "減塩食", "糖尿食"};
  EXPECT_EQ(dietTypes().ShokuShCount, 3);
  EXPECT_EQ(dietTypes().ShokuShNames, names);
  ASSERT_EQ(given.size(), 1u);
  EXPECT_EQ(given[0], names);
}

TEST(SysPara, WithoutDietTypesTheCombosKeepWhatTheyShow) {
  PushFolder f;
  // Runs before the data module is built, which then finds no row at all. The count and the names
  // end up empty, but no signal goes out, and that silence is what leaves the combos alone.
  f.sql("DELETE FROM \"ShokuSh\"");
  int calls = 0;
  QObject::connect(&coreEvents(), &CoreEvents::dietTypeNamesPushed, [&](const TLines&) { ++calls; });
  TDM2 m;
  ShokuShNameListSet();
  EXPECT_EQ(dietTypes().ShokuShCount, 0);
  EXPECT_TRUE(dietTypes().ShokuShNames.empty());
  EXPECT_EQ(calls, 0);
}

TEST(SysPara, ABedMemoOfThreeLinesGivesFourEntries) {
  PushFolder f;
  TDM2 m;
  // Each line gives its text up to the comma, with blanks at the end cut: "103 ,廊下" becomes "103".
  // An empty entry with number 0 goes in front, so an index is also the bed number (BedNames[2] is
  // "102"), while BedCount leaves it out and stays 3.
  setMemo(m.TbKsysmas, fn::BetMeishou, "101,窓側\r\n102\r\n103 ,廊下\r\n");
  SysParaSet();
  EXPECT_EQ(facility().BedNames, (TLines{"", "101", "102", "103"}));
  EXPECT_EQ(facility().BedNumbers, (TLines{"0", "1", "2", "3"}));
  EXPECT_EQ(facility().BedCount, 3);
}

TEST(SysPara, ListsDisplaySettingsAndColoursArePushedOn) {
  PushFolder f;
  TLines authors, classes, tree, editorClasses, dayAuthors;
  TSysColors printed{};
  int codeReloads = 0, foodClassReloads = 0;
  // What the module search, the class editor, the day-menu search, the print
  // engine and the conversion each take from the push.
  QObject::connect(&coreEvents(), &CoreEvents::basicInfoPushed, [&](const TBasicInfoPush& p) {
    authors = p.Authors;
    classes = p.DishClasses;
    tree = p.ClassTree;
    editorClasses = p.DishClasses;
    dayAuthors = p.Authors;
    // A push may come without a row; it still brings the lists, but the colours and the reload
    // count are then left as they were.
    if (!p.Row) return;
    // The colours are not taken from the push itself, so facility() has to be filled before the
    // signal goes out.
    printed = facility().SysColors;
    ++foodClassReloads;
  });
  screens::codeListReload.install([&] { ++codeReloads; });
  TDM2 m;
  db::Table& t = m.TbKsysmas;
  t.edit();
  t.fieldByName(fn::KonSakuseishaMeibo).setAsString("山田\r\n佐藤\r\n");
  // Dish classes keep the whole line with its comma, unlike the bed names, which are cut there.
  t.fieldByName(fn::RyouriBunrui).setAsString("肉,主菜\r\n魚,副菜\r\n");
  t.fieldByName(fn::RyouriBunruiList).setAsString("*肉\r\n主菜\r\n");
  // The colours get different values, so one that lands in a wrong slot shows. DpTait is slot 0,
  // DpG10 slot 20 and DsG5 slot 25.
  t.fieldByName(fn::DpTait).setAsInteger(0x0000FF);
  t.fieldByName(fn::DpG10).setAsInteger(0xCCFFCC);
  t.fieldByName(fn::DsG5).setAsInteger(5);
  t.fieldByName(fn::MojiColor).setAsInteger(0x112233);
  t.fieldByName(fn::CommentHyouji).setAsInteger(1);
  t.fieldByName(fn::Comment).setAsString("よろしく");
  t.post();
  // SysParaListen is not called in this test, so the reload counts of 1 below stand for this one
  // call and not for the post above.
  SysParaSet();
  EXPECT_EQ(authors, (TLines{"山田", "佐藤"}));
  EXPECT_EQ(dayAuthors, authors);
  EXPECT_EQ(classes, (TLines{"肉,主菜", "魚,副菜"}));
  EXPECT_EQ(editorClasses, classes);
  EXPECT_EQ(tree, (TLines{"*肉", "主菜"}));
  EXPECT_EQ(printed[0], 0x0000FFu);
  EXPECT_EQ(printed[20], 0xCCFFCCu);  // "DpG10"
  EXPECT_EQ(facility().SysColors[25], 5u);       // "DsG5"
  EXPECT_EQ(facility().SysDisplay.MojiColor, 0x112233u);
  EXPECT_EQ(facility().SysDisplay.CommentDisplay, 1);
  EXPECT_EQ(facility().SysDisplay.Comment, "よろしく");
  EXPECT_EQ(codeReloads, 1);
  EXPECT_EQ(foodClassReloads, 1);
}

TEST(SysPara, TheReloadPutsTheUserFirstAndRunsAfterEveryEdit) {
  PushFolder f;
  userSettings().UsrToroku.Name = "佐藤";
  // Ties the push to the data module's reload; the post below relies on it, as nothing in this
  // test calls SysParaSet.
  SysParaListen();
  TDM2 m;
  TSysColors printed{};
  QObject::connect(&coreEvents(), &CoreEvents::basicInfoPushed, [&](const TBasicInfoPush& p) {
    if (p.Row) printed = facility().SysColors;
  });
  db::Table& t = m.TbKsysmas;
  t.edit();
  t.fieldByName(fn::KonSakuseishaMeibo).setAsString("山田\r\n");
  t.fieldByName(fn::RyouriBunrui).setAsString("肉\r\n魚\r\n");
  t.fieldByName(fn::DpTaitSub).setAsInteger(0x123456);
  t.post();  // the data module's reload hook runs the push
  EXPECT_EQ(facility().KonMakerList, (TLines{"佐藤", "山田"}));
  EXPECT_EQ(facility().KonBunruiList, (TLines{"肉", "魚"}));
  EXPECT_EQ(printed[1], 0x123456u);
}

TEST(SysPara, TheCardPrintHooksAddNothing) {
  TLines lines = {"a"};
  EXPECT_EQ(PrintMealCountGet(1, 45000), 0);
  PrintCardLinesAdd("一般食", 1, lines);
  EXPECT_EQ(lines, TLines{"a"});
}

TEST(SysOptions, FreshSettingsThenEverySetterSurvivesTheNextStart) {
  testtools::TempHome home;
  // Values a first start would not have, so the getters must be seen to overwrite them: each
  // returns the stored setting and also puts it into its global, as 5 turning into -1 shows.
  facility().KonNewMakeMode = 5;
  facility().KonSeDblClickFlag = facility().SanplKonChecked = facility().HPhenkanChecked = true;
  // A first start: no wizard chosen and every option off.
  EXPECT_EQ(KonNewMakeModeGet(), -1);
  EXPECT_FALSE(KonSeCheckedGet());
  EXPECT_FALSE(SanplKonCheckedGet());
  EXPECT_FALSE(HPhenkanCheckedGet());
  EXPECT_EQ(facility().KonNewMakeMode, -1);
  EXPECT_FALSE(facility().KonSeDblClickFlag || facility().SanplKonChecked || facility().HPhenkanChecked);

  KonNewMakeModeSet(2);
  KonSeCheckedSet(true);
  SanplKonCheckedSet(true);
  HPhenkanCheckedSet(true);
  EXPECT_EQ(IniReadInt("KSysMas", "PLKonNewMakeMode", 0), 2);
  EXPECT_TRUE(IniReadBool("KSysMas", "PLKonSeChecked"));
  EXPECT_TRUE(IniReadBool("KSysMas", "PLSanplKonChecked"));
  EXPECT_TRUE(IniReadBool("KSysMas", "PLHPhenkanChecked"));
  // The next start reads them back into the globals.
  facility().KonNewMakeMode = -1;
  // Back to the first-start values, so that 2 and true can only come out of the stored settings.
  facility().KonSeDblClickFlag = facility().SanplKonChecked = facility().HPhenkanChecked = false;
  EXPECT_EQ(KonNewMakeModeGet(), 2);
  EXPECT_TRUE(KonSeCheckedGet());
  EXPECT_TRUE(SanplKonCheckedGet());
  EXPECT_TRUE(HPhenkanCheckedGet());
  EXPECT_TRUE(facility().KonSeDblClickFlag && facility().SanplKonChecked && facility().HPhenkanChecked);
  SanplKonCheckedSet(false);
  EXPECT_FALSE(SanplKonCheckedGet());
}
