/*
 * Tests the archive window in two ways. The ZamtokProgram tests start the built executable as a
 * separate process and judge it by exit code, elapsed time and the files on disk, while the
 * ZamtokWindow tests build TZamtokF in-process and read its widgets. Work supplies a fresh
 * temporary folder with known files, and put and readTree write and read back its content for
 * comparison. In-process tests must show the window and then let the event loop run, because the
 * work starts from a timer queued by the first show event.
 */
#include "zamtok/Zamtok.h"

#include "common/TestTools.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/text/QtSjis.h"
#include "platform/Cp932.h"
#include "platform/FileIo.h"
#include "platform/lha/LhaArchive.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

const QString kProgram = QStringLiteral(ORTALIN_BINARY_DIR "/bin/Zamtok");

using Tree = std::map<std::string, std::string>;

// Lists one level only and keys by bare file name, so folders under different roots compare equal
// when names and bytes match. A missing folder gives an empty map, just as an empty one does.
Tree readTree(const fs::path& dir) {
  Tree t;
  if (!fs::exists(dir)) return t;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string data;
    fileio::readAll(e.path().string(), data);
    t[e.path().filename().string()] = data;
  }
  return t;
}

// Returns void because ASSERT_TRUE needs that; a failed write ends put itself, not the test that
// called it.
void put(const fs::path& p, const std::string& data) {
  fs::create_directories(p.parent_path());
  ASSERT_TRUE(fileio::writeAllAtomic(p.string(), data));
}

// The lha calls take CP932 paths, while the paths built here are UTF-8.
std::string cp(const fs::path& p) { return cp932::fromUtf8(p.string()); }

struct Ran {
  bool finished = false;
  int code = -1;
  qint64 ms = 0;
};

// The real program, with an argument list (a blank in a path stays one argument).
Ran runZamtok(const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Lets the child process open its window on a machine without a display.
  env.insert("QT_QPA_PLATFORM", "offscreen");
  p.setProcessEnvironment(env);
  QElapsedTimer t;
  t.start();
  p.start(kProgram, args);
  Ran r;
  r.finished = p.waitForFinished(20000);
  r.ms = t.elapsed();
  if (!r.finished) {
    // Ends a hung child and waits for it, so that p is not destroyed while its process still runs.
    p.kill();
    p.waitForFinished();
    return r;
  }
  // exitCode means something only after a normal exit, so a crash is mapped to -1 and cannot read
  // as success.
  r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return r;
}

QString q(const fs::path& p) { return QString::fromStdString(p.string()); }

// A work folder with a blank in its path, as the main program's may have.
struct Work {
  // Must stay the first member: root, and through it folder and archive, are initialised from it
  // in declaration order. Its destructor removes the whole tree.
  QTemporaryDir tmp;
  fs::path root{tmp.path().toStdString()};
  fs::path folder{root / "Kon Temp" / "work"};
  fs::path archive{root / "Kon Temp" / "x.LZH"};
  Tree files{{"a.txt", "menu,1\r\n"}, {cp932::toUtf8("献立表.txt"), std::string(3000, 'z')}};
  Work() {
    for (const auto& [name, data] : files) put(folder / name, data);
  }
};

}  // namespace

TEST(ZamtokProgram, ModeOnePacksReplacingAnOldArchiveAndCloses) {
  if (!QFile::exists(kProgram)) GTEST_SKIP() << "program not built";
  Work w;
  put(w.archive, "an old archive");
  const Ran r = runZamtok({"1", q(w.archive), q(w.folder)});
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.code, 0);
  // Unpacks through the library, so that this test depends on the program for packing alone.
  const lha::Result un = lha::unpackArchive(cp(w.archive), cp(w.root / "out"));
  ASSERT_TRUE(un.ok()) << un.output;
  EXPECT_EQ(readTree(w.root / "out"), w.files);
}

TEST(ZamtokProgram, AFailedPackKeepsTheOldArchiveAndSaysSo) {
  if (!QFile::exists(kProgram)) GTEST_SKIP() << "program not built";
  Work w;
  put(w.archive, "an old archive");
  // The CP932 work file packs elsewhere in these tests; this extra name is what makes the pack
  // fail.
  put(w.folder / "\xF0\x9F\x8D\x99.txt", "a name CP932 cannot hold");
  const Ran r = runZamtok({"1", q(w.archive), q(w.folder)});
  ASSERT_TRUE(r.finished);
  EXPECT_NE(r.code, 0);
  std::string now;
  ASSERT_TRUE(fileio::readAll(w.archive.string(), now));
  EXPECT_EQ(now, "an old archive");
  // The two entries are x.LZH and the work folder, which share the same parent; a leftover file
  // would make three.
  EXPECT_EQ(readTree(w.archive.parent_path()).size(), 2u);  // no temporary file left
}

TEST(ZamtokProgram, ModeTwoUnpacksAndCloses) {
  if (!QFile::exists(kProgram)) GTEST_SKIP() << "program not built";
  Work w;
  ASSERT_TRUE(lha::packFolder(cp(w.archive), cp(w.folder)).ok());
  // Does not exist beforehand, so the unpack has to create it, again with a blank in the name.
  const fs::path out = w.root / "in to";
  const Ran r = runZamtok({"2", q(w.archive), q(out)});
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(readTree(out), w.files);
}

