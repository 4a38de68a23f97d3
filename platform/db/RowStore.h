// The rows a table cursor holds of its view: the row ids in the view's order
// and each row's fields as cells, the texts of the cells in one text store.
// It holds a view in one of three modes:
// - whole: every row's fields, read in one query when the view is read;
// - blocks: a long view in the order of the row id keeps only its row ids at
//   first and reads the fields in blocks around the row asked for, in one
//   query a block; the blocks read are kept (all dropped together once too
//   many rows are held);
// - pages: a view in row-id order whose cursor asks for it (a browser over a
//   table's whole history) is neither counted nor read whole when read; its
//   row ids are read from the first on only as far as a position or an id
//   asked for needs, a page of rows with their fields at a time, so that
//   showing its first rows costs the same whatever the table holds; it is
//   counted only when its count is asked for; once every id is read (a walk
//   to the end, a row added or removed) it is a view in blocks, or a view
//   read whole when its first page held all of it. Its last page may be read
//   on its own (the tail), from the last row backwards as the first is read
//   forwards, the view counted then: the rows between the ids read from the
//   first on (the prefix) and the tail stay unread until a position among
//   them is asked for, then read from the nearer side, after the prefix or
//   before the tail (a page with its fields when near, else the ids alone);
// - unread: put off; nothing is held or counted until the cursor reads the
//   view, which then takes the rows the file holds at that time.
// The cursor decides what belongs to the view and where a posted row goes;
// the store keeps the ids, the cells and their positions in step.
//
// Rules:
// - A position is 0-based in the view's order; a row id is SQLite's.
// - cells() takes a position inside the view (0 .. count()-1); value() and
//   rowid() answer NULL and 0 outside it.
// - A block reads the rows of its id range as the file holds them then: a row
//   another connection deleted since the ids were read has blank fields, a
//   row it added is not in the view until the view is read again. A view in
//   pages reads each page's ids as the file holds them then; its count is the
//   one SQLite gave when first asked until its last page is read, then that
//   of its ids.
// - known() is the number of rows whose ids are read: every row's but in a
//   view in pages (its first page is read with the view).
// - While a tail is held, every position of the count is in the view: the
//   tail's rows stand at the count's last positions. The rows between are
//   read up to the count's room for them: a row another connection added
//   there since is not in the view; once prefix and tail meet, the count is
//   that of the ids (fewer when rows went meanwhile).
// - The texts of replaced and erased rows stay in the text store until
//   compact(), which moves the texts: the cells of readRow() must be placed
//   (replace or insert) before it, or they lose their texts.
// - A text the file holds as a BLOB (not valid CP932) is a text to the
//   program, but sorts after every other text, as SQLite sorts it.
#pragma once
#include "platform/db/Database.h"
#include "platform/db/DbTypes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace db {

class RowStore {
 public:
  enum class Mode : std::uint8_t { Unread, Whole, Blocks, Pages };

  // One field of one row: a number in place, a text as its place in the text
  // store.
  struct Cell {
    union {
      long long i;
      double d;
      struct {
        std::uint32_t off, len;
      } s;
    };
    std::uint8_t kind;  // Value::Kind, or kBytesCell
  };
  static constexpr std::uint8_t kBytesCell = 4;

  // The statements a view is read with. Each reads the view's rows (its
  // condition, with the view's parameters first); `all` and `window` give the
  // row id, then every field.
  struct Reads {
    std::string all;     // every row, in the view's order
    std::string count;   // the number of rows
    std::string ids;     // the row ids, in their order
    std::string window;  // the rows whose ids lie between two parameters after the view's, by id
    bool rowidOrder = false;  // the view's order is the row id's: a long view may be read in blocks
    // A long view in row-id order read in pages: the rows whose ids lie
    // above one parameter after the view's, by id, as many as a second (row
    // id, then every field), and their ids alone.
    bool paged = false;
    std::string after;
    std::string idsAfter;
    // The rows whose ids are at most a parameter after the view's, from the
    // highest down, as many as a second (row id, then every field), and
    // their ids alone.
    std::string before;
    std::string idsBefore;
  };

  // How long a view is read whole, how many rows a block reads, and how many
  // rows the blocks may hold before all are dropped.
  struct Limits {
    int wholeRows = 4096;
    int blockRows = 256;
    std::size_t heldRows = std::size_t{1} << 20;
  };

  RowStore() = default;
  explicit RowStore(Limits limits) : limits_(limits) {}
  RowStore(const RowStore&) = delete;
  RowStore& operator=(const RowStore&) = delete;

