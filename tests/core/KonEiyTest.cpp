#include "core/data/FoodIdx.h"
#include "core/nutrients/KonEiy.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Six items: 1 energy (0 decimals), 2 protein (1), 3 salt (1), 4 calcium (0),
// 5 iron (2), 6 vitamin C (0); target fields of the diet type 20, 23, 22, 40,
// 0 (none) and 39.
constexpr const char* kItems =
    "*** 2\r\n"
    "01,エネルギー,ｴﾈﾙ,kcal,0,9,20,0\r\n"
    "02,たんぱく質,蛋白,g,1,10,23,0\r\n"
    "03,食塩相当量,塩分,g,1,11,22,0\r\n"
    "04,カルシウム,Ca,mg,0,12,40,0\r\n"
    "05,鉄,Fe,mg,2,13,0,0\r\n"
    "06,ビタミンC,VC,mg,0,14,39,0\r\n";

TFoodValues food(const char* code, int group, int groupS, std::initializer_list<double> items, int calcFlag = 0) {
  TFoodValues f;
  f.Code = code;
  f.Group = group;
  f.GroupS = groupS;
  f.CalcFlag = calcFlag;
  int i = 1;
  for (double v : items) f.Item[static_cast<std::size_t>(i++)] = v;
  return f;
}

TShokuShRow dietRow(const char* name, int day, int asa, int hiru, int yuu) {
  TShokuShRow r;
  r.Fields.assign(71, std::string());
  r.Fields[2] = name;
  r.Fields[14] = std::to_string(day);
  r.Fields[15] = std::to_string(asa);
  r.Fields[16] = std::to_string(hiru);
  r.Fields[17] = std::to_string(yuu);
  return r;
}

class KonEiy : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadNutrientItemsFromText(kItems);
  }
};

}  // namespace

TEST(FieldValue, TextsThatAreNotNumbersCountAsZeroOrTheirBracketedNumber) {
  struct Case { const char* text; double value; };
  constexpr Case kCases[] = {
      {"", 0},          {"  ", 0},         {"12", 12},        {" 3.5 ", 3.5},     {"12.34567", 12.3457},
      {"12.34565", 12.3456},  // a half: to the even neighbour
      {"12.34575", 12.3458},  {"12.345651", 12.3457}, {"0.00004", 0}, {"0.00005", 0}, {"0.00015", 0.0002},
      {"-1.5", -1.5},   {".5", 0.5},       {"3.", 3},         {"1e2", 100},       {"Tr", 0},
      {"(Tr)", 0},      {"-", 0},          {"(0)", 0},        {"(1.2)", 1.2},     {"( 7 )", 7},
      {"*", 0},         {"null", 0},       {"14.0+", 0},      {"1,5", 0},         {"(", 0},
      {"()", 0},        {"１２", 0},
  };
  for (const auto& c : kCases) EXPECT_DOUBLE_EQ(TblFieldValue(c.text), c.value) << c.text;
}

TEST(FoodGroups, BinsOfTheGroupNumbers) {
  struct Case { int group, groupS, bin; const char* label; };
  constexpr Case kCases[] = {
      {10, 0, 1, "魚"},  {11, 0, 2, "肉"},  {12, 0, 3, "卵"},  {4, 0, 4, "豆"},   {13, 0, 5, "乳"},
      {6, 1, 6, "緑菜"}, {6, 0, 7, "淡菜"}, {6, 2, 7, "淡菜"}, {7, 0, 8, "果実"}, {1, 0, 9, "穀類"},
      {2, 0, 10, "芋"},  {3, 0, 11, "砂糖"}, {14, 0, 12, "油脂"}, {10, 1, 1, "魚"},
      {5, 0, 0, ""},     {8, 0, 0, ""},     {9, 0, 0, ""},     {15, 0, 0, ""},    {17, 0, 0, ""},
      {19, 0, 0, ""},    {0, 0, 0, ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FoodGroupBin(c.group, c.groupS), c.bin) << c.group << "/" << c.groupS;
    EXPECT_EQ(FoodGroupBinLabel(c.bin, true), c.label) << c.bin;
  }
  EXPECT_EQ(FoodGroupBinLabel(6), "緑");
}

