// What a killed worker left at some places of the day menus, read through a
// connection of its own (past any cursor's snapshot of the test's own): for
// each place how many menus it holds, the lines of its menu and the content
// of the photo the menu names. The kill tests of the one-day table and the
// palette compare it with the states the command leads to when it runs whole.
#pragma once
#include <QFile>

#include <set>
#include <string>
#include <vector>

#include "core/data/DataFolders.h"
#include "core/records/KMBKon.h"
#include "core/week/KonDbCal.h"
#include "platform/SysPath.h"
#include "platform/db/Database.h"

namespace testtools {

// A day menu's place: diet type, meal and day.
struct KilledPlace {
  std::string diet, meal;
  TDateTime date;
};

struct PlaceLeft {
  int menus = 0;
  std::string lines;  // "code amount;" per line in order
  std::string photo;  // the named file's content, "" for no name, "<missing>"
  bool operator==(const PlaceLeft&) const = default;
};

inline std::string killedFileText(const std::string& path) {
  QFile in(syspath::toQ(path));
  return !path.empty() && in.open(QIODevice::ReadOnly) ? in.readAll().toStdString() : std::string("<missing>");
}

// The places as the data file at Path holds them; Fault names a place with two
// menus and a photo file two menus name.
inline std::vector<PlaceLeft> placesLeft(const std::string& Path, const std::vector<KilledPlace>& Places,
                                         std::string& Fault) {
  db::Database d(Path, {false, 5000});
  std::vector<PlaceLeft> out;
  std::set<std::string> names;
  for (const KilledPlace& p : Places) {
    db::Query q(d, "SELECT \"献立Link\", \"メモ２\" FROM \"KDay\" WHERE \"献立種別\" = ? AND \"食品ｺ-ﾄﾞ\" = ?"
                   " AND \"作成日\" >= ? AND \"作成日\" < ?");
    q.bind(1, db::Value(p.diet)).bind(2, db::Value(p.meal)).bind(3, db::Value(p.date)).bind(4, db::Value(p.date + 1));
    PlaceLeft l;
    while (q.step()) {
      ++l.menus;
      const std::string name = q.column(1).toText();
      if (!name.empty() && !names.insert(name).second) Fault += " " + name + " named twice;";
      l.photo = name.empty() ? std::string() : killedFileText(PhotoFileIn(ImageFolderOfKind(1), name));
      db::Query lines(d, "SELECT \"食品ｺ-ﾄﾞ\", \"使用量\" FROM \"KDays\" WHERE \"Link\" = ? ORDER BY rowid");
      lines.bind(1, db::Value(q.columnInt(0)));
      l.lines.clear();
      while (lines.step()) l.lines += lines.column(0).toText() + " " + lines.column(1).toText() + ";";
    }
    if (l.menus > 1) Fault += " two menus at " + p.diet + " " + p.meal + ";";
    out.push_back(l);
  }
  return out;
}

inline std::string describePlaces(const std::vector<PlaceLeft>& Left) {
  std::string out;
  for (const PlaceLeft& l : Left) out += std::to_string(l.menus) + "[" + l.lines + "]" + l.photo + " ";
  return out;
}

}  // namespace testtools
