// The creators of the long-lived forms, by the class names of the start-up
// steps. A screen that start-up creates adds its line here; the record of the
// forms the program finds by name is TResidentForms (seams/ResidentForms.h).
#include "core/data/DM2.h"
#include "core/data/SysPara.h"
#include "core/menus/KDumy.h"
#include "core/records/KMBKon.h"
#include "evaluation/charts/PChart.h"
#include "evaluation/foods/KZaiList.h"
#include "evaluation/foods/KseShoEd.h"
#include "evaluation/masters/KShokuShMas.h"
#include "evaluation/masters/KSysMas.h"
#include "evaluation/tables/KEiyouDay.h"
#include "evaluation/tables/KeiyouDispsel.h"
#include "planning/KkonNewMake.h"
#include "planning/Ortalin.h"
#include "planning/editor/KMojNewMake.h"
#include "planning/editor/KOnajimiEd.h"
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
#include "planning/search/kSeKon.h"
#include "planning/search/kSeKonDay.h"
#include "planning/seams/ResidentForms.h"
#include "planning/week/Week.h"
#include "planning/week/WeekKon.h"

#include "foundation/basic/Pbasic.h"
#include "foundation/text/QtSjis.h"

namespace {

// A form that its creator names in TResidentForms: the creator sets the field,
// and the deleter clears it, while it is still this form's, before it frees
// the form.
template <class F>
TLiveForm MakeResidentForm(F* TResidentForms::*Field) {
  TLiveForm f;
  f.object = std::shared_ptr<F>(new F, [Field](F* form) {
    if (residentForms().*Field == form) residentForms().*Field = nullptr;
    delete form;
  });
  residentForms().*Field = static_cast<F*>(f.object.get());
  f.widget = residentForms().*Field;
  return f;
}

}  // namespace

std::map<std::string, TFormCreator> StartupFormCreators() {
  return {
      {"TKMenuF", [] { return MakeLiveForm<TKMenuF>(); }},
      {"TDM2",
       [] {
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
      // Never shown: each day table is a form of its own. The standard choice
      // of displayed nutrients saved in an earlier run holds from the start.
      {"TKEiyouDayF",
       [] {
         EiKoumokuStdRead();
         return MakeLiveForm<TKEiyouDayF>();
       }},
      {"TKonActionF", [] { return MakeLiveForm<TKonActionF>(); }},
      {"TPSMenuPalF", [] { return MakeLiveForm<TPSMenuPalF>(); }},
      {"TShowModal2F", [] { return MakeResidentForm(&TResidentForms::ShowModal2F); }},
      // The masters of the facility.
      {"TKSysMasF", [] { return MakeResidentForm(&TResidentForms::KSysMasF); }},
      {"TKShokuShMasF", [] { return MakeLiveForm<TKShokuShMasF>(); }},
      // The pickers.
      {"TkSnameHenkouF", [] { return MakeLiveForm<TkSnameHenkouF>(); }},
      {"TkBunruiF", [] { return MakeLiveForm<TkBunruiF>(); }},
      // The food masters: the ranking editor lives for the run; the list's
      // own instance is never shown (each opening makes one).
      {"TKseShoEdF", [] { return MakeLiveForm<TKseShoEdF>(); }},
      {"TKZaiListF", [] { return MakeLiveForm<TKZaiListF>(); }},
      {"TkSeShoKuF", [] { return MakeLiveForm<TkSeShoKuF>(); }},
      {"TImgSelOneF", [] { return MakeLiveForm<TImgSelOneF>(); }},
      // The searches.
      {"TkSeKonF", [] { return MakeLiveForm<TkSeKonF>(); }},
      {"TkSeKonDayF", [] { return MakeLiveForm<TkSeKonDayF>(); }},
      {"TKOnajimiEdF", [] { return MakeLiveForm<TKOnajimiEdF>(); }},
      {"TKMojNewMakeF",
       [] {
         return MakeLiveForm<TKMojNewMakeF>();
       }},
  };
}
