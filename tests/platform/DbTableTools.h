// What the tests of the table cursor share: a field's texts down the view,
// and many more menus in the small menu database.
#pragma once
#include "common/DbFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <cstdio>
#include <string>
#include <vector>

namespace testtools {

inline std::vector<std::string> column(db::Table& t, const char* field) {
  std::vector<std::string> out;
  for (t.first(); !t.eof(); t.next()) out.push_back(t.fieldByName(field).asString());
  return out;
}

// Menus 4 .. n+3 after the three of the fixture, named "献立" + number with
// the number padded to five digits (so that name order is number order).
inline void addMenus(MenuDb& f, int n) {
  db::Transaction tx(f.db);
  db::Query q(f.db, "INSERT INTO \"KMoj\" (\"食品ｺ-ﾄﾞ\", \"作成日\", \"献立名\", \"メモ\") VALUES (?, ?, ?, ?)");
  for (int i = 0; i < n; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "献立%05d", i);
    q.bind(1, db::Value("朝")).bind(2, db::Value(40000.0 + i)).bind(3, db::Value(name)).bind(4, db::Value("メモ"));
    q.run();
    q.reset();
  }
  tx.commit();
}

}  // namespace testtools
