// Whole-file reads and writes of bytes. A write goes to a temporary file in
// the same folder and replaces the old file only when everything was written.
#pragma once
#include <string>

namespace fileio {

bool readAll(const std::string& pathUtf8, std::string& out);
// The file keeps the permissions it had (a new one 0644); with ownerOnly it
// is the owner's alone (0600) whatever it had.
bool writeAllAtomic(const std::string& pathUtf8, const std::string& data, bool ownerOnly = false);

}  // namespace fileio
