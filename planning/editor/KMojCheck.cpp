// The module preview: the form, and the entry that reads the module into it
// and, on the planner's choice, into the editor's reference tree.
#include "planning/editor/KMojCheck.h"

#include "core/data/DataFolders.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/PTreeVKyu.h"
#include "core/nutrients/KonEiy.h"
#include "core/records/KMBKonEiyou.h"
#include "evaluation/tables/KEiyouDay.h"
#include "forms/KonTreeView.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/controls/FormButtons.h"
#include "foundation/controls/NewCtrls.h"
#include "foundation/grid/PSGsub.h"
#include "foundation/grid/SGrid.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/text/QtSjis.h"
#include "planning/editor/EyK.h"
#include "planning/editor/EyTv.h"
#include "planning/editor/KEyFm.h"
#include "planning/editor/KonMoj.h"
#include "planning/search/kSeKon.h"
#include "platform/SysPath.h"
#include "platform/Text.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString q(std::string_view s) { return sj::toQ(s); }

struct CmdDef {
  int tag;
  const char* caption;
};
// The order matters: the position here becomes the index in CmdBtns, and FormSetup switches "交換"
// on or off as CmdBtns[2].
constexpr CmdDef kCommands[4] = {{msSanshou, "参照"}, {msAdd, "追加"}, {msExchange, "交換"}, {msAbort, "中止"}};

}  // namespace

// Both sets of buttons are built here, the command bar and the OK and abort pair; FormSetup later
// shows one set by its mode.
TKMojCheckF::TKMojCheckF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KMojCheckF"));
  setWindowTitle(q("献立の参照"));
  resize(760, 520);
  auto* lay = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(q("操作中の献立項目"), this));
  NodeNameLb = new QLabel(this);
  NodeNameLb->setObjectName(QStringLiteral("NodeNameLb"));
  NodeNameLb->setFrameShape(QFrame::Panel);
  NodeNameLb->setMinimumWidth(200);
  top->addWidget(NodeNameLb);
  top->addStretch(1);
  ScCopyBtn = new QToolButton(this);
  ScCopyBtn->setText(q("画面ｺﾋﾟ-"));
  HelpBtn = new QToolButton(this);
  HelpBtn->setText(QStringLiteral("Help"));
  top->addWidget(ScCopyBtn);
  top->addWidget(HelpBtn);
  lay->addLayout(top);

  auto* body = new QHBoxLayout;
  TvMoj = new KonTreeView(Tree, this);
  TvMoj->setObjectName(QStringLiteral("TvMoj"));
  body->addWidget(TvMoj, 3);
  auto* right = new QVBoxLayout;
  PhotoCaption = new QLabel(this);
  PhotoCaption->setObjectName(QStringLiteral("PhotoCaption"));
  PhotoBox = new QLabel(this);
  PhotoBox->setObjectName(QStringLiteral("PhotoBox"));
  PhotoBox->setFixedSize(220, 160);
  PhotoBox->setFrameShape(QFrame::Box);
  PhotoBox->setAlignment(Qt::AlignCenter);
  right->addWidget(PhotoCaption);
  right->addWidget(PhotoBox);
  Pages = new QTabWidget(this);
  MemoKon = new QPlainTextEdit(this);
  MemoKon->setObjectName(QStringLiteral("MemoKon"));
  MemoKon->setReadOnly(true);
  // The filter sits on the viewport because a scrolling text widget gets its mouse presses there
  // and not on the widget itself.
  MemoKon->viewport()->installEventFilter(this);
  Pages->addTab(MemoKon, q("作り方ﾒﾓ"));
  SgEiyou = new TSmartGrid(this);
  SgEiyou->setObjectName(QStringLiteral("SgEiyou"));
  SgEiyou->SetColCount(2);
  SgEiyou->SetRowCount(2);
  SgEiyou->SetFixedCols(1);
  SgEiyou->SetFixedRows(1);
  SgEiyou->SetColWidths(0, 110);
  SgEiyou->SetColWidths(1, 72);
  SgEiyou->SetCells(0, 0, "栄養素");
  SgEiyou->SetCells(1, 0, "献立計");
  SgEiyou->DefDrawOptions().SetDdoTextHPos(thpRight);
  Pages->addTab(SgEiyou, q("栄養価"));
  right->addWidget(Pages, 1);
  body->addLayout(right, 2);
  lay->addLayout(body, 1);

  auto* takes = new QHBoxLayout;
  takes->addWidget(new QLabel(q("追加.交換Ｐ"), this));
  PhotoCk = new QCheckBox(q("写真"), this);
  PhotoCk->setObjectName(QStringLiteral("PhotoCk"));
  RecipeCk = new QCheckBox(q("作り方"), this);
  RecipeCk->setObjectName(QStringLiteral("RecipeCk"));
  takes->addWidget(PhotoCk);
  takes->addWidget(RecipeCk);
  takes->addStretch(1);
  CmdBar = new QWidget(this);
  auto* bar = new QHBoxLayout(CmdBar);
  bar->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 4; ++i) {
    CmdBtns[i] = new QPushButton(q(kCommands[i].caption), CmdBar);
    CmdBtns[i]->setObjectName(QStringLiteral("CmdBtn%1").arg(i + 1));
    bar->addWidget(CmdBtns[i]);
    // The tag is copied into a local so that each button's lambda holds its own value after the
    // loop has moved on.
    const int tag = kCommands[i].tag;
    connect(CmdBtns[i], &QPushButton::clicked, this, [this, tag] { CommandClick(tag); });
  }
  takes->addWidget(CmdBar);
  OkBtn = new QPushButton(QStringLiteral("OK"), this);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  AbortBtn = new QPushButton(q("中止"), this);
  AbortBtn->setObjectName(QStringLiteral("AbortBtn"));
  AbortBtn->setToolTip(q("献立への編集を中止します。"));
  takes->addWidget(OkBtn);
  takes->addWidget(AbortBtn);
  connect(OkBtn, &QPushButton::clicked, this, [this] { CommandClick(msOk); });
  connect(AbortBtn, &QPushButton::clicked, this, [this] { CommandClick(msAbort); });
  lay->addLayout(takes);

  connect(ScCopyBtn, &QToolButton::clicked, this, [this] { PrnFormPrint(this); });
  connect(HelpBtn, &QToolButton::clicked, this, [] { ShowHelpKey("献立参照方式"); });
  WinPlace1 = new TWinPlace(this);
  ButtonsTakeNoEnter(this);
}

