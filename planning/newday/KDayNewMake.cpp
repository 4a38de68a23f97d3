/*
 * Runs the dialog that starts a day's menu from one module per slot. KDayNewMakeCall prepares the
 * session's record and asks the form. Each pick is read into the staging tree KDumyF().TV1, then
 * copied over that slot's group in the form's own tree, and the weights and nutrients are worked
 * out again. Slot i is child i of the tree's root, grid row i + 1 and entry i of ModS and Slots;
 * these must stay in step. Closing with result 1 copies the tree to KDumyF().Handover, while other
 * results leave that tree alone.
 */
#include "planning/newday/KDayNewMake.h"

#include "foundation/grid/SGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QStyle>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "core/data/DataFolders.h"
#include "core/data/SysPara.h"
#include "core/menus/KDumy.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/KonZaiLine.h"
#include "core/menus/PTreeVKyu.h"
#include "core/nutrients/KonEiy.h"
#include "core/records/KMBKon.h"
#include "core/records/KMBKonEiyou.h"
#include "core/week/KonDbCal.h"
#include "evaluation/tables/shDayDp0.h"
#include "forms/KonDbCalGui.h"
#include "forms/MojDisp.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/controls/FormButtons.h"
#include "foundation/controls/NewCtrls.h"
#include "foundation/data/NameNumberRow.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "planning/editor/EyH.h"
#include "planning/newday/ModSel.h"
#include "platform/SysPath.h"
#include "platform/Text.h"

// ---------------------------------------------------------------- the recent-pick file

namespace {

// Tells count lines from item lines when reading, so KBoxLinesWrite and countOfLine must use the
// same text.
constexpr const char* kCountTail = "*********";

// A count line "%d,*********": its count, or -1 for any other line.
int countOfLine(std::string_view Line) {
  // Splits at the last comma: "3,*********" gives 3, while an item line such as "abc,12" gives -1
  // because its tail differs.
  const std::size_t comma = Line.rfind(',');
  if (comma == std::string_view::npos || Line.substr(comma + 1) != kCountTail) return -1;
  // Clamped at 0 so that a negative count isn't mistaken for the -1 of an ordinary line.
  return std::max(0, LooseToInt(Line.substr(0, comma)));
}

}  // namespace

// Reads one block per slot: a count line, then that many items. From "2,*********", "a", "b",
// "0,*********" slot 0 gets a and b and slot 1 nothing; slots without a block stay empty. Items
// beyond the count are skipped in the search for the next count line.
TKBoxItems KBoxLinesRead(const std::vector<std::string>& Lines) {
  TKBoxItems out;
  std::size_t at = 0;
  for (int slot = 0; slot < NewMakeSlots; ++slot) {
    while (at < Lines.size() && countOfLine(Lines[at]) < 0) ++at;  // to the slot's count line
    if (at >= Lines.size()) break;
    // A count that is too high does no harm to the next slot, since the loop below also stops at a
    // count line or the end.
    int n = countOfLine(Lines[at++]);
    while (n-- > 0 && at < Lines.size() && countOfLine(Lines[at]) < 0) out[slot].push_back(Lines[at++]);
  }
  return out;
}

// Writes a count line for empty slots too, because the reader assigns blocks to slots purely by
// their order. Only the first NewMakeKBoxMax items of a slot are kept.
std::vector<std::string> KBoxLinesWrite(const TKBoxItems& Items) {
  std::vector<std::string> lines;
  for (const std::vector<std::string>& slot : Items) {
    const std::size_t n = std::min<std::size_t>(slot.size(), NewMakeKBoxMax);
    lines.push_back(txt::format("%d,%s", static_cast<int>(n), kCountTail));
    lines.insert(lines.end(), slot.begin(), slot.begin() + static_cast<std::ptrdiff_t>(n));
  }
  return lines;
}

// ---------------------------------------------------------------- the hand-over texts

std::string NewMakePhoto(const TNewMakeSlots& Slots) {
  // The last ticked slot decides: with slots 0 and 1 ticked, slot 1's photo is returned. If that
  // is empty, the main slot's photo is next, then the last photo found in any slot.
  std::string lastWithPhoto, lastTicked;
  for (const TNewMakeSlot& s : Slots) {
    if (!s.Photo.empty()) lastWithPhoto = s.Photo;
    if (s.Ticked) lastTicked = s.Photo;
  }
  if (!lastTicked.empty()) return lastTicked;
  if (!Slots[NewMakeMainSlot].Photo.empty()) return Slots[NewMakeMainSlot].Photo;
  return lastWithPhoto;
}

