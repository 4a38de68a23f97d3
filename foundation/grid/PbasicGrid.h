// The grid, list and screen helpers of the basic unit: numbering, filling and
// clearing string grids, cell numbers and the Enter-key walk, small boxes in
// cells, rectangle arithmetic, grid rows as comma text files, text lists and
// history combos, check lists and their masks, list views, kana index tabs,
// focus moves, drawing on a painter, the calculator-style number entry and
// two value look-ups.
//
// Grid coordinates are (column, row) from 0. Pixel rectangles are QRects read
// with the class library's edges: Right = x + width and Bottom = y + height.
// List views are QTreeWidgets (a column per sub-item); check-list boxes are
// QListWidgets with checkable items. Texts are CP932.
#pragma once
#include <QObject>
#include <QRect>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/basic/Dialogs.h"
#include "foundation/controls/PColor.h"
#include "foundation/data/NameNumberRow.h"
#include "foundation/text/PMoji.h"
#include "foundation/basic/PbasicValues.h"
#include "foundation/grid/StringGrid.h"

class QComboBox;
class QImage;
class QLineEdit;
class QListWidget;
class QPainter;
class QTreeWidget;
class QWidget;

// ---------------------------------------------------------------- numbering, filling, coordinates
void GridNumberRows(TStringGrid* Grid);  // "%3d" of 1, 2, ... in column 0 of rows 1 ..
// "%3d" numbers from FirstNumber into cells From..To of row Fixed (Orientation 0)
// or of column Fixed (Orientation 1).
void GridNumberRun(TStringGrid* Grid, int From, int To, int Fixed, int Orientation, int FirstNumber);
// From the bottom row up to row 1, trims each cell of column Col in place and
// returns the first row whose cell is not empty; 0 when none.
int GridLastFilledRow(TStringGrid* Grid, int Col);
// Item i of List into the cell of linear number i.
void GridFillFromList(TStringGrid* Grid, int ByColumns, const std::vector<std::string>& List);
// Text into rows From..To of column Fixed (Orientation 0) or columns From..To of row Fixed (1).
void GridFillRun(TStringGrid* Grid, int From, int To, int Fixed, int Orientation, std::string_view Text);
TGridRect GridNonFixedRect(const TStringGrid* Grid);
void GridSelectIndex(TStringGrid* Grid, int ByColumns, int N);
// Linear cell numbers count every cell from (0, 0): row by row (ByColumns 0:
// Col + ColCount * Row) or column by column (1: Row + RowCount * Col).
int GridCellToIndex(int ByColumns, int ColCount, int RowCount, int Col, int Row);
TGridCoord GridIndexToCell(int ByColumns, int ColCount, int RowCount, int N);  // (0, 0) for other ByColumns
// Moves the current cell Steps on (Direction 0 across, 1 down), wrapping to
// the next row (column); nothing moves when that would pass the last cell.
void GridAdvance(int ByColumns, int Direction, TStringGrid* Grid, int Steps);
// The Enter-key walk (Direction 0 across, 1 down), wrapping at the edges; Key
// becomes 0. True when WrapFlag is 1 and the walk started at the bottom-right cell.
bool GridEnterKey(TStringGrid* Grid, int& Key, int Direction, int WrapFlag);
// Puts the mouse cursor on a cell: Where 0 = 4 pixels in, 1 = half the default
// column width and row height in, 2 = the default size less 4 in, else the corner.
void CursorToCell(TStringGrid* Grid, int Col, int Row, int Where);

// ---------------------------------------------------------------- clearing
bool GridClearRow(TStringGrid* Grid, int Row);  // texts of every column; false outside the grid
void GridClearAll(TStringGrid* Grid);           // non-fixed area: texts, then objects
void GridClearCells(TStringGrid* Grid);         // non-fixed area: texts
void GridClearBody(TStringGrid* Grid);          // the same
void GridClearFrom(TStringGrid* Grid, int Col, int Row);  // texts from (Col, Row) to the last cell
void GridClearRect(TStringGrid* Grid, const TGridRect& Rect);
void GridClearRectObjects(TStringGrid* Grid, const TGridRect& Rect);
void GridRectClear(TStringGrid* Grid, const TGridRect& Rect);  // texts and objects