TEST(FoodCache, RowsEntriesAndReplacement) {
  std::vector<std::string> f(64);
  f[1] = "01001 ";
  f[5] = "6";
  f[6] = "1";
  f[8] = "15";
  f[9] = "343";
  f[12] = "Tr";
  f[13] = "(0.5)";
  f[46] = "0.1";
  f[47] = "2.5";  // field 47 feeds item 39
  f[51] = "7";    // a supplier number, never a value
  f[57] = "1";
  const TFoodValues v = FoodValuesOfRow(f);
  EXPECT_EQ(v.Code, "01001");
  EXPECT_EQ(v.Group, 6);
  EXPECT_EQ(v.Bin, 6);
  EXPECT_EQ(v.Waste, 15);
  EXPECT_EQ(v.CalcFlag, 1);
  EXPECT_DOUBLE_EQ(v.Field(9), 343);
  EXPECT_DOUBLE_EQ(v.Item[1], 343);
  EXPECT_DOUBLE_EQ(v.Field(12), 0);
  EXPECT_DOUBLE_EQ(v.Field(13), 0.5);
  EXPECT_DOUBLE_EQ(v.Item[38], 0.1);
  EXPECT_DOUBLE_EQ(v.Item[39], 2.5);
  EXPECT_DOUBLE_EQ(v.Field(51), 0);

  TFoodValueCache c;
  c.Put(v);
  c.Put(food("02", 1, 0, {100}));
  c.Put(food("03", 1, 0, {200}));
  EXPECT_EQ(c.Size(), 3u);
  c.Put(food("02", 11, 0, {150}));  // the same code replaces
  EXPECT_EQ(c.Size(), 3u);
  ASSERT_NE(c.Find("02"), nullptr);
  EXPECT_EQ(c.Find("02")->Bin, 2);
  EXPECT_DOUBLE_EQ(c.Find("02")->Item[1], 150);
  EXPECT_EQ(c.Find("2"), nullptr);
  EXPECT_TRUE(c.Remove("01001"));
  EXPECT_FALSE(c.Remove("01001"));
  EXPECT_EQ(c.Size(), 2u);
  ASSERT_NE(c.Find("03"), nullptr);  // moved into the freed place, still found
  EXPECT_DOUBLE_EQ(c.Find("03")->Item[1], 200);
}

