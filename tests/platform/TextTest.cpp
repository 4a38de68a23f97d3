/*
 * Checks the text helpers for trimming, splitting, searching, number parsing and formatting with
 * tables of CP932 input. The common thread is that a byte may be compared or cut only where a
 * character begins, so trail bytes that look like ASCII never match. Positions and widths are
 * counted in bytes, not characters.
 */
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <climits>

// Literals are CP932. Trail bytes that look like ASCII: "表" 0x95 0x5C ("\"),
// "ァ" 0x83 0x40 ("@"), "ア" 0x83 0x41 ("A"), "ヂ" 0x83 0x61 ("a").

namespace {

constexpr std::size_t npos = std::string_view::npos;

}  // namespace

TEST(Text, Trims) {
  struct Case { std::string_view in, space, controls; };
  // trimSpace leaves control characters such as 0x01 and 0x0B, which trimControls takes as well.
  // "\x0b" "a" is written in two parts because a hex escape would swallow the "a" as another
  // digit.
  const Case cases[] = {
      {" a b\t", "a b", "a b"},
      {"\r\n a\r\n", "a", "a"},
      {"\x01 a\x1f", "\x01 a\x1f", "a"},
      {"\x0b" "a", "\x0b" "a", "a"},
      {"　a　", "　a　", "　a　"},  // the full-width space is text to both
      {" \t ", "", ""},
      {"", "", ""},
      {"表 ", "表", "表"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(txt::trimSpace(c.in), c.space) << c.in;
    EXPECT_EQ(txt::trimControls(c.in), c.controls) << c.in;
  }
}

TEST(Text, SplitsAtWholeCharacters) {
  struct Case { std::string_view in; char sep; std::vector<std::string_view> pieces; };
  // There is always one piece more than there are separators, so empty input gives one empty
  // piece. In the UTF-8 row 0x82 looks like a CP932 lead byte, but 0x2C is no valid trail byte, so
  // the comma still separates.
  const Case cases[] = {
      {"a,b", ',', {"a", "b"}},
      {"", ',', {""}},
      {",", ',', {"", ""}},
      {" a , b ,", ',', {" a ", " b ", ""}},
      {"a;;b", ';', {"a", "", "b"}},
      {"表\\x", '\\', {"表", "x"}},
      {"ァ@", '@', {"ァ", ""}},
      {"ア", 'A', {"ア"}},
      {"\xE3\x81\x82,b", ',', {"\xE3\x81\x82", "b"}},  // UTF-8 "あ": a comma is a comma there too
  };
  for (const Case& c : cases) EXPECT_EQ(txt::split(c.in, c.sep), c.pieces) << c.in;
}

TEST(Text, LinesEndAtCrLfLfOrCr) {
  struct Case { std::string_view in; std::vector<std::string> lines; };
  // A line end closes a line and does not open another, so empty input has no lines. "a\r\r\nb"
  // reads as CR, then CRLF, which leaves one empty line between.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"\n", {""}},
      {"a\n\n", {"a", ""}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"\n\r", {"", ""}},
      {"表\r\nソ", {"表", "ソ"}},
  };
  for (const Case& c : cases) EXPECT_EQ(txt::splitLines(c.in), c.lines) << c.in;
}

TEST(Text, AsciiCaseNeverFoldsATrailByte) {
  struct Case {
    std::string_view s, sub;
    bool equal, starts;
    std::size_t found, foundNoCase;
  };
  // "ア" and "ヂ" differ only in 0x41 against 0x61, which byte-wise folding would make equal. "ァ@"
  // is 0x83 0x40 0x40, so "@" is found at 2, not 1. An empty search text is a prefix of everything
  // but is never found.
  const Case cases[] = {
      {"Food", "fOOD", true, true, npos, 0},
      {"Food", "Food", true, true, 0, 0},
      {"ア", "ヂ", false, false, npos, npos},
      {"xア", "x\x83", false, false, npos, npos},  // would end inside "ア"
      {"表示", "\\", false, false, npos, npos},
      {"ab表", "B表", false, false, npos, 1},
      {"ァ@", "@", false, false, 2, 2},
      {"kd", "KDATA", false, false, npos, npos},
      {"KDATA", "kd", false, true, npos, 0},
      {"abc", "", false, true, npos, npos},
      {"", "", true, true, npos, npos},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(txt::equalsNoCase(c.s, c.sub), c.equal) << c.s << " " << c.sub;
    EXPECT_EQ(txt::equalsNoCase(c.sub, c.s), c.equal) << c.sub << " " << c.s;
    EXPECT_EQ(txt::startsWithNoCase(c.s, c.sub), c.starts) << c.s << " " << c.sub;
    EXPECT_EQ(txt::find(c.s, c.sub), c.found) << c.s << " " << c.sub;
    EXPECT_EQ(txt::findNoCase(c.s, c.sub), c.foundNoCase) << c.s << " " << c.sub;
  }
  // The search skips the "X" at 1, before the start offset, and the result still counts from the
  // beginning of the text.
  EXPECT_EQ(txt::findNoCase("aXbx", "x", 2), 3u);
  EXPECT_EQ(txt::find("aaa", "a", 3), npos);
}

TEST(Text, WholeNumbers) {
  struct Case { std::string_view in; std::optional<long long> wide; std::optional<int> narrow; };
  // The whole text must be digits after at most one sign. 2147483648 is one above INT_MAX, so only
  // the wide parser takes it; twenty nines overflow that too and give no value instead of a
  // clamped one.
  const Case cases[] = {
      {"12", 12, 12},
      {"+12", 12, 12},
      {"-12", -12, -12},
      {"007", 7, 7},
      {"+-1", std::nullopt, std::nullopt},
      {"-+1", std::nullopt, std::nullopt},
      {" 1", std::nullopt, std::nullopt},
      {"1 ", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"+", std::nullopt, std::nullopt},
      {"-", std::nullopt, std::nullopt},
      {"1.0", std::nullopt, std::nullopt},
      {"0x10", std::nullopt, std::nullopt},
      {"１", std::nullopt, std::nullopt},
      {"2147483647", INT_MAX, INT_MAX},
      {"2147483648", 2147483648LL, std::nullopt},
      {"99999999999999999999", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(txt::parseInteger(c.in), c.wide) << c.in;
    EXPECT_EQ(txt::parseInt(c.in), c.narrow) << c.in;
  }
}

TEST(Text, FormatWritesTheWholeTextWithByteWidths) {
  const std::string name = "鶏肉";  // four CP932 bytes
  // The name fills four of the six bytes, so two blanks follow.
  EXPECT_EQ(txt::format("%-6s|", name.c_str()), name + "  |");
  EXPECT_EQ(txt::format("%5.1f g", 12.34), " 12.3 g");
  EXPECT_EQ(txt::format("%.3d,", 7), "007,");
  EXPECT_EQ(txt::format("%s", ""), "");
  // Longer than any buffer the routine starts with: nothing is cut.
  const std::string longText(300, 'x');
  EXPECT_EQ(txt::format("[%s]%d", longText.c_str(), 42), "[" + longText + "]42");
}
