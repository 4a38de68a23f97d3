// The services on the cells selected in the week grid: their links and list
// rows, the transfer file, the bulk replacement and the menu cards they open,
// their ingredient totals, and the line counts of a meal row for printing.
#include <algorithm>
#include <cmath>

#include "core/data/DM2.h"
#include "core/data/FoodIdx.h"
#include "core/week/KonDbCal.h"
#include "core/seams/Screens.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/records/KMBKonEiyou.h"
#include "foundation/data/NameNumberRow.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/Pdate.h"
#include "platform/Text.h"

namespace {

// Bit m stands for meal index m, while the flags are read from m + 1: flags set at 1 and 3 alone
// give binary 101, or 5.
unsigned shownMeals() {
  unsigned bits = 0;
  for (int m = 0; m < WeekMealCount; ++m)
    if (WeekMealShown[static_cast<std::size_t>(m) + 1]) bits |= 1u << m;
  return bits;
}

// Scope 1 looks up the links of every diet type for each selected day and meal; other scopes take
// only the link the week matrix holds there. Repeated links are kept.
std::vector<int> selLinks(const TWeekSelDates& Sel, int Mode, int Scope) {
  std::vector<int> out;
  for (const TWeekSelPos& p : WeekSelPositions(Sel, Mode, shownMeals())) {
    if (Scope == 1) {
      // One slot per diet type, zeroed so that a slot left unfilled is dropped by the test below.
      std::vector<std::int32_t> links(dietTypes().ShokuShNames.size(), 0);
      // The lookup takes the last index, not the count; without diet types that would be -1.
      if (!links.empty())
        KonDayShokuShLinks(p.Meal, links, static_cast<int>(links.size()) - 1, std::floor(konSession().WeekStartDate) + p.Day);
      for (int l : links)
        if (l > 0) out.push_back(l);
    } else if (p.Day >= 0 && p.Day < WeekDayCols && p.Meal < WeekMealCount) {
      const int l = weekData().WeekCells[static_cast<std::size_t>(p.Day)][static_cast<std::size_t>(p.Meal)].Link;
      if (l > 0) out.push_back(l);
    }
  }
  return out;
}

// Shared by both row lists; Mode decides how the rectangle becomes cells. The link travels as the
// row's number, which WeekCardPrint reads back.
int konList(const TGridRect& Sel, int Mode, int Scope, int Kind, std::vector<std::string>& List) {
  List.clear();
  for (int link : selLinks(WeekSelDates(Sel, 0), Mode, Scope)) {
    const TcKon k = KonHeadRead(link, Kind);
    // A link whose head comes back without a link gives no row, so the count can be below the
    // number of filled cells.
    if (k.KonLink <= 0) continue;
    List.push_back(NameNumberRow(DateToStr(k.MakeDate) + k.MealText.str() + k.KonShubetsu.str(), link));
  }
  return static_cast<int>(List.size());
}

}  // namespace

// The menus are not read here, so unlike the row lists no link is dropped for a missing head.
int WeekSelLinks(const TWeekSelDates& Sel, int Mode, int Scope, std::vector<std::string>& List) {
  List.clear();
  for (int l : selLinks(Sel, Mode, Scope)) List.push_back(std::to_string(l));
  return static_cast<int>(List.size());
}

int WeekSelKonList(const TGridRect& Sel, int Scope, int Kind, std::vector<std::string>& List) {
  return konList(Sel, WeekSelRect, Scope, Kind, List);
}

int WeekSelKonListC(const TGridRect& Sel, int Scope, int Kind, std::vector<std::string>& List) {
  return konList(Sel, WeekSelRun, Scope, Kind, List);
}

// False when the selection yields no rows or the list screen answers false; only the ticked rows
// go on to packing.
bool WeekTensouMake(const TGridRect& Sel, int Scope) {
  std::vector<std::string> rows, ticked;
  if (WeekSelKonList(Sel, Scope, konSession().KonKind, rows) == 0) return false;
  if (!screens::residentListSelect("666", rows, false, ticked)) return false;
  return screens::packSelected(ticked);
}

