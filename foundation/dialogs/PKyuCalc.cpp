/*
 * Runs a modal keypad calculator and hands its display back as an amount in text form. ShowKyuCalc
 * wraps the call in a request, Present prepares the one shared form, and Run shows it and answers
 * from resultOk_ and resultText_. Pad, buttons and typed keys all end in CalcKey, which edits the
 * display or passes operators to operatorKey. Prepare has to come before showing, because
 * showEvent loads the stored text and resets the sum.
 */
#include "foundation/dialogs/PKyuCalc.h"

#include "foundation/controls/CtrlsEx.h"
#include "foundation/controls/CuteBtn.h"
#include "foundation/controls/ManyBtn.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/PbasStr.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/text/QtSjis.h"
#include "foundation/basic/PbasicGui.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <iterator>

namespace {

constexpr int kWidth = 211;
constexpr int kHeight = 308;
constexpr int kPanelWidth = 134;

// True when the whole text (blanks around it aside) is one finite number,
// read with "." as the decimal point whatever the locale.
// What the calculator hands over is an amount: a number, zero or more (a
// negative one would take nutrients away from the menu).
bool isAmount(const QString& text) {
  double v = 0;
  return TryValFloat(sj::fromQ(text.trimmed()), v) && v >= 0;
}

}  // namespace

TPKyuCalcF::TPKyuCalcF(QWidget* parent) : QDialog(parent) {
  setObjectName("PKyuCalcF");
  setWindowTitle(QStringLiteral(u"厨房電卓"));

  DentakuTaitle = new QLabel(this);
  DentakuTaitle->setObjectName("DentakuTaitle");
  DentakuTaitle->setGeometry(8, 6, 195, 22);
  QFont tf = DentakuTaitle->font();
  tf.setBold(true);
  tf.setPixelSize(14);
  DentakuTaitle->setFont(tf);

  Edit1 = new TEditEx(this);
  Edit1->setObjectName("Edit1");
  Edit1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Edit1->setGeometry(8, 30, 195, 30);
  QFont ef = Edit1->font();
  ef.setPixelSize(18);
  ef.setBold(true);
  Edit1->setFont(ef);

  DenBtn = new TManyBtn(this);
  DenBtn->setObjectName("DenBtn");
  DenBtn->setGeometry(8, 66, 196, 150);
  DenBtn->setCells(20);
  DenBtn->setCols(4);
  DenBtn->setIsAutoCaption(acCalcSho);
  QFont bf = DenBtn->font();
  bf.setPixelSize(16);
  bf.setBold(true);
  DenBtn->setFont(bf);
  connect(DenBtn, &TManyBtn::OnMouseDown, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, int, int) {
    if (b == Qt::RightButton) {
      CalcKey('R');
      return;
    }
    const std::string c = DenBtn->Caption();
    if (!c.empty()) CalcKey(c[0]);
  });

  EnterBtn = new TCuteButton(this);
  EnterBtn->setObjectName("EnterBtn");
  EnterBtn->setText(QStringLiteral("Enter"));
  EnterBtn->setGeometry(8, 222, 120, 32);
  connect(EnterBtn, &QAbstractButton::clicked, this, [this] { CalcKey('R'); });

  MegerSetBtn = new QToolButton(this);
  MegerSetBtn->setObjectName("MegerSetBtn");
  MegerSetBtn->setText(QStringLiteral(u"ﾒｼﾞｬ-"));
  MegerSetBtn->setCheckable(true);
  MegerSetBtn->setGeometry(134, 222, 69, 32);
  connect(MegerSetBtn, &QToolButton::clicked, this, &TPKyuCalcF::MegerSetBtnClick);

  OkBtn = new QPushButton(QStringLiteral("OK"), this);
  OkBtn->setObjectName("OkBtn");
  OkBtn->setGeometry(8, 262, 96, 34);
  connect(OkBtn, &QPushButton::clicked, this, [this] { CalcKey('R'); });
  AbortBtn = new QPushButton(QStringLiteral(u"中止"), this);
  AbortBtn->setObjectName("AbortBtn");
  AbortBtn->setGeometry(108, 262, 95, 34);
  connect(AbortBtn, &QPushButton::clicked, this, [this] {
    resultOk_ = false;
    done(QDialog::Rejected);
  });

  MegerPanel = new QWidget(this);
  MegerPanel->setObjectName("MegerPanel");
  MegerPanel->setGeometry(kWidth, 0, kPanelWidth - 6, kHeight);
  auto* pl = new QVBoxLayout(MegerPanel);
  pl->setContentsMargins(0, 6, 0, 6);
  pl->addWidget(new QLabel(QStringLiteral(u"人数"), MegerPanel));
  NinzuEdit = new QSpinBox(MegerPanel);
  NinzuEdit->setObjectName("NinzuEdit");
  NinzuEdit->setRange(1, 100);
  NinzuEdit->setValue(4);
  pl->addWidget(NinzuEdit);
  MegerGroup = new QGroupBox(QStringLiteral(u"ﾒｼﾞｬ-"), MegerPanel);
  MegerGroup->setObjectName("MegerGroup");
  auto* gl = new QVBoxLayout(MegerGroup);
  MegerRadio = new QButtonGroup(this);
  int id = 0;
  // The ids count up from 0 in table order, because perPersonValue uses the checked id as an index
  // into kCalcMeasures.
  for (const CalcMeasure& m : kCalcMeasures) {
    auto* rb = new QRadioButton(sj::toQ(m.name), MegerGroup);
    gl->addWidget(rb);
    MegerRadio->addButton(rb, id++);
  }
  MegerRadio->button(0)->setChecked(true);
  pl->addWidget(MegerGroup);
  pl->addStretch(1);

  // Key preview: every key typed anywhere on the form goes to the calculator.
  for (QWidget* w : findChildren<QWidget*>()) {
    // This loop has to follow the making of the widgets, as findChildren sees only those that
    // exist by now. The display and the spin box lose their focus policy, so the focus stays with
    // the buttons.
    w->installEventFilter(this);
    if (w != EnterBtn && w != OkBtn && w != AbortBtn && w != MegerSetBtn) w->setFocusPolicy(Qt::NoFocus);
  }

  Edit1->clear();
  initialText_.clear();
  resultText_.clear();
  userSettings().CalcMeasureOn = false;
  applyMeasurePanel();
}

