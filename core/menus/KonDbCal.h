// The week matrix and the day menus of the planning screens. So far: a menu
// record into a week cell, the header of a new day menu and the picture of a
// diet type's meal schedule. Its records (the week cell, the key of one day
// menu, the first date of the displayed week) are in WeekRecords.h, which the
// menu storage below this unit shares.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/menus/KMBKon.h"
#include "core/menus/WeekRecords.h"

// The picture of a diet type's meal schedule for one meal and weekday: of the
// diet type's picture rows ("ShokuShS1", in table order) the first whose
// "朝昼夕" is "全" or holds the meal name and whose "曜日" is "全" or holds
// the weekday text gives its "ﾌｧｲﾙ名"; otherwise the name is empty.
void ShokuShSchedFile(std::string_view shokuShName, std::string_view mealName, std::string_view weekdayText,
                      std::string& fileName);

// An empty cell; the cell of a menu (its link, class numbers, servings and photo).
void WeekCellClear(TWeekCellRec& Cell);
void Kon2WeekCell(const TcKon& K, TWeekCellRec& Cell);

// The header of a new day menu: date, meal text and index, diet type, the
// default name, the picture of the diet type's schedule for that meal and
// weekday, and the kind; the other fields stay as the caller set them.
void KonDayHeadSet(TcKon& K, std::string_view MealText, std::string_view ShokuShName, int Kind, TDateTime Date);

// The clipboard texts of a menu tree, widths in bytes (w: the longest food
// caption, at least 14). Lines: the root "*** %s ***" and an empty line, a
// group "[ %s ]", a food "  %-*s- %5.1f"; when nodes are cut-marked only the
// root and those. The dish list: the root "*** %s ***" and the dishes of
// level 1 "[%-*s- %5.1f]", each line followed by an empty one (the root's by two).
class KonTree;
void Tree2TextList(const KonTree& tree, std::vector<std::string>& lines);
void Tree2DishList(const KonTree& tree, std::vector<std::string>& lines);
