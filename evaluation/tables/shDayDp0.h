// TshDayDp0Fm: the title frame of the nutrient tables (one menu, a day, a
// week): the diet type (or person), a date or other text and the meal in
// three title boxes, with a screen copy, help, "戻る" (abort) and "登録" (OK).
#pragma once
#include <QFrame>

#include <functional>
#include <string>

class QLabel;
class QPushButton;
class TKbox;

class TshDayDp0Fm : public QFrame {
  Q_OBJECT
 public:
  explicit TshDayDp0Fm(QWidget* parent = nullptr);

  // The three captions (Mode is not used); the meal box is hidden while its
  // caption is empty.
  void FmInit(const std::string& DietType, const std::string& DateText, const std::string& MealText, int Mode);
  // The mouse cursor to the middle of "戻る".
  void FmActivate();

  // The host's help keyword ("" hides nothing, opens nothing).
  std::string HelpKey;
  // Run before "戻る" closes the host (the day and week tables save their placement).
  std::function<void()> OnReturn;

  QLabel* Label1;  // "食種"
  TKbox* SNameKbx;
  TKbox* SDataKbx;
  TKbox* SAHYKbx;
  QPushButton* PrintBtn;
  QPushButton* HelpBtn;
  QPushButton* RetBtn;
  QPushButton* OkBtn;

 private:
  void RetBtnClick();
  void OkBtnClick();
};
