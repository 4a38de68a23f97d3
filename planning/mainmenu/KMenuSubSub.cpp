#include "planning/mainmenu/KMenuSubSub.h"

#include "foundation/settings/PUsrToroku.h"

namespace {

constexpr char kPlanningList[] = "週間献立表,献立ﾓｼﾞｭ-ﾙ";
constexpr char kMasterList[] = "食品ﾏｽﾀ-,食種ﾏｽﾀ-,献立Modﾏｽﾀ-,当日献立ﾏｽﾀ-,基本情報";

void call(const std::function<void()>& entry) {
  if (entry) entry();
}

}  // namespace

TMainMenuEntries& MainMenuEntries() {
  static TMainMenuEntries entries;
  return entries;
}

bool WeekReloadDue = false;

void SubMenuListSet(TKMenuHost& F, int N, const std::string& Title, QPoint P) {
  std::string list;
  if (N == 0) list = kPlanningList;
  else if (N == 1 && CheckUseLevel(1)) list = kMasterList;
  if (!list.empty()) F.SubMenu_Pop(Title, list, P);
}

void SubMenuCall(int Item, int SubItem) {
  TMainMenuEntries& e = MainMenuEntries();
  if (Item == 0 && SubItem == 0) {
    if (e.WeekKonShow) {
      const bool reload = WeekReloadDue;
      WeekReloadDue = false;
      e.WeekKonShow(reload);
    }
  } else if (Item == 0 && SubItem == 1) {
    call(e.ShowKonMoj);
  } else if (Item == 1) {
    switch (SubItem) {
      case 0: call(e.ShowSeiBunMas); break;
      case 1: call(e.ShowShokuShMas); break;
      case 2: call(e.ShowKonMojMaster); break;
      case 3: call(e.ShowKonDayMaster); break;
      case 4:
        // The basic information holds the access codes of every level: only
        // the highest level opens it.
        if (CheckUseLevel(3)) call(e.ShowKSysMas);
        break;
      default: break;
    }
  }
}
