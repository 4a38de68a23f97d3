/*
 * Runs the alias registry against real INI files in a temporary home or configuration folder. Each
 * test sets up that folder first, because the registry finds its file through it. Entries then go
 * through one registry object and are read back by a second one or from a file written by hand;
 * path comparison is tested on real folders and a link.
 */
#include "common/TestTools.h"
#include "platform/FileIo.h"
#include "platform/db/AliasRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(AliasRegistry, AddReadRepointInTheConfigurationFolder) {
  testtools::TempHome home;
  EXPECT_EQ(db::AliasRegistry::defaultFile(), home.file("Alias.INI"));
  db::AliasRegistry reg;
  EXPECT_FALSE(reg.exists("food"));
  EXPECT_FALSE(reg.path("food"));
  ASSERT_TRUE(reg.add("food", "/data/kdata/food"));
  // The entry was added as "food", so names are looked up without regard to case.
  EXPECT_TRUE(reg.exists("FOOD"));
  EXPECT_EQ(reg.params("food"), (std::vector<std::pair<std::string, std::string>>{{"TYPE", "PARADOX"},
                                                                                  {"PATH", "/data/kdata/food"}}));
  ASSERT_TRUE(reg.setPath("food", "/other/food"));
  EXPECT_EQ(db::AliasRegistry().path("food"), "/other/food");  // saved at once

  // Written by a Windows installation: PATH not first, backslashes; the "\"
  // trail byte of a double-byte character stays.
  ASSERT_TRUE(fileio::writeAllAtomic(home.file("Alias.INI"), "[food]\r\nTYPE=PARADOX\r\nPATH=C:\\kdata\\表\\food\r\n"));
  // reg was made before the file was replaced, so this holds only if the lookup reads the file
  // again.
  EXPECT_EQ(reg.path("food"), "C:/kdata/表/food");
}

TEST(AliasRegistry, SamePathComparesCanonicalFolders) {
  testtools::TempHome home;
  const std::string dir = home.path();
  std::filesystem::create_directories(dir + "/food");
  std::filesystem::create_symlink(dir + "/food", dir + "/link");
  struct Case {
    std::string a, b;
    bool same;
  };
  // Folder x is never made, so its ".." must resolve without it. Two empty paths count as
  // different.
  const Case cases[] = {
      {dir + "/food", dir + "/food", true},
      {dir + "/food", dir + "/food/", true},
      {dir + "/food", dir + "//food", true},
      {dir + "/food", dir + "/x/../food", true},
      {dir + "/food", dir + "/link", true},
      {dir + "/food", dir + "/Food", false},
      {dir + "/food", dir + "/food2", false},
      {dir + "/none/a", dir + "/none/a/", true},  // folders that do not exist yet
      {"", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(db::AliasRegistry::samePath(c.a, c.b), c.same) << c.a << " | " << c.b;
}

TEST(AliasRegistry, WithoutTheProgramHomeTheFileIsInTheXdgConfigurationFolder) {
  QTemporaryDir config;
  // An empty ORTALIN_HOME counts as not set, which sends the lookup on to XDG_CONFIG_HOME.
  testtools::EnvVar home("ORTALIN_HOME", "");
  testtools::EnvVar xdg("XDG_CONFIG_HOME", config.path().toStdString());
  const std::string file = config.path().toStdString() + "/ortalin/Alias.INI";
  EXPECT_EQ(db::AliasRegistry::defaultFile(), file);
  ASSERT_TRUE(db::AliasRegistry().add("food", "/data/food"));  // the folder is made
  EXPECT_TRUE(std::filesystem::exists(file));
}
