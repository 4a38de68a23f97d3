/*
 * Keeps a check list and a picture grid in step: list entry i belongs to grid row i + 1, below the
 * title. The list holds the text, the check mark and the block number, the grid holds the cells
 * shown beside them. Whatever adds, moves or removes an entry has to do the same to its row, with
 * syncing_ set so that neither side answers the other's signals. A check mark travels to the grid
 * through itemChanged and back through OnCheckToggled. With FillOnDraw at 1, a stored menu's row
 * is read when it is first painted.
 */
#include "forms/MojSel.h"
#include "core/seams/Screens.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "forms/KonDbCalGui.h"
#include "forms/MojDisp.h"
#include "core/week/KonDbCal.h"
#include "foundation/text/Pdate.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/text/QtSjis.h"
#include "platform/Text.h"

namespace {

// Hint is more than the tool tip: for the tags from MojSelAllOn to MojSelClear it is also the
// caption in the list's context menu, so those must not be left empty.
struct ToolDef {
  const char16_t* Caption;
  const char16_t* Hint;
};
// By Tag.
constexpr ToolDef kTools[9] = {
    {u"AON", u"全てをONに"},
    {u"OFF", u"全てをOFFに"},
    {u"Cng", u"On Off の交換"},
    {u"削除", u"選択行項目の削除"},
    {u"Cl", u"表示項目の全てを、削除"},
    {u"追加", u"検索して、献立の追加"},
    {u"Grp", u"検索して、献立ｸﾞﾙ-ﾌﾟの追加"},
    {u"ON", u""},
    {u"BSellOFF", u""},
};

// Tag is what PrintMenuClick receives: 1 and 2 lead to the list print, 3 to the sheets.
struct PrintItem {
  const char16_t* Caption;
  int Tag;
};
constexpr PrintItem kPrintItems[] = {
    {u"リスト", 1}, {u"リスト（ﾒﾓ付）", 2}, {u"カ－ド（1/2）", 3}, {u"カ－ド（A4）", 4}};

// The summary of a stored menu's row: by ingredients for modules, by dishes
// for day menus, at most 8 lines.
constexpr int kModuleSummaryMode = 3;
constexpr int kDishSummaryMode = 0;
constexpr int kSummaryLines = 8;

// Holds the block number of a collection's entry. Entries made without it return an invalid
// QVariant, which toInt turns into 0, so 0 means a stored menu.
constexpr int kBlockRole = Qt::UserRole;

// The list and the grid do not answer each other's changes while the frame
// makes them (syncing_ set for the time of a change).
using Guard = QScopedValueRollback<bool>;

}  // namespace


// ---------------------------------------------------------------- the check list

