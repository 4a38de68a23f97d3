// The week table TKEiyouWeekF: one meal (or the whole day) over the seven days
// of the weekly menu table and their average, as nutrient items, food-group
// amounts and a strip of small radar charts; a double click on a day's chart
// asks the weekly table to go to that day's cell of the meal.
#pragma once
#include <QDialog>

#include <string>

#include "core/week/KonDbCal.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/text/Pdate.h"

class QTabWidget;
class TComboGrid;
class TSmartGrid;
class TWinPlace;
class TshDayDp0Fm;

// The request of a double click on chart Cell (day 1..7, 8 the average) of
// meal Meal: day Cell of the meal's row, which the weekly table takes only for
// days 1..7 and meals 1..4.
TWeekCellRequest WeekChartRequest(int Cell, int Meal);

class TKEiyouWeekF : public QDialog {
  Q_OBJECT
 public:
  explicit TKEiyouWeekF(QWidget* parent = nullptr);
  ~TKEiyouWeekF() override;

  // Fills the grids from WeekEiyou for meal Meal (1..5) of the week from StartDate.
  void WeekTableShow(int Meal, int DayCol, const std::string& DietType, TDateTime StartDate);
  // The chart cell's double click: the week-cell request, then the form closes.
  void CG1DblClick();
  // The form's answer: the week cell its chart asked for ({} when none).
  TWeekCellRequest Result() const { return requested_; }

  int Meal = 1;  // the meal shown, for the chart strip
  TEiyouSelRec Sel;  // the selection of the diet type shown, set by WeekTableShow
  TshDayDp0Fm* TshDayDp0Fm1;
  QTabWidget* Pages;
  TSmartGrid* Sg1;
  TSmartGrid* SG2;
  TComboGrid* CG1;
  TWinPlace* WinPlace1;

 private:
  TWeekCellRequest requested_;
};

// The week table of meal Meal (1..4, 5 the whole day) for a diet type, the
// week of StartDate, with column DayCol (1..8) selected. Answers the week
// cell its chart asked for.
TWeekCellRequest ShowEiyouWeek(int Meal, int DayCol, const std::string& DietType, int Mode, TDateTime StartDate);

inline Dialogs::FormEntry<TKEiyouWeekF*, TWeekCellRequest> KEiyouWeekForm{"KEiyouWeekF"};
