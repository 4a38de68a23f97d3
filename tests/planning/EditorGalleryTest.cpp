// Pictures of the editor's frames for a person to look at (build/gallery/):
// the tree frame with its reference half open and cut marks, the header and
// nutrient panes of a day menu with its photo and both charts, and the
// module display frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QWidget>

#include "core/data/DataFolders.h"
#include "forms/MojDisp.h"
#include "core/records/KMBKon.h"
#include "core/menus/PTreeVKyu.h"
#include "core/records/KMBKonEiyou.h"
#include "core/nutrients/KonEiy.h"
#include "foundation/grid/SGrid.h"
#include "foundation/text/Pdate.h"
#include "planning/editor/EyH.h"
#include "planning/editor/EyK.h"
#include "planning/editor/EyTv.h"
#include "platform/Cp932.h"
#include "platform/SysPath.h"
#include "common/TestTools.h"
#include "tests/common/MenuTreeTools.h"

namespace {

void dishPicture(const QString& path, QColor colour) {
  QImage pic(260, 180, QImage::Format_RGB32);
  pic.fill(colour);
  QPainter p(&pic);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(250, 245, 235));
  p.drawEllipse(40, 20, 180, 140);
  p.setBrush(QColor(200, 120, 60));
  p.drawEllipse(90, 60, 80, 60);
  // The painter must let go of the image before it is written to disk.
  p.end();
  pic.save(path);
}

// Handles pending show, layout and paint events first, so that the grab catches the widget in its
// settled state. Returns false when the PNG could not be written.
bool save(QWidget& w, const char* name) {
  QApplication::processEvents();
  return w.grab().save(QString::fromStdString(testtools::galleryDir() + "/" + name));
}

}  // namespace