TMojSelList::TMojSelList(TMojSelFm* frame, QWidget* parent) : QListWidget(parent), frame_(frame) {
  setDragDropMode(QAbstractItemView::InternalMove);
  setDefaultDropAction(Qt::MoveAction);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

// Only the list's own entries are dropped here (a drop of something else
// carries nothing the list could take).
bool TMojSelList::ownDrag(const QDropEvent* e) const {
  // Qt's item views share a default MIME type, so the format test below would also admit a drag
  // from another list of the program; the source test turns that away first.
  if (e->source() && e->source() != this) return false;
  const QStringList types = model()->mimeTypes();
  return !types.isEmpty() && e->mimeData() && e->mimeData()->hasFormat(types.front());
}

void TMojSelList::dragEnterEvent(QDragEnterEvent* e) {
  if (ownDrag(e)) e->acceptProposedAction();
  else e->ignore();
}

void TMojSelList::dragMoveEvent(QDragMoveEvent* e) {
  if (ownDrag(e)) e->acceptProposedAction();
  else e->ignore();
}

void TMojSelList::dropEvent(QDropEvent* e) {
  if (!ownDrag(e)) {
    e->ignore();
    return;
  }
  // The frame moves the entry and its grid row together; the list's own move
  // would leave the grid behind.
  const QPoint p = e->position().toPoint();
  frame_->LcBoxDragDrop(p.x(), p.y());
  e->setDropAction(Qt::MoveAction);
  e->accept();
}

// ---------------------------------------------------------------- the frame

TMojSelFm::TMojSelFm(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("MojSelFm"));
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(2, 2, 2, 2);
  top->setSpacing(2);

  // Tool bar.
  auto* tools = new QHBoxLayout;
  tools->setSpacing(1);
  for (int tag = 0; tag < 9; ++tag) {
    auto* b = new QToolButton(this);
    b->setText(QString::fromUtf16(kTools[tag].Caption));
    b->setToolTip(QString::fromUtf16(kTools[tag].Hint));
    b->setProperty("Tag", tag);
    b->setObjectName(QStringLiteral("ToolBtn%1").arg(tag));
    connect(b, &QToolButton::clicked, this, [this, tag] {
      // The host's callback replaces the command. Without one, the two add buttons fall through to
      // ToolBtnClick, which then only refreshes the count and returns the focus to the list.
      if (tag == MojSelAdd && OnAddClick) OnAddClick();
      else if (tag == MojSelGrpAdd && OnGrpAddClick) OnGrpAddClick();
      else ToolBtnClick(tag);
    });
    ToolBtns[tag] = b;
    tools->addWidget(b);
    if (tag == MojSelClear || tag == MojSelGrpAdd) tools->addSpacing(8);
  }
  tools->addSpacing(8);
  PrintBtn = new QPushButton(QStringLiteral(u"印　刷"), this);
  PrintBtn->setObjectName(QStringLiteral("PrintBtn"));
  tools->addWidget(PrintBtn);
  ScreenPrintBtn = new QToolButton(this);
  ScreenPrintBtn->setObjectName(QStringLiteral("ScreenPrintBtn"));
  ScreenPrintBtn->setText(QStringLiteral(u"画面"));
  ScreenPrintBtn->setToolTip(QStringLiteral(u"画面印刷"));
  tools->addWidget(ScreenPrintBtn);
  HelpBtn = new QToolButton(this);
  HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
  HelpBtn->setText(QStringLiteral("?"));
  HelpBtn->setToolTip(QStringLiteral(u"ヘルプ"));
  tools->addWidget(HelpBtn);
  tools->addStretch(1);
  top->addLayout(tools);

  PrintMenu = new QMenu(this);
  PrintMenu->setObjectName(QStringLiteral("PrintMenu"));
  for (const PrintItem& it : kPrintItems) {
    QAction* a = PrintMenu->addAction(QString::fromUtf16(it.Caption));
    const int tag = it.Tag;
    a->setData(tag);
    connect(a, &QAction::triggered, this, [this, tag] { PrintMenuClick(tag); });
  }
  connect(PrintBtn, &QPushButton::clicked, this, &TMojSelFm::PrintBtnClick);
  connect(ScreenPrintBtn, &QToolButton::clicked, this, &TMojSelFm::ScreenPrintBtnClick);
  connect(HelpBtn, &QToolButton::clicked, this, &TMojSelFm::HelpBtnClick);

  // The check list and its option pages on the left, the collection panel
  // and the module frame on the right.
  auto* body = new QHBoxLayout;
  body->setSpacing(2);
  auto* left = new QVBoxLayout;
  left->setSpacing(1);
  auto* listTitle = new QLabel(QStringLiteral(u"ﾁｪｯｸﾘｽﾄ"), this);
  left->addWidget(listTitle);
  LcBox = new TMojSelList(this, this);
  LcBox->setObjectName(QStringLiteral("LcBox"));
  LcBox->setMinimumWidth(200);
  LcBox->setContextMenuPolicy(Qt::CustomContextMenu);
  left->addWidget(LcBox, 1);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  const QString overwriteNote = QStringLiteral(u"*　同じ食種、日付けの献立が在っても上書きします。 ");
  auto* page0 = new QWidget;
  auto* l0 = new QVBoxLayout(page0);
  KdayhenkouCBox = new QCheckBox(QStringLiteral(u"作成日を今日に変更"), page0);
  KGrphNamehenkouCBox = new QCheckBox(QStringLiteral(u"料理写真名を献立名に変更"), page0);
  l0->addWidget(KdayhenkouCBox);
  l0->addWidget(KGrphNamehenkouCBox);
  auto* page1 = new QWidget;
  auto* l1 = new QVBoxLayout(page1);
  auto* note1 = new QLabel(overwriteNote, page1);
  note1->setWordWrap(true);
  l1->addWidget(note1);
  auto* page2 = new QWidget;
  auto* l2 = new QVBoxLayout(page2);
  auto* note2 = new QLabel(overwriteNote, page2);
  note2->setWordWrap(true);
  WdayhenkouCBox = new QCheckBox(QStringLiteral(u"実施日を、編集中の週間献立開始日からに変更"), page2);
  l2->addWidget(note2);
  l2->addWidget(WdayhenkouCBox);
  PageControl1->addTab(page0, QStringLiteral(u"ﾓｼﾞｭ-ﾙ"));
  PageControl1->addTab(page1, QStringLiteral(u"献立"));
  PageControl1->addTab(page2, QStringLiteral(u"週間献立"));
  PageControl1->hide();
  left->addWidget(PageControl1);
  body->addLayout(left);

  auto* right = new QVBoxLayout;
  right->setSpacing(1);
  KMpanel = new QFrame(this);
  KMpanel->setObjectName(QStringLiteral("KMpanel"));
  KMpanel->setFrameShape(QFrame::StyledPanel);
  auto* km = new QHBoxLayout(KMpanel);
  km->setContentsMargins(4, 2, 4, 2);
  KMImage = new QLabel(KMpanel);
  KMImage->setFixedSize(64, 64);
  KMImage->setScaledContents(true);
  km->addWidget(KMImage);
  auto* kmFields = new QVBoxLayout;
  // edit is a reference to the member pointer, so the new line edit is stored in the frame's field
  // and KMpanelShow can fill it later.
  auto field = [&](const char16_t* caption, QLineEdit*& edit, const char* name) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QString::fromUtf16(caption), KMpanel));
    edit = new QLineEdit(KMpanel);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    row->addWidget(edit, 1);
    kmFields->addLayout(row);
  };
  field(u"名称", edKName, "edKName");
  field(u"ｻﾌﾞ", edKSubTaite, "edKSubTaite");
  auto* pair = new QHBoxLayout;
  kmFields->addLayout(pair);
  {
    pair->addWidget(new QLabel(QStringLiteral(u"作成"), KMpanel));
    edKMaker = new QLineEdit(KMpanel);
    edKMaker->setObjectName(QStringLiteral("edKMaker"));
    edKMaker->setReadOnly(true);
    pair->addWidget(edKMaker, 1);
    pair->addWidget(new QLabel(QStringLiteral(u"日付"), KMpanel));
    edKDateStr = new QLineEdit(KMpanel);
    edKDateStr->setObjectName(QStringLiteral("edKDateStr"));
    edKDateStr->setReadOnly(true);
    pair->addWidget(edKDateStr, 1);
  }
  km->addLayout(kmFields, 1);
  KMCloseBtn = new QPushButton(QStringLiteral("x"), KMpanel);
  KMCloseBtn->setObjectName(QStringLiteral("KMCloseBtn"));
  KMCloseBtn->setFixedWidth(24);
  km->addWidget(KMCloseBtn, 0, Qt::AlignTop);
  // Closing only hides the panel; its fields stay and KMpanelShow brings it back with new values.
  connect(KMCloseBtn, &QPushButton::clicked, KMpanel, &QWidget::hide);
  KMpanel->hide();
  right->addWidget(KMpanel);
  TMojDispFm1 = new TMojDispFm(this);
  TMojDispFm1->setObjectName(QStringLiteral("TMojDispFm1"));
  right->addWidget(TMojDispFm1, 1);
  body->addLayout(right, 1);
  top->addLayout(body, 1);

  // Status bar: two panels and the count.
  auto* status = new QHBoxLayout;
  auto panel = [&](QLabel*& label, const char* name, int stretch) {
    label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    status->addWidget(label, stretch);
  };
  panel(StatusPanel1, "StatusPanel1", 1);
  panel(StatusPanel2, "StatusPanel2", 1);
  panel(MaxLb, "MaxLb", 0);
  MaxLb->setMinimumWidth(90);
  top->addLayout(status);

  LcBoxPopup = new QMenu(this);
  // The loop relies on the tags from MojSelAllOn to MojSelClear being consecutive and starting at
  // the same place as kTools. These actions call ToolBtnClick directly and never reach the host's
  // callbacks.
  for (int tag = MojSelAllOn; tag <= MojSelClear; ++tag) {
    QAction* a = LcBoxPopup->addAction(QString::fromUtf16(kTools[tag].Hint));
    a->setData(tag);
    connect(a, &QAction::triggered, this, [this, tag] { ToolBtnClick(tag); });
  }
  connect(LcBox, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { LcBoxPopup->popup(LcBox->viewport()->mapToGlobal(p)); });

  // A click on the entry that is already current emits no currentRowChanged, so itemClicked is
  // needed to bring a grid standing on another row back to it. When both signals come, the second
  // call ends at gridSelect's test for the same row.
  connect(LcBox, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { LcBoxClick(); });
  connect(LcBox, &QListWidget::currentRowChanged, this, [this](int) { LcBoxClick(); });
  // Marks set by the mouse and marks set by SetEntryChecked both arrive here, so the commands need
  // not write the grid's check cells themselves.
  connect(LcBox, &QListWidget::itemChanged, this, &TMojSelFm::LcBoxClickCheck);
  connect(LcBox, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { LcBoxDblClick(); });
  LcBox->installEventFilter(this);

  TSmartGrid* g = TMojDispFm1->Sg2;
  g->OnClick = [this](TStringGrid*) { Sg2Click(); };
  g->OnDblClick = [this](TStringGrid*) { Sg2DblClick(); };
  TMojDispFm1->OnCheckToggled = [this](int row) { Sg2CheckToggled(row); };
  // The rows are filled before the module frame paints them.
  TDrawDefCell paint = g->OnDrawDefCell;
  // paint is a copy of the module frame's own handler, taken before this assignment replaces it;
  // calling g->OnDrawDefCell from inside would call this lambda again without end.
  g->OnDrawDefCell = [this, paint](TSmartGrid* s, int c, int r, const QRect& rect, TGridDrawState st, bool& def,
                                   TDrawOptions& o) {
    Sg2DrawFill(r);
    // Sg2DrawFill may just have written this cell, so the text to draw is read again; otherwise
    // the first paint could show the old, empty text.
    o.doText = s->Cells(c, r);
    if (paint) paint(s, c, r, rect, st, def, o);
  };
  CountShow();
}

