// The loaders of the food values, the diet types and the reference rows on a
// small data file made by the test, with the tables in their specified field
// order.
#include "core/nutrients/KonEiy.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The field order matters as much as the names: a field's number is its place in its table counted
// from 1, and the tests insert and read by that number. Many nutrient columns are TEXT because
// they can hold marks as well as numbers, such as "Tr" or "(0.4)". Moving a column means
// renumbering the rows inserted below.
constexpr const char* kSchema =
    "CREATE TABLE \"Fd\" ("
    "\"食品ｺ-ﾄﾞ\" TEXT NOT NULL PRIMARY KEY,"
    "\"施設食品名\" TEXT,"
    "\"食品名読み\" TEXT,"
    "\"食品名\" TEXT,"
    "\"食品群\" INTEGER,"
    "\"食品群s\" INTEGER,"
    "\"SCODE1\" TEXT,"
    "\"廃棄率\" INTEGER,"
    "\"ｴﾈﾙｷﾞ-\" INTEGER,"
    "\"ｴﾈﾙｷﾞ-KJ\" INTEGER,"
    "\"水分\" TEXT,"
    "\"蛋白質\" TEXT,"
    "\"脂質\" TEXT,"
    "\"糖質\" TEXT,"
    "\"灰分\" TEXT,"
    "\"ﾅﾄﾘｳﾑ\" INTEGER,"
    "\"ｶﾘｳﾑ\" INTEGER,"
    "\"ｶﾙｼｳﾑ\" INTEGER,"
    "\"ﾏｸﾞﾈｼｳﾑ\" INTEGER,"
    "\"ﾘﾝ\" INTEGER,"
    "\"鉄\" TEXT,"
    "\"亜鉛\" TEXT,"
    "\"銅\" TEXT,"
    "\"ﾏﾝｶﾞﾝ\" TEXT,"
    "\"ﾚﾁﾉｰﾙ\" INTEGER,"
    "\"ｶﾛﾃﾝ\" INTEGER,"
    "\"A効力\" INTEGER,"
    "\"D\" INTEGER,"
    "\"E\" TEXT,"
    "\"K\" INTEGER,"
    "\"B1\" TEXT,"
    "\"B2\" TEXT,"
    "\"ﾅｲｱｼﾝ\" TEXT,"
    "\"B6\" TEXT,"
    "\"B12\" TEXT,"
    "\"葉酸\" INTEGER,"
    "\"ﾊﾟﾝﾄﾃﾝ酸\" TEXT,"
    "\"C\" INTEGER,"
    "\"飽和\" TEXT,"
    "\"一価\" TEXT,"
    "\"多価\" TEXT,"
    "\"ｺﾚｽﾃﾛｰﾙ\" INTEGER,"
    "\"水溶性\" TEXT,"
    "\"不溶性\" TEXT,"
    "\"総量\" TEXT,"
    "\"食塩相当量\" TEXT,"
    "\"E1\" TEXT,"
    "\"E2\" TEXT,"
    "\"E3\" TEXT,"
    "\"仕入先1\" INTEGER,"
    "\"仕入先2\" INTEGER,"
    "\"単価1\" REAL,"
    "\"単価2\" REAL,"
    "\"平均単価\" REAL,"
    "\"当期仕入先\" INTEGER,"
    "\"出現回数\" INTEGER,"
    "\"栄養計算Ｆ\" INTEGER,"
    "\"施設食品分類\" INTEGER,"
    "\"施設食品メモ\" TEXT,"
    "\"MEMO\" TEXT,"
    "\"PRINTF\" INTEGER,"
    "\"Y1\" INTEGER,"
    "\"Y2\" INTEGER"
    ");"
    "CREATE TABLE \"ShokuSh\" ("
    "\"食種Link\" INTEGER PRIMARY KEY AUTOINCREMENT,"
    "\"食種名\" TEXT,"
    "\"作成日\" TEXT,"
    "\"親食種\" TEXT,"
    "\"交換ﾉ-ﾄﾞメモ\" TEXT,"
    "\"交換食品メモ\" TEXT,"
    "\"交換量メモ\" TEXT,"
    "\"食種メモ\" TEXT,"
    "\"年齢\" INTEGER,"
    "\"性別\" INTEGER,"
    "\"身長\" REAL,"
    "\"体重\" REAL,"
    "\"病態\" TEXT,"
    "\"一日\" INTEGER,"
    "\"朝\" INTEGER,"
    "\"昼\" INTEGER,"
    "\"夕\" INTEGER,"
    "\"材料費\" REAL,"
    "\"食品総量\" REAL,"
    "\"ｴﾈﾙｷﾞ-\" TEXT,"
    "\"水分\" TEXT,"
    "\"塩分\" TEXT,"
    "\"蛋白質\" TEXT,"
    "\"脂質\" TEXT,"
    "\"糖質\" TEXT,"
    "\"繊維\" TEXT,"
    "\"A\" TEXT,"
    "\"D\" TEXT,"
    "\"E\" TEXT,"
    "\"K\" TEXT,"
    "\"B1\" TEXT,"
    "\"B2\" TEXT,"
    "\"ﾅｲｱｼﾝ\" TEXT,"
    "\"B6\" TEXT,"
    "\"葉酸\" TEXT,"
    "\"B12\" TEXT,"
    "\"ﾋﾞｵﾁﾝ\" TEXT,"
    "\"ﾊﾟﾝﾄﾃﾝ酸\" TEXT,"
    "\"C\" TEXT,"
    "\"ｶﾙｼｳﾑ\" TEXT,"
    "\"鉄\" TEXT,"
    "\"りん\" TEXT,"
    "\"ﾏｸﾞﾈｼｳﾑ\" TEXT,"
    "\"ｶﾘｳﾑ\" TEXT,"
    "\"銅\" TEXT,"
    "\"ﾖｳ素\" TEXT,"
    "\"ﾏﾝｶﾞﾝ\" TEXT,"
    "\"ｾﾚﾝ\" TEXT,"
    "\"亜鉛\" TEXT,"
    "\"ｸﾛﾑ\" TEXT,"
    "\"ﾓﾘﾌﾞﾃﾞﾝ\" TEXT,"
    "\"食種使用flg\" INTEGER,"
    "\"flg1\" INTEGER,"
    "\"flg2\" INTEGER,"
    "\"予備1\" INTEGER,"
    "\"予備2\" INTEGER,"
    "\"選択栄養項目\" TEXT,"
    "\"食札食種ｺﾒﾝﾄ\" TEXT,"
    "\"魚介類\" REAL,"
    "\"肉類\" REAL,"
    "\"卵類\" REAL,"
    "\"豆.豆製品\" REAL,"
    "\"乳.乳製品\" REAL,"
    "\"緑黄色野菜\" REAL,"
    "\"他の野菜\" REAL,"
    "\"果実\" REAL,"
    "\"穀類\" REAL,"
    "\"いも類\" REAL,"
    "\"砂糖類\" REAL,"
    "\"油脂類\" REAL"
    ");"
    "CREATE TABLE \"NipponE6\" ("
    "\"年齢CD\" TEXT NOT NULL PRIMARY KEY,"
    "\"活動\" TEXT,"
    "\"性別\" TEXT,"
    "\"年齢V\" INTEGER,"
    "\"年齢\" TEXT,"
    "\"身長基準\" TEXT,"
    "\"体重基準\" TEXT,"
    "\"基礎代謝基準値\" TEXT,"
    "\"ｴﾈﾙｷﾞ-\" TEXT,"
    "\"蛋白質\" TEXT,"
    "\"脂肪EG比\" TEXT,"
    "\"A\" TEXT,"
    "\"D\" TEXT,"
    "\"E\" TEXT,"
    "\"K\" TEXT,"
    "\"B1\" TEXT,"
    "\"B2\" TEXT,"
    "\"ﾅｲｱｼﾝ\" TEXT,"
    "\"B6\" TEXT,"
    "\"葉酸\" TEXT,"
    "\"B12\" TEXT,"
    "\"ﾋﾞｵﾁﾝ\" TEXT,"
    "\"ﾊﾟﾝﾄﾃﾝ酸\" TEXT,"
    "\"C\" TEXT,"
    "\"ｶﾙｼｳﾑ\" TEXT,"
    "\"鉄\" TEXT,"
    "\"りん\" TEXT,"
    "\"ﾏｸﾞﾈｼｳﾑ\" TEXT,"
    "\"ｶﾘｳﾑ\" TEXT,"
    "\"銅\" TEXT,"
    "\"ﾖｳ素\" TEXT,"
    "\"ﾏﾝｶﾞﾝ\" TEXT,"
    "\"ｾﾚﾝ\" TEXT,"
    "\"亜鉛\" TEXT,"
    "\"ｸﾛﾑ\" TEXT,"
    "\"ﾓﾘﾌﾞﾃﾞﾝ\" TEXT"
    ");"
    "CREATE TABLE \"SGun6\" ("
    "\"年齢CD\" TEXT NOT NULL PRIMARY KEY,"
    "\"活動\" TEXT,"
    "\"性別\" TEXT,"
    "\"年齢V\" INTEGER,"
    "\"年齢\" TEXT,"
    "\"乳.乳製品\" INTEGER,"
    "\"卵類\" INTEGER,"
    "\"魚介類\" INTEGER,"
    "\"肉類\" INTEGER,"
    "\"豆.豆製品\" INTEGER,"
    "\"緑黄色野菜\" INTEGER,"
    "\"他の野菜\" INTEGER,"
    "\"いも類\" INTEGER,"
    "\"果実\" INTEGER,"
    "\"穀類\" INTEGER,"
    "\"砂糖類\" INTEGER,"
    "\"油脂類\" INTEGER"
    ");";

