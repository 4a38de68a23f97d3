// Nutrient sums over the food-values cache: one day of 20 food lines, a week of
// seven such days (the week table's tally), and filling the cache from the
// rows of a food table the size of the 2020 composition table.
#include "core/KonEiy.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

namespace {

constexpr int kFoods = 2478;

std::string codeOf(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d%03d", i % 18 + 1, i);
  return buf;
}

std::vector<std::string> rowOf(int i, std::mt19937& rng) {
  std::uniform_real_distribution<double> value(0, 400);
  std::vector<std::string> f(fd::FieldCount + 1);
  f[fd::Code] = codeOf(i);
  f[fd::Group] = std::to_string(i % 18 + 1);
  f[fd::GroupS] = i % 3 == 0 ? "1" : "0";
  for (int n = fd::FirstValue; n <= fd::LastNutrient; ++n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", value(rng));
    f[static_cast<std::size_t>(n)] = n % 11 == 0 ? "Tr" : buf;
  }
  return f;
}

const std::vector<std::vector<std::string>>& tableRows() {
  static const auto rows = [] {
    std::mt19937 rng(7);
    std::vector<std::vector<std::string>> r;
    for (int i = 0; i < kFoods; ++i) r.push_back(rowOf(i, rng));
    return r;
  }();
  return rows;
}

const TFoodValueCache& cache() {
  static const TFoodValueCache c = [] {
    TFoodValueCache v;
    for (const auto& row : tableRows()) v.Put(FoodValuesOfRow(row));
    return v;
  }();
  return c;
}

// Seven days of 20 lines: 5 per meal.
const std::vector<std::vector<TEiyouLine>>& week() {
  static const auto days = [] {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> food(0, kFoods - 1);
    std::uniform_real_distribution<double> grams(2, 200);
    std::vector<std::vector<TEiyouLine>> w(7);
    for (auto& day : w)
      for (int l = 0; l < 20; ++l) day.push_back({codeOf(food(rng)), grams(rng)});
    return w;
  }();
  return days;
}

}  // namespace

static void BM_DayOf20Lines(benchmark::State& st) {
  const auto& foods = cache();
  const auto& day = week()[0];
  TEiyouRec r;
  for (auto _ : st) {
    TEiyouRec total;
    for (int m = 0; m < 4; ++m) {
      ZaiLinesEiyouCal(foods, std::span(day).subspan(static_cast<std::size_t>(m) * 5, 5), r);
      EiyouRecAdd(total, r);
    }
    benchmark::DoNotOptimize(total);
  }
  st.SetItemsProcessed(st.iterations() * 20);
}
BENCHMARK(BM_DayOf20Lines);

static void BM_WeekOf7Days(benchmark::State& st) {
  const auto& foods = cache();
  const auto& days = week();
  TEiyouRec r;
  for (auto _ : st) {
    TEiyouRec weekTotal;
    for (const auto& day : days) {
      TEiyouRec total;
      for (int m = 0; m < 4; ++m) {
        ZaiLinesEiyouCal(foods, std::span(day).subspan(static_cast<std::size_t>(m) * 5, 5), r);
        EiyouRecAdd(total, r);
      }
      EiyouRecAdd(weekTotal, total);
    }
    benchmark::DoNotOptimize(weekTotal);
  }
  st.SetItemsProcessed(st.iterations() * 140);
}
BENCHMARK(BM_WeekOf7Days);

static void BM_CacheFromFoodRows(benchmark::State& st) {
  const auto& rows = tableRows();
  for (auto _ : st) {
    TFoodValueCache c;
    for (const auto& row : rows) c.Put(FoodValuesOfRow(row));
    benchmark::DoNotOptimize(c.Size());
  }
  st.SetItemsProcessed(st.iterations() * kFoods);
}
BENCHMARK(BM_CacheFromFoodRows);

BENCHMARK_MAIN();
