// Entry of the main program.
#include "foundation/FoundationDialogs.h"
#include "foundation/PIni.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SetIniProgramName("Ortalin");
  InstallFoundationDialogs();
  QMainWindow w;
  w.setWindowTitle(QStringLiteral(u"献立Ortalin"));
  w.resize(800, 600);
  w.show();
  return app.exec();
}
