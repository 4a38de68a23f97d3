/*
 * Draws a grid of captioned cells in one widget and turns mouse positions into cell numbers, which
 * run from 1 row by row. CellAt and CellRect convert between points and cells for both the mouse
 * handlers and the painting. A press stores its cell in pressed_, which outlasts the release;
 * held_ is true only while a cell is held down outside radio mode, and isDown combines the two for
 * the bevel. An empty caption makes a cell a gap that shows no bevel and takes no press.
 */
#include "foundation/controls/ManyBtn.h"

#include "foundation/text/QtSjis.h"
#include "platform/Text.h"

#include <QMouseEvent>
#include <QPainter>
#include <iterator>

namespace {

constexpr const char* kHiragana[] = {
    "あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ", "さ", "し",
    "す", "せ", "そ", "た", "ち", "つ", "て", "と", "な", "に", "ぬ", "ね",
    "の", "は", "ひ", "ふ", "へ", "ほ", "ま", "み", "む", "め", "も", "や",
    "ゆ", "よ", "ら", "り", "る", "れ", "ろ", "わ", "を", "ん", "が", "ぎ",
    "ぐ", "げ", "ご", "ざ", "じ", "ず", "ぜ", "ぞ", "だ", "ぢ", "づ", "で",
    "ど", "ば", "び", "ぶ", "べ", "ぼ", "ぱ", "ぴ", "ぷ", "ぺ", "ぽ",
};
constexpr const char* kKatakana[] = {
    "ア", "イ", "ウ", "エ", "オ", "カ", "キ", "ク", "ケ", "コ", "サ", "シ",
    "ス", "セ", "ソ", "タ", "チ", "ツ", "テ", "ト", "ナ", "ニ", "ヌ", "ネ",
    "ノ", "ハ", "ヒ", "フ", "ヘ", "ホ", "マ", "ミ", "ム", "メ", "モ", "ヤ",
    "ユ", "ヨ", "ラ", "リ", "ル", "レ", "ロ", "ワ", "ヲ", "ン", "ガ", "ギ",
    "グ", "ゲ", "ゴ", "ザ", "ジ", "ズ", "ゼ", "ゾ", "ダ", "ヂ", "ヅ", "デ",
    "ド", "バ", "ビ", "ブ", "ベ", "ボ", "パ", "ピ", "プ", "ペ", "ポ",
};
// setIsAutoCaption has 71 written in as the end of both lists, so a list of another length must
// not compile.
static_assert(std::size(kHiragana) == 71 && std::size(kKatakana) == 71);

constexpr const char* kOKorNo[] = {"OK", "NO"};
constexpr const char* kAbout[] = {"OK", "中止"};
constexpr const char* kOKorNoorAb[] = {"OK", "NO", "中止"};
// The empty strings keep the later captions in place: in four columns "7" is cell 5, the start of
// the second row.
constexpr const char* kCalc[] = {"^", "", "", "C", "7", "8", "9", "/", "4", "5",
                                 "6", "*", "1", "2", "3", "-", "0", "", "=", "+"};
constexpr const char* kCalcSho[] = {"C", "^", "-", "/", "7", "8", "9", "*", "4", "5",
                                    "6", "+", "1", "2", "3", "=", "0", "", ".", "R"};
constexpr const char* kAngou[] = {"^", "", "C", "7", "8", "9", "4", "5",
                                  "6", "1", "2", "3", "0", "", "="};
constexpr const char* kTCG[] = {"T", "C", "G"};

// The fixed caption sets, filled from cell 1 on.
struct FixedSet {
  TAutoCaption set;
  const char* const* captions;
  int count;
};
constexpr FixedSet kFixedSets[] = {
    {acOKorNo, kOKorNo, static_cast<int>(std::size(kOKorNo))},
    {acAbout, kAbout, static_cast<int>(std::size(kAbout))},
    {acOKorNoorAb, kOKorNoorAb, static_cast<int>(std::size(kOKorNoorAb))},
    {acCalc, kCalc, static_cast<int>(std::size(kCalc))},
    {acCalcSho, kCalcSho, static_cast<int>(std::size(kCalcSho))},
    {acAngou, kAngou, static_cast<int>(std::size(kAngou))},
    {acTCG, kTCG, static_cast<int>(std::size(kTCG))},
};

// Position of `first` in a list, 0 when it is not there (the list starts over).
template <std::size_t N>
int startIn(const char* const (&list)[N], const std::string& first) {
  for (std::size_t i = 0; i < N; ++i)
    if (first == list[i]) return static_cast<int>(i);
  // An unknown or empty first caption also gives 0, so the list then begins with its first entry.
  return 0;
}

}  // namespace

