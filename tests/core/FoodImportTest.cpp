#include "core/data/DM2Schema.h"
#include "core/data/FoodImport.h"
#include "core/data/NewDataFolder.h"
#include "platform/Cp932.h"
#include "platform/FileIo.h"
#include "platform/db/Database.h"
#include "common/TestTools.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace {

// One line of the 2020 layout: the group, the food number, the index
// number, the name, the waste rate and 53 components; `values` fills the
// components from the first on, the rest is "null".
std::string Line(const std::string& group, const std::string& code, const std::string& name, const std::string& waste,
                 std::vector<std::string> values) {
  values.resize(53, "null");
  std::string s = group + "," + code + ",1," + name + "," + waste;
  for (const std::string& v : values) s += "," + v;
  return s + "\r\n";
}

// The components of a line by column of the 2020 layout.
std::vector<std::string> At(std::initializer_list<std::pair<int, const char*>> at) {
  std::vector<std::string> v(53, "null");
  for (const auto& [column, value] : at) v[std::size_t(column - 5)] = value;
  return v;
}

// The file as it is on disk: UTF-8 with a byte order mark.
std::string OnDisk(const std::string& cp932Text) { return "\xEF\xBB\xBF" + cp932::toUtf8(cp932Text); }

// A fixture of the layout: amaranth with every column, salt (sodium 39,000),
// a name longer than both name fields, marks around values, and "null".
std::string GoodCsv() {
  std::string long1 = "こむぎ [即席めん類] 和風スタイル即席カップめん 油揚げ 調理後のめん  (スープを残したもの)";
  return Line("01", "01001", "アマランサス 玄穀", "0",
              At({{5, "1452"}, {6, "343"}, {7, "13.5"}, {9, "12.7"}, {11, "0"}, {12, "6.0"}, {16, "7.4"},
                  {18, "64.9"}, {20, "2.9"}, {21, "1"}, {22, "600"}, {23, "160"}, {24, "270"}, {25, "540"},
                  {26, "9.4"}, {27, "5.8"}, {28, "0.92"}, {29, "6.14"}, {34, "0"}, {38, "2"}, {39, "null"},
                  {40, "0.5"}, {41, "1.3"}, {45, "0"}, {46, "0.04"}, {47, "0.14"}, {48, "1.0"}, {50, "0.58"},
                  {51, "0"}, {52, "130"}, {53, "1.69"}, {55, "0"}, {57, "0"}})) +
         Line("17", "17012", "<調味料類>  (食塩類) 食塩", "0", At({{6, "0"}, {21, "39000"}, {57, "99.1"}, {40, "2.5"}})) +
         Line("01", "01196", long1, "0", At({{6, "64"}, {11, "''64"}, {16, "14.0†"}, {40, "1.5"}})) + "\r\n";
}

std::string WriteFile(const QTemporaryDir& dir, const std::string& name, const std::string& bytes) {
  const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
  fileio::writeAllAtomic(path, bytes);
  return path;
}

db::Value Get(db::Database& d, const std::string& code, const char* field) {
  db::Query q(d, "SELECT " + db::quoteIdent(field) + " FROM \"Fd\" WHERE \"食品ｺ-ﾄﾞ\" = ?");
  q.bind(1, db::Value(code));
  return q.step() ? q.column(0) : db::Value("(no row)");
}

int Count(db::Database& d, const char* table) {
  db::Query q(d, "SELECT count(*) FROM " + db::quoteIdent(table));
  q.step();
  return int(q.columnInt(0));
}

QByteArray Digest(const std::string& path) {
  QFile f(QString::fromStdString(path));
  f.open(QIODevice::ReadOnly);
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A data folder made from the food composition table of data/.
void MakeWholeTableFolder(const QTemporaryDir& tmp, std::string& dir) {
  const std::string source = testtools::foodCompositionDir();
  ASSERT_FALSE(source.empty()) << "the food composition table of data/ is missing";
  dir = tmp.filePath("food").toStdString();
  std::string message;
  ASSERT_EQ(MakeDataFolder(dir, source + "/body.csv", "", message), TNewDataFolder::Made) << cp932::toUtf8(message);
}

}  // namespace

