// The cursor's values: comparing and coercing cells, finding rows by key or
// by locate, and the texts and stored forms of field values.
#include "platform/db/Table.h"

#include "platform/Cp932.h"
#include "platform/Text.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace db {

namespace {

using Kind = Value::Kind;

// Whether a text goes into the file as a BLOB (see bindText).
bool heldAsBytes(std::string_view s) {
  if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return false;
  thread_local std::string utf8;
  return !cp932::toUtf8Exact(s, utf8);
}

// A key value as a row id (an integral number), if it is one.
std::optional<long long> asRowid(const Value& v) {
  if (v.kind() == Kind::Int) return v.intValue();
  if (v.kind() == Kind::Real && std::floor(v.realValue()) == v.realValue() && std::fabs(v.realValue()) < 9e18)
    return static_cast<long long>(v.realValue());
  return std::nullopt;
}

int compareBytes(const char* a, size_t na, const char* b, size_t nb) {
  const int c = std::memcmp(a, b, std::min(na, nb));
  if (c != 0) return c < 0 ? -1 : 1;
  return na < nb ? -1 : na > nb ? 1 : 0;
}

}  // namespace

// --- Table: values and comparisons -----------------------------------------------

Value Table::cellValue(int row, int col) const {
  const Cell& c = rowCells(row)[col];
  if (c.kind == kBytesCell) return Value(std::string(arena_.data() + c.s.off, c.s.len));
  switch (static_cast<Kind>(c.kind)) {
    case Kind::Null: return Value();
    case Kind::Int: return Value(c.i);
    case Kind::Real: return Value(c.d);
    case Kind::Text: return Value(std::string(arena_.data() + c.s.off, c.s.len));
  }
  return Value();
}

int Table::compareCell(const Cell& a, const Cell& b) const {
  // SQLite's order: NULL, numbers, texts (CP932 order: their bytes), BLOBs.
  auto rank = [](std::uint8_t k) { return k == 0 ? 0 : k == 3 ? 2 : k == kBytesCell ? 3 : 1; };
  const int ra = rank(a.kind), rb = rank(b.kind);
  if (ra != rb) return ra < rb ? -1 : 1;
  if (ra == 0) return 0;
  if (ra >= 2) return compareBytes(arena_.data() + a.s.off, a.s.len, arena_.data() + b.s.off, b.s.len);
  if (a.kind == 1 && b.kind == 1) return a.i < b.i ? -1 : a.i > b.i ? 1 : 0;
  const double x = a.kind == 1 ? static_cast<double>(a.i) : a.d;
  const double y = b.kind == 1 ? static_cast<double>(b.i) : b.d;
  return x < y ? -1 : x > y ? 1 : 0;
}

int Table::compareCellValue(const Cell& a, const Value& b) const {
  if ((a.kind == static_cast<std::uint8_t>(Kind::Text) || a.kind == kBytesCell) && b.kind() == Kind::Text) {
    const bool aBytes = a.kind == kBytesCell, bBytes = heldAsBytes(b.text());
    if (aBytes != bBytes) return aBytes ? 1 : -1;
    return compareBytes(arena_.data() + a.s.off, a.s.len, b.text().data(), b.text().size());
  }
  Value av;
  switch (static_cast<Kind>(a.kind)) {
    case Kind::Null: break;
    case Kind::Int: av = Value(a.i); break;
    case Kind::Real: av = Value(a.d); break;
    case Kind::Text: av = Value(std::string(arena_.data() + a.s.off, a.s.len)); break;
  }
  if (a.kind == kBytesCell) return 1;  // after every number and NULL
  return Value::compare(av, b);
}

