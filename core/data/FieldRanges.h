// The input rule of the masters: what a typed text must be before it is
// taken into its field, and the words that refuse it. A field of the table
// below keeps its range; any other number field takes what its type holds;
// the food table's nutrient texts take a number or a mark ("Tr", "-", "(0)");
// a text takes no more CP932 bytes than its field holds.
#pragma once
#include <string_view>

namespace db {
class Table;
}

struct FieldRange {
  const char* table;
  const char* field;
  const char* label;  // the words the refusal names the field by
  double min, max;
  int decimals;  // 0: whole numbers only
};

inline constexpr FieldRange FieldRanges[] = {
    {"ShokuSh", "年齢", "年齢", 0, 150, 0},
    {"Fd", "廃棄率", "廃棄率", 0, 99, 0},
    {"Ksysmas", "ChartMxV", "栄養．食品群Chartの警告値", 100, 130, 0},
};

// Throws ValueRangeError (foundation/basic/DbErrorText.h) when the text is
// not a value the field of the table takes; a blank clears the field and is
// taken, and so is any text for a field the rule does not know. The refusal
// names the field by the table's label, else by the given one, else by its
// name.
void CheckFieldInput(db::Table& table, std::string_view field, std::string_view text, std::string_view label = {});
