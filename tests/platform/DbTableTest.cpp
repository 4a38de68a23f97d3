// The table cursor reading: fields, moves, locates and ranges, a detail
// following its master, events and links, lookup fields, and the views read
// later or in blocks. Changing rows is in DbTableEditTest.cpp.
#include "common/DbFixture.h"
#include "platform/Clock.h"
#include "platform/db/ControlsOff.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "tests/platform/DbTableTools.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <stdexcept>

using testtools::addMenus;
using testtools::column;
using testtools::MenuDb;

TEST(DbDatabase, OpensWithWalForeignKeysOffAndReportsSqliteMessages) {
  MenuDb f;
  {
    db::Query q(f.db, "PRAGMA journal_mode");
    ASSERT_TRUE(q.step());
    EXPECT_EQ(q.columnText(0), "wal");
  }
  {
    db::Query q(f.db, "PRAGMA foreign_keys");
    ASSERT_TRUE(q.step());
    EXPECT_EQ(q.columnInt(0), 0);
  }
  try {
    f.db.exec("INSERT INTO \"KMojs\" (\"使用量\") VALUES (1)");  // "Link" is NOT NULL
    FAIL() << "no error";
  } catch (const db::Error& e) {
    EXPECT_NE(std::string(e.what()).find("NOT NULL"), std::string::npos) << e.what();
    EXPECT_NE(e.code(), 0);
  }
  EXPECT_THROW(db::Database("/nonexistent/dir/x.sqlite3", {false, 100}), db::Error);
  f.db.setTablePassword("7142");  // kept for the caller; protects nothing
  EXPECT_EQ(f.db.tablePassword(), "7142");
}

