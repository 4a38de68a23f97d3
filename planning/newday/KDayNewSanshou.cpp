/*
 * Lets the user start a new day menu from one already stored, and leaves the choice in
 * session-wide state for the caller. KDayNewSanshouCall asks the form entry, and the presenter
 * calls Prepare before exec, which fills the standard and past lists and their grid rows. The
 * buttons close the dialog through done, which runs FormClose before the modal loop ends.
 * FormClose reads the picked link P_ and the type T_, so both must be set before done is called. A
 * pick is loaded into RefTcKon and the hand-over tree; without one the tree is left cleared.
 */
#include "planning/newday/KDayNewSanshou.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

#include <random>

#include "core/data/DataFolders.h"
#include "core/data/SysPara.h"
#include "core/menus/KDumy.h"
#include "core/menus/KonValFanc.h"
#include "core/week/KonDbCal.h"
#include "evaluation/tables/shDayDp0.h"
#include "forms/KonDbCalGui.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/controls/FormButtons.h"
#include "foundation/controls/NewCtrls.h"
#include "foundation/data/NameNumberRow.h"
#include "foundation/grid/SGrid.h"
#include "foundation/settings/PIni.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/QtSjis.h"
#include "planning/seams/Screens.h"
#include "platform/Clock.h"
#include "platform/SysPath.h"
#include "platform/Text.h"

namespace {

std::optional<std::uint32_t> SanshouSeed;

constexpr int kRowTeiban = 1;
constexpr int kRowOmakase = 2;
constexpr int kRowSearch = 3;
constexpr int kSummaryMode = 0;  // the dishes of a menu
constexpr int kSummaryLines = 8;

const char* const kExplanations[3][2] = {
    {"定番", "献立ﾓｼﾞｭ-ﾙに定番として登録された献立の中から表示しています。"},
    {"おまかせ", "登録済み献立のなかから、同じ朝夕.曜日から、適当に表示しています。"},
    {"検索", "過去の献立の中から検索して参照します。"},
};

}  // namespace

std::optional<std::uint32_t>& sanshouSeed() { return SanshouSeed; }

std::string SanshouTeibanKey(const std::string& MealText, const std::string& DietTypeName) {
  return MealText + "," + DietTypeName + ",定番";
}

// A step past either end comes in again at the other: with Count 5, position 5 gives 0 and -1
// gives 4. An empty list also gives 0, which is no valid index there, so the callers test for an
// empty list first.
int SanshouWrap(int Position, int Count) {
  if (Count <= 0) return 0;
  if (Position > Count - 1) return 0;
  if (Position < 0) return Count - 1;
  return Position;
}

// Without a comma, find returns npos and substr takes the whole line, so a line with just the link
// works as well as "123,text", which yields "123".
int SanshouOldKonLink(const std::string& Line) {
  const std::string_view s(Line);
  return LooseToInt(txt::trimSpace(s.substr(0, s.find(','))));
}

// ---------------------------------------------------------------- the entry

int KDayNewSanshouCall(const std::string& MealText, const std::string& DietType, const std::string& DietTypeName,
                       sysclock::TDateTime Date) {
  // Reset before the question is asked, so a form that nobody presents leaves no earlier menu in
  // RefTcKon.
  InitMenuRecord(konSession().RefTcKon);
  const TNewDayCell cell{MealText, DietType, DietTypeName, Date};
  return NewDayResult(KDayNewSanshouForm.ask(Dialogs::Request{}, cell).code);
}

Dialogs::Answer KDayNewSanshouPresent(const Dialogs::Request& r) {
  TKDayNewSanshouF f;
  if (const TNewDayCell* cell = KDayNewSanshouForm.argsOf(r)) f.Prepare(*cell);
  Dialogs::Answer a;
  a.code = f.exec();
  // Read after exec, whichever button closed the form. A ticked box writes mode 0 last and so
  // replaces the 2 that NextPgCallBtnClick may have set.
  if (f.DispNotCkBox->isChecked()) KonNewMakeModeSet(0);
  return a;
}

// ---------------------------------------------------------------- the form

