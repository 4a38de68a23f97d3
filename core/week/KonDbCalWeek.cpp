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
#include "platform/db/Table.h"

TWeekCells WeekCells{};
TWeekCells WeekCellsBak{};
std::int32_t WeekCellCount = 0;
TWeekEiyou WeekEiyou{};
std::string WeekShokuShName;
TAsaYuuRecord WeekCurPos;
TWeekCellRequest WeekCellRequest;

void WeekCellRequestClear() { WeekCellRequest = {}; }

bool WeekCellRequested() {
  return WeekCellRequest.Flag == 1 && WeekCellRequest.Day >= 1 && WeekCellRequest.Day <= 7 &&
         WeekCellRequest.Meal >= 1 && WeekCellRequest.Meal <= 4;
}

namespace {

// The slots a tally adds and averages: the items, the grams and the bins.
constexpr int kFirstSlot = 1, kLastSlot = 54;

void addSlots(TEiyouRec& into, const TEiyouRec& r) {
  for (int i = kFirstSlot; i <= kLastSlot; ++i) into[i] += r[i];
}

int dayColumns(int days) { return std::clamp(days, 0, WeekDayCols); }

// The stored head fields of each cell of the week, beside WeekCells.
using TWeekHeads = std::array<std::array<const TKonDayHead*, WeekMealRows>, WeekDayCols>;

// The cells of the week's rows; with Heads, each cell's head as well.
int weekCells(int Days, std::string_view ShokuShName, int Kind, TWeekCells& Out, TDateTime First,
              std::vector<TKonDayHead>* Heads, TWeekHeads* CellHeads) {
  Out = TWeekCells{};
  if (CellHeads) *CellHeads = TWeekHeads{};
  const int days = dayColumns(Days);
  if (days == 0) return 0;
  std::vector<TKonDayRec> recs;
  if (Heads)
    KonDayPeriodRows(KonMasterTable(Kind), 0, ShokuShName, First, First + days - 1, recs, *Heads);
  else
    KonDayPeriodRows(KonMasterTable(Kind), 0, ShokuShName, First, First + days - 1, recs);
  const double first = std::floor(First);
  int count = 0;
  for (std::size_t i = 0; i < recs.size(); ++i) {
    const TKonDayRec& r = recs[i];
    const int meal = r.MealNo - 1;
    const int day = static_cast<int>(std::floor(r.Date) - first);
    if (meal < 0 || meal >= WeekMealCount || day < 0 || day >= days) continue;
    const auto d = static_cast<std::size_t>(day), m = static_cast<std::size_t>(meal);
    Out[d][m] = r.Cell();  // a later row wins
    if (CellHeads) (*CellHeads)[d][m] = &(*Heads)[i];
    ++count;
  }
  return count;
}

// A cell's text and nutrients from its menu.
void cellSet(TWeekGrid& Grid, const TcKon& k, int Day, int MealIndex) {
  TEiyouRec r;
  std::string text;
  if (k.KonLink > 0) {
    // The sum of the stored lines (the text form's group lines hold no food),
    // then the dish text of the menu's text form, read into the buffer
    // without being written out.
    ZaiLinesEiyouCal(static_cast<int>(ZaiLineBuf.size()), r);
    BufDishText(KonTextFormToBuf(k, k.LineCount), 0, 0, text);
  }
  Grid.SetCellText(Day + 1, MealIndex + 1, text);
  WeekEiyou[static_cast<std::size_t>(Day) + 1][static_cast<std::size_t>(MealIndex) + 1] = r;
}

// A cell whose head came with the week's rows: only its lines are read. The
// text is made of nothing but the name, the structure memo and the lines.
void cellLoadWithHead(TWeekGrid& Grid, int Link, const TKonDayHead& Head, int Day, int MealIndex) {
  TcKon k;
  InitMenuRecord(k);
  LastLink = Link;
  k.KonLink = Link;
  k.KonName = Head.Name;
  k.MjMemo = Head.MjMemo;
  const int n = KonDetailRead(Link, KonKind);
  if (n < 0)
    InitMenuRecord(k);  // never a menu cut short
  else
    k.LineCount = n;
  cellSet(Grid, k, Day, MealIndex);
}

}  // namespace

void WeekKonLoad(TWeekGrid& Grid, int Days, TWeekWait& Wait, std::string_view ShokuShName, TDateTime First) {
  WeekEiyouClear();
  if (ShokuShName.empty() || ShokuShName == "0") {
    WeekCells = TWeekCells{};
  } else {
    const int days = dayColumns(Days);
    db::Table& master = KonMasterTable(KonKind);
    // One read of the file for the whole week: while a statement is open
    // SQLite keeps its read, so the cells and their menus come from the same
    // state of the file and share one lock; writers are not held up.
    {
      db::Query read(master.database(), "SELECT 1 FROM " + db::quoteIdent(master.tableName()) + " LIMIT 1");
      read.step();
      // The heads come with the week's rows; only the last cell is read the
      // usual way, so that the master is left on it as every read leaves it.
      std::vector<TKonDayHead> heads;
      TWeekHeads cellHeads;
      weekCells(days, ShokuShName, KonKind, WeekCells, First, &heads, &cellHeads);
      if (KonMode == 1) screens::personWeek(days, First);
      Wait.Range(0, days * WeekMealCount, 1);
      // The master's cursor moves once per cell: neither its detail nor a grid
      // follows every move.
      db::ControlsOff off(master);
      int last = -1;
      for (int i = 0; i < days * WeekMealCount; ++i)
        if (WeekCells[static_cast<std::size_t>(i / WeekMealCount)][static_cast<std::size_t>(i % WeekMealCount)].Link > 0)
          last = i;
      for (int d = 0; d < days; ++d)
        for (int m = 0; m < WeekMealCount; ++m) {
          const auto dc = static_cast<std::size_t>(d), mc = static_cast<std::size_t>(m);
          const TWeekCellRec& c = WeekCells[dc][mc];
          if (c.Link > 0) {
            if (d * WeekMealCount + m == last || !cellHeads[dc][mc])
              WeekCellLoad(Grid, c.Link, d, m);
            else
              cellLoadWithHead(Grid, c.Link, *cellHeads[dc][mc], d, m);
          }
          Wait.Step();
        }
    }
    WeekEiyouTotal();
  }
  WeekCellCount = WeekFilledCount(Days);
}

