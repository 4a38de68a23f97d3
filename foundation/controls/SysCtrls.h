// Program-wide helpers of the controls: the click deferral that lets a control
// with both a click and a double-click action tell them apart, and the
// replacement hint window (balloon and rounded looks).
#pragma once
#include <QObject>
#include <QWidget>
#include <functional>
#include <stdexcept>

class QTimer;

// --- click deferral ----------------------------------------------------------
// From the control's click handler: remembers the control and, after the
// system's double-click time, calls dblClickHandler (the control's double-click
// handler) unless a real double-click came first. The one timer restarts on
// every call; a click on another control replaces the pending one. A control
// freed before the time runs out is dropped, not called. A click that arrives
// right after a real double-click on the same control (some views report the
// release of the second press as a click) does not arm it again.
void SingleClickDefer(QWidget* control, std::function<void()> dblClickHandler);

// At the start of the double-click handler: takes and forgets the pending
// control; true when it was sender (a real double-click: do the double-click
// action), false when the call came from the timer (do the single-click action).
bool IsDoubleClick(const QObject* sender);

// --- hint window ---------------------------------------------------------------

class EHintWindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum THintType { htOwnerDraw, htOwnerDrawTransparent, htBalloon, htRoundRect };

class TCoolHint;

// The hint window used while a TCoolHint is active.
class THintWindowHelper : public QWidget {
  Q_OBJECT
 public:
  explicit THintWindowHelper(TCoolHint* owner);

  // Places and shows the hint for text at rect (screen coordinates): the rect
  // is first adjusted by the hint type (or by OnActivate).
  void ActivateHint(QRect rect, const QString& text);
  // The size a hint for text asks for before ActivateHint adjusts it. The
  // balloon writes its text in the middle two thirds, so it asks for more.
  QSize CalcHintSize(const QString& text) const;
  QString hintText() const { return text_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  TCoolHint* owner_;
  QString text_;
};

// At most one exists in the program; CoolHint() gives it.
class TCoolHint : public QObject {
  Q_OBJECT
 public:
  // Throws EHintWindowError "Only single component allowed" when one exists.
  explicit TCoolHint(QObject* parent = nullptr);
  ~TCoolHint() override;

  bool Active() const { return active_; }
  void setActive(bool on);
  THintType HintType() const { return hintType_; }
  void setHintType(THintType t) { hintType_ = t; }

  // May change the hint rectangle before it is shown (owner-draw types).
  std::function<void(QRect& rect)> OnActivate;
  // Paints the hint window (owner-draw types); without it the platform look.
  std::function<void(QPainter& p, const QRect& client, const QString& text)> OnPaint;

  THintWindowHelper* HintWindow() const { return window_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  bool active_ = false;
  THintType hintType_ = htOwnerDraw;
  THintWindowHelper* window_ = nullptr;
  QTimer* hideTimer_ = nullptr;
};

// The one hint component alive, or null.
TCoolHint* CoolHint();
