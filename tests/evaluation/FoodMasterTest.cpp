// The food composition master: the codes and places of the three copies, the
// copy from the grid's pop-up on the screen; and the food class editor's
// lines, its code targets and its question on a line set twice.
#include "evaluation/foods/KSeiBunMas.h"
#include "evaluation/foods/KSeibunGrpEd.h"

#include "foundation/controls/DBCtrlsEx.h"
#include "foundation/data/PbasicTable.h"
#include "foundation/text/QtSjis.h"
#include "tests/evaluation/FoodsFixture.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Drives the food master and the food class editor against small food tables built anew for each
// test or case. A test locates a row in TblFd, acts through FoodRecordCopy, a form's widgets or
// the table itself, then reads the result back from the current row, the stored table, the food
// index or the dialog history. The forms work on the same dataModule tables as the tests, so
// moving the table's row also changes what a form shows. The gaps in this list matter: the highest
// code of group 10 is 10010 and that of group 19 is 19001.
const std::vector<foodstest::Food> kFish = {
    {"10001", "あじ", 10, "112"}, {"10002", "いわし", 10, "156"}, {"10010", "かつお", 10, "108"},
    {"19001", "特製だし", 19, "2"}};

// Code of the row the table stands on, so it also tells where a copy or a move has left the table.
std::string code(db::Table& t) { return t.fieldByName("食品ｺ-ﾄﾞ").asString(); }

TEST(FoodCopy, CodesGroupsAndValuesOfTheThreeModes) {
  struct Case {
    const char* from;
    int mode;
    const char* made;
    int group;
  };
  // Mode 0 puts a letter after the source's own code. Modes 1 and 2 ignore the source's number and
  // go one past the highest code: 10010 gives 10011 whether 10002 or 10010 is copied, and 19001
  // gives 19002. Mode 2 also moves the food to group 19.
  const Case cases[] = {
      {"10001", 0, "10001a", 10},  // a child of the food
      {"10002", 1, "10011", 10},   // the end of its food group
      {"10010", 1, "10011", 10},
      {"10001", 2, "19002", 19},   // the end of the special foods
      {"19001", 0, "19001a", 19},
  };
  for (const Case& c : cases) {
    // A new folder for each case. With the copy of the second case still there, 10011 would be
    // taken and the third could not expect it again.
    foodstest::FoodFolder folder(kFish);
    db::Table& fd = dataModule().TblFd;
    ASSERT_TRUE(TableLocate(fd, "食品ｺ-ﾄﾞ", c.from));
    // Name and row count are read before the copy, because the copy becomes the current row and
    // adds to the count.
    const std::string name = fd.fieldByName("施設食品名").asString();
    const int rows = fd.recordCount();
    EXPECT_EQ(FoodRecordCopy(c.mode, fd), c.made) << c.from << " mode " << c.mode;
    EXPECT_EQ(code(fd), c.made) << "the copy is the current row";
    EXPECT_EQ(fd.state(), db::TableState::Browse) << "posted";
    EXPECT_EQ(fd.recordCount(), rows + 1);
    EXPECT_EQ(fd.fieldByName("食品群").asInteger(), c.group);
    EXPECT_EQ(fd.fieldByName("施設食品名").asString(), name);
    EXPECT_EQ(folder.stored(c.made, "ｴﾈﾙｷﾞ-"), folder.stored(c.from, "ｴﾈﾙｷﾞ-"));
  }
}

TEST(FoodMasterForm, ThePopupCopyPutsTheRowAtTheGroupsEndAndFocusesTheFacilityName) {
  foodstest::FoodFolder folder(kFish);
  TKSeiBunMasF form;
  form.show();
  // QApplication::focusWidget gives the focus widget of the active window, so the form has to be
  // the active one for the focus check below.
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(TableLocate(dataModule().TblFd, "食品ｺ-ﾄﾞ", "10002"));
  EXPECT_EQ(form.EditOf("施設食品名")->text(), sj::toQ("いわし"));
  form.PopupMenu1->actions().at(1)->trigger();  // "現在の食品群の最後に追加"
  EXPECT_EQ(code(dataModule().TblFd), "10011");
  EXPECT_EQ(form.EditOf("食品ｺ-ﾄﾞ")->text(), QStringLiteral("10011"));
  EXPECT_EQ(form.EditOf("施設食品名")->text(), sj::toQ("いわし"));
  EXPECT_EQ(QApplication::focusWidget(), form.EditOf("施設食品名"));
  EXPECT_EQ(form.PopupMenu1->actions().at(1)->text(), sj::toQ("現在の食品群の最後に追加"));
}

