// Tree helpers of the menu trees: building a tree from marked lines, search,
// freeing nodes with their data blocks, deleting a node while keeping its
// children, cut marks for block operations and moving nodes by drag and drop
// with hit zones. Trees are QTreeWidgets; nodes made here are TTreeNodes,
// which own their data block. Node texts are CP932 at this interface.
//
// Nodes are counted in tree order (a node, then its children), from 0, over
// the whole tree whether expanded or not; top-level nodes have level 0.
#pragma once
#include <QRect>
#include <QTreeWidgetItem>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QTreeWidget;

// The data block of a node; the screens' node records derive from it.
class TNodeData {
 public:
  virtual ~TNodeData() = default;
};

// A node that owns its data block: freeing the node frees the block.
class TTreeNode : public QTreeWidgetItem {
 public:
  static constexpr int NodeType = QTreeWidgetItem::UserType + 106;
  explicit TTreeNode(std::string_view text = {});
  std::unique_ptr<TNodeData> Data;
};

// The data block of any node (null for nodes that are no TTreeNode).
TNodeData* NodeData(QTreeWidgetItem* node);
void SetNodeData(TTreeNode* node, std::unique_ptr<TNodeData> data);
std::string NodeText(const QTreeWidgetItem* node);
void SetNodeText(QTreeWidgetItem* node, std::string_view text);

// On while these routines free, delete or re-mark nodes of Tree: the tree's
// handlers ignore its selection and deletion events meanwhile. Each tree
// holds its own (a property of the widget); false for null.
bool TreeClearing(const QTreeWidget* Tree);

// Where a moved node goes relative to the target node.
enum TNodeAttachMode { naAdd, naAddFirst, naAddChild, naAddChildFirst, naInsert };

// --- walking ---------------------------------------------------------------
std::vector<QTreeWidgetItem*> TreeNodes(QTreeWidget* Tree);  // every node in tree order
int TreeNodeCount(QTreeWidget* Tree);
int TreeAbsoluteIndex(QTreeWidgetItem* Node);  // -1 for null
QTreeWidgetItem* TreeNodeAt(QTreeWidget* Tree, int Index);  // null outside
QTreeWidgetItem* TreeNextNode(QTreeWidgetItem* Node);       // the next node in tree order
int TreeNodeLevel(const QTreeWidgetItem* Node);
QTreeWidgetItem* TreeSelectedNode(QTreeWidget* Tree);
// Moves Node (with its subtree) as the class library's MoveTo did; nothing
// when Target is Node itself or lies inside Node's subtree.
bool TreeNodeMoveTo(QTreeWidgetItem* Node, QTreeWidgetItem* Target, TNodeAttachMode Mode);

// --- building, searching, freeing ------------------------------------------
// A line beginning with "*" or "＊" becomes a top-level node without the mark;
// any other line a child of the last top-level node (or top-level when there
// is none yet). The tree is cleared first.
void TreeFromMarkedLines(const std::vector<std::string>& Lines, QTreeWidget* Tree);
// From index Start on, the first node whose text equals Text (Exact = 1) or
// contains it; -1 when none or Start is past the last node.
int TreeFindText(QTreeWidget* Tree, int Start, std::string_view Text, int Exact);
void TreeClearFree(QTreeWidget* Tree);
void TreeNodeFreeAll(QTreeWidgetItem* Node);
void TreeNodeFree(QTreeWidgetItem* Node);
// A node below the top level is deleted and its descendants take its place,
// in their order; the node at the selected node's index is selected after.
void TreeNodeDeleteKeepChildren(QTreeWidget* Tree, QTreeWidgetItem* Node);
void TreeFullExpand(QTreeWidget* Tree);

// --- drag and drop -----------------------------------------------------------
// 1 on a node's icon or text, 2 below the last node, 3 right of a node in the
// band 30 to 100 pixels left of the right edge, 4 on the indent or the expand
// button, 0 elsewhere. X, Y are viewport coordinates.
int TreeHitZone(QTreeWidget* Tree, int X, int Y);
// The hit zone latched at the first drag-over of a drag on Tree (each tree
// holds its own); 0 = not latched. The drop lets it go; a screen whose drag
// ends otherwise sets it to 0.
int TreeDragZone(const QTreeWidget* Tree);
void TreeDragZoneSet(QTreeWidget* Tree, int Zone);
void TreeDragOverCheck(QTreeWidget* Tree, QObject* Source, int X, int Y, bool& Accept);
QTreeWidgetItem* TreeDropTarget(QTreeWidget* Tree, QTreeWidgetItem* Node, TNodeAttachMode& Attach, int Mode);
QTreeWidgetItem* TreeDropTargetAt(QTreeWidget* Tree, int X, int Y, int Mode, TNodeAttachMode& Attach);
// Moves the selected node to the drop target at X, Y and clears every cut mark.
void TreeDragDropMove(QTreeWidget* Tree, int X, int Y);

// --- blocks and counts -------------------------------------------------------
struct TLevel1Range {
  int First = 0;
  int Last = 0;
  bool operator==(const TLevel1Range&) const = default;
};
// The blocks of the level-1 nodes (at most Max + 1); Ranges gets Max + 1 records.
int TreeLevel1Ranges(QTreeWidget* Tree, std::vector<TLevel1Range>& Ranges, int Max);
bool TreeNodeCut(const QTreeWidgetItem* Node);
void TreeNodeSetCut(QTreeWidgetItem* Node, bool Cut);  // shown greyed
int TreeCutCount(QTreeWidget* Tree);
int TreeLastCutIndex(QTreeWidget* Tree);  // 1-based; 0 when none
void TreeCutClear(QTreeWidget* Tree);
void TreeCutToggleRect(QTreeWidget* Tree, const QRect& Rect);
int TreeParentCount(QTreeWidget* Tree, int Level);
int TreeDescendantCount(QTreeWidget* Tree, QTreeWidgetItem* Node);
int TreeFindLevelIndex(QTreeWidget* Tree, int Level, int Index);
