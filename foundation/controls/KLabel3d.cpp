#include "foundation/controls/KLabel3d.h"

#include "foundation/text/QtSjis.h"

#include <QPainter>

void PaintShadowText(QPainter& p, const QRect& client, int zuraV, const QString& text, const QColor& color) {
  const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;
  // The font height is the character height, as the label's size asks for;
  // the line of a CJK font reaches well above its characters, so the text is
  // raised by that gap to put the characters (not the line) at the top.
  const QFontMetrics fm(p.font());
  const int glyphTop = -fm.tightBoundingRect(QStringLiteral(u"国")).top();
  const int gap = std::max(0, fm.ascent() - glyphTop - 1);
  QRect r = client.adjusted(zuraV, zuraV - gap, -zuraV, -zuraV).translated(zuraV, zuraV);
  p.setPen(Qt::black);
  p.drawText(r, flags, text);
  r.translate(-zuraV, -zuraV);
  p.setPen(color);
  p.drawText(r, flags, text);
}

TKLabel3d::TKLabel3d(QWidget* parent) : QLabel(parent) {
  resize(94, 24);
  QFont f = font();
  f.setPixelSize(height() - 2);
  setFont(f);
  setFontColor(0xFFFFFF);
}

std::string TKLabel3d::Caption() const { return sj::fromQ(text()); }

void TKLabel3d::setCaption(const std::string& text) { setText(sj::toQ(text)); }

void TKLabel3d::setZuraV(int v) {
  zuraV_ = v;
  update();
}

TColor TKLabel3d::FontColor() const { return ColorFromQ(palette().color(QPalette::WindowText)); }

void TKLabel3d::setFontColor(TColor c) {
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, ColorToQ(c));
  setPalette(pal);
}

void TKLabel3d::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font());
  PaintShadowText(p, contentsRect(), zuraV_, text(), palette().color(QPalette::WindowText));
}
