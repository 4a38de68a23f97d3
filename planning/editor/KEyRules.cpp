// The editor's rules that need no widget: the module save question, the
// simple-menu master's first tree and the module list files.
#include "planning/editor/KEy.h"

#include "core/data/DataFolders.h"
#include "core/records/KMBKon.h"
#include "core/menus/KonTree.h"
#include "core/menus/KonZaiLine.h"
#include "core/menus/PTreeVKyu.h"
#include "foundation/basic/Dialogs.h"
#include "foundation/basic/Pbasic.h"
#include "foundation/data/NameNumberRow.h"
#include "platform/SettingsDir.h"
#include "platform/SysPath.h"
#include "platform/Text.h"

#include <algorithm>

// All three must hold. A changed, named module with only its root has one node, so KMojSaveCheck
// lets the caller go on without asking or storing. A name of blanks counts as no name.
bool KMojSaveNeedsAsk(bool Changed, std::string_view Name, int Nodes) {
  return Changed && !txt::trimSpace(Name).empty() && Nodes >= 2;
}

// Ok stores as new whatever the link is. Yes overwrites only with a stored module behind it; Yes
// with link 0 ends in Stop.
TMojSaveStep KMojSaveStepOf(int Answer, int Link) {
  if (Answer == Dialogs::Ok) return TMojSaveStep::StoreNew;
  if (Answer == Dialogs::Yes && Link > 0) return TMojSaveStep::StoreOver;
  // No, and a box closed without an answer: nothing is stored and the edits
  // stay, so the command that asked must not replace them.
  return TMojSaveStep::Stop;
}

std::string KMojSaveMessage(std::string_view Message) {
  return Message.empty() ? std::string(KMojSaveDefaultMessage) : std::string(Message);
}

// Tabs give the level. "A", one tab "B", three tabs "C" and then "D" make A the root, B under A, C
// under B because its depth 3 is cut to 2, and D under A. The result is 4, the lines used; blank
// ones are skipped and not counted.
int KaniTreeFromLines(KonTree& Tree, const std::vector<std::string>& Lines, const std::string& RootName) {
  Tree.BeginUpdate();
  Tree.Clear();
  // The parent of each level as the lines go; a line indented deeper than one
  // level below the last goes one level below it, as the tree view reads it.
  std::vector<KonTreeNode*> parents;
  int read = 0;
  for (const std::string& raw : Lines) {
    std::size_t depth = 0;
    while (depth < raw.size() && raw[depth] == '\t') ++depth;
    const std::string caption(txt::trimSpace(std::string_view(raw).substr(depth)));
    if (caption.empty()) continue;
    // The first line with text becomes the root even when it is indented.
    if (Tree.Empty()) depth = 0;
    else if (depth == 0) depth = 1;  // one root: later top-level lines go under it
    if (depth > parents.size()) depth = parents.size();
    // Drops the deeper levels of the lines before, so the last entry is this line's parent. The
    // new node is pushed afterwards and can take children itself.
    parents.resize(depth);
    TNodeDataRec d;
    d.Line.Name = caption;
    KonTreeNode* parent = depth ? parents.back() : nullptr;
    KonTreeNode* node =
        Tree.AddChild(parent, parent ? KonNodeKind::Group : KonNodeKind::Root, d.Line.Name.str(), d);
    parents.push_back(node);
    ++read;
  }
  // The root carries RootName in place of the first line's text. This also gives a tree with a
  // root when there were no usable lines.
  KonTreeNode* root = TreeRootSet(Tree, RootName);
  root->Caption = RootName;
  Tree.Select(root);
  Tree.EndUpdate();
  return read;
}

// When no lines are read the tree is just a root named RootName and the result is 0.
int KaniMasterFirstMake(KonTree& Tree, const std::string& RootName) {
  std::vector<std::string> lines;
  LoadTextFile(lines, syspath::fromSys(settingsdir::file(KaniTreeFileName)));
  return KaniTreeFromLines(Tree, lines, RootName);
}

// Kind 2 has its own file; every other value means the first one.
std::string OnajimiFileName(int Kind) { return InitxtPath(Kind == 2 ? "Onajimi2.txt" : "Onajimi1.txt"); }

void OnajimiLoad(int Kind, std::vector<std::string>& List) {
  List.clear();
  LoadTextFile(List, OnajimiFileName(Kind));
  // Blank rows are dropped, so they take up no place in the list.
  std::erase_if(List, [](const std::string& r) { return txt::trimSpace(r).empty(); });
}

bool OnajimiSave(int Kind, std::vector<std::string> List) {
  // Rows past the limit are cut from the end. The list is passed by value, so the caller's own
  // stays whole.
  if (List.size() > static_cast<std::size_t>(OnajimiMax)) List.resize(OnajimiMax);
  return SaveTextFile(List, OnajimiFileName(Kind), 0);
}

