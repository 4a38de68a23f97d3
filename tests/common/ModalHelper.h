// Drives modal dialogs from a test: the action runs once the next modal
// dialog is up (the code under test is blocked in exec() meanwhile).
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

#include "foundation/basic/Dialogs.h"
#include "foundation/text/QtSjis.h"

namespace testtools {

// Runs act(dialog) on the first modal widget that is not `except`. The watch
// returned lives until it acts: a test that may end with it still waiting
// deletes it, so that it cannot act on a later test's windows.
inline QTimer* onModal(std::function<void(QWidget*)> act, QWidget* except = nullptr) {
  auto* t = new QTimer;
  t->setInterval(5);
  QObject::connect(t, &QTimer::timeout, [t, act, except] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w == except || !w->isVisible()) return;
    t->stop();
    t->deleteLater();
    act(w);
  });
  t->start();
  return t;
}

// Runs act once a modal window of type T runs its loop; a failure when none
// came within tries x 5 ms.
template <class T>
void whenModal(std::function<void(T&)> act, int tries = 2000) {
  QTimer::singleShot(5, [act, tries] {
    auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!w || !w->isVisible()) {
      if (tries > 0) whenModal<T>(act, tries - 1);
      else ADD_FAILURE() << "no modal " << T::staticMetaObject.className();
      return;
    }
    act(*w);
  });
}

// Types text (any characters) into a widget as key presses carrying it.
inline void typeText(QWidget* w, const QString& text) {
  for (int i = 0; i < text.size(); ++i) {
    const int n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
    i += n - 1;
  }
}

// Replaces what a box holds by text (CP932) in one key press, as an input method types.
inline void typeInto(QLineEdit* e, const char* text) {
  e->setFocus();
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Delete);
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, sj::toQ(text));
  QApplication::sendEvent(e, &typed);
}

// True when a message holds words of the database's English.
inline bool holdsEnglish(const std::string& text) {
  for (const char* word : {"SQL", "constraint", "failed", "valid"})
    if (text.find(word) != std::string::npos) return true;
  return false;
}

// No message box shown so far spoke the database's English.
inline void expectNoEnglishBox() {
  for (const auto& r : Dialogs::history()) EXPECT_FALSE(holdsEnglish(r.text)) << r.text;
}

template <class T>
T* child(QWidget* w, const char* name) {
  return w->findChild<T*>(QString::fromLatin1(name));
}

}  // namespace testtools
