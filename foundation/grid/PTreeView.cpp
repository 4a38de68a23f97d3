/*
 * Walks, edits and drag-sorts QTreeWidget trees through free functions that keep no globals; what
 * must outlast a call sits in dynamic properties of the tree widget and in a data role of the
 * items. Searches, counts and block operations work on the flat list from TreeNodes, so an
 * absolute index stays valid only until the tree's structure changes. A drag runs through
 * TreeDragOverCheck, which latches a hit zone, and ends in TreeDragDropMove, which resolves the
 * target and hands it to TreeNodeMoveTo. Freeing, clearing and block marking run inside a Clearing
 * scope, so handlers that ask TreeClearing can tell these changes from the user's.
 */
#include "foundation/grid/PTreeView.h"

#include <QFontMetrics>
#include <QPointer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>

#include "foundation/text/PbasStr.h"
#include "foundation/text/QtSjis.h"

namespace {

// Item data role in column 0 that holds the cut mark; the grey text is only its visible side.
constexpr int kCutRole = Qt::UserRole + 106;
// The properties of a tree widget that hold its clearing flag and its drag zone.
constexpr char kClearingProperty[] = "treeClearing";
constexpr char kDragZoneProperty[] = "treeDragZone";

// TreeClearing of a tree (none for null) on for a scope; off again on every
// way out.
class Clearing {
 public:
  // The former value is kept rather than assumed false, so scopes nest: an inner one, as in the
  // recursion of TreeNodeFreeAll, leaves the flag on for the outer one.
  explicit Clearing(QTreeWidget* t) : t_(t), old_(TreeClearing(t)) {
    if (t_) t_->setProperty(kClearingProperty, true);
  }
  ~Clearing() {
    if (t_) t_->setProperty(kClearingProperty, old_);
  }
  Clearing(const Clearing&) = delete;
  Clearing& operator=(const Clearing&) = delete;

 private:
  // Turns null if the widget dies within the scope, and the destructor then does nothing.
  QPointer<QTreeWidget> t_;
  bool old_;
};

// Updates of the tree off for a scope.
class NoUpdates {
 public:
  // The tree must not be null here, unlike in Clearing; callers test it first. Keeping the former
  // state lets a nested scope end without switching painting on too early.
  explicit NoUpdates(QTreeWidget* t) : t_(t), old_(t->updatesEnabled()) { t_->setUpdatesEnabled(false); }
  ~NoUpdates() { t_->setUpdatesEnabled(old_); }
  NoUpdates(const NoUpdates&) = delete;
  NoUpdates& operator=(const NoUpdates&) = delete;

 private:
  QTreeWidget* t_;
  bool old_;
};

// On false, rest is left untouched and the caller uses the line itself. A line that is only the
// mark gives an empty rest.
bool isMarked(const std::string& line, std::string& rest) {
  if (!line.empty() && line[0] == '*') {
    rest = line.substr(1);
    return true;
  }
  static const std::string wide = "＊";
  if (line.compare(0, wide.size(), wide) == 0) {
    rest = line.substr(wide.size());
    return true;
  }
  return false;
}

// A node counts as part of its own subtree, which is how TreeNodeMoveTo also refuses a move onto
// itself.
bool inSubtree(const QTreeWidgetItem* node, const QTreeWidgetItem* root) {
  for (const QTreeWidgetItem* p = node; p; p = p->parent())
    if (p == root) return true;
  return false;
}

// Goes down through collapsed nodes too, so the result may be a node that is not on screen.
QTreeWidgetItem* lastDescendant(QTreeWidgetItem* n) {
  while (n && n->childCount() > 0) n = n->child(n->childCount() - 1);
  return n;
}

// Detaches the node without deleting it; until it is inserted again, the caller owns it and its
// subtree.
void takeOut(QTreeWidgetItem* n) {
  if (QTreeWidgetItem* p = n->parent()) p->removeChild(n);
  else if (QTreeWidget* t = n->treeWidget()) t->takeTopLevelItem(t->indexOfTopLevelItem(n));
}

// Gathers the expanded nodes of a subtree, parents before children. The view, not the item, keeps
// this state, so it is lost when the subtree leaves the tree.
void collectExpanded(QTreeWidgetItem* n, std::vector<QTreeWidgetItem*>& out) {
  if (n->isExpanded()) out.push_back(n);
  for (int i = 0; i < n->childCount(); ++i) collectExpanded(n->child(i), out);
}

}  // namespace