TEST(ZamtokProgram, ModeTwoWithAMissingArchiveClosesAfterItsPauseAndTouchesNothing) {
  if (!QFile::exists(kProgram)) GTEST_SKIP() << "program not built";
  Work w;
  // Passes the filled work folder as the target, so that a deleted or overwritten file would show
  // in the comparison below.
  const Ran r = runZamtok({"2", q(w.root / "none.LZH"), q(w.folder)});
  ASSERT_TRUE(r.finished);
  EXPECT_NE(r.code, 0);
  EXPECT_GE(r.ms, 1000);
  EXPECT_EQ(readTree(w.folder), w.files);
}

TEST(ZamtokWindow, TwoArgumentsLeaveTheWindowWithTheTestPaths) {
  // Only exactly three arguments count as a job, so "a" and "b" are never used as paths.
  TZamtokF f({"a", "b"});
  f.show();
  QTest::qWait(300);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.Label1->text(), "2");
  EXPECT_EQ(f.Label3->text(), QStringLiteral(u"A:\\cook\\cookTxt\\TEST.LZH"));
  EXPECT_EQ(f.Label4->text(), QStringLiteral(u"A:\\cook\\work"));
  EXPECT_EQ(f.windowTitle(), QStringLiteral(u"圧縮展開"));
  EXPECT_NE(f.exitCode(), 0);  // nothing was packed or unpacked
  const QString png = QString::fromStdString(testtools::galleryDir()) + "/ZamtokF.png";
  EXPECT_TRUE(f.grab().save(png)) << png.toStdString();
  f.close();
}

TEST(ZamtokWindow, TestButtonsPackAndUnpackOnTheChosenDriveA) {
  QTemporaryDir tmp;
  const fs::path a = tmp.path().toStdString();
  put(a / "cook/work/kon.txt", "kon");
  TZamtokF f({});
  f.show();
  // Gives FormActivate time to set the test paths; before that they are empty and the buttons do
  // nothing.
  QTest::qWait(50);
  Dialogs::Answer chosen;
  chosen.code = Dialogs::Ok;
  chosen.text = a.string();
  Dialogs::setNextAnswer(chosen);  // asked once, for both buttons
  QTest::mouseClick(f.Button1, Qt::LeftButton);
  ASSERT_TRUE(fs::exists(a / "cook/cookTxt/TEST.LZH"));
  EXPECT_EQ(f.Edit2->text(), "0000");
  // With the source gone, the file can only come back out of the archive.
  fs::remove(a / "cook/work/kon.txt");
  QTest::mouseClick(f.Button2, Qt::LeftButton);
  EXPECT_EQ(readTree(a / "cook/work"), (Tree{{"kon.txt", "kon"}}));
  EXPECT_EQ(f.exitCode(), 0);
  EXPECT_TRUE(Dialogs::scriptEmpty());
  f.close();
}

TEST(ZamtokWindow, AFailedUnpackStaysOpenWithItsCode) {
  Work w;
  put(w.archive, "not an archive at all");
  TZamtokF f({"2", q(w.archive), q(w.root / "out")});
  f.show();
  // Longer than the 1000 ms pause after an unpack, so the window has already decided whether to
  // close.
  QTest::qWait(1300);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.Edit2->text(), "8002");
  EXPECT_FALSE(f.Memo1->toPlainText().isEmpty());
  EXPECT_NE(f.exitCode(), 0);
  EXPECT_FALSE(fs::exists(w.root / "out"));
  EXPECT_TRUE(f.grab().save(QString::fromStdString(testtools::galleryDir()) + "/ZamtokF-failed.png"));
  f.close();
}

TEST(ZamtokWindow, ANonNumericModeIsToldAndDoesNothing) {
  Work w;
  TZamtokF f({"x", q(w.archive), q(w.folder)});
  f.show();
  QTest::qWait(100);
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_NE(Dialogs::history()[0].text.find("x"), std::string::npos);
  EXPECT_TRUE(f.isVisible());
  // The mode is parsed before any packing, so a bad one leaves no archive behind.
  EXPECT_FALSE(fs::exists(w.archive));
  EXPECT_NE(f.exitCode(), 0);
  f.close();
}

TEST(ZamtokWindow, AnArchiveFolderThatCannotBeMadeIsToldAndTheWindowCloses) {
  Work w;
  // A regular file named "file" blocks the creation of file/sub, the folder the archive would
  // need.
  put(w.root / "file", "a file where the folder should be");
  TZamtokF f({"1", q(w.root / "file/sub/x.LZH"), q(w.folder)});
  f.show();
  QTest::qWait(200);
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(Dialogs::history()[0].text.rfind("Cannot create ", 0), 0u) << Dialogs::history()[0].text;
  EXPECT_EQ(f.Edit2->text(), "8007");
  EXPECT_FALSE(f.isVisible());
  EXPECT_NE(f.exitCode(), 0);
}
