// The one translation of data-layer and check errors: each kind of error,
// raised by a real statement, a real value or a real file, gives the
// system's Japanese words and never the engine's English.
#include "foundation/basic/DbErrorText.h"
#include "platform/Cp932.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "common/SmallDisk.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The primary key on 食種名 and the CHECK on ChartMxV are what two of the cases run into. The
// inserted row matters too: an UPDATE over an empty table would break no rule and raise nothing,
// and the edit cases need a record to stand on.
constexpr const char* kSchema =
    "CREATE TABLE \"食種\" (\"食種名\" VARCHAR(30) NOT NULL PRIMARY KEY, \"年齢\" SMALLINT,"
    " \"作成日\" DATE, \"ChartMxV\" SMALLINT CHECK (\"ChartMxV\" IS NULL OR \"ChartMxV\" BETWEEN 100 AND 130), \"メモ\" TEXT);"
    "INSERT INTO \"食種\" VALUES ('学生食', 20, NULL, 100, NULL);";

struct Files {
  QTemporaryDir dir;
  std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
};

// Catches whatever derives from std::exception, so errors from outside the data layer go through
// DbErrorText as well. If nothing is thrown, the returned marker equals no expected text and the
// comparison fails.
std::string textOf(const std::function<void()>& raise, std::string_view firstLine = {}) {
  try {
    raise();
  } catch (const std::exception& e) {
    return DbErrorText(e, firstLine);
  }
  return "(nothing was raised)";
}

