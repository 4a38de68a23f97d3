/*
 * Checks how the program reaches things outside itself: child programs, the backup program with
 * its restore flag, mail links and help pages. The first test runs a real child process; the
 * others replace the child runner, the link opener or the help screen with lambdas that record
 * what they are given. Those hooks are process-wide, so each test that sets one removes it again,
 * FakeRunner in its destructor and the rest by hand at the end.
 */
#include "foundation/basic/Pbasic.h"
#include "platform/ChildRunner.h"
#include "platform/Cp932.h"
#include "platform/FileIo.h"
#include "platform/IniFile.h"
#include "platform/SettingsDir.h"
#include "common/TestTools.h"
#include "foundation/seams/Screens.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <QTimer>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string kChild = std::string(ORTALIN_BINARY_DIR) + "/test-children/child_sleep";

// Puts a fake child runner in place for the life of the object.
struct FakeRunner {
  std::vector<std::string> programs;
  // The installed lambda holds this, so the object must stay where it was built and must not be
  // copied as long as the fake is in place. The program's name is recorded before act runs, so a
  // start that act reports as failed is listed too.
  explicit FakeRunner(std::function<child::Result(const std::string&)> act) {
    child::setRunner([this, act](const std::string& p, const std::vector<std::string>&) {
      programs.push_back(p);
      return act(p);
    });
  }
  // The runner points into this object and must be gone before programs is destroyed.
  ~FakeRunner() { child::setRunner({}); }
};

// A child that started and ended with code 0. A default-built Result stands for the opposite case,
// a child that never started.
child::Result ranOk() {
  child::Result r;
  r.started = true;
  r.exitCode = 0;
  return r;
}

}  // namespace

TEST(PbasicRun, ChildRunsWhileTimersFire) {
  QTemporaryDir tmp;
  const std::string out = tmp.filePath("args.txt").toStdString();
  // Ticks can only grow if RunAndWait keeps the event loop running while it waits. Five ticks of
  // 20 ms need about 100 ms of waiting.
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(20);
  // Arguments are CP932 like every text of the program; the child gets UTF-8.
  const child::Result r = RunAndWait(kChild, {"300", out, "0", "My Documents\\献立", "a;b"});
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_TRUE(r.succeeded());
  EXPECT_GE(ticks, 5);
  std::string args;
  ASSERT_TRUE(fileio::readAll(out, args));
  // The child writes the arguments after the third one, one per line. The blank, the backslash and
  // the semicolon must arrive untouched, so "My Documents\献立" stays a single argument.
  EXPECT_EQ(args, cp932::toUtf8("My Documents\\献立\na;b\n"));

  // The third argument comes back as the exit code, so a code other than 0 has to reach the caller
  // unchanged.
  EXPECT_EQ(RunAndWait(kChild, {"0", "-", "7"}).exitCode, 7);
  const child::Result missing = RunAndWait("/nonexistent/Zamtok.EXE", {"1", "a.lzh", "work"});
  // A program that is not there is told by started being false, not by an exit code.
  EXPECT_FALSE(missing.started);
}

TEST(PbasicRun, BackupProgramsRestoreFlag) {
  testtools::TempHome home;
  const std::string ini = settingsdir::file("Savrel.INI");
  // stale: what an earlier run left in the file; written: what this run writes.
  struct Case { const char* name; const char* stale; const char* written; bool starts; bool restored; };
  const Case cases[] = {
      {"restored", nullptr, "1", true, true},
      {"not restored", nullptr, "0", true, false},
      {"text is not a number", nullptr, "True", true, false},
      {"no flag", nullptr, nullptr, true, false},
      {"stale flag, nothing restored this time", "1", nullptr, true, false},
      {"never started, stale flag", "1", nullptr, false, false},
  };
  for (const auto& c : cases) {
    std::error_code ec;
    // Every case begins without the file, or the flag of the case before would count as stale. The
    // error_code form keeps a missing file from throwing.
    fs::remove(ini, ec);
    // With a stale "1" and nothing written by this run the answer must be false. The old flag
    // therefore has to be out of the way before the child's result is read.
    if (c.stale) {
      ASSERT_TRUE(ini::write(ini, "書き戻した", "KakiModosiF", c.stale));
    }
    // The flag is written from inside the runner, where the real child would do it: after
    // RunBackupProgram has prepared the file and before it reads the answer.
    FakeRunner fake([&](const std::string&) {
      if (!c.starts) return child::Result{};
      if (c.written) {
        EXPECT_TRUE(ini::write(ini, "書き戻した", "KakiModosiF", c.written));
      }
      return ranOk();
    });
    child::Result r;
    // Two separate answers: the return value says whether data was restored, r whether the program
    // ran at all. "0", "True" and a missing flag all give false although the child started.
    EXPECT_EQ(RunBackupProgram(&r), c.restored) << c.name;
    EXPECT_EQ(r.started, c.starts) << c.name;
    EXPECT_EQ(fake.programs, (std::vector<std::string>{"Savrel.EXE"})) << c.name;
  }
}

