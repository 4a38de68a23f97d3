/*
 * Runs the module search dialog: one resident window that gathers conditions, queries the module
 * table and hands the rows to its result pane. The entry routines set the mode and title and clear
 * the pane's pick, then show the window and read the pick or the ticked rows back, so they share
 * it through residentForms(). The condition controls lead to KMojSearch, which packs them into a
 * key and queries only when that key differs from the last one. The text of the class box is the
 * master for the class tree: the marks are rebuilt from it, and a double-click in the tree writes
 * its result back there. The window outlives its closing, so conditions, rows and the last row are
 * still there at the next opening.
 */
#include "planning/search/kSeKon.h"

#include <algorithm>
#include <cmath>

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/menus/KonValFanc.h"
#include "core/seams/Events.h"
#include "core/week/KonDbCal.h"
#include "foundation/basic/DbErrorText.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/text/QtDate.h"
#include "foundation/controls/CtrlsEx.h"
#include "foundation/controls/FormButtons.h"
#include "foundation/controls/NewCtrls.h"
#include "foundation/controls/PColor.h"
#include "foundation/data/NameNumberRow.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "planning/pickers/kBunrui.h"
#include "planning/seams/ResidentForms.h"
#include "planning/search/MDisp.h"
#include "platform/Text.h"

namespace {

constexpr const char* kSection = "kSeKonF";
constexpr const char* kTitle = "献立Modの検索";
constexpr const char* kPhotoTitle = "献立Modの画像の設定";
constexpr std::uint32_t kComboNormal = 0xFFDBC8;
constexpr std::uint32_t kComboBusy = 0xFF00FF;  // fuchsia while the search runs

// These strings serve both as the tab captions and as the KanaTab value of the search key, picked
// by tab index, so a change here changes what is searched for as well as what is shown.
constexpr const char* kKanaTabs[] = {"全", "ｱ", "ｶ", "ｻ", "ﾀ", "ﾅ", "ﾊ", "ﾏ", "ﾔ", "ﾗ", "ﾜ"};
// The position in this list is the Preset number handed to KikanStartDate, so the order has to
// agree with that routine: entry 0 is the whole range, entry 2 one week.
constexpr const char* kPresets[] = {"全て", "1日", "1週間", "1ヶ月", "3ヶ月", "6ヶ月", "1年"};
constexpr const char* kDesignClasses[] = {"肉,主菜,大皿", "肉,副菜,中皿", "魚,主菜,大皿", "魚,副菜,中皿",
                                          "野菜,主菜,大皿", "野菜,副菜,中皿", "野菜,副菜,小皿"};

// Both palette roles are set so that the edit field and the button part take the same colour
// whichever of them the style paints with.
void comboColour(QComboBox* box, std::uint32_t bgr) {
  QPalette p = box->palette();
  p.setColor(QPalette::Base, ColorToQ(bgr));
  p.setColor(QPalette::Button, ColorToQ(bgr));
  box->setPalette(p);
}

// NoInsert keeps Qt from adding the typed text on Enter by itself; historyPush alone decides what
// enters the list and where.
QComboBox* historyCombo(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  return c;
}

// Empty or non-numeric text converts to 0 and a negative number is raised to 0, so a cleared cost
// field and one holding "0" give the same search key.
int yenOf(const QLineEdit* e) { return std::max(0, e->text().trimmed().toInt()); }

// Shows the search in a mode with a title: the module picked in its pane
// (link 0 when none).
TKonSearchResult showSearch(int mode, const char* title) {
  if (!residentForms().kSeKonF) return {};
  // The window is resident and still holds the pick of its last use. Without this a close with no
  // pick would return that old module instead of link 0. Mode and Title must also be set before
  // the window is asked for, because FormActivate reads them while it is being shown.
  residentForms().kSeKonF->TMDispFm1->Picked = {};
  residentForms().kSeKonF->Mode = mode;
  residentForms().kSeKonF->Title = title;
  Dialogs::Request r;
  r.caption = "献立ﾓｼﾞｭ-ﾙ検索";
  return kSeKonForm.resultOf(kSeKonForm.ask(r, residentForms().kSeKonF));
}

}  // namespace

// Works on whole days: a Last of 45000.75 counts as 45000 for both arguments, so the time of day
// never shifts the start date.
TDateTime MojPresetFirstDate(int Preset, TDateTime Last) {
  return KikanStartDate(Preset, std::floor(Last), std::floor(Last));
}

// ---------------------------------------------------------------- entry routines

TcKon PickMojTree(KonTree& TreeView, int Option, int Flag) {
  (void)Flag;
  TcKon out;
  // The record is initialised before the search, so a caller gets a clean empty menu record back
  // when nothing is picked.
  InitMenuRecord(out);
  const TKonSearchResult r = showSearch(MDispPick, kTitle);
  if (r.Link <= 0) return out;
  KonLoad2Ctrl(TreeView, r.Link, Option, out, 0);
  return out;
}

