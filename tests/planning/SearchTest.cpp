// The module search, the day-menu search and their result pane on a data file
// of the test's own: the conditions of the module search as a table, the day
// search's default window and its "御飯" rule, the pane's modes, the class
// marks shared with the dish-class picker, and the forms driven by the mouse
// and keys as their entries show them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include <QImage>
#include <QApplication>
#include <QDialog>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStyle>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <set>

#include "core/menus/KonValFanc.h"
#include "core/records/KMBKon.h"
#include "core/seams/Events.h"
#include "core/week/KonDbCal.h"
#include "forms/MojDisp.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/controls/CtrlsEx.h"
#include "foundation/grid/SGrid.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtDate.h"
#include "foundation/text/QtSjis.h"
#include "foundation/data/NameNumberRow.h"
#include "planning/editor/KEy.h"
#include "planning/pickers/kBunrui.h"
#include "planning/search/MDisp.h"
#include "planning/search/kSeKon.h"
#include "planning/search/kSeKonDay.h"
#include "planning/week/Week.h"
#include "platform/Clock.h"
#include "platform/db/Database.h"
#include "tests/common/ImageInk.h"
#include "tests/common/MenuDbFixture.h"
#include "tests/common/StatementCount.h"
#include "tests/common/TestTools.h"
#include "tests/core/DayMenuRows.h"

