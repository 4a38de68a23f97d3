// The diet-type master on a data folder of its own, offscreen: the grids
// posted as texts, the requirement button with OK and Cancel, the record
// commands with the picture rows, the source diet type kept in the settings.
#include "evaluation/masters/KShokuShMas.h"

#include "core/seams/Screens.h"
#include "evaluation/masters/Eiyoudisp.h"
#include "evaluation/masters/KEiyuouG.h"
#include "evaluation/tables/KeiyouDispsel.h"
#include "tests/common/DietTypeRows.h"
#include "foundation/controls/DBCtrlsEx.h"
#include "foundation/grid/StringGrid.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/QtSjis.h"
#include "tests/common/ModalHelper.h"
#include "tests/evaluation/MasterFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Binds the three screen hooks to the live form, so the tests can drive the data module's table
// directly: a row that becomes current fills the form, and a post takes the grids back into the
// row while the master is shown. The expected values rest on the fixture's two diet types, 一般食
// first and 軟菜食 second.
class DietTypeMaster : public testtools::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    // As the program's wiring binds the data module's handlers.
    screens::dietTypeMasterActive.install([] { return TKShokuShMasF::live() && TKShokuShMasF::live()->Shown(); });
    // Both row hooks look the form up at call time, so they follow whichever form the running test
    // has built. They use it without a null check and so depend on the active hook having answered
    // true first.
    screens::dietTypeMasterToRow.install([](db::Table& r) { TKShokuShMasF::live()->Form2ShokuSh(r); });
    screens::dietTypeMasterFromRow.install([](db::Table& r) { TKShokuShMasF::live()->ShokuSh2Form(r); });
    KEiyuouGForm.install(&TKEiyuouGF::Present);
  }
  // Column 1 holds the values and column 0 the captions. Trimming keeps a cell's padding out of
  // the comparison.
  static std::string cell(TStringGrid* g, int row) { return TrimBlanksW(g->Cells(1, row)); }
};

TEST_F(DietTypeMaster, GridEditsArePostedAsTexts) {
  TKShokuShMasF f;
  // An empty name opens the master on the first row, 一般食; other tests pass a name to open on that
  // diet type.
  f.FormActivate("");
  f.show();
  EXPECT_EQ(field(fn::ShokuShMei), "一般食");
  EXPECT_EQ(cell(f.EdFm->SgEiy1, 1), "2050");
  EXPECT_EQ(cell(f.EdFm->SgEiy1, 3), "6.5");
  EXPECT_EQ(cell(f.EdFm->SgShg, 1), "70");
  // An empty selection string: an empty, disabled check list.
  EXPECT_EQ(f.KoumokuCkList->count(), 0);
  EXPECT_FALSE(f.KoumokuCkList->isEnabled());

  f.EdFm->SgEiy1->SetCells(1, 1, "120");
  f.EdFm->SgEiy1->SetCells(1, 3, "2.5");
  f.EdFm->SgEiy1->SetCells(1, 4, "");
  // A typed 0 is stored as a blank, so Nikurui is expected empty below, while the untouched row 1
  // posts its 70 back into Gyokairui.
  f.EdFm->SgShg->SetCells(1, 2, "0");
  // The cells were filled before edit(), so this step must not reload the grids from the row, or
  // the 120 and 2.5 would be lost before post() reads them.
  dataModule().DsShokuSh.edit();
  dataModule().TbShokuSh.post();
  EXPECT_EQ(field(fn::Energy), "120");
  EXPECT_EQ(field(fn::Enbun), "2.5");
  EXPECT_EQ(field(fn::Tanpakushitsu), "");
  EXPECT_EQ(field(fn::Nikurui), "");
  EXPECT_EQ(field(fn::Gyokairui), "70");
  // Moving on shows the next row; coming back shows the posted values.
  dataModule().TbShokuSh.next();
  EXPECT_EQ(field(fn::ShokuShMei), "軟菜食");
  // 軟菜食 has no energy value, so the grid must be blanked here rather than keep the 120 of the row
  // before.
  EXPECT_EQ(cell(f.EdFm->SgEiy1, 1), "");
  dataModule().TbShokuSh.first();
  EXPECT_EQ(cell(f.EdFm->SgEiy1, 1), "120");
  EXPECT_EQ(sj::fromQ(f.ShokuShNameEd->text()), "一般食");
}