TManyBtn::TManyBtn(QWidget* parent) : QWidget(parent) {
  resize(100, 100);
  setMouseTracking(true);  // OnMouseMove fires without a button held, too
}

void TManyBtn::setAlignment(Qt::Alignment a) {
  alignment_ = a;
  update();
}

void TManyBtn::setCells(int n) {
  if (n < 1 || n > MaxCells) return;
  // Captions past the new end are cleared, so cells that come back when the grid grows again are
  // blank.
  for (int i = n + 1; i <= MaxCells; ++i) captions_[i].clear();
  cells_ = n;
  update();
}

void TManyBtn::setCols(int n) {
  if (n < 1 || n > cells_) return;
  cols_ = n;
  update();
}

void TManyBtn::setIsAutoCaption(TAutoCaption set) {
  autoCaption_ = set;
  // Copied before filling, because fill overwrites cell 1, the caption that decides where the
  // kana, letter and number sets start.
  const std::string first = captions_[1];
  auto fill = [&](auto&& captionOf) {
    for (int i = 1; i <= cells_; ++i) captions_[i] = captionOf(i - 1);
  };
  switch (set) {
    case acNone:
      break;
    case acHKana:
    case acKKana: {
      const auto& list = set == acHKana ? kHiragana : kKatakana;
      const int start = startIn(list, first);
      // The list does not wrap: cells beyond its last entry become blank.
      fill([&](int k) { return start + k < 71 ? std::string(list[start + k]) : std::string(); });
      break;
    }
    case acAbcBig:
    case acAbcSmall: {
      const char a = set == acAbcBig ? 'A' : 'a';
      // With "X" in cell 1 the start is 23, so the cells get X, Y, Z and then blanks; anything but
      // a single letter of the right case starts at A or a.
      const int start = first.size() == 1 && first[0] >= a && first[0] <= a + 25 ? first[0] - a : 0;
      fill([&](int k) { return start + k < 26 ? std::string(1, static_cast<char>(a + start + k)) : std::string(); });
      break;
    }
    case acNumber:
    case acNumber0: {
      // A "5" in cell 1 gives 5, 6, 7 for acNumber and 4, 5, 6 for acNumber0; where no number is
      // parsed they start at 1 and 0.
      int start = txt::parseInt(first).value_or(1);
      if (set == acNumber0) --start;
      fill([&](int k) { return std::to_string(start + k); });
      break;
    }
    default:
      // Fixed sets ignore the old first caption; cells past the set's end are blanked, and a set
      // longer than the grid is cut off.
      for (const FixedSet& f : kFixedSets) {
        if (f.set != set) continue;
        fill([&](int k) { return k < f.count ? std::string(f.captions[k]) : std::string(); });
      }
      break;
  }
  update();
}

void TManyBtn::setAllowRadio(bool on) {
  allowRadio_ = on;
  // In radio mode pressed_ alone keeps the cell down, so a hold still in progress is dropped.
  if (on) held_ = false;
  redrawCell(pressed_);
}

void TManyBtn::setTrnsparent(bool on) {
  transparent_ = on;
  update();
}

// Changes the caption of the cell pressed last, not of the whole control.
void TManyBtn::setCaption(const std::string& text) {
  if (pressed_ < 1 || pressed_ > MaxCells) return;
  captions_[pressed_] = text;
  redrawCell(pressed_);
}

std::string TManyBtn::CellCaption(int i) const {
  return i >= 1 && i <= cells_ ? captions_[i] : std::string();
}

void TManyBtn::setCellCaption(int i, const std::string& text) {
  if (i < 1 || i > cells_) return;
  captions_[i] = text;
  redrawCell(i);
}

// Selects a cell from code without emitting a signal, and accepts a blank cell, unlike a mouse
// press. Outside radio mode selection alone does not show, so nothing is redrawn.
void TManyBtn::PressCell(int n) {
  if (n < 1 || n > cells_) return;
  const int old = pressed_;
  pressed_ = n;
  if (allowRadio_) {
    redrawCell(old);
    redrawCell(n);
  }
}

