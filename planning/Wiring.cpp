// Every entry of core/seams, foundation/seams and planning/seams/Screens.h that has
// its screen, one line each; what is still unbound is listed by the wiring's
// test with the screen that will fill it.
#include "planning/Wiring.h"

#include "core/data/FoodIdx.h"
#include "core/data/SysPara.h"
#include "core/exchange/KonTensou.h"
#include "core/menus/KShokuShCal.h"
#include "core/seams/Events.h"
#include "core/seams/Screens.h"
#include "evaluation/charts/PChart.h"
#include "evaluation/foods/KSeiBunMas.h"
#include "evaluation/foods/KSeibunGrpEd.h"
#include "evaluation/foods/KZaiList.h"
#include "evaluation/foods/KseShoEd.h"
#include "evaluation/masters/KEiyuouG.h"
#include "evaluation/masters/KShokuShMas.h"
#include "evaluation/masters/KSysMas.h"
#include "evaluation/reports/KonPrin.h"
#include "evaluation/tables/KEiyouDay.h"
#include "evaluation/tables/KEiyouSant.h"
#include "evaluation/tables/KEiyouWeek.h"
#include "evaluation/tables/KeiyouDispsel.h"
#include "forms/CoreForms.h"
#include "forms/KMemEdit.h"
#include "forms/KtensouNameSetF.h"
#include "forms/P_Keytable.h"
#include "foundation/text/Pdate.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/seams/Screens.h"
#include "planning/browsers/KMojDayLoad.h"
#include "planning/SPelusys.h"
#include "planning/diettypes/KShokuShEdit.h"
#include "planning/diettypes/KShokuShOpen.h"
#include "planning/seams/ResidentForms.h"
#include "planning/seams/Screens.h"
#include "planning/browsers/aKDispDay.h"
#include "planning/browsers/aKDispMoj.h"
#include "planning/editor/KMojCheck.h"
#include "planning/editor/KMojNewMake.h"
#include "planning/editor/KOnajimiEd.h"
#include "planning/editor/KonAction.h"
#include "planning/editor/EyTv.h"
#include "planning/editor/KEyFm.h"
#include "planning/editor/KEyTv2.h"
#include "planning/editor/KonMoj.h"
#include "planning/editor/Konday.h"
#include "planning/mainmenu/PSmenuPal.h"
#include "planning/newday/KDayNewMake.h"
#include "planning/newday/KDayNewSanshou.h"
#include "planning/newday/KonWeekSetImg0.h"
#include "planning/mainmenu/ShowModal2.h"
#include "planning/mainmenu/UrlDisp.h"
#include "planning/pickers/ImgSelOne.h"
#include "planning/pickers/kBunrui.h"
#include "planning/pickers/kSeShoKu.h"
#include "planning/pickers/kSnameHenkou.h"
#include "planning/editor/KEy.h"
#include "planning/search/MDisp.h"
#include "planning/search/kSeKon.h"
#include "planning/search/kSeKonDay.h"
#include "planning/week/KDayKikan.h"
#include "planning/week/KkikanBox.h"
#include "planning/week/PKikan0.h"
#include "platform/Mail.h"
#include "planning/week/Week.h"
#include "planning/week/WeekKon.h"

