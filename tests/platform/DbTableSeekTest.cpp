// A view nobody has read yet, positioned on a key: FindKey, or an exact Locate
// on a field an index leads, asks SQLite for the one row, and the view is read
// only when something walks it. Each case runs its steps on such a view and on
// the same view read first, in two copies of one file: every step leaves both
// on the same row with the same answers, and both files end the same. The
// statements the first view runs show where it reads its rows.
#include "common/DbFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "tests/platform/DbTableTools.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <string>
#include <vector>

using testtools::addMenus;
using testtools::column;
using testtools::MenuDb;

namespace {

// Menus 1 .. 6003: every fifth (by link) of the day "夕", the others of "朝"
// (but 1, 2 "昼"); two menus a day (link L on day 40000 + L / 2); an index on
// the name as well as the one on the day.
void fill(MenuDb& f) {
  addMenus(f, 6000);
  f.db.exec(
      "UPDATE \"KMoj\" SET \"作成日\" = 40000 + \"献立Link\" / 2 WHERE \"献立Link\" > 3;"
      "UPDATE \"KMoj\" SET \"食品ｺ-ﾄﾞ\" = '夕' WHERE \"献立Link\" % 5 = 0;"
      "CREATE INDEX \"ix_KMoj_name\" ON \"KMoj\" (\"献立名\");");
}

int sqlTrace(unsigned, void* ctx, void*, void* x) {
  if (std::strstr(static_cast<const char*>(x), "count(*)")) *static_cast<bool*>(ctx) = true;
  return 0;
}

enum class Op {
  FindKey, Locate, Next, Prior, Last, RecNo, Count, Edit, Post, Cancel, Delete, Append, Insert, RolledBackEdit
};

struct Step {
  Op op;
  const char* field = "";  // Locate, Edit, Append, RolledBackEdit
  db::Value value;
  bool look = true;  // the cursor's answers are read after the step (a view not read would read its rows)
};

Step findKey(db::Value v, bool look = true) { return {Op::FindKey, "", std::move(v), look}; }
Step locate(const char* field, db::Value v) { return {Op::Locate, field, std::move(v)}; }
Step edit(const char* field, db::Value v) { return {Op::Edit, field, std::move(v)}; }
Step op(Op o) { return {o, "", db::Value(), true}; }
Step append(const char* field, db::Value v, bool look = true) { return {Op::Append, field, std::move(v), look}; }

struct View {
  const char* index;
  const char* filter;
  bool range;  // days 40100 .. 40300 of the day index
};

struct Case {
  const char* name;
  View view;
  std::vector<Step> steps;
  int readAt;  // the step at which the view is read (-1: never)
};

std::string doStep(db::Table& t, const Step& s) {
  switch (s.op) {
    case Op::FindKey: return t.findKey({s.value}) ? "found" : "missing";
    case Op::Locate: return t.locate(s.field, {s.value}) ? "found" : "missing";
    case Op::Next: t.next(); return "";
    case Op::Prior: t.prior(); return "";
    case Op::Last: t.last(); return "";
    case Op::RecNo: return "recNo " + std::to_string(t.recNo());
    case Op::Count: return "count " + std::to_string(t.recordCount());
    case Op::Edit:
      t.edit();
      t.fieldByName(s.field).setValue(s.value);
      return "";
    case Op::Post: t.post(); return "";
    case Op::Cancel: t.cancel(); return "";
    case Op::Delete: t.deleteRecord(); return "";
    case Op::Append:
    case Op::Insert:
      if (s.op == Op::Append)
        t.append();
      else
        t.insert();
      t.fieldByName(s.field).setValue(s.value);
      return "";
    case Op::RolledBackEdit: {
      db::Transaction tx(t.database());
      t.edit();
      t.fieldByName(s.field).setValue(s.value);
      t.post();
      return "";
    }
  }
  return "";
}

std::string answers(db::Table& t) {
  std::string s = std::string(t.eof() ? "eof " : "") + (t.bof() ? "bof " : "") + (t.isEmpty() ? "empty " : "");
  for (const char* f : {"献立Link", "食品ｺ-ﾄﾞ", "作成日", "献立名", "メモ"}) s += t.fieldByName(f).asString() + "|";
  return s + std::to_string(static_cast<int>(t.state()));
}

std::string fileRows(MenuDb& f) {
  std::string out;
  db::Query q(f.db, "SELECT \"献立Link\", \"食品ｺ-ﾄﾞ\", \"作成日\", \"献立名\", \"メモ\" FROM \"KMoj\" ORDER BY 1");
  while (q.step())
    for (int i = 0; i < 5; ++i) out += q.columnText(i) + (i == 4 ? "\n" : "|");
  return out;
}

void setView(db::Table& t, const View& v) {
  t.setIndexFieldNames(v.index);
  if (*v.filter) {
    t.setFilter(v.filter);
    t.setFiltered(true);
  }
  if (v.range) t.setRange({db::Value(40100.0)}, {db::Value(40300.0)});
  t.open();
}

const View kKeys{"", "", false};
const View kMorning{"", "[食品ｺ-ﾄﾞ] = '朝'", false};
const View kDays{"作成日", "", false};
const View kMorningDays{"作成日", "[食品ｺ-ﾄﾞ] = '朝'", false};
const View kNames{"献立名", "", false};
const View kDayRange{"作成日", "", true};
const View kOneMenu{"", "[献立名] = '献立02996'", false};

// Day 40000 + L / 2 holds menus L and L + 1 for an even L.
db::Value day(int link) { return db::Value(40000.0 + link / 2); }

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"key order: found, then walked both ways",
       kKeys, {findKey(3000), op(Op::Next), op(Op::Prior), op(Op::RecNo)}, 1},
      {"key order: an edit posted where it stands",
       kKeys, {findKey(3000), edit("メモ", "書き換え"), op(Op::Post), op(Op::RecNo), op(Op::Next)}, 3},
      {"key order: deletes hold the next row",
       kKeys, {findKey(3000), op(Op::Delete), op(Op::Delete), op(Op::RecNo), op(Op::Prior)}, 3},
      {"key order: the last row deleted holds the one before",
       kKeys, {findKey(6003), op(Op::Delete), op(Op::Next), op(Op::RecNo)}, 2},
      {"key order: misses stay on the row found; a locate on the day index",
       kKeys,
       {findKey(3000), findKey(99999), findKey("x"), locate("献立Link", 7000), locate("作成日", day(2000)),
        locate("献立名", "献立04000"), op(Op::RecNo)},
       6},
      {"key order: locates on one field, then another, then the first again",
       kKeys,
       {locate("献立名", "献立04000"), locate("献立Link", 3000), locate("献立名", "献立05000"),
        locate("献立Link", 3001), op(Op::RecNo)},
       4},
      {"key order: a miss on a view not read, then a walk from the top",
       kKeys, {findKey(99999, false), op(Op::Next), op(Op::RecNo)}, 1},
      {"key order: an edit rolled back reads the row again",
       kKeys, {findKey(3000), {Op::RolledBackEdit, "メモ", db::Value("消える")}, op(Op::Next)}, 2},
      {"key order: walked in the middle of an edit",
       kKeys, {findKey(3000), edit("メモ", "途中"), op(Op::RecNo), op(Op::Post), op(Op::Next)}, 2},
      {"key order: an append after a find holds the new row",
       kKeys, {findKey(3000), append("献立名", "新しい献立"), op(Op::Post), op(Op::RecNo), op(Op::Prior)}, 3},
      {"key order: an append to a view not read",
       kKeys, {append("献立名", "新しい献立", false), op(Op::Post), op(Op::Delete), op(Op::Next), op(Op::RecNo)}, 3},
      {"key order: an append cancelled",
       kKeys, {findKey(3000), append("献立名", "やめる"), op(Op::Cancel), op(Op::Next), op(Op::RecNo)}, 3},
      {"key order: walked in the middle of an append",
       kKeys, {findKey(3000), append("献立名", "途中"), op(Op::RecNo), op(Op::Post), op(Op::Prior)}, 2},
      {"key order: an insert before the row found reads the view",
       kKeys, {findKey(3000), {Op::Insert, "献立名", db::Value("前に")}, op(Op::Post), op(Op::RecNo)}, 1},
      {"filtered: an appended row outside the view holds the view's last row",
       kMorning, {findKey(3001), append("食品ｺ-ﾄﾞ", "夕"), op(Op::Post), op(Op::Prior), op(Op::RecNo)}, 3},
      {"one menu: deleted, the view is empty without being read",
       kOneMenu, {findKey(3000), op(Op::Delete), op(Op::Count), op(Op::Next)}, -1},
      {"filtered: a key outside the view, then one inside",
       kMorning, {findKey(3000, false), findKey(3001), op(Op::Next), op(Op::RecNo)}, 2},
      {"filtered: an edit takes the row out of the view",
       kMorning, {findKey(3001), edit("食品ｺ-ﾄﾞ", "夕"), op(Op::Post), op(Op::RecNo), op(Op::Prior)}, 3},
      {"filtered: a delete holds the next row of the view",
       kMorning, {findKey(3004), op(Op::Delete), op(Op::RecNo), op(Op::Prior)}, 2},
      {"filtered: an edit that keeps the row in the view",
       kMorning, {findKey(3001), edit("献立名", "名前だけ"), op(Op::Post), op(Op::Next), op(Op::Prior)}, 3},
      {"filtered: a locate by day finds the first row of the view",
       kMorning, {locate("作成日", day(3000)), op(Op::RecNo)}, 1},
      {"day order: the first of a day, then the second",
       kDays, {findKey(day(3000)), op(Op::Next), op(Op::RecNo)}, 1},
      {"day order: a post that moves the row reads the view first",
       kDays, {findKey(day(3000)), edit("作成日", day(5000)), op(Op::Post), op(Op::RecNo), op(Op::Next)}, 2},
      {"day order: a delete reads the view first",
       kDays, {findKey(day(3000)), op(Op::Delete), op(Op::RecNo)}, 1},
      {"day order: an edit after a locate",
       kDays, {locate("作成日", day(4000)), edit("メモ", "書き換え"), op(Op::Post), op(Op::RecNo)}, 2},
      {"day order, filtered: the first morning menu of a day",
       kMorningDays, {findKey(day(3000)), op(Op::Prior), op(Op::RecNo)}, 1},
      {"name order: a text key, then walked",
       kNames, {findKey("献立03000"), op(Op::Prior), op(Op::RecNo), findKey("献立9")}, 1},
      {"day range: keys inside and outside the range",
       kDayRange, {findKey(40400.0, false), findKey(40200.0), findKey(40050.0), op(Op::Last), op(Op::RecNo)}, 3},
  };
  return all;
}

}  // namespace

