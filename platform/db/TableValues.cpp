// The cursor's values: comparing and coercing cells, finding rows by key or
// by locate, and the texts and stored forms of field values.
#include "platform/db/Table.h"

#include "platform/Cp932.h"
#include "platform/Text.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace db {

namespace {

using Kind = Value::Kind;

// A key value as a row id (an integral number), if it is one.
std::optional<long long> asRowid(const Value& v) {
  // Callers take an empty result as "no such row": findRow returns -1 and findKey false.
  if (v.kind() == Kind::Int) return v.intValue();
  // The bound keeps the cast inside 64 bits, whose largest value is about 9.22e18. 3.0 gives 3,
  // while 3.5, an infinity or a NaN gives nothing.
  if (v.kind() == Kind::Real && std::floor(v.realValue()) == v.realValue() && std::fabs(v.realValue()) < 9e18)
    return static_cast<long long>(v.realValue());
  return std::nullopt;
}

}  // namespace

// --- Table: values and comparisons -----------------------------------------------

int Table::compareRows(int rowA, const std::vector<Cell>& cellsB, long long rowidB) const {
  // Compares by the view's order fields first, in their order, and stops at the first difference.
  // placePosted relies on this to find where a posted row belongs.
  const Cell* cells = rows_.cells(rowA);
  for (int c : orderCols_) {
    const int r = rows_.compare(cells[c], cellsB[c]);
    if (r != 0) return r;
  }
  // Equal order fields are settled by row id, so two different rows never compare as equal and a
  // posted row has one definite place.
  const long long ra = rows_.rowid(rowA);
  return ra < rowidB ? -1 : ra > rowidB ? 1 : 0;
}

