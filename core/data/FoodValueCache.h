// The nutrient values of every food in memory, read once from the food table,
// so that a sum looks each line's food up by code and never goes to the table
// per line or per item. The data module keeps it in step with the food table
// (a posted food row replaces its entry).
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace db {
class Database;
}

// Field numbers of the food table "Fd" that the sums read.
namespace fd {
inline constexpr int Code = 1, Group = 5, GroupS = 6, Waste = 8, FirstValue = 9, LastNutrient = 46,
                     LastValue = 47, CalcFlag = 57, FieldCount = 63;
}

// The twelve food groups the sums bin a food's grams into (slot 41 + bin of
// the nutrient record), from the food's "食品群" and "食品群s".
struct TFoodGroupBin {
  int Group;        // "食品群"
  int GroupS;       // required "食品群s" (-1: any, 0: any other than 1)
  int Bin;
  const char* Short;
  const char* Long;
};
inline constexpr TFoodGroupBin FoodGroupBins[] = {
    {10, -1, 1, "魚", "魚"},      {11, -1, 2, "肉", "肉"},      {12, -1, 3, "卵", "卵"},
    {4, -1, 4, "豆", "豆"},       {13, -1, 5, "乳", "乳"},      {6, 1, 6, "緑", "緑菜"},
    {6, 0, 7, "淡", "淡菜"},      {7, -1, 8, "果", "果実"},     {1, -1, 9, "穀", "穀類"},
    {2, -1, 10, "芋", "芋"},      {3, -1, 11, "砂", "砂糖"},    {14, -1, 12, "油", "油脂"},
};
// The bin 1..12 of a food's "食品群" and "食品群s", 0 when the group has none.
int FoodGroupBin(int Group, int GroupS);
// Short and long label of bin 1..12 ("" otherwise).
std::string FoodGroupBinLabel(int Bin, bool Long = false);

// One food: its values per 100 g of edible part by food-table field number
// (fields 9..47, that is nutrient items 1..39), with the group, waste rate and
// exclusion flag. Values are already read by the sums' number rule.
struct TFoodValues {
  std::string Code;      // "食品ｺ-ﾄﾞ"
  int Group = 0;         // "食品群"
  int GroupS = 0;        // "食品群s"
  int Waste = 0;         // "廃棄率" (%)
  int CalcFlag = 0;      // "栄養計算Ｆ": 1 = left out of the sums
  int Bin = 0;           // food-group bin 0..12 (from Group and GroupS)
  std::array<double, 40> Item{};  // Item[i] = field i + 8, i = 1..39; Item[0] = 0

  double Field(int FieldNo) const {
    return FieldNo >= fd::FirstValue && FieldNo <= fd::LastValue ? Item[static_cast<std::size_t>(FieldNo - 8)] : 0.0;
  }
  void SetField(int FieldNo, double Value) {
    if (FieldNo >= fd::FirstValue && FieldNo <= fd::LastValue) Item[static_cast<std::size_t>(FieldNo - 8)] = Value;
  }
};

// Builds the entry of a food-table row given as the texts of its fields by
// number (Fields[n] = field n, 1..63; missing fields read as ""). A text that
// is not a number counts as the sums count it (TblFieldValue, KMBKonEiyou.h).
TFoodValues FoodValuesOfRow(const std::vector<std::string>& Fields);

class TFoodValueCache {
 public:
  void Clear();
  // Adds the food, or replaces the entry with the same code. The bin is set
  // from the group numbers.
  void Put(TFoodValues Food);
  bool Remove(std::string_view Code);
  void Reserve(std::size_t Count) {
    foods_.reserve(Count);
    index_.reserve(Count);
  }
  // The entry of a code, nullptr when there is none. Codes compare exactly.
  const TFoodValues* Find(std::string_view Code) const;
  std::size_t Size() const { return foods_.size(); }
  const std::vector<TFoodValues>& Foods() const { return foods_; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<TFoodValues> foods_;
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
};

// The program's cache, which the sums use when no other is given, is the
// food index's (foodIndex().FoodValues, FoodIdx.h).

// Fills Cache from every row of the food table "Fd" (read by field number)
// and returns the number of foods. Throws db::Error when the table is missing
// or its fields are not in their places; Cache is then left as it was.
int FoodValueCacheLoad(db::Database& Db, TFoodValueCache& Cache);
// The check of that load alone: throws db::Error when the fields the values
// are read from by number are not in their places.
void FoodValueFieldsCheck(db::Database& Db);
// Reads the row of one food again after it was posted or deleted: its entry
// is replaced, or removed when the row is gone. True when the food exists.
bool FoodValueCacheRefresh(db::Database& Db, TFoodValueCache& Cache, std::string_view Code);
