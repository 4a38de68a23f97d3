// Day menus copied, replaced, stored and moved for the week grid, the block
// operations of the week grid, the sample days and the cycle menu that copies
// a past period to a new start.
#include <algorithm>
#include <cmath>

#include "core/week/KonDbCal.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/KonZaiLine.h"
#include "core/records/KMBKonEiyou.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/text/Pdate.h"
#include "platform/Text.h"
#include "platform/db/Database.h"

namespace {

std::string mealTextOf(int mealIndex) { return MealNames[std::clamp(mealIndex, 0, 4)]; }

// The record made a day menu of the meal, diet type and date of the current kind.
void placeDay(TcKon& k, int mealIndex, std::string_view shokuShName, TDateTime date) {
  k.MealText = mealTextOf(mealIndex);
  k.MealIndex = static_cast<std::int16_t>(AsaYuuIndex(k.MealText));
  k.KonShubetsu = shokuShName;
  k.MakeDate = date;
  k.KonName = KonDayDefName(k.MealText, shokuShName);
  k.Kind = konSession().KonKind;
}

// The day menu of one meal and date of a diet type replaced by the source day's.
int cycleDay(int mealIndex, std::string_view diet, TDateTime from, TDateTime to) {
  const std::string meal = mealTextOf(mealIndex);
  const int old = KonDayFind(meal, diet, to, konSession().KonKind);
  if (old > 0) KonDelete(old, konSession().KonKind);
  const int src = KonDayFind(meal, diet, from, konSession().KonKind);
  return src > 0 && KonCopyAsDayMenu(src, mealIndex, diet, konSession().KonKind, to) > 0 ? 1 : 0;
}

}  // namespace

int KonCopyAsDayMenu(int SrcLink, int MealIndex, std::string_view ShokuShName, int SrcKind, TDateTime Date) {
  std::vector<std::string> lines;
  TcKon k = KonTextList(SrcLink, SrcKind, lines);
  if (SrcLink <= 0 || k.KonLink != SrcLink) return 0;
  // The copy never shares the source's file: a later move of either would take it away.
  k.Memo2 = PhotoCopyForKind(SrcLink, SrcKind, konSession().KonKind, ShokuShName, AsaYuuIndex(mealTextOf(MealIndex)), Date);
  placeDay(k, MealIndex, ShokuShName, Date);
  k.KonLink = 0;
  return KonSaveFromCtrl(k, lines, 2, konSession().KonKind);
}

int WeekCellReplace(int SrcLink, int OldLink, int MealIndex, int SrcKind, std::string_view ShokuShName, TDateTime Date) {
  if (SrcLink <= 0) return 0;
  if (SrcLink == OldLink && SrcKind == konSession().KonKind) return OldLink;
  // Copy first: when the copy fails, the old menu is still there.
  const int link = KonCopyAsDayMenu(SrcLink, MealIndex, ShokuShName, SrcKind, Date);
  if (link > 0 && OldLink > 0) KonDelete(OldLink, konSession().KonKind);
  return link;
}

int WeekCellSave(KonTree& Tree, const TcKon& K, int MealIndex, std::string_view PhotoName,
                 std::string_view ShokuShName, TDateTime Date) {
  TcKon k = K;
  placeDay(k, MealIndex, ShokuShName, Date);
  k.KonLink = KonDayFind(k.MealText, ShokuShName, Date, konSession().KonKind);
  k.Memo1.clear();
  k.Memo2 = std::string(PhotoName);
  return KonSaveFromCtrl(k, Tree, k.KonLink > 0 ? 1 : 2, konSession().KonKind);
}

