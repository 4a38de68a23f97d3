#include "platform/db/ReadScope.h"

#include <sqlite3.h>

#include "platform/db/Database.h"

namespace db {

ReadScope::ReadScope(Database& db) {
  if (!db.isOpen() || !sqlite3_get_autocommit(db.handle()) || db.readScopes_ > 0) return;
  read_ = std::make_unique<Query>(db, "SELECT 1 FROM sqlite_schema");
  // An empty schema ends its read at once: there is nothing to hold.
  if (!read_->step()) {
    read_.reset();
    return;
  }
  db_ = &db;
  ++db.readScopes_;
}

ReadScope::~ReadScope() {
  if (db_) --db_->readScopes_;
}

}  // namespace db
