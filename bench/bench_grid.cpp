// The string grid under load: painting a screenful of cells, filling cells,
// rows as comma text, and the smart grid's totals.
#include "foundation/grid/SGrid.h"

#include <QApplication>
#include <QPixmap>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Column 0 gets the same text in every row; the others get a number that depends on the cell and
// the salt. Row 2, column 3 with salt 0 gives 2 * 7 + 3 = 17, so "17.5".
void fill(TStringGrid& g, int salt = 0) {
  for (int r = 0; r < g.RowCount(); ++r)
    for (int c = 0; c < g.ColCount(); ++c)
      g.SetCells(c, r, c == 0 ? "鶏もも肉（皮つき）" : std::to_string(r * 7 + c + salt) + ".5");
}

void BM_PaintScreenful(benchmark::State& st) {
  QWidget w;
  auto* g = new TStringGrid(&w);
  g->SetColCount(20);
  g->SetRowCount(500);
  g->setGeometry(0, 0, 1000, 700);  // about 15 x 28 cells on screen
  fill(*g);
  w.show();
  // Sized to the viewport and made once, so the loop times only the drawing.
  QPixmap pm(g->viewport()->size());
  for (auto _ : st) g->viewport()->render(&pm);
}
BENCHMARK(BM_PaintScreenful)->Unit(benchmark::kMicrosecond);

void BM_SmartGridPaintScreenful(benchmark::State& st) {
  QWidget w;
  auto* g = new TSmartGrid(&w);
  g->SetColCount(20);
  g->SetRowCount(500);
  g->setGeometry(0, 0, 1000, 700);
  g->DefDrawOptions().SetDdoTextHPos(thpRight);
  fill(*g);
  w.show();
  QPixmap pm(g->viewport()->size());
  for (auto _ : st) g->viewport()->render(&pm);
}
BENCHMARK(BM_SmartGridPaintScreenful)->Unit(benchmark::kMicrosecond);

void BM_FillCells(benchmark::State& st) {
  QWidget w;
  // Declared after its parent, so it is destroyed first and detaches itself; in the other order
  // the parent would delete a stack object.
  TStringGrid g(&w);
  g.SetColCount(20);
  g.SetRowCount(500);
  int salt = 0;
  // A new salt each pass changes the numbers, so those cells never receive the text they already
  // hold.
  for (auto _ : st) fill(g, ++salt);
  st.SetItemsProcessed(st.iterations() * 20 * 500);
}
BENCHMARK(BM_FillCells)->Unit(benchmark::kMillisecond);

void BM_RowCommaText(benchmark::State& st) {
  QWidget w;
  TStringGrid g(&w);
  g.SetColCount(20);
  g.SetRowCount(2);
  fill(g);
  // A comma, a space and quotes in one cell, so the round trip also has to handle quoting.
  g.SetCells(3, 1, "a, \"b\"");
  for (auto _ : st) {
    const std::string t = g.RowCommaText(1);
    g.SetRowCommaText(1, t);
  }
}
BENCHMARK(BM_RowCommaText);

void BM_Totals(benchmark::State& st) {
  QWidget w;
  TSmartGrid g(&w);
  g.SetColCount(12);
  g.SetRowCount(40);
  fill(g);
  // Indexes start at 0, so these are the last of the 40 rows and 12 columns.
  g.SetTotalRow(39);
  g.SetTotalCol(11);
  for (auto _ : st) g.CalcTotals();
}
BENCHMARK(BM_Totals)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Set only when the caller has not chosen a platform, and before the QApplication reads it.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