bool KonDayMove(int Kind, int Link, int MealIndex, std::string_view ShokuShName, TDateTime Date, KonChange& Change) {
  TcKon k = KonHeadRead(Link, Kind);
  if (Link <= 0 || k.KonLink != Link) return false;
  k.MealText = mealTextOf(MealIndex);
  k.MealIndex = static_cast<std::int16_t>(AsaYuuIndex(k.MealText));
  if (!ShokuShName.empty()) k.KonShubetsu = ShokuShName;
  k.MakeDate = Date;
  k.KonName = KonDayDefName(k.MealText, k.KonShubetsu);
  if (!k.Memo2.empty()) k.Memo2 = KonPhotoRename(k, k.Memo2, Change);
  return KonHeadUpdate(k, Kind);
}

int KonRowsCopy(int SrcKind, int SrcLink, int MealIndex, std::string_view ShokuShName, std::string_view PhotoName,
                std::string_view Code, TDateTime Date) {
  const TKonMenu src = KonRead(SrcLink, SrcKind);
  TcKon k = src.Head;
  if (SrcLink <= 0 || k.KonLink != SrcLink) return 0;
  placeDay(k, MealIndex, ShokuShName, Date);
  k.KonCode = Code;
  k.Memo2 = std::string(PhotoName);
  k.Yobi3 = 0;
  k.KonLink = 0;
  return KonAppend(k, src.Lines, konSession().KonKind);
}

int CycleKonMake(std::string_view ShokuShName, int Scope) {
  if (weekData().CycleToDate < weekData().CycleFromDate) return 0;
  const int n = static_cast<int>(std::lround(weekData().CycleToDate - weekData().CycleFromDate)) + 1;
  const int shift = static_cast<int>(std::lround(weekData().CycleNewDate - weekData().CycleFromDate));
  if (shift == 0) return 0;
  std::vector<std::string> diets;
  if (Scope == 1) diets = dietTypes().ShokuShNames;
  else diets.emplace_back(ShokuShName);
  int copied = 0;
  try {
    db::Transaction tx(KonDatabase());  // the whole period moves, or none of it
    for (int meal = 0; meal <= 2; ++meal) {
      // Forward shifts run from the last day, backward ones from the first, so
      // that no source day is overwritten before it is read.
      for (int i = 0; i < n; ++i) {
        const int k = shift > 0 ? n - 1 - i : i;
        const TDateTime from = std::floor(weekData().CycleFromDate) + k;
        for (const std::string& diet : diets) copied += cycleDay(meal, diet, from, from + shift);
      }
    }
    tx.commit();
  } catch (const std::exception& e) {
    ShowWarningBox(KonChangeFailedText(WeekBlockFailedHead(5), e));
    return 0;
  }
  return copied;
}

// ---------------------------------------------------------------- block operations

