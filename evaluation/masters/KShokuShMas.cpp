/*
 * Runs the modal master screen for the diet types, with its widgets tied to the current row of
 * TbShokuSh. Values take two routes: the edits, memos and code combos are bound to fields, while
 * the requirement grids and the item check list are copied by ShokuSh2Form and Form2ShokuSh.
 * Because a post can take its values from those grids, they have to show the current row before
 * that row is posted. One form registers itself as the live one; ShowShokuShMas finds it there,
 * FormActivate fills it, and done stores the chosen source diet type in the settings. Without a
 * data module the form is still built, but unbound.
 */
#include "evaluation/masters/KShokuShMas.h"

#include "core/data/DM2.h"
#include "core/data/DM2Fields.h"
#include "core/records/KMBKonEiyou.h"
#include "core/seams/Screens.h"
#include "evaluation/masters/Eiyoudisp.h"
#include "evaluation/masters/KEiyuouG.h"
#include "evaluation/masters/KEiyuouGCalc.h"
#include "evaluation/masters/MasterFields.h"
#include "evaluation/reports/KonPrin.h"
#include "evaluation/tables/KeiyouDispsel.h"
#include "foundation/basic/DbErrorText.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/controls/DBCtrlsEx.h"
#include "foundation/controls/FormButtons.h"
#include "foundation/data/PbasicTable.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/QtSjis.h"
#include "foundation/text/Pdate.h"
#include "platform/State.h"
#include "platform/Text.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The form while it lives (TKShokuShMasF::live).
struct TLiveShokuShMas {
  // Not owned: the form clears this pointer itself in its destructor.
  TKShokuShMasF* form = nullptr;
};
// Returns a reference into the program's state, so the constructor and destructor assign through
// it and live() reads the same slot.
TKShokuShMasF*& liveForm() { return state::owned<TLiveShokuShMas>("TLiveShokuShMas").form; }

// The position in the list is the stored code: "女性" stands at index 2 and is saved as "2" through
// kCodeValues. Reordering the entries would change the meaning of rows already saved.
constexpr const char* kSexItems[] = {"", "男性", "女性", "妊婦", "授乳婦"};
// Position is again the code. "ⅲ（適度）" is index 3, and entry 3 of ActivityFactorTenths is 17, a
// factor of 1.7.
constexpr const char* kActivityItems[] = {"", "Ⅰ（低い）", "ⅱ（やや低い）", "ⅲ（適度）", "Ⅳ（高い）"};
// Runs parallel to both lists above and must keep the same length, five entries, with "0" for the
// blank choice.
constexpr const char* kCodeValues[] = {"0", "1", "2", "3", "4"};
constexpr TNavigateBtn kNavTypes[9] = {nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbEdit, nbPost, nbCancel, nbRefresh};
constexpr TNavigateBtn kPictureNavTypes[4] = {nbInsert, nbDelete, nbPost, nbCancel};

// The conversion memos and the mode the command editor takes for each.
struct TMemoMode {
  // A pointer to member, so that the table can be constexpr; it is resolved against the form with
  // this->*memo.
  QPlainTextEdit* TKShokuShMasF::*memo;
  const char* field;
  int mode;
};
// Read by eventFilter to recognise a memo and by MemoDblClick to open its editor. A further row
// also needs the constructor to install the event filter on that memo's viewport.
constexpr TMemoMode kMemoModes[] = {
    {&TKShokuShMasF::NodeMemo, fn::KoukanNodeMemo, 1},
    {&TKShokuShMasF::FoodMemo, fn::KoukanShokuhinMemo, 2},
    {&TKShokuShMasF::RyouMemo, fn::KoukanRyouMemo, 3},
};

// The source combo as the diet-type fills see it.
class TComboNames : public TNameCombo {
 public:
  explicit TComboNames(QComboBox* c) : c_(c) {}
  // Clearing drops the old selection, and Qt selects the first item added to an empty combo. The
  // wanted entry therefore has to be set with SetItemIndex after the items.
  void SetItems(const std::vector<std::string>& Names) override {
    c_->clear();
    for (const std::string& n : Names) c_->addItem(sj::toQ(n));
  }
  void SetItemIndex(int Index) override { c_->setCurrentIndex(Index); }

