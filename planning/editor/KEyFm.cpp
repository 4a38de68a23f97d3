// The menu editor frame: its set-up, the header and the link label, the
// settings, the nutrient sums and the toolbar's dispatch. Loading and new
// menus are in KEyFmLoad.cpp, saving and deleting in KEyFmSave.cpp, the side
// commands in KEyFmSide.cpp.
#include "planning/editor/KEyFm.h"

#include "core/data/DM2.h"
#include "core/data/Facility.h"
#include "core/seams/Events.h"
#include "core/week/KonDbCal.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/KonZaiLine.h"
#include "core/menus/PTreeVKyu.h"
#include "core/records/KMBKonEiyou.h"
#include "core/nutrients/KonEiy.h"
#include "foundation/controls/FormButtons.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/controls/PColor.h"
#include "foundation/data/NameNumberRow.h"
#include "foundation/grid/PbasicGrid.h"
#include "forms/KonTreeView.h"
#include "foundation/settings/PIni.h"
#include "foundation/grid/SGrid.h"
#include "foundation/dialogs/PMesSelect.h"
#include "core/menus/KDumy.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "planning/editor/EyH.h"
#include "planning/editor/EyK.h"
#include "planning/editor/EyTv.h"
#include "planning/editor/KMojNewMake.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QSignalBlocker>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Row i captions button i, and the same i reaches EyMainMenu as the position, so the rows must
// keep the order of the tb positions switched on there.
struct ToolDef {
  const char* caption;
  const char* hint;
};
constexpr ToolDef kTools[KEyToolCount] = {
    {"新規", "献立新規作成"},
    {"検索", "献立を検索し，現在の献立と入替える"},
    {"参照", "献立を検索し，参照する"},
    {"検索", "ﾓｼﾞｭ-ﾙを検索し，参照する"},
    {"登録", "献立を登録する。"},
    {"削除", "献立を削除する。"},
    {"算定", "当日栄養価算定表"},
};

QString q(std::string_view s) { return sj::toQ(s); }

// Items of a header combo, its text kept.
void comboFill(QComboBox* c, const std::vector<std::string>& items) {
  // Clearing the combo would lose a text already shown, so it is kept and set again with signals
  // blocked, and the refill does not look like an entry. An editable combo keeps even a text
  // missing from items; a fixed list then falls back to its first item.
  const QString keep = c->currentText();
  const QSignalBlocker block(c);
  c->clear();
  for (const std::string& i : items) c->addItem(q(i));
  c->setCurrentText(keep);
}

}  // namespace

