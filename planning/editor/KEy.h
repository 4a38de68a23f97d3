// TKEyFm: the menu editor frame (tree, header and nutrient panes). Its flags
// are shared with the panes it embeds, which read and set them.
#pragma once
#include <cstdint>

#include "core/data/SysPara.h"  // KonSeDblClickFlag, the option the basic information sets

// Unsaved changes of the menu being edited: set by every tree change and every
// header edit, cleared when a menu is saved, loaded or found.
extern bool KonHenkouFlag;
// The day-menu window works on a cell of the weekly table (or took over a day
// menu from the search): the header's key fields stay locked.
extern bool KonFromWeekFlag;
// Set while the simple-menu master of a diet type is edited (no radar charts).
extern bool KaniMasFlag;
// The link of the day menu last found or saved by the editor (0 or less: none).
extern std::int32_t KonDayLastLink;
