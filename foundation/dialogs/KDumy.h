// TKDumyF: a form that is never shown; it only holds the two work trees TV1
// and TV2 that the calculation and print routines use.
#pragma once
#include <QWidget>

class QTreeWidget;

class TKDumyF : public QWidget {
  Q_OBJECT
 public:
  explicit TKDumyF(QWidget* parent = nullptr);
  QTreeWidget* TV1;
  QTreeWidget* TV2;
};

// The one instance, made on first use and kept until the program ends.
TKDumyF& KDumyF();
