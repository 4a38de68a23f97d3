/*
 * Shows a progress bar at once and puts CP932 text on the clipboard; a null bar or clipboard makes
 * it do nothing.
 */
#include "foundation/text/PbasStrGui.h"

#include "foundation/text/QtSjis.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProgressBar>

void ShowProgressBar(QProgressBar* Bar, int Max) {
  if (!Bar) return;
  Bar->move(4, 4);
  Bar->setRange(0, Max);
  Bar->setVisible(true);
  Bar->repaint();
}

void CopyToClipboard(std::string_view S) {
  if (QClipboard* clip = QGuiApplication::clipboard()) clip->setText(sj::toQ(S));
}
