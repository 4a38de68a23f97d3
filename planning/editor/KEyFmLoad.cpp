// The menu editor's loading and new menus: a stored menu into the tree and
// the header, the new day menus, simple menus and modules, and the
// toolbar's 新規, 検索, 参照 and module search, with the reference view.
#include "planning/editor/KEyFm.h"

#include <QPushButton>
#include <QToolButton>

#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/KonZaiLine.h"
#include "core/menus/PTreeVKyu.h"
#include "core/records/KMBKon.h"
#include "core/week/KonDbCal.h"
#include "forms/KonTreeView.h"
#include "foundation/dialogs/PMesSelect.h"
#include "planning/editor/EyK.h"
#include "planning/editor/EyTv.h"
#include "planning/editor/KMojNewMake.h"

// ---------------------------------------------------------------- loading

void TKEyFm::ShowLoaded(const TcKon& Menu, int Nodes) {
  // The loaded record replaces current_ whole, so header edits not yet saved are lost.
  // KonHenkouFlag is left alone here; the click handlers clear it after their load.
  current_ = Menu;
  HeaderShow(Menu);
  Call_EiyouRecalc();
  for (KonTree* t : {&TEyTvFm1->MinTree, &TEyTvFm1->SubTree}) {
    if (KonTreeNode* first = t->First()) t->Select(first);
  }
  // 25 nodes give level 0 and 26 give level 1. The module pickers pass 0 as the count, so a picked
  // module is shown at level 0 whatever its size.
  TEyTvFm1->LevelShow(Nodes < 26 ? 0 : 1);
}

// Loads into the edited tree between BeginUpdate and EndUpdate, then shows the result. current_,
// the header and the nutrients change only when the load hands back a link above 0.
void TKEyFm::TblKday2Form(int Kind, int Link) {
  KonTree& t = TEyTvFm1->MinTree;
  t.BeginUpdate();
  t.Clear();
  TcKon k;
  KonLoad2Ctrl(t, Link, 1, k, Kind);
  t.EndUpdate();
  if (k.KonLink > 0) ShowLoaded(k, t.Count());
}

void TKEyFm::LinkNo2Form(int Kind, int Link) { TblKday2Form(Kind, Link); }

void TKEyFm::KonDayNewSet(const std::string& Meal, const std::string& DietType, int, int Clear,
                          const std::string& Author, const std::string& Text, TDateTime Date) {
  // This must be reset on the ordinary day-menu path, because KaniMasNewMake leaves it set.
  KaniMasFlag = false;
  TEyKFm1->InpSeigen(KonFromWeekFlag ? 1 : 0);
  DayText = Text;
  // Runs before HeaderRead, so that with Clear 1 the record k starts from the emptied header and
  // not from the previous menu.
  if (Clear == 1) KonDayDispInit(0, current_);
  TcKon k = HeaderRead();
  KonDayHeadSet(k, Meal, DietType, Mode, Date);
  // The given author wins, then the first entry of the facility's maker list; with neither, the
  // code stays empty.
  k.MakerCode = !Author.empty() ? Author : (facility().KonMakerList.empty() ? std::string() : facility().KonMakerList.front());
  // Link 0 marks the menu as not yet stored, whatever link the header carried before.
  k.KonLink = 0;
  HeaderShow(k);
  const std::string rootName = KonDayDefName(Meal, DietType);
  TreeRootSet(TEyTvFm1->MinTree, rootName)->Caption = rootName;
  TEyTvFm1->LevelShow(0);
}

// Looks the day menu up by meal, diet type, date and Mode. A miss goes to KonDayNewSet, the only
// path where Clear counts; a hit loads the stored menu, and Restore 1 then puts header values back
// over it.
void TKEyFm::KonnewMAKE(const std::string& Meal, const std::string& DietType, int Restore, int Clear,
                        const std::string& Author, const std::string& Text, TDateTime Date) {
  KaniMasFlag = false;
  TEyKFm1->InpSeigen(KonFromWeekFlag ? 1 : 0);
  DayText = Text;
  const int link = KonDayFind(Meal, DietType, Date, Mode);
  if (link <= 0) {
    KonDayNewSet(Meal, DietType, Restore, Clear, Author, Text, Date);
    return;
  }
  // Read before the load, since TblKday2Form overwrites the header panes with the stored menu.
  const TcKon before = HeaderRead();
  TblKday2Form(Mode, link);
  KonDayLastLink = link;
  TcKon k = HeaderRead();
  if (Restore == 1) {
    // The edited slot keeps its own date while taking the other menu's contents. Meal and diet
    // type are put back only if the header had them, so an empty field never wipes a loaded one.
    k.MakeDate = before.MakeDate;
    if (!before.MealText.empty()) k.MealText = before.MealText;
    if (!before.KonShubetsu.empty()) k.KonShubetsu = before.KonShubetsu;
  }
  if (!Author.empty()) k.MakerCode = Author;
  HeaderShow(k);
}

