#include "core/KonDbCal.h"

TDateTime WeekStartDate = 0;
