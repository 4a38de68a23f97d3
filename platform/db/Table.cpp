// The cursor's fields, its life and columns, and its view: reading it,
// putting the read off, filters, ranges, the master it follows and refreshing.
#include "platform/db/Table.h"

#include "platform/Text.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <limits>

namespace db {

namespace {

using Kind = Value::Kind;

// Parts are trimmed and blank ones dropped, so " Id ; ;Name;" gives Id and Name, and a blank list
// gives no names at all.
std::vector<std::string> splitNames(std::string_view names) {
  std::vector<std::string> out;
  for (std::string_view part : txt::split(names, ';'))
    if (!txt::trimSpace(part).empty()) out.emplace_back(txt::trimSpace(part));
  return out;
}

// The alias stands for the table's own row in each statement; a lookup's subselect needs it to
// tell the outer row's key field from a column of the same name in the lookup table.
const char* kAlias = "\"__m\"";

// The place of a row appended to a view not read yet (TableChange.cpp, TableSeek.cpp).
constexpr int kAtEnd = std::numeric_limits<int>::max();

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

// Null and blank text read as 0. Text is tried as an integer before it is tried as a number,
// because a double holds whole numbers exactly only up to 2^53 and a longer integer would lose its
// last digits.
long long Field::asLargeInt() const {
  const Value v = value();
  switch (v.kind()) {
    case Kind::Null: return 0;
    case Kind::Int: return v.intValue();
    case Kind::Real: return roundHalfEven(v.realValue());
    case Kind::Text:
      if (txt::trimSpace(v.text()).empty()) return 0;
      if (auto i = parseInteger(v.text())) return *i;
      if (auto d = parseNumber(v.text())) return roundHalfEven(*d);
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

// Unlike the numeric readers, blank text has no shortcut here: parseBool decides about it, and a
// text it gives no answer for throws.
bool Field::asBoolean() const {
  const Value v = value();
  if (v.kind() != Kind::Text) return v.realValue() != 0;
  if (auto b = parseBool(v.text())) return *b;
  throw Error("'" + v.text() + "' is not a valid boolean of field " + name());
}

// The setters below only wrap their argument in a Value of the fitting kind; whatever rules a
// change has to pass lie in setFieldValue.
void Field::setValue(const Value& v) { t_->setFieldValue(i_, v); }
void Field::setAsString(std::string_view s) { t_->setFieldValue(i_, Value(std::string(s))); }
void Field::setAsInteger(long long v) { t_->setFieldValue(i_, Value(v)); }
void Field::setAsFloat(double v) { t_->setFieldValue(i_, Value(v)); }
void Field::setAsDateTime(double v) { t_->setFieldValue(i_, Value(v)); }
void Field::setAsBoolean(bool v) { t_->setFieldValue(i_, Value(v ? 1 : 0)); }
void Field::clear() { t_->setFieldValue(i_, Value()); }

// --- Table: life -----------------------------------------------------------

Table::Table(Database& db, std::string tableName) : db_(&db), name_(std::move(tableName)) { attachTo(db); }

// The links hear of the end first, while the master and details are still joined. Then the table
// leaves its master's list and clears its details' pointers to it, so that neither side keeps a
// pointer to a destroyed table. db_ may already be null.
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

// The definition is only stored here; buildColumns() turns it into a column and checks its names
// when the table opens, which is why an open table refuses it.
void Table::addLookupField(std::string name, std::string keyField, std::string lookupTable, std::string lookupKey,
                           std::string resultField, int size) {
  if (active()) throw Error("table " + name_ + ": define lookup fields before opening");
  lookups_.push_back({std::move(name), std::move(keyField), std::move(lookupTable), std::move(lookupKey),
                      std::move(resultField), size});
}

// Builds everything that depends on the schema. Stored fields come first in cols_ and lookups
// after them, so an index below storedCount_ means a real column of the table; the insert
// statement and the index leads rely on this.
void Table::buildColumns() {
  // The remembered locate fields are indexes into cols_, so they must go before the columns are
  // replaced.
  locateNames_.clear();
  locateFields_.clear();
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
    // Only stored fields are searched for the key, so a lookup cannot hang on another lookup.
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
    // A looked-up key is a plain number in this table, not a key SQLite hands out for it.
    c.type = result->type == FieldType::AutoInc ? FieldType::Integer : result->type;
    c.size = l.size;
    c.lookup = true;
    c.keyField = key;
    // The key field is qualified with the alias: unqualified, a name that the lookup table also
    // has would mean that table's column, and the condition would compare the table with itself.
    c.sqlExpr = "(SELECT " + quoteIdent(l.result) + " FROM " + quoteIdent(l.table) + " WHERE " + quoteIdent(l.key) +
                " = " + kAlias + "." + quoteIdent(l.keyField) + " LIMIT 1)";
    // The same lookup on its own, with the key as a parameter instead of the outer row's field.
    c.lookupSql = "SELECT " + quoteIdent(l.result) + " FROM " + quoteIdent(l.table) + " WHERE " + quoteIdent(l.key) +
                  " = ? LIMIT 1";
    cols.push_back(std::move(c));
  }
  // Assigned only after every lookup has been checked, so a throw in the loop above leaves the
  // earlier cols_ in place.
  cols_ = std::move(cols);
  storedCount_ = stored;
  std::vector<size_t> cutTo;
  // 0 keeps a text whole. Only a lookup with a size is cut: one defined with size 20 keeps at most
  // 20 bytes, while a stored field is never cut, whatever its declared size.
  for (const Col& c : cols_) cutTo.push_back(c.lookup && c.size > 0 ? static_cast<size_t>(c.size) : 0);
  rows_.setFields(std::move(cutTo));
  byName_.clear();
  // emplace keeps the first entry of a name, so a lookup named like a stored field does not hide
  // the stored one.
  for (int i = 0; i < static_cast<int>(cols_.size()); ++i) byName_.emplace(cols_[i].name, i);
  onChange_.assign(cols_.size(), nullptr);
  // Handlers are kept by name and placed by index again on each build, so they survive closing and
  // reopening and may be set before the columns exist. Of two handlers for one name the later
  // wins.
  for (auto& [n, fn] : onChangeByName_) {
    const int i = fieldIndex(n);
    if (i >= 0) onChange_[i] = fn;
  }
  // The fields an index of the file leads (its first column): a locate on
  // them may be asked of SQLite.
  indexLeads_.assign(cols_.size(), 0);
  if (!pkCols_.empty()) indexLeads_[static_cast<size_t>(pkCols_[0])] = 1;
  {
    std::vector<std::string> indexes;
    Query il(*db_, "SELECT name FROM pragma_index_list(?)");
    il.bind(1, Value(name_));
    while (il.step()) indexes.push_back(il.columnText(0));
    for (const std::string& ix : indexes) {
      Query ii(*db_, "SELECT name FROM pragma_index_info(?) WHERE seqno = 0");
      ii.bind(1, Value(ix));
      if (ii.step()) {
        const int c = fieldIndex(ii.columnText(0));
        if (c >= 0 && c < storedCount_) indexLeads_[c] = 1;
      }
    }
  }
  // The columns are listed in cols_ order, so parameter i + 1 is column i: for fields A and B the
  // statement ends in "VALUES (?, ?)", A bound to 1 and B to 2. Lookups are left out, as the table
  // does not store them.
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
  // Comes last because it resolves names through cols_ and byName_ and adds the key from pkCols_.
  resolveOrder();
}

// The key columns not yet named are added behind the index fields, so rows with equal index values
// still have a fixed order. With key Id, "Name" gives Name, Id, and "Id" stays Id alone.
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

// Remembers the last list of names, so that repeated locates on the same fields do not resolve
// them again. An unknown name throws before either member changes. The reference holds until a
// call with other names or the next buildColumns().
const std::vector<int>& Table::locateFields(std::string_view names) {
  if (locateFields_.empty() || names != locateNames_) {
    locateFields_ = resolveNames(names);
    locateNames_ = names;
  }
  return locateFields_;
}

// An exact name is found through the map; otherwise the columns are walked without regard to case,
// and the first match in column order wins.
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

// For callers that can do without the field: an unknown name gives an empty Field where
// fieldByName() throws.
Field Table::findField(std::string_view name) {
  const int i = fieldIndex(name);
  return i < 0 ? Field() : Field(this, i);
}

// The handler is copied into the list by name first and moved into its place only afterwards; the
// other way round the list would keep an empty one.
void Table::setOnChange(std::string_view fieldName, FieldEvent handler) {
  onChangeByName_.emplace_back(std::string(fieldName), handler);
  const int i = fieldIndex(fieldName);
  if (i >= 0 && i < static_cast<int>(onChange_.size())) onChange_[i] = std::move(handler);
}

// --- Table: the view ---------------------------------------------------------

void Table::buildView(std::string& where, std::vector<Value>& binds, size_t& linkOffset) const {
  // The parameters are positional, so each condition must push its values in the order in which
  // its text is added: filter, then range, then the link to the master.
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
  // A bound compares whole rows of values in index order. With the order Name, Id and the start
  // ("B", 5), the condition (Name, Id) >= (?, ?) takes ("B", 5) and ("C", 1) but not ("B", 4).
  // Values beyond the order's columns are ignored.
  if (rangeSet_) {
    auto bound = [&](const std::vector<Value>& vals, const char* op) {
      const size_t k = std::min(vals.size(), orderCols_.size());
      if (k == 0) return;
      if (orderCols_.empty()) throw Error("table " + name_ + ": a range needs an index");
      std::vector<Value> coerced;
      for (size_t i = 0; i < k; ++i) {
        // A value that does not fit its field makes the condition "0", an empty view. Nothing has
        // been added to binds at that point, so texts and parameters still match.
        auto v = coerce(orderCols_[i], vals[i]);
        if (!v) {
          conds.push_back("0");
          return;
        }
        coerced.push_back(*v);
      }
      // A single null leaves this side of the range open; put into the comparison, it would yield
      // NULL for each row and let none through.
      if (k == 1 && coerced[0].isNull()) return;
      std::string lhs = "(", rhs = "(";
      for (size_t i = 0; i < k; ++i) {
        lhs += (i ? ", " : "") + orderOperand(orderCols_[i]);
        rhs += i ? ", ?" : "?";
      }
      conds.push_back(lhs + ") " + op + " " + rhs + ")");
      for (Value& v : coerced) binds.push_back(std::move(v));
    };
    bound(rangeStart_, ">=");
    bound(rangeEnd_, "<=");
  }
  // The link's values stand together at the end of binds, so bindKey() can exchange them for
  // another master row without making the SQL anew.
  linkOffset = binds.size();
  if (master_) {
    for (size_t i = 0; i < detailNames_.size(); ++i) {
      const int c = fieldIndex(detailNames_[i]);
      if (c < 0) throw Error("table " + name_ + " has no field " + detailNames_[i]);
      conds.push_back("(" + cols_[c].sqlExpr + " = ?)");
      // Until a key is bound the value is null, and "= NULL" is true for no row: a detail without
      // a master row shows nothing.
      binds.push_back(i < boundKey_.size() ? boundKey_[i] : Value());
    }
  }
  where.clear();
  for (size_t i = 0; i < conds.size(); ++i) where += (i ? " AND " : "") + conds[i];
}

// A text field sorts and compares by < and > under the CP932 collation.
std::string Table::orderOperand(int col) const {
  // Sorting and range bounds both take their operand from here; if they differed, a range would
  // cut the view at other places than its order suggests.
  const Col& c = cols_[col];
  return isTextType(c.type) || c.type == FieldType::Unknown ? collated(c.sqlExpr) : c.sqlExpr;
}

// Makes every statement of the view from one condition, then reads the rows or puts that off.
// buildView() comes before any of the statements is changed, so a filter that fails leaves the
// former ones in use.
void Table::applyView() {
  requireActive();
  checkBrowseMode();
  // The SQL is made at once (a bad filter text fails here, not later); the
  // master's key is bound when the rows are read.
  std::string where;
  std::vector<Value> binds;
  size_t linkOffset = 0;
  buildView(where, binds, linkOffset);
  // Column 0 is the row id and the fields follow from column 1, in cols_ order.
  std::string list = "SELECT " + std::string(kAlias) + ".rowid";
  std::string exprs;
  for (size_t i = 0; i < cols_.size(); ++i) exprs += (i ? ", " : "") + cols_[i].sqlExpr;
  list += ", " + exprs;
  const std::string from = " FROM " + quoteIdent(name_) + " AS " + kAlias;
  std::string order = " ORDER BY ";
  for (int c : orderCols_) order += orderOperand(c) + ", ";
  order += std::string(kAlias) + ".rowid";
  reads_.all = list + from + (where.empty() ? "" : " WHERE " + where) + order;
  // The table's integer key leads the order: the order is the row id's.
  reads_.rowidOrder = !orderCols_.empty() && cols_[orderCols_[0]].autoInc;
  const std::string rid = std::string(kAlias) + ".rowid";
  // Sorted by row id, not by the view's order, so it fits the view only where rowidOrder holds.
  reads_.ids = "SELECT " + rid + from + (where.empty() ? "" : " WHERE " + where) + " ORDER BY " + rid;
  // The condition is bracketed so that an OR inside it cannot escape the id bounds, AND binding
  // tighter. The two ids are bound after the view's own parameters.
  reads_.window = list + from + " WHERE " + (where.empty() ? "" : "(" + where + ") AND ") + rid +
                  " BETWEEN ? AND ? ORDER BY " + rid;
  reads_.count = "SELECT count(*)" + from + (where.empty() ? "" : " WHERE " + where);
  // A page starts from the last id read, not from an offset, so earlier rows are not walked again:
  // with ids 3, 7, 9, 12, after 7 and limit 2 it gives 9 and 12.
  const std::string after = " WHERE " + (where.empty() ? "" : "(" + where + ") AND ") + rid + " > ? ORDER BY " + rid + " LIMIT ?";
  reads_.after = list + from + after;
  reads_.idsAfter = "SELECT " + rid + from + after;
  // The rows come highest id first: with ids 3, 7, 9, 12, up to 12 and limit 2 it gives 12, then
  // 9, so the reader has to turn them round.
  const std::string before = " WHERE " + (where.empty() ? "" : "(" + where + ") AND ") + rid + " <= ? ORDER BY " + rid +
                             " DESC LIMIT ?";
  reads_.before = list + from + before;
  reads_.idsBefore = "SELECT " + rid + from + before;
  // Reads one row by id whether or not it belongs to the view; the last column tells if it does.
  // The fields start at column 0 here, without a row id. The condition stands before the id in the
  // text, so its parameters are bound first.
  rowSql_ = "SELECT " + exprs + ", " + (where.empty() ? std::string("1") : "(" + where + ")") + from + " WHERE " +
            kAlias + ".rowid = ?";
  // An empty condition becomes "1", so that further terms can be appended with AND without asking
  // whether there is a condition.
  seekSql_ = list + from + " WHERE " + (where.empty() ? std::string("1") : "(" + where + ")");
  seeks_.clear();
  orderSql_ = order;
  nextSql_ = seekSql_ + " AND " + rid + " > ? ORDER BY " + rid + " LIMIT 1";
  priorSql_ = seekSql_ + " AND " + rid + " < ? ORDER BY " + rid + " DESC LIMIT 1";
  whereBinds_ = std::move(binds);
  linkOffset_ = linkOffset;
  if (mayPutOff()) {
    putOff(Pending::Apply);
    return;
  }
  pending_ = Pending::None;
  applyViewNow();
}

// The key has to be in the parameters before the rows are read, and the rows in place before the
// links and the scroll handling hear of them.
void Table::applyViewNow() {
  if (master_) bindKey(masterKey());
  loadFromTop();
  notify([](TableLink* l) { l->dataSetChanged(); });
  scrolled();
}

// The master's key goes into the view's link parameters.
void Table::bindKey(std::vector<Value> key) {
  // Only the values change, never the SQL. With linkOffset_ 2 and a key of two values,
  // whereBinds_[2] and [3] are replaced; the second bound keeps a longer key from writing past the
  // end.
  boundKey_ = std::move(key);
  for (size_t i = 0; i < boundKey_.size() && linkOffset_ + i < whereBinds_.size(); ++i)
    whereBinds_[linkOffset_ + i] = boundKey_[i];
}

// Reads the view and stands on its first row.
void Table::loadFromTop() {
  // Asking rows_.empty() looks only at the ids already read, so a view in pages is not counted for
  // it.
  load();
  cur_ = 0;
  bof_ = true;
  eof_ = rows_.empty();
}

// Forgets the rows until they are first asked for; what is pending says how
// they are read then.
void Table::putOff(Pending what) {
  // Until the rows are read the cursor looks like one on an empty view, at both ends at once.
  pending_ = what;
  rows_.putOff();
  cur_ = 0;
  bof_ = eof_ = true;
}

// Nobody can tell when the rows are read: no control listens, no handler
// runs on a move, and every detail may wait as well.
bool Table::mayPutOff() const {
  // A detail that cannot wait needs this table's current row at once, so it keeps its master from
  // waiting too; the question passes down through the active details.
  if (afterScroll) return false;
  for (const TableLink* l : links_)
    if (l->watching()) return false;
  for (const Table* d : details_)
    if (d->active() && !d->mayPutOff()) return false;
  return true;
}

// What was put off, less what nobody heard then: the controls' news and the
// AfterScroll of the first row (a link or handler added since hears only what
// happens from now on, as if the rows had been read at once).
void Table::settleNow() {
  // pending_ is cleared before the read, so that code run from here finds nothing left to settle.
  // Only Apply still needs the master's key; for Follow, followMaster() has bound it already.
  const Pending p = pending_;
  if (p == Pending::None) return;
  if (p == Pending::Held) {
    readHeldView(true);
  } else {
    pending_ = Pending::None;
    if (p == Pending::Apply && master_) bindKey(masterKey());
    loadFromTop();
    syncDetails();
    // kAtEnd only stood in for a position nobody knew; now that the rows are there it becomes
    // their count, one past the last row.
    if (state_ == TableState::Insert && insertPos_ == kAtEnd) {  // a row appended meanwhile: after the last
      insertPos_ = rows_.count();
      bof_ = eof_ = false;
    }
  }
}

// Counts through SQL, leaving the rows unread, only while the view is put off and has no master. A
// detail's link values may not be bound yet, so it goes through recordCount().
int Table::countRows() const {
  if (!active() || master_ || (pending_ != Pending::Apply && pending_ != Pending::Held)) return recordCount();
  return countView();
}

// The same view of a file unchanged since is not counted again.
int Table::countView() const {
  // The count is reused only if statement, parameters and stamp all match. The stamp is taken
  // before counting, so a change in between leaves the stored stamp outdated and the next call
  // counts again.
  const Database::ChangeStamp stamp = db_->changeStamp();
  if (lastCount_.stamp == stamp && lastCount_.sql == reads_.count && lastCount_.binds == whereBinds_)
    return lastCount_.rows;
  Query c(*db_, reads_.count);
  c.bindAll(whereBinds_);
  const int rows = c.step() ? static_cast<int>(c.columnInt(0)) : 0;
  lastCount_ = {reads_.count, whereBinds_, stamp, rows};
  return rows;
}

// A view of its own is counted first; a detail's few lines are read at once.
void Table::load() { rows_.read(*db_, reads_, whereBinds_, !master_); }

// Gives up an edit without posting it. The state is back to Browse before the links are told, so
// they see the table as it will stay.
void Table::dropEdit() {
  if (state_ != TableState::Edit && state_ != TableState::Insert) return;
  buf_.clear();
  changed_.clear();
  insertPos_ = -1;
  state_ = TableState::Browse;
  notifyEditing();
}

// Reads the view again and tries to keep the cursor's place: by row id if asked, otherwise by
// position. A view put off stays unread, with at most a new key bound.
void Table::resync(bool keepByRowid, bool keepEdit) {
  if (!active()) return;
  if (!keepEdit) dropEdit();
  if (pending_ == Pending::Apply) return;  // read as the file is then, when asked
  if (master_) bindKey(masterKey());
  if (pending_ == Pending::Follow) return;
  if (pending_ == Pending::Held) {
    // A held row keeps its id (in row-id order the id is the key): read
    // again, it stays held while it belongs to the view.
    if ((keepByRowid || reads_.rowidOrder) && rereadHeld()) {
      notify([](TableLink* l) { l->dataSetChanged(); });
      syncDetails();
      return;
    }
    readHeldView(keepByRowid || reads_.rowidOrder);
    bof_ = eof_ = rows_.empty();
    notify([](TableLink* l) { l->dataSetChanged(); });
    syncDetails();
    return;
  }
  // Taken before load(), which replaces the ids. 0 means there was no current row to look for.
  const long long rid = rows_.rowid(cur_);
  const int old = cur_;
  load();
  int pos = -1;
  if (keepByRowid && rid) pos = rows_.find(rid);
  // With the row gone, the cursor stays at the old position or moves back to the new last row:
  // from position 9, with 9 rows left, it goes to 8. The inner max keeps the upper limit at 0 for
  // an empty view.
  if (pos < 0) pos = std::clamp(old, 0, std::max(0, recordCount() - 1));
  cur_ = pos;
  bof_ = eof_ = rows_.empty();
  notify([](TableLink* l) { l->dataSetChanged(); });
  syncDetails();
}

void Table::open() {
  requireDb();
  if (active()) return;
  buildColumns();
  // Set before applyView(), which refuses an inactive table; if the view cannot be made, the state
  // is taken back and the links never hear of an opening.
  state_ = TableState::Browse;
  try {
    applyView();
  } catch (...) {
    state_ = TableState::Inactive;
    pending_ = Pending::None;
    rows_.clear();
    throw;
  }
  notify([](TableLink* l) { l->activeChanged(); });
}

void Table::openExclusive() {
  requireDb();
  if (active()) close();
  // Runs before open(), so if the empty transaction throws, the table is left closed. Inside a
  // transaction already begun it is skipped.
  if (db_->transactionDepth() == 0) {
    db_->begin();
    db_->commit();
  }
  open();
  exclusive_ = true;
}

// An edit under way is dropped, not posted. The details are synchronised last: masterKey() gives
// nulls for a closed master, so they become empty.
void Table::close() {
  if (!active()) return;
  buf_.clear();
  changed_.clear();
  insertPos_ = -1;
  state_ = TableState::Inactive;
  exclusive_ = false;
  pending_ = Pending::None;
  rows_.clear();
  cur_ = 0;
  bof_ = eof_ = true;
  notify([](TableLink* l) { l->activeChanged(); });
  syncDetails();
}

// Before the first opening the names are only kept, and an unknown one is reported by
// buildColumns(); afterwards they are resolved at once.
void Table::setIndexFieldNames(std::string_view names) {
  indexNames_ = std::string(names);
  if (!cols_.empty()) resolveOrder();
  if (active()) applyView();
}

void Table::setFilter(std::string_view text) {
  std::string old = std::move(filterText_);
  filterText_ = std::string(text);
  // Without an active, filtered view the text is only stored, and a mistake in it shows when the
  // filter is next applied.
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

// The values are kept as given and fitted to the order's columns on each buildView(), so a later
// change of index applies them to the new columns.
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

// A null master undoes the link. The n-th master field feeds the n-th detail field, so both lists
// must be equally long. The old key is cleared because it belonged to the former link.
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

// One value for each master field, null where there is none to follow, and null matches no detail
// row. A value that does not fit the detail's field becomes null as well.
std::vector<Value> Table::masterKey() const {
  std::vector<Value> key(masterNames_.size());
  if (!master_ || !master_->active()) return key;
  // A master that is inserting has a current row even when its view is empty, so its key is taken
  // from the row being typed.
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

// While disabled_ is above 0 the call is only noted in detailsPending_. The walk goes over a copy,
// since handlers run by a detail may attach or detach tables.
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
  if (pending_ == Pending::Apply) return;  // takes the master's key when read
  std::vector<Value> key = masterKey();
  // An unchanged key leaves the detail's rows and cursor alone, so moving between master rows with
  // equal keys does not send it back to its first row.
  if (!force && key == boundKey_) return;
  // Comes before bindKey(), so that an edit under way is dealt with while the key it was made
  // under is still bound.
  checkBrowseMode();
  bindKey(std::move(key));
  if (mayPutOff()) {
    putOff(Pending::Follow);
    return;
  }
  pending_ = Pending::None;
  loadFromTop();
  notify([](TableLink* l) { l->dataSetChanged(); });
  scrolled();
}

void Table::refresh() {
  requireActive();
  // Rows put off are read first, so that there is a current row whose id resync() can find again.
  settle();
  checkBrowseMode();
  resync(true);
}

}  // namespace db
