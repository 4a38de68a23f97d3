// Day menus copied, replaced, stored and moved for the week grid, and the
// cycle menu that copies a past period to a new start.
#include <algorithm>
#include <cmath>

#include "core/menus/KonDbCal.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/KonZaiLine.h"
#include "core/nutrients/KMBKonEiyou.h"

TDateTime CycleFromDate = 0;
TDateTime CycleToDate = 0;
TDateTime CycleNewDate = 0;

namespace {

std::string mealTextOf(int mealIndex) { return MealNames[std::clamp(mealIndex, 0, 4)]; }

// The record made a day menu of the meal, diet type and date of the current kind.
void placeDay(TcKon& k, int mealIndex, std::string_view shokuShName, TDateTime date) {
  k.MealText = mealTextOf(mealIndex);
  k.MealIndex = static_cast<std::int16_t>(AsaYuuIndex(k.MealText));
  k.KonShubetsu = shokuShName;
  k.MakeDate = date;
  k.KonName = KonDayDefName(k.MealText, shokuShName);
  k.Kind = KonKind;
}

// The day menu of one meal and date of a diet type replaced by the source day's.
int cycleDay(int mealIndex, std::string_view diet, TDateTime from, TDateTime to) {
  const std::string meal = mealTextOf(mealIndex);
  const int old = KonDayFind(meal, diet, to, KonKind);
  if (old > 0) KonDelete(old, KonKind);
  const int src = KonDayFind(meal, diet, from, KonKind);
  return src > 0 && KonCopyAsDayMenu(src, mealIndex, diet, KonKind, to) > 0 ? 1 : 0;
}

}  // namespace

int KonCopyAsDayMenu(int SrcLink, int MealIndex, std::string_view ShokuShName, int SrcKind, TDateTime Date) {
  std::vector<std::string> lines;
  TcKon k = KonTextList(SrcLink, SrcKind, lines);
  if (SrcLink <= 0 || k.KonLink != SrcLink) return 0;
  // The copy never shares the source's file: a later move of either would take it away.
  k.Memo2 = PhotoCopyForKind(SrcLink, SrcKind, KonKind, ShokuShName, AsaYuuIndex(mealTextOf(MealIndex)), Date);
  placeDay(k, MealIndex, ShokuShName, Date);
  k.KonLink = 0;
  CurTcKon = k;
  return KonSaveFromCtrl(k, lines, 2, KonKind);
}

int WeekCellReplace(int SrcLink, int OldLink, int MealIndex, int SrcKind, std::string_view ShokuShName, TDateTime Date) {
  if (SrcLink <= 0) return 0;
  if (SrcLink == OldLink && SrcKind == KonKind) return OldLink;
  // Copy first: when the copy fails, the old menu is still there.
  const int link = KonCopyAsDayMenu(SrcLink, MealIndex, ShokuShName, SrcKind, Date);
  if (link > 0 && OldLink > 0) KonDelete(OldLink, KonKind);
  return link;
}

int WeekCellSave(KonTree& Tree, const TcKon& K, int MealIndex, std::string_view PhotoName,
                 std::string_view ShokuShName, TDateTime Date) {
  TcKon k = K;
  placeDay(k, MealIndex, ShokuShName, Date);
  k.KonLink = KonDayFind(k.MealText, ShokuShName, Date, KonKind);
  k.Memo1.clear();
  k.Memo2 = std::string(PhotoName);
  CurTcKon = k;
  return KonSaveFromCtrl(k, Tree, k.KonLink > 0 ? 1 : 2, KonKind);
}

bool KonDayMove(int Kind, int Link, int MealIndex, std::string_view ShokuShName, TDateTime Date) {
  TcKon k = KonHeadRead(Link, Kind);
  if (Link <= 0 || k.KonLink != Link) return false;
  k.MealText = mealTextOf(MealIndex);
  k.MealIndex = static_cast<std::int16_t>(AsaYuuIndex(k.MealText));
  if (!ShokuShName.empty()) k.KonShubetsu = ShokuShName;
  k.MakeDate = Date;
  k.KonName = KonDayDefName(k.MealText, k.KonShubetsu);
  if (!k.Memo2.empty()) k.Memo2 = KonPhotoRename(k, k.Memo2);
  return KonHeadUpdate(k, Kind);
}

int KonRowsCopy(int SrcKind, int SrcLink, int MealIndex, std::string_view ShokuShName, std::string_view PhotoName,
                std::string_view Code, TDateTime Date) {
  TcKon k = KonRead(SrcLink, SrcKind);
  if (SrcLink <= 0 || k.KonLink != SrcLink) return 0;
  placeDay(k, MealIndex, ShokuShName, Date);
  k.KonCode = Code;
  k.Memo2 = std::string(PhotoName);
  k.Yobi3 = 0;
  k.KonLink = 0;
  return KonAppend(k, k.LineCount, KonKind);
}

int CycleKonMake(std::string_view ShokuShName, int Scope) {
  if (CycleToDate < CycleFromDate) return 0;
  const int n = static_cast<int>(std::lround(CycleToDate - CycleFromDate)) + 1;
  const int shift = static_cast<int>(std::lround(CycleNewDate - CycleFromDate));
  if (shift == 0) return 0;
  std::vector<std::string> diets;
  if (Scope == 1) diets = ShokuShNames;
  else diets.emplace_back(ShokuShName);
  int copied = 0;
  for (int meal = 0; meal <= 2; ++meal) {
    // Forward shifts run from the last day, backward ones from the first, so
    // that no source day is overwritten before it is read.
    for (int i = 0; i < n; ++i) {
      const int k = shift > 0 ? n - 1 - i : i;
      const TDateTime from = std::floor(CycleFromDate) + k;
      for (const std::string& diet : diets) copied += cycleDay(meal, diet, from, from + shift);
    }
  }
  return copied;
}
