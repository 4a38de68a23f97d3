// TKSeiBunMasF "食品成分表ﾏｽﾀ-": the food composition master. It edits the
// food table "Fd" row by row through data-aware controls (codes and names,
// the food group, the waste rate, every value per 100 g, the exclusion and
// print flags, the purchase data) and copies a food into a new row with the
// next free code of its kind.
#pragma once
#include <QDialog>
#include <QLineEdit>

#include <string>
#include <vector>

#include "foundation/basic/Dialogs.h"

namespace db {
class Table;
}
class QMenu;
class QPushButton;
class QTabWidget;
class TDBGridEx;
class TDBNavButton;
class TDBValComboBox;
class TDataSource;

// The special foods' group ("特殊食品") of "食品群" (FoodGroupItems, KseShoEd.h).
inline constexpr int SpecialFoodGroup = 19;

// Creates the master, shows it modally and releases it.
void ShowSeiBunMas();

// Copies the current food into a new row: Mode 0 a child of the current food
// (the next code of its first 5 characters), 1 the end of its food group (of
// its first 2), both inserted after it; 2 the end of the special foods (a
// "19" code, group 19), appended. The row is posted and current; its code,
// or "" when no free code was left (nothing is written then).
std::string FoodRecordCopy(int Mode, db::Table& FoodTable);

// A line edit bound to one field of a data source's current row: it shows
// the field, and a typed text goes into the field (the table enters edit).
class TDBFieldEdit : public QLineEdit {
 public:
  TDBFieldEdit(QWidget* parent, TDataSource* source, const std::string& field);
  const std::string& DataField() const { return field_; }
  void ShowField();

 private:
  TDataSource* source_;
  std::string field_;
  bool writing_ = false;
  bool refused_ = false;  // the box holds a text the input rule refused
};

class TKSeiBunMasF : public QDialog {
  Q_OBJECT
 public:
  explicit TKSeiBunMasF(QWidget* parent = nullptr);

  // Through the dialog service (form "KSeiBunMasF").
  static Dialogs::Answer Present(const Dialogs::Request& r);

  void FormActivate();
  void CopyMenuClick(int Mode);  // the grid's pop-up "ﾃﾞﾞ-ﾀｺﾋﾟ-"
  void SearchBtnClick();         // "食品検索"
  void PopularBtnClick();        // "表示食品の編集"
  void RankBtnClick();           // "含有量降順リスト"
  void DataBtnClick();           // "Data管理"
  // The edit bound to a field, null when there is none.
  TDBFieldEdit* EditOf(const std::string& Field) const;

  TDBGridEx* DBGrid1;
  std::vector<TDBNavButton*> Navigator;
  QMenu* PopupMenu1;
  QMenu* DataMenu;
  TDBValComboBox* GroupCbx;   // "食品群"
  TDBValComboBox* GroupSCbx;  // "食品群s"
  TDBValComboBox* ClassCbx;   // "施設食品分類" ("食品Gp")
  QTabWidget* PageControl1;   // "栄養価", "仕入.他"
  QPushButton* ScPrintBtn;
  QPushButton* HelpBtn;
  QPushButton* RetBtn;
  QPushButton* DataBtn;
  QPushButton* SearchBtn;
  QPushButton* PopularBtn;
  QPushButton* RankBtn;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  std::vector<TDBFieldEdit*> edits_;
};

// The master's form entry "KSeiBunMasF", presented by TKSeiBunMasF::Present.
inline Dialogs::FormEntry<std::monostate> KSeiBunMasForm{"KSeiBunMasF"};
