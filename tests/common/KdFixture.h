// A small data folder made by the test in a temporary folder: the data file
// with the thirteen tables, the start rows and a handful of foods.
#pragma once
#include "core/data/DM2Schema.h"
#include "core/data/FoodImport.h"
#include "core/data/NewDataFolder.h"
#include "platform/db/Database.h"

#include <QDir>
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

}  // namespace testtools
