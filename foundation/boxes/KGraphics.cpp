/*
 * Paints bevelled boxes and a menu of item boxes, and turns mouse events into signals. Both
 * widgets draw their frame through KDrawBox, and their setters only store a value and ask for a
 * repaint. In the menu, Layout is the single source of geometry: HitTest maps a point to an item
 * and CellRect maps an item back to its cell. Mouse handlers record a look per item in shownLook_,
 * which ItemLook prefers over the look derived from the properties until StyleChanged or setItems
 * clears it.
 */
#include "foundation/boxes/KGraphics.h"

#include "foundation/basic/PbasicValues.h"
#include "foundation/text/QtSjis.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <algorithm>

namespace {

// The class library drew lines up to, not including, their end point; these
// fill exactly the pixels such a line covers.
void hLine(QPainter& p, int x1, int x2, int y, const QColor& c) {
  // An empty or reversed span draws nothing, which happens when a bevel line has moved in further
  // than its box is wide.
  if (x2 > x1) p.fillRect(QRect(x1, y, x2 - x1, 1), c);
}
void vLine(QPainter& p, int x, int y1, int y2, const QColor& c) {
  if (y2 > y1) p.fillRect(QRect(x, y1, 1, y2 - y1), c);
}

// bsClear, like a value outside the enumeration, ends as no brush.
Qt::BrushStyle hatchOf(TBrushStyle s) {
  switch (s) {
    case TBrushStyle::bsHorizontal: return Qt::HorPattern;
    case TBrushStyle::bsVertical: return Qt::VerPattern;
    case TBrushStyle::bsFDiagonal: return Qt::FDiagPattern;
    case TBrushStyle::bsBDiagonal: return Qt::BDiagPattern;
    case TBrushStyle::bsCross: return Qt::CrossPattern;
    case TBrushStyle::bsDiagCross: return Qt::DiagCrossPattern;
    case TBrushStyle::bsSolid: return Qt::SolidPattern;
    case TBrushStyle::bsClear: break;
  }
  return Qt::NoBrush;
}

// The vertical style is not the class library's hatch: single pixels every
// second column, rows 0 and 1 starting at column 0, then alternating.
void fillDotted(QPainter& p, const QRect& r, const QColor& c) {
  QPolygon pts;
  pts.reserve((r.width() / 2 + 1) * std::max(0, r.height()));
  for (int row = 0; row < r.height(); ++row) {
    // Row 0 is set apart because (0 - 1) % 2 is -1 in C++. Rows 1 to 4 start at columns 0, 1, 0,
    // 1.
    const int start = row == 0 ? 0 : (row - 1) % 2;
    for (int col = start; col < r.width(); col += 2) pts.append(QPoint(r.left() + col, r.top() + row));
  }
  p.save();
  p.setPen(QPen(c, 0));
  p.drawPoints(pts);
  p.restore();
}

// A QFont holds its size in points or in pixels, and the unused unit reads as -1. The growth is
// added in whichever unit the font uses.
QFont enlarged(QFont f, int by) {
  if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() + by);
  else if (f.pixelSize() > 0) f.setPixelSize(f.pixelSize() + by);
  return f;
}

// Text placed by its top-left corner, as the class library's TextOut did.
void textOut(QPainter& p, int x, int y, const QString& t) { p.drawText(QPoint(x, y + p.fontMetrics().ascent()), t); }

}  // namespace

namespace {
// The position of a name in the array is cast straight to the enumeration, so each array must keep
// the order of its enumeration's values.
template <class E, std::size_t N>
bool valueOfName(std::string_view name, const std::array<const char*, N>& names, E& value) {
  const int i = StrArrayIndexOf(name, names);
  if (i < 0) return false;
  value = static_cast<E>(i);
  return true;
}
template <class E, std::size_t N>
std::string nameOfValue(E value, const std::array<const char*, N>& names) {
  return StrArrayItem(static_cast<int>(value), names);
}
}  // namespace

bool BoxTypeOfName(std::string_view name, TKboxType& type) { return valueOfName(name, BoxTypeNames, type); }
bool BrushStyleOfName(std::string_view name, TBrushStyle& style) { return valueOfName(name, BrushStyleNames, style); }
std::string BoxTypeName(TKboxType type) { return nameOfValue(type, BoxTypeNames); }
std::string BrushStyleName(TBrushStyle style) { return nameOfValue(style, BrushStyleNames); }

