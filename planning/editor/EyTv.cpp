/*
 * Runs the tree pane of the menu editor: the edited tree MinTree in TVMin and a reference tree
 * SubTree in TVSub, which can be opened beside it. Events of both views arrive in eventFilter, go
 * on to viewportEvent or keyEvent, and become commands of PpMenu1SelSub, typed amounts or cut
 * marks. Changes to the edited tree end in TVMinHenkou, which tells the host, sums the amounts
 * again and asks for a recalculation. Active and busy_ hold these reactions back while a tree is
 * loaded, closed or destroyed, so EyTvInit has to run before the pane is used.
 */
#include "planning/editor/EyTv.h"

#include <QAction>
#include <QCursor>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/KonTreeView.h"
#include "core/records/KMBKon.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/PTreeVKyu.h"
#include "core/nutrients/KonEiy.h"
#include "evaluation/charts/PChart.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/icons/ScreenCursor.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "planning/seams/Screens.h"
#include "planning/editor/KEy.h"

namespace {

// The tag is the command number given to PpMenu1SelSub and the key PpItem searches by. It is
// independent of the place in the menu, so rows can be moved freely.
struct PpItemDef {
  int tag;
  const char* caption;
};
constexpr PpItemDef kPpItems[] = {
    {0, "食材追加"},   {1, "量の変更"},     {2, "食材変更"},     {3, "Node追加"},       {4, "新Moj作成"},
    {5, "登録終了"},   {8, "写真の変更"},   {9, "写真と作り方"}, {11, "施設食品名変更"},
};

// The name is both the object name and the key by which the constructor picks the click handler. A
// row renamed only here would give a button that does nothing.
struct BarBtnDef {
  const char* name;
  const char* text;
  const char* hint;
};
constexpr BarBtnDef kEditBar[] = {
    {"CutOutBtn", "切取", "切り取り"},        {"CopyOutBtn", "参照へ", "参照Tvへ貼り付け"},
    {"DelBtn", "削除", "削除"},               {"TBtnSanshouWin", "開閉", "Open.Close"},
    {"InsertBtn", "挿入", "MainTvへ挿入"},     {"PasteBtn", "貼付", "MainTvへ貼り付け"},
};
constexpr const char* kLevelCaptions[3] = {"ﾚｳﾞﾙ1まで表示", "ﾚｳﾞﾙ2まで表示", "全てを表示"};

// The frame width with the reference half open.
constexpr int kOpenWidth = 669;

QToolButton* barButton(QWidget* bar, const char* name, const char* text, const char* hint) {
  auto* b = new QToolButton(bar);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(sj::toQ(text));
  b->setToolTip(sj::toQ(hint));
  b->setAutoRaise(true);
  // The bar must already have a layout, as the ones made by bar() do; otherwise this goes through
  // a null pointer.
  bar->layout()->addWidget(b);
  return b;
}

QWidget* bar(QWidget* parent, const char* name) {
  auto* w = new QWidget(parent);
  w->setObjectName(QString::fromLatin1(name));
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(1);
  return w;
}

// Decides for the delete command whether it works on the marked nodes or on the selected one.
bool anyCut(const KonTree& t) {
  for (const KonTreeNode* n : t.Nodes())
    if (n->Cut) return true;
  return false;
}

// The band of a Shift drag: a red frame 4 pixels wide over the rows.
class TBandFrame : public QWidget {
 public:
  // The band lies over the rows under the mouse. Letting mouse events through keeps the moves and
  // the release going to the viewport, where viewportEvent follows the drag.
  explicit TBandFrame(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(Qt::red, 4));
    // Half of the 4 pixel pen falls on either side of the line, so an inset of 2 keeps the whole
    // frame inside the widget.
    p.drawRect(rect().adjusted(2, 2, -2, -2));
  }
};

// Follows the last child down to a leaf, whether or not the nodes are open. A leaf gives itself
// and null gives null.
KonTreeNode* lastDescendant(KonTreeNode* n) {
  while (n && n->HasChildren()) n = n->Child(n->ChildCount() - 1);
  return n;
}

}  // namespace

