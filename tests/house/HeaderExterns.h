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
    {"CurEiyouSel", "core/records/KMBKonEiyou.h",
     "channel: the item selection of the diet type shown; becomes a parameter"},
    {"WeekCellRequest", "core/week/KonDbCal.h",
     "channel: the cell the day and week tables ask for; becomes their form's answer"},
    {"KseShoEdF", "evaluation/foods/KseShoEd.h",
     "a long-lived form its own evaluation units read; stays: evaluation includes no planning"},
    {"KShokuShMasF", "evaluation/masters/KShokuShMas.h",
     "a long-lived form its own evaluation units read; stays: evaluation includes no planning"},
};

}  // namespace house
