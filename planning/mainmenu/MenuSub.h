// The logic of the main menu (MenuSub): start and activation, the tool
// buttons with the backup, the menu box, the calendar, the home page, the
// appearance editor, the clock and the resource check. The screens of other
// rooms are reached through the entries the program binds at start-up
// (planning/seams/Screens.h).
#pragma once
#include <QCursor>
#include <string>

#include "planning/mainmenu/KMenuSubSub.h"
#include "platform/Clock.h"

// The home page's address (setting "Window" / "HomePage"; empty: the picture does nothing).
std::string HomePageAddress();

// --- the routines the form's handlers forward to --------------------------------------
void KMenuInit(TKMenuHost& F, const std::string& HelpFileName);
void KMenuActivate(TKMenuHost& F);
void SButtonCall(TKMenuHost& F, int Tag);
void BackupCall(TKMenuHost& F);
void KBoxMenu1Call(TKMenuHost& F);
void CalendarInit(TKMenuHost& F);
void CalendarDisp(TKMenuHost& F);
void MonthDown(TKMenuHost& F);
void MonthUp(TKMenuHost& F);
void CalendarToday(TKMenuHost& F);
void CalendarWeekCall(TKMenuHost& F);
void HomePageCall(TKMenuHost& F);
void MenuPalCall(TKMenuHost& F);
void Timer1Timer(TKMenuHost& F);
void SubMenuColorSet(TKMenuHost& F);
void ResourceCheck();
// The week loading's question to the main menu; always false.
bool WeekLoadHookStub(int Days, sysclock::TDateTime Date);