TEyTvFm::TEyTvFm(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("EyTvFm"));
  hakari_ = ScreenCursor(-17);  // the scales, over the amount band
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(2);

  KonNameP = new QFrame(this);
  KonNameP->setObjectName(QStringLiteral("KonNameP"));
  auto* nl = new QHBoxLayout(KonNameP);
  nl->setContentsMargins(2, 0, 2, 0);
  NShuS = new QLabel(KonNameP);
  NAsayou = new QLabel(KonNameP);
  NKonMakeDay = new QLabel(KonNameP);
  NShuS->setObjectName(QStringLiteral("NShuS"));
  NAsayou->setObjectName(QStringLiteral("NAsayou"));
  NKonMakeDay->setObjectName(QStringLiteral("NKonMakeDay"));
  nl->addWidget(NShuS);
  nl->addWidget(NAsayou);
  nl->addWidget(NKonMakeDay);
  nl->addStretch();
  lay->addWidget(KonNameP);

  ToolPanel = new QFrame(this);
  ToolPanel->setObjectName(QStringLiteral("ToolPanel"));
  auto* tl = new QHBoxLayout(ToolPanel);
  tl->setContentsMargins(0, 0, 0, 0);
  TBar1 = bar(ToolPanel, "TBar1");
  for (int i = 0; i < 3; ++i) {
    QToolButton* b = barButton(TBar1, i == 0 ? "Level1Btn" : i == 1 ? "Level2Btn" : "LevelAllBtn",
                               i == 2 ? "全" : i == 0 ? "L1" : "L2", kLevelCaptions[i]);
    // Buttons 0, 1 and 2 ask for levels 1, 2 and 0, where 0 means the whole tree.
    connect(b, &QToolButton::clicked, this, [this, i] { LevelShow(i == 2 ? 0 : i + 1); });
  }
  BarEd = bar(ToolPanel, "BarEd");
  for (const BarBtnDef& d : kEditBar) {
    QToolButton* b = barButton(BarEd, d.name, d.text, d.hint);
    const std::string n = d.name;
    if (n == "CutOutBtn") connect(b, &QToolButton::clicked, this, [this] { CutOutBtnClick(); });
    if (n == "CopyOutBtn") connect(b, &QToolButton::clicked, this, [this] { CopyOutBtnClick(); });
    if (n == "DelBtn") connect(b, &QToolButton::clicked, this, [this] { PpMenu1SelSub(7); });
    if (n == "TBtnSanshouWin") {
      TBtnSanshouWin = b;
      connect(b, &QToolButton::clicked, this, [this] { TBtnSanshouWinClick(); });
    }
    if (n == "InsertBtn") {
      InsertBtn = b;
      connect(b, &QToolButton::clicked, this, [this] { InsertBtnClick(); });
    }
    if (n == "PasteBtn") {
      PasteBtn = b;
      connect(b, &QToolButton::clicked, this, [this] { PasteBtnClick(); });
    }
  }
  BarSave = bar(ToolPanel, "BarSave");
  SaveBtn = barButton(BarSave, "SaveBtn", "登録", "登録");
  DeleteBtn = barButton(BarSave, "DeleteBtn", "削除", "削除");
  EditBtn = barButton(BarSave, "EditBtn", "編集", "編集");
  // Mode is read at the click, not when the button is built, so the value given to a later
  // EyTvInit counts.
  connect(SaveBtn, &QToolButton::clicked, this, [this] { KonDayTvSave(Mode); });
  connect(DeleteBtn, &QToolButton::clicked, this, [this] { PpMenu1SelSub(7); });
  tl->addWidget(TBar1);
  tl->addWidget(BarEd);
  tl->addWidget(BarSave);
  tl->addStretch();
  lay->addWidget(ToolPanel);

  HeaderC = new QLabel(sj::toQ("  献立名                                使用量(g)"), this);
  HeaderC->setObjectName(QStringLiteral("HeaderC"));
  HeaderC->setFrameShape(QFrame::Panel);
  HeaderC->setFrameShadow(QFrame::Raised);
  HeaderC->setMouseTracking(true);
  HeaderC->installEventFilter(this);
  lay->addWidget(HeaderC);

  auto* trees = new QHBoxLayout;
  trees->setSpacing(2);
  TVMin = new KonTreeView(MinTree, this);
  TVMin->setObjectName(QStringLiteral("TVMin"));
  TVMin->setProperty("tag", 1);
  // The frame opens and shuts nodes itself, so the rules below see the open
  // state before the gesture.
  TVMin->setExpandsOnDoubleClick(false);
  TVMin->CutNeedsShift = true;
  // Without tracking, moves arrive only while a button is down, and the scales cursor could not
  // follow a hovering pointer.
  TVMin->viewport()->setMouseTracking(true);
  TVMin->viewport()->installEventFilter(this);
  TVMin->installEventFilter(this);
  trees->addWidget(TVMin, 1);

  SubPanel = new QWidget(this);
  SubPanel->setObjectName(QStringLiteral("SubPanel"));
  auto* sl = new QVBoxLayout(SubPanel);
  sl->setContentsMargins(0, 0, 0, 0);
  TVSub = new KonTreeView(SubTree, SubPanel);
  TVSub->setObjectName(QStringLiteral("TVSub"));
  TVSub->setProperty("tag", 2);
  TVSub->setExpandsOnDoubleClick(false);
  TVSub->viewport()->installEventFilter(this);
  TVSub->installEventFilter(this);
  sl->addWidget(TVSub);
  trees->addWidget(SubPanel, 1);
  lay->addLayout(trees, 1);

  BarChart = new QFrame(this);
  BarChart->setObjectName(QStringLiteral("BarChart"));
  auto* bl = new QHBoxLayout(BarChart);
  bl->setContentsMargins(0, 0, 0, 0);
  Image1 = new QLabel(BarChart);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setFixedSize(160, 160);
  BarName = new QLabel(BarChart);
  BarRyou = new QLineEdit(BarChart);
  BarRyou->setFixedWidth(60);
  bl->addWidget(Image1);
  bl->addWidget(BarName);
  bl->addWidget(BarRyou);
  bl->addStretch();
  lay->addWidget(BarChart);

  // The amount box only displays. It is read-only and takes no focus, so the keys stay with TVMin
  // and reach keyEvent. As a child of the viewport it can be placed in the same coordinates as the
  // rows.
  EdVal = new QLineEdit(TVMin->viewport());
  EdVal->setObjectName(QStringLiteral("EdVal"));
  EdVal->setReadOnly(true);
  EdVal->setFocusPolicy(Qt::NoFocus);
  EdVal->setFixedWidth(80);
  EdVal->hide();

  PpMenu1 = new QMenu(this);
  PpMenu1->setObjectName(QStringLiteral("PpMenu1"));
  for (const PpItemDef& d : kPpItems) {
    QAction* a = PpMenu1->addAction(sj::toQ(d.caption));
    a->setData(d.tag);
    const int tag = d.tag;
    connect(a, &QAction::triggered, this, [this, tag] { PpMenu1SelSub(tag); });
  }

  // Each band is a child of its viewport, so mouse positions can be used for its geometry
  // unchanged. Index 0 belongs to TVMin and 1 to TVSub, as eventFilter passes them.
  bands_[0].Rubber = new TBandFrame(TVMin->viewport());
  bands_[1].Rubber = new TBandFrame(TVSub->viewport());

  connect(TVMin->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { minSelectionChanged(); });
  TVMin->OnDropped = [this] {
    if (!Active || busy()) return;
    // isHidden asks for the chart's own setting. It does not turn true merely because a parent
    // window is not on screen.
    if (!BarChart->isHidden()) TreeChartDraw();
    TVMinHenkou();
  };
  SubPanel->hide();
}