TKEyFm::TKEyFm(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("KEyFm1"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(2, 2, 2, 2);

  TopPanel = new QWidget(this);
  auto* top = new QHBoxLayout(TopPanel);
  top->setContentsMargins(0, 0, 0, 0);
  PrintBtn = new QPushButton(q("印刷"), TopPanel);
  MasBtn = new QPushButton(q("ﾏｽﾀ-"), TopPanel);
  ModBtn = new QPushButton(q("Mod"), TopPanel);
  SaveEndBtn = new QPushButton(q("登録"), TopPanel);
  SaveEndBtn->setObjectName(QStringLiteral("SaveEndBtn"));
  SaveEndBtn->setToolTip(q("登録．終了"));
  RetBtn = new QPushButton(q("戻る"), TopPanel);
  RetBtn->setObjectName(QStringLiteral("RetBtn"));
  RetBtn->setToolTip(q("作業終了"));
  MojCBx1 = new QComboBox(TopPanel);
  MojCBx1->setObjectName(QStringLiteral("MojCBx1"));
  MojCBx1->setMinimumWidth(180);
  MojCBx2 = new QComboBox(TopPanel);
  MojCBx2->setObjectName(QStringLiteral("MojCBx2"));
  MojCBx2->setMinimumWidth(180);
  SanshouCk = new QCheckBox(q("参照"), TopPanel);
  for (QWidget* w : {static_cast<QWidget*>(PrintBtn), static_cast<QWidget*>(MasBtn), static_cast<QWidget*>(ModBtn),
                     static_cast<QWidget*>(MojCBx1), static_cast<QWidget*>(MojCBx2), static_cast<QWidget*>(SanshouCk)})
    top->addWidget(w);
  top->addStretch(1);
  top->addWidget(SaveEndBtn);
  top->addWidget(RetBtn);
  outer->addWidget(TopPanel);

  auto* body = new QHBoxLayout;
  ToolBar = new QWidget(this);
  ToolBar->setObjectName(QStringLiteral("ToolBar"));
  auto* tools = new QVBoxLayout(ToolBar);
  tools->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < KEyToolCount; ++i) {
    ToolBtns[i] = new QToolButton(ToolBar);
    ToolBtns[i]->setText(q(kTools[i].caption));
    ToolBtns[i]->setToolTip(q(kTools[i].hint));
    ToolBtns[i]->setMinimumSize(56, 36);
    tools->addWidget(ToolBtns[i]);
    connect(ToolBtns[i], &QToolButton::clicked, this, [this, i] { EyMainMenu(i); });
  }
  tools->addStretch(1);
  body->addWidget(ToolBar);

  TEyTvFm1 = new TEyTvFm(this);
  // The tree frame's mark is taken over in both directions, so a false from its set-up also drops
  // a change the header reported. The header's own hook further down can only raise the flag.
  TEyTvFm1->OnHenkou = [this](bool Changed) { KonHenkouFlag = Changed; };
  body->addWidget(TEyTvFm1, 3);
  auto* right = new QVBoxLayout;
  TEyKFm1 = new TEyKFm(this);
  TEyKFm1->OnHenkou = [this] { KonHenkouFlag = true; };
  TEyHFm1 = new TEyHFm(this);
  // The header keeps to the room it asks for; what the window has more goes
  // to the nutrient rows below it.
  TEyKFm1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  right->addWidget(TEyKFm1);
  right->addWidget(TEyHFm1, 1);
  body->addLayout(right, 2);
  outer->addLayout(body, 1);
  StatusBar1 = new QLabel(this);
  outer->addWidget(StatusBar1);

  connect(SaveEndBtn, &QPushButton::clicked, this, [this] { KonSaveEnd(); });
  connect(RetBtn, &QPushButton::clicked, this, [this] { RetBtnClick(); });
  connect(PrintBtn, &QPushButton::clicked, this, [this] { SideCommand(TKEySide::Print); });
  connect(MasBtn, &QPushButton::clicked, this, [this] { SideCommand(TKEySide::Master); });
  connect(ModBtn, &QPushButton::clicked, this, [this] {
    if (OnModBtn) OnModBtn();
    else SideCommand(TKEySide::Module);
  });
  // The header holds a pointer to the edited tree itself, not a copy, so clearing or refilling
  // MinTree needs no further notice to it.
  TEyKFm1->Tree = &TEyTvFm1->MinTree;
  // With the setting of the basic information, a double click on the name of
  // an open dish below the root starts the module reference on it; a closed
  // one only opens.
  TEyTvFm1->OnTVMinDblClick = [this] {
    KonTreeNode* n = TEyTvFm1->MinTree.Selected();
    if (!facility().KonSeDblClickFlag || TEyTvFm1->LastZone != 1 || !n || !n->Parent() || !n->HasChildren() || !n->Expanded)
      return false;
    // False leaves the double click to the tree frame's own handling, here because no module
    // reference screen is installed.
    if (!screens::mjSousaCall.installed()) return false;
    screens::mjSousaCall(*this, 1, 0);
    // An exchange has put the module in the dish's place.
    if (KonTreeNode* now = TEyTvFm1->MinTree.Selected()) now->Expanded = true;
    // Expanded was set on the node, not in the view, so the view has to be synchronised before it
    // shows the dish open.
    TEyTvFm1->TVMin->Sync();
    if (TEyTvFm1->RecalcNeeded) Call_EiyouRecalc();
    return true;
  };
  TEyTvFm1->EditorCommand = [this](int Command) { TreeEditorCommand(Command); };
  TEyHFm1->OnRyouEnter = [this](const std::string& Typed) { TEyTvFm1->AmountEnter(Typed); };
  TEyTvFm1->OnRecalc = [this] { Call_EiyouRecalc(); };
  // "登録" is hidden while the reference half is open, as in the reference
  // view; closing the half ends that view too.
  TEyTvFm1->OnSanshouShown = [this](bool Open) {
    // When the half closes during the reference view, SanshouClose ends the whole view, hence the
    // early return. Otherwise both store buttons simply follow the half: hidden while open, back
    // when closed.
    if (!Open && sanshou_) {
      SanshouClose();
      return;
    }
    SaveEndBtn->setVisible(!Open);
    ToolBtns[tbSave]->setVisible(!Open);
  };
  TEyTvFm1->OnTVMinChange = [this](KonTreeNode* Node) {
    // A node's sum rescales its branch for a moment, which tells the view
    // again; the selection it restores must not start another sum.
    if (nodeShowing_) return;
    nodeShowing_ = true;
    TEyHFm1->Node2EiyouKA_Call(Node);
    if (TEyTvFm1->RecalcNeeded) Call_EiyouRecalc();
    nodeShowing_ = false;
  };
  sideButtons();
  ButtonsTakeNoEnter(this);  // Enter in the header or the tree prints nothing, opens nothing
}

