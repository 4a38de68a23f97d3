/*
 * Checks path handling, file and folder operations and the choice of the settings folder, mostly
 * against real files in temporary folders. Narrow literals are CP932, so many path cases turn on
 * characters whose second byte is 0x5C, the code of the backslash. Tests that depend on the user's
 * folders first point HOME, XDG_DATA_HOME or ORTALIN_HOME into a temporary folder, and must do so
 * before the first call that looks there. Within the longer tests the steps build on each other:
 * what one call leaves on disk is the starting point of the next.
 */
#include "platform/Shell.h"
#include "platform/FileIo.h"
#include "platform/IniFile.h"
#include "platform/SettingsDir.h"
#include "platform/SysPath.h"

#include "common/TestTools.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testtools::EnvVar;

namespace {

// ASSERT_TRUE needs a void function and leaves only this one, so a failed write is reported but
// the calling test runs on.
void put(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  ASSERT_TRUE(fileio::writeAllAtomic(p.string(), text));
}

// The result of readAll is dropped. The callers compare with non-empty text, so a missing file
// shows up as a failed comparison.
std::string slurp(const fs::path& p) {
  std::string s;
  fileio::readAll(p.string(), s);
  return s;
}

// A temporary home folder with its own trash ($XDG_DATA_HOME/Trash).
struct TrashHome {
  // The order of the members matters: root is built from tmp, and both variables are built from
  // root.
  QTemporaryDir tmp;
  fs::path root{tmp.path().toStdString()};
  EnvVar home{"HOME", (root / "home").string()};
  EnvVar data{"XDG_DATA_HOME", (root / "home/.local/share").string()};
  TrashHome() { fs::create_directories(root / "home/.local/share"); }
  fs::path trashFiles() const { return root / "home/.local/share/Trash/files"; }
};

}  // namespace

TEST(SysPath, SeparatorsAndDoubleByteCharacters) {
  EXPECT_EQ(syspath::toSys("C:\\T\\kon.txt"), "C:/T/kon.txt");
  // "表" ends in the byte 0x5C; it is a character, not a separator.
  EXPECT_EQ(syspath::toSys("表\\表.txt"), "\xE8\xA1\xA8/\xE8\xA1\xA8.txt");
  EXPECT_FALSE(syspath::endsWithSeparator("表"));
  // The bytes are 0x95 0x5C 0x5C: the first 0x5C completes the character, the second is the
  // separator.
  EXPECT_TRUE(syspath::endsWithSeparator("表\\"));
  EXPECT_EQ(syspath::join("/a/", "b"), "/a/b");
  // The folder's last byte is 0x5C, yet a slash must still be added; a check of that byte alone
  // would give "表b".
  EXPECT_EQ(syspath::join("表", "b"), "表/b");
  // An empty folder adds no slash, which would turn a relative name into one at the root.
  EXPECT_EQ(syspath::join("", "b"), "b");
}

TEST(SysPath, QtFileClassesSeeTheSystemPath) {
  EXPECT_EQ(syspath::toQ("C:\\表\\献立.txt"), QStringLiteral(u"C:/表/献立.txt"));
  EXPECT_EQ(syspath::fromQ(QStringLiteral(u"/写真/表.jpg")), "/写真/表.jpg");
  // Half-width kana are single bytes in CP932 and the voicing mark is a character of its own, so
  // composing the two on the way would change the name.
  EXPECT_EQ(syspath::fromQ(syspath::toQ("ｶﾞﾊﾟ/～")), "ｶﾞﾊﾟ/～");
}

