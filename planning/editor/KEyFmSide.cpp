// The menu editor's side commands: the tree pop-up's commands the frame takes
// over, the masters' pop-up, the print marks, the status hints, the photo
// zoom, the colours, the screen copy and the help.
#include "planning/editor/KEyFm.h"

#include "core/data/DataFolders.h"
#include "core/data/Facility.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonZaiLine.h"
#include "core/menus/PTreeVKyu.h"
#include "evaluation/reports/KonPrin.h"
#include "forms/KonTreeView.h"
#include "foundation/basic/KeypadAsk.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/controls/FormButtons.h"
#include "foundation/controls/PColor.h"
#include "foundation/dialogs/PMesSelect.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/grid/SGrid.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/settings/PIni.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/PMoji.h"
#include "foundation/text/PbasStrGui.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "planning/editor/EyH.h"
#include "planning/editor/EyK.h"
#include "planning/editor/EyTv.h"
#include "planning/editor/KMojNewMake.h"
#include "planning/pickers/ZmImage.h"
#include "platform/Cp932.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDragMoveEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QAbstractItemView>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString q(std::string_view s) { return sj::toQ(s); }

// The masters' pop-up, by the items' tags.
struct MasterDef {
  // Held as the action's data and captured by its handler. MasterCommand runs the first row whose
  // tag matches, so a tag must not occur twice.
  int tag;
  const char* caption;
  // A plain function pointer, so the lambdas in the table can capture nothing; an opener that
  // needs the editor itself would not fit here.
  void (*open)();
};
constexpr MasterDef kMasters[] = {
    {1, "食品ﾏｽﾀ-", [] { screens::showSeiBunMas(); }},
    {2, "食種ﾏｽﾀ-", [] { screens::showShokuShMas(""); }},
    {3, "献立ﾓｼﾞｭ-ﾙﾏｽﾀ- ", [] { screens::showKonMojMaster(); }},
    {4, "当日献立ﾏｽﾀ-", [] { screens::showKonDayMaster(); }},
};
// QMenu::popup takes screen coordinates, so this place is counted from the screen's corner and not
// from the editor's.
constexpr QPoint kMasterMenuAt{200, 100};

// The help topic of each editor mode.
constexpr const char* kHelpTopics[] = {"献立ﾓｼﾞｭ-ﾙとは", "当日献立表とは", "個人献立表とは"};

// Marks the node itself and then everything below it, depth first. MarkSet uses it only for the
// selected node; cut nodes are marked one by one without their children.
void descendantsMark(KonTreeNode& Node, const std::string& Mark) {
  Node.Data.Line.F1 = Mark;
  for (int i = 0; i < Node.ChildCount(); ++i) descendantsMark(*Node.Child(i), Mark);
}

}  // namespace

