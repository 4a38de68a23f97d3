// Reference rows of the requirement cases, in a data file made in a temporary
// folder: a woman of 30 to 49 years at activity 2 ("2210") with field 8 = 21.7,
// her pregnancy ("2213") and lactation ("2214") additions, and a man of 18 to
// 29 at activity 3 ("3109"). Every vitamin and mineral field n holds a value
// of its own (base + n), every food-group field n of "SGun6" 10 x n (+1 for
// the man, so that an average of the two has a fraction).
#pragma once
#include "core/data/DM2Schema.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>

#include <string>
#include <vector>

namespace testtools {

struct TRefRow {
  const char* code;
  const char* basal;
  const char* energy;
  const char* protein;
  const char* fatRatio;
  int itemBase;   // field n (12..36) holds itemBase + n
  int groupPlus;  // SGun6 field n holds 10 x n + groupPlus
};

inline constexpr TRefRow kRefRows[] = {
    {"2210", "21.7", "1950", "55", "25", 100, 0},
    {"2213", "", "350", "10", "5", 1000, -1},
    {"2214", "", "600", "20", "5", 2000, -1},
    {"3109", "24.0", "2650", "70", "25", 300, 1},
};

inline void RefRowInsert(db::Database& db, const char* table, const std::vector<db::Value>& v) {
  std::string sql = std::string("INSERT INTO \"") + table + "\" VALUES (";
  for (std::size_t i = 0; i < v.size(); ++i) sql += i ? ",?" : "?";
  db::Query q(db, sql + ")");
  q.bindAll(v);
  q.run();
}

// The rows of kRefRows into the reference tables of db.
inline void RefRowsInsert(db::Database& db) {
  for (const TRefRow& r : kRefRows) {
    std::vector<db::Value> v(36);
    v[0] = db::Value(std::string(r.code));
    v[7] = db::Value(std::string(r.basal));
    v[8] = db::Value(std::string(r.energy));
    v[9] = db::Value(std::string(r.protein));
    v[10] = db::Value(std::string(r.fatRatio));
    for (int n = 12; n <= 36; ++n) v[static_cast<std::size_t>(n - 1)] = db::Value(std::to_string(r.itemBase + n));
    RefRowInsert(db, "NipponE6", v);
    if (r.groupPlus < 0) continue;
    std::vector<db::Value> g(17);
    g[0] = db::Value(std::string(r.code));
    for (int n = 6; n <= 17; ++n) g[static_cast<std::size_t>(n - 1)] = db::Value(10 * n + r.groupPlus);
    RefRowInsert(db, "SGun6", g);
  }
}

// A data file of its own with the tables and the reference rows.
class RequirementDb {
 public:
  RequirementDb() {
    db.open(dir_.path().toStdString() + "/Kd.sqlite3", {true, 5000});
    kd::CreateTables(db);
    RefRowsInsert(db);
  }
  db::Database db;

 private:
  QTemporaryDir dir_;
};

}  // namespace testtools
