// The owner drawing of a menu-tree row, on whatever canvas the view hands in.

#include "core/menus/PTreeVKyu.h"
#include "platform/Cp932.h"
#include "platform/Text.h"
#include "foundation/text/PbasStr.h"

int TreeStateImage(const KonTreeNode& node) {
  const bool marked = node.Data.Line.F1 == "1";
  if (!node.Parent()) return node.Expanded ? 1 : 0;
  if (node.HasChildren() || node.Kind == KonNodeKind::Group) {
    if (marked) return node.Expanded ? 8 : 7;
    return node.Expanded ? 1 : 0;
  }
  return marked ? 5 : 2;
}

namespace {

constexpr int kAmountColumn = 260;  // the grams' x from the row's left
constexpr int kAmountGap = 6;       // kept free before them
constexpr const char* kCutMark = "…";

// The name as it fits Room pixels: whole, or its longest start that fits
// with the cut mark after it ("" when not even the mark fits).
std::string fittedName(const TKonTreeCanvas& canvas, const std::string& name, int room) {
  if (canvas.TextWidth(name) <= room) return name;
  for (std::size_t n = name.size(); n-- > 0;) {
    const std::string start = cp932::cutBytes(name, n);
    if (start.size() != n) continue;  // not at a character's end
    const std::string cut = start + kCutMark;
    if (canvas.TextWidth(cut) <= room) return cut;
  }
  return {};
}

}  // namespace

void TreeNodeDraw(const KonTree& tree, const KonTreeNode& node, const TKonRect& rect, const TKonDrawState& state,
                  TKonTreeCanvas& canvas, bool& defaultDraw) {
  defaultDraw = false;
  const int level = node.Level();
  const int indent = state.Indent;
  // Every level keeps a column for its line; the node's own is the middle of
  // the indent before its picture.
  const int x0 = rect.Left + level * indent + indent;
  const int imageX = x0 + 5;
  const int textX = imageX + canvas.StateImageWidth() + 2;
  std::uint32_t textColor = TreeTextColor;
  if (state.Selected) {
    canvas.FillRect(state.RowSelect ? rect : TKonRect{textX, rect.Top, rect.Right, rect.Bottom}, TreeSelColor);
    textColor = TreeSelTextColor;
  }
  const int cx = x0 - indent / 2;
  const int cy = (rect.Top + rect.Bottom) / 2;
  const std::uint32_t lc = state.LineColor;
  canvas.Line(cx, cy, x0 + 5, cy, lc);
  if (&node != tree.First()) canvas.Line(cx, rect.Top, cx, cy, lc);
  const KonTreeNode* next = tree.NextVisible(&node);
  if ((next && next->Level() == level) || node.NextSibling()) canvas.Line(cx, cy, cx, rect.Bottom, lc);
  int pl = level - 1;
  for (const KonTreeNode* p = node.Parent(); p; p = p->Parent(), --pl)
    if (p->NextSibling()) {
      const int px = rect.Left + pl * indent + indent - indent / 2;
      canvas.Line(px, rect.Top, px, rect.Bottom, lc);
    }
  if (node.HasChildren()) {
    canvas.Circle(cx, cy, 5, lc);
    canvas.Line(cx - 3, cy, cx + 4, cy, lc);
    if (!node.Expanded) canvas.Line(cx, cy - 3, cx, cy + 4, lc);
  }
  canvas.StateImage(imageX, cy, TreeStateImage(node));
  if (node.Cut) {
    canvas.FillRect({textX, rect.Top, rect.Right, rect.Bottom}, TreeCutColor);
    textColor = TreeSelTextColor;
  }
  if (!node.HasData) {
    canvas.Text(textX, cy, node.Caption, textColor);
    return;
  }
  // The grams keep their own column; a name too long for the room before it
  // is cut there and marked, so that no figure reads as part of the name.
  const int amountX = rect.Left + kAmountColumn;
  canvas.Text(textX, cy, fittedName(canvas, node.Data.Line.Name, amountX - kAmountGap - textX), textColor);
  canvas.Text(amountX, cy, FixedText(5, 1, node.Data.Line.Amount), textColor);
}
