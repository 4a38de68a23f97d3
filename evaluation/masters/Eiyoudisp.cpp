/*
 * Shows and edits nutrient and food-group requirement values in four two-column grids on one
 * panel. A single table of grids drives the construction, the lookup from item number to cell and
 * the path of the Enter key, so its order and start numbers matter to all three. EiyouGridSet
 * moves values between a TRequirement and the cells in either direction, and CheckGridValues tests
 * the typed text against the listed field ranges. The transfer makes no range check itself, so a
 * caller that needs one runs the check before reading the cells back.
 */
#include "evaluation/masters/Eiyoudisp.h"

#include "core/data/DM2Schema.h"
#include "core/data/FieldRanges.h"
#include "core/records/KMBKonEiyou.h"
#include "evaluation/masters/KEiyuouGCalc.h"
#include "foundation/basic/DbErrorText.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/grid/StringGrid.h"
#include "foundation/text/PMoji.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/QtSjis.h"
#include "platform/Text.h"
#include "platform/db/DbTypes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <span>

namespace {

struct TGridItems {
  // A pointer to member lets one constant table serve every form instance; it is resolved with
  // this->*g.grid.
  TStringGrid* TEiyoudispFm::*grid;
  std::span<const char* const> items;
  const char* title;
  int firstItem;  // the item number of the grid's first row (0: food groups)
};

// Item numbers run on from grid to grid, so with starts 1, 8 and 21 the first list has to hold 7
// items and the second 13. The order here is also the left-to-right layout.
constexpr TGridItems kGrids[] = {
    {&TEiyoudispFm::SgEiy1, EiyouGrid1Items, "", 1},
    {&TEiyoudispFm::SgEiy2, EiyouGrid2Items, "ﾋﾞﾀﾐﾝ ", 8},
    {&TEiyoudispFm::SgEiy3, EiyouGrid3Items, "無機質 ", 21},
    {&TEiyoudispFm::SgShg, ShgGridItems, "", 0},
};

// The bands of the food-group rows: groups up to Last take the colour.
struct TBand {
  int last;
  TColor color;
};
// Limits must ascend, because bandOf takes the first band that fits: groups 1 to 5, 6 to 8, then 9
// to 12.
constexpr TBand kShgBands[] = {{5, 0xD2D2FF}, {8, 0xDFFFDD}, {12, 0xE3FFFF}};
constexpr TColor kShgText = 0x0000FF;  // red

TColor bandOf(int group) {
  for (const TBand& b : kShgBands)
    if (group <= b.last) return b.color;
  // Groups above the last limit share the last band's colour.
  return kShgBands[std::size(kShgBands) - 1].color;
}

// The width a nutrient value is written at: the section-1 value of the item
// before it in the item file.
int valueWidth(int item) {
  // Item 2 reads index 0; item 1 gives -1 and so gets width 0, as does an item beyond the loaded
  // list.
  const int pos = item - 2;
  if (pos < 0 || pos >= static_cast<int>(nutrientItems().EiyouItemValue1.size())) return 0;
  return std::clamp(nutrientItems().EiyouItemValue1[static_cast<std::size_t>(pos)], 0, 12);
}

TStringGrid* makeGrid(QWidget* parent, const TGridItems& g) {
  auto* grid = new TStringGrid(parent);
  grid->setObjectName(QString::fromLatin1(g.firstItem == 0 ? "SgShg" : g.firstItem == 1 ? "SgEiy1"
                                                                    : g.firstItem == 8 ? "SgEiy2"
                                                                                       : "SgEiy3"));
  grid->SetColCount(2);
  grid->SetRowCount(static_cast<int>(g.items.size()) + 1);
  grid->SetFixedCols(1);
  grid->SetFixedRows(1);
  grid->SetDefaultRowHeight(18);
  grid->SetColWidths(0, 76);
  grid->SetColWidths(1, 52);
  grid->SetOptions(kDefaultGridOptions | goEditing);
  grid->SetScrollBars(TScrollStyle::ssNone);
  grid->SetCells(0, 0, g.title);
  grid->SetCells(1, 0, "所要量");
  for (std::size_t r = 0; r < g.items.size(); ++r) grid->SetCells(0, static_cast<int>(r) + 1, g.items[r]);
  // There are no scroll bars, so the widget must be as large as all its cells. This has to follow
  // the row and column settings that GridWidth and GridHeight measure.
  grid->setFixedSize(grid->GridWidth() + 4, grid->GridHeight() + 4);
  return grid;
}

}  // namespace

