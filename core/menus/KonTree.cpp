/*
 * Keeps a menu as a tree in which each parent owns its children and the tree owns the top-level
 * nodes. New nodes all pass through place, which sets their tree and parent links; Move sets the
 * parent link again. Rows, levels and absolute indices are not stored but worked out on request by
 * walking those links. Every change of structure runs between BeginUpdate and EndUpdate, so that a
 * view hears of it before and after, and nested changes are reported as one.
 */
#include "core/menus/KonTree.h"

#include <algorithm>

int KonTreeNode::Level() const {
  int level = 0;
  for (const KonTreeNode* p = parent_; p; p = p->parent_) ++level;
  return level;
}

int KonTreeNode::Row() const {
  // The tree link is set by place, so a node built by hand has no sibling list to search and gives
  // -1.
  if (!tree_) return -1;
  const auto& list = parent_ ? parent_->children_ : tree_->tops_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

KonTreeNode* KonTreeNode::NextSibling() const {
  if (!tree_) return nullptr;
  const auto& list = parent_ ? parent_->children_ : tree_->tops_;
  // The row is searched for anew here, so a walk along long sibling lists by NextSibling costs a
  // search per step.
  const int r = Row();
  return r >= 0 && r + 1 < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(r) + 1].get() : nullptr;
}

std::vector<KonTreeNode*> KonTree::Nodes() const {
  std::vector<KonTreeNode*> out;
  // Iterative pre-order: a stack of the nodes still to visit, last pushed first.
  std::vector<KonTreeNode*> stack;
  // Pushed in reverse so that the first node is popped first. With top nodes A (children B, C) and
  // D the stack holds D, A; A is popped and C, B pushed, which gives A, B, C, D.
  for (auto it = tops_.rbegin(); it != tops_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    KonTreeNode* n = stack.back();
    stack.pop_back();
    out.push_back(n);
    for (int i = n->ChildCount() - 1; i >= 0; --i) stack.push_back(n->Child(i));
  }
  return out;
}

int KonTree::Count() const { return static_cast<int>(Nodes().size()); }

// The numbering is rebuilt on each call, so an index kept by a caller stops being valid once nodes
// are added, moved or deleted before it.
KonTreeNode* KonTree::NodeAt(int absoluteIndex) const {
  if (absoluteIndex < 0) return nullptr;
  const auto nodes = Nodes();
  return absoluteIndex < static_cast<int>(nodes.size()) ? nodes[static_cast<std::size_t>(absoluteIndex)] : nullptr;
}

int KonTree::AbsoluteIndex(const KonTreeNode* node) const {
  const auto nodes = Nodes();
  const auto it = std::find(nodes.begin(), nodes.end(), node);
  return it == nodes.end() ? -1 : static_cast<int>(it - nodes.begin());
}

// A node counts as its own ancestor. Move relies on this to refuse the node itself as anchor, and
// Delete to drop a selection on the deleted node itself.
bool KonTree::contains(const KonTreeNode* ancestor, const KonTreeNode* node) const {
  for (const KonTreeNode* p = node; p; p = p->Parent())
    if (p == ancestor) return true;
  return false;
}

KonTreeNode* KonTree::place(KonTreeNode* parent, std::size_t pos, KonNodeKind kind, const std::string& caption,
                            const TNodeDataRec& data) {
  BeginUpdate();
  auto node = std::make_unique<KonTreeNode>();
  node->Kind = kind;
  node->Caption = caption;
  node->Data = data;
  node->tree_ = this;
  node->parent_ = parent;
  // The raw pointer is taken before the node is handed to the list; the node lives on the heap, so
  // the pointer stays valid when the list grows or shifts.
  KonTreeNode* raw = node.get();
  NodeList& list = siblingsOf(parent);
  list.insert(list.begin() + static_cast<long>(std::min(pos, list.size())), std::move(node));
  EndUpdate();
  return raw;
}

KonTreeNode* KonTree::AddChild(KonTreeNode* parent, KonNodeKind kind, const std::string& caption,
                               const TNodeDataRec& data) {
  return place(parent, siblingsOf(parent).size(), kind, caption, data);
}

KonTreeNode* KonTree::AddChildFirst(KonTreeNode* parent, KonNodeKind kind, const std::string& caption,
                                    const TNodeDataRec& data) {
  return place(parent, 0, kind, caption, data);
}