TEyTvFm::~TEyTvFm() {
  // Stops the selection handler from calling the host while the views are being taken down.
  busy_ = true;
  // The views go before the trees they show, and without this frame watching.
  for (KonTreeView* v : {TVMin, TVSub}) {
    v->removeEventFilter(this);
    v->viewport()->removeEventFilter(this);
  }
  HeaderC->removeEventFilter(this);
  KonTreeView* min = TVMin;
  KonTreeView* sub = TVSub;
  // eventFilter tests these pointers, so they are nulled before the deletes; an event that still
  // arrives during them finds no half-destroyed view.
  TVMin = TVSub = nullptr;
  delete min;
  delete sub;
}

// Null for an unknown tag. PpMenu1Prepare uses the result without a test, so the tags it names
// must stay in kPpItems.
QAction* TEyTvFm::PpItem(int Tag) const {
  for (QAction* a : PpMenu1->actions())
    if (a->data().toInt() == Tag) return a;
  return nullptr;
}

bool TEyTvFm::busy() const { return busy_ || Marking; }

// ---------------------------------------------------------------- set-up

void TEyTvFm::EyTvInit(int ShowName, int ShowTools, int Mode_, int ShowSub, int ShowChart, int ShowSave, int ShowEdit,
                       int, int ShowHeader) {
  // A part is shown only when its argument is exactly 1. The eighth argument has no name and is
  // not used.
  Mode = Mode_;
  KonNameP->setVisible(ShowName == 1);
  ToolPanel->setVisible(ShowTools == 1);
  TVSub->setVisible(ShowSub == 1);
  BarChart->setVisible(ShowChart == 1);
  BarSave->setVisible(ShowSave == 1);
  BarEd->setVisible(ShowEdit == 1);
  HeaderC->setVisible(ShowHeader == 1);
  TBtnSanshouWin->setVisible(false);
  // Hides the panel that holds TVSub. A reference tree switched on above therefore comes into
  // sight only when tvSanshouOpen shows the panel.
  tvSanshouClose();
  LevelShow(1);
  Active = true;
  SanshouOpened = false;
  ChangeEvents = true;
  busy_ = false;
  // Setting up the pane may not count as an edit, so the host is told that nothing has changed.
  if (OnHenkou) OnHenkou(false);
  RecalcNeeded = false;
  for (Band& b : bands_) {
    b.On = false;
    if (b.Rubber) b.Rubber->hide();
  }
  entryReset();
}

void TEyTvFm::EyTvClose() {
  // Both flags are set before the trees are emptied, so the selection changes this causes do not
  // reach the host. EyTvInit puts them back for the next use.
  Active = false;
  busy_ = true;
  MinTree.Clear();
  SubTree.Clear();
  MinTree.Refresh();
  SubTree.Refresh();
}

// ---------------------------------------------------------------- changes

