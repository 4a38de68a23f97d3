// TKShokuShEditF (unit KShokuShEdit, caption "当日献立食種一覧表"): the day
// menus of every diet type for one date and meal side by side, one column a
// diet type (from column 2) with its dishes, servings, radar chart and
// nutrient values. From it a diet type's menu is edited, copied, exchanged
// or deleted between diet types, expanded from another diet type, given its
// servings, and the kitchen's meal sheets are printed.
//
// The sources: KShokuShEdit.cpp (the form, reload, drawing and clicks),
// KShokuShEditLinks.cpp (copy, exchange, delete, diet types, servings, prints).
#pragma once
#include <QDialog>

#include <string>
#include <vector>

#include "core/nutrients/KonEiy.h"
#include "core/records/KMBKonEiyou.h"
#include "core/records/WeekRecords.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/grid/SGrid.h"
#include "platform/Clock.h"

class QAction;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class KonTree;
class TInputCBoxDlg;

// The grid's rows: the names, the dishes, the servings, the chart, the items from row 4.
inline constexpr int SsRowName = 0, SsRowDish = 1, SsRowServings = 2, SsRowChart = 3, SsRowItems = 4;
// Row 3 with the charts off and on (8 rows of 18 pixels).
inline constexpr int SsChartOffHeight = 2, SsChartOnHeight = 144;
// The cursors that mark a pending two-step command.
inline constexpr int SsCursorSwap = -21, SsCursorCopy = -16, SsCursorTv2 = -22;

// The number of grid columns: four diet-type columns in the usual mode
// (KonSubMode 0), else one for each diet type with a menu and four more.
int KShokuShColCount(int SubMode, int Menus);

class TKShokuShEditF : public QDialog {
  Q_OBJECT
 public:
  explicit TKShokuShEditF(QWidget* parent = nullptr);
  ~TKShokuShEditF() override;

  // The meal (0..2, 0 when negative) and date the table opens on.
  void Prepare(int Meal, sysclock::TDateTime Date);

  void FormActivate();
  void FormClose();
  void HelpBtnClick();
  void ScCopyBtnClick();
  void RetBtnClick();
  void SG1DrawDefCell(TSmartGrid* Sender, int DCol, int DRow, const QRect& DRect, TGridDrawState DState,
                      bool& DefaultDraw, TDrawOptions& DrawOptions);
  void GraphDispBtnClick();
  // A step button: the picker's date moved by Days, then the reload.
  void StepBtnClick(int Days);
  void KShokuShDayChangeCall();
  void KShokuShDayChange();
  // The reload at Date.
  void KShokuShDayChange0(sysclock::TDateTime Date);
  void ChangeDay2WeekStr();
  // The column count, then the names of the n listed cells in row 0.
  void WriteTaitolSG(int n);
  void SG1Click();
  void SG1DblClick();
  void SG1MouseUp();
  void SG1MouseDown(Qt::MouseButton Button, int X, int Y);
  // The shown items of the column's diet type that the table shows too are highlighted.
  void Sg1Select(int Column);
  // 1 the day-menu window, 2 the nutrient calculation table of the current column.
  void DayEdit_Call(int Mode);
  void NSwapClick();
  void NCopyClick();
  void ED1Click();
  void N4Click();
  void NDeleteClick();
  // A pending exchange or copy from Source completed on Target.
  void SG1EditAction(int Source, int Target);
  // The menu of column Source copied into column Target, replacing its menu.
  void LinkCopy(int Target, int Source);
  // The two columns' menus exchange their diet types.
  void LinkSwap(int Target, int Source);
  void LinkDElete();
  // The menus of columns First..Last deleted.
  void LinkDEleteH(int First, int Last);
  void KeyTv2Call_Call(int Source, int Target);
  void PCook1BtnClick();
  void PCook2BtnClick();
  // The print dialog, then the meal sheets of Kind (1 implementation table, 2 cooking instructions).
  void ChuBouCook_Prn_Call(int Kind);
  // "食種追加" on a column without a name.
  void PPpopup(int Column);
  // The combo input of Mode (1 a diet type to add, 2 a parent to expand from); false when left empty.
  bool ShokuShuNameInput(int Mode, int Column, std::string& Name);
  void ShokuSuBtnClick();
  void N1Click();   // "食種選択": the expansion of the table's meal and date
  void N2Click();   // "単一食種": from the first diet type
  void N3Click();   // "親食種選択": from a chosen column's diet type
  void N18Click();  // "食種マスタ－"
  void N20Click();  // "栄養算定表"
  void PopupMenu1Popup();

  // What the table holds: the diet-type column count, the diet-type name of a
  // column, its cell (an empty one outside the list), the pending command.
  int DietColumns() const;
  std::string ColumnName(int Column) const;
  TWeekCellRec ColumnCell(int Column) const;
  int PendingCursor() const { return pendingCursor_; }
  int SourceColumn() const { return srcCol_; }
  bool ChartsOn() const { return chartsOn_; }
  sysclock::TDateTime TableDate() const { return date_; }
  std::string MealText() const;
  // The last mouse button pressed on the form itself.
  void SetLastFormButton(Qt::MouseButton b) { formButton_ = b; }

  QFrame* SDayPanel;
  QPushButton* StepBtns[4];
  QDateEdit* KShokuShDay;
  QLabel* KWeekWeek;
  QComboBox* AsaYoruCBox;
  QPushButton* GraphDispBtn;
  QPushButton* PCook1Btn;
  QPushButton* PrinEiyouBtn;
  QPushButton* PCook2Btn;
  QPushButton* HelpBtn;
  QPushButton* ScCopyBtn;
  QPushButton* RetBtn;
  TSmartGrid* SG1;
  KonTree* TreeV;
  TInputCBoxDlg* InputCBoxDlg1;
  QMenu* PopupMenu1;
  QAction* NAdd;       // "食種追加"
  QAction* NSingle;    // "単一食種"
  QAction* NParent;    // "親食種選択"

 protected:
  void showEvent(QShowEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void buildPopup();
  bool isDietColumn(int Column) const;
  bool hasMenu(int Column) const;
  TWeekCellRec& cellAt(int Column);
  // Rows 1..last of the column emptied.
  void clearColumn(int Column);
  // The column shown from the link: dishes, servings, nutrients; the cell keeps the link.
  void showColumn(int Column, int Link);
  int mealIndex() const;  // 0 朝 .. 2 夕
  void setPending(int Cursor);
  void resetPending();

  std::vector<TWeekCellRec> cells_;   // column c's cell at c - 2
  std::vector<TEiyouRec> eiyou_;      // and its nutrients
  TEiyouSelRec shownSel_;             // the displayed items
  TEiyouSet marked_;                  // the displayed items the selected column's diet type selects
  sysclock::TDateTime date_ = 0;
  int srcCol_ = 0;
  int pendingCursor_ = 0;
  bool chartsOn_ = false;
  bool nameInputBusy_ = false;
  bool mouseUpBusy_ = false;
  bool activated_ = false;
  bool closed_ = false;
  class TWinPlace* place_ = nullptr;  // restored at creation, saved at "戻る"
  Qt::MouseButton formButton_ = Qt::LeftButton;
};

// The table on meal Meal (0..2; 0 when negative) and Date, shown modally.
void KShokuShEditCall(int Meal, sysclock::TDateTime Date);

// Runs the prepared form through its form entry "KShokuShEditF".
inline Dialogs::FormEntry<TKShokuShEditF*> KShokuShEditForm{"KShokuShEditF"};
