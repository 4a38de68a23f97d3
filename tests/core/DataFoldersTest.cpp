#include "core/data/DataFolders.h"
#include "core/records/KMBKon.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "platform/Cp932.h"
#include "platform/SettingsDir.h"
#include "platform/db/AliasRegistry.h"
#include "common/TestTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A user home with its default data folder, and a settings folder.
struct Folders {
  testtools::TempUserHome home;
  testtools::TempHome settings;
  std::string root, defaultDir;
  explicit Folders(bool withDefault = true) {
    root = home.path();
    defaultDir = root + "/kdata/food";
    if (withDefault) QDir().mkpath(QString::fromStdString(defaultDir));
    QDir().mkpath(QString::fromStdString(root + "/Data/FOOD"));
    QDir().mkpath(QString::fromStdString(root + "/other"));
    QFile f(QString::fromStdString(root + "/food.txt"));
    f.open(QIODevice::WriteOnly);
    DataAliasName = "food";
    DataDir = defaultDir;
    Dialogs::clearScript();
    Dialogs::clearHistory();
  }
  std::vector<std::string> told() const {
    std::vector<std::string> t;
    for (const auto& r : Dialogs::history()) t.push_back(r.text);
    return t;
  }
  // The first line of each (the missing folder's warning goes on with the path and how to make it).
  std::vector<std::string> toldFirstLines() const {
    std::vector<std::string> t;
    for (const auto& r : Dialogs::history()) t.push_back(r.text.substr(0, r.text.find('\n')));
    return t;
  }
};

const std::string kBadArgument = "実行時引数(ﾃﾞﾚｸﾄﾘ)に問題があります。";
const std::string kNoFolder = "デ－タ用ﾃﾞﾚｸﾄﾘが存在しません。";

}  // namespace

TEST(CheckDataFolder, TheCommandLineAndTheDataFolder) {
  struct Case {
    const char* arg;        // nullptr: no argument; "~" stands for the home
    bool defaultThere;
    const char* dataDir;    // expected, "~" for the home
    bool ok;
    std::vector<std::string> told;
  };
  const Case cases[] = {
      {nullptr, true, "~/kdata/food", true, {}},
      {"~/Data/FOOD", true, "~/Data/FOOD", true, {}},              // kept as spelt
      {"~/Data/../Data/FOOD/", true, "~/Data/FOOD", true, {}},     // made clean
      {"~/other", true, "~/kdata/food", true, {}},                 // no "food": ignored
      {"~/food.txt", true, "~/kdata/food", true, {kBadArgument}},  // a file
      {"~/nofood", true, "~/kdata/food", true, {kBadArgument}},    // missing
      {nullptr, false, "~/kdata/food", false, {kNoFolder}},
      {"~/nofood", false, "~/kdata/food", false, {kBadArgument, kNoFolder}},
  };
  for (const Case& c : cases) {
    Folders f(c.defaultThere);
    auto home = [&](const char* p) {
      std::string s = p;
      if (s.rfind("~", 0) == 0) s = f.root + s.substr(1);
      return cp932::fromUtf8(s);
    };
    std::vector<std::string> args;
    if (c.arg) args.push_back(home(c.arg));
    const std::string label = c.arg ? c.arg : "(none)";
    EXPECT_EQ(CheckDataFolder(args), c.ok) << label;
    EXPECT_EQ(DataDir, home(c.dataDir)) << label;
    EXPECT_EQ(f.toldFirstLines(), c.told) << label;
  }
}

TEST(CheckDataFolder, FoodIsFoundOnlyAtCharacterStarts) {
  Folders f;
  // "ｆ" is no "f", and a trail byte that happens to be "f" starts no match:
  // 0x8A66 is a double-byte character whose second byte is "f".
  const std::string trailF = "\x8A\x66ood";
  const std::string dir = cp932::fromUtf8(f.root) + "/" + trailF;
  QDir().mkpath(QString::fromStdString(f.root + "/" + cp932::toUtf8(trailF)));
  EXPECT_TRUE(CheckDataFolder({dir}));
  EXPECT_EQ(DataDir, cp932::fromUtf8(f.defaultDir));
  EXPECT_TRUE(f.told().empty());
}

