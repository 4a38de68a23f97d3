// A food's code is what the menus' ingredient lines name it by: a code
// change carries the lines after a question with the count (and the food
// index follows), a code another food has is refused in Japanese, and a food
// that lines use is not deleted.
#include "core/data/FoodCodeUse.h"
#include "core/data/FoodIdx.h"
#include "foundation/basic/DbErrorText.h"
#include "foundation/data/PbasicTable.h"
#include "evaluation/foods/KSeiBunMas.h"
#include "tests/common/ModalHelper.h"
#include "tests/evaluation/FoodsFixture.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

const std::vector<foodstest::Food> kFoods = {
    {"17047", "ウスターソース類　中濃ソース", 17, "129"},
    {"17012", "食塩", 17, "0"},
    {"01088", "こめ　［水稲めし］　精白米　うるち米", 1, "156"},
};

int linesOf(const char* table, const char* code) {
  db::Query q(dataModule().KD1, std::string("SELECT count(*) FROM \"") + table + "\" WHERE \"食品ｺ-ﾄﾞ\" = ?");
  q.bind(1, db::Value(std::string(code)));
  q.step();
  return static_cast<int>(q.columnInt(0));
}

// Lines of 17047: two in modules, two in day menus, one in a person menu.
void addLines() {
  const std::pair<const char*, int> uses[] = {{"KMojs", 2}, {"KDays", 2}, {"KkjDays", 1}};
  for (auto [table, n] : uses)
    for (int i = 0; i < n; ++i) {
      db::Query q(dataModule().KD1, std::string("INSERT INTO \"") + table + "\" (\"Link\", \"使用量\", \"食品ｺ-ﾄﾞ\") VALUES (1, 10, '17047')");
      q.run();
    }
  db::Query other(dataModule().KD1, "INSERT INTO \"KDays\" (\"Link\", \"使用量\", \"食品ｺ-ﾄﾞ\") VALUES (1, 150, '01088')");
  other.run();
}

int allLines(const char* code) { return linesOf("KMojs", code) + linesOf("KDays", code) + linesOf("KkjDays", code); }

void changeCode(const char* from, const char* to) {
  ASSERT_TRUE(TableLocate(dataModule().TblFd, "食品ｺ-ﾄﾞ", from));
  dataModule().TblFd.edit();
  dataModule().TblFd.fieldByName("食品ｺ-ﾄﾞ").setAsString(to);
}

}  // namespace

TEST(FoodCodeChange, TheLinesFollowTheCodeOnYesOnly) {
  struct Case {
    Dialogs::MsgAnswer answer;
    int linesOld, linesNew;
    const char* foodCode;  // the code the food has afterwards
  };
  const Case cases[] = {{Dialogs::No, 5, 0, "17047"}, {Dialogs::Yes, 0, 5, "17999"}};
  foodstest::FoodFolder folder(kFoods);
  addLines();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer == Dialogs::Yes ? "yes" : "no");
    Dialogs::clearHistory();
    changeCode("17047", "17999");
    Dialogs::setNextAnswer(c.answer);
    try {
      dataModule().TblFd.post();
    } catch (const ActionCancelled&) {
      dataModule().TblFd.cancel();
    }
    ASSERT_EQ(Dialogs::history().size(), 1u);
    EXPECT_EQ(Dialogs::history()[0].text,
              "食品ｺ-ﾄﾞ「17047」は、献立の材料 5 件で使われています。材料のｺ-ﾄﾞも「17999」に変更しますか？");
    EXPECT_EQ(allLines("17047"), c.linesOld);
    EXPECT_EQ(allLines("17999"), c.linesNew);
    EXPECT_EQ(allLines("01088"), 1);
    EXPECT_EQ(folder.stored(c.foodCode, "ｴﾈﾙｷﾞ-"), 129);
    EXPECT_GE(FoodIdxOfCode(c.foodCode), 0);  // the food search finds it under its code
  }
}

TEST(FoodCodeChange, ACodeAnotherFoodHasIsRefusedInJapanese) {
  foodstest::FoodFolder folder(kFoods);
  addLines();
  changeCode("17047", "17012");
  try {
    dataModule().TblFd.post();
    ADD_FAILURE() << "a code of another food was posted";
  } catch (const std::exception& e) {
    EXPECT_EQ(DbErrorText(e), "このデ－タは既に登録済みです。");
  }
  dataModule().TblFd.cancel();
  EXPECT_EQ(allLines("17047"), 5);
  EXPECT_GE(FoodIdxOfCode("17047"), 0);
}

TEST(FoodCodeChange, AFoodThatLinesUseIsNotDeleted) {
  foodstest::FoodFolder folder(kFoods);
  addLines();
  ASSERT_TRUE(TableLocate(dataModule().TblFd, "食品ｺ-ﾄﾞ", "17047"));
  try {
    dataModule().TblFd.deleteRecord();
    ADD_FAILURE() << "a food that lines use was deleted";
  } catch (const std::exception& e) {
    EXPECT_EQ(DbErrorText(e), "食品ｺ-ﾄﾞ「17047」は、献立の材料 5 件で使われているため、削除できません。");
  }
  EXPECT_EQ(folder.stored("17047", "ｴﾈﾙｷﾞ-"), 129);
  // A food no line uses goes.
  ASSERT_TRUE(TableLocate(dataModule().TblFd, "食品ｺ-ﾄﾞ", "17012"));
  dataModule().TblFd.deleteRecord();
  EXPECT_EQ(folder.stored("17012", "ｴﾈﾙｷﾞ-"), -1);
}

// いいえ to the code question when the master closes is no error: nothing is
// shown but the question, the edit is cancelled and nothing stays pending.
TEST(FoodCodeChange, NoToTheQuestionWhenTheMasterClosesCancelsTheEditSilently) {
  foodstest::FoodFolder folder(kFoods);
  addLines();
  Dialogs::clearHistory();
  testtools::onModal([](QWidget* d) {
    changeCode("17047", "17999");
    Dialogs::setNextAnswer(Dialogs::No);
    static_cast<TKSeiBunMasF*>(d)->RetBtn->click();
  });
  EXPECT_NO_THROW(TKSeiBunMasF::Present(Dialogs::Request{}));
  ASSERT_EQ(Dialogs::history().size(), 1u);  // the question alone, no error box
  EXPECT_EQ(dataModule().TblFd.state(), db::TableState::Browse);
  EXPECT_EQ(allLines("17047"), 5);
  EXPECT_TRUE(TableLocate(dataModule().TblFd, "食品ｺ-ﾄﾞ", "17047"));
  EXPECT_FALSE(TableLocate(dataModule().TblFd, "食品ｺ-ﾄﾞ", "17999"));
}
