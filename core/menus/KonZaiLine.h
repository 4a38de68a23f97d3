// Ingredient lines: the lines every menu load gives and every save takes, a
// menu tree turned into lines and the structure memo
// ("献立Ｍｊメモ") and back, the comma text forms of lines (string lists,
// grids) and the fixed-width text form of a whole menu. The line record
// itself is in ZaiLineRec.h, so that the menu tree can hold it.
//
// Node codes: the root is 201 (301 when a menu is added to another tree as a
// sub-tree); a group saved at tree level L as the k-th group of that level is
// 1000 + L * 1000 + k * 10, and its memo entry "%s,%5d," carries that code + 1;
// a food line carries the code of its group, 200 directly under the root. A
// code ending in 1 marks a group, lines never end in 1.
#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/KMBKon.h"
#include "core/records/ZaiLineRec.h"

// The most lines one menu may have. A menu with more is refused with a
// message by every fill and every save, never cut short: a later rewrite of
// a cut menu would lose the rest of its lines.
inline constexpr int ZaiLineMax = 1501;
inline constexpr const char* ZaiLineOverflowText = "材料の行数が1501行を超えています。処理できません。";
// The codes of one tree level leave room for 99 groups.
inline constexpr int ZaiGroupMax = 99;
inline constexpr const char* ZaiGroupOverflowText = "同じ階層の料理(グループ)が99を超えています。処理できません。";

class KonTree;
class KonTreeNode;
struct TNodeDataRec;

// A string grid as the line routines see it: cells by (column, row), 0-based,
// row 0 the titles; columns 1 name, 2 amount, 3 code, 4 ＭＪＮＯ. The screens'
// grid adapts itself to it.
class KonStrGrid {
 public:
  virtual ~KonStrGrid() = default;
  virtual int RowCount() const = 0;
  virtual void SetRowCount(int n) = 0;
  virtual int ColCount() const = 0;
  virtual std::string Cell(int col, int row) const = 0;
  virtual void SetCell(int col, int row, const std::string& text) = 0;
};

// A grid kept in memory (work grids, tests).
class KonStrGridData : public KonStrGrid {
 public:
  explicit KonStrGridData(int cols = 5, int rows = 1) : cols_(cols) { SetRowCount(rows); }
  int RowCount() const override { return static_cast<int>(cells_.size()); }
  void SetRowCount(int n) override;
  int ColCount() const override { return cols_; }
  std::string Cell(int col, int row) const override;
  void SetCell(int col, int row, const std::string& text) override;

 private:
  int cols_;
  std::vector<std::vector<std::string>> cells_;
};

// ---------------------------------------------------------------- line fills
// Each returns the lines, or nullopt when it refused (with a message).

// The lines of a tree, a grid or a string list; the memo is cleared first
// and filled by the tree only.
TZaiFill Ctrl2ZaiBuf(KonTree& tree, std::string& memo);
TZaiFill Ctrl2ZaiBuf(const KonStrGrid& grid, std::string& memo);
TZaiFill Ctrl2ZaiBuf(const std::vector<std::string>& list, std::string& memo);

// A menu tree into lines and structure memo; the group nodes take the codes
// they are saved with. Group names go into the memo with their ASCII commas
// made "，", so that the memo reads back as pairs.
TZaiFill Tree2ZaiBuf(KonTree& tree, std::string& memo);

// Grid rows 1 .. the last row with a code; rows without a code are passed over.
TZaiFill Grid2ZaiBuf(const KonStrGrid& grid);

// Comma lines first..last: name, amount, code, ＭＪＮＯ[, F1]. A line with
// fewer than four items or without a code is passed over. Apostrophes are
// part of the text (food names may hold them).
TZaiFill ZaiLinesParse(const std::vector<std::string>& lines, int first, int last);

