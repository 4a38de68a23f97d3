// Diet-type conversion: a diet type's conversion commands, kept in three memos
// of its row in "ShokuSh" ("交換ﾉ-ﾄﾞメモ" on dishes, "交換食品メモ" on foods,
// "交換量メモ" on amounts, which is never applied), applied to a menu held in
// the work tree TV1 before it is stored as the diet type's day menu; TV2 takes
// a module on its way into TV1.
//
// A command line is a single form (operator, item) or a pair (item, operator,
// item); an item is "text,kind[,amount]". Operators: "~" delete, "+" add,
// "=" exchange, each also full width; "*" and "\" are written by the editor
// and never applied. Kinds by their place in "KJKBSJSBSGSM": KJ 1 dish node,
// KB 2 dish class, SJ 3 food, SB 4 facility food class, SG 5 food group
// (a contraindication class), SM 6 food memo; any other kind is 3 when it
// began with "&" (a food code), 1 when it reads as a number above 0 (a module
// link), else 0. An empty line or one beginning with "'" is a comment.
//
// The dish commands are gated by the menu being converted: a dish "is in the
// menu" when TV1 has a group node of exactly that name, so "汁" is not in a
// menu that has "味噌汁".
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/KMBKon.h"

namespace db {
class Table;
}
class KonTree;

// ---------------------------------------------------------------- the command

struct THenkanCmdRec {
  std::int16_t Cmd = 0;      // 0 "~", 1 "+", 2 "="
  std::int16_t CmdPos = 0;   // the operator's 1-based byte position; 1 for the single form
  ShortStr<100> SrcText;
  ShortStr<20> SrcKind;
  bool SrcCodeMark = false;  // the kind began with "&": it is a food code
  double SrcAmount = 0;
  ShortStr<100> DstText;
  ShortStr<20> DstKind;
  bool DstCodeMark = false;
  double DstAmount = 0;

  bool operator==(const THenkanCmdRec&) const = default;
};

// The operators in the order a line is tried with them.
inline constexpr char HenkanCmdChars[3] = {'~', '+', '='};

// ---------------------------------------------------------------- working state
// The command of the line being applied (HenkanCmd) and the working lists,
// rebuilt for every line, are the engine's own (KShokuShCal.cpp). Its tests
// see the command and the lists they check through this view.
struct THenkanWorkView {
  THenkanCmdRec& HenkanCmd;
  const std::vector<std::string>& KonMojAllList;    // every module: "献立名,献立Link,献立種別"
  const std::vector<std::string>& HenkanAltList;    // the alternatives "(a,b)" of the current line
  const std::vector<std::string>& HenkanFoodCodes;  // the food codes that match an item
  const std::vector<std::string>& HenkanNodeLines;  // the matching nodes of TV1: "%.3d,%s" of index and name
};
THenkanWorkView HenkanWorkForTests();

// ---------------------------------------------------------------- food classes
// The two food-class lists of the basic information ("Ksysmas"), FoodClassLines
// and FoodClassNames, and FacilityClassNames of the facility's record
// (core/data/Facility.h): the settings push reloads them whenever the basic
// information changes.

// From the two memo texts. A blank class line is left out; every facility
// class line counts, a blank one too (the foods store its number).
void FoodClassListsLoad(std::string_view memo1, std::string_view memo2);
// From the current row of the basic-information table.
void FoodClassListsLoad(db::Table& ksysmas);

// ---------------------------------------------------------------- the engine

// The kind of a kind text (see the top of this header).
int HenkanKind(std::string_view kindText, bool codeMark);

// Applies the diet type's dish and food commands to TV1 of the hidden work
// trees (KDumyF; the caller has loaded the menu there, and afterwards sums the
// amounts and stores it), or to the trees given. A diet type
// that is not there, a line that matches nothing, a module that does not
// exist: nothing is done and nothing said.
void ShokuShHenkan(std::string_view shokuShName, std::string_view mealName);
void ShokuShHenkan(KonTree& tv1, KonTree& tv2, std::string_view shokuShName, std::string_view mealName);
// The same for memo texts at hand (the module list is read from the module table).
void HenkanMemosApply(KonTree& tv1, KonTree& tv2, std::string_view nodeMemo, std::string_view foodMemo);

// One line for one operator into HenkanCmd. The line's first "'" is removed;
// an operator first in the line is the single form: it is removed, and
// alternatives "(a,b)" that follow it are taken off. Otherwise the
// alternatives that begin the line are taken off and the pair form turns
// every occurrence of the operator into a comma; the target begins at item c,
// c the commas among the first (operator position + 1) bytes, and is set only
// when c > 1 (a source item without its kind has none). Items are trimmed;
// at most 30. Line is left as read (alternatives off). Cmd is 0..2; CmdPos
// and CmdText say where and in which width the caller found it (either width
// counts, and the position is found again). The number of items.
int HenkanCmdParse(int Cmd, int CmdPos, std::string& Line, std::string_view CmdText);

// Runs the source item of HenkanCmd against TV1: kind 1 a found flag (TV1 has a
// node of that caption); kind 2 (only when the text is not a dish of the menu)
// a found flag, and the source becomes the first module that begins with a
// dish name of the menu and holds every alternative of the line; kinds 3 to 6
// HenkanFoodsFind; kind 0 nothing, 0. srcInMenu tells whether the source is a
// dish of the menu.
int HenkanItemFind(KonTree& tv1, int srcInMenu);
int HenkanItemFind(int srcInMenu);  // on KDumyF().TV1

// The foods of the food index that match (3 code, 4 facility class name,
// 5 contraindication class, 6 memo text) into HenkanFoodCodes, then the nodes
// of TV1 with one of those codes and (leastAmount > 0) at least that amount
// into HenkanNodeCodes and HenkanNodeLines; the number of nodes listed.
int HenkanFoodsFind(KonTree& tv1, int kind, std::string_view text, double leastAmount);
int HenkanFoodsFind(int kind, std::string_view text, double leastAmount);  // on KDumyF().TV1

// HenkanCmd filled directly (operator and position 0), as the bulk replacement
// of foods uses it; a code beginning with "&" sets its code mark.
void HenkanCmdSet(std::string_view srcName, std::string_view srcCode, std::string_view dstName,
                  std::string_view dstCode, double srcAmount, double dstAmount);

// ---------------------------------------------------------------- the editor

// The command editor "食種変換コマンド" is a screen the diet-type master opens
// through screens::henkanEditor (core/seams/Screens.h).
