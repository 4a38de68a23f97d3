// The weekly table's commands beyond the block edits: the day-menu window on
// a cell (after the new-day-menu wizards when the cell is empty) and the
// refresh of that cell, the clicks on the headers, the photo corner and the
// servings box, past menus, the nutrient tables, the prints, the transfer
// file, the ingredient list, the cycle menu, the masters, the remembered
// start day, and the buttons that open the screens of the week's photos and
// of the diet-type expansion.
#include <QComboBox>
#include <QCursor>

#include <algorithm>
#include <cmath>

#include "core/data/DM2.h"
#include "core/data/DataFolders.h"
#include "core/data/SysPara.h"
#include "core/exchange/KonTensou.h"
#include "core/exchange/KonTensouLoad.h"
#include "core/records/KMBKon.h"
#include "evaluation/reports/KonPrin.h"
#include "evaluation/reports/KyWPrn.h"
#include "evaluation/tables/KEiyouDay.h"
#include "evaluation/tables/KEiyouSant.h"
#include "evaluation/tables/KEiyouWeek.h"
#include "foundation/basic/KeypadAsk.h"
#include "foundation/dialogs/PMesSelect1.h"
#include "foundation/grid/PSGsub.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/print/PrinterUtils.h"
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
#include "planning/week/PKikan0.h"
#include "planning/week/Week.h"
#include "platform/Cp932.h"
#include "platform/SysPath.h"
#include "platform/Text.h"

