/*
 * Extends the string grid with a kind per column: text, drop-down list, push button or toggle. The
 * column's entry in kinds_ steers drawing, editing and input alike, and its Items mean different
 * things by kind: mask and number format for text, choices for a list, caption for a button,
 * states for a toggle. List columns are edited by an in-place editor that opens a popup and writes
 * the choice back to the grid. Buttons and toggles have no editor; a press is remembered in
 * pressed_ until its release, which fires the click event.
 */
#include "foundation/grid/CmbGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

#include "foundation/text/QtSjis.h"
#include "foundation/grid/SGrid.h"
#include "platform/Text.h"

namespace {

// As the text of item 0 this makes drawFace show the cell's own text instead of one caption for
// the whole column.
const char* const kUseCellData = "%%USECELLDATA%%";
// CellKindOf returns a reference to this for columns without an entry, so it has to outlive every
// call.
const TCellKind kDefaultKind{};

// Swapping the two colours turns a raised edge into a sunken one. The second colour is drawn last
// and so owns the bottom-left and top-right corners.
void frame3d(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
  p.setPen(topLeft);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(bottomRight);
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
}

void focusFrame(QPainter& p, const QRect& r, const QColor& c) {
  p.save();
  QPen pen(c);
  pen.setStyle(Qt::DotLine);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // drawRect with a thin pen covers one pixel more than the rectangle's width and height, hence
  // the adjustment.
  p.drawRect(r.adjusted(0, 0, -1, -1));
  p.restore();
}

// Returns the first match, so of two items with the same text the later one is never found; -1
// means no match.
int itemIndex(const TCellKind& k, const std::string& text) {
  for (size_t i = 0; i < k.Items.size(); ++i)
    if (k.Items[i].Text == text) return static_cast<int>(i);
  return -1;
}

// --- FormatFloat ------------------------------------------------------------

std::vector<std::string> formatSections(std::string_view f) {
  // Starting with one empty section means even an empty format yields one, so the caller may read
  // element 0 unchecked. Quotes stay in the text because FormatFloatText parses them again; a
  // semicolon inside them does not split.
  std::vector<std::string> out(1);
  char quote = 0;
  for (char c : f) {
    if (quote) {
      out.back() += c;
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
      out.back() += c;
    } else if (c == ';') {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

// The digits of v (v >= 0) rounded half away from zero to `decimals` places,
// from its 15 significant digits: integer part and fraction part.
void roundedDigits(double v, int decimals, std::string& intPart, std::string& fracPart) {
  // Rounding works on decimal digits, not on the binary value. 2.675 gives 267500000000000, so two
  // decimals yield 2.68, although the stored double lies slightly below 2.675.
  const std::string buf = txt::format("%.14e", v);
  std::string digits;
  const char* p = buf.c_str();
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  const int exp = *p == 'e' ? std::atoi(p + 1) : 0;
  // May be zero or negative: 0.05 has exponent -2 and point -1, meaning one zero between the
  // decimal point and the first digit.
  int point = exp + 1;  // digits before the decimal point
  int keep = point + decimals;
  // The first digit lies at least two places beyond the last one kept, so the result is zero:
  // 0.004 to one decimal has keep -1. A keep of 0 goes on, since 0.05 must still round up to 0.1.
  if (keep < 0) {
    intPart = "0";
    fracPart.assign(static_cast<size_t>(decimals), '0');
    return;
  }
  if (keep < static_cast<int>(digits.size())) {
    const bool up = digits[static_cast<size_t>(keep)] >= '5';
    digits.resize(static_cast<size_t>(keep));
    if (up) {
      // Carries through trailing nines. 9.99 to one decimal keeps 99, which becomes 00, and the
      // inserted 1 gives 100 with the point moved to 2: 10.0.
      int i = keep - 1;
      while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
      if (i >= 0) ++digits[static_cast<size_t>(i)];
      else {
        digits.insert(digits.begin(), '1');
        ++point;
        ++keep;
      }
    }
  }
  // Places beyond the 15 significant digits are filled with zeros.
  if (static_cast<int>(digits.size()) < keep) digits.append(static_cast<size_t>(keep - static_cast<int>(digits.size())), '0');
  if (point <= 0) {
    intPart = "0";
    fracPart = std::string(static_cast<size_t>(-point), '0') + digits;
  } else {
    intPart = digits.substr(0, static_cast<size_t>(point));
    fracPart = digits.substr(static_cast<size_t>(point));
  }
  fracPart.resize(static_cast<size_t>(decimals), '0');
  const size_t nz = intPart.find_first_not_of('0');
  intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
}

}  // namespace

// Picks the section for the value's sign, splits it into literals and placeholder counts, rounds
// the magnitude and then puts sign, prefix, digits and suffix together. The sign stands before the
// prefix.
std::string FormatFloatText(std::string_view format, double value) {
  const std::vector<std::string> secs = formatSections(format);
  std::string sec = secs[0];
  bool signInFormat = false;
  // A negative section brings its own sign marks, so no minus is added. If it is missing or empty,
  // the first section serves with an automatic minus.
  if (value < 0 && secs.size() >= 2 && !secs[1].empty()) {
    sec = secs[1];
    signInFormat = true;
  } else if (value == 0 && secs.size() >= 3 && !secs[2].empty()) {
    sec = secs[2];
  }
  if (sec.empty()) return SmartGridFloatText(value);

  // Read the section: literal text before and after the placeholders.
  std::string prefix, suffix;
  int intZeros = 0, decimals = 0, decZeros = 0, expDigits = 0;
  bool thousands = false, seenPoint = false, seenDigit = false, sci = false, expPlus = false;
  for (size_t i = 0; i < sec.size(); ++i) {
    const char c = sec[i];
    std::string* lit = seenDigit ? &suffix : &prefix;
    if (c == '"' || c == '\'') {
      const size_t end = sec.find(c, i + 1);
      lit->append(sec, i + 1, (end == std::string::npos ? sec.size() : end) - i - 1);
      i = end == std::string::npos ? sec.size() : end;
      continue;
    }
    if (sci) {
      if (c == '0') ++expDigits;
      else *lit += c;
      continue;
    }
    if (c == '0' || c == '#') {
      seenDigit = true;
      // Literal text between two placeholders is dropped; only what follows the last one stays as
      // the suffix.
      suffix.clear();
      if (seenPoint) {
        ++decimals;
        // Remembers the position of the last 0 after the point, the least number of decimals
        // shown. "0.0#" gives decimals 2 and decZeros 1, so 1.5 shows as 1.5 and 1 as 1.0.
        if (c == '0') decZeros = decimals;
      } else if (c == '0') {
        ++intZeros;
      }
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else if (c == ',') {
      if (!seenPoint) thousands = true;
    } else if ((c == 'E' || c == 'e') && i + 1 < sec.size() && (sec[i + 1] == '+' || sec[i + 1] == '-') && seenDigit) {
      sci = true;
      expPlus = sec[i + 1] == '+';
      ++i;
    } else {
      *lit += c;
    }
  }

  double a = std::fabs(value);
  int exponent = 0;
  if (sci && a != 0) {
    // Leaves as many integer digits in the mantissa as the format has zeros before the point. For
    // 1234 and "00.0E+00" the exponent is 3 - 1 = 2 and the mantissa 12.34, shown as 12.3E+02.
    exponent = static_cast<int>(std::floor(std::log10(a))) - std::max(0, intZeros - 1);
    a /= std::pow(10.0, exponent);
  }
  std::string ip, fp;
  roundedDigits(a, decimals, ip, fp);
  if (sci && ip.size() > static_cast<size_t>(std::max(1, intZeros))) {  // 9.99 rounded to 10.0
    ++exponent;
    // Starts again from the original value, so it is not rounded twice: 9.99 / 10 = 0.999 gives
    // 1.0 with exponent 1.
    roundedDigits(std::fabs(value) / std::pow(10.0, exponent), decimals, ip, fp);
  }
  while (static_cast<int>(fp.size()) > decZeros && !fp.empty() && fp.back() == '0') fp.pop_back();
  // Without a 0 before the point a lone zero is left out, so "#.##" shows 0.5 as .5.
  if (ip == "0" && intZeros == 0) ip.clear();
  while (static_cast<int>(ip.size()) < intZeros) ip.insert(ip.begin(), '0');
  if (thousands && ip.size() > 3) {
    std::string g;
    for (size_t i = 0; i < ip.size(); ++i) {
      // A comma goes in wherever the digits left are a multiple of three: 1234567 gets them at i =
      // 1 and i = 4. Padding zeros are already in place and are grouped too.
      if (i && (ip.size() - i) % 3 == 0) g += ',';
      g += ip[i];
    }
    ip = g;
  }
  std::string out = ip;
  if (!fp.empty()) out += "." + fp;
  if (sci) {
    std::string e = std::to_string(std::abs(exponent));
    while (static_cast<int>(e.size()) < expDigits) e.insert(e.begin(), '0');
    out += exponent < 0 ? "E-" : (expPlus ? "E+" : "E");
    out += e;
  }
  // Prevents a minus before a result that rounded to zero: -0.004 with "0.00" shows 0.00.
  const bool nonZero = out.find_first_of("123456789") != std::string::npos;
  const std::string sign = value < 0 && !signInFormat && nonZero ? "-" : "";
  return sign + prefix + out + suffix;
}

std::string ToggleNextText(const TCellKind& kind, const std::string& text) {
  if (kind.Items.empty()) return text;
  const int i = itemIndex(kind, text);
  // An unknown text, or the item numbered 1, leads to the first item; any other item leads to the
  // first one numbered 1. With A (0) and B (1), A gives B, and both B and an unknown text give A.
  if (i < 0 || kind.Items[static_cast<size_t>(i)].Number == 1) return kind.Items[0].Text;
  for (const TKindItem& it : kind.Items)
    if (it.Number == 1) return it.Text;
  return text;
}

// ---------------------------------------------------------------------------
// TInplaceListBox

TInplaceListBox::TInplaceListBox(TComboInplaceEdit* editor) : QListWidget(editor), editor_(editor) {
  // As a popup the list is a window of its own and can reach beyond the grid, yet the editor stays
  // its parent and deletes it.
  setWindowFlags(Qt::Popup);
  setFocusPolicy(Qt::NoFocus);
  setFrameShape(QFrame::Box);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setUniformItemSizes(true);
  hide();
}

void TInplaceListBox::mouseReleaseEvent(QMouseEvent* e) {
  QListWidget::mouseReleaseEvent(e);
  if (e->button() != Qt::LeftButton) return;
  // Below the last row there is no item: the list still closes with its current row, but no click
  // is reported.
  QListWidgetItem* it = itemAt(e->position().toPoint());
  if (it) setCurrentItem(it);
  editor_->takeListChoice(true, it != nullptr);
}

void TInplaceListBox::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    hide();
    return;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    editor_->takeListChoice(true, false);
    return;
  }
  QListWidget::keyPressEvent(e);
}

void TInplaceListBox::keyReleaseEvent(QKeyEvent* e) {
  QListWidget::keyReleaseEvent(e);
  // Copies the row reached with the keys into the editor while the list stays open. Escape is left
  // out because it only closes.
  if (isVisible() && e->key() != Qt::Key_Escape && currentItem()) editor_->takeListChoice(false, false);
}

void TInplaceListBox::hideEvent(QHideEvent* e) {
  QListWidget::hideEvent(e);
  // Any way of closing ends here, also when Qt closes the popup for a click outside it, so the
  // button cannot stay drawn as pressed.
  editor_->buttonDown_ = false;
  editor_->update();
}

// ---------------------------------------------------------------------------
// TComboInplaceEdit

TComboInplaceEdit::TComboInplaceEdit(TComboGrid* grid) : TInplaceEdit(grid) { setMouseTracking(true); }

// The cast is unchecked and relies on the constructor, which accepts only a TComboGrid.
TComboGrid* TComboInplaceEdit::ComboGrid() const { return static_cast<TComboGrid*>(Grid()); }

int TComboInplaceEdit::ButtonWidth() {
  // Read once, on the first call; a later change of style does not alter the width.
  static const int w = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  return w;
}

bool TComboInplaceEdit::ListVisible() const { return list_ && list_->isVisible(); }

QRect TComboInplaceEdit::ButtonRect() const {
  // The empty rectangle contains no point, so the mouse handlers need no check of the kind
  // themselves.
  if (kind_.Kind != ckList) return {};
  const int w = ButtonWidth();
  return QRect(width() - w, 0, w, height());
}

void TComboInplaceEdit::UpdateContents() {
  TInplaceEdit::UpdateContents();
  // This is a copy: changes made to the column's kind while the editor is open take effect at the
  // next UpdateContents. The right margin below keeps the text clear of the button, and an open
  // list is hidden because it was filled for the earlier contents.
  kind_ = ComboGrid()->CellKindOf(ComboGrid()->Col());
  if (kind_.Kind == ckList) setTextMargins(2, 2, ButtonWidth(), 2);
  else setTextMargins(0, 0, 0, 0);
  if (ListVisible()) list_->hide();
}

void TComboInplaceEdit::paintEvent(QPaintEvent* e) {
  TInplaceEdit::paintEvent(e);
  const QRect b = ButtonRect();
  if (b.isEmpty()) return;
  QPainter p(this);
  const QPalette& pal = palette();
  p.fillRect(b, pal.color(QPalette::Button));
  if (buttonDown_) {
    frame3d(p, b, pal.color(QPalette::Dark), pal.color(QPalette::Light));
    focusFrame(p, b.adjusted(2, 2, -2, -2), pal.color(QPalette::ButtonText));
  } else {
    frame3d(p, b, pal.color(QPalette::Light), pal.color(QPalette::Shadow));
    frame3d(p, b.adjusted(1, 1, -1, -1), pal.color(QPalette::Button), pal.color(QPalette::Dark));
  }
  // The down-pointing triangle: lines of 7, 5, 3 and 1 pixels.
  p.setPen(pal.color(QPalette::ButtonText));
  const int shift = buttonDown_ ? 1 : 0;
  const int cx = b.left() + b.width() / 2 + shift, top = b.top() + (b.height() - 4) / 2 + shift;
  for (int i = 0; i < 4; ++i) {
    const int half = 3 - i;
    p.drawLine(cx - half, top + i, cx + half, top + i);
  }
}

void TComboInplaceEdit::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && ButtonRect().contains(e->position().toPoint())) {
    // The press only arms the button. The list opens or closes on release, and only if the pointer
    // is still on the button, so dragging away cancels.
    buttonDown_ = true;
    update();
    return;
  }
  TInplaceEdit::mousePressEvent(e);
}

