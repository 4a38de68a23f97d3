// The operations on menu trees that the editor, the clip tree and the hidden
// work trees share: adding by node code, groups, renaming, amounts (roll-up
// and rescaling), finding, deleting, copying and moving subtrees within and
// between trees, swapping, pasting, drops, the owner drawing of a row and the
// text forms of a menu (the dish text of a week-grid cell). They work on the
// core's menu tree; a view shows that tree and hands its drops and drawing
// here, so everything runs without a screen.
//
// Node codes: 201 the root, 301 a group inserted by the user; a record handed
// to TreeNodeAdd with code 0 takes level * 100 + 100. Texts are CP932 and
// widths are CP932 bytes.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/menus/KonTree.h"
#include "core/records/KMBKonEiyou.h"
#include "core/records/ZaiLineRec.h"

// ---------------------------------------------------------------- the screens behind the helpers

// The node-name input and the food search are screens, asked through
// screens::nodeName and screens::pickFoods (core/seams/Screens.h).

// ---------------------------------------------------------------- adding

KonTreeNode* TreeNodeAdd(KonTree& tree, int level, int parentIndex, const TNodeDataRec& rec);
KonTreeNode* TreeRootSet(KonTree& tree, const std::string& title);
KonTreeNode* TreeNodeInsertFirst(KonTree& tree, KonTreeNode* node, const TNodeDataRec& rec);
KonTreeNode* TreeNodeInsert(KonTree& tree, KonTreeNode* sibling, const TNodeDataRec& rec);
KonTreeNode* TreeShokuhinNodeAdd(KonTree& tree, KonTreeNode* node, const TZaiLineRec& line);
// A group (code 301) before the selected node, gathering the childless nodes
// of that level from the selection on (up to the last cut mark after it).
void TreeGroupInsert(KonTree& tree, const std::string& name);
bool TreeGroupNew(KonTree& tree);       // asks the name ("新規Node名称入力")
// The food picker (sel: the selection of the diet type shown, for the
// search's preview); the foods go in at the tree's selection.
bool TreeShokuhinPick(KonTree& tree, const TEiyouSelRec& sel);

// ---------------------------------------------------------------- changing

void NodeDataSet(KonTreeNode& node, const TNodeDataRec& rec);
void TreeNodeRename(KonTreeNode& node, const std::string& name);
void TreeSelNodeRename(KonTree& tree, const std::string& name);
bool TreeNodeRenameAsk(KonTreeNode& node);  // asks the name ("変更Node名称入力")
// The record name (not the caption) of every node of the food code.
void TreeShokuhinRename(KonTree& tree, const std::string& code, const std::string& name);
bool TreeShokuhinChange(KonTree& tree, const TEiyouSelRec& sel);
void TreeShokuhinSet(KonTreeNode& node, const TZaiLineRec& line);

// ---------------------------------------------------------------- amounts

// Sets the node's grams (amount -1: asked with the kitchen calculator). With
// rescale 1 everything below is scaled by new / old and each ancestor becomes
// the sum of its children. The old amount of a node with children is what
// its children weigh (a stored group amount may be stale); only a node that
// really weighs 0 is scaled as from 1 g. True when the amount changed.
bool TreeNodeRyouSet(KonTreeNode& node, int rescale, double amount);
void TreeSelRyouSet(KonTree& tree, double amount);
// Every group below the node := the sum of its children; the node the total,
// which is returned. A node without a record counts 0 and is left alone.
double TreeRyouSum(KonTreeNode& node);

// ---------------------------------------------------------------- finding

// The first node whose caption is the whole text.
KonTreeNode* TreeNodeFind(const KonTree& tree, const std::string& text);
// From the absolute index first on, the first node of the food code.
KonTreeNode* TreeCodeFind(const KonTree& tree, const std::string& code, int first);
// The longest leaf caption in bytes, at least leastWidth.
int TreeNameWidth(const KonTree& tree, int leastWidth);

// ---------------------------------------------------------------- deleting

bool TreeNodeDelete(KonTree& tree);
void TreeCutDelete(KonTree& tree);
// A node below the top level goes and its descendants take its place.
void TreeNodeDeleteKeepChildren(KonTree& tree, KonTreeNode* node);

// ---------------------------------------------------------------- copying and moving

// The drop target of a node: mode 1 after the node (its next sibling when it
// has children, else the next node in tree order), mode 0 the node itself when
// the selection lies at or after it; no node, or the first node in mode 0:
// the first node with attach add-as-child.
KonTreeNode* TreeDropTarget(const KonTree& tree, KonTreeNode* node, int& attach, int mode);

