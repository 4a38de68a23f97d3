/*
 * Converts between the compact selection string and an ordered list of item names with ticks, and
 * runs the dialog that edits such a list. Names are the link between the two lists and the string:
 * numbers are looked up only when a string is read or written. Opening the dialog fills the chosen
 * list from the string and gives the source list the remaining names; the move buttons then shift
 * names between them. OK turns the chosen list back into a string, which ShowEiKoumokuSel hands to
 * its caller.
 */
#include "evaluation/tables/KeiyouDispsel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/records/KMBKonEiyou.h"
#include "foundation/controls/FormButtons.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/QtSjis.h"
#include "platform/Text.h"

void EiKoumokuStdRead() {
  const std::string saved = IniReadStr(KeiyouDispselSection, KeiyouDispselStdKey, "");
  if (!saved.empty()) nutrientItems().EiKoumokuStd = saved;
}

std::vector<TEiKoumokuEntry> EiKoumokuEntries(const std::string& Code) {
  std::vector<TEiKoumokuEntry> out;
  // The shared parse keeps its last record for an empty string, so an empty
  // code never reaches it.
  if (Code.empty()) return out;
  const TEiyouSelRec sel = EiKoumokuStrParse(Code);
  // Items and Shown run in parallel, so the flag is taken at the same index k; entries whose
  // number is not positive are dropped without disturbing the order of the others.
  for (std::size_t k = 0; k < sel.Items.size(); ++k)
    if (sel.Items[k] > 0) out.push_back({EiyouItemName(sel.Items[k]), sel.Shown[k]});
  return out;
}

namespace {

// The item number of a name (1..), 0 when the item file has no such name.
int itemOfName(const std::string& Name) {
  // Positions count from 0 and item numbers from 1, so the name at index 4 is item 5. If a name
  // occurs twice, the first one counts.
  const auto it = std::find(nutrientItems().EiyouItemNames.begin(), nutrientItems().EiyouItemNames.end(), Name);
  return it == nutrientItems().EiyouItemNames.end() ? 0 : static_cast<int>(it - nutrientItems().EiyouItemNames.begin()) + 1;
}

QListWidgetItem* checkItem(const std::string& Name, bool Shown) {
  auto* i = new QListWidgetItem(sj::toQ(Name));
  i->setFlags(i->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
  // With dropping onto an entry switched off, a dragged row can only land between rows; otherwise
  // a drop could overwrite the entry under it.
  i->setFlags(i->flags() & ~Qt::ItemIsDropEnabled);
  i->setCheckState(Shown ? Qt::Checked : Qt::Unchecked);
  return i;
}

std::vector<std::string> textsOf(const QListWidget* List) {
  std::vector<std::string> out;
  for (int r = 0; r < List->count(); ++r) out.push_back(sj::fromQ(List->item(r)->text()));
  return out;
}

}  // namespace

std::string EiKoumokuEntriesStr(const std::vector<TEiKoumokuEntry>& Entries) {
  std::string out;
  // Item 5 shown gives "051" and item 12 hidden gives "120", so the two together read "051120".
  for (const TEiKoumokuEntry& e : Entries) out += txt::format("%.2d%.1d", itemOfName(e.Name), e.Shown ? 1 : 0);
  return out;
}

void EiKoumokuStr2CkList(const std::string& Code, QListWidget* CheckList) {
  CheckList->clear();
  for (const TEiKoumokuEntry& e : EiKoumokuEntries(Code)) CheckList->addItem(checkItem(e.Name, e.Shown));
}

std::string CkList2EiKoumokuStr(const QListWidget* CheckList) {
  std::vector<TEiKoumokuEntry> entries;
  // Rows are read from top to bottom, so the order the user dragged them into becomes the order in
  // the string.
  for (int r = 0; r < CheckList->count(); ++r) {
    const QListWidgetItem* i = CheckList->item(r);
    entries.push_back({sj::fromQ(i->text()), i->checkState() == Qt::Checked});
  }
  return EiKoumokuEntriesStr(entries);
}

// ---------------------------------------------------------------- the dialog

TKeiyouDispselF::TKeiyouDispselF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KeiyouDispselF"));
  setWindowTitle(sj::toQ("栄養出力項目の選択ダイアログ"));
  // Read before the buttons exist, so that StdBtnClick pastes the standard string as it is now
  // saved.
  EiKoumokuStdRead();