namespace {

bool mealShown(int meal) { return meal >= 0 && meal < WeekMealCount && WeekMealShown[static_cast<std::size_t>(meal) + 1]; }

TWeekCellRec& cellOf(TWeekCells& cells, int day, int meal) {
  return cells[static_cast<std::size_t>(day)][static_cast<std::size_t>(meal)];
}

// One source place of a block and its destination place (days 0..6, meals 0..3).
struct Place {
  int srcDay, srcMeal, dstDay, dstMeal;
  TDateTime srcDate() const { return std::floor(weekData().WeekSrcStartDate) + srcDay; }
  TDateTime dstDate() const { return std::floor(konSession().WeekStartDate) + dstDay; }
};

// The source block of WeekSelSrc in day indices and meal indices, corners in order.
struct Block {
  int day1 = 0, meal1 = 0, day2 = -1, meal2 = -1;
  bool empty() const { return day2 < day1 || meal2 < meal1; }
};
Block sourceBlock() {
  if (weekData().WeekSelSrc.Day1 < 1 || weekData().WeekSelSrc.Day2 < 1) return {};
  const TWeekSel w = WeekSelFromCells({weekData().WeekSelSrc.Day1, weekData().WeekSelSrc.Meal1, weekData().WeekSelSrc.Day2, weekData().WeekSelSrc.Meal2});
  Block b{std::min(w.Day1, w.Day2) - 1, std::min(w.Meal1, w.Meal2) - 1, std::max(w.Day1, w.Day2) - 1,
          std::max(w.Meal1, w.Meal2) - 1};
  b.day1 = std::max(b.day1, 0);
  b.day2 = std::min(b.day2, 6);
  return b;
}

// The shown source places of the block with their destinations from the
// corner WeekSelDst; places beyond Sunday or the snack, or onto a hidden meal,
// are dropped. Without a corner the destination is the source place itself.
std::vector<Place> blockPlaces(bool withDestination) {
  std::vector<Place> out;
  const Block b = sourceBlock();
  if (b.empty()) return out;
  int dDay = 0, dMeal = 0;
  if (withDestination) {
    if (weekData().WeekSelDst.Day1 < 1) return out;
    const TWeekSel c = WeekSelFromCells({weekData().WeekSelDst.Day1, weekData().WeekSelDst.Meal1, weekData().WeekSelDst.Day1, weekData().WeekSelDst.Meal1});
    dDay = c.Day1 - 1 - b.day1;
    dMeal = c.Meal1 - 1 - b.meal1;
  }
  for (int i = b.meal1; i <= b.meal2; ++i) {
    if (!mealShown(i)) continue;
    for (int j = b.day1; j <= b.day2; ++j) {
      const Place p{j, i, j + dDay, i + dMeal};
      if (p.dstDay < 0 || p.dstDay > 6 || p.dstMeal < 0 || p.dstMeal >= WeekMealCount || !mealShown(p.dstMeal)) continue;
      out.push_back(p);
    }
  }
  return out;
}

bool sameWeek() { return std::lround(weekData().WeekSrcStartDate - konSession().WeekStartDate) == 0; }

// The link of every diet type's day menu of the meal and date in the kind.
std::vector<std::int32_t> dietLinks(int kind, int meal, TDateTime date) {
  std::vector<std::int32_t> links(dietTypes().ShokuShNames.size(), 0);
  if (links.empty()) return links;
  const int saved = konSession().KonKind;
  konSession().KonKind = kind;
  KonDayShokuShLinks(meal, links, static_cast<int>(links.size()) - 1, date);
  konSession().KonKind = saved;
  return links;
}

int weekDietIndex() {
  const auto it = std::find(dietTypes().ShokuShNames.begin(), dietTypes().ShokuShNames.end(), weekData().WeekShokuShName);
  return it == dietTypes().ShokuShNames.end() ? -1 : static_cast<int>(it - dietTypes().ShokuShNames.begin());
}

// One copy of a block copy: the source menu, where it goes and what is there now.
struct CopyTask {
  int src;
  std::string diet;
  int dstDay, dstMeal;
  int old;
};

}  // namespace

void WeekCopyTablesSet(int SrcKind) { weekData().WeekCopySrcKind = SrcKind; }

void WeekSelClear(TWeekSelGrid& Grid) {
  weekData().WeekSelSrc = WeekSelInit();
  weekData().WeekSelDst = WeekSelInit();
  Grid.SelectionsCleared();
}

void WeekGridCellClear(TWeekGrid& Grid, int Day, int MealIndex, int ClearLink) {
  const TGridRect r = WeekMealRowsRect(Day + 1, MealIndex + 1);
  for (int row = r.Top; row <= r.Bottom; ++row) Grid.SetCellText(r.Left, row, "");
  if (ClearLink != 1 || Day < 0 || Day >= WeekDayCols || MealIndex < 0 || MealIndex >= WeekMealRows) return;
  cellOf(weekData().WeekCells, Day, MealIndex).Link = 0;
  cellOf(weekData().WeekCellsBak, Day, MealIndex).Link = 0;
}

