/*
 * Checks the shadowed labels TKLabel3d and TKLabel4d by their defaults and painted pixels, and
 * TCuteButton by its bevels and click counts. The paint tests grab a picture and look for the
 * bounding boxes of the text or shadow colour. The button tests send mouse, focus and key events
 * and read BevelOuter(), which follows hover, press and focus, whereas BevelInner() depends on the
 * flat setting.
 */
#include "foundation/controls/CuteBtn.h"
#include "foundation/controls/KLabel3d.h"
#include "foundation/controls/KLabel4d.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Bounding box of the pixels of one exact colour.
QRect boxOf(const QImage& img, QColor c) {
  // Uniting a null rectangle with a pixel gives that pixel, so the box grows from the first hit
  // and stays empty without one.
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixelColor(x, y) == c) box |= QRect(x, y, 1, 1);
  return box;
}

}  // namespace

TEST(ShadowLabels, DefaultsOfBothLabels) {
  TKLabel3d a;
  TKLabel4d b;
  EXPECT_EQ(a.size(), QSize(94, 24));
  EXPECT_EQ(b.size(), QSize(94, 24));
  EXPECT_EQ(a.zuraV(), 2);
  EXPECT_EQ(b.zuraV(), 2);
  EXPECT_EQ(a.FontColor(), 0xFFFFFFu);
  EXPECT_EQ(b.FontColor(), 0xFFFFFFu);
  EXPECT_EQ(a.font().pixelSize(), 22);
  EXPECT_EQ(b.font().pixelSize(), 22);
}

TEST(ShadowLabels, ShadowLiesZuraVRightAndBelowTheText) {
  for (int z : {0, 2, 4}) {
    TKLabel4d l;
    l.resize(80, 60);
    QFont f("Noto Sans CJK JP");
    f.setPixelSize(40);
    l.setFont(f);
    // A background that is neither white nor black stays out of both searches below.
    l.setColor(0xFF0000);  // blue
    l.setCaption("■");
    l.setZuraV(z);
    const QImage img = l.grab().toImage();
    const QRect text = boxOf(img, Qt::white);
    const QRect shadow = boxOf(img, Qt::black);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_GE(text.left(), z);
    if (z == 0) {
      EXPECT_TRUE(shadow.isEmpty()) << "the coloured text is drawn last, on the same spot";
    } else {
      ASSERT_FALSE(shadow.isEmpty());
      // Only the bottom right corners are compared, because the text covers the upper left part of
      // its shadow. With z = 4 the shadow must end 4 pixels further right and 4 lower.
      EXPECT_EQ(shadow.bottomRight() - text.bottomRight(), QPoint(z, z));
    }
  }
}

TEST(ShadowLabels, Label3dPaintsOverItsParent) {
  QWidget parent;
  parent.resize(100, 40);
  parent.setAutoFillBackground(true);
  QPalette pal = parent.palette();
  pal.setColor(QPalette::Window, Qt::darkGreen);
  parent.setPalette(pal);
  auto* l = new TKLabel3d(&parent);
  l->setCaption("朝");
  parent.show();
  const QImage img = parent.grab().toImage();
  EXPECT_FALSE(boxOf(img, Qt::black).isEmpty());
  EXPECT_EQ(img.pixelColor(90, 30), QColor(Qt::darkGreen));
  EXPECT_EQ(l->Caption(), "朝");
}

TEST(CuteButton, OuterBevelFollowsMouseAndFocus) {
  QWidget form;
  form.resize(200, 100);
  auto* b = new TCuteButton(&form);
  b->setCaption("登録");
  auto* other = new TCuteButton(&form);
  other->move(100, 0);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.activateWindow();
  // Qt gives widgets the focus only in an active window, so without this wait the first bevel
  // check would depend on timing.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(b->BevelOuter(), bvRaised);  // the first tab stop got the focus
  other->setFocus();
  EXPECT_EQ(b->size(), QSize(75, 25));
  EXPECT_EQ(b->BevelOuter(), bvNone);
  EXPECT_EQ(b->BevelInner(), bvRaised);
  // Tab focus means that a mouse click does not take the focus, so after the release below the
  // bevel falls back to bvNone instead of staying raised.
  EXPECT_EQ(b->focusPolicy(), Qt::TabFocus);

  QSignalSpy enters(b, &TCuteButton::OnMouseEnter), leaves(b, &TCuteButton::OnMouseLeave);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), b->mapToGlobal(QPointF(5, 5)));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(b, &enter);
  EXPECT_EQ(b->BevelOuter(), bvRaised);
  QApplication::sendEvent(b, &leave);
  EXPECT_EQ(b->BevelOuter(), bvNone);
  EXPECT_EQ(enters.count(), 1);
  EXPECT_EQ(leaves.count(), 1);

  QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(b->BevelOuter(), bvLowered);
  QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(b->BevelOuter(), bvNone);

  // Entering while the left button is held (pressed elsewhere) shows it lowered.
  QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, QPoint(150, 50));
  // The enter event built above carries no buttons, so the held state has to come from the
  // application. That is why the press goes through the window handle, at a point on the bare
  // form.
  QApplication::sendEvent(b, &enter);
  EXPECT_EQ(b->BevelOuter(), bvLowered);
  QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, QPoint(150, 50));
  QApplication::sendEvent(b, &leave);

  b->setFocus();
  EXPECT_EQ(b->BevelOuter(), bvRaised);
  other->setFocus();
  EXPECT_EQ(b->BevelOuter(), bvNone);
}

TEST(CuteButton, KeysAndAcceleratorClickOnlyWhileEnabled) {
  QWidget form;
  auto* b = new TCuteButton(&form);
  b->setCaption("保存(&S)");
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.activateWindow();
  b->setFocus();
  QSignalSpy clicks(b, &QAbstractButton::clicked);
  for (bool enabled : {false, true}) {
    b->setEnabled(enabled);
    clicks.clear();
    QTest::keyClick(b, Qt::Key_Space);
    QTest::keyClick(b, Qt::Key_Return);
    QTest::keyClick(b, Qt::Key_Enter);
    QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);
    // The keys go straight to the button, so the disabled pass shows that it refuses them itself.
    // Once enabled, Space, Return, Enter and Alt+S give one click each, 4 together.
    EXPECT_EQ(clicks.count(), enabled ? 4 : 0) << "enabled " << enabled;
  }
  EXPECT_EQ(b->BevelOuter(), bvRaised);  // after a key click
}

TEST(CuteButton, FlatSwitchesTheInnerBevel) {
  TCuteButton b;
  b.SetFlat(false);
  EXPECT_EQ(b.BevelInner(), bvRaised);
  b.SetFlat(true);
  EXPECT_EQ(b.BevelInner(), bvNone);
  // Setting the same value twice must not toggle the bevel back.
  b.SetFlat(true);
  EXPECT_EQ(b.BevelInner(), bvNone);
  EXPECT_TRUE(b.Flat());
  b.SetFlat(false);
  EXPECT_EQ(b.BevelInner(), bvRaised);
}
