/*
 * Exercises the plain-text save and load routines, the list edits that ask before adding a
 * duplicate, and the file dialogs around them. Real files are written into a temporary folder and
 * compared byte for byte, so line ends and encoding count as much as the text. Dialogs takes its
 * answers from a script set beforehand and records what was asked in a history. Both are shared by
 * all the tests here, so a test that reads the history calls fresh() first, and sets an answer
 * just before the call that consumes it.
 */
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "platform/Cp932.h"
#include "platform/FileIo.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

std::string slurp(const std::string& p) {
  std::string s;
  fileio::readAll(p, s);
  return s;
}

// Script and history outlive a single test. The checks count history entries and read entry 0, so
// leftovers of an earlier test would shift them, and an unused answer would be given to the wrong
// question.
void fresh() {
  Dialogs::clearScript();
  Dialogs::clearHistory();
}

}  // namespace

TEST(PbasicText, SaveWritesCp932WithCrLfAndNumbers) {
  QTemporaryDir tmp;
  const std::string f = tmp.filePath("a.txt").toStdString();
  ASSERT_TRUE(SaveTextFile({"first line", "朝食 表"}, f, 1));
  // With the last argument 1, lines are numbered from 0, right-aligned in five places and followed
  // by a comma. In CP932 the second byte of "表" is 0x5C, the same value as a backslash, so this
  // line also shows that the byte is neither escaped nor dropped.
  EXPECT_EQ(slurp(f), "    0,first line\r\n    1,朝食 表\r\n");
  ASSERT_TRUE(SaveTextFile({"x"}, f, 0));
  EXPECT_EQ(slurp(f), "x\r\n");
  EXPECT_FALSE(SaveTextFile({"x"}, "", 0));

  StrList list{"1", "2", "3", "4"};
  ASSERT_TRUE(SaveTextFileMax(list, f, 0, 2));
  // The limit cuts the caller's list as well as the file: four entries with a limit of 2 leave "1"
  // and "2" in memory.
  EXPECT_EQ(list, (StrList{"1", "2"}));
  list = {"1", "2", "3"};
  ASSERT_TRUE(SaveListFile(list, f, 0));  // 0: no limit
  EXPECT_EQ(slurp(f), "1\r\n2\r\n3\r\n");
  ASSERT_TRUE(SaveListFile(list, f, 1));
  EXPECT_EQ(slurp(f), "1\r\n");
  // The save with limit 1 has already cut the list to one entry, and a limit above the size adds
  // nothing.
  ListTruncate(list, 5);
  EXPECT_EQ(list.size(), 1u);
}

TEST(PbasicText, SaveFailureWarnsAndKeepsTheOldFile) {
  QTemporaryDir tmp;
  fresh();
  EXPECT_FALSE(SaveTextFile({"x"}, tmp.filePath("no/such/folder/a.txt").toStdString(), 0));
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(Dialogs::history()[0].text, "File access error (" + tmp.filePath("no/such/folder/a.txt").toStdString() + ")");
  EXPECT_EQ(Dialogs::history()[0].type, Dialogs::MsgType::Warning);
  EXPECT_EQ(Dialogs::history()[0].buttons, Dialogs::BtnOk);

  // A write that stops half way (here: the file size limit) leaves the old file as it was.
  const std::string f = tmp.filePath("old.txt").toStdString();
  ASSERT_TRUE(SaveTextFile({"old contents"}, f, 0));
  rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with an
  // error that the save routine can report.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Lowering just the soft limit matters: without special rights a process can raise it again up
  // to the hard limit, but cannot raise a lowered hard limit.
  small.rlim_cur = 1000;
  setrlimit(RLIMIT_FSIZE, &small);
  // 500 lines of 19 characters plus CR LF make 10500 bytes, far over the 1000 allowed, so the
  // write breaks off part of the way.
  const bool ok = SaveTextFile(StrList(500, "a long line of text"), f, 0);
  // The limit holds for the whole process, so it is put back before any check can print or write
  // something.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_EQ(slurp(f), "old contents\r\n");
  // One entry means that old.txt is alone: no half-written temporary file remains, and the failed
  // save at the top created no folders.
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path().toStdString()), fs::directory_iterator{}), 1);
}

