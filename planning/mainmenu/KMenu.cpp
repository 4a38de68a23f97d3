/*
 * Builds the main menu window in code and turns its mouse, paint and window events into calls of
 * the menu logic. The constructor stores the controls in the pointers inherited from TKMenuHost,
 * so the free functions of MenuSub and KMenuSubSub can work on them without knowing this class. A
 * click in the menu box passes through KBoxMenu1Call and SubMenuListSet and comes back to
 * SubMenu_Pop; a click in the list shown there goes through KBoxMenu2Call to SubMenuCall. The
 * clock timer is stopped and restarted by the logic through MFormPush and MFormPop.
 */
#include "planning/mainmenu/KMenu.h"

#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/boxes/CalEx.h"
#include "foundation/boxes/KGraphics.h"
#include "foundation/boxes/PopupPanel.h"
#include "foundation/controls/KLabel4d.h"
#include "foundation/controls/NewCtrls.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/text/QtSjis.h"
#include "planning/mainmenu/KMenuSubSub.h"
#include "planning/mainmenu/MenuSub.h"
#include "planning/mainmenu/PSmenuPal.h"
#include "platform/Text.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSizeGrip>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace {

// The size is in pixels, not points, so the text keeps its proportion to the fixed pixel
// rectangles of the design.
QFont gothic(int pixels, bool bold, bool italic) {
  QFont f(QStringLiteral(u"ＭＳ ゴシック"));
  f.setPixelSize(pixels);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

// A caption box of the design: fill, bevel, caption offsets and font.
TKbox* captionBox(QWidget* parent, const char* name, TColor fill, TBrushStyle style, TColor fontColor, int pixels,
                  QRect at) {
  auto* b = new TKbox(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setBrush({fill, style});
  b->setbColor(fill);
  b->setBoxPushPop(TKboxType::Pop);
  b->setBoxHenWid(3);
  b->setFont(gothic(pixels, true, false));
  b->setFontColor(fontColor);
  b->setCapX(12);
  // Centres one line of text, a pixel high of the middle: the title box gives (56 - 26) / 2 - 1 =
  // 14, the clock box (26 - 16) / 2 - 1 = 4. The lower bound of 2 keeps the text off the top edge
  // in a low box.
  b->setCapY(std::max(2, (at.height() - pixels) / 2 - 1));
  b->setGeometry(at);
  return b;
}

QToolButton* toolButton(QWidget* parent, const char* name, const char16_t* text, const char16_t* hint, QRect at) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(QString::fromUtf16(text));
  b->setToolTip(QString::fromUtf16(hint));
  b->setAutoRaise(false);
  b->setGeometry(at);
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

// The close mark of the sub-menu.
QPixmap closeMark() {
  // The same 18 x 18 as the label SubMenuShut that shows it; a change of one needs the other.
  QPixmap p(18, 18);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setBrush(QColor(0xC0, 0x40, 0x40));
  g.setPen(QPen(Qt::white, 1));
  g.drawEllipse(1, 1, 16, 16);
  g.setPen(QPen(Qt::white, 2));
  g.drawLine(6, 6, 12, 12);
  g.drawLine(12, 6, 6, 12);
  return p;
}

// The home-page picture: a small house.
QPixmap homeMark() {
  QPixmap p(40, 32);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(0x40, 0x20, 0x00), 1.5));
  g.setBrush(QColor(0xE0, 0x50, 0x30));
  g.drawPolygon(QPolygon({QPoint(4, 15), QPoint(20, 3), QPoint(36, 15)}));
  g.setBrush(QColor(0xFF, 0xF0, 0xC8));
  g.drawRect(9, 15, 22, 14);
  g.setBrush(QColor(0x60, 0x90, 0xD0));
  g.drawRect(17, 20, 7, 9);
  return p;
}

}  // namespace

