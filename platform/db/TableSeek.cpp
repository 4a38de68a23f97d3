// A view not read yet: one row of it asked of SQLite and held as the current
// row, its neighbours, reading it again, and finding it in the view once that
// is read.
#include "platform/db/Table.h"

#include "platform/db/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

namespace db {

namespace {

// The place of a row appended to a view not read yet (TableChange.cpp, Table.cpp).
constexpr int kAtEnd = std::numeric_limits<int>::max();

}  // namespace

// --- Table: one row of a view not read -------------------------------------------

// Whether a positioning on these fields may ask SQLite for its row: the
// first leads an index of the table (or is the row id of a view in row-id
// order), and for each field SQL's equality is the cursor's (a stored field
// of a declared type; a locate compares a BLOB field's bytes with a text,
// which SQL does not).
bool Table::seekable(const std::vector<int>& fields, bool forLocate) const {
  if (fields.empty()) return false;
  const int first = fields[0];
  if (!indexLeads_[static_cast<size_t>(first)] && !(reads_.rowidOrder && first == orderCols_[0])) return false;
  for (int c : fields) {
    const Col& col = cols_[static_cast<size_t>(c)];
    if (col.lookup || col.type == FieldType::Unknown || (forLocate && col.type == FieldType::Blob)) return false;
  }
  return true;
}

// The first row of the view, in its order, whose fields equal the values (a
// NULL value: the field is NULL, or with blankTextAsEmpty a text field may
// also be ''), asked of SQLite and held as the current row. False when the
// view has no such row; the cursor then stays as it was.
bool Table::seekRow(const std::vector<int>& fields, const std::vector<Value>& values, bool blankTextAsEmpty) {
  if (pending_ == Pending::Apply && master_) bindKey(masterKey());
  if (pending_ == Pending::Apply) pending_ = Pending::Follow;  // the SQL and its key are set
  Query q(*db_, seekStatement(fields, values, blankTextAsEmpty));
  q.bindAll(whereBinds_);
  int n = static_cast<int>(whereBinds_.size());
  for (const Value& v : values)
    if (!v.isNull()) q.bind(++n, v);
  if (!q.step()) return false;
  holdRow(q.stmt());
  return true;
}

// The statement of seekRow for these fields: the view's rows, each field
// equal to its value's parameter (a NULL value: the field is NULL, or ''
// too), the first in the view's order.
const std::string& Table::seekStatement(const std::vector<int>& fields, const std::vector<Value>& values,
                                        bool blankTextAsEmpty) {
  std::vector<char> nulls(values.size());
  for (size_t k = 0; k < values.size(); ++k) nulls[k] = values[k].isNull();
  for (const SeekStatement& s : seeks_)
    if (s.fields == fields && s.nulls == nulls && s.blankTextAsEmpty == blankTextAsEmpty) return s.sql;
  std::string sql = seekSql_;
  for (size_t k = 0; k < fields.size(); ++k) {
    const Col& c = cols_[static_cast<size_t>(fields[k])];
    if (nulls[k]) {
      const bool text = isTextType(c.type);
      sql += " AND (" + c.sqlExpr + " IS NULL" + (blankTextAsEmpty && text ? " OR " + c.sqlExpr + " = ''" : "") + ")";
    } else {
      sql += " AND " + c.sqlExpr + " = ?";
    }
  }
  sql += orderSql_ + " LIMIT 1";
  seeks_.push_back({fields, std::move(nulls), blankTextAsEmpty, std::move(sql)});
  return seeks_.back().sql;
}

// The row of a statement ("rowid, every field") as the one row held.
void Table::holdRow(sqlite3_stmt* st) {
  rows_.clear();
  const long long rid = sqlite3_column_int64(st, 0);
  std::vector<Cell> cells = rows_.readRow(st, 1);
  rows_.insert(0, rid, cells);
  pending_ = Pending::Held;
  cur_ = 0;
  bof_ = eof_ = false;
}

// A held row left the view (deleted, or posted out of it) in a view in row-id
// order: the row after it is held, else the one before it, as a read view
// would stand; with neither, the view is known to be empty.
void Table::holdNeighbour(long long rowid) {
  for (const std::string* sql : {&nextSql_, &priorSql_}) {
    Query q(*db_, *sql);
    q.bindAll(whereBinds_);
    q.bind(static_cast<int>(whereBinds_.size()) + 1, Value(rowid));
    if (q.step()) {
      holdRow(q.stmt());
      return;
    }
  }
  pending_ = Pending::None;
  rows_.clear();
  cur_ = 0;
  bof_ = eof_ = true;
}

// The held row read again as the file holds it now; false when it is no
// longer in the view.
bool Table::rereadHeld() {
  const long long rid = rows_.rowid(0);
  Query q(*db_, rowSql_);
  q.bindAll(whereBinds_);
  q.bind(static_cast<int>(whereBinds_.size()) + 1, Value(rid));
  if (!q.step() || q.columnIsNull(fieldCount()) || q.columnInt(fieldCount()) == 0) return false;
  rows_.replace(0, rows_.readRow(q.stmt(), 0));
  rows_.compact();
  return true;
}

std::vector<Value> Table::heldOrderValues() const {
  std::vector<Value> out;
  for (int c : orderCols_) out.push_back(rows_.value(0, c));
  return out;
}

// Where a row with these order values (and row id) stands or would stand in
// the view read.
int Table::placeOf(const std::vector<Value>& orderValues, long long rowid, bool byRowid) const {
  return lowerBoundRow(rows_.count(), [&](int row) {
    const Cell* cells = rows_.cells(row);
    for (size_t i = 0; i < orderCols_.size(); ++i) {
      const int r = rows_.compare(cells[orderCols_[i]], orderValues[i]);
      if (r != 0) return r;
    }
    if (!byRowid) return 0;
    const long long id = rows_.rowid(row);
    return id < rowid ? -1 : id > rowid ? 1 : 0;
  });
}

// Reads the view of a held row and stands on that row, found by its id
// (keepByRowid), else by its order values (which hold the primary key). A
// row no longer in the view leaves the cursor where it would have stood, and
// the details follow.
void Table::readHeldView(bool keepByRowid) {
  const long long rid = rows_.rowid(0);
  const std::vector<Value> order = heldOrderValues();
  pending_ = Pending::None;
  load();
  int pos = -1;
  if (keepByRowid) {
    pos = rows_.find(rid);
  } else {
    const int at = placeOf(order, rid, false);
    bool same = at < rows_.count();
    for (size_t i = 0; same && i < orderCols_.size(); ++i)
      same = rows_.compare(rows_.cells(at)[orderCols_[i]], order[i]) == 0;
    if (same) pos = at;
  }
  if (pos >= 0) {
    cur_ = pos;
  } else {
    cur_ = std::clamp(placeOf(order, rid, true), 0, std::max(0, rows_.count() - 1));
    bof_ = eof_ = rows_.empty();
    syncDetails();
  }
  if (state_ == TableState::Insert && insertPos_ == kAtEnd) {  // a row appended meanwhile: after the last
    insertPos_ = rows_.count();
    bof_ = eof_ = false;
  }
}

int Table::askRow(const std::vector<int>& fields, const std::vector<std::optional<Value>>& values) const {
  std::string where;
  std::vector<Value> binds = whereBinds_;
  for (size_t k = 0; k < fields.size(); ++k) {
    const Col& c = cols_[fields[k]];
    const bool text = isTextType(c.type) || c.type == FieldType::Unknown;
    if (values[k]->isNull()) {
      where += " AND (" + c.sqlExpr + " IS NULL" + (text ? " OR " + c.sqlExpr + " = ''" : std::string()) + ")";
    } else {
      where += " AND " + c.sqlExpr + " = ?";
      binds.push_back(*values[k]);
    }
  }
  // The ids are "SELECT rowid FROM t AS m [WHERE view] ORDER BY rowid".
  const std::string& ids = reads_.ids;
  const size_t orderAt = ids.rfind(" ORDER BY ");
  std::string head = ids.substr(0, orderAt);
  head += (head.find(" WHERE ") == std::string::npos ? " WHERE 1" : std::string()) + where;
  Query q(*db_, head + ids.substr(orderAt) + " LIMIT 1");
  q.bindAll(binds);
  if (!q.step()) return -1;
  return rows_.find(q.columnInt(0));
}

}  // namespace db
