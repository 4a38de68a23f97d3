/*
 * Lets the user edit a list of food groups, one text line per group holding a name and one or two
 * food codes, next to a grid of the food table. ShowSeibunGrpEd sends the list through the dialog
 * service to Present, which loads it into Memo1 and hands the text back only on OK. The memo is
 * the only working copy, so lines typed there by hand count as much as those built from the three
 * entry boxes. Codes reach the boxes by typing or by a double click in the grid, and target_ tells
 * which box the next double click fills.
 */
#include "evaluation/foods/KSeibunGrpEd.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/DM2.h"
#include "core/seams/Screens.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/controls/DBCtrlsEx.h"
#include "foundation/controls/FormButtons.h"
#include "foundation/data/PbasicTable.h"
#include "foundation/dialogs/PFEdit.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/QtSjis.h"

namespace {

// The food grid's columns, in the order the editor shows them.
const std::vector<std::string> kGridColumns = {"食品ｺ-ﾄﾞ", "食品群", "食品群s", "施設食品名", "食品名読み", "食品名"};

std::string editText(const QLineEdit* e) { return TrimBlanksW(sj::fromQ(e->text())); }

}  // namespace

// Name A with codes 01001 and 01999 gives "A,01001,01999"; without the last code it gives
// "A,01001". An empty result means that the name or first code is blank, and SetBtnClick relies on
// that to add nothing.
std::string SeibunGrpLine(const std::string& Name, const std::string& First, const std::string& Last) {
  const std::string name = TrimBlanksW(Name), first = TrimBlanksW(First), last = TrimBlanksW(Last);
  if (name.empty() || first.empty()) return {};
  if (last.empty()) return name + "," + first;
  return name + "," + first + "," + last;
}

bool ShowSeibunGrpEd(std::vector<std::string>& List) {
  Dialogs::Request r;
  r.caption = "食品グル－プ編集 ";
  r.items = List;
  const Dialogs::Answer a = KSeibunGrpEdForm.ask(r);
  // Any answer but Ok leaves the caller's List as it was.
  if (a.code != Dialogs::Ok) return false;
  // The answer carries the list as one text, joined by LinesToText in Present and split again
  // here.
  List = TextToLines(a.text);
  return true;
}

TKSeibunGrpEdF::TKSeibunGrpEdF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KSeibunGrpEdF"));
  setWindowTitle(sj::toQ("食品グル－プ編集 "));
  DBGrid1 = new TDBGridEx(this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  NavFirst = new TDBNavButton(this);
  NavPrior = new TDBNavButton(this);
  NavNext = new TDBNavButton(this);
  NavLast = new TDBNavButton(this);
  // types and navs run in parallel: the button at position i gets the type at position i, so both
  // must keep the same order.
  const TNavigateBtn types[] = {nbFirst, nbPrior, nbNext, nbLast};
  TDBNavButton* navs[] = {NavFirst, NavPrior, NavNext, NavLast};
  for (int i = 0; i < 4; ++i) {
    navs[i]->SetNavType(types[i]);
    navs[i]->setFixedWidth(40);
  }
  // Without a data module the grid and its buttons stay unbound; the double click and search
  // handlers make the same check before they touch the food table.
  if (hasDataModule()) {
    DBGrid1->SetDataSource(&dataModule().DSFd);
    DBGrid1->SetColumns(kGridColumns);
    for (TDBNavButton* n : navs) n->SetDataSource(&dataModule().DSFd);
  }
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  NameEd = new QLineEdit(this);
  NameEd->setObjectName(QStringLiteral("NameEd"));
  CodeEd1 = new QLineEdit(this);
  CodeEd1->setObjectName(QStringLiteral("CodeEd1"));
  CodeEd2 = new QLineEdit(this);
  CodeEd2->setObjectName(QStringLiteral("CodeEd2"));
  NewBtn = NamedButton(this, "NewBtn", "新規作成");
  SetBtn = NamedButton(this, "SetBtn", "設定");
  SearchBtn = NamedButton(this, "SearchBtn", "食品検索");
  OkBtn = NamedButton(this, "OkBtn", "OK");
  AbortBtn = NamedButton(this, "AbortBtn", "中止");

  auto* nav = new QHBoxLayout;
  for (TDBNavButton* n : navs) nav->addWidget(n);
  nav->addStretch();
  nav->addWidget(SearchBtn);
  auto* edits = new QGridLayout;
  edits->addWidget(new QLabel(sj::toQ("ｸﾞﾙ-ﾌﾟ名称"), this), 0, 0);
  edits->addWidget(NameEd, 0, 1, 1, 3);
  edits->addWidget(new QLabel(sj::toQ("ｸﾞﾙ-ﾌﾟ範囲"), this), 1, 0);
  edits->addWidget(CodeEd1, 1, 1);
  edits->addWidget(new QLabel(sj::toQ("～"), this), 1, 2);
  edits->addWidget(CodeEd2, 1, 3);
  auto* cmds = new QHBoxLayout;
  cmds->addWidget(NewBtn);
  cmds->addWidget(SetBtn);
  cmds->addStretch();
  cmds->addWidget(OkBtn);
  cmds->addWidget(AbortBtn);
  auto* right = new QVBoxLayout;
  right->addWidget(Memo1, 1);
  right->addLayout(edits);
  right->addLayout(cmds);
  auto* left = new QVBoxLayout;
  left->addLayout(nav);
  left->addWidget(DBGrid1, 1);
  auto* box = new QHBoxLayout(this);
  box->addLayout(left, 3);
  box->addLayout(right, 2);
  resize(900, 480);

  connect(NewBtn, &QPushButton::clicked, this, &TKSeibunGrpEdF::NewBtnClick);
  connect(SetBtn, &QPushButton::clicked, this, &TKSeibunGrpEdF::SetBtnClick);
  connect(SearchBtn, &QPushButton::clicked, this, &TKSeibunGrpEdF::SearchBtnClick);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(AbortBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(DBGrid1, &TDBGridEx::dblClick, this, &TKSeibunGrpEdF::DBGrid1DblClick);
  // Enter in the name moves on to the first code.
  connect(NameEd, &QLineEdit::returnPressed, this, [this] { CodeEd1->setFocus(); });
  // QLineEdit has no click signal, so presses on the two code boxes are caught in eventFilter.
  CodeEd1->installEventFilter(this);
  CodeEd2->installEventFilter(this);
  setTarget(0);
}

Dialogs::Answer TKSeibunGrpEdF::Present(const Dialogs::Request& r) {
  TKSeibunGrpEdF f(DialogOwner());
  // Loading before exec is fine because the show event clears only the entry boxes, not the memo.
  f.SetLines(r.items);
  Dialogs::Answer a;
  a.code = f.exec() == QDialog::Accepted ? Dialogs::Ok : Dialogs::Cancel;
  // The memo is read while the dialog still exists; f is destroyed when this function returns.
  if (a.code == Dialogs::Ok) a.text = LinesToText(f.Lines());
  return a;
}

// Replaces the whole memo, and setPlainText also drops its undo history, so a change made through
// SetBtnClick cannot be undone in the memo.
void TKSeibunGrpEdF::SetLines(const std::vector<std::string>& Lines) { Memo1->setPlainText(sj::toQ(LinesToText(Lines))); }

std::vector<std::string> TKSeibunGrpEdF::Lines() const { return TextToLines(sj::fromQ(Memo1->toPlainText())); }

// Every showing starts with empty entry boxes and the first code box as the target, just as NewBtn
// leaves them.
void TKSeibunGrpEdF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  NewBtnClick();
}

