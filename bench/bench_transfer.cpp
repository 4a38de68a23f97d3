// Reading the transfer file of a menu collection: 2000 day menus of ten
// ingredient lines each, their blocks found and every block read back.
#include "core/exchange/KonTensou.h"
#include "core/exchange/KonTensouLoad.h"
#include "core/menus/KonZaiLine.h"

#include <benchmark/benchmark.h>

// The whole file is built in memory before the timing loop, so the measured time covers only
// finding the blocks and reading them.
static void BM_TransferFileRead(benchmark::State& st) {
  // Assigning rather than appending drops what an earlier call left in the shared list, as the
  // library may call this function more than once. The 2000 must match the loop below.
  transfer().TransferLines = {TransferHeaderLine("当日献立", 2000, "名前=作者=2003/05/26=副=a@b=weekoff")};
  for (int k = 1; k <= 2000; ++k) {
    TcKon menu;
    InitMenuRecord(menu);
    menu.MealText = "昼";
    menu.KonName = "昼,常食";
    menu.KonShubetsu = "常食";
    menu.Memo = "切る\r\n煮る\r\n盛る";
    std::vector<TZaiLineRec> lines(10);
    for (auto& z : lines) {
      z.Name = "にんじん";
      z.Code = "06212";
      z.Amount = 20;
      z.MJNO = 1010;
    }
    menu.LineCount = 10;
    TransferBlockLines(menu, lines, k, "", transfer().TransferLines);
  }
  for (auto _ : st) {
    std::vector<std::string> entries;
    if (!TransferBlocksFind(entries)) st.SkipWithError("bad file");
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) benchmark::DoNotOptimize(KonBlockRead(1, i, transfer().TransferLines));
  }
  // One item is one menu, so the reported rate is menus per second.
  st.SetItemsProcessed(static_cast<int64_t>(st.iterations()) * 2000);
}
BENCHMARK(BM_TransferFileRead)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
