// TKMenuF: the main menu, the program's main window. Borderless but sizable
// with a rounded region; the title, date, clock and user-name boxes, the menu
// box with its pop-up sub-menu, the month calendar, the tool buttons and the
// small buttons (their pointers and the menu's state are TKMenuHost's). Its
// handlers forward to MenuSub and KMenuSubSub.
#pragma once
#include <QWidget>
#include <string>

#include "planning/mainmenu/KMenuSubSub.h"

class TKMenuF : public QWidget, public TKMenuHost {
  Q_OBJECT
 public:
  explicit TKMenuF(QWidget* parent = nullptr);
  ~TKMenuF() override;

  QWidget* Form() override;
  void SubMenu_Pop(const std::string& Title, const std::string& Items, QPoint P) override;
  void SubMenuShutClick() override;
  void MFormPush() override;
  void MFormPop() override;
  void BackgroundLoad() override;
  void KBoxMenu2Call();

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
