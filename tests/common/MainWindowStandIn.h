// The program's main window, stood in for by a test's own widget.
#pragma once
#include <QWidget>

#include "foundation/basic/PbasicGui.h"

namespace testtools {

// A main window of the test's own, hidden unless shown, for as long as it
// lives; the one before comes back after it.
struct MainWindowStandIn {
  QWidget main;
  QWidget* const saved = MainWindow();
  MainWindowStandIn() { SetMainWindow(&main); }
  ~MainWindowStandIn() { SetMainWindow(saved); }
};

}  // namespace testtools
