// The new-menu data entry: the standard-menu naming rule, what OK hands back,
// the moves of Enter, Down and Up, and the "C" button on both pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/records/KMBKon.h"
#include "core/data/Facility.h"
#include "core/records/KMBKonEiyou.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "planning/seams/Screens.h"
#include "planning/editor/KMojNewMake.h"
#include "common/TestTools.h"
#include "platform/Screen.h"

namespace {

// The next showing of the dialog is driven by Drive (the form is shown, not
// run modally) and answers as the form closed.
void driveNext(std::function<void(TKMojNewMakeF&)> Drive) {
  Dialogs::setPresenter(Dialogs::Kind::Form, "KMojNewMakeF", [Drive](const Dialogs::Request& r) {
    TKMojNewMakeF* f = std::any_cast<TKMojNewMakeF*>(r.args);
    f->setResult(0);
    f->show();
    QApplication::processEvents();
    Drive(*f);
    QApplication::processEvents();
    f->hide();
    Dialogs::Answer a;
    a.code = f->result() == QDialog::Accepted ? Dialogs::Ok : Dialogs::Cancel;
    return a;
  });
}

TcKon module(const char* name) {
  TcKon k;
  InitMenuRecord(k);
  k.Kind = 0;
  k.KonName = name;
  return k;
}

class NewMakeDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    facility().KonMakerList = {"山田", "佐藤"};
    facility().KonBunruiList = {"肉", "魚", "野菜"};
    dietTypes().ShokuShNames = {"一般食", "常食"};
  }
  void TearDown() override {
    seams::uninstallAll();
  }
};

TEST_F(NewMakeDialog, StandardMenuNamingRule) {
  struct Case {
    const char* name;
    const char* proposed;
    bool standard;
  };
  constexpr Case kCases[] = {
      {"朝,常食", "朝常食定番", true},   // a day menu's default name
      {"朝常食", "朝常食", false},       // no comma
      {"朝食,常食", "朝食,常食", false}, // the comma is not right after the meal
      {"間,", "間定番", true},
      {"夜,常食", "夜,常食", false},     // not a meal of the day
  };
  TKMojNewMakeF f;
  for (const Case& c : kCases) {
    TcKon k = module(c.name);
    k.KonShubetsu = "肉";
    f.DispInit(k);
    EXPECT_EQ(sj::fromQ(f.EdName->text()), c.proposed) << c.name;
    EXPECT_EQ(f.Work().KonShubetsu.str(), c.standard ? "定番" : "肉") << c.name;
    EXPECT_EQ(f.PageControl1->currentWidget(), f.MojPage);
  }
}

TEST_F(NewMakeDialog, BlankNameWithOkLeavesTheRecordAsItWas) {
  TcKon k = module("  ");
  k.MakeDate = 0;  // would become today in the dialog
  k.KonLink = 12;
  const TcKon before = k;
  driveNext([](TKMojNewMakeF& f) {
    f.EdName->setText(QStringLiteral("   "));
    f.OkBtn->click();
  });
  EXPECT_FALSE(ShowKMojNewMake(k));
  EXPECT_EQ(k, before);

  // Cancelled after typing: nothing taken either.
  driveNext([](TKMojNewMakeF& f) {
    f.EdName->setText(sj::toQ("鮭"));
    f.CancelBtn->click();
  });
  EXPECT_FALSE(ShowKMojNewMake(k));
  EXPECT_EQ(k, before);

  // No presenter at all: cancel.
  Dialogs::clearPresenters();
  EXPECT_FALSE(ShowKMojNewMake(k));
}

