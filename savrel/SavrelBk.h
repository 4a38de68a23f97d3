// TSavrelBkf: the restore window, "ﾏｽﾀ-ﾃﾞｲﾚｸﾄﾘ-復旧 Program". It lists the
// backups under the backup base with their dates and hands back the one the
// user starts the restore from; the main window does the restore.
#pragma once
#include "savrel/SavrelWork.h"

#include <QDialog>
#include <string>
#include "foundation/basic/Dialogs.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TCuteButton;

class TSavrelBkf : public QDialog {
  Q_OBJECT
 public:
  explicit TSavrelBkf(QWidget* parent = nullptr);

  QLabel* FmDrecLb;         // the data folder
  QListWidget* FmDirList;   // its folders, read-only
  QLabel* ToDrecLb;         // the chosen name's folder
  QListWidget* ToDirList;   // the base's folders, read-only
  QTreeWidget* ListView1;   // "作成日" and "ﾃﾞﾚｸﾄﾘ-名"
  QLabel* HintLb;
  QTabWidget* PageControl1; // "本当に壊れた", "デ－タを切り替えて使う"
  TCuteButton* StartBtn;    // "復旧開始" / "書き戻し開始"
  TCuteButton* BackBtn;     // "戻る"
  QLabel* StatusTitle;
  QLabel* StatusText;

  // Fills the window: the data folder, the base with its backups (the last
  // one selected) and the status text.
  void Setup(const TSavrelPaths& p, const std::string& statusText);
  // The name of the selected backup ("" when none).
  std::string ChosenName() const;

  void ListView1Change();
  void ListView1DblClick();
  void PageControl1Change();

  // The date column's text: "yy/mm/dd/ hh:nn:ss".
  static std::string DateColumnText(TDateTime d);

 private:
  std::string base_;
};

// Shows the restore window through the dialog service (a form entry
// "TSavrelBkf" whose args hold the form). True when it was left with its start
// button; name := the backup to restore from.
bool ShowSavrelBk(const TSavrelPaths& p, const std::string& statusText, std::string& name);

// The window's form entry and the presenter that shows the window itself; the
// backup program installs it at start.
inline Dialogs::FormEntry<TSavrelBkf*> SavrelBkForm{"TSavrelBkf"};
Dialogs::Answer SavrelBkPresent(const Dialogs::Request& r);
