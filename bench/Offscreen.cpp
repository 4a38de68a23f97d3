/*
 * Sets up the environment, the Qt application and the benchmark run in that order, and offers
 * helpers to show and close a screen.
 */
#include "bench/Offscreen.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdlib>

namespace bench {

int RunOffscreenBenchmarks(int argc, char** argv, const std::function<void()>& atEnd) {
  // Qt picks its platform plugin when QApplication is constructed, so the variable has to be set
  // before that.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Declared before the application, so the folder is removed only after the application is gone.
  QTemporaryDir settings;
  if (!std::getenv("ORTALIN_HOME")) setenv("ORTALIN_HOME", settings.path().toLocal8Bit().constData(), 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (atEnd) atEnd();
  benchmark::Shutdown();
  return 0;
}

void ShowPainted(QWidget& w) {
  w.show();
  QApplication::processEvents();
  w.repaint();
}

void CloseDialog(QDialog& d) { d.done(0); }

}  // namespace bench
