// The grid helpers for text lists, combos, check lists and list views.
#include "foundation/grid/PbasicGrid.h"

#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>
#include <charconv>

#include "foundation/settings/PIni.h"
#include "foundation/text/PbasStr.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/text/QtSjis.h"
#include "platform/Cp932.h"
#include "platform/Text.h"
#include "foundation/basic/PbasicGui.h"

namespace {

std::vector<std::string> comboItems(QComboBox* c) {
  std::vector<std::string> out;
  for (int i = 0; i < c->count(); ++i) out.push_back(sj::fromQ(c->itemText(i)));
  return out;
}

void setComboItems(QComboBox* c, const std::vector<std::string>& items) {
  // Signals stay blocked while the rows are rebuilt, so no slot sees the combo empty or half
  // filled.
  const QSignalBlocker block(c);
  // clear() also wipes the edit line, so the typed text is kept and put back after the refill.
  const QString edit = c->isEditable() ? c->currentText() : QString();
  c->clear();
  for (const auto& s : items) c->addItem(sj::toQ(s));
  if (c->isEditable()) c->setEditText(edit);
}

void comboShow(QComboBox* c, const QString& text) {
  if (c->isEditable()) c->setEditText(text);
}

std::string comboText(QComboBox* c) { return sj::fromQ(c->currentText()); }

bool listViewHasChecks(QTreeWidget* lv) { return lv->property("Checkboxes").toBool(); }

QTreeWidgetItem* newListItem(QTreeWidget* lv) {
  auto* it = new QTreeWidgetItem;
  it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
  // An item shows a check box only once it has a check state, so views without the "Checkboxes"
  // property get none set here.
  if (listViewHasChecks(lv)) it->setCheckState(0, Qt::Unchecked);
  return it;
}

// An item without a check state holds an invalid value, which toInt() turns into 0, and so counts
// as unchecked.
bool itemChecked(QTreeWidgetItem* it) { return it->data(0, Qt::CheckStateRole).toInt() == Qt::Checked; }


}  // namespace

// ---------------------------------------------------------------- text lists and combos

bool ListAddUnique(std::vector<std::string>& List, std::string_view Text, int ToTop) {
  // The text is trimmed before the search, so the same word with blanks around it is not added
  // twice. False means only that nothing was left after trimming; a text already in the list
  // answers true.
  const std::string t(txt::trimControls(Text));
  if (t.empty()) return false;
  auto it = std::find(List.begin(), List.end(), t);
  if (it == List.end()) {
    List.push_back(t);
    // push_back may move the storage, so the iterator is taken anew before the rotate uses it.
    it = List.end() - 1;
  }
  // Moves the found entry to the front and keeps the order of the others: with C found in A, B, C,
  // D the list becomes C, A, B, D.
  if (ToTop == 1) std::rotate(List.begin(), it, it + 1);
  return true;
}

// Mode 1 puts a new text in front, mode 2 at the end, and other modes add nothing. Unlike
// ListAddUnique() it compares the text untrimmed, and it answers true only when an entry was
// added, not when an old one moved up.
bool ListAddRecent(int Mode, std::vector<std::string>& List, std::string_view Text) {
  auto it = std::find(List.begin(), List.end(), Text);
  if (it == List.end()) {
    if (Mode == 1) List.insert(List.begin(), std::string(Text));
    else if (Mode == 2) List.emplace_back(Text);
    else return false;
    return true;
  }
  if (Mode == 1) std::rotate(List.begin(), it, it + 1);
  return false;
}

bool ComboAddNameNumber(QComboBox* Combo, int Mode, std::string_view Name, int N) {
  if (!Combo) return false;
  std::vector<std::string> items = comboItems(Combo);
  const bool r = ListAddRecent(Mode, items, NameNumberRow(Name, N));
  setComboItems(Combo, items);
  comboShow(Combo, sj::toQ(Name));
  if (Combo->count() > 0) {
    // Selecting a row writes its whole text into the edit line of an editable combo, so the bare
    // name has to be written after it. The blocker keeps both steps from signalling.
    const QSignalBlocker block(Combo);
    Combo->setCurrentIndex(0);
    comboShow(Combo, sj::toQ(NameNumberRowName(sj::fromQ(Combo->itemText(0)))));
  }
  return r;
}

void ComboDropDown(QComboBox* Combo) {
  if (!Combo) return;
  Combo->setFocus();
  Combo->showPopup();
  CursorToControl(Combo, 1);
}