// Without a frame the window system offers no title bar or border, so event() supplies the moving
// and SizeGrip1 the sizing.
TKMenuF::TKMenuF(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("KMenuF"));
  setWindowTitle(QStringLiteral("MainMenu"));
  resize(673, 402);
  setFont(gothic(14, true, false));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ColorToQ(0xC0C0C0));
  pal.setColor(QPalette::WindowText, Qt::white);
  setPalette(pal);

  TaitolKbox = captionBox(this, "TaitolKbox", 0x800000, TBrushStyle::bsSolid, 0x00FFFF, 26, {16, 14, 392, 56});
  NowDayKbox = captionBox(this, "NowDayKbox", 0x804000, TBrushStyle::bsSolid, 0xFFFFFF, 16, {424, 14, 232, 28});
  NowDayKbox->setToolTip(QStringLiteral(u"ｶﾚﾝﾀﾞ-を今日の日付に戻します。"));
  NowDayKbox->setCursor(Qt::PointingHandCursor);
  NowTimeKbox = captionBox(this, "NowTimeKbox", 0x804000, TBrushStyle::bsSolid, 0xFFFFFF, 16, {424, 44, 232, 26});
  UsrNameKbox = captionBox(this, "UsrNameKbox", 0x408000, TBrushStyle::bsSolid, 0xFFFFFF, 15, {16, 312, 262, 30});

  KBoxMenu1 = new TKBoxMenu(this);
  KBoxMenu1->setObjectName(QStringLiteral("KBoxMenu1"));
  // The positions carry meaning: SubMenuListSet and SubMenuCall test for 0 and 1, and
  // KBoxMenu1Call takes the last item as the end of the program. A new item belongs before the
  // last one and needs its own branch in both.
  KBoxMenu1->setItems({"献立  作成", "ﾏｽﾀ- 管理", "終     了"});
  KBoxMenu1->setBrush({0xFF0000, TBrushStyle::bsVertical});
  KBoxMenu1->setColorKbox(0xFF0000);
  KBoxMenu1->setFont(gothic(21, false, true));
  KBoxMenu1->setFontColor(0xFFFFFF);
  KBoxMenu1->setBoxPushPop(TKboxType::Pop);
  KBoxMenu1->setBoxHenWid(4);
  KBoxMenu1->setBoxStH(2);
  KBoxMenu1->setBoxTextX(40);
  KBoxMenu1->setMenuCol(1);
  KBoxMenu1->setMenuMkType(true);
  KBoxMenu1->setGeometry(16, 84, 262, 218);
  KBoxMenu1->setCursor(Qt::PointingHandCursor);

  // Made before the month label, the month buttons and the calendar that lie inside it: later
  // siblings stack above earlier ones.
  Kbox1 = new TKbox(this);
  Kbox1->setObjectName(QStringLiteral("Kbox1"));
  Kbox1->setBrush({0xE0E0E0, TBrushStyle::bsClear});
  Kbox1->setTrnsparent(true);
  Kbox1->setBoxPushPop(TKboxType::Grp);
  Kbox1->setGeometry(292, 80, 364, 262);
  NowDateLab = new TKLabel4d(this);
  NowDateLab->setObjectName(QStringLiteral("NowDateLab"));
  NowDateLab->setZuraV(4);
  NowDateLab->setFont(gothic(20, true, false));
  NowDateLab->setFontColor(0xFFFFFF);
  NowDateLab->setColor(0x804000);
  NowDateLab->setGeometry(306, 88, 200, 30);
  MonDwndBtn = toolButton(this, "MonDwndBtn", u"＜", u"前の月", {560, 90, 40, 26});
  MonUpBtn = toolButton(this, "MonUpBtn", u"＞", u"次の月", {604, 90, 40, 26});
  CalendarEx1 = new TCalendarEx(this);
  CalendarEx1->setObjectName(QStringLiteral("CalendarEx1"));
  CalendarEx1->setToolTip(QStringLiteral(u"ﾀﾞﾌﾞﾙｸﾘｯｸで，週間献立表に入ります。"));
  CalendarEx1->SetWeekdayColor(0x400000);
  CalendarEx1->SetSaturdayColor(0xFF0080);
  CalendarEx1->SetNeighborDayColor(0x008000);
  CalendarEx1->SetAutoEquinox(true);
  CalendarEx1->SetAutoHoliday(true);
  CalendarEx1->setFont(gothic(11, false, true));
  CalendarEx1->setGeometry(302, 122, 344, 210);

  PopupPanel1 = new TPopupPanel(this);
  PopupPanel1->setObjectName(QStringLiteral("PopupPanel1"));
  PopupPanel1->setColor(0xFF8080);
  PopupPanel1->setToolTip(QStringLiteral(u"閉じる"));
  // A starting size that follows the sum in SubMenu_Pop: 30 + 112 + 8 = 150 high, and 8 + 220 + 8
  // = 236 wide. The heights are worked out anew for each list.
  PopupPanel1->resize(236, 150);
  PopupPanel1->hide();
  SubMenuTaitLb = new QLabel(PopupPanel1);
  SubMenuTaitLb->setObjectName(QStringLiteral("SubMenuTaitLb"));
  SubMenuTaitLb->setGeometry(10, 6, 190, 22);
  SubMenuTaitLb->setFont(gothic(15, true, false));
  SubMenuShut = new QLabel(PopupPanel1);
  SubMenuShut->setObjectName(QStringLiteral("SubMenuShut"));
  SubMenuShut->setPixmap(closeMark());
  SubMenuShut->setGeometry(210, 6, 18, 18);
  SubMenuShut->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so the clicks on this mark and on Image2 are picked up in
  // eventFilter.
  SubMenuShut->installEventFilter(this);
  // Gets no colours here: SubMenuColorSet, first run from KMenuInit, copies the brush and font
  // colours of KBoxMenu1.
  KBoxMenu2 = new TKBoxMenu(PopupPanel1);
  KBoxMenu2->setObjectName(QStringLiteral("KBoxMenu2"));
  KBoxMenu2->setBoxPushPop(TKboxType::Grp);
  KBoxMenu2->setBoxHenWid(2);
  KBoxMenu2->setBoxTextX(16);
  KBoxMenu2->setFont(gothic(15, true, false));
  KBoxMenu2->setMenuMkType(true);
  KBoxMenu2->setMenuMk(-1);
  KBoxMenu2->setGeometry(8, 30, 220, 112);
  KBoxMenu2->setCursor(Qt::PointingHandCursor);

  SpeedButton1 = toolButton(this, "SpeedButton1", u"献立\n取込", u"献立ｲﾝﾎﾟ-ﾄ", {16, 352, 56, 40});
  SpeedButton2 = toolButton(this, "SpeedButton2", u"Moj\n取込", u"Mojｲﾝﾎﾟ-ﾄ", {76, 352, 56, 40});
  SpeedButton3 = toolButton(this, "SpeedButton3", u"ﾊﾞｯｸ\nｱｯﾌﾟ", u"転ばぬ先のﾊﾞｯｸｱｯﾌﾟ", {136, 352, 56, 40});
  SpeedButton4 = toolButton(this, "SpeedButton4", u"食品\n順位", u"栄養素別に含有量の多い食品のリストを作成",
                            {196, 352, 56, 40});
  QToolButton* tools[] = {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4};
  // The place in the array decides the action, since SButtonCall switches on i + 1: 1 and 2
  // import, 3 runs the backup, 4 opens the food ranking. The lambda holds i by value because it
  // runs long after this loop has ended.
  for (int i = 0; i < 4; ++i) {
    tools[i]->setProperty("Tag", i + 1);
    tools[i]->setFont(gothic(11, true, false));
    connect(tools[i], &QToolButton::clicked, this, [this, i] { SButtonCall(*this, i + 1); });
  }
  BColorBtn = toolButton(this, "BColorBtn", u"色", u"ﾒﾆｭ-画面変更", {292, 352, 36, 40});
  ScCopyBtn = toolButton(this, "ScCopyBtn", u"印", u"ｺﾋﾟ-印刷", {332, 352, 36, 40});
  HelpBtn = toolButton(this, "HelpBtn", u"?", u"Help", {372, 352, 36, 40});
  PrinterSetBtn = toolButton(this, "PrinterSetBtn", u"ﾌﾟﾘﾝﾀ", u"ﾌﾟﾘﾝﾀ-設定", {412, 352, 52, 40});
  NewUsrBtn = toolButton(this, "NewUsrBtn", u"初めての方へ", u"献立Ortalinを使用される初めて方へ",
                         {468, 352, 130, 40});
  for (QToolButton* b : {BColorBtn, ScCopyBtn, HelpBtn, PrinterSetBtn, NewUsrBtn}) b->setFont(gothic(12, true, false));
  Image2 = new QLabel(this);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setToolTip(QStringLiteral("MyHomePage"));
  Image2->setPixmap(homeMark());
  Image2->setGeometry(608, 356, 40, 32);
  Image2->setCursor(Qt::PointingHandCursor);
  Image2->installEventFilter(this);

  SizeGrip1 = new QSizeGrip(this);
  SizeGrip1->resize(14, 14);

  Timer1 = new QTimer(this);
  // Four ticks a second keep the change of minute prompt, and they cost little: Timer1Timer
  // returns at once while the minute equals LastMinute.
  Timer1->setInterval(250);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(*this); });

  connect(KBoxMenu1, &TKBoxMenu::OnClick, this, [this] { KBoxMenu1Call(*this); });
  connect(KBoxMenu2, &TKBoxMenu::OnClick, this, &TKMenuF::KBoxMenu2Call);
  connect(NowDayKbox, &TKbox::OnClick, this, [this] { CalendarToday(*this); });
  connect(MonDwndBtn, &QToolButton::clicked, this, [this] { MonthDown(*this); });
  connect(MonUpBtn, &QToolButton::clicked, this, [this] { MonthUp(*this); });
  CalendarEx1->OnDblClick = [this](TStringGrid*) { CalendarWeekCall(*this); };
  connect(BColorBtn, &QToolButton::clicked, this, [this] { MenuPalCall(*this); });
  connect(ScCopyBtn, &QToolButton::clicked, this, &TKMenuF::ScCopyBtnClick);
  connect(PrinterSetBtn, &QToolButton::clicked, this, &TKMenuF::PrinterSetBtnClick);
  connect(HelpBtn, &QToolButton::clicked, this, &TKMenuF::HelpBtnClick);
  connect(NewUsrBtn, &QToolButton::clicked, this, &TKMenuF::NewUsrBtnClick);
  // An exit reported by the panel itself also clears the flag that SubMenu_Pop set.
  connect(PopupPanel1, &TPopupPanel::OnExit, this, [this] { SubMenuShown = false; });

  // FormCreate: the placement first, then the menu's own start.
  if (const QScreen* s = QGuiApplication::primaryScreen())
    move(s->availableGeometry().center() - rect().center());
  WinPlace1 = new TWinPlace(this);
  WinPlace1->setKeyName(QStringLiteral("Software\\Quillora\\Project1"));
  WinPlace1->Restore();
  // Must follow the creation of the controls, as it sets captions, moves the pop-up panel and
  // fills the calendar. It calls Form and BackgroundLoad while the constructor still runs, so
  // overrides in a class derived from this one would not be reached.
  KMenuInit(*this, "ORTALIN.HLP");
  Timer1->start();
}

