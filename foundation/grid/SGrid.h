// The smart grid of the tabular screens: the string grid with cells drawn
// from a set of default draw options that a per-cell hook may change, check
// box columns (title containing "ck"), an automatic total row and column,
// files dropped onto cells, widths and titles as lists, and row and column
// operations that move texts and objects together.
#pragma once
#include <QFont>
#include <QImage>

#include "foundation/grid/StringGrid.h"

enum TTextHPos { thpLeft, thpCenter, thpRight };
enum TTextVPos { tvpTop, tvpCenter, tvpBottom };
enum TTextFormat { tfSingleLine, tfWordBreak, tfAutoWidth };

struct TGridBrush {
  TColor Color = 0xFFFFFF;
  Qt::BrushStyle Style = Qt::SolidPattern;
  bool operator==(const TGridBrush&) const = default;
};

// A font of the draw options: what Font leaves unset follows the grid's font.
struct TGridFont {
  QFont Font{};
  TColor Color = 0;
  bool operator==(const TGridFont& o) const { return Color == o.Color && Font == o.Font && Font.resolveMask() == o.Font.resolveMask(); }
};

// The draw defaults of all cells of a grid.
class TDefDrawOptions {
 public:
  TDefDrawOptions();

  TTextHPos ddoTextHPos() const { return textHPos_; }
  void SetDdoTextHPos(TTextHPos v) { set(textHPos_, v); }
  TTextVPos ddoTextVPos() const { return textVPos_; }
  void SetDdoTextVPos(TTextVPos v) { set(textVPos_, v); }
  TTextFormat ddoTextFormat() const { return textFormat_; }
  void SetDdoTextFormat(TTextFormat v) { set(textFormat_, v); }
  const TGridBrush& ddoBrush() const { return brush_; }
  void SetDdoBrush(const TGridBrush& v) { set(brush_, v); }
  const TGridBrush& ddoFixedBrush() const { return fixedBrush_; }
  void SetDdoFixedBrush(const TGridBrush& v) { set(fixedBrush_, v); }
  const TGridBrush& ddoFocusedBrush() const { return focusedBrush_; }
  void SetDdoFocusedBrush(const TGridBrush& v) { set(focusedBrush_, v); }
  const TGridBrush& ddoSelectedBrush() const { return selectedBrush_; }
  void SetDdoSelectedBrush(const TGridBrush& v) { set(selectedBrush_, v); }
  const TGridBrush& ddoBevelHlBrush() const { return bevelHlBrush_; }
  void SetDdoBevelHlBrush(const TGridBrush& v) { set(bevelHlBrush_, v); }
  const TGridBrush& ddoBevelSBrush() const { return bevelSBrush_; }
  void SetDdoBevelSBrush(const TGridBrush& v) { set(bevelSBrush_, v); }
  unsigned ddoBevelWidth() const { return bevelWidth_; }
  void SetDdoBevelWidth(unsigned v) { set(bevelWidth_, v); }
  bool ddoBevelRL() const { return bevelRL_; }
  void SetDdoBevelRL(bool v) { set(bevelRL_, v); }
  const TGridFont& ddoFont() const { return font_; }
  void SetDdoFont(const TGridFont& v) { set(font_, v); }
  const TGridFont& ddoFixedFont() const { return fixedFont_; }
  void SetDdoFixedFont(const TGridFont& v) { set(fixedFont_, v); }
  const TGridFont& ddoFocusedFont() const { return focusedFont_; }
  void SetDdoFocusedFont(const TGridFont& v) { set(focusedFont_, v); }
  const TGridFont& ddoSelectedFont() const { return selectedFont_; }
  void SetDdoSelectedFont(const TGridFont& v) { set(selectedFont_, v); }

  std::function<void()> OnChange;  // after every change of a value

 private:
  template <typename T>
  void set(T& field, const T& v) {
    if (field == v) return;
    field = v;
    if (OnChange) OnChange();
  }
  TTextHPos textHPos_ = thpLeft;
  TTextVPos textVPos_ = tvpTop;
  TTextFormat textFormat_ = tfSingleLine;
  TGridBrush brush_, fixedBrush_, focusedBrush_, selectedBrush_, bevelHlBrush_, bevelSBrush_;
  unsigned bevelWidth_ = 1;
  bool bevelRL_ = false;
  TGridFont font_, fixedFont_, focusedFont_, selectedFont_;
};

// The options of one cell paint: the cell's text and a copy of the defaults.
struct TDrawOptions {
  std::string doText;
  TTextHPos doTextHPos = thpLeft;
  TTextVPos doTextVPos = tvpTop;
  TTextFormat doTextFormat = tfSingleLine;
  TGridBrush doBrush, doFixedBrush, doFocusedBrush, doSelectedBrush;
  bool doFixed = false;
  TGridBrush doBevelHlBrush, doBevelSBrush;
  unsigned doBevelWidth = 1;
  bool doBevelRL = false;
  TGridFont doFont, doFixedFont, doFocusedFont, doSelectedFont;
};