namespace {

// One module of the test data. The classes are a comma-separated list in one text, as the record
// stores them, and the date may carry a time of day as its fraction.
struct TModule {
  const char* name;
  const char* code;
  const char* classes;
  const char* author;
  int cost;
  TDateTime date;
};

// A whole day without a time. SetUp fixes the clock at 10:00 on it, so dates written as kToday
// minus some days do not depend on the day the tests run.
const TDateTime kToday = EncodeDate(2024, 5, 29);

// The values sit on the edges the condition tables probe: costs 299, 300, 500 and 501, a date with
// the time 15:00 on the current day, and a class word that also occurs in a name. SetUp stores the
// rows in this order, so links_[0] is カレー and links_[2] is サラダ. A new row changes the expected
// sets and the totals of 12.
const TModule kModules[] = {
    {"カレー", "ｶﾚｰ", "肉,主菜,大皿", "山田", 300, EncodeDate(2024, 5, 1)},
    {"コロッケ", "ｺﾛｯｹ", "肉,副菜,中皿", "佐藤", 299, EncodeDate(2024, 5, 10)},
    {"サラダ", "ｻﾗﾀﾞ", "野菜,副菜,小皿", "山田", 500, EncodeDate(2024, 5, 20)},
    {"焼き魚", "ﾔｷｻﾞｶﾅ", "魚,主菜,大皿", "佐藤", 501, kToday + 15.0 / 24},
    {"ラーメン", "ﾗｰﾒﾝ", "麺類", "山田", 400, EncodeDate(2023, 1, 1)},
    {"ゆで卵", "ﾕﾃﾞﾀﾏｺﾞ", "副菜", "佐藤", 100, EncodeDate(2024, 4, 1)},
    {"羊羹", "ﾖｳｶﾝ", "ﾃﾞｻﾞ-ﾄ", "山田", 200, EncodeDate(2024, 3, 1)},
    {"アジフライ", "ｱｼﾞﾌﾗｲ", "魚,揚げ物", "佐藤", 450, EncodeDate(2024, 2, 1)},
    {"きんぴら", "ｷﾝﾋﾟﾗ", "野菜", "山田", 120, EncodeDate(2024, 1, 15)},
    {"ケーキ", "ｹｰｷ", "ﾃﾞｻﾞ-ﾄ", "佐藤", 600, EncodeDate(2022, 12, 24)},
    {"わかめ汁", "ﾜｶﾒｼﾞﾙ", "汁物", "山田", 80, EncodeDate(2024, 5, 15)},
    {"肉じゃが", "ﾆｸｼﾞｬｶﾞ", "肉,主菜", "佐藤", 350, EncodeDate(2024, 5, 25)},
};

// Runs act once the dialog shows (its modal loop is running).
void whenShown(QDialog* d, std::function<void()> act) {
  // The entries under test block in a modal loop, so this has to be called before them. The zero
  // timer then fires inside that loop, and it posts itself again as long as the dialog is not
  // visible yet. The dialog and the action are captured by value because the call has returned by
  // then.
  QTimer::singleShot(0, [d, act] {
    if (!d->isVisible()) return whenShown(d, act);
    act();
  });
}

// Takes the row number from rowOf, whose -1 for a missing caption finds no item here and is
// reported as a failure. The rows exist only once the opening has searched, so callers look the
// number up inside the whenShown action.
void dblClickRow(QTreeWidget* list, int row) {
  QTreeWidgetItem* it = list->topLevelItem(row);
  if (!it) {
    ADD_FAILURE() << "no row " << row;
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();  // no test hangs on it
    return;
  }
  // The view's own signals of a double-click (a click, then the double-click),
  // so that no layout still pending under load can move the row.
  list->scrollToItem(it);
  // The row is made current before the signals go out, as it would be with a real mouse click.
  list->setCurrentItem(it);
  emit list->itemClicked(it, 0);
  emit list->itemDoubleClicked(it, 0);
}

void dblClickNode(QTreeWidget* tree, QTreeWidgetItem* it) {
  // The assertion leaves only this helper. The calling test goes on and fails at its next
  // expectation.
  ASSERT_NE(it, nullptr);
  tree->scrollToItem(it);
  tree->setCurrentItem(it);
  emit tree->itemClicked(it, 0);
  emit tree->itemDoubleClicked(it, 0);
}

// Finds a leaf by its group's text and its own, since the same text can stand at both levels, as
// 行事食 does. A null leaf asks for the group item itself. The result is null when nothing matches.
QTreeWidgetItem* node(QTreeWidget* tree, const char* group, const char* leaf) {
  for (int g = 0; g < tree->topLevelItemCount(); ++g) {
    QTreeWidgetItem* gi = tree->topLevelItem(g);
    if (gi->text(0) != sj::toQ(group)) continue;
    if (!leaf) return gi;
    for (int i = 0; i < gi->childCount(); ++i)
      if (gi->child(i)->text(0) == sj::toQ(leaf)) return gi->child(i);
  }
  return nullptr;
}

// Drops the order and folds equal captions into one, which suits the modules of the table with
// their distinct names. Where order or duplicates matter, paneRows is the one to use.
std::set<std::string> names(const TMDispFm* pane) {
  std::set<std::string> out;
  for (int i = 0; i < pane->RowCount(); ++i) out.insert(pane->Row(i).Caption);
  return out;
}

int rowOf(const TMDispFm* pane, const std::string& caption) {
  for (int i = 0; i < pane->RowCount(); ++i)
    if (pane->Row(i).Caption == caption) return i;
  return -1;
}

// Each test gets a fixture object of its own, and with it a new home, data file and set of links,
// so menus added by one test are not seen by another.
class Searches : public ::testing::Test {
 protected:
  void SetUp() override {
    // The settings path is process-wide. It points into the temporary home so that the forms read
    // and write their settings there and not in the user's own.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(home_.path()));
    sysclock::setFixed(kToday + 10.0 / 24);
    KonKindSet(0);
    for (const TModule& m : kModules) links_.push_back(module(m));
    // Asking one of these entries runs the real form's Present, which the tests of the entries'
    // results depend on.
    kSeKonForm.install(&TkSeKonF::Present);
    kSeKonDayForm.install(&TkSeKonDayF::Present);
  }
  // The settings path and the clock are global and outlive the fixture, so both are put back here,
  // before home_ is removed with the fixture's members.
  void TearDown() override {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    sysclock::clearFixed();
  }
  // Stores a module (kind 0) through the core's own append and returns its link number. The photo
  // name goes into Memo2, which the photo test reads back.
  int module(const TModule& m, const char* photo = "") {
    TcKon k;
    InitMenuRecord(k);
    k.Kind = 0;
    k.KonName = m.name;
    k.KonCode = m.code;
    k.KonShubetsu = m.classes;
    k.KonShubetsu1 = 1;
    k.MakerCode = m.author;
    k.ZaiCost = Currency::FromDouble(m.cost);
    k.MakeDate = m.date;
    k.Memo2 = photo;
    return KonAppend(k, {}, 0);
  }
  // Stores a day menu (kind 1) and returns its link number. mjMemo alternates names and numbers,
  // as in "御飯,1,味噌汁,2,", and the search shows and matches the names.
  int day(TDateTime date, const char* meal, const char* diet, const char* author, const char* mjMemo) {
    TcKon k;
    InitMenuRecord(k);
    k.Kind = 1;
    k.MakeDate = date;
    k.MealText = meal;
    k.KonShubetsu = diet;
    // The name of a day menu is made of its meal and diet type, for example "朝,常食".
    k.KonName = std::string(meal) + "," + diet;
    k.MakerCode = author;
    k.MjMemo = mjMemo;
    return KonAppend(k, {}, 1);
  }
  // home_ is declared first, so it is created before the data file's fixture and removed after it.
  testtools::TempHome home_;
  testtools::MenuDbFixture db_;
  // The link numbers of kModules, index for index. Modules a test adds later are not in it.
  std::vector<int> links_;
};

// ---------------------------------------------------------------- the module search's conditions

TEST_F(Searches, ModuleConditionsAsATable) {
  // The cases share one form, so each sets the tab, both costs and both dates again, and no
  // condition carries over from the case before.
  TkSeKonF f;
  struct Case {
    const char* what;
    int tab;  // index of the kana tabs
    const char* low;
    const char* high;
    TDateTime first, last;
    std::set<std::string> found;
  };
  const TDateTime old = OldestDate;
  // For the costs 300 to 500, コロッケ at 299 and 焼き魚 at 501 fall out while カレー at 300 and サラダ at 500
  // stay. In the window of May, カレー on the 1st is in, and 肉じゃが on the 25th is past the last day,
  // the 24th. 焼き魚 is dated 15:00, so it is found on the last day only if that day counts to its
  // end.
  const Case cases[] = {
      {"tab ｶ keeps ｶ..ｺ", 2, "", "", old, kToday, {"カレー", "コロッケ", "きんぴら", "ケーキ"}},
      {"tab ﾔ keeps ﾔﾕﾖ, no ﾗ", 8, "", "", old, kToday, {"焼き魚", "ゆで卵", "羊羹"}},
      {"cost 300..500 both included", 0, "300", "500", old, kToday,
       {"カレー", "サラダ", "ラーメン", "アジフライ", "肉じゃが"}},
      {"a highest cost of 0 switches the range off", 0, "400", "0", old, kToday,
       {"カレー", "コロッケ", "サラダ", "焼き魚", "ラーメン", "ゆで卵", "羊羹", "アジフライ", "きんぴら", "ケーキ",
        "わかめ汁", "肉じゃが"}},
      {"the last day counts at any time of day", 0, "", "", kToday, kToday, {"焼き魚"}},
      {"a window of May", 0, "", "", EncodeDate(2024, 5, 1), EncodeDate(2024, 5, 24),
       {"カレー", "コロッケ", "サラダ", "わかめ汁"}},
  };
  for (const Case& c : cases) {
    f.TabControlEx1->setTabIndex(c.tab);
    f.ZairyouHi_L->setText(QString::fromLatin1(c.low));
    f.ZairyouHi_H->setText(QString::fromLatin1(c.high));
    f.fromDayDTP->setDate(DateToQ(c.first));
    f.toDayDTP->setDate(DateToQ(c.last));
    f.KMojSearch();
    EXPECT_EQ(names(f.TMDispFm1), c.found) << c.what;
  }
}

// Text typed into a widget as a user types it: digits at the keys,
// Japanese through the input method.
void typeInto(QWidget* w, const char* text) {
  const QString t = sj::toQ(text);
  // One character outside ASCII sends the whole text through the input method in a single commit.
  // An empty text counts as ASCII and types nothing.
  bool ascii = true;
  for (QChar c : t) ascii = ascii && c.unicode() < 0x80;
  if (ascii) {
    QTest::keyClicks(w, t);
    return;
  }
  QInputMethodEvent typed;
  typed.setCommitString(t);
  QApplication::sendEvent(w, &typed);
}

// Enter in every condition box searches, sent as the keyboard sends it: to
// the widget that has the focus once the box is clicked into.
TEST_F(Searches, EnterInEveryConditionBoxSearches) {
  TkSeKonF f;
  f.show();
  QApplication::processEvents();
  struct Case {
    QWidget* box;
    const char* typed;
    const char* high;  // the highest cost set before, "" none
  };
  // The lowest cost is tried with a highest cost of 500, because without one the cost range is off
  // and Enter would list every module.
  const Case cases[] = {
      {f.CBoxMojName, "肉", ""}, {f.CBoxMemo, "", ""}, {f.CBoxBunrui, "魚", ""},
      {f.ZairyouHi_L, "450", "500"}, {f.ZairyouHi_H, "100", ""},
  };
  for (const Case& c : cases) {
    const std::string what = c.box->objectName().toStdString();
    // Clearing comes first and the highest cost after it, since the clear would empty that box
    // again.
    f.ClearAllBtn->click();
    f.ZairyouHi_H->setText(QString::fromLatin1(c.high));
    c.box->setFocus();
    // The form's own focus widget is asked for, which is known even when the window system has not
    // made the window active. For an editable combo box the keys belong to the edit field inside
    // it.
    QWidget* focus = f.focusWidget();
    ASSERT_NE(focus, nullptr) << what;
    typeInto(focus, c.typed);
    QTest::keyClick(focus, Qt::Key_Return);
    // In a dialog, Enter may also press a default button. The form has to stay open when the key
    // is meant for a condition box.
    EXPECT_TRUE(f.isVisible()) << what;
    // Copied before the button is clicked, because that search refills the same pane.
    const std::set<std::string> byEnter = names(f.TMDispFm1);
    // What "検索" finds for the same conditions.
    f.SearchBtn->click();
    EXPECT_EQ(byEnter, names(f.TMDispFm1)) << what;
    // Agreement with the button alone would also hold if both listed all modules. A typed
    // condition therefore has to leave fewer than the 12 rows. The memo box is tried empty and is
    // exempt.
    if (*c.typed) {
      EXPECT_LT(byEnter.size(), std::size(kModules)) << what;
    }
  }
  f.hide();

  day(kToday - 3, "朝", "常食", "山田", "御飯,1,味噌汁,2,");
  day(kToday - 4, "昼", "減塩食", "佐藤", "麺,2,");
  day(kToday - 5, "夕", "常食", "佐藤", "粥,4,煮物,5,");
  TkSeKonDayF d;
  d.Kind = 1;
  d.show();
  QApplication::processEvents();
  struct DayCase {
    QComboBox* box;
    const char* typed;
    int rows;
  };
  // Of the three day menus above, one has the diet type, one has the dish among its names and two
  // have the author.
  const DayCase dayCases[] = {{d.ShokuShuCBox, "減塩食", 1}, {d.MjNameCbox, "煮物", 1}, {d.MakerCmpBox, "佐藤", 2}};
  for (const DayCase& c : dayCases) {
    // Back to all three rows before each case, so that a smaller count afterwards can only come
    // from the Enter key.
    d.ConditionsReset();
    d.KDaySearch();
    ASSERT_EQ(d.TMDispFm1->RowCount(), 3) << c.box->objectName().toStdString();
    c.box->setFocus();
    QWidget* focus = d.focusWidget();
    ASSERT_NE(focus, nullptr);
    typeInto(focus, c.typed);
    QTest::keyClick(focus, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible()) << c.box->objectName().toStdString();
    EXPECT_EQ(d.TMDispFm1->RowCount(), c.rows) << c.box->objectName().toStdString();
  }
}

// Preset 3 goes back a calendar month and is cut to that month's length, so 31 May gives 30 April.
// Presets 4 and 5 count 93 and 186 days, which is 3 and 6 times 31. Adding 0.75 to the last date
// makes it 18:00, and the results must still be whole days.
TEST_F(Searches, PresetsCountBackFromTheLastDate) {
  struct Case {
    int preset;
    TDateTime first;
  };
  const TDateTime last = EncodeDate(2002, 5, 31);
  const Case cases[] = {{0, OldestDate}, {1, last}, {2, last - 7}, {3, EncodeDate(2002, 4, 30)},
                        {4, last - 93}, {5, last - 186}, {6, last - 365}};
  for (const Case& c : cases) EXPECT_EQ(MojPresetFirstDate(c.preset, last + 0.75), c.first) << c.preset;
  // The form's preset sets the first date from its last and searches.
  TkSeKonF f;
  f.toDayDTP->setDate(DateToQ(last));
  // Setting the last date alone is not enough; the preset is applied through the form's handler,
  // which reads that date and writes the first one.
  f.MDaySetCbxChange(3);
  EXPECT_EQ(DateFromQ(f.fromDayDTP->date()), EncodeDate(2002, 4, 30));
}

// The form skips a search whose conditions equal the last ones. The same word in another box has
// to count as a change, so the conditions must be compared box by box and not as one joined text.
TEST_F(Searches, AWordMovedFromTheNameToTheClassSearchesAgain) {
  TkSeKonF f;
  f.CBoxMojName->setEditText(sj::toQ("肉"));
  f.KMojSearch();
  EXPECT_EQ(names(f.TMDispFm1), (std::set<std::string>{"肉じゃが"}));
  const int before = f.SearchCount;
  f.KMojSearch();
  EXPECT_EQ(f.SearchCount, before) << "the same conditions search once";
  f.CBoxMojName->setEditText(QString());
  f.CBoxBunrui->setEditText(sj::toQ("肉"));
  f.KMojSearch();
  EXPECT_EQ(f.SearchCount, before + 1);
  // As a name part 肉 fits only 肉じゃが. As a class it also fits カレー and コロッケ, whose names do not
  // contain it.
  EXPECT_EQ(names(f.TMDispFm1), (std::set<std::string>{"カレー", "コロッケ", "肉じゃが"}));
}

// The first opening searches and the second finds its conditions unchanged, so two openings leave
// the count at 1. The timer action has to be set anew for each opening, because it runs once.
TEST_F(Searches, OpeningTwiceWithNothingChangedSearchesOnce) {
  TkSeKonF f;
  for (int i = 0; i < 2; ++i) {
    whenShown(&f, [&] { f.RetBtn->click(); });
    EXPECT_EQ(PickMojText(""), "");
  }
  EXPECT_EQ(f.SearchCount, 1);
  EXPECT_EQ(f.TMDispFm1->RowCount(), 12);
  // A module stored by the editor since: the next opening searches again.
  MojSearchAgain();
  // The call only raises the flag. The search itself waits for the next opening, which lowers the
  // flag again.
  EXPECT_TRUE(f.MojHenkouFlag);
  whenShown(&f, [&] { f.RetBtn->click(); });
  PickMojText("");
  EXPECT_EQ(f.SearchCount, 2);
  EXPECT_FALSE(f.MojHenkouFlag);
  // So does any change of the modules the core announces.
  emit coreEvents().modulesChanged();
  EXPECT_TRUE(f.MojHenkouFlag);
}

// A double-click marks a leaf, takes the place of a marked leaf in the same group, and searches at
// once. The text goes from "肉," through "肉,大皿," to "魚,大皿,", because 魚 is in the group of 肉 and 大皿
// is in another.
TEST_F(Searches, ClassDoubleClicksKeepOneLeafPerGroup) {
  TkSeKonF f;
  f.show();
  QApplication::processEvents();
  BunruiTreeOpen(f.KonTreeView);
  dblClickNode(f.KonTreeView, node(f.KonTreeView, "肉，野菜", "肉"));
  EXPECT_EQ(sj::fromQ(f.CBoxBunrui->currentText()), "肉,");
  dblClickNode(f.KonTreeView, node(f.KonTreeView, "皿種別", "大皿"));
  dblClickNode(f.KonTreeView, node(f.KonTreeView, "肉，野菜", "魚"));
  EXPECT_EQ(sj::fromQ(f.CBoxBunrui->currentText()), "魚,大皿,") << "the marks of all groups in tree order";
  // A module must have all the marked classes. アジフライ has 魚 without 大皿 and カレー has 大皿 without 魚, so
  // only 焼き魚 is left.
  EXPECT_EQ(names(f.TMDispFm1), (std::set<std::string>{"焼き魚"}));
  // A double-click on the marked leaf takes its mark off again.
  dblClickNode(f.KonTreeView, node(f.KonTreeView, "肉，野菜", "魚"));
  EXPECT_EQ(sj::fromQ(f.CBoxBunrui->currentText()), "大皿,");
  f.hide();
}

// 行事食 is the text of a group and also of a leaf under it. Marking by text alone would hit both
// nodes, which would double the word in the mark text and leave one mark behind after unticking.
TEST_F(Searches, AClassNameThatIsGroupAndLeafIsMarkedOnceAndCanBeUnticked) {
  TkBunruiF picker;
  // The text of the marks names the leaf once.
  BunruiTextMark(picker.Tv, "行事食,特別食");
  // The mark text ends every name with a comma, the last one too, whether or not the text that set
  // the marks did.
  EXPECT_EQ(BunruiMarkText(picker.Tv), "行事食,特別食,");
  {
    const auto nodes = BunruiNodes(picker.Tv);
    const auto group = std::find(nodes.begin(), nodes.end(), node(picker.Tv, "行事食", nullptr));
    // BunruiMarked takes a node's position in the list BunruiNodes gives, so the group item is
    // looked up there first and turned into an index.
    EXPECT_FALSE(BunruiMarked(static_cast<int>(group - nodes.begin()))) << "the group is never marked";
  }
  // The picker's double-click on the leaf unticks it.
  picker.Edit1->setText(sj::toQ("行事食,"));
  picker.show();
  QApplication::processEvents();
  BunruiTreeOpen(picker.Tv);
  dblClickNode(picker.Tv, node(picker.Tv, "行事食", "行事食"));
  EXPECT_EQ(sj::fromQ(picker.Edit1->text()), "");
  picker.hide();
  // The module search marks from the same routine.
  TkSeKonF f;
  f.CBoxBunrui->setEditText(sj::toQ("行事食"));
  f.KboxChange();
  const auto nodes = BunruiNodes(f.KonTreeView);
  int marked = 0;
  // Counting over all nodes, groups included, shows that the form marks the leaf and not its group
  // as well.
  for (std::size_t i = 0; i < nodes.size(); ++i) marked += BunruiMarked(static_cast<int>(i)) ? 1 : 0;
  EXPECT_EQ(marked, 1);
  EXPECT_EQ(BunruiMarkText(f.KonTreeView), "行事食,");
}

// ---------------------------------------------------------------- picking

TEST_F(Searches, ADoubleClickPicksAndBackGivesNothingAfterAnEarlierPick) {
  // A pick must not survive into the next opening: after サラダ has been picked, leaving with the
  // back button has to clear Picked and answer an empty text or 0.
  TkSeKonF f;
  whenShown(&f, [&] { dblClickRow(f.TMDispFm1->Lv2, rowOf(f.TMDispFm1, "サラダ")); });
  // The answer is the name, a comma and the link number in one text.
  EXPECT_EQ(PickMojText(""), "サラダ," + std::to_string(links_[2]));
  EXPECT_EQ(f.TMDispFm1->Picked.Link, links_[2]);
  whenShown(&f, [&] { f.RetBtn->click(); });
  EXPECT_EQ(PickMojText(""), "");
  EXPECT_EQ(f.TMDispFm1->Picked.Link, 0);
  whenShown(&f, [&] { f.RetBtn->click(); });
  EXPECT_EQ(PickMojSearch("", 0), 0);
  // Enter on the last row picks it without moving.
  whenShown(&f, [&] {
    QTreeWidget* lv = f.TMDispFm1->Lv2;
    // The key goes to the list itself, so that Enter acts on its current row and not on a
    // condition box.
    lv->setFocus();
    lv->setCurrentItem(lv->topLevelItem(lv->topLevelItemCount() - 1));
    QTest::keyClick(lv, Qt::Key_Return);
  });
  const std::string last = f.TMDispFm1->Row(f.TMDispFm1->RowCount() - 1).Caption;
  // PickMojName appends to the text it is given, with a blank between: "x" becomes "x " and the
  // name. The pane keeps its rows after closing, so the last caption can still be read.
  EXPECT_EQ(PickMojName("x"), "x " + last);
}

// The ink of a row of a list, in its first column.
int rowInk(QTreeWidget* list, QTreeWidgetItem* it) {
  QRect r = list->visualItemRect(it);
  r.setWidth(list->columnWidth(0));
  return testtools::inkIn(list->viewport()->grab().toImage(), r);
}

// Reopened, the search selects the row last picked; its caption reads as
// well as any other row's while the focus is in the condition boxes.
TEST_F(Searches, TheRememberedRowReadsLikeAnyOtherRow) {
  TkSeKonF f;
  whenShown(&f, [&] { dblClickRow(f.TMDispFm1->Lv2, rowOf(f.TMDispFm1, "サラダ")); });
  EXPECT_EQ(PickMojText(""), "サラダ," + std::to_string(links_[2]));
  // The start values make the test fail if the action never runs: -1 is below the limit for the
  // other row, and listFocused starts as true where false is expected.
  int selected = -1, other = -1;
  bool listFocused = true;
  whenShown(&f, [&] {
    QApplication::processEvents();
    QTreeWidget* lv = f.TMDispFm1->Lv2;
    QTreeWidgetItem* it = lv->currentItem();
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->text(0), sj::toQ("サラダ"));
    EXPECT_TRUE(it->isSelected());
    listFocused = lv->hasFocus();
    f.grab().save(QString::fromStdString(testtools::galleryDir()) + QStringLiteral("/Planning_TkSeKonF_RememberedRow.png"));
    selected = rowInk(lv, it);
    other = rowInk(lv, lv->topLevelItem(rowOf(f.TMDispFm1, "ケーキ")));
    f.RetBtn->click();
  });
  PickMojText("");
  EXPECT_FALSE(listFocused);
  // A floor for the comparison row. If that row were hardly drawn, half of its ink would be no
  // measure for the remembered one.
  EXPECT_GT(other, 20);
  // Half is enough because the two names differ in length. With 200 for the other row the
  // remembered one needs more than 100; a caption in nearly the colour of its selection bar would
  // stay far below.
  EXPECT_GT(selected, other / 2) << "ink of the remembered row " << selected << ", of another " << other;
}

