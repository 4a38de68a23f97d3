// TKDayKikanF (unit KDayKikan, caption "期間指定Ｂｏｘ"): the dated period
// dialog of the cycle menu: the first and last day of the reference period and
// the day the copy starts. OK refuses a period of no days.
#pragma once
#include <QDialog>

#include <string>

#include "foundation/basic/Dialogs.h"
#include "platform/Clock.h"

class QDateEdit;
class QLabel;
class QPushButton;

class TKDayKikanF : public QDialog {
  Q_OBJECT
 public:
  explicit TKDayKikanF(QWidget* parent = nullptr);

  void FormActivate();
  void OKBtnClick();
  void CancelBtnClick();
  // The number of days of the period, shown as "期間＝%5.0f日".
  double DateChange();
  void fromDayDTPDblClick();
  void toDayDTPDblClick();

  QLabel* StaticText1;
  QDateEdit* fromDayDTP;
  QDateEdit* toDayDTP;
  QDateEdit* NewDayDtp;
  QLabel* StaticText4;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 protected:
  // A double click on the first two pickers' text.
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};

// The error of a period that ends before it starts.
inline constexpr const char* KDayKikanOrderText = "開始日が終了日大きすぎます。！";

// True on OK, then CycleFromDate, CycleToDate and CycleNewDate are the three pickers.
bool KDayKikanCall(const std::string& Caption, sysclock::TDateTime From, sysclock::TDateTime To,
                   sysclock::TDateTime NewDate);

inline Dialogs::FormEntry<TKDayKikanF*> KDayKikanForm{"KDayKikanF"};