// Brings button, panel and window width in line with mode_ and the setting. Mode 0 hides both the
// button and the panel; otherwise the width is 211, or 211 + 134 = 345 with the panel open.
void TPKyuCalcF::applyMeasurePanel() {
  const bool panel = mode_ != 0 && userSettings().CalcMeasureOn;
  MegerSetBtn->setVisible(mode_ != 0);
  MegerSetBtn->setChecked(userSettings().CalcMeasureOn);
  MegerPanel->setVisible(panel);
  setFixedSize(panel ? kWidth + kPanelWidth : kWidth, kHeight);
}

// Connected to clicked rather than toggled, so the setChecked in applyMeasurePanel does not call
// back into here.
void TPKyuCalcF::MegerSetBtnClick(bool on) {
  userSettings().CalcMeasureOn = on;
  applyMeasurePanel();
}

void TPKyuCalcF::Prepare(const std::string& Caption, const std::string& InitialText, unsigned char Mode) {
  mode_ = Mode;
  DentakuTaitle->setText(sj::toQ(Caption));
  initialText_ = sj::toQ(InitialText);
}

void TPKyuCalcF::showEvent(QShowEvent* e) {
  // Reset when shown for a call, not on every activation: switching to
  // another window and back keeps the calculation.
  QDialog::showEvent(e);
  resultOk_ = false;
  // The initial text counts as a finished number: a digit replaces it, while an operator takes it
  // as the first operand. With acc_ 0 and op_ '+', an initial 120 followed by "/", "4", Enter runs
  // 0 + 120 = 120, then 120 / 4 = 30.
  entering_ = false;
  opPending_ = false;
  acc_ = 0;
  op_ = '+';
  Edit1->setText(initialText_);
  resultText_.clear();
  applyMeasurePanel();
  EnterBtn->setFocus();
  CursorToControl(EnterBtn, 1);
}