void TComboInplaceEdit::mouseMoveEvent(QMouseEvent* e) {
  setCursor(ButtonRect().contains(e->position().toPoint()) ? Qt::ArrowCursor : Qt::IBeamCursor);
  TInplaceEdit::mouseMoveEvent(e);
}

void TComboInplaceEdit::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && buttonDown_) {
    buttonDown_ = false;
    update();
    if (ButtonRect().contains(e->position().toPoint())) {
      if (ListVisible()) CloseUp();
      else DropDown();
    }
    return;
  }
  TInplaceEdit::mouseReleaseEvent(e);
}

void TComboInplaceEdit::keyPressEvent(QKeyEvent* e) {
  if (kind_.Kind == ckList) {
    // These checks come before the base class so that, with the list open, the arrows move in the
    // list and Escape closes only the list.
    if (ListVisible() && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
      QApplication::sendEvent(list_, e);
      return;
    }
    if (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier)) {
      DropDown();
      return;
    }
    if (e->key() == Qt::Key_Escape && ListVisible()) {
      CloseUp();
      return;
    }
  }
  TInplaceEdit::keyPressEvent(e);
}

void TComboInplaceEdit::DropDown() {
  if (kind_.Kind != ckList) return;
  if (!list_) {
    list_ = new TInplaceListBox(this);
    list_->setFont(font());
  }
  list_->clear();
  for (const TKindItem& it : kind_.Items) list_->addItem(sj::toQ(it.Text));
  // If the cell's text is not among the items, the list opens with nothing selected.
  const int sel = itemIndex(kind_, sj::fromQ(text()));
  list_->setCurrentRow(sel);
  if (sel < 0) list_->clearSelection();
  const int w = std::max(static_cast<int>(kind_.DropWidth), width());
  // An empty list has no row to measure, so the font height stands in. The height is then one row
  // at least and eight at most; longer lists scroll.
  const int rowH = list_->sizeHintForRow(0) > 0 ? list_->sizeHintForRow(0) : fontMetrics().height() + 2;
  const int rows = std::clamp(static_cast<int>(kind_.Items.size()), 1, 8);
  const int h = rows * rowH + 2 * list_->frameWidth();
  // Right-aligned below the editor.
  const QPoint below = mapToGlobal(QPoint(width() - w, height()));
  list_->setGeometry(below.x(), below.y(), w, h);
  list_->show();
  list_->raise();
  if (sel >= 0) list_->scrollToItem(list_->item(sel));
  selectAll();
}

