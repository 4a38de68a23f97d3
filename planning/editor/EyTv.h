// TEyTvFm: the frame in which a menu is edited as a tree. The edited tree
// TVMin and the reference tree TVSub (a clip tree and a place to show another
// menu) are views of the core's menu trees; the tree operations are the
// core's tree helpers, and this frame decides which one a gesture runs and
// keeps the changed state (recalculation needed; the menu's change mark it
// tells its host through OnHenkou).
//
// Commands (PpMenu1SelSub): 0 add foods, 1 change the amount, 2 change the
// food or rename the group, 3 add a group node, 7 delete, 11 facility food
// name; 4, 5, 8 and 9, and 2 on a module's root, belong to the menu editor
// (EditorCommand).
#pragma once
#include <QCursor>
#include <QFrame>
#include <QPoint>

#include <cstdint>
#include <functional>

#include "core/menus/KonTree.h"
#include "core/records/KMBKonEiyou.h"
#include "core/records/WeekRecords.h"

class KonTreeView;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class QWidget;

class TEyTvFm : public QFrame {
  Q_OBJECT
 public:
  explicit TEyTvFm(QWidget* parent = nullptr);
  ~TEyTvFm() override;

  // The visibility settings (1 shows), the editor mode; both trees to level 1,
  // the reference half closed, the flags cleared.
  void EyTvInit(int ShowName, int ShowTools, int Mode, int ShowSub, int ShowChart, int ShowSave, int ShowEdit,
                int Unused, int ShowHeader);
  void EyTvClose();
  void PpMenu1SelSub(int Command);

  void TVMinHenkou();
  void TVMinHenkouInit();
  void TVMinHenkouCall(int Flag);
  void TVMinMakeOnchange();

  void tvSanshouOpen();
  void tvSanshouClose();
  void TBtnSanshouWinClick();

  // The day menu of a key into TVMin, and TVMin stored as that day menu (the
  // link it was stored under, 0 or less when refused).
  void KonDayTvLoad(const TKonDayKey& Key, int Kind);
  int KonDayTvSave(int Kind);
  void TreeChartDraw();

  // Both trees shown to level n (0: fully expanded).
  void LevelShow(int Level);
  // The reference tree alone shown to Level (0 fully).
  void SubLevelShow(int Level) { levelShowTree(SubTree, Level); }
  // The pop-up's items for the selected node (names, enabled and visible).
  void PpMenu1Prepare();

  // The edit bar.
  void CutOutBtnClick();
  void CopyOutBtnClick();
  void InsertBtnClick();
  void PasteBtnClick();

  // The gestures, as the views' handlers run them (positions in the viewport).
  void TVMinDblClick();
  void TVMinMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, const QPoint& Pos);

  KonTree MinTree;
  KonTree SubTree;
  KonTreeView* TVMin;
  KonTreeView* TVSub;
  QLineEdit* EdVal;
  QFrame* BarChart;
  QLabel* Image1;
  QLabel* BarName;
  QLineEdit* BarRyou;
  QFrame* KonNameP;
  QLabel* NShuS;
  QLabel* NAsayou;
  QLabel* NKonMakeDay;
  QLabel* HeaderC;
  QFrame* ToolPanel;
  QWidget* TBar1;
  QWidget* BarEd;
  QWidget* BarSave;
  QWidget* SubPanel;
  QToolButton* TBtnSanshouWin;
  QToolButton* InsertBtn;
  QToolButton* PasteBtn;
  QToolButton* SaveBtn;
  QToolButton* DeleteBtn;
  QToolButton* EditBtn;
  QMenu* PpMenu1;
  QAction* PpItem(int Tag) const;

  int Mode = 0;
  bool SanshouOpened = false;
  bool ChangeEvents = true;
  bool RecalcNeeded = false;
  int LastZone = 0;
  bool Active = false;
  // On while the editor re-marks the nodes of TVMin (TKEyFm::MarkSet): the
  // tree's handlers let its selection changes pass meanwhile.
  bool Marking = false;
  TKonDayKey DayKey;
  std::int32_t DayLink = 0;
  // The selection of the diet type the host window shows, set by the host:
  // the food search's preview takes its items.
  TEiyouSelRec Sel;

  // The change mark of the edited menu told to the host: true on every change
  // of TVMin, false at the set-up and at TVMinHenkouInit.
  std::function<void(bool Changed)> OnHenkou;
  // The menu editor's commands (4, 5, 8, 9), taken over by the editor.
  std::function<void(int Command)> EditorCommand;
  // After every change of TVMin (a paste, an insert, a drop, a command, an
  // amount): the host's sums of the menu, at once.
  std::function<void()> OnRecalc;
  // After the selection of TVMin changed (the frame's own work done).
  std::function<void(KonTreeNode* Node)> OnTVMinChange;
  // A double click on TVMin: true when the host took it.
  std::function<bool()> OnTVMinDblClick;
  // A right click on TVMin where no node is (the host's own gesture).
  std::function<void()> OnTVMinEmptyRightClick;
  // The reference half opened (true) or closed (false) by the frame's own
  // commands: its open/close button, "参照へ" and "切取".
  std::function<void(bool Open)> OnSanshouShown;

 protected:
  bool eventFilter(QObject* Obj, QEvent* Ev) override;

 private:
  struct Band {
    bool On = false;
    QPoint Start;
    QWidget* Rubber = nullptr;  // the red frame drawn while the band runs
  };
  bool busy() const;
  void selectNode(KonTreeView* View, KonTreeNode* Node);
  void toggleNode(KonTreeView* View, KonTreeNode* Node);
  bool viewportEvent(KonTreeView* View, Band& B, QEvent* Ev);
  bool keyEvent(KonTreeView* View, QEvent* Ev);
  void cutToggle(KonTreeView* View, const QRect& Rect);
  void entryReset();
  void entryEnter();

 public:
  // A typed amount for the selected node, asked first ("変更しますか？").
  void AmountEnter(const std::string& Typed);

 private:
  void minSelectionChanged();
  void levelShowTree(KonTree& Tree, int Level);

  bool busy_ = false;
  bool typing_ = false;
  Band bands_[2];
  QPoint mouseAt_;
  QCursor hakari_;  // the scales, over the amount band
};
