// The road to one day's menus across diet types, offscreen through the
// program's wiring: the main menu's "週間献立表", the pop-up's "食種操作" on a
// filled breakfast cell into the one-day table (an exchange there, its meal
// sheets printed) and the expansion of that meal, and the table's button
// "食種全展開" into the expansion of the whole week; after each the cell shows
// the stored menu.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QMenu>
#include <QPushButton>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <functional>

#include "core/data/SysPara.h"
#include "foundation/seams/Screens.h"
#include "foundation/text/QtDate.h"
#include "foundation/text/QtSjis.h"
#include "planning/Wiring.h"
#include "planning/diettypes/KShokuShEdit.h"
#include "planning/diettypes/KShokuShOpen.h"
#include "planning/mainmenu/KMenuSubSub.h"
#include "planning/week/Week.h"
#include "planning/week/WeekKon.h"
#include "platform/Screen.h"
#include "tests/planning/DietTypesFixture.h"

using namespace testtools;

namespace {

class DietTypesRoad : public DietTypesFixture {
 protected:
  void SetUp() override {
    DietTypesFixture::SetUp();
    dataFolder().DataPath = syspath::fromSys(settings.path());
    dataFolder().InitxtDir = dataFolder().DataPath + "/Initxt";
    facility().KonNewMakeMode = 0;
    WiringInstall();
    screens::printerProbe.install([] { return false; });  // no printer: the prints go to PDF files
  }
  void TearDown() override {
    seams::uninstallAll();
    DietTypesFixture::TearDown();
  }
  // Does the work on the modal window named Name once it is up.
  void onModal(const std::string& name, std::function<void(QDialog&)> work) {
    QTimer::singleShot(0, [this, name, work] {
      auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!m || m->objectName().toStdString() != name) {
        if (++waits_ < 200) onModal(name, work);
        return;
      }
      opened.push_back(name);
      work(*m);
    });
  }
  std::vector<std::string> opened;
  int waits_ = 0;
};

