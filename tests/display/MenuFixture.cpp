/*
 * Builds small menu trees in memory and stores each with a filled-in record: one breakfast per
 * day, then one module. The display test's set-up calls it after making the data folder and before
 * starting the main program. The first store that returns zero or less, or an exception, ends the
 * work with a reason in why.
 */
#include "display/MenuFixture.h"

#include <QDate>
#include <exception>

#include "core/menus/KonValFanc.h"
#include "core/records/KMBKon.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "tests/common/MenuDbFixture.h"
#include "tests/common/MenuTreeTools.h"

namespace display {

namespace {

using namespace testtools;

struct Food {
  const char* code;
  const char* name;
  double grams;
};

// Foods of the shipped table, by their long names.
constexpr Food kRice = {"01088", "こめ [水稲めし] 精白米 うるち米", 150};
constexpr Food kSpinach = {"06267", "ほうれんそう 葉 通年平均 生", 60};
constexpr Food kSalmon = {"10134", "<魚類>  (さけ･ます類) しろさけ 生", 80};

// Builds three levels, root, dish, foods; the foods keep the order of the list.
void treeOf(KonTree& t, const std::string& root, const std::string& dish, std::initializer_list<Food> foods) {
  KonTreeNode* r = treeRoot(t, root);
  KonTreeNode* g = treeGroup(t, r, dish);
  for (const Food& f : foods) treeFood(t, g, f.name, f.grams, f.code);
}

}  // namespace

bool StoreFixtureMenus(const QString& dataDir, std::string& why) {
  try {
    MenuDbFixture db(dataDir.toStdString());
    const std::string diet = sj::fromQ(QString::fromUtf16(kFixtureDietType));
    // The weekly table opens on the week after today's: breakfasts from a
    // week before today to three weeks after.
    const QDate today = QDate::currentDate();
    // That week starts on a Monday 2 to 8 days ahead: on a Sunday it covers days 8 to 14, well
    // inside the 21.
    for (int d = -7; d <= 21; ++d) {
      const QDate day = today.addDays(d);
      KonTree t;
      treeOf(t, KonDayDefName("朝", diet), "ほうれん草のおひたしとご飯", {kRice, kSpinach});
      TcKon k;
      InitMenuRecord(k);
      k.Kind = 1;
      k.MakeDate = EncodeDate(day.year(), day.month(), day.day());
      k.MealText = "朝";
      k.KonShubetsu = diet;
      k.KonName = KonDayDefName("朝", diet);
      k.MakerCode = "山田";
      if (KonRegister(k, t, 0, 1) <= 0) {
        why = "the day menu of " + day.toString(Qt::ISODate).toStdString() + " was not stored";
        return false;
      }
    }
    const std::string module = sj::fromQ(QString::fromUtf16(kFixtureModule));
    KonTree t;
    // RoadsTest relies on this order and these weights: it clicks the salmon above the rice, and
    // expects 80 + 150 = 230 to become 300 once rice replaces salmon.
    treeOf(t, module, "鮭の塩焼き", {kSalmon, kRice});
    TcKon k;
    InitMenuRecord(k);
    k.KonName = module;
    k.KonShubetsu = "主菜";
    k.MakeDate = EncodeDate(today.year(), today.month(), today.day());
    if (KonSaveFromCtrl(k, t, 2, 0) <= 0) {
      why = "the module was not stored";
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    why = std::string("the menus were not stored: ") + e.what();
    return false;
  }
}

}  // namespace display
