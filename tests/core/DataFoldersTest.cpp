/*
 * Tests the steps before the data module opens: choosing the data folder from the command line,
 * settling the alias, making the work folders and checking the data file. CheckDataFolder leaves
 * its choice in the global dataFolder(), which the later steps work from, so the tests set those
 * globals first, through Folders or CheckFolder or by hand. A refusal shows as a false result
 * together with a text in the dialogue history, and many tests compare both. For the file check, a
 * sound data file is made, spoilt in a known way and then looked at in two depths.
 */
#include "core/data/DataFolders.h"
#include "core/records/KMBKon.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "platform/Cp932.h"
#include "platform/SettingsDir.h"
#include "platform/SysPath.h"
#include "foundation/settings/PIni.h"
#include "platform/FileIo.h"
#include "platform/IniFile.h"
#include "platform/db/AliasRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "common/KdFixture.h"
#include "common/SmallDisk.h"
#include "common/TestTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A user home with its default data folder, and a settings folder.
struct Folders {
  // The home and the settings folder are two separate temporary folders, so a work folder made in
  // the wrong one of them shows up in the path checks.
  testtools::TempUserHome home;
  testtools::TempHome settings;
  std::string root, defaultDir;
  // With withDefault false the default folder is not made although DataDir still names it, which
  // is how a start without any data folder looks.
  explicit Folders(bool withDefault = true) {
    root = home.path();
    defaultDir = root + "/kdata/food";
    if (withDefault) QDir().mkpath(QString::fromStdString(defaultDir));
    // Targets for the command line cases: a folder with the word in capitals, one without it, and
    // below a plain file whose name contains it.
    QDir().mkpath(QString::fromStdString(root + "/Data/FOOD"));
    QDir().mkpath(QString::fromStdString(root + "/other"));
    QFile f(QString::fromStdString(root + "/food.txt"));
    f.open(QIODevice::WriteOnly);
    dataFolder().DataAliasName = "food";
    dataFolder().DataDir = defaultDir;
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
    // A text of one line has no line end; find() then gives npos and substr() takes the whole
    // text.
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
  // An argument counts only when "food" occurs in it, in small letters or capitals, and must then
  // be an existing folder; if not, the default stays and a warning is told. The result depends on
  // the folder chosen in the end: a bad argument with a good default still passes, and in the last
  // case both texts come, the argument's first.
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
      // rfind with position 0 tests only the beginning. substr(1) keeps the slash, so "~/other"
      // becomes the root followed by "/other".
      if (s.rfind("~", 0) == 0) s = f.root + s.substr(1);
      return cp932::fromUtf8(s);
    };
    std::vector<std::string> args;
    if (c.arg) args.push_back(home(c.arg));
    const std::string label = c.arg ? c.arg : "(none)";
    EXPECT_EQ(CheckDataFolder(args), c.ok) << label;
    EXPECT_EQ(dataFolder().DataDir, home(c.dataDir)) << label;
    EXPECT_EQ(f.toldFirstLines(), c.told) << label;
  }
}

TEST(CheckDataFolder, FoodIsFoundOnlyAtCharacterStarts) {
  Folders f;
  // "ｆ" is no "f", and a trail byte that happens to be "f" starts no match:
  // 0x8A66 is a double-byte character whose second byte is "f".
  const std::string trailF = "\x8A\x66ood";
  // The argument holds the CP932 bytes that the search walks over, while the folder is made under
  // its UTF-8 name on the next line. It really exists, so a wrong match would be taken up and show
  // as another DataDir.
  const std::string dir = cp932::fromUtf8(f.root) + "/" + trailF;
  QDir().mkpath(QString::fromStdString(f.root + "/" + cp932::toUtf8(trailF)));
  EXPECT_TRUE(CheckDataFolder({dir}));
  EXPECT_EQ(dataFolder().DataDir, cp932::fromUtf8(f.defaultDir));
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

  // Folders are compared after cleaning the path and not as texts, so the detour through ".." and
  // the closing slash must not count as a change.
  reg.setPath("food", cp932::fromUtf8(f.root) + "/kdata/../kdata/food/");  // the same folder, spelt otherwise
  EXPECT_TRUE(PrepareFolders(2, 0));
  EXPECT_TRUE(f.told().empty());

  reg.setPath("food", cp932::fromUtf8(f.root) + "/other");  // another folder: re-pointed, start again
  // False although the alias is already right by now: this start ends with a message, and the call
  // at the end of the test finds nothing left to change.
  EXPECT_FALSE(PrepareFolders(2, 0));
  EXPECT_EQ(*reg.path("food"), dir);
  ASSERT_EQ(f.told().size(), 1u);
  // rfind with position 0 compares only the beginning, which leaves the rest of the message free.
  // The whole text is printed if it differs.
  EXPECT_EQ(f.told()[0].rfind("ＢＤＥ ｴﾘｱｽ名を変更しました。\n実行を中止します。\n", 0), 0u) << f.told()[0];
  EXPECT_TRUE(PrepareFolders(2, 0));  // the next start passes
}

