/*
 * Builds and paints a six-column grid with one title row, whose data rows the hosts fill by
 * writing cells directly. A photo cell holds only a file name: the painter joins it to PicDir and
 * loads the picture while drawing, so DispFmInit has to set the folder before photos can appear. A
 * left click in the check column flips the cell first and then calls OnCheckToggled, so the host
 * reads the new mark from the grid.
 */
#include "forms/MojDisp.h"

#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

#include "core/data/DataFolders.h"
#include "foundation/basic/Pbasic.h"
#include "platform/SysPath.h"
#include "platform/Text.h"

namespace {

constexpr const char* kTitles[MojDispColCount] = {" ck", " ｲﾝﾃﾞｯｸｽ", "  写真", "   材料", "   メモ", " "};
// Indexed by the MojDisp column constants, like the titles above. DispFmInit takes the check
// column's width from here again when it shows that column.
constexpr int kWidths[MojDispColCount] = {24, 120, 100, 141, 300, 120};
constexpr int kTitleHeight = 20;
constexpr int kRowHeight = 100;
constexpr TColor kWhite = 0xFFFFFF;

}  // namespace

TMojDispFm::TMojDispFm(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("MojDispFm"));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  Sg2 = new TSmartGrid(this);
  Sg2->setObjectName(QStringLiteral("Sg2"));
  lay->addWidget(Sg2);

  Sg2->SetColCount(MojDispColCount);
  Sg2->SetFixedCols(0);
  Sg2->SetDefaultRowHeight(kRowHeight);
  Sg2->SetRowCount(2);
  Sg2->SetFixedRows(1);
  Sg2->SetRowHeights(0, kTitleHeight);
  for (int c = 0; c < MojDispColCount; ++c) {
    Sg2->SetColWidths(c, kWidths[c]);
    Sg2->SetCells(c, 0, kTitles[c]);
  }
  Sg2->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect | goRowSelect |
                  goRowSizing | goColSizing);
  Sg2->SetGridLineWidth(2);
  Sg2->SetChekColor(0x0000FF);  // red
  Sg2->DefDrawOptions().SetDdoTextFormat(tfWordBreak);

  Sg2->OnDrawDefCell = [this](TSmartGrid* s, int c, int r, const QRect& rect, TGridDrawState st, bool& def,
                              TDrawOptions& o) { Sg2DrawDefCell(s, c, r, rect, st, def, o); };
  Sg2->OnMouseUp = [this](TStringGrid*, Qt::MouseButton b, Qt::KeyboardModifiers sh, int x, int y) {
    Sg2MouseUp(b, sh, x, y);
  };
  Sg2->OnKeyDown = [this](TStringGrid*, int& key, Qt::KeyboardModifiers sh) { Sg2KeyDown(key, sh); };
}

TMojDispFm::~TMojDispFm() { DispFmClose(); }

void TMojDispFm::DispFmInit(int Kind, int ShowCheckCol) {
  PicDir = ImageFolderOfKind(Kind);
  Sg2->SetColWidths(MojDispCheckCol, ShowCheckCol == 0 ? 1 : kWidths[MojDispCheckCol]);
}

void TMojDispFm::DispFmClose() { Tv.Clear(); }

void TMojDispFm::Sg2RowCountSet(int Count) {
  // This loop resets only the check and name cells; photo, ingredients and memo keep their content
  // in rows that survive. The empty name matters to TMojSelFm::Sg2DrawFill, which takes it as the
  // sign that a row has still to be read.
  for (int r = Sg2->FixedRows(); r < Sg2->RowCount(); ++r) {
    Sg2->SetCells(MojDispCheckCol, r, "0");
    Sg2->SetCells(MojDispNameCol, r, "");
  }
  if (Count <= 1) {
    // The title row alone would turn into data (a grid keeps a row below its
    // fixed ones), so one empty data row always stays.
    if (Sg2->RowCount() > 1) Sg2->ClearCells(0, 1, Sg2->ColCount() - 1, 1);
    Count = 2;
  }
  Sg2->SetRowCount(Count);
}

void TMojDispFm::Sg2DrawDefCell(TSmartGrid* Sender, int ACol, int ARow, const QRect& Rect, TGridDrawState State,
                                bool& DefaultDraw, TDrawOptions& Options) {
  if (ARow < Sender->FixedRows()) return;
  Options.doBrush.Color = kWhite;
  // The whole brush is replaced, so the photo branch below fills its cell with the selection
  // colour too.
  if (State & gdSelected) Options.doBrush = Options.doSelectedBrush;
  if (ACol == MojDispPhotoCol) {
    // The photo or nothing: a name whose file is missing leaves the cell white.
    DefaultDraw = false;
    QPainter* p = Sender->Canvas();
    if (!p) return;
    p->fillRect(Rect, QBrush(ColorToQ(Options.doBrush.Color), Options.doBrush.Style));
    const std::string name = syspath::bareName(txt::trimSpace(Sender->Cells(ACol, ARow)));
    QImage picture;
    if (!name.empty() && !PicDir.empty() && LoadPicture(picture, syspath::join(PicDir, name)))
      Sender->DrawGraphicCell(Rect, State, &picture);
    return;
  }
  if (ACol == MojDispZaiCol || ACol == MojDispMemoCol) {
    // The three fonts get the same size, so the line breaks of ingredients and memo do not change
    // when a row is selected or focused. resolve takes from the grid's font what the cell's font
    // leaves unset.
    QFont f = Options.doFont.Font.resolve(Sender->font());
    f.setPointSize(8);
    Options.doFont.Font = f;
    Options.doSelectedFont.Font = f;
    Options.doFocusedFont.Font = f;
  }
}

void TMojDispFm::Sg2MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
  if (Button != Qt::LeftButton) return;
  int col = -1, row = -1;
  Sg2->MouseToCell(X, Y, col, row);
  if (col != MojDispCheckCol || row < Sg2->FixedRows()) return;
  Sg2->ToggleCheckCell(col, row);
  if (OnCheckToggled) OnCheckToggled(row);
}

void TMojDispFm::Sg2KeyDown(int&, Qt::KeyboardModifiers Shift) { ShiftState = Shift; }
