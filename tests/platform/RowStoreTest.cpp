// The cursor's row store on its own, with limits small enough that ten rows
// make a long view: what each mode holds after a read and after the changes a
// post or a delete makes, and the edges (past the end, an empty view, rows
// changed behind a long view, blocks dropped and read again).
#include "platform/db/Database.h"
#include "platform/db/RowStore.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using db::RowStore;
using Mode = RowStore::Mode;

// A view longer than 4 rows in row-id order is read in blocks of 4; the
// blocks are dropped once more than 6 rows are held.
constexpr RowStore::Limits kSmall{4, 4, 6};

// The file: rows 1 .. n, named "行<id>", with 数 = id.
struct StoreFile {
  explicit StoreFile(int rows) {
    db.open(dir.filePath("Kd.sqlite3").toStdString(), {true, 5000});
    db.exec("CREATE TABLE \"T\" (\"id\" INTEGER PRIMARY KEY, \"名前\" VARCHAR(20), \"数\" INTEGER)");
    db::Transaction tx(db);
    for (int i = 1; i <= rows; ++i) add(i, "行" + std::to_string(i));
    tx.commit();
  }
  void add(long long id, const std::string& name) {
    db::Query q(db, "INSERT INTO \"T\" VALUES (?, ?, ?)");
    q.bind(1, db::Value(id)).bind(2, db::Value(name)).bind(3, db::Value(id));
    q.run();
  }
  // The row as a post reads it back, its texts put into the store.
  std::vector<RowStore::Cell> readBack(RowStore& s, long long id) {
    db::Query q(db, "SELECT \"名前\", \"数\" FROM \"T\" WHERE \"id\" = ?");
    q.bind(1, db::Value(id));
    EXPECT_TRUE(q.step()) << id;
    return s.readRow(q.stmt(), 0);
  }
  QTemporaryDir dir;
  db::Database db;
};

// The rows whose 数 is at least the one parameter, by id; the window binds
// its two ids after the view's parameter.
// A paged view reads its pages after an id, as many as asked, and before an
// id from the highest down.
RowStore::Reads viewReads(bool rowidOrder, bool paged = false) {
  return {"SELECT \"id\", \"名前\", \"数\" FROM \"T\" WHERE \"数\" >= ? ORDER BY \"id\"",
          "SELECT count(*) FROM \"T\" WHERE \"数\" >= ?", "SELECT \"id\" FROM \"T\" WHERE \"数\" >= ? ORDER BY \"id\"",
          "SELECT \"id\", \"名前\", \"数\" FROM \"T\" WHERE \"数\" >= ? AND \"id\" BETWEEN ? AND ? ORDER BY \"id\"",
          rowidOrder,
          paged,
          "SELECT \"id\", \"名前\", \"数\" FROM \"T\" WHERE \"数\" >= ? AND \"id\" > ? ORDER BY \"id\" LIMIT ?",
          "SELECT \"id\" FROM \"T\" WHERE \"数\" >= ? AND \"id\" > ? ORDER BY \"id\" LIMIT ?",
          "SELECT \"id\", \"名前\", \"数\" FROM \"T\" WHERE \"数\" >= ? AND \"id\" <= ? ORDER BY \"id\" DESC LIMIT ?",
          "SELECT \"id\" FROM \"T\" WHERE \"数\" >= ? AND \"id\" <= ? ORDER BY \"id\" DESC LIMIT ?"};
}

void open(RowStore& s) { s.setFields({0, 0}); }

std::vector<long long> ids(const RowStore& s) {
  std::vector<long long> out;
  for (int p = 0; p < s.count(); ++p) out.push_back(s.rowid(p));
  return out;
}

// Every row's name, read from the last row to the first (a walk that starts
// in a block no earlier read has touched).
std::vector<std::string> namesBackwards(const RowStore& s) {
  std::vector<std::string> out(static_cast<size_t>(s.count()));
  for (int p = s.count() - 1; p >= 0; --p) out[static_cast<size_t>(p)] = s.value(p, 0).toText();
  return out;
}

std::vector<std::string> names(const RowStore& s) {
  std::vector<std::string> out;
  for (int p = 0; p < s.count(); ++p) out.push_back(s.value(p, 0).toText());
  return out;
}

