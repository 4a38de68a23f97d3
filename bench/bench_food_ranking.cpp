// The food ranking over the whole 2020 table (2,478 foods) by one nutrient
// with Max 300: the ranking itself, and the ranking editor filling its list
// with it. Target: under 20 ms.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "core/data/DM2Schema.h"
#include "core/data/FoodIdx.h"
#include "core/data/FoodImport.h"
#include "core/data/FoodValueCache.h"
#include "core/records/KMBKonEiyou.h"
#include "evaluation/foods/KseShoEd.h"
#include "platform/Cp932.h"

#include <QComboBox>
#include <QSpinBox>

namespace {

// The field number (1..) of a food-table field name, 0 when there is none.
int fieldNumber(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kd::FdFields); ++i)
    if (name == kd::FdFields[i].name) return static_cast<int>(i) + 1;
  return 0;
}

// The food index and the values cache straight from the composition table.
bool loadFoods() {
  static const bool loaded = [] {
    const char* env = std::getenv("ORTALIN_FOOD_CSV_DIR");
    const std::string dir = env ? env : std::string(ORTALIN_SOURCE_DIR) + "/../shared/data/food-composition-2020";
    std::vector<TFoodCompositionRow> rows;
    std::string error;
    if (!ReadFoodComposition(dir + "/body.csv", rows, error)) return false;
    std::vector<TFoodIdxRec> entries;
    const auto columns = FoodCompositionColumns();
    FoodValues().Clear();
    for (const TFoodCompositionRow& r : rows) {
      TFoodIdxRec e;
      e.Group = static_cast<std::uint8_t>(r.group);
      e.FacilityName = FacilityFoodName(r.name);
      e.StdName = r.name;
      e.Code = r.code;
      e.UseCount = entries.size() % 7 == 0 ? 3 : 0;
      entries.push_back(e);
      TFoodValues v;
      v.Code = r.code;
      v.Group = r.group;
      for (std::size_t i = 0; i < columns.size() && i < r.nutrients.size(); ++i)
        v.SetField(fieldNumber(columns[i].field), TblFieldValue(r.nutrients[i]));
      FoodValues().Put(v);
    }
    FoodIndexAssign(std::move(entries));
    return true;
  }();
  return loaded;
}

void BM_RankingByCalcium(benchmark::State& st) {
  if (!loadFoods()) return st.SkipWithError("the 2020 table is not here");
  TFoodRankAsk ask;
  ask.Item = 10;  // "ｶﾙｼｳﾑ": field 18
  ask.Max = 300;
  ask.UsedFirst = st.range(0) != 0;
  std::size_t rows = 0;
  for (auto _ : st) rows = FoodRanking(ask, FoodValues()).size();
  st.counters["foods"] = FoodIdxCount;
  st.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_RankingByCalcium)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RankingEditorFill(benchmark::State& st) {
  if (!loadFoods()) return st.SkipWithError("the 2020 table is not here");
  static TKseShoEdF* form = [] {
    LoadNutrientItems(std::string(ORTALIN_SOURCE_DIR) + "/data/" + cp932::toUtf8(NutrientItemFileName));
    auto* f = new TKseShoEdF;
    f->Setup(2);  // nobody answers the item question: chosen below
    f->ItemCbx->setCurrentIndex(9);
    return f;
  }();
  for (auto _ : st) form->EiyouRyou2ListV(300);
}
BENCHMARK(BM_RankingEditorFill)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
