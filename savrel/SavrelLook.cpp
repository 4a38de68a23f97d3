/*
 * Makes labels at fixed positions, owned and deleted by the parent widget.
 */
#include "savrel/SavrelLook.h"

#include <QLabel>

QLabel* SavrelLabel(QWidget* parent, const QString& text, int x, int y, int w, int h) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(x, y, w, h);
  return l;
}

QLabel* SavrelHeading(QWidget* parent, const QString& text, int x, int y, int w) {
  QLabel* l = SavrelLabel(parent, text, x, y, w);
  // font() is read-only, so a copy is changed and set back.
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}