// A slot without a recipe adds nothing, not even its caution. Otherwise both texts get a line
// break first, even for an empty caution, so each begins with one.
void NewMakeTexts(const TNewMakeSlots& Slots, std::string& Recipe, std::string& Caution) {
  Recipe.clear();
  Caution.clear();
  for (const TNewMakeSlot& s : Slots) {
    if (s.Recipe.empty()) continue;
    Recipe += "\r\n" + s.Recipe;
    Caution += "\r\n" + s.Caution;
  }
}

// ---------------------------------------------------------------- the entry

int NewDayResult(int Code) { return Code == 1 || Code == 6 ? Code : 3; }

void NewDayTitleSet(TshDayDp0Fm& Title, const TNewDayCell& Cell) {
  Title.FmInit(Cell.DietTypeName, DateText(1, Cell.Date), Cell.MealText, 2);
}

namespace {
constexpr int kModuleSummaryMode = 3;  // modules by their ingredients
constexpr int kSummaryLines = 8;
}  // namespace

int KDayNewMakeCall(const std::string& MealText, const std::string& DietType, const std::string&,
                    sysclock::TDateTime Date) {
  // The record must be ready before the form opens: the form takes the meal and menu type from it
  // for the tree's root and the nutrient chart.
  InitMenuRecord(konSession().RefTcKon);
  KonDayHeadSet(konSession().RefTcKon, MealText, DietType, konSession().KonKind, Date);
  const TNewDayCell cell{MealText, DietType, DietType, Date};
  return NewDayResult(KDayNewMakeForm.ask(Dialogs::Request{}, cell).code);
}

Dialogs::Answer KDayNewMakePresent(const Dialogs::Request& r) {
  const TNewDayCell* cell = KDayNewMakeForm.argsOf(r);
  TKDayNewMakeF f;
  if (cell) NewDayTitleSet(*f.TshDayDp0Fm1, *cell);
  Dialogs::Answer a;
  a.code = f.exec();
  // Checked after the dialog has ended and for every result, so a tick has the last word over the
  // mode 1 that NextPgCallBtnClick sets.
  if (f.DispNotCkBox->isChecked()) KonNewMakeModeSet(0);
  // Empties the staging tree only; the menu handed over lies in a separate tree, Handover, and
  // survives.
  KDumyF().TV1.Clear();
  return a;
}

// ---------------------------------------------------------------- the form

