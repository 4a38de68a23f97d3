// The week: loading its day menus into the week matrix, the dish texts of the
// cells, the nutrient tally and its texts.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/week/KonDbCal.h"
#include "core/seams/Screens.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/KonZaiLine.h"
#include "core/menus/PTreeVKyu.h"
#include "platform/Text.h"
#include "platform/db/ControlsOff.h"
#include "platform/db/Database.h"
#include "platform/db/ReadScope.h"
#include "platform/db/Table.h"

int WeekStartWeekday0Of(int Weekday0) { return Weekday0 >= 0 && Weekday0 <= 6 ? Weekday0 : 0; }


namespace {

// The slots a tally adds and averages: the items, the grams and the bins.
constexpr int kFirstSlot = 1, kLastSlot = 54;

void addSlots(TEiyouRec& into, const TEiyouRec& r) {
  for (int i = kFirstSlot; i <= kLastSlot; ++i) into[i] += r[i];
}

int dayColumns(int days) { return std::clamp(days, 0, WeekDayCols); }

// Each day menu of the rows into the cell of its day and meal of Out (empty
// cells as the caller gave them; a later row wins); Placed(day, meal, row
// index) for each one placed. The number placed.
template <typename Row, typename RecOf, typename Placed>
int placeCells(int days, TDateTime First, const std::vector<Row>& rows, RecOf recOf, TWeekCells& Out, Placed placed) {
  const double first = std::floor(First);
  int count = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TKonDayRec& r = recOf(rows[i]);
    const int meal = r.MealNo - 1;
    const int day = static_cast<int>(std::floor(r.Date) - first);
    if (meal < 0 || meal >= WeekMealCount || day < 0 || day >= days) continue;
    const auto d = static_cast<std::size_t>(day), m = static_cast<std::size_t>(meal);
    Out[d][m] = r.Cell();
    placed(d, m, i);
    ++count;
  }
  return count;
}

// The cells of the week's rows.
int weekCells(int Days, std::string_view ShokuShName, int Kind, TWeekCells& Out, TDateTime First) {
  Out = TWeekCells{};
  const int days = dayColumns(Days);
  if (days == 0) return 0;
  std::vector<TKonDayRec> recs;
  KonDayPeriodRows(KonMasterTable(Kind), 0, ShokuShName, First, First + days - 1, recs);
  return placeCells(days, First, recs, [](const TKonDayRec& r) -> const TKonDayRec& { return r; }, Out,
                    [](std::size_t, std::size_t, std::size_t) {});
}

// A cell's text and nutrients from its menu as read.
void cellSet(TWeekGrid& Grid, const TKonMenu& Menu, int Day, int MealIndex) {
  TEiyouRec r;
  std::string text;
  if (Menu.Head.KonLink > 0) {
    // The sum of the stored lines (the text form's group lines hold no food),
    // then the dish text of the menu's tree (none, with the message, when its
    // text form would hold too many lines).
    ZaiLinesEiyouCal(Menu.Lines, r);
    KonDishText(Menu.Head, Menu.Lines, 0, 0, text);
  }
  Grid.SetCellText(Day + 1, MealIndex + 1, text);
  weekData().WeekEiyou[static_cast<std::size_t>(Day) + 1][static_cast<std::size_t>(MealIndex) + 1] = r;
}

// A cell from its menu as the week's load read it: the sum of its lines and
// the dish text built from them, the same as cellSet gives after reading the
// menu. The text is made of nothing but the name,
// the structure memo and the lines; k is the record the week's cells share,
// made once for the week (InitMenuRecord) and given each menu's fields, and
// text the room the cells' texts share.
void cellFromMenu(TWeekGrid& Grid, TcKon& k, std::string& text, const TKonDayMenu& Menu, int Day, int MealIndex) {
  k.KonLink = Menu.Rec.Link;
  k.KonName = Menu.Head.Name;
  k.MjMemo = Menu.Head.MjMemo;
  k.LineCount = static_cast<std::int32_t>(Menu.Lines.size());
  TEiyouRec r;
  ZaiLinesEiyouCal(Menu.Lines, r);
  KonDishText(k, Menu.Lines, 0, 0, text);
  Grid.SetCellText(Day + 1, MealIndex + 1, text);
  weekData().WeekEiyou[static_cast<std::size_t>(Day) + 1][static_cast<std::size_t>(MealIndex) + 1] = r;
}

