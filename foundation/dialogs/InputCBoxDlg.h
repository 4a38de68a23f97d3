// TInputCBoxDlg: the input component with a combo box that forms drop on
// themselves. It keeps its form (TInputCBoxF) for its whole life; each Input
// asks through the dialog service (form name "InputCBoxF") and the form runs
// modally, so a second Input cannot start while one is open.
#pragma once
#include "foundation/basic/Dialogs.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

// What both input forms (TInputCBoxF, TInputDialogF) share: the component
// keeps its form for its whole life and runs one input on it at a time, and
// the component's owner may free the form while an input is open.
class TInputFormBase : public QDialog {
  Q_OBJECT
 public:
  using QDialog::QDialog;

  bool Finished() const { return finished_; }  // no input is open on the form

 protected:
  // One input: the form is moved to r.x / r.y (where above 0), set up by fill,
  // run modally and hidden again. Answers exec()'s result; nullopt when the
  // form is gone or already inside an input (nothing is touched then), or was
  // freed while it was open.
  static std::optional<int> RunInput(QPointer<TInputFormBase> form, const Dialogs::Request& r,
                                     const std::function<void()>& fill);

 private:
  bool finished_ = true;
};

class TInputCBoxF : public TInputFormBase {
  Q_OBJECT
 public:
  explicit TInputCBoxF(QWidget* parent = nullptr);

  // One input, modal. Answers Ok with the combo's text, or Cancel with an empty
  // text (abort, closing the window, the form freed meanwhile, or the form
  // already inside an input).
  static Dialogs::Answer Execute(QPointer<TInputCBoxF> form, const Dialogs::Request& r);
  static Dialogs::Answer Present(const Dialogs::Request& r);

  QLabel* Label1;
  QComboBox* ComboBox1;
  QPushButton* ClearBtn;
  QPushButton* OkBtn;
  QPushButton* AbortBtn;

 private:
  void ClearBtnClick();
  void AbortBtnClick();
};

class TInputCBoxDlg : public QObject {
  Q_OBJECT
 public:
  // The form's window is tied to the owner's when the owner is a widget.
  explicit TInputCBoxDlg(QObject* owner = nullptr);
  ~TInputCBoxDlg() override;

  // Non-zero X or Y moves the form's left or top edge there. An empty Default
  // with Items starts at the first item. Result is empty when aborted.
  void Input(int X, int Y, const std::string& Caption, const std::string& Prompt, std::string Default,
             const std::vector<std::string>& Items, std::string& Result);

  TInputCBoxF* Form() const { return form_; }

 private:
  QPointer<TInputCBoxF> form_;
};

// Screen centre minus (100, 50): where both input forms start.
QPoint InputFormHome();