// The search is case-sensitive, so the "sqlite3" in the path that the damaged-file message shows
// does not count as "SQL", while "valid" also finds "invalid".
bool holdsEnglish(const std::string& text) {
  for (const char* word : {"SQL", "constraint", "failed", "valid", "database", "Error"})
    if (text.find(word) != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(DbErrorText, EveryKindHasItsJapaneseWords) {
  Files f;
  db::Database d(f.path("Kd.sqlite3"), {.create = true});
  d.exec(kSchema);
  const std::string damagedFile = f.path("damaged.sqlite3");
  {
    // Without SQLite's header these 8192 bytes are no database. The block destroys g, which closes
    // the file and writes out its bytes before any case opens it.
    QFile g(QString::fromStdString(damagedFile));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(QByteArray(8192, 'x'));
  }

  struct Case {
    const char* kind;
    std::function<void()> raise;
    std::string firstLine, expected;
  };
  // The lambdas run later, in table order, and share the connection d, so the page limit and the
  // busy timeout set in one case still hold in those after it.
  const Case cases[] = {
      {"a value taken twice", [&] { d.exec("INSERT INTO \"食種\" VALUES ('学生食', 30, NULL, 110, NULL)"); }, "",
       "このデ－タは既に登録済みです。"},
      {"a check refused", [&] { d.exec("UPDATE \"食種\" SET \"ChartMxV\" = 150"); }, "",
       "入力された値が、入力できる範囲にありません。"},
      {"a value its type cannot hold",
       [&] {
         // No post is called: the error has to come by the time the text is set. 99999 is an
         // integer but lies above 32767, the top of a SMALLINT.
         db::Table t(d, "食種");
         t.open();
         t.edit();
         t.fieldByName("年齢").setAsString("99999");
       },
       "", "年齢は、-32768～32767 の整数で入力して下さい。"},
      {"letters in a number",
       [&] {
         db::Table t(d, "食種");
         t.open();
         t.edit();
         t.fieldByName("年齢").setAsString("abc");
       },
       "", "年齢は、整数で入力して下さい。"},
      {"a date that is none",
       [&] {
         db::Table t(d, "食種");
         t.open();
         t.edit();
         // None of 13, 45 and 99 can be a month, so the text is no date in whatever order it is
         // read.
         t.fieldByName("作成日").setAsString("13/45/99");
       },
       "", "作成日は、日付で入力して下さい。"},
      {"a range the input checks", [] { throw ValueRangeError("年齢", 0, 150, 0); }, "",
       "年齢は、0～150 の整数で入力して下さい。"},
      {"a range with decimals", [] { throw ValueRangeError("身長", 0, 300, 1); }, "",
       "身長は、0.0～300.0 の数値で入力して下さい。"},
      {"a full disk",
       [&] {
         // A page limit makes SQLite report a full database without filling a real disk. At its
         // default 4096-byte pages, the 200000-byte blob needs about 49 pages.
         d.exec("PRAGMA max_page_count = 4");
         d.exec("INSERT INTO \"食種\" (\"食種名\", \"メモ\") VALUES ('大きい', zeroblob(200000))");
       },
       "", "ディスクに空きがないため、デ－タを登録できませんでした。\n不要なファイルを削除してから、もう一度登録して下さい。"},
      {"a file another program holds",
       [&] {
         db::Database other(f.path("Kd.sqlite3"), {.busyTimeoutMs = 0});
         // BEGIN IMMEDIATE takes the write lock at once, before anything is written, so the UPDATE
         // through d finds the file held.
         other.exec("BEGIN IMMEDIATE");
         // The UPDATE leaves this lambda by an exception, so the rollback sits in a destructor.
         // Being declared after other, end is destroyed first, while that connection is still
         // open.
         struct End {
           db::Database& o;
           ~End() { o.exec("ROLLBACK"); }
         } end{other};
         // With no timeout the UPDATE fails at once instead of waiting for a lock that this same
         // thread holds.
         d.exec("PRAGMA busy_timeout = 0");
         d.exec("UPDATE \"食種\" SET \"年齢\" = 21");
       },
       "",
       "データファイルを他のプログラムが使用しているため、デ－タを登録できませんでした。\n"
       "他のプログラムを終了してから、もう一度登録して下さい。"},
      {"a damaged file", [&] { db::Database bad(damagedFile, {}); }, "",
       "データファイル " + cp932::fromUtf8(damagedFile) +
           " が壊れています。\nバックアップ用のプログラム（Savrel）で、バックアップからデータを書き戻してください。"},
      {"anything else", [&] { d.exec("SELECT * FROM \"無い表\""); }, "", "デ－タを登録できませんでした。"},
      {"anything else, the caller's words", [&] { d.exec("SELECT * FROM \"無い表\""); },
       "献立を読めませんでした。", "献立を読めませんでした。"},
      {"not of the data layer", [] { throw std::runtime_error("Cannot create /x/Kon"); }, "",
       "デ－タを登録できませんでした。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string text = textOf(c.raise, c.firstLine);
    EXPECT_EQ(text, c.expected);
    EXPECT_FALSE(holdsEnglish(text)) << text;
  }
}

// A save that opens the data file on a disk with no room left: SQLite says
// "disk I/O error" for the shared-memory file it cannot grow, and the user
// reads the words of a full disk, not that the data was not stored for some
// other reason.
TEST(DbErrorText, AnInputOutputErrorOnAFullDiskIsAFullDisk) {
  testtools::SmallDisk disk(4 << 20);
  if (!disk.ready()) GTEST_SKIP() << "no file system of the test's own can be mounted here (" << disk.why() << ")";
  const std::string file = disk.path() + "/Kd.sqlite3";
  {
    // The block closes this connection before the disk is filled, so the later open has to set up
    // its working files with no room left.
    db::Database d(file, {.create = true});
    d.exec(kSchema);
  }
  ASSERT_TRUE(disk.fill());
  // The open and the UPDATE are both inside the lambda, so the error may come from either.
  const std::string text = textOf([&] {
    db::Database d(file, {});
    d.exec("UPDATE \"食種\" SET \"年齢\" = 21");
  });
  EXPECT_EQ(text, "ディスクに空きがないため、デ－タを登録できませんでした。\n不要なファイルを削除してから、もう一度登録して下さい。");
  disk.release();
}
