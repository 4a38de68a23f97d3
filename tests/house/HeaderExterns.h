// The variables the program's headers still declare extern, each with the
// header that declares it and one line of why it is there: what it holds and
// what takes it. tests/house/HeaderExternsTest.cpp counts the headers against
// it; take an entry off when its variable goes, and add none. None is left:
// the program's state lives in owned records, and what one call hands another
// is a parameter or a result.
#pragma once

#include <array>

namespace house {

struct HeaderExtern {
  const char* name;
  const char* header;
  const char* reason;
};

inline constexpr std::array<HeaderExtern, 0> kHeaderExterns{};

}  // namespace house
