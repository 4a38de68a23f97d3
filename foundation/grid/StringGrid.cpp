/*
 * Holds a grid's table of cells, turns edit masks and comma text into other forms, and handles the
 * keys of the editor that sits over a cell. The table is a vector of rows, with separate vectors
 * for widths and heights, and these must keep the same lengths as the rows and columns. Operations
 * that add, remove or move cells first close an open editor, then change the table. Those that
 * change a count end in ClampCurrent, which brings the current cell, the anchor and the scroll
 * position back into range. Keys typed in the editor pass the grid's hooks first, and the
 * resulting text goes to the grid through editorTextEdited.
 */
#include "foundation/grid/StringGrid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

#include "foundation/text/QtSjis.h"
#include "platform/Cp932.h"

namespace {

// Cells returns a reference, so its answer for a place outside the grid needs a string that
// outlives the call.
const std::string kEmpty;

TColor paletteColor(QPalette::ColorRole role) { return ColorFromQ(QApplication::palette().color(role)); }

// Characters that Qt reads as commands in an input mask; as literals they need a backslash.
bool isQtMaskMeta(char c) {
  static const std::string_view meta = "AaNnXx90Dd#HhBb><![]{};\\";
  return meta.find(c) != std::string_view::npos;
}

}  // namespace

// ---------------------------------------------------------------------------
// Free helpers

QString VclEditMaskToQt(std::string_view vclMask) {
  // Without this exit an empty mask would come out as ";_", which is no longer empty.
  if (vclMask.empty()) return {};
  // "mask;keep literals;blank": the fields after the mask are optional.
  std::string_view mask = vclMask;
  char blank = '_';
  // The first unescaped ';' ends the mask.
  size_t end = std::string_view::npos;
  // A backslash hides the character after it: in "\;0;1;*" the first ';' is a literal, and the
  // mask ends at the second.
  for (size_t i = 0; i < vclMask.size(); ++i) {
    if (vclMask[i] == '\\') {
      ++i;
      continue;
    }
    if (vclMask[i] == ';') {
      end = i;
      break;
    }
  }
  if (end != std::string_view::npos) {
    mask = vclMask.substr(0, end);
    std::string_view rest = vclMask.substr(end + 1);
    const size_t semi = rest.find(';');
    // The blank is the character after the second ';': "00/00;1;*" gives '*'. The middle field is
    // skipped unread, and '_' stays when the third is absent.
    if (semi != std::string_view::npos && semi + 1 < rest.size()) blank = rest[semi + 1];
  }
  std::string out;
  for (size_t i = 0; i < mask.size(); ++i) {
    const char c = mask[i];
    // Digits swap their meaning between the two syntaxes: a required digit is 0 here and 9 in Qt,
    // an optional one the reverse. So "90:00" becomes "09:99;_".
    switch (c) {
      case 'L': out += 'A'; break;
      case 'l': out += 'a'; break;
      case 'A': out += 'N'; break;
      case 'a': out += 'n'; break;
      case 'C': out += 'X'; break;
      case 'c': out += 'x'; break;
      case '0': out += '9'; break;
      case '9': out += '0'; break;
      case '#': out += '#'; break;
      case '!': break;  // leading blanks are not kept anyway
      case '<':
        // "<>" ends the case conversion, which Qt writes as '!'. The pair has to be tested before
        // a single '<', which starts lower case.
        if (i + 1 < mask.size() && mask[i + 1] == '>') {
          out += '!';
          ++i;
        } else {
          out += '<';
        }
        break;
      case '>': out += '>'; break;
      case '_': out += ' '; break;
      case '\\':
        if (i + 1 < mask.size()) {
          ++i;
          // The backslash is kept only where Qt would take the character for a command: "\A" stays
          // "\A", while "\L" becomes a plain "L".
          if (isQtMaskMeta(mask[i])) out += '\\';
          out += mask[i];
        }
        break;
      default:
        if (isQtMaskMeta(c)) out += '\\';
        out += c;
        break;
    }
  }
  out += ';';
  out += blank;
  return sj::toQ(out);
}