// On the picture page the remembered row's cell shows its name as any other
// cell does, whether the page or the condition boxes have the focus; the
// first cell of the page as well as another.
TEST_F(Searches, ThePictureCellOfTheRememberedRowShowsItsName) {
  TkSeKonF f;
  // Collected instead of asserted on the spot, so that one run reports each combination of cell
  // and focus that fails.
  std::vector<std::string> failures;
  // The empty text stands for the page's first cell. Its name is known only after the list is
  // filled, so the first action below stores it in name, which both actions capture by reference.
  for (const std::string wanted : {"", "サラダ"}) {
    std::string name = wanted;
    whenShown(&f, [&] {
      if (name.empty()) name = f.TMDispFm1->Row(0).Caption;  // the page's first cell
      dblClickRow(f.TMDispFm1->Lv2, rowOf(f.TMDispFm1, name));
    });
    // The action fills name while PickMojText runs. Since C++17 that call is evaluated before the
    // arguments of substr, so name.size() already sees the stored name. The comparison covers only
    // the front part, as the link number follows it.
    EXPECT_EQ(PickMojText("").substr(0, name.size()), name);
    whenShown(&f, [&] {
      TMDispFm* p = f.TMDispFm1;
      p->PageEx->setCurrentIndex(MDispPagePicture);
      QApplication::processEvents();
      TSmartGrid* g = p->SG1;
      const int remembered = rowOf(p, name), other = rowOf(p, "ケーキ");
      // The ink of a cell's name strip, below its picture.
      auto nameInk = [&](int row) {
        QRect r = g->CellRect(row % 6, row / 6);
        r.setTop(r.bottom() - 20);
        // Three pixels are left off at the sides and at the bottom so that the edge of the cell is
        // not counted as ink.
        return testtools::inkIn(g->viewport()->grab().toImage(), r.adjusted(3, 0, -3, -3));
      };
      for (QWidget* focus : {static_cast<QWidget*>(g), static_cast<QWidget*>(f.CBoxMojName)}) {
        focus->setFocus();
        // Lets the focus change be painted before the pictures are taken.
        QApplication::processEvents();
        const std::string where = name + (focus == g ? " with the page focused" : " with the conditions focused");
        if (focus != g)
          g->grab().save(QString::fromStdString(testtools::galleryDir()) + QStringLiteral("/Planning_TkSeKonF_RememberedPicture.png"));
        const int mine = nameInk(remembered), theirs = nameInk(other);
        // The same measure as for the list: the other cell needs more than 20, and the remembered
        // cell more than half of that.
        if (theirs <= 20 || mine <= theirs / 2)
          failures.push_back(where + ": ink of the remembered cell " + std::to_string(mine) + ", of another " +
                             std::to_string(theirs));
      }
      f.RetBtn->click();
    });
    PickMojText("");
  }
  EXPECT_EQ(failures, std::vector<std::string>{});
}

