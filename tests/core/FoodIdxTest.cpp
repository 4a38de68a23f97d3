#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstring>
#include <tuple>

#include "core/data/FoodIdx.h"
#include "core/data/FoodValueCache.h"
#include "tests/common/MenuDbFixture.h"
#include "tests/common/TestTools.h"

using namespace testtools;

namespace {

void setStdName(MenuDbFixture& f, const std::string& code, const std::string& name, const std::string& memo) {
  db::Query q(f.db, "UPDATE \"Fd\" SET \"食品名\" = ?, \"施設食品メモ\" = ?, \"PRINTF\" = 2, \"廃棄率\" = 15 WHERE \"食品ｺ-ﾄﾞ\" = ?");
  q.bind(1, db::Value(name)).bind(2, db::Value(memo)).bind(3, db::Value(code));
  q.run();
}

int storedCount(MenuDbFixture& f, const std::string& code) {
  db::Query q(f.db, "SELECT \"出現回数\" FROM \"Fd\" WHERE \"食品ｺ-ﾄﾞ\" = ?");
  q.bind(1, db::Value(code));
  return q.step() ? static_cast<int>(q.columnInt(0)) : -1;
}

class FoodIndex : public ::testing::Test {
 protected:
  void SetUp() override {
    f.addFood("06132", "だいこん", 6, "ﾀﾞｲｺﾝ", 3);
    f.addFood("01088", "ごはん", 1, "ｺﾞﾊﾝ", 5);
    f.addFood("17012", "食塩", 17, "ｼｮｸｴﾝ", 0);
    f.addFood("10154", "さば", 10, "ｻﾊﾞ", 2);
    f.addFood("10155", "さば", 10, "ｻﾊﾞ", 0);  // the same facility name twice
    setStdName(f, "01088", "こめ［水稲めし］精白米うるち米、水稲穀粒を炊いたもの（標準）", "炊飯器で炊いた米の飯、標準的な水加減");
    BuildFoodIndex(*f.food);
  }
  MenuDbFixture f;
};

TEST_F(FoodIndex, OneEntryPerRowInCodeOrder) {
  ASSERT_EQ(foodIndex().FoodIdxCount, 5);
  ASSERT_EQ(foodIndex().FoodIdx.size(), 6u);
  EXPECT_EQ(foodIndex().FoodIdx[5], TFoodIdxRec{});
  const char* order[] = {"01088", "06132", "10154", "10155", "17012"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(foodIndex().FoodIdx[static_cast<std::size_t>(i)].Code.str(), order[i]) << i;
  const TFoodIdxRec& rice = foodIndex().FoodIdx[0];
  EXPECT_EQ(rice.Group, 1);
  EXPECT_EQ(rice.Reading.str(), "ｺﾞﾊﾝ");
  EXPECT_EQ(rice.StdName.str(), "こめ［水稲めし］精白米うるち米、水稲穀粒を炊い");  // 46 bytes
  EXPECT_EQ(rice.Memo.str(), "炊飯器で炊いた米の飯、標");                          // 24 bytes
  EXPECT_EQ(rice.UseCount, 5);
  EXPECT_EQ(rice.PrintFlag, 2);
  EXPECT_EQ(rice.WasteRate, 0);  // only FoodEntryRead reads it
  EXPECT_EQ(rice.Position, 0);
}

TEST_F(FoodIndex, Lookups) {
  struct Case {
    const char* code;
    int position;
  };
  const Case cases[] = {{"10154", 2}, {"17012", 4}, {"10154 ", -1}, {"1015", -1}, {"", -1}, {"99999", -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(FoodIdxOfCode(c.code), c.position) << c.code;
    const TFoodIdxRec e = FoodEntryFind(c.code);
    EXPECT_EQ(e.Code.str(), c.position < 0 ? "" : c.code) << c.code;
    EXPECT_EQ(e.Position, c.position < 0 ? 0 : c.position) << c.code;
  }
  EXPECT_EQ(FoodCodeOfName("さば"), "10154");
  EXPECT_EQ(FoodCodeOfName("さば "), "");
  EXPECT_EQ(FoodIdxOfReading("ｻﾊﾞ"), 2);
  EXPECT_EQ(FoodIdxOfReading("ｻﾊﾞ", 3), 3);
  EXPECT_EQ(FoodIdxOfReading("ｻﾊﾞ", 4), -1);
  EXPECT_EQ(FoodIdxOfReading("ｼｮｸ"), 4);
  EXPECT_EQ(FoodIdxOfReading(""), -1);
  EXPECT_EQ(FoodEntryGet(3).Position, 3);

  const TFoodIdxRec read = FoodEntryRead(*f.food, "01088");
  EXPECT_EQ(read.FacilityName.str(), "ごはん");
  EXPECT_EQ(read.WasteRate, 15);
  EXPECT_EQ(read.SCode.str(), "");
  EXPECT_EQ(f.food->fieldByName("食品ｺ-ﾄﾞ").asString(), "01088");
  EXPECT_EQ(FoodEntryRead(*f.food, "00000"), TFoodIdxRec{});
}

// An edited row updates the entry of its own food even after rows were
// inserted in front of it (positions have moved); a new row waits for the
// next build.
TEST_F(FoodIndex, EditedRowsUpdateTheirOwnEntry) {
  db::Table& fd = *f.food;
  fd.beforePost = [](db::Table& t) { FoodIdxRowPosting(t); };
  fd.append();
  fd.fieldByName("食品ｺ-ﾄﾞ").setAsString("01001");
  fd.fieldByName("施設食品名").setAsString("アマランサス");
  fd.post();
  EXPECT_EQ(foodIndex().FoodIdxCount, 5);
  EXPECT_EQ(FoodIdxOfCode("01001"), -1);

  ASSERT_TRUE(fd.locate("食品ｺ-ﾄﾞ", {db::Value("10154")}));
  EXPECT_EQ(fd.recNo(), 4);  // one further down than its entry
  fd.edit();
  fd.fieldByName("施設食品名").setAsString("まさば");
  fd.fieldByName("食品名読み").setAsString("ﾏｻﾊﾞ");
  fd.post();
  EXPECT_EQ(foodIndex().FoodIdx[2].FacilityName.str(), "まさば");
  EXPECT_EQ(foodIndex().FoodIdx[2].Reading.str(), "ﾏｻﾊﾞ");
  EXPECT_EQ(foodIndex().FoodIdx[3].FacilityName.str(), "さば");
  EXPECT_EQ(foodIndex().FoodIdx[1].FacilityName.str(), "だいこん");

  // Uses counted during the run survive a rename; a count the edit sets wins.
  const int radish = FoodIdxOfCode("06132");
  const std::int32_t counted = foodIndex().FoodIdx[static_cast<std::size_t>(radish)].UseCount + 2;
  foodIndex().FoodIdx[static_cast<std::size_t>(radish)].UseCount = counted;
  TFoodIdxRec e = FoodEntryFind("06132");
  e.FacilityName = "大根";
  e.Reading = "ﾀﾞｲｺﾝ2";
  EXPECT_TRUE(FoodNamesSave(fd, e));
  EXPECT_EQ(foodIndex().FoodIdx[1].FacilityName.str(), "大根");
  EXPECT_EQ(FoodEntryRead(fd, "06132").Reading.str(), "ﾀﾞｲｺﾝ2");
  EXPECT_EQ(foodIndex().FoodIdx[static_cast<std::size_t>(radish)].UseCount, counted);
  EXPECT_EQ(SaveFoodUseCounts(fd), 1);
  EXPECT_EQ(FoodEntryRead(fd, "06132").UseCount, counted);
  ASSERT_TRUE(fd.locate("食品ｺ-ﾄﾞ", {db::Value("06132")}));
  fd.edit();
  fd.fieldByName("出現回数").setAsInteger(40);
  fd.post();
  EXPECT_EQ(foodIndex().FoodIdx[static_cast<std::size_t>(radish)].UseCount, 40);
  e.Code = "77777";
  EXPECT_FALSE(FoodNamesSave(fd, e));
  fd.beforePost = nullptr;
}

// A renamed food keeps its place, its code and its count; of two foods of one
// name only the code's own entry changes, and an unknown code changes nothing.
TEST_F(FoodIndex, ARenameChangesTheNamesOfTheCodesEntryAlone) {
  const std::vector<TFoodIdxRec> before = foodIndex().FoodIdx;
  const int mackerel = FoodIdxOfCode("10155");
  ASSERT_TRUE(FoodIdxRename("10155", "ごまさば", "ｺﾞﾏｻﾊﾞ"));
  for (int i = 0; i < foodIndex().FoodIdxCount; ++i) {
    TFoodIdxRec want = before[static_cast<std::size_t>(i)];
    if (i == mackerel) {
      want.FacilityName = "ごまさば";
      want.Reading = "ｺﾞﾏｻﾊﾞ";
    }
    EXPECT_EQ(foodIndex().FoodIdx[static_cast<std::size_t>(i)], want) << i;
  }
  EXPECT_EQ(FoodCodeOfName("さば"), "10154");
  EXPECT_EQ(FoodCodeOfName("ごまさば"), "10155");
  const std::vector<TFoodIdxRec> renamed = foodIndex().FoodIdx;
  EXPECT_FALSE(FoodIdxRename("77777", "なし", "ﾅｼ"));
  EXPECT_FALSE(FoodIdxRename("", "なし", "ﾅｼ"));
  EXPECT_EQ(foodIndex().FoodIdx, renamed);
}

// Use counts raised and reset during the run reach the table, 0 included,
// and the next start sees them.
TEST(FoodIndexCounts, WrittenBackAndReadAtTheNextStart) {
  QTemporaryDir dir;
  const std::string folder = dir.path().toStdString();
  {
    MenuDbFixture f(folder);
    f.addFood("01088", "ごはん", 1, "ｺﾞﾊﾝ", 5);
    f.addFood("06132", "だいこん", 6, "ﾀﾞｲｺﾝ", 3);
    f.addFood("17012", "食塩", 17, "ｼｮｸｴﾝ", 0);
    BuildFoodIndex(*f.food);
    foodIndex().FoodIdx[static_cast<std::size_t>(FoodIdxOfCode("01088"))].UseCount = 0;
    foodIndex().FoodIdx[static_cast<std::size_t>(FoodIdxOfCode("17012"))].UseCount += 4;
    EXPECT_EQ(SaveFoodUseCounts(*f.food), 2);
    EXPECT_EQ(SaveFoodUseCounts(*f.food), 0);  // nothing changed since
    EXPECT_EQ(storedCount(f, "06132"), 3);
  }
  MenuDbFixture again(folder);
  BuildFoodIndex(*again.food);
  EXPECT_EQ(FoodEntryFind("01088").UseCount, 0);
  EXPECT_EQ(FoodEntryFind("06132").UseCount, 3);
  EXPECT_EQ(FoodEntryFind("17012").UseCount, 4);
}

// The data module reads the food table once: the index and the values for
// the sums come out as the two reads it replaces made them, entry for entry
// and byte for byte, on rows that the two orders of the codes (the cursor's
// CP932 order and the stored bytes' order) sort differently and with values
// that need the field rules (reals, blanks, texts that are no numbers).
TEST(FoodTableLoad, GivesWhatTheIndexBuildAndTheValueLoadGave) {
  MenuDbFixture f;
  f.addFood("01088", "ごはん", 1, "ｺﾞﾊﾝ", 5);
  f.addFood("Ａ1", "全角の食品", 6, "ｾﾞﾝｶｸ", 2);  // before "あ1" in CP932 order, after it in byte order
  f.addFood("あ1", "かなの食品", 7, "ｶﾅ", 0);
  f.addFood("a1", "小文字", 2, "", 1);
  f.addFood("17012", "食塩", 17, "ｼｮｸｴﾝ", 0);
  f.addFood(std::string("\x81\x7F"), "読めないコード", 3, "", 0);  // no CP932 character: kept as bytes
  db::Query edit(f.db,
                 "UPDATE \"Fd\" SET \"食品群\" = ?, \"施設食品分類\" = ?, \"PRINTF\" = ?, \"出現回数\" = ?, \"SCODE1\" = ?,"
                 " \"施設食品メモ\" = ?, \"ｴﾈﾙｷﾞ-\" = ?, \"蛋白質\" = ?, \"廃棄率\" = ?, \"栄養計算Ｆ\" = ?, \"食品群s\" = ?"
                 " WHERE \"食品ｺ-ﾄﾞ\" = ?");
  struct Row {
    const char* code;
    db::Value group, cls, print, uses, scode, memo, kcal, protein, waste, calc, groupS;
  };
  const Row rows[] = {
      {"01088", 1, 2.5, 3.5, 7, "S1", "メモ", 156, "2.5", 0, 0, 0},
      {"Ａ1", 6, db::Value(), db::Value(), 2, db::Value(), db::Value(), "Tr", "(0.4)", 10, 1, 1},
      {"あ1", 7, " 4 ", "5.0", -3, "", "とても長い施設食品のメモで二十四バイトを越えるもの", "-", "(Tr)", 25, 0, 2},
      {"17012", 17, 0, 1, 0, "S2", db::Value(), 0, db::Value(), db::Value(), db::Value(), db::Value()},
  };
  for (const Row& r : rows) {
    edit.reset();
    edit.bindAll({r.group, r.cls, r.print, r.uses, r.scode, r.memo, r.kcal, r.protein, r.waste, r.calc, r.groupS,
                  db::Value(r.code)});
    edit.run();
  }

  BuildFoodIndex(*f.food);
  const std::vector<TFoodIdxRec> built(foodIndex().FoodIdx.begin(), foodIndex().FoodIdx.begin() + foodIndex().FoodIdxCount);
  TFoodValueCache loaded;
  ASSERT_EQ(FoodValueCacheLoad(f.db, loaded), 6);

  std::vector<TFoodIdxRec> entries;
  TFoodValueCache values;
  ASSERT_EQ(FoodTableLoad(f.db, entries, values), 6);
  EXPECT_EQ(entries, built);
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries[0].Code.str(), "01088");  // the cursor's order
  EXPECT_EQ(entries[3].Code.str(), "Ａ1");
  EXPECT_EQ(entries[4].Code.str(), "あ1");
  ASSERT_EQ(values.Size(), loaded.Size());
  for (std::size_t i = 0; i < values.Size(); ++i) {
    const TFoodValues& a = values.Foods()[i];
    const TFoodValues& b = loaded.Foods()[i];
    EXPECT_EQ(a.Code, b.Code) << i;
    EXPECT_EQ(std::tie(a.Group, a.GroupS, a.Waste, a.CalcFlag, a.Bin), std::tie(b.Group, b.GroupS, b.Waste, b.CalcFlag, b.Bin))
        << a.Code;
    EXPECT_EQ(std::memcmp(a.Item.data(), b.Item.data(), sizeof a.Item), 0) << a.Code;
    EXPECT_EQ(values.Find(b.Code), &values.Foods()[i]) << b.Code;
  }
  EXPECT_EQ(loaded.Foods()[3].Code, "あ1");  // the stored bytes' order
  EXPECT_EQ(loaded.Foods()[4].Code, "Ａ1");

  // A food field that is no number stops both ways alike, and changes nothing.
  db::Query bad(f.db, "UPDATE \"Fd\" SET \"食品群\" = 'x' WHERE \"食品ｺ-ﾄﾞ\" = '17012'");
  bad.run();
  f.food->close();
  EXPECT_THROW(BuildFoodIndex(*f.food), db::Error);
  EXPECT_THROW(FoodTableLoad(f.db, entries, values), db::Error);
  EXPECT_EQ(entries, built);
  EXPECT_EQ(values.Size(), 6u);
}

}  // namespace
