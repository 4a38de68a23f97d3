// The data module on a facility's history against an empty data folder:
// the start's check of the data file, opening the data (and the peak memory
// once open), saving one day menu, loading a week and a year of day menus of
// ten diet types through the menu storage (its period load, and menu by
// menu), the same loads done by a hand-written program beside them (with one
// statement, and menu by menu with SQLite's C API), and the weekly table's
// loader on the week of every diet type.
//
// The folders are built once and cached (bench/TenYearFolder.h).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>

#include "bench/DataModule.h"
#include "bench/TenYearFolder.h"
#include "core/data/DM2.h"
#include "core/data/DM2Fields.h"
#include "core/data/DM2Schema.h"
#include "core/data/DataFolders.h"
#include "core/data/FoodIdx.h"
#include "core/records/KMBKon.h"
#include "core/records/KMBKonEiyou.h"
#include "core/week/KonDbCal.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/KonZaiLine.h"
#include "foundation/text/Pdate.h"
#include "platform/Cp932.h"
#include "platform/db/AliasRegistry.h"
#include "tests/common/MenuTreeTools.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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
  PointAtDataFolder(folderUtf8);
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

void dropByMenuPeer();

struct OpenModule {
  int which = -1;
  std::unique_ptr<TDM2> module;
};
OpenModule& openModule() {
  static OpenModule m;
  return m;
}

// Closed before the program's statics go: its closing writes the food
// table's use counts through the food index.
void closeModule() {
  dropByMenuPeer();
  openModule().module.reset();
  openModule().which = -1;
}

// The module of one folder, kept open across benchmarks of that folder.
TDM2& moduleOf(int which) {
  int& open = openModule().which;
  std::unique_ptr<TDM2>& m = openModule().module;
  if (open != which) {
    dropByMenuPeer();  // its statements go before the connection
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
    const std::string problem = DataFileProblem(dataFolder().DataDir, depth);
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
    benchmark::DoNotOptimize(KonRead(link, 1).Head.LineCount);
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

// The day menus of a week or a year of ten diet types, each with its lines,
// counted. Ours goes through the menu storage's period load (one statement
// per diet type in one read); "by menu" is what reading them one at a time
// costs (find each menu by its key, then read its header and lines).
const std::vector<std::string>& dietNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (int s = 0; s < kTenYearDietTypes; ++s) n.push_back(TenYearDietName(s));
    return n;
  }();
  return names;
}

TDateTime loadFrom() { return firstDay() + kTenYearDays - 400; }

int loadPeriod(TDateTime from, int days) {
  static std::vector<TKonDayMenu> menus;
  KonDayMenusRead(1, 0, dietNames(), from, from + days - 1, menus);
  int lines = 0;
  for (const TKonDayMenu& m : menus) lines += static_cast<int>(m.Lines.size());
  return lines;
}

int loadByMenu(TDateTime from, int days) {
  int lines = 0;
  for (int s = 0; s < kTenYearDietTypes; ++s)
    for (int d = 0; d < days; ++d)
      for (const char* meal : kTenYearMeals) {
        const int link = KonDayFind(meal, TenYearDietName(s), from + d, 1);
        lines += link > 0 ? KonRead(link, 1).Head.LineCount : 0;
      }
  return lines;
}

// The peer of the read menu by menu: a hand-written program with SQLite's C
// API alone, one prepared statement per menu for its header row (found by its
// date, meal and diet type, every stored field of the header) and one for its
// lines with the food's current name, both prepared once and run for every
// menu, into the same records: the header's fields, its meal number, the
// lines with their names cut as the storage cuts them, the texts converted
// from the file's UTF-8 as the storage converts them.
struct ByMenuPeer {
  sqlite3* c = nullptr;
  sqlite3_stmt* head = nullptr;
  sqlite3_stmt* lines = nullptr;
  std::vector<std::string> diets, meals;  // bound as stored (UTF-8)

