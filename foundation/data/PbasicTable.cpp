/*
 * Works on table cursors: filters, keyword searches, next free codes, copying and deleting a
 * master row with its detail lines, packing, and the alias setup. The helpers move the cursor they
 * are given, so values are read before a move, and bookmarks bring the cursor back where a caller
 * needs its row. Copying or deleting a master with its details runs in one transaction, committed
 * once both tables are done; after a deletion the tables are packed.
 */
#include "foundation/data/PbasicTable.h"

#include "foundation/basic/Dialogs.h"
#include "foundation/text/PbasStr.h"
#include "foundation/basic/Pbasic.h"
#include "platform/Cp932.h"
#include "platform/Text.h"
#include "platform/db/AliasRegistry.h"
#include "platform/db/ControlsOff.h"
#include "platform/db/Database.h"


namespace {

// The confirmation dialog with Yes and No of the posting question.
bool askYesNoConfirm(const std::string& text) {
  Dialogs::Request r;
  r.kind = Dialogs::Kind::Message;
  r.type = Dialogs::MsgType::Confirmation;
  r.caption = programPaths().AppTitle;
  r.text = text;
  r.buttons = Dialogs::BtnYes | Dialogs::BtnNo;
  return Dialogs::ask(r).code == Dialogs::Yes;
}

bool locateValue(db::Table& table, const std::string& keyField, const db::Value& value) {
  db::ControlsOff off(table);
  table.first();
  return table.locate(keyField, {value});
}

// keyList names the field to search and then the words: "NAME,abc,def" looks in NAME for abc and
// def. The two field objects read the current row, so they follow the cursor through the loop.
int collect(db::Table& table, int quiet, const std::string& resultField, const std::string& keyList,
            std::vector<std::string>& list, bool all) {
  list.clear();
  const std::string fieldName(txt::trimControls(txt::split(keyList, ',')[0]));
  db::ControlsOff off(table, quiet == 1);
  db::Field field = table.fieldByName(fieldName);
  db::Field result = table.fieldByName(resultField);
  const std::vector<std::string> words = KeyListWords(keyList);
  for (table.first(); !table.eof(); table.next())
    if (KeywordsMatch(field.asString(), words, all)) list.push_back(result.asString());
  return static_cast<int>(list.size());
}

// The number is padded with zeros to the width: prefix "19", number 43 and width 3 give "19043". A
// number past the limit gives an empty text, not a code one digit too long.
std::string numbered(const std::string& prefix, long long n, int width) {
  const long long limit = width == 3 ? 999 : 99;
  if (n < 1 || n > limit) return {};
  return prefix + txt::format("%.*lld", width, n);
}

// The detail's own link field is preferred; without one the first index field serves, CODE out of
// "CODE;LINE". With neither it throws, since the deletion needs a field to select by.
std::string detailLinkField(db::Table& detail) {
  if (!detail.detailFieldNames().empty()) return detail.detailFieldNames()[0];
  const std::string& idx = detail.indexFieldNames();
  const std::string first = idx.substr(0, idx.find(';'));
  if (first.empty()) throw db::Error("table " + detail.tableName() + ": no link field to delete its rows by");
  return first;
}

// Auto-increment fields are left out, so a copy does not take over its source's number; lookup
// fields are not written either.
void copyStoredFields(const std::vector<db::Value>& values, db::Table& target) {
  for (int i = 0; i < target.fieldCount() && i < static_cast<int>(values.size()); ++i) {
    db::Field f = target.field(i);
    if (!f.isAutoInc() && !f.isLookup()) f.setValue(values[i]);
  }
}

std::vector<db::Value> storedValues(db::Table& t) {
  std::vector<db::Value> v;
  for (int i = 0; i < t.fieldCount(); ++i)
    if (!t.field(i).isLookup()) v.push_back(t.field(i).value());
  return v;
}

void openForPack(db::Table& t) {
  if (!t.active()) t.openExclusive();
  t.checkBrowseMode();
}

// Only a table in exclusive mode is closed and opened again; one that was open shared all along is
// not touched.
void reopenShared(db::Table& t) {
  if (t.exclusive()) {
    t.close();
    t.open();
  }
}

}  // namespace

// --- filters and lookups ---------------------------------------------------

int TableFilterOn(db::Table& table, const std::string& filterText) {
  TableFilterSet(table, filterText);
  return table.recordCount();
}

