// TshDayDp0Fm: the title frame of the nutrition screens and of the new-day-menu
// wizards: the diet type, the date and the meal of what is shown, with the
// buttons "戻る", "登録" and help. The host connects the buttons and hides
// what it does not use.
#pragma once
#include <QFrame>

#include <string>

class QLabel;
class QPushButton;

class TshDayDp0Fm : public QFrame {
  Q_OBJECT
 public:
  explicit TshDayDp0Fm(QWidget* parent = nullptr);

  // Mode 2: diet type, date text and meal text; mode 1: the diet type and the date only.
  void TitleSet(const std::string& DietType, const std::string& DateText, const std::string& MealText, int Mode);

  QLabel* ShokuShLb;
  QLabel* DayLb;
  QLabel* MealLb;
  QPushButton* RetBtn;   // "戻る"
  QPushButton* NextBtn;  // "登録"
  QPushButton* HelpBtn;
};
