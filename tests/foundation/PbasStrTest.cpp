// Basic text routines: search and replace, trims, splitting, numbers.
#include "foundation/text/PMoji.h"
#include "foundation/text/PbasStr.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

using Items = std::vector<std::string>;

namespace {

// The index of the last item of a split.
int lastIndex(const Items& items) { return static_cast<int>(items.size()) - 1; }

std::string numberList(int count) {
  std::string s;
  for (int k = 0; k < count; ++k) s += (k ? "," : "") + std::to_string(k);
  return s;
}

}  // namespace

// ---------------------------------------------------------------- search

TEST(PbasStrSearch, PosAnyWidth) {
  struct Case {
    const char* s;
    const char* sub;
    int pos;
  };
  constexpr Case kCases[] = {
      {"abc", "", 0},
      {"", "a", 0},
      {"abc", "b", 2},
      {"abc", "x", 0},
      {"ＡＢＣ", "B", 3},        // the typed form is absent, its wide form is there
      {"ABC", "Ｂ", 2},          // a wide Sub is narrowed first
      {"ｶﾞｲﾓ", "ガ", 1},
      {"ジャガイモ", "ｶﾞ", 5},
      {"じゃがいも", "が", 5},   // neither narrow "ｶﾞ" nor wide "ガ" is there, the typed form is
      {"表示", "\\", 0},         // the second byte of "表" is "\"
      {"ソース\\", "\\", 7},
      {"表\\", "￥", 3},
      {"朝食　昼食", "@", 0},    // the second byte of the full-width space is "@"
      {"ｵｦ", "ヲ", 1},  // ヲ narrows to ｵ
      {"ソース", "ｿｰｽ", 1},    // the long vowel mark widens with its word
      {"ソース", "そーす", 1},
      {"鶏もも肉", "肉", 7},
  };
  for (const Case& c : kCases) EXPECT_EQ(PosAnyWidth(c.s, c.sub), c.pos) << c.s << " / " << c.sub;
}

TEST(PbasStrSearch, CountPositionAndCut) {
  struct Count {
    const char* sub;
    const char* s;
    int n;
  };
  constexpr Count kCount[] = {
      {"a", "", 0}, {"", "abc", 0}, {"aa", "aaaa", 2}, {"aa", "aaa", 1}, {"\\", "表\\表", 1},
      {"@", "ァ@ァ", 1}, {"肉", "鶏肉と豚肉", 2}, {"ｶ", "ｶﾞｶ", 2},
  };
  for (const Count& c : kCount) EXPECT_EQ(CountSubstr(c.sub, c.s), c.n) << c.sub << " in " << c.s;

  struct Nth {
    const char* sub;
    const char* s;
    int n;
    int pos;
    const char* cut;
  };
  constexpr Nth kNth[] = {
      {",", "a,b,c", 0, 2, "a"},
      {",", "a,b,c", 1, 4, "a,b"},
      {",", "a,b,c", 2, 0, "a,b,c"},
      {",", "a,b,c", 5, 0, "a,b,c"},
      {"", "abc", 0, 0, "abc"},
      {"\\", "表\\a\\", 1, 5, "表\\a"},
      {"、", "朝、昼、夕", 0, 3, "朝"},
      {"、", "朝、昼、夕", 1, 7, "朝、昼"},
  };
  for (const Nth& c : kNth) {
    SCOPED_TRACE(c.s);
    EXPECT_EQ(PosOfNth(c.sub, c.s, c.n), c.pos);
    EXPECT_EQ(CutAtNth(c.sub, c.s, c.n), c.cut);
  }

  struct Upto {
    const char* s;
    char c;
    int n;
    int count;
  };
  constexpr Upto kUpto[] = {
      {"a,b,c", ',', 0, 2}, {"a,b,c", ',', 3, 1}, {"a,b,c", ',', 100, 2}, {"", ',', 0, 0},
      {"表\\", '\\', 0, 1}, {"ァ@", '@', 0, 1},
  };
  for (const Upto& c : kUpto) EXPECT_EQ(CountCharUpTo(c.s, c.c, c.n), c.count) << c.s << " " << c.n;
}

