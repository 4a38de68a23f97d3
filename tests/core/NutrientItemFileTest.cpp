// The nutrient item file that ships beside the program, read by the program's
// own reader: its items must be the food table's value fields in their order,
// and their targets the matching fields of the diet-type table.
#include "core/records/KMBKonEiyou.h"
#include "platform/Cp932.h"
#include "platform/FileIo.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// "Fd" fields 1..63 and "ShokuSh" fields 1..70, in table order.
const char* const kFdFields[] = {
    "", "食品ｺ-ﾄﾞ", "施設食品名", "食品名読み", "食品名", "食品群", "食品群s", "SCODE1", "廃棄率", "ｴﾈﾙｷﾞ-",
    "ｴﾈﾙｷﾞ-KJ", "水分", "蛋白質", "脂質", "糖質", "灰分", "ﾅﾄﾘｳﾑ", "ｶﾘｳﾑ", "ｶﾙｼｳﾑ", "ﾏｸﾞﾈｼｳﾑ", "ﾘﾝ", "鉄",
    "亜鉛", "銅", "ﾏﾝｶﾞﾝ", "ﾚﾁﾉｰﾙ", "ｶﾛﾃﾝ", "A効力", "D", "E", "K", "B1", "B2", "ﾅｲｱｼﾝ", "B6", "B12", "葉酸",
    "ﾊﾟﾝﾄﾃﾝ酸", "C", "飽和", "一価", "多価", "ｺﾚｽﾃﾛｰﾙ", "水溶性", "不溶性", "総量", "食塩相当量", "E1", "E2",
    "E3", "仕入先1", "仕入先2", "単価1", "単価2", "平均単価", "当期仕入先", "出現回数", "栄養計算Ｆ",
    "施設食品分類", "施設食品メモ", "MEMO", "PRINTF", "Y1", "Y2"};
// As in kFdFields, the empty entry 0 makes the index equal the field number, so index 20 is energy
// and 23 is protein. A name left out or moved here would shift the ones after it and let a wrong
// target column compare as right.
const char* const kShokuShFields[] = {
    "", "食種Link", "食種名", "作成日", "親食種", "交換ﾉ-ﾄﾞメモ", "交換食品メモ", "交換量メモ", "食種メモ", "年齢",
    "性別", "身長", "体重", "病態", "一日", "朝", "昼", "夕", "材料費", "食品総量", "ｴﾈﾙｷﾞ-", "水分", "塩分",
    "蛋白質", "脂質", "糖質", "繊維", "A", "D", "E", "K", "B1", "B2", "ﾅｲｱｼﾝ", "B6", "葉酸", "B12", "ﾋﾞｵﾁﾝ",
    "ﾊﾟﾝﾄﾃﾝ酸", "C", "ｶﾙｼｳﾑ", "鉄", "りん", "ﾏｸﾞﾈｼｳﾑ", "ｶﾘｳﾑ", "銅", "ﾖｳ素", "ﾏﾝｶﾞﾝ", "ｾﾚﾝ", "亜鉛", "ｸﾛﾑ",
    "ﾓﾘﾌﾞﾃﾞﾝ", "食種使用flg", "flg1", "flg2", "予備1", "予備2", "選択栄養項目", "食札食種ｺﾒﾝﾄ", "魚介類",
    "肉類", "卵類", "豆.豆製品", "乳.乳製品", "緑黄色野菜", "他の野菜", "果実", "穀類", "いも類", "砂糖類",
    "油脂類"};
// 63 and 70 fields plus the empty entry 0. The sizes catch a dropped name, not two swapped ones.
static_assert(std::size(kFdFields) == 64 && std::size(kShokuShFields) == 71);

// The food-table field an item reads -> the diet-type target field of the same
// nutrient, where the diet type has one.
struct Target { const char* fd; const char* shokush; };
// Keyed by the exact food-table spelling. The names differ for "ﾘﾝ"/"りん", "A効力"/"A", "総量"/"繊維" and
// "食塩相当量"/"塩分". The 27 pairs leave 11 of the 38 items, such as energy in kJ, ash and cholesterol,
// that must have no target.
constexpr Target kTargets[] = {
    {"ｴﾈﾙｷﾞ-", "ｴﾈﾙｷﾞ-"}, {"水分", "水分"}, {"蛋白質", "蛋白質"}, {"脂質", "脂質"}, {"糖質", "糖質"},
    {"ｶﾘｳﾑ", "ｶﾘｳﾑ"},     {"ｶﾙｼｳﾑ", "ｶﾙｼｳﾑ"}, {"ﾏｸﾞﾈｼｳﾑ", "ﾏｸﾞﾈｼｳﾑ"}, {"ﾘﾝ", "りん"}, {"鉄", "鉄"},
    {"亜鉛", "亜鉛"},     {"銅", "銅"},     {"ﾏﾝｶﾞﾝ", "ﾏﾝｶﾞﾝ"}, {"A効力", "A"}, {"D", "D"}, {"E", "E"},
    {"K", "K"},           {"B1", "B1"},     {"B2", "B2"},     {"ﾅｲｱｼﾝ", "ﾅｲｱｼﾝ"}, {"B6", "B6"}, {"B12", "B12"},
    {"葉酸", "葉酸"},     {"ﾊﾟﾝﾄﾃﾝ酸", "ﾊﾟﾝﾄﾃﾝ酸"}, {"C", "C"}, {"総量", "繊維"}, {"食塩相当量", "塩分"},
};

