// A menu's lines and structure memo built into a menu tree, or into only the
// shape of that tree (its nodes' parents, captions and marks).
#include "core/menus/KonZaiLine.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/menus/KonTree.h"
#include "core/menus/KonZaiLineMemo.h"

using zailine::MemoGroup;
using zailine::memoGroups;

namespace {

// Where KonTreeBuild puts the nodes it makes: a real tree, or only its shape.
// Each gives a handle for a node (none(): no node), the first top-level
// node, a node's parent, and adds the menu's root, a group or a food as the
// last child of a parent.
struct TreeNodes {
  using Node = KonTreeNode*;
  KonTree& tree;
  static Node none() { return nullptr; }
  Node first() const { return tree.First(); }
  static Node parentOf(Node n) { return n->Parent(); }
  Node addRoot(Node host, const TcKon& k, int base) {
    TNodeDataRec d;
    d.Line.Name = k.KonName;
    d.Line.MJNO = static_cast<std::int16_t>(base - 99);
    // Under a host tree the menu is one of its dishes.
    return tree.AddChild(host, host ? KonNodeKind::Group : KonNodeKind::Root, k.KonName, d);
  }
  Node addGroup(Node parent, const MemoGroup& g) {
    TNodeDataRec d;
    d.Line.Name = g.name;
    d.Line.MJNO = static_cast<std::int16_t>(g.code);
    if (g.flagged) d.Line.F1 = "1";
    return tree.AddChild(parent, KonNodeKind::Group, std::string(g.name), d);
  }
  void addFood(Node parent, const TZaiLineRec& line) {
    TNodeDataRec d;
    d.Line = line;
    tree.AddChild(parent, KonNodeKind::Food, line.Name, d);
  }
};

struct ShapeNodes {
  using Node = int;
  std::vector<KonTreeShapeNode>& nodes;
  static Node none() { return -1; }
  Node first() const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i].parent < 0) return static_cast<int>(i);
    return -1;
  }
  Node parentOf(Node n) const { return nodes[static_cast<std::size_t>(n)].parent; }
  Node add(Node parent, std::string_view caption, bool marked) {
    nodes.push_back({parent, caption, marked});
    return static_cast<int>(nodes.size()) - 1;
  }
  Node addRoot(Node host, const TcKon& k, int) { return add(host, k.KonName.str(), false); }
  Node addGroup(Node parent, const MemoGroup& g) { return add(parent, g.name, g.flagged); }
  void addFood(Node parent, const TZaiLineRec& line) { add(parent, line.Name.str(), line.F1 == "1"); }
};

template <class Nodes>
bool placeMenu(const TcKon& k, std::span<const TZaiLineRec> lines, int mode, Nodes& tree) {
  using Node = typename Nodes::Node;
  const Node none = Nodes::none();
  const int base = mode == 1 || mode == 5 ? 400 : 300;
  const int offset = base - 300;

  // The menu's own root: a new top-level node, or in the sub-tree modes the
  // last child of the tree's first node.
  Node menuRoot = none;
  if (mode != 4) menuRoot = tree.addRoot(offset > 0 ? tree.first() : none, k, base);
  // Where lines without a group of their own go.
  auto fallback = [&]() { return menuRoot != none ? menuRoot : tree.first(); };

  struct Group : MemoGroup {
    Node node{};
  };
  bool bad = false;
  std::vector<Group> groups;
  for (MemoGroup& m : memoGroups(k.MjMemo, offset, bad)) groups.push_back(Group{std::move(m), none});
  std::size_t nextGroup = 0;
  std::vector<Node> lastOfLevel;  // the last node recorded per level
  auto recorded = [&](int level) -> Node {
    if (level >= 0 && level < static_cast<int>(lastOfLevel.size()) &&
        lastOfLevel[static_cast<std::size_t>(level)] != none)
      return lastOfLevel[static_cast<std::size_t>(level)];
    if (level <= 1 && menuRoot != none) return menuRoot;
    return tree.first();
  };
  const Group* lastCreated = nullptr;
  auto createNext = [&]() -> Group* {
    Group& g = groups[nextGroup++];
    const int level = std::max(1, g.code / 1000);
    Node parent = none;
    if (lastCreated && std::max(1, lastCreated->code / 1000) == level) {
      parent = tree.parentOf(lastCreated->node);
      if (parent == none) parent = tree.first();
    } else {
      parent = recorded(level - 1);
    }
    g.node = tree.addGroup(parent, g);
    if (static_cast<int>(lastOfLevel.size()) <= level) lastOfLevel.resize(static_cast<std::size_t>(level) + 1, none);
    lastOfLevel[static_cast<std::size_t>(level)] = g.node;
    lastCreated = &g;
    return &g;
  };

  int prevMjno = -1;
  for (const TZaiLineRec& line : lines) {
    // Lines are compared with the same offset as the groups, so that a menu
    // added as a sub-tree finds its own groups (and its root for 200).
    const int shifted = line.MJNO + offset;
    Node current = none;
    for (std::size_t g = 0; g < nextGroup; ++g)
      if (groups[g].code / 10 == shifted / 10) {
        current = groups[g].node;
        break;
      }
    if (current == none && shifted > 301 && line.MJNO != prevMjno) {
      while (nextGroup < groups.size()) {
        const Group* g = createNext();
        current = g->node;
        if (g->code / 10 == shifted / 10) break;
      }
    }
    if (current == none) current = fallback();
    prevMjno = line.MJNO;
    tree.addFood(current, line);
  }
  return !bad;
}

}  // namespace

bool KonTreeBuild(const TcKon& k, std::span<const TZaiLineRec> lines, KonTree& tree, int mode) {
  tree.BeginUpdate();
  if (mode == 0) tree.Clear();
  TreeNodes nodes{tree};
  const bool good = placeMenu(k, lines, mode, nodes);
  tree.EndUpdate();
  return good;
}

bool KonTreeShape(const TcKon& k, std::span<const TZaiLineRec> lines, std::vector<KonTreeShapeNode>& nodes) {
  nodes.clear();
  ShapeNodes shape{nodes};
  return placeMenu(k, lines, 0, shape);
}
