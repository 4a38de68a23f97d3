/*
 * Fills and searches the in-memory food index, keeps it in step with edits of the food table and
 * writes counted uses back. FoodIndexAssign installs the entries together with storedCounts, which
 * runs parallel to them; FoodTableLoad leaves the index alone and hands its entries to the caller.
 * The gap between an entry's UseCount and its stored count decides both what is written back and
 * which count survives a row edit. Edited entries are overwritten in place, new ones appended and
 * deleted ones blanked, so a position keeps its meaning until the index is assigned anew.
 */
#include "core/data/FoodIdx.h"
#include <algorithm>
#include <unordered_map>

#include "core/data/DM2Fields.h"
#include "core/data/FoodValueCache.h"
#include "core/seams/Events.h"
#include "platform/Text.h"
#include "platform/db/ControlsOff.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace {

constexpr const char* fGroup = fn::ShokuhinGun;
constexpr const char* fReading = fn::ShokuhinMeiYomi;
constexpr const char* fFacilityName = fn::ShisetsuShokuhinMei;
constexpr const char* fStdName = fn::ShokuhinMei;
constexpr const char* fCode = fn::ShokuhinCode;
constexpr const char* fSCode = fn::SCODE1;
constexpr const char* fUseCount = fn::ShutsugenKaisuu;
constexpr const char* fClass = fn::ShisetsuShokuhinBunrui;
constexpr const char* fMemo = fn::ShisetsuShokuhinMemo;
constexpr const char* fWaste = fn::HaikiRitsu;
constexpr const char* fPrint = fn::PRINTF;

// The use count of each entry as the table holds it, so that a write-back
// sends exactly the counts that changed.
std::vector<std::int32_t> storedCounts;

std::string text(db::Table& t, const char* field) {
  const db::Value v = t.fieldByName(field).value();
  return v.isNull() ? std::string() : v.toText();
}

// The entry of the table's current row (or the row being edited).
TFoodIdxRec entryOfRow(db::Table& t) {
  // SCode, WasteRate and Position keep their defaults here; a caller that needs one of them sets
  // it afterwards.
  TFoodIdxRec e;
  e.Group = static_cast<std::uint8_t>(t.fieldByName(fGroup).asInteger());
  e.Reading = text(t, fReading);
  e.FacilityName = text(t, fFacilityName);
  e.StdName = text(t, fStdName);
  e.Code = text(t, fCode);
  e.UseCount = t.fieldByName(fUseCount).asInteger();
  e.FacilityClass = static_cast<std::uint8_t>(t.fieldByName(fClass).asInteger());
  e.Memo = text(t, fMemo);
  e.PrintFlag = static_cast<std::int16_t>(t.fieldByName(fPrint).asInteger());
  return e;
}

// A field's whole number as the table cursor gives it (db::Field::asInteger),
// from the value read by a statement.
int integerOf(const db::Value& v, const char* field) {
  switch (v.kind()) {
    case db::Value::Kind::Null: return 0;
    case db::Value::Kind::Int: return static_cast<int>(v.intValue());
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    case db::Value::Kind::Real: return static_cast<int>(db::roundHalfEven(v.realValue()));
    case db::Value::Kind::Text:
      if (txt::trimSpace(v.text()).empty()) return 0;
      if (auto i = db::parseInteger(v.text())) return static_cast<int>(*i);
      // Text that is no integer is tried as a number and rounded by the same rule; what fails both
      // throws, which ends the load.
      if (auto d = db::parseNumber(v.text())) return static_cast<int>(db::roundHalfEven(*d));
      throw db::Error("'" + v.text() + "' is not a valid integer value of field " + field);
  }
  // Reached only by a kind the switch does not list, which counts as 0.
  return 0;
}

std::string textOf(const db::Value& v) { return v.isNull() ? std::string() : v.toText(); }

}  // namespace

void BuildFoodIndex(db::Table& fd) {
  if (!fd.active()) fd.open();
  std::vector<TFoodIdxRec> entries;
  entries.reserve(static_cast<std::size_t>(fd.recordCount()));
  {
    db::ControlsOff off(fd);
    for (fd.first(); !fd.eof(); fd.next()) {
      TFoodIdxRec e = entryOfRow(fd);
      e.SCode = text(fd, fSCode);
      entries.push_back(std::move(e));
    }
  }
  FoodIndexAssign(std::move(entries));
}

