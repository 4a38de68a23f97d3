/*
 * Shows one dish slot: a combo of dish rows, a search button and an amount panel that appears once
 * a dish is chosen. A dish comes in through KonNameCBoxSelect or SeKonCall; both refuse a link of
 * 0 or less, and both end in InpOk(true). The buttons only report their click, with Tag, to the
 * bound callbacks, so Frame_Init has to give the slot its index first. ComboLink and Items read
 * the state back from the combo, which is the only place where it is held.
 */
#include "planning/newday/ModSel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/boxes/KGraphics.h"
#include "foundation/controls/FormButtons.h"
#include "foundation/controls/PColor.h"
#include "foundation/data/NameNumberRow.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/text/QtSjis.h"
#include "planning/seams/Screens.h"

namespace {
// The slot's ground with and without a dish, switched by InpOk.
constexpr unsigned kSlotOn = 0xDFEAFF;
constexpr unsigned kSlotOff = 0xFFDDDD;
constexpr unsigned kFigures = 0xFFFFFF;  // white figures on the box's blue ground
}  // namespace

TModSelFm::TModSelFm(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  // Without this the frame would not paint the Window colour that setSlotColor puts into its
  // palette.
  setAutoFillBackground(true);
  setFixedSize(223, 80);
  Label1 = new QLabel(sj::toQ("主食"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  KonNameCBox = new QComboBox(this);
  KonNameCBox->setObjectName(QStringLiteral("KonNameCBox"));
  KonNameCBox->setEditable(true);
  // Typed text never becomes a row by itself; rows come from AddItems and from a search.
  KonNameCBox->setInsertPolicy(QComboBox::NoInsert);
  // A row is the dish name with its link far right ("%-40S , %5d"): a chosen
  // row is shown from its start, the name in sight and the link out of it.
  if (QLineEdit* e = KonNameCBox->lineEdit())
    connect(e, &QLineEdit::textChanged, this, [e] {
      if (e->isModified()) return;  // typed, not set by a choice
      // After the combo has done with the text (it selects it whole).
      QTimer::singleShot(0, e, [e] {
        // The flag is tested again because the user may have started typing before the timer
        // fired. With e as the context object the call is dropped if the edit is gone by then.
        if (!e->isModified()) e->setCursorPosition(0);
      });
    });
  SeKonCall_Btn = NamedButton(this, "SeKonCall_Btn", "検索");
  RyouPn = new QFrame(this);
  RyouPn->setObjectName(QStringLiteral("RyouPn"));
  CheckBox1 = new QCheckBox(RyouPn);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->setToolTip(sj::toQ("この料理の写真を使う"));
  ClearBtn = NamedButton(RyouPn, "ClearBtn", "ｸﾘｱ");
  Kbox1 = new TKbox(RyouPn);
  Kbox1->setObjectName(QStringLiteral("Kbox1"));
  Kbox1->setMinimumSize(70, 20);
  Kbox1->setFontColor(kFigures);
  HakariBtn = NamedButton(RyouPn, "HakariBtn", "量");
  // Keeps Enter, pressed while typing in the combo, from clicking one of these buttons when the
  // slot sits in a dialog.
  for (QPushButton* b : {SeKonCall_Btn, ClearBtn, HakariBtn}) b->setAutoDefault(false);
  // The slot is 223 wide: the two small buttons take the room of their
  // captions, so that the grams box and its "ｇｒ" keep theirs side by side.
  ClearBtn->setFixedWidth(ClearBtn->fontMetrics().horizontalAdvance(ClearBtn->text()) + 12);
  HakariBtn->setFixedWidth(HakariBtn->fontMetrics().horizontalAdvance(HakariBtn->text()) + 14);

  auto* top = new QHBoxLayout;
  top->addWidget(Label1);
  top->addWidget(KonNameCBox, 1);
  top->addWidget(SeKonCall_Btn);
  auto* amount = new QHBoxLayout(RyouPn);
  amount->setContentsMargins(0, 0, 0, 0);
  amount->setSpacing(3);
  amount->addWidget(CheckBox1);
  amount->addWidget(ClearBtn);
  amount->addWidget(Kbox1, 1);
  amount->addWidget(new QLabel(sj::toQ("ｇｒ"), RyouPn));
  amount->addWidget(HakariBtn);
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(3, 3, 3, 3);
  box->addLayout(top);
  box->addWidget(RyouPn);

  // Tag is read at the moment of the click, so a later Frame_Init needs no new connection.
  connect(SeKonCall_Btn, &QPushButton::clicked, this, [this] {
    if (OnSeKonCall) OnSeKonCall(Tag);
  });
  connect(ClearBtn, &QPushButton::clicked, this, &TModSelFm::ClearBtnClick);
  connect(HakariBtn, &QPushButton::clicked, this, [this] {
    if (OnRyou) OnRyou(Tag);
  });
  // activated comes only from a choice by the user, so the setCurrentIndex inside
  // KonNameCBoxSelect does not lead back here. A refused row is not reported.
  connect(KonNameCBox, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    if (KonNameCBoxSelect(i) && OnComboSelect) OnComboSelect(Tag);
  });
}

void TModSelFm::setSlotColor(unsigned Color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, ColorToQ(Color));
  setPalette(p);
}

