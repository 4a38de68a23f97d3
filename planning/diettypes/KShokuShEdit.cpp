// KShokuShEdit: the one-day table's form, its reload, drawing and clicks.
#include "planning/diettypes/KShokuShEdit.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "core/data/DM2.h"
#include "foundation/controls/NewCtrls.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/PTreeVKyu.h"
#include "core/week/KonDbCal.h"
#include "evaluation/charts/PChart.h"
#include "evaluation/tables/KEiyouDay.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/controls/FormButtons.h"
#include "foundation/controls/PColor.h"
#include "foundation/controls/SysCtrls.h"
#include "foundation/dialogs/InputCBoxDlg.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/text/QtDate.h"
#include "foundation/text/QtSjis.h"
#include "platform/Text.h"

namespace {

constexpr const char* kMeals[3] = {"朝", "昼", "夕"};
// Days and captions are matched by index with StepBtns: "<<" goes back a week, ">" goes on one
// day.
constexpr int kStepDays[4] = {-7, -1, 1, 7};
constexpr const char* kStepCaptions[4] = {"<<", "<", ">", ">>"};

// These values carry blue in the high byte and red in the low one, so kBlue is 0xFF0000 and the
// 0x0000FF used for marked items is red.
constexpr TColor kFuchsia = 0xFF00FF, kGreen = 0x008000, kBlack = 0x000000, kBlue = 0xFF0000, kWhite = 0xFFFFFF;
constexpr TColor kPink = 0xFD8A9E;
constexpr TColor kMarkFixed = 0x81FA12, kMarkCell = 0xDBFFCE;

// The backgrounds on which the text is white.
constexpr TColor kDarkBacks[] = {kBlack, kGreen, kBlue, kPink};

// The match is exact: a shade that is merely close to a listed one keeps its own text colour.
bool darkBack(TColor c) { return std::find(std::begin(kDarkBacks), std::end(kDarkBacks), c) != std::end(kDarkBacks); }

}  // namespace

// Two fixed columns and at least four for diet types. Sub mode 0 stays at 6 however many menus
// there are; the others add one per menu, so 5 menus give 11 columns, of which 9 are for diet
// types and 4 of those are free.
int KShokuShColCount(int SubMode, int Menus) { return SubMode == 0 ? 6 : Menus + 6; }

// ---------------------------------------------------------------- the form

