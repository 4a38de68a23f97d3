// The records that the menu core and the planning screens share: the menu
// record TcKon, the menu kinds, the meal slots, the person records of the
// per-person mode, the session record (the current mode and kind, the
// hand-over state of the new-day-menu dialogs, the reference menus, the
// displayed week's first date), and the small helpers around them.
//
// Texts are CP932 bytes. A field of type ShortStr<N> holds at most N bytes and
// is cut on a character boundary when set, as the menu tables cut their
// fields; the memos are plain strings.
#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text/Pdate.h"
#include "platform/Cp932.h"

// ---------------------------------------------------------------- short texts

template <std::size_t N>
class ShortStr {
 public:
  static constexpr std::size_t Capacity = N;

  ShortStr() = default;
  ShortStr(std::string_view s) : s_(cp932::cutBytes(s, N)) {}
  ShortStr(const std::string& s) : s_(cp932::cutBytes(s, N)) {}
  ShortStr(const char* s) : s_(cp932::cutBytes(s, N)) {}

  ShortStr& operator=(std::string_view s) {
    s_ = cp932::cutBytes(s, N);
    return *this;
  }
  ShortStr& operator=(const std::string& s) { return *this = std::string_view(s); }
  ShortStr& operator=(const char* s) { return *this = std::string_view(s); }

  const std::string& str() const { return s_; }
  operator const std::string&() const { return s_; }
  operator std::string_view() const { return s_; }
  const char* c_str() const { return s_.c_str(); }
  bool empty() const { return s_.empty(); }
  std::size_t size() const { return s_.size(); }
  void clear() { s_.clear(); }

  template <std::size_t M>
  friend bool operator==(const ShortStr& a, const ShortStr<M>& b) {
    return a.str() == b.str();
  }
  friend bool operator==(const ShortStr& a, std::string_view b) { return a.s_ == b; }

 private:
  std::string s_;
};

// A currency amount in ten-thousandths (the tables' Money fields).
struct Currency {
  std::int64_t Scaled = 0;
  static Currency FromDouble(double v) { return Currency{std::llround(v * 10000.0)}; }
  double ToDouble() const { return static_cast<double>(Scaled) / 10000.0; }
  bool operator==(const Currency&) const = default;
};

// ---------------------------------------------------------------- the menu record

// One menu (header and state) being read, shown, edited or created.
struct TcKon {
  std::int32_t KonLink = 0;         // "献立Link"; 0 = new or none
  ShortStr<8> MealText;             // "食品ｺ-ﾄﾞ": "朝", "昼", "夕", "間", or "簡易"
  ShortStr<30> KonName;             // "献立名"
  ShortStr<10> KonCode;             // "献立ｺ-ﾄﾞ"
  TDateTime MakeDate = 0;           // "作成日": date of a day menu, creation date of a module
  ShortStr<10> MakerCode;           // "作成者ｺ-ﾄﾞ"
  ShortStr<80> KonShubetsu;         // "献立種別": diet type of a day menu, dish class of a module
  std::int32_t KonShubetsu1 = 0;    // "献立種別1": dish-class number (1-based)
  std::int32_t KonShubetsu2 = 0;    // "献立種別2": diet-type number in the week grid
  Currency ZaiCost;                 // "材料費"
  float TotalGrams = 0;             // sum of the amounts; not stored
  std::int32_t Yobi1 = 0;           // "予備1"
  std::int32_t Yobi2 = 0;           // "予備2"
  std::int32_t Yobi3 = 0;           // "予備3": servings
  std::string Memo;                 // "メモ": recipe
  std::string Memo1;                // "メモ１": caution text (flag string of the simple-menu record)
  std::string Memo2;                // "メモ２": dish-photo file name, relative to the kind's image folder
  std::string MjMemo;               // "献立Ｍｊメモ": structure memo of the menu tree
  ShortStr<20> FileName;            // "ﾌｧｲﾙ名": picture of the diet type's meal schedule
  std::int16_t MealIndex = 0;       // 1..5 from the meal text, 0 when none
  std::uint8_t Kind = 0;            // menu kind 0, 1 or 2
  std::int32_t LineCount = 0;       // ingredient lines read with the record

