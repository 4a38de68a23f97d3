// One read of the data file across many statements of a connection: a week
// or a period of day menus read with one statement per diet type sees one
// state of the file, and SQLite does not begin and end a read for each.
#pragma once
#include <memory>

namespace db {

class Database;
class Query;

// While it lives the connection holds one read transaction (a statement on
// the schema kept after its first row), so that the statements inside see
// one state of the file. Writers elsewhere are not held up (WAL), and a
// change made inside still goes through. Inside a transaction it does
// nothing: the reads are one already; so does a scope inside another scope
// of the connection, whose read it is part of.
class ReadScope {
 public:
  explicit ReadScope(Database& db);
  ~ReadScope();
  ReadScope(const ReadScope&) = delete;
  ReadScope& operator=(const ReadScope&) = delete;
  // The read transaction is held by this scope (false inside a transaction,
  // inside another scope or on a closed file).
  bool holding() const { return read_ != nullptr; }

 private:
  Database* db_ = nullptr;
  std::unique_ptr<Query> read_;  // the connection's own statement, kept prepared
};

}  // namespace db