// ---------------------------------------------------------------------------

TTreeNode::TTreeNode(std::string_view text) : QTreeWidgetItem(NodeType) { setText(0, sj::toQ(text)); }

// The type test is what makes the cast valid: an ordinary QTreeWidgetItem has no Data member.
TNodeData* NodeData(QTreeWidgetItem* node) {
  if (!node || node->type() != TTreeNode::NodeType) return nullptr;
  return static_cast<TTreeNode*>(node)->Data.get();
}

// The node's former block is destroyed by the assignment. With a null node the passed block is
// destroyed on return, as ownership has already come here.
void SetNodeData(TTreeNode* node, std::unique_ptr<TNodeData> data) {
  if (node) node->Data = std::move(data);
}

std::string NodeText(const QTreeWidgetItem* node) { return node ? sj::fromQ(node->text(0)) : std::string(); }

void SetNodeText(QTreeWidgetItem* node, std::string_view text) {
  if (node) node->setText(0, sj::toQ(text));
}

// --- walking ---------------------------------------------------------------

std::vector<QTreeWidgetItem*> TreeNodes(QTreeWidget* Tree) {
  // The list is a snapshot of plain pointers: it does not follow later moves, and entries dangle
  // once their nodes are freed.
  std::vector<QTreeWidgetItem*> out;
  if (!Tree) return out;
  for (QTreeWidgetItemIterator it(Tree); *it; ++it) out.push_back(*it);
  return out;
}

int TreeNodeCount(QTreeWidget* Tree) { return static_cast<int>(TreeNodes(Tree).size()); }

// Counts from the start of the tree, so the cost grows with the position; a node that is in no
// tree gives -1.
int TreeAbsoluteIndex(QTreeWidgetItem* Node) {
  if (!Node || !Node->treeWidget()) return -1;
  int i = 0;
  for (QTreeWidgetItemIterator it(Node->treeWidget()); *it; ++it, ++i)
    if (*it == Node) return i;
  return -1;
}

QTreeWidgetItem* TreeNodeAt(QTreeWidget* Tree, int Index) {
  if (!Tree || Index < 0) return nullptr;
  int i = 0;
  for (QTreeWidgetItemIterator it(Tree); *it; ++it, ++i)
    if (i == Index) return *it;
  return nullptr;
}

QTreeWidgetItem* TreeNextNode(QTreeWidgetItem* Node) {
  if (!Node) return nullptr;
  if (Node->childCount() > 0) return Node->child(0);
  // Without children, the next node is the next sibling of the nearest ancestor-or-self that has
  // one. From the last child of A this climbs to A and returns the node after A; at the end of the
  // tree the climb runs out and gives null.
  for (QTreeWidgetItem* n = Node; n; n = n->parent()) {
    QTreeWidgetItem* p = n->parent();
    if (p) {
      const int i = p->indexOfChild(n);
      if (i + 1 < p->childCount()) return p->child(i + 1);
    } else if (QTreeWidget* t = n->treeWidget()) {
      const int i = t->indexOfTopLevelItem(n);
      if (i + 1 < t->topLevelItemCount()) return t->topLevelItem(i + 1);
    }
  }
  return nullptr;
}

int TreeNodeLevel(const QTreeWidgetItem* Node) {
  // Starting at -1 makes a top-level node 0 and leaves -1 for null.
  int level = -1;
  for (const QTreeWidgetItem* p = Node; p; p = p->parent()) ++level;
  return level;
}

QTreeWidgetItem* TreeSelectedNode(QTreeWidget* Tree) {
  if (!Tree) return nullptr;
  // The current item may be unselected in Qt, so it counts only when it is also selected;
  // otherwise the first selected item is taken.
  if (QTreeWidgetItem* c = Tree->currentItem(); c && c->isSelected()) return c;
  const QList<QTreeWidgetItem*> sel = Tree->selectedItems();
  return sel.isEmpty() ? nullptr : sel.first();
}

