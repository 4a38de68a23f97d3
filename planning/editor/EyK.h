// TEyKFm: the header pane of the menu editor. It shows and edits the TcKon
// fields of the menu being edited, its two memos and its dish photo, and
// converts between the controls and a TcKon by one field table. Only the
// user's edits mark the menu changed (OnHenkou); showing a menu does not.
#pragma once
#include <QFrame>

#include <functional>
#include <string>

#include "core/records/KMBKon.h"

class KonTree;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;
class TSmartGrid;

class TEyKFm : public QFrame {
  Q_OBJECT
 public:
  explicit TEyKFm(QWidget* parent = nullptr);

  void TcKon2Form(const TcKon& Menu);
  void Form2TcKon(int Kind, TcKon& Menu);
  // The date box of the kind holds a date or nothing (only empty means no date).
  bool DateReadable(int Kind) const;
  void EyKFormInit();
  // The date, meal and diet-type fields are enabled exactly when Locked is not 1.
  void InpSeigen(int Locked);
  // The change handler of the user's edits: tells OnHenkou.
  void DataHenkou();
  // Shows the module fields (kind 0) or the day fields (kinds 1, 2).
  void KindShow(int Kind_);

  // The photo chooser on Folder starting at Name: the stored bare name on
  // Yes, the previous name on No, "" when nothing was chosen.
  std::string KonPhotoLoad(const std::string& Folder, const std::string& Name);
  std::string MojPhotoSelect(const std::string& Name);
  // A module's photo Name stored for Menu, the menu being edited: the stored
  // bare name, shown in the photo cell.
  std::string MojPhotoSet(const std::string& Name, const TcKon& Menu);
  void PhotoLoadBtnClick();
  void PhotoClearBtnClick();
  // The photo cell's picture file: its bare name in the kind's image folder.
  std::string PhotoPath() const;

  void BunruiClick();      // the dish-class dialog on the class field
  void ShkFnameDblClick(); // the diet-type memo file
  void MemoToolClick(int Tool);  // 0 tree as text, 1 dish list, 2 edit in the text editor

  // Module panel.
  QWidget* ModPanel;
  QLineEdit* EdKonName;
  QLineEdit* EdKonCode;
  QLineEdit* EdKonBunrui;
  QLineEdit* EdMojMakeDay;
  // Day panel.
  QWidget* DayPanel;
  QLineEdit* EdKonMakeDay;
  QComboBox* AsaYoruCBox;
  QComboBox* ShokuShuCBox;
  // Common panel.
  QComboBox* MakerCmpBox;
  QLabel* StZair;
  QLabel* StMgr;
  QLabel* LinkNoText;
  QComboBox* ZaishuCmpBox;
  QLineEdit* EdYobi3;
  // Memos.
  QTabWidget* MemoPages;
  QPlainTextEdit* EdKonMemo;
  QPlainTextEdit* EdAtnMemo;
  QToolButton* MemoTools[3];
  // The diet-type memo file.
  QWidget* ShkPanel;
  QLineEdit* EdShkFname;
  // The photo.
  TSmartGrid* Sg1;
  QPushButton* PhotoLoadBtn;
  QPushButton* PhotoClearBtn;

  int Kind = 0;
  // The host's change mark, told of every edit of the user.
  std::function<void()> OnHenkou;
  TcKon Wk;                 // the working record the controls are read into
  KonTree* Tree = nullptr;  // the edited tree, for the memo tools

 protected:
  bool eventFilter(QObject* Obj, QEvent* Ev) override;

 private:
  std::string photoShown_;  // a picked file shown while the user decides (a full path)
  bool loading_ = false;
  bool photoTaken_ = false;  // the last KonPhotoLoad stored a photo
};
