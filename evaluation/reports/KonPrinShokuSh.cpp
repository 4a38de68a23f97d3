// The diet-type exchange data sheet: the three conversion memos of the diet
// type the diet-type table stands on, with a page head on every page.
#include "evaluation/reports/KonPrin.h"

#include "core/data/DM2.h"
#include "core/data/DM2Fields.h"
#include "foundation/print/Pprinter.h"
#include "foundation/print/PrinterUtils.h"
#include "platform/Clock.h"
#include "platform/Text.h"

namespace {

constexpr const char* kSheetMemos[] = {fn::KoukanNodeMemo, fn::KoukanShokuhinMemo, fn::KoukanRyouMemo};
constexpr int kSheetLastLine = 60;  // a line past it goes to the next page
constexpr int kSheetRows = 65;

void sheetHead(const TPrnLayout& L, const std::string& Title, int Page) {
  PrnTitleBox(L.Header, Title, "", sysclock::now(), Page, 2, 18, 0, 0);
  PrnBox(L.Body, PrnPen::Solid, 2, PrnBrush::Solid, 0xFFFFFF);
}

}  // namespace

TPrnPrinted PrintShokuShSheet(const std::string& Title) {
  if (!hasDataModule() || !dataModule().TbShokuSh.active() || dataModule().TbShokuSh.isEmpty()) return {};
  db::Table& t = dataModule().TbShokuSh;
  const std::string title = txt::format(" %s  ( %s ) ", Title.c_str(), t.fieldByName(fn::ShokuShMei).asString().c_str());
  if (!PrnBeginDoc(0)) return {};
  TPrnLayout L = PrnPageLayout(kSheetRows, 0, 1.8, 0.5, 0.3, 1.3, 0, 0.1, 0, 0);
  L.Header.Bottom = L.Body.Top;
  int page = 1;  // every print counts its own pages
  sheetHead(L, title, page);
  const int x = L.Body.Left + PrnCm(0.5);
  const int top = L.Body.Top + PrnCm(0.15);  // clear of the body's frame line
  int line = 0;
  // Captions break too: the page has no bottom margin, so a caption below
  // the last line would fall off the paper.
  auto breakPast = [&] {
    if (line <= kSheetLastLine) return;
    PrnNewPage();
    sheetHead(L, title, ++page);
    line = 0;
  };
  for (const char* field : kSheetMemos) {
    breakPast();
    PrnTextAt(x, top + line * L.RowHeight, field, 13, 0);
    line += 2;
    for (const std::string& text : txt::splitLines(t.fieldByName(field).asString())) {
      breakPast();
      PrnTextAt(x, top + line * L.RowHeight, text, 10, 0);
      ++line;
    }
    line += 3;
  }
  const bool printed = PrnEndDoc();
  return {printed, page, L};
}
