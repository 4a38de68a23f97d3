#include "evaluation/masters/KEiyuouGCalc.h"

#include "foundation/text/PbasStr.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <cmath>

namespace {

// The weight energy and protein are computed from: a target weight above 1
// wins, then the standard weight of an obese person when asked for.
double requirementWeight(const TShoyouryuM& Rec, const TBodyIndex& Bi, bool UseStandardWeight) {
  if (Rec.TargetWeight > 1) return Rec.TargetWeight;
  if (Bi.HimanDo > 0 && UseStandardWeight) return Bi.StdWeight;
  return Rec.Weight;
}

int activityFactorTenths(int Activity) {
  return Activity >= 0 && Activity < static_cast<int>(std::size(ActivityFactorTenths)) ? ActivityFactorTenths[Activity]
                                                                                      : 10;
}

// Weight x basal value per kg x activity factor, cut to whole kcal: the
// basal value (one decimal in the table) and the factor as exact tenths, and
// a product that is a whole number in decimals is not cut below it.
long long weightEnergy(double weight, float basalPerKg, int activity) {
  const long long basalTenths = std::llround(static_cast<double>(basalPerKg) * 10.0);
  // A weight kept in single precision (53.3 is 53.29999...) as its decimals.
  const double kg = std::round(weight * 10000.0) / 10000.0;
  const double kcal = kg * static_cast<double>(basalTenths * activityFactorTenths(activity)) / 100.0;
  return static_cast<long long>(std::trunc(kcal + 1e-7));
}

// The code of the pregnancy (sex 3) or lactation (sex 4) additions of an age code.
std::string additionCode(const TShoyouryuM& Rec) {
  if ((Rec.Sex != 3 && Rec.Sex != 4) || Rec.AgeCode.size() < 2) return {};
  return Rec.AgeCode.substr(0, 2) + (Rec.Sex == 3 ? "13" : "14");
}

}  // namespace

TRequirementAnswer ShoyouEiyouCalc(db::Database& Db, const TShoyouryuM& Rec, bool UseStandardWeight, int Method,
                                   const TShoyouHosei& Hosei) {
  const TBodyIndex bi = CalcBodyIndex(Rec.Weight, Rec.Height);
  NipponE6Load(Db, Rec.AgeCode);
  TRequirementAnswer answer;
  TShoyouEiyou& items = answer.Value.Eiyou;
  items[4] = nutrientItems().RefIntake[10];
  const float fatRatio = nutrientItems().RefIntake[11] > 0 ? nutrientItems().RefIntake[11] : Hosei[hoFat];
  // What the table does not hold: the energy's source (and what follows from
  // the energy), the protein of method 1, the items read as they stand.
  std::vector<int>& missing = answer.MissingItems;
  if (!(nutrientItems().RefIntake[Method == MethodWeight ? 8 : 9] > 0)) missing.insert(missing.end(), {1, 5, 6, 7});
  if (Method != MethodWeight && !(nutrientItems().RefIntake[10] > 0)) missing.push_back(4);
  for (int i = 8; i <= ShoyouItemCount; ++i)
    if (!(nutrientItems().RefIntake[static_cast<std::size_t>(i + 4)] > 0)) missing.push_back(i);
  for (int i = 8; i <= ShoyouItemCount; ++i)
    items[static_cast<std::size_t>(i)] = nutrientItems().RefIntake[static_cast<std::size_t>(i + 4)];

  const long double w = requirementWeight(Rec, bi, UseStandardWeight);
  long long energy = 0;
  if (Method == MethodWeight) {
    energy = weightEnergy(static_cast<double>(w), nutrientItems().RefIntake[8], Rec.Activity);
    energy = energy / 100 * 100;
  } else {
    energy = static_cast<long long>(std::trunc(nutrientItems().RefIntake[9]));
  }
  if (const std::string add = additionCode(Rec); !add.empty()) {
    NipponE6Load(Db, add);
    energy += static_cast<long long>(std::trunc(nutrientItems().RefIntake[9]));
    for (int i = 8; i <= ShoyouItemCount; ++i)
      items[static_cast<std::size_t>(i)] += nutrientItems().RefIntake[static_cast<std::size_t>(i + 4)];
  }
  const long double e = static_cast<long double>(energy);
  items[1] = static_cast<float>(energy);
  items[2] = 2000;
  items[3] = 10;
  if (Method == MethodWeight) items[4] = static_cast<float>(RoundInt(w * 1.01L));
  items[5] = static_cast<float>(RoundInt(e * (fatRatio / 100.0L) / 9.0L));
  items[6] = static_cast<float>(RoundInt(e * (Hosei[hoCarbohydrate] / 100.0L) / 4.0L));
  items[7] = static_cast<float>(RoundInt(e * 10.0L / 1000.0L));
  std::sort(missing.begin(), missing.end());
  return answer;
}

