/*
 * Shows a rounded, frameless message box and returns which button closed it. The three entry
 * routines fill one set of arguments, askMesSelect describes the call to the dialog service, and
 * Present builds a fresh box, prepares it and runs it. The box starts at full size with all its
 * parts; Prepare hides what the variant lacks and shrinks the height without ever putting it back,
 * so a box serves one call. relayout then shares out the remaining space according to which parts
 * are hidden.
 */
#include "foundation/dialogs/PMesSelect.h"
#include "foundation/seams/Screens.h"

#include "foundation/controls/PColor.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/QtSjis.h"
#include "foundation/basic/PbasicGui.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace {

constexpr int kButtonBarHeight = 52;
constexpr int kButtonY = 10;
constexpr int kButtonW = 110;
constexpr int kButtonH = 32;
constexpr int kOkLeft = 40;
constexpr int kYesLeft = 190;
constexpr int kNoLeft = 340;
constexpr int kMemoScrollLines = 6;  // more lines than this get a scroll bar

const QColor kBack(0x10, 0x20, 0x50);
const QColor kFrame(0xE0, 0x20, 0x20);

// Message texts keep CR LF; the label wants plain line feeds.
QString messageText(const std::string& msg) { return sj::toQ(msg).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// Sets both pairs of palette roles, because the dialog and its labels draw with Window and
// WindowText, the memo with Base and Text.
void colourise(QWidget* w, QColor back, QColor fore) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, back);
  pal.setColor(QPalette::WindowText, fore);
  pal.setColor(QPalette::Base, back);
  pal.setColor(QPalette::Text, fore);
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

}  // namespace

int MesLineCount(const std::string& msg) {
  // Starts at 1, so an empty text is one line; "A", CR LF, CR LF, "B" gives 3. A lone line feed is
  // not counted.
  int n = 1;
  for (std::size_t p = msg.find("\r\n"); p != std::string::npos; p = msg.find("\r\n", p + 2)) ++n;
  return n;
}

QRegion MesSelectRegion(const QSize& size) {
  QPainterPath path;
  path.addRoundedRect(QRectF(0, 0, size.width(), size.height()), 20, 20);
  return QRegion(path.toFillPolygon().toPolygon());
}

void PaintMesSelectFrame(QWidget* box) {
  QPainter p(box);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kFrame, 4));
  p.setBrush(Qt::NoBrush);
  // A pen 4 wide, centred 2 inside the edge, reaches exactly to the edge, and radius 18 is the
  // mask's 20 less those 2, so the line follows the cut corners.
  p.drawRoundedRect(QRectF(2, 2, box->width() - 4, box->height() - 4), 18, 18);
}

