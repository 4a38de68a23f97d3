#include "core/exchange/TransferText.h"

#include "platform/Cp932.h"

#include <algorithm>
#include <string_view>

namespace {

// The single bytes a field may not hold as they are.
constexpr std::string_view kFieldEscaped = "%=^\r\n";
// A memo's own line end and the bytes it may not hold besides.
constexpr std::string_view kMemoEscaped = "%=^\r\n@";
constexpr char kMemoLineEnd = '@';

constexpr char kHex[] = "0123456789ABCDEF";

void appendEscape(std::string& Out, unsigned char Byte) {
  Out += '%';
  Out += kHex[Byte >> 4];
  Out += kHex[Byte & 0x0F];
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The byte of an escape at s[pos] ("%" and two hex digits) when the writer
// could have made it; -1 for any other "%".
int escapedByte(const std::string& s, std::size_t pos, std::string_view Escaped) {
  if (pos + 2 >= s.size()) return -1;
  const int hi = hexValue(s[pos + 1]), lo = hexValue(s[pos + 2]);
  if (hi < 0 || lo < 0) return -1;
  const auto b = static_cast<unsigned char>(hi * 16 + lo);
  const bool made = cp932::isLead(b) || Escaped.find(static_cast<char>(b)) != std::string_view::npos;
  return made ? b : -1;
}

std::string encode(const std::string& Text, std::string_view Escaped, bool Memo) {
  std::string out;
  out.reserve(Text.size());
  for (std::size_t i = 0; i < Text.size();) {
    const std::size_t n = cp932::charLen(Text, i);
    const auto b = static_cast<unsigned char>(Text[i]);
    if (n > 1) {  // a whole double-byte character, whose trail byte may be "@"
      out.append(Text, i, n);
    } else if (Memo && b == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') {
      out += kMemoLineEnd;
      ++i;
    } else if (cp932::isLead(b) || Escaped.find(static_cast<char>(b)) != std::string_view::npos) {
      appendEscape(out, b);  // a lead byte alone would take the next byte as its trail
    } else {
      out += static_cast<char>(b);
    }
    i += n;
  }
  return out;
}

std::string decode(const std::string& Line, std::string_view Escaped, bool Memo) {
  std::string out;
  out.reserve(Line.size());
  for (std::size_t i = 0; i < Line.size();) {
    const std::size_t n = cp932::charLen(Line, i);
    if (n == 1 && Memo && Line[i] == kMemoLineEnd) {
      out += "\r\n";
    } else if (n == 1 && Line[i] == '%') {
      const int b = escapedByte(Line, i, Escaped);
      if (b >= 0) {
        out += static_cast<char>(b);
        i += 3;
        continue;
      }
      out += '%';
    } else {
      out.append(Line, i, n);
    }
    i += n;
  }
  return out;
}

}  // namespace

std::string TransferFieldEncode(const std::string& Text) { return encode(Text, kFieldEscaped, false); }
std::string TransferFieldDecode(const std::string& Line) { return decode(Line, kFieldEscaped, false); }
std::string TransferMemoEncode(const std::string& Memo) { return encode(Memo, kMemoEscaped, true); }
std::string TransferMemoDecode(const std::string& Line) { return decode(Line, kMemoEscaped, true); }

std::string TransferFieldRead(const std::string& Line, bool Escaped) {
  return Escaped ? TransferFieldDecode(Line) : Line;
}

std::string TransferMemoRead(const std::string& Line, bool Escaped) {
  if (Escaped) return TransferMemoDecode(Line);
  std::string out;
  out.reserve(Line.size());
  for (std::size_t i = 0; i < Line.size(); i += cp932::charLen(Line, i)) {
    const std::size_t n = cp932::charLen(Line, i);
    if (n == 1 && Line[i] == kMemoLineEnd) out += "\r\n";
    else out.append(Line, i, n);
  }
  return out;
}