// Needs the panel, the two module boxes and the tree and header frames to exist already. The
// panel's layout must be a QHBoxLayout, as the static_cast does not check it. It makes new widgets
// and connections at each call, so a second call would double them.
void TKEyFm::sideButtons() {
  auto* top = static_cast<QHBoxLayout*>(TopPanel->layout());
  MojCBx1->setToolTip(q("呼び出しMoj　Max20件"));
  MojCBx2->setToolTip(q("常駐Moj　Max20件"));
  // The boxes show the name part of a row; the rows are chosen from the list.
  for (QComboBox* c : {MojCBx1, MojCBx2}) {
    c->setEditable(true);
    c->lineEdit()->setReadOnly(true);
    c->setInsertPolicy(QComboBox::NoInsert);
  }
  // The activated signal comes only from a choice by the user, so filling a box or setting its
  // index from code does not run MojCBxSelect.
  connect(MojCBx1, &QComboBox::activated, this, [this](int i) { MojCBxSelect(1, i); });
  connect(MojCBx2, &QComboBox::activated, this, [this](int i) { MojCBxSelect(2, i); });
  MojEdBtn1 = NamedButton(TopPanel, "MojEdBtn1", "…", "呼び出しMojの編集");
  MojEdBtn2 = NamedButton(TopPanel, "MojEdBtn2", "…", "常駐Mojの編集");
  OnajimiBtn = NamedButton(TopPanel, "OnajimiBtn", "常駐", "常駐Moj設定");
  MarkOnBtn = NamedButton(TopPanel, "MarkOnBtn", "Mark表示ON", "");
  MarkOffBtn = NamedButton(TopPanel, "MarkOffBtn", "Mark表示OFF", "");
  ColorBtn = NamedButton(TopPanel, "ColorBtn", "画面ｶﾗ-", "");
  FontBtn = NamedButton(TopPanel, "FontBtn", "ﾌｵﾝﾄ", "");
  ScannerBtn = NamedButton(TopPanel, "ScannerBtn", "ｽｷｬﾅ-", "");
  ScCopyBtn = NamedButton(TopPanel, "ScCopyBtn", "画面ｺﾋﾟ- ", "");
  HelpBtn = NamedButton(TopPanel, "HelpBtn", "Help", "");
  for (QPushButton* b : {MojEdBtn1, MojEdBtn2}) b->setMaximumWidth(26);
  // Each place is looked up afresh because every insert shifts the widgets behind it. OnajimiBtn
  // is placed after MojEdBtn2, so that button must be in the layout first.
  top->insertWidget(top->indexOf(MojCBx1) + 1, MojEdBtn1);
  top->insertWidget(top->indexOf(MojCBx2) + 1, MojEdBtn2);
  top->insertWidget(top->indexOf(MojEdBtn2) + 1, OnajimiBtn);
  // The smaller commands on a row of their own below the top panel.
  auto* side = new QWidget(this);
  side->setObjectName(QStringLiteral("SidePanel"));
  auto* row = new QHBoxLayout(side);
  row->setContentsMargins(0, 0, 0, 0);
  for (QPushButton* b : {MarkOnBtn, MarkOffBtn, ColorBtn, FontBtn, ScannerBtn, ScCopyBtn, HelpBtn}) {
    b->setParent(side);
    row->addWidget(b);
  }
  row->addStretch(1);
  // Goes in directly below the top panel: with the panel at index 0 the row gets index 1, and what
  // stood there moves down.
  if (auto* outer = qobject_cast<QVBoxLayout*>(layout())) outer->insertWidget(outer->indexOf(TopPanel) + 1, side);
  // The rows show whole when the list drops down.
  for (QComboBox* c : {MojCBx1, MojCBx2}) c->view()->setMinimumWidth(380);
  connect(MojEdBtn1, &QPushButton::clicked, this, [this] { MojListEdit(1); });
  connect(MojEdBtn2, &QPushButton::clicked, this, [this] { MojListEdit(2); });
  connect(OnajimiBtn, &QPushButton::clicked, this, [this] { OnajimiSetClick(); });
  connect(MarkOnBtn, &QPushButton::clicked, this, [this] { MarkSet(1); });
  connect(MarkOffBtn, &QPushButton::clicked, this, [this] { MarkSet(2); });
  connect(ColorBtn, &QPushButton::clicked, this, [this] { ColorBtnClick(false); });
  connect(FontBtn, &QPushButton::clicked, this, [this] { ColorBtnClick(true); });
  connect(ScCopyBtn, &QPushButton::clicked, this, [this] { ScCopyBtnClick(); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });

  MasMenu = new QMenu(this);
  MasMenu->setObjectName(QStringLiteral("MasMenu"));
  for (const MasterDef& m : kMasters) {
    QAction* a = MasMenu->addAction(q(m.caption));
    a->setData(m.tag);
    const int tag = m.tag;
    connect(a, &QAction::triggered, this, [this, tag] { MasterCommand(tag); });
  }

  ZmImageFm1 = new TZmImageFm(this);
  ZmImageFm1->setObjectName(QStringLiteral("ZmImageFm1"));
  ZmImageFm1->hide();
  // Closing the zoom has to come back through PhotoZoomClose, which shows the TEyHFm1 frame again
  // that PhotoZoomOpen has hidden.
  ZmImageFm1->OnClosed = [this] { PhotoZoomClose(); };

  // Mouse and drag events of a scroll area reach its viewport, so a filter on the tree or the grid
  // itself would miss them.
  TEyTvFm1->TVMin->viewport()->installEventFilter(this);
  TEyKFm1->Sg1->viewport()->installEventFilter(this);
  // After an author is chosen the work goes on in the tree.
  connect(TEyKFm1->MakerCmpBox, &QComboBox::activated, this, [this] {
    KonTree& t = TEyTvFm1->MinTree;
    if (KonTreeNode* first = t.First()) t.Select(first);
    TEyTvFm1->TVMin->Sync();
    TEyTvFm1->TVMin->setFocus();
    // The pointer goes to the middle of the tree along with the focus, so the next click or wheel
    // turn lands there too.
    QCursor::setPos(TEyTvFm1->TVMin->mapToGlobal(TEyTvFm1->TVMin->rect().center()));
  });
}

