// Data folders of a facility's size for the benchmarks, built once and kept
// in a cache folder between runs: ten years of day menus of ten diet types
// (four meals a day: 146,080 day-menu masters with 8 lines each, about
// 1.2 million lines), one and thirty years of them, the same folder without
// any menu, and one of 5,000 menu modules.
#pragma once
#include <string>

namespace bench {

inline constexpr int kTenYearDietTypes = 10;
inline constexpr int kTenYearDays = 3652;       // 2015-01-01 to 2024-12-31
inline constexpr int kTenYearLinesPerMenu = 8;
inline constexpr int kTenYearFoods = 2000;      // food codes "10000" to "11999"
inline constexpr int kTenYearFirstDay[3] = {2015, 1, 1};

// The meal texts of a day ("朝", "昼", "夕", "間", CP932).
extern const char* const kTenYearMeals[4];

// The name of diet type i (0-based): "食種1" ... "食種10" (CP932).
std::string TenYearDietName(int i);

// The folder (UTF-8 path) holding "Kd.sqlite3" with the start rows, the
// foods, the ten diet types and ten years of their day menus; built the first
// time (through bulk SQL, about a minute), then taken from the cache:
// $ORTALIN_BENCH_CACHE, else the system's temporary folder + "/ortalin-bench".
std::string TenYearFolder();

// Thirty years of such day menus, 1995-01-01 to 2024-12-31 (438,320 day
// menus, 3.5 million lines); built the first time in about three minutes.
inline constexpr int kThirtyYearDays = 10958;
inline constexpr int kThirtyYearFirstDay[3] = {1995, 1, 1};
std::string ThirtyYearFolder();

// One year of such day menus, 2024-01-01 to 2024-12-31 (14,640 day menus).
inline constexpr int kOneYearDays = 366;
inline constexpr int kOneYearFirstDay[3] = {2024, 1, 1};
std::string OneYearFolder();

// No day menus, and 5,000 menu modules of five dish classes (every fifth of
// a class) with codes over the ten kana rows, three lines each.
inline constexpr int kModuleFolderModules = 5000;
std::string ModuleFolder();

// Only the week of 2024-06-03 to 06-09 of such day menus: the weekly table's
// showing of that week without any history around it.
inline constexpr int kOneWeekFirstDay[3] = {2024, 6, 3};
std::string OneWeekFolder();

// The same folder without day menus (foods and diet types only).
std::string EmptyFolder();

}  // namespace bench