void TModSelFm::Frame_Init(int Index) {
  Tag = Index;
  // The index is also put on the controls as a property, so it can be read from a control alone.
  for (QWidget* w : std::initializer_list<QWidget*>{SeKonCall_Btn, ClearBtn, HakariBtn, KonNameCBox})
    w->setProperty("Tag", Index);
  InpOk(false);
}

void TModSelFm::InpOk(bool On) {
  RyouPn->setVisible(On);
  ClearBtn->setVisible(On);
  setSlotColor(On ? kSlotOn : kSlotOff);
}

void TModSelFm::ClearInp() {
  InpOk(false);
  KonNameCBox->setCurrentIndex(-1);
  // Dropping the index is not enough: with no row current, typed text can remain in the edit, and
  // ComboLink would still read a link from it.
  KonNameCBox->setEditText(QString());
  Kbox1->setCaption("");
  CheckBox1->setChecked(false);
  // InpOk(true) does not bring the photo box back; whoever wants it must show it again.
  CheckBox1->setVisible(false);
}

void TModSelFm::ClearBtnClick() {
  if (OnClear) OnClear(Tag);
}

bool TModSelFm::KonNameCBoxSelect(int Item) {
  if (Item < 0 || Item >= KonNameCBox->count()) return false;
  // Rows without a link are refused before the combo or the panel has changed.
  if (NameNumberRowNumber(sj::fromQ(KonNameCBox->itemText(Item))) <= 0) return false;
  // The row has to be current first, as the next call is given only the combo and moves its
  // selected row.
  KonNameCBox->setCurrentIndex(Item);
  ComboSelectedToTop(KonNameCBox);
  InpOk(true);
  return true;
}

bool TModSelFm::SeKonCall(int Index, int& Link) {
  // An index outside 0..5 searches with the class of slot 0.
  const TMojPicked picked = screens::pickMojByClass(ModSelClassKeys[Index < 0 || Index > 5 ? 0 : Index]);
  // Link is overwritten even when nothing was picked, so the caller must go by the return value.
  Link = picked.Link;
  if (Link <= 0) return false;
  ComboAddNameNumber(KonNameCBox, 1, picked.Name, Link);
  InpOk(true);
  return true;
}

int TModSelFm::ComboLink() const {
  const int i = KonNameCBox->currentIndex();
  // A current row counts before the edit's text, so typing over a chosen row does not alter its
  // link. Only without a current row is the typed text read.
  const QString text = i >= 0 ? KonNameCBox->itemText(i) : KonNameCBox->currentText();
  return NameNumberRowNumber(sj::fromQ(text));
}

std::vector<std::string> TModSelFm::Items() const {
  std::vector<std::string> out;
  // The rows are returned whole, link included, and can go back in through AddItems.
  for (int i = 0; i < KonNameCBox->count(); ++i) out.push_back(sj::fromQ(KonNameCBox->itemText(i)));
  return out;
}

void TModSelFm::AddItems(const std::vector<std::string>& Rows) {
  for (const std::string& r : Rows) KonNameCBox->addItem(sj::toQ(r));
  // Adding to an empty combo makes its first row current; without this reset ComboLink would
  // return a link nobody chose.
  KonNameCBox->setCurrentIndex(-1);
  if (!Rows.empty()) {
    QPalette p = KonNameCBox->palette();
    p.setColor(QPalette::Base, ColorToQ(0xFFE1FF));
    KonNameCBox->setPalette(p);
  }
}
