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
