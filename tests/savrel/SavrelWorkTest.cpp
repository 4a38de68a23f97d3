// Backup, restore and their refusals on temporary folders, the name list and
// the settings of the backup program.
#include "SavrelFixture.h"

#include "core/data/DataFolders.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/RestorePlan.h"
#include "foundation/settings/AccessCode.h"
#include "platform/db/AliasRegistry.h"
#include "platform/db/Snapshot.h"
#include "common/KillTools.h"
#include "common/SmallDisk.h"

#include <QProcess>

#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace savreltest;

namespace {

// The data folder's files as a backup holds them (journal files never).
std::vector<std::string> dataFiles() {
  return {"Initxt/a.txt", "Kd.sqlite3", syspath::toSys("栄養項目.txt")};
}

// The names in a folder, sorted (hidden ones too).
std::vector<std::string> entriesOf(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

TDateTime folderDate(const fs::path& p) {
  struct stat st{};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  std::tm tm{};
  localtime_r(&st.st_mtime, &tm);
  return static_cast<double>(daynum::ofDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday)) +
         (tm.tm_hour * 3600.0 + tm.tm_min * 60 + tm.tm_sec) / 86400.0;
}

}  // namespace

TEST_F(SavrelTest, BackupUnderANamePutsTheDataFolderBelowItsNameAndRecordsTheTime) {
  // The main program may still have the file open with rows in its "-wal".
  sqlite3* live = nullptr;
  ASSERT_EQ(sqlite3_open((data / "Kd.sqlite3").c_str(), &live), SQLITE_OK);
  sqlite3_exec(live, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; INSERT INTO \"Fd\" VALUES (3);", nullptr,
               nullptr, nullptr);
  ASSERT_TRUE(fs::exists(data / "Kd.sqlite3-wal"));

  const TSavrelResult r = SavrelBackup(paths(), "月", true);
  sqlite3_close(live);
  ASSERT_TRUE(r.Done) << syspath::toSys(r.Message);
  EXPECT_EQ(filesBelow(backupOf("月")), dataFiles());
  EXPECT_EQ(sql(backupOf("月") / "Kd.sqlite3", "SELECT count(*) FROM \"Fd\""), "3");
  EXPECT_EQ(folderDate(nameFolder("月")), at(10, 20, 30));
  EXPECT_EQ(r.TimeText, "2026年12月16日 水曜日  10時20分30秒");
  EXPECT_EQ(ini("Sf", "Kday"), r.TimeText);
  EXPECT_EQ(ini("Sf", "月"), r.TimeText);
  EXPECT_EQ(ini("Mf", "MfDir"), paths().MfDir);
  EXPECT_EQ(ini("Sf", "SfDir"), paths().SfDir);
  EXPECT_EQ(entriesOf(base), std::vector<std::string>{syspath::toSys("月")}) << "no staging folder is left";
}

TEST_F(SavrelTest, ASecondBackupWithTheClearBoxReplacesTheOldOneAndWithoutItLaysOverIt) {
  ASSERT_TRUE(SavrelBackup(paths(), "月", true).Done);
  put(backupOf("月") / "old-only.txt", "left from the first backup");
  fs::remove(data / "Initxt" / "a.txt");
  put(data / "b.txt", "b");

  sysclock::setFixed(at(11, 0, 0));
  ASSERT_TRUE(SavrelBackup(paths(), "月", false).Done);
  EXPECT_TRUE(fs::exists(backupOf("月") / "old-only.txt"));
  EXPECT_TRUE(fs::exists(backupOf("月") / "Initxt" / "a.txt"));
  EXPECT_TRUE(fs::exists(backupOf("月") / "b.txt"));
  EXPECT_EQ(folderDate(nameFolder("月")), at(11, 0, 0));

  sysclock::setFixed(at(12, 0, 0));
  const TSavrelResult r = SavrelBackup(paths(), "月", true);
  ASSERT_TRUE(r.Done) << syspath::toSys(r.Message);
  EXPECT_EQ(filesBelow(backupOf("月")),
            (std::vector<std::string>{"Kd.sqlite3", "b.txt", syspath::toSys("栄養項目.txt")}));
  EXPECT_EQ(folderDate(nameFolder("月")), at(12, 0, 0));
  EXPECT_EQ(ini("Sf", "月"), "2026年12月16日 水曜日  12時00分00秒");
  // The old backup went to the trash, not away for good.
  const auto inTrash = trashed();
  EXPECT_NE(std::find(inTrash.begin(), inTrash.end(),
                      (fs::path(syspath::toSys("月")) / data.relative_path() / "old-only.txt").string()),
            inTrash.end());
}