struct ModeCase {
  const char* what;
  bool rowidOrder;
  bool counted;  // false: a detail's lines
  Mode mode;
};
constexpr ModeCase kModes[] = {
    {"whole: a view in another order", false, true, Mode::Whole},
    {"whole: a detail's lines, however long", true, false, Mode::Whole},
    {"blocks: a long view in row-id order", true, true, Mode::Blocks},
    {"pages: a long view in row-id order read as far as asked", true, true, Mode::Pages},
};

}  // namespace

TEST(RowStore, EachModeHoldsTheViewAndTheRowsAPostOrDeleteChanges) {
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.what);
    StoreFile f(10);
    RowStore s(kSmall);
    open(s);
    s.read(f.db, viewReads(c.rowidOrder, c.mode == Mode::Pages), {3}, c.counted);
    EXPECT_EQ(s.mode(), c.mode);
    EXPECT_FALSE(s.unread());

    // Positions and counts: rows 3 .. 10.
    ASSERT_EQ(s.count(), 8);
    EXPECT_FALSE(s.empty());
    EXPECT_EQ(s.rowid(0), 3);
    EXPECT_EQ(s.rowid(7), 10);
    EXPECT_EQ(s.find(5), 2);
    EXPECT_EQ(s.find(2), -1);  // not in the view
    EXPECT_EQ(s.lowerBound(6), 3);
    EXPECT_EQ(s.holdsEveryRow(), c.mode == Mode::Whole);
    EXPECT_EQ(s.value(7, 1), db::Value(10));
    EXPECT_EQ(s.value(0, 0), db::Value("行3"));

    // Past the end, before the start and past the last field: nothing.
    EXPECT_EQ(s.rowid(8), 0);
    EXPECT_EQ(s.rowid(-1), 0);
    EXPECT_TRUE(s.value(8, 0).isNull());
    EXPECT_TRUE(s.value(-1, 0).isNull());
    EXPECT_TRUE(s.value(0, 2).isNull());

    // A post that keeps its place, one added at the end, a row that joins
    // the view where its id puts it, and a delete: the store holds what the
    // view then is.
    f.db.exec("UPDATE \"T\" SET \"名前\" = '五' WHERE \"id\" = 5");
    s.replace(2, f.readBack(s, 5));
    f.add(11, "行11");
    s.insert(s.count(), 11, f.readBack(s, 11));
    f.db.exec("UPDATE \"T\" SET \"数\" = 9 WHERE \"id\" = 2");
    s.insert(s.lowerBound(2), 2, f.readBack(s, 2));
    s.erase(s.find(7));
    s.compact();
    const std::vector<std::string> want = {"行2", "行3", "行4", "五", "行6", "行8", "行9", "行10", "行11"};
    EXPECT_EQ(ids(s), (std::vector<long long>{2, 3, 4, 5, 6, 8, 9, 10, 11}));
    EXPECT_EQ(namesBackwards(s), want);
    EXPECT_EQ(names(s), want);
    EXPECT_EQ(s.value(0, 1), db::Value(9));
    for (int p = 0; p < s.count(); ++p) EXPECT_EQ(s.find(s.rowid(p)), p) << s.rowid(p);
    EXPECT_EQ(s.find(7), -1);
    // A view read in pages holds its blocks where its pages were read.
    if (c.mode != Mode::Pages) EXPECT_TRUE(s.holdsEveryRow());
  }
}

TEST(RowStore, AnEmptyViewHoldsNothingInEveryMode) {
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.what);
    StoreFile f(10);
    RowStore s(kSmall);
    open(s);
    s.read(f.db, viewReads(c.rowidOrder, c.mode == Mode::Pages), {100}, c.counted);
    EXPECT_EQ(s.mode(), Mode::Whole);  // nothing to read in blocks
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.count(), 0);
    EXPECT_EQ(s.rowid(0), 0);
    EXPECT_TRUE(s.value(0, 0).isNull());
    EXPECT_EQ(s.find(1), -1);
    EXPECT_EQ(s.lowerBound(1), 0);
    // The first row a post adds.
    f.add(50, "新");
    f.db.exec("UPDATE \"T\" SET \"数\" = 100 WHERE \"id\" = 50");
    s.insert(0, 50, f.readBack(s, 50));
    EXPECT_EQ(names(s), std::vector<std::string>{"新"});
    EXPECT_EQ(s.find(50), 0);
  }
}

