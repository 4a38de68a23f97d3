/*
 * Builds the splash dialog by hand and runs it in two phases. ShowModalEntry goes through the
 * dialog service to SPelusysPresent, which runs exec() until OK swaps the button for the progress
 * frame and ends the modal loop. After that SplashShow keeps the window visible and painted while
 * the caller works without an event loop. The constructor must create all widgets before
 * FormCreate fills in the title.
 */
#include "planning/SPelusys.h"

#include "foundation/basic/Dialogs.h"
#include "foundation/controls/KLabel3d.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/text/QtSjis.h"
#include "planning/ActNow.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Draws the icon in code: a 60-pixel disc, the 64-pixel square less 2 on each side, with a white
// character centred on it. The fill comes first because a new QPixmap holds undefined pixels.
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

// The flags leave a title bar without a close button, but Escape still rejects the dialog, which
// ShowModalEntry reports as Cancel.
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
  auto* maker = new TKLabel3d(Panel1);
  maker->setObjectName(QStringLiteral("Label3"));
  maker->setCaption("Morvane");
  maker->setZuraV(2);
  // Blue is FF, green 80 and red 00, so the text is a bright blue.
  maker->setFontColor(0xFF8000);  // 0xBBGGRR
  QFont makerFont = maker->font();  // sized in pixels, as the label keeps it
  makerFont.setPixelSize(24);
  makerFont.setItalic(true);
  maker->setFont(makerFont);
  maker->setFixedHeight(32);
  Label3 = maker;
  FormPrintBtn = new QToolButton(Panel1);
  FormPrintBtn->setObjectName(QStringLiteral("FormPrintBtn"));
  FormPrintBtn->setText(QStringLiteral(u"印刷"));
  FormPrintBtn->setAutoRaise(true);

  // The food table of a new data folder comes from the 2020 composition
  // table, whose licence asks for its source wherever the data is shipped.
  SourceLabel = new QLabel(QStringLiteral(u"食品成分表の出典: 日本食品標準成分表2020年版（八訂）（文部科学省）"), Panel1);
  SourceLabel->setObjectName(QStringLiteral("SourceLabel"));
  SourceLabel->setWordWrap(true);
  QFont small = SourceLabel->font();
  // Two points smaller but never below 7: 10 gives 8, while 8 gives 7.
  small.setPointSize(std::max(7, small.pointSize() - 2));
  SourceLabel->setFont(small);

  auto* titles = new QVBoxLayout;
  titles->addWidget(Label1);
  titles->addWidget(Label2);
  titles->addWidget(Label3);
  titles->addWidget(SourceLabel);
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
  // ActNowPanel has no layout, so the button is placed by hand and shares the area with the
  // progress frame.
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

// Also stores the title in the shared programPaths(), so it is set once the splash has been
// constructed.
void TSPelusysF::FormCreate() {
  programPaths().AppTitle = "献立Ortalin";
  Label1->setText(sj::toQ(programPaths().AppTitle));
}

// The base class handles the activation first; only then is the splash repainted.
bool TSPelusysF::event(QEvent* e) {
  const bool r = QDialog::event(e);
  if (e->type() == QEvent::WindowActivate) FormActivate();
  return r;
}

void TSPelusysF::FormActivate() { SplashShow(); }

void TSPelusysF::OkBtnClick() {
  OkBtn->setVisible(false);
  TActNowFm1->FmOpen(0, 100, TAlign::alClient, false, "初期設定中！");
  // done() ends exec() and also hides the dialog, so SplashShow has to bring it back for the
  // progress to be seen.
  done(QDialog::Accepted);
}

void TSPelusysF::FormPrintBtnClick() { PrnFormPrint(this); }

void TSPelusysF::SplashShow() {
  show();
  // repaint() draws at once, where update() would wait for an event loop that may not be running.
  repaint();
}

int TSPelusysF::ShowModalEntry() {
  Dialogs::Request r;
  r.caption = sj::fromQ(windowTitle());
  return SPelusysForm.ask(r, this).code;
}

Dialogs::Answer SPelusysPresent(const Dialogs::Request& r) {
  Dialogs::Answer a;
  // The pointer form of any_cast yields null on a type mismatch instead of throwing, so wrong or
  // empty args answer Cancel without showing anything.
  auto* const* form = std::any_cast<TSPelusysF*>(&r.args);
  a.code = form && *form && (*form)->exec() == QDialog::Accepted ? Dialogs::Ok : Dialogs::Cancel;
  return a;
}
