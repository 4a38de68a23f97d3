/*
 * Checks that making a data folder fills the two reference tables from CSV files, and that a
 * faulty file stops the making. Both tests call MakeDataFolder with a one-line food file in a
 * temporary folder. The first uses the shipped tables and queries the resulting database; the
 * second swaps in altered SGun6 text and looks at the result, the message and the disk. Narrow
 * literals are CP932 here while the files are UTF-8, so text is converted on its way in or out.
 */
#include "core/data/DM2Schema.h"
#include "core/data/NewDataFolder.h"
#include "core/data/ReferenceImport.h"
#include "platform/Cp932.h"
#include "platform/FileIo.h"
#include "platform/Text.h"
#include "platform/db/Database.h"
#include "common/TestTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const std::string kShipped = std::string(ORTALIN_SOURCE_DIR) + "/data/reference-intakes-6th";

// A missing row gives the text "(no row)" rather than null, so an isNull check passes only when
// the row exists and its cell is empty. Table and field names cannot be bound as parameters, hence
// the quoting; the age code is bound.
db::Value Cell(db::Database& d, const char* table, const std::string& ageCode, const char* field) {
  db::Query q(d, "SELECT " + db::quoteIdent(field) + " FROM " + db::quoteIdent(table) + " WHERE \"年齢CD\" = ?");
  q.bind(1, db::Value(ageCode));
  return q.step() ? q.column(0) : db::Value("(no row)");
}

int Count(db::Database& d, const char* table) {
  db::Query q(d, "SELECT count(*) FROM " + db::quoteIdent(table));
  q.step();
  return int(q.columnInt(0));
}

// Writes one food row of 58 cells, five given and 53 "null", and returns its path. The file lives
// only as long as tmp.
std::string Food(const QTemporaryDir& tmp) {
  const std::string path = tmp.filePath("body.csv").toStdString();
  std::string line = "01,01001,1,アマランサス 玄穀,0";
  for (int i = 0; i < 53; ++i) line += ",null";
  fileio::writeAllAtomic(path, cp932::toUtf8(line) + "\r\n");
  return path;
}

// The text comes back as stored, in UTF-8; a caller passing a line on to SGun6With must first turn
// it into CP932, or it would be converted twice.
std::string shipped(const std::string& name) {
  std::string text;
  fileio::readAll(kShipped + "/" + name, text);
  return text;
}

// The shipped SGun6 file with one line changed (lineNo 0 is the header);
// replaced is CP932, written as UTF-8 unless raw.
std::string SGun6With(const std::string& replaced, std::size_t lineNo, bool raw = false) {
  std::string text;
  fileio::readAll(kShipped + "/SGun6.csv", text);
  std::vector<std::string> lines = txt::splitLines(text);
  lines.at(lineNo) = raw ? replaced : cp932::toUtf8(replaced);
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

}  // namespace

TEST(ReferenceTables, ANewDataFolderHoldsTheShippedRowsWithEmptyCellsEmpty) {
  QTemporaryDir tmp;
  const std::string dir = tmp.filePath("kdata/food").toStdString();
  std::string message;
  ASSERT_EQ(MakeDataFolder(dir, Food(tmp), "", message, kShipped), TNewDataFolder::Made) << cp932::toUtf8(message);
  db::Database d(dir + "/" + kd::DataFileName, {false, 5000});
  EXPECT_EQ(Count(d, kd::NipponE6), 104);
  EXPECT_EQ(Count(d, kd::SGun6), 104);
  // Level III, female, 30 to 49 years.
  EXPECT_EQ(Cell(d, kd::NipponE6, "3210", "ｴﾈﾙｷﾞ-"), db::Value("2000"));
  EXPECT_EQ(Cell(d, kd::NipponE6, "3210", "年齢"), db::Value("30～49"));
  EXPECT_EQ(Cell(d, kd::NipponE6, "3210", "年齢V"), db::Value(10));
  EXPECT_EQ(Cell(d, kd::NipponE6, "3210", "ｶﾙｼｳﾑ"), db::Value("600*2500"));
  EXPECT_TRUE(Cell(d, kd::NipponE6, "3210", "蛋白質").isNull());  // no public source
  EXPECT_TRUE(Cell(d, kd::SGun6, "3210", "穀類").isNull());
  // The image folders beside the data folder are there for the first photo pick.
  for (const QString& sub : {QStringLiteral(u"kdata/FoodBmp/Moj"), QStringLiteral(u"kdata/FoodBmp/食種")})
    EXPECT_TRUE(QFileInfo(tmp.filePath(sub)).isDir()) << sub.toStdString();
}

TEST(ReferenceTables, ABrokenFileMakesNoFolderAndSaysWhere) {
  struct Case {
    const char* what;
    std::string sgun6;  // the SGun6 file written, or "" for none
    const char* says;   // in the message
  };
  const Case cases[] = {
      {"no file", "", "SGun6.csv を読めません"},
      {"a header that names other fields", SGun6With("年齢CD,活動,性別,年齢V,年齢,a,b,c,d,e,f,g,h,i,j,k,l", 0),
       "1 行目"},
      {"a row with a cell too few", SGun6With("1101,1,1,1,0-5月,,,,,,,,,,,", 1), "2 行目"},
      {"a text past its field", SGun6With("11011,1,1,1,0-5月,,,,,,,,,,,,", 1), "2 行目"},
      {"a number field with a word", SGun6With("1101,1,1,1,0-5月,abc,,,,,,,,,,,", 1), "2 行目"},
      {"not UTF-8", SGun6With("1101,1,1,1,\x82\xA0,,,,,,,,,,,,", 1, true), "UTF-8"},
      {"an empty key", SGun6With(",1,1,1,0-5月,,,,,,,,,,,,", 1), "の 2 行目が読めません（1 列目の 年齢CD が空です）"},
      {"a key of blanks", SGun6With("  ,1,1,1,0-5月,,,,,,,,,,,,", 1), "の 2 行目が読めません（1 列目の 年齢CD が空です）"},
      {"a key twice", SGun6With(cp932::fromUtf8(txt::splitLines(shipped("SGun6.csv")).at(1)), 2),
       "の 3 行目が読めません（年齢CD 1101 が二度あります）"},
  };
  for (const Case& c : cases) {
    QTemporaryDir tmp;
    const QString refs = tmp.filePath("refs");
    QDir().mkpath(refs);
    // The other table stays intact, so only SGun6 can cause the failure.
    QFile::copy(QString::fromStdString(kShipped + "/NipponE6.csv"), refs + "/NipponE6.csv");
    if (!c.sgun6.empty()) fileio::writeAllAtomic((refs + "/SGun6.csv").toStdString(), c.sgun6);
    const std::string dir = tmp.filePath("food").toStdString();
    std::string message;
    EXPECT_EQ(MakeDataFolder(dir, Food(tmp), "", message, refs.toStdString()), TNewDataFolder::Failed) << c.what;
    // Both sides are CP932 in the search; the conversion serves only the printed output.
    EXPECT_NE(message.find(c.says), std::string::npos) << c.what << ": " << cp932::toUtf8(message);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir))) << c.what;
  }
}
