// The menu editor's module lists (recently called and resident modules) and
// the module reference that they, the toolbar and the tree start.
#include "planning/editor/KEyFm.h"

#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/PTreeVKyu.h"
#include "forms/KonTreeView.h"
#include "foundation/data/PbasicGrid.h"
#include "foundation/dialogs/PFEdit.h"
#include "foundation/text/QtSjis.h"
#include "planning/editor/EyK.h"
#include "planning/editor/EyTv.h"
#include "planning/editor/KMojCheck.h"
#include "planning/editor/KOnajimiEd.h"
#include "platform/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace {

void comboRows(QComboBox* Combo, const std::vector<std::string>& Rows) {
  const QSignalBlocker block(Combo);
  Combo->clear();
  for (const std::string& r : Rows) Combo->addItem(sj::toQ(r));
  // The box shows the name of the first row.
  Combo->setEditText(Rows.empty() ? QString() : sj::toQ(NameNumberRowName(Rows.front())));
}

}  // namespace

void TKEyFm::RecentShow() { comboRows(MojCBx1, RecentRows); }

void TKEyFm::listsShow() {
  comboRows(MojCBx1, RecentRows);
  comboRows(MojCBx2, ResidentRows);
}

void TKEyFm::MojCbx_Pls(const std::string& Name, int Link) {
  if (KEyRecentPut(RecentRows, ResidentRows, Name, Link)) RecentShow();
}

void TKEyFm::MojCBxSelect(int List, int Index) {
  std::vector<std::string>& rows = List == 2 ? ResidentRows : RecentRows;
  if (Index < 0 || Index >= static_cast<int>(rows.size())) return;
  const int link = NameNumberRowNumber(rows[static_cast<std::size_t>(Index)]);
  // A module deleted since the row was made only loses its row.
  if (!KonFindLink(link, 0)) {
    rows.erase(rows.begin() + Index);
    listsShow();
    return;
  }
  KEyMojListToTop(rows, Index);
  listsShow();
  const bool refer = List == 2 || Mode != 0 || SanshouCk->isChecked();
  if (refer) {
    if (TEyTvFm1->MinTree.Count() > 0) MjSousaCall(1, link);
    else {
      LinkNo2Form(KonKind, link);
      KonHenkouFlag = false;
    }
  } else {
    // The edited module is stored first; after a No it stays as it is.
    if (!TBkonSaveClick()) return;
    LinkNo2Form(0, link);
    KonHenkouFlag = false;
  }
  TEyTvFm1->TVMin->setFocus();
}

void TKEyFm::MojListEdit(int List) {
  std::vector<std::string>& rows = List == 2 ? ResidentRows : RecentRows;
  std::vector<std::string> lines = rows;
  if (!EditTextLines(lines)) return;
  std::erase_if(lines, [](const std::string& r) { return txt::trimSpace(r).empty(); });
  rows = lines;
  // The resident list lives in its file; the recent one is written at the close.
  if (List == 2) KEyMojListSave(2, rows);
  listsShow();
}

void TKEyFm::OnajimiSetClick() {
  ShowOnajimiMojSet("常駐ﾓｼﾞｭ-ﾙの設定", RecentRows, ResidentRows);
  // A module made resident leaves the recent list.
  std::erase_if(RecentRows, [this](const std::string& r) {
    const int link = NameNumberRowNumber(r);
    for (const std::string& s : ResidentRows)
      if (NameNumberRowNumber(s) == link) return true;
    return false;
  });
  listsShow();
}

void TKEyFm::MjSousaCall(int M, int Link) {
  KonTree& edited = TEyTvFm1->MinTree;
  KonTreeNode* sel = edited.Selected();
  const std::string name = sel ? sel->Caption : std::string();
  const int selIndex = sel ? edited.AbsoluteIndex(sel) : -1;
  TcKon menu;
  bool takeRecipe = false, takePhoto = false;
  const int code = ShowKMojCheck(TEyTvFm1->SubTree, M, name, menu, selIndex, Link, takeRecipe, takePhoto);
  SanshouTcKon = menu;
  if (menu.KonLink <= 0) return;
  MojCbx_Pls(menu.KonName, menu.KonLink);
  switch (code) {
    case msSanshou: {
      TcKon cur = HeaderRead();
      cur.KonLink = CurTcKon.KonLink;
      CurTcKon = cur;
      SanshouOpen();
      break;
    }
    case msAdd:
    case msExchange:
      if (TreeNodePaste(edited, TEyTvFm1->SubTree, code == msExchange ? 1 : 0, 0, 1)) {
        KonHenkouFlag = true;
        Call_EiyouRecalc();
        TEyTvFm1->TVMin->Sync();
      }
      break;
    default: break;
  }
  if (takePhoto) {
    const std::string stored = TEyKFm1->MojPhotoSet(menu.Memo2);
    CurTcKon.Memo2 = stored;
    KonHenkouFlag = true;
  }
  if (takeRecipe && !txt::trimSpace(menu.Memo).empty()) {
    QPlainTextEdit* memo = TEyKFm1->EdKonMemo;
    memo->appendPlainText(sj::toQ(menu.Memo));
    // The record keeps what the memo shows, the module's recipe appended.
    TcKon k = HeaderRead();
    CurTcKon.Memo = k.Memo;
    KonHenkouFlag = true;
  }
}