TEST(DbTable, FieldsByNameAndNumberWithTypesFromTheDeclaration) {
  MenuDb f;
  db::Table m(f.db, "KMoj");
  m.open();
  ASSERT_EQ(m.fieldCount(), 9);
  struct Case {
    int index;
    const char* name;
    db::FieldType type;
    int size;
  };
  const Case cases[] = {
      {0, "献立Link", db::FieldType::AutoInc, 0}, {1, "食品ｺ-ﾄﾞ", db::FieldType::String, 8},
      {2, "作成日", db::FieldType::Date, 0},      {4, "献立名", db::FieldType::String, 30},
      {6, "材料費", db::FieldType::Currency, 0},  {7, "予備3", db::FieldType::Integer, 0},
      {8, "メモ", db::FieldType::Memo, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(m.field(c.index).name(), c.name);
    EXPECT_EQ(m.fieldByName(c.name).index(), c.index);
    EXPECT_EQ(m.field(c.index).dataType(), c.type) << c.name;
    EXPECT_EQ(m.field(c.index).size(), c.size) << c.name;
  }
  EXPECT_EQ(m.fieldIndex("献立link"), 0);  // ASCII case ignored
  EXPECT_EQ(m.fieldIndex("献立"), -1);
  EXPECT_FALSE(m.findField("無い").valid());
  EXPECT_THROW(m.fieldByName("無い"), db::Error);
  EXPECT_THROW(m.field(9), db::Error);

  EXPECT_EQ(m.fieldByName("献立名").asString(), "ご飯");
  EXPECT_EQ(m.fieldByName("作成日").asString(), "2002/12/01");
  EXPECT_EQ(m.fieldByName("作成日").asDateTime(), 37591);
  EXPECT_EQ(m.fieldByName("材料費").asFloat(), 120.5);
  EXPECT_EQ(m.fieldByName("材料費").asString(), "120.5");
  EXPECT_EQ(m.fieldByName("献立Link").asInteger(), 1);
  EXPECT_TRUE(m.fieldByName("メモ").isNull() == false);
  m.next();
  EXPECT_TRUE(m.fieldByName("メモ").isNull());
  EXPECT_EQ(m.fieldByName("メモ").asString(), "");
  EXPECT_THROW(m.fieldByName("献立名").asInteger(), db::Error);  // "みそ汁" is no number
}

TEST(DbTable, MovesLikeTheEngine) {
  MenuDb f;
  db::Table m(f.db, "KMoj");
  EXPECT_THROW(m.first(), db::Error);  // closed
  m.open();
  EXPECT_EQ(m.recordCount(), 3);
  EXPECT_TRUE(m.bof());
  EXPECT_FALSE(m.eof());
  EXPECT_EQ(m.recNo(), 1);
  m.next();
  m.next();
  EXPECT_EQ(m.recNo(), 3);
  EXPECT_FALSE(m.eof());
  m.next();  // past the end: stays, eof
  EXPECT_TRUE(m.eof());
  EXPECT_EQ(m.recNo(), 3);
  m.prior();
  EXPECT_FALSE(m.eof());
  EXPECT_EQ(m.recNo(), 2);
  m.last();
  EXPECT_TRUE(m.eof());
  EXPECT_EQ(m.moveBy(-5), -2);
  EXPECT_TRUE(m.bof());
  m.setRecNo(2);
  EXPECT_EQ(m.fieldByName("献立名").asString(), "みそ汁");
  const auto bm = m.bookmark();
  m.first();
  EXPECT_TRUE(m.gotoBookmark(bm));
  EXPECT_EQ(m.recNo(), 2);
  EXPECT_EQ(column(m, "献立名"), (std::vector<std::string>{"ご飯", "みそ汁", "焼き魚"}));
  m.setIndexFieldNames("献立ｺ-ﾄﾞ");  // byte order of the codes
  EXPECT_EQ(column(m, "献立ｺ-ﾄﾞ"), (std::vector<std::string>{"GOHAN", "MISO", "SAKANA"}));
  m.setIndexFieldNames("献立名");  // CP932 order: ご (82B2) < み (82DD) < 焼 (8FC4)
  EXPECT_EQ(column(m, "献立名"), (std::vector<std::string>{"ご飯", "みそ汁", "焼き魚"}));

  db::Table empty(f.db, "KMoj");
  empty.setFilter("献立名 = 'なし'");
  empty.setFiltered(true);
  empty.open();
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_TRUE(empty.bof());
  EXPECT_TRUE(empty.eof());
  EXPECT_EQ(empty.recNo(), 0);
  EXPECT_THROW(empty.deleteRecord(), db::Error);
}

TEST(DbTable, DetailFollowsItsMasterExceptWhileControlsAreDisabled) {
  MenuDb f;
  db::Table m(f.db, "KMoj"), d(f.db, "KMojs");
  d.setIndexFieldNames("Link");
  d.setMasterSource(&m, "献立Link", "Link");
  m.open();
  d.open();
  EXPECT_EQ(d.recordCount(), 2);
  m.next();
  EXPECT_EQ(d.recordCount(), 3);
  EXPECT_EQ(column(d, "食品ｺ-ﾄﾞ"), (std::vector<std::string>{"17045", "06153", "17021"}));

  m.disableControls();
  m.next();
  EXPECT_EQ(d.recordCount(), 3);  // still the lines of menu 2
  m.enableControls();
  EXPECT_EQ(d.recordCount(), 1);  // caught up with menu 3

  // A new detail row gets the master's key.
  d.append();
  EXPECT_EQ(d.fieldByName("Link").asInteger(), 3);
  d.fieldByName("使用量").setAsString("7.5");
  d.post();
  EXPECT_EQ(d.recordCount(), 2);
  EXPECT_EQ(f.count("KMojs", "\"Link\" = 3"), 2);

  // A master being inserted has no lines.
  m.append();
  EXPECT_TRUE(d.isEmpty());
  m.cancel();
  EXPECT_EQ(d.recordCount(), 2);

  // FindKey on the detail's index finds only within the view.
  EXPECT_TRUE(d.findKey({3}));
  EXPECT_FALSE(d.findKey({1}));

  m.close();
  EXPECT_TRUE(d.isEmpty());
}

TEST(DbTable, LocateFindKeyLookupAndRange) {
  MenuDb f;
  db::Table m(f.db, "KMoj");
  m.open();
  struct Case {
    const char* fields;
    std::vector<db::Value> values;
    int link;  // 0: not found
  };
  const Case cases[] = {
      {"献立Link", {"2"}, 2},                              // text for a number field
      {"献立Link", {3}, 3},
      {"献立Link", {"二"}, 0},
      {"作成日;食品ｺ-ﾄﾞ;献立種別", {"02/12/15", "昼", "汁物"}, 2},  // a date as its text
      {"作成日;食品ｺ-ﾄﾞ;献立種別", {"2002/12/15", "昼", "主食"}, 0},
      {"作成日", {37631}, 3},
      {"献立ｺ-ﾄﾞ", {"miso"}, 0},
      {"メモ", {""}, 2},  // "" finds the first blank field
  };
  for (const Case& c : cases) {
    m.first();
    EXPECT_EQ(m.locate(c.fields, c.values), c.link != 0) << c.fields;
    if (c.link) {
      EXPECT_EQ(m.fieldByName("献立Link").asInteger(), c.link) << c.fields;
    }
  }
  m.first();
  EXPECT_TRUE(m.locate("献立ｺ-ﾄﾞ", {"miso"}, {true, false}));
  EXPECT_TRUE(m.locate("献立名", {"焼き"}, {false, true}));
  EXPECT_EQ(m.recNo(), 3);
  EXPECT_THROW(m.locate("献立Link;献立名", {1}), db::Error);

  auto r = m.lookup("献立ｺ-ﾄﾞ", {"MISO"}, "献立名;材料費");
  ASSERT_TRUE(r);
  EXPECT_EQ((*r)[0], db::Value("みそ汁"));
  EXPECT_EQ((*r)[1].realValue(), 80);
  EXPECT_EQ(m.recNo(), 3);  // lookup does not move
  EXPECT_FALSE(m.lookup("献立ｺ-ﾄﾞ", {"X"}, "献立名"));

  EXPECT_TRUE(m.findKey({2}));
  EXPECT_EQ(m.fieldByName("献立名").asString(), "みそ汁");
  EXPECT_FALSE(m.findKey({9}));
  m.setIndexFieldNames("作成日");
  EXPECT_TRUE(m.findKey({"2003/01/10"}));
  EXPECT_EQ(m.fieldByName("献立Link").asInteger(), 3);

  m.setRange({"2002/12/10"}, {"2003/12/31"});
  EXPECT_EQ(column(m, "献立Link"), (std::vector<std::string>{"2", "3"}));
  m.cancelRange();
  EXPECT_EQ(m.recordCount(), 3);
}

TEST(DbTable, EventsAndFieldChange) {
  MenuDb f;
  db::Table m(f.db, "KMoj");
  std::vector<std::string> log;
  m.afterScroll = [&](db::Table& t) { log.push_back("scroll " + t.fieldByName("献立Link").asString()); };
  m.beforePost = [&](db::Table& t) {
    log.push_back("before");
    if (t.fieldByName("献立名").asString() == "だめ") throw db::Error("refused");
  };
  m.afterPost = [&](db::Table&) { log.push_back("after"); };
  m.setOnChange("メモ", [&](db::Field& fld) { log.push_back("memo " + fld.asString()); });
  m.open();
  m.next();
  m.next();  // at the end: no move, no event
  m.next();
  EXPECT_EQ(log, (std::vector<std::string>{"scroll 1", "scroll 2", "scroll 3"}));
  log.clear();
  m.edit();
  m.fieldByName("メモ").setAsString("ab");
  m.fieldByName("献立名").setAsString("だめ");
  EXPECT_THROW(m.post(), db::Error);
  EXPECT_EQ(m.state(), db::TableState::Edit);
  m.fieldByName("献立名").setAsString("良い");
  m.post();
  EXPECT_EQ(log, (std::vector<std::string>{"memo ab", "before", "before", "after"}));
  m.disableControls();
  log.clear();
  m.first();  // after-scroll runs also while controls are disabled
  EXPECT_EQ(log.size(), 1u);
  EXPECT_TRUE(m.controlsDisabled());
  m.enableControls();
  EXPECT_FALSE(m.controlsDisabled());
}

TEST(DbTable, LinksHearOnlyWhileControlsAreEnabled) {
  struct Log : db::TableLink {
    int changed = 0, scrolled = 0, editing = 0, records = 0, updates = 0;
    void dataSetChanged() override { ++changed; }
    void dataSetScrolled() override { ++scrolled; }
    void editingChanged() override { ++editing; }
    void recordChanged(int) override { ++records; }
    void updateData() override { ++updates; }
  } link;
  MenuDb f;
  db::Table m(f.db, "KMoj");
  m.open();
  m.addLink(&link);
  m.next();
  EXPECT_EQ(link.scrolled, 1);
  m.disableControls();
  m.next();
  m.edit();
  m.fieldByName("メモ").setAsString("x");
  m.post();
  EXPECT_EQ(link.scrolled, 1);
  EXPECT_EQ(link.records, 0);
  EXPECT_EQ(link.updates, 1);  // the post still asks the controls for their data
  const int changedBefore = link.changed;
  m.enableControls();
  EXPECT_EQ(link.changed, changedBefore + 1);
  EXPECT_EQ(link.editing, 1);
  m.removeLink(&link);
}

TEST(DbControlsOff, ControlsComeOnAgainAtEveryExitAndTheFirstErrorIsTheOneHeard) {
  struct Loud : db::TableLink {
    bool fail = false;
    void dataSetChanged() override {
      if (fail) throw std::runtime_error("link");
    }
  } link;
  MenuDb f;
  db::Table m(f.db, "KMoj");
  m.open();
  m.addLink(&link);
  {
    db::ControlsOff outer(m);
    {
      db::ControlsOff inner(m);
      db::ControlsOff untouched(m, false);
    }
    EXPECT_TRUE(m.controlsDisabled());  // the outer scope still holds them off
  }
  EXPECT_FALSE(m.controlsDisabled());
  EXPECT_THROW(
      {
        db::ControlsOff off(m);
        throw std::runtime_error("walk");
      },
      std::runtime_error);
  EXPECT_FALSE(m.controlsDisabled());
  // Switching on fails too: the caller hears of the walk, not of the link.
  link.fail = true;
  try {
    db::ControlsOff off(m);
    throw std::logic_error("walk");
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "walk");
  }
  EXPECT_FALSE(m.controlsDisabled());
  // Without an error on its way, a failure to switch on is not swallowed.
  EXPECT_THROW({ db::ControlsOff off(m); }, std::runtime_error);
  m.removeLink(&link);
}

