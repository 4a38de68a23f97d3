// Shift-JIS byte classes, code arithmetic and width conversion.
#include "foundation/text/PMoji.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>

namespace {

std::string hex(const std::string& s) {
  static const char* d = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    out += d[c >> 4];
    out += d[c & 15];
    out += ' ';
  }
  return out;
}

}  // namespace

TEST(PMoji, ByteClasses) {
  struct Case {
    unsigned char b;
    bool ascii, digit, lead, trail;
  };
  constexpr Case kCases[] = {
      {0x00, true, false, false, false}, {'/', true, false, false, false}, {'0', true, true, false, false},
      {'9', true, true, false, false},   {':', true, false, false, false}, {'?', true, false, false, false},
      {'@', true, false, false, true},   {'A', true, false, false, true},  {'\\', true, false, false, true},
      {0x7F, true, false, false, true},  {0x80, false, false, false, true}, {0x81, false, false, true, true},
      {0x9F, false, false, true, true},  {0xA0, false, false, false, true}, {0xA6, false, false, false, true},
      {0xDF, false, false, false, true}, {0xE0, false, false, true, true},  {0xFC, false, false, true, true},
      {0xFD, false, false, false, false}, {0xFF, false, false, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.b));
    EXPECT_EQ(IsAsciiChar(c.b), c.ascii);
    EXPECT_EQ(IsDigitChar(c.b), c.digit);
    EXPECT_EQ(IsSjisLead(c.b), c.lead);
    EXPECT_EQ(IsSjisTrail(c.b), c.trail);
  }
  int digits = 0;
  for (int b = 0; b < 256; ++b) digits += IsDigitChar(static_cast<unsigned char>(b));
  EXPECT_EQ(digits, 10);
}

TEST(PMoji, JisAndSjisCodes) {
  struct Case {
    std::uint16_t jis;
    const char* ch;
  };
  // Both halves of each lead byte (odd and even JIS rows), the 0x7F gap of the
  // trail bytes, and rows on both sides of the 0x9F / 0xE0 lead-byte jump.
  constexpr Case kCases[] = {
      {0x2121, "　"}, {0x2422, "あ"}, {0x2473, "ん"}, {0x2521, "ァ"}, {0x255F, "ミ"}, {0x2560, "ム"},
      {0x2576, "ヶ"}, {0x2330, "０"}, {0x237A, "ｚ"}, {0x3021, "亜"}, {0x493D, "表"}, {0x4F53, "腕"},
      {0x5021, "弌"}, {0x5E7E, "滌"}, {0x5F21, "漾"}, {0x7321, "鵝"}, {0x7426, "熙"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.ch);
    EXPECT_EQ(CodeToStr2(JisToSjis(c.jis)), c.ch);
    EXPECT_EQ(SjisToJis(Str2ToCode(c.ch)), c.jis);
  }
  for (unsigned row = 0x21; row <= 0x7E; ++row) {
    for (unsigned col = 0x21; col <= 0x7E; ++col) {
      const auto jis = static_cast<std::uint16_t>(row << 8 | col);
      const std::uint16_t sj = JisToSjis(jis);
      ASSERT_TRUE(IsSjisLead(sj >> 8)) << std::hex << jis;
      ASSERT_TRUE(IsSjisTrail(sj & 0xFF) && (sj & 0xFF) != 0x7F) << std::hex << jis;
      ASSERT_EQ(SjisToJis(sj), jis) << std::hex << jis;
    }
  }
}

TEST(PMoji, TwoByteTexts) {
  EXPECT_EQ(Str2ToCode("表"), 0x955C);
  EXPECT_EQ(CodeToStr2(0x955C), "表");
  EXPECT_EQ(CodeToStr2(0x0041), std::string("\0A", 2));
  EXPECT_EQ(Str2ToCode(""), 0);
  EXPECT_EQ(Str2ToCode("A"), 0x41);
}

