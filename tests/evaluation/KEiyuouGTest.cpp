// The requirement dialog driven as a user drives it, offscreen: the person's
// boxes and the weight method fill the grids, OK hands the record back, Cancel
// leaves the record and the values as they were; the body index as the boxes
// change; the group page.
#include "evaluation/masters/KEiyuouG.h"

#include "evaluation/masters/Eiyoudisp.h"
#include "foundation/basic/DbErrorText.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/grid/StringGrid.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/QtSjis.h"
#include "platform/Screen.h"
#include "tests/common/ModalHelper.h"
#include "tests/evaluation/RequirementFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class RequirementDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    Dialogs::clearScript();
    Dialogs::clearHistory();
  }
  void TearDown() override {
    seams::uninstallAll();
    Dialogs::clearScript();
  }
  // Types the worked example's woman into the person page.
  static void typePerson(TKEiyuouGF* f) {
    for (auto [e, t] : {std::pair{f->MeTosi, "30"}, {f->MeHeit, "160"}, {f->MeWeit, "60"}}) {
      e->clear();
      QTest::keyClicks(e, QString::fromLatin1(t));
    }
    f->CBoxSex->setCurrentIndex(2);
    f->CBoxKd->setCurrentIndex(2);
  }
  static std::string cell(TStringGrid* g, int row) { return g->Cells(1, row); }
  testtools::RequirementDb fx;
};

TEST_F(RequirementDialog, TheWeightMethodShowsTheWorkedExampleInTheGrids) {
  TKEiyuouGF f;
  f.Db = &fx.db;
  f.show();
  typePerson(&f);
  QTest::mouseClick(f.SetBtn2, Qt::LeftButton);
  EXPECT_EQ(TrimBlanksW(cell(f.EdFm->SgEiy1, 1)), "1900");
  EXPECT_EQ(TrimBlanksW(cell(f.EdFm->SgEiy1, 2)), "2000");
  EXPECT_EQ(TrimBlanksW(cell(f.EdFm->SgEiy1, 4)), "61");
  EXPECT_EQ(TrimBlanksW(cell(f.EdFm->SgEiy1, 6)), "238");
  EXPECT_EQ(TrimBlanksW(cell(f.EdFm->SgEiy1, 7)), "19");
  EXPECT_EQ(TrimBlanksW(cell(f.EdFm->SgEiy2, 1)), "112");  // vitamin A from the table
  EXPECT_EQ(TrimBlanksW(cell(f.EdFm->SgShg, 1)), "80");
  EXPECT_EQ(f.ComeLb1->item(0)->text(), QStringLiteral(u"体重による所要量の算定"));
  // The table method gives the table's energy and clears a target weight.
  QTest::keyClicks(f.MokuhyouWaitEd, QStringLiteral("55"));
  QTest::mouseClick(f.SetBtn1, Qt::LeftButton);
  EXPECT_EQ(TrimBlanksW(cell(f.EdFm->SgEiy1, 1)), "1950");
  EXPECT_TRUE(f.MokuhyouWaitEd->text().isEmpty());
  // A target weight with the weight method: told, and "標準体重" unticked.
  f.StdWeightCk->setChecked(true);
  QTest::keyClicks(f.MokuhyouWaitEd, QStringLiteral("55"));
  QTest::mouseClick(f.SetBtn2, Qt::LeftButton);
  EXPECT_EQ(TrimBlanksW(cell(f.EdFm->SgEiy1, 1)), "1700");
  EXPECT_FALSE(f.StdWeightCk->isChecked());
  ASSERT_FALSE(Dialogs::history().empty());
  EXPECT_EQ(Dialogs::history().back().text, "目標体重で算定します。");
}

