// The program's own mouse cursors, drawn by tools/draw_mainmenu_art.py and
// kept as Qt resources, so that every screen that needs one finds it here.
#pragma once
#include <QCursor>

// The program's own cursors, by the screen slot they stand for: -12 drag
// ("nigiru"), -17 waiting for the data ("hakari"), -9 horizontal size
// ("urKoukan"), -22 size all ("urTv2ed"). Other slots get Qt's arrow.
QCursor ScreenCursor(int Slot);
