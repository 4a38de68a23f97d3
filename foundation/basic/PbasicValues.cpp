/*
 * Turns short texts into numbers and back by exact comparison with fixed tables, read from the
 * front; unknown input gives 0, -1 or an empty string.
 */
#include "foundation/basic/PbasicValues.h"

namespace {

struct SexCode {
  const char* text;
  int code;
};
constexpr SexCode kSexCodes[] = {
  {"男", 1}, {"男性", 1}, {"1", 1}, {"M", 1}, {"女", 2},     {"女性", 2},
  {"2", 2},  {"F", 2},    {"妊婦", 3}, {"3", 3}, {"授乳婦", 4}, {"4", 4},
};

}  // namespace

int ParseSexCode(std::string_view Text) {
  for (const auto& s : kSexCodes)
    if (Text == s.text) return s.code;
  return 0;
}

int StrArrayIndexOf(std::string_view Text, std::span<const char* const> Names) {
  for (size_t i = 0; i < Names.size(); ++i)
    if (Text == Names[i]) return static_cast<int>(i);
  return -1;
}

std::string StrArrayItem(int N, std::span<const char* const> Names) {
  // Covers the -1 of a failed StrArrayIndexOf, so the two can be chained.
  if (N < 0 || static_cast<size_t>(N) >= Names.size()) return {};
  return Names[static_cast<size_t>(N)];
}
