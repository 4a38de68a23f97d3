/*
 * Converts CP932 text between half-width and full-width forms and matches names to kana index
 * tabs. Both conversions walk the bytes once; letters and digits go through JIS code arithmetic,
 * kana and symbols through tables that are indexed or searched. The kana tables depend on their
 * exact order, which is checked at compile time. Widening and then narrowing does not always give
 * back the same text. For the tabs, KanaRowExpand turns a tab's head into its row, and
 * KanaRowMatch then tests names against that row.
 */
#include "foundation/text/PMoji.h"

#include "platform/Cp932.h"

#include <cstddef>
#include <iterator>

namespace {

constexpr unsigned char kVoicedHalf = 0xDE;      // half-width voiced mark
constexpr unsigned char kSemiVoicedHalf = 0xDF;  // half-width semi-voiced mark
constexpr std::uint16_t kVoicedFull = 0x814A;    // full-width voiced mark (Shift-JIS)
constexpr std::uint16_t kSemiVoicedFull = 0x814B;

// The casts keep bytes from 0x80 up from being sign-extended into the other half. Both s[0] and
// s[1] must be readable.
constexpr std::uint16_t code2(const char* s) {
  return static_cast<std::uint16_t>((static_cast<unsigned char>(s[0]) << 8) | static_cast<unsigned char>(s[1]));
}

// Two JIS rows share one lead byte: the odd row takes the lower trail bytes, the even row those
// from 0x9F. Row 0x5F jumps to lead 0xE0, past the half-width kana. Example: 0x2341 has lead 0x12
// + 0x70 = 0x82 and trail 0x41 + 0x1F = 0x60, so 0x8260.
constexpr std::uint16_t jisToSjis(std::uint16_t jis) {
  const unsigned row = jis >> 8, col = jis & 0xFF;
  const unsigned lead = ((row + 1) >> 1) + (row <= 0x5E ? 0x70 : 0xB0);
  unsigned trail;
  // Trail 0x7F is not used in Shift-JIS: column 0x5F gives 0x7E and column 0x60 gives 0x80.
  if (row & 1) trail = col + (col < 0x60 ? 0x1F : 0x20);
  else trail = col + 0x7E;
  return static_cast<std::uint16_t>(((lead & 0xFF) << 8) | (trail & 0xFF));
}

// The inverse of jisToSjis, for two-byte codes only. Example: 0x8341 gives row 2 * 2 + 0x21 = 0x25
// and column 0x41 - 0x1F = 0x22, so 0x2522.
constexpr std::uint16_t sjisToJis(std::uint16_t sjis) {
  unsigned lead = sjis >> 8, trail = sjis & 0xFF;
  if (lead >= 0xE0) lead -= 0x40;
  unsigned row = (lead - 0x81) * 2 + 0x21;
  unsigned col;
  if (trail >= 0x9F) {
    ++row;
    col = trail - 0x7E;
  } else {
    col = trail - (trail >= 0x80 ? 0x20 : 0x1F);
  }
  return static_cast<std::uint16_t>(((row & 0xFF) << 8) | (col & 0xFF));
}

// The symbols that have a full-width partner, in the order the lists are kept.
struct SymbolPair {
  const char* half;  // one byte
  const char* full;  // two bytes
};
// The pairs are read in both directions, so a half or full form listed twice would only ever find
// its first partner.
constexpr SymbolPair kSymbols[] = {
    {" ", "　"}, {"!", "！"}, {"\"", "”"}, {"#", "＃"}, {"$", "＄"}, {"%", "％"}, {"&", "＆"},
    {"'", "’"}, {"(", "（"}, {")", "）"}, {"=", "＝"}, {"`", "‘"}, {"|", "｜"}, {"-", "－"},
    {"^", "＾"}, {"\\", "￥"}, {"~", "￣"}, {"{", "｛"}, {"@", "＠"}, {"[", "「"}, {"+", "＋"},
    {"*", "＊"}, {"}", "｝"}, {";", "；"}, {":", "："}, {"]", "」"}, {"<", "＜"}, {">", "＞"},
    {"?", "？"}, {"_", "＿"}, {"､", "、"}, {"｡", "。"}, {"･", "・"}, {",", "，"}, {".", "．"},
    {"/", "／"}, {"ｰ", "ー"},
};
static_assert(std::size(kSymbols) == 37);

// Half-width kana 0xA6-0xDF -> katakana. Merge tells which marks (0xDE voiced,
// 0xDF semi-voiced) a following byte folds into the kana: voiced = code + 1,
// semi-voiced = code + 2.
enum class Merge { None, Voiced, VoicedSemi };
struct HalfKana {
  const char* half;
  const char* full;  // nullptr: no full-width kana (the long-vowel sign 0xB0 and the two marks)
  Merge merge;
};
// Indexed by byte - 0xA6, so no entry may be left out. "ｳ" has no merge because code + 1 would be
// the small "ェ", not "ヴ": "ｳﾞ" widens to "ウ" and a separate mark.
constexpr HalfKana kHalfKana[] = {
    {"ｦ", "ヲ", Merge::None}, {"ｧ", "ァ", Merge::None}, {"ｨ", "ィ", Merge::None},
    {"ｩ", "ゥ", Merge::None}, {"ｪ", "ェ", Merge::None}, {"ｫ", "ォ", Merge::None},
    {"ｬ", "ャ", Merge::None}, {"ｭ", "ュ", Merge::None}, {"ｮ", "ョ", Merge::None},
    {"ｯ", "ッ", Merge::None}, {"ｰ", nullptr, Merge::None},
    {"ｱ", "ア", Merge::None}, {"ｲ", "イ", Merge::None}, {"ｳ", "ウ", Merge::None},
    {"ｴ", "エ", Merge::None}, {"ｵ", "オ", Merge::None},
    {"ｶ", "カ", Merge::Voiced}, {"ｷ", "キ", Merge::Voiced}, {"ｸ", "ク", Merge::Voiced},
    {"ｹ", "ケ", Merge::Voiced}, {"ｺ", "コ", Merge::Voiced},
    {"ｻ", "サ", Merge::Voiced}, {"ｼ", "シ", Merge::Voiced}, {"ｽ", "ス", Merge::Voiced},
    {"ｾ", "セ", Merge::Voiced}, {"ｿ", "ソ", Merge::Voiced},
    {"ﾀ", "タ", Merge::Voiced}, {"ﾁ", "チ", Merge::Voiced}, {"ﾂ", "ツ", Merge::Voiced},
    {"ﾃ", "テ", Merge::Voiced}, {"ﾄ", "ト", Merge::Voiced},
    {"ﾅ", "ナ", Merge::None}, {"ﾆ", "ニ", Merge::None}, {"ﾇ", "ヌ", Merge::None},
    {"ﾈ", "ネ", Merge::None}, {"ﾉ", "ノ", Merge::None},
    {"ﾊ", "ハ", Merge::VoicedSemi}, {"ﾋ", "ヒ", Merge::VoicedSemi}, {"ﾌ", "フ", Merge::VoicedSemi},
    {"ﾍ", "ヘ", Merge::VoicedSemi}, {"ﾎ", "ホ", Merge::VoicedSemi},
    {"ﾏ", "マ", Merge::None}, {"ﾐ", "ミ", Merge::None}, {"ﾑ", "ム", Merge::None},
    {"ﾒ", "メ", Merge::None}, {"ﾓ", "モ", Merge::None},
    {"ﾔ", "ヤ", Merge::None}, {"ﾕ", "ユ", Merge::None}, {"ﾖ", "ヨ", Merge::None},
    {"ﾗ", "ラ", Merge::None}, {"ﾘ", "リ", Merge::None}, {"ﾙ", "ル", Merge::None},
    {"ﾚ", "レ", Merge::None}, {"ﾛ", "ロ", Merge::None},
    {"ﾜ", "ワ", Merge::None}, {"ﾝ", "ン", Merge::None},
    {"ﾞ", nullptr, Merge::None}, {"ﾟ", nullptr, Merge::None},
};
static_assert(std::size(kHalfKana) == 0xDF - 0xA6 + 1);

// Column 0x21-0x76 of the katakana row (the hiragana row uses the same
// columns) -> half-width form. The small and old kana without a half-width
// form take the nearest plain one, and wo narrows to o ("ｵ"), not to its own
// half-width wo (0xA6): a widened "ｦ" narrows to "ｵ".
struct FullColumn {
  const char* full;  // the katakana of the column, for reading the table
  const char* half;
};
constexpr FullColumn kColumns[] = {
    {"ァ", "ｧ"}, {"ア", "ｱ"}, {"ィ", "ｨ"}, {"イ", "ｲ"}, {"ゥ", "ｩ"}, {"ウ", "ｳ"}, {"ェ", "ｪ"},
    {"エ", "ｴ"}, {"ォ", "ｫ"}, {"オ", "ｵ"}, {"カ", "ｶ"}, {"ガ", "ｶﾞ"}, {"キ", "ｷ"}, {"ギ", "ｷﾞ"},
    {"ク", "ｸ"}, {"グ", "ｸﾞ"}, {"ケ", "ｹ"}, {"ゲ", "ｹﾞ"}, {"コ", "ｺ"}, {"ゴ", "ｺﾞ"}, {"サ", "ｻ"},
    {"ザ", "ｻﾞ"}, {"シ", "ｼ"}, {"ジ", "ｼﾞ"}, {"ス", "ｽ"}, {"ズ", "ｽﾞ"}, {"セ", "ｾ"}, {"ゼ", "ｾﾞ"},
    {"ソ", "ｿ"}, {"ゾ", "ｿﾞ"}, {"タ", "ﾀ"}, {"ダ", "ﾀﾞ"}, {"チ", "ﾁ"}, {"ヂ", "ﾁﾞ"}, {"ッ", "ｯ"},
    {"ツ", "ﾂ"}, {"ヅ", "ﾂﾞ"}, {"テ", "ﾃ"}, {"デ", "ﾃﾞ"}, {"ト", "ﾄ"}, {"ド", "ﾄﾞ"}, {"ナ", "ﾅ"},
    {"ニ", "ﾆ"}, {"ヌ", "ﾇ"}, {"ネ", "ﾈ"}, {"ノ", "ﾉ"}, {"ハ", "ﾊ"}, {"バ", "ﾊﾞ"}, {"パ", "ﾊﾟ"},
    {"ヒ", "ﾋ"}, {"ビ", "ﾋﾞ"}, {"ピ", "ﾋﾟ"}, {"フ", "ﾌ"}, {"ブ", "ﾌﾞ"}, {"プ", "ﾌﾟ"}, {"ヘ", "ﾍ"},
    {"ベ", "ﾍﾞ"}, {"ペ", "ﾍﾟ"}, {"ホ", "ﾎ"}, {"ボ", "ﾎﾞ"}, {"ポ", "ﾎﾟ"}, {"マ", "ﾏ"}, {"ミ", "ﾐ"},
    {"ム", "ﾑ"}, {"メ", "ﾒ"}, {"モ", "ﾓ"}, {"ャ", "ｬ"}, {"ヤ", "ﾔ"}, {"ュ", "ｭ"}, {"ユ", "ﾕ"},
    {"ョ", "ｮ"}, {"ヨ", "ﾖ"}, {"ラ", "ﾗ"}, {"リ", "ﾘ"}, {"ル", "ﾙ"}, {"レ", "ﾚ"}, {"ロ", "ﾛ"},
    {"ヮ", "ﾜ"}, {"ワ", "ﾜ"}, {"ヰ", "ｲ"}, {"ヱ", "ｴ"}, {"ヲ", "ｵ"}, {"ン", "ﾝ"}, {"ヴ", "ｳﾞ"},
    {"ヵ", "ｶ"}, {"ヶ", "ｹ"},
};
static_assert(std::size(kColumns) == 0x76 - 0x21 + 1);

// The tables are in byte and column order.
constexpr bool tablesInOrder() {
  for (std::size_t i = 0; i < std::size(kHalfKana); ++i) {
    // This also pins the character set of the literals: they must be compiled as CP932, since in
    // UTF-8 "ｦ" would begin with 0xEF and the build would stop here.
    if (static_cast<unsigned char>(kHalfKana[i].half[0]) != 0xA6 + i) return false;
    if (kHalfKana[i].full && sjisToJis(code2(kHalfKana[i].full)) >> 8 != 0x25) return false;
  }
  for (std::size_t i = 0; i < std::size(kColumns); ++i)
    if (sjisToJis(code2(kColumns[i].full)) != 0x2521 + i) return false;
  for (const SymbolPair& p : kSymbols)
    if (p.half[0] == 0 || p.half[1] != 0 || p.full[0] == 0 || p.full[2] != 0) return false;
  return true;
}
static_assert(tablesInOrder());

void appendCode(std::string& out, std::uint16_t code) {
  out += static_cast<char>(code >> 8);
  out += static_cast<char>(code & 0xFF);
}

}  // namespace

