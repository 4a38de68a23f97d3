// The nutrient half of the core's shared records: the nutrient items of the
// item file beside the program, the item selection of a diet type, the cache of
// all diet types with the current one, the requirement parameters of a diet
// type, the age code of the reference tables, the body-mass rule and the rows
// of reference intakes and reference food-group amounts.
//
// Item numbers 1.. are the nutrient numbers used everywhere (selection strings,
// nutrient records, grids); item i is the food table's field i + 8. The tables
// below are indexed by item number (index 0 is not used) and grow with the
// file; entries past the end read as empty or 0.
#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/State.h"

namespace db {
class Database;
class Table;
}  // namespace db

// ---------------------------------------------------------------- reading tables by position

// The tables are read by field number, so their field order is part of their
// format. Throws db::Error unless Table has its fields Fields (number, name)
// at those numbers.
void CheckFieldPositions(db::Database& Db, std::string_view Table,
                         std::initializer_list<std::pair<int, const char*>> Fields);
// The rows of Table as the texts of their fields by number (row[n] = field n,
// from 1; a NULL is ""), in the order of OrderField; with a KeyField only the
// rows whose KeyField equals Key (a bound value). Throws db::Error.
std::vector<std::vector<std::string>> ReadTableRows(db::Database& Db, std::string_view Table,
                                                    std::string_view OrderField, std::string_view KeyField = {},
                                                    std::string_view Key = {});

// The value of a field text as the sums read it (the food values, the
// diet-type targets): "" gives 0; a number is taken with at most four
// decimals (12.34567 -> 12.3457, a half to the even neighbour); a bracketed
// number counts as that number ("(0.5)" -> 0.5); any other text ("Tr",
// "(Tr)", "-", "*") counts as 0. Never fails.
double TblFieldValue(std::string_view FieldText);

// ---------------------------------------------------------------- nutrient items

// The number of items the selection strings and the nutrient records know
// (two-digit item numbers, 40 groups in a diet type's "選択栄養項目").
inline constexpr int EiyouItemMax = 40;

// The item tables (EiyouItemNames1 .. EiyouItemColB) are nutrientItems()'s,
// below.

// Number of items of section 2 (the last valid item number).
int EiyouItemCount();
// Accessors that give "" or 0 for an item outside the tables.
std::string EiyouItemName(int item);
std::string EiyouItemLabelOf(int item);
std::string EiyouItemUnitOf(int item);
int EiyouItemDecimalsOf(int item);
int EiyouItemColAOf(int item);

// The file's name beside the program (in the settings folder).
inline constexpr const char* NutrientItemFileName = "栄養項目.txt";

// Clears the item lists and tables and reads the item file: the one in the
// settings folder, or the file PathUtf8. A missing file leaves everything
// empty; the result tells whether the file was read. Called once at start-up,
// before any form is created.
bool LoadNutrientItems();
bool LoadNutrientItems(const std::string& PathUtf8);
// The same from the file's contents (CP932, CR LF or LF).
void LoadNutrientItemsFromText(std::string_view Text);

// ---------------------------------------------------------------- texts of one item

struct TEkoumokIdxData {
  std::string Name;
  std::string Label;
  std::string ValText;
  std::string Unit;
};

// "%*.*f" of Value, a half rounded away from zero (25.25 -> "25.3", as the
// dietitian's tables round), not to the even neighbour as printf does. A
// value within a billionth (relative) of a half counts as the half, so a
// double sum whose exact decimal is 13.65 shows "13.7", while 174.6499 shows
// "174.6" and 19205.49 "19205".
std::string EiyouFixedText(int Width, int Decimals, double Value);

// "" when Value is not above 0; else "%*.*f" with the item's decimals and a
// width of Width, or Width + 2 when the item has exactly one decimal.
std::string EiyouValText(int Item, int Width, double Value);

// For a known item: EkoumokIdx := its name, label, EiyouValText and unit; for
// any other number EkoumokIdx is cleared.
void EiKoumokuIdxSet(int Item, int Width, double Value);

// ---------------------------------------------------------------- selection of shown items

// A selection string: three characters per item, the item number in two digits
// and "1" when the item is shown ("011" = item 1, shown). The built-in standard
// lists 17 items after the skipped "001": energy, water, protein, lipid,
// carbohydrate, sodium, potassium, calcium, phosphorus, iron, A, B1, B2, C,
// cholesterol, fibre and salt; water, phosphorus and cholesterol are not shown.
inline constexpr const char* EiKoumokuStdBuiltIn = "001011030041051061081091101120131191231241301340371381";
// The program-wide standard string is nutrientItems().EiKoumokuStd.

