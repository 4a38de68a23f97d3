/*
 * Asks a yes-or-stop question in a rounded box, optionally with two radio buttons that set the
 * scope of the operation. The entry routines fill the arguments, askConfirm sends them through the
 * dialog service and Present shows a new box. askConfirm then folds button and radio choice into
 * one number: 7 for stop, 6 for yes without the radios, and with them 1 for the first and 6 for
 * the second. Window shape, frame and line count come from the routines of the plain message box.
 */
#include "foundation/dialogs/PMesSelect1.h"

#include "foundation/controls/PColor.h"
#include "foundation/dialogs/PMesSelect.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/text/QtSjis.h"
#include "foundation/basic/PbasicGui.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {
const QColor kBack(0x10, 0x20, 0x50);
// More lines than this, so five or more, switch the message to 11 point in ShowMesSelect1.
constexpr int kBigMessageLines = 4;
}  // namespace

TPMesSelect1F::TPMesSelect1F(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName("PMesSelect1F");
  // Frameless on the screen; the desktop's window list names it.
  setWindowTitle(QStringLiteral(u"確認"));
  setWindowOpacity(240 / 255.0);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kBack);
  pal.setColor(QPalette::WindowText, Qt::white);
  setPalette(pal);
  setAutoFillBackground(true);

  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  QFont f;
  f.setFamilies({QStringLiteral(u"ＭＳ 明朝"), QStringLiteral("Noto Serif CJK JP"), QStringLiteral("Noto Sans CJK JP")});
  f.setPixelSize(17);
  f.setBold(true);
  Label1->setFont(f);
  QPalette lp = Label1->palette();
  lp.setColor(QPalette::WindowText, ColorToQ(0x00FF00));
  Label1->setPalette(lp);

  RadioGroup1 = new QGroupBox(QStringLiteral(u"操作する食種"), this);
  RadioGroup1->setObjectName("RadioGroup1");
  RadioItem0 = new QRadioButton(QStringLiteral(u"一般食のみ"), RadioGroup1);
  RadioItem1 = new QRadioButton(QStringLiteral(u"全食種"), RadioGroup1);
  auto* rl = new QHBoxLayout(RadioGroup1);
  rl->setContentsMargins(8, 2, 8, 2);
  rl->addWidget(RadioItem0);
  rl->addWidget(RadioItem1);
  group_ = new QButtonGroup(this);
  // These ids travel as the answer's index, which askConfirm compares with 1.
  group_->addButton(RadioItem0, 0);
  group_->addButton(RadioItem1, 1);
  RadioItem0->setChecked(true);

  OkBtn = new QPushButton(QStringLiteral(u"はい"), this);
  OkBtn->setObjectName("OkBtn");
  OkBtn->setDefault(true);
  NoBtn = new QPushButton(QStringLiteral(u"中止"), this);
  NoBtn->setObjectName("NoBtn");
  connect(OkBtn, &QPushButton::clicked, this, [this] { done(Dialogs::Yes); });
  connect(NoBtn, &QPushButton::clicked, this, [this] { done(Dialogs::No); });

  setFixedSize(kWidth, 143);
  if (const QScreen* s = QGuiApplication::primaryScreen())
    move(s->geometry().center() - QPoint(kWidth / 2, kHeight / 2));
}

// Empty captions leave the constructor's texts in place. askConfirm repeats the two radio defaults
// in the request, so both places have to carry the same words. Fewer than three lines, that is at
// most one CR LF, take the short height.
void TPMesSelect1F::Prepare(const MesSelect1Args& a) {
  cursorBtn_ = a.cursorBtn;
  Label1->setText(sj::toQ(a.msg).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  RadioGroup1->setVisible(a.showScope);
  if (!a.item0Text.empty()) RadioItem0->setText(sj::toQ(a.item0Text));
  if (!a.item1Text.empty()) RadioItem1->setText(sj::toQ(a.item1Text));
  if (!a.okCaption.empty()) OkBtn->setText(sj::toQ(a.okCaption));
  if (!a.noCaption.empty()) NoBtn->setText(sj::toQ(a.noCaption));
  setFixedSize(kWidth, MesLineCount(a.msg) < 3 ? kShortHeight : kHeight);
  if (a.bigMessageFont) {
    QFont f = Label1->font();
    f.setPointSize(11);
    Label1->setFont(f);
  }
  relayout();
}

// The bottom 54 pixels hold radios and buttons, the message gets the rest. At height 143 the row
// starts at 89 and the label runs from 12 to 85.
void TPMesSelect1F::relayout() {
  const int w = width(), h = height();
  const int rowY = h - 54;
  Label1->setGeometry(28, 12, w - 56, rowY - 16);
  RadioGroup1->setGeometry(24, rowY, 240, 44);
  OkBtn->setGeometry(290, rowY + 10, 90, 30);
  NoBtn->setGeometry(390, rowY + 10, 80, 30);
}

void TPMesSelect1F::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  relayout();
  setMask(MesSelectRegion(size()));
}