  SrcList = new QListWidget(this);
  SrcList->setObjectName(QStringLiteral("SrcList"));
  SrcList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  CkLBox = new QListWidget(this);
  CkLBox->setObjectName(QStringLiteral("CkLBox"));
  CkLBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
  CkLBox->setDragDropMode(QAbstractItemView::InternalMove);
  CkLBox->setDefaultDropAction(Qt::MoveAction);

  MoveBtn = NamedButton(this, "MoveBtn", ">", "選択元リストを選択ﾘｽﾄに移動 :");
  MoveAllBtn = NamedButton(this, "MoveAllBtn", ">>", "全て移動 :");
  BackBtn = NamedButton(this, "BackBtn", "<", "選択ﾘｽﾄを選択元ﾘｽﾄに戻す");
  BackAllBtn = NamedButton(this, "BackAllBtn", "<<", "全て戻す");
  ClearBtn = NamedButton(this, "ClearBtn", "ｸﾘｱ-.最初から");
  StdBtn = NamedButton(this, "StdBtn", "標準設定", "選択ﾘｽﾄに標準設定を、はりつける");
  StdCk = new QCheckBox(sj::toQ("選択ﾘｽﾄを標準設定とする"), this);
  StdCk->setObjectName(QStringLiteral("StdCk"));
  StdCk->setToolTip(sj::toQ("標準設定は、OKﾎﾞﾀﾝが押された後、実行されます。"));
  OkBtn = NamedButton(this, "OkBtn", "OK", "現在の選択ﾘｽﾄ採用する");
  OkBtn->setDefault(true);
  CancelBtn = NamedButton(this, "CancelBtn", "中止");
  PrintBtn = NamedButton(this, "PrintBtn", "画面ｺﾋﾟ-");

  auto* lay = new QGridLayout(this);
  lay->addWidget(new QLabel(sj::toQ("選択元リスト :"), this), 0, 0);
  lay->addWidget(new QLabel(sj::toQ("選択リスト（栄養価表示に使用） :"), this), 0, 2);
  lay->addWidget(SrcList, 1, 0);
  auto* moves = new QVBoxLayout;
  for (QPushButton* b : {MoveBtn, MoveAllBtn, BackBtn, BackAllBtn}) moves->addWidget(b);
  moves->addStretch();
  lay->addLayout(moves, 1, 1);
  lay->addWidget(CkLBox, 1, 2);
  auto* foot = new QHBoxLayout;
  // The element type is spelled out because push buttons and a check box have no common type the
  // loop could deduce.
  for (QWidget* w : std::initializer_list<QWidget*>{ClearBtn, StdBtn, StdCk}) foot->addWidget(w);
  foot->addStretch();
  for (QPushButton* b : {PrintBtn, OkBtn, CancelBtn}) foot->addWidget(b);
  lay->addLayout(foot, 2, 0, 1, 3);
  resize(520, 460);

