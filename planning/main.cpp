// Entry of the main program.
#include "foundation/ControlDialogs.h"
#include "foundation/PAnShou.h"
#include "foundation/PIni.h"
#include "foundation/Pbasic.h"
#include "foundation/PrinterUtils.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SetIniProgramName("Ortalin");
  InstallKeypadPresenter();
  InstallMessagePresenters();
  InstallControlDialogs();
  PrnInstallPrintDialog();
  QMainWindow w;
  w.setWindowTitle(QStringLiteral(u"献立Ortalin"));
  w.resize(800, 600);
  w.show();
  return app.exec();
}