void TComboInplaceEdit::CloseUp() {
  if (list_) list_->hide();
}

void TComboInplaceEdit::takeListChoice(bool close, bool click) {
  QListWidgetItem* it = list_ ? list_->currentItem() : nullptr;
  // Writes to the grid only when the text differs, so choosing the same item again causes no edit.
  if (it && it->text() != text()) {
    setText(it->text());
    TextToGrid();
  }
  if (close) CloseUp();
  if (close) setFocus();
  selectAll();
  TComboGrid* g = ComboGrid();
  // Fired last, after the text went to the grid and the list closed. A click on the item already
  // chosen fires as well.
  if (click && it) g->fireBtnClick(g->Col(), g->Row());
}

// ---------------------------------------------------------------------------
// TComboGrid

TComboGrid::TComboGrid(QWidget* parent) : TStringGrid(parent) {}
TComboGrid::~TComboGrid() = default;

// Adds default entries up to the column, so a later call for a higher column can invalidate a
// reference still held. The grid is invalidated here, before the caller writes; writing through a
// kept reference later does not redraw anything. Negative columns are taken as 0.
TCellKind& TComboGrid::CellKinds(int col) {
  col = std::max(0, col);
  if (static_cast<size_t>(col) >= kinds_.size()) kinds_.resize(static_cast<size_t>(col) + 1);
  InvalidateGrid();
  return kinds_[static_cast<size_t>(col)];
}