  // --- the fields: their number, and the bytes a field's texts are cut to
  // (0: kept whole) ---
  void setFields(std::vector<std::size_t> cutTo) { cutTo_ = std::move(cutTo); }
  int fieldCount() const { return static_cast<int>(cutTo_.size()); }

  // --- reading: the view read now (counted first unless it is a detail's
  // few lines, which are read whole), put off, or dropped to nothing ---
  void read(Database& db, const Reads& reads, const std::vector<Value>& binds, bool counted);
  void putOff();
  void clear();
  Mode mode() const { return mode_; }
  bool unread() const { return mode_ == Mode::Unread; }
  // The fields of a statement's row from column `first` on, their texts put
  // into the store (see compact()).
  std::vector<Cell> readRow(sqlite3_stmt* st, int first);

  // --- positions ---
  // The rows of the view (a view in pages is counted by SQLite the first time).
  int count() const {
    if (mode_ != Mode::Pages) return static_cast<int>(ids_.size());
    if (!countKnown_) countPages();
    return static_cast<int>(std::max(counted_, ids_.size() + tail_.size()));
  }
  // The rows whose positions are known so far (with a tail, every row of the
  // count), and whether a view in pages has more to read after them.
  int known() const { return tail_.empty() ? static_cast<int>(ids_.size()) : count(); }
  bool more() const { return mode_ == Mode::Pages && tail_.empty(); }
  // The next page of a view in pages (after the prefix, also while a tail is
  // held).
  void readMore() {
    if (mode_ == Mode::Pages) readPage(static_cast<std::size_t>(limits_.blockRows));
  }
  // The last page of a view in pages, read backwards from its last row, the
  // view counted first; once prefix and tail meet every id is read (a view in
  // blocks).
  void readTail();
  // The count of a view in pages, when its holder has it (SQLite's, of the
  // file as it is).
  void knowCount(std::size_t rows) {
    if (mode_ == Mode::Pages && !countKnown_) {
      counted_ = rows;
      countKnown_ = true;
    }
  }
  // The positions not read yet between the prefix and the tail: from, and
  // one past the last (equal when none are).
  int gapStart() const { return static_cast<int>(ids_.size()); }
  int gapEnd() const { return tail_.empty() ? gapStart() : static_cast<int>(counted_ - tail_.size()); }
  // Every id of a view in pages (it is then a view in blocks).
  void readAllIds();
  bool empty() const { return known() == 0; }
  // Whether a position lies in the view; a view in pages reads its ids
  // through it, not counting (once counted, the count bounds it); with a
  // tail, every position of the count.
  bool holds(int pos) const {
    if (pos < 0) return false;
    if (static_cast<std::size_t>(pos) < ids_.size()) return true;
    if (!tail_.empty()) return pos < count();
    if (mode_ != Mode::Pages || (countKnown_ && static_cast<std::size_t>(pos) >= counted_)) return false;
    readIdsTo(pos);
    return static_cast<std::size_t>(pos) < ids_.size();
  }
  long long rowid(int pos) const {
    return holds(pos) ? idAt(pos) : 0;  // holds() has read the ids through pos, or a tail is held
  }
  int find(long long rowid) const;  // -1 when the view does not hold it
  // Where a row id stands or would stand in a view in row-id order.
  int lowerBound(long long rowid) const {
    if (mode_ == Mode::Pages) readIdsThrough(rowid);
    if (!tail_.empty() && rowid >= tail_.front())
      return gapEnd() + static_cast<int>(std::lower_bound(tail_.begin(), tail_.end(), rowid) - tail_.begin());
    return static_cast<int>(std::lower_bound(ids_.begin(), ids_.end(), rowid) - ids_.begin());
  }
  // Whether the fields of every row are in memory (a long view's blocks may
  // not have been read yet).
  bool holdsEveryRow() const {
    return mode_ == Mode::Whole || mode_ == Mode::Unread || (mode_ == Mode::Blocks && held_ >= ids_.size());
  }

