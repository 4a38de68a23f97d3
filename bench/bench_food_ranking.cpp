// The food ranking over the whole 2020 table (2,478 foods) by one nutrient
// with Max 300: the ranking itself, and the ranking editor filling its list
// with it. Target: under 20 ms. Then another item chosen in the shown editor
// (the list, its headers, the two extra columns and the counts), beside a
// peer: a plain tree list of the same six columns filled with the 300 largest
// values of the item by a sort over the values cache, painted.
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
#include <QPixmap>
#include <QSpinBox>
#include <QTreeWidget>

#include <algorithm>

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
    foodIndex().FoodValues.Clear();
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
      foodIndex().FoodValues.Put(v);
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
  for (auto _ : st) rows = FoodRanking(ask, foodIndex().FoodValues).size();
  st.counters["foods"] = foodIndex().FoodIdxCount;
  st.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_RankingByCalcium)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The ranking editor in its ranking mode, calcium chosen.
TKseShoEdF* rankingEditor() {
  static TKseShoEdF* form = [] {
    LoadNutrientItems(std::string(ORTALIN_SOURCE_DIR) + "/data/" + cp932::toUtf8(NutrientItemFileName));
    auto* f = new TKseShoEdF;
    f->Setup(2);  // nobody answers the item question: chosen below
    f->ItemCbx->setCurrentIndex(9);
    return f;
  }();
  return form;
}

void BM_RankingEditorFill(benchmark::State& st) {
  if (!loadFoods()) return st.SkipWithError("the 2020 table is not here");
  for (auto _ : st) rankingEditor()->EiyouRyou2ListV(300);
}
BENCHMARK(BM_RankingEditorFill)->Unit(benchmark::kMillisecond);

// Calcium and iron in turn, each choice painted.
void BM_RankingAnotherItem(benchmark::State& st) {
  if (!loadFoods()) return st.SkipWithError("the 2020 table is not here");
  TKseShoEdF* form = rankingEditor();
  form->show();
  QApplication::processEvents();
  int turn = 0;
  for (auto _ : st) {
    form->ItemCbx->setCurrentIndex(turn++ % 2 == 0 ? 10 : 9);
    form->repaint();
  }
  form->hide();
  st.counters["rows"] = form->Lv2->topLevelItemCount();
}
BENCHMARK(BM_RankingAnotherItem)->Unit(benchmark::kMillisecond);

void BM_RankingAnotherItemPeer(benchmark::State& st) {
  if (!loadFoods()) return st.SkipWithError("the 2020 table is not here");
  QTreeWidget list;
  list.setColumnCount(6);
  list.resize(700, 500);
  list.show();
  QApplication::processEvents();
  std::vector<QIcon> icons;
  for (int g = 0; g < 20; ++g) {
    QPixmap p(16, 16);
    p.fill(QColor::fromHsv(g * 18, 160, 220));
    icons.emplace_back(p);
  }
  std::vector<int> order(static_cast<std::size_t>(foodIndex().FoodIdxCount));
  std::vector<const TFoodValues*> values(static_cast<std::size_t>(foodIndex().FoodIdxCount));
  int turn = 0;
  for (auto _ : st) {
    const int item = turn++ % 2 == 0 ? 11 : 10;
    // Each food's values looked up once; the sort and the rows read them from here.
    for (int i = 0; i < foodIndex().FoodIdxCount; ++i) {
      order[static_cast<std::size_t>(i)] = i;
      values[static_cast<std::size_t>(i)] = foodIndex().FoodValues.Find(foodIndex().FoodIdx[static_cast<std::size_t>(i)].Code.str());
    }
    auto valueOf = [&](int i) {
      const TFoodValues* v = values[static_cast<std::size_t>(i)];
      return v ? v->Item[static_cast<std::size_t>(item)] : 0.0;
    };
    std::partial_sort(order.begin(), order.begin() + std::min<int>(300, foodIndex().FoodIdxCount), order.end(),
                      [&](int a, int b) { return valueOf(a) > valueOf(b); });
    list.setHeaderLabels({QStringLiteral(u"施設食品名"), QStringLiteral("id"), QStringLiteral(u"成分表食品名"),
                          QString::number(item), QStringLiteral("1"), QStringLiteral("2")});
    list.clear();
    QList<QTreeWidgetItem*> items;
    for (int k = 0; k < std::min<int>(300, foodIndex().FoodIdxCount); ++k) {
      const int i = order[static_cast<std::size_t>(k)];
      const TFoodIdxRec& f = foodIndex().FoodIdx[static_cast<std::size_t>(i)];
      const TFoodValues* v = values[static_cast<std::size_t>(i)];
      auto* it = new QTreeWidgetItem;
      it->setText(0, QString::fromStdString(cp932::toUtf8(f.FacilityName.str())));
      it->setText(1, QString::number(i));
      it->setText(2, QString::fromStdString(cp932::toUtf8(f.StdName.str())));
      it->setIcon(0, icons[static_cast<std::size_t>(f.Group % 20)]);
      it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
      it->setCheckState(0, Qt::Checked);
      for (int c = 0; c < 3; ++c)
        it->setText(3 + c, QString::number(v ? v->Item[static_cast<std::size_t>(c == 0 ? item : c)] : 0.0, 'f', 2));
      items.push_back(it);
    }
    list.addTopLevelItems(items);
    list.repaint();
  }
}
BENCHMARK(BM_RankingAnotherItemPeer)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