class TSmartGrid;
using TDrawDefCell = std::function<void(TSmartGrid* Sender, int DCol, int DRow, const QRect& DRect,
                                        TGridDrawState DState, bool& DefaultDraw, TDrawOptions& DrawOptions)>;
// Files dropped from the desktop: FileList holds full UTF-8 paths.
using TDropFilesEvent = std::function<void(TSmartGrid* Sender, int DropX, int DropY, int CellX, int CellY,
                                           const std::vector<std::string>& FileList, bool InClient)>;

class TSmartGrid : public TStringGrid {
  Q_OBJECT
 public:
  explicit TSmartGrid(QWidget* parent = nullptr);
  ~TSmartGrid() override;

  TDefDrawOptions& DefDrawOptions() { return defOptions_; }
  void StyleChanged();  // repaints; called on every change of the defaults

  TColor ChekColor() const { return chekColor_; }
  void SetChekColor(TColor c);
  int TotalCol() const { return totalCol_; }
  void SetTotalCol(int c);  // -1: none; a fixed column is refused
  int TotalRow() const { return totalRow_; }
  void SetTotalRow(int r);
  // Writes the total row and column from the cells (also after every edit).
  void CalcTotals();
  bool AcceptFiles() const { return acceptFiles_; }
  void SetAcceptFiles(bool on);

  // One decimal width (height) per column (row); a set makes the count the
  // number of lines, and a line that is no integer keeps its width.
  std::vector<std::string> ColWidthList() const;
  void SetColWidthList(const std::vector<std::string>& lines);
  std::vector<std::string> RowHeightList() const;
  void SetRowHeightList(const std::vector<std::string>& lines);
  std::vector<std::string> ColTitles() const { return Rows(0); }
  void SetColTitles(const std::vector<std::string>& t) { SetRows(0, t); }
  std::vector<std::string> RowTitles() const { return Cols(0); }
  void SetRowTitles(const std::vector<std::string>& t) { SetCols(0, t); }

  TDropFilesEvent OnDropFiles;
  std::function<void(TSmartGrid* Sender)> OnMouseEnter;
  std::function<void(TSmartGrid* Sender)> OnMouseLeave;
  TDrawDefCell OnDrawDefCell;

  // --- drawing helpers the screens also call from their hooks ------------------
  virtual void DrawCellWithOptions(int Col, int Row, TDrawOptions& Options, TGridDrawState State, const QRect& Rect);
  // Draws the part SourceRect of Source stretched into the cell.
  virtual void CopyCellImage(const QRect& Rect, TGridDrawState State, const QRect& SourceRect, const QImage& Source);
  // The DrawText flags (left 0, centre 1, right 2, vertical centre 4, bottom
  // 8, word break 0x10, single line 0x20) of the options.
  static int TextFormatFlags(const TDrawOptions& Options);
  static void DrawCellBevel(QPainter& Canvas, const QRect& Rect, bool Swap, int Width, const TGridBrush& HighlightBrush,
                            const TGridBrush& ShadowBrush);
  void DrawCellCheckBox(int Col, int Row, const std::string& Text);
  void DrawCellCheckBox(const QRect& Rect, const std::string& Text);
  void ToggleCheckCell(int Col, int Row);
  void DrawGraphicCell(const QRect& Rect, TGridDrawState State, const QImage* Graphic);
  // The pixels of a range counted from cell (0, 0), the scroll position not counted.
  void GridRectToPixels(const TGridRect& Range, QRect& Rect) const;
  // True when the column's title (row 0) holds "ck": its data cells are check boxes.
  bool IsCheckColumn(int Col) const;

  // --- rows and columns (true on success) --------------------------------------
  virtual bool SetColumnTexts(int Col, const std::vector<std::string>& Lines);
  virtual bool SetRowTexts(int Row, const std::vector<std::string>& Lines);
  virtual bool AppendColumn();
  virtual bool AppendRow();
  virtual bool InsertColumn(int Index);
  virtual bool InsertRow(int Index);
  virtual bool DeleteColumn(int Index);
  virtual bool DeleteRow(int Index);
  virtual bool MoveColumn(int FromIndex, int ToIndex);
  virtual bool MoveRow(int FromIndex, int ToIndex);
  virtual bool SwapColumns(int A, int B);
  virtual bool SwapRows(int A, int B);
  virtual void ClearAll();
  virtual void ClearCells(int Col1, int Row1, int Col2, int Row2);
  virtual void ClearData();

 protected:
  void DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState) override;
  void SetEditText(int ACol, int ARow, const std::string& Value) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  TDefDrawOptions defOptions_;
  TColor chekColor_ = 0x0000FF;
  int totalCol_ = -1;
  int totalRow_ = -1;
  bool acceptFiles_ = false;
};

// The class library's shortest float text (15 significant digits, "1E20").
std::string SmartGridFloatText(double v);
// The class library's strict float conversion: blanks around, a sign, digits
// with one "." and an exponent; false for anything else.
bool SmartGridTextToFloat(std::string_view s, double& v);
