// The weekly prints to a PDF file (no printer: the print engine writes the
// file the file dialog names), A (the menu text) and B (with a nutrient box
// per cell), a week of three shown meals whose cells hold a dish and two
// ingredient lines; beside each, a peer that draws the same text on a page of
// the same size with QPdfWriter: the title, the day titles, the rules, each
// cell's lines, the meal captions down the page and, for B, six nutrient
// texts per cell.
#include <benchmark/benchmark.h>

#include "bench/TenYearFolder.h"
#include "bench/WeekPrints.h"
#include "core/data/DM2.h"
#include "core/data/DataFolders.h"
#include "core/data/FoodIdx.h"
#include "core/nutrients/KonEiy.h"
#include "core/records/KMBKon.h"
#include "core/records/KMBKonEiyou.h"
#include "foundation/seams/Screens.h"
#include "core/week/KonDbCal.h"
#include "evaluation/reports/KonPrin.h"
#include "evaluation/reports/KyWPrn.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "platform/Cp932.h"
#include "platform/Text.h"
#include "platform/db/AliasRegistry.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdlib>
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
std::vector<TDayKonLinks> tenYearWeek() {
  static std::unique_ptr<TDM2> module;
  static std::vector<TDayKonLinks> days;
  if (module) return days;
  bench::WeekPrintReady();
  DataAliasName = "food";
  DataDir = cp932::fromUtf8(bench::TenYearFolder());
  CurImgSubDir = "/FoodBmp/食種";
  KonMode = 2;
  db::AliasRegistry().add("food", DataDir);
  FoodIdxListen();
  module = std::make_unique<TDM2>();
  KonKindSet(1);  // day menus
  db::Query q(module->KD1, "SELECT \"献立Link\" FROM \"KDay\" WHERE \"作成日\" = ? AND \"献立種別\" = ? AND \"食品ｺ-ﾄﾞ\" = ?");
  const TDateTime first = EncodeDate(2024, 6, 3);
  for (int d = 0; d < 7; ++d) {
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

void BM_DayTablesOfAWeek(benchmark::State& st) {
  const std::vector<TDayKonLinks> days = tenYearWeek();
  if (days.empty() || days[0].Lunch <= 0) return st.SkipWithError("no menus in the week");
  const std::string pdf = bench::PrintFolder().toStdString() + "/days.pdf";
  for (auto _ : st) {
    Dialogs::setNextFileName(pdf);
    if (!PrintDayKonPeriod(bench::TenYearDietName(0), days, 1)) return st.SkipWithError("no print");
  }
  st.counters["pages"] = static_cast<double>(PrnPageCount);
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

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir settings;  // the settings file, away from the program's folder
  if (!std::getenv("ORTALIN_HOME")) setenv("ORTALIN_HOME", settings.path().toLocal8Bit().constData(), 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
