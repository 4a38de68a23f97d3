// A small data folder made by the test in a temporary folder: the data file
// with the thirteen tables, the start rows and a handful of foods.
#pragma once
#include "core/data/DM2Schema.h"
#include "core/data/DataFolders.h"
#include "core/data/FoodIdx.h"
#include "core/data/FoodValueCache.h"
#include "core/data/FoodImport.h"
#include "core/data/NewDataFolder.h"
#include "core/records/KMBKon.h"
#include "foundation/text/Pdate.h"
#include "platform/db/Database.h"
#include "tests/common/TestTools.h"

#include <QDir>
#include <QFile>
#include <string>
#include <vector>

namespace testtools {

// Foods: 01088 rice, 17012 salt (sodium 39,000 mg), 06153 onion.
inline std::vector<TFoodCompositionRow> SmallFoods() {
  std::vector<TFoodCompositionRow> rows;
  auto add = [&](const char* code, const char* name, int group, const char* kcal, const char* sodium) {
    TFoodCompositionRow r;
    r.code = code;
    r.name = name;
    r.reading = FoodReading(name);
    r.group = group;
    r.waste = "0";
    r.nutrients.assign(FoodCompositionColumns().size(), "");
    r.nutrients[0] = kcal;
    for (std::size_t i = 0; i < FoodCompositionColumns().size(); ++i)
      if (FoodCompositionColumns()[i].field == std::string_view(fn::Natrium)) r.nutrients[i] = sodium;
    rows.push_back(r);
  };
  add("01088", "こめ [水稲めし] 精白米 うるち米", 1, "156", "1");
  add("17012", "<調味料類> (食塩類) 食塩", 17, "0", "39000");
  add("06153", "たまねぎ りん茎 生", 6, "33", "2");
  return rows;
}

// Makes folder (UTF-8) with its data file; the file's path.
inline std::string MakeKdFolder(const std::string& folder) {
  QDir().mkpath(QString::fromStdString(folder));
  const std::string file = folder + "/" + kd::DataFileName;
  db::Database d(file, {true, 5000});
  kd::CreateTables(d);
  WriteStartRows(d);
  WriteFoods(d, SmallFoods());
  return file;
}

// Adds day-menu lines to the data file (UTF-8 path) until "KDays" and its
// index fill trees of several pages each.
inline void AddManyLines(const std::string& file, int rows = 3000) {
  db::Database d(file, {false, 5000});
  d.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(rows) +
         ") INSERT INTO \"KDays\" (\"Link\", \"" + fn::ShiyouRyou + "\", \"" + fn::ShokuhinCode + "\") SELECT i / 8 + 1, 12.5, '01088' FROM n");
}

// The page of a table's (or an index's) tree that a walk from its first row
// reaches last: a leaf in the middle of the file, which no check of first
// pages reads. 0 when the tree has a single page.
inline long long LastLeafPage(const std::string& file, const std::string& tree) {
  db::Database d(file, {false, 5000});
  db::Query q(d, "SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' AND path <> '/' ORDER BY path DESC LIMIT 1");
  q.bind(1, db::Value(tree));
  return q.step() ? q.columnInt(0) : 0;
}

// The root page of a table's (or an index's) tree.
inline long long RootPage(const std::string& file, const std::string& tree) {
  db::Database d(file, {false, 5000});
  db::Query q(d, "SELECT rootpage FROM sqlite_master WHERE name = ?");
  q.bind(1, db::Value(tree));
  return q.step() ? q.columnInt(0) : 0;
}

// Overwrites page pageNo (1-based, 4096 bytes) of the closed data file with
// bytes that make no page.
inline void SpoilPage(const std::string& file, long long pageNo) {
  QFile f(QString::fromStdString(file));
  if (!f.open(QIODevice::ReadWrite)) return;
  f.seek((pageNo - 1) * 4096);
  f.write(QByteArray(4096, '\xFF'));
}

}  // namespace testtools
