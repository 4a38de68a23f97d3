// Pictures of one day's menus across diet types for a person to look at
// (build/gallery/): the expansion form over a week and the one-day table of a
// breakfast with its radar charts on.
#include <QApplication>
#include <QFont>
#include <QImage>

#include "planning/diettypes/KShokuShEdit.h"
#include "planning/diettypes/KShokuShOpen.h"
#include "tests/planning/DietTypesFixture.h"

using namespace testtools;

namespace {

class DietTypesGallery : public DietTypesFixture {};

TEST_F(DietTypesGallery, TheExpansionAndTheOneDayTableWithItsCharts) {
  const QFont oldFont = QApplication::font();
  QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 9));
  konSession().KonSubMode = 0;
  {
    TKShokuShOpenF o;
    o.Prepare("", 7, 0, 2, first);
    o.resize(900, 520);
    o.show();
    QApplication::processEvents();
    const QImage img = o.grab().toImage();
    EXPECT_TRUE(img.save(QString::fromStdString(galleryDir() + "/diettype-expansion.png")));
  }
  {
    TKShokuShEditF t;
    t.Prepare(0, first);
    t.resize(760, 720);
    t.show();
    QApplication::processEvents();
    t.GraphDispBtnClick();
    t.SG1->FocusCell(4, SsRowDish);
    t.Sg1Select(4);
    QApplication::processEvents();
    ASSERT_TRUE(t.ChartsOn());
    const QImage img = t.grab().toImage();
    EXPECT_TRUE(img.save(QString::fromStdString(galleryDir() + "/diettype-one-day-table.png")));
  }
  QApplication::setFont(oldFont);
}

}  // namespace
