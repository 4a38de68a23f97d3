// The value types of the table layer: a field value, the field types the
// layer reads from a table's declared column types, its one exception type,
// and the date numbers dates are stored as.
//
// Storage rules (every table of the data file follows them):
// - Table and field names and TEXT values are UTF-8 in the file, as SQLite
//   and every tool expect; the program above the layer sees CP932 only. A
//   text that does not convert to UTF-8 and back unchanged (a stray lead
//   byte) is stored as a BLOB of its bytes. A blank text is stored as NULL.
// - Text order is CP932 order: where the layer orders or compares text by
//   < and >, it names the collation "CP932", which every connection
//   registers. No table's definition names it, so any tool can open, query
//   and check the file; equality needs no collation.
// - A date is a REAL day number counted from 1899-12-30 (the date-time value
//   of the clock, platform/Clock.h), whole days for DATE columns; so dates
//   sort and compare as dates whatever short date format the screens show.
// - Declared column types: VARCHAR(n) / CHAR(n) text of at most n bytes
//   (cut on a character boundary when set); TEXT a memo; SMALLINT a 16-bit
//   integer; INTEGER a 32-bit or 64-bit integer (INTEGER PRIMARY KEY
//   AUTOINCREMENT an auto-increment field); REAL / FLOAT / DOUBLE a number;
//   MONEY a currency amount (a number); DATE; DATETIME; BOOLEAN (0 / 1); BLOB.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace db {

// The collation of text order, and an SQL operand written with it.
inline constexpr const char* kTextCollation = "CP932";
std::string collated(std::string_view sqlExpr);

// Every failure of the layer: SQLite's own errors carry its message and
// (primary) result code; the layer's own checks (unknown field, wrong state,
// bad filter) carry code 0.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& what, int code = 0) : std::runtime_error(what), code_(code) {}
  int code() const { return code_; }
  // SQLite read the file and found it damaged, or no database at all.
  bool damaged() const;

 private:
  int code_;
};

enum class FieldType : std::uint8_t {
  Unknown,
  String,    // VARCHAR(n): text with a byte capacity
  Memo,      // TEXT
  SmallInt,
  Integer,
  AutoInc,   // INTEGER PRIMARY KEY AUTOINCREMENT
  Float,
  Currency,
  Boolean,
  Date,
  DateTime,
  Blob,
};

bool isTextType(FieldType t);
bool isNumberType(FieldType t);  // the integer, float, currency and boolean types
bool isDateType(FieldType t);

// One field value as it travels between the program and the table.
class Value {
 public:
  enum class Kind : std::uint8_t { Null, Int, Real, Text };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(int v) : kind_(Kind::Int), i_(v) {}
  Value(long v) : kind_(Kind::Int), i_(v) {}
  Value(long long v) : kind_(Kind::Int), i_(v) {}
  Value(double v) : kind_(Kind::Real), d_(v) {}
  Value(std::string v) : kind_(Kind::Text), s_(std::move(v)) {}
  Value(std::string_view v) : kind_(Kind::Text), s_(v) {}
  Value(const char* v) : kind_(Kind::Text), s_(v) {}

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  long long intValue() const { return kind_ == Kind::Real ? static_cast<long long>(d_) : i_; }
  double realValue() const { return kind_ == Kind::Int ? static_cast<double>(i_) : d_; }
  const std::string& text() const { return s_; }

  // Decimal text of a number, the text itself, "" for NULL.
  std::string toText() const;

  // Same kind and value; an Int and a Real compare by value.
  bool operator==(const Value& o) const;
  bool operator!=(const Value& o) const { return !(*this == o); }

  // SQLite's order: NULL, then numbers by value, then text byte by byte.
  static int compare(const Value& a, const Value& b);

 private:
  Kind kind_ = Kind::Null;
  long long i_ = 0;
  double d_ = 0;
  std::string s_;
};

// --- dates -------------------------------------------------------------

// Day number of a calendar date (1899-12-30 is 0); nullopt when the date
// does not exist.
std::optional<double> encodeDate(int year, int month, int day);
void decodeDate(double dayNumber, int& year, int& month, int& day);

// How date fields turn into text and back. The defaults write "yyyy/mm/dd"
// and read year/month/day texts ("2002/12/01", "02/12/01", "2002-12-01",
// with a time of day "hh:nn[:ss]" after a blank); a two-digit year lies within
// 50 years before or 49 years after the current year. The screens' date unit
// may install its own pair (the short date format); both must keep the
// year/month/day reading working for the filter texts.
struct DateTextHooks {
  std::function<std::string(double)> formatDate;
  std::function<std::optional<double>(std::string_view)> parseDate;
};
void setDateTextHooks(DateTextHooks hooks);  // empty functions restore the defaults
std::string formatDate(double dayNumber);
std::optional<double> parseDate(std::string_view text);
std::string defaultFormatDate(double dayNumber);
std::optional<double> defaultParseDate(std::string_view text);

// A strict number from text (blanks around it allowed); nullopt otherwise.
std::optional<double> parseNumber(std::string_view text);
std::optional<long long> parseInteger(std::string_view text);
// "true", "t", "yes", "y", "1" and "false", "f", "no", "n", "0" in any case
// of letters (blanks around allowed); nullopt otherwise.
std::optional<bool> parseBool(std::string_view text);
// The whole number nearest v, a half to the even one, as the engine stores a
// real number in an integer field.
long long roundHalfEven(double v);

// The text of a number as the engine shows it: the shortest form of up to
// 15 significant digits ("12.5", "3", "1E20").
std::string numberText(double v);

}  // namespace db
