// The weekly prints to a PDF file (no printer: the print engine writes the
// file the file dialog names), A (the menu text) and B (with a nutrient box
// per cell), a week of three shown meals whose cells hold a dish and two
// ingredient lines; beside each, a peer that draws the same text on a page of
// the same size with QPdfWriter: the title, the day titles, the rules, each
// cell's lines, the meal captions down the page and, for B, six nutrient
// texts per cell.
#include <benchmark/benchmark.h>

#include "bench/DataModule.h"
#include "bench/Offscreen.h"
#include "bench/TenYearFolder.h"
#include "bench/WeekPrints.h"
#include "core/data/DM2.h"
#include "core/data/FoodIdx.h"
#include "core/records/KMBKon.h"
#include "core/week/KonDbCal.h"
#include "evaluation/foods/KZaiList.h"
#include "evaluation/reports/KonPrin.h"
#include "evaluation/reports/KyWPrn.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/print/PrinterUtils.h"
#include "core/records/WeekRecords.h"
#include "foundation/text/Pdate.h"
#include "platform/Cp932.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

namespace {

void printWeek(benchmark::State& st, int variant) {
  bench::WeekPrintReady();
  TWeekPrintGrid grid;
  grid.Cell = bench::WeekPrintCellText;
  const std::string pdf = bench::PrintFolder().toStdString() + "/week.pdf";
  for (auto _ : st) {
    Dialogs::setNextFileName(pdf);
    if (!PrintWeekTable(variant, "常食", grid, EncodeDate(2024, 6, 2))) return st.SkipWithError("no print");
  }
}

void BM_WeeklyPrintA(benchmark::State& st) { printWeek(st, WeekPrintA); }
BENCHMARK(BM_WeeklyPrintA)->Unit(benchmark::kMillisecond);

void BM_WeeklyPrintB(benchmark::State& st) { printWeek(st, WeekPrintB); }
BENCHMARK(BM_WeeklyPrintB)->Unit(benchmark::kMillisecond);

void BM_WeeklyPrintAPeer(benchmark::State& st) {
  for (auto _ : st) bench::DrawWeekPrintPeer(false);
}
BENCHMARK(BM_WeeklyPrintAPeer)->Unit(benchmark::kMillisecond);

void BM_WeeklyPrintBPeer(benchmark::State& st) {
  for (auto _ : st) bench::DrawWeekPrintPeer(true);
}
BENCHMARK(BM_WeeklyPrintBPeer)->Unit(benchmark::kMillisecond);

// The day tables of the week of 2024-06-03 of the first diet type on the
// ten-year folder: its seven days in one document, and the same days each a
// document of its own as a day's print makes it (one file a day).
std::unique_ptr<TDM2> module;  // freed in main, while the application still runs

// The day menus' links of Count days from First, of the first diet type.
std::vector<TDayKonLinks> tenYearDays(TDateTime First, int Count) {
  if (!module) {
    bench::WeekPrintReady();
    bench::PointAtDataFolder(bench::TenYearFolder());
    FoodIdxListen();
    module = std::make_unique<TDM2>();
    KonKindSet(1);  // day menus
  }
  std::vector<TDayKonLinks> days;
  db::Query q(module->KD1, "SELECT \"献立Link\" FROM \"KDay\" WHERE \"作成日\" = ? AND \"献立種別\" = ? AND \"食品ｺ-ﾄﾞ\" = ?");
  const TDateTime first = First;
  for (int d = 0; d < Count; ++d) {
    TDayKonLinks day;
    day.Date = first + d;
    int* links[3] = {&day.Breakfast, &day.Lunch, &day.Supper};
    for (int m = 0; m < 3; ++m) {
      q.reset();
      q.bind(1, db::Value(day.Date)).bind(2, db::Value(bench::TenYearDietName(0))).bind(3, db::Value(bench::kTenYearMeals[m]));
      if (q.step()) *links[m] = static_cast<int>(q.columnInt(0));
    }
    days.push_back(day);
  }
  return days;
}

std::vector<TDayKonLinks> tenYearWeek() {
  static const std::vector<TDayKonLinks> days = tenYearDays(EncodeDate(2024, 6, 3), 7);
  return days;
}

void BM_DayTablesOfAWeek(benchmark::State& st) {
  const std::vector<TDayKonLinks> days = tenYearWeek();
  if (days.empty() || days[0].Lunch <= 0) return st.SkipWithError("no menus in the week");
  const std::string pdf = bench::PrintFolder().toStdString() + "/days.pdf";
  int pages = 0;
  for (auto _ : st) {
    Dialogs::setNextFileName(pdf);
    const TPrnPrinted printed = PrintDayKonPeriod(bench::TenYearDietName(0), days, 1);
    if (!printed) return st.SkipWithError("no print");
    pages = printed.Pages;
  }
  st.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_DayTablesOfAWeek)->Unit(benchmark::kMillisecond);

void BM_DayTablesOfAWeekADocumentADay(benchmark::State& st) {
  const std::vector<TDayKonLinks> days = tenYearWeek();
  if (days.empty() || days[0].Lunch <= 0) return st.SkipWithError("no menus in the week");
  for (auto _ : st)
    for (std::size_t i = 0; i < days.size(); ++i) {
      const TDayKonLinks& d = days[i];
      Dialogs::setNextFileName(bench::PrintFolder().toStdString() + "/day" + std::to_string(i) + ".pdf");
      if (!PrintDayKonTable(bench::TenYearDietName(0), d.Breakfast, d.Lunch, d.Date, d.Supper, 1))
        return st.SkipWithError("no print");
    }
}
BENCHMARK(BM_DayTablesOfAWeekADocumentADay)->Unit(benchmark::kMillisecond);

// The day tables of July 2024 (31 days, a page each) in one document, with
// their charts (variant 0).
void BM_DayTablesOfAMonth(benchmark::State& st) {
  static const std::vector<TDayKonLinks> days = tenYearDays(EncodeDate(2024, 7, 1), 31);
  if (days.empty() || days[0].Lunch <= 0) return st.SkipWithError("no menus in the month");
  const std::string pdf = bench::PrintFolder().toStdString() + "/month.pdf";
  int pages = 0;
  for (auto _ : st) {
    Dialogs::setNextFileName(pdf);
    const TPrnPrinted printed = PrintDayKonPeriod(bench::TenYearDietName(0), days, 0);
    if (!printed) return st.SkipWithError("no print");
    pages = printed.Pages;
  }
  st.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_DayTablesOfAMonth)->Unit(benchmark::kMillisecond);

// The ingredient list of that week, as the weekly table's command makes it:
// the totals per food over the week's 21 menus, a line per food with its
// name and the amount to prepare, and the list's form shown, drawn and closed.
void BM_IngredientListOpens(benchmark::State& st) {
  const std::vector<TDayKonLinks> days = tenYearWeek();
  if (days.empty() || days[0].Lunch <= 0) return st.SkipWithError("no menus in the week");
  konSession().WeekStartDate = days[0].Date;
  for (std::size_t d = 0; d < days.size(); ++d) {
    weekData().WeekCells[d][0].Link = days[d].Breakfast;
    weekData().WeekCells[d][1].Link = days[d].Lunch;
    weekData().WeekCells[d][2].Link = days[d].Supper;
  }
  KZaiListForm.install(&TKZaiListF::Present);
  const TWeekSelDates week{days.front().Date, 0, days.back().Date, 2};
  const TDateMealKey from{days.front().Date, 1, 0, days.front().Date + 0.1};
  const TDateMealKey to{days.back().Date, 3, 0, days.back().Date + 0.3};
  std::size_t foods = 0;
  for (auto _ : st) {
    std::vector<std::string> lines;
    WeekZaiListLines(week, 0, lines);
    foods = lines.size();
    QTimer::singleShot(0, [] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        w->repaint();
        w->close();
      }
    });
    ShowZaiList(bench::TenYearDietName(0), from, to, lines);
  }
  st.counters["foods"] = static_cast<double>(foods);
}
BENCHMARK(BM_IngredientListOpens)->Unit(benchmark::kMillisecond);