bool WeekBlockExchange(TWeekGrid& Grid, int Scope, TWeekWait& Wait, int* Moved) {
  const std::vector<Place> places = blockPlaces(true);
  // Two blocks that share a cell have no exchange that moves each menu once.
  for (const Place& s : places)
    for (const Place& d : places)
      if (s.srcMeal == d.dstMeal && std::lround(s.srcDate() - d.dstDate()) == 0) {
        ShowWarningBox(WeekExchangeOverlapText);
        return false;
      }
  // Scope 0: the source menu goes to the week's diet type at the destination
  // and the displaced one to the source's diet type at the source place; a
  // third menu already filed there would make two menus in one place.
  const std::string srcDiet = weekData().WeekSrcShokuShName.empty() ? weekData().WeekShokuShName : weekData().WeekSrcShokuShName;
  if (Scope != 1)
    for (const Place& p : places) {
      const int a = cellOf(weekData().WeekCellsBak, p.srcDay, p.srcMeal).Link;
      const int b = cellOf(weekData().WeekCells, p.dstDay, p.dstMeal).Link;
      const int atSrc = KonDayFind(mealTextOf(p.srcMeal), srcDiet, p.srcDate(), konSession().KonKind);
      const int atDst = KonDayFind(mealTextOf(p.dstMeal), weekData().WeekShokuShName, p.dstDate(), konSession().KonKind);
      if ((atSrc > 0 && atSrc != a) || (atDst > 0 && atDst != b)) {
        ShowWarningBox(WeekExchangeTakenText);
        return false;
      }
    }
  Wait.Range(0, static_cast<int>(places.size()), 1);
  if (Moved) *Moved = 0;
  const bool same = sameWeek();
  const int weekIdx = weekDietIndex();
  KonChange change(konSession().KonKind);  // the whole block moves with its photos, or none of it
  // Every link is read before anything moves.
  std::vector<std::vector<std::int32_t>> srcLinks, dstLinks;
  for (const Place& p : places) {
    if (Scope == 1) {
      srcLinks.push_back(dietLinks(konSession().KonKind, p.srcMeal, p.srcDate()));
      dstLinks.push_back(dietLinks(konSession().KonKind, p.dstMeal, p.dstDate()));
    } else {
      srcLinks.push_back({cellOf(weekData().WeekCellsBak, p.srcDay, p.srcMeal).Link});
      dstLinks.push_back({cellOf(weekData().WeekCells, p.dstDay, p.dstMeal).Link});
    }
  }
  for (std::size_t n = 0; n < places.size(); ++n) {
    const Place& p = places[n];
    const std::string toDst = Scope == 1 ? std::string() : weekData().WeekShokuShName;
    const std::string toSrc = Scope == 1 ? std::string() : srcDiet;
    int moved = 0;
    for (int a : srcLinks[n])
      if (a > 0 && KonDayMove(konSession().KonKind, a, p.dstMeal, toDst, p.dstDate(), change)) ++moved;
    for (int b : dstLinks[n])
      if (b > 0 && KonDayMove(konSession().KonKind, b, p.srcMeal, toSrc, p.srcDate(), change)) ++moved;
    if (Moved) *Moved += moved;
    // The week diet type's menus are the ones the grid shows.
    const std::size_t w = Scope == 1 ? static_cast<std::size_t>(weekIdx) : 0;
    const bool shown = Scope != 1 || weekIdx >= 0;
    const int a = shown ? srcLinks[n][w] : 0, b = shown ? dstLinks[n][w] : 0;
    WeekGridCellClear(Grid, p.dstDay, p.dstMeal, 0);
    if (a > 0) WeekCellLoad(Grid, a, p.dstDay, p.dstMeal);
    cellOf(weekData().WeekCells, p.dstDay, p.dstMeal).Link = a;
    if (same && srcDiet == weekData().WeekShokuShName) {
      WeekGridCellClear(Grid, p.srcDay, p.srcMeal, 0);
      if (b > 0) WeekCellLoad(Grid, b, p.srcDay, p.srcMeal);
      cellOf(weekData().WeekCells, p.srcDay, p.srcMeal).Link = b;
    }
    Wait.Step();
  }
  change.commit();
  return true;
}

