// TKonActionF: the hidden holder of the menu-tree editing's components, made
// at start-up and never shown: the dish-part names offered when a group node
// is named, the name input (NodeNameInput, the tree helpers' node-name input),
// a text input, a file operation and a pop-up that repeats the tree commands.
// The print column buffers live in evaluation/sheets/KonPrintBuf.
#pragma once
#include <QWidget>

#include <string>
#include <vector>

class QMenu;
class TFileOperation;
class TInputCBoxDlg;
class TInputDialog;

class TKonActionF : public QWidget {
  Q_OBJECT
 public:
  explicit TKonActionF(QWidget* parent = nullptr);
  ~TKonActionF() override;

  // The combo input at the mouse ("名称入力", titled Caption, the dish-part
  // names, Default or the first name); Name is empty when cancelled. A new
  // name goes to the top of the list for the rest of the run.
  void NodeNameInput(const std::string& Caption, const std::string& Default, std::string& Name);

  std::vector<std::string> PartNames;
  TInputCBoxDlg* InputCBoxDlg1;
  TInputDialog* InputDialog1;
  TFileOperation* FileOperation1;
  QMenu* PopupMenu1;
};

// The dish-part names a run starts with.
inline constexpr const char* KonPartNames[] = {"付合せ", "サラダ", "生野菜", "ソ－ス", "タレ", "下味", "調味セット", "衣"};
