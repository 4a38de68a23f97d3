// The settings push: the basic information of the facility's row of
// "Ksysmas" goes into the globals and the screens that use it (author and
// dish-class lists, the dish-class tree, bed names, display settings and the
// print colours), and the diet-type names are reloaded. The data module's
// handlers and the basic-information master run it after every change; the
// program runs it once at start-up. Screens receive their part through the
// core's announcements (core/seams/Events.h).
#pragma once
#include "platform/db/Table.h"

#include <array>
#include <cstdint>
#include <string>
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

// The bed-name list: an empty first entry, then the first comma field of each
// line of "ﾍﾞｯﾄ名称"; BedNumbers holds "0", "1", ... beside it.
extern std::vector<std::string> BedNames;
extern std::vector<std::string> BedNumbers;
extern int BedCount;  // the lines of the memo
extern TSysDisplay SysDisplay;

// The print and screen colours of the row, by field, in this order: "DpTait",
// "DpTaitSub", "DpTaitK", "DpUsrName", "DpGridTait", "DpH1".."DpH6",
// "DpG1".."DpG10", then "DsG1".."DsG5".
inline constexpr const char* SysColorFields[] = {
    "DpTait", "DpTaitSub", "DpTaitK", "DpUsrName", "DpGridTait", "DpH1", "DpH2", "DpH3", "DpH4",
    "DpH5",   "DpH6",      "DpG1",    "DpG2",      "DpG3",       "DpG4", "DpG5", "DpG6", "DpG7",
    "DpG8",   "DpG9",      "DpG10",   "DsG1",      "DsG2",       "DsG3", "DsG4", "DsG5"};
inline constexpr std::size_t SysPrnColorCount = 21;  // the "Dp" ones
using TSysColors = std::array<std::uint32_t, std::size(SysColorFields)>;
extern TSysColors SysColors;

using TLines = std::vector<std::string>;


// The bed names and numbers of a memo.
void BedNameListSet(const std::string& Memo);

// SysParaSet: the push from the current row of "Ksysmas" (the data module's
// when no table is given; nothing of the row when there is none).
void SysParaSet();
void SysParaSet(db::Table& Ksysmas);

// ShokuShNameListSet: the diet types read again (the current one keeps its
// place), ShokuShCount and ShokuShNames refilled in table order, and the
// day-menu search's diet-type combo given the names. With no diet type the
// combos keep what they show.
void ShokuShNameListSet();
// The combo part alone (after the cache was read elsewhere).
void ShokuShNameCombosSet();

// The basic information read again without its master: the diet-type names,
// the author list (the profile's name first when the list lacks it), the
// dish-class list, then SysParaSet. The program installs it as the data
// module's reload until the basic-information master takes over.
void SysInfoReload();
// Listens to the data module: SysInfoReload when the basic information is to
// be read again, ShokuShNameCombosSet when the diet types changed.
void SysParaListen();

// The options of day-menu making, kept in the settings file (section
// "KSysMas"): each setter stores its global and writes the file, each getter
// reads the file into its global and returns it. The basic-information
// master edits them; the weekly table and the editor read them first.
inline constexpr const char* SysOptionSection = "KSysMas";
extern int KonNewMakeMode;       // "PLKonNewMakeMode": how a new day menu starts (0 off, 1 reference, 2 dish slots; -1 none chosen)
extern bool KonSeDblClickFlag;   // "PLKonSeChecked": a double click on a module node starts the module search
extern bool SanplKonChecked;     // "PLSanplKonChecked": an empty weekly table offers the sample menus
extern bool HPhenkanChecked;     // "PLHPhenkanChecked": the home-page conversion message is shown
int KonNewMakeModeGet();
void KonNewMakeModeSet(int Mode);
bool KonSeCheckedGet();
void KonSeCheckedSet(bool On);
bool SanplKonCheckedGet();
void SanplKonCheckedSet(bool On);
bool HPhenkanCheckedGet();
void HPhenkanCheckedSet(bool On);

// Hooks of the diet-type card print: no meal counts and no extra lines.
int PrintMealCountGet(int Meal, double Date);
void PrintCardLinesAdd(const std::string& DietType, int Card, TLines& Lines);
