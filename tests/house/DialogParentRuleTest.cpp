// Dialogs never take the active window as their parent: on a desktop the
// active window can be a pop-up that deletes itself once it loses the
// activation, and the dialog with it. The program's sources are read for any
// call of QApplication::activeWindow(); the check first proves itself on a few
// small texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The lines of `text` (numbered from 1) that call activeWindow(), outside
// line comments.
std::vector<int> activeWindowCalls(const std::string& text) {
  std::vector<int> lines;
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    const auto comment = line.find("//");
    const std::string code = comment == std::string::npos ? line : line.substr(0, comment);
    if (code.find("activeWindow(") != std::string::npos) lines.push_back(n);
  }
  return lines;
}

bool isSource(const fs::path& p) {
  const auto ext = p.extension().string();
  return ext == ".cpp" || ext == ".h";
}

// The folders of the program's own code; tests may ask what is active.
constexpr const char* kProgramFolders[] = {"platform", "foundation", "core",   "forms",
                                           "evaluation", "planning", "savrel", "zamtok"};

std::vector<std::string> faultsOfTree(const fs::path& top) {
  std::vector<std::string> faults;
  for (const char* folder : kProgramFolders) {
    const fs::path dir = top / folder;
    if (!fs::exists(dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      if (!e.is_regular_file() || !isSource(e.path())) continue;
      std::ifstream f(e.path(), std::ios::binary);
      std::stringstream ss;
      ss << f.rdbuf();
      for (int line : activeWindowCalls(ss.str()))
        faults.push_back(fs::relative(e.path(), top).string() + ":" + std::to_string(line));
    }
  }
  return faults;
}

}  // namespace

TEST(DialogParentRule, NoSourceOfTheProgramParentsToTheActiveWindow) {
  const auto faults = faultsOfTree(ORTALIN_SOURCE_DIR);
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
