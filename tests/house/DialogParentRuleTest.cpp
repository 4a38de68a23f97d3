// Dialogs never take the active window as their parent: on a desktop the
// active window can be a pop-up that deletes itself once it loses the
// activation, and the dialog with it. The program's sources are read for any
// call of QApplication::activeWindow(); the check first proves itself on a few
// small texts.
#include <gtest/gtest.h>

#include "tests/house/CodeScan.h"

#include <string>
#include <vector>

namespace {

constexpr char kToken[] = "activeWindow(";

std::vector<int> activeWindowCalls(const std::string& text) { return codescan::linesWith(text, kToken); }

}  // namespace

TEST(DialogParentRule, NoSourceOfTheProgramParentsToTheActiveWindow) {
  const auto faults = codescan::sourcesWith(ORTALIN_SOURCE_DIR, kToken);
  std::string list;
  for (const auto& f : faults) list += "  " + f + "\n";
  EXPECT_TRUE(faults.empty()) << "take the opening form or DialogOwner() instead of the active window:\n" << list;
}

TEST(DialogParentRule, TheCheckFindsEveryCallAndSkipsComments) {
  struct Case {
    const char* text;
    std::vector<int> lines;
  };
  const Case cases[] = {
      {"TForm f(QApplication::activeWindow());\n", {1}},
      {"a();\nQWidget* p = qApp->activeWindow();\n", {2}},
      {"// never QApplication::activeWindow()\nTForm f(DialogOwner());\n", {}},
      {"TForm f(DialogOwner());  // not activeWindow()\n", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(activeWindowCalls(c.text), c.lines) << c.text;
}