const TCellKind& TComboGrid::CellKindOf(int col) const {
  if (col < 0 || static_cast<size_t>(col) >= kinds_.size()) return kDefaultKind;
  return kinds_[static_cast<size_t>(col)];
}

// Replaces all entries; columns beyond the new list fall back to the default kind.
void TComboGrid::SetCellKindList(const std::vector<TCellKind>& kinds) {
  kinds_ = kinds;
  InvalidateGrid();
}

std::vector<TCellDataItem> TComboGrid::CellData() const {
  std::vector<TCellDataItem> out;
  for (int r = 0; r < RowCount(); ++r)
    for (int c = 0; c < ColCount(); ++c)
      if (!Cells(c, r).empty()) out.push_back({c, r, Cells(c, r)});
  return out;
}

// Writes only the cells listed. As CellData leaves out empty cells, restoring its result does not
// clear cells filled since.
void TComboGrid::SetCellData(const std::vector<TCellDataItem>& cells) {
  for (const auto& d : cells) SetCells(d.Col, d.Row, d.Text);
}

std::string TComboGrid::DisplayText(int col, int row) const {
  const std::string& t = Cells(col, row);
  const TCellKind& k = CellKindOf(col);
  // In a text column item 1 holds the number format and item 0 the edit mask, see GetEditMask.
  // Text that is not a number is shown unchanged.
  if (k.Kind != ckText || k.Items.size() < 2 || k.Items[1].Text.empty()) return t;
  double v = 0;
  if (!SmartGridTextToFloat(t, v)) return t;  // it allows blanks around the number
  return FormatFloatText(k.Items[1].Text, v);
}

