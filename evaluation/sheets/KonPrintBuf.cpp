/*
 * Holds one program-wide print buffer, built on first use, and empties it in place.
 */
#include "evaluation/sheets/KonPrintBuf.h"

TKonPrintBuf& KonPrintBuf() {
  static TKonPrintBuf buf;
  return buf;
}

void KonPrintBufClear() {
  TKonPrintBuf& b = KonPrintBuf();
  for (TKonPrintColumn& c : b.Cols) {
    c.Lines.clear();
    c.ExtraLines.clear();
    c.MemoLines.clear();
  }
  b.Over.fill(0);
}