TEST_F(KonEiy, SumsOfIngredientLines) {
  TFoodValueCache c;
  c.Put(food("fish", 10, 0, {120, 20, 0.3, 30, 1.25, 1}));
  c.Put(food("rice", 1, 0, {168, 2.5, 0, 3, 0.1, 0}));
  c.Put(food("spin", 6, 1, {18, 2.2, 0, 49, 2, 35}));
  c.Put(food("cabb", 6, 0, {21, 1.3, 0, 42, 0.3, 41}));
  c.Put(food("nuts", 5, 0, {600, 20, 0, 100, 3, 0}));    // no bin
  c.Put(food("cake", 15, 0, {300, 5, 0.5, 10, 0.5, 0}));  // no bin
  c.Put(food("salt", 17, 0, {0, 0, 99.5, 22, 0, 0}, 1));  // left out of the sums
  TFoodValues e1 = food("e1", 1, 0, {});
  e1.Item[39] = 10;
  c.Put(e1);

  const std::vector<TEiyouLine> lines = {
      {"fish", 80}, {"rice", 150}, {"spin", 60}, {"cabb", 40}, {"nuts", 10},
      {"cake", 50}, {"salt", 5},   {"none", 30}, {"e1", 20},
  };
  TEiyouRec r;
  r[54] = 9;  // the sum starts from zero
  ZaiLinesEiyouCal(c, lines, r);

  EXPECT_FLOAT_EQ(r[0], 0);
  EXPECT_NEAR(r[1], 0.8 * 120 + 1.5 * 168 + 0.6 * 18 + 0.4 * 21 + 0.1 * 600 + 0.5 * 300, 1e-3);
  EXPECT_NEAR(r[2], 0.8 * 20 + 1.5 * 2.5 + 0.6 * 2.2 + 0.4 * 1.3 + 0.1 * 20 + 0.5 * 5, 1e-4);
  EXPECT_NEAR(r[3], 0.8 * 0.3 + 0.5 * 0.5, 1e-5);  // the excluded salt adds nothing
  EXPECT_NEAR(r[6], 0.8 * 1 + 0.6 * 35 + 0.4 * 41, 1e-4);
  EXPECT_NEAR(r[39], 0.2 * 10, 1e-6);
  EXPECT_FLOAT_EQ(r[40], 80 + 150 + 60 + 40 + 10 + 50 + 20);  // neither salt nor the unknown code
  EXPECT_FLOAT_EQ(r[41], 10 + 50);  // nuts and cake have no bin
  EXPECT_FLOAT_EQ(r[42], 80);       // 1 fish
  EXPECT_FLOAT_EQ(r[50], 150 + 20); // 9 cereals
  EXPECT_FLOAT_EQ(r[47], 60);       // 6 green vegetables
  EXPECT_FLOAT_EQ(r[48], 40);       // 7 other vegetables
  EXPECT_FLOAT_EQ(r[54], 0);
  EXPECT_FLOAT_EQ(r[55], 0);

  // The same lines one by one, added up, give the same record.
  TEiyouRec sum, one;
  for (const auto& l : lines) {
    ShokuhinEiyouCal(c, l.Code, one, l.Grams);
    EiyouRecAdd(sum, one);
  }
  for (int i = 0; i < 56; ++i) EXPECT_NEAR(sum[i], r[i], 1e-3) << i;

  // An excluded food alone: the zero record, weight 0.
  ShokuhinEiyouCal(c, "salt", one, 10);
  EXPECT_EQ(one, TEiyouRec{});
  ShokuhinEiyouCal(c, "none", one, 10);
  EXPECT_EQ(one, TEiyouRec{});
  ZaiLinesEiyouCal(c, std::span<const TEiyouLine>{}, one);
  EXPECT_EQ(one, TEiyouRec{});

  // The values of one food ignore the exclusion.
  EXPECT_DOUBLE_EQ(ShokuhinSeibunGet(c, "salt", 3), 99.5);
  EXPECT_DOUBLE_EQ(ShokuhinSeibunGet(c, "e1", 39), 10);
  EXPECT_DOUBLE_EQ(ShokuhinSeibunGet(c, "salt", 40), 0);
  EXPECT_DOUBLE_EQ(ShokuhinSeibunGet(c, "none", 1), 0);

  // Without a cache of its own, the program's cache is used.
  foodIndex().FoodValues.Clear();
  foodIndex().FoodValues.Put(food("fish", 10, 0, {120}));
  ShokuhinEiyouCal("fish", one, 50);
  EXPECT_FLOAT_EQ(one[1], 60);
  EXPECT_DOUBLE_EQ(ShokuhinSeibunGet("fish", 1), 120);
}

