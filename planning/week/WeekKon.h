// TWeekKonF (unit WeekKon): the window of the weekly menu table. It hosts the
// frame TWeekFm over its whole client area and carries the menus through
// which the user sends the frame's commands: every item holds its command
// group (its parent's Tag) and its own number (its Tag). Made once at
// start-up; the main menu shows it modally through the two entries below.
#pragma once
#include <QDialog>

#include <iterator>
#include <string>

#include "planning/week/Week.h"
#include "planning/week/WeekCommands.h"
#include "platform/Clock.h"

class QAction;
class QMenu;
class QMenuBar;
class TWinPlace;

// One item of the window's menus: its parent's caption and Tag (the command
// group), its own caption and Tag (the item, WeekCommands.h), its icon number
// (-1 none) and hint. Captions are CP932.
struct TWeekMenuItem {
  const char* Parent;
  WeekGroup Group;
  const char* Caption;  // nullptr: a separator
  TWeekItemCode Item;
  int Icon;
  const char* Hint;
};
// MainMenu1 and PopupMenu1 in their order. A parent without items ("ﾍﾙﾌﾟ")
// has one entry with a null caption and Item -1.
inline constexpr TWeekMenuItem WeekMainMenuItems[] = {
    {"ﾌｧｲﾙ", WeekGroup::File, "戻る", WeekFileItem::Close, 27, ""},
    {"印刷 ", WeekGroup::PrintDay, "当日献立表A", WeekPrintItem::DayA, 16, ""},
    {"印刷 ", WeekGroup::PrintDay, "当日献立表B", WeekPrintItem::DayB, 16, ""},
    {"印刷(週間)", WeekGroup::PrintWeek, "週間献立表A", WeekPrintItem::WeekA, 28, "栄養算定無し"},
    {"印刷(週間)", WeekGroup::PrintWeek, "週間献立表B", WeekPrintItem::WeekB, 29, "栄養算定有り"},
    {"印刷(週間)", WeekGroup::PrintWeek, "週間献立表Sp", WeekPrintItem::WeekSp, 30, ""},
    {"印刷(週間)", WeekGroup::PrintWeek, "厨房用", WeekPrintItem::Kitchen, 19, "栄養算定無し"},
    {"印刷(週間)", WeekGroup::PrintWeek, "厨房用（栄養価）", WeekPrintItem::KitchenNutrients, 19, "栄養算定有り"},
    {"マスタ－", WeekGroup::Master, "食種マスタ－", WeekMasterItem::DietTypes, 10, ""},
    {"マスタ－", WeekGroup::Master, "食品マスタ－", WeekMasterItem::Foods, 31, ""},
    {"簡易献立", WeekGroup::SimpleMenu, "簡易作成", WeekSimpleMenuItem::Make, 33, ""},
    {"前回編集日", WeekGroup::LastEdit, "", WeekLastEditItem::LastDay, 36, ""},  // captioned with the date of WeekLastDate
    {"転送ﾌｧｲﾙ", WeekGroup::Transfer, "転送ﾌｧｲﾙｲﾝﾎﾟ-ﾄ", WeekTransferItem::Import, 38, ""},
    {"ﾍﾙﾌﾟ", WeekGroup::Help, nullptr, -1, -1, ""},
};
inline constexpr int WeekMainMenuItemCount = static_cast<int>(std::size(WeekMainMenuItems));

