// The menu core on the data module's own tables: a data folder made as the
// program makes it, the module created and destroyed as at start and end.
#include <gtest/gtest.h>

#include "common/KdFixture.h"
#include "common/TestTools.h"
#include "core/data/DM2.h"
#include "core/data/DataFolders.h"
#include "core/data/FoodIdx.h"
#include "core/records/KMBKon.h"
#include "core/week/KonDbCal.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/KonZaiLine.h"
#include "core/data/NewDataFolder.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/text/Pdate.h"
#include "platform/Cp932.h"
#include "platform/db/AliasRegistry.h"
#include "tests/common/MenuTreeTools.h"
#include "platform/Screen.h"

using namespace testtools;

namespace {

struct DataFolder {
  TempUserHome home;
  TempHome settings;
  std::string dir;
  // The small folder of the test fixtures, or one made from the composition
  // table as the program makes it.
  explicit DataFolder(const std::string& foodsCsv = {}) {
    dir = cp932::fromUtf8(home.path() + "/kdata/food");
    if (foodsCsv.empty()) {
      MakeKdFolder(home.path() + "/kdata/food");
    } else {
      std::string message;
      made = MakeDataFolder(dir, cp932::fromUtf8(foodsCsv), "", message) == TNewDataFolder::Made;
    }
    dataFolder().DataAliasName = "food";
    dataFolder().DataDir = dir;
    dataFolder().CurImgSubDir = "/FoodBmp/食種";
    db::AliasRegistry().add("food", dir);
    Dialogs::clearScript();
    Dialogs::clearHistory();
    FoodIdxListen();
  }
  ~DataFolder() { seams::uninstallAll(); }
  bool made = true;
};

TEST(KonOnTheDataModule, MenusAndUseCountsAcrossRestarts) {
  DataFolder f;
  int link = 0;
  {
    TDM2 m;
    ASSERT_EQ(foodIndex().FoodIdxCount, 3);
    KonTree t;
    KonTreeNode* root = treeRoot(t, "昼,一般食");
    KonTreeNode* g = treeGroup(t, root, "ご飯");
    treeFood(t, g, "こめ [水稲めし] 精白米 うるち米", 150, "01088");
    treeFood(t, root, "<調味料類> (食塩類) 食塩", 0.5, "17012");
    TcKon k;
    InitMenuRecord(k);
    KonDayHeadSet(k, "昼", "一般食", 1, EncodeDate(2024, 5, 6));
    link = KonRegister(k, t, 1, 1);
    ASSERT_GT(link, 0);
    foodIndex().FoodIdx[static_cast<std::size_t>(FoodIdxOfCode("01088"))].UseCount = 3;
  }
  {
    TDM2 m;
    EXPECT_EQ(FoodEntryFind("01088").UseCount, 3);
    KonTree back;
    const TcKon k = KonLoad2Tree(back, link, 1);
    EXPECT_EQ(k.KonName.str(), "昼,一般食");
    EXPECT_EQ(KonDayFind("昼", "一般食", EncodeDate(2024, 5, 6), 1), link);
    // The lines are named after the food table's facility names.
    const std::string rice = cp932::cutBytes(FoodEntryFind("01088").FacilityName.str(), 30);
    const std::string salt = cp932::cutBytes(FoodEntryFind("17012").FacilityName.str(), 30);
    EXPECT_EQ(treeDump(back), "R 昼,一般食 [昼,一般食|0||]\n"
                              "  G ご飯 [ご飯|0||]\n"
                              "    F " + rice + " [" + rice + "|150|01088|]\n"
                              "  F " + salt + " [" + salt + "|0.5|17012|]\n");
    foodIndex().FoodIdx[static_cast<std::size_t>(FoodIdxOfCode("01088"))].UseCount = 0;
  }
  {
    TDM2 m;
    EXPECT_EQ(FoodEntryFind("01088").UseCount, 0);
    EXPECT_TRUE(KonDelete(link, 1));
    EXPECT_EQ(KonDayFind("昼", "一般食", EncodeDate(2024, 5, 6), 1), 0);
  }
  EXPECT_THROW(KonRead(link, 1), KonStoreError);  // no data module, no tables

  dataFolder().InitxtDir = f.dir + "/Initxt";
  EXPECT_EQ(InitxtPath("栄養項目.txt"), f.dir + "/Initxt/栄養項目.txt");
  EXPECT_TRUE(FolderIsThere(dataFolder().InitxtDir));
  // A name from data that is no bare file name gives no path.
  for (const char* name : {"../栄養項目.txt", "..", "sub/a.txt", "/etc/passwd", "C:\\a.txt", ""})
    EXPECT_EQ(InitxtPath(name), "") << name;
}

// The index of the whole composition table: found by code and by reading,
// and a use count set back to 0 stays 0 after the next start.
TEST(KonOnTheDataModule, TheFoodCompositionTable) {
  const std::string source = foodCompositionDir();
  ASSERT_FALSE(source.empty()) << "the food composition table of data/ is missing";
  DataFolder f(source + "/body.csv");
  ASSERT_TRUE(f.made);
  {
    TDM2 m;
    ASSERT_EQ(foodIndex().FoodIdxCount, 2478);
    EXPECT_EQ(FoodIdxOfCode("01001"), 0);
    EXPECT_EQ(FoodEntryFind("01001").FacilityName.str(), "アマランサス 玄穀");
    EXPECT_EQ(FoodEntryFind("18039").Group, 18);
    const int salt = FoodIdxOfCode("17012");
    ASSERT_GE(salt, 0);
    EXPECT_EQ(FoodCodeOfName(foodIndex().FoodIdx[static_cast<std::size_t>(salt)].FacilityName), "17012");
    EXPECT_EQ(FoodIdxOfReading("ｱﾏﾗﾝｻｽ"), 0);
    const int rice = FoodIdxOfReading("ｺﾒ");
    ASSERT_GE(rice, 0);
    EXPECT_EQ(foodIndex().FoodIdx[static_cast<std::size_t>(rice)].Code.str().substr(0, 2), "01");
    for (int i = 0; i < foodIndex().FoodIdxCount; i += 97) EXPECT_EQ(FoodIdxOfCode(foodIndex().FoodIdx[static_cast<std::size_t>(i)].Code), i);
    foodIndex().FoodIdx[static_cast<std::size_t>(salt)].UseCount = 7;
  }
  {
    TDM2 m;
    EXPECT_EQ(FoodEntryFind("17012").UseCount, 7);
    foodIndex().FoodIdx[static_cast<std::size_t>(FoodIdxOfCode("17012"))].UseCount = 0;
  }
  TDM2 m;
  EXPECT_EQ(FoodEntryFind("17012").UseCount, 0);
}

}  // namespace
