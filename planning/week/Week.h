// TWeekFm (unit Week): the weekly menu table, one diet type's week on one
// grid. Meal rows by day columns from a start day, each meal cell a day menu
// shown as dish names, a radar chart of its nutrients or food groups, or its
// photo; the day totals below and the averages beside. The frame loads the
// week through the core (WeekKonLoad) and keeps the week state the core
// reads. Its window (WeekKon) hosts it and sends it the menu commands.
//
// Sources, one per command group: Week.cpp (the frame: activation, loading,
// the start day and the diet type), WeekLayout.cpp (construction and the
// display settings), WeekDraw.cpp (cell drawing, status texts, the welcome
// offer), WeekCom.cpp (the dispatch of the menus' commands, the remembered
// day, the reference look), WeekEdit.cpp (group 1: the two-step block edits,
// the grid's mouse, the drag frame), WeekDay.cpp (groups 2 and 3: the
// day-menu window on a cell, the header and cell clicks, past menus, the
// cycle menu and the buttons of the screens built elsewhere), WeekPrint.cpp
// (groups 5, 8, 11 and 12: nutrient tables, prints, the ingredient list),
// WeekTransfer.cpp (groups 9, 14 and 20: the transfer file, the masters, the
// last day) and WeekKani.cpp (group 19: the simple-menu palette's side).
// WeekParts.h holds what two of them share.
#pragma once
#include <QFrame>
#include <QImage>

#include <array>
#include <functional>

#include <QIcon>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/week/KonDbCal.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "foundation/controls/PColor.h"
#include "foundation/grid/SGrid.h"
#include "foundation/text/Pdate.h"
#include "planning/week/WeekCommands.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QToolButton;
class TKonKaniFm;
class TManyBtn;
class TWait_DispFm;
class TZmImageFm;

// ---------------------------------------------------------------- the week state of the table
// (WeekStartDate is the session's, KMBKon.h; WeekShokuShName, WeekCells,
// WeekEiyou and WeekStartWeekday are the week data's, and WeekChtDpCk and
// WeekMealShown the core's, KonDbCal.h.)

// The table's view: what the next showing loads and how the grid shows it.
// Written by the frame (Week.cpp, WeekCom.cpp), its window (WeekKon.cpp), the
// main menu (MenuSub.cpp, KMenuSubSub.cpp) and the wiring (Wiring.cpp); valid
// from the program's start, reset with every record of the program's state.
struct TWeekView {
  // The start day the next showing loads at; 0: the frame's own first day.
  // Set by the wiring's weekKonShowAt and the window's openings, read and
  // cleared by the frame's activation.
  TDateTime WeekOpenDate = 0;
  // The next showing may keep the grid as it is (set by the window when it
  // comes back from a screen that changed nothing; cleared by the activation).
  bool WeekNoReload = false;
  // 1 text, 2 nutrient chart, 3 food-group chart, 4 photo: the display
  // settings read at the frame's start, changed by its display panel.
  int WeekDispMode = 1;
  // Bit n: meal n + 1 shown (the display settings, as WeekDispMode).
  int WeekMealMask = 7;
  // Day columns shown, 1..7 (the display settings, as WeekDispMode).
  int WeekDays = 7;
  // The servings box of the meal cells (the display settings).
  bool WeekNinDisp = false;
  // The start day stored at the last close ("前回編集日"): read from the
  // settings at the frame's start, written at its close.
  TDateTime WeekLastDate = 0;
  // Set after a backup or an import: the next opening of the table reads the
  // week again. The main menu sets it; the opening that passes it on clears it.
  bool WeekReloadDue = false;
  // The folder the photo board browsed last (CP932); empty: the module image
  // folder. Written by the board through the wiring.
  std::string WeekImgLastFolder;
};
TWeekView& weekView();

// The settings section of the table (the name of its window).
inline constexpr const char* WeekKonSection = "WeekKonF";
inline constexpr TColor WeekTotalBgDefault = 0x446442;
inline constexpr TColor WeekTotalFontDefault = 0xFFFFFF;
// The point size of the total cells (the average column and the total row):
// a list of fourteen items two to a line fits a day column of the window's
// own size in it.
inline constexpr int WeekTotalPointSize = 8;

// ---------------------------------------------------------------- layout and dates, without widgets

