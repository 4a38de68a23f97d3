// The conversion-command editor driven as a user drives it, offscreen: the
// pickers are stubs, the buttons build the command line, and "設定" writes the
// list into the memo field of the diet type's row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <deque>

#include "core/data/DM2Fields.h"
#include "forms/KMemEdit.h"
#include "core/menus/KShokuShCal.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/controls/ManyBtn.h"
#include "foundation/text/QtSjis.h"
#include "common/TestTools.h"
#include "tests/common/MenuDbFixture.h"
#include "tests/common/ModalHelper.h"
#include "platform/Screen.h"
#include "core/seams/Screens.h"

using testtools::onModal;

namespace {

class KMemEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    Dialogs::clearScript();
    Dialogs::clearPresenters();
    KMemEditForm.install(&TKMemEditF::Present);
    // As the program's wiring puts the editor behind the core's entry.
    screens::henkanEditor.install([](db::Table& t, const std::string& f, const std::string& n, int mode,
                                     const std::string& caption, long color) {
      return KMemEditShow(color, t, f, n, mode, caption);
    });
    shokuSh = std::make_unique<db::Table>(f.db, "ShokuSh");
    shokuSh->open();
    shokuSh->append();
    shokuSh->fieldByName(fn::ShokuShMei).setAsString("軟菜食");
    shokuSh->fieldByName(fn::KoukanNodeMemo).setAsString("~味噌汁,1\r\n'+すまし汁,2\r\n");
    shokuSh->fieldByName(fn::KoukanShokuhinMemo).setAsString("米みそ,&17045=減塩みそ,&17046\r\n");
    shokuSh->post();
    FoodClassListsLoad("魚類,10\r\n", "主食\r\n大豆製品\r\n");
    screens::memoModulePick.install([this](std::string& name, int& link) {
      if (modules.empty()) return false;
      std::tie(name, link) = modules.front();
      modules.pop_front();
      return true;
    });
    screens::memoClassPick.install([](std::string& text) {
      text = "刻み食";
      return true;
    });
    screens::memoFoodPick.install([this](std::string& pick) {
      if (foods.empty()) return false;
      pick = foods.front();
      foods.pop_front();
      return true;
    });
  }
  void TearDown() override {
    seams::uninstallAll();
    Dialogs::clearPresenters();
    Dialogs::clearScript();
  }

  static void press(TManyBtn* b, int cell) {
    QTest::mousePress(b, Qt::LeftButton, {}, b->CellRect(cell).center());
    QTest::mouseRelease(b, Qt::LeftButton, {}, b->CellRect(cell).center());
  }
  static std::string text(QLineEdit* e) { return sj::fromQ(e->text()); }
  static std::vector<std::string> lines(TKMemEditF* m) { return m->Lines(); }
  std::string field(const char* name) { return shokuSh->fieldByName(name).asString(); }

  testtools::MenuDbFixture f;
  std::unique_ptr<db::Table> shokuSh;
  std::deque<std::pair<std::string, int>> modules;
  std::deque<std::string> foods;
};

