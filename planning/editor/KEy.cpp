#include "planning/editor/KEy.h"

bool KonHenkouFlag = false;
bool KonFromWeekFlag = false;
bool KaniMasFlag = false;
std::int32_t KonDayLastLink = 0;
bool MojHenkouFlag = false;
