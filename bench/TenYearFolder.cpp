/*
 * Builds SQLite data folders with computed rows and keeps them in a cache. The public functions
 * differ only in the name, first day, day count and module count they hand to build, which returns
 * a finished folder at once or writes a new one. The rows come from index arithmetic with no
 * random part, so a rebuilt folder holds the same menus and runs stay comparable. Foods and diet
 * types are written before the menus, which refer to them by code and name.
 */
#include "bench/TenYearFolder.h"

#include "core/data/DM2Schema.h"
#include "core/data/FoodImport.h"
#include "core/data/NewDataFolder.h"
#include "foundation/text/Pdate.h"
#include "platform/db/Database.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace bench {

namespace fs = std::filesystem;

const char* const kTenYearMeals[4] = {"朝", "昼", "夕", "間"};

std::string TenYearDietName(int i) { return "食種" + std::to_string(i + 1); }

namespace {

// Raise when the rows written change, so that an old cache is rebuilt.
constexpr char kStamp[] = "built-1";

// An empty variable counts as unset, so the cache never lands in the current directory by
// accident.
fs::path cacheRoot() {
  if (const char* c = std::getenv("ORTALIN_BENCH_CACHE"); c && *c) return fs::path(c);
  return fs::temp_directory_path() / "ortalin-bench";
}

// Food 25 gets code "10025", group 1 + 25 % 18 = 8 and, for nutrient 3, (175 + 39) % 200 = 14.
// Codes run on without gaps, which the modulo in the menu lines relies on.
void writeFoods(db::Database& d) {
  std::vector<TFoodCompositionRow> rows;
  for (int i = 0; i < kTenYearFoods; ++i) {
    TFoodCompositionRow r;
    r.code = std::to_string(10000 + i);
    r.name = "食品" + std::to_string(i);
    r.group = 1 + i % 18;
    r.waste = "0";
    r.nutrients.assign(FoodCompositionColumns().size(), "");
    for (std::size_t k = 0; k < r.nutrients.size(); ++k) r.nutrients[k] = std::to_string((i * 7 + k * 13) % 200);
    rows.push_back(std::move(r));
  }
  WriteFoods(d, rows);
}

// The start rows give one diet type; it becomes "食種1" and nine copies follow.
void writeDietTypes(db::Database& d) {
  const db::TableSchema& s = d.schema(kd::ShokuSh);
  std::string cols, rest;
  // Fields 0 and 1 are the link and the name, handled on their own; the loop gathers the others
  // for a plain copy.
  for (std::size_t i = 2; i < s.fields.size(); ++i) {
    cols += ", " + db::quoteIdent(s.fields[i].name);
    rest += ", " + db::quoteIdent(s.fields[i].name);
  }
  const std::string name = db::quoteIdent(s.fields[1].name), link = db::quoteIdent(s.fields[0].name);
  {
    db::Query q(d, "UPDATE " + db::quoteIdent(kd::ShokuSh) + " SET " + name + " = ? WHERE " + link + " = 1");
    q.bind(1, db::Value(TenYearDietName(0)));
    q.run();
  }
  // Each copy is taken from the row with link 1 and differs in its name. The link is not in the
  // column list, so link 1 is not carried over.
  for (int i = 1; i < kTenYearDietTypes; ++i) {
    db::Query q(d, "INSERT INTO " + db::quoteIdent(kd::ShokuSh) + " (" + name + cols + ") SELECT ?" + rest + " FROM " +
                       db::quoteIdent(kd::ShokuSh) + " WHERE " + link + " = 1");
    q.bind(1, db::Value(TenYearDietName(i)));
    q.run();
  }
}

// Day by day, as a facility adds them: every diet type's four meals, from
// the given first day for the given number of days.
void writeDayMenus(db::Database& d, const int firstDay[3], int days) {
  // Both statements are prepared once and reset after each run, which spares parsing the SQL again
  // for each row.
  db::Query m(d,
              "INSERT INTO \"KDay\" (\"食品ｺ-ﾄﾞ\", \"作成日\", \"献立種別\", \"献立名\", \"作成者ｺ-ﾄﾞ\", \"予備3\","
              " \"献立Ｍｊメモ\") VALUES (?, ?, ?, ?, ?, ?, ?)");
  db::Query l(d, "INSERT INTO \"KDays\" (\"Link\", \"使用量\", \"食品ｺ-ﾄﾞ\", \"ＭＪＮＯ\") VALUES (?, ?, ?, ?)");
  const TDateTime first = EncodeDate(firstDay[0], firstDay[1], firstDay[2]);
  for (int day = 0; day < days; ++day)
    for (int s = 0; s < kTenYearDietTypes; ++s)
      for (int meal = 0; meal < 4; ++meal) {
        m.bind(1, db::Value(kTenYearMeals[meal])).bind(2, db::Value(first + day));
        m.bind(3, db::Value(TenYearDietName(s))).bind(4, db::Value(std::string(kTenYearMeals[meal]) + "," + TenYearDietName(s)));
        m.bind(5, db::Value("01")).bind(6, db::Value(40)).bind(7, db::Value("主食, 2011,汁物, 2021,"));
        m.run();
        m.reset();
        // Read before the lines go in, because each line insert moves the last rowid on.
        const long long link = d.lastInsertRowid();
        for (int j = 0; j < kTenYearLinesPerMenu; ++j) {
          l.bind(1, db::Value(link)).bind(2, db::Value(10.0 + j));
          l.bind(3, db::Value(std::to_string(10000 + (day * 31 + s * 7 + meal * 3 + j) % kTenYearFoods)));
          // The first four lines carry 2011 and the other four 2021, the two numbers named in the
          // master's memo text.
          l.bind(4, db::Value(j < 4 ? 2011 : 2021));
          l.run();
          l.reset();
        }
      }
}

// Modules of five classes with codes over the kana rows, each with three lines.
void writeModules(db::Database& d, int count) {
  const char* classes[] = {"主菜", "副菜", "主食", "汁物", "デザート"};
  const char* heads[] = {"ｱ", "ｶ", "ｻ", "ﾀ", "ﾅ", "ﾊ", "ﾏ", "ﾔ", "ﾗ", "ﾜ"};
  db::Query m(d,
              "INSERT INTO \"KMoj\" (\"作成日\", \"献立種別\", \"献立名\", \"献立ｺ-ﾄﾞ\", \"作成者ｺ-ﾄﾞ\","
              " \"材料費\", \"メモ\", \"献立種別1\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
  db::Query l(d, "INSERT INTO \"KMojs\" (\"Link\", \"使用量\", \"食品ｺ-ﾄﾞ\", \"ＭＪＮＯ\") VALUES (?, ?, ?, ?)");
  const TDateTime first = EncodeDate(kTenYearFirstDay[0], kTenYearFirstDay[1], kTenYearFirstDay[2]);
  // Module 13 gets the class "汁物", the code "ﾀ13", the cost 113 and the class number 4. As 10 is a
  // multiple of 5, each kana head goes with one class only.
  for (int i = 0; i < count; ++i) {
    m.bind(1, db::Value(first + i % 3650)).bind(2, db::Value(classes[i % 5]));
    m.bind(3, db::Value((i % 3 ? "鶏の照焼" : "鯖の味噌煮") + std::to_string(i)));
    m.bind(4, db::Value(std::string(heads[i % 10]) + std::to_string(i))).bind(5, db::Value("01"));
    m.bind(6, db::Value(100 + i % 600)).bind(7, db::Value(i % 7 ? "焼く" : "煮る")).bind(8, db::Value(1 + i % 5));
    m.run();
    m.reset();
    const long long link = d.lastInsertRowid();
    for (int j = 0; j < 3; ++j) {
      l.bind(1, db::Value(link)).bind(2, db::Value(20.0 + j));
      l.bind(3, db::Value(std::to_string(10000 + (i * 7 + j) % kTenYearFoods))).bind(4, db::Value(200));
      l.run();
      l.reset();
    }
  }
}

// days == 0: no day menus.
std::string build(const char* name, const int firstDay[3], int days, int modules = 0) {
  const fs::path folder = cacheRoot() / name;
  // The stamp's name is part of the test, so a folder built under another kStamp does not match
  // and is built anew.
  if (fs::exists(folder / kStamp)) return folder.string();
  fs::create_directories(cacheRoot());
  // The work goes on in a ".part" folder beside the target. What an interrupted build left there
  // is removed first, and the rename stays within one directory.
  const fs::path work = cacheRoot() / (std::string(name) + ".part");
  fs::remove_all(work);
  fs::create_directories(work);
  {
    db::Database d((work / kd::DataFileName).string(), {true, 5000});
    kd::CreateTables(d);
    // One transaction around the rows spares SQLite a commit for each insert, which would dominate
    // the build time.
    db::Transaction tx(d);
    WriteStartRows(d);
    writeFoods(d);
    writeDietTypes(d);
    if (days > 0) writeDayMenus(d, firstDay, days);
    if (modules > 0) writeModules(d, modules);
    tx.commit();
  }
  // Written after the block has closed the database and before the rename, so a folder under its
  // final name with a stamp holds a complete build.
  std::ofstream(work / kStamp) << "ok\n";
  // A rename cannot replace a directory that still has content, so an outdated folder has to go
  // first.
  fs::remove_all(folder);
  fs::rename(work, folder);
  return folder.string();
}

}  // namespace

std::string TenYearFolder() { return build("ten-years", kTenYearFirstDay, kTenYearDays); }

std::string ThirtyYearFolder() { return build("thirty-years", kThirtyYearFirstDay, kThirtyYearDays); }

std::string OneYearFolder() { return build("one-year", kOneYearFirstDay, kOneYearDays); }

std::string ModuleFolder() { return build("modules", kTenYearFirstDay, 0, kModuleFolderModules); }

std::string OneWeekFolder() { return build("one-week", kOneWeekFirstDay, 7); }

std::string EmptyFolder() { return build("no-menus", kTenYearFirstDay, 0); }

}  // namespace bench