TKMojCheckF::~TKMojCheckF() = default;

// Showing the form resets the code to 0, also the msAbort set by ShowKMojCheck before. A window
// closed without a command therefore still holds 0, and the caller must look at the dialog's
// result as well as at the code.
void TKMojCheckF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  MojSousaCode = 0;
  WinPlace1->Restore();
}

// OK, the commands and a plain close of the dialog all end in done, so the window place is saved
// on each of them; showEvent restores it.
void TKMojCheckF::done(int r) {
  WinPlace1->Save();
  QDialog::done(r);
}

bool TKMojCheckF::eventFilter(QObject* Obj, QEvent* Ev) {
  // The press is only watched, not consumed: it goes on to the base class, so the memo still
  // places its cursor.
  if (Obj == MemoKon->viewport() && Ev->type() == QEvent::MouseButtonPress) MemoClick();
  return QDialog::eventFilter(Obj, Ev);
}

void TKMojCheckF::MemoClick() {
  // This tests the raw text, while FormSetup enables the box by the trimmed recipe. A memo of
  // blanks can thus tick a disabled box, which is why ShowKMojCheck asks for enabled and checked
  // together.
  if (!MemoKon->toPlainText().isEmpty()) RecipeCk->setChecked(true);
}

// The abort buttons come through here too and close with Accepted, so an abort is known by its
// negative code and not by the dialog's result.
void TKMojCheckF::CommandClick(int Tag) {
  MojSousaCode = Tag;
  accept();
}

