// The one clock of the program: "today" and "now" as a date-time value (days
// since 1899-12-30, the time of day as the fraction), local time. Tests fix it.
#pragma once

namespace sysclock {

using TDateTime = double;

TDateTime now();

// Fixes the clock at t until clearFixed() (tests only).
void setFixed(TDateTime t);
void clearFixed();

}  // namespace sysclock
