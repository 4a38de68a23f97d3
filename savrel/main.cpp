// Entry of the backup and restore program.
#include "foundation/basic/PbasicGui.h"
#include "foundation/dialogs/FoundationDialogs.h"
#include "foundation/settings/PIni.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  InstallQtJapanese();
  SetIniProgramName("Savrel");
  InstallFoundationDialogs();
  QMainWindow w;
  w.setWindowTitle(QStringLiteral(u"バックアップ"));
  w.show();
  return app.exec();
}
