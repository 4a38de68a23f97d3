#include "planning/SPelusys.h"

#include "foundation/Dialogs.h"
#include "foundation/Pbasic.h"
#include "foundation/QtSjis.h"
#include "planning/ActNow.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The maker's label: the caption in black two pixels right of and below,
// then in its colour on top.
class ShadowLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect r = contentsRect().adjusted(0, 0, -2, -2);
    p.setFont(font());
    p.setPen(Qt::black);
    p.drawText(r.translated(2, 2), int(alignment()), text());
    p.setPen(palette().color(foregroundRole()));
    p.drawText(r, int(alignment()), text());
  }
};

QPixmap ProgramPicture() {
  QPixmap pm(64, 64);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0x2e, 0x8b, 0x57));
  p.setPen(Qt::NoPen);
  p.drawEllipse(pm.rect().adjusted(2, 2, -2, -2));
  QFont f = p.font();
  f.setPixelSize(34);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral(u"献"));
  return pm;
}

}  // namespace

TSPelusysF::TSPelusysF(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("TSPelusysF"));
  setWindowTitle(QStringLiteral(u"ﾊﾞｰｼﾞｮﾝ情報"));
  setFixedSize(420, 300);

  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Image1 = new QLabel(Panel1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(ProgramPicture());
  Label1 = new QLabel(Panel1);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont big = Label1->font();
  big.setPointSize(big.pointSize() + 8);
  big.setBold(true);
  Label1->setFont(big);
  Label2 = new QLabel(QStringLiteral("2.4"), Panel1);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label3 = new ShadowLabel(QStringLiteral("Morvane"), Panel1);
  Label3->setObjectName(QStringLiteral("Label3"));
  QFont maker = Label3->font();
  maker.setPointSize(maker.pointSize() + 4);
  maker.setItalic(true);
  Label3->setFont(maker);
  Label3->setMinimumHeight(QFontMetrics(maker).height() + 4);
  QPalette pal = Label3->palette();
  pal.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0xff));
  Label3->setPalette(pal);
  FormPrintBtn = new QToolButton(Panel1);
  FormPrintBtn->setObjectName(QStringLiteral("FormPrintBtn"));
  FormPrintBtn->setText(QStringLiteral(u"印刷"));
  FormPrintBtn->setAutoRaise(true);
  // The form print of the print engine is not part of the program yet.
  FormPrintBtn->setEnabled(false);

  auto* titles = new QVBoxLayout;
  titles->addWidget(Label1);
  titles->addWidget(Label2);
  titles->addWidget(Label3);
  auto* upper = new QHBoxLayout(Panel1);
  upper->addWidget(Image1, 0, Qt::AlignTop);
  upper->addLayout(titles, 1);
  upper->addWidget(FormPrintBtn, 0, Qt::AlignTop);

  ActNowPanel = new QWidget(this);
  ActNowPanel->setObjectName(QStringLiteral("ActNowPanel"));
  ActNowPanel->setMinimumHeight(120);
  OkBtn = new QPushButton(QStringLiteral("OK"), ActNowPanel);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  OkBtn->setDefault(true);
  OkBtn->setAutoDefault(true);
  OkBtn->setGeometry(160, 44, 90, 30);
  TActNowFm1 = new TActNowFm(ActNowPanel);
  TActNowFm1->setObjectName(QStringLiteral("TActNowFm1"));
  TActNowFm1->setVisible(false);

  auto* all = new QVBoxLayout(this);
  all->addWidget(Panel1, 1);
  all->addWidget(ActNowPanel);

  connect(OkBtn, &QPushButton::clicked, this, &TSPelusysF::OkBtnClick);
  connect(FormPrintBtn, &QToolButton::clicked, this, &TSPelusysF::FormPrintBtnClick);
  FormCreate();
}

void TSPelusysF::FormCreate() {
  AppTitle = "献立Ortalin";
  Label1->setText(sj::toQ(AppTitle));
}

bool TSPelusysF::event(QEvent* e) {
  const bool r = QDialog::event(e);
  if (e->type() == QEvent::WindowActivate) FormActivate();
  return r;
}

void TSPelusysF::FormActivate() { SplashShow(); }

void TSPelusysF::OkBtnClick() {
  OkBtn->setVisible(false);
  TActNowFm1->FmOpen(0, 100, TAlign::alClient, false, "初期設定中！");
  done(QDialog::Accepted);
}

void TSPelusysF::FormPrintBtnClick() {}

void TSPelusysF::SplashShow() {
  show();
  repaint();
}

int TSPelusysF::ShowModalEntry() {
  Dialogs::Request r;
  r.kind = Dialogs::Kind::Form;
  r.name = "TSPelusysF";
  r.caption = sj::fromQ(windowTitle());
  r.show = [this] { return exec() == QDialog::Accepted ? int(Dialogs::Ok) : int(Dialogs::Cancel); };
  return Dialogs::ask(r).code;
}
