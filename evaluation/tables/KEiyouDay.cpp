/*
 * Gathers the nutrient records of a day's four meals, adds them up as a fifth, and shows the five
 * side by side in two tables and a strip of charts. The entry functions at the end fill a day's
 * records, hand them to a modal form and return the week cell that a double click asked for. The
 * form builds its grids once. Its records and slot must be set before the table is filled, because
 * filling and chart drawing both read them. The grid and chart helpers take all they need as
 * arguments, so other tables can use them.
 */
#include "evaluation/tables/KEiyouDay.h"

#include <QEvent>
#include <QPainter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "core/data/DM2Fields.h"
#include "core/records/KMBKon.h"
#include "core/records/KMBKonEiyou.h"
#include "core/records/WeekRecords.h"
#include "evaluation/charts/PChart.h"
#include "evaluation/tables/shDayDp0.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/controls/NewCtrls.h"
#include "foundation/grid/CmbGrid.h"
#include "foundation/grid/SGrid.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "platform/Text.h"

void DayEiyouTotal(TDayEiyou& Day) {
  TEiyouRec& total = Day[5];
  total.Clear();
  // Adds the four meals for one slot; the total must already be cleared, as the sum is added to
  // what is there.
  auto sum = [&](int i) {
    for (int m = 1; m <= 4; ++m) total[i] += Day[static_cast<std::size_t>(m)][i];
  };
  for (int i = 1; i <= EiyouItemMax; ++i) sum(i);
  for (int b = 1; b <= EiyouBinCount; ++b) sum(EiyouNoBinSlot + b);
}

void DayEiyouLoad(TDayEiyou& Day, int Slot, const std::string& Name, TDateTime Date, const TEiyouRec& Record,
                  bool UseRecord) {
  for (TEiyouRec& r : Day) r.Clear();
  // The stored day menus number their meals from 0.
  for (int m = 1; m <= 4; ++m) KonDayEiyouGet(m - 1, Name, Day[static_cast<std::size_t>(m)], Date);
  // The replacement comes after the stored meals are read and before the total, so the total
  // counts Record and not the stored menu. Day is cleared first, so Record must not refer to an
  // element of Day.
  if (UseRecord && Slot >= 1 && Slot <= 4) Day[static_cast<std::size_t>(Slot)] = Record;
  DayEiyouTotal(Day);
}

// ---------------------------------------------------------------- the chart strip

namespace {

// Room the strip leaves beside and above a chart for its labels, in pixels of
// the screen font (7 points): the widest short label and one text line.
constexpr int kStripLabelWidth = 30;
constexpr int kStripLabelHeight = 12;

}  // namespace

// Takes half the cell less label room and 2 pixels, divided by 1.2, and keeps the smaller
// direction. A cell of 150 by 150 gives (75 - 30 - 2) / 1.2 = 35.8 across and 50.8 down, so 35.
// The floor of 8 wins over the label room in very small cells.
int StripChartRadius(const QRect& Cell) {
  const double across = (Cell.width() / 2.0 - kStripLabelWidth - 2) / 1.2;
  const double down = (Cell.height() / 2.0 - kStripLabelHeight - 2) / 1.2;
  return std::max(8, static_cast<int>(std::floor(std::min(across, down))));
}

void StripChartDraw(QPainter& Canvas, const QRect& Cell, int Mode, const std::string& MealText,
                    const std::string& DietType, const TEiyouRec& Intake) {
  // The early return stands before save, so each save has its restore and the clip does not reach
  // the next cell.
  if (Intake[EiyouGramsSlot] <= 0) return;
  Canvas.save();
  Canvas.setClipRect(Cell);
  EiyouRadarDraw(Canvas, Cell, StripChartRadius(Cell), Mode, MealText, DietType, Intake);
  Canvas.restore();
}

TWeekCellRequest DayChartRequest(int Cell, const std::string& DateCaption, TDateTime WeekFirst) {
  TDateTime d = 0;
  if (Cell < 1 || Cell > 3 || !TryStrToDate(txt::trimSpace(DateCaption), d)) return {};
  // Dates count in days, so the first day of the week is column 1: a date three days after
  // WeekFirst with Cell 2 gives day 4, meal row 2. A caption that is no date, such as "平均", has
  // already returned the empty request.
  return {static_cast<int>(std::lround(d - WeekFirst + 1)), Cell, 1};
}

// ---------------------------------------------------------------- the grids

