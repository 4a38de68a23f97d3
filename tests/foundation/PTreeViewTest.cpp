// The tree helpers on a real tree: building from marked lines, freeing data
// blocks, deleting while keeping children, drops up and down, hit zones,
// cut marks and counts.
#include "foundation/grid/PTreeView.h"
#include "foundation/text/QtSjis.h"

#include <QApplication>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

struct Counted : TNodeData {
  static inline int alive = 0;
  Counted() { ++alive; }
  ~Counted() override { --alive; }
};

std::vector<std::string> shape(QTreeWidget* t) {
  std::vector<std::string> out;
  for (QTreeWidgetItem* n : TreeNodes(t)) out.push_back(std::string(static_cast<size_t>(TreeNodeLevel(n)), '.') + NodeText(n));
  return out;
}

struct Tree {
  QWidget window;
  QTreeWidget* t;
  Tree() {
    t = new QTreeWidget(&window);
    t->setHeaderHidden(true);
    t->setGeometry(0, 0, 300, 400);
    window.resize(320, 420);
    window.show();
  }
  void build(const std::vector<std::string>& lines) {
    TreeFromMarkedLines(lines, t);
    for (QTreeWidgetItem* n : TreeNodes(t)) SetNodeData(static_cast<TTreeNode*>(n), std::make_unique<Counted>());
    TreeFullExpand(t);
  }
  QPoint at(QTreeWidgetItem* n) const { return t->visualItemRect(n).center(); }
  void select(QTreeWidgetItem* n) const {
    t->setCurrentItem(n);
    n->setSelected(true);
  }
};

TEST(TreeView, BuildsFromMarkedLines) {
  Tree w;
  w.build({"＊主食", "ご飯", "*汁物", "みそ汁"});
  EXPECT_EQ(shape(w.t), (std::vector<std::string>{"主食", ".ご飯", "汁物", ".みそ汁"}));
  EXPECT_EQ(Counted::alive, 4);
  // Lines before the first mark: the first is a top-level node and takes the next.
  w.build({"単品", "付け合わせ", "*主菜"});
  EXPECT_EQ(shape(w.t), (std::vector<std::string>{"単品", ".付け合わせ", "主菜"}));
  EXPECT_EQ(Counted::alive, 3);  // the old blocks were freed with their nodes
  TreeClearFree(w.t);
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_EQ(TreeNodeCount(w.t), 0);
}

TEST(TreeView, FindsTextFromAnIndex) {
  Tree w;
  w.build({"*主食", "ご飯", "ご飯大盛", "*汁物", "みそ汁"});
  EXPECT_EQ(TreeFindText(w.t, 0, "ご飯", 1), 1);
  EXPECT_EQ(TreeFindText(w.t, 2, "ご飯", 1), -1);
  EXPECT_EQ(TreeFindText(w.t, 2, "ご飯", 0), 2);  // contains
  EXPECT_EQ(TreeFindText(w.t, 0, "汁", 0), 3);
  EXPECT_EQ(TreeFindText(w.t, 9, "汁", 0), -1);
  EXPECT_EQ(TreeFindText(w.t, 0, "\x8F\xBF", 0), -1);  // not a match across a character boundary
}

