/*
 * Wraps one SQLite connection for a program that speaks CP932: SQL and text become UTF-8 on the
 * way in and CP932 on the way out. Query borrows a prepared statement from the cache and steps it;
 * check and fail turn result codes into Error, after sorting out full disks and damage.
 * Transactions nest by depth_, with savepoints inside the outermost one. Registered links are told
 * when a rollback, a vacuum or a close changes what they show. A Query has to end before close()
 * finalizes its statement.
 */
#include "platform/db/Database.h"

#include "platform/Cp932.h"
#include "platform/db/ErrorKind.h"
#include "platform/db/Filter.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <unordered_map>

#include <sys/statvfs.h>

namespace db {

namespace {

struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

std::string upperAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

// Looks for known words in the upper-cased declaration, and the order of the tests decides:
// SMALLINT comes before INT and DATETIME before DATE, because the longer word contains the
// shorter. "VARCHAR(20)" gives String with size 20, as atoi stops at the bracket.
void typeFromDecl(FieldDef& f) {
  const std::string t = upperAscii(f.declType);
  auto has = [&](const char* w) { return t.find(w) != std::string::npos; };
  auto starts = [&](const char* w) { return t.rfind(w, 0) == 0; };
  if (starts("VARCHAR") || starts("NVARCHAR") || starts("CHAR") || starts("NCHAR") || starts("CHARACTER")) {
    f.type = FieldType::String;
    const auto open = t.find('(');
    if (open != std::string::npos) f.size = std::atoi(t.c_str() + open + 1);
  } else if (has("TEXT") || has("CLOB")) {
    f.type = FieldType::Memo;
  } else if (has("SMALLINT")) {
    f.type = FieldType::SmallInt;
  } else if (has("INT")) {
    f.type = FieldType::Integer;
  } else if (has("MONEY") || has("CURRENCY")) {
    f.type = FieldType::Currency;
  } else if (has("DATETIME") || has("TIMESTAMP")) {
    f.type = FieldType::DateTime;
  } else if (has("DATE")) {
    f.type = FieldType::Date;
  } else if (has("BOOL") || has("LOGICAL")) {
    f.type = FieldType::Boolean;
  } else if (has("REAL") || has("FLOA") || has("DOUB") || has("NUMERIC") || has("DECIMAL") || has("NUMBER")) {
    f.type = FieldType::Float;
  } else if (has("BLOB")) {
    f.type = FieldType::Blob;
  } else {
    f.type = FieldType::Unknown;
  }
}

// SQL and its messages are UTF-8 in SQLite; the program speaks CP932.
std::string sqlText(std::string_view cp932Sql) { return cp932::toUtf8(cp932Sql); }
std::string fromSqlite(const char* utf8) {
  std::string s;
  if (utf8) cp932::appendFromUtf8(s, utf8);
  return s;
}

// One character of a UTF-8 text from s[i]; i moves past it. A byte that
// starts no character stands for itself above every code point.
char32_t nextChar(const unsigned char* s, size_t n, size_t& i) {
  const unsigned char b = s[i];
  // The leading bits give the length: 0xE3 >> 4 is 0xE, so three bytes make the character. A stray
  // continuation byte or a character cut off by the end is taken as one byte, so i moves on in
  // either case and the caller's loop ends.
  const size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > n) {
    ++i;
    return 0x110000u + b;
  }
  char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1Fu) : len == 3 ? (b & 0x0Fu) : (b & 0x07u);
  for (size_t k = 1; k < len; ++k) cp = cp << 6 | (s[i + k] & 0x3Fu);
  i += len;
  return cp;
}

// Where a character sorts: by its CP932 bytes, a single byte b as b * 256
// so that it meets the double-byte codes at its first byte; a character
// CP932 lacks comes after all of them.
std::uint32_t orderKey(char32_t cp) {
  // "A" gives 0x4100 and "ア" (0x83 0x41) gives 0x8341, so they compare by their first bytes, as
  // the CP932 texts would.
  if (cp < 0x80) return cp << 8;
  const int code = cp932::codeOf(cp);
  if (code < 0) return 0x10000u + cp;
  return code < 0x100 ? static_cast<std::uint32_t>(code) << 8 : static_cast<std::uint32_t>(code);
}