bool TComboGrid::CanEditShow() const {
  if (!TStringGrid::CanEditShow()) return false;
  const TCellKind& k = CellKindOf(Col());
  // Button and toggle columns never open the editor; they react through press and release.
  return k.Editable && (k.Kind == ckText || k.Kind == ckList);
}

std::string TComboGrid::GetEditMask(int ACol, int ARow) {
  const TCellKind& k = CellKindOf(ACol);
  if (k.Kind == ckText && !k.Items.empty() && !k.Items[0].Text.empty()) return k.Items[0].Text;
  return TStringGrid::GetEditMask(ACol, ARow);
}

int TComboGrid::GetEditLimit() {
  const TCellKind& k = CellKindOf(Col());
  if (k.Kind == ckText) return k.EditLimit;
  return TStringGrid::GetEditLimit();
}

TInplaceEdit* TComboGrid::CreateEditor() { return new TComboInplaceEdit(this); }

// --- presses on button and toggle cells ---------------------------------------

bool TComboGrid::pressable(int col, int row) const {
  if (!InGrid(col, row) || row < FixedRows()) return false;
  const TCellKind& k = CellKindOf(col);
  // A button works even in a column that is not editable, while a toggle changes data and so needs
  // both Editable and goEditing.
  return k.Kind == ckButton || (k.Kind == ckToggle && k.Editable && (Options() & goEditing));
}