int TManyBtn::CellAt(const QPoint& p) const {
  const int cw = CellWidth(), ch = CellHeight();
  // Negative coordinates are refused first, since integer division would round -5 / 20 to 0 and
  // hit the first column.
  if (cw <= 0 || ch <= 0 || p.x() < 0 || p.y() < 0) return 0;
  const int col = p.x() / cw, row = p.y() / ch;
  if (col >= cols_ || row >= Rows()) return 0;
  // With 3 columns and cells of 33 x 50, the point (70, 60) is column 2, row 1, so cell 1 * 3 + 2
  // + 1 = 6; with only 5 cells the result is 0.
  const int i = row * cols_ + col + 1;
  return i <= cells_ ? i : 0;
}

QRect TManyBtn::CellRect(int i) const {
  if (i < 1 || i > cells_) return {};
  const int cw = CellWidth(), ch = CellHeight();
  return QRect((i - 1) % cols_ * cw, (i - 1) / cols_ * ch, cw, ch);
}

bool TManyBtn::isDown(int i) const { return i == pressed_ && (allowRadio_ || held_); }

void TManyBtn::redrawCell(int i) {
  // pressed_ may lie outside the grid after setCells shrinks it; the rectangle is then empty and
  // no repaint is asked for.
  const QRect r = CellRect(i);
  if (!r.isEmpty()) update(r);
}

void TManyBtn::drawCell(QPainter& p, int i) const {
  const QRect r = CellRect(i);
  if (!transparent_) p.fillRect(r, palette().color(QPalette::Button));
  const std::string& text = captions_[i];
  if (text.empty()) return;
  const bool down = isDown(i);
  // Swapping the two edge colours makes the same four lines look sunken instead of raised.
  const QColor light = down ? Qt::black : Qt::white;
  const QColor dark = down ? Qt::white : Qt::black;
  p.setPen(light);
  p.drawLine(r.left(), r.top(), r.right(), r.top());
  p.drawLine(r.left(), r.top(), r.left(), r.bottom());
  p.setPen(dark);
  p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
  p.drawLine(r.right(), r.top(), r.right(), r.bottom());

  const QString q = sj::toQ(text);
  p.setFont(font());
  const QFontMetrics fm = p.fontMetrics();
  // A cell 60 x 30 needs 60 / 15 + 1 = 5 pixels spare in width and 30 / 15 + 2 = 4 in height, so
  // text up to 55 x 26 is drawn.
  const int tw = fm.horizontalAdvance(q), th = fm.height();
  // Too small a cell shows the bevel only; a clipped caption would mislead.
  if (r.height() - th < r.height() / 15 + 2 || r.width() - tw < r.width() / 15 + 1) return;
  // Any alignment without AlignHCenter starts the text 40 pixels from the cell's left edge.
  const int x = (alignment_ & Qt::AlignHCenter) ? r.left() + (r.width() - tw) / 2 : r.left() + 40;
  // Centred in the whole height inside the bevel: a glyph of a fallback font
  // may reach below the font's own descent, and is drawn whole.
  const QRect inside(x, r.top() + 1, std::max(tw, r.right() - x), r.height() - 2);
  p.setPen(palette().color(QPalette::ButtonText));
  p.drawText(inside, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, q);
}

void TManyBtn::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font());
  // Covers the whole widget, including any strip that the cells leave over.
  if (!transparent_) p.fillRect(rect(), palette().color(QPalette::Button));
  for (int i = 1; i <= cells_; ++i) drawCell(p, i);
}

void TManyBtn::mousePressEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  const int hit = CellAt(pos);
  // A press on a gap or outside the cells leaves pressed_ as it was and emits nothing.
  if (hit == 0 || captions_[hit].empty()) return;
  const int old = pressed_;
  pressed_ = hit;
  held_ = !allowRadio_;
  redrawCell(old);
  redrawCell(hit);
  // Emitted last, so a handler already finds the new cell in pressed_.
  emit OnMouseDown(e->button(), e->modifiers(), pos.x(), pos.y());
}

void TManyBtn::mouseMoveEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  // Leaving the cell ends the hold for good: moving back does not push it down again without a new
  // press.
  if (held_ && CellAt(pos) != pressed_) {
    held_ = false;
    redrawCell(pressed_);
  }
  emit OnMouseMove(e->buttons(), e->modifiers(), pos.x(), pos.y());
}

void TManyBtn::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  held_ = false;
  redrawCell(pressed_);
  // Emitted for every release, even when the press hit a gap or the pointer has left the cell;
  // pressed_ still names the last cell hit.
  emit OnMouseUp(e->button(), e->modifiers(), pos.x(), pos.y());
}