TEST(PrepareFolders, ModeKindAndWorkingFolders) {
  Folders f;
  // Mode 2 leads to kind 1 and the pictures of ImgSubDirShokuSh, mode 1 further down to kind 2 and
  // those of ImgSubDirKojin. The second argument is kept as the sub-mode. The three calls share
  // the globals, so the last one, with mode 5, must still show what the second left.
  ASSERT_TRUE(PrepareFolders(2, 0));
  EXPECT_EQ(konSession().KonMode, 2);
  EXPECT_EQ(konSession().KonSubMode, 0);
  EXPECT_EQ(konSession().KonKind, 1);
  EXPECT_EQ(konSession().KonKindDef, 1);
  EXPECT_EQ(dataFolder().ImgSubDirMoj, "/FoodBmp/Moj");
  EXPECT_EQ(dataFolder().ImgSubDirShokuSh, "/FoodBmp/食種");
  EXPECT_EQ(dataFolder().ImgSubDirKojin, "/FoodBmp/個人");
  EXPECT_EQ(dataFolder().CurImgSubDir, dataFolder().ImgSubDirShokuSh);
  // The program's drive is the settings folder, never the folder beside the program.
  EXPECT_EQ(dataFolder().KonDir, cp932::fromUtf8(settingsdir::path()) + "/Kon/");
  // KonDir ends in a slash, so "Temp/" is joined without another one. CookDir below ends without a
  // slash.
  EXPECT_EQ(dataFolder().KonTempDir, dataFolder().KonDir + "Temp/");
  EXPECT_TRUE(FolderIsThere(dataFolder().KonTempDir));
  EXPECT_EQ(dataFolder().ExeTempDir, cp932::fromUtf8(settingsdir::path()) + "/Temp/");
  EXPECT_TRUE(FolderIsThere(dataFolder().ExeTempDir));
  EXPECT_EQ(programPaths().CookDir, cp932::fromUtf8(f.root) + "/Documents/Cook");
  EXPECT_TRUE(FolderIsThere(programPaths().CookTxtDir));
  EXPECT_TRUE(FolderIsThere(programPaths().CookImgDir));

  ASSERT_TRUE(PrepareFolders(1, 7));
  EXPECT_EQ(konSession().KonMode, 1);
  EXPECT_EQ(konSession().KonSubMode, 7);
  EXPECT_EQ(konSession().KonKind, 2);
  EXPECT_EQ(dataFolder().CurImgSubDir, dataFolder().ImgSubDirKojin);

  ASSERT_TRUE(PrepareFolders(5, 0));  // another mode changes neither
  EXPECT_EQ(konSession().KonKind, 2);
  EXPECT_EQ(dataFolder().CurImgSubDir, dataFolder().ImgSubDirKojin);
}

TEST(PrepareFolders, AFolderThatCannotBeMadeIsToldAndStopsTheStart) {
  Folders f;
  QFile blocker(QString::fromStdString(f.root + "/Documents"));  // a file where the documents folder goes
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // Starts as true, so the false checked below can only come from the call. The failure must
  // arrive as a result and one message, not as an exception.
  bool ready = true;
  EXPECT_NO_THROW(ready = PrepareFolders(2, 0));
  EXPECT_FALSE(ready);
  ASSERT_EQ(f.told().size(), 1u);
  EXPECT_EQ(f.told()[0], "作業用フォルダ " + cp932::fromUtf8(f.root) +
                             "/Documents/Cook を作れませんでした。\n同じ名前のファイルがないか、書き込む権限があるかを確かめてください。");
}

