// Menu storage: menus move between the TcKon record with its ingredient
// lines and the master/detail table pair of a menu kind (0 modules, 1 day
// menus of diet types, 2 day menus of persons). Also the position of the
// weekly grid.
//
// Every call names its menu kind, so that a find and the delete or save that
// follows it look in the same tables. Each save, rewrite and delete of a menu
// is one transaction: it happens whole or not at all. A save that cannot be
// done throws KonStoreError and writes nothing; a menu of more lines than
// ZaiLineMax is refused with a message.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/KMBKon.h"
#include "core/records/WeekRecords.h"
#include "core/records/ZaiLineRec.h"

namespace db {
class Database;
class Query;
class Table;
}
class KonTree;
class KonStrGrid;

// ---------------------------------------------------------------- week grid

// One position of the weekly grid.
struct TAsaYuuRecord {
  std::int32_t MealIndex = 0;  // meal row 1..4
  std::string MealName;
  std::int32_t Day = 0;        // day column 1..7
  TDateTime Date = 0;
  std::string DateText;
  std::string Text;            // diet-type name or other caller text
  bool Valid = false;
};

// Valid for meals 1..4 and days 1..7; the date is WeekStartDate + Day - 1.
void AsaYuuRecordMake(int Day, int MealIndex, std::string_view Text, TAsaYuuRecord& Out);

// ---------------------------------------------------------------- the tables

// The tables of a menu kind: the data module's (dataModule().MasterTableOfKind and
// DetailTableOfKind), unless a menu file of its own stands in their place
// (menuTables(), core/seams/MenuTables.h). Any kind but 1 and 2 is kind 0.
// The data file the menu tables are in.
db::Database& KonDatabase();
// The master table of a menu kind as the hooks or the data module give it
// (not opened here: queries that read past the cursor need only its name).
db::Table& KonMasterTable(int kind);
// Its detail table, opened when it is closed.
db::Table& KonDetailTable(int kind);
// The facility names of the lines of a kind are cut to this many bytes (16
// for modules, 30 for day menus).
int KonLineNameBytes(int kind);
// One stored line from the current row of a lines statement whose columns
// from First on are the amount, the food code, the module number, the mark and
// the food's name (cut to NameBytes); Text is a buffer the caller keeps.
void KonLineFromRow(db::Query& q, int First, std::size_t NameBytes, std::string& Text, TZaiLineRec& z);

// A save or update that could not be done (the menu it names is gone).
class KonStoreError : public std::runtime_error {
 public:
  explicit KonStoreError(const std::string& message) : std::runtime_error(message) {}
};

// ---------------------------------------------------------------- reading

// The header of a link: an initialised record (link 0) when the link is not
// in the table. The name is the stored one (KonNameShort is for display).
TcKon KonHeadReadTbl(int link, db::Table& master, int kind);
TcKon KonHeadRead(int link, int kind);
// The lines of a link, in the order they were written, each named after its
// food's current facility name (empty when the food is gone); nullopt (with
// a message) for more than ZaiLineMax lines.
TZaiFill KonDetailRead(int link, int kind);
// A stored menu: its header and its lines (Head.LineCount of them).
struct TKonMenu {
  TcKon Head;
  std::vector<TZaiLineRec> Lines;
};
// Header and lines; an unknown link, or one with too many lines, gives an
// initialised record and no lines.
TKonMenu KonRead(int link, int kind);
bool KonLocate(int link, int kind);
bool KonFindLink(int link, int kind);

// KonRead, then the tree (start 1: cleared first; else added as a sub-tree)
// or the grid from row start.
void KonLoad2Ctrl(KonTree& tree, int link, int start, TcKon& out, int kind);
void KonLoad2Ctrl(KonStrGrid& grid, int link, int start, TcKon& out, int kind);
// An initialised record, then (link > 0) the menu into the cleared tree.
TcKon KonKindLoad2Tree(KonTree& tree, int link, int kind);
TcKon KonLoad2Tree(KonTree& tree, int link, int kind);
// Reads the menu of the link and kind and writes its text form (KonTextForm)
// into the list.
TcKon KonTextList(int link, int kind, std::vector<std::string>& list);

// ---------------------------------------------------------------- writing