TEST(PbasicRun, MailLinksAreEncoded) {
  struct Case { const char* addr; const char* subject; const char* body; const char* url; };
  // In the address "@" and "," stay as they are, but "?" and "=" are encoded. In subject and body
  // "&", "=", "#" and "@" are encoded too, so "a&bcc=evil@x" remains subject text and does not
  // begin a new field. Japanese text goes out as UTF-8 bytes: "献立" becomes six encoded bytes, and
  // a line break becomes %0D%0A.
  const Case cases[] = {
      {"a@b.jp", "menu", "hello", "mailto:a@b.jp?subject=menu&body=hello"},
      {"a@b.jp?cc=x@y", "a&bcc=evil@x", "1#2 3", "mailto:a@b.jp%3Fcc%3Dx@y?subject=a%26bcc%3Devil%40x&body=1%232%203"},
      {"a@b.jp,c@d.jp", "献立", "朝\r\n昼", "mailto:a@b.jp,c@d.jp?subject=%E7%8C%AE%E7%AB%8B&body=%E6%9C%9D%0D%0A%E6%98%BC"},
  };
  std::string opened;
  child::setLinkOpener([&](const std::string& u) {
    opened = u;
    return true;
  });
  for (const auto& c : cases) {
    EXPECT_EQ(MailToUrl(c.addr, c.subject, c.body), c.url);
    EXPECT_TRUE(SendMailTo(c.addr, c.subject, c.body));
    // The opener must get exactly the link that MailToUrl builds, and what it returns decides the
    // result of SendMailTo.
    EXPECT_EQ(opened, c.url);
  }
  child::setLinkOpener([](const std::string&) { return false; });
  EXPECT_FALSE(SendMailTo("a@b", "s", "b"));  // a failure is told
  child::setLinkOpener({});
}

TEST(PbasicRun, HelpOpensTheKeywordsPageOrTheContents) {
  testtools::TempHome home;
  std::string opened;
  child::setLinkOpener([&](const std::string& u) {
    opened = u;
    return true;
  });
  // Has to run before the folder below is created, since later even an unknown keyword finds the
  // contents page.
  EXPECT_FALSE(ShowHelpKey("献立"));  // no help pages at all
  const std::string dir = home.path() + "/help";
  fs::create_directories(dir);
  ASSERT_TRUE(fileio::writeAllAtomic(dir + "/index.html", "<html></html>"));
  ASSERT_TRUE(fileio::writeAllAtomic(dir + "/menu.html", "<html></html>"));
  ASSERT_TRUE(fileio::writeAllAtomic(dir + "/HelpKeys.txt",
                                     "献立=menu.html\r\n 週間 = gone.html\r\n外=../x.html\r\n"));
  struct Case {
    const char* keyword;
    const char* page;
  };
  const Case cases[] = {{"献立", "menu.html"},
                        {"週間", "index.html"},   // its page is missing
                        {"外", "index.html"},     // a page outside the folder is not taken
                        {"ない", "index.html"},   // no line for it
                        {"", "index.html"}};
  for (const Case& c : cases) {
    EXPECT_EQ(HelpPageOf(c.keyword), cp932::fromUtf8(dir + "/" + c.page)) << c.keyword;
    EXPECT_TRUE(ShowHelpKey(c.keyword));
    EXPECT_EQ(opened, "file://" + dir + "/" + c.page) << c.keyword;
  }
  std::string viewed;
  // An installed help screen takes the page, and the link opener is then not called.
  screens::helpPage.install([&](const std::string& page) {
    viewed = page;
    return true;
  });
  // Emptied first, because the link left by the last loop round would otherwise look like a new
  // call.
  opened.clear();
  EXPECT_TRUE(ShowHelpKey("献立"));
  EXPECT_EQ(viewed, cp932::fromUtf8(dir + "/menu.html"));
  EXPECT_EQ(opened, "");
  screens::helpPage.uninstall();
  child::setLinkOpener({});
}