TKDayNewMakeF::TKDayNewMakeF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KDayNewMakeF"));
  setWindowTitle(sj::toQ("主食・主菜 設定画面"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  auto* slotBox = new QGridLayout;
  for (int i = 0; i < NewMakeSlots; ++i) {
    ModS[static_cast<std::size_t>(i)] = new TModSelFm(this);
    TModSelFm* s = ModS[static_cast<std::size_t>(i)];
    s->setObjectName(QStringLiteral("ModS%1").arg(i));
    s->Label1->setText(sj::toQ(NewMakeSlotNames[i]));
    slotBox->addWidget(s, i, 0, Qt::AlignLeft);
    slotBox->setColumnMinimumWidth(0, 223 + 9);
    s->setContentsMargins(i < 2 ? 5 : 9, 0, 0, 0);
  }
  TMojDispFm1 = new TMojDispFm(this);
  TMojDispFm1->setObjectName(QStringLiteral("TMojDispFm1"));
  TSmartGrid* g = TMojDispFm1->Sg2;
  // Row 0 is the heading, hence one row more than there are slots.
  g->SetRowCount(NewMakeSlots + 1);
  g->SetFixedCols(2);
  constexpr int widths[MojDispColCount] = {24, 223, 109, 189, 300, 120};
  for (int c = 0; c < MojDispColCount; ++c) g->SetColWidths(c, widths[c]);
  g->SetRowHeights(0, 20);
  for (int r = 1; r <= NewMakeSlots; ++r) g->SetRowHeights(r, 90);
  g->SetCells(0, 0, " ck");
  g->SetOptions(g->Options() | goRowSelect);
  TEyHFm1 = new TEyHFm(this);
  TEyHFm1->setObjectName(QStringLiteral("TEyHFm1"));

  Kbox2 = new TKbox(this);
  Kbox2->setObjectName(QStringLiteral("Kbox2"));
  Kbox2->setMinimumSize(80, 22);
  Kbox2->setFontColor(0xFFFFFF);  // white figures on the box's blue ground
  SouRouHBtn = NamedButton(this, "SouRouHBtn", "総量変更");
  AlllClearBtn = NamedButton(this, "AlllClearBtn", "全てｸﾘｱ");
  NextPgCallBtn = NamedButton(this, "NextPgCallBtn", "*お任せ 設定画面へ");
  JirikiBtn = NamedButton(this, "JirikiBtn", "*空白でスタ－ト　（全て、自力で ）");
  DispNotCkBox = new QCheckBox(sj::toQ("次回から、表示しない"), this);
  DispNotCkBox->setObjectName(QStringLiteral("DispNotCkBox"));
  TshDayDp0Fm1 = new TshDayDp0Fm(this);
  // The wizard decides what its "戻る" and "登録" do, not the frame.
  TshDayDp0Fm1->RetBtn->disconnect(TshDayDp0Fm1);
  TshDayDp0Fm1->OkBtn->disconnect(TshDayDp0Fm1);
  TshDayDp0Fm1->OkBtn->setEnabled(false);

  // Keeps Enter from pressing one of these, two of which clear every slot or leave the dialog.
  for (QPushButton* b : {SouRouHBtn, AlllClearBtn, NextPgCallBtn, JirikiBtn}) b->setAutoDefault(false);

  auto* total = new QHBoxLayout;
  total->addWidget(Kbox2);
  total->addWidget(new QLabel(sj::toQ("ｇｒ"), this));
  total->addWidget(SouRouHBtn);
  total->addWidget(AlllClearBtn);
  total->addStretch(1);
  total->addWidget(NextPgCallBtn);
  total->addWidget(JirikiBtn);
  total->addWidget(DispNotCkBox);
  auto* middle = new QHBoxLayout;
  middle->addLayout(slotBox);
  middle->addWidget(TMojDispFm1, 1);
  middle->addWidget(TEyHFm1, 0);
  // The nutrient pane keeps its names and both value columns in sight.
  TSmartGrid* values = TEyHFm1->SG1;
  // Room for the frame on both sides, the vertical scroll bar and a small margin; the loop adds
  // each column and its grid line.
  int valuesWidth = 2 * values->frameWidth() + values->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
  for (int c = 0; c < values->ColCount(); ++c) valuesWidth += values->ColWidths(c) + values->GridLineWidth();
  TEyHFm1->Pages->setMinimumWidth(valuesWidth);
  auto* box = new QVBoxLayout(this);
  box->addWidget(TshDayDp0Fm1);
  box->addLayout(middle, 1);
  box->addLayout(total);
  resize(1180, 700);
  place_ = new TWinPlace(this);

  connect(SouRouHBtn, &QPushButton::clicked, this, &TKDayNewMakeF::SouRouHBtnClick);
  connect(AlllClearBtn, &QPushButton::clicked, this, &TKDayNewMakeF::AlllClearBtnClick);
  connect(NextPgCallBtn, &QPushButton::clicked, this, &TKDayNewMakeF::NextPgCallBtnClick);
  connect(JirikiBtn, &QPushButton::clicked, this, &TKDayNewMakeF::JirikiBtnClick);
  connect(TshDayDp0Fm1->OkBtn, &QPushButton::clicked, this, &TKDayNewMakeF::TshDayDp0Fm1NextBtnClick);
  connect(TshDayDp0Fm1->RetBtn, &QPushButton::clicked, this, [this] { done(3); });
  connect(TshDayDp0Fm1->HelpBtn, &QPushButton::clicked, this, [] { ShowHelpKey("主食主菜選択方式"); });
  g->OnClick = [this](TStringGrid*) { TMojDispFm1Sg2Click(); };
  g->OnDblClick = [this](TStringGrid*) { TMojDispFm1Sg2DblClick(); };
}

// The tree lives in the child TMojDispFm1, which Qt deletes only after this body has run, so it
// can still be reached here.
TKDayNewMakeF::~TKDayNewMakeF() { Tree().Clear(); }

KonTree& TKDayNewMakeF::Tree() const { return TMojDispFm1->Tv; }

// Finds a slot by position alone, so the root must keep exactly one group per slot, in order.
// Gives null when the tree is empty or the index is out of range.
KonTreeNode* TKDayNewMakeF::SlotNode(int Index) const {
  KonTreeNode* root = Tree().First();
  if (!root || Index < 0 || Index >= root->ChildCount()) return nullptr;
  return root->Child(Index);
}

// What runs once per opening: a module search or the calculator closing
// activates the wizard again, and must find the slotBox as they were.
void TKDayNewMakeF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (opened_) return;
  opened_ = true;
  place_->Restore();
  Form_Frame_Init();
  TVMinFirstSet();
  KBoxTextRead();
}

