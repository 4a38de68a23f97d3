// TKShokuShOpenF (unit KShokuShOpen, caption "食種展開"): the day menus of the
// current diet type (the source) copied to the chosen target diet types over
// a run of days and meals, each converted by its target's conversion rules.
// Also the expansion of one menu (KonTenkai, KonTenkaiByName) that the one-day
// table by diet type uses too.
//
// An expansion builds the target's new menu first and replaces the old one in
// one transaction, so a failed save leaves the target as it was. A target
// whose parent diet type has its own menu is made from the parent's menu, and
// in one run a parent is expanded before its ticked children.
#pragma once
#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "foundation/basic/Dialogs.h"
#include "platform/Clock.h"

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QToolButton;
class TWait_DispFm;

// ---------------------------------------------------------------- the expansion without widgets

// One step of a run: the day counted from the first day and the meal (0 朝, 1 昼, 2 夕).
struct TTenkaiStep {
  int Day = 0;
  int Meal = 0;
  bool operator==(const TTenkaiStep&) const = default;
};
// The steps from meal MealFrom of the first day to meal MealTo of the day
// Days whole days later; none when that end lies before the start.
std::vector<TTenkaiStep> TenkaiSteps(int Days, int MealFrom, int MealTo);

// The ticked targets in the order they are expanded: each after its parent
// diet type when that is ticked too, otherwise in the order given.
std::vector<std::string> TenkaiOrder(const std::vector<std::string>& Targets);

// What a run will do: the menus it makes and, of those, the ones that
// replace a menu the target already has.
struct TTenkaiCount {
  int Make = 0;
  int Replace = 0;
};
// Counted before a run from the current diet type (the source) over the steps
// from the first day, for the targets; KeepMade ("作らない") makes nothing
// where a target has its menu.
TTenkaiCount TenkaiCountOf(sysclock::TDateTime First, const std::vector<TTenkaiStep>& Steps,
                           const std::vector<std::string>& Targets, bool KeepMade);
// The question before a run: "当日献立 %d 件を展開します。" with, when menus are
// replaced, how many ("そのうち %d 件は、今ある献立（食数・注意ﾒﾓを含む）を置き換えます。"),
// then "よろしいですか＿？".
std::string TenkaiQuestion(const TTenkaiCount& Count);
// The run over every step and target in one transaction: all menus are made
// or, on a failure (thrown), none, and the photos copied for them are removed
// again. The photos of the replaced menus are removed after the commit when no
// menu names them. OnStep is called for every step before its menus are made.
// The number of menus made.
int TenkaiRun(sysclock::TDateTime First, const std::vector<TTenkaiStep>& Steps,
              const std::vector<std::string>& Targets, bool KeepMade,
              const std::function<void(const TTenkaiStep&)>& OnStep = {});

// The day menu Link (meal text, date) expanded to the diet type Target: with
// UseParent the day menu of Target's parent diet type (not Target itself) of
// that meal and date replaces Link when there is one. The menu is loaded into
// the hidden work tree, made Target's (date, meal, name "meal,target",
// servings 0, a photo file of its own), converted by Target's rules and its
// group amounts summed again; then Target's old menu of that meal and date is
// deleted and the new one stored, in one transaction. Returns the new link;
// 0 when there was no source. A store that fails throws and changes nothing.
int KonTenkai(int Link, const std::string& MealText, const std::string& Target, bool UseParent,
              sysclock::TDateTime Date);
// The same from Source's day menu of that meal and date (none: nothing made).
int KonTenkaiByName(const std::string& MealText, const std::string& Source, const std::string& Target,
                    bool UseParent, sysclock::TDateTime Date);

// ---------------------------------------------------------------- the form

class TKShokuShOpenF : public QDialog {
  Q_OBJECT
 public:
  explicit TKShokuShOpenF(QWidget* parent = nullptr);
  ~TKShokuShOpenF() override;

  // The period from Date over Days days, the meals and the name for the master button.
  void Prepare(const std::string& DietTypeName, int Days, int MealFrom, int MealTo, sysclock::TDateTime Date);

  void FormActivate();
  void RetBtnClick();
  void CancelBtnClick();
  // The check-list buttons: 1 check all, 2 uncheck all, 3 invert.
  void CallListSelectedAllAction(int Tag);
  void SpeedButton2Click();
  void SSMasBtnClick();
  void SSChkBtnClick();
  void DtP1CloseUp();
  void DtP2CloseUp();
  void DtPWeekSet();
  // "展開実行": the run over every step and ticked target.
  void TenkaiBtnClick();
  void TabControl1Change();
  void CListBoxNewSet();
  void ScCopyBtnClick();
  void HelpBtnClick();

  // The ticked target names in list order.
  std::vector<std::string> Ticked() const;

  QFrame* SDayPanel;
  QDateEdit* DtP1;
  QDateEdit* DtP2;
  QLabel* Dtp1Week;
  QLabel* Dtp2Week;
  QComboBox* AYCBox1;
  QComboBox* AYCBox2;
  QLabel* ShokuShoMasterName;
  QTabBar* TabControl1;
  QListWidget* CheckListBox1;
  QToolButton* CheckAllBtn;
  QToolButton* UncheckAllBtn;
  QToolButton* InvertBtn;
  QButtonGroup* GpTenkaiJ;
  QButtonGroup* GpShokusuJ;
  QPushButton* SaveCondBtn;
  QPushButton* LoadCondBtn;
  QPlainTextEdit* Memo1;
  QPushButton* TenkaiBtn;
  QPushButton* CancelBtn;
  QPushButton* RetBtn;
  QPushButton* SSChkBtn;
  QPushButton* SSMasBtn;
  QPushButton* SpeedButton2;
  QPushButton* HelpBtn;
  QPushButton* ScCopyBtn;
  QLabel* DispDate;
  TWait_DispFm* TWait_DispFm1;
  // The number of menus the last run of the form made (reset at each run).
  int KonTenkaiCount = 0;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  std::string dietTypeName_;
  bool activated_ = false;
};

// The expansion form from the current diet type: first day Date, last day
// Date + Days - 1, meals MealFrom and MealTo (0..2); DietTypeName is where the
// master button opens. Always true.
bool KShokuShOpenCall(const std::string& DietTypeName, int Days, int MealFrom, int MealTo, sysclock::TDateTime Date);

// Runs the prepared form through its form entry "KShokuShOpenF".
inline Dialogs::FormEntry<TKShokuShOpenF*> KShokuShOpenForm{"KShokuShOpenF"};