void FoodIndexAssign(std::vector<TFoodIdxRec> entries) {
  TFoodIndex& x = foodIndex();
  // The count is taken before the move empties the argument and before the spare entry is added,
  // so it covers real foods only.
  x.FoodIdxCount = static_cast<int>(entries.size());
  x.FoodIdx = std::move(entries);
  x.FoodIdx.emplace_back();
  storedCounts.resize(static_cast<std::size_t>(x.FoodIdxCount));
  // Every old stored count is overwritten, so a SaveFoodUseCounts straight after this finds no
  // difference and writes nothing.
  for (int i = 0; i < x.FoodIdxCount; ++i) storedCounts[static_cast<std::size_t>(i)] = x.FoodIdx[static_cast<std::size_t>(i)].UseCount;
}

int FoodTableLoad(db::Database& db, std::vector<TFoodIdxRec>& entries, TFoodValueCache& values) {
  FoodValueFieldsCheck(db);
  const std::vector<db::FieldDef>& defs = db.schema(kd::Fd).fields;
  const int n = static_cast<int>(defs.size());
  auto column = [&](const char* name) {
    // The position in the schema serves as the column number of the SELECT * below, which returns
    // the fields in table order.
    for (int c = 0; c < n; ++c)
      if (defs[static_cast<std::size_t>(c)].name == name) return c;
    throw db::Error("table " + std::string(kd::Fd) + " has no field " + name);
  };
  const int cGroup = column(fGroup), cReading = column(fReading), cFacilityName = column(fFacilityName),
            cStdName = column(fStdName), cCode = column(fCode), cSCode = column(fSCode), cUseCount = column(fUseCount),
            cClass = column(fClass), cMemo = column(fMemo), cPrint = column(fPrint);
  // The rows in the cursor's order of the table (its key in CP932 order,
  // then the row id); beside each, its place in the order of the code's
  // stored bytes, in which the value cache has always been filled. That
  // order is the key's own index: read apart, it costs no sort.
  const std::string code = db::quoteIdent(fCode);
  const std::string table = db::quoteIdent(kd::Fd);
  std::unordered_map<long long, long long> placeOfRow;
  {
    db::Query byBytes(db, "SELECT rowid FROM " + table + " ORDER BY " + code);
    for (long long place = 1; byBytes.step(); ++place) placeOfRow.emplace(byBytes.columnInt(0), place);
  }
  // The rowid follows the n fields and so is column n: with 3 fields, columns 0 to 2 are the
  // fields and 3 is the rowid.
  db::Query q(db, "SELECT *, rowid FROM " + table + " ORDER BY " + db::collated(code) + ", rowid");
  std::vector<TFoodIdxRec> index;
  std::vector<std::pair<long long, TFoodValues>> foods;
  std::vector<db::Value> row(static_cast<std::size_t>(n));
  std::vector<std::string> texts(static_cast<std::size_t>(n) + 1);  // by field number, as FoodValuesOfRow reads them
  while (q.step()) {
    for (int c = 0; c < n; ++c) {
      db::Value& v = row[static_cast<std::size_t>(c)];
      v = q.column(c);
      // Field c goes to slot c + 1, and slot 0 stays empty.
      texts[static_cast<std::size_t>(c) + 1] = v.toText();
    }
    auto at = [&](int c) -> const db::Value& { return row[static_cast<std::size_t>(c)]; };
    TFoodIdxRec e;
    e.Group = static_cast<std::uint8_t>(integerOf(at(cGroup), fGroup));
    e.Reading = textOf(at(cReading));
    e.FacilityName = textOf(at(cFacilityName));
    e.StdName = textOf(at(cStdName));
    e.Code = textOf(at(cCode));
    e.UseCount = integerOf(at(cUseCount), fUseCount);
    e.FacilityClass = static_cast<std::uint8_t>(integerOf(at(cClass), fClass));
    e.Memo = textOf(at(cMemo));
    e.PrintFlag = static_cast<std::int16_t>(integerOf(at(cPrint), fPrint));
    e.SCode = textOf(at(cSCode));
    index.push_back(std::move(e));
    // The index entries stay in the cursor's order, while each food's values carry their place in
    // byte order for the sort below.
    foods.emplace_back(placeOfRow.at(q.columnInt(n)), FoodValuesOfRow(texts));
  }
  std::sort(foods.begin(), foods.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  TFoodValueCache fresh;
  fresh.Reserve(foods.size());
  for (auto& f : foods) fresh.Put(std::move(f.second));
  // Both results are built in locals and moved out only here, so an exception further up leaves
  // the caller's objects as they were.
  entries = std::move(index);
  values = std::move(fresh);
  return static_cast<int>(values.Size());
}

TFoodIdxRec FoodEntryRead(db::Table& fd, std::string_view code) {
  if (!fd.active()) fd.open();
  // This runs before the code is tested, so an empty code leaves the table on its first row.
  fd.first();
  if (code.empty() || !fd.locate(fCode, {db::Value(std::string(code))})) return {};
  TFoodIdxRec e = entryOfRow(fd);
  e.WasteRate = static_cast<float>(fd.fieldByName(fWaste).asFloat());
  return e;
}

int FoodIdxOfCode(std::string_view code) {
  const TFoodIndex& x = foodIndex();
  // The scan stops before the spare entry, but an empty code would match the first blanked entry
  // of a deleted food, so callers that may hold an empty code test for it first.
  for (int i = 0; i < x.FoodIdxCount; ++i)
    if (x.FoodIdx[static_cast<std::size_t>(i)].Code == code) return i;
  return -1;
}

TFoodIdxRec FoodEntryFind(std::string_view code) {
  const int i = FoodIdxOfCode(code);
  // A code that is not found gives Position 0, the same as the first food, so test Code rather
  // than Position.
  return i < 0 ? TFoodIdxRec{} : FoodEntryGet(i);
}

TFoodIdxRec FoodEntryGet(int i) {
  const TFoodIndex& x = foodIndex();
  // The bound is the vector's size, not FoodIdxCount, so the spare entry can be read too: with 3
  // foods, index 3 gives an empty entry with Position 3 and index 4 a default one.
  if (i < 0 || i >= static_cast<int>(x.FoodIdx.size())) return {};
  TFoodIdxRec e = x.FoodIdx[static_cast<std::size_t>(i)];
  e.Position = static_cast<std::int16_t>(i);
  return e;
}

std::string FoodCodeOfName(std::string_view facilityName) {
  const TFoodIndex& x = foodIndex();
  // When foods share a facility name, the first in index order gives the code.
  for (int i = 0; i < x.FoodIdxCount; ++i)
    if (x.FoodIdx[static_cast<std::size_t>(i)].FacilityName == facilityName) return x.FoodIdx[static_cast<std::size_t>(i)].Code;
  return {};
}

int FoodIdxOfReading(std::string_view reading, int from) {
  // An empty text is a prefix of every reading and would match whatever entry comes first.
  if (reading.empty()) return -1;
  const TFoodIndex& x = foodIndex();
  for (int i = std::max(from, 0); i < x.FoodIdxCount; ++i) {
    const std::string& r = x.FoodIdx[static_cast<std::size_t>(i)].Reading.str();
    // The match must also end on a character boundary of the stored reading; otherwise a text
    // ending in the first byte of a two-byte character would match half a character.
    if (r.compare(0, reading.size(), reading) == 0 && cp932::isCharStart(r, reading.size())) return i;
  }
  return -1;
}

bool FoodNamesSave(db::Table& fd, const TFoodIdxRec& entry) {
  if (!fd.active()) fd.open();
  db::ControlsOff off(fd);
  try {
    // The return comes before edit, so a missing code leaves no edit open.
    if (entry.Code.empty() || !fd.locate(fCode, {db::Value(entry.Code.str())})) return false;
    fd.edit();
    fd.fieldByName(fReading).setAsString(entry.Reading);
    fd.fieldByName(fFacilityName).setAsString(entry.FacilityName);
    fd.post();
    fd.flushBuffers();
    return true;
  } catch (...) {
    fd.cancel();  // before the controls come on again, so that they show the row as stored
    throw;
  }
}

// Changes the index only; the table and storedCounts stay as they are.
bool FoodIdxRename(std::string_view code, std::string_view facilityName, std::string_view reading) {
  const int i = FoodIdxOfCode(code);
  if (i < 0) return false;
  TFoodIdxRec& e = foodIndex().FoodIdx[static_cast<std::size_t>(i)];
  e.FacilityName = facilityName;
  e.Reading = reading;
  return true;
}

void FoodIdxRowPosting(db::Table& fd) {
  // Inserted rows have no entry yet and are left to FoodIdxRowPosted.
  if (fd.state() != db::TableState::Edit) return;
  // The entry of the code the row has in the table, before this edit: rows
  // inserted or deleted during the run have moved the positions.
  std::string oldCode;
  {
    // The old code is read from the database by rowid, because the table's own field may already
    // hold the new one.
    db::Query q(fd.database(), "SELECT " + db::quoteIdent(fCode) + " FROM " + db::quoteIdent(fd.tableName()) +
                                   " WHERE rowid = ?");
    q.bind(1, db::Value(fd.bookmark()));
    if (!q.step() || q.columnIsNull(0)) return;
    oldCode = std::string(q.columnText(0));
  }
  const int i = FoodIdxOfCode(oldCode);
  if (i < 0) return;
  TFoodIdxRec& e = foodIndex().FoodIdx[static_cast<std::size_t>(i)];
  const TFoodIdxRec row = entryOfRow(fd);
  // The fields are copied one by one, since assigning the whole row would clear SCode, which
  // entryOfRow does not read, and overwrite the uses counted so far.
  e.Group = row.Group;
  e.Reading = row.Reading;
  e.FacilityName = row.FacilityName;
  e.StdName = row.StdName;
  e.Code = row.Code;
  // The uses counted during the run stand unless the edit itself changed the
  // stored count: renaming a food must not drop them.
  std::int32_t& stored = storedCounts[static_cast<std::size_t>(i)];
  // With a stored count of 5 and 8 counted in memory, a rename posts 5 again and the 8 stays; an
  // edit that sets the count to 2 makes it 2.
  if (row.UseCount != stored) e.UseCount = row.UseCount;
  e.FacilityClass = row.FacilityClass;
  e.Memo = row.Memo;
  e.PrintFlag = row.PrintFlag;
  // Set only after the comparison above. In the rename case it stays 5, so the 8 is still written
  // back later.
  stored = row.UseCount;
}

void FoodIdxRowPosted(db::Table& fd) {
  TFoodIdxRec e = entryOfRow(fd);
  // An edited row ends here too: FoodIdxRowPosting has already given its entry the new code, so
  // the code is found and nothing is added twice.
  if (e.Code.empty() || FoodIdxOfCode(e.Code.str()) >= 0) return;
  e.SCode = text(fd, fSCode);
  TFoodIndex& x = foodIndex();
  x.FoodIdx.insert(x.FoodIdx.begin() + x.FoodIdxCount, e);  // before the spare zero entry
  // Brings the counts to the old number of entries, so that the new count lands at the same
  // position as its entry. With 3 foods both go to position 3, and the spare entry moves to 4.
  storedCounts.resize(static_cast<std::size_t>(x.FoodIdxCount));
  storedCounts.push_back(e.UseCount);
  // Raised last, because the insert position and the resize both use the old count.
  ++x.FoodIdxCount;
}

void FoodIdxFoodDeleted(std::string_view code) {
  const int i = code.empty() ? -1 : FoodIdxOfCode(code);
  // FoodIdxCount still includes the blanked entry; SaveFoodUseCounts passes over it because its
  // code is empty.
  if (i >= 0) foodIndex().FoodIdx[static_cast<std::size_t>(i)] = TFoodIdxRec{};
}

int SaveFoodUseCounts(db::Table& fd) {
  db::Database& dbase = fd.database();
  const std::string sql = "UPDATE " + db::quoteIdent(fd.tableName()) + " SET " + db::quoteIdent(fUseCount) +
                          " = ? WHERE " + db::quoteIdent(fCode) + " = ?";
  const TFoodIndex& x = foodIndex();
  int written = 0;
  std::vector<int> changed;
  {
    db::Transaction tx(dbase);
    for (int i = 0; i < x.FoodIdxCount; ++i) {
      const TFoodIdxRec& e = x.FoodIdx[static_cast<std::size_t>(i)];
      if (e.UseCount == storedCounts[static_cast<std::size_t>(i)] || e.Code.empty()) continue;
      db::Query q(dbase, sql);
      q.bind(1, db::Value(e.UseCount));
      q.bind(2, db::Value(e.Code.str()));
      // A code that matches no row is not counted as written, and its stored count stays
      // different, so the next save tries it again.
      if (q.run() > 0) {
        ++written;
        changed.push_back(i);
      }
    }
    tx.commit();
  }
  // The stored counts follow only after the commit; if the transaction fails, the differences
  // remain for a later save.
  for (int i : changed) storedCounts[static_cast<std::size_t>(i)] = x.FoodIdx[static_cast<std::size_t>(i)].UseCount;
  // The statements bypass the table's cursor, so an open table is refreshed to show the new
  // counts.
  if (written > 0 && fd.active()) fd.refresh();
  return written;
}

// Call this once: each call adds further connections, and after a second one every event would run
// its handler twice. New and deleted rows are not connected here, so the table's handlers must
// call FoodIdxRowPosted and FoodIdxFoodDeleted themselves.
void FoodIdxListen() {
  CoreEvents& e = coreEvents();
  QObject::connect(&e, &CoreEvents::foodRowEditing, [](db::Table& fd) { FoodIdxRowPosting(fd); });
  QObject::connect(&e, &CoreEvents::foodTableClosing, [](db::Table& fd) { SaveFoodUseCounts(fd); });
}
