// Pictures of the core's screens for a person to look at (build/gallery/).
#include "core/forms/KtensouNameSetF.h"
#include "core/forms/UsrBFm.h"
#include "core/menus/KMBKon.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/settings/PUsrToroku.h"
#include "common/TestTools.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

TEST(CoreFormsGallery, TransferSettingsAndProfileFrame) {
  testtools::TempHome home;
  // Font, maker list and profile are shared by the whole process, so the old font is put back and
  // the other two are emptied at the end, or later tests would see them.
  const QFont oldFont = QApplication::font();
  QApplication::setFont(QFont("Noto Sans CJK JP", 9));
  KonMakerList = {"山田 花子", "佐藤"};
  UsrToroku = {};
  UsrToroku.EMail = "hanako@example.jp";

  TKtensouNameSetF t;
  t.SetCollection("献立ﾓｼﾞｭ-ﾙ", false);
  t.show();
  QApplication::processEvents();
  t.ComStrEd->setText(QStringLiteral(u"春の行事食"));
  t.Memo1->setPlainText(QStringLiteral(u"季節の献立を集めました。\nご利用ください。"));
  t.ToMCbox->setCurrentText(QStringLiteral(u"友人"));
  t.ToMadrEd->setText(QStringLiteral("friend@example.jp"));
  // Lets Qt carry out the pending layout and painting, so that the picture shows the texts just
  // set.
  QApplication::processEvents();
  EXPECT_TRUE(t.grab().save(QString::fromStdString(testtools::galleryDir() + "/Core_TKtensouNameSetF.png")));

  UsrToroku = {"山田 花子", "ＡＢ病院", "栄養科", "ＡＢ", "03-1234-5678", "03-1234-5679", "100-0001",
               "東京都", "千代田区１－１", "ＡＢビル", "hanako@example.jp", "", "", "", "", "", "", "1"};
  // Goes into the temporary home, not into the settings of the person running the test.
  UsrTorokuSave();
  TUsrBFm u;
  u.FrameCreate(2);
  // The width is fixed, but the height is what the frame asks for, so nothing is cut off below.
  u.resize(420, u.sizeHint().height());
  u.show();
  QApplication::processEvents();
  EXPECT_TRUE(u.grab().save(QString::fromStdString(testtools::galleryDir() + "/Core_TUsrBFm.png")));
  KonMakerList.clear();
  UsrToroku = {};
  QApplication::setFont(oldFont);
}
