// The requirement cores on fixture reference rows: one person by the table and
// by the weight, the target and standard weights, the additions of pregnancy
// and lactation, a blank sex, the food-group map and the group average.
#include "evaluation/masters/KEiyuouGCalc.h"

#include "tests/evaluation/RequirementFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TShoyouryuM person(float age, int sex, int activity, float height, float weight, float target = 0) {
  TShoyouryuM r;
  r.Age = age;
  r.Sex = sex;
  r.Activity = activity;
  r.Height = height;
  r.Weight = weight;
  r.TargetWeight = target;
  r.AgeCode = MakeAgeCode(sex, activity, age);
  return r;
}

struct OneCase {
  const char* what;
  TShoyouryuM rec;
  bool useStd;
  int method;
  float energy, water, salt, protein, fat, carbohydrate, fibre, vitaminA, molybdenum;
};

TEST(RequirementCalc, OnePersonByTableAndByWeight) {
  testtools::RequirementDb fx;
  const OneCase cases[] = {
      // 60 x 21.7 x 1.5 = 1953, cut to 1900; protein round(60.6); carbohydrate 237.5 to the even 238.
      {"the worked example", person(30, 2, 2, 160, 60), false, MethodWeight, 1900, 2000, 10, 61, 53, 238, 19, 112, 136},
      // Fibre 19.5 goes to the even 20.
      {"method 1 as the table gives it", person(30, 2, 2, 160, 60), false, MethodTable, 1950, 2000, 10, 55, 54, 244, 20,
       112, 136},
      {"a target weight wins over the standard weight", person(30, 2, 2, 160, 70, 55), true, MethodWeight, 1700, 2000,
       10, 56, 47, 212, 17, 112, 136},
      // BMI 27.3: the standard weight 56.32 -> 1833 -> 1800, protein 56.88 -> 57.
      {"the standard weight of an obese person", person(30, 2, 2, 160, 70), true, MethodWeight, 1800, 2000, 10, 57, 50,
       225, 18, 112, 136},
      {"the current weight unless asked", person(30, 2, 2, 160, 70), false, MethodWeight, 2200, 2000, 10, 71, 61, 275,
       22, 112, 136},
      {"pregnancy adds energy and minerals, not protein", person(30, 3, 2, 160, 60), false, MethodWeight, 2250, 2000, 10,
       61, 62, 281, 22, 112 + 1012, 136 + 1036},
      {"lactation by the table", person(30, 4, 2, 160, 60), false, MethodTable, 2550, 2000, 10, 55, 71, 319, 26,
       112 + 2012, 136 + 2036},
      {"a blank sex", person(30, 0, 2, 160, 60), false, MethodTable, 0, 2000, 10, 0, 0, 0, 0, 0, 0},
      {"a blank sex by the weight", person(30, 0, 2, 160, 60), false, MethodWeight, 0, 2000, 10, 61, 0, 0, 0, 0, 0},
  };
  for (const OneCase& c : cases) {
    const TShoyouEiyou items = ShoyouEiyouCalc(fx.db, c.rec, c.useStd, c.method).Value.Eiyou;
    EXPECT_FLOAT_EQ(items[1], c.energy) << c.what;
    EXPECT_FLOAT_EQ(items[2], c.water) << c.what;
    EXPECT_FLOAT_EQ(items[3], c.salt) << c.what;
    EXPECT_FLOAT_EQ(items[4], c.protein) << c.what;
    EXPECT_FLOAT_EQ(items[5], c.fat) << c.what;
    EXPECT_FLOAT_EQ(items[6], c.carbohydrate) << c.what;
    EXPECT_FLOAT_EQ(items[7], c.fibre) << c.what;
    EXPECT_FLOAT_EQ(items[8], c.vitaminA) << c.what;
    EXPECT_FLOAT_EQ(items[32], c.molybdenum) << c.what;
  }
}

TEST(RequirementCalc, EveryItemAndEveryFoodGroupFromItsField) {
  testtools::RequirementDb fx;
  const TShoyouEiyou items = ShoyouEiyouCalc(fx.db, person(30, 2, 2, 160, 60), false, MethodTable).Value.Eiyou;
  for (int i = 8; i <= 32; ++i) EXPECT_FLOAT_EQ(items[static_cast<std::size_t>(i)], 100 + i + 4) << "item " << i;
  TShoyouShg groups = ShoyouShgCalc(fx.db, person(30, 2, 2, 160, 60)).Value.Shg;
  // 魚介類 <- 8, 肉類 <- 9, 卵類 <- 7, 豆 <- 10, 乳 <- 6, 有色野菜 <- 11, 他の野菜 <- 12,
  // 果実 <- 14, 穀類 <- 15, いも類 <- 13, 砂糖類 <- 16, 油脂類 <- 17.
  const std::int32_t want[13] = {0, 80, 90, 70, 100, 60, 110, 120, 140, 150, 130, 160, 170};
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(groups[static_cast<std::size_t>(k)], want[k]) << "group " << k;
  groups = ShoyouShgCalc(fx.db, person(30, 0, 2, 160, 60)).Value.Shg;
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(groups[static_cast<std::size_t>(k)], 0) << "blank sex, group " << k;
}

