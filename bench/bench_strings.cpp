// The basic text routines on a line of the length the transfer files carry.
#include "foundation/text/PMoji.h"
#include "foundation/text/PbasStr.h"

#include <benchmark/benchmark.h>

namespace {

std::string foodLine() {
  std::string line;
  for (int i = 0; i < 40; ++i) line += "鶏もも肉（皮つき）,100.0,";
  return line;
}

void BM_ToHalfWidth(benchmark::State& st) {
  const std::string line = foodLine();
  for (auto _ : st) benchmark::DoNotOptimize(ToHalfWidth(line));
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * line.size()));
}
BENCHMARK(BM_ToHalfWidth);

void BM_SplitShared(benchmark::State& st) {
  const std::string line = foodLine();
  for (auto _ : st) benchmark::DoNotOptimize(SplitShared(",", line));
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * line.size()));
}
BENCHMARK(BM_SplitShared);

void BM_PosAnyWidthAbsent(benchmark::State& st) {
  const std::string line = foodLine();
  for (auto _ : st) benchmark::DoNotOptimize(PosAnyWidth(line, "ｷｬﾍﾞﾂ"));
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * line.size()));
}
BENCHMARK(BM_PosAnyWidthAbsent);

}  // namespace

BENCHMARK_MAIN();
