// TKMojDayLoadF "献立・ﾓｼﾞｭ-ﾙのｲﾝﾎﾟ-ﾄ(ﾃﾞ-ﾀベ－スへの追加)": the import of a menu
// collection. The selection frame lists the collection's menus with their
// summary rows; the checked ones go into the tables with the options of the
// mode's page. The work itself is the core's (core/exchange/KonTensouLoad.h).
// Texts are CP932.
#pragma once
#include <QDialog>

#include <optional>
#include <string>

#include "core/seams/Screens.h"
#include "foundation/text/Pdate.h"

class QPushButton;
class TMojSelFm;
class TWinPlace;

class TKMojDayLoadF : public QDialog {
  Q_OBJECT
 public:
  explicit TKMojDayLoadF(QWidget* parent = nullptr);
  ~TKMojDayLoadF() override;

  // Asks an archive and loads it into the frame; false when none was loaded.
  bool Text2List();
  // The summary row of every entry from its block.
  void List2SG2();

  void FormActivate();
  void DbaseAddBtnClick();
  void ToHTMLBtnClick();
  void TReadBtnClick();

  int Kind = 0;
  int Mode = 0;  // the kind, 2 for day menus into the week being edited
  TDateTime DateFrom = 0, DateTo = 0;
  // What the last store of the form stored first (DbaseAddBtnClick); none before.
  TImportResult Stored;

  TMojSelFm* TMojSelFm1;
  QPushButton* DbaseAddBtn;
  QPushButton* ToHTMLBtn;
  QPushButton* TReadBtn;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  void FormClose();
  TWinPlace* winPlace_;
  bool activated_ = false;
};

inline constexpr char KMojDayLoadIniSection[] = "TMojSelFm1";

// The import for the kind: the archive is asked first, and the form shown
// modally when it loaded. What it stored first when the form was accepted;
// none when no archive loaded or the form was closed.
std::optional<TImportResult> KMojDayLoadCall(int Kind, int WeekFlag, TDateTime From, TDateTime To);
