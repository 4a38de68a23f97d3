// The peak memory after the screens a user opens: on the ten-year folder the
// day-menu browser and the day-menu search (a diet type's 12-month window, as
// the weekly table opens it), then on the folder of 5,000 modules the module
// search and the module browser, shown and painted offscreen one after
// another in one process, and last the weekly prints A and B of a week to a
// PDF file (bench/WeekPrints.h). Beside it its peer (bench/memory_peer.cpp): a plain Qt
// program opening the same data file and windows of the same controls filled
// by hand-written statements, and the prints' QPdfWriter peer.
//
// Each side is a process of its own (this program run again with
// --our-screens, and memory_peer), so that each peak is its own: peak_MB is
// the process's ru_maxrss, and a counter per screen gives its VmHWM just after
// that screen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/DataModule.h"
#include "bench/Launch.h"
#include "bench/MemoryPeak.h"
#include "bench/Offscreen.h"
#include "bench/TenYearFolder.h"
#include "bench/WeekPrints.h"
#include "core/data/DataFolders.h"
#include "evaluation/reports/KyWPrn.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/text/QtSjis.h"
#include "planning/browsers/aKDispDay.h"
#include "planning/browsers/aKDispMoj.h"
#include "planning/search/kSeKon.h"
#include "planning/search/kSeKonDay.h"
#include "platform/Clock.h"

namespace {

// The day the searches take as today: their window lies in the last year.
const TDateTime kToday = EncodeDate(2024, 12, 20);
const int kSearchDiet = 3;

template <class Browser>
void browse(const std::string& log, const char* step) {
  auto f = std::make_unique<Browser>();
  f->PhotoFolder = ImageFolderOfKind(f->Kind());
  bench::ShowPainted(*f);
  bench::CloseDialog(*f);
  f.reset();
  QApplication::processEvents();
  bench::LogPeak(log, step);
}

// The screens in this process, in the order of the table of figures; each
// closed again before the next (the peak is a high-water mark).
int runOurScreens(int argc, char** argv, const std::string& log) {
  QApplication app(argc, argv);
  sysclock::setFixed(kToday + 0.5);
  std::unique_ptr<TDM2> module = bench::OpenDataModule(bench::TenYearFolder());
  bench::LogPeak(log, "data_file");
  browse<TaKDispDayF>(log, "day_browser");
  {
    TkSeKonDayF daySearch;
    daySearch.LastKind = -1;
    daySearch.Kind = 1;
    daySearch.ConditionsReset();
    daySearch.ShokuShuCBox->setEditText(sj::toQ(bench::TenYearDietName(kSearchDiet)));
    daySearch.AutoSearch = true;
    bench::ShowPainted(daySearch);
    bench::CloseDialog(daySearch);
  }
  bench::LogPeak(log, "day_search");
  module.reset();
  module = bench::OpenDataModule(bench::ModuleFolder());
  {
    TkSeKonF moduleSearch;
    moduleSearch.Title = "献立Modの検索";
    bench::ShowPainted(moduleSearch);
    bench::CloseDialog(moduleSearch);
  }
  bench::LogPeak(log, "module_search");
  browse<TaKDispMojF>(log, "module_browser");
  bench::WeekPrintReady();
  TWeekPrintGrid grid;
  grid.Cell = bench::WeekPrintCellText;
  for (int variant : {WeekPrintA, WeekPrintB}) {
    Dialogs::setNextFileName(bench::PrintFolder().toStdString() + "/week.pdf");
    if (!PrintWeekTable(variant, "常食", grid, EncodeDate(2024, 6, 2))) return 1;
  }
  bench::LogPeak(log, "weekly_prints");
  return 0;
}

std::string thisProgram() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

// Launches a side once per iteration; the screens' figures are those of the last run.
void measure(benchmark::State& st, std::vector<std::string> argv) {
  QTemporaryDir home;
  const std::string log = home.path().toStdString() + "/peaks.txt";
  argv.push_back(log);
  bench::TenYearFolder();  // both built before the first run, not inside it
  bench::ModuleFolder();
  const bench::Runs runs =
      bench::TimeRuns(st, argv, bench::ProgramEnv(home.path().toStdString()), [&log] { std::remove(log.c_str()); });
  if (!runs.clean) return;
  st.counters["peak_MB"] = runs.peakMB;
  for (const auto& [step, mb] : bench::ReadPeakLog(log)) st.counters[step + "_MB"] = mb;
}

void BM_PeakMemoryAfterTheScreens(benchmark::State& st) { measure(st, {thisProgram(), "--our-screens"}); }
BENCHMARK(BM_PeakMemoryAfterTheScreens)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PeakMemoryPeer(benchmark::State& st) {
  sysclock::setFixed(kToday + 0.5);
  const TDayWindow w = DaySearchDefaultWindow(kToday, 0, 12);
  sysclock::clearFixed();
  measure(st, {MEMORY_PEER_PROGRAM, bench::TenYearFolder(), bench::ModuleFolder(), std::to_string(kSearchDiet),
               std::to_string(w.First), std::to_string(w.Last)});
}
BENCHMARK(BM_PeakMemoryPeer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // bench_memory --our-screens <log>: the measured side.
  if (argc == 3 && std::string(argv[1]) == "--our-screens") return runOurScreens(argc, argv, argv[2]);
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
