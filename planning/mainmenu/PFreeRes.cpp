/*
 * Gives the resource probe a constant result, without querying the system.
 */
#include "planning/mainmenu/PFreeRes.h"

int FreeResPercent() { return 100; }
