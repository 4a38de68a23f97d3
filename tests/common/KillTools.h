// Kill tests: a child process (usually this test program itself, running one
// test that an environment variable switches on) is started, let run for a
// random time after it says it is ready, and killed without warning, as a
// power cut or a kill would end the program.
#pragma once
#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <functional>
#include <random>
#include <string>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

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

// ---------------------------------------------------------------- kills of forked workers
//
// A kill test that kills a hundred times starts the test program once: that
// child (the server) prepares what every run shares, then forks a worker for
// each kill. The worker opens the data itself, says ready, runs the command
// over and over, and is killed at a random moment; the server answers each
// kill with one line on its output.

// A worker's work: it opens what it needs, calls Ready when the work it may be
// killed in starts, and runs until it is killed.
using KillWork = std::function<void(const std::function<void()>& Ready)>;

namespace killdetail {

// Waits for the worker's ready byte, then kills it Us microseconds later:
// "killed", "lost" (never ready), or "ended" when it stopped by itself.
inline std::string killWorker(pid_t Pid, int ReadyFd, long Us) {
  pollfd p{ReadyFd, POLLIN, 0};
  char byte = 0;
  std::string answer = "killed";
  if (::poll(&p, 1, 5000) <= 0) answer = "lost";
  else if (::read(ReadyFd, &byte, 1) != 1) answer = "ended";
  else {
    const timespec wait{Us / 1000000, (Us % 1000000) * 1000};
    p.revents = 0;
    // The pipe closes when the worker ends by itself: a step failed.
    if (::ppoll(&p, 1, &wait, nullptr) > 0 && ::read(ReadyFd, &byte, 1) != 1) answer = "ended";
  }
  ::kill(Pid, SIGKILL);
  int status = 0;
  ::waitpid(Pid, &status, 0);
  return answer;
}

}  // namespace killdetail

// The server's loop, in the child a KillServer starts: for each line on its
// input (a delay in microseconds) a fresh worker runs Work and is killed that
// long after it said ready. Never returns.
[[noreturn]] inline void killChildServe(const KillWork& Work) {
  std::fputs("serving\n", stdout);
  std::fflush(stdout);
  char line[64];
  while (std::fgets(line, sizeof line, stdin)) {
    const long us = std::strtol(line, nullptr, 10);
    int fds[2];
    if (::pipe(fds) != 0) break;
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      ::dup2(2, 1);  // what the worker prints never mixes with the answers
      const int ready = fds[1];
      Work([ready] { (void)!::write(ready, "r", 1); });
      ::_exit(3);
    }
    ::close(fds[1]);
    const std::string answer = pid < 0 ? std::string("lost") : killdetail::killWorker(pid, fds[0], us);
    ::close(fds[0]);
    std::fprintf(stdout, "%s\n", answer.c_str());
    std::fflush(stdout);
  }
  ::_exit(0);
}

// The test's side: starts the test program's test Filter once, with
// KillChildVar set to Argument, as the server of the kills.
class KillServer {
 public:
  KillServer(const std::string& Filter, const std::string& Argument) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(KillChildVar, QString::fromStdString(Argument));
    p_.setProcessEnvironment(env);
    p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p_.start(QCoreApplication::applicationFilePath(),
             {QString::fromStdString("--gtest_filter=" + Filter), QStringLiteral("--gtest_also_run_disabled_tests")});
    if (!p_.waitForStarted(5000)) return;
    // The test program's own lines come first.
    for (std::string l = line(); !l.empty(); l = line())
      if (l == "serving") {
        serving_ = true;
        break;
      }
  }
  ~KillServer() {
    p_.closeWriteChannel();
    if (!p_.waitForFinished(5000)) p_.kill();
    p_.waitForFinished(5000);
  }
  KillServer(const KillServer&) = delete;
  KillServer& operator=(const KillServer&) = delete;

  // One worker killed at a random moment below MaxUs microseconds after it
  // said ready: "" when it was, else what happened ("lost", "ended", "no server").
  std::string kill(int MaxUs, std::mt19937& Rng) {
    if (!serving_) return "no server";
    const int us = std::uniform_int_distribution<int>(0, MaxUs)(Rng);
    p_.write(QByteArray::number(us) + '\n');
    const std::string answer = line();
    return answer == "killed" ? std::string() : answer.empty() ? std::string("no server") : answer;
  }

 private:
  // The server's next line; "" when it ends or keeps silent for ten seconds.
  std::string line() {
    while (!buffer_.contains('\n'))
      if (!p_.waitForReadyRead(10000)) return {};
      else buffer_ += p_.readAllStandardOutput();
    const qsizetype n = buffer_.indexOf('\n');
    const std::string out = buffer_.left(n).toStdString();
    buffer_.remove(0, n + 1);
    return out;
  }

  QProcess p_;
  QByteArray buffer_;
  bool serving_ = false;
};

}  // namespace testtools