TEST(PbasStrSearch, DeleteFirst) {
  struct Case {
    const char* s;
    const char* sub;
    const char* plain;     // DeleteFirst
    const char* anyWidth;  // DeleteFirstAnyWidth
  };
  constexpr Case kCases[] = {
      {"a,b,a", "a", ",b,a", ",b,a"},
      {"abc", "x", "abc", "abc"},
      {"abc", "", "abc", "abc"},
      {"表\\", "\\", "表", "表"},
      {"表", "\\", "表", "表"},
      {"ＡＢＣ", "B", "ＡＢＣ", "ＡＣ"},
      {"’abc", "'", "’abc", "abc"},
      {"'abc'", "'", "abc'", "abc'"},
      {"ｷｬﾍﾞﾂ", "ベ", "ｷｬﾍﾞﾂ", "ｷｬﾂ"},  // removed in the width it was found
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.s);
    std::string s = c.s;
    DeleteFirst(s, c.sub);
    EXPECT_EQ(s, c.plain);
    EXPECT_EQ(DeleteFirstAnyWidth(c.s, c.sub), c.anyWidth);
  }
}

// ---------------------------------------------------------------- replace

TEST(PbasStrReplace, ReplaceAllFamily) {
  struct Case {
    const char* s;
    const char* find;
    const char* rep;
    const char* all;       // ReplaceAll
    const char* text;      // ReplaceAllText (case ignored)
    const char* anyWidth;  // ReplaceAllAnyWidth
  };
  constexpr Case kCases[] = {
      {"a-b-c", "-", "+", "a+b+c", "a+b+c", "a+b+c"},
      {"abc", "", "x", "abc", "abc", "abc"},          // an empty Find finds nothing
      {"ab", "a", "aa", "aab", "aab", "aab"},         // Rep holding Find does not loop
      {"aaa", "aa", "a", "aa", "aa", "aa"},           // the search goes on after the inserted Rep
      {"Abc aBC", "bc", "X", "AX aBC", "AX aX", "AX aBC"},
      {"表示", "\\", "/", "表示", "表示", "表示"},
      {"アイ", "a", "x", "アイ", "アイ", "アイ"},      // "ア" is 0x83 "A": no case folding inside it
      {"朝食　昼食", "@", "x", "朝食　昼食", "朝食　昼食", "朝食　昼食"},
      {"牛肉と豚肉", "肉", "ﾆｸ", "牛ﾆｸと豚ﾆｸ", "牛ﾆｸと豚ﾆｸ", "牛ﾆｸと豚ﾆｸ"},
      {"ＡＢＣ", "B", "x", "ＡＢＣ", "ＡＢＣ", "ＡxＣ"},
      {"ABC", "Z", "x", "ABC", "ABC", "ABC"},          // nothing found: the text stays
      {"ﾃｽﾄ", "ﾃ", "", "ｽﾄ", "ｽﾄ", "ｽﾄ"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.s) + " / " + c.find);
    EXPECT_EQ(ReplaceAll(c.s, c.find, c.rep), c.all);
    EXPECT_EQ(ReplaceAllText(c.s, c.find, c.rep), c.text);
    EXPECT_EQ(ReplaceAllAnyWidth(c.s, c.find, c.rep), c.anyWidth);
  }
}

TEST(PbasStrReplace, ReplaceEachChar) {
  struct Case {
    const char* chars;
    const char* rep;
    const char* s;
    int ignoreCase;
    const char* out;
  };
  constexpr Case kCases[] = {
      {"ab", "*", "abcABC", 0, "**cABC"},
      {"ab", "*", "abcABC", 1, "**c**C"},
      {"、。", " ", "朝、昼。", 0, "朝 昼 "},
      {"\\", "/", "表\\", 0, "表/"},
      {"", "*", "abc", 0, "abc"},
      {"a", "", "banana", 0, "bnn"},
  };
  for (const Case& c : kCases) EXPECT_EQ(ReplaceEachChar(c.chars, c.rep, c.s, c.ignoreCase), c.out) << c.s;
}