// The collation "CP932": texts in the order of their CP932 bytes. Equal
// leading bytes are equal characters, so only the rest is decoded.
int cp932Collation(void*, int na, const void* pa, int nb, const void* pb) {
  const auto* a = static_cast<const unsigned char*>(pa);
  const auto* b = static_cast<const unsigned char*>(pb);
  const size_t n = static_cast<size_t>(na), m = static_cast<size_t>(nb);
  // The scan for equal bytes may stop inside a character: "ア" is E3 82 A2 and "イ" is E3 82 A4,
  // which differ at index 2. Stepping back over continuation bytes leads to index 0, where
  // decoding gives the keys 0x8341 and 0x8343.
  size_t i = 0;
  const size_t common = std::min(n, m);
  while (i < common && a[i] == b[i]) ++i;
  while (i > 0 && ((i < n && (a[i] & 0xC0) == 0x80) || (i < m && (b[i] & 0xC0) == 0x80))) --i;
  size_t j = i;
  while (i < n && j < m) {
    const std::uint32_t ka = orderKey(nextChar(a, n, i)), kb = orderKey(nextChar(b, m, j));
    if (ka != kb) return ka < kb ? -1 : 1;
  }
  // A text that runs out while the other goes on sorts first. Stored indexes that use this
  // collation depend on its order, so after a change here they would have to be rebuilt.
  return i < n ? 1 : j < m ? -1 : 0;
}

}  // namespace

void registerTextCollation(sqlite3* db) {
  if (sqlite3_create_collation_v2(db, kTextCollation, SQLITE_UTF8, nullptr, cp932Collation, nullptr) != SQLITE_OK)
    throw Error(std::string("register the collation: ") + sqlite3_errmsg(db));
}

// A quote inside the name is doubled: a"b becomes "a""b". Bytes will do, since 0x22 is no trail
// byte.
std::string quoteIdent(std::string_view name) {
  std::string r;
  r.reserve(name.size() + 2);
  r += '"';
  for (char c : name) {
    if (c == '"') r += '"';
    r += c;
  }
  r += '"';
  return r;
}

// An unordered_map leaves its elements in place when it grows, which Query needs for the Cached it
// points to. The transparent hash lets a string_view be looked up without building a string. The
// links are not owned and have to unregister before they die.
struct Database::Impl {
  std::unordered_map<std::string, Cached, StringHash, std::equal_to<>> stmts;
  std::unordered_map<std::string, TableSchema, StringHash, std::equal_to<>> schemas;
  std::vector<DatabaseLink*> tables;
};

Database::Database() : impl_(std::make_unique<Impl>()) {}

Database::Database(const std::string& pathUtf8, Options options) : Database() { open(pathUtf8, options); }

Database::~Database() {
  try {
    close();
  } catch (...) {
  }
  for (DatabaseLink* t : impl_->tables) t->linkDatabaseGone();
}

bool Error::damaged() const { return isDamage(code_); }

