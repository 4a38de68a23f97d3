// The creators of the long-lived forms, by the class names of the start-up
// steps. A screen that start-up creates adds its line here.
#include "core/data/DM2.h"
#include "core/data/FoodIdx.h"
#include "core/data/SysPara.h"
#include "core/exchange/KonTensou.h"
#include "core/menus/KDumy.h"
#include "core/records/KMBKon.h"
#include "core/menus/KShokuShCal.h"
#include "core/week/KonDbCal.h"
#include "evaluation/charts/PChart.h"
#include "planning/KMojDayLoad.h"
#include "planning/KkonNewMake.h"
#include "planning/Ortalin.h"
#include "planning/editor/EditorPicks.h"
#include "planning/editor/KMojNewMake.h"
#include "planning/editor/KonAction.h"
#include "planning/editor/KonMoj.h"
#include "planning/editor/Konday.h"
#include "planning/mainmenu/KMenu.h"
#include "planning/mainmenu/MenuSub.h"
#include "planning/mainmenu/PSmenuPal.h"
#include "planning/mainmenu/ShowModal2.h"
#include "planning/pickers/ImgSelOne.h"
#include "planning/pickers/kBunrui.h"
#include "planning/pickers/kSeShoKu.h"
#include "planning/pickers/kSnameHenkou.h"
#include "planning/week/Week.h"
#include "planning/week/WeekKon.h"

#include "foundation/basic/Pbasic.h"
#include "foundation/text/QtSjis.h"


namespace {

// The core's units that stand on one another meet here: the push of the basic
// information reloads the conversion's food classes, and the week's transfer
// command packs through the collections.
void CoreLinksInstall() {
  SysParaHooks().FoodClassListsLoad = [](db::Table& Ksysmas) { FoodClassListsLoad(Ksysmas); };
  konWeekSelHooks().packSelected = [](const std::vector<std::string>& Ticked) {
    return KonPackSelected(Ticked, KonKind, 0) == TPackResult::Made;
  };
}

// The screens the main menu opens, by its entries.
void MainMenuEntriesBind() {
  MainMenuEntries().KMojDayLoadCall = [](int Kind) { KMojDayLoadCall(Kind, 0, 0, 0); };
  MainMenuEntries().ShowKonMoj = [] { ShowKonMoj(); };
  // After a backup the grid may show tables that were closed and opened again:
  // the next showing reloads, whatever day it is asked for.
  MainMenuEntries().WeekKonShow = [](bool ReloadDue) {
    if (ReloadDue) WeekNoReload = false;
    WeekKonShow();
  };
  MainMenuEntries().WeekKonShowAt = [](sysclock::TDateTime Day, bool ReloadDue) {
    if (ReloadDue) WeekOpenDate = 0;
    WeekKonShowAt(Day);
  };
}

// The editor's panes pick classes, photos and facility names through the pickers.
void EditorPicksBind() {
  EditorPicks().PickClass = [](const std::string& Classes) -> std::optional<std::string> {
    std::string picked = ShowBunruiEdit(Classes);
    if (picked == Classes) return std::nullopt;  // cancelled, or nothing changed
    return picked;
  };
  EditorPicks().PickPhoto = [](int, const std::string& Folder,
                               const std::string& Name) -> std::optional<std::string> {
    std::string path;
    if (!PhotoPick(Folder, Name, 1, path)) return std::nullopt;
    return path;
  };
  EditorPicks().FacilityName = [](const std::string& Code, const std::string&) -> std::optional<std::string> {
    const int i = FoodIdxOfCode(Code);
    if (i < 0 || i >= FoodIdxCount) return std::nullopt;
    TFoodIdxRec entry = FoodIdx[static_cast<std::size_t>(i)];
    if (!SnameHenkouAsk(entry)) return std::nullopt;
    return entry.FacilityName.str();
  };
}

}  // namespace

std::map<std::string, TFormCreator> StartupFormCreators() {
  return {
      {"TKMenuF",
       [] {
         MainMenuEntriesBind();
         return MakeLiveForm<TKMenuF>();
       }},
      {"TDM2",
       [] {
         FoodIdxHooksInstall();  // the food index is built with the module and kept in step with the food table
         SysInfoHooksInstall();  // every change of the basic information is pushed on
         // The charts' limit is read again with the rest of the basic information.
         DM2ScreenHooks().SysMasReload = [] {
           SysInfoReload();
           ChartMxVRead();
         };
         CoreLinksInstall();
         TLiveForm module = MakeLiveForm<TDM2>();
         SysInfoReload();  // the lists and the print colours are there before any screen is used
         ChartMxVRead();
         // The options of day-menu making, read before the weekly table is made.
         KonNewMakeModeGet();
         KonSeCheckedGet();
         SanplKonCheckedGet();
         HPhenkanCheckedGet();
         return module;
       }},
      // The holder of the work trees lives for the whole run on its own; start-up
      // only makes it.
      {"TKDumyF",
       [] {
         TLiveForm f;
         f.object = std::shared_ptr<void>(&KDumyF(), [](void*) {});
         return f;
       }},
      {"TWeekKonF", [] { return MakeLiveForm<TWeekKonF>(); }},
      {"TKkonNewMakeF", [] { return MakeLiveForm<TKkonNewMakeF>(); }},
      // The tree helpers' node-name input is installed as the holder is made.
      {"TKonActionF", [] { return MakeLiveForm<TKonActionF>(); }},
      {"TPSMenuPalF", [] { return MakeLiveForm<TPSMenuPalF>(); }},
      {"TShowModal2F",
       [] {
         TLiveForm f;
         f.object = std::shared_ptr<TShowModal2F>(new TShowModal2F, [](TShowModal2F* b) {
           if (ShowModal2F == b) ShowModal2F = nullptr;
           delete b;
         });
         ShowModal2F = static_cast<TShowModal2F*>(f.object.get());
         f.widget = ShowModal2F;
         return f;
       }},
      // The pickers: the food search also answers the tree helpers' food picks.
      {"TkSnameHenkouF", [] { return MakeLiveForm<TkSnameHenkouF>(); }},
      {"TkBunruiF",
       [] {
         EditorPicksBind();
         return MakeLiveForm<TkBunruiF>();
       }},
      {"TkSeShoKuF",
       [] {
         kSeShoKuHooksInstall();
         return MakeLiveForm<TkSeShoKuF>();
       }},
      {"TImgSelOneF", [] { return MakeLiveForm<TImgSelOneF>(); }},
      {"TKMojNewMakeF",
       [] {
         // The editor's windows and this dialog are shown through the dialog service.
         KMojNewMakeInstall();
         KonMojInstall();
         KondayInstall();
         return MakeLiveForm<TKMojNewMakeF>();
       }},
  };
}
