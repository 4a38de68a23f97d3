// The weekly table's frame on a facility's history (ten years of day menus
// of ten diet types, bench/TenYearFolder.h): the reload of one diet type's
// week as the start-day buttons run it (query, cells, tally, texts, the
// grid's repaint), one paint of the grid into a picture in each display
// mode (1 text, 2 nutrient charts, 3 food-group charts, 4 photos or charts),
// and the second showing of a week after the window closed, on the empty,
// the ten-year and the thirty-year folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <memory>

#include "bench/Offscreen.h"
#include "bench/TenYearFolder.h"
#include "core/data/FoodIdx.h"
#include "core/records/KMBKon.h"
#include "core/week/KonDbCal.h"
#include "core/menus/KonValFanc.h"
#include "core/data/FoodValueCache.h"
#include "core/records/KMBKonEiyou.h"
#include "foundation/controls/ManyBtn.h"
#include "foundation/text/Pdate.h"
#include "planning/week/Week.h"
#include "tests/common/MenuDbFixture.h"

namespace {

using namespace bench;

// A Monday of the last year of the history.
TDateTime weekStart() { return EncodeDate(2024, 6, 3); }

struct Frame {
  std::unique_ptr<testtools::MenuDbFixture> db;
  std::unique_ptr<TWeekFm> fm;

  explicit Frame(const std::string& folder) {
    db = std::make_unique<testtools::MenuDbFixture>(folder);
    point();
    dietTypes().CurShokuShNo = 3;
    db->kinds[1].master->open();  // the data module keeps it open
    fm = std::make_unique<TWeekFm>();
    fm->resize(1009, 660);
    fm->FramActivate(2);
    fm->show();
    QApplication::processEvents();
    fm->KonWeekStdayChange(weekStart());
  }

  // The menu calls and the sums read this frame's folder.
  void point() {
    menuTables().install(
        [this](int kind) -> db::Table& {
          db::Table& m = *db->kinds[kind].master;
          if (!m.active()) m.open();
          return m;
        },
        [this](int kind) -> db::Table& { return *db->kinds[kind].detail; });
    konSession().KonMode = 2;
    KonKindSet(1);
    FoodValueCacheLoad(db->db, foodIndex().FoodValues);
    ShokuShCacheLoad(db->db);
  }

  // What closing the window does: the frame saves its place and the data
  // module closes the module and day-menu tables with their lines.
  void closeAsTheWindowDoes() {
    fm->FrameClose();
    for (int kind = 0; kind < 2; ++kind) {
      db->kinds[kind].master->close();
      db->kinds[kind].detail->close();
    }
  }
};

// 0 the empty folder, 1 ten years, 2 thirty years, 3 only the week shown.
std::string folderOf(int which) {
  switch (which) {
    case 0: return EmptyFolder();
    case 2: return ThirtyYearFolder();
    case 3: return OneWeekFolder();
    default: return TenYearFolder();
  }
}

// The frames made so far, by folder; their windows go before the
// application does (closeFrames).
std::unique_ptr<Frame> frames[4];
int current = -1;

Frame& frame(int which = 1) {
  auto& f = frames[which];
  if (!f) f = std::make_unique<Frame>(folderOf(which));
  if (current != which) f->point();
  current = which;
  return *f;
}

// The windows and the tables they show are let go while the application
// still stands: a widget that outlived it would die on its way out.
void closeFrames() {
  for (auto& f : frames) f.reset();
  current = -1;
}

const char* labelOf(int which) {
  static const char* const labels[] = {"empty", "ten_years", "thirty_years", "one_week"};
  return labels[which];
}

void BM_FrameReloadOfOneWeek(benchmark::State& state) {
  Frame& f = frame();
  for (auto _ : state) f.fm->KonWeekStdayChange(weekStart());
  if (weekData().WeekCellCount != 28) state.SkipWithError("the week is not full");
  state.counters["cells"] = weekData().WeekCellCount;
}
BENCHMARK(BM_FrameReloadOfOneWeek)->Unit(benchmark::kMillisecond);

// The same load and texts into the frame's grid without its wait frame and
// repaints: what of the reload is the core's.
struct NullWait : TWeekWait {
  void Range(int, int, int) override {}
  void Step() override {}
};
void BM_LoadIntoTheGridOnly(benchmark::State& state) {
  Frame& f = frame();
  NullWait w;
  for (auto _ : state) {
    WeekKonLoad(*f.fm, 7, w, weekData().WeekShokuShName, weekStart());
    WeekEiyouTextSet(f.fm->Selection(), *f.fm);
  }
  state.counters["cells"] = weekData().WeekCellCount;
}
BENCHMARK(BM_LoadIntoTheGridOnly)->Unit(benchmark::kMillisecond);

void BM_GridPaint(benchmark::State& state) {
  Frame& f = frame();
  const int mode = static_cast<int>(state.range(0));
  f.fm->ManyBtn1->PressCell(mode);
  f.fm->ManyBtn1MouseDown();
  QImage img(f.fm->SG1->size(), QImage::Format_RGB32);
  for (auto _ : state) {
    f.fm->SG1->render(&img);
    benchmark::DoNotOptimize(img.constBits());
  }
  const char* labels[5] = {"", "text", "nutrient_charts", "food_group_charts", "photos_or_charts"};
  state.SetLabel(labels[mode]);
}
BENCHMARK(BM_GridPaint)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

// The window shown again on the same week after it was closed: the tables
// open again and the week is read (a showing at a day, or after a backup,
// reads it); the loader leaves the day-menu master on the week's last cell.
// The folder of only that week is what the history is measured against: the
// same 28 cells with nothing around them (the empty folder shows no cell).
void BM_SecondShowingOfAWeek(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(labelOf(which));
  Frame& f = frame(which);
  weekView().WeekOpenDate = weekStart();
  for (auto _ : state) {
    state.PauseTiming();
    f.closeAsTheWindowDoes();
    weekView().WeekNoReload = false;
    state.ResumeTiming();
    f.fm->WeekFmActivate(false);
  }
  if (weekData().WeekCellCount != (which == 0 ? 0 : 28)) state.SkipWithError("the week is not as stored");
  state.counters["cells"] = weekData().WeekCellCount;
}
BENCHMARK(BM_SecondShowingOfAWeek)->Arg(0)->Arg(3)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunOffscreenBenchmarks(argc, argv, closeFrames); }
