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

void BM_SplitToItems(benchmark::State& st) {
  const std::string line = foodLine();
  for (auto _ : st) benchmark::DoNotOptimize(SplitToItems(",", line));
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * line.size()));
}
BENCHMARK(BM_SplitToItems);

void BM_PosAnyWidthAbsent(benchmark::State& st) {
  const std::string line = foodLine();
  for (auto _ : st) benchmark::DoNotOptimize(PosAnyWidth(line, "ｷｬﾍﾞﾂ"));
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * line.size()));
}
BENCHMARK(BM_PosAnyWidthAbsent);

// A structure memo of the given size in KB: name and code pairs.
void BM_JoinAltFields(benchmark::State& st) {
  std::string memo;
  while (memo.size() < static_cast<std::size_t>(st.range(0)) * 1024) memo += "*汁物, 2011,";
  for (auto _ : st) benchmark::DoNotOptimize(JoinAltFields(memo, 0));
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * memo.size()));
}
BENCHMARK(BM_JoinAltFields)->Arg(1)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