// The lines of the branch below a node, with their own group codes and memo:
// a group takes the code level * 1000 + k * 10 (its level in the tree, k
// counting the groups met in the branch from 0) and the memo entry
// "%s,%5d," of its name and code + 1; a food takes the code of the group it
// lies in, 300 directly below the node. A food has no branch (0 lines); the
// walk stops at a node without a record, as every serialising of a tree does.
TZaiFill SubTree2ZaiBuf(KonTreeNode& top, std::string& memo);
// The same below the selected node (no lines when none is selected).
TZaiFill SubTree2ZaiBuf(KonTree& tree, std::string& memo);

// Every line of a menu text form, nothing passed over, with level and group flag.
TZaiFill ZaiTextToBuf(const std::vector<std::string>& lines);

// ---------------------------------------------------------------- into controls

// The n lines into grid rows start..start+n-1; with start > 0 the used rows
// from start move down by n first.
void KonBuf2Grid(KonStrGrid& grid, int start, std::span<const TZaiLineRec> lines);

// The lines and the record's structure memo into a tree. Modes: 0
// clears the tree first; 1 and 5 add the menu under the tree's first node as a
// sub-tree (root code 301); 3 adds it as it stands; 4 adds no root node.
// False when the memo held a bad entry: one whose code no line can carry
// (outside the range of ＭＪＮＯ); it is left out and its foods go under the
// root, and the rest of the tree is built.
bool KonTreeBuild(const TcKon& k, std::span<const TZaiLineRec> lines, KonTree& tree, int mode);
// The shape of the tree KonTreeBuild makes in mode 0, without making it: its
// nodes in the order they are added, each with its parent's place (-1: the
// root), its caption and its display mark. The captions point into the
// record and the lines.
struct KonTreeShapeNode {
  int parent = -1;
  std::string_view caption;
  bool marked = false;
};
bool KonTreeShape(const TcKon& k, std::span<const TZaiLineRec> lines, std::vector<KonTreeShapeNode>& nodes);

std::string NumNodeName(int n);          // "*%.4d"
void NumNodeMake(int n, TNodeDataRec& d);  // an inserted group named NumNodeName(n), code 301
void ZaiLineClear(TZaiLineRec& line);
void NodeDataClear(TNodeDataRec& d);

// ---------------------------------------------------------------- text form

// One line of the text form: "%20s,%8.3f,%8s,%5d,%1s", widths in bytes.
std::string ZaiTextLine(std::string_view name, double amount, std::string_view code, int mjno,
                        std::string_view f1);

// The text form of a menu from its record and its lines: the title
// line with the total grams, the group lines (with the grams of their block)
// before their first foods, and the food lines. Bad memo entries (see
// KonTreeBuild) are left out.
void KonTextForm(const TcKon& k, std::span<const TZaiLineRec> lines, std::vector<std::string>& list);
// The lines that ZaiTextToBuf makes of that text form, without writing the
// text (the week reads a text form for every cell); nullopt as ZaiTextToBuf
// gives for a form of too many lines.
TZaiFill KonTextFormToBuf(const TcKon& k, std::span<const TZaiLineRec> lines);
// The same lines one at a time (a refused form gives none, with the message,
// as above). Returns the number of lines, or -1.
int KonTextFormEach(const TcKon& k, std::span<const TZaiLineRec> lines,
                    const std::function<void(const TZaiLineRec&)>& each);
// What a dish text reads of one line of the form read back: its level and
// group flag, its name and whether its mark is "1".
struct TTextFormDishLine {
  int Level = 0;
  bool Group = false;
  std::string_view Name;
  bool Marked = false;
};
// The same lines as KonTextFormEach, each as a dish text reads it; the texts
// are valid during the call.
int KonTextFormDishEach(const TcKon& k, std::span<const TZaiLineRec> lines,
                        const std::function<void(const TTextFormDishLine&)>& each);
// The same lines all at once into out (emptied first): the names point into
// the record's memo, the given lines or kept (which holds the names made for
// the call), valid while those are; the first line's (the title's) until the
// next call. Returns the number of lines, or -1.
int KonTextFormDishLines(const TcKon& k, std::span<const TZaiLineRec> lines, std::vector<TTextFormDishLine>& out,
                         std::list<std::string>& kept);