TRequirementAnswer ShoyouShgCalc(db::Database& Db, const TShoyouryuM& Rec) {
  TRequirementAnswer answer;
  SGun6Load(Db, Rec.AgeCode);
  for (int k = 1; k <= ShoyouGroupCount; ++k) {
    const std::int32_t amount = nutrientItems().RefGroupAmount[static_cast<std::size_t>(FoodGroupFieldOf[k])];
    answer.Value.Shg[static_cast<std::size_t>(k)] = amount;
    if (!(amount > 0)) answer.MissingGroups.push_back(k);
  }
  return answer;
}

int GroupLastRow(const std::vector<TGroupPerson>& Rows) {
  for (int r = static_cast<int>(Rows.size()); r > 0; --r)
    if (!TrimBlanksW(Rows[static_cast<std::size_t>(r - 1)].Sex).empty()) return r;
  return 0;
}

TRequirementAnswer ShoyouGroupCalc(db::Database& Db, const std::vector<TGroupPerson>& Rows, bool UseStandardWeight,
                                   int Method, const TShoyouHosei& Hosei) {
  const int n = GroupLastRow(Rows);
  std::array<double, ShoyouItemCount + 1> sums{};
  std::array<long long, ShoyouGroupCount + 1> groupSums{};
  int count = 0;
  for (int r = 0; r < n; ++r) {
    const TGroupPerson& p = Rows[static_cast<std::size_t>(r)];
    TShoyouryuM rec;
    rec.Age = static_cast<float>(LooseToFloat(p.Age));
    rec.Sex = LooseToInt(TrimBlanksW(p.Sex));
    rec.Activity = LooseToInt(p.Activity);
    rec.Height = static_cast<float>(LooseToFloat(p.Height));
    rec.Weight = static_cast<float>(LooseToFloat(p.Weight));
    rec.TargetWeight = 0;
    rec.AgeCode = MakeAgeCode(rec.Sex, rec.Activity, rec.Age);
    if (!(rec.Age > 0) || rec.Sex < 1 || rec.Activity <= 0) continue;  // "空の欄の有るNoは、計算の対象外です。"
    const TShoyouEiyou items = ShoyouEiyouCalc(Db, rec, UseStandardWeight, Method, Hosei).Value.Eiyou;
    const TShoyouShg groups = ShoyouShgCalc(Db, rec).Value.Shg;
    for (int i = 1; i <= ShoyouItemCount; ++i) sums[static_cast<std::size_t>(i)] += items[static_cast<std::size_t>(i)];
    for (int k = 1; k <= ShoyouGroupCount; ++k) groupSums[static_cast<std::size_t>(k)] += groups[static_cast<std::size_t>(k)];
    ++count;
  }
  // With none counted nothing ran and nothing is divided.
  TRequirementAnswer answer;
  answer.Persons = count;
  if (count == 0) return answer;
  for (int i = 1; i <= ShoyouItemCount; ++i)
    answer.Value.Eiyou[static_cast<std::size_t>(i)] = static_cast<float>(sums[static_cast<std::size_t>(i)] / count);
  for (int k = 1; k <= ShoyouGroupCount; ++k)
    answer.Value.Shg[static_cast<std::size_t>(k)] =
        static_cast<std::int32_t>(groupSums[static_cast<std::size_t>(k)] / count);
  return answer;
}
