// Diet types and nutrient items for tests that draw or sum against targets:
// twelve items, the target of item i in field 19 + i of a diet type.
#pragma once
#include <cstdio>
#include <string>

#include "core/records/KMBKonEiyou.h"

inline std::string TwelveItemFile() {
  std::string s = "*** 2\r\n";
  const char* labels[12] = {"ｴﾈﾙ", "蛋白", "脂質", "炭水", "Na", "K", "Ca", "Mg", "P", "Fe", "Zn", "Cu"};
  for (int i = 1; i <= 12; ++i) {
    char line[80];
    std::snprintf(line, sizeof line, "%02d,item%d,%s,g,1,%d,%d,0\r\n", i, i, labels[i - 1], 8 + i, 19 + i);
    s += line;
  }
  return s;
}

// The meal shares of a day in per cent, item i's target itemStep × i, food
// group k's target groupStep × (k + 1).
struct TDietTypeFill {
  const char* asa;
  const char* hiru;
  const char* yuu;
  int itemStep;
  int groupStep;
};

inline TShokuShRow DietTypeRow(int link, const char* name, const char* selection, const TDietTypeFill& fill) {
  TShokuShRow r;
  r.Fields.assign(shokush::FieldCount + 1, std::string());
  r.Fields[shokush::Link] = std::to_string(link);
  r.Fields[shokush::Name] = name;
  r.Fields[shokush::Day] = "100";
  r.Fields[shokush::Asa] = fill.asa;
  r.Fields[shokush::Hiru] = fill.hiru;
  r.Fields[shokush::Yuu] = fill.yuu;
  for (int i = 1; i <= 12; ++i) r.Fields[static_cast<std::size_t>(19 + i)] = std::to_string(fill.itemStep * i);
  for (int k = 0; k < 12; ++k)
    r.Fields[static_cast<std::size_t>(shokush::FirstGroup + k)] = std::to_string(fill.groupStep * (k + 1));
  r.Fields[shokush::SelStr] = selection;
  return r;
}