// ---------------------------------------------------------------- colour names
// The class library's colour names: "clRed" for a named colour, else "$00BBGGRR".
std::string ColorToString(TColor c);
// A name, "$hex" or a decimal number; false (c unchanged) for anything else.
bool StringToColor(std::string_view s, TColor& c);
// The colour dialog of the dialog service: a Form request named "ColorDialog"
// whose value is the start colour's text; the answer's text is the chosen
// colour's text. The program's form presenter calls this to show it.
Dialogs::Answer ColorDialogPresent(const Dialogs::Request& r);
// Asks the colour dialog starting from c: true with c the chosen colour on OK,
// false with c unchanged otherwise.
bool AskColor(TColor& c);

// ---------------------------------------------------------------- cells, boxes, rectangles
// Asks for a colour starting from the one named in the current cell; on OK
// the cell gets the colour's name, Changed becomes true and the current row
// moves down (up from the last row). The mouse cursor returns where it was.
void GridPickColor(TStringGrid* Grid, bool& Changed);
// The 10 x 10 box near the top-right corner of a cell; Draw not 0 paints it
// raised on the grid's canvas (only while the grid paints).
QRect CellCornerBox(TStringGrid* Grid, int Col, int Row, int Draw);
QRect CellButtonBox(TStringGrid* Grid, int Col, int Row);  // the 22 x 14 button area
bool CellCornerBoxHit(TStringGrid* Grid, int Col, int Row, QPoint Point);
bool CellButtonBoxHit(TStringGrid* Grid, int Col, int Row, QPoint Point);
bool PtInRectIncl(int X, int Y, const QRect& Rect);  // all four edges included
bool CellInGridRect(int Col, int Row, const TGridRect& GridRect);
bool GridRectInside(const TGridRect& Inner, const TGridRect& Outer);
TGridRect GridRectClip(const TGridRect& Rect, const TGridRect& Bounds);
// Left and top moved in by M; right and bottom become right - 2M and bottom - 2M.
QRect RectInset(const QRect& Rect, int M);
QRect RectSpanX(const QRect& Rect, int A, int B, int D);  // new left A and right B, then inflated by D
QRect RectSpanY(const QRect& Rect, int A, int B, int D);
QRect RectInflated(int Left, int Top, int Right, int Bottom, int DX, int DY);

// ---------------------------------------------------------------- grid files and rows
// Rows 0 .. GridLastFilledRow(Grid, 1), each as the comma text of its cells,
// saved through the save dialog. The chosen path, empty on cancel or failure.
std::string GridSaveTextFile(TStringGrid* Grid, const std::string& FileName);
// Reads a file chosen in the open dialog: the grid's body is cleared, the grid
// grows to the file's lines and line i becomes the comma text of row i.
// The chosen path, empty on cancel (the grid unchanged).
std::string GridLoadTextFile(TStringGrid* Grid, const std::string& FileName);
// Within the non-fixed columns, the rows Row .. (the last with a value in
// column Col) move down by Count, texts and objects together, the grid
// growing when they need more rows; then Count rows from Row are emptied.
void GridRowsInsertBlank(TStringGrid* Grid, int Row, int Count, int Col);

// ---------------------------------------------------------------- text lists and combos
bool ListAddUnique(std::vector<std::string>& List, std::string_view Text, int ToTop);
bool ListAddRecent(int Mode, std::vector<std::string>& List, std::string_view Text);
// NameNumberRow and its readers: foundation/data/NameNumberRow.h.
bool ComboAddNameNumber(QComboBox* Combo, int Mode, std::string_view Name, int N);
void ComboDropDown(QComboBox* Combo);
bool ComboEnterKey(int Key, QComboBox* Combo);  // Key: Qt key code
std::string ComboSelectedToTop(QComboBox* Combo);
std::string ComboShowFirst(QComboBox* Combo);
std::string ComboSelectText(QComboBox* Combo, std::string_view Text);
bool ComboDeleteKey(QComboBox* Combo, int& Key);
bool ListBoxDragOver(QObject* Sender, QObject* Source, bool& Accept);
int ListBoxDropMove(QObject* Sender, QObject* Source, int X, int Y);

// ---------------------------------------------------------------- check lists and masks
void CheckListSetAll(int Mode, QListWidget* Box);  // 1 check all, 2 uncheck all, 3 invert
int CheckListCheckedCount(QListWidget* Box);
int CheckListGetChecked(QListWidget* Box, std::vector<std::string>& List);
std::uint32_t CheckListToMask(QListWidget* Box);  // item n checked sets bit n (n < 32)
void MaskToCheckList(QListWidget* Box, std::uint32_t Mask);
// Flags[i] := bit i of Mask for i = 0 .. Count - 1 (bits past 31 are clear).
void MaskToFlags(bool* Flags, int Count, std::uint32_t Mask);
std::uint32_t MaskBit(int N);  // the bit of entry N counted from 1; 0 outside 1..32
bool MaskHasBit(std::uint32_t Mask, int N);