TEST_F(RequirementDialog, TheBodyIndexFollowsHeightAndWeight) {
  TKEiyuouGF f;
  struct Case {
    const char *height, *weight, *stdWeight, *bmi, *degree;
  };
  const Case cases[] = {
      {"160", "70", "56.3Kg", "27.3", "1度"},
      {"100", "24.5", "22.0Kg", "24.5", ""},   // 24.5 rounds to the even 24
      {"100", "25.5", "22.0Kg", "25.5", "1度"},  // 25.5 rounds to the even 26
      {"100", "40", "22.0Kg", "40.0", "4度"},
      {"0", "70", " 0.0Kg", " 0.0", ""},
  };
  for (const Case& c : cases) {
    f.MeHeit->setText(QString::fromLatin1(c.height));
    f.MeWeit->setText(QString::fromLatin1(c.weight));
    EXPECT_EQ(sj::fromQ(f.StdWeightLb->text()), c.stdWeight) << c.height << "/" << c.weight;
    EXPECT_EQ(sj::fromQ(f.BmiLb->text()), c.bmi) << c.height << "/" << c.weight;
    EXPECT_EQ(sj::fromQ(f.HimanLb->text()), c.degree) << c.height << "/" << c.weight;
  }
}

TEST_F(RequirementDialog, OkHandsTheRecordAndTheValuesBackAndCancelLeavesThem) {
  KEiyuouGForm.install(&TKEiyuouGF::Present);
  TShoyouryuM rec;
  rec.Name = "常食";
  rec.Day = 10;
  rec.Asa = 3;
  rec.Hiru = 3;
  rec.Yuu = 4;
  testtools::onModal([this](QWidget* w) {
    auto* f = qobject_cast<TKEiyuouGF*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(sj::fromQ(f->KNameLb->text()), "常食");
    f->Db = &fx.db;
    typePerson(f);
    f->MeSh_K->setText(QStringLiteral("123.45678"));
    f->MeSh_G->setText(QStringLiteral("1500.5"));
    QTest::mouseClick(f->SetBtn2, Qt::LeftButton);
    f->EdFm->SgEiy1->SetCells(1, 3, "8.5");  // an edit by hand goes back too
    QTest::mouseClick(f->OkBtn, Qt::LeftButton);
  });
  TRequirement req;
  ASSERT_TRUE(ShowShoyouryouSet(rec, req));
  EXPECT_EQ(rec.Name, "常食");
  EXPECT_FLOAT_EQ(rec.Age, 30);
  EXPECT_EQ(rec.Sex, 2);
  EXPECT_EQ(rec.Activity, 2);
  EXPECT_FLOAT_EQ(rec.Height, 160);
  EXPECT_FLOAT_EQ(rec.Weight, 60);
  EXPECT_EQ(rec.Day, 10);
  EXPECT_EQ(rec.Yuu, 4);
  EXPECT_DOUBLE_EQ(rec.MaterialCost, 123.4568);  // a currency amount: cost x 10000 rounded
  EXPECT_FLOAT_EQ(rec.FoodTotal, 1500.5f);
  EXPECT_FLOAT_EQ(req.Eiyou[1], 1900);
  EXPECT_FLOAT_EQ(req.Eiyou[3], 8.5f);
  EXPECT_EQ(req.Shg[1], 80);

  // Cancel after a calculation: neither the record nor the values change.
  const TShoyouryuM before = rec;
  const TRequirement values = req;
  testtools::onModal([this](QWidget* w) {
    auto* f = qobject_cast<TKEiyuouGF*>(w);
    f->Db = &fx.db;
    f->MeWeit->setText(QStringLiteral("80"));
    QTest::mouseClick(f->SetBtn2, Qt::LeftButton);
    QTest::mouseClick(f->RetBtn, Qt::LeftButton);
  });
  EXPECT_FALSE(ShowShoyouryouSet(rec, req));
  EXPECT_EQ(rec, before);
  EXPECT_EQ(req, values);
}

