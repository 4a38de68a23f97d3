// The weekly table's process-wide state, kept by the fixtures whose tests
// load, select or change a week.
#pragma once
#include "core/week/KonDbCal.h"
#include "tests/common/TestTools.h"

namespace testtools {

inline void keepWeekState(KeptGlobals& kept) {
  kept.keep(WeekCellRequest);
}

}  // namespace testtools