// ---------------------------------------------------------------- set-up

void TMojSelFm::FrameInit(const std::string& Status1, const std::string& Status2, bool PrintEnabled,
                          int FillOnDraw_) {
  // Mode selects the picture folder here, so the host has to set it before calling FrameInit.
  TMojDispFm1->DispFmInit(Mode, 1);
  PrintBtn->setEnabled(PrintEnabled);
  StatusPanel1->setText(sj::toQ(Status1));
  StatusPanel2->setText(sj::toQ(Status2));
  FillOnDraw = FillOnDraw_;
  CountShow();
}

void TMojSelFm::KMpanelShow(const std::string& Name, const std::string& SubTitle, const std::string& Maker,
                            const std::string& DateStr, const std::string& Picture) {
  edKName->setText(sj::toQ(Name));
  edKSubTaite->setText(sj::toQ(SubTitle));
  edKMaker->setText(sj::toQ(Maker));
  edKDateStr->setText(sj::toQ(DateStr));
  QImage pic;
  // Without a picture, or with one that does not load, the label is cleared, so the image of the
  // collection shown before does not stay beside the new name.
  if (!Picture.empty() && LoadPicture(pic, Picture)) KMImage->setPixmap(QPixmap::fromImage(pic));
  else KMImage->clear();
  KMpanel->show();
}

