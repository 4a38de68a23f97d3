#include "common/DbFixture.h"
#include "platform/db/Filter.h"
#include "platform/db/Table.h"

#include <gtest/gtest.h>

using testtools::MenuDb;

namespace {

std::string links(db::Table& t) {
  std::string s;
  for (t.first(); !t.eof(); t.next()) s += t.fieldByName("献立Link").asString();
  return s;
}

}  // namespace

TEST(DbFilter, FilterTextsOfTheScreensSelectTheRightRows) {
  MenuDb f;
  db::Table m(f.db, "KMoj");
  m.open();
  struct Case {
    const char* filter;
    const char* links;
  };
  const Case cases[] = {
      {"", "123"},
      {"( (作成日>='2002/12/01') and (作成日<='2002/12/31') ) ", "12"},
      {"(([作成日]>='02/12/02') and ([作成日]<='03/01/10'))", "23"},  // two-digit years
      {"作成日 >= '2002-12-15'", "23"},
      {"作成日 = 37605", "2"},
      {"(([作成日]>='2002/12/01') and ([作成日]<='2002/12/31')) and ([献立種別]= '汁物')", "2"},
      {"([食品ｺ-ﾄﾞ]= '昼') or ([食品ｺ-ﾄﾞ]= '夕')", "123"},
      {"not ([食品ｺ-ﾄﾞ]= '昼')", "3"},
      {"[献立ｺ-ﾄﾞ]='MI*'", "2"},     // a trailing star: every code that starts so
      {"[献立ｺ-ﾄﾞ]='*AN*'", "13"},   // stars anywhere
      {"[献立ｺ-ﾄﾞ]='*'", "123"},
      {"[献立ｺ-ﾄﾞ]<>'MI*'", "13"},
      {"[献立ｺ-ﾄﾞ]='miso'", ""},      // case counts
      {"[献立名]='焼き*'", "3"},
      {"[献立名]='*汁'", "2"},
      {"メモ = ''", "23"},            // a blank field is the empty text
      {"メモ <> ''", "1"},
      {"材料費 > 100", "13"},
      {"材料費 >= '120.5' AND 予備3 = 1", "1"},
      {"予備3 = 'x'", ""},            // not a number: no row
      {"作成日 >= 'x'", ""},          // not a date: no row
      {"'2002/12/10' < 作成日", "23"},  // value first
      {"[献立Link] < [予備3]", ""},
      {"[献立Link] <= [予備3]", "1"},
      {"献立名 = 'ご飯'' or ''1''=''1'", ""},  // a quote stays inside the value
  };
  for (const Case& c : cases) {
    m.setFilter(c.filter);
    m.setFiltered(true);
    EXPECT_EQ(links(m), c.links) << c.filter;
    m.setFiltered(false);
  }
  m.setFiltered(true);
  const char* bad[] = {"無い = 1", "献立名 = 'a", "献立名 'a'", "(献立名 = 'a'", "献立名 = 'a' 献立名", "[献立名 = 'a'"};
  for (const char* b : bad) EXPECT_THROW(m.setFilter(b), db::Error) << b;
}

TEST(DbFilter, ScansCp932NamesAndValuesFromTheLeft) {
  // "ゾ" is 83 5D (the trail byte is "]"), "表" is 95 5C (the trail byte is "\").
  MenuDb f;
  f.db.exec("CREATE TABLE \"T\" (\"ゾ表\" VARCHAR(10), \"n\" INTEGER);"
            "INSERT INTO \"T\" VALUES ('表ゾ', 1); INSERT INTO \"T\" VALUES ('ゾ表', 2);");
  // A stray lead byte cannot be written in SQL text (which is UTF-8): bound, it is kept as a BLOB.
  db::Query(f.db, "INSERT INTO \"T\" VALUES (?, 3)").bind(1, db::Value("\x83")).run();
  db::Table t(f.db, "T");
  t.open();
  struct Case {
    const char* filter;
    int count;
  };
  const Case cases[] = {
      {"[ゾ表] = '表ゾ'", 1}, {"ゾ表 = 'ゾ表'", 1}, {"[ゾ表] = '表*'", 1},
      {"[ゾ表] = '*ゾ'", 1},   {"[ゾ表] = '*\x5D*'", 0},  // a lone "]" is no trail byte of ゾ
      {"[ゾ表] = '*\x5C'", 0},  // nor "\" of 表
  };
  for (const Case& c : cases) {
    t.setFilter(c.filter);
    t.setFiltered(true);
    EXPECT_EQ(t.recordCount(), c.count) << c.filter;
  }
}

