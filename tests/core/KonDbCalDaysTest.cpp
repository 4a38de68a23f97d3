/*
 * Checks how day menus are found by date, meal and diet type: period filters on the master table,
 * reads of rows and single records, the diet-type matrix and list, and nutrient sums. Tests store
 * rows in "KDay", run a query and compare its links with those given when the rows were stored.
 * The clock and the diet list are set before each test, since window edges and diet numbers follow
 * from them. Matrix and list results land in the shared weekData(), so they are read right after
 * the call that fills them.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/week/KonDbCal.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/KonZaiLine.h"
#include "foundation/data/PbasicTable.h"
#include "foundation/text/Pdate.h"
#include "platform/Clock.h"
#include "tests/common/MenuDbFixture.h"
#include "tests/core/DayMenuRows.h"

using namespace testtools;

namespace {

class DayQueries : public ::testing::Test {
 protected:
  // The clock stands at 14:00, so a window that kept the time of day would lose the rows on its
  // first day. The list order gives the diet numbers: 常食 is 1, 軟菜 is 2.
  void SetUp() override {
    sysclock::setFixed(EncodeDate(2002, 5, 10) + 14.0 / 24);
    loadDietTypes({"常食", "軟菜", "A'B"});
  }
  void TearDown() override {
    sysclock::clearFixed();
  }
  int add(const std::string& meal, TDateTime date, const std::string& shokuSh, int servings = 0) {
    MenuRow r;
    r.meal = meal;
    r.date = date;
    r.shokuSh = shokuSh;
    r.servings = servings;
    return addMenuRow(f.db, "KDay", r);
  }
  db::Table& master() { return KonMasterTable(1); }
  // The dates (as days from T) of the rows the table's view shows.
  std::set<int> shownDays() {
    std::set<int> out;
    db::Table& m = master();
    for (m.first(); !m.eof(); m.next())
      out.insert(static_cast<int>(m.fieldByName("作成日").asDateTime() - EncodeDate(2002, 5, 10)));
    return out;
  }

  MenuDbFixture f;
};

TEST_F(DayQueries, PeriodCodesSelectTheirWindowsFromTheClock) {
  const TDateTime t = EncodeDate(2002, 5, 10);
  // The offsets stand on both sides of the edges at 7, 31, 62, 93, 186 and 365 days back, such as
  // -32 and -31, so a window one day off there gives another set.
  const int offsets[] = {-366, -365, -187, -186, -94, -93, -63, -62, -32, -31, -8, -7, 0, 7, 8};
  for (int o : offsets) add("朝", t + o, "常食");
  struct Case {
    int code;
    int back;  // -1: every row
  };
  constexpr Case kCases[] = {{0, -1}, {1, 0},   {2, 7},   {3, 31}, {4, 62},
                             {5, 93}, {6, 186}, {7, 365}, {99, 7}, {-3, 7}};
  for (const Case& c : kCases) {
    std::set<int> want;
    // Bounded codes reach 7 days forward. Code 2 also goes 7 days back and keeps -7, 0 and 7,
    // three rows; the unknown codes 99 and -3 give the same window.
    for (int o : offsets)
      if (c.back < 0 || (o >= -c.back && o <= 7)) want.insert(o);
    const int n = KonDayKikanFilter(master(), c.code, 0, "");
    EXPECT_EQ(n, static_cast<int>(want.size())) << c.code;
    EXPECT_EQ(shownDays(), want) << c.code;
    // The window the filter shows is the window a read of rows takes.
    TDateTime first = 0, last = 0;
    if (KonDayPeriodWindow(c.code, Now(), first, last)) {
      std::vector<TKonDayRec> recs;
      EXPECT_EQ(KonDayPeriodRows(master(), 0, "", first, last, recs), n) << c.code;
    }
  }
  KonDayFilterAll(master());
  EXPECT_EQ(master().recordCount(), static_cast<int>(std::size(offsets)));
}

TEST_F(DayQueries, FilterValuesMatchOnlyThemselves) {
  const TDateTime d = EncodeDate(2002, 5, 10);
  const int quoted = add("昼", d, "A'B");
  add("昼", d, "A");
  add("昼", d, "AB");
  const int star = add("昼", d, "A*");
  const int percent = add("昼", d, "A%");
  add("昼", d, "A%B");
  const int mealQuoted = add("昼'", d, "常食");
  add("昼", d, "常食");
  struct Case {
    const char* shokuSh;
    int link;
  };
  // If % worked as a wildcard, "A%" would match six rows: A'B, A, AB, A*, A% and A%B.
  const Case kCases[] = {{"A'B", quoted}, {"A*", star}, {"A%", percent}};
  for (const Case& c : kCases) {
    EXPECT_EQ(KonDayFilterSet(master(), 0, c.shokuSh, d, d), 1) << c.shokuSh;
    EXPECT_EQ(master().fieldByName("献立Link").asInteger(), c.link) << c.shokuSh;
    std::vector<TKonDayRec> recs;
    ASSERT_EQ(KonDayPeriodRows(master(), 0, c.shokuSh, d, d, recs), 1) << c.shokuSh;
    EXPECT_EQ(recs[0].Link, c.link);
    EXPECT_EQ(KonDayLinkFind(master(), 0, c.shokuSh, d), c.link) << c.shokuSh;
  }
  // A meal text is only ever one of the four, so a stored "昼'" is no lunch.
  std::vector<TKonDayRec> recs;
  KonDayPeriodRows(master(), 2, "常食", d, d, recs);
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_NE(recs[0].Link, mealQuoted);
  TableFilterOff(master());
}

TEST_F(DayQueries, DatesCompareAsWholeDays) {
  const TDateTime d = EncodeDate(2002, 5, 10);
  const int a = add("朝", d, "常食");
  add("朝", d + 1, "常食");
  std::vector<TKonDayRec> recs;
  // Moments with a time of day still take their whole day.
  ASSERT_EQ(KonDayPeriodRows(master(), 1, "常食", d + 0.9, d + 0.1, recs), 1);
  // As moments the range runs backwards, from 0.9 to 0.1 of the day, and would hold nothing. Cut
  // to whole days, both ends are d, which takes the first row and not the one of d + 1.
  EXPECT_EQ(recs[0].Link, a);
  EXPECT_EQ(KonDayFilterSet(master(), 1, "常食", d + 0.9, d + 0.1), 1);
  // A date far in another century is never taken for a two-digit year.
  add("朝", EncodeDate(1902, 5, 10), "常食");
  // 1902 and 2002 share the last digits 02, so a comparison by short dates would show two rows.
  EXPECT_EQ(KonDayFilterSet(master(), 1, "常食", d, d), 1);
  TableFilterOff(master());
}

TEST_F(DayQueries, PeriodRowsHaveNoCap) {
  const TDateTime d = EncodeDate(2002, 5, 6);
  std::vector<int> links;
  for (int i = 0; i < 150; ++i) links.push_back(add(i % 2 ? "昼" : "朝", d + i % 7, "常食", i));
  std::vector<TKonDayRec> recs;
  ASSERT_EQ(KonDayPeriodRows(master(), 0, "常食", d, d + 6, recs), 150);
  ASSERT_EQ(recs.size(), 150u);
  // Dates repeat every seven rows, so row 7 has the date of row 0 yet is expected at index 7: rows
  // come in the order they were stored, not by date.
  for (std::size_t i = 0; i < recs.size(); ++i) EXPECT_EQ(recs[i].Link, links[i]);
  EXPECT_EQ(recs[149].Servings, 149);
  EXPECT_EQ(recs[149].MealNo, 2);
  EXPECT_EQ(recs[149].ShokuShNo, 1);
}

TEST_F(DayQueries, DayRecordsAndLinks) {
  const TDateTime d = EncodeDate(2002, 5, 10);
  MenuRow r;
  r.meal = "夕";
  r.date = d;
  r.shokuSh = "軟菜";
  r.servings = 40;
  r.photo = "Day_020510_3_long_photo_name.jpg";
  const int link = addMenuRow(f.db, "KDay", r);
  const int unknown = add("間", d, "特別食");

  TKonDayRec rec;
  KonDayRecGet("夕", "軟菜", rec, d + 0.5);
  EXPECT_EQ(rec.Link, link);
  EXPECT_EQ(rec.MealNo, 3);
  EXPECT_EQ(rec.ShokuShNo, 2);
  EXPECT_EQ(rec.Servings, 40);
  EXPECT_EQ(rec.Photo.str(), "Day_020510_3_long_ph");  // cut to 20 bytes
  EXPECT_EQ(rec.MealText.str(), "夕");
  EXPECT_EQ(rec.Cell().Link, link);
  EXPECT_EQ(rec.Cell().Num2, 2);
  KonDayRecGet("朝", "軟菜", rec, d);
  // rec still held the supper menu; a miss must reset it and not leave the old values.
  EXPECT_EQ(rec, TKonDayRec{});

  TKonDayKey key = KonDayKeyMake("夕", "軟菜", 0, 1, d);
  EXPECT_EQ(KonDayLinkGet(key), link);
  key.Date = d + 1;
  EXPECT_EQ(KonDayLinkGet(key), 0);

  // The current row: an unknown diet type has number 0, and so has every
  // diet type while no list is loaded.
  master().refresh();
  ASSERT_TRUE(master().locate("献立Link", {db::Value(unknown)}));
  KonDayRecRead(master(), rec);
  EXPECT_EQ(rec.Link, unknown);
  EXPECT_EQ(rec.MealNo, 4);
  EXPECT_EQ(rec.ShokuShNo, 0);
  ASSERT_TRUE(master().locate("献立Link", {db::Value(link)}));
  ShokuShCacheLoad({});
  KonDayRecRead(master(), rec);
  EXPECT_EQ(rec.ShokuShNo, 0);
}

TEST_F(DayQueries, DietTypeMatrix) {
  const TDateTime d = EncodeDate(2002, 5, 10);
  const int a = add("朝", d, "常食");
  add("朝", d, "軟菜");
  const int b2 = add("朝", d, "軟菜");  // later in table order: wins
  add("朝", d, "特別食");               // not in the list
  add("昼", d, "常食");                 // another meal
  const int c = add("朝", d + 1, "A'B");

  // Counts the menus taken, not the cells filled: 常食 and both 軟菜 rows make 3, though the later 軟菜
  // replaces the earlier one in its cell.
  EXPECT_EQ(KonDayShokuShMatrix(1, 0, d), 3);
  ASSERT_EQ(weekData().ShokuShKonMat.size(), 3u);
  EXPECT_EQ(weekData().ShokuShKonMat[0][0].Link, a);
  EXPECT_EQ(weekData().ShokuShKonMat[1][0].Link, b2);
  EXPECT_EQ(weekData().ShokuShKonMat[2][0].Link, 0);
  EXPECT_GE(weekData().ShokuShKonMat[0].size(), 5u);

  // A period without menus has to clear the cells of the call before.
  EXPECT_EQ(KonDayShokuShMatrix(1, 0, d + 5), 0);
  for (const auto& row : weekData().ShokuShKonMat)
    for (const TWeekCellRec& cell : row) EXPECT_EQ(cell, TWeekCellRec{});

  // Preset to -1 to show which entries are written: the third, whose diet type has no menu that
  // day, and the fourth keep the caller's value.
  std::vector<std::int32_t> links = {-1, -1, -1, -1};
  EXPECT_EQ(KonDayShokuShLinks(0, links, 3, d), 3);
  EXPECT_EQ(links, (std::vector<std::int32_t>{a, b2, -1, -1}));

  EXPECT_EQ(KonDayShokuShList(2, 0, d), 4);
  ASSERT_EQ(weekData().ShokuShKonList.size(), 3u);
  EXPECT_EQ(weekData().ShokuShKonListNo, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(weekData().ShokuShKonList[0][0].Link, a);
  EXPECT_EQ(weekData().ShokuShKonList[1][0].Link, b2);
  EXPECT_EQ(weekData().ShokuShKonList[2][0].Link, 0);
  // The second index is the day's offset from the start date, so the menu of d + 1 stands in
  // column 1.
  EXPECT_EQ(weekData().ShokuShKonList[2][1].Link, c);
}

TEST_F(DayQueries, MatrixTakesEveryDietTypeOfTheList) {
  std::vector<std::string> names;
  for (int i = 1; i <= 60; ++i) names.push_back("食種" + std::to_string(i));
  loadDietTypes(names);
  const TDateTime d = EncodeDate(2002, 5, 10);
  const int last = add("夕", d, "食種60");
  const int first = add("夕", d, "食種1");
  EXPECT_EQ(KonDayShokuShMatrix(1, 2, d), 2);
  ASSERT_EQ(weekData().ShokuShKonMat.size(), 60u);
  EXPECT_EQ(weekData().ShokuShKonMat[59][0].Link, last);
  EXPECT_EQ(KonDayShokuShList(1, 2, d), 2);
  // Only diet types with a menu get a row here, so 60 follows 1 at once, while the matrix above
  // has all 60 rows. 食種60 was stored first, so the order is that of the diet list.
  EXPECT_EQ(weekData().ShokuShKonListNo, (std::vector<int>{1, 60}));
  EXPECT_EQ(weekData().ShokuShKonList[0][0].Link, first);
  EXPECT_EQ(weekData().ShokuShKonList[1][0].Link, last);
}

TEST_F(DayQueries, DayMenuNutrientsAreTheSumOfItsLines) {
  putFood("01088", 168, 2.5);
  putFood("10154", 202, 20.6, 10);
  putFood("17012", 0, 0, 3, 1);  // left out of the sums
  const TDateTime d = EncodeDate(2002, 5, 10);
  const int link = add("昼", d, "常食");
  addMenuLines(f.db, "KDays", link, {{"01088", 150}, {"10154", 80}, {"17012", 1.5}, {"99999", 10}});

  TEiyouRec got;
  KonDayEiyouGet(1, "常食", got, d);
  const std::vector<TEiyouLine> lines = {{"01088", 150}, {"10154", 80}, {"17012", 1.5}, {"99999", 10}};
  TEiyouRec want;
  ZaiLinesEiyouCal(lines, want);
  EXPECT_EQ(got, want);
  // 150 g and 80 g of the two counted foods give 252 + 161.6 = 413.6. The grams are 150 + 80 =
  // 230: neither the excluded 17012 nor 99999, which was not put as a food, adds to them.
  EXPECT_DOUBLE_EQ(got[1], 168 * 1.5 + 202 * 0.8);
  EXPECT_DOUBLE_EQ(got[EiyouGramsSlot], 230);
  EXPECT_EQ(KonDayLinesRead(1, "常食", d).size(), 4u);

  // got holds the lunch sums here, so a breakfast without a menu must clear it.
  KonDayEiyouGet(0, "常食", got, d);
  EXPECT_EQ(got, TEiyouRec{});
  EXPECT_TRUE(KonDayLinesRead(0, "常食", d).empty());
}

}  // namespace