void TableFilterSet(db::Table& table, const std::string& filterText) {
  table.setFilter(filterText);
  table.setFiltered(true);
}

void TableFilterOff(db::Table& table) {
  table.setFiltered(false);
  table.setFilter("");
}

// Both ends belong to the range. One blank bound gives an empty expression, not a range open on
// that side.
std::string FilterExpr(const std::string& field, const std::string& from, const std::string& to) {
  if (from.empty() || to.empty()) return {};
  return "( (" + field + ">=" + db::quoteFilterText(from) + ") and (" + field + "<=" + db::quoteFilterText(to) +
         ") ) ";
}

std::string StarLeft(const std::string& value) {
  const size_t star = value.find('*');  // "*" is never a trail byte
  if (star == std::string::npos) return value;
  return std::string(txt::trimControls(std::string_view(value).substr(0, star)));
}

// "10*20" gives the middle, (10 + 20) / 2 = 15. A value with no star or with a second one comes
// back unchanged.
std::string StarMidValue(const std::string& value) {
  const size_t star = value.find('*');
  if (star == std::string::npos || value.find('*', star + 1) != std::string::npos) return value;
  return FloatText((LooseToFloat(value.substr(0, star)) + LooseToFloat(value.substr(star + 1))) / 2);
}

bool TableLocate(db::Table& table, const std::string& keyField, const std::string& value) {
  return locateValue(table, keyField, db::Value(value));
}

// Item 0 is the field name, so the words start at item 1: "NAME,abc,,def" gives abc and def. A
// blank item 1 gives no words whatever follows, and KeywordsMatch then accepts each row.
std::vector<std::string> KeyListWords(std::string_view keyList) {
  const std::vector<std::string_view> items = txt::split(keyList, ',');
  std::vector<std::string> words;
  if (items.size() < 2 || txt::trimControls(items[1]).empty()) return words;
  for (size_t i = 1; i < items.size(); ++i) {
    const std::string_view w = txt::trimControls(items[i]);
    if (!w.empty()) words.emplace_back(w);
  }
  return words;
}

bool KeywordsMatch(std::string_view text, const std::vector<std::string>& words, bool all) {
  if (words.empty()) return true;
  for (const std::string& w : words) {
    const bool has = PosOfNth(w, text, 0) > 0;  // on whole characters
    // One word can settle it: with all set, the first one missing answers false; otherwise the
    // first one found answers true. When the loop runs out, either every word was found or none
    // was, so all itself is the answer.
    if (all != has) return has;
  }
  return all;
}

int TableCollectByKeywords(db::Table& table, int quiet, const std::string& resultField, const std::string& keyList,
                           std::vector<std::string>& list) {
  return collect(table, quiet, resultField, keyList, list, false);
}

int TableCollectAllKeywords(db::Table& table, int quiet, const std::string& resultField, const std::string& keyList,
                            std::vector<std::string>& list) {
  return collect(table, quiet, resultField, keyList, list, true);
}

// Finds the largest code of a group by a scan and counts on from it. Kinds 0 to 2 filter by the
// prefix and clear the table's filter afterwards, so one set earlier by the caller is gone; other
// kinds scan under the filter as it stands. The current row's code is read first because the scan
// moves the cursor.
std::string TableNextCode(db::Table& table, const std::string& field, int kind) {
  db::Field f = table.fieldByName(field);
  const std::string code = f.asString();
  // Kind 2 is the food master's own group "19", whatever the current row.
  const std::string prefix = kind == 0   ? cp932::cutBytes(code, 5)
                             : kind == 1 ? cp932::cutBytes(code, 2)
                             : kind == 2 ? std::string("19")
                                         : std::string();
  std::string largest;
  {
    db::ControlsOff off(table);
    const bool filter = kind >= 0 && kind <= 2;
    if (filter) {
      std::string pattern = prefix;
      pattern += '*';
      TableFilterOn(table, "[" + field + "]=" + db::quoteFilterText(pattern));
    }
    try {
      for (table.first(); !table.eof(); table.next()) {
        const std::string c = f.asString();
        if (c > largest) largest = c;  // byte order, as the codes compare
      }
    } catch (...) {
      // The filter comes off on the error path too, or the table would go on showing one group.
      if (filter) TableFilterOff(table);
      throw;
    }
    if (filter) TableFilterOff(table);
  }
  const std::string m = largest.empty() ? prefix : largest;
  auto mid = [&m](size_t pos, size_t n) { return pos < m.size() ? m.substr(pos, n) : std::string(); };
  switch (kind) {
    case 0: return NextCode(m, "a");  // "" once the 6th character is used up
    // With "12107" as the largest, 107 + 1 gives "12108"; after "12999" the result is empty.
    case 1: return numbered(cp932::cutBytes(m, 2), LooseToInt(mid(2, 3)) + 1, 3);
    case 2: return numbered("19", LooseToInt(mid(2, 3)) + 1, 3);
    case 3:
    case 7: {
      // Only the first two digits count on: "12345" gives "13001", and a largest code starting
      // with 99 gives an empty result.
      const std::string next = numbered("", LooseToInt(mid(0, 2)) + 1, 2);
      return next.empty() ? next : next + "001";
    }
    default: return {};
  }
}

