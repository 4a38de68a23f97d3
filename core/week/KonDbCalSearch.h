// The menu searches of the week unit, a part of KonDbCal.h, which includes it
// (its sources in KonDbCalSearch.cpp). The searches of the module search, the
// day-menu search and the reference of a new day menu. Candidates come from a
// keyword pass over one field; each is then read as a search record and
// tested. Result lists hold one line per menu whose first field is its link.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/KMBKon.h"
#include "foundation/text/Pdate.h"

namespace db {
class Table;
}

// One menu master row as the searches test it.
struct TKonSeRec {
  std::int32_t Link = 0;   // "献立Link"
  ShortStr<8> MealText;    // "食品ｺ-ﾄﾞ"
  ShortStr<30> Name;       // "献立名"
  ShortStr<10> Code;       // "献立ｺ-ﾄﾞ"
  TDateTime Date = 0;      // "作成日"
  ShortStr<10> Author;     // "作成者ｺ-ﾄﾞ"
  ShortStr<100> Memo;      // the start of "メモ"
  Currency Cost;           // "材料費"
  ShortStr<80> Category;   // "献立種別"
  std::int32_t ClassNo = 0;  // "献立種別1"
  ShortStr<40> Photo;      // "メモ２"
  bool operator==(const TKonSeRec&) const = default;
};

void KonSeRecInit(TKonSeRec& Out);
// The row of the link in the table (read past its cursor, which stays where
// it was); the zero record when the link is not there.
void KonSeRecRead(int Link, db::Table& Table, TKonSeRec& Out);
// The same for many links of one table: one statement, prepared once, in one
// read of the file while the reader lives.
class KonSeRecReader {
 public:
  explicit KonSeRecReader(db::Table& Table);
  ~KonSeRecReader();
  KonSeRecReader(const KonSeRecReader&) = delete;
  KonSeRecReader& operator=(const KonSeRecReader&) = delete;
  void Read(int Link, TKonSeRec& Out);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The records of the link lines of a list, in its order (the zero record for
// a link the table lacks): a long list in one pass over the table.
void KonSeRecsRead(db::Table& Table, const std::vector<std::string>& List, std::vector<TKonSeRec>& Out);

// Modules (kind 0) by the parts of a comma-separated name key p0,p1,p2: the
// candidates hold any part in their name; then the first of these passes that
// finds any: the name is p0+p1+p2; it is p0+p2; it holds p0 and p2; it holds
// p2 (an empty part is held by no name). List becomes the lines
// "name,link" found; their number. Without a candidate List is left as the
// keyword pass left it (empty) and the answer is 0.
int MojNameSearch(std::string_view NameKey, std::vector<std::string>& List);

// The first date of the module search form's cleared date window (1990-01-01).
inline constexpr TDateTime KonSearchClearedFirstDate = 32874;
// The module search: candidates hold every category word in "献立種別"; then
// each must match the kana row (KanaRowMatch of its code's first byte), hold
// the name part and the memo part, have the author, cost Low..High (both
// included; High 0: any cost) and a date First..Last as whole days. With
// every condition at its default (row "全", no texts, High 0, First the
// cleared first date, Last today) the candidates are the answer unread.
// List becomes the link lines kept; their number.
int KonSearch(db::Table& Table, std::string_view NamePart, std::string_view CategoryWords, std::string_view KanaRow,
              std::string_view MemoPart, std::string_view Author, Currency Low, Currency High, TDateTime First,
              TDateTime Last, std::vector<std::string>& List);
// The same search, its answer as the records of the modules kept, read in one
// pass over the table; the zero record for a candidate the table lacks.
int KonSearchRecs(db::Table& Table, std::string_view NamePart, std::string_view CategoryWords,
                  std::string_view KanaRow, std::string_view MemoPart, std::string_view Author, Currency Low,
                  Currency High, TDateTime First, TDateTime Last, std::vector<TKonSeRec>& Recs);

// Weekdays of the searches: 1 Monday .. 7 Sunday.
int KonSearchWeekday(TDateTime Date);
// The menus of the table's kind of the window First .. First + Days - 1 (when
// First is above 0), diet type, author and meal text (each when not empty)
// whose structure memo holds every structure word (comma-separated; none:
// any), and of weekday 1..7 when Weekday is not 0, in table order. The
// table's cursor, view and filter stay as they were. List becomes their link
// lines; their number.
int KonFilterSearch(db::Table& Table, std::string_view ShokuShName, std::string_view StructWords, int Weekday,
                    std::vector<std::string>& List, int Days, TDateTime First, std::string_view MealText,
                    std::string_view Author);
// The same search, its answer as the menus' heads (link, date, meal text,
// diet type, author, structure memo and photo; the rest as a fresh record)
// read by the search's own statement, of the table's kind Kind.
int KonFilterSearchHeads(db::Table& Table, std::string_view ShokuShName, std::string_view StructWords, int Weekday,
                         std::vector<TcKon>& Heads, int Days, TDateTime First, std::string_view MealText,
                         std::string_view Author, int Kind);
// The day menus (kind 1) of the meal text and diet type on the weekday of Date,
// from today - 1855 to today - 30 (both included).
int KonDayWeekdaySearch(std::string_view MealText, std::string_view ShokuShName, std::vector<std::string>& List,
                        TDateTime Date);