std::string PickMojName(const std::string& Text) {
  const TKonSearchResult r = showSearch(MDispPick, kTitle);
  if (r.Link <= 0) return Text;
  return Text + " " + r.Name;
}

// The name goes into the condition box and stays there after the call. Any mode other than
// MDispPhoto is treated as a plain pick, so a request for MDispTicks shows the pick window; sets
// are fetched through PickMojList.
TKonSearchResult PickMojNamed(const std::string& Name, int Mode) {
  if (residentForms().kSeKonF) residentForms().kSeKonF->CBoxMojName->setEditText(sj::toQ(Name));
  return showSearch(Mode == MDispPhoto ? MDispPhoto : MDispPick, Mode == MDispPhoto ? kPhotoTitle : kTitle);
}

int PickMojSearch(const std::string& Name, int Mode) { return PickMojNamed(Name, Mode).Link; }

// Returns name and link joined by a comma, for example "Curry,1234", or an empty string when
// nothing was picked.
std::string PickMojText(const std::string& Spare) {
  (void)Spare;
  const TKonSearchResult r = showSearch(MDispPick, kTitle);
  if (r.Link <= 0) return {};
  return txt::format("%s,%d", r.Name.c_str(), r.Link);
}

// The class conditions are set and searched before the window appears. An empty class text leaves
// the conditions of the last use in place.
TKonSearchResult PickMojByClass(const std::string& ClassText) {
  if (residentForms().kSeKonF && !ClassText.empty()) residentForms().kSeKonF->KonShuBetuSearchSet(ClassText);
  return showSearch(MDispPick, kTitle);
}

// Fetches a ticked set instead of a single pick. Title is read as the window title and, on success
// only, overwritten with a summary of the conditions; on false List is empty and Title is
// unchanged.
bool PickMojList(int Mode, std::vector<std::string>& List, std::string& Title) {
  List.clear();
  const std::string title = Title;
  if (!residentForms().kSeKonF) return false;
  residentForms().kSeKonF->Title = title;
  residentForms().kSeKonF->TMDispFm1->Picked = {};
  residentForms().kSeKonF->Mode = Mode;
  Dialogs::Request r;
  r.caption = "献立ﾓｼﾞｭ-ﾙ検索";
  // Ignore is the one closing code that counts as a finished selection; every other way out of the
  // window returns false.
  if (kSeKonForm.ask(r, residentForms().kSeKonF).code != Dialogs::Ignore) return false;
  const TMojSearchKey k = residentForms().kSeKonF->ConditionKey();
  // The author is right-aligned in ten places, so "abc" is preceded by seven blanks inside the
  // brackets. The key is read from the controls after closing, which works because the window and
  // its conditions stay alive.
  Title = txt::format("%s (%s)-[%10s]", k.ClassText.c_str(), k.KanaTab.c_str(), k.Author.c_str());
  List = residentForms().kSeKonF->TMDispFm1->CheckedLines(0);
  return true;
}

// ---------------------------------------------------------------- the form

