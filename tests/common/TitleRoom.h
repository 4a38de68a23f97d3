// What a window needs for the window manager to show its whole title: Qt on
// X11 writes the program's name after the title (" — 献立Ortalin"), and the
// manager writes the title bold in its bar beside the bar's icon and its three
// buttons.
#pragma once
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QString>

namespace testtools {

inline int titleRoomNeeded(const QString& title) {
  QFont f = QApplication::font("QMdiSubWindowTitleBar");
  f.setBold(true);
  const QString shown = title + QStringLiteral(u" — ") + QGuiApplication::applicationDisplayName();
  return QFontMetrics(f).horizontalAdvance(shown) + 120;
}

// The running program's name, as the main program sets it, while the object lives.
class ProgramDisplayName {
 public:
  ProgramDisplayName() : old_(QGuiApplication::applicationDisplayName()) {
    QGuiApplication::setApplicationDisplayName(QStringLiteral(u"献立Ortalin"));
  }
  ~ProgramDisplayName() { QGuiApplication::setApplicationDisplayName(old_); }

 private:
  QString old_;
};

}  // namespace testtools
