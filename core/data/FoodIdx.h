// The food index: an in-memory copy of the naming and classification columns
// of the food table "Fd", one entry per row in the table's order, so that the
// food search, the rankings, the diet-type conversion and the line parser find
// foods by code or name and count their uses without touching the table. It
// holds no nutrient values.
//
// Loading from the table (BuildFoodIndex, or FoodTableLoad when the data
// module opens) is one step and the lookups another; FoodIndexAssign sets the
// index from entries made elsewhere. Use counts change in memory during the
// run; SaveFoodUseCounts writes back every count that differs from what the
// table holds, 0 included.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/KMBKon.h"
#include "core/data/DM2Schema.h"
#include "core/data/FoodValueCache.h"
#include "platform/State.h"

namespace db {
class Database;
class Table;
}

struct TFoodIdxRec {
  std::uint8_t Group = 0;        // "食品群"
  ShortStr<kd::FoodReadingBytes> Reading;          // "食品名読み"
  ShortStr<kd::FoodFacilityNameBytes> FacilityName;  // "施設食品名"
  ShortStr<46> StdName;          // "食品名", its first 46 bytes
  ShortStr<8> Code;              // "食品ｺ-ﾄﾞ"
  ShortStr<kd::FoodSCodeBytes> SCode;  // "SCODE1"
  std::int32_t UseCount = 0;     // "出現回数"
  std::uint8_t FacilityClass = 0;  // "施設食品分類"
  ShortStr<24> Memo;             // "施設食品メモ", its first 24 bytes
  float WasteRate = 0;           // "廃棄率" (FoodEntryRead only)
  std::int16_t PrintFlag = 0;    // "PRINTF"
  std::int16_t Position = 0;     // the entry's index, in copies from FoodEntryGet

  bool operator==(const TFoodIdxRec&) const = default;
};

// The foods in memory, owned by this unit: the index and the foods' values
// that the nutrient sums read. Written by the data module's opening
// (FoodTableLoad through core/data/DM2), by FoodIndexAssign, by the food
// table's handlers below, by FoodIdxRename, and by the screens that count a
// food's uses (evaluation/foods/KseShoEd, planning/pickers/kSeShoKu). Empty
// until the data module opens. Read in the sums' and searches' loops, so the
// accessor is inline.
struct TFoodIndex {
  // FoodIdxCount entries in the table's order and one spare zero entry at the end.
  std::vector<TFoodIdxRec> FoodIdx = std::vector<TFoodIdxRec>(1);
  int FoodIdxCount = 0;
  // The program's values cache, which the sums use when no other is given
  // (FoodValueCache.h): filled with the index, kept in step with the food
  // table by the data module (a posted food row replaces its entry).
  TFoodValueCache FoodValues;
};
inline TFoodIndex& foodIndex() { return state::owned<TFoodIndex>("TFoodIndex"); }

// The index from every row of the table's view, in its order (the table is
// opened when closed; its controls are disabled meanwhile).
void BuildFoodIndex(db::Table& fd);
// The index from entries made elsewhere; their use counts count as stored.
void FoodIndexAssign(std::vector<TFoodIdxRec> entries);

// The food table read once, as the data module opens it: one statement over
// every row makes both the index entries, in the order and with the values
// BuildFoodIndex gives them on the table, and the foods' values for the sums,
// as FoodValueCacheLoad fills them (in the order of the codes' stored bytes).
// The number of foods. Throws db::Error as either would; then neither
// entries nor values change.
int FoodTableLoad(db::Database& db, std::vector<TFoodIdxRec>& entries, TFoodValueCache& values);

// The row of a code read from the table itself, waste rate included (the
// secondary code stays empty); the table is left on that row. A zero entry
// when the code is not there.
TFoodIdxRec FoodEntryRead(db::Table& fd, std::string_view code);

// Exact comparisons (a code with trailing blanks does not match); -1 or a
// zero entry when there is none.
int FoodIdxOfCode(std::string_view code);
TFoodIdxRec FoodEntryFind(std::string_view code);
TFoodIdxRec FoodEntryGet(int i);
std::string FoodCodeOfName(std::string_view facilityName);
// The first entry from `from` on whose reading begins with the text; -1 when none.
int FoodIdxOfReading(std::string_view reading, int from = 0);

// Writes the entry's reading and facility name into its row of the table.
// False when the code is not in the table.
bool FoodNamesSave(db::Table& fd, const TFoodIdxRec& entry);
// The facility's own name and reading of a code's entry, once the table holds
// them (FoodNamesSave); every screen that renames a facility food goes
// through it. False when the code has no entry.
bool FoodIdxRename(std::string_view code, std::string_view facilityName, std::string_view reading);

// For the food table's before-post handler: when an existing row is being
// changed, its entry (found by the code the row had) takes the row's group,
// names, code, use count, class, memo and print flag.
void FoodIdxRowPosting(db::Table& fd);
// For the food table's after-post and after-delete handlers: a new row (a
// copy among them) is added after the last entry, a deleted food's entry is
// emptied where it stands, so that no position held by a list (ranking,
// favourites) moves to another food.
void FoodIdxRowPosted(db::Table& fd);
void FoodIdxFoodDeleted(std::string_view code);

// Keeps the index in step with the data module, which builds it when it opens
// (FoodTableLoad): the routines above and below listen to an edited row about
// to be posted and the module closing. The program's wiring calls this before
// it creates the data module.
void FoodIdxListen();

// Writes every use count that differs from the table's, 0 included, in one
// transaction. The number of rows written.
int SaveFoodUseCounts(db::Table& fd);