  explicit ByMenuPeer(db::Database& d) : c(d.handle()) {
    auto q = [](const char* name) { return db::quoteIdent(name); };
    const char* const fields[] = {fn::KonLink,      fn::ShokuhinCode, fn::KonMei,       fn::KonCode,  fn::SakuseiBi,
                                  fn::SakuseishaCode, fn::KonShubetsu, fn::KonShubetsu1, fn::KonShubetsu2,
                                  fn::ZairyouHi,    fn::Yobi1,        fn::Yobi2,        fn::Yobi3,    fn::Memo,
                                  fn::Memo1,        fn::Memo2,        fn::KonMjMemo,    fn::FileMei};
    std::string h = "SELECT ";
    for (const char* f : fields) h += (h.size() > 7 ? ", " : "") + q(f);
    h += " FROM " + q(kd::KDay) + " WHERE " + q(fn::SakuseiBi) + " = ? AND " + q(fn::ShokuhinCode) + " = ? AND " +
         q(fn::KonShubetsu) + " = ? ORDER BY " + q(fn::KonLink) + " LIMIT 1";
    const std::string l = "SELECT d." + q(fn::ShiyouRyou) + ", d." + q(fn::ShokuhinCode) + ", d." + q(fn::MJNO) +
                          ", d." + q(fn::F1) + ", f." + q(fn::ShisetsuShokuhinMei) + " FROM " + q(kd::KDays) +
                          " d LEFT JOIN " + q(kd::Fd) + " f ON f." + q(fn::ShokuhinCode) + " = d." +
                          q(fn::ShokuhinCode) + " WHERE d." + q(fn::Link) + " = ? ORDER BY d." + q(fn::TourokuBangou);
    sqlite3_prepare_v2(c, cp932::toUtf8(h).c_str(), -1, &head, nullptr);
    sqlite3_prepare_v2(c, cp932::toUtf8(l).c_str(), -1, &lines, nullptr);
    for (const std::string& n : dietNames()) diets.push_back(cp932::toUtf8(n));
    for (const char* m : kTenYearMeals) meals.push_back(cp932::toUtf8(m));
  }
  ~ByMenuPeer() {
    sqlite3_finalize(head);
    sqlite3_finalize(lines);
  }
  ByMenuPeer(const ByMenuPeer&) = delete;
  ByMenuPeer& operator=(const ByMenuPeer&) = delete;

  static std::string text(sqlite3_stmt* s, int i) {
    std::string t;
    db::appendColumnText(t, s, i);
    return t;
  }

  // One menu, as KonRead hands it out; an unknown menu gives LineCount 0.
  TKonMenu read(TDateTime date, int meal, int diet) {
    TKonMenu m;
    sqlite3_bind_double(head, 1, std::floor(date));
    sqlite3_bind_text(head, 2, meals[meal].data(), static_cast<int>(meals[meal].size()), SQLITE_STATIC);
    sqlite3_bind_text(head, 3, diets[diet].data(), static_cast<int>(diets[diet].size()), SQLITE_STATIC);
    if (sqlite3_step(head) == SQLITE_ROW) {
      TcKon& k = m.Head;
      k.KonLink = sqlite3_column_int(head, 0);
      k.MealText = text(head, 1);
      k.KonName = text(head, 2);
      k.KonCode = text(head, 3);
      k.MakeDate = sqlite3_column_double(head, 4);
      k.MakerCode = text(head, 5);
      k.KonShubetsu = text(head, 6);
      k.KonShubetsu1 = sqlite3_column_int(head, 7);
      k.KonShubetsu2 = sqlite3_column_int(head, 8);
      k.ZaiCost = Currency::FromDouble(sqlite3_column_double(head, 9));
      k.Yobi1 = sqlite3_column_int(head, 10);
      k.Yobi2 = sqlite3_column_int(head, 11);
      k.Yobi3 = sqlite3_column_int(head, 12);
      k.Memo = text(head, 13);
      k.Memo1 = text(head, 14);
      k.Memo2 = text(head, 15);
      k.MjMemo = text(head, 16);
      k.FileName = text(head, 17);
      k.MealIndex = static_cast<std::int16_t>(AsaYuuIndex(k.MealText));
      k.Kind = 1;
      sqlite3_bind_int(lines, 1, k.KonLink);
      m.Lines.reserve(32);
      std::string t;
      while (sqlite3_step(lines) == SQLITE_ROW) {
        TZaiLineRec& z = m.Lines.emplace_back();
        z.Amount = sqlite3_column_double(lines, 0);
        z.Code = text(lines, 1);
        z.MJNO = static_cast<std::int16_t>(sqlite3_column_int(lines, 2));
        z.F1 = text(lines, 3);
        t = text(lines, 4);
        z.Name = t.size() <= 30 ? t : cp932::cutBytes(t, 30);
      }
      sqlite3_reset(lines);
      k.LineCount = static_cast<std::int32_t>(m.Lines.size());
    }
    sqlite3_reset(head);
    return m;
  }
};