bool WeekZaiHenkan(const TGridRect& Sel, int Scope) {
  std::vector<std::string> rows, ticked;
  if (WeekSelKonList(Sel, Scope, konSession().KonKind, rows) == 0) return false;
  return screens::residentListSelect("食材・量の一括変換", rows, true, ticked);
}

// Takes the cells as a run, where the transfer and the replacement take the rectangle.
bool WeekCardPrint(int Style, const TGridRect& Sel, int Scope) {
  std::vector<std::string> rows;
  if (WeekSelKonListC(Sel, Scope, konSession().KonKind, rows) == 0) return false;
  std::vector<int> links;
  for (const std::string& r : rows) links.push_back(NameNumberRowNumber(r));
  // Tested before the call, so an absent print screen gives false.
  if (!screens::printSheets.installed()) return false;
  screens::printSheets(Style, links, konSession().KonKind);
  return true;
}

void WeekZaiTotal(const TWeekSelDates& Sel, int Scope, std::vector<std::string>& List) {
  KonZaiTotal(selLinks(Sel, WeekSelRect, Scope), konSession().KonKind, List);
}

// Appends to Lines without clearing it. A total without a comma is skipped.
void WeekZaiListLines(const TWeekSelDates& Sel, int Scope, std::vector<std::string>& Lines) {
  std::vector<std::string> totals;
  WeekZaiTotal(Sel, Scope, totals);
  for (const std::string& t : totals) {
    const auto comma = t.find(',');
    if (comma == std::string::npos) continue;
    const std::string code(txt::trimSpace(t.substr(0, comma)));
    const std::string amountText(txt::trimSpace(t.substr(comma + 1)));
    const TFoodIdxRec food = hasDataModule() ? FoodEntryRead(dataModule().TblFd, code) : FoodEntryFind(code);
    const double net = LooseToFloat(amountText);
    // The amount to prepare so that the net amount is left after the waste.
    const double waste = std::clamp(static_cast<double>(food.WasteRate), 0.0, 99.9);
    // With 20 percent waste, net 80 gives 80 * 100 / 80 = 100. The cap of 99.9 keeps the divisor
    // above zero.
    const double gross = net * 100.0 / (100.0 - waste);
    Lines.push_back(txt::format("%-16s, %10s, %s", food.FacilityName.c_str(), amountText.c_str(), ExactFigureText(12, gross).c_str()));
  }
}

// The largest count over the seven days, not their sum; empty cells are passed over, and a meal
// index out of range gives 0.
int WeekMealMaxLines(int MealIndex, bool PrintableOnly) {
  if (MealIndex < 0 || MealIndex >= WeekMealCount) return 0;
  int most = 0;
  for (int d = 0; d < 7; ++d) {
    const int link = weekData().WeekCells[static_cast<std::size_t>(d)][static_cast<std::size_t>(MealIndex)].Link;
    if (link <= 0) continue;
    // A tree of its own: the shared work trees may hold another screen's menu.
    KonTree tree;
    KonLoad2Tree(tree, link, konSession().KonKind);
    const std::vector<KonTreeNode*> nodes = tree.Nodes();
    int n = 0;
    // Node 0 is left out of the count.
    for (std::size_t i = 1; i < nodes.size(); ++i) {
      const TZaiLineRec& l = nodes[i]->Data.Line;
      // With PrintableOnly, a line is dropped only if F1 is not "1", it has a code and that food's
      // PrintFlag is 2; the food is looked up last, when the cheaper tests have not settled it.
      if (!PrintableOnly || l.F1 == "1" || l.Code.empty() || FoodEntryFind(l.Code.str()).PrintFlag != 2) ++n;
    }
    most = std::max(most, n);
  }
  return most;
}
