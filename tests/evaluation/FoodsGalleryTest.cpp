// The food screens as a person sees them (PNG files under build/gallery/):
// the food master, the ranking editor in modes 1 and 2 and the ingredient
// list; and the ranking editor's modes 2 and 3 driven by keys and clicks.
#include "evaluation/foods/KSeiBunMas.h"
#include "evaluation/foods/KZaiList.h"
#include "evaluation/foods/KseShoEd.h"

#include "foundation/data/PbasicTable.h"
#include "foundation/grid/SGrid.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "tests/evaluation/FoodsFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTimer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Twelve foods, four of them used.
const std::vector<foodstest::Food> kTwelve = {
    {"01088", "こめ [水稲めし] 精白米", 1, "156", "0", 9}, {"01026", "食パン", 1, "248", "0", 3},
    {"02017", "じゃがいも 生", 2, "59", "10", 0},        {"04032", "木綿豆腐", 4, "73", "0", 2},
    {"06153", "たまねぎ 生", 6, "33", "6", 5},           {"06212", "にんじん 生", 6, "35", "3", 0},
    {"10134", "しろさけ 生", 10, "124", "0", 0},         {"10154", "まさば 生", 10, "211", "50", 0},
    {"11130", "ぶた もも 生", 11, "171", "0", 0},        {"12004", "鶏卵 全卵 生", 12, "142", "14", 0},
    {"13003", "普通牛乳", 13, "61", "0", 0},             {"17012", "食塩", 17, "0", "0", 0},
};

// Only a failed write of the PNG fails the test, and as a non-fatal check; the picture itself is
// compared with nothing. Events are processed before the grab so that pending layout and painting
// get into the picture.
void save(QWidget& w, const char* name) {
  w.resize(w.size());
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QString::fromStdString(testtools::galleryDir() + "/" + name + ".png")));
}

// The ranking item asked for when none is chosen yet: the first, energy.
void answerFirstItem() {
  // The answer is queued ahead, so this has to run before the call that asks for the item; index 0
  // is the first entry.
  Dialogs::Answer a;
  a.code = Dialogs::Ok;
  a.index = 0;
  Dialogs::setNextAnswer(a);
}

// The folder member is built before the constructor body runs, so the setting is written once the
// temporary homes exist. Forms are locals of each test and so are destroyed before the folder
// releases the data module.
class RankingForm : public ::testing::Test {
 protected:
  // A limit of 10 is below the twelve foods, so the cut of the list shows in the row counts.
  RankingForm() : folder_(kTwelve) { IniWriteStr("KseShoEdF", "MaxSe", "10"); }
  foodstest::FoodFolder folder_;
};

TEST_F(RankingForm, ModeTwoAsksTheItemRanksTicksAndPrintsAfterTheQuestion) {
  TKseShoEdF form;
  answerFirstItem();
  form.Setup(2);
  form.show();
  // Fatal, since the next lines dereference rows of the list.
  ASSERT_EQ(form.Lv2->topLevelItemCount(), 10);
  EXPECT_EQ(form.Lv2->topLevelItem(0)->text(0), sj::toQ("食パン"));  // the most energy
  EXPECT_EQ(form.Lv2->topLevelItem(0)->checkState(0), Qt::Checked);
  EXPECT_EQ(form.EdSselmax->text(), QStringLiteral("10"));
  EXPECT_FALSE(form.PrintBtn->isHidden());
  EXPECT_EQ(form.Lv2->headerItem()->text(3), sj::toQ("エネルギー(kcal)"));
  form.OrderCbx->setCurrentIndex(1);  // ascending: Max + 1 rows
  EXPECT_EQ(form.Lv2->topLevelItemCount(), 11);
  EXPECT_EQ(form.Lv2->topLevelItem(0)->text(0), sj::toQ("食塩"));
  // With used foods first and energy descending, the four used ones lead: 248, 156, 73, then たまねぎ
  // with 33 at index 3, ahead of unused まさば with 211.
  form.UsedFirstCk->setChecked(true);
  form.OrderCbx->setCurrentIndex(0);
  EXPECT_EQ(form.Lv2->topLevelItem(3)->text(0), sj::toQ("たまねぎ 生"));  // the last used food
  form.GroupCbx->setCurrentIndex(6);  // "野菜類"
  ASSERT_EQ(form.Lv2->topLevelItemCount(), 2);  // the group's two foods
  // たまねぎ (33) stands before にんじん (35) although the order is descending, because the used-first
  // tick still holds.
  EXPECT_EQ(form.Lv2->topLevelItem(0)->text(0), sj::toQ("たまねぎ 生"));
  // Queued before the click, because the question is asked and answered within it.
  Dialogs::setNextAnswer(Dialogs::No);
  QTest::mouseClick(form.PrintBtn, Qt::LeftButton);
  ASSERT_FALSE(Dialogs::history().empty());
  EXPECT_EQ(Dialogs::history().back().text, RankPrintQuestion(2));
  save(form, "Evaluation_FoodRanking_mode2");
  form.close();
  // The ascending list showed 11 rows, yet the stored limit is still 10 after the close.
  EXPECT_EQ(IniReadStr("KseShoEdF", "MaxSe", ""), "10");
  EXPECT_TRUE(IniReadBool("KseShoEdF", "JyouyouBtn"));
}