// Shows one option page and hides the other tabs. An index outside the pages hides the whole
// control: with three pages, both -1 and 3 do so.
void TMojSelFm::OptionPageShow(int Page) {
  for (int i = 0; i < PageControl1->count(); ++i) PageControl1->setTabVisible(i, i == Page);
  if (Page < 0 || Page >= PageControl1->count()) {
    PageControl1->hide();
    return;
  }
  PageControl1->setCurrentIndex(Page);
  PageControl1->show();
}

// ---------------------------------------------------------------- entries

QListWidgetItem* TMojSelFm::newItem(const std::string& Text, bool Checked) const {
  // The item belongs to no list yet, so setting its state here emits no itemChanged; the caller
  // has to add it to LcBox, which then owns it.
  auto* it = new QListWidgetItem(sj::toQ(Text));
  it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
  it->setCheckState(Checked ? Qt::Checked : Qt::Unchecked);
  return it;
}

int TMojSelFm::EntryCount() const { return LcBox->count(); }

// QListWidget::item returns null outside the list. A wrong index therefore reads as empty text
// here, as unchecked in EntryChecked and as 0 in EntryBlock, and SetEntryChecked ignores it.
std::string TMojSelFm::EntryText(int Index) const {
  const QListWidgetItem* it = LcBox->item(Index);
  return it ? sj::fromQ(it->text()) : std::string();
}

