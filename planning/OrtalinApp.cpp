/*
 * Stops exceptions at event delivery, because they must not unwind through Qt's event loop.
 */
#include "planning/OrtalinApp.h"

#include "planning/Ortalin.h"

#include <exception>

TOrtalinApp::TOrtalinApp(int& argc, char** argv) : QApplication(argc, argv) {}

bool TOrtalinApp::notify(QObject* receiver, QEvent* e) {
  try {
    return QApplication::notify(receiver, e);
  } catch (const std::exception& ex) {
    ShowEscapedError(ex, false);
  } catch (...) {
    ShowUnhandledError("", false);
  }
  // An event whose handler threw counts as not handled.
  return false;
}
