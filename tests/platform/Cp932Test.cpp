#include "platform/Cp932.h"

#include <gtest/gtest.h>

// Literals in this file are CP932 (the build's execution charset); u8 literals stay UTF-8.
TEST(Cp932, ConvertsBothWaysIncludingWaveDashAndKana) {
  struct Case { const char* sjis; const char* utf8; };
  const Case cases[] = {
      {"朝食", reinterpret_cast<const char*>(u8"朝食")},
      {"～", reinterpret_cast<const char*>(u8"～")},
      {"デ－タ", reinterpret_cast<const char*>(u8"デ－タ")},
      {"ｶﾞﾊﾟ", reinterpret_cast<const char*>(u8"ｶﾞﾊﾟ")},
      {"表示", reinterpret_cast<const char*>(u8"表示")},
      {"abc", "abc"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cp932::toUtf8(c.sjis), c.utf8) << c.utf8;
    bool ok = false;
    EXPECT_EQ(cp932::fromUtf8(c.utf8, &ok), c.sjis) << c.utf8;
    EXPECT_TRUE(ok);
  }
}

TEST(Cp932, LiteralsAreShiftJisBytes) {
  const std::string hyo = "表";  // 0x95 0x5C: the trail byte is a backslash
  ASSERT_EQ(hyo.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(hyo[0]), 0x95);
  EXPECT_EQ(static_cast<unsigned char>(hyo[1]), 0x5C);
}

TEST(Cp932, UnconvertibleAndBrokenInput) {
  bool ok = true;
  EXPECT_EQ(cp932::fromUtf8(reinterpret_cast<const char*>(u8"a😀b"), &ok), "a?b");
  EXPECT_FALSE(ok);
  EXPECT_EQ(cp932::toUtf8("a\x81"), "a\xEF\xBF\xBD");
}

TEST(Cp932, CutBytesNeverSplitsACharacter) {
  struct Case { const char* in; size_t cap; const char* out; };
  const Case cases[] = {
      {"あいう", 4, "あい"}, {"あいう", 5, "あい"}, {"aあ", 2, "a"},
      {"ｶﾞｱ", 2, "ｶﾞ"}, {"abc", 10, "abc"}, {"表a", 1, ""}, {"", 3, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(cp932::cutBytes(c.in, c.cap), c.out) << c.in << " " << c.cap;
}

// A lead byte takes the next byte only when that can be a trail byte: quotes,
// commas, blanks, control bytes and line ends stay characters of their own, so
// every reader and writer finds them in the same place.
TEST(Cp932, ALeadByteNeverSwallowsAByteThatCannotTrail) {
  using namespace std::string_literals;
  struct Case {
    std::string s;
    std::size_t len;  // of the character at 0
    bool whole;
  };
  const Case cases[] = {
      {"表"s, 2, true},       {"ゾ"s, 2, true},       {"\x81" "a"s, 2, true}, {"\x81"s, 1, false},
      {"\x81\""s, 1, false},  {"\x81'"s, 1, false},   {"\x81,"s, 1, false},   {"\x81 "s, 1, false},
      {"\x81\r\n"s, 1, false}, {"\x81\0"s, 1, false}, {"\xfc\xfd"s, 1, false}, {"a\x81"s, 1, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cp932::charLen(c.s, 0), c.len) << c.s;
    EXPECT_EQ(cp932::isWhole(c.s), c.whole) << c.s;
  }
  EXPECT_EQ(cp932::toUtf8("\x81\"x\""), "\xEF\xBF\xBD\"x\"");  // the quote survives the broken character
}
