// Menu master rows and their lines written straight into a test data file,
// the diet-type list and the food values the sums read: the small fixtures
// of the week, day-menu and search tests.
#pragma once
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/data/FoodIdx.h"
#include "core/data/FoodValueCache.h"
#include "core/records/KMBKonEiyou.h"
#include "platform/db/Database.h"

namespace testtools {

// One master row: the fields to set (by name) and their values.
struct MenuRow {
  std::string meal;
  double date = 0;
  std::string shokuSh;  // "献立種別"
  std::string name;
  std::string code;
  std::string author;
  double cost = 0;
  std::string memo;
  std::string mjMemo;
  int servings = 0;
  std::string photo;
  int classNo = 0;
};

// Appends the row to the master table; its new link.
inline int addMenuRow(db::Database& d, const char* master, const MenuRow& r) {
  auto text = [](const std::string& s) { return s.empty() ? db::Value() : db::Value(s); };
  db::Query q(d, std::string("INSERT INTO ") + db::quoteIdent(master) +
                     " (\"食品ｺ-ﾄﾞ\", \"作成日\", \"献立種別\", \"献立名\", \"献立ｺ-ﾄﾞ\", \"作成者ｺ-ﾄﾞ\", \"材料費\","
                     " \"メモ\", \"献立Ｍｊメモ\", \"予備3\", \"メモ２\", \"献立種別1\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  q.bind(1, text(r.meal)).bind(2, r.date > 0 ? db::Value(r.date) : db::Value()).bind(3, text(r.shokuSh));
  q.bind(4, text(r.name)).bind(5, text(r.code)).bind(6, text(r.author)).bind(7, db::Value(r.cost));
  q.bind(8, text(r.memo)).bind(9, text(r.mjMemo)).bind(10, db::Value(r.servings)).bind(11, text(r.photo));
  q.bind(12, db::Value(r.classNo));
  q.run();
  return static_cast<int>(d.lastInsertRowid());
}

// Lines (food code, grams, ＭＪＮＯ) of a menu.
struct MenuLine {
  std::string code;
  double grams;
  int mjno = 200;
};
inline void addMenuLines(db::Database& d, const char* detail, int link, std::initializer_list<MenuLine> lines) {
  db::Query q(d, std::string("INSERT INTO ") + db::quoteIdent(detail) +
                     " (\"Link\", \"使用量\", \"食品ｺ-ﾄﾞ\", \"ＭＪＮＯ\") VALUES (?, ?, ?, ?)");
  for (const MenuLine& l : lines) {
    q.bind(1, db::Value(link)).bind(2, db::Value(l.grams)).bind(3, db::Value(l.code)).bind(4, db::Value(l.mjno));
    q.run();
    q.reset();
  }
}

// The diet-type list of the given names, in that order.
inline void loadDietTypes(const std::vector<std::string>& names) {
  std::vector<TShokuShRow> rows;
  int link = 1;
  for (const std::string& n : names) {
    TShokuShRow r;
    r.Fields.assign(shokush::FieldCount + 1, std::string());
    r.Fields[shokush::Link] = std::to_string(link++);
    r.Fields[shokush::Name] = n;
    rows.push_back(std::move(r));
  }
  ShokuShCacheLoad(std::move(rows));
}

// A food of the program's food values: items 1 and 2 per 100 g, its group,
// and the exclusion flag.
inline void putFood(const std::string& code, double item1, double item2, int group = 1, int calcFlag = 0) {
  TFoodValues v;
  v.Code = code;
  v.Group = group;
  v.CalcFlag = calcFlag;
  v.Item[1] = item1;
  v.Item[2] = item2;
  foodIndex().FoodValues.Put(v);
}

}  // namespace testtools
