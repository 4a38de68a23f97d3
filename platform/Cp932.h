// Shift-JIS (CP932) text at the edges of the program: conversion to and from
// UTF-8 for file names and outside files, and cutting to a byte capacity.
#pragma once
#include <string>
#include <string_view>

namespace cp932 {

// CP932 bytes -> UTF-8. Bytes that are not valid CP932 become U+FFFD.
std::string toUtf8(std::string_view sjis);

// UTF-8 -> CP932. Characters CP932 cannot hold become "?"; *ok (when given)
// tells whether every character was converted.
std::string fromUtf8(std::string_view utf8, bool* ok = nullptr);

// True when byte b starts a double-byte character.
constexpr bool isLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// True when byte b can be the second byte of a double-byte character.
constexpr bool isTrail(unsigned char b) { return b >= 0x40 && b <= 0xFC; }

// Length in bytes of the character that starts at s[pos] (1 or 2). A lead byte
// counts as 1 at the very end and before a byte that cannot be a trail byte:
// quotes, commas, blanks, control bytes and line ends are never swallowed by
// a broken character, so every reader and writer finds them in the same place.
std::size_t charLen(std::string_view s, std::size_t pos);

// True when s is whole characters: every lead byte has its trail byte.
bool isWhole(std::string_view s);

// The longest prefix of s of at most maxBytes bytes that does not split a
// double-byte character.
std::string cutBytes(std::string_view s, std::size_t maxBytes);

// --- the table layer's edge -------------------------------------------------
// Conversions by tables read once from iconv, fast enough for every value
// that goes into or comes out of the data file; they agree with toUtf8 and
// fromUtf8 on every character.

// True, with the UTF-8 form in utf8, when every character of sjis converts
// to UTF-8 and back to the very same bytes. False for a stray lead byte, a
// byte CP932 does not use, or a character with two codes (an NEC-selected
// IBM extension such as 0xED40, which converts back as 0xFA5C).
bool toUtf8Exact(std::string_view sjis, std::string& utf8);

// UTF-8 -> CP932 appended to out, as fromUtf8 converts it.
void appendFromUtf8(std::string& out, std::string_view utf8);

// The CP932 code of a code point: 0x00 to 0xFF for a single byte,
// 0x8140 to 0xFCFC for two; -1 when CP932 has no character for it.
int codeOf(char32_t codePoint);

// True when pos (0-based) is the start of a character of s, scanning from the left.
bool isCharStart(std::string_view s, std::size_t pos);

}  // namespace cp932