void TPMesSelect1F::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  setMask(MesSelectRegion(size()));
  OkBtn->setFocus();
  // Here 0 is the stop button and 1 the yes button; other values leave the cursor alone. The focus
  // is on the yes button in any case.
  if (cursorBtn_ == 0) CursorToControl(NoBtn, 1);
  else if (cursorBtn_ == 1) CursorToControl(OkBtn, 1);
}

void TPMesSelect1F::paintEvent(QPaintEvent* e) {
  QDialog::paintEvent(e);
  PaintMesSelectFrame(this);
}

void TPMesSelect1F::reject() { done(Dialogs::No); }

Dialogs::Answer TPMesSelect1F::Run() {
  Dialogs::Answer a;
  // Folds any other way of closing into No. The index is filled even when the radios are hidden;
  // askConfirm ignores it then.
  a.code = exec() == Dialogs::Yes ? Dialogs::Yes : Dialogs::No;
  a.index = group_->checkedId();
  return a;
}

Dialogs::Answer TPMesSelect1F::Present(const Dialogs::Request& r) {
  MesSelect1Args args;
  if (const auto* given = std::any_cast<MesSelect1Args>(&r.args)) args = *given;
  else args.msg = r.text;
  TPMesSelect1F f(DialogOwner());
  f.Prepare(args);
  return f.Run();
}

namespace {

int askConfirm(const MesSelect1Args& a) {
  Dialogs::Request r;
  r.kind = Dialogs::Kind::Message;
  r.name = "PMesSelect1F";
  r.type = Dialogs::MsgType::Confirmation;
  r.text = a.msg;
  r.buttons = Dialogs::BtnYes | Dialogs::BtnNo;
  if (a.showScope)
    r.items = {a.item0Text.empty() ? std::string("一般食のみ") : a.item0Text,
               a.item1Text.empty() ? std::string("全食種") : a.item1Text};
  r.args = a;
  const Dialogs::Answer ans = Dialogs::ask(r);
  // Only the OK button confirms; whatever else closed the box is the stop answer.
  if (ans.code != Dialogs::Yes) return Dialogs::No;
  if (!a.showScope) return Dialogs::Yes;
  return ans.index == 1 ? 6 : 1;
}

}  // namespace

int ShowMesSelect1(const std::string& Msg, const std::string& Text1, const std::string& Text2, bool ShowScope,
                   int CursorBtn) {
  MesSelect1Args a;
  a.msg = Msg;
  a.showScope = ShowScope;
  a.cursorBtn = CursorBtn;
  // Text1 and Text2 change their role with ShowScope: radio labels with it, button captions
  // without it.
  if (ShowScope) {
    a.item0Text = Text1;
    a.item1Text = Text2;
  } else {
    a.okCaption = Text1;
    a.noCaption = Text2;
  }
  a.bigMessageFont = MesLineCount(Msg) > kBigMessageLines;
  return askConfirm(a);
}

// Always asks for the scope, so the result is 1, 6 or 7. Only the first radio label comes from the
// caller.
int ShowMesSelect1Shoku(const std::string& Msg, const std::string& Item0Text, const std::string& /*Item1Text*/,
                        int CursorBtn) {
  MesSelect1Args a;
  a.msg = Msg;
  a.showScope = true;
  a.item0Text = Item0Text;
  a.cursorBtn = CursorBtn;
  return askConfirm(a);
}
