// The weekly table's side of the simple-menu palette: opening it on the diet
// type's simple menu, editing that menu, and filling the selected cells with
// quick day menus made of the ticked parts.
#include <QComboBox>
#include <QCursor>

#include <cmath>

#include "core/menus/KonValFanc.h"
#include "core/menus/PTreeVKyu.h"
#include "core/records/KMBKon.h"
#include "core/week/KonDbCal.h"
#include "foundation/dialogs/Wait_Disp.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/text/QtSjis.h"
#include "platform/Text.h"
#include "platform/db/Database.h"
#include "planning/editor/Konday.h"
#include "planning/newday/KonKani.h"
#include "planning/week/Week.h"

namespace {

// The wait frame as the fill steps it.
class KaniWait {
 public:
  // The frame is centred over the host, and std::max keeps its corner at 0 or more when the host
  // is smaller than 254 by 110. The destructor closes it, so it goes away after a normal end and
  // also when an exception leaves the fill.
  KaniWait(TWait_DispFm& f, QWidget& host, int cells) : f_(f) {
    f_.resize(254, 110);
    f_.move(std::max(0, (host.width() - 254) / 2), std::max(0, (host.height() - 110) / 2));
    f_.Disp_Open("簡易献立作成中!", "しばらくお待ち下さい。");
    f_.Disp_Range(0, cells, 1);
  }
  ~KaniWait() { f_.Disp_Close(); }
  void Step() { f_.Disp_Step("", ""); }

 private:
  TWait_DispFm& f_;
};

std::string comboText(const QComboBox* c) { return sj::fromQ(c->currentText()); }

}  // namespace

// Refilling clears the combo box and then names the week's diet type in it, so a caller that needs
// the name shown before must read it first, as TKonKaniFm1EmBtnClick does.
void TWeekFm::KaniMasNameSetCall() {
  std::vector<std::string> names;
  KanniKonList(names);
  QComboBox* c = TKonKaniFm1->KainiCBox;
  c->clear();
  for (const std::string& n : names) c->addItem(sj::toQ(n));
  TKonKaniFm1->KaniMasNameTextSet("簡易Mas", weekData().WeekShokuShName, weekData().WeekShokuShName);
}

void TWeekFm::TKonKaniFm1KaniMakeCAll() {
  TKonKaniFm1->move(std::max(0, width() - TKonKaniFm1->sizeHint().width() - 8), SDayPanel->height() + 4);
  TKonKaniFm1->resize(TKonKaniFm1->sizeHint());
  TKonKaniFm1->show();
  TKonKaniFm1->raise();
  // The names come before the flags, because KaniFlagsLoad below looks the ticks up by the text
  // this call leaves in the combo box.
  KaniMasNameSetCall();
  // A diet type whose simple menu holds no ticks shows none, not the last one's.
  kaniFlags() = {};
  KaniFlagsLoad(comboText(TKonKaniFm1->KainiCBox), konSession().KonKind);
  KaniBufFromFlags(kaniFlags(), TKonKaniFm1->buf);
  TKonKaniFm1->SG1->InvalidateGrid();
  TKonKaniFm1->OBonSet();
  Tv_wM.Clear();
  Tv_wS.Clear();
}

void TWeekFm::ComSimpleMenu(int Item) {
  if (Item == weekCode(WeekSimpleMenuItem::Make)) TKonKaniFm1KaniMakeCAll();
}

// The palette's ticks go back into the flags before the editor opens. The name is kept in a local
// because the refill resets the combo box, and the refill runs whatever the editor's outcome was.
void TWeekFm::TKonKaniFm1EmBtnClick() {
  KaniBufToFlags(TKonKaniFm1->buf, kaniFlags());
  const TKonDayKey key = KaniKeyMake(comboText(TKonKaniFm1->KainiCBox), konSession().KonKind);
  TWeekCellRec cell;
  ShowKonday({.Key = key, .SimpleMaster = true}, cell);
  const std::string shown = comboText(TKonKaniFm1->KainiCBox);
  KaniMasNameSetCall();
  TKonKaniFm1->KaniMasNameTextSet(shown, shown, weekData().WeekShokuShName);
  TKonKaniFm1->OBonSet();
}

void TWeekFm::TKonKaniFm1CloseBtnClick() {
  TKonKaniFm1->hide();
  CursorToCurrentCell();
}

