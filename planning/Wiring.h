// The program's wiring: every call-up entry of the floors below and of the
// main program's own screens gets the screen that answers it, and the core's
// announcements get their listeners. The only place that installs.
#pragma once

// Installs every entry whose screen is built and connects every listener.
// Run once at start, before the data module is made; tests run it to reach the
// screens as the program does.
void WiringInstall();
