// Whole-file reads and writes of bytes. A write goes to a temporary file in
// the same folder and replaces the old file only when everything was written.
#pragma once
#include <string>

namespace fileio {

bool readAll(const std::string& pathUtf8, std::string& out);
bool writeAllAtomic(const std::string& pathUtf8, const std::string& data);

}  // namespace fileio
