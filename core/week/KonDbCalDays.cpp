// Day-menu queries and the day-by-meal matrices of all diet types.
#include <algorithm>
#include <cmath>

#include "core/data/DM2Fields.h"
#include "core/data/DM2Schema.h"
#include "core/week/KonDbCal.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/KonZaiLine.h"
#include "foundation/data/PbasicTable.h"
#include "platform/db/Database.h"
#include "platform/db/Filter.h"
#include "platform/db/ReadScope.h"
#include "platform/db/Table.h"
#include "platform/Cp932.h"
#include "platform/Text.h"

namespace {

using db::quoteIdent;

double wholeDay(TDateTime t) { return std::floor(t); }

// The conditions of one day-menu question.
struct DayCond {
  bool dated = false;
  double first = 0, last = 0;  // whole days, both included
  std::string meal;            // "" for any meal
  std::string shokuSh;         // "" for any diet type
};

DayCond dayCond(int meal, std::string_view shokuSh, TDateTime first, TDateTime last) {
  DayCond c;
  c.dated = first > 0 && last > 0;
  c.first = wholeDay(first);
  c.last = wholeDay(last);
  if (meal >= 1 && meal <= 4) c.meal = AsaYuuName(meal);
  c.shokuSh = std::string(shokuSh);
  return c;
}

// The WHERE clause of the conditions and its values, in order. With Table
// (a name of the statement's FROM) the fields are named after it and the
// diet type and meal are compared as values ("+field"), so that SQLite walks
// the day index of the date window in its own order (date, meal, diet type,
// link) and needs no sort for an ORDER BY of those.
std::string whereSql(const DayCond& c, std::vector<db::Value>& binds, std::string_view Table = {}) {
  std::string w;
  auto add = [&w](const std::string& s) { w += (w.empty() ? " WHERE " : " AND ") + s; };
  const std::string of = Table.empty() ? std::string() : std::string(Table) + ".";
  const std::string value = Table.empty() ? std::string() : "+" + of;
  if (c.dated) {
    add(of + quoteIdent(fn::SakuseiBi) + " >= ? AND " + of + quoteIdent(fn::SakuseiBi) + " < ?");
    binds.emplace_back(c.first);
    binds.emplace_back(c.last + 1);  // a stored time of day still counts for its day
  }
  if (!c.shokuSh.empty()) {
    add(value + quoteIdent(fn::KonShubetsu) + " = ?");
    binds.emplace_back(c.shokuSh);
  }
  if (!c.meal.empty()) {
    add(value + quoteIdent(fn::ShokuhinCode) + " = ?");
    binds.emplace_back(c.meal);
  }
  return w;
}

// A text field equal to a value, as a filter text. The filter reads "*" in an
// equality as a wildcard, so a value holding one is compared as the range
// from itself to itself, which only the value itself lies in.
std::string textEquals(const char* field, const std::string& value) {
  const std::string f = std::string("[") + field + "]";
  const std::string q = db::quoteFilterText(value);
  if (value.find('*') == std::string::npos) return "(" + f + "= " + q + ")";
  return "((" + f + ">=" + q + ") and (" + f + "<=" + q + "))";
}

std::string dayText(double day) {
  return txt::format("%.0f", day);
}

// The same conditions as the filter text a table shows; dates are day numbers,
// so they compare as dates whatever the short date format is.
std::string filterText(const DayCond& c) {
  std::string f;
  auto join = [&f](const std::string& s) { f = f.empty() ? s : "(" + f + " and " + s + ")"; };
  if (c.dated) {
    const std::string d = std::string("[") + fn::SakuseiBi + "]";
    join("((" + d + ">=" + dayText(c.first) + ") and (" + d + "<" + dayText(c.last + 1) + "))");
  }
  if (!c.shokuSh.empty()) join(textEquals(fn::KonShubetsu, c.shokuSh));
  if (!c.meal.empty()) join(textEquals(fn::ShokuhinCode, c.meal));
  return f;
}

std::int16_t shokuShNo(std::string_view name) {
  // With no diet type loaded every name is unknown.
  if (dietTypes().ShokuShCount <= 0) return 0;
  const int i = ShokuShIndex(name, 0);
  return static_cast<std::int16_t>(i >= 0 ? i + 1 : 0);
}

TKonDayRec dayRec(std::int32_t link, const std::string& meal, const std::string& shokuSh, long long servings,
                  const std::string& photo, double date) {
  TKonDayRec r;
  r.Link = link;
  r.MealText = meal;
  r.MealNo = static_cast<std::int16_t>(AsaYuuIndex(r.MealText));
  r.ShokuSh = shokuSh;
  r.ShokuShNo = shokuShNo(r.ShokuSh);
  r.Servings = static_cast<std::int16_t>(servings);
  r.Photo = photo;
  r.Date = date;
  return r;
}

// The columns of a day record, in the order recOfRow reads them.
std::string recColumnsSql(std::string_view of) {
  std::string sql;
  for (const char* f : {fn::KonLink, fn::ShokuhinCode, fn::KonShubetsu, fn::Yobi3, fn::Memo2, fn::SakuseiBi}) {
    if (!sql.empty()) sql += ", ";
    sql += std::string(of) + quoteIdent(f);
  }
  return sql;
}

std::string selectRecSql(const db::Table& t) {
  return "SELECT " + quoteIdent(fn::KonLink) + ", " + quoteIdent(fn::ShokuhinCode) + ", " + quoteIdent(fn::KonShubetsu) +
         ", " + quoteIdent(fn::Yobi3) + ", " + quoteIdent(fn::Memo2) + ", " + quoteIdent(fn::SakuseiBi) + " FROM " +
         quoteIdent(t.tableName());
}

TKonDayRec recOfRow(const db::Query& q) {
  return dayRec(static_cast<std::int32_t>(q.columnInt(0)), q.columnText(1), q.columnText(2), q.columnInt(3),
                q.columnText(4), q.columnIsNull(5) ? 0.0 : q.columnReal(5));
}

const char* mealNameOfIndex(int mealIndex) {
  return mealIndex >= 0 && mealIndex <= 4 ? MealNames[mealIndex] : "";
}

}  // namespace