// --- changes ---------------------------------------------------------------------

void TableFlush(db::Table& table) {
  if (table.active()) table.flushBuffers();
}

void TableDeleteFlush(db::Table& table) {
  table.deleteRecord();
  TableFlush(table);
}

void TablePostFlush(db::Table& table) {
  // An empty table in Browse state has no row to edit or post.
  if (table.state() == db::TableState::Browse && table.isEmpty()) return;
  table.edit();
  table.post();
  TableFlush(table);
}

bool TablePostAsk(db::Table& table) {
  if (askYesNoConfirm("デ－タを登録しますか？")) {
    TablePostFlush(table);
    return true;
  }
  table.cancel();
  return false;
}

// Mode 2 appends; any other mode inserts at the row after the current one, hence the step forward
// first.
void TableInsertBlank(db::Table& table, int mode) {
  db::ControlsOff off(table);
  table.next();
  if (mode == 2)
    table.append();
  else
    table.insert();
}

void TableCopyRecord(db::Table& table, int mode) {
  // Taken before the cursor moves to another row. The new row is left unposted for the caller.
  const std::vector<db::Value> values = storedValues(table);
  table.next();
  if (mode == 2)
    table.append();
  else
    table.insert();
  copyStoredFields(values, table);
}

void TableCopyRecordTo(db::Table& source, db::Table& target) {
  const std::vector<db::Value> values = storedValues(source);
  source.next();
  target.append();
  copyStoredFields(values, target);
}

int DeleteDetailRows(const db::Value& key, db::Table& detail) {
  int n = 0;
  {
    db::ControlsOff off(detail);
    try {
      n = detail.deleteWhere(detailLinkField(detail), key);
    } catch (...) {
      TableFlush(detail);
      throw;
    }
  }
  TableFlush(detail);
  return n;
}

// Code 3 inserts the copy after stepping past the source row, code 4 appends it. Codes outside 1
// to 5 do nothing.
void MasterDetailOp(db::Table& master, db::Table& detail, const std::string& keyField, const std::string& linkField,
                    int code) {
  switch (code) {
    case 1: TableInsertBlank(master, 1); break;
    case 2: TableInsertBlank(master, 2); break;
    case 3:
    case 4: CopyWithDetails(master, detail, master.fieldByName(keyField).value(), code, keyField, linkField); break;
    case 5: DeleteCurrentWithDetails(master, detail, master.fieldByName(keyField).value(), keyField); break;
    default: break;
  }
}

bool CopyWithDetails(db::Table& master, db::Table& detail, const db::Value& key, int code, const std::string& keyField,
                     const std::string& linkField) {
  master.checkBrowseMode();
  if (key.isNull() || !locateValue(master, keyField, key)) return false;
  db::Database& base = master.database();
  db::Transaction tx(base);
  TableCopyRecord(master, code == 3 ? 0 : 2);
  master.post();
  // Read after the post, from the stored row; an auto-increment key was not copied, so it differs
  // from the source's.
  const db::Value newKey = master.fieldByName(keyField).value();
  const db::Table::Bookmark newRow = master.bookmark();
  // The source lines are read apart from the detail view: that view follows
  // the master only while the master's controls are enabled.
  db::Table lines(base, detail.tableName());
  lines.setIndexFieldNames(linkField);
  lines.setRange({key}, {key});
  lines.open();
  for (lines.first(); !lines.eof(); lines.next()) {
    const std::vector<db::Value> values = storedValues(lines);
    detail.append();
    copyStoredFields(values, detail);
    // The copied values carry the source's key, so the link is set after them.
    detail.fieldByName(linkField).setValue(newKey);
    detail.post();
  }
  tx.commit();
  master.gotoBookmark(newRow);
  return true;
}