// Turns a search value into the form the field holds. An empty optional means the field can never
// hold it, so callers report no match instead of an error; a NULL Value means blank. storeValue is
// the strict counterpart for writing and throws instead.
std::optional<Value> Table::coerce(int col, const Value& v) const {
  const FieldType t = cols_[col].type;
  if (v.isNull()) return Value();
  if (isTextType(t) || t == FieldType::Unknown) {
    if (t == FieldType::Unknown && v.kind() != Kind::Text) return v;
    std::string s = v.toText();
    // Empty text becomes NULL, so a search has one form of blank; matches then accepts both NULL
    // and empty cells for it in text fields.
    if (s.empty()) return Value();
    return Value(std::move(s));
  }
  if (v.kind() != Kind::Text) {
    // A date carries its time as the fraction, so 45000.75 is searched as 45000.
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
  // Whole numbers are tried first so that they stay integers, which the integer comparison in
  // matches and asRowid take without going through a double.
  if (auto i = parseInteger(s)) return Value(*i);
  if (auto d = parseNumber(s)) return Value(*d);
  return std::nullopt;
}

// Tests one row against values already passed through coerce. Each optional must hold a value,
// since it is dereferenced unchecked, and values runs parallel to fields.
bool Table::matches(int row, const std::vector<int>& fields, const std::vector<std::optional<Value>>& values,
                    const LocateOptions& o) const {
  const Cell* cells = rows_.cells(row);
  for (size_t k = 0; k < fields.size(); ++k) {
    const int col = fields[k];
    const Cell& c = cells[col];
    const Value& v = *values[k];
    const FieldType t = cols_[col].type;
    if (isTextType(t) || t == FieldType::Unknown) {
      std::string_view cellText;
      std::string tmp;
      // A text cell is viewed in place; other kinds are turned into text in tmp, which has to live
      // as long as cellText. A NULL cell leaves cellText empty, so it equals a blank search value.
      if (RowStore::isText(c)) {
        cellText = rows_.text(c);
      } else if (c.kind != static_cast<std::uint8_t>(Kind::Null)) {
        tmp = rows_.value(row, col).toText();
        cellText = tmp;
      }
      const std::string_view want = v.isNull() ? std::string_view() : std::string_view(v.text());
      if (o.caseInsensitive) {
        if (!(o.partialKey ? txt::startsWithNoCase(cellText, want) : txt::equalsNoCase(cellText, want))) return false;
      } else if (o.partialKey) {
        // The prefix must also end where a character of the cell starts. Otherwise the lead byte
        // of a double-byte character could match on its own, with half a character as the prefix.
        if (cellText.compare(0, want.size(), want) != 0 || !cp932::isCharStart(cellText, want.size())) return false;
      } else if (cellText != want) {
        return false;
      }
    } else if (v.isNull()) {
      // Outside text fields blank means NULL only: a stored 0 does not match.
      if (c.kind != static_cast<std::uint8_t>(Kind::Null)) return false;
    } else if (c.kind == static_cast<std::uint8_t>(Kind::Int) && v.kind() == Kind::Int) {
      if (c.i != v.intValue()) return false;  // the common case: a link number
    } else if (c.kind == static_cast<std::uint8_t>(Kind::Null) || rows_.compare(c, v) != 0) {
      return false;
    }
  }
  return true;
}

// Returns the position of the first matching row in view order, or -1, without moving the cursor.
// It tries the row id, then halving on the order fields, then an indexed query, and last a scan.
// It does not settle the view itself; locate and lookup do so before calling.
int Table::findRow(std::string_view fieldNames, const std::vector<Value>& values, const LocateOptions& o,
                   std::vector<int>* fieldsOut) const {
  std::vector<int> fields = resolveNames(fieldNames);
  // The loops below index fields and values by the same k, so unequal counts are refused here.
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
  // The fields must be the first ones of the view's order, in the same sequence: with an order of
  // A, B a search on A or on A, B qualifies, one on B or on B, A does not.
  for (size_t k = 0; ordered && k < fields.size(); ++k) {
    const FieldType t = cols_[fields[k]].type;
    ordered = fields[k] == orderCols_[k] && !(coerced[k]->isNull() && (isTextType(t) || t == FieldType::Unknown));
  }
  if (ordered && reads_.rowidOrder) {
    // The key is the row id: the row is found by its id.
    const auto id = asRowid(*coerced[0]);
    if (!id) return -1;
    const int lo = rows_.lowerBound(*id);
    // The lower bound is the first id not below the one wanted, so it must be checked: among ids
    // 2, 5, 9 a search for 4 lands on 5 and is refused.
    if (!rows_.holds(lo) || rows_.rowid(lo) != *id) return -1;
    return fields.size() == 1 || matches(lo, fields, coerced, o) ? lo : -1;
  }
  if (ordered) {
    // Only the searched fields are compared, so all rows sharing a partial key count as equal and
    // halving stops at the first of them.
    auto cmp = [&](int row) {
      const Cell* cells = rows_.cells(row);
      for (size_t k = 0; k < fields.size(); ++k) {
        const int r = rows_.compare(cells[fields[k]], *coerced[k]);
        if (r != 0) return r;
      }
      return 0;
    };
    // With values 10, 20, 20, 30 a search for 20 gives position 1; one for 25 gives position 3,
    // which matches then rejects.
    const int lo = lowerBoundRow(recordCount(), cmp);
    return lo < recordCount() && matches(lo, fields, coerced, o) ? lo : -1;
  }
  // A long view not yet read whole asks SQLite for an exact key that an
  // index leads; what it finds is checked as a scan would check it (a doubt
  // falls back to the scan).
  if (!rows_.holdsEveryRow() && indexLeads_[static_cast<size_t>(fields[0])] && !o.caseInsensitive &&
      !o.partialKey) {
    const int row = askRow(fields, coerced);
    if (row >= 0 && matches(row, fields, coerced, o)) return row;
  }
  for (int r = 0; r < recordCount(); ++r)
    if (matches(r, fields, coerced, o)) return r;
  return -1;
}

// Moves the cursor to the first matching row, asking SQLite directly where the view is unread and
// the key allows it. A pending edit is posted or cancelled first, even if no row is found
// afterwards.
bool Table::locate(std::string_view fieldNames, const std::vector<Value>& values, LocateOptions options) {
  requireActive();
  checkBrowseMode();
  if (pending_ != Pending::None && !options.caseInsensitive && !options.partialKey) {
    // A view not read asks SQLite for an exact key that an index leads.
    const std::vector<int>& fields = locateFields(fieldNames);
    // A wrong number of values is not reported here; it falls through to findRow, which throws.
    if (fields.size() == values.size() && seekable(fields, true)) {
      std::vector<Value> coerced;
      coerced.reserve(fields.size());
      for (size_t k = 0; k < fields.size(); ++k) {
        auto v = coerce(fields[k], values[k]);
        if (!v) return false;  // a value this field can never hold
        coerced.push_back(std::move(*v));
      }
      // The last argument lets a blank text key find '' as well as NULL, the same rule matches
      // applies to a view already read.
      if (!seekRow(fields, coerced, true)) return false;
      scrolled();
      return true;
    }
  }
  settle();
  const int row = findRow(fieldNames, values, options, nullptr);
  if (row < 0) return false;
  cur_ = row;
  bof_ = eof_ = false;
  scrolled();
  return true;
}

// Reads fields of another row without moving the cursor or ending an edit. Values come from the
// row store, so changes still in the edit buffer are not seen.
std::optional<std::vector<Value>> Table::lookup(std::string_view keyFields, const std::vector<Value>& values,
                                                std::string_view resultFields) const {
  requireActive();
  settle();
  const std::vector<int> result = resolveNames(resultFields);
  const int row = findRow(keyFields, values, {}, nullptr);
  if (row < 0) return std::nullopt;
  std::vector<Value> out;
  for (int c : result) out.push_back(rows_.value(row, c));
  return out;
}

// Positions on a key given in the order of the view's own fields. Fewer values than order fields
// find the first row with that leading part.
bool Table::findKey(const std::vector<Value>& values) {
  requireActive();
  checkBrowseMode();
  // Surplus values are ignored: three values against two order fields use the first two. No values
  // find nothing.
  const size_t k = std::min(values.size(), orderCols_.size());
  if (k == 0) return false;
  std::vector<Value> key;
  for (size_t i = 0; i < k; ++i) {
    auto v = coerce(orderCols_[i], values[i]);
    if (!v) return false;
    key.push_back(*v);
  }
  if (pending_ != Pending::None) {
    // A view not read asks SQLite for the row through the key's index.
    const std::vector<int> fields(orderCols_.begin(), orderCols_.begin() + static_cast<long>(k));
    // Unlike locate, this admits BLOB keys, and the seek below keeps NULL distinct from ''.
    if (seekable(fields, false)) {
      if (reads_.rowidOrder) {
        const auto id = asRowid(key[0]);
        if (!id) return false;
        // The key is bound as an integer, so 7.0 is asked for as 7.
        key[0] = Value(*id);
      }
      if (!seekRow(fields, key, false)) return false;
      scrolled();
      return true;
    }
  }
  settle();
  auto cmp = [&](int row) {
    const Cell* cells = rows_.cells(row);
    for (size_t i = 0; i < k; ++i) {
      const int r = rows_.compare(cells[orderCols_[i]], key[i]);
      if (r != 0) return r;
    }
    return 0;
  };
  int lo = 0;
  if (reads_.rowidOrder) {
    // The key leads with the row id: one row at most.
    const auto id = asRowid(key[0]);
    if (!id) return false;
    lo = rows_.lowerBound(*id);
  } else {
    lo = lowerBoundRow(recordCount(), cmp);
  }
  if (!rows_.holds(lo)) return false;
  // The lower bound may have landed on a later row. A lone row id is compared directly; otherwise
  // every key field given must be equal.
  if (reads_.rowidOrder && k == 1 ? rows_.rowid(lo) != *asRowid(key[0]) : cmp(lo) != 0) return false;
  cur_ = lo;
  bof_ = eof_ = false;
  scrolled();
  return true;
}

// During an edit or insert the buffer answers, and it must be asked first because an inserted row
// is not in the store yet. Otherwise only the current row is settled, and a closed or empty table
// gives NULL.
Value Table::currentValue(int col) const {
  if (col < 0 || col >= fieldCount()) throw Error("table " + name_ + ": no field number " + std::to_string(col));
  if (state_ == TableState::Edit || state_ == TableState::Insert) return buf_[col];
  settleRow();
  if (!active() || rows_.empty()) return Value();
  return rows_.value(cur_, col);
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
      // The fraction of the day becomes whole seconds: 0.5 gives 43200, shown as 12:00:00. A time
      // of midnight shows the date alone.
      long secs = std::lround(frac * 86400.0);
      if (secs > 0 && secs < 86400) {
        // Hours are not padded: 3905 seconds gives 1:05:05.
        s += txt::format(" %ld:%02ld:%02ld", secs / 3600, secs / 60 % 60, secs % 60);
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

// Converts a value to the form written to the table, for setFieldValue and appendRows. Blank text
// becomes NULL in every declared type, and text that cannot be converted throws an Error naming
// the field.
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
      // The size counts bytes, not characters, and applies to String only; a size of 0 means no
      // limit.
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
        i = roundHalfEven(v.realValue());
      } else {
        if (txt::trimSpace(v.text()).empty()) return Value();
        // Text such as "12.6" is accepted as a number and rounded, not refused.
        if (auto p = parseInteger(v.text()))
          i = *p;
        else if (auto d = parseNumber(v.text()))
          i = roundHalfEven(*d);
        else
          throw bad("integer");
      }
      // The range is tested after rounding, so 32767.4 is still accepted as 32767.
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
      // Currency keeps four decimals: 1.23456 becomes 12345.6, then 12346, then 1.2346.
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

// Changes one field of the edit buffer; nothing reaches the database until post. Lookup and
// auto-numbered fields are refused.
void Table::setFieldValue(int col, const Value& v) {
  requireEditing();
  if (col < 0 || col >= fieldCount()) throw Error("table " + name_ + ": no field number " + std::to_string(col));
  const Col& c = cols_[col];
  if (c.lookup) throw Error("field " + c.name + " is calculated and cannot be set");
  if (c.autoInc) throw Error("field " + c.name + " is numbered by the table and cannot be set");
  // The conversion may throw, so it comes before the changed mark and the notifications; a refused
  // value leaves the buffer as it was.
  buf_[col] = storeValue(col, v);
  // This mark makes modified() true and puts the field into the UPDATE of post, even when the new
  // value equals the old one.
  changed_[col] = 1;
  refreshLookups(col);
  notify([col](TableLink* l) { l->recordChanged(col); });
  // The handler runs last, when the buffer, the lookups and the links are up to date. Setting the
  // same field from it through this method runs the handler again.
  if (onChange_[col]) {
    Field f(this, col);
    onChange_[col](f);
  }
}

// Recomputes the lookup fields that depend on keyCol, in the edit buffer only. Lookup fields
// follow the stored ones, so the loop starts at storedCount_. beginInsert also calls this after
// filling in the master's key.
void Table::refreshLookups(int keyCol) {
  for (int i = storedCount_; i < fieldCount(); ++i) {
    const Col& c = cols_[i];
    if (c.keyField != keyCol) continue;
    // Stays NULL when the key is NULL or the query finds no row, which clears the text belonging
    // to the previous key.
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

}  // namespace db