void TComboGrid::press(int col, int row) {
  pressed_ = {col, row};
  InvalidateCell(col, row);
}

void TComboGrid::release(int col, int row, bool inside) {
  // Cleared before the event fires, so a handler that redraws the grid finds the button up. A
  // toggle's new text is also stored first, for the handler to read.
  pressed_ = {};
  InvalidateCell(col, row);
  if (!inside) return;
  if (CellKindOf(col).Kind == ckToggle) SetCells(col, row, ToggleNextText(CellKindOf(col), Cells(col, row)));
  fireBtnClick(col, row);
}

void TComboGrid::mousePressEvent(QMouseEvent* e) {
  const QPoint pt = e->position().toPoint();
  const TGridCoord hit = MouseCoord(pt.x(), pt.y());
  // Must be worked out before the base class runs, since its press handling can move the current
  // cell.
  pressedWasCurrent_ = hit.X == Col() && hit.Y == Row();
  TStringGrid::mousePressEvent(e);
  if (e->button() == Qt::LeftButton && pressable(hit.X, hit.Y)) press(hit.X, hit.Y);
}

void TComboGrid::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && pressed_.X >= 0) {
    const TGridCoord was = pressed_;
    const QPoint pt = e->position().toPoint();
    // Releasing outside the pressed cell only lifts the face; nothing toggles or fires.
    release(was.X, was.Y, CellRect(was.X, was.Y).contains(pt));
  }
  TStringGrid::mouseReleaseEvent(e);
}