// GoogleTest builds a new fixture object for each test, so each one starts with its own folder and
// empty tables. The nutrient items, diet types and reference rows are reached through free
// functions and are not part of the fixture; SetUp reloads the items, and the tests load the rest
// themselves.
class NutrientTables : public ::testing::Test {
 protected:
  void SetUp() override {
    db.open(dir.filePath("Kd.sqlite3").toStdString(), {true, 5000});
    db.exec(kSchema);
    // Three items are enough here. The sixth value is the food-table field and the seventh the
    // diet-type target field, so items 1, 2 and 3 take their targets from fields 20, 23 and 22 of
    // "ShokuSh".
    LoadNutrientItemsFromText(
        "*** 2\r\n"
        "01,エネルギー,ｴﾈﾙ,kcal,0,9,20,0\r\n"
        "02,たんぱく質,蛋白,g,1,10,23,0\r\n"
        "03,食塩相当量,塩分,g,1,11,22,0\r\n");
  }

  // Inserts one row given by field numbers.
  void insert(const char* table, std::initializer_list<std::pair<int, db::Value>> fields) {
    // The names come from the schema of the open database, so the rows below can be written as
    // field numbers. Numbers count from 1 and the schema's list from 0, hence the - 1.
    const auto& schema = db.schema(table);
    std::string names, marks;
    for (const auto& f : fields) {
      // Quoting is required: names such as "ｴﾈﾙｷﾞ-" and "乳.乳製品" hold characters that a bare SQL
      // name may not.
      names += (names.empty() ? "" : ",") + db::quoteIdent(schema.fields[static_cast<std::size_t>(f.first - 1)].name);
      marks += marks.empty() ? "?" : ",?";
    }
    db::Query q(db, "INSERT INTO " + db::quoteIdent(table) + " (" + names + ") VALUES (" + marks + ")");
    // Parameters are numbered from 1, in the order in which the names and marks were joined.
    // Fields not listed stay NULL.
    int i = 1;
    for (const auto& f : fields) q.bind(i++, f.second);
    q.run();
  }

