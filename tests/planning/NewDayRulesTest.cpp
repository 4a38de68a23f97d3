// The rules of the new-day-menu screens that need no widget: the palette's
// ticks and their one mapping onto the stored simple-menu flags, the
// dish-slot wizard's recent-pick file and the photo and texts it hands over,
// the reference wizard's wrapping and its standard key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/menus/KonValFanc.h"
#include "planning/newday/KDayNewMake.h"
#include "planning/newday/KDayNewSanshou.h"
#include "planning/newday/KonKani.h"

namespace {

struct Click {
  int Tray, Col, Row;
  auto operator<=>(const Click&) const = default;
};
struct TickCase {
  const char* what;
  bool multi;
  std::vector<Click> clicks;
  std::vector<Click> ticked;  // every tick afterwards
};

std::vector<Click> ticksOf(const TKaniBuf& b) {
  std::vector<Click> out;
  for (int t = 0; t < KaniTrays; ++t)
    for (int c = 0; c < KaniCols; ++c)
      for (int r = 0; r < KaniRows; ++r)
        if (b[static_cast<std::size_t>(KaniPos(t, c, r))]) out.push_back({t, c, r});
  return out;
}

TEST(KonKaniRules, ClicksGiveTheTickMatrix) {
  const TickCase cases[] = {
      {"one tick", false, {{0, 1, 0}}, {{0, 1, 0}}},
      {"a second click takes it off", false, {{0, 1, 0}, {0, 1, 0}}, {}},
      {"大皿 takes one choice", false, {{1, 1, 2}, {1, 3, 2}}, {{1, 3, 2}}},
      {"小皿 takes one choice", false, {{2, 4, 4}, {2, 2, 4}}, {{2, 2, 4}}},
      {"おやつ takes several", false, {{0, 1, 6}, {0, 3, 6}}, {{0, 1, 6}, {0, 3, 6}}},
      {"食品 and 飲料 take several", false, {{0, 2, 5}, {0, 4, 5}, {0, 1, 7}}, {{0, 2, 5}, {0, 4, 5}, {0, 1, 7}}},
      {"Ms lets 大皿 take several", true, {{1, 1, 2}, {1, 3, 2}}, {{1, 1, 2}, {1, 3, 2}}},
      {"unticking leaves the others", false, {{0, 1, 6}, {0, 2, 6}, {0, 1, 6}}, {{0, 2, 6}}},
      {"trays are apart", false, {{0, 1, 0}, {1, 2, 0}}, {{0, 1, 0}, {1, 2, 0}}},
      {"the title column takes none", false, {{0, 0, 3}}, {}},
  };
  for (const TickCase& c : cases) {
    TKaniBuf b{};
    for (const Click& k : c.clicks) KaniTick(b, k.Tray, k.Col, k.Row, c.multi);
    std::vector<Click> want = c.ticked;
    std::sort(want.begin(), want.end());
    std::vector<Click> got = ticksOf(b);
    std::sort(got.begin(), got.end());
    EXPECT_TRUE(got == want) << c.what;
  }
  TKaniBuf b{};
  KaniTick(b, 1, 1, 0, false);
  KaniTick(b, 2, 1, 0, false);
  KaniTrayClear(b, 1);
  EXPECT_FALSE(KaniTrayAny(b, 1));
  EXPECT_TRUE(KaniTrayAny(b, 2));
}

TEST(KonKaniRules, TheMatrixMapsOntoTheStoredFlagsAndBack) {
  TKaniBuf b{};
  b[KaniPos(0, 1, 0)] = 1;  // breakfast, 主食, first column
  b[KaniPos(1, 4, 7)] = 1;  // lunch, 飲料, fourth column
  b[KaniPos(2, 3, 2)] = 1;  // supper, 大皿, third column
  b[KaniPos(3, 1, 1)] = 1;  // the snack tray: not stored
  b[KaniPos(0, 0, 5)] = 1;  // the title column: not stored
  KaniBufToFlags(b, kaniFlags());
  const std::string s = KaniFlags2Str();
  ASSERT_EQ(s.size(), 96u);
  // Position group * 32 + column (the palette's row) * 4 + meal (its column).
  std::string expected(96, '0');
  expected[0 * 32 + 0 * 4 + 0] = '1';
  expected[1 * 32 + 7 * 4 + 3] = '1';
  expected[2 * 32 + 2 * 4 + 2] = '1';
  EXPECT_EQ(s, expected);

  kaniFlags() = {};
  KaniStr2Flags(s);
  TKaniBuf back{};
  back.fill(1);  // whatever was there goes
  KaniBufFromFlags(kaniFlags(), back);
  TKaniBuf stored = b;
  stored[KaniPos(3, 1, 1)] = 0;
  stored[KaniPos(0, 0, 5)] = 0;
  EXPECT_EQ(back, stored);

  // The tree copy sees the tray as the week, the column as the meal, the row as the day.
  const TWeekTreeFlags f = KaniTreeFlags(b);
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[1][4][7], 1);
  EXPECT_EQ(f[2][3][2], 1);
  EXPECT_EQ(f[0][1][1], 0);
  kaniFlags() = {};
}

TEST(KonKaniRules, TheTrayOfAMealRow) {
  struct Case {
    int tag, row, tab, tray;
  };
  constexpr Case cases[] = {{1, 1, 2, 0}, {1, 2, 0, 1}, {1, 3, 0, 2}, {1, 4, 1, 3}, {2, 1, 2, 2}, {2, 4, 1, 1}};
  for (const Case& c : cases) EXPECT_EQ(KaniTrayOf(c.tag, c.row, c.tab), c.tray) << c.tag << "/" << c.row;
}