// The selectors report their own slot number to these callbacks, so one handler of each kind
// serves all slots.
void TKDayNewMakeF::Form_Frame_Init() {
  Slots = {};
  for (int i = 0; i < NewMakeSlots; ++i) {
    TModSelFm* s = ModS[static_cast<std::size_t>(i)];
    s->Frame_Init(i);
    s->OnSeKonCall = [this](int n) { MSel_SeKonCall(n); };
    s->OnClear = [this](int n) { ClearBtn_Call(n); };
    s->OnComboSelect = [this](int n) { KonNameCBoxSelect_Call(n); };
    s->OnRyou = [this](int n) { RyouHenkou_Call(n); };
  }
  TMojDispFm1->DispFmInit(0, 0);
  TEyHFm1->ItemNamesSet(ShokuShEiKoumoku(weekData().WeekShokuShName));
}

// Puts the form back to its empty state: Slots, grid rows, selectors and tree together, with one
// numbered group per slot under the root. Used on opening, by "clear all" and by the blank start.
void TKDayNewMakeF::TVMinFirstSet() {
  TshDayDp0Fm1->OkBtn->setEnabled(false);
  KonTree& t = Tree();
  t.BeginUpdate();
  t.Clear();
  KonTreeNode* root = TreeRootSet(t, txt::format("%s,%s", konSession().RefTcKon.MealText.c_str(), konSession().RefTcKon.KonShubetsu.c_str()));
  t.Select(root);
  for (int i = 0; i < NewMakeSlots; ++i) {
    Slots[static_cast<std::size_t>(i)] = {};
    TNodeDataRec d;
    NumNodeMake(i, d);
    t.AddChild(root, KonNodeKind::Group, d.Line.Name.str(), d);
    TMojDispFm1->Sg2->ClearCells(0, i + 1, MojDispColCount - 1, i + 1);
    ModS[static_cast<std::size_t>(i)]->ClearInp();
  }
  t.EndUpdate();
  Call_EiyouRecalc();
}

// Swaps a slot's group for the staged module, or for an empty numbered group when FromModule is
// false. The new node goes in ahead of the old one before that is deleted, so the slot keeps its
// position among its siblings.
void TKDayNewMakeF::TVMinDataSet00(int Index, bool FromModule) {
  KonTreeNode* old = SlotNode(Index);
  if (!old) return;
  KonTree& t = Tree();
  t.BeginUpdate();
  if (FromModule) {
    const KonTreeNode* staged = KDumyF().TV1.First();
    if (staged && staged->HasChildren()) TreeSubtreeCopyAt(t, staged->Child(0), old, kaInsert);
  } else {
    TNodeDataRec d;
    NumNodeMake(Index, d);
    t.InsertBefore(old, KonNodeKind::Group, d.Line.Name.str(), d);
  }
  // When the staging tree held no module nothing was inserted, and the old group is still at
  // Index; deleting it then would shift all later slots up by one.
  if (SlotNode(Index) != old) t.Delete(old);
  t.Select(SlotNode(Index));
  t.EndUpdate();
  Call_EiyouRecalc();
}

void TKDayNewMakeF::MSel_SeKonCall(int Index) {
  int link = 0;
  if (ModS[static_cast<std::size_t>(Index)]->SeKonCall(Index, link)) MSel_SeKonCall1(Index, link);
}

