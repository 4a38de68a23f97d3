// The variables the program's headers still declare extern, each with the
// header that declares it and one line of why it is there: what it holds and
// what takes it. tests/house/HeaderExternsTest.cpp counts the headers against
// it; take an entry off when its variable goes, and add none.
#pragma once

namespace house {

struct HeaderExtern {
  const char* name;
  const char* header;
  const char* reason;
};

inline constexpr HeaderExtern kHeaderExterns[] = {
    {"CurTcKon", "core/records/KMBKon.h",
     "channel: the menu being edited; becomes the editor's own with a const parameter for the rest"},
};

}  // namespace house
