// Menu storage on a data file of a facility's size: loading and saving one
// menu of 30 lines (with its tree), and loading every day menu of a year for
// ten diet types (4 meals a day: 14,600 masters, 8 lines each).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/KonZaiLine.h"
#include "foundation/text/Pdate.h"
#include "tests/common/MenuDbFixture.h"
#include "tests/common/MenuTreeTools.h"

namespace {

constexpr int kDietTypes = 10;
constexpr int kDays = 365;
constexpr int kLinesPerDayMenu = 8;
const char* const kMeals[] = {"朝", "昼", "夕", "間"};

std::string dietName(int i) { return "食種" + std::to_string(i + 1); }

struct Fixture {
  testtools::MenuDbFixture db;
  TDateTime firstDay = EncodeDate(2003, 1, 1);
  int module30 = 0;

  Fixture() {
    for (int i = 0; i < 200; ++i) db.addFood(std::to_string(10000 + i), "食品" + std::to_string(i));
    // The year of day menus, written straight into the file.
    db::Transaction tx(db.db);
    db::Query m(db.db,
                "INSERT INTO \"KDay\" (\"食品ｺ-ﾄﾞ\", \"作成日\", \"献立種別\", \"献立名\", \"献立Ｍｊメモ\")"
                " VALUES (?, ?, ?, ?, ?)");
    db::Query d(db.db, "INSERT INTO \"KDays\" (\"Link\", \"使用量\", \"食品ｺ-ﾄﾞ\", \"ＭＪＮＯ\") VALUES (?, ?, ?, ?)");
    for (int s = 0; s < kDietTypes; ++s)
      for (int day = 0; day < kDays; ++day)
        for (int meal = 0; meal < 4; ++meal) {
          m.bind(1, db::Value(kMeals[meal])).bind(2, db::Value(firstDay + day)).bind(3, db::Value(dietName(s)));
          m.bind(4, db::Value(std::string(kMeals[meal]) + "," + dietName(s))).bind(5, db::Value("主食, 2011,汁物, 2021,"));
          m.run();
          m.reset();
          const long long link = db.db.lastInsertRowid();
          for (int j = 0; j < kLinesPerDayMenu; ++j) {
            d.bind(1, db::Value(link)).bind(2, db::Value(10.0 + j));
            d.bind(3, db::Value(std::to_string(10000 + (day * 7 + j) % 200))).bind(4, db::Value(j < 4 ? 2010 : 2020));
            d.run();
            d.reset();
          }
        }
    tx.commit();

    // A module of 30 lines in three dishes, one of them nested.
    KonTree t;
    KonTreeNode* root = testtools::treeRoot(t, "定食");
    KonTreeNode* g[3] = {testtools::treeGroup(t, root, "主菜"), testtools::treeGroup(t, root, "副菜"), nullptr};
    g[2] = testtools::treeGroup(t, g[1], "付合せ");
    for (int i = 0; i < 30; ++i) testtools::treeFood(t, g[i % 3], "食品" + std::to_string(i), 5 + i, std::to_string(10000 + i));
    TcKon k;
    InitMenuRecord(k);
    k.KonName = "定食";
    module30 = KonSaveFromCtrl(k, t, 2, 0);
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_LoadMenu30(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    KonTree t;
    const TcKon k = KonLoad2Tree(t, f.module30, 0);
    benchmark::DoNotOptimize(k.LineCount);
  }
}
BENCHMARK(BM_LoadMenu30)->Unit(benchmark::kMicrosecond);

void BM_SaveMenu30(benchmark::State& state) {
  Fixture& f = fixture();
  KonTree t;
  TcKon k = KonLoad2Tree(t, f.module30, 0);
  for (auto _ : state) benchmark::DoNotOptimize(KonSaveFromCtrl(k, t, 1, 0));
}
BENCHMARK(BM_SaveMenu30)->Unit(benchmark::kMicrosecond);

// What the week loader does for every cell, over a whole year and every diet
// type: find the day menu by its key, read its header and lines.
void BM_LoadYearOfDayMenus(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    int lines = 0;
    for (int s = 0; s < kDietTypes; ++s)
      for (int day = 0; day < kDays; ++day)
        for (const char* meal : kMeals) {
          const int link = KonDayFind(meal, dietName(s), f.firstDay + day, 1);
          lines += KonRead(link, 1).Head.LineCount;
        }
    if (lines != kDietTypes * kDays * 4 * kLinesPerDayMenu) state.SkipWithError("day menus missing");
    benchmark::DoNotOptimize(lines);
  }
  state.counters["menus"] = kDietTypes * kDays * 4;
}
BENCHMARK(BM_LoadYearOfDayMenus)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
