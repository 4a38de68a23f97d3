/*
 * Checks the number-grouping edit field and the tab controls by sending them keys and clicks and
 * comparing what they show with what they hold. For the edit, text() is the string on screen and
 * Text() the same string without separators, so most edit cases look at both. The tab tests cover
 * the owner-draw callback, the side the tabs sit on and the room that side tabs give their
 * captions. Each test builds its own widgets, so no state passes between them.
 */
#include "foundation/controls/CtrlsEx.h"

#include <QDialog>
#include <QFontMetrics>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(EditEx, GroupsOnlyTheIntegerDigits) {
  struct Case {
    const char* plain;
    const char* shown;
  };
  // The sign is not counted as a digit: -123456 gives -123,456, not -,123,456. Digits after the
  // point stay ungrouped, and a text that is not a number, such as 12a3456, comes back unchanged.
  constexpr Case cases[] = {
      {"", ""},          {"7", "7"},           {"123", "123"},
      {"1234", "1,234"}, {"123456", "123,456"}, {"9876543", "9,876,543"},
      {"-123456", "-123,456"}, {"+1234", "+1,234"}, {"-12", "-12"},
      {"1234.5", "1,234.5"},   {"-1234567.891", "-1,234,567.891"}, {".5", ".5"},
      {"-", "-"},        {"12a3456", "12a3456"},
  };
  for (const Case& c : cases) EXPECT_EQ(TEditEx::GroupThousands(c.plain), QString(c.shown)) << c.plain;
}

TEST(EditEx, TypingGroupsTheShownTextAndKeepsTheCaretFromTheEnd) {
  struct Case {
    const char* keys;  // typed characters; '<' is the Left key, '#' Backspace
    const char* shown;
    const char* text;
    // Counted from the end because separators shift positions from the left. In 987653<4 the caret
    // stands before the 3 of 987,653; typing 4 gives 9,876,543 with the caret still one place from
    // the end. In 12345<<# Backspace removes the 3, giving 1,245 with two digits behind the caret.
    int caretFromEnd;
  };
  constexpr Case cases[] = {
      {"9876543", "9,876,543", "9876543", 0},
      {"987653<4", "9,876,543", "9876543", 1},
      {"123456", "123,456", "123456", 0},
      {"-123456", "-123,456", "-123456", 0},
      {"1234.5", "1,234.5", "1234.5", 0},
      {"1234#", "123", "123", 0},
      {"12345<<#", "1,245", "1245", 2},
  };
  for (const Case& c : cases) {
    TEditEx e;
    e.setThousands(true);
    e.show();
    // Keys go in one at a time, so the text is regrouped in the middle of typing and not just once
    // at the end.
    for (const char* k = c.keys; *k; ++k) {
      if (*k == '<') QTest::keyClick(&e, Qt::Key_Left);
      else if (*k == '#') QTest::keyClick(&e, Qt::Key_Backspace);
      else QTest::keyClick(&e, *k);
    }
    EXPECT_EQ(e.text(), QString(c.shown)) << c.keys;
    EXPECT_EQ(e.Text(), c.text) << c.keys;
    EXPECT_EQ(e.text().size() - e.cursorPosition(), c.caretFromEnd) << c.keys;
  }
}