void TEyTvFm::TVMinHenkou() {
  // The amounts are summed before OnRecalc so that the host calculates from the new totals.
  // RecalcNeeded is raised even when the call is held back by busy() or an inactive pane, so the
  // need stays on record.
  if (OnHenkou) OnHenkou(true);
  if (KonTreeNode* root = MinTree.First()) TreeRyouSum(*root);
  TVMin->viewport()->update();
  RecalcNeeded = true;
  if (OnRecalc && Active && !busy()) OnRecalc();
}

void TEyTvFm::TVMinHenkouInit() {
  if (OnHenkou) OnHenkou(false);
  RecalcNeeded = false;
}

// Only 1 declares the tree unchanged; any other value counts as a change.
void TEyTvFm::TVMinHenkouCall(int Flag) {
  if (Flag == 1)
    TVMinHenkouInit();
  else
    TVMinHenkou();
}

// Goes through the view's selection model so that currentChanged is emitted and the handlers run.
// A node without a valid index, null included, is set on the tree directly.
void TEyTvFm::selectNode(KonTreeView* View, KonTreeNode* Node) {
  const QModelIndex i = View->Model()->IndexOf(Node);
  if (i.isValid())
    View->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
  else
    View->Tree().Select(Node);
}

// Makes the selection handlers run again for the selected node after its values changed. Qt
// reports no change for an index that is already current, so the selection goes to the root and
// back, with ChangeEvents down on the way out so that the host hears of the return only. If
// nothing was selected, the root ends up selected.
void TEyTvFm::TVMinMakeOnchange() {
  KonTreeNode* sel = MinTree.Selected();
  ChangeEvents = false;
  selectNode(TVMin, MinTree.First());
  ChangeEvents = true;
  if (sel) selectNode(TVMin, sel);
  // The same node again: the selection handlers run for it all the same.
  if (sel == MinTree.First()) minSelectionChanged();
}

// The amount box is hidden even while busy, because it sits at the row of the node being left. The
// chart is drawn only for a stored day menu, that is with DayLink above 0.
void TEyTvFm::minSelectionChanged() {
  EdVal->hide();
  if (!Active || busy()) return;
  if (ChangeEvents && DayLink > 0) TreeChartDraw();
  if (ChangeEvents && OnTVMinChange) OnTVMinChange(MinTree.Selected());
}

// ---------------------------------------------------------------- commands

// The helpers suspend the tree's updates around each change themselves: a
// view must not sit in a half-reset model while a dialog of the command is up.
void TEyTvFm::PpMenu1SelSub(int Command) {
  RecalcNeeded = false;
  mouseAt_ = QCursor::pos();
  // With no selection a command works on the root. An empty tree leaves sel null, which the
  // branches below that use it test for.
  if (!MinTree.Selected()) MinTree.Select(MinTree.First());
  KonTreeNode* sel = MinTree.Selected();
  switch (Command) {
    case 0:
      TreeShokuhinPick(MinTree, Sel);
      break;
    case 1:
      // With fewer than two nodes there is nothing below the root whose amount could be set.
      if (sel && MinTree.Count() >= 2) {
        TreeSelRyouSet(MinTree, -1);
        // The selected node is still the same one, so without this call no handler would show its
        // new amount.
        TVMinMakeOnchange();
      }
      break;
    case 2:
      // A module's root is renamed by the editor, with the module's data.
      if (sel && !sel->Parent() && Mode == 0 && EditorCommand)
        EditorCommand(Command);
      else if (sel && sel->IsGroup())
        TreeNodeRenameAsk(*sel);
      else if (sel)
        TreeShokuhinChange(MinTree, Sel);
      break;
    case 3:
      // All levels are opened after a new group, as it might otherwise lie out of sight under a
      // closed node.
      if (TreeGroupNew(MinTree)) LevelShow(0);
      break;
    case 7:
      // Cut marks take precedence: if any node is marked, the marked ones go and the selection is
      // not asked.
      if (anyCut(MinTree))
        TreeCutDelete(MinTree);
      else
        TreeNodeDelete(MinTree);
      break;
    case 11:
      if (sel && !sel->IsGroup()) {
        const std::string code = sel->Data.Line.Code.str();
        // No value or an empty name leaves the food as it is. The rename is given the code, not
        // the node.
        if (auto name = screens::facilityName(code, sel->Data.Line.Name.str()); name && !name->empty())
          TreeShokuhinRename(MinTree, code, *name);
      }
      break;
    // These need more than the tree, so they are passed to the host and do nothing when
    // EditorCommand is not set.
    case 4:
    case 5:
    case 8:
    case 9:
      if (EditorCommand) EditorCommand(Command);
      break;
    default:
      break;
  }
  TVMinHenkou();
  MinTree.Refresh();
  // The pointer goes back where the command was started.
  if (QCursor::pos() != mouseAt_) QCursor::setPos(mouseAt_);
}

