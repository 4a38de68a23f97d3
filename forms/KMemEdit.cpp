/*
 * Edits the conversion commands of a diet type, one command a line, held in a text field of a
 * database table. KMemEditShow reads the field into lines and asks through the dialog service;
 * Present fills the form with Setup, runs it and returns the lines as text, which is written back
 * only on Ok. Within the form a command is composed in Edit1 from a source, an operator and a
 * target, both ends coming from HenkanSearch, and putLine then moves it into the list. The mode
 * decides which operators and item kinds are offered.
 */
#include "forms/KMemEdit.h"
#include "core/data/Facility.h"
#include "core/seams/Screens.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/menus/KShokuShCal.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/controls/ManyBtn.h"
#include "foundation/controls/PColor.h"
#include "foundation/dialogs/InputCBoxDlg.h"
#include "foundation/dialogs/InputDialog.h"
#include "foundation/dialogs/PFEdit.h"
#include "foundation/dialogs/PKyuCalc.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/QtSjis.h"
#include "platform/Cp932.h"
#include "platform/Text.h"
#include "platform/db/Table.h"


namespace {

// The item buttons, in the order of the full row.
constexpr const char* kItemMoj = "献立Moj";
constexpr const char* kItemBunrui = "献立分類";
constexpr const char* kItemFood = "食品";
constexpr const char* kItemFoodClass = "食品分類";
constexpr const char* kItemFoodGp = "食品Gp";
constexpr const char* kItemFoodMemo = "食品メモ";

// One mode's layout. Slots of ops and items that a row leaves out are null pointers, which countOf
// takes as the end of the list.
struct ModeRow {
  const char* memo;  // the memo the mode edits ("" for the taboo commands)
  const char* ops[5];
  const char* items[6];
  bool source;  // the source panel shows
};

// Row n - 1 belongs to mode n. The first character of each ops caption is the operator itself,
// which CmdBtnMouseDown copies into the command, so a caption must keep it in front.
constexpr ModeRow kModes[5] = {
    {"交換ﾉ-ﾄﾞメモ", {"~削除", "+追加", "=交換"}, {kItemMoj, kItemBunrui}, true},
    {"交換食品メモ", {"~削除", "+追加", "=交換"}, {kItemFood, kItemFoodClass, kItemFoodGp, kItemFoodMemo}, true},
    {"交換量メモ", {"~削除", "+追加", "=交換", "*表示1", "\\表示2"}, {kItemMoj, kItemBunrui, kItemFood, kItemFoodClass}, true},
    {"", {"*表示1", "\\表示2"}, {kItemMoj, kItemBunrui, kItemFood, kItemFoodClass, kItemFoodGp, kItemFoodMemo}, false},
    {"", {"~削除", "+追加", "=交換", "*表示"}, {kItemMoj, kItemBunrui, kItemFood, kItemFoodClass, kItemFoodGp, kItemFoodMemo}, true},
};

// A mode out of range falls back to the nearest row: 0 reads as mode 1 and 9 as mode 5.
const ModeRow& modeRow(int mode) { return kModes[std::clamp(mode, 1, 5) - 1]; }

// Counts the entries before the first null, or all N when the array is full: the operators of mode
// 1 give 3, those of mode 3 give 5.
template <std::size_t N>
int countOf(const char* const (&a)[N]) {
  int n = 0;
  while (n < static_cast<int>(N) && a[n]) ++n;
  return n;
}

// The text without its last character (a double-byte one whole).
std::string dropLastChar(const std::string& s) {
  // Walks from the front because the second byte of a CP932 character can look like a single-byte
  // one, so the last character cannot be found from the end. For one ASCII letter and one
  // double-byte character, last ends as 1 and only the letter stays.
  std::size_t last = 0;
  for (std::size_t i = 0; i < s.size(); i += cp932::charLen(s, i)) last = i;
  return s.substr(0, s.empty() ? 0 : last);
}

std::string amountText(double v) { return FixedText(0, 2, v); }

QPushButton* button(QWidget* parent, const QString& text, const char* name) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

}  // namespace

