/*
 * Checks the nutrition calculations with literal tables and small in-memory rows: age codes, body
 * index, item lists, selection strings, diet types, requirement parameters and reference rows.
 * Most functions under test publish their results in two shared objects, reached through
 * nutrientItems() and dietTypes(), so many checks read those objects instead of a return value.
 * Order matters within a test: the items are loaded before a selection string is parsed, because
 * the parse takes its decimals from them, and diet rows are loaded before lookups by name or
 * number. The age and body index functions work on their arguments alone and are tested without
 * the fixture.
 */
#include "core/records/KMBKonEiyou.h"
#include "core/nutrients/KonEiy.h"
#include "platform/Cp932.h"
#include "platform/FileIo.h"
#include "common/TestTools.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Four items; item 2 has one decimal, item 3 none given.
constexpr const char* kItems =
    "' header, not read\r\n"
    "*** 1\r\n"
    "ｴﾈﾙｷﾞ-,9\r\n"
    "\r\n"
    "   \r\n"
    "蛋白質,12 ' the comment is dropped\r\n"
    "*** 2\r\n"
    "01,エネルギー,ｴﾈﾙ,kcal,0,9,20,0\r\n"
    "02, たんぱく質 ,蛋白,g,1,12,23,5\r\n"
    "\r\n"
    "03,ナトリウム,Na,mg,x,16,0,0   ' decimals not a number: 0\r\n"
    "04,鉄,Fe,mg,2,21,41,0\r\n"
    "*** end\r\n"
    "99,after the section,,,,,,\r\n";

void resetAll() {}

class KMBKonEiyou : public ::testing::Test {
 protected:
  void SetUp() override { resetAll(); }
  void TearDown() override { resetAll(); }
};

// Builds a sparse diet type row. The vector has one entry more than FieldCount so that a field
// number can be used directly as its index; fields not named stay empty strings. The index is not
// range checked, so a number above FieldCount would write outside the vector.
TShokuShRow row(std::initializer_list<std::pair<int, const char*>> fields) {
  TShokuShRow r;
  r.Fields.assign(shokush::FieldCount + 1, std::string());
  for (const auto& [n, text] : fields) r.Fields[static_cast<std::size_t>(n)] = text;
  return r;
}

// Stands in for the combo box and records what it is given. Counting the fills tells "never
// touched" apart from "filled with an empty list", and -2 keeps "index never set" apart from -1,
// which the code under test does pass on.
struct FakeCombo : TNameCombo {
  std::vector<std::string> items;
  int index = -2;  // -2: never set
  int fills = 0;
  void SetItems(const std::vector<std::string>& n) override {
    items = n;
    ++fills;
  }
  void SetItemIndex(int i) override { index = i; }
};

}  // namespace

// ---------------------------------------------------------------- age, body index

TEST(AgeCode, AgeClassBoundaries) {
  // Each class includes its lower limit and stops just short of the next one: 11.99 is still class
  // 6, 12 is class 7. Zero and negative ages mean "not set" and give 0, while the smallest
  // positive age is already class 1.
  struct Case { double age; int cls; };
  constexpr Case kCases[] = {
      {-1, 0},   {0, 0},     {0.01, 1},  {0.5, 1},   {0.59, 1},  {0.6, 2},   {0.99, 2},  {1, 3},
      {2.99, 3}, {3, 4},     {5.99, 4},  {6, 5},     {8.99, 5},  {9, 6},     {11.99, 6}, {12, 7},
      {14.99, 7}, {15, 8},   {17.99, 8}, {18, 9},    {29.99, 9}, {30, 10},   {49.99, 10}, {50, 11},
      {69.99, 11}, {70, 12}, {120, 12},
  };
  for (const auto& c : kCases) EXPECT_EQ(AgeClass(c.age), c.cls) << c.age;
  // A single-precision age (the requirement record keeps one) lands in the same class.
  EXPECT_EQ(AgeClass(0.6f), 2);
  // Every ordered comparison with NaN is false, so a plain chain of "less than" tests would fall
  // through to the oldest class. It has to count as an unset age instead.
  EXPECT_EQ(AgeClass(std::nan("")), 0);
}