TKDayNewSanshouF::TKDayNewSanshouF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KDayNewSanshouF"));
  setWindowTitle(sj::toQ("お任せ設定 画面"));
  // No border icons: the form closes through its buttons only.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  InitMenuRecord(H_);

  TshDayDp0Fm1 = new TshDayDp0Fm(this);
  // The wizard decides what its "戻る" and "登録" do, not the frame.
  TshDayDp0Fm1->RetBtn->disconnect(TshDayDp0Fm1);
  TshDayDp0Fm1->OkBtn->disconnect(TshDayDp0Fm1);
  TshDayDp0Fm1->OkBtn->hide();

  Sg2 = new TSmartGrid(this);
  Sg2->setObjectName(QStringLiteral("Sg2"));
  Sg2->SetColCount(4);
  Sg2->SetRowCount(4);
  Sg2->SetFixedCols(0);
  Sg2->SetFixedRows(1);
  Sg2->SetOptions(Sg2->Options() | goRowSelect);
  Sg2->SetColTitles({" ｲﾝﾃﾞｯｸｽ", "  写真", "   材料", " メモ"});
  constexpr int widths[4] = {150, 144, 201, 262};
  constexpr int heights[4] = {20, 128, 128, 128};
  for (int i = 0; i < 4; ++i) {
    Sg2->SetColWidths(i, widths[i]);
    Sg2->SetRowHeights(i, heights[i]);
  }
  Sg2->DefDrawOptions().SetDdoTextFormat(tfWordBreak);
  Sg2->OnDrawDefCell = [this](TSmartGrid* g, int c, int r, const QRect& rect, TGridDrawState st, bool& def,
                              TDrawOptions& o) {
    if (c == 1 && r >= kRowTeiban) PhotoCellDraw(*g, rect, st, r == kRowTeiban ? 0 : 1, r, c, o, def);
  };

  TxSg = new TSmartGrid(this);
  TxSg->setObjectName(QStringLiteral("TxSg"));
  TxSg->SetColCount(2);
  TxSg->SetRowCount(3);
  TxSg->SetFixedCols(1);
  TxSg->SetFixedRows(0);
  TxSg->SetColWidths(0, 70);
  TxSg->SetColWidths(1, 460);
  TxSg->SetDefaultRowHeight(22);
  TxSg->SetScrollBars(TScrollStyle::ssNone);

  auto panel = [this](const char* title, QPushButton*& button, const char* name, const char* hint) {
    auto* g = new QGroupBox(sj::toQ(title), this);
    button = NamedButton(g, name, "参照セット", hint);
    button->setAutoDefault(false);
    auto* l = new QVBoxLayout(g);
    l->addWidget(button);
    return g;
  };
  QGroupBox* teiban = panel("定番の献立", OnTeibanBtn, "OnTeibanBtn", "定番献立を参照します。");
  QGroupBox* omakase = panel("おまかせの献立", OnOmakaseBtn, "OnOmakaseBtn", "おまかせ献立を参照します。");
  QGroupBox* search = panel("検索した献立", OnSearChBtn, "OnSearChBtn", "検索された献立を参照します。");
  TeibanUpDn = new QSpinBox(teiban);
  TeibanUpDn->setObjectName(QStringLiteral("TeibanUpDn"));
  OldKonUpDn = new QSpinBox(omakase);
  OldKonUpDn->setObjectName(QStringLiteral("OldKonUpDn"));
  // Both up-downs start hidden with the single position 0. The list setters widen the range, and
  // Prepare shows an up-down when its list has entries.
  for (QSpinBox* s : {TeibanUpDn, OldKonUpDn}) {
    s->setWrapping(true);
    s->setRange(0, 0);
    s->hide();
    s->parentWidget()->layout()->addWidget(s);
  }
  KdaySearchBtn = NamedButton(search, "KdaySearchBtn", "検索", "検索します");
  KdaySearchBtn->setAutoDefault(false);
  search->layout()->addWidget(KdaySearchBtn);

  NextPgCallBtn = NamedButton(this, "NextPgCallBtn", "*主食・主菜 設定画面へ ");
  JirikiBtn = NamedButton(this, "JirikiBtn", "*空白でスタ－ト　（全て、自力で ）");
  for (QPushButton* b : {NextPgCallBtn, JirikiBtn}) b->setAutoDefault(false);
  DispNotCkBox = new QCheckBox(sj::toQ("次回から、表示しない"), this);
  DispNotCkBox->setObjectName(QStringLiteral("DispNotCkBox"));
  NowGname = new QLabel(this);
  NowGname->setObjectName(QStringLiteral("NowGname"));
  NowGname->setFixedSize(120, 90);
  NowGname->setScaledContents(true);
  NowGname->hide();
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setSizeGripEnabled(false);
  StatusBar1->showMessage(sj::toQ("参照したい献立を選択し参照セットﾎﾞﾀﾝを、押して下さい。"));

  auto* panels = new QVBoxLayout;
  panels->addWidget(new QLabel(sj::toQ("条件に合った献立の各参照ｾｯﾄボタンを押して下さい。"), this));
  panels->addWidget(teiban, 1);
  panels->addWidget(omakase, 1);
  panels->addWidget(search, 1);
  auto* middle = new QHBoxLayout;
  middle->addWidget(Sg2, 1);
  middle->addLayout(panels);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(TxSg, 1);
  bottom->addWidget(NowGname);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(NextPgCallBtn);
  buttons->addWidget(JirikiBtn);
  buttons->addStretch(1);
  buttons->addWidget(DispNotCkBox);
  auto* box = new QVBoxLayout(this);
  box->addWidget(TshDayDp0Fm1);
  box->addLayout(middle, 1);
  box->addLayout(bottom);
  box->addLayout(buttons);
  box->addWidget(StatusBar1);
  resize(1000, 640);
  place_ = new TWinPlace(this);

  connect(OnTeibanBtn, &QPushButton::clicked, this, &TKDayNewSanshouF::OnTeibanBtnClick);
  connect(OnOmakaseBtn, &QPushButton::clicked, this, &TKDayNewSanshouF::OnOmakaseBtnClick);
  connect(OnSearChBtn, &QPushButton::clicked, this, &TKDayNewSanshouF::OnSearChBtnClick);
  connect(KdaySearchBtn, &QPushButton::clicked, this, &TKDayNewSanshouF::KdaySearchBtnClick);
  connect(NextPgCallBtn, &QPushButton::clicked, this, &TKDayNewSanshouF::NextPgCallBtnClick);
  connect(JirikiBtn, &QPushButton::clicked, this, &TKDayNewSanshouF::JirikiBtnClick);
  connect(TshDayDp0Fm1->RetBtn, &QPushButton::clicked, this, [this] { done(3); });
  connect(TshDayDp0Fm1->HelpBtn, &QPushButton::clicked, this, [this] { ShowHelpKey(sj::fromQ(windowTitle())); });
  connect(TeibanUpDn, qOverload<int>(&QSpinBox::valueChanged), this, &TKDayNewSanshouF::TeibanUpDnClick);
  connect(OldKonUpDn, qOverload<int>(&QSpinBox::valueChanged), this, &TKDayNewSanshouF::OldKonUpDnClick);
}

