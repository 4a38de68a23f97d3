// TKMenuF: the main menu, the program's main window. Borderless but sizable
// with a rounded region; the title, date, clock and user-name boxes, the menu
// box with its pop-up sub-menu, the month calendar, the tool buttons and the
// small buttons. Its handlers forward to MenuSub and KMenuSubSub.
#pragma once
#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <string>

class QLabel;
class QSizeGrip;
class QTimer;
class QToolButton;
class TCalendarEx;
class TKBoxMenu;
class TKLabel4d;
class TKbox;
class TPopupPanel;
class TWinPlace;

// The program's own cursors, by the screen slot they stand for: -12 drag
// ("nigiru"), -17 waiting for the data ("hakari"), -9 horizontal size
// ("urKoukan"), -22 size all ("urTv2ed"). Other slots get Qt's arrow.
QCursor ScreenCursor(int Slot);

class TKMenuF : public QWidget {
  Q_OBJECT
 public:
  explicit TKMenuF(QWidget* parent = nullptr);
  ~TKMenuF() override;

  TKBoxMenu* KBoxMenu1;
  TKbox* TaitolKbox;
  TKbox* NowDayKbox;
  TKbox* NowTimeKbox;
  TKbox* UsrNameKbox;
  TKbox* Kbox1;
  TCalendarEx* CalendarEx1;
  TKLabel4d* NowDateLab;
  QToolButton* MonDwndBtn;
  QToolButton* MonUpBtn;
  TPopupPanel* PopupPanel1;
  TKBoxMenu* KBoxMenu2;
  QLabel* SubMenuTaitLb;
  QLabel* SubMenuShut;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;
  QToolButton* SpeedButton3;
  QToolButton* SpeedButton4;
  QToolButton* BColorBtn;
  QToolButton* ScCopyBtn;
  QToolButton* HelpBtn;
  QToolButton* PrinterSetBtn;
  QToolButton* NewUsrBtn;
  QLabel* Image2;
  QTimer* Timer1;
  TWinPlace* WinPlace1;
  QSizeGrip* SizeGrip1;

  // The shown month (year, month, day), first today's.
  int ShownYear = 0, ShownMonth = 0, ShownDay = 0;
  // Today's month record as CalendarInit read it.
  int TodayYear = 0, TodayMonth = 0, TodayDay = 0;
  int LastMinute = -1;            // the minute the clock shows
  QPoint MenuClickPoint;          // the mouse at the last click of the menu box
  bool SubMenuShown = false;
  QImage Background;              // the picture painted behind the boxes

  void SubMenu_Pop(const std::string& Title, const std::string& Items, QPoint P);
  void SubMenuShutClick();
  void KBoxMenu2Call();
  void MFormPush();
  void MFormPop();
  // Loads the background named MBmpName.
  void BackgroundLoad();

  void FormActivate();
  void ScCopyBtnClick();
  void PrinterSetBtnClick();
  void HelpBtnClick();
  void NewUsrBtnClick();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void FormResize();
};
