// Conversion of Shift-JIS text at the widget and file boundary.
#include "platform/Cp932.h"

#include <benchmark/benchmark.h>

static void BM_Cp932ToUtf8(benchmark::State& st) {
  std::string line;
  for (int i = 0; i < 40; ++i) line += "鶏もも肉（皮つき）,100.0,";
  for (auto _ : st) benchmark::DoNotOptimize(cp932::toUtf8(line));
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * line.size()));
}
BENCHMARK(BM_Cp932ToUtf8);

BENCHMARK_MAIN();