// Header, the four meal rows and the total row for the meal mask on a grid
// of GridHeight pixels; a hidden meal's row is 0 high. ListHeight, when
// given, is the height the nutrient lists of the average column and the
// total row need: the total row is that high (80 at least), and the shown
// meal rows share the rest so that each is that high too when the grid
// allows it (else they share it evenly).
std::array<int, 6> WeekRowHeights(int MealMask, int GridHeight, int ListHeight = 0);
// Column 0, the seven day columns (only the first Days wide) and the average column.
std::array<int, 9> WeekColWidths(int Days, int GridWidth);
// The number of day columns of a stored or chosen period: a negative value
// counts from 7, then modulo 8; anything outside 1..7 is 7, so no layout
// divides by zero.
int WeekDaysOf(int Days);
// The first start day of a run: the day of StartWeekday (1 = Sunday) in the
// Sunday-to-Saturday week after the week of Today.
TDateTime WeekFirstOpenDate(int StartWeekday, TDateTime Today);
// "ZenkaiWeekStDate": its absolute value as a day number; a missing key, 0
// or a text that is no number gives Today.
TDateTime WeekLastDateOf(bool Present, const std::string& Stored, TDateTime Today);

// The radius of a cell's radar chart in an area: its band (ChartMax percent
// of the radius) and its labels stay inside.
int WeekChartRadius(QSize Area, int ChartMax);

// The frame's 32 x 32 images of the host window's menus (ImageEdit) by their
// icon numbers; a null icon for a number no menu item uses.
QIcon WeekImageEdit(int Index);

// ---------------------------------------------------------------- the frame

// The window that owns the frame, given at its construction: it takes the
// diet-type commands (WeekGroup::DietType), which act on the day across its
// diet types and refresh the frame's cell afterwards.
class TWeekOwner {
 public:
  virtual void ComShokuSH(int Item) = 0;

 protected:
  ~TWeekOwner() = default;
};

class TWeekFm : public QFrame, public TWeekSelGrid {
  Q_OBJECT
 public:
  // Owner: the window that takes the diet-type commands (none: they do nothing).
  explicit TWeekFm(QWidget* parent = nullptr, TWeekOwner* Owner = nullptr);
  ~TWeekFm() override;

  // The selection of the diet type the table shows (set with every load of a
  // diet type's week): the nutrient texts of its cells take its items.
  const TEiyouSelRec& Selection() const { return sel_; }

  // --- published operations
  void FramActivate(int Mode);
  void FrameInit();
  // Every activation of the window; Welcome: the offer of the sample days too
  // (the showing), not when the window comes back from a window it opened.
  void WeekFmActivate(bool Welcome = true);
  void FramActivate2(bool NoReload);
  void FrameClose();
  void KonWeekStdayChange(TDateTime Date);
  void KonWeekStdayChangeCall(const std::string& DietTypeName, TDateTime Date);
  void KonWeekStdayChangeDisp();
  // The weekday text and the date headers from WeekStartDate; the cells stay.
  void KonWeekHeadersWrite();
  void WeekDispSet();
  void WeekDispSetRow();
  // The height the longest nutrient list of the average column and the total
  // row takes in its cell, drawn as the cells draw it (0 for none).
  int SummaryListHeight() const;
  void WeekDispSetCol();
  void WeekDispKikanSet(int Weekday0, int Days);
  void SG1DrawDefCell(TSmartGrid* Sender, int DCol, int DRow, const QRect& DRect, TGridDrawState DState,
                      bool& DefaultDraw, TDrawOptions& DrawOptions);
  void EiSG_DrawDefCell(int DCol, int DRow, const QRect& DRect, TGridDrawState DState, TDrawOptions& DrawOptions);
  void SG1NinzuuPrin(int DCol, int DRow, const QRect& DRect);
  void WeekComMes_Call(int Code);
  void WeekComMes(const std::string& Text0, const std::string& Text1);
  void WeekNewDispPls();

  // --- commands (the window's menus send the item's group and number, WeekCommands.h)
  void ComWeek(QAction* Sender);
  void ComWeek_s(int Group, int Item);
  // The groups that act: the close and the groups of the frame's own table
  // of handlers; the others (ﾍﾙﾌﾟ) are taken by nothing.
  bool ComGroupKnown(int Group) const;
  // Command group 4, handed to the owning window.
  void ComDietType(int Item);
  void BackDayBtnClick();
  void BackDayBtnInit(int Arm);
  void KonSanshouModeOnOff(bool On, QMenuBar* MainMenu, QMenu* PopupMenu);
  // Whether the pop-up may open over the current cell, with its items
  // "食種操作" and "印刷" enabled only over a menu.
  bool PpMenuOnOff(QMenu* PopupMenu);
  void SG1AsaYuuRecordGet();
  // The mouse pointer to the middle of the current cell.
  void CursorToCurrentCell();
  // The first-command guard: true while no command has run since the first
  // activation (a command off a meal cell is then a stray click);
  // FirstCommandDone clears it.
  bool FirstCommandGuard() const { return firstCommand_; }
  void FirstCommandDone() { firstCommand_ = false; }