// Tree must already hold the module, since the nutrients and the view are taken from it. Both
// boxes are cleared first, so nothing stays ticked from an earlier setup.
void TKMojCheckF::FormSetup(int Mode, const std::string& Name, const TcKon& Module, bool ExchangeEnabled,
                            const TEiyouSelRec& Sel) {
  MojSousaCode = 0;
  PhotoCk->setChecked(false);
  RecipeCk->setChecked(false);
  NodeNameLb->setText(q(Name));
  const std::string recipe = Module.Memo;
  MemoKon->setPlainText(q(recipe));
  // A photo field of blanks counts as no photo: the caption stays empty and the photo box is
  // disabled.
  const std::string photo = syspath::bareName(txt::trimSpace(Module.Memo2));
  PhotoCaption->setText(q(photo));
  PhotoBox->clear();
  // No picture is looked for without a name. When none is found the frame stays empty, but the
  // name still shows and the photo can still be taken, as hasPhoto goes by the name alone.
  const QImage* pic = photo.empty() ? nullptr : PictureOfFile(syspath::join(ImageFolderOfKind(konSession().KonKind), photo));
  // The picture is fitted inside the 220 by 160 frame without distortion: one of 800 by 400 is
  // drawn as 220 by 110.
  if (pic) PhotoBox->setPixmap(QPixmap::fromImage(pic->scaled(PhotoBox->size(), Qt::KeepAspectRatio)));
  const bool hasPhoto = !photo.empty();
  const bool hasRecipe = !txt::trimSpace(recipe).empty();
  PhotoCk->setEnabled(hasPhoto);
  RecipeCk->setEnabled(hasRecipe);
  CmdBar->setVisible(Mode == 1);
  OkBtn->setVisible(Mode != 1);
  AbortBtn->setVisible(Mode != 1);
  CmdBtns[2]->setEnabled(ExchangeEnabled);
  // A main dish brings its photo and recipe along unless the planner says no.
  if (Module.KonShubetsu.str().find("主菜") != std::string::npos) {
    // The class text may hold "主菜" at any position. A box is ticked only if the module has that
    // part, so a main dish without a photo brings just its recipe.
    PhotoCk->setChecked(hasPhoto);
    RecipeCk->setChecked(hasRecipe);
  }
  // The nutrients of the module.
  TSmartEiyouGrid g(SgEiyou);
  // The same Sel goes to both calls, so the item names and the module's values follow one
  // selection.
  EiyouItem2Grid(Sel, g, 0, 1, 1, false);
  TreeEiyou2Grid(Sel, 1, Tree, g, false);
  // The view takes over the loaded tree first; expanding before that would miss the new nodes.
  TvMoj->Sync();
  TvMoj->expandAll();
}

// The module is read twice: into the form's own tree for the preview, and into Target once a
// command is chosen. That keeps Target and its old content untouched on every abort.
int ShowKMojCheck(KonTree& Target, int Mode, const std::string& Name, TcKon& Menu, int SelIndex, int Link,
                  const TEiyouSelRec& Sel, bool& TakeRecipe, bool& TakePhoto) {
  InitMenuRecord(Menu);
  TakeRecipe = false;
  TakePhoto = false;
  const std::string searchText = Mode == 1 ? std::string() : Name;
  if (Link == 0) Link = PickMojSearch(searchText, 0);
  if (Link <= 0) return msAbort;

  // With a KonKind other than 0, position 0 (the root) and -1 (nothing selected) both forbid the
  // exchange, while position 3 allows it. With KonKind 0 it is allowed at any position.
  const bool exchange = !(konSession().KonKind != 0 && SelIndex <= 0);
  KindScope kind;
  TKMojCheckF f;
  f.MojSousaCode = msAbort;
  TcKon module;
  KonLoad2Ctrl(f.Tree, Link, 1, module, 0);
  // A record that could not be read leaves no valid link in the header; the form is then never
  // shown and the answer is the msAbort set above.
  if (module.KonLink <= 0) {
    Menu.KonLink = -1;
    return f.MojSousaCode;
  }
  // The weight is summed from the loaded tree before FormSetup, which gets the header with this
  // total.
  if (KonTreeNode* root = f.Tree.First()) module.TotalGrams = static_cast<float>(TreeRyouSum(*root));
  f.FormSetup(Mode, Name, module, exchange, Sel);

  Dialogs::Request r;
  r.caption = "献立の参照";
  const Dialogs::Answer a = KMojCheckForm.ask(r, &f);
  // This covers a window closed without a button, where the code is still the 0 of showEvent and
  // would otherwise pass for msOk.
  if (a.code != Dialogs::Ok) f.MojSousaCode = msAbort;
  // The abort takes nothing, whatever the boxes show.
  if (f.MojSousaCode < 0) {
    Menu.KonLink = -1;
    return f.MojSousaCode;
  }
  Target.BeginUpdate();
  Target.Clear();
  KonLoad2Ctrl(Target, Link, 1, Menu, 0);
  // The module and its groups show what their foods weigh.
  if (KonTreeNode* root = Target.First()) TreeRyouSum(*root);
  Target.EndUpdate();
  // A disabled box does not count even when ticked, so neither take is true for a part the module
  // lacks.
  TakePhoto = f.PhotoCk->isEnabled() && f.PhotoCk->isChecked();
  TakeRecipe = f.RecipeCk->isEnabled() && f.RecipeCk->isChecked();
  return f.MojSousaCode;
}

