// TWeekKonF (unit WeekKon): the window of the weekly menu table. It hosts the
// frame TWeekFm over its whole client area and carries the menus through
// which the user sends the frame's commands: every item holds its command
// group (its parent's Tag) and its own number (its Tag). Made once at
// start-up; the main menu shows it modally through the two entries below.
#pragma once
#include <QDialog>

#include <iterator>
#include <string>

#include "platform/Clock.h"

class QAction;
class QMenu;
class QMenuBar;
class TWeekFm;
class TWinPlace;

// One item of the window's menus: its parent's caption and Tag, its own
// caption and Tag, its icon number (-1 none) and hint. Captions are CP932.
struct TWeekMenuItem {
  const char* Parent;
  int Group;
  const char* Caption;  // nullptr: a separator
  int Item;
  int Icon;
  const char* Hint;
};
// MainMenu1 and PopupMenu1 in their order. A parent without items ("ﾍﾙﾌﾟ")
// has one entry with a null caption and Item -1.
inline constexpr TWeekMenuItem WeekMainMenuItems[] = {
    {"ﾌｧｲﾙ", 0, "戻る", 0, 27, ""},
    {"印刷 ", 11, "当日献立表A", 1, 16, ""},
    {"印刷 ", 11, "当日献立表B", 2, 16, ""},
    {"印刷(週間)", 12, "週間献立表A", 7, 28, "栄養算定無し"},
    {"印刷(週間)", 12, "週間献立表B", 8, 29, "栄養算定有り"},
    {"印刷(週間)", 12, "週間献立表Sp", 11, 30, ""},
    {"印刷(週間)", 12, "厨房用", 13, 19, "栄養算定無し"},
    {"印刷(週間)", 12, "厨房用（栄養価）", 14, 19, "栄養算定有り"},
    {"マスタ－", 14, "食種マスタ－", 1, 10, ""},
    {"マスタ－", 14, "食品マスタ－", 2, 31, ""},
    {"簡易献立", 19, "簡易作成", 1, 33, ""},
    {"前回編集日", 20, "", 21, 36, ""},  // captioned with the date of WeekLastDate
    {"転送ﾌｧｲﾙ", 9, "転送ﾌｧｲﾙｲﾝﾎﾟ-ﾄ", 2, 38, ""},
    {"ﾍﾙﾌﾟ", 16, nullptr, -1, -1, ""},
};
inline constexpr int WeekMainMenuItemCount = static_cast<int>(std::size(WeekMainMenuItems));

inline constexpr TWeekMenuItem WeekPopupMenuItems[] = {
    {"編集", 1, "交換", 1, -1, ""},
    {"編集", 1, "切り張り", 2, -1, ""},
    {"編集", 1, "コピ－", 3, -1, ""},
    {"編集", 1, "削除", 5, -1, ""},
    {"編集", 1, "Tv2Ed", 6, -1, ""},
    {"編集", 1, "中止", 7, -1, ""},
    {"編集", 1, "食材・量の一括変換", 8, -1, ""},
    {"献立編集", 2, "当日献立編集", 1, -1, ""},
    {"献立編集", 2, nullptr, 0, -1, ""},
    {"献立編集", 2, "献立ﾓｼﾞｭ-ﾙ編集", 2, -1, ""},
    {"献立検索", 3, "過去の献立コピ－", 1, -1, ""},
    {"献立検索", 3, "過去の献立参照", 2, -1, ""},
    {"食種操作", 4, "食種確認", 1, -1, ""},
    {"食種操作", 4, "食種展開 ", 2, -1, ""},
    {"食種操作", 4, "食種ﾏｽﾀ-", 3, -1, ""},
    {"印刷", 5, "当日献立表A", 1, -1, ""},
    {"印刷", 5, "当日献立表B", 2, -1, ""},
    {"印刷", 5, "献立ｶ-ﾄﾞ(節約)", 20, -1, ""},
    {"印刷", 5, "献立ｶ-ﾄﾞ（A4）", 21, -1, ""},
    {"印刷", 5, "食材リスト", 22, -1, ""},
    {"栄養算定表;", 8, "当日栄養算定表", 1, -1, ""},
    {"栄養算定表;", 8, "平均栄養算定表", 2, -1, ""},  // the week's average day, as the "計" header opens it
    {"栄養算定表;", 8, "週間栄養算定表", 3, -1, ""},
    {"栄養算定表;", 8, "栄養算定表", 4, -1, ""},
    {"転送ﾌｧｲﾙ", 9, "献立ｱｳﾄﾎﾟ-ﾄ", 1, -1, "選択範囲を転送ファイル形式に変換します。"},
    {"転送ﾌｧｲﾙ", 9, "献立ｲﾝﾎﾟ-ﾄ", 2, -1, ""},
};
inline constexpr int WeekPopupMenuItemCount = static_cast<int>(std::size(WeekPopupMenuItems));

class TWeekKonF : public QDialog {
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
  void ComShokuSH(int Item);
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