// A shown total is the exact decimal sum of its lines rounded to the item's
// decimals, a half away from zero: at a half, and just below one.
TEST_F(KonEiy, ShownSumsAreTheExactDecimalSumsRounded) {
  struct Line { double value; double grams; };  // value per 100 g of the case's item
  struct Case {
    int item;  // 1 energy (0 decimals), 3 salt (1), 4 calcium (0), 5 iron (2)
    std::vector<Line> lines;
    const char* text;
  };
  const Case cases[] = {
      {4, {{39000, 48.7}, {5700, 3.7}, {159, 1}}, "19205"},  // 19205.49
      {3, {{24.6499, 100}, {75, 200}}, "174.6"},              // 174.6499
      {1, {{20000, 100}, {3386.499, 100}}, "23386"},          // 23386.499
      {3, {{0.5, 50}}, "0.3"},                                // 0.25
      {3, {{0.1, 20}, {0.1, 30}}, "0.1"},                     // 0.05
      {3, {{0.05, 100}, {0.05, 100}, {0.05, 100}}, "0.2"},    // 0.15
      {3, {{1.365, 1000}}, "13.7"},                           // 13.65
      {5, {{2.675, 100}}, "2.68"},                            // 2.675
      {5, {{2.6749, 100}}, "2.67"},                           // 2.6749
  };
  for (const Case& c : cases) {
    TFoodValueCache foods;
    std::vector<TEiyouLine> lines;
    for (std::size_t k = 0; k < c.lines.size(); ++k) {
      TFoodValues f = food(("f" + std::to_string(k)).c_str(), 1, 0, {});
      f.Item[static_cast<std::size_t>(c.item)] = c.lines[k].value;
      foods.Put(f);
      lines.push_back({f.Code, c.lines[k].grams});
    }
    TEiyouRec r;
    ZaiLinesEiyouCal(foods, lines, r);
    std::string shown = EiyouValText(c.item, 4, r[c.item]);
    shown.erase(0, shown.find_first_not_of(' '));
    EXPECT_EQ(shown, c.text) << "item " << c.item << " sum " << r[c.item];
  }
}

TEST_F(KonEiy, MarkersInTheFoodTableNeverStopASum) {
  std::vector<std::string> f(64);
  f[1] = "x";
  f[5] = "1";
  f[9] = "Tr";
  f[10] = "(2.5)";
  f[11] = "-";
  f[12] = "";
  f[13] = "12.34567";
  TFoodValueCache c;
  c.Put(FoodValuesOfRow(f));
  TEiyouRec r;
  const std::vector<TEiyouLine> lines = {{"x", 100}, {"x", 200}};
  ZaiLinesEiyouCal(c, lines, r);
  EXPECT_FLOAT_EQ(r[1], 0);
  EXPECT_FLOAT_EQ(r[2], 7.5f);
  EXPECT_FLOAT_EQ(r[3], 0);
  EXPECT_FLOAT_EQ(r[5], static_cast<float>(3 * 12.3457));
  EXPECT_FLOAT_EQ(r[40], 300);
}

TEST(MealShares, RatiosOfTheMeals) {
  struct Case {
    TMealShares shares;
    bool shownOnly;
    std::array<bool, 5> shown;
    double day, asa, hiru, yuu, snack;
  };
  const std::array<bool, 5> all{false, true, true, true, true};
  const std::array<bool, 5> asaYuu{false, true, false, true, false};
  const Case kCases[] = {
      {{0, 30, 40, 30}, false, all, 1.0, 0.3, 0.4, 0.3, 0.3},     // snack share 0 counts as 0.3
      {{100, 30, 40, 20}, false, all, 1.0, 0.3, 0.4, 0.2, 0.1},
      {{100, 30, 40, 20}, true, all, 1.0, 0.3, 0.4, 0.2, 0.1},
      {{100, 30, 40, 20}, true, asaYuu, 0.5, 0.3, 0.4, 0.2, 0.1},  // 30 + 20 of 100
      {{100, 30, 30, 40}, true, asaYuu, 0.7, 0.3, 0.3, 0.4, 0.3},
      // Shares in tenths of the day, as the requirement dialog sets them: the
      // shown meals against the day share, not against 100.
      {{9, 2, 3, 3}, true, all, 1.0, 2.0 / 9, 3.0 / 9, 3.0 / 9, 1.0 / 9},
      {{9, 2, 3, 3}, true, asaYuu, 5.0 / 9, 2.0 / 9, 3.0 / 9, 3.0 / 9, 1.0 / 9},
      // A day below its three meals: no negative snack, its share counts as 0 (0.3).
      {{90, 30, 40, 30}, false, all, 1.0, 30.0 / 90, 40.0 / 90, 30.0 / 90, 0.3},
      {{90, 30, 40, 30}, true, all, 1.0 * 100 / 90, 30.0 / 90, 40.0 / 90, 30.0 / 90, 0.3},
      // No shares at all: every meal 0.3, the day 1.0.
      {{0, 0, 0, 0}, false, all, 1.0, 0.3, 0.3, 0.3, 0.3},
      {{0, 0, 0, 0}, true, asaYuu, 1.0, 0.3, 0.3, 0.3, 0.3},
  };
  for (const auto& c : kCases) {
    TDayShareOptions o;
    o.ShownMealsOnly = c.shownOnly;
    o.MealShown = c.shown;
    const double want[] = {c.day, c.asa, c.hiru, c.yuu, c.snack};
    for (int m = 0; m <= 4; ++m)
      EXPECT_NEAR(MealRatio(c.shares, m, o), want[m], 1e-12)
          << c.shares.Day << "/" << c.shares.Asa << "/" << c.shares.Hiru << "/" << c.shares.Yuu << " meal " << m;
    EXPECT_DOUBLE_EQ(MealRatio(c.shares, 5, o), MealRatio(c.shares, 0, o));  // the day total is the day
  }
  EXPECT_DOUBLE_EQ(MealRatio({100, 30, 40, 20}, 6, {}), 0);
}