// Events of the tree are only watched: false is returned for them, so the tree still does its own
// clicking and dragging. The one event swallowed here is a press on the photo corner of the grid.
bool TKEyFm::eventFilter(QObject* Obj, QEvent* Ev) {
  QWidget* tree = TEyTvFm1->TVMin->viewport();
  if (Obj == tree) {
    switch (Ev->type()) {
      case QEvent::MouseMove:
        StatusHintAt(static_cast<QMouseEvent*>(Ev)->position().toPoint(), false);
        break;
      case QEvent::DragMove:
        StatusHintAt(static_cast<QDragMoveEvent*>(Ev)->position().toPoint(), true);
        break;
      case QEvent::DragLeave:
      case QEvent::Leave:
        // This point lies outside the viewport, so with Dragging false StatusHintAt falls back to
        // hiNone and the old hint goes away.
        StatusHintAt(QPoint(-1, -1), false);
        break;
      case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(Ev);
        const QPoint pos = e->position().toPoint();
        // A right click beside the nodes offers the way out.
        if (e->button() == Qt::RightButton && !TEyTvFm1->TVMin->indexAt(pos).isValid())
          QCursor::setPos(RetBtn->mapToGlobal(RetBtn->rect().center()));
        break;
      }
      default: break;
    }
    return false;
  }
  if (Obj == TEyKFm1->Sg1->viewport() && Ev->type() == QEvent::MouseButtonPress) {
    const QPoint pos = static_cast<QMouseEvent*>(Ev)->position().toPoint();
    // The corner of the first cell counts only while a photo is set. Without one the press goes on
    // to the grid like any other.
    if (!TEyKFm1->PhotoPath().empty() && CellCornerBoxHit(TEyKFm1->Sg1, 0, 0, pos)) {
      PhotoZoomOpen();
      return true;
    }
  }
  return QFrame::eventFilter(Obj, Ev);
}

// ---------------------------------------------------------------- the tree's commands

void TKEyFm::TreeCommand(int Command) {
  // May be null when nothing is selected; command 8, which needs a node, tests it. Command 4 works
  // here in mode 0 only, because SideCommand sends it to the module window in the other modes.
  KonTreeNode* sel = TEyTvFm1->MinTree.Selected();
  switch (Command) {
    case 2: MojNameHenkou(); break;
    case 4:
      if (Mode == 0) TvMinNodeEdit();
      break;
    case 8:
      if (sel) TEyKFm1->MojPhotoSelect(sel->Caption);
      break;
    case 9: screens::mjSousaCall(*this, 2, 0); break;
    default: break;
  }
}

void TKEyFm::MojNameHenkou() {
  int link = LinkLabel();
  // A module without a link is offered for storing before it is renamed. On success KonMjSaveCall
  // also sets the link label, from which Moj_TcKon2Name takes the link later. After a No or a
  // failed save the rename goes on without a link.
  if (link <= 0 && ShowMesSelect("登録しますか？", "はい", "", false, 0) == Dialogs::Ok) link = KonMjSaveCall(2);
  // Read after the possible save, because KonMjSaveCall puts today's date into the header.
  TcKon k = HeaderRead();
  k.Kind = 0;
  k.KonLink = link;
  CopyToClipboard(k.KonCode.str());
  MojCbx_Pls(k.KonName.str(), link);
  // Cancelling here leaves header and tree as they were, but the code is already on the clipboard
  // and MojCbx_Pls has been called.
  if (!ShowKMojNewMake(k)) return;
  Moj_TcKon2Name(k);
  KonTree& t = TEyTvFm1->MinTree;
  KonTreeNode* root = TreeRootSet(t, k.KonName);
  // The name stands in the header and on the tree's root, so both must change together.
  root->Caption = k.KonName;
  t.Refresh();
  // A renamed module is a changed one, to be asked about before it is left.
  KonHenkouFlag = true;
}

