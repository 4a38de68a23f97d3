// The peer of the peak-memory benchmark: a plain Qt program that opens the
// data file of a folder and opens, one after another, windows of the same
// controls as the day-menu browser, the day-menu search, the module search
// and the module browser, filled by hand-written statements (bench/BrowserPeers.h);
// the browsers are closed again, the search windows kept, as the program
// keeps its searches. After each it logs its peak resident memory.
//   memory_peer <folder> <diet type index> <first day> <last day> <log file>
#include <QApplication>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/BrowserPeers.h"
#include "bench/MemoryPeak.h"
#include "bench/Offscreen.h"
#include "bench/TenYearFolder.h"
#include "platform/db/Database.h"

int main(int argc, char** argv) {
  if (argc != 6) return 2;
  QApplication app(argc, argv);
  const std::string log = argv[5];
  db::Database d(std::string(argv[1]) + "/" + db::kDataFileName, {});
  bench::LogPeak(log, "data_file");
  auto browse = [&](const bench::PeerLayout& layout, const char* step) {
    auto f = std::make_unique<bench::PeerBrowser>(d, layout);
    bench::ShowPainted(*f);
    f.reset();
    QApplication::processEvents();
    bench::LogPeak(log, step);
  };
  browse(bench::kPeerDays, "day_browser");
  bench::PeerList daySearch;
  daySearch.fill(bench::PeerDayRows(d, bench::TenYearDietName(std::atoi(argv[2])), std::atof(argv[3]), std::atof(argv[4])));
  bench::ShowPainted(daySearch);
  bench::LogPeak(log, "day_search");
  bench::PeerList moduleSearch;
  moduleSearch.fill(bench::PeerModuleRows(d, "", "全"));
  bench::ShowPainted(moduleSearch);
  bench::LogPeak(log, "module_search");
  browse(bench::kPeerModules, "module_browser");
  return 0;
}
