// One call at program start puts the core's screens behind the dialog service
// the core asks through: the transfer settings and the address book editor.
#pragma once
#include "core/data/SysPara.h"

void InstallCoreForms();

// The "Dp" colours of the settings push into the print engine, in the order
// of SysColorFields.
void PrintColorsSet(const TSysColors& Colors);