bool IsAsciiChar(unsigned char b) { return b < 0x80; }
bool IsDigitChar(unsigned char b) { return b >= '0' && b <= '9'; }
bool IsSjisLead(unsigned char b) { return cp932::isLead(b); }
bool IsSjisTrail(unsigned char b) { return cp932::isTrail(b); }

std::uint16_t JisToSjis(std::uint16_t jis) { return jisToSjis(jis); }
std::uint16_t SjisToJis(std::uint16_t sjis) { return sjisToJis(sjis); }

// The result has two bytes even for a small code: 0x0041 gives 00 41, while Str2ToCode reads the
// single byte "A" as 0x41.
std::string CodeToStr2(std::uint16_t code) {
  std::string s;
  appendCode(s, code);
  return s;
}

std::uint16_t Str2ToCode(std::string_view s) {
  if (s.empty()) return 0;
  if (s.size() == 1) return static_cast<unsigned char>(s[0]);
  return code2(s.data());
}

// A byte without a partner comes back as itself; callers compare the result with b to tell, as a
// two-byte code can never equal one byte.
std::uint16_t HalfSymbolToFull(unsigned char b) {
  for (const SymbolPair& p : kSymbols)
    if (static_cast<unsigned char>(p.half[0]) == b) return code2(p.full);
  return b;
}

