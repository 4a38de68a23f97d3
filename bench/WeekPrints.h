// The week of the weekly-print benchmarks: three meals shown, each cell a
// dish and two ingredient lines with a nutrient record, no printer (the print
// engine writes the PDF file the file dialog names); and the prints' peer, a
// QPdfWriter page of the same texts.
#pragma once
#include <QString>

#include <string>

namespace bench {

// The files written: a temporary folder, or $ORTALIN_BENCH_PDF_DIR to look at them.
QString PrintFolder();

// A cell's text: row 0 the day's title, rows 1-3 the meals.
std::string WeekPrintCellText(int col, int row);

// The week and the print set-up in place (once).
void WeekPrintReady();

// The peer of weekly print A (B with nutrients): peer.pdf in PrintFolder().
void DrawWeekPrintPeer(bool nutrients);

}  // namespace bench