TkSeKonF::TkSeKonF(QWidget* parent) : QDialog(parent) {
  setObjectName(QString::fromLatin1(kSection));
  setWindowTitle(sj::toQ("献立ﾓｼﾞｭ-ﾙ検索"));
  resize(920, 667);

  MaxLb = new QLabel(this);
  MaxLb->setObjectName(QStringLiteral("MaxLb"));
  SeTaitLb = new QLabel(this);
  SeTaitLb->setObjectName(QStringLiteral("SeTaitLb"));
  QFont tf = SeTaitLb->font();
  tf.setPointSize(tf.pointSize() + 3);
  tf.setBold(true);
  SeTaitLb->setFont(tf);
  HelpBtn = NamedButton(this, "HelpBtn", "Help");
  RetBtn = NamedButton(this, "RetBtn", "戻る");

  CBoxBunrui = new QComboBox(this);
  CBoxBunrui->setObjectName(QStringLiteral("CBoxBunrui"));
  CBoxBunrui->setEditable(true);
  CBoxBunrui->setInsertPolicy(QComboBox::NoInsert);
  // Built-in classes, used until SysParaPush brings a list that is not empty.
  for (const char* c : kDesignClasses) CBoxBunrui->addItem(sj::toQ(c));
  // Adding the first item to an empty combo selects it; going back to -1 empties the edit text, so
  // the first search starts without a class condition.
  CBoxBunrui->setCurrentIndex(-1);
  comboColour(CBoxBunrui, kComboNormal);
  TreeClear0Btn = NamedButton(this, "TreeClear0Btn", "C", "分類をｸﾘｱするが、再検索はしない、（ﾏｳｽの右ｸﾘｯｸﾝ）");
  TreeOpenBtn = NamedButton(this, "TreeOpenBtn", "O", "開きます。");
  TreeCloseBtn = NamedButton(this, "TreeCloseBtn", "S", "閉じます。");
  TreeClearBtn = NamedButton(this, "TreeClearBtn", "ｸﾘｱ", "分類をｸﾘｱして、再検索する");
  for (QPushButton* b : {TreeClear0Btn, TreeOpenBtn, TreeCloseBtn}) b->setMaximumWidth(28);
  KonTreeView = new QTreeWidget(this);
  KonTreeView->setObjectName(QStringLiteral("KonTreeView"));
  KonTreeView->setHeaderHidden(true);
  KonTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A double-click on a leaf toggles its mark in KonTreeViewSE1, so it must not also expand or
  // collapse the branch.
  KonTreeView->setExpandsOnDoubleClick(false);
  KonTreeView->setContextMenuPolicy(Qt::CustomContextMenu);
  KonTreeView->installEventFilter(this);
  BunruiTreeFill(KonTreeView, BunruiDesignTree());

  CBoxMojName = historyCombo(this, "CBoxMojName");
  CBoxMemo = historyCombo(this, "CBoxMemo");
  CBoxMaker = new QComboBox(this);
  CBoxMaker->setObjectName(QStringLiteral("CBoxMaker"));
  CBoxMaker->setEditable(true);
  CBoxMaker->setInsertPolicy(QComboBox::NoInsert);
  ZairyouHi_L = new QLineEdit(this);
  ZairyouHi_L->setObjectName(QStringLiteral("ZairyouHi_L"));
  ZairyouHi_H = new QLineEdit(this);
  ZairyouHi_H->setObjectName(QStringLiteral("ZairyouHi_H"));
  for (QLineEdit* e : {ZairyouHi_L, ZairyouHi_H}) {
    e->setValidator(new QIntValidator(0, 99999999, e));
    e->setMaximumWidth(70);
  }
  fromDayDTP = new QDateEdit(this);
  fromDayDTP->setObjectName(QStringLiteral("fromDayDTP"));
  toDayDTP = new QDateEdit(this);
  toDayDTP->setObjectName(QStringLiteral("toDayDTP"));
  for (QDateEdit* d : {fromDayDTP, toDayDTP}) {
    d->setDisplayFormat(QStringLiteral("yy/MM/dd"));
    d->setCalendarPopup(true);
  }
  MDaySetCbx = new QComboBox(this);
  MDaySetCbx->setObjectName(QStringLiteral("MDaySetCbx"));
  for (const char* p : kPresets) MDaySetCbx->addItem(sj::toQ(p));
  SearchBtn = NamedButton(this, "SearchBtn", "再検索", "設定条件で検索を開始します。");
  ClearAllBtn = NamedButton(this, "ClearAllBtn", "ｵｰﾙｸﾘｱ", "全ての条件をｸﾘｱ");
  ClearMemoBtn = NamedButton(this, "ClearMemoBtn", "Memo.C");
  ClearMakerBtn = NamedButton(this, "ClearMakerBtn", "作成者.C");
  ClearDayBtn = NamedButton(this, "ClearDayBtn", "作成日.C");
  ClearCostBtn = NamedButton(this, "ClearCostBtn", "材料費.C", "材料費条件をｸﾘｱ-");
  ClearNameBtn = NamedButton(this, "ClearNameBtn", "献立名.C", "献立名.条件をｸﾘｱ-");

  TabControlEx1 = new TTabControlEx(this);
  TabControlEx1->setObjectName(QStringLiteral("TabControlEx1"));
  for (const char* k : kKanaTabs) TabControlEx1->addTab(sj::toQ(k));
  // One pane serves all the kana tabs. Changing the tab does not switch panes but runs a search
  // whose rows replace those shown.
  TMDispFm1 = new TMDispFm(TabControlEx1->Client());
  TMDispFm1->setObjectName(QStringLiteral("TMDispFm1"));
  auto* clientLay = new QVBoxLayout(TabControlEx1->Client());
  clientLay->setContentsMargins(0, 0, 0, 0);
  clientLay->addWidget(TMDispFm1);
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  StatusBar2 = new QStatusBar(this);
  StatusBar2->setObjectName(QStringLiteral("StatusBar2"));
  StatusBar2->setSizeGripEnabled(false);

  // Layout: the title bar, the class tree on the left, conditions over the tabs.
  auto* top = new QHBoxLayout;
  top->addWidget(MaxLb);
  top->addSpacing(12);
  top->addWidget(SeTaitLb, 1);
  top->addWidget(HelpBtn);
  top->addWidget(RetBtn);
  auto* treeBtns = new QHBoxLayout;
  for (QPushButton* b : {TreeClear0Btn, TreeOpenBtn, TreeCloseBtn, TreeClearBtn}) treeBtns->addWidget(b);
  auto* left = new QVBoxLayout;
  left->addWidget(CBoxBunrui);
  left->addLayout(treeBtns);
  left->addWidget(KonTreeView, 1);
  auto* cond1 = new QHBoxLayout;
  auto label = [this](const char* t) { return new QLabel(sj::toQ(t), this); };
  cond1->addWidget(label("献立名"));
  cond1->addWidget(CBoxMojName, 2);
  cond1->addWidget(ClearNameBtn);
  cond1->addWidget(label("Memo"));
  cond1->addWidget(CBoxMemo, 2);
  cond1->addWidget(ClearMemoBtn);
  cond1->addWidget(label("作成者"));
  cond1->addWidget(CBoxMaker, 1);
  cond1->addWidget(ClearMakerBtn);
  auto* cond2 = new QHBoxLayout;
  cond2->addWidget(label("材料費"));
  cond2->addWidget(ZairyouHi_L);
  cond2->addWidget(label("～"));
  cond2->addWidget(ZairyouHi_H);
  cond2->addWidget(ClearCostBtn);
  cond2->addWidget(label("作成日"));
  cond2->addWidget(fromDayDTP);
  cond2->addWidget(label("～"));
  cond2->addWidget(toDayDTP);
  cond2->addWidget(MDaySetCbx);
  cond2->addWidget(ClearDayBtn);
  cond2->addStretch();
  cond2->addWidget(ClearAllBtn);
  cond2->addWidget(SearchBtn);
  auto* right = new QVBoxLayout;
  right->addLayout(cond1);
  right->addLayout(cond2);
  right->addWidget(TabControlEx1, 1);
  auto* body = new QHBoxLayout;
  body->addLayout(left, 0);
  body->addLayout(right, 1);
  KonTreeView->setMinimumWidth(180);
  auto* box = new QVBoxLayout(this);
  box->addLayout(top);
  box->addLayout(body, 1);
  box->addWidget(StatusBar2);
  box->addWidget(StatusBar1);

  // FormCreate: the placement, the dates of the cleared window, no row yet.
  place_ = new TWinPlace(this);
  place_->Restore();
  {
    const QSignalBlocker b1(fromDayDTP), b2(toDayDTP), b3(MDaySetCbx);
    fromDayDTP->setDate(DateToQ(OldestDate));
    toDayDTP->setDate(DateToQ(Today()));
    MDaySetCbx->setCurrentIndex(0);
  }

  // The connections are made after the controls hold their starting values, so building the window
  // runs no search; the first one waits for FormActivate or for an entry routine that sets
  // conditions.
  connect(RetBtn, &QPushButton::clicked, this, [this] { done(Dialogs::Abort); });
  connect(HelpBtn, &QPushButton::clicked, this, [] { ShowHelpKey("献立Modの検索"); });
  connect(SearchBtn, &QPushButton::clicked, this, [this] { KMojSearch(); });
  connect(ClearAllBtn, &QPushButton::clicked, this, &TkSeKonF::ClearAllBtnClick);
  connect(ClearMemoBtn, &QPushButton::clicked, this, &TkSeKonF::ClearMemoBtnClick);
  connect(ClearMakerBtn, &QPushButton::clicked, this, &TkSeKonF::ClearMakerBtnClick);
  connect(ClearDayBtn, &QPushButton::clicked, this, &TkSeKonF::ClearDaySet);
  connect(ClearCostBtn, &QPushButton::clicked, this, &TkSeKonF::ClearCostBtnClick);
  connect(ClearNameBtn, &QPushButton::clicked, this, &TkSeKonF::ClearNameBtnClick);
  connect(TreeClearBtn, &QPushButton::clicked, this, &TkSeKonF::TreeClearBtnClick);
  connect(TreeClear0Btn, &QPushButton::clicked, this, &TkSeKonF::TreeClear0BtnClick);
  connect(TreeOpenBtn, &QPushButton::clicked, this, &TkSeKonF::TreeOpenBtnClick);
  connect(TreeCloseBtn, &QPushButton::clicked, this, &TkSeKonF::TreeCloseBtnClick);
  // A right-click acts like the "C" button: the class is cleared but no search follows.
  connect(KonTreeView, &QWidget::customContextMenuRequested, this, [this] { TreeClear0BtnClick(); });
  // A single click only selects; the view tells a double-click apart itself.
  connect(KonTreeView, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { KonTreeViewSE1(item); });
  // activated comes only from a choice by the user, so code may call setEditText on this box
  // without starting a search. After a choice the focus moves to the result list.
  connect(CBoxBunrui, qOverload<int>(&QComboBox::activated), this, [this] {
    KboxChange();
    TabControlEx1->setTabIndex(TabControlEx1->TabIndex());
    TMDispFm1->PageEx->setCurrentIndex(MDispPageList);
    TMDispFm1->Lv2->setFocus();
  });
  // This signal fires at each typed character and also when code changes the text. That is why
  // code that sets the author wraps the box in a QSignalBlocker. The name and memo boxes have no
  // such connection and are searched on Enter.
  connect(CBoxMaker, &QComboBox::currentTextChanged, this, [this] { KMojSearch(); });
  connect(fromDayDTP, &QDateEdit::dateChanged, this, [this] { KMojSearch(); });
  connect(toDayDTP, &QDateEdit::dateChanged, this, [this] { KMojSearch(); });
  connect(MDaySetCbx, qOverload<int>(&QComboBox::activated), this, &TkSeKonF::MDaySetCbxChange);
  connect(TabControlEx1, &TTabControlEx::OnChange, this, [this](int) { KMojSearch(); });
  // An editable combo keeps the focus and hands its keys to its line edit
  // past any filter: Enter is taken at the combo.
  for (QComboBox* c : {CBoxMojName, CBoxMemo, CBoxBunrui, CBoxMaker}) {
    c->installEventFilter(this);
    c->lineEdit()->installEventFilter(this);
  }
  for (QLineEdit* e : {ZairyouHi_L, ZairyouHi_H}) e->installEventFilter(this);
  TMDispFm1->PageEx->installEventFilter(this);

  residentForms().kSeKonF = this;
  // Any change of the modules: the next opening searches again.
  connect(&coreEvents(), &CoreEvents::modulesChanged, this, [this] { MojHenkouFlag = true; });
}

