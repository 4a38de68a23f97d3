// Small text primitives every layer shares, on CP932 byte strings: trims,
// pieces and lines, ASCII case-insensitive comparison and search, and whole
// numbers. Each rule is written here once; the text units above call it.
//
// Scans walk whole characters from the left, so a trail byte (it can be "\",
// "@" or an ASCII letter: "ア" is 0x83 0x41) is never a separator, never a
// letter to fold and never the start or the end of a match.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace txt {

// ---------------------------------------------------------------- trims
// Bytes up to " " are never part of a double-byte character, so both trims
// may take bytes off the end.

// Spaces, tabs, CRs and LFs: the blanks around a value in a settings line, a
// data line or a field's text.
bool isSpace(char c);
std::string_view trimSpace(std::string_view s);  // without them at either end

// Without any byte up to " " (the space and every control character) at
// either end.
std::string_view trimControls(std::string_view s);

// ---------------------------------------------------------------- pieces and lines

// The pieces of s between the characters sep: all of them, untrimmed, so n
// separators give n + 1 pieces and "" gives one empty piece. The views point
// into s. A separator below "@" ("," ";" tab ...) is never a byte of a
// double-byte character, in CP932 or in UTF-8, so such a split suits UTF-8
// text as well.
std::vector<std::string_view> split(std::string_view s, char sep);

// The lines of a text as a text list reads them: CR LF, LF and a lone CR each
// end a line; a break at the very end starts no further line ("" has no line,
// "a\r\n" and "a" have one, "\n" has one empty line).
std::vector<std::string> splitLines(std::string_view text);

// ---------------------------------------------------------------- ASCII case

char lowerAscii(char c);  // "A".."Z" -> "a".."z", every other byte unchanged

// Same text when single-byte letters are compared in either case; double-byte
// characters must be the same bytes.
bool equalsNoCase(std::string_view a, std::string_view b);

// s begins with prefix (compared as equalsNoCase does) and the prefix ends on
// a character boundary of s.
bool startsWithNoCase(std::string_view s, std::string_view prefix);

// Byte position of the first match of sub at or after from (a character start
// of s); a match starts and ends on character boundaries of s. npos when there
// is none, and always for an empty sub.
std::size_t find(std::string_view s, std::string_view sub, std::size_t from = 0);
std::size_t findNoCase(std::string_view s, std::string_view sub, std::size_t from = 0);

// ---------------------------------------------------------------- whole numbers

// A decimal whole number, strictly: one optional "+" or "-", then digits and
// nothing else (no blanks: trim first where they are allowed), within the
// range of the type; nullopt otherwise.
std::optional<long long> parseInteger(std::string_view s);
std::optional<int> parseInt(std::string_view s);

// ---------------------------------------------------------------- printf into a string

// The text printf would write, whole however long: widths such as "%-40s"
// count CP932 bytes, as the old format routines did. The compiler checks the
// arguments against the pattern.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

}  // namespace txt