std::string ToFullWidth(std::string_view s) {
  std::string out;
  out.reserve(s.size() * 2);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    // Double-byte characters must be taken first and whole, because a trail byte can look like a
    // letter: "ア" is 83 41, and 41 alone is "A". A lead byte at the very end is copied alone.
    if (IsSjisLead(b)) {
      out += s[i];
      if (i + 1 < s.size()) out += s[++i];
      continue;
    }
    if (b < 0xA6 || b > 0xDF) {
      if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
        // In JIS row 0x23 the column is the ASCII code: "5" (0x35) becomes 0x2335, then 0x8254.
        appendCode(out, JisToSjis(static_cast<std::uint16_t>(0x2300 | b)));
      } else {
        const std::uint16_t full = HalfSymbolToFull(b);
        if (full != b) appendCode(out, full);
        else out += s[i];
      }
      continue;
    }
    const HalfKana& k = kHalfKana[b - 0xA6];
    if (!k.full) {  // the long vowel mark has its symbol partner; the marks alone stay
      const std::uint16_t full = HalfSymbolToFull(b);
      if (full != b) appendCode(out, full);
      else out += s[i];
      continue;
    }
    const std::uint16_t code = code2(k.full);
    const unsigned char next = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
    // Only the ha row has semi-voiced forms: ka with the semi-voiced mark is ka
    // followed by the full-width mark, never ki (ka + 2).
    if (next == kVoicedHalf && k.merge != Merge::None) {
      appendCode(out, static_cast<std::uint16_t>(code + 1));
      ++i;
    } else if (next == kSemiVoicedHalf && k.merge == Merge::VoicedSemi) {
      // Katakana stand as plain, voiced, semi-voiced in the ha row: "ﾊﾟ" is 0x836E + 2 = 0x8370,
      // "パ".
      appendCode(out, static_cast<std::uint16_t>(code + 2));
      ++i;
    } else {
      appendCode(out, code);
      // A mark that cannot merge is widened and consumed here; left to the next round, it would
      // stay half-width.
      if (next == kVoicedHalf || next == kSemiVoicedHalf) {
        appendCode(out, next == kVoicedHalf ? kVoicedFull : kSemiVoicedFull);
        ++i;
      }
    }
  }
  return out;
}

