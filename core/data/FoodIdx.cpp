#include "core/data/FoodIdx.h"
#include <algorithm>

#include "core/data/DM2.h"
#include "core/data/DM2Fields.h"
#include "core/seams/Events.h"
#include "platform/db/ControlsOff.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

std::vector<TFoodIdxRec> FoodIdx(1);
int FoodIdxCount = 0;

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
  FoodIdxCount = static_cast<int>(entries.size());
  FoodIdx = std::move(entries);
  FoodIdx.emplace_back();
  storedCounts.resize(static_cast<std::size_t>(FoodIdxCount));
  for (int i = 0; i < FoodIdxCount; ++i) storedCounts[static_cast<std::size_t>(i)] = FoodIdx[static_cast<std::size_t>(i)].UseCount;
}

TFoodIdxRec FoodEntryRead(db::Table& fd, std::string_view code) {
  if (!fd.active()) fd.open();
  fd.first();
  if (code.empty() || !fd.locate(fCode, {db::Value(std::string(code))})) return {};
  TFoodIdxRec e = entryOfRow(fd);
  e.WasteRate = static_cast<float>(fd.fieldByName(fWaste).asFloat());
  return e;
}

int FoodIdxOfCode(std::string_view code) {
  for (int i = 0; i < FoodIdxCount; ++i)
    if (FoodIdx[static_cast<std::size_t>(i)].Code == code) return i;
  return -1;
}

TFoodIdxRec FoodEntryFind(std::string_view code) {
  const int i = FoodIdxOfCode(code);
  return i < 0 ? TFoodIdxRec{} : FoodEntryGet(i);
}

TFoodIdxRec FoodEntryGet(int i) {
  if (i < 0 || i >= static_cast<int>(FoodIdx.size())) return {};
  TFoodIdxRec e = FoodIdx[static_cast<std::size_t>(i)];
  e.Position = static_cast<std::int16_t>(i);
  return e;
}

std::string FoodCodeOfName(std::string_view facilityName) {
  for (int i = 0; i < FoodIdxCount; ++i)
    if (FoodIdx[static_cast<std::size_t>(i)].FacilityName == facilityName) return FoodIdx[static_cast<std::size_t>(i)].Code;
  return {};
}

int FoodIdxOfReading(std::string_view reading, int from) {
  if (reading.empty()) return -1;
  for (int i = std::max(from, 0); i < FoodIdxCount; ++i) {
    const std::string& r = FoodIdx[static_cast<std::size_t>(i)].Reading.str();
    if (r.compare(0, reading.size(), reading) == 0 && cp932::isCharStart(r, reading.size())) return i;
  }
  return -1;
}

bool FoodNamesSave(db::Table& fd, const TFoodIdxRec& entry) {
  if (!fd.active()) fd.open();
  db::ControlsOff off(fd);
  try {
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

void FoodIdxRowPosting(db::Table& fd) {
  if (fd.state() != db::TableState::Edit) return;
  // The entry of the code the row has in the table, before this edit: rows
  // inserted or deleted during the run have moved the positions.
  std::string oldCode;
  {
    db::Query q(fd.database(), "SELECT " + db::quoteIdent(fCode) + " FROM " + db::quoteIdent(fd.tableName()) +
                                   " WHERE rowid = ?");
    q.bind(1, db::Value(fd.bookmark()));
    if (!q.step() || q.columnIsNull(0)) return;
    oldCode = std::string(q.columnText(0));
  }
  const int i = FoodIdxOfCode(oldCode);
  if (i < 0) return;
  TFoodIdxRec& e = FoodIdx[static_cast<std::size_t>(i)];
  const TFoodIdxRec row = entryOfRow(fd);
  e.Group = row.Group;
  e.Reading = row.Reading;
  e.FacilityName = row.FacilityName;
  e.StdName = row.StdName;
  e.Code = row.Code;
  // The uses counted during the run stand unless the edit itself changed the
  // stored count: renaming a food must not drop them.
  std::int32_t& stored = storedCounts[static_cast<std::size_t>(i)];
  if (row.UseCount != stored) e.UseCount = row.UseCount;
  e.FacilityClass = row.FacilityClass;
  e.Memo = row.Memo;
  e.PrintFlag = row.PrintFlag;
  stored = row.UseCount;
}

int SaveFoodUseCounts(db::Table& fd) {
  db::Database& dbase = fd.database();
  const std::string sql = "UPDATE " + db::quoteIdent(fd.tableName()) + " SET " + db::quoteIdent(fUseCount) +
                          " = ? WHERE " + db::quoteIdent(fCode) + " = ?";
  int written = 0;
  std::vector<int> changed;
  {
    db::Transaction tx(dbase);
    for (int i = 0; i < FoodIdxCount; ++i) {
      const TFoodIdxRec& e = FoodIdx[static_cast<std::size_t>(i)];
      if (e.UseCount == storedCounts[static_cast<std::size_t>(i)] || e.Code.empty()) continue;
      db::Query q(dbase, sql);
      q.bind(1, db::Value(e.UseCount));
      q.bind(2, db::Value(e.Code.str()));
      if (q.run() > 0) {
        ++written;
        changed.push_back(i);
      }
    }
    tx.commit();
  }
  for (int i : changed) storedCounts[static_cast<std::size_t>(i)] = FoodIdx[static_cast<std::size_t>(i)].UseCount;
  if (written > 0 && fd.active()) fd.refresh();
  return written;
}

void FoodIdxListen() {
  CoreEvents& e = coreEvents();
  QObject::connect(&e, &CoreEvents::foodTableOpened, [](db::Table& fd) { BuildFoodIndex(fd); });
  QObject::connect(&e, &CoreEvents::foodRowEditing, [](db::Table& fd) { FoodIdxRowPosting(fd); });
  QObject::connect(&e, &CoreEvents::foodTableClosing, [](db::Table& fd) { SaveFoodUseCounts(fd); });
}
