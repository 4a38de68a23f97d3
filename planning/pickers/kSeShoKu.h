// TkSeShoKuF "食品検索": the food search, the one place where foods are picked.
// Three pages (favourites by use count, food groups with a name tree, text
// search) filled from the in-memory food index, a nutrient preview, the list
// of picked foods and the facility name change. A long-lived form; the entry
// routines below set it up, show it modally and take the picked list from
// its answer.
#pragma once
#include <QDialog>
#include <QPoint>
#include <string>
#include <vector>

#include "core/data/FoodIdx.h"
#include "core/records/KMBKonEiyou.h"
#include "core/records/ZaiLineRec.h"
#include "foundation/basic/Dialogs.h"
#include "planning/pickers/SelvList.h"

class KonTree;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TManyBtn;
class TSelvListFm;
class TSmartGrid;
class TTabControlEx;
class TWinPlace;

// ---------------------------------------------------------------- the screens it opens

// The ranking and the often-used food editor are screens of their own, asked
// through screens::foodRankingPick and popularFoodsEdit (planning/seams/Screens.h).

// ---------------------------------------------------------------- entry routines

// Pick one food. Result: "" unless the form closed with OK and a row was
// picked: "name,code,%.2f" of the row's amount, or "name,code" when Amount is
// -1 (no amount asked). Caption, when given, says in the form's caption which
// food is asked for. Every entry routine takes Sel, the selection of the diet
// type the asking window shows (empty for none): its items head the preview.
std::string PickFoodText(double Amount, const TEiyouSelRec& Sel, const std::string& Caption = {});
// Pick one (Mode 0) or several (Mode 1) foods; true when the form closed with
// a positive result and the list has a row; the food table then stands on
// the first picked food.
bool PickFoodLocate(int Mode, double Amount, const TEiyouSelRec& Sel);
// As PickFoodLocate, the form first positioned on the food Code.
bool PickFoodFromCode(const std::string& Code, int Mode, double Amount, const TEiyouSelRec& Sel);
// The picked foods as ingredient nodes at the tree's selected node, in list order.
void PickedFoods2Tree(KonTree& Tree);
// The picked rows as ingredient lines, in list order.
std::vector<TZaiLineRec> PickedFoodLines();
// Picked row Row as an ingredient line (name 30 bytes, amount read leniently, code).
void SelvItem2ZaiLine(int Row, TZaiLineRec& Line);
// A list row for food index row Row: caption the facility name, first
// sub-item the row number, then the food's code, the group's badge; with Full
// the standard name and the reading too. Every food list of the search shows
// its rows so; nullptr for a row the index does not hold.
QTreeWidgetItem* FoodIdxListItem(int Row, bool Full);
// A row of the food-group page: the standard name and, beside it, the code,
// so that two foods of the same name are told apart.
std::string FoodListText(const TFoodIdxRec& f);
// The same row added at the end of Items.
QTreeWidgetItem* FoodIdxListItemAdd(QTreeWidget* Items, int Row, bool Full);
// The facility name change for the food of the tree's selected node; every
// node of that food takes the new name. True when it was changed.
bool ShowSnameHenkou(KonTree& Tree);
// The tree helpers' food pick (mode 0 one food from Code, 1 several): true with
// the picked lines.
bool PickFoodsForTree(int Mode, const std::string& Code, double Grams, const TEiyouSelRec& Sel,
                      std::vector<TZaiLineRec>& Picked);

// ---------------------------------------------------------------- the name tree

// A node of the group page's name tree: caption, the list position of its
// food (-1 for a group node) and its children.
struct TNameTreeNode {
  std::string Caption;
  int Position = -1;
  std::vector<TNameTreeNode> Children;
};
// The parts of a standard name: the pieces between "・", "･" and blanks
// (blanks at either end ignored, several blanks one separator).
std::vector<std::string> NameTreeParts(const std::string& Name);
// The name tree of the names (in list order): names sharing their first part
// with the names right after them gather under a root of that part.
std::vector<TNameTreeNode> NameTreeBuild(const std::vector<std::string>& Names);

// ---------------------------------------------------------------- matching

// The food groups 1..19 in order, CP932.
const std::vector<std::string>& FoodGroupNames();
// The form in which the search compares texts: hiragana, katakana and ASCII
// of either width made full-width katakana and letters, the half-width long
// vowel mark "ー" (ToFullWidth leaves it as it is, which is right for display).
std::string FoodSearchForm(std::string_view s);
// True when SubForm occurs in Form at a character start (both search forms).
bool FoodFormHolds(std::string_view Form, std::string_view SubForm);
// True when a food of these reading, facility and standard names (search
// forms) is found by the typed text Sub or by SubReading, the typed text's
// reading (search forms; may be empty).
bool FoodSearchHolds(std::string_view Reading, std::string_view Facility, std::string_view Standard,
                     std::string_view Sub, std::string_view SubReading);