class DbTableSeek : public ::testing::TestWithParam<size_t> {};

TEST_P(DbTableSeek, AKeyedPositioningOnAViewNotReadActsAsOnAViewRead) {
  const Case& c = cases()[GetParam()];
  SCOPED_TRACE(c.name);
  MenuDb fLazy, fRead;
  fill(fLazy);
  fill(fRead);
  bool counted = false;
  sqlite3_trace_v2(fLazy.db.handle(), SQLITE_TRACE_STMT, sqlTrace, &counted);
  db::Table lazy(fLazy.db, "KMoj"), read(fRead.db, "KMoj");
  setView(lazy, c.view);
  setView(read, c.view);
  read.recordCount();
  for (size_t i = 0; i < c.steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const Step& s = c.steps[i];
    EXPECT_EQ(doStep(lazy, s), doStep(read, s));
    if (s.look) {
      EXPECT_EQ(answers(lazy), answers(read));
    }
    EXPECT_EQ(counted, c.readAt >= 0 && static_cast<int>(i) >= c.readAt);
  }
  sqlite3_trace_v2(fLazy.db.handle(), 0, nullptr, nullptr);
  EXPECT_EQ(lazy.recNo(), read.recNo());
  EXPECT_EQ(column(lazy, "献立Link"), column(read, "献立Link"));
  EXPECT_EQ(fileRows(fLazy), fileRows(fRead));
}

