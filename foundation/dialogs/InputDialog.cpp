/*
 * Runs a modal one-line text prompt that also gathers the readings the input method reports while
 * the user types. Input() packs its arguments and its long-lived form into a request for the
 * dialog service. Present() takes that form back out of the request, or builds a temporary one,
 * and Execute() fills it, runs it and turns the outcome into an answer. The readings pile up in
 * StaticText1 and are mirrored in inputReading, which is shared by all instances.
 */
#include "foundation/dialogs/InputDialog.h"

#include "foundation/basic/PbasicGui.h"
#include "foundation/dialogs/InputCBoxDlg.h"
#include "foundation/controls/NewCtrls.h"
#include "foundation/text/QtSjis.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

std::string inputReading;  // the reading InputReading() answers

}  // namespace

const std::string& InputReading() { return inputReading; }

TInputDialogF::TInputDialogF(QWidget* parent) : TInputFormBase(parent) {
  setObjectName("InputDialogF");
  setFixedSize(376, 127);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(10, 8, 356, 18);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  Edit1->setGeometry(10, 30, 356, 26);
  CompoString1 = new TCompoString(this);
  CompoString1->setObjectName("CompoString1");
  CompoString1->setControl(Edit1);
  CompoString1->OnCompositionStr = [this](TCompoString*, const std::string& reading) { CompositionStr(reading); };
  StaticText1 = new QLabel(this);
  StaticText1->setObjectName("StaticText1");
  StaticText1->setGeometry(10, 58, 356, 16);
  ClearBtn = new QPushButton(QStringLiteral("Claer"), this);
  ClearBtn->setObjectName("ClearBtn");
  ClearBtn->setAutoDefault(false);
  ClearBtn->setGeometry(10, 84, 80, 30);
  OkBtn = new QPushButton(QStringLiteral("OK"), this);
  OkBtn->setObjectName("OkBtn");
  // The other two buttons have autoDefault off, so Enter presses OK even while one of them has the
  // focus.
  OkBtn->setDefault(true);
  OkBtn->setGeometry(196, 84, 80, 30);
  AbortBtn = new QPushButton(QStringLiteral(u"中止"), this);
  AbortBtn->setObjectName("AbortBtn");
  AbortBtn->setAutoDefault(false);
  AbortBtn->setGeometry(286, 84, 80, 30);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(AbortBtn, &QPushButton::clicked, this, &TInputDialogF::AbortBtnClick);
  connect(ClearBtn, &QPushButton::clicked, this, &TInputDialogF::ClearBtnClick);
  move(InputFormHome());
}

// Reports are joined in the order they arrive: "やま" followed by "だ" leaves "やまだ". The label is the
// store that Execute() reads back, so its text must not be used for anything else.
void TInputDialogF::CompositionStr(const std::string& reading) {
  StaticText1->setText(StaticText1->text() + sj::toQ(reading));
  inputReading = sj::fromQ(StaticText1->text());
}

void TInputDialogF::ClearBtnClick() {
  Edit1->clear();
  Edit1->setFocus();
}

void TInputDialogF::AbortBtnClick() {
  Edit1->clear();
  reject();
}

Dialogs::Answer TInputDialogF::Execute(QPointer<TInputDialogF> form, const Dialogs::Request& r) {
  Dialogs::Answer a;
  a.code = Dialogs::Cancel;
  const std::optional<int> result = RunInput(form.data(), r, [&] {
    form->StaticText1->clear();
    // A composition left open when the last input closed is forgotten.
    form->CompoString1->setControl(nullptr);
    form->CompoString1->setControl(form->Edit1);
    inputReading.clear();
    form->setWindowTitle(sj::toQ(r.caption));
    form->Label1->setText(sj::toQ(r.text));
    form->Edit1->setText(sj::toQ(r.value));
    // With the default text selected, the first character typed replaces it.
    form->Edit1->selectAll();
    form->Edit1->setFocus();
  });
  // No result means the form is not touched again; the answer stays Cancel with empty text and
  // reading.
  if (!result) return a;
  // The reading is returned after an abort too; the text only after OK.
  a.reading = sj::fromQ(form->StaticText1->text());
  if (result == QDialog::Accepted) {
    a.code = Dialogs::Ok;
    a.text = sj::fromQ(form->Edit1->text());
  }
  return a;
}

Dialogs::Answer TInputDialogF::Present(const Dialogs::Request& r) {
  // The pointer form of any_cast gives null when args holds another type or nothing, and then a
  // form on the stack serves this one request.
  if (const auto* f = std::any_cast<QPointer<TInputDialogF>>(&r.args)) return Execute(*f, r);
  TInputDialogF temp(DialogOwner());
  return Execute(&temp, r);
}

TInputDialog::TInputDialog(QObject* owner) : QObject(owner) {
  form_ = new TInputDialogF(qobject_cast<QWidget*>(owner));
}

// A widget owner is also the form's parent and may have deleted it already; the QPointer is then
// null and the delete does nothing.
TInputDialog::~TInputDialog() { delete form_.data(); }

void TInputDialog::Input(int X, int Y, const std::string& Caption, const std::string& Prompt,
                         const std::string& Default, std::string& Reading, std::string& Result) {
  Dialogs::Request r;
  r.kind = Dialogs::Kind::Input;
  r.name = "InputDialogF";
  r.caption = Caption;
  r.text = Prompt;
  r.value = Default;
  // Zero means "not given" here and -1 says so in the request: X = 0, Y = 40 becomes -1, 40.
  r.x = X != 0 ? X : -1;
  r.y = Y != 0 ? Y : -1;
  r.args = form_;
  // Nothing of this component is touched after the dialog: its owner may
  // have been freed while the dialog was open.
  const Dialogs::Answer a = Dialogs::ask(r);
  Result = a.code == Dialogs::Ok ? a.text : std::string();
  // Set again from the answer so that InputReading() and Reading agree whichever presenter
  // answered.
  inputReading = a.reading;
  Reading = inputReading;
}
