// The grid's answers to the user: the events it hands to the screens, the
// in-place editor, the keyboard, the mouse and drags inside the program.
#include "foundation/grid/StringGrid.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <climits>

#include "foundation/text/QtSjis.h"
#include "platform/Cp932.h"

namespace {

// Turns keyboard, mouse, input method and drag events into changes of the current cell, the
// selection, the scroll position, the column and row sizes and the cell text. A key passes through
// OnKeyDown, then KeyDown, then either the in-place editor or KeyPress, and zeroing the key in the
// first two ends the chain. The editor follows editorMode_ and editCell_: ShowEditor fills it,
// editorTextEdited writes edits straight to the cell, and HideEditor stores what still differs. A
// mouse press sets mouseState_, which decides what moves do until the left button is released.
const char* const kDragMime = "application/x-ortalin-drag";
constexpr int kSizingMargin = 3;

}  // namespace

// ---------------------------------------------------------------------------
// events to the screens

bool TStringGrid::SelectCell(int ACol, int ARow) {
  // Without a handler the cell may be selected; a handler refuses by clearing can.
  bool can = true;
  if (OnSelectCell) OnSelectCell(this, ACol, ARow, can);
  return can;
}

void TStringGrid::Click() {
  if (OnClick) OnClick(this);
}

void TStringGrid::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TStringGrid::TopLeftChanged() {
  if (OnTopLeftChanged) OnTopLeftChanged(this);
}

// ---------------------------------------------------------------------------
// editing

bool TStringGrid::CanEditShow() const {
  // editorMode_ is part of the test, so ShowEditor has to set it before asking. Row selection and
  // fixed cells rule editing out.
  return (options_ & goEditing) && !(options_ & goRowSelect) && editorMode_ && current_.X >= fixedCols_ &&
         current_.Y >= fixedRows_;
}

std::string TStringGrid::GetEditText(int ACol, int ARow) {
  std::string v = Cells(ACol, ARow);
  if (OnGetEditText) OnGetEditText(this, ACol, ARow, v);
  return v;
}

// The cell is stored before the handler runs, so a handler that reads Cells already finds the new
// text.
void TStringGrid::SetEditText(int ACol, int ARow, const std::string& Value) {
  SetCells(ACol, ARow, Value);
  if (OnSetEditText) OnSetEditText(this, ACol, ARow, Value);
}

std::string TStringGrid::GetEditMask(int, int) { return {}; }
int TStringGrid::GetEditLimit() { return 0; }
TInplaceEdit* TStringGrid::CreateEditor() { return new TInplaceEdit(this); }

bool TStringGrid::EditorMode() const { return editorMode_; }

void TStringGrid::SetEditorMode(bool on) {
  if (on) ShowEditor();
  else HideEditor();
}

void TStringGrid::ShowEditor() {
  // Taken before editorMode_ changes. If the editor is already open on this cell, its text and
  // cursor are left alone and it only gets the focus back.
  const bool wasShown = editorMode_ && editor_ && !editor_->isHidden() && editCell_ == current_;
  editorMode_ = true;
  if (!CanEditShow()) {
    editorMode_ = false;
    return;
  }
  if (!editor_) {
    editor_ = CreateEditor();
    editor_->setFont(font());
  }
  if (!wasShown) {
    editCell_ = current_;
    editor_->UpdateContents();
    // Kept from Cells, not from GetEditText, so Escape brings back the stored text even if
    // OnGetEditText offered something else for editing.
    editOriginal_ = Cells(current_.X, current_.Y);
    updateEditorGeometry();
    editor_->show();
    editor_->selectAll();
  }
  editor_->setFocus();
  InvalidateCell(current_.X, current_.Y);
}

void TStringGrid::HideEditor() {
  if (!editorMode_) return;
  // Cleared first, so that editorTextEdited and focusInEvent treat the editor as closed while the
  // rest of this method runs.
  editorMode_ = false;
  if (!editor_ || editor_->isHidden()) return;
  // Must be read before hide(), because a hidden widget loses the focus.
  const bool hadFocus = editor_->hasFocus();
  const std::string text = sj::fromQ(editor_->text());
  // Edits were normally written as they were typed, so this catches only text that still differs
  // and spares the handler a repeated call.
  if (text != Cells(editCell_.X, editCell_.Y)) SetEditText(editCell_.X, editCell_.Y, text);
  editor_->hide();
  editCell_ = {};
  if (hadFocus) setFocus();
  InvalidateCell(current_.X, current_.Y);
}

