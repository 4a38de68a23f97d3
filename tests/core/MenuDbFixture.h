// A data file of the menu tables made in a temporary folder, with the table
// cursors set up the way the data module sets them up (master / detail link,
// the detail's food-name lookup) and handed to the menu storage: the food
// table "Fd" (the fields the core reads), the three menu masters and their
// details, with the fields of the data module's tables in their order.
#pragma once
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "core/KonValFanc.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace testtools {

inline std::string menuMasterDdl(const std::string& name) {
  return "CREATE TABLE \"" + name +
         "\" ("
         "\"献立Link\" INTEGER PRIMARY KEY AUTOINCREMENT, \"食品ｺ-ﾄﾞ\" VARCHAR(8), \"作成日\" DATE,"
         " \"献立種別\" VARCHAR(80), \"献立名\" VARCHAR(30), \"献立ｺ-ﾄﾞ\" VARCHAR(10), \"作成者ｺ-ﾄﾞ\" VARCHAR(10),"
         " \"献立種別1\" SMALLINT, \"献立種別2\" SMALLINT, \"材料費\" MONEY, \"予備1\" INTEGER, \"予備2\" INTEGER,"
         " \"予備3\" INTEGER, \"メモ\" TEXT, \"メモ１\" TEXT, \"メモ２\" TEXT, \"献立Ｍｊメモ\" TEXT,"
         " \"ﾌｧｲﾙ名\" VARCHAR(20));"
         "CREATE INDEX \"ix_" + name + "_day\" ON \"" + name + "\" (\"作成日\", \"食品ｺ-ﾄﾞ\", \"献立種別\");";
}

inline std::string menuDetailDdl(const std::string& name) {
  return "CREATE TABLE \"" + name +
         "\" ("
         "\"Link\" INTEGER NOT NULL, \"登録番号\" INTEGER PRIMARY KEY AUTOINCREMENT, \"使用量\" REAL,"
         " \"食品ｺ-ﾄﾞ\" VARCHAR(8), \"ＭＪＮＯ\" SMALLINT, \"F1\" VARCHAR(1), \"F2\" VARCHAR(1), \"Yobi\" SMALLINT);"
         "CREATE INDEX \"ix_" + name + "_link\" ON \"" + name + "\" (\"Link\", \"登録番号\");";
}

// The fields of "Fd" that name and classify a food (the nutrient fields in
// between are left out: the menu core does not read them).
inline constexpr const char* kFoodDdl =
    "CREATE TABLE \"Fd\" (\"食品ｺ-ﾄﾞ\" VARCHAR(7) NOT NULL PRIMARY KEY, \"施設食品名\" VARCHAR(40),"
    " \"食品名読み\" VARCHAR(20), \"食品名\" VARCHAR(54), \"食品群\" SMALLINT, \"食品群s\" SMALLINT,"
    " \"SCODE1\" VARCHAR(8), \"廃棄率\" SMALLINT, \"出現回数\" SMALLINT, \"栄養計算Ｆ\" SMALLINT,"
    " \"施設食品分類\" SMALLINT, \"施設食品メモ\" TEXT, \"MEMO\" VARCHAR(100), \"PRINTF\" SMALLINT);";

// The diet types with their fields the menu core reads, and their pictures
// per meal and weekday.
inline constexpr const char* kDietTypeDdl =
    "CREATE TABLE \"ShokuSh\" (\"食種Link\" INTEGER PRIMARY KEY AUTOINCREMENT, \"食種名\" VARCHAR(30));"
    "CREATE TABLE \"ShokuShS1\" (\"食種Link\" INTEGER NOT NULL, \"登録番号\" INTEGER PRIMARY KEY AUTOINCREMENT,"
    " \"朝昼夕\" VARCHAR(4), \"曜日\" VARCHAR(20), \"ﾌｧｲﾙ名\" VARCHAR(20));";

struct MenuKindTables {
  std::unique_ptr<db::Table> master;
  std::unique_ptr<db::Table> detail;
};

class MenuDbFixture {
 public:
  explicit MenuDbFixture(const std::string& folder = {}) {
    path_ = (folder.empty() ? dir_.path().toStdString() : folder) + "/Kd.sqlite3";
    db.open(path_, {true, 5000});
    if (!db.tableExists("Fd")) {
      db.exec(kFoodDdl);
      const char* names[3][2] = {{"KMoj", "KMojs"}, {"KDay", "KDays"}, {"KKjDay", "KkjDays"}};
      for (auto& n : names) db.exec(menuMasterDdl(n[0]) + menuDetailDdl(n[1]));
      db.exec(kDietTypeDdl);
    }
    const char* names[3][2] = {{"KMoj", "KMojs"}, {"KDay", "KDays"}, {"KKjDay", "KkjDays"}};
    for (int k = 0; k < 3; ++k) {
      auto& t = kinds[k];
      t.master = std::make_unique<db::Table>(db, names[k][0]);
      t.detail = std::make_unique<db::Table>(db, names[k][1]);
      if (k == 0) t.master->setIndexFieldNames("献立Link;食品ｺ-ﾄﾞ;作成日;献立種別");
      t.detail->setIndexFieldNames("Link");
      t.detail->setMasterSource(t.master.get(), "献立Link", "Link");
      t.detail->addLookupField("施設食品名", "食品ｺ-ﾄﾞ", "Fd", "食品ｺ-ﾄﾞ", "施設食品名", k == 0 ? 16 : 30);
    }
    food = std::make_unique<db::Table>(db, "Fd");
    konTableHooks().master = [this](int kind) -> db::Table& {
      db::Table& m = *kinds[kind].master;
      if (!m.active()) m.open();
      return m;
    };
    konTableHooks().detail = [this](int kind) -> db::Table& { return *kinds[kind].detail; };
  }
  ~MenuDbFixture() {
    konTableHooks() = KonTableHooks{};
    for (auto& t : kinds) {
      t.detail.reset();
      t.master.reset();
    }
    food.reset();
    db.close();
  }

  void addFood(const std::string& code, const std::string& name, int group = 1, const std::string& reading = "",
               int useCount = 0) {
    db::Query q(db,
                "INSERT INTO \"Fd\" (\"食品ｺ-ﾄﾞ\", \"施設食品名\", \"食品名読み\", \"食品名\", \"食品群\", \"出現回数\")"
                " VALUES (?, ?, ?, ?, ?, ?)");
    q.bind(1, db::Value(code)).bind(2, db::Value(name)).bind(3, reading.empty() ? db::Value() : db::Value(reading));
    q.bind(4, db::Value(name)).bind(5, db::Value(group)).bind(6, db::Value(useCount));
    q.run();
  }

  // Every row of a table as text, past every cursor, in row order: what a
  // change must leave untouched.
  std::vector<std::string> dump(const std::string& table) {
    db::Query q(db, "SELECT * FROM " + db::quoteIdent(table) + " ORDER BY rowid");
    std::vector<std::string> out;
    while (q.step()) {
      std::string row;
      for (int i = 0; i < q.columnCount(); ++i) row += (i ? "|" : "") + q.column(i).toText();
      out.push_back(row);
    }
    return out;
  }
  int count(const std::string& table) {
    db::Query q(db, "SELECT count(*) FROM " + db::quoteIdent(table));
    q.step();
    return static_cast<int>(q.columnInt(0));
  }
  std::string path() const { return path_; }

  db::Database db;
  MenuKindTables kinds[3];
  std::unique_ptr<db::Table> food;

 private:
  QTemporaryDir dir_;
  std::string path_;
};

}  // namespace testtools