bool TreeNodeMoveTo(QTreeWidgetItem* Node, QTreeWidgetItem* Target, TNodeAttachMode Mode) {
  // Inserting a node below itself would cut the subtree off from the tree, so this is refused
  // before anything is detached.
  if (!Node || !Target || inSubtree(Target, Node)) return false;
  QTreeWidget* tree = Node->treeWidget();
  if (!tree || Target->treeWidget() != tree) return false;
  // Must be read before takeOut, which makes the tree choose another current item.
  const bool wasCurrent = tree->currentItem() == Node;
  std::vector<QTreeWidgetItem*> expanded;
  collectExpanded(Node, expanded);
  takeOut(Node);
  QTreeWidgetItem* parent = Target->parent();
  auto insertAt = [&](QTreeWidgetItem* p, int index) {
    if (p) p->insertChild(index, Node);
    else tree->insertTopLevelItem(index, Node);
  };
  // Positions are looked up after Node has been taken out, so they need no correction. With
  // siblings A, B, C and A moved before C, C is by then at index 1, and inserting there gives B,
  // A, C.
  auto indexIn = [&](QTreeWidgetItem* p, QTreeWidgetItem* n) {
    return p ? p->indexOfChild(n) : tree->indexOfTopLevelItem(n);
  };
  auto countIn = [&](QTreeWidgetItem* p) { return p ? p->childCount() : tree->topLevelItemCount(); };
  switch (Mode) {
    // Appends as the last sibling of Target, not directly behind it.
    case naAdd: insertAt(parent, countIn(parent)); break;
    case naAddFirst: insertAt(parent, 0); break;
    case naAddChild: insertAt(Target, Target->childCount()); break;
    case naAddChildFirst: insertAt(Target, 0); break;
    case naInsert: insertAt(parent, indexIn(parent, Target)); break;
  }
  // Expanding works only on items that are in a tree, hence after the insertion.
  for (QTreeWidgetItem* n : expanded) n->setExpanded(true);
  if (wasCurrent) {
    tree->setCurrentItem(Node);
    Node->setSelected(true);
  }
  return true;
}

// --- building, searching, freeing ------------------------------------------

void TreeFromMarkedLines(const std::vector<std::string>& Lines, QTreeWidget* Tree) {
  if (!Tree) return;
  // Frees the old nodes and their blocks before the first new node is added.
  TreeClearFree(Tree);
  NoUpdates quiet(Tree);
  QTreeWidgetItem* top = nullptr;
  for (const std::string& line : Lines) {
    std::string text;
    if (isMarked(line, text)) {
      top = new TTreeNode(text);
      Tree->addTopLevelItem(top);
    } else if (!top) {
      top = new TTreeNode(line);
      Tree->addTopLevelItem(top);
    } else {
      top->addChild(new TTreeNode(line));
    }
  }
}

int TreeFindText(QTreeWidget* Tree, int Start, std::string_view Text, int Exact) {
  const std::vector<QTreeWidgetItem*> nodes = TreeNodes(Tree);
  // A negative Start would become a huge index in the cast below, so it is raised to 0. Any Exact
  // value other than 1 means a partial match.
  if (Start < 0) Start = 0;
  for (size_t i = static_cast<size_t>(Start); i < nodes.size(); ++i) {
    const std::string t = NodeText(nodes[i]);
    if (Exact == 1 ? t == Text : CountSubstr(Text, t) > 0) return static_cast<int>(i);
  }
  return -1;
}

bool TreeClearing(const QTreeWidget* Tree) { return Tree && Tree->property(kClearingProperty).toBool(); }

void TreeClearFree(QTreeWidget* Tree) {
  if (!Tree) return;
  NoUpdates quiet(Tree);
  // Set before the blocks go: clear() can raise selection events while nodes still exist but their
  // data is already gone.
  Clearing on(Tree);
  for (QTreeWidgetItem* n : TreeNodes(Tree))
    if (n->type() == TTreeNode::NodeType) static_cast<TTreeNode*>(n)->Data.reset();
  Tree->clear();
}

// Frees the subtree from the bottom up. Deleting a child removes it from its parent, which lowers
// childCount and ends the loop. Node and all pointers into its subtree are invalid afterwards.
void TreeNodeFreeAll(QTreeWidgetItem* Node) {
  if (!Node) return;
  Clearing on(Node->treeWidget());
  while (Node->childCount() > 0) TreeNodeFreeAll(Node->child(Node->childCount() - 1));
  if (Node->type() == TTreeNode::NodeType) static_cast<TTreeNode*>(Node)->Data.reset();
  delete Node;  // also takes it out of its tree
}