// The item file's name is held in CP932, so it is converted before it joins the UTF-8 path of the
// source folder.
std::string itemFile() { return std::string(ORTALIN_SOURCE_DIR) + "/data/" + cp932::toUtf8(NutrientItemFileName); }

class NutrientItemFile : public ::testing::Test {};

}  // namespace

TEST_F(NutrientItemFile, IsCp932WithCrLf) {
  std::string bytes;
  ASSERT_TRUE(fileio::readAll(itemFile(), bytes));
  bool ok = true;
  const std::string utf8 = cp932::toUtf8(bytes);
  // These three bytes are U+FFFD in UTF-8, the character that stands in for input that cannot be
  // decoded.
  EXPECT_EQ(utf8.find("\xEF\xBF\xBD"), std::string::npos) << "not CP932";
  // The converted text is thrown away; what counts is the flag, which shows whether each character
  // has a CP932 form to go back to.
  cp932::fromUtf8(utf8, &ok);
  EXPECT_TRUE(ok);
  // Stops at each line feed and looks one byte back. Testing p > 0 first keeps a line feed at byte
  // 0 from reading before the string.
  for (std::size_t p = 0; (p = bytes.find('\n', p)) != std::string::npos; ++p)
    ASSERT_TRUE(p > 0 && bytes[p - 1] == '\r') << "line end at byte " << p;
  // Together with the loop above, the last line must end in CR LF too.
  EXPECT_EQ(bytes.back(), '\n');
}

// Item i stands for food-table field i + 8: item 1 reads field 9 (energy in kcal) and item 38
// reads field 46 (salt equivalent).
TEST_F(NutrientItemFile, ItemsAreTheFoodTableFieldsInOrder) {
  ASSERT_TRUE(LoadNutrientItems(itemFile()));
  ASSERT_EQ(EiyouItemCount(), 38);
  ASSERT_EQ(nutrientItems().EiyouItemNames1.size(), 38u);
  const std::set<std::string> units = {"kcal", "kJ", "g", "mg", "μg"};
  std::set<int> targets;
  std::set<std::string> names;
  for (int i = 1; i <= 38; ++i) {
    const char* fdName = kFdFields[i + 8];
    // The name list counts from 0, while the field list on the next check is indexed by the item
    // number itself.
    EXPECT_EQ(nutrientItems().EiyouItemNames1[static_cast<std::size_t>(i - 1)], fdName) << i;
    EXPECT_EQ(nutrientItems().EiyouItemValue1[static_cast<std::size_t>(i)], i + 8) << i;
    EXPECT_FALSE(EiyouItemName(i).empty()) << i;
    // insert() reports false in its second part when the name is already in the set, which is how
    // a duplicate shows up.
    EXPECT_TRUE(names.insert(EiyouItemName(i)).second) << "item names must differ: " << i;
    EXPECT_FALSE(EiyouItemLabelOf(i).empty()) << i;
    // size() counts bytes, not characters, so the limit of 4 is one of bytes.
    EXPECT_LE(EiyouItemLabelOf(i).size(), 4u) << i;
    EXPECT_TRUE(units.count(EiyouItemUnitOf(i))) << i << " " << EiyouItemUnitOf(i);
    EXPECT_GE(EiyouItemDecimalsOf(i), 0) << i;
    EXPECT_LE(EiyouItemDecimalsOf(i), 2) << i;
    EXPECT_EQ(nutrientItems().EiyouItemColB[static_cast<std::size_t>(i)], 0) << i;

    // The target field is the diet type's field of the same nutrient, or none.
    const int col = EiyouItemColAOf(i);
    // Stays null when no pair names this field, and that decides which of the two checks below
    // applies.
    const char* want = nullptr;
    for (const auto& t : kTargets)
      if (std::string(t.fd) == fdName) want = t.shokush;
    // An item without a counterpart must carry column 0. The loop then moves on, since 0 is
    // outside the range of target fields asserted below.
    if (!want) {
      EXPECT_EQ(col, 0) << i << " " << fdName;
      continue;
    }
    // An ASSERT, because the next line uses the column as an index into kShokuShFields.
    ASSERT_TRUE(col >= shokush::FoodTotal && col <= shokush::LastTarget) << i;
    EXPECT_STREQ(kShokuShFields[col], want) << i;
    // Two items writing to one target field would overwrite each other's target, so a repeated
    // column fails.
    EXPECT_TRUE(targets.insert(col).second) << "target field used twice: " << col;
  }
  EXPECT_EQ(EiyouItemUnitOf(1), "kcal");
  EXPECT_EQ(EiyouItemUnitOf(2), "kJ");
}

TEST_F(NutrientItemFile, TheStandardSelectionListsTheMainNutrients) {
  ASSERT_TRUE(LoadNutrientItems(itemFile()));
  const TEiyouSelRec r = EiKoumokuStrParse(EiKoumokuStdBuiltIn);
  // Slots holding no positive item number are passed over, so the comparison covers the names and
  // their order but not the empty slots.
  std::vector<std::string> listed;
  for (int item : r.Items)
    if (item > 0) listed.push_back(EiyouItemName(item));
  const std::vector<std::string> want = {
      "エネルギー", "水分", "たんぱく質", "脂質", "炭水化物", "ナトリウム", "カリウム", "カルシウム", "リン",
      "鉄", "ビタミンA", "ビタミンB1", "ビタミンB2", "ビタミンC", "コレステロール", "食物繊維総量", "食塩相当量"};
  EXPECT_EQ(listed, want);
}
