// TKMemEditF "食種変換コマンド": the editor of a diet type's conversion
// commands, one memo at a time. The user builds a command line from picked
// items and operator buttons, puts it into the list and sets the list back
// into the memo field. The entry asks through the dialog service (form name
// "KMemEditF"); the diet-type master reaches it through the core's editor hook.
#pragma once
#include <QDialog>
#include <string>
#include <vector>

#include "foundation/basic/Dialogs.h"

namespace db {
class Table;
}
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TInputCBoxDlg;
class TInputDialog;
class TManyBtn;

// The item pickers are screens of their own, asked through screens::memoModulePick,
// memoClassPick and memoFoodPick; one not installed picks nothing.

struct KMemEditArgs {
  std::string shokuShName;  // CP932
  std::string fieldName;    // the memo's field
  std::string caption;
  int mode = 1;             // 1 dish memo, 2 food memo, 3 amount memo, 4 and 5 a person's taboo commands
  long memoColor = -1;      // 0xBBGGRR of the memo control, -1 none
  std::vector<std::string> lines;
};

class TKMemEditF : public QDialog {
  Q_OBJECT
 public:
  explicit TKMemEditF(QWidget* parent = nullptr);

  // The diet type, the memo and its lines, and the mode's button rows.
  void Setup(const KMemEditArgs& a);
  std::vector<std::string> Lines() const;
  int Mode() const { return mode_; }
  static Dialogs::Answer Present(const Dialogs::Request& r);

  // The item picked with the selected item button: "" when nothing was picked.
  std::string HenkanSearch();

  QLabel* ShokuShNameBox;  // caption box "食種名"
  QLabel* Label1;          // the caller's caption
  QLabel* Label2;          // the memo's field name
  QListWidget* LB;
  QLineEdit* Edit1;        // the command being built
  QWidget* MotoPanel;      // the source panel
  QPushButton* HenkanMotoBtn;
  QLineEdit* BakText;      // the source item
  TManyBtn* CmdBtn;        // the operator buttons
  TManyBtn* ItemBtn;       // the item buttons
  QPushButton* KoukanBtn;  // "変換ｺﾏﾝﾄﾞ(交換)"
  QPushButton* TsuikaBtn;  // "変換ｺﾏﾝﾄﾞ(追加)"
  QPushButton* CommentOnBtn;
  QPushButton* CommentOffBtn;
  QPushButton* DeleteBtn;
  QPushButton* SortBtn;
  QPushButton* OldVerBtn;
  QPushButton* ClearBtn;     // empties Edit1
  QPushButton* ClearAllBtn;  // empties Edit1 and BakText
  QPushButton* OkBtn;        // "設定"
  QPushButton* EndBtn;       // "作業終了"
  QPlainTextEdit* Mem0;      // the help memo (the lines before an old-version conversion)

  void HenkanMotoBtnClick();
  void CmdBtnMouseDown();
  void KoukanBtnClick();
  void TsuikaBtnClick();
  void CommentOnBtnClick();
  void CommentOffBtnClick();
  void DeleteBtnClick();
  void SortBtnClick();
  void OldVerBtnClick();

 private:
  std::string edit1() const;
  void setEdit1(const std::string& s);
  void putLine(bool replace);
  std::string classPick(const std::string& item, const std::vector<std::string>& names, const char* kind);

  int mode_ = 1;
  TInputCBoxDlg* cboxInput_;
  TInputDialog* input_;
};

// The editor on the memo field of the table's current row: true when the
// user set the commands; the field then holds the list's lines and the row is
// in edit state (the caller posts). The memo control (may be null) lends its
// colour to the list and the command edit.
bool KMemEditShow(QWidget* memo, db::Table& table, const std::string& fieldName, const std::string& shokuShName,
                  int mode, const std::string& caption);
bool KMemEditShow(long memoColor, db::Table& table, const std::string& fieldName, const std::string& shokuShName,
                  int mode, const std::string& caption);


// The editor's form entry "KMemEditF", presented by TKMemEditF::Present.
inline Dialogs::FormEntry<KMemEditArgs> KMemEditForm{"KMemEditF"};
