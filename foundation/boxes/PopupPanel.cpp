#include "foundation/boxes/PopupPanel.h"

#include "foundation/text/QtSjis.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace {

// The pop-up window: a window of its own (so that it loses the activation to
// any other window, its owner's too), which on its way out first lets the
// panel forget it, so that nothing the dying window sends reaches the panel.
class TPopupForm : public QWidget {
 public:
  explicit TPopupForm(TPopupPanel* panel) : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), panel_(panel) {}
  ~TPopupForm() override {
    if (panel_) panel_->FormGone(this);
  }

 private:
  QPointer<TPopupPanel> panel_;
};

}  // namespace

// A child of the panel's owner that ties the pop-up window's life to the
// owner: when the owner is destroyed, it takes the window (and the panel in
// it) along.
class TPopupOwnerGuard : public QObject {
 public:
  TPopupOwnerGuard(QObject* owner, QWidget* form) : QObject(owner), form_(form) {}
  ~TPopupOwnerGuard() override {
    if (form_) delete form_.data();
  }
  void Forget() { form_ = nullptr; }

 private:
  QPointer<QWidget> form_;
};

TPopupPanel::TPopupPanel(QWidget* parent) : QFrame(parent), home_(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  // Its own font: a change of the parent's font does not reach the panel.
  QFont f = QApplication::font();
  f.setResolveMask(QFont::AllPropertiesResolved);
  setFont(f);
  setColor(ColorFromQ(QApplication::palette().color(QPalette::Button)));
  hide();
}

TPopupPanel::~TPopupPanel() {
  if (form_) {
    // The panel is still inside its pop-up window: the window may only go
    // once the panel has left it, which the destruction of the panel does.
    form_->removeEventFilter(this);
    dropGuard();
    form_->deleteLater();
  }
}

void TPopupPanel::dropGuard() {
  if (!guard_) return;
  guard_->Forget();
  guard_->deleteLater();
  guard_ = nullptr;
}

void TPopupPanel::setColor(TColor c) {
  color_ = c;
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ColorToQ(c));
  setPalette(pal);
  setAutoFillBackground(true);
}

void TPopupPanel::setCaption(const std::string& text) {
  caption_ = text;
  update();
}

void TPopupPanel::Popup(int X, int Y) {
  if (!form_) {
    if (parentWidget()) home_ = parentWidget();
    auto* f = new TPopupForm(this);
    f->setObjectName(objectName() + QStringLiteral("Popup"));
    f->setWindowTitle(QString());
    f->setCursor(Qt::ArrowCursor);
    f->setToolTip(QString());
    f->installEventFilter(this);
    form_ = f;
    if (home_) guard_ = new TPopupOwnerGuard(home_, f);
  }
  form_->setFont(font());
  form_->resize(size());
  form_->move(X, Y);
  if (parentWidget() != form_) setParent(form_);
  move(0, 0);
  show();
  shown_ = true;
  form_->show();
  form_->raise();
  form_->activateWindow();
}

void TPopupPanel::FormGone(QWidget* form) {
  if (form != form_) return;
  form->removeEventFilter(this);
  form_ = nullptr;
  shown_ = false;
  guard_ = nullptr;  // the owner's guard is taking the window down, or is left with nothing to do
}

void TPopupPanel::releaseForm() {
  releasing_ = true;
  QWidget* f = form_;
  form_ = nullptr;
  f->removeEventFilter(this);
  dropGuard();
  // Out of the window first: deleting the window would delete the panel too.
  hide();
  setParent(home_);
  f->hide();
  f->deleteLater();
  releasing_ = false;
}

void TPopupPanel::FormDeactivate(QObject* sender) {
  if (releasing_ || !form_ || sender != form_) return;
  shown_ = false;
  releaseForm();
  emit OnExit(sender);
}

void TPopupPanel::ClosePopup(int) {
  shown_ = false;
  if (!form_ || releasing_) return;
  QWidget* f = form_;
  releaseForm();
  emit OnExit(f);
}

bool TPopupPanel::eventFilter(QObject* watched, QEvent* e) {
  if (watched == form_ && (e->type() == QEvent::WindowDeactivate || e->type() == QEvent::Close)) {
    FormDeactivate(watched);
    return e->type() == QEvent::Close;  // the window is released, not closed
  }
  return QFrame::eventFilter(watched, e);
}

void TPopupPanel::resizeEvent(QResizeEvent* e) {
  if (form_) form_->resize(size());
  QFrame::resizeEvent(e);
  emit OnResize();
}

void TPopupPanel::paintEvent(QPaintEvent* e) {
  QFrame::paintEvent(e);
  if (caption_.empty()) return;
  QPainter p(this);
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(contentsRect(), Qt::AlignCenter, sj::toQ(caption_));
}