  // --- the simple-menu palette (WeekKani.cpp)
  // Command group 19: the palette shown on the diet type's simple menu.
  void TKonKaniFm1KaniMakeCAll();
  // The items of group 19: WeekSimpleMenuItem::Make opens the palette.
  void ComSimpleMenu(int Item);
  // The diet types that have a simple menu into the palette's combo.
  void KaniMasNameSetCall();
  void TKonKaniFm1EmBtnClick();
  void KonkaniCopy(int Tag);
  // The selected cells filled from the simple menu: Tag 1 each meal from its
  // own tray, Tag 2 every meal from the tray shown. A meal whose tray ticks
  // nothing (the snack always) keeps its menu.
  void KaniMaster2CG(int Tag);
  void TKonKaniFm1CloseBtnClick();
  // --- the two-step block edits (WeekEdit.cpp)
  // The grid's cursors of a waiting command (0: none waits).
  static constexpr int CursorExchange = -9;   // "urKoukan"
  static constexpr int CursorTv2 = -22;       // "urTv2ed"
  static constexpr int CursorCutPaste = -21;  // hand point
  static constexpr int CursorCopy = -16;      // multi drag
  void ComWeekEdit(int Item);
  void ComWeekEditMes(int Item);
  void CG1EditAction();
  void EditActionCall(WeekEditAction Action);
  void EditActionEnd();
  void EditTv2(const std::string& DietType);
  void EdStopClick();
  int EditCursor() const { return editCursor_; }
  // The frame of the source block that follows the mouse while a command waits.
  bool DragFrameOn() const { return dragOn_; }
  QRect DragFrame() const;
  void CG1MouseDown(Qt::MouseButton Button, int X, int Y);
  void SG1DblClick();

  // --- the day-menu window and the other commands (WeekDay.cpp)
  void ComDayMoj(int Item);
  void KonDayCall_Call();
  // The day-menu window on a cell, after the new-day-menu wizards when the
  // cell is empty: the link of the week cell the window handed back.
  int KonDayCall(TAsaYuuRecord Pos);
  void WeekKonDayHenkou(const TAsaYuuRecord& Pos);
  // A click on a header cell (nutrient tables), the photo corner (zoom) or
  // the servings box; true when the click was one of those.
  bool CellClick(int Col, int Row, QPoint At);
  void ComOldKonSearch(int Item);
  void ComDaySantei(int Item);
  void ComPrin(int Type);
  // The print of Type (a weekly table or the day table of Date), its
  // dialog first with WithDialog: the number of its last page, 0 when
  // nothing printed.
  int ComPrin_Sub(int Type, int Meal, bool WithDialog, TDateTime Date);
  int KDay_PrnCall(int Variant, const std::string& DietType, TDateTime Date);
  void ComPrinWide(int Type);
  void ComTensouFile(int Item);
  void WeekTensouLoadCall();
  void ComMaster(int Item);
  void ComZaiListMake(int Scope);
  // Group 20 (its one item): the week of the start day of the last close.
  void ComLastEdit(int Item);
  void SaikuruMBtnClick();
  void GrphBtnClick();
  void TenkaiBtnClick();

  // --- handlers
  void StepBtnClick(int Tag);
  void KWeekStdayCloseUp(TDateTime Date);
  // The typing in the start-day box ended: Refused when a key was dropped
  // because its day does not exist, Enter when it ended with Enter.
  void KWeekStdayTyped(bool Refused, bool Enter);
  void ShokuShuCBoxChange();
  void WeekDispselBtnClick();
  void WeekDispStdBtnClick();
  void WeekDispselOkbtnClick(int Tag);
  void ManyBtn1MouseDown();
  void BColorBtnClick();
  void BFontBtnClick();
  void ScCopyBtnClick();
  void HelpBtnClick();
  void RetBtnClick();
  void SG1MouseUp();
  void SG1MouseMove(int X, int Y);

  // --- TWeekSelGrid: the core writes the cell texts through the grid
  void SetCellText(int Col, int Row, const std::string& Text) override;
  void SelectionsCleared() override;

  // Told every command the frame takes, before it acts (tests record them).
  std::function<void(int Group, int Item)> CommandSeen;
  // Set by a test that walks every item of the menus: each command is told to
  // CommandSeen and goes no further.
  bool CommandsHeld = false;
  // The host's modal result (RetBtn and command group 0 close with 1).
  std::function<void(int Result)> SetModalResult;
  // Reloads of the week since the frame was made (tests count them).
  int ReloadCount() const { return reloads_; }
  // Photo files read since the frame was made (a paint reads only new or changed ones).
  int PictureReads() const;
  // The mode of the frame (KonMode): 2 diet types, 1 per person.
  int FrameMode() const { return mode_; }
  bool ReferenceMode() const { return refMode_; }
  int MealsShown() const { return WeekMealCount; }
  TColor TotalBgColor() const { return totalBg_; }
  TColor TotalFontColor() const { return totalFont_; }
  // The selection bounds of the mouse: days 1..WeekDays x meal rows 1..4.
  TGridRect SelectionBounds() const { return bounds_; }