std::string ToHalfWidth(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    // A lead byte without a valid trail is copied alone, and the byte after it is then judged on
    // its own.
    if (!IsSjisLead(b) || i + 1 >= s.size() || !IsSjisTrail(static_cast<unsigned char>(s[i + 1]))) {
      out += s[i];
      continue;
    }
    const std::uint16_t sjis = code2(s.data() + i);
    const std::uint16_t jis = SjisToJis(sjis);
    const unsigned row = jis >> 8, col = jis & 0xFF;
    ++i;
    if ((row == 0x24 || row == 0x25) && col >= 0x21 && col <= 0x76) {
      // Hiragana also come out as half-width katakana: "が" is 0x242C, index 11, "ｶﾞ". No entry
      // exceeds two bytes, so the output never outgrows the input.
      out += kColumns[col - 0x21].half;
      continue;
    }
    bool done = false;
    for (const SymbolPair& p : kSymbols) {
      if (code2(p.full) == sjis) {
        out += p.half[0];
        done = true;
        break;
      }
    }
    if (done) continue;
    if (row == 0x23 && col >= 0x21 && col <= 0x7E) {
      out += static_cast<char>(col);
      continue;
    }
    // What has no narrower form, such as kanji, keeps its two bytes.
    appendCode(out, sjis);
  }
  return out;
}

