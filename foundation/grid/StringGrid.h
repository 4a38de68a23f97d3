// The string grid every tabular screen stands on: a table of CP932 texts with
// an object slot per cell, addressed (column, row) from 0. Fixed (title) rows
// and columns are ordinary cells that stay on screen while the rest scrolls,
// so a screen's coordinates are the same whether a cell is a title or data.
// Scrolling moves by whole cells, as the class library's grid did.
#pragma once
#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QPoint>
#include <QRect>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/controls/PColor.h"
#include "foundation/controls/ScrollStyle.h"
#include "foundation/data/GridRect.h"

class QPainter;

// A cell; -1 / -1 for "no cell".
struct TGridCoord {
  int X = -1, Y = -1;
  bool operator==(const TGridCoord&) const = default;
};

// Draw state of one cell, as a set of bits.
enum TGridDrawStateFlag : unsigned { gdSelected = 1u << 0, gdFocused = 1u << 1, gdFixed = 1u << 2 };
using TGridDrawState = unsigned;

// Grid options, as a set of bits.
enum TGridOption : unsigned {
  goFixedVertLine = 1u << 0,
  goFixedHorzLine = 1u << 1,
  goVertLine = 1u << 2,
  goHorzLine = 1u << 3,
  goRangeSelect = 1u << 4,
  goDrawFocusSelected = 1u << 5,
  goRowSizing = 1u << 6,
  goColSizing = 1u << 7,
  goEditing = 1u << 8,
  goTabs = 1u << 9,
  goRowSelect = 1u << 10,
  goAlwaysShowEditor = 1u << 11,
};
using TGridOptions = unsigned;
constexpr TGridOptions kDefaultGridOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;

// What a cell's object slot holds. The grid shares ownership: a cell keeps its
// object alive until the cell is cleared, overwritten or deleted.
class TGridObject {
 public:
  virtual ~TGridObject() = default;
};
using TGridObjectPtr = std::shared_ptr<TGridObject>;

// The class library's edit mask ("mask;keep literals;blank") as a Qt input
// mask; the empty text stays empty.
QString VclEditMaskToQt(std::string_view vclMask);

// The class library's comma text of a string list: items holding a blank, a
// control character, a comma or a double quote are double-quoted with inner
// quotes doubled; a single empty item is written as "".
std::string StringsCommaText(const std::vector<std::string>& items);
// The reverse, by the same rules: unquoted blanks and control bytes (NUL too)
// also separate items, and a trailing comma adds an empty item. Both sides walk
// whole characters (cp932::charLen), so any list of byte strings, valid CP932
// or not, reads back as it was written.
std::vector<std::string> StringsFromCommaText(std::string_view text);

class TStringGrid;

// The in-place editor of a grid cell. Keys that move between cells go to the
// grid; the text goes back to the cell as it is typed.
class TInplaceEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TInplaceEdit(TStringGrid* grid);
  TStringGrid* Grid() const { return grid_; }

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  // Sets the editor for the grid's current cell; a derived editor takes the
  // column's settings here.
  virtual void UpdateContents();
  // Hands the editor's text to the cell, as typing does.
  void TextToGrid();
  friend class TStringGrid;

 private:
  TStringGrid* grid_;
};