// The peer: one statement summing the week's lines per food with the food's
// name and waste, and a plain dialog of the list's size with a three-column
// list, an order grid of the list's rows and six more, two labels and the
// buttons, shown, drawn and closed.
void BM_IngredientListOpensPeer(benchmark::State& st) {
  const std::vector<TDayKonLinks> days = tenYearWeek();
  if (days.empty() || days[0].Lunch <= 0) return st.SkipWithError("no menus in the week");
  std::string in;
  for (const TDayKonLinks& d : days)
    for (int l : {d.Breakfast, d.Lunch, d.Supper}) in += (in.empty() ? "" : ",") + std::to_string(l);
  db::Query q(module->KD1,
              "SELECT f.\"施設食品名\", sum(l.\"使用量\"), f.\"廃棄率\" FROM \"KDays\" AS l"
              " LEFT JOIN \"Fd\" AS f ON f.\"食品ｺ-ﾄﾞ\" = l.\"食品ｺ-ﾄﾞ\" WHERE l.\"Link\" IN (" + in +
                  ") GROUP BY l.\"食品ｺ-ﾄﾞ\" ORDER BY l.\"食品ｺ-ﾄﾞ\"");
  std::size_t foods = 0;
  for (auto _ : st) {
    q.reset();
    QDialog d;
    d.resize(1000, 600);
    auto* v = new QVBoxLayout(&d);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral(u"食種1"), &d));
    head->addWidget(new QLabel(QStringLiteral(u"2024/06/03 朝 ～ 2024/06/09 夕"), &d));
    v->addLayout(head);
    auto* body = new QHBoxLayout;
    auto* list = new QTreeWidget(&d);
    list->setHeaderLabels({QStringLiteral(u"食品名"), QStringLiteral(u"使用量"), QStringLiteral(u"準備量")});
    QList<QTreeWidgetItem*> items;
    while (q.step()) {
      const double net = q.column(1).realValue(), waste = q.column(2).realValue();
      auto* it = new QTreeWidgetItem;
      it->setText(0, QString::fromStdString(cp932::toUtf8(q.columnText(0))));
      it->setText(1, QString::number(net, 'f', 1));
      it->setText(2, QString::number(waste > 0 && waste < 100 ? net * 100 / (100 - waste) : net, 'f', 2));
      items.push_back(it);
    }
    list->addTopLevelItems(items);
    foods = static_cast<std::size_t>(items.size());
    auto* grid = new QTableWidget(static_cast<int>(items.size()) + 6, 3, &d);
    body->addWidget(list);
    body->addWidget(grid);
    v->addLayout(body);
    auto* buttons = new QHBoxLayout;
    for (const char16_t* b : {u"ｺﾋﾟ-", u"検索", u"削除", u"ｸﾘｱ", u"印刷", u"閉じる"})
      buttons->addWidget(new QPushButton(QString::fromUtf16(b), &d));
    v->addLayout(buttons);
    QTimer::singleShot(0, &d, [&d] {
      d.repaint();
      d.close();
    });
    d.exec();
  }
  st.counters["foods"] = static_cast<double>(foods);
}
BENCHMARK(BM_IngredientListOpensPeer)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunOffscreenBenchmarks(argc, argv, [] { module.reset(); });
}