int WeekCellCopyIn(TWeekGrid& Grid, int SrcLink, int DstDay, int SrcKind, std::string_view ShokuShName, int DstMeal) {
  if (SrcLink <= 0 || DstDay < 0 || DstDay >= WeekDayCols || DstMeal < 0 || DstMeal >= WeekMealCount) return 0;
  const TDateTime date = std::floor(konSession().WeekStartDate) + DstDay;
  const std::string photo =
      PhotoCopyForKind(SrcLink, SrcKind, konSession().KonKind, ShokuShName, AsaYuuIndex(mealTextOf(DstMeal)), date);
  const int link = KonRowsCopy(SrcKind, SrcLink, DstMeal, ShokuShName, photo, "", date);
  if (link > 0 && ShokuShName == weekData().WeekShokuShName) {
    WeekGridCellClear(Grid, DstDay, DstMeal, 0);
    WeekCellLoad(Grid, link, DstDay, DstMeal);
    TWeekCellRec& c = cellOf(weekData().WeekCells, DstDay, DstMeal);
    c.Link = link;
    c.Servings = 0;
    c.Photo = photo;
  }
  return link;
}

int WeekBlockCopy(TWeekGrid& Grid, int Scope, int SrcKind, TWeekWait& Wait, std::vector<int>* Copied) {
  WeekCopyTablesSet(SrcKind);
  const std::vector<Place> places = blockPlaces(true);
  Wait.Range(0, static_cast<int>(places.size()), 1);
  db::Transaction tx(KonDatabase());  // the whole block is copied, or none of it
  const int weekIdx = weekDietIndex();
  // Every source and destination link is read first; then every copy is made
  // and only then are the menus it replaces deleted, so that a block which
  // overlaps its destination never deletes a source before copying it.
  std::vector<CopyTask> tasks;
  for (const Place& p : places) {
    const int weekSrc = cellOf(weekData().WeekCellsBak, p.srcDay, p.srcMeal).Link;
    tasks.push_back({weekSrc, weekData().WeekShokuShName, p.dstDay, p.dstMeal, cellOf(weekData().WeekCells, p.dstDay, p.dstMeal).Link});
    if (Scope != 1) continue;
    const std::vector<std::int32_t> src = dietLinks(SrcKind, p.srcMeal, p.srcDate());
    const std::vector<std::int32_t> dst = dietLinks(konSession().KonKind, p.dstMeal, p.dstDate());
    for (std::size_t t = 0; t < src.size(); ++t) {
      if (static_cast<int>(t) == weekIdx || src[t] == weekSrc) continue;
      tasks.push_back({src[t] > 0 ? src[t] : weekSrc, dietTypes().ShokuShNames[t], p.dstDay, p.dstMeal, dst[t]});
    }
  }
  int copied = 0;
  std::vector<int> made;
  for (const CopyTask& t : tasks) {
    const int link = WeekCellCopyIn(Grid, t.src, t.dstDay, SrcKind, t.diet, t.dstMeal);
    if (link <= 0) continue;
    made.push_back(link);
    ++copied;
    if (Copied) Copied->push_back(t.src);
  }
  for (const CopyTask& t : tasks) {
    if (t.old > 0 && std::find(made.begin(), made.end(), t.old) == made.end()) KonDelete(t.old, konSession().KonKind);
    if (t.diet == weekData().WeekShokuShName && t.src <= 0) WeekGridCellClear(Grid, t.dstDay, t.dstMeal, 1);
  }
  tx.commit();
  for (std::size_t n = 0; n < places.size(); ++n) Wait.Step();
  return copied;
}

int KonDayDeleteAll(int MealIndex, TDateTime Date) {
  int n = 0;
  for (int link : dietLinks(konSession().KonKind, MealIndex, Date))
    if (link > 0 && KonDelete(link, konSession().KonKind)) ++n;
  return n;
}