TWeekCellRec TKonDayRec::Cell() const {
  TWeekCellRec c;
  c.Link = Link;
  c.Num1 = MealNo;
  c.Num2 = ShokuShNo;
  c.Servings = Servings;
  c.Photo = Photo;
  return c;
}

bool KonDayPeriodWindow(int Code, TDateTime Now, TDateTime& First, TDateTime& Last) {
  if (Code == 0) return false;
  int back = 7;  // an unknown code: a week back
  for (const TKonDayPeriod& p : KonDayPeriods)
    if (p.Code == Code) back = p.DaysBack;
  First = wholeDay(Now) - back;
  Last = wholeDay(Now) + KonDayPeriodAhead;
  return true;
}

int KonDayFilterSet(db::Table& Table, int Meal, std::string_view ShokuShName, TDateTime First, TDateTime Last) {
  return TableFilterOn(Table, filterText(dayCond(Meal, ShokuShName, First, Last)));
}

int KonDayKikanFilter(db::Table& Table, int Code, int Meal, std::string_view ShokuShName) {
  KonDayKikanView(Table, Code, Meal, ShokuShName);
  return Table.recordCount();
}

void KonDayKikanView(db::Table& Table, int Code, int Meal, std::string_view ShokuShName) {
  TDateTime first = 0, last = 0;
  const bool window = KonDayPeriodWindow(Code, Now(), first, last);
  TableFilterSet(Table, window ? filterText(dayCond(Meal, ShokuShName, first, last)) : std::string());
}

int KonDayFilterAll(db::Table& Table) { return TableFilterOn(Table, ""); }

void KonDayRecRead(db::Table& Table, TKonDayRec& Out) {
  Out = TKonDayRec{};
  if (Table.isEmpty() || Table.eof()) return;
  Out = dayRec(Table.fieldByName(fn::KonLink).asInteger(), Table.fieldByName(fn::ShokuhinCode).asString(),
               Table.fieldByName(fn::KonShubetsu).asString(), Table.fieldByName(fn::Yobi3).asInteger(),
               Table.fieldByName(fn::Memo2).asString(), Table.fieldByName(fn::SakuseiBi).asDateTime());
}

namespace {

int periodRows(db::Table& Table, int Meal, std::string_view ShokuShName, TDateTime First, TDateTime Last,
               std::vector<TKonDayRec>& Out, std::vector<TKonDayHead>* Heads) {
  Out.clear();
  if (Heads) Heads->clear();
  std::vector<db::Value> binds;
  const std::string where = whereSql(dayCond(Meal, ShokuShName, First, Last), binds);
  std::string sql = selectRecSql(Table);
  if (Heads) {
    // The head columns go after the record's, before FROM.
    const std::string from = " FROM " + quoteIdent(Table.tableName());
    sql.insert(sql.size() - from.size(), ", " + quoteIdent(fn::KonMei) + ", " + quoteIdent(fn::KonMjMemo));
  }
  db::Query q(Table.database(), sql + where + " ORDER BY " + quoteIdent(fn::KonLink));
  q.bindAll(binds);
  while (q.step()) {
    Out.push_back(recOfRow(q));
    if (Heads) Heads->push_back(TKonDayHead{q.columnText(6), q.columnText(7)});
  }
  return static_cast<int>(Out.size());
}

}  // namespace

int KonDayPeriodRows(db::Table& Table, int Meal, std::string_view ShokuShName, TDateTime First, TDateTime Last,
                     std::vector<TKonDayRec>& Out) {
  return periodRows(Table, Meal, ShokuShName, First, Last, Out, nullptr);
}