TEST_F(DietTypeMaster, TheRequirementButtonRefillsOnOkAndChangesNothingOnCancel) {
  TKShokuShMasF f;
  f.FormActivate("軟菜食");
  f.show();
  ASSERT_EQ(field(fn::ShokuShMei), "軟菜食");
  // The handler is registered before the click, because the click does not return until the dialog
  // has closed.
  testtools::onModal([](QWidget* w) {
    auto* d = qobject_cast<TKEiyuouGF*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->MeTosi->text(), QStringLiteral("30"));  // the row's person
    EXPECT_EQ(d->CBoxSex->currentIndex(), 2);
    d->MeHeit->setText(QStringLiteral("160"));
    d->MeWeit->setText(QStringLiteral("60"));
    d->MeSh_K->setText(QStringLiteral("250"));
    // SetBtn2 calculates inside the dialog; nothing reaches the master until OkBtn closes it.
    QTest::mouseClick(d->SetBtn2, Qt::LeftButton);
    QTest::mouseClick(d->OkBtn, Qt::LeftButton);
  });
  QTest::mouseClick(f.EiroukaGetBtn, Qt::LeftButton);
  EXPECT_EQ(cell(f.EdFm->SgEiy1, 1), "1900");
  EXPECT_EQ(cell(f.EdFm->SgEiy1, 4), "61");
  // OK leaves the row in edit state. Weight, height and cost are already in the row's fields, but
  // the grid figures get there only with the post, which is why Energy is checked after PostBtn.
  EXPECT_EQ(dataModule().TbShokuSh.state(), db::TableState::Edit);
  EXPECT_EQ(field(fn::Taijuu), "60");
  EXPECT_EQ(field(fn::Shinchou), "160");
  EXPECT_EQ(field(fn::Yobi2), "2");
  // The 250 typed into MeSh_K arrives in ZairyouHi.
  EXPECT_DOUBLE_EQ(dataModule().TbShokuSh.fieldByName(fn::ZairyouHi).asFloat(), 250);
  QTest::mouseClick(f.PostBtn, Qt::LeftButton);
  EXPECT_EQ(field(fn::Energy), "1900");
  EXPECT_EQ(field(fn::Toushitsu), "238");

  // Cancel after a calculation: the row and the grids as they were.
  const std::string weight = field(fn::Taijuu);
  testtools::onModal([](QWidget* w) {
    auto* d = qobject_cast<TKEiyuouGF*>(w);
    // 90 differs from the stored 60, so a value leaking out of the cancelled dialog would show in
    // Taijuu or in the energy cell.
    d->MeWeit->setText(QStringLiteral("90"));
    QTest::mouseClick(d->SetBtn2, Qt::LeftButton);
    QTest::mouseClick(d->RetBtn, Qt::LeftButton);
  });
  QTest::mouseClick(f.EiroukaGetBtn, Qt::LeftButton);
  // Browse shows that Cancel did not even begin an edit; a row left in edit state could be posted
  // later by another step.
  EXPECT_EQ(dataModule().TbShokuSh.state(), db::TableState::Browse);
  EXPECT_EQ(field(fn::Taijuu), weight);
  EXPECT_EQ(cell(f.EdFm->SgEiy1, 1), "1900");
}

