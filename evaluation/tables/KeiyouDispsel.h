// The choice of displayed nutrients: which items a screen, chart or report
// shows, in which order and which of them are marked as shown, kept as a
// selection string (three characters an item, "%.2d%.1d" of item number and
// shown flag). TKeiyouDispselF "栄養出力項目の選択ダイアログ" edits such a
// string with a source list and a check list; the program's standard string
// EiKoumokuStd (core/records/KMBKonEiyou.h) is kept in the settings file.
#pragma once
#include <QDialog>

#include <string>
#include <vector>

#include "foundation/basic/Dialogs.h"

class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// Where the standard string is kept in the settings file.
inline constexpr const char* KeiyouDispselSection = "KeiyouDispselF";
inline constexpr const char* KeiyouDispselStdKey = "栄養出力項目標準";

// EiKoumokuStd := the settings file's standard string when it is not empty
// (the built-in one stays otherwise). Start-up reads it, as every creation of
// the dialog and every OK that saved it do.
void EiKoumokuStdRead();

// One entry of a check list: an item's name and whether it is ticked (shown).
struct TEiKoumokuEntry {
  std::string Name;
  bool Shown = false;
  bool operator==(const TEiKoumokuEntry&) const = default;
};

// The items of a selection string in order, by name (item numbers outside
// 1..40 skipped); an empty string gives no entry.
std::vector<TEiKoumokuEntry> EiKoumokuEntries(const std::string& Code);
// The string of the entries: each name's position in the item name list (from
// 1; 0 for a name not there, which a reading skips) and 1 when shown, else 0.
std::string EiKoumokuEntriesStr(const std::vector<TEiKoumokuEntry>& Entries);

// The check list cleared and filled with the items of Code, ticked by their flags.
void EiKoumokuStr2CkList(const std::string& Code, QListWidget* CheckList);
// The selection string of a check list, in its order.
std::string CkList2EiKoumokuStr(const QListWidget* CheckList);

class TKeiyouDispselF : public QDialog {
  Q_OBJECT
 public:
  explicit TKeiyouDispselF(QWidget* parent = nullptr);

  // Resets the dialog and shows Code: its items, ticked by their flags, in the
  // chosen list, every other item name in the source list.
  void EiKoumokuStr2DispSet(const std::string& Code);
  // The string OK made ("" before).
  const std::string& Result() const { return result_; }

  void MoveBtnClick();      // ">"
  void MoveAllBtnClick();   // ">>"
  void BackBtnClick();      // "<"
  void BackAllBtnClick();   // "<<"
  void ClearBtnClick();     // "ｸﾘｱ-.最初から"
  void StdBtnClick();       // "標準設定"
  void OkBtnClick();

  QListWidget* SrcList;
  QListWidget* CkLBox;
  QPushButton* MoveBtn;
  QPushButton* MoveAllBtn;
  QPushButton* BackBtn;
  QPushButton* BackAllBtn;
  QPushButton* ClearBtn;
  QPushButton* StdBtn;
  QCheckBox* StdCk;  // "選択ﾘｽﾄを標準設定とする"
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* PrintBtn;

 private:
  void reset();
  void buttonsEnable();
  void srcRebuild();
  std::string result_;
};

// The dialog on Code: true with Code := the chosen string on OK.
bool ShowEiKoumokuSel(std::string& Code);

// The presenter of a form entry of this room whose argument is the prepared
// form: the form's own modal run, Ok when it was accepted.
template <class Form>
Dialogs::Answer TableFormPresent(const Dialogs::Request& r) {
  Dialogs::Answer a;
  const auto* form = Dialogs::FormEntry<Form*>::argsOf(r);
  a.code = form && *form && (*form)->exec() == QDialog::Accepted ? Dialogs::Ok : Dialogs::Cancel;
  return a;
}

// The dialog's form entry, presented by TableFormPresent<TKeiyouDispselF>.
inline Dialogs::FormEntry<TKeiyouDispselF*> KeiyouDispselForm{"KeiyouDispselF"};
