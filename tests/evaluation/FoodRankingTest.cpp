// The food ranking over a small index (order, ties, used foods first, the
// group and the search text), the finish of the often-used food editor in
// the food table and in the index, and the print question.
#include "evaluation/foods/KseShoEd.h"

#include "core/data/FoodIdx.h"
#include "core/data/FoodValueCache.h"
#include "evaluation/foods/KSeiBunMas.h"
#include "foundation/controls/NewCtrls.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/QtSjis.h"
#include "platform/SettingsDir.h"
#include "tests/evaluation/FoodsFixture.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Checks the food ranking, the rules for use counts and page counts, and the often-used food
// editor. The ranking tests fill the shared food index and a value cache of their own from one
// list, then compare the codes FoodRanking returns. The editor tests build a food folder first,
// open the form on it and look at the list, the stored table, the index and the settings after a
// finish or a close. Ranking rows hold positions in the index, not codes, so the order of the list
// counts.
struct IndexFood {
  const char* code;
  const char* facility;
  const char* standard;
  int group;
  double kcal;
  int uses;
};

// Twelve foods: three share 300 kcal, one used food has little energy.
constexpr IndexFood kFoods[] = {
    {"01001", "ごはん", "こめ めし", 1, 168, 0},   {"01002", "もち", "もち米", 1, 300, 2},
    {"01003", "パン", "食パン", 1, 300, 0},        {"02001", "いも", "じゃがいも", 2, 50, 7},
    {"02002", "ポテト", "じゃがいも フライ", 2, 300, 0}, {"04001", "豆腐", "木綿豆腐", 4, 72, 1},
    {"06001", "玉ねぎ", "たまねぎ", 6, 33, 0},      {"06002", "人参", "にんじん", 6, 37, 0},
    {"10001", "鮭", "しろさけ", 10, 124, 0},        {"10002", "鯖", "まさば", 10, 211, 0},
    {"11001", "豚肉", "ぶた もも", 11, 171, 0},     {"17001", "塩", "食塩", 17, -1, 0},
};

// Index and cache are filled from kFoods in the same order, so a position in the index is also a
// place in that list: 0 is 01001, 1 is 01002.
class Ranking : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<TFoodIdxRec> entries;
    for (const IndexFood& f : kFoods) {
      TFoodIdxRec e;
      e.Code = f.code;
      e.FacilityName = f.facility;
      e.StdName = f.standard;
      e.Group = static_cast<std::uint8_t>(f.group);
      e.UseCount = f.uses;
      entries.push_back(e);
      TFoodValues v;
      v.Code = f.code;
      // The slot has to be the one that ask() names in its Item, or the ranking would sort by
      // values that were not set here.
      v.Item[1] = f.kcal;
      values_.Put(v);
    }
    FoodIndexAssign(entries);
  }

  // Turns the positions in the ranking rows back into codes, so the expected lists can be read
  // without counting places.
  std::vector<std::string> codes(const TFoodRankAsk& ask) const {
    std::vector<std::string> out;
    for (const TFoodRankRow& r : FoodRanking(ask, values_)) out.push_back(foodIndex().FoodIdx[std::size_t(r.Food)].Code.str());
    return out;
  }
  TFoodValueCache values_;
};

// Group 0 means every food group. The other defaults leave used foods unfavoured and the names
// unsearched, so a case names just what it tests.
TFoodRankAsk ask(bool descending, int max, bool usedFirst = false, int group = 0, const char* search = "") {
  TFoodRankAsk a;
  a.Item = 1;
  a.Descending = descending;
  a.Max = max;
  a.UsedFirst = usedFirst;
  a.Group = group;
  a.Search = search;
  return a;
}

using Codes = std::vector<std::string>;

