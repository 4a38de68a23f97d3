// The national holidays of Japan by the holiday law: the fixed days, the
// Monday holidays, the two equinox days, the days the law set or moved for
// one year, the substitute holidays ("振替休日") and the citizens' holidays
// ("国民の休日"). The law's holidays begin on 20 July 1948.
#pragma once
#include <string>

// The name of the date's national holiday (CP932), or "" for a day that is
// none. A date that does not exist is none.
std::string NationalHolidayName(int Year, int Month, int Day);
