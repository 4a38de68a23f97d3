// Menu searches: by name parts, by the module search's conditions, by the
// day-menu search's conditions and by weekday.
#include <algorithm>
#include <cmath>
#include <functional>

#include "core/data/DM2Fields.h"
#include "core/week/KonDbCalSearch.h"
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

// Takes the number before the first comma, or the whole line when there is none: "123,abc" gives
// 123. Text that is no number gives 0.
int linkOfLine(std::string_view line) {
  const std::size_t comma = line.find(',');
  const auto n = txt::parseInteger(txt::trimSpace(line.substr(0, comma)));
  return n ? static_cast<int>(*n) : 0;
}

std::string sqlText(const db::Query& q, int i) { return q.columnIsNull(i) ? std::string() : q.columnText(i); }

}  // namespace

void KonSeRecInit(TKonSeRec& Out) { Out = TKonSeRec{}; }

namespace {

// The column order is a contract: seRecOfRow and the row test in konSearch read these columns by
// index, from 0 for the link to 10 for the photo. The one-pass read also cuts the text at its last
// " WHERE ", so the condition must stay at the end.
std::string seRecSql(const db::Table& Table) {
  return "SELECT " + quoteIdent(fn::KonLink) + ", " + quoteIdent(fn::ShokuhinCode) + ", " + quoteIdent(fn::KonMei) +
         ", " + quoteIdent(fn::KonCode) + ", " + quoteIdent(fn::SakuseiBi) + ", " + quoteIdent(fn::SakuseishaCode) +
         ", " + quoteIdent(fn::Memo) + ", " + quoteIdent(fn::ZairyouHi) + ", " + quoteIdent(fn::KonShubetsu) + ", " +
         quoteIdent(fn::KonShubetsu1) + ", " + quoteIdent(fn::Memo2) + " FROM " + quoteIdent(Table.tableName()) +
         " WHERE " + quoteIdent(fn::KonLink) + " = ?";
}

// The record of the statement's row (the columns of seRecSql).
void seRecOfRow(const db::Query& q, TKonSeRec& Out) {
  Out.Link = static_cast<std::int32_t>(q.columnInt(0));
  Out.MealText = sqlText(q, 1);
  Out.Name = sqlText(q, 2);
  Out.Code = sqlText(q, 3);
  // A row without a date gets day 0, which a search starting at a later day turns down.
  Out.Date = q.columnIsNull(4) ? 0.0 : q.columnReal(4);
  Out.Author = sqlText(q, 5);
  Out.Memo = sqlText(q, 6);
  Out.Cost = Currency::FromDouble(q.columnIsNull(7) ? 0.0 : q.columnReal(7));
  Out.Category = sqlText(q, 8);
  Out.ClassNo = static_cast<std::int32_t>(q.columnInt(9));
  Out.Photo = sqlText(q, 10);
}

// The record of the link through the statement of seRecSql.
void seRecRead(db::Query& q, int Link, TKonSeRec& Out) {
  // Clearing first means a link that is not in the table leaves the zero record, not the values of
  // the link read before it.
  KonSeRecInit(Out);
  // The statement is used again for link after link, so it is reset before the new value is bound
  // and again once the row has been copied.
  q.reset();
  q.bind(1, db::Value(Link));
  if (q.step()) seRecOfRow(q, Out);
  q.reset();
}

// Up to this many links are read one by one through the key; a longer list
// is read in one pass over the table in the key's order.
constexpr std::size_t kLinksReadByKey = 256;

}  // namespace

// Prepares a statement for this one record. For a series of links, KonSeRecReader keeps one
// statement for all its reads.
void KonSeRecRead(int Link, db::Table& Table, TKonSeRec& Out) {
  db::Query q(Table.database(), seRecSql(Table));
  seRecRead(q, Link, Out);
}

struct KonSeRecReader::Impl {
  explicit Impl(db::Table& Table) : scope(Table.database()), q(Table.database(), seRecSql(Table)) {}
  // Members are built in this order and destroyed in reverse, so the read scope is open before the
  // statement exists and outlives it.
  db::ReadScope scope;
  db::Query q;
};

