// What a user waits for in the master browsers and the searches, on the
// data module over folders of a facility's history (bench/TenYearFolder.h):
// the day-menu browser opening on no menus, one, ten and thirty years of
// them, and a page down in its grid; the day-menu search opening as the
// weekly table opens it (a diet type's 12-month window) and its Enter; over
// 5,000 modules the module search opening, its Enter and a kana tab, and the
// module browser opening. Each screen is shown and painted (offscreen).
//
// Beside each is its peer in the same run: a plain Qt window of the same
// controls filled by hand-written statements over the table's index (the
// count, the first page of rows by key, the current row's lines joined with
// their food names, or one statement for a search's rows), so that a ratio
// reads in one run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QKeyEvent>

#include <memory>
#include <string>
#include <vector>

#include "bench/BrowserPeers.h"
#include "bench/DataModule.h"
#include "bench/Offscreen.h"
#include "bench/TenYearFolder.h"
#include "core/data/DM2.h"
#include "core/data/DataFolders.h"
#include "core/menus/KonValFanc.h"
#include "core/week/KonDbCal.h"
#include "foundation/controls/CtrlsEx.h"
#include "foundation/controls/DBCtrlsEx.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtDate.h"
#include "foundation/text/QtSjis.h"
#include "planning/browsers/aKDispDay.h"
#include "planning/browsers/aKDispMoj.h"
#include "planning/search/MDisp.h"
#include "planning/search/kSeKon.h"
#include "planning/search/kSeKonDay.h"
#include "platform/Clock.h"

