/*
 * Reads, stores, finds and deletes menus, each held as one master row and the detail rows that
 * carry its link; the kind picks the pair of tables. KonRead fetches header and lines together,
 * and the load routines pass the result on to a tree, a grid or a text list. Saving runs the other
 * way: KonSaveFromCtrl turns the control into lines, and the mode sends them to KonUpdate or
 * KonAppend, which write both tables in one transaction. Day menus are looked up by date, meal and
 * diet type. The table cursors are shared with the rest of the program, so most routines seek
 * their row first.
 */
#include "core/menus/KonValFanc.h"

#include <cmath>
#include <exception>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include "core/data/DM2.h"
#include "core/data/DM2Fields.h"
#include "core/data/DM2Schema.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonZaiLine.h"
#include "core/seams/Events.h"
#include "core/seams/MenuTables.h"
#include "foundation/text/PbasStr.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/text/Pdate.h"
#include "platform/db/Database.h"
#include "platform/db/ReadScope.h"
#include "platform/db/Table.h"
#include "platform/Text.h"


namespace {

// Field names of the menu tables (masters and details alike), by their short names here.
constexpr const char* fLink = fn::KonLink;
// In the master tables this column holds the meal text; the column of the same name in the detail
// tables holds the food code (dFood).
constexpr const char* fMeal = fn::ShokuhinCode;
constexpr const char* fDate = fn::SakuseiBi;
constexpr const char* fShubetsu = fn::KonShubetsu;
constexpr const char* fName = fn::KonMei;
constexpr const char* fCode = fn::KonCode;
constexpr const char* fMaker = fn::SakuseishaCode;
constexpr const char* fShubetsu1 = fn::KonShubetsu1;
constexpr const char* fShubetsu2 = fn::KonShubetsu2;
constexpr const char* fCost = fn::ZairyouHi;
constexpr const char* fYobi1 = fn::Yobi1;
constexpr const char* fYobi2 = fn::Yobi2;
constexpr const char* fYobi3 = fn::Yobi3;
constexpr const char* fMemo = fn::Memo;
constexpr const char* fMemo1 = fn::Memo1;
constexpr const char* fMemo2 = fn::Memo2;
constexpr const char* fMjMemo = fn::KonMjMemo;
constexpr const char* fFileName = fn::FileMei;

constexpr const char* dLink = fn::Link;
constexpr const char* dRowNo = fn::TourokuBangou;
constexpr const char* dAmount = fn::ShiyouRyou;
constexpr const char* dFood = fn::ShokuhinCode;
constexpr const char* dMjno = fn::MJNO;
constexpr const char* dF1 = fn::F1;

constexpr const char* fdTable = kd::Fd;
constexpr const char* fdCode = fn::ShokuhinCode;
constexpr const char* fdName = fn::ShisetsuShokuhinMei;

constexpr const char* kBadDayMenu = "ﾃﾞ-ﾀ 不備です登録出来ません";

// Callers may pass a raw kind, so comparisons with 0 or 2 go through this first; a kind of 7, for
// example, is handled as 0.
int normKind(int kind) { return kind == 1 || kind == 2 ? kind : 0; }

// A table registered in menuTables takes precedence over the data module's; with neither there the
// call throws. The table may still be closed: seekLink opens it, other users must do so
// themselves.
db::Table& masterOf(int kind) {
  if (db::Table* m = menuTables().master(normKind(kind))) return *m;
  if (!hasDataModule()) throw KonStoreError("the data module is not there");
  return dataModule().MasterTableOfKind(kind);
}

db::Table& detailOf(int kind) {
  db::Table* own = menuTables().detail(normKind(kind));
  if (!own && !hasDataModule()) throw KonStoreError("the data module is not there");
  db::Table& t = own ? *own : dataModule().DetailTableOfKind(kind);
  // Unlike the master, the detail table is opened here, so callers can use it at once.
  if (!t.active()) t.open();
  return t;
}

// The facility names of module lines are 16 bytes, of day-menu lines 30.
int lineNameBytes(int kind) { return normKind(kind) == 0 ? 16 : 30; }

std::string missingMessage(int link) {
  return txt::format("献立(Link %d)が見つかりません。保存できません。", link);
}

// Moves the master to the row of the link: by the key where the view is in
// link order, else by a search.
bool seekLink(db::Table& m, int link) {
  if (!m.active()) m.open();
  const std::string& idx = m.indexFieldNames();
  // The prefix test accepts an order that begins with the link, since a key search can then use
  // the link alone. An empty index is treated as link order too.
  if (idx.empty() || idx.rfind(fLink, 0) == 0) return m.findKey({db::Value(link)});
  // In any other order, such as one by date, the link is no key of the view and has to be searched
  // for as a field value.
  return m.locate(fLink, {db::Value(link)});
}

// Declared after the transaction of a change: when the change fails, the
// rows being edited are dropped before the transaction rolls back, so that
// putting the cursors back in step never posts them.
class DropEditsOnFailure {
 public:
  // The number of exceptions in flight is noted at construction, so that a guard created while
  // another exception is already unwinding does not take that one for its own failure.
  DropEditsOnFailure(db::Table& master, db::Table* detail)
      : master_(master), detail_(detail), exceptions_(std::uncaught_exceptions()) {}
  ~DropEditsOnFailure() {
    if (std::uncaught_exceptions() <= exceptions_) return;
    try {
      // The detail row is dropped before its master row. An exception from either cancel is
      // swallowed, because one leaving a destructor during unwinding would end the program.
      if (detail_) detail_->cancel();
      master_.cancel();
    } catch (...) {
    }
  }
  DropEditsOnFailure(const DropEditsOnFailure&) = delete;
  DropEditsOnFailure& operator=(const DropEditsOnFailure&) = delete;

