// The nutrient table of one menu TKEiyouSantF: one row per node of the menu
// tree (groups and foods with their amounts), one column per selected
// nutrient item, the menu's intake and, for day menus, the meal's requirement
// under them with the two sufficiency charts. The user edits the menu in the
// table (foods added, changed, deleted, amounts, groups) and marks the six
// foods that give most of one nutrient ("含有量順位"). It works on a copy of
// the caller's tree and hands the edited tree back on OK.
#pragma once
#include <QDialog>

#include <string>
#include <vector>

#include "core/menus/KonTree.h"
#include "core/records/EiyouRec.h"
#include "core/records/KMBKonEiyou.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/text/Pdate.h"

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class TSmartGrid;
struct TDrawOptions;
class TWinPlace;
class TshDayDp0Fm;

// The settings of the table ("KEiyouSantF").
inline constexpr const char* KEiyouSantSection = "KEiyouSantF";

// ---------------------------------------------------------------- the top six

// One food row of the table with its value in the marked column.
struct TJuniCandidate {
  int Row = 0;
  double Value = 0;
};
// The rows of the six largest values, largest first: values of at least 0.001
// only, ranked by the text of their keys ("%10f,%d" of value + 100000 and row,
// with the two decimals of the old Format), so equal values go by the row
// number's text.
std::vector<int> JuniTopSix(const std::vector<TJuniCandidate>& Candidates);

// ---------------------------------------------------------------- row kinds

// The kind of a table row: 0 a food, 1 a group above level 2, 2 a deeper
// group, 10 the root (or a group the node line gives no kind).
int SantRowKind(const KonTreeNode& Node);
// The text of column 0: a blank, three blanks a level and the node's line
// (the root's name cut to its third comma field when it has three).
std::string SantRowText(const KonTreeNode& Node);

// ---------------------------------------------------------------- the form

class TKEiyouSantF : public QDialog {
  Q_OBJECT
 public:
  explicit TKEiyouSantF(QWidget* parent = nullptr);
  ~TKEiyouSantF() override;

  // The display from the form's tree: sums, charts, both grids, chart columns.
  void DispInit();
  // Marking: JuniCheckON on the current column; JuniCheckMark toggles it.
  void JuniCheckON();
  void JuniCheckMark();
  // The commands of the pop-up, the keys and the double click (1 add foods,
  // 2 amount, 3 replace food / rename group, 4 add group, 5 delete, 6 marking,
  // 7 close with OK), on the node of the current row.
  void SantCommand(int Command);
  // Space: the next marked row (after the last the first, with the sound).
  void JuniNext();

  KonTree Tv1;       // the form's copy of the menu tree
  TcKon Header;      // the header of its menu, as its entry was given it
  bool Charts = false;
  std::string DietType;
  std::string MealText;
  bool Changed = false;
  // The date of the menu shown (its entry sets it) and the chart columns
  // (column c + 2 for item c of the selection in EiyouSelSet, set by DispInit).
  TDateTime EiyouSantDate = 0;
  TEiyouSet EiyouSantChartCols;
  // The nutrients of the whole tree as DispInit summed them.
  TEiyouRec Sum;
  // The selection of the diet type shown (DietType's), set by the entry and
  // again by DispInit.
  TEiyouSelRec Sel;

  TshDayDp0Fm* TshDayDp0Fm1;
  TSmartGrid* Sg1;
  TSmartGrid* Sg2;
  TSmartGrid* Sg3;
  QLabel* ImageS;  // the food-group chart
  QLabel* ImageE;  // the nutrient chart
  QWidget* ChartPanel;
  QWidget* NamePanel;  // "名前", the per-person mode only
  QCheckBox* SgWidthCkBox;  // "ﾁｬ-ﾄ項目のみ"
  QSpinBox* HeightSpin;     // "高さ"
  QPushButton* JuniBtn;     // "上位.6食材のマ－ク"
  QPushButton* PrintBtn;    // "栄養価算定表"
  QLabel* StatusBar1;
  QMenu* PopupMenu1;
  TWinPlace* WinPlace1;

  // The marking state.
  bool Marking = false;
  int MarkCol = -1;
  std::vector<int> MarkRows;  // rank order, at most six
  int MarkPos = 0;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void EDefCell(TSmartGrid* Grid, int Col, int Row, TDrawOptions& O);
  void columnsApply();
  void rowHeightApply(int Height);
  void statusShow();
  void afterChange();
  void juniListShow();
  void rankRowsFit();
  // The sheet of the table's tree under Menu's header.
  void printSheet(const TcKon& Menu);
  KonTreeNode* currentNode() const;
  std::vector<int> rowKinds_;
};

// The table of Tree under Menu, the header of its menu: false for an empty
// tree; true when the user confirmed, the edited tree then copied into Tree.
bool ShowEiyouSant(KonTree& Tree, const TcKon& Menu, int Mode);
// The table of the stored day menu of meal Meal (1..4), diet type and date,
// loaded into a tree of its own: its link when the user confirmed (the menu
// stored again), -1 when there is no such menu or the user cancelled.
int ShowEiyouSantOfDay(int Meal, const std::string& DietType, int Mode, TDateTime Date);

inline Dialogs::FormEntry<TKEiyouSantF*> KEiyouSantForm{"KEiyouSantF"};