inline constexpr TWeekMenuItem WeekPopupMenuItems[] = {
    {"編集", WeekGroup::Edit, "交換", WeekEditItem::Exchange, -1, ""},
    {"編集", WeekGroup::Edit, "切り張り", WeekEditItem::CutPaste, -1, ""},
    {"編集", WeekGroup::Edit, "コピ－", WeekEditItem::Copy, -1, ""},
    {"編集", WeekGroup::Edit, "削除", WeekEditItem::Delete, -1, ""},
    {"編集", WeekGroup::Edit, "Tv2Ed", WeekEditItem::Tv2, -1, ""},
    {"編集", WeekGroup::Edit, "中止", WeekEditItem::Stop, -1, ""},
    {"編集", WeekGroup::Edit, "食材・量の一括変換", WeekEditItem::FoodConvert, -1, ""},
    {"献立編集", WeekGroup::MenuEdit, "当日献立編集", WeekMenuEditItem::DayMenu, -1, ""},
    {"献立編集", WeekGroup::MenuEdit, nullptr, 0, -1, ""},
    {"献立編集", WeekGroup::MenuEdit, "献立ﾓｼﾞｭ-ﾙ編集", WeekMenuEditItem::Module, -1, ""},
    {"献立検索", WeekGroup::Search, "過去の献立コピ－", WeekSearchItem::CopyPast, -1, ""},
    {"献立検索", WeekGroup::Search, "過去の献立参照", WeekSearchItem::ReferPast, -1, ""},
    {"食種操作", WeekGroup::DietType, "食種確認", WeekDietTypeItem::Check, -1, ""},
    {"食種操作", WeekGroup::DietType, "食種展開 ", WeekDietTypeItem::Expand, -1, ""},
    {"食種操作", WeekGroup::DietType, "食種ﾏｽﾀ-", WeekDietTypeItem::Master, -1, ""},
    {"印刷", WeekGroup::Print, "当日献立表A", WeekPrintItem::DayA, -1, ""},
    {"印刷", WeekGroup::Print, "当日献立表B", WeekPrintItem::DayB, -1, ""},
    {"印刷", WeekGroup::Print, "献立ｶ-ﾄﾞ(節約)", WeekPrintItem::CardSaving, -1, ""},
    {"印刷", WeekGroup::Print, "献立ｶ-ﾄﾞ（A4）", WeekPrintItem::CardA4, -1, ""},
    {"印刷", WeekGroup::Print, "食材リスト", WeekPrintItem::IngredientList, -1, ""},
    {"栄養算定表;", WeekGroup::Nutrients, "当日栄養算定表", WeekNutrientsItem::Day, -1, ""},
    {"栄養算定表;", WeekGroup::Nutrients, "平均栄養算定表", WeekNutrientsItem::Average, -1, ""},  // the week's average day, as the "計" header opens it
    {"栄養算定表;", WeekGroup::Nutrients, "週間栄養算定表", WeekNutrientsItem::Week, -1, ""},
    {"栄養算定表;", WeekGroup::Nutrients, "栄養算定表", WeekNutrientsItem::Menu, -1, ""},
    {"転送ﾌｧｲﾙ", WeekGroup::Transfer, "献立ｱｳﾄﾎﾟ-ﾄ", WeekTransferItem::Export, -1, "選択範囲を転送ファイル形式に変換します。"},
    {"転送ﾌｧｲﾙ", WeekGroup::Transfer, "献立ｲﾝﾎﾟ-ﾄ", WeekTransferItem::Import, -1, ""},
};
inline constexpr int WeekPopupMenuItemCount = static_cast<int>(std::size(WeekPopupMenuItems));

class TWeekKonF : public QDialog, public TWeekOwner {
  Q_OBJECT
 public:
  explicit TWeekKonF(QWidget* parent = nullptr);
  ~TWeekKonF() override;

  void FormCreate();
  void FormActivate();
  void FormResize();
  void FormClose();
  void ComWeek_Call(QAction* Sender);
  void ComWeekKyu(QAction* Sender);
  void ComShokuSH(int Item) override;
  void PopupMenu1Popup(const QPoint& GlobalPos);
  void TWeekBackDayBtnClick();

  void done(int r) override;

  TWeekFm* TWeek;
  QMenuBar* MainMenu1;
  QMenu* PopupMenu1;
  QAction* LastDateItem;  // "前回編集日" > the date of WeekLastDate
  TWinPlace* WinPlace1;

 protected:
  void showEvent(QShowEvent* e) override;
  bool event(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  void buildMenus();
  bool activating_ = false;
};

// Shows the weekly table modally; it keeps its start day unless an
// activation decides to reload.
void WeekKonShow();
// The same with Date as the first day column: a day equal to the last one
// asked for keeps the grid as it is.
void WeekKonShowAt(sysclock::TDateTime Date);