void TComboGrid::keyPressEvent(QKeyEvent* e) {
  const TCellKind& k = CellKindOf(Col());
  const bool dataCell = Col() >= FixedCols() && Row() >= FixedRows();
  if (dataCell && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && k.Kind == ckButton) {
    int key = e->key();
    // The base class is not reached on this path, so the handler is called here; setting the key
    // to 0 suppresses the click.
    if (OnKeyDown) OnKeyDown(this, key, e->modifiers());
    if (key == 0) return;
    fireBtnClick(Col(), Row());
    return;
  }
  if (dataCell && e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier && pressable(Col(), Row())) {
    int key = e->key();
    if (OnKeyDown) OnKeyDown(this, key, e->modifiers());
    if (key == 0) return;
    // As a press and release at the cell's corner.
    const int c = Col(), r = Row();
    press(c, r);
    release(c, r, true);
    return;
  }
  TStringGrid::keyPressEvent(e);
}

// --- drawing --------------------------------------------------------------------

void TComboGrid::drawFace(QPainter& p, int col, int row, const QRect& rect, TGridDrawState state) {
  const TCellKind& k = CellKindOf(col);
  const QPalette& pal = palette();
  const bool down = pressed_.X == col && pressed_.Y == row;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(rect, pal.color(QPalette::Button));
  const bool dataCell = !(state & gdFixed);
  std::string text = Cells(col, row);
  // Item 0 captions the whole column, except for toggles in data cells, whose text must come from
  // the cell to find their state.
  if (!(dataCell && k.Kind == ckToggle) && !k.Items.empty() && k.Items[0].Text != kUseCellData) text = k.Items[0].Text;
  if (k.Kind == ckButton) {
    if (down) {
      frame3d(p, rect, pal.color(QPalette::Dark), pal.color(QPalette::Light));
    } else {
      frame3d(p, rect, pal.color(QPalette::Light), pal.color(QPalette::Shadow));
      frame3d(p, rect.adjusted(1, 1, -1, -1), pal.color(QPalette::Button), pal.color(QPalette::Dark));
    }
    p.setPen(pal.color(QPalette::ButtonText));
    p.setFont(font());
    p.drawText(rect.adjusted(2, 2, -2, -2).translated(down ? 1 : 0, down ? 1 : 0), Qt::AlignCenter | Qt::TextSingleLine,
               sj::toQ(text));
  } else {
    frame3d(p, rect, pal.color(QPalette::Light), pal.color(QPalette::Dark));
    frame3d(p, rect.adjusted(1, 1, -1, -1), pal.color(QPalette::Dark), pal.color(QPalette::Light));
    const int cx = rect.left() + rect.width() / 2, cy = rect.top() + rect.height() / 2;
    const QRect box(QPoint(cx - 6, cy - 6), QPoint(cx + 6, cy + 6));
    const int idx = itemIndex(k, text);
    // Grey marks a cell whose text matches no item. The box spans cx - 6 to cx + 6, which is 13
    // pixels.
    const QColor fill = down ? pal.color(QPalette::Button) : idx < 0 ? QColor(Qt::gray) : pal.color(QPalette::Base);
    p.fillRect(box, fill);
    frame3d(p, box, pal.color(QPalette::Dark), pal.color(QPalette::Light));
    frame3d(p, box.adjusted(1, 1, -1, -1), pal.color(QPalette::Shadow), pal.color(QPalette::Button));
    // The cross stands for the item numbered 0; other known items leave the box blank.
    if (idx >= 0 && k.Items[static_cast<size_t>(idx)].Number == 0) {
      p.setPen(QPen(pal.color(QPalette::ButtonText), 2));
      const QRect x = box.adjusted(3, 3, -3, -3);
      p.drawLine(x.topLeft(), x.bottomRight());
      p.drawLine(x.bottomLeft(), x.topRight());
    }
  }
  if (down) focusFrame(p, rect.adjusted(3, 3, -3, -3), pal.color(QPalette::ButtonText));
  p.restore();
}

