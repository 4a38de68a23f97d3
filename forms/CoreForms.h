// One call at program start gives the boxes of the menu collections their look
// (the rounded box with a memo) in the dialog service.
#pragma once
#include "core/data/SysPara.h"

void InstallCoreForms();

// The "Dp" colours of the settings push into the print engine, in the order
// of SysColorFields.
void PrintColorsSet(const TSysColors& Colors);
