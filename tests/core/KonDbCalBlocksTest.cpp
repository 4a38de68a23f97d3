/*
 * Tests the operations that copy, replace, save and move day menus, and the cycle copy that
 * repeats a span of days at a later or earlier date. A slot is one meal, diet type and date, and
 * should hold at most one menu. The tests store menus that differ in their grams, run an operation
 * and read the grams back from the slots. CycleKonMake takes its period from weekData(), so the
 * three dates there must be set before the call. Photo files are checked along with the records,
 * since their names follow the slot.
 */
#include <gtest/gtest.h>

#include "core/week/KonDbCal.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/KonZaiLine.h"
#include "foundation/text/Pdate.h"
#include "tests/common/MenuTreeTools.h"
#include "tests/core/KonDbCalFixture.h"

using namespace testtools;

namespace {

const TDateTime kJul12 = EncodeDate(2004, 7, 12);

// A copied menu gets a new link, so links cannot show where it came from; the grams travel with it
// and can.
class KonBlocks : public KonPhotoFixture {
 protected:
  // A day menu of one food whose grams tell it apart.
  int dayMenu(const std::string& meal, const std::string& diet, TDateTime date, double grams,
              const std::string& photo = "", int servings = 0) {
    TcKon k = dayRecord(meal, diet, date);
    k.Memo2 = photo;
    k.Yobi3 = servings;
    std::vector<TZaiLineRec> zaiLines(1, TZaiLineRec{});
    zaiLines[0].Code = "01088";
    zaiLines[0].Amount = grams;
    zaiLines[0].MJNO = 200;
    return KonAppend(k, zaiLines, 1);
  }
  // The grams of the day menu of the slot; -1 when there is none, -2 when
  // there are two.
  double gramsAt(const std::string& meal, const std::string& diet, TDateTime date) {
    // The find returns a single link and cannot reveal a duplicate, so the rows are counted as
    // well. A menu without lines gives 0, which stays distinct from -1 for an empty slot.
    const int link = KonDayFind(meal, diet, date, 1);
    if (link <= 0) return -1;
    if (slotCount(meal, diet, date) > 1) return -2;
    const std::vector<TZaiLineRec> zaiLines = KonDetailRead(link, 1).value_or(std::vector<TZaiLineRec>{});
    return zaiLines.empty() ? 0 : zaiLines[0].Amount;
  }
  int slotCount(const std::string& meal, const std::string& diet, TDateTime date) {
    // The meal is stored in the column 食品ｺ-ﾄﾞ and the diet type in 献立種別. The date is compared as
    // an exact number, so it must be a whole day.
    db::Query q(f.db, "SELECT count(*) FROM \"KDay\" WHERE \"食品ｺ-ﾄﾞ\" = ? AND \"献立種別\" = ? AND \"作成日\" = ?");
    q.bind(1, db::Value(meal)).bind(2, db::Value(diet)).bind(3, db::Value(static_cast<double>(date)));
    q.step();
    return static_cast<int>(q.columnInt(0));
  }
};

// ---------------------------------------------------------------- single menus

TEST_F(KonBlocks, CopyAsDayMenuGetsItsOwnPhotoAndPosition) {
  writeFile(modDir() + "nimono.jpg", "m");
  TcKon m;
  InitMenuRecord(m);
  m.KonName = "煮物";
  m.KonShubetsu = "主菜";
  m.Memo = "煮る";
  m.Memo2 = "nimono.jpg";
  m.Yobi3 = 4;
  std::vector<TZaiLineRec> zaiLines(2, TZaiLineRec{});
  zaiLines[0].Code = "01088";
  zaiLines[0].Amount = 150;
  zaiLines[0].MJNO = 200;
  zaiLines[1].Code = "13003";
  zaiLines[1].Amount = 20.5;
  zaiLines[1].MJNO = 200;
  const int src = KonAppend(m, zaiLines, 0);

  // The meal counts from 0 here, so 1 is 昼, unlike AsaYuuIndex, where 昼 is 2.
  const int link = KonCopyAsDayMenu(src, 1, "軟菜食", 0, kJul12);
  ASSERT_GT(link, 0);
  const TKonMenu read = KonRead(link, 1);
  const TcKon& k = read.Head;
  EXPECT_EQ(k.MealText, "昼");
  EXPECT_EQ(k.KonShubetsu, "軟菜食");
  EXPECT_EQ(k.KonName, "昼,軟菜食");
  EXPECT_EQ(k.MakeDate, kJul12);
  EXPECT_EQ(k.Memo, "煮る");
  EXPECT_EQ(k.Yobi3, 4);
  ASSERT_EQ(k.LineCount, 2);
  EXPECT_EQ(read.Lines[1].Code, "13003");
  EXPECT_DOUBLE_EQ(read.Lines[1].Amount, 20.5);
  // The name ends in the date and the meal counted from 1: 040712 and 02 for 昼. The digits before
  // them differ by diet type, 00001 here and 00000 for 常食 in the move test.
  EXPECT_EQ(k.Memo2, "0000104071202.jpg");
  EXPECT_EQ(readFile(dayDir() + k.Memo2), "m");
  // The file is copied, not moved, because the module still refers to it.
  EXPECT_EQ(readFile(modDir() + "nimono.jpg"), "m");
  EXPECT_EQ(KonCopyAsDayMenu(9999, 1, "軟菜食", 0, kJul12), 0);
}

TEST_F(KonBlocks, ReplaceWithTheCellsOwnMenuChangesNothing) {
  const int own = dayMenu("朝", "常食", kJul12, 10);
  const int other = dayMenu("朝", "常食", kJul12 - 7, 20);
  // Source and old menu are the same link. Removing the old menu on this path would remove the
  // source with it, so the link comes back unchanged.
  EXPECT_EQ(WeekCellReplace(own, own, 0, 1, "常食", kJul12), own);
  EXPECT_EQ(gramsAt("朝", "常食", kJul12), 10);

  const int fresh = WeekCellReplace(other, own, 0, 1, "常食", kJul12);
  EXPECT_GT(fresh, 0);
  EXPECT_NE(fresh, own);
  // Had the old menu stayed beside the copy, this would read -2.
  EXPECT_EQ(gramsAt("朝", "常食", kJul12), 20);
  EXPECT_EQ(gramsAt("朝", "常食", kJul12 - 7), 20);
  // A missing source keeps the old menu.
  EXPECT_EQ(WeekCellReplace(9999, fresh, 0, 1, "常食", kJul12), 0);
  EXPECT_EQ(gramsAt("朝", "常食", kJul12), 20);
  EXPECT_EQ(WeekCellReplace(0, fresh, 0, 1, "常食", kJul12), 0);
}

TEST_F(KonBlocks, SaveStoresOverTheSlotsMenu) {
  KonTree t;
  KonTreeNode* root = treeRoot(t, "x");
  treeFood(t, root, "精白米", 77, "01088");
  TcKon k;
  InitMenuRecord(k);
  k.Memo1 = "注意";
  const int a = WeekCellSave(t, k, 2, "p.jpg", "常食", kJul12);
  ASSERT_GT(a, 0);
  // The second save finds the slot taken and writes over that menu, so the link stays the same and
  // only the photo name changes.
  EXPECT_EQ(WeekCellSave(t, k, 2, "q.jpg", "常食", kJul12), a);
  const TcKon r = KonRead(a, 1).Head;
  EXPECT_EQ(r.MealText, "夕");
  EXPECT_EQ(r.KonName, "夕,常食");
  // The head passed in had a Memo1, but the stored menu must not carry it. The name likewise comes
  // from meal and diet type, not from the root caption "x".
  EXPECT_EQ(r.Memo1, "");
  EXPECT_EQ(r.Memo2, "q.jpg");
  EXPECT_EQ(slotCount("夕", "常食", kJul12), 1);
  EXPECT_EQ(gramsAt("夕", "常食", kJul12), 77);
}

TEST_F(KonBlocks, MoveTakesThePhotoToTheNewPosition) {
  writeFile(dayDir() + "0000004071201.jpg", "a");
  const int a = dayMenu("朝", "常食", kJul12, 10, "0000004071201.jpg");
  // No file gone.jpg is written, which prepares the case of a missing photo further down.
  const int b = dayMenu("昼", "常食", kJul12, 20, "gone.jpg");
  {
    KonChange change(1);
    // An empty diet type keeps the menu's own, here 常食.
    ASSERT_TRUE(KonDayMove(1, a, 2, "", kJul12 + 2, change));
    EXPECT_EQ(readFile(dayDir() + "0000004071201.jpg"), "a") << "the old file stays until the commit";
    change.commit();
  }
  EXPECT_EQ(readFile(dayDir() + "0000004071201.jpg"), "<missing>");
  TcKon k = KonHeadRead(a, 1);
  EXPECT_EQ(k.MealText, "夕");
  EXPECT_EQ(k.KonShubetsu, "常食");
  EXPECT_EQ(k.KonName, "夕,常食");
  EXPECT_EQ(k.MakeDate, kJul12 + 2);
  EXPECT_EQ(k.Memo2, "0000004071403.jpg");
  EXPECT_EQ(readFile(dayDir() + "0000004071403.jpg"), "a");
  // A missing photo file leaves the moved menu without a photo name.
  KonChange change(1);
  ASSERT_TRUE(KonDayMove(1, b, 0, "軟菜食", kJul12 + 3, change));
  k = KonHeadRead(b, 1);
  EXPECT_EQ(k.KonShubetsu, "軟菜食");
  EXPECT_EQ(k.Memo2, "");
  // An unknown link is refused, and the change can still be committed with the move made before
  // it.
  EXPECT_FALSE(KonDayMove(1, 9999, 0, "", kJul12, change));
  change.commit();
}

// The photo name is taken as given, without any file behind it. Servings go from 5 to 0, whereas
// KonCopyAsDayMenu keeps them.
TEST_F(KonBlocks, RowsCopyClearsServings) {
  const int a = dayMenu("朝", "常食", kJul12, 10, "p.jpg", 5);
  const int b = KonRowsCopy(1, a, 3, "軟菜食", "q.jpg", "C1", kJul12 + 1);
  ASSERT_GT(b, 0);
  const TcKon k = KonRead(b, 1).Head;
  EXPECT_EQ(k.MealText, "間");
  EXPECT_EQ(k.KonName, "間,軟菜食");
  EXPECT_EQ(k.KonCode, "C1");
  EXPECT_EQ(k.Memo2, "q.jpg");
  EXPECT_EQ(k.Yobi3, 0);
  EXPECT_EQ(k.LineCount, 1);
  EXPECT_EQ(KonRowsCopy(1, 9999, 0, "常食", "", "", kJul12), 0);
}

// ---------------------------------------------------------------- cycle menus

TEST_F(KonBlocks, CycleCopiesThreeMealsAndLeavesSnacks) {
  const TDateTime may1 = EncodeDate(2004, 5, 1), jun1 = EncodeDate(2004, 6, 1);
  const char* meals[] = {"朝", "昼", "夕", "間"};
  // The grams encode day and meal, so a menu in the wrong slot is noticed: day 2, 夕 is 100 + 20 +
  // 2 = 122.
  for (int d = 0; d < 7; ++d)
    for (int m = 0; m < 4; ++m) dayMenu(meals[m], "常食", may1 + d, 100 + d * 10 + m);
  dayMenu("朝", "常食", jun1, 1);    // replaced
  dayMenu("間", "常食", jun1 + 2, 2);  // a snack stays
  dayMenu("朝", "軟菜食", jun1, 3);  // another diet type stays in scope 0
  weekData().CycleFromDate = may1;
  weekData().CycleToDate = may1 + 6;
  weekData().CycleNewDate = jun1;
  // 7 days of 3 meals; 間 is not part of the cycle and is not counted.
  EXPECT_EQ(CycleKonMake("常食", 0), 21);
  for (int d = 0; d < 7; ++d)
    for (int m = 0; m < 3; ++m) {
      EXPECT_EQ(gramsAt(meals[m], "常食", jun1 + d), 100 + d * 10 + m) << d << meals[m];
      EXPECT_EQ(gramsAt(meals[m], "常食", may1 + d), 100 + d * 10 + m) << d << meals[m];
    }
  EXPECT_EQ(gramsAt("間", "常食", jun1 + 2), 2);
  EXPECT_EQ(gramsAt("間", "常食", jun1), -1);
  EXPECT_EQ(gramsAt("朝", "軟菜食", jun1), 3);
}

TEST_F(KonBlocks, OverlappingCycleReadsEverySourceDayFirst) {
  const TDateTime may1 = EncodeDate(2004, 5, 1);
  struct Case {
    const char* what;
    int from, to, start;          // days after May 1
    std::vector<double> want;     // breakfasts of May 1..6 afterwards (-1 none)
  };
  // Forward by one day, 10, 11, 12 from days 0 to 2 must land on days 1 to 3. Writing while
  // reading would put 10 on day 1, read it back as the next source and end with 10 three times.
  // Days outside the target keep their menus, such as the 13 on day 3 when copying backward.
  const Case cases[] = {
      {"forward by one day", 0, 2, 1, {10, 10, 11, 12, -1, -1}},
      {"backward by one day", 1, 3, 0, {11, 12, 13, 13, -1, -1}},
      {"forward by two days", 0, 3, 2, {10, 11, 10, 11, 12, 13}},
      {"onto itself", 0, 3, 0, {10, 11, 12, 13, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one database, so the six days are emptied before days 0 to 3 get 10 to 13
    // again.
    for (int d = 0; d < 6; ++d)
      if (const int l = KonDayFind("朝", "常食", may1 + d, 1)) KonDelete(l, 1);
    for (int d = 0; d < 4; ++d) dayMenu("朝", "常食", may1 + d, 10 + d);
    weekData().CycleFromDate = may1 + c.from;
    weekData().CycleToDate = may1 + c.to;
    weekData().CycleNewDate = may1 + c.start;
    CycleKonMake("常食", 0);
    for (int d = 0; d < 6; ++d) EXPECT_EQ(gramsAt("朝", "常食", may1 + d), c.want[static_cast<std::size_t>(d)]) << d;
  }
}

TEST_F(KonBlocks, CycleOverEveryDietTypeKeepsEachItsOwn) {
  const TDateTime may1 = EncodeDate(2004, 5, 1);
  dayMenu("昼", "常食", may1, 10);
  dayMenu("昼", "軟菜食", may1, 20);
  dayMenu("昼", "糖尿病食", may1 + 7, 30);  // emptied: its source day has none
  weekData().CycleFromDate = may1;
  weekData().CycleToDate = may1;
  weekData().CycleNewDate = may1 + 7;
  // With scope 1 the other diet types are copied too, and the result counts the two menus written,
  // not the slot that was emptied.
  EXPECT_EQ(CycleKonMake("常食", 1), 2);
  EXPECT_EQ(gramsAt("昼", "常食", may1 + 7), 10);
  EXPECT_EQ(gramsAt("昼", "軟菜食", may1 + 7), 20);
  EXPECT_EQ(gramsAt("昼", "糖尿病食", may1 + 7), -1);
  // The period now ends before it begins, so there is nothing to copy.
  weekData().CycleToDate = may1 - 1;
  EXPECT_EQ(CycleKonMake("常食", 1), 0);
}

class CycleMenu : public KonBlocks {};

TEST_F(CycleMenu, AWriteThatFailsMidwayLeavesThePeriodAsItWas) {
  const TDateTime may1 = EncodeDate(2004, 5, 1), jun1 = EncodeDate(2004, 6, 1);
  for (int d = 0; d < 7; ++d) dayMenu("朝", "常食", may1 + d, 100 + d);
  for (int d = 0; d < 7; ++d) dayMenu("朝", "常食", jun1 + d, 200 + d);
  // Heads and lines are kept in separate tables, so both are recorded for the comparison.
  const std::vector<std::string> masters = f.dump("KDay"), lines = f.dump("KDays");
  // The third new menu is refused.
  f.refuseInsert("KDay", 3);
  weekData().CycleFromDate = may1;
  weekData().CycleToDate = may1 + 6;
  weekData().CycleNewDate = jun1;
  // Earlier messages would spoil the count of exactly one below.
  Dialogs::clearHistory();
  // Two new menus were already written when the third is refused, yet the result is 0: the cycle
  // takes effect as a whole or not at all.
  EXPECT_EQ(CycleKonMake("常食", 0), 0);
  f.writesAllowed();
  EXPECT_EQ(f.dump("KDay"), masters);
  EXPECT_EQ(f.dump("KDays"), lines);
  ASSERT_EQ(Dialogs::history().size(), 1u);
  // The user gets one message, and it must not show the database's own error text.
  EXPECT_EQ(Dialogs::history()[0].text.find("SQL"), std::string::npos) << Dialogs::history()[0].text;
}

}  // namespace