std::string StringsCommaText(const std::vector<std::string>& items) {
  // Written plainly, one empty item would give an empty text, which reads back as a list with no
  // items.
  if (items.size() == 1 && items[0].empty()) return "\"\"";
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string& s = items[i];
    bool quote = false;
    for (size_t p = 0; p < s.size();) {
      // Compared as unsigned: where char is signed, bytes from 0x80 up would be negative, count as
      // below the blank and force quotes.
      const unsigned char c = static_cast<unsigned char>(s[p]);
      if (c <= ' ' || c == '"' || c == ',') {
        quote = true;
        break;
      }
      p += cp932::charLen(s, p);
    }
    if (i) out += ',';
    // An empty item among others needs no quotes, because the commas mark its place: a, an empty
    // text and b give a,,b.
    if (!quote) {
      out += s;
      continue;
    }
    // By whole characters, as the reader takes them back (a quote is never
    // a trail byte, so a broken character before one leaves it a quote).
    out += '"';
    for (size_t p = 0; p < s.size();) {
      const size_t len = cp932::charLen(s, p);
      if (len == 1 && s[p] == '"') out += '"';
      out.append(s, p, len);
      p += len;
    }
    out += '"';
  }
  return out;
}

std::vector<std::string> StringsFromCommaText(std::string_view text) {
  std::vector<std::string> items;
  const size_t n = text.size();
  // Reading past the end gives 0, so the look-ahead for a second quote needs no bounds check. The
  // blank test checks the end itself; otherwise that 0 would count as a separator and its loops
  // would not stop.
  auto at = [&](size_t p) -> unsigned char { return p < n ? static_cast<unsigned char>(text[p]) : 0; };
  // Every byte up to " " separates, NUL included: the writer quotes them all.
  auto blank = [&](size_t p) { return p < n && at(p) <= ' '; };
  size_t p = 0;
  while (blank(p)) ++p;
  while (p < n) {
    std::string s;
    if (at(p) == '"') {
      ++p;
      while (p < n) {
        if (at(p) == '"') {
          // Two quotes stand for one and the item goes on; a single one closes it. Thus "a""b"
          // reads as a"b. Without a closing quote the item runs to the end of the text.
          if (at(p + 1) == '"') {
            s += '"';
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        const size_t len = cp932::charLen(text, p);
        s.append(text.substr(p, len));
        p += len;
      }
    } else {
      const size_t start = p;
      while (p < n && at(p) > ' ' && at(p) != ',') p += cp932::charLen(text, p);
      s.assign(text.substr(start, std::min(p, n) - start));
    }
    // No separator is required after a closing quote: "a"b reads as the two items a and b.
    items.push_back(std::move(s));
    while (blank(p)) ++p;
    if (at(p) == ',') {
      // The outer loop stops at the end of the text and could not read an item after a final
      // comma, so it is added here: "a," gives a and an empty text.
      if (p + 1 >= n) items.emplace_back();
      do {
        ++p;
      } while (blank(p));
    }
  }
  return items;
}

// ---------------------------------------------------------------------------
// TInplaceEdit

TInplaceEdit::TInplaceEdit(TStringGrid* grid) : QLineEdit(grid->viewport()), grid_(grid) {
  setFrame(false);
  hide();
  // textEdited reports the user's changes but not setText, so filling the editor in UpdateContents
  // does not write back to the cell.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& t) { grid_->editorTextEdited(t); });
}

void TInplaceEdit::UpdateContents() {
  const int c = grid_->Col(), r = grid_->Row();
  // The mask has to be in place before the text, which Qt fits into the mask as it is set.
  setInputMask(VclEditMaskToQt(grid_->GetEditMask(c, r)));
  setText(sj::toQ(grid_->GetEditText(c, r)));
  const int limit = grid_->GetEditLimit();
  // A limit of 0 or less means none; 32767 is Qt's own default maximum.
  setMaxLength(limit > 0 ? limit : 32767);
}

// For text set by code, which raises no textEdited and would otherwise not reach the cell.
void TInplaceEdit::TextToGrid() { grid_->editorTextEdited(text()); }

bool TInplaceEdit::event(QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Qt uses Tab to move the focus before keyPressEvent sees it, so with goTabs the key is taken
    // here and passed on directly.
    if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && (grid_->Options() & goTabs)) {
      keyPressEvent(k);
      return true;
    }
  }
  return QLineEdit::event(e);
}

