/*
 * Checks a menu tree held in memory: nodes put in as first child, last child or before a sibling
 * must be listed, counted and indexed in one pre-order, and deleting a node has to keep the count
 * and the selection right.
 */
#include <gtest/gtest.h>

#include "core/menus/KonTree.h"
#include "tests/common/MenuTreeTools.h"

using namespace testtools;

namespace {

TEST(KonTree, NodesInPreOrder) {
  KonTree t;
  EXPECT_EQ(t.First(), nullptr);
  EXPECT_EQ(t.NodeAt(0), nullptr);
  KonTreeNode* root = treeRoot(t, "r");
  KonTreeNode* a = treeGroup(t, root, "a");
  KonTreeNode* b = treeGroup(t, root, "b");
  KonTreeNode* a1 = treeFood(t, a, "a1", 1, "1");
  KonTreeNode* first = t.AddChildFirst(a, KonNodeKind::Food, "a0", TNodeDataRec{});
  KonTreeNode* before = t.InsertBefore(b, KonNodeKind::Group, "ab", TNodeDataRec{});
  KonTreeNode* second = t.AddChild(nullptr, KonNodeKind::Root, "r2", TNodeDataRec{});
  // A parent stands before its children, so a0, put in first under a, comes ahead of a1, ab ahead
  // of b, and the second root after the whole branch of r.
  const std::vector<KonTreeNode*> want = {root, a, first, a1, before, b, second};
  EXPECT_EQ(t.Nodes(), want);
  EXPECT_EQ(t.Count(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(t.NodeAt(i), want[static_cast<std::size_t>(i)]);
    EXPECT_EQ(t.AbsoluteIndex(want[static_cast<std::size_t>(i)]), i);
  }
  EXPECT_EQ(t.NodeAt(7), nullptr);
  EXPECT_EQ(a1->Level(), 2);
  EXPECT_EQ(a1->Row(), 1);
  EXPECT_EQ(before->Row(), 1);
  EXPECT_EQ(second->Row(), 1);
  EXPECT_EQ(t.TopCount(), 2);
  EXPECT_TRUE(before->IsGroup());  // an empty group is still a group
  EXPECT_FALSE(a1->IsGroup());

  // Deleting a node takes its sub-tree and a selection inside it.
  t.Select(a1);
  t.Delete(a);
  EXPECT_EQ(t.Selected(), nullptr);
  // Of the seven nodes a went with a0 and a1, which leaves r, ab, b and r2.
  EXPECT_EQ(t.Count(), 4);
  KonTree other;
  KonTreeNode* foreign = treeRoot(other, "x");
  t.Delete(foreign);  // not this tree's: nothing happens
  EXPECT_EQ(other.Count(), 1);
  t.Clear();
  EXPECT_TRUE(t.Empty());
}

}  // namespace
