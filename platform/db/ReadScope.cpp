#include "platform/db/ReadScope.h"

#include <sqlite3.h>

#include "platform/db/Database.h"

namespace db {

ReadScope::ReadScope(Database& db) {
  sqlite3* h = db.handle();
  if (!h || !sqlite3_get_autocommit(h)) return;
  db.check(sqlite3_prepare_v2(h, "SELECT 1 FROM sqlite_schema", -1, &stmt_, nullptr), "prepare");
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return;
  // An empty schema ends its read at once: there is nothing to hold.
  sqlite3_finalize(stmt_);
  stmt_ = nullptr;
  db.check(rc, "begin read");
}

ReadScope::~ReadScope() { sqlite3_finalize(stmt_); }

}  // namespace db