TEST(TreeView, DeleteKeepsTheChildrenInPlace) {
  Tree w;
  w.build({"*献立", "主菜", "鶏肉", "たまねぎ", "汁物", "みそ"});
  // Make 主菜 the parent of 鶏肉 and たまねぎ, 汁物 of みそ: a root with two level-1 nodes.
  QTreeWidgetItem* root = w.t->topLevelItem(0);
  QTreeWidgetItem* main = root->child(0);
  TreeNodeMoveTo(root->child(1), main, naAddChild);
  TreeNodeMoveTo(root->child(1), main, naAddChild);
  TreeNodeMoveTo(root->child(2), root->child(1), naAddChild);
  TreeFullExpand(w.t);
  EXPECT_EQ(shape(w.t), (std::vector<std::string>{"献立", ".主菜", "..鶏肉", "..たまねぎ", ".汁物", "..みそ"}));

  std::vector<TLevel1Range> ranges;
  EXPECT_EQ(TreeLevel1Ranges(w.t, ranges, 5), 2);
  ASSERT_EQ(ranges.size(), 6u);
  EXPECT_EQ(ranges[0], (TLevel1Range{1, 3}));
  EXPECT_EQ(ranges[1], (TLevel1Range{4, 5}));
  EXPECT_EQ(ranges[2], (TLevel1Range{0, 0}));
  EXPECT_EQ(TreeLevel1Ranges(w.t, ranges, 0), 1);  // at most Max + 1 blocks
  EXPECT_EQ(ranges[0], (TLevel1Range{1, 5}));
  EXPECT_EQ(TreeParentCount(w.t, 1), 2);
  EXPECT_EQ(TreeDescendantCount(w.t, root), 5);
  EXPECT_EQ(TreeDescendantCount(w.t, main), 2);
  EXPECT_EQ(TreeFindLevelIndex(w.t, 1, 1), 4);
  EXPECT_EQ(TreeFindLevelIndex(w.t, 2, 1), 3);
  EXPECT_EQ(TreeFindLevelIndex(w.t, 3, 0), -1);

  w.select(TreeNodeAt(w.t, 4));
  bool clearingSeen = false;
  QObject::connect(w.t, &QTreeWidget::currentItemChanged, [&] { clearingSeen = clearingSeen || TreeClearing(w.t); });
  const int before = Counted::alive;
  TreeNodeDeleteKeepChildren(w.t, main);
  EXPECT_EQ(shape(w.t), (std::vector<std::string>{"献立", ".鶏肉", ".たまねぎ", ".汁物", "..みそ"}));
  EXPECT_EQ(Counted::alive, before - 1);  // only the deleted node's block
  EXPECT_FALSE(TreeClearing(w.t));
  EXPECT_EQ(TreeAbsoluteIndex(TreeSelectedNode(w.t)), 4);  // the node now at the old index
  TreeNodeDeleteKeepChildren(w.t, root);  // top level: left alone
  EXPECT_EQ(TreeNodeCount(w.t), 5);
  TreeNodeFree(TreeNodeAt(w.t, 3));  // with its child
  EXPECT_EQ(shape(w.t), (std::vector<std::string>{"献立", ".鶏肉", ".たまねぎ"}));
  EXPECT_EQ(Counted::alive, 3);
  TreeNodeFree(nullptr);
  TreeNodeFreeAll(nullptr);
  (void)clearingSeen;
}

TEST(TreeView, DropTargetsMovingUpAndDown) {
  Tree w;
  w.build({"*A", "a1", "a2", "*B", "b1", "*C"});
  QTreeWidgetItem* A = w.t->topLevelItem(0);
  QTreeWidgetItem* B = w.t->topLevelItem(1);
  QTreeWidgetItem* C = w.t->topLevelItem(2);
  QTreeWidgetItem* a2 = A->child(1);
  TNodeAttachMode attach = naAdd;

  // Moving up (the selected node after the target): before the target.
  w.select(C);
  EXPECT_EQ(TreeDropTarget(w.t, B, attach, 0), B);
  EXPECT_EQ(attach, naInsert);
  // Moving down: after the target; past a node with children, after its block.
  w.select(A->child(0));
  EXPECT_EQ(TreeDropTarget(w.t, a2, attach, 0), B);
  EXPECT_EQ(attach, naInsert);
  EXPECT_EQ(TreeDropTarget(w.t, B, attach, 0), C);
  EXPECT_EQ(TreeDropTarget(w.t, B, attach, 1), C);
  EXPECT_EQ(TreeDropTarget(w.t, a2, attach, 1), B);
  // Nothing follows: after the node as the last sibling.
  EXPECT_EQ(TreeDropTarget(w.t, C, attach, 1), C);
  EXPECT_EQ(attach, naAdd);
  // The first node in mode 0, or no node: into the first node.
  EXPECT_EQ(TreeDropTarget(w.t, A, attach, 0), A);
  EXPECT_EQ(attach, naAddChild);
  EXPECT_EQ(TreeDropTarget(w.t, nullptr, attach, 1), A);
  EXPECT_EQ(attach, naAddChild);
  EXPECT_EQ(TreeDropTarget(w.t, A, attach, 1), B);  // mode 1: the first node is a target too
  EXPECT_EQ(attach, naInsert);

  // Real drops at the nodes' places.
  w.select(C);
  TreeDragZoneSet(w.t, 3);
  TreeNodeSetCut(a2, true);
  TreeDragDropMove(w.t, w.at(B).x(), w.at(B).y());  // up: C before B
  EXPECT_EQ(shape(w.t), (std::vector<std::string>{"A", ".a1", ".a2", "C", "B", ".b1"}));
  EXPECT_EQ(TreeDragZone(w.t), 0);
  EXPECT_EQ(TreeCutCount(w.t), 0);
  EXPECT_EQ(w.t->currentItem(), C);
  w.select(a2);
  TreeDragDropMove(w.t, w.at(C).x(), w.at(C).y());  // down: a2 after C
  EXPECT_EQ(shape(w.t), (std::vector<std::string>{"A", ".a1", "C", "a2", "B", ".b1"}));
  w.select(A);
  TreeDragDropMove(w.t, w.at(A->child(0)).x(), w.at(A->child(0)).y());  // onto its own child: stays
  EXPECT_EQ(shape(w.t), (std::vector<std::string>{"A", ".a1", "C", "a2", "B", ".b1"}));
  w.select(B->child(0));
  TreeDragDropMove(w.t, w.at(A).x(), w.at(A).y());  // onto the first node: becomes its child
  EXPECT_EQ(shape(w.t), (std::vector<std::string>{"A", ".a1", ".b1", "C", "a2", "B"}));
  EXPECT_EQ(Counted::alive, 6);
}