TKMenuF::~TKMenuF() = default;

// Items is one comma-separated string, so an item's text cannot itself contain a comma. P is in
// screen co-ordinates.
void TKMenuF::SubMenu_Pop(const std::string& Title, const std::string& Items, QPoint P) {
  SubMenuShown = true;
  SubMenuTaitLb->setText(sj::toQ(Title));
  std::vector<std::string> items;
  for (std::string_view item : txt::split(Items, ',')) items.emplace_back(item);
  KBoxMenu2->setItems(items);
  KBoxMenu2->setMenuMk(-1);
  const int rows = static_cast<int>(items.size());
  // 30 pixels a row plus 12 over: the two planning items give 72 and a panel of 30 + 72 + 8 = 110,
  // the five masters 162 and 200.
  KBoxMenu2->resize(KBoxMenu2->width(), 12 + rows * 30);
  PopupPanel1->resize(PopupPanel1->width(), KBoxMenu2->y() + KBoxMenu2->height() + 8);
  PopupPanel1->Popup(P.x(), P.y());
  CursorToControl(SubMenuShut, 1);
}

// MenuClickPoint was recorded by KBoxMenu1Call before the list came up, so the pointer returns to
// the item that was clicked.
void TKMenuF::SubMenuShutClick() {
  PopupPanel1->ClosePopup();
  SubMenuShown = false;
  CursorNearPoint(MenuClickPoint);
}

