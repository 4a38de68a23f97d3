// No source of the program is past 800 lines: a unit that grows so is split
// into parts named after it, under its one header. The few still past it wait
// on a list of their own, each with what takes it below; an entry fails once
// its file is below, so that the list is emptied as they go. The count first
// proves itself on a few small texts.
#include <gtest/gtest.h>

#include "tests/house/CodeScan.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>

namespace {

constexpr int kMostLines = 800;

// The sources still past kMostLines, each with what takes it below. The list
// only shrinks: empty it as they are split, never add to it.
struct StillLong {
  const char* path;
  const char* reason;
};
// None is left; an empty list stays, so that one past the limit is named.
constexpr std::array<StillLong, 0> kStillLong{};

// The lines of a text as wc counts them, a last line without its break counted too.
int lineCount(const std::string& text) {
  const int breaks = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  return breaks + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

}  // namespace

TEST(FileLengthRule, NoSourceOfTheProgramIsPast800LinesButThoseStillListed) {
  std::set<std::string> waiting;
  for (const auto& w : kStillLong) waiting.insert(w.path);
  std::set<std::string> longOnes;
  std::string faults;
  for (const auto& s : codescan::programSources(ORTALIN_SOURCE_DIR)) {
    const int lines = lineCount(s.text);
    if (lines <= kMostLines) continue;
    longOnes.insert(s.path);
    if (!waiting.count(s.path))
      faults += "  " + s.path + ": " + std::to_string(lines) + " lines: split it into parts named after it\n";
  }
  for (const auto& w : kStillLong)
    if (!longOnes.count(w.path))
      faults += std::string("  ") + w.path + ": no longer past " + std::to_string(kMostLines) +
                " lines (or gone): take it off the list\n";
  EXPECT_TRUE(faults.empty()) << faults;
  EXPECT_EQ(longOnes.size(), std::size(kStillLong));
}

TEST(FileLengthRule, TheCountIsTheLinesOfTheText) {
  struct Case {
    const char* text;
    int lines;
  };
  const Case cases[] = {{"", 0}, {"a\n", 1}, {"a", 1}, {"a\nb", 2}, {"\n\n\n", 3}, {"a\r\nb\r\n", 2}};
  for (const auto& c : cases) EXPECT_EQ(lineCount(c.text), c.lines) << c.text;
}
