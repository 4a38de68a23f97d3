// TKDayNewMakeF (unit KDayNewMake) "主食・主菜 設定画面": the dish-slot wizard
// that the weekly table shows before the day-menu window when a new day menu
// is made from six dish slots. Each slot (TModSelFm) takes a menu module; the
// wizard shows the dishes, their nutrients and the chart, and on "登録" hands
// the dish tree, one photo and the joined recipes and cautions to the day-menu
// window.
//
// The rules without widgets come first: the recent-pick file and the choice
// of the photo.
#pragma once
#include <QDialog>

#include <array>
#include <string>
#include <vector>

#include "core/menus/KonTree.h"
#include "foundation/basic/Dialogs.h"
#include "platform/Clock.h"

class QCheckBox;
class QPushButton;
class TEyHFm;
class TshDayDp0Fm;
class TKbox;
class TModSelFm;
class TMojDispFm;
class TWinPlace;
class KonTreeNode;

inline constexpr int NewMakeSlots = 6;
inline constexpr const char* NewMakeSlotNames[NewMakeSlots] = {"主食", "主菜", "中皿", "小皿", "汁物", "ﾃﾞｻﾞ-ﾄ.果実"};
inline constexpr const char* NewMakeKBoxFile = "NewMakeKBox.txt";
// The most items a slot keeps in the file.
inline constexpr int NewMakeKBoxMax = 21;
// The slot whose photo wins when no box is ticked.
inline constexpr int NewMakeMainSlot = 1;

// ---------------------------------------------------------------- the recent-pick file

using TKBoxItems = std::array<std::vector<std::string>, NewMakeSlots>;
// The six blocks of the file's lines: a count line "%d,*********" and the
// items that follow it. A count that promises more lines than its block holds
// takes the block's lines only: the next count line starts the next slot.
TKBoxItems KBoxLinesRead(const std::vector<std::string>& Lines);
// The lines written: per slot its count line and at most 21 items.
std::vector<std::string> KBoxLinesWrite(const TKBoxItems& Items);

// ---------------------------------------------------------------- the hand-over texts

// What the wizard keeps of the module picked into a slot.
struct TNewMakeSlot {
  std::string Photo;    // "メモ２"
  std::string Recipe;   // "メモ"
  std::string Caution;  // "メモ１"
  bool Ticked = false;  // the slot's photo box
};
using TNewMakeSlots = std::array<TNewMakeSlot, NewMakeSlots>;
// The photo handed over: that of the last ticked slot, else that of "主菜",
// else that of the last slot with a photo; "" when none has one.
std::string NewMakePhoto(const TNewMakeSlots& Slots);
// The recipes and the cautions of the slots that have a recipe, in slot
// order, each preceded by CR LF.
void NewMakeTexts(const TNewMakeSlots& Slots, std::string& Recipe, std::string& Caution);

// ---------------------------------------------------------------- the wizard

// The meal cell a new-day-menu wizard is shown for.
struct TNewDayCell {
  std::string MealText;
  std::string DietType;
  std::string DietTypeName;
  sysclock::TDateTime Date = 0;
};
// A wizard's modal result as its caller takes it: 1 and 6 as they are,
// anything else (a form nobody showed) back, 3.
int NewDayResult(int Code);
// The title frame set to the cell's diet type, date and meal.
void NewDayTitleSet(TshDayDp0Fm& Title, const TNewDayCell& Cell);

// The wizard's form entry "KDayNewMakeF" on a cell, presented by KDayNewMakePresent.
inline Dialogs::FormEntry<TNewDayCell> KDayNewMakeForm{"KDayNewMakeF"};
Dialogs::Answer KDayNewMakePresent(const Dialogs::Request& r);

// The modal result: 1 go on to the day-menu window, 6 the reference wizard
// (the setting is already 1), 3 back. The third argument is not used.
int KDayNewMakeCall(const std::string& MealText, const std::string& DietType, const std::string& Text,
                    sysclock::TDateTime Date);

class TKDayNewMakeF : public QDialog {
  Q_OBJECT
 public:
  explicit TKDayNewMakeF(QWidget* parent = nullptr);
  ~TKDayNewMakeF() override;

  void Form_Frame_Init();
  void TVMinFirstSet();
  void TVMinDataSet00(int Index, bool FromModule);
  void MSel_SeKonCall(int Index);
  void MSel_SeKonCall1(int Index, int Link);
  void KonNameCBoxSelect_Call(int Index);
  void ClearBtn_Call(int Index);
  void RyouHenkou_Call(int Index);
  void SouRouHBtnClick();
  void AlllClearBtnClick();
  void Call_EiyouRecalc();
  void Call_EiyouRecalc2(int Index);
  void NextBtnEnabledSet();
  void KBoxTextRead();
  bool KBoxTextWrite();
  void TvSeikei();
  void TshDayDp0Fm1NextBtnClick();
  void NextPgCallBtnClick();
  void JirikiBtnClick();
  void TMojDispFm1Sg2Click();
  void TMojDispFm1Sg2DblClick();

  // Slot i's node (the i-th below the root).
  KonTreeNode* SlotNode(int Index) const;
  KonTree& Tree() const;

  std::array<TModSelFm*, NewMakeSlots> ModS{};
  TMojDispFm* TMojDispFm1;
  TEyHFm* TEyHFm1;
  TKbox* Kbox2;
  QPushButton* SouRouHBtn;
  QPushButton* AlllClearBtn;
  QPushButton* NextPgCallBtn;
  QPushButton* JirikiBtn;
  QCheckBox* DispNotCkBox;
  TshDayDp0Fm* TshDayDp0Fm1;  // "戻る" closes with 3, "登録" with 1
  TNewMakeSlots Slots;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  void FormClose(int Result);
  bool opened_ = false;
  bool closed_ = false;
  TWinPlace* place_ = nullptr;
};