TEST(PbasicText, LoadAndRead) {
  QTemporaryDir tmp;
  const std::string f = tmp.filePath("in.txt").toStdString();
  // The old entry proves that a failed load empties the list instead of leaving the previous
  // contents in it.
  StrList list{"stale"};
  EXPECT_FALSE(LoadTextFile(list, f));
  EXPECT_TRUE(list.empty());

  struct Case { const char* data; StrList loaded; };
  const Case cases[] = {
      {"a\r\nb\r\n \r\n\t\r\n\r\n", {"a", "b"}},  // blank lines at the end go
      {"a\n\nb\n", {"a", "", "b"}},                 // LF only; inner blank lines stay
      {" \r\n\r\n", {" "}},                           // line 0 is never deleted
      {"表\rx", {"表", "x"}},                         // CR alone; no line break at the end
      {"", {}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(fileio::writeAllAtomic(f, c.data));
    ASSERT_TRUE(LoadTextFile(list, f));
    EXPECT_EQ(list, c.loaded) << c.data;
  }

  ASSERT_TRUE(fileio::writeAllAtomic(f, "one\r\ntwo\r\n\r\n"));
  // Unlike LoadTextFile, this keeps the blank line at the end. The returned count is 3 because the
  // "END" added by the last argument is not counted.
  EXPECT_EQ(ReadTextLines(list, f, 1), 3);
  EXPECT_EQ(list, (StrList{"one", "two", "", "END"}));
  EXPECT_EQ(ReadTextLines(list, f, 0), 3);
  EXPECT_EQ(list.back(), "");
  // An empty name gives no lines and no "END" either, even though the marker is asked for.
  EXPECT_EQ(ReadTextLines(list, "", 1), 0);
  EXPECT_TRUE(list.empty());
  LoadListFile(list, f);
  EXPECT_EQ(list.size(), 3u);
  // Windows separators in a stored name are read as "/".
  ASSERT_TRUE(LoadTextFile(list, tmp.path().toStdString() + "\\in.txt"));
}

TEST(PbasicText, PutConfirm) {
  struct Case {
    const char* name;
    StrList list;
    const char* text;
    // index counts from 0 and is also an output: it comes back as the place where the text landed.
    // insert 1 puts the text after index, 0 replaces the line there.
    int index, insert;
    int answer;  // -1: no question expected
    StrList after;
    int indexAfter;
  };
  const Case cases[] = {
      {"insert after", {"a", "b"}, "x", 0, 1, -1, {"a", "x", "b"}, 1},
      {"insert past end appends", {"a", "b"}, "x", 5, 1, -1, {"a", "b", "x"}, 2},
      {"insert before first", {"a"}, "x", -1, 1, -1, {"x", "a"}, 0},
      {"replace", {"a", "b"}, "x", 1, 0, -1, {"a", "x"}, 1},
      {"replace past end appends", {"a", "b"}, "x", 7, 0, -1, {"a", "b", "x"}, 2},
      {"replace without index appends", {"a"}, "x", -1, 0, -1, {"a", "x"}, 1},
      {"already there, No", {"a", "x"}, "x", 0, 1, Dialogs::No, {"a", "x"}, 0},
      {"already there, Yes", {"a", "x"}, "x", 0, 1, Dialogs::Yes, {"a", "x", "x"}, 1},
      {"only a part of a line", {"xy"}, "x", 0, 0, -1, {"x"}, 0},
  };
  for (const auto& c : cases) {
    fresh();
    if (c.answer >= 0) Dialogs::setNextAnswer(c.answer);
    StrList list = c.list;
    int index = c.index;
    ListPutConfirm(c.text, list, index, c.insert);
    EXPECT_EQ(list, c.after) << c.name;
    EXPECT_EQ(index, c.indexAfter) << c.name;
    // Checked in both directions, so an unexpected question fails the case just as a missing one
    // does.
    EXPECT_EQ(Dialogs::history().size(), c.answer >= 0 ? 1u : 0u) << c.name;
    if (c.answer >= 0) {
      EXPECT_EQ(Dialogs::history()[0].text, "このデ－タは既に登録済みです。再登録しますか？");
    }
  }
}

TEST(PbasicText, AddCommandComparesWholeLines) {
  fresh();
  StrList list{"COPY A B", "DEL"};
  ListAddCommandConfirm("COPY", list);  // a part of a line is not the same command
  EXPECT_EQ(list.back(), "COPY");
  EXPECT_TRUE(Dialogs::history().empty());
  Dialogs::setNextAnswer(Dialogs::No);
  ListAddCommandConfirm("DEL", list);
  // The earlier "COPY" made three lines; answering No leaves it at three.
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(Dialogs::history().back().text, "この編集ｺﾏﾝﾄﾞ既に登録済みです。再登録しますか？");
  Dialogs::setNextAnswer(Dialogs::Yes);
  ListAddCommandConfirm("DEL", list);
  EXPECT_EQ(list, (StrList{"COPY A B", "DEL", "COPY", "DEL"}));
}

TEST(PbasicText, FileDialogs) {
  QTemporaryDir tmp;
  const std::string dir = tmp.path().toStdString();
  fresh();
  Dialogs::setNextFileName(dir + "/list");  // no extension: ".txt" is added
  EXPECT_EQ(SaveListViaDialog({"a", "b"}, "start.txt"), dir + "/list.txt");
  EXPECT_EQ(slurp(dir + "/list.txt"), "a\r\nb\r\n");
  EXPECT_EQ(Dialogs::history().back().kind, Dialogs::Kind::FileSave);
  EXPECT_EQ(Dialogs::history().back().value, "start.txt");
  EXPECT_EQ(Dialogs::history().back().filter, "Text files (*.TXT *.txt)");
  // The scripted name was used up by the call before, so this dialog counts as cancelled and the
  // result is an empty name.
  EXPECT_EQ(SaveListViaDialog({"a"}, "x"), "");  // cancelled

  StrList list;
  Dialogs::setNextFileName(dir + "/list.txt");
  EXPECT_EQ(LoadListViaDialog(list, "", 1), dir + "/list.txt");
  EXPECT_EQ(list, (StrList{"a", "b", "END"}));
  EXPECT_EQ(Dialogs::history().back().kind, Dialogs::Kind::FileOpen);

  std::string name = "old.jpg";
  const std::string photoUtf8 = dir + "/" + cp932::toUtf8("写真.jpg");  // file dialogs answer UTF-8 paths
  Dialogs::setNextFileName(photoUtf8);
  ASSERT_TRUE(PickFile(dir, ".jpg", name, 0));
  // With 0 as the last argument the bare file name comes back, with 1 the full path. Either way
  // the UTF-8 answer has been turned back into the CP932 of the literals here.
  EXPECT_EQ(name, "写真.jpg");
  EXPECT_EQ(Dialogs::history().back().value, dir + "/old.jpg");
  EXPECT_EQ(Dialogs::history().back().filter, "Only (*.jpg *.JPG)");
  Dialogs::setNextFileName(photoUtf8);
  ASSERT_TRUE(PickFile(dir, ".jpg", name, 1));
  EXPECT_EQ(name, dir + "/写真.jpg");
  EXPECT_FALSE(PickFile(dir, ".jpg", name, 1));
  // A cancelled dialog leaves the caller's name as it was.
  EXPECT_EQ(name, dir + "/写真.jpg");

  Dialogs::setNextFileName(dir + "/out");
  EXPECT_EQ(AskSaveFileName(dir, "HTML|*.htm;*.html|All|*.*", "htm", "a.htm"), dir + "/out.htm");
  // The filter comes in as caption and pattern pairs split by "|". Each extension is offered in
  // lower and upper case, and "*.*" becomes "*" so that names without a dot match too.
  EXPECT_EQ(Dialogs::history().back().filter, "HTML (*.htm *.HTM *.html *.HTML);;All (*)");
  EXPECT_EQ(AskSaveFileName(dir, "All|*.*", "htm", "a.htm"), "");
}