// In tick mode a double-click toggles the row's tick and leaves the dialog open. The dialog ends
// with the button for the finished selection, and the ticked rows come back as lines of text.
TEST_F(Searches, TickModeHandsBackTheTickedRows) {
  TkSeKonF f;
  std::vector<std::string> list;
  std::string title = "まとめ";
  whenShown(&f, [&] {
    TMDispFm* p = f.TMDispFm1;
    EXPECT_TRUE(p->GrpSelTBar->isVisible());
    dblClickRow(p->Lv2, rowOf(p, "カレー"));
    dblClickRow(p->Lv2, rowOf(p, "羊羹"));
    EXPECT_EQ(p->CheckedRows().size(), 2u);
    // The number of ticks is padded to seven places and the number of rows to six.
    EXPECT_EQ(sj::fromQ(p->MaxCt->text()), "      2/    12 ");
    dblClickRow(p->Lv2, rowOf(p, "羊羹"));  // untick
    // Menu call 1 ticks all rows, 2 takes all ticks off and 3 ticks the selected rows. The
    // selection is cleared before 3, since the earlier double-clicks have left a row selected that
    // would be ticked too.
    p->MDispMenuCall(1);
    EXPECT_EQ(p->CheckedRows().size(), 12u);
    p->MDispMenuCall(2);
    p->Lv2->clearSelection();
    p->Lv2->topLevelItem(rowOf(p, "ケーキ"))->setSelected(true);
    p->MDispMenuCall(3);
    p->CheckedOnOFF(rowOf(p, "カレー"), true);
    // Column 0 of the grid page holds the tick as "1" or "0". The grid line is the row plus one
    // for the heading, and it must follow a tick set from code.
    EXPECT_EQ(p->TMojDispFm1->Sg2->Cells(0, rowOf(p, "カレー") + 1), "1");
    p->SelEndBtn->click();
  });
  ASSERT_TRUE(PickMojList(1, list, title));
  std::set<std::string> got;
  // Each line begins with the name, and a blank ends it.
  for (const std::string& l : list) got.insert(l.substr(0, l.find(' ')));
  EXPECT_EQ(got, (std::set<std::string>{"カレー", "ケーキ"}));
  EXPECT_NE(list.front().find(std::to_string(links_[0])), std::string::npos);
  // The title goes in and out: the text passed in has been replaced by one that describes the
  // conditions.
  EXPECT_EQ(title, " (全)-[          ]");
}