TEST_F(KMemEdit, DishCommandsBuiltAndSet) {
  modules = {{"すまし汁", 2}, {"鯖の味噌煮刻み", 3}};
  bool checked = false;
  onModal([&](QWidget* w) {
    auto* m = qobject_cast<TKMemEditF*>(w);
    ASSERT_NE(m, nullptr);
    checked = true;
    EXPECT_EQ(m->windowTitle(), QStringLiteral(u"食種変換コマンド"));
    EXPECT_EQ(m->ShokuShNameBox->text(), QStringLiteral(u"軟菜食"));
    EXPECT_EQ(m->Label2->text(), QStringLiteral(u"交換ﾉ-ﾄﾞメモ"));
    EXPECT_EQ(lines(m), (std::vector<std::string>{"~味噌汁,1", "'+すまし汁,2"}));
    // Mode 1: three operators, two items, the source panel.
    EXPECT_EQ(m->CmdBtn->Cells(), 3);
    EXPECT_EQ(m->CmdBtn->CellCaption(3), "=交換");
    EXPECT_EQ(m->ItemBtn->Cells(), 2);
    EXPECT_EQ(m->ItemBtn->CellCaption(2), "献立分類");
    EXPECT_TRUE(m->MotoPanel->isVisible());
    EXPECT_FALSE(m->SortBtn->isVisible());

    // "+" with a module picked: a single form.
    press(m->CmdBtn, 2);
    EXPECT_EQ(text(m->Edit1), "+すまし汁,2");
    m->TsuikaBtn->click();  // no line selected: added at the end
    EXPECT_EQ(lines(m).back(), "+すまし汁,2");
    EXPECT_EQ(m->LB->currentRow(), 2);

    // A dish class as the source, then "=" picks a module as the target.
    press(m->ItemBtn, 2);
    m->HenkanMotoBtn->click();
    EXPECT_EQ(text(m->BakText), "(刻み),KB");
    press(m->CmdBtn, 3);
    EXPECT_EQ(m->ItemBtn->PressedCell(), 1);
    EXPECT_EQ(text(m->Edit1), "(刻み),KB=鯖の味噌煮刻み,3");
    // A new source keeps the target.
    m->HenkanMotoBtn->click();  // the module search answers nothing now
    EXPECT_EQ(text(m->Edit1), "(刻み),KB=鯖の味噌煮刻み,3");
    press(m->ItemBtn, 2);
    m->BakText->clear();
    screens::memoClassPick.install([](std::string& t) {
      t = "軟菜食";
      return true;
    });
    m->HenkanMotoBtn->click();
    EXPECT_EQ(text(m->Edit1), "(軟菜),KB=鯖の味噌煮刻み,3");

    // The first line replaced by the command.
    m->LB->setCurrentRow(0);
    m->KoukanBtn->click();
    EXPECT_EQ(lines(m), (std::vector<std::string>{"(軟菜),KB=鯖の味噌煮刻み,3", "'+すまし汁,2", "+すまし汁,2"}));

    // Comment marks on the selected lines, then off again.
    m->LB->clearSelection();
    m->LB->item(0)->setSelected(true);
    m->LB->item(1)->setSelected(true);
    m->CommentOnBtn->click();
    EXPECT_EQ(lines(m)[0], "'(軟菜),KB=鯖の味噌煮刻み,3");
    EXPECT_EQ(lines(m)[1], "'+すまし汁,2");
    m->LB->item(0)->setSelected(false);
    m->CommentOffBtn->click();
    EXPECT_EQ(lines(m)[1], "+すまし汁,2");

    // The focused line deleted; an empty command puts nothing.
    m->LB->setCurrentRow(2);
    m->DeleteBtn->click();
    m->ClearAllBtn->click();
    EXPECT_TRUE(m->BakText->text().isEmpty());
    m->TsuikaBtn->click();
    EXPECT_EQ(lines(m).size(), 2u);
    // For a person to look at.
    EXPECT_TRUE(m->grab().save(QString::fromStdString(testtools::galleryDir()) + "/KMemEditF-mode1.png"));
    m->OkBtn->click();
  });
  EXPECT_TRUE(screens::henkanEditor(*shokuSh, fn::KoukanNodeMemo, "軟菜食", 1, "", -1));
  EXPECT_TRUE(checked);
  EXPECT_EQ(shokuSh->state(), db::TableState::Edit);  // the caller posts
  EXPECT_EQ(field(fn::KoukanNodeMemo), "'(軟菜),KB=鯖の味噌煮刻み,3\r\n+すまし汁,2\r\n");
  shokuSh->post();
}

