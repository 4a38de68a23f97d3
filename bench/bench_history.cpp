// The data module on a facility's history against an empty data folder:
// the start's check of the data file, opening the data (and the peak memory
// once open), saving one day menu, loading a week and a year of day menus of
// ten diet types through the menu storage, and the same loads done with plain
// SQL beside them.
//
// The folders are built once and cached (bench/TenYearFolder.h).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "bench/TenYearFolder.h"
#include "core/data/DM2.h"
#include "core/data/DataFolders.h"
#include "core/data/FoodIdx.h"
#include "core/records/KMBKon.h"
#include "core/week/KonDbCal.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/KonZaiLine.h"
#include "foundation/text/Pdate.h"
#include "platform/Cp932.h"
#include "platform/db/AliasRegistry.h"
#include "tests/core/MenuTreeTools.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace bench;

// A settings folder of the run's own, so that the alias and the settings of
// the user are never touched.
QTemporaryDir& settingsFolder() {
  static QTemporaryDir d;
  return d;
}

void pointAt(const std::string& folderUtf8) {
  setenv("ORTALIN_HOME", settingsFolder().path().toUtf8().constData(), 1);
  DataAliasName = "food";
  DataDir = cp932::fromUtf8(folderUtf8);
  CurImgSubDir = "/FoodBmp/食種";
  KonMode = 2;
  db::AliasRegistry().add("food", DataDir);
  konTableHooks() = {};
  FoodIdxListen();
}

// 0: no menus, 1: ten years, 2: thirty years (each built on first use).
const std::string& folderOf(int which) {
  static const std::string empty = EmptyFolder(), ten = TenYearFolder();
  if (which == 2) {
    static const std::string thirty = ThirtyYearFolder();
    return thirty;
  }
  return which == 0 ? empty : ten;
}

const char* labelOf(int which) {
  static const char* const labels[] = {"empty", "ten_years", "thirty_years"};
  return labels[which];
}

TDateTime firstDay() { return EncodeDate(kTenYearFirstDay[0], kTenYearFirstDay[1], kTenYearFirstDay[2]); }

// The module of one folder, kept open across benchmarks of that folder.
TDM2& moduleOf(int which) {
  static int open = -1;
  static std::unique_ptr<TDM2> m;
  if (open != which) {
    m.reset();
    pointAt(folderOf(which));
    m = std::make_unique<TDM2>();
    open = which;
  }
  return *m;
}

long peakKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

void BM_OpenDataModule(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(labelOf(which));
  pointAt(folderOf(which));
  for (auto _ : state) {
    auto m = std::make_unique<TDM2>();
    state.PauseTiming();
    m.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenDataModule)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The check of the data file that every start runs before the module opens
// it, and the whole-file check of a start after a run that did not end
// cleanly (or after a restore).
void checkBench(benchmark::State& state, DataCheck depth) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(labelOf(which));
  pointAt(folderOf(which));
  for (auto _ : state) {
    const std::string problem = DataFileProblem(DataDir, depth);
    if (!problem.empty()) state.SkipWithError("the check found a problem");
    benchmark::DoNotOptimize(problem);
  }
}

void BM_DataFileCheck(benchmark::State& state) { checkBench(state, DataCheck::EveryStart); }
BENCHMARK(BM_DataFileCheck)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_DataFileCheckWhole(benchmark::State& state) { checkBench(state, DataCheck::WholeFile); }
BENCHMARK(BM_DataFileCheckWhole)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Opening the data and reading the first day menu: what start-up has put off
// until a menu is first wanted.
void BM_FirstMenuAfterOpen(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(labelOf(which));
  pointAt(folderOf(which));
  const TDateTime day = firstDay() + kTenYearDays - 1;
  for (auto _ : state) {
    auto m = std::make_unique<TDM2>();
    const int link = KonDayFind(kTenYearMeals[1], TenYearDietName(0), day, 1);
    benchmark::DoNotOptimize(KonRead(link, 1).LineCount);
    state.PauseTiming();
    m.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstMenuAfterOpen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The peak memory of a program that has only opened the data, and once it has
// read its first day menu: a fresh run of this program that opens the module
// and reports (see main).
void BM_PeakMemoryAfterOpen(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(labelOf(which));
  const std::string folder = folderOf(which);
  long kb = 0, firstKb = 0;
  for (auto _ : state) {
    const std::string cmd = "/proc/" + std::to_string(getpid()) + "/exe --open-peak '" + folder + "'";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p || std::fscanf(p, "%ld %ld", &kb, &firstKb) != 2) state.SkipWithError("the measuring run failed");
    if (p) pclose(p);
  }
  state.counters["peak_MB"] = static_cast<double>(kb) / 1024.0;
  state.counters["after_first_menu_MB"] = static_cast<double>(firstKb) / 1024.0;
}
BENCHMARK(BM_PeakMemoryAfterOpen)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

// A day menu of eight lines saved over and over for one day of the middle of
// the history (on the empty folder the first save makes it).
void BM_SaveDayMenu(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(labelOf(which));
  moduleOf(which);
  KonTree t;
  KonTreeNode* root = testtools::treeRoot(t, "昼," + TenYearDietName(3));
  KonTreeNode* g = testtools::treeGroup(t, root, "主食");
  for (int i = 0; i < kTenYearLinesPerMenu; ++i)
    testtools::treeFood(t, g, "食品" + std::to_string(i), 10 + i, std::to_string(10000 + i));
  const TDateTime day = firstDay() + kTenYearDays / 2;
  {
    TcKon k;  // the first use after opening is timed on its own (BM_FirstMenuAfterOpen)
    InitMenuRecord(k);
    KonDayHeadSet(k, "昼", TenYearDietName(3), 1, day);
    KonRegister(k, t, 0, 1);
  }
  for (auto _ : state) {
    TcKon k;
    InitMenuRecord(k);
    KonDayHeadSet(k, "昼", TenYearDietName(3), 1, day);
    benchmark::DoNotOptimize(KonRegister(k, t, 0, 1));
  }
}
BENCHMARK(BM_SaveDayMenu)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// What the week grid does for every cell: find the day menu by its key and
// read its header and lines.
int loadDays(TDateTime from, int days) {
  int lines = 0;
  for (int s = 0; s < kTenYearDietTypes; ++s)
    for (int d = 0; d < days; ++d)
      for (const char* meal : kTenYearMeals) {
        const int link = KonDayFind(meal, TenYearDietName(s), from + d, 1);
        lines += link > 0 ? KonRead(link, 1).LineCount : 0;
      }
  return lines;
}

void loadBench(benchmark::State& state, int days) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(labelOf(which));
  moduleOf(which);
  const TDateTime from = firstDay() + kTenYearDays - 400;
  const int expected = which == 0 ? 0 : kTenYearDietTypes * days * 4 * kTenYearLinesPerMenu;
  loadDays(from, 1);  // the first use after opening is timed on its own
  for (auto _ : state) {
    const int lines = loadDays(from, days);
    if (lines != expected) state.SkipWithError("day menus missing");
    benchmark::DoNotOptimize(lines);
  }
  state.counters["menus"] = which == 0 ? 0 : kTenYearDietTypes * days * 4;
}