 private:
  db::Table& master_;
  db::Table* detail_;
  int exceptions_;
};

// Amounts are stored with four decimals, halves rounded away from zero: 12.34567 becomes 12.3457.
double round4(double v) { return std::round(v * 10000.0) / 10000.0; }

// The stored fields of a menu head, one line each: the field, the member of
// TcKon that holds it and its kind. Reading and writing a head both go down
// this table, so a field is named once for both. The link is numbered by the
// table: it is read, never written.
enum class HeadKind : std::uint8_t { Link, Text, Int, Date, Money };

using HeadMember = std::variant<std::int32_t TcKon::*, TDateTime TcKon::*, Currency TcKon::*, std::string TcKon::*,
                                ShortStr<8> TcKon::*, ShortStr<10> TcKon::*, ShortStr<20> TcKon::*,
                                ShortStr<30> TcKon::*, ShortStr<80> TcKon::*>;

struct HeadField {
  const char* name;
  HeadMember member;
  HeadKind kind;
};

// headFieldNumbers stores its numbers in the order of this table and readHead walks both in step.
// A new stored header field needs just a line here, provided that its member type is one of
// HeadMember's and the master tables have the column.
constexpr HeadField kHeadFields[] = {
    {fLink, &TcKon::KonLink, HeadKind::Link},
    {fMeal, &TcKon::MealText, HeadKind::Text},
    {fName, &TcKon::KonName, HeadKind::Text},
    {fCode, &TcKon::KonCode, HeadKind::Text},
    {fDate, &TcKon::MakeDate, HeadKind::Date},
    {fMaker, &TcKon::MakerCode, HeadKind::Text},
    {fShubetsu, &TcKon::KonShubetsu, HeadKind::Text},
    {fShubetsu1, &TcKon::KonShubetsu1, HeadKind::Int},
    {fShubetsu2, &TcKon::KonShubetsu2, HeadKind::Int},
    {fCost, &TcKon::ZaiCost, HeadKind::Money},
    {fYobi1, &TcKon::Yobi1, HeadKind::Int},
    {fYobi2, &TcKon::Yobi2, HeadKind::Int},
    {fYobi3, &TcKon::Yobi3, HeadKind::Int},
    {fMemo, &TcKon::Memo, HeadKind::Text},
    {fMemo1, &TcKon::Memo1, HeadKind::Text},
    {fMemo2, &TcKon::Memo2, HeadKind::Text},
    {fMjMemo, &TcKon::MjMemo, HeadKind::Text},
    {fFileName, &TcKon::FileName, HeadKind::Text},
};

// Takes the plain field type out of a pointer to a member of TcKon, so that kindHolds can compare
// it.
template <class Member>
struct MemberType;
template <class T>
struct MemberType<T TcKon::*> {
  using type = T;
};

// The member types a kind may hold: a line that pairs a member with the
// wrong kind stops the build.
template <class T>
constexpr bool kindHolds(HeadKind kind) {
  switch (kind) {
    case HeadKind::Link:
    case HeadKind::Int: return std::is_same_v<T, std::int32_t>;
    case HeadKind::Date: return std::is_same_v<T, TDateTime>;
    case HeadKind::Money: return std::is_same_v<T, Currency>;
    // The requires test recognises the ShortStr types by their Capacity member, whatever their
    // length, so a text field may be short or unbounded.
    case HeadKind::Text: return std::is_same_v<T, std::string> || requires { T::Capacity; };
  }
  return false;
}

constexpr bool headKindsFit() {
  for (const HeadField& f : kHeadFields) {
    const bool fits = std::visit(
        [&f](auto member) { return kindHolds<typename MemberType<decltype(member)>::type>(f.kind); }, f.member);
    if (!fits) return false;
  }
  return true;
}
// Evaluated while compiling: a Date line that points at an integer member, for instance, fails
// here and not at run time.
static_assert(headKindsFit());

// The field numbers of the head fields in a master table, found once per
// table (the three masters share one layout, but each is looked up itself).
const std::vector<int>& headFieldNumbers(db::Table& m) {
  static std::unordered_map<std::string, std::vector<int>> numbers;
  // The numbers are kept for the whole run under the table's name, so the column order of a master
  // table must not change while the program runs.
  auto it = numbers.find(m.tableName());
  if (it == numbers.end()) {
    std::vector<int> n;
    for (const HeadField& f : kHeadFields) n.push_back(m.fieldByName(f.name).index());
    it = numbers.emplace(m.tableName(), std::move(n)).first;
  }
  return it->second;
}

void readHead(db::Table& m, TcKon& k) {
  const std::vector<int>& numbers = headFieldNumbers(m);
  std::size_t i = 0;
  for (const HeadField& f : kHeadFields) {
    // The counter advances once per table line, in step with the loop, which is what pairs each
    // number with its field.
    db::Field field = m.field(numbers[i++]);
    std::visit(
        [&](auto member) {
          auto& v = k.*member;
          using T = std::remove_cvref_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::int32_t>) {
            v = field.asInteger();
          } else if constexpr (std::is_same_v<T, TDateTime>) {
            v = field.asDateTime();
          } else if constexpr (std::is_same_v<T, Currency>) {
            v = Currency::FromDouble(field.asFloat());
          } else {
            const db::Value value = field.value();
            // A NULL column is read as empty text, so a header in memory does not distinguish NULL
            // from blank.
            v = value.isNull() ? std::string() : value.toText();
          }
        },
        f.member);
  }
}

