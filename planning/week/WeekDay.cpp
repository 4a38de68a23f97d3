// The weekly table's day-menu commands and cell clicks (command groups 2 and
// 3): the day-menu window on a cell (after the new-day-menu wizards when the
// cell is empty) and the refresh of that cell, the clicks on the headers, the
// photo corner and the servings box, past menus, the cycle menu, and the
// buttons that open the screens of the week's photos and of the diet-type
// expansion.
#include <QComboBox>
#include <QCursor>

#include <algorithm>
#include <cmath>

#include "core/data/DM2.h"
#include "core/data/DataFolders.h"
#include "core/data/SysPara.h"
#include "core/menus/KonValFanc.h"
#include "core/records/KMBKon.h"
#include "foundation/basic/KeypadAsk.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/dialogs/PMesSelect1.h"
#include "foundation/grid/PSGsub.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "planning/seams/Screens.h"
#include "planning/editor/KonMoj.h"
#include "planning/editor/Konday.h"
#include "planning/newday/KonWeekSetImg0.h"
#include "planning/pickers/ZmImage.h"
#include "planning/week/KDayKikan.h"
#include "planning/week/KkikanBox.h"
#include "planning/week/Week.h"
#include "planning/week/WeekParts.h"
#include "platform/Cp932.h"
#include "platform/SysPath.h"
#include "platform/Text.h"

using weekparts::ix;

namespace {

// The nutrient table a header click opens: the date header of a day its
// day's, the "計" header and the corner the average day's, a meal or total
// row header the week's.
WeekNutrientsItem headerTableOf(int Col, int Row) {
  if (Row == 0) return Col >= 1 && Col <= 7 ? WeekNutrientsItem::Day : WeekNutrientsItem::Average;
  return WeekNutrientsItem::Week;
}

// The wizard of a new-day-menu setting (1 by reference, 2 from dish slots).
using TWizard = Screen<int(const std::string&, const std::string&, const std::string&, sysclock::TDateTime)>;
TWizard* wizardOf(int Setting) {
  if (Setting == 1) return &screens::kDayNewSanshouCall;
  if (Setting == 2) return &screens::kDayNewMakeCall;
  return nullptr;
}

// A stored menu that has a photo but no ingredient counts as empty for the wizards.
bool photoOnlyMenu(KonTree& Tree, int Link, std::string& Photo) {
  TcKon k;
  KonLoad2Ctrl(Tree, Link, 1, k, konSession().KonKind);
  Photo = std::string(txt::trimSpace(k.Memo2));
  return k.LineCount == 0 && !Photo.empty();
}

}  // namespace

// ---------------------------------------------------------------- the day-menu window

void TWeekFm::ComDayMoj(int Item) {
  if (Item == weekCode(WeekMenuEditItem::DayMenu)) KonDayCall_Call();
  else if (Item == weekCode(WeekMenuEditItem::Module)) ShowKonMoj();
}

void TWeekFm::KonDayCall_Call() {
  SG1AsaYuuRecordGet();
  KonDayCall(weekData().WeekCurPos);
}

int TWeekFm::KonDayCall(TAsaYuuRecord Pos) {
  TWeekCellRec cell;
  WeekCellClear(cell);
  KonHandoverClear();
  if (!Pos.Valid) return 0;
  const TKonDayKey key = KonDayKeyMake(Pos.MealName, Pos.Text, 0, konSession().KonKind, Pos.Date);
  const int link = weekData().WeekCells[ix(Pos.Day - 1)][ix(Pos.MealIndex - 1)].Link;
  if (facility().KonNewMakeMode > 0) {
    bool empty = link < 1;
    std::string photo;
    if (link > 0 && photoOnlyMenu(Tv_wM, link, photo)) {
      empty = true;
      konSession().KonHandover.Link = link;
      konSession().KonHandover.PhotoName = photo;
    }
    while (empty) {
      // A wizard left with "次回から、表示しない" set the setting to 0: nothing opens.
      TWizard* wizard = wizardOf(facility().KonNewMakeMode);
      if (!wizard) return 0;
      if (!wizard->installed()) break;  // no wizard to show: the window itself
      const int r = (*wizard)(Pos.MealName, Pos.Text, weekData().WeekShokuShName, Pos.Date);
      if (r == 3) return 0;
      if (r == 1) break;
    }
  }
  ShowKonday({.Key = key, .FromWeek = true}, cell);
  Pos.Text = weekData().WeekShokuShName;
  WeekKonDayHenkou(Pos);
  return cell.Link;
}

void TWeekFm::WeekKonDayHenkou(const TAsaYuuRecord& Pos) {
  if (Pos.Day < 1 || Pos.Day > 7 || Pos.MealIndex < 1 || Pos.MealIndex > 4) return;
  TKonDayRec rec;
  KonDayRecGet(Pos.MealName, Pos.Text, rec, Pos.Date);
  const int d = Pos.Day - 1, m = Pos.MealIndex - 1;
  WeekGridCellClear(*this, d, m, 0);
  WeekCellLoad(*this, rec.Link, d, m);
  WeekEiyouTotal();
  WeekEiyouTextSet(sel_, *this);
  TWeekCellRec& c = weekData().WeekCells[ix(d)][ix(m)];
  c.Link = rec.Link;
  c.Photo = cp932::cutBytes(rec.Photo.str(), 20);
  c.Servings = rec.Servings;
  SG1->InvalidateGrid();
}

// ---------------------------------------------------------------- clicks on the grid

