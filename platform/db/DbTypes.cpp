/*
 * Helpers that classify column types, compare and print field values, and turn texts into dates,
 * numbers and booleans. Dates travel as day numbers whose fraction is the time of day, so parsing
 * yields one double and formatting splits it again. The parsers answer nullopt for a text they
 * cannot read in full, leaving the caller to decide what that means. Date conversion passes
 * through one process-wide pair of hooks, with the default functions behind them.
 */
#include "platform/db/DbTypes.h"

#include "platform/Clock.h"
#include "platform/DayNumber.h"
#include "platform/Text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace db {

// COLLATE binds tighter than SQLite's binary operators, so pass a single operand or a
// parenthesised expression: given a || b, it would apply to b only.
std::string collated(std::string_view sqlExpr) {
  std::string s(sqlExpr);
  s += " COLLATE \"";
  s += kTextCollation;
  s += '"';
  return s;
}

// Blob counts as text because Value has no separate kind for raw bytes.
bool isTextType(FieldType t) { return t == FieldType::String || t == FieldType::Memo || t == FieldType::Blob; }

// Date and DateTime are left out although they are stored as REAL; callers must test them with
// isDateType.
bool isNumberType(FieldType t) {
  switch (t) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::AutoInc:
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Boolean:
      return true;
    default:
      return false;
  }
}

bool isDateType(FieldType t) { return t == FieldType::Date || t == FieldType::DateTime; }

std::string Value::toText() const {
  switch (kind_) {
    case Kind::Null: return {};
    case Kind::Int: return std::to_string(i_);
    case Kind::Real: return numberText(d_);
    case Kind::Text: return s_;
  }
  return {};
}

// Two nulls are equal here, unlike in SQL, and a text never equals a number: "3" differs from 3,
// while 3 equals 3.0.
bool Value::operator==(const Value& o) const {
  if (kind_ == Kind::Text || o.kind_ == Kind::Text) return kind_ == o.kind_ && s_ == o.s_;
  if (kind_ == Kind::Null || o.kind_ == Kind::Null) return kind_ == o.kind_;
  // Integers are compared as such, since a double cannot hold every value beyond 2^53.
  if (kind_ == Kind::Int && o.kind_ == Kind::Int) return i_ == o.i_;
  return realValue() == o.realValue();
}

int Value::compare(const Value& a, const Value& b) {
  auto rank = [](Kind k) { return k == Kind::Null ? 0 : k == Kind::Text ? 2 : 1; };
  int ra = rank(a.kind_), rb = rank(b.kind_);
  if (ra != rb) return ra < rb ? -1 : 1;
  if (ra == 0) return 0;
  if (ra == 2) {
    // memcmp compares bytes as unsigned, so CP932 lead bytes sort after ASCII even where char is
    // signed. With an equal common part the shorter text comes first: "AB" before "ABC".
    int c = std::memcmp(a.s_.data(), b.s_.data(), std::min(a.s_.size(), b.s_.size()));
    if (c != 0) return c < 0 ? -1 : 1;
    return a.s_.size() < b.s_.size() ? -1 : a.s_.size() > b.s_.size() ? 1 : 0;
  }
  if (a.kind_ == Kind::Int && b.kind_ == Kind::Int) return a.i_ < b.i_ ? -1 : a.i_ > b.i_ ? 1 : 0;
  double x = a.realValue(), y = b.realValue();
  return x < y ? -1 : x > y ? 1 : 0;
}

// --- dates -------------------------------------------------------------
namespace {

DateTextHooks& hooks() {
  static DateTextHooks h;
  return h;
}

// Reads an unsigned decimal number of 1..maxDigits digits at s[pos].
bool readNumber(std::string_view s, size_t& pos, int maxDigits, int& value, int& digits) {
  value = 0;
  digits = 0;
  while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && digits < maxDigits) {
    value = value * 10 + (s[pos] - '0');
    ++pos;
    ++digits;
  }
  // A digit left over after maxDigits is a failure, so "123" with a limit of 2 is refused, not
  // read as 12. pos has moved even then.
  return digits > 0 && !(pos < s.size() && s[pos] >= '0' && s[pos] <= '9');
}

}  // namespace

std::optional<double> encodeDate(int year, int month, int day) {
  if (!daynum::dateExists(year, month, day)) return std::nullopt;
  return static_cast<double>(daynum::ofDate(year, month, day));
}

void decodeDate(double dayNumber, int& year, int& month, int& day) {
  // floor drops the time of day and also holds before the epoch: -0.25 belongs to day -1, where a
  // plain cast would give day 0.
  const daynum::Date d = daynum::toDate(static_cast<long long>(std::floor(dayNumber)));
  year = d.year;
  month = d.month;
  day = d.day;
}