// The fill goes first because the bevel is drawn on top of it, inside the same rectangle.
void KDrawBox(QPainter& p, const QRect& r, const TKBoxLook& look) {
  const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
  if (!look.Transparent) {
    const QColor fill = ColorToQ(look.Fill);
    if (look.Style == TBrushStyle::bsVertical) {
      fillDotted(p, r, fill);
    } else if (look.Style != TBrushStyle::bsClear) {
      p.fillRect(r, QBrush(fill, hatchOf(look.Style)));
    }
  }
  switch (look.Type) {
    case TKboxType::Push:
    case TKboxType::Pop: {
      // Push and Pop share one geometry and differ only in which colour gets the upper left edges
      // and which the lower right ones.
      const bool push = look.Type == TKboxType::Push;
      const QColor first = ColorToQ(push ? look.Top : look.Bottom);
      const QColor second = ColorToQ(push ? look.Bottom : look.Top);
      // The loop includes HenWid, so 0 still draws one line. For a 10 x 10 box at the origin, k =
      // 0 colours row 1 and column 1, then row 9 and column 9, each over pixels 1 to 9; row 0 and
      // column 0 keep the fill. The second colour is drawn later and wins the shared corners.
      for (int k = 0; k <= look.HenWid; ++k) {
        hLine(p, x + 1, x + w - k, y + k + 1, first);
        vLine(p, x + k + 1, y + 1, y + h - k, first);
        hLine(p, x + k + 1, x + w, y + h - k - 1, second);
        vLine(p, x + w - k - 1, y + k + 1, y + h, second);
      }
      break;
    }
    case TKboxType::Grp: {
      const QColor c = ColorToQ(look.Bottom);
      // This type has solid bands at the left and the bottom only, exactly HenWid pixels thick, so
      // a width of 0 draws none.
      if (look.HenWid > 0) {
        p.fillRect(QRect(x, y, look.HenWid, h), c);
        p.fillRect(QRect(x, y + h - look.HenWid, w, look.HenWid), c);
      }
      break;
    }
  }
}

// ---------------------------------------------------------------------------
// TKbox

TKbox::TKbox(QWidget* parent) : QWidget(parent) { resize(65, 65); }

// Qt merges repeated update() calls into one paint event, so setting several properties in a row
// does not paint several times.
void TKbox::setBrush(const TKBrush& b) {
  brush_ = b;
  StyleChanged();
}

void TKbox::setPen(const QPen& p) {
  pen_ = p;
  StyleChanged();
}

void TKbox::setFontColor(TColor c) {
  fontColor_ = c;
  StyleChanged();
}

void TKbox::setbColor(TColor c) {
  bColor_ = c;
  update();
}

void TKbox::setColorBtop(TColor c) {
  colorBtop_ = c;
  update();
}

void TKbox::setColorBbtm(TColor c) {
  colorBbtm_ = c;
  update();
}

void TKbox::setTrnsparent(bool on) {
  trnsparent_ = on;
  update();
}

void TKbox::setWKage(bool on) {
  wKage_ = on;
  update();
}

void TKbox::setBoxPushPop(TKboxType t) {
  boxPushPop_ = t;
  update();
}

void TKbox::setBoxHenWid(int w) {
  boxHenWid_ = w;
  update();
}

void TKbox::setCapX(int x) {
  capX_ = x;
  update();
}

void TKbox::setCapY(int y) {
  capY_ = y;
  update();
}

void TKbox::setCaption(const std::string& text) {
  caption_ = text;
  update();
}

void TKbox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The braces fill TKBoxLook in its declared field order; swapping Top and Bottom there would
  // swap the colours here without a compile error.
  KDrawBox(p, rect(), {boxPushPop_, boxHenWid_, bColor_, brush_.Style, trnsparent_, colorBtop_, colorBbtm_});
  if (caption_.empty()) return;
  const QString text = sj::toQ(caption_);
  // The shadow is black, one size larger and shifted 2 pixels up and left. It has to come before
  // the caption, which is then painted over it.
  if (wKage_) {
    p.setFont(enlarged(font(), 1));
    p.setPen(Qt::black);
    textOut(p, capX_ - 2, capY_ - 2, text);
  }
  p.setFont(font());
  p.setPen(ColorToQ(fontColor_));
  textOut(p, capX_, capY_, text);
}

void TKbox::mousePressEvent(QMouseEvent* e) {
  const QPoint pt = e->position().toPoint();
  if (e->button() == Qt::LeftButton) clicked_ = true;
  emit OnMouseDown(e->button(), e->modifiers(), pt.x(), pt.y());
}

void TKbox::mouseMoveEvent(QMouseEvent* e) {
  const QPoint pt = e->position().toPoint();
  emit OnMouseMove(e->buttons(), e->modifiers(), pt.x(), pt.y());
}

