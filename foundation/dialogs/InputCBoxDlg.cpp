/*
 * Runs a modal text input with a drop-down list of choices. TInputCBoxDlg::Input packs its
 * arguments and its kept form into a request, the dialog service passes that to Present, and
 * Execute fills the form and runs it through RunInput. The form is held by QPointer along this
 * path, because its owner can destroy it while the modal loop is running.
 */
#include "foundation/dialogs/InputCBoxDlg.h"

#include "foundation/basic/PbasicGui.h"
#include "foundation/text/QtSjis.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

QPoint InputFormHome() {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().center() - QPoint(100, 50) : QPoint(0, 0);
}

std::optional<int> TInputFormBase::RunInput(QPointer<TInputFormBase> form, const Dialogs::Request& r,
                                            const std::function<void()>& fill) {
  // The flag is cleared before exec() and set after it, so a request arriving from the nested
  // event loop is turned away before fill can overwrite the open input.
  if (!form || !form->finished_) return std::nullopt;
  form->finished_ = false;
  if (r.x > 0) form->move(r.x, form->y());
  if (r.y > 0) form->move(form->x(), r.y);
  fill();
  const int result = form->exec();
  if (!form) return std::nullopt;  // freed while it was open (with its owner)
  form->finished_ = true;
  form->hide();
  return result;
}

TInputCBoxF::TInputCBoxF(QWidget* parent) : TInputFormBase(parent) {
  setObjectName("InputCBoxF");
  setFixedSize(265, 118);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(10, 8, 245, 18);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setEditable(true);
  // Text typed by the user is not added to the list when Enter is pressed.
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  ComboBox1->setGeometry(10, 30, 245, 26);
  ClearBtn = new QPushButton(QStringLiteral("Claer"), this);
  ClearBtn->setObjectName("ClearBtn");
  // Without this, the button would become the default while focused and Enter would press it
  // instead of OK.
  ClearBtn->setAutoDefault(false);
  ClearBtn->setGeometry(10, 72, 70, 30);
  OkBtn = new QPushButton(QStringLiteral("OK"), this);
  OkBtn->setObjectName("OkBtn");
  OkBtn->setDefault(true);
  OkBtn->setGeometry(95, 72, 75, 30);
  AbortBtn = new QPushButton(QStringLiteral(u"中止"), this);
  AbortBtn->setObjectName("AbortBtn");
  AbortBtn->setAutoDefault(false);
  AbortBtn->setGeometry(180, 72, 75, 30);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(AbortBtn, &QPushButton::clicked, this, &TInputCBoxF::AbortBtnClick);
  connect(ClearBtn, &QPushButton::clicked, this, &TInputCBoxF::ClearBtnClick);
  move(InputFormHome());
}

void TInputCBoxF::ClearBtnClick() {
  ComboBox1->setEditText(QString());
  ComboBox1->setFocus();
}

void TInputCBoxF::AbortBtnClick() {
  // The answer does not depend on this clearing, since Execute reads the combo only after an
  // accept.
  ComboBox1->setEditText(QString());
  reject();
}

Dialogs::Answer TInputCBoxF::Execute(QPointer<TInputCBoxF> form, const Dialogs::Request& r) {
  Dialogs::Answer a;
  a.code = Dialogs::Cancel;
  const std::optional<int> result = RunInput(form.data(), r, [&] {
    form->setWindowTitle(sj::toQ(r.caption));
    form->Label1->setText(sj::toQ(r.text));
    form->ComboBox1->clear();
    for (const std::string& item : r.items) form->ComboBox1->addItem(sj::toQ(item));
    // Set after the items, because adding the first item to an empty combo selects it and would
    // replace this text.
    form->ComboBox1->setEditText(sj::toQ(r.value));
    form->ComboBox1->lineEdit()->selectAll();
    form->ComboBox1->setFocus();
  });
  // An empty optional never equals Accepted, so the form is known to be alive inside this branch.
  if (result == QDialog::Accepted) {
    a.code = Dialogs::Ok;
    a.text = sj::fromQ(form->ComboBox1->currentText());
  }
  return a;
}

Dialogs::Answer TInputCBoxF::Present(const Dialogs::Request& r) {
  // any_cast matches the exact stored type, so the kept form must be passed as a
  // QPointer<TInputCBoxF>; anything else gets the temporary form below.
  if (const auto* f = std::any_cast<QPointer<TInputCBoxF>>(&r.args)) return Execute(*f, r);
  TInputCBoxF temp(DialogOwner());
  return Execute(&temp, r);
}

TInputCBoxDlg::TInputCBoxDlg(QObject* owner) : QObject(owner) {
  form_ = new TInputCBoxF(qobject_cast<QWidget*>(owner));
}

// If the parent widget has already destroyed the form, the QPointer is null and delete does
// nothing.
TInputCBoxDlg::~TInputCBoxDlg() { delete form_.data(); }

void TInputCBoxDlg::Input(int X, int Y, const std::string& Caption, const std::string& Prompt, std::string Default,
                          const std::vector<std::string>& Items, std::string& Result) {
  if (Default.empty() && !Items.empty()) Default = Items.front();
  Dialogs::Request r;
  r.kind = Dialogs::Kind::Input;
  r.name = "InputCBoxF";
  r.caption = Caption;
  r.text = Prompt;
  r.value = Default;
  r.items = Items;
  r.x = X != 0 ? X : -1;
  r.y = Y != 0 ? Y : -1;
  r.args = form_;
  // Nothing of this component is touched after the dialog: its owner may
  // have been freed while the dialog was open.
  const Dialogs::Answer a = Dialogs::ask(r);
  Result = a.code == Dialogs::Ok ? a.text : std::string();
}