void TInplaceEdit::keyPressEvent(QKeyEvent* e) {
  const int key = e->key();
  const bool forward = grid_->Options() & goAlwaysShowEditor;
  const int len = static_cast<int>(text().size());
  const int selStart = hasSelectedText() ? selectionStart() : cursorPosition();
  const int selLen = static_cast<int>(selectedText().size());
  // The cursor keys leave the cell only at the edge of the text or when all of it is selected. In
  // "abc" with the cursor at 0, Left goes to the grid; at 1 it moves within the text. With all
  // three characters selected both sides hold. This matters only with goAlwaysShowEditor.
  const bool leftSide = selStart == 0 && (selLen == 0 || selLen == len);
  const bool rightSide = selStart + selLen == len && (selLen == 0 || selLen == len);
  bool toGrid = false;
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape:
      toGrid = true;
      break;
    case Qt::Key_Left:
    case Qt::Key_Home:
      toGrid = forward && leftSide;
      break;
    case Qt::Key_Right:
    case Qt::Key_End:
      toGrid = forward && rightSide;
      break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      toGrid = !(e->modifiers() & Qt::AltModifier);
      break;
    default:
      break;
  }
  if (toGrid) {
    // Qt reports Shift+Tab as a key of its own; hook and grid get it as Tab with Shift, so they
    // need to know one key only.
    int k = key == Qt::Key_Backtab ? Qt::Key_Tab : key;
    Qt::KeyboardModifiers m = e->modifiers();
    if (key == Qt::Key_Backtab) m |= Qt::ShiftModifier;
    if (grid_->OnKeyDown) grid_->OnKeyDown(grid_, k, m);
    // Tested after the hook, which can therefore replace Escape or cancel it with 0.
    if (k == Qt::Key_Escape) {
      grid_->editorEscape();
      return;
    }
    if (k != 0) grid_->KeyDown(k, m);
    return;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    int k = key;
    if (grid_->OnKeyDown) grid_->OnKeyDown(grid_, k, e->modifiers());
    if (k == 0) return;
    // Enter reaches the grid as character 13, the value KeyPress expects, unless OnKeyDown has
    // cleared the key.
    QChar ch(13);
    grid_->KeyPress(ch);
    return;
  }
  if (!e->text().isEmpty() && e->text()[0].isPrint()) {
    // As in the class library, the grid's key-press hook sees what is typed
    // into the editor and may change or swallow it.
    QChar ch = e->text()[0];
    if (grid_->OnKeyPress) grid_->OnKeyPress(grid_, ch);
    if (ch.isNull()) return;
    if (ch != e->text()[0]) {
      // insert replaces a selection just as typing does. The return keeps the original character
      // from being typed as well.
      insert(QString(ch));
      grid_->editorTextEdited(text());
      return;
    }
  }
  QLineEdit::keyPressEvent(e);
}

void TInplaceEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // Leaving the grid for another control ends the edit; a pop-up or another
  // window taking the keyboard for a while does not.
  const Qt::FocusReason why = e->reason();
  if (why == Qt::PopupFocusReason || why == Qt::ActiveWindowFocusReason) return;
  QWidget* now = QApplication::focusWidget();
  // Focus moving to the grid or to one of its children keeps the edit open, and so does
  // goAlwaysShowEditor. No focus widget at all counts as leaving.
  if (grid_->EditorMode() && now != grid_ && !(grid_->Options() & goAlwaysShowEditor) &&
      (now == nullptr || !grid_->isAncestorOf(now)))
    grid_->HideEditor();
}