TEST_F(DietTypesRoad, FromTheWeeklyTableToTheOneDayTableAndTheExpansion) {
  const std::string pdf = galleryDir() + "/road-meal-sheets.pdf";
  QFile::remove(QString::fromStdString(pdf));
  TWeekKonF w;
  TWeekFm& fm = *w.TWeek;
  bool walked = false;
  int tableMeal = -1, openMealFrom = -1, openMealTo = -1, weekFrom = -1, weekTo = -1;
  TDateTime tableDate = 0, openFrom = 0, openTo = 0, weekFirst = 0, weekLast = 0;
  std::vector<std::string> weekTold;
  QTimer::singleShot(0, [&] {
    ASSERT_EQ(konSession().WeekStartDate, first);
    ASSERT_NE(fm.SG1->Cells(1, 1).find("主菜0朝"), std::string::npos);
    QAction* check = item(w.PopupMenu1->actions(), 4, 1);
    QAction* expand = item(w.PopupMenu1->actions(), 4, 2);
    ASSERT_TRUE(check && expand);
    // "食種確認" on Sunday's breakfast: the one-day table of that meal and day;
    // 常食 and B exchange their menus, and the meal sheets print.
    fm.SG1->SetSelection({1, 1, 1, 1});
    onModal("KShokuShEditF", [&](QDialog& d) {
      auto& t = static_cast<TKShokuShEditF&>(d);
      tableMeal = t.AsaYoruCBox->currentIndex();
      tableDate = t.TableDate();
      EXPECT_EQ(t.ColumnName(2), "常食");
      EXPECT_EQ(t.ColumnName(3), "B");
      t.SG1->FocusCell(2, SsRowDish);
      t.NSwapClick();
      Dialogs::setNextAnswer(Dialogs::Yes);
      t.SG1EditAction(2, 3);
      EXPECT_FALSE(t.PCook1Btn->isEnabled());
      EXPECT_TRUE(t.PrinEiyouBtn->isEnabled());
      EXPECT_TRUE(t.PCook2Btn->isEnabled());
      Dialogs::setNextFileName(pdf);
      QTest::mouseClick(t.PrinEiyouBtn, Qt::LeftButton);
      QTest::mouseClick(t.RetBtn, Qt::LeftButton);
    });
    check->trigger();
    EXPECT_NE(fm.SG1->Cells(1, 1).find("B朝食"), std::string::npos) << fm.SG1->Cells(1, 1);

    // "食種展開 ": the expansion of that one meal; its run makes B's and A's breakfasts.
    fm.SG1->SetSelection({1, 1, 1, 1});
    onModal("KShokuShOpenF", [&](QDialog& d) {
      auto& o = static_cast<TKShokuShOpenF&>(d);
      openFrom = DateFromQ(o.DtP1->date());
      openTo = DateFromQ(o.DtP2->date());
      openMealFrom = o.AYCBox1->currentIndex();
      openMealTo = o.AYCBox2->currentIndex();
      o.TenkaiBtnClick();
      QTest::mouseClick(o.RetBtn, Qt::LeftButton);
    });
    expand->trigger();
    EXPECT_NE(fm.SG1->Cells(1, 1).find("B朝食"), std::string::npos);

    // "食種全展開": the expansion of the week shown, breakfast to supper.
    onModal("KShokuShOpenF", [&](QDialog& d) {
      auto& o = static_cast<TKShokuShOpenF&>(d);
      weekFirst = DateFromQ(o.DtP1->date());
      weekLast = DateFromQ(o.DtP2->date());
      weekFrom = o.AYCBox1->currentIndex();
      weekTo = o.AYCBox2->currentIndex();
      // A click in the target list, then "展開実行": the run asks with the count
      // of the whole week and tells how many it made.
      o.DtP1->setFocus();
      const QRect at = o.CheckListBox1->visualItemRect(o.CheckListBox1->item(0));
      QTest::mouseClick(o.CheckListBox1->viewport(), Qt::LeftButton, {}, at.center());
      Dialogs::clearHistory();
      Dialogs::setNextAnswer(Dialogs::Yes);
      QTest::mouseClick(o.TenkaiBtn, Qt::LeftButton);
      for (const Dialogs::Request& r : Dialogs::history()) weekTold.push_back(r.text);
      QTest::mouseClick(o.RetBtn, Qt::LeftButton);
    });
    QTest::mouseClick(fm.TenkaiBtn, Qt::LeftButton);
    EXPECT_NE(fm.SG1->Cells(1, 1).find("B朝食"), std::string::npos);
    walked = true;
    w.done(1);
  });
  SubMenuCall(0, 0);  // the main menu's "週間献立表"
  ASSERT_TRUE(walked);
  EXPECT_EQ(opened, (std::vector<std::string>{"KShokuShEditF", "KShokuShOpenF", "KShokuShOpenF"}));
  EXPECT_EQ(tableMeal, 0);
  EXPECT_EQ(tableDate, first);
  EXPECT_EQ(openFrom, first);
  EXPECT_EQ(openTo, first);
  EXPECT_EQ(openMealFrom, 0);
  EXPECT_EQ(openMealTo, 0);
  EXPECT_EQ(weekFirst, first);
  EXPECT_EQ(weekLast, first + 6);
  EXPECT_EQ(weekFrom, 0);
  EXPECT_EQ(weekTo, 2);
  ASSERT_EQ(weekTold.size(), 2u);
  EXPECT_EQ(weekTold[0].rfind("当日献立 42 件を展開します。", 0), 0u) << weekTold[0];  // 7 days x 3 meals x B and A
  EXPECT_EQ(weekTold[1], "42 件の献立を展開しました。");
  // The exchange is stored: 常食's breakfast is B's old menu; the expansion made A's and B's from it.
  EXPECT_EQ(KonDayFind("朝", "常食", first, 1), ownB);
  const int a = KonDayFind("朝", "A", first, 1);
  ASSERT_GT(a, 0);
  EXPECT_EQ(KonHeadRead(a, 1).KonName.str(), "朝,A");
  if (!haveTool("pdftotext")) GTEST_SKIP() << "no pdftotext";
  ASSERT_TRUE(QFile::exists(QString::fromStdString(pdf)));
  const QString text = pdfText(pdf);
  EXPECT_TRUE(text.contains(sj::toQ("献立実施表"))) << text.toStdString();
  EXPECT_TRUE(text.contains(sj::toQ("B朝食")));
}

}  // namespace