  // Declared before db on purpose: members are destroyed in reverse order, so the database is
  // closed before its folder is removed.
  QTemporaryDir dir;
  db::Database db;
};

}  // namespace

TEST_F(NutrientTables, FoodValuesFromTheFoodTable) {
  // Field 47 holds 1.5 and field 51 holds 12, so that a loader reading item 39 from the wrong
  // place gives a visibly different number.
  insert("Fd", {{1, "01088"}, {2, "ご飯"}, {5, 1}, {6, 0}, {8, 0}, {9, 156}, {10, 663}, {12, "2.5"}, {46, "0"},
                {47, "1.5"}, {51, 12}, {57, 0}});
  // Exercises the text forms of a value: "Tr" must read as 0, "(0.4)" as 0.4, and an empty string
  // stands in the salt field.
  insert("Fd", {{1, "06267"}, {5, 6}, {6, 1}, {8, 10}, {9, 18}, {12, "2.2"}, {21, "Tr"}, {13, "(0.4)"},
                {46, ""}, {57, 0}});
  // Flag 1 in field 57 keeps this food out of the sums although it has a large salt value.
  insert("Fd", {{1, "17012"}, {5, 17}, {9, 0}, {46, "99.5"}, {57, 1}});
  insert("Fd", {{1, "99001"}});  // every other field NULL

  TFoodValueCache cache;
  // An entry that is not in the table shows that a load replaces what the cache held instead of
  // adding to it.
  cache.Put(TFoodValues{.Code = "old"});
  EXPECT_EQ(FoodValueCacheLoad(db, cache), 4);
  EXPECT_EQ(cache.Find("old"), nullptr);
  const TFoodValues* rice = cache.Find("01088");
  ASSERT_NE(rice, nullptr);
  EXPECT_EQ(rice->Group, 1);
  // The bin is derived, not stored: group 1 goes to bin 9. The spinach below has group 6 with
  // "食品群s" 1 and goes to bin 6.
  EXPECT_EQ(rice->Bin, 9);
  EXPECT_DOUBLE_EQ(rice->Field(9), 156);
  EXPECT_DOUBLE_EQ(rice->Field(10), 663);
  EXPECT_DOUBLE_EQ(rice->Field(12), 2.5);
  EXPECT_DOUBLE_EQ(rice->Item[39], 1.5);  // item 39 is field 47, never the supplier of field 51
  const TFoodValues* spinach = cache.Find("06267");
  ASSERT_NE(spinach, nullptr);
  EXPECT_EQ(spinach->Bin, 6);
  EXPECT_EQ(spinach->Waste, 10);
  EXPECT_DOUBLE_EQ(spinach->Field(21), 0);
  EXPECT_DOUBLE_EQ(spinach->Field(13), 0.4);
  EXPECT_EQ(cache.Find("17012")->CalcFlag, 1);
  // A row with no group belongs to bin 0, the one for foods outside the bins.
  EXPECT_EQ(cache.Find("99001")->Bin, 0);

  // Two good foods, one flagged out of the sums, one whose values are NULL, and a code that the
  // cache does not know. The last must be passed over without failing the sum.
  const std::vector<TEiyouLine> lines = {{"01088", 150}, {"06267", 50}, {"17012", 2}, {"99001", 10}, {"x", 5}};
  TEiyouRec r;
  ZaiLinesEiyouCal(cache, lines, r);
  // Values are per 100 g: 150 g of rice gives 1.5 × 156 = 234 and 50 g of spinach 0.5 × 18 = 9, so
  // 243 kcal.
  EXPECT_FLOAT_EQ(r[1], 1.5f * 156 + 0.5f * 18);
  EXPECT_FLOAT_EQ(r[4], 1.5f * 2.5f + 0.5f * 2.2f);
  EXPECT_FLOAT_EQ(r[38], 0);  // the salt is left out
  EXPECT_FLOAT_EQ(r[39], 2.25f);
  // Just the rice has a value in field 47: 1.5 × 1.5 = 2.25.
  EXPECT_FLOAT_EQ(r[40], 210);
  // Slot 40 holds the grams summed: 150 + 50 + 10 = 210. The food with NULL values still weighs;
  // the 2 g of flagged salt and the 5 g of the unknown code do not count.
  EXPECT_FLOAT_EQ(r[41], 10);
  // Slot 41 is bin 0 and bin b follows at 41 + b. The 10 g of the food without a group land here,
  // the spinach (bin 6) in 47 and the rice (bin 9) in 50.
  EXPECT_FLOAT_EQ(r[47], 50);
  EXPECT_FLOAT_EQ(r[50], 150);

  // A posted row is read again; a deleted one leaves the cache.
  db.exec("UPDATE \"Fd\" SET \"ｴﾈﾙｷﾞ-\" = 160, \"食品群\" = 2 WHERE \"食品ｺ-ﾄﾞ\" = '01088'");
  // Refreshing one code must also derive its bin again, from group 2 to bin 10, and not just copy
  // the new energy value.
  EXPECT_TRUE(FoodValueCacheRefresh(db, cache, "01088"));
  EXPECT_DOUBLE_EQ(cache.Find("01088")->Item[1], 160);
  EXPECT_EQ(cache.Find("01088")->Bin, 10);
  insert("Fd", {{1, "01001"}, {9, 343}});
  // A code that the cache does not hold yet is added by the same call.
  EXPECT_TRUE(FoodValueCacheRefresh(db, cache, "01001"));
  db.exec("DELETE FROM \"Fd\" WHERE \"食品ｺ-ﾄﾞ\" = '06267'");
  // False tells that the row is gone; the cached entry must go with it, or the food would still be
  // summed.
  EXPECT_FALSE(FoodValueCacheRefresh(db, cache, "06267"));
  EXPECT_EQ(cache.Find("06267"), nullptr);
  // Four foods loaded, one added and one dropped.
  EXPECT_EQ(cache.Size(), 4u);
  // A code is a bound value, never SQL.
  EXPECT_FALSE(FoodValueCacheRefresh(db, cache, "x' OR '1'='1"));
  EXPECT_EQ(cache.Size(), 4u);
}