TEST(DataFolders, PictureFoldersBesideTheDataFolder) {
  Folders f;
  ASSERT_TRUE(PrepareFolders(2, 0));  // sets the sub-folders
  // A fixed parent replaces the one from the temporary home, so the expected paths can be written
  // out in full.
  dataFolder().DataParentDir = "/home/u/kdata";
  EXPECT_EQ(ImageFolderOfKind(0), "/home/u/kdata/FoodBmp/Moj/");
  EXPECT_EQ(ImageFolderOfKind(1), "/home/u/kdata/FoodBmp/食種/");
  EXPECT_EQ(ImageFolderOfKind(2), "/home/u/kdata/FoodBmp/個人/");
  // A kind outside 0 to 2 has no sub-folder and gives the parent with a closing slash.
  EXPECT_EQ(ImageFolderOfKind(3), "/home/u/kdata/");
  CurImgDirSet("/FoodBmp/食種");
  EXPECT_EQ(dataFolder().CurImgDir, "/home/u/kdata/FoodBmp/食種/");
}

// --- the data file's check -------------------------------------------------------

namespace {

// A data folder whose day-menu lines fill trees of several pages.
struct CheckFolder {
  testtools::TempUserHome home;
  testtools::TempHome settings;
  std::string dir, file;  // UTF-8
  CheckFolder() {
    dir = home.path() + "/kdata/food";
    file = testtools::MakeKdFolder(dir);
    // The added lines make the KDays tree large enough to have leaf pages apart from its root,
    // which the cases with damage inside a table depend on.
    testtools::AddManyLines(file);
    dataFolder().DataAliasName = "food";
    dataFolder().DataDir = cp932::fromUtf8(dir);
    Dialogs::clearScript();
    Dialogs::clearHistory();
  }
  // The path is converted because the message texts are CP932; joined as UTF-8, Japanese letters
  // in it would come out garbled.
  std::string damaged() const {
    return "データファイル " + cp932::fromUtf8(file) +
           " が壊れています。\nバックアップ用のプログラム（Savrel）で、バックアップからデータを書き戻してください。";
  }
  // Told for a file that SQLite can open but that lacks this program's tables or layout. An empty
  // file belongs here too, since SQLite takes it for an empty database. The advice is another
  // folder and not a restore.
  std::string foreign() const {
    return "データファイル " + cp932::fromUtf8(file) + " は、このプログラムのデータの形式ではありません。\n" +
           "別のデータ用フォルダを指定してください。新しいデータ用フォルダを作るには、"
           "Ortalin --setup-only --data 新しいフォルダ --foods 食品成分表のCSVファイル を実行してください。";
  }
};

void resizeFile(const std::string& file, qint64 size) { QFile(QString::fromStdString(file)).resize(size); }
qint64 sizeOf(const std::string& file) { return QFileInfo(QString::fromStdString(file)).size(); }
// The unnamed connection closes at the end of the statement, so the change is in the file before a
// check opens it.
void sql(const std::string& file, const std::string& text) { db::Database(file, {false, 5000}).exec(text); }

// Sets the flag in the settings file of the backup program, where BackupProgramRestored() finds
// it. Writing "0" as well gives every case a known start.
void restoreFlagSet(bool on) { ini::write(IniFilePathOf("Savrel.EXE"), "書き戻した", "KakiModosiF", on ? "1" : "0"); }

}  // namespace

