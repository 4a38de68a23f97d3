// Entry of the archive helper: "Zamtok mode archive folder".
#include "foundation/basic/PbasicGui.h"
#include "foundation/dialogs/FoundationDialogs.h"
#include "zamtok/Zamtok.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  InstallQtJapanese();
  InstallFoundationDialogs();
  TZamtokF w(app.arguments().mid(1));
  w.show();
  app.exec();
  return w.exitCode();
}
