/*
 * Makes push buttons and takes the default-button role from them; the sweep reaches only buttons
 * already below Root, so call it after they are created.
 */
#include "foundation/controls/FormButtons.h"

#include <QPushButton>

#include "foundation/text/QtSjis.h"

QPushButton* NamedButton(QWidget* parent, const char* name, const char* caption, const char* hint) {
  auto* b = new QPushButton(sj::toQ(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  if (hint) b->setToolTip(sj::toQ(hint));
  b->setAutoDefault(false);
  return b;
}

void ButtonsTakeNoEnter(QWidget* Root) {
  for (QPushButton* b : Root->findChildren<QPushButton*>()) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
}
