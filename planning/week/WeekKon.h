// TWeekKonF (unit WeekKon): the window of the weekly menu table. It hosts the
// frame TWeekFm over its whole client area and carries the menus through
// which the user sends the frame's commands: every item holds its command
// group (its parent's Tag) and its own number (its Tag). Made once at
// start-up; the main menu shows it modally through the two entries below.
#pragma once
#include <QDialog>

#include <string>

#include "platform/Clock.h"

class QAction;
class QMenu;
class QMenuBar;
class TWeekFm;
class TWinPlace;

// One item of the window's menus: its parent's caption and Tag, its own
// caption and Tag, its icon number (-1 none) and hint. Captions are CP932.
struct TWeekMenuItem {
  const char* Parent;
  int Group;
  const char* Caption;  // nullptr: a separator
  int Item;
  int Icon;
  const char* Hint;
};
// MainMenu1 and PopupMenu1 in their order. A parent without items ("ﾍﾙﾌﾟ")
// has one entry with a null caption and Item -1.
extern const TWeekMenuItem WeekMainMenuItems[];
extern const int WeekMainMenuItemCount;
extern const TWeekMenuItem WeekPopupMenuItems[];
extern const int WeekPopupMenuItemCount;

class TWeekKonF : public QDialog {
  Q_OBJECT
 public:
  explicit TWeekKonF(QWidget* parent = nullptr);
  ~TWeekKonF() override;

  void FormCreate();
  void FormActivate();
  void FormResize();
  void FormClose();
  void ComWeek_Call(QAction* Sender);
  void ComWeekKyu(QAction* Sender);
  void ComShokuSH(int Item);
  void PopupMenu1Popup(const QPoint& GlobalPos);
  void TWeekBackDayBtnClick();

  void done(int r) override;

  TWeekFm* TWeek;
  QMenuBar* MainMenu1;
  QMenu* PopupMenu1;
  QAction* LastDateItem;  // "前回編集日" > the date of WeekLastDate
  TWinPlace* WinPlace1;

 protected:
  void showEvent(QShowEvent* e) override;
  bool event(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  void buildMenus();
  bool activating_ = false;
};

// The window made at start-up (null before and after).
extern TWeekKonF* WeekKonF;

// Shows the weekly table modally; it keeps its start day unless an
// activation decides to reload.
void WeekKonShow();
// The same with Date as the first day column: a day equal to the last one
// asked for keeps the grid as it is.
void WeekKonShowAt(sysclock::TDateTime Date);
