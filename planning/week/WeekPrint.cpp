// The weekly table's nutrient tables and prints (command groups 5, 8, 11
// and 12): the tables of a cell, a day or the week, the day's and the week's
// prints with the names they propose, the day tables of a period, and the
// ingredient list of a period.
#include <QComboBox>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/KMBKon.h"
#include "evaluation/reports/KonPrin.h"
#include "evaluation/reports/KyWPrn.h"
#include "evaluation/tables/KEiyouDay.h"
#include "evaluation/tables/KEiyouSant.h"
#include "evaluation/tables/KEiyouWeek.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/text/QtSjis.h"
#include "planning/seams/Screens.h"
#include "planning/week/PKikan0.h"
#include "planning/week/Week.h"
#include "planning/week/WeekParts.h"

using weekparts::ix;

// ---------------------------------------------------------------- nutrient tables

void TWeekFm::ComDaySantei(int Item) {
  const std::string diet = sj::fromQ(ShokuShuCBox->currentText());
  const int row = SG1->Row(), col = SG1->Col();
  const TDateTime day = konSession().WeekStartDate + col - 1;
  // From a day's "計" every table is of the whole day: its meals against the
  // requirement, or the days' totals of the week.
  if (onTotalRow() && Item != weekCode(WeekNutrientsItem::Average)) {
    if (Item == weekCode(WeekNutrientsItem::Week))
      cellAsked_ = ShowEiyouWeek(5, col, diet, FrameMode(), konSession().WeekStartDate);
    else
      cellAsked_ = ShowEiyouDay(5, diet, FrameMode() == 1, day, TEiyouRec{}, false);
    return;
  }
  switch (static_cast<WeekNutrientsItem>(Item)) {
    case WeekNutrientsItem::Day: cellAsked_ = ShowEiyouDay(row, diet, FrameMode() == 1, day, TEiyouRec{}, false); break;
    case WeekNutrientsItem::Average: cellAsked_ = ShowEiyouDayAverage(diet, FrameMode()); break;
    case WeekNutrientsItem::Week:
      cellAsked_ = ShowEiyouWeek(row, col, diet, FrameMode(), konSession().WeekStartDate);
      break;
    case WeekNutrientsItem::Menu:
      if (ShowEiyouSantOfDay(row, diet, FrameMode(), day) >= 0) {
        SG1AsaYuuRecordGet();
        WeekKonDayHenkou(weekData().WeekCurPos);
      }
      break;
    default: break;
  }
}

// ---------------------------------------------------------------- prints

namespace {

// The names the weekly table's prints propose for their PDF files, by the
// menu items' types; the day's prints take the day's date, the others the week's.
constexpr struct {
  WeekPrintItem Type;
  const char* Name;
  bool OfTheDay;
} kPrintNames[] = {
    {WeekPrintItem::DayA, "当日献立表A", true},
    {WeekPrintItem::DayB, "当日献立表B", true},
    {WeekPrintItem::WeekA, "週間献立表A", false},
    {WeekPrintItem::WeekB, "週間献立表B", false},
    {WeekPrintItem::WeekSp, "週間献立表Sp", false},
    {WeekPrintItem::Kitchen, "週間献立表.厨房用", false},
    {WeekPrintItem::KitchenNutrients, "週間献立表.厨房用(栄養価)", false},
    {WeekPrintItem::CardSaving, "献立カード", true},
    {WeekPrintItem::CardA4, "献立カード", true},
};

void namePrint(int Type, TDateTime Day) {
  for (const auto& p : kPrintNames)
    if (weekCode(p.Type) == Type) PrnDocumentName(p.Name, p.OfTheDay ? Day : konSession().WeekStartDate);
}

}  // namespace

void TWeekFm::ComPrin(int Type) {
  switch (static_cast<WeekPrintItem>(Type)) {
    case WeekPrintItem::CardSaving:
    case WeekPrintItem::CardA4:
      namePrint(Type, weekData().WeekCurPos.Date);
      if (PrnPrintDialog()) EditActionCall(Type == weekCode(WeekPrintItem::CardSaving) ? WeekEditAction::CardSaving : WeekEditAction::CardA4);
      return;
    case WeekPrintItem::IngredientList: EditActionCall(WeekEditAction::IngredientList); return;
    default: break;
  }
  ComPrin_Sub(Type, weekData().WeekCurPos.MealIndex - 1, true, weekData().WeekCurPos.Date);
}

