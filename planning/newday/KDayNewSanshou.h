// TKDayNewSanshouF (unit KDayNewSanshou) "お任せ設定 画面": the reference wizard
// that the weekly table shows before the day-menu window when a new day menu
// starts from a menu already made: the standard module of the meal and diet
// type, a past day menu of the same meal and weekday picked at random, or a
// day menu found by a search. The picked menu is handed to the day-menu
// window (RefTcKon, the hand-over tree and KonHandover).
#pragma once
#include <QDialog>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/records/KMBKon.h"
#include "planning/newday/KDayNewMake.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QStatusBar;
class TSmartGrid;
class TWinPlace;
class TshDayDp0Fm;

// The reference type, kept in the settings file: 1 standard, 2 random, 3 search.
inline constexpr const char* SanshouSection = "KDayNewSanshou";
inline constexpr const char* SanshouTypeKey = "KonSanshoTyp";

// The seed of the random past menu (set by the tests); none: the clock's.
std::optional<std::uint32_t>& sanshouSeed();

// The standard list's key: the meal text, the diet type and "定番".
std::string SanshouTeibanKey(const std::string& MealText, const std::string& DietTypeName);
// The position an up-down asks for, wrapped into 0..Count-1.
int SanshouWrap(int Position, int Count);
// The link of a past-list line (its first field, lenient).
int SanshouOldKonLink(const std::string& Line);

// The modal result: 1 go on to the day-menu window (with or without a picked
// menu), 6 the dish-slot wizard (the setting is already 2), 3 back.
int KDayNewSanshouCall(const std::string& MealText, const std::string& DietType, const std::string& DietTypeName,
                       sysclock::TDateTime Date);

// The wizard's form entry "KDayNewSanshouF" on a cell, presented by KDayNewSanshouPresent.
inline Dialogs::FormEntry<TNewDayCell> KDayNewSanshouForm{"KDayNewSanshouF"};
Dialogs::Answer KDayNewSanshouPresent(const Dialogs::Request& r);

class TKDayNewSanshouF : public QDialog {
  Q_OBJECT
 public:
  explicit TKDayNewSanshouF(QWidget* parent = nullptr);
  ~TKDayNewSanshouF() override;

  // Entry steps 2 and 3: the new menu's header, the two lists, the buttons and the title.
  void Prepare(const TNewDayCell& Cell);
  void TeibanListSet();
  void OldKonListSet();
  void TeibanUpDnClick(int Position);
  void OldKonUpDnClick(int Position);
  void KdaySearchBtnClick();
  void OnTeibanBtnClick();
  void OnOmakaseBtnClick();
  void OnSearChBtnClick();
  void NextPgCallBtnClick();
  void JirikiBtnClick();
  // A row of Sg2 written from the link's menu of the kind.
  void RowSet(int Row, int Link, int Kind);

  int RefType() const { return T_; }
  int Picked() const { return P_; }
  int Searched() const { return S_; }
  int TeibanLink() const { return row1Link_; }
  int OldKonLink() const { return row2Link_; }
  const TcKon& NewHeader() const { return H_; }

  TSmartGrid* Sg2;
  TSmartGrid* TxSg;
  QPushButton* OnTeibanBtn;
  QPushButton* OnOmakaseBtn;
  QPushButton* OnSearChBtn;
  QSpinBox* TeibanUpDn;
  QSpinBox* OldKonUpDn;
  QPushButton* KdaySearchBtn;
  QPushButton* NextPgCallBtn;
  QPushButton* JirikiBtn;
  QCheckBox* DispNotCkBox;
  TshDayDp0Fm* TshDayDp0Fm1;
  QLabel* NowGname;
  QStatusBar* StatusBar1;
  // The standard list ("name,link", the link after the last comma) and the
  // past list (one link per line), filled by each Prepare.
  std::vector<std::string> SanshouTeibanList;
  std::vector<std::string> SanshouOldKonList;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  void FormActivate();
  void FormClose();
  void pick(int Link, int Type);
  int T_ = 1;
  int P_ = 0;
  int S_ = 0;
  int row1Link_ = 0;
  int row2Link_ = 0;
  TcKon H_;
  TNewDayCell cell_;
  bool opened_ = false;
  bool closed_ = false;
  TWinPlace* place_ = nullptr;
};