// Only sets the field values. The caller must have put the table into append or edit state on the
// right row, and must post afterwards.
void writeHead(db::Table& m, const TcKon& k) {
  for (const HeadField& f : kHeadFields) {
    // The link is the row's own key: a new row gets it from the database, and an existing row
    // keeps it.
    if (f.kind == HeadKind::Link) continue;
    db::Field field = m.fieldByName(f.name);
    std::visit(
        [&](auto member) {
          const auto& v = k.*member;
          using T = std::remove_cvref_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::int32_t>)
            field.setAsInteger(v);
          else if constexpr (std::is_same_v<T, TDateTime>)
            field.setAsDateTime(v);
          else if constexpr (std::is_same_v<T, Currency>)
            field.setAsFloat(v.ToDouble());
          else
            field.setAsString(v);
        },
        f.member);
  }
}

// Detail rows of the lines for the link (inside the caller's transaction).
// They are written in one go: none is read back.
void appendLines(db::Table& d, std::span<const TZaiLineRec> lines, int link) {
  // The order of these names must match the order of the values pushed for each line below; the
  // food name is not among them, as reading joins it in from the food table.
  static const std::string fields = std::string(dLink) + ";" + dAmount + ";" + dFood + ";" + dMjno + ";" + dF1;
  std::vector<std::vector<db::Value>> rows;
  rows.reserve(lines.size());
  for (const TZaiLineRec& z : lines) {
    rows.push_back({db::Value(link), db::Value(round4(z.Amount)), db::Value(z.Code.str()),
                    db::Value(static_cast<long long>(z.MJNO)), db::Value(z.F1.str())});
  }
  d.appendRows(fields, rows);
}

// The lines may be saved: at most ZaiLineMax of them.
bool lineCountFits(std::span<const TZaiLineRec> lines) {
  // Checked by the writing routines before they open a transaction, so a menu with too many lines
  // shows the message and leaves the stored one untouched.
  if (static_cast<int>(lines.size()) > ZaiLineMax) {
    ShowInfoBox(ZaiLineOverflowText);
    return false;
  }
  return true;
}

// The link of the day menu of a date, meal and diet type, by the date value.
// The SQL of a statement run per menu, made once for each table (and variant);
// the connection keeps it prepared.
template <typename Make>
const std::string& statementText(const std::string& key, Make make) {
  // The maker runs only the first time a key is seen, so the key must carry everything that
  // changes the SQL. References to the stored texts stay valid when the map grows.
  static std::unordered_map<std::string, std::string> made;
  auto it = made.find(key);
  if (it == made.end()) it = made.emplace(key, make()).first;
  return it->second;
}

int dayFind(db::Table& m, std::string_view mealText, std::string_view shubetsu, TDateTime date,
            std::string_view resultField, db::Value* result) {
  // The key tells the variants of the statement apart: with a meal, a blank diet type and no
  // result field it is the table name followed by "|m-|".
  const std::string key = m.tableName() + (mealText.empty() ? "|-" : "|m") + (shubetsu.empty() ? "-" : "s") + "|" +
                          (result ? std::string(resultField) : std::string());
  const std::string& sql = statementText(key, [&] {
    // Blank texts are stored as NULL.
    std::string text = "SELECT " + db::quoteIdent(fLink);
    if (result) text += ", " + db::quoteIdent(resultField);
    text += " FROM " + db::quoteIdent(m.tableName()) + " WHERE " + db::quoteIdent(fDate) + " = ?";
    text += " AND " + db::quoteIdent(fMeal) + (mealText.empty() ? " IS NULL" : " = ?");
    text += " AND " + db::quoteIdent(fShubetsu) + (shubetsu.empty() ? " IS NULL" : " = ?");
    // Should several rows match, the one with the lowest link is taken, so repeated lookups agree.
    text += " ORDER BY " + db::quoteIdent(fLink) + " LIMIT 1";
    return text;
  });
  db::Query q(m.database(), sql);
  // A blank text has no placeholder in the SQL, so the bind position moves on only for the texts
  // that are given. With a blank meal the diet type is parameter 2, otherwise 3.
  int p = 1;
  // The time of day is dropped from the date looked for: 45000.75 searches for 45000.
  q.bind(p++, db::Value(std::floor(date)));
  // The text is cut to the column's byte limit, so a longer meal name is looked up in its cut
  // form.
  if (!mealText.empty()) q.bind(p++, db::Value(std::string(cp932::cutBytes(mealText, kd::MenuMealBytes))));
  if (!shubetsu.empty()) q.bind(p++, db::Value(std::string(cp932::cutBytes(shubetsu, kd::MenuKindBytes))));
  if (!q.step()) return 0;
  if (result) *result = q.column(1);
  return static_cast<int>(q.columnInt(0));
}

}  // namespace