void TStringGrid::editorTextEdited(const QString& t) {
  if (!editorMode_ || editCell_.X < 0) return;
  SetEditText(editCell_.X, editCell_.Y, sj::fromQ(t));
}

void TStringGrid::editorEscape() {
  if (!editorMode_ || editCell_.X < 0) return;
  // The cell is restored before the editor closes. With the editor's text reset as well,
  // HideEditor finds nothing different to write back. Under goAlwaysShowEditor the editor stays
  // open with the old text.
  if (Cells(editCell_.X, editCell_.Y) != editOriginal_) SetEditText(editCell_.X, editCell_.Y, editOriginal_);
  if (editor_) editor_->setText(sj::toQ(editOriginal_));
  if (!(options_ & goAlwaysShowEditor)) HideEditor();
}

void TStringGrid::updateEditorGeometry() {
  if (!editor_ || !editorMode_ || editCell_.X < 0) return;
  const QRect r = CellRect(editCell_.X, editCell_.Y);
  if (r.isEmpty()) {
    // A cell scrolled out of view has an empty rectangle. The editor is parked off the grid
    // instead of hidden, so the edit goes on and isHidden() stays false. Sizes are raised to at
    // least 1 because a width or height can be negative.
    editor_->setGeometry(-1000, -1000, std::max(1, ColWidths(editCell_.X)), std::max(1, RowHeights(editCell_.Y)));
    return;
  }
  editor_->setGeometry(r);
}

// ---------------------------------------------------------------------------
// keyboard

bool TStringGrid::event(QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Qt's own event() would use Tab to move the focus to another widget, so with goTabs it is
    // caught here first. Ctrl and Alt combinations keep their usual handling.
    if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && (options_ & goTabs) &&
        !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      keyPressEvent(k);
      return true;
    }
  }
  return QAbstractScrollArea::event(e);
}

void TStringGrid::keyPressEvent(QKeyEvent* e) {
  // Qt reports Shift+Tab as Key_Backtab; it is turned into Tab plus Shift so that the handlers and
  // KeyDown need to know one key only.
  int key = e->key() == Qt::Key_Backtab ? Qt::Key_Tab : e->key();
  Qt::KeyboardModifiers m = e->modifiers();
  if (e->key() == Qt::Key_Backtab) m |= Qt::ShiftModifier;
  if (OnKeyDown) OnKeyDown(this, key, m);
  if (key == 0) return;
  KeyDown(key, m);
  if (key == 0) return;
  QChar ch;
  // These three get fixed characters whatever text the event carries. Of them only 8 can open the
  // editor below; 13 and 27 go on to KeyPress.
  if (key == Qt::Key_Return || key == Qt::Key_Enter) ch = QChar(13);
  else if (key == Qt::Key_Escape) ch = QChar(27);
  else if (key == Qt::Key_Backspace) ch = QChar(8);
  else if (!e->text().isEmpty()) ch = e->text()[0];
  if (ch.isNull()) return;
  // A typed character opens the editor with that character.
  if ((options_ & goEditing) && (ch.isPrint() || ch.unicode() == 8) && !(options_ & goRowSelect) &&
      current_.X >= fixedCols_ && current_.Y >= fixedRows_) {
    // A freshly opened editor has its text selected, so the resent key replaces the old text, and
    // Backspace empties it. The copy carries the original key and text, not the remapped ones.
    ShowEditor();
    if (editor_ && !editor_->isHidden()) {
      QKeyEvent copy(QEvent::KeyPress, e->key(), e->modifiers(), e->text());
      QApplication::sendEvent(editor_, &copy);
      return;
    }
  }
  KeyPress(ch);
}

void TStringGrid::keyReleaseEvent(QKeyEvent* e) {
  int key = e->key();
  if (OnKeyUp) OnKeyUp(this, key, e->modifiers());
  if (key != 0) QAbstractScrollArea::keyReleaseEvent(e);
}

// The handler sees the character first and may change it, which also decides whether Return
// toggles the editor. A null character marks it as used.
void TStringGrid::KeyPress(QChar& key) {
  if (OnKeyPress) OnKeyPress(this, key);
  if (!(options_ & goAlwaysShowEditor) && key.unicode() == 13) {
    if (editorMode_) HideEditor();
    else ShowEditor();
    key = QChar();
  }
}