bool isDamage(int sqliteResult) {
  const int primary = sqliteResult & 0xFF;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

namespace {
std::function<void(const std::string&)>& damageListener() {
  static std::function<void(const std::string&)> listener;
  return listener;
}
}  // namespace

void setDamageListener(std::function<void(const std::string& pathUtf8)> listener) {
  damageListener() = std::move(listener);
}

namespace {
std::string& damagedFile() {
  static std::string path;
  return path;
}
}  // namespace

const std::string& lastDamagedFile() { return damagedFile(); }

// Gives -1 when nothing could be asked. That includes a bare relative name such as "data.db" that
// does not exist yet, since its parent path is empty.
long long freeBytesAt(const std::string& pathUtf8) {
  std::error_code ec;
  std::filesystem::path at(pathUtf8);
  // The nearest part of the path that is there: a file not yet made lies on its folder's disk.
  while (!at.empty() && !std::filesystem::exists(at, ec)) at = at.parent_path();
  struct statvfs st{};
  if (at.empty() || ::statvfs(at.c_str(), &st) != 0) return -1;
  return static_cast<long long>(st.f_bavail) * static_cast<long long>(st.f_frsize);
}

// A full disk can show up as a general I/O or open error, so the system's error number is asked
// first. Without a clear answer, an I/O error counts as full when less than kNearlyFullBytes is
// left; an open error is not judged that way, and an unknown amount (-1) leaves rc unchanged.
int fullDiskAware(int rc, int systemErrno, const std::string& pathUtf8) {
  const int primary = rc & 0xFF;
  if (primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN) return rc;
  if (systemErrno == ENOSPC || systemErrno == EDQUOT) return SQLITE_FULL;
  if (primary != SQLITE_IOERR || pathUtf8.empty()) return rc;
  const long long left = freeBytesAt(pathUtf8);
  return left >= 0 && left < kNearlyFullBytes ? SQLITE_FULL : rc;
}

// The code is settled first, so damage is judged on the final one. The listener is called before
// the throw and hears of it even when a caller swallows the Error.
void Database::fail(const std::string& message, int rc) const {
  rc = fullDiskAware(rc, db_ ? sqlite3_system_errno(db_) : 0, path_);
  if (isDamage(rc)) {
    damageMet_ = true;
    damagedFile() = path_;
    if (const auto& heard = damageListener()) heard(path_);
  }
  throw Error(message, rc);
}

// The text is the connection's latest message, so check has to come right after the call it
// judges.
void Database::check(int rc, std::string_view what) const {
  if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
  std::string msg(what);
  msg += ": ";
  msg += db_ ? fromSqlite(sqlite3_errmsg(db_)) : sqlite3_errstr(rc);
  fail(msg, rc);
}

void Database::open(const std::string& pathUtf8, Options options) {
  close();
  // One connection serves one thread (the GUI thread): SQLite's own locking
  // of each call is not needed.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (options.create ? SQLITE_OPEN_CREATE : 0);
  sqlite3* h = nullptr;
  int rc = sqlite3_open_v2(pathUtf8.c_str(), &h, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string msg = "cannot open " + pathUtf8 + ": " + (h ? fromSqlite(sqlite3_errmsg(h)) : sqlite3_errstr(rc));
    const int full = fullDiskAware(rc, h ? sqlite3_system_errno(h) : 0, pathUtf8);
    // A failed open can still hand back a connection, which has to be closed, but only after its
    // message and error number were read.
    sqlite3_close_v2(h);
    throw Error(msg, full);
  }
  db_ = h;
  path_ = pathUtf8;
  damageMet_ = false;
  try {
    sqlite3_extended_result_codes(db_, 0);
    check(sqlite3_busy_timeout(db_, options.busyTimeoutMs), "busy timeout");
    exec("PRAGMA foreign_keys=OFF");
    Query q(*this, "PRAGMA journal_mode=WAL");
    if (!q.step() || q.columnText(0) != "wal") throw Error("cannot switch " + pathUtf8 + " to WAL journaling");
    q.reset();
    registerSqlFunctions(db_);
    registerTextCollation(db_);
  } catch (...) {
    close();
    throw;
  }
}

// The order matters: links close while the connection still works, then an unfinished transaction
// is undone, and the cached statements are finalized before the connection goes. If SQLite has
// already rolled back by itself, autocommit is on and ROLLBACK is left out.
void Database::close() {
  if (!db_) return;
  for (DatabaseLink* t : impl_->tables)
    if (t->linkActive()) t->linkClose();
  if (depth_ > 0 && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  depth_ = 0;
  vacuumPending_ = false;
  for (auto& [sql, c] : impl_->stmts) sqlite3_finalize(c.stmt);
  impl_->stmts.clear();
  impl_->schemas.clear();
  sqlite3_close_v2(db_);
  db_ = nullptr;
  path_.clear();
}

void Database::exec(std::string_view sql) {
  if (!db_) throw Error("the database is not open");
  const std::string s = sqlText(sql);
  char* err = nullptr;
  int rc = sqlite3_exec(db_, s.c_str(), nullptr, nullptr, &err);
  // Done on failure too: the text may hold several statements, and those before the failing one
  // have already run.
  ++definitions_;
  forgetSchemas();
  if (rc != SQLITE_OK) {
    std::string msg = "SQL failed: " + (err ? fromSqlite(err) : std::string(sqlite3_errstr(rc)));
    sqlite3_free(err);
    fail(msg, rc);
  }
}

long long Database::lastInsertRowid() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }
int Database::changes() const { return db_ ? sqlite3_changes(db_) : 0; }

Database::ChangeStamp Database::changeStamp() {
  if (!db_) return {};
  Query q(*this, "PRAGMA data_version");
  // total_changes64 moves with rows changed through this connection, data_version with commits by
  // another one, and definitions_ with each exec(), which may have altered tables without changing
  // a row.
  return {sqlite3_total_changes64(db_), q.step() ? q.columnInt(0) : -1, definitions_};
}

// The cache is keyed by the exact CP932 text. Query marks the entry busy at once, which keeps it
// through the clean-up at 512 statements; an idle entry may be finalized there.
Database::Cached& Database::cached(std::string_view sql) {
  if (!db_) throw Error("the database is not open");
  auto it = impl_->stmts.find(sql);
  if (it != impl_->stmts.end()) return it->second;
  // Values are always bound, so the number of different statements stays
  // small; should it grow anyway, the idle ones are let go.
  if (impl_->stmts.size() >= 512) {
    for (auto i = impl_->stmts.begin(); i != impl_->stmts.end();) {
      if (i->second.busy) {
        ++i;
      } else {
        sqlite3_finalize(i->second.stmt);
        i = impl_->stmts.erase(i);
      }
    }
  }
  sqlite3_stmt* st = nullptr;
  const std::string utf8 = sqlText(sql);
  check(sqlite3_prepare_v3(db_, utf8.data(), static_cast<int>(utf8.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr),
        "prepare");
  auto [pos, ok] = impl_->stmts.emplace(std::string(sql), Cached{st, false});
  return pos->second;
}

bool Database::tableExists(std::string_view name) {
  Query q(*this, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?");
  q.bind(1, Value(name));
  return q.step();
}

void Database::forgetSchemas() { impl_->schemas.clear(); }

// The reference lasts until forgetSchemas(), which exec() calls, so it must not be held across an
// exec().
const TableSchema& Database::schema(std::string_view table) {
  auto it = impl_->schemas.find(table);
  if (it != impl_->schemas.end()) return it->second;
  if (!tableExists(table)) throw Error("no such table: " + std::string(table));
  TableSchema s;
  s.name = std::string(table);
  {
    Query q(*this, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?)");
    q.bind(1, Value(table));
    while (q.step()) {
      FieldDef f;
      f.name = std::string(q.columnText(0));
      f.declType = std::string(q.columnText(1));
      f.notNull = q.columnInt(2) != 0;
      f.pkOrder = static_cast<int>(q.columnInt(3));
      typeFromDecl(f);
      s.fields.push_back(std::move(f));
    }
  }
  std::vector<std::pair<int, int>> pk;
  for (int i = 0; i < static_cast<int>(s.fields.size()); ++i)
    if (s.fields[i].pkOrder > 0) pk.emplace_back(s.fields[i].pkOrder, i);
  // pkOrder is the place within the key, counted from 1. With field 0 at place 2 and field 1 at
  // place 1, the sorted pairs are (1,1), (2,0), and primaryKey becomes 1, 0.
  std::sort(pk.begin(), pk.end());
  for (auto& p : pk) s.primaryKey.push_back(p.second);
  if (s.primaryKey.size() == 1) {
    FieldDef& f = s.fields[s.primaryKey[0]];
    int notNull = 0, primary = 0, autoinc = 0;
    const char* type = nullptr;
    const char* coll = nullptr;
    check(sqlite3_table_column_metadata(db_, "main", sqlText(s.name).c_str(), sqlText(f.name).c_str(), &type, &coll,
                                        &notNull, &primary, &autoinc),
          "column metadata");
    if (autoinc && f.type == FieldType::Integer) {
      f.type = FieldType::AutoInc;
      s.autoIncField = s.primaryKey[0];
    }
  }
  auto [pos, ok] = impl_->schemas.emplace(s.name, std::move(s));
  return pos->second;
}

// BEGIN IMMEDIATE takes the write lock at once, so a competing writer is met here and not halfway
// through the changes. The second begin() makes savepoint sp1, the third sp2; depth_ grows only
// after success.
void Database::begin() {
  if (!db_) throw Error("the database is not open");
  if (depth_ == 0) {
    check(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), "begin transaction");
  } else {
    const std::string sql = "SAVEPOINT sp" + std::to_string(depth_);
    check(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), "savepoint");
  }
  ++depth_;
}

// When COMMIT fails, depth_ stays 1 and the caller can still roll back. It is 0 before the
// postponed vacuum runs, as vacuum() would otherwise postpone itself again.
void Database::commit() {
  if (depth_ <= 0) throw Error("commit without a transaction");
  if (depth_ == 1) {
    check(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr), "commit");
    depth_ = 0;
    if (vacuumPending_) {
      vacuumPending_ = false;
      vacuum();
    }
  } else {
    const std::string sql = "RELEASE sp" + std::to_string(depth_ - 1);
    check(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), "release savepoint");
    --depth_;
  }
}