db::Database& KonDatabase() { return masterOf(1).database(); }

db::Table& KonMasterTable(int kind) { return masterOf(kind); }

db::Table& KonDetailTable(int kind) { return detailOf(kind); }

int KonLineNameBytes(int kind) { return lineNameBytes(kind); }

// ---------------------------------------------------------------- week grid

void AsaYuuRecordMake(int Day, int MealIndex, std::string_view Text, TAsaYuuRecord& Out) {
  Out = TAsaYuuRecord{};
  Out.MealIndex = MealIndex;
  Out.Day = Day;
  // Both numbers are 1-based. Meal 5 gets its name in the next line but is not valid as a cell,
  // since the grid's meals are 1 to 4.
  Out.Valid = MealIndex >= 1 && MealIndex <= 4 && Day >= 1 && Day <= 7;
  if (MealIndex >= 1 && MealIndex <= 5) Out.MealName = MealNames[MealIndex - 1];
  // Day 1 is the first day of the displayed week, so day 3 gives WeekStartDate + 2. The date is
  // filled in for days out of range as well.
  Out.Date = konSession().WeekStartDate + Day - 1;
  Out.DateText = WeekdayText(101, Out.Date);
  Out.Text = std::string(Text);
}

// ---------------------------------------------------------------- reading

TcKon KonHeadReadTbl(int link, db::Table& m, int kind) {
  TcKon k;
  InitMenuRecord(k);
  // A link that is not there gives the freshly initialised record. Callers detect this by its
  // KonLink, which then differs from the link they asked for.
  if (!seekLink(m, link)) return k;
  readHead(m, k);
  // The meal index is no column of the table; it is derived from the meal text on each read.
  k.MealIndex = static_cast<std::int16_t>(AsaYuuIndex(k.MealText));
  k.Kind = static_cast<std::uint8_t>(kind);
  return k;
}

TcKon KonHeadRead(int link, int kind) { return KonHeadReadTbl(link, masterOf(kind), kind); }

// Expects five columns from First on, in this order: amount, food code, MJNO, F1 and food name.
// Text is one buffer that each textOf call overwrites, so a value has to be copied into the line
// before the next column is read.
void KonLineFromRow(db::Query& q, int First, std::size_t NameBytes, std::string& Text, TZaiLineRec& z) {
  auto textOf = [&](int i) -> const std::string& {
    Text.clear();
    db::appendColumnText(Text, q.stmt(), First + i);
    return Text;
  };
  z.Amount = q.columnIsNull(First) ? 0 : q.columnReal(First);
  z.Code = textOf(1);
  z.MJNO = static_cast<std::int16_t>(q.columnInt(First + 2));
  z.F1 = textOf(3);
  // A name that already fits is copied as it is; just a longer one goes through the cut to the
  // kind's limit.
  if (const std::string& name = textOf(4); name.size() <= NameBytes)
    z.Name = name;
  else
    z.Name = cp932::cutBytes(name, NameBytes);
}

TZaiFill KonDetailRead(int link, int kind) {
  int count = 0;  // every row, those past the limit too
  db::Table& d = detailOf(kind);
  // By the link itself, in the order the rows were written, whatever the
  // detail cursor follows at the moment.
  const std::string& sql = statementText(d.tableName() + "|lines", [&] {
    // The left join keeps a line whose food code is missing from the food table; its name column
    // is then NULL. An inner join would silently lose such a line, and the next save would delete
    // it for good.
    return "SELECT d." + db::quoteIdent(dAmount) + ", d." + db::quoteIdent(dFood) + ", d." + db::quoteIdent(dMjno) +
           ", d." + db::quoteIdent(dF1) + ", f." + db::quoteIdent(fdName) + " FROM " + db::quoteIdent(d.tableName()) +
           " d LEFT JOIN " + db::quoteIdent(fdTable) + " f ON f." + db::quoteIdent(fdCode) + " = d." +
           db::quoteIdent(dFood) + " WHERE d." + db::quoteIdent(dLink) + " = ? ORDER BY d." + db::quoteIdent(dRowNo);
  });
  db::Query q(d.database(), sql);
  q.bind(1, db::Value(link));
  std::vector<TZaiLineRec> lines;
  lines.reserve(32);
  const std::size_t nameBytes = static_cast<std::size_t>(lineNameBytes(kind));
  std::string text;  // one buffer for the texts of all rows
  while (q.step()) {
    // Rows past the limit are still counted but no longer built, so the overflow is noticed
    // without holding them in memory.
    if (++count > ZaiLineMax) continue;
    KonLineFromRow(q, 0, nameBytes, text, lines.emplace_back());
  }
  if (count > ZaiLineMax) {
    ShowInfoBox(ZaiLineOverflowText);
    // No value means that the lines were refused, which differs from an empty list: a menu without
    // lines is a valid result.
    return std::nullopt;
  }
  return lines;
}