bool TMojSelFm::EntryChecked(int Index) const {
  const QListWidgetItem* it = LcBox->item(Index);
  return it && it->checkState() == Qt::Checked;
}

void TMojSelFm::SetEntryChecked(int Index, bool Checked) {
  // A mark that really changes emits itemChanged, and LcBoxClickCheck then updates the grid cell
  // and the count. While syncing_ is set that step is skipped and the caller must use rowCheckSet.
  if (QListWidgetItem* it = LcBox->item(Index)) it->setCheckState(Checked ? Qt::Checked : Qt::Unchecked);
}

int TMojSelFm::EntryBlock(int Index) const {
  const QListWidgetItem* it = LcBox->item(Index);
  return it ? it->data(kBlockRole).toInt() : 0;
}

int TMojSelFm::EntryLink(int Index) const {
  // The text of a block entry starts with its block number, which must not be taken for the number
  // of a stored menu, so such an entry gives 0 before its text is looked at.
  if (Index < 0 || Index >= EntryCount() || EntryBlock(Index) > 0) return 0;
  return NameNumberRowNumber(EntryText(Index));
}

std::vector<std::string> TMojSelFm::CheckedEntries() const {
  std::vector<std::string> out;
  CheckListGetChecked(LcBox, out);
  return out;
}

// Compares the whole text and returns the first match, or -1. The adding methods use it to keep a
// text from entering the list twice.
int TMojSelFm::findEntry(const std::string& Text) const {
  for (int i = 0; i < EntryCount(); ++i)
    if (EntryText(i) == Text) return i;
  return -1;
}

void TMojSelFm::rowCheckSet(int Index) {
  TMojDispFm1->Sg2->SetCells(MojDispCheckCol, Index + 1, EntryChecked(Index) ? "1" : "0");
}

// The grid keeps one row per entry below its title and never fewer than one
// data row: the first entry takes the empty row that stands there.
void TMojSelFm::rowInsert(int Index) {
  // Must run after the entry is in the list, because EntryCount already includes it. With two
  // entries the grid has 3 rows: a third at index 0 inserts row 1 and pushes the others down,
  // while at index 2 it needs row 3 and the grid grows to 4 rows.
  TSmartGrid* g = TMojDispFm1->Sg2;
  const int row = Index + 1;
  if (EntryCount() == 1) {
    if (g->RowCount() < 2) g->SetRowCount(2);
    g->ClearCells(0, 1, g->ColCount() - 1, 1);
  } else if (row < g->RowCount()) {
    g->InsertRow(row);
  } else {
    g->SetRowCount(row + 1);
  }
  rowCheckSet(Index);
}

void TMojSelFm::rowDelete(int Index) {
  TSmartGrid* g = TMojDispFm1->Sg2;
  const int row = Index + 1;
  if (row >= g->RowCount()) return;
  // The last data row is emptied, not deleted, so the title keeps a row below it and rowInsert
  // finds that row for the next first entry.
  if (g->RowCount() <= 2) g->ClearCells(0, row, g->ColCount() - 1, row);
  else g->DeleteRow(row);
}

void TMojSelFm::entryDelete(int Index) {
  if (Index < 0 || Index >= EntryCount()) return;
  {
    Guard guard(syncing_, true);
    // takeItem hands over ownership, so the item is deleted here. It can also change the current
    // row while the grid still has the removed entry's row; syncing_ holds that signal back, and
    // the selection is matched below once both sides agree.
    delete LcBox->takeItem(Index);
    rowDelete(Index);
  }
  if (LcBox->currentRow() >= 0) gridSelect(LcBox->currentRow());
}

// Moves the grid to an entry's row and keeps the current column, or takes column 0 if there is
// none. The guard stops Sg2Click from answering the move by setting the list again.
void TMojSelFm::gridSelect(int Index) {
  TSmartGrid* g = TMojDispFm1->Sg2;
  const int row = Index + 1;
  if (Index < 0 || row >= g->RowCount() || g->Row() == row) return;
  Guard guard(syncing_, true);
  g->FocusCell(std::max(0, g->Col()), row);
}