void Database::rollback() {
  if (depth_ <= 0) throw Error("rollback without a transaction");
  if (depth_ == 1) {
    depth_ = 0;
    vacuumPending_ = false;
    // After some errors, such as a full disk, SQLite may have rolled back by itself; a further
    // ROLLBACK would then fail.
    if (!sqlite3_get_autocommit(db_)) check(sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr), "rollback");
  } else {
    --depth_;
    const std::string n = "sp" + std::to_string(depth_);
    // ROLLBACK TO undoes the changes but keeps the savepoint; RELEASE removes it, so SQLite's
    // nesting stays in step with depth_.
    const std::string sql = "ROLLBACK TO " + n + "; RELEASE " + n;
    check(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), "rollback to savepoint");
  }
  resyncTables();
}

void Database::vacuum() {
  if (!db_) throw Error("the database is not open");
  if (depth_ > 0) {
    vacuumPending_ = true;
    return;
  }
  check(sqlite3_exec(db_, "VACUUM", nullptr, nullptr, nullptr), "vacuum");
  ++vacuums_;
  // Row ids of tables without an INTEGER PRIMARY KEY may change (their order
  // does not): read every open cursor again, keeping its position by number
  // and any row being edited.
  for (DatabaseLink* t : impl_->tables)
    if (t->linkActive()) t->linkResync(false, true);
}

