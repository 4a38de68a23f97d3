/*
 * Builds and drives the raised frame that shows two centred texts and a progress bar beside a
 * drawn picture. A caller opens it, may set a range and step size, steps it as the work goes on,
 * and closes it. The changes go into child widgets, and one repaint of the frame then draws them
 * together. The time of the last such repaint decides whether a step paints at once or leaves its
 * change pending.
 */
#include "foundation/dialogs/Wait_Disp.h"

#include "foundation/controls/PColor.h"
#include "foundation/text/QtSjis.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>

namespace {

// The picture beside the texts: an hourglass.
class WaitPicture : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(10, 8, -10, -8);
    p.setPen(QPen(QColor(0x60, 0x40, 0x20), 3));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.bottomLeft(), r.bottomRight());
    QPolygonF glass;
    // The centre appears twice, so the outline crosses itself there and forms two triangles that
    // meet at a point.
    glass << r.topLeft() + QPointF(3, 3) << r.topRight() + QPointF(-3, 3) << r.center()
          << r.bottomRight() + QPointF(-3, -3) << r.bottomLeft() + QPointF(3, -3) << r.center();
    p.setPen(QPen(QColor(0x30, 0x30, 0x80), 1.5));
    p.setBrush(QColor(0xE8, 0xF0, 0xFF));
    p.drawPolygon(glass);
    QPolygonF sand;
    sand << QPointF(r.center().x() - r.width() / 4, r.bottom() - 3) << QPointF(r.center().x() + r.width() / 4, r.bottom() - 3)
         << QPointF(r.center().x(), r.bottom() - r.height() / 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE0, 0xB0, 0x40));
    p.drawPolygon(sand);
  }
};

}  // namespace

TWait_DispFm::TWait_DispFm(QWidget* parent) : QFrame(parent) {
  setObjectName("Wait_DispFm");
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);
  setFixedSize(254, 111);

  Panel1 = new WaitPicture(this);
  Panel1->setObjectName("Panel1");
  Panel1->setGeometry(4, 4, 56, 78);

  TitlePanel = new QWidget(this);
  TitlePanel->setObjectName("TitlePanel");
  TitlePanel->setGeometry(62, 4, 188, 78);
  Label1 = new QLabel(QStringLiteral(u"しばらくお待ち下さい。"), TitlePanel);
  Label1->setObjectName("Label1");
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setGeometry(0, 10, 188, 28);
  QFont f1;
  f1.setFamilies({QStringLiteral(u"ＭＳ 明朝"), QStringLiteral("Noto Serif CJK JP"), QStringLiteral("Noto Sans CJK JP")});
  f1.setPixelSize(16);
  f1.setBold(true);
  f1.setItalic(true);
  Label1->setFont(f1);
  QPalette p1 = Label1->palette();
  // ColorToQ takes red in the low byte and blue in the high one, so 0x0000FF below is red, not
  // blue.
  p1.setColor(QPalette::WindowText, ColorToQ(0x008000));  // green
  Label1->setPalette(p1);

  Label0 = new QLabel(QStringLiteral(u"作成中！"), TitlePanel);
  Label0->setObjectName("Label0");
  Label0->setAlignment(Qt::AlignCenter);
  Label0->setGeometry(0, 44, 188, 22);
  QFont f0;
  f0.setPixelSize(13);
  Label0->setFont(f0);
  QPalette p0 = Label0->palette();
  p0.setColor(QPalette::WindowText, ColorToQ(0x0000FF));  // red
  Label0->setPalette(p0);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setGeometry(4, 86, 246, 20);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  hide();  // placed on its screen hidden; Disp_Open shows it
}

void TWait_DispFm::Disp_Open(const std::string& Text0, const std::string& Text1) {
  ProgressBar1->setValue(ProgressBar1->minimum());
  if (!Text0.empty()) Label0->setText(sj::toQ(Text0));
  if (!Text1.empty()) Label1->setText(sj::toQ(Text1));
  show();
  raise();
  paintNow();
}

// Replaces the default range of 0 to 100 and the step of 1; a later Disp_Open keeps both and only
// moves the bar back to its minimum.
void TWait_DispFm::Disp_Range(int Min, int Max, int Step) {
  ProgressBar1->setRange(Min, Max);
  step_ = Step;
  barTo(0);
  paintSoon();
}

void TWait_DispFm::Disp_Step(const std::string& Text0, const std::string& Text1) {
  if (!Text0.empty()) Label0->setText(sj::toQ(Text0));
  if (!Text1.empty()) Label1->setText(sj::toQ(Text1));
  // QProgressBar ignores a value above its maximum, so the sum is capped to let the bar fill. With
  // range 0 to 10 and step 4 it goes 4, 8, 10 and stays there.
  barTo(std::min(ProgressBar1->maximum(), ProgressBar1->value() + step_));
  paintSoon();
}

void TWait_DispFm::Disp_Close() {
  // The screen under the frame is painted by the message loop when it runs.
  hide();
}

// The bar repaints itself as its value moves; the frame paints it instead.
void TWait_DispFm::barTo(int Value) {
  // With updates off, setValue cannot repaint the bar at once, which would cost a paint on each
  // step. Turning them on again only queues an update.
  ProgressBar1->setUpdatesEnabled(false);
  ProgressBar1->setValue(Value);
  ProgressBar1->setUpdatesEnabled(true);
}

void TWait_DispFm::paintNow() {
  repaint();
  painted_.start();
}

// The first call paints if the timer never started. After a paint at 0 ms, steps at 20 and 40 ms
// only change the widgets, and one at 55 ms paints the sum of all three.
void TWait_DispFm::paintSoon() {
  if (!isVisible()) return;
  if (!painted_.isValid() || painted_.elapsed() >= kPaintEveryMs) paintNow();
}

void TWait_DispFm::Disp_Init() { Disp_Close(); }