bool ComboEnterKey(int Key, QComboBox* Combo) {
  if (!Combo || (Key != Qt::Key_Return && Key != Qt::Key_Enter)) return false;
  const std::string t = comboText(Combo);
  if (t.empty()) return false;
  // The combo is read out, reordered as a plain list and filled again, so a repeated entry moves
  // to the top instead of appearing twice.
  std::vector<std::string> items = comboItems(Combo);
  ListAddUnique(items, t, 1);
  setComboItems(Combo, items);
  Combo->setCurrentIndex(0);
  return true;
}

std::string ComboSelectedToTop(QComboBox* Combo) {
  if (!Combo) return {};
  const int i = Combo->currentIndex();
  if (i >= 0) {
    std::vector<std::string> items = comboItems(Combo);
    // Lifts the selected row to the front: index 2 of A, B, C, D gives C, A, B, D. The refill
    // loses the old selection, so ComboShowFirst() selects the row again at index 0.
    std::rotate(items.begin(), items.begin() + i, items.begin() + i + 1);
    setComboItems(Combo, items);
    return ComboShowFirst(Combo);
  }
  return comboText(Combo);
}

std::string ComboShowFirst(QComboBox* Combo) {
  if (!Combo) return {};
  if (Combo->count() == 0) {
    comboShow(Combo, QString());
    Combo->setCurrentIndex(-1);
  } else {
    Combo->setCurrentIndex(0);
    comboShow(Combo, Combo->itemText(0));
  }
  return comboText(Combo);
}

std::string ComboSelectText(QComboBox* Combo, std::string_view Text) {
  if (!Combo) return {};
  if (Combo->count() == 0) {
    comboShow(Combo, QString());
    return comboText(Combo);
  }
  // The match must be the whole text with the same case. Without one findText() gives -1, and
  // setting that index leaves no row selected.
  const int i = Combo->findText(sj::toQ(Text), Qt::MatchExactly | Qt::MatchCaseSensitive);
  Combo->setCurrentIndex(i);
  if (i >= 0) comboShow(Combo, Combo->itemText(i));
  return comboText(Combo);
}

bool ComboDeleteKey(QComboBox* Combo, int& Key) {
  if (!Combo || Key != Qt::Key_Delete || Combo->currentIndex() < 0) return false;
  Combo->removeItem(Combo->currentIndex());
  // Zeroing Key tells the caller that the key is used up; when nothing is selected, Key stays as
  // it was and the answer is false.
  Key = 0;
  return true;
}

bool ListBoxDragOver(QObject*, QObject* Source, bool& Accept) {
  // Accept is written on each call, true only when the drag comes from a list widget.
  Accept = qobject_cast<QListWidget*>(Source) != nullptr;
  return Accept;
}

int ListBoxDropMove(QObject* Sender, QObject* Source, int X, int Y) {
  auto* box = qobject_cast<QListWidget*>(Sender);
  if (!box || !qobject_cast<QListWidget*>(Source)) return 0;
  QListWidgetItem* at = box->itemAt(X, Y);
  // A drop below the last row counts as a drop on the last row. In an empty list this gives -1, so
  // nothing moves and -1 is returned.
  const int to = at ? box->row(at) : box->count() - 1;
  const int from = box->currentRow();
  if (from >= 0 && to >= 0 && from != to) {
    // Taking the item out first shifts the rows behind it, so the item ends exactly at row "to" in
    // both directions: moving row 1 of A, B, C, D to 3 gives A, C, D, B, and moving row 3 to 1
    // gives A, D, B, C.
    QListWidgetItem* it = box->takeItem(from);
    box->insertItem(to, it);
    box->setCurrentRow(to);
  }
  return to;
}

// ---------------------------------------------------------------- check lists and masks

