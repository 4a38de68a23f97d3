// The day table TKEiyouDayF "当日栄養算定表": the four meals of one day of a
// diet type and their total (or the week's averages) side by side, as nutrient
// items, food-group amounts and a strip of small radar charts, one per meal.
// A double click on a chart asks the weekly table to go to that meal's cell.
// The chart strip and its request rules are shared with the week table.
#pragma once
#include <QDialog>

#include <array>
#include <string>

#include "core/nutrients/KonEiy.h"
#include "core/week/KonDbCal.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/text/Pdate.h"

class QPainter;
class QTabWidget;
class TComboGrid;
class TSmartGrid;
class TWinPlace;
class TshDayDp0Fm;

// ---------------------------------------------------------------- the day's records

// The records of a day: slots 1 "朝", 2 "昼", 3 "夕", 4 "間" and 5 the day
// total (slot 0 unused).
using TDayEiyou = std::array<TEiyouRec, 6>;

// Slot 5 := the sum of slots 1..4 over items 1..40 and the food-group slots 42..53.
void DayEiyouTotal(TDayEiyou& Day);
// The five slots of a day: the stored day menus of Name and Date (a missing
// one gives the zero record), slot Slot replaced by Record when UseRecord and
// Slot is 1..4, and the total.
void DayEiyouLoad(TDayEiyou& Day, int Slot, const std::string& Name, TDateTime Date, const TEiyouRec& Record,
                  bool UseRecord);

// ---------------------------------------------------------------- the chart strip

// The radius of a strip chart in a cell: as large as leaves room around it
// for the labels at 1.2 R, so no label is cut at the cell's edge.
int StripChartRadius(const QRect& Cell);
// The chart of Intake in a cell of the strip (nothing when it has no grams).
void StripChartDraw(QPainter& Canvas, const QRect& Cell, int Mode, const std::string& MealText,
                    const std::string& DietType, const TEiyouRec& Intake);

// A smart grid as the nutrient writers see a grid (the editor's nutrient
// pane writes through it too).
class TSmartEiyouGrid : public TEiyouGrid {
 public:
  explicit TSmartEiyouGrid(TSmartGrid* grid) : grid_(grid) {}
  int ColCount() const override;
  int RowCount() const override;
  void SetColCount(int Count) override;
  void SetRowCount(int Count) override;
  void SetCell(int Col, int Row, const std::string& Text) override;
  void SetRowHidden(int Row, bool Hidden) override;

 private:
  TSmartGrid* grid_;
};

// The grids the day and week tables share: a table with its title row and
// fixed columns, rows that fit its font; the shown items' and the food-group
// rows' colours; the group names with their unit; the column select of a
// click; the strip of chart cells (cell 0 a blank under the names).
struct TDrawOptions;
class TStringGrid;
// Rows of a grid as high as its font's lines and a few pixels, now and after
// every change of its font (hidden rows stay hidden).
void NutrientRowsFitFont(TStringGrid* g);
TSmartGrid* NutrientTableGrid(QWidget* parent, const char* name, int cols, int fixedCols);
void NutrientItemRowColors(const TEiyouSelRec& Sel, int Row, TDrawOptions& O);
void NutrientGroupRowColors(int Row, TDrawOptions& O);
void NutrientGroupRowsSet(TSmartGrid* g);
void NutrientColumnSelect(TSmartGrid* g);
TComboGrid* NutrientChartStrip(QWidget* parent, int cells, int cellSize);
// The nutrient grid Sg1 and the food-group grid SG2 of the day and week
// tables with Columns value columns each of cellSize pixels: widths, group
// rows, row colours (the items of Sel, the form's own selection, which lives
// as long as the grids) and the column select of a click.
void NutrientGridsSet(TSmartGrid* Sg1, TSmartGrid* SG2, int Columns, int cellSize, const TEiyouSelRec& Sel);

// The week-cell request of a double click on chart Cell of the day table:
// cells 1..3 with a date in the date box ask for the day column of that date
// in the week from WeekFirst and the cell's meal row; anything else asks nothing.
TWeekCellRequest DayChartRequest(int Cell, const std::string& DateCaption, TDateTime WeekFirst);

// ---------------------------------------------------------------- the form

class TKEiyouDayF : public QDialog {
  Q_OBJECT
 public:
  explicit TKEiyouDayF(QWidget* parent = nullptr);
  ~TKEiyouDayF() override;

  // Fills the grids from DayEiyou under the title Name / DateText (and
  // MealText in the meal box, hidden when empty) with the selection of diet
  // type DietType (Sel is that selection afterwards).
  void DayTableShow(const std::string& DietType, const std::string& Name, const std::string& DateText,
                    const std::string& MealText = {});
  // The chart cell's double click: the week-cell request, then the form closes.
  void CG1DblClick();
  // The form's answer: the week cell its chart asked for ({} when none).
  TWeekCellRequest Result() const { return requested_; }

  TshDayDp0Fm* TshDayDp0Fm1;
  QTabWidget* Pages;
  TSmartGrid* Sg1;
  TSmartGrid* SG2;
  TComboGrid* CG1;
  TWinPlace* WinPlace1;
  // The day shown, set by the entries before DayTableShow: the four meals and
  // their total (or the week's averages).
  TDayEiyou DayEiyou{};
  // The slot of the menu being edited (1..4, 5 the day's total), 0 for none:
  // its columns are selected.
  int DayEiyouSlot = 0;
  // The selection of the diet type shown, set by DayTableShow.
  TEiyouSelRec Sel;

 private:
  TWeekCellRequest requested_;
  void CG1DrawCell(int Col, const QRect& Rect);
};

// The day table of Date for a diet type (ByNumber: the person's number, in
// the per-person mode only); with UseRecord, slot Slot shows Record in place
// of the stored menu of that meal. Answers the week cell its chart asked for.
TWeekCellRequest ShowEiyouDay(int Slot, const std::string& DietType, bool ByNumber, TDateTime Date,
                              const TEiyouRec& Record, bool UseRecord);
// The day table of the week's averages (the week tally's average row), "平均"
// in the date box. Each meal is averaged over the days that have it and the
// day over the sum of those: the meal box says so (DayAverageCaption).
TWeekCellRequest ShowEiyouDayAverage(const std::string& DietType, int Mode);
inline constexpr const char* DayAverageCaption = "献立のある日の平均";

// The form entry of the day and week tables' modal runs.
inline Dialogs::FormEntry<TKEiyouDayF*, TWeekCellRequest> KEiyouDayForm{"KEiyouDayF"};