KonTreeNode* KonTree::InsertBefore(KonTreeNode* sibling, KonNodeKind kind, const std::string& caption,
                                   const TNodeDataRec& data) {
  // Without a sibling the node goes to the end of the top level, as in AddAt without an anchor.
  if (!sibling) return AddChild(nullptr, kind, caption, data);
  return place(sibling->Parent(), static_cast<std::size_t>(sibling->Row()), kind, caption, data);
}

void KonTree::spot(KonTreeNode* anchor, int attach, KonTreeNode*& parent, std::size_t& pos) {
  if (!anchor) {
    parent = nullptr;
    pos = tops_.size();
    return;
  }
  switch (attach) {
    case kaAdd:
      parent = anchor->Parent();
      pos = siblingsOf(parent).size();
      break;
    case kaAddFirst:
      parent = anchor->Parent();
      pos = 0;
      break;
    case kaAddChild:
      parent = anchor;
      pos = anchor->children_.size();
      break;
    case kaAddChildFirst:
      parent = anchor;
      pos = 0;
      break;
    default:
      parent = anchor->Parent();
      pos = static_cast<std::size_t>(anchor->Row());
      break;
  }
}

KonTreeNode* KonTree::AddAt(KonTreeNode* anchor, int attach, KonNodeKind kind, const std::string& caption,
                            const TNodeDataRec& data) {
  KonTreeNode* parent = nullptr;
  std::size_t pos = 0;
  spot(anchor, attach, parent, pos);
  return place(parent, pos, kind, caption, data);
}

bool KonTree::Move(KonTreeNode* node, KonTreeNode* anchor, int attach) {
  if (!node || node->tree_ != this || (anchor && (anchor->tree_ != this || contains(node, anchor)))) return false;
  BeginUpdate();
  NodeList& from = siblingsOf(node->Parent());
  // The row has to be read while the node is still in its list; after the erase it would not be
  // found.
  const std::size_t at = static_cast<std::size_t>(node->Row());
  // Holding the node here keeps its whole branch alive between the two lists, so pointers to its
  // nodes and the selection survive the move.
  std::unique_ptr<KonTreeNode> held = std::move(from[at]);
  from.erase(from.begin() + static_cast<long>(at));
  KonTreeNode* parent = nullptr;
  std::size_t pos = 0;
  // The target is worked out after the removal because the removal shifts the later siblings.
  // Moving A before C in A, B, C: C now stands at 1, which gives B, A, C; the earlier position 2
  // would give B, C, A.
  spot(anchor, attach, parent, pos);
  held->parent_ = parent;
  NodeList& to = siblingsOf(parent);
  to.insert(to.begin() + static_cast<long>(std::min(pos, to.size())), std::move(held));
  EndUpdate();
  return true;
}

KonTreeNode* KonTree::Next(const KonTreeNode* node) const {
  if (!node) return nullptr;
  if (node->HasChildren()) return node->Child(0);
  // A leaf is followed by its own next sibling, else by that of the nearest ancestor that has one;
  // past the last branch the result is null.
  for (const KonTreeNode* p = node; p; p = p->Parent())
    if (KonTreeNode* s = p->NextSibling()) return s;
  return nullptr;
}

KonTreeNode* KonTree::NextVisible(const KonTreeNode* node) const {
  if (!node) return nullptr;
  if (node->HasChildren() && node->Expanded) return node->Child(0);
  for (const KonTreeNode* p = node; p; p = p->Parent())
    if (KonTreeNode* s = p->NextSibling()) return s;
  return nullptr;
}

void KonTree::Refresh() {
  BeginUpdate();
  EndUpdate();
}

void KonTree::Delete(KonTreeNode* node) {
  if (!node || node->tree_ != this) return;
  BeginUpdate();
  // Cleared before the erase, which destroys the branch and would leave the selection pointing at
  // a freed node.
  if (selected_ && contains(node, selected_)) selected_ = nullptr;
  NodeList& list = siblingsOf(node->Parent());
  list.erase(list.begin() + node->Row());
  EndUpdate();
}

void KonTree::Clear() {
  BeginUpdate();
  selected_ = nullptr;
  tops_.clear();
  EndUpdate();
}

void KonTree::BeginUpdate() {
  // The count is raised before the listener is called, so Updating() is already true inside it.
  if (updating_++ == 0 && OnAboutToChange) OnAboutToChange();
}

void KonTree::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored, so the count cannot go below zero.
  if (updating_ == 0) return;
  if (--updating_ > 0) return;
  // The count is back at 0 here, so a change made by the listener opens an update of its own and
  // is reported again.
  if (OnChanged) OnChanged();
}