int WeekCellsQuery(int Days, std::string_view ShokuShName, int Kind, TWeekCells& Out, TDateTime First) {
  return weekCells(Days, ShokuShName, Kind, Out, First, nullptr, nullptr);
}

void WeekCellLoad(TWeekGrid& Grid, int Link, int Day, int MealIndex) {
  if (Day < 0 || Day >= WeekDayCols || MealIndex < 0 || MealIndex >= WeekMealCount) return;
  cellSet(Grid, KonRead(Link, KonKind), Day, MealIndex);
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
  TreeEiyouCal(Tree);
  WeekEiyou[static_cast<std::size_t>(DayRow)][static_cast<std::size_t>(Slot)] = CurEiyou;
}

int WeekFilledCount(int Days) {
  int n = 0;
  for (int d = 0; d < dayColumns(Days); ++d)
    for (int m = 0; m < WeekMealCount; ++m)
      if (WeekCells[static_cast<std::size_t>(d)][static_cast<std::size_t>(m)].Link > 0) ++n;
  return n;
}

void WeekEiyouClear() {
  for (auto& row : WeekEiyou)
    for (TEiyouRec& r : row) r.Clear();
}

void WeekEiyouTotal() {
  auto& avg = WeekEiyou[WeekAverageRow];
  for (TEiyouRec& r : avg) r.Clear();
  for (auto& row : WeekEiyou) row[WeekTotalSlot].Clear();
  for (int m = 1; m <= WeekMealCount; ++m) {
    TEiyouRec& a = avg[static_cast<std::size_t>(m)];
    int n = 0;
    for (int d = 1; d <= 7; ++d) {
      const TEiyouRec& r = WeekEiyou[static_cast<std::size_t>(d)][static_cast<std::size_t>(m)];
      addSlots(a, r);
      if (r[EiyouGramsSlot] > 0) ++n;
    }
    if (n > 0)
      for (int i = kFirstSlot; i <= kLastSlot; ++i) a[i] /= n;
  }
  for (int d = 1; d <= WeekAverageRow; ++d) {
    auto& row = WeekEiyou[static_cast<std::size_t>(d)];
    for (int m = 1; m <= WeekMealCount; ++m) {
      if (WeekChtDpCk && !WeekMealShown[static_cast<std::size_t>(m)]) continue;
      addSlots(row[WeekTotalSlot], row[static_cast<std::size_t>(m)]);
    }
  }
}

void WeekEiyouTextSet(TWeekGrid& Grid) {
  const int n = EiyouShowIdxBuild(true);
  auto label = [](int p) { return EiyouItemLabelOf(EiyouShowIdx[static_cast<std::size_t>(p)]); };
  auto value = [](int p) { return EiyouValTexts[static_cast<std::size_t>(p)]; };
  for (int c = 1; c <= WeekAverageRow; ++c) {
    std::string text;
    if (EiyouShowValStrSet(WeekEiyou[static_cast<std::size_t>(c)][WeekTotalSlot], n, 4)) {
      for (int p = 0; p < n - 1; p += 2) {
        const std::string a = txt::format("%2s%5s", label(p).c_str(), std::string(txt::trimSpace(value(p))).c_str());
        const std::string b =
            txt::format("%2s%5s", label(p + 1).c_str(), std::string(txt::trimSpace(value(p + 1))).c_str());
        text += txt::format(" %6s %6s", a.c_str(), b.c_str()) + "\r\n";
      }
    }
    Grid.SetCellText(c, WeekTotalSlot, text);
  }
  for (int r = 1; r <= WeekMealCount; ++r) {
    std::string text;
    if (EiyouShowValStrSet(WeekEiyou[WeekAverageRow][static_cast<std::size_t>(r)], n, 4)) {
      for (int p = 0; p < n; ++p) {
        text += txt::format(" %2s%6s %s\r\n", label(p).c_str(), value(p).c_str(),
                            EiyouItemUnitOf(EiyouShowIdx[static_cast<std::size_t>(p)]).c_str());
      }
    }
    Grid.SetCellText(WeekAverageRow, r, text);
  }
}

void WeekEiyou2Grid(int DayRow, int Slot, int Col, TEiyouGrid& Grid) {
  if (DayRow < 0 || DayRow > WeekAverageRow || Slot < 0 || Slot > WeekTotalSlot) return;
  EiyouVal2Grid(Grid, Col, 1, 1, WeekEiyou[static_cast<std::size_t>(DayRow)][static_cast<std::size_t>(Slot)]);
}

void WeekShokuhinGun2Grid(int DayRow, int Slot, int Col, TEiyouGrid& Grid) {
  if (DayRow < 0 || DayRow > WeekAverageRow || Slot < 0 || Slot > WeekTotalSlot) return;
  ShokuhinGun2Grid(Grid, Col, 1, WeekEiyou[static_cast<std::size_t>(DayRow)][static_cast<std::size_t>(Slot)]);
}
