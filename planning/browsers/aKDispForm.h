// TaKDispF: what the module browser (aKDispMoj) and the day-menu browser
// (aKDispDay) share: a menu master table and its detail rows shown row by
// row through data-aware grids, navigators, edits and memos, the photo box,
// the pop-up of the record commands and the toolbar frame. Each browser
// names its kind, columns, edits and what a double click opens.
#pragma once
#include <QDialog>

#include <string>
#include <vector>

namespace db {
class Table;
}
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTabWidget;
class TDBGridEx;
class TDBNavButton;
class TDataSource;
class TKDispTopFm;
class TMasterFields;

// A field edit of a browser with the label it shows.
struct TKDispEdit {
  const char* field;
  const char* label;
};

// What one browser shows.
struct TKDispLayout {
  int Kind;
  const char* ObjectName;
  const char* Caption;
  std::vector<const char*> MasterColumns;
  std::vector<TKDispEdit> Edits;
  std::vector<const char*> DetailColumns;
  const char* FocusField;  // the edit focused after a new or copied row
  const char* ClipField;   // the edit whose text the search puts on the clipboard
  bool DeleteItem;         // the pop-up's "削除" (Tag 5)
};

class TaKDispF : public QDialog {
  Q_OBJECT
 public:
  TaKDispF(const TKDispLayout& Layout, QWidget* parent);
  ~TaKDispF() override;

  int Kind() const { return layout_.Kind; }
  // The folder of the photos the rows name in "メモ２" (CP932).
  std::string PhotoFolder;

  db::Table* Master() const;
  db::Table* Detail() const;
  // The link of the current master row, 0 when none.
  int CurrentLink() const;
  // The edit of a field, null when the browser has none.
  QLineEdit* EditOf(const std::string& Field) const;

  // --- handlers ---
  void FormActivate();
  void FormClose();
  void DBGridEx1DblClick();
  void TKDispTopFm1SearChBtnClick();
  void KonPhotoBtnClick();
  void KonPhotoClearBtnClick();
  void DBMemo3Change();
  void memoEdCallClick();
  void PPmenuClick(int Tag);
  void TKDispTopFm1Sm_DataAllDeleteClick();

  TKDispTopFm* TKDispTopFm1;
  TDBGridEx* DBGridEx1;  // the master rows
  TDBGridEx* DBGridEx2;  // the detail rows of the current master row
  std::vector<TDBNavButton*> Navigator1, Navigator2;
  QProgressBar* ProgressBar1;
  QStatusBar* StatusBar1;
  QTabWidget* PageControl1;  // "作り方" ("メモ"), "注意ﾒﾓ" ("メモ１")
  QPlainTextEdit* DBMemo1;
  QPlainTextEdit* DBMemo2;
  QPlainTextEdit* MjMemo;  // "献立Ｍｊメモ"
  QPlainTextEdit* DBMemo3;  // "メモ２": the photo's file name
  QPushButton* memoEdCallBtn;
  QLabel* Image1;
  QPushButton* KonPhotoBtn;
  QPushButton* KonPhotoClearBtn;
  QMenu* PPmenu;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;
  // The menu window of a row (the browsers' double click).
  virtual void OpenRow(int Link) = 0;

 private:
  QWidget* makeNavigator(TDataSource* source, std::vector<TDBNavButton*>& buttons);
  void addPopupItem(QMenu* menu, int Tag, const char* Caption);
  bool masterEdit();
  void setMemo2(const std::string& Name);

  TKDispLayout layout_;
  TMasterFields* fields_ = nullptr;
  std::vector<std::pair<std::string, QLineEdit*>> edits_;
  bool activated_ = false;
  bool closed_ = false;
};