TKMemEditF::TKMemEditF(QWidget* parent) : QDialog(parent) {
  setObjectName("KMemEditF");
  setWindowTitle(QStringLiteral(u"食種変換コマンド"));
  resize(640, 520);
  cboxInput_ = new TInputCBoxDlg(this);
  input_ = new TInputDialog(this);

  auto* title = new QLabel(QStringLiteral(u"食種名"), this);
  ShokuShNameBox = new QLabel(this);
  ShokuShNameBox->setObjectName("ShokuShNameBox");
  ShokuShNameBox->setFrameShape(QFrame::Panel);
  ShokuShNameBox->setFrameShadow(QFrame::Sunken);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label2 = new QLabel(this);
  Label2->setObjectName("Label2");

  LB = new QListWidget(this);
  LB->setObjectName("LB");
  LB->setSelectionMode(QAbstractItemView::ExtendedSelection);
  LB->setDragDropMode(QAbstractItemView::InternalMove);
  LB->setDefaultDropAction(Qt::MoveAction);

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  MotoPanel = new QWidget(this);
  MotoPanel->setObjectName("MotoPanel");
  HenkanMotoBtn = button(MotoPanel, QStringLiteral(u"変換元項目"), "HenkanMotoBtn");
  BakText = new QLineEdit(MotoPanel);
  BakText->setObjectName("BakText");
  auto* moto = new QHBoxLayout(MotoPanel);
  moto->setContentsMargins(0, 0, 0, 0);
  moto->addWidget(HenkanMotoBtn);
  moto->addWidget(BakText, 1);

  CmdBtn = new TManyBtn(this);
  CmdBtn->setObjectName("CmdBtn");
  CmdBtn->setMinimumHeight(26);
  ItemBtn = new TManyBtn(this);
  ItemBtn->setObjectName("ItemBtn");
  ItemBtn->setAllowRadio(true);
  ItemBtn->setMinimumHeight(26);

  KoukanBtn = button(this, QStringLiteral(u"変換ｺﾏﾝﾄﾞ(交換)"), "KoukanBtn");
  TsuikaBtn = button(this, QStringLiteral(u"変換ｺﾏﾝﾄﾞ(追加)"), "TsuikaBtn");
  CommentOnBtn = button(this, QStringLiteral(u"’ 設定"), "CommentOnBtn");
  CommentOffBtn = button(this, QStringLiteral(u"’ 解除"), "CommentOffBtn");
  DeleteBtn = button(this, QStringLiteral(u"削除"), "DeleteBtn");
  SortBtn = button(this, QStringLiteral("Sort"), "SortBtn");
  OldVerBtn = button(this, QStringLiteral(u"旧Vjn一括変換"), "OldVerBtn");
  OldVerBtn->setToolTip(QStringLiteral(u"使用禁止"));
  ClearBtn = button(this, QStringLiteral(u"ｸﾘｱ"), "ClearBtn");
  ClearAllBtn = button(this, QStringLiteral(u"全ｸﾘｱ"), "ClearAllBtn");
  OkBtn = button(this, QStringLiteral(u"設定"), "OkBtn");
  EndBtn = button(this, QStringLiteral(u"作業終了"), "EndBtn");
  Mem0 = new QPlainTextEdit(this);
  Mem0->setObjectName("Mem0");
  Mem0->setReadOnly(true);
  Mem0->setMaximumHeight(80);

  auto* top = new QHBoxLayout;
  top->addWidget(title);
  top->addWidget(ShokuShNameBox, 1);
  top->addWidget(Label2);
  auto* edit = new QHBoxLayout;
  edit->addWidget(Edit1, 1);
  edit->addWidget(ClearBtn);
  edit->addWidget(ClearAllBtn);
  auto* lines = new QGridLayout;
  lines->addWidget(KoukanBtn, 0, 0);
  lines->addWidget(TsuikaBtn, 0, 1);
  lines->addWidget(DeleteBtn, 0, 2);
  lines->addWidget(CommentOnBtn, 1, 0);
  lines->addWidget(CommentOffBtn, 1, 1);
  lines->addWidget(SortBtn, 1, 2);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(OldVerBtn);
  bottom->addStretch(1);
  bottom->addWidget(OkBtn);
  bottom->addWidget(EndBtn);
  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addWidget(Label1);
  main->addWidget(LB, 1);
  main->addWidget(MotoPanel);
  main->addWidget(ItemBtn);
  main->addWidget(CmdBtn);
  main->addLayout(edit);
  main->addLayout(lines);
  main->addWidget(Mem0);
  main->addLayout(bottom);

  connect(HenkanMotoBtn, &QPushButton::clicked, this, &TKMemEditF::HenkanMotoBtnClick);
  connect(CmdBtn, &TManyBtn::OnMouseDown, this, [this] { CmdBtnMouseDown(); });
  connect(KoukanBtn, &QPushButton::clicked, this, &TKMemEditF::KoukanBtnClick);
  connect(TsuikaBtn, &QPushButton::clicked, this, &TKMemEditF::TsuikaBtnClick);
  connect(CommentOnBtn, &QPushButton::clicked, this, &TKMemEditF::CommentOnBtnClick);
  connect(CommentOffBtn, &QPushButton::clicked, this, &TKMemEditF::CommentOffBtnClick);
  connect(DeleteBtn, &QPushButton::clicked, this, &TKMemEditF::DeleteBtnClick);
  connect(SortBtn, &QPushButton::clicked, this, &TKMemEditF::SortBtnClick);
  connect(OldVerBtn, &QPushButton::clicked, this, &TKMemEditF::OldVerBtnClick);
  // BakText is kept here, so the same source can serve the next command; only the other clear
  // button empties both.
  connect(ClearBtn, &QPushButton::clicked, this, [this] { Edit1->clear(); });
  connect(ClearAllBtn, &QPushButton::clicked, this, [this] {
    Edit1->clear();
    BakText->clear();
  });
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(EndBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TKMemEditF::Setup(const KMemEditArgs& a) {
  // Setup has to run before the form is shown. The clamped mode is kept because CmdBtnMouseDown
  // needs it later.
  mode_ = std::clamp(a.mode, 1, 5);
  const ModeRow& row = modeRow(mode_);
  ShokuShNameBox->setText(sj::toQ(a.shokuShName));
  Label1->setText(sj::toQ(a.caption));
  Label1->setVisible(!a.caption.empty());
  // Without a field name the mode's own memo name is shown, which is empty for modes 4 and 5.
  Label2->setText(sj::toQ(a.fieldName.empty() ? std::string(row.memo) : a.fieldName));
  LB->clear();
  for (const std::string& l : a.lines) LB->addItem(sj::toQ(l));
  // A negative colour means none was given, and the list and the edit line keep their normal
  // background.
  if (a.memoColor >= 0) {
    for (QWidget* w : {static_cast<QWidget*>(LB), static_cast<QWidget*>(Edit1)}) {
      QPalette p = w->palette();
      p.setColor(QPalette::Base, ColorToQ(static_cast<TColor>(a.memoColor)));
      w->setPalette(p);
    }
  }
  const int ops = countOf(row.ops);
  CmdBtn->setCells(ops);
  CmdBtn->setCols(ops);
  // Cells are numbered from 1, the arrays from 0.
  for (int i = 0; i < ops; ++i) CmdBtn->setCellCaption(i + 1, row.ops[i]);
  const int items = countOf(row.items);
  ItemBtn->setCells(items);
  ItemBtn->setCols(items);
  for (int i = 0; i < items; ++i) ItemBtn->setCellCaption(i + 1, row.items[i]);
  // HenkanSearch goes by the caption of the pressed item, so one is pressed from the start.
  ItemBtn->PressCell(1);
  MotoPanel->setVisible(row.source);
  SortBtn->setVisible(mode_ == 2);
  Edit1->clear();
  // Emptying the source also matters in mode 4, whose source panel is hidden: its commands then
  // begin with the operator.
  BakText->clear();
  Mem0->clear();
}

std::vector<std::string> TKMemEditF::Lines() const {
  std::vector<std::string> out;
  for (int i = 0; i < LB->count(); ++i) out.push_back(sj::fromQ(LB->item(i)->text()));
  return out;
}

std::string TKMemEditF::edit1() const { return sj::fromQ(Edit1->text()); }
void TKMemEditF::setEdit1(const std::string& s) { Edit1->setText(sj::toQ(s)); }

// Lets the user pick a name and, if wanted, an amount. The result is the name, a comma and kind,
// followed by a further comma and the amount when the calculator returned one; a blank name gives
// an empty string.
std::string TKMemEditF::classPick(const std::string& item, const std::vector<std::string>& names, const char* kind) {
  std::string name;
  cboxInput_->Input(200, 200, item, item, "", names, name);
  name = TrimBlanksW(name);
  if (name.empty()) return {};
  std::string out = name + "," + kind;
  if (const std::optional<std::string> grams = ShowKyuCalc(item, "", 1))
    out += "," + amountText(LooseToDouble(*grams));
  return out;
}

// Asks for one end of a command in the way the pressed item requires and returns its text. An
// empty string stands for every kind of cancelling or empty choice, and both callers then leave
// the command as it was. The captions are compared with the same constants that label the buttons,
// so caption and test cannot drift apart.
std::string TKMemEditF::HenkanSearch() {
  const std::string item = ItemBtn->Caption();
  if (item == kItemMoj) {
    std::string name;
    int link = 0;
    if (!screens::memoModulePick(name, link) || name.empty()) return {};
    return name + "," + std::to_string(link);
  }
  if (item == kItemBunrui) {
    std::string text;
    if (!screens::memoClassPick(text)) return {};
    // The last character goes whole, single or double-byte: a picked "A/B/" becomes "(A/B),KB". A
    // text of one character ends up empty and counts as no choice.
    text = dropLastChar(TrimBlanksW(text));
    return text.empty() ? std::string() : "(" + text + "),KB";
  }
  if (item == kItemFood) {
    std::string pick;
    if (!screens::memoFoodPick(pick) || pick.empty()) return {};
    const std::size_t comma = pick.find(',');
    // The field after the first comma gets the food code mark: "rice,12" becomes "rice,&12". A
    // pick without a comma passes unchanged.
    if (comma != std::string::npos) pick.insert(comma + 1, "&");
    return pick;
  }
  if (item == kItemFoodClass) return classPick(item, facility().FacilityClassNames, "SB");
  if (item == kItemFoodGp) return classPick(item, facility().FoodClassNames, "SG");
  if (item == kItemFoodMemo) {
    std::string reading, text;
    input_->Input(0, 0, "個人禁忌ﾃﾞ-ﾀ", "食品メモ", "", reading, text);
    text = TrimBlanksW(text);
    return text.empty() ? std::string() : text + ",SM";
  }
  return {};
}

void TKMemEditF::HenkanMotoBtnClick() {
  const std::string item = HenkanSearch();
  if (item.empty()) return;
  BakText->setText(sj::toQ(item));
  const std::string cmd = edit1();
  const std::size_t eq = txt::find(cmd, "=");
  // An exchange command already in the edit line gets the new source and keeps its target: with C
  // picked, "A=B" becomes "C=B". Commands without "=" stay as they are.
  if (eq != std::string::npos) setEdit1(item + cmd.substr(eq));
}

void TKMemEditF::CmdBtnMouseDown() {
  const std::string caption = CmdBtn->Caption();
  if (caption.empty()) return;
  const std::string op = caption.substr(0, 1);  // every operator is one ASCII character
  const std::string source = sj::fromQ(BakText->text());
  // With a source present, modes 1 to 3 fix the kind of the target whatever item was pressed: the
  // first button in modes 1 and 2, the third, a food, in mode 3. The press must come before
  // HenkanSearch, which reads the caption. Modes 4 and 5 keep the user's item.
  if (!source.empty()) {
    if (mode_ == 1 || mode_ == 2) ItemBtn->PressCell(1);
    else if (mode_ == 3) ItemBtn->PressCell(3);
  }
  const std::string target = HenkanSearch();
  if (target.empty()) return;
  // Source A, "=" and target B give "A=B"; with no source the command starts with its operator, as
  // in "+B".
  setEdit1(source + op + target);
}

// Writes the edit line into the list. With B selected in A, B, C, replacing gives A, X, C and
// adding gives A, X, B, C; with nothing selected both append. An empty edit line does nothing.
void TKMemEditF::putLine(bool replace) {
  const std::string cmd = edit1();
  if (cmd.empty()) return;
  QListWidgetItem* cur = LB->currentItem();
  // The current line can be unselected, and then it must not count as the target.
  const bool selected = cur && cur->isSelected();
  int row = LB->count();
  if (selected && replace) {
    row = LB->row(cur);
    cur->setText(sj::toQ(cmd));
  } else {
    if (selected) row = LB->row(cur);
    LB->insertItem(row, sj::toQ(cmd));
  }
  LB->clearSelection();
  // This also selects the line just written, so a following replace overwrites it and a following
  // add goes in front of it.
  LB->setCurrentRow(row);
}

void TKMemEditF::KoukanBtnClick() { putLine(true); }
void TKMemEditF::TsuikaBtnClick() { putLine(false); }

void TKMemEditF::CommentOnBtnClick() {
  // A leading apostrophe marks a line as a comment. Lines that have one are passed over, so
  // pressing twice does not double the mark.
  for (QListWidgetItem* it : LB->selectedItems())
    if (!it->text().startsWith(u'\'')) it->setText(u'\'' + it->text());
}

void TKMemEditF::CommentOffBtnClick() {
  for (QListWidgetItem* it : LB->selectedItems())
    if (it->text().startsWith(u'\'')) it->setText(it->text().mid(1));
}

void TKMemEditF::DeleteBtnClick() {
  const int row = LB->currentRow();
  // Acts on the current line only, even when several are selected. The row is -1 when there is no
  // current line, and takeItem leaves the deletion to the caller.
  if (row >= 0) delete LB->takeItem(row);
}

void TKMemEditF::SortBtnClick() {
  std::vector<std::string> lines = Lines();
  // Lines with two or more commas are ordered by their field 1, others by their whole text. The
  // sort is stable, so lines with equal keys keep the order they had.
  auto key = [](const std::string& l) { return CountCommas(l) > 1 ? CommaField(l, 1) : l; };
  std::stable_sort(lines.begin(), lines.end(),
                   [&](const std::string& a, const std::string& b) { return key(a) < key(b); });
  LB->clear();
  for (const std::string& l : lines) LB->addItem(sj::toQ(l));
}

void TKMemEditF::OldVerBtnClick() {
  // Old versions marked a food code with "#".
  const std::vector<std::string> old = Lines();
  LB->clear();
  for (const std::string& line : old) {
    const bool comment = !line.empty() && line.front() == '\'';
    std::string out;
    // The comment mark is taken off before splitting, so that a "#" right behind it is the first
    // character of its field, and put back afterwards: "'#12,5,#7" becomes "'&12,5,&7". A "#"
    // further inside a field stays.
    const std::vector<std::string_view> fields = txt::split(std::string_view(line).substr(comment ? 1 : 0), ',');
    for (std::size_t i = 0; i < fields.size(); ++i) {
      std::string f(fields[i]);
      if (!f.empty() && f.front() == '#') f.front() = '&';
      out += (i ? "," : "") + f;
    }
    LB->addItem(sj::toQ((comment ? "'" : "") + out));
  }
  // The lines as they were go into the read-only memo, so the user can compare them with the
  // converted ones.
  Mem0->setPlainText(sj::toQ(LinesToText(old)));
}

Dialogs::Answer TKMemEditF::Present(const Dialogs::Request& r) {
  TKMemEditF f(DialogOwner());
  // Arguments of another type are ignored, and the form then runs without Setup.
  if (const auto* a = std::any_cast<KMemEditArgs>(&r.args)) f.Setup(*a);
  Dialogs::Answer ans;
  ans.code = f.exec() == QDialog::Accepted ? Dialogs::Ok : Dialogs::Cancel;
  // The lines are read while the form still exists, and only on Ok; a cancel returns no text.
  if (ans.code == Dialogs::Ok) ans.text = LinesToText(f.Lines());
  return ans;
}

bool KMemEditShow(long memoColor, db::Table& table, const std::string& fieldName, const std::string& shokuShName,
                  int mode, const std::string& caption) {
  KMemEditArgs a;
  a.shokuShName = shokuShName;
  a.fieldName = fieldName;
  a.caption = caption;
  a.mode = mode;
  a.memoColor = memoColor;
  a.lines = TextToLines(table.fieldByName(fieldName).asString());
  Dialogs::Request r;
  r.caption = "食種変換コマンド";
  r.text = shokuShName;
  // The lines are copied into the request before a is moved into ask on the next line, so the two
  // must not change places.
  r.items = a.lines;
  const Dialogs::Answer ans = KMemEditForm.ask(r, std::move(a));
  if (ans.code != Dialogs::Ok) return false;
  // The record goes into edit state before the field is set. It is not posted here; that is left
  // to the caller.
  table.edit();
  table.fieldByName(fieldName).setAsString(LinesToText(TextToLines(ans.text)));
  return true;
}

bool KMemEditShow(QWidget* memo, db::Table& table, const std::string& fieldName, const std::string& shokuShName,
                  int mode, const std::string& caption) {
  // Without a memo control the colour is -1, which Setup takes as no colour given.
  const long color = memo ? static_cast<long>(ColorFromQ(memo->palette().color(QPalette::Base))) : -1;
  return KMemEditShow(color, table, fieldName, shokuShName, mode, caption);
}
