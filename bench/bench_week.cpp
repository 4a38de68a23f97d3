// The weekly table's questions on a facility's history (ten years of day
// menus of ten diet types, bench/TenYearFolder.h): each diet type's week
// loaded in turn, beside the same reads done with SQLite's C API alone; the
// same weeks on the history cut to its first year (a week costs what its
// window holds, not what the file holds); one day's diet-type matrix; the
// day-menu search over a year; and the module search over 15,000 modules.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/TenYearFolder.h"
#include "core/data/FoodIdx.h"
#include "core/week/KonDbCal.h"
#include "core/menus/KonValFanc.h"
#include "core/data/FoodValueCache.h"
#include "core/records/KMBKonEiyou.h"
#include "foundation/text/Pdate.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "platform/Text.h"
#include "tests/common/MenuDbFixture.h"
#include "tests/core/DayMenuRows.h"

namespace {

using namespace bench;

struct NullGrid : TWeekGrid {
  std::size_t bytes = 0;
  void SetCellText(int, int, const std::string& Text) override { bytes += Text.size(); }
};
struct NullWait : TWeekWait {
  void Range(int, int, int) override {}
  void Step() override {}
};

TDateTime firstDay() { return EncodeDate(kTenYearFirstDay[0], kTenYearFirstDay[1], kTenYearFirstDay[2]); }
// A Monday of the last year of the history.
TDateTime weekStart() { return EncodeDate(2024, 6, 3); }

// A history opened the way the menu storage reads it, with the food values
// and the diet types in memory. Years 0: the whole history, else the history
// copied and cut to its first Years years.
struct History {
  QTemporaryDir cut;
  std::unique_ptr<testtools::MenuDbFixture> db;

