/*
 * Turns the table specs of the header into SQL, and tests single values and whole files against
 * those same specs. CreateTables passes each spec through CreateTableSql, which builds its columns
 * with columnSql, and then stores the layout mark. For an existing file, DataLayoutOf reads that
 * mark back and SchemaDifference compares the columns with the specs. The compile-time checks tie
 * the position constants to the field lists.
 */
#include "core/data/DM2Schema.h"

#include <cmath>

#include "platform/db/Database.h"
#include "core/records/KMBKonEiyou.h"

namespace kd {

static_assert(std::size(FdFields) == 63 && std::size(MenuMasterFields) == 18 && std::size(MenuDetailFields) == 8);
static_assert(std::size(ShokuShFields) == 70 && std::size(ShokuShS1Fields) == 5 && std::size(KsysmasFields) == 78);
static_assert(std::size(KsysDumFields) == 3 && std::size(NipponE6Fields) == 36 && std::size(SGun6Fields) == 17);
// Each pair pins both ends of a range: foods start at index 8 and hold 38 values, so the last is 8
// + 38 - 1 = 45. A field inserted before or inside a range stops the compile here until the
// constants follow.
static_assert(FdFields[FdNutrientFirst].name == fn::Energy);
static_assert(FdFields[FdNutrientFirst + FdNutrientCount - 1].name == fn::ShokuenSoutouRyou);
static_assert(ShokuShFields[ShokuShTargetFirst].name == fn::Energy);
static_assert(ShokuShFields[ShokuShTargetFirst + ShokuShTargetCount - 1].name == fn::Molybden);
static_assert(ShokuShFields[ShokuShGroupFirst].name == fn::Gyokairui);
static_assert(ShokuShFields[ShokuShGroupFirst + ShokuShGroupCount - 1].name == fn::Yushirui);
static_assert(NipponE6Fields[NipponE6ValueFirst].name == fn::ShinchouKijun);
static_assert(NipponE6ValueFirst + NipponE6ValueCount == int(std::size(NipponE6Fields)));
static_assert(SGun6Fields[SGun6ValueFirst].name == fn::NyuuSeihin);
static_assert(SGun6ValueFirst + SGun6ValueCount == int(std::size(SGun6Fields)));

namespace {

std::string columnSql(const TableSpec& t, const FieldSpec& f) {
  std::string s = db::quoteIdent(f.name) + " ";
  switch (f.kind) {
    case FK::Alpha: s += "VARCHAR(" + std::to_string(f.size) + ")"; break;
    // SQLite stores both types alike; the width limit is applied by IntegerFits.
    case FK::Short: s += t.wideShorts ? "INTEGER" : "SMALLINT"; break;
    case FK::Long: s += "INTEGER"; break;
    // Such a table must leave its key nullptr, since a second PRIMARY KEY clause would be refused.
    case FK::AutoInc: s += "INTEGER PRIMARY KEY AUTOINCREMENT"; break;
    case FK::Number: s += "REAL"; break;
    case FK::Money: s += "MONEY"; break;
    case FK::Date: s += "DATE"; break;
    case FK::Memo: s += "TEXT"; break;
    case FK::Logical: s += "BOOLEAN"; break;
  }
  // NOT NULL is spelled out because SQLite otherwise allows NULL in a text primary key.
  if (t.key && std::string_view(t.key) == f.name) s += " NOT NULL PRIMARY KEY";
  // With "BETWEEN 100 AND 130", NULL and 115 are stored while 131 is refused.
  if (f.check) s += " CHECK (" + db::quoteIdent(f.name) + " IS NULL OR " + db::quoteIdent(f.name) + " " + f.check + ")";
  return s;
}

}  // namespace

// SQLite does not enforce a VARCHAR length, so the size in CP932 bytes is compared here.
bool TextFits(const FieldSpec& f, std::string_view cp932Text) {
  return f.kind != FK::Alpha || cp932Text.size() <= static_cast<std::size_t>(f.size);
}

bool IntegerFits(const TableSpec& t, const FieldSpec& f, double value) {
  const bool narrow = f.kind == FK::Short && !t.wideShorts;
  if (f.kind != FK::Short && f.kind != FK::Long) return true;
  const double limit = narrow ? 32767.0 : 2147483647.0;
  const double rounded = std::round(value);  // as the value is stored: a half away from zero
  // For a 16-bit field 32767.4 rounds to 32767 and fits, but 32767.5 becomes 32768 and does not;
  // the lower end is -32768. NaN and infinities fail.
  return std::isfinite(value) && rounded <= limit && rounded >= -limit - 1;
}

const TableSpec* FindTable(std::string_view name) {
  for (const TableSpec& t : Tables)
    if (name == t.name) return &t;
  return nullptr;
}

std::string CreateTableSql(const TableSpec& t) {
  std::string sql = "CREATE TABLE " + db::quoteIdent(t.name) + " (";
  for (std::size_t i = 0; i < t.fields.size(); ++i) {
    if (i) sql += ", ";
    sql += columnSql(t, t.fields[i]);
  }
  sql += ");";
  // Index names must be packed from the front: a nullptr in the first place means no index, and
  // the loop stops at the first gap.
  if (t.index[0]) {
    sql += " CREATE INDEX " + db::quoteIdent(std::string("ix_") + t.name) + " ON " + db::quoteIdent(t.name) + " (";
    for (std::size_t i = 0; i < t.index.size() && t.index[i]; ++i) {
      if (i) sql += ", ";
      sql += db::quoteIdent(t.index[i]);
    }
    sql += ");";
  }
  return sql;
}

void CreateTables(db::Database& database) {
  db::Transaction tr(database);
  for (const TableSpec& t : Tables) database.exec(CreateTableSql(t));
  // Set inside the transaction, so the mark and the tables are committed together.
  database.exec("PRAGMA user_version = " + std::to_string(DataLayout));
  tr.commit();
}

int DataLayoutOf(db::Database& database) {
  db::Query q(database, "PRAGMA user_version");
  return q.step() ? static_cast<int>(q.columnInt(0)) : 0;
}

// Only names, order and number of fields are compared; differing types, keys or indexes go
// unreported, as do additional tables.
std::string SchemaDifference(db::Database& database) {
  for (const TableSpec& t : Tables) {
    if (!database.tableExists(t.name)) return std::string(t.name) + ": no such table";
    const db::TableSchema& s = database.schema(t.name);
    for (std::size_t i = 0; i < t.fields.size(); ++i) {
      if (i >= s.fields.size())
        return std::string(t.name) + ": field " + std::to_string(i + 1) + " missing, expected \"" + t.fields[i].name +
               "\"";
      if (s.fields[i].name != t.fields[i].name)
        return std::string(t.name) + ": field " + std::to_string(i + 1) + " is \"" + s.fields[i].name +
               "\", expected \"" + t.fields[i].name + "\"";
    }
    if (s.fields.size() > t.fields.size())
      return std::string(t.name) + ": field " + std::to_string(t.fields.size() + 1) + " \"" +
             s.fields[t.fields.size()].name + "\" is one too many";
  }
  return {};
}

}  // namespace kd

// The diet-type cache keeps as many bytes as the table's fields hold.
static_assert(kd::DietNameBytes == ShokuShNameBytes && kd::DietParentBytes == ShokuShParentBytes &&
              kd::DietItemsBytes == ShokuShItemsBytes);
