#include "planning/editor/KEyTv2.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/menus/KonValFanc.h"
#include "core/menus/PTreeVKyu.h"
#include "core/week/KonDbCal.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/dialogs/PMesSelect.h"
#include "foundation/print/PrinterUtils.h"
#include "foundation/text/QtSjis.h"
#include "planning/editor/EyTv.h"
#include "planning/editor/KEy.h"
#include "platform/db/Database.h"

namespace {

// The caption of the selected node of a frame's tree ("" when none is selected).
std::string selectedCaption(TEyTvFm& f) {
  const KonTreeNode* n = f.MinTree.Selected();
  return n ? n->Caption : std::string();
}

// The day-menu key a frame shows (its key with the link of its tree).
TKonDayKey shownKey(const TEyTvFm& f) {
  TKonDayKey k = f.DayKey;
  k.Link = f.DayLink;
  return k;
}

}  // namespace

TKEyTv2F::TKEyTv2F(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KEyTv2F"));
  setWindowTitle(sj::toQ("２つの献立編集"));
  resize(900, 600);
  auto* v = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  KoukanBtn = new QPushButton(sj::toQ("交換"), this);
  KoukanBtn->setObjectName(QStringLiteral("KoukanBtn"));
  KoukanBtn->setToolTip(sj::toQ("選択されているﾉ-ﾄﾞの交換を行う"));
  PhotoCkBox = new QCheckBox(sj::toQ("料理写真も合わせて"), this);
  PhotoCkBox->setObjectName(QStringLiteral("PhotoCkBox"));
  PhotoCkBox->setStyleSheet(QStringLiteral("color: red"));
  PhotoCkBox->setVisible(false);
  ScCopyBtn = new QPushButton(sj::toQ("画面ｺﾋﾟ-"), this);
  HelpBtn = new QPushButton(QStringLiteral("Help"), this);
  TourokuBtn = new QPushButton(sj::toQ("登録"), this);
  TourokuBtn->setObjectName(QStringLiteral("TourokuBtn"));
  AbortBtn = new QPushButton(sj::toQ("戻る"), this);
  AbortBtn->setObjectName(QStringLiteral("AbortBtn"));
  AbortBtn->setToolTip(sj::toQ("作業終了"));
  for (QPushButton* b : {KoukanBtn, ScCopyBtn, HelpBtn, TourokuBtn, AbortBtn}) b->setAutoDefault(false);
  top->addWidget(KoukanBtn);
  top->addWidget(PhotoCkBox);
  top->addStretch(1);
  for (QPushButton* b : {ScCopyBtn, HelpBtn, TourokuBtn, AbortBtn}) top->addWidget(b);
  v->addLayout(top);
  auto* trees = new QHBoxLayout;
  EyTvFm1 = new TEyTvFm(this);
  EyTvFm1->setObjectName(QStringLiteral("EyTvFm1"));
  EyTvFm2 = new TEyTvFm(this);
  EyTvFm2->setObjectName(QStringLiteral("EyTvFm2"));
  trees->addWidget(EyTvFm1, 1);
  trees->addWidget(EyTvFm2, 1);
  v->addLayout(trees, 1);
  // A right click on an empty place of either tree leads to the way out.
  for (TEyTvFm* f : {EyTvFm1, EyTvFm2}) f->OnTVMinEmptyRightClick = [this] { CursorToControl(AbortBtn, 1); };
  connect(KoukanBtn, &QPushButton::clicked, this, [this] { KoukanBtnClick(); });
  connect(TourokuBtn, &QPushButton::clicked, this, [this] {
    if (TourokuBtnClick()) done(Dialogs::Ok);
  });
  connect(AbortBtn, &QPushButton::clicked, this, [this] { AbortBtnClick(); });
  connect(ScCopyBtn, &QPushButton::clicked, this, [this] { PrnFormPrint(this); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { ShowHelpKey(sj::fromQ(windowTitle())); });
}

TKEyTv2F::~TKEyTv2F() {
  EyTvFm1->EyTvClose();
  EyTvFm2->EyTvClose();
}

void TKEyTv2F::FormDisp0(const TKonDayKey& KeyA, const TKonDayKey& KeyB) {
  const TKonDayKey* keys[2] = {&KeyA, &KeyB};
  TEyTvFm* frames[2] = {EyTvFm1, EyTvFm2};
  for (int i = 0; i < 2; ++i) {
    TEyTvFm& f = *frames[i];
    TKonDayKey key = *keys[i];
    // A person's menu is filed under its key text.
    if (key.Kind == 2) key.ShubetsuText = key.KeyText.str();
    f.EyTvInit(1, 1, key.Kind, 0, 1, 1, 0, 0, 1);
    f.DayLink = key.Link;
    f.KonDayTvLoad(key, key.Kind);
  }
  EyTvFm1->LevelShow(1);
  EyTvFm2->LevelShow(1);
}

void TKEyTv2F::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormActivate();
}

