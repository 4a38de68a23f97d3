/*
 * Builds a title row of three bold labels and three buttons, all laid out once in the constructor.
 * TitleSet then only changes the texts and whether the meal shows; the buttons get no handlers
 * here.
 */
#include "evaluation/tables/ShDayDp0.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "foundation/controls/FormButtons.h"
#include "foundation/text/QtSjis.h"

TshDayDp0Fm::TshDayDp0Fm(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("TshDayDp0Fm1"));
  setFrameShape(QFrame::StyledPanel);
  auto label = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setPointSize(f.pointSize() + 2);
    f.setBold(true);
    l->setFont(f);
    return l;
  };
  ShokuShLb = label("ShokuShLb");
  DayLb = label("DayLb");
  MealLb = label("MealLb");
  HelpBtn = NamedButton(this, "HelpBtn", "Help");
  RetBtn = NamedButton(this, "RetBtn", "戻る");
  NextBtn = NamedButton(this, "NextBtn", "登録");
  // In a dialog, push buttons are auto-default and could be pressed by the Enter key; this keeps
  // Enter in a host's fields from triggering them.
  for (QPushButton* b : {HelpBtn, RetBtn, NextBtn}) b->setAutoDefault(false);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 3, 6, 3);
  row->addWidget(ShokuShLb);
  row->addWidget(DayLb);
  row->addWidget(MealLb);
  row->addStretch(1);
  row->addWidget(HelpBtn);
  row->addWidget(RetBtn);
  row->addWidget(NextBtn);
}

void TshDayDp0Fm::TitleSet(const std::string& DietType, const std::string& DateText, const std::string& MealText,
                           int Mode) {
  ShokuShLb->setText(sj::toQ(DietType));
  DayLb->setText(sj::toQ(DateText));
  // Outside mode 2 the meal label is emptied as well as hidden, so no earlier meal's text stays
  // behind.
  MealLb->setText(Mode == 2 ? sj::toQ(MealText) : QString());
  MealLb->setVisible(Mode == 2);
}