void TComboGrid::DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState) {
  QPainter* p = Canvas();
  if (!DefaultDrawing() || !p) {
    TStringGrid::DrawCell(ACol, ARow, ARect, AState);
    return;
  }
  const TCellKind& k = CellKindOf(ACol);
  const bool fixed = AState & gdFixed;
  const bool titleRow = ARow < FixedRows();
  const bool faceKind = k.Kind == ckButton || k.Kind == ckToggle;
  // Title rows show text even above button and toggle columns.
  if (faceKind && !titleRow) {
    drawFace(*p, ACol, ARow, ARect, AState);
  } else {
    std::string text;
    std::uint8_t align;
    QColor bg, fg;
    if (fixed) {
      text = Cells(ACol, ARow);
      align = k.TitleAlign;
      bg = p->brush().color();
      fg = ColorToQ(FontColor());
    } else {
      text = DisplayText(ACol, ARow);
      align = k.DataAlign;
      // The in-place editor takes the focus from the grid while editing, and the selection should
      // keep its active colour then.
      const bool active = hasFocus() || (InplaceEditor() && InplaceEditor()->hasFocus());
      if (AState & gdFocused) {
        bg = Qt::blue;
        fg = Qt::white;
      } else if (AState & gdSelected) {
        if (active) {
          bg = Qt::blue;
          fg = Qt::white;
        } else {
          // The marker is read from column 0 and applies to the selection in all columns.
          bg = CellKindOf(0).EditLimit == kEditLimitRedSelection ? QColor(Qt::red) : ColorToQ(Color());
          fg = ColorToQ(FontColor());
        }
      } else if (k.Kind == ckText && !k.Editable && k.EditLimit == kEditLimitTealCells) {
        bg = ColorToQ(0x808000);  // teal
        fg = Qt::white;
      } else {
        bg = ColorToQ(Color());
        fg = ColorToQ(FontColor());
      }
      p->fillRect(ARect, bg);
    }
    if (!text.empty()) {
      const QString t = sj::toQ(text);
      const QFontMetrics fm(font());
      const int indent = k.Indent;
      int x = ARect.left() + indent;
      const int tw = fm.horizontalAdvance(t);
      if (align & caCenter) x = ARect.left() + (ARect.width() - tw) / 2;
      else if (align & caRight) x = ARect.right() + 1 - indent - tw;
      int y;
      if (align & caTop) y = ARect.top() + 2;
      else if (align & caBottom) y = ARect.bottom() + 1 - fm.height() - (fixed ? 2 : 0);
      else y = ARect.top() + (ARect.height() - fm.height()) / 2;
      p->save();
      p->setClipRect(ARect, Qt::IntersectClip);
      p->setFont(font());
      p->setPen(fg);
      // drawText with a point expects the baseline, so the ascent is added to the top of the text.
      p->drawText(QPoint(x, y + fm.ascent()), t);
      p->restore();
    }
  }
  // Runs after the default drawing, so the handler can paint over it.
  if (OnDrawCell) OnDrawCell(this, ACol, ARow, ARect, AState);
}

void TComboGrid::paintEvent(QPaintEvent* e) {
  TStringGrid::paintEvent(e);
  // The current cell of a button or toggle column shows its face again, over
  // the focus frame of the default drawing.
  const TCellKind& k = CellKindOf(Col());
  // A current cell in a title row is left alone, as it shows text and not a face. The rectangle
  // below can be empty, and then there is nothing to draw.
  if (!DefaultDrawing() || !(k.Kind == ckButton || k.Kind == ckToggle) || Row() < FixedRows()) return;
  const QRect r = CellRect(Col(), Row());
  if (r.isEmpty()) return;
  QPainter p(viewport());
  p.setClipRect(r);
  drawFace(p, Col(), Row(), r, 0);
}