// Relies on KBoxMenu1 still holding the item whose list is shown. The fourth entry of the masters
// gives the pair (1, 3), which opens showKonDayMaster. The pointer's place is read first, because
// the screen opened in between may leave it elsewhere.
void TKMenuF::KBoxMenu2Call() {
  const QPoint mouse = QCursor::pos();
  SubMenuCall(KBoxMenu1->MenuN(), KBoxMenu2->MenuN());
  CursorNearPoint(mouse);
}

void TKMenuF::MFormPush() { Timer1->stop(); }
// The calls are not counted: one start undoes any number of stops. A minute that passed meanwhile
// shows at the next tick, as it differs from LastMinute.
void TKMenuF::MFormPop() { Timer1->start(); }

// MBmpName must be set before the call, as MenuPalCall does. A null picture is allowed; paintEvent
// then draws nothing.
void TKMenuF::BackgroundLoad() {
  Background = MenuBackgroundPicture(mainMenuLook().MBmpName);
  update();
}

QWidget* TKMenuF::Form() { return this; }

// Runs at each activation of the window, so a user name or access code changed in another screen
// is taken up on the return.
void TKMenuF::FormActivate() { KMenuActivate(*this); }

void TKMenuF::ScCopyBtnClick() { PrnFormPrint(this); }

