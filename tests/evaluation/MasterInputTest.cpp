// The input rule of the masters: a number typed into a box of the diet-type
// master, the basic information or the food master is checked when the row
// is posted. A refused value is told in Japanese with its label and range,
// the box keeps what was typed and the focus, the row keeps its value, and
// every later edit is taken.
#include "evaluation/foods/KSeiBunMas.h"
#include "evaluation/masters/KShokuShMas.h"
#include "evaluation/masters/KSysMas.h"
#include "core/data/SysPara.h"
#include "foundation/controls/DBCtrlsEx.h"
#include "foundation/data/PbasicTable.h"
#include "foundation/text/QtSjis.h"
#include "tests/common/ModalHelper.h"
#include "tests/evaluation/FoodsFixture.h"
#include "tests/evaluation/MasterFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

namespace {

using testtools::expectNoEnglishBox;
using testtools::typeInto;

// Drives the master forms as a user would: text is typed into boxes, the row is posted by a button
// or by closing the form, and the recorded message, the box, the table state and the stored value
// are compared with a table of cases. The dialog history and the data module are shared by the
// forms and the checks, so the history is cleared before the action whose message counts; lastBox
// gives an empty string when no box came up. Where one form serves several cases, a case must end
// its edit by a post or a cancel before the next one starts.
std::string lastBox() { return Dialogs::history().empty() ? std::string() : Dialogs::history().back().text; }

// A value as the data file holds it, against what is expected: numbers by
// their value (a REAL 52 reads back as "52.0"), other texts as they are.
void expectStored(db::Database& d, const std::string& select, const std::string& expected) {
  db::Query q(d, select);
  // A failed ASSERT leaves only this helper, not the calling test, which goes on with its next
  // check. Only the first column of the first row is compared.
  ASSERT_TRUE(q.step()) << select;
  const std::string got(q.columnText(0));
  char* end = nullptr;
  const double want = std::strtod(expected.c_str(), &end);
  // "52" is read to its end and so compared as a number, while "Tr" stops the reading at its first
  // letter and is compared as text. Both emptiness tests are needed: strtod makes 0 of an empty
  // text, so an empty field would otherwise pass for an expected "0".
  if (!expected.empty() && *end == 0 && !got.empty()) EXPECT_DOUBLE_EQ(std::strtod(got.c_str(), nullptr), want) << got;
  else EXPECT_EQ(got, expected);
}

// Gives these tests a suite name of their own; each TEST_F gets a fresh fixture object and so a
// fresh data folder. The food tests use another suite name, since GoogleTest does not let TEST and
// TEST_F share one.
class MasterInput : public testtools::MasterFixture {};

}  // namespace

