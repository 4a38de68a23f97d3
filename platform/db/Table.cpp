#include "platform/db/Table.h"

#include "platform/Cp932.h"
#include "platform/Text.h"
#include "platform/db/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace db {

namespace {

// The first of rows [0, count) in index order for which cmp(row) is not below
// the key (cmp < 0: the row sorts before the key).
template <typename Cmp>
int lowerBoundRow(int count, Cmp cmp) {
  int lo = 0, hi = count;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (cmp(mid) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

using Kind = Value::Kind;

std::vector<std::string> splitNames(std::string_view names) {
  std::vector<std::string> out;
  for (std::string_view part : txt::split(names, ';'))
    if (!txt::trimSpace(part).empty()) out.emplace_back(txt::trimSpace(part));
  return out;
}

std::optional<bool> parseBool(std::string_view s) {
  s = txt::trimSpace(s);
  static const char* const yes[] = {"true", "t", "yes", "y", "1"};
  static const char* const no[] = {"false", "f", "no", "n", "0"};
  for (const char* w : yes)
    if (txt::equalsNoCase(s, w)) return true;
  for (const char* w : no)
    if (txt::equalsNoCase(s, w)) return false;
  return std::nullopt;
}

long long roundEven(double v) { return static_cast<long long>(std::nearbyint(v)); }

const char* kAlias = "\"__m\"";

}  // namespace

// --- Field -------------------------------------------------------------------

const std::string& Field::name() const { return t_->cols_.at(i_).name; }
FieldType Field::dataType() const { return t_->cols_.at(i_).type; }
int Field::size() const { return t_->cols_.at(i_).size; }
bool Field::isAutoInc() const { return t_->cols_.at(i_).autoInc; }
bool Field::isLookup() const { return t_->cols_.at(i_).lookup; }
Value Field::value() const { return t_->currentValue(i_); }
bool Field::isNull() const { return value().isNull(); }
std::string Field::asString() const { return t_->fieldText(i_, value()); }

long long Field::asLargeInt() const {
  const Value v = value();
  switch (v.kind()) {
    case Kind::Null: return 0;
    case Kind::Int: return v.intValue();
    case Kind::Real: return roundEven(v.realValue());
    case Kind::Text:
      if (txt::trimSpace(v.text()).empty()) return 0;
      if (auto i = parseInteger(v.text())) return *i;
      if (auto d = parseNumber(v.text())) return roundEven(*d);
      throw Error("'" + v.text() + "' is not a valid integer value of field " + name());
  }
  return 0;
}

int Field::asInteger() const { return static_cast<int>(asLargeInt()); }

double Field::asFloat() const {
  const Value v = value();
  if (v.kind() != Kind::Text) return v.realValue();
  if (txt::trimSpace(v.text()).empty()) return 0;
  if (auto d = parseNumber(v.text())) return *d;
  throw Error("'" + v.text() + "' is not a valid number of field " + name());
}

double Field::asDateTime() const {
  const Value v = value();
  if (v.kind() != Kind::Text) return v.realValue();
  if (txt::trimSpace(v.text()).empty()) return 0;
  if (auto d = parseDate(v.text())) return *d;
  throw Error("'" + v.text() + "' is not a valid date of field " + name());
}

bool Field::asBoolean() const {
  const Value v = value();
  if (v.kind() != Kind::Text) return v.realValue() != 0;
  if (auto b = parseBool(v.text())) return *b;
  throw Error("'" + v.text() + "' is not a valid boolean of field " + name());
}

void Field::setValue(const Value& v) { t_->setFieldValue(i_, v); }
void Field::setAsString(std::string_view s) { t_->setFieldValue(i_, Value(std::string(s))); }
void Field::setAsInteger(long long v) { t_->setFieldValue(i_, Value(v)); }
void Field::setAsFloat(double v) { t_->setFieldValue(i_, Value(v)); }
void Field::setAsDateTime(double v) { t_->setFieldValue(i_, Value(v)); }
void Field::setAsBoolean(bool v) { t_->setFieldValue(i_, Value(v ? 1 : 0)); }
void Field::clear() { t_->setFieldValue(i_, Value()); }

// --- Table: life -----------------------------------------------------------

Table::Table(Database& db, std::string tableName) : db_(&db), name_(std::move(tableName)) { attachTo(db); }

Table::~Table() {
  notify([](TableLink* l) { l->tableDestroyed(); });
  detachMaster();
  for (Table* d : details_) d->master_ = nullptr;
  if (db_) detachFrom(*db_);
}

Database& Table::database() const {
  requireDb();
  return *db_;
}

void Table::requireDb() const {
  if (!db_) throw Error("table " + name_ + ": its database is gone");
  if (!db_->isOpen()) throw Error("table " + name_ + ": the database is not open");
}

void Table::requireActive() const {
  if (!active()) throw Error("table " + name_ + " is not open");
}

void Table::requireEditing() const {
  if (state_ != TableState::Edit && state_ != TableState::Insert)
    throw Error("table " + name_ + " is not in edit or insert state");
}

void Table::requireCanModify() const {
  requireActive();
  if (readOnly_) throw Error("table " + name_ + " is read-only");
}

void Table::addLookupField(std::string name, std::string keyField, std::string lookupTable, std::string lookupKey,
                           std::string resultField, int size) {
  if (active()) throw Error("table " + name_ + ": define lookup fields before opening");
  lookups_.push_back({std::move(name), std::move(keyField), std::move(lookupTable), std::move(lookupKey),
                      std::move(resultField), size});
}

void Table::buildColumns() {
  const TableSchema& s = db_->schema(name_);
  std::vector<Col> cols;
  for (const FieldDef& f : s.fields) {
    Col c;
    c.name = f.name;
    c.type = f.type;
    c.size = f.size;
    c.autoInc = f.type == FieldType::AutoInc;
    c.sqlExpr = quoteIdent(f.name);
    cols.push_back(std::move(c));
  }
  pkCols_ = s.primaryKey;
  const int stored = static_cast<int>(cols.size());
  for (const LookupDef& l : lookups_) {
    int key = -1;
    for (int i = 0; i < stored; ++i)
      if (cols[i].name == l.keyField) key = i;
    if (key < 0) throw Error("lookup field " + l.name + ": table " + name_ + " has no field " + l.keyField);
    const TableSchema& ls = db_->schema(l.table);
    const FieldDef* result = nullptr;
    bool hasKey = false;
    for (const FieldDef& f : ls.fields) {
      if (f.name == l.result) result = &f;
      if (f.name == l.key) hasKey = true;
    }
    if (!result || !hasKey) throw Error("lookup field " + l.name + ": table " + l.table + " lacks its fields");
    Col c;
    c.name = l.name;
    c.type = result->type == FieldType::AutoInc ? FieldType::Integer : result->type;
    c.size = l.size;
    c.lookup = true;
    c.keyField = key;
    c.sqlExpr = "(SELECT " + quoteIdent(l.result) + " FROM " + quoteIdent(l.table) + " WHERE " + quoteIdent(l.key) +
                " = " + kAlias + "." + quoteIdent(l.keyField) + " LIMIT 1)";
    c.lookupSql = "SELECT " + quoteIdent(l.result) + " FROM " + quoteIdent(l.table) + " WHERE " + quoteIdent(l.key) +
                  " = ? LIMIT 1";
    cols.push_back(std::move(c));
  }
  cols_ = std::move(cols);
  storedCount_ = stored;
  byName_.clear();
  for (int i = 0; i < static_cast<int>(cols_.size()); ++i) byName_.emplace(cols_[i].name, i);
  onChange_.assign(cols_.size(), nullptr);
  for (auto& [n, fn] : onChangeByName_) {
    const int i = fieldIndex(n);
    if (i >= 0) onChange_[i] = fn;
  }
  insertSql_ = "INSERT INTO " + quoteIdent(name_) + " (";
  std::string values;
  for (int i = 0; i < storedCount_; ++i) {
    if (i) {
      insertSql_ += ", ";
      values += ", ";
    }
    insertSql_ += cols_[i].sqlExpr;
    values += "?";
  }
  insertSql_ += ") VALUES (" + values + ")";
  resolveOrder();
}

void Table::resolveOrder() {
  orderCols_ = resolveNames(indexNames_);
  for (int pk : pkCols_)
    if (std::find(orderCols_.begin(), orderCols_.end(), pk) == orderCols_.end()) orderCols_.push_back(pk);
}

std::vector<int> Table::resolveNames(std::string_view names) const {
  std::vector<int> out;
  for (const std::string& n : splitNames(names)) {
    const int i = fieldIndex(n);
    if (i < 0) throw Error("table " + name_ + " has no field " + n);
    out.push_back(i);
  }
  return out;
}

int Table::fieldIndex(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  if (it != byName_.end()) return it->second;
  for (int i = 0; i < static_cast<int>(cols_.size()); ++i)
    if (txt::equalsNoCase(cols_[i].name, name)) return i;
  return -1;
}

Field Table::field(int index) {
  if (index < 0 || index >= fieldCount())
    throw Error("table " + name_ + ": field number " + std::to_string(index) + " out of range");
  return Field(this, index);
}

Field Table::fieldByName(std::string_view name) {
  const int i = fieldIndex(name);
  if (i < 0) throw Error("table " + name_ + " has no field " + std::string(name));
  return Field(this, i);
}

Field Table::findField(std::string_view name) {
  const int i = fieldIndex(name);
  return i < 0 ? Field() : Field(this, i);
}

void Table::setOnChange(std::string_view fieldName, FieldEvent handler) {
  onChangeByName_.emplace_back(std::string(fieldName), handler);
  const int i = fieldIndex(fieldName);
  if (i >= 0 && i < static_cast<int>(onChange_.size())) onChange_[i] = std::move(handler);
}

// --- Table: the view ---------------------------------------------------------

void Table::buildView(std::string& where, std::vector<Value>& binds, size_t& linkOffset) const {
  std::vector<std::string> conds;
  if (filtered_ && !filterText_.empty()) {
    SqlFilter f = parseFilter(filterText_, [this](std::string_view n, FilterField& out) {
      const int i = fieldIndex(n);
      if (i < 0) return false;
      out.type = cols_[i].type;
      out.sqlExpr = cols_[i].sqlExpr;
      return true;
    });
    if (!f.sql.empty()) {
      conds.push_back(f.sql);
      for (Value& v : f.binds) binds.push_back(std::move(v));
    }
  }
  if (rangeSet_) {
    auto bound = [&](const std::vector<Value>& vals, const char* op) {
      const size_t k = std::min(vals.size(), orderCols_.size());
      if (k == 0) return;
      if (orderCols_.empty()) throw Error("table " + name_ + ": a range needs an index");
      std::vector<Value> coerced;
      for (size_t i = 0; i < k; ++i) {
        auto v = coerce(orderCols_[i], vals[i]);
        if (!v) {
          conds.push_back("0");
          return;
        }
        coerced.push_back(*v);
      }
      if (k == 1 && coerced[0].isNull()) return;
      std::string lhs = "(", rhs = "(";
      for (size_t i = 0; i < k; ++i) {
        lhs += (i ? ", " : "") + cols_[orderCols_[i]].sqlExpr;
        rhs += i ? ", ?" : "?";
      }
      conds.push_back(lhs + ") " + op + " " + rhs + ")");
      for (Value& v : coerced) binds.push_back(std::move(v));
    };
    bound(rangeStart_, ">=");
    bound(rangeEnd_, "<=");
  }
  linkOffset = binds.size();
  if (master_) {
    for (size_t i = 0; i < detailNames_.size(); ++i) {
      const int c = fieldIndex(detailNames_[i]);
      if (c < 0) throw Error("table " + name_ + " has no field " + detailNames_[i]);
      conds.push_back("(" + cols_[c].sqlExpr + " = ?)");
      binds.push_back(i < boundKey_.size() ? boundKey_[i] : Value());
    }
  }
  where.clear();
  for (size_t i = 0; i < conds.size(); ++i) where += (i ? " AND " : "") + conds[i];
}

void Table::applyView() {
  requireActive();
  checkBrowseMode();
  if (master_) boundKey_ = masterKey();
  std::string where;
  std::vector<Value> binds;
  size_t linkOffset = 0;
  buildView(where, binds, linkOffset);
  std::string list = "SELECT " + std::string(kAlias) + ".rowid";
  std::string exprs;
  for (size_t i = 0; i < cols_.size(); ++i) exprs += (i ? ", " : "") + cols_[i].sqlExpr;
  list += ", " + exprs;
  const std::string from = " FROM " + quoteIdent(name_) + " AS " + kAlias;
  std::string order = " ORDER BY ";
  for (int c : orderCols_) order += cols_[c].sqlExpr + ", ";
  order += std::string(kAlias) + ".rowid";
  selectSql_ = list + from + (where.empty() ? "" : " WHERE " + where) + order;
  countSql_ = "SELECT count(*)" + from + (where.empty() ? "" : " WHERE " + where);
  rowSql_ = "SELECT " + exprs + ", " + (where.empty() ? std::string("1") : "(" + where + ")") + from + " WHERE " +
            kAlias + ".rowid = ?";
  whereBinds_ = std::move(binds);
  linkOffset_ = linkOffset;
  load();
  cur_ = 0;
  bof_ = true;
  eof_ = rowids_.empty();
  notify([](TableLink* l) { l->dataSetChanged(); });
  scrolled();
}

void Table::load() {
  rowids_.clear();
  cells_.clear();
  arena_.clear();
  Query q(*db_, selectSql_);
  q.bindAll(whereBinds_);
  sqlite3_stmt* st = q.stmt();
  const int n = static_cast<int>(cols_.size());
  // A view of its own (not a detail's few lines) is counted first: growing
  // the row store step by step costs more than the count.
  if (!master_) {
    Query c(*db_, countSql_);
    c.bindAll(whereBinds_);
    if (c.step()) {
      const auto rows = static_cast<size_t>(c.columnInt(0));
      rowids_.reserve(rows);
      cells_.reserve(rows * static_cast<size_t>(n));
    }
  }
  while (q.step()) {
    rowids_.push_back(sqlite3_column_int64(st, 0));
    for (int c = 0; c < n; ++c) {
      Cell cell;
      cell.i = 0;
      switch (sqlite3_column_type(st, c + 1)) {
        case SQLITE_NULL: cell.kind = static_cast<std::uint8_t>(Kind::Null); break;
        case SQLITE_INTEGER:
          cell.kind = static_cast<std::uint8_t>(Kind::Int);
          cell.i = sqlite3_column_int64(st, c + 1);
          break;
        case SQLITE_FLOAT:
          cell.kind = static_cast<std::uint8_t>(Kind::Real);
          cell.d = sqlite3_column_double(st, c + 1);
          break;
        default: {
          const char* p = static_cast<const char*>(sqlite3_column_blob(st, c + 1));
          size_t len = static_cast<size_t>(sqlite3_column_bytes(st, c + 1));
          if (cols_[c].lookup && cols_[c].size > 0 && len > static_cast<size_t>(cols_[c].size))
            len = cp932::cutBytes(std::string_view(p, len), static_cast<size_t>(cols_[c].size)).size();
          cell.kind = static_cast<std::uint8_t>(Kind::Text);
          cell.s.off = static_cast<std::uint32_t>(arena_.size());
          cell.s.len = static_cast<std::uint32_t>(len);
          if (len) arena_.append(p, len);
        }
      }
      cells_.push_back(cell);
    }
  }
}

void Table::dropEdit() {
  if (state_ != TableState::Edit && state_ != TableState::Insert) return;
  buf_.clear();
  changed_.clear();
  insertPos_ = -1;
  state_ = TableState::Browse;
  notifyEditing();
}

void Table::resync(bool keepByRowid, bool keepEdit) {
  if (!active()) return;
  if (!keepEdit) dropEdit();
  const long long rid = rowids_.empty() ? 0 : rowids_[cur_];
  const int old = cur_;
  if (master_) {
    boundKey_ = masterKey();
    for (size_t i = 0; i < boundKey_.size() && linkOffset_ + i < whereBinds_.size(); ++i)
      whereBinds_[linkOffset_ + i] = boundKey_[i];
  }
  load();
  int pos = -1;
  if (keepByRowid && rid) {
    auto it = std::find(rowids_.begin(), rowids_.end(), rid);
    if (it != rowids_.end()) pos = static_cast<int>(it - rowids_.begin());
  }
  if (pos < 0) pos = std::clamp(old, 0, std::max(0, recordCount() - 1));
  cur_ = pos;
  bof_ = eof_ = rowids_.empty();
  notify([](TableLink* l) { l->dataSetChanged(); });
  syncDetails();
}

void Table::open() {
  requireDb();
  if (active()) return;
  buildColumns();
  state_ = TableState::Browse;
  try {
    applyView();
  } catch (...) {
    state_ = TableState::Inactive;
    rowids_.clear();
    cells_.clear();
    arena_.clear();
    throw;
  }
  notify([](TableLink* l) { l->activeChanged(); });
}

void Table::openExclusive() {
  requireDb();
  if (active()) close();
  if (db_->transactionDepth() == 0) {
    db_->begin();
    db_->commit();
  }
  open();
  exclusive_ = true;
}

void Table::close() {
  if (!active()) return;
  buf_.clear();
  changed_.clear();
  insertPos_ = -1;
  state_ = TableState::Inactive;
  exclusive_ = false;
  rowids_.clear();
  cells_.clear();
  arena_.clear();
  cur_ = 0;
  bof_ = eof_ = true;
  notify([](TableLink* l) { l->activeChanged(); });
  syncDetails();
}

void Table::setIndexFieldNames(std::string_view names) {
  indexNames_ = std::string(names);
  if (!cols_.empty()) resolveOrder();
  if (active()) applyView();
}

void Table::setFilter(std::string_view text) {
  std::string old = std::move(filterText_);
  filterText_ = std::string(text);
  if (!active() || !filtered_) return;
  try {
    applyView();
  } catch (...) {
    filterText_ = std::move(old);  // a bad text leaves the view as it was
    throw;
  }
}

void Table::setFiltered(bool on) {
  if (filtered_ == on) return;
  filtered_ = on;
  if (active()) {
    try {
      applyView();
    } catch (...) {
      filtered_ = !on;
      throw;
    }
  }
}

void Table::setRange(const std::vector<Value>& start, const std::vector<Value>& end) {
  rangeSet_ = true;
  rangeStart_ = start;
  rangeEnd_ = end;
  if (active()) applyView();
}

void Table::cancelRange() {
  if (!rangeSet_) return;
  rangeSet_ = false;
  rangeStart_.clear();
  rangeEnd_.clear();
  if (active()) applyView();
}

void Table::setMasterSource(Table* master, std::string_view masterFields, std::string_view detailFields) {
  if (master == this) throw Error("table " + name_ + " cannot be its own master");
  detachMaster();
  masterNames_ = splitNames(masterFields);
  detailNames_ = splitNames(detailFields);
  if (master && masterNames_.size() != detailNames_.size())
    throw Error("table " + name_ + ": master and detail fields differ in number");
  master_ = master;
  if (master_) master_->details_.push_back(this);
  boundKey_.clear();
  if (active()) applyView();
}

void Table::detachMaster() {
  if (!master_) return;
  auto& v = master_->details_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  master_ = nullptr;
}

std::vector<Value> Table::masterKey() const {
  std::vector<Value> key(masterNames_.size());
  if (!master_ || !master_->active()) return key;
  if (master_->state_ != TableState::Insert && master_->isEmpty()) return key;
  for (size_t i = 0; i < masterNames_.size(); ++i) {
    const int mc = master_->fieldIndex(masterNames_[i]);
    const int dc = i < detailNames_.size() ? fieldIndex(detailNames_[i]) : -1;
    if (mc < 0 || dc < 0) continue;
    auto v = coerce(dc, master_->currentValue(mc));
    key[i] = v ? *v : Value();
  }
  return key;
}

void Table::syncDetails() {
  if (details_.empty()) return;
  if (disabled_ > 0) {
    detailsPending_ = true;
    return;
  }
  detailsPending_ = false;
  auto copy = details_;
  for (Table* d : copy) d->followMaster(false);
}

void Table::followMaster(bool force) {
  if (!active()) return;
  std::vector<Value> key = masterKey();
  if (!force && key == boundKey_) return;
  checkBrowseMode();
  boundKey_ = std::move(key);
  for (size_t i = 0; i < boundKey_.size() && linkOffset_ + i < whereBinds_.size(); ++i)
    whereBinds_[linkOffset_ + i] = boundKey_[i];
  load();
  cur_ = 0;
  bof_ = true;
  eof_ = rowids_.empty();
  notify([](TableLink* l) { l->dataSetChanged(); });
  scrolled();
}

void Table::refresh() {
  requireActive();
  checkBrowseMode();
  resync(true);
}

// --- Table: moving -------------------------------------------------------------

void Table::scrolled() {
  notify([](TableLink* l) { l->dataSetScrolled(); });
  syncDetails();
  if (afterScroll) afterScroll(*this);
}

void Table::first() {
  requireActive();
  checkBrowseMode();
  cur_ = 0;
  bof_ = true;
  eof_ = rowids_.empty();
  scrolled();
}

void Table::last() {
  requireActive();
  checkBrowseMode();
  cur_ = std::max(0, recordCount() - 1);
  eof_ = true;
  bof_ = rowids_.empty();
  scrolled();
}

void Table::next() {
  requireActive();
  checkBrowseMode();
  if (cur_ + 1 < recordCount()) {
    ++cur_;
    bof_ = eof_ = false;
    scrolled();
  } else {
    eof_ = true;
    bof_ = rowids_.empty();
  }
}

void Table::prior() {
  requireActive();
  checkBrowseMode();
  if (cur_ > 0 && !rowids_.empty()) {
    --cur_;
    bof_ = eof_ = false;
    scrolled();
  } else {
    bof_ = true;
    eof_ = rowids_.empty();
  }
}

int Table::moveBy(int distance) {
  requireActive();
  checkBrowseMode();
  if (rowids_.empty()) {
    bof_ = eof_ = true;
    return 0;
  }
  const int target = std::clamp(cur_ + distance, 0, recordCount() - 1);
  const int moved = target - cur_;
  cur_ = target;
  bof_ = distance < 0 && moved != distance;
  eof_ = distance > 0 && moved != distance;
  if (moved != 0) scrolled();
  return moved;
}

int Table::recNo() const {
  if (state_ == TableState::Insert) return insertPos_ + 1;
  return rowids_.empty() ? 0 : cur_ + 1;
}

void Table::setRecNo(int recNo) {
  requireActive();
  checkBrowseMode();
  if (rowids_.empty()) return;
  cur_ = std::clamp(recNo, 1, recordCount()) - 1;
  bof_ = eof_ = false;
  scrolled();
}

Table::Bookmark Table::bookmark() const {
  if (!active() || rowids_.empty() || state_ == TableState::Insert) return 0;
  return rowids_[cur_];
}

bool Table::bookmarkValid(Bookmark b) const {
  return active() && std::find(rowids_.begin(), rowids_.end(), b) != rowids_.end();
}

bool Table::gotoBookmark(Bookmark b) {
  requireActive();
  checkBrowseMode();
  auto it = std::find(rowids_.begin(), rowids_.end(), b);
  if (it == rowids_.end()) return false;
  cur_ = static_cast<int>(it - rowids_.begin());
  bof_ = eof_ = false;
  scrolled();
  return true;
}

// --- Table: values and comparisons -----------------------------------------------

Value Table::cellValue(int row, int col) const {
  const Cell& c = cells_[static_cast<size_t>(row) * cols_.size() + col];
  switch (static_cast<Kind>(c.kind)) {
    case Kind::Null: return Value();
    case Kind::Int: return Value(c.i);
    case Kind::Real: return Value(c.d);
    case Kind::Text: return Value(std::string(arena_.data() + c.s.off, c.s.len));
  }
  return Value();
}

Table::Cell Table::makeCell(const Value& v) {
  Cell c;
  c.i = 0;
  c.kind = static_cast<std::uint8_t>(v.kind());
  switch (v.kind()) {
    case Kind::Null: break;
    case Kind::Int: c.i = v.intValue(); break;
    case Kind::Real: c.d = v.realValue(); break;
    case Kind::Text:
      c.s.off = static_cast<std::uint32_t>(arena_.size());
      c.s.len = static_cast<std::uint32_t>(v.text().size());
      arena_ += v.text();
      break;
  }
  return c;
}

int Table::compareCell(const Cell& a, const Cell& b) const {
  auto rank = [](std::uint8_t k) { return k == 0 ? 0 : k == 3 ? 2 : 1; };
  const int ra = rank(a.kind), rb = rank(b.kind);
  if (ra != rb) return ra < rb ? -1 : 1;
  if (ra == 0) return 0;
  if (ra == 2) {
    const int c = std::memcmp(arena_.data() + a.s.off, arena_.data() + b.s.off, std::min(a.s.len, b.s.len));
    if (c != 0) return c < 0 ? -1 : 1;
    return a.s.len < b.s.len ? -1 : a.s.len > b.s.len ? 1 : 0;
  }
  if (a.kind == 1 && b.kind == 1) return a.i < b.i ? -1 : a.i > b.i ? 1 : 0;
  const double x = a.kind == 1 ? static_cast<double>(a.i) : a.d;
  const double y = b.kind == 1 ? static_cast<double>(b.i) : b.d;
  return x < y ? -1 : x > y ? 1 : 0;
}

int Table::compareCellValue(const Cell& a, const Value& b) const {
  Value av;
  switch (static_cast<Kind>(a.kind)) {
    case Kind::Null: break;
    case Kind::Int: av = Value(a.i); break;
    case Kind::Real: av = Value(a.d); break;
    case Kind::Text:
      if (b.kind() == Kind::Text) {
        const std::string& t = b.text();
        const int c = std::memcmp(arena_.data() + a.s.off, t.data(), std::min<size_t>(a.s.len, t.size()));
        if (c != 0) return c < 0 ? -1 : 1;
        return a.s.len < t.size() ? -1 : a.s.len > t.size() ? 1 : 0;
      }
      av = Value(std::string(arena_.data() + a.s.off, a.s.len));
      break;
  }
  return Value::compare(av, b);
}

int Table::compareRows(int rowA, const std::vector<Cell>& cellsB, long long rowidB) const {
  const size_t n = cols_.size();
  for (int c : orderCols_) {
    const int r = compareCell(cells_[static_cast<size_t>(rowA) * n + c], cellsB[c]);
    if (r != 0) return r;
  }
  const long long ra = rowids_[rowA];
  return ra < rowidB ? -1 : ra > rowidB ? 1 : 0;
}

std::optional<Value> Table::coerce(int col, const Value& v) const {
  const FieldType t = cols_[col].type;
  if (v.isNull()) return Value();
  if (isTextType(t) || t == FieldType::Unknown) {
    if (t == FieldType::Unknown && v.kind() != Kind::Text) return v;
    std::string s = v.toText();
    if (s.empty()) return Value();
    return Value(std::move(s));
  }
  if (v.kind() != Kind::Text) {
    if (t == FieldType::Date) return Value(std::floor(v.realValue()));
    if (t == FieldType::Boolean) return Value(v.realValue() != 0 ? 1 : 0);
    return v;
  }
  const std::string_view s = txt::trimSpace(v.text());
  if (s.empty()) return Value();
  if (isDateType(t)) {
    auto d = parseDate(s);
    if (!d) return std::nullopt;
    return Value(t == FieldType::Date ? std::floor(*d) : *d);
  }
  if (t == FieldType::Boolean) {
    auto b = parseBool(s);
    if (!b) return std::nullopt;
    return Value(*b ? 1 : 0);
  }
  if (auto i = parseInteger(s)) return Value(*i);
  if (auto d = parseNumber(s)) return Value(*d);
  return std::nullopt;
}

bool Table::matches(int row, const std::vector<int>& fields, const std::vector<std::optional<Value>>& values,
                    const LocateOptions& o) const {
  const size_t n = cols_.size();
  for (size_t k = 0; k < fields.size(); ++k) {
    const int col = fields[k];
    const Cell& c = cells_[static_cast<size_t>(row) * n + col];
    const Value& v = *values[k];
    const FieldType t = cols_[col].type;
    if (isTextType(t) || t == FieldType::Unknown) {
      std::string_view cellText;
      std::string tmp;
      if (c.kind == static_cast<std::uint8_t>(Kind::Text)) {
        cellText = std::string_view(arena_.data() + c.s.off, c.s.len);
      } else if (c.kind != static_cast<std::uint8_t>(Kind::Null)) {
        tmp = cellValue(row, col).toText();
        cellText = tmp;
      }
      const std::string_view want = v.isNull() ? std::string_view() : std::string_view(v.text());
      if (o.caseInsensitive) {
        if (!(o.partialKey ? txt::startsWithNoCase(cellText, want) : txt::equalsNoCase(cellText, want))) return false;
      } else if (o.partialKey) {
        if (cellText.compare(0, want.size(), want) != 0 || !cp932::isCharStart(cellText, want.size())) return false;
      } else if (cellText != want) {
        return false;
      }
    } else if (v.isNull()) {
      if (c.kind != static_cast<std::uint8_t>(Kind::Null)) return false;
    } else if (c.kind == static_cast<std::uint8_t>(Kind::Int) && v.kind() == Kind::Int) {
      if (c.i != v.intValue()) return false;  // the common case: a link number
    } else if (c.kind == static_cast<std::uint8_t>(Kind::Null) || compareCellValue(c, v) != 0) {
      return false;
    }
  }
  return true;
}

int Table::findRow(std::string_view fieldNames, const std::vector<Value>& values, const LocateOptions& o,
                   std::vector<int>* fieldsOut) const {
  std::vector<int> fields = resolveNames(fieldNames);
  if (fields.size() != values.size())
    throw Error("table " + name_ + ": " + std::to_string(fields.size()) + " fields but " +
                std::to_string(values.size()) + " values");
  std::vector<std::optional<Value>> coerced;
  for (size_t k = 0; k < fields.size(); ++k) {
    coerced.push_back(coerce(fields[k], values[k]));
    if (!coerced.back()) return -1;  // a value this field can never hold
  }
  if (fieldsOut) *fieldsOut = fields;
  // Fields that lead the view's order are found by halving: the first row in
  // order is the one a scan would find. Blank texts (NULL or "") and the
  // loose options need the scan.
  bool ordered = !o.caseInsensitive && !o.partialKey && fields.size() <= orderCols_.size();
  for (size_t k = 0; ordered && k < fields.size(); ++k) {
    const FieldType t = cols_[fields[k]].type;
    ordered = fields[k] == orderCols_[k] && !(coerced[k]->isNull() && (isTextType(t) || t == FieldType::Unknown));
  }
  if (ordered) {
    const size_t n = cols_.size();
    auto cmp = [&](int row) {
      for (size_t k = 0; k < fields.size(); ++k) {
        const int r = compareCellValue(cells_[static_cast<size_t>(row) * n + fields[k]], *coerced[k]);
        if (r != 0) return r;
      }
      return 0;
    };
    const int lo = lowerBoundRow(recordCount(), cmp);
    return lo < recordCount() && matches(lo, fields, coerced, o) ? lo : -1;
  }
  for (int r = 0; r < recordCount(); ++r)
    if (matches(r, fields, coerced, o)) return r;
  return -1;
}

bool Table::locate(std::string_view fieldNames, const std::vector<Value>& values, LocateOptions options) {
  requireActive();
  checkBrowseMode();
  const int row = findRow(fieldNames, values, options, nullptr);
  if (row < 0) return false;
  cur_ = row;
  bof_ = eof_ = false;
  scrolled();
  return true;
}

std::optional<std::vector<Value>> Table::lookup(std::string_view keyFields, const std::vector<Value>& values,
                                                std::string_view resultFields) const {
  requireActive();
  const std::vector<int> result = resolveNames(resultFields);
  const int row = findRow(keyFields, values, {}, nullptr);
  if (row < 0) return std::nullopt;
  std::vector<Value> out;
  for (int c : result) out.push_back(cellValue(row, c));
  return out;
}

bool Table::findKey(const std::vector<Value>& values) {
  requireActive();
  checkBrowseMode();
  const size_t k = std::min(values.size(), orderCols_.size());
  if (k == 0) return false;
  std::vector<Value> key;
  for (size_t i = 0; i < k; ++i) {
    auto v = coerce(orderCols_[i], values[i]);
    if (!v) return false;
    key.push_back(*v);
  }
  const size_t n = cols_.size();
  auto cmp = [&](int row) {
    for (size_t i = 0; i < k; ++i) {
      const int r = compareCellValue(cells_[static_cast<size_t>(row) * n + orderCols_[i]], key[i]);
      if (r != 0) return r;
    }
    return 0;
  };
  const int lo = lowerBoundRow(recordCount(), cmp);
  if (lo >= recordCount() || cmp(lo) != 0) return false;
  cur_ = lo;
  bof_ = eof_ = false;
  scrolled();
  return true;
}

Value Table::currentValue(int col) const {
  if (col < 0 || col >= fieldCount()) throw Error("table " + name_ + ": no field number " + std::to_string(col));
  if (state_ == TableState::Edit || state_ == TableState::Insert) return buf_[col];
  if (!active() || rowids_.empty()) return Value();
  return cellValue(cur_, col);
}

std::string Table::fieldText(int field, const Value& v) const {
  if (v.isNull()) return {};
  const FieldType t = cols_[field].type;
  switch (t) {
    case FieldType::Date:
      return v.kind() == Kind::Text ? v.text() : formatDate(v.realValue());
    case FieldType::DateTime: {
      if (v.kind() == Kind::Text) return v.text();
      std::string s = formatDate(v.realValue());
      const double frac = v.realValue() - std::floor(v.realValue());
      long secs = std::lround(frac * 86400.0);
      if (secs > 0 && secs < 86400) {
        char buf[16];
        std::snprintf(buf, sizeof buf, " %ld:%02ld:%02ld", secs / 3600, secs / 60 % 60, secs % 60);
        s += buf;
      }
      return s;
    }
    case FieldType::Boolean:
      if (v.kind() == Kind::Text) return v.text();
      return v.realValue() != 0 ? "True" : "False";
    default:
      return v.toText();
  }
}

Value Table::storeValue(int col, const Value& v) const {
  const Col& c = cols_[col];
  if (v.isNull()) return Value();
  auto bad = [&](const char* what) {
    return Error("'" + v.toText() + "' is not a valid " + what + " for field " + c.name);
  };
  switch (c.type) {
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Blob: {
      std::string s = v.toText();
      if (c.type == FieldType::String && c.size > 0) s = cp932::cutBytes(s, static_cast<size_t>(c.size));
      if (s.empty()) return Value();
      return Value(std::move(s));
    }
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::AutoInc: {
      long long i = 0;
      if (v.kind() == Kind::Int) {
        i = v.intValue();
      } else if (v.kind() == Kind::Real) {
        i = roundEven(v.realValue());
      } else {
        if (txt::trimSpace(v.text()).empty()) return Value();
        if (auto p = parseInteger(v.text()))
          i = *p;
        else if (auto d = parseNumber(v.text()))
          i = roundEven(*d);
        else
          throw bad("integer");
      }
      if (c.type == FieldType::SmallInt && (i < -32768 || i > 32767)) throw bad("16-bit integer");
      return Value(i);
    }
    case FieldType::Float:
    case FieldType::Currency: {
      double d = 0;
      if (v.kind() != Kind::Text) {
        d = v.realValue();
      } else {
        if (txt::trimSpace(v.text()).empty()) return Value();
        auto p = parseNumber(v.text());
        if (!p) throw bad("number");
        d = *p;
      }
      if (c.type == FieldType::Currency) d = std::nearbyint(d * 10000.0) / 10000.0;
      return Value(d);
    }
    case FieldType::Boolean: {
      if (v.kind() != Kind::Text) return Value(v.realValue() != 0 ? 1 : 0);
      if (txt::trimSpace(v.text()).empty()) return Value();
      auto b = parseBool(v.text());
      if (!b) throw bad("boolean");
      return Value(*b ? 1 : 0);
    }
    case FieldType::Date:
    case FieldType::DateTime: {
      double d = 0;
      if (v.kind() != Kind::Text) {
        d = v.realValue();
      } else {
        if (txt::trimSpace(v.text()).empty()) return Value();
        auto p = parseDate(v.text());
        if (!p) throw bad("date");
        d = *p;
      }
      return Value(c.type == FieldType::Date ? std::floor(d) : d);
    }
    case FieldType::Unknown:
      return v;
  }
  return v;
}

void Table::setFieldValue(int col, const Value& v) {
  requireEditing();
  if (col < 0 || col >= fieldCount()) throw Error("table " + name_ + ": no field number " + std::to_string(col));
  const Col& c = cols_[col];
  if (c.lookup) throw Error("field " + c.name + " is calculated and cannot be set");
  if (c.autoInc) throw Error("field " + c.name + " is numbered by the table and cannot be set");
  buf_[col] = storeValue(col, v);
  changed_[col] = 1;
  refreshLookups(col);
  notify([col](TableLink* l) { l->recordChanged(col); });
  if (onChange_[col]) {
    Field f(this, col);
    onChange_[col](f);
  }
}

void Table::refreshLookups(int keyCol) {
  for (int i = storedCount_; i < fieldCount(); ++i) {
    const Col& c = cols_[i];
    if (c.keyField != keyCol) continue;
    Value v;
    if (!buf_[keyCol].isNull()) {
      Query q(*db_, c.lookupSql);
      q.bind(1, buf_[keyCol]);
      if (q.step()) v = q.column(0);
    }
    if (v.kind() == Kind::Text && c.size > 0) v = Value(cp932::cutBytes(v.text(), static_cast<size_t>(c.size)));
    buf_[i] = v;
  }
}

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
  if (state_ == TableState::Edit || state_ == TableState::Insert) return;
  if (rowids_.empty()) {
    insert();
    return;
  }
  requireCanModify();
  buf_.resize(cols_.size());
  for (int c = 0; c < fieldCount(); ++c) buf_[c] = cellValue(cur_, c);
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
  checkBrowseMode();
  requireCanModify();
  buf_.assign(cols_.size(), Value());
  changed_.assign(cols_.size(), 0);
  insertPos_ = append || rowids_.empty() ? recordCount() : cur_;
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
    rowid = rowids_[cur_];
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
  {
    Query q(*db_, rowSql_);
    q.bindAll(whereBinds_);
    q.bind(static_cast<int>(whereBinds_.size()) + 1, Value(rowid));
    if (q.step()) {
      for (int c = 0; c < fieldCount(); ++c) {
        Value v = q.column(c);
        if (cols_[c].lookup && cols_[c].size > 0 && v.kind() == Kind::Text)
          v = Value(cp932::cutBytes(v.text(), static_cast<size_t>(cols_[c].size)));
        fresh.push_back(makeCell(v));
      }
      member = !q.columnIsNull(fieldCount()) && q.columnInt(fieldCount()) != 0;
    }
  }
  const size_t n = cols_.size();
  if (!inserting) {
    rowids_.erase(rowids_.begin() + cur_);
    cells_.erase(cells_.begin() + static_cast<long>(cur_ * n), cells_.begin() + static_cast<long>((cur_ + 1) * n));
  }
  if (member) {
    const int lo = lowerBoundRow(recordCount(), [&](int row) { return compareRows(row, fresh, rowid); });
    rowids_.insert(rowids_.begin() + lo, rowid);
    cells_.insert(cells_.begin() + static_cast<long>(lo * n), fresh.begin(), fresh.end());
    cur_ = lo;
  } else {
    cur_ = std::clamp(oldPos, 0, std::max(0, recordCount() - 1));
  }
  state_ = TableState::Browse;
  buf_.clear();
  changed_.clear();
  insertPos_ = -1;
  bof_ = eof_ = rowids_.empty();
  notifyEditing();
  notify([](TableLink* l) { l->dataSetChanged(); });
  syncDetails();
  if (afterPost) afterPost(*this);
}

void Table::cancel() {
  if (state_ != TableState::Edit && state_ != TableState::Insert) return;
  buf_.clear();
  changed_.clear();
  insertPos_ = -1;
  state_ = TableState::Browse;
  bof_ = eof_ = rowids_.empty();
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
  if (rowids_.empty()) throw Error("table " + name_ + ": there is no row to delete");
  requireCanModify();
  if (beforeDelete) beforeDelete(*this);
  {
    Query q(*db_, "DELETE FROM " + quoteIdent(name_) + " WHERE rowid = ?");
    q.bind(1, Value(rowids_[cur_]));
    q.run();
  }
  const size_t n = cols_.size();
  rowids_.erase(rowids_.begin() + cur_);
  cells_.erase(cells_.begin() + static_cast<long>(cur_ * n), cells_.begin() + static_cast<long>((cur_ + 1) * n));
  cur_ = std::clamp(cur_, 0, std::max(0, recordCount() - 1));
  bof_ = eof_ = rowids_.empty();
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

// --- Table: controls and grids -------------------------------------------------

template <typename F>
void Table::notify(F f) {
  if (disabled_ > 0 || links_.empty()) return;
  auto copy = links_;
  for (TableLink* l : copy)
    if (std::find(links_.begin(), links_.end(), l) != links_.end()) f(l);
}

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

int Table::viewRowOfCurrent() const {
  if (state_ == TableState::Insert) return insertPos_;
  return rowids_.empty() ? -1 : cur_;
}

Value Table::viewValue(int row, int field) const {
  if (field < 0 || field >= fieldCount() || row < 0 || row >= viewRowCount()) return Value();
  if (state_ == TableState::Insert) {
    if (row == insertPos_) return buf_[field];
    return cellValue(row > insertPos_ ? row - 1 : row, field);
  }
  if (state_ == TableState::Edit && row == cur_) return buf_[field];
  return cellValue(row, field);
}

std::string Table::viewText(int row, int field) const { return fieldText(field, viewValue(row, field)); }

}  // namespace db
