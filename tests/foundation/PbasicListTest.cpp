// List helpers on real widgets: history combos, list boxes, check lists,
// list views with their settings, focus moves and the number entry.
#include "foundation/settings/PIni.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/text/QtSjis.h"
#include "common/TestTools.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Runs the list helpers on live Qt widgets and checks item order, selection, check marks, column
// widths and focus after each call. The small builders make the widgets, and sj::fromQ turns
// widget texts into the program's strings before they are compared. Many steps go on from the
// state the step before left, so the order inside a test matters. Key helpers take the key by
// reference and may set it to 0 once they have used it. The number entry keeps its text outside
// the widget, where NumEntryStart resets it and NumEntryText reads it.
std::vector<std::string> itemsOf(QComboBox& c) {
  std::vector<std::string> out;
  for (int i = 0; i < c.count(); ++i) out.push_back(sj::fromQ(c.itemText(i)));
  return out;
}

// The parent frees the box and the box frees its items. Each item's text is its own index, so a
// list of checked texts can be read as positions.
QListWidget* checkList(QWidget* parent, int n) {
  auto* box = new QListWidget(parent);
  for (int i = 0; i < n; ++i) {
    auto* it = new QListWidgetItem(QString::number(i), box);
    // Qt shows a check box on an item only after a check state has been set.
    it->setCheckState(Qt::Unchecked);
  }
  return box;
}

TEST(HistoryCombos, NameNumberRowsShowTheNameEvenWithCommas) {
  QComboBox combo;
  combo.setEditable(true);
  // A new row goes to the top and the answer is true. A row already listed moves to the top and
  // gives false, so the count stays.
  EXPECT_TRUE(ComboAddNameNumber(&combo, 1, "ご飯", 3));
  EXPECT_TRUE(ComboAddNameNumber(&combo, 1, "鶏肉,たまねぎ炒め", 17));
  EXPECT_EQ(combo.count(), 2);
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_EQ(sj::fromQ(combo.currentText()), "鶏肉,たまねぎ炒め");  // read from the last comma
  // The item keeps the whole padded row with its number; just the shown text is cut down to the
  // name.
  EXPECT_EQ(NameNumberRowNumber(sj::fromQ(combo.itemText(0))), 17);
  EXPECT_FALSE(ComboAddNameNumber(&combo, 1, "ご飯", 3));  // listed: to the top
  EXPECT_EQ(NameNumberRowNumber(sj::fromQ(combo.itemText(0))), 3);
  EXPECT_EQ(combo.count(), 2);
}

TEST(HistoryCombos, EnterDeleteAndSelection) {
  QComboBox combo;
  combo.setEditable(true);
  combo.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  combo.setEditText(QStringLiteral(" 新しい "));
  // Return takes the typed text without its blanks, puts it on top of the list and selects it. Tab
  // and an empty entry are turned down with false.
  EXPECT_TRUE(ComboEnterKey(Qt::Key_Return, &combo));
  EXPECT_EQ(itemsOf(combo), (std::vector<std::string>{"新しい", "a", "b", "c"}));
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_FALSE(ComboEnterKey(Qt::Key_Tab, &combo));
  combo.setEditText(QString());
  EXPECT_FALSE(ComboEnterKey(Qt::Key_Return, &combo));

  // Index 2 is "b" by now, because the entered text has pushed the first items down by one.
  combo.setCurrentIndex(2);
  EXPECT_EQ(ComboSelectedToTop(&combo), "b");
  EXPECT_EQ(itemsOf(combo), (std::vector<std::string>{"b", "新しい", "a", "c"}));
  EXPECT_EQ(ComboSelectText(&combo, "a"), "a");
  EXPECT_EQ(combo.currentIndex(), 2);
  // A text that is not listed clears the selection instead of keeping the old one.
  ComboSelectText(&combo, "zz");
  EXPECT_EQ(combo.currentIndex(), -1);
  // Delete removes the selected item, here the one entered above, and uses up the key. Backspace
  // is not taken.
  combo.setCurrentIndex(1);
  int key = Qt::Key_Delete;
  EXPECT_TRUE(ComboDeleteKey(&combo, key));
  EXPECT_EQ(key, 0);
  EXPECT_EQ(itemsOf(combo), (std::vector<std::string>{"b", "a", "c"}));
  key = Qt::Key_Backspace;
  EXPECT_FALSE(ComboDeleteKey(&combo, key));
  EXPECT_EQ(ComboShowFirst(&combo), "b");
  // An empty combo gives an empty text instead of failing.
  combo.clear();
  EXPECT_EQ(ComboShowFirst(&combo), "");
  EXPECT_EQ(ComboSelectText(&combo, "b"), "");
}