// Moves copies of the current cell and the top left cell, then applies them at the end: scrolling
// first, then the focus. Setting key to 0 tells keyPressEvent that the key is used up; a key not
// handled here keeps its value and goes on as a character.
void TStringGrid::KeyDown(int& key, Qt::KeyboardModifiers shift) {
  if (key == Qt::Key_Tab && !(options_ & goTabs)) return;
  TGridCoord cur = current_;
  TGridCoord tl = topLeft_;
  const int page = std::max(1, VisibleRowCount());
  const bool ctrl = shift & Qt::ControlModifier;
  const bool rowSel = options_ & goRowSelect;
  bool handled = true;
  if (ctrl) {
    switch (key) {
      // Ctrl+Up and Ctrl+Down only scroll; the current cell stays where it is.
      case Qt::Key_Up: --tl.Y; break;
      case Qt::Key_Down: ++tl.Y; break;
      case Qt::Key_Left:
        if (!rowSel) {
          cur.X -= VisibleColCount();
          tl.X -= VisibleColCount();
        }
        break;
      case Qt::Key_Right:
        if (!rowSel) {
          cur.X += VisibleColCount();
          tl.X += VisibleColCount();
        }
        break;
      case Qt::Key_PageDown: cur.Y = lastFullRow(); break;
      case Qt::Key_PageUp: cur.Y = topLeft_.Y; break;
      case Qt::Key_Home:
        cur.X = fixedCols_;
        cur.Y = fixedRows_;
        break;
      case Qt::Key_End:
        cur.X = colCount_ - 1;
        cur.Y = RowCount() - 1;
        break;
      default: handled = false; break;
    }
  } else {
    switch (key) {
      case Qt::Key_Up: --cur.Y; break;
      case Qt::Key_Down: ++cur.Y; break;
      case Qt::Key_Left:
        if (rowSel) --cur.Y;
        else --cur.X;
        break;
      case Qt::Key_Right:
        if (rowSel) ++cur.Y;
        else ++cur.X;
        break;
      case Qt::Key_PageDown:
        // Both move by the same page, so the cell keeps its place on screen where there is room.
        // With 10 visible rows, top row 1 and current row 3, the targets are 11 and 13.
        cur.Y += page;
        tl.Y += page;
        break;
      case Qt::Key_PageUp:
        cur.Y -= page;
        tl.Y -= page;
        break;
      case Qt::Key_Home:
        if (rowSel) cur.Y = fixedRows_;
        else cur.X = fixedCols_;
        break;
      case Qt::Key_End:
        if (rowSel) cur.Y = RowCount() - 1;
        else cur.X = colCount_ - 1;
        break;
      case Qt::Key_Tab:
        if (!(shift & Qt::AltModifier)) {
          if (shift & Qt::ShiftModifier) {
            // Tab wraps through the cells that are not fixed. With 4 columns, 1 of them fixed, Tab
            // in column 3 of row 2 goes to column 1 of row 3; from the last cell it returns to the
            // first.
            if (--cur.X < fixedCols_) {
              cur.X = colCount_ - 1;
              if (--cur.Y < fixedRows_) cur.Y = RowCount() - 1;
            }
          } else {
            if (++cur.X >= colCount_) {
              cur.X = fixedCols_;
              if (++cur.Y >= RowCount()) cur.Y = fixedRows_;
            }
          }
        }
        break;
      case Qt::Key_F2:
        SetEditorMode(true);
        break;
      default: handled = false; break;
    }
  }
  if (!handled) return;
  if (tl.X != topLeft_.X || tl.Y != topLeft_.Y) moveTopLeft(tl.X, tl.Y);
  // Steps above may overshoot. With 1 fixed row and 12 rows, a target of 13 becomes 11 and a
  // target of 0 becomes 1.
  cur.X = std::clamp(cur.X, fixedCols_, colCount_ - 1);
  cur.Y = std::clamp(cur.Y, fixedRows_, RowCount() - 1);
  // Shift makes the third argument false, except with Tab, where Shift only means going backwards.
  if (cur.X != current_.X || cur.Y != current_.Y)
    FocusCell(cur.X, cur.Y, !(shift & Qt::ShiftModifier) || key == Qt::Key_Tab);
  key = 0;
}

void TStringGrid::inputMethodEvent(QInputMethodEvent* e) {
  // Japanese input typed onto the grid goes to the editor, as a typed key does.
  if ((options_ & goEditing) && !(options_ & goRowSelect) && current_.X >= fixedCols_ && current_.Y >= fixedRows_) {
    ShowEditor();
    if (editor_ && !editor_->isHidden()) {
      // ShowEditor has just selected the text when it opens the editor, so del() clears it before
      // the composed text arrives.
      editor_->del();
      QApplication::sendEvent(editor_, e);
      return;
    }
  }
  QAbstractScrollArea::inputMethodEvent(e);
}