TEST(DbTable, LookupFieldShowsTheFoodTablesCurrentName) {
  MenuDb f;
  db::Table d(f.db, "KMojs");
  d.addLookupField("施設食品名", "食品ｺ-ﾄﾞ", "Fd", "食品ｺ-ﾄﾞ", "施設食品名", 16);
  d.open();
  ASSERT_EQ(d.fieldCount(), 7);
  EXPECT_TRUE(d.field(6).isLookup());
  EXPECT_EQ(d.fieldByName("施設食品名").asString(), "こめ［水稲めし］");  // cut to 16 bytes
  d.next();
  EXPECT_EQ(d.fieldByName("施設食品名").asString(), "食塩");
  d.edit();
  d.fieldByName("食品ｺ-ﾄﾞ").setAsString("10134");
  EXPECT_EQ(d.fieldByName("施設食品名").asString(), "さば");  // follows the code at once
  EXPECT_THROW(d.fieldByName("施設食品名").setAsString("x"), db::Error);
  d.fieldByName("食品ｺ-ﾄﾞ").setAsString("99999");
  EXPECT_EQ(d.fieldByName("施設食品名").asString(), "");
  d.post();
  d.setFilter("施設食品名 = ''");
  d.setFiltered(true);
  EXPECT_EQ(d.recordCount(), 1);
}