TEST_F(KonEiy, TargetsOfADietType) {
  TShokuShRow r = dietRow("常食", 100, 30, 30, 30);
  r.Fields[20] = "2000";
  r.Fields[22] = "7.5";
  r.Fields[23] = "70";
  r.Fields[39] = "(100)";
  r.Fields[40] = "Tr";
  r.Fields[21] = "1500";  // water: no item targets it
  for (int b = 0; b < 12; ++b) r.Fields[static_cast<std::size_t>(59 + b)] = std::to_string((b + 1) * 10);
  ShokuShCacheLoad({r, dietRow("軟菜食", 0, 30, 40, 30)});

  EXPECT_DOUBLE_EQ(ShokuShMealRatio("常食", 1), 0.3);
  EXPECT_NEAR(ShokuShMealRatio("常食", 4), 0.1, 1e-12);
  EXPECT_DOUBLE_EQ(ShokuShMealRatio("軟菜食", 2), 0.4);
  EXPECT_DOUBLE_EQ(ShokuShMealRatio("なし", 1), 0);

  TEiyouRec t;
  EXPECT_DOUBLE_EQ(ShoyouryouMealGet(2, "常食", 1, t), 0.3);
  EXPECT_FLOAT_EQ(t[1], 600);
  EXPECT_FLOAT_EQ(t[2], 21);
  EXPECT_FLOAT_EQ(t[3], 2.25f);
  EXPECT_FLOAT_EQ(t[4], 0);    // "Tr"
  EXPECT_FLOAT_EQ(t[5], 0);    // no target field
  EXPECT_FLOAT_EQ(t[6], 30);   // "(100)"
  EXPECT_FLOAT_EQ(t[40], 0);
  EXPECT_FLOAT_EQ(t[42], 3);   // bin 1: fish 10 g a day
  EXPECT_FLOAT_EQ(t[53], 36);  // bin 12: fats 120 g a day

  // The whole day (also as meal 5): full targets; with shown meals only, the
  // share of breakfast and supper.
  ShoyouryouMealGet(2, "常食", 5, t);
  EXPECT_FLOAT_EQ(t[1], 2000);
  nutrientItems().DayShareOptions.ShownMealsOnly = true;
  nutrientItems().DayShareOptions.MealShown = {false, true, false, true, false};
  EXPECT_DOUBLE_EQ(ShoyouryouMealGet(2, "常食", 0, t), 0.6);
  EXPECT_FLOAT_EQ(t[1], 1200);

  // Unknown diet type, or the per-person source: zero targets.
  t[1] = 5;
  EXPECT_DOUBLE_EQ(ShoyouryouMealGet(2, "なし", 1, t), 0);
  EXPECT_EQ(t, TEiyouRec{});
  t[1] = 5;
  EXPECT_DOUBLE_EQ(ShoyouryouMealGet(1, "常食", 1, t), 0);
  EXPECT_EQ(t, TEiyouRec{});
}