// The panel for setting pictures appears only on the grid page, and Ctrl+Delete works on the
// grid's focused line. The stored record is read back afterwards, so clearing the name on the
// screen alone would not pass.
TEST_F(Searches, CtrlDeleteInPhotoModeEmptiesThePhotoNameOfTheRow) {
  const int photo = module({"写真の皿", "ｼｬｼﾝ", "主菜", "山田", 100, EncodeDate(2024, 5, 2)}, "pic.png");
  TkSeKonF f;
  whenShown(&f, [&] {
    TMDispFm* p = f.TMDispFm1;
    EXPECT_TRUE(p->GrpSetPn->isHidden());
    p->PageEx->setCurrentIndex(MDispPageGrid);
    EXPECT_TRUE(p->GrpSetPn->isVisible());
    const int r = rowOf(p, "写真の皿");
    TSmartGrid* g = p->TMojDispFm1->Sg2;
    g->setFocus();
    g->FocusCell(1, r + 1);
    QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
    f.RetBtn->click();
  });
  EXPECT_EQ(PickMojSearch("", MDispPhoto), 0);
  EXPECT_EQ(KonHeadRead(photo, 0).Memo2, "");
  EXPECT_EQ(f.SeTaitLb->text(), sj::toQ("献立Modの画像の設定"));
}

TEST_F(Searches, PagesKeepTheRowAndThePictureGridHoldsEveryRow) {
  for (int i = 0; i < 300; ++i) module({"ｾﾞﾝ", "ｾﾞﾝ", "主菜", "山田", 1, EncodeDate(2024, 5, 3)});
  TkSeKonF f;
  f.show();
  QApplication::processEvents();
  f.KMojSearch();
  TMDispFm* p = f.TMDispFm1;
  ASSERT_EQ(p->RowCount(), 312);
  EXPECT_EQ(p->SG1->RowCount(), 52) << "312 rows in six columns";
  p->PageEx->setCurrentIndex(MDispPagePicture);
  p->PageSelect(MDispPagePicture, 290);
  p->PageEx->setCurrentIndex(MDispPageList);
  EXPECT_EQ(p->CurrentRow(), 290);
  p->PageEx->setCurrentIndex(MDispPageGrid);
  EXPECT_EQ(p->TMojDispFm1->Sg2->Row(), 291);
  // The cells of a line are looked at only after it has become the current one, because the grid
  // fills the lines in view.
  EXPECT_FALSE(p->TMojDispFm1->Sg2->Cells(1, 291).empty()) << "the visible rows are filled";
  EXPECT_TRUE(p->PhotoRemove(300)) << "a row past the old limit of 256";
  f.hide();
}

// ---------------------------------------------------------------- the pane's modes

TEST_F(Searches, PaneInitByModeAndKind) {
  // One pane is set up again and again through all the cases, so each MDispInit must also undo
  // what the mode before it switched on or off. Only the modules (kind 0) have picture pages, and
  // not in tick mode (1). Mode 4 has a selection colour of its own.
  struct Case {
    int kind, mode;
    bool pictures, toolbar, ticks;
    std::uint32_t selected;
  };
  const Case cases[] = {
      {0, 0, true, false, false, 0xFFE1FF}, {0, 1, false, true, true, 0xFFE1FF},
      {0, 4, true, false, false, 0xEBEBD6}, {1, 0, false, false, false, 0xFFE1FF},
      {1, 1, false, true, true, 0xFFE1FF},  {1, 4, false, false, false, 0xEBEBD6},
  };
  QDialog host;
  host.setObjectName(QStringLiteral("PaneHost"));
  auto* pane = new TMDispFm(&host);
  QLabel count;
  // The host has to be shown, because a child of a hidden window never counts as visible.
  host.show();
  for (const Case& c : cases) {
    pane->MDispInit(&host, c.kind, &count, nullptr, c.mode);
    TMDispRow r;
    r.Caption = "a";
    r.SubItems = {"b", "c", "d", "e", "1"};
    r.Link = 1;
    pane->RowsSet({r});
    const std::string what = "kind " + std::to_string(c.kind) + " mode " + std::to_string(c.mode);
    EXPECT_EQ(pane->PageEx->isTabVisible(MDispPageIcon), c.pictures) << what;
    EXPECT_EQ(pane->PageEx->isTabVisible(MDispPagePicture), c.pictures) << what;
    EXPECT_EQ(pane->GrpSelTBar->isVisible(), c.toolbar) << what;
    // A list item without a check state has no check box at all, which is different from an
    // unticked one.
    EXPECT_EQ(!pane->Lv2->topLevelItem(0)->data(0, Qt::CheckStateRole).isNull(), c.ticks) << what;
    EXPECT_EQ(pane->Sg2SelectedColor(), c.selected) << what;
    EXPECT_EQ(pane->Lv2->headerItem()->text(0), sj::toQ(c.kind == 0 ? "料理名" : "作成日")) << what;
  }
  // Left by the last case: one row listed, and no day menus in the file because this test stores
  // none.
  EXPECT_EQ(sj::fromQ(count.text()), "     1/0 件");
}

// The result has fields of fixed size. A name holds 30 bytes, which is 15 double-byte characters,
// and a meal holds four such characters, so five are cut to four. The cuts fall between
// characters, never inside one.
TEST_F(Searches, PickedRowsAreCutToTheirCapacities) {
  TMDispRow r;
  r.Caption = "24/05/29";
  r.SubItems = {"朝朝朝朝朝", std::string(90, 'x'), "", "", "7"};
  r.Link = 7;
  r.Date = kToday;
  const TKonSearchResult d = MDispPickOf(r, 1);
  EXPECT_EQ(d.MealText, "朝朝朝朝");
  EXPECT_EQ(d.Shubetsu.size(), 80u);
  EXPECT_EQ(d.Name.size(), 30u);
  EXPECT_EQ(d.Date, kToday);
  r.Caption = "とても長い名前の料理をここに書いてみる";
  EXPECT_EQ(MDispPickOf(r, 0).Name, "とても長い名前の料理をここに書");
}

// ---------------------------------------------------------------- the day-menu search

