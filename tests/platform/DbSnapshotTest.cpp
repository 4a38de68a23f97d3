// The data file's snapshot (SQLite's online backup) and the soundness check
// that a restore asks before it puts a backup back.
#include "platform/db/Snapshot.h"
#include "platform/FileIo.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A raw SQLite connection that closes at the end of its scope, so the tests look at the files
// without going through the db classes.
struct Conn {
  sqlite3* h = nullptr;
  explicit Conn(const std::string& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &h), SQLITE_OK); }
  ~Conn() { sqlite3_close(h); }
  void exec(const char* sql) { ASSERT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
  // Gives the first column of the first row, or an empty text when the statement fails or has no
  // row. The text is copied before finalize, which frees SQLite's own buffer.
  std::string one(const char* sql) {
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return out;
  }
};

}  // namespace

TEST(DbSnapshot, TakesTheRowsStillInTheWalWhileTheFileIsOpen) {
  QTemporaryDir tmp;
  const std::string src = tmp.filePath("Kd.sqlite3").toStdString();
  const std::string dst = tmp.filePath("copy/Kd.sqlite3").toStdString();
  fs::create_directories(fs::path(dst).parent_path());
  Conn live(src);
  // Without automatic checkpoints the rows stay in the -wal file. live must also stay open, since
  // closing the last connection would normally write them into the main file and remove the -wal.
  live.exec("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
            "CREATE TABLE t(v); INSERT INTO t VALUES (1), (2), (3);");
  ASSERT_TRUE(fs::exists(src + "-wal"));
  ASSERT_GT(fs::file_size(src + "-wal"), 0u);  // the rows are not in the main file yet
  // A copy as a plain file would miss them; the snapshot has them.
  std::string err;
  ASSERT_TRUE(db::snapshotFile(src, dst, &err)) << err;
  EXPECT_FALSE(fs::exists(dst + "-wal"));
  EXPECT_FALSE(fs::exists(dst + "-journal"));
  Conn copy(dst);
  EXPECT_EQ(copy.one("SELECT count(*) FROM t"), "3");
  // WAL mode is recorded in the database header, so a plain page copy would carry it over;
  // "delete" shows the copy was switched back.
  EXPECT_EQ(copy.one("PRAGMA journal_mode"), "delete");  // stands alone as one file
  EXPECT_EQ(live.one("SELECT count(*) FROM t"), "3");    // the live file goes on as it was
}

TEST(DbSnapshot, ReplacesAnOlderCopyAndLeavesNothingWhenTheSourceIsNoDatabase) {
  QTemporaryDir tmp;
  const std::string src = tmp.filePath("a.sqlite3").toStdString();
  const std::string dst = tmp.filePath("b.sqlite3").toStdString();
  {
    // Both connections close at the end of this block, before the snapshot replaces dst.
    Conn c(src);
    c.exec("CREATE TABLE t(v); INSERT INTO t VALUES ('new');");
    Conn old(dst);
    old.exec("CREATE TABLE t(v); INSERT INTO t VALUES ('old'), ('old');");
  }
  ASSERT_TRUE(db::snapshotFile(src, dst));
  // Only "new" may be left: rows merged into the old copy would give three values. The temporary
  // connection closes at the end of this statement.
  EXPECT_EQ(Conn(dst).one("SELECT group_concat(v) FROM t"), "new");

  const std::string junk = tmp.filePath("junk.sqlite3").toStdString();
  ASSERT_TRUE(fileio::writeAllAtomic(junk, std::string(4096, 'x')));
  std::string err;
  EXPECT_FALSE(db::snapshotFile(junk, dst, &err));
  EXPECT_FALSE(err.empty());
  // dst held the good copy from the step above, so a failed snapshot also removes what was there
  // before.
  EXPECT_FALSE(fs::exists(dst));
  EXPECT_FALSE(db::snapshotFile(tmp.filePath("missing").toStdString(), dst));
}

TEST(DbSnapshot, SoundnessCheck) {
  QTemporaryDir tmp;
  const std::string good = tmp.filePath("good.sqlite3").toStdString();
  {
    Conn c(good);
    // The page size has to be set before the first table is made; the offsets further down count
    // in pages of 1024 bytes.
    c.exec("PRAGMA page_size=1024; CREATE TABLE t(v TEXT); CREATE INDEX ix ON t(v);");
    c.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
           " INSERT INTO t SELECT printf('row %05d', i) FROM n;");
  }
  std::string err;
  EXPECT_TRUE(db::fileIsSound(good, &err)) << err;

  // The same file with a page in the middle overwritten.
  const std::string bad = tmp.filePath("bad.sqlite3").toStdString();
  fs::copy_file(good, bad);
  {
    std::fstream f(bad, std::ios::in | std::ios::out | std::ios::binary);
    // Offset 10256 is 16 bytes into the eleventh page, and 900 bytes end at 11156, before the next
    // page at 11264. The file header and the page's own first bytes stay intact, so the damage
    // shows only when that page's content is examined.
    f.seekp(1024 * 10 + 16);
    const std::string noise(900, '\x5a');
    f.write(noise.data(), static_cast<std::streamsize>(noise.size()));
  }
  err.clear();
  EXPECT_FALSE(db::fileIsSound(bad, &err));
  EXPECT_FALSE(err.empty());

  const std::string junk = tmp.filePath("junk.sqlite3").toStdString();
  ASSERT_TRUE(fileio::writeAllAtomic(junk, "not a database at all, not even close to one."));
  EXPECT_FALSE(db::fileIsSound(junk));
  // sqlite3_open with its default flags would accept a missing name and start an empty database;
  // the check must answer false.
  EXPECT_FALSE(db::fileIsSound(tmp.filePath("missing.sqlite3").toStdString()));
}