TEST_F(SavrelTest, ACopyThatFailsLeavesTheOldBackupAndWritesNoTime) {
  ASSERT_TRUE(SavrelBackup(paths(), "月", true).Done);
  const std::string firstTime = ini("Sf", "月");
  const auto oldFiles = filesBelow(backupOf("月"));
  sysclock::setFixed(at(13, 0, 0));

  struct Case {
    const char* what;
    std::function<bool()> breakIt;  // false: the case cannot be made here
    std::function<void()> mendIt;
  };
  const fs::path fifo = data / "pipe";
  const Case cases[] = {
      {"a read-only base",
       [&] {
         if (::geteuid() == 0) return false;  // root writes anyway
         fs::permissions(base, fs::perms::owner_read | fs::perms::owner_exec);
         return true;
       },
       [&] { fs::permissions(base, fs::perms::owner_all); }},
      {"a file that cannot be copied",
       [&] { return ::mkfifo(fifo.c_str(), 0600) == 0; },
       [&] { fs::remove(fifo); }},
  };
  for (const Case& c : cases) {
    if (!c.breakIt()) continue;
    const TSavrelResult r = SavrelBackup(paths(), "月", true);
    c.mendIt();
    EXPECT_FALSE(r.Done) << c.what;
    EXPECT_NE(r.Message.find("ﾊﾞｯｸｱｯﾌﾟできませんでした"), std::string::npos) << c.what;
    EXPECT_EQ(filesBelow(backupOf("月")), oldFiles) << c.what;
    EXPECT_EQ(ini("Sf", "月"), firstTime) << c.what;
    EXPECT_EQ(ini("Sf", "Kday"), firstTime) << c.what;
    EXPECT_FALSE(fs::exists(base / ".savrel-staging")) << c.what;
  }
}

TEST_F(SavrelTest, RestoreReplacesTheDataFolderWithTheBackup) {
  ASSERT_TRUE(SavrelBackup(paths(), "月", true).Done);
  put(data / "later.txt", "made after the backup");
  sql(data / "Kd.sqlite3", "DELETE FROM \"Fd\";");
  put(data / "Kd.sqlite3-wal", "a journal of the file being replaced");

  const TSavrelResult r = SavrelRestore(paths(), "月");
  ASSERT_TRUE(r.Done) << syspath::toSys(r.Message);
  EXPECT_EQ(filesBelow(data), dataFiles());
  EXPECT_EQ(sql(data / "Kd.sqlite3", "SELECT count(*) FROM \"Fd\""), "2");
  EXPECT_EQ(entriesOf(data.parent_path()), std::vector<std::string>{"food"}) << "no staging folder is left";
  const auto inTrash = trashed();
  EXPECT_NE(std::find(inTrash.begin(), inTrash.end(), "food/later.txt"), inTrash.end());
}

