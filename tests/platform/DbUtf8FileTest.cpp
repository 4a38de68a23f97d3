// The data file as other tools see it: names and texts in UTF-8, a text that
// is not valid CP932 kept as a BLOB of its bytes, and text order that is CP932
// order though the file itself names no collation.
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

std::string u8s(const char8_t* s) { return reinterpret_cast<const char*>(s); }

struct Fixture {
  QTemporaryDir dir;
  std::string path = dir.filePath("Kd.sqlite3").toStdString();
  db::Database db{path, {true, 5000}};
  Fixture() { db.exec("CREATE TABLE \"食品\" (\"番号\" INTEGER PRIMARY KEY AUTOINCREMENT, \"食品名\" VARCHAR(40), \"メモ\" TEXT)"); }

  void add(const std::string& name) {
    db::Table t(db, "食品");
    t.open();
    t.append();
    t.fieldByName("食品名").setAsString(name);
    t.fieldByName("メモ").setAsString(name);
    t.post();
  }
};

// A connection of SQLite's own, without anything the layer registers.
struct PlainSqlite {
  sqlite3* h = nullptr;
  explicit PlainSqlite(const std::string& path) { sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READONLY, nullptr); }
  ~PlainSqlite() { sqlite3_close_v2(h); }
  // Each row's type and bytes of the first column.
  std::vector<std::pair<std::string, std::string>> rows(const std::string& utf8Sql) {
    std::vector<std::pair<std::string, std::string>> out;
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(h, utf8Sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
      const std::string type = sqlite3_column_type(st, 0) == SQLITE_BLOB ? "blob" : "text";
      const auto* p = static_cast<const char*>(sqlite3_column_blob(st, 0));
      out.emplace_back(type, p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(st, 0))) : std::string());
    }
    sqlite3_finalize(st);
    return out;
  }
};

}  // namespace

TEST(DbUtf8File, TextsGoInAsUtf8AndComeBackByteForByte) {
  struct Case {
    const char* what;
    const char* cp932;    // as the program holds it
    const char8_t* utf8;  // as another tool reads it; nullptr: kept as a BLOB of the same bytes
  };
  const Case cases[] = {
      {"name", "こめ［水稲めし］精白米", u8"こめ［水稲めし］精白米"},
      {"memo with line ends", "一行目\r\n二行目", u8"一行目\r\n二行目"},
      {"half-width kana", "ｶﾞﾊﾟｱ ｰ", u8"ｶﾞﾊﾟｱ ｰ"},
      {"NEC special characters", "①Ⅰ㍉∑", u8"①Ⅰ㍉∑"},
      {"IBM extension characters", "髙﨑", u8"髙﨑"},
      {"trail bytes \\ and ]", "表ソゾ\\]", u8"表ソゾ\\]"},
      {"NEC-selected IBM extension (two codes for one character)", "\xED\x40", nullptr},
      {"stray lead byte at the end", "abc\x83", nullptr},
      {"bytes CP932 does not use", "\x80\xA0\xFD", nullptr},
  };
  Fixture f;
  for (const Case& c : cases) f.add(c.cp932);

  db::Table t(f.db, "食品");
  t.open();
  ASSERT_EQ(t.recordCount(), static_cast<int>(std::size(cases)));
  PlainSqlite plain(f.path);
  const auto names = plain.rows(u8s(u8"SELECT \"食品名\" FROM \"食品\" ORDER BY \"番号\""));
  const auto memos = plain.rows(u8s(u8"SELECT \"メモ\" FROM \"食品\" ORDER BY \"番号\""));
  ASSERT_EQ(names.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    t.setRecNo(static_cast<int>(i) + 1);
    EXPECT_EQ(t.fieldByName("食品名").asString(), c.cp932) << c.what;
    EXPECT_EQ(t.fieldByName("メモ").asString(), c.cp932) << c.what;
    const std::string want = c.utf8 ? u8s(c.utf8) : std::string(c.cp932);
    EXPECT_EQ(names[i], std::make_pair(std::string(c.utf8 ? "text" : "blob"), want)) << c.what;
    EXPECT_EQ(memos[i], names[i]) << c.what;
  }
  // The names of tables and fields are UTF-8 too, and the file checks out without the layer.
  EXPECT_EQ(plain.rows(u8s(u8"SELECT name FROM pragma_table_info('食品') WHERE cid = 1")),
            (std::vector<std::pair<std::string, std::string>>{{"text", u8s(u8"食品名")}}));
  EXPECT_EQ(plain.rows("PRAGMA integrity_check").at(0).second, "ok");
  // A value found again by what the program holds, also one kept as a BLOB.
  for (const Case& c : cases) EXPECT_TRUE(t.locate("食品名", {db::Value(c.cp932)})) << c.what;
}

TEST(DbUtf8File, TextOrderIsCp932Order) {
  // In CP932 "ー" (815B) comes before the kana, half-width kana (A1-DF) after
  // the kanji of JIS level 2, and the IBM extensions (FA-FC) last; in UTF-8 each
  // of them sorts elsewhere. A text kept as a BLOB sorts after every text.
  const char* byCp932[] = {"A", "ー", "あ", "ア", "ソ", "亜", "漢", "表", "ｱ", "ﾝ", "髙", "\x83"};
  Fixture f;
  for (const char* s : {"漢", "ｱ", "\x83", "あ", "髙", "A", "表", "ﾝ", "ソ", "ー", "亜", "ア"}) f.add(s);
  db::Table t(f.db, "食品");
  t.setIndexFieldNames("食品名");
  t.open();
  auto view = [&] {
    std::vector<std::string> v;
    for (t.first(); !t.eof(); t.next()) v.push_back(t.fieldByName("食品名").asString());
    return v;
  };
  auto slice = [&](size_t from, size_t to) { return std::vector<std::string>(byCp932 + from, byCp932 + to); };
  EXPECT_EQ(view(), slice(0, std::size(byCp932))) << "index order";

  struct Case {
    const char* start;
    const char* end;
    size_t from, to;  // the part of byCp932 the range holds
  };
  const Case ranges[] = {{"あ", "表", 2, 8}, {"ー", "ｱ", 1, 9}, {"ｱ", "髙", 8, 11}, {"亜", "亜", 5, 6}};
  for (const Case& c : ranges) {
    t.setRange({db::Value(c.start)}, {db::Value(c.end)});
    EXPECT_EQ(view(), slice(c.from, c.to)) << c.start << " .. " << c.end;
  }
  t.cancelRange();

  struct FilterCase {
    const char* filter;
    size_t from, to;
  };
  const FilterCase filters[] = {{"食品名 > 'ソ'", 5, 12}, {"食品名 <= 'あ'", 0, 3}, {"食品名 >= 'ｱ'", 8, 12},
                                {"食品名 < 'ｱ' and 食品名 > 'A'", 1, 8}};
  t.setFiltered(true);
  for (const FilterCase& c : filters) {
    t.setFilter(c.filter);
    EXPECT_EQ(view(), slice(c.from, c.to)) << c.filter;
  }
  // A posted row takes its place in the same order.
  t.setFiltered(false);
  t.append();
  t.fieldByName("食品名").setAsString("ｰ");  // half-width "ｰ" (B0): after "表", before "ｱ" (B1)
  t.post();
  EXPECT_EQ(t.recNo(), 9);
}