// Since fields are read by number, a table with other fields in those places would give wrong
// values without any error. The loaders must throw, and must do so before they touch what was
// loaded earlier.
TEST_F(NutrientTables, ATableInAnotherFieldOrderIsRefused) {
  db::Database other;
  other.open(dir.filePath("other.sqlite3").toStdString(), {true, 5000});
  other.exec("CREATE TABLE \"Fd\" (\"食品ｺ-ﾄﾞ\" TEXT, \"食品群\" INTEGER, \"ｴﾈﾙｷﾞ-\" INTEGER);"
             "INSERT INTO \"Fd\" VALUES ('01088', 1, 156);"
             "CREATE TABLE \"ShokuSh\" (\"食種Link\" INTEGER, \"食種名\" TEXT);");
  TFoodValueCache cache;
  cache.Put(TFoodValues{.Code = "kept"});
  EXPECT_THROW(FoodValueCacheLoad(other, cache), db::Error);
  // The old entry survives, so the refusal came before the cache was emptied.
  EXPECT_NE(cache.Find("kept"), nullptr);
  // This overload takes rows already read. Entry 0 of a row is unused, so 1 is the link and 2 the
  // name.
  ShokuShCacheLoad({TShokuShRow{{"", "1", "kept"}}});
  EXPECT_THROW(ShokuShCacheLoad(other), db::Error);
  EXPECT_EQ(dietTypes().ShokuShNames, std::vector<std::string>{"kept"});
  EXPECT_THROW(NipponE6Load(other, "2210"), db::Error);  // no such table
  EXPECT_FALSE(NipponE6Load(other, ""));                  // an empty code looks nothing up
}

