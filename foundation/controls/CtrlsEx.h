// The program's own edit and tab controls: an edit box with alignment and
// thousands grouping, and tab and page controls whose tabs can stand on any
// side and be painted by their owner.
#pragma once
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <functional>
#include <string>

class QBoxLayout;

// An edit box whose Text can be shown with thousands separators. Tab and Enter
// go on to the form (Enter reaches its default button) without a beep.
class TEditEx : public QLineEdit {
  Q_OBJECT
 public:
  explicit TEditEx(QWidget* parent = nullptr);

  // Alignment: QLineEdit's alignment() / setAlignment(), left by default.
  Qt::Alignment Alignment() const { return alignment(); }

  bool Thousands() const { return thousands_; }
  void setThousands(bool on);

  // The text as the program sees it (CP932): with Thousands on, the shown
  // text without its separators. Writing it shows the text grouped.
  std::string Text() const;
  void SetText(const std::string& text);

  // Regroups the shown text and keeps the caret at the same distance from the
  // end of the text. Runs after every typed character while Thousands is on.
  virtual void FormatThousands();

  // The grouping rule alone: the digits before the decimal point get a ","
  // before every third one from the right; a sign and a fraction stay as they
  // are. "-1234567.891" -> "-1,234,567.891".
  static QString GroupThousands(const QString& plain);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  bool thousands_ = false;
  bool loaded_ = false;
};

enum TTabPositionEx { tpeTop, tpeBottom, tpeLeft, tpeRight };

// Paints a tab's content in place of the caption: (painter, tab index, the
// tab's item rectangle, whether the tab is the selected one).
using TDrawTabEvent = std::function<void(QPainter&, int, const QRect&, bool)>;

// The tab row of both controls. With OwnerDraw the frames come from the style
// and the content of every tab from DrawTab.
class TTabBarEx : public QTabBar {
  Q_OBJECT
 public:
  explicit TTabBarEx(QWidget* parent = nullptr);

  bool OwnerDraw() const { return ownerDraw_; }
  void setOwnerDraw(bool on);
  TDrawTabEvent OnDrawTab;

  // The rectangle handed to DrawTab for tab i: the tab's content area, moved
  // down by 1 and, for the selected tab, right by 2.
  QRect ItemRect(int i) const;

  // Fills the rectangle, then OnDrawTab when assigned, else the caption at 2
  // pixels right of and below the rectangle's corner.
  virtual void DrawTab(QPainter& p, int index, const QRect& r, bool selected);

 protected:
  void paintEvent(QPaintEvent* e) override;
  QSize tabSizeHint(int index) const override;

 private:
  bool ownerDraw_ = false;
};

// A tab row with one client area shared by all tabs.
class TTabControlEx : public QWidget {
  Q_OBJECT
 public:
  explicit TTabControlEx(QWidget* parent = nullptr);

  TTabPositionEx TabPosition() const { return position_; }
  void setTabPosition(TTabPositionEx p);
  bool OwnerDraw() const { return bar_->OwnerDraw(); }
  void setOwnerDraw(bool on) { bar_->setOwnerDraw(on); }
  void setOnDrawTab(TDrawTabEvent f) { bar_->OnDrawTab = std::move(f); }

  int addTab(const QString& caption) { return bar_->addTab(caption); }
  int TabIndex() const { return bar_->currentIndex(); }
  void setTabIndex(int i) { bar_->setCurrentIndex(i); }
  TTabBarEx* tabBar() const { return bar_; }
  QWidget* Client() const { return client_; }

 signals:
  void OnChange(int index);

 private:
  TTabBarEx* bar_;
  QWidget* client_;
  QBoxLayout* box_;
  TTabPositionEx position_ = tpeTop;
};

// Pages with a tab each.
class TPageControlEx : public QTabWidget {
  Q_OBJECT
 public:
  explicit TPageControlEx(QWidget* parent = nullptr);

  TTabPositionEx TabPosition() const { return position_; }
  void setTabPosition(TTabPositionEx p);
  bool OwnerDraw() const { return bar_->OwnerDraw(); }
  void setOwnerDraw(bool on) { bar_->setOwnerDraw(on); }
  void setOnDrawTab(TDrawTabEvent f) { bar_->OnDrawTab = std::move(f); }
  TTabBarEx* tabBarEx() const { return bar_; }

 private:
  TTabBarEx* bar_;
  TTabPositionEx position_ = tpeTop;
};