// Loads the module Link into slot Index; a link of 0 or less means nothing was chosen. Search and
// combo picks both end here.
void TKDayNewMakeF::MSel_SeKonCall1(int Index, int Link) {
  if (Link <= 0 || Index < 0 || Index >= NewMakeSlots) return;
  KonTree& staged = KDumyF().TV1;
  // TVMinDataSet00 copies the first child of the staged root, so anything left from an earlier
  // pick has to go first.
  staged.Clear();
  TreeRootSet(staged, "*");
  const TKonMenu m = KonRead(Link, 0);
  const TcKon& k = m.Head;
  KonTreeBuild(k, m.Lines, staged, 1);  // added under the staged root, as KonLoad2Ctrl does
  // Up to here only the staging tree has changed, so the slot keeps its former dish, texts and
  // grid row.
  if (k.KonLink != Link) return;  // the module is gone
  KonStrGridOf grid(*TMojDispFm1->Sg2);
  KonGridRowSetRec(grid, k, m.Lines, Index + 1, 2, 1, kModuleSummaryMode, kSummaryLines);
  TNewMakeSlot& s = Slots[static_cast<std::size_t>(Index)];
  s.Photo = k.Memo2;
  s.Recipe = k.Memo;
  s.Caution = k.Memo1;
  TModSelFm* slot = ModS[static_cast<std::size_t>(Index)];
  // A tick belonged to the previous module's photo. Without a photo the box is hidden as well,
  // leaving nothing to tick.
  slot->CheckBox1->setChecked(false);
  slot->CheckBox1->setVisible(!s.Photo.empty());
  // The tree has to hold the new module before Call_EiyouRecalc2 reads the slot's node for its
  // weight.
  TVMinDataSet00(Index, true);
  TMojDispFm1->Sg2->FocusCell(1, Index + 1);
  Call_EiyouRecalc2(Index);
  NextBtnEnabledSet();
}

void TKDayNewMakeF::KonNameCBoxSelect_Call(int Index) {
  MSel_SeKonCall1(Index, ModS[static_cast<std::size_t>(Index)]->ComboLink());
  TMojDispFm1->Sg2->setFocus();
}

void TKDayNewMakeF::ClearBtn_Call(int Index) {
  TMojDispFm1->Sg2->ClearCells(0, Index + 1, MojDispColCount - 1, Index + 1);
  ModS[static_cast<std::size_t>(Index)]->ClearInp();
  Slots[static_cast<std::size_t>(Index)] = {};
  TMojDispFm1->Sg2->FocusCell(1, Index + 1);
  // The slot gets an empty group in place of its dish instead of losing its node, so the later
  // slots keep their indexes.
  TVMinDataSet00(Index, false);
  Call_EiyouRecalc2(Index);
  NextBtnEnabledSet();
}

// Stops when TreeNodeRyouSet reports no change. Otherwise the whole tree's total is refreshed
// first, then this slot's own weight box.
void TKDayNewMakeF::RyouHenkou_Call(int Index) {
  KonTreeNode* n = SlotNode(Index);
  if (!n || !TreeNodeRyouSet(*n, 1, -1)) return;
  Call_EiyouRecalc();
  Call_EiyouRecalc2(Index);
}

// Works on the root, so the amounts of all slots may change and each weight box is filled again
// from its node.
void TKDayNewMakeF::SouRouHBtnClick() {
  KonTreeNode* root = Tree().First();
  if (!root || !TreeNodeRyouSet(*root, 1, -1)) return;
  Call_EiyouRecalc();
  for (int i = 0; i < NewMakeSlots; ++i)
    if (KonTreeNode* n = SlotNode(i)) ModS[static_cast<std::size_t>(i)]->Kbox1->setCaption(FixedText(8, 2, n->Data.Line.Amount));
}

void TKDayNewMakeF::AlllClearBtnClick() { TVMinFirstSet(); }

// Works out the whole tree: TreeEiyouDisp fills both grids and the weight text, and its returned
// sum feeds the chart.
void TKDayNewMakeF::Call_EiyouRecalc() {
  std::string weight;
  TSmartEiyouGrid items(TEyHFm1->SG1), groups(TEyHFm1->SG2);
  const TEiyouRec sum = TreeEiyouDisp(TEyHFm1->Selection(), 1, Tree(), items, weight, groups);
  Kbox2->setCaption(weight);
  TEyHFm1->Eiyou_Chart_Call(konSession().RefTcKon.KonShubetsu, konSession().RefTcKon.MealText, sum);
}

// Shows one slot's values and selects its node. A group with children is weighed by summing them,
// a group without any by its own amount.
void TKDayNewMakeF::Call_EiyouRecalc2(int Index) {
  KonTreeNode* n = SlotNode(Index);
  if (!n) return;
  Tree().Select(n);
  TEyHFm1->Node2EiyouKA_Call(n);
  const double grams = n->HasChildren() ? TreeRyouSum(*n) : n->Data.Line.Amount;
  ModS[static_cast<std::size_t>(Index)]->Kbox1->setCaption(FixedText(8, 2, grams));
}

