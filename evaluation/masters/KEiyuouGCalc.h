// The requirement of a diet type without its dialog: the day's 32 nutrient
// values and 12 food-group amounts of one person, from the reference-intake
// tables or, for energy and protein, from the body weight, and the average
// over a group of persons. Each calculation returns its answer; the dialog
// (KEiyuouG.h) and the diet-type master hold the requirement they show.
#pragma once
#include "core/records/KMBKonEiyou.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace db {
class Database;
}

// A requirement: nutrient items 1..32 and food groups 1..12 (index 0 unused).
inline constexpr int ShoyouItemCount = 32;
inline constexpr int ShoyouGroupCount = 12;
using TShoyouEiyou = std::array<float, ShoyouItemCount + 1>;
using TShoyouShg = std::array<std::int32_t, ShoyouGroupCount + 1>;
struct TRequirement {
  TShoyouEiyou Eiyou{};  // the nutrient items
  TShoyouShg Shg{};      // the food-group amounts
  bool operator==(const TRequirement&) const = default;
};

// The correction ratios in percent, as the dialog's boxes hold them: fat
// energy ratio, carbohydrate energy ratio, fish ratio, coloured-vegetable
// ratio. Only the fat and carbohydrate ratios enter a calculation.
enum THoseiIndex { hoFat = 0, hoCarbohydrate = 1, hoFish = 2, hoColouredVeg = 3 };
using TShoyouHosei = std::array<float, 4>;
inline constexpr TShoyouHosei ShoyouHoseiDefaults = {30, 50, 50, 50};

// What a calculation answers: the requirement it reached (a person's items
// or food groups, or a group's average of both), the items (1..ShoyouItemCount)
// and food groups (1..ShoyouGroupCount) whose source the reference tables do
// not hold (no value, which a screen leaves as it stood), and for a group the
// number of rows counted.
struct TRequirementAnswer {
  TRequirement Value;
  std::vector<int> MissingItems;
  std::vector<int> MissingGroups;
  int Persons = 0;
};

// Methods: 1 the table as it stands, 2 energy and protein from the weight.
inline constexpr int MethodTable = 1;
inline constexpr int MethodWeight = 2;

// Activity factors of the energy from the weight, by activity level 0..4, in
// tenths (1.0, 1.3, 1.5, 1.7, 1.9): exact, so that an exact hundred stays one.
inline constexpr int ActivityFactorTenths[] = {10, 13, 15, 17, 19};
// Requirement food group k <- field of "SGun6".
inline constexpr int FoodGroupFieldOf[ShoyouGroupCount + 1] = {0, 8, 9, 7, 10, 6, 11, 12, 14, 15, 13, 16, 17};

// The nutrient items of the one person of Rec (its age code, height, weight
// and target weight): Value.Eiyou and MissingItems (the food groups stay 0).
// Throws db::Error when a reference table is missing. The fat energy ratio is
// the table's, or Hosei's where the table has none.
TRequirementAnswer ShoyouEiyouCalc(db::Database& Db, const TShoyouryuM& Rec, bool UseStandardWeight, int Method,
                                   const TShoyouHosei& Hosei = ShoyouHoseiDefaults);
// The food groups of Rec's age code: Value.Shg and MissingGroups (the items
// stay 0).
TRequirementAnswer ShoyouShgCalc(db::Database& Db, const TShoyouryuM& Rec);

// One person of a group grid, as typed: age, sex, activity, height, weight.
struct TGroupPerson {
  std::string Age, Sex, Activity, Height, Weight;
};
// The rows that take part: 1..n, n being the last row whose sex is not blank.
int GroupLastRow(const std::vector<TGroupPerson>& Rows);
// The average of the complete rows (age above 0, sex and activity at least 1)
// of rows 1..GroupLastRow: the items by real division and the food groups by
// integer division, and Persons the number of rows counted. With none nothing
// is divided, the value is zero, and a screen keeps what it shows.
TRequirementAnswer ShoyouGroupCalc(db::Database& Db, const std::vector<TGroupPerson>& Rows, bool UseStandardWeight,
                                   int Method, const TShoyouHosei& Hosei = ShoyouHoseiDefaults);
