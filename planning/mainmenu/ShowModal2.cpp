/*
 * Shows a coloured question box with OK and an optional NO button and reports which was pressed.
 * ShowModal2Call packs the question into a request for the form entry; ShowModal2PresentIn picks
 * or makes the box, lets Prepare dress it, runs it modally and returns the answer. One box may
 * serve several questions, so Prepare has to run before each showing.
 */
#include "planning/mainmenu/ShowModal2.h"

#include "foundation/basic/Dialogs.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/text/QtSjis.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace {

struct TKindColor {
  int kind;
  TColor color;
};
constexpr TKindColor kKindColors[] = {{1, 0xFFE1E1}, {2, 0xFFFFF7}, {3, 0xFFDFFF}, {4, 0xFFDFFF}, {5, 0xBDBDFF}};
constexpr TColor kCream = 0xF0FBFF;

}  // namespace

TColor ShowModal2Color(int kind) {
  for (const TKindColor& k : kKindColors)
    if (k.kind == kind) return k.color;
  return kCream;
}

TShowModal2F::TShowModal2F(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ShowModal2F"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFont(QFont(QStringLiteral(u"ＭＳ Ｐゴシック")));
  setAutoFillBackground(true);
  ClientPanel = new QWidget(this);
  Label1 = new QLabel(ClientPanel);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setWordWrap(true);
  QFont lf(QStringLiteral(u"ＭＳ Ｐ明朝"));
  lf.setPixelSize(15);
  Label1->setFont(lf);
  Label1->setAttribute(Qt::WA_TranslucentBackground);
  auto* cl = new QVBoxLayout(ClientPanel);
  cl->addWidget(Label1);
  BottomPanel = new QWidget(this);
  OkBtn = new QPushButton(QStringLiteral("OK"), BottomPanel);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  OkBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("NO"), BottomPanel);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  auto* bl = new QHBoxLayout(BottomPanel);
  bl->addStretch(1);
  bl->addWidget(OkBtn);
  bl->addWidget(CancelBtn);
  bl->addStretch(1);
  auto* main = new QVBoxLayout(this);
  main->addWidget(ClientPanel, 1);
  main->addWidget(BottomPanel);
  setMinimumSize(322, 140);
  connect(OkBtn, &QPushButton::clicked, this, [this] { done(Dialogs::Ok); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { done(Dialogs::Cancel); });
}

// Writes colour, text and NO button anew on each call, so nothing of an earlier question stays
// behind in a reused box. Kind 5 shows NO even when showNo is false.
void TShowModal2F::Prepare(const std::string& msg, int kind, bool showNo) {
  color_ = ShowModal2Color(kind);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ColorToQ(color_));
  setPalette(pal);
  setWindowTitle(QStringLiteral("確認.Check"));
  Label1->setText(sj::toQ(msg));
  CancelBtn->setVisible(showNo || kind == 5);
  adjustSize();
}

int ShowModal2Call(TShowModal2F* Form, const std::string& Msg, int Kind, bool ShowNo) {
  Dialogs::Request r;
  r.caption = "確認.Check";
  r.text = Msg;
  // The same rule as in Prepare decides on NO; change both together, or the request names other
  // buttons than the box shows.
  r.buttons = (ShowNo || Kind == 5) ? (Dialogs::BtnOk | Dialogs::BtnCancel) : Dialogs::BtnOk;
  return ShowModal2Form.ask(r, TShowModal2Args{Form, Kind, ShowNo}).code == Dialogs::Ok ? 1 : 2;
}

Dialogs::Answer ShowModal2PresentIn(const Dialogs::Request& r, TShowModal2F* Resident) {
  const auto* args = std::any_cast<TShowModal2Args>(&r.args);
  // A request without these arguments falls back to kind 0, which gives the cream colour and no NO
  // button.
  TShowModal2Args a = args ? *args : TShowModal2Args{};
  std::unique_ptr<TShowModal2F> own;
  TShowModal2F* form = a.form ? a.form : Resident;
  if (!form) {
    own = std::make_unique<TShowModal2F>();
    form = own.get();
  }
  // Taken before the box opens, because the timer below moves the cursor to OK; CursorNearPoint
  // needs the old place afterwards.
  const QPoint mouse = QCursor::pos();
  form->Prepare(r.text, a.kind, a.showNo);
  // Once the box stands where it is shown: before that "OK" is not there yet.
  QTimer::singleShot(0, form, [form] { CursorToControl(form->OkBtn, 1); });
  Dialogs::Answer answer;
  // Any result but Dialogs::Ok counts as Cancel, so leaving with Escape answers like NO.
  answer.code = form->exec() == Dialogs::Ok ? Dialogs::Ok : Dialogs::Cancel;
  CursorNearPoint(mouse);
  return answer;
}

Dialogs::Answer ShowModal2Present(const Dialogs::Request& r) { return ShowModal2PresentIn(r, nullptr); }
