/*
 * Lays one weekly tally out three ways: a nutrient grid, a food-group grid and a strip of charts,
 * with days 1 to 7 and the average as day 8. ShowEiyouWeek builds the dialog, has WeekTableShow
 * set the selection and the meal and fill both grids, then runs it. The strip holds no figures of
 * its own: its drawing callback reads the week data, the current tab and the title captions at
 * each paint. A double click stores the request that the caller gets back.
 */
#include "evaluation/tables/KEiyouWeek.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "core/nutrients/KonEiy.h"
#include "core/records/KMBKon.h"
#include "core/records/KMBKonEiyou.h"
#include "evaluation/tables/KEiyouDay.h"
#include "evaluation/tables/shDayDp0.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/controls/NewCtrls.h"
#include "foundation/grid/CmbGrid.h"
#include "foundation/grid/SGrid.h"
#include "foundation/text/QtSjis.h"

TWeekCellRequest WeekChartRequest(int Cell, int Meal) { return {Cell, Meal, 1}; }

namespace {

constexpr int kStripCell = 130;

const TEiyouRec& weekRecord(int Day, int Meal) {
  return weekData().WeekEiyou[static_cast<std::size_t>(Day)][static_cast<std::size_t>(Meal)];
}

}  // namespace

TKEiyouWeekF::TKEiyouWeekF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KEiyouWeekF"));
  setWindowTitle(sj::toQ("週間栄養算定表"));
  TshDayDp0Fm1 = new TshDayDp0Fm(this);
  Pages = new QTabWidget(this);
  // Sg1 has a unit column after the names, so day d sits in column d + 1 and the average in column
  // 9; SG2 has none, so day d sits in column d.
  Sg1 = NutrientTableGrid(Pages, "Sg1", 10, 2);
  SG2 = NutrientTableGrid(Pages, "SG2", 9, 1);
  Pages->addTab(Sg1, sj::toQ("ｴﾈﾙｷﾞ-.栄養素"));
  Pages->addTab(SG2, sj::toQ("食品群摂取量"));
  Sg1->SetCells(0, 0, "   栄養価");
  Sg1->SetCells(1, 0, "   単位");
  Sg1->SetCells(9, 0, "   平均");
  SG2->SetCells(0, 0, "   食品群");
  SG2->SetCells(8, 0, "   平均");
  NutrientGridsSet(Sg1, SG2, 8, kStripCell, Sel);
  CG1 = NutrientChartStrip(this, 8, kStripCell);
  CG1->SetColWidths(0, 180);

  auto* lay = new QVBoxLayout(this);
  lay->addWidget(TshDayDp0Fm1);
  lay->addWidget(Pages, 1);
  lay->addWidget(CG1);
  resize(1300, 640);
  WinPlace1 = new TWinPlace(this);
  WinPlace1->Restore();
  TshDayDp0Fm1->OnReturn = [this] { WinPlace1->Save(); };

  // The charts are drawn from the tally itself.
  CG1->OnDrawCell = [this](TStringGrid*, int Col, int, const QRect& Rect, TGridDrawState) {
    if (Col < 1 || Col > 8 || !CG1->Canvas()) return;
    StripChartDraw(*CG1->Canvas(), Rect, Pages->currentIndex() + 1, TshDayDp0Fm1->SDataKbx->Caption(),
                   TshDayDp0Fm1->SNameKbx->Caption(), weekRecord(Col, Meal));
  };
  CG1->OnDblClick = [this](TStringGrid*) { CG1DblClick(); };
  // Which chart is drawn depends on the current tab, so a tab change has to repaint the strip.
  connect(Pages, &QTabWidget::currentChanged, this, [this] { CG1->InvalidateGrid(); });
}

TKEiyouWeekF::~TKEiyouWeekF() = default;

void TKEiyouWeekF::WeekTableShow(int AMeal, int DayCol, const std::string& DietType, TDateTime StartDate) {
  Sel = ShokuShEiKoumoku(DietType);
  Meal = AMeal;
  TSmartEiyouGrid items(Sg1), groups(SG2);
  Sg1->SetRowCount(2);
  Sg1->ClearCells(0, 1, Sg1->ColCount() - 1, Sg1->RowCount() - 1);
  // Sel must be set by now: the item rows and the day columns filled further down have to follow
  // the same selection.
  EiyouItem2Grid(Sel, items, 0, 1, 1, true);
  TshDayDp0Fm1->FmInit(DietType, AsaYuuName(Meal == 5 ? 6 : Meal), "", 0);
  for (int d = 1; d <= 7; ++d) {
    const std::string title = WeekdayText(102, StartDate + d - 1);
    Sg1->SetCells(d + 1, 0, title);
    SG2->SetCells(d, 0, title);
  }
  for (int d = 1; d <= 8; ++d) {
    WeekEiyou2Grid(Sel, d, Meal, d + 1, items);
    WeekShokuhinGun2Grid(d, Meal, d, groups);
  }
  // Outside 1 to 8 the selection is left alone; DayCol 3 selects column 4 of Sg1 and column 3 of
  // SG2, below the heading row.
  if (DayCol >= 1 && DayCol <= 8) {
    Sg1->SetSelection(TGridRect{DayCol + 1, 1, DayCol + 1, Sg1->RowCount() - 1});
    SG2->SetSelection(TGridRect{DayCol, 1, DayCol, SG2->RowCount() - 1});
  }
}

void TKEiyouWeekF::CG1DblClick() {
  // Stored before accept, which ends the modal run.
  requested_ = WeekChartRequest(CG1->Col(), Meal);
  accept();
}

TWeekCellRequest ShowEiyouWeek(int Meal, int DayCol, const std::string& DietType, int /*Mode*/, TDateTime StartDate) {
  TKEiyouWeekF f;
  f.WeekTableShow(Meal, DayCol, DietType, StartDate);
  f.Sg1->setFocus();
  Dialogs::Request r;
  r.caption = "週間栄養算定表";
  return KEiyouWeekForm.resultOf(KEiyouWeekForm.ask(r, &f));
}
