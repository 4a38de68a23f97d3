// TPAnShouF: the number keypad ("整数電卓"). It asks for the access code of a
// protected function (masked) and serves as a plain number pad near the mouse.
// Callers never show it themselves: they ask the dialog service (Kind::Keypad),
// whose presenter InstallKeypadPresenter() puts in place at start-up.
#pragma once
#include "foundation/basic/Dialogs.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TManyBtn;

class TPAnShouF : public QDialog {
  Q_OBJECT
 public:
  explicit TPAnShouF(QWidget* parent = nullptr);

  QFrame* CaptionBox;   // the coloured box behind everything
  QLabel* LAbel1;       // filled by the caller
  QLineEdit* Edit1;     // the entry line
  TManyBtn* DenBtn;     // "^", "C", the digits and "="
  QPushButton* Button00;
  QPushButton* Button000;
  QPushButton* RetBtn;

  bool Typing() const { return typing_; }      // a number has been started
  bool Accepted() const { return accepted_; }  // closed with "=", Enter or "Ret"

  // One key of the pad: "0".."9", "-", "C", "=", "^"; other characters do nothing.
  void FeedKey(char key);

  // Closing always hands the entry back (KeypadText) with the result Accepted.
  void done(int r) override;

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void FormActivate();
  void DenBtnMouseDown(Qt::MouseButton button);
  void AppendText(const char* digits);

  bool typing_ = false;
  bool accepted_ = false;
};

// Shows the keypad for a request of the dialog service: text is the label,
// value the start entry, masked hides the entry behind "*", x/y place the
// top-left corner when given. code Ok when accepted, else Cancel; text is
// what was handed back either way.
Dialogs::Answer ShowKeypad(const Dialogs::Request& r);

// Makes ShowKeypad the presenter of Kind::Keypad.
void InstallKeypadPresenter();