void TKbox::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint pt = e->position().toPoint();
  // A click is a left press and release on the control; it comes before the
  // release event, as it did in the class library.
  if (e->button() == Qt::LeftButton && clicked_) {
    // Cleared before the signal, so slots already see the press as finished; a release outside the
    // box also ends it, without a click.
    clicked_ = false;
    if (rect().contains(pt)) emit OnClick();
  }
  emit OnMouseUp(e->button(), e->modifiers(), pt.x(), pt.y());
}

// ---------------------------------------------------------------------------
// TKBoxMenu

TKBoxMenu::TKBoxMenu(QWidget* parent) : QWidget(parent) {
  setGeometry(10, 10, 100, 100);
  setMouseTracking(true);  // the item under the mouse is marked without a button held
}

// Forgets the looks the mouse handlers left behind, so ItemLook works from menuN_, menuPush_ and
// menuSboxStyle_ again. A property change therefore also removes a mark or a pressed look from the
// screen.
void TKBoxMenu::StyleChanged() {
  std::fill(shownLook_.begin(), shownLook_.end(), -1);
  update();
}

void TKBoxMenu::changeEvent(QEvent* e) {
  // The text offset in drawItem depends on the font height, so a new font needs a full repaint.
  if (e->type() == QEvent::FontChange) StyleChanged();
  QWidget::changeEvent(e);
}

void TKBoxMenu::setBrush(const TKBrush& b) {
  brush_ = b;
  StyleChanged();
}

void TKBoxMenu::setPen(const QPen& p) {
  pen_ = p;
  StyleChanged();
}

void TKBoxMenu::setFontColor(TColor c) {
  fontColor_ = c;
  StyleChanged();
}

void TKBoxMenu::setItems(const std::vector<std::string>& items) {
  items_ = items;
  // shownLook_ must stay as long as items_, because redrawItem checks its index against items_
  // only. menuN_ and menuMk_ are kept and may now lie past the end; redrawItem ignores such an
  // index.
  shownLook_.assign(items_.size(), -1);
  update();
}

std::string TKBoxMenu::ItemText(int i) const {
  return i >= 0 && i < static_cast<int>(items_.size()) ? items_[static_cast<size_t>(i)] : std::string();
}

void TKBoxMenu::setColorBtop(TColor c) {
  colorBtop_ = c;
  StyleChanged();
}

void TKBoxMenu::setColorBbtm(TColor c) {
  colorBbtm_ = c;
  StyleChanged();
}

void TKBoxMenu::setColorKbox(TColor c) {
  colorKbox_ = c;
  StyleChanged();
}

void TKBoxMenu::setColorStex(TColor c) {
  colorStex_ = c;
  StyleChanged();
}

void TKBoxMenu::setTrnsparent(bool on) {
  trnsparent_ = on;
  StyleChanged();
}

void TKBoxMenu::setWKage(bool on) {
  wKage_ = on;
  StyleChanged();
}

void TKBoxMenu::setBoxPushPop(TKboxType t) {
  boxPushPop_ = t;
  StyleChanged();
}

void TKBoxMenu::setBoxHenWid(int w) {
  boxHenWid_ = w;
  StyleChanged();
}

void TKBoxMenu::setBoxStX(int x) {
  boxStX_ = x;
  StyleChanged();
}

void TKBoxMenu::setBoxStY(int y) {
  boxStY_ = y;
  StyleChanged();
}

void TKBoxMenu::setBoxStH(int h) {
  boxStH_ = h;
  StyleChanged();
}

void TKBoxMenu::setBoxTextX(int x) {
  boxTextX_ = x;
  StyleChanged();
}

void TKBoxMenu::setBoxlen(int len) {
  boxlen_ = len;
  StyleChanged();
}

void TKBoxMenu::setMenuCol(int cols) {
  // Layout turns 0 into one column and divides by the result, so negative counts must not get
  // through.
  menuCol_ = std::clamp(cols, 0, 0xFFFF);
  StyleChanged();
}

void TKBoxMenu::setMenuRow(int rows) {
  // 0 lets Layout derive the rows from the number of items; another value fixes them.
  menuRow_ = std::clamp(rows, 0, 0xFFFF);
  StyleChanged();
}

void TKBoxMenu::setMenuMk(int i) {
  // mouseMoveEvent compares against this index to tell whether the pointer has reached a different
  // item.
  menuMk_ = i;
  StyleChanged();
}

void TKBoxMenu::setMenuMkType(bool on) {
  menuMkType_ = on;
  StyleChanged();
}

void TKBoxMenu::setMenuPush(bool on) {
  menuPush_ = on;
  StyleChanged();
}

