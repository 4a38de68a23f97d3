// TKkikanBoxF (unit KkikanBox, caption "期間指定"): the calendar period
// dialog of the cycle menu. A month calendar: a click picks the first day, a
// shift-click the last, at most 62 days. On OK CycleFromDate and CycleToDate
// (core/week/KonDbCal.h) are the period.
#pragma once
#include <QDialog>

#include <string>

#include "foundation/basic/Dialogs.h"
#include "platform/Clock.h"

class QCalendarWidget;
class QLabel;
class QPushButton;

class TKkikanBoxF : public QDialog {
  Q_OBJECT
 public:
  static constexpr int MaxDays = 62;
  explicit TKkikanBoxF(QWidget* parent = nullptr);

  void FormActivate();
  void OkBtnClick();
  void AboutBtnClick();
  // The period from First to Last (a last day before the first or more than
  // MaxDays on is brought back into the limit).
  void SetRange(sysclock::TDateTime First, sysclock::TDateTime Last);
  // A click on a day: the start, or with shift the end of the period.
  void DayClicked(sysclock::TDateTime Day, bool Shift);
  sysclock::TDateTime Date() const { return from_; }
  sysclock::TDateTime EndDate() const { return to_; }

  QCalendarWidget* MonthCalendar1;
  QLabel* StatusPanel0;  // "期間指定"
  QLabel* StatusPanel1;  // the caller's caption
  QLabel* SimpleText;    // "出力日を指定して下さい。"
  QPushButton* OkBtn;
  QPushButton* AboutBtn;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void paintRange();
  sysclock::TDateTime from_ = 0, to_ = 0;
};

// The calendar on Date; true on OK, then CycleFromDate and CycleToDate are set.
bool KkikanBoxCall(const std::string& Caption, sysclock::TDateTime Date);

inline Dialogs::FormEntry<TKkikanBoxF*> KkikanBoxForm{"KkikanBoxF"};