TEST(DbFilter, WildcardsMatchWholeCharacters) {
  struct Case {
    const char* text;
    const char* pattern;
    bool match;
  };
  const Case cases[] = {
      {"01001a", "01001*", true}, {"0100", "01001*", false}, {"abc", "*", true},     {"", "*", true},
      {"表", "*\x5C", false},     {"表", "\x95*", false},    {"ゾ表", "*表", true},  {"abc", "a*c", true},
      {"abc", "a*b*c", true},     {"ac", "a*b*c", false},    {"abcabc", "*bc", true}, {"abc", "abc", true},
  };
  for (const Case& c : cases) EXPECT_EQ(db::wildcardMatch(c.text, c.pattern), c.match) << c.text << " " << c.pattern;
  EXPECT_EQ(db::quoteFilterText("a'b"), "'a''b'");
  EXPECT_EQ(db::quoteFilterText("表'"), "'表'''");
}

namespace {

db::SqlFilter parseOnFieldA(const std::string& filter) {
  return db::parseFilter(filter, [](std::string_view name, db::FilterField& out) {
    if (name != "a") return false;
    out.type = db::FieldType::String;
    out.sqlExpr = "\"a\"";
    return true;
  });
}

}  // namespace

TEST(DbFilter, DeepNestingIsRefusedWithAnError) {
  struct Case {
    std::string filter;
    bool ok;
  };
  const std::string deepest(db::kMaxFilterDepth, '(');
  const Case cases[] = {
      {std::string(20000, '(') + "a = 1" + std::string(20000, ')'), false},
      {[] { std::string s; for (int i = 0; i < 100000; ++i) s += "not "; return s + "a = 1"; }(), false},
      {deepest + "a = 1" + std::string(db::kMaxFilterDepth, ')'), true},
      {deepest + "(a = 1" + std::string(db::kMaxFilterDepth + 1, ')'), false},
      {"not not (not a = 1)", true},
  };
  for (const Case& c : cases) {
    if (c.ok)
      EXPECT_NO_THROW(parseOnFieldA(c.filter)) << c.filter.substr(0, 40);
    else
      EXPECT_THROW(parseOnFieldA(c.filter), db::Error) << c.filter.substr(0, 40);
  }
  // A long flat chain is no nesting: it parses, in time linear in its length.
  std::string chain = "a = '0'";
  for (int i = 1; i < 20000; ++i) chain += " or a = '" + std::to_string(i) + "'";
  EXPECT_EQ(parseOnFieldA(chain).binds.size(), 20000u);
}

TEST(DbFilter, AnyQuotedValueReadsBackWhole) {
  using namespace std::string_literals;
  const std::string values[] = {
      "a\x81"s, "\x81"s, "\x81'"s, "'"s, "''"s, "表'"s, "ゾ"s, "\x81\x81'"s, "a\0b"s, "\xff\xfd"s, ""s,
  };
  for (const std::string& v : values) {
    const db::SqlFilter f = parseOnFieldA("a = " + db::quoteFilterText(v) + " and a = 'x'");
    ASSERT_EQ(f.binds.size(), 2u) << v;
    EXPECT_EQ(f.binds[0].text(), v) << v;
  }
}