// The 37 pairs in the order the lists keep them, each widened and narrowed;
// "ｰ" too, though it lies in the kana range.
TEST(PMoji, SymbolPairsBothWays) {
  struct Pair {
    const char* half;
    const char* full;
  };
  constexpr Pair kPairs[] = {
      {" ", "　"}, {"!", "！"}, {"\"", "”"}, {"#", "＃"}, {"$", "＄"}, {"%", "％"}, {"&", "＆"},
      {"'", "’"}, {"(", "（"}, {")", "）"}, {"=", "＝"}, {"`", "‘"}, {"|", "｜"}, {"-", "－"},
      {"^", "＾"}, {"\\", "￥"}, {"~", "￣"}, {"{", "｛"}, {"@", "＠"}, {"[", "「"}, {"+", "＋"},
      {"*", "＊"}, {"}", "｝"}, {";", "；"}, {":", "："}, {"]", "」"}, {"<", "＜"}, {">", "＞"},
      {"?", "？"}, {"_", "＿"}, {"､", "、"}, {"｡", "。"}, {"･", "・"}, {",", "，"}, {".", "．"},
      {"/", "／"}, {"ｰ", "ー"},
  };
  static_assert(std::size(kPairs) == 37);
  for (const Pair& p : kPairs) {
    SCOPED_TRACE(p.half);
    const auto b = static_cast<unsigned char>(p.half[0]);
    EXPECT_EQ(HalfSymbolToFull(b), Str2ToCode(p.full));
    EXPECT_EQ(ToHalfWidth(p.full), p.half);
    EXPECT_EQ(ToFullWidth(p.half), p.full);
  }
  for (int b : {0x61, 0x30, 0x09, 0x80, 0xA2})
    EXPECT_EQ(HalfSymbolToFull(static_cast<unsigned char>(b)), b) << b;
}

TEST(PMoji, ToFullWidthCases) {
  struct Case {
    const char* in;
    const char* out;
  };
  constexpr Case kCases[] = {
      {"ｶﾞﾊﾟｱ1a!", "ガパア１ａ！"},
      {"ｰ", "ー"},            // the long vowel mark widens as its symbol pair says
      {"ｿｰｽ", "ソース"},
      {"", ""},
      {"ｼﾞｬｶﾞｲﾓ", "ジャガイモ"},
      {"ﾊﾞﾋﾟﾌﾞﾍﾟﾎﾞ", "バピブペボ"},
      {"ﾁﾞﾂﾞﾃﾞﾄﾞ", "ヂヅデド"},
      {"ｶﾟ", "カ゜"},        // only the ha row has semi-voiced forms
      {"ﾄﾟﾀﾟ", "ト゜タ゜"},
      {"ｳﾞｧｲｵﾘﾝ", "ウ゛ァイオリン"},
      {"ｱﾟ", "ア゜"},
      {"ﾊﾟﾟ", "パﾟ"},        // a second mark has no kana before it
      {"ﾞ", "ﾞ"},
      {"ﾞｶ", "ﾞカ"},
      {"ｰﾞ", "ーﾞ"},
      {"ﾜｦﾝ", "ワヲン"},
      {"ｧｨｩｪｫｬｭｮｯ", "ァィゥェォャュョッ"},
      {"｢ﾃｽﾄ｣", "｢テスト｣"},
      {"[ｷｬﾍﾞﾂ]", "「キャベツ」"},
      {"Ab9 Z", "Ａｂ９　Ｚ"},
      {"\x80\xA0\xFD\xFE\xFF", "\x80\xA0\xFD\xFE\xFF"},
      {"\t\r\n", "\t\r\n"},
      {"献立表ｶﾅ", "献立表カナ"},
      {"ソ表\\", "ソ表￥"},  // the second bytes of "ソ" and "表" are "\" and stay
      {"ァ@", "ァ＠"},
      {"\x82", "\x82"},      // a lead byte at the very end
      {"鶏もも肉(皮つき) 100g", "鶏もも肉（皮つき）　１００ｇ"},
  };
  for (const Case& c : kCases) EXPECT_EQ(ToFullWidth(c.in), c.out) << c.in << " -> " << hex(ToFullWidth(c.in));
}