// Children are not spared: a node that has any goes to TreeNodeFreeAll with its whole subtree. To
// keep them, use TreeNodeDeleteKeepChildren.
void TreeNodeFree(QTreeWidgetItem* Node) {
  if (!Node) return;
  if (Node->childCount() > 0) {
    TreeNodeFreeAll(Node);
    return;
  }
  Clearing on(Node->treeWidget());
  if (Node->type() == TTreeNode::NodeType) static_cast<TTreeNode*>(Node)->Data.reset();
  delete Node;
}

void TreeNodeDeleteKeepChildren(QTreeWidget* Tree, QTreeWidgetItem* Node) {
  // Top-level nodes are refused, so the children always have a parent to move up to.
  if (!Tree || !Node || !Node->parent() || Node->treeWidget() != Tree) return;
  Clearing on(Tree);
  // Taken before the moves as a position, not a pointer, because the selected node may be the one
  // deleted. With nothing selected it is -1, and TreeNodeAt then gives null.
  const int selIndex = TreeAbsoluteIndex(TreeSelectedNode(Tree));
  const int level = TreeNodeLevel(Node);
  // While Node has children, the next node in tree order is its first child. Each is put directly
  // before Node with its own subtree, so for children a and c the order becomes a, c, Node. The
  // loop ends when the next node is no deeper than Node.
  for (QTreeWidgetItem* next = TreeNextNode(Node); next && TreeNodeLevel(next) > level; next = TreeNextNode(Node))
    TreeNodeMoveTo(next, Node, naInsert);
  TreeNodeFree(Node);
  // If Node was selected at index 3, its first child now stands at 3 and is selected. When the
  // tree has become too short for the index, nothing is selected here.
  if (QTreeWidgetItem* s = TreeNodeAt(Tree, selIndex)) {
    Tree->setCurrentItem(s);
    s->setSelected(true);
  }
}

void TreeFullExpand(QTreeWidget* Tree) {
  if (!Tree) return;
  NoUpdates quiet(Tree);
  Tree->expandAll();
}

// --- drag and drop -----------------------------------------------------------

int TreeHitZone(QTreeWidget* Tree, int X, int Y) {
  if (!Tree) return 0;
  QTreeWidgetItem* item = Tree->itemAt(X, Y);
  if (!item) {
    // Below the last shown node (or an empty tree).
    QTreeWidgetItem* last = Tree->topLevelItemCount() ? Tree->topLevelItem(Tree->topLevelItemCount() - 1) : nullptr;
    while (last && last->isExpanded() && last->childCount() > 0) last = last->child(last->childCount() - 1);
    // An empty tree gets -1, so every Y from 0 down counts as below the last node.
    const int bottom = last ? Tree->visualItemRect(last).bottom() : -1;
    return Y > bottom ? 2 : 0;
  }
  const QRect r = Tree->visualItemRect(item);
  if (X < r.left()) return 4;
  // The label width is estimated from the tree's font plus a small margin, with the icon and its
  // gap added below. It is tested before the right-hand band, so a label long enough to reach that
  // band still gives 1.
  int label = QFontMetrics(Tree->font()).horizontalAdvance(item->text(0)) + 6;
  if (!item->icon(0).isNull()) label += Tree->iconSize().width() + 4;
  if (X < r.left() + label) return 1;
  const int fromRight = Tree->viewport()->width() - X;
  // Both limits are exclusive: in a viewport 300 wide, X from 201 to 269 gives zone 3.
  if (fromRight > 30 && fromRight < 100 && Y > 2) return 3;
  return 0;
}

// A tree on which the property was never set reads as 0, the same as not latched.
int TreeDragZone(const QTreeWidget* Tree) { return Tree ? Tree->property(kDragZoneProperty).toInt() : 0; }

void TreeDragZoneSet(QTreeWidget* Tree, int Zone) {
  if (Tree) Tree->setProperty(kDragZoneProperty, Zone);
}

