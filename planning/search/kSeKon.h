// TkSeKonF "献立ﾓｼﾞｭ-ﾙ検索": the module search. Finds menu modules by dish
// class, name and memo parts, author, material cost, creation date and the
// kana row of their code; one form made at start-up and reused, asked through
// the entry routines below, which hand back the module picked in its pane.
// An opening after a module was stored or deleted (the core's announcement,
// or the editor's MojSearchAgain) searches again.
#pragma once
#include <QDialog>

#include <string>
#include <vector>

#include "core/records/KMBKon.h"
#include "foundation/basic/Dialogs.h"
#include "planning/search/MDisp.h"
#include "platform/Clock.h"

class KonTree;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
class TMDispFm;
class TTabControlEx;
class TWinPlace;
struct TBasicInfoPush;

// The conditions of one search, compared whole: a word moved from one field
// to another is another search.
struct TMojSearchKey {
  std::string NamePart;
  std::string ClassText;
  std::string KanaTab;
  std::string MemoPart;
  std::string Author;
  int CostLow = 0;   // yen
  int CostHigh = 0;  // yen; 0 any cost
  sysclock::TDateTime First = 0;
  sysclock::TDateTime Last = 0;  // whole days
  bool operator==(const TMojSearchKey&) const = default;
};

// The period presets "全て" .. "1年" (index 0..6) as the first date before Last.
sysclock::TDateTime MojPresetFirstDate(int Preset, sysclock::TDateTime Last);

// --- the entry routines -------------------------------------------------------------
// The picked module loaded into TreeView (option and flag of the load); an
// empty header (link 0) when none was picked.
TcKon PickMojTree(KonTree& TreeView, int Option, int Flag);
// Text, a blank and the picked module's name; Text alone when none.
std::string PickMojName(const std::string& Text);
// Name into the name part; mode 0 (pick) or 4 (photos): the picked module
// (link 0 when none).
TKonSearchResult PickMojNamed(const std::string& Name, int Mode);
// The same, the picked link or 0.
int PickMojSearch(const std::string& Name, int Mode);
// "name,link" of the picked module; "" when none.
std::string PickMojText(const std::string& Spare);
// The picked module (link 0 when none); a class text given resets the
// conditions to it.
TKonSearchResult PickMojByClass(const std::string& ClassText);
// Mode 1: true when the form closed by "選択完了"; List takes "%-40S , %5d"
// of each ticked row and Title the class text, kana tab and author.
bool PickMojList(int Mode, std::vector<std::string>& List, std::string& Title);

class TkSeKonF : public QDialog {
  Q_OBJECT
 public:
  explicit TkSeKonF(QWidget* parent = nullptr);
  ~TkSeKonF() override;

  // Through the dialog service (form "kSeKonF", args the form): the modal
  // result, with the module picked in the pane as the answer's result.
  static Dialogs::Answer Present(const Dialogs::Request& r);
  // The module picked in the pane (link 0 when none).
  TKonSearchResult Result() const;

  // The authors, class presets and class tree of the basic information.
  void SysParaPush(const TBasicInfoPush& Push);

  // The conditions as they stand.
  TMojSearchKey ConditionKey() const;
  // Runs the search unless the conditions are those of the last one.
  void KMojSearch();
  // The tree marked from the class text, then the search.
  void KboxChange();
  // A double-click on a leaf: one mark per group, the class text, the search.
  void KonTreeViewSE1(QTreeWidgetItem* Leaf);
  // Conditions reset to ClassText alone, then the search.
  void KonShuBetuSearchSet(const std::string& ClassText);
  void TViewSelectToTvck20();
  void ClearDaySet();
  void ClearAllBtnClick();
  void ClearMemoBtnClick();
  void ClearMakerBtnClick();
  void ClearCostBtnClick();
  void ClearNameBtnClick();
  void TreeClearBtnClick();
  void TreeClear0BtnClick();
  void TreeOpenBtnClick();
  void TreeCloseBtnClick();
  void MDaySetCbxChange(int Preset);

  int Mode = 0;
  std::string Title;
  int SearchCount = 0;  // searches run, for the screens that watch it
  // Set whenever a module is stored or deleted (the core's modulesChanged,
  // MojSearchAgain), so that the next opening searches again; each search of
  // the conditions and the first opening clear it.
  bool MojHenkouFlag = false;

  QLabel* MaxLb;
  QLabel* SeTaitLb;
  QPushButton* HelpBtn;
  QPushButton* RetBtn;
  QComboBox* CBoxBunrui;
  QPushButton* TreeClear0Btn;
  QPushButton* TreeOpenBtn;
  QPushButton* TreeCloseBtn;
  QPushButton* TreeClearBtn;
  QTreeWidget* KonTreeView;
  QComboBox* CBoxMojName;
  QComboBox* CBoxMemo;
  QComboBox* CBoxMaker;
  QLineEdit* ZairyouHi_L;
  QLineEdit* ZairyouHi_H;
  QDateEdit* fromDayDTP;
  QDateEdit* toDayDTP;
  QComboBox* MDaySetCbx;
  QPushButton* SearchBtn;
  QPushButton* ClearAllBtn;
  QPushButton* ClearMemoBtn;
  QPushButton* ClearMakerBtn;
  QPushButton* ClearDayBtn;
  QPushButton* ClearCostBtn;
  QPushButton* ClearNameBtn;
  TTabControlEx* TabControlEx1;
  TMDispFm* TMDispFm1;
  QStatusBar* StatusBar1;
  QStatusBar* StatusBar2;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void FormActivate();
  void FormClose();
  void historyPush(QComboBox* box);
  std::vector<std::vector<int>> groupSets_;  // per top-level group, the leaves double-clicked
  TMojSearchKey lastKey_;
  bool keySet_ = false;
  bool opened_ = false;
  int lastRow_ = -1;
  TWinPlace* place_ = nullptr;
};

// The module search looks again at its next opening: the editor stored or
// deleted a menu.
void MojSearchAgain();

// The search's form entry "kSeKonF" (args: the form; result: its pick),
// presented by TkSeKonF::Present.
inline Dialogs::FormEntry<TkSeKonF*, TKonSearchResult> kSeKonForm{"kSeKonF"};