// Put off, the store holds nothing; read, it holds the file as it is then.
TEST(RowStore, AnUnreadViewTakesTheRowsOfTheFileWhenItIsRead) {
  StoreFile f(10);
  RowStore s(kSmall);
  open(s);
  s.read(f.db, viewReads(true), {1}, true);
  ASSERT_EQ(s.mode(), Mode::Blocks);
  EXPECT_EQ(s.value(0, 0), db::Value("行1"));
  s.putOff();
  EXPECT_TRUE(s.unread());
  EXPECT_EQ(s.count(), 0);
  EXPECT_TRUE(s.empty());
  EXPECT_TRUE(s.value(0, 0).isNull());
  EXPECT_EQ(s.find(1), -1);
  f.db.exec("UPDATE \"T\" SET \"名前\" = '一' WHERE \"id\" = 1");
  f.add(11, "行11");
  s.read(f.db, viewReads(true), {1}, true);
  EXPECT_EQ(s.mode(), Mode::Blocks);
  EXPECT_EQ(s.count(), 11);
  EXPECT_EQ(s.value(0, 0), db::Value("一"));
  EXPECT_EQ(s.value(10, 0), db::Value("行11"));
  s.clear();
  EXPECT_EQ(s.mode(), Mode::Whole);
  EXPECT_FALSE(s.unread());
  EXPECT_TRUE(s.empty());
}

// The ids of a long view are read once; its blocks later, from the file as it
// is then.
TEST(RowStore, ALongViewReadsRowsChangedBehindItAsTheFileHoldsThem) {
  StoreFile f(10);
  RowStore s(kSmall);
  open(s);
  s.read(f.db, viewReads(true), {1}, true);
  ASSERT_EQ(s.mode(), Mode::Blocks);
  f.db.exec("DELETE FROM \"T\" WHERE \"id\" = 6");
  f.db.exec("UPDATE \"T\" SET \"名前\" = '七' WHERE \"id\" = 7");
  f.add(12, "行12");
  EXPECT_EQ(s.count(), 10);
  EXPECT_EQ(s.find(12), -1);
  EXPECT_EQ(s.find(6), 5);
  EXPECT_TRUE(s.value(5, 0).isNull());  // deleted: blank
  EXPECT_TRUE(s.value(5, 1).isNull());
  EXPECT_EQ(s.value(6, 0), db::Value("七"));
  EXPECT_EQ(s.value(9, 0), db::Value("行10"));
}

// A view in pages counts its rows when first asked and reads its ids only as
// far as a position or an id asked for needs; rows changed behind it show as
// the file holds them when their page is read, and the count becomes that of
// its ids once the last page is read. A walk past the blocks' limit reads
// each row's own fields.
TEST(RowStore, AViewInPagesReadsItsIdsOnlyAsFarAsAsked) {
  StoreFile f(20);
  RowStore s(kSmall);
  open(s);
  s.read(f.db, viewReads(true, true), {1}, true);
  ASSERT_EQ(s.mode(), Mode::Pages);
  EXPECT_EQ(s.count(), 20);
  EXPECT_FALSE(s.empty());
  EXPECT_EQ(s.value(0, 0), db::Value("行1"));
  EXPECT_EQ(s.rowid(5), 6);
  EXPECT_EQ(s.mode(), Mode::Pages) << "two pages of four read, not the rest";
  // Behind the view, past the pages read: one row goes, two come.
  f.db.exec("DELETE FROM \"T\" WHERE \"id\" = 12");
  f.add(21, "行21");
  f.add(22, "行22");
  EXPECT_EQ(s.find(13), 11);
  EXPECT_EQ(s.lowerBound(12), 11);
  EXPECT_EQ(s.count(), 20) << "the count first asked";
  EXPECT_EQ(s.value(19, 0), db::Value("行21"));
  EXPECT_TRUE(s.value(20, 0).isNull()) << "past the count";
  EXPECT_EQ(s.find(22), 20);
  EXPECT_EQ(s.mode(), Mode::Blocks) << "the last page read";
  EXPECT_EQ(s.count(), 21);
  std::vector<std::string> want;
  for (int i = 1; i <= 22; ++i)
    if (i != 12) want.push_back("行" + std::to_string(i));
  EXPECT_EQ(names(s), want);
  EXPECT_EQ(namesBackwards(s), want);
}