KonSeRecReader::KonSeRecReader(db::Table& Table) : impl_(std::make_unique<Impl>(Table)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
KonSeRecReader::~KonSeRecReader() = default;
void KonSeRecReader::Read(int Link, TKonSeRec& Out) { seRecRead(impl_->q, Link, Out); }

namespace {

// What the one-pass read tells of each line when it is given a row test.
enum TRowSeen : char { kRowNotFound = 0, kRowTurnedDown = 1, kRowKept = 2 };

// The records of List's links read in one pass over the table in the key's
// order. A row that Keep (when given) turns down, told of the statement's row,
// is not converted further: its record stays the zero one. Seen (with Keep)
// tells of each line whether its row was kept, turned down or not found.
void seRecsReadInOnePass(db::Table& Table, const std::vector<std::string>& List, std::vector<TKonSeRec>& Out,
                         const std::function<bool(const db::Query&)>& Keep, std::vector<char>* Seen) {
  if (Seen) Seen->assign(List.size(), kRowNotFound);
  // Where each link stands in the list (a link listed twice gets its record twice).
  std::vector<std::pair<int, std::size_t>> wanted;
  wanted.reserve(List.size());
  for (std::size_t i = 0; i < List.size(); ++i) wanted.emplace_back(linkOfLine(List[i]), i);
  // Sorting by link lets the list and the table be walked side by side, and brings equal links
  // together. The index in each pair leads back to the line's own place in Out.
  std::sort(wanted.begin(), wanted.end());
  std::string sql = seRecSql(Table);
  // Drops the single-key condition but keeps the columns, so seRecOfRow fits this statement too.
  sql.erase(sql.rfind(" WHERE "));
  const db::ReadScope scope(Table.database());
  db::Query q(Table.database(), sql + " WHERE " + quoteIdent(fn::KonLink) + " BETWEEN ? AND ? ORDER BY " +
                                    quoteIdent(fn::KonLink));
  // Needs a list with at least one line, since front and back are read. Both callers come here
  // only above kLinksReadByKey lines.
  q.bind(1, db::Value(wanted.front().first)).bind(2, db::Value(wanted.back().first));
  auto next = wanted.begin();
  while (next != wanted.end() && q.step()) {
    const int link = static_cast<int>(q.columnInt(0));
    while (next != wanted.end() && next->first < link) ++next;
    if (next == wanted.end() || next->first != link) continue;
    // Asked once per table row, however many lines name its link; the answer then holds for all of
    // them.
    const bool keep = !Keep || Keep(q);
    if (keep) seRecOfRow(q, Out[next->second]);
    for (auto same = next; same != wanted.end() && same->first == link; ++same) {
      // Further lines with the same link copy the converted record instead of reading the columns
      // again.
      if (same != next && keep) Out[same->second] = Out[next->second];
      if (Seen) (*Seen)[same->second] = keep ? kRowKept : kRowTurnedDown;
    }
    while (next != wanted.end() && next->first == link) ++next;
  }
}

}  // namespace

void KonSeRecsRead(db::Table& Table, const std::vector<std::string>& List, std::vector<TKonSeRec>& Out) {
  // Out has one record per line in the order of List; a link that is not found keeps the zero
  // record at its place.
  Out.assign(List.size(), TKonSeRec{});
  // An empty list takes this branch too, which keeps it away from the one-pass read.
  if (List.size() <= kLinksReadByKey) {
    KonSeRecReader reader(Table);
    for (std::size_t i = 0; i < List.size(); ++i) reader.Read(linkOfLine(List[i]), Out[i]);
    return;
  }
  seRecsReadInOnePass(Table, List, Out, nullptr, nullptr);
}

int MojNameSearch(std::string_view NameKey, std::vector<std::string>& List) {
  db::Table& t = KonMasterTable(0);
  if (!t.active()) t.open();
  if (TableCollectByKeywords(t, 1, fn::KonLink, std::string(fn::KonMei) + "," + std::string(NameKey), List) == 0)
    return 0;
  // Parts the key lacks stay empty, and those after the third are not used by the passes below.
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
  // Without the test for empty, a key with no text in the joined parts would match modules that
  // have no name.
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
  // Two names clash only when both begin with a known meal and the meals differ; a name without a
  // meal is let through.
  const auto otherMeal = [&](const std::string& n) {
    const std::string_view meal = mealOf(n);
    return !keyMeal.empty() && !meal.empty() && meal != keyMeal;
  };
  // Ordered from strict to loose. For "夕,一般食,定番" they want the name "夕一般食定番", then "夕定番", then a
  // name holding both "夕" and "定番", and last one holding "定番" that is not named for another meal.
  // The middle part counts in the first pass alone.
  const std::function<bool(const std::string&)> passes[] = {
      [&](const std::string& n) { return nonEmptyEquals(n, p[0] + p[1] + p[2]); },
      [&](const std::string& n) { return nonEmptyEquals(n, p[0] + p[2]); },
      [&](const std::string& n) { return holds(n, p[0]) && holds(n, p[2]); },
      [&](const std::string& n) { return holds(n, p[2]) && !otherMeal(n); },
  };
  std::vector<std::string> found;
  for (const auto& pass : passes) {
    // The name goes in front of the candidate's line, so a result no longer begins with its link
    // and linkOfLine cannot read it.
    for (std::size_t i = 0; i < List.size(); ++i)
      if (pass(names[i])) found.push_back(names[i] + "," + List[i]);
    // The first pass with a hit decides, so looser matches are not mixed in with better ones.
    if (!found.empty()) break;
  }
  List = std::move(found);
  return static_cast<int>(List.size());
}

namespace {

// KonSearch, with the records of the lines kept when Recs is given.
int konSearch(db::Table& Table, std::string_view NamePart, std::string_view CategoryWords, std::string_view KanaRow,
              std::string_view MemoPart, std::string_view Author, Currency Low, Currency High, TDateTime First,
              TDateTime Last, std::vector<std::string>& List, std::vector<TKonSeRec>* Recs) {
  if (!Table.active()) Table.open();
  // The category words choose the candidates; the remaining conditions can only shorten this list.
  TableCollectAllKeywords(Table, 1, fn::KonLink, std::string(fn::KonShubetsu) + "," + std::string(CategoryWords), List);
  const double first = std::floor(First), last = std::floor(Last);
  // True when the form's conditions are all at their cleared values. The candidates are then the
  // answer, and without Recs no record has to be read. Low is left out because it has no effect
  // while High is 0.
  const bool unread = KanaRow == "全" && NamePart.empty() && MemoPart.empty() && Author.empty() && High.Scaled == 0 &&
                      first == KonSearchClearedFirstDate && last == Today();
  if (unread && !Recs) return static_cast<int>(List.size());
  const std::string row = KanaRowExpand(KanaRow);
  // The conditions, on the fields they read.
  const auto passes = [&](const TKonSeRec& r) {
    if (!KanaRowMatch(row, r.Code)) return false;
    if (!NamePart.empty() && !holds(r.Name, NamePart)) return false;
    // The author must be equal as a whole, whereas the name and the memo need only contain their
    // part.
    if (!Author.empty() && r.Author.str() != Author) return false;
    if (!MemoPart.empty() && !holds(r.Memo, MemoPart)) return false;
    // A High of zero or less switches off the cost test, Low included. Otherwise both limits
    // belong to the range.
    if (High.Scaled > 0 && (r.Cost.Scaled < Low.Scaled || r.Cost.Scaled > High.Scaled)) return false;
    // Dropping the time of day makes the last day count in full: 45000.75 still passes when last
    // is 45000.
    const double day = std::floor(r.Date);
    return day >= first && day <= last;
  };
  std::vector<TKonSeRec> recs;
  std::vector<std::string> kept;
  std::vector<TKonSeRec> keptRecs;
  if (!unread && List.size() > kLinksReadByKey) {
    // A row is read whole only when the fields of the conditions keep it.
    std::vector<char> seen;
    recs.assign(List.size(), TKonSeRec{});
    // Fills just the fields that passes will look at, under the same tests. A condition added to
    // passes must have its field filled here as well, or long lists would be judged on an empty
    // value.
    seRecsReadInOnePass(Table, List, recs, [&](const db::Query& q) {
      TKonSeRec r;
      r.Code = sqlText(q, 3);
      r.Date = q.columnIsNull(4) ? 0.0 : q.columnReal(4);
      if (!NamePart.empty()) r.Name = sqlText(q, 2);
      if (!Author.empty()) r.Author = sqlText(q, 5);
      if (!MemoPart.empty()) r.Memo = sqlText(q, 6);
      if (High.Scaled > 0) r.Cost = Currency::FromDouble(q.columnIsNull(7) ? 0.0 : q.columnReal(7));
      return passes(r);
    }, &seen);
    for (std::size_t i = 0; i < List.size(); ++i) {
      // A link missing from the table is judged by its zero record, just as in the short path
      // below, so the outcome does not depend on the length of the list.
      if (seen[i] == kRowTurnedDown || (seen[i] == kRowNotFound && !passes(recs[i]))) continue;
      kept.push_back(List[i]);
      if (Recs) keptRecs.push_back(std::move(recs[i]));
    }
    List = std::move(kept);
    if (Recs) *Recs = std::move(keptRecs);
    return static_cast<int>(List.size());
  }
  KonSeRecsRead(Table, List, recs);
  // Recs is set at this point, since an unread search without it has already returned.
  if (unread) {
    *Recs = std::move(recs);
    return static_cast<int>(List.size());
  }
  for (std::size_t i = 0; i < List.size(); ++i) {
    const std::string& line = List[i];
    const TKonSeRec& r = recs[i];
    if (!passes(r)) continue;
    kept.push_back(line);
    // Lines and records are added together, so entry i of one belongs to entry i of the other.
    if (Recs) keptRecs.push_back(r);
  }
  List = std::move(kept);
  if (Recs) *Recs = std::move(keptRecs);
  return static_cast<int>(List.size());
}

}  // namespace

int KonSearch(db::Table& Table, std::string_view NamePart, std::string_view CategoryWords, std::string_view KanaRow,
              std::string_view MemoPart, std::string_view Author, Currency Low, Currency High, TDateTime First,
              TDateTime Last, std::vector<std::string>& List) {
  return konSearch(Table, NamePart, CategoryWords, KanaRow, MemoPart, Author, Low, High, First, Last, List, nullptr);
}

int KonSearchRecs(db::Table& Table, std::string_view NamePart, std::string_view CategoryWords,
                  std::string_view KanaRow, std::string_view MemoPart, std::string_view Author, Currency Low,
                  Currency High, TDateTime First, TDateTime Last, std::vector<TKonSeRec>& Recs) {
  // The lines are needed only while the search runs; the caller gets the records, in the same
  // order.
  std::vector<std::string> list;
  return konSearch(Table, NamePart, CategoryWords, KanaRow, MemoPart, Author, Low, High, First, Last, list, &Recs);
}

// Shifts DayOfWeek by one place: 2 becomes 1, 7 becomes 6 and 1 becomes 7. The result is not 0,
// which leaves 0 free to mean any weekday in the filter.
int KonSearchWeekday(TDateTime Date) { return (DayOfWeek(Date) + 5) % 7 + 1; }

namespace {

// The rows of KonFilterSearch: each row found, with the columns asked for
// after the link, the date and the structure memo, goes to Row.
void filterSearch(db::Table& Table, std::string_view ShokuShName, std::string_view StructWords, int Weekday, int Days,
                  TDateTime First, std::string_view MealText, std::string_view Author, const std::string& More,
                  const std::function<void(const db::Query&)>& Row) {
  std::string where;
  std::vector<db::Value> binds;
  // Condition and value are added in one step, so the question marks and binds stay in the same
  // order for bindAll.
  auto add = [&](const char* field, const char* op, db::Value v) {
    where += (where.empty() ? " WHERE " : " AND ") + quoteIdent(field) + " " + op + " ?";
    binds.push_back(std::move(v));
  };
  // A First of zero or less sets no date limit, and Days is then ignored.
  if (First > 0) {
    const double first = std::floor(First);
    add(fn::SakuseiBi, ">=", db::Value(first));
    // With First 45000.6 and Days 7 the range runs from 45000 up to but not including 45007. Days
    // of zero or less leaves an empty range and so no rows.
    add(fn::SakuseiBi, "<", db::Value(first + std::max(Days, 0)));  // the last day whole
  }
  if (!ShokuShName.empty()) add(fn::KonShubetsu, "=", db::Value(std::string(ShokuShName)));
  if (!Author.empty()) add(fn::SakuseishaCode, "=", db::Value(std::string(Author)));
  if (!MealText.empty()) add(fn::ShokuhinCode, "=", db::Value(std::string(MealText)));
  const std::vector<std::string> words = KeyListWords(std::string(fn::KonMjMemo) + "," + std::string(StructWords) + ",");
  // The first three columns are fixed because the loop reads the date and the memo by index;
  // columns from More begin at index 3.
  db::Query q(Table.database(), "SELECT " + quoteIdent(fn::KonLink) + ", " + quoteIdent(fn::SakuseiBi) + ", " +
                                    quoteIdent(fn::KonMjMemo) + More + " FROM " + quoteIdent(Table.tableName()) + where +
                                    " ORDER BY " + quoteIdent(fn::KonLink));
  q.bindAll(binds);
  while (q.step()) {
    if (!KeywordsMatch(sqlText(q, 2), words, true)) continue;
    // A row without a date belongs to no weekday, so it drops out once a weekday is asked for.
    if (Weekday != 0 && (q.columnIsNull(1) || KonSearchWeekday(q.columnReal(1)) != Weekday)) continue;
    Row(q);
  }
}

}  // namespace

int KonFilterSearch(db::Table& Table, std::string_view ShokuShName, std::string_view StructWords, int Weekday,
                    std::vector<std::string>& List, int Days, TDateTime First, std::string_view MealText,
                    std::string_view Author) {
  // Each entry is the bare link as text, in ascending link order.
  List.clear();
  filterSearch(Table, ShokuShName, StructWords, Weekday, Days, First, MealText, Author, "",
               [&](const db::Query& q) { List.push_back(std::to_string(q.columnInt(0))); });
  return static_cast<int>(List.size());
}

int KonFilterSearchHeads(db::Table& Table, std::string_view ShokuShName, std::string_view StructWords, int Weekday,
                         std::vector<TcKon>& Heads, int Days, TDateTime First, std::string_view MealText,
                         std::string_view Author, int Kind) {
  Heads.clear();
  // These become columns 3 to 6, and the row function below reads them by those numbers; both must
  // change together.
  const std::string more = ", " + quoteIdent(fn::ShokuhinCode) + ", " + quoteIdent(fn::KonShubetsu) + ", " +
                           quoteIdent(fn::SakuseishaCode) + ", " + quoteIdent(fn::Memo2);
  filterSearch(Table, ShokuShName, StructWords, Weekday, Days, First, MealText, Author, more, [&](const db::Query& q) {
    TcKon& k = Heads.emplace_back();
    // Fields the statement does not select, such as the menu name, keep the values set here, so
    // these heads are not complete records.
    InitMenuRecord(k);
    k.KonLink = static_cast<std::int32_t>(q.columnInt(0));
    k.MakeDate = q.columnIsNull(1) ? 0.0 : q.columnReal(1);
    k.MjMemo = sqlText(q, 2);
    k.MealText = sqlText(q, 3);
    k.KonShubetsu = sqlText(q, 4);
    k.MakerCode = sqlText(q, 5);
    k.Memo2 = sqlText(q, 6);
    // The meal number is derived from the meal text, as in KonDayAppend, and not read from the
    // table.
    k.MealIndex = static_cast<std::int16_t>(AsaYuuIndex(k.MealText));
    k.Kind = static_cast<std::uint8_t>(Kind);
  });
  return static_cast<int>(Heads.size());
}

int KonDayWeekdaySearch(std::string_view MealText, std::string_view ShokuShName, std::vector<std::string>& List,
                        TDateTime Date) {
  const TDateTime today = Today();
  // Date supplies just the weekday; the period hangs on today. With today at 45000 it begins at
  // 43145 and ends before 44971, so the last day searched is 30 days back.
  return KonFilterSearch(KonMasterTable(1), ShokuShName, "", KonSearchWeekday(Date), List, 1826, today - 1855, MealText,
                         "");
}
