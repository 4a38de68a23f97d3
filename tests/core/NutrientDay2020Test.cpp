// A hand-built day of four meals made of real foods of the 2020 food
// composition table, summed the user's way: a data folder made from the table
// by the program's set-up, the food table's values read into the cache, the
// sums. They must agree, for every nutrient item and every food-group bin,
// with sums worked out here from the table's values and the grams, to the
// decimals the program shows.
#include "core/data/DM2Schema.h"
#include "core/data/NewDataFolder.h"
#include "core/nutrients/KonEiy.h"
#include "platform/Cp932.h"
#include "platform/db/Database.h"
#include "common/TestTools.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

namespace {

// Food-table field <- column key of the 2020 table. The fatty acids and the
// soluble and insoluble fibre (fields 39-41, 43, 44) are not in that table.
struct Column { int field; const char* key; };
constexpr Column kColumns[] = {
    {9, "enercKcal"}, {10, "enerc"},  {11, "water"}, {12, "prot"},    {13, "fat"},    {14, "chocdf"},
    {15, "ash"},      {16, "na"},     {17, "k"},     {18, "ca"},      {19, "mg"},     {20, "p"},
    {21, "fe"},       {22, "zn"},     {23, "cu"},    {24, "mn"},      {25, "retol"},  {26, "cartbeq"},
    {27, "vitaRae"},  {28, "vitD"},   {29, "tocphA"}, {30, "vitK"},   {31, "thia"},   {32, "ribf"},
    {33, "nia"},      {34, "vitB6A"}, {35, "vitB12"}, {36, "fol"},    {37, "pantac"}, {38, "vitC"},
    {42, "chole"},    {45, "fib"},    {46, "naclEq"},
};

// The day: meal, food number, grams. Carrot and spinach count as green and
// yellow vegetables ("食品群s" 1); salt is left out of the sums ("栄養計算Ｆ" 1)
// and "99999" is no food at all.
struct Line { int meal; const char* food; double grams; };
constexpr Line kDay[] = {
    {1, "01088", 150},  // rice
    {1, "17045", 12},   {1, "04032", 30},  {1, "09041", 10},  // miso soup: miso, tofu, wakame
    {1, "12004", 50},   {1, "03003", 3},   {1, "14006", 2},   // rolled egg: egg, sugar, oil
    {2, "01039", 200},  // udon
    {2, "11115", 60},   {2, "06061", 80},  {2, "06212", 20},  {2, "06153", 40},
    {2, "14006", 5},    {2, "17007", 6},   // stir-fried pork and vegetables
    {2, "17012", 1},    {2, "99999", 25},
    {3, "01088", 150},  {3, "10134", 80},  // rice, salmon
    {3, "06267", 70},   {3, "17007", 4},   // spinach with soy sauce
    {3, "02017", 60},   {3, "14017", 5},   // potato with butter
    {4, "07148", 100},  {4, "13003", 200}, // apple, milk
};
const char* const kGreen[] = {"06212", "06267"};
const char* const kExcluded[] = {"17012"};

struct CsvFood {
  std::string group;  // two digits
  std::string refuse;
  std::map<std::string, std::string> values;  // key -> text as in the table
};

std::vector<std::string> splitComma(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream ss(line);
  std::string item;
  while (std::getline(ss, item, ',')) out.push_back(item);
  if (!line.empty() && line.back() == ',') out.emplace_back();
  return out;
}

std::string readText(const std::string& path) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().toStdString();
}

std::map<std::string, CsvFood> readTable(const std::string& dir) {
  std::stringstream header(readText(dir + "/header.csv"));
  std::string line, keysLine;
  for (int i = 0; i < 5 && std::getline(header, line); ++i) keysLine = line;
  const auto keys = splitComma(keysLine);
  std::map<std::string, CsvFood> foods;
  std::stringstream body(readText(dir + "/body.csv"));
  while (std::getline(body, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto cells = splitComma(line);
    if (cells.size() != keys.size()) continue;
    CsvFood f;
    f.group = cells[0];
    f.refuse = cells[4];
    for (std::size_t i = 5; i < keys.size(); ++i) f.values[keys[i]] = cells[i];
    foods[cells[1]] = f;
  }
  return foods;
}

bool contains(const char* const* list, std::size_t n, const std::string& s) {
  for (std::size_t i = 0; i < n; ++i)
    if (s == list[i]) return true;
  return false;
}

// The table's value: a plain number, or "null" (not measured, trace) as 0.
double csvValue(const std::string& text, bool& plain) {
  if (text == "null" || text.empty()) return 0;
  std::size_t used = 0;
  double v = 0;
  try {
    v = std::stod(text, &used);
  } catch (...) {
    used = 0;
  }
  if (used != text.size()) plain = false;
  return v;
}

// The bin a dietitian puts a food of a table group into.
int binOf(const std::string& group, bool green) {
  static const std::map<std::string, int> kBins = {{"10", 1}, {"11", 2}, {"12", 3}, {"04", 4}, {"13", 5},
                                                   {"07", 8}, {"01", 9}, {"02", 10}, {"03", 11}, {"14", 12}};
  if (group == "06") return green ? 6 : 7;
  auto it = kBins.find(group);
  return it == kBins.end() ? 0 : it->second;
}

std::string itemFile() { return std::string(ORTALIN_SOURCE_DIR) + "/data/" + cp932::toUtf8(NutrientItemFileName); }

}  // namespace

