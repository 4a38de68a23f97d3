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

// Caption: what the search asks for, after the form's own caption. The
// answer: its code and, as its result, the picked rows.
Dialogs::Answer showSearch(int mode, double amount, const std::string& code, const TEiyouSelRec& sel,
                           const std::string& caption = {}) {
  Dialogs::Answer answer;
  answer.code = Dialogs::Cancel;
  if (!residentForms().kSeShoKuF) return answer;
  residentForms().kSeShoKuF->ShokuSelMode = mode;
  residentForms().kSeShoKuF->AmountText = FloatText(amount);
  if (!code.empty()) residentForms().kSeShoKuF->Code2Form(code);
  Dialogs::Request r;
  r.caption = caption.empty() ? std::string(kSearchCaption) : std::string(kSearchCaption) + "　－　" + caption;
  r.value = code;
  residentForms().kSeShoKuF->setWindowTitle(sj::toQ(r.caption));
  answer = kSeShoKuForm.ask(r, TFoodSearchArgs{residentForms().kSeShoKuF, sel});
  if (residentForms().kSeShoKuF) residentForms().kSeShoKuF->setWindowTitle(sj::toQ(kSearchCaption));
  return answer;
}

bool positive(int code) {
  return code == Dialogs::Ok || code == Dialogs::Yes || code == 10 /* all */ || code == 14 /* yes to all */;
}

// A picked row as an ingredient line.
TZaiLineRec lineOf(const TSelvRow& r) {
  TZaiLineRec Line;
  Line.Name = r.Name;
  Line.Amount = LooseToDouble(r.Amount);
  Line.Code = r.Code;
  return Line;
}

// The search shown in Mode (positioned on Code when given): true when it closed
// with a positive result and picked a row; the food table then stands on the
// first picked food. Picked: the picked rows.
bool pickLocated(int Mode, double Amount, const std::string& Code, const TEiyouSelRec& Sel,
                 std::vector<TSelvRow>& Picked) {
  const Dialogs::Answer a = showSearch(Mode, Amount, Code, Sel);
  Picked = kSeShoKuForm.resultOf(a);
  if (!positive(a.code) || Picked.empty()) return false;
  if (hasDataModule()) FoodEntryRead(dataModule().TblFd, Picked.front().Code);
  return true;
}

}  // namespace

std::string PickFoodText(double Amount, const TEiyouSelRec& Sel, const std::string& Caption) {
  const Dialogs::Answer a = showSearch(0, Amount, "", Sel, Caption);
  const std::vector<TSelvRow> picked = kSeShoKuForm.resultOf(a);
  if (a.code != Dialogs::Ok || !residentForms().kSeShoKuF || picked.empty()) return {};
  const TSelvRow& row = picked.front();
  if (row.Code.empty()) return {};
  if (residentForms().kSeShoKuF->AmountText == "-1") return row.Name + "," + row.Code;
  return row.Name + "," + row.Code + "," + FixedText(0, 2, LooseToDouble(row.Amount));
}

bool PickFoodLocate(int Mode, double Amount, const TEiyouSelRec& Sel) {
  std::vector<TSelvRow> picked;
  return pickLocated(Mode, Amount, "", Sel, picked);
}

bool PickFoodFromCode(const std::string& Code, int Mode, double Amount, const TEiyouSelRec& Sel) {
  std::vector<TSelvRow> picked;
  return pickLocated(Mode, Amount, Code, Sel, picked);
}

void SelvItem2ZaiLine(int Row, TZaiLineRec& Line) {
  Line = TZaiLineRec();
  if (!residentForms().kSeShoKuF || Row < 0 || Row >= residentForms().kSeShoKuF->SelvListFm1->Count()) return;
  Line = lineOf(residentForms().kSeShoKuF->SelvListFm1->RowAt(Row));
}

std::vector<TZaiLineRec> PickedFoodLines() {
  std::vector<TZaiLineRec> out;
  if (!residentForms().kSeShoKuF) return out;
  for (const TSelvRow& r : residentForms().kSeShoKuF->Result()) out.push_back(lineOf(r));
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
  std::vector<TSelvRow> rows;
  if (!pickLocated(Mode == 0 ? 0 : 1, Grams, Mode == 0 ? Code : std::string(), Sel, rows)) return false;
  Picked.clear();
  for (const TSelvRow& r : rows) Picked.push_back(lineOf(r));
  return true;
}