TPMesSelectF::TPMesSelectF(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName("PMesSelectF");
  setWindowOpacity(240 / 255.0);
  colourise(this, kBack, Qt::white);

  Icon = new QLabel(this);
  Icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
  Taitol = new QLabel(this);
  Taitol->setObjectName("Taitol");
  QFont tf;
  tf.setFamilies({QStringLiteral(u"ＭＳ 明朝"), QStringLiteral("Noto Serif CJK JP"), QStringLiteral("Noto Sans CJK JP")});
  tf.setPixelSize(19);
  tf.setBold(true);
  tf.setItalic(true);
  Taitol->setFont(tf);
  Taitol->setWordWrap(true);
  Taitol->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  QPalette lp = Taitol->palette();
  lp.setColor(QPalette::WindowText, ColorToQ(0x00FF00));  // lime
  Taitol->setPalette(lp);

  ComBox = new QComboBox(this);
  ComBox->setObjectName("ComBox");
  ComBox->setMaxVisibleItems(20);
  // activated fires for the user's choice alone, not for the items Prepare adds.
  connect(ComBox, &QComboBox::activated, this, &TPMesSelectF::ComBoxSelect);

  CkPanel = new QWidget(this);
  CkPanel->setObjectName("CkPanel");
  ShokiMesCk1 = new QCheckBox(QStringLiteral(u"このﾒｯｾ-ｼﾞを次回から表示しない。"), CkPanel);
  ShokiMesCk1->setObjectName("ShokiMesCk1");
  ShokiMesCk1->setGeometry(40, 6, 420, 22);
  QPalette cp = ShokiMesCk1->palette();
  cp.setColor(QPalette::WindowText, Qt::white);
  cp.setColor(QPalette::Base, Qt::white);
  cp.setColor(QPalette::Text, Qt::black);
  cp.setColor(QPalette::Window, QColor(0x30, 0x40, 0x70));
  ShokiMesCk1->setPalette(cp);
  connect(ShokiMesCk1, &QCheckBox::clicked, this, &TPMesSelectF::ShokiMesCk1Click);

  CmPanel = new QWidget(this);
  CmPanel->setObjectName("CmPanel");
  Memo1 = new QPlainTextEdit(CmPanel);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setGeometry(24, 4, kWidth - 48, 68);
  // ColorToQ takes red from the low byte, so 0x00FFFF has full red and green and no blue.
  colourise(Memo1, QColor(0x08, 0x10, 0x30), ColorToQ(0x00FFFF));  // yellow text
  HelpBtn = new QPushButton(QStringLiteral("Help"), CmPanel);
  HelpBtn->setObjectName("HelpBtn");
  HelpBtn->setGeometry(24, 76, 70, 24);
  connect(HelpBtn, &QPushButton::clicked, this, &TPMesSelectF::HelpBtnClick);
  HelpLabel = new QLabel(QStringLiteral(u"より詳しい情報が、Helpﾎﾞﾀﾝで表示されます。"), CmPanel);
  HelpLabel->setGeometry(104, 76, kWidth - 128, 24);

  ButtonBar = new QWidget(this);
  OkBtn = new QPushButton(QStringLiteral(u"はい(&Y)"), ButtonBar);
  OkBtn->setObjectName("OkBtn");
  OkBtn->setDefault(true);
  OkBtn->setGeometry(kOkLeft, kButtonY, kButtonW, kButtonH);
  YesBtn = new QPushButton(QStringLiteral(u"はい(&Y)"), ButtonBar);
  YesBtn->setObjectName("YesBtn");
  YesBtn->setGeometry(kYesLeft, kButtonY, kButtonW, kButtonH);
  NoBtn = new QPushButton(QStringLiteral(u"いいえ(&N)"), ButtonBar);
  NoBtn->setObjectName("NoBtn");
  NoBtn->setGeometry(kNoLeft, kButtonY, kButtonW, kButtonH);
  connect(OkBtn, &QPushButton::clicked, this, [this] { done(Dialogs::Ok); });
  connect(YesBtn, &QPushButton::clicked, this, [this] { done(Dialogs::Yes); });
  connect(NoBtn, &QPushButton::clicked, this, [this] { done(Dialogs::No); });

  // The full height, from which Prepare subtracts. The position is worked out from it too, and
  // shrinking later keeps the top edge where it is.
  setFixedSize(kWidth, kHeight);
  if (const QScreen* s = QGuiApplication::primaryScreen())
    move(s->geometry().center() - QPoint(kWidth / 2, kHeight / 2));
}

void TPMesSelectF::shrinkBy(int pixels) { setFixedSize(width(), height() - pixels); }

// Heights by variant: a memo box with check box and memo keeps 311; without both it is 311 - 33 -
// 105 = 173, as are list boxes and plain ones of three lines or more; a shorter plain message
// gives 173 - 30 = 143. An empty OK or Yes caption hides its button, while showNo and noCaption
// count in the memo variant only.
void TPMesSelectF::Prepare(const MesSelectArgs& a) {
  using V = MesSelectArgs::Variant;
  cursorBtn_ = a.cursorBtn;
  helpKey_ = a.helpKey;
  if (a.variant == V::Memo) {
    ComBox->hide();
    if (!a.showCheck) {
      CkPanel->hide();
      shrinkBy(kCkPanelHeight);
    }
    if (a.hasMemo) {
      Memo1->setVerticalScrollBarPolicy(static_cast<int>(a.memoLines.size()) > kMemoScrollLines
                                            ? Qt::ScrollBarAlwaysOn
                                            : Qt::ScrollBarAlwaysOff);
      QStringList lines;
      for (const std::string& l : a.memoLines) lines << sj::toQ(l);
      Memo1->setPlainText(lines.join(u'\n'));
    } else {
      CmPanel->hide();
      shrinkBy(kCmPanelHeight);
    }
    QFont f = Taitol->font();
    // Size 0 keeps the constructor's 19 pixels, but the colour is applied in any case, so 0 gives
    // black text.
    if (a.fontSize > 0) f.setPointSize(a.fontSize);
    Taitol->setFont(f);
    QPalette lp = Taitol->palette();
    lp.setColor(QPalette::WindowText, ColorToQ(static_cast<TColor>(a.fontColor)));
    Taitol->setPalette(lp);
    Taitol->setText(messageText(a.msg));
    OkBtn->setText(sj::toQ(a.okCaption));
    OkBtn->setVisible(!a.okCaption.empty());
    YesBtn->setText(sj::toQ(a.yesCaption));
    YesBtn->setVisible(!a.yesCaption.empty());
    // Without a Yes button, No moves from x 340 to 190 + 40 = 230, nearer to OK.
    if (a.yesCaption.empty()) NoBtn->move(YesBtn->x() + 40, NoBtn->y());
    if (!a.noCaption.empty()) NoBtn->setText(sj::toQ(a.noCaption));
    NoBtn->setVisible(a.showNo);
  } else {
    CkPanel->hide();
    CmPanel->hide();
    shrinkBy(kCkPanelHeight + kCmPanelHeight);
    const bool list = a.variant == V::List;
    ComBox->setVisible(list);
    if (list) {
      cursorBtn_ = 1;
      for (const std::string& item : a.items) ComBox->addItem(sj::toQ(item));
    } else if (MesLineCount(a.msg) < 3) {
      shrinkBy(kShortMessageShrink);
    }
    Taitol->setText(messageText(a.msg));
    OkBtn->setText(sj::toQ(a.okCaption));
    YesBtn->setText(sj::toQ(a.yesCaption));
    YesBtn->setVisible(!list && a.showYes);
    OkBtn->setVisible(!a.okCaption.empty());
    if (a.yesCaption.empty()) {
      YesBtn->hide();
      NoBtn->move(YesBtn->x() + 20, NoBtn->y());
    }
  }
  relayout();
}

