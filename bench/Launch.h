// Launching a program from a benchmark: it runs with extra environment
// entries, and its end is waited for with its wall time, its peak resident
// memory (ru_maxrss) and its processor time.
#pragma once
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Finished {
  double seconds;
  double peakMB;
  double cpuSeconds;  // user and system time of the process
  int status;
};

// argv[0] is the program's path. Throws std::runtime_error when it cannot start.
Finished RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv);

// The entries a launched program runs with: its settings folder and runtime
// folder in home, offscreen.
std::vector<std::string> ProgramEnv(const std::string& home);

struct Runs {
  double peakMB = 0;      // the largest of the runs
  double cpuSeconds = 0;  // summed over the runs
  bool clean = true;      // false when a run did not end with status 0
};

// The program run once per iteration (beforeEach first, when given), each
// run's wall time the iteration's time. A run that does not end cleanly marks
// the benchmark skipped and ends the loop.
Runs TimeRuns(benchmark::State& st, const std::vector<std::string>& argv, const std::vector<std::string>& env,
              const std::function<void()>& beforeEach = {});

}  // namespace bench