// ---------------------------------------------------------------- kana index tabs

namespace {

struct KanaRow {
  const char* head;
  const char* row;
};
constexpr KanaRow kKanaRows[] = {
  {"ｱ", "ｱｲｳｴｵ"}, {"ｶ", "ｶｷｸｹｺ"}, {"ｻ", "ｻｼｽｾｿ"}, {"ﾀ", "ﾀﾁﾂﾃﾄ"}, {"ﾅ", "ﾅﾆﾇﾈﾉ"},
  {"ﾊ", "ﾊﾋﾌﾍﾎ"}, {"ﾏ", "ﾏﾐﾑﾒﾓ"}, {"ﾔ", "ﾔﾕﾖ"},   {"ﾗ", "ﾗﾘﾙﾚﾛ"}, {"ﾜ", "ﾜｦﾝ"},
};

}  // namespace

// A text that is no tab head comes back unchanged, so "全" passes through to KanaRowMatch.
std::string KanaRowExpand(std::string_view Row) {
  for (const auto& k : kKanaRows)
    if (Row == k.head) return k.row;
  return std::string(Row);
}

// Row must already be expanded: a bare "ｶ" would miss names in "ｷ". Only the first byte of Name
// counts, which is a whole character for half-width kana; a voiced name such as "ｶﾞ..." falls
// under "ｶ" because its mark is a separate byte. "全" accepts even an empty name.
bool KanaRowMatch(std::string_view Row, std::string_view Name) {
  if (Row == "全") return true;
  if (Name.empty()) return false;
  return Row.find(Name[0]) != std::string_view::npos;
}