// A post into a view in pages: the row, already in the file, is placed once,
// however far the pages had been read.
TEST(RowStore, ARowPostedIntoAViewInPagesIsPlacedOnce) {
  for (const bool farRead : {false, true}) {
    SCOPED_TRACE(farRead ? "the last page read before" : "only the first page read");
    StoreFile f(10);
    RowStore s(kSmall);
    open(s);
    s.read(f.db, viewReads(true, true), {1}, true);
    ASSERT_EQ(s.mode(), Mode::Pages);
    if (farRead) EXPECT_EQ(s.rowid(9), 10);
    else EXPECT_EQ(s.rowid(0), 1);
    f.add(11, "行11");
    s.insert(s.count(), 11, f.readBack(s, 11));
    EXPECT_EQ(ids(s), (std::vector<long long>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(s.value(10, 0), db::Value("行11"));
    s.erase(s.find(4));
    EXPECT_EQ(s.count(), 10);
    EXPECT_EQ(s.find(11), 9);
  }
}

namespace {

std::vector<long long> idRange(long long from, long long to) {
  std::vector<long long> out;
  for (long long i = from; i <= to; ++i) out.push_back(i);
  return out;
}

std::vector<std::string> namesOf(const std::vector<long long>& ids) {
  std::vector<std::string> out;
  for (long long id : ids) out.push_back("行" + std::to_string(id));
  return out;
}

// A view in pages of rows 1 .. rows, pages of four, its last page read on its
// own; then positions asked in turn: the rows not read before them are read
// from the nearer side (a page with its fields near it, the ids alone
// further), until prefix and tail meet.
struct TailCase {
  const char* what;
  int rows;
  std::vector<int> asked;
  int gapStart, gapEnd;  // the positions still unread after them (equal: none)
};

const TailCase kTails[] = {
    {"the last page alone", 20, {}, 4, 16},
    {"near the tail: a page before it", 20, {15}, 4, 12},
    {"near the prefix: a page after it", 20, {4}, 8, 16},
    {"from both sides until they meet", 20, {15, 4, 9}, 20, 20},
    {"far from both: its ids alone from the nearer side, the tail's", 40, {20}, 4, 20},
    {"far from both: from the prefix's", 40, {18}, 19, 36},
    {"a view the tail and the first page hold whole", 8, {}, 8, 8},
    {"a tail that meets the first page on a short page", 6, {}, 6, 6},
    {"one page between, read as the tail's page", 12, {7}, 12, 12},
};

}  // namespace

// A view in pages with its last page read on its own: every position of the
// count is in the view, the tail's rows at its last positions; a position
// between reads the rows up to it from the nearer side; every row reads its
// own fields, and once prefix and tail meet the view holds every id in order.
TEST(RowStore, ATailReadBackwardsMeetsThePrefixFromEitherSide) {
  for (const TailCase& c : kTails) {
    SCOPED_TRACE(c.what);
    StoreFile f(c.rows);
    RowStore s(kSmall);
    open(s);
    s.read(f.db, viewReads(true, true), {1}, true);
    if (c.rows <= 4) continue;
    ASSERT_EQ(s.mode(), Mode::Pages);
    s.readTail();
    EXPECT_FALSE(s.more()) << "the last row is read";
    EXPECT_EQ(s.count(), c.rows);
    EXPECT_EQ(s.known(), c.rows);
    EXPECT_EQ(s.rowid(c.rows - 1), c.rows);
    EXPECT_EQ(s.value(c.rows - 4, 0), db::Value("行" + std::to_string(c.rows - 3)));
    EXPECT_EQ(s.rowid(0), 1);
    for (int pos : c.asked) EXPECT_EQ(s.value(pos, 1), db::Value(pos + 1)) << pos;
    EXPECT_EQ(s.gapStart(), c.gapStart);
    EXPECT_EQ(s.gapEnd(), c.gapEnd);
    EXPECT_EQ(s.mode(), c.gapStart < c.gapEnd ? Mode::Pages : Mode::Blocks);
    EXPECT_FALSE(s.holds(c.rows)) << "past the count";
    EXPECT_TRUE(s.value(c.rows, 0).isNull());
    // The ids from the tail on find their places without the rows between.
    for (int p = c.gapEnd; p < c.rows; ++p) {
      EXPECT_EQ(s.find(p + 1), p);
      EXPECT_EQ(s.lowerBound(p + 1), p);
    }
    EXPECT_EQ(s.gapEnd(), c.gapEnd);
    EXPECT_EQ(s.lowerBound(c.rows + 1), c.rows);
    // Every row from the last to the first, then from the first on.
    const std::vector<std::string> want = namesOf(idRange(1, c.rows));
    EXPECT_EQ(namesBackwards(s), want);
    EXPECT_EQ(s.mode(), Mode::Blocks);
    EXPECT_EQ(names(s), want);
    EXPECT_EQ(ids(s), idRange(1, c.rows));
  }
}

// Scrolling up from the end: each position in turn from the last row up
// reads the rows before the tail a page at a time, the last page meeting the
// prefix; and a find between prefix and tail reads forwards through the row.
TEST(RowStore, AWalkUpFromTheEndReadsAPageAtATimeUntilThePrefix) {
  StoreFile f(30);
  RowStore s(kSmall);
  open(s);
  s.read(f.db, viewReads(true, true), {1}, true);
  s.readTail();  // 1..4, 27..30
  std::vector<int> gapEnds;
  for (int p = 29; p >= 0; --p) {
    ASSERT_EQ(s.value(p, 0), db::Value("行" + std::to_string(p + 1))) << p;
    if (gapEnds.empty() || gapEnds.back() != s.gapEnd()) gapEnds.push_back(s.gapEnd());
  }
  // Six pages before the tail, then a short one meeting the prefix (none unread).
  EXPECT_EQ(gapEnds, (std::vector<int>{26, 22, 18, 14, 10, 6, 30}));
  EXPECT_EQ(s.mode(), Mode::Blocks);

  RowStore t(kSmall);
  open(t);
  t.read(f.db, viewReads(true, true), {1}, true);
  t.readTail();
  EXPECT_EQ(t.find(12), 11);
  EXPECT_EQ(t.gapStart(), 16) << "read forwards through the row, a page and then twice the ids held";
  EXPECT_EQ(t.find(29), 28);
  EXPECT_EQ(t.value(11, 0), db::Value("行12"));
}

// A row posted or deleted while a tail is held: every id is read first, and
// the row takes or leaves its place in the whole view. Rows another
// connection deletes between prefix and tail are not in the view once read
// (the count then is that of the ids); one it adds after the tail's read is
// not in the view until it is read again.
TEST(RowStore, ARowPostedOrDeletedWhileATailIsHeldTakesItsPlace) {
  StoreFile f(20);
  RowStore s(kSmall);
  open(s);
  s.read(f.db, viewReads(true, true), {1}, true);
  s.readTail();  // 1..4, 17..20
  // Deleted: the row of the tail, the rows between read first.
  f.db.exec("DELETE FROM \"T\" WHERE \"id\" = 18");
  const int at = s.find(18);
  ASSERT_EQ(at, 17);
  s.erase(at);
  EXPECT_EQ(s.mode(), Mode::Blocks);
  std::vector<long long> want = idRange(1, 17);
  want.insert(want.end(), {19, 20});
  EXPECT_EQ(ids(s), want);
  EXPECT_EQ(namesBackwards(s), namesOf(want));

  // Posted after the last while a tail is held, and one into the tail.
  s.read(f.db, viewReads(true, true), {1}, true);
  s.readTail();  // 1..4, 16, 17, 19, 20
  EXPECT_EQ(s.count(), 19);
  EXPECT_EQ(s.rowid(15), 16);
  f.add(21, "行21");
  EXPECT_EQ(s.lowerBound(21), 19);
  EXPECT_EQ(s.find(21), -1) << "added after the tail's read";
  s.insert(s.lowerBound(21), 21, f.readBack(s, 21));
  want.push_back(21);
  EXPECT_EQ(ids(s), want);
  EXPECT_EQ(s.value(19, 0), db::Value("行21"));

  s.read(f.db, viewReads(true, true), {1}, true);
  s.readTail();  // 1..4, 17, 19, 20, 21
  f.add(18, "十八");
  s.insert(s.lowerBound(18), 18, f.readBack(s, 18));
  want = idRange(1, 21);
  EXPECT_EQ(ids(s), want);
  EXPECT_EQ(s.value(17, 0), db::Value("十八"));

  // Deleted behind the view between prefix and tail: read from the tail up,
  // the view ends up without them, every row still its own.
  s.read(f.db, viewReads(true, true), {1}, true);
  s.readTail();  // 1..4, 18..21
  ASSERT_EQ(s.count(), 21);
  f.db.exec("DELETE FROM \"T\" WHERE \"id\" IN (9, 10)");
  for (int p = 16; p >= 0; --p) s.value(p, 0);
  EXPECT_EQ(s.mode(), Mode::Blocks);
  want.erase(want.begin() + 8, want.begin() + 10);
  EXPECT_EQ(s.count(), 19);
  EXPECT_EQ(ids(s), want);
  std::vector<std::string> names19 = namesOf(want);
  names19[15] = "十八";
  EXPECT_EQ(names(s), names19);
}

// More rows held than the limit: the blocks are dropped and read again, and
// every row still reads its own fields, whichever way the walk goes; a row
// replaced before its block was read keeps its new fields.
TEST(RowStore, BlocksDroppedPastTheLimitAreReadAgain) {
  StoreFile f(10);
  RowStore s(kSmall);
  open(s);
  s.read(f.db, viewReads(true), {1}, true);
  ASSERT_EQ(s.mode(), Mode::Blocks);
  f.db.exec("UPDATE \"T\" SET \"名前\" = '八' WHERE \"id\" = 8");
  s.replace(7, f.readBack(s, 8));  // a block of its own
  std::vector<std::string> want;
  for (int i = 1; i <= 10; ++i) want.push_back(i == 8 ? "八" : "行" + std::to_string(i));
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(names(s), want) << round;
    EXPECT_EQ(namesBackwards(s), want) << round;
  }
  for (int p = 0; p < 10; ++p) EXPECT_EQ(s.value(p, 1), db::Value(p + 1)) << p;
}

// Texts of replaced rows pile up until compact() rewrites the store; every
// row keeps its own text through it.
TEST(RowStore, CompactKeepsEveryRowsText) {
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.what);
    StoreFile f(10);
    RowStore s(kSmall);
    open(s);
    s.read(f.db, viewReads(c.rowidOrder), {1}, c.counted);
    for (int round = 0; round < 60; ++round) {
      const int pos = round % 10;
      const std::string text(2000, static_cast<char>('a' + round % 26));
      db::Query q(f.db, "UPDATE \"T\" SET \"名前\" = ? WHERE \"id\" = ?");
      q.bind(1, db::Value(text)).bind(2, db::Value(pos + 1));
      q.run();
      s.replace(pos, f.readBack(s, pos + 1));
      s.compact();
    }
    for (int p = 0; p < 10; ++p)
      EXPECT_EQ(s.value(p, 0), db::Value(std::string(2000, static_cast<char>('a' + (50 + p) % 26)))) << p;
  }
}