 private:
  // Borrowed from the form, so the adapter must not outlive the combo; the callers keep it as a
  // local variable.
  QComboBox* c_;
};

std::vector<std::string> items(std::span<const char* const> list) { return {list.begin(), list.end()}; }

QLineEdit* edit(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  return e;
}

QPlainTextEdit* memo(QWidget* parent, const char* name) {
  auto* m = new QPlainTextEdit(parent);
  m->setObjectName(QString::fromLatin1(name));
  return m;
}

QLabel* label(QWidget* parent, const char* text) { return new QLabel(sj::toQ(text), parent); }

// Pairs the shown texts with kCodeValues by position: the user picks a text and the field receives
// the digit at the same index. The list passed in must therefore have five entries.
TDBValComboBox* codeCombo(QWidget* parent, const char* name, std::span<const char* const> shown) {
  auto* c = new TDBValComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->SetItems(items(shown));
  c->SetValues(items(kCodeValues));
  return c;
}

}  // namespace

// An unset key reads as -1 and max lifts it to 0, the first entry; a stored 3 stays 3. Other
// negative values also become 0.
int CurShokuShNoRead() { return std::max(0, IniReadInt(ShokuShMasSection, ShokuShMasKey, -1)); }

TKShokuShMasF::TKShokuShMasF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KShokuShMasF"));
  setWindowTitle(sj::toQ("食種別情報ﾏｽﾀ-"));
  // Null without a data module. The form is then laid out as usual, but the binding block further
  // down is skipped and fields_ stays null.
  TDataSource* ds = hasDataModule() ? &dataModule().DsShokuSh : nullptr;
  auto* main = new QVBoxLayout(this);

  // The top panel.
  auto* top = new QHBoxLayout;
  main->addLayout(top);
  PrintBtn = NamedButton(this, "PrintBtn", "印刷");
  ExPrintBtn = NamedButton(this, "ExPrintBtn", "食種交換ﾃﾞ-ﾀ印刷");
  HelpBtn = NamedButton(this, "HelpBtn", "Help");
  NewCopyBtn = NamedButton(this, "NewCopyBtn", "新規作成.コピ－");
  MotoCBox = new QComboBox(this);
  MotoCBox->setObjectName(QStringLiteral("MotoCBox"));
  RetBtn = NamedButton(this, "RetBtn", "戻る ");
  for (QWidget* w : std::initializer_list<QWidget*>{PrintBtn, ExPrintBtn, HelpBtn, NewCopyBtn})
    top->addWidget(w);
  top->addWidget(label(this, "展開元食種"));
  top->addWidget(MotoCBox);
  top->addStretch();
  top->addWidget(RetBtn);

  auto* body = new QHBoxLayout;
  main->addLayout(body);

  // Left: the record grid, its navigator and pop-up menu.
  auto* left = new QVBoxLayout;
  body->addLayout(left);
  DBGrid1 = new TDBGridEx(this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->SetColumns({fn::ShokuShLink, fn::ShokuShMei, fn::ShokuShShiyouFlg, fn::flg1});
  DBGrid1->SetColumnTitles({fn::ShokuShLink, fn::ShokuShMei, "使用ﾌﾗｸﾞ", "通常展開"},
                           {"", "", "食種展開時に使用するか？", "通常展開ﾎﾞﾀﾝでﾏ-ｸ"});
  DBGrid1->setMinimumWidth(300);
  DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
  left->addWidget(DBGrid1);
  auto* nav = new QGridLayout;
  left->addLayout(nav);
  for (int i = 0; i < 9; ++i) {
    Nav[i] = new TDBNavButton(this);
    Nav[i]->SetNavType(kNavTypes[i]);
    Nav[i]->setFixedWidth(60);
    // Five buttons to a row: i = 4 (nbInsert) lands in row 0, column 4, and i = 6 (nbPost) in row
    // 1, column 1.
    nav->addWidget(Nav[i], i / 5, i % 5);
  }
  PopupMenu1 = new QMenu(this);
  QMenu* newMenu = PopupMenu1->addMenu(QStringLiteral(u"新規作成"));
  QMenu* copyMenu = PopupMenu1->addMenu(sj::toQ("コピ－"));
  const std::pair<QMenu*, int> entries[] = {{newMenu, opInsert}, {newMenu, opAppend}, {copyMenu, opCopyInsert},
                                            {copyMenu, opCopyAppend}};
  for (auto [m, code] : entries) {
    // Odd codes act at the current position and even ones at the end: opInsert 1 and opCopyInsert
    // 3 against opAppend 2 and opCopyAppend 4. Renumbering TShokuShRowOp would mislabel these
    // entries.
    QAction* a = m->addAction(code % 2 ? QStringLiteral(u"現在位置に追加") : QStringLiteral(u"最後に追加"));
    // The code is copied into the lambda, since the loop variable is gone by the time the entry is
    // chosen.
    connect(a, &QAction::triggered, this, [this, code = code] { RowOp(code); });
  }
  connect(PopupMenu1->addAction(QStringLiteral(u"削除")), &QAction::triggered, this, [this] { RowOp(opDelete); });

  // Right: the header, the pages and the post buttons.
  auto* right = new QVBoxLayout;
  body->addLayout(right, 1);
  auto* head = new QHBoxLayout;
  right->addLayout(head);
  ShokuShNameEd = edit(this, "ShokuShNameEd");
  SakuseiBiEd = edit(this, "SakuseiBiEd");
  SakuseiBiEd->setReadOnly(true);
  OyaCBox = new TDBValComboBox(this);
  OyaCBox->setObjectName(QStringLiteral("OyaCBox"));
  OyaCBox->SetStyle(csDropDown);
  head->addWidget(label(this, "食種名"));
  head->addWidget(ShokuShNameEd);
  head->addWidget(label(this, "作成日"));
  head->addWidget(SakuseiBiEd);
  head->addWidget(label(this, "親食種"));
  head->addWidget(OyaCBox);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  right->addWidget(PageControl1);

  // "栄養ﾃﾞ-ﾀ".
  auto* nutrients = new QWidget;
  auto* ng = new QGridLayout(nutrients);
  NenreiEd = edit(nutrients, "NenreiEd");
  SexCBox = codeCombo(nutrients, "SexCBox", kSexItems);
  ShinchouEd = edit(nutrients, "ShinchouEd");
  TaijuuEd = edit(nutrients, "TaijuuEd");
  KatsudouCBox = codeCombo(nutrients, "KatsudouCBox", kActivityItems);
  EiroukaGetBtn = NamedButton(nutrients, "EiroukaGetBtn", "一日の所要量の算定");
  IchinichiEd = edit(nutrients, "IchinichiEd");
  IchinichiEd->setToolTip(sj::toQ("１日に必要な所要量を１０とした時、朝昼夕で、何割取るか"));
  AsaEd = edit(nutrients, "AsaEd");
  HiruEd = edit(nutrients, "HiruEd");
  YuuEd = edit(nutrients, "YuuEd");
  ZairyouHiEd = edit(nutrients, "ZairyouHiEd");
  SouryouEd = edit(nutrients, "SouryouEd");
  int col = 0;
  for (auto [cap, w] : {std::pair<const char*, QWidget*>{"年齢", NenreiEd}, {"性別", SexCBox}, {"身長", ShinchouEd},
                        {"体重", TaijuuEd}, {"活動強度", KatsudouCBox}}) {
    ng->addWidget(label(nutrients, cap), 0, col);
    ng->addWidget(w, 1, col++);
  }
  // The loop has left col at 5, one past the five person boxes, so the button sits beside them in
  // the sixth column.
  ng->addWidget(EiroukaGetBtn, 1, col);
  ng->addWidget(label(nutrients, "栄養所要量配分比"), 2, 0);
  col = 1;
  for (auto [cap, w] : {std::pair<const char*, QWidget*>{"一日", IchinichiEd}, {"朝", AsaEd}, {"昼", HiruEd},
                        {"夕", YuuEd}}) {
    ng->addWidget(label(nutrients, cap), 2, col);
    ng->addWidget(w, 3, col++);
  }
  // Here col is 5 again: the four shares started at column 1 and filled columns 1 to 4.
  ng->addWidget(label(nutrients, "/100"), 3, col);
  ng->addWidget(label(nutrients, "材料費"), 4, 0);
  ng->addWidget(ZairyouHiEd, 4, 1);
  ng->addWidget(label(nutrients, "食品総量"), 4, 2);
  ng->addWidget(SouryouEd, 4, 3);
  EdFm = new TEiyoudispFm(nutrients);
  // Spans six columns, 0 to 5, the full width used by the rows above.
  ng->addWidget(EdFm, 5, 0, 1, 6);
  PageControl1->addTab(nutrients, sj::toQ("栄養ﾃﾞ-ﾀ"));

  // "展開ﾃﾞ-ﾀ".
  PageControl2 = new QTabWidget;
  NodeMemo = memo(PageControl2, "NodeMemo");
  FoodMemo = memo(PageControl2, "FoodMemo");
  RyouMemo = memo(PageControl2, "RyouMemo");
  PageControl2->addTab(NodeMemo, sj::toQ("交換ﾉ-ﾄﾞ"));
  PageControl2->addTab(FoodMemo, sj::toQ("交換食品"));
  PageControl2->addTab(RyouMemo, sj::toQ("交換量"));
  PageControl1->addTab(PageControl2, sj::toQ("展開ﾃﾞ-ﾀ"));

  // "病態ﾒﾓ".
  auto* notes = new QWidget;
  auto* nv = new QVBoxLayout(notes);
  ShokuShMemo = memo(notes, "ShokuShMemo");
  ByoutaiMemo = memo(notes, "ByoutaiMemo");
  nv->addWidget(label(notes, "食種メモ"));
  nv->addWidget(ShokuShMemo);
  nv->addWidget(label(notes, "病態"));
  nv->addWidget(ByoutaiMemo);
  PageControl1->addTab(notes, sj::toQ("病態ﾒﾓ"));

  // "出力コメント": the card comment and the picture rows stay disabled, as
  // the program starts without the card print.
  auto* output = new QWidget;
  auto* ov = new QVBoxLayout(output);
  CardCommentEd = edit(output, "CardCommentEd");
  ov->addWidget(label(output, "食札用食種ｺﾒﾝﾄ"));
  ov->addWidget(CardCommentEd);
  PictureGrid = new TDBGridEx(output);
  PictureGrid->setObjectName(QStringLiteral("PictureGrid"));
  PictureGrid->SetColumns({fn::AsaHiruYuu, fn::Youbi, fn::FileMei});
  ov->addWidget(PictureGrid);
  auto* pnav = new QHBoxLayout;
  ov->addLayout(pnav);
  for (int i = 0; i < 4; ++i) {
    PictureNav[i] = new TDBNavButton(output);
    PictureNav[i]->SetNavType(kPictureNavTypes[i]);
    pnav->addWidget(PictureNav[i]);
  }
  ov->addWidget(label(output, "厨房用献立表注意メモ"));
  for (QWidget* w : std::initializer_list<QWidget*>{CardCommentEd, PictureGrid, PictureNav[0], PictureNav[1],
                                                    PictureNav[2], PictureNav[3]})
    w->setEnabled(false);
  PageControl1->addTab(output, sj::toQ("出力コメント"));

  // "出力ﾊﾟﾗﾒ-ﾀ".
  auto* params = new QWidget;
  auto* pg = new QGridLayout(params);
  KoumokuCkList = new QListWidget(params);
  KoumokuCkList->setObjectName(QStringLiteral("KoumokuCkList"));
  KoumokuEditBtn = NamedButton(params, "KoumokuEditBtn", "出力項目の編集");
  SelStrEd = edit(params, "SelStrEd");
  SelStrEd->setReadOnly(true);
  pg->addWidget(KoumokuCkList, 0, 0, 4, 1);
  pg->addWidget(KoumokuEditBtn, 0, 1);
  pg->addWidget(SelStrEd, 1, 1);
  pg->addWidget(label(params, "週間栄養算定表や当日栄養算定表で、表示される\nﾁｪｸされた項目は、ﾁｬ-ﾄ.印刷に使用します。"),
                2, 1);
  pg->addWidget(label(params, "もし、左の項目が、空白なら\n親食ならデファルトを使用\n子なら親食の項目を使用"), 3, 1);
  PageControl1->addTab(params, sj::toQ("出力ﾊﾟﾗﾒ-ﾀ"));

  auto* bottom = new QHBoxLayout;
  right->addLayout(bottom);
  PostBtn = NamedButton(this, "PostBtn", "登録");
  CancelBtn = NamedButton(this, "CancelBtn", "取り消し");
  bottom->addStretch();
  bottom->addWidget(PostBtn);
  bottom->addWidget(CancelBtn);

  // The bindings to the diet-type table.
  fields_ = ds ? new TMasterFields(ds, this) : nullptr;
  if (ds) {
    DBGrid1->SetDataSource(ds);
    for (TDBNavButton* b : Nav) b->SetDataSource(ds);
    PictureGrid->SetDataSource(&dataModule().DsShokuShS1);
    for (TDBNavButton* b : PictureNav) b->SetDataSource(&dataModule().DsShokuShS1);
    const std::pair<QLineEdit*, const char*> edits[] = {
        {ShokuShNameEd, fn::ShokuShMei}, {SakuseiBiEd, fn::SakuseiBi},   {NenreiEd, fn::Nenrei},
        {ShinchouEd, fn::Shinchou},      {TaijuuEd, fn::Taijuu},         {IchinichiEd, fn::Ichinichi},
        {AsaEd, fn::Asa},                {HiruEd, fn::Hiru},             {YuuEd, fn::Yuu},
        {ZairyouHiEd, fn::ZairyouHi},    {SouryouEd, fn::ShokuhinSouryou}, {CardCommentEd, fn::ShokufudaComment},
        {SelStrEd, fn::SentakuEiyouKoumoku}};
    for (auto [e, f] : edits) fields_->Bind(e, f);
    const std::pair<QPlainTextEdit*, const char*> memos[] = {
        {NodeMemo, fn::KoukanNodeMemo}, {FoodMemo, fn::KoukanShokuhinMemo}, {RyouMemo, fn::KoukanRyouMemo},
        {ShokuShMemo, fn::ShokuShMemo}, {ByoutaiMemo, fn::Byoutai}};
    for (auto [m, f] : memos) fields_->Bind(m, f);
    const std::pair<TDBValComboBox*, const char*> combos[] = {
        {SexCBox, fn::Seibetsu}, {KatsudouCBox, fn::Yobi2}, {OyaCBox, fn::OyaShokuSh}};
    // The combos carry their own data source and field, so they are bound directly and not through
    // fields_.
    for (auto [c, f] : combos) {
      c->SetDataSource(ds);
      c->SetDataField(f);
    }
  }
  // Qt delivers mouse events of a scroll area to its viewport, so a filter on the memo itself
  // would miss the double click. Keys go to the memo, so Enter still starts a new line there.
  for (QPlainTextEdit* m : {NodeMemo, FoodMemo, RyouMemo}) m->viewport()->installEventFilter(this);
  // These boxes get the Enter handling of enterMoves. The name box and the parent combo are not in
  // the list and keep their normal Enter.
  for (QWidget* w : std::initializer_list<QWidget*>{SakuseiBiEd, NenreiEd, ShinchouEd, TaijuuEd, IchinichiEd, AsaEd,
                                                    HiruEd, YuuEd, ZairyouHiEd, SouryouEd, SexCBox, KatsudouCBox})
    w->installEventFilter(this);

  // For a scroll area Qt reports the menu position in viewport coordinates, so it has to be mapped
  // through the viewport; mapping through the grid would shift the menu by the frame and headers.
  connect(DBGrid1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
  connect(NewCopyBtn, &QPushButton::clicked, this, [this] { PopupMenu1->popup(QPoint(100, 100)); });
  connect(PrintBtn, &QPushButton::clicked, this, [this] { PrnFormPrint(this); });
  connect(ExPrintBtn, &QPushButton::clicked, this, &TKShokuShMasF::ExPrintBtnClick);
  connect(HelpBtn, &QPushButton::clicked, this, [] { ShowHelpKey(ShokuShSheetTitle); });
  connect(RetBtn, &QPushButton::clicked, this, &TKShokuShMasF::RetBtnClick);
  connect(EiroukaGetBtn, &QPushButton::clicked, this, &TKShokuShMasF::EiroukaGetBtnClick);
  connect(KoumokuEditBtn, &QPushButton::clicked, this, &TKShokuShMasF::KoumokuEditBtnClick);
  connect(PostBtn, &QPushButton::clicked, this, [] {
    // In Browse state there is no pending change, so the button does nothing. A post that throws
    // is reported in a box, because an exception must not leave a Qt slot.
    if (!hasDataModule() || dataModule().TbShokuSh.state() == db::TableState::Browse) return;
    try {
      dataModule().TbShokuSh.post();
    } catch (const std::exception& e) {
      ShowDbErrorBox(e);
    }
  });
  connect(CancelBtn, &QPushButton::clicked, this, [] {
    if (hasDataModule() && dataModule().TbShokuSh.state() != db::TableState::Browse) dataModule().TbShokuSh.cancel();
  });

  // Creation: the first memo page, the source diet type from the settings.
  PageControl2->setCurrentIndex(0);
  dietTypes().CurShokuShNo = CurShokuShNoRead();
  // Registered last, so that live() does not hand out a form whose widgets are still being built.
  liveForm() = this;
}

TKShokuShMasF::~TKShokuShMasF() {
  // The test matters when a later form has registered itself meanwhile: destroying the older one
  // must not clear the newer one's entry.
  if (liveForm() == this) liveForm() = nullptr;
}

TKShokuShMasF* TKShokuShMasF::live() { return liveForm(); }

// Fills the form before exec, which blocks until the dialog is closed through done.
void TKShokuShMasF::ShowOn(const std::string& DietType) {
  FormActivate(DietType);
  exec();
}

void TKShokuShMasF::showEvent(QShowEvent* e) {
  // Covers a form shown directly, without passing through FormActivate.
  shown_ = true;
  QDialog::showEvent(e);
}

// accept and reject both end here, so the source diet type is saved whichever way the dialog is
// closed.
void TKShokuShMasF::done(int r) {
  // An empty combo has index -1; the earlier choice is then kept, both in memory and in the
  // settings. What is stored is the position in the list, not the name.
  if (MotoCBox->currentIndex() >= 0) {
    dietTypes().CurShokuShNo = MotoCBox->currentIndex();
    IniWriteInt(ShokuShMasSection, ShokuShMasKey, dietTypes().CurShokuShNo);
  }
  shown_ = false;
  QDialog::done(r);
}

// Sets shown_ before it touches the tables, so that handlers fired by opening or moving already
// find the form shown. The combos are filled before the row is shown, so the parent's name can be
// matched against its list.
void TKShokuShMasF::FormActivate(const std::string& dietType) {
  shown_ = true;
  if (!hasDataModule()) return;
  db::Table& t = dataModule().TbShokuSh;
  if (!t.active() || !dataModule().TbShokuShS1.active()) dataModule().ShokuShMasOpen();
  TComboNames names(MotoCBox);
  ShokuShCBoxSet(names);
  OyaCBox->SetItems(dietTypes().ShokuShNames);
  // Items and values are the same list, so the parent diet type is stored by its name and not by a
  // code.
  OyaCBox->SetValues(dietTypes().ShokuShNames);
  t.first();
  if (!dietType.empty()) t.locate(fn::ShokuShMei, {db::Value(dietType)});
  // Brings the grids and check list to the row just located; the bound boxes follow with
  // fields_->Show.
  ShokuSh2Form(t);
  if (fields_) fields_->Show();
  CursorToControl(RetBtn, 1);
}

// The grid-to-row half of the copying. It only sets fields: the row must already be in an editing
// state, and posting is left to the caller.
void TKShokuShMasF::Form2ShokuSh(db::Table& Row) {
  EdFm->CheckGridValues();  // a refused cell keeps the row from being posted
  TRequirement req;
  EdFm->EiyouGridSet(GridToValues, req);
  // The -2 makes item 1 the column FirstTarget - 1 and item 32 the column FirstTarget + 30.
  // ShokuSh2Form uses the same arithmetic, so both must change together.
  for (int i = 1; i <= ShoyouItemCount; ++i)
    Row.field(shokush::FirstTarget + i - 2)
        .setAsString(TrimBlanksW(FloatTextFmt(5, 1, req.Eiyou[static_cast<std::size_t>(i)])));
  for (int k = 1; k <= ShoyouGroupCount; ++k) {
    db::Field f = Row.field(shokush::FirstGroup + k - 2);
    const std::int32_t v = req.Shg[static_cast<std::size_t>(k)];
    // A zero amount is stored as null, so the row does not distinguish zero from not entered. The
    // nutrient items above are written even when zero.
    if (v == 0) f.clear();
    else f.setAsFloat(v);
  }
  Row.fieldByName(fn::SentakuEiyouKoumoku).setAsString(CkList2EiKoumokuStr(KoumokuCkList));
}

// The row-to-grid half. With a closed or empty table it shows zeros and an empty selection, so
// nothing of an earlier row stays on the screen.
void TKShokuShMasF::ShokuSh2Form(db::Table& Row) {
  const bool row = Row.active() && !Row.isEmpty();
  TRequirement req;
  for (int i = 1; i <= ShoyouItemCount; ++i)
    req.Eiyou[static_cast<std::size_t>(i)] =
        row ? static_cast<float>(LooseToFloat(Row.field(shokush::FirstTarget + i - 2).asString())) : 0.0f;
  for (int k = 1; k <= ShoyouGroupCount; ++k)
    req.Shg[static_cast<std::size_t>(k)] = row ? LooseToInt(Row.field(shokush::FirstGroup + k - 2).asString()) : 0;
  EdFm->EiyouGridSet(GridFromValues, req);
  const std::string code = row ? Row.fieldByName(fn::SentakuEiyouKoumoku).asString() : std::string();
  EiKoumokuStr2CkList(code, KoumokuCkList);
  // A row without its own selection gets a disabled list; KoumokuEditBtnClick enables it once a
  // selection is made.
  KoumokuCkList->setEnabled(!code.empty());
}

// Works in the order boxes to row, grids to req, dialog, then results back to grids and row.
// Leaving the dialog without accepting stops before the results are copied. Nothing is posted
// here: the row stays in edit until it is posted or cancelled.
void TKShokuShMasF::EiroukaGetBtnClick() {
  if (!hasDataModule()) return;
  db::Table& t = dataModule().TbShokuSh;
  if (!t.active() || t.isEmpty()) return;
  // The dialog opens on what the master shows: the typed boxes go into the
  // row first, and a refused one keeps the dialog closed.
  if (fields_ && t.state() != db::TableState::Browse) {
    try {
      fields_->Write();
    } catch (const std::exception& e) {
      ShowDbErrorBox(e);
      return;
    }
  }
  TRequirement req;
  EdFm->EiyouGridSet(GridToValues, req);  // what was typed is where the calculation starts
  // Read only after fields_->Write, since it takes the person from the row; read earlier, it would
  // miss what was just typed.
  TShoyouryuM rec = ShoyouryuMRead(t);
  if (!ShowShoyouryouSet(rec, req)) return;
  EdFm->EiyouGridSet(GridFromValues, req);
  // Puts the row into an editing state before the assignments below, as it may still be in Browse.
  dataModule().DsShokuSh.edit();
  // The cast cuts any fraction instead of rounding it: 45.7 would be stored as 45.
  t.fieldByName(fn::Nenrei).setAsInteger(static_cast<long long>(rec.Age));
  t.fieldByName(fn::Seibetsu).setAsInteger(rec.Sex);
  t.fieldByName(fn::Yobi2).setAsInteger(rec.Activity);
  t.fieldByName(fn::Shinchou).setAsFloat(OneDecimal(rec.Height));
  t.fieldByName(fn::Taijuu).setAsFloat(OneDecimal(rec.Weight));
  t.fieldByName(fn::Ichinichi).setAsInteger(rec.Day);
  t.fieldByName(fn::Asa).setAsInteger(rec.Asa);
  t.fieldByName(fn::Hiru).setAsInteger(rec.Hiru);
  t.fieldByName(fn::Yuu).setAsInteger(rec.Yuu);
  t.fieldByName(fn::ZairyouHi).setAsFloat(rec.MaterialCost);
  t.fieldByName(fn::ShokuhinSouryou).setAsFloat(rec.FoodTotal);
}

void TKShokuShMasF::RowOp(int Code) {
  if (!hasDataModule()) return;
  db::Table& t = dataModule().TbShokuSh;
  try {
    // Both tables are passed with the link field that joins them, so that the operation covers the
    // diet type together with its detail rows.
    MasterDetailOp(t, dataModule().TbShokuShS1, fn::ShokuShLink, fn::ShokuShLink, Code);
  } catch (const std::exception& e) {
    ShowDbErrorBox(e);
    return;
  }
  // After an insert or copy the user goes straight on to typing the name, so focus and mouse
  // pointer move there. The rest of the method concerns deletion only.
  if (Code != opDelete) {
    ShokuShNameEd->setFocus();
    CursorToControl(ShokuShNameEd, 1);
    return;
  }
  // The row that became current is posted again (its date becomes today).
  if (!t.isEmpty()) {
    // The grids may still hold the deleted row's values. They must be reloaded before the post,
    // whose handler may copy them back into the row; otherwise the neighbouring diet type would
    // take over the deleted one's requirement.
    ShokuSh2Form(t);
    t.edit();
    t.post();
  }
  // The deleted name has to disappear from both the source combo and the parent combo.
  TComboNames names(MotoCBox);
  ShokuShCBoxSet(names);
  OyaCBox->SetItems(dietTypes().ShokuShNames);
  OyaCBox->SetValues(dietTypes().ShokuShNames);
}

void TKShokuShMasF::KoumokuEditBtnClick() {
  if (!hasDataModule()) return;
  db::Table& t = dataModule().TbShokuSh;
  if (!t.active() || t.isEmpty()) return;
  std::string code = t.fieldByName(fn::SentakuEiyouKoumoku).asString();
  // The dialog edits code in place; when it is cancelled, neither the row nor the list is touched.
  if (!ShowEiKoumokuSel(code)) return;
  dataModule().DsShokuSh.edit();
  t.fieldByName(fn::SentakuEiyouKoumoku).setAsString(code);
  // The list is updated before the possible post, because Form2ShokuSh rebuilds the field from the
  // check marks and would otherwise write the old selection back.
  EiKoumokuStr2CkList(code, KoumokuCkList);
  KoumokuCkList->setEnabled(!code.empty());
  // Answering no leaves the change pending in the row, still open to the post and cancel buttons.
  if (ShowYesNoAtMouse("登録しますか？")) t.post();
}

void TKShokuShMasF::MemoDblClick(QPlainTextEdit* Memo) {
  if (!hasDataModule()) return;
  db::Table& t = dataModule().TbShokuSh;
  if (!t.active() || t.isEmpty()) return;
  for (const TMemoMode& m : kMemoModes) {
    // A memo that is not in kMemoModes, such as ShokuShMemo, matches nothing and opens no editor.
    if (this->*m.memo != Memo) continue;
    const std::string name = t.fieldByName(fn::ShokuShMei).asString();
    // Hands over the memo's own background colour, taken from its palette and converted to the
    // program's colour number.
    const long color = static_cast<long>(ColorFromQ(Memo->palette().color(QPalette::Base)));
    screens::henkanEditor(t, m.field, name, m.mode, m.field, color);
  }
}

void TKShokuShMasF::ExPrintBtnClick() {
  // The document name is set before the dialog opens, so that it already applies to the job chosen
  // there.
  PrnDocumentName(ShokuShSheetTitle, Today());
  if (!PrnPrintDialog()) return;
  PrintShokuShSheet(ShokuShSheetTitle);
}

void TKShokuShMasF::RetBtnClick() {
  // Flushed before accept, because accept runs done, which clears shown_; handlers fired by the
  // flush still find the form shown.
  if (hasDataModule()) dataModule().ShokuShTablesFlush();
  accept();
}

// Enter on the nutrient page moves on as the day's work goes: from the date
// to the shares, from the food total back to the age, else to the next box.
void TKShokuShMasF::enterMoves(QObject* from) {
  // IchinichiEd follows SakuseiBiEd here whatever the tab order says, and SouryouEd closes the
  // circle at NenreiEd. The other boxes follow the Qt tab order.
  if (from == SakuseiBiEd) IchinichiEd->setFocus();
  else if (from == SouryouEd) NenreiEd->setFocus();
  else focusNextChild();
}

bool TKShokuShMasF::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonDblClick) {
    for (const TMemoMode& m : kMemoModes)
      if (o == (this->*m.memo)->viewport()) {
        MemoDblClick(this->*m.memo);
        // Returning true consumes the double click, so the memo does not also select the word
        // under the pointer.
        return true;
      }
  }
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      enterMoves(o);
      // Enter is consumed here; passed on, it would reach the dialog, where Qt presses the default
      // button.
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void ShowShokuShMas(const std::string& DietType) {
  // Does nothing when no form is alive; it does not create one.
  if (TKShokuShMasF* f = TKShokuShMasF::live()) f->ShowOn(DietType);
}