TEST_F(SavrelTest, RestoreFromAMissingEmptyDamagedOrUncopyableBackupTouchesNothing) {
  ASSERT_TRUE(SavrelBackup(paths(), "月", true).Done);
  fs::create_directories(backupOf("火"));  // an empty backup
  ASSERT_TRUE(SavrelBackup(paths(), "水", true).Done);
  {
    std::fstream f(backupOf("水") / "Kd.sqlite3", std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(0);
    f.write("garbage garbage!", 16);  // the header is gone
  }
  ASSERT_TRUE(SavrelBackup(paths(), "金", true).Done);
  ASSERT_EQ(::mkfifo((backupOf("金") / "pipe").c_str(), 0600), 0);  // cannot be copied back
  put(data / "later.txt", "made after the backups");
  const auto before = filesBelow(data);

  struct Case { const char* name; const char* says; };
  const Case cases[] = {
      {"木", "ないか、空です"},
      {"火", "ないか、空です"},
      {"水", "壊れています"},
      {"金", "書き戻しできませんでした"},
  };
  for (const Case& c : cases) {
    const TSavrelResult r = SavrelRestore(paths(), c.name);
    EXPECT_FALSE(r.Done) << c.name;
    EXPECT_NE(r.Message.find(c.says), std::string::npos) << syspath::toSys(r.Message);
    EXPECT_EQ(filesBelow(data), before) << c.name;
    EXPECT_EQ(entriesOf(data.parent_path()), std::vector<std::string>{"food"}) << c.name;
  }
  EXPECT_TRUE(trashed().empty());
}

// The quick check reads every page before the copy: a data file with a page
// overwritten inside a table is never laid over the backup it may need.
TEST_F(SavrelTest, ADamagedDataFileIsNotBackedUp) {
  sql(data / "Kd.sqlite3",
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
      "INSERT INTO \"Fd\" SELECT printf('%0100d', i) FROM n;");
  ASSERT_TRUE(SavrelBackup(paths(), "月", true).Done);
  const auto baseBefore = filesBelow(base);
  const std::string backupBefore = slurp(backupOf("月") / "Kd.sqlite3");
  const std::string kday = ini("Sf", "Kday");
  const long page = std::stol(
      sql(data / "Kd.sqlite3", "SELECT pageno FROM dbstat WHERE name = 'Fd' AND pagetype = 'leaf' ORDER BY path DESC LIMIT 1"));
  ASSERT_GT(page, 2);
  {
    std::fstream f(data / "Kd.sqlite3", std::ios::in | std::ios::out | std::ios::binary);
    f.seekp((page - 1) * 4096);
    f.write(std::string(4096, '\xFF').data(), 4096);
  }
  sysclock::setFixed(at(11, 0, 0));
  struct Case {
    const char* name;
    bool clearFirst;
  };
  for (const Case& c : {Case{"月", true}, Case{"月", false}, Case{"火", true}}) {
    const TSavrelResult r = SavrelBackup(paths(), c.name, c.clearFirst);
    EXPECT_FALSE(r.Done) << c.name;
    EXPECT_EQ(r.Message.rfind("ﾏｽﾀ-ﾃﾞｲﾚｸﾄﾘ-のﾃﾞ-ﾀﾌｧｲﾙが壊れています。ﾊﾞｯｸｱｯﾌﾟは行いません。前回のﾊﾞｯｸｱｯﾌﾟはそのままです。\n", 0),
              0u)
        << syspath::toSys(r.Message);
    EXPECT_EQ(filesBelow(base), baseBefore) << c.name;
    EXPECT_EQ(slurp(backupOf("月") / "Kd.sqlite3"), backupBefore) << c.name;
    EXPECT_EQ(ini("Sf", "Kday"), kday) << c.name;
  }
  EXPECT_TRUE(trashed().empty());
}

TEST_F(SavrelTest, RefusalsTouchNothing) {
  ASSERT_TRUE(SavrelBackup(paths(), "月", true).Done);
  const auto baseBefore = filesBelow(base);
  const auto dataBefore = filesBelow(data);
  const std::string kday = ini("Sf", "Kday");
  const std::string same = "同じディレクトリへはコピー・移動はできません";
  const std::string badName = "ﾊﾞｯｸｱｯﾌﾟﾃﾞｲﾚｸﾄﾘ-名が正しくありません";

  struct Case {
    const char* what;
    std::function<void(TSavrelPaths&)> change;
    std::string name;
    std::string says;
  };
  const Case cases[] = {
      {"the same folder", [&](TSavrelPaths& p) { p.SfDir = p.MfDir; }, "月", same},
      {"the same folder, spelt otherwise", [&](TSavrelPaths& p) { p.SfDir = p.MfDir + "/../food/"; }, "月", same},
      {"a base inside the data folder", [&](TSavrelPaths& p) { p.SfDir = p.MfDir + "/Initxt"; }, "月", same},
      {"a name folder that holds the data folder",
       [&](TSavrelPaths& p) { p.SfDir = syspath::fromSys(home.string()); }, "kdata", same},
      {"no data folder", [&](TSavrelPaths& p) { p.MfDir.clear(); }, "月", "ﾏｽﾀ-ﾃﾞｲﾚｸﾄﾘ-が指定されていません"},
      {"an empty name", [](TSavrelPaths&) {}, "", badName},
      {"the name .", [](TSavrelPaths&) {}, ".", badName},
      {"the name ..", [](TSavrelPaths&) {}, "..", badName},
      {"a name with a separator", [](TSavrelPaths&) {}, "a/b", badName},
      {"a name with a Windows separator", [](TSavrelPaths&) {}, "a\\b", badName},
      {"an absolute name", [](TSavrelPaths&) {}, "/x", badName},
      {"a drive form", [](TSavrelPaths&) {}, "C:x", badName},
      {"a name longer than a folder name may be", [](TSavrelPaths&) {}, std::string(300, 'x'),
       "ﾊﾞｯｸｱｯﾌﾟﾃﾞｲﾚｸﾄﾘ-名が長すぎます"},
      {"a long Japanese name", [](TSavrelPaths&) {}, [] {
         std::string n;
         for (int i = 0; i < 86; ++i) n += "献";  // 258 bytes on disk
         return n;
       }(), "ﾊﾞｯｸｱｯﾌﾟﾃﾞｲﾚｸﾄﾘ-名が長すぎます"},
  };
  for (const Case& c : cases) {
    TSavrelPaths p = paths();
    c.change(p);
    for (int op = 0; op < 3; ++op) {
      const TSavrelResult r = op == 0   ? SavrelBackup(p, c.name, true)
                              : op == 1 ? SavrelRestore(p, c.name)
                                        : SavrelDeleteBackup(p, c.name);
      EXPECT_FALSE(r.Done) << c.what << " / op " << op;
      EXPECT_NE(r.Message.find(c.says), std::string::npos) << c.what << " / op " << op << ": " << syspath::toSys(r.Message);
    }
    EXPECT_EQ(filesBelow(base), baseBefore) << c.what;
    EXPECT_EQ(filesBelow(data), dataBefore) << c.what;
    EXPECT_EQ(ini("Sf", "Kday"), kday) << c.what;
  }
  EXPECT_TRUE(trashed().empty());
}

// A backup onto a full disk and a restore into one fail in Japanese only,
// naming the folder; what the file system said ("No space left on device")
// goes to standard error. The data folder stays as it was.
TEST_F(SavrelTest, AFullDiskIsToldInJapaneseWithTheDetailOnStandardError) {
  testtools::SmallDisk disk(2 << 20);
  if (!disk.ready()) GTEST_SKIP() << "no file system of the test's own can be mounted here (" << disk.why() << ")";
  TSavrelPaths fullBase = paths();
  fullBase.SfDir = syspath::fromSys(disk.path() + "/WSavrel");
  const fs::path onDisk = fs::path(disk.path()) / "kdata" / "food";
  fs::create_directories(onDisk.parent_path());
  fs::copy(data, onDisk, fs::copy_options::recursive);
  TSavrelPaths fullData = paths();
  fullData.MfDir = syspath::fromSys(onDisk.string());
  ASSERT_TRUE(SavrelBackup(fullData, "月", true).Done);  // onto the big disk
  const auto before = filesBelow(onDisk);
  ASSERT_TRUE(disk.fill());
  struct Case {
    const char* what;
    std::function<TSavrelResult()> run;
    std::string says;
  };
  const Case cases[] = {
      {"a backup onto a full disk", [&] { return SavrelBackup(fullBase, "月", true); },
       "ﾊﾞｯｸｱｯﾌﾟできませんでした。前回のﾊﾞｯｸｱｯﾌﾟはそのままです。\n" + fullBase.NameFolder("月")},
      {"a restore into a full disk", [&] { return SavrelRestore(fullData, "月"); },
       "書き戻しできませんでした。ﾏｽﾀ-ﾃﾞｲﾚｸﾄﾘ-はそのままです。\n" + fullData.DataFolder()},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    const TSavrelResult r = c.run();
    const std::string detail = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(r.Done) << c.what;
    EXPECT_EQ(r.Message, c.says) << c.what << ": " << syspath::toSys(r.Message);
    EXPECT_NE(detail.find("Savrel: "), std::string::npos) << c.what << ": " << detail;
  }
  EXPECT_EQ(filesBelow(onDisk), before);
  disk.release();
}

TEST_F(SavrelTest, ANameIsCheckedByWholeCharacters) {
  // "表" ends with the byte of "\": it is a character, not a separator.
  EXPECT_EQ(SavrelNameProblem("表"), "");
  EXPECT_EQ(SavrelNameProblem("先生"), "");
  std::string longest;
  for (int i = 0; i < 85; ++i) longest += "献";  // 255 bytes on disk, the most a folder name may have
  EXPECT_EQ(SavrelNameProblem(longest), "");
  ASSERT_TRUE(SavrelBackup(paths(), "表", true).Done);
  EXPECT_TRUE(fs::exists(backupOf("表") / "Kd.sqlite3"));
}

TEST_F(SavrelTest, DeleteMovesTheBackupFolderToTheTrash) {
  ASSERT_TRUE(SavrelBackup(paths(), "月", true).Done);
  ASSERT_TRUE(SavrelDeleteBackup(paths(), "月").Done);
  EXPECT_FALSE(fs::exists(backupOf("月")));
  EXPECT_FALSE(trashed().empty());
  const TSavrelResult again = SavrelDeleteBackup(paths(), "月");
  EXPECT_FALSE(again.Done);
  EXPECT_FALSE(again.Message.empty());
}

TEST_F(SavrelTest, TheNameListHasTheFixedNamesThenThePlainSubFolders) {
  fs::create_directories(base / syspath::toSys("先生"));
  fs::create_directories(base / ".savrel-staging");                       // hidden: a staging folder
  fs::create_directory_symlink(data, base / "link");                     // no plain folder
  put(base / "file.txt", "no folder");
  std::vector<std::string> names = SavrelFixedNames();
  names.push_back("新しい名前");  // typed in earlier: stays
  CompleteNameList(names, syspath::fromSys(base.string()));
  EXPECT_EQ(names, (std::vector<std::string>{"基本", "学生", "日", "月", "火", "水", "木", "金", "土", "新しい名前",
                                              "先生"}));
}

TEST_F(SavrelTest, EmptySettingsTakeTheAliasFolderAndWSavrelInTheHomeFolder) {
  const std::string homeText = syspath::fromSys(home.string());
  TSavrelPaths p = ReadSavrelPaths();
  EXPECT_EQ(p.MfDrv, "");
  EXPECT_EQ(p.MfDir, homeText + "/kdata/food");  // no alias yet
  EXPECT_EQ(p.SfDrv, "");
  EXPECT_EQ(p.SfDir, homeText + "/WSavrel");

  ASSERT_TRUE(db::AliasRegistry().add("food", homeText + "/other/food"));
  EXPECT_EQ(ReadSavrelPaths().MfDir, homeText + "/other/food");

  IniWriteStr("Mf", "MfDir", "/srv/表/food");
  IniWriteStr("Sf", "SfDir", "/mnt/backup");
  p = ReadSavrelPaths();
  EXPECT_EQ(p.DataFolder(), "/srv/表/food");
  EXPECT_EQ(p.BackupFolder("月"), "/mnt/backup/月/srv/表/food");
}

TEST_F(SavrelTest, TheLevelOneCodeIsADigestWithTheShippedDefault) {
  const std::string stored = SavrelLevel1Code();
  EXPECT_TRUE(AccessCodeIsHashed(stored));
  EXPECT_TRUE(AccessCodeMatches(stored, "586"));
  EXPECT_EQ(ini("User", "uLv1"), stored);
  EXPECT_EQ(SavrelLevel1Code(), stored);  // kept, not made again

  IniWriteStr("User", "uLv1", "1234");  // set by hand in clear
  const std::string changed = SavrelLevel1Code();
  EXPECT_TRUE(AccessCodeMatches(changed, "1234"));
  EXPECT_FALSE(AccessCodeMatches(changed, "586"));
  EXPECT_NE(ini("User", "uLv1"), "1234");
}

// ---------------------------------------------------------------- photos, permissions, kills

namespace {

// Everything sqlite3 writes out of a data file, and every file below a folder with its bytes.
std::string dumpOf(const fs::path& file) {
  QProcess p;
  p.start("sqlite3", {QString::fromStdString(file.string()), ".dump"});
  p.waitForFinished(30000);
  return p.readAllStandardOutput().toStdString();
}
std::map<std::string, std::string> contentsBelow(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (const std::string& f : filesBelow(folder)) out[f] = slurp(folder / f);
  return out;
}
unsigned modeOf(const fs::path& p) {
  struct stat st{};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

}  // namespace

TEST_F(SavrelTest, BackupAndRestoreBringBackTheMenusThePhotosAndThePermissions) {
  const fs::path photos = data.parent_path() / "FoodBmp";
  put(photos / "Moj" / "nimono.jpg", "JPEG1");
  put(photos / syspath::toSys("食種") / "d.jpg", "JPEG2");
  std::string year = "CREATE TABLE \"KDay\"(d, meal, name); BEGIN;";
  for (int d = 0; d < 365; ++d)
    for (const char* meal : {"朝", "昼", "夕"})
      year += "INSERT INTO \"KDay\" VALUES (" + std::to_string(d) + ", '" + meal + "', '献立" + std::to_string(d) + "');";
  sql(data / "Kd.sqlite3", year + "COMMIT;");
  fs::permissions(data, fs::perms::owner_all);
  const std::string dump = dumpOf(data / "Kd.sqlite3");
  const auto pictures = contentsBelow(photos);
  ASSERT_EQ(pictures.size(), 2u);

  ASSERT_TRUE(SavrelBackup(paths(), "月", true).Done);
  sql(data / "Kd.sqlite3", "DELETE FROM \"KDay\";");
  fs::remove_all(photos);  // the disk lost
  put(photos / "Moj" / "other.jpg", "LATER");

  const TSavrelResult r = SavrelRestore(paths(), "月");
  ASSERT_TRUE(r.Done) << syspath::toSys(r.Message);
  EXPECT_EQ(dumpOf(data / "Kd.sqlite3"), dump);
  EXPECT_EQ(contentsBelow(photos), pictures);
  EXPECT_EQ(modeOf(data), 0700u);
  EXPECT_EQ(entriesOf(data.parent_path()), (std::vector<std::string>{"FoodBmp", "food"})) << "no staging folder is left";
}

TEST_F(SavrelTest, AReadOnlyDataFolderIsBackedUp) {
  sqlite3* live = nullptr;
  ASSERT_EQ(sqlite3_open((data / "Kd.sqlite3").c_str(), &live), SQLITE_OK);
  sqlite3_exec(live, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
  sqlite3_close(live);
  fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
  const TSavrelResult r = SavrelBackup(paths(), "月", true);
  fs::permissions(data, fs::perms::owner_all);
  ASSERT_TRUE(r.Done) << syspath::toSys(r.Message);
  EXPECT_EQ(sql(backupOf("月") / "Kd.sqlite3", "SELECT count(*) FROM \"Fd\""), "2");
}

TEST_F(SavrelTest, BackupsAndRestoresKeepTheModesOfTheDataAndPhotoFolders) {
  const fs::path photos = data.parent_path() / "FoodBmp";
  put(photos / "Moj" / "nimono.jpg", "JPEG1");
  ::chmod(data.c_str(), 0700);
  ::chmod(photos.c_str(), 0750);
  ::chmod((data / "Kd.sqlite3").c_str(), 0600);
  for (const bool clearFirst : {true, false}) {
    ASSERT_TRUE(SavrelBackup(paths(), "月", clearFirst).Done) << clearFirst;
    EXPECT_EQ(modeOf(backupOf("月")), 0700u) << clearFirst;
    EXPECT_EQ(modeOf(backupOf("月").parent_path() / "FoodBmp"), 0750u) << clearFirst;
    EXPECT_EQ(modeOf(backupOf("月") / "Kd.sqlite3") & 0077, 0u) << "others cannot read the backup's data file";
  }
  // The disk lost: nothing is there to take a mode from but the backup.
  fs::remove_all(data);
  fs::remove_all(photos);
  ASSERT_TRUE(SavrelRestore(paths(), "月").Done);
  EXPECT_EQ(modeOf(data), 0700u);
  EXPECT_EQ(modeOf(photos), 0750u);
  EXPECT_EQ(modeOf(data / "Kd.sqlite3") & 0077, 0u);
}

namespace {

// The child of the kill tests: the operation ("backup", "lay-over" or
// "restore"), the data folder and the backup base, one a line; backs up under
// "A" (with and without clearing it first), or restores "A" and "B" in turn,
// until it is killed.
TEST(SavrelKilled, Child) {
  const std::string arg = testtools::killChildArgument();
  if (arg.empty()) GTEST_SKIP() << "started by the kill tests only";
  std::vector<std::string> f;
  for (std::size_t from = 0, at; (at = arg.find('\n', from)) != std::string::npos || from < arg.size(); from = at + 1) {
    if (at == std::string::npos) at = arg.size();
    f.push_back(arg.substr(from, at - from));
  }
  ASSERT_EQ(f.size(), 3u);
  SetIniProgramName("Savrel");
  TSavrelPaths p;
  p.MfDir = syspath::fromSys(f[1]);
  p.SfDir = syspath::fromSys(f[2]);
  testtools::killChildReady();
  for (int i = 0;; ++i) {
    const TSavrelResult r = f[0] == "backup"     ? SavrelBackup(p, "A", true)
                            : f[0] == "lay-over" ? SavrelBackup(p, "A", false)
                                                 : SavrelRestore(p, i % 2 ? "A" : "B");
    ASSERT_TRUE(r.Done) << r.Message;
  }
}

}  // namespace

class SavrelKills : public SavrelTest {
 protected:
  fs::path photos() const { return data.parent_path() / "FoodBmp"; }
  // The data folder and its photos as one of two versions: the marker file,
  // the rows, the photos the rows name and the photos' bytes agree. The data
  // file is large enough that a kill often lands inside its copy.
  void makeVersion(const std::string& v, int rows) {
    put(data / "version.txt", v);
    std::string s = "DROP TABLE IF EXISTS \"Photo\"; CREATE TABLE \"Photo\"(name); DELETE FROM \"Fd\"; BEGIN;";
    for (int i = 0; i < rows; ++i) s += "INSERT INTO \"Fd\" VALUES (" + std::to_string(i) + ");";
    s += "INSERT INTO \"Fd\" SELECT randomblob(1000) FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
         "FROM n WHERE i < 600) SELECT i FROM n);";
    fs::remove_all(photos());
    for (int i = 0; i < 3; ++i) {
      const std::string name = v + std::to_string(i) + ".jpg";
      s += "INSERT INTO \"Photo\" VALUES ('" + name + "');";
      put(photos() / "Moj" / name, std::string(100000, v[0]) + name);
    }
    sql(data / "Kd.sqlite3", s + "COMMIT;");
  }
  // A folder holds a whole version: marker, sound data file with its rows,
  // every file, and beside it every photo the rows name with its own bytes
  // (with exactPhotos, no photo of another version either).
  ::testing::AssertionResult whole(const fs::path& folder, bool exactPhotos) {
    const std::string v = slurp(folder / "version.txt");
    if (v != "A" && v != "B") return ::testing::AssertionFailure() << folder << " holds no version";
    std::string err;
    if (!db::fileIsSound((folder / "Kd.sqlite3").string(), &err)) return ::testing::AssertionFailure() << err;
    const std::string rows = sql(folder / "Kd.sqlite3", "SELECT count(*) - 600 FROM \"Fd\"");
    if (rows != (v == "A" ? "2" : "3")) return ::testing::AssertionFailure() << folder << " " << v << " " << rows;
    std::vector<std::string> want = dataFiles();
    want.push_back("version.txt");
    std::sort(want.begin(), want.end());
    if (filesBelow(folder) != want) return ::testing::AssertionFailure() << folder << " misses files";
    const fs::path pictures = folder.parent_path() / "FoodBmp" / "Moj";
    std::vector<std::string> named;
    for (int i = 0; i < 3; ++i) named.push_back(v + std::to_string(i) + ".jpg");
    const std::string listed = sql(folder / "Kd.sqlite3", "SELECT group_concat(name, ' ') FROM \"Photo\"");
    if (listed != named[0] + " " + named[1] + " " + named[2]) return ::testing::AssertionFailure() << folder << " " << listed;
    for (const std::string& name : named)
      if (slurp(pictures / name) != std::string(100000, v[0]) + name)
        return ::testing::AssertionFailure() << folder << " " << v << " lacks its photo " << name;
    if (exactPhotos && filesBelow(pictures) != named)
      return ::testing::AssertionFailure() << folder << " " << v << " holds photos of the other version";
    return ::testing::AssertionSuccess();
  }
  // The main program starts on the data folder: its check of the data file,
  // which comes before anything opens the data.
  void mainProgramStarts() {
    dataFolder().DataAliasName = "food";
    dataFolder().DataDir = syspath::fromSys(data.string());
    CheckDataFile();
  }
  // Kills the child at random moments; after each kill, what the next run
  // puts right first is put right (after a restore, the main program's start;
  // after a backup, the backup program's), and every folder must hold a
  // whole version.
  void killRuns(const std::string& op, int runs) {
    std::mt19937 rng(36);
    std::map<std::string, int> seen;
    for (int run = 0; run < testtools::killRuns(runs); ++run) {
      ASSERT_TRUE(testtools::killAtRandom("SavrelKilled.Child", op + "\n" + data.string() + "\n" + base.string(), 30, rng));
      if (op == "restore") mainProgramStarts();
      else SavrelRecover(paths());
      fs::remove_all(home / ".local/share/Trash");  // what the runs threw away, gone for the disk's sake
      ASSERT_TRUE(whole(data, true)) << run;
      ASSERT_TRUE(whole(backupOf("A"), op != "lay-over")) << run;
      ++seen[slurp(op == "restore" ? data / "version.txt" : backupOf("A") / "version.txt")];
      if (op == "restore") {
        ASSERT_TRUE(whole(backupOf("B"), true)) << run;
      }
      ASSERT_EQ(entriesOf(data.parent_path()), (std::vector<std::string>{"FoodBmp", "food"})) << run << ": left behind";
      const std::vector<std::string> names = op == "restore" ? std::vector<std::string>{"A", "B"}
                                                              : std::vector<std::string>{"A"};
      ASSERT_EQ(entriesOf(base), names) << run << ": left behind";
    }
    RecordProperty("A", seen["A"]);
    RecordProperty("B", seen["B"]);
  }
};

TEST_F(SavrelKills, ARestoreKilledAnywhereLeavesTheDataWithItsOwnPhotos) {
  makeVersion("A", 2);
  ASSERT_TRUE(SavrelBackup(paths(), "A", true).Done);
  makeVersion("B", 3);
  ASSERT_TRUE(SavrelBackup(paths(), "B", true).Done);
  killRuns("restore", 100);
}

TEST_F(SavrelKills, ABackupKilledAnywhereLeavesTheLastBackupWhole) {
  makeVersion("A", 2);
  ASSERT_TRUE(SavrelBackup(paths(), "A", true).Done);
  makeVersion("B", 3);
  killRuns("backup", 100);
}

TEST_F(SavrelKills, ABackupLaidOverTheOldOneKilledAnywhereLeavesTheLastBackupWhole) {
  makeVersion("A", 2);
  ASSERT_TRUE(SavrelBackup(paths(), "A", true).Done);
  makeVersion("B", 3);
  killRuns("lay-over", 100);
}

// A restore killed right after the data folder took its place, before the
// photo folder did: the main program's next start finishes it, in the backup
// program's words, before it opens the data, so that no menu names a photo
// of the other version and no photo stored then is thrown away later.
TEST_F(SavrelKills, ARestoreKilledBetweenItsSwapsIsFinishedByTheMainProgramsStart) {
  makeVersion("A", 2);
  ASSERT_TRUE(SavrelBackup(paths(), "A", true).Done);
  makeVersion("B", 3);
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    restoreplan::setSwapListener([](std::string_view key) {
      if (key == "data") ::_exit(0);  // killed between the two swaps
    });
    SavrelRestore(paths(), "A");
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the restore was not cut between its swaps";
  ASSERT_EQ(slurp(data / "version.txt"), "A");
  ASSERT_FALSE(whole(data, true)) << "the photos are still the other version's";

  mainProgramStarts();
  EXPECT_TRUE(whole(data, true));
  EXPECT_EQ(entriesOf(data.parent_path()), (std::vector<std::string>{"FoodBmp", "food"})) << "left behind";
  ASSERT_FALSE(Dialogs::history().empty());
  EXPECT_EQ(Dialogs::history().front().text, "前回の書き戻しが途中で止まっていたので、続きを行い、書き戻しを終えました。");
  EXPECT_TRUE(SavrelRecover(paths()).Clean) << "nothing is left for the backup program";
}
