#include "platform/Cp932.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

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
        if (errno == E2BIG) continue;
        allOk = false;
        out.append(bad);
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
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  return n <= s.size() ? n : s.size();
}

size_t sjisSeqLen(std::string_view s) { return charLen(s, 0); }

}  // namespace

std::string toUtf8(std::string_view sjis) {
  static Converter conv("UTF-8", "CP932");
  return conv.run(sjis, "\xEF\xBF\xBD", sjisSeqLen, nullptr);
}

std::string fromUtf8(std::string_view utf8, bool* ok) {
  static Converter conv("CP932", "UTF-8");
  return conv.run(utf8, "?", utf8SeqLen, ok);
}

std::size_t charLen(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return 0;
  return (isLead(static_cast<unsigned char>(s[pos])) && pos + 1 < s.size() &&
          isTrail(static_cast<unsigned char>(s[pos + 1])))
             ? 2
             : 1;
}

bool isWhole(std::string_view s) {
  for (std::size_t p = 0; p < s.size(); p += charLen(s, p))
    if (charLen(s, p) == 1 && isLead(static_cast<unsigned char>(s[p]))) return false;
  return true;
}

std::string cutBytes(std::string_view s, std::size_t maxBytes) {
  std::size_t pos = 0;
  while (pos < s.size()) {
    std::size_t n = charLen(s, pos);
    if (pos + n > maxBytes) break;
    pos += n;
  }
  return std::string(s.substr(0, pos));
}

bool isCharStart(std::string_view s, std::size_t pos) {
  std::size_t p = 0;
  while (p < pos && p < s.size()) p += charLen(s, p);
  return p == pos;
}

}  // namespace cp932