TEST_F(Ranking, OrderCountsTiesAndFilters) {
  struct Case {
    const char* what;
    TFoodRankAsk ask;
    Codes codes;
  };
  // Descending drops 06001 with 33 and 17001 with -1 from the twelve. Ascending gives one row more
  // than Max and leaves out only 01002, the last of the three with 300. With used foods first,
  // value still decides inside each part: 04001 with 72 and one use stands before 02001 with 50
  // and seven.
  const Case cases[] = {
      {"descending, Max 10: ten rows, ties in index order",
       ask(true, 10),
       {"01002", "01003", "02002", "10002", "11001", "01001", "10001", "04001", "02001", "06002"}},
      {"ascending, Max 10: eleven rows, ties in reverse index order, the negative value first",
       ask(false, 10),
       {"17001", "06001", "06002", "02001", "04001", "10001", "01001", "11001", "10002", "02002", "01003"}},
      {"used foods first, a used food of 50 kcal before every other",
       ask(true, 5, true),
       {"01002", "04001", "02001", "01003", "02002"}},
      {"one food group", ask(true, 10, false, 1), {"01002", "01003", "01001"}},
      {"the search text in a facility name", ask(true, 10, false, 0, "ポテト"), {"02002"}},
      {"the search text in a standard name", ask(true, 10, false, 0, "いも"), {"02002", "02001"}},
  };
  for (const Case& c : cases) EXPECT_EQ(codes(c.ask), c.codes) << c.what;
}

TEST_F(Ranking, ValuesAreThePer100gValuesOfTheItem) {
  const std::vector<TFoodRankRow> rows = FoodRanking(ask(true, 3), values_);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_DOUBLE_EQ(rows[0].Value, 300);
  // Position 1 is 01002, the first of the three foods with 300 kcal, as ties keep index order when
  // descending.
  EXPECT_EQ(rows[0].Food, 1);
}

TEST(RankingRules, WriteBackCountsAndThePrintQuestion) {
  struct Count {
    int count;
    bool ticked;
    int after;
  };
  // An unticked food keeps a reduced count: 5 and 7 become 3, while 4, 2 and 1 become 1, so the
  // step lies between 4 and 5. A tick gives 0 whatever the count was.
  for (const Count& c : {Count{7, false, 3}, Count{5, false, 3}, Count{4, false, 1}, Count{2, false, 1},
                         Count{1, false, 1}, Count{7, true, 0}, Count{2, true, 0}})
    EXPECT_EQ(PopularCountAfter(c.count, c.ticked), c.after) << c.count << " " << c.ticked;
  EXPECT_EQ(RankPrintQuestion(60), "選択数＝  60 ペ－ジ数＝ 2の印刷をします。\r\nよろしいですか？");
  EXPECT_EQ(RankPrintQuestion(10), "選択数＝  10 ペ－ジ数＝ 1の印刷をします。\r\nよろしいですか？");
  // 55 rows fill one page and the page count rounds up: 55 still gives 1, 56 gives 2.
  EXPECT_EQ(RankPrintQuestion(55), "選択数＝  55 ペ－ジ数＝ 1の印刷をします。\r\nよろしいですか？");
  EXPECT_EQ(RankPrintQuestion(56), "選択数＝  56 ペ－ジ数＝ 2の印刷をします。\r\nよろしいですか？");
}

// ---------------------------------------------------------------- the often-used food editor

class PopularFoods : public ::testing::Test {
 protected:
  // The last number of each food is its use count. 7, 5 and 2 put three foods into the editor's
  // list, and the 0 of 10001 keeps it out.
  PopularFoods()
      : folder_({{"01088", "こめ", 1, "156", "0", 7},
                 {"06153", "たまねぎ", 6, "33", "6", 2},
                 {"17012", "食塩", 17, "0", "0", 5},
                 {"10001", "さけ", 10, "124", "0", 0}}) {}
  foodstest::FoodFolder folder_;
};

// Finds a row by the name in its first column, so the tests do not depend on the list's order; -1
// means not listed.
int rowOf(QTreeWidget* lv, const char* facility) {
  for (int i = 0; i < lv->topLevelItemCount(); ++i)
    if (lv->topLevelItem(i)->text(0) == sj::toQ(facility)) return i;
  return -1;
}

