// Menu searches: by name parts, by the module search's conditions, by the
// day-menu search's conditions and by weekday.
#include <algorithm>
#include <cmath>

#include "core/data/DM2Fields.h"
#include "core/week/KonDbCal.h"
#include "core/menus/KonValFanc.h"
#include "foundation/data/PbasicTable.h"
#include "foundation/text/PMoji.h"
#include "platform/Text.h"
#include "platform/db/Database.h"
#include "platform/db/ReadScope.h"
#include "platform/db/Table.h"

namespace {

using db::quoteIdent;

bool holds(std::string_view text, std::string_view part) { return txt::find(text, part) != std::string_view::npos; }

int linkOfLine(std::string_view line) {
  const std::size_t comma = line.find(',');
  const auto n = txt::parseInteger(txt::trimSpace(line.substr(0, comma)));
  return n ? static_cast<int>(*n) : 0;
}

std::string sqlText(const db::Query& q, int i) { return q.columnIsNull(i) ? std::string() : q.columnText(i); }

}  // namespace

void KonSeRecInit(TKonSeRec& Out) { Out = TKonSeRec{}; }

namespace {

std::string seRecSql(const db::Table& Table) {
  return "SELECT " + quoteIdent(fn::KonLink) + ", " + quoteIdent(fn::ShokuhinCode) + ", " + quoteIdent(fn::KonMei) +
         ", " + quoteIdent(fn::KonCode) + ", " + quoteIdent(fn::SakuseiBi) + ", " + quoteIdent(fn::SakuseishaCode) +
         ", " + quoteIdent(fn::Memo) + ", " + quoteIdent(fn::ZairyouHi) + ", " + quoteIdent(fn::KonShubetsu) + ", " +
         quoteIdent(fn::KonShubetsu1) + ", " + quoteIdent(fn::Memo2) + " FROM " + quoteIdent(Table.tableName()) +
         " WHERE " + quoteIdent(fn::KonLink) + " = ?";
}

// The record of the link through the statement of seRecSql.
void seRecRead(db::Query& q, int Link, TKonSeRec& Out) {
  KonSeRecInit(Out);
  q.reset();
  q.bind(1, db::Value(Link));
  if (!q.step()) return;
  Out.Link = static_cast<std::int32_t>(q.columnInt(0));
  Out.MealText = sqlText(q, 1);
  Out.Name = sqlText(q, 2);
  Out.Code = sqlText(q, 3);
  Out.Date = q.columnIsNull(4) ? 0.0 : q.columnReal(4);
  Out.Author = sqlText(q, 5);
  Out.Memo = sqlText(q, 6);
  Out.Cost = Currency::FromDouble(q.columnIsNull(7) ? 0.0 : q.columnReal(7));
  Out.Category = sqlText(q, 8);
  Out.ClassNo = static_cast<std::int32_t>(q.columnInt(9));
  Out.Photo = sqlText(q, 10);
  q.reset();
}

}  // namespace

void KonSeRecRead(int Link, db::Table& Table, TKonSeRec& Out) {
  db::Query q(Table.database(), seRecSql(Table));
  seRecRead(q, Link, Out);
}

struct KonSeRecReader::Impl {
  explicit Impl(db::Table& Table) : scope(Table.database()), q(Table.database(), seRecSql(Table)) {}
  db::ReadScope scope;
  db::Query q;
};

KonSeRecReader::KonSeRecReader(db::Table& Table) : impl_(std::make_unique<Impl>(Table)) {}
KonSeRecReader::~KonSeRecReader() = default;
void KonSeRecReader::Read(int Link, TKonSeRec& Out) { seRecRead(impl_->q, Link, Out); }

int MojNameSearch(std::string_view NameKey, std::vector<std::string>& List) {
  db::Table& t = KonMasterTable(0);
  if (!t.active()) t.open();
  if (TableCollectByKeywords(t, 1, fn::KonLink, std::string(fn::KonMei) + "," + std::string(NameKey), List) == 0)
    return 0;
  std::string p[3];
  const std::vector<std::string_view> parts = txt::split(NameKey, ',');
  for (std::size_t i = 0; i < 3 && i < parts.size(); ++i) p[i] = std::string(txt::trimControls(parts[i]));
  // Each candidate is read once; the passes then look at the names.
  std::vector<std::string> names;
  names.reserve(List.size());
  KonSeRecReader reader(t);
  for (const std::string& line : List) {
    TKonSeRec r;
    reader.Read(linkOfLine(line), r);
    names.push_back(r.Name);
  }
  const auto nonEmptyEquals = [](const std::string& name, const std::string& s) { return !s.empty() && name == s; };
  // A key of a meal ("夕,一般食,定番") is never answered with a module named
  // for another meal ("朝,一般食,定番").
  const auto mealOf = [](std::string_view name) -> std::string_view {
    const std::string_view first = txt::trimControls(name.substr(0, name.find(',')));
    for (const char* m : MealNames)
      if (first == m) return first;
    return {};
  };
  const std::string_view keyMeal = mealOf(p[0]);
  const auto otherMeal = [&](const std::string& n) {
    const std::string_view meal = mealOf(n);
    return !keyMeal.empty() && !meal.empty() && meal != keyMeal;
  };
  const std::function<bool(const std::string&)> passes[] = {
      [&](const std::string& n) { return nonEmptyEquals(n, p[0] + p[1] + p[2]); },
      [&](const std::string& n) { return nonEmptyEquals(n, p[0] + p[2]); },
      [&](const std::string& n) { return holds(n, p[0]) && holds(n, p[2]); },
      [&](const std::string& n) { return holds(n, p[2]) && !otherMeal(n); },
  };
  std::vector<std::string> found;
  for (const auto& pass : passes) {
    for (std::size_t i = 0; i < List.size(); ++i)
      if (pass(names[i])) found.push_back(names[i] + "," + List[i]);
    if (!found.empty()) break;
  }
  List = std::move(found);
  return static_cast<int>(List.size());
}

