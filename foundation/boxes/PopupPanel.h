// TPopupPanel: a panel that shows itself as a borderless window of its own at
// a point on the screen (the main menu's sub-menu) and goes away again when
// that window loses the activation or ClosePopup runs.
#pragma once
#include <QFrame>
#include <QPointer>
#include <string>

#include "foundation/controls/PColor.h"

class TPopupOwnerGuard;

class TPopupPanel : public QFrame {
  Q_OBJECT
 public:
  explicit TPopupPanel(QWidget* parent = nullptr);
  ~TPopupPanel() override;

  // Shows the panel in its pop-up window with the window's top-left corner at
  // (X, Y) in screen co-ordinates. A window already up is reused and moved.
  // The window's life is tied to the panel's owner (its parent when it
  // popped up): when the owner is destroyed while the pop-up is up, the window
  // and the panel in it go with it.
  void Popup(int X, int Y);
  // Takes the pop-up down (when one is up); Reason is not used.
  void ClosePopup(int Reason = 0);

  bool Shown() const { return shown_; }
  // Called by the pop-up window while it is destroyed.
  void FormGone(QWidget* form);
  // The pop-up window while one exists (tests and the owner look at it).
  QWidget* PopupForm() const { return form_; }

  TColor Color() const { return color_; }
  void setColor(TColor c);
  const std::string& Caption() const { return caption_; }  // CP932, drawn centred
  void setCaption(const std::string& text);

 signals:
  // The pop-up window went away; sender is that window (released soon after).
  void OnExit(QObject* sender);
  void OnResize();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // The pop-up window lost the activation.
  void FormDeactivate(QObject* sender);
  // Takes the panel out of the pop-up window and releases the window.
  void releaseForm();
  // Lets go of the owner's guard of the window (the window goes another way).
  void dropGuard();

  QPointer<QWidget> form_;
  QPointer<TPopupOwnerGuard> guard_;
  QPointer<QWidget> home_;  // where the panel lives while no pop-up is up
  bool shown_ = false;
  bool releasing_ = false;
  TColor color_;
  std::string caption_;
};
