// The start-up: the real program launched on the ten-year folder until its
// main menu is activated and drawn (ORTALIN_QUIT_WHEN_READY ends the run
// there, the splash confirmed at once), beside a plain Qt program that opens
// the same data file and shows a window of the main menu's size and controls.
// Each iteration is one process: the wall time from the launch to its end,
// its peak resident memory (the counter peak_MB) and its processor time
// (cpu_ms, steadier than the wall time on a busy machine).
#include "bench/Launch.h"
#include "bench/TenYearFolder.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using bench::Finished;
using bench::RunProgram;

// A settings folder of its own with the alias "food" at the ten-year folder
// and the shipped settings files, made once by the program's own setup.
struct Prepared {
  QTemporaryDir home;
  std::string folder = bench::TenYearFolder();
  std::vector<std::string> env;
  Prepared() {
    env = bench::ProgramEnv(home.path().toStdString());
    const Finished f = RunProgram({ORTALIN_PROGRAM, "--setup-only", "--data", folder, "--source", ORTALIN_SOURCE_DIR}, env);
    if (f.status != 0) throw std::runtime_error("the data folder's setup failed");
  }
};

Prepared& prepared() {
  static Prepared p;
  return p;
}

void timeRuns(benchmark::State& st, const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  const bench::Runs runs = bench::TimeRuns(st, argv, env);
  st.counters["peak_MB"] = runs.peakMB;
  st.counters["cpu_ms"] = benchmark::Counter(runs.cpuSeconds * 1000, benchmark::Counter::kAvgIterations);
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
