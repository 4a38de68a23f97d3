/*
 * Draws a four-row grid whose handler passes the picture column to PhotoCellDraw, then checks both
 * results of that call: the pixels of the grabbed viewport and the default-drawing flag left for
 * each row.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include "core/data/DataFolders.h"
#include "forms/KonDbCalGui.h"
#include "platform/SysPath.h"

namespace {

TEST(KonPhotoGridCell, PicturesOfTheImageFolderFillTheirCells) {
  QTemporaryDir tmp;
  dataFolder().DataParentDir = syspath::fromSys(tmp.path().toStdString());
  const QString folder = syspath::toQ(ImageFolderOfKind(1));
  ASSERT_TRUE(QDir().mkpath(folder));
  QImage pic(16, 16, QImage::Format_RGB32);
  pic.fill(QColor(0, 200, 0));
  ASSERT_TRUE(pic.save(folder + "p.png"));
  QFile bad(folder + "bad.png");
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  // The file exists but does not decode, so row 2 covers a failed load rather than a missing file.
  bad.write("no picture");
  bad.close();

  QWidget w;
  auto* g = new TSmartGrid(&w);
  g->SetColCount(2);
  g->SetRowCount(4);
  g->SetDefaultColWidth(80);
  g->SetDefaultRowHeight(60);
  g->setGeometry(0, 0, 300, 300);
  g->SetCells(1, 1, "p.png");
  g->SetCells(1, 2, "bad.png");
  g->SetCells(1, 3, "../../p.png");  // read as its bare name
  // Seeded with true, so a false can only come from the handler; index 0 is never written.
  std::vector<bool> defaults(4, true);
  g->OnDrawDefCell = [&](TSmartGrid* s, int c, int r, const QRect& rect, TGridDrawState st, bool& def,
                         TDrawOptions& o) {
    if (c != 1 || r == 0) return;
    o.doBrush.Color = 0xFFFFFF;
    PhotoCellDraw(*s, rect, st, 1, r, c, o, def);
    defaults[static_cast<std::size_t>(r)] = def;
  };
  w.show();
  // grab() paints the widget before it returns, so defaults is filled by the checks below.
  const QImage shot = g->viewport()->grab().toImage();
  EXPECT_EQ(shot.pixelColor(g->CellRect(1, 1).center()), QColor(0, 200, 0));
  EXPECT_NE(shot.pixelColor(g->CellRect(1, 2).center()), QColor(0, 200, 0));
  EXPECT_EQ(shot.pixelColor(g->CellRect(1, 3).center()), QColor(0, 200, 0));
  EXPECT_FALSE(defaults[1]);
  EXPECT_TRUE(defaults[2]);
  EXPECT_FALSE(defaults[3]);
}

}  // namespace