// True when Sub occurs in S in any width (both sides in their search form).
bool FoodTextMatch(std::string_view S, std::string_view Sub);

class TkSeShoKuF : public QDialog {
  Q_OBJECT
 public:
  explicit TkSeShoKuF(QWidget* parent = nullptr);
  ~TkSeShoKuF() override;

  // Through the dialog service (form "kSeShoKuF", args TFoodSearchArgs): the
  // modal result, with the picked rows as the answer's result.
  static Dialogs::Answer Present(const Dialogs::Request& r);
  // The picked rows, in list order.
  std::vector<TSelvRow> Result() const;

  // What an entry routine sets before the form is shown.
  int ShokuSelMode = 0;       // 0 pick one food, 1 pick several
  std::string AmountText;     // the amount as shortest text; "-1": none asked
  // The selection whose items head the preview: the opening's (its arguments').
  TEiyouSelRec Headings;

  // The page fills (suspended list updates, linear scans of the index).
  void FavouritesFill();
  void GroupPageFill();
  void SearchFill();
  void PageRefill();
  // The status text of the page shown (the favourites' hint on page 0, none on the others).
  void PageStatusShow();
  // Picking the food of index row Row (a row below 0 picks nothing).
  void PickRow(int Row);
  // The preview of index row Row: the values of Grams of it, under that amount.
  void PreviewRow(int Row, double Grams = 100);
  // No food previewed: the names, the amount and the values emptied.
  void PreviewClear();
  void Code2Form(const std::string& Code);
  // Pop-up "施設食品名変更" on the last previewed food.
  void SnameHenkouClick();
  void FoodRankingBtnClick();
  void PopularEditBtnClick();
  void AddFavouritesBtnClick();

  // What the activation does (also called by showEvent).
  void Activate();

  // Index row of a list row (first sub-item), -1 when it cannot be read.
  static int RowOfItem(const QTreeWidgetItem* item);
  // The index row of node of the name tree, -1 for a group node.
  int RowOfTreeNode(const QTreeWidgetItem* node) const;

  QTabWidget* PageControl1;
  TTabControlEx* TabControlEx1;
  QTreeWidget* ListV1;
  TManyBtn* SMBtn0;
  TTabControlEx* TabControlEx3;
  QTreeWidget* TreeView3;
  QListWidget* LBox3;
  TManyBtn* SMBtn1;
  QComboBox* SeStrCbx;
  QPushButton* SeClearBtn;
  QPushButton* AddFavBtn;
  TManyBtn* SMBtn2;
  QTreeWidget* ListV3;
  QLabel* StdNameLb;
  QLabel* FacilityNameLb;
  QLabel* AmountLb;
  TSmartGrid* PreviewGrid;
  QWidget* SelvPanel;
  TSelvListFm* SelvListFm1;
  QLabel* StatusLb;
  QPushButton* RetBtn;
  QPushButton* OkBtn;
  QPushButton* PopularEditBtn;
  QPushButton* RankingBtn;
  QPushButton* ScCopyBtn;
  QPushButton* HelpBtn;
  QMenu* PopupMenu1;

  TFoodIdxRec LastPreviewed;
  // The nutrient items the preview's columns stand for, as their headings were
  // last written (the opening's selection); the values follow these, never a
  // selection changed since.
  std::vector<int> PreviewItems{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  QPoint RememberedPoint{100, 100};
  std::vector<int> ListRows;      // LBox3 position -> index row

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  void buildUi();
  void connectUi();
  void addPicked(int Row);
  void rememberItem(QTreeWidget* list, QTreeWidgetItem* item);
  // The index row Code2Form previewed for the coming opening; -1 none.
  int locatedRow_ = -1;
  void treeLeafClicked(QTreeWidgetItem* node);
  QTreeWidget* currentList() const;
  // The search forms of every food's reading and names, made again for a
  // food whose texts changed since.
  struct TSearchForms {
    std::string reading, facility, standard;     // as the index held them
    std::string wReading, wFacility, wStandard;  // their search forms
  };
  const TSearchForms& searchForms(int Row);
  std::vector<TSearchForms> searchForms_;
  bool initialised_ = false;
  TWinPlace* place_ = nullptr;
};

// What the food search is asked with: the form that runs it and the selection
// of the asking window, whose items head the preview. The arguments reach the
// form through ->, so that an answer without picks takes the form's own.
struct TFoodSearchArgs {
  TkSeShoKuF* Form = nullptr;
  TEiyouSelRec Headings;
  TkSeShoKuF* operator->() const { return Form; }
  explicit operator bool() const { return Form != nullptr; }
};

// The search's form entry "kSeShoKuF" (value: the start code; result: the
// picked rows), presented by TkSeShoKuF::Present.
inline Dialogs::FormEntry<TFoodSearchArgs, std::vector<TSelvRow>> kSeShoKuForm{"kSeShoKuF"};