int WeekBlockDelete(TWeekGrid& Grid, int Scope, TWeekWait& Wait) {
  const std::vector<Place> places = blockPlaces(false);
  Wait.Range(0, static_cast<int>(places.size()), 1);
  const bool same = sameWeek();
  db::Transaction tx(KonDatabase());
  int n = 0;
  for (const Place& p : places) {
    if (Scope == 1) {
      n += KonDayDeleteAll(p.srcMeal, p.srcDate());
    } else {
      const int link = cellOf(weekData().WeekCellsBak, p.srcDay, p.srcMeal).Link;
      if (link > 0 && KonDelete(link, konSession().KonKind)) ++n;
    }
    // The grid shows the displayed week; a source chosen in another week has no cell there.
    if (same) WeekGridCellClear(Grid, p.srcDay, p.srcMeal, 1);
    else cellOf(weekData().WeekCellsBak, p.srcDay, p.srcMeal).Link = 0;
    Wait.Step();
  }
  tx.commit();
  return n;
}

int WeekBlockCutPaste(TWeekGrid& Grid, int Scope, TWeekWait& Wait) {
  std::vector<int> copied;
  db::Transaction tx(KonDatabase());  // copied and cut together
  WeekBlockCopy(Grid, Scope, konSession().KonKind, Wait, &copied);
  for (int link : copied) {
    KonDelete(link, konSession().KonKind);  // false when the copy replaced it already
    // A source left in the displayed week is emptied there.
    for (int d = 0; d < 7; ++d)
      for (int m = 0; m < WeekMealCount; ++m)
        if (cellOf(weekData().WeekCells, d, m).Link == link) WeekGridCellClear(Grid, d, m, 1);
  }
  tx.commit();
  return static_cast<int>(copied.size());
}

namespace {

int linksIn(const std::vector<std::int32_t>& links) {
  return static_cast<int>(std::count_if(links.begin(), links.end(), [](std::int32_t l) { return l > 0; }));
}

// The menus of the period a cycle menu replaces: the new period's breakfasts,
// lunches and suppers of the diet type (scope 0) or of every diet type.
int cycleReplaced(int Scope) {
  if (weekData().CycleToDate < weekData().CycleFromDate) return 0;
  const int n = static_cast<int>(std::lround(weekData().CycleToDate - weekData().CycleFromDate)) + 1;
  const int shift = static_cast<int>(std::lround(weekData().CycleNewDate - weekData().CycleFromDate));
  if (shift == 0) return 0;
  int count = 0;
  for (int i = 0; i < n; ++i)
    for (int meal = 0; meal <= 2; ++meal) {
      const TDateTime to = std::floor(weekData().CycleFromDate) + i + shift;
      if (Scope == 1) count += linksIn(dietLinks(konSession().KonKind, meal, to));
      else count += KonDayFind(mealTextOf(meal), weekData().WeekShokuShName, to, konSession().KonKind) > 0 ? 1 : 0;
    }
  return count;
}

}  // namespace

int WeekBlockCount(int Action, int Scope) {
  if (Action == 5) return cycleReplaced(Scope);
  const bool withDestination = Action != 4;
  int count = 0;
  for (const Place& p : blockPlaces(withDestination)) {
    const int src = cellOf(weekData().WeekCellsBak, p.srcDay, p.srcMeal).Link;
    const int dst = withDestination ? cellOf(weekData().WeekCells, p.dstDay, p.dstMeal).Link : 0;
    switch (Action) {
      case 0:  // exchange: the menus that move
        count += Scope == 1 ? linksIn(dietLinks(konSession().KonKind, p.srcMeal, p.srcDate())) +
                                  linksIn(dietLinks(konSession().KonKind, p.dstMeal, p.dstDate()))
                            : (src > 0) + (dst > 0);
        break;
      case 1:  // cut and paste, paste: the menus replaced at the destination
      case 3:
        count += Scope == 1 ? linksIn(dietLinks(konSession().KonKind, p.dstMeal, p.dstDate())) : (dst > 0);
        break;
      case 4:  // delete
        count += Scope == 1 ? linksIn(dietLinks(konSession().KonKind, p.srcMeal, p.srcDate())) : (src > 0);
        break;
      default: break;
    }
  }
  return count;
}

