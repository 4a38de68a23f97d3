// Kill tests: a child process (usually this test program itself, running one
// test that an environment variable switches on) is started, let run for a
// random time after it says it is ready, and killed without warning, as a
// power cut or a kill would end the program.
#pragma once
#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <random>
#include <string>

namespace testtools {

inline constexpr char KillChildVar[] = "ORTALIN_KILL_CHILD";

// The value of KillChildVar in a child started by killAtRandom; "" in a
// normal run, where the child's test skips.
inline std::string killChildArgument() { return qEnvironmentVariable(KillChildVar).toStdString(); }

// Runs the test program's test Filter with KillChildVar set to Argument,
// waits up to five seconds for its "ready" line, then kills it at a random
// moment below MaxMs milliseconds. False when it never got ready.
inline bool killAtRandom(const std::string& Filter, const std::string& Argument, int MaxMs, std::mt19937& Rng) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(KillChildVar, QString::fromStdString(Argument));
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::SeparateChannels);
  p.start(QCoreApplication::applicationFilePath(),
          {QString::fromStdString("--gtest_filter=" + Filter), QStringLiteral("--gtest_also_run_disabled_tests")});
  if (!p.waitForStarted(5000)) return false;
  QByteArray out;
  while (!out.contains("ready\n")) {
    if (!p.waitForReadyRead(5000)) {
      p.kill();
      p.waitForFinished(5000);
      return false;
    }
    out += p.readAllStandardOutput();
  }
  QThread::msleep(std::uniform_int_distribution<int>(0, MaxMs)(Rng));
  p.kill();
  p.waitForFinished(5000);
  return true;
}

// How many kills a test makes: Default, or ORTALIN_KILL_RUNS for a longer hunt.
inline int killRuns(int Default) {
  bool ok = false;
  const int n = qEnvironmentVariableIntValue("ORTALIN_KILL_RUNS", &ok);
  return ok && n > 0 ? n : Default;
}

// Said by a child when it is about to start the work it may be killed in.
inline void killChildReady() {
  std::fputs("ready\n", stdout);
  std::fflush(stdout);
}

}  // namespace testtools
