// TkSeKonDayF "当日献立検索": the day-menu search. Finds day menus of a diet
// type (kind 1) or a person (kind 2) by diet type, module names, author, meal
// and a date window; one form made at start-up and reused, asked through the
// entry routines below, which hand back the day menu picked in its pane.
#pragma once
#include <QDialog>

#include <string>
#include <vector>

#include "foundation/basic/Dialogs.h"
#include "platform/Clock.h"
#include "planning/search/MDisp.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QSpinBox;
class QStatusBar;
class TWinPlace;
struct TBasicInfoPush;

// The section of the form's settings ("KikanW", "GohannDispCk", "ColumnWidth").
inline constexpr const char* KSeKonDaySection = "kSeKonDayF";

// The default window: the last date is the start day (weeks begin on
// StartWeekday0, 0 Sunday) of the week after the one that holds Today + 7;
// the first date 31 x Months days before it.
struct TDayWindow {
  sysclock::TDateTime First = 0;
  sysclock::TDateTime Last = 0;
};
TDayWindow DaySearchDefaultWindow(sysclock::TDateTime Today, int StartWeekday0, int Months);
// The module names of a listed day menu ("name, name, "): with Drop, a first
// name that is "御飯" is left out (a name that only begins so stays).
std::string GohanDrop(const std::string& Names, bool Drop);
// The module-name text as the search's structure words: names typed or
// appended after a blank are separate words, as those after a comma.
std::string DayStructWords(const std::string& Text);

// --- the entry routines -------------------------------------------------------------
// The day menus of DietType and Kind in Mode: the picked row (link 0 when none).
TKonSearchResult DaySearchPick(const std::string& DietType, int Kind, int Mode);
// The search opened on Date and Meal (any diet type, the current menu kind).
TKonSearchResult DaySearchAt(const std::string& Meal, int Mode, sysclock::TDateTime Date);
// Mode 1 with Title: true when the form closed by "選択完了", List then one
// line per ticked row.
bool DaySearchList(int Mode, std::vector<std::string>& List, const std::string& Title, int Kind);

class TkSeKonDayF : public QDialog {
  Q_OBJECT
 public:
  explicit TkSeKonDayF(QWidget* parent = nullptr);
  ~TkSeKonDayF() override;

  // Through the dialog service (form "kSeKonDayF", args the form): the modal
  // result, with the day menu picked in the pane as the answer's result.
  static Dialogs::Answer Present(const Dialogs::Request& r);
  // The day menu picked in the pane (link 0 when none).
  TKonSearchResult Result() const;

  // The authors of the basic information; the diet-type names.
  void SysParaPush(const TBasicInfoPush& Push);
  void ShokuShNameListSet(const std::vector<std::string>& Names);

  // Conditions emptied and the default window set.
  void ConditionsReset();
  void KDaySearch();
  void SeStartBtnClick();
  void ClearAllBtnClick();
  void KikanSpChange();
  void MDaySetCbxChange(int Preset);
  void MjNameCboxDblClick();
  void Lv2Click();
  void Lv2DblClick();

  int Kind = 1;
  int Mode = 0;
  std::string Title;
  std::string LastDietType;
  int LastKind = -1;
  bool AutoSearch = false;
  int SearchCount = 0;  // searches run, for the screens that watch it

  QComboBox* ShokuShuCBox;
  QComboBox* MjNameCbox;
  QComboBox* MakerCmpBox;
  QComboBox* AsaYouCBox;
  QDateEdit* fromDayDTP;
  QDateEdit* toDayDTP;
  QComboBox* MDaySetCbx;
  QSpinBox* KikanSp;
  QPushButton* SeStartBtn;
  QPushButton* ClearAllBtn;
  QPushButton* ClearShokuShBtn;
  QPushButton* ClearMjNameBtn;
  QPushButton* ClearMakerBtn;
  QPushButton* ClearAsaYouBtn;
  QPushButton* ClearDayBtn;
  QLabel* MaxLb;
  QLabel* SeTaitLb;
  QPushButton* ScCopyBtn;
  QPushButton* HelpBtn;
  QPushButton* RetBtn;
  QCheckBox* GohannDispCkBox;
  TMDispFm* TMDispFm1;
  QStatusBar* StatusBar1;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  void FormActivate();
  void FormClose();
  friend TKonSearchResult DaySearchAt(const std::string&, int, sysclock::TDateTime);
  friend TKonSearchResult DaySearchPick(const std::string&, int, int);
  void prepare(const std::string& DietType, int Kind, int Mode);
  TKonSearchResult showPick();
  bool eventFilter(QObject* watched, QEvent* e) override;
  bool activated_ = false;
  int singleClicks_ = 0;
  TWinPlace* place_ = nullptr;
};

// The search's form entry "kSeKonDayF" (args: the form; result: its pick),
// presented by TkSeKonDayF::Present.
inline Dialogs::FormEntry<TkSeKonDayF*, TKonSearchResult> kSeKonDayForm{"kSeKonDayF"};