// Judges by the name column of the grid, not by the tree, so callers must fill or clear the row
// first.
void TKDayNewMakeF::NextBtnEnabledSet() {
  bool any = false;
  for (int r = 1; r <= NewMakeSlots; ++r) any = any || !TMojDispFm1->Sg2->Cells(MojDispNameCol, r).empty();
  TshDayDp0Fm1->OkBtn->setEnabled(any);
}

void TKDayNewMakeF::KBoxTextRead() {
  std::vector<std::string> lines;
  try {
    LoadTextFile(lines, InitxtPath(NewMakeKBoxFile));
  } catch (const std::exception&) {
    lines.clear();  // no file yet: the combos start empty
  }
  const TKBoxItems items = KBoxLinesRead(lines);
  for (int i = 0; i < NewMakeSlots; ++i) ModS[static_cast<std::size_t>(i)]->AddItems(items[static_cast<std::size_t>(i)]);
}

bool TKDayNewMakeF::KBoxTextWrite() {
  TKBoxItems items;
  for (int i = 0; i < NewMakeSlots; ++i) items[static_cast<std::size_t>(i)] = ModS[static_cast<std::size_t>(i)]->Items();
  return SaveTextFile(KBoxLinesWrite(items), InitxtPath(NewMakeKBoxFile), 0);
}

// Removes the groups of slots left empty. It runs from the last child to the first, so a deletion
// doesn't move the ones still to be checked. Afterwards position no longer means slot: if slot 1
// was empty, child 1 is now slot 2. SlotNode can't be relied on after this, so it belongs on the
// way out.
void TKDayNewMakeF::TvSeikei() {
  KonTree& t = Tree();
  KonTreeNode* root = t.First();
  if (!root) return;
  t.BeginUpdate();
  t.Select(root);
  for (int i = root->ChildCount() - 1; i >= 0; --i)
    if (!root->Child(i)->HasChildren()) t.Delete(root->Child(i));
  t.EndUpdate();
}

void TKDayNewMakeF::TshDayDp0Fm1NextBtnClick() {
  TvSeikei();
  // Ticks are gathered only now, as no handler follows the check boxes; NewMakePhoto needs them.
  for (int i = 0; i < NewMakeSlots; ++i)
    Slots[static_cast<std::size_t>(i)].Ticked = ModS[static_cast<std::size_t>(i)]->CheckBox1->isChecked();
  const std::string photo = NewMakePhoto(Slots);
  if (!photo.empty()) {
    // Only the bare file name is kept and looked up in the image folder. An empty answer from
    // PhotoStore leaves Memo2 as it was.
    const std::string stored = PhotoStore(syspath::join(ImageFolderOfKind(0), syspath::bareName(photo)), konSession().RefTcKon, 0);
    if (!stored.empty()) konSession().RefTcKon.Memo2 = stored;
  }
  NewMakeTexts(Slots, konSession().RefTcKon.Memo, konSession().RefTcKon.Memo1);
  done(1);
}

// Leaves with 6, so FormClose neither saves the picks nor hands over the tree.
void TKDayNewMakeF::NextPgCallBtnClick() {
  KonNewMakeModeSet(1);
  done(6);
}

// Discards all picks but still ends with 1, so a tree of empty groups is handed over; TvSeikei
// isn't run here.
void TKDayNewMakeF::JirikiBtnClick() {
  TVMinFirstSet();
  done(1);
}

void TKDayNewMakeF::TMojDispFm1Sg2Click() {
  const int row = TMojDispFm1->Sg2->Row();
  // Clicks on the heading row are ignored; row 1 stands for slot 0.
  if (row >= 1 && row <= NewMakeSlots) Call_EiyouRecalc2(row - 1);
}

void TKDayNewMakeF::TMojDispFm1Sg2DblClick() {
  const int row = TMojDispFm1->Sg2->Row();
  if (row >= 1 && row <= NewMakeSlots) MSel_SeKonCall(row - 1);
}

void TKDayNewMakeF::FormClose(int Result) {
  // The closing work runs once, even if done is called again.
  if (closed_) return;
  closed_ = true;
  if (Result == 1) {
    KBoxTextWrite();
    konSession().KonHandover.Flag = 2;
    // Copied now because the destructor clears the form's tree, and before DispFmClose, since
    // TMojDispFm1 holds that tree.
    TreeCopy(Tree(), KDumyF().Handover);
  }
  TMojDispFm1->DispFmClose();
  place_->Save();
}

// The buttons and Escape all end in done, so the closing work hangs here and runs before QDialog
// hides the window.
void TKDayNewMakeF::done(int r) {
  FormClose(r);
  QDialog::done(r);
}