// Makes a new module out of the selected dish: its subtree is copied into lines, the editor is set
// up afresh, the lines are built into a tree again and KonMjNewMake asks for the new header.
void TKEyFm::TvMinNodeEdit() {
  KonTree& t = TEyTvFm1->MinTree;
  if (!t.Selected()) return;
  // The module edited so far is stored first; after a No it stays.
  if (!KMojSaveCheck("編集中Mjの登録をしますか？")) return;
  // Asked for again because KMojSaveCheck may have shown dialogs and stored the module in between;
  // a pointer from before it is not relied on.
  KonTreeNode* node = t.Selected();
  if (!node) return;
  // Caption, memo and lines are copied out while the node is still there. Once the display is set
  // up anew and the tree refilled, the node must not be used.
  const std::string caption = node->Caption;
  std::string memo;
  const TZaiFill lines = SubTree2ZaiBuf(*node, memo);
  KonMojDispInit(1, current_);
  // With link 0 KonMjSaveCall always stores as new, so the module made from the dish cannot
  // replace the one it was taken from.
  LinkLabelSet(0);
  // The limits count bytes, not characters: a caption of twenty kanji takes 40 bytes in CP932, so
  // the name keeps at most fifteen of them.
  current_.KonName = std::string(cp932::cutBytes(caption, 30));
  // Made half-width before the cut, so that more of the caption fits into the 10 bytes.
  current_.KonCode = std::string(cp932::cutBytes(ToHalfWidth(caption), 10));
  current_.MjMemo = memo;
  // When the subtree gave no lines an empty span is passed, since the optional must not be
  // dereferenced then.
  ZaiH2TreeView_Call(lines ? std::span<const TZaiLineRec>(*lines) : std::span<const TZaiLineRec>(), current_);
  KonMjNewMake(caption);
}

void TKEyFm::TreeEditorCommand(int Command) {
  switch (Command) {
    case 5: KonSaveEnd(); break;
    case 2: MojNameHenkou(); break;  // on a module's root
    // Command 4 and the rest go through SideCommand, which looks at the mode before it hands them
    // to TreeCommand.
    default: SideCommand(TKEySide::Tree, Command); break;
  }
}

// The print button shows the print dialog, then prints the sheet of the menu
// as its header shows it (the module sheet in mode 0, the day-menu sheet else).
void TKEyFm::SideCommand(TKEySide Side, int Command) {
  switch (Side) {
    case TKEySide::Print: {
      TcKon shown = HeaderRead();
      // An unnamed menu prints under the general name of its kind, and one without a valid date
      // under today's.
      PrnDocumentName(shown.KonName.empty() ? std::string(Mode == 0 ? "献立ﾓｼﾞｭ-ﾙ" : "当日献立") : shown.KonName.str(),
                      shown.MakeDate > 0 ? shown.MakeDate : Today());
      if (!PrnPrintDialog()) return;
      // current_ is replaced as a whole, so its link is carried over first. This happens only
      // after the dialog is accepted; a cancelled print leaves current_ alone.
      shown.KonLink = current_.KonLink;
      current_ = shown;
      KonTree& tree = TEyTvFm1->MinTree;
      if (Mode == 0) PrintMojSheet(current_, tree, sel_);
      else PrintDaySheet(current_, tree, sel_);
      break;
    }
    case TKEySide::Master: MasBtnClick(); break;
    case TKEySide::Module: screens::showKonMoj(); break;  // over the editor, with a change mark of its own
    case TKEySide::Resident: screens::residentModulesSet(*this); break;
    case TKEySide::Tree:
      // A day menu makes a module of a dish in the module window.
      if (Command == 4 && Mode != 0) screens::konMojFromNode(*this);
      else if (Command > 0) TreeCommand(Command);
      break;
  }
}

// ---------------------------------------------------------------- masters and marks

void TKEyFm::MasBtnClick() {
  if (!CheckUseLevel(3)) return;
  // popup returns at once. The choice arrives later through the triggered handlers set in
  // sideButtons, which call MasterCommand.
  MasMenu->popup(kMasterMenuAt);
}

void TKEyFm::MasterCommand(int Tag) {
  // A tag that is not in the table opens nothing.
  for (const MasterDef& m : kMasters)
    if (m.tag == Tag) return m.open();
}

