/*
 * Converts between CP932 and UTF-8 in two ways and measures CP932 text by whole characters. toUtf8
 * and fromUtf8 stream through iconv and put a replacement where a sequence fails. toUtf8Exact and
 * appendFromUtf8 look characters up in tables that are built from iconv at the first non-ASCII
 * byte. Each streaming direction shares one converter between its calls, so calls in the same
 * direction must not overlap. The measuring functions all step with charLen, which keeps their
 * idea of a character boundary the same.
 */
#include "platform/Cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace cp932 {
namespace {

// One converter per direction, opened on first use; iconv keeps no state
// between our calls because each call flushes it.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("iconv_open failed: ") + from + " -> " + to);
  }
  ~Converter() { iconv_close(cd_); }
  // A copy would close the same descriptor a second time.
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts in; on an invalid or unconvertible sequence appends `bad` and
  // skips `skip(in, pos)` bytes of the input.
  template <typename Skip>
  std::string run(std::string_view in, std::string_view bad, Skip skip, bool* ok) {
    std::string out;
    out.reserve(in.size() * 3 / 2 + 8);
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buf[4096];
    bool allOk = true;
    while (srcLeft > 0) {
      char* dst = buf;
      size_t dstLeft = sizeof buf;
      size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buf, static_cast<size_t>(dst - buf));
      if (r == static_cast<size_t>(-1)) {
        // The output buffer is full, not the input bad: src and srcLeft have already moved on, so
        // the next round continues with an empty buffer.
        if (errno == E2BIG) continue;
        allOk = false;
        out.append(bad);
        // src stands at the start of the failed sequence. The skip must be at least 1, which both
        // length functions give for non-empty input, or the loop would not end.
        size_t n = skip(std::string_view(src, srcLeft));
        src += n;
        srcLeft -= n;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      }
    }
    char* dst = buf;
    size_t dstLeft = sizeof buf;
    iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
    out.append(buf, static_cast<size_t>(dst - buf));
    if (ok) *ok = allOk;
    return out;
  }

 private:
  iconv_t cd_;
};

size_t utf8SeqLen(std::string_view s) {
  unsigned char c = static_cast<unsigned char>(s[0]);
  // The lead byte's high bits give the length: 0xE3 >> 4 is 0xE, so 3. A continuation or invalid
  // byte counts as 1, and a sequence cut off by the end of the text counts as what is left.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  return n <= s.size() ? n : s.size();
}

size_t sjisSeqLen(std::string_view s) { return charLen(s, 0); }

constexpr char16_t kNone = 0xFFFF;  // neither a code point CP932 maps to nor a CP932 code

// Both directions for every character, asked of iconv one character at a
// time (a few milliseconds, once).
struct Tables {
  char16_t single[256];
  // 0x82A0 sits at (0x82 - 0x81) * 256 + 0xA0 = 416. Each lead has a full row of 256, so even an
  // impossible trail byte indexes inside the table and finds kNone.
  std::vector<char16_t> pair;   // (lead - 0x81) * 256 + trail -> code point
  std::vector<char16_t> code;   // code point -> CP932 code

  Tables() : pair((0xFD - 0x81) * 256, kNone), code(0x10000, kNone) {
    iconv_t in = iconv_open("UTF-16LE", "CP932");
    iconv_t out = iconv_open("CP932", "UTF-16LE");
    if (in == reinterpret_cast<iconv_t>(-1) || out == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error("iconv_open failed: CP932 <-> UTF-16LE");
    // One character through iconv: the output bytes, or none.
    auto once = [](iconv_t cd, const unsigned char* from, size_t n, unsigned char* to) -> size_t {
      char* src = reinterpret_cast<char*>(const_cast<unsigned char*>(from));
      char* dst = reinterpret_cast<char*>(to);
      size_t srcLeft = n, dstLeft = 8;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      // A character counts only when it converts completely; leftover input is treated like an
      // error. The caller's output buffer must hold 8 bytes.
      if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1) || srcLeft != 0) return 0;
      return 8 - dstLeft;
    };
    unsigned char buf[8];
    for (int b = 0; b < 256; ++b) {
      const unsigned char s = static_cast<unsigned char>(b);
      // A lead byte has no meaning alone, so its slot stays kNone. The two output bytes are
      // UTF-16LE, low byte first.
      single[b] = isLead(s) || once(in, &s, 1, buf) != 2 ? kNone : static_cast<char16_t>(buf[0] | buf[1] << 8);
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      if (!isLead(static_cast<unsigned char>(lead))) continue;
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        const unsigned char s[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
        if (once(in, s, 2, buf) == 2) pair[(lead - 0x81) * 256 + trail] = static_cast<char16_t>(buf[0] | buf[1] << 8);
      }
    }
    for (unsigned cp = 0; cp < 0x10000; ++cp) {
      // Surrogates are not characters by themselves and keep kNone.
      if (cp >= 0xD800 && cp < 0xE000) continue;
      const unsigned char u[2] = {static_cast<unsigned char>(cp & 0xFF), static_cast<unsigned char>(cp >> 8)};
      const size_t n = once(out, u, 2, buf);
      // The lead goes into the high byte, so a two-byte code is at least 0x8100 and a single-byte
      // code stays below 0x100. appendFromUtf8 tells them apart by that.
      if (n == 1) code[cp] = buf[0];
      else if (n == 2 && isLead(buf[0])) code[cp] = static_cast<char16_t>(buf[0] << 8 | buf[1]);
    }
    iconv_close(in);
    iconv_close(out);
  }
};

const Tables& tables() {
  static const Tables t;
  return t;
}

}  // namespace

