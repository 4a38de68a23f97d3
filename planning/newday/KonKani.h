// TKonKaniFm (unit KonKani): the simple-menu palette inside the weekly table.
// Three trays (breakfast, lunch, supper) of dish-class icons, eight rows by
// four columns; the ticked icons of a tray choose which parts of a diet
// type's simple menu a quick day menu is made of. The weekly table fills its
// selected cells from it (planning/week/WeekKani.cpp).
//
// The rules without widgets come first: the tick matrix, its one mapping
// onto the stored simple-menu flags, and the tray a meal row takes.
#pragma once
#include <QFrame>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/menus/KonValFanc.h"
#include "core/menus/PTreeVKyu.h"
#include "foundation/grid/SGrid.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabBar;

// ---------------------------------------------------------------- the tick matrix

// Tray t (0..3, the snack tray 3 has no tab), column c (0..4, 0 is the row
// titles) and row r (0..7, "主食" .. "飲料") at t * 40 + c * 8 + r; 1 = ticked.
inline constexpr int KaniTrays = 4;
inline constexpr int KaniCols = 5;
inline constexpr int KaniRows = 8;
inline constexpr int KaniTabs = 3;
// Rows 0..4 (主食 .. 小皿) take one tick each unless "Ms" is on.
inline constexpr int KaniSingleRows = 5;
using TKaniBuf = std::array<std::uint8_t, KaniTrays * KaniCols * KaniRows>;

inline constexpr const char* KaniRowTitles[KaniRows] = {"主食", "汁物", "大皿", "中皿", "小皿", "食品", "おやつ", "飲料"};
inline constexpr const char* KaniTabTitles[KaniTabs] = {"朝食", "昼食", "夕食"};

constexpr int KaniPos(int Tray, int Col, int Row) { return Tray * 40 + Col * 8 + Row; }
// The icon a cell shows.
constexpr int KaniIconOf(int Col, int Row) { return Col + 4 * Row; }

// A click on the cell (Col 1..4) of the tray: its tick inverted; a tick that
// came on in one of the first five rows without Multi clears the other
// columns of that row.
void KaniTick(TKaniBuf& Buf, int Tray, int Col, int Row, bool Multi);
// Every tick of the tray off.
void KaniTrayClear(TKaniBuf& Buf, int Tray);
// True when the tray ticks anything.
bool KaniTrayAny(const TKaniBuf& Buf, int Tray);

// The one mapping between the palette and the stored flags (TKaniFlags
// [group][meal 1..4][column 0..7]): tray t < 3 is the group, the palette's
// column c 1..4 the meal index and its row r the column; the snack tray and
// column 0 have no stored flag and stay clear.
void KaniBufFromFlags(const TKaniFlags& Flags, TKaniBuf& Buf);
void KaniBufToFlags(const TKaniBuf& Buf, TKaniFlags& Flags);
// The flags of the tree copy (WeekTreeSelCopy: week = tray, meal = column,
// day = row), one entry per tray with a tab.
TWeekTreeFlags KaniTreeFlags(const TKaniBuf& Buf);

// The tray a meal row (1..4) is filled from: Tag 1 its own (row - 1), Tag 2
// the tab shown.
int KaniTrayOf(int Tag, int MealRow, int Tab);

// ---------------------------------------------------------------- the frame

class TKonKaniFm : public QFrame {
  Q_OBJECT
 public:
  explicit TKonKaniFm(QWidget* parent = nullptr);

  // Tray 0, all ticks cleared, the tray picture redrawn.
  void FrameActivate();
  void SG1Click();
  void ClearBtnClick();
  void TabControl1Change();
  // The tray picture: the ticked icons of the shown tray, rows 0..1, 2..4 and 5..7 on lines of their own.
  void OBonSet();
  void KaniMasNameTextSet(const std::string& Text, const std::string& Name1, const std::string& Name2);
  void SG1DrawDefCell(TSmartGrid* Sender, int DCol, int DRow, const QRect& DRect, TGridDrawState DState,
                      bool& DefaultDraw, TDrawOptions& DrawOptions);

  int Tray() const;
  // The picture of icon n (32 x 32).
  static QImage Icon(int N);

  TKaniBuf buf{};

  TSmartGrid* SG1;
  QTabBar* TabControl1;
  QCheckBox* CheckBox1;
  QLabel* ListBox1;
  QComboBox* KainiCBox;
  QPushButton* EmBtn;
  QPushButton* ClearBtn;
  QPushButton* CloseBtn;
  QPushButton* CopyAutoBtn;
  QPushButton* CopyManBtn;

  // The weekly table's side: "e", close and the two copy buttons (their Tag).
  std::function<void()> OnEmBtnClick;
  std::function<void()> OnCloseBtnClick;
  std::function<void(int Tag)> OnCopyClick;
};
