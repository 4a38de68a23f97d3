// Entry of the backup and restore program.
#include "foundation/FoundationDialogs.h"
#include "foundation/PIni.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SetIniProgramName("Savrel");
  InstallFoundationDialogs();
  QMainWindow w;
  w.setWindowTitle(QStringLiteral(u"バックアップ"));
  w.show();
  return app.exec();
}