// Returns true only when a new entry was made. Where 1 means the top, other values the end. A text
// already there is not added again, but with Where 1 it moves to the top together with its row:
// entry 3 goes to index 0 and grid row 4 to row 1, with mark and cells kept.
bool TMojSelFm::Com_ItemPls(int Where, const std::string& Text) {
  const int at = findEntry(Text);
  if (at >= 0) {
    if (Where == 1 && at > 0) {
      Guard guard(syncing_, true);
      LcBox->insertItem(0, LcBox->takeItem(at));
      TMojDispFm1->Sg2->MoveRow(at + 1, 1);
    }
    return false;
  }
  const int index = Where == 1 ? 0 : EntryCount();
  Guard guard(syncing_, true);
  LcBox->insertItem(index, newItem(Text, false));
  rowInsert(index);
  return true;
}

void TMojSelFm::Com_ItemDel(int State) {
  // Runs from the end because each deletion shifts the later entries down by one; going forward
  // would skip the entry after a deleted one. State 1 removes the checked entries, any other value
  // the unchecked ones.
  for (int i = EntryCount() - 1; i >= 0; --i)
    if (EntryChecked(i) == (State == 1)) entryDelete(i);
}

void TMojSelFm::LcBoxAddList(const std::vector<std::string>& List, bool Checked) {
  {
    Guard guard(syncing_, true);
    // findEntry searches the growing list, so a text repeated within List is added once too. An
    // entry that was already there keeps its own mark, whatever Checked says.
    for (const std::string& text : List)
      if (findEntry(text) < 0) LcBox->addItem(newItem(text, Checked));
  }
  // The rows there keep their cells (a collection's come from its transfer
  // file); the new ones are empty until they are filled.
  TMojDispFm1->Sg2->SetRowCount(std::max(2, EntryCount() + 1));
  // Adding items emits no itemChanged, so the marks are copied to the grid here.
  for (int i = 0; i < EntryCount(); ++i) rowCheckSet(i);
}

void TMojSelFm::BlockEntryAdd(int Block, const std::string& Name) {
  // The number is padded to at least three digits: block 7 gives "007" before the name. Unlike
  // Com_ItemPls, this does not look for an equal text, so the same name can be added twice.
  QListWidgetItem* it = newItem(txt::format("%.3d", Block) + Name, false);
  it->setData(kBlockRole, Block);
  {
    Guard guard(syncing_, true);
    LcBox->addItem(it);
  }
  TSmartGrid* g = TMojDispFm1->Sg2;
  // The grid only grows. Rows that the host filled before adding the entries are kept, and each
  // entry meets its row by position.
  if (g->RowCount() < EntryCount() + 1) g->SetRowCount(EntryCount() + 1);
  rowCheckSet(EntryCount() - 1);
}

// Row is the grid row, so the entry is Row - 1. Block entries have link 0 and return at once,
// which leaves their cells untouched. The entry's mark is passed along so that the rewritten row
// can show the same state as the list.
void TMojSelFm::Sg2TcKonSet(int Row) {
  const int link = EntryLink(Row - 1);
  if (link <= 0) return;
  KonStrGridOf grid(*TMojDispFm1->Sg2);
  TcKon out;
  KonGridRowSet(link, Mode, grid, out, 1, EntryChecked(Row - 1) ? 1 : 0,
                Mode == 0 ? kModuleSummaryMode : kDishSummaryMode, kSummaryLines, Row);
}

// ---------------------------------------------------------------- tool commands

