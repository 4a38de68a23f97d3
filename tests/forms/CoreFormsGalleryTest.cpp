// Pictures of the core's screens for a person to look at (build/gallery/).
#include "core/data/DataFolders.h"
#include "core/data/Facility.h"
#include "forms/KtensouNameSetF.h"
#include "forms/MojDisp.h"
#include "forms/MojSel.h"
#include "forms/UsrBFm.h"
#include "core/records/KMBKon.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/settings/PUsrToroku.h"
#include "platform/SysPath.h"
#include "common/TestTools.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

TEST(CoreFormsGallery, TransferSettingsAndProfileFrame) {
  // The temporary home comes first, because UsrTorokuSave further down writes the settings.
  testtools::TempHome home;
  const QFont oldFont = QApplication::font();
  // A fixed font with Japanese glyphs keeps the pictures alike whatever the desktop's font is. It
  // applies to the whole application, so the old one is restored at the end.
  QApplication::setFont(QFont("Noto Sans CJK JP", 9));
  facility().KonMakerList = {"山田 花子", "佐藤"};
  userSettings().UsrToroku.EMail = "hanako@example.jp";

  TKtensouNameSetF t;
  t.SetCollection("献立ﾓｼﾞｭ-ﾙ", false);
  t.show();
  QApplication::processEvents();
  t.ComStrEd->setText(QStringLiteral(u"春の行事食"));
  t.Memo1->setPlainText(QStringLiteral(u"季節の献立を集めました。\nご利用ください。"));
  t.ToMCbox->setCurrentText(QStringLiteral(u"友人"));
  t.ToMadrEd->setText(QStringLiteral("friend@example.jp"));
  QApplication::processEvents();
  EXPECT_TRUE(t.grab().save(QString::fromStdString(testtools::galleryDir() + "/Core_TKtensouNameSetF.png")));

  // The values are matched to the fields by position, so a new field in the middle would shift all
  // that follow. The assignment also replaces the e-mail set above.
  userSettings().UsrToroku = {"山田 花子", "ＡＢ病院", "栄養科", "ＡＢ", "03-1234-5678", "03-1234-5679", "100-0001",
                              "東京都", "千代田区１－１", "ＡＢビル", "hanako@example.jp", "", "", "", "", "", "", "1"};
  UsrTorokuSave();
  TUsrBFm u;
  u.FrameCreate(2);
  // The height comes from the size hint, so it is read only after FrameCreate has built the
  // contents.
  u.resize(420, u.sizeHint().height());
  u.show();
  QApplication::processEvents();
  EXPECT_TRUE(u.grab().save(QString::fromStdString(testtools::galleryDir() + "/Core_TUsrBFm.png")));
  QApplication::setFont(oldFont);
}

TEST(CoreFormsGallery, SelectionFrame) {
  testtools::TempHome home;
  const QFont oldFont = QApplication::font();
  QApplication::setFont(QFont("Noto Sans CJK JP", 9));
  // The data folder is set before the picture folder is asked for, so that the sample dishes are
  // written under the temporary home.
  dataFolder().DataParentDir = syspath::fromSys(home.path()) + "/kdata";
  const QString pics = syspath::toQ(ImageFolderOfKind(0));
  QDir().mkpath(pics);
  const QColor colours[] = {QColor(220, 120, 60), QColor(90, 170, 80)};
  for (int i = 0; i < 2; ++i) {
    QImage pic(120, 100, QImage::Format_RGB32);
    pic.fill(colours[i]);
    QPainter p(&pic);
    p.setBrush(QColor(250, 240, 220));
    p.drawEllipse(20, 15, 80, 70);
    // The painter must be finished before the image is saved, since it is still attached to it.
    p.end();
    pic.save(pics + QStringLiteral("dish%1.png").arg(i));
  }

  TMojSelFm f;
  f.FrameInit("転送デ－タのﾃﾞ-ﾀﾍﾞ-ｽへの格納とHTMﾌｧｲﾙの作成", "", true, 0);
  f.KMpanelShow("春の行事食", "季節の献立", "山田", "2024/04/01", "");
  f.OptionPageShow(0);
  // The entries are numbered from 1, in step with the grid rows filled below.
  f.BlockEntryAdd(1, "筑前煮");
  f.BlockEntryAdd(2, "菜の花のおひたし");
  f.BlockEntryAdd(3, "はまぐりの潮汁");
  TSmartGrid* g = f.TMojDispFm1->Sg2;
  // Each row holds the texts for columns 1 to 4. Only dish0.png and dish1.png were made above, so
  // the third dish shows how the frame looks when a picture file does not exist.
  const char* rows[3][4] = {
      {"筑前煮\r\n2024/04/01\r\n山田\r\n", "dish0.png", "鶏もも肉 ･\r\nごぼう ･\r\nにんじん ･", "材料を炒めて煮る。"},
      {"菜の花のおひたし\r\n2024/04/01\r\n山田\r\n", "dish1.png", "菜の花 ･\r\nだし ･", "茹でて浸す。"},
      {"はまぐりの潮汁\r\n2024/04/01\r\n山田\r\n", "missing.png", "はまぐり ･", ""},
  };
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) g->SetCells(c + 1, r + 1, rows[r][c]);
  // All entries are ticked first and the second is then cleared, so the picture shows both states.
  // In the other order the tick would come back.
  f.ToolBtnClick(MojSelAllOn);
  f.SetEntryChecked(2, false);
  f.resize(1000, 480);
  f.show();
  QApplication::processEvents();
  EXPECT_TRUE(f.grab().save(QString::fromStdString(testtools::galleryDir() + "/Core_TMojSelFm.png")));
  QApplication::setFont(oldFont);
}