using TEiyouSet = std::bitset<256>;

// One parsed selection string. Count is the number of three-character groups;
// the three lists hold Count places, filled from the front with the groups that
// name an item 1..40; the places left over hold item 0 (not an item).
struct TEiyouSelRec {
  int Count = 0;
  std::vector<int> Items;
  std::vector<bool> Shown;
  std::vector<int> Decimals;
  bool operator==(const TEiyouSelRec&) const = default;
};

// The week table's option "count only the shown meals" and the meals it shows
// (index 1..4, meal numbers as KonEiy.h counts them); the whole-day share
// follows them (MealRatio, KonEiy.h).
struct TDayShareOptions {
  bool ShownMealsOnly = false;
  std::array<bool, 5> MealShown{false, true, true, true, true};
};

// ---------------------------------------------------------------- the record of the nutrient items

// The nutrient items and what the sums and their texts leave for the screens:
// the item tables of the item file, the standard selection, the last parsed
// selection, the reference rows, the label and value texts and the week
// table's share options. Owned by core/records (KMBKonEiyou: the item file, the
// parse, the reference rows) and core/nutrients (KonEiy: the texts, the
// shares); also written by evaluation/tables/KeiyouDispsel (EiKoumokuStd),
// evaluation/tables/KEiyouSant and the reports (the label lists cleared) and
// the week table (DayShareOptions, through WeekChtDpCk and WeekMealShown).
// Valid from the program's start, reset with every record of the program's
// state. The selection a screen shows is its own: the sums and grid writers
// take it as a parameter.
struct TNutrientItems {
  // Section 1 of the item file: names (item i at position i - 1) and whole
  // numbers (index 1..). Filled by LoadNutrientItems at start-up, before any
  // form; empty until then.
  std::vector<std::string> EiyouItemNames1;
  std::vector<int> EiyouItemValue1;
  // Section 2, the nutrient items, as LoadNutrientItems reads them: the name
  // (item i at position i - 1), then by item number (index 0 unused) the
  // short label, the unit, the decimals, the target field of the diet-type row
  // (EiyouItemColA, 0 none) and the field of the person table (EiyouItemColB,
  // 0 none). Empty until the item file is read.
  std::vector<std::string> EiyouItemNames;
  std::vector<std::string> EiyouItemLabel;
  std::vector<std::string> EiyouItemUnit;
  std::vector<int> EiyouItemDecimals;
  std::vector<int> EiyouItemColA;
  std::vector<int> EiyouItemColB;
  // The texts of the item EiKoumokuIdxSet was last asked for (also by
  // EiKoumokuLabelsAdd); empty before the first call.
  TEkoumokIdxData EkoumokIdx;
  // The program-wide standard selection string: the built-in one until the
  // choice of displayed nutrients (evaluation/tables/KeiyouDispsel) replaces
  // it from the settings file. The diet-type lookup falls back to it.
  std::string EiKoumokuStd = EiKoumokuStdBuiltIn;
  // The record of the string EiKoumokuStrParse parsed last (EiyouSelStr), and
  // its shown items (EiyouSelSet). Written only by the parse; reading the
  // item file clears EiyouSelStr, so the next parse takes the new decimals.
  TEiyouSelRec EiyouSel;
  TEiyouSet EiyouSelSet;
  std::string EiyouSelStr;
  // Reference intakes by field number of "NipponE6" (6..36) and reference
  // food-group amounts by field number of "SGun6" (6..17): filled by
  // NipponE6Set/SGun6Set (and their loads) for the requirement calculation;
  // zero until then.
  std::array<float, 37> RefIntake{};
  std::array<std::int32_t, 18> RefGroupAmount{};
  // The trimmed names and units of the items of a selection, added to by
  // EiKoumokuLabelsAdd (core/nutrients/KonEiy) and cleared by the screens and
  // reports that fill them.
  std::vector<std::string> EiyouLabelNames;
  std::vector<std::string> EiyouLabelUnits;
  // The item numbers of a selection in order (only the shown ones when asked),
  // built by EiyouShowIdxBuild; empty before the first build.
  std::vector<int> EiyouShowIdx;
  // The formatted values of a record by position, at most 7 characters each:
  // 41 places (or as many as the selection has) written by
  // EiyouShowValStrSet/EiyouValStrSet.
  std::vector<std::string> EiyouValTexts = std::vector<std::string>(41);
  // The week table's meal-share options, read by the diet-type shares of a
  // meal (ShokuShMealRatio, ShoyouryouFromRow); written by the week table
  // through WeekChtDpCk and WeekMealShown (core/week/KonDbCal.h).
  TDayShareOptions DayShareOptions;
};
// Read in the sums' loops, so inline.
inline TNutrientItems& nutrientItems() { return state::owned<TNutrientItems>("TNutrientItems"); }

