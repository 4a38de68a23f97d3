/*
 * Runs the menu editor frame in a modal window for modules, with entries for a fresh module, a
 * linked one and one made from a tree node. Each entry sets the menu kind through KindScope,
 * prepares the frame with FormCustomInit and then runs the window. The first showing does the
 * activation work, and done leads to FormClose, which saves the recent list and the placement.
 * Results are read from the frame after the run, while the window object still exists.
 */
#include "planning/editor/KonMoj.h"

#include "core/data/DM2.h"
#include "forms/KonTreeView.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonValFanc.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/basic/PbasicGui.h"
#include "foundation/controls/NewCtrls.h"
#include "foundation/data/NameNumberRow.h"
#include "foundation/text/QtSjis.h"
#include "planning/editor/EyK.h"
#include "planning/editor/EyTv.h"
#include "planning/editor/KEy.h"
#include "planning/editor/KEyFm.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TKonMojF::TKonMojF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KonMojF"));
  setWindowTitle(sj::toQ("献立ﾓｼﾞｭ-ﾙ"));
  resize(1100, 760);  // room for the header, the nutrient rows and the charts on an 800-line screen
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  KEyFm1 = new TKEyFm(this);
  QFont f = KEyFm1->font();
  f.setPixelSize(15);
  KEyFm1->setFont(f);
  KEyFm1->setAutoFillBackground(true);
  QPalette p = KEyFm1->palette();
  p.setColor(QPalette::Window, QColor(0xE4, 0xE4, 0xE4));  // 15000804
  KEyFm1->setPalette(p);
  lay->addWidget(KEyFm1);
  WinPlace1 = new TWinPlace(this);
  KEyFm1->OnModBtn = [this] { TextRClick(); };
  NewMojAtActivate = false;
  KEyFm1->EyFrameInit(0);
  KEyFm1->KonMojDispInit(0, KEyFm1->Current());
}

TKonMojF::~TKonMojF() = default;

void TKonMojF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!activated_) FormActivate();
}

void TKonMojF::FormActivate() {
  activated_ = true;
  WinPlace1->Restore();
  KEyFm1->FormScreenInit();
  KEyFm1->FormCreate1();
  bool asked = false;
  if (NewMojAtActivate) {
    asked = KEyFm1->KonMjNewMake({});
    NewMojAtActivate = false;
  }
  // The cursor goes to the search button only when KonMjNewMake did not report true.
  if (!asked) CursorToControl(KEyFm1->ToolBtns[tbMojSearch], 1);
}

void TKonMojF::FormClose() {
  // The closing work is done once, however often done is reached.
  if (closed_) return;
  closed_ = true;
  KEyMojListSave(1, KEyFm1->RecentRows);
  if (hasDataModule()) dataModule().KMojTablesFlush();
  KEyFm1->FormCustomClose();
  WinPlace1->Save();
}

void TKonMojF::done(int r) {
  FormClose();
  QDialog::done(r);
}

// QDialog::reject is not called here, so Esc and the close box leave the decision to close to
// RetBtnClick.
void TKonMojF::reject() { KEyFm1->RetBtnClick(); }

bool TKonMojF::TextRClick() {
  TKEyFm& e = *KEyFm1;
  if (!e.KMojSaveCheck({})) return false;
  if (programPaths().CookTxtDir.empty()) InitCookFolders();
  const std::string file = AskOpenFileName(programPaths().CookTxtDir, "Text|*.txt", "txt", "");
  if (file.empty()) return false;
  std::vector<std::string> lines;
  LoadTextFile(lines, file);
  const TMojTextFile parsed = MojTextParse(lines);
  // The editor is not touched until the file has proved valid, so a cancelled choice or an
  // unsuitable file leaves the shown module as it is.
  if (!parsed.Valid) return false;
  TcKon& menu = e.Current();
  e.KonMojDispInit(1, menu);
  KonTree& t = e.TEyTvFm1->MinTree;
  MojTextToMenu(parsed, menu, t);
  e.TEyTvFm1->LevelShow(0);
  e.Call_EiyouRecalc();
  e.HeaderShow(menu);
  e.LinkLabelSet(0);
  // The photo is looked for among the pictures beside the text files.
  const std::string photo = e.TEyKFm1->KonPhotoLoad(programPaths().CookImgDir, parsed.Photo);
  menu.Memo2 = photo;
  // The header is shown a second time because Memo2 has just taken the name KonPhotoLoad returned
  // in place of the one from the file.
  e.HeaderShow(menu);
  e.LinkLabelSet(0);
  e.KonHenkouFlag = true;
  return true;
}

int KonMojRun(TKonMojF& Form) { return KEyWindowRun(Form, KonMojForm, "献立ﾓｼﾞｭ-ﾙ"); }


void ShowKonMoj() {
  // Open also counts as true without a data module, when there is nothing to open. Only tables
  // opened here are closed again at the end.
  const bool open = !hasDataModule() || dataModule().TbKMoj.active();
  if (!open) dataModule().Tbl_Kondate_OpenCAll(1);
  {
    KindScope kind;
    TKonMojF f;
    f.KEyFm1->FormCustomInit(0);
    KonMojRun(f);
  }
  if (!open) dataModule().Tbl_Kondate_CloseCAll(1);
}

void ShowKonMojLink(int Link) {
  KindScope kind;
  TKonMojF f;
  f.KEyFm1->FormCustomInit(0);
  f.KEyFm1->LinkNo2Form(0, Link);
  KonMojRun(f);
}

bool KonMojFromNode(KonTree& Tree, std::int32_t& Link, std::string& Name, bool* Changed) {
  Link = 0;
  Name.clear();
  bool stored = false;
  {
    // Declared before the window, the scope is destroyed after it, so kind 0 holds until the
    // window is gone.
    KindScope kind;
    TKonMojF f;
    f.KonMojFromNodeFlag = true;
    f.KEyFm1->FormCustomInit(0);
    f.KEyFm1->KonMojNewNodeEdit(Tree);
    TcKon& made = f.KEyFm1->Current();
    made.Kind = 0;
    f.KEyFm1->TEyKFm1->EdKonCode->setFocus();
    f.NewMojAtActivate = true;
    KonMojRun(f);
    // Only a module stored in the window counts; one merely loaded there
    // (from the search or a list) was not made from the node.
    stored = f.KEyFm1->MojStored && made.KonLink > 0;
    if (stored) {
      Link = made.KonLink;
      Name = made.KonName.str();
    }
    // The mark is handed over even when nothing was stored.
    if (Changed) *Changed = f.KEyFm1->KonHenkouFlag;
  }
  return stored;
}

void KonMojFromNodeRefer(TKEyFm& Editor) {
  KonTree& t = Editor.TEyTvFm1->MinTree;
  if (!t.Selected()) return;
  std::int32_t link = 0;
  std::string name;
  // The module window's change mark is its own: the day menu's stays what the
  // day menu's edits made it, and the module referred to below marks it as an
  // edit does.
  if (!KonMojFromNode(t, link, name) || link <= 0) return;
  Editor.MojCbx_Pls(name, link);
  // The link is looked up in the recent rows so that the module is referred to through the list by
  // its index; if no row carries it, the call below refers to it by link.
  for (std::size_t i = 0; i < Editor.RecentRows.size(); ++i)
    if (NameNumberRowNumber(Editor.RecentRows[i]) == link) return Editor.MojCBxSelect(1, static_cast<int>(i));
  screens::mjSousaCall(Editor, 1, link);
}
