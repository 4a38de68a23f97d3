/*
 * Paints a button with two nested bevels and turns mouse, focus and key events into changes of the
 * outer one. The outer bevel is a single state that does not record its cause, so the latest event
 * decides how it looks. Clicks come from QAbstractButton for the mouse, but from this class for
 * the accelerator and the click keys, which act on the press.
 */
#include "foundation/controls/CuteBtn.h"

#include "foundation/text/QtSjis.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace {

bool isClickKey(int key) { return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter; }

// One bevel ring of `width` pixels: light on the top and left, dark on the
// bottom and right for a raised bevel, the other way round for a lowered one.
void drawBevel(QPainter& p, QRect r, TPanelBevel b, int width) {
  if (b == bvNone) return;
  const QColor light = b == bvRaised ? QColor(Qt::white) : QColor(0x80, 0x80, 0x80);
  const QColor dark = b == bvRaised ? QColor(0x80, 0x80, 0x80) : QColor(Qt::white);
  for (int i = 0; i < width; ++i) {
    p.setPen(light);
    // The dark lines are drawn after the light ones and so own the bottom-left and top-right
    // corner pixels they share.
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    r.adjust(1, 1, -1, -1);
  }
}

}  // namespace

TCuteButton::TCuteButton(QWidget* parent) : QAbstractButton(parent) {
  resize(75, 25);
  setFocusPolicy(Qt::TabFocus);  // a tab stop; a click does not take the focus, as on a panel
  setAttribute(Qt::WA_Hover);
}

std::string TCuteButton::Caption() const { return sj::fromQ(text()); }

void TCuteButton::setCaption(const std::string& text) { setText(sj::toQ(text)); }

void TCuteButton::SetFlat(bool on) {
  if (on == flat_) return;
  flat_ = on;
  inner_ = on ? bvNone : bvRaised;
  update();
}

void TCuteButton::setBevelWidth(int w) {
  // A width below 1 becomes 1; a bevel is hidden through bvNone, not through its width.
  bevelWidth_ = std::max(1, w);
  update();
}

void TCuteButton::setAlignment(Qt::Alignment a) {
  alignment_ = a;
  update();
}

// The palette is asked on each call, so a button without a colour of its own follows palette
// changes.
TColor TCuteButton::Color() const { return color_ ? *color_ : ColorFromQ(palette().color(QPalette::Button)); }

void TCuteButton::setColor(TColor c) {
  color_ = c;
  update();
}

void TCuteButton::setOuter(TPanelBevel b) {
  if (b == outer_) return;
  outer_ = b;
  update();
}

bool TCuteButton::event(QEvent* e) {
  // The caption's accelerator clicks at once (no animation), only while the
  // button can be used; the character is consumed either way.
  if (e->type() == QEvent::Shortcut) {
    if (isEnabled() && (!parentWidget() || parentWidget()->isVisible())) click();
    return true;
  }
  return QAbstractButton::event(e);
}

void TCuteButton::enterEvent(QEnterEvent* e) {
  emit OnMouseEnter();
  // Entering with the left button held down shows the button pressed at once.
  setOuter((QApplication::mouseButtons() & Qt::LeftButton) ? bvLowered : bvRaised);
  QAbstractButton::enterEvent(e);
}

void TCuteButton::leaveEvent(QEvent* e) {
  emit OnMouseLeave();
  setOuter(bvNone);
  QAbstractButton::leaveEvent(e);
}

void TCuteButton::focusInEvent(QFocusEvent* e) {
  setOuter(bvRaised);
  QAbstractButton::focusInEvent(e);
}

void TCuteButton::focusOutEvent(QFocusEvent* e) {
  setOuter(bvNone);
  QAbstractButton::focusOutEvent(e);
}

void TCuteButton::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) setOuter(bvLowered);
  QAbstractButton::mousePressEvent(e);
}

void TCuteButton::mouseReleaseEvent(QMouseEvent* e) {
  // Raised again only by a later enter, focus or key event; the bevel drops before the base class
  // emits the click.
  if (e->button() == Qt::LeftButton) setOuter(bvNone);
  QAbstractButton::mouseReleaseEvent(e);
}

void TCuteButton::keyPressEvent(QKeyEvent* e) {
  if (!isClickKey(e->key())) {
    QAbstractButton::keyPressEvent(e);
    return;
  }
  // Auto-repeat is ignored, so holding the key clicks once. The event is still accepted below,
  // which keeps Enter from going on to a dialog's default button.
  if (isEnabled() && !e->isAutoRepeat()) {
    setOuter(bvLowered);
    // click() runs its handlers before returning, and update() would paint only after them, so the
    // lowered look is painted now.
    repaint();
    click();
    setOuter(bvRaised);
  }
  e->accept();
}

void TCuteButton::keyReleaseEvent(QKeyEvent* e) {
  // The click was made on the press; the base class must not see the release of such a key.
  if (isClickKey(e->key())) e->accept();
  else QAbstractButton::keyReleaseEvent(e);
}

void TCuteButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ColorToQ(Color()));
  QRect r = rect();
  drawBevel(p, r, outer_, bevelWidth_);
  // The inner bevel moves inside a visible outer one: at 75 x 25 and width 1 it is drawn in 73 x
  // 23 from (1, 1).
  if (outer_ != bvNone) r.adjust(bevelWidth_, bevelWidth_, -bevelWidth_, -bevelWidth_);
  drawBevel(p, r, inner_, bevelWidth_);
  p.setFont(font());
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  // Measured from the whole button, not from r, so the caption stays still when the outer bevel
  // comes and goes.
  p.drawText(rect().adjusted(2, 2, -2, -2), int(alignment_) | Qt::TextShowMnemonic, text());
}