// Fits the menu to the selected node, so the selection must be made before this runs. With
// children below it, item 2 reads as a rename, 3 is disabled and 4, 8 and 9 appear; on a node
// without children it is the other way round and 11 appears.
void TEyTvFm::PpMenu1Prepare() {
  if (!MinTree.Selected()) selectNode(TVMin, MinTree.First());
  const KonTreeNode* sel = MinTree.Selected();
  const bool c = sel && sel->HasChildren();
  PpItem(2)->setText(sj::toQ(c ? "名称変更" : "食材変更"));
  PpItem(3)->setEnabled(!c);
  for (int tag : {4, 8, 9}) PpItem(tag)->setVisible(c);
  PpItem(11)->setVisible(!c);
}

// ---------------------------------------------------------------- reference half

void TEyTvFm::tvSanshouOpen() {
  // Inserting and pasting take their nodes from the reference tree, so their buttons are enabled
  // only while it is open.
  SanshouOpened = true;
  SubPanel->show();
  TBtnSanshouWin->setVisible(true);
  TBtnSanshouWin->setProperty("imageIndex", 13);
  InsertBtn->setEnabled(true);
  PasteBtn->setEnabled(true);
  // The reference opens whole; the edited tree keeps its expansion.
  levelShowTree(SubTree, 0);
  // Inside a layout the parent decides the size. Only a frame standing without one widens itself
  // here, and tvSanshouClose shrinks it back to the main tree's width.
  if (!parentWidget() || !parentWidget()->layout()) resize(kOpenWidth, height());
}

void TEyTvFm::tvSanshouClose() {
  SanshouOpened = false;
  SubPanel->hide();
  TBtnSanshouWin->setProperty("imageIndex", 14);
  InsertBtn->setEnabled(false);
  PasteBtn->setEnabled(false);
  if (!parentWidget() || !parentWidget()->layout()) resize(TVMin->width(), height());
}

void TEyTvFm::TBtnSanshouWinClick() {
  if (SanshouOpened)
    tvSanshouClose();
  else
    tvSanshouOpen();
  if (OnSanshouShown) OnSanshouShown(SanshouOpened);
}

// The nodes leave the edited tree, so this counts as a change. CopyOutBtnClick leaves that tree
// alone and therefore does not call TVMinHenkou.
void TEyTvFm::CutOutBtnClick() {
  TreeNodeMoveOut(MinTree, SubTree);
  tvSanshouOpen();
  if (OnSanshouShown) OnSanshouShown(true);
  TVMinHenkou();
}

void TEyTvFm::CopyOutBtnClick() {
  TreeNodeCopyOut(MinTree, SubTree);
  tvSanshouOpen();
  if (OnSanshouShown) OnSanshouShown(true);
}

void TEyTvFm::InsertBtnClick() {
  if (TreeNodePaste(MinTree, SubTree, 0, 0, 0)) TVMinHenkou();
}

void TEyTvFm::PasteBtnClick() {
  const KonTreeNode* a = MinTree.Selected();
  const KonTreeNode* b = SubTree.Selected();
  int rename = 0;
  // The name question makes sense only when both selected nodes have children. Yes gives 0 and No
  // gives 1; without the question the value stays 0.
  if (a && b && a->HasChildren() && b->HasChildren()) rename = ShowYesNoBox("参照元のMoj名を、使用しますか？") ? 0 : 1;
  if (TreeNodePaste(MinTree, SubTree, 1, rename, 0)) TVMinHenkou();
}

// ---------------------------------------------------------------- levels

void TEyTvFm::levelShowTree(KonTree& Tree, int Level) {
  // Level 1 opens the nodes whose Level() is 0, which brings their children into sight; level 2
  // opens those children too. Zero or less opens everything.
  for (KonTreeNode* n : Tree.Nodes()) n->Expanded = Level <= 0 || n->Level() < Level;
  Tree.Refresh();
}

void TEyTvFm::LevelShow(int Level) {
  levelShowTree(MinTree, Level);
  levelShowTree(SubTree, Level);
}

// ---------------------------------------------------------------- day menus of a key

void TEyTvFm::KonDayTvLoad(const TKonDayKey& Key, int Kind) {
  busy_ = true;
  MinTree.Clear();
  DayKey = Key;
  // The first link found wins: the one the pane already holds, then the key's, then a search by
  // meal, diet type and date. To load another day, DayLink must therefore be reset beforehand.
  if (DayLink <= 0) DayLink = Key.Link;
  if (DayLink <= 0) DayLink = KonDayFind(Key.MealText.str(), Key.ShubetsuText.str(), Key.Date, Kind);
  if (DayLink > 0) {
    TcKon k;
    KonLoad2Ctrl(MinTree, DayLink, 1, k, Kind);
    // The key is filled from the stored header, since it may have come with a link alone. If no
    // menu is found, the caller's key stays and KonDayTvSave builds a new header from it.
    DayKey.Date = k.MakeDate;
    DayKey.MealText = k.MealText.str();
    DayKey.ShubetsuText = k.KonShubetsu.str();
    DayKey.Link = DayLink;
    NShuS->setText(sj::toQ(DayKey.ShubetsuText.str()));
    NAsayou->setText(sj::toQ(DayKey.MealText.str()));
    NKonMakeDay->setText(sj::toQ(DateToStr(DayKey.Date)));
    // A tree of up to 25 nodes opens whole; from 26 on only the first level is opened.
    LevelShow(MinTree.Count() < 26 ? 0 : 1);
    MinTree.Select(MinTree.First());
  }
  MinTree.Refresh();
  busy_ = false;
}

