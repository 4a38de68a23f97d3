// TPKyuCalcF "厨房電卓": the kitchen calculator through which amounts are typed,
// optionally converted from a household measure to grams per person. The form
// lives for the whole run; ShowKyuCalc asks through the dialog service (form
// name "PKyuCalcF", kind Keypad).
#pragma once
#include "foundation/basic/Dialogs.h"

#include <QDialog>
#include <optional>
#include <string>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;
class TCuteButton;
class TEditEx;
class TManyBtn;

// The text of the number accepted in the calculator (CP932); none when the
// calculator was left without a result (abort, "^", "O", or Enter on an empty,
// failed or negative display). Every caller passes Mode 1. Whether the
// measure panel is on is kept between calls in userSettings().CalcMeasureOn
// (foundation/settings/PUsrToroku.h).
std::optional<std::string> ShowKyuCalc(const std::string& Caption, const std::string& InitialText,
                                       unsigned char Mode);

// Grams per unit of the measures "グラム", "カップ", "大さじ", "中さじ", "小さじ".
struct CalcMeasure {
  const char* name;  // CP932
  double grams;
};
inline constexpr CalcMeasure kCalcMeasures[] = {
    {"グラム", 1}, {"カップ", 200}, {"大さじ", 15}, {"中さじ", 10}, {"小さじ", 5},
};

class TPKyuCalcF : public QDialog {
  Q_OBJECT
 public:
  explicit TPKyuCalcF(QWidget* parent = nullptr);

  // Sets the call up (caption, initial text, mode) before it is shown.
  void Prepare(const std::string& Caption, const std::string& InitialText, unsigned char Mode);
  // Shows the form modally; answers Ok when a result was accepted, and the
  // display's text either way.
  Dialogs::Answer Run();
  static Dialogs::Answer Present(const Dialogs::Request& r);

  // One translated key: "0".."9", ".", "+", "-", "*", "/", "=", "C", "D",
  // "O", "^", "R"; other characters do nothing.
  void CalcKey(char key);

  QLabel* DentakuTaitle;
  TEditEx* Edit1;
  TManyBtn* DenBtn;
  TCuteButton* EnterBtn;
  QToolButton* MegerSetBtn;
  QPushButton* OkBtn;
  QPushButton* AbortBtn;
  QWidget* MegerPanel;
  QSpinBox* NinzuEdit;
  QGroupBox* MegerGroup;
  QButtonGroup* MegerRadio;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  void operatorKey(char key);
  void perPersonValue();
  void MegerSetBtnClick(bool on);
  void applyMeasurePanel();
  static char translate(const QKeyEvent* e);

  double acc_ = 0;
  char op_ = '+';
  bool entering_ = false;
  bool opPending_ = false;  // an operator key came last: no operand typed since
  unsigned char mode_ = 1;
  QString initialText_;
  // The display's text as the call ended, and whether it was accepted as the
  // result: the answer of Run.
  std::string resultText_;  // CP932
  bool resultOk_ = false;
};

// The one calculator form, made on first use and kept until the program ends.
TPKyuCalcF& PKyuCalcF();
