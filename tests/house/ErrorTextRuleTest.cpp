// No box shows the data layer's English: the program's sources are read for
// an error's what() taken into a message; only the one translation home may
// read it, and the errors whose texts are the program's own Japanese words.
// The check first proves itself on a few small texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The lines of `text` (numbered from 1) that read an error's what(), outside
// line comments.
std::vector<int> whatReads(const std::string& text) {
  std::vector<int> lines;
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    const auto comment = line.find("//");
    const std::string code = comment == std::string::npos ? line : line.substr(0, comment);
    if (code.find(".what()") != std::string::npos) lines.push_back(n);
  }
  return lines;
}

// Files that may read what(): the translation home and the reading of an
// error's kind, and the catches of errors that carry the program's own words
// (FolderError, KonStoreError).
constexpr const char* kAllowed[] = {
    "foundation/basic/DbErrorText.cpp", "platform/db/ErrorKind.cpp", "foundation/basic/Pbasic.cpp",
    "planning/editor/KEyFmSave.cpp",
};

constexpr const char* kProgramFolders[] = {"platform", "foundation", "core",   "forms",
                                           "evaluation", "planning", "savrel", "zamtok"};

std::vector<std::string> faultsOfTree(const fs::path& top) {
  std::vector<std::string> faults;
  for (const char* folder : kProgramFolders) {
    const fs::path dir = top / folder;
    if (!fs::exists(dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      const auto ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      const std::string rel = fs::relative(e.path(), top).generic_string();
      bool allowed = false;
      for (const char* a : kAllowed) allowed = allowed || rel == a;
      if (allowed) continue;
      std::ifstream f(e.path(), std::ios::binary);
      std::stringstream ss;
      ss << f.rdbuf();
      for (int line : whatReads(ss.str())) faults.push_back(rel + ":" + std::to_string(line));
    }
  }
  return faults;
}

}  // namespace

TEST(ErrorTextRule, NoBoxTakesAnErrorsOwnText) {
  const auto faults = faultsOfTree(ORTALIN_SOURCE_DIR);
  std::string list;
  for (const auto& f : faults) list += "  " + f + "\n";
  EXPECT_TRUE(faults.empty()) << "take the words from DbErrorText instead of what():\n" << list;
}

TEST(ErrorTextRule, TheCheckFindsEveryReadAndSkipsComments) {
  struct Case {
    const char* text;
    std::vector<int> lines;
  };
  const Case cases[] = {
      {"ShowWarningBox(std::string(\"x\") + e.what());\n", {1}},
      {"a();\nproblem = ex.what();\n", {2}},
      {"// never e.what() in a box\nShowWarningBox(DbErrorText(e));\n", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(whatReads(c.text), c.lines) << c.text;
}
