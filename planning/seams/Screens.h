// The main program's own call-ups between its screens: the main menu's items,
// what the weekly table opens, the menu editor's searches, pickers and side
// commands, the food search's ranking. planning/Wiring.cpp installs each;
// one not installed does nothing or answers cancel.
#pragma once
#include "core/records/KMBKon.h"
#include "core/seams/Screens.h"
#include "platform/Clock.h"
#include "platform/Screen.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class KonTree;
class TKEyFm;

// What a day-menu search hands the editor: link 0 is nothing picked.
struct TKEyPicked {
  std::int32_t Link = 0;
  std::string MealText;
  std::string Shubetsu;
  sysclock::TDateTime Date = 0;
};

// What the module search hands a dish slot: link 0 is nothing picked.
struct TMojPicked {
  std::int32_t Link = 0;
  std::string Name;
};

namespace screens {

// --- the main menu -----------------------------------------------------------------------
// The weekly menu table window; reloadDue: the week must be read again even
// when the table would show it as it was (after a backup).
inline Screen<void(bool reloadDue)> weekKonShow{"screens::weekKonShow"};
// The same, with day as its first day.
inline Screen<void(sysclock::TDateTime day, bool reloadDue)> weekKonShowAt{"screens::weekKonShowAt"};
inline Screen<void()> showKonMoj{"screens::showKonMoj"};              // the menu-module window
inline Screen<void()> showSeiBunMas{"screens::showSeiBunMas"};        // the food composition master
// The diet-type master, positioned on the diet type of that name ("" none).
inline Screen<void(const std::string& dietType)> showShokuShMas{"screens::showShokuShMas"};
inline Screen<void()> showKonMojMaster{"screens::showKonMojMaster"};  // the module master browser
inline Screen<void()> showKonDayMaster{"screens::showKonDayMaster"};  // the day-menu master browser
// The resident-list selection form: the caption, the list (on OK the ticked rows),
// the kind (0 modules, 1 day menus), the HTML button, the list loaded as it is,
// the bulk-replacement button. Answers the modal result (1 OK).
inline Screen<int(const std::string& caption, std::vector<std::string>& list, int kind, bool showHtml,
                  bool loadList, bool showBulkReplace)>
    onajimiSelect{"screens::onajimiSelect"};
inline Screen<void()> showKSysMas{"screens::showKSysMas"};            // the basic-information master
// The import, 0 modules, 1 day menus: what it stored first (nothing when its
// form was not accepted).
inline Screen<TImportResult(int kind)> kMojDayLoadCall{"screens::kMojDayLoadCall"};
inline Screen<void()> showFoodRanking{"screens::showFoodRanking"};    // the food ranking, check and print

// --- what the weekly table opens ---------------------------------------------------------
// The new-day-menu wizards on an empty meal cell (meal text, diet type of the
// cell, diet-type name, date): the modal result, 1 go on to the day-menu
// window, 3 back (open nothing), 6 switch to the other wizard. The reference
// wizard, then the dish-slot wizard.
inline Screen<int(const std::string& mealText, const std::string& dietType, const std::string& dietTypeName,
                  sysclock::TDateTime date)>
    kDayNewSanshouCall{"screens::kDayNewSanshouCall"};
inline Screen<int(const std::string& mealText, const std::string& dietType, const std::string& dietTypeName,
                  sysclock::TDateTime date)>
    kDayNewMakeCall{"screens::kDayNewMakeCall"};
// The photo board of the week ("写真貼り付け") on the image folder of the menu
// kind, with the 31 header texts (7 date headers, "朝", "昼", "夕", the 21 cell
// photo paths row by row) and the 21 cell captions: true when photos were set.
inline Screen<bool(const std::string& imageFolder, const std::vector<std::string>& headers,
                   const std::vector<std::string>& captions)>
    konWeekSetImg0Call{"screens::konWeekSetImg0Call"};
// The one-day table by diet type on a meal (0 breakfast .. 2 supper) and a date.
inline Screen<void(int meal, sysclock::TDateTime date)> kShokuShEditCall{"screens::kShokuShEditCall"};
// The diet-type expansion from the current diet type: a diet-type name for its
// master button ("" none), the number of days from date, the first and last
// meal (0 breakfast .. 2 supper).
inline Screen<bool(const std::string& dietTypeName, int days, int mealFrom, int mealTo, sysclock::TDateTime date)>
    kShokuShOpenCall{"screens::kShokuShOpenCall"};
// The ingredient list of a period: the diet-type label ("全食" or the diet
// type), the period's first and last day and meal, and the lines
// "facility food name, used amount, prepared amount".
inline Screen<void(const std::string& title, const TDateMealKey& from, const TDateMealKey& to,
                   const std::vector<std::string>& lines)>
    showZaiList{"screens::showZaiList"};

// --- the menu editor -----------------------------------------------------------------------
// The day-menu search for a diet type (kind, mode): the picked menu.
inline Screen<TKEyPicked(const std::string& shubetsu, int kind, int mode)> daySearchPick{"screens::daySearchPick"};
// The day-menu search preset to a meal and date: the picked menu.
inline Screen<TKEyPicked(const std::string& mealText, sysclock::TDateTime date, int mode)> daySearchAt{
    "screens::daySearchAt"};
// The module search that loads the chosen module into tree: its header (link 0: none).
inline Screen<TcKon(KonTree& tree, int option, int flag)> pickMojTree{"screens::pickMojTree"};
// The module search preset with a dish class ("ご飯類," ...): the picked module.
inline Screen<TMojPicked(const std::string& classKey)> pickMojByClass{"screens::pickMojByClass"};
// The module reference (mode 1 toolbar and lists, 2 photo and recipe) of a link (0: search).
inline Screen<void(TKEyFm& editor, int mode, int link)> mjSousaCall{"screens::mjSousaCall"};
// The editor's side commands that leave it: the resident-module setting of its
// lists, and the module window made from the dish selected in a day menu.
inline Screen<void(TKEyFm& editor)> residentModulesSet{"screens::residentModulesSet"};
inline Screen<void(TKEyFm& editor)> konMojFromNode{"screens::konMojFromNode"};
// The dish-class dialog on a comma list of classes: the new list on OK.
inline Screen<std::optional<std::string>(const std::string& classes)> pickClass{"screens::pickClass"};
// The one-photo picker on the kind's image folder, starting at the current
// name: the chosen picture file (a full CP932 path) on OK.
inline Screen<std::optional<std::string>(int kind, const std::string& folder, const std::string& name)> pickPhoto{
    "screens::pickPhoto"};
// The facility food-name dialog of one food: the new facility name on OK.
inline Screen<std::optional<std::string>(const std::string& code, const std::string& name)> facilityName{
    "screens::facilityName"};

// --- the food search ------------------------------------------------------------------------
// The food ranking in choose mode (mode 3): true with "name,row" of the chosen food.
inline Screen<bool(int mode, std::string& picked)> foodRankingPick{"screens::foodRankingPick"};
// The often-used food editor in its mode that sets what the favourites show.
inline Screen<void()> popularFoodsEdit{"screens::popularFoodsEdit"};

}  // namespace screens