std::vector<std::string> KEyMojListLoad(int Kind) {
  std::vector<std::string> rows;
  OnajimiLoad(Kind, rows);
  return rows;
}

bool KEyMojListSave(int Kind, std::vector<std::string> Rows) { return OnajimiSave(Kind, std::move(Rows)); }

void KEyMojListPut(std::vector<std::string>& Rows, std::string_view Name, int Link) {
  if (Link <= 0) return;
  // Rows are matched by link and not by name, so a renamed module moves to the top under its new
  // name and is not listed twice. When the list is too long the last rows fall off.
  std::erase_if(Rows, [Link](const std::string& r) { return NameNumberRowNumber(r) == Link; });
  Rows.insert(Rows.begin(), NameNumberRow(txt::trimSpace(Name), Link));
  if (Rows.size() > static_cast<std::size_t>(KEyMojListMax)) Rows.resize(KEyMojListMax);
}

bool KEyRecentPut(std::vector<std::string>& Recent, const std::vector<std::string>& Resident, std::string_view Name,
                  int Link) {
  if (Link <= 0) return false;
  // A resident module is not repeated among the recent ones. False means Recent was left as it
  // was, so there is nothing new to save.
  for (const std::string& r : Resident)
    if (NameNumberRowNumber(r) == Link) return false;
  KEyMojListPut(Recent, Name, Link);
  return true;
}

bool KEyMojListToTop(std::vector<std::string>& Rows, int Index) {
  if (Index < 0 || Index >= static_cast<int>(Rows.size())) return false;
  // The rows before the chosen one move down by one and keep their order: index 2 of A, B, C, D
  // gives C, A, B, D. Index 0 changes nothing but still returns true.
  std::rotate(Rows.begin(), Rows.begin() + Index, Rows.begin() + Index + 1);
  return true;
}

std::vector<TZaiLineRec> MenuLinesParse(const std::vector<std::string>& Lines) {
  // The last index passed below is inclusive and would be -1 for an empty list.
  if (Lines.empty()) return {};
  TZaiFill lines = ZaiLinesParse(Lines, 0, static_cast<int>(Lines.size()) - 1);
  return lines ? std::move(*lines) : std::vector<TZaiLineRec>{};
}

void MenuTreeBuild(TcKon& Menu, KonTree& Tree, std::span<const TZaiLineRec> Lines) {
  Tree.Clear();
  KonTreeBuild(Menu, Lines, Tree, 3);
  // The tree gets a root even when the lines built nothing, and the menu's total weight is then
  // summed from that root.
  if (Tree.Empty()) TreeRootSet(Tree, Menu.KonName);
  if (KonTreeNode* root = Tree.First()) Menu.TotalGrams = static_cast<float>(TreeRyouSum(*root));
}

namespace {
constexpr const char* kHintTexts[] = {
    "",
    "ﾀﾞﾌﾞﾙｸﾘｯｸでノ－ドをひらきます。",
    "ﾀﾞﾌﾞﾙｸﾘｯｸで食品を検索し交換します。",
    "ﾀﾞﾌﾞﾙｸﾘｯｸで献立の検索し参照します。",
    "ﾀﾞﾌﾞﾙｸﾘｯｸでノ－ドを閉じます。",
    "ｼﾝｸﾞﾙｸﾘｯｸでノ－ドを閉じます。",
    "ｼﾝｸﾞﾙｸﾘｯｸでノ－ドを開らきます。",
    "ﾀﾞﾌﾞﾙｸﾘｯｸで量の変更をします。",
    "移動中です。",
};
// Stops the build when a hint kind is added up to hiMoving without its text, as the kind is used
// directly as the index.
static_assert(std::size(kHintTexts) == hiMoving + 1);
}  // namespace

// Dragging wins over every zone. In zone 1 a childless node offers the food exchange and a closed
// one opens; on an open one ReferOnDblClick decides between looking up a menu and closing.
int KEyHintKind(int Zone, bool HasChildren, bool Expanded, bool ReferOnDblClick, bool Dragging) {
  if (Dragging) return hiMoving;
  const bool open = HasChildren && Expanded;
  switch (Zone) {
    case 1:
      if (!HasChildren) return hiFoodDbl;
      if (!Expanded) return hiOpenDbl;
      return ReferOnDblClick ? hiReferDbl : hiCloseDbl;
    case 3: return hiAmount;
    case 4: return open ? hiCloseClick : hiOpenClick;
    default: return hiNone;
  }
}

const char* KEyHintText(int Kind) {
  // A kind out of range gets the hiNone text, so the table is not read past its ends.
  if (Kind < 0 || Kind > hiMoving) return kHintTexts[hiNone];
  return kHintTexts[Kind];
}
