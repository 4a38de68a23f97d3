// The main() of the benchmarks that show screens: they run offscreen (unless
// QT_QPA_PLATFORM says otherwise), with the forms' settings file in a
// temporary folder away from the program's own (unless ORTALIN_HOME names
// one), inside one QApplication. atEnd runs after the benchmarks, while the
// application still lives (frames kept for the run are closed there).
#pragma once
#include <functional>

class QDialog;
class QWidget;

namespace bench {

int RunOffscreenBenchmarks(int argc, char** argv, const std::function<void()>& atEnd = {});

// Shown and painted, as a user first sees it.
void ShowPainted(QWidget& w);

// Closed as its own buttons close it.
void CloseDialog(QDialog& d);

}  // namespace bench
