// The start-up: the real program launched on the ten-year folder until its
// main menu is activated and drawn (ORTALIN_QUIT_WHEN_READY ends the run
// there, the splash confirmed at once), beside a plain Qt program that opens
// the same data file and shows a window of the main menu's size and controls.
// Each iteration is one process: the wall time from the launch to its end,
// its peak resident memory (the counter peak_MB) and its processor time
// (cpu_ms, steadier than the wall time on a busy machine).
#include "TenYearFolder.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

struct Finished {
  double seconds;
  double peakMB;
  double cpuSeconds;  // user and system time of the process
  int status;
};

// Runs a program with extra environment entries and waits for its end.
Finished runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
  std::vector<std::string> env = extraEnv;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  args.push_back(nullptr);
  envp.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), envp.data()) != 0)
    throw std::runtime_error("cannot start " + argv[0]);
  int status = 0;
  rusage use{};
  wait4(pid, &status, 0, &use);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  auto secondsOf = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return {seconds, use.ru_maxrss / 1024.0, secondsOf(use.ru_utime) + secondsOf(use.ru_stime), status};
}

// A settings folder of its own with the alias "food" at the ten-year folder
// and the shipped settings files, made once by the program's own setup.
struct Prepared {
  QTemporaryDir home;
  std::string folder = bench::TenYearFolder();
  std::vector<std::string> env;
  Prepared() {
    env = {"ORTALIN_HOME=" + home.path().toStdString(), "QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + home.path().toStdString()};
    const Finished f = runProgram({ORTALIN_PROGRAM, "--setup-only", "--data", folder, "--source", ORTALIN_SOURCE_DIR}, env);
    if (f.status != 0) throw std::runtime_error("the data folder's setup failed");
  }
};

Prepared& prepared() {
  static Prepared p;
  return p;
}

void timeRuns(benchmark::State& st, const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  double peak = 0, cpu = 0;
  for (auto _ : st) {
    const Finished f = runProgram(argv, env);
    if (!WIFEXITED(f.status) || WEXITSTATUS(f.status) != 0) {
      st.SkipWithError("the program did not end cleanly");
      break;
    }
    st.SetIterationTime(f.seconds);
    peak = std::max(peak, f.peakMB);
    cpu += f.cpuSeconds;
  }
  st.counters["peak_MB"] = peak;
  st.counters["cpu_ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
}

void BM_StartupToMainMenu(benchmark::State& st) {
  Prepared& p = prepared();
  std::vector<std::string> env = p.env;
  env.push_back("ORTALIN_QUIT_WHEN_READY=1");
  // $ORTALIN_BENCH_PROGRAM: another build of the program, to compare.
  const char* other = std::getenv("ORTALIN_BENCH_PROGRAM");
  timeRuns(st, {other && *other ? other : ORTALIN_PROGRAM, "--data", p.folder}, env);
}
BENCHMARK(BM_StartupToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartupPeer(benchmark::State& st) {
  Prepared& p = prepared();
  timeRuns(st, {STARTUP_PEER_PROGRAM, p.folder}, p.env);
}
BENCHMARK(BM_StartupPeer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