void TKEyTv2F::FormActivate() {
  if (activated_) return;
  activated_ = true;
  for (TEyTvFm* f : {EyTvFm1, EyTvFm2}) {
    f->MinTree.Select(f->MinTree.First());
    f->MinTree.Refresh();
  }
}

void TKEyTv2F::KoukanBtnClick() {
  KonTreeNode* a = EyTvFm1->MinTree.Selected();
  KonTreeNode* b = EyTvFm2->MinTree.Selected();
  // Both sides must name what is exchanged.
  if (!a || !b) return;
  const std::string ask = selectedCaption(*EyTvFm1) + " と\r\n " + selectedCaption(*EyTvFm2) +
                          " を\r\n  交換してよろしいですか？";
  if (ShowMesSelect(ask, "はい", "", false, 0) != Dialogs::Ok) return;
  PhotoCkBox->setVisible(true);
  const bool roots = !a->Parent() && !b->Parent();
  if (roots) {
    TreeSwap(EyTvFm1->MinTree, EyTvFm2->MinTree);
    PhotoCkBox->setChecked(true);
  } else if (!a->Parent() || !b->Parent()) {
    // A dish against the other menu's root: the dish is exchanged with that
    // whole menu, and each tree keeps its own root.
    const bool dishLeft = a->Parent() != nullptr;
    if (!TreeNodeMenuSwap(dishLeft ? EyTvFm1->MinTree : EyTvFm2->MinTree,
                          dishLeft ? EyTvFm2->MinTree : EyTvFm1->MinTree))
      return;
  } else if (!TreeNodeSwap(EyTvFm1->MinTree, EyTvFm2->MinTree)) {
    return;
  }
  for (TEyTvFm* f : {EyTvFm1, EyTvFm2})
    if (!f->MinTree.Selected()) f->MinTree.Select(f->MinTree.First());
  TreeFocusRefresh(EyTvFm1->MinTree, EyTvFm2->MinTree);
}

bool TKEyTv2F::TourokuBtnClick() {
  const int kindA = EyTvFm1->DayKey.Kind, kindB = EyTvFm2->DayKey.Kind;
  const int oldA = EyTvFm1->DayLink, oldB = EyTvFm2->DayLink;
  const auto takeBack = [&] {
    EyTvFm1->DayLink = oldA;
    EyTvFm2->DayLink = oldB;
    EyTvFm1->DayKey.Link = oldA;
    EyTvFm2->DayKey.Link = oldB;
  };
  {
    // Both menus or neither: the second save failing takes the first back.
    db::Transaction tx(KonDatabase());
    if (EyTvFm1->KonDayTvSave(kindA) <= 0 || EyTvFm2->KonDayTvSave(kindB) <= 0) {
      tx.rollback();
      takeBack();
      return false;
    }
    // The photos follow the menus in the same step: menus exchanged while
    // their photos stay behind would show each dish with the other's picture.
    if (PhotoCkBox->isChecked() && !KonPhotoSwap(shownKey(*EyTvFm1), shownKey(*EyTvFm2))) {
      tx.rollback();
      takeBack();
      ShowWarningBox("料理写真の交換ができませんでした。\r\n２つの献立は登録していません。");
      return false;
    }
    tx.commit();
  }
  stored_ = true;
  return true;
}

void TKEyTv2F::AbortBtnClick() { done(Dialogs::Abort); }

int TKEyTv2F::LinkA() const { return EyTvFm1->DayLink; }
int TKEyTv2F::LinkB() const { return EyTvFm2->DayLink; }

bool ShowKEyTv2(TKonDayKey& KeyA, TKonDayKey& KeyB, const TEiyouSelRec& Sel) {
  TKEyTv2F f;
  f.FormDisp0(KeyA, KeyB);
  f.EyTvFm1->Sel = Sel;
  f.EyTvFm2->Sel = Sel;
  bool ok = KEyTv2Form.ask({}, &f).code == Dialogs::Ok;
  // An OK given without the window's own "登録" stores as that button does.
  if (ok && !f.Stored()) ok = f.TourokuBtnClick();
  KeyA.Link = f.LinkA();
  KeyB.Link = f.LinkB();
  return ok;
}
