// Every test starts with an empty dialog service (no scripted answers, no
// history, no installed presenters) and with every call-up entry uninstalled
// and every announcement without listeners, whatever the test before it left.
#include "foundation/basic/Dialogs.h"
#include "platform/Screen.h"

#include <gtest/gtest.h>

namespace {

class DialogReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    Dialogs::clearScript();
    Dialogs::clearHistory();
    Dialogs::clearPresenters();
    seams::uninstallAll();
  }
};

const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new DialogReset);
  return true;
}();

}  // namespace
