// Small helpers of the menu tests: building a menu tree by hand and writing a
// tree out as text to compare.
#pragma once
#include <string>
#include <vector>

#include "core/menus/KonTree.h"
#include "core/records/KMBKon.h"
#include "foundation/text/PbasStr.h"

namespace testtools {

// The header of a new day menu of diet type Diet for Meal on Date, named as
// the editor names it ("朝,常食").
inline TcKon dayMenuRecord(const std::string& diet, const std::string& meal, double date) {
  TcKon k;
  InitMenuRecord(k);
  k.MealText = meal;
  k.MakeDate = date;
  k.KonShubetsu = diet;
  k.KonName = meal + "," + diet;
  return k;
}

// The header of a new module of the category "主菜".
inline TcKon moduleRecord(const std::string& name) {
  TcKon k;
  InitMenuRecord(k);
  k.Kind = 0;
  k.KonName = name;
  k.KonShubetsu = "主菜";
  return k;
}

inline KonTreeNode* treeRoot(KonTree& t, const std::string& name) {
  TNodeDataRec d;
  d.Line.Name = name;
  d.Line.MJNO = 201;
  return t.AddChild(nullptr, KonNodeKind::Root, name, d);
}

inline KonTreeNode* treeGroup(KonTree& t, KonTreeNode* parent, const std::string& name, bool flagged = false) {
  TNodeDataRec d;
  d.Line.Name = name;
  d.Line.MJNO = 301;
  if (flagged) d.Line.F1 = "1";
  return t.AddChild(parent, KonNodeKind::Group, name, d);
}

inline KonTreeNode* treeFood(KonTree& t, KonTreeNode* parent, const std::string& name, double grams,
                             const std::string& code, const std::string& f1 = "") {
  TNodeDataRec d;
  d.Line.Name = name;
  d.Line.Amount = grams;
  d.Line.Code = code;
  d.Line.F1 = f1;
  return t.AddChild(parent, KonNodeKind::Food, name, d);
}

// One line per node: indent by level, kind, caption, and the record's name,
// amount, code and mark. Node codes are left out: a group takes the code it
// is saved with, which differs from the one it was made with.
inline std::string treeDump(const KonTree& t) {
  std::string s;
  for (const KonTreeNode* n : t.Nodes()) {
    s += std::string(static_cast<std::size_t>(n->Level()) * 2, ' ');
    s += n->Kind == KonNodeKind::Root ? "R " : n->IsGroup() ? "G " : "F ";
    s += n->Caption + " [" + n->Data.Line.Name.str() + "|" + FloatText(n->Data.Line.Amount) + "|" +
         n->Data.Line.Code.str() + "|" + n->Data.Line.F1.str() + "]\n";
  }
  return s;
}

// A tree from an outline, one node a line, two spaces of indent a level:
// "R 昼", "G 主菜", "F 肉 100" (kind, caption, grams; a food may carry a
// code after the grams). The nodes come back in pre-order.
inline std::vector<KonTreeNode*> treeBuild(KonTree& t, const std::string& outline) {
  std::vector<KonTreeNode*> made, open;
  std::size_t at = 0;
  while (at < outline.size()) {
    std::size_t end = outline.find('\n', at);
    if (end == std::string::npos) end = outline.size();
    std::string line = outline.substr(at, end - at);
    at = end + 1;
    std::size_t sp = 0;
    while (sp < line.size() && line[sp] == ' ') ++sp;
    if (sp == line.size()) continue;
    const std::size_t level = sp / 2;
    std::vector<std::string> w;
    for (std::size_t i = sp; i < line.size();) {
      std::size_t j = line.find(' ', i);
      if (j == std::string::npos) j = line.size();
      w.push_back(line.substr(i, j - i));
      i = j + 1;
    }
    open.resize(level);
    KonTreeNode* parent = level ? open[level - 1] : nullptr;
    TNodeDataRec d;
    d.Line.Name = w.size() > 1 ? w[1] : "";
    if (w.size() > 2) d.Line.Amount = LooseToDouble(w[2]);
    if (w.size() > 3) d.Line.Code = w[3];
    const KonNodeKind kind = w[0] == "R" ? KonNodeKind::Root : w[0] == "G" ? KonNodeKind::Group : KonNodeKind::Food;
    d.Line.MJNO = kind == KonNodeKind::Root ? 201 : kind == KonNodeKind::Group ? 301 : 0;
    KonTreeNode* n = t.AddChild(parent, kind, d.Line.Name, d);
    open.push_back(n);
    made.push_back(n);
  }
  return made;
}

// The outline of a tree in the form treeBuild reads, with "*" after a
// cut-marked node and "<" after the selected one.
inline std::string treeOutline(const KonTree& t) {
  std::string s;
  for (const KonTreeNode* n : t.Nodes()) {
    s += std::string(static_cast<std::size_t>(n->Level()) * 2, ' ');
    s += n->Kind == KonNodeKind::Root ? "R " : n->Kind == KonNodeKind::Group ? "G " : "F ";
    s += n->Caption;
    if (n->HasData) s += " " + FloatText(n->Data.Line.Amount);
    if (n->Cut) s += " *";
    if (n == t.Selected()) s += " <";
    s += "\n";
  }
  return s;
}

}  // namespace testtools