TEST_F(DietTypeMaster, CopyAndDeleteCarryThePictureRows) {
  db::Table& t = dataModule().TbShokuSh;
  TKShokuShMasF f;
  f.FormActivate("一般食");
  f.show();
  // Read before the copy, because the copy becomes the current row and the original's link could
  // no longer be taken from the table.
  const long long link = t.fieldByName(fn::ShokuShLink).asLargeInt();
  // The test never sets the link of the picture row: appending under the current diet type has to
  // supply it, as the count by link then confirms.
  dataModule().TbShokuShS1.append();
  dataModule().TbShokuShS1.fieldByName(fn::AsaHiruYuu).setAsString("朝");
  dataModule().TbShokuShS1.fieldByName(fn::FileMei).setAsString("a.Txt");
  dataModule().TbShokuShS1.post();
  ASSERT_EQ(rowsWhere("ShokuShS1", fn::ShokuShLink, db::Value(link)), 1);

  f.RowOp(opCopyAppend);
  // Completes the pending copy, so that the counts below see it as a stored row: the two of the
  // fixture and the copy make 3.
  t.checkBrowseMode();
  EXPECT_EQ(rows("ShokuSh"), 3);
  const long long copy = t.fieldByName(fn::ShokuShLink).asLargeInt();
  // Picture rows are found by this link alone, so a copy sharing it would also share, and on
  // deletion lose, the original's pictures.
  EXPECT_NE(copy, link);
  EXPECT_EQ(rowsWhere("ShokuShS1", fn::ShokuShLink, db::Value(copy)), 1);
  EXPECT_EQ(rowsWhere("ShokuShS1", fn::ShokuShLink, db::Value(link)), 1);

  // Deleting the copy takes its picture rows; the row that becomes current is
  // posted again.
  sysclock::setFixed(EncodeDate(2024, 6, 3) + 0.5);
  // The deletion asks first, so the answer has to be waiting before RowOp runs.
  Dialogs::setNextAnswer(Dialogs::Yes);
  f.RowOp(opDelete);
  EXPECT_EQ(rows("ShokuSh"), 2);
  EXPECT_EQ(rowsWhere("ShokuShS1", fn::ShokuShLink, db::Value(copy)), 0);
  EXPECT_EQ(rowsWhere("ShokuShS1", fn::ShokuShLink, db::Value(link)), 1);
  // The clock stands at noon, yet the field is expected at midnight: only the date is stored.
  // Finding this day in the remaining row is the proof that it was posted again.
  EXPECT_DOUBLE_EQ(t.fieldByName(fn::SakuseiBi).asDateTime(), EncodeDate(2024, 6, 3));

  // A blank row at the end.
  f.RowOp(opAppend);
  EXPECT_EQ(t.state(), db::TableState::Insert);
  // Drops the unposted blank row, so that the form does not go away with an insert pending.
  t.cancel();
}

TEST_F(DietTypeMaster, TheSourceDietTypeSurvivesANewForm) {
  EXPECT_EQ(CurShokuShNoRead(), 0);  // unset (-1) reads as 0
  {
    TKShokuShMasF f;
    f.FormActivate("");
    f.show();
    ASSERT_EQ(f.MotoCBox->count(), 2);
    f.MotoCBox->setCurrentIndex(1);
    QTest::mouseClick(f.RetBtn, Qt::LeftButton);
  }
  // With -1 as the default, a key that was never written cannot pass for a stored choice.
  EXPECT_EQ(IniReadInt(ShokuShMasSection, ShokuShMasKey, -1), 1);
  // Clearing the shared value forces the next form to get the 1 from the settings. The check right
  // after the construction shows that the constructor reads it, before FormActivate.
  dietTypes().CurShokuShNo = 0;
  TKShokuShMasF g;
  EXPECT_EQ(dietTypes().CurShokuShNo, 1);
  g.FormActivate("");
  EXPECT_EQ(g.MotoCBox->currentIndex(), 1);
}

TEST_F(DietTypeMaster, TheGridsAreCopiedOnlyWhileTheMasterIsShown) {
  TKShokuShMasF f;
  f.FormActivate("");
  f.show();
  f.hide();
  // The form object outlives its closing, so the copying has to stop because Shown() turns false,
  // not because the form is destroyed.
  f.reject();
  EXPECT_FALSE(f.Shown());
  // Another screen posting the row leaves the targets alone.
  dataModule().DsShokuSh.edit();
  // Changes a field outside the grids, so the post has something of its own to write. The 999 left
  // in the grid must not go with it, and Energy stays 2050.
  dataModule().TbShokuSh.fieldByName(fn::Nenrei).setAsInteger(41);
  f.EdFm->SgEiy1->SetCells(1, 1, "999");
  dataModule().TbShokuSh.post();
  EXPECT_EQ(field(fn::Energy), "2050");
}

