// A data folder of a few foods chosen by each test (code, name, group, energy,
// waste rate and use count), the nutrient item names of the program, and the
// data module over them, as the program has them when a food screen opens.
#pragma once
#include "common/KdFixture.h"
#include "common/TestTools.h"
#include "core/data/DM2.h"
#include "core/data/DataFolders.h"
#include "core/data/FoodIdx.h"
#include "core/data/FoodImport.h"
#include "core/records/KMBKonEiyou.h"
#include "foundation/basic/Dialogs.h"
#include "platform/Cp932.h"
#include "platform/Screen.h"
#include "platform/db/AliasRegistry.h"
#include "platform/db/Database.h"

#include <memory>
#include <string>
#include <vector>

namespace foodstest {

struct Food {
  const char* code;
  const char* name;  // CP932
  int group;
  const char* kcal;
  const char* waste = "0";
  int uses = 0;
};

inline TFoodCompositionRow compositionRow(const Food& f) {
  TFoodCompositionRow r;
  r.code = f.code;
  r.name = f.name;
  r.reading = FoodReading(f.name);
  r.group = f.group;
  r.waste = f.waste;
  r.nutrients.assign(FoodCompositionColumns().size(), "");
  r.nutrients[0] = f.kcal;
  return r;
}

// Item names and units from the program's own item file.
inline void LoadProgramItems() {
  LoadNutrientItems(std::string(ORTALIN_SOURCE_DIR) + "/data/" + cp932::toUtf8(NutrientItemFileName));
}

class FoodFolder {
 public:
  explicit FoodFolder(const std::vector<Food>& foods, const std::vector<std::string>& suppliers = {}) {
    const std::string utf8 = home_.path() + "/kdata/food";
    const std::string dir = cp932::fromUtf8(utf8);
    QDir().mkpath(QString::fromStdString(utf8));
    file_ = utf8 + "/" + kd::DataFileName;
    {
      db::Database d(file_, {true, 5000});
      kd::CreateTables(d);
      WriteStartRows(d);
      std::vector<TFoodCompositionRow> rows;
      for (const Food& f : foods) rows.push_back(compositionRow(f));
      WriteFoods(d, rows);
      for (const Food& f : foods) {
        db::Query q(d, "UPDATE \"Fd\" SET \"出現回数\" = ? WHERE \"食品ｺ-ﾄﾞ\" = ?");
        q.bind(1, db::Value(static_cast<long long>(f.uses)));
        q.bind(2, db::Value(std::string(f.code)));
        q.step();
      }
      std::string lines;
      for (const std::string& s : suppliers) lines += s + "\r\n";
      db::Query q(d, "UPDATE \"Ksysmas\" SET \"仕入先情報\" = ?");
      q.bind(1, suppliers.empty() ? db::Value() : db::Value(lines));
      q.step();
    }
    dataFolder().DataAliasName = "food";
    dataFolder().DataDir = dir;
    db::AliasRegistry().add("food", dir);
    LoadProgramItems();
    FoodIdxListen();
    module_ = std::make_unique<TDM2>();
  }
  ~FoodFolder() {
    module_.reset();
    seams::uninstallAll();
  }
  const std::string& file() const { return file_; }
  // A field of a food read from the file itself.
  long long stored(const char* code, const char* field) const {
    db::Database d(file_, {false, 5000});
    db::Query q(d, std::string("SELECT \"") + field + "\" FROM \"Fd\" WHERE \"食品ｺ-ﾄﾞ\" = ?");
    q.bind(1, db::Value(std::string(code)));
    return q.step() ? q.columnInt(0) : -1;
  }

 private:
  testtools::TempUserHome home_;
  testtools::TempHome settings_;
  std::string file_;
  std::unique_ptr<TDM2> module_;
};

}  // namespace foodstest