TEST(FoodImport, ReadingsAndFacilityNames) {
  struct Case {
    const char* name;
    const char* reading;
    const char* facility;
  };
  constexpr Case cases[] = {
      {"アマランサス 玄穀", "ｱﾏﾗﾝｻｽ", "アマランサス 玄穀"},
      {"<畜肉類> ぶた [ソーセージ類] ドライソーセージ", "ﾌﾞﾀ", "ぶた [ソーセージ類] ドライソーセージ"},
      {" (えんどう類) トウミョウ 芽ばえ ゆで", "ﾄｳﾐｮｳ", "トウミョウ 芽ばえ ゆで"},
      {"<魚類> (さけ･ます類) ぎんざけ 養殖 生", "ｷﾞﾝｻﾞｹ", "ぎんざけ 養殖 生"},
      {"<調味料類> (調味ソース類) エビチリの素", "ｴﾋﾞﾁﾘﾉ", "エビチリの素"},
      {"鶏卵 卵黄 生", "ｹｲﾗﾝ", "鶏卵 卵黄 生"},  // the leading words of a kanji name, by the analyser
      {"<その他> 人乳", "ﾋﾄﾁﾁ", "人乳"},
      {"<調味料類>  (食塩類) 食塩", "ｼｮｸｴﾝ", "食塩"},
      {" (でん粉糖類) 還元水あめ", "ｶﾝｹﾞﾝﾐｽﾞｱﾒ", "還元水あめ"},
      {"1日分", "", "1日分"},  // neither kana nor kanji
      {"(でん粉糖類)", "", "(でん粉糖類)"},  // all label: kept
      {"ブルーベリージャムとヨーグルトのパフェ", "ﾌﾞﾙｰﾍﾞﾘｰｼﾞｬﾑﾄﾖｰｸﾞﾙﾄﾉ", "ブルーベリージャムとヨーグルトのパフェ"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FoodReading(c.name), c.reading) << cp932::toUtf8(c.name);
    EXPECT_EQ(FacilityFoodName(c.name), c.facility) << cp932::toUtf8(c.name);
  }
}

// A reading cut to its field never keeps a kana without the voiced or
// semi-voiced mark that belongs to it.
TEST(FoodImport, ReadingsAreCutBeforeAKanaWithItsMark) {
  struct Case {
    const char* reading;
    std::size_t bytes;
    const char* cut;
  };
  constexpr Case cases[] = {
      {"ﾌﾞﾙｰﾍﾞﾘｰｼﾞｬﾑﾄﾖｰｸﾞﾙﾄﾉﾊﾟﾌｪ", 20, "ﾌﾞﾙｰﾍﾞﾘｰｼﾞｬﾑﾄﾖｰｸﾞﾙﾄﾉ"},
      {"ﾌﾞﾙｰﾍﾞﾘｰｼﾞｬﾑﾄﾖｰｸﾞﾙﾄﾉﾊﾟﾌｪ", 21, "ﾌﾞﾙｰﾍﾞﾘｰｼﾞｬﾑﾄﾖｰｸﾞﾙﾄﾉ"},  // not "...ﾉﾊ"
      {"ﾌﾞﾙｰﾍﾞﾘｰｼﾞｬﾑﾄﾖｰｸﾞﾙﾄﾉﾊﾟﾌｪ", 22, "ﾌﾞﾙｰﾍﾞﾘｰｼﾞｬﾑﾄﾖｰｸﾞﾙﾄﾉﾊﾟ"},
      {"ｶﾞ", 1, ""},
      {"ｶﾞ", 2, "ｶﾞ"},
      {"ｼｮｸｴﾝ", 20, "ｼｮｸｴﾝ"},
  };
  for (const Case& c : cases) EXPECT_EQ(CutReading(c.reading, c.bytes), c.cut) << c.reading << " " << c.bytes;
}

