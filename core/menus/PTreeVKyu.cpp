/*
 * Edits menu trees in place: adds, renames, weighs, finds, deletes, copies, moves and swaps nodes,
 * within one tree or between two. Whether a node is a food or a group is mostly judged by its
 * children, and group amounts are derived from the foods, so several edits end with sumFromRoot.
 * Subtree copies run through TreeSubtreeCopyAt, which leaves the new node selected; callers that
 * need the copy read Selected() right after it. TreeDropTarget turns a node into the anchor and
 * attach mode such a copy takes. Node pointers die with a delete or clear, so copies are made
 * before their source goes.
 */
#include "core/menus/PTreeVKyu.h"

#include <algorithm>

#include "core/menus/KDumy.h"
#include "core/menus/KonValFanc.h"
#include "core/menus/KonZaiLine.h"
#include "core/seams/Screens.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/text/PbasStr.h"

namespace {

bool askNodeName(const std::string& title, const std::string& def, std::string& name) {
  return screens::nodeName(title, def, name);
}

bool pickFoods(int mode, const std::string& code, double grams, const TEiyouSelRec& sel,
               std::vector<TZaiLineRec>& picked) {
  // Emptied before the screen is asked, so that foods of an earlier pick can't be taken for new
  // ones.
  picked.clear();
  return screens::pickFoods(mode, code, grams, sel, picked);
}

// The kitchen calculator through the dialog service (the form answers with the
// accepted number as text); a cancelled or unreadable answer keeps the old amount.
double askGrams(const std::string& caption, double old) {
  Dialogs::Request r;
  r.kind = Dialogs::Kind::Keypad;
  r.name = "PKyuCalcF";
  r.caption = caption;
  r.value = FloatText(old);
  r.args = static_cast<unsigned char>(1);
  const Dialogs::Answer a = Dialogs::ask(r);
  double v = 0;
  return a.code == Dialogs::Ok && TryValFloat(a.text, v) ? v : old;
}

// A record's kind: a top-level node is a root, a code ending in 1 a group.
KonNodeKind kindOf(const TNodeDataRec& rec, const KonTreeNode* parent) {
  // The parent is tested first: at the top level even 301 gives a root. Below it 301 gives a
  // group, while 300 or 0 gives a food.
  if (!parent) return KonNodeKind::Root;
  return rec.Line.MJNO % 10 == 1 ? KonNodeKind::Group : KonNodeKind::Food;
}

// Null for an empty tree. Further top-level nodes are not reached through it; sumFromRoot goes
// over them itself.
KonTreeNode* root(const KonTree& tree) { return tree.First(); }

void sumFromRoot(KonTree& tree) {
  for (int i = 0; i < tree.TopCount(); ++i) TreeRyouSum(*tree.Top(i));
}

// The node itself is left to the caller. Groups below take the same factor as their foods, so sums
// that held before still hold: 40 + 60 = 100 times 1.5 gives 60 + 90 = 150.
void scaleBelow(KonTreeNode& node, double factor) {
  for (int i = 0; i < node.ChildCount(); ++i) {
    KonTreeNode& c = *node.Child(i);
    c.Data.Line.Amount *= factor;
    scaleBelow(c, factor);
  }
}

// The foods below a node (the nodes with data and no children).
int foodsBelow(const KonTreeNode& node) {
  // Only having children makes a node a group here, so a childless group with data is counted as a
  // food; shareBelow gives it a share by the same test.
  int n = 0;
  for (int i = 0; i < node.ChildCount(); ++i) {
    const KonTreeNode& c = *node.Child(i);
    if (c.HasChildren()) n += foodsBelow(c);
    else if (c.HasData) ++n;
  }
  return n;
}

// Each food below a node gets Share; the groups between get the sums of
// their branches. Returns what the branch weighs.
double shareBelow(KonTreeNode& node, double share) {
  // With a share of 25, a group of three foods gets 75, and one more food beside it makes the
  // branch weigh 100.
  double sum = 0;
  for (int i = 0; i < node.ChildCount(); ++i) {
    KonTreeNode& c = *node.Child(i);
    if (c.HasChildren()) c.Data.Line.Amount = shareBelow(c, share);
    else if (c.HasData) c.Data.Line.Amount = share;
    // A node without data adds nothing to its parent, which matches the sum over the ancestors in
    // TreeNodeRyouSet.
    if (c.HasData) sum += c.Data.Line.Amount;
  }
  return sum;
}

// What the branch below a node weighs, groups summed from their own foods.
double childrenWeigh(const KonTreeNode& node) {
  // Only reads: the stored amount of a node with children is passed over, since it may be stale,
  // and nothing is written back.
  double sum = 0;
  for (int i = 0; i < node.ChildCount(); ++i) {
    const KonTreeNode& c = *node.Child(i);
    if (!c.HasData) continue;
    sum += c.HasChildren() ? childrenWeigh(c) : c.Data.Line.Amount;
  }
  return sum;
}

// The children of source below target, each as the last child, recursively.
void copyChildren(KonTree& tree, const KonTreeNode& source, KonTreeNode* target) {
  // The children are listed before the first one is added, so the loop ends even when source and
  // target are the same node.
  std::vector<const KonTreeNode*> kids;
  for (int i = 0; i < source.ChildCount(); ++i) kids.push_back(source.Child(i));
  for (const KonTreeNode* c : kids) {
    KonTreeNode* n = tree.AddChild(target, c->Kind, c->Caption, c->Data);
    // AddChild is not given these two, so they are set afterwards. A node without data has to stay
    // so, or the sums would start to count it. The cut mark is not carried over.
    n->HasData = c->HasData;
    n->Expanded = c->Expanded;
    copyChildren(tree, *c, n);
  }
}

// A node counts as lying in itself, so a copy anchored at its own source is refused too.
bool isIn(const KonTreeNode* node, const KonTreeNode* ancestor) {
  for (const KonTreeNode* p = node; p; p = p->Parent())
    if (p == ancestor) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------- adding

KonTreeNode* TreeNodeAdd(KonTree& tree, int level, int parentIndex, const TNodeDataRec& rec) {
  TNodeDataRec d = rec;
  // The default code's hundreds are one above the level: level 2 gives 300, so the test below
  // fails and the node goes under parentIndex.
  if (d.Line.MJNO == 0) d.Line.MJNO = static_cast<std::int16_t>(level * 100 + 100);
  const int code = d.Line.MJNO;
  KonTreeNode* parent = nullptr;
  // At level 2 a code of 201 is odd and becomes a top-level node, while 202 goes under the first
  // node; 301 goes under the node at parentIndex.
  if (code / 100 == level)
    parent = code % 2 != 0 ? nullptr : tree.First();
  else
    parent = tree.NodeAt(parentIndex);
  return tree.AddChild(parent, kindOf(d, parent), d.Line.Name, d);
}

KonTreeNode* TreeRootSet(KonTree& tree, const std::string& title) {
  // An existing root changes only its record's name. Its caption, code and children stay, so a
  // caller that wants the caption changed sets it itself, as TreeSubtreeCopyAt does.
  if (KonTreeNode* r = root(tree)) {
    r->Data.Line.Name = title;
    tree.Refresh();
    return r;
  }
  TNodeDataRec d;
  d.Line.Name = title;
  d.Line.MJNO = 201;
  return tree.AddChild(nullptr, KonNodeKind::Root, title, d);
}

KonTreeNode* TreeNodeInsertFirst(KonTree& tree, KonTreeNode* node, const TNodeDataRec& rec) {
  if (!node) return tree.AddChild(nullptr, kindOf(rec, nullptr), rec.Line.Name, rec);
  // A lone node takes the new one as a child even though it has none yet; otherwise the new node
  // would stand beside the root at the top level.
  if (node->HasChildren() || tree.Count() == 1) return tree.AddChildFirst(node, kindOf(rec, node), rec.Line.Name, rec);
  // The new node becomes a sibling, so its kind depends on the parent of node, not on node.
  return tree.InsertBefore(node, kindOf(rec, node->Parent()), rec.Line.Name, rec);
}

KonTreeNode* TreeNodeInsert(KonTree& tree, KonTreeNode* sibling, const TNodeDataRec& rec) {
  // Without a sibling the kind is worked out as for a top-level node.
  return tree.InsertBefore(sibling, kindOf(rec, sibling ? sibling->Parent() : nullptr), rec.Line.Name, rec);
}

KonTreeNode* TreeShokuhinNodeAdd(KonTree& tree, KonTreeNode* node, const TZaiLineRec& line) {
  // Only name, amount and food code are taken over; the line's MJNO and F1 mark stay behind, since
  // they belong to the place the line came from.
  TNodeDataRec d;
  d.Line.Name = line.Name;
  d.Line.Amount = line.Amount;
  d.Line.Code = line.Code;
  return TreeNodeInsertFirst(tree, node, d);
}

void TreeGroupInsert(KonTree& tree, const std::string& name) {
  KonTreeNode* sel = tree.Selected();
  if (!sel) return;
  tree.BeginUpdate();
  // The list is taken once, before the group goes in, so the indexes from and to keep matching it
  // while the tree changes.
  const std::vector<KonTreeNode*> nodes = tree.Nodes();
  const int from = tree.AbsoluteIndex(sel);
  int to = static_cast<int>(nodes.size()) - 1;
  // Searched from the end, so the last cut mark after the selection sets the limit. A mark on the
  // selection itself doesn't count, and without marks the range runs to the end of the tree.
  for (int i = to; i > from; --i)
    if (nodes[static_cast<std::size_t>(i)]->Cut) {
      to = i;
      break;
    }
  const int level = sel->Level();
  std::vector<KonTreeNode*> gathered;
  for (int i = from; i <= to; ++i) {
    KonTreeNode* n = nodes[static_cast<std::size_t>(i)];
    // A shallower node ends the parent's branch. With siblings A, B (holding C) and D, selected at
    // A, the group gathers A and D; B has children and stays where it is with C.
    if (n->Level() < level) break;
    if (n->Level() == level && !n->HasChildren()) gathered.push_back(n);
  }
  TNodeDataRec d;
  d.Line.Name = name;
  d.Line.MJNO = 301;
  // The group goes in before anything moves, because the selected node marks its place and may
  // itself be gathered.
  KonTreeNode* group = tree.InsertBefore(sel, KonNodeKind::Group, name, d);
  for (KonTreeNode* n : gathered) tree.Move(n, group, kaAddChild);
  tree.Select(group);
  tree.EndUpdate();
}

bool TreeGroupNew(KonTree& tree) {
  if (!tree.Selected()) return false;
  std::string name;
  // A cancelled or empty name leaves the tree as it was.
  if (!askNodeName("新規Node名称入力", "", name) || name.empty()) return false;
  TreeGroupInsert(tree, name);
  return true;
}

bool TreeShokuhinPick(KonTree& tree, const TEiyouSelRec& sel) {
  std::vector<TZaiLineRec> picked;
  if (!pickFoods(1, "", 0, sel, picked)) return false;
  // Stays null in an empty tree; the foods then go in at the top level.
  KonTreeNode* at = tree.Selected() ? tree.Selected() : tree.First();
  tree.BeginUpdate();
  // Each food goes in before the selection, or first below it: in the
  // second case the last picked goes in first, so that they keep their order.
  const bool below = at && (at->HasChildren() || tree.Count() == 1);
  // Picked A, B, C go in as C, B, A, each as first child, and so end as A, B, C. The choice holds
  // for the whole loop: once the first food is in, a lone node has a child and takes the rest
  // below it too.
  if (below) std::reverse(picked.begin(), picked.end());
  for (const TZaiLineRec& l : picked) TreeShokuhinNodeAdd(tree, at, l);
  sumFromRoot(tree);
  tree.EndUpdate();
  return true;
}

// ---------------------------------------------------------------- changing

void NodeDataSet(KonTreeNode& node, const TNodeDataRec& rec) { node.Data = rec; }

void TreeNodeRename(KonTreeNode& node, const std::string& name) {
  // The name is held twice, in the record and as the caption shown, and both must change together.
  // A node outside a tree is renamed without a refresh.
  node.Data.Line.Name = name;
  node.Caption = name;
  if (node.Tree()) node.Tree()->Refresh();
}

void TreeSelNodeRename(KonTree& tree, const std::string& name) {
  if (KonTreeNode* n = tree.Selected()) TreeNodeRename(*n, name);
}

bool TreeNodeRenameAsk(KonTreeNode& node) {
  std::string name;
  if (!askNodeName("変更Node名称入力", node.Caption, name) || name.empty()) return false;
  TreeNodeRename(node, name);
  return true;
}

void TreeShokuhinRename(KonTree& tree, const std::string& code, const std::string& name) {
  for (KonTreeNode* n : tree.Nodes())
    if (n->HasData && n->Data.Line.Code == code) n->Data.Line.Name = name;
  tree.Refresh();
}

bool TreeShokuhinChange(KonTree& tree, const TEiyouSelRec& items) {
  KonTreeNode* sel = tree.Selected();
  if (!sel) return false;
  std::vector<TZaiLineRec> picked;
  // The search starts from the node's present food and amount. Only the first picked food is used;
  // an empty pick changes nothing.
  if (!pickFoods(0, sel->Data.Line.Code, sel->Data.Line.Amount, items, picked) || picked.empty()) return false;
  TreeShokuhinSet(*sel, picked.front());
  return true;
}

void TreeShokuhinSet(KonTreeNode& node, const TZaiLineRec& line) {
  // MJNO and the F1 mark are kept, so the node holds its place in the menu's structure while its
  // food changes.
  node.Data.Line.Name = line.Name;
  node.Data.Line.Amount = line.Amount;
  node.Data.Line.Code = line.Code;
  node.Caption = line.Name;
  if (node.Tree()) node.Tree()->Refresh();
}

// ---------------------------------------------------------------- amounts

bool TreeNodeRyouSet(KonTreeNode& node, int rescale, double amount) {
  // Two old amounts are in play: stored decides the return value, and old, further down, the
  // scaling. A group stored as 0 with foods of 40 and 60 has old = 100, so setting 150 scales by
  // 1.5 to 60 and 90.
  const double stored = node.Data.Line.Amount;
  // Exactly -1 is the sign to ask; other values, 0 included, are taken as the new amount.
  if (amount == -1) amount = askGrams(node.Data.Line.Name, stored);
  // A group's own amount can be stale (0 after an edit): what its foods
  // weigh is the amount being changed.
  const double old = node.HasChildren() ? childrenWeigh(node) : stored;
  KonTree* tree = node.Tree();
  if (tree) tree->BeginUpdate();
  node.Data.Line.Amount = amount;
  if (rescale == 1) {
    // Foods of 0 g scaled would stay 0 g, and the next sum would take the
    // amount back: they share it instead.
    const int foods = old == 0 ? foodsBelow(node) : 0;
    // Three foods of 0 g under a group set to 90 get 30 each. With an old amount of 0 and no foods
    // to share it, the factor is divided by 1 so that there is no division by zero.
    if (foods > 0) shareBelow(node, amount / foods);
    else scaleBelow(node, amount / (old == 0 ? 1.0 : old));
    // Goes upwards from the parent, so each sum reads a child amount that the step before has
    // already corrected.
    for (KonTreeNode* p = node.Parent(); p; p = p->Parent()) {
      double sum = 0;
      for (int i = 0; i < p->ChildCount(); ++i)
        if (p->Child(i)->HasData) sum += p->Child(i)->Data.Line.Amount;
      p->Data.Line.Amount = sum;
    }
  }
  if (tree) tree->EndUpdate();
  // Compared with the stored amount, not the weighed one: correcting a stale group amount counts
  // as a change even if no food moved.
  return amount != stored;
}

void TreeSelRyouSet(KonTree& tree, double amount) {
  // A lone node has nothing below or above it to adjust, so only its own amount is set.
  if (KonTreeNode* n = tree.Selected()) TreeNodeRyouSet(*n, tree.Count() >= 2 ? 1 : 0, amount);
}

double TreeRyouSum(KonTreeNode& node) {
  if (!node.HasData) return 0.0;
  // Without children the stored amount is the weight, for a childless group as well; groups with
  // children are overwritten from below.
  if (!node.HasChildren()) return node.Data.Line.Amount;
  double sum = 0.0;
  for (int i = 0; i < node.ChildCount(); ++i) sum += TreeRyouSum(*node.Child(i));
  node.Data.Line.Amount = sum;
  return sum;
}

// ---------------------------------------------------------------- finding

KonTreeNode* TreeNodeFind(const KonTree& tree, const std::string& text) {
  for (KonTreeNode* n : tree.Nodes())
    if (n->Caption == text) return n;
  return nullptr;
}

KonTreeNode* TreeCodeFind(const KonTree& tree, const std::string& code, int first) {
  const std::vector<KonTreeNode*> nodes = tree.Nodes();
  // A negative start counts as 0, and a start past the end finds nothing. To look for the next
  // match, pass the index of the last hit plus one.
  for (std::size_t i = static_cast<std::size_t>(std::max(first, 0)); i < nodes.size(); ++i)
    if (nodes[i]->HasData && nodes[i]->Data.Line.Code == code) return nodes[i];
  return nullptr;
}

// ---------------------------------------------------------------- deleting

void TreeNodeDeleteKeepChildren(KonTree& tree, KonTreeNode* node) {
  // A top-level node is refused, since its children would otherwise rise to the top level in its
  // place.
  if (!node || node->Tree() != &tree || !node->Parent()) return;
  tree.BeginUpdate();
  // The selection is kept as an index because the node itself may be the selected one. If it was
  // at 4 with children at 5 and 6, its first child is at 4 afterwards and gets selected.
  const int selIndex = tree.AbsoluteIndex(tree.Selected());
  while (node->HasChildren()) tree.Move(node->Child(0), node, kaInsert);
  // The loop has moved the children, first to last, directly before the node, so their order is
  // kept and the node is empty when it goes.
  tree.Delete(node);
  tree.Select(tree.NodeAt(selIndex));
  tree.EndUpdate();
}

// False means that nothing was deleted: no selection, a cancelled question, or No at a top-level
// node. A childless node goes without a question.
bool TreeNodeDelete(KonTree& tree) {
  KonTreeNode* sel = tree.Selected();
  if (!sel) return false;
  std::string memo;
  Tree2ZaiBuf(tree, memo);
  bool deleted = true;
  if (sel->HasChildren()) {
    const int a = ShowConfirmAtMouse("ﾉ-ﾄﾞ下の全ての削除を行いますか？", Dialogs::BtnYes | Dialogs::BtnNo | Dialogs::BtnCancel);
    if (a == Dialogs::Yes) {
      tree.Delete(sel);
    } else if (a == Dialogs::No) {
      // A top-level node keeps its place: nothing is deleted then.
      deleted = sel->Parent() != nullptr;
      TreeNodeDeleteKeepChildren(tree, sel);
    } else {
      return false;
    }
  } else {
    tree.Delete(sel);
  }
  tree.BeginUpdate();
  sumFromRoot(tree);
  tree.EndUpdate();
  return deleted;
}

void TreeCutDelete(KonTree& tree) {
  tree.BeginUpdate();
  const std::vector<KonTreeNode*> nodes = tree.Nodes();
  // Runs backwards because descendants come after their ancestor in the list: a marked child is
  // handled before its marked parent takes it away, so no pointer is read after its node is gone.
  // Index 0, the root, stays even when marked.
  for (std::size_t i = nodes.size(); i-- > 1;)
    if (nodes[i]->Cut) tree.Delete(nodes[i]);
  sumFromRoot(tree);
  tree.EndUpdate();
}

// ---------------------------------------------------------------- copying and moving

KonTreeNode* TreeDropTarget(const KonTree& tree, KonTreeNode* node, int& attach, int mode) {
  if (node && (node != tree.First() || mode != 0)) {
    attach = kaInsert;
    KonTreeNode* target = nullptr;
    // Moving up lands before the node, moving down after it: with the selection at 5, a drop on 3
    // goes before 3, a drop on 7 behind 7. Without a selection it goes behind.
    const bool up = mode == 0 && tree.Selected() && tree.AbsoluteIndex(tree.Selected()) >= tree.AbsoluteIndex(node);
    if (up)
      target = node;
    else
      target = node->HasChildren() ? node->NextSibling() : tree.Next(node);
    if (!target) {
      // Nothing follows the node, so there is no node to insert before; the drop is added at the
      // end of its siblings instead.
      target = node;
      attach = kaAdd;
    }
    return target;
  }
  // First() is null in an empty tree, and TreeSubtreeCopyAt takes a null anchor as an order to
  // fill the root.
  attach = kaAddChild;
  return tree.First();
}

bool TreeSubtreeCopyAt(KonTree& tree, KonTreeNode* source, KonTreeNode* anchor, int attach) {
  // A copy below its own source would add to the branch while it is being read.
  if (!source || (anchor && isIn(anchor, source))) return false;
  tree.BeginUpdate();
  KonTreeNode* n = nullptr;
  if (!anchor) {
    // Asked before TreeRootSet, which leaves the tree non-empty. Only a new root takes the
    // source's kind; an existing one keeps its kind and its children, and the copied children
    // follow them.
    const bool wasEmpty = tree.Empty();
    n = TreeRootSet(tree, source->Caption);
    if (wasEmpty) n->Kind = source->Kind;
    n->Caption = source->Caption;
    n->Data = source->Data;
    n->HasData = source->HasData;
  } else {
    n = tree.AddAt(anchor, attach, source->Kind, source->Caption, source->Data);
    n->HasData = source->HasData;
  }
  copyChildren(tree, *source, n);
  // This selection is how callers get hold of the copy, since the function returns only success.
  tree.Select(n);
  tree.EndUpdate();
  return true;
}

void TreeSubtreeCopy(KonTree& tree, KonTreeNode* source, int attach, int clear) {
  tree.BeginUpdate();
  // The source has to lie in another tree here, because Clear removes the nodes before the copy
  // reads them.
  if (clear == 1) {
    tree.Clear();
    TreeSubtreeCopyAt(tree, source, nullptr, attach);
  } else if (tree.Selected()) {
    TreeSubtreeCopyAt(tree, source, tree.Selected(), attach);
  }
  tree.EndUpdate();
}

void TreeNodeCopyOut(KonTree& tree, KonTree& clip) {
  if (tree.Selected()) TreeSubtreeCopy(clip, tree.Selected(), kaAdd, 1);
}

void TreeNodeMoveOut(KonTree& tree, KonTree& clip) {
  KonTreeNode* sel = tree.Selected();
  if (!sel) return;
  // Copied before the delete, as the clip tree is filled from the live node. Its former content is
  // dropped.
  TreeNodeCopyOut(tree, clip);
  tree.BeginUpdate();
  tree.Delete(sel);
  sumFromRoot(tree);
  tree.EndUpdate();
}

bool TreeNodeCopyAt(KonTree& tree, KonTreeNode* target, KonTreeNode* source) {
  int attach = kaInsert;
  // With mode 0 the place also depends on the tree's selection: before the target if the selection
  // is at or after it, otherwise behind it.
  KonTreeNode* anchor = TreeDropTarget(tree, target, attach, 0);
  return TreeSubtreeCopyAt(tree, source, anchor, attach);
}

bool TreeCopy(const KonTree& source, KonTree& target) {
  // Clearing the target would empty the source when both are one tree.
  if (&source == &target) return true;
  target.BeginUpdate();
  target.Clear();
  // Only the first top-level node and its branch are copied; an empty source leaves the target
  // empty.
  if (const KonTreeNode* r = source.First()) {
    KonTreeNode* n = target.AddChild(nullptr, r->Kind, r->Caption, r->Data);
    n->HasData = r->HasData;
    copyChildren(target, *r, n);
  }
  target.EndUpdate();
  return true;
}

bool TreeSwap(KonTree& a, KonTree& b) {
  // The shared work tree holds a while b is copied over it. Its own content is lost, so neither
  // argument may be that tree, and node pointers into a and b are invalid after the swap.
  KonTree& work = KDumyF().Work;
  TreeCopy(a, work);
  TreeCopy(b, a);
  TreeCopy(work, b);
  work.Clear();
  return true;
}

bool TreeNodeSwap(KonTree& a, KonTree& b) {
  KonTreeNode* sa = a.Selected();
  KonTreeNode* sb = b.Selected();
  if (!sa || !sb) return false;
  // A root carries the whole menu: swapping it would delete the tree it leaves.
  if (&a == &b || !sa->Parent() || !sb->Parent()) return false;
  a.BeginUpdate();
  b.BeginUpdate();
  int attachA = kaInsert, attachB = kaInsert;
  // Each target is its tree's selection and not the first node, so mode 0 answers with the node
  // itself: the incoming copy lands directly before the one it replaces.
  KonTreeNode* atA = TreeDropTarget(a, sa, attachA, 0);
  KonTreeNode* atB = TreeDropTarget(b, sb, attachB, 0);
  TreeSubtreeCopyAt(b, sa, atB, attachB);
  KonTreeNode* newB = b.Selected();
  TreeSubtreeCopyAt(a, sb, atA, attachA);
  KonTreeNode* newA = a.Selected();
  // Both copies exist by now. Deleting earlier would take away a node that is still the source of
  // one copy and the anchor of the other.
  a.Delete(sa);
  b.Delete(sb);
  a.Select(newA);
  b.Select(newB);
  b.EndUpdate();
  a.EndUpdate();
  return true;
}

bool TreeNodeMenuSwap(KonTree& Dishes, KonTree& Menu) {
  KonTreeNode* dish = Dishes.Selected();
  KonTreeNode* root = Menu.First();
  if (&Dishes == &Menu || !dish || !dish->Parent() || !root) return false;
  Dishes.BeginUpdate();
  Menu.BeginUpdate();
  // The other menu's dishes go in before the dish, in their order.
  KonTreeNode* first = nullptr;
  // Inserting each one before the same dish keeps their order: A, then B behind it, then the dish.
  for (int i = 0; i < root->ChildCount(); ++i) {
    TreeSubtreeCopyAt(Dishes, root->Child(i), dish, kaInsert);
    if (!first) first = Dishes.Selected();
  }
  if (!first) first = dish->Parent();
  // The other menu keeps its root and holds the dish alone.
  while (root->ChildCount() > 0) Menu.Delete(root->Child(root->ChildCount() - 1));
  // The dish is still in its own tree here, as the source of this copy; it is deleted only after
  // this.
  TreeSubtreeCopyAt(Menu, dish, root, kaAddChild);
  KonTreeNode* moved = Menu.Selected();
  Dishes.Delete(dish);
  sumFromRoot(Dishes);
  sumFromRoot(Menu);
  Dishes.Select(first);
  Menu.Select(moved);
  Menu.EndUpdate();
  Dishes.EndUpdate();
  return true;
}

bool TreeNodePaste(KonTree& target, KonTree& source, int replace, int rename, int fromTop) {
  if (source.Empty()) return false;
  KonTreeNode* sel = target.Selected() ? target.Selected() : target.NodeAt(0);
  // Without fromTop the source's selection is pasted; if there is none, its first node.
  KonTreeNode* from = fromTop || !source.Selected() ? source.NodeAt(0) : source.Selected();
  target.BeginUpdate();
  KonTreeNode* placeholder = nullptr;
  KonTreeNode* pasted = nullptr;
  if (target.Count() > 1) {
    // At the root the paste goes in before its first child; a replacing
    // paste never takes the root away, it pastes as a plain one there.
    if (sel == target.First()) {
      TNodeDataRec d;
      // The placeholder is a childless first child, so mode 1 resolves to the node behind it, the
      // former first child, and the paste lands before that one.
      placeholder = target.AddChildFirst(sel, KonNodeKind::Food, "", d);
      sel = placeholder;
    }
    int attach = kaInsert;
    target.Select(sel);
    KonTreeNode* anchor = TreeDropTarget(target, sel, attach, 1);
    TreeSubtreeCopyAt(target, from, anchor, attach);
    // A refused copy leaves the selection on sel, so pasted equals sel then and the replacing step
    // passes it over.
    pasted = target.Selected();
    // The source's selection steps on, so repeated pastes take its visible rows one after the
    // other.
    source.Select(source.NextVisible(from));
    source.Focus();
  } else {
    // A lone root gets the paste as its child; in an empty target First() is null and the paste
    // becomes the root.
    TreeSubtreeCopyAt(target, from, target.First(), kaAddChild);
    pasted = target.Selected();
  }
  // The root is never replaced: it carries the whole menu.
  if (replace == 1 && !placeholder && sel && sel->Parent() && sel != pasted) {
    // Saved before the delete, as the caption goes with the node.
    const std::string name = sel->Caption;
    target.Delete(sel);
    if (rename == 1 && pasted) TreeNodeRename(*pasted, name);
    target.Select(target.NextVisible(pasted));
  }
  if (placeholder) {
    target.Delete(placeholder);
    target.Select(pasted);
  }
  target.EndUpdate();
  return true;
}

void TreeDragDrop(KonTree& target, KonTree& source, KonTreeNode* anchor, int attach, bool copyCut) {
  if (&target == &source) {
    KonTreeNode* sel = target.Selected();
    if (!sel) return;
    target.BeginUpdate();
    target.Move(sel, anchor, attach);
    // The cut marks are used up by the move; in a drop between trees the source keeps its marks.
    for (KonTreeNode* n : target.Nodes()) n->Cut = false;
    target.EndUpdate();
    return;
  }
  target.BeginUpdate();
  if (copyCut) {
    // The first at the drop point, each next one right after the one before,
    // so that they stay together and in their order.
    KonTreeNode* prev = nullptr;
    for (KonTreeNode* n : source.Nodes()) {
      if (!n->Cut) continue;
      // The target already has a root, so a root that comes in below it turns into a group. Marked
      // nodes come without their branches: a marked child arrives beside its marked parent.
      const KonNodeKind kind = n->Kind == KonNodeKind::Root ? KonNodeKind::Group : n->Kind;
      // Marked A, B, C into an empty tree: A becomes the root, B its child by the lone-root case
      // below, and C follows B as a sibling.
      if (!prev && target.Empty())
        prev = target.AddChild(nullptr, KonNodeKind::Root, n->Data.Line.Name, n->Data);
      else if (!prev)
        prev = target.AddAt(anchor, attach, kind, n->Data.Line.Name, n->Data);
      else if (!prev->Parent() && prev == target.First() && target.Count() == 1)
        prev = target.AddChild(prev, kind, n->Data.Line.Name, n->Data);
      else if (KonTreeNode* after = prev->NextSibling())
        prev = target.AddAt(after, kaInsert, kind, n->Data.Line.Name, n->Data);
      else
        prev = target.AddAt(prev, kaAdd, kind, n->Data.Line.Name, n->Data);
    }
  } else if (source.Selected()) {
    TreeSubtreeCopyAt(target, source.Selected(), anchor, attach);
  }
  target.EndUpdate();
  target.Focus();
}

void TreeKonLoad(KonTree& tree, int link) {
  KonLoad2Tree(tree, link, konSession().KonKind);
  tree.BeginUpdate();
  // Replaces whatever group amounts the load left with the sums of their foods.
  sumFromRoot(tree);
  tree.EndUpdate();
}

void WeekTreeSelCopy(const KonTree& weekTree, KonTree& target, int weekIndex, const TWeekTreeFlags& flags,
                     const std::string& title) {
  target.BeginUpdate();
  target.Clear();
  KonTreeNode* r = target.AddChild(nullptr, KonNodeKind::Root, title, TNodeDataRec{});
  // The root carries only the title; without data TreeRyouSum counts it as 0 and leaves it alone.
  r->HasData = false;
  const KonTreeNode* top = weekTree.First();
  const KonTreeNode* week =
      top && weekIndex >= 0 && weekIndex < top->ChildCount() ? top->Child(weekIndex) : nullptr;
  // A week index outside the tree or the flags leaves just the titled root.
  if (week && weekIndex < static_cast<int>(flags.size())) {
    const auto& f = flags[static_cast<std::size_t>(weekIndex)];
    for (int day = 0; day <= 7 && day < week->ChildCount(); ++day) {
      const KonTreeNode* d = week->Child(day);
      // Meals count from 1 in the flags but from 0 among the children: flag [3][0] stands for the
      // third child of the first day. The child counts keep short days and weeks in range.
      for (int meal = 1; meal <= 4 && meal <= d->ChildCount(); ++meal)
        if (f[static_cast<std::size_t>(meal)][static_cast<std::size_t>(day)] == 1)
          TreeSubtreeCopyAt(target, d->Child(meal - 1), r, kaAddChild);
    }
  }
  // Each copy has selected itself, so the root is selected again at the end.
  target.Select(r);
  target.EndUpdate();
}

// ---------------------------------------------------------------- focus

void TreeTopSelect(KonTree& tree) {
  tree.Select(tree.First());
  tree.Refresh();
  tree.Focus();
}

void TreeTopSelect2(KonTree& a, KonTree& b) {
  // b goes first so that the focus ends in a.
  TreeTopSelect(b);
  TreeTopSelect(a);
}

void TreeFocusRefresh(KonTree& a, KonTree& b) {
  b.Refresh();
  a.Refresh();
  a.Focus();
}