TEST_F(DietTypeMaster, TheSelectedItemsAreEditedThroughTheDialog) {
  // The items are shared data and have to be loaded before the form and the dialog list them; the
  // test empties them again at its end.
  LoadNutrientItemsFromText(TwelveItemFile());
  KeiyouDispselForm.install(TableFormPresent<TKeiyouDispselF>);
  TKShokuShMasF f;
  f.FormActivate("軟菜食");
  f.show();
  testtools::onModal([](QWidget* w) {
    auto* d = qobject_cast<TKeiyouDispselF*>(w);
    ASSERT_NE(d, nullptr);
    // Each item takes three characters, a two-digit number and a shown flag: 011, 020 and 031 are
    // items 1, 2 and 3 with the second off. Hence three entries in the check list and an unchecked
    // item(1).
    d->EiKoumokuStr2DispSet("011020031");
    Dialogs::setNextAnswer(Dialogs::Yes);  // "登録しますか？" after the dialog
    QTest::mouseClick(d->OkBtn, Qt::LeftButton);
  });
  QTest::mouseClick(f.KoumokuEditBtn, Qt::LeftButton);
  // The Yes has already posted the row, so no separate PostBtn click is needed here.
  EXPECT_EQ(dataModule().TbShokuSh.state(), db::TableState::Browse);
  EXPECT_EQ(field(fn::SentakuEiyouKoumoku), "011020031");
  ASSERT_EQ(f.KoumokuCkList->count(), 3);
  EXPECT_TRUE(f.KoumokuCkList->isEnabled());
  EXPECT_EQ(f.KoumokuCkList->item(1)->checkState(), Qt::Unchecked);
  // A cancelled dialog changes nothing.
  testtools::onModal([](QWidget* w) { QTest::mouseClick(qobject_cast<TKeiyouDispselF*>(w)->CancelBtn, Qt::LeftButton); });
  QTest::mouseClick(f.KoumokuEditBtn, Qt::LeftButton);
  EXPECT_EQ(field(fn::SentakuEiyouKoumoku), "011020031");
  LoadNutrientItemsFromText("");
}

}  // namespace

TEST_F(DietTypeMaster, TheRequirementDialogKeepsOneDecimalOfHeightAndWeight) {
  dataModule().TbShokuSh.first();
  dataModule().TbShokuSh.edit();
  dataModule().TbShokuSh.fieldByName(fn::Taijuu).setAsFloat(53.3);
  dataModule().TbShokuSh.fieldByName(fn::Shinchou).setAsFloat(158.4);
  // Posted before any form exists, so the master's grids play no part in this post.
  dataModule().TbShokuSh.post();
  TKShokuShMasF f;
  f.FormActivate("一般食");
  f.show();
  testtools::onModal([](QWidget* w) {
    auto* d = qobject_cast<TKEiyuouGF*>(w);
    ASSERT_NE(d, nullptr);
    // OK is clicked with nothing typed: the values only travel from the row to the dialog and
    // back. Passing through whole numbers would turn them into 53 and 158.
    QTest::mouseClick(d->OkBtn, Qt::LeftButton);
  });
  QTest::mouseClick(f.EiroukaGetBtn, Qt::LeftButton);
  QTest::mouseClick(f.PostBtn, Qt::LeftButton);
  EXPECT_EQ(field(fn::Taijuu), "53.3");
  EXPECT_EQ(field(fn::Shinchou), "158.4");
}

