// TKMojCheckF: the preview of a stored module before the editor uses it: its
// tree, recipe, photo and nutrients, and the planner's choice of what to do
// with it ("参照", "追加", "交換" or "中止"; in its photo-and-recipe mode "OK" or
// the abort). ShowKMojCheck is the entry the editor's module reference runs.
#pragma once
#include <QDialog>

#include <cstdint>
#include <string>

#include "core/menus/KonTree.h"
#include "core/records/KMBKon.h"
#include "core/records/KMBKonEiyou.h"
#include "foundation/basic/Dialogs.h"

class KonTreeView;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;
class TSmartGrid;
class TWinPlace;

// The preview's commands by their tags.
enum TMojSousa : int { msAbort = -1, msOk = 0, msSanshou = 1, msAdd = 2, msExchange = 3 };

class TKMojCheckF : public QDialog {
  Q_OBJECT
 public:
  explicit TKMojCheckF(QWidget* parent = nullptr);
  ~TKMojCheckF() override;

  // The form for a module already read into Tree: Mode 1 shows the command
  // bar, 2 the OK and abort buttons; Name is the node being worked on; the
  // boxes follow the module's photo, recipe and class; its nutrients show the
  // items of Sel, the selection of the editor that asks.
  void FormSetup(int Mode, const std::string& Name, const TcKon& Module, bool ExchangeEnabled,
                 const TEiyouSelRec& Sel);
  // A command button or OK/abort: MojSousaCode := Tag, the form closes with OK.
  void CommandClick(int Tag);
  // The command chosen in the preview (TMojSousa): 1 "参照", 2 "追加", 3
  // "交換", 0 OK, -1 "中止" or the abort. 0 whenever the preview is shown.
  std::int32_t MojSousaCode = 0;
  // A click in the recipe memo ticks "作り方" when there is a recipe.
  void MemoClick();

  KonTree Tree;
  KonTreeView* TvMoj;
  QTabWidget* Pages;
  QPlainTextEdit* MemoKon;  // the page "作り方ﾒﾓ"
  QLabel* PhotoCaption;
  QLabel* PhotoBox;
  TSmartGrid* SgEiyou;
  QLabel* NodeNameLb;       // "操作中の献立項目"
  QCheckBox* PhotoCk;       // "写真"
  QCheckBox* RecipeCk;      // "作り方"
  QWidget* CmdBar;          // mode 1
  QPushButton* CmdBtns[4];  // "参照", "追加", "交換", "中止"
  QPushButton* OkBtn;       // mode 2
  QPushButton* AbortBtn;    // mode 2
  QToolButton* ScCopyBtn;
  QToolButton* HelpBtn;
  TWinPlace* WinPlace1;

 protected:
  bool eventFilter(QObject* Obj, QEvent* Ev) override;
  void showEvent(QShowEvent* e) override;
  void done(int r) override;
};

// Shows the module of Link (0: the module search on Name in mode 2, on
// nothing in mode 1, picks it) and answers the choice (MojSousaCode). On a
// command other than the abort the module is read into Target and TakeRecipe
// and TakePhoto take the boxes; Menu is its header. With no module, or on the
// abort, Menu's link is -1 (0 when nothing was picked), both takes are false
// and Target is untouched. SelIndex is the position of the edited node (-1
// none): "交換" is refused for the root of a day menu. The module's nutrients
// show the items of Sel, the selection of the editor that asks.
int ShowKMojCheck(KonTree& Target, int Mode, const std::string& Name, TcKon& Menu, int SelIndex, int Link,
                  const TEiyouSelRec& Sel, bool& TakeRecipe, bool& TakePhoto);

// The editor's module reference (screens::mjSousaCall): the preview of the
// module of Link (0: searched) on the edited tree's selected node, then the
// planner's choice: the reference view, the module added or put in the
// node's place, its photo and recipe taken. Mode 1 the commands, 2 photo and recipe.
class TKEyFm;
void MjSousaCall(TKEyFm& Editor, int Mode, int Link);

// The preview's form entry "KMojCheckF" (its args: the prepared form) and its
// presenter, the form's own modal run.
inline Dialogs::FormEntry<TKMojCheckF*> KMojCheckForm{"KMojCheckF"};
Dialogs::Answer KMojCheckPresent(const Dialogs::Request& r);