// All cases run on one form and one row: a refused post, a cancel, then two accepted posts of the
// height. The second case therefore already starts with the height 158 left by the first.
TEST_F(MasterInput, ARefusedNumberOfTheDietTypeMasterKeepsTheRowAndLaterEditsAreTaken) {
  struct Case {
    const char* what;
    // A pointer to member lets the table name a box before the form exists; it is bound to the
    // form in the loop.
    QLineEdit* TKShokuShMasF::*edit;
    const char* field;
    const char* typed;
    const char* message;
  };
  // "20.5" lies inside 0 to 150 but is not whole. "5O" ends in the letter O, so reading only its
  // leading 5 would wrongly give a weight in range. The name has 16 full-width characters, 32
  // bytes in CP932 against the 30 allowed.
  const Case cases[] = {
      {"an age out of range", &TKShokuShMasF::NenreiEd, fn::Nenrei, "99999", "年齢は、0～150 の整数で入力して下さい。"},
      {"letters for an age", &TKShokuShMasF::NenreiEd, fn::Nenrei, "abc", "年齢は、0～150 の整数で入力して下さい。"},
      {"a negative age", &TKShokuShMasF::NenreiEd, fn::Nenrei, "-1", "年齢は、0～150 の整数で入力して下さい。"},
      {"a part of a year", &TKShokuShMasF::NenreiEd, fn::Nenrei, "20.5", "年齢は、0～150 の整数で入力して下さい。"},
      {"letters for a height", &TKShokuShMasF::ShinchouEd, fn::Shinchou, "abc", "身長は、20.0～250.0 の数値で入力して下さい。"},
      {"letters for a weight", &TKShokuShMasF::TaijuuEd, fn::Taijuu, "5O", "体重は、0.1～300.0 の数値で入力して下さい。"},
      {"a name longer than its field", &TKShokuShMasF::ShokuShNameEd, fn::ShokuShMei, "あいうえおかきくけこさしすせそた",
       "食種名は、30 バイト（全角 15 文字）以内で入力して下さい。"},
  };
  TKShokuShMasF f;
  f.FormActivate("軟菜食");
  f.show();
  // Qt reports a focus widget only while the application has an active window, so the focus check
  // below depends on this call.
  QApplication::setActiveWindow(&f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Several cases expect the same message; without the clearing, the box of the case before
    // could satisfy the check.
    Dialogs::clearHistory();
    const std::string before = field(c.field);
    // The dot binds tighter than the pointer-to-member operator, so this reads as f.*(c.edit).
    QLineEdit* edit = f.*c.edit;
    typeInto(edit, c.typed);
    QTest::mouseClick(f.PostBtn, Qt::LeftButton);
    EXPECT_EQ(lastBox(), c.message);
    EXPECT_EQ(sj::fromQ(edit->text()), c.typed);  // the box keeps what was typed
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_NE(dataModule().TbShokuSh.state(), db::TableState::Browse);  // nothing was posted
    // The refused post leaves the row in its edit. Cancelling ends that edit and brings the stored
    // value back into the box, which the next two checks compare with the value read before
    // typing.
    QTest::mouseClick(f.CancelBtn, Qt::LeftButton);
    EXPECT_EQ(field(c.field), before);
    EXPECT_EQ(sj::fromQ(edit->text()), before);
    // A later edit is taken.
    typeInto(f.ShinchouEd, "170");
    QTest::mouseClick(f.PostBtn, Qt::LeftButton);
    EXPECT_EQ(dataModule().TbShokuSh.state(), db::TableState::Browse);
    // After the case of the long name this shows that the refused text did not slip in with the
    // later post of the height.
    EXPECT_EQ(field(fn::ShokuShMei), "軟菜食");
    EXPECT_EQ(field(fn::Shinchou), "170");
    EXPECT_EQ(sj::fromQ(f.ShinchouEd->text()), "170");
    // Ending on 158 makes the 170 of the next case a real change of the row again.
    typeInto(f.ShinchouEd, "158");
    QTest::mouseClick(f.PostBtn, Qt::LeftButton);
    EXPECT_EQ(field(fn::Shinchou), "158");
    expectNoEnglishBox();
  }
}

// One valid box is typed before the refused age and one after it, so the test covers both what was
// entered earlier and what was entered later than the bad value.
TEST_F(MasterInput, ARefusedNumberLosesNoOtherTypedBox) {
  TKShokuShMasF f;
  f.FormActivate("軟菜食");
  f.show();
  typeInto(f.ShinchouEd, "165");
  typeInto(f.NenreiEd, "200");
  typeInto(f.TaijuuEd, "55.5");
  QTest::mouseClick(f.PostBtn, Qt::LeftButton);
  EXPECT_EQ(lastBox(), "年齢は、0～150 の整数で入力して下さい。");
  // Only the age is typed again and nothing is cancelled in between, so the height 165 and the
  // weight 55.5 stored below can only come from the first typing.
  typeInto(f.NenreiEd, "40");
  QTest::mouseClick(f.PostBtn, Qt::LeftButton);
  EXPECT_EQ(field(fn::Nenrei), "40");
  EXPECT_EQ(field(fn::Shinchou), "165");
  EXPECT_EQ(field(fn::Taijuu), "55.5");
  expectNoEnglishBox();
}

