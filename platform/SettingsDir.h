// The one settings folder that both programs share: the INI files, the text
// files that ship beside the program and the "Temp" work folder live there.
#pragma once
#include <string>

namespace settingsdir {

// $ORTALIN_HOME when set; else the program's folder where an "Ortalin.INI"
// already stands there (a carried install); else $XDG_CONFIG_HOME/ortalin
// (~/.config/ortalin). Created when missing; the folder and its INI files
// (which hold the access codes) are made the owner's alone (0700, 0600) once
// per run when found wider. UTF-8 path without a trailing "/".
std::string path();

// The choice path() makes, from the values of $ORTALIN_HOME, $XDG_CONFIG_HOME
// and $HOME (null when unset) and the program's folder.
std::string choose(const char* ortalinHome, const char* xdgConfigHome, const char* userHome,
                   const std::string& programDir);

// The folder of the running program file (UTF-8, no trailing "/").
std::string programDir();

// path() + "/" + name.
std::string file(const std::string& nameUtf8);

}  // namespace settingsdir