TEST_F(KMemEdit, FoodItemsFromTheirPickers) {
  foods = {"木綿豆腐,04032,50"};
  onModal([&](QWidget* w) {
    auto* m = qobject_cast<TKMemEditF*>(w);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ItemBtn->CellCaption(4), "食品メモ");
    EXPECT_TRUE(m->SortBtn->isVisible());
    // A food with "&" before its code, as the source.
    m->HenkanMotoBtn->click();
    EXPECT_EQ(text(m->BakText), "木綿豆腐,&04032,50");
    // "=" with a source picks its target with the first item button (a food):
    // the food search has nothing more, so the command stays as it was.
    press(m->ItemBtn, 2);
    press(m->CmdBtn, 3);
    EXPECT_EQ(m->ItemBtn->PressedCell(), 1);
    EXPECT_TRUE(m->Edit1->text().isEmpty());
    // A facility food class chosen in the combo input, with an amount.
    m->BakText->clear();
    press(m->ItemBtn, 2);
    Dialogs::setNextText("大豆製品");
    Dialogs::setNextText("25");
    press(m->CmdBtn, 1);
    EXPECT_EQ(text(m->Edit1), "~大豆製品,SB,25.00");
    // A contraindication class without an amount (the calculator left).
    press(m->ItemBtn, 3);
    Dialogs::setNextText("魚類");
    Dialogs::setNextAnswer(Dialogs::Cancel);
    press(m->CmdBtn, 1);
    EXPECT_EQ(text(m->Edit1), "~魚類,SG");
    // A food memo typed in the input dialog; a cancelled one changes nothing.
    press(m->ItemBtn, 4);
    Dialogs::setNextText("大豆");
    press(m->CmdBtn, 1);
    EXPECT_EQ(text(m->Edit1), "~大豆,SM");
    Dialogs::setNextAnswer(Dialogs::Cancel);
    press(m->CmdBtn, 2);
    EXPECT_EQ(text(m->Edit1), "~大豆,SM");
    m->TsuikaBtn->click();
    m->LB->addItem(QStringLiteral(u"'豆,#04032=絹豆腐,#04033"));
    // Sorted by the second field.
    m->SortBtn->click();
    EXPECT_EQ(lines(m), (std::vector<std::string>{"'豆,#04032=絹豆腐,#04033", "米みそ,&17045=減塩みそ,&17046", "~大豆,SM"}));
    // Old "#" codes become "&"; the old lines go to the help memo.
    m->OldVerBtn->click();
    EXPECT_EQ(lines(m)[0], "'豆,&04032=絹豆腐,&04033");
    EXPECT_TRUE(m->Mem0->toPlainText().contains(QStringLiteral(u"#04033")));
    m->OkBtn->click();
  });
  EXPECT_TRUE(KMemEditShow(nullptr, *shokuSh, fn::KoukanShokuhinMemo, "軟菜食", 2, ""));
  EXPECT_EQ(field(fn::KoukanShokuhinMemo),
            "'豆,&04032=絹豆腐,&04033\r\n米みそ,&17045=減塩みそ,&17046\r\n~大豆,SM\r\n");
  shokuSh->post();
}

TEST_F(KMemEdit, PickersNotThereAndWorkEnded) {
  screens::memoModulePick.uninstall();
  screens::memoClassPick.uninstall();
  screens::memoFoodPick.uninstall();
  onModal([&](QWidget* w) {
    auto* m = qobject_cast<TKMemEditF*>(w);
    ASSERT_NE(m, nullptr);
    // Mode 4: two display operators, all six items, no source panel.
    EXPECT_EQ(m->CmdBtn->Cells(), 2);
    EXPECT_EQ(m->CmdBtn->CellCaption(2), "\\表示2");
    EXPECT_EQ(m->ItemBtn->Cells(), 6);
    EXPECT_FALSE(m->MotoPanel->isVisible());
    // The memo's colour (0xBBGGRR) on the list and the command edit; the caption shown.
    EXPECT_EQ(m->LB->palette().color(QPalette::Base), QColor(0xFF, 0xCC, 0xFF));
    EXPECT_EQ(m->Edit1->palette().color(QPalette::Base), QColor(0xFF, 0xCC, 0xFF));
    EXPECT_EQ(m->Label1->text(), QStringLiteral(u"個人禁忌"));
    for (int item : {1, 2, 3}) {
      press(m->ItemBtn, item);
      press(m->CmdBtn, 1);
      EXPECT_TRUE(m->Edit1->text().isEmpty()) << item;
    }
    m->EndBtn->click();
  });
  EXPECT_FALSE(screens::henkanEditor(*shokuSh, fn::KoukanNodeMemo, "軟菜食", 4, "個人禁忌", 0xFFCCFF));
  EXPECT_EQ(field(fn::KoukanNodeMemo), "~味噌汁,1\r\n'+すまし汁,2\r\n");
  EXPECT_NE(shokuSh->state(), db::TableState::Edit);
  // Mode 3: five operators, four items.
  onModal([&](QWidget* w) {
    auto* m = qobject_cast<TKMemEditF*>(w);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->CmdBtn->Cells(), 5);
    EXPECT_EQ(m->ItemBtn->CellCaption(4), "食品分類");
    m->EndBtn->click();
  });
  EXPECT_FALSE(KMemEditShow(nullptr, *shokuSh, fn::KoukanRyouMemo, "軟菜食", 3, ""));
}

}  // namespace