int KonDayPeriodRows(db::Table& Table, int Meal, std::string_view ShokuShName, TDateTime First, TDateTime Last,
                     std::vector<TKonDayRec>& Out, std::vector<TKonDayHead>& Heads) {
  return periodRows(Table, Meal, ShokuShName, First, Last, Out, &Heads);
}

void KonDayRecGet(std::string_view MealName, std::string_view ShokuShName, TKonDayRec& Out, TDateTime Date) {
  Out = TKonDayRec{};
  const int link = KonDayFind(MealName, ShokuShName, Date, konSession().KonKind);
  if (link <= 0) return;
  db::Table& t = KonMasterTable(konSession().KonKind);
  db::Query q(t.database(), selectRecSql(t) + " WHERE " + quoteIdent(fn::KonLink) + " = ?");
  q.bind(1, db::Value(link));
  if (q.step()) Out = recOfRow(q);
}

int KonDayLinkFind(db::Table& Table, int Meal, std::string_view ShokuShName, TDateTime Date) {
  std::vector<db::Value> binds;
  const std::string where = whereSql(dayCond(Meal, ShokuShName, Date, Date), binds);
  db::Query q(Table.database(), "SELECT " + quoteIdent(fn::KonLink) + " FROM " + quoteIdent(Table.tableName()) + where +
                                    " ORDER BY " + quoteIdent(fn::KonLink) + " LIMIT 1");
  q.bindAll(binds);
  return q.step() ? static_cast<int>(q.columnInt(0)) : 0;
}

int KonDayLinkGet(const TKonDayKey& Key) {
  return KonDayLinkFind(KonMasterTable(Key.Kind), AsaYuuIndex(Key.MealText), Key.ShubetsuText, Key.Date);
}

int KonDayShokuShMatrix(int Days, int MealIndex, TDateTime First) {
  const int days = std::max(Days, 0);
  weekData().ShokuShKonMat.assign(dietTypes().ShokuShCache.size(), TShokuShKonRow(static_cast<std::size_t>(std::max(days, ShokuShKonMatMinDays))));
  if (days == 0) return 0;
  std::vector<TKonDayRec> recs;
  KonDayPeriodRows(KonMasterTable(konSession().KonKind), MealIndex + 1, "", First, First + days - 1, recs);
  const double first = wholeDay(First);
  int count = 0;
  for (const TKonDayRec& r : recs) {
    const int t = r.ShokuShNo - 1;
    if (t < 0 || t >= static_cast<int>(dietTypes().ShokuShCache.size()) || dietTypes().ShokuShCache[static_cast<std::size_t>(t)].Name.empty())
      continue;
    const int d = static_cast<int>(wholeDay(r.Date) - first);
    if (d < 0 || d >= days) continue;
    weekData().ShokuShKonMat[static_cast<std::size_t>(t)][static_cast<std::size_t>(d)] = r.Cell();  // a later row wins
    ++count;
  }
  return count;
}

int KonDayShokuShLinks(int MealIndex, std::vector<std::int32_t>& Links, int High, TDateTime Date) {
  const int n = KonDayShokuShMatrix(1, MealIndex, Date);
  if (High < 0) return n;
  if (static_cast<int>(Links.size()) <= High) Links.resize(static_cast<std::size_t>(High) + 1, 0);
  const int last = std::min(High, static_cast<int>(weekData().ShokuShKonMat.size()) - 1);
  for (int t = 0; t <= last; ++t) {
    const TWeekCellRec& c = weekData().ShokuShKonMat[static_cast<std::size_t>(t)][0];
    if (c.Link > 0) Links[static_cast<std::size_t>(t)] = c.Link;
  }
  return n;
}

int KonDayShokuShList(int Days, int MealIndex, TDateTime First) {
  weekData().ShokuShKonList.clear();
  weekData().ShokuShKonListNo.clear();
  const int n = KonDayShokuShMatrix(Days, MealIndex, First);
  const std::size_t width = weekData().ShokuShKonMat.empty() ? static_cast<std::size_t>(ShokuShKonMatMinDays) : weekData().ShokuShKonMat[0].size();
  for (int d = 0; d < Days; ++d)
    for (std::size_t t = 0; t < weekData().ShokuShKonMat.size(); ++t) {
      const TWeekCellRec& c = weekData().ShokuShKonMat[t][static_cast<std::size_t>(d)];
      if (c.Link <= 0) continue;
      TShokuShKonRow row(width);
      row[static_cast<std::size_t>(d)] = c;
      weekData().ShokuShKonList.push_back(std::move(row));
      weekData().ShokuShKonListNo.push_back(static_cast<int>(t) + 1);
    }
  return n;
}