TkSeKonF::~TkSeKonF() {
  // The shared pointer is cleared only when it still refers to this window, so destroying one
  // instance does not unregister another that has taken its place.
  if (residentForms().kSeKonF == this) residentForms().kSeKonF = nullptr;
}

// Only sets a flag; the search itself is put off until FormActivate runs at the next opening.
void MojSearchAgain() {
  if (residentForms().kSeKonF) residentForms().kSeKonF->MojHenkouFlag = true;
}

Dialogs::Answer TkSeKonF::Present(const Dialogs::Request& r) {
  Dialogs::Answer a;
  a.code = Dialogs::Cancel;
  TkSeKonF* const* form = kSeKonForm.argsOf(r);
  // A request that carries no form is answered with Cancel and an empty result instead of being
  // run.
  if (!form || !*form) return a;
  a.code = (*form)->exec();
  a.result = (*form)->Result();
  return a;
}

TKonSearchResult TkSeKonF::Result() const { return TMDispFm1->Picked; }

// Takes over new master lists. A list that arrives empty leaves the present one alone, and the
// text the user has typed is kept across each refill, because clearing and refilling a combo would
// otherwise replace it with the first item.
void TkSeKonF::SysParaPush(const TBasicInfoPush& Push) {
  if (!Push.Authors.empty()) {
    const QSignalBlocker b(CBoxMaker);
    const QString cur = CBoxMaker->currentText();
    CBoxMaker->clear();
    for (const std::string& a : Push.Authors) CBoxMaker->addItem(sj::toQ(a));
    CBoxMaker->setEditText(cur);
  }
  if (!Push.DishClasses.empty()) {
    const QString cur = CBoxBunrui->currentText();
    CBoxBunrui->clear();
    for (const std::string& c : Push.DishClasses) CBoxBunrui->addItem(sj::toQ(c));
    CBoxBunrui->setEditText(cur);
  }
  if (!Push.ClassTree.empty()) {
    BunruiTreeFromLines(KonTreeView, Push.ClassTree);
    // The sets hold node positions of the old tree, which mean nothing in the new one.
    groupSets_.clear();
  }
}

