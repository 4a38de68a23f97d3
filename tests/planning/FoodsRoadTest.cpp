// From the main menu to the food screens through the program's own start-up
// and wiring: "ﾏｽﾀ- 管理" -> "食品ﾏｽﾀ-" opens the food master, "食品順位" the
// ranking; the food search, opened as the menu tree opens it, picks a food
// from its "含有量降順表" and opens "表示食品の整理"; the ingredient list, as
// the weekly table's "食材リスト" opens it, prints its list into a PDF file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "core/data/FoodImport.h"
#include "core/records/KMBKonEiyou.h"
#include "core/seams/Screens.h"
#include "evaluation/foods/KSeiBunMas.h"
#include "evaluation/foods/KZaiList.h"
#include "evaluation/foods/KseShoEd.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/Pdate.h"
#include "planning/seams/Screens.h"
#include "planning/mainmenu/KMenu.h"
#include "planning/pickers/SelvList.h"
#include "planning/pickers/kSeShoKu.h"
#include "platform/Cp932.h"
#include "platform/db/Database.h"
#include "tests/common/ProgramRun.h"
#include "tests/common/TestTools.h"

namespace {

using namespace testtools;

// Runs work on the next modal window other than below that comes up.
void whenModal(QWidget* below, std::function<void(QWidget*)> work) {
  QTimer::singleShot(10, [below, work] {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || m == below) return whenModal(below, work);
    work(m);
  });
}

// The fixture's foods and nine more, so that a ranking of ten rows can be built.
void addFoods(const std::string& folder) {
  db::Database d(folder + "/" + kd::DataFileName, {false, 5000});
  const struct {
    const char* code;
    const char* name;
    int group;
    const char* kcal;
  } more[] = {{"01026", "食パン", 1, "248"},   {"02017", "じゃがいも", 2, "59"}, {"04032", "木綿豆腐", 4, "73"},
              {"06212", "にんじん", 6, "35"},  {"10134", "しろさけ", 10, "124"}, {"10154", "まさば", 10, "211"},
              {"11130", "ぶた もも", 11, "171"}, {"12004", "鶏卵", 12, "142"},   {"13003", "普通牛乳", 13, "61"}};
  std::vector<TFoodCompositionRow> rows;
  for (const auto& f : more) {
    TFoodCompositionRow r;
    r.code = f.code;
    r.name = f.name;
    r.reading = FoodReading(f.name);
    r.group = f.group;
    r.waste = "0";
    r.nutrients.assign(FoodCompositionColumns().size(), "");
    r.nutrients[0] = f.kcal;
    rows.push_back(r);
  }
  WriteFoods(d, rows);
}

TEST(FoodsRoad, TheMasterTheRankingTheFoodSearchsDoorsAndTheIngredientList) {
  ProgramRun run;  // no printer: the list goes to a PDF file
  addFoods(run.dataDir());
  IniWriteStr("KseShoEdF", "MaxSe", "10");
  // The nutrient item file the program reads beside itself.
  const std::string items = cp932::toUtf8(NutrientItemFileName);
  ASSERT_TRUE(QFile::copy(QString::fromStdString(std::string(ORTALIN_SOURCE_DIR) + "/data/" + items),
                          QString::fromStdString(run.settings().file(items))));
  const std::string pdf = galleryDir() + "/road-ingredient-list.pdf";
  QFile::remove(QString::fromStdString(pdf));

  bool masterOpened = false;
  int rankingRows = 0, rankingMode = 0, popularMode = 0, pickedInSearch = 0, listRows = 0;
  bool searchOk = false;
  std::vector<TZaiLineRec> picked;
  EXPECT_EQ(run.mainMenu([&](TKMenuF& menu) {
    whenModal(nullptr, [&](QWidget* m) {
      masterOpened = qobject_cast<TKSeiBunMasF*>(m) != nullptr;
      static_cast<QDialog*>(m)->reject();
    });
    run.open("ﾏｽﾀ- 管理", "食品ﾏｽﾀ-");

    Dialogs::Answer energy;  // the ranking item asked first: energy
    energy.code = Dialogs::Ok;
    energy.index = 0;
    Dialogs::setNextAnswer(energy);
    whenModal(nullptr, [&](QWidget* m) {
      if (auto* r = qobject_cast<TKseShoEdF*>(m)) {
        rankingRows = r->Lv2->topLevelItemCount();
        rankingMode = r->Mode();
      }
      static_cast<QDialog*>(m)->reject();
    });
    menu.SpeedButton4->click();  // "食品順位"

    // The food search as the menu tree asks it, with its two doors.
    whenModal(nullptr, [&](QWidget* m) {
      auto* search = qobject_cast<TkSeShoKuF*>(m);
      if (!search) return static_cast<QDialog*>(m)->reject();
      whenModal(search, [&](QWidget* r) {
        auto* ranking = qobject_cast<TKseShoEdF*>(r);
        if (!ranking) return static_cast<QDialog*>(r)->reject();
        ranking->Lv2->setFocus();
        ranking->Lv2->setCurrentItem(ranking->Lv2->topLevelItem(0));
        Dialogs::setNextText("40");  // the calculator's grams, asked once the food is chosen
        QTest::keyClick(ranking->Lv2, Qt::Key_Return);  // mode 3: Enter chooses
      });
      search->RankingBtn->click();  // "含有量降順表"
      pickedInSearch = search->SelvListFm1->Count();
      whenModal(search, [&](QWidget* r) {
        if (auto* ranking = qobject_cast<TKseShoEdF*>(r)) popularMode = ranking->Mode();
        static_cast<QDialog*>(r)->reject();
      });
      search->PopularEditBtn->click();  // "表示食品の整理"
      search->OkBtn->click();
    });
    searchOk = screens::pickFoods(1, std::string(), 0, TEiyouSelRec{}, picked);

    // The ingredient list as the weekly table's command opens it.
    whenModal(nullptr, [&](QWidget* m) {
      if (auto* list = qobject_cast<TKZaiListF*>(m)) {
        listRows = list->ZLvew->topLevelItemCount();
        Dialogs::setNextFileName(pdf);
        list->Print1Btn->click();
      }
      static_cast<QDialog*>(m)->reject();
    });
    TDateMealKey from, to;
    DateMealKey(1, EncodeDate(2026, 12, 21), from);
    DateMealKey(3, EncodeDate(2026, 12, 27), to);
    screens::showZaiList("全食", from, to,
                         {ZaiListLine("たまねぎ", "280.00", 280), ZaiListLine("食塩", "12.00", 12)});
  }), 0);

  EXPECT_TRUE(masterOpened);
  EXPECT_EQ(rankingMode, 2);
  EXPECT_EQ(rankingRows, 10);
  EXPECT_EQ(pickedInSearch, 1);  // the ranked food came back into the search's list
  EXPECT_EQ(popularMode, 1);
  EXPECT_TRUE(searchOk);
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked[0].Code.str(), "01026");  // the most energy: the bread
  EXPECT_EQ(listRows, 2);
  EXPECT_TRUE(QFile::exists(QString::fromStdString(pdf)));
}

}  // namespace