namespace {

constexpr struct {
  int action;
  const char* done;
  const char* failed;
} kBlockTexts[] = {
    {0, "%d 件の献立を交換しました。", "交換できませんでした。"},
    {1, "%d 件の献立を切取,張付しました。", "切取,張付できませんでした。"},
    {3, "%d 件の献立を張付けました。", "張付けできませんでした。"},
    {4, "%d 件の献立を削除しました。", "削除できませんでした。"},
    {5, "%d 件のｻ-ｸﾙﾒﾆｭ-献立を作成しました。", "ｻ-ｸﾙﾒﾆｭ-献立を作成できませんでした。"},
    {WeekSampleAction, "%d 件のｻﾝﾌﾟﾙ献立を貼り付けました。", "見本献立を張り付けできませんでした。"},
};

}  // namespace

std::string WeekBlockDoneText(int Action, int Count) {
  for (const auto& t : kBlockTexts)
    if (t.action == Action) return Count > 0 ? txt::format(t.done, Count) : std::string("献立は変更していません。");
  return {};
}

std::string WeekBlockFailedHead(int Action) {
  for (const auto& t : kBlockTexts)
    if (t.action == Action) return t.failed;
  return "変更できませんでした。";
}

std::string WeekBlockAsk(int Action, const char* Ask) {
  static constexpr struct {
    int action;
    const char* what;
  } kWhat[] = {{0, "交換します"}, {1, "置き換えます"}, {3, "置き換えます"}, {4, "削除します"}, {5, "置き換えます"}};
  for (const auto& w : kWhat)
    if (w.action == Action)
      return std::string(Ask) + "\n" +
             txt::format("%s %d 件／全食種 %d 件の献立を%s。", weekData().WeekShokuShName.c_str(), WeekBlockCount(Action, 0),
                         WeekBlockCount(Action, 1), w.what);
  return Ask;
}

namespace {

void sampleDaysSet() {
  weekData().WeekSampleDate = EncodeDate(2003, 5, 6);  // "03/05/06" in the short date form
  weekData().WeekSampleShokuSh = konSession().KonSubMode == 2 ? std::string("一般食") : ShokuShNameOf(dietTypes().CurShokuShNo + 1);
}

}  // namespace

int WeekSampleCount(int Kind) {
  sampleDaysSet();
  TWeekCells sample;
  WeekCellsQuery(2, weekData().WeekSampleShokuSh, Kind, sample, weekData().WeekSampleDate);
  int n = 0;
  for (int m = 0; m <= 2; ++m)
    for (int d = 0; d <= 1; ++d)
      if (mealShown(m) && cellOf(sample, d, m).Link > 0) ++n;
  return n;
}

int WeekSamplePut(TWeekGrid& Grid, int Kind) {
  sampleDaysSet();
  WeekCellsQuery(2, weekData().WeekSampleShokuSh, Kind, weekData().WeekCellsBak, weekData().WeekSampleDate);
  TWeekCells sample = weekData().WeekCellsBak;
  int n = 0;
  try {
    db::Transaction tx(KonDatabase());  // both sample days are put, or none
    for (int m = 0; m <= 2; ++m) {
      if (!mealShown(m)) continue;
      for (int d = 0; d <= 1; ++d) {
        const int old = cellOf(weekData().WeekCells, d, m).Link;
        const int src = cellOf(sample, d, m).Link;
        // Copied before the old one goes: the week may be the sample week itself.
        const int link = WeekCellCopyIn(Grid, src, d, Kind, weekData().WeekShokuShName, m);
        if (link > 0) ++n;
        if (old > 0 && old != link) {
          KonDelete(old, konSession().KonKind);
          if (link <= 0) WeekGridCellClear(Grid, d, m, 1);
        }
      }
    }
    tx.commit();
  } catch (const std::exception& e) {
    ShowWarningBox(KonChangeFailedText(WeekBlockFailedHead(WeekSampleAction), e));
    return 0;
  }
  return n;
}