void TKEyFm::MarkSet(int Tag) {
  const std::string mark = Tag == 1 ? "1" : "0";
  KonTree& t = TEyTvFm1->MinTree;
  // Collected before anything is changed, since this list decides the way taken: cut nodes if
  // there are some, otherwise the selected node with all below it.
  std::vector<KonTreeNode*> cut;
  for (KonTreeNode* n : t.Nodes())
    if (n->Cut) cut.push_back(n);
  // Raised before the update begins and lowered after it ends, so the selection moved in between
  // happens while Marking is set.
  TEyTvFm1->Marking = true;
  t.BeginUpdate();
  if (cut.empty()) {
    if (KonTreeNode* sel = t.Selected()) {
      descendantsMark(*sel, mark);
      // The next dish is the next to mark; the last one stays selected.
      if (KonTreeNode* next = sel->NextSibling()) t.Select(next);
    }
  } else {
    for (KonTreeNode* n : cut) {
      n->Data.Line.F1 = mark;
      // The cut flag is used up by the marking. With three nodes cut, the first press marks those
      // three and the next press works on the selected dish.
      n->Cut = false;
    }
  }
  t.EndUpdate();
  TEyTvFm1->Marking = false;
  t.Refresh();
  TEyTvFm1->TVMin->Sync();
  TEyTvFm1->TVMin->viewport()->update();
}

// ---------------------------------------------------------------- status, zoom, looks

void TKEyFm::StatusHintAt(const QPoint& Pos, bool Dragging) {
  KonTreeView* v = TEyTvFm1->TVMin;
  int kind = hiNone;
  if (v->viewport()->rect().contains(Pos) || Dragging) {
    // There may be no node at this place; it then counts as childless and not expanded.
    const KonTreeNode* n = v->Model()->NodeOf(v->indexAt(Pos));
    const int zone = v->HitZone(Pos);
    kind = KEyHintKind(zone, n && n->HasChildren(), n && n->Expanded, facility().KonSeDblClickFlag, Dragging);
  }
  // Told only when the kind of place changes, so the bar does not flicker.
  if (kind == HintKind) return;
  HintKind = kind;
  StatusBar1->setText(q(KEyHintText(kind)));
}

void TKEyFm::PhotoZoomOpen() {
  const std::string path = TEyKFm1->PhotoPath();
  if (path.empty()) return;
  TEyHFm1->hide();
  // Both edges are taken in the editor's own coordinates, because the zoom is its child. It covers
  // the memo pages down to the header frame's lower edge: top 120 and bottom 400 give a height of
  // 280, and never less than 1.
  const int top = TEyKFm1->MemoPages->mapTo(this, QPoint(0, 0)).y();
  const int bottom = TEyKFm1->mapTo(this, QPoint(0, TEyKFm1->height())).y();
  ZmImageFm1->move(0, top);
  ZmImageFm1->ZmImageFmInit(0, top, path, "", std::max(1, bottom - top), width());
  ZmImageFm1->raise();
}

void TKEyFm::PhotoZoomClose() {
  ZmImageFm1->hide();
  TEyHFm1->show();
  // Puts the pointer back on the grid from which the zoom was opened.
  QCursor::setPos(TEyKFm1->Sg1->mapToGlobal(TEyKFm1->Sg1->rect().center()));
}

void TKEyFm::colourApply(TColor C, bool Font) {
  QPalette p = palette();
  if (Font) {
    p.setColor(QPalette::WindowText, ColorToQ(C));
    p.setColor(QPalette::ButtonText, ColorToQ(C));
    setPalette(p);
    // The tool bar is given the text colours directly and does not depend on inheriting them from
    // the editor.
    ToolBar->setPalette(p);
    return;
  }
  // A child widget does not paint its Window colour unless this is set, so the chosen background
  // would not show.
  setAutoFillBackground(true);
  p.setColor(QPalette::Window, ColorToQ(C));
  setPalette(p);
}

void TKEyFm::ColorBtnClick(bool Font) {
  // The dialog starts from the colour now in use. Background and text are kept under separate
  // keys, and a cancelled choice changes neither screen nor settings.
  TColor c = ColorFromQ(palette().color(Font ? QPalette::WindowText : QPalette::Window));
  if (!AskColor(c)) return;
  colourApply(c, Font);
  IniWriteStr(SettingsSection(), Font ? "FontColor" : "Color", ColorToString(c));
}

// Prints the whole top-level window and not just this frame.
void TKEyFm::ScCopyBtnClick() { PrnFormPrint(window()); }

void TKEyFm::HelpBtnClick() {
  // Keeps the index within the three topics; a mode outside 0 to 2 gets the module topic.
  const int m = Mode < 0 || Mode > 2 ? 0 : Mode;
  ShowHelpKey(kHelpTopics[m]);
}