void TKBoxMenu::setMenuSboxStyle(TKMenuSboxStyle s) {
  menuSboxStyle_ = s;
  StyleChanged();
}

void TKBoxMenu::Change() { emit OnChange(); }

// Worked example: a 100 x 100 menu with default margins has top and left at 2 * 4 = 8 and an area
// of 84 x 84. Five items in 2 columns need 3 rows, so each cell is 42 x 28.
TKBoxMenu::TLayout TKBoxMenu::Layout() const {
  TLayout l;
  const int top = boxStY_ > 0 ? boxStY_ + boxHenWid_ : 2 * boxHenWid_;
  const int left = boxStX_ > 0 ? boxStX_ + boxHenWid_ : 2 * boxHenWid_;
  const int height = this->height() - top - 2 * boxHenWid_;
  int width = this->width() - left - 2 * boxHenWid_;
  // boxlen_ can only narrow the area; 0 or a larger value leaves the available width.
  if (boxlen_ > 0 && boxlen_ < width) width = boxlen_;
  l.Area = QRect(left, top, width, height);
  // An empty menu counts as one item, which keeps the row count, a divisor below, above 0.
  l.Count = std::max(1, static_cast<int>(items_.size()));
  l.Cols = menuCol_ == 0 ? 1 : menuCol_;
  // Rounded up, so a partly filled last column still gets its cells.
  const int perCol = l.Count / l.Cols + (l.Cols > 1 && l.Count % l.Cols != 0 ? 1 : 0);
  l.Rows = menuRow_ != 0 ? menuRow_ : perCol;
  l.CellWidth = width / l.Cols;
  l.CellHeight = height / l.Rows;
  return l;
}

int TKBoxMenu::HitTest(int x, int y) const {
  const TLayout l = Layout();
  const QRect& a = l.Area;
  // The area's edges belong to it (the right and bottom edge included).
  if (x < a.left() || y < a.top() || x > a.left() + a.width() || y > a.top() + a.height()) return -1;
  // Too small to hold a cell: nothing to hit, and nothing to divide by.
  if (l.CellWidth <= 0 || l.CellHeight <= 0) return -1;
  // Items run down each column first. In the Layout example, point (60, 40) gives row 32 / 28 = 1
  // and column 52 / 42 = 1, hence index 1 + 1 * 3 = 4; point (60, 70) gives 5, an empty cell, and
  // so -1.
  const int row = (y - a.top()) / l.CellHeight;
  const int col = (x - a.left()) / l.CellWidth;
  // The strip the division leaves at the bottom or right of the area belongs
  // to no cell; without this it would name the first item of the next column.
  if (row >= l.Rows || col >= l.Cols) return -1;
  const int index = row + col * l.Rows;
  return index < static_cast<int>(items_.size()) ? index : -1;
}

QRect TKBoxMenu::CellRect(int i) const {
  const TLayout l = Layout();
  if (i < 0 || i >= l.Count) return {};
  // The reverse of the index formula in HitTest; the two must change together. With 3 rows, item 4
  // lies in column 1, row 1.
  const int col = i / l.Rows, row = i % l.Rows;
  return QRect(l.Area.left() + col * l.CellWidth, l.Area.top() + row * l.CellHeight, l.CellWidth, l.CellHeight);
}

TKMenuSboxStyle TKBoxMenu::ItemLook(int i) const {
  // A look set by redrawItem wins over the state of the current item; -1 means none was set.
  if (i >= 0 && i < static_cast<int>(shownLook_.size()) && shownLook_[static_cast<size_t>(i)] >= 0)
    return static_cast<TKMenuSboxStyle>(shownLook_[static_cast<size_t>(i)]);
  if (i == menuN_) return menuPush_ ? TKMenuSboxStyle::SPush : menuSboxStyle_;
  return TKMenuSboxStyle::SPop;
}

void TKBoxMenu::redrawItem(int i, TKMenuSboxStyle look) {
  // The handlers pass menuN_ and menuMk_ unchecked, and either may be outside the items, so the
  // range is tested here.
  if (i < 0 || i >= static_cast<int>(items_.size())) return;
  shownLook_[static_cast<size_t>(i)] = static_cast<int>(look);
  update();
}