void TMojSelFm::ToolBtnClick(int Tag) {
  switch (Tag) {
    case MojSelAllOn: CheckListSetAll(1, LcBox); break;
    case MojSelAllOff: CheckListSetAll(2, LcBox); break;
    case MojSelInvert: CheckListSetAll(3, LcBox); break;
    // With no current entry the index is -1, which entryDelete ignores.
    case MojSelDelete: entryDelete(LcBox->currentRow()); break;
    case MojSelClear:
      if (ShowYesNoBox("表示項目をｸﾘｱ-し、最選択の準備をしますか？")) {
        {
          Guard guard(syncing_, true);
          LcBox->clear();
        }
        // A count of 0 leaves the title and one empty row, the state rowInsert expects before the
        // first entry.
        TMojDispFm1->Sg2RowCountSet(0);
      }
      break;
    case MojSelRangeOn:
    case MojSelRangeOff: {
      const TGridRect sel = TMojDispFm1->Sg2->Selection();
      // Grid rows 2 to 4 set entries 1 to 3. The lower bound of 1 leaves out the title row, and in
      // an empty list row 1 leads to entry 0, which SetEntryChecked ignores.
      for (int r = std::max(sel.Top, 1); r <= sel.Bottom; ++r) SetEntryChecked(r - 1, Tag == MojSelRangeOn);
      break;
    }
    default: break;  // "追加" and "Grp" are the host's
  }
  CountShow();
  // A tool button may have taken the focus; giving it back lets Enter and the period key work on
  // the list at once.
  LcBox->setFocus();
}

void TMojSelFm::CountShow() {
  // Checked entries, then all entries, each padded to four places so the label keeps its width: 3
  // of 12 gives "    3/  12".
  MaxLb->setText(QString::fromStdString(txt::format(" %4d/%4d", CheckListCheckedCount(LcBox), EntryCount())));
}

// ---------------------------------------------------------------- events

void TMojSelFm::LcBoxClick() {
  if (!syncing_) gridSelect(LcBox->currentRow());
}

// Copies a changed mark to the grid and refreshes the count. For a mark that came from the grid
// this writes the same value back, and the circle ends there, since OnCheckToggled is called only
// from the grid's mouse handler.
void TMojSelFm::LcBoxClickCheck(QListWidgetItem* Item) {
  if (syncing_ || !Item) return;
  const int i = LcBox->row(Item);
  if (i >= 0) rowCheckSet(i);
  CountShow();
}

void TMojSelFm::LcBoxDblClick() {
  const int i = LcBox->currentRow();
  if (i >= 0) SetEntryChecked(i, !EntryChecked(i));
}

void TMojSelFm::LcBoxKeyPress(int Key) {
  if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
    const int i = LcBox->currentRow();
    if (i < 0) return;
    SetEntryChecked(i, !EntryChecked(i));
    // Moving on after the toggle lets repeated Enter presses work down the list; on the last entry
    // the selection stays.
    if (i + 1 < EntryCount()) LcBox->setCurrentRow(i + 1);
  } else if (Key == Qt::Key_Period) {
    ToolBtnClick(MojSelDelete);
  }
}

bool TMojSelFm::eventFilter(QObject* o, QEvent* e) {
  if (o == LcBox && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Period) {
      LcBoxKeyPress(key);
      // The key is used up here, so the list does not also treat it as activation or as the start
      // of its keyboard search.
      return true;
    }
  }
  return QFrame::eventFilter(o, e);
}

void TMojSelFm::LcBoxDragDrop(int X, int Y) {
  // The index has to be read before the move, which can change the current row. Moving entry 1 to
  // place 3 then moves grid row 2 to row 4.
  const int from = LcBox->currentRow();
  if (from < 0) return;
  int to = 0;
  {
    Guard guard(syncing_, true);
    to = ListBoxDropMove(LcBox, LcBox, X, Y);
    if (to != from) TMojDispFm1->Sg2->MoveRow(from + 1, to + 1);
  }
  // Signals were held back during the move, so the grid's selection is brought to the entry's new
  // place here.
  gridSelect(to);
}

void TMojSelFm::Sg2Click() {
  if (syncing_) return;
  const int i = TMojDispFm1->Sg2->Row() - 1;
  // An empty list still has one data row in the grid; a click on it gives index 0, which the count
  // test turns away.
  if (i < 0 || i >= EntryCount() || LcBox->currentRow() == i) return;
  Guard guard(syncing_, true);
  LcBox->setCurrentRow(i);
}

void TMojSelFm::Sg2DblClick() {
  const int i = TMojDispFm1->Sg2->Row() - 1;
  if (i >= 0 && i < EntryCount()) SetEntryChecked(i, !EntryChecked(i));
}

void TMojSelFm::Sg2CheckToggled(int Row) {
  // The cell has already been flipped, so the entry takes its value instead of being toggled
  // itself; list and grid agree even if they differed before.
  SetEntryChecked(Row - 1, TMojDispFm1->Sg2->Cells(MojDispCheckCol, Row) == "1");
  CountShow();
}

