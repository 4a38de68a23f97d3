// The dish text of a week-grid cell, from a menu tree or from the text form of
// a stored menu: both become the same rows first, so that they cannot differ.
#include <algorithm>
#include <list>
#include <utility>
#include <vector>

#include "core/menus/KonZaiLine.h"
#include "core/menus/PTreeVKyu.h"
#include "platform/Text.h"

namespace {

struct DishRow {
  int level = 0;
  bool group = false;  // has children (a group line of the text form)
  std::string_view caption;  // into the tree, the lines or the memo, valid while the rows are
  bool marked = false;  // display mark "1"
};

// rows: the nodes after the root; count: every node, the root included.
void dishText(const std::vector<DishRow>& rows, int count, int lineLimit, int mode, std::string& text) {
  text.clear();
  if (mode != 0 && mode != 1 && mode != 3) return;
  const int limit = lineLimit != 0 ? lineLimit : count;
  const int groups = static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const DishRow& r) {
    return r.level == 1 && r.group;
  }));
  const int budget = limit - std::min(limit, groups);
  // Room for every row at once: the text grows once, not line by line.
  std::size_t room = 0;
  for (const DishRow& r : rows) room += r.caption.size() + static_cast<std::size_t>(std::max(0, r.level)) + 5;
  text.reserve(room);
  int written = 0;
  auto write = [&](const DishRow& r) {
    if (written >= limit) return;
    text.append(static_cast<std::size_t>(std::max(0, r.level - 1)), ' ');
    if (!r.group) text += "･";
    text += r.caption;
    text += "\r\n";
    ++written;
  };
  if (mode == 1) {
    for (const DishRow& r : rows) write(r);
    return;
  }
  if (mode == 0) {
    int marked = 0;
    for (const DishRow& r : rows) {
      if (r.level == 1 && r.group) {
        write(r);
      } else if (r.marked && marked < budget) {
        ++marked;
        write(r);
      }
    }
    return;
  }
  // The budget is the foods' (limit less the level-1 dishes, as in mode 0):
  // every group is marked, and the marked foods while fewer than the budget
  // of them are. Counting the marked groups against it too would leave lines
  // of a full cell empty.
  std::vector<bool> chosen(rows.size(), false);
  int m = 0, foods = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const bool food = !rows[i].group && rows[i].marked && foods < budget;
    if (rows[i].group || food) {
      chosen[i] = true;
      ++m;
      if (food) ++foods;
    }
  }
  const bool few = std::count_if(rows.begin(), rows.end(), [](const DishRow& r) { return r.level == 1; }) < 4;
  int plain = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const DishRow& r = rows[i];
    if (chosen[i]) {
      write(r);
    } else if (plain < limit - m && (r.level == 1 || (m <= 1 && few))) {
      ++plain;
      write(r);
    }
  }
}

}  // namespace

void TreeDishText(const KonTree& tree, int lineLimit, int mode, std::string& text) {
  const std::vector<KonTreeNode*> nodes = tree.Nodes();
  std::vector<DishRow> rows;
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    const KonTreeNode& n = *nodes[i];
    rows.push_back({n.Level(), n.HasChildren(), n.Caption, n.Data.Line.F1 == "1"});
  }
  dishText(rows, static_cast<int>(nodes.size()), lineLimit, mode, text);
}

void ListDishText(const std::vector<std::string>& lines, int lineLimit, int mode, std::string& text) {
  const TZaiFill read = ZaiTextToBuf(lines);
  BufDishText(read ? std::span<const TZaiLineRec>(*read) : std::span<const TZaiLineRec>(), lineLimit, mode, text);
}

namespace {

// The row of a line of a text form read back.
DishRow dishRowOf(const TZaiLineRec& l) {
  // A food lies one level below the group whose code it carries.
  const bool group = l.GroupFlag != 0;
  return {group ? l.Level : l.Level + 1, group, txt::trimSpace(l.Name.str()), l.F1 == "1"};
}

}  // namespace

void BufDishText(std::span<const TZaiLineRec> lines, int lineLimit, int mode, std::string& text) {
  const int n = static_cast<int>(lines.size());
  std::vector<DishRow> rows;
  rows.reserve(static_cast<std::size_t>(std::max(n, 1)));
  for (int i = 1; i < n; ++i) rows.push_back(dishRowOf(lines[static_cast<std::size_t>(i)]));
  dishText(rows, n, lineLimit, mode, text);
}

void KonDishText(const TcKon& k, std::span<const TZaiLineRec> lines, int lineLimit, int mode, std::string& text) {
  // The week builds a text for every cell: the room of the form's lines is
  // kept from one call to the next.
  static thread_local std::vector<TTextFormDishLine> form;
  std::list<std::string> kept;
  // A menu whose text form is refused (too many lines, with the message)
  // shows nothing, as read back through that form.
  if (KonTextFormDishLines(k, lines, form, kept) < 0) {
    text.clear();
    return;
  }
  // The dishes are those of the menu's tree: the text form writes a group
  // only before a food of its own, so a dish that holds only a sub-group
  // would drop out of it. The tree's shape will do: its rows in pre-order.
  static thread_local std::vector<KonTreeShapeNode> shape;
  static thread_local std::vector<int> lastChild, prevSibling;
  static thread_local std::vector<std::pair<int, int>> stack;  // (node, level) still to visit
  static thread_local std::vector<DishRow> rows;
  KonTreeShape(k, lines, shape);
  const std::size_t n = shape.size();
  lastChild.assign(n, -1);
  prevSibling.assign(n, -1);
  for (std::size_t i = 0; i < n; ++i)
    if (const int p = shape[i].parent; p >= 0) {
      prevSibling[i] = lastChild[static_cast<std::size_t>(p)];
      lastChild[static_cast<std::size_t>(p)] = static_cast<int>(i);
    }
  // Pre-order from the root (the only top-level node), which gives no row;
  // the children are pushed last first, so that the first is visited next.
  rows.clear();
  stack.clear();
  if (n > 0) stack.emplace_back(0, 0);
  while (!stack.empty()) {
    const auto [node, level] = stack.back();
    stack.pop_back();
    const auto i = static_cast<std::size_t>(node);
    if (node != 0) rows.push_back({level, lastChild[i] >= 0, shape[i].caption, shape[i].marked});
    for (int c = lastChild[i]; c >= 0; c = prevSibling[static_cast<std::size_t>(c)]) stack.emplace_back(c, level + 1);
  }
  dishText(rows, static_cast<int>(n), lineLimit, mode, text);
}

int TreeNameWidth(const KonTree& tree, int leastWidth) {
  int w = leastWidth;
  for (const KonTreeNode* n : tree.Nodes())
    if (!n->IsGroup()) w = std::max(w, static_cast<int>(n->Caption.size()));
  return w;
}