void BM_LoadWeek(benchmark::State& state) { loadBench(state, 7); }
BENCHMARK(BM_LoadWeek)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_LoadYear(benchmark::State& state) { loadBench(state, 365); }
BENCHMARK(BM_LoadYear)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The peer: the same header fields and lines (with the food's current name)
// read with two statements prepared once, each finished before the next (a
// statement left open would hold one read transaction over the whole loop,
// which no routine that loads one menu can do), into the same record.
void rawBench(benchmark::State& state, int days) {
  TDM2& m = moduleOf(1);
  db::Query head(m.KD1,
                 "SELECT \"献立Link\", \"献立名\", \"献立ｺ-ﾄﾞ\", \"作成日\", \"作成者ｺ-ﾄﾞ\", \"献立種別\", \"献立種別1\","
                 " \"献立種別2\", \"材料費\", \"予備1\", \"予備2\", \"予備3\", \"メモ\", \"メモ１\", \"メモ２\","
                 " \"献立Ｍｊメモ\", \"ﾌｧｲﾙ名\", \"食品ｺ-ﾄﾞ\" FROM \"KDay\""
                 " WHERE \"作成日\" = ? AND \"食品ｺ-ﾄﾞ\" = ? AND \"献立種別\" = ? ORDER BY rowid LIMIT 1");
  db::Query lines(m.KD1,
                  "SELECT l.\"使用量\", l.\"食品ｺ-ﾄﾞ\", l.\"ＭＪＮＯ\", l.\"F1\", f.\"施設食品名\" FROM \"KDays\" AS l"
                  " LEFT JOIN \"Fd\" AS f ON f.\"食品ｺ-ﾄﾞ\" = l.\"食品ｺ-ﾄﾞ\" WHERE l.\"Link\" = ? ORDER BY l.rowid");
  const TDateTime from = firstDay() + kTenYearDays - 400;
  std::string names[kTenYearDietTypes];
  for (int s = 0; s < kTenYearDietTypes; ++s) names[s] = TenYearDietName(s);
  for (auto _ : state) {
    int count = 0;
    for (int s = 0; s < kTenYearDietTypes; ++s)
      for (int d = 0; d < days; ++d)
        for (const char* meal : kTenYearMeals) {
          head.reset();
          head.bind(1, db::Value(from + d)).bind(2, db::Value(meal)).bind(3, db::Value(names[s]));
          if (!head.step()) continue;
          TcKon k;
          InitMenuRecord(k);
          k.KonLink = static_cast<int>(head.columnInt(0));
          k.KonName = std::string(head.columnText(1));
          for (int c = 2; c < 15; ++c) benchmark::DoNotOptimize(std::string(head.columnText(c)));
          k.MjMemo = std::string(head.columnText(15));
          head.reset();  // each statement finished before the next, as a routine per menu does
          lines.reset();
          lines.bind(1, db::Value(static_cast<long long>(k.KonLink)));
          ZaiLineBuf.clear();
          while (lines.step()) {
            TZaiLineRec z;
            z.Amount = lines.columnReal(0);
            z.Code = std::string(lines.columnText(1));
            z.MJNO = static_cast<std::int16_t>(lines.columnInt(2));
            z.F1 = std::string(lines.columnText(3));
            z.Name = std::string(lines.columnText(4));
            ZaiLineBuf.push_back(z);
            ++count;
          }
        }
    if (count != kTenYearDietTypes * days * 4 * kTenYearLinesPerMenu) state.SkipWithError("day menus missing");
    benchmark::DoNotOptimize(count);
  }
}

void BM_RawSqlWeek(benchmark::State& state) { rawBench(state, 7); }
BENCHMARK(BM_RawSqlWeek)->Unit(benchmark::kMillisecond);

void BM_RawSqlYear(benchmark::State& state) { rawBench(state, 365); }
BENCHMARK(BM_RawSqlYear)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--open-peak") == 0) {
    pointAt(argv[2]);
    {
      TDM2 m;
      const long open = peakKb();
      const int link = KonDayFind(kTenYearMeals[1], TenYearDietName(0), firstDay() + kTenYearDays - 1, 1);
      KonRead(link, 1);
      std::printf("%ld %ld\n", open, peakKb());
    }
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