// Parses S into EiyouSel (when S differs from EiyouSelStr) and returns a copy
// of EiyouSel; an empty S returns EiyouSel unchanged.
TEiyouSelRec EiKoumokuStrParse(std::string_view S);

// The items of Rec that are in Set.
TEiyouSet EiKoumokuSetFilter(const TEiyouSet& Set, const TEiyouSelRec& Rec);

// The "選択栄養項目" of the named diet type in the cache (the current diet type
// when the name is not there); when empty, the current diet type's; when that
// is empty too, EiKoumokuStd.
std::string ShokuShSelStr(std::string_view Name);
// EiKoumokuStrParse(ShokuShSelStr(Name)).
TEiyouSelRec ShokuShEiKoumoku(std::string_view Name);

// ---------------------------------------------------------------- diet types

// One row of "ShokuSh" as the cache keeps it: the text of every field by its
// number (1..70, the table's field order); a missing field reads as "".
struct TShokuShRow {
  std::vector<std::string> Fields;  // Fields[n] = field n; Fields[0] unused
  std::string_view Text(int FieldNo) const;
  double Number(int FieldNo) const;  // a food-table style value: "" and markers count 0
  int Int(int FieldNo) const;        // lenient whole number
};

// Field numbers of "ShokuSh" the core reads.
namespace shokush {
inline constexpr int Link = 1, Name = 2, Parent = 4, Age = 9, Sex = 10, Height = 11, Weight = 12, Day = 14,
                     Asa = 15, Hiru = 16, Yuu = 17, Cost = 18, FoodTotal = 19, FirstTarget = 20, LastTarget = 51,
                     InUse = 52, Flg1 = 53, Flg2 = 54, Activity = 56, SelStr = 57, FirstGroup = 59,
                     FieldCount = 70;
}

// The byte sizes of the diet-type fields a cached row keeps: those of the
// table's fields "食種名", "親食種" and "選択栄養項目" (the schema checks them).
inline constexpr std::size_t ShokuShNameBytes = 30;
inline constexpr std::size_t ShokuShParentBytes = 30;
inline constexpr std::size_t ShokuShItemsBytes = 120;

struct TShokuShCacheRec {
  std::int32_t Link = 0;    // "食種Link"
  std::string Name;         // "食種名" (30)
  std::string Parent;       // "親食種" (30)
  bool InUse = false;       // "食種使用flg"
  bool Flg1 = false;
  bool Flg2 = false;
  std::string SelStr;       // "選択栄養項目" (120)
  bool operator==(const TShokuShCacheRec&) const = default;
};

// The cache entry of a row (texts cut to their capacities).
TShokuShCacheRec ShokuShCacheRecOf(const TShokuShRow& Row);

// The diet types as the program knows them: the cache of the "ShokuSh" rows
// and the current diet type. Owned by core/records (KMBKonEiyou: the cache
// load, the selection, the combo fills); also written by core/data/DM2 (the
// reload after a post keeps the current diet type), evaluation/masters/
// KShokuShMas (the source diet type, CurShokuShNo, from and to the settings)
// and planning/browsers/KMojDayLoad (ShokuShRemembered cleared). Valid from the
// program's start (empty until the data module loads the cache), reset with
// every record of the program's state.
struct TDietTypes {
  // The diet types in table order and their rows (same order), with their
  // number and names (the items of every diet-type combo): replaced together
  // by ShokuShCacheLoad.
  std::vector<TShokuShCacheRec> ShokuShCache;
  std::vector<TShokuShRow> ShokuShRows;
  int ShokuShCount = 0;
  std::vector<std::string> ShokuShNames;
  // The current diet type: its index in the cache (0-based; the source diet
  // type of the expansions) and its entry. Set by ShokuShSelect and the combo
  // fill, by the data module's reload and by the diet-type master.
  int CurShokuShNo = 0;
  TShokuShCacheRec CurShokuShRec;
  // A name remembered by the import for the next combo fill (ShokuShCBoxSet2);
  // empty: none.
  std::string ShokuShRemembered;
};
TDietTypes& dietTypes();