TEST(ListBoxes, DropMovesTheSelectedItem) {
  QWidget w;
  auto* box = new QListWidget(&w);
  box->addItems({"0", "1", "2", "3"});
  box->setGeometry(0, 0, 100, 200);
  w.show();
  bool accept = false;
  // A drag is accepted when it comes from the list itself. Another widget as the source is
  // refused.
  EXPECT_TRUE(ListBoxDragOver(box, box, accept));
  EXPECT_TRUE(accept);
  EXPECT_FALSE(ListBoxDragOver(box, &w, accept));
  box->setCurrentRow(0);
  const QPoint at = box->visualItemRect(box->item(2)).center();
  // Item "0" leaves row 0 and lands in row 2, giving 1, 2, 0, 3. The answer is the new row, and
  // the selection follows the item.
  EXPECT_EQ(ListBoxDropMove(box, box, at.x(), at.y()), 2);
  EXPECT_EQ(box->item(2)->text(), QStringLiteral("0"));
  EXPECT_EQ(box->currentRow(), 2);
  box->setCurrentRow(0);
  EXPECT_EQ(ListBoxDropMove(box, box, 50, 190), 3);  // below the items: the last one
  EXPECT_EQ(box->item(3)->text(), QStringLiteral("1"));
  // A foreign source moves nothing and gives 0, the same number as a move to the top would.
  EXPECT_EQ(ListBoxDropMove(box, &w, 1, 1), 0);
}

TEST(CheckLists, MasksAndCounts) {
  QWidget w;
  QListWidget* box = checkList(&w, 5);
  box->item(0)->setCheckState(Qt::Checked);
  box->item(3)->setCheckState(Qt::Checked);
  // Item i stands for bit i: items 0 and 3 give 1 + 8 = 9.
  EXPECT_EQ(CheckListToMask(box), 9u);
  EXPECT_EQ(CheckListCheckedCount(box), 2);
  // The list is filled beforehand to show that old entries are dropped and not added to.
  std::vector<std::string> checked{"stale"};
  EXPECT_EQ(CheckListGetChecked(box, checked), 2);
  EXPECT_EQ(checked, (std::vector<std::string>{"0", "3"}));
  // Mode 3 inverts: 01001 becomes 10110, held to the five items. Mode 1 checks all items and mode
  // 2 none.
  CheckListSetAll(3, box);
  EXPECT_EQ(CheckListToMask(box), 0b10110u);
  CheckListSetAll(1, box);
  EXPECT_EQ(CheckListCheckedCount(box), 5);
  // The mask both sets and clears: items 1, 2 and 4 were checked before and are not in 9.
  MaskToCheckList(box, 9);
  EXPECT_EQ(CheckListToMask(box), 9u);
  EXPECT_EQ(box->item(1)->checkState(), Qt::Unchecked);
  CheckListSetAll(2, box);
  EXPECT_EQ(CheckListCheckedCount(box), 0);
  QListWidget* big = checkList(&w, 34);  // items past 32 are outside the mask
  CheckListSetAll(1, big);
  // 34 items are checked, but the last two have no bit, so the mask is full with 32.
  EXPECT_EQ(CheckListToMask(big), 0xFFFFFFFFu);
}

struct ListView {
  QWidget window;
  QTreeWidget* lv;
  ListView() {
    lv = new QTreeWidget(&window);
    lv->setColumnCount(6);
    lv->setRootIsDecorated(false);
    // Must be set before rows are added: the rows built from comma lines are expected to come with
    // an unchecked box.
    lv->setProperty("Checkboxes", true);
    // A stretched last column would take up the free space, and its width would no longer be the
    // one that was set.
    lv->header()->setStretchLastSection(false);
    lv->setGeometry(0, 0, 400, 200);
    window.show();
  }
};

