/*
 * Asks for one food's facility name and reading and carries the answer to the food table, the
 * caller's entry and the food index, in that order. SnameHenkouAsk sends the question through the
 * form entry; Present fills the registered dialog, runs it and hands back its two texts. The
 * dialog itself stores nothing, so leaving it without accepting changes no data.
 */
#include "planning/pickers/kSnameHenkou.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/DM2.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/text/QtSjis.h"
#include "planning/seams/ResidentForms.h"
#include "platform/Text.h"

bool SnameHenkouAsk(TFoodIdxRec& Entry) {
  Dialogs::Request r;
  r.caption = Entry.StdName;
  r.value = Entry.FacilityName;
  r.text = Entry.Reading;
  const Dialogs::Answer a = kSnameHenkouForm.ask(r, Entry);
  // A name of blanks only counts as a cancel; any other text goes on as typed, outer blanks
  // included.
  if (a.code != Dialogs::Ok || txt::trimSpace(a.text).empty()) return false;
  // The change is made on a copy: when the table refuses the row, Entry and the index still hold
  // the old names. Without a data module the table step is skipped and the other two still happen.
  TFoodIdxRec e = Entry;
  e.FacilityName = a.text;
  e.Reading = a.reading;
  if (hasDataModule() && !FoodNamesSave(dataModule().TblFd, e)) return false;
  Entry = e;
  // The index takes the names from e's fields, so it gets the same, possibly cut, text as Entry.
  FoodIdxRename(e.Code.str(), e.FacilityName.str(), e.Reading.str());
  return true;
}

TkSnameHenkouF::TkSnameHenkouF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("kSnameHenkouF"));
  setWindowTitle(sj::toQ("施設食品名の変更"));
  SnameLb = new QLabel(this);
  YomiLb = new QLabel(this);
  SnameEd = new QLineEdit(this);
  SnameEd->setObjectName(QStringLiteral("SnameEd"));
  YomiEd = new QLineEdit(this);
  YomiEd->setObjectName(QStringLiteral("YomiEd"));
  YomiEd->setInputMethodHints(Qt::ImhPreferLowercase);
  OkBtn = new QPushButton(sj::toQ("はい"), this);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  AbortBtn = new QPushButton(sj::toQ("中止"), this);
  AbortBtn->setObjectName(QStringLiteral("AbortBtn"));
  auto* form = new QFormLayout;
  form->addRow(sj::toQ("施設食品名"), SnameLb);
  form->addRow(QString(), SnameEd);
  form->addRow(sj::toQ("読み"), YomiLb);
  form->addRow(QString(), YomiEd);
  auto* bar = new QHBoxLayout;
  bar->addStretch();
  bar->addWidget(OkBtn);
  bar->addWidget(AbortBtn);
  auto* box = new QVBoxLayout(this);
  box->addLayout(form);
  box->addLayout(bar);
  connect(OkBtn, &QPushButton::clicked, this, &TkSnameHenkouF::OkBtnClick);
  connect(AbortBtn, &QPushButton::clicked, this, &QDialog::reject);
  residentForms().kSnameHenkouF = this;
}

// If a second dialog was made meanwhile, the field names that one and must survive the end of the
// first.
TkSnameHenkouF::~TkSnameHenkouF() {
  if (residentForms().kSnameHenkouF == this) {
    residentForms().kSnameHenkouF = nullptr;
  }
}

// A food without a facility name would show blank in every list and menu
// line: an empty name is refused and the box takes the focus back.
void TkSnameHenkouF::OkBtnClick() {
  if (SnameEd->text().trimmed().isEmpty()) {
    ShowWarningBox("施設食品名を入力して下さい。");
    SnameEd->setFocus();
    return;
  }
  accept();
}

void TkSnameHenkouF::Setup(const TFoodIdxRec& Entry) {
  setWindowTitle(sj::toQ(Entry.StdName));
  SnameLb->setText(sj::toQ(Entry.FacilityName));
  YomiLb->setText(sj::toQ(Entry.Reading));
  SnameEd->setText(sj::toQ(Entry.FacilityName));
  YomiEd->setText(sj::toQ(Entry.Reading));
}

Dialogs::Answer TkSnameHenkouF::Present(const Dialogs::Request& r) {
  Dialogs::Answer a;
  a.code = Dialogs::Cancel;
  if (!residentForms().kSnameHenkouF) return a;
  // This form of any_cast gives null instead of throwing when args holds no food; the dialog then
  // opens with the texts it had before.
  if (const auto* e = std::any_cast<TFoodIdxRec>(&r.args)) residentForms().kSnameHenkouF->Setup(*e);
  if (residentForms().kSnameHenkouF->exec() == QDialog::Accepted) {
    a.code = Dialogs::Ok;
    a.text = sj::fromQ(residentForms().kSnameHenkouF->SnameEd->text());
    a.reading = sj::fromQ(residentForms().kSnameHenkouF->YomiEd->text());
  }
  return a;
}
