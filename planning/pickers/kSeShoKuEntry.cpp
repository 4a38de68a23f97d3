// The food search's entry routines: setting the form up, showing it and
// reading its picked list, and the core's food-pick hook.
#include "planning/pickers/kSeShoKu.h"


#include "core/data/DM2.h"
#include "core/menus/KonTree.h"
#include "core/menus/PTreeVKyu.h"
#include "foundation/dialogs/PKyuCalc.h"
#include "foundation/text/PbasStr.h"
#include "foundation/text/QtSjis.h"
#include "planning/pickers/SelvList.h"
#include "planning/pickers/kSnameHenkou.h"
#include "planning/seams/ResidentForms.h"
#include "platform/Text.h"

// ---------------------------------------------------------------- entry routines

namespace {

constexpr char kSearchCaption[] = "食品検索";

// Caption: what the search asks for, after the form's own caption.
int showSearch(int mode, double amount, const std::string& code, const TEiyouSelRec& sel,
               const std::string& caption = {}) {
  if (!residentForms().kSeShoKuF) return Dialogs::Cancel;
  residentForms().kSeShoKuF->ShokuSelMode = mode;
  residentForms().kSeShoKuF->AmountText = FloatText(amount);
  residentForms().kSeShoKuF->Headings = sel;
  if (!code.empty()) residentForms().kSeShoKuF->Code2Form(code);
  Dialogs::Request r;
  r.caption = caption.empty() ? std::string(kSearchCaption) : std::string(kSearchCaption) + "　－　" + caption;
  r.value = code;
  residentForms().kSeShoKuF->setWindowTitle(sj::toQ(r.caption));
  const int answer = kSeShoKuForm.ask(r).code;
  if (residentForms().kSeShoKuF) residentForms().kSeShoKuF->setWindowTitle(sj::toQ(kSearchCaption));
  return answer;
}

bool positive(int code) {
  return code == Dialogs::Ok || code == Dialogs::Yes || code == 10 /* all */ || code == 14 /* yes to all */;
}

bool locateFirst() {
  if (!residentForms().kSeShoKuF || residentForms().kSeShoKuF->SelvListFm1->Count() == 0) return false;
  if (hasDataModule()) FoodEntryRead(dataModule().TblFd, residentForms().kSeShoKuF->SelvListFm1->RowAt(0).Code);
  return true;
}

}  // namespace

std::string PickFoodText(double Amount, const TEiyouSelRec& Sel, const std::string& Caption) {
  const int code = showSearch(0, Amount, "", Sel, Caption);
  if (code != Dialogs::Ok || !residentForms().kSeShoKuF || residentForms().kSeShoKuF->SelvListFm1->Count() == 0)
    return {};
  const TSelvRow row = residentForms().kSeShoKuF->SelvListFm1->RowAt(0);
  if (row.Code.empty()) return {};
  if (residentForms().kSeShoKuF->AmountText == "-1") return row.Name + "," + row.Code;
  return row.Name + "," + row.Code + "," + FixedText(0, 2, LooseToDouble(row.Amount));
}

bool PickFoodLocate(int Mode, double Amount, const TEiyouSelRec& Sel) {
  return positive(showSearch(Mode, Amount, "", Sel)) && locateFirst();
}

bool PickFoodFromCode(const std::string& Code, int Mode, double Amount, const TEiyouSelRec& Sel) {
  return positive(showSearch(Mode, Amount, Code, Sel)) && locateFirst();
}

void SelvItem2ZaiLine(int Row, TZaiLineRec& Line) {
  Line = TZaiLineRec();
  if (!residentForms().kSeShoKuF || Row < 0 || Row >= residentForms().kSeShoKuF->SelvListFm1->Count()) return;
  const TSelvRow r = residentForms().kSeShoKuF->SelvListFm1->RowAt(Row);
  Line.Name = r.Name;
  Line.Amount = LooseToDouble(r.Amount);
  Line.Code = r.Code;
}

std::vector<TZaiLineRec> PickedFoodLines() {
  std::vector<TZaiLineRec> out;
  const int n = residentForms().kSeShoKuF ? residentForms().kSeShoKuF->SelvListFm1->Count() : 0;
  for (int i = 0; i < n; ++i) {
    TZaiLineRec l;
    SelvItem2ZaiLine(i, l);
    out.push_back(l);
  }
  return out;
}

void PickedFoods2Tree(KonTree& Tree) {
  const std::vector<TZaiLineRec> lines = PickedFoodLines();
  if (lines.empty()) return;
  KonTreeNode* first = Tree.Selected() ? Tree.Selected() : Tree.First();
  // At a group each food goes in as its first child, at a food just before
  // it; from the last row to the first, each before the one added after it,
  // so the foods stand in list order.
  const bool atFood = first && first->Kind == KonNodeKind::Food && !first->HasChildren() && Tree.Count() > 1;
  Tree.BeginUpdate();
  KonTreeNode* anchor = first;
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    KonTreeNode* added = nullptr;
    if (first && first->Kind != KonNodeKind::Food && !first->HasChildren()) {
      // A dish without foods yet takes them as its children.
      TNodeDataRec d;
      d.Line.Name = it->Name;
      d.Line.Amount = it->Amount;
      d.Line.Code = it->Code;
      added = Tree.AddChildFirst(first, KonNodeKind::Food, d.Line.Name, d);
    } else {
      added = TreeShokuhinNodeAdd(Tree, anchor, *it);
    }
    if (atFood || !anchor) anchor = added;
  }
  Tree.EndUpdate();
  if (first) Tree.Select(first);
}

bool ShowSnameHenkou(KonTree& Tree) {
  KonTreeNode* sel = Tree.Selected();
  if (!sel || sel->Data.Line.Code.empty()) return false;
  TFoodIdxRec e = hasDataModule() ? FoodEntryRead(dataModule().TblFd, sel->Data.Line.Code) : FoodEntryFind(sel->Data.Line.Code);
  if (e.Code.empty()) return false;
  if (!SnameHenkouAsk(e)) return false;
  TreeShokuhinRename(Tree, e.Code, e.FacilityName);
  return true;
}

bool PickFoodsForTree(int Mode, const std::string& Code, double Grams, const TEiyouSelRec& Sel,
                      std::vector<TZaiLineRec>& Picked) {
  const bool ok = Mode == 0 ? PickFoodFromCode(Code, 0, Grams, Sel) : PickFoodLocate(1, Grams, Sel);
  if (ok) Picked = PickedFoodLines();
  return ok && !Picked.empty();
}