int Table::compareRows(int rowA, const std::vector<Cell>& cellsB, long long rowidB) const {
  const Cell* cells = rowCells(rowA);
  for (int c : orderCols_) {
    const int r = compareCell(cells[c], cellsB[c]);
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
  const Cell* cells = rowCells(row);
  for (size_t k = 0; k < fields.size(); ++k) {
    const int col = fields[k];
    const Cell& c = cells[col];
    const Value& v = *values[k];
    const FieldType t = cols_[col].type;
    if (isTextType(t) || t == FieldType::Unknown) {
      std::string_view cellText;
      std::string tmp;
      if (c.kind == static_cast<std::uint8_t>(Kind::Text) || c.kind == kBytesCell) {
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
  if (ordered && rowidOrder_) {
    // The key is the row id: the row is found by its id.
    const auto id = asRowid(*coerced[0]);
    if (!id) return -1;
    const int lo = rowidLowerBound(*id);
    if (lo >= recordCount() || rowids_[static_cast<size_t>(lo)] != *id) return -1;
    return fields.size() == 1 || matches(lo, fields, coerced, o) ? lo : -1;
  }
  if (ordered) {
    auto cmp = [&](int row) {
      const Cell* cells = rowCells(row);
      for (size_t k = 0; k < fields.size(); ++k) {
        const int r = compareCellValue(cells[fields[k]], *coerced[k]);
        if (r != 0) return r;
      }
      return 0;
    };
    const int lo = lowerBoundRow(recordCount(), cmp);
    return lo < recordCount() && matches(lo, fields, coerced, o) ? lo : -1;
  }
  // A long view not yet read whole asks SQLite for an exact key that an
  // index leads; what it finds is checked as a scan would check it (a doubt
  // falls back to the scan).
  if (sparse_ && heldRows_ < rowids_.size() && indexLeads_[static_cast<size_t>(fields[0])] && !o.caseInsensitive &&
      !o.partialKey) {
    const int row = askRow(fields, coerced);
    if (row >= 0 && matches(row, fields, coerced, o)) return row;
  }
  for (int r = 0; r < recordCount(); ++r)
    if (matches(r, fields, coerced, o)) return r;
  return -1;
}

bool Table::locate(std::string_view fieldNames, const std::vector<Value>& values, LocateOptions options) {
  requireActive();
  settle();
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
  settle();
  const std::vector<int> result = resolveNames(resultFields);
  const int row = findRow(keyFields, values, {}, nullptr);
  if (row < 0) return std::nullopt;
  std::vector<Value> out;
  for (int c : result) out.push_back(cellValue(row, c));
  return out;
}

bool Table::findKey(const std::vector<Value>& values) {
  requireActive();
  settle();
  checkBrowseMode();
  const size_t k = std::min(values.size(), orderCols_.size());
  if (k == 0) return false;
  std::vector<Value> key;
  for (size_t i = 0; i < k; ++i) {
    auto v = coerce(orderCols_[i], values[i]);
    if (!v) return false;
    key.push_back(*v);
  }
  auto cmp = [&](int row) {
    const Cell* cells = rowCells(row);
    for (size_t i = 0; i < k; ++i) {
      const int r = compareCellValue(cells[orderCols_[i]], key[i]);
      if (r != 0) return r;
    }
    return 0;
  };
  int lo = 0;
  if (rowidOrder_) {
    // The key leads with the row id: one row at most.
    const auto id = asRowid(key[0]);
    if (!id) return false;
    lo = rowidLowerBound(*id);
  } else {
    lo = lowerBoundRow(recordCount(), cmp);
  }
  if (lo >= recordCount()) return false;
  if (rowidOrder_ && k == 1 ? rowids_[static_cast<size_t>(lo)] != *asRowid(key[0]) : cmp(lo) != 0) return false;
  cur_ = lo;
  bof_ = eof_ = false;
  scrolled();
  return true;
}

Value Table::currentValue(int col) const {
  if (col < 0 || col >= fieldCount()) throw Error("table " + name_ + ": no field number " + std::to_string(col));
  if (state_ == TableState::Edit || state_ == TableState::Insert) return buf_[col];
  settle();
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
        i = roundHalfEven(v.realValue());
      } else {
        if (txt::trimSpace(v.text()).empty()) return Value();
        if (auto p = parseInteger(v.text()))
          i = *p;
        else if (auto d = parseNumber(v.text()))
          i = roundHalfEven(*d);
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

}  // namespace db