  bool operator==(const TcKon&) const = default;
};

// ---------------------------------------------------------------- menu kinds

// A menu kind as the exchange of menu collections sees it.
struct TKMojDayR {
  std::uint8_t Kind = 0;
  const char* Prefix = "";  // file prefix
  const char* Title = "";
};

inline constexpr TKMojDayR KMojDayRs[3] = {
    {0, "Moj", "献立ﾓｼﾞｭ-ﾙ"},
    {1, "Day", "当日献立"},
    {2, "Knj", "患者献立"},
};

// ---------------------------------------------------------------- meal slots

// Slots 1..5 (index 0 = slot 1); 5 is the day total.
inline constexpr const char* MealNames[5] = {"朝", "昼", "夕", "間", "一日"};
inline constexpr const char* MealLongNames[5] = {"朝食", "昼食", "夕食", "間食", "計"};

// ---------------------------------------------------------------- persons

// A person of the per-person mode. The program always starts in the
// diet-type mode, so these keep their empty values.
struct TKy_KnjData {
  std::int32_t KnjLink = 0;  // "患者Link"
  std::string Name;
};

struct TKnjDataPlsK {
  std::int32_t Link = 0;
  TKy_KnjData Knj;
};

// ---------------------------------------------------------------- the hand-over

// The hand-over state of the new-day-menu dialogs to the day-menu window.
struct TKonHandover {
  std::uint8_t Flag = 0;  // 0 none, 1 a reference menu, 2 a dish tree
  std::int32_t Link = 0;
  std::string PhotoName;
  std::int32_t Pos1 = 0;
  std::int32_t Pos2 = 0;
};

// ---------------------------------------------------------------- helpers

// Every field zero or empty, the date today, the kind KonKind.
void InitMenuRecord(TcKon& K);

void KonKindSet(int Kind);

// "朝", "昼", "夕", "間", "計" for 1..5, "一日" for 6, "" otherwise.
std::string AsaYuuName(int Index);

// The meal index of a meal text from its first character (after trimming):
// 朝 1, 昼 2, 夕 3, 間 4, 計 or 一 5, anything else 0.
int AsaYuuIndex(std::string_view Text);

bool WeekCellValid(int Day, int Meal);

// A date and meal as one sortable value (the period dialogs).
struct TDateMealKey {
  TDateTime Date = 0;  // without its time part
  std::int32_t Meal = 0;
  std::int32_t Spare = 0;
  double Key = 0;  // Date + Meal / 10
};
void DateMealKey(int Meal, TDateTime Date, TDateMealKey& Out);

// ---------------------------------------------------------------- the session

