// Pictures of the weekly menu table for a person to look at (build/gallery/):
// the window in each display mode with one meal (lunch) and with all four,
// the servings boxes on, a source block and a target block shaded.
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QMenuBar>
#include <QStatusBar>

#include "foundation/controls/ManyBtn.h"
#include "foundation/settings/PIni.h"
#include "planning/week/Week.h"
#include "planning/week/WeekKon.h"
#include "tests/planning/WeekFixture.h"

using namespace testtools;

namespace {

class WeekGallery : public WeekFixture {};

TEST_F(WeekGallery, EveryModeWithOneAndFourMeals) {
  const QFont oldFont = QApplication::font();
  QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 9));
  IniWriteBool(WeekKonSection, "WeekNinDpCk", true);
  WeekOpenDate = 0;
  WeekNoReload = false;
  TWeekKonF w;
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(WeekStartDate, first);
  ASSERT_TRUE(WeekNinDisp);
  // A copy waits with Sunday and Monday's breakfast and lunch as its source;
  // Wednesday and Thursday are its target.
  WeekSelSrc = WeekSelMake(1, 1, 2, 2, 7);
  WeekSelDst = WeekSelMake(4, 1, 5, 2, 0);
  struct Layout {
    int mask;
    const char* name;
  };
  const Layout layouts[] = {{2, "OneMeal"}, {15, "FourMeals"}};
  const char* modes[4] = {"Txt", "Ect", "Sct", "Grp"};
  for (const Layout& l : layouts) {
    WeekMealMask = l.mask;
    w.TWeek->WeekDispSet();
    for (int m = 1; m <= 4; ++m) {
      w.TWeek->ManyBtn1->PressCell(m);
      w.TWeek->ManyBtn1MouseDown();
      w.TWeek->SG1->FocusCell(2, l.mask == 2 ? 2 : 1);
      QApplication::processEvents();
      const QImage img = w.grab().toImage();
      EXPECT_EQ(img.size(), QSize(1009, 686));
      const QString file = QString::fromStdString(testtools::galleryDir()) +
                           QStringLiteral("/Planning_TWeekKonF_%1_%2.png").arg(QLatin1String(l.name), QLatin1String(modes[m - 1]));
      EXPECT_TRUE(img.save(file));
    }
  }
  w.hide();
  QApplication::setFont(oldFont);
}

}  // namespace
