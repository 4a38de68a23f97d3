// TKZaiListF "食材リスト": for a period of the weekly menu table, how much of
// each food the menus use and how much must be prepared once its waste is
// added, and a scratch grid where the user puts a purchase order together
// for one supplier and one order date, printed as "発注表". One form per call.
#pragma once
#include <QDialog>

#include <string>
#include <vector>

#include "core/records/KMBKon.h"
#include "foundation/basic/Dialogs.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QSplitter;
class QTreeWidget;
class TSmartGrid;

// The grams to prepare for a net amount: net x 100 / (100 - waste %), the
// waste being the share of the bought food thrown away (a rate of 100 % or
// more counts as none, so a broken value never divides by zero).
double ZaiPreparedGrams(double NetGrams, double WastePercent);
// The list line of one food: "%-16s, %10S, %12.2f" of the facility name, the
// used amount text and the prepared grams.
std::string ZaiListLine(const std::string& Name, const std::string& UsedText, double PreparedGrams);

// Opens the list for one period: Title the diet-type label ("全食" or the
// diet type), From and To the period's first and last day and meal, Lines
// the list lines (ZaiListLine). The form is released when it closes.
void ShowZaiList(const std::string& Title, const TDateMealKey& From, const TDateMealKey& To,
                 const std::vector<std::string>& Lines);

struct TZaiListArgs {
  std::string Title;
  TDateMealKey From, To;
  std::vector<std::string> Lines;
};

class TKZaiListF : public QDialog {
  Q_OBJECT
 public:
  explicit TKZaiListF(QWidget* parent = nullptr);

  // Through the dialog service (form "KZaiListF", args TZaiListArgs).
  static Dialogs::Answer Present(const Dialogs::Request& r);

  // Fills the form for one opening: labels, the list, the order grid's rows,
  // today as the order date, the suppliers, and no cut rows.
  void Setup(const TZaiListArgs& Args);

  void PrintBtnClick(int Tag);  // 1 "食材リスト", 2 "発注"
  void CopyBtnClick();
  void PopupMenu1Popup();
  void Sg1subMenu(int Tag);  // 1 全削除, 2 削除, 3 検索, 4 切り取り, 5 貼り付け
  void ClearBtnClick();
  void DeleteBtnClick();
  void SearchBtnClick();
  void Sg1CutSub(int Top, int Bottom);
  void Sg1Cut();
  void Sg1Put();
  void Sg1EditOnOff(bool On);
  void Sg1DblClick();
  void Sg1KeyDown(int& Key);
  void Sg1KeyUp(int& Key);

  QLabel* ShTait;       // the diet-type label
  QLabel* dayLb;        // the period
  QDateEdit* HtDatePick;  // "発注日"
  QPushButton* RetBtn;
  QTreeWidget* ZLvew;   // "食品名", "使用量", "準備量"
  QPushButton* CopyBtn;
  TSmartGrid* Sg1;      // "食品名", "量", "メモ"
  QPushButton* ClearBtn;
  QPushButton* DeleteBtn;
  QPushButton* SearchBtn;
  QComboBox* SiiresakiCBox;  // "発注先"
  QPushButton* Print1Btn;
  QPushButton* Print2Btn;
  QMenu* PopupMenu1;
  QAction* Paste1;
  // The cut rows of the order grid, cell by cell (a cell may hold a comma):
  // each opening (Setup) starts with none, a cut fills them and a paste
  // empties them.
  std::vector<std::vector<std::string>> ZaiClipRows;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // Inserts an empty order row at p (appended past the last row).
  void insertOrderRow(int p);
  // The row where copied or picked foods go: the current one, or the next
  // when the current one names a food.
  int insertionRow() const;
  // The amount columns as wide as their widest figure, and the list's pane
  // as wide as all its columns, so that none waits behind a sideways scroll.
  void fitListColumns();
  QWidget* listPane_ = nullptr;
  QSplitter* split_ = nullptr;
};

// The list's form entry "KZaiListF", presented by TKZaiListF::Present.
inline Dialogs::FormEntry<TZaiListArgs> KZaiListForm{"KZaiListF"};