TEST(FoodImport, ASmallTableOfThe2020Layout) {
  QTemporaryDir tmp;
  const std::string csv = WriteFile(tmp, "body.csv", OnDisk(GoodCsv()));
  std::vector<TFoodCompositionRow> rows;
  std::string error;
  ASSERT_TRUE(ReadFoodComposition(csv, rows, error)) << cp932::toUtf8(error);
  ASSERT_EQ(rows.size(), 3u);

  db::Database d(tmp.filePath("Kd.sqlite3").toStdString(), {true, 5000});
  kd::CreateTables(d);
  EXPECT_EQ(WriteFoods(d, rows), 3);

  struct Case {
    const char* code;
    const char* field;
    db::Value value;
  };
  const Case cases[] = {
      {"01001", fn::ShokuhinCode, "01001"},
      {"01001", fn::ShokuhinMeiYomi, "ｱﾏﾗﾝｻｽ"},
      {"01001", fn::ShokuhinGun, 1},
      {"01001", fn::HaikiRitsu, 0},
      {"01001", fn::Energy, 343},
      {"01001", fn::EnergyKJ, 1452},
      {"01001", fn::Suibun, "13.5"},
      {"01001", fn::Tanpakushitsu, "12.7"},
      {"01001", fn::Shishitsu, "6.0"},
      {"01001", fn::Toushitsu, "64.9"},
      {"01001", fn::Dou, "0.92"},
      {"01001", fn::RinKana, 540},
      {"01001", fn::Carotene, 2},
      {"01001", fn::AKouryoku, {}},  // "null" stays empty
      {"01001", fn::VitD, 0.5},       // vitamin D keeps its decimal
      {"01001", fn::VitE, "1.3"},
      {"01001", fn::Niacin, "1.0"},
      {"01001", fn::Yousan, 130},
      {"01001", fn::Souryou, "7.4"},
      {"01001", fn::Houwa, {}},       // the table has no fatty acids
      {"01001", fn::Suiyousei, {}},
      {"01001", fn::ShutsugenKaisuu, 0},
      {"01001", fn::EiyouKeisanF, 0},
      {"17012", fn::Natrium, 39000},  // beyond 16 bits
      {"17012", fn::ShokuenSoutouRyou, "99.1"},
      {"17012", fn::VitD, 2.5},
      {"17012", fn::ShokuhinMei, "<調味料類> (食塩類) 食塩"},  // blanks tidied
      {"17012", fn::ShisetsuShokuhinMei, "食塩"},
      {"01196", fn::Cholesterol, 64},  // "''64"
      {"01196", fn::Souryou, "14.0"},  // "14.0†"
      {"01196", fn::VitD, 1.5},
      // Cut to 54 bytes without splitting a character, and without the blank
      // the cut leaves at the end; the facility name is shortened to 40 in
      // its middle, so that the state at the end stays.
      {"01196", fn::ShokuhinMei, "こむぎ [即席めん類] 和風スタイル即席カップめん 油揚げ"},
      {"01196", fn::ShisetsuShokuhinMei, "こむぎ 調理後のめん (スープを残したもの)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Get(d, c.code, c.field), c.value) << c.code << " " << cp932::toUtf8(c.field) << " "
                                                << cp932::toUtf8(Get(d, c.code, c.field).toText());
}

TEST(FoodImport, ABrokenTableIsRefusedWithItsLine) {
  const std::string good = Line("01", "01001", "あわ 精白粒", "0", {});
  struct Case {
    const char* what;
    std::string bytes;  // CP932, written as UTF-8 unless raw
    bool exists;
    bool raw;
    const char* says;
  };
  const Case cases[] = {
      {"missing file", "", false, false, "を読めません"},
      {"empty file", "\r\n\r\n", true, false, "に食品がありません"},
      {"too few columns", good + "01,01002,2,あわ\r\n", true, false, "の 2 行目が読めません"},
      {"food number", good + Line("01", "1002", "あわ", "0", {}), true, false, "食品番号"},
      {"group", good + Line("x", "01002", "あわ", "0", {}), true, false, "分類番号"},
      {"value", good + Line("01", "01002", "あわ", "0", {"12a"}), true, false, "成分値 12a"},
      {"waste", good + Line("01", "01002", "あわ", "ten", {}), true, false, "廃棄率"},
      {"twice", good + good, true, false, "二度"},
      {"no name", Line("01", "01002", " ", "0", {}), true, false, "食品名がありません"},
      {"not UTF-8", Line("01", "01002", "あわ", "0", {}), true, true, "UTF-8"},
      // Values that do not fit their field are never cut or wrapped round.
      {"a text past its field", good + Line("01", "01002", "あわ", "0", At({{9, "1234.567"}})), true, false,
       "の 2 行目が読めません（10 列目の 蛋白質 の値 1234.567 が項目に収まりません"},
      {"an integer past its field", good + Line("01", "01002", "あわ", "0", At({{21, "25353431006309818280"}})), true,
       false, "の 2 行目が読めません（22 列目の ﾅﾄﾘｳﾑ の値 25353431006309818280 が項目に収まりません"},
      {"a waste rate past its field", good + Line("01", "01002", "あわ", "3000000000", {}), true, false,
       "の 2 行目が読めません（5 列目の 廃棄率 の値 3000000000 が項目に収まりません"},
  };
  for (const Case& c : cases) {
    QTemporaryDir tmp;
    std::string path = tmp.filePath("body.csv").toStdString();
    if (c.exists) path = WriteFile(tmp, "body.csv", c.raw ? c.bytes : cp932::toUtf8(c.bytes));
    std::vector<TFoodCompositionRow> rows;
    std::string error;
    EXPECT_FALSE(ReadFoodComposition(path, rows, error)) << c.what;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << cp932::toUtf8(error);
  }
}

TEST(NewDataFolder, MadeOnceWholeAndLeftAloneAfterwards) {
  testtools::TempHome settings;
  QTemporaryDir tmp;
  const std::string csv = WriteFile(tmp, "body.csv", OnDisk(GoodCsv()));
  const std::string shipped = tmp.filePath("data").toStdString();
  QDir().mkpath(QString::fromStdString(shipped + "/food"));
  fileio::writeAllAtomic(shipped + "/food/readme.txt", "x");
  const std::string dir = tmp.filePath("kdata/food").toStdString();

  std::string message;
  ASSERT_EQ(MakeDataFolder(dir, csv, shipped + "/food", message), TNewDataFolder::Made) << cp932::toUtf8(message);
  EXPECT_NE(message.find("食品 3 件"), std::string::npos);
  const std::string file = dir + "/" + kd::DataFileName;
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dir + "/readme.txt")));
  {
    db::Database d(file, {false, 5000});
    EXPECT_EQ(kd::SchemaDifference(d), "");
    EXPECT_EQ(Count(d, kd::Fd), 3);
    EXPECT_EQ(Count(d, kd::Ksysmas), 1);
    EXPECT_EQ(Count(d, kd::KsysDum), 1);
    EXPECT_EQ(Count(d, kd::ShokuSh), 1);
    EXPECT_EQ(Count(d, kd::KMoj), 0);
    EXPECT_EQ(Count(d, kd::NipponE6), 0);
    db::Query q(d, "SELECT \"食種名\", \"ｴﾈﾙｷﾞ-\", \"食種Link\" FROM \"ShokuSh\"");
    ASSERT_TRUE(q.step());
    EXPECT_EQ(q.column(0).text(), "一般食");
    EXPECT_EQ(q.column(1).text(), "2050");
    db::Query n(d, "SELECT \"食種Now\" FROM \"KsysDum\"");
    ASSERT_TRUE(n.step());
    EXPECT_EQ(n.column(0).intValue(), q.column(2).intValue());
  }
  // Nothing else beside it but the image folders: no work folder left.
  QStringList beside = QDir(tmp.filePath("kdata")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  beside.sort();
  EXPECT_EQ(beside, (QStringList{QStringLiteral("FoodBmp"), QStringLiteral("food")}));

  const QByteArray before = Digest(file);
  EXPECT_EQ(MakeDataFolder(dir, csv, shipped + "/food", message), TNewDataFolder::AlreadyThere);
  EXPECT_EQ(Digest(file), before);
}