// Takes the display as the answer's text at the last moment, so a value just converted by
// perPersonValue is included. Closing the window arrives here too, through QDialog::reject, with
// resultOk_ still false from showEvent.
void TPKyuCalcF::done(int r) {
  resultText_ = sj::fromQ(Edit1->text());
  QDialog::done(r);
}

// Gives the CalcKey code of a key press; both callers skip a 0. Escape becomes 'E', for which
// CalcKey has no case.
char TPKyuCalcF::translate(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
      return 'D';
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 'R';
    case Qt::Key_Escape:
      return 'E';
    default:
      break;
  }
  return sj::typedKey(e->text());
}

// Swallows every key press while the form is visible, even one without a code. The focused button
// therefore never reacts to Space or Enter itself, and the key does not travel on to keyPressEvent
// to be counted twice.
bool TPKyuCalcF::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress && isVisible()) {
    if (const char k = translate(static_cast<QKeyEvent*>(e))) CalcKey(k);
    return true;
  }
  return QDialog::eventFilter(watched, e);
}

void TPKyuCalcF::keyPressEvent(QKeyEvent* e) {
  // Escape does nothing here: the dialog's own Esc handling never runs.
  if (const char k = translate(e)) CalcKey(k);
  e->accept();
}

// Works from left to right without precedence: 2 + 3 * 4 = shows 5 at "*" and 20 at "=". An
// operator key applies the stored op_ to acc_ and the display, then stores itself for the next
// operand. "=" is never stored, so the switch covers every value of op_.
void TPKyuCalcF::operatorKey(char key) {
  if (opPending_) {
    // A second operator in a row replaces the pending one; "=" drops it.
    if (key == '=') {
      Edit1->setText(sj::toQ(FloatText(acc_)));
      acc_ = 0;
      op_ = '+';
      opPending_ = false;
    } else {
      op_ = key;
    }
    entering_ = false;
    resultText_ = sj::fromQ(Edit1->text());
    return;
  }
  const double v = LooseToDouble(sj::fromQ(Edit1->text()));
  double r = acc_;
  bool failed = false;
  switch (op_) {
    case '+': r = acc_ + v; break;
    case '-': r = acc_ - v; break;
    case '*': r = acc_ * v; break;
    case '/':
      if (v == 0) failed = true;
      else r = acc_ / v;
      break;
  }
  entering_ = false;
  if (failed || !std::isfinite(r)) {
    // No number at all: Enter on this display hands back no result.
    Edit1->setText(QStringLiteral(u"0では割れません"));
    acc_ = 0;
    op_ = '+';
    opPending_ = false;
    resultText_ = sj::fromQ(Edit1->text());
    return;
  }
  Edit1->setText(sj::toQ(FloatText(r)));
  // After "=" the next calculation starts from the text on the display; after another operator
  // acc_ keeps the double itself, independent of how FloatText writes it.
  if (key == '=') {
    acc_ = 0;
    op_ = '+';
    opPending_ = false;
  } else {
    acc_ = r;
    op_ = key;
    opPending_ = true;
  }
  resultText_ = sj::fromQ(Edit1->text());
}

// Replaces the display by its grams per person: 2 カップ for 4 persons give 2 * 200 / 4 = 100.00. A
// display of zero or less stays as it is.
void TPKyuCalcF::perPersonValue() {
  const int measure = MegerRadio->checkedId();
  const double v = LooseToDouble(sj::fromQ(Edit1->text()));
  const int persons = NinzuEdit->value();
  if (measure < 0 || measure >= static_cast<int>(std::size(kCalcMeasures)) || v <= 0 || persons <= 0) return;
  Edit1->setText(QString::asprintf("%6.2f", v * kCalcMeasures[measure].grams / persons));
}

