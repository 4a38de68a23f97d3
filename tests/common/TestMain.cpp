// Test entry: every test program runs headless with one QApplication.
#include <QApplication>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdlib>

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  // As the programs do at start, whatever LANG says.
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  // Window placements and the other per-user keys go to a folder of this run,
  // never into the settings of the person running the tests.
  QTemporaryDir userSettings;
  for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(format, QSettings::UserScope, userSettings.path());
  return RUN_ALL_TESTS();
}
