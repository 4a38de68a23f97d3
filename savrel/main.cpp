// Entry of the backup and restore program.
#include "foundation/ControlDialogs.h"
#include "foundation/PAnShou.h"
#include "foundation/PIni.h"
#include "foundation/Pbasic.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SetIniProgramName("Savrel");
  InstallKeypadPresenter();
  InstallMessagePresenters();
  InstallControlDialogs();
  QMainWindow w;
  w.setWindowTitle(QStringLiteral(u"バックアップ"));
  w.show();
  return app.exec();
}
