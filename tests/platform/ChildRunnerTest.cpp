/*
 * Starts a real helper program to test the waiting, the argument passing and the exit report, then
 * checks how program names are turned into paths. The last test swaps the runner and the link
 * opener for lambdas. Those stay in force for the whole process, so each is reset with an empty
 * function before the test ends.
 */
#include "platform/ChildRunner.h"
#include "platform/FileIo.h"
#include "platform/SettingsDir.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

namespace {

const std::string kChild = std::string(ORTALIN_BINARY_DIR) + "/test-children/child_sleep";

}  // namespace

TEST(ChildRunner, WaitsWhileTheCallersTimersRunAndReportsTheExit) {
  QTemporaryDir tmp;
  const std::string out = tmp.filePath("args.txt").toStdString();
  int ticks = 0;
  QTimer timer;
  timer.setInterval(20);
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start();
  // Blanks and shell characters reach the child as they are: no shell in between.
  const child::Result r =
      child::runProcess(kChild, {"300", out, "3", "a b", "$(echo x); rm -rf /", "*", "\xE7\x8C\xAE\xE7\xAB\x8B"});  // UTF-8, as the system passes it
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_FALSE(r.crashed);
  EXPECT_EQ(r.exitCode, 3);
  // Started and not crashed is not enough: an exit code other than 0 is no success.
  EXPECT_FALSE(r.succeeded());
  // A QTimer fires only while events are processed, so a wait that blocked the event loop would
  // leave ticks at 0.
  EXPECT_GE(ticks, 5);
  std::string args;
  ASSERT_TRUE(fileio::readAll(out, args));
  EXPECT_EQ(args, "a b\n$(echo x); rm -rf /\n*\n\xE7\x8C\xAE\xE7\xAB\x8B\n");
}

TEST(ChildRunner, MissingProgramIsNotStartedAndReturnsAtOnce) {
  QElapsedTimer t;
  t.start();
  const child::Result r = child::runProcess("/nonexistent/Savrel.EXE", {});
  EXPECT_FALSE(r.started);
  EXPECT_FALSE(r.error.empty());
  EXPECT_LT(t.elapsed(), 5000);
  EXPECT_FALSE(child::runProcess("no-such-program-anywhere", {}).started);
}

TEST(ChildRunner, ProgramNamesAreResolvedInTheProgramsFolderFirst) {
  const std::string own = settingsdir::programDir() + "/test_platform";
  EXPECT_EQ(child::resolveProgram("test_platform.EXE"), own);
  EXPECT_EQ(child::resolveProgram("test_platform"), own);
  // Not found in the program's folder, the name stays bare, but the ending is still dropped, in
  // small or capital letters.
  EXPECT_EQ(child::resolveProgram("Missing.exe"), "Missing");
  EXPECT_EQ(child::resolveProgram("/opt/x/Zamtok.EXE"), "/opt/x/Zamtok");
  EXPECT_EQ(child::resolveProgram(kChild), kChild);
}

TEST(ChildRunner, RunnerAndLinkOpenerCanBeReplaced) {
  std::vector<std::string> seen;
  child::setRunner([&](const std::string& p, const std::vector<std::string>& a) {
    seen.push_back(p);
    seen.insert(seen.end(), a.begin(), a.end());
    child::Result r;
    r.started = true;
    r.exitCode = 0;
    return r;
  });
  EXPECT_TRUE(child::run("Zamtok.EXE", {"1", "a b.lzh"}).succeeded());
  // The replacement gets the name as the caller gave it, with its ending and not resolved.
  EXPECT_EQ(seen, (std::vector<std::string>{"Zamtok.EXE", "1", "a b.lzh"}));
  child::setRunner({});
  EXPECT_FALSE(child::run("/nonexistent/x", {}).started);  // the real runner again

  std::string url;
  child::setLinkOpener([&](const std::string& u) {
    url = u;
    return true;
  });
  EXPECT_TRUE(child::openLink("mailto:a@b"));
  EXPECT_EQ(url, "mailto:a@b");
  // The opener holds a reference to the local url, so it must not outlive this test.
  child::setLinkOpener({});
}