void CheckListSetAll(int Mode, QListWidget* Box) {
  // Mode 1 checks every row, 2 unchecks every row and 3 inverts each one; other modes change
  // nothing.
  if (!Box) return;
  for (int i = 0; i < Box->count(); ++i) {
    QListWidgetItem* it = Box->item(i);
    if (Mode == 1) it->setCheckState(Qt::Checked);
    else if (Mode == 2) it->setCheckState(Qt::Unchecked);
    else if (Mode == 3) it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
}

int CheckListCheckedCount(QListWidget* Box) {
  int n = 0;
  if (Box)
    for (int i = 0; i < Box->count(); ++i) n += Box->item(i)->checkState() == Qt::Checked;
  return n;
}

int CheckListGetChecked(QListWidget* Box, std::vector<std::string>& List) {
  List.clear();
  if (Box)
    for (int i = 0; i < Box->count(); ++i)
      if (Box->item(i)->checkState() == Qt::Checked) List.push_back(sj::fromQ(Box->item(i)->text()));
  return static_cast<int>(List.size());
}

// Row i becomes bit i, so rows 0 and 3 checked give 1 + 8 = 9. Rows from 32 on are left out,
// because the mask has no bit for them and shifting by 32 or more is undefined.
std::uint32_t CheckListToMask(QListWidget* Box) {
  std::uint32_t m = 0;
  if (Box)
    for (int i = 0; i < std::min(Box->count(), 32); ++i)
      if (Box->item(i)->checkState() == Qt::Checked) m |= 1u << i;
  return m;
}

void MaskToCheckList(QListWidget* Box, std::uint32_t Mask) {
  // The reverse of CheckListToMask(): each of the first 32 rows is set from its bit, and later
  // rows keep their state.
  if (!Box) return;
  for (int i = 0; i < std::min(Box->count(), 32); ++i)
    Box->item(i)->setCheckState((Mask >> i) & 1u ? Qt::Checked : Qt::Unchecked);
}

void MaskToFlags(bool* Flags, int Count, std::uint32_t Mask) {
  if (!Flags) return;
  // The test i < 32 has to come first, as it keeps the shift in range; flags from index 32 on
  // become false.
  for (int i = 0; i < Count; ++i) Flags[i] = i < 32 && ((Mask >> i) & 1u);
}

// Bits are numbered from 1 here, while the check list masks count rows from 0: MaskBit(3) is 4,
// the bit of row 2. A number outside 1 to 32 gives 0, so MaskHasBit() then answers false.
std::uint32_t MaskBit(int N) { return N >= 1 && N <= 32 ? 1u << (N - 1) : 0u; }
bool MaskHasBit(std::uint32_t Mask, int N) { return (Mask & MaskBit(N)) != 0; }

// ---------------------------------------------------------------- list views

void ListViewFromCommaLines(QTreeWidget* ListView, const std::vector<std::string>& Lines) {
  if (!ListView) return;
  // Repainting is off during the refill, so the view does not redraw for each line; each exit
  // after this point must turn it on again.
  ListView->setUpdatesEnabled(false);
  ListView->clear();
  for (const std::string& line : Lines) {
    std::vector<std::string> items;
    SplitToList(",", line, items);
    QTreeWidgetItem* it = newListItem(ListView);
    for (size_t i = 0; i < items.size(); ++i) it->setText(static_cast<int>(i), sj::toQ(items[i]));
    ListView->addTopLevelItem(it);
  }
  ListView->setUpdatesEnabled(true);
}

void ListViewCheckSelected(QTreeWidget* ListView, bool Checked) {
  if (!ListView) return;
  for (QTreeWidgetItem* it : ListView->selectedItems()) it->setCheckState(0, Checked ? Qt::Checked : Qt::Unchecked);
}

void ListViewCheckAll(QTreeWidget* ListView, bool Checked) {
  if (!ListView) return;
  for (int i = 0; i < ListView->topLevelItemCount(); ++i)
    ListView->topLevelItem(i)->setCheckState(0, Checked ? Qt::Checked : Qt::Unchecked);
}

void ListViewInvertChecks(QTreeWidget* ListView) {
  if (!ListView) return;
  for (int i = 0; i < ListView->topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = ListView->topLevelItem(i);
    it->setCheckState(0, itemChecked(it) ? Qt::Unchecked : Qt::Checked);
  }
}

int ListViewCheckedCount(QTreeWidget* ListView) {
  int n = 0;
  if (ListView)
    for (int i = 0; i < ListView->topLevelItemCount(); ++i) n += itemChecked(ListView->topLevelItem(i));
  return n;
}

int ListCheckedCount(QTreeWidget* ListView) { return ListViewCheckedCount(ListView); }

void ListViewDeleteChecked(QTreeWidget* ListView) {
  if (!ListView) return;
  // Runs from the last row up, since taking a row out shifts only the rows below it.
  // takeTopLevelItem() hands the item over to the caller, hence the delete.
  for (int i = ListView->topLevelItemCount() - 1; i >= 0; --i)
    if (itemChecked(ListView->topLevelItem(i))) delete ListView->takeTopLevelItem(i);
}

void ListViewDeleteSelected(QTreeWidget* ListView) {
  if (!ListView) return;
  for (int i = ListView->topLevelItemCount() - 1; i >= 0; --i)
    if (ListView->topLevelItem(i)->isSelected()) delete ListView->takeTopLevelItem(i);
}

// Stores the widths as one comma separated value, such as "120,80,60", which ListViewLoadWidths()
// splits again by position.
void ListViewSaveWidths(const std::string& Section, QTreeWidget* ListView) {
  if (!ListView) return;
  std::string s;
  for (int i = 0; i < ListView->columnCount(); ++i) {
    if (i) s += ',';
    s += std::to_string(ListView->columnWidth(i));
  }
  IniWriteStr(Section, "ColumnWidth", s);
}

void ListViewLoadWidths(const std::string& Section, QTreeWidget* ListView) {
  if (!ListView) return;
  const std::string s = IniReadStr(Section, "ColumnWidth", "");
  if (s.empty()) return;
  std::vector<std::string> items;
  SplitToList(",", s, items);
  // Widths are applied only as far as both the saved list and the view reach, so a view whose
  // column count has changed still loads; extra columns keep their width.
  for (size_t i = 0; i < items.size() && static_cast<int>(i) < ListView->columnCount(); ++i)
    ListView->setColumnWidth(static_cast<int>(i), LooseToInt(items[i]));
}

void ListViewSelectIndex(QTreeWidget* ListView, int Index) {
  if (!ListView || Index < 0 || Index >= ListView->topLevelItemCount()) return;
  QTreeWidgetItem* it = ListView->topLevelItem(Index);
  // The old selection is cleared first so that just this row is left selected; the current item
  // and the selected state are set separately because one need not imply the other.
  ListView->clearSelection();
  ListView->setCurrentItem(it);
  it->setSelected(true);
  if (Index > 17) {
    ListView->scrollToItem(it);
    QScrollBar* bar = ListView->verticalScrollBar();
    if (ListView->verticalScrollMode() == QAbstractItemView::ScrollPerPixel) {
      bar->setValue(bar->value() + 64);
    } else {
      const int rowH = std::max(1, ListView->visualItemRect(it).height());
      // In this mode the scroll bar counts rows, so the 64 pixels are turned into rows, rounded
      // up: at 20 pixels a row (64 + 19) / 20 gives 4. The lower bound of 1 for the height
      // prevents a division by zero.
      bar->setValue(bar->value() + (64 + rowH - 1) / rowH);
    }
  }
}

void ListViewInsertRow(QTreeWidget* ListView, int Index, std::string_view A, std::string_view B, std::string_view C) {
  if (!ListView) return;
  // An index below 0 inserts at the top, and one past the end appends.
  Index = std::clamp(Index, 0, ListView->topLevelItemCount());
  QTreeWidgetItem* it = newListItem(ListView);
  it->setText(1, sj::toQ(A));
  it->setText(2, sj::toQ(B));
  it->setText(3, sj::toQ(C));
  ListView->insertTopLevelItem(Index, it);
  // Column 0 holds the row number, which is why the texts start at column 1. Each row below the
  // new one has moved, so all are numbered again.
  ListViewRenumber(ListView);
  ListView->clearSelection();
  ListView->setCurrentItem(it);
  it->setSelected(true);
}

void ListViewDeleteRow(QTreeWidget* ListView) {
  if (!ListView) return;
  QTreeWidgetItem* cur = ListView->currentItem();
  // The current row is deleted only if it is also selected; otherwise the first selected row takes
  // its place, and with none selected nothing happens.
  if (!cur || !cur->isSelected()) {
    const auto sel = ListView->selectedItems();
    cur = sel.isEmpty() ? nullptr : sel.first();
  }
  if (!cur) return;
  const int index = ListView->indexOfTopLevelItem(cur);
  if (index < 0) return;
  delete ListView->takeTopLevelItem(index);
  ListViewRenumber(ListView);
  const int n = ListView->topLevelItemCount();
  // Selects the row that moved up into the gap, or the new last row: deleting row 4 of 5 leaves 4
  // rows, and min(4, 3) selects row 3.
  if (n > 0) ListViewSelectIndex(ListView, std::min(index, n - 1));
}

// Numbers run from 0 and are padded on the left to five places, so they line up and also sort
// correctly as text up to 99999.
void ListViewRenumber(QTreeWidget* ListView) {
  if (!ListView) return;
  for (int i = 0; i < ListView->topLevelItemCount(); ++i)
    ListView->topLevelItem(i)->setText(0, QString::fromStdString(txt::format("%5d", i)));
}

void ListViewCheckedRows(QTreeWidget* ListView, std::vector<std::string>& List, int Mode) {
  // The list is emptied even when there is no view, so the caller never keeps rows of an earlier
  // call.
  List.clear();
  if (!ListView) return;
  for (int i = 0; i < ListView->topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = ListView->topLevelItem(i);
    if (!itemChecked(it)) continue;
    auto col = [&](int c) { return sj::fromQ(it->text(c)); };
    // Sub-item k is column k + 1.
    if (Mode == 0) List.push_back(NameNumberRow(col(0), LooseToInt(col(2))));
    else List.push_back(NameNumberRow(col(0) + col(1) + col(2), LooseToInt(col(5))));
  }
}

