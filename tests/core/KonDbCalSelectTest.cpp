// The services on a selection of the week grid: links, list rows, the steps
// they call up, ingredient totals and the line counts of a meal row.
#include <gtest/gtest.h>

#include "core/week/KonDbCal.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/KonZaiLine.h"
#include "foundation/data/NameNumberRow.h"
#include "foundation/text/Pdate.h"
#include "tests/core/KonDbCalFixture.h"
#include "core/seams/Screens.h"
#include "platform/Screen.h"

using namespace testtools;

namespace {

// Checks what the week-grid services return for a selection of days and meals, using a few small
// menus stored through the fixture. Each test appends menus, which also fills the week's cell
// links, then calls a service on a date selection or a grid rectangle and compares links, rows or
// totals. The cells, the shown-meal flags and the installed screen hooks are global state, so the
// fixture sets the flags before each test and removes the hooks after it.
const TDateTime kMon = EncodeDate(2004, 7, 12);
using Strings = std::vector<std::string>;

class WeekSelection : public KonPhotoFixture {
 protected:
  void SetUp() override {
    KonPhotoFixture::SetUp();
    ShokuShCacheLoad({dietRow(1, "常食"), dietRow(2, "軟菜食")});
    f.addFood("01088", "精白米");
    f.addFood("13003", "普通牛乳");
    // Set again for each test, because the link test switches the last flag off and on.
    WeekMealShown = {true, true, true, true, true};
    weekData().WeekShokuShName = "常食";
    konSession().WeekStartDate = kMon;
  }
  void TearDown() override {
    // The hooks installed in a test capture its local variables by reference, so none may stay
    // installed once the test has ended.
    seams::uninstallAll();
    KonPhotoFixture::TearDown();
  }
  // A day menu of 120 g of rice and the servings; its link, also put into WeekCells for 常食.
  int add(int day, int meal, const std::string& diet = "常食", int servings = 0) {
    TcKon k = dayRecord(MealNames[meal], diet, kMon + day);
    k.Yobi3 = servings;
    std::vector<TZaiLineRec> zaiLines(1, TZaiLineRec{});
    zaiLines[0].Code = "01088";
    zaiLines[0].Amount = 120;
    zaiLines[0].MJNO = 200;
    const int link = KonAppend(k, zaiLines, 1);
    // A menu of another diet type leaves the cell alone, so Monday lunch keeps its 常食 link when a
    // 軟菜食 menu is added to the same slot.
    if (diet == "常食") weekData().WeekCells[static_cast<std::size_t>(day)][static_cast<std::size_t>(meal)].Link = link;
    return link;
  }
};

TEST_F(WeekSelection, LinksFollowTheModeDayThenMeal) {
  int l[3][3] = {};
  for (int d = 0; d < 3; ++d)
    for (int m = 0; m < 3; ++m) l[d][m] = add(d, m);
  const auto s = [](int x) { return std::to_string(x); };
  // Tuesday lunch is empty.
  KonDelete(l[1][1], 1);
  // The cell was filled by hand in add, so it is emptied by hand to match the deleted menu.
  weekData().WeekCells[1][1].Link = 0;
  const int other = add(0, 1, "軟菜食");
  struct Case {
    const char* name;
    TWeekSelDates sel;
    int mode, scope;
    bool snackHidden;
    Strings want;
  };
  // The rectangle takes the same meals on each day: 3 days x 2 meals less the empty Tuesday lunch
  // gives 5 links. The run reads on from its first meal to its last across the days, so Tuesday
  // contributes breakfast and supper.
  const Case cases[] = {
      {"rectangle Monday to Wednesday, lunch to supper, one empty cell", {kMon, 1, kMon + 2, 2}, WeekSelRect, 0, false,
       {s(l[0][1]), s(l[0][2]), s(l[1][2]), s(l[2][1]), s(l[2][2])}},
      {"run from Monday supper to Wednesday breakfast", {kMon, 2, kMon + 2, 0}, WeekSelRun, 0, false,
       {s(l[0][2]), s(l[1][0]), s(l[1][2]), s(l[2][0])}},
      {"every diet type of Monday lunch", {kMon, 1, kMon, 1}, WeekSelRect, 1, false, {s(l[0][1]), s(other)}},
      {"hidden meals are left out", {kMon, 0, kMon, 3}, WeekSelRect, 0, true, {s(l[0][0]), s(l[0][1]), s(l[0][2])}},
      {"an empty week gives nothing", {kMon + 4, 0, kMon + 5, 3}, WeekSelRect, 0, false, {}},
  };
  for (const Case& c : cases) {
    // The flags are indexed one above the meal index, so flag 4 belongs to meal 3, the snack.
    // Assigning it in every round keeps one case from affecting the next.
    WeekMealShown[4] = !c.snackHidden;
    Strings got;
    EXPECT_EQ(WeekSelLinks(c.sel, c.mode, c.scope, got), static_cast<int>(c.want.size())) << c.name;
    EXPECT_EQ(got, c.want) << c.name;
  }
}

TEST_F(WeekSelection, ListRowsOpenTheFormsThroughTheirHooks) {
  const int a = add(0, 0), b = add(1, 1);
  const TGridRect sel{1, 1, 2, 2};  // Monday and Tuesday, breakfast and lunch
  Strings rows;
  ASSERT_EQ(WeekSelKonList(sel, 0, 1, rows), 2);
  EXPECT_EQ(rows[0], NameNumberRow(DateToStr(kMon) + "朝常食", a));
  EXPECT_EQ(NameNumberRowNumber(rows[1]), b);
  // The run from Monday breakfast to Tuesday lunch also takes Monday's lunch and supper.
  const int c = add(0, 2);
  ASSERT_EQ(WeekSelKonListC(sel, 0, 1, rows), 3);
  EXPECT_EQ(NameNumberRowNumber(rows[1]), c);

  // Nothing installed: nothing opened, packed or printed.
  EXPECT_FALSE(WeekTensouMake(sel, 0));
  EXPECT_FALSE(WeekZaiHenkan(sel, 0));
  EXPECT_FALSE(WeekCardPrint(1, sel, 0));

  std::string caption;
  bool henkan = true;
  Strings shown;
  screens::residentListSelect.install([&](const std::string& cap, const Strings& r, bool z, Strings& ticked) {
    caption = cap;
    henkan = z;
    shown = r;
    // Only the first of the offered rows is ticked, so the packing hook below must receive one row
    // although two were shown.
    ticked = {r[0]};
    return true;
  });
  // The transfer packing is not there yet: the form opens, nothing is packed.
  EXPECT_FALSE(WeekTensouMake(sel, 0));
  EXPECT_EQ(caption, "666");
  EXPECT_FALSE(henkan);
  EXPECT_EQ(shown.size(), 2u);
  Strings packed;
  screens::packSelected.install([&](const Strings& t) {
    packed = t;
    return true;
  });
  EXPECT_TRUE(WeekTensouMake(sel, 0));
  EXPECT_EQ(packed, Strings{shown[0]});
  EXPECT_TRUE(WeekZaiHenkan(sel, 0));
  EXPECT_EQ(caption, "食材・量の一括変換");
  EXPECT_TRUE(henkan);

  std::vector<int> printed;
  int style = 0;
  screens::printSheets.install([&](int s, const std::vector<int>& links, int) {
    style = s;
    printed = links;
  });
  EXPECT_TRUE(WeekCardPrint(2, sel, 0));
  EXPECT_EQ(style, 2);
  // Monday supper lies outside the rectangle but is printed, so the cards follow the run, in day
  // and then meal order.
  EXPECT_EQ(printed, (std::vector<int>{a, c, b}));
  EXPECT_FALSE(WeekCardPrint(2, {5, 1, 6, 2}, 0));  // an empty selection prints nothing
}

TEST_F(WeekSelection, TotalsCountServingsZeroAsOne) {
  add(0, 0, "常食", 3);
  add(1, 0, "常食", 0);
  Strings list;
  // 120 g x 3 servings plus 120 g x 1, for the menu with zero servings, makes 480 g; both menus
  // use the same food, so they share one row.
  WeekZaiTotal({kMon, 0, kMon + 1, 0}, 0, list);
  ASSERT_EQ(list.size(), 1u);
  char want[64];
  std::snprintf(want, sizeof want, "%12s , %10.2f", "01088", 480.0);
  EXPECT_EQ(list[0], want);
}

TEST_F(WeekSelection, MealMaxLinesCountsTheLargestTree) {
  add(0, 1);
  TcKon k = dayRecord("昼", "常食", kMon + 2);
  std::vector<TZaiLineRec> zaiLines(2, TZaiLineRec{});
  zaiLines[0].Code = "01088";
  zaiLines[0].Amount = 100;
  zaiLines[0].MJNO = 200;
  zaiLines[1].Code = "13003";
  zaiLines[1].Amount = 200;
  zaiLines[1].MJNO = 200;
  weekData().WeekCells[2][1].Link = KonAppend(k, zaiLines, 1);
  // Monday lunch has one line and Wednesday lunch two; the result is the larger count, 2, not the
  // sum of 3.
  EXPECT_EQ(WeekMealMaxLines(1, false), 2);
  EXPECT_EQ(WeekMealMaxLines(1, true), 2);  // no food marked as not printed
  // No breakfast was added, so a row without menus counts 0.
  EXPECT_EQ(WeekMealMaxLines(0, false), 0);
}

}  // namespace