void TKEyFm::KaniMasNewMake(const std::string& Meal, const std::string& DietType, int Restore, int Clear,
                            TDateTime Date) {
  KaniMasFlag = true;
  // Same lookup as KonnewMAKE, but DayText, KonDayLastLink and the header's input lock are not
  // touched.
  const int link = KonDayFind(Meal, DietType, Date, Mode);
  if (link <= 0) {
    if (Clear == 1) KonDayDispInit(0, current_);
    TcKon k = HeaderRead();
    KonDayHeadSet(k, Meal, DietType, Mode, Date);
    k.MakerCode = facility().KonMakerList.empty() ? std::string() : facility().KonMakerList.front();
    k.KonLink = 0;
    KaniMasterFirstMake(TEyTvFm1->MinTree, KonDayDefName(Meal, DietType));
    TEyTvFm1->LevelShow(0);
    k.Memo1 = KaniFlags2Str();
    HeaderShow(k);
    return;
  }
  const TcKon before = HeaderRead();
  TblKday2Form(Mode, link);
  TcKon k = HeaderRead();
  if (Restore == 1) {
    k.MakeDate = before.MakeDate;
    // Unlike in KonnewMAKE, empty header values are put back too.
    k.MealText = before.MealText;
    k.KonShubetsu = before.KonShubetsu;
  }
  k.Memo1 = KaniFlags2Str();
  HeaderShow(k);
}

// Asks for the key of a new day menu and builds it. The proposal takes its date from the header
// and the rest from current_, with the header filling an empty meal or diet type. A cancel returns
// false before the tree or header is changed.
bool TKEyFm::KonDayNewMakeManual(int Clear) {
  TcKon k = current_;
  const TcKon h = HeaderRead();
  k.Kind = static_cast<std::uint8_t>(Mode);
  k.MakeDate = h.MakeDate;
  if (k.MealText.empty()) k.MealText = h.MealText;
  if (k.KonShubetsu.empty()) k.KonShubetsu = h.KonShubetsu;
  if (!ShowKMojNewMake(k)) return false;
  KonDayNewSet(k.MealText, k.KonShubetsu, 0, Clear, k.MakerCode, DayText, k.MakeDate);
  return true;
}

bool TKEyFm::KEyDayNewset(int Clear) { return KonDayNewMakeManual(Clear); }

void TKEyFm::ZaiH2TreeView_Call(std::span<const TZaiLineRec> Lines, TcKon& Menu) {
  KonTree& t = TEyTvFm1->MinTree;
  t.BeginUpdate();
  MenuTreeBuild(Menu, t, Lines);
  t.EndUpdate();
  TEyTvFm1->LevelShow(0);
  Call_EiyouRecalc();
  HeaderShow(Menu);
}

// The parsed lines live only until this call returns, so the span made from them must not be kept.
void TKEyFm::LIst2ZaiH2TreeView_Call(const std::vector<std::string>& Lines, TcKon& Menu) {
  ZaiH2TreeView_Call(MenuLinesParse(Lines), Menu);
}

void TKEyFm::KonMojNewNodeEdit(KonTree& Tree) {
  KonTreeNode* node = Tree.Selected();
  std::string memo;
  // The subtree is copied out first: Tree may be the very tree that ZaiH2TreeView_Call rebuilds
  // below. Without a selection the module starts nameless and without lines.
  const TZaiFill lines = node ? SubTree2ZaiBuf(*node, memo) : std::vector<TZaiLineRec>{};
  TcKon k;
  InitMenuRecord(k);
  k.Kind = 0;
  k.KonName = node ? node->Caption : std::string();
  k.MjMemo = memo;
  k.MakerCode = facility().KonMakerList.empty() ? std::string() : facility().KonMakerList.front();
  current_ = k;
  ZaiH2TreeView_Call(lines ? std::span<const TZaiLineRec>(*lines) : std::span<const TZaiLineRec>(), current_);
  // The new module exists only in the editor so far, so it counts as unsaved.
  KonHenkouFlag = true;
}

// ---------------------------------------------------------------- the toolbar

