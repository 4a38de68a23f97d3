// TPKIkan0F (unit PKikan0, caption "期間設定"): the day-grid period dialog
// through which the weekly table asks for the days (and meals) of the day
// tables of a period and of the ingredient list. On OK the period's first and
// last day and meal go to KikanFrom and KikanTo (core/records/KMBKon.h).
#pragma once
#include <QDialog>

#include <string>

#include "foundation/basic/Dialogs.h"
#include "foundation/grid/SGrid.h"
#include "platform/Clock.h"

class QButtonGroup;
class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;

class TPKIkan0F : public QDialog {
  Q_OBJECT
 public:
  explicit TPKIkan0F(QWidget* parent = nullptr);

  void FormActivate();
  // Start picker := Start; end picker := Start + Days - 1 (0 days count as 1).
  void DateSet(int Days, sysclock::TDateTime Start);
  void StDatePickChange();
  void EnDatePickChange();
  void SpinEdit1Change();
  // Days columns from Date, each "%.2d %S", all selected, the font by the number of days.
  void SgDaySet(int Days, sysclock::TDateTime Date);
  void SgMouseUp();
  // The dates from the grid's selection: start and end, the spin their number of days.
  void SgSElectOn();
  void SgDrawDefCell(TSmartGrid* Sender, int DCol, int DRow, const QRect& DRect, TGridDrawState DState,
                     bool& DefaultDraw, TDrawOptions& DrawOptions);

  sysclock::TDateTime StartDate() const;
  sysclock::TDateTime EndDate() const;
  int MealFrom() const;  // the radio groups, 0 breakfast .. 3 snack
  int MealTo() const;
  void SetMeals(int From, int To);
  // The point size of the day grid's text.
  int SgFontSize() const { return sgFontSize_; }

  QDateEdit* StDatePick;
  QDateEdit* EnDatePick;
  QSpinBox* SpinEdit1;
  QButtonGroup* ayGp1;
  QButtonGroup* ayGp2;
  QFrame* AsaYouPanel;
  QFrame* Panel1;
  QFrame* Panel2;
  TSmartGrid* Sg;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QLabel* StatusBar1;
  sysclock::TDateTime BaseDate = 0;
  bool MealsShown = true;
  // Esc and the close box end the box as "中止" does.
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void setPicker(QDateEdit* e, sysclock::TDateTime d);
  bool setting_ = false;
  int sgFontSize_ = 16;
};

// Mode 1 only the date controls; mode 2 the day grid of Days days from Date
// (the date controls disabled) with the caller's day columns SelRect.Left ..
// SelRect.Right (1..7) selected. MealFrom 255 (or -1) hides the meal choice;
// else the groups start at MealFrom (0 when negative) and MealTo. The modal
// result: 1 on OK, with KikanFrom and KikanTo set.
int PKikan0Call(int Mode, const std::string& Caption, int Days, const TGridRect& SelRect, int MealTo, int MealFrom,
                sysclock::TDateTime Date);

// Runs a prepared dialog through its form entry "PKikan0F".
inline Dialogs::FormEntry<TPKIkan0F*> PKikan0Form{"PKikan0F"};