TEST(PbasStrReplace, LineBreaksAndAt) {
  struct Case {
    const char* lines;
    const char* oneLine;
  };
  constexpr Case kCases[] = {
      {"一行目\r\n二行目", "一行目@二行目"},
      {"\r\n\r\n", "@@"},
      {"院長　様\r\nァ", "院長　様@ァ"},  // "院", "　" and "ァ" end in the byte "@"
      {"", ""},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(CrLfToAt(c.lines), c.oneLine) << c.lines;
    EXPECT_EQ(AtToCrLf(c.oneLine), c.lines) << c.oneLine;
  }
}

TEST(PbasStrReplace, TrimBlanksW) {
  struct Case {
    const char* in;
    const char* out;
    const char* right;  // TrimBlanksWRight
  };
  constexpr Case kCases[] = {
      {"  a b  ", "a b", "  a b"}, {"　献立　", "献立", "　献立"}, {" 　 ", "", ""}, {"", "", ""}, {"ァ", "ァ", "ァ"},
      {"　ソ　", "ソ", "　ソ"},  {"\x81\x81\x40", "\x81\x81\x40", "\x81\x81\x40"},  // "＝" then "@", not a full-width space
      {"a\x82", "a\x82", "a\x82"}, {"\tx\t", "\tx\t", "\tx\t"}, {"表　 ", "表", "表"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(TrimBlanksW(c.in), c.out) << c.in;
    EXPECT_EQ(TrimBlanksWRight(c.in), c.right) << c.in;
  }
}

// ---------------------------------------------------------------- splitting

TEST(PbasStrSplit, SharedAndCount) {
  struct Case {
    const char* delim;
    const char* s;
    int last;  // the index of the last item
    int count;
    Items items;
  };
  const Case kCases[] = {
      {",", "a,b,", 2, 2, {"a", "b", ""}},
      {",", "a,b", 1, 2, {"a", "b"}},
      {",", "", 0, 0, {""}},
      {",", "a", 0, 1, {"a"}},
      {",", "a,,c", 2, 3, {"a", "", "c"}},
      {",", " x ,y 'note", 1, 2, {"x ", "y 'note"}},  // data keeps its apostrophes
      {",", "O'Brien,山田", 1, 2, {"O'Brien", "山田"}},
      {",", "　鶏肉 ,100　", 1, 2, {"鶏肉 ", "100"}},
      {"=", "key=value", 1, 2, {"key", "value"}},
      {"*", "2*3", 1, 2, {"2", "3"}},
      {",", "表,ソ", 1, 2, {"表", "ソ"}},
      {"\\", "表\\示", 1, 2, {"表", "示"}},
      {"", "a,b", 0, 1, {"a,b"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.s);
    bool cut = true;
    const Items items = SplitToItems(c.delim, c.s, &cut);
    EXPECT_EQ(lastIndex(items), c.last);
    EXPECT_EQ(items, c.items);
    EXPECT_FALSE(cut);
    EXPECT_EQ(SplitSharedCount(c.delim, c.s), c.count);
  }
}

TEST(PbasStrSplit, CommentRuleOnlyWhenAsked) {
  EXPECT_EQ(CutComment(" x ,y 'note"), " x ,y ");
  EXPECT_EQ(CutComment("abc"), "abc");
  EXPECT_EQ(CutComment("'all"), "");
  EXPECT_EQ(SplitToItems(",", CutComment(" x ,y 'note")), (Items{"x ", "y"}));

  // A name narrowed before it is split keeps its tail: "’" becomes "'".
  const std::string name = ToHalfWidth("ﾏｯｸ’ｽﾞ,ﾎﾟﾃﾄ");
  EXPECT_EQ(SplitToItems(",", name), (Items{"ﾏｯｸ'ｽﾞ", "ﾎﾟﾃﾄ"}));
  std::vector<std::string> list;
  EXPECT_EQ(CommaTextToList("ｵｰﾙ'ﾄﾞ,b", list, 0), 2);
  EXPECT_EQ(list, (Items{"ｵｰﾙ'ﾄﾞ", "b"}));
  std::array<std::string, 3> arr;
  EXPECT_EQ(SplitCommaToArray("it's,mine", arr, 3), 2);
  EXPECT_EQ(arr[0], "it's");
}

TEST(PbasStrSplit, LimitOf101Items) {
  bool cut = true;
  Items items = SplitToItems(",", numberList(101), &cut);
  EXPECT_EQ(lastIndex(items), 100);
  EXPECT_FALSE(cut);
  EXPECT_EQ(items[100], "100");
  EXPECT_EQ(SplitSharedCount(",", numberList(101)), 101);

  items = SplitToItems(",", numberList(102), &cut);
  EXPECT_EQ(lastIndex(items), 100);
  EXPECT_TRUE(cut);
  EXPECT_EQ(items[100], "100");
  EXPECT_EQ(SplitItem(",", numberList(150), 100), "100");
  EXPECT_EQ(SplitSharedCount(",", numberList(150)), 101);
  std::array<std::string, 101> all;
  EXPECT_EQ(SplitCommaToArray(numberList(150), all, 101, &cut), 101);
  EXPECT_TRUE(cut);

  EXPECT_EQ(lastIndex(SplitByString("<>", "a<>b")), 1);

  // A caller's array is never written past, whatever MaxIndex says.
  std::string small[2] = {"old", "old"};
  cut = false;
  EXPECT_EQ(SplitToArray(",", "a,b,c", small, 10, &cut), 1);
  EXPECT_TRUE(cut);
  EXPECT_EQ(small[0], "a");
  EXPECT_EQ(small[1], "b");
  std::array<std::string, 5> four;
  EXPECT_EQ(SplitToArray(",", "a,b,c,d,e", four, 3, &cut), 3);
  EXPECT_TRUE(cut);
  EXPECT_EQ(four[3], "d");
  EXPECT_TRUE(four[4].empty());
  EXPECT_EQ(SplitToArray(",", "a,b,c,d", four, 3, &cut), 3);
  EXPECT_FALSE(cut);
}

TEST(PbasStrSplit, EachSplitHasItsOwnItemsAndAnItemMayBeSplitAgain) {
  const Items first = SplitToItems(",", "1,2,3,4,5");
  EXPECT_EQ(SplitToItems(",", "x,y"), (Items{"x", "y"}));
  EXPECT_EQ(first, (Items{"1", "2", "3", "4", "5"}));  // a later split leaves it as it was

  const Items outer = SplitToItems(";", "p,q;r");
  EXPECT_EQ(SplitToItems(",", outer[0]), (Items{"p", "q"}));
  EXPECT_EQ(SplitItem(",", outer[0], 1), "q");
  EXPECT_EQ(outer, (Items{"p,q", "r"}));
}

TEST(PbasStrSplit, ItemAndByString) {
  struct Item {
    const char* s;
    int index;
    const char* item;
  };
  constexpr Item kItem[] = {{"a,b,c", 1, "b"}, {"a,b,c", 5, ""}, {"a,b,c", -1, ""}, {"a,b,c", 101, ""},
                            {"朝食,昼食", 1, "昼食"}};
  for (const Item& c : kItem) EXPECT_EQ(SplitItem(",", c.s, c.index), c.item) << c.s << " " << c.index;

  struct ByString {
    const char* delim;
    const char* s;
    int n;
    Items items;
  };
  const ByString kBy[] = {
      {"、", "朝、昼、夕", 2, {"朝", "昼", "夕"}},
      {"<>", " a<>b<> ", 2, {"a", "b", ""}},
      {"", "abc", 0, {""}},
      {"<>", "", 0, {""}},
      {"\\", "表\\示", 1, {"表", "示"}},
      {"・", "ア・イ", 1, {"ア", "イ"}},
  };
  for (const ByString& c : kBy) {
    SCOPED_TRACE(c.s);
    const Items items = SplitByString(c.delim, c.s);
    EXPECT_EQ(lastIndex(items), c.n);
    EXPECT_EQ(items, c.items);
  }
}

TEST(PbasStrSplit, Trimmed) {
  struct Case {
    const char* delim;
    const char* s;
    int max;
    int n;
    Items items;
    bool cut;
  };
  const Case kCases[] = {
      {",", " a , b ,", 5, 2, {"a", "b"}, false},
      {",", " a , b ,", 1, 1, {"a"}, true},
      {",", " a , b ,", 2, 2, {"a", "b"}, false},
      {",", "a,,b", 5, 3, {"a", "", "b"}, false},
      {",", "", 5, 0, {}, false},
      {",", "a", 5, 1, {"a"}, false},
      {"、", "朝　、　昼", 5, 2, {"朝", "昼"}, false},
      {"\\", "表\\示", 5, 2, {"表", "示"}, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.s) + " max " + std::to_string(c.max));
    std::array<std::string, 7> items;
    items.fill("old");
    bool cut = !c.cut;
    EXPECT_EQ(SplitTrimmed(c.delim, c.s, items, c.max, &cut), c.n);
    EXPECT_EQ(cut, c.cut);
    EXPECT_EQ(Items(items.begin(), items.begin() + c.n), c.items);
    for (int k = c.n; k <= c.max; ++k) EXPECT_TRUE(items[k].empty()) << k;
    EXPECT_EQ(items[6], "old");
  }
  std::array<std::string, 2> two;
  bool cut = false;
  EXPECT_EQ(SplitTrimmed(",", "a,b,c", two, 5, &cut), 2);
  EXPECT_TRUE(cut);
}

TEST(PbasStrSplit, CutAtChar) {
  struct Case {
    const char* delim;
    const char* s;
    const char* before;
    const char* after;
  };
  constexpr Case kCases[] = {
      {",", " a , b ", "a", "b"},
      {",", " ab ", " ab ", " ab "},   // no delimiter: untouched
      {"，", "肉 ，野菜", "肉", "野菜"},
      {"\\", "表示", "表示", "表示"},
      {",", "献立名 ,   12", "献立名", "12"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.s);
    EXPECT_EQ(CutAtChar(c.delim, c.s, 1), c.before);
    EXPECT_EQ(CutAtChar(c.delim, c.s, 2), c.after);
    EXPECT_EQ(CutAtChar(c.delim, c.s, 0), c.after);
  }
}

TEST(PbasStrSplit, CommaTextsIntoArraysAndLists) {
  std::array<std::string, 5> arr;
  arr.fill("old");
  bool cut = true;
  EXPECT_EQ(SplitCommaToArray("a,b,c", arr, 4, &cut), 3);
  EXPECT_FALSE(cut);
  EXPECT_EQ(Items(arr.begin(), arr.end()), (Items{"a", "b", "c", "", "old"}));
  EXPECT_EQ(SplitCommaToArray("a,b,c", arr, 2, &cut), 2);
  EXPECT_TRUE(cut);
  EXPECT_EQ(arr[2], "c");  // slots past Slots are not touched
  EXPECT_EQ(SplitCommaToArray("a,b,c", arr, 9, &cut), 3);  // Slots beyond the array: the array's size

  struct List {
    const char* s;
    int step;
    Items list;
  };
  const List kList[] = {
      {"a,b,c,d,e", 0, {"a", "b", "c", "d", "e"}},
      {"a,b,c,d,e", 2, {"a", "c", "e"}},
      {"a,b,", 0, {"a", "b"}},
      {"", 0, {}},
      {"エネルギー,kcal,たんぱく質,g", 2, {"エネルギー", "たんぱく質"}},
  };
  for (const List& c : kList) {
    std::vector<std::string> list = {"old"};
    EXPECT_EQ(CommaTextToList(c.s, list, c.step), static_cast<int>(c.list.size())) << c.s;
    EXPECT_EQ(list, c.list) << c.s;
  }
  std::vector<std::string> self = {"x,y"};
  CommaTextToList(self[0], self, 0);
  EXPECT_EQ(self, (Items{"x", "y"}));

  std::vector<std::string> list = {"old"};
  EXPECT_EQ(SplitToList(",", "a,b,", list), (Items{"a", "b", ""}));
  EXPECT_EQ(SplitToList(",", "", list), (Items{""}));
  EXPECT_EQ(SplitToList("=", "k=v", list), (Items{"k", "v"}));
}

TEST(PbasStrSplit, ParseParenList) {
  struct Case {
    const char* s;
    const char* result;
    Items list;
  };
  const Case kCases[] = {
      {"(a,b,c)rest", "arest", {"a", "b", "c"}},
      {"'(a,b)x", "ax", {"a", "b"}},
      {"’(a)b", "ab", {"a"}},
      {" (a,b)x", "ax", {"a", "b"}},
      {"  (a,b)x", "  (a,b)x", {}},          // the bracket is too far in
      {"（たんぱく質,g）100", "たんぱく質100", {"たんぱく質", "g"}},
      {"(ﾋﾞﾀﾐﾝA）", "ﾋﾞﾀﾐﾝA", {"ﾋﾞﾀﾐﾝA"}},
      {"(a,b", "(a,b", {}},
      {"abc'def", "abcdef", {}},
      {"()x", "x", {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.s);
    std::vector<std::string> list = {"old"};
    EXPECT_EQ(ParseParenList(c.s, list), c.result);
    EXPECT_EQ(list, c.list);
  }
  std::vector<std::string> list;
  EXPECT_EQ(ParseParenList("(a)" + std::string(120, 'x'), list), "a" + std::string(100, 'x'));
  std::string kana;
  for (int k = 0; k < 60; ++k) kana += "あ";
  EXPECT_EQ(ParseParenList("(a)x" + kana, list), "ax" + kana.substr(0, 98));  // never half a character
}

TEST(PbasStrSplit, CommaFieldsAndLines) {
  struct Field {
    const char* s;
    int n;
    const char* field;
  };
  constexpr Field kField[] = {{"a,b,c", 1, "b"}, {"a", 3, ""},     {"a,b,c", 2, "c"}, {"a,,c", 1, ""},
                              {"a,b", -1, ""},   {" a , b", 1, " b"}, {"朝食,昼食", 0, "朝食"}};
  for (const Field& c : kField) EXPECT_EQ(CommaField(c.s, c.n), c.field) << c.s << " " << c.n;

  struct Count {
    const char* s;
    int n;
  };
  constexpr Count kCount[] = {{"a,b,c", 2}, {"", 0}, {"，", 0}, {",,,", 3}};
  for (const Count& c : kCount) EXPECT_EQ(CountCommas(c.s), c.n) << c.s;

  struct Join {
    const char* s;
    int first;
    const char* out;
  };
  constexpr Join kJoin[] = {
      {"a,*b,c,*d,e", 1, "b, d, "}, {"a,b", 0, ""}, {"*a,b,*c", 0, "a, "}, {"x,**y,z", 1, "*y, "}, {"", 0, ""}};
  for (const Join& c : kJoin) EXPECT_EQ(JoinAltFields(c.s, c.first), c.out) << c.s;

  const std::vector<std::string> lines = {"ab", "献立表", "x"};
  EXPECT_EQ(MaxLineLength(lines, 5), 6);
  EXPECT_EQ(MaxLineLength(lines, 0), 2);
  EXPECT_EQ(MaxLineLength(lines, -1), 0);
  EXPECT_EQ(MaxLineLength({}, 3), 0);
}

// ---------------------------------------------------------------- numbers

TEST(PbasStrNumbers, LooseReading) {
  struct Case {
    const char* s;
    double value;
    int rounded;
  };
  constexpr Case kCases[] = {
      {"2,500円", 2500, 2500}, {"12-3", 0, 0},       {"１２３", 0, 0},    {"0.5", 0.5, 0},
      {"2.5", 2.5, 2},          {"3.5", 3.5, 4},      {"-2.5", -2.5, -2},  {"-0.5", -0.5, 0},
      {"abc", 0, 0},            {"", 0, 0},           {"007", 7, 7},       {"0", 0, 0},
      {"約1.5kg", 1.5, 2},     {"1.2.3", 0, 0},      {".", 0, 0},         {"100g", 100, 100},
      {"表1", 1, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.s);
    EXPECT_DOUBLE_EQ(static_cast<double>(LooseToExt(c.s)), c.value);
    EXPECT_DOUBLE_EQ(LooseToFloat(c.s), c.value);
    EXPECT_DOUBLE_EQ(LooseToDouble(c.s), c.value);
    EXPECT_EQ(LooseToInt(c.s), c.rounded);
  }
  // Only the first 100 kept bytes count.
  EXPECT_GT(LooseToExt(std::string(100, '1') + "-5"), 1e98L);
}

TEST(PbasStrNumbers, StrictReading) {
  struct Case {
    const char* s;
    bool ok;
    double value;
  };
  constexpr Case kCases[] = {
      {"1.5", true, 1.5}, {"-2", true, -2},  {"+3", true, 3},     {".5", true, 0.5},  {"5.", true, 5},
      {"1e3", true, 1000}, {"2.5E-1", true, 0.25}, {"1,5", false, 0}, {" 1", false, 0}, {"1 ", false, 0},
      {"", false, 0},     {"abc", false, 0}, {"inf", false, 0},   {"nan", false, 0},  {"0x10", false, 0},
      {"１", false, 0},   {"-", false, 0},   {"1e", false, 0},    {"+-1", false, 0},  {"1e999", false, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.s);
    double x = -99;
    EXPECT_EQ(TryValFloat(c.s, x), c.ok);
    EXPECT_DOUBLE_EQ(x, c.ok ? c.value : -99);
    EXPECT_DOUBLE_EQ(StrToFloat0(c.s), c.value);
  }

  struct Int {
    const char* s;
    int value;
  };
  constexpr Int kInts[] = {{"42", 42}, {"-7", -7}, {"+7", 7},     {"4.2", 0}, {"", 0},
                           {"99999999999", 0}, {"+-1", 0}, {"12a", 0}, {" 1", 0}, {"2147483647", INT_MAX}};
  for (const Int& c : kInts) EXPECT_EQ(StrToInt0(c.s), c.value) << c.s;
}

TEST(PbasStrNumbers, RoundToEven) {
  struct Case {
    long double x;
    int n;
  };
  constexpr Case kCases[] = {{0.5L, 0},  {1.5L, 2},     {2.5L, 2},  {-1.5L, -2}, {-2.5L, -2}, {2.4999L, 2},
                             {2.5001L, 3}, {-0.4L, 0},   {7, 7},     {1e20L, INT_MAX}, {-1e20L, INT_MIN}};
  for (const Case& c : kCases) EXPECT_EQ(RoundInt(c.x), c.n) << static_cast<double>(c.x);
  EXPECT_EQ(RoundInt(std::nanl("")), 0);
}

TEST(PbasStrNumbers, NumberTexts) {
  EXPECT_EQ(IntText(-12), "-12");
  EXPECT_EQ(IntText(0), "0");

  struct General {
    double x;
    const char* text;
  };
  const General kGeneral[] = {{0, "0"},   {-0.0, "0"},     {1.5, "1.5"}, {100, "100"},
                              {0.1, "0.1"}, {1.0 / 3, "0.333333333333333"}, {-2.25, "-2.25"}, {1e6, "1000000"}};
  for (const General& c : kGeneral) EXPECT_EQ(FloatText(c.x), c.text) << c.x;

  struct Fmt {
    int width, decimals;
    double x;
    const char* fmt;   // FloatTextFmt
    const char* pos;   // FloatTextPos
    const char* posW;  // FloatTextPosW
  };
  constexpr Fmt kFmt[] = {
      {5, 1, 0, "", "", ""},
      {5, 1, -2, "   -2", "", ""},
      {5, 1, 3, "    3", "    3", "    3"},
      {5, 1, 3.005, "  3.0", "    3", "    3"},
      {5, 1, 3.5, "  3.5", "    3.5", "    3.5"},  // one decimal widens the field to 7
      {5, 2, 3.25, " 3.25", " 3.25", "    3.25"},
      {5, 3, 3.125, "3.125", "3.125", "    3.125"},
      {3, 1, 12.34, "12.3", " 12.3", " 12.3"},
      {6, 2, -1.5, " -1.50", "", ""},
      {-6, 1, 2.5, "2.5   ", "2.5 ", "2.5 "},
  };
  for (const Fmt& c : kFmt) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(FloatTextFmt(c.width, c.decimals, c.x), c.fmt);
    EXPECT_EQ(FloatTextPos(c.width, c.decimals, c.x), c.pos);
    EXPECT_EQ(FloatTextPosW(c.width, c.decimals, c.x), c.posW);
  }
}

// Every figure is rounded a half away from zero (四捨五入), and a sum that
// lands a few ulps off a decimal half still counts as that half.
TEST(PbasStrNumbers, FiguresRoundHalfAwayFromZero) {
  struct Case {
    int width, decimals;
    double x;
    const char* fmt;  // FloatTextFmt
    const char* pos;  // FloatTextPos
  };
  const Case kCases[] = {
      {4, 0, 0.5, "   1", "   1"},
      {4, 0, 450.5, " 451", " 451"},
      {4, 0, 550.5, " 551", " 551"},
      {4, 0, 798.5, " 799", " 799"},
      {4, 0, 798.49, " 798", " 798"},
      {3, 1, 2.25, "2.3", "  2.3"},
      {3, 1, 0.05 * 3, "0.2", "  0.2"},    // 0.15000000000000002
      {4, 1, 4.35 * 3, "13.1", "  13.1"},  // 13.049999999999999 stands for 13.05
      {5, 2, 1.005, " 1.01", "    1"},     // 1.00499999999999989...; Pos shows no decimals below 0.01
      {4, 0, 0, "", ""},
      {4, 0, -0.5, "  -1", ""},
      {4, 1, -2.25, "-2.3", ""},
      {4, 1, -0.04, " 0.0", ""},          // no "-0.0"
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(FloatTextFmt(c.width, c.decimals, c.x), c.fmt);
    EXPECT_EQ(FloatTextPos(c.width, c.decimals, c.x), c.pos);
  }
}

// ---------------------------------------------------------------- small helpers

TEST(PbasStrHelpers, BooleansAndConditionals) {
  struct Bool {
    const char* s;
    bool b;
  };
  constexpr Bool kBools[] = {{"true", true}, {"TRUE", true}, {"True", true}, {"1", true}, {"0", false},
                             {"yes", false}, {"", false},    {" true", false}, {"trueX", false}, {"-1", false}};
  for (const Bool& c : kBools) EXPECT_EQ(TextToBool(c.s), c.b) << c.s;

  EXPECT_EQ(BoolToText(1), "True");
  EXPECT_EQ(BoolToText(true), "True");
  EXPECT_EQ(BoolToText(0), "False");
  EXPECT_EQ(BoolToText(2), "False");
  EXPECT_EQ(TrueFalseText(1), "True");
  EXPECT_EQ(TrueFalseText(0), "False");

  EXPECT_EQ(FirstChar(""), 0);
  EXPECT_EQ(FirstChar("abc"), 'a');
  EXPECT_EQ(FirstChar("献立"), 0x8C);

  for (int cond : {0, 1, 2}) {
    const bool a = cond == 1;
    EXPECT_EQ(IfByte(cond, 'a', 'b'), a ? 'a' : 'b');
    EXPECT_EQ(IfInt(cond, 10, 20), a ? 10 : 20);
    EXPECT_EQ(IfStr(cond, "朝", "夕"), a ? "朝" : "夕");
    EXPECT_EQ(IfColor(cond, 0x0000FFu, 0xFF0000u), a ? 0x0000FFu : 0xFF0000u);
  }
}

TEST(PbasStrHelpers, NextCode) {
  struct Case {
    const char* code;
    const char* def;
    const char* next;  // "" = the codes have run out
  };
  constexpr Case kCases[] = {
      {"KON01A", "0", "KON01B"}, {"KON01", "0", "KON010"}, {"01001b", "a", "01001c"}, {"01001a", "a", "01001b"},
      {"0100", "a", "0100a"},    {"", "a", "a"},           {"010018", "a", "010019"}, {"01001a9", "a", "01001b"},
      {"01001z", "a", ""},       {"01001Z", "a", ""},      {"010019", "a", ""},       {"01001\xFF", "a", ""},
      {"01001-", "a", ""},       {"0100ア", "a", ""},      // the 6th byte is the second half of "ア"
  };
  for (const Case& c : kCases) EXPECT_EQ(NextCode(c.code, c.def), c.next) << c.code;
}