// A lookup's text is cut to its size on a character boundary; a text that is
// not CP932 (held as a BLOB) sorts after every other.
TEST(RowStore, CellsCutTheirTextsAndSortAsSqliteDoes) {
  StoreFile f(0);
  RowStore s;
  s.setFields({0, 0, 0, 0, 5, 0});
  db::Query q(f.db, "SELECT NULL, 1, 1.5, 'あい', '献立名', CAST(X'FF' AS BLOB)");
  ASSERT_TRUE(q.step());
  const std::vector<RowStore::Cell> row = s.readRow(q.stmt(), 0);
  EXPECT_EQ(s.text(row[4]), "献立");  // 6 bytes into 5: the whole characters
  EXPECT_EQ(s.text(row[5]), "\xFF");
  EXPECT_TRUE(RowStore::isText(row[5]));
  // NULL < 1 < 1.5 < "あい" < "献立" < the BLOB
  for (size_t a = 0; a < row.size(); ++a)
    for (size_t b = 0; b < row.size(); ++b)
      EXPECT_EQ(s.compare(row[a], row[b]), a < b ? -1 : a > b ? 1 : 0) << a << " " << b;
  struct Case {
    size_t cell;
    db::Value value;
    int want;
  };
  const Case cases[] = {
      {0, db::Value(), 0},  {1, db::Value(1.0), 0},  {2, db::Value(2), -1},   {3, db::Value("あ"), 1},
      {3, db::Value("あい"), 0}, {5, db::Value("z"), 1}, {5, db::Value(), 1}, {4, db::Value(7), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(s.compare(row[c.cell], c.value), c.want) << c.cell << " " << c.value.toText();
}
