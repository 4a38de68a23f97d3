/*
 * Chooses the sub-menu list of a main menu item and opens the screen behind a chosen entry.
 * SubMenuListSet passes the list to the host's SubMenu_Pop, and the click in it comes back to
 * SubMenuCall as two numbers counted from 0. The order of the names in the lists must therefore
 * match the branches there.
 */
#include "planning/mainmenu/KMenuSubSub.h"

#include "foundation/basic/KeypadAsk.h"
#include "foundation/settings/PUsrToroku.h"
#include "planning/seams/Screens.h"
#include "planning/week/Week.h"

namespace {

constexpr char kPlanningList[] = "週間献立表,献立ﾓｼﾞｭ-ﾙ";
constexpr char kMasterList[] = "食品ﾏｽﾀ-,食種ﾏｽﾀ-,献立Modﾏｽﾀ-,当日献立ﾏｽﾀ-,基本情報";


}  // namespace


void SubMenuListSet(TKMenuHost& F, int N, const std::string& Title, QPoint P) {
  std::string list;
  if (N == 0) list = kPlanningList;
  else if (N == 1 && CheckUseLevel(1)) list = kMasterList;
  if (!list.empty()) F.SubMenu_Pop(Title, list, P);
}

void SubMenuCall(int Item, int SubItem) {
  if (Item == 0 && SubItem == 0) {
    if (screens::weekKonShow.installed()) {
      // Cleared before the screen is shown, so a reload requested meanwhile stays due for the next
      // showing.
      const bool reload = weekView().WeekReloadDue;
      weekView().WeekReloadDue = false;
      screens::weekKonShow(reload);
    }
  } else if (Item == 0 && SubItem == 1) {
    screens::showKonMoj();
  } else if (Item == 1) {
    switch (SubItem) {
      case 0: screens::showSeiBunMas(); break;
      case 1: screens::showShokuShMas(""); break;
      case 2: screens::showKonMojMaster(); break;
      case 3: screens::showKonDayMaster(); break;
      case 4:
        // The basic information holds the access codes of every level: only
        // the highest level opens it.
        if (CheckUseLevel(3)) screens::showKSysMas();
        break;
      default: break;
    }
  }
}
