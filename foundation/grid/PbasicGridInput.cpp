// The grid helpers for focus, placement and the input method, number entry
// and values.
#include "foundation/grid/PbasicGrid.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "foundation/settings/PIni.h"
#include "foundation/text/PbasStr.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/text/QtSjis.h"
#include "platform/Cp932.h"
#include "platform/Text.h"
#include "foundation/basic/PbasicGui.h"

namespace {

std::string numEntryText;  // the number NumEntryText() answers
// False while the next digit replaces the number, true once digits append to it. A leading 0
// leaves it false, so 0 then 5 gives "5", not "05".
bool numTyping = false;
// Set by the first digit or point after NumEntryStart() and cleared only there; it decides whether
// Enter answers 2 or 1.
bool numStarted = false;

}  // namespace

const std::string& NumEntryText() { return numEntryText; }

// ---------------------------------------------------------------- focus, placement, input method

int ArrowKeyFocus(QObject*, int& Key, Qt::KeyboardModifiers, QWidget* Control) {
  // Answers 0 for a key it does not handle, 1 for Down or Enter and 2 for Up, even when no other
  // widget could take the focus.
  if (!Control) return 0;
  const bool enter = Key == Qt::Key_Return || Key == Qt::Key_Enter;
  if (!enter && Key != Qt::Key_Down && Key != Qt::Key_Up) return 0;
  const bool forward = Key != Qt::Key_Up;
  QWidget* w = Control;
  // The focus chain is a ring, so the walk stops on coming back to Control; the count bounds it as
  // well.
  for (int guard = 0; guard < 1000; ++guard) {
    w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    if (!w || w == Control) break;
    if (w->window() == Control->window() && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible()) {
      w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      break;
    }
  }
  if (enter) Key = 0;
  return forward ? 1 : 2;
}

// Centres the form across the screen and picks the top by screen width: a 600 wide form on a 1024
// wide screen goes to (212, 20).
QPoint DayFormPlace(int ScreenWidth, int FormWidth) {
  int top = 50;
  if (ScreenWidth == 640 || ScreenWidth == 800) top = 30;
  else if (ScreenWidth == 1024) top = 20;
  return QPoint((ScreenWidth - FormWidth) / 2, top);
}

void PlaceDayForm(QWidget* Form) {
  if (!Form) return;
  QScreen* s = Form->screen() ? Form->screen() : QGuiApplication::primaryScreen();
  if (!s) return;
  const QRect g = s->geometry();
  const QPoint p = DayFormPlace(g.width(), Form->frameGeometry().width());
  // The screen's origin is added because move() takes desktop coordinates for a window, while
  // DayFormPlace() counts from the screen's own corner.
  Form->move(g.x() + p.x(), g.y() + p.y());
}

void SetFormIme(QWidget* Form, int Mode) {
  if (!Form || (Mode != 0 && Mode != 1)) return;
  // The attribute goes on the widget that holds the focus, since that is the one the input method
  // serves; the form itself is only the fallback.
  QWidget* w = Form->focusWidget() ? Form->focusWidget() : Form;
  w->setAttribute(Qt::WA_InputMethodEnabled, Mode == 1);
  if (QInputMethod* im = QGuiApplication::inputMethod()) {
    if (Mode == 1) im->show();
    else im->hide();
  }
}

// ---------------------------------------------------------------- number entry

void NumEntryStart(std::string_view Text) {
  numTyping = false;
  numStarted = false;
  numEntryText = Text;
}

// Digits and the point come back as a blank in Key, which tells the caller they were used. Enter
// answers 2 if a number was begun and 1 if not; all other keys answer 0.
int NumEntryKeyPress(QLineEdit* Edit, char& Key) {
  if ((Key >= '0' && Key <= '9') || Key == '.') {
    if (!numStarted) {
      if (Edit) {
        QPalette pal = Edit->palette();
        pal.setColor(QPalette::Base, ColorToQ(0xAEFFF7));
        Edit->setPalette(pal);
      }
      numStarted = true;
    }
    // One decimal point: a second one while typing is dropped.
    const bool secondPoint = Key == '.' && numTyping && numEntryText.find('.') != std::string::npos;
    if (!secondPoint) {
      if (numTyping) numEntryText += Key;
      else numEntryText = std::string(1, Key);
      if (Key != '0') numTyping = true;
    }
    Key = ' ';
    if (Edit) Edit->setText(sj::toQ(numEntryText));
    return 0;
  }
  if (Key == 'C') {
    numTyping = false;
    numEntryText.assign(1, '0');  // not = "0": GCC 12 warns falsely (-Wrestrict) on that assignment here
    if (Edit) Edit->setText(sj::toQ(numEntryText));
    return 0;
  }
  if (Key == '\r') {
    if (numStarted) {
      numTyping = false;
      return 2;
    }
    return 1;
  }
  return 0;
}

// Escape, Backspace and Home all clear the number to 0 by way of the 'C' key; zeroing Key marks
// the key as used.
void NumEntryKeyDown(QWidget* Control, int& Key, Qt::KeyboardModifiers) {
  if (Key != Qt::Key_Escape && Key != Qt::Key_Backspace && Key != Qt::Key_Home) return;
  char c = 'C';
  NumEntryKeyPress(qobject_cast<QLineEdit*>(Control), c);
  Key = 0;
}

TNumEntryFilter::TNumEntryFilter(QLineEdit* edit) : QObject(edit), edit_(edit) { edit->installEventFilter(this); }

bool TNumEntryFilter::eventFilter(QObject* o, QEvent* e) {
  if (o != edit_ || e->type() != QEvent::KeyPress) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  int key = k->key();
  NumEntryKeyDown(edit_, key, k->modifiers());
  if (key == 0) return true;
  char c = 0;
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) c = '\r';
  else if (k->text().size() == 1 && k->text()[0].unicode() < 0x80) c = static_cast<char>(k->text()[0].unicode());
  if (c == 0) return false;
  const char before = c;
  const int r = NumEntryKeyPress(edit_, c);
  if (r != 0 && OnResult) OnResult(r);
  // True keeps the event from the line edit, which would otherwise insert the character a second
  // time. Clear and Enter leave c unchanged, so they are named here.
  return c != before || before == 'C' || before == '\r';
}

// ---------------------------------------------------------------- values