TEST(PMoji, ToHalfWidthCases) {
  struct Case {
    const char* in;
    const char* out;
  };
  constexpr Case kCases[] = {
      {"がパ１Ｘー", "ｶﾞﾊﾟ1Xｰ"},
      {"漢字", "漢字"},
      {"", ""},
      {"じゃがいも", "ｼﾞｬｶﾞｲﾓ"},
      {"ぱぴぷぺぽ", "ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ"},
      {"ヴヵヶ", "ｳﾞｶｹ"},
      {"ヮヰヱ", "ﾜｲｴ"},
      {"ヲを", "ｵｵ"},         // the column table narrows wo to o
      {"「キャベツ」", "[ｷｬﾍﾞﾂ]"},
      {"’", "'"},
      {"ａｂｃＸＹＺ０９", "abcXYZ09"},
      {"、。・", "､｡･"},
      {"゛゜～", "゛゜～"},   // not in the symbol lists
      {"表ソ", "表ｿ"},
      {"Ⅰ①", "Ⅰ①"},
      {"abcｱｲｳ 1", "abcｱｲｳ 1"},
      {"\x82\x0A", "\x82\x0A"},  // a lead byte without a second byte stays as it is
      {"\x82", "\x82"},
      {"鶏もも肉（皮つき）　１００ｇ", "鶏ﾓﾓ肉(皮ﾂｷ) 100g"},
  };
  for (const Case& c : kCases) EXPECT_EQ(ToHalfWidth(c.in), c.out) << c.in << " -> " << hex(ToHalfWidth(c.in));
}

