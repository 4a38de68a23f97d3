// The free-resources probe the main menu asks at every activation.
#pragma once

// The percentage of free system resources. The system has no such fixed
// pool of window resources, so it always answers 100.
int FreeResPercent();
