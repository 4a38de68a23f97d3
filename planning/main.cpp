// Entry of the main program.
#include "foundation/PAnShou.h"
#include "foundation/PIni.h"
#include "foundation/Pbasic.h"
#include "planning/Ortalin.h"
#include "planning/OrtalinApp.h"
#include "platform/Cp932.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
  TInstanceLock instance;
  if (!instance.TryLock()) return 0;  // another copy runs: end without a word

  TOrtalinApp app(argc, argv);
  SetIniProgramName("Ortalin");
  InstallKeypadPresenter();
  InstallMessagePresenters();

  const TProgramOptions options = ParseProgramOptions(app.arguments().mid(1));
  if (!options.error.empty()) {
    std::fprintf(stderr, "%s\n", cp932::toUtf8(options.error).c_str());
    return 2;
  }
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
