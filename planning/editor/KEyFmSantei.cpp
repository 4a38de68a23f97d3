// The editor's "算定" pop-up: the day's nutrient table with the edited menu
// in its meal's place (day menus only), and the nutrient table of the edited
// menu, whose edits come back into the editor.
#include <QCursor>
#include <QMenu>

#include "core/nutrients/KonEiy.h"
#include "core/records/KMBKon.h"
#include "evaluation/tables/KEiyouDay.h"
#include "evaluation/tables/KEiyouSant.h"
#include "foundation/text/QtSjis.h"
#include "planning/editor/EyTv.h"
#include "planning/editor/KEyFm.h"

namespace {

enum TSanteiItem : int { siDay = 1, siMenu = 2 };

void dayTable(TKEyFm& Editor) {
  const TEiyouRec sum = TreeEiyouCal(Editor.TEyTvFm1->MinTree).sum;
  const TcKon k = Editor.HeaderRead();
  ShowEiyouDay(AsaYuuIndex(k.MealText), k.KonShubetsu.str(), konSession().KonMode == 1, k.MakeDate, sum, true);
}

void menuTable(TKEyFm& Editor) {
  if (Editor.Current().Kind != 0 && Editor.Current().KonShubetsu.empty()) {
    const TcKon k = Editor.HeaderRead();
    Editor.Current().KonShubetsu = k.KonShubetsu;
    Editor.Current().MealText = k.MealText;
  }
  if (!ShowEiyouSant(Editor.TEyTvFm1->MinTree, Editor.Current(), konSession().KonMode)) return;
  Editor.Call_EiyouRecalc();
  Editor.TEyTvFm1->LevelShow(2);
}

}  // namespace

void TKEyFm::SanteiPopup() {
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("SanteiMenu"));
  if (Mode != 0) menu.addAction(sj::toQ("当日栄養算定表"))->setData(siDay);
  menu.addAction(sj::toQ("　　栄養算定表"))->setData(siMenu);
  int chosen = 0;
  connect(&menu, &QMenu::triggered, &menu, [&chosen](QAction* a) { chosen = a->data().toInt(); });
  menu.exec(QCursor::pos());
  if (chosen == siDay) dayTable(*this);
  else if (chosen == siMenu) menuTable(*this);
}