TEST(DataFileProblem, WhatTheStartsCheckAndTheWholeCheckFind) {
  enum Says { Nothing, Damaged, Foreign };
  struct Case {
    const char* what;
    // Receives the path of a sound file and spoils it. It runs once for each depth, every time on
    // a newly made file.
    std::function<void(const std::string& file)> spoil;
    Says everyStart, wholeFile;
  };
  // The two depths differ in one case only, a page inside a table, which the check at every start
  // does not reach. The first pages of tables and indexes are met by both. The cut at half the
  // pages leaves whole pages through integer division: 11 pages are 45056 bytes, 45056 / 4096 / 2
  // is 5, and 5 * 4096 leaves 20480 bytes.
  const Case cases[] = {
      {"a sound file", [](const std::string&) {}, Nothing, Nothing},
      {"no database at all",
       [](const std::string& f) {
         // Replaces the whole content with plain text. Without SQLite's header at the front the
         // library refuses the file as no database.
         QFile q(QString::fromStdString(f));
         q.open(QIODevice::WriteOnly | QIODevice::Truncate);
         q.write("these are no tables");
       },
       Damaged, Damaged},
      {"an empty file", [](const std::string& f) { resizeFile(f, 0); }, Foreign, Foreign},
      {"another program's database",
       [](const std::string& f) {
         // The old file goes first, so the new database holds the one table made here and none of
         // this program's.
         QFile::remove(QString::fromStdString(f));
         db::Database(f, {true, 5000}).exec("CREATE TABLE \"Notes\" (\"text\" TEXT)");
       },
       Foreign, Foreign},
      {"cut off after half its pages", [](const std::string& f) { resizeFile(f, sizeOf(f) / 4096 / 2 * 4096); }, Damaged,
       Damaged},
      {"cut off inside its last page", [](const std::string& f) { resizeFile(f, sizeOf(f) - 100); }, Damaged, Damaged},
      {"a page size SQLite never writes",
       [](const std::string& f) {
         QFile q(QString::fromStdString(f));
         q.open(QIODevice::ReadWrite);
         // Bytes 16 and 17 of an SQLite header give the page size, high byte first. 0x0300 is 768,
         // and a page size must be a power of two from 512 up.
         q.seek(16);
         q.write(QByteArray("\x03\x00", 2));
       },
       Damaged, Damaged},
      {"the first page of a table overwritten",
       [](const std::string& f) { testtools::SpoilPage(f, testtools::RootPage(f, "KDays")); }, Damaged, Damaged},
      {"the first page of an index overwritten",
       [](const std::string& f) { testtools::SpoilPage(f, testtools::RootPage(f, "ix_KDays")); }, Damaged, Damaged},
      // Found by a read of the rows (DamageInsideATableIsToldWhenARowOfItIsRead).
      {"a page inside a table overwritten",
       [](const std::string& f) { testtools::SpoilPage(f, testtools::LastLeafPage(f, "KDays")); }, Nothing, Damaged},
      {"a table missing", [](const std::string& f) { sql(f, "DROP TABLE \"SGun6\""); }, Foreign, Foreign},
      {"a field missing", [](const std::string& f) { sql(f, "ALTER TABLE \"KDays\" DROP COLUMN \"Yobi\""); }, Foreign,
       Foreign},
      {"another layout", [](const std::string& f) { sql(f, "PRAGMA user_version = 7"); }, Foreign, Foreign},
  };
  for (const Case& c : cases)
    for (const DataCheck depth : {DataCheck::EveryStart, DataCheck::WholeFile}) {
      CheckFolder f;
      // If the last leaf were the root itself, spoiling it would be noticed at every start and the
      // case of a page inside a table would test nothing of its own.
      ASSERT_GT(testtools::LastLeafPage(f.file, "KDays"), testtools::RootPage(f.file, "KDays"));
      c.spoil(f.file);
      const Says says = depth == DataCheck::EveryStart ? c.everyStart : c.wholeFile;
      const std::string expected = says == Nothing ? std::string() : says == Damaged ? f.damaged() : f.foreign();
      // The answer is a text and an empty one means no problem, so one comparison covers the
      // sound, the damaged and the foreign file.
      EXPECT_EQ(DataFileProblem(dataFolder().DataDir, depth), expected)
          << c.what << (depth == DataCheck::EveryStart ? " (every start)" : " (whole file)");
    }
}

TEST(DataFileProblem, DamageInsideATableIsToldWhenARowOfItIsRead) {
  CheckFolder f;
  testtools::SpoilPage(f.file, testtools::LastLeafPage(f.file, "KDays"));
  // The quick check lets this file pass, which is why the damage has to be noticed later, when the
  // rows are read.
  ASSERT_EQ(DataFileProblem(dataFolder().DataDir), "");
  std::vector<std::string> heard;
  db::setDamageListener([&](const std::string& path) { heard.push_back(path); });
  db::Database d(f.file, {false, 5000});
  db::Table lines(d, "KDays");
  lines.open();
  // Opening the table does not reach the spoilt page yet, so nothing has been met so far.
  EXPECT_FALSE(d.damageMet());
  try {
    // Walks the rows in order until the read comes to the spoilt leaf and throws. Reaching the end
    // would mean the damage went by unnoticed, so that counts as the failure.
    for (lines.first(); !lines.eof(); lines.next()) lines.fieldByName("Link").asInteger();
    ADD_FAILURE() << "every row read";
  } catch (const db::Error& e) {
    EXPECT_TRUE(e.damaged()) << e.what();
  }
  // The listener serves every connection and holds heard by reference, so it is taken off before
  // that vector goes out of scope.
  db::setDamageListener({});
  EXPECT_TRUE(d.damageMet());
  EXPECT_EQ(heard, std::vector<std::string>{f.file});
  // Errors that are no damage are no such word.
  EXPECT_THROW(d.exec("SELECT * FROM \"NoSuchTable\""), db::Error);
  // Code 1 is SQLite's general error, the one a missing table gives. It must not count as damage,
  // or a faulty statement would send the user to the backup.
  EXPECT_FALSE(db::Error("x", 1).damaged());
  EXPECT_TRUE(db::Error("x", 11).damaged());  // SQLITE_CORRUPT
  EXPECT_TRUE(db::Error("x", 26).damaged());  // SQLITE_NOTADB
}