int TEyTvFm::KonDayTvSave(int Kind) {
  TcKon k;
  // The stored header is read again, so that fields this pane does not know are kept when the tree
  // is registered.
  if (DayLink > 0) k = KonHeadRead(DayLink, Kind);
  if (k.KonLink <= 0) {
    // No stored menu yet: the header comes from the key, so that the day menu
    // is stored under its date, meal and diet type.
    InitMenuRecord(k);
    k.Kind = static_cast<std::uint8_t>(Kind);
    k.MakeDate = DayKey.Date;
    k.MealText = DayKey.MealText.str();
    k.KonShubetsu = DayKey.ShubetsuText.str();
    k.KonName = KonDayDefName(DayKey.MealText.str(), DayKey.ShubetsuText.str());
    k.MealIndex = static_cast<std::int16_t>(AsaYuuIndex(DayKey.MealText.str()));
  }
  const int link = KonRegister(k, MinTree, 1, Kind);
  // Only a positive link is taken over. After a failed save the pane keeps its earlier link, and
  // the caller sees the returned value.
  if (link > 0) {
    DayLink = link;
    DayKey.Link = link;
  }
  return link;
}

void TEyTvFm::TreeChartDraw() {
  // The chart compares with the meal of a diet type, so without both texts there is nothing to
  // draw and the old picture stays.
  if (DayKey.MealText.str().empty() || DayKey.ShubetsuText.str().empty()) return;
  if (KonTreeNode* root = MinTree.First()) TreeRyouSum(*root);
  const TEiyouRec sum = TreeEiyouCal(MinTree).sum;
  QImage img(Image1->size(), QImage::Format_RGB32);
  img.fill(Qt::black);
  QPainter p(&img);
  EiyouRadarDraw(p, img.rect(), img.height() / 3, 1, DayKey.MealText.str(), DayKey.ShubetsuText.str(), sum);
  // Painting has to be finished before the image is turned into a pixmap.
  p.end();
  Image1->setPixmap(QPixmap::fromImage(img));
}

// ---------------------------------------------------------------- gestures

void TEyTvFm::toggleNode(KonTreeView* View, KonTreeNode* Node) {
  if (!Node || !Node->HasChildren()) return;
  // Goes through the view, not the Expanded field, so that the rows on screen open or shut with
  // the node.
  View->setExpanded(View->Model()->IndexOf(Node), !Node->Expanded);
}

void TEyTvFm::TVMinDblClick() {
  // The host may take the gesture first. Next, a node with children opens or shuts in zones 1, 2
  // and 4, and a caption starting with "**" leads to the change command. What is left goes by
  // zone: a leaf hit in zone 3 gets the amount change, and so does a node with children there.
  if (OnTVMinDblClick && OnTVMinDblClick()) return;
  KonTreeNode* sel = MinTree.Selected();
  if (sel && sel->HasChildren() && (LastZone == 1 || LastZone == 2 || LastZone == 4)) {
    toggleNode(TVMin, sel);
    return;
  }
  if (sel && sel->Caption.rfind("**", 0) == 0) {
    PpMenu1SelSub(2);
    return;
  }
  switch (LastZone) {
    case 1: PpMenu1SelSub(2); break;
    case 2: PpMenu1SelSub(0); break;
    case 3: PpMenu1SelSub(1); break;
    case 4: PpMenu1SelSub(3); break;
    default: break;
  }
}

void TEyTvFm::TVMinMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, const QPoint& Pos) {
  // Kept for the double click, and set even when no node is hit.
  LastZone = TVMin->HitZone(Pos);
  KonTreeNode* n = TVMin->Model()->NodeOf(TVMin->indexAt(Pos));
  if (!n) {
    if (Button == Qt::RightButton && OnTVMinEmptyRightClick) OnTVMinEmptyRightClick();
    return;
  }
  if (Button == Qt::RightButton) {
    // The node is selected first because PpMenu1Prepare and the commands work on the selection,
    // not on the pointer.
    selectNode(TVMin, n);
    PpMenu1Prepare();
    TVMin->unsetCursor();
    PpMenu1->popup(TVMin->viewport()->mapToGlobal(Pos + QPoint(80, 0)));
  } else if (Shift & Qt::ControlModifier) {
    // Ctrl flips the mark in F1 between "1" and empty and leaves the selection where it is.
    n->Data.Line.F1 = n->Data.Line.F1.str() == "1" ? "" : "1";
    TVMin->viewport()->update();
  } else {
    selectNode(TVMin, n);
  }
}

