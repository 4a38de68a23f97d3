// TSPelusysF: the version splash. Start-up shows it modally; its OK button
// opens the progress frame inside it, and it stays on screen while the
// long-lived forms are created.
#pragma once
#include <QDialog>
#include "foundation/basic/Dialogs.h"

class QLabel;
class QPushButton;
class QToolButton;
class TActNowFm;

class TSPelusysF : public QDialog {
  Q_OBJECT
 public:
  explicit TSPelusysF(QWidget* parent = nullptr);

  QWidget* Panel1;           // the upper panel
  QLabel* Image1;            // the program picture
  QLabel* Label1;            // the product title (AppTitle)
  QLabel* Label2;            // the version "2.4"
  QLabel* Label3;            // the maker "Morvane": a TKLabel3d with a shadow two pixels off
  QLabel* SourceLabel;       // the source of the food composition table, as its licence asks
  QToolButton* FormPrintBtn;
  QWidget* ActNowPanel;      // the bottom panel
  TActNowFm* TActNowFm1;     // hidden until OK
  QPushButton* OkBtn;

  // Shows the splash modally through the dialog service (a form entry
  // "TSPelusysF" whose args hold the form); Dialogs::Ok when it was closed by
  // its OK button.
  int ShowModalEntry();

  void FormCreate();
  void FormActivate();
  void OkBtnClick();
  void FormPrintBtnClick();
  // Show and an immediate repaint: keeps the splash on screen without a modal loop.
  void SplashShow();

 protected:
  bool event(QEvent* e) override;
};

// The splash's form entry "TSPelusysF" and the presenter that shows the
// splash itself (exec).
inline Dialogs::FormEntry<TSPelusysF*> SPelusysForm{"TSPelusysF"};
Dialogs::Answer SPelusysPresent(const Dialogs::Request& r);