TEST(RequirementCalc, TheGroupAveragesItsCompleteRows) {
  testtools::RequirementDb fx;
  // Rows 1 and 3 complete, row 2 without its activity.
  const std::vector<TGroupPerson> rows = {
      {"30", "2", "2", "160", "60"}, {"40", "2", "", "160", "60"}, {"25", " 1 ", "3", "170", "65"}};
  TRequirementAnswer answer = ShoyouGroupCalc(fx.db, rows, false, MethodTable);
  EXPECT_EQ(answer.Persons, 2);
  EXPECT_FLOAT_EQ(answer.Value.Eiyou[1], (1950 + 2650) / 2.0f);
  EXPECT_FLOAT_EQ(answer.Value.Eiyou[4], (55 + 70) / 2.0f);  // 62.5: a real division
  EXPECT_EQ(answer.Value.Shg[1], (80 + 81) / 2);            // 80: truncated
  EXPECT_EQ(answer.Value.Shg[12], (170 + 171) / 2);

  // The last row with a sex bounds the rows, whatever the later rows hold.
  const std::vector<TGroupPerson> bounded = {{"30", "2", "2", "", ""}, {}, {}, {}, {"", "1", "", "", ""},
                                             {"25", "", "3", "170", "65"}, {"", " ", "", "", ""}};
  EXPECT_EQ(GroupLastRow(bounded), 5);
  answer = ShoyouGroupCalc(fx.db, bounded, false, MethodTable);
  EXPECT_EQ(answer.Persons, 1);
  EXPECT_FLOAT_EQ(answer.Value.Eiyou[1], 1950);

  // No row counts: nothing ran and nothing is divided by zero; the value is
  // zero, and the dialog keeps what it shows.
  const std::vector<TGroupPerson> none = {{"30", "2", "", "", ""}, {"", "1", "2", "", ""}};
  answer = ShoyouGroupCalc(fx.db, none, false, MethodWeight);
  EXPECT_EQ(answer.Persons, 0);
  EXPECT_EQ(answer.Value, TRequirement{});
  EXPECT_EQ(ShoyouGroupCalc(fx.db, {}, false, MethodTable).Persons, 0);
}

}  // namespace

// Energy by the weight: weight x basal value x activity factor, cut to the
// hundred. Products that are an exact hundred in decimals stay that hundred.
TEST(RequirementCalc, AnExactHundredByTheWeightStaysAHundred) {
  testtools::RequirementDb fx;
  struct Case {
    int activity;
    float weight;
    float energy;
  };
  const Case cases[] = {
      {1, 125.0f, 3900},  // 125 x 24.0 x 1.3
      {4, 125.0f, 5700},  // 125 x 24.0 x 1.9
      {2, 50.0f, 1800},   // 50 x 24.0 x 1.5
      {3, 53.3f, 2100},   // 53.3 x 24.0 x 1.7 = 2174.64
  };
  for (const Case& c : cases) {
    const TShoyouryuM rec = person(20, 1, c.activity, 170, c.weight);
    db::Query gone(fx.db, "DELETE FROM \"NipponE6\" WHERE \"年齢CD\" = ?");
    gone.bind(1, db::Value(rec.AgeCode));
    gone.run();
    std::vector<db::Value> v(36);
    v[0] = db::Value(rec.AgeCode);
    v[7] = db::Value(std::string("24.0"));
    v[8] = db::Value(std::string("2650"));
    testtools::RefRowInsert(fx.db, "NipponE6", v);
    EXPECT_FLOAT_EQ(ShoyouEiyouCalc(fx.db, rec, false, MethodWeight).Value.Eiyou[1], c.energy) << c.activity << " " << c.weight;
  }
}

// The shipped tables are partial: a value the table does not hold is no
// value. The calculation names what it could not take, and the fat comes
// from the dialog's fat energy ratio where the table has none.
TEST(RequirementCalc, WhatTheTableDoesNotHoldIsNamedAndTheFatTakesTheBoxesRatio) {
  testtools::RequirementDb fx;
  const TShoyouHosei hosei = ShoyouHoseiDefaults;  // 脂肪ｴﾈﾙｷﾞ-比 30
  const TShoyouryuM rec = person(20, 1, 1, 170, 60);
  db::Query gone(fx.db, "DELETE FROM \"NipponE6\" WHERE \"年齢CD\" = ?");
  gone.bind(1, db::Value(rec.AgeCode));
  gone.run();
  std::vector<db::Value> v(36);
  v[0] = db::Value(rec.AgeCode);
  v[7] = db::Value(std::string("24.0"));
  v[8] = db::Value(std::string("2400"));  // energy; no protein, no fat ratio, no other item
  testtools::RefRowInsert(fx.db, "NipponE6", v);

  const TRequirementAnswer byTable = ShoyouEiyouCalc(fx.db, rec, false, MethodTable, hosei);
  std::vector<int> items = byTable.MissingItems;
  EXPECT_FLOAT_EQ(byTable.Value.Eiyou[1], 2400);
  EXPECT_FLOAT_EQ(byTable.Value.Eiyou[5], 80);  // 2400 x 30 % / 9
  // Another ratio in the box: 2400 x 25 % / 9 = 66.7.
  EXPECT_FLOAT_EQ(ShoyouEiyouCalc(fx.db, rec, false, MethodTable, {25, 50, 50, 50}).Value.Eiyou[5], 67);
  std::vector<int> expected = {4};
  for (int i = 8; i <= ShoyouItemCount; ++i) expected.push_back(i);
  EXPECT_EQ(items, expected);
  // By the weight the protein comes from the weight.
  items = ShoyouEiyouCalc(fx.db, rec, false, MethodWeight, hosei).MissingItems;
  EXPECT_EQ(std::count(items.begin(), items.end(), 4), 0);
  // No food-group row for the age code: every group is no value.
  const std::vector<int> groups = ShoyouShgCalc(fx.db, rec).MissingGroups;
  EXPECT_EQ(groups.size(), static_cast<std::size_t>(ShoyouGroupCount));
}
