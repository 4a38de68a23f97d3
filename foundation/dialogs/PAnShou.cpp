/*
 * Runs a modal number pad whose entry line is built by the form itself and cannot be typed into
 * directly. Pad cells, "Ret" and the keyboard all lead to FeedKey(), which changes the entry or
 * closes the form, while "00" and "000" go straight to AppendText(). Closing copies the entry to
 * userSettings().KeypadText, where ShowKeypad() picks it up after exec(); accepted_ alone tells Ok
 * from Cancel. Showing the form resets that shared setting, so it holds the entry of the latest
 * run.
 */
#include "foundation/dialogs/PAnShou.h"

#include "foundation/basic/PbasicGui.h"
#include "foundation/controls/ManyBtn.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/QtSjis.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int kMargin = 10;
constexpr int kPadWidth = 144, kPadHeight = 175;  // 15 cells of 48 x 35
constexpr int kEntryTop = 30, kEntryHeight = 26;
constexpr int kPadTop = 62;
constexpr int kButtonTop = kPadTop + kPadHeight + 7, kButtonHeight = 30;

QPushButton* padButton(QWidget* parent, const QString& caption, const char* name, int left) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(left, kButtonTop, 46, kButtonHeight);
  b->setFocusPolicy(Qt::NoFocus);  // keys go to the form, which handles them all
  b->setAutoDefault(false);
  return b;
}

}  // namespace

TPAnShouF::TPAnShouF(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("PAnShouF"));
  setWindowTitle(QStringLiteral(u"整数電卓"));
  // As wide as the window manager needs to show the whole title, the pad in
  // the middle.
  const int width = std::max(kPadWidth + 2 * kMargin, TitleBarWidth(windowTitle()));
  // 62 + 175 + 7 puts the buttons at 244, and 244 + 30 + 10 makes the form 284 high.
  const int height = kButtonTop + kButtonHeight + kMargin;
  // With a short title the width is 144 + 20 = 164 and left is 10; a title bar needing 200 gives
  // (200 - 144) / 2 = 28.
  const int left = (width - kPadWidth) / 2;
  setFixedSize(width, height);
  setFocusPolicy(Qt::StrongFocus);

  CaptionBox = new QFrame(this);
  CaptionBox->setObjectName(QStringLiteral("CaptionBox"));
  CaptionBox->setGeometry(0, 0, width, height);
  CaptionBox->setStyleSheet(QStringLiteral("QFrame#CaptionBox { background: #b0c4de; }"));

  LAbel1 = new QLabel(this);
  LAbel1->setObjectName(QStringLiteral("LAbel1"));
  LAbel1->setGeometry(left, 6, kPadWidth, 20);

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(left, kEntryTop, kPadWidth, kEntryHeight);
  Edit1->setReadOnly(true);  // the form's key rules build the entry
  Edit1->setFocusPolicy(Qt::NoFocus);
  Edit1->setAttribute(Qt::WA_InputMethodEnabled, false);
  Edit1->setStyleSheet(QStringLiteral("QLineEdit { color: white; background: #0000ff; font-weight: bold;"
                                      " lineedit-password-character: 42; }"));

  DenBtn = new TManyBtn(this);
  DenBtn->setObjectName(QStringLiteral("DenBtn"));
  DenBtn->setGeometry(left, kPadTop, kPadWidth, kPadHeight);
  DenBtn->setCells(15);
  DenBtn->setCols(3);
  DenBtn->setIsAutoCaption(acAngou);
  DenBtn->setFocusPolicy(Qt::NoFocus);
  connect(DenBtn, &TManyBtn::OnMouseDown, this,
          [this](Qt::MouseButton b, Qt::KeyboardModifiers, int, int) { DenBtnMouseDown(b); });

  // Buttons 46 wide in steps of 49 leave gaps of 3, and the last one ends at 98 + 46 = 144, level
  // with the pad's right edge.
  Button00 = padButton(this, QStringLiteral("00"), "Button00", left);
  Button000 = padButton(this, QStringLiteral("000"), "Button000", left + 49);
  RetBtn = padButton(this, QStringLiteral("Ret"), "RetBtn", left + 98);
  connect(Button00, &QPushButton::clicked, this, [this] { AppendText("00"); });
  connect(Button000, &QPushButton::clicked, this, [this] { AppendText("000"); });
  connect(RetBtn, &QPushButton::clicked, this, [this] { FeedKey('='); });
}

