/*
 * Checks how menu photos are stored, renamed, copied, swapped, deleted and drawn, by running the
 * photo functions on real files in a temporary folder tree and on rows of a test database. A
 * typical test writes files, adds menu rows that name them, calls one function, then compares the
 * row's photo name, the folder listing and the file contents. A row's name and the file it points
 * to must stay in step even when a step fails. KonChange ties file work to a transaction: copies
 * are made at once, deletions wait for commit().
 */
#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "core/data/DataFolders.h"
#include "core/week/KonDbCal.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/KonZaiLine.h"
#include "core/records/KMBKonEiyou.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/text/Pdate.h"
#include "platform/Cp932.h"
#include "platform/SysPath.h"
#include "tests/common/MenuDbFixture.h"
#include "tests/common/TestTools.h"
#include "tests/core/KonDbCalFixture.h"

using namespace testtools;

namespace {

class KonPhoto : public KonPhotoFixture {};

// A folder no one may change, root included, while it lives (the immutable
// flag; without it, the read-only mode, which root passes over). ok() is
// false when neither holds.
class FrozenFolder {
 public:
  // Permission bits do not bind root, hence the flag. For other users the mode keeps read and
  // execute, so files inside can still be listed and opened, while creating, renaming or deleting
  // an entry fails.
  explicit FrozenFolder(const std::string& path) : path_(syspath::toQ(path)) {
    if (::geteuid() != 0) {
      QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
      ok_ = true;
      return;
    }
    ok_ = setFlag(true);
  }
  // Without this the folder's contents could not be removed afterwards. The flag is cleared only
  // if it was set here; the mode goes back to full owner access, not to whatever it was before.
  ~FrozenFolder() {
    if (::geteuid() == 0) {
      if (ok_) setFlag(false);
    } else {
      QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
  }
  FrozenFolder(const FrozenFolder&) = delete;
  FrozenFolder& operator=(const FrozenFolder&) = delete;
  bool ok() const { return ok_; }

 private:
  // Reads the folder's flags, changes the immutable bit alone and writes them back, so the other
  // flags survive. Gives false when the folder cannot be opened, the file system does not support
  // these flags, or the process lacks the right to set them.
  bool setFlag(bool on) {
    const int fd = ::open(path_.toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
  }
  QString path_;
  bool ok_ = false;
};

const TDateTime kJul12 = EncodeDate(2004, 7, 12);

// ---------------------------------------------------------------- storing

struct StoreCase {
  const char* what;
  int kind;
  const char* diet;
  const char* menuName;
  // Nonzero asks for a new name: a day menu's photo then leaves an existing file alone and takes
  // the next number, and a module's photo is named after the menu instead of the source.
  int rename;
  const char* source;       // bare name; "" = a source that does not exist
  bool sourceInTarget;      // the source already lies in the target folder
  std::vector<const char*> present;  // files already in the target folder
  const char* namedByMenu;  // a file that another menu's "メモ２" names
  const char* want;
  std::vector<const char*> wantFiles;
};

// Day names are joined from parts: 糖尿病食 gives 00002, 12 July 2004 gives 040712, 昼 gives 02, so
// 0000204071202 plus the source's extension. A taken day name gets 001 appended and keeps its own
// digits: 0000204071202001. For a module, a trailing three-digit number is replaced instead, so
// photo007 becomes photo001, while dish becomes dish001.
TEST_F(KonPhoto, StoreNamesAndCopiesByKind) {
  const StoreCase cases[] = {
      {"day menu: number, yymmdd, meal, extension", 1, "糖尿病食", "", 0, "pic.jpg", false, {}, "",
       "0000204071202.jpg", {"0000204071202.jpg"}},
      {"day menu: another menu's photo is kept", 1, "糖尿病食", "", 0, "pic.jpg", false, {"0000204071202.jpg"},
       "0000204071202.JPG", "0000204071202001.jpg", {"0000204071202.jpg", "0000204071202001.jpg"}},
      {"day menu: a file nobody names is replaced", 1, "糖尿病食", "", 0, "pic.jpg", false, {"0000204071202.jpg"}, "",
       "0000204071202.jpg", {"0000204071202.jpg"}},
      {"day menu: rename takes a free name", 1, "常食", "", 1, "pic.png", false, {"0000004071202.png"}, "",
       "0000004071202001.png", {"0000004071202.png", "0000004071202001.png"}},
      {"module already in its folder keeps its name", 0, "", "煮物", 0, "dish.jpg", true, {}, "", "dish.jpg",
       {"dish.jpg"}},
      {"module name taken is numbered 001", 0, "", "煮物", 0, "dish.jpg", false, {"dish.jpg"}, "", "dish001.jpg",
       {"dish.jpg", "dish001.jpg"}},
      {"module number replaced, not added", 0, "", "煮物", 0, "photo007.jpg", false, {"photo007.jpg"}, "",
       "photo001.jpg", {"photo001.jpg", "photo007.jpg"}},
      {"menu name with separators is one bare name", 0, "", "鶏/豚\\の煮物", 1, "dish.jpg", false, {}, "",
       "鶏_豚_の煮物.jpg", {"鶏_豚_の煮物.jpg"}},
      {"menu name that names no file gives the source's", 0, "", "..", 1, "dish.jpg", false, {}, "", "dish.jpg",
       {"dish.jpg"}},
      {"missing source stores nothing", 1, "常食", "", 0, "", false, {}, "", "", {}},
  };
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(tmp_.path()).removeRecursively();
    QDir().mkpath(tmp_.path());
    const std::string target = c.kind == 0 ? modDir() : dayDir();
    for (const char* p : c.present) writeFile(target + p, "old");
    TcKon k = dayRecord("昼", c.diet, kJul12, c.kind);
    if (c.kind == 0) k.KonName = c.menuName;
    // The other menu must exist before the store, since a taken name is replaced or numbered
    // depending on whether a row names the file. Its row says .JPG and the file .jpg, so the match
    // has to ignore case.
    const int other = *c.namedByMenu ? addMenu(dayRecord("昼", c.diet, kJul12), c.namedByMenu, c.kind) : 0;
    std::string source = (c.sourceInTarget ? target : srcDir()) + (*c.source ? c.source : "none.jpg");
    if (*c.source) writeFile(source, "new");

    EXPECT_EQ(PhotoStore(source, k, c.rename), c.want);
    std::vector<std::string> want(c.wantFiles.begin(), c.wantFiles.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(files(target), want);
    if (*c.want) {
      EXPECT_EQ(readFile(target + c.want), "new");
    }
    if (*c.namedByMenu) {
      // present[0] is taken to be the file the other menu names, so a case that fills namedByMenu
      // must list that file first.
      EXPECT_EQ(readFile(target + c.present[0]), "old");
    }
    EXPECT_EQ(dietTypes().CurShokuShNo, 0);
    EXPECT_EQ(files(syspath::fromSys(tmp_.path().toStdString())), std::vector<std::string>{}) << "nothing beside the image folders";
    // Left in place, the row would protect its file in the next case, which expects the same name
    // to be replaced.
    if (other) KonDelete(other, c.kind);
  }
}

// The current diet type is set to 1, but the names must not follow it: 糖尿病食 gives 00002, and an
// unknown type gives 00000, not 00001. For kind 0 the result is the source's name without folder
// and extension.
TEST_F(KonPhoto, FileNamesOfDayMenusFollowTheirOwnDietType) {
  dietTypes().CurShokuShNo = 1;
  EXPECT_EQ(PhotoFileName(1, 2, "x.jpg", kJul12, "糖尿病食"), "0000204071202");
  EXPECT_EQ(PhotoFileName(1, 4, "x.jpg", EncodeDate(2010, 1, 5), "不明食"), "0000010010504");
  EXPECT_EQ(PhotoFileName(0, 2, "/a/b/煮物.jpg", kJul12, ""), "煮物");
  EXPECT_EQ(KonPhotoBaseName(KonDayKeyMake("夕", "軟菜食", 0, 1, kJul12)), "0000104071203");
  EXPECT_EQ(KonPhotoBaseName(KonDayKeyMake("夕", "軟菜食", 0, 0, kJul12)), "");
  EXPECT_EQ(dietTypes().CurShokuShNo, 1);
}

// The copy is named for its destination: 軟菜食, 14 July and meal 3 give 00001 + 040714 + 03. The
// source file stays for its own menu. No photo, a missing file and an unknown link all give "".
TEST_F(KonPhoto, CopyForKindGivesTheCopyItsOwnFile) {
  writeFile(dayDir() + "0000004071201.jpg", "photo");
  const int link = addMenu(dayRecord("朝", "常食", kJul12), "0000004071201.jpg");
  const int bare = addMenu(dayRecord("昼", "常食", kJul12), "");
  const int gone = addMenu(dayRecord("夕", "常食", kJul12), "gone.jpg");
  dietTypes().CurShokuShNo = 2;

  EXPECT_EQ(PhotoCopyForKind(link, 1, 1, "軟菜食", 3, kJul12 + 2), "0000104071403.jpg");
  EXPECT_EQ(readFile(dayDir() + "0000104071403.jpg"), "photo");
  EXPECT_EQ(readFile(dayDir() + "0000004071201.jpg"), "photo");
  EXPECT_EQ(dietTypes().CurShokuShNo, 2);
  EXPECT_EQ(PhotoCopyForKind(bare, 1, 1, "軟菜食", 3, kJul12 + 2), "");
  EXPECT_EQ(PhotoCopyForKind(gone, 1, 1, "軟菜食", 3, kJul12 + 2), "");
  EXPECT_EQ(PhotoCopyForKind(9999, 1, 1, "軟菜食", 3, kJul12 + 2), "");
}

TEST_F(KonPhoto, Copy2FolderRefusesNamesThatLeaveTheFolder) {
  writeFile(srcDir() + "a.jpg", "a");
  EXPECT_EQ(PhotoCopy2Folder(srcDir() + "a.jpg", dayDir(), 1, "../a.jpg"), "");
  EXPECT_EQ(PhotoCopy2Folder(srcDir() + "none.jpg", dayDir(), 1, "b.jpg"), "");
  EXPECT_EQ(PhotoCopy2Folder(srcDir() + "a.jpg", dayDir(), 1, "b.jpg"), "b.jpg");
  EXPECT_EQ(readFile(dayDir() + "b.jpg"), "a");
}

// ---------------------------------------------------------------- moving with the menus

TEST_F(KonPhoto, RenameCopiesToTheNewPositionAndTheOldFileGoesAfterTheCommit) {
  // The record moved to 13 July fits the name 00000 + 040713 + 02. KonPhotoRename copies the file
  // and returns the new name, which the caller has to write to the row; the old file is left to
  // the change.
  writeFile(dayDir() + "old.jpg", "a");
  const TcKon moved = dayRecord("昼", "常食", kJul12 + 1);
  KonChange change(1);
  EXPECT_EQ(KonPhotoRename(moved, "old.jpg", change), "0000004071302.jpg");
  EXPECT_EQ(readFile(dayDir() + "0000004071302.jpg"), "a");
  EXPECT_EQ(readFile(dayDir() + "old.jpg"), "a") << "kept until the change commits";
  // A photo that already fits stays; a numbered one too.
  EXPECT_EQ(KonPhotoRename(moved, "0000004071302.jpg", change), "0000004071302.jpg");
  writeFile(dayDir() + "0000004071302001.jpg", "b");
  EXPECT_EQ(KonPhotoRename(moved, "0000004071302001.jpg", change), "0000004071302001.jpg");
  // A taken name: the next free one.
  writeFile(dayDir() + "x.jpg", "x");
  EXPECT_EQ(KonPhotoRename(moved, "x.jpg", change), "0000004071302002.jpg");
  // A missing file, or a name that would leave the folder, gives "".
  EXPECT_EQ(KonPhotoRename(moved, "none.jpg", change), "");
  // The file really exists one level up, so "" shows that the path was refused, not that nothing
  // was found.
  writeFile(syspath::fromSys(tmp_.path().toStdString()) + "/FoodBmp/outside.jpg", "o");
  EXPECT_EQ(KonPhotoRename(moved, "../outside.jpg", change), "");
  EXPECT_EQ(readFile(syspath::fromSys(tmp_.path().toStdString()) + "/FoodBmp/outside.jpg"), "o");
  change.commit();
  // No menu names the old files: they go with the commit.
  EXPECT_EQ(readFile(dayDir() + "old.jpg"), "<missing>");
  EXPECT_EQ(readFile(dayDir() + "x.jpg"), "<missing>");
}

// Row and files have to roll back together: a row back at old.jpg with that file deleted would
// lose the picture, and a leftover copy would belong to no menu.
TEST_F(KonPhoto, AChangeThatDoesNotCommitRemovesItsCopiesAndKeepsTheOldFiles) {
  writeFile(dayDir() + "old.jpg", "a");
  const int link = addMenu(dayRecord("朝", "常食", kJul12), "old.jpg");
  {
    KonChange change(1);
    TcKon k = KonHeadRead(link, 1);
    k.MakeDate = kJul12 + 1;
    k.Memo2 = KonPhotoRename(k, k.Memo2, change);
    // Had the rename kept old.jpg, the checks after the block would pass without testing a
    // rollback.
    ASSERT_NE(k.Memo2, "old.jpg");
    KonHeadUpdate(k, 1);
  }  // left without commit, as by a failure
  EXPECT_EQ(photoOf(link), "old.jpg");
  EXPECT_EQ(files(dayDir()), std::vector<std::string>{"old.jpg"});
}

// KonPhotoFix brings one menu's file and row to the fitting name, here 0000104071203 for 夕, 軟菜食
// and 12 July, and returns the name the row then holds. The key is read once and still finds the
// row after its photo name changes.
TEST_F(KonPhoto, FixStoresTheNameTheFileEndsWith) {
  const int link = addMenu(dayRecord("夕", "軟菜食", kJul12), "p.jpg");
  const TKonDayKey key = KonDayKeyRead(link, 1);
  writeFile(dayDir() + "p.jpg", "p");
  EXPECT_EQ(KonPhotoPath(key), dayDir() + "p.jpg");
  EXPECT_EQ(KonPhotoFix(key, dayDir() + "p.jpg"), "0000104071203.jpg");
  EXPECT_EQ(photoOf(link), "0000104071203.jpg");
  EXPECT_EQ(readFile(dayDir() + "0000104071203.jpg"), "p");

  // A move that fails (the name is another file's) keeps the old name in the row.
  writeFile(dayDir() + "q.png", "q");
  // The fitting name for a .png is now occupied. Unlike KonPhotoRename, the fix takes no number
  // then, and leaves both files and the row alone.
  writeFile(dayDir() + "0000104071203.png", "other");
  KonPhotoNameSet(1, link, "q.png");
  EXPECT_EQ(KonPhotoFix(key, dayDir() + "q.png"), "q.png");
  EXPECT_EQ(photoOf(link), "q.png");
  EXPECT_EQ(readFile(dayDir() + "0000104071203.png"), "other");
  EXPECT_EQ(readFile(dayDir() + "q.png"), "q");

  EXPECT_EQ(KonPhotoFix(key, dayDir() + "none.jpg"), "");
  EXPECT_EQ(photoOf(link), "");
  EXPECT_EQ(KonPhotoPath(key), "");
}

TEST_F(KonPhoto, FailedMoveInReadOnlyFolderKeepsTheOldName) {
  writeFile(dayDir() + "r.jpg", "r");
  const int link = addMenu(dayRecord("朝", "常食", kJul12), "r.jpg");
  {
    // GTEST_SKIP returns from the test, and the destructor still thaws the folder on that path.
    FrozenFolder frozen(dayDir());
    if (!frozen.ok()) GTEST_SKIP() << "the folder cannot be made unchangeable here";
    KonChange change(1);
    // A failed copy gives back the old name, because the file is still there under it; "" is kept
    // for a source that is missing or refused.
    EXPECT_EQ(KonPhotoRename(dayRecord("朝", "常食", kJul12 + 3), "r.jpg", change), "r.jpg");
    EXPECT_EQ(KonPhotoFix(KonDayKeyRead(link, 1), dayDir() + "r.jpg"), "r.jpg");
  }
  EXPECT_EQ(photoOf(link), "r.jpg");
  EXPECT_EQ(readFile(dayDir() + "r.jpg"), "r");
}

// The name follows the position and the extension follows the file: menu a on 12 July gets b's
// picture as 0000004071202.png, and b on 13 July gets a's as 0000004071302.jpg. Listing the whole
// folder would also reveal a leftover old or temporary file.
TEST_F(KonPhoto, SwapHandsEachFileToTheOtherMenu) {
  writeFile(dayDir() + "old_a.jpg", "a");
  writeFile(dayDir() + "old_b.png", "b");
  const int a = addMenu(dayRecord("昼", "常食", kJul12), "old_a.jpg");
  const int b = addMenu(dayRecord("昼", "常食", kJul12 + 1), "old_b.png");
  const int c = addMenu(dayRecord("夕", "常食", kJul12 + 1), "");

  ASSERT_TRUE(KonPhotoSwap(KonDayKeyRead(a, 1), KonDayKeyRead(b, 1)));
  EXPECT_EQ(photoOf(a), "0000004071202.png");
  EXPECT_EQ(photoOf(b), "0000004071302.jpg");
  EXPECT_EQ(readFile(dayDir() + "0000004071202.png"), "b");
  EXPECT_EQ(readFile(dayDir() + "0000004071302.jpg"), "a");
  EXPECT_EQ(files(dayDir()), (std::vector<std::string>{"0000004071202.png", "0000004071302.jpg"}));

  // With a menu that has no photo, the photo simply changes hands.
  ASSERT_TRUE(KonPhotoSwap(KonDayKeyRead(c, 1), KonDayKeyRead(a, 1)));
  // c is 夕 on 13 July, so the name ends in 03; a is left with "" since c had nothing to give back.
  EXPECT_EQ(photoOf(c), "0000004071303.png");
  EXPECT_EQ(photoOf(a), "");
  EXPECT_EQ(readFile(dayDir() + "0000004071303.png"), "b");
  EXPECT_EQ(files(dayDir()), (std::vector<std::string>{"0000004071302.jpg", "0000004071303.png"}));
}

// The trigger aborts an UPDATE of b's row that changes メモ２, so the swap fails in the database and
// any file work done by then has to be undone. IS NOT, unlike <>, also compares null names.
TEST_F(KonPhoto, ASwapThatFailsLeavesEachMenuWithItsOwnPhoto) {
  writeFile(dayDir() + "old_a.jpg", "a");
  writeFile(dayDir() + "old_b.png", "b");
  const int a = addMenu(dayRecord("昼", "常食", kJul12), "old_a.jpg");
  const int b = addMenu(dayRecord("昼", "常食", kJul12 + 1), "old_b.png");
  // B's new name cannot be written.
  f.db.exec("CREATE TRIGGER refuse BEFORE UPDATE ON \"KDay\" WHEN OLD.\"献立Link\" = " + std::to_string(b) +
            " AND NEW.\"メモ２\" IS NOT OLD.\"メモ２\" BEGIN SELECT RAISE(ABORT, 'full'); END");
  // Starts as true so that an exception, which leaves it unassigned, fails the check for false as
  // well.
  bool swapped = true;
  try {
    swapped = KonPhotoSwap(KonDayKeyRead(a, 1), KonDayKeyRead(b, 1));
  } catch (const std::exception&) {
    ADD_FAILURE() << "the failure left the swap";
  }
  f.db.exec("DROP TRIGGER refuse");
  EXPECT_FALSE(swapped);
  EXPECT_EQ(readFile(dayDir() + photoOf(a)), "a");
  EXPECT_EQ(readFile(dayDir() + photoOf(b)), "b");
  EXPECT_EQ(files(dayDir()), (std::vector<std::string>{"old_a.jpg", "old_b.png"}));
}

TEST_F(KonPhoto, AFileAnotherMenuStillNamesIsCopiedNotMoved) {
  // Two menus name one file (a copy made before copies had files of their own).
  writeFile(dayDir() + "shared.jpg", "s");
  const int keeper = addMenu(dayRecord("朝", "常食", kJul12 + 5), "shared.jpg");
  const int mover = addMenu(dayRecord("昼", "常食", kJul12), "shared.jpg");
  const int other = addMenu(dayRecord("昼", "常食", kJul12 + 1), "");
  // The cases run in order on the same rows, each starting with mover naming shared.jpg. The
  // rename case writes no row, so the fix can follow directly; the fix does rewrite mover's row,
  // so the swap case first sets the name back.
  struct Case {
    const char* what;
    std::function<std::string()> act;
  } cases[] = {
      {"rename", [&] {
         KonChange change(1);
         const std::string now = KonPhotoRename(KonHeadRead(mover, 1), "shared.jpg", change);
         change.commit();
         return now;
       }},
      {"fix", [&] { return KonPhotoFix(KonDayKeyRead(mover, 1), dayDir() + "shared.jpg"); }},
      {"swap", [&] {
         KonPhotoNameSet(1, mover, "shared.jpg");
         KonPhotoSwap(KonDayKeyRead(mover, 1), KonDayKeyRead(other, 1));
         return photoOf(other);
       }},
  };
  for (const Case& c : cases) {
    const std::string now = c.act();
    EXPECT_NE(now, "shared.jpg") << c.what;
    EXPECT_EQ(readFile(dayDir() + now), "s") << c.what;
    EXPECT_EQ(readFile(dayDir() + "shared.jpg"), "s") << c.what;  // the keeper's picture stays
    EXPECT_EQ(photoOf(keeper), "shared.jpg") << c.what;
    // Clears this case's copies, so that the next case finds its target name free.
    for (const std::string& f : files(dayDir()))
      if (f != "shared.jpg") QFile::remove(syspath::toQ(dayDir() + f));
  }
}

// ---------------------------------------------------------------- unused photos

TEST_F(KonPhoto, UnusedDeleteRemovesOnlyFilesNoMenuNames) {
  const testtools::TempTrash bin;
  writeFile(dayDir() + "A.JPG", "a");  // named "a.jpg" by a row written on Windows
  writeFile(dayDir() + "b.jpg", "b");
  writeFile(dayDir() + "c.jpg", "c");
  addMenu(dayRecord("朝", "常食", kJul12), "a.jpg");
  addMenu(dayRecord("昼", "常食", kJul12), "b.jpg");

  // Answering No keeps all three files and gives 0: the result counts files deleted, not files
  // found.
  Dialogs::setNextAnswer(Dialogs::No);
  EXPECT_EQ(PhotoUnusedDelete(1), 0);
  EXPECT_EQ(files(dayDir()).size(), 3u);

  Dialogs::clearHistory();
  Dialogs::setNextAnswer(Dialogs::Yes);
  EXPECT_EQ(PhotoUnusedDelete(1), 1);
  EXPECT_EQ(files(dayDir()), (std::vector<std::string>{"A.JPG", "b.jpg"}));
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(Dialogs::history()[0].text, "全 3件中 1 件の未使用の料理写真があります。\n削除してよろしいですか？");

  Dialogs::clearHistory();
  // Nothing is unused now, so a notice takes the place of the question and no answer is prepared.
  EXPECT_EQ(PhotoUnusedDelete(1), 0);
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(Dialogs::history()[0].text, "削除すべきﾃﾞ-ﾀは、有りません！");
  EXPECT_EQ(files(dayDir()).size(), 2u);
}

// A row's photo name finds its file by one rule in every reader: the name as
// it stands, else the file that equals it without regard to case. Through a
// move of each menu and the unused scan, no file a menu shows is offered, and
// the one nobody names goes to the trash.
TEST_F(KonPhoto, EveryReaderFindsARowsPhotoTheSameWay) {
  const testtools::TempTrash bin;
  struct Case {
    const char* what;
    const char* onDisk;  // nullptr: no file
    const char* row;
    const char* secondRow;  // a second menu naming the same file, nullptr: none
  };
  const Case cases[] = {
      {"same case", "a.jpg", "a.jpg", nullptr},
      {"another case", "Photo.JPG", "photo.jpg", nullptr},
      {"missing", nullptr, "gone.jpg", nullptr},
      {"named by two menus", "Two.jpg", "two.JPG", "Two.jpg"},
  };
  writeFile(dayDir() + "stray.jpg", "stray");
  struct Moved {
    const Case* c;
    int link, second;
  };
  std::vector<Moved> menus;
  int day = 0;
  for (const Case& c : cases) {
    // The content is the case's own title, so a picture read later shows which case it came from.
    if (c.onDisk) writeFile(dayDir() + c.onDisk, c.what);
    const int link = addMenu(dayRecord("朝", "常食", kJul12 + day++), c.row);
    const int second = c.secondRow ? addMenu(dayRecord("朝", "常食", kJul12 + day++), c.secondRow) : 0;
    menus.push_back({&c, link, second});
  }
  for (const Moved& m : menus) {
    SCOPED_TRACE(m.c->what);
    {
      KonChange change(1);
      // Adding the link to the date gives each menu its own target, beyond the five days filled
      // above.
      ASSERT_TRUE(KonDayMove(1, m.link, 2, "常食", kJul12 + 20 + m.link, change));
      change.commit();
    }
    const std::string path = KonPhotoPath(KonDayKeyRead(m.link, 1));
    if (!m.c->onDisk) {
      EXPECT_EQ(path, "");
      continue;
    }
    EXPECT_EQ(readFile(path), m.c->what) << "the moved menu still shows its picture";
    // The first menu's move must have copied the shared file, since this second menu still names
    // it.
    if (m.second) EXPECT_EQ(readFile(KonPhotoPath(KonDayKeyRead(m.second, 1))), m.c->what);
  }
  EXPECT_EQ(PhotoUnusedList(1), std::vector<std::string>{"stray.jpg"});
  Dialogs::setNextAnswer(Dialogs::Yes);
  EXPECT_EQ(PhotoUnusedDelete(1), 1);
  EXPECT_FALSE(QFile::exists(syspath::toQ(dayDir() + "stray.jpg")));
  EXPECT_EQ(readFile(cp932::fromUtf8(bin.files()) + "stray.jpg"), "stray") << "deleted through the trash";
  EXPECT_EQ(PhotoUnusedList(1), std::vector<std::string>{});
}

// ---------------------------------------------------------------- photo cells

class FakeCell : public KonPhotoCell {
 public:
  std::string text;
  bool loads = true;
  bool filled = false;
  std::string drawn;
  std::string Text(int, int) const override { return text; }
  void Fill() override { filled = true; }
  bool DrawPicture(const std::string& path, int) override {
    if (loads) drawn = path;
    return loads;
  }
};

// def goes in as true and comes back false only when a picture was drawn, so a failed load, a
// missing file and an empty text leave the drawing to the default. The cell is filled in all five
// cases.
TEST_F(KonPhoto, CellDrawsOnlyPicturesOfTheImageFolder) {
  writeFile(dayDir() + "a.jpg", "a");
  struct Case {
    const char* text;
    bool loads;
    bool wantDefault;
    std::string wantDrawn;
  };
  const Case cases[] = {
      {"a.jpg", true, false, dayDir() + "a.jpg"},
      {"a.jpg", false, true, ""},
      {"../../a.jpg", true, false, dayDir() + "a.jpg"},  // reduced to its bare name
      {"none.jpg", true, true, ""},
      {"", true, true, ""},
  };
  for (const Case& c : cases) {
    FakeCell cell;
    cell.text = c.text;
    cell.loads = c.loads;
    bool def = true;
    PhotoCellDraw(cell, 0, 1, 1, 1, def);
    EXPECT_TRUE(cell.filled) << c.text;
    EXPECT_EQ(def, c.wantDefault) << c.text;
    EXPECT_EQ(cell.drawn, c.wantDrawn) << c.text;
  }
}

}  // namespace
