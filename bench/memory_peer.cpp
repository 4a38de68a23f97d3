// The peer of the peak-memory benchmark: a plain Qt program that opens the
// data file of a folder and opens, one after another, windows of the same
// controls as the day-menu browser, the day-menu search, the module search
// and the module browser, filled by hand-written statements (bench/BrowserPeers.h);
// the day-menu ones over the data file of one folder, the module ones over
// that of another; last the weekly prints' peer (bench/WeekPrints.h). After
// each it logs its peak resident memory.
//   memory_peer <day-menu folder> <module folder> <diet type index> <first day> <last day> <log file>
#include <QApplication>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/BrowserPeers.h"
#include "bench/MemoryPeak.h"
#include "bench/Offscreen.h"
#include "bench/TenYearFolder.h"
#include "bench/WeekPrints.h"
#include "platform/db/Database.h"

int main(int argc, char** argv) {
  if (argc != 7) return 2;
  QApplication app(argc, argv);
  const std::string log = argv[6];
  auto d = std::make_unique<db::Database>(std::string(argv[1]) + "/" + db::kDataFileName, db::Database::Options{});
  bench::LogPeak(log, "data_file");
  auto browse = [&](const bench::PeerLayout& layout, const char* step) {
    auto f = std::make_unique<bench::PeerBrowser>(*d, layout);
    bench::ShowPainted(*f);
    f.reset();
    QApplication::processEvents();
    bench::LogPeak(log, step);
  };
  browse(bench::kPeerDays, "day_browser");
  auto search = [&](std::vector<QStringList> rows, const char* step) {
    bench::PeerList f;
    f.fill(std::move(rows));
    bench::ShowPainted(f);
    f.close();
    bench::LogPeak(log, step);
  };
  search(bench::PeerDayRows(*d, bench::TenYearDietName(std::atoi(argv[3])), std::atof(argv[4]), std::atof(argv[5])),
         "day_search");
  d = std::make_unique<db::Database>(std::string(argv[2]) + "/" + db::kDataFileName, db::Database::Options{});
  search(bench::PeerModuleRows(*d, "", "全"), "module_search");
  browse(bench::kPeerModules, "module_browser");
  bench::DrawWeekPrintPeer(false);
  bench::DrawWeekPrintPeer(true);
  bench::LogPeak(log, "weekly_prints");
  return 0;
}
