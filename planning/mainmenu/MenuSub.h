// The logic of the main menu (MenuSub): start and activation, the tool
// buttons with the backup, the menu box, the calendar, the home page, the
// appearance editor, the clock and the resource check. The screens of other
// rooms are reached through the entries the program binds at start-up
// (MainMenuEntries); an entry that is not bound does nothing.
#pragma once
#include <functional>
#include <string>

#include "platform/Clock.h"

class TKMenuF;

// --- entries to the screens the main menu opens ---------------------------------------
struct TMainMenuEntries {
  // The weekly menu table window; ReloadDue: the week must be read again
  // even when the table would show it as it was (after a backup).
  std::function<void(bool ReloadDue)> WeekKonShow;
  // The same, with Day as its first day.
  std::function<void(sysclock::TDateTime Day, bool ReloadDue)> WeekKonShowAt;
  std::function<void()> ShowKonMoj;        // the menu-module window
  std::function<void()> ShowSeiBunMas;     // the food composition master
  std::function<void()> ShowShokuShMas;    // the diet-type master, no diet type chosen
  std::function<void()> ShowKonMojMaster;  // the module master browser
  std::function<void()> ShowKonDayMaster;  // the day-menu master browser
  std::function<void()> ShowKSysMas;       // the basic-information master, modally
  std::function<void(int Kind)> KMojDayLoadCall;  // the transfer import, 0 modules, 1 day menus
  std::function<void()> ShowFoodRanking;   // the food ranking, check and print
};
TMainMenuEntries& MainMenuEntries();

// Set after a backup: the next opening of the weekly table reads the week
// again. The opening that passes it on clears it.
extern bool WeekReloadDue;

// The home page's address (setting "Window" / "HomePage"; empty: the picture does nothing).
std::string HomePageAddress();

// --- the routines the form's handlers forward to --------------------------------------
void KMenuInit(TKMenuF& F, const std::string& HelpFileName);
void KMenuActivate(TKMenuF& F);
void SButtonCall(TKMenuF& F, int Tag);
void BackupCall(TKMenuF& F);
void KBoxMenu1Call(TKMenuF& F);
void CalendarInit(TKMenuF& F);
void CalendarDisp(TKMenuF& F);
void MonthDown(TKMenuF& F);
void MonthUp(TKMenuF& F);
void CalendarToday(TKMenuF& F);
void CalendarWeekCall(TKMenuF& F);
void HomePageCall(TKMenuF& F);
void MenuPalCall(TKMenuF& F);
void Timer1Timer(TKMenuF& F);
void SubMenuColorSet(TKMenuF& F);
void ResourceCheck();
// The week loading's question to the main menu; always false.
bool WeekLoadHookStub(int Days, sysclock::TDateTime Date);