TEST(NewDataFolder, ABrokenTableLeavesNothingBehind) {
  QTemporaryDir tmp;
  const std::string csv = WriteFile(tmp, "body.csv", OnDisk(GoodCsv() + "01,01999,1,broken\r\n"));
  const std::string dir = tmp.filePath("new/kdata/food").toStdString();
  std::string message;
  EXPECT_EQ(MakeDataFolder(dir, csv, "", message), TNewDataFolder::Failed);
  EXPECT_NE(message.find("の 5 行目が読めません"), std::string::npos) << cp932::toUtf8(message);
  EXPECT_FALSE(QFileInfo::exists(tmp.filePath("new")));
  EXPECT_EQ(MakeDataFolder(dir, tmp.filePath("none.csv").toStdString(), "", message), TNewDataFolder::Failed);
  EXPECT_FALSE(QFileInfo::exists(tmp.filePath("new")));
}

TEST(NewDataFolder, AnEmptyFolderIsFilledAndAnotherFolderLeftAsItIs) {
  QTemporaryDir tmp;
  const std::string csv = WriteFile(tmp, "body.csv", OnDisk(GoodCsv()));
  const std::string empty = tmp.filePath("empty").toStdString();
  QDir().mkpath(QString::fromStdString(empty));
  std::string message;
  EXPECT_EQ(MakeDataFolder(empty, csv, "", message), TNewDataFolder::Made) << cp932::toUtf8(message);
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(empty + "/" + kd::DataFileName)));

  const std::string other = tmp.filePath("other").toStdString();
  QDir().mkpath(QString::fromStdString(other));
  fileio::writeAllAtomic(other + "/mine.txt", "mine");
  EXPECT_EQ(MakeDataFolder(other, csv, "", message), TNewDataFolder::Failed);
  EXPECT_EQ(QDir(QString::fromStdString(other)).entryList(QDir::Files), QStringList{QStringLiteral("mine.txt")});
}