// The week's last cell from its menu: the master left on its row, as reading
// it the usual way leaves it, then the cell as cellSet makes it.
void lastCellFromMenu(TWeekGrid& Grid, const TKonDayMenu& Menu, int Day, int MealIndex) {
  KonLocate(Menu.Rec.Link, konSession().KonKind);
  TcKon k;
  InitMenuRecord(k);
  k.KonLink = Menu.Rec.Link;
  k.KonName = Menu.Head.Name;
  k.MjMemo = Menu.Head.MjMemo;
  TEiyouRec r;
  ZaiLinesEiyouCal(Menu.Lines, r);
  std::string text;
  KonDishText(k, Menu.Lines, 0, 0, text);
  Grid.SetCellText(Day + 1, MealIndex + 1, text);
  weekData().WeekEiyou[static_cast<std::size_t>(Day) + 1][static_cast<std::size_t>(MealIndex) + 1] = r;
}

}  // namespace

void WeekKonLoad(TWeekGrid& Grid, int Days, TWeekWait& Wait, std::string_view ShokuShName, TDateTime First) {
  WeekEiyouClear();
  if (ShokuShName.empty() || ShokuShName == "0") {
    weekData().WeekCells = TWeekCells{};
  } else {
    const int days = dayColumns(Days);
    db::Table& master = KonMasterTable(konSession().KonKind);
    // One read of the file for the whole week: the cells and their menus
    // come from the same state of the file; writers are not held up.
    {
      const db::ReadScope read(master.database());
      // The week's menus with their lines in one statement; the master is
      // left on the last cell as every read leaves it.
      std::vector<TKonDayMenu> menus;
      if (days > 0) KonDayMenusRead(konSession().KonKind, 0, {std::string(ShokuShName)}, First, First + days - 1, menus);
      std::array<std::array<const TKonDayMenu*, WeekMealRows>, WeekDayCols> cellMenus{};
      weekData().WeekCells = TWeekCells{};
      placeCells(days, First, menus, [](const TKonDayMenu& m) -> const TKonDayRec& { return m.Rec; }, weekData().WeekCells,
                 [&](std::size_t d, std::size_t m, std::size_t i) { cellMenus[d][m] = &menus[i]; });
      if (konSession().KonMode == 1) screens::personWeek(days, First);
      Wait.Range(0, days * WeekMealCount, 1);
      // The master's cursor moves once: neither its detail nor a grid
      // follows the move.
      db::ControlsOff off(master);
      int last = -1;
      for (int i = 0; i < days * WeekMealCount; ++i)
        if (weekData().WeekCells[static_cast<std::size_t>(i / WeekMealCount)][static_cast<std::size_t>(i % WeekMealCount)].Link > 0)
          last = i;
      TcKon cellRec;
      InitMenuRecord(cellRec);
      std::string cellText;
      for (int d = 0; d < days; ++d)
        for (int m = 0; m < WeekMealCount; ++m) {
          const auto dc = static_cast<std::size_t>(d), mc = static_cast<std::size_t>(m);
          const TWeekCellRec& c = weekData().WeekCells[dc][mc];
          if (c.Link > 0) {
            const TKonDayMenu* menu = cellMenus[dc][mc];
            // A menu of too many lines goes the usual way, which says so.
            if (!menu || menu->TooManyLines)
              WeekCellLoad(Grid, c.Link, d, m);
            else if (d * WeekMealCount + m == last)
              lastCellFromMenu(Grid, *menu, d, m);
            else
              cellFromMenu(Grid, cellRec, cellText, *menu, d, m);
          }
          Wait.Step();
        }
    }
    WeekEiyouTotal();
  }
  weekData().WeekCellCount = WeekFilledCount(Days);
}

int WeekCellsQuery(int Days, std::string_view ShokuShName, int Kind, TWeekCells& Out, TDateTime First) {
  return weekCells(Days, ShokuShName, Kind, Out, First);
}

void WeekCellLoad(TWeekGrid& Grid, int Link, int Day, int MealIndex) {
  if (Day < 0 || Day >= WeekDayCols || MealIndex < 0 || MealIndex >= WeekMealCount) return;
  cellSet(Grid, KonRead(Link, konSession().KonKind), Day, MealIndex);
}

void WeekCellTreeSet(KonTree& Tree, TWeekGrid& Grid, int MealIndex, int Day) {
  if (Day < 0 || Day >= WeekDayCols || MealIndex < 0 || MealIndex >= WeekMealCount) return;
  std::string text;
  TreeDishText(Tree, 0, 0, text);
  Grid.SetCellText(Day + 1, MealIndex + 1, text);
  WeekEiyouCellSet(Tree, Day + 1, MealIndex + 1);
}

