// The two long-lived searches as their forms run them, the result pane
// filled (its list, icon list, grid rows and picture cells): the module search
// over 5,000 modules, and the day-menu search with its 12-month window over a
// facility's history (ten years of day menus of ten diet types,
// bench/TenYearFolder.h). The core's own searches are measured in bench_week.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include <memory>

#include "bench/Offscreen.h"
#include "bench/TenYearFolder.h"
#include "core/menus/KonValFanc.h"
#include "core/records/KMBKon.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "planning/search/MDisp.h"
#include "planning/search/kSeKon.h"
#include "planning/search/kSeKonDay.h"
#include "platform/Clock.h"
#include "tests/common/MenuDbFixture.h"
#include "tests/core/DayMenuRows.h"

namespace {

using namespace bench;

// 5,000 modules of five classes with codes over the kana rows.
struct Modules {
  testtools::MenuDbFixture db;
  std::unique_ptr<TkSeKonF> form;
  Modules() {
    const char* classes[] = {"主菜", "副菜", "主食", "汁物", "デザート"};
    const char* heads[] = {"ｱ", "ｶ", "ｻ", "ﾀ", "ﾅ", "ﾊ", "ﾏ", "ﾔ", "ﾗ", "ﾜ"};
    db::Transaction tx(db.db);
    for (int i = 0; i < 5000; ++i) {
      testtools::MenuRow r;
      r.name = (i % 3 ? "鶏の照焼" : "鯖の味噌煮") + std::to_string(i);
      r.shokuSh = classes[i % 5];
      r.code = std::string(heads[i % 10]) + std::to_string(i);
      r.cost = 100 + i % 600;
      r.date = EncodeDate(2015, 1, 1) + i % 3650;
      r.memo = i % 7 ? "焼く" : "煮る";
      r.classNo = 1 + i % 5;
      testtools::addMenuRow(db.db, "KMoj", r);
    }
    tx.commit();
    db.kinds[0].master->open();
    form = std::make_unique<TkSeKonF>();
  }
};

// Every module each time: the highest cost moves between two values that
// both keep them all, so that each run is a new search.
void BM_ModuleSearchForm5000(benchmark::State& state) {
  sysclock::setFixed(EncodeDate(2024, 12, 31) + 0.5);
  static Modules m;
  TkSeKonF& f = *m.form;
  f.toDayDTP->setDate(QDate(2024, 12, 31));
  bool odd = false;
  for (auto _ : state) {
    f.ZairyouHi_H->setText(odd ? QStringLiteral("1000") : QStringLiteral("2000"));
    odd = !odd;
    f.KMojSearch();
  }
  if (f.TMDispFm1->RowCount() != 5000) state.SkipWithError("not every module listed");
  state.counters["rows"] = f.TMDispFm1->RowCount();
}
BENCHMARK(BM_ModuleSearchForm5000)->Unit(benchmark::kMillisecond);

// A diet type's default window (12 months) on the ten-year history.
struct History {
  std::unique_ptr<testtools::MenuDbFixture> db;
  std::unique_ptr<TkSeKonDayF> form;
  History() {
    db = std::make_unique<testtools::MenuDbFixture>(TenYearFolder());
    db->kinds[1].master->open();
    form = std::make_unique<TkSeKonDayF>();
  }
};

void BM_DaySearchForm12Months(benchmark::State& state) {
  sysclock::setFixed(EncodeDate(2024, 6, 5) + 0.5);
  static History h;
  TkSeKonDayF& f = *h.form;
  f.Kind = 1;
  f.ConditionsReset();
  f.ShokuShuCBox->setEditText(sj::toQ(TenYearDietName(3)));
  for (auto _ : state) f.KDaySearch();
  const int rows = f.TMDispFm1->RowCount();
  if (rows < 365 * 4) state.SkipWithError(("not a year of menus: " + std::to_string(rows)).c_str());
  state.counters["rows"] = rows;
}
BENCHMARK(BM_DaySearchForm12Months)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunOffscreenBenchmarks(argc, argv, [] { sysclock::clearFixed(); });
}
