// TP_KeytableF: the editor of a small "name=value" file (the mail address
// book): a caption, a two-column grid with the given titles, "OK" and
// "Abort", and a help memo. EditKeyTable shows it through the dialog service
// (form "P_KeytableF").
#pragma once
#include "foundation/basic/Dialogs.h"

#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// The grid starts from the file's lines when the file exists, else from the
// address book's starting rows (settings); OK saves the grid's lines to the
// file (a row without a value as its name alone). True when saved.
bool EditKeyTable(const std::string& Caption, const std::string& NameTitle, const std::string& ValueTitle,
                  const std::string& FileName);

struct KeytableArgs {
  std::string caption, nameTitle, valueTitle;  // CP932
  std::vector<std::string> lines;              // CP932 "name=value"
};

class TP_KeytableF : public QDialog {
  Q_OBJECT
 public:
  explicit TP_KeytableF(QWidget* parent = nullptr);
  void Setup(const KeytableArgs& Args);
  // The grid's rows as lines; rows with neither name nor value are left out.
  // OK: accepts unless a cell would split its line of the book (then warns).
  void OkBtnClick();
  std::vector<std::string> Lines() const;

  static Dialogs::Answer Present(const Dialogs::Request& r);

  QLabel* CaptionLabel;
  QTableWidget* Grid;
  QPushButton* OkBtn;
  QPushButton* AbortBtn;
  QPlainTextEdit* HelpMemo;
};

// The address book editor's form entry "P_KeytableF", presented by TP_KeytableF::Present.
inline Dialogs::FormEntry<KeytableArgs> P_KeytableForm{"P_KeytableF"};