void TkSeKonF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormActivate();
}

// Accepting and rejecting a QDialog both end here, so this one place covers every way of closing.
// FormClose goes first, while the pane still has its current row and columns to save.
void TkSeKonF::done(int r) {
  FormClose();
  QDialog::done(r);
}

void TkSeKonF::FormActivate() {
  // The pane stays hidden until its mode and rows are ready, so the user does not see it being
  // rebuilt.
  TMDispFm1->setVisible(false);
  SeTaitLb->setText(sj::toQ(Title));
  // Has to come before any search below, since the kind and mode decide how the pane sets itself
  // up for the rows.
  TMDispFm1->MDispInit(this, 0, MaxLb, StatusBar1, Mode);
  // The first opening always asks for a search. Later ones keep the rows already listed unless the
  // modules have changed in the meantime.
  if (!opened_) {
    TMDispFm1->Picked = {};
    TMDispFm1->Lv2->setEnabled(false);
    KboxChange();
    TMDispFm1->Lv2->setEnabled(true);
    opened_ = true;
    MojHenkouFlag = false;
    KonTreeView->setAutoExpandDelay(-1);
    lastRow_ = -1;
  } else if (MojHenkouFlag) {
    // A module was saved or deleted since: the same conditions find other rows.
    keySet_ = false;
    KboxChange();
  }
  // Puts the cursor back on the row that was current at the last closing; -1 means there was none.
  // Other pages than the list are left as they are.
  if (TMDispFm1->PageEx->currentIndex() == MDispPageList && lastRow_ >= 0)
    TMDispFm1->PageSelect(MDispPageList, lastRow_);
  TMDispFm1->setVisible(true);
}