namespace {

// A row as the pane holds it, in one text.
std::string rowText(const TMDispRow& r) {
  // Takes in the hidden fields as well (link, date, icon and photo), so two rows that look alike
  // in the list but lead to different menus still compare as different.
  std::string t = r.Caption;
  for (const std::string& s : r.SubItems) t += "|" + s;
  return t + "|" + std::to_string(r.Link) + "|" + std::to_string(r.Date) + "|" + std::to_string(r.Icon) + "|" + r.Photo;
}

std::vector<std::string> paneRows(const TMDispFm* pane) {
  std::vector<std::string> out;
  for (int i = 0; i < pane->RowCount(); ++i) out.push_back(rowText(pane->Row(i)));
  return out;
}

// Rows in the pane's order (by caption, ties as listed), as texts.
std::vector<std::string> sortedRows(std::vector<TMDispRow> rows) {
  // The sort must be stable. Day menus are captioned by date, and the menus of one day have to
  // keep the order in which the search gave them.
  std::stable_sort(rows.begin(), rows.end(), [](const TMDispRow& a, const TMDispRow& b) { return a.Caption < b.Caption; });
  std::vector<std::string> out;
  for (const TMDispRow& r : rows) out.push_back(rowText(r));
  return out;
}

// Hundreds of modules with long names, and three years of day menus of three
// diet types with long structure memos, written straight into the file.
void addManyMenus(db::Database& d) {
  const char* classes[] = {"肉,主菜,大皿", "魚,主菜,大皿", "野菜,副菜,小皿", "汁物"};
  const char* kana[] = {"ｱ", "ｶ", "ｻ", "ﾀ", "ﾅ", "ﾊ", "ﾏ", "ﾔ", "ﾗ", "ﾜ"};
  const char* diets[] = {"一般食", "軟菜きざみ食（ミキサー対応）", "糖尿病食１６００ｋｃａｌ"};
  const char* meals[] = {"朝", "昼", "夕", "間"};
  // All inserts share one transaction: 600 modules and 3 * 365 days * 3 diet types * 4 meals =
  // 13140 day menus, which would be slow if committed one at a time.
  db::Transaction tx(d);
  for (int i = 0; i < 600; ++i) {
    testtools::MenuRow r;
    r.name = (i % 2 ? "若鶏の照焼（柚子胡椒）" : "鯖の味噌煮（生姜）") + std::to_string(i);
    r.shokuSh = classes[i % 4];
    // The first letter goes through ten kana rows, so each kana tab has a tenth of the modules.
    r.code = std::string(kana[i % 10]) + std::to_string(i);
    r.author = i % 3 ? "山田" : "佐藤";
    r.cost = 100 + i % 500;
    r.date = kToday - i;
    r.memo = i % 5 ? "焼く" : "煮る";
    // Runs with the class list above: both repeat every four modules.
    r.classNo = 1 + i % 4;
    r.photo = i % 6 ? "" : "写真" + std::to_string(i) + ".jpg";
    testtools::addMenuRow(d, "KMoj", r);
  }
  int n = 0;
  for (int day = 0; day < 3 * 365; ++day)
    for (const char* diet : diets)
      for (const char* meal : meals) {
        testtools::MenuRow r;
        r.meal = meal;
        // Starts ten days after the current day and goes back, so the default window also meets
        // menus that are still ahead.
        r.date = kToday + 10 - day;
        r.shokuSh = diet;
        r.name = std::string(meal) + "," + diet;
        // n is raised here and used again by the two lines below, so their order counts. Every
        // fourth menu gets the second author, and with four meals in the innermost loop that is
        // always 間. The search case for a meal and an author depends on this: with another meal it
        // would find nothing.
        r.author = ++n % 4 ? "山田" : "佐藤";
        r.mjMemo = n % 5 ? "御飯, 2011,鶏肉と野菜の炊き合わせ（柚子風味）, 2021," : "パン, 2012,若竹汁, 2031,";
        r.photo = n % 7 ? "" : "写真" + std::to_string(n) + ".jpg";
        testtools::addMenuRow(d, "KDay", r);
      }
  tx.commit();
}

}  // namespace

// On hundreds of modules and years of day menus each search lists the rows
// that reading its menus one by one gives, for a table of conditions.
TEST_F(Searches, SearchRowsAreThoseOfTheMenusReadOneByOne) {
  addManyMenus(db_.db);
  for (int k : {0, 1}) KonMasterTable(k).refresh();  // the cursors see the rows written
  TkSeKonF m;
  struct ModuleCase {
    const char* what;
    const char* name;
    int tab;
    const char* classText;
  };
  const ModuleCase modules[] = {
      {"every module", "", 0, ""},
      {"a name part", "照焼", 0, ""},
      {"a kana tab", "", 2, ""},
      {"a class", "", 0, "主菜,"},
  };
  for (const ModuleCase& c : modules) {
    SCOPED_TRACE(c.what);
    m.CBoxMojName->setEditText(sj::toQ(c.name));
    m.TabControlEx1->setTabIndex(c.tab);
    m.CBoxBunrui->setEditText(sj::toQ(c.classText));
    m.KMojSearch();
    // The expected rows are searched with the key the form itself made of its boxes, so the test
    // checks how the pane's rows are built and not how the boxes are read.
    const TMojSearchKey key = m.ConditionKey();
    db::Table& t = KonMasterTable(0);
    std::vector<std::string> links;
    KonSearch(t, key.NamePart, key.ClassText, key.KanaTab, key.MemoPart, key.Author, Currency::FromDouble(key.CostLow),
              Currency::FromDouble(key.CostHigh), key.First, key.Last, links);
    std::vector<TMDispRow> want;
    for (const std::string& line : links) {
      TKonSeRec r;
      // The search answers lines of text; std::stoi takes the number each begins with.
      KonSeRecRead(std::stoi(line), t, r);
      TMDispRow row;
      row.Caption = r.Name.str();
      row.SubItems = {r.Author.str(), std::to_string(r.Link), DateText(2, r.Date), r.Photo.str(), r.Category.str()};
      row.Link = r.Link;
      row.Date = r.Date;
      // Icons count from 0 and class numbers from 1, so class 1 has icon 0 and a module without a
      // class gets -1.
      row.Icon = r.ClassNo > 0 ? r.ClassNo - 1 : -1;
      row.Photo = r.Photo.str();
      want.push_back(row);
    }
    // Two empty lists would be equal, so each case must find something.
    ASSERT_GT(want.size(), 0u);
    EXPECT_EQ(paneRows(m.TMDispFm1), sortedRows(want));
  }

  TkSeKonDayF d;
  d.Kind = 1;
  struct DayCase {
    const char* what;
    const char* diet;
    const char* meal;  // "" none
    const char* author;
    const char* words;
  };
  const DayCase days[] = {
      {"a diet type's window", "軟菜きざみ食（ミキサー対応）", "", "", ""},
      {"every diet type", "", "", "", ""},
      {"a meal and an author", "一般食", "間", "佐藤", ""},
      {"module names", "", "", "", "若竹汁"},
  };
  for (const DayCase& c : days) {
    SCOPED_TRACE(c.what);
    // Brings back the default window as well, so that the cases do not depend on their order.
    d.ConditionsReset();
    d.ShokuShuCBox->setEditText(sj::toQ(c.diet));
    // A text the box does not hold gives -1, and setting index -1 leaves the box without a choice.
    d.AsaYouCBox->setCurrentIndex(d.AsaYouCBox->findText(sj::toQ(c.meal)));
    d.MakerCmpBox->setEditText(sj::toQ(c.author));
    d.MjNameCbox->setEditText(sj::toQ(c.words));
    d.KDaySearch();
    // Read back from the form, as the default window is the form's own choice.
    const TDateTime first = DateFromQ(d.fromDayDTP->date()), last = DateFromQ(d.toDayDTP->date());
    db::Table& t = KonMasterTable(1);
    std::vector<std::string> links;
    // The number of days includes both ends: a window whose last date is 372 days after its first
    // covers 373 days.
    KonFilterSearch(t, c.diet, DayStructWords(c.words), 0, links, static_cast<int>(last - first) + 1, first,
                    *c.meal ? c.meal : "", c.author);
    std::vector<TMDispRow> want;
    for (const std::string& line : links) {
      const TcKon h = KonHeadReadTbl(std::stoi(line), t, 1);
      TMDispRow row;
      row.Caption = DateText(2, h.MakeDate);
      // Only the names of the structure memo are shown, not its numbers: "御飯,1,味噌汁,2," becomes
      // "御飯, 味噌汁, ". With false the leading 御飯 stays, as the form's check box is off here.
      row.SubItems = {h.MealText.str(), h.KonShubetsu.str(), GohanDrop(JoinAltFields(h.MjMemo, 0), false),
                      h.MakerCode.str(), std::to_string(h.KonLink)};
      row.Link = h.KonLink;
      row.Date = h.MakeDate;
      row.Photo = h.Memo2;
      want.push_back(row);
    }
    ASSERT_GT(want.size(), 0u);
    EXPECT_EQ(paneRows(d.TMDispFm1), sortedRows(want));
  }
}

