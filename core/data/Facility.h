// The facility's record, with the types of its fields. The settings push
// (SysPara.h) fills most of it; the data module, which the push reads, writes
// the author list too, so the record has a header of its own below both.
#pragma once
#include "core/records/EiyouRec.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The display settings of the bed lists.
struct TSysDisplay {
  int BedDisplay = 0;        // "ﾍﾞｯﾄﾞ表示"
  int MealDisplay = 0;       // "朝昼夕表示"
  std::uint32_t GairaiColor = 0;  // "外来ｶﾗ-"
  std::uint32_t NyuuinColor = 0;  // "入院ｶﾗ-"
  std::uint32_t MojiColor = 0;    // "文字ｶﾗ-"
  std::uint32_t NamaeColor = 0;   // "名前ｶﾗ-"
  int CommentDisplay = 0;    // "ｺﾒﾝﾄ表示"
  std::string Comment;       // "ｺﾒﾝﾄ"
  bool operator==(const TSysDisplay&) const = default;
};

// The print and screen colours of the row, by field, in this order: "DpTait",
// "DpTaitSub", "DpTaitK", "DpUsrName", "DpGridTait", "DpH1".."DpH6",
// "DpG1".."DpG10", then "DsG1".."DsG5".
inline constexpr const char* SysColorFields[] = {
    "DpTait", "DpTaitSub", "DpTaitK", "DpUsrName", "DpGridTait", "DpH1", "DpH2", "DpH3", "DpH4",
    "DpH5",   "DpH6",      "DpG1",    "DpG2",      "DpG3",       "DpG4", "DpG5", "DpG6", "DpG7",
    "DpG8",   "DpG9",      "DpG10",   "DsG1",      "DsG2",       "DsG3", "DsG4", "DsG5"};
inline constexpr std::size_t SysPrnColorCount = 21;  // the "Dp" ones
using TSysColors = std::array<std::uint32_t, std::size(SysColorFields)>;

// The facility: the basic information of its row of "Ksysmas" as the program
// holds it, and the options of day-menu making. Owned by core/data. Written by
// the settings push and the basic-information reload (SysParaSet,
// SysInfoReload, SysPara.h), the option setters and getters (SysPara.h), the
// data module (core/data/DM2: the author list as its memo changes), the food
// classes' load (core/menus/KShokuShCal), the basic-information master
// (evaluation/masters/KSysMas: the built-in dish classes, the code list) and
// the charts (evaluation/charts/PChart: the chart limit, the requirement of
// the last chart). Every field holds its start value until its writer has run.
struct TFacility {
  // The bed-name list: an empty first entry, then the first comma field of
  // each line of "ﾍﾞｯﾄ名称"; BedNumbers holds "0", "1", ... beside it. Set by
  // BedNameListSet (the settings push, when the row is there).
  std::vector<std::string> BedNames;
  std::vector<std::string> BedNumbers;
  // The lines of the bed-name memo (BedNameListSet).
  int BedCount = 0;
  // The display settings of the bed lists; set by the settings push when the
  // row is there.
  TSysDisplay SysDisplay;
  // The print and screen colours of the row by SysColorFields; set by the
  // settings push when the row is there.
  TSysColors SysColors{};
  // "PLKonNewMakeMode": how a new day menu starts (0 off, 1 reference, 2 dish
  // slots; -1 none chosen). The four options are the settings file's
  // (section SysOptionSection of SysPara.h), read by their getters and written
  // by their setters.
  int KonNewMakeMode = -1;
  // "PLKonSeChecked": a double click on a module node starts the module search.
  bool KonSeDblClickFlag = false;
  // "PLSanplKonChecked": an empty weekly table offers the sample menus.
  bool SanplKonChecked = false;
  // "PLHPhenkanChecked": the home-page conversion message is shown.
  bool HPhenkanChecked = false;
  // The author list ("献立作成者名簿"): set by the reload (the profile's name
  // first) and by the data module as the memo changes.
  std::vector<std::string> KonMakerList;
  // The dish-class list ("料理分類"): set by the reload; the master's creation
  // starts it with the built-in classes (KonBunruiBuiltIn, KSysMas.h).
  std::vector<std::string> KonBunruiList;
  // The contraindication classes ("メモ１"): "name,food group" or
  // "name,first code,last code", and their names (the first fields); the
  // facility food classes ("メモ２"): class n of "施設食品分類" is line n (from
  // 1). Set by FoodClassListsLoad (core/menus/KShokuShCal.h), which the
  // settings push runs whenever the basic information changes.
  std::vector<std::string> FoodClassLines;
  std::vector<std::string> FoodClassNames;
  std::vector<std::string> FacilityClassNames;
  // The outer limit of the charts in percent ("ChartMxV" of the basic
  // information); 100 until the row is read (ChartMxVRead, PChart.h).
  int ChartMxV = 100;
  // The requirement of the diet type for the meal of the last chart drawn
  // with both (the menu table shows it as its requirement row). Set by the
  // charts (PChart.h) and cleared by the nutrient table.
  TEiyouRec RadarShoyou;
  // The shared code list: the facility's "ｺ-ﾄﾞ" memo split by sections; set by
  // the basic-information master (KSysMas.h) as it reloads its codes.
  std::vector<std::string> SysCodeList;
};
TFacility& facility();

// 1-based position of a dish class in KonBunruiList, 0 when absent; and back.
int BunruiIndex(std::string_view Name);
std::string BunruiName(int N);
