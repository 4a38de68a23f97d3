// One check of a stored access code: what the keypad costs the user per level
// it tries, and what one guess costs an attacker.
#include "foundation/settings/AccessCode.h"

#include <benchmark/benchmark.h>

namespace {

void BM_AccessCodeMatches(benchmark::State& st) {
  const std::string stored = AccessCodeHash("482915");
  for (auto _ : st) benchmark::DoNotOptimize(AccessCodeMatches(stored, "482916"));
}
BENCHMARK(BM_AccessCodeMatches)->Unit(benchmark::kMillisecond);

void BM_AccessCodeHash(benchmark::State& st) {
  for (auto _ : st) benchmark::DoNotOptimize(AccessCodeHash("482915"));
}
BENCHMARK(BM_AccessCodeHash)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
