// A table cursor in the manner of the old desktop engine: a view of one
// table (optionally filtered, limited to an index range, or following a
// master's current key), a current row, browse / edit / insert states with an
// edit buffer, fields by name and by number, Locate and FindKey, the events
// BeforePost / AfterPost / AfterScroll and a field's OnChange, and links for
// the data-aware controls.
//
// The rows of the view are read in one query when the view is opened or
// changed and kept in memory (RowStore.h); moving the cursor reads nothing. A long view in
// the order of the table's integer key keeps only its row ids at first and
// reads the fields in blocks around the rows asked for (a walk reads each
// block once, FindKey on the key halves the row ids, an exact Locate on an
// indexed field asks SQLite); the blocks read are kept. A view that nobody
// watches (no control listens, no AfterScroll handler) reads its rows only
// when it is first asked about them, so a table opened at start, or a detail
// that follows a master moved by code that reads the lines itself, costs
// nothing until used. FindKey, or an exact Locate on a field that leads an
// index, on such a view asks SQLite for the one row and holds it as the
// current row: its fields, edit, post, delete and an append need nothing
// more; the view is read when something walks it or asks where the row
// stands (next, prior, first, last, recNo, recordCount, a grid), and the
// found row stays current then. A post writes the one row and reads it back; a
// row that keeps its place is replaced where it stands, one that sorts last
// is added at the end, any other takes its place in the view's order (or
// leaves the view when it no longer belongs to it). Changes made by other
// cursors show after refresh().
//
// Rules kept from the engine:
// - Moving, refreshing or changing the view while a row is edited posts the
//   row when a field was set, else cancels the edit.
// - edit() on an empty view inserts a new row.
// - A new row of a detail view gets the master's key in its link fields.
// - While the master's controls are disabled the detail does not follow the
//   master; it catches up when they are enabled again.
// - Blank text is NULL; Locate and FindKey take "" for a blank field.
// - recNo() is 1-based; field(i) is 0-based.
// - A bookmark is the row id: it may change for a table without an INTEGER
//   PRIMARY KEY when the file is compacted (Database::vacuum).
#pragma once
#include "platform/db/Database.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Filter.h"
#include "platform/db/RowStore.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace db {

class Table;

// A data-aware control's link to a table. The table calls these while its
// controls are enabled (updateData always).
class TableLink {
 public:
  virtual ~TableLink() = default;
  virtual void activeChanged() {}           // opened or closed
  virtual void dataSetChanged() {}          // the rows of the view changed
  virtual void dataSetScrolled() {}         // the current row moved
  virtual void recordChanged(int /*field*/) {}  // a field of the current row was set (-1: every field)
  virtual void editingChanged() {}          // browse / edit / insert changed
  virtual void updateData() {}              // before a post: write what the control holds into its field
  virtual void tableDestroyed() {}
  // Whether anything listens behind the link; a view with no listening link
  // may put off reading its rows until it is asked about them.
  virtual bool watching() const { return true; }
};

enum class TableState { Inactive, Browse, Edit, Insert };

struct LocateOptions {
  bool caseInsensitive = false;  // ASCII letters only
  bool partialKey = false;       // a text field need only start with the value
};

// A handle to one field of a table's current row; valid while the table
// keeps the same field list (from open to close).
class Field {
 public:
  Field() = default;
  bool valid() const { return t_ != nullptr; }
  int index() const { return i_; }
  Table& table() const { return *t_; }

  const std::string& name() const;
  FieldType dataType() const;
  int size() const;
  bool isAutoInc() const;
  bool isLookup() const;
  bool isNull() const;

  Value value() const;
  std::string asString() const;
  int asInteger() const;
  long long asLargeInt() const;
  double asFloat() const;
  double asDateTime() const;
  bool asBoolean() const;

  // Setters need the table in edit or insert state; a value that does not
  // fit the field's type throws db::Error.
  void setValue(const Value& v);
  void setAsString(std::string_view s);
  void setAsInteger(long long v);
  void setAsFloat(double v);
  void setAsDateTime(double v);
  void setAsBoolean(bool v);
  void clear();

 private:
  friend class Table;
  Field(Table* t, int i) : t_(t), i_(i) {}
  Table* t_ = nullptr;
  int i_ = -1;
};

class Table : private DatabaseLink {
 public:
  using Event = std::function<void(Table&)>;
  using FieldEvent = std::function<void(Field&)>;
  using Bookmark = long long;

