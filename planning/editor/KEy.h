// KEy: the menu editor's rules without widgets, beside the frame TKEyFm
// (KEyFm.h) that follows them.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/SysPara.h"  // KonSeDblClickFlag, the option the basic information sets
#include "core/records/ZaiLineRec.h"

// ---------------------------------------------------------------- rules without the frame
// The decisions of the editor's commands, kept apart from its widgets so that
// they read (and are tried) on their own.

class KonTree;
struct TcKon;

// The module save question (KMojSaveCheck): what it does for the editor's
// state. Nothing is asked, and the caller goes on, when nothing needs storing:
// no change, no module name, or a tree of fewer than 2 nodes.
bool KMojSaveNeedsAsk(bool Changed, std::string_view Name, int Nodes);
// The answer of the question (OK "献立Mj新規", Yes "献立上書き" offered only for
// a stored module, No, or a dismissed box, which counts as No).
enum class TMojSaveStep { StoreNew, StoreOver, Stop };
TMojSaveStep KMojSaveStepOf(int Answer, int Link);
// The save question's text: Message, or the default one when it is empty.
std::string KMojSaveMessage(std::string_view Message);
inline constexpr const char* KMojSaveDefaultMessage = "デ－タは変更されています。登録しますか？";

// The simple-menu master's first tree: the tree text file "KaniKonMasTv.txt"
// of the settings folder (one node per line, indented by one tab a level),
// every node with a fresh record named after its caption (30 bytes), the root
// named RootName. A missing or empty file gives the root alone. The number
// of nodes read from the file.
int KaniMasterFirstMake(KonTree& Tree, const std::string& RootName);
// The same on lines already read.
int KaniTreeFromLines(KonTree& Tree, const std::vector<std::string>& Lines, const std::string& RootName);
inline constexpr const char* KaniTreeFileName = "KaniKonMasTv.txt";

// The ingredient lines of a menu's comma lines: none when there are none or
// the parser refused them (with its own message), so the menu starts without
// foods.
std::vector<TZaiLineRec> MenuLinesParse(const std::vector<std::string>& Lines);
// The edited tree made afresh from the lines (the root named after the menu
// when no line makes one), and the menu's total grams from it.
void MenuTreeBuild(TcKon& Menu, KonTree& Tree, std::span<const TZaiLineRec> Lines);

// The editor's two module lists in the Initxt folder: "Onajimi1.txt" (the
// recently called modules, Kind 1) and "Onajimi2.txt" (the resident ones,
// Kind 2); rows "%-40S , %5d", at most 25 written (OnajimiLoad, OnajimiSave).
std::string OnajimiFileName(int Kind);
// List := the file's lines (empty when the file is missing; blank lines dropped).
void OnajimiLoad(int Kind, std::vector<std::string>& List);
// The first 25 rows of List written to the file; false when it could not be.
bool OnajimiSave(int Kind, std::vector<std::string> List);
inline constexpr int OnajimiMax = 25;
std::vector<std::string> KEyMojListLoad(int Kind);
bool KEyMojListSave(int Kind, std::vector<std::string> Rows);
// Puts the row of a module at the top of a list (once), the list cut to 25.
void KEyMojListPut(std::vector<std::string>& Rows, std::string_view Name, int Link);
// The recent list's rule: a module whose link the resident list holds never
// enters it; any other goes to the top (moved when there). True when it went.
bool KEyRecentPut(std::vector<std::string>& Recent, const std::vector<std::string>& Resident, std::string_view Name,
                  int Link);
// The row Index moved to the top, the others keeping their order.
bool KEyMojListToTop(std::vector<std::string>& Rows, int Index);
inline constexpr int KEyMojListMax = 25;

// The status hint of the place under the mouse over the edited tree: the
// tree's hit zone (1 picture or name, 2 below the nodes, 3 the amount band, 4
// the indent or the open/close circle, 0 elsewhere) and the node there. The
// kinds are numbered so that the hint changes only when the kind does.
enum TKEyHint : int {
  hiNone = 0, hiOpenDbl, hiFoodDbl, hiReferDbl, hiCloseDbl, hiCloseClick, hiOpenClick, hiAmount, hiMoving,
};
int KEyHintKind(int Zone, bool HasChildren, bool Expanded, bool ReferOnDblClick, bool Dragging);
const char* KEyHintText(int Kind);