// What is typed stays until it is posted or cancelled: choosing the sex does
// not empty the boxes, and the requirement dialog opens on what they show.
TEST_F(DietTypeMaster, ChoosingTheSexKeepsWhatWasTyped) {
  TKShokuShMasF f;
  f.FormActivate("軟菜食");
  f.show();
  const std::pair<QLineEdit*, const char*> typed[] = {
      {f.NenreiEd, "45"}, {f.ShinchouEd, "162.5"}, {f.TaijuuEd, "58.2"}};
  for (auto [e, text] : typed) {
    // Focus and real key strokes take the same path as a user's typing, which setText() would
    // bypass; selecting all first makes the keys replace the old text.
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, QString::fromLatin1(text));
  }
  f.SexCBox->setCurrentIndex(1);
  for (auto [e, text] : typed) EXPECT_EQ(e->text().toStdString(), text);
  testtools::onModal([](QWidget* w) {
    auto* d = qobject_cast<TKEiyuouGF*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->MeTosi->text(), QStringLiteral("45"));
    EXPECT_EQ(d->MeHeit->text(), QStringLiteral("162.5"));
    EXPECT_EQ(d->MeWeit->text(), QStringLiteral("58.2"));
    // Leaving the dialog must not discard the typing either: the post that follows still has to
    // store all three values.
    QTest::mouseClick(d->RetBtn, Qt::LeftButton);
  });
  QTest::mouseClick(f.EiroukaGetBtn, Qt::LeftButton);
  QTest::mouseClick(f.PostBtn, Qt::LeftButton);
  EXPECT_EQ(field(fn::Nenrei), "45");
  EXPECT_EQ(field(fn::Shinchou), "162.5");
  EXPECT_EQ(field(fn::Taijuu), "58.2");
}