// ---------------------------------------------------------------------------
// TStringGrid: construction and size

TStringGrid::TStringGrid(QWidget* parent) : QAbstractScrollArea(parent) {
  color_ = paletteColor(QPalette::Base);
  fixedColor_ = paletteColor(QPalette::Button);
  fontColor_ = paletteColor(QPalette::Text);
  // The row count is the size of rows_, so rowHeights_ has to start with the same number of
  // entries.
  rows_.assign(5, std::vector<Cell>(static_cast<size_t>(colCount_)));
  colWidths_.assign(static_cast<size_t>(colCount_), defColWidth_);
  rowHeights_.assign(5, defRowHeight_);
  setFocusPolicy(Qt::StrongFocus);
  // Drops are offered to the drag hooks; without hooks they are refused.
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  horizontalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setSingleStep(1);
  updateScrollBars();
}

TStringGrid::~TStringGrid() = default;

void TStringGrid::SetColCount(int n) {
  n = std::max(1, n);
  if (n == colCount_) return;
  // At least one column must stay outside the fixed ones, since ClampCurrent clamps between
  // fixedCols_ and colCount_ - 1 and std::clamp needs bounds in order. Going to 1 column with 1
  // fixed makes the fixed count 0. This path also resets the view and the current cell.
  if (n <= fixedCols_) SetFixedCols(n - 1);
  // Closed before the cells change, while the coordinates of the edited cell still hold.
  if (editorMode_) HideEditor();
  colCount_ = n;
  for (auto& row : rows_) row.resize(static_cast<size_t>(n));
  colWidths_.resize(static_cast<size_t>(n), defColWidth_);
  ClampCurrent();
}

void TStringGrid::SetRowCount(int n) {
  n = std::max(1, n);
  if (n == RowCount()) return;
  if (n <= fixedRows_) SetFixedRows(n - 1);
  if (editorMode_) HideEditor();
  // New rows get the full column count, because cells are indexed on the assumption that all rows
  // are equally long.
  rows_.resize(static_cast<size_t>(n), std::vector<Cell>(static_cast<size_t>(colCount_)));
  rowHeights_.resize(static_cast<size_t>(n), defRowHeight_);
  ClampCurrent();
}

void TStringGrid::SetFixedCols(int n) {
  n = std::clamp(n, 0, colCount_ - 1);
  if (editorMode_) HideEditor();
  fixedCols_ = n;
  // As the class library did: a new fixed count starts the view and the
  // current cell over at the first data cell.
  topLeft_ = {fixedCols_, fixedRows_};
  current_ = topLeft_;
  anchor_ = current_;
  // With row selection the anchor sits in the last column, so the span from the current cell
  // covers all data columns.
  if (options_ & goRowSelect) anchor_.X = colCount_ - 1;
  updateScrollBars();
  viewport()->update();
}

void TStringGrid::SetFixedRows(int n) {
  n = std::clamp(n, 0, RowCount() - 1);
  if (editorMode_) HideEditor();
  fixedRows_ = n;
  topLeft_ = {fixedCols_, fixedRows_};
  current_ = topLeft_;
  anchor_ = current_;
  if (options_ & goRowSelect) anchor_.X = colCount_ - 1;
  updateScrollBars();
  viewport()->update();
}

void TStringGrid::ClampCurrent() {
  // The current cell and the anchor may land on fixed cells, as their lower bound is 0; the scroll
  // position may not. Cutting 10 rows to 4 with row 8 current makes row 3 current. Callers must
  // leave at least one row and column, with the fixed counts below the totals.
  auto clampCoord = [&](TGridCoord& c) {
    c.X = std::clamp(c.X, 0, colCount_ - 1);
    c.Y = std::clamp(c.Y, 0, RowCount() - 1);
  };
  clampCoord(current_);
  clampCoord(anchor_);
  topLeft_.X = std::clamp(topLeft_.X, fixedCols_, colCount_ - 1);
  topLeft_.Y = std::clamp(topLeft_.Y, fixedRows_, RowCount() - 1);
  updateScrollBars();
  updateEditorGeometry();
  viewport()->update();
}

