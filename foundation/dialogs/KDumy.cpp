/*
 * Builds one parentless widget with two trees on the first call, which needs an existing
 * QApplication, and deletes it as the application quits.
 */
#include "foundation/dialogs/KDumy.h"

#include <QApplication>
#include <QPointer>
#include <QTreeWidget>

TKDumyF::TKDumyF(QWidget* parent) : QWidget(parent) {
  setObjectName("KDumyF");
  TV1 = new QTreeWidget(this);
  TV1->setObjectName("TV1");
  TV2 = new QTreeWidget(this);
  TV2->setObjectName("TV2");
}

TKDumyF& KDumyF() {
  static QPointer<TKDumyF> form;
  if (!form) {
    form = new TKDumyF;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { delete form.data(); });
  }
  return *form;
}