// The last day is the first day of the current week plus 14. For Wednesday 29 May the week begins
// on Sunday the 26th or Monday the 27th, which gives 9 or 10 June. Sunday 2 June begins a new week
// in the first count (16 June) but ends the old one in the second (10 June).
TEST(DaySearchRules, DefaultWindowTable) {
  struct Case {
    TDateTime today;
    int start0;  // 0 weeks from Sunday, 1 from Monday
    TDateTime last;
  };
  const TDateTime mon = EncodeDate(2024, 5, 27), wed = EncodeDate(2024, 5, 29), sun = EncodeDate(2024, 6, 2);
  const Case cases[] = {
      {mon, 0, EncodeDate(2024, 6, 9)},  {mon, 1, EncodeDate(2024, 6, 10)}, {wed, 0, EncodeDate(2024, 6, 9)},
      {wed, 1, EncodeDate(2024, 6, 10)}, {sun, 0, EncodeDate(2024, 6, 16)}, {sun, 1, EncodeDate(2024, 6, 10)},
  };
  for (const Case& c : cases) {
    // The added 0.4 is a time of day and must not move the window. The length of 372 days is 12
    // times 31.
    const TDayWindow w = DaySearchDefaultWindow(c.today + 0.4, c.start0, 12);
    EXPECT_EQ(w.Last, c.last) << DateText(2, c.today) << " start " << c.start0;
    EXPECT_EQ(w.Last - w.First, 372) << DateText(2, c.today);
  }
}

