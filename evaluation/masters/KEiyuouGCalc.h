// The requirement of a diet type without its dialog: the day's 32 nutrient
// values and 12 food-group amounts of one person, from the reference-intake
// tables or, for energy and protein, from the body weight, and the average
// over a group of persons. The dialog (KEiyuouG.h) and the diet-type master
// read and write the three program-wide values here.
#pragma once
#include "core/records/KMBKonEiyou.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace db {
class Database;
}

// The current requirement: nutrient items 1..32 and food groups 1..12 (index
// 0 unused), and the correction ratios in percent.
inline constexpr int ShoyouItemCount = 32;
inline constexpr int ShoyouGroupCount = 12;
using TShoyouEiyou = std::array<float, ShoyouItemCount + 1>;
using TShoyouShg = std::array<std::int32_t, ShoyouGroupCount + 1>;
extern TShoyouEiyou ShoyouEiyou;
extern TShoyouShg ShoyouShg;

// ShoyouHosei: fat energy ratio, carbohydrate energy ratio, fish ratio,
// coloured-vegetable ratio. Only the carbohydrate ratio enters a calculation.
enum THoseiIndex { hoFat = 0, hoCarbohydrate = 1, hoFish = 2, hoColouredVeg = 3 };
extern std::array<float, 4> ShoyouHosei;
inline constexpr std::array<float, 4> ShoyouHoseiDefaults = {30, 50, 50, 50};

// Methods: 1 the table as it stands, 2 energy and protein from the weight.
inline constexpr int MethodTable = 1;
inline constexpr int MethodWeight = 2;

// Activity factors of the energy from the weight, by activity level 0..4, in
// tenths (1.0, 1.3, 1.5, 1.7, 1.9): exact, so that an exact hundred stays one.
inline constexpr int ActivityFactorTenths[] = {10, 13, 15, 17, 19};
// Requirement food group k <- field of "SGun6".
inline constexpr int FoodGroupFieldOf[ShoyouGroupCount + 1] = {0, 8, 9, 7, 10, 6, 11, 12, 14, 15, 13, 16, 17};

// The one person of Rec (its age code, height, weight and target weight)
// into ShoyouEiyou. Throws db::Error when a reference table is missing.
// The fat energy ratio is the table's, or ShoyouHosei's where the table has
// none. Returns the items (1..ShoyouItemCount) whose source the reference
// table does not hold: no value, which a screen leaves as it stood.
std::vector<int> ShoyouEiyouCalc(db::Database& Db, const TShoyouryuM& Rec, bool UseStandardWeight, int Method);
// The food groups of Rec's age code into ShoyouShg; returns the groups the
// table holds no value for.
std::vector<int> ShoyouShgCalc(db::Database& Db, const TShoyouryuM& Rec);

// One person of a group grid, as typed: age, sex, activity, height, weight.
struct TGroupPerson {
  std::string Age, Sex, Activity, Height, Weight;
};
// The rows that take part: 1..n, n being the last row whose sex is not blank.
int GroupLastRow(const std::vector<TGroupPerson>& Rows);
// The average of the complete rows (age above 0, sex and activity at least 1)
// of rows 1..GroupLastRow into ShoyouEiyou (real division) and ShoyouShg
// (integer division). The number of rows counted; with none the values stay
// as they were.
int ShoyouGroupCalc(db::Database& Db, const std::vector<TGroupPerson>& Rows, bool UseStandardWeight, int Method);