int TSmartEiyouGrid::ColCount() const { return grid_->ColCount(); }
int TSmartEiyouGrid::RowCount() const { return grid_->RowCount(); }
void TSmartEiyouGrid::SetColCount(int Count) { grid_->SetColCount(Count); }
void TSmartEiyouGrid::SetRowCount(int Count) { grid_->SetRowCount(Count); }
void TSmartEiyouGrid::SetCell(int Col, int Row, const std::string& Text) { grid_->SetCells(Col, Row, Text); }
// A negative height marks a hidden row, the same mark rowsFit looks for; showing a row gives it
// the current default height.
void TSmartEiyouGrid::SetRowHidden(int Row, bool Hidden) {
  grid_->SetRowHeights(Row, Hidden ? -1 : grid_->DefaultRowHeight());
}

namespace {

// Entry b - 1 names food group b, so the order here must stay that of the group slots.
constexpr const char* kGroupRows[EiyouBinCount] = {
    fn::Gyokairui, fn::Nikurui,  fn::Ranrui,  fn::MameSeihin, fn::NyuuSeihin, fn::RyokuoushokuYasai,
    fn::SonotaYasai, fn::Kajitsu, fn::Kokurui, fn::Imorui,     fn::Satourui,   fn::Yushirui};

// Notes the hidden rows before the default height changes and hides them again afterwards, so that
// a new font does not bring them back. A font 14 pixels high gives rows of 20.
void rowsFit(TStringGrid* g) {
  std::vector<int> hidden;
  for (int r = 0; r < g->RowCount(); ++r)
    if (g->RowHeights(r) < 0) hidden.push_back(r);
  g->SetDefaultRowHeight(g->fontMetrics().height() + 6);
  for (int r : hidden) g->SetRowHeights(r, -1);
}

// The grid is the filter's parent and so deletes it. The cast in eventFilter holds only because
// the filter is installed on that grid alone.
class RowsFitFilter : public QObject {
 public:
  explicit RowsFitFilter(TStringGrid* g) : QObject(g) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::FontChange) rowsFit(static_cast<TStringGrid*>(o));
    // False lets the grid handle the font change itself too.
    return false;
  }
};

}  // namespace

// Call it once per grid, since each call installs one more filter.
void NutrientRowsFitFont(TStringGrid* g) {
  rowsFit(g);
  g->installEventFilter(new RowsFitFilter(g));
}

TSmartGrid* NutrientTableGrid(QWidget* parent, const char* name, int cols, int fixedCols) {
  auto* g = new TSmartGrid(parent);
  g->setObjectName(QString::fromLatin1(name));
  g->SetColCount(cols);
  g->SetRowCount(2);
  g->SetFixedRows(1);
  g->SetFixedCols(fixedCols);
  NutrientRowsFitFont(g);
  g->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect);
  g->DefDrawOptions().SetDdoTextHPos(thpRight);
  return g;
}

// The item rows of a nutrient table: the shown items in the selection colours.
void NutrientItemRowColors(const TEiyouSelRec& Sel, int Row, TDrawOptions& O) {
  // Row 1 shows Items[0]; the title row and rows past the selection keep their colours.
  if (Row < 1 || Row > static_cast<int>(Sel.Items.size())) return;
  const int item = Sel.Items[static_cast<std::size_t>(Row - 1)];
  if (item > 0 && nutrientItems().EiyouSelSet.test(static_cast<std::size_t>(item))) SelCellColorSet(1, Row, O, 1);
}

// The food-group rows in their three bands, red text.
void NutrientGroupRowColors(int Row, TDrawOptions& O) {
  if (Row < 1) return;
  LevelCellColorSet(Row, O);
  // Set after the band colours, so the text is red whatever they chose.
  O.doFont.Color = CellFontRed;
}

// The twelve group names with their unit down column 0 of a food-group grid.
void NutrientGroupRowsSet(TSmartGrid* g) {
  g->SetRowCount(EiyouBinCount + 1);
  for (int b = 1; b <= EiyouBinCount; ++b)
    g->SetCells(0, b, txt::format("%-12s gr", kGroupRows[b - 1]));
}

// A click selects the whole current column below the title row.
void NutrientColumnSelect(TSmartGrid* g) {
  const int c = g->Col();
  // A click in the fixed columns, or in a grid with no row below the title, leaves the selection
  // alone.
  if (c < g->FixedCols() || g->RowCount() < 2) return;
  g->SetSelection(TGridRect{c, 1, c, g->RowCount() - 1});
}