TEST(MasterInputFood, TheWasteRateIsAWholeNumberFrom0To99) {
  struct Case {
    const char* typed;
    const char* stored;  // "" when refused (the row keeps 10)
  };
  // 99 and 100 stand on the two sides of the upper limit, and 0 is the lowest value taken; 12.5 is
  // in range but not whole.
  const Case cases[] = {{"abc", ""}, {"-50", ""}, {"100", ""}, {"12.5", ""}, {"0", "0"}, {"99", "99"}, {"15", "15"}};
  foodstest::FoodFolder folder({{"10001", "あじ", 10, "121", "10"}, {"10002", "いわし", 10, "169", "0"}});
  TKSeiBunMasF form;
  form.show();
  QApplication::setActiveWindow(&form);
  TDBFieldEdit* waste = form.EditOf("廃棄率");
  ASSERT_NE(waste, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Dialogs::clearHistory();
    // Typing, posting and the field reads below act on the table's current row, so the food is
    // located before anything is typed.
    ASSERT_TRUE(TableLocate(dataModule().TblFd, "食品ｺ-ﾄﾞ", "10001"));
    typeInto(waste, c.typed);
    // The test is for an empty text, not for a zero: the accepted "0" is one character long and
    // does not count as refused.
    const bool refused = !*c.stored;
    form.Navigator[nbPost]->click();  // "登録"
    if (refused) {
      EXPECT_EQ(lastBox(), "廃棄率は、0～99 の整数で入力して下さい。");
      EXPECT_NE(dataModule().TblFd.state(), db::TableState::Browse);
      EXPECT_EQ(sj::fromQ(waste->text()), c.typed);
      EXPECT_EQ(QApplication::focusWidget(), waste);
      // The cancel drops the pending value, so the next line reads what the row kept rather than
      // what was typed.
      dataModule().TblFd.cancel();
      EXPECT_EQ(dataModule().TblFd.fieldByName("廃棄率").asString(), "10");
    } else {
      EXPECT_TRUE(Dialogs::history().empty());
      EXPECT_EQ(dataModule().TblFd.fieldByName("廃棄率").asString(), c.stored);
      // Puts the rate back to 10 after an accepted value, so that a refused case may follow an
      // accepted one and still find the 10 it expects.
      dataModule().TblFd.edit();
      dataModule().TblFd.fieldByName("廃棄率").setAsString("10");
      dataModule().TblFd.post();
    }
    expectNoEnglishBox();
  }
}

