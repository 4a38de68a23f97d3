// Launching a program from a benchmark: it runs with extra environment
// entries, and its end is waited for with its wall time, its peak resident
// memory (ru_maxrss) and its processor time.
#pragma once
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

}  // namespace bench
