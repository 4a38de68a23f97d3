// TMojSelFm: the frame in which the user checks the menus of a list (the
// entries of an imported collection, the lists of the resident-list form).
// A check list of entries beside the module display frame, whose grid row
// r shows entry r - 1; tool commands, a count, printing of the checked
// entries and the home-page form of a collection. Texts are CP932.
//
// An entry is a list row "name , link" of a stored menu, or an entry of an
// imported collection ("%.3d%s" of block number and name) that carries its
// block number as item data: its grid row is what the import filled from the
// transfer file, and no link is ever read out of its text.
#pragma once
#include <QFrame>
#include <QListWidget>

#include <functional>
#include <string>
#include <vector>

#include "core/exchange/MojSelHtml.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
class TMojDispFm;
class TMojSelFm;

// The print pop-up prints through screens::printKonList and printKonSheets
// (the reports); not installed, nothing is printed.

// The tool commands, by their Tag.
enum TMojSelCom : int {
  MojSelAllOn = 0,
  MojSelAllOff = 1,
  MojSelInvert = 2,
  MojSelDelete = 3,
  MojSelClear = 4,
  MojSelAdd = 5,
  MojSelGrpAdd = 6,
  MojSelRangeOn = 7,
  MojSelRangeOff = 8,
};

// The check list: entries are reordered by dragging them inside the list.
class TMojSelList : public QListWidget {
  Q_OBJECT
 public:
  explicit TMojSelList(TMojSelFm* frame, QWidget* parent = nullptr);

 protected:
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  bool ownDrag(const QDropEvent* e) const;
  TMojSelFm* frame_;
};

class TMojSelFm : public QFrame {
  Q_OBJECT
 public:
  explicit TMojSelFm(QWidget* parent = nullptr);

  // The module frame set up for the frame's kind with its check column, the
  // print button enabled as asked, the two status texts, the count shown.
  // FillOnDraw 1: a row whose name cell is empty is filled when drawn.
  void FrameInit(const std::string& Status1, const std::string& Status2, bool PrintEnabled, int FillOnDraw);

  // The tool command of the Tag, then the count; the check list takes the focus.
  void ToolBtnClick(int Tag);
  // " %4d/%4d" of checked and all entries.
  void CountShow();

  // An entry that is already there moves to the top (Where 1) and the result
  // is false; otherwise it is added at the top (1) or the end (2) with an
  // empty grid row.
  bool Com_ItemPls(int Where, const std::string& Text);
  // Deletes every entry whose check state is State (1 checked, 0 not) with its row.
  void Com_ItemDel(int State);
  // Appends the texts that are not entries yet with the check state, sizes the
  // grid and marks every row as its entry is checked.
  void LcBoxAddList(const std::vector<std::string>& List, bool Checked);
  // The row of an entry "name , link" of a stored menu written from the
  // menu; an entry of a collection keeps the row the import gave it.
  void Sg2TcKonSet(int Row);

  // An entry of an imported collection: "%.3d%s" of Block and Name, unchecked,
  // the block number as its item data; the grid grows to hold its row.
  void BlockEntryAdd(int Block, const std::string& Name);
  int EntryCount() const;
  std::string EntryText(int Index) const;
  bool EntryChecked(int Index) const;
  void SetEntryChecked(int Index, bool Checked);
  int EntryBlock(int Index) const;  // 0 for an entry of a stored menu
  int EntryLink(int Index) const;   // 0 for an entry of a collection
  std::vector<std::string> CheckedEntries() const;

  // The collection panel with its values and picture (a path; "" none).
  void KMpanelShow(const std::string& Name, const std::string& SubTitle, const std::string& Maker,
                   const std::string& DateStr, const std::string& Picture);
  // Only the option page of the import mode (0 .. 2) shows; -1 hides them.
  void OptionPageShow(int Page);

  // The entries with their grid cells, for the home page; photos from the
  // folder the grid shows them from.
  std::vector<THtmlEntry> HtmlEntries() const;
  // The home-page form of the checked entries (ToHTMLFileMakeCall of the
  // frame's kind); entries of stored menus are refreshed from the tables.
  bool ToHTMLFileMakeCall(const std::string& Archive, const std::string& ListFile);

  // Event handlers.
  void LcBoxClick();
  void LcBoxClickCheck(QListWidgetItem* Item);
  void LcBoxDblClick();
  void LcBoxKeyPress(int Key);
  void LcBoxDragDrop(int X, int Y);
  void Sg2Click();
  void Sg2DblClick();
  void Sg2CheckToggled(int Row);
  void Sg2DrawFill(int Row);
  void PrintBtnClick();
  void PrintMenuClick(int Tag);
  void HelpBtnClick();
  void ScreenPrintBtnClick();

  int Mode = 0;        // the menu kind: 0 modules, 1 day menus, 2 persons
  int FillOnDraw = 0;

  TMojSelList* LcBox;
  TMojDispFm* TMojDispFm1;
  QFrame* KMpanel;
  QLineEdit* edKName;
  QLineEdit* edKSubTaite;
  QLineEdit* edKMaker;
  QLineEdit* edKDateStr;
  QLabel* KMImage;
  QPushButton* KMCloseBtn;
  QToolButton* ToolBtns[9];
  QToolButton* ScreenPrintBtn;
  QToolButton* HelpBtn;
  QPushButton* PrintBtn;
  QMenu* PrintMenu;
  QMenu* LcBoxPopup;
  QLabel* StatusPanel1;
  QLabel* StatusPanel2;
  QLabel* MaxLb;
  QTabWidget* PageControl1;
  QCheckBox* KdayhenkouCBox;
  QCheckBox* KGrphNamehenkouCBox;
  QCheckBox* WdayhenkouCBox;

  // Own handlers of "追加" and "Grp" (the resident-list form's); unset, the
  // buttons run the frame's command, which changes nothing.
  std::function<void()> OnAddClick;
  std::function<void()> OnGrpAddClick;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QListWidgetItem* newItem(const std::string& Text, bool Checked) const;
  int findEntry(const std::string& Text) const;
  void rowInsert(int Index);  // the grid row of a new entry Index (0-based)
  void rowDelete(int Index);
  void entryDelete(int Index);
  void rowCheckSet(int Index);
  void gridSelect(int Index);
  bool syncing_ = false;
};
