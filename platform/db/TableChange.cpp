// Changing rows through the cursor (edit, insert, post, cancel, delete, empty)
// and what controls and grids ask of it.
#include "platform/db/Table.h"

#include "platform/Cp932.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <limits>

namespace db {

namespace {

using Kind = Value::Kind;

// The place of a row appended to a view not read yet: after the last row,
// whatever their number turns out to be (Table.cpp and TableSeek.cpp read it so).
constexpr int kAtEnd = std::numeric_limits<int>::max();

}  // namespace

// --- Table: changing -------------------------------------------------------------

bool Table::modified() const {
  return (state_ == TableState::Edit || state_ == TableState::Insert) &&
         std::find(changed_.begin(), changed_.end(), 1) != changed_.end();
}

void Table::checkBrowseMode() {
  if (state_ != TableState::Edit && state_ != TableState::Insert) return;
  if (modified())
    post();
  else
    cancel();
}

void Table::notifyEditing() {
  if (disabled_ > 0) {
    stateChangedWhileDisabled_ = true;
    return;
  }
  notify([](TableLink* l) { l->editingChanged(); });
}

void Table::edit() {
  requireActive();
  settleRow();
  if (state_ == TableState::Edit || state_ == TableState::Insert) return;
  if (rows_.empty()) {
    insert();
    return;
  }
  requireCanModify();
  buf_.resize(cols_.size());
  for (int c = 0; c < fieldCount(); ++c) buf_[c] = rows_.value(cur_, c);
  changed_.assign(cols_.size(), 0);
  state_ = TableState::Edit;
  notifyEditing();
}

void Table::insert() { beginInsert(false); }

// An appended row sits after the last one until it is posted; an inserted
// one before the current row. Once posted, both take their place in the
// view's order.
void Table::append() { beginInsert(true); }

void Table::beginInsert(bool append) {
  requireActive();
  // An append to a view in row-id order needs no place: the new row goes
  // after the last one, and a view not read yet stays so.
  if (!append || !reads_.rowidOrder) settle();
  checkBrowseMode();
  requireCanModify();
  buf_.assign(cols_.size(), Value());
  changed_.assign(cols_.size(), 0);
  if (pending_ != Pending::None) {
    if (pending_ == Pending::Apply && master_) bindKey(masterKey());
    if (pending_ == Pending::Apply) pending_ = Pending::Follow;  // the row is read back by the view's key
    insertPos_ = kAtEnd;
  } else {
    // Appended to a view in pages: after every row, all read to show it there.
    if (append) rows_.readAllIds();
    insertPos_ = append || rows_.empty() ? recordCount() : cur_;
  }
  state_ = TableState::Insert;
  if (master_) {
    const std::vector<Value> key = masterKey();
    for (size_t i = 0; i < detailNames_.size() && i < key.size(); ++i) {
      const int c = fieldIndex(detailNames_[i]);
      if (c >= 0) {
        buf_[c] = key[i];
        refreshLookups(c);
      }
    }
  }
  bof_ = eof_ = false;
  notifyEditing();
  notify([](TableLink* l) { l->dataSetChanged(); });
  scrolled();
}

void Table::post() {
  requireActive();
  if (state_ != TableState::Edit && state_ != TableState::Insert) return;
  {
    auto copy = links_;
    for (TableLink* l : copy) l->updateData();
  }
  if (beforePost) beforePost(*this);
  requireCanModify();
  // A held row may take another place in an order other than the row id's,
  // or leave the view: its place is needed, so the view is read first.
  if (pending_ == Pending::Held && !reads_.rowidOrder) settle();
  const bool inserting = state_ == TableState::Insert;
  const int oldPos = inserting ? insertPos_ : cur_;
  long long rowid = 0;
  if (inserting) {
    Query q(*db_, insertSql_);
    for (int c = 0; c < storedCount_; ++c) {
      if (cols_[c].type == FieldType::Blob && buf_[c].kind() == Kind::Text)
        q.bindBlob(c + 1, buf_[c].text());
      else
        q.bind(c + 1, buf_[c]);
    }
    q.run();
    rowid = db_->lastInsertRowid();
  } else {
    rowid = rows_.rowid(cur_);
    std::string sql;
    std::vector<int> set;
    for (int c = 0; c < storedCount_; ++c)
      if (changed_[c]) set.push_back(c);
    if (!set.empty()) {
      sql = "UPDATE " + quoteIdent(name_) + " SET ";
      for (size_t i = 0; i < set.size(); ++i) sql += (i ? ", " : "") + cols_[set[i]].sqlExpr + " = ?";
      sql += " WHERE rowid = ?";
      Query q(*db_, sql);
      int p = 1;
      for (int c : set) {
        if (cols_[c].type == FieldType::Blob && buf_[c].kind() == Kind::Text)
          q.bindBlob(p++, buf_[c].text());
        else
          q.bind(p++, buf_[c]);
      }
      q.bind(p, Value(rowid));
      if (q.run() == 0) throw Error("table " + name_ + ": the row being edited is no longer in the table");
    }
  }
  // Read the row back: its stored form, its lookups, and whether it still
  // belongs to the view.
  std::vector<Cell> fresh;
  bool member = false;
  // Appended to a view not read: the new row is held, or, outside the view,
  // the view's last row (where a read view would stand).
  const bool atEnd = inserting && insertPos_ == kAtEnd;
  if (atEnd) rows_.clear();
  {
    Query q(*db_, rowSql_);
    q.bindAll(whereBinds_);
    q.bind(static_cast<int>(whereBinds_.size()) + 1, Value(rowid));
    if (q.step()) {
      fresh = rows_.readRow(q.stmt(), 0);
      member = !q.columnIsNull(fieldCount()) && q.columnInt(fieldCount()) != 0;
    }
  }
  if (atEnd) {
    if (member) {
      rows_.insert(0, rowid, fresh);
      pending_ = Pending::Held;
      cur_ = 0;
    } else {
      holdNeighbour(std::numeric_limits<long long>::max());
    }
  } else if (pending_ == Pending::Held) {
    // In row-id order the row keeps its place: held again as it is now, or,
    // gone from the view, its neighbour is held.
    if (member)
      rows_.replace(cur_, fresh);
    else
      holdNeighbour(rowid);
  } else {
    placePosted(inserting, member, oldPos, rowid, fresh);
  }
  rows_.compact();
  state_ = TableState::Browse;
  buf_.clear();
  changed_.clear();
  insertPos_ = -1;
  bof_ = eof_ = rows_.empty();
  notifyEditing();
  notify([](TableLink* l) { l->dataSetChanged(); });
  syncDetails();
  if (afterPost) afterPost(*this);
}

// A posted row into the view read: where it stood, at its new place, or out.
void Table::placePosted(bool inserting, bool member, int oldPos, long long rowid, const std::vector<Cell>& fresh) {
  const int count = recordCount();
  // In row-id order a row keeps its place and a new one is placed by its id;
  // otherwise by its fields.
  auto before = [&](int row) {
    return reads_.rowidOrder ? rows_.rowid(row) < rowid : compareRows(row, fresh, rowid) < 0;
  };
  if (!inserting && member && (cur_ == 0 || before(cur_ - 1)) && (cur_ + 1 >= count || !before(cur_ + 1))) {
    // Still between its neighbours: replaced where it stands.
    rows_.replace(cur_, fresh);
  } else {
    if (!inserting) rows_.erase(cur_);
    if (member) {
      const int rows = recordCount();
      int lo = rows;
      if (rows > 0 && !before(rows - 1))  // not simply the last (a new key)
        lo = reads_.rowidOrder ? rows_.lowerBound(rowid)
                               : lowerBoundRow(rows, [&](int row) { return compareRows(row, fresh, rowid); });
      rows_.insert(lo, rowid, fresh);
      cur_ = lo;
    } else {
      cur_ = std::clamp(oldPos, 0, std::max(0, recordCount() - 1));
    }
  }
}

void Table::cancel() {
  if (state_ != TableState::Edit && state_ != TableState::Insert) return;
  if (insertPos_ != kAtEnd) settleRow();  // an append to a view not read leaves it so
  buf_.clear();
  changed_.clear();
  insertPos_ = -1;
  state_ = TableState::Browse;
  bof_ = eof_ = rows_.empty();
  notifyEditing();
  notify([](TableLink* l) { l->dataSetChanged(); });
  syncDetails();
}

void Table::deleteRecord() {
  requireActive();
  if (state_ == TableState::Insert) {
    cancel();
    return;
  }
  if (state_ == TableState::Edit) cancel();
  // A held row of a view in row-id order goes without the view being read:
  // its neighbour by id is the one that follows it.
  if (pending_ != Pending::Held || !reads_.rowidOrder) settle();
  if (rows_.empty()) throw Error("table " + name_ + ": there is no row to delete");
  requireCanModify();
  if (beforeDelete) beforeDelete(*this);
  const long long rowid = rows_.rowid(cur_);
  {
    Query q(*db_, "DELETE FROM " + quoteIdent(name_) + " WHERE rowid = ?");
    q.bind(1, Value(rowid));
    q.run();
  }
  if (pending_ == Pending::Held) {
    holdNeighbour(rowid);
  } else {
    rows_.erase(cur_);
    rows_.compact();
    cur_ = std::clamp(cur_, 0, std::max(0, recordCount() - 1));
  }
  bof_ = eof_ = rows_.empty();
  notify([](TableLink* l) { l->dataSetChanged(); });
  scrolled();
  if (afterDelete) afterDelete(*this);
}

void Table::emptyTable() {
  requireDb();
  if (readOnly_) throw Error("table " + name_ + " is read-only");
  if (active()) cancel();
  {
    Transaction tx(*db_);
    Query(*db_, "DELETE FROM " + quoteIdent(name_)).run();
    if (db_->tableExists("sqlite_sequence")) {
      Query q(*db_, "DELETE FROM sqlite_sequence WHERE name = ?");
      q.bind(1, Value(name_));
      q.run();
    }
    tx.commit();
  }
  if (active()) {
    pending_ = Pending::None;
    load();
    cur_ = 0;
    bof_ = eof_ = true;
    notify([](TableLink* l) { l->dataSetChanged(); });
    scrolled();
  }
}

int Table::deleteWhere(std::string_view fieldName, const Value& v) {
  requireDb();
  if (cols_.empty()) buildColumns();
  const int col = fieldIndex(fieldName);
  if (col < 0 || col >= storedCount_) throw Error("table " + name_ + " has no stored field " + std::string(fieldName));
  if (readOnly_) throw Error("table " + name_ + " is read-only");
  if (active()) checkBrowseMode();
  // Where the cursor stands afterwards counts by place in the view as it was.
  if (active() && pending_ == Pending::Held) settle();
  auto key = coerce(col, v);
  if (!key) return 0;
  int n = 0;
  if (key->isNull()) {
    Query q(*db_, "DELETE FROM " + quoteIdent(name_) + " WHERE " + cols_[col].sqlExpr + " IS NULL");
    n = q.run();
  } else {
    Query q(*db_, "DELETE FROM " + quoteIdent(name_) + " WHERE " + cols_[col].sqlExpr + " = ?");
    q.bind(1, *key);
    n = q.run();
  }
  if (active()) resync(true);
  return n;
}

int Table::appendRows(std::string_view fieldNames, const std::vector<std::vector<Value>>& rows) {
  requireDb();
  if (cols_.empty()) buildColumns();
  if (readOnly_) throw Error("table " + name_ + " is read-only");
  const std::vector<int> fields = resolveNames(fieldNames);
  for (int c : fields)
    if (c >= storedCount_ || cols_[c].autoInc)
      throw Error("field " + cols_[c].name + " of table " + name_ + " cannot be set");
  if (active()) checkBrowseMode();
  if (rows.empty()) return 0;
  long long last = 0;
  {
    Query q(*db_, insertSql_);
    std::vector<Value> buf;
    for (const std::vector<Value>& row : rows) {
      buf.assign(static_cast<size_t>(storedCount_), Value());
      for (size_t i = 0; i < fields.size() && i < row.size(); ++i) buf[fields[i]] = storeValue(fields[i], row[i]);
      for (int c = 0; c < storedCount_; ++c) {
        if (cols_[c].type == FieldType::Blob && buf[c].kind() == Kind::Text)
          q.bindBlob(c + 1, buf[c].text());
        else
          q.bind(c + 1, buf[c]);
      }
      q.run();
      q.reset();
      last = db_->lastInsertRowid();
    }
  }
  if (!active()) return static_cast<int>(rows.size());
  resync(true);
  // A detail's view is the few rows of one master row: read now, as the
  // appends one by one would have read it. A long view not read stays so.
  if (master_) settle();
  if (pending_ != Pending::None) return static_cast<int>(rows.size());
  if (const int pos = rows_.find(last); pos >= 0 && pos != cur_) {
    cur_ = pos;
    bof_ = eof_ = false;
    scrolled();
  }
  return static_cast<int>(rows.size());
}

// --- Table: controls and grids -------------------------------------------------

void Table::enableControls() {
  if (disabled_ == 0) return;
  if (--disabled_ > 0) return;
  if (stateChangedWhileDisabled_) {
    stateChangedWhileDisabled_ = false;
    notify([](TableLink* l) { l->editingChanged(); });
  }
  notify([](TableLink* l) { l->dataSetChanged(); });
  syncDetails();
}

void Table::addLink(TableLink* link) {
  if (link && std::find(links_.begin(), links_.end(), link) == links_.end()) links_.push_back(link);
}

void Table::removeLink(TableLink* link) { links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end()); }

int Table::viewRowCount() const { return recordCount() + (state_ == TableState::Insert ? 1 : 0); }

int Table::viewRowsRead() const {
  settle();
  return rows_.known() + (state_ == TableState::Insert ? 1 : 0);
}

bool Table::viewHasMoreRows() const {
  settle();
  return rows_.more();
}

void Table::readMoreViewRows() {
  settle();
  rows_.readMore();
}

int Table::viewRowOfCurrent() const {
  settle();
  if (state_ == TableState::Insert) return insertPos_;
  return rows_.empty() ? -1 : cur_;
}

Value Table::viewValue(int row, int field) const {
  settle();
  // Outside the view the store answers NULL (a view in pages is not counted).
  if (field < 0 || field >= fieldCount() || row < 0) return Value();
  if (state_ == TableState::Insert) {
    if (row == insertPos_) return buf_[field];
    return rows_.value(row > insertPos_ ? row - 1 : row, field);
  }
  if (state_ == TableState::Edit && row == cur_) return buf_[field];
  return rows_.value(row, field);
}

std::string Table::viewText(int row, int field) const { return fieldText(field, viewValue(row, field)); }

}  // namespace db