TKonMenu KonRead(int link, int kind) {
  // The header and its lines in one read of the file: one state of it, and
  // one begin and end of a read for both statements.
  const db::ReadScope read(masterOf(kind).database());
  TKonMenu m{KonHeadRead(link, kind), {}};
  // A missing header ends the read here, so no lines are fetched for a link without a master row.
  if (m.Head.KonLink == 0) return m;
  TZaiFill lines = KonDetailRead(link, kind);
  if (!lines) {
    // Never hand out a menu cut short: a save of it would drop the rest.
    InitMenuRecord(m.Head);
    return m;
  }
  m.Lines = std::move(*lines);
  // LineCount is not a stored column; it is set from the lines read, so a header read alone by
  // KonHeadRead does not carry it.
  m.Head.LineCount = static_cast<std::int32_t>(m.Lines.size());
  return m;
}

// Beyond the answer, a hit leaves the shared master cursor on the menu's row, and code that works
// on the current row builds on that.
bool KonLocate(int link, int kind) { return seekLink(masterOf(kind), link); }

bool KonFindLink(int link, int kind) { return KonLocate(link, kind); }

void KonLoad2Ctrl(KonTree& tree, int link, int start, TcKon& out, int kind) {
  const TKonMenu m = KonRead(link, kind);
  out = m.Head;
  // The flag is turned round on the way: start 1 is passed on as 0, any other value as 1.
  KonTreeBuild(out, m.Lines, tree, start == 1 ? 0 : 1);
}

void KonLoad2Ctrl(KonStrGrid& grid, int link, int start, TcKon& out, int kind) {
  const TKonMenu m = KonRead(link, kind);
  out = m.Head;
  KonBuf2Grid(grid, start, m.Lines);
}

TcKon KonKindLoad2Tree(KonTree& tree, int link, int kind) {
  TcKon k;
  InitMenuRecord(k);
  // With a link of 0 or below the tree is not touched and the initialised record comes back.
  if (link > 0) KonLoad2Ctrl(tree, link, 1, k, kind);
  return k;
}

TcKon KonLoad2Tree(KonTree& tree, int link, int kind) { return KonKindLoad2Tree(tree, link, kind); }

TcKon KonTextList(int link, int kind, std::vector<std::string>& list) {
  TKonMenu m = KonRead(link, kind);
  KonTextForm(m.Head, m.Lines, list);
  return m.Head;
}

// ---------------------------------------------------------------- writing

void KonHeadWrite(const TcKon& k, int kind) { writeHead(masterOf(kind), k); }

// Changes the header and leaves the lines alone. A link of 0 or below gives false, while a
// positive link whose row has gone throws, so callers have to expect both.
bool KonHeadUpdate(const TcKon& k, int kind) {
  if (k.KonLink <= 0) return false;
  db::Table& m = masterOf(kind);
  db::Transaction tx(m.database());
  DropEditsOnFailure guard(m, nullptr);
  if (!seekLink(m, k.KonLink)) throw KonStoreError(missingMessage(k.KonLink));
  m.edit();
  writeHead(m, k);
  m.post();
  tx.commit();
  return true;
}

void KonDetailAppend(std::span<const TZaiLineRec> lines, int link, int kind) {
  // The routine returns nothing, so the caller learns of a refusal just through the message box on
  // the screen.
  if (!lineCountFits(lines)) return;
  db::Table& d = detailOf(kind);
  db::Transaction tx(d.database());
  DropEditsOnFailure guard(d, nullptr);
  appendLines(d, lines, link);
  tx.commit();
}

void KonDetailRewrite(std::span<const TZaiLineRec> lines, int link, int kind) {
  if (!lineCountFits(lines)) return;
  db::Table& d = detailOf(kind);
  db::Transaction tx(d.database());
  DropEditsOnFailure guard(d, nullptr);
  // Old and new lines change places in one transaction, so a failure in between brings the old
  // ones back. An empty list is allowed and leaves the menu without lines.
  d.deleteWhere(dLink, db::Value(link));
  appendLines(d, lines, link);
  tx.commit();
}

