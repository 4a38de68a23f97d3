// KShokuShEdit: what the one-day table does to the menus of its columns:
// the day-menu window and the nutrient table of a column, copy, exchange,
// delete, the two-menu window, diet types added and expanded, servings and
// the kitchen's meal sheets.
#include "planning/diettypes/KShokuShEdit.h"

#include <QComboBox>
#include <QDateEdit>

#include <algorithm>

#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/records/KMBKonEiyou.h"
#include "core/week/KonDbCal.h"
#include "evaluation/reports/KonPrin.h"
#include "evaluation/tables/KEiyouSant.h"
#include "foundation/basic/DbErrorText.h"
#include "foundation/basic/KeypadAsk.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/dialogs/InputCBoxDlg.h"
#include "foundation/dialogs/PKyuCalc.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/QtDate.h"
#include "platform/Text.h"
#include "platform/db/Database.h"
#include "planning/seams/Screens.h"
#include "planning/diettypes/KShokuShOpen.h"
#include "planning/editor/KEyTv2.h"
#include "planning/editor/Konday.h"

namespace {

constexpr int kDayKind = 1;  // day menus of diet types

// The combo inputs of the diet-type commands: title and prompt.
struct TNameInput {
  const char* title;
  const char* prompt;
};
// Indexed by Mode - 1 in ShokuShuNameInput, so the order must stay: the first pair serves Mode 1
// (a diet type to add), the second Mode 2 (a parent to expand from).
constexpr TNameInput kNameInputs[2] = {{"食種追加", "追加食種名入力"}, {"展開用親食種", "展開用親食種名入力"}};

}  // namespace

// ---------------------------------------------------------------- the windows of one column

void TKShokuShEditF::DayEdit_Call(int Mode) {
  // The column is fixed before a window opens, and the result and the cursor both go back to that
  // column. A column without a name has no diet type to build a key from, so nothing opens for it.
  const int col = SG1->Col();
  const std::string name = ColumnName(col);
  if (name.empty()) return;
  int link = 0;
  if (Mode == 1) {
    const TKonDayKey key = KonDayKeyMake(MealText(), name, ColumnCell(col).Link, kDayKind, date_);
    TWeekCellRec cell;
    ShowKonday({.Key = key, .FromWeek = true}, cell);
    // The menu's link comes back in the cell, not as a return value. It stays 0 when no menu was
    // given back, and the column then keeps what it shows.
    link = cell.Link;
  } else if (Mode == 2) {
    // mealIndex() counts from 0 but this call takes the meal from 1: 夕 is index 2 and goes in as
    // 3.
    link = ShowEiyouSantOfDay(mealIndex() + 1, name, 2, date_);
  }
  if (link > 0) showColumn(col, link);
  SG1->InvalidateGrid();
  CursorToCell(SG1, col, SG1->Row(), 0);
}

void TKShokuShEditF::N20Click() { DayEdit_Call(2); }

// ---------------------------------------------------------------- the two-step commands

void TKShokuShEditF::NSwapClick() { setPending(SsCursorSwap); }
void TKShokuShEditF::NCopyClick() { setPending(SsCursorCopy); }
void TKShokuShEditF::ED1Click() { setPending(SsCursorTv2); }

void TKShokuShEditF::N4Click() {
  // The selection in weekData() lies outside this form, so dropping the pending command here has
  // to clear both of its ends as well as the form's own state.
  weekData().WeekSelSrc = WeekSelInit();
  weekData().WeekSelDst = WeekSelInit();
  resetPending();
}

void TKShokuShEditF::SG1EditAction(int Source, int Target) {
  if (!isDietColumn(Source) || !isDietColumn(Target) || Source == Target) return;
  if (pendingCursor_ == SsCursorSwap) {
    // An exchange needs no menu on either side, unlike the copy below: with one column empty, the
    // single menu moves to the other diet type.
    if (ShowYesNoBox("交換しますか")) LinkSwap(Target, Source);
  } else if (pendingCursor_ == SsCursorCopy) {
    if (hasMenu(Source) && ShowYesNoBox("ｺﾋﾟ-しますか")) LinkCopy(Target, Source);
  }
}