TKDayNewSanshouF::~TKDayNewSanshouF() = default;

// Resets the pick and the search, builds the header H_ that FormClose later copies into the picked
// menu, then fills both lists. The buttons are set after the lists, because an empty list leaves
// no link to pick. The search button stays off until a search returns a link.
void TKDayNewSanshouF::Prepare(const TNewDayCell& Cell) {
  cell_ = Cell;
  P_ = 0;
  S_ = 0;
  InitMenuRecord(H_);
  KonDayHeadSet(H_, Cell.MealText, Cell.DietTypeName, konSession().KonKind, Cell.Date);
  TeibanListSet();
  OldKonListSet();
  OnTeibanBtn->setEnabled(!SanshouTeibanList.empty());
  TeibanUpDn->setVisible(!SanshouTeibanList.empty());
  OnOmakaseBtn->setEnabled(!SanshouOldKonList.empty());
  OldKonUpDn->setVisible(!SanshouOldKonList.empty());
  OnSearChBtn->setEnabled(false);
  NewDayTitleSet(*TshDayDp0Fm1, Cell);
}

void TKDayNewSanshouF::TeibanListSet() {
  SanshouTeibanList.clear();
  row1Link_ = 0;
  MojNameSearch(SanshouTeibanKey(cell_.MealText, cell_.DietTypeName), SanshouTeibanList);
  if (SanshouTeibanList.empty()) return;
  // With signals blocked, the direct call below writes the row exactly once. Relying on the signal
  // would miss a value that is already 0, since setValue emits only on a change.
  const QSignalBlocker block(TeibanUpDn);
  TeibanUpDn->setRange(0, static_cast<int>(SanshouTeibanList.size()) - 1);
  TeibanUpDn->setValue(0);
  TeibanUpDnClick(0);
}