void WeekEiyouCellSet(KonTree& Tree, int DayRow, int Slot) {
  if (DayRow < 0 || DayRow > WeekAverageRow || Slot < 0 || Slot > WeekTotalSlot) return;
  weekData().WeekEiyou[static_cast<std::size_t>(DayRow)][static_cast<std::size_t>(Slot)] = TreeEiyouCal(Tree).sum;
}

int WeekFilledCount(int Days) {
  int n = 0;
  for (int d = 0; d < dayColumns(Days); ++d)
    for (int m = 0; m < WeekMealCount; ++m)
      if (weekData().WeekCells[static_cast<std::size_t>(d)][static_cast<std::size_t>(m)].Link > 0) ++n;
  return n;
}

void WeekEiyouClear() {
  for (auto& row : weekData().WeekEiyou)
    for (TEiyouRec& r : row) r.Clear();
}

void WeekEiyouTotal() {
  auto& avg = weekData().WeekEiyou[WeekAverageRow];
  for (TEiyouRec& r : avg) r.Clear();
  for (auto& row : weekData().WeekEiyou) row[WeekTotalSlot].Clear();
  for (int m = 1; m <= WeekMealCount; ++m) {
    TEiyouRec& a = avg[static_cast<std::size_t>(m)];
    int n = 0;
    for (int d = 1; d <= 7; ++d) {
      const TEiyouRec& r = weekData().WeekEiyou[static_cast<std::size_t>(d)][static_cast<std::size_t>(m)];
      addSlots(a, r);
      if (r[EiyouGramsSlot] > 0) ++n;
    }
    if (n > 0)
      for (int i = kFirstSlot; i <= kLastSlot; ++i) a[i] /= n;
  }
  for (int d = 1; d <= WeekAverageRow; ++d) {
    auto& row = weekData().WeekEiyou[static_cast<std::size_t>(d)];
    for (int m = 1; m <= WeekMealCount; ++m) {
      if (WeekChtDpCk && !WeekMealShown[static_cast<std::size_t>(m)]) continue;
      addSlots(row[WeekTotalSlot], row[static_cast<std::size_t>(m)]);
    }
  }
}

namespace {

// The shown items of Rec two to a line, " label value label value", an odd
// last item alone on its line; "" when no value is above 0. A list one item
// to a line would not fit the cells of the table.
std::string pairedList(const TEiyouRec& Rec, int N) {
  if (!EiyouShowValStrSet(Rec, N, 4)) return {};
  auto item = [](int p) {
    return txt::format("%2s%5s", EiyouItemLabelOf(nutrientItems().EiyouShowIdx[static_cast<std::size_t>(p)]).c_str(),
                       std::string(txt::trimSpace(nutrientItems().EiyouValTexts[static_cast<std::size_t>(p)])).c_str());
  };
  std::string text;
  for (int p = 0; p < N; p += 2) {
    if (p + 1 < N) text += txt::format(" %6s %6s", item(p).c_str(), item(p + 1).c_str()) + "\r\n";
    else text += txt::format(" %6s", item(p).c_str()) + "\r\n";
  }
  return text;
}

}  // namespace

void WeekEiyouTextSet(const TEiyouSelRec& Sel, TWeekGrid& Grid) {
  const int n = EiyouShowIdxBuild(Sel, true);
  for (int c = 1; c <= WeekAverageRow; ++c)
    Grid.SetCellText(c, WeekTotalSlot, pairedList(weekData().WeekEiyou[static_cast<std::size_t>(c)][WeekTotalSlot], n));
  for (int r = 1; r <= WeekMealCount; ++r)
    Grid.SetCellText(WeekAverageRow, r, pairedList(weekData().WeekEiyou[WeekAverageRow][static_cast<std::size_t>(r)], n));
}

void WeekEiyou2Grid(const TEiyouSelRec& Sel, int DayRow, int Slot, int Col, TEiyouGrid& Grid) {
  if (DayRow < 0 || DayRow > WeekAverageRow || Slot < 0 || Slot > WeekTotalSlot) return;
  EiyouVal2Grid(Sel, Grid, Col, 1, 1, weekData().WeekEiyou[static_cast<std::size_t>(DayRow)][static_cast<std::size_t>(Slot)]);
}

void WeekShokuhinGun2Grid(int DayRow, int Slot, int Col, TEiyouGrid& Grid) {
  if (DayRow < 0 || DayRow > WeekAverageRow || Slot < 0 || Slot > WeekTotalSlot) return;
  ShokuhinGun2Grid(Grid, Col, 1, weekData().WeekEiyou[static_cast<std::size_t>(DayRow)][static_cast<std::size_t>(Slot)]);
}
