// The weekly table's transfer file, masters and last day (command groups 9,
// 14 and 20): writing and reading the transfer file, the masters opened from
// the table, and the start day of the last close.
#include <cmath>

#include "core/exchange/KonTensou.h"
#include "core/exchange/KonTensouLoad.h"
#include "core/records/KMBKon.h"
#include "foundation/basic/KeypadAsk.h"
#include "foundation/dialogs/PMesSelect1.h"
#include "foundation/settings/PUsrToroku.h"
#include "foundation/text/Pdate.h"
#include "planning/seams/Screens.h"
#include "planning/week/Week.h"

// ---------------------------------------------------------------- transfer file

void TWeekFm::ComTensouFile(int Item) {
  if (Item == weekCode(WeekTransferItem::Export)) EditActionCall(WeekEditAction::TransferMake);
  else if (Item == weekCode(WeekTransferItem::Import)) EditActionCall(WeekEditAction::TransferLoad);
}

void TWeekFm::WeekTensouLoadCall() {
  const TDateTime was = konSession().WeekStartDate;
  const TImportResult first = WeekImportCall().value_or(TImportResult{});
  if (first.Date <= 0 || first.DietType.empty()) return;
  const int answer =
      ShowMesSelect1(" 転送ファイルを\r\nデ－タベ－スに格納しました。\r\n表示を更新しますか？", "", "", false, 0);
  if (answer != 6) {
    konSession().WeekStartDate = was;
    return;
  }
  konSession().WeekStartDate = std::floor(first.Date);
  weekData().WeekShokuShName = first.DietType;
  dietTypeShow(weekData().WeekShokuShName);
}

// ---------------------------------------------------------------- masters, last day

void TWeekFm::ComMaster(int Item) {
  // The masters change what every screen reads: the access level comes first.
  if (!CheckUseLevel(1)) return;
  if (Item == weekCode(WeekMasterItem::DietTypes)) screens::showShokuShMas(weekData().WeekShokuShName);
  else if (Item == weekCode(WeekMasterItem::Foods)) screens::showSeiBunMas();
}

void TWeekFm::ComLastEdit(int) { KonWeekStdayChange(weekView().WeekLastDate < 0 ? std::floor(Today()) : weekView().WeekLastDate); }
