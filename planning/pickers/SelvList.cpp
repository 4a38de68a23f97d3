/*
 * Keeps an ordered list of foods with amounts and codes in a tree widget used as a flat table. The
 * tree items are the store itself: AddRow writes the columns and RowAt reads them back. Adding,
 * deleting and moving end in renumber, which rewrites the number column and the count and then
 * calls OnChanged. DropRow sorts by those numbers, so they must be current before it runs. The
 * view turns drops and the Delete key into calls on its owner.
 */
#include "planning/pickers/SelvList.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/text/QtSjis.h"
#include "platform/Text.h"

namespace {

// The values are column indexes and must keep the order of the header labels.
enum Column { cNo = 0, cName = 1, cAmount = 2, cCode = 3 };

// The padding to five places makes text order equal number order: "    9" sorts before "   10".
std::string numberText(int i) { return txt::format("%5d", i); }

}  // namespace

TSelvListFm::TSelvListFm(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SelvListFm"));
  ListView1 = new TSelvListView(this);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  DeleteBtn = new QPushButton(sj::toQ("削除"), this);
  DeleteBtn->setObjectName(QStringLiteral("DeleteBtn"));
  AllDeleteBtn = new QPushButton(sj::toQ("全削除"), this);
  AllDeleteBtn->setObjectName(QStringLiteral("AllDeleteBtn"));
  CountLb = new QLabel(this);
  CountLb->setObjectName(QStringLiteral("CountLb"));
  StatusLb = new QLabel(sj::toQ("ﾄﾞﾗｯｸﾞ.ﾄﾞﾛｯﾌﾟで移動"), this);
  StatusLb->setObjectName(QStringLiteral("StatusLb"));
  // Without this, Enter in a surrounding dialog could press a delete button.
  for (QPushButton* b : {DeleteBtn, AllDeleteBtn}) b->setAutoDefault(false);
  auto* bar = new QHBoxLayout;
  bar->addWidget(DeleteBtn);
  bar->addWidget(AllDeleteBtn);
  bar->addStretch();
  bar->addWidget(CountLb);
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->addLayout(bar);
  box->addWidget(ListView1, 1);
  box->addWidget(StatusLb);
  connect(DeleteBtn, &QPushButton::clicked, this, &TSelvListFm::DeleteBtnClick);
  connect(AllDeleteBtn, &QPushButton::clicked, this, &TSelvListFm::AllDeleteBtnClick);
  renumber();
}

int TSelvListFm::Count() const { return ListView1->topLevelItemCount(); }

TSelvRow TSelvListFm::RowAt(int i) const {
  const QTreeWidgetItem* it = ListView1->topLevelItem(i);
  // An index out of range gives an empty row.
  if (!it) return {};
  return {sj::fromQ(it->text(cName)), sj::fromQ(it->text(cAmount)), sj::fromQ(it->text(cCode))};
}

int TSelvListFm::AddRow(const TSelvRow& row) {
  QTreeWidgetItem* sel = ListView1->currentItem();
  // The new row goes below the current one, or to the top when there is none. As it then becomes
  // current, rows added one after another keep their order.
  const int at = sel ? std::min(ListView1->indexOfTopLevelItem(sel) + 1, Count()) : 0;
  auto* it = new QTreeWidgetItem;
  it->setText(cName, sj::toQ(row.Name));
  it->setText(cAmount, sj::toQ(row.Amount));
  it->setText(cCode, sj::toQ(row.Code));
  it->setTextAlignment(cAmount, Qt::AlignRight | Qt::AlignVCenter);
  ListView1->insertTopLevelItem(at, it);
  renumber();
  ListView1->setCurrentItem(it);
  return at;
}

void TSelvListFm::DeleteBtnClick() {
  QTreeWidgetItem* sel = ListView1->currentItem();
  if (!sel) return;
  const int i = ListView1->indexOfTopLevelItem(sel);
  // takeTopLevelItem hands the item over to the caller, who has to delete it.
  delete ListView1->takeTopLevelItem(i);
  renumber();
  // The row that moved up becomes current; after deleting row 2 of three, min(2, 1) chooses the
  // new last row.
  if (Count() > 0) ListView1->setCurrentItem(ListView1->topLevelItem(std::min(i, Count() - 1)));
}

void TSelvListFm::AllDeleteBtnClick() {
  ListView1->clear();
  renumber();
}

// Moves row From to just after row To; a To outside the list means the last row. With A, B, C, D,
// moving 0 to 2 gives A the key "    2.", which falls between "    2" and "    3", so the result
// is B, C, A, D.
void TSelvListFm::DropRow(int From, int To) {
  const int n = Count();
  if (From < 0 || From >= n) return;
  if (To < 0 || To >= n) To = n - 1;
  // The dragged row takes the drop row's number with a "." after it, so that
  // sorting by the number column puts it just after the drop row.
  std::vector<std::pair<std::string, QTreeWidgetItem*>> rows;
  for (int i = 0; i < n; ++i) {
    QTreeWidgetItem* it = ListView1->topLevelItem(i);
    std::string key = sj::fromQ(it->text(cNo));
    if (i == From) key = sj::fromQ(ListView1->topLevelItem(To)->text(cNo)) + ".";
    rows.emplace_back(key, it);
  }
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Fetched before the rows are taken out, while From still points to it. Taking the items out one
  // by one keeps them alive for rows, whereas clear would delete them.
  QTreeWidgetItem* moved = ListView1->topLevelItem(From);
  while (ListView1->topLevelItemCount() > 0) ListView1->takeTopLevelItem(0);
  for (auto& r : rows) ListView1->addTopLevelItem(r.second);
  renumber();
  ListView1->setCurrentItem(moved);
}

void TSelvListFm::renumber() {
  for (int i = 0; i < Count(); ++i) ListView1->topLevelItem(i)->setText(cNo, sj::toQ(numberText(i)));
  CountLb->setText(sj::toQ(txt::format("%3d", Count()) + "　件"));
  // OnChanged may be unset, as it is during the constructor's own call.
  if (OnChanged) OnChanged();
}

TSelvListView::TSelvListView(TSelvListFm* owner) : QTreeWidget(owner), owner_(owner) {
  setColumnCount(4);
  setHeaderLabels({QStringLiteral("no"), sj::toQ("食品名"), sj::toQ("量"), QStringLiteral("cd")});
  setRootIsDecorated(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setDragDropMode(QAbstractItemView::InternalMove);
  setColumnWidth(cNo, 44);
  setColumnWidth(cName, 170);
  setColumnWidth(cAmount, 48);
}

void TSelvListView::dropEvent(QDropEvent* e) {
  QTreeWidgetItem* from = currentItem();
  QTreeWidgetItem* to = itemAt(e->position().toPoint());
  // DropRow moves the row itself. If the drag ended as a move, Qt would remove the dragged row
  // afterwards, so the action is set to ignore and the base handler is not called.
  e->setDropAction(Qt::IgnoreAction);
  e->accept();
  if (!from) return;
  // A drop on the empty area passes -1, which DropRow takes as the end of the list.
  owner_->DropRow(indexOfTopLevelItem(from), to ? indexOfTopLevelItem(to) : -1);
}

void TSelvListView::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Delete) {
    owner_->DeleteBtnClick();
    return;
  }
  QTreeWidget::keyPressEvent(e);
}