void TreeNodeMoveOut(KonTree& tree, KonTree& clip);
void TreeNodeCopyOut(KonTree& tree, KonTree& clip);
void TreeSubtreeCopy(KonTree& tree, KonTreeNode* source, int attach, int clear);
// False when the anchor is the source or lies below it.
bool TreeSubtreeCopyAt(KonTree& tree, KonTreeNode* source, KonTreeNode* anchor, int attach);
bool TreeNodeCopyAt(KonTree& tree, KonTreeNode* target, KonTreeNode* source);
bool TreeCopy(const KonTree& source, KonTree& target);
bool TreeNodeSwap(KonTree& a, KonTree& b);
bool TreeSwap(KonTree& a, KonTree& b);
// The dish selected in Dishes exchanged with the whole of Menu: the dish's
// place takes copies of Menu's dishes (the children of its root, in order),
// and Menu keeps its root and title and holds a copy of the dish alone. Both
// trees are summed again; the first node put in Dishes (its parent when Menu
// had none) and the dish in Menu are selected. False, and nothing changed,
// without a selected dish (a node below the root), without a root in Menu, or
// with one tree for both.
bool TreeNodeMenuSwap(KonTree& Dishes, KonTree& Menu);
bool TreeNodePaste(KonTree& target, KonTree& source, int replace, int rename, int fromTop);
// A drop on target at anchor with the attach mode (the view resolves the drop
// point with TreeDropTarget): within one tree the selected node moves there;
// between trees the cut-marked nodes of source come as single nodes
// (copyCut), else the selected subtree of source.
void TreeDragDrop(KonTree& target, KonTree& source, KonTreeNode* anchor, int attach, bool copyCut);
void TreeKonLoad(KonTree& tree, int link);
// Selection flags by week, meal (1..4) and day (0..7).
using TWeekTreeFlags = std::vector<std::array<std::array<std::uint8_t, 8>, 5>>;
void WeekTreeSelCopy(const KonTree& weekTree, KonTree& target, int weekIndex, const TWeekTreeFlags& flags,
                     const std::string& title);

// ---------------------------------------------------------------- focus

void TreeTopSelect(KonTree& tree);
void TreeTopSelect2(KonTree& a, KonTree& b);
void TreeFocusRefresh(KonTree& a, KonTree& b);

// ---------------------------------------------------------------- drawing

// Colours are Windows colour values (0xBBGGRR).
inline constexpr std::uint32_t TreeSelColor = 0xFF00FF;  // fuchsia
inline constexpr std::uint32_t TreeCutColor = 0xFFB0B0;
inline constexpr std::uint32_t TreeTextColor = 0x000000;
inline constexpr std::uint32_t TreeSelTextColor = 0xFFFFFF;

struct TKonRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// What a row is drawn on: the view's painter behind these few calls.
class TKonTreeCanvas {
 public:
  virtual ~TKonTreeCanvas() = default;
  virtual void FillRect(const TKonRect& r, std::uint32_t color) = 0;
  virtual void Line(int x1, int y1, int x2, int y2, std::uint32_t color) = 0;
  virtual void Circle(int cx, int cy, int radius, std::uint32_t color) = 0;
  // One picture of the screen's state image list (left, vertical centre).
  virtual void StateImage(int x, int cy, int index) = 0;
  virtual int StateImageWidth() const = 0;
  // The width the text takes when drawn.
  virtual int TextWidth(const std::string& text) const = 0;
  // CP932 text, left and vertical centre.
  virtual void Text(int x, int cy, const std::string& text, std::uint32_t color) = 0;
};

struct TKonDrawState {
  bool Selected = false;
  bool RowSelect = true;             // a selected row is filled whole, else from its caption on
  int Indent = 19;                   // pixels per level
  std::uint32_t LineColor = 0x6A240A;  // the highlight colour
};

// The state image of a node: the root 1 expanded, 0 collapsed; other groups 1
// or 0, 8 or 7 when marked "1"; leaves 2, or 5 when marked.
int TreeStateImage(const KonTreeNode& node);
// The owner drawing of one row; defaultDraw is switched off.
void TreeNodeDraw(const KonTree& tree, const KonTreeNode& node, const TKonRect& rect, const TKonDrawState& state,
                  TKonTreeCanvas& canvas, bool& defaultDraw);

// ---------------------------------------------------------------- text

// The text of a week-grid cell: at most lineLimit lines (0: one per node),
// mode 0 dishes and marked foods, 1 every node, 3 marked nodes first filled
// up with plain ones; any other mode gives "". Lines end in CR LF.
void TreeDishText(const KonTree& tree, int lineLimit, int mode, std::string& text);
// The same over the lines of a menu's text form (line 0 its title).
void ListDishText(const std::vector<std::string>& lines, int lineLimit, int mode, std::string& text);
// The same over the lines of a text form already read back (ZaiTextToBuf,
// KonTextFormToBuf).
void BufDishText(std::span<const TZaiLineRec> lines, int lineLimit, int mode, std::string& text);
// The dish text of the tree the record and these lines (a stored menu's head
// and lines) make (KonTreeBuild), as TreeDishText gives it, without filling
// the line buffer; empty, with the message, when the menu's text form would
// hold too many lines.
void KonDishText(const TcKon& k, std::span<const TZaiLineRec> lines, int lineLimit, int mode, std::string& text);