void TKBoxMenu::drawItem(QPainter& p, const TLayout& l, int i, TKMenuSboxStyle look) const {
  if (i < 0 || i >= static_cast<int>(items_.size())) return;
  const QRect cell = CellRect(i);
  // The item box shrinks on both sides: a 42 x 28 cell with boxStH_ 2 holds a 38 x 24 box.
  const int inset = boxStH_ > 0 ? 2 * boxStH_ : 0;
  const QRect box(cell.left() + boxStH_, cell.top() + boxStH_, cell.width() - inset, cell.height() - inset);
  const bool sunken = look == TKMenuSboxStyle::SPush;
  const bool oneLine = look == TKMenuSboxStyle::SNot || look == TKMenuSboxStyle::SMark;
  const bool stex = look == TKMenuSboxStyle::SMark || look == TKMenuSboxStyle::SPush;
  // Drawn transparent, so the menu's own background shows through and only the bevel is added.
  // KDrawBox adds one line to the width, so 0 and 1 here mean one and two lines.
  KDrawBox(p, box,
           {sunken ? TKboxType::Push : TKboxType::Pop, oneLine ? 0 : 1, 0, TBrushStyle::bsClear, true, colorBtop_,
            colorBbtm_});

  const QString text = sj::toQ(items_[static_cast<size_t>(i)]);
  // Centres the text vertically by the normal font's height; the offset turns negative when the
  // font is taller than the cell. The enlarged shadow uses the same offset.
  const int offset = (l.CellHeight - QFontMetrics(font()).height()) / 2;
  if (wKage_) {
    p.setFont(enlarged(font(), 2));
    p.setPen(Qt::black);
    textOut(p, cell.left() + boxTextX_ - 2, cell.top() + offset - 2, text);
  }
  p.setFont(font());
  p.setPen(ColorToQ(stex ? colorStex_ : fontColor_));
  textOut(p, cell.left() + boxTextX_, cell.top() + offset, text);
}

void TKBoxMenu::paintEvent(QPaintEvent*) {
  QPainter p(this);
  KDrawBox(p, rect(), {boxPushPop_, boxHenWid_, brush_.Color, brush_.Style, trnsparent_, colorBtop_, colorBbtm_});
  // Layout pretends there is one item when the list is empty, so the frame alone is drawn here.
  if (items_.empty()) return;
  const TLayout l = Layout();
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) drawItem(p, l, i, ItemLook(i));
}

void TKBoxMenu::mousePressEvent(QMouseEvent* e) {
  const QPoint pt = e->position().toPoint();
  // Recorded before the hit test, so that a press on the frame can still become a click on
  // release.
  downButton_ = e->button();
  pressed_ = true;
  const int i = HitTest(pt.x(), pt.y());
  if (i < 0 || (downButton_ != Qt::LeftButton && downButton_ != Qt::RightButton)) return;
  // The old item is raised before menuN_ moves on. If the same item is pressed again, the later
  // SPush simply replaces this look.
  redrawItem(menuN_, TKMenuSboxStyle::SPop);
  menuN_ = i;
  lastClicked_ = i;
  redrawItem(i, TKMenuSboxStyle::SPush);
  // Sent after the state is updated, so slots read the new MenuN and LastClicked. A press outside
  // the items or with another button does not get here.
  emit OnMouseDown(e->button(), e->modifiers(), pt.x(), pt.y());
}

void TKBoxMenu::mouseMoveEvent(QMouseEvent* e) {
  const QPoint pt = e->position().toPoint();
  const int i = HitTest(pt.x(), pt.y());
  // The mark moves only when the pointer enters a different item, so OnKomokCheck does not repeat
  // while it stays there. Off the items the last mark remains.
  if (menuMkType_ && i >= 0 && i != menuMk_ && i < static_cast<int>(items_.size())) {
    redrawItem(menuMk_, TKMenuSboxStyle::SNot);
    menuMk_ = i;
    lastMarked_ = i;
    redrawItem(i, TKMenuSboxStyle::SMark);
    emit OnKomokCheck();
  }
  emit OnMouseMove(e->buttons(), e->modifiers(), pt.x(), pt.y());
}

void TKBoxMenu::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint pt = e->position().toPoint();
  // The click (also on the frame, outside every item) comes before the
  // release event, as it did in the class library.
  if (e->button() == Qt::LeftButton && pressed_ && downButton_ == Qt::LeftButton && rect().contains(pt)) emit OnClick();
  emit OnMouseUp(e->button(), e->modifiers(), pt.x(), pt.y());
  // Cleared last, so pressed_ is still set while the slots run. The pressed item keeps its SPush
  // look after the release.
  pressed_ = false;
}

void TKBoxMenu::enterEvent(QEnterEvent* e) {
  QWidget::enterEvent(e);
  emit OnMouseEnter();
}

void TKBoxMenu::leaveEvent(QEvent* e) {
  // The base class runs first; the marked item is left as it is when the pointer leaves.
  QWidget::leaveEvent(e);
  emit OnMouseExit();
}
