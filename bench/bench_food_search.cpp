// Filling each page of the food search over the whole 2020 table (2,478
// foods): the favourites (every food a favourite), one food group with its
// name tree, and a text search. Target: under 10 ms a page.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>

#include "core/data/FoodImport.h"
#include "core/data/FoodIdx.h"
#include "foundation/controls/ManyBtn.h"
#include "foundation/text/QtSjis.h"
#include "planning/pickers/kSeShoKu.h"
#include "platform/Cp932.h"

namespace {

// The food index straight from the composition table (no data folder).
bool loadIndex() {
  // The lambda runs on the first call only and its result is kept, so a failed read is not tried
  // again and each later benchmark skips at once.
  static const bool loaded = [] {
    const char* env = std::getenv("ORTALIN_FOOD_CSV_DIR");
    // The environment variable replaces the whole directory, and body.csv is looked for inside it.
    // Without it the path falls back to the source tree.
    const std::string dir = env ? env : std::string(ORTALIN_SOURCE_DIR) + "/data/food-composition-2020";
    std::vector<TFoodCompositionRow> rows;
    std::string error;
    if (!ReadFoodComposition(dir + "/body.csv", rows, error)) return false;
    std::vector<TFoodIdxRec> entries;
    for (const TFoodCompositionRow& r : rows) {
      TFoodIdxRec e;
      e.Group = static_cast<std::uint8_t>(r.group);
      e.Reading = r.reading;
      e.FacilityName = FacilityFoodName(r.name);
      e.StdName = r.name;
      e.Code = r.code;
      e.UseCount = 1;
      entries.push_back(e);
    }
    FoodIndexAssign(std::move(entries));
    return true;
  }();
  return loaded;
}

// One form serves all the page benchmarks, made and activated on the first call, which must come
// after main has built the QApplication. It is never deleted, so no widget is destroyed after the
// application object has gone. Pressed cells stay pressed from one benchmark to the next, so each
// benchmark presses its own before timing.
TkSeShoKuF& form() {
  static TkSeShoKuF* f = [] {
    auto* x = new TkSeShoKuF;
    x->Activate();
    return x;
  }();
  return *f;
}

void BM_FavouritesPage(benchmark::State& st) {
  if (!loadIndex()) return st.SkipWithError("the 2020 table is not here");
  TkSeShoKuF& f = form();
  // Pressed before the loop, so the time covers only the repeated fill.
  f.SMBtn0->PressCell(1);
  for (auto _ : st) f.FavouritesFill();
  // The size of the whole index, not a count taken from the page.
  st.counters["rows"] = foodIndex().FoodIdxCount;
}
BENCHMARK(BM_FavouritesPage)->Unit(benchmark::kMillisecond);

void BM_GroupPageVegetables(benchmark::State& st) {
  if (!loadIndex()) return st.SkipWithError("the 2020 table is not here");
  TkSeShoKuF& f = form();
  f.SMBtn1->PressCell(6);
  for (auto _ : st) f.GroupPageFill();
}
BENCHMARK(BM_GroupPageVegetables)->Unit(benchmark::kMillisecond);

void BM_GroupPageFish(benchmark::State& st) {
  if (!loadIndex()) return st.SkipWithError("the 2020 table is not here");
  TkSeShoKuF& f = form();
  f.SMBtn1->PressCell(10);
  for (auto _ : st) f.GroupPageFill();
}
BENCHMARK(BM_GroupPageFish)->Unit(benchmark::kMillisecond);

void BM_SearchPage(benchmark::State& st, const char* text) {
  if (!loadIndex()) return st.SkipWithError("the 2020 table is not here");
  TkSeShoKuF& f = form();
  f.SMBtn2->PressCell(1);
  // The text is converted and set once, outside the timing; every pass then searches for the same
  // string.
  f.SeStrCbx->setEditText(sj::toQ(text));
  for (auto _ : st) f.SearchFill();
}
BENCHMARK_CAPTURE(BM_SearchPage, kana_half, "ｶﾚｰ")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchPage, hiragana, "こめ")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchPage, absent, "ｷｬﾍﾞﾂﾏﾝ")->Unit(benchmark::kMillisecond);

// The first search of a run also makes every food's search forms once.
void BM_SearchFormsOfAllFoods(benchmark::State& st) {
  if (!loadIndex()) return st.SkipWithError("the 2020 table is not here");
  // No form is needed here. Each pass makes three forms per food, so 2,478 foods give 7,434 calls,
  // and DoNotOptimize keeps the compiler from dropping the unused results.
  for (auto _ : st)
    for (int i = 0; i < foodIndex().FoodIdxCount; ++i) {
      const TFoodIdxRec& f = foodIndex().FoodIdx[static_cast<std::size_t>(i)];
      benchmark::DoNotOptimize(FoodSearchForm(f.Reading.str()));
      benchmark::DoNotOptimize(FoodSearchForm(f.FacilityName.str()));
      benchmark::DoNotOptimize(FoodSearchForm(f.StdName.str()));
    }
}
BENCHMARK(BM_SearchFormsOfAllFoods)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform when the application object is built, so this must come first. It
  // overwrites any value already set.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
