// What the core and the forms ask of a screen above them, one typed entry per
// question. planning/Wiring.cpp installs each; one nobody installed answers as
// the screen's cancel would (false, nothing picked, nothing shown).
#pragma once
#include "core/records/KMBKonEiyou.h"
#include "core/records/ZaiLineRec.h"
#include "foundation/basic/Dialogs.h"
#include "platform/Clock.h"
#include "platform/Screen.h"

#include <optional>
#include <string>
#include <vector>

namespace db {
class Table;
}

// What an import stored first: the date of the first menu stored (0 none)
// and, for day menus, its diet type ("" none).
struct TImportResult {
  sysclock::TDateTime Date = 0;
  std::string DietType;
  bool operator==(const TImportResult&) const = default;
};

namespace screens {

// --- the menu tree's pop-up -----------------------------------------------------------
// The node-name input: title and default text; true with the typed name on OK.
inline Screen<bool(const std::string& title, const std::string& def, std::string& name)> nodeName{
    "screens::nodeName"};
// The food search: mode (0 change one food, 1 pick foods), start code and
// grams, and the selection of the diet type the asking window shows (its items
// head the search's preview); true with the picked lines (name, amount, code)
// on OK.
inline Screen<bool(int mode, const std::string& code, double grams, const TEiyouSelRec& sel,
                   std::vector<TZaiLineRec>& picked)>
    pickFoods{"screens::pickFoods"};

// --- the diet-type master, as the data module's handlers ask it -------------------------
// True when the master exists and is the active form.
inline Screen<bool()> dietTypeMasterActive{"screens::dietTypeMasterActive"};
// The master's fields into the diet-type row being posted.
inline Screen<void(db::Table& row)> dietTypeMasterToRow{"screens::dietTypeMasterToRow"};
// The new current diet-type row into the master.
inline Screen<void(db::Table& row)> dietTypeMasterFromRow{"screens::dietTypeMasterFromRow"};
// The basic-information master reads its code list again.
inline Screen<void()> codeListReload{"screens::codeListReload"};

// --- diet-type conversion ------------------------------------------------------------------
// The conversion-command editor on a memo field of the diet type (mode 1 dish,
// 2 food, 3 amount memo, 4 and 5 a person's taboo commands), with a caption and
// the memo's colour (0xBBGGRR, or -1): true when the user set the commands.
inline Screen<bool(db::Table& table, const std::string& fieldName, const std::string& shokuShName, int mode,
                   const std::string& caption, long memoColor)>
    henkanEditor{"screens::henkanEditor"};
// The editor's item pickers: the module search ("name", link), the dish-class
// picker's text and the food search's "name,code,amount".
inline Screen<bool(std::string& name, int& link)> memoModulePick{"screens::memoModulePick"};
inline Screen<bool(std::string& text)> memoClassPick{"screens::memoClassPick"};
inline Screen<bool(std::string& pick)> memoFoodPick{"screens::memoFoodPick"};

// --- the week --------------------------------------------------------------------------
// The main-menu logic's week of the per-person mode, with the days and the first
// date; its answer is not used.
inline Screen<bool(int days, sysclock::TDateTime first)> personWeek{"screens::personWeek"};
// The resident-list selection form with the caption and the list rows;
// zaiHenkan shows its bulk-replacement button. True on OK, the ticked rows in ticked.
inline Screen<bool(const std::string& caption, const std::vector<std::string>& rows, bool zaiHenkan,
                   std::vector<std::string>& ticked)>
    residentListSelect{"screens::residentListSelect"};
// The ticked menus packed into a menu collection (the transfer file).
inline Screen<bool(const std::vector<std::string>& ticked)> packSelected{"screens::packSelected"};
// The menu sheets of the links printed in the card style (1 economy, 2 A4) and kind.
inline Screen<void(int style, const std::vector<int>& links, int kind)> printSheets{"screens::printSheets"};

// --- menu collections ----------------------------------------------------------------------
// The home page of a pack: the archive, the list file, the kind and the number of blocks.
inline Screen<void(const std::string& archive, const std::string& listFile, int kind, int count)> collectionHtml{
    "screens::collectionHtml"};
// The transfer settings form "KtensouNameSetF" (text: the collection's title,
// value "1" for a week); its answer's text is the settings.
inline Dialogs::FormEntry<std::monostate> transferSettingsForm{"KtensouNameSetF"};
// The import of a collection (kind, week flag, date from, date to): none when
// the import form was not accepted (no archive loaded, or closed), else what
// it stored first.
inline Screen<std::optional<TImportResult>(int kind, int weekFlag, sysclock::TDateTime from, sysclock::TDateTime to)>
    collectionImport{"screens::collectionImport"};

// --- the selection frame's print pop-up -----------------------------------------------------
// The list report of the checked rows of a category, in a style and kind.
inline Screen<void(const std::string& category, const std::vector<std::string>& rows, int style, int kind)>
    printKonList{"screens::printKonList"};
// The menu sheets of the checked rows, in a mode and kind.
inline Screen<void(const std::vector<std::string>& rows, int mode, int kind)> printKonSheets{
    "screens::printKonSheets"};

}  // namespace screens
