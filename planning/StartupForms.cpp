// The creators of the long-lived forms, by the class names of the start-up
// steps. A screen that start-up creates adds its line here.
#include "core/data/DM2.h"
#include "core/data/FoodIdx.h"
#include "core/data/SysPara.h"
#include "core/exchange/KonTensou.h"
#include "core/menus/KDumy.h"
#include "core/menus/KMBKon.h"
#include "core/menus/KShokuShCal.h"
#include "core/menus/KonDbCal.h"
#include "evaluation/charts/PChart.h"
#include "planning/KkonNewMake.h"
#include "planning/editor/KMojNewMake.h"
#include "planning/editor/KonAction.h"
#include "planning/editor/KonMoj.h"
#include "planning/editor/Konday.h"
#include "planning/Ortalin.h"

#include "foundation/basic/Pbasic.h"
#include "foundation/text/QtSjis.h"

#include <QLabel>
#include <QMainWindow>

namespace {

// Stands in for the main menu until it is built: the main window of the
// program, titled with the product title; closing it ends the program.
class TStandInMenuF : public QMainWindow {
 public:
  TStandInMenuF() {
    setObjectName(QStringLiteral("KMenuF"));
    setWindowTitle(sj::toQ(AppTitle));
    auto* title = new QLabel(sj::toQ(AppTitle), this);
    title->setObjectName(QStringLiteral("TitleLabel"));
    title->setAlignment(Qt::AlignCenter);
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 14);
    f.setBold(true);
    title->setFont(f);
    setCentralWidget(title);
    resize(800, 600);
  }
};

// The core's units that stand on one another meet here: the push of the basic
// information reloads the conversion's food classes, and the week's transfer
// command packs through the collections.
void CoreLinksInstall() {
  SysParaHooks().FoodClassListsLoad = [](db::Table& Ksysmas) { FoodClassListsLoad(Ksysmas); };
  konWeekSelHooks().packSelected = [](const std::vector<std::string>& Ticked) {
    return KonPackSelected(Ticked, KonKind, 0) == TPackResult::Made;
  };
}

}  // namespace

std::map<std::string, TFormCreator> StartupFormCreators() {
  return {
      {"TKMenuF", [] { return MakeLiveForm<TStandInMenuF>(); }},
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
      {"TKkonNewMakeF", [] { return MakeLiveForm<TKkonNewMakeF>(); }},
      // The tree helpers' node-name input is installed as the holder is made.
      {"TKonActionF", [] { return MakeLiveForm<TKonActionF>(); }},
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
