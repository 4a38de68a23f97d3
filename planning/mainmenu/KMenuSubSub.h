// The sub-menu of the main menu: its lists by menu item, behind the access
// check for the masters, and what each of its items opens. Here too: the
// main menu as its logic sees it (TKMenuHost, which the form TKMenuF is),
// and the entries through which it reaches the screens of other rooms.
#pragma once
#include <QImage>
#include <QPoint>
#include <string>

#include "platform/Clock.h"

class QLabel;
class QSizeGrip;
class QTimer;
class QToolButton;
class QWidget;
class TCalendarEx;
class TKBoxMenu;
class TKLabel4d;
class TKbox;
class TPopupPanel;
class TWinPlace;

// The screens the main menu opens are entries of planning/seams/Screens.h; one not
// installed does nothing.


// --- the main menu as its logic sees it ----------------------------------------------
class TKMenuHost {
 public:
  virtual ~TKMenuHost() = default;

  TKBoxMenu* KBoxMenu1 = nullptr;
  TKbox* TaitolKbox = nullptr;
  TKbox* NowDayKbox = nullptr;
  TKbox* NowTimeKbox = nullptr;
  TKbox* UsrNameKbox = nullptr;
  TKbox* Kbox1 = nullptr;
  TCalendarEx* CalendarEx1 = nullptr;
  TKLabel4d* NowDateLab = nullptr;
  QToolButton* MonDwndBtn = nullptr;
  QToolButton* MonUpBtn = nullptr;
  TPopupPanel* PopupPanel1 = nullptr;
  TKBoxMenu* KBoxMenu2 = nullptr;
  QLabel* SubMenuTaitLb = nullptr;
  QLabel* SubMenuShut = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QToolButton* SpeedButton2 = nullptr;
  QToolButton* SpeedButton3 = nullptr;
  QToolButton* SpeedButton4 = nullptr;
  QToolButton* BColorBtn = nullptr;
  QToolButton* ScCopyBtn = nullptr;
  QToolButton* HelpBtn = nullptr;
  QToolButton* PrinterSetBtn = nullptr;
  QToolButton* NewUsrBtn = nullptr;
  QLabel* Image2 = nullptr;
  QTimer* Timer1 = nullptr;
  TWinPlace* WinPlace1 = nullptr;
  QSizeGrip* SizeGrip1 = nullptr;

  // The shown month (year, month, day), first today's.
  int ShownYear = 0, ShownMonth = 0, ShownDay = 0;
  // Today's month record as CalendarInit read it.
  int TodayYear = 0, TodayMonth = 0, TodayDay = 0;
  int LastMinute = -1;    // the minute of the day the clock shows
  QPoint MenuClickPoint;  // the mouse at the last click of the menu box
  bool SubMenuShown = false;
  QImage Background;      // the picture painted behind the boxes

  virtual QWidget* Form() = 0;
  virtual void SubMenu_Pop(const std::string& Title, const std::string& Items, QPoint P) = 0;
  virtual void SubMenuShutClick() = 0;
  virtual void MFormPush() = 0;  // stops the clock
  virtual void MFormPop() = 0;   // starts it again
  virtual void BackgroundLoad() = 0;  // the picture named MBmpName
};

// The list of item N (0 the planning screens, 1 the masters after the access
// check of level 1); shown at P (screen co-ordinates) under Title. Nothing is
// shown when the check refuses or N has no list.
void SubMenuListSet(TKMenuHost& F, int N, const std::string& Title, QPoint P);
// Opens what the pair (menu item, sub-menu item) stands for; other pairs do nothing.
void SubMenuCall(int Item, int SubItem);