void TkSeKonF::FormClose() {
  // Read before MDispClose ends the pane's session; FormActivate uses it at the next opening.
  lastRow_ = TMDispFm1->CurrentRow();
  TMDispFm1->LV2ColumSave();
  place_->Save();
  TMDispFm1->MDispClose();
}

bool TkSeKonF::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter in a condition runs the search; it never reaches a button.
      QObject* box = watched;
      // The key may arrive at the combo or at its line edit, as both are filtered. Reducing the
      // two to the line edit lets one comparison serve for both.
      if (auto* c = qobject_cast<QComboBox*>(watched); c && c->lineEdit()) box = c->lineEdit();
      if (box == CBoxMojName->lineEdit()) historyPush(CBoxMojName);
      else if (box == CBoxMemo->lineEdit()) historyPush(CBoxMemo);
      else if (box == CBoxBunrui->lineEdit()) {
        // The class text also drives the tree marks, so it goes through KboxChange, which searches
        // itself; the common search below is skipped.
        KboxChange();
        return true;
      } else if (box != ZairyouHi_L && box != ZairyouHi_H && box != CBoxMaker->lineEdit()) {
        // Enter on the tree or the result pages is no condition and goes on to its normal
        // handling.
        return QDialog::eventFilter(watched, e);
      }
      KMojSearch();
      return true;
    }
  }
  if (watched == KonTreeView && e->type() == QEvent::FocusIn)
    StatusBar2->showMessage(sj::toQ("　分類項目の上でﾀﾞﾌﾞﾙｸﾘｯｸ＝検索実行　右ｸﾘｯｸで検索条件ｸﾘｱ-"));
  // QEvent::Enter is the mouse pointer moving over the pages, not the Enter key. The hint depends
  // on the mode because a double-click replaces a photo in one and picks a module in the other.
  if (watched == TMDispFm1->PageEx && e->type() == QEvent::Enter)
    StatusBar2->showMessage(sj::toQ(Mode == MDispPhoto
                                        ? "「献立写真の上でﾀﾞﾌﾞﾙｸﾘｯｸで画像の差し替え可。」「Ctrl+Deleteキ－で画像削除」"
                                        : "　使用したい献立Ｍｏｄの上でﾀﾞﾌﾞﾙｸﾘｯｸで選択されます"));
  return QDialog::eventFilter(watched, e);
}

// Keeps the list newest first without duplicates: pushing "a" onto b, a gives a, b. Empty text is
// not stored. The text is copied before the list is touched because removing or inserting items
// can change what the box shows.
void TkSeKonF::historyPush(QComboBox* box) {
  const QString text = box->currentText();
  if (text.isEmpty()) return;
  const QSignalBlocker b(box);
  const int at = box->findText(text);
  if (at >= 0) box->removeItem(at);
  box->insertItem(0, text);
  box->setCurrentIndex(0);
  box->setEditText(text);
}

// Reads all conditions from the controls into one comparable value. A tab index outside the list
// falls back to "全", and both dates are cut to whole days so that a time of day cannot make two
// equal searches look different.
TMojSearchKey TkSeKonF::ConditionKey() const {
  TMojSearchKey k;
  k.NamePart = sj::fromQ(CBoxMojName->currentText());
  k.ClassText = sj::fromQ(CBoxBunrui->currentText());
  const int tab = TabControlEx1->TabIndex();
  k.KanaTab = tab >= 0 && tab < static_cast<int>(std::size(kKanaTabs)) ? kKanaTabs[tab] : "全";
  k.MemoPart = sj::fromQ(CBoxMemo->currentText());
  k.Author = sj::fromQ(CBoxMaker->currentText());
  k.CostLow = yenOf(ZairyouHi_L);
  k.CostHigh = yenOf(ZairyouHi_H);
  k.First = std::floor(DateFromQ(fromDayDTP->date()));
  k.Last = std::floor(DateFromQ(toDayDTP->date()));
  return k;
}

