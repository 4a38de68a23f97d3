// TKShokuShMasF "食種別情報ﾏｽﾀ-": the diet types of the facility, one row of
// "ShokuSh" each, with the person of the requirement, the day's shares, the
// requirement grids, the conversion memos, notes, the selected nutrient
// items and the card comment. Created once at start-up and shown modally by
// ShowShokuShMas from the main menu, the weekly table, the editor and the
// diet-type screens. While it is shown the data module's diet-type handlers
// copy between the row and the grids (Form2ShokuSh, ShokuSh2Form).
#pragma once
#include <QDialog>

#include <string>

namespace db {
class Table;
}
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TDBGridEx;
class TDBNavButton;
class TDBValComboBox;
class TEiyoudispFm;
class TMasterFields;

// The settings of CurShokuShNo, the source diet type of expansions.
inline constexpr const char* ShokuShMasSection = "食種Ｍａｓ";
inline constexpr const char* ShokuShMasKey = "MasShokuShidx";
// The title of the exchange data sheet.
inline constexpr const char* ShokuShSheetTitle = "食種マスタ－";

// The record commands of the pop-up menu (MasterDetailOp).
enum TShokuShRowOp { opInsert = 1, opAppend = 2, opCopyInsert = 3, opCopyAppend = 4, opDelete = 5 };

class TKShokuShMasF : public QDialog {
  Q_OBJECT
 public:
  explicit TKShokuShMasF(QWidget* parent = nullptr);
  ~TKShokuShMasF() override;

  // The form start-up made (or a test made), while it lives: written by its
  // constructor and cleared by its destructor; null before and after, and
  // after the reset of the program's state.
  static TKShokuShMasF* live();

  // Shows the form modally on the row named DietType ("" the first row).
  void ShowOn(const std::string& DietType);
  // True while the form is shown: the data module's handlers then ask it.
  bool Shown() const { return shown_; }
  // Activation: the tables open, the combos filled, the row of DietType
  // ("" the first) current and shown.
  void FormActivate(const std::string& DietType);

  void Form2ShokuSh(db::Table& Row);
  void ShokuSh2Form(db::Table& Row);
  void EiroukaGetBtnClick();
  void RowOp(int Code);
  void KoumokuEditBtnClick();
  void MemoDblClick(QPlainTextEdit* Memo);
  void ExPrintBtnClick();
  void RetBtnClick();

  QPushButton* PrintBtn;
  QPushButton* ExPrintBtn;  // "食種交換ﾃﾞ-ﾀ印刷"
  QPushButton* HelpBtn;
  QPushButton* NewCopyBtn;  // "新規作成.コピ－"
  QComboBox* MotoCBox;      // "展開元食種"
  QPushButton* RetBtn;      // "戻る "
  TDBGridEx* DBGrid1;
  TDBNavButton* Nav[9];
  QMenu* PopupMenu1;
  QLineEdit* ShokuShNameEd;
  QLineEdit* SakuseiBiEd;
  TDBValComboBox* OyaCBox;
  QPushButton* PostBtn;     // "登録"
  QPushButton* CancelBtn;   // "取り消し"
  QTabWidget* PageControl1;
  QLineEdit* NenreiEd;
  TDBValComboBox* SexCBox;
  QLineEdit* ShinchouEd;
  QLineEdit* TaijuuEd;
  TDBValComboBox* KatsudouCBox;
  QPushButton* EiroukaGetBtn;  // "一日の所要量の算定"
  QLineEdit* IchinichiEd;
  QLineEdit* AsaEd;
  QLineEdit* HiruEd;
  QLineEdit* YuuEd;
  QLineEdit* ZairyouHiEd;
  QLineEdit* SouryouEd;
  TEiyoudispFm* EdFm;
  QTabWidget* PageControl2;
  QPlainTextEdit* NodeMemo;
  QPlainTextEdit* FoodMemo;
  QPlainTextEdit* RyouMemo;
  QPlainTextEdit* ShokuShMemo;
  QPlainTextEdit* ByoutaiMemo;
  QLineEdit* CardCommentEd;
  TDBGridEx* PictureGrid;
  TDBNavButton* PictureNav[4];
  QListWidget* KoumokuCkList;
  QPushButton* KoumokuEditBtn;  // "出力項目の編集"
  QLineEdit* SelStrEd;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  void enterMoves(QObject* from);

  TMasterFields* fields_;
  bool shown_ = false;
};

// The diet-type master on the diet type named DietType ("" none).
void ShowShokuShMas(const std::string& DietType);
// CurShokuShNo from the settings file (-1, unset, reads as 0).
int CurShokuShNoRead();
