// The weekly table's commands as its menus send them: a group (the parent
// menu's Tag) and an item of that group (the item's own Tag). The window's
// menu tables (WeekKon.h) are written with these names, and the frame's
// handlers (Week*.cpp) read them; the numbers are the ones the menus have
// always carried.
#pragma once

// The command groups, by the parent menus' Tags.
enum class WeekGroup : int {
  File = 0,        // ﾌｧｲﾙ: closes the window
  Edit = 1,        // 編集
  MenuEdit = 2,    // 献立編集
  Search = 3,      // 献立検索
  DietType = 4,    // 食種操作 (the window's own)
  Print = 5,       // 印刷 (the pop-up)
  Nutrients = 8,   // 栄養算定表
  Transfer = 9,    // 転送ﾌｧｲﾙ
  PrintDay = 11,   // 印刷 (the main menu: the day tables of a period)
  PrintWeek = 12,  // 印刷(週間)
  Master = 14,     // マスタ－
  Help = 16,       // ﾍﾙﾌﾟ: a menu without items
  SimpleMenu = 19, // 簡易献立
  LastEdit = 20,   // 前回編集日
};

// --- the items of each group

enum class WeekFileItem : int { Close = 0 };  // 戻る

// The two-step block edits.
enum class WeekEditItem : int {
  Exchange = 1,     // 交換
  CutPaste = 2,     // 切り張り
  Copy = 3,         // コピ－
  CopyAlso = 4,     // a second copy, no menu carries it
  Delete = 5,       // 削除
  Tv2 = 6,          // Tv2Ed: two day menus side by side
  Stop = 7,         // 中止
  FoodConvert = 8,  // 食材・量の一括変換
};

enum class WeekMenuEditItem : int {
  DayMenu = 1,  // 当日献立編集
  Module = 2,   // 献立ﾓｼﾞｭ-ﾙ編集
};

enum class WeekSearchItem : int {
  CopyPast = 1,   // 過去の献立コピ－
  ReferPast = 2,  // 過去の献立参照
};

enum class WeekDietTypeItem : int {
  Check = 1,   // 食種確認
  Expand = 2,  // 食種展開
  Master = 3,  // 食種ﾏｽﾀ-
};

// The print types: the items of Print, PrintDay and PrintWeek alike (a day
// table is the same type in the pop-up and over a period).
enum class WeekPrintItem : int {
  DayA = 1,               // 当日献立表A
  DayB = 2,               // 当日献立表B
  WeekA = 7,              // 週間献立表A
  WeekB = 8,              // 週間献立表B
  WeekSp = 11,            // 週間献立表Sp
  Kitchen = 13,           // 厨房用
  KitchenNutrients = 14,  // 厨房用（栄養価）
  CardSaving = 20,        // 献立ｶ-ﾄﾞ(節約)
  CardA4 = 21,            // 献立ｶ-ﾄﾞ（A4）
  IngredientList = 22,    // 食材リスト
};

enum class WeekNutrientsItem : int {
  Day = 1,      // 当日栄養算定表
  Average = 2,  // 平均栄養算定表: the week's average day
  Week = 3,     // 週間栄養算定表
  Menu = 4,     // 栄養算定表: the menu of the cell
};

enum class WeekTransferItem : int {
  Export = 1,  // 献立ｱｳﾄﾎﾟ-ﾄ
  Import = 2,  // 献立ｲﾝﾎﾟ-ﾄ, 転送ﾌｧｲﾙｲﾝﾎﾟ-ﾄ
};

enum class WeekMasterItem : int {
  DietTypes = 1,  // 食種マスタ－
  Foods = 2,      // 食品マスタ－
};

enum class WeekSimpleMenuItem : int { Make = 1 };  // 簡易作成

enum class WeekLastEditItem : int { LastDay = 21 };  // captioned with the day itself

// --- the actions the commands end in

// The confirmed actions of the window (TWeekFm::EditActionCall): the block
// edits the edit group's second step runs, and the commands of the other
// groups that ask first and then work on the selection. The numbers are the
// ones the core's block texts and counts take (WeekBlockAsk, WeekBlockCount,
// WeekBlockDoneText, WeekBlockFailedHead), so that an action passes to them
// as weekCode(Action).
enum class WeekEditAction : int {
  Exchange = 0,        // 交換
  CutPaste = 1,        // 切り張り
  Paste = 3,           // コピ－'s paste
  Delete = 4,          // 削除
  CycleMenu = 5,       // ｻ-ｸﾙﾒﾆｭ-献立作成
  FoodConvert = 6,     // 食材・量の一括変換
  TransferMake = 7,    // 転送Fの作成
  TransferLoad = 8,    // 転送Fの読み込み
  CardSaving = 9,      // 献立ｶ-ﾄﾞ(節約)の印刷
  CardA4 = 10,         // 献立ｶ-ﾄﾞ(A4)の印刷
  IngredientList = 11, // 食材リストの作成
};

// The number a group or an item carries in the menus.
template <class E>
constexpr int weekCode(E Code) {
  return static_cast<int>(Code);
}

// An item's number as a menu table holds it: written with the item's name, or
// as a bare number where an entry is no command (a separator's 0, the -1 of a
// menu without items).
struct TWeekItemCode {
  int Code;
  constexpr TWeekItemCode(int C) : Code(C) {}
  template <class E>
  constexpr TWeekItemCode(E C) : Code(static_cast<int>(C)) {}
};
