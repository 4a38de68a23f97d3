// TKkonNewMakeF: a dialog shell that start-up creates and nothing else uses.
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QStatusBar;

class TKkonNewMakeF : public QDialog {
  Q_OBJECT
 public:
  explicit TKkonNewMakeF(QWidget* parent = nullptr);

  QLabel* HeadLabel;   // "MOJ新規作成"
  QPushButton* OkBtn;  // modal result OK
  QPushButton* CancelBtn;  // "中止", modal result Cancel
  QLabel* FootLabel;
  QStatusBar* StatusBar1;
};