TEST(FoodMasterForm, ATypedNameIsPostedWithTheRow) {
  foodstest::FoodFolder folder(kFish);
  TKSeiBunMasF form;
  form.show();
  ASSERT_TRUE(TableLocate(dataModule().TblFd, "食品ｺ-ﾄﾞ", "10001"));
  TDBFieldEdit* name = form.EditOf("施設食品名");
  name->setFocus();
  name->selectAll();
  // Japanese text has no key code of its own, so the event carries the characters as its text with
  // Key_unknown. The old name is selected beforehand, so the typed one replaces it instead of
  // being added to it.
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral(u"真あじ"));
  QApplication::sendEvent(name, &typed);
  dataModule().TblFd.next();  // moving on posts the row
  EXPECT_TRUE(TableLocate(dataModule().TblFd, "食品ｺ-ﾄﾞ", "10001"));
  EXPECT_EQ(dataModule().TblFd.fieldByName("施設食品名").asString(), "真あじ");
}

// The head's boxes show a long name of the 2020 table from its start, however
// the row was reached, and the navigator's captions stand whole in their
// buttons or in their short form.
TEST(FoodMasterForm, TheHeadBoxesShowALongNameFromItsStartAndTheNavigatorIsWhole) {
  foodstest::FoodFolder folder({{"01200", "こむぎ　［即席めん類］　中華スタイル即席カップめん　油揚げ", 1, "90"},
                                {"01201", "こむぎ　［即席めん類］　中華スタイル即席カップめん　塩味", 1, "90"},
                                {"10001", "あじ", 10, "112"}});
  TKSeiBunMasF form;
  // A fixed size, since the checks below compare text widths with the widths of boxes and buttons.
  form.resize(1000, 680);
  form.show();
  QApplication::processEvents();
  auto navigator = [&form](TNavigateBtn type) {
    for (TDBNavButton* b : form.Navigator)
      if (b->NavType() == type) return b;
    // The cast gives both returns of the lambda the same type, which the deduced return type
    // requires.
    return static_cast<TDBNavButton*>(nullptr);
  };
  // Three ways to reach a row: located from outside the form, then by the navigator's next and
  // first buttons. They run in this order on one form, each starting from the row the last one
  // left.
  const std::function<void()> moves[] = {
      [] { ASSERT_TRUE(TableLocate(dataModule().TblFd, "食品ｺ-ﾄﾞ", "01200")); },
      [&] { QTest::mouseClick(navigator(nbNext), Qt::LeftButton); },
      [&] { QTest::mouseClick(navigator(nbFirst), Qt::LeftButton); },
  };
  for (const auto& move : moves) {
    move();
    QApplication::processEvents();
    SCOPED_TRACE(dataModule().TblFd.fieldByName("食品ｺ-ﾄﾞ").asString());
    for (const char* field : {"施設食品名", "食品名"}) {
      SCOPED_TRACE(field);
      TDBFieldEdit* box = form.EditOf(field);
      // Guards the check below. A name that fits its box would be seen from its start wherever the
      // cursor stood, and the test would prove nothing.
      ASSERT_GT(box->fontMetrics().horizontalAdvance(box->text()), box->width()) << "a name longer than its box";
      EXPECT_EQ(box->cursorPosition(), 0);
    }
  }
  for (TDBNavButton* b : form.Navigator) {
    SCOPED_TRACE(b->text().toStdString());
    // ShownCaption is what is drawn, which may be the short form of text(). The 8 pixels are room
    // the caption must leave free in the button.
    EXPECT_LE(b->fontMetrics().horizontalAdvance(b->ShownCaption()) + 8, b->width());
  }
}

// ---------------------------------------------------------------- the food class editor

