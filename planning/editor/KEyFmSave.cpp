// The menu editor's saving, ending and deleting, and a new module's header.
// Every save path first closes the reference view, so that the header read
// for the save is the edited menu's and never the reference menu's date,
// meal and diet type.
#include "planning/editor/KEyFm.h"

#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/PTreeVKyu.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/dialogs/PMesSelect.h"
#include "foundation/text/Pdate.h"
#include "foundation/text/QtSjis.h"
#include "planning/seams/Screens.h"
#include "planning/editor/EyK.h"
#include "planning/editor/EyTv.h"
#include "forms/KonTreeView.h"
#include "planning/editor/KMojNewMake.h"
#include "planning/search/kSeKon.h"

#include <QLineEdit>

bool TKEyFm::KMojSaveCheck(const std::string& Message) {
  if (sanshou_) SanshouClose();
  TcKon h = HeaderRead();
  if (!KMojSaveNeedsAsk(KonHenkouFlag, h.KonName.str(), TEyTvFm1->MinTree.Count())) return true;
  if (h.KonShubetsu.empty()) {
    if (auto picked = screens::pickClass(h.KonShubetsu.str())) {
      h.KonShubetsu = *picked;
      HeaderShow(h);
    }
  }
  const int link = LinkLabel();
  const int answer = ShowMesSelect(KMojSaveMessage(Message), "献立Mj新規", "献立上書き", link > 0, 0);
  bool goOn = false;
  switch (KMojSaveStepOf(answer, link)) {
    case TMojSaveStep::StoreNew: goOn = KonMjSaveCall(2) > 0; break;
    case TMojSaveStep::StoreOver: goOn = KonMjSaveCall(1) > 0; break;
    case TMojSaveStep::Stop: goOn = false; break;
  }
  if (goOn) KonHenkouFlag = false;
  return goOn;
}

bool TKEyFm::KMojSaveCall() {
  KonHenkouFlag = true;
  return KMojSaveCheck("献立ﾓｼﾞｭ-ﾙの登録を行いますか？");
}

int TKEyFm::KonMjSaveCall(int SaveMode) {
  TcKon h = HeaderRead();
  h.MakeDate = Today();
  h.KonLink = LinkLabel();
  h.Kind = 0;
  // A module never stored is always stored as a new one.
  const int mode = h.KonLink > 0 ? SaveMode : 2;
  int link = 0;
  try {
    link = KonSaveFromCtrl(h, TEyTvFm1->MinTree, mode, 0);
  } catch (const KonStoreError& e) {
    ShowWarningBox(e.what());
    return 0;
  }
  if (link <= 0) return 0;
  h.KonLink = link;
  current_ = h;
  HeaderShow(h);
  LinkLabelSet(link);
  MojCbx_Pls(h.KonName, link);
  KonHenkouFlag = false;
  MojSearchAgain();
  MojStored = true;
  return link;
}

int TKEyFm::KDaySaveCall() {
  if (sanshou_) SanshouClose();
  TcKon h = HeaderRead();
  h.Kind = static_cast<std::uint8_t>(Mode);
  const int link = KonRegister(h, TEyTvFm1->MinTree, 1, Mode);
  KonDayLastLink = link;
  if (link <= 0) return link;  // the core has said why
  KonHenkouFlag = false;
  h.KonLink = link;
  current_ = h;
  LinkLabelSet(link);
  if (KonFromWeekFlag) hostDone(1);
  return link;
}

bool TKEyFm::TBkonSaveClick() {
  if (sanshou_) SanshouClose();
  // A date that is no date is refused: taken as today it would replace today's menu.
  if (!TEyKFm1->DateReadable(Mode)) {
    ShowWarningBox(KEyBadDateText);
    return false;
  }
  TcKon h = HeaderRead();
  if (h.MakeDate < 1 && Mode != 0) {
    h.MakeDate = Today();
    HeaderShow(h);
  }
  if (Mode == 0) return KMojSaveCall();
  return KDaySaveCall() > 0;
}

void TKEyFm::KonSaveEnd() {
  // The window closes only when the menu was stored (or nothing needed
  // storing): a refused save or a No keeps the window with its edits.
  if (!TBkonSaveClick()) return;
  BoundsWrite();
  hostDone(1);
}

void TKEyFm::RetBtnClick() {
  if (TEyTvFm1->MinTree.Count() >= 2 && KonHenkouFlag) {
    if (ShowMesSelect("登録しますか？", "はい", "", false, 0) == Dialogs::Ok && !TBkonSaveClick()) return;
  }
  hostDone(3);
}

void TKEyFm::TBkonDeleteClick() {
  const int link = LinkLabel();
  if (!ShowYesNoAtMouse("現在の献立を削除してよろしいですか＿？")) return;
  if (sanshou_) SanshouClose();
  if (link > 0) KonDelete(link, Mode);
  KonMojDispInit(0, current_);
  LinkLabelSet(0);
  MojSearchAgain();
  if (Mode != 0) hostDone(3);
}

// ---------------------------------------------------------------- a new module

namespace {
// The fields of the new-module dialog: name, code, date, author, class and
// main-ingredient class.
void mojDataCopy(const TcKon& From, TcKon& To) {
  To.KonName = From.KonName;
  To.KonCode = From.KonCode;
  To.MakeDate = From.MakeDate;
  To.MakerCode = From.MakerCode;
  To.KonShubetsu = From.KonShubetsu;
  To.KonShubetsu1 = From.KonShubetsu1;
}
}  // namespace

void TKEyFm::Moj_TcKon2Name(const TcKon& Menu) {
  TcKon k = HeaderRead();
  mojDataCopy(Menu, k);
  k.KonLink = LinkLabel();
  HeaderShow(k);
}

bool TKEyFm::KonMjNewMake(const std::string& Name) {
  TcKon k = current_;
  k.Kind = 0;
  if (!Name.empty()) k.KonName = Name;
  if (!ShowKMojNewMake(k)) return false;
  Moj_TcKon2Name(k);
  mojDataCopy(k, current_);
  KonTree& t = TEyTvFm1->MinTree;
  KonTreeNode* root = TreeRootSet(t, k.KonName);
  root->Caption = k.KonName;
  t.Select(root);
  t.Refresh();
  KonHenkouFlag = true;
  if (t.Count() < 2) TEyTvFm1->PpMenu1SelSub(0);
  LinkLabelSet(0);
  current_.KonLink = 0;
  return true;
}
