// The food table of a new data folder, filled from the food composition
// table (the 2020 edition as CSV: one food a line, UTF-8, comma separated:
// group, food number, index number, name, waste rate, then the components
// per 100 g of edible part; "null" where nothing was measured or only a trace).
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace db {
class Database;
}

// What one line of the composition table gives the food table: the texts
// are CP932, the values in the field's own form ("" stays empty).
struct TFoodCompositionRow {
  std::string code;     // "食品ｺ-ﾄﾞ": the five-digit food number
  std::string name;     // the name, blanks tidied, not cut ("食品名" takes it cut to 54 bytes)
  std::string reading;  // "食品名読み"
  int group = 0;        // "食品群"
  std::string waste;    // "廃棄率"
  std::vector<std::string> nutrients;  // by FoodCompositionColumns
};

// Reads the file (UTF-8 path) whole. False, with a message (CP932) naming
// the file and the first line that cannot be read, when the file is missing,
// empty or broken anywhere; rows is then incomplete.
bool ReadFoodComposition(const std::string& fileUtf8, std::vector<TFoodCompositionRow>& rows, std::string& error);

// Appends the rows to the food table "Fd" in one transaction; the number of
// foods written. Fields the table has and the composition table lacks (the
// fatty acids, the soluble and insoluble fibre, suppliers and prices) stay
// empty; the use count, the class and the flags are 0.
int WriteFoods(db::Database& db, const std::vector<TFoodCompositionRow>& rows);

// The reading of a food name, after the blanks and labels in brackets it
// begins with (such as "<畜肉類>" or "(かんきつ類)"): a name that begins with
// kana reads as those leading kana; one that begins with a kanji reads as its
// leading words (up to the first blank or label) read by the morphological
// analyser, a good guess the user may correct (人乳 gives ﾋﾄﾁﾁ). Half-width
// katakana, cut to 20 bytes (CutReading). "" for a name that begins with
// anything else, or when the analyser cannot be opened.
std::string FoodReading(const std::string& cp932Name);

// The reading of a whole text as the food readings are made: the analyser's
// reading of all its words, in half-width katakana, not cut (ほうれん草 gives
// ﾎｳﾚﾝｿｳ). "" when the analyser cannot be opened or reads nothing.
std::string TextReading(const std::string& cp932Text);

// The first maxBytes bytes of a half-width reading, never ending in a kana
// whose voiced or semi-voiced mark the cut would leave behind.
std::string CutReading(std::string_view cp932Reading, std::size_t maxBytes);

// The name without the labels in brackets it begins with ("<畜肉類> ぶた
// [ハム類] ロースハム" -> "ぶた [ハム類] ロースハム"): the facility's name of a
// new food, where the labels would take the room of the name itself. A name
// that is all labels stays as it is.
std::string FacilityFoodName(const std::string& cp932Name);

// The facility names of the foods of a new data folder, one for each name
// (codes: the food numbers, by the same index), each within maxBytes and no
// two alike: FacilityFoodName where it fits and tells the food apart, else
// shortened in the middle (class labels first, then the middle words from
// their ends, then a closing note from its start), keeping the head word, the
// state at the end (生, ゆで, 焼き, 乾, 水煮 ...) and the words that tell it from
// the foods it would otherwise look like; the label the name begins with
// comes back where the words alone are alike ("(いわし類) 缶詰 水煮"). Foods
// that still look alike end in their food number.
std::vector<std::string> FacilityFoodNames(const std::vector<std::string>& cp932Names,
                                           const std::vector<std::string>& codes, std::size_t maxBytes);

// Where the blanks and bracketed labels at the start of a name end.
std::size_t LeadingLabelsEnd(std::string_view cp932Name);

// The food table's field and the column of the composition table it takes
// its value from (0-based), for every nutrient the table carries.
struct TFoodColumn {
  const char* field;
  int column;
};
std::span<const TFoodColumn> FoodCompositionColumns();
