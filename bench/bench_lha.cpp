// Packing a folder into an LHA archive: a menu collection of about 5 MB,
// text that compresses and photos that do not.
#include "platform/Cp932.h"
#include "platform/FileIo.h"
#include "platform/lha/LhaArchive.h"
#include "platform/lha/Lh5Encoder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace {

// Times lha::packFolder on a folder on disk and lha::lh5Encode alone on text in memory. The
// generators take fixed seeds, so each run packs the same bytes. Folder writes its input before
// the timed loop and removes it when the benchmark returns. The archive is named beside the packed
// work folder, not inside it, so a later iteration doesn't find the earlier archive among its
// input.
std::string menuText(std::size_t n, unsigned seed) {
  static const char* const lines[] = {"鶏もも肉（皮つき）,100.0,0,1\r\n", "精白米,150.0,0,1\r\n", "みそ汁の具を入れる\r\n",
                                      "豆腐,50.0,0,2\r\n", "@作り方@"};
  std::mt19937 gen(seed);
  std::string s;
  while (s.size() < n) s += lines[gen() % 5];
  return s;
}

std::string photo(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen());
  return s;
}

struct Folder {
  std::filesystem::path root = std::filesystem::temp_directory_path() / "bench_lha";
  Folder() {
    // A run that was cut short never reached the destructor, so its leftovers are cleared first.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "work");
    fileio::writeAllAtomic((root / "work/kon.txt").string(), menuText(3 * 1024 * 1024, 1));
    for (int i = 0; i < 8; ++i)
      fileio::writeAllAtomic((root / "work" / ("p" + std::to_string(i) + ".jpg")).string(), photo(256 * 1024, i));
  }
  ~Folder() { std::filesystem::remove_all(root); }
};

}  // namespace

static void BM_PackFiveMegabyteFolder(benchmark::State& st) {
  Folder f;
  const std::string archive = cp932::fromUtf8((f.root / "x.LZH").string());
  const std::string work = cp932::fromUtf8((f.root / "work").string());
  for (auto _ : st) {
    const lha::Result r = lha::packFolder(archive, work);
    if (!r.ok()) st.SkipWithError("pack failed");
  }
  // Nominal input size, 3 MB + 8 * 256 KB = 5 MB; menuText overshoots its share by less than one
  // line.
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * (3 * 1024 * 1024 + 8 * 256 * 1024));
}
BENCHMARK(BM_PackFiveMegabyteFolder)->Unit(benchmark::kMillisecond);

static void BM_Lh5EncodeText(benchmark::State& st) {
  const std::string text = menuText(1024 * 1024, 2);
  for (auto _ : st) benchmark::DoNotOptimize(lha::lh5Encode(text));
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * text.size()));
}
BENCHMARK(BM_Lh5EncodeText)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
