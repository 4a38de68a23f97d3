// Entry of the backup and restore program. The main program starts it
// without arguments and reads "KakiModosiF" from Savrel.INI when it ends.
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/dialogs/FoundationDialogs.h"
#include "foundation/dialogs/PMesSelect.h"
#include "foundation/seams/Screens.h"
#include "foundation/settings/PIni.h"
#include "savrel/Savrel.h"
#include "savrel/SavrelBk.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  InstallQtJapanese();
  SetIniProgramName("Savrel");
  programPaths().AppTitle = "RErezAz";
  InstallFoundationDialogs();
  SavrelBkForm.install(SavrelBkPresent);
  // The help button of the message boxes opens the help pages in the desktop's browser.
  screens::messageHelp.install([](const std::string& key) { ShowHelpKey(key); });
  TSavrelF w;
  SetMainWindow(&w);  // the owner of every dialog that has no form to open it
  w.show();
  return app.exec();
}
