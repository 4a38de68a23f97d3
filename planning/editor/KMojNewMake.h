// TKMojNewMakeF: the dialog in which the header of a new menu is entered before
// it is edited: name, reading, date, class, author and main ingredient of a
// module, or the author of a day menu (its date, meal and diet type are shown
// and cannot change). Start-up creates it and keeps it; ShowKMojNewMake is
// the entry every editor command uses.
#pragma once
#include "core/records/KMBKon.h"

#include <QDialog>
#include <string>
#include "foundation/basic/Dialogs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TCompoString;

class TKMojNewMakeF;

// The header entry for Menu (a module for kind 0, else a day menu): true when
// the dialog closed with OK and, for a module, the name is not blank; Menu
// then takes the entered data. Otherwise Menu is left as it was.
bool ShowKMojNewMake(TcKon& Menu);

// The standard-menu naming rule of a module started from a day menu: a name
// "朝,常食" (meal character, comma, rest) becomes "朝常食定番" and the class
// "定番". Other names are left alone; true when the rule applied.
bool KMojStandardName(TcKon& Menu);

// The dialog's form entry "KMojNewMakeF" (its args: the prepared dialog) and
// its presenter, the dialog's own modal run.
inline Dialogs::FormEntry<TKMojNewMakeF*> KMojNewMakeForm{"KMojNewMakeF"};
Dialogs::Answer KMojNewMakePresent(const Dialogs::Request& r);

class TKMojNewMakeF : public QDialog {
  Q_OBJECT
 public:
  explicit TKMojNewMakeF(QWidget* parent = nullptr);
  ~TKMojNewMakeF() override;

  // Prepares the form for Menu: the page of its kind alone, the naming rule
  // for a module, the record shown.
  void DispInit(const TcKon& Menu);
  void N_TcKon2Form(TcKon& Menu);
  void N_Form2TcKon(TcKon& Menu);
  // The activation work: the lists filled, the title, colour and focus of the kind.
  void FormActivate();
  // The working record (after the form closed: what was entered).
  const TcKon& Work() const { return work_; }

  QTabWidget* PageControl1;
  QWidget* MojPage;  // "献立Moj"
  QWidget* DayPage;  // "当日献立"
  // module page
  QLineEdit* EdName;     // "献立名", tag 1
  QLineEdit* EdCode;     // "読み", tag 2
  QLineEdit* EdMakeDay;  // "作成日", tag 4
  QLineEdit* EdBunrui;   // "分類", tag 4
  QComboBox* MakerCbx;   // "作成者", tag 3
  QComboBox* ZaishuCbx;  // "おもな材料", tag 6
  QPushButton* NameClearBtn;
  // day page
  QLineEdit* EdDayDate;     // "献立実施日"
  QComboBox* AsaYoruCbx;    // "朝昼夜"
  QComboBox* ShokuShuCbx;   // "献立種別"
  QComboBox* DayMakerCbx;   // "作成者", tag 3
  // buttons
  QPushButton* OkBtn;     // "OK"
  QPushButton* CancelBtn; // "戻る"
  QPushButton* ClearBtn;  // "C"
  QLabel* Guide1;
  QLabel* Guide2;
  TCompoString* CompoString1;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int r) override;

 private:
  void ClearBtnClick();
  void NameClearBtnClick();
  void BunruiClick();
  void DayMakerSelect();
  // Enter, Down and Up on a control of the page: the control it moves to.
  QWidget* MoveFrom(QWidget* from, bool forward) const;
  bool isModule() const { return work_.Kind == 0; }

  TcKon work_;
};
