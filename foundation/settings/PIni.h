// The program's settings file: one call reads or writes one value. Sections
// and keys are CP932 texts; the file is the program's base name + ".INI" in
// the settings folder that the main and the backup program share.
#pragma once
#include <string>

// The base name of this program's settings file ("Ortalin" -> "Ortalin.INI").
// Defaults to the running program's file name; a path or an extension given
// here is dropped.
void SetIniProgramName(const std::string& name);

// UTF-8 path of this program's settings file.
std::string IniFilePath();

// UTF-8 path of the settings file of another program in the same folder:
// programFile with its extension replaced by ".INI" ("Savrel.EXE" ->
// ".../Savrel.INI"); this program's own file when programFile is "".
std::string IniFilePathOf(const std::string& programFile);

// Booleans are stored as "1" and "0" and read as integers: true when the value
// is a number other than 0 (so "True" reads false). Missing -> false.
bool IniReadBool(const std::string& section, const std::string& key);
// A decimal integer (optional sign, blanks around allowed); def when missing or not a number.
int IniReadInt(const std::string& section, const std::string& key, int def);
std::string IniReadStr(const std::string& section, const std::string& key, const std::string& def);

// True when the value was written (the file is created when missing).
bool IniWriteBool(const std::string& section, const std::string& key, bool v);
bool IniWriteInt(const std::string& section, const std::string& key, int v);
bool IniWriteStr(const std::string& section, const std::string& key, const std::string& v);


// Reads a Boolean (as IniReadBool) from another program's settings file in the
// same folder (IniFilePathOf); false when programFile is "".
bool OtherIniReadBool(const std::string& programFile, const std::string& section, const std::string& key);