TKEyFm::~TKEyFm() = default;

// Null when the frame stands in a window that is not a dialog; hostDone then does nothing.
QDialog* TKEyFm::host() const { return qobject_cast<QDialog*>(window()); }

void TKEyFm::hostDone(int Result) {
  if (QDialog* d = host(); d && d != static_cast<const QWidget*>(this)) d->done(Result);
}

// The window's object name picks the section; a nameless window falls back on Mode, so Mode must
// be set before the first call. applySettings and BoundsWrite both ask here, which is why bounds
// are read back from the section they were written to.
std::string TKEyFm::SettingsSection() const {
  const QWidget* w = window();
  QString name = w ? w->objectName() : QString();
  if (name.isEmpty()) name = Mode == 0 ? QStringLiteral("KonMojF") : QStringLiteral("KondayF");
  return sj::fromQ(name);
}

// Each key works alone, and a missing one leaves the present value. With a window at left 100, top
// 100, 800 wide and 600 high, and only Top=20 stored, the result is left 100, top 20, same size.
void TKEyFm::applySettings() {
  const std::string sec = SettingsSection();
  const std::string color = IniReadStr(sec, "Color", "");
  const std::string font = IniReadStr(sec, "FontColor", "");
  TColor c = 0;
  if (!color.empty() && StringToColor(color, c)) colourApply(c, false);
  if (!font.empty() && StringToColor(font, c)) colourApply(c, true);
  if (QWidget* w = window(); w && w != this) {
    QRect r = w->geometry();
    const std::string top = IniReadStr(sec, "Top", ""), left = IniReadStr(sec, "Left", "");
    const std::string width = IniReadStr(sec, "Width", ""), height = IniReadStr(sec, "Height", "");
    if (!top.empty()) r.moveTop(LooseToInt(top));
    if (!left.empty()) r.moveLeft(LooseToInt(left));
    // A width or height of 0 or less is ignored, since it would leave nothing to see; left and top
    // may be negative, as on a screen left of the main one.
    if (!width.empty() && LooseToInt(width) > 0) r.setWidth(LooseToInt(width));
    if (!height.empty() && LooseToInt(height) > 0) r.setHeight(LooseToInt(height));
    w->setGeometry(r);
  }
}

// Writes the same geometry() that applySettings sets, without the window's frame, so the window
// does not creep by the height of its title bar at each opening. A frame that is its own window
// stores nothing.
void TKEyFm::BoundsWrite() {
  const QWidget* w = window();
  if (!w || w == this) return;
  const std::string sec = SettingsSection();
  const QRect r = w->geometry();
  IniWriteStr(sec, "Top", std::to_string(r.top()));
  IniWriteStr(sec, "Left", std::to_string(r.left()));
  IniWriteStr(sec, "Width", std::to_string(r.width()));
  IniWriteStr(sec, "Height", std::to_string(r.height()));
}