void TKEyFm::TBkonNewClick() {
  if (Mode == 0) {
    if (TEyTvFm1->MinTree.Count() > 0) {
      if (!KMojSaveCheck({})) return;
      // Any answer but OK keeps the materials in the tree, and the new module is still started.
      if (ShowMesSelect("材料を全てクリア－しますか？", "はい", "", false, 0) == Dialogs::Ok)
        KonMojDispInit(1, current_);
    }
    KonMjNewMake({});
    return;
  }
  // Lifts the lock while the key is asked for; KonDayNewSet then sets it again from
  // KonFromWeekFlag.
  TEyKFm1->InpSeigen(0);
  KonDayNewMakeManual(1);
}

void TKEyFm::TBkonSearchClick() {
  if (Mode == 0) {
    if (!KMojSaveCheck({})) return;
    if (!screens::pickMojTree.installed()) return;
    const TcKon m = screens::pickMojTree(TEyTvFm1->MinTree, 1, 0);
    if (m.KonLink >= 1) {
      MojCbx_Pls(m.KonName, m.KonLink);
      ShowLoaded(m, 0);
      TEyTvFm1->TVMin->setFocus();
      KonHenkouFlag = false;
    }
    return;
  }
  if (!screens::daySearchPick.installed()) return;
  const TcKon h = HeaderRead();
  const TKEyPicked p = screens::daySearchPick(h.KonShubetsu, Mode, 0);
  if (p.Link <= 0) return;
  // The edited slot keeps its own link: saving replaces its menu, and a
  // delete can never reach the menu that was picked.
  const int kept = LinkLabel();
  // Set before KonnewMAKE, which reads it to lock the key fields.
  KonFromWeekFlag = true;
  KonnewMAKE(p.MealText, p.Shubetsu, 1, 1, {}, DayText, p.Date);
  // KonnewMAKE has just recorded the picked menu's link, so the kept one is written back in all
  // three places. Editing link 12 and picking 40 ends with 12 in the label, current_ and
  // KonDayLastLink.
  LinkLabelSet(kept);
  current_.KonLink = kept > 0 ? kept : 0;
  KonDayLastLink = kept;
  TEyKFm1->InpSeigen(1);
  KonHenkouFlag = false;
}

void TKEyFm::TBkonWeekSeClick() {
  if (!screens::daySearchAt.installed()) return;
  const TcKon h = HeaderRead();
  const TKEyPicked p = screens::daySearchAt(h.MealText, h.MakeDate, 0);
  if (p.Link <= 0) return;
  // The header as edited goes into current_, because the reference view takes over the panes and
  // SanshouClose restores them from current_. The link stays the record's own.
  TcKon cur = h;
  cur.KonLink = current_.KonLink;
  current_ = cur;
  TcKon ref;
  KonLoad2Ctrl(TEyTvFm1->SubTree, p.Link, 1, ref, Mode);
  // Must be filled before SanshouOpen, which shows its header from here.
  konSession().SanshouTcKon = ref;
  SanshouOpen();
}

void TKEyFm::TBkonMjSousaClick() {
  // With nodes in the tree the module operation screen takes over; an empty tree receives the
  // picked module directly.
  if (TEyTvFm1->MinTree.Count() > 0) {
    screens::mjSousaCall(*this, 1, 0);
    return;
  }
  if (!screens::pickMojTree.installed()) return;
  const TcKon m = screens::pickMojTree(TEyTvFm1->MinTree, 1, 0);
  if (m.KonLink >= 1) {
    MojCbx_Pls(m.KonName, m.KonLink);
    ShowLoaded(m, 0);
  }
  KonHenkouFlag = false;
}

// ---------------------------------------------------------------- the reference view

void TKEyFm::SanshouOpen() {
  ToolBar->setVisible(false);
  TEyTvFm1->tvSanshouOpen();
  sanshou_ = true;
  HeaderShow(konSession().SanshouTcKon);
  KonTree& s = TEyTvFm1->SubTree;
  if (KonTreeNode* r = s.First()) TreeRyouSum(*r);
  // A short reference menu opens whole, a long one to its dishes; the edited
  // tree keeps its expansion.
  TEyTvFm1->SubLevelShow(s.Count() < 20 ? 0 : 1);
  // The header panes now hold the reference menu, which HeaderRead would return, so saving is
  // hidden until SanshouClose.
  SaveEndBtn->setVisible(false);
  ToolBtns[tbSave]->setVisible(false);
}

void TKEyFm::SanshouClose() {
  ToolBar->setVisible(true);
  TEyTvFm1->tvSanshouClose();
  sanshou_ = false;
  // Brings back the edited menu's header from current_; edits missing from that record do not
  // return.
  HeaderShow(current_);
  SaveEndBtn->setVisible(true);
  ToolBtns[tbSave]->setVisible(true);
}