// An ask of 1 shows the question; other values delete without one. A key that is not found ends
// with false before anything is deleted. The commit comes only after both the details and the
// master row are gone.
bool DeleteWithDetails(db::Table& master, db::Table& detail, const db::Value& key, const std::string& keyField,
                       int ask) {
  if (ask == 1 && !ShowYesNoCancelBox("削除しますか？")) return false;
  if (!locateValue(master, keyField, key)) return false;
  {
    db::Transaction tx(master.database());
    DeleteDetailRows(key, detail);
    TableDeleteFlush(master);
    tx.commit();
  }
  PackTablePair(master, detail);
  return true;
}

void DeleteCurrentWithDetails(db::Table& master, db::Table& detail, const db::Value& key,
                              const std::string& keyField) {
  db::Table::Bookmark neighbour = 0;
  if (master.recordCount() > 1) {
    const db::Table::Bookmark here = master.bookmark();
    const int rec = master.recNo();
    // The next row, or the previous one when the last is current: row 3 of 5 leads to 4, and so
    // does row 5. Its bookmark is taken beforehand, while the position can still be worked out
    // from the current row; 0 stands for no neighbour.
    master.setRecNo(rec < master.recordCount() ? rec + 1 : rec - 1);
    neighbour = master.bookmark();
    master.gotoBookmark(here);
  }
  DeleteWithDetails(master, detail, key, keyField, 1);
  if (neighbour) master.gotoBookmark(neighbour);
}

// Goes through the rows the cursor shows, so an active filter limits what is deleted.
// progress.start gets the row count, step gets the number deleted so far, and finish is called
// after success and after an error in the deletion alike.
int DeleteAllShownWithDetails(db::Table& master, db::Table& detail, const std::string& keyField,
                              const DeleteProgress& progress) {
  int done = 0;
  {
    db::ControlsOff off(master);
    if (progress.start) progress.start(master.recordCount());
    try {
      db::Field key = master.fieldByName(keyField);
      db::Transaction tx(master.database());
      // From the last row back: each row is deleted by its identity, so a
      // row whose key is blank goes as well; a pass that deletes nothing ends
      // the loop.
      while (!master.isEmpty()) {
        master.last();
        const int before = master.recordCount();
        const db::Value k = key.value();
        if (!k.isNull()) DeleteDetailRows(k, detail);
        master.deleteRecord();
        if (master.recordCount() >= before) break;
        ++done;
        if (progress.step) progress.step(done);
      }
      tx.commit();
    } catch (...) {
      if (progress.finish) progress.finish();
      throw;
    }
    if (progress.finish) progress.finish();
  }
  PackTablePair(master, detail);
  return done;
}

// Each table is closed and opened exclusively to be emptied, then opened again in shared mode; the
// commit comes after both.
void EmptyTablePair(db::Table& master, db::Table& detail) {
  db::Transaction tx(master.database());
  for (db::Table* t : {&detail, &master}) {
    t->close();
    t->openExclusive();
    t->emptyTable();
    t->close();
    t->open();
  }
  tx.commit();
}

// Both tables are open before the single vacuum of the master's database, and only afterwards do
// the exclusive ones go back to shared mode.
void PackTablePair(db::Table& master, db::Table& detail) {
  openForPack(detail);
  openForPack(master);
  master.database().vacuum();
  reopenShared(detail);
  reopenShared(master);
}

void PackTable(db::Table& table) {
  openForPack(table);
  table.database().vacuum();
  reopenShared(table);
}

// --- the database alias -------------------------------------------------------

bool BdeAliasSetup(const std::string& alias, const std::string& path) {
  db::AliasRegistry reg;
  if (!reg.exists(alias)) return reg.add(alias, path, "PARADOX");
  const auto current = reg.path(alias);
  if (current && db::AliasRegistry::samePath(*current, path)) return true;
  // A changed path answers false, as a failed change does; only the message tells the two apart.
  // True means that the alias was added or already pointed at the path.
  if (!BdeAliasSetPath(alias, path)) return false;
  ShowAbortBox("ＢＤＥ ｴﾘｱｽ名を変更しました。");
  return false;
}

bool BdeAliasSetPath(const std::string& alias, const std::string& path) { return db::AliasRegistry().setPath(alias, path); }