TEST(ListViews, RowsChecksAndNumbers) {
  ListView t;
  QTreeWidget* lv = t.lv;
  // Each line is split at its commas, one part to a column. The third line has two parts, so its
  // other columns stay empty.
  ListViewFromCommaLines(lv, {"0,ご飯,150,,,3", "1,みそ汁,,x,,7", "2,鶏肉"});
  ASSERT_EQ(lv->topLevelItemCount(), 3);
  EXPECT_EQ(sj::fromQ(lv->topLevelItem(1)->text(1)), "みそ汁");
  EXPECT_EQ(lv->topLevelItem(0)->checkState(0), Qt::Unchecked);
  ListViewCheckAll(lv, true);
  EXPECT_EQ(ListViewCheckedCount(lv), 3);
  ListViewInvertChecks(lv);
  EXPECT_EQ(ListCheckedCount(lv), 0);
  lv->topLevelItem(2)->setSelected(true);
  ListViewCheckSelected(lv, true);
  EXPECT_EQ(lv->topLevelItem(2)->checkState(0), Qt::Checked);
  lv->topLevelItem(0)->setCheckState(0, Qt::Checked);
  std::vector<std::string> rows;
  // Caption and number are built into name-number rows. Row 2 has nothing in column 2, so its
  // number is 0.
  ListViewCheckedRows(lv, rows, 0);  // caption and column 2
  EXPECT_EQ(rows, (std::vector<std::string>{NameNumberRow("0", 150), NameNumberRow("2", 0)}));
  // The caption is joined from three columns: "0" + "ご飯" + "150", with the 3 of column 5 as the
  // number. The rows of the call before are replaced.
  ListViewCheckedRows(lv, rows, 1);  // caption, columns 1 and 2, and column 5
  EXPECT_EQ(rows.front(), NameNumberRow("0ご飯150", 3));

  // The three texts start at column 1. Column 0 holds the row number, and after an insert all rows
  // are numbered again from 0 in five places.
  ListViewInsertRow(lv, 1, "a", "b", "c");
  EXPECT_EQ(lv->topLevelItemCount(), 4);
  EXPECT_EQ(lv->currentItem(), lv->topLevelItem(1));
  EXPECT_EQ(lv->topLevelItem(1)->text(2), QStringLiteral("b"));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(lv->topLevelItem(i)->text(0), QString::asprintf("%5d", i));
  ListViewInsertRow(lv, 99, "end", "", "");  // clamped to the end
  EXPECT_EQ(lv->topLevelItem(4)->text(1), QStringLiteral("end"));
  ListViewDeleteRow(lv);  // the last one: the new last is selected
  EXPECT_EQ(lv->topLevelItemCount(), 4);
  EXPECT_TRUE(lv->topLevelItem(3)->isSelected());
  // Row 1 goes, the next row moves up into its place and is selected, and the numbers close up.
  ListViewSelectIndex(lv, 1);
  ListViewDeleteRow(lv);
  EXPECT_EQ(lv->topLevelItemCount(), 3);
  EXPECT_TRUE(lv->topLevelItem(1)->isSelected());
  EXPECT_EQ(lv->topLevelItem(2)->text(0), QStringLiteral("    2"));
  ListViewSelectIndex(lv, 7);  // outside: nothing
  EXPECT_TRUE(lv->topLevelItem(1)->isSelected());

  // The rows captioned "0" and "2" at the start still carry their marks through the inserts and
  // deletes, so one row is left.
  ListViewDeleteChecked(lv);
  EXPECT_EQ(lv->topLevelItemCount(), 1);
  lv->selectAll();
  ListViewDeleteSelected(lv);
  EXPECT_EQ(lv->topLevelItemCount(), 0);
}

TEST(ListViews, ColumnWidthsInTheSettingsFile) {
  testtools::TempHome home;
  ListView t;
  t.lv->setColumnCount(3);
  t.lv->setColumnWidth(0, 120);
  t.lv->setColumnWidth(1, 80);
  t.lv->setColumnWidth(2, 40);
  ListViewSaveWidths("KseShoEdF", t.lv);
  // The widths are kept as one text, joined by commas, under a single key of the section.
  EXPECT_EQ(IniReadStr("KseShoEdF", "ColumnWidth", ""), "120,80,40");
  ListView u;
  u.lv->setColumnCount(2);  // widths past the columns are ignored
  ListViewLoadWidths("KseShoEdF", u.lv);
  EXPECT_EQ(u.lv->columnWidth(0), 120);
  EXPECT_EQ(u.lv->columnWidth(1), 80);
  // Above the header's smallest section, which grows with the font (a
  // Japanese system font makes it 40 pixels).
  u.lv->setColumnWidth(0, 66);
  // A missing key must leave the width the user sees. 66 stays, neither 0 nor a default.
  ListViewLoadWidths("Nothing", u.lv);  // no key: nothing
  EXPECT_EQ(u.lv->columnWidth(0), 66);
}

TEST(ListViews, SelectingFarDownScrollsFurther) {
  ListView t;
  t.lv->setColumnCount(1);
  std::vector<std::string> lines;
  for (int i = 0; i < 60; ++i) lines.push_back(std::to_string(i));
  ListViewFromCommaLines(t.lv, lines);
  // Row 5 is already in view, so the list does not scroll. Row 30 is not, as 60 rows do not fit
  // into 200 pixels.
  ListViewSelectIndex(t.lv, 5);
  EXPECT_EQ(t.lv->verticalScrollBar()->value(), 0);
  ListViewSelectIndex(t.lv, 30);
  EXPECT_TRUE(t.lv->topLevelItem(30)->isSelected());
  EXPECT_GT(t.lv->verticalScrollBar()->value(), 0);
}

