// The peak resident memory of this process so far (VmHWM), and a log of it
// after each screen that a benchmark reads back from the process it launched.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace bench {

double PeakResidentMB();

// Appends "<step> <MB>" to the file.
void LogPeak(const std::string& logPath, const char* step);

// The steps of such a log, in order.
std::vector<std::pair<std::string, double>> ReadPeakLog(const std::string& logPath);

}  // namespace bench
