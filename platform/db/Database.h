// The connection to the one data file ("Kd.sqlite3" in the data folder):
// opened with foreign keys off, WAL journaling, a busy timeout and the text
// collation "CP932" (DbTypes.h); every
// statement is prepared once and kept; every result is checked, and a
// failure throws db::Error with SQLite's message. Transactions nest (the
// inner ones are savepoints); a rollback puts every open table cursor back
// in step with the file and cancels the rows they were editing.
// A connection belongs to one thread (the GUI thread).
#pragma once
#include "platform/db/DbTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// What the connection needs of a table cursor open on it: the cursors
// register themselves, and the connection closes them with the file and puts
// them back in step after a rollback or a compaction, without knowing what a
// cursor is beyond this.
class Database;

class DatabaseLink {
 public:
  virtual ~DatabaseLink() = default;

 protected:
  void attachTo(Database& db);
  void detachFrom(Database& db);

 private:
  friend class Database;
  virtual bool linkActive() const = 0;
  virtual void linkClose() = 0;
  // The row being edited or inserted is dropped, nothing is written.
  virtual void linkDropEdit() = 0;
  // The view read again (keepByRowid: the current row kept by its row id,
  // else by its position; keepEdit: the row being edited is kept).
  virtual void linkResync(bool keepByRowid, bool keepEdit) = 0;
  // The connection is being destroyed: the cursor must forget it.
  virtual void linkDatabaseGone() = 0;
};

// One column as the layer sees it (from the table's declaration).
struct FieldDef {
  std::string name;      // CP932
  std::string declType;  // as declared ("VARCHAR(30)", "DATE", ...)
  FieldType type = FieldType::Unknown;
  int size = 0;          // byte capacity of a VARCHAR(n) column, else 0
  bool notNull = false;
  int pkOrder = 0;       // 1-based position in the primary key, 0 when not part of it
};

struct TableSchema {
  std::string name;
  std::vector<FieldDef> fields;  // in declared order
  std::vector<int> primaryKey;   // field indexes, in key order
  int autoIncField = -1;
};

// The data file in the data folder, named after the database "Kd".
inline constexpr const char* kDataFileName = "Kd.sqlite3";

// Registers the text collation (kTextCollation) on a connection; every
// connection of the layer has it, and so must any other that runs the
// layer's SQL.
void registerTextCollation(sqlite3* db);

// Double-quotes an identifier for SQL (a CP932 name may hold any byte but '"').
std::string quoteIdent(std::string_view name);

// Damage met when a statement reads the file (SQLITE_CORRUPT, SQLITE_NOTADB)
// is never only an error of that statement: the connection records it
// (Database::damageMet) and the one listener, when set, hears the file's
// path (UTF-8) before the db::Error is thrown, so that a caller that catches
// the error and goes on cannot hide it. An empty function removes the
// listener.
bool isDamage(int sqliteResult);
void setDamageListener(std::function<void(const std::string& pathUtf8)> listener);

// The bytes a user may still write on the disk that holds the file or folder
// (UTF-8 path); -1 when the system cannot tell.
long long freeBytesAt(const std::string& pathUtf8);

// A full disk is never told as anything else: SQLite answers "disk I/O error"
// (SQLITE_IOERR) when the shared-memory file beside the data file cannot grow
// for want of room. Such an error, when the system said the disk is full or
// fewer than kNearlyFullBytes are left, carries SQLITE_FULL.
inline constexpr long long kNearlyFullBytes = 1 << 20;
int fullDiskAware(int sqliteResult, int systemErrno, const std::string& pathUtf8);

class Database {
 public:
  struct Options {
    bool create = false;       // create the file when it is missing
    int busyTimeoutMs = 5000;  // how long to wait for another program's lock
  };