// ---------------------------------------------------------------------------
// cells

const std::string& TStringGrid::Cells(int col, int row) const {
  // The result refers into the table, so it must not be kept across a change of the cell or of the
  // row or column count.
  if (!InGrid(col, row)) return kEmpty;
  return rows_[static_cast<size_t>(row)][static_cast<size_t>(col)].text;
}

bool TStringGrid::SetCells(int col, int row, std::string_view text) {
  if (!InGrid(col, row)) return false;
  std::string& t = rows_[static_cast<size_t>(row)][static_cast<size_t>(col)].text;
  // An unchanged text counts as success but causes no repaint.
  if (t == text) return true;
  t.assign(text);
  // An editor that has the keyboard is left alone, since setText would throw the cursor to the end
  // while the user types.
  if (editorMode_ && col == current_.X && row == current_.Y && editor_ && !editor_->hasFocus())
    editor_->setText(sj::toQ(t));
  InvalidateCell(col, row);
  return true;
}

// The plain pointer carries no ownership; it lasts only while the cell or another holder keeps the
// object. Use ObjectPtr to hold on to it.
TGridObject* TStringGrid::Objects(int col, int row) const { return ObjectPtr(col, row).get(); }

TGridObjectPtr TStringGrid::ObjectPtr(int col, int row) const {
  if (!InGrid(col, row)) return nullptr;
  return rows_[static_cast<size_t>(row)][static_cast<size_t>(col)].obj;
}

// Replaces the cell's share of the old object; a null pointer empties the slot. Nothing is
// repainted.
bool TStringGrid::SetObjects(int col, int row, TGridObjectPtr obj) {
  if (!InGrid(col, row)) return false;
  rows_[static_cast<size_t>(row)][static_cast<size_t>(col)].obj = std::move(obj);
  return true;
}

std::vector<std::string> TStringGrid::Rows(int row) const {
  std::vector<std::string> out;
  if (row < 0 || row >= RowCount()) return out;
  for (const Cell& c : rows_[static_cast<size_t>(row)]) out.push_back(c.text);
  return out;
}

bool TStringGrid::SetRows(int row, const std::vector<std::string>& items) {
  if (row < 0 || row >= RowCount()) return false;
  // Items beyond the last column are ignored. Going through SetCells repaints only the cells whose
  // text differs.
  for (int c = 0; c < colCount_; ++c) SetCells(c, row, static_cast<size_t>(c) < items.size() ? items[static_cast<size_t>(c)] : kEmpty);
  return true;
}

std::vector<std::string> TStringGrid::Cols(int col) const {
  std::vector<std::string> out;
  if (col < 0 || col >= colCount_) return out;
  for (const auto& row : rows_) out.push_back(row[static_cast<size_t>(col)].text);
  return out;
}

bool TStringGrid::SetCols(int col, const std::vector<std::string>& items) {
  if (col < 0 || col >= colCount_) return false;
  for (int r = 0; r < RowCount(); ++r) SetCells(col, r, static_cast<size_t>(r) < items.size() ? items[static_cast<size_t>(r)] : kEmpty);
  return true;
}

std::string TStringGrid::RowCommaText(int row) const {
  if (row < 0 || row >= RowCount()) return {};
  return StringsCommaText(Rows(row));
}

bool TStringGrid::SetRowCommaText(int row, std::string_view text) {
  if (row < 0 || row >= RowCount()) return false;
  for (auto& cell : rows_[static_cast<size_t>(row)]) cell.obj.reset();
  return SetRows(row, StringsFromCommaText(text));
}

