// TKOnajimiEdF: the resident-list selection form ("おなじみ献立") on the
// selection frame: the menu editor's resident-module setting, the choice of a
// set of menus or modules for another command, and the bulk replacement of
// one food and amount by another in the chosen menus. The two module list
// files of the editor ("Onajimi1.txt", "Onajimi2.txt") are this unit's too.
#pragma once
#include <QDialog>

#include <string>
#include <vector>

#include "foundation/basic/Dialogs.h"
#include "planning/editor/KEy.h"

class QPlainTextEdit;
class QPushButton;
class TKEyFm;
class TMojSelFm;

// The list files themselves (OnajimiFileName, OnajimiLoad, OnajimiSave) are
// read and written by the editor's rules (KEy.h), below every screen.

// ---------------------------------------------------------------- the bulk replacement
// A food the food search handed back, "name,code,amount", read from the right
// (the amount after the last comma, the code before it), so that a name with
// commas cannot shift the code.
struct TOnajimiFood {
  std::string Name;
  std::string Code;
  double Amount = 0;
};
TOnajimiFood OnajimiFoodSplit(const std::string& Text);
// The question before the replacement of Src by Dst.
std::string OnajimiZaiHenkanQuestion(const TOnajimiFood& Src, const TOnajimiFood& Dst);
inline constexpr const char* OnajimiNothingText = "変換するデ－タは、有りませんでした。";

// ---------------------------------------------------------------- the form

class TKOnajimiEdF;

class TKOnajimiEdF : public QDialog {
  Q_OBJECT
 public:
  explicit TKOnajimiEdF(QWidget* parent = nullptr);
  ~TKOnajimiEdF() override;

  // The frame set up with the title and the guide, the grid one row more
  // than the list, the condition memo shown exactly with the replacement button.
  void FormActivate();
  // The list search of the form's kind (the day-menu or module search in its
  // list mode) added to the list, which Clear empties first; Checked is the
  // new rows' check state. False when the search was left without a choice.
  bool BGrpPls(bool Clear, bool Checked);
  // "追加" of the frame: one menu searched and added ticked at the end.
  void ItemAddOne();
  // "Grp" of the frame: a group searched and added.
  void ItemAddGroup();
  // "食材・量の一括変換": the source and target food picked, the question, the
  // replacement in the ticked menus, the count told.
  void ZaiHenkanBtnClick();
  void OkBtnClick();

  int ListKind = 0;  // 0 modules, 1 day menus
  std::string Title;
  std::string Guide;

  TMojSelFm* MojSelFm1;
  QPushButton* OkBtn;
  QPushButton* HtmlBtn;       // "HP用ﾃﾞ-ﾀ変換"
  QPushButton* ReSelectBtn;   // "再選択"
  QPushButton* AddBtn;        // "追加"
  QPushButton* ZaiHenkanBtn;  // "食材・量の一括変換"
  QPlainTextEdit* GuideMemo;
  QPlainTextEdit* CondMemo;   // "変換条件"

 protected:
  void showEvent(QShowEvent* e) override;
};

// The resident-module setting of the menu editor: the resident rows ticked,
// the recent ones not yet there unticked; on OK the ticked rows are written
// to "Onajimi2.txt" and Resident is read back from it. The modal result.
int ShowOnajimiMojSet(const std::string& Caption, const std::vector<std::string>& Recent,
                      std::vector<std::string>& Resident);
// The selection of List's menus of Kind (0 modules, 1 day menus): with
// LoadList the rows of List, all ticked, else the list as it was (searched
// when empty); the HTML and replacement buttons as asked. On OK List := the
// ticked rows. The modal result (1 OK).
int ShowOnajimiSelect(const std::string& Caption, std::vector<std::string>& List, int Kind, bool ShowHtml,
                      bool LoadList, bool ShowBulkReplace);
// The page of a packed collection made with the form's frame, sized to the
// collection: the archive, its list file, the kind and the number of blocks.
// The editor's "常駐Moj設定": the setting on its lists, the lists shown again.
void OnajimiMojSetCall(TKEyFm& Editor);
void OnajimiCollectionHtml(const std::string& Archive, const std::string& ListFile, int Kind, int Count);

// The form entry "KOnajimiEdF" (its args: the prepared form) and its
// presenter, the form's own modal run (1 OK, else 2).
inline Dialogs::FormEntry<TKOnajimiEdF*> KOnajimiEdForm{"KOnajimiEdF"};
Dialogs::Answer KOnajimiEdPresent(const Dialogs::Request& r);