  Database();
  Database(const std::string& pathUtf8, Options options);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void open(const std::string& pathUtf8, Options options);
  // Closes every open table cursor, then the file (a pending transaction is
  // rolled back).
  void close();
  bool isOpen() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }

  // Runs SQL without parameters (definitions, pragmas); may hold several
  // statements. Forgets the cached table definitions.
  void exec(std::string_view sql);

  long long lastInsertRowid() const;
  int changes() const;
  // What moves whenever the file's rows may have changed: the rows this
  // connection changed, the commits of other connections, this connection's
  // definitions. Two equal stamps: nothing changed in between.
  struct ChangeStamp {
    long long rows = -1, others = -1, definitions = -1;
    bool operator==(const ChangeStamp&) const = default;
  };
  ChangeStamp changeStamp();

  bool tableExists(std::string_view name);
  // The definition of a table, read once and kept; throws when there is no
  // such table.
  const TableSchema& schema(std::string_view table);
  void forgetSchemas();

  // Transactions (prefer the Transaction guard).
  void begin();
  void commit();
  void rollback();
  int transactionDepth() const { return depth_; }

  // Compacts the file (VACUUM). Inside a transaction it runs right after the
  // outermost commit (and not at all when that transaction is rolled back).
  // Open cursors are read again afterwards.
  void vacuum();
  int vacuumCount() const { return vacuums_; }

  // The table password of the data: SQLite has no such thing, so it is only
  // kept here for the code that hands it over; it protects nothing.
  void setTablePassword(std::string password) { password_ = std::move(password); }
  const std::string& tablePassword() const { return password_; }

  sqlite3* handle() const { return db_; }

  // Throws db::Error for an SQLite result that is not OK / ROW / DONE.
  void check(int rc, std::string_view what) const;
  // Whether a statement of this connection met damage in the file since it
  // was opened.
  bool damageMet() const { return damageMet_; }

 private:
  friend class Query;
  friend class DatabaseLink;
  friend class ReadScope;
  struct Cached {
    sqlite3_stmt* stmt = nullptr;
    bool busy = false;
  };
  Cached& cached(std::string_view sql);
  void registerLink(DatabaseLink* t);
  void unregisterLink(DatabaseLink* t);
  void resyncTables();
  // Throws db::Error(message, rc), recording damage first.
  [[noreturn]] void fail(const std::string& message, int rc) const;

  int readScopes_ = 0;  // the read scopes holding the connection's read
  sqlite3* db_ = nullptr;
  std::string path_;
  std::string password_;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int depth_ = 0;
  bool vacuumPending_ = false;
  int vacuums_ = 0;
  long long definitions_ = 0;
  mutable bool damageMet_ = false;
};

// One use of a prepared statement: taken from the connection's cache (or
// prepared on the side when the cached one is in use), reset when done.
class Query {
 public:
  Query(Database& db, std::string_view sql);
  ~Query();
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  // Parameters are 1-based, as in SQLite. SQL and text are CP932 here and
  // UTF-8 in the file (see bindText); reading converts them back.
  Query& bind(int index, const Value& v);
  Query& bindBlob(int index, std::string_view bytes);
  Query& bindAll(const std::vector<Value>& values, int first = 1);

  // True while a row is ready; false when done.
  bool step();
  // Steps to the end; the number of rows changed.
  int run();
  void reset();

  int columnCount() const;
  bool columnIsNull(int i) const;
  long long columnInt(int i) const;
  double columnReal(int i) const;
  std::string columnText(int i) const;  // CP932 (a BLOB: its bytes)
  Value column(int i) const;

  sqlite3_stmt* stmt() const { return stmt_; }

 private:
  Database& db_;
  sqlite3_stmt* stmt_ = nullptr;
  Database::Cached* cached_ = nullptr;  // null when the statement is our own
};

// A change that must happen whole or not at all (a master with its details).
// Begins in the constructor; rolls back in the destructor unless committed.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();
  void rollback();

 private:
  Database& db_;
  bool open_ = true;
};

// A CP932 text into a statement: as UTF-8 TEXT when it converts there and
// back unchanged, else as a BLOB of its bytes, so that nothing is lost.
int bindText(sqlite3_stmt* stmt, int index, std::string_view cp932Text);
// A column's text appended in CP932: TEXT converted from UTF-8, a BLOB's
// bytes as they are; true when it was a BLOB.
bool appendColumnText(std::string& out, sqlite3_stmt* stmt, int i);

}  // namespace db