// The result is what follows the last separator or the drive's colon, and "." or ".." in that
// place gives nothing. "ソ表\" is 0x83 0x5C 0x95 0x5C 0x5C: only the last 0x5C separates, so the
// name after it is empty.
TEST(SysPath, BareNameKeepsNothingOfAFolderOrADrive) {
  struct Case { const char* in; const char* out; };
  const Case cases[] = {
      {"a.jpg", "a.jpg"},
      {"/x/y/a.jpg", "a.jpg"},
      {"C:\\kdata\\img\\a.jpg", "a.jpg"},
      {"C:a.jpg", "a.jpg"},
      {"..\\..\\etc/passwd", "passwd"},
      {"表.jpg", "表.jpg"},        // 0x95 0x5C: the trail byte is no separator
      {"写真\\表", "表"},
      {"ソ表\\", ""},
      {"dir/", ""},
      {".", ""},
      {"..", ""},
      {"a/..", ""},
      {"C:..", ""},
      {"...", "..."},
      {".jpg", ".jpg"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(syspath::bareName(c.in), c.out) << c.in;
}

// Names from data joined to a folder: a name that would end outside the folder
// gives no path at all; a bare name is one of its own.
TEST(SysPath, JoinsNeverLeaveTheirFolder) {
  struct Case {
    const char* name;
    bool inside;  // join gives a path below the folder
    bool bare;    // a file name of its own
  };
  // What counts is the depth reached on the way: "sub/../a.txt" goes 1, 0, 1 and stays inside,
  // while "sub/../../a.txt" falls to -1. The empty name stands for the folder itself, so it is
  // inside but not bare.
  constexpr Case kProbes[] = {
      {"a.txt", true, true},
      {"表.txt", true, true},        // trail byte 0x5C, no separator
      {"...", true, true},
      {"a..b", true, true},
      {"sub/a.txt", true, false},
      {"sub\\a.txt", true, false},
      {"./a.txt", true, false},
      {"sub/../a.txt", true, false},
      {"", true, false},
      {"..", false, false},
      {"../a.txt", false, false},
      {"..\\a.txt", false, false},
      {"sub/../../a.txt", false, false},
      {"/etc/passwd", false, false},
      {"\\etc\\passwd", false, false},
      {"C:\\a.txt", false, false},
      {"C:a.txt", false, false},
      {"表\\..\\..\\a", false, false},  // the "\\" after 表 is a separator of its own
  };
  for (const Case& c : kProbes) {
    EXPECT_EQ(syspath::staysInside(c.name), c.inside) << c.name;
    // join reports a refusal by an empty result, so callers have to test for it before they use
    // the path.
    EXPECT_EQ(syspath::join("/data/img", c.name).empty(), !c.inside) << c.name;
    EXPECT_EQ(syspath::isBareName(c.name), c.bare) << c.name;
    if (c.inside) {
      // toSys comes first because std::filesystem on POSIX takes a backslash for an ordinary
      // character and would not split "sub\a.txt".
      const std::string joined = syspath::toSys(syspath::join("/data/img", c.name));
      EXPECT_TRUE(std::filesystem::path(joined).lexically_normal().string().starts_with("/data/img")) << c.name;
    }
  }
}

TEST(Shell, ParentFolderOfAPath) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A trailing slash is not a level of its own: "/home/u/kdata/food/" has the same parent as the
  // path without it, whereas fs::path::parent_path would only drop the slash.
  const Case cases[] = {
      {"/home/u/kdata/food", "/home/u/kdata"},
      {"/home/u/kdata/food/", "/home/u/kdata"},
      {"/home/u/写真/表", "/home/u/写真"},  // "表" ends in the byte of "\"
      {"/home", "/"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(syspath::parentFolder(c.in), c.out) << c.in;
}

TEST(Shell, ProtectedFolders) {
  QTemporaryDir tmp;
  const std::string home = tmp.path().toStdString() + "/home";
  fs::create_directories(home + "/data");
  EnvVar h("HOME", home);
  const std::string prog = settingsdir::programDir();
  struct Case { std::string path; bool isProtected; };
  // The path is resolved before it is judged, so "data/.." counts as the home folder. Protection
  // reaches upwards, to folders that hold a protected one, but not down to the data below the home
  // folder, whether that exists or not.
  const Case cases[] = {
      {"", true},
      {"/", true},
      {"//", true},
      {home, true},
      {home + "/", true},
      {home + "/data/..", true},
      {tmp.path().toStdString(), true},  // holds the home folder
      {prog, true},
      {fs::path(prog).parent_path().string(), true},
      {home + "/data", false},
      {home + "/missing/deeper", false},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::isProtected(c.path), c.isProtected) << c.path;
}

TEST(Shell, HoldsComparesCanonicalFolders) {
  QTemporaryDir tmp;
  const std::string t = tmp.path().toStdString();
  fs::create_directories(t + "/a/b");
  fs::create_directories(t + "/ab");
  fs::create_directory_symlink(t + "/a/b", t + "/link");
  struct Case { std::string outer, inner; bool holds; };
  // A folder holds itself, and an empty path on either side holds nothing. The row with ".."
  // climbs from a/b back to the top and down again to a/b/c, so it ends below a.
  const Case cases[] = {
      {t + "/a", t + "/a", true},
      {t + "/a/", t + "/a", true},
      {t + "/a", t + "/a/b", true},
      {t + "/a", t + "/a/b/../../a/b/c", true},  // below, though not there yet
      {t + "/a", t + "/link", true},             // a link is where it points
      {t + "/a/b", t + "/a", false},
      {t + "/a", t + "/ab", false},              // a longer name is no sub-folder
      {"", t + "/a", false},
      {t + "/a", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::holds(c.outer, c.inner), c.holds) << c.outer << " / " << c.inner;
}

TEST(Shell, TrashTakesFoldersAndFilesAndRefusesProtectedOnes) {
  TrashHome th;
  const fs::path data = th.root / "home/data";
  put(data / "sub/a.txt", "a");
  put(th.root / "home/b.txt", "b");
  std::string err;
  ASSERT_TRUE(shell::trash(data.string(), &err)) << err;
  EXPECT_FALSE(fs::exists(data));
  EXPECT_EQ(slurp(th.trashFiles() / "data/sub/a.txt"), "a");
  EXPECT_TRUE(fs::exists(th.root / "home/.local/share/Trash/info/data.trashinfo"));
  const std::string info = slurp(th.root / "home/.local/share/Trash/info/data.trashinfo");
  // rfind with position 0 is a test for the beginning; the date itself changes from run to run and
  // is left out.
  EXPECT_EQ(info.rfind("[Trash Info]\nPath=" + data.string() + "\nDeletionDate=", 0), 0u) << info;

  put(data / "again.txt", "2");  // the same name again: kept apart, nothing overwritten
  // The trailing slash must not cost the folder its name: it arrives as "data.2", since "data" is
  // taken.
  ASSERT_TRUE(shell::trash(data.string() + "/", &err)) << err;
  EXPECT_EQ(slurp(th.trashFiles() / "data.2/again.txt"), "2");
  EXPECT_EQ(slurp(th.trashFiles() / "data/sub/a.txt"), "a");

  ASSERT_TRUE(shell::trashAll({(th.root / "home/b.txt").string()}, &err)) << err;
  EXPECT_FALSE(fs::exists(th.root / "home/b.txt"));

  // Three refusals: a protected folder, an item that does not exist, and the root.
  EXPECT_FALSE(shell::trash((th.root / "home").string(), &err));
  EXPECT_TRUE(fs::exists(th.root / "home"));
  EXPECT_FALSE(shell::trash((th.root / "home/nothing").string(), &err));
  // This names the real root of the machine, so the test relies on removeTree refusing before it
  // deletes anything.
  EXPECT_FALSE(shell::removeTree("/", &err));
}

TEST(Shell, TrashThatRefusesIsReportedAndKeepsTheFolder) {
  QTemporaryDir tmp;
  const fs::path root = tmp.path().toStdString();
  put(root / "home/data/a.txt", "a");
  put(root / "blocker", "not a folder");  // the trash cannot be made below a file
  EnvVar h("HOME", (root / "home").string());
  // A path below a plain file cannot be created even by root, which makes this failure independent
  // of the user who runs the test.
  EnvVar d("XDG_DATA_HOME", (root / "blocker").string());
  std::string err;
  EXPECT_FALSE(shell::trash((root / "home/data").string(), &err));
  EXPECT_FALSE(err.empty());
  // A failed trash must never fall back to deleting.
  EXPECT_EQ(slurp(root / "home/data/a.txt"), "a");
}

TEST(Shell, CopyAndMove) {
  QTemporaryDir tmp;
  const fs::path root = tmp.path().toStdString();
  put(root / "src/a.txt", "new a");
  put(root / "src/deep/b.txt", "b");
  put(root / "dst/a.txt", "old a");
  put(root / "dst/keep.txt", "keep");
  std::string err;
  // Copying contents merges: a.txt is replaced, deep is added, and keep.txt, which the source
  // lacks, stays.
  ASSERT_TRUE(shell::copyContents((root / "src").string(), (root / "dst").string(), &err)) << err;
  EXPECT_EQ(slurp(root / "dst/a.txt"), "new a");
  EXPECT_EQ(slurp(root / "dst/deep/b.txt"), "b");
  EXPECT_EQ(slurp(root / "dst/keep.txt"), "keep");

  // Neither "made" nor "made/here" exists yet, so the missing levels are created too.
  ASSERT_TRUE(shell::copyContents((root / "src").string(), (root / "made/here").string(), &err)) << err;
  EXPECT_EQ(slurp(root / "made/here/deep/b.txt"), "b");

  // Never into itself: that would not end.
  EXPECT_FALSE(shell::copyContents((root / "src").string(), (root / "src/deep").string(), &err));
  EXPECT_FALSE(shell::copyTree((root / "src").string(), (root / "src/copy").string(), &err));
  EXPECT_FALSE(shell::copyContents((root / "missing").string(), (root / "x").string(), &err));

  // Each listed item lands under its own last name, so the folder arrives as into/deep and not as
  // its loose contents.
  ASSERT_TRUE(shell::copyInto({(root / "src/a.txt").string(), (root / "src/deep").string()}, (root / "into").string(), &err));
  EXPECT_EQ(slurp(root / "into/a.txt"), "new a");
  EXPECT_EQ(slurp(root / "into/deep/b.txt"), "b");

  // With false as the third argument an existing target is refused and left as it was.
  EXPECT_FALSE(shell::copyFile((root / "src/a.txt").string(), (root / "dst/keep.txt").string(), false, &err));
  EXPECT_EQ(slurp(root / "dst/keep.txt"), "keep");

  ASSERT_TRUE(shell::move((root / "into").string(), (root / "moved").string(), &err)) << err;
  EXPECT_FALSE(fs::exists(root / "into"));
  EXPECT_EQ(slurp(root / "moved/a.txt"), "new a");
  // Unlike copyContents, move does not merge into an existing folder, and after the refusal the
  // source must still be in place.
  EXPECT_FALSE(shell::move((root / "moved").string(), (root / "dst").string(), &err));  // target exists
  EXPECT_TRUE(fs::exists(root / "moved/a.txt"));
}

TEST(Shell, ItemsOnAnotherFileSystemGoToThatFileSystemsTrash) {
  TrashHome th;
  struct stat a {}, b {};
  // The stat calls run before st_dev is compared, as that needs both results. On the same device
  // the item would go to the home trash and the test would prove nothing.
  if (::stat("/dev/shm", &b) != 0 || ::access("/dev/shm", W_OK) != 0 || ::stat(th.root.c_str(), &a) != 0 ||
      a.st_dev == b.st_dev)
    GTEST_SKIP() << "no second writable file system";
  const fs::path own = "/dev/shm/.Trash-" + std::to_string(::getuid());
  // Noted before the trash is used, so that the clean-up removes the folder only if this test
  // brought it into being.
  const bool hadTrash = fs::exists(own);
  QTemporaryDir other(QStringLiteral("/dev/shm/pbasic-XXXXXX"));
  const fs::path item = fs::path(other.path().toStdString()) / "item";
  put(item / "x.txt", "x");
  std::string err;
  ASSERT_TRUE(shell::trash(item.string(), &err)) << err;
  EXPECT_FALSE(fs::exists(item));
  std::error_code ec;
  bool found = false;
  // The trash may already hold items, and a second "item" would get another name, so the entry is
  // found by the file inside it. It has left the temporary folder and must be removed by hand.
  for (const auto& e : fs::directory_iterator(own / "files", ec))
    if (fs::exists(e.path() / "x.txt")) {
      found = true;
      fs::remove_all(e.path(), ec);
    }
  EXPECT_TRUE(found);
  if (!hadTrash) fs::remove_all(own, ec);
}

// The settings folder: $ORTALIN_HOME, else $XDG_CONFIG_HOME/ortalin (else
// ~/.config/ortalin); the program's own folder only where a carried install
// already keeps its "Ortalin.INI" there, however writable the folder is.
TEST(SettingsDir, TheProgramsFolderOnlyWhereItsSettingsFileStands) {
  QTemporaryDir prog, carried;
  ASSERT_TRUE(prog.isValid() && carried.isValid());
  const std::string p = prog.path().toStdString(), c = carried.path().toStdString();
  // The temporary QFile creates the file and closes it at the end of the statement; an empty file
  // is enough, since only its presence counts.
  ASSERT_TRUE(QFile(carried.filePath("Ortalin.INI")).open(QIODevice::WriteOnly));
  struct Case {
    const char* home;
    const char* xdg;
    const char* user;
    bool carriedInstall;
    std::string expected;
  };
  // Null and empty both count as not set. A carried install gives way to the first variable (row
  // two) but wins over the second (last row).
  const Case cases[] = {
      {"/o/home", "/x", "/u", false, "/o/home"},
      {"/o/home", "/x", "/u", true, "/o/home"},
      {"", "/x", "/u", false, "/x/ortalin"},
      {nullptr, nullptr, "/u", false, "/u/.config/ortalin"},
      {"", "", "/u", false, "/u/.config/ortalin"},
      {"", "/x", "/u", true, c},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.expected);
    EXPECT_EQ(settingsdir::choose(k.home, k.xdg, k.user, k.carriedInstall ? c : p), k.expected);
  }
}

// The settings folder holds the access codes: it is the owner's alone (0700)
// and so are its INI files (0600), made so when written and mended when the
// program finds them wider; the other files keep their modes.
TEST(SettingsDir, TheFolderAndItsIniFilesAreTheOwnersAlone) {
  QTemporaryDir top;
  ASSERT_TRUE(top.isValid());
  auto mode = [](const std::string& p) {
    struct stat st {};
    // The mask drops the file type bits, and -1 for a failed stat equals no mode, so a missing
    // file fails the comparison.
    return ::stat(p.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
  };
  // chmod sets the mode outright, because the mode a file is created with depends on the writer
  // and the umask.
  auto make = [](const std::string& p, int m) {
    ASSERT_TRUE(fileio::writeAllAtomic(p, "[User]\r\n"));
    ASSERT_EQ(::chmod(p.c_str(), static_cast<mode_t>(m)), 0);
  };
  {  // a new folder
    const std::string dir = top.path().toStdString() + "/new";
    testtools::EnvVar home("ORTALIN_HOME", dir);
    // The call does more than return the name: it creates the folder, and further down it narrows
    // modes that are too wide.
    EXPECT_EQ(settingsdir::path(), dir);
    EXPECT_EQ(mode(dir), 0700);
    ASSERT_TRUE(ini::write(dir + "/Ortalin.INI", "User", "uLv1", "$argon2id$x"));
    EXPECT_EQ(mode(dir + "/Ortalin.INI"), 0600);
  }
  {  // a folder found wider, with INI files made by hand or an older version
    const std::string dir = top.path().toStdString() + "/old";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir)));
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    make(dir + "/Ortalin.INI", 0644);
    make(dir + "/Savrel.ini", 0666);
    make(dir + "/Alias.INI", 0640);
    make(dir + "/栄養項目.txt", 0644);
    testtools::EnvVar home("ORTALIN_HOME", dir);
    EXPECT_EQ(settingsdir::path(), dir);
    EXPECT_EQ(mode(dir), 0700);
    EXPECT_EQ(mode(dir + "/Ortalin.INI"), 0600);
    EXPECT_EQ(mode(dir + "/Savrel.ini"), 0600);
    EXPECT_EQ(mode(dir + "/Alias.INI"), 0600);
    EXPECT_EQ(mode(dir + "/栄養項目.txt"), 0644);
    // An INI file written wider later is narrowed by the write itself.
    ASSERT_EQ(::chmod((dir + "/Ortalin.INI").c_str(), 0644), 0);
    ASSERT_TRUE(ini::write(dir + "/Ortalin.INI", "User", "uLv1", "$argon2id$y"));
    // path() was not called again after the chmod, so only the write can have narrowed the file.
    EXPECT_EQ(mode(dir + "/Ortalin.INI"), 0600);
  }
}