// Flips the cut marks from the node at the top of the band to the one at its bottom. Indexes count
// closed nodes too, and the end is the bottom node's last descendant: a band from index 2 to a
// closed group at 5 with children 6 and 7 flips 2 to 7. A bottom below the last row means to the
// end of the tree; a top without a node does nothing.
void TEyTvFm::cutToggle(KonTreeView* View, const QRect& Rect) {
  const QRect r = Rect.normalized();
  KonTreeModel* m = View->Model();
  KonTreeNode* from = m->NodeOf(View->indexAt(r.topLeft()));
  if (!from) return;
  KonTreeNode* to = m->NodeOf(View->indexAt(r.bottomRight()));
  KonTree& t = View->Tree();
  const int a = t.AbsoluteIndex(from);
  const int b = to ? t.AbsoluteIndex(lastDescendant(to)) : t.Count() - 1;
  const std::vector<KonTreeNode*> nodes = t.Nodes();
  for (int i = a; i <= b && i < static_cast<int>(nodes.size()); ++i)
    nodes[static_cast<std::size_t>(i)]->Cut = !nodes[static_cast<std::size_t>(i)]->Cut;
}

bool TEyTvFm::viewportEvent(KonTreeView* View, Band& B, QEvent* Ev) {
  const bool isMin = View == TVMin;
  switch (Ev->type()) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(Ev);
      const QPoint pos = e->position().toPoint();
      const Qt::KeyboardModifiers mods = e->modifiers();
      KonTreeNode* n = View->Model()->NodeOf(View->indexAt(pos));
      // With Shift held a press draws a band instead of starting a drag.
      View->setDragEnabled(!(mods & Qt::ShiftModifier));
      bool handled = false;
      if (isMin) {
        TVMinMouseDown(e->button(), mods, pos);
        // A right click or Ctrl click on a node has been dealt with, so the view must not act on
        // it again. A plain left press goes on to the view, which needs it to start a drag.
        handled = n && (e->button() == Qt::RightButton || (mods & Qt::ControlModifier));
      }
      if ((mods & Qt::ShiftModifier) && !B.On && n && e->button() == Qt::LeftButton) {
        // Old marks are cleared at the start of a band; as cutToggle flips, the nodes in the band
        // then end up marked.
        for (KonTreeNode* x : View->Tree().Nodes()) x->Cut = false;
        selectNode(View, n);
        B.On = true;
        B.Start = pos;
        B.Rubber->setGeometry(QRect(pos, QSize(1, 1)));
        B.Rubber->show();
        B.Rubber->raise();
        View->viewport()->update();
        return true;
      }
      if (!n) {
        // A press on empty ground removes all marks, and the view is repainted only if there were
        // any.
        bool had = false;
        for (KonTreeNode* x : View->Tree().Nodes()) {
          had = had || x->Cut;
          x->Cut = false;
        }
        if (had) View->viewport()->update();
      }
      return handled;
    }
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(Ev);
      const QPoint pos = e->position().toPoint();
      if (isMin) {
        // The outer 2 pixels do not count as amount band, so the normal cursor is back before the
        // pointer leaves the viewport.
        const QRect inner = View->viewport()->rect().adjusted(2, 2, -2, -2);
        if (View->HitZone(pos) == 3 && inner.contains(pos))
          View->viewport()->setCursor(hakari_);
        else
          View->viewport()->unsetCursor();
      }
      if (B.On) {
        B.Rubber->setGeometry(QRect(B.Start, pos).normalized());
        return true;
      }
      // Over a cut-marked node the selection is shown across the whole row.
      if (const KonTreeNode* n = View->Model()->NodeOf(View->indexAt(pos))) View->SetRowSelect(n->Cut);
      return false;
    }
    case QEvent::MouseButtonRelease: {
      if (!B.On) return false;
      auto* e = static_cast<QMouseEvent*>(Ev);
      const QRect r(B.Start, e->position().toPoint());
      // A press and release on one spot gives a rectangle of 1 by 1 and marks nothing. From (10,
      // 10) to (10, 30) the height is 21, and the rows are marked.
      if (r.normalized().width() > 1 || r.normalized().height() > 1) cutToggle(View, r);
      B.On = false;
      B.Rubber->hide();
      View->SetRowSelect(false);
      View->Tree().Refresh();
      View->viewport()->update();
      return true;
    }
    case QEvent::MouseButtonDblClick:
      if (isMin) {
        auto* e = static_cast<QMouseEvent*>(Ev);
        const QPoint pos = e->position().toPoint();
        LastZone = TVMin->HitZone(pos);
        // While the pane is inactive or busy the double click is swallowed, not handed to the
        // view.
        if (!Active || busy()) return true;
        // The node under the mouse is the one the gesture is about.
        if (KonTreeNode* n = TVMin->Model()->NodeOf(TVMin->indexAt(pos)); n && n != MinTree.Selected())
          selectNode(TVMin, n);
        TVMinDblClick();
        return true;
      }
      toggleNode(View, View->Tree().Selected());
      return true;
    default:
      return false;
  }
}