  Table(Database& db, std::string tableName);
  ~Table() override;
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  Database& database() const;
  const std::string& tableName() const { return name_; }

  // --- opening ---
  void open();
  // Opens after making sure no other program holds the write lock of the
  // file (SQLite locks the file, not a table; others can still read).
  void openExclusive();
  void close();
  bool active() const { return state_ != TableState::Inactive; }
  bool exclusive() const { return exclusive_; }
  TableState state() const { return state_; }
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool readOnly() const { return readOnly_; }
  bool canModify() const { return active() && !readOnly_; }

  // A calculated field shown after the stored ones: resultField of the row of
  // lookupTable whose lookupKey equals this table's keyField, cut to size
  // bytes (0: not cut). Define before opening.
  void addLookupField(std::string name, std::string keyField, std::string lookupTable, std::string lookupKey,
                      std::string resultField, int size);

  // --- the view ---
  // The order of the view and the fields FindKey and setRange use ("a;b").
  // Empty: the primary key. Ties are always broken by row id.
  void setIndexFieldNames(std::string_view names);
  const std::string& indexFieldNames() const { return indexNames_; }
  void setFilter(std::string_view text);  // a filter text (Filter.h); applied while filtered()
  const std::string& filter() const { return filterText_; }
  void setFiltered(bool on);
  bool filtered() const { return filtered_; }
  // Limits the view to the rows whose leading index fields lie between start
  // and end (both included).
  void setRange(const std::vector<Value>& start, const std::vector<Value>& end);
  void cancelRange();
  // Makes this table a detail of master: the view holds the rows whose
  // detailFields equal the masterFields of the master's current row.
  void setMasterSource(Table* master, std::string_view masterFields, std::string_view detailFields);
  Table* masterSource() const { return master_; }
  const std::vector<std::string>& detailFieldNames() const { return detailNames_; }
  // Reads the view again, keeping the current row when it is still there.
  void refresh();
  // From the next read of the view on, a view in the order of the table's
  // integer key is read a page at a time as far as it is shown or walked,
  // and counted only when its count is asked for (RowStore.h), not its row
  // ids whole: what a browser of a table's whole history shows first then
  // costs the same at any size.
  void setPaged(bool on) { reads_.paged = on; }
  bool paged() const { return reads_.paged; }

  // --- moving ---
  void first();
  void last();
  void next();
  void prior();
  int moveBy(int distance);
  bool eof() const {
    settleRow();
    return eof_;
  }
  bool bof() const {
    settleRow();
    return bof_;
  }
  bool isEmpty() const {
    settleRow();
    return rows_.empty();
  }
  int recordCount() const {
    settle();
    return rows_.count();
  }
  // recordCount() without reading the view when it is not read yet: SQLite
  // counts the rows over an index of the table, once for as long as the
  // view and the file stay the same.
  int countRows() const;
  int recNo() const;
  void setRecNo(int recNo);
  Bookmark bookmark() const;  // 0 when there is no current row
  bool gotoBookmark(Bookmark b);
  bool bookmarkValid(Bookmark b) const;

  // The first row of the view whose fields ("a;b") equal the values; moves
  // there and answers true, else stays and answers false. Values are taken in
  // the field's type (a text for a date field is read as a date).
  bool locate(std::string_view fieldNames, const std::vector<Value>& values, LocateOptions options = {});
  // The first row whose leading index fields equal the values.
  bool findKey(const std::vector<Value>& values);
  // Like locate, without moving: the values of resultFields of the row found.
  std::optional<std::vector<Value>> lookup(std::string_view keyFields, const std::vector<Value>& values,
                                           std::string_view resultFields) const;

  // --- fields ---
  int fieldCount() const { return static_cast<int>(cols_.size()); }
  Field field(int index);
  Field fieldByName(std::string_view name);  // throws when there is no such field
  Field findField(std::string_view name);    // invalid handle when there is none
  int fieldIndex(std::string_view name) const;  // -1 when none
  void setOnChange(std::string_view fieldName, FieldEvent handler);