void TkSeKonF::KMojSearch() {
  const TMojSearchKey key = ConditionKey();
  // Several controls can report the same change and the tools call this freely, so an unchanged
  // key ends here. To force a new query with the same conditions, keySet_ must be set to false
  // first, as FormActivate does.
  if (keySet_ && key == lastKey_) return;
  lastKey_ = key;
  keySet_ = true;
  ++SearchCount;
  comboColour(CBoxBunrui, kComboBusy);
  std::vector<TMDispRow> rows;
  try {
    db::Table& t = KonMasterTable(0);
    std::vector<TKonSeRec> recs;
    KonSearchRecs(t, key.NamePart, key.ClassText, key.KanaTab, key.MemoPart, key.Author,
                  Currency::FromDouble(key.CostLow), Currency::FromDouble(key.CostHigh), key.First, key.Last, recs);
    rows.reserve(recs.size());
    for (const TKonSeRec& r : recs) {
      // Link 0 stands for "nothing picked" in the results, so a record without a positive link
      // could never be returned as a pick.
      if (r.Link <= 0) continue;
      TMDispRow row;
      row.Caption = r.Name.str();
      row.SubItems = {r.Author.str(), std::to_string(r.Link), DateText(2, r.Date), r.Photo.str(), r.Category.str()};
      row.Link = r.Link;
      row.Date = r.Date;
      // Class numbers start at 1 and icons at 0: class 3 takes icon 2, and class 0 or below gets
      // -1, no icon.
      row.Icon = r.ClassNo > 0 ? r.ClassNo - 1 : -1;
      row.Photo = r.Photo.str();
      rows.push_back(std::move(row));
    }
  } catch (const std::exception& e) {
    ShowWarningBox(DbErrorText(e, "献立ﾓｼﾞｭ-ﾙの検索ができません。"));
  }
  // Runs after a failed query too, with the rows gathered until then, so the pane does not go on
  // showing the rows of the earlier conditions. The normal colour is restored on that path as
  // well.
  TMDispFm1->RowsSet(std::move(rows));
  comboColour(CBoxBunrui, kComboNormal);
}

// Use this rather than KMojSearch after the class text has changed: it brings the tree marks in
// line with the text and then searches.
void TkSeKonF::KboxChange() {
  BunruiTextMark(KonTreeView, sj::fromQ(CBoxBunrui->currentText()));
  KMojSearch();
  MojHenkouFlag = false;
}

// Toggles the class leaf that was double-clicked and turns the marks back into the class text.
// Groups themselves have no parent and are ignored. If a group's set is {4}, a double-click on
// leaf 6 unmarks 4 and leaves {6}; a second one on 6 unmarks it and leaves the set empty.
void TkSeKonF::KonTreeViewSE1(QTreeWidgetItem* Leaf) {
  if (!Leaf || !Leaf->parent()) return;
  QTreeWidgetItem* group = Leaf->parent();
  const int g = KonTreeView->indexOfTopLevelItem(group);
  if (g < 0) return;
  // The marks stand for the class text shown (the picker shares them).
  BunruiTextMark(KonTreeView, sj::fromQ(CBoxBunrui->currentText()));
  const auto nodes = BunruiNodes(KonTreeView);
  const int n = static_cast<int>(std::find(nodes.begin(), nodes.end(), Leaf) - nodes.begin());
  // std::find gives the end position for a leaf that is not among the nodes; toggling that number
  // would go beyond them.
  if (n >= static_cast<int>(nodes.size())) return;
  // The sets are emptied by the clear buttons and by a new tree, so the list grows here as far as
  // the group needs.
  if (static_cast<int>(groupSets_.size()) <= g) groupSets_.resize(static_cast<std::size_t>(g) + 1);
  std::vector<int>& set = groupSets_[static_cast<std::size_t>(g)];
  // One leaf per group: the one marked before in this group gives way.
  if (!set.empty()) {
    const int lowest = *std::min_element(set.begin(), set.end());
    // When the marked leaf is the one clicked it must stay marked at this point, otherwise the
    // toggle below would switch it on again instead of off.
    if (lowest != n) {
      set.erase(std::find(set.begin(), set.end(), lowest));
      BunruiUnmark(lowest);
    }
  }
  const bool mark = BunruiMarkToggle(n, static_cast<int>(nodes.size()));
  const auto at = std::find(set.begin(), set.end(), n);
  if (mark && at == set.end()) set.push_back(n);
  if (!mark && at != set.end()) set.erase(at);
  // The marks become text, and the text is then applied to the tree again, so the box, the marks
  // and the search that follows agree.
  const std::string text = BunruiMarkText(KonTreeView);
  CBoxBunrui->setEditText(sj::toQ(text));
  BunruiTextMark(KonTreeView, text);
  KMojSearch();
}