TEST(NewDataFolder, TheWholeFoodCompositionTable) {
  QTemporaryDir tmp;
  std::string dir;
  ASSERT_NO_FATAL_FAILURE(MakeWholeTableFolder(tmp, dir));
  db::Database d(dir + "/" + kd::DataFileName, {false, 5000});
  EXPECT_EQ(Count(d, kd::Fd), 2478);
  EXPECT_EQ(Get(d, "17012", fn::Natrium), db::Value(39000));
  EXPECT_EQ(Get(d, "01001", fn::Energy), db::Value(343));
  EXPECT_EQ(Get(d, "18039", fn::ShokuhinGun), db::Value(18));  // the last line

  // Every food has a reading the food index can find it by: half-width
  // katakana within the field's 20 bytes, never a kana cut from its mark.
  db::Query q(d, "SELECT \"食品ｺ-ﾄﾞ\", \"食品名読み\", \"食品名\", \"施設食品名\" FROM \"Fd\"");
  int foods = 0;
  while (q.step()) {
    ++foods;
    const std::string code(q.columnText(0)), reading(q.columnText(1));
    EXPECT_FALSE(reading.empty()) << code;
    EXPECT_LE(reading.size(), 20u) << code;
    for (unsigned char b : reading) EXPECT_TRUE(b >= 0xA6 && b <= 0xDF) << code << " " << cp932::toUtf8(reading);
    if (!reading.empty()) {
      EXPECT_NE(static_cast<unsigned char>(reading.front()), 0xDE) << code;
    }
    // No name ends in the blank a cut to its size may leave.
    for (int n : {2, 3}) {
      const std::string name(q.columnText(n));
      EXPECT_TRUE(name.empty() || name.back() != ' ') << code << " " << cp932::toUtf8(name);
    }
  }
  EXPECT_EQ(foods, 2478);
  struct Case {
    const char* code;
    const char* reading;  // the whole reading, or how it begins
    bool whole;
  };
  const Case cases[] = {
      {"17012", "ｼｮｸｴﾝ", true},      // 食塩, read by the analyser
      {"03032", "ｶﾝｹﾞﾝ", false},     // 還元水あめ
      {"13051", "ﾋﾄﾁﾁ", true},       // 人乳: a guess, as the README says
      {"01001", "ｱﾏﾗﾝｻｽ", true},     // a name in kana keeps the reading it had
      {"11115", "ﾌﾞﾀ", true},
  };
  for (const Case& c : cases) {
    const std::string reading = Get(d, c.code, fn::ShokuhinMeiYomi).toText();
    if (c.whole) {
      EXPECT_EQ(reading, c.reading) << c.code << " " << cp932::toUtf8(reading);
    } else {
      EXPECT_EQ(reading.rfind(c.reading, 0), 0u) << c.code << " " << cp932::toUtf8(reading);
    }
  }
  EXPECT_EQ(Get(d, "01171", fn::ShisetsuShokuhinMei), db::Value("こむぎ プレミックス粉 天ぷら用 バッター"));
}

