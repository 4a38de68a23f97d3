#include "platform/db/ErrorKind.h"

#include <sqlite3.h>

#include <string_view>

namespace db {

namespace {

struct Marked {
  std::string_view mark;
  ErrorKind kind;
};

// SQLite's words for the constraints it refuses, after "SQL failed: ".
constexpr Marked kConstraints[] = {
    {"UNIQUE constraint failed", ErrorKind::Duplicate},
    {"PRIMARY KEY must be unique", ErrorKind::Duplicate},
    {"CHECK constraint failed", ErrorKind::CheckFailed},
};

struct TypeWord {
  std::string_view word;  // this layer's word for the type a value did not fit
  FieldType type;
};

// Table.cpp and TableValues.cpp: "'x' is not a valid <word> for field <name>"
// (a value being set) or "... <word> of field <name>" (a value being read).
constexpr TypeWord kTypeWords[] = {
    {"16-bit integer", FieldType::SmallInt}, {"integer value", FieldType::Integer}, {"integer", FieldType::Integer},
    {"number", FieldType::Float},            {"date", FieldType::Date},             {"boolean", FieldType::Boolean},
};
constexpr std::string_view kNotValid = "' is not a valid ";
constexpr std::string_view kForField[] = {" for field ", " of field "};

// What follows "is not a valid ": the type word, the field mark and the field.
struct BadValue {
  FieldType type = FieldType::Unknown;
  std::string field;
};

BadValue badValueOf(const std::string& what) {
  const std::size_t at = what.find(kNotValid);
  if (at == std::string::npos) return {};
  const std::string_view rest = std::string_view(what).substr(at + kNotValid.size());
  for (const TypeWord& w : kTypeWords) {
    if (!rest.starts_with(w.word)) continue;
    for (std::string_view f : kForField)
      if (rest.substr(w.word.size()).starts_with(f)) return {w.type, std::string(rest.substr(w.word.size() + f.size()))};
  }
  return {};
}

}  // namespace

ErrorKind kindOf(const Error& e) {
  const std::string what = e.what();
  switch (e.code() & 0xFF) {
    case SQLITE_CONSTRAINT:
      for (const Marked& m : kConstraints)
        if (what.find(m.mark) != std::string::npos) return m.kind;
      return ErrorKind::Other;
    case SQLITE_FULL: return ErrorKind::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return ErrorKind::Held;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return ErrorKind::Damaged;
    case SQLITE_OK: return badValueOf(what).type != FieldType::Unknown ? ErrorKind::BadValue : ErrorKind::Other;
    default: return ErrorKind::Other;
  }
}

std::string failedField(const Error& e) {
  const std::string what = e.what();
  if (kindOf(e) == ErrorKind::CheckFailed) {
    static constexpr std::string_view kMark = "CHECK constraint failed: ";
    const std::size_t at = what.find(kMark);
    if (at == std::string::npos) return {};
    std::string name = what.substr(at + kMark.size());
    if (name.size() >= 2 && name.front() == '"') name = name.substr(1, name.find('"', 1) - 1);
    return name;
  }
  return badValueOf(what).field;
}

FieldType failedFieldType(const Error& e) { return badValueOf(e.what()).type; }

}  // namespace db