TEST_F(MasterInput, TheBasicInformationKeepsWhatWasTypedWhenItsPostIsRefused) {
  struct Case {
    const char* what;
    const char* chart;
    std::size_t colour;  // an index into the colour boxes, or none
    const char* colourText;
    const char* message;
  };
  // 150 and 99 lie just outside either end of 100 to 130. The last case types a valid 120, so that
  // the colour is the only reason for the refusal.
  const Case cases[] = {
      {"a chart limit over its range", "150", 99, "", "栄養．食品群Chartの警告値は、100～130 の整数で入力して下さい。"},
      {"a chart limit far over", "99999", 99, "", "栄養．食品群Chartの警告値は、100～130 の整数で入力して下さい。"},
      {"a chart limit under", "99", 99, "", "栄養．食品群Chartの警告値は、100～130 の整数で入力して下さい。"},
      {"letters in a colour", "120", 0, "abc", "印刷ﾀｲﾄﾙは、0～16777215 の整数で入力して下さい。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Field 0 is fixed here and belongs to colour box 0, the only one the cases use. A case with
    // another colour index would need its own field read for the mending below.
    const std::string colourBefore = dataModule().TbKsysmas.fieldByName(SysColorFields[0]).asString();
    TKSysMasF f;
    f.show();
    typeInto(f.ChartMxVEd, c.chart);
    typeInto(f.Cm1Ed, "Cm1");
    // The index 99 means no colour only as long as the form has fewer than 100 colour boxes.
    if (c.colour < f.ColorEdits.size()) typeInto(f.ColorEdits[c.colour], c.colourText);
    Dialogs::clearHistory();
    // The answer must be set before reject(), because the question comes up inside that call. The
    // refusal follows the question, which is why the last box holds the refusal.
    Dialogs::setNextAnswer(Dialogs::Yes);  // "デ－タを登録しますか？"
    f.reject();
    EXPECT_EQ(lastBox(), c.message);
    EXPECT_TRUE(f.isVisible());  // the form stays open with everything typed
    EXPECT_EQ(sj::fromQ(f.Cm1Ed->text()), "Cm1");
    EXPECT_EQ(sj::fromQ(f.ChartMxVEd->text()), c.chart);
    // Mended and closed again: everything typed is stored.
    typeInto(f.ChartMxVEd, "125");
    if (c.colour < f.ColorEdits.size()) typeInto(f.ColorEdits[c.colour], colourBefore.c_str());
    // The second close asks again and needs an answer of its own.
    Dialogs::setNextAnswer(Dialogs::Yes);
    f.reject();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(dataModule().TbKsysmas.fieldByName(fn::ChartMxV).asString(), "125");
    EXPECT_EQ(dataModule().TbKsysmas.fieldByName(fn::Cm1).asString(), "Cm1");
    expectNoEnglishBox();
  }
}

// What a Japanese keyboard types in full-width mode is read as its half-width
// form; a number out of the field's range is refused with the range named,
// and the data file keeps the row as it was.
TEST_F(MasterInput, EveryNumberBoxOfTheDietTypeMasterTakesFullWidthAndKeepsItsRange) {
  struct Case {
    QLineEdit* TKShokuShMasF::*edit;
    const char* field;
    const char* typed;
    const char* stored;   // null when refused
    const char* message;  // the refusal
  };
  // "－５" and "-5" expect the same refusal, so the range must be checked on the half-width form.
  // The weight becomes 52, then 52.5, and the later "0" and "５０１" (501, over 300) must leave 52.5
  // in the file.
  const Case cases[] = {
      {&TKShokuShMasF::TaijuuEd, fn::Taijuu, "５２", "52", nullptr},
      {&TKShokuShMasF::TaijuuEd, fn::Taijuu, "５２．５", "52.5", nullptr},
      {&TKShokuShMasF::NenreiEd, fn::Nenrei, "４０", "40", nullptr},
      {&TKShokuShMasF::ShinchouEd, fn::Shinchou, "１５８", "158", nullptr},
      {&TKShokuShMasF::AsaEd, fn::Asa, "３", "3", nullptr},
      {&TKShokuShMasF::ShinchouEd, fn::Shinchou, "-5", nullptr, "身長は、20.0～250.0 の数値で入力して下さい。"},
      {&TKShokuShMasF::ShinchouEd, fn::Shinchou, "－５", nullptr, "身長は、20.0～250.0 の数値で入力して下さい。"},
      {&TKShokuShMasF::TaijuuEd, fn::Taijuu, "0", nullptr, "体重は、0.1～300.0 の数値で入力して下さい。"},
      {&TKShokuShMasF::TaijuuEd, fn::Taijuu, "５０１", nullptr, "体重は、0.1～300.0 の数値で入力して下さい。"},
      {&TKShokuShMasF::IchinichiEd, fn::Ichinichi, "-100", nullptr, "一日は、0～100 の整数で入力して下さい。"},
      {&TKShokuShMasF::AsaEd, fn::Asa, "１０１", nullptr, "朝は、0～100 の整数で入力して下さい。"},
      {&TKShokuShMasF::HiruEd, fn::Hiru, "-1", nullptr, "昼は、0～100 の整数で入力して下さい。"},
      {&TKShokuShMasF::YuuEd, fn::Yuu, "2.5", nullptr, "夕は、0～100 の整数で入力して下さい。"},
      {&TKShokuShMasF::ZairyouHiEd, fn::ZairyouHi, "－３００", nullptr, "材料費は、0.00～9999999.00 の数値で入力して下さい。"},
      {&TKShokuShMasF::SouryouEd, fn::ShokuhinSouryou, "-1", nullptr, "食品総量は、0.0～99999.0 の数値で入力して下さい。"},
  };
  TKShokuShMasF f;
  f.FormActivate("軟菜食");
  f.show();
  QApplication::setActiveWindow(&f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Dialogs::clearHistory();
    // Read anew for each case, since the accepted cases before it have changed the row.
    const std::string before = field(c.field);
    typeInto(f.*c.edit, c.typed);
    QTest::mouseClick(f.PostBtn, Qt::LeftButton);
    if (c.stored) {
      EXPECT_TRUE(Dialogs::history().empty()) << lastBox();
      EXPECT_EQ(dataModule().TbShokuSh.state(), db::TableState::Browse);
    } else {
      EXPECT_EQ(lastBox(), c.message);
      EXPECT_NE(dataModule().TbShokuSh.state(), db::TableState::Browse);
      QTest::mouseClick(f.CancelBtn, Qt::LeftButton);
    }
    // What the data file holds.
    expectStored(dataModule().KD1, std::string("SELECT \"") + c.field + "\" FROM \"ShokuSh\" WHERE \"食種名\" = '軟菜食'",
                 c.stored ? std::string(c.stored) : before);
    expectNoEnglishBox();
  }
}

TEST(MasterInputFood, TheFoodMasterReadsFullWidthAndRefusesValuesBelowZero) {
  struct Case {
    const char* field;
    const char* typed;
    const char* stored;  // null when refused
    const char* message;
  };
  // Cases on one field build on each other: the water goes to 75.5, then to the text "Tr", which
  // its rule allows, so the refused "-3" must leave "Tr". In the same way the energy stays 120
  // through its two refusals.
  const Case cases[] = {
      {"廃棄率", "１５", "15", nullptr},
      {"ｴﾈﾙｷﾞ-", "１２０", "120", nullptr},
      {"水分", "７５．５", "75.5", nullptr},
      {"水分", "Tr", "Tr", nullptr},
      {"ｴﾈﾙｷﾞ-", "－１", nullptr, "ｴﾈﾙｷﾞ-は、0～1000 の整数で入力して下さい。"},
      {"ｴﾈﾙｷﾞ-", "99999", nullptr, "ｴﾈﾙｷﾞ-は、0～1000 の整数で入力して下さい。"},
      // The highest values of the 2020 table are taken: 食塩's sodium, the
      // carotene of dried laver, the retinol of liver oil, the energy of an oil.
      {"ﾅﾄﾘｳﾑ", "39000", "39000", nullptr},
      {"ｶﾛﾃﾝ", "43000", "43000", nullptr},
      {"ﾚﾁﾉｰﾙ", "37000", "37000", nullptr},
      {"A効力", "37000", "37000", nullptr},
      {"ｴﾈﾙｷﾞ-", "930", "930", nullptr},
      {"ｴﾈﾙｷﾞ-KJ", "3697", "3697", nullptr},
      {"ｶﾘｳﾑ", "25000", "25000", nullptr},
      {"ﾅﾄﾘｳﾑ", "100001", nullptr, "ﾅﾄﾘｳﾑは、0～100000 の整数で入力して下さい。"},
      {"ﾚﾁﾉｰﾙ", "-1", nullptr, "ﾚﾁﾉｰﾙは、0～1000000 の整数で入力して下さい。"},
      {"水分", "-3", nullptr, "水分は、0 以上の数値、Tr、-、(数値) のいずれかで入力して下さい。"},
      {"単価1", "-10", nullptr, "単価1は、0.00～9999999.00 の数値で入力して下さい。"},
  };
  foodstest::FoodFolder folder({{"10001", "あじ", 10, "121", "10"}, {"10002", "いわし", 10, "169", "0"}});
  TKSeiBunMasF form;
  form.show();
  QApplication::setActiveWindow(&form);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    TDBFieldEdit* edit = form.EditOf(c.field);
    ASSERT_NE(edit, nullptr);
    Dialogs::clearHistory();
    ASSERT_TRUE(TableLocate(dataModule().TblFd, "食品ｺ-ﾄﾞ", "10001"));
    // Must come after the locate, so that the value belongs to food 10001, the row that the SELECT
    // below reads.
    const std::string before = dataModule().TblFd.fieldByName(c.field).asString();
    typeInto(edit, c.typed);
    form.Navigator[nbPost]->click();  // "登録"
    if (c.stored) {
      EXPECT_TRUE(Dialogs::history().empty()) << lastBox();
    } else {
      EXPECT_EQ(lastBox(), c.message);
      // Ends the refused edit so that the next case can locate its row and type from the stored
      // values.
      dataModule().TblFd.cancel();
    }
    expectStored(dataModule().KD1, std::string("SELECT \"") + c.field + "\" FROM \"Fd\" WHERE \"食品ｺ-ﾄﾞ\" = '10001'",
                 c.stored ? std::string(c.stored) : before);
    expectNoEnglishBox();
  }
}

