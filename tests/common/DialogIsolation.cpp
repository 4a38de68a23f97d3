// Every test starts with an empty dialog service: no scripted answers, no
// history and no installed presenters, whatever the test before it left.
#include "foundation/basic/Dialogs.h"

#include <gtest/gtest.h>

namespace {

class DialogReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    Dialogs::clearScript();
    Dialogs::clearHistory();
    Dialogs::clearPresenters();
  }
};

const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new DialogReset);
  return true;
}();

}  // namespace