int KonAppend(TcKon& k, std::span<const TZaiLineRec> lines, int kind) {
  if (!lineCountFits(lines)) return 0;
  db::Table& m = masterOf(kind);
  db::Table& d = detailOf(kind);
  // One transaction, taken from the master's database, covers both tables. It relies on master and
  // detail living in the same database; otherwise a failed detail write could leave a header
  // without lines.
  db::Transaction tx(m.database());
  DropEditsOnFailure guard(m, &d);
  m.append();
  writeHead(m, k);
  // Posted before the lines are written, because they need the link that the new row receives
  // here.
  m.post();
  // The link is the new row's key, the auto-increment number just given out;
  // the cursor may stand elsewhere when the new row falls outside its view.
  const int link = static_cast<int>(m.database().lastInsertRowid());
  appendLines(d, lines, link);
  tx.commit();
  // Set only after the commit, so after a failed append the caller's record does not carry the
  // link of a row that was rolled back.
  k.KonLink = link;
  // Sent after the commit, so that listeners which read the modules again find the new row. Day
  // menus send nothing.
  if (normKind(kind) == 0) emit coreEvents().modulesChanged();
  return link;
}

// Returns the record's own link, or 0 when there are too many lines; a link below 1 or without a
// master row throws.
int KonUpdate(TcKon& k, std::span<const TZaiLineRec> lines, int kind) {
  if (!lineCountFits(lines)) return 0;
  if (k.KonLink < 1) throw KonStoreError(missingMessage(k.KonLink));
  db::Table& m = masterOf(kind);
  db::Table& d = detailOf(kind);
  db::Transaction tx(m.database());
  DropEditsOnFailure guard(m, &d);
  // The row of the record's own link, never whatever row happens to be current.
  if (!seekLink(m, k.KonLink)) throw KonStoreError(missingMessage(k.KonLink));
  m.edit();
  writeHead(m, k);
  m.post();
  // Lines are not compared one by one: the old set is deleted and the whole new set appended,
  // which also gives them new row numbers in the order of the list.
  d.deleteWhere(dLink, db::Value(k.KonLink));
  appendLines(d, lines, k.KonLink);
  tx.commit();
  return k.KonLink;
}

namespace {

int saveFilled(TcKon& k, const TZaiFill& lines, int mode, int kind) {
  if (!lines) return 0;  // the fill refused, with its message
  // Mode 1 overwrites the menu of the record's link and mode 2 adds a new one; any other mode
  // stores nothing and gives 0.
  if (mode == 1) return KonUpdate(k, *lines, kind);
  if (mode == 2) return KonAppend(k, *lines, kind);
  return 0;
}

}  // namespace

int KonSaveFromCtrl(TcKon& k, KonTree& tree, int mode, int kind) {
  std::string memo;
  const TZaiFill lines = Ctrl2ZaiBuf(tree, memo);
  if (!lines) return 0;
  // The tree's memo text goes into the header before saving. The grid and list versions below
  // leave MjMemo as the caller set it and drop the memo they get. A refused tree returns earlier,
  // so its header stays unchanged.
  k.MjMemo = memo;
  return saveFilled(k, lines, mode, kind);
}

int KonSaveFromCtrl(TcKon& k, const KonStrGrid& grid, int mode, int kind) {
  std::string memo;
  return saveFilled(k, Ctrl2ZaiBuf(grid, memo), mode, kind);
}

int KonSaveFromCtrl(TcKon& k, const std::vector<std::string>& list, int mode, int kind) {
  std::string memo;
  return saveFilled(k, Ctrl2ZaiBuf(list, memo), mode, kind);
}

int KonRegister(TcKon& k, KonTree& tree, int showMessage, int kind) {
  // Date, meal and diet type together identify a day menu. With one missing, the lookup below
  // could not tell which menu to overwrite.
  if (k.MakeDate < 1 || k.MealText.empty() || k.KonShubetsu.empty()) {
    if (showMessage == 1) ShowInfoBox(kBadDayMenu);
    return 0;
  }
  db::Table& m = masterOf(kind);
  // The outer transaction joins the lookup and the save, so no other writer can slip in a menu for
  // the same position between them. The save opens its own transaction inside this one.
  db::Transaction tx(m.database());
  const int found = KonDayFind(k.MealText, k.KonShubetsu, k.MakeDate, kind);
  // A link the caller left in the record is replaced by the one found for the position: above 0
  // that menu is overwritten, with 0 a new one is added.
  k.KonLink = found;
  const int link = KonSaveFromCtrl(k, tree, found > 0 ? 1 : 2, kind);
  // When the save stored nothing, the outer transaction ends without a commit.
  if (link > 0) tx.commit();
  return link;
}

std::optional<int> KonServingsOf(std::string_view text) {
  const std::string t(txt::trimSpace(text));
  double x = 0;
  // The range test is written negated so that a NaN, for which each comparison is false, is
  // refused too. 12 is accepted, while 12.5, -1 and 40000 are not.
  if (!TryValFloat(t, x) || !(x >= 0 && x <= 32767) || x != std::floor(x)) return std::nullopt;
  return static_cast<int>(x);
}