TEST_F(RankingForm, ModeThreeChoosesARowWithEnterAndKeepsTheListForTheNextOpening) {
  answerFirstItem();
  std::string picked;
  TKseShoEdF form;
  KseShoEdForm.install(&TKseShoEdF::Present);
  // The zero timer is set before the call because ShowFoodRanking does not return until the form
  // is finished; the keys are sent from its event loop. Row 1 is まさば, 211 after 248.
  QTimer::singleShot(0, &form, [&] {
    form.Lv2->setFocus();
    form.Lv2->setCurrentItem(form.Lv2->topLevelItem(1));
    QTest::keyClick(form.Lv2, Qt::Key_Return);
  });
  EXPECT_TRUE(ShowFoodRanking(3, picked));
  EXPECT_EQ(picked, "まさば 生," + std::to_string(FoodIdxOfCode("10154")));
  // The next opening shows the ranking as it was, without asking the item.
  Dialogs::clearHistory();
  // No item answer is queued this time, and picked still holds the first choice, so the empty
  // check below proves that leaving by RetBtn clears it.
  QTimer::singleShot(0, &form, [&] { form.RetBtn->click(); });
  EXPECT_FALSE(ShowFoodRanking(3, picked));
  EXPECT_TRUE(picked.empty());
  for (const Dialogs::Request& r : Dialogs::history()) EXPECT_EQ(r.name, "KseShoEdF");
}

TEST_F(RankingForm, NoItemChosenGivesNothing) {
  TKseShoEdF form;
  Dialogs::setNextAnswer(Dialogs::Cancel);
  // Starts non-empty so that the check below shows the call clearing it.
  std::string picked = "x";
  EXPECT_FALSE(ShowFoodRanking(3, picked));
  EXPECT_TRUE(picked.empty());
}

TEST_F(RankingForm, GalleryOfTheOftenUsedFoodsTheMasterAndTheList) {
  TKseShoEdF ranking;
  ranking.Setup(1);
  ranking.show();
  // Four foods in kTwelve have a use count above zero.
  EXPECT_EQ(ranking.Lv2->topLevelItemCount(), 4);
  save(ranking, "Evaluation_FoodRanking_mode1");

  TKSeiBunMasF master;
  master.show();
  // Moves the shared food table to たまねぎ after the form is shown, so the picture is taken with that
  // record current.
  TableLocate(dataModule().TblFd, "食品ｺ-ﾄﾞ", "06153");
  save(master, "Evaluation_FoodMaster");

  TZaiListArgs a;
  a.Title = "常食";
  DateMealKey(1, EncodeDate(2026, 12, 21), a.From);
  DateMealKey(3, EncodeDate(2026, 12, 27), a.To);
  // The second argument of ZaiPreparedGrams matches the waste rate in kTwelve: 6 for たまねぎ, 50 for
  // まさば. The other two lines pass their amount unchanged.
  a.Lines = {ZaiListLine("ごはん", "1050.00", 1050), ZaiListLine("たまねぎ", "280.00", ZaiPreparedGrams(280, 6)),
             ZaiListLine("まさば", "400.00", ZaiPreparedGrams(400, 50)), ZaiListLine("普通牛乳", "1400.00", 1400)};
  TKZaiListF list;
  list.Setup(a);
  list.show();
  // Both rows must be selected before the copy, and the note is written into the grid after it.
  list.ZLvew->topLevelItem(1)->setSelected(true);
  list.ZLvew->topLevelItem(2)->setSelected(true);
  list.CopyBtnClick();
  list.Sg1->SetCells(2, 2, "切り身で");
  save(list, "Evaluation_ZaiList");
}

}  // namespace
