/*
 * Works on the caller's bytes through string views and copies only where a std::string is
 * returned. matchAt compares at one position; findFrom tries it at successive character starts,
 * and the comparisons without case call it at position 0. The views that the trims and split
 * return point into their argument, which has to outlive them.
 */
#include "platform/Text.h"

#include "platform/Cp932.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>

namespace txt {
namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

template <typename Blank>
std::string_view trimmed(std::string_view s, Blank blank) {
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// True when w stands in t at the character start p, compared character by
// character of t; a character of t that runs past the end of w is no match.
bool matchAt(std::string_view t, std::size_t p, std::string_view w, bool icase) {
  // p must not lie beyond the end of t, or the unsigned difference would wrap round. Once this
  // test has passed, t has a byte for each byte of w.
  if (w.size() > t.size() - p) return false;
  for (std::size_t i = 0; i < w.size();) {
    const std::size_t n = cp932::charLen(t, p + i);
    if (i + n > w.size()) return false;
    if (n == 1) {
      const char a = t[p + i], b = w[i];
      if (icase ? lowerAscii(a) != lowerAscii(b) : a != b) return false;
    } else if (t.compare(p + i, 2, w, i, 2) != 0) {
      return false;
    }
    i += n;
  }
  return true;
}

std::size_t findFrom(std::string_view s, std::string_view sub, std::size_t from, bool icase) {
  if (sub.empty()) return npos;
  // Stops as soon as the rest of s is shorter than sub. A from at or past the end gives npos, and
  // the order of the two tests keeps the subtraction from wrapping.
  for (std::size_t p = from; p < s.size() && sub.size() <= s.size() - p; p += cp932::charLen(s, p))
    if (matchAt(s, p, sub, icase)) return p;
  return npos;
}

template <typename T>
std::optional<T> wholeNumber(std::string_view s) {
  // from_chars takes a leading "-" but no "+", so the plus is removed by hand.
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (s.empty() || s.front() < '0' || s.front() > '9') return std::nullopt;  // "+-1" is no number
  }
  T v{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars stops at the first byte that does not fit, so "12x" ends early and is refused. Out
  // of range is an error in ec: "2147483648" fails for a 32-bit int but passes as long long.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimSpace(std::string_view s) { return trimmed(s, isSpace); }

std::string_view trimControls(std::string_view s) { return trimmed(s, isControl); }

std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  if (static_cast<unsigned char>(sep) < 0x40) {  // never a trail byte: any byte equal to it is a separator
    for (std::size_t p; (p = s.find(sep, start)) != npos; start = p + 1) pieces.push_back(s.substr(start, p - start));
  } else {
    for (std::size_t p = 0; p < s.size(); p += cp932::charLen(s, p)) {
      if (s[p] != sep) continue;
      pieces.push_back(s.substr(start, p - start));
      start = p + 1;
    }
  }
  pieces.push_back(s.substr(start));
  return pieces;
}

std::vector<std::string> splitLines(std::string_view text) {
  // CR and LF are never bytes of a double-byte character.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    // In "a\r\nb" the break is found at 1 and the next line starts at 3; after a lone CR it would
    // start at 2.
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && matchAt(a, 0, b, true); }

bool startsWithNoCase(std::string_view s, std::string_view prefix) { return matchAt(s, 0, prefix, true); }

std::size_t find(std::string_view s, std::string_view sub, std::size_t from) { return findFrom(s, sub, from, false); }

std::size_t findNoCase(std::string_view s, std::string_view sub, std::size_t from) {
  return findFrom(s, sub, from, true);
}

std::optional<long long> parseInteger(std::string_view s) { return wholeNumber<long long>(s); }

std::optional<int> parseInt(std::string_view s) { return wholeNumber<int>(s); }

std::string format(const char* pattern, ...) {
  char small[128];
  va_list args;
  va_start(args, pattern);
  va_list again;
  // The first vsnprintf uses up args, so a second pass needs its own copy, taken beforehand.
  va_copy(again, args);
  const int n = std::vsnprintf(small, sizeof small, pattern, args);
  va_end(args);
  std::string out;
  // vsnprintf returns the full length even when it had to cut the text. Up to 127 characters fit
  // beside the terminator; from 128 on the text is written again into a string of the right size.
  // An error gives "".
  if (n > 0 && static_cast<std::size_t>(n) < sizeof small) {
    out.assign(small, static_cast<std::size_t>(n));
  } else if (n > 0) {
    out.resize(static_cast<std::size_t>(n));
    std::vsnprintf(out.data(), out.size() + 1, pattern, again);
  }
  va_end(again);
  return out;
}

}  // namespace txt