class ClassEditor : public ::testing::Test {
 protected:
  void set(const char* name, const char* first, const char* last) {
    form_.NameEd->setText(sj::toQ(name));
    form_.CodeEd1->setText(sj::toQ(first));
    form_.CodeEd2->setText(sj::toQ(last));
    QTest::mouseClick(form_.SetBtn, Qt::LeftButton);
  }
  std::vector<std::string> lines() const { return form_.Lines(); }
  TKSeibunGrpEdF form_;
};

TEST_F(ClassEditor, TheSetButtonAppendsTheLineWithOrWithoutALastCode) {
  form_.SetLines({"穀類,1"});
  set("魚類", "10001", "10999");
  set("肉類", "11001", "");
  set("", "12001", "");  // no name: nothing
  set("卵", "", "12999");  // no first code: nothing
  // Of the four sets two add a line. An empty last code leaves out its comma too, giving 肉類,11001,
  // and a set without a name or a first code is dropped with no message.
  EXPECT_EQ(lines(), (std::vector<std::string>{"穀類,1", "魚類,10001,10999", "肉類,11001"}));
  EXPECT_TRUE(Dialogs::history().empty());
}

TEST_F(ClassEditor, ALineSetTwiceAsksFirstAndAPartOfALineIsNoDuplicate) {
  form_.SetLines({"穀類,10", "魚類,10001,10999"});
  set("穀類", "1", "");  // "穀類,1" stands only inside "穀類,10": no question
  EXPECT_TRUE(Dialogs::history().empty());
  Dialogs::setNextAnswer(Dialogs::No);
  set("魚類", "10001", "10999");
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(Dialogs::history().back().text, "この編集ｺﾏﾝﾄﾞ既に登録済みです。再登録しますか？");
  // Two lines from the start and 穀類,1 make three; the No added nothing. The Yes further down
  // appends the same line at the end and leaves the earlier one where it is, which makes four.
  EXPECT_EQ(lines().size(), 3u);
  Dialogs::setNextAnswer(Dialogs::Yes);
  set("魚類", "10001", "10999");
  EXPECT_EQ(lines(), (std::vector<std::string>{"穀類,10", "魚類,10001,10999", "穀類,1", "魚類,10001,10999"}));
}

// Target 0 is CodeEd1 and 1 is CodeEd2. The first double click fills CodeEd1 and moves on, the
// second fills CodeEd2 and moves back to 0, so the click that swaps gives 1. NewBtn empties the
// code and starts again at 0.
TEST(ClassEditorCodes, TheGridFillsTheTargetAndTheTargetMovesOn) {
  foodstest::FoodFolder folder(kFish);
  TKSeibunGrpEdF form;
  form.show();
  EXPECT_EQ(form.Target(), 0);
  TableLocate(dataModule().TblFd, "食品ｺ-ﾄﾞ", "10001");
  form.DBGrid1DblClick();
  TableLocate(dataModule().TblFd, "食品ｺ-ﾄﾞ", "10010");
  form.DBGrid1DblClick();
  EXPECT_EQ(form.CodeEd1->text(), QStringLiteral("10001"));
  EXPECT_EQ(form.CodeEd2->text(), QStringLiteral("10010"));
  QTest::mouseClick(form.CodeEd1, Qt::LeftButton);  // a click swaps the target
  EXPECT_EQ(form.Target(), 1);
  QTest::mouseClick(form.NewBtn, Qt::LeftButton);
  EXPECT_TRUE(form.CodeEd1->text().isEmpty());
  EXPECT_EQ(form.Target(), 0);
}

TEST(ClassEditorEntry, TheListTakesTheLinesOnlyOnOk) {
  std::vector<std::string> list = {"穀類,1"};
  Dialogs::Answer ok;
  ok.code = Dialogs::Ok;
  // The editor's text comes back as lines ended by CR LF. The end of the last line must not add an
  // empty entry, so two lines are expected.
  ok.text = "穀類,1\r\n魚類,10001\r\n";
  Dialogs::setNextAnswer(ok);
  EXPECT_TRUE(ShowSeibunGrpEd(list));
  EXPECT_EQ(list, (std::vector<std::string>{"穀類,1", "魚類,10001"}));
  Dialogs::setNextAnswer(Dialogs::Cancel);
  EXPECT_FALSE(ShowSeibunGrpEd(list));
  EXPECT_EQ(list.size(), 2u);
  ASSERT_FALSE(Dialogs::history().empty());
  EXPECT_EQ(Dialogs::history().back().items, list);  // the editor was shown the lines
}

}  // namespace

