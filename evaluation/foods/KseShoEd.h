// TKseShoEdF: one long-lived form over the food index for three tasks. Mode 1
// lists the foods the facility has used and takes the ticked ones off the
// food search's favourites page by rewriting their use counts; mode 2 ranks
// the foods (all or one group) by one nutrient per 100 g for checking and
// printing; mode 3 shows the same ranking to choose one food.
//
// The ranking and the write-back are plain functions over the index, so the
// form only shows what they give.
#pragma once
#include <QDialog>

#include <string>
#include <vector>

#include "foundation/basic/Dialogs.h"

namespace db {
class Table;
}
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class TFoodValueCache;
class TWait_DispFm;
class TWinPlace;

// The food groups of "食品群", stored as their numbers 1..19 (the filter's
// items after "全食品", the food master's group combo).
inline constexpr const char* FoodGroupItems[] = {"穀類", "ｲﾓ類", "砂糖", "豆類", "種実", "野菜類", "果実",
                                                 "ｷﾉｺ類", "藻類", "魚介類", "肉類", "卵類", "乳類", "油脂",
                                                 "菓子類", "嗜好飲料", "調味料", "加工食品", "特殊食品"};

// ---------------------------------------------------------------- the ranking

// What the ranking is asked: the item (1..39), the food group (0 all), used
// foods first, the order, the number of rows and a text either name must hold.
struct TFoodRankAsk {
  int Item = 0;
  int Group = 0;
  bool UsedFirst = false;
  bool Descending = true;
  int Max = 300;
  std::string Search;  // CP932; empty: every food
};

struct TFoodRankRow {
  int Food = 0;      // the food index position
  double Value = 0;  // per 100 g
};

// The foods of the index ranked as asked. Keys are (used flag, value to two
// decimals, index) compared as numbers, so negative and large values keep
// their order; descending takes Max rows from the top (ties in index order),
// ascending Max + 1 from the bottom (ties in reverse index order).
std::vector<TFoodRankRow> FoodRanking(const TFoodRankAsk& Ask, const TFoodValueCache& Values);

// The used foods (use count above 0) of a group (0 all), in index order.
std::vector<int> UsedFoods(int Group);

// The use count written back at the finish of mode 1: 0 for a ticked food (no
// longer on the favourites page), else 3 above 4 uses, else 1.
int PopularCountAfter(int Count, bool Ticked);
// Writes a use count into the food's row (found by its code) and into its
// index entry, so that the data module's write-back at the end keeps it.
// False when the code is not in the table.
bool FoodUseCountWrite(db::Table& Fd, int Food, int Count);

// The question before the ranking list prints (ticked rows, pages by 55 rows).
std::string RankPrintQuestion(int Ticked);

// ---------------------------------------------------------------- entry routines

// Mode 1: the often-used food editor; modal.
void ShowPopularFoodsEdit();
// Mode 2 (check and print) or 3 (choose): true with Result "name,index" of
// the chosen row (mode 3, on OK); Result is empty otherwise, and when no
// ranking item was chosen when asked.
bool ShowFoodRanking(int Mode, std::string& Result);

class TKseShoEdF : public QDialog {
  Q_OBJECT
 public:
  explicit TKseShoEdF(QWidget* parent = nullptr);
  ~TKseShoEdF() override;

  // The one form, while it lives: written by its constructor and cleared by
  // its destructor; null before and after, and after the reset of the
  // program's state.
  static TKseShoEdF* live();

  // Through the dialog service (form "KseShoEdF"): the mode in the request's
  // value; the chosen row's "name,index" in the answer's text.
  static Dialogs::Answer Present(const Dialogs::Request& r);

  // Sets the form up for a mode before it is shown: captions, the panels and
  // the tool bar; mode 1 builds its used-food list here, once per opening.
  void Setup(int Mode);
  int Mode() const { return mode_; }

  void EiyouRyou2ListV(int Max);  // the ranking into the list
  void MaxSeChange();             // rebuilds when "収集Ｍａｘ" allows it
  void OkiniiriDisup2Set();       // the finish of mode 1
  void UsedListFill();            // the used-food list of mode 1
  void ExtraColumnsFill();        // "表示1" and "表示2"
  void CountsShow();
  void PrintBtnClick();
  void SearchApply(const std::string& Text);
  void Lv2Choose(QTreeWidgetItem* Item);
  // The food index position of a row, -1 for none.
  static int RowFood(const QTreeWidgetItem* Item);
  std::string ChosenText() const { return chosen_; }
  // The recent search words, at most 30.
  const std::vector<std::string>& RecentWords() const { return recent_; }

  QTreeWidget* Lv2;
  QLabel* Label1;         // the first line of the hint
  QLabel* Label2;         // the second line
  QComboBox* GroupCbx;    // "食品群別"
  QLineEdit* EdSmax;      // "施設使用食品" / "表示 食品数"
  QLineEdit* EdSselmax;   // "現在の選択数"
  QWidget* RankPanel;
  QComboBox* ItemCbx;     // "順位栄養素"
  QComboBox* Dp1Cbx;      // "表示1"
  QComboBox* Dp2Cbx;      // "表示2"
  QPushButton* DpClearBtn;
  QCheckBox* UsedFirstCk; // "使用食品優先"
  QComboBox* OrderCbx;    // "順"
  QSpinBox* MaxSpin;      // "収集Ｍａｘ"
  QPushButton* SearchBtn; // "検索"
  QWidget* SearchPanel;
  QComboBox* SearchCbx;   // "食品検索"
  QPushButton* WordsEditBtn;
  QLabel* FilterLb;
  QPushButton* FilterClearBtn;
  QWidget* ToolBar;
  QPushButton* AllOnBtn;
  QPushButton* AllOffBtn;
  QPushButton* InvertBtn;
  QPushButton* SelOnBtn;
  QPushButton* SelOffBtn;
  QPushButton* RemoveBtn;
  QPushButton* FinishBtn;  // mode 1
  QPushButton* PrintBtn;   // mode 2
  QPushButton* RetBtn;
  QPushButton* HelpBtn;
  QMenu* PopupMenu1;
  TWait_DispFm* WaitFm;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void done(int r) override;

 private:
  void itemsFill();
  void settingsRead();
  void settingsWrite();
  void headers();
  void rebuild();
  void ticksChanged();
  std::string itemHeader(int Item) const;

  int mode_ = 0;
  bool rankingBuilt_ = false;  // modes 2 and 3 build the ranking the first time only
  bool filling_ = false;
  std::string filter_;
  std::string chosen_;
  std::vector<std::string> recent_;
  TWinPlace* place_;
};

// The form entry "KseShoEdF" (value: the mode), presented by TKseShoEdF::Present.
inline Dialogs::FormEntry<std::monostate> KseShoEdForm{"KseShoEdF"};