void TWeekFm::KonkaniCopy(int Tag) { KaniMaster2CG(Tag); }

void TWeekFm::KaniMaster2CG(int Tag) {
  const TGridRect sel = SG1->Selection();
  // A selection whose bottom or right edge is 0 covers nothing but titles, so there is no meal
  // cell to fill.
  if (sel.Bottom <= 0 || sel.Right <= 0) return;
  const TGridRect block = GridRectClip(sel, bounds_);
  SG1->SetSelection(block);
  const TKonDayKey key = KaniKeyMake(comboText(TKonKaniFm1->KainiCBox), konSession().KonKind);
  if (key.Link <= 0) return;
  // The cells the palette fills, and how many of them hold a menu now.
  struct Target {
    int q, r, tray;
  };
  std::vector<Target> targets;
  int planned = 0;
  for (int q = block.Left; q <= block.Right; ++q)
    for (int r = block.Top; r <= block.Bottom; ++r) {
      // A hidden meal can lie inside the block: with lunch hidden, a selection from breakfast to
      // supper leaves the lunch cells untouched.
      if (rowHidden_[static_cast<std::size_t>(r)]) continue;
      const int tray = KaniTrayOf(Tag, r, TKonKaniFm1->Tray());
      if (!KaniTrayAny(TKonKaniFm1->buf, tray)) continue;
      targets.push_back({q, r, tray});
      // Column 1 is the start day, so column 3 is looked up at WeekStartDate + 2.
      if (KonDayFind(AsaYuuName(r), weekData().WeekShokuShName, konSession().WeekStartDate + q - 1, konSession().KonKind) > 0) ++planned;
    }
  if (targets.empty()) return;
  if (planned > 0 &&
      !ShowYesNoBox(txt::format("献立の有る %d 件を、簡易献立で置き換えます。よろしいですか＿？", planned)))
    return;
  KaniWait wait(*TWait_DispFm1, *this, static_cast<int>(targets.size()));
  // The source tree is loaded once; the loop below then copies the part for each cell's own tray
  // from it into Tv_wS.
  KonKindLoad2Tree(Tv_wM, key.Link, konSession().KonKind);
  const TWeekTreeFlags flags = KaniTreeFlags(TKonKaniFm1->buf);
  auto cellOf = [](const Target& t) -> TWeekCellRec& {
    return weekData().WeekCells[static_cast<std::size_t>(t.q - 1)][static_cast<std::size_t>(t.r - 1)];
  };
  try {
    db::Transaction tx(KonDatabase());  // every cell is filled, or none
    for (const Target& t : targets) {
      wait.Step();
      const std::string title = AsaYuuName(t.r) + "," + weekData().WeekShokuShName;
      WeekTreeSelCopy(Tv_wM, Tv_wS, t.tray, flags, title);
      TcKon k;
      InitMenuRecord(k);
      k.KonName = title;
      // Rows count from 1 but the meal is passed from 0, hence r - 1. The photo the cell holds now
      // is handed on, so replacing the dishes does not drop it.
      WeekCellSave(Tv_wS, k, t.r - 1, cellOf(t).Photo.str(), weekData().WeekShokuShName, konSession().WeekStartDate + t.q - 1);
    }
    tx.commit();
  } catch (const std::exception& e) {
    ShowWarningBox(KonChangeFailedText("簡易献立を張り付けできませんでした。", e));
  }
  // Each cell shows what is stored: its dishes, servings and photo.
  for (const Target& t : targets) {
    // This loop runs after a failed fill too. Clearing comes first, so a cell with no stored menu
    // ends up empty instead of keeping its old text.
    TWeekCellRec& cell = cellOf(t);
    const int link = KonDayFind(AsaYuuName(t.r), weekData().WeekShokuShName, konSession().WeekStartDate + t.q - 1, konSession().KonKind);
    WeekCellClear(cell);
    if (link > 0) Kon2WeekCell(KonHeadRead(link, konSession().KonKind), cell);
    WeekCellLoad(*this, link, t.q - 1, t.r - 1);
  }
  // The totals are summed from the cells, so they have to follow the reload.
  WeekEiyouTotal();
  WeekEiyouTextSet(sel_, *this);
  SG1->InvalidateGrid();
}