TEST_F(NutrientTables, DietTypesFromTheirTable) {
  // Link 7 is inserted before link 3, so that the order checked below cannot come from the order
  // of insertion.
  insert("ShokuSh", {{1, 7}, {2, "軟菜食"}, {9, 75}, {10, 2}, {14, 100}, {15, 30}, {16, 40}, {17, 20},
                     {20, "1600"}, {22, "6.5"}, {23, "60"}, {52, 0}, {56, 1}, {57, "011031"}, {59, 80.0}});
  insert("ShokuSh", {{1, 3}, {2, "常食"}, {4, "基本"}, {9, 40}, {10, 1}, {11, 170.5}, {12, 62.0}, {14, 0},
                     {15, 30}, {16, 40}, {17, 30}, {18, 420.0}, {19, 1300.0}, {20, "2200"}, {52, 1}, {56, 2}});
  EXPECT_EQ(ShokuShCacheLoad(db), 2);
  EXPECT_EQ(dietTypes().ShokuShNames, (std::vector<std::string>{"常食", "軟菜食"}));  // in "食種Link" order
  EXPECT_EQ(dietTypes().ShokuShCache[0].Link, 3);
  EXPECT_EQ(dietTypes().ShokuShCache[0].Parent, "基本");
  EXPECT_TRUE(dietTypes().ShokuShCache[0].InUse);
  EXPECT_FALSE(dietTypes().ShokuShCache[1].InUse);
  EXPECT_EQ(dietTypes().ShokuShCache[1].SelStr, "011031");

  // Meal 2 takes field 16: 40 percent, so 0.4.
  EXPECT_DOUBLE_EQ(ShokuShMealRatio("常食", 2), 0.4);
  // Meal 4 has no field of its own in the table. Its share is what the other three leave: 100 - 30
  // - 40 - 20 = 10 percent.
  EXPECT_DOUBLE_EQ(ShokuShMealRatio("軟菜食", 4), 0.1);
  TEiyouRec t;
  // Returns the share of meal 3, 20 percent, and fills the record with the targets scaled by it:
  // 1600 × 0.2 = 320, 60 × 0.2 = 12 and 6.5 × 0.2 = 1.3.
  EXPECT_DOUBLE_EQ(ShoyouryouMealGet(2, "軟菜食", 3, t), 0.2);
  EXPECT_FLOAT_EQ(t[1], 320);
  EXPECT_FLOAT_EQ(t[2], 12);
  EXPECT_FLOAT_EQ(t[3], 1.3f);
  // Slot 42 is bin 1, fed by field 59: 80 × 0.2 = 16.
  EXPECT_FLOAT_EQ(t[42], 16);

  // The requirement parameters of a cursor's current row.
  db::Table table(db, "ShokuSh");
  table.open();
  // The cursor has to stand on the row first, because ShoyouryuMRead takes the current row and is
  // given no key.
  ASSERT_TRUE(table.locate("食種名", {db::Value("常食")}));
  const TShoyouryuM m = ShoyouryuMRead(table);
  EXPECT_EQ(m.Name, "常食");
  // Sex 1 and age 40 give "2110", where the same age with sex 2 gives the "2210" used in the
  // reference test; the second digit is the sex.
  EXPECT_EQ(m.AgeCode, "2110");
  EXPECT_FLOAT_EQ(m.Height, 170.5f);
  EXPECT_FLOAT_EQ(m.Weight, 62);
  EXPECT_EQ(m.Day, 0);
  EXPECT_EQ(m.Hiru, 40);
  EXPECT_DOUBLE_EQ(m.MaterialCost, 420);
  EXPECT_FLOAT_EQ(m.FoodTotal, 1300);
}

