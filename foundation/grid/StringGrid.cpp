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
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <climits>

#include "foundation/text/QtSjis.h"
#include "platform/Cp932.h"

namespace {

const char* const kDragMime = "application/x-ortalin-drag";
const std::string kEmpty;
constexpr int kSizingMargin = 3;

// Most cells hold digits and ASCII; those need no code page conversion.
QString cellText(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0x80) return sj::toQ(s);
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

TColor paletteColor(QPalette::ColorRole role) { return ColorFromQ(QApplication::palette().color(role)); }

bool isQtMaskMeta(char c) {
  static const std::string_view meta = "AaNnXx90Dd#HhBb><![]{};\\";
  return meta.find(c) != std::string_view::npos;
}

}  // namespace

// ---------------------------------------------------------------------------
// Free helpers

QString VclEditMaskToQt(std::string_view vclMask) {
  if (vclMask.empty()) return {};
  // "mask;keep literals;blank": the fields after the mask are optional.
  std::string_view mask = vclMask;
  char blank = '_';
  // The first unescaped ';' ends the mask.
  size_t end = std::string_view::npos;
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
    if (semi != std::string_view::npos && semi + 1 < rest.size()) blank = rest[semi + 1];
  }
  std::string out;
  for (size_t i = 0; i < mask.size(); ++i) {
    const char c = mask[i];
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
  if (items.size() == 1 && items[0].empty()) return "\"\"";
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string& s = items[i];
    bool quote = false;
    for (size_t p = 0; p < s.size();) {
      const unsigned char c = static_cast<unsigned char>(s[p]);
      if (c <= ' ' || c == '"' || c == ',') {
        quote = true;
        break;
      }
      p += cp932::charLen(s, p);
    }
    if (i) out += ',';
    if (!quote) {
      out += s;
      continue;
    }
    out += '"';
    for (char c : s) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  return out;
}