std::string toUtf8(std::string_view sjis) {
  static Converter conv("UTF-8", "CP932");
  return conv.run(sjis, "\xEF\xBF\xBD", sjisSeqLen, nullptr);
}

std::string fromUtf8(std::string_view utf8, bool* ok) {
  static Converter conv("CP932", "UTF-8");
  return conv.run(utf8, "?", utf8SeqLen, ok);
}

// Both write into room made beforehand: UTF-8 takes at most three bytes for
// a CP932 byte, CP932 at most one byte for a UTF-8 byte.
bool toUtf8Exact(std::string_view sjis, std::string& utf8) {
  // After a false return utf8 still has this enlarged size and partial contents, so use it only
  // after true.
  utf8.resize(sjis.size() * 3);
  char* w = utf8.data();
  const Tables* t = nullptr;
  for (size_t i = 0; i < sjis.size();) {
    const unsigned char b = static_cast<unsigned char>(sjis[i]);
    if (b < 0x80) {
      *w++ = static_cast<char>(b);
      ++i;
      continue;
    }
    if (!t) t = &tables();
    unsigned code = b;
    char16_t cp = kNone;
    if (isLead(b)) {
      if (i + 1 >= sjis.size()) return false;
      const unsigned char trail = static_cast<unsigned char>(sjis[i + 1]);
      code = b << 8 | trail;
      cp = t->pair[(b - 0x81) * 256 + trail];
      i += 2;
    } else {
      cp = t->single[b];
      ++i;
    }
    // The way back must give the bytes just read: the byte itself for a single, lead << 8 | trail
    // for a pair.
    if (cp == kNone || t->code[cp] != code) return false;
    // U+3042 takes the three-byte branch and becomes 0xE3 0x81 0x82.
    if (cp < 0x800) {
      *w++ = static_cast<char>(0xC0 | cp >> 6);
      *w++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *w++ = static_cast<char>(0xE0 | cp >> 12);
      *w++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *w++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  utf8.resize(static_cast<size_t>(w - utf8.data()));
  return true;
}

void appendFromUtf8(std::string& out, std::string_view utf8) {
  const size_t base = out.size();
  // This may move the buffer of out, so utf8 must not point into out. The surplus is cut off at
  // the end.
  out.resize(base + utf8.size());
  char* w = out.data() + base;
  const Tables* t = nullptr;
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const size_t n = utf8.size();
  for (size_t i = 0; i < n;) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      *w++ = static_cast<char>(b);
      ++i;
      continue;
    }
    if (!t) t = &tables();
    // Starts out of table range, so a malformed or four-byte sequence that leaves it unset ends as
    // "?".
    unsigned cp = 0xFFFFFFFF;
    size_t len = 1;
    if ((b & 0xE0) == 0xC0 && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
      cp = (b & 0x1Fu) << 6 | (s[i + 1] & 0x3Fu);
      len = 2;
    } else if ((b & 0xF0) == 0xE0 && i + 2 < n && (s[i + 1] & 0xC0) == 0x80 && (s[i + 2] & 0xC0) == 0x80) {
      cp = (b & 0x0Fu) << 12 | (s[i + 1] & 0x3Fu) << 6 | (s[i + 2] & 0x3Fu);
      len = 3;
    } else {
      // A complete four-byte sequence is passed over whole and gives one "?", not four.
      len = utf8SeqLen(utf8.substr(i));
    }
    const char16_t code = cp < 0x10000 ? t->code[cp] : kNone;
    if (code == kNone) {
      *w++ = '?';
    } else if (code < 0x100) {
      *w++ = static_cast<char>(code);
    } else {
      *w++ = static_cast<char>(code >> 8);
      *w++ = static_cast<char>(code & 0xFF);
    }
    i += len;
  }
  out.resize(static_cast<size_t>(w - out.data()));
}

int codeOf(char32_t codePoint) {
  // ASCII maps to itself and is answered without building the tables.
  if (codePoint < 0x80) return static_cast<int>(codePoint);
  if (codePoint >= 0x10000) return -1;
  const char16_t code = tables().code[codePoint];
  return code == kNone ? -1 : code;
}

// Inside s the result is at least 1, so loops that step by it always end; 0 comes back only at or
// past the end.
std::size_t charLen(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return 0;
  return (isLead(static_cast<unsigned char>(s[pos])) && pos + 1 < s.size() &&
          isTrail(static_cast<unsigned char>(s[pos + 1])))
             ? 2
             : 1;
}

bool isWhole(std::string_view s) {
  // A length of 1 on a lead byte means that its trail byte is missing or impossible.
  for (std::size_t p = 0; p < s.size(); p += charLen(s, p))
    if (charLen(s, p) == 1 && isLead(static_cast<unsigned char>(s[p]))) return false;
  return true;
}

std::string cutBytes(std::string_view s, std::size_t maxBytes) {
  if (s.size() <= maxBytes) return std::string(s);  // whole characters always fit
  std::size_t pos = 0;
  while (pos < s.size()) {
    std::size_t n = charLen(s, pos);
    // For "A" followed by 0x82 0xA0 and maxBytes 2, the pair would end at 3, so only "A" is
    // returned.
    if (pos + n > maxBytes) break;
    pos += n;
  }
  return std::string(s.substr(0, pos));
}

// Trail and lead bytes overlap in value, so a byte alone cannot tell and the scan must start at 0.
// In 0x82 0xA0, position 1 is stepped over (0 to 2) and gives false. The end of s counts as a
// start; positions beyond it do not.
bool isCharStart(std::string_view s, std::size_t pos) {
  std::size_t p = 0;
  while (p < pos && p < s.size()) p += charLen(s, p);
  return p == pos;
}

}  // namespace cp932