TEST(AgeCode, MakeAgeCode) {
  // The code is the activity digit, then 1 for male or 2 for female, then the age class in two
  // digits. Sex 3, activity 1, age 25 gives "1", "2" and class 9, hence "1209". If one of the
  // three parts is unset the whole code is empty, never a partial one.
  struct Case { int sex, activity; double age; const char* code; };
  constexpr Case kCases[] = {
      {2, 2, 40, "2210"},  // activity 2, female, 30-50
      {3, 1, 25, "1209"},  // pregnant counts as female
      {4, 3, 70, "3212"},  // nursing too
      {1, 4, 0.5, "4101"},
      {1, 1, 17, "1108"},
      {1, 0, 30, ""},      // no activity
      {0, 2, 30, ""},      // no sex
      {1, 2, 0, ""},       // an unset age gives no code, not the infant row
      {1, 2, -3, ""},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(MakeAgeCode(c.sex, c.activity, c.age), c.code) << c.sex << "/" << c.activity << "/" << c.age;
}

TEST(BodyIndex, StandardWeightBmiAndObesityClass) {
  // Standard weight is 22 times the squared height in metres, and BMI is weight over the same
  // square: at 170 cm the square is 2.89, so 80 kg gives 63.58 and 27.68. The rows with height 100
  // make the square 1, so there the weight is the BMI and the class limits can be hit directly. A
  // zero weight or height, or a negative weight, zeroes all results, even the standard weight that
  // height alone would give.
  struct Case { double weight, height, stdWeight, bmi; int cls; const char* text; };
  constexpr Case kCases[] = {
      {80, 170, 63.58, 27.68166, 1, "1度"},
      {100, 150, 49.5, 44.44444, 4, "4度"},
      {60, 170, 63.58, 20.76125, 0, ""},
      {71.5, 170, 63.58, 24.74048, 0, ""},     // the class follows the BMI itself, not rounded
      {71.9, 170, 63.58, 24.87889, 0, ""},
      {25, 100, 22, 25.0, 1, "1度"},           // each class begins at its own figure
      {29.99, 100, 22, 29.99, 1, "1度"},
      {30, 100, 22, 30.0, 2, "2度"},
      {39.99, 100, 22, 39.99, 3, "3度"},
      {40, 100, 22, 40.0, 4, "4度"},
      {86.7, 170, 63.58, 30.0, 2, "2度"},
      {104, 170, 63.58, 35.98616, 3, "3度"},
      {0, 170, 0, 0, 0, ""},
      {80, 0, 0, 0, 0, ""},
      {-5, 170, 0, 0, 0, ""},
  };
  for (const auto& c : kCases) {
    const TBodyIndex r = CalcBodyIndex(c.weight, c.height);
    EXPECT_NEAR(r.StdWeight, c.stdWeight, 0.005) << c.weight << "/" << c.height;
    // This tolerance is too wide to tell 24.99 from 25, so the limits are really guarded by the
    // class check that follows.
    EXPECT_NEAR(r.Bmi, c.bmi, 0.05) << c.weight << "/" << c.height;
    EXPECT_EQ(r.HimanDo, c.cls) << c.weight << "/" << c.height;
    EXPECT_EQ(HimanDoText(r.HimanDo), c.text);
  }
  // No rounding: BMI 24.5 is class 0, 25.5 class 1, 29.5 still class 1.
  EXPECT_EQ(CalcBodyIndex(24.5, 100).HimanDo, 0);
  EXPECT_EQ(CalcBodyIndex(25.5, 100).HimanDo, 1);
  // Rounded to a whole number this would be 30 and land in class 2.
  EXPECT_EQ(CalcBodyIndex(29.5, 100).HimanDo, 1);
  EXPECT_EQ(CalcBodyIndex(40, 100).HimanDo, 4);
  // Numbers outside the classes give an empty text, the same as class 0, so a caller needs no
  // range check of its own.
  EXPECT_EQ(HimanDoText(5), "");
  EXPECT_EQ(HimanDoText(-1), "");
}

// ---------------------------------------------------------------- item file

TEST_F(KMBKonEiyou, ItemFileFillsBothSections) {
  LoadNutrientItemsFromText(kItems);
  ASSERT_EQ(nutrientItems().EiyouItemNames1.size(), 2u);
  EXPECT_EQ(nutrientItems().EiyouItemNames1[0], "ｴﾈﾙｷﾞ-");
  EXPECT_EQ(nutrientItems().EiyouItemNames1[1], "蛋白質");
  // The two lists of section 1 count differently: names start at index 0, values at index 1. The
  // first item is therefore EiyouItemNames1[0] with EiyouItemValue1[1]. Blank lines and lines of
  // spaces take up no place in either.
  EXPECT_EQ(nutrientItems().EiyouItemValue1[1], 9);
  EXPECT_EQ(nutrientItems().EiyouItemValue1[2], 12);

  // Four, not five: the "*** end" line closes the section, so the line numbered 99 is not read.
  ASSERT_EQ(EiyouItemCount(), 4);
  EXPECT_EQ(EiyouItemName(1), "エネルギー");
  EXPECT_EQ(EiyouItemName(2), "たんぱく質");  // items are trimmed
  EXPECT_EQ(EiyouItemLabelOf(2), "蛋白");
  EXPECT_EQ(EiyouItemUnitOf(1), "kcal");
  EXPECT_EQ(EiyouItemDecimalsOf(2), 1);
  EXPECT_EQ(EiyouItemDecimalsOf(3), 0);
  EXPECT_EQ(EiyouItemDecimalsOf(4), 2);
  EXPECT_EQ(EiyouItemColAOf(2), 23);
  EXPECT_EQ(nutrientItems().EiyouItemColB[2], 5);
  EXPECT_EQ(EiyouItemUnitOf(3), "mg");  // the comment after the line is gone
  // Outside the file: empty.
  EXPECT_EQ(EiyouItemName(5), "");
  // Items count from 1, so 0 is as much out of range as 5 and must not reach the first item.
  EXPECT_EQ(EiyouItemName(0), "");
  EXPECT_EQ(EiyouItemDecimalsOf(5), 0);
}

TEST_F(KMBKonEiyou, ItemFileSectionsWithoutTheirMarker) {
  // A section begins after its marker, or at the first line if the marker is missing, and ends at
  // the next line starting with "***". With no marker at all, "N,9,L,g,1" serves both: section 1
  // takes "N" as the name, section 2 takes the second field, "9". That it becomes item 1 although
  // "N" is no number shows that items are numbered by position, not by their first field.
  struct Case { const char* text; int names1; int items; const char* first1; const char* first2; };
  const Case kCases[] = {
      // No "*** 1": section 1 starts at the first line, which is "*** 2" itself: empty.
      {"*** 2\r\n01,A,a,g,1,9,0,0\r\n", 0, 1, "", "A"},
      // No "*** 2": section 2 starts at the first line, "*** 1": empty.
      {"*** 1\r\nX,9\r\n", 1, 0, "X", ""},
      // No marker at all: both sections read every line.
      {"N,9,L,g,1\nM,10,K,mg,0\n", 2, 2, "N", "9"},
      // LF only and no final line end.
      {"*** 1\nX,9\n*** 2\n01,A,a,g,1,9,0,0", 1, 1, "X", "A"},
      // Empty file.
      {"", 0, 0, "", ""},
  };
  for (const auto& c : kCases) {
    LoadNutrientItemsFromText(c.text);
    EXPECT_EQ(static_cast<int>(nutrientItems().EiyouItemNames1.size()), c.names1) << c.text;
    EXPECT_EQ(EiyouItemCount(), c.items) << c.text;
    // The emptiness test comes first because indexing an empty vector is undefined.
    EXPECT_EQ(nutrientItems().EiyouItemNames1.empty() ? "" : nutrientItems().EiyouItemNames1[0], c.first1) << c.text;
    EXPECT_EQ(EiyouItemName(1), c.first2) << c.text;
  }
}

TEST_F(KMBKonEiyou, MissingItemFileLeavesEverythingEmpty) {
  testtools::TempHome home;
  // Fills the lists first, so that the failed load below has to clear them and cannot pass just by
  // finding them empty.
  LoadNutrientItemsFromText(kItems);
  EXPECT_FALSE(LoadNutrientItems());  // nothing in the settings folder
  EXPECT_EQ(EiyouItemCount(), 0);
  EXPECT_TRUE(nutrientItems().EiyouItemNames1.empty());
  EiKoumokuIdxSet(1, 4, 12.0);
  EXPECT_EQ(nutrientItems().EkoumokIdx.Name, "");
  EXPECT_EQ(nutrientItems().EkoumokIdx.Unit, "");
  // An unknown item has no name or unit, but its value is still formatted, with no decimals and
  // padded to the width.
  EXPECT_EQ(EiyouValText(1, 4, 12.0), "  12");

  // The file beside the program, under its Japanese name.
  ASSERT_TRUE(fileio::writeAllAtomic(home.file(cp932::toUtf8(NutrientItemFileName)), kItems));
  EXPECT_TRUE(LoadNutrientItems());
  EXPECT_EQ(EiyouItemCount(), 4);
}

TEST_F(KMBKonEiyou, MoreThanFortyItemsAreKept) {
  std::string text = "*** 2\r\n";
  for (int i = 1; i <= 45; ++i) text += std::to_string(i) + ",item" + std::to_string(i) + ",l,g,1,0,0,0\r\n";
  LoadNutrientItemsFromText(text);
  EXPECT_EQ(EiyouItemCount(), 45);
  EXPECT_EQ(EiyouItemName(45), "item45");
  EXPECT_EQ(EiyouItemDecimalsOf(45), 1);
  // The selection strings still know items 1..40 only.
  const TEiyouSelRec r = EiKoumokuStrParse("401411");
  EXPECT_EQ(r.Count, 2);
  // Group "401" is item 40, shown; group "411" names item 41 and is skipped. The skipped group
  // still counts, so Count is 2 and the list ends with a 0 in its place, although 45 items are
  // loaded.
  EXPECT_EQ(r.Items, (std::vector<int>{40, 0}));
}

TEST_F(KMBKonEiyou, ValueTextsOfOneItem) {
  LoadNutrientItemsFromText(kItems);
  // The width is a minimum, padded on the left. Only items with one decimal get two extra places:
  // at width 4, item 2 gives six characters, "  12.3", while item 4 with two decimals stays at
  // four, "3.14". Zero and negative values give an empty text, not a padded one.
  struct Case { int item, width; double value; const char* text; };
  constexpr Case kCases[] = {
      {1, 4, 0, ""},         {1, 4, -3, ""},         {1, 4, 523.4, " 523"}, {1, 4, 523.5, " 524"},
      {1, 4, 522.5, " 523"},   // a half goes away from zero (printf alone would give 522)
      {2, 4, 0.25, "   0.3"},  {4, 4, 0.125, "0.13"}, {4, 4, 0.135, "0.14"},
      {2, 4, 13.65, "  13.7"},  {2, 4, 13.649999999999999, "  13.7"},  // a few ulps below: still the half
      {2, 4, 13.6499996, "  13.6"},  // a float's distance is below the half (the sums are double)
      {2, 4, 13.6499, "  13.6"},
      {2, 4, 12.34, "  12.3"},  // one decimal: two more places of width
      {4, 4, 1.005, "1.01"},   // stored as 1.00499.. in binary: still the half of the text
      {1, 7, 1234567.5, "1234568"}, {1, 7, 1234567.0, "1234567"}, {1, 7, 2.0000004, "      2"},
      {4, 4, 3.14159, "3.14"}, {3, 6, 7, "     7"},  {1, 0, 12, "12"},
  };
  for (const auto& c : kCases) EXPECT_EQ(EiyouValText(c.item, c.width, c.value), c.text) << c.item << " " << c.value;

  EiKoumokuIdxSet(2, 4, 20.0);
  EXPECT_EQ(nutrientItems().EkoumokIdx.Name, "たんぱく質");
  EXPECT_EQ(nutrientItems().EkoumokIdx.Label, "蛋白");
  EXPECT_EQ(nutrientItems().EkoumokIdx.ValText, "  20.0");
  EXPECT_EQ(nutrientItems().EkoumokIdx.Unit, "g");
  for (int bad : {0, 41, -1}) {
    // Sets a valid item again on each pass; otherwise the second and third bad numbers would find
    // the fields already cleared by the first.
    EiKoumokuIdxSet(2, 4, 20.0);
    EiKoumokuIdxSet(bad, 4, 20.0);
    EXPECT_EQ(nutrientItems().EkoumokIdx.Name, "") << bad;
    EXPECT_EQ(nutrientItems().EkoumokIdx.ValText, "") << bad;
  }
}

TEST_F(KMBKonEiyou, LabelsOfTheCurrentSelection) {
  LoadNutrientItemsFromText(kItems);
  const TEiyouSelRec sel = EiKoumokuStrParse("001021011041");  // 0 skipped; 2, 1, 4
  TEiyouRec sum;
  sum[1] = 600;
  sum[2] = 25.25f;
  // The limit counts labels added, not groups read: the skipped item 0 does not use up one of the
  // two, so items 2 and 1 both fit and item 4 is left out.
  EXPECT_EQ(EiKoumokuLabelsAdd(sel, sum, 2), 2);
  EXPECT_EQ(nutrientItems().EiyouLabelNames, (std::vector<std::string>{"たんぱく質", "エネルギー"}));
  EXPECT_EQ(nutrientItems().EiyouLabelUnits, (std::vector<std::string>{"g", "kcal"}));
  EXPECT_EQ(nutrientItems().EkoumokIdx.ValText, " 600");  // the last one set
  // With room for ten, all three valid items are added, item 4 too although no amount was set for
  // it. The lists are not cleared first, so the 2 labels from before and these 3 make 5.
  EXPECT_EQ(EiKoumokuLabelsAdd(sel, sum, 10), 3);   // adds to the lists
  EXPECT_EQ(nutrientItems().EiyouLabelNames.size(), 5u);
}

// ---------------------------------------------------------------- selection strings

TEST_F(KMBKonEiyou, SelectionStringParsing) {
  LoadNutrientItemsFromText(kItems);
  // A selection string is read in groups of three characters: two for the item number, one for the
  // shown flag. Count is the number of complete groups, including those that name no usable item.
  // Usable items move to the front and zeros fill the rest: "xx1021" has two groups but gives {2,
  // 0}. A repeated item stays twice in Items and once in the set.
  struct Case {
    const char* text;
    int count;
    std::vector<int> items;
    std::vector<bool> shown;
    std::vector<int> shownSet;
  };
  const Case kCases[] = {
      {"011", 1, {1}, {true}, {1}},
      {"010", 1, {1}, {false}, {}},
      {"411", 1, {0}, {false}, {}},                     // item 41 is skipped
      {"001", 1, {0}, {false}, {}},                     // so is item 0
      {"02101141", 2, {2, 1}, {true, true}, {1, 2}},  // a short last group is not counted
      {"0110", 1, {1}, {true}, {1}},
      {"xx1021", 2, {2, 0}, {true, false}, {2}},       // "xx" is no item
      {"012", 1, {1}, {false}, {}},                     // only "1" marks an item shown
      {"021021", 2, {2, 2}, {true, true}, {2}},
      {"02", 0, {}, {}, {}},
  };
  for (const auto& c : kCases) {
    const TEiyouSelRec r = EiKoumokuStrParse(c.text);
    EXPECT_EQ(r.Count, c.count) << c.text;
    EXPECT_EQ(r.Items, c.items) << c.text;
    EXPECT_EQ(r.Shown, c.shown) << c.text;
    TEiyouSet want;
    for (int i : c.shownSet) want.set(static_cast<std::size_t>(i));
    EXPECT_EQ(nutrientItems().EiyouSelSet, want) << c.text;
    // The parse also stores its result as the current selection, next to the string and the set of
    // shown items. Code that parses just to look at a string therefore changes what later readers
    // see.
    EXPECT_EQ(r, nutrientItems().EiyouSel) << c.text;
    EXPECT_EQ(nutrientItems().EiyouSelStr, c.text);
  }
  // Decimals come from the items.
  const TEiyouSelRec d = EiKoumokuStrParse("021041031");
  // Decimals run parallel to Items, not by item number: items 2, 4 and 3 have 1, 2 and 0 decimals.
  EXPECT_EQ(d.Decimals, (std::vector<int>{1, 2, 0}));

  // An empty string gives the last record back unchanged.
  EXPECT_EQ(EiKoumokuStrParse(""), d);
  EXPECT_EQ(nutrientItems().EiyouSelStr, "021041031");
}

TEST_F(KMBKonEiyou, TheStandardStringListsSeventeenItems) {
  const TEiyouSelRec r = EiKoumokuStrParse(EiKoumokuStdBuiltIn);
  // Eighteen groups but seventeen items: one group is skipped, counted all the same, and leaves
  // the closing 0 in Items.
  EXPECT_EQ(r.Count, 18);
  EXPECT_EQ(r.Items, (std::vector<int>{1, 3, 4, 5, 6, 8, 9, 10, 12, 13, 19, 23, 24, 30, 34, 37, 38, 0}));
  TEiyouSet shown;
  // Three of the listed items, 3, 12 and 34, are not marked as shown and so are missing from the
  // set.
  for (int i : {1, 4, 5, 6, 8, 9, 10, 13, 19, 23, 24, 30, 37, 38}) shown.set(static_cast<std::size_t>(i));
  EXPECT_EQ(nutrientItems().EiyouSelSet, shown);
}

TEST_F(KMBKonEiyou, ItemReloadDropsTheParsedSelection) {
  LoadNutrientItemsFromText(kItems);
  EXPECT_EQ(EiKoumokuStrParse("041").Decimals[0], 2);
  LoadNutrientItemsFromText("*** 2\r\n1,a,a,g,0\r\n2,b,b,g,0\r\n3,c,c,g,0\r\n4,d,d,g,3\r\n");
  // The same string as before the reload. The decimals are fixed when a string is parsed, so a
  // result kept from the old items would still say 2 here.
  EXPECT_EQ(EiKoumokuStrParse("041").Decimals[0], 3);
}

TEST_F(KMBKonEiyou, SetFilterLooksAtTheRecordEveryTime) {
  TEiyouSet set;
  set.set(1);
  set.set(2);
  const TEiyouSelRec both = EiKoumokuStrParse("011021");
  const TEiyouSelRec onlyThree = EiKoumokuStrParse("031");
  // By now "031" is the current selection, so the full set coming back shows that the filter goes
  // by the record passed in, not by the shared one.
  EXPECT_EQ(EiKoumokuSetFilter(set, both), set);
  // The same set against another record: nothing of it is in that record.
  EXPECT_TRUE(EiKoumokuSetFilter(set, onlyThree).none());
  TEiyouSet one;
  one.set(1);
  EXPECT_EQ(EiKoumokuSetFilter(one, both), one);
}

// ---------------------------------------------------------------- diet types

TEST_F(KMBKonEiyou, DietTypeCacheAndLookups) {
  EXPECT_EQ(ShokuShIndex("常食", 1), 0);  // nothing loaded
  EXPECT_EQ(ShokuShNameOf(1), "");
  std::vector<TShokuShRow> rows;
  rows.push_back(row({{1, "1"}, {2, "常食"}, {4, ""}, {52, "1"}, {57, "011021"}}));
  // Field 1 is the number, 2 the name, 4 the second name, 52 to 54 three flags and 57 the
  // selection string. This row covers the awkward cases: the trailing space of the name is
  // dropped, "True" counts as set just like "1", and the missing flag 54 reads as false.
  rows.push_back(row({{1, "2"}, {2, "軟菜食 "}, {4, "常食"}, {52, "0"}, {53, "True"}, {57, ""}}));
  rows.push_back(row({{1, "5"}, {2, "糖尿病食"}, {54, "1"}, {57, "031"}}));
  EXPECT_EQ(ShokuShCacheLoad(rows), 3);
  EXPECT_EQ(dietTypes().ShokuShCount, 3);
  EXPECT_EQ(dietTypes().ShokuShNames, (std::vector<std::string>{"常食", "軟菜食", "糖尿病食"}));
  const TShokuShCacheRec want{2, "軟菜食", "常食", false, true, false, ""};
  EXPECT_EQ(dietTypes().ShokuShCache[1], want);
  EXPECT_TRUE(dietTypes().ShokuShCache[0].InUse);
  EXPECT_TRUE(dietTypes().ShokuShCache[2].Flg2);

  dietTypes().CurShokuShNo = 2;
  EXPECT_EQ(ShokuShIndex("軟菜食", 0), 1);
  EXPECT_EQ(ShokuShIndex("なし", 0), -1);
  // The second argument decides what an unknown name gives: 0 returns -1, 1 returns the current
  // index, here 2.
  EXPECT_EQ(ShokuShIndex("なし", 1), 2);
  // Name lookup by number counts from 1, while ShokuShIndex and CurShokuShNo count from 0. Number
  // 3 is index 2, and 0 is out of range.
  EXPECT_EQ(ShokuShNameOf(3), "糖尿病食");
  EXPECT_EQ(ShokuShNameOf(0), "");
  EXPECT_EQ(ShokuShNameOf(4), "");

  ShokuShSelect("軟菜食");
  EXPECT_EQ(dietTypes().CurShokuShNo, 1);
  EXPECT_EQ(dietTypes().CurShokuShRec, want);
  ShokuShSelect("なし");  // unknown: stays
  EXPECT_EQ(dietTypes().CurShokuShNo, 1);

  // Selection strings: own, else the current one's, else the standard.
  ShokuShSelect("糖尿病食");
  EXPECT_EQ(ShokuShSelStr("常食"), "011021");
  EXPECT_EQ(ShokuShSelStr("軟菜食"), "031");
  EXPECT_EQ(ShokuShSelStr("なし"), "031");
  // Now the current type is the one whose own string is empty, so neither of the first two choices
  // yields anything and the standard string is used.
  ShokuShSelect("軟菜食");
  EXPECT_EQ(ShokuShSelStr("軟菜食"), nutrientItems().EiKoumokuStd);
  // The standard string is read at each call, so a change takes effect without loading the diet
  // types again.
  nutrientItems().EiKoumokuStd = "051";
  EXPECT_EQ(ShokuShEiKoumoku("軟菜食").Items, (std::vector<int>{5}));

  ASSERT_NE(ShokuShRowOf("糖尿病食"), nullptr);
  // Field 1 holds the type's own number, 5, which is independent of its place as third row.
  EXPECT_EQ(ShokuShRowOf("糖尿病食")->Int(1), 5);
  EXPECT_EQ(ShokuShRowOf("なし"), nullptr);
}

TEST_F(KMBKonEiyou, MoreThanAHundredAndOneDietTypesAreKept) {
  std::vector<TShokuShRow> rows;
  for (int i = 0; i < 130; ++i) rows.push_back(row({{2, ""}}));
  for (int i = 0; i < 130; ++i) rows[static_cast<std::size_t>(i)].Fields[2] = "d" + std::to_string(i);
  EXPECT_EQ(ShokuShCacheLoad(rows), 130);
  EXPECT_EQ(ShokuShIndex("d129", 0), 129);
  EXPECT_EQ(ShokuShNameOf(130), "d129");
}

TEST_F(KMBKonEiyou, ComboFills) {
  FakeCombo none;
  ShokuShCBoxSet(none);
  // With no diet types loaded the combo is left alone, not filled with an empty list.
  EXPECT_EQ(none.fills, 0);

  ShokuShCacheLoad({row({{2, "A"}}), row({{2, "B"}}), row({{2, "C"}})});
  struct Case { int cur; int selected; int after; };
  // With three types the valid indexes are 0 to 2. Any other, such as 3 or -1, selects the first
  // entry, and the current number is corrected to 0 as well, so combo and shared state agree.
  constexpr Case kCases[] = {{1, 1, 1}, {3, 0, 0}, {-1, 0, 0}, {2, 2, 2}, {7, 0, 0}};
  for (const auto& c : kCases) {
    FakeCombo combo;
    dietTypes().CurShokuShNo = c.cur;
    ShokuShCBoxSet(combo);
    EXPECT_EQ(combo.items, dietTypes().ShokuShNames);
    EXPECT_EQ(combo.index, c.selected) << c.cur;
    EXPECT_EQ(dietTypes().CurShokuShNo, c.after) << c.cur;
  }

  dietTypes().CurShokuShNo = 2;
  dietTypes().ShokuShRemembered = "B";
  FakeCombo remembered;
  // This variant selects by the remembered name and only falls back to the current number when no
  // name is remembered.
  ShokuShCBoxSet2(remembered);
  EXPECT_EQ(remembered.index, 1);
  dietTypes().ShokuShRemembered = "Z";
  ShokuShCBoxSet2(remembered);
  // A remembered name that is no longer in the list selects nothing. It does not fall back to the
  // current type, and the current number stays as it was.
  EXPECT_EQ(remembered.index, -1);
  EXPECT_EQ(dietTypes().CurShokuShNo, 2);
  dietTypes().ShokuShRemembered.clear();
  ShokuShCBoxSet2(remembered);
  EXPECT_EQ(remembered.index, 2);
}

TEST_F(KMBKonEiyou, RequirementParametersOfARow) {
  struct Case { const char* sex; int code; };
  // The sex may be given as a digit or as text. Digits outside 1 to 4 and an empty field count as
  // not set.
  constexpr Case kSex[] = {{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"0", 0}, {"", 0}, {"5", 0}, {"男性", 1}};
  for (const auto& c : kSex) {
    const TShoyouryuM m = ShoyouryuMRead(row({{2, "常食"}, {9, "40"}, {10, c.sex}, {56, "2"}}));
    EXPECT_EQ(m.Sex, c.code) << c.sex;
  }
  const TShoyouryuM m = ShoyouryuMRead(row({{2, "常食"}, {9, "40"}, {10, "2"}, {11, "158.5"}, {12, "52.25"},
                                            {14, "100"}, {15, "30"}, {16, "35"}, {17, "35"}, {18, "450.5"},
                                            {19, "1200"}, {56, "2"}}));
  EXPECT_EQ(m.Name, "常食");
  EXPECT_EQ(m.Text2, "");
  // Activity 2, female 2, and age 40 in class 10 make "2210", the same code MakeAgeCode gives.
  EXPECT_EQ(m.AgeCode, "2210");
  EXPECT_FLOAT_EQ(m.Age, 40);
  EXPECT_EQ(m.Activity, 2);
  EXPECT_FLOAT_EQ(m.Height, 158.5f);
  EXPECT_FLOAT_EQ(m.Weight, 52.25f);
  EXPECT_FLOAT_EQ(m.TargetWeight, 0);
  EXPECT_EQ(m.Day, 100);
  EXPECT_EQ(m.Asa, 30);
  EXPECT_EQ(m.Hiru, 35);
  EXPECT_EQ(m.Yuu, 35);
  EXPECT_DOUBLE_EQ(m.MaterialCost, 450.5);
  EXPECT_FLOAT_EQ(m.FoodTotal, 1200);
  // An unset age gives no age code.
  EXPECT_EQ(ShoyouryuMRead(row({{10, "1"}, {56, "2"}})).AgeCode, "");
}

TEST_F(KMBKonEiyou, ReferenceRows) {
  // 37 entries, so that field numbers up to 36 can be used as indexes. Fields 6 to 36 start as ten
  // times their number, which makes a value read from the wrong field show up.
  std::vector<std::string> f(37);
  for (int n = 6; n <= 36; ++n) f[static_cast<std::size_t>(n)] = std::to_string(n * 10);
  f[9] = "2000*2400";  // only field 11 takes the middle of two values
  f[11] = "20*25";
  f[12] = "600*1500";
  f[13] = "abc";
  f[14] = " 8.5 ";
  f[15] = "10*20*30";  // StarLeft: the part before the first "*"
  NipponE6Set(f);
  EXPECT_FLOAT_EQ(nutrientItems().RefIntake[6], 60);
  EXPECT_FLOAT_EQ(nutrientItems().RefIntake[9], 2000);
  EXPECT_FLOAT_EQ(nutrientItems().RefIntake[11], 22.5f);
  EXPECT_FLOAT_EQ(nutrientItems().RefIntake[12], 600);
  EXPECT_FLOAT_EQ(nutrientItems().RefIntake[13], 0);
  EXPECT_FLOAT_EQ(nutrientItems().RefIntake[14], 8.5f);
  EXPECT_FLOAT_EQ(nutrientItems().RefIntake[15], 10);
  EXPECT_FLOAT_EQ(nutrientItems().RefIntake[36], 360);
  EXPECT_FLOAT_EQ(nutrientItems().RefIntake[5], 0);
  // An empty row clears the amounts of the previous one: field 36 was 360 just before.
  NipponE6Set({});
  EXPECT_FLOAT_EQ(nutrientItems().RefIntake[36], 0);

  std::vector<std::string> g(18);
  for (int n = 6; n <= 17; ++n) g[static_cast<std::size_t>(n)] = std::to_string(n * 5);
  g[7] = "x";
  SGun6Set(g);
  EXPECT_EQ(nutrientItems().RefGroupAmount[6], 30);
  EXPECT_EQ(nutrientItems().RefGroupAmount[7], 0);
  EXPECT_EQ(nutrientItems().RefGroupAmount[17], 85);
  // Neither of the two fields reaches the first amount in field 6, so the earlier 85 must be
  // cleared and not left standing.
  SGun6Set({"", ""});  // a short row: the rest stays 0
  EXPECT_EQ(nutrientItems().RefGroupAmount[17], 0);
}