TEST(EditEx, TextReadsAndWritesWithoutSeparators) {
  TEditEx e;
  // The alignment value also carries a vertical flag, so only the horizontal part is compared.
  EXPECT_EQ(e.Alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  e.SetText("1234567");
  EXPECT_EQ(e.text(), "1234567");  // grouping off: shown as given
  // Switching grouping on also regroups the text already in the field.
  e.setThousands(true);
  EXPECT_EQ(e.text(), "1,234,567");
  EXPECT_EQ(e.Text(), "1234567");
  // A separator in the given text is not doubled on screen, and reading through Text() removes it.
  e.SetText("2,500");
  EXPECT_EQ(e.text(), "2,500");
  EXPECT_EQ(e.Text(), "2500");
  e.SetText("ｶﾅ漢字");
  EXPECT_EQ(e.Text(), "ｶﾅ漢字");
}

TEST(EditEx, EnterReachesTheDefaultButtonAndLoadingSelectsAll) {
  QDialog d;
  auto* e = new TEditEx(&d);
  auto* ok = new QPushButton("OK", &d);
  auto* l = new QVBoxLayout(&d);
  l->addWidget(e);
  l->addWidget(ok);
  ok->setDefault(true);
  e->setText("abc");
  QSignalSpy clicked(ok, &QPushButton::clicked);
  d.show();
  e->setFocus();
  EXPECT_EQ(e->selectedText(), "abc");
  // The whole text is selected here, so a Return taken as input would replace it. It must leave
  // the text alone and press the default button exactly once.
  QTest::keyClick(e, Qt::Key_Return);
  EXPECT_EQ(clicked.count(), 1);
  EXPECT_EQ(e->text(), "abc");
}

TEST(TabControlEx, OwnerDrawCallsOnDrawTabForEveryTab) {
  TTabControlEx t;
  t.resize(300, 200);
  for (const QString& c : {QStringLiteral(u"朝"), QStringLiteral(u"昼"), QStringLiteral(u"夕")}) t.addTab(c);
  t.setTabPosition(tpeLeft);
  EXPECT_EQ(t.tabBar()->shape(), QTabBar::RoundedWest);
  t.setOwnerDraw(true);
  t.setTabIndex(1);
  std::vector<std::pair<int, bool>> calls;
  std::vector<QRect> rects;
  t.setOnDrawTab([&](QPainter&, int i, const QRect& r, bool selected) {
    calls.emplace_back(i, selected);
    rects.push_back(r);
  });
  t.show();
  (void)t.grab();
  // One grab paints each tab once, in index order. This is an ASSERT because the lines below index
  // into both vectors.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], std::make_pair(0, false));
  EXPECT_EQ(calls[1], std::make_pair(1, true));
  EXPECT_EQ(calls[2], std::make_pair(2, false));
  // The handler gets the tab's rectangle less 3 pixels on each side, moved by (2, 1) for the
  // selected tab and (0, 1) for the others. A tab at (0, 0) of 60 by 24 gives 54 by 18 at (5, 4)
  // when selected, else at (3, 4).
  const QRect inner = t.tabBar()->tabRect(1).adjusted(3, 3, -3, -3);
  EXPECT_EQ(rects[1], inner.translated(2, 1));
  EXPECT_EQ(rects[0], t.tabBar()->tabRect(0).adjusted(3, 3, -3, -3).translated(0, 1));

  // The spy is made after setTabIndex(1), so it counts only the change made by the click.
  QSignalSpy changed(&t, &TTabControlEx::OnChange);
  QTest::mouseClick(t.tabBar(), Qt::LeftButton, {}, t.tabBar()->tabRect(2).center());
  EXPECT_EQ(t.TabIndex(), 2);
  EXPECT_EQ(changed.count(), 1);
}

TEST(TabControlEx, PageControlPutsItsTabsOnAnySide) {
  struct Case {
    TTabPositionEx pos;
    QTabWidget::TabPosition qt;
  };
  constexpr Case cases[] = {{tpeTop, QTabWidget::North}, {tpeBottom, QTabWidget::South},
                            {tpeLeft, QTabWidget::West}, {tpeRight, QTabWidget::East}};
  for (const Case& c : cases) {
    TPageControlEx p;
    p.addTab(new QWidget, "A");
    p.setTabPosition(c.pos);
    // The side is read back both as Qt's own value and as the control's, so the mapping is checked
    // in both forms.
    EXPECT_EQ(p.tabPosition(), c.qt);
    EXPECT_EQ(p.TabPosition(), c.pos);
  }
}

// Tabs on the left or right show their captions whole and upright, and a few
// of them need no scroll arrows.
TEST(TabControlEx, SideTabsShowTheirCaptionsWhole) {
  const QStringList captions = {QStringLiteral(u"基本情報"), QStringLiteral(u"栄養"), QStringLiteral(u"写真")};
  for (TTabPositionEx side : {tpeLeft, tpeRight}) {
    for (bool ownerDraw : {false, true}) {
      TPageControlEx pages;
      pages.resize(300, 140);
      for (const QString& c : captions) pages.addTab(new QWidget, c);
      pages.setTabPosition(side);
      pages.setOwnerDraw(ownerDraw);
      pages.show();
      // Gives the shown window time to lay out its tabs before their rectangles are read.
      QTest::qWait(20);
      TTabBarEx* bar = pages.tabBarEx();
      const QFontMetrics fm(bar->font());
      int bottom = 0;
      for (int i = 0; i < bar->count(); ++i) {
        // The width is measured against the caption because upright text runs across the tab. A
        // side tab with turned text would be tall and narrow, and would fail here.
        EXPECT_GE(bar->tabRect(i).width(), fm.horizontalAdvance(captions[i])) << captions[i].toStdString();
        EXPECT_GE(bar->tabRect(i).height(), fm.height());
        bottom = std::max(bottom, bar->tabRect(i).bottom());
      }
      // The lowest tab edge must lie within the bar; tabs running past it are what makes Qt show
      // scroll arrows.
      EXPECT_LE(bottom, bar->height()) << "no tab behind the scroll arrows";
    }
  }
}