void NutrientGridsSet(TSmartGrid* Sg1, TSmartGrid* SG2, int Columns, int cellSize, const TEiyouSelRec& Sel) {
  Sg1->SetColWidths(0, 130);
  Sg1->SetColWidths(1, 50);
  for (int c = 2; c < 2 + Columns; ++c) Sg1->SetColWidths(c, cellSize);
  // 180 equals the 130 + 50 of the two fixed columns of Sg1, so the value columns stand at the
  // same place in both grids.
  SG2->SetColWidths(0, 180);
  for (int c = 1; c <= Columns; ++c) SG2->SetColWidths(c, cellSize);
  NutrientGroupRowsSet(SG2);
  // Sel is held by reference: a selection assigned later shows at the next drawing, but the object
  // must outlive the grid.
  Sg1->OnDrawDefCell = [&Sel](TSmartGrid*, int, int Row, const QRect&, TGridDrawState, bool&, TDrawOptions& O) {
    NutrientItemRowColors(Sel, Row, O);
  };
  SG2->OnDrawDefCell = [](TSmartGrid*, int, int Row, const QRect&, TGridDrawState, bool&, TDrawOptions& O) {
    NutrientGroupRowColors(Row, O);
  };
  Sg1->OnClick = [Sg1](TStringGrid*) { NutrientColumnSelect(Sg1); };
  SG2->OnClick = [SG2](TStringGrid*) { NutrientColumnSelect(SG2); };
}

// The chart strip: one row of cells, cell 0 a blank under the names.
TComboGrid* NutrientChartStrip(QWidget* parent, int cells, int cellSize) {
  auto* g = new TComboGrid(parent);
  g->setObjectName(QStringLiteral("CG1"));
  g->SetColCount(cells + 1);
  g->SetRowCount(1);
  g->SetFixedRows(0);
  g->SetFixedCols(1);
  g->SetDefaultColWidth(cellSize);
  g->SetDefaultRowHeight(cellSize);
  // A narrow default for the blank cell; a caller with wider name columns sets its own width
  // afterwards.
  g->SetColWidths(0, 40);
  g->SetScrollBars(TScrollStyle::ssHorizontal);
  g->setFixedHeight(cellSize + 22);
  return g;
}

// ---------------------------------------------------------------- the form

namespace {
// The titles of the seven columns of Sg1; SG2 has no unit column and takes them from the third on.
constexpr const char* kDayTitles[7] = {"   栄養価", "   単位", "   朝", "   昼", "   夕", "   間   ", "　計"};
// Value columns and chart cells share this width, so each chart can stand under its column.
constexpr int kStripCell = 150;
}  // namespace

TKEiyouDayF::TKEiyouDayF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KEiyouDayF"));
  setWindowTitle(sj::toQ("当日栄養算定表"));
  TshDayDp0Fm1 = new TshDayDp0Fm(this);
  TshDayDp0Fm1->HelpKey = "当日栄養価算定表";
  Pages = new QTabWidget(this);
  Sg1 = NutrientTableGrid(Pages, "Sg1", 7, 2);
  SG2 = NutrientTableGrid(Pages, "SG2", 6, 1);
  Pages->addTab(Sg1, sj::toQ("ｴﾈﾙｷﾞ-.栄養素"));
  Pages->addTab(SG2, sj::toQ("食品群摂取量"));
  for (int c = 0; c < 7; ++c) Sg1->SetCells(c, 0, kDayTitles[c]);
  SG2->SetCells(0, 0, "   食品群");
  for (int c = 1; c <= 5; ++c) SG2->SetCells(c, 0, kDayTitles[c + 1]);
  // Sel is still empty here; DayTableShow fills it before the form is shown.
  NutrientGridsSet(Sg1, SG2, 5, kStripCell, Sel);
  CG1 = NutrientChartStrip(this, 5, kStripCell);
  CG1->SetColWidths(0, 180);

  auto* lay = new QVBoxLayout(this);
  lay->addWidget(TshDayDp0Fm1);
  lay->addWidget(Pages, 1);
  lay->addWidget(CG1);
  resize(980, 640);
  WinPlace1 = new TWinPlace(this);
  WinPlace1->Restore();
  TshDayDp0Fm1->OnReturn = [this] { WinPlace1->Save(); };

  CG1->OnDrawCell = [this](TStringGrid*, int Col, int, const QRect& Rect, TGridDrawState) { CG1DrawCell(Col, Rect); };
  CG1->OnDblClick = [this](TStringGrid*) { CG1DblClick(); };
  // The chart mode follows the open tab, so a change of tab has to redraw the strip.
  connect(Pages, &QTabWidget::currentChanged, this, [this] { CG1->InvalidateGrid(); });
}