  connect(MoveBtn, &QPushButton::clicked, this, &TKeiyouDispselF::MoveBtnClick);
  connect(MoveAllBtn, &QPushButton::clicked, this, &TKeiyouDispselF::MoveAllBtnClick);
  connect(BackBtn, &QPushButton::clicked, this, &TKeiyouDispselF::BackBtnClick);
  connect(BackAllBtn, &QPushButton::clicked, this, &TKeiyouDispselF::BackAllBtnClick);
  connect(ClearBtn, &QPushButton::clicked, this, &TKeiyouDispselF::ClearBtnClick);
  connect(StdBtn, &QPushButton::clicked, this, &TKeiyouDispselF::StdBtnClick);
  connect(OkBtn, &QPushButton::clicked, this, &TKeiyouDispselF::OkBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(PrintBtn, &QPushButton::clicked, this, [this] { PrnFormPrint(this); });
  connect(SrcList, &QListWidget::itemDoubleClicked, this, [this] { MoveBtnClick(); });
  connect(CkLBox, &QListWidget::itemDoubleClicked, this, [this] { BackBtnClick(); });
  connect(CkLBox->model(), &QAbstractItemModel::rowsMoved, this, [this] { buttonsEnable(); });
  reset();
}

// Back to the empty choice: no result, every item name in the source list and none in the chosen
// one.
void TKeiyouDispselF::reset() {
  result_.clear();
  SrcList->clear();
  for (const std::string& n : nutrientItems().EiyouItemNames) SrcList->addItem(sj::toQ(n));
  CkLBox->clear();
  buttonsEnable();
}

void TKeiyouDispselF::buttonsEnable() {
  MoveBtn->setEnabled(SrcList->count() > 0);
  MoveAllBtn->setEnabled(SrcList->count() > 0);
  BackBtn->setEnabled(CkLBox->count() > 0);
  BackAllBtn->setEnabled(CkLBox->count() > 0);
}

// Every item name, in item order, that is not in the chosen list.
void TKeiyouDispselF::srcRebuild() {
  const std::vector<std::string> chosen = textsOf(CkLBox);
  SrcList->clear();
  for (const std::string& n : nutrientItems().EiyouItemNames)
    if (std::find(chosen.begin(), chosen.end(), n) == chosen.end()) SrcList->addItem(sj::toQ(n));
}

void TKeiyouDispselF::EiKoumokuStr2DispSet(const std::string& Code) {
  // The order matters: reset also drops an old result, and srcRebuild reads the chosen list, so
  // that list must be filled before it runs.
  reset();
  EiKoumokuStr2CkList(Code, CkLBox);
  srcRebuild();
  buttonsEnable();
}

namespace {

// The selected entries of From, walked from the last to the first, to the end
// of To (so several arrive in reverse order); the selection of From then falls
// on the entry at the first moved position, or on its last entry.
void moveSelected(QListWidget* From, QListWidget* To, bool Checkable) {
  int first = -1;
  // Going backwards keeps the rows still to be visited at their places when one is taken out.
  for (int r = From->count() - 1; r >= 0; --r) {
    if (!From->item(r)->isSelected()) continue;
    const std::string name = sj::fromQ(From->item(r)->text());
    // takeItem hands the entry over to the caller, so it is deleted here; its name was copied
    // first.
    delete From->takeItem(r);
    if (Checkable) To->addItem(checkItem(name, false));
    else To->addItem(sj::toQ(name));
    // Ends as the lowest moved row. With rows 1 and 3 of five moved, row 3 arrives first, first
    // ends as 1 and row 1 of the remaining three gets the selection.
    first = r;
  }
  if (first < 0) return;
  From->clearSelection();
  // Moving the last of five rows gives first 4 with four rows left, so row 3 is taken; an emptied
  // list gives -1 and nothing is selected.
  const int at = std::min(first, From->count() - 1);
  if (at >= 0) {
    From->setCurrentRow(at);
    From->item(at)->setSelected(true);
  }
}

}  // namespace

void TKeiyouDispselF::MoveBtnClick() {
  // No rebuild is needed here: taking names out leaves the rest of the source list in its order.
  // The moved names arrive unticked.
  moveSelected(SrcList, CkLBox, true);
  buttonsEnable();
}

void TKeiyouDispselF::MoveAllBtnClick() {
  for (const std::string& n : textsOf(SrcList)) CkLBox->addItem(checkItem(n, false));
  SrcList->clear();
  buttonsEnable();
}

void TKeiyouDispselF::BackBtnClick() {
  moveSelected(CkLBox, SrcList, false);
  // moveSelected appends the names at the end of the source list; the rebuild puts them back at
  // their places in item order.
  srcRebuild();
  buttonsEnable();
}

void TKeiyouDispselF::BackAllBtnClick() {
  for (const std::string& n : textsOf(CkLBox)) SrcList->addItem(sj::toQ(n));
  CkLBox->clear();
  buttonsEnable();
}

void TKeiyouDispselF::ClearBtnClick() { reset(); }

void TKeiyouDispselF::StdBtnClick() { EiKoumokuStr2DispSet(nutrientItems().EiKoumokuStd); }

void TKeiyouDispselF::OkBtnClick() {
  result_ = CkList2EiKoumokuStr(CkLBox);
  // The standard string is read again only after a successful write. An empty choice leaves the
  // one in memory as it is, because EiKoumokuStdRead ignores an empty value.
  if (StdCk->isChecked() && IniWriteStr(KeiyouDispselSection, KeiyouDispselStdKey, result_)) EiKoumokuStdRead();
  accept();
}

bool ShowEiKoumokuSel(std::string& Code) {
  TKeiyouDispselF f;
  f.EiKoumokuStr2DispSet(Code);
  Dialogs::Request r;
  r.caption = "栄養出力項目の選択ダイアログ";
  // Any answer but Ok leaves the caller's string untouched.
  if (KeiyouDispselForm.ask(r, &f).code != Dialogs::Ok) return false;
  Code = f.Result();
  return true;
}
