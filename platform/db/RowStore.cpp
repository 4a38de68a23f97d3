#include "platform/db/RowStore.h"

#include "platform/Cp932.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace db {

namespace {

using Kind = Value::Kind;

constexpr auto kNull = static_cast<std::uint8_t>(Kind::Null);

// Whether a text goes into the file as a BLOB (see bindText).
bool heldAsBytes(std::string_view s) {
  if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return false;
  thread_local std::string utf8;
  return !cp932::toUtf8Exact(s, utf8);
}

int compareBytes(std::string_view a, std::string_view b) {
  const int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  if (c != 0) return c < 0 ? -1 : 1;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace

// --- reading -------------------------------------------------------------------

void RowStore::clear() {
  ids_.clear();
  cells_.clear();
  texts_.clear();
  garbage_ = 0;
  posValid_ = false;
  blocks_.clear();
  lastBlock_ = nullptr;
  held_ = 0;
  binds_.clear();
  counted_ = 0;
  countKnown_ = false;
  lastPageRead_ = false;
  tail_.clear();
  mode_ = Mode::Whole;
}

void RowStore::putOff() {
  clear();
  mode_ = Mode::Unread;
}

void RowStore::read(Database& db, const Reads& reads, const std::vector<Value>& binds, bool counted) {
  clear();
  const std::size_t n = cutTo_.size();
  if (counted && reads.rowidOrder && reads.paged) {
    // The first page now (a view it holds whole is then read whole), the
    // others as they are asked for.
    mode_ = Mode::Pages;
    db_ = &db;
    windowSql_ = reads.window;
    binds_ = binds;
    countSql_ = reads.count;
    afterSql_ = reads.after;
    idsAfterSql_ = reads.idsAfter;
    beforeSql_ = reads.before;
    idsBeforeSql_ = reads.idsBefore;
    readPage(static_cast<std::size_t>(limits_.blockRows));
    return;
  }
  // Counted first: growing the store step by step costs more than the count.
  if (counted) {
    Query c(db, reads.count);
    c.bindAll(binds);
    if (c.step()) {
      const auto rows = static_cast<std::size_t>(c.columnInt(0));
      ids_.reserve(rows);
      if (reads.rowidOrder && rows > static_cast<std::size_t>(limits_.wholeRows)) {
        mode_ = Mode::Blocks;
        db_ = &db;
        windowSql_ = reads.window;
        binds_ = binds;
        Query q(db, reads.ids);
        q.bindAll(binds);
        while (q.step()) ids_.push_back(sqlite3_column_int64(q.stmt(), 0));
        return;
      }
      cells_.reserve(rows * n);
    }
  }
  Query q(db, reads.all);
  q.bindAll(binds);
  sqlite3_stmt* st = q.stmt();
  while (q.step()) {
    ids_.push_back(sqlite3_column_int64(st, 0));
    for (std::size_t c = 0; c < n; ++c) cells_.push_back(readCell(st, static_cast<int>(c) + 1, static_cast<int>(c)));
  }
}

std::vector<RowStore::Cell> RowStore::readRow(sqlite3_stmt* st, int first) {
  std::vector<Cell> out;
  out.reserve(cutTo_.size());
  for (int c = 0; c < fieldCount(); ++c) out.push_back(readCell(st, first + c, c));
  return out;
}

RowStore::Cell RowStore::readCell(sqlite3_stmt* st, int i, int field) {
  Cell cell;
  cell.i = 0;
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL: cell.kind = kNull; break;
    case SQLITE_INTEGER:
      cell.kind = static_cast<std::uint8_t>(Kind::Int);
      cell.i = sqlite3_column_int64(st, i);
      break;
    case SQLITE_FLOAT:
      cell.kind = static_cast<std::uint8_t>(Kind::Real);
      cell.d = sqlite3_column_double(st, i);
      break;
    default: {
      const std::size_t off = texts_.size();
      const bool bytes = appendColumnText(texts_, st, i);
      std::size_t len = texts_.size() - off;
      const std::size_t cut = cutTo_[static_cast<std::size_t>(field)];
      if (cut > 0 && len > cut) {
        len = cp932::cutBytes(std::string_view(texts_.data() + off, len), cut).size();
        texts_.resize(off + len);
      }
      cell.kind = bytes ? kBytesCell : static_cast<std::uint8_t>(Kind::Text);
      cell.s.off = static_cast<std::uint32_t>(off);
      cell.s.len = static_cast<std::uint32_t>(len);
    }
  }
  return cell;
}

// --- positions -----------------------------------------------------------------

int RowStore::find(long long rowid) const {
  if (mode_ == Mode::Blocks || mode_ == Mode::Pages) {
    const int pos = lowerBound(rowid);  // a view in pages reads its ids through it
    return pos < known() && idAt(pos) == rowid ? pos : -1;
  }
  if (!posValid_) {
    posOf_.clear();
    posOf_.reserve(ids_.size());
    for (int i = 0; i < count(); ++i) posOf_.emplace(ids_[static_cast<std::size_t>(i)], i);
    posValid_ = true;
  }
  auto it = posOf_.find(rowid);
  return it == posOf_.end() ? -1 : it->second;
}

// --- the fields of a row -------------------------------------------------------

int RowStore::compare(const Cell& a, const Cell& b) const {
  auto rank = [](std::uint8_t k) { return k == 0 ? 0 : k == 3 ? 2 : k == kBytesCell ? 3 : 1; };
  const int ra = rank(a.kind), rb = rank(b.kind);
  if (ra != rb) return ra < rb ? -1 : 1;
  if (ra == 0) return 0;
  if (ra >= 2) return compareBytes(text(a), text(b));
  if (a.kind == 1 && b.kind == 1) return a.i < b.i ? -1 : a.i > b.i ? 1 : 0;
  const double x = a.kind == 1 ? static_cast<double>(a.i) : a.d;
  const double y = b.kind == 1 ? static_cast<double>(b.i) : b.d;
  return x < y ? -1 : x > y ? 1 : 0;
}

int RowStore::compare(const Cell& a, const Value& b) const {
  if (isText(a) && b.kind() == Kind::Text) {
    const bool aBytes = a.kind == kBytesCell, bBytes = heldAsBytes(b.text());
    if (aBytes != bBytes) return aBytes ? 1 : -1;
    return compareBytes(text(a), b.text());
  }
  Value av;
  switch (static_cast<Kind>(a.kind)) {
    case Kind::Null: break;
    case Kind::Int: av = Value(a.i); break;
    case Kind::Real: av = Value(a.d); break;
    case Kind::Text: av = Value(std::string(text(a))); break;
  }
  if (a.kind == kBytesCell) return 1;  // after every number and NULL
  return Value::compare(av, b);
}

// --- pages ---------------------------------------------------------------------

const RowStore::Cell* RowStore::blankRow() const {
  Cell blank;
  blank.i = 0;
  blank.kind = kNull;
  blank_.assign(cutTo_.size(), blank);
  return blank_.data();
}

void RowStore::countPages() const {
  Query c(*db_, countSql_);
  c.bindAll(binds_);
  counted_ = c.step() ? static_cast<std::size_t>(c.columnInt(0)) : 0;
  countKnown_ = true;
}

// A page: the rows after the last id read, with their fields, as a block of
// their own (or only their ids, for a position far ahead). A page shorter
// than asked is the last; the view is then counted by its ids, and a view
// that its first page held whole is held as one read whole.
void RowStore::readPage(std::size_t want) {
  const bool withFields = want <= static_cast<std::size_t>(limits_.blockRows);
  if (withFields) want = static_cast<std::size_t>(limits_.blockRows);
  // Towards a tail: no more than the rows between, one more telling whether
  // the page reaches it.
  const bool toTail = !tail_.empty();
  if (toTail) want = std::min<std::size_t>(want, static_cast<std::size_t>(gapEnd() - gapStart()));
  if (withFields && held_ > limits_.heldRows) dropBlocks();
  Query q(*db_, withFields ? afterSql_ : idsAfterSql_);
  q.bindAll(binds_);
  const int p = static_cast<int>(binds_.size());
  q.bind(p + 1, Value(ids_.empty() ? std::numeric_limits<long long>::min() : ids_.back()));
  q.bind(p + 2, Value(static_cast<long long>(want + (toTail ? 1 : 0))));
  sqlite3_stmt* st = q.stmt();
  const std::size_t n = cutTo_.size();
  Block b;
  std::size_t got = 0;
  while (q.step()) {
    const long long id = sqlite3_column_int64(st, 0);
    if (toTail && (id >= tail_.front() || got == want)) break;
    ids_.push_back(id);
    ++got;
    if (!withFields) continue;
    b.ids.push_back(id);
    for (std::size_t c = 0; c < n; ++c) b.cells.push_back(readCell(st, static_cast<int>(c) + 1, static_cast<int>(c)));
  }
  if (toTail) {
    // The rows between are read when the page reaches the tail or fills their room.
    if (got < want || gapStart() >= gapEnd()) joinTail();
  } else if (got < want) {
    lastPageRead_ = true;
    mode_ = Mode::Blocks;
    if (withFields && got == ids_.size()) {
      mode_ = Mode::Whole;
      cells_ = std::move(b.cells);
      return;
    }
  }
  if (b.ids.empty()) return;
  b.last = b.ids.back();
  held_ += b.ids.size();
  const long long first = b.ids.front();
  blocks_.emplace(first, std::move(b));
}

void RowStore::readIdsTo(int pos) const {
  auto* self = const_cast<RowStore*>(this);
  while (mode_ == Mode::Pages && tail_.empty() && ids_.size() <= static_cast<std::size_t>(pos))
    self->readPage(static_cast<std::size_t>(pos) + 1 - ids_.size());
}

// An id from the tail's first on is among the ids read.
void RowStore::readIdsThrough(long long rowid) const {
  auto* self = const_cast<RowStore*>(this);
  while (mode_ == Mode::Pages && (ids_.empty() || ids_.back() < rowid) && (tail_.empty() || rowid < tail_.front()))
    self->readPage(std::max<std::size_t>(ids_.size(), static_cast<std::size_t>(limits_.blockRows)));
}

void RowStore::readTail() {
  if (mode_ != Mode::Pages || !tail_.empty()) return;
  if (!countKnown_) countPages();  // the tail's positions are the count's last
  readTailPage(std::numeric_limits<long long>::max(), static_cast<std::size_t>(limits_.blockRows));
}

// Rows before the tail (or the last rows), from the highest down: a page with
// their fields as a block of its own, or more as ids alone. A page shorter
// than asked, one that reaches the prefix, or the rows between all read,
// makes prefix and tail one.
void RowStore::readTailPage(long long below, std::size_t want) {
  const bool withFields = want <= static_cast<std::size_t>(limits_.blockRows);
  if (withFields) want = static_cast<std::size_t>(limits_.blockRows);
  const bool hadTail = !tail_.empty();
  if (hadTail) want = std::min<std::size_t>(want, static_cast<std::size_t>(gapEnd() - gapStart()));
  if (withFields && held_ > limits_.heldRows) dropBlocks();
  Query q(*db_, withFields ? beforeSql_ : idsBeforeSql_);
  q.bindAll(binds_);
  const int p = static_cast<int>(binds_.size());
  q.bind(p + 1, Value(below));
  q.bind(p + 2, Value(static_cast<long long>(want + 1)));  // one more: whether it reaches the prefix
  sqlite3_stmt* st = q.stmt();
  const std::size_t n = cutTo_.size();
  const long long floor = ids_.empty() ? std::numeric_limits<long long>::min() : ids_.back();
  std::vector<long long> ids;  // from the highest down
  std::vector<Cell> cells;
  while (q.step()) {
    const long long id = sqlite3_column_int64(st, 0);
    if (id <= floor || ids.size() == want) break;
    ids.push_back(id);
    if (withFields)
      for (std::size_t c = 0; c < n; ++c) cells.push_back(readCell(st, static_cast<int>(c) + 1, static_cast<int>(c)));
  }
  const std::size_t got = ids.size();
  Block b;
  b.ids.assign(ids.rbegin(), ids.rend());
  if (withFields) {
    b.cells.reserve(cells.size());
    for (std::size_t r = got; r-- > 0;)
      b.cells.insert(b.cells.end(), cells.begin() + static_cast<long>(r * n),
                     cells.begin() + static_cast<long>((r + 1) * n));
  }
  tail_.insert(tail_.begin(), b.ids.begin(), b.ids.end());
  // The count first asked holds the rows read (rows added since end the view).
  counted_ = std::max(counted_, ids_.size() + tail_.size());
  if (got < want || gapStart() >= gapEnd()) joinTail();
  if (!withFields || b.ids.empty()) return;
  b.last = b.ids.back();
  held_ += b.ids.size();
  const long long first = b.ids.front();
  blocks_.emplace(first, std::move(b));
}

void RowStore::joinTail() {
  ids_.insert(ids_.end(), tail_.begin(), tail_.end());
  tail_.clear();
  lastPageRead_ = true;
  mode_ = Mode::Blocks;
}

// From the nearer side: a page with its fields when the position is within a
// page of it, else the ids alone as far as the position.
void RowStore::readGapAt(int pos) const {
  auto* self = const_cast<RowStore*>(this);
  while (!tail_.empty() && pos >= gapStart() && pos < gapEnd()) {
    const int afterPrefix = pos - gapStart(), beforeTail = gapEnd() - 1 - pos;
    if (afterPrefix <= beforeTail)
      self->readPage(static_cast<std::size_t>(afterPrefix) + 1);
    else
      self->readTailPage(tail_.front() - 1, static_cast<std::size_t>(beforeTail) + 1);
  }
}

void RowStore::readAllIds() {
  // Asked for more than the count (or for all, uncounted): the last page.
  while (mode_ == Mode::Pages)
    readPage(countKnown_ ? std::max<std::size_t>(counted_, ids_.size()) + 1 - ids_.size() : std::size_t{1} << 30);
}

// --- blocks --------------------------------------------------------------------

const RowStore::Cell* RowStore::blockCells(int pos) const {
  const long long rid = idAt(pos);
  RowStore* self = const_cast<RowStore*>(this);
  Block* b = self->blockOf(rid);
  if (!b) {
    self->readBlock(pos);
    b = self->blockOf(rid);
  }
  auto it = std::lower_bound(b->ids.begin(), b->ids.end(), rid);
  const int i = static_cast<int>(it - b->ids.begin());
  lastBlock_ = b;
  lastBlockPos_ = pos - i;
  return &b->cells[static_cast<std::size_t>(i) * cutTo_.size()];
}

RowStore::Block* RowStore::blockOf(long long rowid) {
  auto it = blocks_.upper_bound(rowid);
  if (it == blocks_.begin()) return nullptr;
  --it;
  return rowid <= it->second.last ? &it->second : nullptr;
}

void RowStore::dropBlocks() {
  blocks_.clear();
  lastBlock_ = nullptr;
  held_ = 0;
  texts_.clear();
  garbage_ = 0;
}

// Reads the block around a row that no block holds, up to the blocks beside it.
void RowStore::readBlock(int pos) {
  const std::size_t n = cutTo_.size();
  if (held_ > limits_.heldRows) dropBlocks();
  // The ids read around it: of the prefix (a view in pages: the ids read so
  // far), or of the tail.
  const bool inTail = static_cast<std::size_t>(pos) >= ids_.size();
  const std::vector<long long>& ids = inTail ? tail_ : ids_;
  if (inTail) pos -= gapEnd();
  const int total = static_cast<int>(ids.size());
  const long long rid = ids[static_cast<std::size_t>(pos)];
  auto placeOf = [&](long long id) { return static_cast<int>(std::lower_bound(ids.begin(), ids.end(), id) - ids.begin()); };
  int start = std::max(0, pos - limits_.blockRows / 4);
  int end = std::min(total, start + limits_.blockRows);
  start = std::max(0, end - limits_.blockRows);
  auto next = blocks_.upper_bound(rid);
  if (next != blocks_.end()) end = std::min(end, placeOf(next->first));
  if (next != blocks_.begin()) start = std::max(start, placeOf(std::prev(next)->second.last + 1));
  Block b;
  b.last = ids[static_cast<std::size_t>(end - 1)];
  b.ids.assign(ids.begin() + start, ids.begin() + end);
  Cell blank;
  blank.i = 0;
  blank.kind = kNull;
  b.cells.assign(static_cast<std::size_t>(end - start) * n, blank);
  Query q(*db_, windowSql_);
  q.bindAll(binds_);
  const int p = static_cast<int>(binds_.size());
  q.bind(p + 1, Value(b.ids.front()));
  q.bind(p + 2, Value(b.last));
  sqlite3_stmt* st = q.stmt();
  // Rows another connection added since are passed over; a row it deleted reads blank.
  std::size_t at = 0;
  while (at < b.ids.size() && q.step()) {
    const long long id = sqlite3_column_int64(st, 0);
    while (at < b.ids.size() && b.ids[at] < id) ++at;
    if (at >= b.ids.size() || b.ids[at] != id) continue;
    for (std::size_t c = 0; c < n; ++c)
      b.cells[at * n + c] = readCell(st, static_cast<int>(c) + 1, static_cast<int>(c));
    ++at;
  }
  held_ += b.ids.size();
  const long long first = b.ids.front();
  blocks_.emplace(first, std::move(b));
}

// A posted row of a long view into the block of its id (a block of its own
// when none holds that id's range).
void RowStore::hold(long long rowid, const std::vector<Cell>& cells) {
  const std::size_t n = cutTo_.size();
  Block* b = blockOf(rowid);
  if (!b) {
    Block one;
    one.last = rowid;
    one.ids = {rowid};
    one.cells = cells;
    blocks_.emplace(rowid, std::move(one));
    ++held_;
    return;
  }
  const auto it = std::lower_bound(b->ids.begin(), b->ids.end(), rowid);
  const std::size_t i = static_cast<std::size_t>(it - b->ids.begin());
  if (it != b->ids.end() && *it == rowid) {
    dropTexts(b->cells.data() + i * n);
    std::copy(cells.begin(), cells.end(), b->cells.begin() + static_cast<long>(i * n));
    return;
  }
  b->ids.insert(it, rowid);
  b->cells.insert(b->cells.begin() + static_cast<long>(i * n), cells.begin(), cells.end());
  ++held_;
}

// --- rows the cursor posted or deleted -----------------------------------------

void RowStore::dropTexts(const Cell* cells) {
  for (std::size_t c = 0; c < cutTo_.size(); ++c)
    if (isText(cells[c])) garbage_ += cells[c].s.len;
}

void RowStore::replace(int pos, const std::vector<Cell>& cells) {
  if (mode_ == Mode::Blocks || mode_ == Mode::Pages) {
    hold(rowid(pos), cells);
    return;
  }
  const auto at = static_cast<std::size_t>(pos) * cutTo_.size();
  dropTexts(cells_.data() + at);
  std::copy(cells.begin(), cells.end(), cells_.begin() + static_cast<long>(at));
}

void RowStore::insert(int pos, long long rowid, const std::vector<Cell>& cells) {
  if (mode_ == Mode::Pages) {
    // The positions after pos move: every id is read first, and the row
    // itself, already in the file, may be among them.
    readAllIds();
    if (const int at = find(rowid); at >= 0) {
      replace(at, cells);
      return;
    }
    pos = std::clamp(pos, 0, count());
  }
  if (pos == count()) {
    if (posValid_) posOf_.emplace(rowid, pos);
  } else {
    posValid_ = false;
  }
  ids_.insert(ids_.begin() + pos, rowid);
  if (mode_ != Mode::Blocks) {
    cells_.insert(cells_.begin() + static_cast<long>(static_cast<std::size_t>(pos) * cutTo_.size()), cells.begin(),
                  cells.end());
    return;
  }
  hold(rowid, cells);
}

void RowStore::erase(int pos) {
  readAllIds();
  const std::size_t n = cutTo_.size();
  const long long rid = ids_[static_cast<std::size_t>(pos)];
  if (mode_ != Mode::Blocks) {
    dropTexts(cells_.data() + static_cast<std::size_t>(pos) * n);
    const auto at = cells_.begin() + static_cast<long>(static_cast<std::size_t>(pos) * n);
    cells_.erase(at, at + static_cast<long>(n));
  } else if (Block* b = blockOf(rid)) {
    const auto it = std::lower_bound(b->ids.begin(), b->ids.end(), rid);
    if (it != b->ids.end() && *it == rid) {
      const std::size_t i = static_cast<std::size_t>(it - b->ids.begin());
      dropTexts(b->cells.data() + i * n);
      b->ids.erase(it);
      b->cells.erase(b->cells.begin() + static_cast<long>(i * n), b->cells.begin() + static_cast<long>((i + 1) * n));
      --held_;
    }
  }
  ids_.erase(ids_.begin() + pos);
  posValid_ = false;
}

void RowStore::compact() {
  if (garbage_ < (1u << 16) || garbage_ * 2 < texts_.size()) return;
  std::string fresh;
  fresh.reserve(texts_.size() - garbage_);
  auto keep = [&](std::vector<Cell>& cells) {
    for (Cell& cell : cells)
      if (isText(cell)) {
        const std::size_t off = fresh.size();
        fresh.append(texts_, cell.s.off, cell.s.len);
        cell.s.off = static_cast<std::uint32_t>(off);
      }
  };
  keep(cells_);
  for (auto& [first, b] : blocks_) keep(b.cells);
  texts_ = std::move(fresh);
  garbage_ = 0;
}

}  // namespace db