TEST(CheckDataFile, TheWholeFileIsReadAfterARunThatDidNotEndCleanlyOrARestore) {
  struct Case {
    const char* what;
    bool marked, restored, spoiled;
    bool ok, restoredAfter;
  };
  // The spoilt page is one that the ordinary start does not read, so a refusal shows that the
  // whole file was read. Either the open mark or the restore flag is enough for that. The flag
  // goes out only when the check passes, so a bad restored file is checked in full at the next
  // start too.
  const Case cases[] = {
      {"an ordinary start reads the first pages only", false, false, true, true, false},
      {"after a run that did not end cleanly", true, false, true, false, false},
      {"after a restore", false, true, true, false, true},  // the flag stays while the file fails
      {"a restored file that is sound clears the flag", false, true, false, true, false},
      {"a sound file after a run that did not end cleanly", true, false, false, true, false},
  };
  for (const Case& c : cases) {
    CheckFolder f;
    if (c.spoiled) testtools::SpoilPage(f.file, testtools::LastLeafPage(f.file, "KDays"));
    // Leaves the mark as a run would that ended without clearing it. No case removes it, since the
    // check must leave it alone.
    if (c.marked) {
      ASSERT_TRUE(DataOpenMarkSet());
    }
    restoreFlagSet(c.restored);
    EXPECT_EQ(DataOpenMarkThere(), c.marked) << c.what;
    EXPECT_EQ(CheckDataFile(), c.ok) << c.what;
    EXPECT_EQ(BackupProgramRestored(), c.restoredAfter) << c.what;
    EXPECT_EQ(DataOpenMarkThere(), c.marked) << c.what << ": the check leaves the mark to the program";
    if (c.ok) {
      EXPECT_TRUE(Dialogs::history().empty()) << c.what;
    } else {
      // One message only, so the size is asserted before back() is used; on an empty history that
      // call would be undefined.
      ASSERT_EQ(Dialogs::history().size(), 1u) << c.what;
      EXPECT_EQ(Dialogs::history().back().type, Dialogs::MsgType::Warning) << c.what;
      EXPECT_EQ(Dialogs::history().back().text, f.damaged()) << c.what;
    }
  }
}

// A disk without room for the shared-memory file SQLite puts beside the data
// file: the start tells a full disk, with the folder to clear and the room
// left, never damage and never a restore, and the file stays byte for byte
// as it was; once there is room again, it passes the whole check.
TEST(CheckDataFile, AFullDiskIsToldAsAFullDiskNotAsADamagedFile) {
  // 8 << 20 bytes are 8 MiB, enough for the data folder and small enough to be filled up in a
  // test.
  testtools::SmallDisk disk(8 << 20);
  if (!disk.ready()) GTEST_SKIP() << "no file system of the test's own can be mounted here (" << disk.why() << ")";
  testtools::TempUserHome home;
  testtools::TempHome settings;
  const std::string dir = disk.path() + "/kdata/food";
  const std::string file = testtools::MakeKdFolder(dir);
  std::string before;
  // The copy for the later comparison is taken before the disk is filled, and the data file has to
  // be made before that as well, while there is still room.
  ASSERT_TRUE(fileio::readAll(file, before));
  ASSERT_TRUE(disk.fill());
  dataFolder().DataAliasName = "food";
  dataFolder().DataDir = cp932::fromUtf8(dir);
  const std::string full = DataDiskFullText(dataFolder().DataDir);
  for (const std::string& says : {std::string("ディスクに空きがない"), dataFolder().DataDir, std::string("空き 0 KB")})
    EXPECT_NE(full.find(says), std::string::npos) << cp932::toUtf8(full) << " / " << cp932::toUtf8(says);
  // The words of the damage message must not appear: a restore cannot help when only room is
  // missing, and it would write over good data.
  for (const std::string& never : {std::string("壊れて"), std::string("書き戻"), std::string("Savrel")})
    EXPECT_EQ(full.find(never), std::string::npos) << cp932::toUtf8(full);
  for (DataCheck depth : {DataCheck::EveryStart, DataCheck::WholeFile})
    EXPECT_EQ(cp932::toUtf8(DataFileProblem(dataFolder().DataDir, depth)), cp932::toUtf8(full)) << static_cast<int>(depth);
  EXPECT_FALSE(CheckDataFile());
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(cp932::toUtf8(Dialogs::history().back().text), cp932::toUtf8(full));
  std::string after;
  ASSERT_TRUE(fileio::readAll(file, after));
  // Comparing inside EXPECT_TRUE prints this one sentence on a failure instead of the contents of
  // two database files.
  EXPECT_TRUE(after == before) << "the data file changed";
  // Gives the room back. The same file then passes the whole check, which shows that the full disk
  // was the only thing wrong.
  disk.release();
  EXPECT_EQ(cp932::toUtf8(DataFileProblem(dataFolder().DataDir, DataCheck::WholeFile)), "");
}