// ---------------------------------------------------------------- list views
// A list view shows check boxes when its "Checkboxes" property is true.
void ListViewFromCommaLines(QTreeWidget* ListView, const std::vector<std::string>& Lines);
void ListViewCheckSelected(QTreeWidget* ListView, bool Checked);
void ListViewCheckAll(QTreeWidget* ListView, bool Checked);
void ListViewInvertChecks(QTreeWidget* ListView);
int ListViewCheckedCount(QTreeWidget* ListView);
int ListCheckedCount(QTreeWidget* ListView);
void ListViewDeleteChecked(QTreeWidget* ListView);
void ListViewDeleteSelected(QTreeWidget* ListView);
void ListViewSaveWidths(const std::string& Section, QTreeWidget* ListView);  // key "ColumnWidth"
void ListViewLoadWidths(const std::string& Section, QTreeWidget* ListView);
void ListViewSelectIndex(QTreeWidget* ListView, int Index);
void ListViewInsertRow(QTreeWidget* ListView, int Index, std::string_view A, std::string_view B, std::string_view C);
void ListViewDeleteRow(QTreeWidget* ListView);
void ListViewRenumber(QTreeWidget* ListView);  // captions "%5d" of the index
void ListViewCheckedRows(QTreeWidget* ListView, std::vector<std::string>& List, int Mode);

// ---------------------------------------------------------------- kana index tabs
// KanaRowExpand and KanaRowMatch are in foundation/text/PMoji.h (the core's
// searches use them too).

// ---------------------------------------------------------------- focus, placement, input method
// Enter or Down: the next control of Control's window takes the focus (1);
// Up: the previous one (2); other keys 0. Enter is consumed (Key := 0).
int ArrowKeyFocus(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift, QWidget* Control);
// The top-left corner of the day-display form on a screen of that width.
QPoint DayFormPlace(int ScreenWidth, int FormWidth);
void PlaceDayForm(QWidget* Form);
void SetFormIme(QWidget* Form, int Mode);  // 1 on (hiragana where the input method allows), 0 off

// ---------------------------------------------------------------- drawing
void DrawPenLine(QPainter& Canvas, const QRect& Rect, int Width, Qt::PenStyle Style, TColor Color);
void DrawLine(QPainter& Canvas, int X1, int Y1, int X2, int Y2);
void DrawFrame(QPainter& Canvas, const QRect& Rect, int Width, Qt::PenStyle Style, TColor Color);
void DrawXorFrame(QPainter& Canvas, const QRect& Rect, int Width, Qt::PenStyle Style, TColor Color);
void Draw3DFrame(QPainter& Canvas, const QRect& Rect, int Width, Qt::PenStyle Style, TColor LightColor, TColor DarkColor);
void DrawRoundRect(QPainter& Canvas, const QRect& Rect, int CornerWidth, int CornerHeight, int PenWidth,
                   Qt::BrushStyle BrushStyle, TColor BrushColor);
// For a form's paint of its background: true (handled).
bool PaintStretchedBackground(QWidget* Form, QPainter& Canvas, const QImage& Picture);
bool PaintTiledBackground(QWidget* Form, QPainter& Canvas, const QImage& Picture, QSize Step);

// ---------------------------------------------------------------- number entry
// One entry state for the program, shared by every box that uses it: the
// number typed so far.
const std::string& NumEntryText();
void NumEntryStart(std::string_view Text);
// A typed character (Enter is '\r'): 2 when Enter ends an entry that was
// started, 1 for Enter otherwise, 0 for other keys. A second "." is ignored.
int NumEntryKeyPress(QLineEdit* Edit, char& Key);
// Escape, Backspace and Home clear the entry to "0"; the key is consumed.
void NumEntryKeyDown(QWidget* Control, int& Key, Qt::KeyboardModifiers Shift);
// Routes an edit box's keys through the two routines above; the keys they
// take do not reach the box. OnResult gets each non-zero result.
class TNumEntryFilter : public QObject {
  Q_OBJECT
 public:
  explicit TNumEntryFilter(QLineEdit* edit);
  std::function<void(int)> OnResult;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QLineEdit* edit_;
};

// ---------------------------------------------------------------- values
// ParseSexCode, StrArrayIndexOf, StrArrayItem: foundation/PbasicValues.h
