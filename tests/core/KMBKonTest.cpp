/*
 * Checks the small helpers behind the menu records: meal and class names, the week grid's texts,
 * record texts of limited width, resetting a record and cell colours. Most tests are a table of
 * inputs and wanted results run through one helper. The session, the facility lists and the clock
 * are shared state, so a test sets what its helper reads before the call. Only the fixed clock is
 * put back afterwards.
 */
#include <gtest/gtest.h>

#include "core/records/KMBKon.h"
#include "core/data/Facility.h"
#include "core/week/KonDbCal.h"
#include "core/menus/KonValFanc.h"
#include "foundation/text/Pdate.h"
#include "platform/Clock.h"

namespace {

TEST(KMBKon, MealIndexAndName) {
  struct Case {
    const char* text;
    int index;
  };
  constexpr Case cases[] = {
      {"朝", 1},      {"昼食", 2},   {"  夕 食", 3}, {"　夕", 3}, {"間", 4}, {"計", 5}, {"一日", 5},
      {"一品料理", 5}, {"日", 0},    {"", 0},        {"簡易", 0}, {"a朝", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(AsaYuuIndex(c.text), c.index) << c.text;

  // The array position is the index. The two tables are no exact inverse: "一日" is read as 5, but 5
  // is written as "計" and 6 as "一日".
  const char* names[] = {"", "朝", "昼", "夕", "間", "計", "一日", ""};
  for (int i = 0; i <= 7; ++i) EXPECT_EQ(AsaYuuName(i), names[i]) << i;
  EXPECT_EQ(AsaYuuName(-1), "");
}

TEST(KMBKon, WeekGridPosition) {
  konSession().WeekStartDate = EncodeDate(2002, 12, 22);  // a Sunday
  struct Case {
    int day, meal;
    bool valid;
    const char* name;
    const char* dateText;
  };
  // Day 1 is the start date itself, so day 3 is 12/24. Meal 0, meal 5 and day 8 make the record
  // invalid, yet its date, and the name where there is one, are still filled in.
  constexpr Case cases[] = {
      {1, 1, true, "朝", "12/22 日"},  {3, 4, true, "間", "12/24 火"}, {7, 2, true, "昼", "12/28 土"},
      {1, 5, false, "一日", "12/22 日"}, {2, 0, false, "", "12/23 月"},  {8, 1, false, "朝", "12/29 日"},
  };
  for (const Case& c : cases) {
    TAsaYuuRecord r;
    AsaYuuRecordMake(c.day, c.meal, "常食", r);
    EXPECT_EQ(r.Valid, c.valid) << c.day << "/" << c.meal;
    EXPECT_EQ(r.MealName, c.name) << c.day << "/" << c.meal;
    EXPECT_EQ(r.DateText, c.dateText) << c.day << "/" << c.meal;
    EXPECT_EQ(r.Date, konSession().WeekStartDate + c.day - 1);
    EXPECT_EQ(r.Text, "常食");
    EXPECT_EQ(WeekCellValid(c.day, c.meal), c.valid);
  }
}

TEST(KMBKon, ShortTextsAreCutOnCharacters) {
  // The limits count bytes, two for a kanji or kana of full width: 30 for KonName and 8 for
  // MealText.
  TcKon k;
  k.KonName = "あいうえおかきくけこさしすせそた";  // 16 kanji-width characters, 32 bytes
  EXPECT_EQ(k.KonName.str(), "あいうえおかきくけこさしすせそ");
  k.KonName = "ｱ" + std::string("あいうえおかきくけこさしすせそ");  // 31 bytes: the last character does not fit
  // One byte for the half-width ｱ plus 14 characters of two bytes; a plain cut at 30 would keep
  // half a character.
  EXPECT_EQ(k.KonName.size(), 29u);
  k.KonName = std::string(30, 'x') + "y";
  EXPECT_EQ(k.KonName.str(), std::string(30, 'x'));
  k.MealText = "朝食です";
  EXPECT_EQ(k.MealText.str(), "朝食です");
  k.MealText = "朝食ですね";
  EXPECT_EQ(k.MealText.str(), "朝食です");
  EXPECT_TRUE(k.MealText == "朝食です");
}

TEST(KMBKon, InitMenuRecordLeavesNothingUndefined) {
  // 0.75 is 18:00, so the test also shows that MakeDate takes the day without the time.
  sysclock::setFixed(EncodeDate(2003, 4, 5) + 0.75);
  KonKindSet(0);
  TcKon k;
  k.KonName = "old";
  k.FileName = "x.bmp";
  k.MealIndex = 3;
  k.LineCount = 9;
  InitMenuRecord(k);
  TcKon expected;
  expected.MakeDate = EncodeDate(2003, 4, 5);
  expected.Kind = 0;
  EXPECT_EQ(k, expected);
  EXPECT_EQ(konSession().KonKindDef, 0);
  sysclock::clearFixed();
}

TEST(KMBKon, NamesAndLists) {
  struct Case {
    const char* name;
    const char* shortName;
  };
  // With one comma the name stays whole; with more, the second and third fields remain, so
  // "a,b,c,d" gives "b,c".
  constexpr Case cases[] = {
      {"朝,常食", "朝,常食"}, {"ご飯", "ご飯"}, {"02/12/01,朝,常食", "朝,常食"}, {"a,b,c,d", "b,c"}, {",,", ","},
  };
  for (const Case& c : cases) EXPECT_EQ(KonNameShort(c.name), c.shortName) << c.name;
  EXPECT_EQ(KonDayDefName("夕", "軟菜食"), "夕,軟菜食");

  // Classes count from 1, which leaves 0 free for "not found".
  facility().KonBunruiList = {"主食", "主菜", "副菜"};
  EXPECT_EQ(BunruiIndex("主菜"), 2);
  EXPECT_EQ(BunruiIndex("汁物"), 0);
  EXPECT_EQ(BunruiName(3), "副菜");
  EXPECT_EQ(BunruiName(0), "");
  EXPECT_EQ(BunruiName(4), "");

  konSession().KonHandover = {2, 15, "a.jpg", 3, 4};
  KonHandoverClear();
  EXPECT_EQ(konSession().KonHandover.Flag, 0);
  EXPECT_EQ(konSession().KonHandover.Link, 0);
  EXPECT_EQ(konSession().KonHandover.PhotoName, "");
  EXPECT_EQ(konSession().KonHandover.Pos1 + konSession().KonHandover.Pos2, 0);

  EXPECT_STREQ(KMojDayRs[0].Prefix, "Moj");
  EXPECT_STREQ(KMojDayRs[2].Title, "患者献立");
}

TEST(KMBKon, WeekCellAndDateKey) {
  TcKon k;
  k.KonLink = 77;
  k.KonShubetsu1 = 3;
  k.KonShubetsu2 = 70000;  // kept as a 16-bit value
  k.Yobi3 = 12;
  k.Memo2 = "Day_021201_1_long_photo_name.jpg";
  TWeekCellRec c;
  Kon2WeekCell(k, c);
  EXPECT_EQ(c.Link, 77);
  EXPECT_EQ(c.Num1, 3);
  // 70000 - 65536 = 4464 is what remains in 16 bits.
  EXPECT_EQ(c.Num2, static_cast<std::int16_t>(70000));
  EXPECT_EQ(c.Servings, 12);
  EXPECT_EQ(c.Photo.str(), "Day_021201_1_long_ph");
  WeekCellClear(c);
  EXPECT_EQ(c, TWeekCellRec{});

  TDateMealKey key;
  // The time of day (0.4) is dropped before a tenth per meal is added, so meal 3 gives the date +
  // 0.3.
  DateMealKey(3, EncodeDate(2002, 12, 1) + 0.4, key);
  EXPECT_EQ(key.Date, EncodeDate(2002, 12, 1));
  EXPECT_EQ(key.Meal, 3);
  EXPECT_DOUBLE_EQ(key.Key, EncodeDate(2002, 12, 1) + 0.3);
}

struct FakeBrush {
  std::uint32_t Color = 0;
};
struct FakeFont {
  std::uint32_t Color = 0;
};
struct FakeOptions {
  FakeBrush doBrush, doFixedBrush, doSelectedBrush;
  FakeFont doSelectedFont;
};

TEST(KMBKon, GridColours) {
  FakeOptions o;
  SelCellColorSet(1, 0, o, 1);  // title row: untouched
  EXPECT_EQ(o.doBrush.Color, 0u);
  SelCellColorSet(1, 2, o, 0);  // draw flag off
  EXPECT_EQ(o.doBrush.Color, 0u);
  SelCellColorSet(1, 2, o, 1);
  EXPECT_EQ(o.doBrush.Color, 0xDBFFCEu);
  EXPECT_EQ(o.doFixedBrush.Color, 0x81FA12u);
  EXPECT_EQ(o.doSelectedBrush.Color, 0x81FA12u);
  EXPECT_EQ(o.doSelectedFont.Color, 0x0000FFu);
  FakeOptions any;
  SelCellColorSetAny(0, 0, any, 1);
  EXPECT_EQ(any.doBrush.Color, 0x81FA12u);

  struct Case {
    int level;
    std::uint32_t colour;
  };
  // Levels 1 and 5 share one colour, 6 and 8 another, and 0 and 9 on either side get the default.
  // The fixed brush carries an extra high byte: level 0 gives 0x0AE3FFFF.
  constexpr Case cases[] = {{0, 0xE3FFFF}, {1, 0xD2D2FF}, {5, 0xD2D2FF}, {6, 0xDFFFDD}, {8, 0xDFFFDD}, {9, 0xE3FFFF}};
  for (const Case& c : cases) {
    FakeOptions l;
    LevelCellColorSet(c.level, l);
    EXPECT_EQ(l.doBrush.Color, c.colour) << c.level;
    EXPECT_EQ(l.doSelectedBrush.Color, c.colour) << c.level;
    EXPECT_EQ(l.doFixedBrush.Color, 0x0A000000u | c.colour) << c.level;
  }
}

}  // namespace
