// The progress bar and clipboard helpers of the basic text routines.
#include "foundation/text/PbasStrGui.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProgressBar>
#include <QWidget>
#include <gtest/gtest.h>

TEST(PbasStrGui, ShowProgressBarPlacesAndShowsTheBar) {
  QWidget form;
  form.resize(300, 100);
  auto* bar = new QProgressBar(&form);
  bar->move(50, 60);
  bar->hide();
  form.show();
  ShowProgressBar(bar, 250);
  EXPECT_EQ(bar->pos(), QPoint(4, 4));
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), 250);
  EXPECT_TRUE(bar->isVisible());
  ShowProgressBar(nullptr, 10);  // nothing to show: no crash
}

TEST(PbasStrGui, CopyToClipboardTakesShiftJis) {
  CopyToClipboard("献立表 ｶﾅ");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral(u"献立表 ｶﾅ"));
}