std::string KonServingsRefusedText(std::string_view text) {
  return "食数は 0 から 32767 までの整数で入力して下さい。\r\n" + std::string(txt::trimSpace(text)) + " は登録しません。";
}

void KonShokusuSet(int kind, int link, std::string_view text) {
  if (link <= 0) return;
  TcKon k = KonHeadRead(link, kind);
  if (k.KonLink == 0) return;
  // The servings are changed in a header just read and the whole header is written back, so the
  // other fields keep their stored values.
  k.Yobi3 = LooseToInt(text);
  KonHeadUpdate(k, kind);
}

// ---------------------------------------------------------------- finding and deleting

int KonDayFind(std::string_view mealText, std::string_view shubetsu, TDateTime date, int kind) {
  return dayFind(masterOf(kind), mealText, shubetsu, date, {}, nullptr);
}

std::string KonDayLookup(std::string_view mealText, std::string_view shubetsu, std::string_view fieldNames,
                         TDateTime date, int kind) {
  db::Table& m = masterOf(kind);
  // Of a list such as "a;b" just the first name is used; without a semicolon the whole text is the
  // name.
  const std::string first(fieldNames.substr(0, fieldNames.find(';')));
  const int col = m.fieldIndex(first);
  // An unknown field name throws, so an empty result means that there is no such day menu or that
  // its field is blank.
  if (col < 0) throw KonStoreError("no field " + first + " in " + m.tableName());
  db::Value v;
  if (dayFind(m, mealText, shubetsu, date, first, &v) == 0) return {};
  return m.fieldText(col, v);
}

bool KonDelete(int link, int kind) {
  db::Table& m = masterOf(kind);
  db::Table& d = detailOf(kind);
  db::Transaction tx(m.database());
  // The seek also places the cursor for deleteRecord below, which removes the current row. Leaving
  // here has changed nothing yet.
  if (link <= 0 || !seekLink(m, link)) return false;
  // The lines go before their header, in the same transaction, so no detail rows are left behind
  // with a link that has no menu.
  d.deleteWhere(dLink, db::Value(link));
  m.deleteRecord();
  tx.commit();
  if (normKind(kind) == 0) emit coreEvents().modulesChanged();
  return true;
}

bool KonCurDelete(int kind) {
  db::Table& m = masterOf(kind);
  if (!m.active()) m.open();
  if (m.isEmpty()) return false;
  // The link is read from the current row and the delete then seeks it again, so both ways of
  // deleting share one path.
  return KonDelete(m.fieldByName(fLink).asInteger(), kind);
}

int KonZaiReplace(int link, int kind, const TKonZaiReplace& r) {
  db::Table& m = masterOf(kind);
  if (!seekLink(m, link)) return 0;
  db::Table& d = detailOf(kind);
  db::Database& dbase = d.database();
  db::Transaction tx(dbase);
  struct Row {
    long long rowid;
    double amount;
  };
  // The matching rows are collected before the first update, so that the changes cannot disturb
  // the query that finds them. The row id then addresses each line exactly, even when a menu holds
  // the same food twice.
  std::vector<Row> rows;
  {
    const std::string sql = "SELECT rowid, " + db::quoteIdent(dAmount) + " FROM " + db::quoteIdent(d.tableName()) +
                            " WHERE " + db::quoteIdent(dLink) + " = ? AND " + db::quoteIdent(dFood) + " = ? ORDER BY " +
                            db::quoteIdent(dRowNo);
    db::Query q(dbase, sql);
    q.bind(1, db::Value(link));
    q.bind(2, db::Value(std::string(cp932::cutBytes(r.SrcCode, kd::LineFoodCodeBytes))));
    while (q.step()) rows.push_back({q.columnInt(0), q.columnIsNull(1) ? 0.0 : q.columnReal(1)});
  }
  // A typed amount and a stored one agree when they agree to two decimals
  // (0.01 g): the stored value went through a single-precision field.
  const std::string update = "UPDATE " + db::quoteIdent(d.tableName()) + " SET " + db::quoteIdent(dFood) + " = ?, " +
                             db::quoteIdent(dAmount) + " = ? WHERE rowid = ?";
  int count = 0;
  for (const Row& row : rows) {
    // A MatchAmount of 0 accepts any amount. Otherwise both are compared in whole hundredths: a
    // stored 12.3000002 and a typed 12.3 both give 1230 and match, while 12.31 gives 1231 and does
    // not.
    if (r.MatchAmount != 0 && std::llround(row.amount * 100.0) != std::llround(r.MatchAmount * 100.0)) continue;
    db::Query q(dbase, update);
    // An empty target code is stored as NULL, so the line stays but has no food.
    q.bind(1, r.DstCode.empty() ? db::Value() : db::Value(std::string(cp932::cutBytes(r.DstCode, kd::LineFoodCodeBytes))));
    // A new amount of 0 means "keep": the line's own amount is written back, rounded to four
    // decimals.
    q.bind(2, db::Value(round4(r.NewAmount != 0 ? r.NewAmount : row.amount)));
    q.bind(3, db::Value(row.rowid));
    count += q.run();
  }
  tx.commit();
  // The updates went past the table object by SQL, so its view is refreshed to show them; without
  // a change this is spared.
  if (count > 0) d.refresh();
  return count;
}