// Made on the connection of the module open now, dropped before it closes.
std::unique_ptr<ByMenuPeer>& byMenuPeer() {
  static std::unique_ptr<ByMenuPeer> peer;
  return peer;
}

void dropByMenuPeer() { byMenuPeer().reset(); }

int loadByMenuPeer(TDateTime from, int days) {
  std::unique_ptr<ByMenuPeer>& peer = byMenuPeer();
  if (!peer) peer = std::make_unique<ByMenuPeer>(dataModule().KD1);
  int lines = 0;
  for (int s = 0; s < kTenYearDietTypes; ++s)
    for (int d = 0; d < days; ++d)
      for (int meal = 0; meal < 4; ++meal) lines += peer->read(from + d, meal, s).Head.LineCount;
  return lines;
}

int expectedLines(int which, int days) { return which == 0 ? 0 : kTenYearDietTypes * days * 4 * kTenYearLinesPerMenu; }

template <typename Load>
void loadBench(benchmark::State& state, int days, Load load) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(labelOf(which));
  moduleOf(which);
  const TDateTime from = loadFrom();
  loadByMenu(from, 1);  // the first use after opening is timed on its own
  for (auto _ : state) {
    const int lines = load(from, days);
    if (lines != expectedLines(which, days)) state.SkipWithError("day menus missing");
    benchmark::DoNotOptimize(lines);
  }
  state.counters["menus"] = which == 0 ? 0 : kTenYearDietTypes * days * 4;
}

void BM_LoadWeek(benchmark::State& state) { loadBench(state, 7, loadPeriod); }
BENCHMARK(BM_LoadWeek)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_LoadYear(benchmark::State& state) { loadBench(state, 365, loadPeriod); }
BENCHMARK(BM_LoadYear)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_LoadWeekByMenu(benchmark::State& state) { loadBench(state, 7, loadByMenu); }
BENCHMARK(BM_LoadWeekByMenu)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_LoadYearByMenu(benchmark::State& state) { loadBench(state, 365, loadByMenu); }
BENCHMARK(BM_LoadYearByMenu)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The peer's records are the storage's: every menu of the first day, header and lines.
bool byMenuPeerAgrees(benchmark::State& state) {
  moduleOf(static_cast<int>(state.range(0)));
  loadByMenuPeer(loadFrom(), 0);  // makes the statements
  for (int s = 0; s < kTenYearDietTypes; ++s)
    for (int meal = 0; meal < 4; ++meal) {
      const TKonMenu peer = byMenuPeer()->read(loadFrom(), meal, s);
      const int link = KonDayFind(kTenYearMeals[meal], TenYearDietName(s), loadFrom(), 1);
      const TKonMenu ours = link > 0 ? KonRead(link, 1) : TKonMenu{};
      if (peer.Head.LineCount != ours.Head.LineCount || (link > 0 && (!(peer.Head == ours.Head) || peer.Lines != ours.Lines))) {
        state.SkipWithError("the peer's menus are not the storage's");
        return false;
      }
    }
  return true;
}