void TreeDragOverCheck(QTreeWidget* Tree, QObject* Source, int X, int Y, bool& Accept) {
  auto* src = qobject_cast<QTreeWidget*>(Source);
  Accept = Tree && src && TreeSelectedNode(src);
  if (!Accept) return;
  // Once latched, the zone stays while the pointer moves on to other places. A hit of 0 latches
  // nothing, so the next drag-over tests again.
  if (TreeDragZone(Tree) == 0) TreeDragZoneSet(Tree, TreeHitZone(Tree, X, Y));
  switch (TreeDragZone(Tree)) {
    case 0: TreeCutClear(Tree); break;
    case 1: Tree->setAllColumnsShowFocus(false); break;
    // A drag that began on the indent marks nodes instead of moving them: each node passed over
    // gets the cut mark, and a drop is refused.
    case 4:
      if (QTreeWidgetItem* n = Tree->itemAt(X, Y)) {
        Clearing on(Tree);
        TreeNodeSetCut(n, true);
      }
      Accept = false;
      break;
    default: break;
  }
}

QTreeWidgetItem* TreeDropTarget(QTreeWidget* Tree, QTreeWidgetItem* Node, TNodeAttachMode& Attach, int Mode) {
  if (!Tree) return nullptr;
  QTreeWidgetItem* first = Tree->topLevelItemCount() ? Tree->topLevelItem(0) : nullptr;
  // A drop on empty space, or in Mode 0 on the very first node, appends to the first top-level
  // node's children. In an empty tree the result is null.
  if (!Node || (Node == first && Mode == 0)) {
    Attach = naAddChild;
    return first;
  }
  Attach = naInsert;
  // Finds the node to insert before so that the moved one lands after Node. If Node has children,
  // its next sibling is used, since the next node in tree order would be inside Node.
  auto following = [&]() -> QTreeWidgetItem* {
    if (Node->childCount() == 0) return TreeNextNode(Node);
    QTreeWidgetItem* p = Node->parent();
    const int i = p ? p->indexOfChild(Node) : Tree->indexOfTopLevelItem(Node);
    const int n = p ? p->childCount() : Tree->topLevelItemCount();
    return i + 1 < n ? (p ? p->child(i + 1) : Tree->topLevelItem(i + 1)) : nullptr;
  };
  QTreeWidgetItem* target;
  // Equal indexes mean a drop on the selected node itself; the target is then that node, and
  // TreeDragDropMove leaves it in place. For childless siblings A, B, C, dragging C onto A gives
  // C, A, B, and dragging A onto B inserts before C, giving B, A, C.
  if (Mode == 0 && TreeAbsoluteIndex(TreeSelectedNode(Tree)) >= TreeAbsoluteIndex(Node)) target = Node;  // moving up
  else target = following();
  // Nothing follows to insert before, so the node is appended as the last sibling of Node.
  if (!target) {
    target = Node;
    Attach = naAdd;
  }
  return target;
}

QTreeWidgetItem* TreeDropTargetAt(QTreeWidget* Tree, int X, int Y, int Mode, TNodeAttachMode& Attach) {
  if (!Tree) return nullptr;
  return TreeDropTarget(Tree, Tree->itemAt(X, Y), Attach, Mode);
}

void TreeDragDropMove(QTreeWidget* Tree, int X, int Y) {
  QTreeWidgetItem* sel = TreeSelectedNode(Tree);
  if (!sel) return;
  NoUpdates quiet(Tree);
  TreeDragZoneSet(Tree, 0);
  TNodeAttachMode attach = naInsert;
  QTreeWidgetItem* target = TreeDropTargetAt(Tree, X, Y, 0, attach);
  if (target && target != sel) TreeNodeMoveTo(sel, target, attach);
  // Marks are dropped even when the node stayed where it was.
  TreeCutClear(Tree);
}

// --- blocks and counts -------------------------------------------------------

int TreeLevel1Ranges(QTreeWidget* Tree, std::vector<TLevel1Range>& Ranges, int Max) {
  Ranges.assign(static_cast<size_t>(std::max(0, Max + 1)), TLevel1Range{});
  const std::vector<QTreeWidgetItem*> nodes = TreeNodes(Tree);
  int count = 0;
  // Index 0 is always a top-level node, so the search for level 1 can start at 1.
  for (size_t i = 1; i < nodes.size() && count < Max + 1; ++i)
    if (TreeNodeLevel(nodes[i]) == 1) Ranges[static_cast<size_t>(count++)].First = static_cast<int>(i);
  if (count == 0) return 0;
  // A block ends just before the next one starts, and the last runs to the end of the tree. For
  // root, a, a1, b the ranges are 1 to 2 and 3 to 3.
  for (int k = 0; k + 1 < count; ++k) Ranges[static_cast<size_t>(k)].Last = Ranges[static_cast<size_t>(k + 1)].First - 1;
  Ranges[static_cast<size_t>(count - 1)].Last = static_cast<int>(nodes.size()) - 1;
  return count;
}