TEST(DbTable, ExclusiveOpenFailsWhileAnotherConnectionWrites) {
  MenuDb f;
  db::Database other(f.path(), {false, 50});
  other.begin();
  other.exec("UPDATE \"KMoj\" SET \"予備3\" = 5");
  db::Table m(f.db, "KMoj");
  db::Database mine(f.path(), {false, 50});
  db::Table t(mine, "KMoj");
  EXPECT_THROW(t.openExclusive(), db::Error);
  other.rollback();
  t.openExclusive();
  EXPECT_TRUE(t.exclusive());
  t.close();
  EXPECT_FALSE(t.exclusive());
}

TEST(DbDates, DayNumbersAndTexts) {
  sysclock::setFixed(*db::encodeDate(2025, 6, 1));
  struct Case {
    const char* text;
    double day;  // -1: not a date
  };
  const Case cases[] = {
      {"2002/12/01", 37591}, {"02/12/01", 37591},  {"2002-12-01", 37591}, {" 2001/1/1 ", 36892},
      {"75/01/01", 27395},   {"74/12/31", 63919}, {"2002/02/30", -1},  {"2002/12", -1},
      {"12/01/2002", -1},    {"2002/12/01 12:00", 37591.5}, {"a'b", -1},   {"", -1},
  };
  for (const Case& c : cases) {
    auto d = db::parseDate(c.text);
    if (c.day < 0)
      EXPECT_FALSE(d) << c.text;
    else
      EXPECT_EQ(d.value_or(-1), c.day) << c.text;
  }
  EXPECT_EQ(db::formatDate(36892), "2001/01/01");
  db::setDateTextHooks({[](double d) { return db::defaultFormatDate(d).substr(2); }, nullptr});
  EXPECT_EQ(db::formatDate(36892), "01/01/01");
  db::setDateTextHooks({});
  sysclock::clearFixed();
}