TEST_F(NewMakeDialog, ModuleFieldsReadBackWithTheirCapacities) {
  TcKon k = module("");
  k.MakeDate = EncodeDate(2024, 4, 1);
  driveNext([](TKMojNewMakeF& f) {
    EXPECT_EQ(sj::fromQ(f.MakerCbx->currentText()), "山田");  // the first author
    EXPECT_EQ(f.windowTitle(), sj::toQ("Mod新規作成"));
    f.EdName->setText(sj::toQ("とても長い名前の献立ﾓｼﾞｭ-ﾙを作ってみました"));
    f.EdCode->setText(sj::toQ("ﾄﾃﾓﾅｶﾞｲﾅﾏｴﾉｺﾝﾀﾞﾃ"));
    f.ZaishuCbx->setCurrentText(sj::toQ("魚"));
    f.OkBtn->click();
  });
  ASSERT_TRUE(ShowKMojNewMake(k));
  EXPECT_EQ(k.KonName.str(), "とても長い名前の献立ﾓｼﾞｭ-ﾙを作");  // 30 bytes on a character boundary
  EXPECT_EQ(k.KonCode.str(), "ﾄﾃﾓﾅｶﾞｲﾅﾏｴ");
  EXPECT_EQ(k.MakerCode.str(), "山田");
  EXPECT_EQ(k.KonShubetsu1, 2);
  EXPECT_EQ(k.MakeDate, EncodeDate(2024, 4, 1));

  // A main ingredient that is not a dish class stores 0; an empty code takes
  // the name's half-width form as reading.
  TcKon m = module("サラダ");
  driveNext([](TKMojNewMakeF& f) {
    EXPECT_EQ(sj::fromQ(f.EdCode->text()), "ｻﾗﾀﾞ");
    f.ZaishuCbx->setCurrentText(sj::toQ("きのこ"));
    f.OkBtn->click();
  });
  ASSERT_TRUE(ShowKMojNewMake(m));
  EXPECT_EQ(m.KonShubetsu1, 0);
  EXPECT_EQ(m.KonCode.str(), "ｻﾗﾀﾞ");
  EXPECT_EQ(m.MakeDate, Today());
}

TEST_F(NewMakeDialog, EnterDownAndUpWalkTheModulePage) {
  TKMojNewMakeF f;
  f.DispInit(module(""));
  f.show();
  QApplication::processEvents();
  ASSERT_EQ(f.focusWidget(), f.EdName);
  // Typed through the input method: the kana seen while typing become the reading.
  QInputMethodEvent preedit(sj::toQ("さけ"), {});
  QApplication::sendEvent(f.EdName, &preedit);
  QInputMethodEvent commit;
  commit.setCommitString(sj::toQ("鮭の塩焼き"));
  QApplication::sendEvent(f.EdName, &commit);
  EXPECT_EQ(sj::fromQ(f.EdCode->text()), "さけ");
  QTest::keyClick(f.EdName, Qt::Key_Return);
  EXPECT_EQ(f.focusWidget(), f.EdCode);
  QTest::keyClick(f.EdCode, Qt::Key_Down);
  EXPECT_EQ(f.focusWidget(), f.EdMakeDay);
  QTest::keyClick(f.EdMakeDay, Qt::Key_Up);
  EXPECT_EQ(f.focusWidget(), f.EdCode);
  f.ZaishuCbx->setFocus();
  QTest::keyClick(f.ZaishuCbx, Qt::Key_Return);  // past the last field: back to the name
  EXPECT_EQ(f.focusWidget(), f.EdName);
  QTest::keyClick(f.EdName, Qt::Key_Up);  // before the first: the main ingredient
  EXPECT_EQ(f.focusWidget(), f.ZaishuCbx);
  EXPECT_EQ(sj::fromQ(f.EdName->text()), "鮭の塩焼き");
  f.hide();
}

TEST_F(NewMakeDialog, AReadingThatEndsInNKeepsItsN) {
  TKMojNewMakeF f;
  f.DispInit(module(""));
  f.show();
  QApplication::processEvents();
  // "ninjin", Space, Enter as Mozc hands them to the box.
  for (const char* pre : {"ｎ", "に", "にｎ", "にん", "にんｊ", "にんじ", "にんじｎ", "人参"}) {
    QInputMethodEvent e(sj::toQ(pre), {});
    QApplication::sendEvent(f.EdName, &e);
  }
  QInputMethodEvent commit;
  commit.setCommitString(sj::toQ("人参"));
  QApplication::sendEvent(f.EdName, &commit);
  EXPECT_EQ(sj::fromQ(f.EdName->text()), "人参");
  EXPECT_EQ(sj::fromQ(f.EdCode->text()), "にんじん");
  f.hide();
}

