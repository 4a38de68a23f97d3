// Filter texts of the old desktop engine, turned into SQL with bound values.
//
// The grammar: comparisons "field op value" (op = <> < > <= >=) joined with
// "and" / "or", "not", and parentheses. A field is a bare name (作成日) or
// a bracketed one ([食品ｺ-ﾄﾞ]); it must be a field of the table, and it is
// double-quoted in the SQL. A value is a quoted text ('...', a quote inside
// written twice) or a number. Values are never spliced into SQL: each one
// becomes a bound parameter, converted to the field's type:
// - text fields compare byte for byte (CP932 order) and case-sensitively; a
//   blank field counts as the empty text; "*" in a text compared with = or
//   <> stands for any run of characters ('01001*' is every code that starts
//   with 01001, '*' matches everything);
// - date fields take the text as a date (year/month/day, see parseDate) or a
//   day number, and compare as dates;
// - number fields take a number or a text holding one.
// A value that cannot be converted to its field's type matches no row.
#pragma once
#include "platform/db/DbTypes.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace db {

struct SqlFilter {
  std::string sql;             // a boolean SQL expression ("" for an empty filter)
  std::vector<Value> binds;    // its parameters, in order
};

// What the parser needs to know of a field named in the filter.
struct FilterField {
  FieldType type = FieldType::Unknown;
  std::string sqlExpr;  // how the field is written in SQL
};

// Finds a field by name; false when the table has no such field.
using FilterFieldResolver = std::function<bool(std::string_view name, FilterField& out)>;

// How deep "not" and parentheses may nest.
inline constexpr int kMaxFilterDepth = 200;

// Throws db::Error for a syntax error, an unknown field or nesting deeper
// than kMaxFilterDepth.
SqlFilter parseFilter(std::string_view text, const FilterFieldResolver& resolve);

// The quoted filter form of a text value: '...' with every quote doubled. Any
// byte string, valid CP932 or not, reads back whole through the parser: both
// walk characters by cp932::charLen, which never takes a quote as a trail byte.
std::string quoteFilterText(std::string_view value);

// CP932-aware "*" matching (what the filter's wildcard means).
bool wildcardMatch(std::string_view text, std::string_view pattern);

// Registers the SQL function the parsed filters call (cp932_match).
void registerSqlFunctions(sqlite3* db);

}  // namespace db
