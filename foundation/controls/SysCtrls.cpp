/*
 * Tells single clicks from double-clicks and shows tooltips in a window of its own. A click parks
 * its control and handler in one shared record and starts a timer; when the handler runs,
 * IsDoubleClick tells a real double-click from the timeout by whether the control is still parked.
 * TCoolHint filters the application's events, turns a widget's tooltip request into a
 * THintWindowHelper near the cursor, and hides it on a timer or on the next input. The window asks
 * the component for its look at each step, so the component must outlive it.
 */
#include "foundation/controls/SysCtrls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyleOption>
#include <QTimer>
#include <QToolTip>

// ---------------------------------------------------------------- click deferral

namespace {

// One record serves the whole program, so only the latest click can be pending. The QPointers turn
// null when their control is deleted, so a dead control is neither called nor matched.
struct Deferral {
  QPointer<QWidget> pending;
  std::function<void()> handler;
  QTimer* timer = nullptr;
  // The control of the last real double-click, to recognise the click that
  // some views report for the release of its second press.
  QPointer<QObject> lastDouble;
  QElapsedTimer sinceDouble;
};

Deferral& deferral() {
  static Deferral d;
  return d;
}

// The control is forgotten before the handler runs, so that IsDoubleClick inside it finds nothing
// pending, answers false and leads to the single-click action. The handler is moved out first
// because a call from it into SingleClickDefer or IsDoubleClick overwrites the stored one.
void deferralTimeout() {
  Deferral& d = deferral();
  d.timer->stop();
  QPointer<QWidget> control = d.pending;
  std::function<void()> handler = std::move(d.handler);
  d.pending = nullptr;
  d.handler = nullptr;
  if (control && handler) handler();
}

}  // namespace

void SingleClickDefer(QWidget* control, std::function<void()> dblClickHandler) {
  if (!control || !dblClickHandler) return;
  Deferral& d = deferral();
  if (d.lastDouble == control && d.sinceDouble.isValid() &&
      d.sinceDouble.elapsed() <= QApplication::doubleClickInterval()) {
    // Forgotten at once, so just one click after a double-click is swallowed and the next one arms
    // the timer as usual.
    d.lastDouble = nullptr;
    return;
  }
  if (!d.timer) {
    d.timer = new QTimer(qApp);
    d.timer->setSingleShot(true);
    QObject::connect(d.timer, &QTimer::timeout, qApp, &deferralTimeout);
  }
  d.pending = control;
  d.handler = std::move(dblClickHandler);
  d.timer->start(QApplication::doubleClickInterval());
}

bool IsDoubleClick(const QObject* sender) {
  Deferral& d = deferral();
  const bool isDouble = sender && d.pending == sender;
  d.pending = nullptr;
  d.handler = nullptr;
  if (isDouble) {
    d.timer->stop();
    d.lastDouble = const_cast<QObject*>(sender);
    d.sinceDouble.start();
  }
  return isDouble;
}

// ---------------------------------------------------------------- hint window

namespace {

// The one hint component alive: its constructor sets it, its destructor
// clears it.
TCoolHint*& liveHint() {
  static TCoolHint* hint = nullptr;
  return hint;
}

constexpr int kHintShowMs = 10000;
}

THintWindowHelper::THintWindowHelper(TCoolHint* owner)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint), owner_(owner) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setPalette(QToolTip::palette());
  setObjectName("THintWindowHelper");
}

// A balloon is centred on the given point and doubled in height to make room for the tail: a text
// of 60 by 14 asks for 114 by 26 and gets a window of 114 by 52, moved 57 to the left. A new size
// leads to resizeEvent, which cuts the outline; update() is needed when only the text differs.
void THintWindowHelper::ActivateHint(QRect rect, const QString& text) {
  text_ = text;
  switch (owner_->HintType()) {
    case htBalloon:
      rect.moveLeft(rect.left() - rect.width() / 2);
      rect.setHeight(rect.height() * 2);
      break;
    case htRoundRect:
      rect.adjust(-2, -1, 2, 1);
      break;
    default:
      if (owner_->OnActivate) owner_->OnActivate(rect);
      break;
  }
  setGeometry(rect);
  show();
  update();
}

QSize THintWindowHelper::CalcHintSize(const QString& text) const {
  const QSize textSize = QFontMetrics(font()).size(0, text);
  // Room enough that the text stays clear of the ellipse's edge.
  if (owner_->HintType() == htBalloon) return {textSize.width() * 3 / 2 + 24, textSize.height() + 12};
  return textSize + QSize(8, 4);
}