TEST_F(NewMakeDialog, DayPageKeepsItsKeyAndEnterGoesToOk) {
  TcKon k;
  InitMenuRecord(k);
  k.Kind = 1;
  k.MakeDate = EncodeDate(2024, 5, 7);
  k.MealText = "夕";
  k.KonShubetsu = "常食";
  k.MakerCode = "佐藤";
  driveNext([](TKMojNewMakeF& f) {
    EXPECT_EQ(f.PageControl1->currentWidget(), f.DayPage);
    EXPECT_FALSE(f.PageControl1->isTabVisible(0));
    EXPECT_EQ(f.windowTitle(), sj::toQ("当日献立新規作成"));
    EXPECT_FALSE(f.EdDayDate->isEnabled());
    EXPECT_FALSE(f.AsaYoruCbx->isEnabled());
    EXPECT_FALSE(f.ShokuShuCbx->isEnabled());
    EXPECT_EQ(sj::fromQ(f.ShokuShuCbx->currentText()), "常食");  // not the current diet type
    EXPECT_EQ(f.focusWidget(), f.DayMakerCbx);
    QTest::keyClick(f.DayMakerCbx, Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.OkBtn);  // not the hidden name
    f.ClearBtn->click();  // only the author goes
    EXPECT_EQ(f.focusWidget(), f.DayMakerCbx);
    EXPECT_TRUE(f.DayMakerCbx->currentText().isEmpty());
    f.OkBtn->click();
  });
  TcKon day = k;
  ASSERT_TRUE(ShowKMojNewMake(day));  // a day menu needs no name
  EXPECT_EQ(day.MakeDate, k.MakeDate);
  EXPECT_EQ(day.MealText.str(), "夕");
  EXPECT_EQ(day.KonShubetsu.str(), "常食");
  EXPECT_TRUE(day.MakerCode.empty());
  EXPECT_EQ(day.Kind, 1);
}

TEST_F(NewMakeDialog, ClearOnTheModulePageAndTheClassPicker) {
  screens::pickClass.install([](const std::string& cur) { return std::optional<std::string>(cur + "主菜,"); });
  TKMojNewMakeF f;
  TcKon k = module("鮭");
  k.KonShubetsu = "魚,";
  f.DispInit(k);
  f.show();
  QApplication::processEvents();
  QTest::mouseClick(f.EdBunrui, Qt::LeftButton);
  EXPECT_EQ(sj::fromQ(f.EdBunrui->text()), "魚,主菜,");
  f.NameClearBtn->click();
  EXPECT_TRUE(f.EdName->text().isEmpty());
  EXPECT_TRUE(f.EdCode->text().isEmpty());
  EXPECT_EQ(sj::fromQ(f.EdBunrui->text()), "魚,主菜,");
  f.ClearBtn->click();
  EXPECT_TRUE(f.EdBunrui->text().isEmpty());
  EXPECT_EQ(f.focusWidget(), f.EdName);
  f.hide();
}

TEST_F(NewMakeDialog, GalleryOfBothPages) {
  const QFont oldFont = QApplication::font();
  QApplication::setFont(QFont("Noto Sans CJK JP", 9));
  TKMojNewMakeF f;
  TcKon k = module("朝,常食");
  k.MakeDate = EncodeDate(2024, 4, 1);
  k.KonShubetsu1 = 2;
  f.DispInit(k);
  f.show();
  QApplication::processEvents();
  EXPECT_TRUE(f.grab().save(QString::fromStdString(testtools::galleryDir() + "/Planning_TKMojNewMakeF_Moj.png")));
  f.hide();
  TcKon d;
  InitMenuRecord(d);
  d.Kind = 1;
  d.MakeDate = EncodeDate(2024, 5, 7);
  d.MealText = "夕";
  d.KonShubetsu = "常食";
  d.MakerCode = "佐藤";
  f.DispInit(d);
  f.show();
  QApplication::processEvents();
  EXPECT_TRUE(f.grab().save(QString::fromStdString(testtools::galleryDir() + "/Planning_TKMojNewMakeF_Day.png")));
  f.hide();
  QApplication::setFont(oldFont);
}

}  // namespace