// Prepares a search by class alone: costs, name, memo and author are emptied, while the dates and
// the kana tab keep their values. The author box is blocked because its change would otherwise
// search with half of the conditions set.
void TkSeKonF::KonShuBetuSearchSet(const std::string& ClassText) {
  ZairyouHi_L->setText(QStringLiteral("0"));
  ZairyouHi_H->setText(QStringLiteral("0"));
  {
    const QSignalBlocker b(CBoxMaker);
    CBoxMojName->setEditText(QString());
    CBoxMemo->setEditText(QString());
    CBoxMaker->setEditText(QString());
  }
  CBoxBunrui->setEditText(sj::toQ(ClassText));
  KboxChange();
  // Must follow KboxChange, which sets the marks that are read here.
  TViewSelectToTvck20();
}

// Rebuilds the per-group sets from the marks in the tree, so the next double-click knows which
// leaf has to give way. With node 2 marked in group 0 and node 7 in group 1 the sets become {2}
// and {7}.
void TkSeKonF::TViewSelectToTvck20() {
  groupSets_.assign(static_cast<std::size_t>(KonTreeView->topLevelItemCount()), {});
  const auto nodes = BunruiNodes(KonTreeView);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (!BunruiMarked(static_cast<int>(i)) || !nodes[i]->parent()) continue;
    const int g = KonTreeView->indexOfTopLevelItem(nodes[i]->parent());
    if (g >= 0) groupSets_[static_cast<std::size_t>(g)].push_back(static_cast<int>(i));
  }
}

void TkSeKonF::ClearDaySet() {
  {
    const QSignalBlocker b1(fromDayDTP), b2(toDayDTP), b3(MDaySetCbx);
    fromDayDTP->setDate(DateToQ(OldestDate));
    toDayDTP->setDate(DateToQ(Today()));
    MDaySetCbx->setCurrentIndex(0);
  }
  // The signals were blocked above, so this call runs the one search for all three changes, after
  // working out the first date for preset 0.
  MDaySetCbxChange(0);
}

// Counts back from the last date shown, which stays as it is. The first date is set with its
// signal blocked, so the change leads to a single search here.
void TkSeKonF::MDaySetCbxChange(int Preset) {
  const TDateTime first = MojPresetFirstDate(Preset, DateFromQ(toDayDTP->date()));
  {
    const QSignalBlocker b(fromDayDTP);
    fromDayDTP->setDate(DateToQ(first));
  }
  KMojSearch();
}

// Empties only the text; the remembered entries of the list stay available.
void TkSeKonF::ClearMemoBtnClick() {
  CBoxMemo->setEditText(QString());
  KMojSearch();
}

void TkSeKonF::ClearMakerBtnClick() {
  {
    const QSignalBlocker b(CBoxMaker);
    CBoxMaker->setEditText(QString());
  }
  KMojSearch();
}

void TkSeKonF::ClearCostBtnClick() {
  ZairyouHi_L->clear();
  ZairyouHi_H->clear();
  KMojSearch();
}

void TkSeKonF::ClearNameBtnClick() {
  CBoxMojName->setEditText(QString());
  KMojSearch();
}

void TkSeKonF::ClearAllBtnClick() {
  {
    // The author and date boxes would each start a search of their own while the other conditions
    // still hold old values. With them blocked, KboxChange at the end does it once. The kana tab
    // is not reset.
    const QSignalBlocker b1(CBoxMaker), b2(fromDayDTP), b3(toDayDTP), b4(MDaySetCbx);
    CBoxBunrui->setEditText(QString());
    CBoxMojName->setEditText(QString());
    CBoxMaker->setEditText(QString());
    CBoxMemo->setEditText(QString());
    ZairyouHi_L->clear();
    ZairyouHi_H->clear();
    fromDayDTP->setDate(DateToQ(OldestDate));
    toDayDTP->setDate(DateToQ(Today()));
    MDaySetCbx->setCurrentIndex(0);
  }
  groupSets_.clear();
  BunruiMarksClear();
  KboxChange();
}

void TkSeKonF::TreeClearBtnClick() {
  CBoxBunrui->setEditText(QString());
  groupSets_.clear();
  BunruiTextMark(KonTreeView, "");
  KMojSearch();
}

// Clears the class and its marks like TreeClearBtnClick but without searching, so the pane keeps
// its rows until another condition or the search button starts a query.
void TkSeKonF::TreeClear0BtnClick() {
  CBoxBunrui->setEditText(QString());
  groupSets_.clear();
  BunruiTextMark(KonTreeView, "");
}

void TkSeKonF::TreeOpenBtnClick() {
  BunruiTreeOpen(KonTreeView);
  // The marks are set again from the class text after the tree has been opened, so they match the
  // box whatever the opening did to the items.
  BunruiTextMark(KonTreeView, sj::fromQ(CBoxBunrui->currentText()));
}

void TkSeKonF::TreeCloseBtnClick() { BunruiTreeClose(KonTreeView); }
