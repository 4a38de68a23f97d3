/*
 * Groups an edit box's digits in threes as the user types, and paints tabs whose captions stay
 * upright or whose content the owner draws. The edit box keeps no second copy of its value: the
 * shown text is the state, so reading strips the separators and writing puts them back. Both tab
 * controls use a TTabBarEx and translate a TTabPositionEx for it; the resulting shape decides how
 * the bar measures and paints its tabs.
 */
#include "foundation/controls/CtrlsEx.h"

#include "foundation/text/QtSjis.h"

#include <QBoxLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionTab>
#include <QStylePainter>

namespace {
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
}  // namespace

// ---------------------------------------------------------------- TEditEx

TEditEx::TEditEx(QWidget* parent) : QLineEdit(parent) {}

QString TEditEx::GroupThousands(const QString& plain) {
  qsizetype i = 0;
  if (i < plain.size() && (plain[i] == u'-' || plain[i] == u'+')) ++i;
  qsizetype end = i;
  while (end < plain.size() && isAsciiDigit(plain[end])) ++end;
  QString out = plain.left(i);
  const qsizetype digits = end - i;
  for (qsizetype k = 0; k < digits; ++k) {
    // Counting the digits still to come groups from the right: 1234567 gets a comma at k = 1 (6
    // left) and k = 4 (3 left). Without k > 0, 123456 would begin with a comma.
    if (k > 0 && (digits - k) % 3 == 0) out += u',';
    out += plain[i + k];
  }
  out += plain.mid(end);
  return out;
}

void TEditEx::setThousands(bool on) {
  thousands_ = on;
  if (on) FormatThousands();
}

std::string TEditEx::Text() const {
  QString t = text();
  if (thousands_) t.remove(u',');
  return sj::fromQ(t);
}

void TEditEx::SetText(const std::string& text) {
  QString t = sj::toQ(text);
  // Old separators must go first: a comma ends the digit run, and what follows it would stay
  // ungrouped.
  if (thousands_) t = GroupThousands(t.remove(u','));
  setText(t);
}

void TEditEx::FormatThousands() {
  const QString shown = text();
  // Typing 9 between the 2 and 3 of 1,234 gives 1,2934 with the caret 2 from the end; in the
  // regrouped 12,934 it again stands before 34.
  const qsizetype fromEnd = shown.size() - cursorPosition();
  QString plain = shown;
  plain.remove(u',');
  const QString grouped = GroupThousands(plain);
  if (grouped != shown) setText(grouped);
  // setText moved the caret to the end, so it is placed afterwards. Deleting the 1 of 1,234 leaves
  // ",234" with the caret 4 from the end, but "234" has 3 characters, hence the floor of 0.
  setCursorPosition(static_cast<int>(std::max<qsizetype>(0, grouped.size() - fromEnd)));
}

void TEditEx::keyPressEvent(QKeyEvent* e) {
  const QString before = text();
  QLineEdit::keyPressEvent(e);
  // Keys that leave the text alone skip the regrouping, since setting the caret would drop a
  // selection being made with Shift and the arrows.
  if (thousands_ && text() != before) FormatThousands();
}

void TEditEx::showEvent(QShowEvent* e) {
  QLineEdit::showEvent(e);
  // The first show selects the text; later shows keep the user's caret and selection.
  if (!loaded_) {
    loaded_ = true;
    selectAll();
  }
}

// ---------------------------------------------------------------- tabs

namespace {
QTabWidget::TabPosition qtPosition(TTabPositionEx p) {
  switch (p) {
    case tpeBottom: return QTabWidget::South;
    case tpeLeft: return QTabWidget::West;
    case tpeRight: return QTabWidget::East;
    case tpeTop: break;
  }
  return QTabWidget::North;
}

QTabBar::Shape barShape(TTabPositionEx p) {
  switch (p) {
    case tpeBottom: return QTabBar::RoundedSouth;
    case tpeLeft: return QTabBar::RoundedWest;
    case tpeRight: return QTabBar::RoundedEast;
    case tpeTop: break;
  }
  return QTabBar::RoundedNorth;
}

bool isVertical(QTabBar::Shape s) {
  return s == QTabBar::RoundedWest || s == QTabBar::RoundedEast || s == QTabBar::TriangularWest ||
         s == QTabBar::TriangularEast;
}
}  // namespace

