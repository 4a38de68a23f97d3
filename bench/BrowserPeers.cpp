/*
 * Describes the two menu masters as data and runs the statements of the two searches. PeerRows in
 * the header builds its SELECT list from a layout, columns first and then edits, so the order of
 * the names fixes the order of the grid's cells and of the browser's controls. PeerDayRows and
 * PeerModuleRows turn each result row into six texts, the column count of PeerList.
 */
#include "bench/BrowserPeers.h"

#include "foundation/text/PMoji.h"
#include "foundation/text/PbasStr.h"

namespace bench {

// The last four edits fill the memo boxes of PeerBrowser and the nine before them its line edits,
// so a new plain field belongs ahead of the memos.
const PeerLayout kPeerDays = {"KDay",
                              "KDays",
                              {"食品ｺ-ﾄﾞ", "作成日", "献立種別", "作成者ｺ-ﾄﾞ", "献立Link"},
                              {"食品ｺ-ﾄﾞ", "献立名", "作成日", "作成者ｺ-ﾄﾞ", "献立種別", "献立種別1", "献立種別2",
                               "材料費", "予備3", "メモ", "メモ１", "献立Ｍｊメモ", "メモ２"}};
const PeerLayout kPeerModules = {"KMoj",
                                 "KMojs",
                                 {"献立Link", "献立名", "献立ｺ-ﾄﾞ"},
                                 {"食品ｺ-ﾄﾞ", "献立名", "献立ｺ-ﾄﾞ", "作成日", "作成者ｺ-ﾄﾞ", "献立種別", "献立種別1",
                                  "献立種別2", "材料費", "メモ", "メモ１", "献立Ｍｊメモ", "メモ２"}};

std::string PeerQuoted(const char* name) { return db::quoteIdent(name); }

bool PeerIsDate(const char* field) { return std::string_view(field) == "作成日"; }

QString PeerText(const db::Query& q, int i) { return q.columnIsNull(i) ? QString() : sj::toQ(q.columnText(i)); }

// The day menus of a diet type in a window of dates, by the date index.
std::vector<QStringList> PeerDayRows(db::Database& d, const std::string& diet, TDateTime first, TDateTime last) {
  db::Query q(d,
              "SELECT \"作成日\", \"食品ｺ-ﾄﾞ\", \"献立種別\", \"献立Ｍｊメモ\", \"作成者ｺ-ﾄﾞ\", \"献立Link\" FROM \"KDay\""
              " WHERE \"作成日\" >= ? AND \"作成日\" < ? AND \"献立種別\" = ? ORDER BY \"献立Link\"");
  // The upper bound is the day after last with "<", so a date with a time of day on the last day
  // still counts: June 3 to 9 reads up to, but not including, June 10.
  q.bind(1, db::Value(first)).bind(2, db::Value(last + 1)).bind(3, db::Value(diet));
  std::vector<QStringList> rows;
  while (q.step())
    rows.push_back({sj::toQ(DateText(2, q.columnReal(0))), PeerText(q, 1), PeerText(q, 2),
                    sj::toQ(JoinAltFields(q.columnText(3), 0)), PeerText(q, 4), QString::number(q.columnInt(5))});
  return rows;
}

// The modules whose name holds a part and whose code starts in a kana row.
std::vector<QStringList> PeerModuleRows(db::Database& d, const std::string& part, const std::string& kanaRow) {
  db::Query q(d,
              "SELECT \"献立名\", \"作成者ｺ-ﾄﾞ\", \"献立Link\", \"作成日\", \"メモ２\", \"献立種別\", \"献立ｺ-ﾄﾞ\""
              " FROM \"KMoj\" ORDER BY \"献立Link\"");
  const std::string row = KanaRowExpand(kanaRow);
  std::vector<QStringList> rows;
  while (q.step()) {
    const std::string name = q.columnText(0);
    // An empty part skips the name test and leaves the choice to the kana row.
    if (!part.empty() && name.find(part) == std::string::npos) continue;
    if (!KanaRowMatch(row, q.columnText(6))) continue;
    rows.push_back({sj::toQ(name), PeerText(q, 1), QString::number(q.columnInt(2)), sj::toQ(DateText(2, q.columnReal(3))),
                    PeerText(q, 4), PeerText(q, 5)});
  }
  return rows;
}

}  // namespace bench
