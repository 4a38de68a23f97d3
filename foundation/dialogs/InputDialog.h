// TInputDialog: the input component with an edit box that also hands back the
// reading typed through the input method (the kana of a name typed in kanji).
// It keeps its form (TInputDialogF) for its whole life; each Input asks through
// the dialog service (form name "InputDialogF") and the form runs modally.
#pragma once
#include "foundation/basic/Dialogs.h"
#include "foundation/dialogs/InputCBoxDlg.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class TCompoString;

// The reading collected by the last input (CP932).
const std::string& InputReading();

class TInputDialogF : public TInputFormBase {
  Q_OBJECT
 public:
  explicit TInputDialogF(QWidget* parent = nullptr);

  static Dialogs::Answer Execute(QPointer<TInputDialogF> form, const Dialogs::Request& r);
  static Dialogs::Answer Present(const Dialogs::Request& r);

  QLabel* Label1;
  QLineEdit* Edit1;
  QLabel* StaticText1;  // the readings reported during the input, joined
  QPushButton* ClearBtn;
  QPushButton* OkBtn;
  QPushButton* AbortBtn;
  // Reports the kana typed before each conversion: the reading of the text.
  TCompoString* CompoString1;

 private:
  void ClearBtnClick();
  void AbortBtnClick();
  void CompositionStr(const std::string& reading);
};

class TInputDialog : public QObject {
  Q_OBJECT
 public:
  explicit TInputDialog(QObject* owner = nullptr);
  ~TInputDialog() override;

  // Non-zero X or Y moves the form's left or top edge there. Result is empty
  // when aborted; Reading is what the input method reported (may be empty).
  void Input(int X, int Y, const std::string& Caption, const std::string& Prompt, const std::string& Default,
             std::string& Reading, std::string& Result);

  TInputDialogF* Form() const { return form_; }

 private:
  QPointer<TInputDialogF> form_;
};
