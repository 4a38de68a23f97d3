// KonPrin, the day menu table: breakfast, lunch and supper of one diet type
// and day in three columns.
#include "evaluation/reports/KonPrin.h"

bool PrintDayKonTable(const std::string&, int, int, TDateTime, int, int) { return false; }
bool PrintDayKonPeriod(const std::string&, const std::vector<TDayKonLinks>&, int) { return false; }
