// No box shows the data layer's English: the program's sources are read for
// an error's what() taken into a message; only the one translation home may
// read it, and the errors whose texts are the program's own Japanese words.
// The check first proves itself on a few small texts.
#include <gtest/gtest.h>

#include "tests/house/CodeScan.h"

#include <string>
#include <vector>

namespace {

constexpr char kToken[] = ".what()";

// The lines of `text` (numbered from 1) that read an error's what(), outside
// line comments.
std::vector<int> whatReads(const std::string& text) { return codescan::linesWith(text, kToken); }

// Files that may read what(): the translation home and the reading of an
// error's kind, and the catches of errors that carry the program's own words
// (FolderError, KonStoreError).
constexpr std::initializer_list<const char*> kAllowed = {
    "foundation/basic/DbErrorText.cpp", "platform/db/ErrorKind.cpp", "foundation/basic/Pbasic.cpp",
    "planning/editor/KEyFmSave.cpp"};

}  // namespace

TEST(ErrorTextRule, NoBoxTakesAnErrorsOwnText) {
  const auto faults = codescan::sourcesWith(ORTALIN_SOURCE_DIR, kToken, kAllowed);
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