void BM_LoadWeekByMenuPeer(benchmark::State& state) {
  if (byMenuPeerAgrees(state)) loadBench(state, 7, loadByMenuPeer);
}
BENCHMARK(BM_LoadWeekByMenuPeer)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_LoadYearByMenuPeer(benchmark::State& state) {
  if (byMenuPeerAgrees(state)) loadBench(state, 365, loadByMenuPeer);
}
BENCHMARK(BM_LoadYearByMenuPeer)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The peer: a hand-written program reading the same day menus with one
// prepared statement joining the masters with their lines (and the food's
// current name), run once per diet type, into the same records: the day
// record's fields, the name and structure memo, and the lines.
int rawPeriod(db::Database& d, TDateTime from, int days) {
  static std::vector<TKonDayMenu> menus;
  menus.clear();
  db::Query q(d,
              "SELECT m.\"献立Link\", m.\"食品ｺ-ﾄﾞ\", m.\"献立種別\", m.\"予備3\", m.\"メモ２\", m.\"作成日\", m.\"献立名\","
              " m.\"献立Ｍｊメモ\", l.\"登録番号\", l.\"使用量\", l.\"食品ｺ-ﾄﾞ\", l.\"ＭＪＮＯ\", l.\"F1\", f.\"施設食品名\""
              " FROM \"KDay\" AS m LEFT JOIN \"KDays\" AS l ON l.\"Link\" = m.\"献立Link\""
              " LEFT JOIN \"Fd\" AS f ON f.\"食品ｺ-ﾄﾞ\" = l.\"食品ｺ-ﾄﾞ\""
              " WHERE m.\"作成日\" >= ? AND m.\"作成日\" < ? AND +m.\"献立種別\" = ?"
              " ORDER BY m.\"作成日\", m.\"食品ｺ-ﾄﾞ\", m.\"献立種別\", m.\"献立Link\", l.\"登録番号\"");
  int count = 0;
  for (const std::string& name : dietNames()) {
    q.reset();
    q.bind(1, db::Value(from)).bind(2, db::Value(from + days)).bind(3, db::Value(name));
    TKonDayMenu* menu = nullptr;
    while (q.step()) {
      const auto link = static_cast<std::int32_t>(q.columnInt(0));
      if (!menu || menu->Rec.Link != link) {
        menu = &menus.emplace_back();
        TKonDayRec& r = menu->Rec;
        r.Link = link;
        r.MealText = q.columnText(1);
        r.MealNo = static_cast<std::int16_t>(AsaYuuIndex(r.MealText));
        r.ShokuSh = q.columnText(2);
        const int place = ShokuShIndex(r.ShokuSh, -1);
        r.ShokuShNo = static_cast<std::int16_t>(place >= 0 ? place + 1 : 0);
        r.Servings = static_cast<std::int16_t>(q.columnInt(3));
        r.Photo = q.columnText(4);
        r.Date = q.columnReal(5);
        menu->Head = TKonDayHead{q.columnText(6), q.columnText(7)};
      }
      if (q.columnIsNull(8)) continue;
      TZaiLineRec& z = menu->Lines.emplace_back();
      z.Amount = q.columnReal(9);
      z.Code = q.columnText(10);
      z.MJNO = static_cast<std::int16_t>(q.columnInt(11));
      z.F1 = q.columnText(12);
      z.Name = q.columnText(13);
      ++count;
    }
  }
  return count;
}

void rawBench(benchmark::State& state, int days) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(labelOf(which));
  TDM2& m = moduleOf(which);
  const TDateTime from = loadFrom();
  for (auto _ : state) {
    const int count = rawPeriod(m.KD1, from, days);
    if (count != expectedLines(which, days)) state.SkipWithError("day menus missing");
    benchmark::DoNotOptimize(count);
  }
}

void BM_RawSqlWeek(benchmark::State& state) { rawBench(state, 7); }
BENCHMARK(BM_RawSqlWeek)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_RawSqlYear(benchmark::State& state) { rawBench(state, 365); }
BENCHMARK(BM_RawSqlYear)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The weekly table's loader on the week of each of the ten diet types: the
// cells, their dish texts and the nutrient tally (compare BM_RawSqlWeek,
// which reads the same menus and lines).
struct NullGrid : TWeekGrid {
  std::size_t bytes = 0;
  void SetCellText(int, int, const std::string& Text) override { bytes += Text.size(); }
};
struct NullWait : TWeekWait {
  void Range(int, int, int) override {}
  void Step() override {}
};

void BM_WeekLoaderTenDietTypes(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(labelOf(which));
  moduleOf(which);
  KonKindSet(1);
  const TDateTime from = loadFrom();
  NullGrid g;
  NullWait w;
  loadByMenu(from, 1);  // the first use after opening is timed on its own
  int cells = 0;
  for (auto _ : state) {
    cells = 0;
    for (const std::string& name : dietNames()) {
      WeekKonLoad(g, 7, w, name, from);
      cells += weekData().WeekCellCount;
    }
  }
  if (cells != (which == 0 ? 0 : kTenYearDietTypes * 28)) state.SkipWithError("the weeks are not full");
  state.counters["cells"] = cells;
}
BENCHMARK(BM_WeekLoaderTenDietTypes)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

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
  closeModule();
  benchmark::Shutdown();
  return 0;
}