namespace {

// The weekly table's prints by their menu items' types.
constexpr struct {
  WeekPrintItem Type;
  int Variant;
} kWeekPrints[] = {
    {WeekPrintItem::WeekA, WeekPrintA},       {WeekPrintItem::WeekB, WeekPrintB},
    {WeekPrintItem::WeekSp, WeekPrintSp},     {WeekPrintItem::Kitchen, WeekPrintKitchen},
    {WeekPrintItem::KitchenNutrients, WeekPrintKitchenNut},
};

}  // namespace

int TWeekFm::ComPrin_Sub(int Type, int Meal, bool WithDialog, TDateTime Date) {
  (void)Meal;
  const std::string diet = sj::fromQ(ShokuShuCBox->currentText());
  if (WithDialog) namePrint(Type, Date);
  if (WithDialog && !PrnPrintDialog()) return 0;
  if (Type == weekCode(WeekPrintItem::DayA) || Type == weekCode(WeekPrintItem::DayB))
    return KDay_PrnCall(Type - weekCode(WeekPrintItem::DayA), diet, Date);
  int pages = 0;
  for (const auto& p : kWeekPrints)
    if (weekCode(p.Type) == Type) {
      TWeekPrintGrid grid;
      grid.Cell = [this](int Col, int Row) { return SG1->Cells(Col, Row); };
      grid.Days = weekView().WeekDays;
      grid.DispMode = weekView().WeekDispMode;
      grid.CurrentRow = SG1->Row();
      if (const TPrnPrinted printed = PrintWeekTable(p.Variant, diet, grid, konSession().WeekStartDate))
        pages = printed.Pages;
    }
  return pages;
}

// The day table of one day of the week: a command of its own, its pages
// counted from 1.
int TWeekFm::KDay_PrnCall(int Variant, const std::string& DietType, TDateTime Date) {
  const int d = static_cast<int>(std::lround(Date - konSession().WeekStartDate));
  if (d < 0 || d > 6) return 0;
  const auto& day = weekData().WeekCells[ix(d)];
  const TPrnPrinted printed = PrintDayKonTable(DietType, day[0].Link, day[1].Link, Date, day[2].Link, Variant, 1);
  return printed ? printed.Pages : 0;
}

// The day tables of a period: one question and one document for all its days.
void TWeekFm::ComPrinWide(int Type) {
  const TGridRect sel = SG1->Selection();
  if (PKikan0Call(2, "出力期間の設定", weekView().WeekDays, sel, 0, 255, konSession().WeekStartDate) != Dialogs::Ok) return;
  if (Type != weekCode(WeekPrintItem::DayA) && Type != weekCode(WeekPrintItem::DayB)) return;
  const int first = std::max(0, static_cast<int>(std::lround(konSession().KikanFrom.Date - konSession().WeekStartDate)));
  const int last = std::min(6, static_cast<int>(std::lround(konSession().KikanTo.Date - konSession().WeekStartDate)));
  std::vector<TDayKonLinks> days;
  for (int d = first; d <= last; ++d) {
    const auto& day = weekData().WeekCells[ix(d)];
    days.push_back({konSession().WeekStartDate + d, day[0].Link, day[1].Link, day[2].Link});
  }
  if (days.empty()) return;
  namePrint(Type, konSession().KikanFrom.Date);
  if (!PrnPrintDialog()) return;
  PrintDayKonPeriod(sj::fromQ(ShokuShuCBox->currentText()), days, Type - weekCode(WeekPrintItem::DayA));
}

// ---------------------------------------------------------------- ingredient list

void TWeekFm::ComZaiListMake(int Scope) {
  const TGridRect sel = SG1->Selection();
  if (PKikan0Call(2, "出力期間の設定", weekView().WeekDays, sel, sel.Bottom - 1, sel.Top - 1, konSession().WeekStartDate) != Dialogs::Ok) return;
  TWeekSelDates period;
  period.FirstDate = konSession().KikanFrom.Date;
  period.FirstMeal = static_cast<std::uint8_t>(std::max(0, konSession().KikanFrom.Meal - 1));
  period.LastDate = konSession().KikanTo.Date;
  period.LastMeal = static_cast<std::uint8_t>(std::max(0, konSession().KikanTo.Meal - 1));
  std::vector<std::string> lines;
  WeekZaiListLines(period, Scope, lines);
  const std::string title = Scope == 1 ? std::string("全食") : sj::fromQ(ShokuShuCBox->currentText());
  screens::showZaiList(title, konSession().KikanFrom, konSession().KikanTo, lines);
}
