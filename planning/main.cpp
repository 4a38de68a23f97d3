// Entry of the main program.
#include "foundation/dialogs/FoundationDialogs.h"
#include "foundation/settings/PIni.h"
#include "foundation/basic/Pbasic.h"
#include "planning/Ortalin.h"
#include "planning/OrtalinApp.h"
#include "planning/SPelusys.h"
#include "platform/Cp932.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <exception>

namespace {

bool readOptions(const QStringList& arguments, TProgramOptions& options) {
  options = ParseProgramOptions(arguments.mid(1));
  if (options.error.empty()) return true;
  std::fprintf(stderr, "%s\n", cp932::toUtf8(options.error).c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  TProgramOptions options;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--setup-only") == 0) {
      // Making the data folder needs no screen and no lock.
      QCoreApplication app(argc, argv);
      SetIniProgramName("Ortalin");
      if (!readOptions(app.arguments(), options)) return 2;
      return RunDataFolderSetup(options);
    }

  TInstanceLock instance;
  if (!instance.TryLock()) return 0;  // another copy runs: end without a word

  TOrtalinApp app(argc, argv);
  SetIniProgramName("Ortalin");
  InstallFoundationDialogs();
  InstallSplashPresenter();
  if (!readOptions(app.arguments(), options)) return 2;
  try {
    TOrtalinStart start;
    start.DataFolder = options.dataDir;
    start.Args = options.args;
    return start.Run();
  } catch (const std::exception& e) {
    ShowUnhandledError(e.what(), true);
  } catch (...) {
    ShowUnhandledError("", true);
  }
  return 1;
}