void TMojSelFm::Sg2DrawFill(int Row) {
  // Called for each cell as it is painted. An empty name cell means the row was not read yet, so a
  // row is read once its first cell is drawn and then left alone, while a row that stays empty is
  // tried again on the next paint.
  if (FillOnDraw != 1 || Row < 1 || !TMojDispFm1->Sg2->Cells(MojDispNameCol, Row).empty()) return;
  // Qt does not support exceptions leaving an event handler, so a failed read must not escape from
  // painting.
  try {
    Sg2TcKonSet(Row);
  } catch (const std::exception&) {
    // A row that cannot be read stays empty; painting goes on.
  }
}

// ---------------------------------------------------------------- printing and the home page

void TMojSelFm::PrintBtnClick() { PrintMenu->popup(PrintBtn->mapToGlobal(PrintBtn->rect().bottomLeft())); }

void TMojSelFm::PrintMenuClick(int Tag) {
  if (Tag < 1 || Tag > 3) return;  // "カ－ド（A4）" does nothing here
  // Entries of a collection are not in the tables: only stored menus print.
  std::vector<std::string> rows;
  for (int i = 0; i < EntryCount(); ++i)
    if (EntryChecked(i) && EntryBlock(i) == 0) rows.push_back(EntryText(i));
  // With no checked stored menu this ends before the document name is set or the dialog opens.
  if (rows.empty()) return;
  PrnDocumentName(Tag <= 2 ? (Mode == 0 ? "献立Modリスト" : "当日献立リスト") : "献立シート", Today());
  if (!PrnPrintDialog()) return;
  if (Tag <= 2)
    screens::printKonList("", rows, Tag, Mode);
  else
    screens::printKonSheets(rows, 1, Mode);
}

// The help key is the title of the window that hosts the frame, so the same button leads to each
// host's own help, and changing a title changes the key.
void TMojSelFm::HelpBtnClick() { ShowHelpKey(sj::fromQ(window()->windowTitle())); }

void TMojSelFm::ScreenPrintBtnClick() { PrnFormPrint(window()); }

// Takes every entry, checked or not, with its mark in Checked. The cells are copied as they stand,
// so with filling on paint a row that was never drawn can still be empty here; Row lets the
// refresh in ToHTMLFileMakeCall find it again.
std::vector<THtmlEntry> TMojSelFm::HtmlEntries() const {
  std::vector<THtmlEntry> out;
  const TSmartGrid* g = TMojDispFm1->Sg2;
  for (int i = 0; i < EntryCount(); ++i) {
    THtmlEntry e;
    e.Checked = EntryChecked(i);
    e.Link = EntryLink(i);
    e.Row = i + 1;
    e.Name = g->Cells(MojDispNameCol, e.Row);
    e.Photo = g->Cells(MojDispPhotoCol, e.Row);
    e.Ingredients = g->Cells(MojDispZaiCol, e.Row);
    e.Memo = g->Cells(MojDispMemoCol, e.Row);
    e.PhotoDir = TMojDispFm1->PicDir;
    out.push_back(std::move(e));
  }
  return out;
}

bool TMojSelFm::ToHTMLFileMakeCall(const std::string& Archive, const std::string& ListFile) {
  std::vector<THtmlEntry> entries = HtmlEntries();
  // The page's entries are refreshed by this frame's row writer.
  const auto refresh = [this](THtmlEntry& e) {
    // Reads the stored menu into the grid row first and then copies the cells. For a block entry
    // Sg2TcKonSet changes nothing, so the entry gets the cells already there.
    Sg2TcKonSet(e.Row);
    const TSmartGrid* g = TMojDispFm1->Sg2;
    e.Name = g->Cells(MojDispNameCol, e.Row);
    e.Photo = g->Cells(MojDispPhotoCol, e.Row);
    e.Ingredients = g->Cells(MojDispZaiCol, e.Row);
    e.Memo = g->Cells(MojDispMemoCol, e.Row);
  };
  // The leading :: is needed: inside the class the plain name means this method, which hides the
  // free function.
  return ::ToHTMLFileMakeCall(Archive, ListFile, Mode, entries, refresh);
}