  explicit History(int years) {
    std::string folder = TenYearFolder();
    if (years > 0) {
      namespace fs = std::filesystem;
      fs::copy_file(fs::path(folder) / "Kd.sqlite3", fs::path(cut.path().toStdString()) / "Kd.sqlite3");
      folder = cut.path().toStdString();
    }
    db = std::make_unique<testtools::MenuDbFixture>(folder);
    if (years > 0) {
      db::Transaction tx(db->db);
      db::Query m(db->db, "DELETE FROM \"KDay\" WHERE \"作成日\" >= ?");
      m.bind(1, db::Value(firstDay() + 365.25 * years));
      m.run();
      db->db.exec("DELETE FROM \"KDays\" WHERE \"Link\" NOT IN (SELECT \"献立Link\" FROM \"KDay\")");
      tx.commit();
    }
  }
  void makeCurrent() {
    menuTables().install(
        [this](int kind) -> db::Table& {
          db::Table& m = *db->kinds[kind].master;
          if (!m.active()) m.open();
          return m;
        },
        [this](int kind) -> db::Table& { return *db->kinds[kind].detail; });
    KonKindSet(1);
    FoodValueCacheLoad(db->db, foodIndex().FoodValues);
    ShokuShCacheLoad(db->db);
    EiKoumokuStrParse(EiKoumokuStdBuiltIn);  // the standard selection's shown items
    db->kinds[1].master->open();  // opened once, as the data module keeps it open
  }
};

History& history(int years) {
  static std::unique_ptr<History> h[2];
  auto& slot = h[years > 0 ? 1 : 0];
  if (!slot) slot = std::make_unique<History>(years);
  slot->makeCurrent();
  return *slot;
}

void BM_TenWeeks(benchmark::State& state) {
  const int years = static_cast<int>(state.range(0));
  history(years);
  const TDateTime week = years > 0 ? firstDay() + 140 : weekStart();
  state.SetLabel(years > 0 ? "one_year_stored" : "ten_years_stored");
  NullGrid g;
  NullWait w;
  int cells = 0;
  for (auto _ : state) {
    cells = 0;
    for (int s = 0; s < kTenYearDietTypes; ++s) {
      WeekKonLoad(g, 7, w, TenYearDietName(s), week);
      cells += weekData().WeekCellCount;
    }
  }
  if (cells != kTenYearDietTypes * 28) state.SkipWithError("the weeks are not full");
  state.counters["cells"] = cells;
}
BENCHMARK(BM_TenWeeks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same ten weeks read with SQLite alone: one query of each week's window,
// then each menu's lines with their food names, summed from the food values
// in memory, and a cell text of the menu's dish names (from its structure
// memo) and food names, one a line.
void BM_TenWeeksRawSqlite(benchmark::State& state) {
  History& h = history(0);
  sqlite3* c = h.db->db.handle();
  auto sql = [](const char8_t* s) { return reinterpret_cast<const char*>(s); };
  sqlite3_stmt* week = nullptr;
  sqlite3_stmt* lines = nullptr;
  sqlite3_prepare_v2(c,
                     sql(u8"SELECT \"献立Link\", \"食品ｺ-ﾄﾞ\", \"作成日\", \"予備3\", \"メモ２\", \"献立Ｍｊメモ\""
                         u8" FROM \"KDay\" WHERE \"作成日\" >= ? AND \"作成日\" < ? AND \"献立種別\" = ?"
                         u8" ORDER BY \"献立Link\""),
                     -1, &week, nullptr);
  sqlite3_prepare_v2(c,
                     sql(u8"SELECT d.\"使用量\", d.\"食品ｺ-ﾄﾞ\", f.\"施設食品名\" FROM \"KDays\" d LEFT JOIN \"Fd\" f"
                         u8" ON f.\"食品ｺ-ﾄﾞ\" = d.\"食品ｺ-ﾄﾞ\" WHERE d.\"Link\" = ? ORDER BY d.\"登録番号\""),
                     -1, &lines, nullptr);
  if (!week || !lines) {
    state.SkipWithError(sqlite3_errmsg(c));
    return;
  }
  std::string names[kTenYearDietTypes];
  for (int s = 0; s < kTenYearDietTypes; ++s) names[s] = cp932::toUtf8(TenYearDietName(s));
  const TFoodValueCache& foods = foodIndex().FoodValues;
  int cells = 0;
  double energy = 0;
  std::size_t textBytes = 0;
  for (auto _ : state) {
    cells = 0;
    for (int s = 0; s < kTenYearDietTypes; ++s) {
      sqlite3_bind_double(week, 1, weekStart());
      sqlite3_bind_double(week, 2, weekStart() + 7);
      sqlite3_bind_text(week, 3, names[s].c_str(), -1, SQLITE_STATIC);
      while (sqlite3_step(week) == SQLITE_ROW) {
        ++cells;
        std::string meal(reinterpret_cast<const char*>(sqlite3_column_text(week, 1)));
        benchmark::DoNotOptimize(meal);
        std::string text;
        if (const unsigned char* memo = sqlite3_column_text(week, 5)) {
          const std::string m = cp932::fromUtf8(reinterpret_cast<const char*>(memo));
          const std::vector<std::string_view> items = txt::split(m, ',');  // name, code, name, code, ...
          for (std::size_t i = 0; i + 1 < items.size(); i += 2) text += std::string(items[i]) + "\r\n";
        }
        TEiyouRec r;
        sqlite3_bind_int64(lines, 1, sqlite3_column_int64(week, 0));
        while (sqlite3_step(lines) == SQLITE_ROW) {
          const double grams = sqlite3_column_double(lines, 0);
          const std::string code(reinterpret_cast<const char*>(sqlite3_column_text(lines, 1)));
          if (const unsigned char* name = sqlite3_column_text(lines, 2))
            text += " " + cp932::fromUtf8(reinterpret_cast<const char*>(name)) + "\r\n";
          if (const TFoodValues* f = foods.Find(code); f && f->CalcFlag != 1)
            for (int i = 1; i <= EiyouSumItems; ++i) r[i] += grams * f->Item[static_cast<std::size_t>(i)] / 100;
        }
        sqlite3_reset(lines);
        energy += r[1];
        textBytes += text.size();
      }
      sqlite3_reset(week);
    }
  }
  sqlite3_finalize(week);
  sqlite3_finalize(lines);
  benchmark::DoNotOptimize(energy);
  benchmark::DoNotOptimize(textBytes);
  if (cells != kTenYearDietTypes * 28) state.SkipWithError("the weeks are not full");
  state.counters["cells"] = cells;
}
BENCHMARK(BM_TenWeeksRawSqlite)->Unit(benchmark::kMillisecond);

void BM_DayMatrix(benchmark::State& state) {
  history(0);
  int n = 0;
  for (auto _ : state) n = KonDayShokuShMatrix(1, 1, weekStart() + 2);
  if (n != kTenYearDietTypes) state.SkipWithError("the matrix is not full");
}
BENCHMARK(BM_DayMatrix)->Unit(benchmark::kMicrosecond);

void BM_FilterSearchYear(benchmark::State& state) {
  History& h = history(0);
  std::vector<std::string> list;
  for (auto _ : state)
    KonFilterSearch(*h.db->kinds[1].master, TenYearDietName(3), "汁物", 0, list, 365, EncodeDate(2023, 1, 1), "昼", "");
  if (list.size() != 365) state.SkipWithError(("not a year of lunches: " + std::to_string(list.size())).c_str());
  state.counters["found"] = static_cast<double>(list.size());
}
BENCHMARK(BM_FilterSearchYear)->Unit(benchmark::kMillisecond);

// 15,000 modules of five classes with codes over the kana rows.
struct Modules {
  testtools::MenuDbFixture db;
  Modules() {
    const char* classes[] = {"主菜", "副菜", "主食", "汁物", "デザート"};
    const char* heads[] = {"ｱ", "ｶ", "ｻ", "ﾀ", "ﾅ", "ﾊ", "ﾏ", "ﾔ", "ﾗ", "ﾜ"};
    db::Transaction tx(db.db);
    for (int i = 0; i < 15000; ++i) {
      testtools::MenuRow r;
      r.name = (i % 3 ? "鶏の照焼" : "鯖の味噌煮") + std::to_string(i);
      r.shokuSh = classes[i % 5];
      r.code = std::string(heads[i % 10]) + std::to_string(i);
      r.cost = 100 + i % 600;
      r.date = EncodeDate(2015, 1, 1) + i % 3650;
      r.memo = i % 7 ? "焼く" : "煮る";
      testtools::addMenuRow(db.db, "KMoj", r);
    }
    tx.commit();
    db.kinds[0].master->open();
  }
};

void BM_ModuleSearch15000(benchmark::State& state) {
  static Modules m;
  std::vector<std::string> list;
  for (auto _ : state)
    KonSearch(*m.db.kinds[0].master, "照焼", "主菜", "ｱ", "", "", Currency::FromDouble(200), Currency::FromDouble(500),
              EncodeDate(2015, 1, 1), EncodeDate(2024, 12, 31), list);
  state.counters["found"] = static_cast<double>(list.size());
}
BENCHMARK(BM_ModuleSearch15000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