TEST(FoodCopy, ACopyWithNoFreeCodeStaysOnTheFoodAndSaysSo) {
  // 10999 is the highest code of group 10, and one more would be 11000, outside the group's codes.
  // The free codes between 10001 and 10999 are not filled by this copy.
  foodstest::FoodFolder folder({{"10001", "あじ", 10, "121"}, {"10999", "最後の魚", 10, "100"},
                                {"01001", "アマランサス", 1, "343"}});
  TKSeiBunMasF form;
  form.show();
  ASSERT_TRUE(TableLocate(dataModule().TblFd, "食品ｺ-ﾄﾞ", "10001"));
  Dialogs::clearHistory();
  form.PopupMenu1->actions().at(1)->trigger();  // "現在の食品群の最後に追加"
  EXPECT_EQ(code(dataModule().TblFd), "10001");
  EXPECT_EQ(dataModule().TblFd.recordCount(), 3);
  ASSERT_EQ(Dialogs::history().size(), 1u);
  EXPECT_EQ(Dialogs::history()[0].text, "この範囲には空いている食品ｺ-ﾄﾞがないため、ｺﾋﾟ-できません。");
}

// The food search sees a new row at once; a delete empties its entry where it
// stands, so no held position moves to another food.
TEST(FoodCopy, ACopyReachesTheFoodSearchAtOnceAndADeleteMovesNoPosition) {
  foodstest::FoodFolder folder(kFish);
  db::Table& fd = dataModule().TblFd;
  ASSERT_TRUE(TableLocate(fd, "食品ｺ-ﾄﾞ", "10002"));
  ASSERT_EQ(FoodRecordCopy(1, fd), "10011");
  EXPECT_GE(FoodIdxOfCode("10011"), 0);
  fd.edit();
  fd.fieldByName("施設食品名").setAsString("TESTBURGER");
  fd.post();
  EXPECT_EQ(FoodCodeOfName("TESTBURGER"), "10011");
  // Holds the position of 10010 across the delete of 10002, a food listed before it. An index that
  // closed the gap would shift it down by one.
  const int katsuo = FoodIdxOfCode("10010");
  ASSERT_TRUE(TableLocate(fd, "食品ｺ-ﾄﾞ", "10002"));
  fd.deleteRecord();
  EXPECT_LT(FoodIdxOfCode("10002"), 0);
  EXPECT_EQ(FoodIdxOfCode("10010"), katsuo);
  EXPECT_EQ(FoodCodeOfName("TESTBURGER"), "10011");
}

TEST(FoodMasterForm, TheValuesPageShowsEveryValueWholeBesideItsLabel) {
  foodstest::FoodFolder folder(kFish);
  TKSeiBunMasF form;
  form.show();
  QApplication::processEvents();
  auto* scroll = qobject_cast<QScrollArea*>(form.PageControl1->widget(0));
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);  // no column past the page's edge
  for (QLabel* label : scroll->widget()->findChildren<QLabel*>()) {
    auto* box = qobject_cast<QLineEdit*>(label->buddy());
    // Only labels whose buddy is a line edit name a value; the others are passed over.
    if (!box) continue;
    SCOPED_TRACE(label->text().toStdString());
    box->setText(QStringLiteral("-1234.567"));
    // The room left for text: the box without its frame and without its text margins.
    const QRect inside = box->contentsRect().marginsRemoved(box->textMargins());
    EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), inside.width());
    // QRect::right() is the last pixel inside, so a label at 10 with width 50 ends at 59, and a
    // box starting at 60 gives a gap of 1. A negative gap means the two overlap.
    const int gap = box->geometry().left() - label->geometry().right();
    EXPECT_GE(gap, 0);
    EXPECT_LE(gap, 16);  // the label stands beside its box
  }
}
