// A data file of the thirteen tables made in a temporary folder, with cursors
// of the menu tables set up the way the data module sets up its own (master /
// detail link, the detail's food-name lookup) and handed to the menu storage,
// so that the storage can be tried (and timed) without the whole data module.
#pragma once
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "core/data/DM2Schema.h"
#include "core/menus/KonValFanc.h"
#include "core/seams/MenuTables.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace testtools {

struct MenuKindTables {
  std::unique_ptr<db::Table> master;
  std::unique_ptr<db::Table> detail;
};

class MenuDbFixture {
 public:
  explicit MenuDbFixture(const std::string& folder = {}) {
    path_ = (folder.empty() ? dir_.path().toStdString() : folder) + "/Kd.sqlite3";
    db.open(path_, {true, 5000});
    if (!db.tableExists("Fd")) kd::CreateTables(db);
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
    menuTables().install(
        [this](int kind) -> db::Table& {
          db::Table& m = *kinds[kind].master;
          if (!m.active()) m.open();
          return m;
        },
        [this](int kind) -> db::Table& { return *kinds[kind].detail; });
  }
  ~MenuDbFixture() {
    menuTables().uninstall();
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

  // From now on the n-th row inserted into the table is refused, with the
  // engine's English words, as a full disk refuses a write; writesAllowed()
  // ends it.
  void refuseInsert(const std::string& table, int n) {
    db.exec("CREATE TABLE \"writes\" (x)");
    db.exec("CREATE TRIGGER \"refuse\" AFTER INSERT ON " + db::quoteIdent(table) +
            " BEGIN INSERT INTO \"writes\" VALUES (1); SELECT RAISE(ABORT, 'SQL failed: probe: disk full')"
            " WHERE (SELECT count(*) FROM \"writes\") >= " + std::to_string(n) + "; END");
  }
  void writesAllowed() {
    db.exec("DROP TRIGGER IF EXISTS \"refuse\"");
    db.exec("DROP TABLE IF EXISTS \"writes\"");
  }

  db::Database db;
  MenuKindTables kinds[3];
  std::unique_ptr<db::Table> food;

 private:
  QTemporaryDir dir_;
  std::string path_;
};

}  // namespace testtools