TEST_F(PopularFoods, TheFinishWritesTheCountsIntoTheTableAndTheIndexAndDropsTheTickedRows) {
  TKseShoEdF form;
  form.Setup(1);
  QTreeWidget* lv = form.Lv2;
  ASSERT_EQ(lv->topLevelItemCount(), 3);  // the unused food is not listed
  EXPECT_EQ(form.EdSmax->text(), QStringLiteral("3"));
  // The form is never shown here, so isVisible would be false for any button. isHidden tells
  // whether the button itself has been hidden.
  EXPECT_TRUE(form.FinishBtn->isHidden());  // nothing ticked yet
  const int salt = rowOf(lv, "食塩");
  ASSERT_GE(salt, 0);
  lv->topLevelItem(salt)->setCheckState(0, Qt::Checked);
  EXPECT_FALSE(form.FinishBtn->isHidden());
  EXPECT_EQ(form.EdSselmax->text(), QStringLiteral("1"));
  QTest::mouseClick(form.FinishBtn, Qt::LeftButton);

  EXPECT_EQ(lv->topLevelItemCount(), 2);
  EXPECT_EQ(rowOf(lv, "食塩"), -1);
  const struct {
    const char* code;
    // 7 becomes 3 and 2 becomes 1, the ticked 5 becomes 0, and the unlisted food keeps its 0.
    // Table and index are both checked, since the finish has to write the two alike.
    int count;
  } expected[] = {{"01088", 3}, {"06153", 1}, {"17012", 0}, {"10001", 0}};
  for (const auto& e : expected) {
    EXPECT_EQ(folder_.stored(e.code, "出現回数"), e.count) << e.code;
    EXPECT_EQ(FoodEntryFind(e.code).UseCount, e.count) << e.code;
  }
}

TEST_F(PopularFoods, TheRecentSearchWordsLiveInTheSettingsFolder) {
  const QString beside = QString::fromStdString(settingsdir::programDir() + "/KseShoEdF");
  // Without this an old file would fail the last check, though this run wrote nothing there.
  QFile::remove(beside);  // left there by an earlier run
  TKseShoEdF form;
  form.Setup(2);
  form.reject();
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(settingsdir::file("KseShoEdF"))));
  EXPECT_FALSE(QFileInfo::exists(beside));
}

// The editor keeps its window's place under its own name in the program's
// settings file, and every other form still keeps its own there: nothing goes
// to a file of its name in the user's configuration folder.
TEST_F(PopularFoods, ItsPlaceAndEveryOtherFormsStayInTheProgramsSettings) {
  QTemporaryDir config;
  testtools::EnvVar xdg("XDG_CONFIG_HOME", config.path().toStdString());
  QWidget menu;
  // The object name becomes the start of the settings key, KMenuFWinPlace1, which is read further
  // down.
  menu.setObjectName(QStringLiteral("KMenuF"));
  auto* menuPlace = new TWinPlace(&menu);
  QRect saved;
  {
    // The inner block destroys this form before the next one is built, so the place found later
    // comes from the settings.
    TKseShoEdF form;
    form.Setup(2);
    form.setGeometry(40, 50, 700, 500);
    saved = form.geometry();
    form.reject();  // its placement is saved on every close
    menu.setGeometry(60, 70, 300, 200);
    ASSERT_TRUE(menuPlace->Save());
  }
  EXPECT_FALSE(IniReadStr("Software\\Quillora\\Project1", "KMenuFWinPlace1", "").empty());
  QStringList written;
  // Hidden files and subfolders are searched too. Comparing with an empty list, instead of
  // counting, makes a failure print the names of the files.
  for (QDirIterator it(config.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
    written << it.next();
  EXPECT_EQ(written, QStringList());

  TKseShoEdF again;
  // Neither Setup nor show has run on this form, so its constructor alone must have restored the
  // place.
  EXPECT_EQ(again.geometry(), saved);
  EXPECT_EQ(again.geometry().topLeft(), QPoint(40, 50));
  // Moved away first, so that Restore has something to change and cannot pass by leaving the
  // window as it is.
  menu.setGeometry(0, 0, 10, 10);
  ASSERT_TRUE(menuPlace->Restore());
  EXPECT_EQ(menu.geometry(), QRect(60, 70, 300, 200));
}

TEST_F(PopularFoods, EnterTogglesTheTickAndMovesDown) {
  TKseShoEdF form;
  form.Setup(1);
  form.show();
  form.Lv2->setFocus();
  form.Lv2->setCurrentItem(form.Lv2->topLevelItem(0));
  // The tick brings up the finish button, yet Return must stay with the list: it ticks row 0, goes
  // on to row 1 and leaves the form open.
  QTest::keyClick(form.Lv2, Qt::Key_Return);
  EXPECT_EQ(form.Lv2->topLevelItem(0)->checkState(0), Qt::Checked);
  EXPECT_EQ(form.Lv2->currentItem(), form.Lv2->topLevelItem(1));
  EXPECT_TRUE(form.isVisible());  // Enter pressed no button
}

}  // namespace