// A request without a form, or with a null one, is answered as Cancel, which ShowKMojCheck turns
// into the abort.
Dialogs::Answer KMojCheckPresent(const Dialogs::Request& r) {
  Dialogs::Answer a;
  const auto* form = KMojCheckForm.argsOf(r);
  a.code = form && *form && (*form)->exec() == QDialog::Accepted ? Dialogs::Ok : Dialogs::Cancel;
  return a;
}

// The chosen module arrives in the editor's SubTree and its header in menu. The command is carried
// out first, then the photo and the recipe are taken, each marking the menu as changed.
void MjSousaCall(TKEyFm& Editor, int M, int Link) {
  KonTree& edited = Editor.TEyTvFm1->MinTree;
  KonTreeNode* sel = edited.Selected();
  const std::string name = sel ? sel->Caption : std::string();
  const int selIndex = sel ? edited.AbsoluteIndex(sel) : -1;
  TcKon menu;
  bool takeRecipe = false, takePhoto = false;
  const int code =
      ShowKMojCheck(Editor.TEyTvFm1->SubTree, M, name, menu, selIndex, Link, Editor.Selection(), takeRecipe, takePhoto);
  // The header is kept in the session before the link is tested, so an aborted preview also
  // replaces the previous one, with a link of 0 or -1.
  konSession().SanshouTcKon = menu;
  if (menu.KonLink <= 0) return;
  Editor.MojCbx_Pls(menu.KonName, menu.KonLink);
  switch (code) {
    case msSanshou: {
      TcKon cur = Editor.HeaderRead();
      // The link is carried over from the current record, so the header read from the form cannot
      // change which menu is being edited.
      cur.KonLink = Editor.Current().KonLink;
      Editor.Current() = cur;
      Editor.SanshouOpen();
      break;
    }
    case msAdd:
    case msExchange:
      // The two commands differ only in the third argument, 1 for the exchange and 0 for adding.
      // If the paste is refused, the menu is not marked as changed and nothing is recalculated.
      if (TreeNodePaste(edited, Editor.TEyTvFm1->SubTree, code == msExchange ? 1 : 0, 0, 1)) {
        Editor.KonHenkouFlag = true;
        Editor.Call_EiyouRecalc();
        Editor.TEyTvFm1->TVMin->Sync();
      }
      break;
    default: break;
  }
  // This and the recipe below stand outside the switch, because in mode 2 the code is msOk, which
  // has no case, and the two takes are the whole effect.
  if (takePhoto) {
    const std::string stored = Editor.TEyKFm1->MojPhotoSet(menu.Memo2, Editor.Current());
    Editor.Current().Memo2 = stored;
    Editor.KonHenkouFlag = true;
  }
  if (takeRecipe && !txt::trimSpace(menu.Memo).empty()) {
    QPlainTextEdit* memo = Editor.TEyKFm1->EdKonMemo;
    memo->appendPlainText(sj::toQ(menu.Memo));
    // The record keeps what the memo shows, the module's recipe appended.
    TcKon k = Editor.HeaderRead();
    // Only the recipe is copied from the header just read; the other fields of the current record
    // stay as they are.
    Editor.Current().Memo = k.Memo;
    Editor.KonHenkouFlag = true;
  }
}
