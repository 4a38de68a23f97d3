// What hangs on a food's code: the ingredient lines of the menus (modules,
// day menus, person menus) name their food by it. A code change carries the
// lines after a question with the count; a food that lines use is not
// deleted.
#pragma once
#include <string>
#include <string_view>

namespace db {
class Database;
class Table;
}  // namespace db

// The ingredient lines of every menu kind that name the code.
int FoodCodeLineCount(db::Database& d, std::string_view code);

// The food table's post of an edited row whose code was `stored`: a code
// another food has is refused ("このデ－タは既に登録済みです。", ValueRangeError);
// a code changed while lines use the old one asks with the count, "いいえ"
// throws ActionCancelled and nothing changes. True when the lines must be
// carried (FoodCodeCarry, after the food index has seen the edit).
bool FoodCodeChangeAsk(db::Table& foods, const std::string& stored);
// Changes the lines of the stored code and the row's code in one transaction.
void FoodCodeCarry(db::Table& foods, const std::string& stored);

// The food table's delete: a food that lines use throws ValueRangeError
// with the number of lines, and nothing is deleted.
void FoodCodeBeforeDelete(db::Table& foods);
