// Pictures of the weekly menu table for a person to look at (build/gallery/):
// the window in each display mode with one meal (lunch) and with all four,
// the servings boxes on, a source block and a target block shaded.
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QMenuBar>
#include <QStatusBar>

#include <QListWidget>

#include "core/menus/KonValFanc.h"
#include "foundation/controls/ManyBtn.h"
#include "planning/editor/KEyTv2.h"
#include "planning/week/KDayKikan.h"
#include "planning/week/KkikanBox.h"
#include "planning/week/PKikan0.h"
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
  TWeekKonF w;
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(konSession().WeekStartDate, first);
  ASSERT_TRUE(weekView().WeekNinDisp);
  // A copy waits with Sunday and Monday's breakfast and lunch as its source;
  // Wednesday and Thursday are its target.
  weekData().WeekSelSrc = WeekSelMake(1, 1, 2, 2, 7);
  weekData().WeekSelDst = WeekSelMake(4, 1, 5, 2, 0);
  struct Layout {
    int mask;
    const char* name;
  };
  const Layout layouts[] = {{2, "OneMeal"}, {15, "FourMeals"}};
  const char* modes[4] = {"Txt", "Ect", "Sct", "Grp"};
  for (const Layout& l : layouts) {
    weekView().WeekMealMask = l.mask;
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

// A picture of a widget into the gallery.
void shoot(QWidget& w, const char* name) {
  QApplication::processEvents();
  const QString file = QString::fromStdString(testtools::galleryDir()) + QStringLiteral("/Planning_%1.png").arg(QLatin1String(name));
  EXPECT_TRUE(w.grab().toImage().save(file)) << name;
}

TEST_F(WeekGallery, ACopyWaitingTheReferenceLookTheSettingsThePeriodsAndTwoMenus) {
  const QFont oldFont = QApplication::font();
  QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 9));
  {
    TWeekKonF w;
    w.show();
    QApplication::processEvents();
    w.TWeek->SG1->SetSelection({2, 1, 4, 3});
    w.TWeek->ComWeekEdit(3);
    shoot(w, "TWeekKonF_CopyWaiting");
    w.TWeek->EditActionEnd();
    w.TWeek->KonSanshouModeOnOff(true, w.MainMenu1, nullptr);
    shoot(w, "TWeekKonF_Reference");
    w.TWeek->KonSanshouModeOnOff(false, w.MainMenu1, nullptr);
    w.TWeek->WeekDispselBtnClick();
    shoot(w, "TWeekKonF_Settings");
    // Every meal of the settings list is in sight.
    for (int i = 0; i < 4; ++i) {
      const QRect r = w.TWeek->WeekDispselClist->visualItemRect(w.TWeek->WeekDispselClist->item(i));
      EXPECT_TRUE(w.TWeek->WeekDispselClist->viewport()->rect().contains(r)) << i;
    }
    w.hide();
  }
  {
    TPKIkan0F p;
    p.resize(640, 200);
    p.BaseDate = first;
    p.show();
    p.SgDaySet(7, first);
    p.Sg->SetSelection({2, 0, 4, 0});
    p.SgSElectOn();
    shoot(p, "TPKIkan0F");
    TKkikanBoxF k;
    k.show();
    k.SetRange(first, first + 9);
    shoot(k, "TKkikanBoxF");
    TKDayKikanF d;
    d.show();
    shoot(d, "TKDayKikanF");
  }
  {
    TKEyTv2F t;
    TKonDayKey a = KonDayKeyMake("朝", "常食", 0, 1, first + 1), b = KonDayKeyMake("夕", "常食", 0, 1, first + 3);
    a.Link = KonDayLinkGet(a);
    b.Link = KonDayLinkGet(b);
    t.FormDisp0(a, b);
    t.show();
    shoot(t, "TKEyTv2F");
  }
  QApplication::setFont(oldFont);
}

}  // namespace
