// Entry of the archive helper.
#include "foundation/Pbasic.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  InstallMessagePresenters();
  QMainWindow w;
  w.setWindowTitle(QStringLiteral(u"Zamtok"));
  w.show();
  return app.exec();
}
