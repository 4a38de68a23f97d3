/*
 * Keeps the food table and the three menu line tables agreeing on a food's code. FoodCodeChangeAsk
 * only reads and asks; when it returns true, FoodCodeCarry does the writing, given the same stored
 * code while the row's field still holds the new one. The question and the delete check rest on
 * the same count of lines.
 */
#include "core/data/FoodCodeUse.h"

#include "core/data/DM2Fields.h"
#include "core/data/DM2Schema.h"
#include "foundation/basic/DbErrorText.h"
#include "foundation/basic/Pbasic.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace {

// The line tables of the three menu kinds.
constexpr const char* kLineTables[] = {kd::KMojs, kd::KDays, kd::KkjDays};

std::string q(const char* ident) { return db::quoteIdent(ident); }

}  // namespace

int FoodCodeLineCount(db::Database& d, std::string_view code) {
  int n = 0;
  // Lines are counted, not menus: a food on two lines of one menu adds 2.
  for (const char* table : kLineTables) {
    db::Query c(d, "SELECT count(*) FROM " + q(table) + " WHERE " + q(fn::ShokuhinCode) + " = ?");
    c.bind(1, db::Value(std::string(code)));
    c.step();
    n += static_cast<int>(c.columnInt(0));
  }
  return n;
}

bool FoodCodeChangeAsk(db::Table& t, const std::string& stored) {
  if (t.state() != db::TableState::Edit || stored.empty()) return false;
  const std::string code = t.fieldByName(fn::ShokuhinCode).asString();
  if (code == stored) return false;
  db::Database& d = t.database();
  // The edited row is left out by its rowid, so only a different food with this code counts as a
  // duplicate.
  db::Query other(d, "SELECT count(*) FROM " + q(kd::Fd) + " WHERE " + q(fn::ShokuhinCode) + " = ? AND rowid <> ?");
  other.bind(1, db::Value(code));
  other.bind(2, db::Value(t.bookmark()));
  other.step();
  if (other.columnInt(0) > 0) throw ValueRangeError(DuplicateText());
  const int lines = FoodCodeLineCount(d, stored);
  if (lines == 0) return false;
  if (!ShowYesNoBox("食品ｺ-ﾄﾞ「" + stored + "」は、献立の材料 " + std::to_string(lines) + " 件で使われています。材料のｺ-ﾄﾞも「" +
                    code + "」に変更しますか？"))
    throw ActionCancelled();
  return true;
}

void FoodCodeCarry(db::Table& t, const std::string& stored) {
  const std::string code = t.fieldByName(fn::ShokuhinCode).asString();
  db::Database& d = t.database();
  db::Transaction tx(d);
  // The row is found by rowid, and it changes in the same commit as its lines, so no line is left
  // naming a code without a food.
  db::Query row(d, "UPDATE " + q(kd::Fd) + " SET " + q(fn::ShokuhinCode) + " = ? WHERE rowid = ?");
  row.bind(1, db::Value(code));
  row.bind(2, db::Value(t.bookmark()));
  row.run();
  for (const char* table : kLineTables) {
    db::Query u(d, "UPDATE " + q(table) + " SET " + q(fn::ShokuhinCode) + " = ? WHERE " + q(fn::ShokuhinCode) + " = ?");
    u.bind(1, db::Value(code));
    u.bind(2, db::Value(stored));
    u.run();
  }
  tx.commit();
}

void FoodCodeBeforeDelete(db::Table& t) {
  const std::string code = t.fieldByName(fn::ShokuhinCode).asString();
  // An empty code is not looked up, because lines with an empty code would match it and block the
  // delete.
  const int lines = code.empty() ? 0 : FoodCodeLineCount(t.database(), code);
  if (lines > 0)
    throw ValueRangeError("食品ｺ-ﾄﾞ「" + code + "」は、献立の材料 " + std::to_string(lines) +
                          " 件で使われているため、削除できません。");
}
