// The settings push: the basic information of the facility's row of
// "Ksysmas" goes into the facility's record (Facility.h) and the screens that
// use it (author and dish-class lists, the dish-class tree, bed names, display
// settings and the print colours), and the diet-type names are reloaded. The data module's
// handlers and the basic-information master run it after every change; the
// program runs it once at start-up. Screens receive their part through the
// core's announcements (core/seams/Events.h).
#pragma once
#include "core/data/Facility.h"
#include "platform/db/Table.h"

#include <string>
#include <vector>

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
// "KSysMas"): each setter stores its field of the facility's record and
// writes the file, each getter reads the file into its field and returns it.
// The basic-information master edits them; the weekly table and the editor
// read them first.
inline constexpr const char* SysOptionSection = "KSysMas";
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
