#include "planning/browsers/aKDispDay.h"

#include <QApplication>

#include "core/data/DM2.h"
#include "core/data/DataFolders.h"
#include "core/menus/KonValFanc.h"
#include "core/records/WeekRecords.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/grid/PbasicGrid.h"
#include "planning/editor/Konday.h"

namespace {

const TKDispLayout kDayMenus = {
    1,
    "aKDispDayF",
    "当日献立マスタ－",
    {"食品ｺ-ﾄﾞ", "作成日", "献立種別", "作成者ｺ-ﾄﾞ", "献立Link"},
    {{"食品ｺ-ﾄﾞ", "朝.昼.夜"},
     {"献立名", "献立名"},
     {"作成日", "実施日"},
     {"作成者ｺ-ﾄﾞ", "作成者ｺ-ﾄﾞ"},
     {"献立種別", "食　種"},
     {"献立種別1", "献立種別1"},
     {"献立種別2", "献立種別2"},
     {"材料費", "材料費"},
     {"予備3", "食　数"}},
    {"施設食品名", "使用量", "F1", "食品ｺ-ﾄﾞ", "F2"},
    "作成日",
    "作成日",
    false,
};

}  // namespace

TaKDispDayF::TaKDispDayF(QWidget* parent) : TaKDispF(kDayMenus, parent) { PlaceDayForm(this); }

TaKDispDayF::~TaKDispDayF() = default;

void TaKDispDayF::OpenRow(int Link) {
  const TKonDayKey key = KonDayKeyRead(Link, 1);
  TWeekCellRec cell;
  ShowKonday({.Key = key}, cell);
}

void ShowKDispDay() {
  // The day-menu pair is opened here only when it is closed, and only then
  // closed again: a window that uses it keeps it.
  const bool open = !hasDataModule() || (dataModule().TbKDay.active() && dataModule().TbKDayS.active());
  if (!open) {
    dataModule().TbKDay.open();
    dataModule().TbKDayS.open();
  }
  {
    TaKDispDayF f(DialogOwner());
    // The browser shows the day menus of the diet types, whose photos lie in
    // that kind's folder whatever kind the program is in.
    f.PhotoFolder = ImageFolderOfKind(1);
    f.exec();
  }
  if (!open && hasDataModule()) {
    dataModule().TbKDayS.close();
    dataModule().TbKDay.close();
  }
}
