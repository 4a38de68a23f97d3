/*
 * Checks the menu searches against a small database under a fixed clock: modules by name key or by
 * conditions, day menus by structure words or by weekday. A test inserts rows straight into KMoj
 * or KDay, keeps the links it gets back, runs a search and compares the resulting list. That list
 * holds link numbers as text, or name and link for the name-key search. The module searches run
 * after a refresh(), which lets the shared table see the rows just inserted.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/week/KonDbCal.h"
#include "core/menus/KonValFanc.h"
#include "foundation/text/Pdate.h"
#include "platform/Clock.h"
#include "tests/common/MenuDbFixture.h"
#include "tests/core/DayMenuRows.h"

using namespace testtools;

namespace {

class MenuSearch : public ::testing::Test {
 protected:
  // The fraction puts the clock in the afternoon, while Today() stands for the whole day. The
  // fixed time is shared state, so TearDown has to release it for other tests.
  void SetUp() override { sysclock::setFixed(EncodeDate(2003, 6, 4) + 0.6); }  // a Wednesday
  void TearDown() override { sysclock::clearFixed(); }

  // Adds one module row and gives its link. The defaults pass the conditions most tests leave
  // open, so a test names just the fields it is about; the category goes into the row's shokuSh.
  int module(const std::string& name, const std::string& category = "主菜", double cost = 0,
             TDateTime date = EncodeDate(2002, 5, 1), const std::string& code = "ｱ001", const std::string& author = "",
             const std::string& memo = "") {
    MenuRow r;
    r.name = name;
    r.shokuSh = category;
    r.cost = cost;
    r.date = date;
    r.code = code;
    r.author = author;
    r.memo = memo;
    return addMenuRow(f.db, "KMoj", r);
  }
  int day(const std::string& meal, TDateTime date, const std::string& shokuSh, const std::string& mjMemo = "",
          const std::string& author = "") {
    MenuRow r;
    r.meal = meal;
    r.date = date;
    r.shokuSh = shokuSh;
    r.mjMemo = mjMemo;
    r.author = author;
    return addMenuRow(f.db, "KDay", r);
  }
  db::Table& modules() { return KonMasterTable(0); }
  std::vector<std::string> search(std::string_view name, std::string_view words, std::string_view kana,
                                  std::string_view memo, std::string_view author, double low, double high,
                                  TDateTime first, TDateTime last) {
    // The entry put in beforehand must be gone afterwards: a search replaces the list and does not
    // append to it.
    std::vector<std::string> list = {"stale"};
    const int n = KonSearch(modules(), name, words, kana, memo, author, Currency::FromDouble(low),
                            Currency::FromDouble(high), first, last, list);
    EXPECT_EQ(n, static_cast<int>(list.size()));
    return list;
  }
  static std::vector<std::string> lines(std::initializer_list<int> links) {
    std::vector<std::string> out;
    for (int l : links) out.push_back(std::to_string(l));
    return out;
  }

  MenuDbFixture f;
};

// The key has three parts and the passes go from strict to loose; the first that finds something
// ends the search. For 鶏,照焼,丼 they look for the name 鶏照焼丼, then 鶏丼, then names holding both 鶏 and
// 丼 in either order, then names holding 丼. Blanks around the parts are ignored. A standard name
// such as 朝,一般食,定番 holds the third part of the 夕 key and is still not offered.
TEST_F(MenuSearch, NameKeyReachesEachPassInTurn) {
  struct Case {
    std::vector<const char*> names;
    const char* key;
    std::vector<const char*> found;  // names, in table order
  };
  const Case kCases[] = {
      {{"鶏照焼丼", "鶏丼", "鶏の照焼丼", "親子丼"}, "鶏,照焼,丼", {"鶏照焼丼"}},
      {{"鶏丼", "鶏の照焼丼", "親子丼"}, "鶏,照焼,丼", {"鶏丼"}},
      {{"親子丼", "鶏の照焼丼", "鶏めし", "鶏の丼"}, "鶏,照焼,丼", {"鶏の照焼丼", "鶏の丼"}},
      {{"親子丼", "鶏めし", "かつ丼"}, " 鶏 , 照焼 , 丼 ", {"親子丼", "かつ丼"}},
      {{"鶏丼", "親子丼"}, "鶏,丼", {"鶏丼"}},
      // With fewer than three parts the third is empty, and no name holds it.
      {{"親子丼", "鶏丼"}, "丼", {}},
      {{"カレー"}, "鶏,照焼,丼", {}},
      // A meal's standard key: another meal's standard is never offered.
      {{"朝,一般食,定番"}, "夕,一般食,定番", {}},
      {{"朝,一般食,定番", "夕,軟菜食,定番"}, "夕,一般食,定番", {"夕,軟菜食,定番"}},
      {{"朝,一般食,定番", "定番の夕"}, "夕,一般食,定番", {"定番の夕"}},
      {{"昼,一般食,定番", "間定番"}, "間,一般食,定番", {"間定番"}},
  };
  for (const Case& c : kCases) {
    f.db.exec("DELETE FROM \"KMoj\"");
    modules().refresh();
    std::vector<int> links;
    for (const char* n : c.names) links.push_back(module(n));
    modules().refresh();
    std::vector<std::string> list;
    const int n = MojNameSearch(c.key, list);
    // An entry is the name, a comma and the link, so the link is looked up by the name's place in
    // the case.
    std::vector<std::string> want;
    for (const char* name : c.found)
      for (std::size_t i = 0; i < c.names.size(); ++i)
        if (std::string(c.names[i]) == name) want.push_back(std::string(name) + "," + std::to_string(links[i]));
    EXPECT_EQ(n, static_cast<int>(want.size())) << c.key << " " << c.names[0];
    EXPECT_EQ(list, want) << c.key << " " << c.names[0];
  }
}

// Both bounds are inclusive: 300 to 500 keeps 300 and 500. A high bound of 0 switches the cost
// test off altogether, so 300 to 0 finds the module at 299 too.
TEST_F(MenuSearch, CostRange) {
  const int c299 = module("a", "主菜", 299), c300 = module("b", "主菜", 300), c500 = module("c", "主菜", 500),
            c501 = module("d", "主菜", 501);
  modules().refresh();
  const TDateTime first = EncodeDate(2002, 1, 1), last = EncodeDate(2002, 12, 31);
  EXPECT_EQ(search("", "主菜", "全", "", "", 300, 500, first, last), lines({c300, c500}));
  EXPECT_EQ(search("", "主菜", "全", "", "", 300, 0, first, last), lines({c299, c300, c500, c501}));
  EXPECT_EQ(search("", "主菜", "全", "", "", 0, 299.5, first, last), lines({c299}));
}

// The time part of each bound is dropped. Otherwise a first bound of 1 May + 0.7 would lose the
// row dated 1 May, which lies at 0.0 of that day.
TEST_F(MenuSearch, DateWindowTakesWholeDays) {
  const int before = module("a", "主菜", 0, EncodeDate(2002, 4, 30));
  const int firstDay = module("b", "主菜", 0, EncodeDate(2002, 5, 1));
  const int lastDay = module("c", "主菜", 0, EncodeDate(2002, 5, 10));
  const int after = module("d", "主菜", 0, EncodeDate(2002, 5, 11));
  modules().refresh();
  EXPECT_EQ(search("", "主菜", "全", "", "", 0, 0, EncodeDate(2002, 5, 1) + 0.7, EncodeDate(2002, 5, 10) + 0.2),
            lines({firstDay, lastDay}));
  EXPECT_EQ(search("", "", "全", "", "", 0, 0, EncodeDate(2002, 4, 30), EncodeDate(2002, 5, 11)),
            lines({before, firstDay, lastDay, after}));
}

// The conditions match differently. A kana stands for its whole row, so ｱ also finds code ｵ002.
// Category words must all be present, in any order. Name and memo match by a part of the text,
// while the author must be equal: O does not find O'Neil, whose quote has to arrive as plain data.
TEST_F(MenuSearch, KanaRowNameMemoAuthorAndCategory) {
  const TDateTime d = EncodeDate(2002, 5, 1);
  const int a = module("鯖の味噌煮", "主菜,魚", 0, d, "ｱ001", "O'Neil", "味噌を溶く");
  const int o = module("鯖の塩焼", "主菜,魚", 0, d, "ｵ002", "佐藤", "塩をふる");
  const int k = module("鮭の塩焼", "主菜,魚", 0, d, "ｶ003", "O'Neil");
  const int ra = module("鯖の竜田揚", "主菜,魚", 0, d, "ﾗ004");
  const int yu = module("ゆで卵", "副菜", 0, d, "ﾕ005");
  modules().refresh();
  const TDateTime first = EncodeDate(2002, 1, 1), last = EncodeDate(2002, 12, 31);
  struct Case {
    const char *name, *words, *kana, *memo, *author;
    std::vector<int> want;
  };
  const Case kCases[] = {
      {"", "主菜", "ｱ", "", "", {a, o}},
      {"", "", "ﾔ", "", "", {yu}},  // the ya row is ﾔﾕﾖ, never ﾗ
      {"", "", "ﾗ", "", "", {ra}},
      {"", "魚,主菜", "全", "", "", {a, o, k, ra}},
      {"", "魚,副菜", "全", "", "", {}},
      {"鯖", "", "全", "", "", {a, o, ra}},
      {"塩焼", "主菜", "全", "", "", {o, k}},
      {"", "", "全", "塩", "", {o}},
      {"", "", "全", "", "O'Neil", {a, k}},
      {"", "", "全", "", "O", {}},
  };
  for (const Case& c : kCases) {
    std::vector<std::string> want;
    for (int l : c.want) want.push_back(std::to_string(l));
    EXPECT_EQ(search(c.name, c.words, c.kana, c.memo, c.author, 0, 0, first, last), want)
        << c.name << "|" << c.words << "|" << c.kana << "|" << c.memo << "|" << c.author;
  }
}

// The category alone picks the candidates. Moving the last date one day back from its default is
// enough to switch the date test on, and both rows drop out.
TEST_F(MenuSearch, AllDefaultsReturnTheCandidatesUnread) {
  const int old = module("a", "主菜", 100, EncodeDate(1985, 1, 1), "ｶ001");
  const int future = module("b", "主菜", 900, EncodeDate(2010, 1, 1), "ﾀ002");
  module("c", "副菜");
  modules().refresh();
  // Read, both would fail the date test; with every default they are the answer.
  EXPECT_EQ(search("", "主菜", "全", "", "", 0, 0, KonSearchClearedFirstDate, Today()), lines({old, future}));
  EXPECT_EQ(search("", "主菜", "全", "", "", 0, 0, KonSearchClearedFirstDate, Today() - 1), lines({}));
}

// A list of more links than are read one by one goes through one read of the
// table that converts a row whole only when its condition fields keep it: the
// rows and records found are those of the same modules searched in two halves
// short enough to be read link by link.
TEST_F(MenuSearch, ALongListFindsWhatItsShortHalvesFind) {
  // The fields repeat with different periods, so the conditions cut across one another. i % 2 puts
  // 200 rows in each half, and all 400 share the word 魚, by which the long search finds them.
  const char* kCodes[] = {"ｱ001", "ｶ002", "ｻ003", "", "ﾜ005"};
  const char* kNames[] = {"鯖の味噌煮", "鶏の唐揚げ", "鶏肉と野菜の炒め物、長い名前の付いた一品料理の見本", "ゆで卵"};
  const char* kAuthors[] = {"佐藤", "", "O'Neil"};
  const std::string longMemo = std::string(120, 'm') + "塩";
  std::vector<int> links;
  {
    db::Transaction t(f.db);
    for (int i = 0; i < 400; ++i) {
      MenuRow r;
      r.name = kNames[i % 4];
      r.shokuSh = i % 2 ? "副菜,魚" : "主菜,魚";
      r.cost = (i % 7) * 100;
      r.date = i % 11 == 0 ? 0 : EncodeDate(2002, 1, 1) + i;
      r.code = kCodes[i % 5];
      r.author = kAuthors[i % 3];
      r.memo = i % 6 == 0 ? longMemo : (i % 6 == 1 ? "塩をふる" : "");
      r.photo = i % 9 == 0 ? "p.jpg" : "";
      r.classNo = i % 4;
      links.push_back(addMenuRow(f.db, "KMoj", r));
    }
    t.commit();
  }
  modules().refresh();
  const TDateTime first = EncodeDate(2002, 2, 1), last = EncodeDate(2002, 12, 31);
  struct Case {
    const char *name, *kana, *memo, *author;
    double low, high;
    TDateTime first, last;
  };
  const Case kCases[] = {
      {"", "ｱ", "", "", 0, 0, first, last},
      {"", "ﾜ", "", "", 0, 0, first, last},
      {"鶏", "全", "", "", 0, 0, first, last},
      {"野菜の炒め物、長い名前", "全", "", "", 0, 0, first, last},  // past the name's 30 bytes: none
      {"", "全", "塩", "", 0, 0, first, last},                       // past the memo's 100 bytes: not this one
      {"", "全", "", "O'Neil", 0, 0, first, last},
      {"", "全", "", "", 200, 400, first, last},
      {"", "全", "", "", 0, 0, 0, last},  // a row without a date is day 0
      {"", "全", "", "", 0, 0, KonSearchClearedFirstDate, Today() - 1},
  };
  for (const Case& c : kCases) {
    const std::string what = std::string(c.name) + "|" + c.kana + "|" + c.memo + "|" + c.author + "|" +
                             std::to_string(c.low) + "|" + std::to_string(c.first);
    const auto recs = [&](std::string_view words) {
      std::vector<TKonSeRec> out;
      KonSearchRecs(modules(), c.name, words, c.kana, c.memo, c.author, Currency::FromDouble(c.low),
                    Currency::FromDouble(c.high), c.first, c.last, out);
      return out;
    };
    // A row has either 主菜 or 副菜, so the two halves together are the 魚 rows without duplicates.
    // They arrive one half after the other and must be sorted by link to compare with the single
    // read.
    std::vector<TKonSeRec> halves = recs("主菜");
    for (TKonSeRec& r : recs("副菜")) halves.push_back(std::move(r));
    std::sort(halves.begin(), halves.end(), [](const TKonSeRec& a, const TKonSeRec& b) { return a.Link < b.Link; });
    const std::vector<TKonSeRec> whole = recs("魚");
    EXPECT_EQ(whole, halves) << what;
    std::vector<std::string> want;
    for (const TKonSeRec& r : halves) want.push_back(std::to_string(r.Link));
    EXPECT_EQ(search(c.name, "魚", c.kana, c.memo, c.author, c.low, c.high, c.first, c.last), want) << what;
  }
  // The halves are short enough to be read link by link, the whole is not.
  std::vector<std::string> half;
  // Guards the test's own premise. Up to 31 December the dates keep i = 0 to 364 and the later
  // rows without a date: 185 of the 主菜 rows, 368 of all.
  EXPECT_LE(KonSearch(modules(), "", "主菜", "全", "", "", Currency{}, Currency{}, 0, last, half), 256);
  EXPECT_GT(static_cast<int>(search("", "魚", "全", "", "", 0, 0, 0, last).size()), 256);
}

// The memo is cut to its first 100 bytes. Reading a link that has no row resets the record, so
// nothing of the module read before remains in it.
TEST_F(MenuSearch, SearchRecordOfALink) {
  const int link = module("鯖の味噌煮", "主菜", 320.5, EncodeDate(2002, 5, 1), "ｱ001", "佐藤", std::string(150, 'm'));
  TKonSeRec r;
  KonSeRecRead(link, modules(), r);
  EXPECT_EQ(r.Link, link);
  EXPECT_EQ(r.Name.str(), "鯖の味噌煮");
  EXPECT_EQ(r.Code.str(), "ｱ001");
  EXPECT_EQ(r.Author.str(), "佐藤");
  EXPECT_EQ(r.Memo.str(), std::string(100, 'm'));
  EXPECT_EQ(r.Cost, Currency::FromDouble(320.5));
  EXPECT_EQ(r.Category.str(), "主菜");
  EXPECT_DOUBLE_EQ(r.Date, EncodeDate(2002, 5, 1));
  KonSeRecRead(link + 1, modules(), r);
  EXPECT_EQ(r, TKonSeRec{});
}

// The window is 7 days from Monday 5 May, and weekday 0 means no weekday condition. Structure
// words match in any order and beside any number. Diet type, meal and author are compared as plain
// values: 夕 does not find 夕', A'B does not find AB, and * is no wildcard.
TEST_F(MenuSearch, FilterSearchOverStructureWordsAndBoundValues) {
  const TDateTime d = EncodeDate(2003, 5, 5);  // a Monday
  const int nimono = day("昼", d, "常食", "煮物,  301,汁物,  311,");
  const int both = day("昼", d + 1, "常食", "汁物,  301,煮物,  311,");
  const int quoted = day("昼", d + 2, "A'B", "煮物,  301,", "O'Neil");
  day("昼", d + 2, "AB", "煮物,  301,");
  const int supper = day("夕", d + 3, "常食", "焼物,  301,");
  const int quotedMeal = day("夕'", d + 3, "常食", "焼物,  301,");
  day("昼", d + 10, "常食", "煮物,  301,");  // after the window
  db::Table& t = KonMasterTable(1);
  t.open();
  // This filter lets no row through, so a search that went through it would find nothing; it also
  // makes a filter left changed visible at the end.
  t.setFilter("[献立種別]='nothing'");
  t.setFiltered(true);
  struct Case {
    const char *shokuSh, *words, *meal, *author;
    int weekday;
    std::vector<int> want;
  };
  const Case kCases[] = {
      {"", "", "", "", 0, {nimono, both, quoted, quoted + 1, supper, quotedMeal}},
      {"常食", "煮物", "", "", 0, {nimono, both}},
      {"常食", "煮物,汁物", "", "", 0, {nimono, both}},
      {"", "焼物", "", "", 0, {supper, quotedMeal}},
      {"", "", "夕", "", 0, {supper}},
      {"", "", "夕'", "", 0, {quotedMeal}},
      {"", "", "*", "", 0, {}},
      {"A'B", "", "", "", 0, {quoted}},
      {"", "", "", "O'Neil", 0, {quoted}},
      {"", "", "", "", 2, {both}},  // Tuesday
      {"", "", "", "", 1, {nimono}},
  };
  for (const Case& c : kCases) {
    std::vector<std::string> list;
    std::vector<std::string> want;
    for (int l : c.want) want.push_back(std::to_string(l));
    EXPECT_EQ(KonFilterSearch(t, c.shokuSh, c.words, c.weekday, list, 7, d, c.meal, c.author),
              static_cast<int>(want.size()));
    EXPECT_EQ(list, want) << c.shokuSh << "|" << c.words << "|" << c.meal << "|" << c.weekday;
  }
  // The cursor's own filter is left as it was.
  EXPECT_TRUE(t.filtered());
  EXPECT_EQ(t.recordCount(), 0);
}

// Weekdays count from Monday = 1 to Sunday = 7. Counted back from the fixed today, the wanted
// Wednesdays lie 1855 and 35 days back, with 1862 and 28 just outside; the wanted Mondays lie 1850
// and 30 days back, with 1857 and 23 outside.
TEST_F(MenuSearch, WeekdaySearchKeepsThatWeekdayInItsWindow) {
  const TDateTime today = Today();  // Wednesday 2003-06-04
  EXPECT_EQ(KonSearchWeekday(today), 3);
  EXPECT_EQ(KonSearchWeekday(EncodeDate(2003, 6, 8)), 7);  // Sunday
  EXPECT_EQ(KonSearchWeekday(EncodeDate(2003, 6, 9)), 1);  // Monday
  // Today - 1855 is a Wednesday too (265 weeks); today - 30 is a Monday.
  const int firstDay = day("朝", today - 1855, "常食");
  day("朝", today - 1862, "常食");  // a week before the window
  const int inside = day("朝", today - 35, "常食");
  day("朝", today - 28, "常食");    // too recent
  day("朝", today - 34, "常食");    // a Thursday
  day("昼", today - 35, "常食");    // another meal
  day("朝", today - 35, "軟菜");    // another diet type
  const int lastDay = day("朝", today - 30, "常食");
  const int mondayInside = day("朝", today - 1850, "常食");
  day("朝", today - 1857, "常食");  // a Monday before the window
  day("朝", today - 23, "常食");    // a Monday too recent

  std::vector<std::string> list;
  EXPECT_EQ(KonDayWeekdaySearch("朝", "常食", list, today), 2);
  EXPECT_EQ(list, lines({firstDay, inside}));
  // The date passed in chooses the weekday, here Monday. The result follows the links and not the
  // dates: the row 30 days back was added first and comes first.
  EXPECT_EQ(KonDayWeekdaySearch("朝", "常食", list, EncodeDate(2003, 6, 9)), 2);
  EXPECT_EQ(list, lines({lastDay, mondayInside}));
}

}  // namespace
