// Entry of the main program.
#include "forms/KMemEdit.h"
#include "forms/CoreForms.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/dialogs/FoundationDialogs.h"
#include "foundation/settings/PIni.h"
#include "foundation/basic/Pbasic.h"
#include "planning/Ortalin.h"
#include "planning/OrtalinApp.h"
#include "planning/SPelusys.h"
#include "planning/Wiring.h"
#include "planning/mainmenu/PSmenuPal.h"
#include "planning/mainmenu/ShowModal2.h"
#include "platform/Cp932.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <exception>

namespace {

// The arguments after the program's name, as the terminal gave them.
QStringList ArgumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

bool readOptions(const QStringList& arguments, TProgramOptions& options) {
  options = ParseProgramOptions(arguments);
  if (options.error.empty()) return true;
  std::fprintf(stderr, "%s\n", cp932::toUtf8(options.error).c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  TProgramOptions options;
  if (!readOptions(ArgumentsOf(argc, argv), options)) return 2;
  if (options.setupOnly) {
    // Making the data folder needs no screen and no lock.
    QCoreApplication app(argc, argv);
    SetIniProgramName("Ortalin");
    return RunDataFolderSetup(options);
  }

  TInstanceLock instance;
  if (!instance.TryLock()) return 0;  // another copy runs: end without a word

  TOrtalinApp app(argc, argv);
  InstallQtJapanese();
  SetIniProgramName("Ortalin");
  InstallFoundationDialogs();
  InstallCoreForms();
  WiringInstall();  // every call-up entry gets its screen, every announcement its listeners
  // Read again: the application has taken its own options ("-platform", ...) away.
  if (!readOptions(app.arguments().mid(1), options)) return 2;
  try {
    TOrtalinStart start;
    start.DataFolder = options.dataDir;
    start.Args = options.args;
    start.QuitWhenReady = qEnvironmentVariableIsSet("ORTALIN_QUIT_WHEN_READY");  // the start-up's benchmark
    return start.Run();
  } catch (const std::exception& e) {
    ShowEscapedError(e, true);
  } catch (...) {
    ShowUnhandledError("", true);
  }
  return 1;
}
