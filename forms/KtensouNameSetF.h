// TKtensouNameSetF "転送ファイルデ－タの設定": the description of a menu
// collection before it is packed or made into a page (name, author, date,
// sub-title, message, picture, publication terms, sender and recipient with
// the address book). ShowTransferSettings (core/exchange/KtensouNameSet.h)
// shows it through the dialog service; on OK it hands its values to the core.
#pragma once
#include "core/exchange/KtensouNameSet.h"
#include "foundation/basic/Dialogs.h"

#include <QDialog>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TKtensouNameSetF : public QDialog {
  Q_OBJECT
 public:
  explicit TKtensouNameSetF(QWidget* parent = nullptr);

  // The values the controls hold now.
  TTransferSettings Values() const;
  // The name and week flag of the collection being described.
  void SetCollection(const std::string& Name, bool Week);

  void FormActivate();
  void FormInit(const std::string& Name);
  void OKbtnClick();
  void ClearBtn1Click();
  void MojCbxEdBtnClick();
  void MAdrClearBtnClick();
  void PictureSelectClick();
  void BitBtn1Click();
  void MemoEditClick();

  static Dialogs::Answer Present(const Dialogs::Request& r);

  QLabel* HeaderLabel;
  QLineEdit* MojNameEd;
  QComboBox* MojMakerCbx;
  QDateEdit* MojMakeDay;
  QLineEdit* ComStrEd;
  QPlainTextEdit* Memo1;
  QPushButton* MemoEditBtn;
  QCheckBox* MakehtmCkbtn;
  QCheckBox* MaildspCkbtn;
  QRadioButton* KoukaiFree;
  QRadioButton* KoukaiCopyright;
  QButtonGroup* KoukaiRg;
  QComboBox* FromMCbox;
  QLineEdit* FromMadrEd;
  QComboBox* ToMCbox;
  QLineEdit* ToMadrEd;
  QLabel* Image2;
  QLineEdit* MakerBanerName;
  QPushButton* PictureBtn;
  QPushButton* BitBtn1;
  QPushButton* MojCbxEdBtn;
  QPushButton* MAdrClearBtn;
  QPushButton* OKbtn;
  QPushButton* CancelBtn;
  QPushButton* ClearBtn1;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void AddressListsLoad();
  void NameChosen(QComboBox* names, QLineEdit* address);
  void PictureLoad(const std::string& File);
  int KoukaiIndex() const;
  void SetKoukaiIndex(int Index);

  std::string addressBookPath_;  // CP932
  std::vector<TMailAddress> book_;
  bool week_ = false;
  bool activated_ = false;
};