TEST_F(NutrientTables, ReferenceRowsByAgeCode) {
  // A cell may hold two numbers joined by "*". Fields 9 and 12 yield the first one, 1800 and 600,
  // while field 11 yields the middle, (20 + 25) / 2 = 22.5. Text that is no number, as in field
  // 13, reads as 0.
  insert("NipponE6", {{1, "2210"}, {2, "2"}, {3, "2"}, {6, "158"}, {9, "1800*2000"}, {10, "50"}, {11, "20*25"},
                      {12, "600*1500"}, {13, "abc"}, {36, "25"}});
  insert("SGun6", {{1, "2210"}, {6, 200}, {8, 60}, {17, 15}});
  // MakeAgeCode must build exactly the key "2210" of the inserted rows, or the lookup would find
  // nothing.
  EXPECT_TRUE(NipponE6Load(db, MakeAgeCode(2, 2, 40)));
  EXPECT_FLOAT_EQ(nutrientItems().RefIntake[6], 158);
  EXPECT_FLOAT_EQ(nutrientItems().RefIntake[9], 1800);
  EXPECT_FLOAT_EQ(nutrientItems().RefIntake[11], 22.5f);
  EXPECT_FLOAT_EQ(nutrientItems().RefIntake[12], 600);
  EXPECT_FLOAT_EQ(nutrientItems().RefIntake[13], 0);
  EXPECT_FLOAT_EQ(nutrientItems().RefIntake[36], 25);
  EXPECT_TRUE(SGun6Load(db, "2210"));
  EXPECT_EQ(nutrientItems().RefGroupAmount[6], 200);
  EXPECT_EQ(nutrientItems().RefGroupAmount[8], 60);
  EXPECT_EQ(nutrientItems().RefGroupAmount[17], 15);
  // Field 7 was left NULL in the row and reads as 0.
  EXPECT_EQ(nutrientItems().RefGroupAmount[7], 0);

  // No such row, or no age code (an unset age): everything 0.
  EXPECT_FALSE(NipponE6Load(db, "1101"));
  // The 1800 of the earlier load must not survive a failed lookup, or another person's reference
  // would be shown.
  EXPECT_FLOAT_EQ(nutrientItems().RefIntake[9], 0);
  // Loaded again, so that the failing call after it has real amounts to clear.
  EXPECT_TRUE(SGun6Load(db, "2210"));
  EXPECT_FALSE(SGun6Load(db, MakeAgeCode(2, 2, 0)));
  EXPECT_EQ(nutrientItems().RefGroupAmount[6], 0);
}
