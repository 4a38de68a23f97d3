// TKDispTopFm: the toolbar frame of the master browsers. It holds the search,
// the remembered position ("元の位置", kept in the settings file), the period
// preset of the master table, the transfer-file commands and the data
// management commands ("お仕事"), and opens and closes the table pairs its
// browser uses: only those that were closed when it opened them, so a browser
// opened from a menu window leaves that window's tables open.
#pragma once
#include <QFrame>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/text/Pdate.h"

namespace db {
class Table;
}

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

// The menus chosen in the resident-list selection form, shared by the
// toolbar's commands of every browser ("name , link" rows). They live for
// the run (the tests read them and start them afresh).
std::vector<std::string>& kDispSelList();

// The settings section of the remembered position by kind: "adMoj", "adDay",
// "adKnj" (key "DenLinkNo").
const char* MotoniIchiSection(int Kind);

class TKDispTopFm : public QFrame {
  Q_OBJECT
 public:
  explicit TKDispTopFm(QWidget* parent = nullptr);
  ~TKDispTopFm() override;

  // --- the frame's operations ---
  // Kind and table level set, preset "全て", the pointer on "戻る", the table
  // pairs up to the level opened, the tools by access level, the remembered
  // position read.
  void KDispTopInit(int Kind);
  // Kind and table level set, and the master's view set to preset "全て"
  // before the browser's controls are bound to it, so that they show the rows
  // that view reads; the opening then keeps that view.
  void KDispTopPreset(int Kind);
  // Preset "全て"; the pairs this frame opened closed again (and the date
  // format put back). Runs once per opening, however the browser closes.
  void RetBtnClick();
  // The module search (kind 0) or the day-menu search at today + 14 (kinds 1,
  // 2); a picked link becomes the remembered position and the master row.
  void SearCall(int Mode);
  void SearChBtnClick() { SearCall(0); }
  void MotoniIchiBtnClick();
  void MotoniIchiDataSet(int Link);
  void MotoniIchiDataClear();
  void MotoniIchi_Ini_Read();
  void MotoniIchi_Ini_Write();
  // The master table filtered to the preset's period (kinds 0 and 1): the
  // view is read once.
  void MDaySetCbxChange();
  void ToolButton3Click();
  // The toolbar buttons (Tags 5, 6) and the items of "お仕事" (Tags 1 to 11):
  // the selection form first where the command needs one, then OjSubAction.
  void Onajimi_Call(int Tag, const std::string& Caption);
  void OjSubAction(int Tag);
  // "システム用": kind 0 numbers each module's dish class ("献立種別1"); kind 1
  // marks the day menus of "一般食" with "（N）". Asks first; one transaction.
  void Sm_Sysutirity();

  // The item of SubMenu with the Tag (null when none).
  QAction* SubMenuItem(int Tag) const;

  // What the browser adds: its own search handler ("検索"), the delete-all
  // command (Tag 12), and what follows a change of the master's rows.
  std::function<void()> OnSearch;
  std::function<void()> OnDataAllDelete;
  std::function<void()> OnRowsChanged;

  QPushButton* ScreenPrnBtn;
  QPushButton* HelpBtn;
  QPushButton* RetBtn;
  QPushButton* SearChBtn;
  QComboBox* MDaySetCbx;
  QPushButton* MotoniIchiBtn;
  QToolButton* ToolButton1;
  QToolButton* ToolButton2;
  QToolButton* ToolButton3;
  QMenu* SubMenu;

  // --- frame state ---
  int Kind = 0;
  int TableLevel = 1;
  int MotoniIchiLink = -1;  // 0 or less: none
  std::string CommandCaption;

 private:
  // A row ("%-40S , %5d" of name and link) for every menu the browser shows.
  std::vector<std::string> shownRows() const;
  void addItem(QMenu* menu, int Tag, const char* Caption);
  void rowsChanged();
  bool setPresetView();
  bool sysUtilityModules();
  bool sysUtilityDayMenus();

  std::vector<int> opened_;  // the kinds whose pairs this frame opened
  std::optional<ShortDateScope> dates_;  // the menu tables' date form while open
  bool open_ = false;
  bool presetSet_ = false;  // the master's view is the preset's until the opening
  // The master's reading before the browser read it page by page (what other
  // screens that keep it open had), given back at the close.
  db::Table* pagedTable_ = nullptr;
  bool wasPaged_ = false;
  void readPaged(bool on);
};

// The modal result of "戻る".
inline constexpr int KDispAbort = 3;