// The data folder the set-up makes from the whole table, made once for the
// tests below; the user then leaves salt out of the sums in the food master.
class NutrientDay2020 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = testtools::foodCompositionDir();
    if (dir_.empty()) return;
    tmp_ = new QTemporaryDir;
    const std::string folder = tmp_->filePath("food").toStdString();
    std::string message;
    made_ = MakeDataFolder(folder, dir_ + "/body.csv", "", message) == TNewDataFolder::Made;
    if (!made_) return;
    db::Database d(folder + "/" + kd::DataFileName, {false, 5000});
    for (const char* code : kExcluded) {
      db::Query q(d, "UPDATE \"Fd\" SET \"栄養計算Ｆ\" = 1 WHERE \"食品ｺ-ﾄﾞ\" = ?");
      q.bind(1, db::Value(code));
      q.run();
    }
    foods_ = new TFoodValueCache;
    FoodValueCacheLoad(d, *foods_);
    table_ = new std::map<std::string, CsvFood>(readTable(dir_));
  }
  static void TearDownTestSuite() {
    delete foods_;
    delete table_;
    delete tmp_;
    foods_ = nullptr;
    table_ = nullptr;
    tmp_ = nullptr;
  }
  void SetUp() override {
    ASSERT_FALSE(dir_.empty()) << "the food composition table of data/ is missing";
    ASSERT_TRUE(made_);
    ASSERT_TRUE(LoadNutrientItems(itemFile()));
  }
  void TearDown() override { LoadNutrientItemsFromText(""); }

  static std::string dir_;
  static bool made_;
  static QTemporaryDir* tmp_;
  static TFoodValueCache* foods_;
  static std::map<std::string, CsvFood>* table_;
};
std::string NutrientDay2020::dir_;
bool NutrientDay2020::made_ = false;
QTemporaryDir* NutrientDay2020::tmp_ = nullptr;
TFoodValueCache* NutrientDay2020::foods_ = nullptr;
std::map<std::string, CsvFood>* NutrientDay2020::table_ = nullptr;

TEST_F(NutrientDay2020, EveryValueOfEveryFoodComesThroughTheDataFolderUnchanged) {
  const TFoodValueCache& foods = *foods_;
  ASSERT_EQ(foods.Size(), 2478u);
  int compared = 0;
  for (const auto& [code, food] : *table_) {
    const TFoodValues* f = foods.Find(code);
    ASSERT_NE(f, nullptr) << code;
    for (const auto& c : kColumns) {
      bool plain = true;
      const double v = csvValue(food.values.at(c.key), plain);
      if (!plain) continue;  // a value with marks, which the import takes off
      EXPECT_NEAR(f->Field(c.field), v, 1e-9 * std::max(1.0, v)) << code << " " << c.key;
      ++compared;
    }
  }
  EXPECT_GT(compared, 2478 * 30);
}

// Vitamin D to 0.1 ug, as the table gives it, from the CSV into the sums.
TEST_F(NutrientDay2020, VitaminDKeepsItsDecimalsIntoTheSums) {
  struct Case {
    const char* food;
    double grams;
    double vitD;       // in the table, per 100 g
    const char* text;  // the day's vitamin D as shown
  };
  constexpr Case cases[] = {
      {"01146", 100, 0.1, "0.1"},  {"01212", 100, 0.5, "0.5"},    {"12002", 100, 2.5, "2.5"},
      {"10408", 100, 4.5, "4.5"},  {"10047", 100, 32.0, "32.0"},  {"08004", 10, 130.0, "13.0"},
      {"01212", 50, 0.5, "0.3"},   {"01146", 50, 0.1, "0.1"},     {"12002", 30, 2.5, "0.8"},
  };
  constexpr int kVitD = 20;
  ASSERT_EQ(EiyouItemName(kVitD), "ビタミンD");
  for (const Case& c : cases) {
    EXPECT_EQ(ShokuhinSeibunGet(*foods_, c.food, kVitD), c.vitD) << c.food;
    const std::vector<TEiyouLine> lines = {{c.food, c.grams}};
    TEiyouRec r;
    ZaiLinesEiyouCal(*foods_, lines, r);
    EXPECT_NEAR(r[kVitD], c.vitD * c.grams / 100, 1e-12) << c.food;
    std::string shown = EiyouValText(kVitD, 4, r[kVitD]);
    shown.erase(0, shown.find_first_not_of(' '));
    EXPECT_EQ(shown, c.text) << c.food << " " << c.grams;
  }
}

