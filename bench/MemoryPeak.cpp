/*
 * Reads the process's own peak memory from /proc and keeps it in a text log, one step per line,
 * which ReadPeakLog parses back.
 */
#include "bench/MemoryPeak.h"

#include <fstream>
#include <sstream>

namespace bench {

double PeakResidentMB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  // For "VmHWM: 204800 kB" stod skips the blanks, stops before the unit and the result is 200;
  // without such a line it is 0.
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;  // in kB
  return 0;
}

void LogPeak(const std::string& logPath, const char* step) {
  std::ofstream(logPath, std::ios::app) << step << ' ' << PeakResidentMB() << '\n';
}

// Steps are split at white space, so a step name must be one word. A missing log gives an empty
// list.
std::vector<std::pair<std::string, double>> ReadPeakLog(const std::string& logPath) {
  std::vector<std::pair<std::string, double>> steps;
  std::ifstream log(logPath);
  std::string step;
  double mb = 0;
  while (log >> step >> mb) steps.emplace_back(step, mb);
  return steps;
}

}  // namespace bench