void TKShokuShEditF::LinkCopy(int Target, int Source) {
  if (!hasMenu(Source) || !isDietColumn(Target)) return;
  const std::string target = ColumnName(Target);
  const int srcLink = ColumnCell(Source).Link;
  const int oldLink = ColumnCell(Target).Link;
  // The dishes are loaded into TreeV and KonSaveFromCtrl stores them from there, so nothing
  // between the two calls may refill the tree. The head k travels separately and is retargeted
  // here.
  TcKon k = KonLoad2Tree(*TreeV, srcLink, kDayKind);
  // A head with another link means the source was not read. Leaving here, before the delete, keeps
  // the target's old menu.
  if (k.KonLink != srcLink) return;
  k.KonShubetsu = target;
  k.KonName = KonDayDefName(k.MealText, target);
  k.Yobi3 = 0;
  // The head still carries the source's link. It is cleared so that the save does not take the
  // copy for the source menu itself.
  k.KonLink = 0;
  // The copy has a photo file of its own, as the week's block copy gives one.
  k.Memo2 = PhotoCopyForKind(srcLink, kDayKind, kDayKind, target, AsaYuuIndex(k.MealText), date_);
  int link = 0;
  try {
    db::Transaction tx(KonDatabase());  // the old menu goes only with the copy stored
    if (oldLink > 0) KonDelete(oldLink, kDayKind);
    link = KonSaveFromCtrl(k, *TreeV, 2, kDayKind);
    // A save that gives no link leaves without the commit, so the delete of the old menu is not
    // kept either.
    if (link > 0) tx.commit();
  } catch (const std::exception& e) {
    ShowWarningBox(KonChangeFailedText("ｺﾋﾟ-できませんでした。", e));
    // The commit can throw after the save has already set a link. Without this reset the column
    // would show a menu that was never stored.
    link = 0;
  }
  if (link <= 0) return;
  showColumn(Target, link);
}

void TKShokuShEditF::LinkSwap(int Target, int Source) {
  if (!isDietColumn(Source) || !isDietColumn(Target)) return;
  const int a = ColumnCell(Source).Link, b = ColumnCell(Target).Link;
  // The names are crossed on purpose. If Source is "A" with link 10 and Target is "B" with link
  // 20, then a = 10 takes "B" and b = 20 takes "A"; afterwards the Target column shows 10 and the
  // Source column 20.
  const std::string nameA = ColumnName(Target), nameB = ColumnName(Source);  // the diet type each menu takes
  // Each menu takes its new diet type, and its photo a name of its new place
  // (a copy: the old file goes after the commit when no menu names it).
  auto retype = [](int link, const std::string& name, KonChange& change) {
    // An empty column has no link and nothing to retype; the other menu still changes its diet
    // type.
    if (link <= 0) return;
    TcKon k = KonHeadRead(link, kDayKind);
    if (k.KonLink != link) return;
    k.KonShubetsu = name;
    k.KonName = KonDayDefName(k.MealText, name);
    // A blank Memo2 means the menu has no photo, and it stays blank. The rename is given the
    // change so that the files follow its outcome.
    if (!txt::trimSpace(k.Memo2).empty()) k.Memo2 = KonPhotoRename(k, k.Memo2, change);
    KonHeadUpdate(k, kDayKind);
  };
  try {
    // One change covers both menus, so a failure on the second also undoes the first. The columns
    // are redrawn only after the commit.
    KonChange change(kDayKind);
    retype(a, nameA, change);
    retype(b, nameB, change);
    change.commit();
  } catch (const std::exception& e) {
    ShowWarningBox(KonChangeFailedText("交換できませんでした。", e));
    return;
  }
  showColumn(Target, a);
  showColumn(Source, b);
}

void TKShokuShEditF::LinkDElete() {
  const int col = SG1->Col();
  if (!hasMenu(col)) return;
  if (ShowYesNoBox(txt::format("献立[ %s ]を削除してよろしいですか＿？", ColumnName(col).c_str())))
    LinkDEleteH(col, col);
}

void TKShokuShEditF::NDeleteClick() { LinkDElete(); }

void TKShokuShEditF::LinkDEleteH(int First, int Last) {
  // Columns 0 and 1 hold no diet type, and the range may run past the grid: First 0 and Last 99 in
  // a grid of 10 columns become 2..9.
  const int from = std::max(2, First), to = std::min(Last, SG1->ColCount() - 1);
  try {
    db::Transaction tx(KonDatabase());  // every column's menu goes, or none
    for (int c = from; c <= to; ++c)
      if (hasMenu(c)) KonDelete(ColumnCell(c).Link, kDayKind);
    tx.commit();
  } catch (const std::exception& e) {
    // No return here: the loop below looks each menu up again by meal, diet type and date, so
    // after a failure the columns show the menus that are still stored.
    ShowWarningBox(KonChangeFailedText("削除できませんでした。", e));
  }
  // Each column shows what is stored.
  for (int c = from; c <= to; ++c)
    if (isDietColumn(c)) showColumn(c, KonDayFind(MealText(), ColumnName(c), date_, kDayKind));
  SG1->InvalidateGrid();
  // The remembered source column may just have lost its menu, so it is forgotten.
  srcCol_ = 0;
}

void TKShokuShEditF::KeyTv2Call_Call(int Source, int Target) {
  if (!isDietColumn(Source) || !isDietColumn(Target) || Source == Target) return;
  TKonDayKey a = KonDayKeyMake(MealText(), ColumnName(Source), ColumnCell(Source).Link, kDayKind, date_);
  TKonDayKey b = KonDayKeyMake(MealText(), ColumnName(Target), ColumnCell(Target).Link, kDayKind, date_);
  if (!ShowKEyTv2(a, b, shownSel_)) return;
  // The links are taken from the keys after the window closes, not from the cells, which still
  // hold the links from before it.
  showColumn(Source, a.Link);
  showColumn(Target, b.Link);
}