void Database::registerLink(DatabaseLink* t) { impl_->tables.push_back(t); }

void Database::unregisterLink(DatabaseLink* t) {
  auto& v = impl_->tables;
  v.erase(std::remove(v.begin(), v.end(), t), v.end());
}

void Database::resyncTables() {
  // Every pending edit goes first: a master's resync makes its details
  // follow, and a detail still holding a new row would post it again.
  for (DatabaseLink* t : impl_->tables)
    if (t->linkActive()) t->linkDropEdit();
  for (DatabaseLink* t : impl_->tables)
    if (t->linkActive()) t->linkResync(true, false);
}

void DatabaseLink::attachTo(Database& db) { db.registerLink(this); }

void DatabaseLink::detachFrom(Database& db) { db.unregisterLink(this); }

// --- Query ---------------------------------------------------------------

Query::Query(Database& db, std::string_view sql) : db_(db) {
  // A cached statement serves one Query at a time. When the same SQL is needed again while the
  // first is still stepping, a private statement is prepared, since sharing would disturb the
  // first one's position; cached_ stays null, and the destructor finalizes it.
  Database::Cached& c = db.cached(sql);
  if (!c.busy) {
    c.busy = true;
    cached_ = &c;
    stmt_ = c.stmt;
  } else {
    const std::string utf8 = sqlText(sql);
    db.check(sqlite3_prepare_v2(db.db_, utf8.data(), static_cast<int>(utf8.size()), &stmt_, nullptr), "prepare");
  }
}

// The reset ends a read left unfinished, and clearing the bindings keeps these values out of the
// statement's next use.
Query::~Query() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  if (cached_)
    cached_->busy = false;
  else
    sqlite3_finalize(stmt_);
}