int KonZaiReplaceAll(const std::vector<int>& links, int kind, const TKonZaiReplace& r) {
  db::Database& dbase = detailOf(kind).database();
  // Each menu is found on the master; the master comes back to the row it
  // stood on, so that a browser over it stays on the user's row.
  db::Table& m = masterOf(kind);
  // 0 stands for "no row to return to", when the master is closed or empty.
  const int at = m.active() && !m.isEmpty() ? m.fieldByName(fLink).asInteger() : 0;
  int count = 0;
  {
    // All menus are changed in one transaction around those of the single replacements, so an
    // exception at the tenth menu also undoes the nine before it.
    db::Transaction tx(dbase);
    for (int link : links)
      if (link > 0) count += KonZaiReplace(link, kind, r);
    tx.commit();
  }
  // Done last, since each replacement moves the master cursor to its own menu.
  if (at > 0) seekLink(m, at);
  return count;
}

// ---------------------------------------------------------------- simple menus and day keys

namespace {

// One set for the whole program, indexed by group, meal and column; the meal index runs from 1 to
// 4.
TKaniFlags KaniFlags{};

}  // namespace

TKaniFlags& kaniFlags() { return KaniFlags; }

TKonDayKey KaniKeyMake(std::string_view shokuShName, int kind) {
  TKonDayKey key = KonDayKeyMake(KaniMealText, shokuShName, 0, kind, KaniDate);
  // The key is made with link 0 and the link looked up afterwards; it stays 0 when this diet type
  // has no simple menu yet.
  key.Link = KonDayFind(KaniMealText, shokuShName, KaniDate, kind);
  return key;
}

void KaniFlagsLoad(std::string_view shokuShName, int kind) {
  const std::string s = KonDayLookup(KaniMealText, shokuShName, fMemo1, KaniDate, kind);
  // Without a stored text the flags keep the values they had, so a caller that needs a blank set
  // has to clear them itself.
  if (!s.empty()) KaniStr2Flags(s);
}

std::string KaniFlags2Str() {
  // 3 groups of 8 columns with 4 meals each make 96 characters. Group 1, column 2, meal 3 stands
  // at 1*32 + 2*4 + 3 - 1 = 42.
  std::string s(96, '0');
  for (int g = 0; g < 3; ++g)
    for (int c = 0; c < 8; ++c)
      for (int meal = 1; meal <= 4; ++meal)
        if (KaniFlags[g][meal][c]) s[static_cast<std::size_t>(g * 32 + c * 4 + meal - 1)] = '1';
  return s;
}

void KaniStr2Flags(std::string_view s) {
  for (int g = 0; g < 3; ++g)
    for (int c = 0; c < 8; ++c)
      for (int meal = 1; meal <= 4; ++meal) {
        const std::size_t pos = static_cast<std::size_t>(g * 32 + c * 4 + meal - 1);
        // Every flag is set anew: a text that is too short gives 0 for the missing places, a
        // character other than "1" counts as 0, and anything past 96 characters is ignored.
        KaniFlags[g][meal][c] = pos < s.size() && s[pos] == '1' ? 1 : 0;
      }
}

TKonDayKey KonDayKeyMake(std::string_view mealText, std::string_view shubetsu, int link, int kind, TDateTime date) {
  TKonDayKey key;
  key.Date = date;
  key.MealText = mealText;
  key.MealIndex = static_cast<std::int16_t>(AsaYuuIndex(mealText));
  key.ShubetsuText = shubetsu;
  key.NumberText = IntText(konSession().CurKnjData.KnjLink);
  // Menus of kind 2 belong to a person, so their key text is the current person's link; for the
  // other kinds it is the diet type.
  key.KeyText = normKind(kind) == 2 ? key.NumberText.str() : key.ShubetsuText.str();
  key.Link = link;
  key.Kind = static_cast<std::uint8_t>(kind);
  return key;
}

// Builds the key from the stored header, so date, meal and diet type are those of the row. The
// person is still the session's current one, and NumberText is filled for kind 2 alone, unlike in
// KonDayKeyMake.
TKonDayKey KonDayKeyRead(int link, int kind) {
  const TcKon k = KonHeadRead(link, kind);
  TKonDayKey key;
  key.Date = k.MakeDate;
  key.MealText = k.MealText.str();
  key.ShubetsuText = k.KonShubetsu.str();
  key.MealIndex = k.MealIndex;
  key.Link = k.KonLink;
  key.Kind = static_cast<std::uint8_t>(kind);
  if (normKind(kind) == 2) key.NumberText = IntText(konSession().CurKnjData.KnjLink);
  key.KeyText = normKind(kind) == 2 ? key.NumberText.str() : key.ShubetsuText.str();
  return key;
}
