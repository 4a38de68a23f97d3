// Entry of the archive helper.
#include "foundation/basic/PbasicGui.h"
#include "foundation/dialogs/FoundationDialogs.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  InstallQtJapanese();
  InstallFoundationDialogs();
  QMainWindow w;
  w.setWindowTitle(QStringLiteral(u"Zamtok"));
  w.show();
  return app.exec();
}