namespace {

using namespace bench;

// The folders: 0 no menus, 1 one year, 2 ten years, 3 thirty years, 4 the
// modules.
const char* const kLabels[] = {"no_menus", "one_year", "ten_years", "thirty_years", "5000_modules"};

const std::string& folderOf(int which) {
  static std::string folders[5];
  std::string& f = folders[which];
  if (f.empty()) {
    switch (which) {
      case 0: f = EmptyFolder(); break;
      case 1: f = OneYearFolder(); break;
      case 2: f = TenYearFolder(); break;
      case 3: f = ThirtyYearFolder(); break;
      default: f = ModuleFolder(); break;
    }
  }
  return f;
}

// The day that the searches take as today: their 12-month window lies in the
// last year of every folder.
const TDateTime kToday = EncodeDate(2024, 12, 20);

// The data module of one folder, kept open across the benchmarks of it.
TDM2& moduleOf(int which) {
  static int open = -1;
  static std::unique_ptr<TDM2> m;
  if (open != which) {
    m.reset();
    m = OpenDataModule(folderOf(which));
    open = which;
  }
  return *m;
}

void key(QWidget* w, int k) {
  QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

void ctrlKey(QWidget* w, int k) {
  QKeyEvent press(QEvent::KeyPress, k, Qt::ControlModifier);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, k, Qt::ControlModifier);
  QApplication::sendEvent(w, &release);
}

// ---------------------------------------------------------------- the browsers

template <class Browser>
std::unique_ptr<Browser> openBrowser() {
  auto f = std::make_unique<Browser>();
  f->PhotoFolder = ImageFolderOfKind(f->Kind());
  ShowPainted(*f);
  return f;
}

template <class Browser>
void closeBrowser(std::unique_ptr<Browser>& f) {
  CloseDialog(*f);
  f.reset();
  QApplication::processEvents();
}

void BM_DayBrowserOpens(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(kLabels[which]);
  moduleOf(which);
  int link = 0;
  for (auto _ : state) {
    auto f = openBrowser<TaKDispDayF>();
    state.PauseTiming();
    link = f->CurrentLink();
    closeBrowser(f);
    state.ResumeTiming();
  }
  state.counters["link"] = link;
}
BENCHMARK(BM_DayBrowserOpens)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_DayBrowserOpensPeer(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(kLabels[which]);
  TDM2& m = moduleOf(which);
  int link = 0;
  for (auto _ : state) {
    auto f = std::make_unique<PeerBrowser>(m.KD1, kPeerDays);
    ShowPainted(*f);
    state.PauseTiming();
    link = f->link();
    f.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["link"] = link;
}
BENCHMARK(BM_DayBrowserOpensPeer)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// PageDown in the master grid, painted; back to the top every 200 pages.
void BM_DayBrowserPageDown(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(kLabels[which]);
  moduleOf(which);
  auto f = openBrowser<TaKDispDayF>();
  f->DBGridEx1->setFocus();
  int pages = 0;
  for (auto _ : state) {
    key(f->DBGridEx1, Qt::Key_PageDown);
    f->repaint();
    if (++pages % 200 == 0) {
      state.PauseTiming();
      dataModule().TbKDay.first();
      QApplication::processEvents();
      state.ResumeTiming();
    }
  }
  state.counters["row"] = dataModule().TbKDay.recNo();
  closeBrowser(f);
}
BENCHMARK(BM_DayBrowserPageDown)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_DayBrowserPageDownPeer(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(kLabels[which]);
  TDM2& m = moduleOf(which);
  PeerBrowser f(m.KD1, kPeerDays);
  ShowPainted(f);
  f.master->setFocus();
  int pages = 0;
  for (auto _ : state) {
    key(f.master, Qt::Key_PageDown);
    f.repaint();
    if (++pages % 200 == 0) {
      state.PauseTiming();
      f.master->setCurrentIndex(f.master->model()->index(0, 0));
      QApplication::processEvents();
      state.ResumeTiming();
    }
  }
  state.counters["row"] = f.master->currentIndex().row() + 1;
}
BENCHMARK(BM_DayBrowserPageDownPeer)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// Ctrl+End in the master grid of a browser just opened, painted: the last
// day menu shown. Its peer reads the last page by key from the last down.
void BM_DayBrowserCtrlEnd(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(kLabels[which]);
  TDM2& m = moduleOf(which);
  int row = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto f = openBrowser<TaKDispDayF>();
    f->DBGridEx1->setFocus();
    state.ResumeTiming();
    ctrlKey(f->DBGridEx1, Qt::Key_End);
    f->repaint();
    state.PauseTiming();
    row = m.TbKDay.recNo();
    closeBrowser(f);
    state.ResumeTiming();
  }
  state.counters["row"] = row;
}
BENCHMARK(BM_DayBrowserCtrlEnd)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

void BM_DayBrowserCtrlEndPeer(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(kLabels[which]);
  TDM2& m = moduleOf(which);
  int row = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto f = std::make_unique<PeerBrowser>(m.KD1, kPeerDays);
    ShowPainted(*f);
    f->master->setFocus();
    state.ResumeTiming();
    ctrlKey(f->master, Qt::Key_End);
    f->repaint();
    state.PauseTiming();
    row = f->master->currentIndex().row() + 1;
    f.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["row"] = row;
}
BENCHMARK(BM_DayBrowserCtrlEndPeer)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

void BM_ModuleBrowserOpens(benchmark::State& state) {
  state.SetLabel(kLabels[4]);
  moduleOf(4);
  for (auto _ : state) {
    auto f = openBrowser<TaKDispMojF>();
    state.PauseTiming();
    closeBrowser(f);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ModuleBrowserOpens)->Unit(benchmark::kMillisecond);

void BM_ModuleBrowserOpensPeer(benchmark::State& state) {
  state.SetLabel(kLabels[4]);
  TDM2& m = moduleOf(4);
  for (auto _ : state) {
    auto f = std::make_unique<PeerBrowser>(m.KD1, kPeerModules);
    ShowPainted(*f);
    state.PauseTiming();
    f.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ModuleBrowserOpensPeer)->Unit(benchmark::kMillisecond);


// ---------------------------------------------------------------- the day-menu search

const std::string& searchDiet() {
  static const std::string d = TenYearDietName(3);
  return d;
}

TkSeKonDayF& daySearch() {
  static TkSeKonDayF* f = new TkSeKonDayF();  // lives for the run, as the program's does
  return *f;
}

// As the weekly table opens it: a diet type's default window, searched at
// the showing.
void BM_DaySearchOpens(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(kLabels[which]);
  sysclock::setFixed(kToday + 0.5);
  moduleOf(which);
  TkSeKonDayF& f = daySearch();
  for (auto _ : state) {
    f.LastKind = -1;  // a new diet type: the showing searches
    f.Kind = 1;
    f.ConditionsReset();
    f.ShokuShuCBox->setEditText(sj::toQ(searchDiet()));
    f.AutoSearch = true;
    ShowPainted(f);
    state.PauseTiming();
    CloseDialog(f);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["rows"] = f.TMDispFm1->RowCount();
}
BENCHMARK(BM_DaySearchOpens)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The window the form's reset gives.
TDayWindow searchWindow() {
  sysclock::setFixed(kToday + 0.5);
  TkSeKonDayF& f = daySearch();
  f.ConditionsReset();
  TDayWindow w;
  w.First = DateFromQ(f.fromDayDTP->date());
  w.Last = DateFromQ(f.toDayDTP->date());
  return w;
}

void BM_DaySearchOpensPeer(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(kLabels[which]);
  TDM2& m = moduleOf(which);
  const TDayWindow w = searchWindow();
  std::size_t rows = 0;
  for (auto _ : state) {
    PeerList f;
    std::vector<QStringList> r = PeerDayRows(m.KD1, searchDiet(), w.First, w.Last);
    rows = r.size();
    f.fill(std::move(r));
    ShowPainted(f);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_DaySearchOpensPeer)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Enter in the module-name box: the same window searched again, painted.
void BM_DaySearchEnter(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(kLabels[which]);
  sysclock::setFixed(kToday + 0.5);
  moduleOf(which);
  TkSeKonDayF& f = daySearch();
  f.LastKind = 1;
  f.Kind = 1;
  f.ConditionsReset();
  f.ShokuShuCBox->setEditText(sj::toQ(searchDiet()));
  f.AutoSearch = false;
  ShowPainted(f);
  for (auto _ : state) {
    key(f.MjNameCbox, Qt::Key_Return);
    f.repaint();
  }
  state.counters["rows"] = f.TMDispFm1->RowCount();
  CloseDialog(f);
  QApplication::processEvents();
}
BENCHMARK(BM_DaySearchEnter)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

void BM_DaySearchEnterPeer(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(kLabels[which]);
  TDM2& m = moduleOf(which);
  const TDayWindow w = searchWindow();
  PeerList f;
  ShowPainted(f);
  for (auto _ : state) {
    f.fill(PeerDayRows(m.KD1, searchDiet(), w.First, w.Last));
    f.repaint();
  }
  state.counters["rows"] = f.list->topLevelItemCount();
}
BENCHMARK(BM_DaySearchEnterPeer)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- the module search

// Its first showing of the run: every module listed.
void BM_ModuleSearchOpens(benchmark::State& state) {
  state.SetLabel(kLabels[4]);
  sysclock::setFixed(kToday + 0.5);
  moduleOf(4);
  int rows = 0;
  for (auto _ : state) {
    auto f = std::make_unique<TkSeKonF>();
    f->Title = "献立Modの検索";
    ShowPainted(*f);
    state.PauseTiming();
    rows = f->TMDispFm1->RowCount();
    CloseDialog(*f);
    f.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_ModuleSearchOpens)->Unit(benchmark::kMillisecond);

void BM_ModuleSearchOpensPeer(benchmark::State& state) {
  state.SetLabel(kLabels[4]);
  TDM2& m = moduleOf(4);
  std::size_t rows = 0;
  for (auto _ : state) {
    PeerList f;
    std::vector<QStringList> r = PeerModuleRows(m.KD1, "", "全");
    rows = r.size();
    f.fill(std::move(r));
    ShowPainted(f);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ModuleSearchOpensPeer)->Unit(benchmark::kMillisecond);

struct OpenModuleSearch {
  OpenModuleSearch() {
    sysclock::setFixed(kToday + 0.5);
    moduleOf(4);
    form = std::make_unique<TkSeKonF>();
    ShowPainted(*form);
  }
  ~OpenModuleSearch() {
    CloseDialog(*form);
    form.reset();
    QApplication::processEvents();
  }
  std::unique_ptr<TkSeKonF> form;
};

// Enter in the name box; the name part moves between two that find the same
// 3,334 modules, so that each Enter is a new search.
void BM_ModuleSearchEnter(benchmark::State& state) {
  state.SetLabel(kLabels[4]);
  OpenModuleSearch s;
  TkSeKonF& f = *s.form;
  bool odd = false;
  for (auto _ : state) {
    f.CBoxMojName->setEditText(sj::toQ(odd ? "鶏の" : "鶏"));
    odd = !odd;
    key(f.CBoxMojName, Qt::Key_Return);
    f.repaint();
  }
  state.counters["rows"] = f.TMDispFm1->RowCount();
}
BENCHMARK(BM_ModuleSearchEnter)->Unit(benchmark::kMillisecond);

void BM_ModuleSearchEnterPeer(benchmark::State& state) {
  state.SetLabel(kLabels[4]);
  TDM2& m = moduleOf(4);
  PeerList f;
  ShowPainted(f);
  for (auto _ : state) {
    f.fill(PeerModuleRows(m.KD1, "鶏", "全"));
    f.repaint();
  }
  state.counters["rows"] = f.list->topLevelItemCount();
}
BENCHMARK(BM_ModuleSearchEnterPeer)->Unit(benchmark::kMillisecond);

// A kana tab: "ｱ" and "ｶ" in turn (500 modules each).
void BM_ModuleSearchKanaTab(benchmark::State& state) {
  state.SetLabel(kLabels[4]);
  OpenModuleSearch s;
  TkSeKonF& f = *s.form;
  bool odd = false;
  for (auto _ : state) {
    f.TabControlEx1->setTabIndex(odd ? 2 : 1);
    odd = !odd;
    f.repaint();
  }
  state.counters["rows"] = f.TMDispFm1->RowCount();
}
BENCHMARK(BM_ModuleSearchKanaTab)->Unit(benchmark::kMillisecond);

void BM_ModuleSearchKanaTabPeer(benchmark::State& state) {
  state.SetLabel(kLabels[4]);
  TDM2& m = moduleOf(4);
  PeerList f;
  ShowPainted(f);
  bool odd = false;
  for (auto _ : state) {
    f.fill(PeerModuleRows(m.KD1, "", odd ? "ｶ" : "ｱ"));
    odd = !odd;
    f.repaint();
  }
  state.counters["rows"] = f.list->topLevelItemCount();
}
BENCHMARK(BM_ModuleSearchKanaTabPeer)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunOffscreenBenchmarks(argc, argv, [] { sysclock::clearFixed(); });
}