// The check panel is placed from the top, buttons and memo from the bottom, and the message gets
// what is left. In a list box 173 high, bottom is 121, the list sits at 121 - 34 = 87 and the
// message is 121 - 12 - 34 = 75 high. isHidden is asked rather than isVisible, because Prepare
// calls this before the window is shown, when every child is still invisible.
void TPMesSelectF::relayout() {
  const int w = width(), h = height();
  int top = 0;
  if (!CkPanel->isHidden()) {
    CkPanel->setGeometry(0, 0, w, kCkPanelHeight);
    top = kCkPanelHeight;
  }
  int bottom = h - kButtonBarHeight;
  ButtonBar->setGeometry(0, bottom, w, kButtonBarHeight);
  if (!CmPanel->isHidden()) {
    bottom -= kCmPanelHeight;
    CmPanel->setGeometry(0, bottom, w, kCmPanelHeight);
  }
  const int comboH = ComBox->isHidden() ? 0 : 34;
  Icon->setGeometry(24, top + 14, 32, 32);
  Taitol->setGeometry(72, top + 8, w - 72 - 28, std::max(20, bottom - top - 12 - comboH));
  if (comboH) ComBox->setGeometry(72, bottom - comboH, 320, 26);
}

void TPMesSelectF::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  relayout();
  setMask(MesSelectRegion(size()));
}

// A list box puts focus and cursor on the list and opens it; cursorBtn_ has no say there.
// Otherwise the focus goes to OK where that is shown, while cursorBtn_ picks only the target of
// the cursor.
void TPMesSelectF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  setMask(MesSelectRegion(size()));
  if (!ComBox->isHidden()) {
    ComBox->setFocus();
    CursorToControl(ComBox, 1);
    // Dropped down once the window is up, so that the list opens over it.
    QTimer::singleShot(0, ComBox, [c = ComBox] {
      // The box may have been closed by the time this runs. ComBox, as the timer's context, also
      // drops the call once the list is deleted.
      if (c->isVisible()) c->showPopup();
    });
    return;
  }
  if (OkBtn->isVisible()) OkBtn->setFocus();
  QWidget* target = cursorBtn_ == -1 ? static_cast<QWidget*>(HelpBtn)
                    : cursorBtn_ == 0 ? static_cast<QWidget*>(OkBtn)
                    : cursorBtn_ == 3 ? static_cast<QWidget*>(NoBtn)
                                      : static_cast<QWidget*>(YesBtn);
  // A button this box does not show leaves the cursor where it is.
  if (target->isVisible()) CursorToControl(target, 1);
}

void TPMesSelectF::paintEvent(QPaintEvent* e) {
  QDialog::paintEvent(e);
  PaintMesSelectFrame(this);
}

void TPMesSelectF::reject() { done(Dialogs::No); }

void TPMesSelectF::HelpBtnClick() {
  screens::messageHelp(helpKey_);
}

void TPMesSelectF::ShokiMesCk1Click() { userSettings().MesNoShowAgain = ShokiMesCk1->isChecked(); }

void TPMesSelectF::ComBoxSelect() {
  if (OkBtn->isVisible()) CursorToControl(OkBtn, 1);
}