TEST_F(KonEiy, SummaryTextHoldsTheFirstShownItems) {
  TShokuShRow r = dietRow("常食", 100, 30, 30, 30);
  r.Fields[57] = "011021030041051061";  // item 3 listed, not shown
  ShokuShCacheLoad({r});
  TEiyouRec sum;
  sum[1] = 612.4f;
  sum[2] = 25.26f;
  sum[3] = 2.0f;
  sum[4] = 0;  // empty value text
  sum[5] = 1.5f;
  sum[6] = 12;

  const std::string all = EiyouSummaryText("常食", sum, 6);
  // " %7s %5s %3s" of label, value and unit; item 3 is listed but not shown.
  EXPECT_EQ(all,
            "     ｴﾈﾙ   612 kcal="
            "    蛋白  25.3   g="
            "      Ca        mg="
            "      Fe  1.50  mg="
            "      VC    12  mg");
  EXPECT_EQ(ShokuShEiKoumoku("常食").Items, (std::vector<int>{1, 2, 3, 4, 5, 6}));  // the selection it lists
  EXPECT_EQ(EiyouSummaryText("常食", sum, 2), "     ｴﾈﾙ   612 kcal=    蛋白  25.3   g");
  EXPECT_EQ(EiyouSummaryText("常食", sum, 0), "");
}

TEST_F(KonEiy, ValueTextsOfARecord) {
  const TEiyouSelRec sel = EiKoumokuStrParse("011020051");
  TEiyouRec r;
  r[1] = 1234567.0f;
  r[2] = 0;
  r[5] = 0.123f;
  EXPECT_EQ(EiyouShowIdxBuild(sel, false), 3);
  EXPECT_EQ(nutrientItems().EiyouShowIdx, (std::vector<int>{1, 2, 5}));
  EXPECT_EQ(EiyouShowIdxBuild(sel, true), 2);
  EXPECT_EQ(nutrientItems().EiyouShowIdx, (std::vector<int>{1, 5}));

  EXPECT_TRUE(EiyouShowValStrSet(r, 2, 4));
  EXPECT_EQ(nutrientItems().EiyouValTexts[0], "1234567");
  EXPECT_EQ(nutrientItems().EiyouValTexts[1], "0.12");
  EXPECT_EQ(nutrientItems().EiyouValTexts.size(), 41u);
  r[1] = 12345678.0f;  // wider than 7: cut
  EiyouShowValStrSet(r, 1, 4);
  EXPECT_EQ(nutrientItems().EiyouValTexts[0], "1234567");
  EXPECT_FALSE(EiyouShowValStrSet(TEiyouRec{}, 2, 4));

  EXPECT_TRUE(EiyouValStrSet(sel, r, 3, 4));
  EXPECT_EQ(nutrientItems().EiyouValTexts[1], "");
  EXPECT_EQ(nutrientItems().EiyouValTexts[2], "0.12");
  EXPECT_FALSE(EiyouValStrSet(sel, r, 0, 4));
  // More places than the selection holds: the rest are empty, nothing past the end.
  EXPECT_TRUE(EiyouValStrSet(sel, r, 60, 4));
  EXPECT_EQ(nutrientItems().EiyouValTexts.size(), 60u);
  EXPECT_EQ(nutrientItems().EiyouValTexts[59], "");

  struct Case { double grams; const char* weight; const char* group; };
  constexpr Case kCases[] = {{0, "", ""}, {-1, "", " -1.0"}, {0.04, "0.0", "  0.0"}, {12.25, "12.3", " 12.3"}, {12.24, "12.2", " 12.2"},
                             {1234.56, "1234.6", "1234.6"}, {5, "5.0", "  5.0"}};
  for (const auto& c : kCases) {
    EXPECT_EQ(EiyouWeightText(c.grams), c.weight) << c.grams;
    EXPECT_EQ(EiyouGroupText(c.grams), c.group) << c.grams;
  }
}

