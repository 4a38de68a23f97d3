// The records of the week matrix and its day menus that the menu storage and
// the week unit (KonDbCal) share: one cell of a week matrix and the key of one
// day menu (the first date of the displayed week is the session's
// WeekStartDate, KMBKon.h). They have a header of their own because the menu
// storage, which builds day keys and places the weekly grid, lies below the
// week unit.
#pragma once
#include <cstdint>

#include "core/records/KMBKon.h"

// One cell of a week matrix; a cell is filled when its link is above 0.
struct TWeekCellRec {
  std::int32_t Link = 0;      // "献立Link" of the day menu
  std::int16_t Num1 = 0;      // meal number (day query) or "献立種別1" (Kon2WeekCell)
  std::int16_t Num2 = 0;      // diet-type position + 1 (day query) or "献立種別2" (Kon2WeekCell)
  std::int16_t Servings = 0;  // "予備3"
  ShortStr<20> Photo;         // "メモ２", cut to 20 bytes

  bool operator==(const TWeekCellRec&) const = default;
};

// The key of one day menu.
struct TKonDayKey {
  TDateTime Date = 0;
  ShortStr<4> MealText;
  ShortStr<80> ShubetsuText;  // "献立種別"
  ShortStr<80> NumberText;    // the current person's link as "%d"
  ShortStr<80> KeyText;       // the number text in kind 2, else the diet-type text
  std::int32_t Link = 0;
  std::int16_t MealIndex = 0;
  std::uint8_t Kind = 0;

  bool operator==(const TKonDayKey&) const = default;
};