// ---------------------------------------------------------------- diet types

bool TKShokuShEditF::ShokuShuNameInput(int Mode, int Column, std::string& Name) {
  Name.clear();
  if (Mode != 1 && Mode != 2) return false;
  std::vector<std::string> items;
  if (Mode == 1) {
    // Mode 1 offers the diet types that no column names yet, with or without a menu: with A, B and
    // C known and A and C in row 0, only B is offered.
    std::vector<std::string> named;
    for (int c = 2; c < SG1->ColCount(); ++c) named.push_back(ColumnName(c));
    for (const std::string& n : dietTypes().ShokuShNames)
      if (std::find(named.begin(), named.end(), n) == named.end()) items.push_back(n);
  } else {
    // Mode 2 offers the diet types of the other columns. Column itself is left out, since a diet
    // type cannot be its own parent.
    for (int c = 2; c < SG1->ColCount(); ++c)
      if (c != Column && isDietColumn(c)) items.push_back(ColumnName(c));
  }
  const TNameInput& in = kNameInputs[Mode - 1];
  nameInputBusy_ = true;
  InputCBoxDlg1->Input(500, 100, in.title, in.prompt, items.empty() ? std::string() : items.front(), items, Name);
  nameInputBusy_ = false;
  // Trimmed before the test, so an input of spaces alone counts as left empty.
  Name = std::string(txt::trimSpace(Name));
  return !Name.empty();
}

void TKShokuShEditF::PPpopup(int Column) {
  if (Column < 2 || Column >= SG1->ColCount() || isDietColumn(Column)) return;
  std::string name;
  // Only the grid's name cell is written. No menu is stored for the new diet type here.
  if (ShokuShuNameInput(1, Column, name)) SG1->SetCells(Column, SsRowName, name);
  SG1->InvalidateGrid();
}

void TKShokuShEditF::N1Click() {
  if (formButton_ != Qt::LeftButton) return;
  screens::kShokuShOpenCall("", 1, mealIndex(), mealIndex(), date_);
  KShokuShDayChangeCall();
}

void TKShokuShEditF::N2Click() {
  const std::string name = ColumnName(SG1->Col());
  // The cache is tested first because front() on an empty vector is undefined; its first entry is
  // the parent of this expansion.
  if (name.empty() || dietTypes().ShokuShCache.empty()) return;
  if (!ShowYesNoBox(name + "の展開を行いますか？")) return;
  try {
    KonTenkaiByName(MealText(), dietTypes().ShokuShCache.front().Name, name, true, date_);
  } catch (const std::exception& e) {
    ShowWarningBox(KonChangeFailedText("展開できませんでした。", e));
  }
  // Reached after a failure too, so the table shows what is stored either way.
  KShokuShDayChangeCall();
}

void TKShokuShEditF::N3Click() {
  const int col = SG1->Col();
  const std::string name = ColumnName(col);
  if (name.empty()) return;
  std::string parent;
  ShokuShuNameInput(2, col, parent);
  try {
    KonTenkaiByName(MealText(), parent, name, false, date_);
  } catch (const std::exception& e) {
    ShowWarningBox(KonChangeFailedText("展開できませんでした。", e));
  }
  KShokuShDayChangeCall();
}

void TKShokuShEditF::N18Click() {
  // A master changes what every screen reads: the access level of the main menu's masters first.
  if (CheckUseLevel(1)) screens::showShokuShMas("");
}

// ---------------------------------------------------------------- servings and prints

void TKShokuShEditF::ShokuSuBtnClick() {
  const int col = SG1->Col();
  if (!hasMenu(col)) return;
  // The figure now shown in the servings row is the input's starting value.
  const std::string start(txt::trimSpace(SG1->Cells(col, SsRowServings)));
  const std::optional<std::string> typed = ShowKyuCalc(ColumnName(col), start, 1);
  // No value means the input was cancelled, and the stored servings stay untouched.
  if (!typed) return;
  // The servings are a whole number of meals: any other figure is told, not
  // rounded away.
  const std::optional<int> servings = KonServingsOf(*typed);
  if (!servings) {
    ShowWarningBox(KonServingsRefusedText(*typed));
    return;
  }
  KonShokusuSet(kDayKind, ColumnCell(col).Link, std::to_string(*servings));
  // The link is unchanged, but the column is read again so that it shows the stored servings.
  showColumn(col, ColumnCell(col).Link);
}

void TKShokuShEditF::PCook1BtnClick() { ChuBouCook_Prn_Call(1); }
void TKShokuShEditF::PCook2BtnClick() { ChuBouCook_Prn_Call(2); }

void TKShokuShEditF::ChuBouCook_Prn_Call(int Kind) {
  PrnDocumentName("献立実施表", date_);
  // A cancelled dialog prints nothing. PrintMealSheets takes the meal counted from 0, unlike the
  // nutrient table in DayEdit_Call.
  if (!PrnPrintDialog()) return;
  PrintMealSheets(Kind, mealIndex(), date_);
}
