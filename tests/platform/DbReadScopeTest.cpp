// One read of the file across many statements: what the statements inside a
// read scope see while another program writes, and that a change made inside
// still goes through.
#include "platform/db/Database.h"
#include "platform/db/ReadScope.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <string>

namespace {

long long countOf(db::Database& d) {
  db::Query q(d, "SELECT count(*) FROM \"t\"");
  return q.step() ? q.columnInt(0) : -1;
}

void insertRow(db::Database& d) { d.exec("INSERT INTO \"t\" VALUES (1)"); }

}  // namespace

TEST(DbReadScope, StatementsInsideSeeOneStateOfTheFile) {
  QTemporaryDir tmp;
  const std::string path = tmp.filePath("Kd.sqlite3").toStdString();
  db::Database reader(path, {true, 1000});
  reader.exec("CREATE TABLE \"t\" (\"v\")");
  db::Database writer(path, {false, 1000});
  insertRow(writer);
  {
    const db::ReadScope read(reader);
    EXPECT_TRUE(read.holding());
    EXPECT_EQ(countOf(reader), 1);
    insertRow(writer);  // another program writes meanwhile: not held up
    EXPECT_EQ(countOf(reader), 1) << "a statement inside sees the state the scope began with";
  }
  EXPECT_EQ(countOf(reader), 2);
  // Without a scope each statement reads the file as it is then.
  insertRow(writer);
  EXPECT_EQ(countOf(reader), 3);
}

// A scope inside another (a period load inside the weekly table's) is part of
// the outer one's read: it holds nothing of its own, and its statements see
// the state the outer one began with, also after it ends.
TEST(DbReadScope, AScopeInsideAnotherIsPartOfItsRead) {
  QTemporaryDir tmp;
  const std::string path = tmp.filePath("Kd.sqlite3").toStdString();
  db::Database reader(path, {true, 1000});
  reader.exec("CREATE TABLE \"t\" (\"v\")");
  db::Database writer(path, {false, 1000});
  insertRow(writer);
  {
    const db::ReadScope outer(reader);
    EXPECT_TRUE(outer.holding());
    {
      const db::ReadScope inner(reader);
      EXPECT_FALSE(inner.holding());
      insertRow(writer);
      EXPECT_EQ(countOf(reader), 1);
    }
    EXPECT_EQ(countOf(reader), 1) << "the outer scope still holds the read";
  }
  EXPECT_EQ(countOf(reader), 2);
  // Once the outer scope ended, a new one holds a read of its own again.
  const db::ReadScope again(reader);
  EXPECT_TRUE(again.holding());
}

TEST(DbReadScope, AChangeInsideGoesThroughAndATransactionNeedsNoScope) {
  QTemporaryDir tmp;
  db::Database d(tmp.filePath("Kd.sqlite3").toStdString(), {true, 1000});
  d.exec("CREATE TABLE \"t\" (\"v\")");
  {
    const db::ReadScope read(d);
    db::Transaction tx(d);
    insertRow(d);
    tx.commit();
    EXPECT_EQ(countOf(d), 1);
  }
  {
    db::Transaction tx(d);
    const db::ReadScope read(d);
    EXPECT_FALSE(read.holding());
    insertRow(d);
    tx.commit();
  }
  EXPECT_EQ(countOf(d), 2);
  db::Database closed;
  EXPECT_FALSE(db::ReadScope(closed).holding());
}