namespace {

std::size_t ix(int v) { return static_cast<std::size_t>(v); }

// The nutrient table a header click opens: the date header of a day 1, the
// "計" header and the corner 2 (the average), a meal or total row header 3.
int headerTableOf(int Col, int Row) {
  if (Row == 0) return Col >= 1 && Col <= 7 ? 1 : 2;
  return 3;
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
  if (Item == 1) KonDayCall_Call();
  else if (Item == 2) ShowKonMoj();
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
  ShowKonday(key, 1, cell);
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
  WeekEiyouTextSet(*this);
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
    ComWeek_s(8, headerTableOf(Col, Row));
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
  // The cell and the menu's "予備3" take the one number read from the text.
  const int n = std::clamp(LooseToInt(text), 0, 32767);
  cell.Servings = static_cast<std::int16_t>(n);
  KonShokusuSet(konSession().KonKind, cell.Link, std::to_string(n));
  SG1->InvalidateGrid();
}

// ---------------------------------------------------------------- past menus

void TWeekFm::ComOldKonSearch(int Item) {
  const bool shown = Item == 1 || Item == 2;
  const int kind = shown ? 1 : 2;
  const std::string diet = shown ? sj::fromQ(ShokuShuCBox->currentText()) : weekData().WeekShokuShName;
  const TKEyPicked picked = screens::daySearchPick(diet, kind, 0);
  if (picked.Link <= 0) return;
  if (Item == 1) {
    if (!weekData().WeekCurPos.Valid) return;
    const TWeekCellRec& cell = weekData().WeekCells[ix(weekData().WeekCurPos.Day - 1)][ix(weekData().WeekCurPos.MealIndex - 1)];
    WeekCellReplace(picked.Link, cell.Link, weekData().WeekCurPos.MealIndex - 1, kind, weekData().WeekShokuShName, weekData().WeekCurPos.Date);
    KonWeekStdayChange(konSession().WeekStartDate);
    return;
  }
  if (Item != 2 || mode_ != 2) return;
  refColor_ = 2;
  KonKindSet(1);
  BackDayBtnInit(1);
  KonWeekStdayChangeCall(picked.Shubetsu, picked.Date);
  const int meal = AsaYuuIndex(picked.MealText);
  WeekSelectMealRows(SG1, 1, meal);
  if (meal >= 0 && meal <= 3) refMode_ = true;
}

// ---------------------------------------------------------------- nutrient tables

void TWeekFm::ComDaySantei(int Item) {
  const std::string diet = sj::fromQ(ShokuShuCBox->currentText());
  const int row = SG1->Row(), col = SG1->Col();
  const TDateTime day = konSession().WeekStartDate + col - 1;
  // From a day's "計" every table is of the whole day: its meals against the
  // requirement, or the days' totals of the week.
  if (onTotalRow() && Item != 2) {
    if (Item == 3) ShowEiyouWeek(5, col, diet, FrameMode(), konSession().WeekStartDate);
    else ShowEiyouDay(5, diet, FrameMode() == 1, day, TEiyouRec{}, false);
    return;
  }
  switch (Item) {
    case 1: ShowEiyouDay(row, diet, FrameMode() == 1, day, TEiyouRec{}, false); break;
    case 2: ShowEiyouDayAverage(diet, FrameMode()); break;
    case 3: ShowEiyouWeek(row, col, diet, FrameMode(), konSession().WeekStartDate); break;
    case 4:
      if (ShowEiyouSantOfDay(row, diet, FrameMode(), day) >= 0) {
        SG1AsaYuuRecordGet();
        WeekKonDayHenkou(weekData().WeekCurPos);
      }
      break;
    default: break;
  }
}

// ---------------------------------------------------------------- prints

namespace {

// The names the weekly table's prints propose for their PDF files, by the
// menu items' types; the day's prints take the day's date, the others the week's.
constexpr struct {
  int Type;
  const char* Name;
  bool OfTheDay;
} kPrintNames[] = {
    {1, "当日献立表A", true},        {2, "当日献立表B", true},
    {7, "週間献立表A", false},       {8, "週間献立表B", false},
    {11, "週間献立表Sp", false},     {13, "週間献立表.厨房用", false},
    {14, "週間献立表.厨房用(栄養価)", false}, {20, "献立カード", true},
    {21, "献立カード", true},
};

void namePrint(int Type, TDateTime Day) {
  for (const auto& p : kPrintNames)
    if (p.Type == Type) PrnDocumentName(p.Name, p.OfTheDay ? Day : konSession().WeekStartDate);
}

}  // namespace

void TWeekFm::ComPrin(int Type) {
  switch (Type) {
    case 20:
    case 21:
      namePrint(Type, weekData().WeekCurPos.Date);
      if (PrnPrintDialog()) EditActionCall(Type == 20 ? 9 : 10);
      return;
    case 22: EditActionCall(11); return;
    default: break;
  }
  PrnPageCount = 0;
  ComPrin_Sub(Type, weekData().WeekCurPos.MealIndex - 1, true, weekData().WeekCurPos.Date);
}

namespace {

// The weekly table's prints by their menu items' types.
constexpr struct {
  int Type;
  int Variant;
} kWeekPrints[] = {{7, WeekPrintA}, {8, WeekPrintB}, {11, WeekPrintSp}, {13, WeekPrintKitchen}, {14, WeekPrintKitchenNut}};

}  // namespace

void TWeekFm::ComPrin_Sub(int Type, int Meal, bool WithDialog, TDateTime Date) {
  (void)Meal;
  ++PrnPageCount;
  const std::string diet = sj::fromQ(ShokuShuCBox->currentText());
  if (WithDialog) namePrint(Type, Date);
  if (WithDialog && !PrnPrintDialog()) return;
  if (Type == 1 || Type == 2) {
    KDay_PrnCall(Type - 1, diet, Date);
    return;
  }
  for (const auto& p : kWeekPrints)
    if (p.Type == Type) {
      TWeekPrintGrid grid;
      grid.Cell = [this](int Col, int Row) { return SG1->Cells(Col, Row); };
      grid.Days = weekView().WeekDays;
      grid.DispMode = weekView().WeekDispMode;
      grid.CurrentRow = SG1->Row();
      PrintWeekTable(p.Variant, diet, grid, konSession().WeekStartDate);
    }
}

void TWeekFm::KDay_PrnCall(int Variant, const std::string& DietType, TDateTime Date) {
  const int d = static_cast<int>(std::lround(Date - konSession().WeekStartDate));
  if (d < 0 || d > 6) return;
  const auto& day = weekData().WeekCells[ix(d)];
  PrintDayKonTable(DietType, day[0].Link, day[1].Link, Date, day[2].Link, Variant);
}

// The day tables of a period: one question and one document for all its days.
void TWeekFm::ComPrinWide(int Type) {
  const TGridRect sel = SG1->Selection();
  PrnPageCount = 0;
  if (PKikan0Call(2, "出力期間の設定", weekView().WeekDays, sel, 0, 255, konSession().WeekStartDate) != Dialogs::Ok) return;
  if (Type != 1 && Type != 2) return;
  const int first = std::max(0, static_cast<int>(std::lround(konSession().KikanFrom.Date - konSession().WeekStartDate)));
  const int last = std::min(6, static_cast<int>(std::lround(konSession().KikanTo.Date - konSession().WeekStartDate)));
  std::vector<TDayKonLinks> days;
  for (int d = first; d <= last; ++d) {
    const auto& day = weekData().WeekCells[ix(d)];
    days.push_back({konSession().WeekStartDate + d, day[0].Link, day[1].Link, day[2].Link});
  }
  if (days.empty()) return;
  namePrint(Type, konSession().KikanFrom.Date);
  if (!PrnPrintDialog()) return;
  PrintDayKonPeriod(sj::fromQ(ShokuShuCBox->currentText()), days, Type - 1);
}

// ---------------------------------------------------------------- transfer file

void TWeekFm::ComTensouFile(int Item) {
  if (Item == 1) EditActionCall(7);
  else if (Item == 2) EditActionCall(8);
}

void TWeekFm::WeekTensouLoadCall() {
  const TDateTime was = konSession().WeekStartDate;
  ImportFirstDate = 0;
  ImportFirstDietType.clear();
  WeekImportCall();
  if (ImportFirstDate <= 0 || ImportFirstDietType.empty()) return;
  const int answer =
      ShowMesSelect1(" 転送ファイルを\r\nデ－タベ－スに格納しました。\r\n表示を更新しますか？", "", "", false, 0);
  if (answer != 6) {
    konSession().WeekStartDate = was;
    return;
  }
  konSession().WeekStartDate = std::floor(ImportFirstDate);
  weekData().WeekShokuShName = ImportFirstDietType;
  dietTypeShow(weekData().WeekShokuShName);
}

// ---------------------------------------------------------------- ingredient list

void TWeekFm::ComZaiListMake(int Scope) {
  const TGridRect sel = SG1->Selection();
  if (PKikan0Call(2, "出力期間の設定", weekView().WeekDays, sel, sel.Bottom - 1, sel.Top - 1, konSession().WeekStartDate) != Dialogs::Ok) return;
  TWeekSelDates period;
  period.FirstDate = konSession().KikanFrom.Date;
  period.FirstMeal = static_cast<std::uint8_t>(std::max(0, konSession().KikanFrom.Meal - 1));
  period.LastDate = konSession().KikanTo.Date;
  period.LastMeal = static_cast<std::uint8_t>(std::max(0, konSession().KikanTo.Meal - 1));
  std::vector<std::string> lines;
  WeekZaiListLines(period, Scope, lines);
  const std::string title = Scope == 1 ? std::string("全食") : sj::fromQ(ShokuShuCBox->currentText());
  screens::showZaiList(title, konSession().KikanFrom, konSession().KikanTo, lines);
}

// ---------------------------------------------------------------- cycle menu, masters, last day

void TWeekFm::SaikuruMBtnClick() {
  if (!KkikanBoxCall("ｻｲｸﾙﾒﾆｭ-の参照開始日と期間を指定して下さい", konSession().WeekStartDate)) return;
  if (!KDayKikanCall("ｻｲｸﾙﾒﾆｭ-日付ﾃﾞ-ﾀの設定", weekData().CycleFromDate, weekData().CycleToDate, std::floor(Today()))) return;
  EditActionCall(5);
}

void TWeekFm::ComMaster(int Item) {
  // The masters change what every screen reads: the access level comes first.
  if (!CheckUseLevel(1)) return;
  if (Item == 1) screens::showShokuShMas(weekData().WeekShokuShName);
  else if (Item == 2) screens::showSeiBunMas();
}

void TWeekFm::ComLastEdit() { KonWeekStdayChange(weekView().WeekLastDate < 0 ? std::floor(Today()) : weekView().WeekLastDate); }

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