int KonSearch(db::Table& Table, std::string_view NamePart, std::string_view CategoryWords, std::string_view KanaRow,
              std::string_view MemoPart, std::string_view Author, Currency Low, Currency High, TDateTime First,
              TDateTime Last, std::vector<std::string>& List) {
  if (!Table.active()) Table.open();
  TableCollectAllKeywords(Table, 1, fn::KonLink, std::string(fn::KonShubetsu) + "," + std::string(CategoryWords), List);
  const double first = std::floor(First), last = std::floor(Last);
  if (KanaRow == "全" && NamePart.empty() && MemoPart.empty() && Author.empty() && High.Scaled == 0 &&
      first == KonSearchClearedFirstDate && last == Today())
    return static_cast<int>(List.size());
  const std::string row = KanaRowExpand(KanaRow);
  std::vector<std::string> kept;
  KonSeRecReader reader(Table);
  for (const std::string& line : List) {
    TKonSeRec r;
    reader.Read(linkOfLine(line), r);
    if (!KanaRowMatch(row, r.Code)) continue;
    if (!NamePart.empty() && !holds(r.Name, NamePart)) continue;
    if (!Author.empty() && r.Author.str() != Author) continue;
    if (!MemoPart.empty() && !holds(r.Memo, MemoPart)) continue;
    if (High.Scaled > 0 && (r.Cost.Scaled < Low.Scaled || r.Cost.Scaled > High.Scaled)) continue;
    const double day = std::floor(r.Date);
    if (day < first || day > last) continue;
    kept.push_back(line);
  }
  List = std::move(kept);
  return static_cast<int>(List.size());
}

int KonSearchWeekday(TDateTime Date) { return (DayOfWeek(Date) + 5) % 7 + 1; }

int KonFilterSearch(db::Table& Table, std::string_view ShokuShName, std::string_view StructWords, int Weekday,
                    std::vector<std::string>& List, int Days, TDateTime First, std::string_view MealText,
                    std::string_view Author) {
  List.clear();
  std::string where;
  std::vector<db::Value> binds;
  auto add = [&](const char* field, const char* op, db::Value v) {
    where += (where.empty() ? " WHERE " : " AND ") + quoteIdent(field) + " " + op + " ?";
    binds.push_back(std::move(v));
  };
  if (First > 0) {
    const double first = std::floor(First);
    add(fn::SakuseiBi, ">=", db::Value(first));
    add(fn::SakuseiBi, "<", db::Value(first + std::max(Days, 0)));  // the last day whole
  }
  if (!ShokuShName.empty()) add(fn::KonShubetsu, "=", db::Value(std::string(ShokuShName)));
  if (!Author.empty()) add(fn::SakuseishaCode, "=", db::Value(std::string(Author)));
  if (!MealText.empty()) add(fn::ShokuhinCode, "=", db::Value(std::string(MealText)));
  const std::vector<std::string> words = KeyListWords(std::string(fn::KonMjMemo) + "," + std::string(StructWords) + ",");
  db::Query q(Table.database(), "SELECT " + quoteIdent(fn::KonLink) + ", " + quoteIdent(fn::SakuseiBi) + ", " +
                                    quoteIdent(fn::KonMjMemo) + " FROM " + quoteIdent(Table.tableName()) + where +
                                    " ORDER BY " + quoteIdent(fn::KonLink));
  q.bindAll(binds);
  while (q.step()) {
    if (!KeywordsMatch(sqlText(q, 2), words, true)) continue;
    if (Weekday != 0 && (q.columnIsNull(1) || KonSearchWeekday(q.columnReal(1)) != Weekday)) continue;
    List.push_back(std::to_string(q.columnInt(0)));
  }
  return static_cast<int>(List.size());
}

int KonDayWeekdaySearch(std::string_view MealText, std::string_view ShokuShName, std::vector<std::string>& List,
                        TDateTime Date) {
  const TDateTime today = Today();
  return KonFilterSearch(KonMasterTable(1), ShokuShName, "", KonSearchWeekday(Date), List, 1826, today - 1855, MealText,
                         "");
}