TKEiyouDayF::~TKEiyouDayF() = default;

void TKEiyouDayF::DayTableShow(const std::string& DietType, const std::string& Name, const std::string& DateText,
                               const std::string& MealText) {
  Sel = ShokuShEiKoumoku(DietType);
  TSmartEiyouGrid items(Sg1), groups(SG2);
  // Cutting back to one body row and clearing it removes what an earlier selection left, before
  // the item names are written.
  Sg1->SetRowCount(2);
  Sg1->ClearCells(0, 1, Sg1->ColCount() - 1, Sg1->RowCount() - 1);
  EiyouItem2Grid(Sel, items, 0, 1, 1, true);
  // Starts at column 1 to keep the group names, which are written only once.
  for (int r = 1; r <= EiyouBinCount; ++r) SG2->ClearCells(1, r, SG2->ColCount() - 1, r);
  TshDayDp0Fm1->FmInit(Name, DateText, MealText, 0);
  for (int m = 1; m <= 5; ++m) {
    // Slot m goes to column m + 1 here and to column m of SG2: lunch, slot 2, is column 3 and
    // column 2.
    EiyouVal2Grid(Sel, items, m + 1, 1, 1, DayEiyou[static_cast<std::size_t>(m)]);
    ShokuhinGun2Grid(groups, m, 1, DayEiyou[static_cast<std::size_t>(m)]);
  }
  // Comes after the rows are filled, as the selection reaches down to the last row. Slot 0 selects
  // nothing.
  if (DayEiyouSlot >= 1 && DayEiyouSlot <= 5) {
    Sg1->SetSelection(TGridRect{DayEiyouSlot + 1, 1, DayEiyouSlot + 1, Sg1->RowCount() - 1});
    SG2->SetSelection(TGridRect{DayEiyouSlot, 1, DayEiyouSlot, SG2->RowCount() - 1});
  }
}

void TKEiyouDayF::CG1DrawCell(int Col, const QRect& Rect) {
  if (Col < 1 || Col > 5 || !CG1->Canvas()) return;
  // The tab index from 0 becomes mode 1 or 2, and the meal's title is read from the title row of
  // Sg1.
  StripChartDraw(*CG1->Canvas(), Rect, Pages->currentIndex() + 1, Sg1->Cells(Col + 1, 0),
                 TshDayDp0Fm1->SNameKbx->Caption(), DayEiyou[static_cast<std::size_t>(Col)]);
}

void TKEiyouDayF::CG1DblClick() {
  const TWeekCellRequest r = DayChartRequest(CG1->Col(), TshDayDp0Fm1->SDataKbx->Caption(), konSession().WeekStartDate);
  // Charts 4 and 5 give no request, yet the form still closes, with the empty answer.
  if (r.Flag == 1) requested_ = r;
  accept();
}

namespace {

TWeekCellRequest dayTableRun(const TDayEiyou& Day, int Slot, const std::string& DietType, const std::string& Name,
                             const std::string& DateText, const std::string& MealText = {}) {
  // The form lives only for this call, so its answer is returned by value before it goes.
  TKEiyouDayF f;
  f.DayEiyou = Day;
  f.DayEiyouSlot = Slot;
  f.DayTableShow(DietType, Name, DateText, MealText);
  Dialogs::Request r;
  r.caption = "当日栄養算定表";
  return KEiyouDayForm.resultOf(KEiyouDayForm.ask(r, &f));
}

}  // namespace

TWeekCellRequest ShowEiyouDay(int Slot, const std::string& DietType, bool ByNumber, TDateTime Date,
                              const TEiyouRec& Record, bool UseRecord) {
  // The name serves both as the key of the stored menus and as the title, while DietType still
  // picks the items shown.
  const std::string name = ByNumber ? std::to_string(konSession().CurKnjData.KnjLink) : DietType;
  TDayEiyou day{};
  DayEiyouLoad(day, Slot, name, Date, Record, UseRecord);
  return dayTableRun(day, Slot, DietType, name, DateToStr(Date));
}

TWeekCellRequest ShowEiyouDayAverage(const std::string& DietType, int /*Mode*/) {
  TDayEiyou day{};
  // Slot 5 is copied like the meals and not summed again, because the average row holds its own
  // day value.
  for (int m = 1; m <= 5; ++m) day[static_cast<std::size_t>(m)] = weekData().WeekEiyou[WeekAverageRow][static_cast<std::size_t>(m)];
  return dayTableRun(day, 0, DietType, DietType, "平均", DayAverageCaption);
}