TEST(FocusMoves, EnterAndArrowsWalkTheControls) {
  QWidget w;
  auto* lay = new QVBoxLayout(&w);
  QLineEdit* e[3];
  // The loop variable is a reference to the pointer, so the new edit is stored in the array while
  // it is added. The order of creation is also the order in which the focus walks.
  for (auto*& x : e) lay->addWidget(x = new QLineEdit(&w));
  w.show();
  // hasFocus() is true only in the active window, so without this line the checks below could not
  // hold.
  QApplication::setActiveWindow(&w);
  e[0]->setFocus();
  int key = Qt::Key_Return;
  // The answer is 1 for a move forward, 2 for a move back and 0 for a key that is not taken.
  // Return is set to 0, while the arrow keys keep their value.
  EXPECT_EQ(ArrowKeyFocus(e[0], key, {}, e[0]), 1);
  EXPECT_EQ(key, 0);
  EXPECT_TRUE(e[1]->hasFocus());
  key = Qt::Key_Down;
  EXPECT_EQ(ArrowKeyFocus(e[1], key, {}, e[1]), 1);
  EXPECT_EQ(key, Qt::Key_Down);
  EXPECT_TRUE(e[2]->hasFocus());
  key = Qt::Key_Up;
  EXPECT_EQ(ArrowKeyFocus(e[2], key, {}, e[2]), 2);
  EXPECT_TRUE(e[1]->hasFocus());
  key = Qt::Key_A;
  EXPECT_EQ(ArrowKeyFocus(e[1], key, {}, e[1]), 0);
  EXPECT_TRUE(e[1]->hasFocus());
}

TEST(NumberEntry, TypedKeysBuildTheEntry) {
  QWidget w;
  auto* edit = new QLineEdit(&w);
  // The filter watches the edit's key events, feeds them to the entry and reports through
  // OnResult.
  TNumEntryFilter filter(edit);
  std::vector<int> results;
  filter.OnResult = [&](int r) { results.push_back(r); };
  w.show();
  NumEntryStart("120");
  edit->setText(QStringLiteral("120"));
  // Return answers 1 while the starting value is untouched and 2 once something has been typed, so
  // a caller can tell a new number from the old one.
  QTest::keyClick(edit, Qt::Key_Return);  // nothing typed yet
  EXPECT_EQ(results, std::vector<int>{1});
  QTest::keyClicks(edit, "05");  // the leading zero is replaced
  EXPECT_EQ(NumEntryText(), "5");
  EXPECT_EQ(edit->text(), QStringLiteral("5"));
  EXPECT_EQ(edit->palette().color(QPalette::Base), ColorToQ(0xAEFFF7));
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(results, (std::vector<int>{1, 2}));
  // The Return before ended the entry, so typing starts anew and the 5 is gone. The second point
  // is dropped, which leaves 1.25.
  QTest::keyClicks(edit, "1.2.5");  // one decimal point only
  EXPECT_EQ(NumEntryText(), "1.25");
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(NumEntryText(), "0");
  EXPECT_EQ(edit->text(), QStringLiteral("0"));
  // C clears the entry as Escape does, so the 7 is lost. Home does the same further down.
  QTest::keyClicks(edit, "7C");
  EXPECT_EQ(NumEntryText(), "0");
  // A point typed first replaces the 0 and gets no zero put before it.
  QTest::keyClicks(edit, ".5");
  EXPECT_EQ(NumEntryText(), ".5");
  QTest::keyClick(edit, Qt::Key_Home);
  EXPECT_EQ(edit->text(), QStringLiteral("0"));
  // The routine itself: the key becomes a blank.
  NumEntryStart("");
  // A digit is taken into the entry and blanked, so that a caller passing the key on would not
  // enter it twice. The edit pointer may be null here.
  char k = '3';
  EXPECT_EQ(NumEntryKeyPress(nullptr, k), 0);
  EXPECT_EQ(k, ' ');
  // Answers 2, since the 3 before counts as typed. A letter that is not taken keeps its value.
  k = '\r';
  EXPECT_EQ(NumEntryKeyPress(nullptr, k), 2);
  k = 'x';
  EXPECT_EQ(NumEntryKeyPress(nullptr, k), 0);
  EXPECT_EQ(k, 'x');
}

}  // namespace
