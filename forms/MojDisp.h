// TMojDispFm: the module display frame. Menus or modules as rows of a picture
// grid (check, index text, dish photo, ingredients, memo), with a hidden work
// tree for its hosts. The frame only displays and toggles checks; the hosts
// (selection frame, searches, wizards) fill the cells.
#pragma once
#include <QFrame>

#include <functional>
#include <string>

#include "core/menus/KonTree.h"
#include "foundation/grid/SGrid.h"

// The grid's columns.
inline constexpr int MojDispCheckCol = 0;
inline constexpr int MojDispNameCol = 1;
inline constexpr int MojDispPhotoCol = 2;
inline constexpr int MojDispZaiCol = 3;
inline constexpr int MojDispMemoCol = 4;
inline constexpr int MojDispColCount = 6;

class TMojDispFm : public QFrame {
  Q_OBJECT
 public:
  explicit TMojDispFm(QWidget* parent = nullptr);
  ~TMojDispFm() override;

  // The picture folder becomes the kind's image folder; with ShowCheckCol 0
  // the check column shrinks to one pixel.
  void DispFmInit(int Kind, int ShowCheckCol);
  // Empties the work tree.
  void DispFmClose();
  // Every data row unchecked with an empty index text, then Count rows; one
  // empty data row always remains (Count 1 or less gives two rows).
  void Sg2RowCountSet(int Count);

  // Cell painting and the mouse and key handlers of the grid.
  void Sg2DrawDefCell(TSmartGrid* Sender, int ACol, int ARow, const QRect& Rect, TGridDrawState State,
                      bool& DefaultDraw, TDrawOptions& Options);
  void Sg2MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  void Sg2KeyDown(int& Key, Qt::KeyboardModifiers Shift);

  TSmartGrid* Sg2;
  KonTree Tv;                         // the hosts' work tree, never shown
  std::string PicDir;                 // CP932, with a closing "/"
  Qt::KeyboardModifiers ShiftState{};  // of the last key pressed in the grid

  // After a click on the check column has toggled a data row.
  std::function<void(int Row)> OnCheckToggled;
};