// Replaces the cache with Rows (in table order): ShokuShCache, ShokuShRows,
// ShokuShCount and ShokuShNames. Returns the number of diet types.
int ShokuShCacheLoad(std::vector<TShokuShRow> Rows);
// The same from the rows of "ShokuSh" in the order of "食種Link". Throws
// db::Error when the table is missing or its fields are not in their places
// (the cache is then left as it was).
int ShokuShCacheLoad(db::Database& Db);
// The current row of a cursor on "ShokuSh".
TShokuShRow ShokuShRowRead(db::Table& Table);

// 0 when no diet type is loaded; else the index of Name in ShokuShNames; when
// absent, CurShokuShNo for Fallback 1, else -1.
int ShokuShIndex(std::string_view Name, int Fallback);
// Makes the named diet type current (an unknown name keeps CurShokuShNo).
void ShokuShSelect(std::string_view Name);
// The name of the N-th diet type (1-based), "" outside 1..ShokuShCount.
std::string ShokuShNameOf(int N);
// The cached row of the named diet type, nullptr when the name is not loaded.
const TShokuShRow* ShokuShRowOf(std::string_view Name);

// What the combo fills need of a combo box; a screen adapts its widget.
class TNameCombo {
 public:
  virtual ~TNameCombo() = default;
  virtual void SetItems(const std::vector<std::string>& Names) = 0;
  // Selects item Index and shows its text; -1 selects nothing.
  virtual void SetItemIndex(int Index) = 0;
};
// Nothing when no diet type is loaded; else the items become ShokuShNames and
// the current diet type (the first one when CurShokuShNo is out of range, which
// then becomes 0) is selected.
void ShokuShCBoxSet(TNameCombo& Combo);
// With ShokuShRemembered set: the items become ShokuShNames and the item equal
// to it is selected (none when absent); else ShokuShCBoxSet.
void ShokuShCBoxSet2(TNameCombo& Combo);

// ---------------------------------------------------------------- requirements

struct TShoyouryuM {
  std::string Name;
  std::string Text2;
  std::string AgeCode;  // "年齢CD"
  float Age = 0;        // years
  std::int32_t Sex = 0; // 1 男, 2 女, 3 妊婦, 4 授乳婦, 0 none
  std::int32_t Activity = 0;
  float Height = 0;  // cm
  float Weight = 0;  // kg
  float TargetWeight = 0;
  std::int16_t Day = 0, Asa = 0, Hiru = 0, Yuu = 0;  // shares of the day
  double MaterialCost = 0;  // yen
  float FoodTotal = 0;      // g
  bool operator==(const TShoyouryuM&) const = default;
};

// The requirement parameters of a diet-type row (or of a cursor's current row).
TShoyouryuM ShoyouryuMRead(const TShokuShRow& Row);
TShoyouryuM ShoyouryuMRead(db::Table& Table);

// The age class 1..12 of an age in years; 0 for an age of 0 or below (unknown).
int AgeClass(double Age);
// "%d%d%.2d" of activity, sex (3 and 4 count as 2) and age class; "" unless all
// three are above 0.
std::string MakeAgeCode(int Sex, int Activity, double Age);

// Reference intakes by field number of "NipponE6" (6..36) and reference
// food-group amounts by field number of "SGun6" (6..17): nutrientItems()'s
// RefIntake and RefGroupAmount.
// Fill them from the texts of a reference row by field number (a shorter row
// leaves the rest 0); an empty row clears them.
void NipponE6Set(const std::vector<std::string>& Fields);
void SGun6Set(const std::vector<std::string>& Fields);
// Clear them and fill them from the row of "NipponE6" / "SGun6" whose "年齢CD"
// is AgeCode; true when there is one (an empty code matches nothing).
// Throws db::Error when the table is missing or its fields are not in place.
bool NipponE6Load(db::Database& Db, std::string_view AgeCode);
bool SGun6Load(db::Database& Db, std::string_view AgeCode);

struct TBodyIndex {
  double StdWeight = 0;
  double Bmi = 0;
  std::int32_t HimanDo = 0;  // obesity class 0..4
};
TBodyIndex CalcBodyIndex(double Weight, double Height);
// "" for class 0, "1度" .. "4度".
std::string HimanDoText(int HimanDo);