TEST_F(MasterInput, AColourIsAWholeNumberFrom0To16777215) {
  struct Case {
    const char* typed;
    const char* stored;  // null when refused
  };
  // 16777215 is 2 to the 24th minus 1, the upper limit; 16777216 is one more. The limit itself is
  // typed in full width.
  const Case cases[] = {{"-1", nullptr}, {"16777216", nullptr}, {"１６７７７２１５", "16777215"}, {"0", "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string before = dataModule().TbKsysmas.fieldByName(SysColorFields[0]).asString();
    TKSysMasF f;
    f.show();
    typeInto(f.ColorEdits[0], c.typed);
    Dialogs::clearHistory();
    Dialogs::setNextAnswer(Dialogs::Yes);  // "デ－タを登録しますか？"
    f.reject();
    if (c.stored) {
      EXPECT_FALSE(f.isVisible()) << lastBox();
    } else {
      EXPECT_EQ(lastBox(), "印刷ﾀｲﾄﾙは、0～16777215 の整数で入力して下さい。");
      EXPECT_TRUE(f.isVisible());
      // With the former colour typed back, the second close can post, which ends the edit before
      // this form is destroyed and the next case opens another.
      typeInto(f.ColorEdits[0], before.c_str());
      Dialogs::setNextAnswer(Dialogs::Yes);
      f.reject();
    }
    expectStored(dataModule().KD1, std::string("SELECT \"") + SysColorFields[0] + "\" FROM \"Ksysmas\"",
                 c.stored ? std::string(c.stored) : before);
    expectNoEnglishBox();
  }
}

// A food is stored with its code, its names and its group: a new row that
// lacks any of them is refused, naming each missing field, and nothing is
// written.
TEST(MasterInputFood, ANewFoodNamesEachMissingField) {
  struct Case {
    const char* code;
    const char* facilityName;
    const char* name;
    const char* group;
    const char* message;
  };
  // The first case shows that several missing fields are named in one message, in a fixed order.
  // In the last one the facility name is a single full-width space, which counts as missing.
  const Case cases[] = {
      {"18999", "", "", "", "施設食品名、食品名、食品群を入力して下さい。"},
      {"", "特製だれ", "たれ", "17", "食品ｺ-ﾄﾞを入力して下さい。"},
      {"18999", "特製だれ", "", "17", "食品名を入力して下さい。"},
      {"18999", "　", "たれ", "17", "施設食品名を入力して下さい。"},
  };
  foodstest::FoodFolder folder({{"10001", "あじ", 10, "121", "10"}, {"10002", "いわし", 10, "169", "0"}});
  TKSeiBunMasF form;
  form.show();
  QApplication::setActiveWindow(&form);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Dialogs::clearHistory();
    db::Query before(dataModule().KD1, "SELECT count(*) FROM \"Fd\"");
    ASSERT_TRUE(before.step());
    const int rows = before.columnInt(0);
    form.Navigator[nbInsert]->click();
    // The pairs hold plain character pointers, so the braced list has one element type and the
    // loop can go over it directly.
    for (auto [field, text] : {std::pair{"食品ｺ-ﾄﾞ", c.code}, {"施設食品名", c.facilityName}, {"食品名", c.name}}) {
      TDBFieldEdit* edit = form.EditOf(field);
      ASSERT_NE(edit, nullptr) << field;
      if (*text) typeInto(edit, text);
    }
    if (*c.group) dataModule().TblFd.fieldByName("食品群").setAsString(c.group);  // as the group list sets it
    form.Navigator[nbPost]->click();
    EXPECT_EQ(lastBox(), c.message);
    // A refused row is still open and is dropped here. Had it been posted, there would be nothing
    // to cancel and the row count below would show it.
    if (dataModule().TblFd.state() != db::TableState::Browse) dataModule().TblFd.cancel();
    db::Query after(dataModule().KD1, "SELECT count(*) FROM \"Fd\"");
    ASSERT_TRUE(after.step());
    EXPECT_EQ(after.columnInt(0), rows);
    expectNoEnglishBox();
  }
}