TEST(DaySearchRules, GohanIsDroppedOnlyAsAWholeFirstName) {
  struct Case {
    const char* names;
    bool drop;
    const char* out;
  };
  // 御飯大盛 only begins with the word, and in the third kind of case the word is not first; both stay
  // as they are. Dropping the only name leaves an empty text.
  const Case cases[] = {
      {"御飯, 味噌汁, ", true, "味噌汁, "},      {"御飯, 味噌汁, ", false, "御飯, 味噌汁, "},
      {"御飯大盛, 味噌汁, ", true, "御飯大盛, 味噌汁, "}, {"味噌汁, 御飯, ", true, "味噌汁, 御飯, "},
      {"御飯, ", true, ""},                        {"", true, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GohanDrop(c.names, c.drop), c.out) << c.names;
  // Half-width and full-width blanks both separate words and become commas.
  EXPECT_EQ(DayStructWords("煮物 焼魚　汁"), "煮物,焼魚,汁");
}

// The author's name contains an apostrophe, which would end a quoted text in a query if it were
// put in as it is. The second author differs only by a digit at the end and must not be found.
TEST_F(Searches, DaySearchFindsByAuthorDietMealAndNames) {
  const int a = day(kToday - 3, "朝", "常食", "ｵ'ﾆｰﾙ", "御飯,1,味噌汁,2,");
  day(kToday - 3, "昼", "常食", "ｵ'ﾆｰﾙ2", "御飯,1,焼魚,3,");
  const int c = day(kToday - 10, "夕", "軟菜食", "山田", "粥,4,煮物,5,");
  TkSeKonDayF f;
  f.Kind = 1;
  f.MakerCmpBox->setEditText(sj::toQ("ｵ'ﾆｰﾙ"));
  f.KDaySearch();
  ASSERT_EQ(f.TMDispFm1->RowCount(), 1) << "the author matches exactly";
  EXPECT_EQ(f.TMDispFm1->Row(0).Link, a);
  EXPECT_EQ(f.TMDispFm1->Row(0).SubItems[2], "御飯, 味噌汁, ");
  f.GohannDispCkBox->setChecked(true);
  // The rows get their texts when they are searched, so the check box shows its effect after the
  // next search.
  f.KDaySearch();
  EXPECT_EQ(f.TMDispFm1->Row(0).SubItems[2], "味噌汁, ");
  f.MakerCmpBox->setEditText(QString());
  f.MjNameCbox->setEditText(sj::toQ("粥 煮物"));
  f.KDaySearch();
  ASSERT_EQ(f.TMDispFm1->RowCount(), 1) << "names after a blank are words of their own";
  EXPECT_EQ(f.TMDispFm1->Row(0).Link, c);
  EXPECT_EQ(f.TMDispFm1->Row(0).Date, kToday - 10);
}

// The count label: the rows listed and every day menu of the kind. A search
// on a file unchanged since the last count does not count again; a menu
// saved or deleted here, or stored by another program, is in the next one.
TEST_F(Searches, DaySearchCountsTheDayMenusOnceUntilTheFileChanges) {
  for (int i = 0; i < 3; ++i) day(kToday - 3 - i, "朝", "常食", "山田", "御飯,1,味噌汁,2,");
  // 900 days back lies outside the default window, so this menu is in the total but not among the
  // rows: 3 of 4.
  const int old = day(kToday - 900, "昼", "軟菜食", "山田", "粥,2,");
  TkSeKonDayF f;
  f.Kind = 1;
  // The form is searched without being opened through its entry, so the pane is given its count
  // label here.
  f.TMDispFm1->MDispInit(&f, 1, f.MaxLb, f.StatusBar1, 0);
  auto label = [&] {
    f.KDaySearch();
    return sj::fromQ(f.MaxLb->text());
  };
  EXPECT_EQ(label(), "     3/4 件");
  {
    // Counts how often this statement runs on the connection while the block lasts.
    testtools::StatementCount counts(db_.db, {{"SELECT count(*) FROM \"KDay\"", ""}});
    EXPECT_EQ(label(), "     3/4 件");
    EXPECT_EQ(counts.count(), 0) << "counted again on an unchanged file";
  }
  day(kToday - 2, "夕", "常食", "山田", "煮物,3,");
  EXPECT_EQ(label(), "     4/5 件") << "a saved day menu";
  ASSERT_TRUE(KonDelete(old, 1));
  // The deleted menu was the one outside the window, so the total falls from 5 to 4 and the rows
  // stay at 4.
  EXPECT_EQ(label(), "     4/4 件") << "a deleted day menu";
  {
    // A second connection stands for the other program. The insert passes by the core's own
    // saving, so nothing in this process announces it, and the change has to be noticed from the
    // file.
    db::Database other;
    other.open(db_.path(), {false, 5000});
    db::Query q(other, "INSERT INTO \"KDay\" (\"食品ｺ-ﾄﾞ\", \"作成日\", \"献立種別\") VALUES ('朝', ?, '常食')");
    q.bind(1, db::Value(kToday - 1));
    q.run();
  }
  EXPECT_EQ(label(), "     5/5 件") << "a day menu another program stored";
}

// Opening again with the same kind and diet type keeps the rows and the boxes as they were. The
// meal is changed between the openings without a search, so it must still read 昼 while the pane
// has its two rows and the search count stays at 1.
TEST_F(Searches, DaySearchPickTwiceKeepsItsRowsAndConditions) {
  day(kToday - 3, "朝", "常食", "山田", "御飯,1,");
  const int b = day(kToday - 4, "昼", "常食", "山田", "麺,2,");
  TkSeKonDayF f;
  whenShown(&f, [&] { f.RetBtn->click(); });
  EXPECT_EQ(DaySearchPick("常食", 1, 0).Link, 0);
  EXPECT_EQ(f.SearchCount, 1);
  EXPECT_EQ(f.TMDispFm1->RowCount(), 2);
  f.AsaYouCBox->setCurrentIndex(1);  // 昼, not searched
  whenShown(&f, [&] {
    EXPECT_EQ(f.AsaYouCBox->currentText(), sj::toQ("昼"));
    dblClickRow(f.TMDispFm1->Lv2, rowOf(f.TMDispFm1, DateText(2, kToday - 4)));
  });
  const TKonSearchResult picked = DaySearchPick("常食", 1, 0);
  EXPECT_EQ(picked.Link, b);
  EXPECT_EQ(f.SearchCount, 1) << "the same kind and diet type do not search";
  EXPECT_EQ(picked.Date, kToday - 4);
  EXPECT_EQ(picked.MealText, "昼");
  EXPECT_EQ(picked.Shubetsu, "常食");
  // "戻る" gives nothing after the pick.
  whenShown(&f, [&] { f.RetBtn->click(); });
  // The pick of the opening before must be cleared, or leaving with the back button would hand it
  // out again.
  EXPECT_EQ(DaySearchPick("常食", 1, 0), TKonSearchResult{});
  // The default given is 0, so the 12 must have been written to the settings.
  EXPECT_EQ(IniReadInt(KSeKonDaySection, "KikanW", 0), 12);
}

// Each search answers the row picked in its pane as its entry's result; an
// answer given for it without one (a script's) carries the form's own pick,
// and a search asked of no form answers cancel and no pick.
TEST_F(Searches, TheSearchesAnswerTheirPickAsTheirEntrysResult) {
  const int b = day(kToday - 4, "昼", "常食", "山田", "麺,2,");
  TkSeKonF m;
  TkSeKonDayF f;
  whenShown(&m, [&] { dblClickRow(m.TMDispFm1->Lv2, rowOf(m.TMDispFm1, "サラダ")); });
  const Dialogs::Answer module = kSeKonForm.ask({}, &m);
  EXPECT_EQ(kSeKonForm.resultOf(module).Link, links_[2]);
  EXPECT_EQ(kSeKonForm.resultOf(module).Name, "サラダ");
  // The next question is answered with Ok without the dialog being worked. No row is passed along
  // with that answer, so the result comes from what the form picked before.
  Dialogs::setNextAnswer(Dialogs::Ok);
  EXPECT_EQ(kSeKonForm.resultOf(kSeKonForm.ask({}, &m)).Link, links_[2]) << "the form's own pick";
  const Dialogs::Answer none = kSeKonForm.ask({});
  EXPECT_EQ(none.code, Dialogs::Cancel);
  EXPECT_EQ(kSeKonForm.resultOf(none), TKonSearchResult{});

  whenShown(&f, [&] { f.RetBtn->click(); });
  // Opened once and left again so that the pane holds the rows of the diet type; the entry asked
  // below finds them there.
  DaySearchPick("常食", 1, 0);  // the rows of the diet type
  whenShown(&f, [&] { dblClickRow(f.TMDispFm1->Lv2, rowOf(f.TMDispFm1, DateText(2, kToday - 4))); });
  const Dialogs::Answer dayMenu = kSeKonDayForm.ask({}, &f);
  EXPECT_EQ(kSeKonDayForm.resultOf(dayMenu).Link, b);
  EXPECT_EQ(kSeKonDayForm.resultOf(dayMenu).MealText, "昼");
  Dialogs::setNextAnswer(Dialogs::Ok);
  EXPECT_EQ(kSeKonDayForm.resultOf(kSeKonDayForm.ask({}, &f)).Link, b) << "the form's own pick";
  EXPECT_EQ(kSeKonDayForm.resultOf(kSeKonDayForm.ask({})), TKonSearchResult{});
}

// One of the other two menus shares the day and the other the meal, so a single row shows that
// both conditions are applied.
TEST_F(Searches, DaySearchAtOpensOnThatDayAndMeal) {
  const int a = day(EncodeDate(2024, 3, 5), "夕", "常食", "山田", "煮物,1,");
  day(EncodeDate(2024, 3, 5), "朝", "常食", "山田", "粥,1,");
  day(EncodeDate(2024, 3, 6), "夕", "常食", "山田", "汁,1,");
  TkSeKonDayF f;
  // A search of a diet type first, so that the reset would have replaced the day.
  whenShown(&f, [&] { f.RetBtn->click(); });
  DaySearchPick("常食", 1, 0);
  KonKindSet(1);
  whenShown(&f, [&] {
    EXPECT_EQ(DateFromQ(f.fromDayDTP->date()), EncodeDate(2024, 3, 5));
    // First and last date are both the day asked for, in place of the default window the earlier
    // opening had set.
    EXPECT_EQ(DateFromQ(f.toDayDTP->date()), EncodeDate(2024, 3, 5));
    ASSERT_EQ(f.TMDispFm1->RowCount(), 1);
    dblClickRow(f.TMDispFm1->Lv2, 0);
  });
  EXPECT_EQ(DaySearchAt("夕", 0, EncodeDate(2024, 3, 5)).Link, a);
}

TEST_F(Searches, TheNestedModuleSearchNeverHandsBackAModuleAsADayMenu) {
  day(kToday - 3, "朝", "常食", "山田", "カレー,1,");
  TkSeKonF m;
  TkSeKonDayF f;
  whenShown(&f, [&] {
    // The inner action is set inside the outer one, just before the call that opens the module
    // search and blocks until it closes.
    whenShown(&m, [&] { dblClickRow(m.TMDispFm1->Lv2, rowOf(m.TMDispFm1, "カレー")); });
    f.MjNameCboxDblClick();
    // The picked name is put behind the text of the box after a blank, the separator at which the
    // day search splits its words.
    EXPECT_EQ(sj::fromQ(f.MjNameCbox->currentText()), " カレー");
    // Closing with Ok but without a row picked has to give an empty result. The module picked a
    // moment ago carries a link too, and that number would mean some other day menu.
    static_cast<QDialog&>(f).done(Dialogs::Ok);  // closed without a pick of its own
  });
  EXPECT_EQ(DaySearchPick("常食", 1, 0), TKonSearchResult{});
}

// A tick made on a row's check box counts at once, in the count and in the
// grid's tick column; and the date column shows each date whole beside its
// check box, whatever the list's font.
TEST_F(Searches, ATickOnACheckBoxCountsAtOnceAndTheDatesShowWhole) {
  const int a = day(kToday - 3, "朝", "常食", "山田", "御飯,1,");
  day(kToday - 4, "昼", "常食", "山田", "麺,2,");
  TkSeKonDayF f;
  QFont big = f.TMDispFm1->Lv2->font();
  big.setPixelSize(24);
  // Set before the opening, so that the columns are measured with the large font.
  f.TMDispFm1->Lv2->setFont(big);
  std::vector<std::string> list;
  whenShown(&f, [&] {
    TMDispFm* p = f.TMDispFm1;
    QTreeWidget* lv = p->Lv2;
    ASSERT_EQ(p->RowCount(), 2);
    int widest = 0;
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
      widest = std::max(widest, lv->fontMetrics().horizontalAdvance(lv->topLevelItem(i)->text(0)));
    // The column needs room for the widest date, the style's check box and a margin of 8 pixels.
    EXPECT_GE(lv->columnWidth(0), widest + lv->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 8);
    const int r = rowOf(p, DateText(2, kToday - 3));
    // Only the item's change of state is signalled here, with no click on the row, so the count
    // and the grid have to follow that signal alone.
    lv->topLevelItem(r)->setCheckState(0, Qt::Checked);  // as a click on the box does
    EXPECT_EQ(sj::fromQ(p->MaxCt->text()), "      1/     2 ");
    EXPECT_EQ(p->TMojDispFm1->Sg2->Cells(0, r + 1), "1");
    lv->topLevelItem(r)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(sj::fromQ(p->MaxCt->text()), "      0/     2 ");
    EXPECT_EQ(p->TMojDispFm1->Sg2->Cells(0, r + 1), "0");
    lv->topLevelItem(r)->setCheckState(0, Qt::Checked);
    p->SelEndBtn->click();
  });
  ASSERT_TRUE(DaySearchList(1, list, "日を選ぶ", 1));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(NameNumberRowNumber(list[0]), a);
}

// The same way out as above, but ticked by a double-click on the row, with the heading passed by
// the caller shown on the form.
TEST_F(Searches, DaySearchListHandsBackTheTickedRows) {
  const int a = day(kToday - 3, "朝", "常食", "山田", "御飯,1,");
  day(kToday - 4, "昼", "常食", "山田", "麺,2,");
  TkSeKonDayF f;
  std::vector<std::string> list;
  whenShown(&f, [&] {
    EXPECT_EQ(f.SeTaitLb->text(), sj::toQ("日を選ぶ"));
    dblClickRow(f.TMDispFm1->Lv2, rowOf(f.TMDispFm1, DateText(2, kToday - 3)));
    f.TMDispFm1->SelEndBtn->click();
  });
  ASSERT_TRUE(DaySearchList(1, list, "日を選ぶ", 1));
  ASSERT_EQ(list.size(), 1u);
  // The line handed back carries the link number of the ticked day menu, by which the caller finds
  // it again.
  EXPECT_EQ(NameNumberRowNumber(list[0]), a);
}

}  // namespace
