// What hangs on a diet type's name: its day menus ("献立種別" of the day-menu
// table, the simple-menu record among them) and the diet types that name it
// as their parent ("親食種"). A rename carries them, a delete takes the day
// menus with it, both after a question with the count; no menu is left
// under a name no diet type has.
#pragma once
#include <string>
#include <string_view>

namespace db {
class Database;
class Table;
}  // namespace db

// The day menus of a diet type.
int DietTypeDayMenuCount(db::Database& d, std::string_view name);

// The diet-type table's post: a name used by another diet type is refused
// ("この食種名は既に登録済みです。"); a rename of a diet type with day menus
// asks with the count, and "はい" renames its menus and its children's
// parent with the row in one transaction, "いいえ" keeps the old name. Throws
// ValueRangeError for the refusal, ActionCancelled for "いいえ".
void DietTypeBeforePost(db::Table& dietTypes);

// The diet-type table's delete: a diet type with day menus says how many and
// asks; "はい" deletes them (their lines too) first, "いいえ" throws
// ActionCancelled and nothing is deleted.
void DietTypeBeforeDelete(db::Table& dietTypes);