void TKEyFm::EyFrameInit(int M) {
  // Mode comes first because the settings section, the tree frame's set-up and the visibilities
  // below all depend on it.
  Mode = M;
  KonSeCheckedGet();
  KonFromWeekFlag = false;
  MojStored = false;
  applySettings();
  // This also reports an unchanged menu through OnHenkou, so KonHenkouFlag starts false for the
  // new session.
  TEyTvFm1->EyTvInit(0, 1, Mode, 1, 0, 0, 1, 0, 1);
  MojCBx1->clear();
  RecentRows.clear();
  // Emptying the recent rows and dropping this mark makes the next FormCreate1 read them from the
  // file again. The resident rows are loaded right here instead.
  recentLoaded_ = false;
  MojCBx1->setVisible(true);
  SanshouCk->setChecked(true);
  SanshouCk->setVisible(Mode == 0);
  ResidentRows = KEyMojListLoad(2);
  listsShow();
  TEyKFm1->Kind = Mode;
  TEyKFm1->KindShow(Mode);
  ModBtn->setText(Mode == 0 ? QStringLiteral("TextR") : QStringLiteral("Mod"));
  ToolBtns[tbSanshou]->setVisible(Mode != 0);
  ToolBtns[tbSantei]->setVisible(true);
  TEyHFm1->ImageE->setVisible(Mode != 0);
  TEyHFm1->ImageS->setVisible(Mode != 0);
  // One selection, taken from the current diet type, serves the nutrient rows, the sums of
  // Call_EiyouRecalc and the tree frame's search preview. Changing it in one place alone would put
  // values beside the wrong item names.
  sel_ = ShokuShEiKoumoku(ShokuShNameOf(dietTypes().CurShokuShNo));
  TEyHFm1->ItemNamesSet(sel_);
  TEyTvFm1->Sel = sel_;
}

// The order matters: EyFrameInit sets the Mode that the blank record takes as its Kind, and the
// display is emptied before FormCreate1 looks for a first node to select.
void TKEyFm::FormCustomInit(int M) {
  EyFrameInit(M);
  TcKon k;
  KonDayDispInit(0, k);
  current_ = k;
  FormScreenInit();
  FormCreate1();
}

// Brings back the store buttons that an open reference half hides, and forgets the reference view
// without running SanshouClose.
void TKEyFm::FormScreenInit() {
  sanshou_ = false;
  ToolBar->setVisible(true);
  SaveEndBtn->setVisible(true);
  ToolBtns[tbSave]->setVisible(true);
}

void TKEyFm::FormCreate1() {
  // An empty maker list is taken as a sign that the basic information is not loaded yet, and the
  // signal asks for it before the combos are filled. The other lists are not tested.
  if (facility().KonMakerList.empty()) emit coreEvents().basicInfoChanged();
  comboFill(TEyKFm1->MakerCmpBox, facility().KonMakerList);
  comboFill(TEyKFm1->ZaishuCmpBox, facility().KonBunruiList);
  comboFill(TEyKFm1->ShokuShuCBox, dietTypes().ShokuShNames);
  // The recent list is read once for the window: rows added while it is open
  // stay until the close writes them.
  if (!recentLoaded_) {
    RecentRows = KEyMojListLoad(1);
    recentLoaded_ = true;
  }
  RecentShow();
  // The selection is made in the tree first and then carried to the view by Sync; an empty tree
  // simply has no selection.
  KonTree& t = TEyTvFm1->MinTree;
  if (KonTreeNode* first = t.First()) t.Select(first);
  TEyTvFm1->TVMin->Sync();
  TEyTvFm1->TVMin->setFocus();
  CursorToControl(TEyTvFm1->TVMin, 1);
  TEyHFm1->SG1Select(2);  // the selected node's column
}

void TKEyFm::FormCustomClose() {
  KonHandoverClear();
  KDumyF().Handover.Clear();
  TEyTvFm1->EyTvClose();
}

// Empties the editor for another menu. Only KeepRef 1 spares the reference tree and its open half;
// any other value clears both and ends the reference view. Menu is reset in place, with Mode as
// its Kind.
void TKEyFm::KonMojDispInit(int KeepRef, TcKon& Menu) {
  InitMenuRecord(Menu);
  Menu.Kind = static_cast<std::uint8_t>(Mode);
  TEyTvFm1->MinTree.Clear();
  if (KeepRef != 1) {
    TEyTvFm1->SubTree.Clear();
    if (TEyTvFm1->SanshouOpened) TEyTvFm1->tvSanshouClose();
    sanshou_ = false;
  }
  // Both loops start at 1, so the heading row and column stay and only the values of the previous
  // menu go.
  for (TSmartGrid* g : {TEyHFm1->SG1, TEyHFm1->SG2})
    for (int r = 1; r < g->RowCount(); ++r)
      for (int c = 1; c < g->ColCount(); ++c) g->SetCells(c, r, "");
  TEyKFm1->EyKFormInit();
}