std::vector<TZaiLineRec> KonDayLinesRead(int MealIndex, std::string_view ShokuShName, TDateTime Date) {
  const int link = KonDayFind(mealNameOfIndex(MealIndex), ShokuShName, Date, konSession().KonKind);
  if (link <= 0) return {};
  TZaiFill lines = KonDetailRead(link, konSession().KonKind);
  return lines ? std::move(*lines) : std::vector<TZaiLineRec>{};
}

void KonDayEiyouGet(int MealIndex, std::string_view ShokuShName, TEiyouRec& Out, TDateTime Date) {
  Out.Clear();
  const std::vector<TZaiLineRec> lines = KonDayLinesRead(MealIndex, ShokuShName, Date);
  if (!lines.empty()) ZaiLinesEiyouCal(lines, Out);
}

namespace {

// The statement of one diet type's period load: every master row of the
// window with its lines (a master without lines once, with NULL lines), each
// master's lines together in the order they were stored, masters in the order
// of the day index, which SQLite walks without sorting (readMenus then puts
// the masters in table order).
std::string menusSql(const db::Table& Master, const db::Table& Detail, const std::string& Where) {
  const auto d = [](const char* f) { return "d." + quoteIdent(f); };
  return "SELECT " + recColumnsSql("m.") + ", m." + quoteIdent(fn::KonMei) + ", m." + quoteIdent(fn::KonMjMemo) + ", " +
         d(fn::TourokuBangou) + ", " + d(fn::ShiyouRyou) + ", " + d(fn::ShokuhinCode) + ", " + d(fn::MJNO) + ", " +
         d(fn::F1) + ", f." + quoteIdent(fn::ShisetsuShokuhinMei) + " FROM " + quoteIdent(Master.tableName()) +
         " m LEFT JOIN " + quoteIdent(Detail.tableName()) + " d ON " + d(fn::Link) + " = m." + quoteIdent(fn::KonLink) +
         " LEFT JOIN " + quoteIdent(kd::Fd) + " f ON f." + quoteIdent(fn::ShokuhinCode) + " = " + d(fn::ShokuhinCode) +
         Where + " ORDER BY m." + quoteIdent(fn::SakuseiBi) + ", m." + quoteIdent(fn::ShokuhinCode) + ", m." +
         quoteIdent(fn::KonShubetsu) + ", m." + quoteIdent(fn::KonLink) + ", " + d(fn::TourokuBangou);
}

// The columns of menusSql after the day record's.
// From kAmount on, the columns KonLineFromRow reads, in its order.
enum MenuColumn { kName = 6, kMjMemo, kRowNo, kAmount, kFood, kMjno, kF1, kFoodName };

void readMenus(db::Table& Master, db::Table& Detail, int Kind, const DayCond& Cond, std::vector<TKonDayMenu>& Out) {
  const std::size_t firstMenu = Out.size();
  std::vector<db::Value> binds;
  const std::string where = whereSql(Cond, binds, "m");
  db::Query q(Master.database(), menusSql(Master, Detail, where));
  q.bindAll(binds);
  const std::size_t nameBytes = static_cast<std::size_t>(KonLineNameBytes(Kind));
  std::string text;  // one buffer for the texts of all lines
  TKonDayMenu* menu = nullptr;
  int lines = 0;  // the current menu's, counted past the most it may have
  while (q.step()) {
    const auto link = static_cast<std::int32_t>(q.columnInt(0));
    if (!menu || menu->Rec.Link != link) {
      menu = &Out.emplace_back();
      menu->Rec = recOfRow(q);
      menu->Head = TKonDayHead{q.columnText(kName), q.columnText(kMjMemo)};
      lines = 0;
    }
    if (q.columnIsNull(kRowNo)) continue;  // a master without lines
    if (++lines > ZaiLineMax) {
      // Refused whole, as the menu storage refuses it.
      menu->TooManyLines = true;
      menu->Lines.clear();
      continue;
    }
    if (menu->TooManyLines) continue;
    KonLineFromRow(q, kAmount, nameBytes, text, menu->Lines.emplace_back());
  }
  std::sort(Out.begin() + static_cast<long>(firstMenu), Out.end(),
            [](const TKonDayMenu& a, const TKonDayMenu& b) { return a.Rec.Link < b.Rec.Link; });
}

}  // namespace

int KonDayMenusRead(int Kind, int Meal, const std::vector<std::string>& ShokuShNames, TDateTime First, TDateTime Last,
                    std::vector<TKonDayMenu>& Out) {
  Out.clear();
  db::Table& master = KonMasterTable(Kind);
  db::Table& detail = KonDetailTable(Kind);
  const db::ReadScope read(master.database());
  for (const std::string& name : ShokuShNames) readMenus(master, detail, Kind, dayCond(Meal, name, First, Last), Out);
  return static_cast<int>(Out.size());
}
