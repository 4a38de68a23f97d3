// TKEiyuouGF "所要量の設定": the daily requirement of a diet type for one
// person (page "個人") or as the average of a group typed into a grid (page
// "ｸﾞﾙ-ﾌﾟ"), by the reference table (method 1) or, for energy and protein,
// by the body weight (method 2). The diet-type master opens it through
// ShowShoyouryouSet on the requirement record of its current row.
#pragma once
#include "core/records/KMBKonEiyou.h"
#include "evaluation/masters/KEiyuouGCalc.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/controls/PColor.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class TEiyoudispFm;
class TStringGrid;

namespace db {
class Database;
}

// The panel colours of the methods.
inline constexpr TColor MethodColors[3] = {0, 0x80FF00, 11192063};
// The columns of the group grid SG5.
enum TSg5Col { sgNo = 0, sgAge = 1, sgSex = 2, sgActivity = 3, sgHeight = 4, sgWeight = 5 };

class TKEiyuouGF : public QDialog {
  Q_OBJECT
 public:
  explicit TKEiyuouGF(QWidget* parent = nullptr);

  // The record into the boxes (the dialog keeps its own copy).
  void FmInit(const TShoyouryuM& Rec);
  // The boxes into Rec, as OK hands them back.
  void RecordRead(TShoyouryuM& Rec) const;
  // The method buttons: comment, corrections, the page's calculation, colour.
  void EiyouSetCall(int Method);
  void ComeLbSet(int Method);
  void ShoyouryouCal0(int Method);
  void OkBtnClick();
  // The boxes (and with Cells the requirement cells) by the diet-type
  // table's input rule; a refused one is told and takes the focus: false.
  bool BoxesTaken(bool Cells);
  void ShoyouryouCal1(int Method);
  void HimandoCheck_Call();
  // The correction boxes into Hosei.
  void SryuMPalSet();
  std::vector<TGroupPerson> GroupRows() const;

  static Dialogs::Answer Present(const Dialogs::Request& r);

  db::Database* Db = nullptr;  // the reference tables (the data module's)
  TShoyouryuM Rec;             // the dialog's record
  TRequirement Req;            // the requirement the grids show, and a calculation reaches
  TShoyouHosei Hosei = ShoyouHoseiDefaults;  // the correction boxes, as a calculation takes them

  QPushButton* PrintBtn;
  QPushButton* HelpBtn;
  QLabel* KNameLb;
  QPushButton* OkBtn;
  QPushButton* RetBtn;
  QWidget* SetP1;
  QPushButton* SetBtn1;  // "所要量の算定"
  QWidget* SetP2;
  QPushButton* SetBtn2;  // "体重による所要量の算定"
  QCheckBox* StdWeightCk;  // "標準体重"
  QTabWidget* PageControl1;
  QLineEdit* MeTosi;
  QComboBox* CBoxSex;
  QComboBox* CBoxKd;
  QLineEdit* MeHeit;
  QLineEdit* MeWeit;
  QLineEdit* MokuhyouWaitEd;
  QLabel* StdWeightLb;
  QLabel* BmiLb;
  QLabel* HimanLb;
  QComboBox* ByoutaiCBox;
  QListWidget* ByoutaiCkList;
  QListWidget* HelpList1;
  TStringGrid* SG5;
  QPushButton* LoadBtn;
  QPushButton* SaveBtn;
  QPushButton* AddRowsBtn;
  QPushButton* Sg5PrintBtn;
  QLabel* Sg5HintLb;
  QListWidget* HelpList2;
  QLineEdit* MEHd0;
  QLineEdit* MeHd1;
  QLineEdit* MeHd2;
  QLineEdit* MeHd3;
  QLineEdit* MeSh_K;
  QLineEdit* MeSh_G;
  QLineEdit* LabeledEdit7;   // "脂肪ｴﾈﾙｷﾞ-比"
  QLineEdit* LabeledEdit8;   // "糖質ｴﾈﾙｷﾞ-比"
  QLineEdit* LabeledEdit9;   // "魚介類比"
  QLineEdit* LabeledEdit10;  // "有色野菜類比"
  TEiyoudispFm* EdFm;
  QListWidget* NoteList;
  QListWidget* ComeLb1;
  QLabel* StatusLb;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void sg5CellShown(int col);
  bool calcReady();
  // The message of the items and food groups a calculation left as they stood.
  std::string leftItemsText(const std::vector<int>& Items, const std::vector<int>& Groups) const;
};

// The arguments of the dialog's form entry: the record and the requirement it
// edits.
struct TShoyouryouArgs {
  TShoyouryuM* rec = nullptr;
  TRequirement* req = nullptr;
};
inline Dialogs::FormEntry<TShoyouryouArgs> KEiyuouGForm{"KEiyuouGF"};

// Shows the dialog on Rec with the grids from Req. On OK the grids go back
// into Req and Rec takes the boxes; true. Otherwise Rec and Req stay as they
// were.
bool ShowShoyouryouSet(TShoyouryuM& Rec, TRequirement& Req);

// A height or a weight as the requirement is kept: one decimal, an exact
// half away from zero (53.3 kg stays 53.3).
double OneDecimal(double v);
