// Nutrient sums over the food-values cache: one day of 20 food lines, a week of
// seven such days (the week table's tally), and filling the cache from the
// rows of a food table the size of the 2020 composition table.
#include "core/nutrients/KonEiy.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <random>

namespace {

// Builds made-up food rows, a cache of their values and a week of random food lines, then times
// the sums over them and the filling of the cache. The rows, the cache and the week are each built
// once, on first use, and the benchmarks ask for them before their timed loops, so building them
// isn't measured. The generators' seeds are fixed, which keeps the figures of separate runs
// comparable. The hand-written peer reads its values from the same cache as the code it is
// compared with.
constexpr int kFoods = 2478;

std::string codeOf(int i) {
  char buf[16];
  // The tail is i itself, which keeps codes distinct: i = 20 gives "03020". From i = 1000 on the
  // code has six characters, as in "122477" for 2477.
  std::snprintf(buf, sizeof buf, "%02d%03d", i % 18 + 1, i);
  return buf;
}

std::vector<std::string> rowOf(int i, std::mt19937& rng) {
  std::uniform_real_distribution<double> value(0, 400);
  // Fields are numbered from 1, so slot 0 stays empty and the vector is one longer than the field
  // count.
  std::vector<std::string> f(fd::FieldCount + 1);
  f[fd::Code] = codeOf(i);
  f[fd::Group] = std::to_string(i % 18 + 1);
  f[fd::GroupS] = i % 3 == 0 ? "1" : "0";
  for (int n = fd::FirstValue; n <= fd::LastNutrient; ++n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", value(rng));
    // Every eleventh field number holds text instead of a number, so parsing meets both kinds. The
    // random value is drawn either way.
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
    // Both bounds are inclusive; staying below kFoods means each code drawn belongs to a row put
    // in the cache.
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

// The peer of BM_DayOf20Lines: the same day summed by plain arithmetic over
// plain arrays (a map from the code to the food's values, the same formula
// and order of sums, so the same figures).
static void BM_DayOf20LinesPeer(benchmark::State& st) {
  struct Food {
    std::array<double, 40> item;
    int bin;
    bool skip;
  };
  std::unordered_map<std::string, Food> foods;
  // Foods whose CalcFlag is 1 stay in the map but are marked, and the loop below passes over them.
  for (const TFoodValues& f : cache().Foods()) foods[f.Code] = {f.Item, f.Bin, f.CalcFlag == 1};
  const auto& day = week()[0];
  for (auto _ : st) {
    double total[56] = {};
    for (int m = 0; m < 4; ++m) {
      double meal[56] = {};
      for (int l = m * 5; l < m * 5 + 5; ++l) {
        const auto it = foods.find(day[static_cast<std::size_t>(l)].Code);
        // An unknown or marked food adds nothing, not even its grams to the weight slots.
        if (it == foods.end() || it->second.skip) continue;
        const double g = day[static_cast<std::size_t>(l)].Grams;
        // Item values count per 100 g: 50 g of a food with value 20 adds 10.
        for (int i = 1; i <= 39; ++i) meal[i] += g * it->second.item[static_cast<std::size_t>(i)] / 100.0;
        meal[40] += g;
        // Slot 40 holds the meal's whole weight and the slots from 41 the weight per bin. With 56
        // slots, bin must lie in 0 to 14.
        meal[41 + it->second.bin] += g;
      }
      for (int i = 1; i < 56; ++i) total[i] += meal[i];
    }
    benchmark::DoNotOptimize(total);
  }
  st.SetItemsProcessed(st.iterations() * 20);
}
BENCHMARK(BM_DayOf20LinesPeer);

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
      // Sums go from meal to day to week, so this times 28 meal sums and 35 additions per
      // iteration.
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
    // A new cache each time, so that every iteration fills from empty; turning the row's text into
    // values is timed too.
    TFoodValueCache c;
    c.Reserve(rows.size());
    for (const auto& row : rows) c.Put(FoodValuesOfRow(row));
    benchmark::DoNotOptimize(c.Size());
  }
  st.SetItemsProcessed(st.iterations() * kFoods);
}
BENCHMARK(BM_CacheFromFoodRows);

// The whole food table read from the data file into the cache (start-up).
static void BM_CacheLoadFromFoodTable(benchmark::State& st) {
  QTemporaryDir dir;
  // Declared after dir, so the database object is destroyed before the folder holding its file is
  // removed.
  db::Database d(dir.filePath("Kd.sqlite3").toStdString(), {true, 5000});
  std::string ddl = "CREATE TABLE \"Fd\" (";
  const char* names[] = {"食品ｺ-ﾄﾞ", "食品群", "食品群s", "廃棄率", "ｴﾈﾙｷﾞ-", "食塩相当量", "E1", "栄養計算Ｆ"};
  // Paired with names by position: an entry added to one list needs its partner at the same place
  // in the other. Columns not listed get the filler name "f" plus their number.
  const int numbers[] = {fd::Code, fd::Group, fd::GroupS, fd::Waste, fd::FirstValue, fd::LastNutrient, fd::LastValue,
                         fd::CalcFlag};
  for (int n = 1; n <= fd::FieldCount; ++n) {
    std::string name = "f" + std::to_string(n);
    for (std::size_t k = 0; k < std::size(numbers); ++k)
      if (numbers[k] == n) name = names[k];
    ddl += (n > 1 ? "," : "") + db::quoteIdent(name) + (n == 1 ? " TEXT PRIMARY KEY" : " TEXT");
  }
  d.exec(ddl + ")");
  {
    // One transaction around all the inserts spares a commit per row while the table is set up.
    db::Transaction t(d);
    std::string sql = "INSERT INTO \"Fd\" VALUES (?";
    for (int n = 2; n <= fd::FieldCount; ++n) sql += ",?";
    sql += ")";
    for (const auto& row : tableRows()) {
      db::Query q(d, sql);
      for (int n = 1; n <= fd::FieldCount; ++n) q.bind(n, db::Value(row[static_cast<std::size_t>(n)]));
      q.run();
    }
    t.commit();
  }
  for (auto _ : st) {
    TFoodValueCache c;
    benchmark::DoNotOptimize(FoodValueCacheLoad(d, c));
  }
  st.SetItemsProcessed(st.iterations() * kFoods);
}
BENCHMARK(BM_CacheLoadFromFoodTable);

BENCHMARK_MAIN();
