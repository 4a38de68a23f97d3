// TSavrelF: the main window of the backup program, "週間バックアップ". It
// copies the data folder into a named backup folder, deletes one, and opens
// the restore window; the work itself is SavrelWork's. The restore flag that
// the main program reads is written when a restore starts and at close.
#pragma once
#include "savrel/SavrelWork.h"

#include <QMainWindow>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TCuteButton;
class TKbox;
class TWinPlace;

class TSavrelF : public QMainWindow {
  Q_OBJECT
 public:
  explicit TSavrelF(QWidget* parent = nullptr);

  // Title panel
  TKbox* TitleBox;
  QLabel* Label4;  // today's date
  TCuteButton* BackBtn;  // "戻る"
  // Source panel: the data folder
  QLineEdit* MfDrv;
  QLineEdit* MfDir;
  TCuteButton* MfPathBtn;  // "Copy 元 ﾊﾟｽ変更"
  QLabel* FmDrecLb;
  // Target panel: the backup base and the name
  QLineEdit* SfDrv;
  QLineEdit* SfDir;
  TCuteButton* SfPathBtn;  // "Copy 先 ﾊﾟｽ変更"
  QComboBox* WeekCbx;      // "指定ﾃﾞﾚｸﾄﾘ-名"
  TCuteButton* DelBtn;     // deletes the backup folder
  QLabel* ToDrecLb;
  // Backup and restore rows
  TCuteButton* BackupBtn;  // "ﾊﾞｯｸｱｯﾌﾟ実 行"
  QCheckBox* ClearCk;      // "クリア－して実行"
  TCuteButton* RestoreBtn; // "書き戻す"
  QPlainTextEdit* HelpMemo;
  QLabel* StatusTitle;     // "ﾃﾞ-ﾀ最終更新日"
  QLabel* StatusText;      // the last backup time
  TWinPlace* WinPlace1;

  // True once a restore has started in this run.
  bool KakiModosiF = false;
  // The name list: the fixed names, the base's sub-folders, names typed in.
  std::vector<std::string> Names;

  TSavrelPaths Paths() const;  // the four boxes
  std::string BackupName() const;

  void FormCreate();
  void ReadSettings();
  void LabelsSet();
  void WeekCbxChange();
  void WeekCbxKey(int key);
  void BackupBtnClick();
  void DelBtnClick();
  void MfPathClick();
  void SfPathClick();
  void RestoreBtnClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void setPaths(const TSavrelPaths& p);
  void showStatus(const std::string& text);

  std::string rememberedName_;
  std::string recoveryMessage_;  // what SavrelRecover found, told once the window shows
  bool shownOnce_ = false;
};