// What the program is working on: the mode and the menu kind, the person of
// the per-person mode, the hand-over of the new-day-menu dialogs, the
// reference menus, the period of the day-grid period dialog and the first
// date of the displayed week. Owned by the menu records (KonKindSet);
// written by the data folder's start (the mode), the week unit and its
// copies (the kind, for a moment), the module window's KindScope, the
// new-day-menu dialogs, the day-menu window and the weekly table. Valid from
// the program's start, reset with every record of the program's state.
struct TKonSession {
  // 1 per-person mode, 2 diet-type mode: set by the data folder's start
  // (start-up sets 2), read wherever a day menu's key is built.
  std::uint8_t KonMode = 2;
  // The second start switch of the data folder's start (0 none); set with KonMode.
  std::int32_t KonSubMode = 0;
  // The current menu kind (0 modules, 1 day menus, 2 person menus) and the
  // kind the program came back to; both set together by KonKindSet. The
  // week's copies and the module window (KindScope) change KonKind for the
  // length of a call and put it back.
  std::uint8_t KonKind = 1;
  std::uint8_t KonKindDef = 1;
  // The hand-over of the new-day-menu dialogs (and the weekly table's photo
  // of the cell) to the day-menu window: set before the window opens, taken
  // and cleared (KonHandoverClear) by it.
  TKonHandover KonHandover;
  // The menus chosen in the resident-list selection form; no screen fills it today.
  std::vector<std::string> KonSelList;
  // The entry of the kind being exchanged: set by the packing, the import of
  // a collection and the lists of a kind before they read its titles.
  TKMojDayR CurKMojDayR = KMojDayRs[1];
  // The person of the per-person mode. The program always starts in the
  // diet-type mode, so these keep their empty values.
  TKy_KnjData CurKnjData;
  TKnjDataPlsK CurKnjDataPlsK;
  // The first and last day and meal of the period the day-grid period dialog
  // last gave (its OK), read by the ingredient list and the period prints.
  TDateMealKey KikanFrom;
  TDateMealKey KikanTo;
  // The header of the reference menu the new-day-menu dialogs hand over to
  // the day-menu window (with KonHandover), which fills in its key.
  TcKon RefTcKon;
  // The header of the menu in the editor's reference tree: set when the
  // editor or the module check loads a reference, read by its header.
  TcKon SanshouTcKon;
  // The first date of the displayed week (day column 1): set by the weekly
  // table when it loads a week, read by the week unit, the grid positions
  // (AsaYuuRecordMake) and the screens the table opens. 0 before the first week.
  TDateTime WeekStartDate = 0;
};
TKonSession& konSession();

// "%s,%s" of the meal text and the diet type: the default name of a new day menu.
std::string KonDayDefName(std::string_view MealText, std::string_view ShokuShName);

// The display form of a menu name: of a name with three or more comma items
// the second and third joined by a comma, else the name itself. Only lists
// and texts shown to the user use it; a menu read from the tables keeps the
// name it was stored with.
std::string KonNameShort(std::string_view Name);

void KonHandoverClear();

// ---------------------------------------------------------------- grid colours
// Set on the draw options of one cell paint of the smart grid (any type with
// its brush and font members); colours are 0xBBGGRR.

inline constexpr std::uint32_t SelCellColor = 0x81FA12;
inline constexpr std::uint32_t SelCellColorMarked = 0xDBFFCE;
inline constexpr std::uint32_t CellFontRed = 0x0000FF;

namespace kmbkon_detail {
template <typename Options>
void selCellColors(int Selected, Options& O) {
  O.doFixedBrush.Color = SelCellColor;
  O.doSelectedBrush.Color = SelCellColor;
  O.doBrush.Color = Selected ? SelCellColorMarked : SelCellColor;
  O.doSelectedFont.Color = CellFontRed;
}
}  // namespace kmbkon_detail

// Data rows only (Row > 0), and only when DrawFlag is 1.
template <typename Options>
void SelCellColorSet(int Selected, int Row, Options& O, int DrawFlag) {
  if (Row > 0 && DrawFlag == 1) kmbkon_detail::selCellColors(Selected, O);
}

// The same for every row, the title rows included.
template <typename Options>
void SelCellColorSetAny(int Selected, int /*Row*/, Options& O, int DrawFlag) {
  if (DrawFlag == 1) kmbkon_detail::selCellColors(Selected, O);
}

// The colour band of a level: 1..5, 6..8, the rest.
constexpr std::uint32_t LevelCellColor(int Level) {
  return Level >= 1 && Level <= 5 ? 0xD2D2FF : Level >= 6 && Level <= 8 ? 0xDFFFDD : 0xE3FFFF;
}

template <typename Options>
void LevelCellColorSet(int Level, Options& O) {
  const std::uint32_t c = LevelCellColor(Level);
  O.doBrush.Color = c;
  O.doSelectedBrush.Color = c;
  O.doFixedBrush.Color = 0x0A000000u | c;
  O.doSelectedFont.Color = CellFontRed;
}