TEST_F(RequirementDialog, TheGroupPageAveragesItsRowsAndToleratesNone) {
  TKEiyuouGF f;
  f.Db = &fx.db;
  f.show();
  f.PageControl1->setCurrentIndex(1);
  const char* rows[3][5] = {{"30", "2", "2", "160", "60"}, {"40", "2", "", "", ""}, {"25", "1", "3", "170", "65"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 5; ++c) f.SG5->SetCells(c + 1, r + 1, rows[r][c]);
  QTest::mouseClick(f.SetBtn1, Qt::LeftButton);
  EXPECT_EQ(TrimBlanksW(cell(f.EdFm->SgEiy1, 1)), "2300");
  EXPECT_EQ(TrimBlanksW(cell(f.EdFm->SgEiy1, 4)), "62.5");
  EXPECT_EQ(TrimBlanksW(cell(f.EdFm->SgShg, 1)), "80");
  // Every row incomplete: told, and the grids keep what they show.
  for (int r = 1; r <= 3; ++r) f.SG5->SetCells(3, r, "");
  Dialogs::clearHistory();
  QTest::mouseClick(f.SetBtn1, Qt::LeftButton);
  EXPECT_EQ(TrimBlanksW(cell(f.EdFm->SgEiy1, 1)), "2300");
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(Dialogs::history().back().text, "空の欄の有るNoは、計算の対象外です。");
  // The hint follows the column.
  f.SG5->FocusCell(2, 1);
  EXPECT_EQ(sj::fromQ(f.Sg5HintLb->text()), "１=男　 ２=女　   ３=妊婦 ４=授乳婦");
}

}  // namespace

// The person's boxes typed in full-width mode give the worked example too.
TEST_F(RequirementDialog, FullWidthDigitsInThePersonsBoxesAreReadAsNumbers) {
  TKEiyuouGF f;
  f.Db = &fx.db;
  f.show();
  for (auto [e, t] : {std::pair{f.MeTosi, "３０"}, {f.MeHeit, "１６０"}, {f.MeWeit, "６０"}}) {
    e->setFocus();
    e->clear();
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, sj::toQ(t));
    QApplication::sendEvent(e, &typed);
  }
  f.CBoxSex->setCurrentIndex(2);
  f.CBoxKd->setCurrentIndex(2);
  QTest::mouseClick(f.SetBtn2, Qt::LeftButton);
  EXPECT_EQ(TrimBlanksW(cell(f.EdFm->SgEiy1, 1)), "1900");
  EXPECT_EQ(TrimBlanksW(cell(f.EdFm->SgEiy1, 4)), "61");
  EXPECT_EQ(f.BmiLb->text(), QStringLiteral("23.4"));
}

// The method buttons check the boxes as OK does: letters or a value out of
// range are told, naming the box, and nothing is calculated (never age 0 and
// the reference table blamed).
TEST_F(RequirementDialog, TheMethodButtonsRefuseWhatOkRefuses) {
  TKEiyuouGF f;
  f.Db = &fx.db;
  f.show();
  struct Case {
    QLineEdit* TKEiyuouGF::*box;
    const char* typed;
    std::string told;
  };
  const Case cases[] = {
      {&TKEiyuouGF::MeTosi, "abc", RangeText("年齢", 0, 150, 0)},
      {&TKEiyuouGF::MeTosi, "-3", RangeText("年齢", 0, 150, 0)},
      {&TKEiyuouGF::MeHeit, "-5", RangeText("身長", 20, 250, 1)},
      {&TKEiyuouGF::MeWeit, "0", RangeText("体重", 0.1, 300, 1)},
      {&TKEiyuouGF::LabeledEdit7, "x", RangeText("脂肪ｴﾈﾙｷﾞ-比", 0, 100, 1)},
  };
  for (QPushButton* button : {f.SetBtn1, f.SetBtn2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.typed);
      typePerson(&f);
      f.EdFm->SgEiy1->SetCells(1, 1, "1234");
      (f.*c.box)->setText(sj::toQ(c.typed));
      Dialogs::clearHistory();
      QTest::mouseClick(button, Qt::LeftButton);
      ASSERT_FALSE(Dialogs::history().empty());
      EXPECT_EQ(Dialogs::history().back().text, c.told);
      EXPECT_EQ(Dialogs::history().size(), 1u);
      EXPECT_EQ(TrimBlanksW(cell(f.EdFm->SgEiy1, 1)), "1234");
      f.LabeledEdit7->setText(QStringLiteral("30"));
    }
  }
}
