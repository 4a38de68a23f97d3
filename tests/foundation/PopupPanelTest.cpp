/*
 * Follows a panel that lives hidden on its owner form and moves into a frameless window of its own
 * while it is popped up. Popup creates or reuses that window, and ClosePopup or a loss of
 * activation hands the panel back to its owner and emits OnExit once. The window is released by a
 * deferred delete, so the tests send those posted events themselves before they check that it is
 * gone. Guarded pointers show which of window, panel and contents still exist after each step.
 */
#include "foundation/boxes/PopupPanel.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The form owns the panel as its child, so nothing here deletes it. The guarded pointer turns null
// if the panel is destroyed, which lets one test delete it early and others check that it
// survived.
struct Owner {
  Owner() {
    form.resize(400, 300);
    panel = new TPopupPanel(&form);
    panel->resize(120, 80);
    new QLabel(QStringLiteral("項目"), panel);
    form.show();
  }
  QWidget form;
  QPointer<TPopupPanel> panel;
};

}  // namespace

TEST(PopupPanel, HiddenUntilItPopsUpAtTheGivenPoint) {
  Owner o;
  EXPECT_FALSE(o.panel->isVisible());
  EXPECT_FALSE(o.panel->Shown());
  EXPECT_EQ(o.panel->PopupForm(), nullptr);

  o.panel->Popup(300, 200);
  QWidget* form = o.panel->PopupForm();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(o.panel->Shown());
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->isWindow());
  EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(form->pos(), QPoint(300, 200));
  EXPECT_EQ(form->size(), QSize(120, 80));
  // The panel itself is reparented into the window at its origin; it is not copied. Code that
  // looks for it under the owner form will not find it while it is up.
  EXPECT_EQ(o.panel->parentWidget(), form);
  EXPECT_EQ(o.panel->pos(), QPoint(0, 0));
  EXPECT_TRUE(o.panel->isVisible());

  o.panel->resize(150, 90);  // the window follows the panel's size
  EXPECT_EQ(form->size(), QSize(150, 90));
}

TEST(PopupPanel, PoppingUpTwiceReusesTheWindowAndClosingKeepsThePanel) {
  Owner o;
  QSignalSpy exits(o.panel.data(), &TPopupPanel::OnExit);
  o.panel->Popup(300, 200);
  QPointer<QWidget> first = o.panel->PopupForm();
  o.panel->Popup(320, 240);
  EXPECT_EQ(o.panel->PopupForm(), first.data());
  EXPECT_EQ(first->pos(), QPoint(320, 240));
  // Moving a popup that is already up is not an exit, so a listener is not told that the popup
  // closed.
  EXPECT_EQ(exits.count(), 0);

  o.panel->ClosePopup(0);
  EXPECT_FALSE(o.panel->Shown());
  EXPECT_EQ(o.panel->PopupForm(), nullptr);
  ASSERT_EQ(exits.count(), 1);
  // Has to come before the deferred delete is sent: the signal carries the window, and the guarded
  // pointer turns null once the window is destroyed.
  EXPECT_EQ(exits.at(0).at(0).value<QObject*>(), first.data());
  // No event loop runs here, so the pending delete would otherwise wait and the next check would
  // still find the window.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  ASSERT_FALSE(o.panel.isNull());
  EXPECT_EQ(o.panel->parentWidget(), &o.form);
  EXPECT_FALSE(o.panel->isVisible());

  o.panel->ClosePopup(0);  // nothing up: no second exit
  EXPECT_EQ(exits.count(), 1);

  o.panel->Popup(10, 20);
  ASSERT_NE(o.panel->PopupForm(), nullptr);
  EXPECT_EQ(o.panel->PopupForm()->pos(), QPoint(10, 20));
  o.panel->ClosePopup(0);
  EXPECT_EQ(exits.count(), 2);
}