// Rows are read when first asked for, where nothing could tell the
// difference: a view that no control watches and that has no AfterScroll
// handler, and a detail of such kind that its master moves past.
TEST(DbTable, AViewNobodyWatchesReadsItsRowsWhenAsked) {
  struct Watcher : db::TableLink {
    int changed = 0;
    void dataSetChanged() override { ++changed; }
  };
  MenuDb f;
  auto addLine = [&](int link) {
    db::Query q(f.db, "INSERT INTO \"KMojs\" (\"Link\", \"使用量\") VALUES (?, 1)");
    q.bind(1, db::Value(link));
    q.run();
  };
  {
    db::Table m(f.db, "KMoj"), d(f.db, "KMojs");
    d.setIndexFieldNames("Link");
    d.setMasterSource(&m, "献立Link", "Link");
    m.open();
    d.open();
    EXPECT_EQ(d.recordCount(), 2);
    m.next();  // the detail does not read the lines of menu 2 yet
    addLine(2);
    EXPECT_EQ(d.recordCount(), 4);  // read now: the line just added is among them
    m.first();
    EXPECT_EQ(d.recordCount(), 2);
  }
  {
    // Watched by a control: the detail reads as its master moves.
    db::Table m(f.db, "KMoj"), d(f.db, "KMojs");
    Watcher w;
    d.setIndexFieldNames("Link");
    d.setMasterSource(&m, "献立Link", "Link");
    d.addLink(&w);
    m.open();
    d.open();
    m.next();
    addLine(2);
    EXPECT_EQ(d.recordCount(), 4);  // read before the line came (3 and the one above)
    EXPECT_GE(w.changed, 2);
    d.refresh();
    EXPECT_EQ(d.recordCount(), 5);
    d.removeLink(&w);
  }
  {
    // An AfterScroll handler sees each move as it happens.
    db::Table m(f.db, "KMoj");
    std::vector<int> seen;
    m.afterScroll = [&](db::Table& t) { seen.push_back(t.fieldByName("献立Link").asInteger()); };
    m.open();
    m.next();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  }
}

