/*
 * Fills its rectangle with its own colour and draws the shadowed text over it; the setters store a
 * value and schedule a repaint, so a change shows at the next paint event.
 */
#include "foundation/controls/KLabel4d.h"

#include "foundation/controls/KLabel3d.h"
#include "foundation/text/QtSjis.h"

#include <QPainter>

TKLabel4d::TKLabel4d(QWidget* parent)
    : QWidget(parent), color_(ColorFromQ(palette().color(QPalette::Base))) {
  resize(94, 24);
  QFont f = font();
  // Taken from the height just set, 24 - 2 = 22 pixels; a later resize does not change the font.
  f.setPixelSize(height() - 2);
  setFont(f);
}

std::string TKLabel4d::Caption() const { return sj::fromQ(text_); }

void TKLabel4d::setCaption(const std::string& text) { setText(sj::toQ(text)); }

void TKLabel4d::setText(const QString& text) {
  text_ = text;
  update();
}

void TKLabel4d::setColor(TColor c) {
  color_ = c;
  update();
}

void TKLabel4d::setZuraV(int v) {
  zuraV_ = v;
  update();
}

void TKLabel4d::setFontColor(TColor c) {
  fontColor_ = c;
  update();
}

void TKLabel4d::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ColorToQ(color_));
  p.setFont(font());
  PaintShadowText(p, rect(), zuraV_, text_, ColorToQ(fontColor_));
}