// Every half-width kana alone, with the voiced mark and with the semi-voiced
// mark: widened, then narrowed again. A mark that merges narrows back to the
// kana and the mark; one that does not merge stays the full-width mark.
TEST(PMoji, HalfKanaRoundTrip) {
  struct Case {
    const char* half;
    const char* full;
    const char* voiced;
    const char* semi;
  };
  constexpr Case kCases[] = {
      {"ｦ", "ヲ", "ヲ゛", "ヲ゜"}, {"ｧ", "ァ", "ァ゛", "ァ゜"}, {"ｨ", "ィ", "ィ゛", "ィ゜"},
      {"ｩ", "ゥ", "ゥ゛", "ゥ゜"}, {"ｪ", "ェ", "ェ゛", "ェ゜"}, {"ｫ", "ォ", "ォ゛", "ォ゜"},
      {"ｬ", "ャ", "ャ゛", "ャ゜"}, {"ｭ", "ュ", "ュ゛", "ュ゜"}, {"ｮ", "ョ", "ョ゛", "ョ゜"},
      {"ｯ", "ッ", "ッ゛", "ッ゜"}, {"ｱ", "ア", "ア゛", "ア゜"}, {"ｲ", "イ", "イ゛", "イ゜"},
      {"ｳ", "ウ", "ウ゛", "ウ゜"}, {"ｴ", "エ", "エ゛", "エ゜"}, {"ｵ", "オ", "オ゛", "オ゜"},
      {"ｶ", "カ", "ガ", "カ゜"},   {"ｷ", "キ", "ギ", "キ゜"},   {"ｸ", "ク", "グ", "ク゜"},
      {"ｹ", "ケ", "ゲ", "ケ゜"},   {"ｺ", "コ", "ゴ", "コ゜"},   {"ｻ", "サ", "ザ", "サ゜"},
      {"ｼ", "シ", "ジ", "シ゜"},   {"ｽ", "ス", "ズ", "ス゜"},   {"ｾ", "セ", "ゼ", "セ゜"},
      {"ｿ", "ソ", "ゾ", "ソ゜"},   {"ﾀ", "タ", "ダ", "タ゜"},   {"ﾁ", "チ", "ヂ", "チ゜"},
      {"ﾂ", "ツ", "ヅ", "ツ゜"},   {"ﾃ", "テ", "デ", "テ゜"},   {"ﾄ", "ト", "ド", "ト゜"},
      {"ﾅ", "ナ", "ナ゛", "ナ゜"}, {"ﾆ", "ニ", "ニ゛", "ニ゜"}, {"ﾇ", "ヌ", "ヌ゛", "ヌ゜"},
      {"ﾈ", "ネ", "ネ゛", "ネ゜"}, {"ﾉ", "ノ", "ノ゛", "ノ゜"}, {"ﾊ", "ハ", "バ", "パ"},
      {"ﾋ", "ヒ", "ビ", "ピ"},     {"ﾌ", "フ", "ブ", "プ"},     {"ﾍ", "ヘ", "ベ", "ペ"},
      {"ﾎ", "ホ", "ボ", "ポ"},     {"ﾏ", "マ", "マ゛", "マ゜"}, {"ﾐ", "ミ", "ミ゛", "ミ゜"},
      {"ﾑ", "ム", "ム゛", "ム゜"}, {"ﾒ", "メ", "メ゛", "メ゜"}, {"ﾓ", "モ", "モ゛", "モ゜"},
      {"ﾔ", "ヤ", "ヤ゛", "ヤ゜"}, {"ﾕ", "ユ", "ユ゛", "ユ゜"}, {"ﾖ", "ヨ", "ヨ゛", "ヨ゜"},
      {"ﾗ", "ラ", "ラ゛", "ラ゜"}, {"ﾘ", "リ", "リ゛", "リ゜"}, {"ﾙ", "ル", "ル゛", "ル゜"},
      {"ﾚ", "レ", "レ゛", "レ゜"}, {"ﾛ", "ロ", "ロ゛", "ロ゜"}, {"ﾜ", "ワ", "ワ゛", "ワ゜"},
      {"ﾝ", "ン", "ン゛", "ン゜"},
  };
  static_assert(std::size(kCases) == 0xDD - 0xA6);  // every kana byte but "ｰ"
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.half);
    const std::string half = c.half;
    EXPECT_EQ(ToFullWidth(half), c.full);
    const std::string back = half == "ｦ" ? "ｵ" : half;  // the column table narrows ヲ to ｵ
    EXPECT_EQ(ToHalfWidth(c.full), back);
    EXPECT_EQ(ToFullWidth(half + "ﾞ"), c.voiced);
    EXPECT_EQ(ToFullWidth(half + "ﾟ"), c.semi);
    const bool voicedMerges = std::string(c.voiced).size() == 2, semiMerges = std::string(c.semi).size() == 2;
    EXPECT_EQ(ToHalfWidth(c.voiced), back + (voicedMerges ? "ﾞ" : "゛"));
    EXPECT_EQ(ToHalfWidth(c.semi), back + (semiMerges ? "ﾟ" : "゜"));
  }
}

// Every column of the katakana row narrows to something that widens back to
// the same katakana, except the kana that have no half-width form of their
// own; a hiragana narrows like the katakana of its column.
TEST(PMoji, KanaColumnsNarrowConsistently) {
  struct Odd {
    const char* full;
    const char* backAs;
  };
  constexpr Odd kOdd[] = {{"ヮ", "ワ"}, {"ヰ", "イ"}, {"ヱ", "エ"}, {"ヲ", "オ"}, {"ヴ", "ウ゛"}, {"ヵ", "カ"}, {"ヶ", "ケ"}};
  for (unsigned col = 0x21; col <= 0x76; ++col) {
    const std::string kata = CodeToStr2(JisToSjis(static_cast<std::uint16_t>(0x2500 | col)));
    SCOPED_TRACE(kata);
    std::string expected = kata;
    for (const Odd& o : kOdd)
      if (kata == o.full) expected = o.backAs;
    const std::string half = ToHalfWidth(kata);
    EXPECT_NE(half, kata);
    EXPECT_EQ(ToFullWidth(half), expected);
    if (col <= 0x73) {
      EXPECT_EQ(ToHalfWidth(CodeToStr2(JisToSjis(static_cast<std::uint16_t>(0x2400 | col)))), half);
    }
  }
}
