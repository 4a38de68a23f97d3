// A small data folder for the weekly table, made in a temporary folder: two
// diet types (常食 with a fortnight of breakfasts, lunches and suppers from
// Sunday 2024-06-02, 軟菜食 with lunches only), the two sample days of
// 2003-05-06 for 常食, one lunch with a photo and 12 servings, the foods of
// the sums and twelve nutrient items. The clock stands on Wednesday
// 2024-05-29, so the first opening lands on 2024-06-02.
#pragma once
#include <gtest/gtest.h>

#include <QAction>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

#include "core/data/DataFolders.h"
#include "core/data/FoodIdx.h"
#include "core/data/SysPara.h"
#include "core/records/KMBKon.h"
#include "core/week/KonDbCal.h"
#include "core/data/FoodValueCache.h"
#include "core/records/KMBKonEiyou.h"
#include "evaluation/charts/PChart.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/text/Pdate.h"
#include "platform/Clock.h"
#include "platform/SysPath.h"
#include "tests/common/DietTypeRows.h"
#include "tests/common/KdFixture.h"
#include "tests/common/MenuDbFixture.h"
#include "tests/common/MenuTreeTools.h"
#include "tests/common/TestTools.h"
#include "tests/core/DayMenuRows.h"
#include "core/menus/KonValFanc.h"
#include "planning/newday/KonWeekSetImg0.h"
#include "planning/pickers/ImgSelOne.h"
#include "planning/week/Week.h"

namespace testtools {

inline TShokuShRow weekDietRow(int link, const char* name) {
  return DietTypeRow(link, name, "011021031041051061071081", {"25", "35", "40", 60, 20});
}

class WeekFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Dialogs::clearScript();
    Dialogs::clearHistory();
    // Window placements go to the test's folder, not the user's.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(settings.path()));
    sysclock::setFixed(EncodeDate(2024, 5, 29) + 0.5);
    dataFolder().DataParentDir = syspath::fromSys(images_.path().toStdString());
    dataFolder().ImgSubDirMoj = "/FoodBmp/Moj";
    dataFolder().ImgSubDirShokuSh = "/FoodBmp/食種";
    QDir().mkpath(syspath::toQ(ImageFolderOfKind(0)));
    LoadNutrientItemsFromText(TwelveItemFile());
    ShokuShCacheLoad({weekDietRow(1, "常食"), weekDietRow(2, "軟菜食")});
    facility().ChartMxV = 130;
    const char* foods[4] = {"F1", "F2", "F3", "F4"};
    for (int i = 0; i < 4; ++i) {
      f.addFood(foods[i], std::string("食品") + foods[i], i + 1);
      TFoodValues v;
      v.Code = foods[i];
      v.Group = i * 3 + 1;
      for (int k = 1; k <= 12; ++k) v.Item[static_cast<std::size_t>(k)] = 10.0 * k * (i + 1) * (k % 3 + 1) / 3;
      foodIndex().FoodValues.Put(v);
    }
    const char* meals[3] = {"朝", "昼", "夕"};
    for (int d = 0; d < 14; ++d)
      for (int m = 0; m < 3; ++m) menu("常食", meals[m], first + d, "主菜" + std::to_string(d) + meals[m], 40 + 10 * m + 5 * (d % 5));
    for (int d = 0; d < 14; ++d) menu("軟菜食", "昼", first + d, "粥" + std::to_string(d), 60);
    for (int d = 0; d < 2; ++d)
      for (int m = 0; m < 3; ++m) menu("常食", meals[m], EncodeDate(2003, 5, 6) + d, std::string("見本") + meals[m], 50);
    // Monday's lunch has a photo and servings.
    photoLink = menu("常食", "昼", first + 1, "写真の皿", 80, "lunch.png", 12);
    photoFile = syspath::join(ImageFolderOfKind(1), "lunch.png");
    QDir().mkpath(syspath::toQ(ImageFolderOfKind(1)));
    QImage pic(120, 90, QImage::Format_RGB32);
    pic.fill(QColor(230, 140, 40));
    QPainter p(&pic);
    p.setBrush(QColor(250, 235, 200));
    p.drawEllipse(15, 10, 90, 70);
    p.end();
    ASSERT_TRUE(pic.save(syspath::toQ(photoFile), "PNG"));
  }
  void TearDown() override {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    Dialogs::clearScript();
    sysclock::clearFixed();
  }

  // A day menu with one dish of two foods; its link. Of two menus in one
  // place the later one shows in the week.
  int menu(const std::string& diet, const std::string& meal, TDateTime date, const std::string& dish, double grams,
           const std::string& photo = "", int servings = 0) {
    KonTree t;
    KonTreeNode* root = treeRoot(t, meal + "," + diet);
    KonTreeNode* g = treeGroup(t, root, dish);
    const std::string code = std::string("F") + char('1' + static_cast<int>(grams) / 10 % 3);
    treeFood(t, g, "食品" + code, grams, code);
    treeFood(t, g, "食品F4", grams / 2, "F4");
    TcKon k = dayMenuRecord(diet, meal, date);
    k.Memo2 = photo;
    k.Yobi3 = servings;
    return KonSaveFromCtrl(k, t, 2, 1);
  }
  // The item of a menu's group: among the top actions, the one of the group
  // that has a sub-menu, and in it the action of (group, item).
  static QAction* item(const QList<QAction*>& tops, int group, int it) {
    for (QAction* top : tops)
      if (top->menu() && top->data().toPoint().x() == group)
        for (QAction* a : top->menu()->actions())
          if (a->data().toPoint() == QPoint(group, it)) return a;
    return nullptr;
  }

  TempHome settings;  // the settings file of the test
  MenuDbFixture f;
  QTemporaryDir images_;
  const TDateTime first = EncodeDate(2024, 6, 2);  // a Sunday
  int photoLink = 0;
  std::string photoFile;  // CP932
};

}  // namespace testtools