// Runs at each showing and again for "C". With typing_ off, the next digit replaces the entry
// instead of extending it. A lone "0" is removed; another start value stays visible until then.
void TPAnShouF::FormActivate() {
  typing_ = false;
  accepted_ = false;
  userSettings().UseLevel = 0;
  userSettings().KeypadText.clear();
  if (Edit1->text() == QLatin1String("0")) Edit1->clear();
}

void TPAnShouF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormActivate();
  setFocus();
}

// Adds to whatever is shown, without looking at typing_: "12" becomes "1200".
void TPAnShouF::AppendText(const char* digits) { Edit1->setText(Edit1->text() + QLatin1String(digits)); }

// With a start entry of "12", the keys 3 and 4 give "3" and then "34", because only the first
// digit replaces. "-" is appended to the shown text and counts as typing, so digits after it
// extend the entry.
void TPAnShouF::FeedKey(char key) {
  if (key >= '0' && key <= '9') {
    const QString digit(QLatin1Char{key});
    Edit1->setText(typing_ ? Edit1->text() + digit : digit);
    typing_ = true;
  } else if (key == '-') {
    AppendText("-");
    typing_ = true;
  } else if (key == 'C') {
    Edit1->clear();
    FormActivate();
  } else if (key == '=') {
    accepted_ = true;
    done(QDialog::Accepted);
  } else if (key == '^') {
    // Both closing keys pass the same result to done(), so accepted_ has to be set before the
    // call.
    accepted_ = false;
    done(QDialog::Accepted);
  }
}

void TPAnShouF::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Escape:
    // Handled here so that Escape does not reach QDialog, which would close the form. Backspace
    // clears the whole entry, not one character.
    case Qt::Key_Backspace:
      FeedKey('C');
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      FeedKey('=');
      return;
    default:
      break;
  }
  if (const char k = sj::typedKey(e->text())) FeedKey(k);
}

// A right click anywhere on the pad counts as "=". Other buttons send the first character of the
// pad's caption, and an empty caption sends nothing.
void TPAnShouF::DenBtnMouseDown(Qt::MouseButton button) {
  if (button == Qt::RightButton) {
    FeedKey('=');
    return;
  }
  const std::string caption = DenBtn->Caption();
  if (!caption.empty()) FeedKey(caption[0]);
}

// The title bar's close button also ends up here through reject(), so the entry is handed back
// then too; accepted_ is still false and ShowKeypad() answers Cancel.
void TPAnShouF::done(int) {
  userSettings().KeypadText = sj::fromQ(Edit1->text());
  QDialog::done(QDialog::Accepted);
}

Dialogs::Answer ShowKeypad(const Dialogs::Request& r) {
  TPAnShouF f(DialogOwner());
  if (!r.caption.empty()) f.setWindowTitle(sj::toQ(r.caption));
  f.LAbel1->setText(sj::toQ(r.text));
  f.Edit1->setEchoMode(r.masked ? QLineEdit::Password : QLineEdit::Normal);
  // Set before exec(), since showing the form runs FormActivate(), which examines this start
  // value.
  f.Edit1->setText(sj::toQ(r.value));
  // Both coordinates are needed; with one of them negative the form is not moved.
  if (r.x >= 0 && r.y >= 0) f.move(r.x, r.y);
  f.exec();
  Dialogs::Answer a;
  a.code = f.Accepted() ? Dialogs::Ok : Dialogs::Cancel;
  a.text = userSettings().KeypadText;
  return a;
}

void InstallKeypadPresenter() { Dialogs::setPresenter(Dialogs::Kind::Keypad, ShowKeypad); }