TEST(TreeView, HitZonesAndDragOver) {
  Tree w;
  w.build({"*主食", "ご飯", "*汁物"});
  QTreeWidgetItem* rice = w.t->topLevelItem(0)->child(0);
  const QRect r = w.t->visualItemRect(rice);
  EXPECT_EQ(TreeHitZone(w.t, r.left() + 3, r.center().y()), 1);  // on the text
  EXPECT_EQ(TreeHitZone(w.t, r.left() - 5, r.center().y()), 4);  // on the indent
  EXPECT_EQ(TreeHitZone(w.t, 10, 390), 2);                        // below the nodes
  const int vw = w.t->viewport()->width();
  EXPECT_EQ(TreeHitZone(w.t, vw - 50, r.center().y()), 3);
  EXPECT_EQ(TreeHitZone(w.t, vw - 10, r.center().y()), 0);

  bool accept = false;
  TreeDragZoneSet(w.t, 0);
  TreeDragOverCheck(w.t, w.t, r.left() - 5, r.center().y(), accept);  // no node selected in the source
  EXPECT_FALSE(accept);
  EXPECT_EQ(TreeDragZone(w.t), 0);
  w.select(w.t->topLevelItem(1));
  TreeDragOverCheck(w.t, w.t, r.left() - 5, r.center().y(), accept);  // zone 4: marked, refused
  EXPECT_FALSE(accept);
  EXPECT_EQ(TreeDragZone(w.t), 4);
  EXPECT_TRUE(TreeNodeCut(rice));
  EXPECT_EQ(rice->foreground(0).color(), QColor(Qt::gray));
  TreeDragOverCheck(w.t, w.t, r.left() + 3, r.center().y(), accept);  // still zone 4: latched
  EXPECT_FALSE(accept);
  TreeDragZoneSet(w.t, 0);
  TreeDragOverCheck(w.t, w.t, vw - 10, r.center().y(), accept);  // zone 0: marks cleared
  EXPECT_TRUE(accept);
  EXPECT_EQ(TreeCutCount(w.t), 0);
  TreeDragOverCheck(w.t, &w.window, 0, 0, accept);
  EXPECT_FALSE(accept);
}

TEST(TreeView, CutMarksByRectangle) {
  Tree w;
  w.build({"*A", "a1", "a2", "*B", "b1", "*C", "c1"});
  QTreeWidgetItem* A = w.t->topLevelItem(0);
  QTreeWidgetItem* B = w.t->topLevelItem(1);
  // From a1 to B: B's block (b1) is included.
  const QRect band(w.at(A->child(0)), w.at(B));
  TreeCutToggleRect(w.t, band);
  EXPECT_EQ(TreeCutCount(w.t), 4);  // a1 a2 B b1
  EXPECT_EQ(TreeLastCutIndex(w.t), 5);
  EXPECT_FALSE(TreeClearing(w.t));
  TreeCutToggleRect(w.t, band);  // toggled back
  EXPECT_EQ(TreeCutCount(w.t), 0);
  EXPECT_EQ(TreeLastCutIndex(w.t), 0);
  // No node at the bottom corner: to the last node.
  TreeCutToggleRect(w.t, QRect(w.at(B), QPoint(w.at(B).x(), 395)));
  EXPECT_EQ(TreeCutCount(w.t), 4);  // B b1 C c1
  TreeCutClear(w.t);
  EXPECT_EQ(TreeCutCount(w.t), 0);
  EXPECT_FALSE(B->foreground(0).color() == QColor(Qt::gray));
}

}  // namespace