TEST(NewMakeRules, RecentPickFileReadsEachBlockOnly) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<std::size_t> sizes;  // per slot
    std::string firstOfSlot1;
  };
  const Case cases[] = {
      {"missing file", {}, {0, 0, 0, 0, 0, 0}, ""},
      {"six blocks",
       {"1,*********", "ご飯 , 1", "2,*********", "朝,一般食,焼き魚 , 7", "煮物 , 8", "0,*********", "0,*********",
        "0,*********", "1,*********", "りんご , 9"},
       {1, 2, 0, 0, 0, 1},
       "朝,一般食,焼き魚 , 7"},
      {"a count that promises too much",
       {"5,*********", "ご飯 , 1", "2,*********", "焼き魚 , 7", "煮物 , 8"},
       {1, 2, 0, 0, 0, 0},
       "焼き魚 , 7"},
      {"a count below its lines", {"1,*********", "ご飯 , 1", "パン , 2", "1,*********", "焼き魚 , 7"}, {1, 1, 0, 0, 0, 0},
       "焼き魚 , 7"},
  };
  for (const Case& c : cases) {
    const TKBoxItems items = KBoxLinesRead(c.lines);
    for (int s = 0; s < NewMakeSlots; ++s) EXPECT_EQ(items[s].size(), c.sizes[s]) << c.what << " slot " << s;
    if (!c.firstOfSlot1.empty()) {
      EXPECT_EQ(items[1].front(), c.firstOfSlot1) << c.what;
    }
  }
}

TEST(NewMakeRules, RecentPickFileKeepsTwentyOnePerSlot) {
  TKBoxItems items;
  for (int i = 22; i >= 1; --i) items[2].push_back("皿" + std::to_string(i) + " , " + std::to_string(i));
  items[4] = {"味噌汁 , 40"};
  const std::vector<std::string> lines = KBoxLinesWrite(items);
  ASSERT_EQ(lines.size(), 6u + 21u + 1u);
  EXPECT_EQ(lines[0], "0,*********");
  EXPECT_EQ(lines[2], "21,*********");
  EXPECT_EQ(lines[3], "皿22 , 22");  // the most recent first
  const TKBoxItems back = KBoxLinesRead(lines);
  ASSERT_EQ(back[2].size(), 21u);
  EXPECT_EQ(back[2].back(), "皿2 , 2");  // the oldest pick dropped
  EXPECT_EQ(back[4], items[4]);
}

TEST(NewMakeRules, PhotoChoice) {
  // Box ticked or not, a 主菜 photo or not, other photos: the file handed over.
  struct Case {
    const char* what;
    std::array<const char*, 6> photos;
    int ticked;  // -1 none
    const char* photo;
  };
  const Case cases[] = {
      {"nothing has a photo", {"", "", "", "", "", ""}, -1, ""},
      {"the 主菜 photo without a tick", {"a.jpg", "b.jpg", "c.jpg", "", "", ""}, -1, "b.jpg"},
      {"the last photo without 主菜", {"a.jpg", "", "c.jpg", "", "e.jpg", ""}, -1, "e.jpg"},
      {"a ticked box wins over 主菜", {"a.jpg", "b.jpg", "c.jpg", "", "", ""}, 2, "c.jpg"},
      {"a ticked box without 主菜", {"a.jpg", "", "", "", "e.jpg", ""}, 0, "a.jpg"},
      {"only 主菜 has one, ticked", {"", "b.jpg", "", "", "", ""}, 1, "b.jpg"},
      {"a ticked box without a photo", {"", "b.jpg", "", "", "", ""}, 3, "b.jpg"},
  };
  for (const Case& c : cases) {
    TNewMakeSlots s;
    for (int i = 0; i < NewMakeSlots; ++i) {
      s[i].Photo = c.photos[i];
      s[i].Ticked = i == c.ticked;
    }
    EXPECT_EQ(NewMakePhoto(s), c.photo) << c.what;
  }
}

TEST(NewMakeRules, RecipesAndCautionsJoinedInSlotOrder) {
  TNewMakeSlots s;
  s[0] = {"", "炊く", "熱い", false};
  s[2] = {"", "", "注意だけ", false};  // no recipe: neither text
  s[3] = {"", "煮る", "", false};
  std::string recipe, caution;
  NewMakeTexts(s, recipe, caution);
  EXPECT_EQ(recipe, "\r\n炊く\r\n煮る");
  EXPECT_EQ(caution, "\r\n熱い\r\n");
}

TEST(SanshouRules, WrapAndKeys) {
  struct Case {
    int pos, count, at;
  };
  constexpr Case cases[] = {{0, 3, 0}, {2, 3, 2}, {3, 3, 0}, {-1, 3, 2}, {0, 0, 0}, {1, 1, 0}};
  for (const Case& c : cases) EXPECT_EQ(SanshouWrap(c.pos, c.count), c.at) << c.pos << " of " << c.count;
  EXPECT_EQ(SanshouTeibanKey("朝", "一般食"), "朝,一般食,定番");
  EXPECT_EQ(SanshouOldKonLink("  42"), 42);
  EXPECT_EQ(SanshouOldKonLink("17,x"), 17);
  EXPECT_EQ(NewDayResult(1), 1);
  EXPECT_EQ(NewDayResult(6), 6);
  EXPECT_EQ(NewDayResult(2), 3);  // a form nobody showed goes back
}

}  // namespace