TKShokuShEditF::TKShokuShEditF(QWidget* parent) : QDialog(parent), TreeV(new KonTree) {
  setObjectName(QStringLiteral("KShokuShEditF"));
  setWindowTitle(sj::toQ("当日献立食種一覧表"));
  resize(760, 640);
  auto* top = new QVBoxLayout(this);

  SDayPanel = new QFrame(this);
  SDayPanel->setObjectName(QStringLiteral("SDayPanel"));
  SDayPanel->setAutoFillBackground(true);
  auto* dp = new QHBoxLayout(SDayPanel);
  dp->setContentsMargins(4, 2, 4, 2);
  for (int i = 0; i < 4; ++i) {
    StepBtns[i] = NamedButton(SDayPanel, "StepBtn", kStepCaptions[i]);
    StepBtns[i]->setMaximumWidth(32);
    // A copy for each pass of the loop, so that each button's handler keeps its own number of
    // days.
    const int days = kStepDays[i];
    connect(StepBtns[i], &QPushButton::clicked, this, [this, days] { StepBtnClick(days); });
  }
  dp->addWidget(StepBtns[0]);
  dp->addWidget(StepBtns[1]);
  dp->addWidget(new QLabel(sj::toQ("開始日"), SDayPanel));
  KShokuShDay = new QDateEdit(SDayPanel);
  KShokuShDay->setObjectName(QStringLiteral("KShokuShDay"));
  KShokuShDay->setCalendarPopup(true);
  KShokuShDay->setDisplayFormat(QStringLiteral(u"yyyy年M月d日"));
  dp->addWidget(KShokuShDay);
  KWeekWeek = new QLabel(SDayPanel);
  dp->addWidget(KWeekWeek);
  dp->addWidget(StepBtns[2]);
  dp->addWidget(StepBtns[3]);
  AsaYoruCBox = new QComboBox(SDayPanel);
  AsaYoruCBox->setObjectName(QStringLiteral("AsaYoruCBox"));
  for (const char* m : kMeals) AsaYoruCBox->addItem(sj::toQ(m));
  dp->addWidget(AsaYoruCBox);
  GraphDispBtn = NamedButton(SDayPanel, "GraphDispBtn", "Gr");
  dp->addWidget(GraphDispBtn);
  dp->addStretch(1);
  PCook1Btn = NamedButton(SDayPanel, "PCook1Btn", "厨房献立表");
  PrinEiyouBtn = NamedButton(SDayPanel, "PrinEiyouBtn", "食種献立一覧");
  PCook2Btn = NamedButton(SDayPanel, "PCook2Btn", "調理指示書");
  for (QPushButton* b : {PCook1Btn, PrinEiyouBtn, PCook2Btn}) dp->addWidget(b);
  top->addWidget(SDayPanel);

  SG1 = new TSmartGrid(this);
  SG1->setObjectName(QStringLiteral("SG1"));
  // The width for a table without menus; WriteTaitolSG sets the real one at each reload.
  SG1->SetColCount(KShokuShColCount(konSession().KonSubMode, 0));
  SG1->SetRowCount(SsRowItems + 1);
  SG1->SetFixedCols(2);
  SG1->SetFixedRows(1);
  SG1->SetOptions(kDefaultGridOptions | goRangeSelect | goRowSizing | goColSizing);
  SG1->DefDrawOptions().SetDdoTextFormat(tfWordBreak);
  // A row holds a line of the grid's font whole, however large the font.
  const int lineRow = std::max(18, QFontMetrics(SG1->font()).height() + 6);
  SG1->SetDefaultRowHeight(lineRow);
  SG1->SetColWidths(0, 84);
  SG1->SetColWidths(1, 32);
  for (int c = 2; c < SG1->ColCount(); ++c) SG1->SetColWidths(c, 120);
  SG1->OnDrawDefCell = [this](TSmartGrid* s, int c, int r, const QRect& rect, TGridDrawState st, bool& def,
                              TDrawOptions& o) { SG1DrawDefCell(s, c, r, rect, st, def, o); };
  SG1->OnClick = [this](TStringGrid*) { SG1Click(); };
  SG1->OnDblClick = [this](TStringGrid*) { SG1DblClick(); };
  SG1->OnMouseDown = [this](TStringGrid*, Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
    SG1MouseDown(b, x, y);
  };
  SG1->OnMouseUp = [this](TStringGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { SG1MouseUp(); };
  top->addWidget(SG1, 1);

  auto* bottom = new QHBoxLayout;
  HelpBtn = NamedButton(this, "HelpBtn", "Help");
  ScCopyBtn = NamedButton(this, "ScCopyBtn", "画面ｺﾋﾟ-");
  RetBtn = NamedButton(this, "RetBtn", "戻る ");
  bottom->addWidget(HelpBtn);
  bottom->addWidget(ScCopyBtn);
  bottom->addStretch(1);
  bottom->addWidget(RetBtn);
  top->addLayout(bottom);

  InputCBoxDlg1 = new TInputCBoxDlg(this);
  buildPopup();

  connect(GraphDispBtn, &QPushButton::clicked, this, [this] { GraphDispBtnClick(); });
  connect(PCook1Btn, &QPushButton::clicked, this, [this] { PCook1BtnClick(); });
  connect(PrinEiyouBtn, &QPushButton::clicked, this, [this] { ChuBouCook_Prn_Call(1); });
  connect(PCook2Btn, &QPushButton::clicked, this, [this] { PCook2BtnClick(); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
  connect(ScCopyBtn, &QPushButton::clicked, this, [this] { ScCopyBtnClick(); });
  connect(RetBtn, &QPushButton::clicked, this, [this] { RetBtnClick(); });
  // The picker's close-up or Enter, and the meal combo's choice, reload.
  connect(KShokuShDay, &QDateEdit::editingFinished, this, [this] { KShokuShDayChange(); });
  // activated comes from the user's choice and not from setCurrentIndex, so Prepare can set the
  // meal without starting a reload.
  connect(AsaYoruCBox, QOverload<int>::of(&QComboBox::activated), this, [this] { KShokuShDayChange(); });

  // Creation: the charts off, the table on today.
  SG1->SetRowHeights(SsRowDish, 180);
  SG1->SetRowHeights(SsRowServings, std::max(22, lineRow));
  SG1->SetRowHeights(SsRowChart, SsChartOffHeight);
  // The date is a count of days with the time as its fraction, so floor leaves the start of today.
  date_ = std::floor(sysclock::now());
  // Restored last, so that the default size set at the top does not override it.
  place_ = new TWinPlace(this);
  place_->Restore();
}

TKShokuShEditF::~TKShokuShEditF() {
  KShokuShDay->disconnect(this);  // its editingFinished comes while the widgets are torn down
  // Covers a form that is destroyed without having been closed; after a normal close closed_ makes
  // this call do nothing.
  FormClose();
  // Created without a parent, so nothing else in this form releases it.
  delete TreeV;
}

void TKShokuShEditF::buildPopup() {
  PopupMenu1 = new QMenu(this);
  // A null slot gives an item without a handler: either the caller connects it, because its
  // command takes an argument, or it stays disabled.
  auto add = [this](QMenu* m, const char* caption, void (TKShokuShEditF::*slot)()) {
    QAction* a = m->addAction(sj::toQ(caption));
    if (slot) connect(a, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
    return a;
  };
  NAdd = add(PopupMenu1, "食種追加", nullptr);
  connect(NAdd, &QAction::triggered, this, [this] { PPpopup(SG1->Col()); });
  QMenu* edit = PopupMenu1->addMenu(sj::toQ("編集"));
  add(edit, "交換", &TKShokuShEditF::NSwapClick);
  add(edit, "切り取り", nullptr)->setEnabled(false);
  add(edit, "コピ－", &TKShokuShEditF::NCopyClick);
  add(edit, "張り付け", nullptr)->setEnabled(false);
  add(edit, "削除", &TKShokuShEditF::NDeleteClick);
  add(edit, "TvEd", &TKShokuShEditF::ED1Click);
  add(edit, "中止", &TKShokuShEditF::N4Click);
  QAction* day = add(PopupMenu1, "当日献立編集", nullptr);
  connect(day, &QAction::triggered, this, [this] { DayEdit_Call(1); });
  add(PopupMenu1, "食種食数", &TKShokuShEditF::ShokuSuBtnClick);
  QMenu* expand = PopupMenu1->addMenu(sj::toQ("食種展開"));
  add(expand, "食種選択", &TKShokuShEditF::N1Click);
  NSingle = add(expand, "単一食種", &TKShokuShEditF::N2Click);
  NParent = add(expand, "親食種選択", &TKShokuShEditF::N3Click);
  add(PopupMenu1, "食種マスタ－", &TKShokuShEditF::N18Click);
  add(PopupMenu1, "栄養算定表", &TKShokuShEditF::N20Click);
}

// Has to run before the form is shown, since showEvent loads the date and meal set here. The
// setters start no load themselves, because the form listens to editingFinished and activated. A
// meal outside 0 to 2 is moved to the nearer end, so 5 becomes 2.
void TKShokuShEditF::Prepare(int Meal, sysclock::TDateTime Date) {
  shownSel_ = ShokuShEiKoumoku("");
  date_ = std::floor(Date);
  AsaYoruCBox->setCurrentIndex(std::clamp(Meal, 0, 2));
  KShokuShDay->setDate(DateToQ(date_));
}

void TKShokuShEditF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!activated_) {
    activated_ = true;
    CursorToControl(RetBtn, 0);
  }
  // Each show reloads the table, unlike the cursor placement above, which happens the first time
  // only.
  FormActivate();
}

void TKShokuShEditF::FormActivate() {
  // A busy flag or a source column left from an earlier showing would block clicks or colour a
  // column in the fresh table.
  mouseUpBusy_ = false;
  srcCol_ = 0;
  // "厨房献立表" prints what "食種献立一覧" prints; the cooking instructions stay reachable.
  PCook1Btn->setEnabled(false);
  // The reload rebuilds the columns, so it is held back while a name is being entered.
  if (nameInputBusy_) return;
  KShokuShDayChange0(date_);
  Sg1Select(2);
}

// Reached from the close event, the return button and the destructor; closed_ lets the flush run
// once.
void TKShokuShEditF::FormClose() {
  if (closed_) return;
  closed_ = true;
  if (hasDataModule()) dataModule().KDayTablesFlush();
}

void TKShokuShEditF::closeEvent(QCloseEvent* e) {
  FormClose();
  QDialog::closeEvent(e);
}

void TKShokuShEditF::RetBtnClick() {
  place_->Save();
  // Runs before done, so the day tables are flushed by the time the modal call returns to its
  // caller.
  FormClose();
  done(Dialogs::Ok);
}

void TKShokuShEditF::HelpBtnClick() { ShowHelpKey("当日献立食種一覧表"); }
void TKShokuShEditF::ScCopyBtnClick() { PrnFormPrint(this); }

void TKShokuShEditF::mousePressEvent(QMouseEvent* e) {
  formButton_ = e->button();
  QDialog::mousePressEvent(e);
}

// ---------------------------------------------------------------- what the table holds

int TKShokuShEditF::DietColumns() const { return std::max(0, SG1->ColCount() - 2); }

// The title cell is what tells whether a column holds a diet type. Blanks are trimmed, so a title
// of spaces counts as free, and so do the fixed columns and those out of range.
std::string TKShokuShEditF::ColumnName(int Column) const {
  if (Column < 2 || Column >= SG1->ColCount()) return {};
  return std::string(txt::trimSpace(SG1->Cells(Column, SsRowName)));
}

bool TKShokuShEditF::isDietColumn(int Column) const { return !ColumnName(Column).empty(); }

// Gives a copy, or an empty record out of range, so that reading does not grow the list; cellAt is
// the one for writing.
TWeekCellRec TKShokuShEditF::ColumnCell(int Column) const {
  const int i = Column - 2;
  if (i < 0 || i >= static_cast<int>(cells_.size())) return {};
  return cells_[static_cast<std::size_t>(i)];
}

// A column can carry a diet type that has no menu on this day, so the name alone is not enough.
bool TKShokuShEditF::hasMenu(int Column) const { return isDietColumn(Column) && ColumnCell(Column).Link > 0; }

// Grows cells_ and eiyou_ together, so that the index Column - 2 holds for both: column 5 is index
// 3 and needs a size of 4. The reference is valid until cells_ grows again. Columns below 2 fall
// on the first entry.
TWeekCellRec& TKShokuShEditF::cellAt(int Column) {
  const std::size_t i = static_cast<std::size_t>(std::max(0, Column - 2));
  if (cells_.size() <= i) cells_.resize(i + 1);
  if (eiyou_.size() <= i) eiyou_.resize(i + 1);
  return cells_[i];
}

// A combo box without a choice gives -1; the clamp turns that into the first meal and keeps the
// index inside kMeals.
int TKShokuShEditF::mealIndex() const { return std::clamp(AsaYoruCBox->currentIndex(), 0, 2); }
std::string TKShokuShEditF::MealText() const { return kMeals[mealIndex()]; }

// Starts at the dish row and leaves the title, so the column keeps its diet type when its menu
// goes.
void TKShokuShEditF::clearColumn(int Column) {
  for (int r = SsRowDish; r < SG1->RowCount(); ++r) SG1->SetCells(Column, r, "");
  const std::size_t i = static_cast<std::size_t>(Column - 2);
  if (Column >= 2 && i < eiyou_.size()) eiyou_[i] = TEiyouRec{};
}

void TKShokuShEditF::showColumn(int Column, int Link) {
  if (Column < 2 || Column >= SG1->ColCount()) return;
  TWeekCellRec& cell = cellAt(Column);
  clearColumn(Column);
  // Zeroed before anything is loaded, so that both returns below leave a column that hasMenu
  // reports as empty. Num1 and Num2 are not touched; the reload sets them itself.
  cell.Link = 0;
  cell.Servings = 0;
  cell.Photo = "";
  if (Link <= 0) return;
  const TcKon k = KonLoad2Tree(*TreeV, Link, 1);
  // A load that comes back with another link did not find the menu, and the column stays empty.
  if (k.KonLink != Link) return;
  cell.Link = Link;
  cell.Servings = static_cast<std::int16_t>(k.Yobi3);
  cell.Photo = cp932::cutBytes(k.Memo2, 20);
  std::string dishes;
  TreeDishText(*TreeV, 0, 0, dishes);
  SG1->SetCells(Column, SsRowDish, dishes);
  // Servings of zero are shown as a blank cell; 35 is padded to four places.
  SG1->SetCells(Column, SsRowServings, k.Yobi3 > 0 ? txt::format("%4d", k.Yobi3) : std::string());
  // One tree serves all columns and is loaded again for the next, so the text and the sum are
  // taken now. The sum is kept in eiyou_ for the chart, which is drawn later without reading the
  // menu again.
  const TEiyouRec sum = TreeEiyouCal(*TreeV).sum;
  eiyou_[static_cast<std::size_t>(Column - 2)] = sum;
  TSmartEiyouGrid g(SG1);
  EiyouVal2Grid(shownSel_, g, Column, SsRowItems, 1, sum);
}

// ---------------------------------------------------------------- reload

void TKShokuShEditF::KShokuShDayChange0(sysclock::TDateTime Date) {
  // The panel's own palette, put back at the end of the reload; a return added in between would
  // have to restore it too.
  const QPalette face = SDayPanel->palette();
  QPalette busy = face;
  busy.setColor(QPalette::Window, ColorToQ(kFuchsia));
  SDayPanel->setPalette(busy);
  date_ = std::floor(Date);
  {
    // Keeps the picker silent while its date is set from here, so that the load cannot start
    // itself again.
    const QSignalBlocker block(KShokuShDay);
    KShokuShDay->setDate(DateToQ(date_));
  }
  ChangeDay2WeekStr();

  // The matrix first: the column count must stand before any column is written.
  KonDayShokuShMatrix(1, mealIndex(), date_);
  // This loop and WriteTaitolSG walk the matrix in the same order and skip the same rows, so
  // found[i] belongs under the title of column i + 2. The two conditions must be changed together.
  std::vector<TWeekCellRec> found;
  for (const TShokuShKonRow& row : weekData().ShokuShKonMat)
    if (!row.empty() && row[0].Link > 0) found.push_back(row[0]);
  cells_.clear();
  eiyou_.clear();
  WriteTaitolSG(static_cast<int>(found.size()));
  const int capacity = DietColumns();
  // In sub mode 0 there is room for four menus: of 7 found the first 4 stay, the same ones that
  // got a title.
  found.resize(std::min(found.size(), static_cast<std::size_t>(capacity)));
  for (int c = 2; c < SG1->ColCount(); ++c) clearColumn(c);
  // An empty selection still keeps one item row, which the drawing code has to allow for.
  SG1->SetRowCount(SsRowItems + std::max(1, shownSel_.Count));
  TSmartEiyouGrid g(SG1);
  // Names and units of an earlier selection are wiped first, since the new one may not fill the
  // same rows.
  for (int r = SsRowItems; r < SG1->RowCount(); ++r) {
    SG1->SetCells(0, r, "");
    SG1->SetCells(1, r, "");
  }
  EiyouItem2Grid(shownSel_, g, 0, SsRowItems, 1, true);
  SG1->SetCells(0, SsRowName, "食種");
  SG1->SetCells(1, SsRowName, "単位 ");
  SG1->SetCells(0, SsRowDish, "献立");
  SG1->SetCells(0, SsRowServings, "食数");
  SG1->SetCells(0, SsRowChart, "栄養");
  // Sized by the columns and not by the menus, so that free columns have an empty record as well.
  cells_.assign(static_cast<std::size_t>(capacity), TWeekCellRec{});
  eiyou_.assign(static_cast<std::size_t>(capacity), TEiyouRec{});
  for (std::size_t i = 0; i < found.size(); ++i) {
    const int col = static_cast<int>(i) + 2;
    showColumn(col, found[i].Link);
    // showColumn fills the record from the menu itself, so these two come from the matrix row;
    // Num2 is the number that the column's title is looked up by.
    cells_[i].Num1 = found[i].Num1;
    cells_[i].Num2 = found[i].Num2;
  }
  SDayPanel->setPalette(face);
  SG1->InvalidateGrid();
}

void TKShokuShEditF::WriteTaitolSG(int n) {
  const int cols = KShokuShColCount(konSession().KonSubMode, n);
  SG1->SetColCount(cols);
  for (int c = 2; c < cols; ++c) {
    SG1->SetColWidths(c, 120);
    // Old titles must go, because a column counts as free only while its title is blank.
    SG1->SetCells(c, SsRowName, "");
  }
  int c = 2;
  for (const TShokuShKonRow& row : weekData().ShokuShKonMat) {
    if (c >= cols) break;
    if (row.empty() || row[0].Link <= 0) continue;
    SG1->SetCells(c++, SsRowName, ShokuShNameOf(row[0].Num2));
  }
}

void TKShokuShEditF::ChangeDay2WeekStr() { KWeekWeek->setText(sj::toQ(WeekdayText(11, date_))); }

void TKShokuShEditF::KShokuShDayChange() { KShokuShDayChangeCall(); }

void TKShokuShEditF::KShokuShDayChangeCall() {
  KShokuShDayChange0(DateFromQ(KShokuShDay->date()));
  // The column selected before may hold another diet type or nothing now, so the choice returns to
  // the first one.
  Sg1Select(2);
}

void TKShokuShEditF::StepBtnClick(int Days) {
  // The picker is moved first because the reload reads its date. setDate raises no
  // editingFinished, so the reload is called by hand.
  KShokuShDay->setDate(KShokuShDay->date().addDays(Days));
  KShokuShDayChangeCall();
}

void TKShokuShEditF::GraphDispBtnClick() {
  chartsOn_ = !chartsOn_;
  // The chart row stays in the grid and only changes its height, so the row numbers below it do
  // not move.
  SG1->SetRowHeights(SsRowChart, chartsOn_ ? SsChartOnHeight : SsChartOffHeight);
  SG1->InvalidateGrid();
}

// ---------------------------------------------------------------- drawing

void TKShokuShEditF::SG1DrawDefCell(TSmartGrid* Sender, int DCol, int DRow, const QRect& DRect,
                                    TGridDrawState DState, bool& DefaultDraw, TDrawOptions& DrawOptions) {
  const bool fixed = (DState & gdFixed) != 0;
  const bool selected = (DState & gdSelected) != 0;
  // With the charts on, these cells are painted completely here, and DefaultDraw is turned off so
  // that the grid does not paint over them.
  if (DRow == SsRowChart && DCol >= 2 && chartsOn_) {
    if (QPainter* p = Sender->Canvas()) {
      p->fillRect(DRect, Qt::white);
      const std::size_t i = static_cast<std::size_t>(DCol - 2);
      // hasMenu has already shown that the index is inside cells_, so only eiyou_ is tested here.
      if (hasMenu(DCol) && i < eiyou_.size()) {
        // 10/32 of the shorter side and at least 1: a cell of 120 x 160 gives a radius of 37.
        const int radius = std::max(1, std::min(DRect.width(), DRect.height()) * 10 / 32);
        p->save();
        p->setClipRect(DRect);
        KonEiyouRadarDraw(*p, DRect, cells_[i].Link, eiyou_[i], radius);
        p->restore();
      }
    }
    DefaultDraw = false;
    return;
  }
  // The selected brush changes only on request; rows that pass false keep the normal selection
  // colour and so still show what is selected.
  auto back = [&](TColor c, bool alsoSelected) {
    DrawOptions.doBrush.Color = c;
    DrawOptions.doFixedBrush.Color = c;
    if (alsoSelected) DrawOptions.doSelectedBrush.Color = c;
  };
  if (DRow == SsRowDish) {
    // srcCol_ is 0 while no command waits for its target, so without the second test the label in
    // column 0 would be coloured.
    if (DCol == srcCol_ && srcCol_ >= 2) back(kFuchsia, true);
    QFont f = DrawOptions.doFont.Font;
    f.setFamily(sj::toQ("ＭＳ Ｐ明朝"));
    f.setPointSize(10);
    DrawOptions.doFont.Font = f;
    DrawOptions.doSelectedFont.Font = f;
  } else if (DRow == SsRowServings) {
    back(kGreen, false);
  } else if (DRow == SsRowChart) {
    back(kBlack, false);
  } else if (DRow >= SsRowItems) {
    const std::size_t k = static_cast<std::size_t>(DRow - SsRowItems);
    // The row can lie past the end of the list when the selection is empty, and 0 then stands for
    // no item.
    const int item = k < shownSel_.Items.size() ? shownSel_.Items[k] : 0;
    // marked_ is indexed by item number and not by row. Sg1Select fills it for the diet type of
    // the selected column, and the name cell gets a stronger shade than the values.
    if (item > 0 && marked_.test(static_cast<std::size_t>(item))) {
      DrawOptions.doFixedBrush.Color = kMarkFixed;
      DrawOptions.doSelectedBrush.Color = kMarkFixed;
      DrawOptions.doBrush.Color = DCol == 0 ? kMarkFixed : kMarkCell;
      DrawOptions.doSelectedFont.Color = 0x0000FF;
    }
  }
  // Decided last, when the row rules above have set their colours, so that white text follows the
  // background really shown. Fixed goes before selected, and selected before plain.
  const TColor shown = fixed ? DrawOptions.doFixedBrush.Color
                             : (selected ? DrawOptions.doSelectedBrush.Color : DrawOptions.doBrush.Color);
  if (darkBack(shown)) {
    DrawOptions.doFont.Color = kWhite;
    DrawOptions.doFixedFont.Color = kWhite;
    DrawOptions.doSelectedFont.Color = kWhite;
  }
}

// ---------------------------------------------------------------- clicks

void TKShokuShEditF::SG1Click() {
  if (mouseUpBusy_) return;
  SingleClickDefer(SG1, [this] { SG1DblClick(); });
}

// Serves both kinds of click: SG1Click defers its call to here, and IsDoubleClick tells which one
// it was. A single click selects the column, a double click opens the day's menus.
void TKShokuShEditF::SG1DblClick() {
  if (!IsDoubleClick(SG1)) {
    // A click in the fixed columns selects the first diet column.
    Sg1Select(std::max(2, SG1->Col()));
    return;
  }
  if (isDietColumn(SG1->Col())) DayEdit_Call(1);
}

void TKShokuShEditF::Sg1Select(int Column) {
  const std::string name = ColumnName(Column);
  marked_.reset();
  if (!name.empty()) {
    // Called for its effect on EiyouSelSet, which the next line reads, so no other call that sets
    // it may come between them.
    ShokuShEiKoumoku(name);  // EiyouSelSet: the shown items of the column's diet type
    marked_ = EiKoumokuSetFilter(nutrientItems().EiyouSelSet, shownSel_);
  }
  // Exactly one column wide, which SG1MouseUp relies on to tell it from a range dragged with the
  // mouse.
  if (Column >= 2 && Column < SG1->ColCount()) SG1->SetSelection({Column, SsRowDish, Column, SG1->RowCount() - 1});
  SG1->InvalidateGrid();
}

void TKShokuShEditF::SG1MouseUp() {
  const TGridRect s = SG1->Selection();
  // Dragging over two or more columns is the gesture for deleting, and both end columns must carry
  // a diet type. With menus in 3 and 5, a drag from 3 to 5 asks about 2 menus.
  if (s.Left < 2 || s.Right <= s.Left || !isDietColumn(s.Left) || !isDietColumn(s.Right)) return;
  int menus = 0;
  for (int c = s.Left; c <= s.Right; ++c) menus += hasMenu(c) ? 1 : 0;
  if (menus == 0) return;
  // Held through the question and the deletion, so that SG1Click ignores clicks that arrive
  // meanwhile.
  mouseUpBusy_ = true;
  const std::string text = txt::format("献立[ %s->%s ] %d 件を削除してよろしいですか＿？", ColumnName(s.Left).c_str(),
                                       ColumnName(s.Right).c_str(), menus);
  if (ShowYesNoBox(text)) LinkDEleteH(s.Left, s.Right);
  mouseUpBusy_ = false;
}

void TKShokuShEditF::SG1MouseDown(Qt::MouseButton Button, int X, int Y) {
  int col = -1, row = -1;
  SG1->MouseToCell(X, Y, col, row);
  if (col < 0 || row < 0) return;
  if (Button == Qt::RightButton) {
    if (col > 0 && row > 0) {
      // The cell under the pointer becomes the current one first, because the menu's items and
      // their commands go by SG1->Col().
      SG1->FocusCell(col, row);
      PopupMenu1Popup();
      PopupMenu1->popup(SG1->viewport()->mapToGlobal(QPoint(X, Y)));
    }
    // Leaves a waiting swap or copy as it is; only a left click carries it out or ends it.
    return;
  }
  if (Button != Qt::LeftButton) return;
  // A click on a free title offers a new diet type. It goes before a waiting command, which is
  // then dropped by the reset below.
  if (row == SsRowName && col >= 2 && !isDietColumn(col)) {
    PPpopup(col);
  } else if (pendingCursor_ == SsCursorTv2) {
    KeyTv2Call_Call(srcCol_, col);
  } else if (pendingCursor_ == SsCursorSwap || pendingCursor_ == SsCursorCopy) {
    SG1EditAction(srcCol_, col);
  }
  // Comes last because the commands above still need srcCol_.
  resetPending();
}

// The first half of a command in two steps: the current column is kept as the source, and the next
// left click in SG1MouseDown names the target. pendingCursor_ decides what is done there; the
// pointer's shape only shows it.
void TKShokuShEditF::setPending(int Cursor) {
  srcCol_ = SG1->Col();
  pendingCursor_ = Cursor;
  SG1->viewport()->setCursor(Cursor == SsCursorCopy ? Qt::DragCopyCursor : Qt::DragMoveCursor);
  // Repaints the grid so that the source column's dish cell takes its colour at once.
  SG1->InvalidateGrid();
}

void TKShokuShEditF::resetPending() {
  srcCol_ = 0;
  pendingCursor_ = 0;
  SG1->viewport()->unsetCursor();
  SG1->InvalidateGrid();
}

void TKShokuShEditF::PopupMenu1Popup() {
  const int col = SG1->Col();
  // The first diet column hides both of these expansion items; the selection of several diet types
  // stays.
  NSingle->setVisible(col != 2);
  NParent->setVisible(col != 2);
  NAdd->setVisible(col >= 2 && !isDietColumn(col));
}

// ---------------------------------------------------------------- the entry

void KShokuShEditCall(int Meal, sysclock::TDateTime Date) {
  TKShokuShEditF f;
  // Comes before the form is shown, as the first show already loads the date and meal set here.
  // The form lives on the stack, so its destructor closes it when the modal run is over.
  f.Prepare(Meal < 0 ? 0 : Meal, Date);
  KShokuShEditForm.ask({}, &f);
}