void TKMenuF::PrinterSetBtnClick() {
  Dialogs::Request r;
  r.kind = Dialogs::Kind::Print;
  r.name = "PrinterSetupDialog1";
  Dialogs::ask(r);
}

void TKMenuF::HelpBtnClick() { ShowHelpKey("献立作成Ortalinについて"); }
void TKMenuF::NewUsrBtnClick() { ShowHelpKey("ステップガイド"); }

void TKMenuF::paintEvent(QPaintEvent*) {
  if (isMinimized()) return;
  QPainter p(this);
  // Without a picture the grey of the window palette, which Qt has already filled in, stays.
  if (Background.isNull()) return;
  if (mainMenuLook().MBmpStrech) PaintStretchedBackground(this, p, Background);
  else PaintTiledBackground(this, p, Background, Background.size());
}

// The region and the grip depend on the size and are set anew each time; at 673 x 402 the grip
// goes to (655, 384). Qt holds back the event of a hidden window's resize until it is shown, so
// the constructor's early resize does not get here before the controls exist.
void TKMenuF::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  MenuFormRegionSet(this);
  SizeGrip1->move(width() - SizeGrip1->width() - 4, height() - SizeGrip1->height() - 4);
  FormResize();
}

void TKMenuF::FormResize() {
  SubMenuColorSet(*this);
  // Repaints the whole window, not just the newly uncovered strip, because a stretched picture
  // changes everywhere with the size.
  update();
}

// Both the confirmed end in KBoxMenu1Call and the restore in BackupCall arrive here through
// close(). The placement is saved first, while the window is still up.
void TKMenuF::closeEvent(QCloseEvent* e) {
  WinPlace1->Save();
  if (PopupPanel1->Shown()) PopupPanel1->ClosePopup();
  Timer1->stop();
  QWidget::closeEvent(e);
}

bool TKMenuF::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) FormActivate();
  // The window has no frame: it moves when dragged by its background.
  if (e->type() == QEvent::MouseButtonPress) {
    // Presses that a child control accepts do not arrive here. windowHandle() is null until the
    // native window exists, hence the test.
    auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() == Qt::LeftButton && windowHandle()) windowHandle()->startSystemMove();
  }
  return QWidget::event(e);
}

bool TKMenuF::eventFilter(QObject* watched, QEvent* e) {
  // The picture's press is its own: it must not move the window.
  if (watched == Image2 && e->type() == QEvent::MouseButtonPress) return true;
  // The type is tested before the cast, since the filter sees events of other kinds too. The
  // action waits for the release, and the event then goes on to the label.
  if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    if (watched == SubMenuShut) SubMenuShutClick();
    else if (watched == Image2) HomePageCall(*this);
  }
  return QWidget::eventFilter(watched, e);
}