Query& Query::bind(int index, const Value& v) {
  int rc = SQLITE_OK;
  switch (v.kind()) {
    case Value::Kind::Null: rc = sqlite3_bind_null(stmt_, index); break;
    case Value::Kind::Int: rc = sqlite3_bind_int64(stmt_, index, v.intValue()); break;
    case Value::Kind::Real: rc = sqlite3_bind_double(stmt_, index, v.realValue()); break;
    case Value::Kind::Text: rc = bindText(stmt_, index, v.text()); break;
  }
  db_.check(rc, "bind");
  return *this;
}

Query& Query::bindBlob(int index, std::string_view bytes) {
  db_.check(sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT), "bind");
  return *this;
}

Query& Query::bindAll(const std::vector<Value>& values, int first) {
  for (size_t i = 0; i < values.size(); ++i) bind(first + static_cast<int>(i), values[i]);
  return *this;
}

bool Query::step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  std::string msg = "SQL failed: " + fromSqlite(sqlite3_errmsg(db_.db_));
  sqlite3_reset(stmt_);
  db_.fail(msg, rc);
}

// Rows are stepped over and dropped. SQLite counts for the latest INSERT, UPDATE or DELETE, so
// after another kind of statement the result is still that of an earlier one.
int Query::run() {
  while (step()) {
  }
  return sqlite3_changes(db_.db_);
}

void Query::reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

int Query::columnCount() const { return sqlite3_column_count(stmt_); }
bool Query::columnIsNull(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }
long long Query::columnInt(int i) const { return sqlite3_column_int64(stmt_, i); }
double Query::columnReal(int i) const { return sqlite3_column_double(stmt_, i); }

std::string Query::columnText(int i) const {
  std::string s;
  appendColumnText(s, stmt_, i);
  return s;
}

Value Query::column(int i) const {
  switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_NULL: return Value();
    case SQLITE_INTEGER: return Value(static_cast<long long>(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(stmt_, i));
    default: return Value(columnText(i));
  }
}

// --- text across the edge ------------------------------------------------------

int bindText(sqlite3_stmt* stmt, int index, std::string_view cp932Text) {
  const auto size = static_cast<int>(cp932Text.size());
  if (std::all_of(cp932Text.begin(), cp932Text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return sqlite3_bind_text(stmt, index, cp932Text.data(), size, SQLITE_TRANSIENT);
  thread_local std::string utf8;  // SQLite copies the text; the buffer is kept for the next one
  // Text that toUtf8Exact refuses goes in as a blob of its CP932 bytes, which appendColumnText
  // hands back unconverted.
  if (cp932::toUtf8Exact(cp932Text, utf8))
    return sqlite3_bind_text(stmt, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
  return sqlite3_bind_blob(stmt, index, cp932Text.data(), size, SQLITE_TRANSIENT);
}

bool appendColumnText(std::string& out, sqlite3_stmt* stmt, int i) {
  // The type has to be asked before sqlite3_column_text, which may convert the value. The length
  // is asked after it and so counts UTF-8 bytes. NULL appends nothing.
  if (sqlite3_column_type(stmt, i) == SQLITE_BLOB) {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, i));
    if (p) out.append(p, static_cast<size_t>(sqlite3_column_bytes(stmt, i)));
    return true;
  }
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
  if (p) cp932::appendFromUtf8(out, std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(stmt, i))));
  return false;
}

// --- Transaction -----------------------------------------------------------

Transaction::Transaction(Database& db) : db_(db) { db_.begin(); }

// Transactions have to end in the reverse order of their start: the database undoes its innermost
// level, whichever object asks.
Transaction::~Transaction() {
  if (!open_) return;
  try {
    db_.rollback();
  } catch (...) {
  }
}

void Transaction::commit() {
  if (!open_) throw Error("the transaction is already finished");
  db_.commit();
  // Cleared only after success, so the destructor still rolls back a commit that failed.
  open_ = false;
}

void Transaction::rollback() {
  if (!open_) return;
  // Cleared first, so the destructor does not repeat a rollback that threw and undo an outer
  // level.
  open_ = false;
  db_.rollback();
}

}  // namespace db
