// The plain captions both windows of the backup program are laid out with:
// a caption at a fixed place and the same in bold for a panel's heading.
#pragma once
#include <QString>

class QLabel;
class QWidget;

QLabel* SavrelLabel(QWidget* parent, const QString& text, int x, int y, int w, int h = 20);
QLabel* SavrelHeading(QWidget* parent, const QString& text, int x, int y, int w);