// A dietitian picks a food by its facility name: no two foods of a new data
// folder share one. The foods below shared one (or both names) when the name
// was only cut to its field; they now read as listed.
TEST(NewDataFolder, EveryFoodHasAFacilityNameOfItsOwn) {
  QTemporaryDir tmp;
  std::string dir;
  ASSERT_NO_FATAL_FAILURE(MakeWholeTableFolder(tmp, dir));
  db::Database d(dir + "/" + kd::DataFileName, {false, 5000});
  db::Query q(d, "SELECT \"食品ｺ-ﾄﾞ\", \"施設食品名\" FROM \"Fd\"");
  std::map<std::string, std::string> byName;
  int foods = 0;
  while (q.step()) {
    ++foods;
    const std::string code(q.columnText(0)), name(q.columnText(1));
    EXPECT_LE(name.size(), 40u) << code;
    EXPECT_FALSE(name.empty()) << code;
    EXPECT_EQ(cp932::cutBytes(name, name.size()), name) << code << ": cut inside a character";
    const auto [at, fresh] = byName.emplace(name, code);
    EXPECT_TRUE(fresh) << code << " and " << at->second << " are both " << cp932::toUtf8(name);
  }
  EXPECT_EQ(foods, 2478);
  EXPECT_EQ(byName.size(), 2478u);
  struct Case {
    const char* code;
    const char* facility;
  };
  const Case cases[] = {
      {"10060", "(いわし類) 缶詰 水煮"},  // sardine and mackerel were both "缶詰 水煮"
      {"10164", "(さば類) 缶詰 水煮"},
      {"01045", "こむぎ 手延そうめん･手延ひやむぎ 乾"},  // 312 kcal, and 119 kcal boiled
      {"01046", "こむぎ 手延そうめん･手延ひやむぎ ゆで"},
      {"11037", "うし リブロース 脂身つき 生"},  // raw, grilled, boiled
      {"11038", "うし リブロース 脂身つき 焼き"},
      {"11039", "うし リブロース 脂身つき ゆで"},
      // Eleven instant noodles were all "こむぎ [即席めん類] 中華スタイル即席カッ".
      {"01060", "こむぎ 焼き 乾 (添付調味料等を含むもの)"},
      {"01061", "こむぎ 非油 乾 (添付調味料を含むもの)"},
      {"01191", "こむぎ しょ 乾 (添付調味料等を含むもの)"},
      {"01192", "こむぎ 油揚 しょ 調理後のめん (したもの)"},
      {"01193", "こむぎ 塩味 乾 (添付調味料等を含むもの)"},
      {"01194", "こむぎ 油揚 塩味 調理後のめん (したもの)"},
      {"01195", "こむぎ 中華 非油 調理後のめん (したもの)"},
      {"01200", "こむぎ 油揚 しょ 調理後全体 (含むもの)"},
      {"01201", "こむぎ 油揚 塩味 調理後全体 (含むもの)"},
      {"01202", "こむぎ 調理後全体 (添付調味料等含むもの)"},
      {"01203", "こむぎ 中華 非油揚 調理後全体 (含むもの)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Get(d, c.code, fn::ShisetsuShokuhinMei), db::Value(c.facility)) << c.code;
}

TEST(FoodImport, GreenAndYellowVegetablesByTheirCarotene) {
  struct Case {
    const char* group;
    const char* code;
    const char* carotene;  // beta-carotene equivalent, ug per 100 g
    int greenYellow;       // "食品群s"
  };
  const Case cases[] = {
      {"06", "06267", "4200", 1},  // spinach
      {"06", "06061", "24", 0},    // cabbage
      {"06", "06999", "600", 1},   // the threshold itself
      {"06", "06998", "null", 0},
      {"07", "07999", "1000", 0},  // a fruit is never a vegetable bin
  };
  std::string csv;
  for (const Case& c : cases) csv += Line(c.group, c.code, "たべもの", "0", At({{38, c.carotene}}));
  QTemporaryDir tmp;
  std::vector<TFoodCompositionRow> rows;
  std::string error;
  ASSERT_TRUE(ReadFoodComposition(WriteFile(tmp, "body.csv", OnDisk(csv)), rows, error)) << cp932::toUtf8(error);
  db::Database d(tmp.filePath("Kd.sqlite3").toStdString(), {true, 5000});
  kd::CreateTables(d);
  ASSERT_EQ(WriteFoods(d, rows), int(std::size(cases)));
  for (const Case& c : cases) EXPECT_EQ(Get(d, c.code, fn::ShokuhinGunS), db::Value(c.greenYellow)) << c.code;
}

// Integer fields take a value with decimals rounded a half away from zero, as
// every figure of the program is rounded; vitamin D is a real field and keeps
// what the table gives.
TEST(FoodImport, IntegerFieldsRoundAHalfAwayFromZeroAndVitaminDKeepsItsDecimals) {
  struct Case {
    const char* code;
    const char* value;  // the same text in the energy and the vitamin D column
    db::Value energy;   // "ｴﾈﾙｷﾞ-", an integer field
    db::Value vitD;     // "D", a real field
  };
  const Case cases[] = {
      {"01901", "0.5", 1, 0.5},   {"01902", "2.5", 3, 2.5},     {"01903", "3.5", 4, 3.5},
      {"01904", "1.49", 1, 1.49}, {"01905", "0.1", 0, 0.1},     {"01906", "110.0", 110, 110.0},
      {"01907", "null", {}, {}},  {"01908", "(0)", 0, 0.0},
  };
  std::string csv;
  for (const Case& c : cases) csv += Line("01", c.code, "たべもの", "0", At({{6, c.value}, {40, c.value}}));
  QTemporaryDir tmp;
  std::vector<TFoodCompositionRow> rows;
  std::string error;
  ASSERT_TRUE(ReadFoodComposition(WriteFile(tmp, "body.csv", OnDisk(csv)), rows, error)) << cp932::toUtf8(error);
  db::Database d(tmp.filePath("Kd.sqlite3").toStdString(), {true, 5000});
  kd::CreateTables(d);
  ASSERT_EQ(WriteFoods(d, rows), int(std::size(cases)));
  for (const Case& c : cases) {
    EXPECT_EQ(Get(d, c.code, fn::Energy), c.energy) << c.value;
    const db::Value vitD = Get(d, c.code, fn::VitD);
    EXPECT_EQ(vitD, c.vitD) << c.value;
    if (!c.vitD.isNull()) {
      EXPECT_EQ(vitD.kind(), db::Value::Kind::Real) << c.value;
    }
  }
}

// A name cut to its field's size where a blank parts two words ends at the
// word before it, never in the blank.
TEST(FoodImport, NamesCutAtTheirSizeEndWithoutABlank) {
  struct Case {
    const char* code;
    const char* name;
    const char* standard;  // "食品名", 54 bytes
    const char* facility;  // "施設食品名", 40 bytes
  };
  const Case cases[] = {
      // The facility name is shortened in its middle, so its last word, the state, stays.
      {"01171", "こむぎ [小麦粉] プレミックス粉 天ぷら用 バッター", "こむぎ [小麦粉] プレミックス粉 天ぷら用 バッター",
       "こむぎ プレミックス粉 天ぷら用 バッター"},
      {"01902", "<穀類> こむぎ [即席めん類] 中華スタイル即席カップめん 油揚げ 調理後",
       "<穀類> こむぎ [即席めん類] 中華スタイル即席カップめん", "こむぎ 中華スタイル即席カ 油揚げ 調理後"},
  };
  std::string csv;
  for (const Case& c : cases) csv += Line("01", c.code, c.name, "0", {});
  QTemporaryDir tmp;
  std::vector<TFoodCompositionRow> rows;
  std::string error;
  ASSERT_TRUE(ReadFoodComposition(WriteFile(tmp, "body.csv", OnDisk(csv)), rows, error)) << cp932::toUtf8(error);
  db::Database d(tmp.filePath("Kd.sqlite3").toStdString(), {true, 5000});
  kd::CreateTables(d);
  ASSERT_EQ(WriteFoods(d, rows), int(std::size(cases)));
  for (const Case& c : cases) {
    EXPECT_EQ(Get(d, c.code, fn::ShokuhinMei), db::Value(c.standard)) << c.code;
    EXPECT_EQ(Get(d, c.code, fn::ShisetsuShokuhinMei), db::Value(c.facility)) << c.code;
  }
}