  // --- changing ---
  void edit();
  void insert();  // a new row before the current one
  void append();  // a new row at the end
  void post();
  void cancel();
  void deleteRecord();
  bool modified() const;
  // Posts a modified row, cancels an unmodified one.
  void checkBrowseMode();
  // What the engine's buffer flush did: pending changes are posted. Posted
  // rows are already in the file.
  void flushBuffers() { checkBrowseMode(); }
  // Removes every row of the table (not only the view's) and restarts its
  // auto-increment counter, in one transaction.
  void emptyTable();
  // Deletes every row of the table whose field equals v (not only the
  // view's); the number deleted.
  int deleteWhere(std::string_view fieldName, const Value& v);
  // Writes rows straight to the table: each row gives the values of the
  // fields named ("a;b"), in their stored form as a post stores them, the
  // other fields blank. No row is read back and no BeforePost or AfterPost
  // runs; the view is read again once, with the cursor on the last row
  // written when the view holds it (where appending and posting the rows one
  // by one would leave it). The number of rows written.
  int appendRows(std::string_view fieldNames, const std::vector<std::vector<Value>>& rows);

  // --- controls ---
  void disableControls() { ++disabled_; }
  void enableControls();
  bool controlsDisabled() const { return disabled_ > 0; }
  void addLink(TableLink* link);
  void removeLink(TableLink* link);

  // --- rows as a grid shows them (an inserted row counts at its place) ---
  int viewRowCount() const;
  int viewRowOfCurrent() const;  // -1 when there is none
  Value viewValue(int row, int field) const;
  std::string viewText(int row, int field) const;
  // As a grid is told of them: the rows read so far (with an inserted row),
  // which is every row but in a view in pages; whether such a view has more
  // to read, and reading its next page.
  int viewRowsRead() const;
  bool viewHasMoreRows() const;
  void readMoreViewRows();
  // The text of a value as field `field` shows it.
  std::string fieldText(int field, const Value& v) const;

  // --- events ---
  Event beforePost;
  Event afterPost;
  Event afterScroll;
  Event beforeDelete;  // the row to go is current
  Event afterDelete;   // the row is gone; the cursor stands on its neighbour

 private:
  friend class Field;

  // What the connection does to its cursors (DatabaseLink).
  bool linkActive() const override { return active(); }
  void linkClose() override { close(); }
  void linkDropEdit() override { dropEdit(); }
  void linkResync(bool keepByRowid, bool keepEdit) override { resync(keepByRowid, keepEdit); }
  void linkDatabaseGone() override { db_ = nullptr; }

  struct Col {
    std::string name;
    FieldType type = FieldType::Unknown;
    int size = 0;
    bool autoInc = false;
    bool lookup = false;
    std::string sqlExpr;
    // lookup fields
    int keyField = -1;
    std::string lookupSql;
  };
  struct LookupDef {
    std::string name, keyField, table, key, result;
    int size = 0;
  };
  using Cell = RowStore::Cell;

  void requireDb() const;
  void requireActive() const;
  void requireEditing() const;
  void requireCanModify() const;
  void buildColumns();
  void resolveOrder();
  void notifyEditing();
  void beginInsert(bool append);
  void placePosted(bool inserting, bool member, int oldPos, long long rowid, const std::vector<Cell>& fresh);
  void buildView(std::string& where, std::vector<Value>& binds, size_t& linkOffset) const;
  std::vector<int> resolveNames(std::string_view names) const;
  // resolveNames of the names a locate was last given, kept while the names
  // and the columns stay the same.
  const std::vector<int>& locateFields(std::string_view names);
  void applyView();
  void applyViewNow();
  void load();
  // A view read later (see the header): what is put off, and doing it.
  // Held: the view is not read but one row of it is held as the current row
  // (found by a key), with its place in the view not yet known.
  enum class Pending : std::uint8_t { None, Apply, Follow, Held };
  bool mayPutOff() const;
  void putOff(Pending what);
  void bindKey(std::vector<Value> key);
  void loadFromTop();
  void settle() const {
    if (pending_ != Pending::None) const_cast<Table*>(this)->settleNow();
  }
  // Enough of the view for its current row: a held row will do.
  void settleRow() const {
    if (pending_ != Pending::None && pending_ != Pending::Held) const_cast<Table*>(this)->settleNow();
  }
  void settleNow();
  // SQLite's count of the view's rows, kept for as long as the view and the
  // file stay the same.
  int countView() const;
  // Asking SQLite for one row of a view not read (see the header).
  bool seekable(const std::vector<int>& fields, bool forLocate) const;
  bool seekRow(const std::vector<int>& fields, const std::vector<Value>& values, bool blankTextAsEmpty);
  const std::string& seekStatement(const std::vector<int>& fields, const std::vector<Value>& values,
                                   bool blankTextAsEmpty);
  void holdRow(sqlite3_stmt* st);
  void holdNeighbour(long long rowid);
  bool rereadHeld();
  std::vector<Value> heldOrderValues() const;
  int placeOf(const std::vector<Value>& orderValues, long long rowid, bool byRowid) const;
  void readHeldView(bool keepByRowid);
  void followMasterNow(bool force);
  // A locate on an exact key asked of SQLite (a long view): the row, or -1.
  int askRow(const std::vector<int>& fields, const std::vector<std::optional<Value>>& values) const;
  void resync(bool keepByRowid, bool keepEdit = false);
  void dropEdit();
  void scrolled();
  void syncDetails();
  void followMaster(bool force);
  std::vector<Value> masterKey() const;
  void detachMaster();

