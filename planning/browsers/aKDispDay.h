// TaKDispDayF "当日献立マスタ－": the day-menu master browser. The day menus
// of the diet types and their lines row by row; a double click opens the
// day-menu window on the row's day, meal and diet type.
#pragma once
#include "planning/browsers/aKDispForm.h"

class TaKDispDayF : public TaKDispF {
  Q_OBJECT
 public:
  explicit TaKDispDayF(QWidget* parent = nullptr);
  ~TaKDispDayF() override;

 protected:
  void OpenRow(int Link) override;
};

// Opens the day-menu tables when closed (and closes them again after), creates
// the day browser on the day menus' image folder, shows it modally and
// releases it.
void ShowKDispDay();