TEiyoudispFm::TEiyoudispFm(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("EiyoudispFm"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  Panel1 = new QFrame(this);
  Panel1->setAutoFillBackground(true);
  outer->addWidget(Panel1);
  auto* v = new QVBoxLayout(Panel1);
  v->setContentsMargins(4, 4, 4, 4);
  EiyouLb = new QLabel(QStringLiteral(u"栄養所要量"), Panel1);
  v->addWidget(EiyouLb);
  auto* row = new QHBoxLayout;
  v->addLayout(row);
  for (const TGridItems& g : kGrids) {
    TStringGrid* grid = makeGrid(Panel1, g);
    this->*g.grid = grid;
    // With default drawing off, the handler below has to paint both background and text of a cell.
    grid->SetDefaultDrawing(false);
    grid->OnDrawCell = [this](TStringGrid* s, int c, int r, const QRect& rect, TGridDrawState st) {
      QPainter* p = s->Canvas();
      QColor bg = p->brush().color();
      QColor fg = p->pen().color();
      // The header row and a selected cell keep the canvas colours, so the selection stays visible
      // over the bands. Row r is the food group number, since row 0 is the header.
      if (s == SgShg && r > 0 && !(st & gdSelected)) {
        bg = ColorToQ(bandOf(r));
        fg = ColorToQ(kShgText);
      }
      p->fillRect(rect, bg);
      p->setPen(fg);
      const Qt::Alignment align = (c == 1 && r > 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
      p->drawText(rect.adjusted(2, 0, -3, 0), align, sj::toQ(TrimBlanksW(s->Cells(c, r))));
    };
    grid->OnKeyDown = [this](TStringGrid* s, int& key, Qt::KeyboardModifiers) { gridKeyDown(s, key); };
    if (g.firstItem == 0) {
      auto* shg = new QVBoxLayout;
      ShgLb = new QLabel(QStringLiteral(u"食品群所要量"), Panel1);
      shg->addWidget(ShgLb);
      shg->addWidget(grid);
      shg->addStretch();
      row->addLayout(shg);
    } else {
      auto* col = new QVBoxLayout;
      col->addWidget(grid);
      col->addStretch();
      row->addLayout(col);
    }
  }
  row->addStretch();
}

TStringGrid* TEiyoudispFm::GridOfItem(int Item, int& Row) const {
  for (const TGridItems& g : kGrids) {
    if (g.firstItem == 0) continue;
    // Row 0 is the header, so item 22 in the grid starting at 21 lands on row 2.
    const int r = Item - g.firstItem + 1;
    if (r >= 1 && r <= static_cast<int>(g.items.size())) {
      Row = r;
      return this->*g.grid;
    }
  }
  Row = -1;
  return nullptr;
}

// Stops at the first bad cell by throwing ValueRangeError. Blank cells and fields without a listed
// range pass.
void TEiyoudispFm::CheckGridValues() const {
  // Field numbers of the diet-type table are counted from 1.
  auto check = [](TStringGrid* g, int row, int fieldNo) {
    const std::string text(txt::trimSpace(ToHalfWidth(g->Cells(1, row))));
    if (text.empty()) return;
    const FieldRange* r = ListedFieldRange(kd::ShokuSh, kd::ShokuShFields[fieldNo - 1].name);
    if (!r) return;
    const std::optional<double> v = db::parseNumber(text);
    // Both limits are allowed values. Text that does not parse as a number is reported with the
    // same range error.
    if (v && *v >= r->min && *v <= r->max) return;
    // The focus moves before the throw, so the user is already on the cell the message names.
    g->FocusCell(1, row);
    throw ValueRangeError(TrimBlanksW(g->Cells(0, row)), r->min, r->max, r->decimals);
  };
  for (int i = 1; i <= ShoyouItemCount; ++i) {
    int r = 0;
    if (TStringGrid* g = GridOfItem(i, r)) check(g, r, shokush::FirstTarget + i - 1);
  }
  for (int k = 1; k <= ShoyouGroupCount; ++k) check(SgShg, k, shokush::FirstGroup + k - 1);
}

// Both arrays of Req are used from index 1, matching item and group numbers; element 0 is left
// alone.
void TEiyoudispFm::EiyouGridSet(int Direction, TRequirement& Req) {
  for (int i = 1; i <= ShoyouItemCount; ++i) {
    int r = 0;
    TStringGrid* g = GridOfItem(i, r);
    float& v = Req.Eiyou[static_cast<std::size_t>(i)];
    if (Direction == GridFromValues) g->SetCells(1, r, FloatTextFmt(valueWidth(i), 1, v));
    else if (Direction == GridToValues) v = static_cast<float>(LooseToDouble(ToHalfWidth(g->Cells(1, r))));
  }
  for (int k = 1; k <= ShoyouGroupCount; ++k) {
    std::int32_t& v = Req.Shg[static_cast<std::size_t>(k)];
    if (Direction == GridFromValues) SgShg->SetCells(1, k, FloatTextFmt(0, 1, v));
    else if (Direction == GridToValues) v = LooseToInt(ToHalfWidth(SgShg->Cells(1, k)));
  }
  for (const TGridItems& g : kGrids) (this->*g.grid)->InvalidateGrid();
}

void TEiyoudispFm::PanelColorSet(TColor Color) {
  QPalette pal = Panel1->palette();
  // The Window colour shows because the constructor turned on autoFillBackground for Panel1.
  pal.setColor(QPalette::Window, ColorToQ(Color));
  Panel1->setPalette(pal);
}

TStringGrid* TEiyoudispFm::nextGrid(TStringGrid* grid) const {
  // The modulo wraps from the last entry to the first: index 3 leads to (3 + 1) % 4 = 0.
  for (std::size_t i = 0; i < std::size(kGrids); ++i)
    if (this->*kGrids[i].grid == grid) return this->*kGrids[(i + 1) % std::size(kGrids)].grid;
  return SgEiy1;
}

// Enter walks down the value column; past a grid's last cell the next grid
// takes the focus, and after the food groups the first grid again.
void TEiyoudispFm::gridKeyDown(TStringGrid* grid, int& key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  if (GridEnterKey(grid, key, 1, 1)) {
    TStringGrid* next = nextGrid(grid);
    next->FocusCell(1, 1);
    next->setFocus();
  }
}