bool TreeNodeCut(const QTreeWidgetItem* Node) { return Node && Node->data(0, kCutRole).toBool(); }

void TreeNodeSetCut(QTreeWidgetItem* Node, bool Cut) {
  // An unchanged mark returns early, which avoids a needless item change event and leaves the text
  // colour alone.
  if (!Node || TreeNodeCut(Node) == Cut) return;
  Node->setData(0, kCutRole, Cut);
  if (Cut) Node->setForeground(0, QColor(Qt::gray));
  else Node->setData(0, Qt::ForegroundRole, QVariant());
}

int TreeCutCount(QTreeWidget* Tree) {
  int n = 0;
  for (QTreeWidgetItem* i : TreeNodes(Tree)) n += TreeNodeCut(i);
  return n;
}

int TreeLastCutIndex(QTreeWidget* Tree) {
  const std::vector<QTreeWidgetItem*> nodes = TreeNodes(Tree);
  // The decrement inside the test lets the unsigned index run down to 0 without wrapping. A mark
  // at index 4 returns 5, which keeps 0 free for "none".
  for (size_t i = nodes.size(); i-- > 0;)
    if (TreeNodeCut(nodes[i])) return static_cast<int>(i) + 1;
  return 0;
}

void TreeCutClear(QTreeWidget* Tree) {
  for (QTreeWidgetItem* i : TreeNodes(Tree)) TreeNodeSetCut(i, false);
}

void TreeCutToggleRect(QTreeWidget* Tree, const QRect& Rect) {
  if (!Tree) return;
  Clearing on(Tree);
  // A rectangle dragged upwards or to the left has negative sizes; normalizing makes topLeft the
  // real start.
  const QRect r = Rect.normalized();
  QTreeWidgetItem* from = Tree->itemAt(r.topLeft());
  if (!from) return;
  QTreeWidgetItem* to = Tree->itemAt(QPoint(r.x() + r.width(), r.y() + r.height()));
  const std::vector<QTreeWidgetItem*> nodes = TreeNodes(Tree);
  const int a = TreeAbsoluteIndex(from);
  // The end node's descendants are included even when collapsed: if it is at index 5 and has two
  // childless children, toggling runs to 7. No node under the lower corner means up to the end of
  // the tree.
  const int b = to ? TreeAbsoluteIndex(lastDescendant(to)) : static_cast<int>(nodes.size()) - 1;
  for (int i = a; i <= b && i < static_cast<int>(nodes.size()); ++i)
    TreeNodeSetCut(nodes[static_cast<size_t>(i)], !TreeNodeCut(nodes[static_cast<size_t>(i)]));
}

int TreeParentCount(QTreeWidget* Tree, int Level) {
  const std::vector<QTreeWidgetItem*> nodes = TreeNodes(Tree);
  int n = 0;
  // The first node of the tree is left out of the count, even when it has children.
  for (size_t i = 1; i < nodes.size(); ++i) n += nodes[i]->childCount() > 0 && TreeNodeLevel(nodes[i]) <= Level;
  return n;
}

// Works from Node alone, which is why the recursion can pass a null tree. Node itself is not
// counted.
int TreeDescendantCount(QTreeWidget*, QTreeWidgetItem* Node) {
  if (!Node) return 0;
  int n = 0;
  for (int i = 0; i < Node->childCount(); ++i) n += 1 + TreeDescendantCount(nullptr, Node->child(i));
  return n;
}

// Index is the position among siblings, the result an absolute index. Several parents can have a
// child at that position; the first in tree order wins. For root, a with x and y, b with z, level
// 2 and index 1 find y, at 3.
int TreeFindLevelIndex(QTreeWidget* Tree, int Level, int Index) {
  const std::vector<QTreeWidgetItem*> nodes = TreeNodes(Tree);
  for (size_t i = 0; i < nodes.size(); ++i) {
    QTreeWidgetItem* n = nodes[i];
    if (TreeNodeLevel(n) != Level) continue;
    const int sib = n->parent() ? n->parent()->indexOfChild(n) : Tree->indexOfTopLevelItem(n);
    if (sib == Index) return static_cast<int>(i);
  }
  return -1;
}
