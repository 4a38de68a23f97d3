/*
 * Defines two of the menu editor's shared flags, both initially off.
 */
#include "planning/editor/KEy.h"

bool KonFromWeekFlag = false;
bool KaniMasFlag = false;
