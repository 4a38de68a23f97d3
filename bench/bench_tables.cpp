// The table layer on a data file of menu size: 15,000 menus with 10 lines
// each. Walking the lines, locating a menu by its key, a filtered view of
// the menus by date, and walking menus with their lines following.
#include "foundation/data/PbasicTable.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>

#include <memory>
#include <random>

namespace {

constexpr int kMenus = 15000;
constexpr int kLinesPerMenu = 10;
constexpr double kFirstDay = 40000;  // 2009/07/06; one menu a day onwards

struct Fixture {
  QTemporaryDir dir;
  db::Database db;
  Fixture() {
    db.open(dir.filePath("Kd.sqlite3").toStdString(), {true, 5000});
    db.exec(
        "CREATE TABLE \"KMoj\" (\"献立Link\" INTEGER PRIMARY KEY AUTOINCREMENT, \"食品ｺ-ﾄﾞ\" VARCHAR(8),"
        " \"作成日\" DATE, \"献立種別\" VARCHAR(80), \"献立名\" VARCHAR(30), \"献立ｺ-ﾄﾞ\" VARCHAR(10),"
        " \"作成者ｺ-ﾄﾞ\" VARCHAR(10), \"献立種別1\" SMALLINT, \"献立種別2\" SMALLINT, \"材料費\" MONEY,"
        " \"予備1\" INTEGER, \"予備2\" INTEGER, \"予備3\" INTEGER, \"メモ\" TEXT, \"メモ１\" TEXT, \"メモ２\" TEXT,"
        " \"献立Ｍｊメモ\" TEXT, \"ﾌｧｲﾙ名\" VARCHAR(20));"
        "CREATE INDEX \"ix_KMoj_day\" ON \"KMoj\" (\"作成日\", \"食品ｺ-ﾄﾞ\", \"献立種別\");"
        "CREATE TABLE \"KMojs\" (\"Link\" INTEGER NOT NULL, \"登録番号\" INTEGER PRIMARY KEY AUTOINCREMENT,"
        " \"使用量\" REAL, \"食品ｺ-ﾄﾞ\" VARCHAR(8), \"ＭＪＮＯ\" SMALLINT, \"F1\" VARCHAR(1), \"F2\" VARCHAR(1),"
        " \"Yobi\" SMALLINT);"
        "CREATE INDEX \"ix_KMojs_link\" ON \"KMojs\" (\"Link\", \"登録番号\");");
    db::Transaction tx(db);
    static const char* const meals[] = {"朝", "昼", "夕", "間"};
    for (int i = 1; i <= kMenus; ++i) {
      db::Query q(db, "INSERT INTO \"KMoj\" (\"食品ｺ-ﾄﾞ\", \"作成日\", \"献立種別\", \"献立名\", \"献立ｺ-ﾄﾞ\", \"材料費\","
                      " \"献立Ｍｊメモ\") VALUES (?, ?, ?, ?, ?, ?, ?)");
      q.bind(1, meals[i % 4]).bind(2, kFirstDay + i / 4).bind(3, "常食").bind(4, "ご飯とみそ汁 " + std::to_string(i));
      q.bind(5, "K" + std::to_string(100000 + i)).bind(6, 250.0).bind(7, "*主食,    1,*汁物,    2,");
      q.run();
      for (int j = 0; j < kLinesPerMenu; ++j) {
        db::Query d(db, "INSERT INTO \"KMojs\" (\"Link\", \"使用量\", \"食品ｺ-ﾄﾞ\", \"ＭＪＮＯ\") VALUES (?, ?, ?, ?)");
        d.bind(1, i).bind(2, 10.0 + j).bind(3, std::to_string(1000 + (i * 7 + j) % 2000)).bind(4, j / 3 + 1);
        d.run();
      }
    }
    tx.commit();
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// Opening the line table: one query reads all 150,000 rows.
void BM_OpenDetails(benchmark::State& st) {
  Fixture& f = fixture();
  for (auto _ : st) {
    db::Table d(f.db, "KMojs");
    d.open();
    benchmark::DoNotOptimize(d.recordCount());
  }
  st.SetItemsProcessed(st.iterations() * kMenus * kLinesPerMenu);
}
BENCHMARK(BM_OpenDetails)->Unit(benchmark::kMillisecond);

// Walking the open line table, reading two fields of every row.
void BM_WalkDetails(benchmark::State& st) {
  Fixture& f = fixture();
  db::Table d(f.db, "KMojs");
  d.open();
  db::Field amount = d.fieldByName("使用量");
  db::Field code = d.fieldByName("食品ｺ-ﾄﾞ");
  for (auto _ : st) {
    double sum = 0;
    size_t bytes = 0;
    for (d.first(); !d.eof(); d.next()) {
      sum += amount.asFloat();
      bytes += code.asString().size();
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(bytes);
  }
  st.SetItemsProcessed(st.iterations() * d.recordCount());
}
BENCHMARK(BM_WalkDetails)->Unit(benchmark::kMillisecond);

// Locate by the key in the 15,000-row master (a scan of the view in memory).
void BM_LocateMasterByKey(benchmark::State& st) {
  Fixture& f = fixture();
  db::Table m(f.db, "KMoj");
  m.open();
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> key(1, kMenus);
  for (auto _ : st) benchmark::DoNotOptimize(m.locate("献立Link", {key(rng)}));
  st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_LocateMasterByKey)->Unit(benchmark::kMicrosecond);

// The same through the table helper, the key given as text.
void BM_TableLocateByText(benchmark::State& st) {
  Fixture& f = fixture();
  db::Table m(f.db, "KMoj");
  m.open();
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> key(1, kMenus);
  for (auto _ : st) benchmark::DoNotOptimize(TableLocate(m, "献立ｺ-ﾄﾞ", "K" + std::to_string(100000 + key(rng))));
  st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_TableLocateByText)->Unit(benchmark::kMicrosecond);

// FindKey on the index of a view nobody watches and nothing has read (as
// the menu calls meet the day-menu master): each key's row asked of SQLite.
void BM_FindKeyMaster(benchmark::State& st) {
  Fixture& f = fixture();
  db::Table m(f.db, "KMoj");
  m.open();
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> key(1, kMenus);
  for (auto _ : st) benchmark::DoNotOptimize(m.findKey({key(rng)}));
  st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_FindKeyMaster)->Unit(benchmark::kMicrosecond);

// The peer of FindKey: one statement prepared by hand, bound to each key
// and stepped, every field of the row read (texts into CP932, as the cursor
// holds them).
void BM_FindKeyPeerStatement(benchmark::State& st) {
  Fixture& f = fixture();
  db::Query q(f.db, "SELECT rowid, * FROM \"KMoj\" WHERE \"献立Link\" = ? LIMIT 1");
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> key(1, kMenus);
  std::string texts;
  for (auto _ : st) {
    q.reset();
    q.bind(1, db::Value(key(rng)));
    texts.clear();
    long long sum = 0;
    if (q.step()) {
      for (int i = 0; i < q.columnCount(); ++i) {
        switch (sqlite3_column_type(q.stmt(), i)) {
          case SQLITE_NULL: break;
          case SQLITE_INTEGER: sum += sqlite3_column_int64(q.stmt(), i); break;
          case SQLITE_FLOAT: sum += static_cast<long long>(sqlite3_column_double(q.stmt(), i)); break;
          default: db::appendColumnText(texts, q.stmt(), i);
        }
      }
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(texts.data());
  }
  st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_FindKeyPeerStatement)->Unit(benchmark::kMicrosecond);

// A filtered view of the masters by a date range (the day-menu list's
// filter text), switching between two windows so that each one is read anew.
void BM_FilterMastersByDate(benchmark::State& st) {
  Fixture& f = fixture();
  db::Table m(f.db, "KMoj");
  m.open();
  const int days = static_cast<int>(st.range(0));
  int rows = 0;
  bool flip = false;
  for (auto _ : st) {
    // 2009/08/01 is day 40026; the windows start there and 10 days later.
    const double from = 40026 + (flip ? 10 : 0);
    flip = !flip;
    const std::string filter = FilterExpr("作成日", db::formatDate(from), db::formatDate(from + days - 1));
    rows += TableFilterOn(m, filter);
  }
  st.SetItemsProcessed(rows);
  st.counters["rows"] = static_cast<double>(rows) / static_cast<double>(st.iterations());
}
BENCHMARK(BM_FilterMastersByDate)->Arg(7)->Arg(365)->Arg(kMenus / 4)->Unit(benchmark::kMicrosecond);

// Walking 1,000 menus while their lines follow (one small query per menu).
void BM_WalkMastersWithLines(benchmark::State& st) {
  Fixture& f = fixture();
  db::Table m(f.db, "KMoj"), d(f.db, "KMojs");
  d.setIndexFieldNames("Link");
  d.setMasterSource(&m, "献立Link", "Link");
  m.open();
  d.open();
  for (auto _ : st) {
    int lines = 0;
    m.first();
    for (int i = 0; i < 1000 && !m.eof(); ++i, m.next()) lines += d.recordCount();
    benchmark::DoNotOptimize(lines);
  }
  st.SetItemsProcessed(st.iterations() * 1000);
}
BENCHMARK(BM_WalkMastersWithLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