void TKDayNewSanshouF::OldKonListSet() {
  SanshouOldKonList.clear();
  row2Link_ = 0;
  KonDayWeekdaySearch(cell_.MealText, cell_.DietTypeName, SanshouOldKonList, cell_.Date);
  if (SanshouOldKonList.empty()) return;
  const int count = static_cast<int>(SanshouOldKonList.size());
  std::mt19937 random(SanshouSeed ? *SanshouSeed
                                  : static_cast<std::uint32_t>(sysclock::now() * 86400000.0));
  // Both bounds are inclusive, hence count - 1: 10 lines give a position from 0 to 9. The return
  // on an empty list keeps the upper bound from becoming -1, which the distribution does not
  // allow.
  const int at = std::uniform_int_distribution<int>(0, count - 1)(random);
  const QSignalBlocker block(OldKonUpDn);
  OldKonUpDn->setRange(0, count - 1);
  OldKonUpDn->setValue(at);
  OldKonUpDnClick(at);
}

// Writes the standard row, then rewrites the random row if that already has a link. During the
// first Prepare row2Link_ is still 0, so the second write is skipped.
void TKDayNewSanshouF::TeibanUpDnClick(int Position) {
  const int count = static_cast<int>(SanshouTeibanList.size());
  if (count == 0) return;
  const std::string& line = SanshouTeibanList[static_cast<std::size_t>(SanshouWrap(Position, count))];
  // The link follows the last comma: standard modules are named "朝,一般食,定番".
  row1Link_ = NameNumberRowNumber(line);
  RowSet(kRowTeiban, row1Link_, 0);
  if (row2Link_ > 0) RowSet(kRowOmakase, row2Link_, 1);
}

void TKDayNewSanshouF::OldKonUpDnClick(int Position) {
  const int count = static_cast<int>(SanshouOldKonList.size());
  if (count == 0) return;
  row2Link_ = SanshouOldKonLink(SanshouOldKonList[static_cast<std::size_t>(SanshouWrap(Position, count))]);
  RowSet(kRowOmakase, row2Link_, 1);
}

// Fills one grid row from a stored menu. Kind 0 uses mode 3, the other kind kSummaryMode. The
// record returned in out is dropped, since FormClose loads the picked menu again by its link.
void TKDayNewSanshouF::RowSet(int Row, int Link, int Kind) {
  KonStrGridOf grid(*Sg2);
  TcKon out;
  KonGridRowSet(Link, Kind, grid, out, 0, 0, Kind == 0 ? 3 : kSummaryMode, kSummaryLines, Row);
  Sg2->InvalidateGrid();
}

void TKDayNewSanshouF::KdaySearchBtnClick() {
  S_ = screens::daySearchPick(cell_.DietTypeName, 1, 0).Link;
  OnSearChBtn->setEnabled(S_ > 0);
  if (S_ > 0) RowSet(kRowSearch, S_, 1);
  CursorToControl(KdaySearchBtn, 1);
  Sg2->SetTopRow(1);
}

// Both fields are set first, because done runs FormClose, which loads P_ and saves T_.
void TKDayNewSanshouF::pick(int Link, int Type) {
  P_ = Link;
  T_ = Type;
  done(1);
}

