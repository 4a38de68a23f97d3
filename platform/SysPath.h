// Paths at the system boundary. The program keeps paths as CP932 text and may
// find Windows separators ("\") in stored data; the system wants UTF-8 with "/".
#pragma once
#include <QString>
#include <string>
#include <string_view>

namespace syspath {

// CP932 path -> UTF-8 path for a system call; every "\" separator becomes "/".
// (The separators are replaced after decoding, since a CP932 trail byte can be 0x5C.)
std::string toSys(std::string_view cp932Path);

// UTF-8 path from the system -> CP932.
std::string fromSys(std::string_view utf8Path);

// The same pair for Qt's file classes: toSys as a QString, and fromSys of one.
QString toQ(std::string_view cp932Path);
std::string fromQ(const QString& sysPath);

// True when the CP932 path ends with "/" or with a "\" that is a character of
// its own (not the trail byte of a double-byte character).
bool endsWithSeparator(std::string_view cp932Path);

// folder + "/" + name, without doubling a separator folder already ends with.
// An empty folder gives name unchanged. name may name a sub-folder's file
// ("Initxt/a.txt") but never leave the folder: a name that starts at a root or
// a drive, or climbs above the folder with "..", gives "" (no path at all).
std::string join(std::string_view cp932Folder, std::string_view cp932Name);

// True when name stays below the folder it is joined to (the rule of join).
bool staysInside(std::string_view cp932Name);

// The bare file name of a CP932 path: what follows its last "/", "\" or ":"
// (a drive), found by whole characters, so the trail byte of "表" is no
// separator. "." and ".." name no file and give "". A name taken from data
// goes through this before it is joined to a folder.
std::string bareName(std::string_view cp932Path);

// True when name is a file name of its own: not empty and its own bareName
// (no folder, no drive, not "." or ".."). Routines that put a name from data
// into a folder refuse any other.
bool isBareName(std::string_view cp932Name);

// The folder that holds a CP932 path ("" for the root or an empty path); a
// trailing separator does not count as a level.
std::string parentFolder(std::string_view cp932Path);

}  // namespace syspath
