// What the foundation asks of the program above it, one typed entry per
// question; the program's wiring installs each, and one not installed answers
// no (no page shown, no help, no printer).
#pragma once
#include "platform/Screen.h"

#include <string>

namespace screens {

// The program's help viewer on a page file: true when it showed it.
inline Screen<bool(const std::string& pagePath)> helpPage{"screens::helpPage"};
// The message boxes' help button: the help topic of a keyword.
inline Screen<void(const std::string& helpKey)> messageHelp{"screens::messageHelp"};
// Whether the machine has a printer; without one the print engine writes a
// PDF file that the user names.
inline Screen<bool()> printerProbe{"screens::printerProbe"};

}  // namespace screens
