/*
 * Keeps the input dialogs and the list of part names used when a tree node is named, and registers
 * itself in residentForms() for other units to reach. NodeNameInput offers PartNames as the
 * choices and puts a new answer back into that list, so the next call offers it as well.
 */
#include "planning/editor/KonAction.h"

#include <QCursor>
#include <QMenu>

#include "core/menus/PTreeVKyu.h"
#include "foundation/controls/NewCtrls.h"
#include "foundation/dialogs/InputCBoxDlg.h"
#include "foundation/dialogs/InputDialog.h"
#include "foundation/grid/PbasicGrid.h"
#include "foundation/text/QtSjis.h"
#include "planning/seams/ResidentForms.h"

namespace {

struct PpItemDef {
  int tag;
  const char* caption;
};
constexpr PpItemDef kItems[] = {{0, "食材追加"}, {1, "量の変更"}, {2, "食材変更"},   {3, "Node追加"},
                                {4, "Moj  作成"}, {5, "登録終了"}, {8, "写真の変更"}, {9, "写真と作り方"}};

}  // namespace

TKonActionF::TKonActionF(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("KonActionF"));
  for (const char* n : KonPartNames) PartNames.emplace_back(n);
  InputCBoxDlg1 = new TInputCBoxDlg(this);
  InputDialog1 = new TInputDialog(this);
  FileOperation1 = new TFileOperation(this);
  PopupMenu1 = new QMenu(this);
  // The editor uses the tree frame's own copy of these; here they do nothing.
  for (const PpItemDef& d : kItems) PopupMenu1->addAction(sj::toQ(d.caption))->setData(d.tag);
  residentForms().KonActionF = this;
}

TKonActionF::~TKonActionF() {
  // A holder made later takes over the registration, so an older one must not clear it.
  if (residentForms().KonActionF == this) residentForms().KonActionF = nullptr;
}

void TKonActionF::NodeNameInput(const std::string& Caption, const std::string& Default, std::string& Name) {
  const QPoint at = QCursor::pos();
  SetFormIme(this, 1);
  std::string result;
  InputCBoxDlg1->Input(at.x(), at.y(), Caption, "名称入力", Default, PartNames, result);
  SetFormIme(this, 0);
  Name = result;
  // A cancelled input returns an empty name, which must not enter the list of choices.
  if (!Name.empty()) ListAddUnique(PartNames, Name, 1);
}
