/*
 * Turns rows of the food table into TFoodValues and keeps them in a vector, with an index from
 * code to position. Loading and refreshing check the field positions first, because rows are read
 * by number, then pass rows through FoodValuesOfRow to Put. Find points into the vector, so a
 * later Put, Remove or load can invalidate its result.
 */
#include "core/data/FoodValueCache.h"

#include "core/records/KMBKonEiyou.h"
#include "foundation/text/PbasStr.h"
#include "platform/db/Database.h"

namespace {

std::string_view fieldText(const std::vector<std::string>& f, int n) {
  return n >= 0 && static_cast<std::size_t>(n) < f.size() ? std::string_view(f[static_cast<std::size_t>(n)])
                                                          : std::string_view();
}

}  // namespace

int FoodGroupBin(int Group, int GroupS) {
  // The first matching entry wins. For group 6, GroupS 3 fails the entry that needs 1, passes the
  // next because it is not 1, and gives bin 7.
  for (const auto& b : FoodGroupBins) {
    if (b.Group != Group) continue;
    if (b.GroupS == -1 || (b.GroupS == 1 && GroupS == 1) || (b.GroupS == 0 && GroupS != 1)) return b.Bin;
  }
  return 0;
}

std::string FoodGroupBinLabel(int Bin, bool Long) {
  for (const auto& b : FoodGroupBins)
    if (b.Bin == Bin) return Long ? b.Long : b.Short;
  return {};
}

TFoodValues FoodValuesOfRow(const std::vector<std::string>& Fields) {
  TFoodValues v;
  v.Code = TrimBlanksW(fieldText(Fields, fd::Code));
  v.Group = LooseToInt(fieldText(Fields, fd::Group));
  v.GroupS = LooseToInt(fieldText(Fields, fd::GroupS));
  v.Waste = LooseToInt(fieldText(Fields, fd::Waste));
  v.CalcFlag = LooseToInt(fieldText(Fields, fd::CalcFlag));
  for (int n = fd::FirstValue; n <= fd::LastValue; ++n) v.SetField(n, TblFieldValue(fieldText(Fields, n)));
  v.Bin = FoodGroupBin(v.Group, v.GroupS);
  return v;
}

void TFoodValueCache::Clear() {
  foods_.clear();
  index_.clear();
}

void TFoodValueCache::Put(TFoodValues Food) {
  Food.Bin = FoodGroupBin(Food.Group, Food.GroupS);
  Food.Item[0] = 0.0;
  if (auto it = index_.find(Food.Code); it != index_.end()) {
    foods_[it->second] = std::move(Food);
    return;
  }
  // The size before the push is the new position. The index is filled first because the push moves
  // Food.Code away.
  index_.emplace(Food.Code, foods_.size());
  foods_.push_back(std::move(Food));
}

bool TFoodValueCache::Remove(std::string_view Code) {
  auto it = index_.find(Code);
  if (it == index_.end()) return false;
  const std::size_t pos = it->second;
  index_.erase(it);
  // The last food fills the gap, so the order of Foods() changes: of four foods, removing position
  // 1 moves the one at 3 there and sets its index to 1.
  if (pos + 1 != foods_.size()) {
    foods_[pos] = std::move(foods_.back());
    index_[foods_[pos].Code] = pos;
  }
  foods_.pop_back();
  return true;
}

const TFoodValues* TFoodValueCache::Find(std::string_view Code) const {
  auto it = index_.find(Code);
  return it == index_.end() ? nullptr : &foods_[it->second];
}

void FoodValueFieldsCheck(db::Database& Db) {
  CheckFieldPositions(Db, "Fd",
                      {{fd::Code, "食品ｺ-ﾄﾞ"}, {fd::Group, "食品群"}, {fd::GroupS, "食品群s"}, {fd::Waste, "廃棄率"},
                       {fd::FirstValue, "ｴﾈﾙｷﾞ-"}, {fd::LastNutrient, "食塩相当量"}, {fd::LastValue, "E1"},
                       {fd::CalcFlag, "栄養計算Ｆ"}});
}

int FoodValueCacheLoad(db::Database& Db, TFoodValueCache& Cache) {
  FoodValueFieldsCheck(Db);
  const auto rows = ReadTableRows(Db, "Fd", "食品ｺ-ﾄﾞ");
  TFoodValueCache fresh;
  fresh.Reserve(rows.size());
  // Rows with the same trimmed code end as one entry with the later row's values, so the count
  // returned can be below the number of rows.
  for (const auto& row : rows) fresh.Put(FoodValuesOfRow(row));
  Cache = std::move(fresh);
  return static_cast<int>(Cache.Size());
}

bool FoodValueCacheRefresh(db::Database& Db, TFoodValueCache& Cache, std::string_view Code) {
  FoodValueFieldsCheck(Db);
  const auto rows = ReadTableRows(Db, "Fd", {}, "食品ｺ-ﾄﾞ", Code);
  if (rows.empty()) {
    Cache.Remove(Code);
    return false;
  }
  Cache.Put(FoodValuesOfRow(rows.front()));
  return true;
}