TEST(PopupPanel, LosingTheActivationTakesThePopupDownOnce) {
  Owner o;
  QSignalSpy exits(o.panel.data(), &TPopupPanel::OnExit);
  o.panel->Popup(300, 200);
  QPointer<QWidget> form = o.panel->PopupForm();
  QEvent deactivate(QEvent::WindowDeactivate);
  // Sent straight to the window, so this path is covered even on a platform that does not activate
  // windows.
  QApplication::sendEvent(form, &deactivate);
  // Taking the popup down can itself cause further deactivation, and the count of 1 shows that
  // closing is not entered twice.
  EXPECT_EQ(exits.count(), 1);
  EXPECT_FALSE(o.panel->Shown());
  EXPECT_EQ(o.panel->PopupForm(), nullptr);
  EXPECT_EQ(o.panel->parentWidget(), &o.form);
  // The released window going away deactivates nothing more.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(form.isNull());
  EXPECT_EQ(exits.count(), 1);
  ASSERT_FALSE(o.panel.isNull());

  // And it pops up again, at a new point.
  o.panel->Popup(50, 60);
  ASSERT_NE(o.panel->PopupForm(), nullptr);
  EXPECT_EQ(o.panel->PopupForm()->pos(), QPoint(50, 60));
  EXPECT_TRUE(o.panel->isVisible());
}

TEST(PopupPanel, AnotherWindowTakingTheActivationClosesThePopup) {
  Owner o;
  QSignalSpy exits(o.panel.data(), &TPopupPanel::OnExit);
  o.panel->Popup(300, 200);
  QWidget* form = o.panel->PopupForm();
  form->activateWindow();
  // Some platforms do not grant activation; without it the loss of activation cannot be produced,
  // so the test is skipped and not failed.
  if (!QTest::qWaitForWindowActive(form, 1000)) GTEST_SKIP() << "this platform does not activate windows";
  o.form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&o.form, 1000));
  EXPECT_EQ(exits.count(), 1);
  EXPECT_FALSE(o.panel->Shown());
}

TEST(PopupPanel, DestroyingThePanelWhileUpLeavesNothingBehind) {
  Owner o;
  o.panel->Popup(300, 200);
  QPointer<QWidget> form = o.panel->PopupForm();
  // The panel is a child of the popup window at this moment. Deleting it must take the window
  // along, or an empty frameless window would remain; the owner form is destroyed later, at the
  // end of the scope.
  delete o.panel.data();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(form.isNull());
}

// The window's life is tied to the panel's owner: when the owning form goes while the
// pop-up is up, the window, the panel and what the panel holds go with it, and
// no window stays on the screen.
TEST(PopupPanel, DestroyingTheOwnerWhileUpTakesWindowAndPanelAlong) {
  struct Step {
    const char* what;
    bool popTwice;
    bool closeFirst;
  };
  // The third case closes in between, so the panel has been back on its owner and its second
  // window must be tied to that owner again.
  constexpr Step kSteps[] = {{"up once", false, false}, {"up twice", true, false}, {"up, down, up", true, true}};
  for (const Step& s : kSteps) {
    auto* owner = new QWidget;
    owner->resize(400, 300);
    QPointer<TPopupPanel> panel = new TPopupPanel(owner);
    panel->resize(120, 80);
    QPointer<QLabel> label = new QLabel(QStringLiteral("項目"), panel);
    owner->show();
    panel->Popup(300, 200);
    // The order matters: closing comes before the second Popup, so that "up, down, up" gets a new
    // window while "up twice" reuses the first.
    if (s.closeFirst) panel->ClosePopup(0);
    if (s.popTwice) panel->Popup(310, 210);
    QPointer<QWidget> form = panel->PopupForm();
    // Without a window at this point the null check after the delete would pass and prove nothing.
    ASSERT_FALSE(form.isNull()) << s.what;
    delete owner;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull()) << s.what;
    EXPECT_TRUE(panel.isNull()) << s.what;
    EXPECT_TRUE(label.isNull()) << s.what;
    // Looks at the application's whole list of windows, so a stray one that none of the guarded
    // pointers refers to is caught as well.
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible()) << s.what;
  }
}