class TStringGrid : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit TStringGrid(QWidget* parent = nullptr);
  ~TStringGrid() override;

  // --- size ------------------------------------------------------------
  int ColCount() const { return colCount_; }
  void SetColCount(int n);  // at least 1; fixed columns shrink below it
  int RowCount() const { return static_cast<int>(rows_.size()); }
  void SetRowCount(int n);
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int n);  // clamped to 0 .. ColCount - 1
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int n);

  // --- cells -----------------------------------------------------------
  // Out of the grid: an empty text / no object, and a set answers false.
  const std::string& Cells(int col, int row) const;
  bool SetCells(int col, int row, std::string_view text);
  TGridObject* Objects(int col, int row) const;
  TGridObjectPtr ObjectPtr(int col, int row) const;
  bool SetObjects(int col, int row, TGridObjectPtr obj);
  bool InGrid(int col, int row) const { return col >= 0 && row >= 0 && col < colCount_ && row < RowCount(); }
  // Whole rows and columns as lists; a set fills the cells in order and
  // empties the rest of the row (column).
  std::vector<std::string> Rows(int row) const;
  bool SetRows(int row, const std::vector<std::string>& items);
  std::vector<std::string> Cols(int col) const;
  bool SetCols(int col, const std::vector<std::string>& items);
  // A row as the class library's comma text; a set also frees the row's objects.
  std::string RowCommaText(int row) const;
  bool SetRowCommaText(int row, std::string_view text);

  // --- geometry (pixels) ---------------------------------------------------
  int DefaultColWidth() const { return defColWidth_; }
  void SetDefaultColWidth(int w);  // every column takes it
  int DefaultRowHeight() const { return defRowHeight_; }
  void SetDefaultRowHeight(int h);  // every row takes it
  int ColWidths(int col) const;
  void SetColWidths(int col, int w);  // a negative width hides the column
  int RowHeights(int row) const;
  void SetRowHeights(int row, int h);
  int GridLineWidth() const { return lineWidth_; }
  void SetGridLineWidth(int w);
  int GridWidth() const;   // all columns with their lines
  int GridHeight() const;

  // --- current cell, selection, scrolling ------------------------------------
  int Col() const { return current_.X; }
  void SetCol(int col);  // as a keyboard move: asks SelectCell, scrolls, clicks
  int Row() const { return current_.Y; }
  void SetRow(int row);
  // Makes (col, row) current; MoveAnchor false extends a range selection.
  void FocusCell(int col, int row, bool moveAnchor = true);
  TGridRect Selection() const;
  void SetSelection(const TGridRect& r);  // the anchor at the top left, the current cell at the bottom right
  int TopRow() const { return topLeft_.Y; }
  void SetTopRow(int row);
  int LeftCol() const { return topLeft_.X; }
  void SetLeftCol(int col);
  int VisibleColCount() const;  // fully visible scrolling columns
  int VisibleRowCount() const;
  // The cell's pixel rectangle in the client area (the grid lines left out);
  // an empty rectangle when no part of the cell is on screen.
  QRect CellRect(int col, int row) const;
  void MouseToCell(int x, int y, int& col, int& row) const;  // -1 / -1 outside the cells
  TGridCoord MouseCoord(int x, int y) const;

  // --- look and behaviour ------------------------------------------------
  TGridOptions Options() const { return options_; }
  void SetOptions(TGridOptions o);
  bool DefaultDrawing() const { return defaultDrawing_; }
  virtual void SetDefaultDrawing(bool on);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle s);
  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool on);
  TColor Color() const { return color_; }
  void SetColor(TColor c);
  TColor FixedColor() const { return fixedColor_; }
  void SetFixedColor(TColor c);
  TColor FontColor() const { return fontColor_; }
  void SetFontColor(TColor c);

  // --- editing -------------------------------------------------------------
  bool EditorMode() const;
  void SetEditorMode(bool on);
  TInplaceEdit* InplaceEditor() const { return editor_; }
  void ShowEditor();
  void HideEditor();  // keeps what was typed

  // The painter of the paint in progress (cell drawing hooks draw on it);
  // null outside painting.
  QPainter* Canvas() const { return canvas_; }
  void InvalidateCell(int col, int row);
  void InvalidateGrid() { viewport()->update(); }

  // Starts dragging this grid as the source of a drag and drop inside the program.
  void BeginDrag();

  // --- events (hooks the screens set) --------------------------------------
  std::function<void(TStringGrid* Sender, int ACol, int ARow, const QRect& Rect, TGridDrawState State)> OnDrawCell;
  std::function<void(TStringGrid* Sender, int ACol, int ARow, bool& CanSelect)> OnSelectCell;
  std::function<void(TStringGrid* Sender)> OnClick;
  std::function<void(TStringGrid* Sender)> OnDblClick;
  std::function<void(TStringGrid* Sender)> OnTopLeftChanged;
  std::function<void(TStringGrid* Sender, int& Key, Qt::KeyboardModifiers Shift)> OnKeyDown;  // Key 0 = handled
  std::function<void(TStringGrid* Sender, int& Key, Qt::KeyboardModifiers Shift)> OnKeyUp;
  std::function<void(TStringGrid* Sender, QChar& Key)> OnKeyPress;  // Key 0 = handled; Enter is 13, Esc 27
  std::function<void(TStringGrid* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)> OnMouseDown;
  std::function<void(TStringGrid* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)> OnMouseUp;
  std::function<void(TStringGrid* Sender, Qt::KeyboardModifiers Shift, int X, int Y)> OnMouseMove;
  std::function<void(TStringGrid* Sender, int ACol, int ARow, std::string& Value)> OnGetEditText;
  std::function<void(TStringGrid* Sender, int ACol, int ARow, const std::string& Value)> OnSetEditText;
  std::function<void(TStringGrid* Sender, QObject* Source, int X, int Y, bool& Accept)> OnDragOver;
  std::function<void(TStringGrid* Sender, QObject* Source, int X, int Y)> OnDragDrop;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  // Paints one cell. The default writes the text 2 pixels inside the cell
  // when DefaultDrawing is on, then calls OnDrawCell. The canvas comes with
  // the cell's colours set: brush = background, pen = text colour.
  virtual void DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState);
  virtual bool SelectCell(int ACol, int ARow);
  virtual void Click();
  virtual void DblClick();
  virtual void TopLeftChanged();
  virtual bool CanEditShow() const;
  virtual std::string GetEditText(int ACol, int ARow);
  virtual void SetEditText(int ACol, int ARow, const std::string& Value);
  virtual std::string GetEditMask(int ACol, int ARow);  // the class library's mask syntax
  virtual int GetEditLimit();                           // 0 = no limit
  virtual TInplaceEdit* CreateEditor();
  // Called when the colour state of the canvas is set for a cell, before DrawCell.
  void PrepareCanvas(QPainter& p, TGridDrawState state) const;

  // Row and column primitives for derived grids: cells (texts and objects)
  // move, widths and heights stay with their index.
  void InsertRowCells(int index);  // the row count grows by one
  void RemoveRowCells(int index);  // the row count shrinks by one
  void InsertColCells(int index);
  void RemoveColCells(int index);
  void MoveRowCells(int from, int to);
  void MoveColCells(int from, int to);
  void SwapRowCells(int a, int b);
  void SwapColCells(int a, int b);
  void ClampCurrent();

  // Qt events.
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  bool viewportEvent(QEvent* e) override;
  bool event(QEvent* e) override;

  // The grid's own key handling after OnKeyDown (arrows, pages, Tab, F2, ...).
  virtual void KeyDown(int& key, Qt::KeyboardModifiers shift);
  // Text keys after OnKeyPress (Enter toggles the editor, a character starts it).
  virtual void KeyPress(QChar& key);

  // The row and column under a point, counting the grid lines as part of
  // the cell before them; -1 outside.
  int ColAtX(int x) const;
  int RowAtY(int y) const;

 private:
  struct Cell {
    std::string text;
    TGridObjectPtr obj;
  };
  friend class TInplaceEdit;

  int effLineX() const { return (options_ & goVertLine) || (options_ & goFixedVertLine) ? lineWidth_ : 0; }
  int effLineY() const { return (options_ & goHorzLine) || (options_ & goFixedHorzLine) ? lineWidth_ : 0; }
  int colExtent(int c) const;  // width + line, 0 for hidden columns
  int rowExtent(int r) const;
  int fixedWidth() const;
  int fixedHeight() const;
  int colLeft(int c) const;  // x of a visible column, or INT_MIN when scrolled away
  int rowTop(int r) const;
  int maxLeftCol() const;
  int maxTopRow() const;
  int maxLeftCol(int viewWidth) const;
  int maxTopRow(int viewHeight) const;
  int lastFullCol() const;
  int lastFullRow() const;
  void moveTopLeft(int left, int top);
  void clampInView(TGridCoord c);
  void moveCurrent(int col, int row, bool moveAnchor, bool show);
  void selectionMoved(const TGridRect& old);
  void updateScrollBars();
  void updateEditorGeometry();
  void editorTextEdited(const QString& t);
  void editorEscape();
  void resizeSizing(int pos);
  int sizingColAt(int x, int y) const;  // the column whose right line is under the point, -1 none
  int sizingRowAt(int x, int y) const;

  int colCount_ = 5;
  int fixedCols_ = 1;
  int fixedRows_ = 1;
  std::vector<std::vector<Cell>> rows_;
  std::vector<int> colWidths_;
  std::vector<int> rowHeights_;
  int defColWidth_ = 64;
  int defRowHeight_ = 24;
  int lineWidth_ = 1;
  TGridCoord current_{1, 1};
  TGridCoord anchor_{1, 1};
  TGridCoord topLeft_{1, 1};
  TGridOptions options_ = kDefaultGridOptions;
  bool defaultDrawing_ = true;
  TScrollStyle scrollBars_ = TScrollStyle::ssBoth;
  bool ctl3D_ = true;
  TColor color_;
  TColor fixedColor_;
  TColor fontColor_;
  QPainter* canvas_ = nullptr;
  TInplaceEdit* editor_ = nullptr;
  bool editorMode_ = false;
  std::string editOriginal_;
  TGridCoord editCell_;  // the cell the editor is showing
  bool syncingScroll_ = false;
  // mouse state
  enum class MouseState { None, Selecting, ColSizing, RowSizing };
  MouseState mouseState_ = MouseState::None;
  int sizingIndex_ = -1;
  int sizingOrigin_ = 0;
  int sizingStart_ = 0;
};
