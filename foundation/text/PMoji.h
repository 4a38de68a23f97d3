// Shift-JIS (CP932) characters: byte classes, JIS <-> Shift-JIS code arithmetic
// and the half-width <-> full-width conversion used for width-insensitive search.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Byte classes.
bool IsAsciiChar(unsigned char b);  // below 0x80
bool IsDigitChar(unsigned char b);  // "0" to "9" only
bool IsSjisLead(unsigned char b);   // 0x81-0x9F, 0xE0-0xFC
bool IsSjisTrail(unsigned char b);  // 0x40-0xFC (0x7F included)

// JIS X 0208 (row in the high byte, column in the low byte) <-> Shift-JIS code.
std::uint16_t JisToSjis(std::uint16_t jis);
std::uint16_t SjisToJis(std::uint16_t sjis);

// A 16-bit code as two bytes, high byte first, and back. Str2ToCode of a
// one-byte text is that byte; of the empty text 0.
std::string CodeToStr2(std::uint16_t code);
std::uint16_t Str2ToCode(std::string_view s);

// The full-width partner (a Shift-JIS code) of a half-width symbol; the byte
// itself when it has none.
std::uint16_t HalfSymbolToFull(unsigned char b);

// Half-width -> full-width: ASCII letters, digits and symbols, half-width kana
// (a following voiced or semi-voiced mark is merged where the kana has such a
// form, else it becomes the full-width mark). Double-byte characters stay.
std::string ToFullWidth(std::string_view s);

// Full-width -> half-width: katakana and hiragana become half-width kana (with
// a separate mark for voiced and semi-voiced ones), full-width letters, digits
// and symbols become ASCII. Kanji and single bytes stay.
std::string ToHalfWidth(std::string_view s);

// Kana index tabs. "全" unchanged; a row head ("ｱ", "ｶ", ... "ﾜ") becomes its
// whole row ("ｱｲｳｴｵ", ... "ﾔﾕﾖ", "ﾗﾘﾙﾚﾛ", "ﾜｦﾝ"); any other text stays as it
// is. A name matches a row when the row is "全" or holds its first byte.
std::string KanaRowExpand(std::string_view Row);
bool KanaRowMatch(std::string_view Row, std::string_view Name);