// A long view in the order of the table's key keeps its row ids and reads
// the fields in blocks: walks both ways, jumps, FindKey, Locate, posts in the
// middle and at the end, deletes, bookmarks, and its detail.
TEST(DbTable, LongViewInKeyOrderReadsItsRowsInBlocks) {
  constexpr int kRows = 6000;
  MenuDb f;
  addMenus(f, kRows);
  std::vector<std::string> names;
  {
    db::Query q(f.db, "SELECT \"献立名\" FROM \"KMoj\" ORDER BY \"献立Link\"");
    while (q.step()) names.push_back(q.columnText(0));
  }
  db::Table m(f.db, "KMoj"), d(f.db, "KMojs");
  d.setIndexFieldNames("Link");
  d.setMasterSource(&m, "献立Link", "Link");
  m.open();
  d.open();
  ASSERT_EQ(m.recordCount(), kRows + 3);
  EXPECT_EQ(column(m, "献立名"), names);
  std::vector<std::string> back;
  for (m.last(); !m.bof(); m.prior()) back.push_back(m.fieldByName("献立名").asString());
  EXPECT_EQ(back, std::vector<std::string>(names.rbegin(), names.rend()));
  m.setRecNo(5000);
  EXPECT_EQ(m.fieldByName("献立Link").asInteger(), 5000);
  EXPECT_EQ(m.moveBy(-4000), -4000);
  EXPECT_EQ(m.fieldByName("献立名").asString(), names[999]);

  ASSERT_TRUE(m.findKey({2}));
  EXPECT_EQ(m.recNo(), 2);
  EXPECT_EQ(d.recordCount(), 3);
  ASSERT_TRUE(m.findKey({db::Value(4500.0)}));
  EXPECT_EQ(m.recNo(), 4500);
  EXPECT_FALSE(m.findKey({kRows + 10}));
  EXPECT_EQ(m.recNo(), 4500);
  ASSERT_TRUE(m.locate("献立名", {db::Value("献立04000")}));
  EXPECT_EQ(m.recNo(), 4004);
  ASSERT_TRUE(m.locate("献立名", {db::Value("献立0599")}, {false, true}));
  EXPECT_EQ(m.recNo(), 5994);
  ASSERT_TRUE(m.locate("食品ｺ-ﾄﾞ;作成日", {db::Value("朝"), db::Value(40010.0)}));
  EXPECT_EQ(m.recNo(), 14);
  EXPECT_FALSE(m.locate("献立名", {db::Value("献立9")}));
  ASSERT_TRUE(m.locate("メモ", {db::Value("")}));  // a blank field
  EXPECT_EQ(m.recNo(), 2);

  // A post in the middle stays there and reads back after the block is gone.
  m.setRecNo(3000);
  const db::Table::Bookmark middle = m.bookmark();
  m.edit();
  m.fieldByName("メモ").setAsString("書き換え");
  m.post();
  EXPECT_EQ(m.recNo(), 3000);
  m.first();
  ASSERT_TRUE(m.gotoBookmark(middle));
  EXPECT_EQ(m.recNo(), 3000);
  EXPECT_EQ(m.fieldByName("メモ").asString(), "書き換え");

  // New rows take the next keys: at the end, from an append or an insert.
  m.setRecNo(10);
  m.insert();
  m.fieldByName("献立名").setAsString("新しい献立");
  m.post();
  EXPECT_EQ(m.recNo(), kRows + 4);
  const db::Table::Bookmark newest = m.bookmark();
  EXPECT_EQ(m.fieldByName("献立名").asString(), "新しい献立");
  m.prior();
  EXPECT_EQ(m.fieldByName("献立名").asString(), names.back());

  // A delete in the middle closes the gap; the bookmarks still find their rows.
  m.setRecNo(1500);
  m.deleteRecord();
  EXPECT_EQ(m.recordCount(), kRows + 3);
  EXPECT_EQ(m.recNo(), 1500);
  EXPECT_EQ(m.fieldByName("献立Link").asInteger(), 1501);
  ASSERT_TRUE(m.gotoBookmark(middle));
  EXPECT_EQ(m.recNo(), 2999);
  ASSERT_TRUE(m.gotoBookmark(newest));
  EXPECT_EQ(m.recNo(), kRows + 3);

  // Filtered, a row that no longer belongs leaves the long view.
  m.setFilter("[食品ｺ-ﾄﾞ] = '朝'");
  m.setFiltered(true);
  ASSERT_EQ(m.recordCount(), kRows - 1);
  m.setRecNo(2000);
  const int link = m.fieldByName("献立Link").asInteger();
  m.edit();
  m.fieldByName("食品ｺ-ﾄﾞ").setAsString("夕");
  m.post();
  EXPECT_EQ(m.recordCount(), kRows - 2);
  EXPECT_EQ(m.recNo(), 2000);
  EXPECT_EQ(m.fieldByName("献立Link").asInteger(), link + 1);
  EXPECT_FALSE(m.locate("献立Link", {link}));
}
