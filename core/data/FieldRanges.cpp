/*
 * Decides whether a typed text may go into a database field, and either returns the text to store
 * or throws ValueRangeError with the words for the user. CheckFieldInput asks the open table for
 * the field's type and size, while CheckListedInput works from the names alone. Both look first in
 * the FieldRanges list, whose entry outranks the limits of the type. Nothing is written here, so
 * storing the returned text is left to the caller.
 */
#include "core/data/FieldRanges.h"

#include "core/data/DM2Schema.h"
#include "foundation/basic/DbErrorText.h"
#include "foundation/text/PMoji.h"
#include "platform/Text.h"
#include "platform/db/Table.h"

#include <cmath>
#include <optional>
#include <string>

namespace {

struct TypeRange {
  db::FieldType type;
  double min, max;
};

// Types without an entry have no limits of their own here. A SmallInt field takes 32767 and
// refuses 32768.
constexpr TypeRange kTypeRanges[] = {
    {db::FieldType::SmallInt, -32768, 32767},
    {db::FieldType::Integer, -2147483648.0, 2147483647.0},
};

const FieldRange* listedRange(std::string_view table, std::string_view field) {
  for (const FieldRange& r : FieldRanges)
    if (table == r.table && field == r.field) return &r;
  return nullptr;
}

// The type's fallback carries an empty label, so the caller's label is shown, and 0 decimals, so
// 1.5 is refused for an Integer field.
std::optional<FieldRange> rangeOf(const db::Table& table, std::string_view field, db::FieldType type) {
  if (const FieldRange* r = listedRange(table.tableName(), field)) return *r;
  for (const TypeRange& t : kTypeRanges)
    if (t.type == type) return FieldRange{"", "", "", t.min, t.max, 0};
  return std::nullopt;
}

// A nutrient value of the food table kept as text: a number not below 0,
// "Tr", "-" or such a number in brackets.
bool foodMarkOrNumber(std::string_view text) {
  auto amount = [](std::string_view s) {
    const std::optional<double> v = db::parseNumber(s);
    return v && *v >= 0;
  };
  const std::string t(txt::trimSpace(text));
  if (t == "Tr" || t == "-" || amount(t)) return true;
  // The length test keeps "()" out; for "(0)" the inner "0" is what must be a number not below 0.
  return t.size() > 2 && t.front() == '(' && t.back() == ')' && amount(std::string_view(t).substr(1, t.size() - 2));
}

bool isFoodNutrientText(const db::Table& table, int col, db::FieldType type) {
  return table.tableName() == "Fd" && db::isTextType(type) && col >= kd::FdNutrientFirst &&
         col < kd::FdNutrientFirst + kd::FdNutrientCount;
}

}  // namespace

const FieldRange* ListedFieldRange(std::string_view table, std::string_view field) { return listedRange(table, field); }

std::string CheckListedInput(std::string_view table, std::string_view field, std::string_view typed,
                             std::string_view given) {
  const std::string text(txt::trimSpace(ToHalfWidth(typed)));
  if (text.empty()) return text;
  const std::string label(given.empty() ? field : given);
  const std::optional<double> value = db::parseNumber(text);
  const FieldRange* range = listedRange(table, field);
  if (!range) {
    if (!value) throw ValueRangeError(NumberText(label));
    return text;
  }
  // An empty label in the list counts as none.
  const char* shown = *range->label ? range->label : label.c_str();
  if (!value || *value < range->min || *value > range->max ||
      (range->decimals == 0 && *value != std::floor(*value)))
    throw ValueRangeError(shown, range->min, range->max, range->decimals);
  return text;
}

std::string CheckFieldInput(db::Table& table, std::string_view field, std::string_view typed, std::string_view given) {
  const int col = table.fieldIndex(field);
  if (col < 0 || txt::trimSpace(typed).empty()) return std::string(typed);
  const db::FieldType type = table.field(col).dataType();
  const std::string label(given.empty() ? field : given);
  const FieldRange* listed = listedRange(table.tableName(), field);
  // Tested before the plain text branch, which would take any wording that fits.
  if (isFoodNutrientText(table, col, type)) {
    const std::string text = ToHalfWidth(typed);
    if (!foodMarkOrNumber(text))
      throw ValueRangeError(label + "は、0 以上の数値、Tr、-、(数値) のいずれかで入力して下さい。");
    return text;
  }
  if (type == db::FieldType::String) {
    const int bytes = table.field(col).size();
    // A listed text field is narrowed before its bytes are counted: "５２．５" is 8 bytes as typed but
    // 4 as "52.5".
    const std::string text = listed ? ToHalfWidth(typed) : std::string(typed);
    if (bytes > 0 && text.size() > static_cast<std::size_t>(bytes))
      throw ValueRangeError(label + "は、" + std::to_string(bytes) + " バイト（全角 " + std::to_string(bytes / 2) +
                            " 文字）以内で入力して下さい。");
    // A listed text field goes on to the number check below.
    if (!listed) return text;
  } else if (!db::isNumberType(type) || type == db::FieldType::Boolean) {
    return std::string(typed);
  }
  const std::string text(txt::trimSpace(ToHalfWidth(typed)));
  const std::optional<FieldRange> range = rangeOf(table, field, type);
  const std::optional<double> value = db::parseNumber(text);
  if (!range) {
    if (!value) throw ValueRangeError(NumberText(label));
    return text;
  }
  const char* shown = *range->label ? range->label : label.c_str();
  const bool whole = range->decimals == 0;
  // The floor comparison lets 12.0 into a whole-number field and refuses 12.5.
  if (!value || *value < range->min || *value > range->max || (whole && *value != std::floor(*value)))
    throw ValueRangeError(shown, range->min, range->max, range->decimals);
  return text;
}
