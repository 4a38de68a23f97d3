// What a db::Error means to the user, read from its SQLite result code and
// from the words SQLite and this layer give each failure: a value taken twice
// (a unique key), a value a field's check refused, a value the field's type
// cannot hold, a full disk, a file another program holds, a damaged file,
// anything else.
#pragma once
#include "platform/db/DbTypes.h"

#include <string>

namespace db {

enum class ErrorKind : std::uint8_t { Other, Duplicate, CheckFailed, BadValue, DiskFull, Held, Damaged };

ErrorKind kindOf(const Error& e);

// The field a value or a check failed on (CP932), "" when the error names none.
std::string failedField(const Error& e);
// The type of the field a value failed on (BadValue), Unknown otherwise.
FieldType failedFieldType(const Error& e);

// The data file (UTF-8) in which a statement last met damage, "" when none.
const std::string& lastDamagedFile();

}  // namespace db