// The header fields into the master's row being edited or appended ("献立Link"
// is numbered by the table).
void KonHeadWrite(const TcKon& k, int kind);
// Rewrites the header of the record's link (located by key); false for link 0.
bool KonHeadUpdate(const TcKon& k, int kind);
// The lines as detail rows of the link (amounts to 4 decimals).
void KonDetailAppend(std::span<const TZaiLineRec> lines, int link, int kind);
// The link's detail rows replaced by the lines.
void KonDetailRewrite(std::span<const TZaiLineRec> lines, int link, int kind);
// A new menu of the header and the lines; its new link (also in k.KonLink),
// 0 when refused.
int KonAppend(TcKon& k, std::span<const TZaiLineRec> lines, int kind);
// Overwrites the menu of k.KonLink: its master row (located by key) and all
// its lines. Throws KonStoreError, writing nothing, when the link is gone.
// 0 when refused for too many lines.
int KonUpdate(TcKon& k, std::span<const TZaiLineRec> lines, int kind);
// Takes the lines of the control (a tree also sets k.MjMemo), then mode 1
// KonUpdate, mode 2 KonAppend; the link, 0 when nothing was saved.
int KonSaveFromCtrl(TcKon& k, KonTree& tree, int mode, int kind);
int KonSaveFromCtrl(TcKon& k, const KonStrGrid& grid, int mode, int kind);
int KonSaveFromCtrl(TcKon& k, const std::vector<std::string>& list, int mode, int kind);
// Saves a day menu: overwrites the one of the same date, meal and diet type
// or appends a new one. Without date, meal or diet type nothing is written
// and, with showMessage 1, "ﾃﾞ-ﾀ 不備です登録出来ません" is shown; 0 then.
int KonRegister(TcKon& k, KonTree& tree, int showMessage, int kind);
// The servings ("予備3") of a menu from a typed text.
void KonShokusuSet(int kind, int link, std::string_view text);
// The servings a typed text names: a whole number from 0 to 32767 (blanks
// around it, "12.0" as 12); none for any other text ("12.5", "-3").
std::optional<int> KonServingsOf(std::string_view text);
// The message that refuses such a text as servings, naming it.
std::string KonServingsRefusedText(std::string_view text);

// ---------------------------------------------------------------- finding and deleting

// The link of the day menu of a date (its day, whatever the time), meal text
// and diet type; 0 when there is none.
int KonDayFind(std::string_view mealText, std::string_view shubetsu, TDateTime date, int kind);
// The first of the fields (";"-separated) of that day menu as text, "" when none.
std::string KonDayLookup(std::string_view mealText, std::string_view shubetsu, std::string_view fieldNames,
                         TDateTime date, int kind);
// Deletes the menu with its lines; false (nothing changed) when the link is gone.
bool KonDelete(int link, int kind);
// The same for the master's current row.
bool KonCurDelete(int kind);

// One food replaced by another in one menu.
struct TKonZaiReplace {
  std::string SrcCode;
  double MatchAmount = 0;  // 0: any amount; else equal to two decimals
  std::string DstCode;
  double NewAmount = 0;    // 0: keep the old amount
};
// The number of lines changed.
int KonZaiReplace(int link, int kind, const TKonZaiReplace& r);
// The same over the menus of the links (0 and below skipped) in one
// transaction: all are changed or, on a failure, none. The lines changed.
int KonZaiReplaceAll(const std::vector<int>& links, int kind, const TKonZaiReplace& r);

// ---------------------------------------------------------------- simple menus and day keys

inline constexpr const char* KaniMealText = "簡易";
// 2001-01-01, the date of the simple-menu record.
inline constexpr TDateTime KaniDate = 36892;

// [group 0..2][meal 1..4][column 0..7]; index 0 of the meals is unused.
using TKaniFlags = std::array<std::array<std::array<std::uint8_t, 8>, 5>, 3>;
// The ticks of the simple menu being made, for the run: the weekly table's
// simple-menu panel sets them before the simple-menu master opens (or reads
// them from the stored master, KaniFlagsLoad), and the master's record takes
// them as its 96 characters (KaniFlags2Str).
TKaniFlags& kaniFlags();

TKonDayKey KaniKeyMake(std::string_view shokuShName, int kind);
void KaniFlagsLoad(std::string_view shokuShName, int kind);
// 96 characters "1"/"0": position group * 32 + column * 4 + meal (1-based).
std::string KaniFlags2Str();
void KaniStr2Flags(std::string_view s);

TKonDayKey KonDayKeyMake(std::string_view mealText, std::string_view shubetsu, int link, int kind, TDateTime date);
TKonDayKey KonDayKeyRead(int link, int kind);