Dialogs::Answer TPMesSelectF::Run() {
  Dialogs::Answer a;
  a.code = exec();
  if (a.code != Dialogs::Ok && a.code != Dialogs::Yes) a.code = Dialogs::No;
  a.checked = ShokiMesCk1->isChecked();
  // exec has already closed the box here, so isVisible would be false for the list in every
  // variant; isHidden still tells whether Prepare left it in.
  if (!ComBox->isHidden()) {
    a.index = ComBox->currentIndex();
    a.text = sj::fromQ(ComBox->currentText());
  }
  return a;
}

// Arguments of another type, or none, give a plain box with the request's text, an OK button and
// the No button that the plain variant leaves shown. fallback is declared outside the if because
// args still points to it in Prepare.
Dialogs::Answer TPMesSelectF::Present(const Dialogs::Request& r) {
  const auto* args = std::any_cast<MesSelectArgs>(&r.args);
  MesSelectArgs fallback;
  if (!args) {
    fallback.msg = r.text;
    fallback.okCaption = "OK";
    fallback.yesCaption = "";
    args = &fallback;
  }
  TPMesSelectF f(DialogOwner());
  f.Prepare(*args);
  return f.Run();
}

// ---------------------------------------------------------------- entries

namespace {

// Repeats text, items and buttons in the request's own fields beside the full arguments. The
// button bits are worked out from the same captions and flags that Prepare uses, so the two have
// to change together.
Dialogs::Answer askMesSelect(const MesSelectArgs& a) {
  Dialogs::Request r;
  r.kind = Dialogs::Kind::Message;
  r.name = "PMesSelectF";
  r.type = Dialogs::MsgType::Confirmation;
  r.text = a.msg;
  r.items = a.items;
  unsigned buttons = 0;
  if (!a.okCaption.empty()) buttons |= Dialogs::BtnOk;
  if (a.variant != MesSelectArgs::Variant::List && a.showYes && !a.yesCaption.empty()) buttons |= Dialogs::BtnYes;
  if (a.showNo) buttons |= Dialogs::BtnNo;
  r.buttons = buttons;
  r.args = a;
  return Dialogs::ask(r);
}

}  // namespace

int ShowMesSelect(const std::string& Msg, const std::string& OkCaption, const std::string& YesCaption,
                  bool ShowYes, int CursorBtn) {
  MesSelectArgs a;
  a.msg = Msg;
  a.okCaption = OkCaption;
  a.yesCaption = YesCaption;
  a.showYes = ShowYes;
  a.cursorBtn = CursorBtn;
  return askMesSelect(a).code;
}

void ShowMesSelectList(const std::string& Msg, const std::string& OkCaption, const std::vector<std::string>& Items,
                       std::string& Choice) {
  MesSelectArgs a;
  a.variant = MesSelectArgs::Variant::List;
  a.msg = Msg;
  a.okCaption = OkCaption;
  a.showYes = false;
  a.items = Items;
  a.cursorBtn = 1;
  const Dialogs::Answer ans = askMesSelect(a);
  // Cleared before the answer is examined, so closing with anything but OK leaves it empty.
  Choice.clear();
  if (ans.code != Dialogs::Ok) return;
  // An answer carrying only an index is looked up in Items; -1, the index of an empty list, fails
  // the range test.
  if (!ans.text.empty()) Choice = ans.text;
  else if (ans.index >= 0 && ans.index < static_cast<int>(Items.size())) Choice = Items[ans.index];
}

int ShowMesSelectMemo(const std::string& Msg, const std::string& OkCaption, const std::string& YesCaption,
                      const std::string& NoCaption, const std::string& HelpKey,
                      const std::vector<std::string>* MemoLines, int CursorBtn, int FontSize, int FontColor,
                      bool ShowNo, bool ShowCheck) {
  MesSelectArgs a;
  a.variant = MesSelectArgs::Variant::Memo;
  a.msg = Msg;
  a.okCaption = OkCaption;
  a.yesCaption = YesCaption;
  a.noCaption = NoCaption;
  a.helpKey = HelpKey;
  // hasMemo tells null from an empty list: an empty list still shows the memo panel, with the Help
  // button in it, and null hides both.
  a.hasMemo = MemoLines != nullptr;
  if (MemoLines) a.memoLines = *MemoLines;
  a.cursorBtn = CursorBtn;
  a.fontSize = FontSize;
  a.fontColor = FontColor;
  a.showNo = ShowNo;
  a.showCheck = ShowCheck;
  const Dialogs::Answer ans = askMesSelect(a);
  // Written only if the check box was offered; otherwise the unchecked answer of a box without it
  // would clear the setting.
  if (ShowCheck) userSettings().MesNoShowAgain = ans.checked;
  return ans.code;
}