// A mouse press on either code box swaps the target. The event is then passed on to the base class
// and not swallowed, so the press still places the cursor in the box.
bool TKSeibunGrpEdF::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress && (watched == CodeEd1 || watched == CodeEd2))
    CodeEdClick(watched == CodeEd1 ? 0 : 1);
  return QDialog::eventFilter(watched, e);
}

// Changes target_ and the colours together, so the red box is the one the next code goes into;
// setting target_ directly would leave the colours behind.
void TKSeibunGrpEdF::setTarget(int which) {
  target_ = which;
  const QString red = QStringLiteral("QLineEdit { background: #ff0000; }");
  const QString white = QStringLiteral("QLineEdit { background: #ffffff; }");
  CodeEd1->setStyleSheet(which == 0 ? red : white);
  CodeEd2->setStyleSheet(which == 1 ? red : white);
}

// Fills the target box and moves the target to the other one, so two double clicks in a row enter
// a range: the first food goes to CodeEd1, the second to CodeEd2. A third would overwrite CodeEd1.
void TKSeibunGrpEdF::putCode(const std::string& code) {
  (target_ == 0 ? CodeEd1 : CodeEd2)->setText(sj::toQ(code));
  setTarget(1 - target_);
}

void TKSeibunGrpEdF::CodeEdClick(int) { setTarget(1 - target_); }

void TKSeibunGrpEdF::NewBtnClick() {
  NameEd->clear();
  CodeEd1->clear();
  CodeEd2->clear();
  NameEd->setFocus();
  // A new group starts with its first code, whichever box was the target before.
  setTarget(0);
}

void TKSeibunGrpEdF::SetBtnClick() {
  const std::string line = SeibunGrpLine(editText(NameEd), editText(CodeEd1), editText(CodeEd2));
  if (line.empty()) return;
  // The lines are read afresh from the memo, because SetLines below replaces its whole text and
  // would otherwise lose what was typed there.
  std::vector<std::string> lines = Lines();
  ListAddCommandConfirm(line, lines);
  // The entry boxes keep their contents, so the next group can be made by changing only what
  // differs; NewBtn empties them.
  SetLines(lines);
}

void TKSeibunGrpEdF::DBGrid1DblClick() {
  // With no open table or no row there is no code to read, and the boxes and the target stay as
  // they are.
  if (!hasDataModule() || !dataModule().TblFd.active() || dataModule().TblFd.isEmpty()) return;
  putCode(dataModule().TblFd.fieldByName("食品ｺ-ﾄﾞ").asString());
}

// Only moves the food table to the first food picked; no code box is filled until that row is
// double-clicked in the grid. A cancelled or empty choice changes nothing.
void TKSeibunGrpEdF::SearchBtnClick() {
  std::vector<TZaiLineRec> picked;
  if (!screens::pickFoods(0, std::string(), -1, TEiyouSelRec{}, picked) || picked.empty()) return;
  if (hasDataModule() && dataModule().TblFd.active()) TableLocate(dataModule().TblFd, "食品ｺ-ﾄﾞ", picked.front().Code.str());
}
