// The menu editor's module lists: the recently called and the resident modules.
#include "planning/editor/KEyFm.h"

#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "forms/KonTreeView.h"
#include "foundation/data/NameNumberRow.h"
#include "foundation/dialogs/PFEdit.h"
#include "foundation/text/QtSjis.h"
#include "planning/editor/EyK.h"
#include "planning/editor/EyTv.h"
#include "platform/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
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
    if (TEyTvFm1->MinTree.Count() > 0) screens::mjSousaCall(*this, 1, link);
    else {
      LinkNo2Form(konSession().KonKind, link);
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

void TKEyFm::OnajimiSetClick() { SideCommand(TKEySide::Resident); }

void TKEyFm::ResidentSetDone() {
  // A module made resident leaves the recent list.
  std::erase_if(RecentRows, [this](const std::string& r) {
    const int link = NameNumberRowNumber(r);
    for (const std::string& s : ResidentRows)
      if (NameNumberRowNumber(s) == link) return true;
    return false;
  });
  listsShow();
}