std::string defaultFormatDate(double dayNumber) {
  int y, m, d;
  decodeDate(dayNumber, y, m, d);
  return txt::format("%04d/%02d/%02d", y, m, d);
}

std::optional<double> defaultParseDate(std::string_view text) {
  std::string_view s = txt::trimSpace(text);
  size_t pos = 0;
  int y, m, d, yDigits, n;
  if (!readNumber(s, pos, 4, y, yDigits) || (yDigits != 2 && yDigits != 4)) return std::nullopt;
  if (pos >= s.size() || (s[pos] != '/' && s[pos] != '-' && s[pos] != '.')) return std::nullopt;
  // The second separator must match the first, so "2002/12-01" is refused.
  const char sep = s[pos++];
  if (!readNumber(s, pos, 2, m, n)) return std::nullopt;
  if (pos >= s.size() || s[pos] != sep) return std::nullopt;
  ++pos;
  if (!readNumber(s, pos, 2, d, n)) return std::nullopt;
  double frac = 0;
  if (pos < s.size()) {
    if (!txt::isSpace(s[pos])) return std::nullopt;
    while (pos < s.size() && txt::isSpace(s[pos])) ++pos;
    int hh, mm, ss = 0;
    if (!readNumber(s, pos, 2, hh, n) || pos >= s.size() || s[pos] != ':') return std::nullopt;
    ++pos;
    if (!readNumber(s, pos, 2, mm, n)) return std::nullopt;
    if (pos < s.size() && s[pos] == ':') {
      ++pos;
      if (!readNumber(s, pos, 2, ss, n)) return std::nullopt;
    }
    // Only upper limits need checking, as readNumber accepts no sign.
    if (pos != s.size() || hh > 23 || mm > 59 || ss > 59) return std::nullopt;
    // 18:00 gives 64800 / 86400 = 0.75.
    frac = (hh * 3600 + mm * 60 + ss) / 86400.0;
  }
  if (yDigits == 2) {
    int cy, cm, cd;
    decodeDate(sysclock::now(), cy, cm, cd);
    // The pivot is the earliest year allowed. In 2024 it is 1974 with century 1900: "74" stays
    // 1974, while "73" gives 1973, falls below the pivot and becomes 2073.
    const int pivot = cy - 50;
    y += pivot / 100 * 100;
    if (y < pivot) y += 100;
  }
  // Checked only once the century is known, because 29 February depends on the full year.
  auto day = encodeDate(y, m, d);
  if (!day) return std::nullopt;
  return *day + frac;
}

void setDateTextHooks(DateTextHooks h) { hooks() = std::move(h); }

std::string formatDate(double dayNumber) {
  // Each hook is tested on its own, so installing only one leaves the default for the other
  // direction.
  return hooks().formatDate ? hooks().formatDate(dayNumber) : defaultFormatDate(dayNumber);
}

std::optional<double> parseDate(std::string_view text) {
  return hooks().parseDate ? hooks().parseDate(text) : defaultParseDate(text);
}

std::optional<double> parseNumber(std::string_view text) {
  std::string_view s = txt::trimSpace(text);
  if (s.empty()) return std::nullopt;
  // from_chars does not accept a leading plus sign.
  if (s.front() == '+') s.remove_prefix(1);
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be used up, so "12a" fails; from_chars also reads "inf" and "nan", which
  // isfinite turns away.
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<long long> parseInteger(std::string_view text) { return txt::parseInteger(txt::trimSpace(text)); }

std::optional<bool> parseBool(std::string_view text) {
  text = txt::trimSpace(text);
  static const char* const yes[] = {"true", "t", "yes", "y", "1"};
  static const char* const no[] = {"false", "f", "no", "n", "0"};
  for (const char* w : yes)
    if (txt::equalsNoCase(text, w)) return true;
  for (const char* w : no)
    if (txt::equalsNoCase(text, w)) return false;
  return std::nullopt;
}

// nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2, 3.5 gives 4.
long long roundHalfEven(double v) { return static_cast<long long>(std::nearbyint(v)); }

std::string numberText(double v) {
  // Also catches negative zero, which would print as "-0".
  if (v == 0) return "0";
  std::string s = txt::format("%.15g", v);
  const auto e = s.find('e');
  if (e == std::string::npos) return s;
  // 1e+20 -> 1E20, 1e-05 -> 1E-5
  std::string mant = s.substr(0, e);
  std::string exp = s.substr(e + 1);
  std::string sign;
  if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
    if (exp[0] == '-') sign = "-";
    exp.erase(0, 1);
  }
  while (exp.size() > 1 && exp[0] == '0') exp.erase(0, 1);
  return mant + "E" + sign + exp;
}

}  // namespace db