namespace {
struct FakeGrid : TEiyouGrid {
  int cols = 2, rows = 2;
  std::map<std::pair<int, int>, std::string> cells;
  int ColCount() const override { return cols; }
  int RowCount() const override { return rows; }
  void SetColCount(int n) override { cols = n; }
  void SetRowCount(int n) override { rows = n; }
  void SetCell(int c, int r, const std::string& t) override {
    ASSERT_LT(c, cols);
    ASSERT_LT(r, rows);
    cells[{c, r}] = t;
  }
  void SetRowHidden(int, bool) override {}
  std::string at(int c, int r) const {
    auto it = cells.find({c, r});
    return it == cells.end() ? "<none>" : it->second;
  }
};
}  // namespace

TEST_F(KonEiy, GridWriters) {
  const TEiyouSelRec sel = EiKoumokuStrParse("001021051");  // count 3: items 2, 5 and an empty place
  TEiyouRec r;
  r[2] = 25.25f;
  r[5] = 0.5f;
  r[42] = 80;
  r[53] = 12.25f;

  FakeGrid down;
  EiyouItem2Grid(sel, down, 0, 1, 1, true);
  EXPECT_GE(down.rows, 4);
  EXPECT_EQ(down.at(0, 1), "たんぱく質");
  EXPECT_EQ(down.at(1, 1), "g");
  EXPECT_EQ(down.at(0, 2), "鉄");
  EXPECT_EQ(down.at(1, 2), "mg");
  EXPECT_EQ(down.at(0, 3), "");  // the empty place clears its row
  EiyouVal2Grid(sel, down, 2, 1, 1, r);
  EXPECT_EQ(down.at(2, 1), "  25.3");
  EXPECT_EQ(down.at(2, 2), "0.50");
  EXPECT_EQ(down.at(2, 3), "");
  ShokuhinGun2Grid(down, 3, 1, r);
  EXPECT_EQ(down.at(3, 1), " 80.0");
  EXPECT_EQ(down.at(3, 2), "");
  EXPECT_EQ(down.at(3, 12), " 12.3");
  EXPECT_GE(down.rows, 13);

  FakeGrid along;
  EiyouItem2Grid(sel, along, 0, 1, 2, true);
  EXPECT_EQ(along.at(1, 0), "たんぱく質");
  EXPECT_EQ(along.at(1, 1), "g");
  EXPECT_EQ(along.at(2, 0), "鉄");
  EiyouVal2Grid(sel, along, 2, 1, 2, r);
  EiyouItem2Grid(sel, along, 5, 4, 2, false);  // another first place: names and values stay aligned
  EiyouVal2Grid(sel, along, 6, 4, 2, r);
  EXPECT_EQ(along.at(1, 2), "  25.3");  // each value beside its own name
  EXPECT_EQ(along.at(2, 2), "0.50");
  EXPECT_EQ(along.at(4, 5), "たんぱく質");
  EXPECT_EQ(along.at(4, 6), "  25.3");
  EXPECT_EQ(along.at(5, 6), "0.50");
  ShokuhinGun2Grid(along, 3, 2, r);
  EXPECT_EQ(along.at(0, 3), " 80.0");
  EXPECT_EQ(along.at(11, 3), " 12.3");

  FakeGrid none;
  EiyouItem2Grid(sel, none, 0, 1, 0, true);
  EiyouVal2Grid(sel, none, 0, 1, 3, r);
  ShokuhinGun2Grid(none, 0, 0, r);
  EXPECT_TRUE(none.cells.empty());

  // One food amount (the program's cache).
  foodIndex().FoodValues.Put(food("fish", 10, 0, {120, 20, 0.3, 30, 1.25, 1}));
  FakeGrid f;
  ShokuhinEiyou2Grid(sel, "fish", f, 1, 1, 50);
  EXPECT_EQ(f.at(1, 1), "  10.0");
  EXPECT_EQ(f.at(1, 2), "0.63");
}