void TEyTvFm::entryReset() {
  typing_ = false;
  NumEntryStart("0");
  EdVal->hide();
}

void TEyTvFm::entryEnter() {
  KonTreeNode* sel = MinTree.Selected();
  // The text must be fetched before entryReset, which starts the entry over at "0".
  const std::string typed = NumEntryText();
  entryReset();
  if (sel) AmountEnter(typed);
}

void TEyTvFm::AmountEnter(const std::string& typed) {
  KonTreeNode* sel = MinTree.Selected();
  if (!sel) return;
  const std::string msg = sel->Data.Line.Name.str() + "\n" + "[ " + FloatText(sel->Data.Line.Amount) + " ] を [ " +
                          typed + " ]に" + "変更しますか？";
  if (!ShowYesNoBox(msg)) return;
  // The following row is fetched before the amount changes and selected at the end, so amounts can
  // be typed down the list one after another. A "No" to the question leaves both the amount and
  // the selection.
  KonTreeNode* next = MinTree.NextVisible(sel);
  TreeSelRyouSet(MinTree, LooseToFloat(typed));
  TVMinMakeOnchange();
  TVMinHenkou();
  if (next) selectNode(TVMin, next);
}

// True means the key is used up and the view does not see it. The reference tree reacts to Enter
// only, which opens or shuts its selected node.
bool TEyTvFm::keyEvent(KonTreeView* View, QEvent* Ev) {
  if (Ev->type() != QEvent::KeyPress) return false;
  auto* e = static_cast<QKeyEvent*>(Ev);
  const int key = e->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (View == TVSub) {
    if (!enter) return false;
    toggleNode(TVSub, SubTree.Selected());
    return true;
  }
  if (!Active || busy()) return false;
  KonTreeNode* sel = MinTree.Selected();
  if (key == Qt::Key_Insert) {
    PpMenu1SelSub(0);
    return true;
  }
  if (key == Qt::Key_Delete) {
    PpMenu1SelSub(7);
    return true;
  }
  if (key == Qt::Key_Escape || key == Qt::Key_Backspace || key == Qt::Key_Home) {
    // On a leaf or an open node these keys drop the typed amount. On a closed node, or with none
    // selected, they go on to the view.
    if (sel && (!sel->HasChildren() || sel->Expanded)) {
      int k = key;
      NumEntryKeyDown(EdVal, k, e->modifiers());
      entryReset();
      return true;
    }
    return false;
  }
  if (enter) {
    // Enter confirms an amount once digits have been typed; otherwise it opens or shuts the node.
    if (typing_)
      entryEnter();
    else
      toggleNode(TVMin, sel);
    return true;
  }
  const QString t = e->text();
  // isDigit also accepts digits outside ASCII, such as the full-width "５". The test against 128
  // refuses them, as the character is cut down to one byte below.
  if (t.size() == 1 && (t[0].isDigit() || t[0] == QLatin1Char('.')) && t[0].unicode() < 128) {
    char c = static_cast<char>(t[0].unicode());
    if (!typing_) NumEntryStart("0");
    typing_ = true;
    NumEntryKeyPress(EdVal, c);
    if (sel) {
      const QRect row = TVMin->visualRect(TVMin->Model()->IndexOf(sel));
      // visualRect is in viewport coordinates, as is the box. It is moved right by the node's
      // depth and 24 pixels below the top of its row, and never past the left edge.
      EdVal->move(std::max(0, row.left() + sel->Level() * TVMin->NodeIndent + 40), row.top() + 24);
    }
    EdVal->show();
    return true;
  }
  return false;
}

bool TEyTvFm::eventFilter(QObject* Obj, QEvent* Ev) {
  // The destructor nulls both views before deleting them, so an event arriving that late is let
  // through.
  if (!TVMin || !TVSub) return false;
  if (Obj == HeaderC && Ev->type() == QEvent::MouseMove) {
    // The scales cursor would otherwise remain set on the tree when the pointer goes from the
    // amount band up into the header.
    TVMin->viewport()->unsetCursor();
    return false;
  }
  if (Obj == TVMin->viewport()) return viewportEvent(TVMin, bands_[0], Ev);
  if (Obj == TVSub->viewport()) return viewportEvent(TVSub, bands_[1], Ev);
  if (Obj == TVMin) return keyEvent(TVMin, Ev);
  if (Obj == TVSub) return keyEvent(TVSub, Ev);
  return false;
}