// Fills each frame with made-up data and grabs it. The checks only prove that the three PNG files
// were written; whether the frames look right is left to the viewer.
TEST(EditorGallery, TreeHeaderNutrientAndModuleFrames) {
  testtools::TempHome home;
  const QFont oldFont = QApplication::font();
  QApplication::setFont(QFont("Noto Sans CJK JP", 9));
  dataFolder().DataParentDir = syspath::fromSys(home.path()) + "/kdata";
  LoadNutrientItems(std::string(ORTALIN_SOURCE_DIR) + "/data/" + cp932::toUtf8(NutrientItemFileName));
  const TEiyouSelRec sel = EiKoumokuStrParse("011041051061142331");

  // The tree frame.
  TEyTvFm tv;
  tv.resize(700, 360);
  tv.EyTvInit(1, 1, 1, 1, 0, 1, 1, 0, 1);
  // The weights add up: 60 + 80 = 140 and 70 + 4 = 74 for the two dishes, and with 150 of rice
  // directly under the root the total is 364, the figure the day menu below also carries.
  testtools::treeBuild(tv.MinTree,
                       "R 昼,常食 364\n  G 主菜 140\n    F 豚肉 60 11115\n    F キャベツ 80 06061\n"
                       "  G 副菜 74\n    F ほうれん草 70 06267\n    F しょうゆ 4 17007\n  F ごはん 150 01088\n");
  testtools::treeBuild(tv.SubTree, "R 夕,常食 100\n  G 焼き魚 100\n    F さけ 80 10134\n    F だいこん 20 06132\n");
  tv.LevelShow(0);
  // The dish and both of its foods are marked one by one. The names must match the tree text
  // above, since the found node is used at once.
  TreeNodeFind(tv.MinTree, "副菜")->Cut = true;
  TreeNodeFind(tv.MinTree, "ほうれん草")->Cut = true;
  TreeNodeFind(tv.MinTree, "しょうゆ")->Cut = true;
  TreeNodeFind(tv.MinTree, "豚肉")->Data.Line.F1 = "1";
  tv.MinTree.Select(TreeNodeFind(tv.MinTree, "キャベツ"));
  tv.NShuS->setText(QStringLiteral(u"常食"));
  tv.NAsayou->setText(QStringLiteral(u"昼"));
  tv.NKonMakeDay->setText(QStringLiteral("2024/04/01"));
  tv.show();
  tv.tvSanshouOpen();
  tv.MinTree.Refresh();
  EXPECT_TRUE(save(tv, "Editor_TEyTvFm.png"));

  // The header and nutrient panes of a day menu.
  QDir().mkpath(syspath::toQ(ImageFolderOfKind(1)));
  // The file name must equal Memo2 of the record below, which is how the menu refers to its photo.
  dishPicture(syspath::toQ(ImageFolderOfKind(1)) + "0000124040102.png", QColor(120, 170, 90));
  QWidget host;
  auto* lay = new QHBoxLayout(&host);
  // Both panes are children of host, which deletes them at the end of the test.
  auto* k = new TEyKFm(&host);
  auto* h = new TEyHFm(&host);
  lay->addWidget(k);
  lay->addWidget(h);
  k->KindShow(1);
  k->MakerCmpBox->addItem(QStringLiteral(u"山田"));
  k->ShokuShuCBox->addItem(QStringLiteral(u"常食"));
  TcKon d;
  InitMenuRecord(d);
  d.KonLink = 42;
  d.MealText = "昼";
  d.KonShubetsu = "常食";
  d.MakeDate = EncodeDate(2024, 4, 1);
  d.MakerCode = "山田";
  d.ZaiCost = Currency::FromDouble(380);
  d.TotalGrams = 364;
  d.Yobi3 = 20;
  d.Memo = "豚肉とキャベツを炒める。\r\nほうれん草はお浸しに。";
  d.Memo2 = "0000124040102.png";
  d.FileName = "昼常食.Txt";
  k->TcKon2Form(d);
  h->ItemNamesSet(sel);
  TEiyouRec menu;
  menu[1] = 620;
  menu[4] = 24.3;
  menu[5] = 18.2;
  menu[6] = 86.4;
  menu[14] = 180;
  menu[33] = 3.1;
  // Gives the slots after EiyouNoBinSlot rising values, 10, 20, 30 and so on, so neighbouring
  // entries can be told apart in the picture.
  for (int b = 1; b <= EiyouBinCount; ++b) menu[EiyouNoBinSlot + b] = 10.0 * b;
  TSmartEiyouGrid g1(h->SG1), g2(h->SG2);
  // Uses the same selection as the item names set above, so names and values belong to the same
  // nutrients.
  EiyouVal2Grid(sel, g1, 1, 1, 1, menu);
  ShokuhinGun2Grid(g2, 1, 1, menu);
  h->Eiyou_Chart_Call("常食", "昼", menu);
  host.resize(980, 620);
  host.show();
  EXPECT_TRUE(save(host, "Editor_TEyKFm_TEyHFm.png"));

  // The module display frame.
  QDir().mkpath(syspath::toQ(ImageFolderOfKind(0)));
  dishPicture(syspath::toQ(ImageFolderOfKind(0)) + "chikuzen.png", QColor(200, 150, 90));
  TMojDispFm m;
  m.DispFmInit(0, 1);
  m.Sg2RowCountSet(3);
  // Cells are addressed column first, then row. Row 2 below gets no picture or method text, which
  // shows a partly filled module beside a full one.
  m.Sg2->SetCells(0, 1, "1");
  m.Sg2->SetCells(1, 1, "筑前煮");
  m.Sg2->SetCells(2, 1, "chikuzen.png");
  m.Sg2->SetCells(3, 1, "鶏肉 60g\r\nれんこん 40g\r\nにんじん 30g");
  m.Sg2->SetCells(4, 1, "根菜は乱切りにする。");
  m.Sg2->SetCells(1, 2, "菜の花のおひたし");
  m.Sg2->SetCells(3, 2, "菜の花 70g");
  m.resize(820, 260);
  m.show();
  EXPECT_TRUE(save(m, "Editor_TMojDispFm.png"));

  LoadNutrientItemsFromText("");
  // The font is application-wide and would carry over into later tests. The checks above are
  // EXPECT, so a failed one still reaches this line.
  QApplication::setFont(oldFont);
}