TEST(PrepareFolders, TheAliasIsMadeKeptOrRepointed) {
  Folders f;
  db::AliasRegistry reg;
  const std::string dir = cp932::fromUtf8(f.defaultDir);

  EXPECT_TRUE(PrepareFolders(2, 0));  // missing: made, passes quietly
  ASSERT_TRUE(reg.path("food"));
  EXPECT_EQ(*reg.path("food"), dir);
  EXPECT_TRUE(f.told().empty());

  reg.setPath("food", cp932::fromUtf8(f.root) + "/kdata/../kdata/food/");  // the same folder, spelt otherwise
  EXPECT_TRUE(PrepareFolders(2, 0));
  EXPECT_TRUE(f.told().empty());

  reg.setPath("food", cp932::fromUtf8(f.root) + "/other");  // another folder: re-pointed, start again
  EXPECT_FALSE(PrepareFolders(2, 0));
  EXPECT_EQ(*reg.path("food"), dir);
  ASSERT_EQ(f.told().size(), 1u);
  EXPECT_EQ(f.told()[0].rfind("ＢＤＥ ｴﾘｱｽ名を変更しました。\n実行を中止します。\n", 0), 0u) << f.told()[0];
  EXPECT_TRUE(PrepareFolders(2, 0));  // the next start passes
}

TEST(PrepareFolders, ModeKindAndWorkingFolders) {
  Folders f;
  ASSERT_TRUE(PrepareFolders(2, 0));
  EXPECT_EQ(KonMode, 2);
  EXPECT_EQ(KonSubMode, 0);
  EXPECT_EQ(KonKind, 1);
  EXPECT_EQ(KonKindDef, 1);
  EXPECT_EQ(ImgSubDirMoj, "/FoodBmp/Moj");
  EXPECT_EQ(ImgSubDirShokuSh, "/FoodBmp/食種");
  EXPECT_EQ(ImgSubDirKojin, "/FoodBmp/個人");
  EXPECT_EQ(CurImgSubDir, ImgSubDirShokuSh);
  // The program's drive is the folder that holds the program's folder.
  EXPECT_EQ(KonDir, ExeDrive + "/Kon/");
  EXPECT_EQ(KonTempDir, KonDir + "Temp/");
  EXPECT_TRUE(FolderIsThere(KonTempDir));
  EXPECT_EQ(ExeTempDir, cp932::fromUtf8(settingsdir::path()) + "/Temp/");
  EXPECT_TRUE(FolderIsThere(ExeTempDir));
  EXPECT_EQ(CookDir, cp932::fromUtf8(f.root) + "/Documents/Cook");
  EXPECT_TRUE(FolderIsThere(CookTxtDir));
  EXPECT_TRUE(FolderIsThere(CookImgDir));

  ASSERT_TRUE(PrepareFolders(1, 7));
  EXPECT_EQ(KonMode, 1);
  EXPECT_EQ(KonSubMode, 7);
  EXPECT_EQ(KonKind, 2);
  EXPECT_EQ(CurImgSubDir, ImgSubDirKojin);

  ASSERT_TRUE(PrepareFolders(5, 0));  // another mode changes neither
  EXPECT_EQ(KonKind, 2);
  EXPECT_EQ(CurImgSubDir, ImgSubDirKojin);
}

TEST(PrepareFolders, AFolderThatCannotBeMadeThrows) {
  Folders f;
  QFile blocker(QString::fromStdString(f.root + "/Documents"));  // a file where the documents folder goes
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  try {
    PrepareFolders(2, 0);
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Cannot create ", 0), 0u) << e.what();
  }
}

TEST(DataFolders, PictureFoldersBesideTheDataFolder) {
  Folders f;
  ASSERT_TRUE(PrepareFolders(2, 0));  // sets the sub-folders
  DataParentDir = "/home/u/kdata";
  EXPECT_EQ(ImageFolderOfKind(0), "/home/u/kdata/FoodBmp/Moj/");
  EXPECT_EQ(ImageFolderOfKind(1), "/home/u/kdata/FoodBmp/食種/");
  EXPECT_EQ(ImageFolderOfKind(2), "/home/u/kdata/FoodBmp/個人/");
  EXPECT_EQ(ImageFolderOfKind(3), "/home/u/kdata/");
  CurImgDirSet("/FoodBmp/食種");
  EXPECT_EQ(CurImgDir, "/home/u/kdata/FoodBmp/食種/");
}