  // --- components
  TSmartGrid* SG1;
  QFrame* SDayPanel;
  QToolButton* KonweekDicBtn;
  QToolButton* KonDayDicBtn;
  QToolButton* KonDayIncBtn;
  QToolButton* KonweekIncBtn;
  QDateEdit* KWeekStday;
  QLabel* KWeekWeek;
  QComboBox* ShokuShuCBox;
  QToolButton* WeekDispselBtn;
  TManyBtn* ManyBtn1;
  QFrame* Panel5;
  QPushButton* GrphBtn;
  QPushButton* TenkaiBtn;
  QPushButton* SaikuruMBtn;
  QPushButton* EdStop;
  QToolButton* BackDayBtn;
  QFrame* Panel3;
  QPushButton* BColorBtn;
  QPushButton* BFontBtn;
  QPushButton* ScCopyBtn;
  QPushButton* HelpBtn;
  QPushButton* RetBtn;
  QStatusBar* WeekCmBar;
  QLabel* WeekCmBar0;
  QLabel* WeekCmBar1;
  TWait_DispFm* TWait_DispFm1;
  TZmImageFm* TZmImageFm1;
  QFrame* WeekDispP0;
  QListWidget* WeekDispselClist;
  QSpinBox* WeekKikanSp;
  QComboBox* WeekStCBox;
  QCheckBox* WeekChtDpCkBox;
  QCheckBox* WeekNinDpCkBox;
  QPushButton* WeekDispselOkbtn;
  QPushButton* WeekDispselNobtn;
  QPushButton* WeekDispStdBtn;
  TKonKaniFm* TKonKaniFm1;  // the simple-menu palette, hidden until group 19
  KonTree Tv_wM;  // the loader's work tree
  KonTree Tv_wS;  // the edits' work tree

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  class Wait;
  // The wait frame as the core's block operations step it.
  std::unique_ptr<TWeekWait> waitOf();
  void buildControls();
  void buildSettingsPanel();
  void fillDietTypes(const std::string& Select);
  void writeDispSettings();
  // The colour dialog for one colour of the total cells, stored under Key.
  void pickTotalColor(TColor& Color, const char* Key);
  // The photo of a cell drawn into Area; false when it has none or it does not load.
  bool drawPhoto(int DCol, int DRow, const QRect& Area, TDrawOptions& DrawOptions);
  void drawChart(QPainter& P, const QRect& Area, int ChartMode, int DRow, const TEiyouRec& Rec);

  TWeekOwner* owner_ = nullptr;
  int mode_ = 2;
  bool activated_ = false;
  bool firstCommand_ = false;
  int lastShokuShNo_ = -1;
  TEiyouSelRec sel_;
  // The cell a nutrient table of the running command asked for: cleared as
  // ComWeek_s starts a command, taken when it ends.
  TWeekCellRequest cellAsked_;
  void dietTypeShow(const std::string& DietTypeName);  // the combo on that diet type, when it is one
  int reloads_ = 0;
  std::optional<ShortDateScope> dates_;  // the menu tables' date form while open
  int editCursor_ = 0;
  bool dblClicked_ = false;   // the next mouse down is the one of a double click
  QPoint pressedCell_{-1, -1};  // the cell of the last mouse down (column, row)
  // True when the last mouse down was on a day's "計" cell and the current
  // cell is still that day's (the release keeps the selection to the meals).
  bool onTotalRow() const;
  bool pressedEdit_ = false;  // the last mouse down ended a waiting command
  bool dragOn_ = false;
  QWidget* dragFrame_ = nullptr;  // the overlay of the drag frame
  QSize dragSize_;
  TAsaYuuRecord tv2Src_;          // the source cell of the two-menu edit
  void dragFrameMove(QPoint At);
  void setEditCursor(int Cursor);
  // The action of a confirmed block command on the scope (0 this diet type, 1 all).
  // Runs the confirmed action; the block commands give the count done (0 after
  // a failure, told and rolled back), the others -1.
  int editActionRun(WeekEditAction Action, int Scope);
  void zoomPhoto(int Col, int Row);
  void servingsInput(int Col, int Row);
  int picturesReadBefore_ = 0;  // PictureFileReads when the frame was made
  int WeekMealCount = 3;  // the meals shown
  std::array<bool, 5> rowHidden_{};
  TGridRect bounds_{1, 1, 7, 4};
  TColor totalBg_ = WeekTotalBgDefault;
  TColor totalFont_ = WeekTotalFontDefault;
  int lastMes_ = -1;
  bool refMode_ = false;
  int refColor_ = 0;
  bool backArmed_ = false;
  std::string backShokuSh_;
  TDateTime backDate_ = 0;
  bool settingDate_ = false;
};