INSTANTIATE_TEST_SUITE_P(Cases, DbTableSeek, ::testing::Range<size_t>(0, cases().size()));

// A master held on a key is what its detail follows; a detail not read finds
// a key among the lines of the master's row.
TEST(DbTable, ADetailFollowsAMasterHeldOnAKey) {
  MenuDb f;
  addMenus(f, 5000);
  bool counted = false;
  sqlite3_trace_v2(f.db.handle(), SQLITE_TRACE_STMT, sqlTrace, &counted);
  db::Table m(f.db, "KMoj"), d(f.db, "KMojs");
  d.setIndexFieldNames("Link");
  d.setMasterSource(&m, "献立Link", "Link");
  m.open();
  d.open();
  ASSERT_TRUE(m.findKey({2}));
  ASSERT_TRUE(d.findKey({2}));
  EXPECT_EQ(d.fieldByName("使用量").asFloat(), 12);
  EXPECT_EQ(d.recordCount(), 3);
  EXPECT_EQ(d.recNo(), 1);
  EXPECT_FALSE(d.findKey({1}));  // a line of another menu
  ASSERT_TRUE(m.findKey({1}));
  EXPECT_EQ(d.recordCount(), 2);
  EXPECT_FALSE(counted);  // the lines are read whole; the master is held
  ASSERT_TRUE(m.findKey({3}));
  d.last();
  EXPECT_EQ(d.fieldByName("食品ｺ-ﾄﾞ").asString(), "10134");
  m.next();
  EXPECT_TRUE(counted);
  EXPECT_EQ(m.recNo(), 4);
  EXPECT_EQ(d.recordCount(), 0);
  sqlite3_trace_v2(f.db.handle(), 0, nullptr, nullptr);
}
