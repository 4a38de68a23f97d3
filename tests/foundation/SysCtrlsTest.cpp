#include "foundation/controls/SysCtrls.h"

#include <QApplication>
#include <QHelpEvent>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A list with a single-click action and a double-click action, wired the way
// the screens do it.
struct ListForm {
  QWidget form;
  QListWidget* list = new QListWidget(&form);
  int singles = 0;
  int doubles = 0;

  explicit ListForm(int x = 0) {
    form.setGeometry(x, 0, 200, 200);
    list->setGeometry(0, 0, 200, 200);
    list->addItems({"ご飯", "みそ汁", "焼き魚"});
    QObject::connect(list, &QListWidget::itemClicked, list, [this] {
      SingleClickDefer(list, [this] { ListDblClick(list); });
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [this] { ListDblClick(list); });
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
  }
  // Clicks go through the window, as the system delivers them, so that two
  // quick presses become a real double-click (press, release, double, release).
  void click(int row) { QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, posOf(row)); }
  void doubleClick(int row) { QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, {}, posOf(row)); }
  void ListDblClick(QObject* sender) {
    if (IsDoubleClick(sender)) ++doubles;
    else ++singles;
  }
  QPoint posOf(int row) const { return list->viewport()->mapTo(&form, list->visualItemRect(list->item(row)).center()); }
};

void waitPastInterval() { QTest::qWait(QApplication::doubleClickInterval() + 150); }

}  // namespace

TEST(ClickDefer, SingleClickRunsOnceAfterTheDoubleClickTime) {
  ListForm f;
  f.click(0);
  EXPECT_EQ(f.singles, 0);  // not yet: a second click may still come
  waitPastInterval();
  EXPECT_EQ(f.singles, 1);
  EXPECT_EQ(f.doubles, 0);
  waitPastInterval();
  EXPECT_EQ(f.singles, 1);
}

TEST(ClickDefer, DoubleClickRunsOnlyTheDoubleAction) {
  ListForm f;
  f.doubleClick(1);
  EXPECT_EQ(f.doubles, 1);
  waitPastInterval();
  waitPastInterval();
  EXPECT_EQ(f.singles, 0);
  EXPECT_EQ(f.doubles, 1);
  // The next click after the double-click time is an ordinary click again.
  f.click(1);
  waitPastInterval();
  EXPECT_EQ(f.singles, 1);
}

TEST(ClickDefer, StrayClickAfterADoubleClickDoesNotArmIt) {
  ListForm f;
  f.doubleClick(1);
  ASSERT_EQ(f.doubles, 1);
  // A view that reports the release of the second press as one more click.
  emit f.list->itemClicked(f.list->item(1));
  waitPastInterval();
  EXPECT_EQ(f.singles, 0);
}

TEST(ClickDefer, ControlFreedBeforeTheTimerIsDropped) {
  auto f = std::make_unique<ListForm>();
  f->click(0);
  int called = 0;
  {
    auto* other = new QWidget(&f->form);
    SingleClickDefer(other, [&] { ++called; });
    delete other;
  }
  waitPastInterval();
  EXPECT_EQ(called, 0);
  EXPECT_EQ(f->singles, 0);  // replaced by the other control's click, which was dropped
  f->click(0);
  f.reset();
  waitPastInterval();  // the pending list is gone: nothing is called
}

TEST(ClickDefer, ClickOnASecondControlReplacesTheFirst) {
  ListForm a(0), b(300);
  a.click(0);
  b.click(0);
  waitPastInterval();
  EXPECT_EQ(a.singles, 0);
  EXPECT_EQ(b.singles, 1);
}

TEST(CoolHint, OnlyOneMayExist) {
  auto first = std::make_unique<TCoolHint>();
  EXPECT_EQ(CoolHint(), first.get());
  try {
    TCoolHint second;
    FAIL() << "a second hint component was created";
  } catch (const EHintWindowError& e) {
    EXPECT_STREQ(e.what(), "Only single component allowed");
  }
  EXPECT_EQ(CoolHint(), first.get());
  first.reset();
  EXPECT_EQ(CoolHint(), nullptr);
  TCoolHint again;
  EXPECT_TRUE(again.Active());
}

TEST(CoolHint, HintTypesShapeTheActivationRectangle) {
  struct Case {
    THintType type;
    QRect want;
  };
  const QRect base(100, 100, 60, 20);
  const Case cases[] = {
      {htOwnerDraw, base},
      {htOwnerDrawTransparent, QRect(90, 100, 60, 20)},  // OnActivate moves it
      {htBalloon, QRect(70, 100, 60, 40)},
      {htRoundRect, QRect(98, 99, 64, 22)},
  };
  TCoolHint hint;
  for (const Case& c : cases) {
    hint.setHintType(c.type);
    hint.OnActivate = c.type == htOwnerDrawTransparent ? std::function<void(QRect&)>([](QRect& r) { r.translate(-10, 0); })
                                                       : std::function<void(QRect&)>();
    hint.HintWindow()->ActivateHint(base, QStringLiteral(u"ヒント"));
    EXPECT_EQ(hint.HintWindow()->geometry(), c.want) << c.type;
  }
}

TEST(CoolHint, ActiveHintShowsItsOwnWindowForAToolTip) {
  TCoolHint hint;
  hint.setHintType(htRoundRect);
  QWidget w;
  w.setToolTip(QStringLiteral(u"献立の保存"));
  w.resize(100, 40);
  w.show();
  QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), w.mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(&w, &tip);
  EXPECT_TRUE(hint.HintWindow()->isVisible());
  EXPECT_EQ(hint.HintWindow()->hintText(), QStringLiteral(u"献立の保存"));
  hint.setActive(false);
  EXPECT_FALSE(hint.HintWindow()->isVisible());
  QApplication::sendEvent(&w, &tip);
  EXPECT_FALSE(hint.HintWindow()->isVisible());
}
