/*
 * Builds a dialog with a heading, two buttons, a foot text and a status bar; the buttons only end
 * it as accepted or rejected.
 */
#include "planning/KkonNewMake.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

TKkonNewMakeF::TKkonNewMakeF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KkonNewMakeF"));
  setWindowTitle(QStringLiteral("KkonNewMakeF"));
  HeadLabel = new QLabel(QStringLiteral(u"MOJ新規作成"), this);
  HeadLabel->setObjectName(QStringLiteral("HeadLabel"));
  OkBtn = new QPushButton(QStringLiteral("OK"), this);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  CancelBtn = new QPushButton(QStringLiteral(u"中止"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  FootLabel = new QLabel(QStringLiteral(u"新規作成に必要な各ﾃﾞ-ﾀを、入力します。"), this);
  FootLabel->setObjectName(QStringLiteral("FootLabel"));
  // A QDialog has no status bar of its own, so this one is placed by the layout like any other
  // widget.
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);
  auto* all = new QVBoxLayout(this);
  all->addWidget(HeadLabel);
  // The stretch takes the spare height, holding the heading at the top and the rest at the bottom.
  all->addStretch(1);
  all->addLayout(buttons);
  all->addWidget(FootLabel);
  all->addWidget(StatusBar1);

  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}
