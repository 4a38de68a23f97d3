#include "foundation/data/NameNumberRow.h"

#include "foundation/text/PbasStr.h"
#include "platform/Cp932.h"
#include "platform/Text.h"

#include <algorithm>

namespace {

// Position of the last "," of s, found scanning whole characters from the left.
size_t lastComma(std::string_view s) {
  size_t found = std::string_view::npos;
  for (size_t p = 0; p < s.size(); p += cp932::charLen(s, p))
    if (s[p] == ',') found = p;
  return found;
}

}  // namespace

std::string NameNumberRow(std::string_view Name, int N) {
  std::string s(Name);
  // A row is one line of a one-line file: a line break pasted into a name
  // would split it into a row without a number and one without a name. No
  // CP932 trail byte is a CR or an LF, so the bytes can be looked at alone.
  std::replace_if(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  if (s.size() < 40) s.append(40 - s.size(), ' ');
  return s + " , " + txt::format("%5d", N);
}

std::string NameNumberRowName(std::string_view Row) {
  const size_t p = lastComma(Row);
  return std::string(txt::trimControls(p == std::string_view::npos ? Row : Row.substr(0, p)));
}

int NameNumberRowNumber(std::string_view Row) {
  const size_t p = lastComma(Row);
  return p == std::string_view::npos ? 0 : LooseToInt(Row.substr(p + 1));
}
