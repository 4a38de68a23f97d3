#include "core/data/DietTypeMenus.h"

#include "core/data/DM2Fields.h"
#include "core/data/DM2Schema.h"
#include "foundation/basic/DbErrorText.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/text/PbasStr.h"
#include "platform/Cp932.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace {

std::string q(const char* ident) { return db::quoteIdent(ident); }

int countWhere(db::Database& d, const char* table, const char* field, std::string_view value) {
  db::Query c(d, "SELECT count(*) FROM " + q(table) + " WHERE " + q(field) + " = ?");
  c.bind(1, db::Value(std::string(value)));
  c.step();
  return static_cast<int>(c.columnInt(0));
}

// The name the row had in the file, "" for a new row.
std::string storedName(db::Table& t) {
  if (t.state() != db::TableState::Edit) return {};
  db::Query s(t.database(), "SELECT " + q(fn::ShokuShMei) + " FROM " + q(kd::ShokuSh) + " WHERE rowid = ?");
  s.bind(1, db::Value(t.bookmark()));
  return s.step() ? std::string(s.columnText(0)) : std::string();
}

bool nameUsedByAnother(db::Table& t, const std::string& name) {
  const long long self = t.state() == db::TableState::Edit ? t.bookmark() : -1;
  db::Query s(t.database(), "SELECT count(*) FROM " + q(kd::ShokuSh) + " WHERE " + q(fn::ShokuShMei) + " = ? AND rowid <> ?");
  s.bind(1, db::Value(name));
  s.bind(2, db::Value(self));
  s.step();
  return s.columnInt(0) > 0;
}

// The original's name with the first free number after it, cut to the
// field's bytes so that the number stays.
std::string freeName(db::Table& t, const std::string& name) {
  const std::size_t bytes = static_cast<std::size_t>(t.fieldByName(fn::ShokuShMei).size());
  for (int n = 2;; ++n) {
    const std::string number = std::to_string(n);
    const std::string candidate = cp932::cutBytes(name, bytes > number.size() ? bytes - number.size() : 0) + number;
    if (!nameUsedByAnother(t, candidate)) return candidate;
  }
}

void renameEverywhere(db::Table& t, const std::string& from, const std::string& to) {
  db::Database& d = t.database();
  db::Transaction tx(d);
  const std::pair<const char*, const char*> namers[] = {{kd::KDay, fn::KonShubetsu}, {kd::ShokuSh, fn::OyaShokuSh}};
  for (auto [table, field] : namers) {
    db::Query u(d, "UPDATE " + q(table) + " SET " + q(field) + " = ? WHERE " + q(field) + " = ?");
    u.bind(1, db::Value(to));
    u.bind(2, db::Value(from));
    u.run();
  }
  db::Query self(d, "UPDATE " + q(kd::ShokuSh) + " SET " + q(fn::ShokuShMei) + " = ? WHERE rowid = ?");
  self.bind(1, db::Value(to));
  self.bind(2, db::Value(t.bookmark()));
  self.run();
  tx.commit();
}

}  // namespace

int DietTypeDayMenuCount(db::Database& d, std::string_view name) {
  return countWhere(d, kd::KDay, fn::KonShubetsu, name);
}

void DietTypeBeforePost(db::Table& t) {
  std::string name = t.fieldByName(fn::ShokuShMei).asString();
  // The day menus and the child diet types hang on the name: a row that has
  // one (or a new row) is never left without it. A row stored without a name
  // long ago may still be posted as it is.
  if (TrimBlanksW(name).empty() && (t.state() == db::TableState::Insert || !storedName(t).empty()))
    throw ValueRangeError("食種名を入力して下さい。");
  if (!name.empty() && nameUsedByAnother(t, name)) {
    if (t.state() != db::TableState::Insert) throw ValueRangeError("この食種名は既に登録済みです。");
    name = freeName(t, name);  // a copy, or a new row under a name in use
    t.fieldByName(fn::ShokuShMei).setAsString(name);
  }
  const std::string was = storedName(t);
  if (was.empty() || was == name) return;
  const int menus = DietTypeDayMenuCount(t.database(), was);
  const int children = countWhere(t.database(), kd::ShokuSh, fn::OyaShokuSh, was);
  if (menus == 0 && children == 0) return;
  if (menus > 0 && !ShowQuestionBox("食種「" + was + "」の当日献立 " + std::to_string(menus) + " 件を、「" + name +
                                 "」に変更します。よろしいですか？"))
    throw ActionCancelled();
  renameEverywhere(t, was, name);
}

void DietTypeBeforeDelete(db::Table& t) {
  const std::string name = t.fieldByName(fn::ShokuShMei).asString();
  if (name.empty()) return;
  db::Database& d = t.database();
  const int menus = DietTypeDayMenuCount(d, name);
  if (menus == 0) return;
  if (!ShowQuestionBox("食種「" + name + "」には当日献立が " + std::to_string(menus) +
                       " 件あります。当日献立も一緒に削除しますか？"))
    throw ActionCancelled();
  db::Transaction tx(d);
  db::Query lines(d, "DELETE FROM " + q(kd::KDays) + " WHERE " + q(fn::Link) + " IN (SELECT " + q(fn::KonLink) +
                         " FROM " + q(kd::KDay) + " WHERE " + q(fn::KonShubetsu) + " = ?)");
  lines.bind(1, db::Value(name));
  lines.run();
  db::Query menusGo(d, "DELETE FROM " + q(kd::KDay) + " WHERE " + q(fn::KonShubetsu) + " = ?");
  menusGo.bind(1, db::Value(name));
  menusGo.run();
  tx.commit();
}