void TPKyuCalcF::CalcKey(char key) {
  switch (key) {
    case '+':
    case '-':
    case '*':
    case '/':
    case '=':
      operatorKey(key);
      break;
    case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9':
    case '.':
      if (entering_) Edit1->setText(Edit1->text() + QChar(key));
      else Edit1->setText(QString(QChar(key)));
      if (key != '0') entering_ = true;  // leading zeros start the number again
      opPending_ = false;
      break;
    case 'C':
      entering_ = false;
      opPending_ = false;
      acc_ = 0;
      op_ = '+';
      Edit1->clear();
      break;
    case 'D':
      Edit1->setText(Edit1->text().chopped(Edit1->text().isEmpty() ? 0 : 1));
      break;
    case 'O':
    case '^':
      resultText_ = sj::fromQ(Edit1->text());
      resultOk_ = false;
      done(QDialog::Rejected);
      break;
    // With no sum open (acc_ 0 and op_ '+') the "=" step is skipped, so a plainly typed number is
    // not rewritten by FloatText.
    case 'R':
      // A pending operator is applied first: "-", "20", Enter is minus 20,
      // never the 20 of the display.
      if (op_ != '+' || acc_ != 0) operatorKey('=');
      resultText_ = sj::fromQ(Edit1->text());
      // An empty, failed or negative display is no amount: leaving with it must
      // not hand 0 to the caller (an amount multiplied by 0 cannot be undone).
      if (!isAmount(Edit1->text())) {
        // This second parse only separates a negative number, which gets a warning, from an empty
        // or failed display, which leaves silently. Both end the call without a result.
        if (double v = 0; TryValFloat(sj::fromQ(Edit1->text().trimmed()), v) && v < 0)
          ShowWarningBox("マイナスの値は入力できません。0 以上の数値で入力して下さい。");
        resultOk_ = false;
        done(QDialog::Rejected);
        break;
      }
      if (userSettings().CalcMeasureOn) perPersonValue();
      resultOk_ = true;
      done(QDialog::Accepted);
      break;
    default:
      break;
  }
}

Dialogs::Answer TPKyuCalcF::Run() {
  exec();
  Dialogs::Answer a;
  a.code = resultOk_ ? Dialogs::Ok : Dialogs::Cancel;
  a.text = resultText_;
  return a;
}

Dialogs::Answer TPKyuCalcF::Present(const Dialogs::Request& r) {
  unsigned char mode = 1;
  if (const auto* m = std::any_cast<unsigned char>(&r.args)) mode = *m;
  TPKyuCalcF& f = PKyuCalcF();
  if (f.isVisible()) return {};  // already open: no second calculation inside the first
  f.Prepare(r.caption, r.value, mode);
  return f.Run();
}

// QPointer turns null when the form is deleted, so a later call makes a new one. The form has no
// parent; deleting it at aboutToQuit destroys it while the application object still exists, as
// widgets require.
TPKyuCalcF& PKyuCalcF() {
  static QPointer<TPKyuCalcF> form;
  if (!form) {
    form = new TPKyuCalcF;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { delete form.data(); });
  }
  return *form;
}

std::optional<std::string> ShowKyuCalc(const std::string& Caption, const std::string& InitialText, unsigned char Mode) {
  // A number handed in starts with the measure off, so a bare Enter returns it unconverted: 100
  // with カップ for 4 persons would otherwise become 5000. This has to happen before ask, as
  // showEvent reads the setting.
  if (!InitialText.empty() && Mode == 1) userSettings().CalcMeasureOn = false;
  Dialogs::Request r;
  r.kind = Dialogs::Kind::Keypad;
  r.name = "PKyuCalcF";
  r.caption = Caption;
  r.value = InitialText;
  r.args = Mode;
  const Dialogs::Answer a = Dialogs::ask(r);
  // An Ok alone is not enough: the text is checked once more. It is returned untrimmed, so blanks
  // from the conversion can precede it, as in 3.75 padded to six characters.
  if (a.code != Dialogs::Ok || !isAmount(sj::toQ(a.text))) return std::nullopt;
  return a.text;
}