void TStringGrid::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  // While the editor is open, focus given to the grid is passed on to it.
  if (editorMode_ && editor_ && !editor_->isHidden()) editor_->setFocus();
  viewport()->update();
}

void TStringGrid::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  viewport()->update();
}

// ---------------------------------------------------------------------------
// mouse

int TStringGrid::sizingColAt(int x, int y) const {
  // Finds the column whose right edge lies within kSizingMargin of x, and only inside the fixed
  // rows at the top. A column at 100 with width 60 answers for x from 157 to 163. Where two edges
  // are that close, the first one tested wins.
  if (!(options_ & goColSizing) || y < 0 || y >= fixedHeight()) return -1;
  const int vw = viewport()->width();
  auto near = [&](int c) {
    const int left = colLeft(c);
    if (left == INT_MIN || left > vw || ColWidths(c) < 0) return false;
    return std::abs(x - (left + ColWidths(c))) <= kSizingMargin;
  };
  for (int c = 0; c < fixedCols_; ++c)
    if (near(c)) return c;
  // Columns between the fixed ones and topLeft_.X are scrolled away and have no edge to grab.
  for (int c = topLeft_.X; c < colCount_; ++c) {
    if (colLeft(c) > vw) break;
    if (near(c)) return c;
  }
  return -1;
}

int TStringGrid::sizingRowAt(int x, int y) const {
  if (!(options_ & goRowSizing) || x < 0 || x >= fixedWidth()) return -1;
  const int vh = viewport()->height();
  auto near = [&](int r) {
    const int top = rowTop(r);
    if (top == INT_MIN || top > vh || RowHeights(r) < 0) return false;
    return std::abs(y - (top + RowHeights(r))) <= kSizingMargin;
  };
  for (int r = 0; r < fixedRows_; ++r)
    if (near(r)) return r;
  for (int r = topLeft_.Y; r < RowCount(); ++r) {
    if (rowTop(r) > vh) break;
    if (near(r)) return r;
  }
  return -1;
}

void TStringGrid::resizeSizing(int pos) {
  // Size is worked out from the press, not from the last move, so it cannot drift: start 60,
  // pressed at 160, now at 175 gives 75. It stops at 1, since a negative size would hide the
  // column or row.
  if (mouseState_ == MouseState::ColSizing) SetColWidths(sizingIndex_, std::max(1, sizingStart_ + pos - sizingOrigin_));
  else if (mouseState_ == MouseState::RowSizing) SetRowHeights(sizingIndex_, std::max(1, sizingStart_ + pos - sizingOrigin_));
}

void TStringGrid::mousePressEvent(QMouseEvent* e) {
  const int x = e->position().toPoint().x(), y = e->position().toPoint().y();
  if (e->button() == Qt::LeftButton) {
    if (focusPolicy() != Qt::NoFocus && !hasFocus() && !(editor_ && editor_->hasFocus())) setFocus(Qt::MouseFocusReason);
    // Sizing: a press on a line between two title cells.
    bool sizing = false;
    // Column edges are tried first; a row edge counts only if no column edge was hit.
    const int sc = sizingColAt(x, y), sr = sc < 0 ? sizingRowAt(x, y) : -1;
    if (sc >= 0) {
      mouseState_ = MouseState::ColSizing;
      sizingIndex_ = sc;
      sizingOrigin_ = x;
      sizingStart_ = ColWidths(sc);
      sizing = true;
    } else if (sr >= 0) {
      mouseState_ = MouseState::RowSizing;
      sizingIndex_ = sr;
      sizingOrigin_ = y;
      sizingStart_ = RowHeights(sr);
      sizing = true;
    }
    if (!sizing) {
      const TGridCoord hit = MouseCoord(x, y);
      if (hit.X >= fixedCols_ && hit.Y >= fixedRows_) {
        if (options_ & goEditing) {
          // Pressing the current cell opens the editor; pressing another cell makes that one
          // current. With goEditing, Click comes at the press and no selecting drag begins.
          if (hit == current_ && !(options_ & goRowSelect)) {
            ShowEditor();
          } else {
            moveCurrent(hit.X, hit.Y, true, true);
          }
          Click();
        } else {
          mouseState_ = MouseState::Selecting;
          if ((e->modifiers() & Qt::ShiftModifier) && (options_ & goRangeSelect)) {
            // Read before anchor_ moves, so selectionMoved receives the range as it was.
            const TGridRect old = Selection();
            anchor_ = hit;
            if (options_ & goRowSelect) anchor_.X = colCount_ - 1;
            selectionMoved(old);
          } else {
            moveCurrent(hit.X, hit.Y, true, true);
          }
        }
      }
    }
  }
  if (OnMouseDown) OnMouseDown(this, e->button(), e->modifiers(), x, y);
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* e) {
  const int x = e->position().toPoint().x(), y = e->position().toPoint().y();
  // Qt sends this event in place of the second press, so OnMouseDown is raised here too.
  // mouseState_ is not set, so the release after it raises no second Click.
  if (e->button() == Qt::LeftButton) DblClick();
  if (OnMouseDown) OnMouseDown(this, e->button(), e->modifiers(), x, y);
}