void TKDayNewSanshouF::OnTeibanBtnClick() { pick(row1Link_, 1); }
void TKDayNewSanshouF::OnOmakaseBtnClick() { pick(row2Link_, 2); }
void TKDayNewSanshouF::OnSearChBtnClick() { pick(S_, 3); }

void TKDayNewSanshouF::NextPgCallBtnClick() {
  KonNewMakeModeSet(2);
  done(6);
}

// Returns the same code 1 as a pick, but with P_ at 0 FormClose stops after clearing the tree, so
// the day menu starts blank.
void TKDayNewSanshouF::JirikiBtnClick() {
  P_ = 0;
  done(1);
}

// What runs once per opening: the module or day-menu search closing
// activates the wizard again, and must leave the searched menu in place.
void TKDayNewSanshouF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (opened_) return;
  opened_ = true;
  FormActivate();
}

// Runs at the first show and needs Prepare before it, since row2Link_ helps decide where the
// cursor goes: a stored type 2 moves it only if a past menu was found, and type 1 leaves it alone.
void TKDayNewSanshouF::FormActivate() {
  place_->Restore();
  for (int i = 0; i < 3; ++i) {
    TxSg->SetCells(0, i, kExplanations[i][0]);
    TxSg->SetCells(1, i, kExplanations[i][1]);
  }
  T_ = IniReadInt(SanshouSection, SanshouTypeKey, 1);
  if (T_ <= 0) T_ = 1;
  S_ = 0;
  if (row2Link_ > 0 && T_ == 2) CursorToControl(OnOmakaseBtn, 1);
  else if (T_ == 3) CursorToControl(KdaySearchBtn, 1);
  NowGname->hide();
  if (!konSession().KonHandover.PhotoName.empty()) {
    // Only the bare file name of the hand-over photo is used, joined to the folder of kind 1. A
    // file that cannot be loaded gives a null pixmap, and the label stays hidden.
    const QPixmap pic(syspath::toQ(syspath::join(ImageFolderOfKind(1), syspath::bareName(konSession().KonHandover.PhotoName))));
    if (!pic.isNull()) {
      NowGname->setPixmap(pic);
      NowGname->show();
    }
  }
}

// Saves the type and the window place on every way out, then fills the hand-over if a menu was
// picked. closed_ keeps a repeated call from loading the menu a second time.
void TKDayNewSanshouF::FormClose() {
  if (closed_) return;
  closed_ = true;
  IniWriteInt(SanshouSection, SanshouTypeKey, T_);
  place_->Save();
  // Zeroed before loading, so that a link of 0 or less after KonLoad2Ctrl tells that no menu was
  // read; the method then returns before it sets the flag.
  konSession().RefTcKon.KonLink = 0;
  KonTree& tree = KDumyF().Handover;
  tree.Clear();
  if (P_ <= 0) return;
  const int kind = T_ == 1 ? 0 : 1;
  KonLoad2Ctrl(tree, P_, 1, konSession().RefTcKon, kind);
  if (konSession().RefTcKon.KonLink <= 0) return;
  konSession().KonHandover.Flag = 1;
  if (!konSession().RefTcKon.Memo2.empty())
    konSession().RefTcKon.Memo2 = PhotoStore(syspath::join(ImageFolderOfKind(kind), syspath::bareName(konSession().RefTcKon.Memo2)), H_, 0);
  // Here the loaded record becomes the new day menu: the source link is dropped, and date, meal
  // and kinds come from H_, while the fields not assigned keep what was loaded. This must follow
  // the check above, which needs the loaded link.
  konSession().RefTcKon.KonLink = 0;
  konSession().RefTcKon.MakeDate = H_.MakeDate;
  konSession().RefTcKon.KonShubetsu = H_.KonShubetsu;
  konSession().RefTcKon.MealText = H_.MealText;
  konSession().RefTcKon.MealIndex = H_.MealIndex;
  konSession().RefTcKon.Kind = H_.Kind;
}

// QDialog::reject also ends here, so Escape passes through FormClose as the buttons do. Its result
// 0 is turned into 3 by NewDayResult.
void TKDayNewSanshouF::done(int r) {
  FormClose();
  QDialog::done(r);
}