namespace {

// The tail (from a third of the width at the top down to half the height and
// across to the middle) united with the ellipse: one outline, whatever the
// direction the two are drawn in.
QPainterPath balloonShape(const QRectF& ellipse, int w, int h) {
  QPainterPath tail;
  tail.addPolygon(QPolygonF({QPointF(w / 3, 0), QPointF(w / 3, h / 2), QPointF(w / 2, h / 2)}));
  tail.closeSubpath();
  QPainterPath body;
  body.addEllipse(ellipse);
  return body.united(tail);
}

}  // namespace

// The mask depends on the size. At a height of 52 the ellipse starts at 13 and the tail reaches
// from 0 down to 26.
void THintWindowHelper::resizeEvent(QResizeEvent*) {
  const int w = width(), h = height();
  QPainterPath shape;
  switch (owner_->HintType()) {
    case htBalloon:
      shape = balloonShape(QRectF(0, h / 4, w, h - h / 4), w, h);
      break;
    case htRoundRect:
      shape.addRoundedRect(QRectF(0, 0, w, h), 6, 6);
      break;
    default:
      // Without this a window last shaped as a balloon would keep that outline.
      clearMask();
      return;
  }
  setMask(QRegion(shape.simplified().toFillPolygon().toPolygon()));
}

void THintWindowHelper::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor back = palette().color(QPalette::ToolTipBase);
  const QColor fore = palette().color(QPalette::ToolTipText);
  const int w = width(), h = height();
  switch (owner_->HintType()) {
    case htBalloon: {
      // The ground first, so that no pixel inside the window's shape stays white.
      p.fillRect(rect(), back);
      p.setRenderHint(QPainter::Antialiasing);
      p.setBrush(back);
      p.setPen(QPen(Qt::black, 1));
      // Half a pixel inwards, so that the outline, one pixel wide, stays inside the window.
      p.drawPath(balloonShape(QRectF(0.5, h / 4 + 0.5, w - 1, h - h / 4 - 1), w, h));
      p.setPen(fore);
      const QRect textRect(w / 6, h * 3 / 8 + 1, w - 2 * (w / 6), h - (h * 3 / 8 + 1));
      p.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, text_);
      break;
    }
    case htRoundRect:
      p.setRenderHint(QPainter::Antialiasing);
      p.setBrush(back);
      p.setPen(QPen(Qt::black, 1));
      p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 6, 6);
      p.setPen(fore);
      p.drawText(rect().adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextSingleLine, text_);
      break;
    default:
      if (owner_->OnPaint) {
        owner_->OnPaint(p, rect(), text_);
      } else {
        QStyleOptionFrame opt;
        opt.initFrom(this);
        style()->drawPrimitive(QStyle::PE_PanelTipLabel, &opt, &p, this);
        p.setPen(fore);
        p.drawText(rect().adjusted(3, 2, -3, -2), Qt::AlignLeft | Qt::AlignVCenter, text_);
      }
      break;
  }
}

TCoolHint* CoolHint() { return liveHint(); }

TCoolHint::TCoolHint(QObject* parent) : QObject(parent) {
  // Thrown before the pointer is taken; the destructor does not run for a half-built object, so
  // the existing component stays registered.
  if (liveHint()) throw EHintWindowError("Only single component allowed");
  liveHint() = this;
  hideTimer_ = new QTimer(this);
  hideTimer_->setSingleShot(true);
  connect(hideTimer_, &QTimer::timeout, this, [this] {
    if (window_) window_->hide();
  });
  setActive(true);
}

TCoolHint::~TCoolHint() {
  setActive(false);
  // The window has no parent widget to delete it.
  delete window_;
  if (liveHint() == this) liveHint() = nullptr;
}

void TCoolHint::setActive(bool on) {
  if (on == active_) return;
  active_ = on;
  if (on) {
    if (!window_) window_ = new THintWindowHelper(this);
    qApp->installEventFilter(this);
  } else {
    qApp->removeEventFilter(this);
    if (window_) window_->hide();
  }
}

bool TCoolHint::eventFilter(QObject* watched, QEvent* e) {
  switch (e->type()) {
    case QEvent::ToolTip: {
      auto* w = qobject_cast<QWidget*>(watched);
      // A widget without a tooltip text of its own, such as a view that gives tips per item, keeps
      // Qt's normal handling.
      if (!w || w->toolTip().isEmpty()) break;
      const auto* he = static_cast<QHelpEvent*>(e);
      const QString text = w->toolTip();
      window_->ActivateHint(QRect(he->globalPos() + QPoint(2, 16), window_->CalcHintSize(text)), text);
      hideTimer_->start(kHintShowMs);
      // Consumed, or Qt would go on to show its own tooltip.
      return true;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::WindowDeactivate:
      if (window_ && window_->isVisible() && watched != window_) window_->hide();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, e);
}