namespace {

// The dish-class picker on a comma list: the new list, or nothing when the
// user cancelled or changed nothing.
std::optional<std::string> pickedClasses(const std::string& Classes) {
  std::string picked = ShowBunruiEdit(Classes);
  if (picked == Classes) return std::nullopt;
  return picked;
}

// What the foundation asks: the help viewer, the message boxes' help, the printer.
void foundationEntries() {
  screens::helpPage.install([](const std::string& page) {
    UrlDispShow(page);
    return true;
  });
  screens::messageHelp.install([](const std::string& key) { ShowHelpKey(key); });
  screens::printerProbe.install(PrnPrinterPresent);
  // The windows take no input while the mail program has the message.
  mail::setSender([](const mail::Message& m) {
    const WindowsDisabled busy;
    return mail::sendDesktop(m);
  });
}

// What the core and the forms ask of the screens.
void coreEntries() {
  screens::nodeName.install([](const std::string& title, const std::string& def, std::string& name) {
    if (!residentForms().KonActionF) return false;
    residentForms().KonActionF->NodeNameInput(title, def, name);
    return !name.empty();
  });
  screens::pickFoods.install(PickFoodsForTree);
  // The diet-type master copies between the row and its grids while it is shown.
  screens::dietTypeMasterActive.install([] {
    const TKShokuShMasF* f = TKShokuShMasF::live();
    return f && f->Shown();
  });
  screens::dietTypeMasterToRow.install([](db::Table& row) {
    if (TKShokuShMasF* f = TKShokuShMasF::live()) f->Form2ShokuSh(row);
  });
  screens::dietTypeMasterFromRow.install([](db::Table& row) {
    if (TKShokuShMasF* f = TKShokuShMasF::live()) f->ShokuSh2Form(row);
  });
  screens::codeListReload.install([] {
    if (residentForms().KSysMasF) residentForms().KSysMasF->CodeListReload();
  });
  screens::henkanEditor.install([](db::Table& table, const std::string& field, const std::string& shokuSh, int mode,
                                   const std::string& caption, long memoColor) {
    return KMemEditShow(memoColor, table, field, shokuSh, mode, caption);
  });
  screens::memoClassPick.install([](std::string& text) {
    const auto picked = pickedClasses(text);
    if (picked) text = *picked;
    return picked.has_value();
  });
  // The conversion editor's "献立Moj": the module search's pick as name and link.
  screens::memoModulePick.install([](std::string& name, int& link) {
    const TKonSearchResult picked = PickMojByClass("");
    if (picked.Link <= 0) return false;
    name = picked.Name;
    link = picked.Link;
    return true;
  });
  screens::memoFoodPick.install([](std::string& pick) {
    pick = PickFoodText(-1, TEiyouSelRec{});
    return !pick.empty();
  });
  screens::packSelected.install(
      [](const std::vector<std::string>& ticked) { return KonPackSelected(ticked, konSession().KonKind, 0) == TPackResult::Made; });
  screens::collectionImport.install(KMojDayLoadCall);
  // The weekly table's transfer file and bulk replacement choose their menus
  // in the resident-list form, the list loaded as it is, of the current kind.
  screens::residentListSelect.install([](const std::string& caption, const std::vector<std::string>& rows,
                                         bool zaiHenkan, std::vector<std::string>& ticked) {
    ticked = rows;
    return ShowOnajimiSelect(caption, ticked, konSession().KonKind, false, true, zaiHenkan) == Dialogs::Ok;
  });
  screens::collectionHtml.install(OnajimiCollectionHtml);
}

// The print entries of the selection frame and the week's card print: the
// callers have shown the print dialog.
void printEntries() {
  screens::printKonList.install([](const std::string& category, const std::vector<std::string>& rows, int style,
                                   int kind) { PrintKonList(category, rows, style, kind); });
  screens::printKonSheets.install(
      [](const std::vector<std::string>& rows, int mode, int kind) { PrintKonSheets(rows, mode, kind); });
  screens::printSheets.install(
      [](int style, const std::vector<int>& links, int kind) { PrintKonSheets(links, style, kind); });
}

// The editor's side commands that leave it: the resident-module setting and
// the module window on a day menu's dish.
void editorEntries() {
  screens::residentModulesSet.install(OnajimiMojSetCall);
  screens::konMojFromNode.install(KonMojFromNodeRefer);
  screens::mjSousaCall.install(MjSousaCall);
  screens::onajimiSelect.install(ShowOnajimiSelect);
}

// The modal forms of the main program and of the floors below it, each asked
// through its form entry and shown here by the real form.
void formEntries() {
  screens::transferSettingsForm.install(&TKtensouNameSetF::Present);
  P_KeytableForm.install(&TP_KeytableF::Present);
  KMemEditForm.install(&TKMemEditF::Present);
  Dialogs::FontDialogForm.install(FontDialogPresent);
  SPelusysForm.install(SPelusysPresent);
  ShowModal2Form.install(
      [](const Dialogs::Request& r) { return ShowModal2PresentIn(r, residentForms().ShowModal2F); });
  KMojNewMakeForm.install(KMojNewMakePresent);
  KMojCheckForm.install(KMojCheckPresent);
  KOnajimiEdForm.install(KOnajimiEdPresent);
  KonMojForm.install(KEyWindowPresent<TKonMojF>);
  KondayForm.install(KEyWindowPresent<TKondayF>);
  kSeShoKuForm.install(&TkSeShoKuF::Present);
  kSnameHenkouForm.install(&TkSnameHenkouF::Present);
  kBunruiForm.install(&TkBunruiF::Present);
  KEiyuouGForm.install(&TKEiyuouGF::Present);
  ImgSelOneForm.install(&TImgSelOneF::Present);
  KSeibunGrpEdForm.install(&TKSeibunGrpEdF::Present);
  KSeiBunMasForm.install(&TKSeiBunMasF::Present);
  KseShoEdForm.install(&TKseShoEdF::Present);
  KZaiListForm.install(&TKZaiListF::Present);
  KeiyouDispselForm.install(TableFormPresent<TKeiyouDispselF>);
  KEiyouSantForm.install(TableFormPresent<TKEiyouSantF>);
  KEiyouDayForm.install(TableFormPresent<TKEiyouDayF>);
  KEiyouWeekForm.install(TableFormPresent<TKEiyouWeekF>);
  KDayNewSanshouForm.install(KDayNewSanshouPresent);
  KDayNewMakeForm.install(KDayNewMakePresent);
  KonWeekSetImg0Form.install(KonWeekSetImg0Present);
  kSeKonForm.install(&TkSeKonF::Present);
  kSeKonDayForm.install(&TkSeKonDayF::Present);
  KEyTv2Form.install(KEyWindowPresent<TKEyTv2F>);
  PKikan0Form.install(KEyWindowPresent<TPKIkan0F>);
  KkikanBoxForm.install(KEyWindowPresent<TKkikanBoxF>);
  KDayKikanForm.install(KEyWindowPresent<TKDayKikanF>);
  KShokuShOpenForm.install(KEyWindowPresent<TKShokuShOpenF>);
  KShokuShEditForm.install(KEyWindowPresent<TKShokuShEditF>);
}

// The day-menu search's pick as the editor and the weekly table take it.
TKEyPicked dayPicked(const TKonSearchResult& picked) {
  TKEyPicked p;
  if (picked.Link <= 0) return p;
  p.Link = picked.Link;
  p.MealText = picked.MealText;
  p.Shubetsu = picked.Shubetsu;
  p.Date = picked.Date;
  return p;
}

// What the weekly table's window opens. "食種操作": one day's menus across diet types.
void weekEntries() {
  screens::kShokuShEditCall.install(KShokuShEditCall);
  screens::kShokuShOpenCall.install(KShokuShOpenCall);
}

// The main program's own call-ups between its screens.
void planningEntries() {
  // After a backup the grid may show tables that were closed and opened again:
  // the next showing reloads, whatever day it is asked for.
  screens::weekKonShow.install([](bool reloadDue) {
    if (reloadDue) weekView().WeekNoReload = false;
    WeekKonShow();
  });
  screens::weekKonShowAt.install([](sysclock::TDateTime day, bool reloadDue) {
    if (reloadDue) weekView().WeekOpenDate = 0;
    WeekKonShowAt(day);
  });
  screens::showKonMoj.install(ShowKonMoj);
  // The master browsers of modules and day menus.
  screens::showKonMojMaster.install(ShowKDispMoj);
  screens::showKonDayMaster.install(ShowKDispDay);
  // The food masters: the main menu's doors and the food search's.
  screens::showSeiBunMas.install(ShowSeiBunMas);
  screens::showFoodRanking.install([] {
    std::string chosen;
    ShowFoodRanking(2, chosen);
  });
  screens::foodRankingPick.install(ShowFoodRanking);
  screens::popularFoodsEdit.install(ShowPopularFoodsEdit);
  screens::showZaiList.install(ShowZaiList);
  screens::showShokuShMas.install(ShowShokuShMas);
  screens::showKSysMas.install([] {
    if (residentForms().KSysMasF) residentForms().KSysMasF->exec();
  });
  screens::kMojDayLoadCall.install([](int kind) { return KMojDayLoadCall(kind, 0, 0, 0).value_or(TImportResult{}); });
  screens::pickClass.install(pickedClasses);
  // One module search behind the editor's "検索" buttons, one day-menu search
  // behind the day window's "検索" and "参照" and the weekly table's past menus.
  screens::pickMojTree.install(PickMojTree);
  screens::daySearchPick.install([](const std::string& shubetsu, int kind, int mode) {
    return dayPicked(DaySearchPick(shubetsu, kind, mode));
  });
  screens::daySearchAt.install([](const std::string& mealText, sysclock::TDateTime date, int mode) {
    return dayPicked(DaySearchAt(mealText, mode, date));
  });
  screens::pickPhoto.install([](int, const std::string& folder, const std::string& name) -> std::optional<std::string> {
    std::string path;
    if (!PhotoPick(folder, name, 1, path)) return std::nullopt;
    return path;
  });
  screens::facilityName.install([](const std::string& code, const std::string&) -> std::optional<std::string> {
    const int i = FoodIdxOfCode(code);
    if (i < 0 || i >= foodIndex().FoodIdxCount) return std::nullopt;
    TFoodIdxRec entry = foodIndex().FoodIdx[static_cast<std::size_t>(i)];
    if (!SnameHenkouAsk(entry)) return std::nullopt;
    return entry.FacilityName.str();
  });
}

// What the weekly table offers for new day menus: the wizards of an empty
// cell, the simple-menu palette ("簡易献立" → "簡易作成") and the photo board.
void newDayEntries() {
  screens::pickMojByClass.install([](const std::string& classKey) {
    TMojPicked p;
    const TKonSearchResult picked = PickMojByClass(classKey);
    if (picked.Link <= 0) return p;
    p.Link = picked.Link;
    p.Name = picked.Name;
    return p;
  });
  screens::kDayNewSanshouCall.install(KDayNewSanshouCall);
  screens::kDayNewMakeCall.install(KDayNewMakeCall);
  screens::konWeekSetImg0Call.install([](const std::string& folder, const std::vector<std::string>& headers,
                                         const std::vector<std::string>& captions) {
    return KonWeekSetImg0Call(weekView().WeekImgLastFolder, folder, headers, captions);
  });
}

// The listeners of the core's announcements, in the order they must hear them.
void listeners() {
  FoodIdxListen();
  SysParaListen();
  CoreEvents& e = coreEvents();
  // The charts' limit is read again with the rest of the basic information.
  QObject::connect(&e, &CoreEvents::basicInfoChanged, [] { ChartMxVRead(); });
  QObject::connect(&e, &CoreEvents::dietTypeNamesPushed, [](const std::vector<std::string>& names) {
    if (residentForms().kSeKonDayF) residentForms().kSeKonDayF->ShokuShNameListSet(names);
  });
  QObject::connect(&e, &CoreEvents::basicInfoPushed, [](const TBasicInfoPush& push) {
    if (residentForms().kBunruiF) residentForms().kBunruiF->SysParaPush(push.DishClasses, push.ClassTree);
    if (residentForms().kSeKonF) residentForms().kSeKonF->SysParaPush(push);
    if (residentForms().kSeKonDayF) residentForms().kSeKonDayF->SysParaPush(push);
    if (!push.Row) return;
    PrintColorsSet(facility().SysColors);
    FoodClassListsLoad(*push.Row);
  });
}

}  // namespace

void WiringInstall() {
  foundationEntries();
  coreEntries();
  printEntries();
  formEntries();
  editorEntries();
  planningEntries();
  newDayEntries();
  weekEntries();
  listeners();
}