TEST_F(NutrientDay2020, SumsOfADayAgreeWithTheFoodTable) {
  const auto& table = *table_;
  const TFoodValueCache& foods = *foods_;
  for (const auto& l : kDay) {
    if (table.count(l.food)) {
      ASSERT_NE(foods.Find(l.food), nullptr) << l.food;
    }
  }
  // The set-up marks the green and yellow vegetables by their carotene.
  for (const char* green : kGreen) EXPECT_EQ(foods.Find(green)->GroupS, 1) << green;

  // Worked out here: per meal (index 1..4) and for the day (index 0), by item
  // 1..38, and grams by bin 0..12.
  double want[5][39] = {};
  double wantBins[5][13] = {};
  double wantGrams[5] = {};
  for (const auto& l : kDay) {
    auto it = table.find(l.food);
    if (it == table.end() || contains(kExcluded, std::size(kExcluded), l.food)) continue;
    for (int m : {0, l.meal}) {
      for (const auto& c : kColumns) {
        bool plain = true;
        const double v = csvValue(it->second.values.at(c.key), plain);
        ASSERT_TRUE(plain) << l.food << " " << c.key << " holds a value this test cannot read";
        want[m][c.field - 8] += l.grams * v / 100.0;
      }
      wantGrams[m] += l.grams;
      wantBins[m][binOf(it->second.group, contains(kGreen, std::size(kGreen), l.food))] += l.grams;
    }
  }

  // The program: each meal from its lines, the day from the meals.
  TEiyouRec meal[5];
  for (int m = 1; m <= 4; ++m) {
    std::vector<TEiyouLine> lines;
    for (const auto& l : kDay)
      if (l.meal == m) lines.push_back({l.food, l.grams});
    ZaiLinesEiyouCal(foods, lines, meal[m]);
    EiyouRecAdd(meal[0], meal[m]);
  }

  const char* const kMeal[] = {"day", "朝", "昼", "夕", "間"};
  for (int m = 0; m <= 4; ++m) {
    const TEiyouRec& r = meal[m];
    for (int i = 1; i <= 38; ++i) {
      const double w = want[m][i];
      EXPECT_NEAR(r[i], w, 2e-6 * std::max(1.0, std::fabs(w))) << kMeal[m] << " item " << i;
      EXPECT_EQ(EiyouValText(i, 4, r[i]), EiyouValText(i, 4, w)) << kMeal[m] << " item " << i << " "
                                                                 << cp932::toUtf8(EiyouItemName(i));
    }
    EXPECT_FLOAT_EQ(r[39], 0) << kMeal[m];  // no food-table field feeds item 39 here
    EXPECT_NEAR(r[EiyouGramsSlot], wantGrams[m], 1e-4) << kMeal[m];
    EXPECT_EQ(EiyouWeightText(r[EiyouGramsSlot]), EiyouWeightText(wantGrams[m])) << kMeal[m];
    for (int b = 0; b <= EiyouBinCount; ++b) {
      EXPECT_NEAR(r[EiyouNoBinSlot + b], wantBins[m][b], 1e-4) << kMeal[m] << " bin " << b;
      EXPECT_EQ(EiyouGroupText(r[EiyouNoBinSlot + b]), EiyouGroupText(wantBins[m][b])) << kMeal[m] << " bin " << b;
    }
  }
  // The fields are the right ones: energy in kcal, not kJ, and salt in grams.
  EXPECT_GT(meal[0][1], 1000);
  EXPECT_LT(meal[0][1], 2500);
  EXPECT_NEAR(meal[0][2] / meal[0][1], 4.184, 0.1);
  EXPECT_GT(meal[0][38], 2);
  EXPECT_LT(meal[0][38], 15);
  // The no-bin grams are the seaweed and the soy sauce and miso, nothing else.
  EXPECT_NEAR(meal[0][EiyouNoBinSlot], 10 + 12 + 6 + 4, 1e-4);
}