// ---------------------------------------------------------------------------
// row and column primitives

void TStringGrid::InsertRowCells(int index) {
  // An index equal to the row count appends; values outside the range are pulled to the nearest
  // end.
  index = std::clamp(index, 0, RowCount());
  if (editorMode_) HideEditor();
  rows_.insert(rows_.begin() + index, std::vector<Cell>(static_cast<size_t>(colCount_)));
  // Heights belong to positions, not to rows: a row inserted at 2 takes the height row 2 had, and
  // the new last position gets the default.
  rowHeights_.push_back(defRowHeight_);
  ClampCurrent();
}

void TStringGrid::RemoveRowCells(int index) {
  // The last remaining row is never removed, as ClampCurrent needs at least one.
  if (index < 0 || index >= RowCount() || RowCount() <= 1) return;
  if (editorMode_) HideEditor();
  rows_.erase(rows_.begin() + index);
  rowHeights_.pop_back();
  // Set directly, because SetFixedRows would send the view and the current cell back to the first
  // data cell.
  if (fixedRows_ >= RowCount()) fixedRows_ = RowCount() - 1;
  ClampCurrent();
}

void TStringGrid::InsertColCells(int index) {
  index = std::clamp(index, 0, colCount_);
  if (editorMode_) HideEditor();
  for (auto& row : rows_) row.insert(row.begin() + index, Cell{});
  // The column count is stored apart from the rows, so it must change together with every row and
  // with colWidths_.
  ++colCount_;
  colWidths_.push_back(defColWidth_);
  ClampCurrent();
}

void TStringGrid::RemoveColCells(int index) {
  if (index < 0 || index >= colCount_ || colCount_ <= 1) return;
  if (editorMode_) HideEditor();
  for (auto& row : rows_) row.erase(row.begin() + index);
  --colCount_;
  colWidths_.pop_back();
  if (fixedCols_ >= colCount_) fixedCols_ = colCount_ - 1;
  ClampCurrent();
}

void TStringGrid::MoveRowCells(int from, int to) {
  if (from < 0 || to < 0 || from >= RowCount() || to >= RowCount() || from == to) return;
  if (editorMode_) HideEditor();
  auto first = rows_.begin();
  // The row ends up at index to and those between shift by one. With A B C D E, moving 1 to 3
  // gives A C D B E, and moving 3 to 1 gives A D B C E.
  if (from < to) std::rotate(first + from, first + from + 1, first + to + 1);
  else std::rotate(first + to, first + from, first + from + 1);
  viewport()->update();
}

void TStringGrid::MoveColCells(int from, int to) {
  if (from < 0 || to < 0 || from >= colCount_ || to >= colCount_ || from == to) return;
  if (editorMode_) HideEditor();
  // Each row is rotated alike, so a column's texts and objects travel together while the widths
  // stay in place.
  for (auto& row : rows_) {
    auto first = row.begin();
    if (from < to) std::rotate(first + from, first + from + 1, first + to + 1);
    else std::rotate(first + to, first + from, first + from + 1);
  }
  viewport()->update();
}

void TStringGrid::SwapRowCells(int a, int b) {
  if (a < 0 || b < 0 || a >= RowCount() || b >= RowCount() || a == b) return;
  if (editorMode_) HideEditor();
  // Swapping the row vectors exchanges texts and objects without copying any cell.
  std::swap(rows_[static_cast<size_t>(a)], rows_[static_cast<size_t>(b)]);
  viewport()->update();
}

void TStringGrid::SwapColCells(int a, int b) {
  if (a < 0 || b < 0 || a >= colCount_ || b >= colCount_ || a == b) return;
  if (editorMode_) HideEditor();
  // A column is not stored in one piece, so its cells are exchanged row by row.
  for (auto& row : rows_) std::swap(row[static_cast<size_t>(a)], row[static_cast<size_t>(b)]);
  viewport()->update();
}
