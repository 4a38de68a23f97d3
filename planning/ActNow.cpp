/*
 * Shows how far a long job has come, in a frame docked to its parent. The job calls FmOpen, then
 * DataInc for each step, then FmClose, which only hides the frame so it can be opened again. Steps
 * are painted directly, without the event loop. A click on the abort button just sets a flag; the
 * job must let events run and read AboutTag() itself.
 */
#include "planning/ActNow.h"

#include "foundation/boxes/KGraphics.h"
#include "foundation/text/QtSjis.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

TActNowFm::TActNowFm(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("TActNowFm"));
  setFrameShape(QFrame::StyledPanel);
  // Without its own background the parent's contents would show through the frame.
  setAutoFillBackground(true);

  Kbox1 = new TKbox(this);
  Kbox1->setObjectName(QStringLiteral("Kbox1"));
  Kbox1->setBoxPushPop(TKboxType::Pop);
  Kbox1->setbColor(0xF0F0F0);
  Kbox1->setColorBtop(0xFFFFFF);
  Kbox1->setColorBbtm(0x808080);
  Kbox1->setMinimumHeight(30);
  QFont f = Kbox1->font();
  f.setPointSize(f.pointSize() + 2);
  f.setBold(true);
  Kbox1->setFont(f);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(32, 32));

  Label1 = new QLabel(QStringLiteral(u"しばらくお待ち下さい"), this);
  Label1->setObjectName(QStringLiteral("Label1"));

  AboutBtn = new QPushButton(QStringLiteral(u"中止"), this);
  AboutBtn->setObjectName(QStringLiteral("AboutBtn"));
  AboutBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setTextVisible(false);

  auto* grid = new QGridLayout(this);
  grid->addWidget(Kbox1, 0, 0, 1, 3);
  grid->addWidget(Image1, 1, 0);
  grid->addWidget(Label1, 1, 1);
  grid->addWidget(AboutBtn, 1, 2);
  // The empty row 2 takes the spare height, which keeps the progress bar at the bottom edge.
  grid->setRowStretch(2, 1);
  grid->addWidget(ProgressBar1, 3, 0, 1, 3);
  grid->setColumnStretch(1, 1);

  connect(AboutBtn, &QPushButton::clicked, this, &TActNowFm::AboutBtnClick);
  // A child gets no event when its parent is resized, so the frame watches the parent given here.
  if (parent) parent->installEventFilter(this);
}

void TActNowFm::FmOpen(int Min, int Max, TAlign Align, bool ShowAbout, const std::string& Caption) {
  // Must be set before PlaceInParent, which reads it.
  align_ = Align;
  PlaceInParent();
  setVisible(true);
  raise();
  // The range comes first, as the bar ignores a value outside it.
  ProgressBar1->setRange(Min, Max);
  ProgressBar1->setValue(Min);
  AboutBtn->setVisible(ShowAbout);
  Kbox1->setCaption(Caption);
  repaint();
  aboutTag_ = 0;
}

void TActNowFm::DataInc(const std::string& Caption, int Position) {
  if (Caption != "=") Kbox1->setCaption(Caption);
  Kbox1->repaint();
  ProgressBar1->setValue(Position);
  ProgressBar1->repaint();
  // Takes the caption from the box, so after "=" listeners get the text still shown.
  emit Progressed(sj::toQ(Kbox1->Caption()), Position);
}

void TActNowFm::FmClose() { setVisible(false); }

void TActNowFm::AboutBtnClick() { aboutTag_ = 1; }

std::string TActNowFm::Caption() const { return Kbox1->Caption(); }

int TActNowFm::Position() const { return ProgressBar1->value(); }

bool TActNowFm::eventFilter(QObject* watched, QEvent* e) {
  if (watched == parent() && e->type() == QEvent::Resize) PlaceInParent();
  return QFrame::eventFilter(watched, e);
}

// The frame keeps to its side of the parent as the parent's size changes; a
// frame without alignment stays where it was put.
void TActNowFm::PlaceInParent() {
  auto* p = parentWidget();
  // Also keeps the frame's geometry untouched when it has no parent.
  if (!p || align_ == TAlign::alNone) return;
  const QRect r = p->rect();
  const QSize hint = sizeHint();
  switch (align_) {
    case TAlign::alClient: setGeometry(r); break;
    case TAlign::alTop: setGeometry(0, 0, r.width(), height() > 0 ? height() : hint.height()); break;
    case TAlign::alBottom: {
      // The frame keeps the height it has and uses the hint only when that is 0: in a parent 300
      // high, a frame of 40 starts at 260.
      const int h = height() > 0 ? height() : hint.height();
      setGeometry(0, r.height() - h, r.width(), h);
      break;
    }
    case TAlign::alLeft: setGeometry(0, 0, width() > 0 ? width() : hint.width(), r.height()); break;
    case TAlign::alRight: {
      const int w = width() > 0 ? width() : hint.width();
      setGeometry(r.width() - w, 0, w, r.height());
      break;
    }
    case TAlign::alNone: break;
  }
}