// A requirement cell takes a number not below 0 within its limit, in
// full-width or half-width digits, or a blank: the master refuses anything
// else on posting, naming the item, and the stored value stays; the
// requirement dialog refuses it on OK and stays open.
TEST_F(DietTypeMaster, TheRequirementGridsKeepTheirRanges) {
  TKShokuShMasF f;
  f.FormActivate("");
  f.show();
  ASSERT_EQ(field(fn::ShokuShMei), "一般食");
  struct Case {
    // A pointer to member lets the table name a grid without a form; it is resolved against the
    // form's EdFm in the loop.
    TStringGrid* TEiyoudispFm::*grid;
    int row;
    const char* typed;
    const char* field;
    const char* stored;  // what the field holds after the post
    bool refused;
  };
  // The accepted entries stand last because they change the stored row. For a refused entry the
  // loop compares with the value read just before typing, not with the stored column.
  const Case cases[] = {
      {&TEiyoudispFm::SgEiy1, 1, "-120", fn::Energy, "2050", true},
      {&TEiyoudispFm::SgEiy1, 1, "abc", fn::Energy, "2050", true},
      {&TEiyoudispFm::SgEiy1, 1, "100000", fn::Energy, "2050", true},
      {&TEiyoudispFm::SgEiy3, 2, "－３", fn::Tetsu, "", true},
      {&TEiyoudispFm::SgShg, 1, "-70", fn::Gyokairui, "70", true},
      {&TEiyoudispFm::SgEiy1, 1, "１８００", fn::Energy, "1800", false},
      {&TEiyoudispFm::SgEiy1, 3, " ", fn::Enbun, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Cleared for each case, so that the last message belongs to this entry and an empty history
    // means it was accepted silently.
    Dialogs::clearHistory();
    TStringGrid* g = f.EdFm->*c.grid;
    const std::string before = field(c.field);
    const std::string label = TrimBlanksW(g->Cells(0, c.row));
    g->SetCells(1, c.row, c.typed);
    dataModule().DsShokuSh.edit();
    QTest::mouseClick(f.PostBtn, Qt::LeftButton);
    if (c.refused) {
      ASSERT_FALSE(Dialogs::history().empty());
      const std::string told = Dialogs::history().back().text;
      // rfind with position 0 tests only the start of the text, so the message has to begin with
      // the caption of the refused row.
      EXPECT_EQ(told.rfind(label + "は、0", 0), 0u) << told;
      EXPECT_NE(told.find("の数値で入力して下さい。"), std::string::npos) << told;
      EXPECT_EQ(dataModule().TbShokuSh.state(), db::TableState::Edit);
      // A refused post leaves the row in edit state; cancelling returns it to the stored value
      // before the next case.
      dataModule().TbShokuSh.cancel();
      EXPECT_EQ(field(c.field), before);
    } else {
      // The streamed text is evaluated only when the expectation fails, so back() is not called on
      // an empty history.
      EXPECT_TRUE(Dialogs::history().empty()) << Dialogs::history().back().text;
      EXPECT_EQ(dataModule().TbShokuSh.state(), db::TableState::Browse);
      EXPECT_EQ(field(c.field), c.stored);
    }
    // Fills the grids from the row again. A refused text such as "abc" left in its cell would make
    // the next case's post fail on the wrong item.
    f.ShokuSh2Form(dataModule().TbShokuSh);
  }

  // The requirement dialog: OK with a refused cell tells it and stays open.
  bool stayed = false;
  std::string told;
  testtools::onModal([&](QWidget* w) {
    auto* d = qobject_cast<TKEiyuouGF*>(w);
    ASSERT_NE(d, nullptr);
    Dialogs::clearHistory();
    d->EdFm->SgEiy1->SetCells(1, 2, "-1");
    QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    // Has to be read before RetBtn is clicked, since that click closes the dialog whatever OK did.
    stayed = d->isVisible();
    if (!Dialogs::history().empty()) told = Dialogs::history().back().text;
    // As OK was refused, this click is what ends the dialog; without it the click on EiroukaGetBtn
    // would not return.
    QTest::mouseClick(d->RetBtn, Qt::LeftButton);
  });
  QTest::mouseClick(f.EiroukaGetBtn, Qt::LeftButton);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(told.rfind(TrimBlanksW(f.EdFm->SgEiy1->Cells(0, 2)) + "は、0", 0), 0u) << told;
}

// The record grid shows the two flags as check boxes under the master's
// captions, with their hints; no "True" or "False" reaches it.
TEST_F(DietTypeMaster, TheRecordGridShowsTheFlagsAsCheckBoxesUnderTheirCaptions) {
  TKShokuShMasF f;
  f.FormActivate("");
  f.show();
  dataModule().DsShokuSh.edit();
  // The two flags get opposite values, so that swapped columns would be noticed.
  dataModule().TbShokuSh.fieldByName(fn::ShokuShShiyouFlg).setAsBoolean(true);
  dataModule().TbShokuSh.fieldByName(fn::flg1).setAsBoolean(false);
  dataModule().TbShokuSh.post();
  QAbstractItemModel* m = f.DBGrid1->model();
  ASSERT_EQ(m->columnCount(), 4);
  const char* captions[] = {"食種Link", "食種名", "使用ﾌﾗｸﾞ", "通常展開"};
  for (int c = 0; c < 4; ++c) EXPECT_EQ(sj::fromQ(m->headerData(c, Qt::Horizontal).toString()), captions[c]);
  EXPECT_EQ(sj::fromQ(m->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString()), "食種展開時に使用するか？");
  EXPECT_EQ(sj::fromQ(m->headerData(3, Qt::Horizontal, Qt::ToolTipRole).toString()), "通常展開ﾎﾞﾀﾝでﾏ-ｸ");
  // The grid's row of the current record, which need not be assumed to be the first.
  const int row = dataModule().TbShokuSh.viewRowOfCurrent();
  EXPECT_EQ(m->data(m->index(row, 2), Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(m->data(m->index(row, 3), Qt::CheckStateRole).toInt(), Qt::Unchecked);
  // Looks through all rows, not just the edited one, because a flag's text could also slip through
  // on a row the test did not touch.
  for (int r = 0; r < m->rowCount(); ++r)
    for (int c = 0; c < 4; ++c) {
      const QString shown = m->data(m->index(r, c)).toString();
      EXPECT_NE(shown, QStringLiteral("True")) << r << "," << c;
      EXPECT_NE(shown, QStringLiteral("False")) << r << "," << c;
    }
  // Ticking a box edits the row as typing into a cell does.
  ASSERT_TRUE(m->setData(m->index(row, 3), Qt::Checked, Qt::CheckStateRole));
  dataModule().TbShokuSh.post();
  EXPECT_TRUE(dataModule().TbShokuSh.fieldByName(fn::flg1).asBoolean());
}
