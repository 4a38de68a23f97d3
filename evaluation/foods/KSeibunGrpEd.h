// TKSeibunGrpEdF "食品グル－プ編集 ": the editor of the food class lines that
// the basic information keeps in "メモ１", one "name,first code[,last code]"
// a line. The codes are taken from a grid of the food table or from the food
// search; the entry works on a copy of the lines and hands them back on OK.
#pragma once
#include <QDialog>

#include <string>
#include <vector>

#include "foundation/basic/Dialogs.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDBGridEx;
class TDBNavButton;

// The food class editor on a copy of List: true on OK, List then holds the
// edited lines; on abort List stays as it was.
bool ShowSeibunGrpEd(std::vector<std::string>& List);

// The class line of a name and a code range: "name,first,last", or
// "name,first" without a last code; "" without a name or a first code.
std::string SeibunGrpLine(const std::string& Name, const std::string& First, const std::string& Last);

class TKSeibunGrpEdF : public QDialog {
  Q_OBJECT
 public:
  explicit TKSeibunGrpEdF(QWidget* parent = nullptr);

  // Through the dialog service (form "KSeibunGrpEdF"): the lines in the
  // request's items, the edited lines back in the answer's text on Ok.
  static Dialogs::Answer Present(const Dialogs::Request& r);

  void SetLines(const std::vector<std::string>& Lines);
  std::vector<std::string> Lines() const;
  // 0: the first code edit takes the next code, 1: the last one.
  int Target() const { return target_; }

  void NewBtnClick();     // "新規作成"
  void SetBtnClick();     // "設定"
  void DBGrid1DblClick(); // the current food's code into the target
  void SearchBtnClick();  // "食品検索"
  void CodeEdClick(int Which);

  TDBGridEx* DBGrid1;
  TDBNavButton* NavFirst;
  TDBNavButton* NavPrior;
  TDBNavButton* NavNext;
  TDBNavButton* NavLast;
  QPlainTextEdit* Memo1;  // the class lines
  QLineEdit* NameEd;      // "ｸﾞﾙ-ﾌﾟ名称"
  QLineEdit* CodeEd1;     // "ｸﾞﾙ-ﾌﾟ範囲" first code
  QLineEdit* CodeEd2;     // last code, after "～"
  QPushButton* NewBtn;
  QPushButton* SetBtn;
  QPushButton* SearchBtn;
  QPushButton* OkBtn;
  QPushButton* AbortBtn;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void setTarget(int which);
  void putCode(const std::string& code);

  int target_ = 0;
};

// The editor's form entry "KSeibunGrpEdF" (items: the class lines), presented by TKSeibunGrpEdF::Present.
inline Dialogs::FormEntry<std::monostate> KSeibunGrpEdForm{"KSeibunGrpEdF"};