std::vector<std::string> StringsFromCommaText(std::string_view text) {
  std::vector<std::string> items;
  const size_t n = text.size();
  auto at = [&](size_t p) -> unsigned char { return p < n ? static_cast<unsigned char>(text[p]) : 0; };
  auto blank = [&](size_t p) { return p < n && at(p) >= 1 && at(p) <= ' '; };
  size_t p = 0;
  while (blank(p)) ++p;
  while (p < n) {
    std::string s;
    if (at(p) == '"') {
      ++p;
      while (p < n) {
        if (at(p) == '"') {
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
    items.push_back(std::move(s));
    while (blank(p)) ++p;
    if (at(p) == ',') {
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
  connect(this, &QLineEdit::textEdited, this, [this](const QString& t) { grid_->editorTextEdited(t); });
}

void TInplaceEdit::UpdateContents() {
  const int c = grid_->Col(), r = grid_->Row();
  setInputMask(VclEditMaskToQt(grid_->GetEditMask(c, r)));
  setText(sj::toQ(grid_->GetEditText(c, r)));
  const int limit = grid_->GetEditLimit();
  setMaxLength(limit > 0 ? limit : 32767);
}

void TInplaceEdit::TextToGrid() { grid_->editorTextEdited(text()); }

bool TInplaceEdit::event(QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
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
    int k = key == Qt::Key_Backtab ? Qt::Key_Tab : key;
    Qt::KeyboardModifiers m = e->modifiers();
    if (key == Qt::Key_Backtab) m |= Qt::ShiftModifier;
    if (grid_->OnKeyDown) grid_->OnKeyDown(grid_, k, m);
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
  if (n <= fixedCols_) SetFixedCols(n - 1);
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
  if (!InGrid(col, row)) return kEmpty;
  return rows_[static_cast<size_t>(row)][static_cast<size_t>(col)].text;
}

bool TStringGrid::SetCells(int col, int row, std::string_view text) {
  if (!InGrid(col, row)) return false;
  std::string& t = rows_[static_cast<size_t>(row)][static_cast<size_t>(col)].text;
  if (t == text) return true;
  t.assign(text);
  if (editorMode_ && col == current_.X && row == current_.Y && editor_ && !editor_->hasFocus())
    editor_->setText(sj::toQ(t));
  InvalidateCell(col, row);
  return true;
}

TGridObject* TStringGrid::Objects(int col, int row) const { return ObjectPtr(col, row).get(); }

TGridObjectPtr TStringGrid::ObjectPtr(int col, int row) const {
  if (!InGrid(col, row)) return nullptr;
  return rows_[static_cast<size_t>(row)][static_cast<size_t>(col)].obj;
}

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
// geometry

void TStringGrid::SetDefaultColWidth(int w) {
  defColWidth_ = w;
  std::fill(colWidths_.begin(), colWidths_.end(), w);
  updateScrollBars();
  updateEditorGeometry();
  viewport()->update();
}

void TStringGrid::SetDefaultRowHeight(int h) {
  defRowHeight_ = h;
  std::fill(rowHeights_.begin(), rowHeights_.end(), h);
  updateScrollBars();
  updateEditorGeometry();
  viewport()->update();
}

int TStringGrid::ColWidths(int col) const {
  if (col < 0 || col >= colCount_) return defColWidth_;
  return colWidths_[static_cast<size_t>(col)];
}

void TStringGrid::SetColWidths(int col, int w) {
  if (col < 0 || col >= colCount_ || colWidths_[static_cast<size_t>(col)] == w) return;
  colWidths_[static_cast<size_t>(col)] = w;
  updateScrollBars();
  updateEditorGeometry();
  viewport()->update();
}

int TStringGrid::RowHeights(int row) const {
  if (row < 0 || row >= RowCount()) return defRowHeight_;
  return rowHeights_[static_cast<size_t>(row)];
}

void TStringGrid::SetRowHeights(int row, int h) {
  if (row < 0 || row >= RowCount() || rowHeights_[static_cast<size_t>(row)] == h) return;
  rowHeights_[static_cast<size_t>(row)] = h;
  updateScrollBars();
  updateEditorGeometry();
  viewport()->update();
}

void TStringGrid::SetGridLineWidth(int w) {
  lineWidth_ = std::max(0, w);
  updateScrollBars();
  updateEditorGeometry();
  viewport()->update();
}

int TStringGrid::colExtent(int c) const {
  const int w = ColWidths(c);
  return w < 0 ? 0 : w + effLineX();
}

int TStringGrid::rowExtent(int r) const {
  const int h = RowHeights(r);
  return h < 0 ? 0 : h + effLineY();
}

int TStringGrid::GridWidth() const {
  int w = 0;
  for (int c = 0; c < colCount_; ++c) w += colExtent(c);
  return w;
}

int TStringGrid::GridHeight() const {
  int h = 0;
  for (int r = 0; r < RowCount(); ++r) h += rowExtent(r);
  return h;
}

int TStringGrid::fixedWidth() const {
  int w = 0;
  for (int c = 0; c < fixedCols_; ++c) w += colExtent(c);
  return w;
}

int TStringGrid::fixedHeight() const {
  int h = 0;
  for (int r = 0; r < fixedRows_; ++r) h += rowExtent(r);
  return h;
}

int TStringGrid::colLeft(int c) const {
  if (c < fixedCols_) {
    int x = 0;
    for (int i = 0; i < c; ++i) x += colExtent(i);
    return x;
  }
  if (c < topLeft_.X) return INT_MIN;
  int x = fixedWidth();
  const int limit = viewport()->width();
  for (int i = topLeft_.X; i < c; ++i) {
    x += colExtent(i);
    if (x > limit) return x;  // off to the right; the caller sees it is past the edge
  }
  return x;
}

int TStringGrid::rowTop(int r) const {
  if (r < fixedRows_) {
    int y = 0;
    for (int i = 0; i < r; ++i) y += rowExtent(i);
    return y;
  }
  if (r < topLeft_.Y) return INT_MIN;
  int y = fixedHeight();
  const int limit = viewport()->height();
  for (int i = topLeft_.Y; i < r; ++i) {
    y += rowExtent(i);
    if (y > limit) return y;
  }
  return y;
}

QRect TStringGrid::CellRect(int col, int row) const {
  if (!InGrid(col, row)) return {};
  const int w = ColWidths(col), h = RowHeights(row);
  if (w < 0 || h < 0) return {};
  const int x = colLeft(col), y = rowTop(row);
  if (x == INT_MIN || y == INT_MIN) return {};
  if (x >= viewport()->width() || y >= viewport()->height()) return {};
  return QRect(x, y, w, h);
}

int TStringGrid::ColAtX(int x) const {
  if (x < 0) return -1;
  int pos = 0;
  for (int c = 0; c < fixedCols_; ++c) {
    pos += colExtent(c);
    if (x < pos) return c;
  }
  for (int c = topLeft_.X; c < colCount_; ++c) {
    pos += colExtent(c);
    if (x < pos) return c;
  }
  return -1;
}

int TStringGrid::RowAtY(int y) const {
  if (y < 0) return -1;
  int pos = 0;
  for (int r = 0; r < fixedRows_; ++r) {
    pos += rowExtent(r);
    if (y < pos) return r;
  }
  for (int r = topLeft_.Y; r < RowCount(); ++r) {
    pos += rowExtent(r);
    if (y < pos) return r;
  }
  return -1;
}

void TStringGrid::MouseToCell(int x, int y, int& col, int& row) const {
  const TGridCoord c = MouseCoord(x, y);
  col = c.X;
  row = c.Y;
}

TGridCoord TStringGrid::MouseCoord(int x, int y) const {
  const int c = ColAtX(x), r = RowAtY(y);
  if (c < 0 || r < 0) return {};
  return {c, r};
}

int TStringGrid::maxLeftCol() const { return maxLeftCol(viewport()->width()); }
int TStringGrid::maxTopRow() const { return maxTopRow(viewport()->height()); }

int TStringGrid::maxLeftCol(int viewWidth) const {
  const int avail = viewWidth - fixedWidth();
  int c = colCount_ - 1;
  int used = colExtent(c);
  while (c > fixedCols_ && used + colExtent(c - 1) <= avail + effLineX()) {
    used += colExtent(c - 1);
    --c;
  }
  return std::max(c, fixedCols_);
}

int TStringGrid::maxTopRow(int viewHeight) const {
  const int avail = viewHeight - fixedHeight();
  int r = RowCount() - 1;
  int used = rowExtent(r);
  while (r > fixedRows_ && used + rowExtent(r - 1) <= avail + effLineY()) {
    used += rowExtent(r - 1);
    --r;
  }
  return std::max(r, fixedRows_);
}

int TStringGrid::lastFullCol() const {
  int x = fixedWidth();
  const int limit = viewport()->width();
  int c = topLeft_.X;
  while (c < colCount_ && x + std::max(0, ColWidths(c)) <= limit) {
    x += colExtent(c);
    ++c;
  }
  return c - 1;
}

int TStringGrid::lastFullRow() const {
  int y = fixedHeight();
  const int limit = viewport()->height();
  int r = topLeft_.Y;
  while (r < RowCount() && y + std::max(0, RowHeights(r)) <= limit) {
    y += rowExtent(r);
    ++r;
  }
  return r - 1;
}

int TStringGrid::VisibleColCount() const { return std::max(0, lastFullCol() - topLeft_.X + 1); }
int TStringGrid::VisibleRowCount() const { return std::max(0, lastFullRow() - topLeft_.Y + 1); }

// ---------------------------------------------------------------------------
// current cell, selection, scrolling

TGridRect TStringGrid::Selection() const {
  return {std::min(current_.X, anchor_.X), std::min(current_.Y, anchor_.Y), std::max(current_.X, anchor_.X),
          std::max(current_.Y, anchor_.Y)};
}

void TStringGrid::SetSelection(const TGridRect& r) {
  const TGridRect old = Selection();
  anchor_ = {std::clamp(r.Left, 0, colCount_ - 1), std::clamp(r.Top, 0, RowCount() - 1)};
  current_ = {std::clamp(r.Right, 0, colCount_ - 1), std::clamp(r.Bottom, 0, RowCount() - 1)};
  selectionMoved(old);
}

void TStringGrid::selectionMoved(const TGridRect&) {
  updateEditorGeometry();
  viewport()->update();
}

void TStringGrid::moveCurrent(int col, int row, bool moveAnchor, bool show) {
  if (!InGrid(col, row)) return;
  if (!SelectCell(col, row)) return;
  const TGridRect old = Selection();
  current_ = {col, row};
  if (!(options_ & goAlwaysShowEditor)) HideEditor();
  if (moveAnchor || !(options_ & goRangeSelect)) {
    anchor_ = current_;
    if (options_ & goRowSelect) anchor_.X = colCount_ - 1;
  }
  if (options_ & goRowSelect) current_.X = fixedCols_;
  if (show) clampInView(current_);
  selectionMoved(old);
  if ((options_ & goAlwaysShowEditor) && (options_ & goEditing)) ShowEditor();
}

void TStringGrid::FocusCell(int col, int row, bool moveAnchor) {
  moveCurrent(col, row, moveAnchor, true);
  Click();
}

void TStringGrid::SetCol(int col) {
  if (col != current_.X) FocusCell(col, current_.Y, true);
}

void TStringGrid::SetRow(int row) {
  if (row != current_.Y) FocusCell(current_.X, row, true);
}

void TStringGrid::SetTopRow(int row) { moveTopLeft(topLeft_.X, row); }
void TStringGrid::SetLeftCol(int col) { moveTopLeft(col, topLeft_.Y); }

void TStringGrid::moveTopLeft(int left, int top) {
  left = std::clamp(left, fixedCols_, std::max(fixedCols_, std::min(maxLeftCol(), colCount_ - 1)));
  top = std::clamp(top, fixedRows_, std::max(fixedRows_, std::min(maxTopRow(), RowCount() - 1)));
  if (left == topLeft_.X && top == topLeft_.Y) return;
  topLeft_ = {left, top};
  updateScrollBars();
  updateEditorGeometry();
  viewport()->update();
  TopLeftChanged();
}

void TStringGrid::clampInView(TGridCoord c) {
  int left = topLeft_.X, top = topLeft_.Y;
  if (c.X >= fixedCols_) {
    if (c.X < left) {
      left = c.X;
    } else if (c.X > lastFullCol()) {
      // The leftmost column that still shows c.X whole at the right edge.
      const int avail = viewport()->width() - fixedWidth();
      left = c.X;
      int used = std::max(0, ColWidths(c.X));
      while (left > fixedCols_ && used + colExtent(left - 1) <= avail) {
        used += colExtent(left - 1);
        --left;
      }
    }
  }
  if (c.Y >= fixedRows_) {
    if (c.Y < top) {
      top = c.Y;
    } else if (c.Y > lastFullRow()) {
      const int avail = viewport()->height() - fixedHeight();
      top = c.Y;
      int used = std::max(0, RowHeights(c.Y));
      while (top > fixedRows_ && used + rowExtent(top - 1) <= avail) {
        used += rowExtent(top - 1);
        --top;
      }
    }
  }
  moveTopLeft(left, top);
}

void TStringGrid::updateScrollBars() {
  syncingScroll_ = true;
  const bool hAllowed = scrollBars_ == TScrollStyle::ssHorizontal || scrollBars_ == TScrollStyle::ssBoth;
  const bool vAllowed = scrollBars_ == TScrollStyle::ssVertical || scrollBars_ == TScrollStyle::ssBoth;
  setHorizontalScrollBarPolicy(hAllowed ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(vAllowed ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  // Decide from the whole area, not from a viewport that bars shown earlier
  // have narrowed: otherwise two bars that are no longer needed keep each
  // other alive.
  const QSize full = maximumViewportSize();
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  auto needH = [&](int w) { return hAllowed && maxLeftCol(w) > fixedCols_; };
  auto needV = [&](int h) { return vAllowed && maxTopRow(h) > fixedRows_; };
  bool h = needH(full.width());
  const bool v = needV(full.height() - (h ? bar : 0));
  if (v && !h) h = needH(full.width() - bar);
  const int viewW = full.width() - (v ? bar : 0), viewH = full.height() - (h ? bar : 0);
  QScrollBar* hb = horizontalScrollBar();
  hb->setRange(0, h ? std::max(0, maxLeftCol(viewW) - fixedCols_) : 0);
  hb->setPageStep(std::max(1, VisibleColCount()));
  hb->setValue(topLeft_.X - fixedCols_);
  QScrollBar* vb = verticalScrollBar();
  vb->setRange(0, v ? std::max(0, maxTopRow(viewH) - fixedRows_) : 0);
  vb->setPageStep(std::max(1, VisibleRowCount()));
  vb->setValue(topLeft_.Y - fixedRows_);
  syncingScroll_ = false;
}

void TStringGrid::scrollContentsBy(int, int) {
  if (syncingScroll_) return;
  moveTopLeft(fixedCols_ + horizontalScrollBar()->value(), fixedRows_ + verticalScrollBar()->value());
}

void TStringGrid::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  // A larger window may leave room above the last row: scroll back.
  moveTopLeft(topLeft_.X, topLeft_.Y);
  updateScrollBars();
  updateEditorGeometry();
}

QSize TStringGrid::sizeHint() const {
  const int f = 2 * frameWidth();
  return QSize(std::min(GridWidth(), 640) + f, std::min(GridHeight(), 480) + f);
}

QSize TStringGrid::minimumSizeHint() const { return QSize(40, 24); }

// ---------------------------------------------------------------------------
// look

void TStringGrid::SetOptions(TGridOptions o) {
  if (o == options_) return;
  const TGridOptions old = options_;
  options_ = o;
  if ((old & goRowSelect) != (o & goRowSelect) && (o & goRowSelect)) {
    current_.X = fixedCols_;
    anchor_ = {colCount_ - 1, current_.Y};
  }
  if (!(o & goEditing) && editorMode_) HideEditor();
  setAttribute(Qt::WA_InputMethodEnabled, (o & goEditing) != 0);
  if ((o & goEditing) && (o & goAlwaysShowEditor)) ShowEditor();
  updateScrollBars();
  viewport()->update();
}

void TStringGrid::SetDefaultDrawing(bool on) {
  defaultDrawing_ = on;
  viewport()->update();
}

void TStringGrid::SetScrollBars(TScrollStyle s) {
  scrollBars_ = s;
  updateScrollBars();
}

void TStringGrid::SetCtl3D(bool on) {
  ctl3D_ = on;
  viewport()->update();
}

void TStringGrid::SetColor(TColor c) {
  color_ = c;
  viewport()->update();
}

void TStringGrid::SetFixedColor(TColor c) {
  fixedColor_ = c;
  viewport()->update();
}

void TStringGrid::SetFontColor(TColor c) {
  fontColor_ = c;
  viewport()->update();
}

void TStringGrid::InvalidateCell(int col, int row) {
  const QRect r = CellRect(col, row);
  if (!r.isEmpty()) viewport()->update(r.adjusted(-1, -1, lineWidth_ + 1, lineWidth_ + 1));
}

// ---------------------------------------------------------------------------
// painting

void TStringGrid::PrepareCanvas(QPainter& p, TGridDrawState state) const {
  p.setFont(font());
  QColor bg, fg;
  if (state & gdFixed) {
    bg = ColorToQ(fixedColor_);
    fg = ColorToQ(fontColor_);
  } else if ((state & gdSelected) && (!(state & gdFocused) || (options_ & (goDrawFocusSelected | goRowSelect)))) {
    bg = palette().color(QPalette::Highlight);
    fg = palette().color(QPalette::HighlightedText);
  } else {
    bg = ColorToQ(color_);
    fg = ColorToQ(fontColor_);
  }
  p.setBrush(bg);
  p.setPen(fg);
}

void TStringGrid::DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState) {
  if (defaultDrawing_ && canvas_) {
    const QString t = cellText(Cells(ACol, ARow));
    if (!t.isEmpty())
      canvas_->drawText(ARect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, t);
  }
  if (OnDrawCell) OnDrawCell(this, ACol, ARow, ARect, AState);
}

void TStringGrid::paintEvent(QPaintEvent* e) {
  QPainter p(viewport());
  canvas_ = &p;
  const QRect clip = e->rect();
  const int vw = viewport()->width(), vh = viewport()->height();
  p.fillRect(clip, ColorToQ(color_));

  struct Span {
    int index, pos, size;
  };
  std::vector<Span> cols, rows;
  {
    int x = 0;
    auto add = [&](int c) {
      const int w = ColWidths(c);
      if (w < 0) return;
      cols.push_back({c, x, w});
      x += w + effLineX();
    };
    for (int c = 0; c < fixedCols_ && x < vw; ++c) add(c);
    for (int c = topLeft_.X; c < colCount_ && x < vw; ++c) add(c);
  }
  {
    int y = 0;
    auto add = [&](int r) {
      const int h = RowHeights(r);
      if (h < 0) return;
      rows.push_back({r, y, h});
      y += h + effLineY();
    };
    for (int r = 0; r < fixedRows_ && y < vh; ++r) add(r);
    for (int r = topLeft_.Y; r < RowCount() && y < vh; ++r) add(r);
  }

  const TGridRect sel = Selection();
  const bool active = hasFocus() || (editor_ && editor_->hasFocus());
  const int lx = effLineX(), ly = effLineY();
  QColor lineColor = ColorToQ(color_ == 0xC0C0C0 ? 0x808080 : 0xC0C0C0);
  const QColor fixedLine = Qt::black;
  const bool editorShown = editor_ && !editor_->isHidden();

  for (const Span& rs : rows) {
    for (const Span& cs : cols) {
      const QRect cell(cs.pos, rs.pos, cs.size, rs.size);
      const QRect withLines = cell.adjusted(0, 0, lx, ly);
      if (!withLines.intersects(clip)) continue;
      const int c = cs.index, r = rs.index;
      const bool fixed = c < fixedCols_ || r < fixedRows_;
      TGridDrawState state = 0;
      if (fixed) {
        state |= gdFixed;
      } else {
        if (c >= sel.Left && c <= sel.Right && r >= sel.Top && r <= sel.Bottom) state |= gdSelected;
        if (active && c == current_.X && r == current_.Y) state |= gdFocused;
      }
      // Lines to the right and below the cell.
      const QColor cellBg = ColorToQ(fixed ? fixedColor_ : color_);
      if (lx > 0) {
        const bool on = fixed ? (options_ & goFixedVertLine) : (options_ & goVertLine);
        p.fillRect(QRect(cell.right() + 1, cell.top(), lx, cell.height() + ly), on ? (fixed ? fixedLine : lineColor) : cellBg);
      }
      if (ly > 0) {
        const bool on = fixed ? (options_ & goFixedHorzLine) : (options_ & goHorzLine);
        p.fillRect(QRect(cell.left(), cell.bottom() + 1, cell.width(), ly), on ? (fixed ? fixedLine : lineColor) : cellBg);
      }
      if (cell.isEmpty()) continue;
      p.save();
      p.setClipRect(cell.intersected(clip));
      PrepareCanvas(p, state);
      if (defaultDrawing_) p.fillRect(cell, p.brush());
      DrawCell(c, r, cell, state);
      p.restore();
      if (defaultDrawing_ && fixed && ctl3D_) {
        p.save();
        p.setClipRect(cell);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(cell.topLeft(), cell.topRight());
        p.drawLine(cell.topLeft(), cell.bottomLeft());
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(cell.bottomLeft(), cell.bottomRight());
        p.drawLine(cell.topRight(), cell.bottomRight());
        p.restore();
      }
      if (defaultDrawing_ && (state & gdFocused) && !editorShown && !(options_ & goRowSelect) &&
          !((options_ & goEditing) && (options_ & goAlwaysShowEditor))) {
        p.save();
        QPen pen(ColorToQ(fontColor_));
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        p.restore();
      }
    }
  }
  if (defaultDrawing_ && active && (options_ & goRowSelect) && !cols.empty()) {
    const QRect first = CellRect(std::max(sel.Left, topLeft_.X), current_.Y);
    if (!first.isEmpty()) {
      int right = first.right();
      for (const Span& cs : cols)
        if (cs.index >= sel.Left && cs.index <= sel.Right) right = std::max(right, cs.pos + cs.size - 1);
      p.save();
      QPen pen(palette().color(QPalette::HighlightedText));
      pen.setStyle(Qt::DotLine);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRect(QPoint(first.left(), first.top()), QPoint(right, first.bottom())).adjusted(0, 0, -1, -1));
      p.restore();
    }
  }
  canvas_ = nullptr;
}

// ---------------------------------------------------------------------------
// events to the screens

bool TStringGrid::SelectCell(int ACol, int ARow) {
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
  return (options_ & goEditing) && !(options_ & goRowSelect) && editorMode_ && current_.X >= fixedCols_ &&
         current_.Y >= fixedRows_;
}

std::string TStringGrid::GetEditText(int ACol, int ARow) {
  std::string v = Cells(ACol, ARow);
  if (OnGetEditText) OnGetEditText(this, ACol, ARow, v);
  return v;
}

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
  editorMode_ = false;
  if (!editor_ || editor_->isHidden()) return;
  const bool hadFocus = editor_->hasFocus();
  const std::string text = sj::fromQ(editor_->text());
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
  if (Cells(editCell_.X, editCell_.Y) != editOriginal_) SetEditText(editCell_.X, editCell_.Y, editOriginal_);
  if (editor_) editor_->setText(sj::toQ(editOriginal_));
  if (!(options_ & goAlwaysShowEditor)) HideEditor();
}

void TStringGrid::updateEditorGeometry() {
  if (!editor_ || !editorMode_ || editCell_.X < 0) return;
  const QRect r = CellRect(editCell_.X, editCell_.Y);
  if (r.isEmpty()) {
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
    if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && (options_ & goTabs) &&
        !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      keyPressEvent(k);
      return true;
    }
  }
  return QAbstractScrollArea::event(e);
}

void TStringGrid::keyPressEvent(QKeyEvent* e) {
  int key = e->key() == Qt::Key_Backtab ? Qt::Key_Tab : e->key();
  Qt::KeyboardModifiers m = e->modifiers();
  if (e->key() == Qt::Key_Backtab) m |= Qt::ShiftModifier;
  if (OnKeyDown) OnKeyDown(this, key, m);
  if (key == 0) return;
  KeyDown(key, m);
  if (key == 0) return;
  QChar ch;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) ch = QChar(13);
  else if (key == Qt::Key_Escape) ch = QChar(27);
  else if (key == Qt::Key_Backspace) ch = QChar(8);
  else if (!e->text().isEmpty()) ch = e->text()[0];
  if (ch.isNull()) return;
  // A typed character opens the editor with that character.
  if ((options_ & goEditing) && (ch.isPrint() || ch.unicode() == 8) && !(options_ & goRowSelect) &&
      current_.X >= fixedCols_ && current_.Y >= fixedRows_) {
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

void TStringGrid::KeyPress(QChar& key) {
  if (OnKeyPress) OnKeyPress(this, key);
  if (!(options_ & goAlwaysShowEditor) && key.unicode() == 13) {
    if (editorMode_) HideEditor();
    else ShowEditor();
    key = QChar();
  }
}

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
  cur.X = std::clamp(cur.X, fixedCols_, colCount_ - 1);
  cur.Y = std::clamp(cur.Y, fixedRows_, RowCount() - 1);
  if (cur.X != current_.X || cur.Y != current_.Y)
    FocusCell(cur.X, cur.Y, !(shift & Qt::ShiftModifier) || key == Qt::Key_Tab);
  key = 0;
}

void TStringGrid::inputMethodEvent(QInputMethodEvent* e) {
  // Japanese input typed onto the grid goes to the editor, as a typed key does.
  if ((options_ & goEditing) && !(options_ & goRowSelect) && current_.X >= fixedCols_ && current_.Y >= fixedRows_) {
    ShowEditor();
    if (editor_ && !editor_->isHidden()) {
      editor_->del();
      QApplication::sendEvent(editor_, e);
      return;
    }
  }
  QAbstractScrollArea::inputMethodEvent(e);
}

void TStringGrid::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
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
  if (!(options_ & goColSizing) || y < 0 || y >= fixedHeight()) return -1;
  const int vw = viewport()->width();
  auto near = [&](int c) {
    const int left = colLeft(c);
    if (left == INT_MIN || left > vw || ColWidths(c) < 0) return false;
    return std::abs(x - (left + ColWidths(c))) <= kSizingMargin;
  };
  for (int c = 0; c < fixedCols_; ++c)
    if (near(c)) return c;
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
  if (mouseState_ == MouseState::ColSizing) SetColWidths(sizingIndex_, std::max(1, sizingStart_ + pos - sizingOrigin_));
  else if (mouseState_ == MouseState::RowSizing) SetRowHeights(sizingIndex_, std::max(1, sizingStart_ + pos - sizingOrigin_));
}

void TStringGrid::mousePressEvent(QMouseEvent* e) {
  const int x = e->position().toPoint().x(), y = e->position().toPoint().y();
  if (e->button() == Qt::LeftButton) {
    if (focusPolicy() != Qt::NoFocus && !hasFocus() && !(editor_ && editor_->hasFocus())) setFocus(Qt::MouseFocusReason);
    // Sizing: a press on a line between two title cells.
    bool sizing = false;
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
          if (hit == current_ && !(options_ & goRowSelect)) {
            ShowEditor();
          } else {
            moveCurrent(hit.X, hit.Y, true, true);
          }
          Click();
        } else {
          mouseState_ = MouseState::Selecting;
          if ((e->modifiers() & Qt::ShiftModifier) && (options_ & goRangeSelect)) {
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
  if (e->button() == Qt::LeftButton) mouseState_ = MouseState::None;
  if (e->button() == Qt::LeftButton && was == MouseState::Selecting) Click();
  if (OnMouseUp) OnMouseUp(this, e->button(), e->modifiers(), x, y);
}

bool TStringGrid::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::Leave && mouseState_ == MouseState::None) viewport()->unsetCursor();
  return QAbstractScrollArea::viewportEvent(e);
}

// ---------------------------------------------------------------------------
// drag and drop inside the program

void TStringGrid::BeginDrag() {
  auto* drag = new QDrag(this);
  auto* mime = new QMimeData;
  mime->setData(kDragMime, QByteArray());
  drag->setMimeData(mime);
  drag->exec(Qt::MoveAction);
}

// Entering asks the same question as moving over the grid.
void TStringGrid::dragEnterEvent(QDragEnterEvent* e) { dragMoveEvent(e); }

void TStringGrid::dragMoveEvent(QDragMoveEvent* e) {
  if (e->mimeData()->hasFormat(kDragMime) && OnDragOver) {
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

// ---------------------------------------------------------------------------
// row and column primitives

void TStringGrid::InsertRowCells(int index) {
  index = std::clamp(index, 0, RowCount());
  if (editorMode_) HideEditor();
  rows_.insert(rows_.begin() + index, std::vector<Cell>(static_cast<size_t>(colCount_)));
  rowHeights_.push_back(defRowHeight_);
  ClampCurrent();
}

void TStringGrid::RemoveRowCells(int index) {
  if (index < 0 || index >= RowCount() || RowCount() <= 1) return;
  if (editorMode_) HideEditor();
  rows_.erase(rows_.begin() + index);
  rowHeights_.pop_back();
  if (fixedRows_ >= RowCount()) fixedRows_ = RowCount() - 1;
  ClampCurrent();
}

void TStringGrid::InsertColCells(int index) {
  index = std::clamp(index, 0, colCount_);
  if (editorMode_) HideEditor();
  for (auto& row : rows_) row.insert(row.begin() + index, Cell{});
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
  if (from < to) std::rotate(first + from, first + from + 1, first + to + 1);
  else std::rotate(first + to, first + from, first + from + 1);
  viewport()->update();
}

void TStringGrid::MoveColCells(int from, int to) {
  if (from < 0 || to < 0 || from >= colCount_ || to >= colCount_ || from == to) return;
  if (editorMode_) HideEditor();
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
  std::swap(rows_[static_cast<size_t>(a)], rows_[static_cast<size_t>(b)]);
  viewport()->update();
}

void TStringGrid::SwapColCells(int a, int b) {
  if (a < 0 || b < 0 || a >= colCount_ || b >= colCount_ || a == b) return;
  if (editorMode_) HideEditor();
  for (auto& row : rows_) std::swap(row[static_cast<size_t>(a)], row[static_cast<size_t>(b)]);
  viewport()->update();
}