  std::string orderOperand(int col) const;
  int compareRows(int rowA, const std::vector<Cell>& cellsB, long long rowidB) const;
  // The first of rows [0, count) in index order for which cmp(row) is not
  // below the key (cmp < 0: the row sorts before the key).
  template <typename Cmp>
  static int lowerBoundRow(int count, Cmp cmp) {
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
  bool matches(int row, const std::vector<int>& fields, const std::vector<std::optional<Value>>& values,
               const LocateOptions& o) const;
  std::optional<Value> coerce(int col, const Value& v) const;
  int findRow(std::string_view fieldNames, const std::vector<Value>& values, const LocateOptions& o,
              std::vector<int>* fieldsOut) const;
  Value currentValue(int col) const;
  void setFieldValue(int col, const Value& v);
  Value storeValue(int col, const Value& v) const;
  void refreshLookups(int keyCol);

  // Tells every linked control, unless controls are off; a link that an
  // earlier one removed is not told.
  template <typename F>
  void notify(F f) {
    if (disabled_ > 0 || links_.empty()) return;
    auto copy = links_;
    for (TableLink* l : copy)
      if (std::find(links_.begin(), links_.end(), l) != links_.end()) f(l);
  }

  Database* db_;
  std::string name_;
  std::vector<Col> cols_;
  int storedCount_ = 0;
  std::unordered_map<std::string, int> byName_;
  std::string locateNames_;
  std::vector<int> locateFields_;
  std::vector<LookupDef> lookups_;
  std::vector<int> pkCols_;
  std::vector<int> orderCols_;  // the index fields, then the primary key
  std::string indexNames_;
  std::string filterText_;
  bool filtered_ = false;
  bool rangeSet_ = false;
  std::vector<Value> rangeStart_, rangeEnd_;
  Table* master_ = nullptr;
  std::vector<std::string> masterNames_, detailNames_;
  std::vector<Table*> details_;
  std::vector<Value> boundKey_;
  bool detailsPending_ = false;

  // How the view is read (its order is the row id's when the table's integer
  // key leads it), a row read back after a post, and a new row written.
  RowStore::Reads reads_;
  std::string rowSql_, insertSql_;
  // One row of the view asked of SQLite: the view's rows ("... WHERE view")
  // and its order; in row-id order, the rows after and before an id.
  std::string seekSql_, orderSql_, nextSql_, priorSql_;
  // The statements of seekRow made for this view (so made once each, and
  // prepared once by the connection): by the fields asked, which of their
  // values are NULL, and whether a NULL text also matches ''.
  struct SeekStatement {
    std::vector<int> fields;
    std::vector<char> nulls;
    bool blankTextAsEmpty = false;
    std::string sql;
  };
  std::vector<SeekStatement> seeks_;
  std::vector<Value> whereBinds_;
  size_t linkOffset_ = 0;
  // The last count of countRows(): of which view, on the file as it was.
  struct LastCount {
    std::string sql;
    std::vector<Value> binds;
    Database::ChangeStamp stamp;
    int rows = 0;
  };
  mutable LastCount lastCount_;

  RowStore rows_;
  std::vector<char> indexLeads_;  // by field: it leads an index of the table
  Pending pending_ = Pending::None;
  int cur_ = 0;
  bool bof_ = true, eof_ = true;

  TableState state_ = TableState::Inactive;
  std::vector<Value> buf_;
  std::vector<char> changed_;
  int insertPos_ = -1;
  bool readOnly_ = false;
  bool exclusive_ = false;
  int disabled_ = 0;
  bool stateChangedWhileDisabled_ = false;
  std::vector<TableLink*> links_;
  std::vector<FieldEvent> onChange_;
  std::vector<std::pair<std::string, FieldEvent>> onChangeByName_;
};

}  // namespace db