bool TWeekFm::CellClick(int Col, int Row, QPoint At) {
  const bool meal = Row >= 1 && Row <= 4 && Col >= 1 && Col <= 8;
  if (Row == 0 || (Col == 0 && Row >= 1)) {
    if (Col >= 1 && Col <= 8) SG1->FocusCell(Col, std::max(1, SG1->Row()));
    if (Row > 0) SG1->FocusCell(std::max(1, SG1->Col()), Row);
    SG1AsaYuuRecordGet();
    ComWeek_s(weekCode(WeekGroup::Nutrients), weekCode(headerTableOf(Col, Row)));
    return true;
  }
  if (!meal || Col > 7) return false;
  const TWeekCellRec& cell = weekData().WeekCells[ix(Col - 1)][ix(Row - 1)];
  if (!cell.Photo.str().empty() && CellCornerBoxHit(SG1, Col, Row, At)) {
    zoomPhoto(Col, Row);
    return true;
  }
  if (weekView().WeekNinDisp && cell.Link > 0 && CellButtonBoxHit(SG1, Col, Row, At)) {
    servingsInput(Col, Row);
    return true;
  }
  return false;
}

void TWeekFm::zoomPhoto(int Col, int Row) {
  const TWeekCellRec& cell = weekData().WeekCells[ix(Col - 1)][ix(Row - 1)];
  const std::string title = txt::format("%s (%s)", SG1->Cells(Col, 0).c_str(), MealNames[ix(Row - 1)]);
  const std::string path = syspath::join(ImageFolderOfKind(konSession().KonKind), syspath::bareName(cell.Photo.str()));
  TZmImageFm1->OnClosed = [this, Col, Row] {
    SG1->FocusCell(Col, Row);
    CursorToCell(SG1, Col, Row, 1);
  };
  TZmImageFm1->ZmImageFmInit(std::max(0, (width() - 465) / 2), 0, path, title, 600, 465);
  TZmImageFm1->raise();
}

void TWeekFm::servingsInput(int Col, int Row) {
  TWeekCellRec& cell = weekData().WeekCells[ix(Col - 1)][ix(Row - 1)];
  std::string text = std::to_string(cell.Servings);
  if (!KeypadInput("食数", text, 1)) return;
  // The cell and the menu's "予備3" take the whole number the text names;
  // any other figure is told, not rounded or clamped away.
  const std::optional<int> n = KonServingsOf(text);
  if (!n) {
    ShowWarningBox(KonServingsRefusedText(text));
    return;
  }
  cell.Servings = static_cast<std::int16_t>(*n);
  KonShokusuSet(konSession().KonKind, cell.Link, std::to_string(*n));
  SG1->InvalidateGrid();
}

// ---------------------------------------------------------------- past menus

void TWeekFm::ComOldKonSearch(int Item) {
  const bool shown = Item == weekCode(WeekSearchItem::CopyPast) || Item == weekCode(WeekSearchItem::ReferPast);
  const int kind = shown ? 1 : 2;
  const std::string diet = shown ? sj::fromQ(ShokuShuCBox->currentText()) : weekData().WeekShokuShName;
  const TKEyPicked picked = screens::daySearchPick(diet, kind, 0);
  if (picked.Link <= 0) return;
  if (Item == weekCode(WeekSearchItem::CopyPast)) {
    if (!weekData().WeekCurPos.Valid) return;
    const TWeekCellRec& cell = weekData().WeekCells[ix(weekData().WeekCurPos.Day - 1)][ix(weekData().WeekCurPos.MealIndex - 1)];
    WeekCellReplace(picked.Link, cell.Link, weekData().WeekCurPos.MealIndex - 1, kind, weekData().WeekShokuShName, weekData().WeekCurPos.Date);
    KonWeekStdayChange(konSession().WeekStartDate);
    return;
  }
  if (Item != weekCode(WeekSearchItem::ReferPast) || mode_ != 2) return;
  refColor_ = 2;
  KonKindSet(1);
  BackDayBtnInit(1);
  KonWeekStdayChangeCall(picked.Shubetsu, picked.Date);
  const int meal = AsaYuuIndex(picked.MealText);
  WeekSelectMealRows(SG1, 1, meal);
  if (meal >= 0 && meal <= 3) refMode_ = true;
}

// ---------------------------------------------------------------- cycle menu, masters, last day

void TWeekFm::SaikuruMBtnClick() {
  if (!KkikanBoxCall("ｻｲｸﾙﾒﾆｭ-の参照開始日と期間を指定して下さい", konSession().WeekStartDate)) return;
  if (!KDayKikanCall("ｻｲｸﾙﾒﾆｭ-日付ﾃﾞ-ﾀの設定", weekData().CycleFromDate, weekData().CycleToDate, std::floor(Today()))) return;
  EditActionCall(WeekEditAction::CycleMenu);
}

// ---------------------------------------------------------------- screens of their own

void TWeekFm::GrphBtnClick() {
  const std::string folder = ImageFolderOfKind(konSession().KonKind);
  std::vector<std::string> dates, captions;
  for (int c = 1; c <= 7; ++c) dates.push_back(SG1->Cells(c, 0));
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 7; ++c) captions.push_back(SG1->Cells(c, r));
  if (screens::konWeekSetImg0Call(folder, WeekImgHeaders(dates, folder), captions)) KonWeekStdayChange(konSession().WeekStartDate);
}

void TWeekFm::TenkaiBtnClick() {
  if (screens::kShokuShOpenCall("", 7, 0, 2, konSession().WeekStartDate)) KonWeekStdayChange(konSession().WeekStartDate);
}