// Does the same for a day menu and also forgets the last day link, so the emptied editor does not
// carry the link of the menu before it.
void TKEyFm::KonDayDispInit(int KeepRef, TcKon& Menu) {
  KonMojDispInit(KeepRef, Menu);
  KonDayLastLink = 0;
}

int TKEyFm::LinkLabel() const { return LooseToInt(sj::fromQ(TEyKFm1->LinkNoText->text())); }

// The label is itself the place where the link is kept: LinkLabel reads it back from the text.
// Link 57 shows "57", while 0 or a negative link shows nothing.
void TKEyFm::LinkLabelSet(int Link) {
  TEyKFm1->LinkNoText->setText(Link > 0 ? QString::number(Link) : QString());
}

// The record is built from the widgets at each call, not from current_, so header entries not yet
// stored are included.
TcKon TKEyFm::HeaderRead() {
  TcKon k;
  TEyKFm1->Form2TcKon(Mode, k);
  return k;
}

void TKEyFm::HeaderShow(const TcKon& Menu) {
  // The meal list holds the four meals; the simple-menu master's record has a
  // meal text of its own ("簡易"), which must be shown, and read back, too.
  QComboBox* meal = TEyKFm1->AsaYoruCBox;
  // The missing text is added before TcKon2Form selects it, with signals blocked so the new item
  // does not count as an entry. It stays in the list, and findText keeps it from being added
  // twice.
  const QString text = q(Menu.MealText.str());
  if (!text.isEmpty() && meal->findText(text) < 0) {
    const QSignalBlocker block(meal);
    meal->addItem(text);
  }
  TEyKFm1->TcKon2Form(Menu);
  if (Menu.KonLink <= 0) LinkLabelSet(0);  // a menu never stored shows no link
}

// TreeEiyouDisp fills both grids and the weight text in one pass over the edited tree and returns
// the sum, which the chart reuses.
void TKEyFm::Call_EiyouRecalc() {
  std::string weight;
  TSmartEiyouGrid items(TEyHFm1->SG1), groups(TEyHFm1->SG2);
  const TEiyouRec sum = TreeEiyouDisp(sel_, 1, TEyTvFm1->MinTree, items, weight, groups);
  TEyKFm1->StMgr->setText(q(weight));
  // The chart needs the menu type and meal from the header, so it is drawn for neither modules
  // (Mode 0) nor the simple-menu master.
  if (!KaniMasFlag && Mode != 0) {
    const TcKon k = HeaderRead();
    TEyHFm1->Eiyou_Chart_Call(k.KonShubetsu, k.MealText, sum);
  }
  // Cleared last: the selection and double-click hooks test this mark and would otherwise sum the
  // same tree again.
  TEyTvFm1->RecalcNeeded = false;
}

void TKEyFm::EyMainMenu(int Position) {
  // The position is taken before the command runs, because a command may open windows and move the
  // mouse; it is put back afterwards.
  const QPoint at = QCursor::pos();
  switch (Position) {
    case tbNew: TBkonNewClick(); break;
    case tbSearch: TBkonSearchClick(); break;
    case tbSanshou:
      // The button is hidden in Mode 0 already, but the position can also be passed in directly,
      // so the mode is tested again.
      if (Mode != 0) TBkonWeekSeClick();
      break;
    case tbMojSearch: TBkonMjSousaClick(); break;
    case tbSave:
      // A module goes through TBkonSaveClick, while a day menu takes the same KonSaveEnd as the
      // button in the top panel.
      if (Mode == 0) TBkonSaveClick();
      else KonSaveEnd();
      break;
    case tbDelete: TBkonDeleteClick(); break;
    case tbSantei:
      SanteiPopup();
      break;
    default: break;
  }
  RestoreCursorPos(at);
  TEyKFm1->Sg1->viewport()->update();
}