TEST(CheckDataFile, TheOpenMarkLivesInTheSettingsFolder) {
  CheckFolder f;
  EXPECT_EQ(DataOpenMarkPath(), f.settings.file("Kd.sqlite3-open"));
  EXPECT_FALSE(DataOpenMarkThere());
  ASSERT_TRUE(DataOpenMarkSet());
  EXPECT_TRUE(DataOpenMarkThere());
  std::string held;
  ASSERT_TRUE(fileio::readAll(DataOpenMarkPath(), held));
  // The mark holds the UTF-8 path of the data file and a line end, so it also says which file was
  // open.
  EXPECT_EQ(held, f.file + "\n");
  DataOpenMarkClear();
  EXPECT_FALSE(DataOpenMarkThere());
}

// The work folders go where the user may write, whatever folder holds the
// program; one that cannot be made is told in Japanese with its path, and the
// start goes no further.
TEST(PrepareFolders, WorkFoldersLiveInTheSettingsFolderOrAreToldByPath) {
  struct Case {
    const char* name;
    const char* inTheWay;  // a file of this name in the settings folder, or null
    bool ready;
  };
  constexpr Case kCases[] = {
      {"the settings folder of the user", nullptr, true},
      {"a file named Kon in the way", "Kon", false},
      {"a file named Temp in the way", "Temp", false},
  };
  for (const Case& c : kCases) {
    Folders f;
    InitProgramFolders();
    const QString besideProgram = QString::fromStdString(syspath::toSys(programPaths().ExeDrive + "/Kon"));
    // A folder of that name may already stand beside the program, so the test compares before and
    // after and does not ask that it be absent.
    const bool wasBeside = QFileInfo::exists(besideProgram);
    const std::string settings = cp932::fromUtf8(settingsdir::path());
    if (c.inTheWay) {
      // A plain file of the same name makes the folder impossible to create. It closes at the end
      // of the block but stays on the disk until the fixture removes the settings folder.
      QFile block(QString::fromStdString(settingsdir::file(c.inTheWay)));
      ASSERT_TRUE(block.open(QIODevice::WriteOnly)) << c.name;
    }
    bool ready = false;
    EXPECT_NO_THROW(ready = PrepareFolders(2, 0)) << c.name;
    EXPECT_EQ(ready, c.ready) << c.name;
    EXPECT_EQ(QFileInfo::exists(besideProgram), wasBeside) << c.name << ": nothing is made beside the program";
    if (c.ready) {
      EXPECT_TRUE(f.told().empty()) << c.name;
      EXPECT_EQ(dataFolder().KonTempDir, settings + "/Kon/Temp/") << c.name;
      EXPECT_TRUE(FolderIsThere(dataFolder().KonTempDir)) << c.name;
    } else {
      ASSERT_EQ(f.told().size(), 1u) << c.name;
      // The message names the folder that failed first: with a file called Kon in the way it is
      // .../Kon and not .../Kon/Temp beneath it.
      EXPECT_EQ(f.told()[0], "作業用フォルダ " + settings + "/" + c.inTheWay +
                                 " を作れませんでした。\n同じ名前のファイルがないか、書き込む権限があるかを確かめてください。")
          << c.name;
    }
  }
}