// Tabs on the left or right keep their captions upright, each tab as wide as
// its caption, so that a caption shows whole and a few tabs need no scrolling.
TTabBarEx::TTabBarEx(QWidget* parent) : QTabBar(parent) { setElideMode(Qt::ElideNone); }

QSize TTabBarEx::tabSizeHint(int index) const {
  if (!isVertical(shape())) return QTabBar::tabSizeHint(index);
  const QFontMetrics fm(font());
  return {fm.horizontalAdvance(tabText(index)) + 20, fm.height() + 14};
}



void TTabBarEx::setOwnerDraw(bool on) {
  ownerDraw_ = on;
  update();
}

QRect TTabBarEx::ItemRect(int i) const {
  // A tab at (0, 0) of 60 x 20 gives (3, 4) of 54 x 14, or (5, 4) when selected.
  QRect r = tabRect(i).adjusted(3, 3, -3, -3);
  return r.translated(i == currentIndex() ? 2 : 0, 1);
}

void TTabBarEx::DrawTab(QPainter& p, int index, const QRect& r, bool selected) {
  p.fillRect(r, palette().color(QPalette::Button));
  if (OnDrawTab) {
    OnDrawTab(p, index, r, selected);
    return;
  }
  p.setPen(palette().color(QPalette::ButtonText));
  p.drawText(r.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, tabText(index));
}

void TTabBarEx::paintEvent(QPaintEvent* e) {
  if (!ownerDraw_ && !isVertical(shape())) {
    QTabBar::paintEvent(e);
    return;
  }
  QStylePainter sp(this);
  // Frames come first and contents in a second pass, so that no tab's frame is painted over a
  // neighbour's content.
  for (int i = 0; i < count(); ++i) {
    QStyleOptionTab opt;
    initStyleOption(&opt, i);
    opt.text.clear();
    opt.icon = QIcon();
    sp.drawControl(QStyle::CE_TabBarTabShape, opt);
  }
  sp.setFont(font());
  for (int i = 0; i < count(); ++i) {
    // Keeps a pen, font or clip set by one tab's handler from reaching the next tab.
    sp.save();
    if (ownerDraw_) {
      DrawTab(sp, i, ItemRect(i), i == currentIndex());
    } else {
      sp.setPen(palette().color(QPalette::WindowText));
      sp.drawText(tabRect(i), Qt::AlignCenter | Qt::TextSingleLine, tabText(i));
    }
    sp.restore();
  }
}

TTabControlEx::TTabControlEx(QWidget* parent)
    : QWidget(parent), bar_(new TTabBarEx(this)), client_(new QFrame(this)),
      box_(new QBoxLayout(QBoxLayout::TopToBottom, this)) {
  static_cast<QFrame*>(client_)->setFrameShape(QFrame::StyledPanel);
  box_->setContentsMargins(0, 0, 0, 0);
  box_->setSpacing(0);
  box_->addWidget(bar_);
  box_->addWidget(client_, 1);
  bar_->setDrawBase(true);
  connect(bar_, &QTabBar::currentChanged, this, &TTabControlEx::OnChange);
}

void TTabControlEx::setTabPosition(TTabPositionEx p) {
  position_ = p;
  bar_->setShape(barShape(p));
  // Indexed by TTabPositionEx, so the order must match the enum. The bar was added first and
  // therefore stands where the direction starts.
  static constexpr QBoxLayout::Direction kDirection[] = {
      QBoxLayout::TopToBottom, QBoxLayout::BottomToTop, QBoxLayout::LeftToRight, QBoxLayout::RightToLeft};
  box_->setDirection(kDirection[p]);
}

TPageControlEx::TPageControlEx(QWidget* parent) : QTabWidget(parent), bar_(new TTabBarEx(this)) {
  // QTabWidget requires its bar to be replaced before any page is added.
  setTabBar(bar_);
}

void TPageControlEx::setTabPosition(TTabPositionEx p) {
  position_ = p;
  QTabWidget::setTabPosition(qtPosition(p));
}