  // --- the fields of a row ---
  const Cell* cells(int pos) const {
    const std::size_t n = cutTo_.size();
    if (mode_ == Mode::Whole || mode_ == Mode::Unread) return &cells_[static_cast<std::size_t>(pos) * n];
    if (static_cast<std::size_t>(pos) >= ids_.size()) {
      readIdsTo(pos);
      if (!tail_.empty() && pos < gapEnd()) readGapAt(pos);
      // fewer rows than counted
      if (tail_.empty() ? static_cast<std::size_t>(pos) >= ids_.size() : pos >= count()) return blankRow();
    }
    // A walk stays in one block: its place is checked against the row's id.
    if (lastBlock_ && pos >= lastBlockPos_) {
      const std::size_t i = static_cast<std::size_t>(pos - lastBlockPos_);
      if (i < lastBlock_->ids.size() && lastBlock_->ids[i] == idAt(pos)) return &lastBlock_->cells[i * n];
    }
    return blockCells(pos);
  }
  Value value(int pos, int field) const {
    if (field < 0 || field >= fieldCount() || !holds(pos)) return Value();
    const Cell& c = cells(pos)[field];
    switch (c.kind) {
      case static_cast<std::uint8_t>(Value::Kind::Int): return Value(c.i);
      case static_cast<std::uint8_t>(Value::Kind::Real): return Value(c.d);
      case static_cast<std::uint8_t>(Value::Kind::Text):
      case kBytesCell: return Value(text(c));
      default: return Value();
    }
  }
  std::string_view text(const Cell& c) const { return std::string_view(texts_.data() + c.s.off, c.s.len); }
  static bool isText(const Cell& c) { return c.kind == static_cast<std::uint8_t>(Value::Kind::Text) || c.kind == kBytesCell; }
  // SQLite's order: NULL, numbers, texts (CP932 order: their bytes), BLOBs.
  int compare(const Cell& a, const Cell& b) const;
  int compare(const Cell& a, const Value& b) const;

  // --- rows the cursor posted or deleted ---
  void replace(int pos, const std::vector<Cell>& cells);
  void insert(int pos, long long rowid, const std::vector<Cell>& cells);
  void erase(int pos);
  // Rewrites the text store without the texts of replaced and erased rows,
  // once they are most of it.
  void compact();

 private:
  struct Block {  // the rows with ids from the map's key to `last`, as read
    long long last = 0;
    std::vector<long long> ids;
    std::vector<Cell> cells;
  };

  Cell readCell(sqlite3_stmt* st, int i, int field);
  void dropTexts(const Cell* cells);
  const Cell* blockCells(int pos) const;
  Block* blockOf(long long rowid);  // nullptr when no block holds that id's range
  void readBlock(int pos);
  // A view in pages: its ids read through position pos, or through the first
  // id not below rowid, or all of them (it is then a view in blocks).
  void readIdsTo(int pos) const;
  void readIdsThrough(long long rowid) const;
  void readPage(std::size_t want);
  // want rows at most up to `below`, backwards, put before the tail.
  void readTailPage(long long below, std::size_t want);
  // Prefix and tail made one (every id read).
  void joinTail();
  // The id at a position; with a tail, the rows between read through it
  // from the nearer side.
  long long idAt(int pos) const {
    if (static_cast<std::size_t>(pos) >= ids_.size() && !tail_.empty() && pos < gapEnd()) readGapAt(pos);
    const auto p = static_cast<std::size_t>(pos);
    if (p < ids_.size()) return ids_[p];
    return tail_.empty() ? 0 : tail_[static_cast<std::size_t>(pos - gapEnd())];
  }
  void readGapAt(int pos) const;
  void countPages() const;
  const Cell* blankRow() const;
  void hold(long long rowid, const std::vector<Cell>& cells);
  void dropBlocks();

  Limits limits_;
  std::vector<std::size_t> cutTo_;
  Mode mode_ = Mode::Whole;
  std::vector<long long> ids_;
  std::vector<Cell> cells_;  // whole: every row's, in the view's order
  std::string texts_;
  std::size_t garbage_ = 0;  // bytes of texts_ no cell refers to
  // blocks: by the first id of each, with what a block read needs
  std::map<long long, Block> blocks_;
  std::size_t held_ = 0;
  Database* db_ = nullptr;
  std::string windowSql_;
  std::vector<Value> binds_;
  // pages: the count once asked, what reads the pages, and whether the last
  // one has been read
  mutable std::size_t counted_ = 0;
  mutable bool countKnown_ = false;
  std::string countSql_;
  std::string afterSql_, idsAfterSql_, beforeSql_, idsBeforeSql_;
  bool lastPageRead_ = false;
  // pages: the ids of the tail, in order, while rows lie unread before it
  std::vector<long long> tail_;
  mutable std::vector<Cell> blank_;
  mutable const Block* lastBlock_ = nullptr;  // the block last read from, and
  mutable int lastBlockPos_ = 0;              // the position of its first row then
  // whole: where each row id stands, built when first asked after the rows moved
  mutable std::unordered_map<long long, int> posOf_;
  mutable bool posValid_ = false;
};

}  // namespace db
