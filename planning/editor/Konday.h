// TKondayF: the day-menu window ("当日献立") around the menu editor, and
// ShowKonday, through which the weekly table, the palette, the one-day table
// and the browser open a day menu of a diet type.
#pragma once
#include <QDialog>
#include <optional>

#include "core/records/WeekRecords.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/text/Pdate.h"

class QLabel;
class QWidget;
class TKEyFm;
class TWinPlace;

// How the window is opened: on the day key, from a cell of the weekly table
// (or on a day menu the search took over: the header's key fields locked, a
// save closes the window), or on the simple-menu master of the key's diet type.
struct TKondayOpening {
  TKonDayKey Key;
  bool FromWeek = false;
  bool SimpleMaster = false;
};
// ShowKonday's numbered modes as an opening: 1 from a week cell, 2 the
// simple-menu master, any other the day menu of the key.
TKondayOpening KondayOpeningOf(const TKonDayKey& Key, int Mode);

class TKondayF : public QDialog {
  Q_OBJECT
 public:
  explicit TKondayF(const TKondayOpening& Opening = {}, QWidget* parent = nullptr);
  ~TKondayF() override;

  // The first showing's work: placement, the day tables, the screen and the
  // lists, the hand-over of the new-day-menu dialogs, the person panel and,
  // for a day menu without an author, the new-day-menu dialog. A child dialog
  // closing later leaves the window as it is.
  void FormActivate();
  // The prepared tree and header of the weekly table's dialogs into the editor.
  void KonHandoverTake();
  void FormClose();
  const TKondayOpening& Opening() const { return opening_; }

  TKEyFm* KEyFm1;
  QWidget* KnjPanel;  // the person's fields (kind 2 only)
  QLabel* KnjName;    // "氏名"
  TWinPlace* WinPlace1;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;
  // The close box and Esc: as "戻る", an unstored edit is asked about first.
  void reject() override;

 private:
  TKondayOpening opening_;
  bool activated_ = false;
  bool closed_ = false;
  std::optional<ShortDateScope> dates_;  // the menu tables' date form while open
};

// The day menu of the opening's key (stored or new), or the simple-menu
// master of its diet type. Cell is the week cell of the menu when the window
// closed with OK, else empty.
int ShowKonday(const TKondayOpening& Opening, TWeekCellRec& Cell);
// The same by mode: 0 the day menu of the key, 1 from a week cell, 2 the
// simple-menu master.
inline int ShowKonday(const TKonDayKey& Key, int Mode, TWeekCellRec& Cell) {
  return ShowKonday(KondayOpeningOf(Key, Mode), Cell);
}

// Runs a prepared window modally through its form entry "KondayF" (presented
// by KEyWindowPresent<TKondayF>).
inline Dialogs::FormEntry<TKondayF*> KondayForm{"KondayF"};
int KondayRun(TKondayF& Form);