void TStringGrid::mouseMoveEvent(QMouseEvent* e) {
  const int x = e->position().toPoint().x(), y = e->position().toPoint().y();
  switch (mouseState_) {
    case MouseState::ColSizing: resizeSizing(x); break;
    case MouseState::RowSizing: resizeSizing(y); break;
    case MouseState::Selecting:
      if ((e->buttons() & Qt::LeftButton) && (options_ & goRangeSelect)) {
        // Positions outside the viewport are pulled to its edge, so a drag that leaves the grid
        // goes on selecting at the border cells.
        TGridCoord hit = MouseCoord(std::clamp(x, 0, viewport()->width() - 1), std::clamp(y, 0, viewport()->height() - 1));
        if (hit.X >= fixedCols_ && hit.Y >= fixedRows_) {
          if (options_ & goRowSelect) hit.X = colCount_ - 1;
          if (!(hit == anchor_)) {
            const TGridRect old = Selection();
            anchor_ = hit;
            selectionMoved(old);
          }
        }
      }
      break;
    case MouseState::None: {
      Qt::CursorShape shape = Qt::ArrowCursor;
      if (sizingColAt(x, y) >= 0) shape = Qt::SplitHCursor;
      else if (sizingRowAt(x, y) >= 0) shape = Qt::SplitVCursor;
      if (shape == Qt::ArrowCursor) viewport()->unsetCursor();
      else viewport()->setCursor(shape);
      break;
    }
  }
  if (OnMouseMove) OnMouseMove(this, e->modifiers(), x, y);
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* e) {
  const int x = e->position().toPoint().x(), y = e->position().toPoint().y();
  const MouseState was = mouseState_;
  // Reset before Click, so the handler runs with the drag already over. Click is raised here only
  // after Selecting; in an editing grid the press has already raised it.
  if (e->button() == Qt::LeftButton) mouseState_ = MouseState::None;
  if (e->button() == Qt::LeftButton && was == MouseState::Selecting) Click();
  if (OnMouseUp) OnMouseUp(this, e->button(), e->modifiers(), x, y);
}

bool TStringGrid::viewportEvent(QEvent* e) {
  // During sizing the pointer may leave the viewport, and the split cursor must stay until the
  // button is released.
  if (e->type() == QEvent::Leave && mouseState_ == MouseState::None) viewport()->unsetCursor();
  return QAbstractScrollArea::viewportEvent(e);
}

// ---------------------------------------------------------------------------
// drag and drop inside the program

void TStringGrid::BeginDrag() {
  auto* drag = new QDrag(this);
  auto* mime = new QMimeData;
  // The data is empty because the format name alone marks the drag; the receiver learns where it
  // came from through source().
  mime->setData(kDragMime, QByteArray());
  drag->setMimeData(mime);
  // exec() returns only when the drag has ended. The drag object owns the mime data.
  drag->exec(Qt::MoveAction);
}

// Entering asks the same question as moving over the grid.
void TStringGrid::dragEnterEvent(QDragEnterEvent* e) { dragMoveEvent(e); }

void TStringGrid::dragMoveEvent(QDragMoveEvent* e) {
  if (e->mimeData()->hasFormat(kDragMime) && OnDragOver) {
    // Refusal is the default: without a handler, or if it leaves accept false, the event is
    // ignored.
    bool accept = false;
    const QPoint p = e->position().toPoint();
    OnDragOver(this, e->source(), p.x(), p.y(), accept);
    if (accept) {
      e->acceptProposedAction();
      return;
    }
  }
  e->ignore();
}

void TStringGrid::dropEvent(QDropEvent* e) {
  if (e->mimeData()->hasFormat(kDragMime) && OnDragDrop) {
    const QPoint p = e->position().toPoint();
    OnDragDrop(this, e->source(), p.x(), p.y());
    e->acceptProposedAction();
    return;
  }
  e->ignore();
}
