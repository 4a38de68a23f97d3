// The menu tree the core works on: a root named after the menu, group nodes
// (dishes, sub-dishes) and food nodes, each node with a caption and its node
// record. The editor screens show it through a model of their own; the core
// builds, reads and serialises it without any widget.
//
// Like the tree controls the menus were first edited in, a tree may hold more
// than one top-level node; "the first node" is the first top-level node, and
// nodes are numbered in pre-order (the absolute index).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/records/ZaiLineRec.h"

// The data of every menu-tree node: an ingredient line whose ＭＪＮＯ word
// holds the node code, and two further values that are only copied.
struct TNodeDataRec {
  TZaiLineRec Line;
  std::int32_t Extra1 = 0;
  std::int32_t Extra2 = 0;

  bool operator==(const TNodeDataRec&) const = default;
};

enum class KonNodeKind : std::uint8_t { Root, Group, Food };

// Where a node goes relative to an anchor node: 0 its last sibling, 1 its
// first sibling, 2 its last child, 3 its first child, any other value just
// before it.
enum KonAttach : int { kaAdd = 0, kaAddFirst = 1, kaAddChild = 2, kaAddChildFirst = 3, kaInsert = 4 };

class KonTree;

class KonTreeNode {
 public:
  KonNodeKind Kind = KonNodeKind::Food;
  std::string Caption;
  bool HasData = true;  // false: a node without a record (serialising stops there)
  TNodeDataRec Data;
  bool Cut = false;     // the cut mark of the group operations
  bool Expanded = true; // as the view shows it; a collapsed node hides its children

  KonTreeNode* Parent() const { return parent_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  KonTreeNode* Child(int i) const { return children_[static_cast<std::size_t>(i)].get(); }
  bool HasChildren() const { return !children_.empty(); }
  // Root and groups; a node with children counts as a group whatever its kind.
  bool IsGroup() const { return Kind != KonNodeKind::Food || HasChildren(); }
  int Level() const;        // 0 for a top-level node
  int Row() const;          // position among its siblings (top-level nodes included)
  KonTreeNode* NextSibling() const;
  KonTree* Tree() const { return tree_; }

 private:
  friend class KonTree;
  KonTree* tree_ = nullptr;
  KonTreeNode* parent_ = nullptr;
  std::vector<std::unique_ptr<KonTreeNode>> children_;
};

class KonTree {
 public:
  KonTree() = default;
  KonTree(const KonTree&) = delete;
  KonTree& operator=(const KonTree&) = delete;

  bool Empty() const { return tops_.empty(); }
  int TopCount() const { return static_cast<int>(tops_.size()); }
  KonTreeNode* Top(int i) const { return tops_[static_cast<std::size_t>(i)].get(); }
  KonTreeNode* First() const { return tops_.empty() ? nullptr : tops_.front().get(); }

  // Every node in pre-order.
  std::vector<KonTreeNode*> Nodes() const;
  int Count() const;
  KonTreeNode* NodeAt(int absoluteIndex) const;  // nullptr when out of range
  int AbsoluteIndex(const KonTreeNode* node) const;  // -1 when not in this tree

  // Adding: parent nullptr means the top level.
  KonTreeNode* AddChild(KonTreeNode* parent, KonNodeKind kind, const std::string& caption, const TNodeDataRec& data);
  KonTreeNode* AddChildFirst(KonTreeNode* parent, KonNodeKind kind, const std::string& caption,
                             const TNodeDataRec& data);
  KonTreeNode* InsertBefore(KonTreeNode* sibling, KonNodeKind kind, const std::string& caption,
                            const TNodeDataRec& data);
  // A new node relative to the anchor (KonAttach); no anchor: the end of the top level.
  KonTreeNode* AddAt(KonTreeNode* anchor, int attach, KonNodeKind kind, const std::string& caption,
                     const TNodeDataRec& data);
  // Moves the node with its branch relative to the anchor, within this tree;
  // false (nothing moved) when the anchor is the node or lies below it.
  bool Move(KonTreeNode* node, KonTreeNode* anchor, int attach);
  // The next node in pre-order, and the next one a view shows (below expanded nodes only).
  KonTreeNode* Next(const KonTreeNode* node) const;
  KonTreeNode* NextVisible(const KonTreeNode* node) const;
  // Removes the node with everything below it.
  void Delete(KonTreeNode* node);
  void Clear();

  KonTreeNode* Selected() const { return selected_; }
  void Select(KonTreeNode* node) { selected_ = node; }

  // Changes between BeginUpdate and EndUpdate reach the listeners once, at
  // the outermost EndUpdate; a single change outside an update reaches them
  // at once. A view's model resets itself between the two calls.
  void BeginUpdate();
  void EndUpdate();
  bool Updating() const { return updating_ > 0; }
  std::function<void()> OnAboutToChange;
  std::function<void()> OnChanged;
  // The views are told again (after a change made outside the tree's calls).
  void Refresh();

  // A helper that hands the tree the keyboard focus asks its view through this.
  std::function<void()> OnFocus;
  void Focus() {
    if (OnFocus) OnFocus();
  }

 private:
  friend class KonTreeNode;
  using NodeList = std::vector<std::unique_ptr<KonTreeNode>>;
  NodeList& siblingsOf(KonTreeNode* parent) { return parent ? parent->children_ : tops_; }
  KonTreeNode* place(KonTreeNode* parent, std::size_t pos, KonNodeKind kind, const std::string& caption,
                     const TNodeDataRec& data);
  bool contains(const KonTreeNode* ancestor, const KonTreeNode* node) const;
  // Where a node placed relative to the anchor goes: its parent and position.
  void spot(KonTreeNode* anchor, int attach, KonTreeNode*& parent, std::size_t& pos);

  NodeList tops_;
  KonTreeNode* selected_ = nullptr;
  int updating_ = 0;
};
