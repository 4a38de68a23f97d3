/*
 * Runs the file, folder and picture helpers of Pbasic against real files in temporary folders,
 * checking both what they return and what is left on disk. Most tests build a Folder, fill it with
 * put(), call a helper and look again with get() or has(). Some helpers also depend on state
 * outside the folder: the fixed clock, the HOME and XDG variables, and the history of shown
 * dialogs. Tests set that state before the call whose result depends on it.
 */
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "platform/FileIo.h"
#include "platform/SettingsDir.h"
#include "platform/SysPath.h"

#include "common/TestTools.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace fs = std::filesystem;
using testtools::EnvVar;

namespace {

// A temporary folder for files named in CP932: path() is the folder with a
// trailing "/", as the program passes folders.
struct Folder {
  // QTemporaryDir deletes the folder with its contents when the Folder goes out of scope, so each
  // pass of a loop that declares one starts empty.
  QTemporaryDir tmp;
  std::string path() const { return tmp.path().toStdString() + "/"; }
  // Makes a file (name in CP932) with the given contents.
  void put(const std::string& name, const std::string& text = "x") const {
    const fs::path p = tmp.path().toStdString() + "/" + cp932::toUtf8(name);
    // Lets a name carry subfolders, such as "sub/deeper/c.txt"; an ofstream alone would not create
    // them.
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  // The result of readAll is not passed on, so a caller that must tell a missing file from an
  // empty one asks has() first, as the SwapFiles test does.
  std::string get(const std::string& name) const {
    std::string s;
    fileio::readAll(tmp.path().toStdString() + "/" + cp932::toUtf8(name), s);
    return s;
  }
  bool has(const std::string& name) const { return fs::exists(tmp.path().toStdString() + "/" + cp932::toUtf8(name)); }
};

// Day count from 30 December 1899, the form the fixed clock takes; the added half day makes the
// time noon.
double serial(int y, int m, int d) { return QDate(1899, 12, 30).daysTo(QDate(y, m, d)) + 0.5; }

}  // namespace

TEST(PbasicFiles, UniqueFileNames) {
  Folder f;
  const std::string d = f.path();
  EXPECT_EQ(UniqueFileName(d, "kon", "txt", 0), d + "kon.txt");
  f.put("kon.txt");
  // The extension may come with or without its dot; both forms give a single dot in the name.
  EXPECT_EQ(UniqueFileName(d, "kon", ".txt", 0), d + "kon001.txt");
  f.put("kon001.txt");
  EXPECT_EQ(UniqueFileName(d, "kon", "txt", 0), d + "kon002.txt");

  f.put("photo007.jpg");
  // With 1 as the last argument the old number is dropped before a new one is added: photo007 is
  // taken, so photo becomes photo001. With 0 the number is added to the whole base, giving
  // photo007001.
  EXPECT_EQ(UniqueFileName(d, "photo007", "jpg", 1), d + "photo001.jpg");
  EXPECT_EQ(UniqueFileName(d, "photo007", "jpg", 0), d + "photo007001.jpg");

  // All 999 numbered names taken: no name at all, never an existing one.
  f.put("full.lzh");
  for (int i = 1; i <= 999; ++i) {
    char n[32];
    // The precision pads with zeros, so 7 gives full007.lzh, the three-digit form that
    // UniqueFileName tries.
    std::snprintf(n, sizeof n, "full%.3d.lzh", i);
    f.put(n);
  }
  EXPECT_EQ(UniqueFileName(d, "full", "lzh", 0), "");

  fs::create_directory(d + "dir.txt");  // a folder of that name counts as taken too
  EXPECT_EQ(UniqueFileName(d, "dir", "txt", 0), d + "dir001.txt");
}

// A base or extension from data that would put the file outside its folder
// gives no name at all.
TEST(PbasicFiles, UniqueFileNamesStayInTheirFolder) {
  Folder f;
  const std::string d = f.path();
  struct Case {
    const char* base;
    const char* ext;
    bool named;
  };
  // Separators, a drive prefix and a bare ".." are turned down in either part, while dots inside a
  // name, as in "a..b", are fine. In CP932 the second byte of 表 is 0x5C, the backslash, so a
  // bytewise search for separators would wrongly reject it.
  constexpr Case kProbes[] = {
      {"kon", "txt", true},       {"表", "jpg", true},         {"a..b", "txt", true},
      {"../kon", "txt", false},   {"..\\kon", "txt", false}, {"sub/kon", "txt", false},
      {"/etc/kon", "txt", false}, {"C:kon", "txt", false},     {"kon", "/../x", false},
      {"", "", false},            {"..", "", false},
  };
  for (const Case& c : kProbes) {
    const std::string name = UniqueFileName(d, c.base, c.ext, 0);
    EXPECT_EQ(!name.empty(), c.named) << c.base << " " << c.ext;
    if (c.named) {
      EXPECT_EQ(syspath::parentFolder(name) + "/", d) << c.base;
    }
  }
}

TEST(PbasicFiles, DatedAndShortNames) {
  Folder f;
  const std::string d = f.path();
  // The dated names take today from the clock, so it is held at 5 March 2024 for these calls and
  // released afterwards. DateCodeBase gets its date as arguments and needs no fixed clock.
  sysclock::setFixed(serial(2024, 3, 5));
  EXPECT_EQ(UniqueDateCodeFileName(d, "moj", "jpg"), d + "mxc05.jpg");
  f.put("mxc05.jpg");
  EXPECT_EQ(UniqueDateCodeFileName(d, "moj", "jpg"), d + "mxc05001.jpg");
  EXPECT_EQ(UniqueDatedFileName(d, "kon", "LZH"), d + "kon240305.LZH");
  sysclock::clearFixed();

  struct Case { int y, m, day; const char* base; };
  // The code is the first character of the base, a letter for the year, a letter for the month and
  // a two-digit day. Years run a to z from 2001 to 2026 and A to Z from 2027 to 2052, then start
  // over, so 2053 shares its letter with 2001.
  const Case cases[] = {
      {2001, 1, 9, "maa09"},  {2026, 12, 31, "mzl31"}, {2027, 1, 1, "mAa01"},
      {2052, 6, 15, "mZf15"}, {2053, 2, 2, "mab02"},
  };
  for (const auto& c : cases) EXPECT_EQ(DateCodeBase("moj", c.y, c.m, c.day), c.base) << c.y;
  EXPECT_EQ(DateCodeBase("表x", 2024, 3, 5), "表xc05");  // the first character, not its first byte

  EXPECT_EQ(UniqueShortFileName(d, "abcdefghijklmnop", "jpg", 13), d + "abcdefghijklm.jpg");
  // 13 bytes end in the middle of the 7th double-byte character: it goes whole.
  EXPECT_EQ(UniqueShortFileName(d, "あいうえおかきく", "jpg", 13), d + "あいうえおか.jpg");
  EXPECT_EQ(UniqueShortFileName(d, "short", "jpg", 13), d + "short.jpg");
}

TEST(PbasicFiles, NameHelpers) {
  struct Case { const char* in; const char* out; };
  // Exactly three digits go, and only if something remains: "x0001" keeps its first 0, "a12" has
  // too few digits, and "007" would become empty.
  const Case drops[] = {{"photo007", "photo"}, {"007", "007"}, {"a12", "a12"}, {"ab1c2", "ab1c2"}, {"x0001", "x0"}};
  for (const auto& c : drops) EXPECT_EQ(DropTrailingDigits(c.in), c.out) << c.in;

  Folder f;
  const std::string d = f.path();
  f.put("bmp.bmp");
  // An empty name and one with an extension stay as they are, even if no such file exists. Without
  // an extension, an existing file decides (bmp.bmp is there), and otherwise .jpg is added.
  const std::pair<std::string, std::string> images[] = {
      {"", ""}, {d + "dish", d + "dish.jpg"}, {d + "dish.png", d + "dish.png"}, {d + "bmp", d + "bmp.bmp"}};
  for (const auto& [in, out] : images) EXPECT_EQ(ImageNameComplete(in), out) << in;
}

TEST(PbasicFiles, SwapFiles) {
  struct Case {
    const char* name;
    bool hasA, hasB;
    bool ok;
    const char* aAfter;  // "" = the name became empty
    const char* bAfter;
    const char* aText;   // contents at A's / B's name afterwards, "-" = no file
    const char* bText;
  };
  const Case cases[] = {
      {"both", true, true, true, "a.jpg", "b.jpg", "B", "A"},
      {"A missing", false, true, true, "a.jpg", "", "B", "-"},
      {"B missing", true, false, true, "", "b.jpg", "-", "A"},
      {"none", false, false, true, "", "", "-", "-"},
  };
  // SwapFiles exchanges the contents while the names stay put. When one file is missing, the other
  // moves over to its name and the name left without a file is emptied in the caller's string.
  // Having neither file still counts as success.
  for (const auto& c : cases) {
    Folder f;
    f.put("swapimg", "stale");  // left over from an old interrupted swap
    if (c.hasA) f.put("a.jpg", "A");
    if (c.hasB) f.put("b.jpg", "B");
    std::string a = f.path() + "a.jpg", b = f.path() + "b.jpg";
    EXPECT_EQ(SwapFiles(a, b), c.ok) << c.name;
    EXPECT_EQ(a, *c.aAfter ? f.path() + c.aAfter : "") << c.name;
    EXPECT_EQ(b, *c.bAfter ? f.path() + c.bAfter : "") << c.name;
    EXPECT_EQ(f.has("a.jpg") ? f.get("a.jpg") : "-", c.aText) << c.name;
    EXPECT_EQ(f.has("b.jpg") ? f.get("b.jpg") : "-", c.bText) << c.name;
    // The swap must not use or overwrite an existing file that happens to have this name.
    EXPECT_EQ(f.get("swapimg"), "stale") << c.name;
    // The 1 stands for swapimg; the bools add one for each file the case created.
    EXPECT_EQ(std::distance(fs::directory_iterator(f.tmp.path().toStdString()), fs::directory_iterator{}),
              1 + c.hasA + c.hasB)
        << c.name << ": no temporary file is left";
  }
}

TEST(PbasicFiles, SwapFilesRestoresWhenARenameFails) {
  Folder f;
  f.put("b.jpg", "B");
  f.put("a.jpg", "A");
  // B's file cannot go to A's name (its folder is missing): B gets its file back.
  std::string a = f.path() + "missing/a.jpg", b = f.path() + "b.jpg";
  EXPECT_FALSE(SwapFiles(a, b));
  EXPECT_EQ(a, f.path() + "missing/a.jpg");
  EXPECT_EQ(b, f.path() + "b.jpg");
  EXPECT_EQ(f.get("b.jpg"), "B");
  // A's file cannot take B's name (a folder with files is there): nothing changes.
  f.put("dir/inside.txt");
  a = f.path() + "a.jpg";
  b = f.path() + "dir";
  EXPECT_FALSE(SwapFiles(a, b));
  EXPECT_EQ(f.get("a.jpg"), "A");
  // a.jpg, b.jpg and dir: the failed swap left no temporary file here either.
  EXPECT_EQ(std::distance(fs::directory_iterator(f.tmp.path().toStdString()), fs::directory_iterator{}), 3);
}

TEST(PbasicFiles, ListFilesByMasksLeavesTheCurrentFolderAlone) {
  Folder f;
  for (const char* n : {"dish1.jpg", "DISH2.JPG", "soup.jpg", "dish.bmp", "dish.txt", "献立.jpg"}) f.put(n);
  const auto cwd = fs::current_path();
  StrList list{"stale"};
  EXPECT_EQ(ListFilesByMasks(list, f.path(), "", 0, {"*.jpg", "*.bmp"}), 5);
  // The old entry is gone, and results follow the order of the masks, sorted by bytes within each
  // one, so capitals come first and 献立.jpg last among the jpg files. The masks ignore case, since
  // *.jpg finds DISH2.JPG.
  EXPECT_EQ(list, (StrList{"DISH2.JPG", "dish1.jpg", "soup.jpg", "献立.jpg", "dish.bmp"}));
  // The prefix does respect case, so DISH2.JPG is left out. The 1 asks for full paths instead of
  // bare names.
  EXPECT_EQ(ListFilesByMasks(list, f.path(), "dish", 1, {"*.jpg"}), 1);
  EXPECT_EQ(list, (StrList{f.path() + "dish1.jpg"}));
  // Here the folder is passed without its trailing slash, which is added in the result.
  EXPECT_EQ(ListFilesByMasks(list, f.tmp.path().toStdString(), "献", 1, {"*.*"}), 1);
  EXPECT_EQ(list, (StrList{f.path() + "献立.jpg"}));
  EXPECT_EQ(fs::current_path(), cwd);
}

TEST(PbasicFiles, FindFilesRecursive) {
  Folder f;
  f.put("a.txt");
  f.put("sub/b.txt");
  f.put("sub/deeper/c.txt");
  f.put(".hidden");
  const std::string d = f.tmp.path().toStdString();
  StrList list;
  FindFilesRecursive(d, faArchive, list, 0, 0, 0, 0, 0);
  // A hidden file is found with faArchive alone, and sub is not entered.
  EXPECT_EQ(list, (StrList{".hidden", "a.txt"}));
  list.clear();
  FindFilesRecursive(d, faHidden, list, 0, 0, 0, 0, 1);
  EXPECT_EQ(list, (StrList{d + "/.hidden"}));
  list.clear();
  FindFilesRecursive(d + "/", faArchive | faDirectory, list, 0, 1, 1, 0, 1);
  // Folders end in "/" and come right before their own contents, which places everything under
  // sub/deeper after sub/b.txt.
  EXPECT_EQ(list, (StrList{d + "/.hidden", d + "/a.txt", d + "/sub/", d + "/sub/b.txt", d + "/sub/deeper/",
                           d + "/sub/deeper/c.txt"}));
  list.clear();
  FindFilesRecursive(d, faDirectory, list, 0, 0, 1, 0, 1);  // folders count only when searching below
  EXPECT_TRUE(list.empty());
}

TEST(PbasicFiles, FoldersOfTheProgram) {
  Folder f;
  const std::string d = f.tmp.path().toStdString();
  EXPECT_EQ(ForceFolder(d + "/a/b/c"), d + "/a/b/c");
  EXPECT_TRUE(FolderIsThere(d + "\\a\\b"));
  EXPECT_FALSE(FileIsThere(d + "/a/b"));
  f.put("file");
  try {
    // A plain file stands where a parent folder is needed, so creation must throw; reaching the
    // next line is itself the failure.
    ForceFolder(d + "/file/sub");
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create " + d + "/file/sub");
  }

  const std::string prog = settingsdir::programDir();
  InitProgramFolders();
  EXPECT_EQ(programPaths().ExeDir, prog);
  EXPECT_EQ(programPaths().ExeDrive, fs::path(prog).parent_path().string());
  EXPECT_EQ(ExeFolderPath("Savrel.INI"), prog + "/Savrel.INI");
  EXPECT_EQ(ProgFolderPath("help"), prog + "/help");
  EXPECT_EQ(programPaths().WinDir, QDir::homePath().toStdString());
  EXPECT_EQ(FolderOrProgramFolder("", ""), prog + "/");
  // The subfolder is created on the way, as the next check shows.
  EXPECT_EQ(FolderOrProgramFolder(d, "txt"), d + "/txt");
  EXPECT_TRUE(FolderIsThere(d + "/txt"));
  EXPECT_EQ(FolderOrProgramFolder(d + "/", ""), d + "/");

  EnvVar home("HOME", d);
  EnvVar config("XDG_CONFIG_HOME", d + "/config");  // no user-dirs file: documents are ~/Documents
  InitCookFolders();
  EXPECT_EQ(programPaths().CookDir, d + "/Documents/Cook");
  EXPECT_EQ(programPaths().CookTxtDir, d + "/Documents/Cook/CookTxt/");
  EXPECT_EQ(programPaths().CookImgDir, d + "/Documents/Cook/CookImg/");
  EXPECT_TRUE(FolderIsThere(programPaths().CookTxtDir));
  EXPECT_TRUE(FolderIsThere(programPaths().CookImgDir));
}

TEST(PbasicFiles, CopyAndDeleteFoldersThroughTheTrash) {
  Folder f;
  const std::string d = f.tmp.path().toStdString();
  // Both variables point into the temporary folder, so that deleted folders land in a trash there
  // and not in that of the user running the tests.
  EnvVar home("HOME", d + "/home");
  EnvVar data("XDG_DATA_HOME", d + "/home/.local/share");
  f.put("home/data/Kd.sqlite3", "db");
  f.put("home/data/sub/写真.jpg", "jpg");
  f.put("home/backup/old.txt", "old");
  Dialogs::clearHistory();

  EXPECT_TRUE(CopyFileIfExists(d + "/home/data/Kd.sqlite3", d + "/home/copy.sqlite3"));
  EXPECT_EQ(f.get("home/copy.sqlite3"), "db");
  // A missing source counts as success and creates no target.
  EXPECT_TRUE(CopyFileIfExists(d + "/home/none", d + "/home/copy2"));
  EXPECT_FALSE(f.has("home/copy2"));

  ASSERT_TRUE(ShellCopyFolder(d + "/home/data", d + "/home/backup/new"));
  EXPECT_EQ(f.get("home/backup/new/sub/写真.jpg"), "jpg");
  // The target lies inside the source, so copying would feed on its own output; the call is
  // refused.
  EXPECT_FALSE(ShellCopyFolder(d + "/home/data", d + "/home/data/inner"));
  EXPECT_EQ(Dialogs::history().size(), 1u);  // the failure was shown

  ASSERT_TRUE(ShellDeleteFolder(d + "\\home\\data"));
  EXPECT_FALSE(f.has("home/data"));
  EXPECT_EQ(f.get("home/.local/share/Trash/files/data/Kd.sqlite3"), "db");
  ASSERT_TRUE(ShellDeleteFolder(d + "/home/never-made"));  // made, then deleted
  EXPECT_FALSE(f.has("home/never-made"));

  Dialogs::clearHistory();
  // Folders that must survive: no name, the root, the home folder with and without its slash, a
  // parent of the home folder, and the program's own folder. Each refusal shows one message, hence
  // the comparison with the size of this list.
  const std::string refused[] = {"", "/", d + "/home", d + "/home/", d, settingsdir::programDir()};
  for (const auto& p : refused) {
    EXPECT_FALSE(ShellDeleteFolder(p)) << p;
  }
  EXPECT_EQ(Dialogs::history().size(), std::size(refused));
  EXPECT_EQ(Dialogs::history().back().type, Dialogs::MsgType::Warning);
  EXPECT_TRUE(f.has("home/backup/old.txt"));
  EXPECT_TRUE(fs::exists(settingsdir::programDir()));
}

TEST(PbasicFiles, DeleteFailsWhenTheTrashRefuses) {
  Folder f;
  const std::string d = f.tmp.path().toStdString();
  f.put("home/data/a.txt", "a");
  f.put("blocker", "a file where the trash would go");
  EnvVar home("HOME", d + "/home");
  // The data folder is a plain file here, so no Trash folder can be made below it. The delete must
  // then fail and leave the folder as it was, not remove it for good.
  EnvVar data("XDG_DATA_HOME", d + "/blocker");
  Dialogs::clearHistory();
  EXPECT_FALSE(ShellDeleteFolder(d + "/home/data"));
  EXPECT_EQ(f.get("home/data/a.txt"), "a");
  ASSERT_EQ(Dialogs::history().size(), 1u);
  // rfind with position 0 looks only at the start of the text, so this checks the prefix and
  // leaves the rest of the message open.
  EXPECT_EQ(Dialogs::history()[0].text.rfind("フォルダを削除できません。", 0), 0u);
}

TEST(PbasicFiles, LoadPicture) {
  Folder f;
  const std::string d = f.path();
  QImage img(8, 6, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(QString::fromStdString(d + "dish.jpg"), "BMP"));  // contents decide, not the name
  f.put("broken.jpg", "not a picture");
  // Starts with a size other than 8x6, so the size check shows that the picture was really
  // replaced.
  QImage out(3, 3, QImage::Format_RGB32);
  EXPECT_TRUE(LoadPicture(out, d + "dish.jpg"));
  EXPECT_EQ(out.size(), QSize(8, 6));
  EXPECT_FALSE(LoadPicture(out, d + "broken.jpg"));
  EXPECT_TRUE(out.isNull());
  // The failed load has just emptied out; filling it again makes the next null check prove that a
  // missing file empties it too.
  out = img;
  EXPECT_FALSE(LoadPicture(out, d + "missing.jpg"));
  EXPECT_TRUE(out.isNull());
}
