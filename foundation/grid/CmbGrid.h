// The combo grid: a string grid whose columns each have a cell kind - free
// text (with an edit mask, a number format and a length limit), text picked
// from a drop-down list, a push button, or a toggle cell that cycles between
// a ticked and an unticked group of texts. Screens describe the kinds in a
// table of their own and hand it over with SetCellKindList.
#pragma once
#include <QListWidget>

#include <cstdint>

#include "foundation/grid/StringGrid.h"

// Kinds of a column.
enum : std::uint8_t { ckText = 0, ckList = 1, ckButton = 2, ckToggle = 3 };

// Alignment flags of TitleAlign and DataAlign; neither horizontal nor
// vertical flag set means left and middle.
enum : std::uint8_t { caLeft = 1, caCenter = 2, caRight = 4, caTop = 8, caMiddle = 16, caBottom = 32 };

// EditLimit doubles as a colour marker of the nutrient tables: 1 in the first
// column shows an unfocused selection in red; 10 on a non-editable text
// column shows its cells teal.
constexpr std::int32_t kEditLimitRedSelection = 1;
constexpr std::int32_t kEditLimitTealCells = 10;

// An item of a column: the text, and for toggle columns its group
// (0 the ticked group, 1 the unticked group).
struct TKindItem {
  std::string Text;
  int Number = 0;
  bool operator==(const TKindItem&) const = default;
};

// The kind of one column. Text columns: Items[0] edit mask, Items[1] number
// format; list columns: the choices; button columns: Items[0] the caption,
// or "%%USECELLDATA%%" for the cell's own text; toggle columns: the texts.
struct TCellKind {
  std::uint8_t Kind = ckText;
  std::uint8_t TitleAlign = caLeft | caMiddle;
  std::uint8_t DataAlign = caLeft | caMiddle;
  std::vector<TKindItem> Items;
  bool Editable = true;
  std::int32_t DropWidth = 0;
  std::uint8_t Indent = 2;
  std::int32_t EditLimit = 0;
  bool operator==(const TCellKind&) const = default;
};

// The text a toggle cell takes next; a column without items keeps the text.
std::string ToggleNextText(const TCellKind& kind, const std::string& text);

// A cell of the stored "CellData" list.
struct TCellDataItem {
  int Col = 0;
  int Row = 0;
  std::string Text;
  bool operator==(const TCellDataItem&) const = default;
};

class TComboGrid;
class TComboInplaceEdit;

// The drop-down list of a list column's editor: a window of its own, so that
// it may reach past the grid.
class TInplaceListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit TInplaceListBox(TComboInplaceEdit* editor);

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  TComboInplaceEdit* editor_;
};

class TComboInplaceEdit : public TInplaceEdit {
  Q_OBJECT
 public:
  explicit TComboInplaceEdit(TComboGrid* grid);
  TComboGrid* ComboGrid() const;
  const TCellKind& Kind() const { return kind_; }
  TInplaceListBox* ListBox() const { return list_; }
  bool ListVisible() const;
  void DropDown();
  void CloseUp();
  QRect ButtonRect() const;  // empty unless the column is a list column
  static int ButtonWidth();

 protected:
  void UpdateContents() override;
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  friend class TInplaceListBox;
  void takeListChoice(bool close, bool click);
  TCellKind kind_;
  TInplaceListBox* list_ = nullptr;
  bool buttonDown_ = false;
};

class TComboGrid : public TStringGrid {
  Q_OBJECT
 public:
  explicit TComboGrid(QWidget* parent = nullptr);
  ~TComboGrid() override;

  // The kind of a column; asking beyond the list grows it with default kinds.
  // A change through this reference repaints the grid.
  TCellKind& CellKinds(int col);
  const TCellKind& CellKindOf(int col) const;  // a default kind beyond the list
  // The stored "CellKind" list: one entry per column; setting replaces every
  // column kind (columns past the list take the default kind).
  std::vector<TCellKind> CellKindList() const { return kinds_; }
  void SetCellKindList(const std::vector<TCellKind>& kinds);
  // The stored "CellData" list: every non-empty cell, row by row.
  std::vector<TCellDataItem> CellData() const;
  void SetCellData(const std::vector<TCellDataItem>& cells);

  // The text a data cell shows (number format applied).
  std::string DisplayText(int col, int row) const;
  // The cell under the last mouse press (-1 / -1 when none).
  TGridCoord PressedCell() const { return pressed_; }

  std::function<void(TComboGrid* Sender, int ACol, int ARow)> OnGridBtnClick;

 protected:
  void DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState) override;
  bool CanEditShow() const override;
  std::string GetEditMask(int ACol, int ARow) override;
  int GetEditLimit() override;
  TInplaceEdit* CreateEditor() override;
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  friend class TComboInplaceEdit;
  bool pressable(int col, int row) const;
  void press(int col, int row);
  void release(int col, int row, bool inside);
  void drawFace(QPainter& p, int col, int row, const QRect& rect, TGridDrawState state);
  void fireBtnClick(int col, int row) {
    if (OnGridBtnClick) OnGridBtnClick(this, col, row);
  }

  std::vector<TCellKind> kinds_;
  TGridCoord pressed_;
  bool pressedWasCurrent_ = false;
};

// The class library's FormatFloat for the usual formats ("0.0", "#,##0",
// "0.00;-0.00;zero", quoted literals).
std::string FormatFloatText(std::string_view format, double value);
