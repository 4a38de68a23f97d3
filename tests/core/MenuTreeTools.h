// Small helpers of the menu tests: building a menu tree by hand and writing a
// tree out as text to compare.
#pragma once
#include <string>

#include "core/menus/KonTree.h"
#include "foundation/text/PbasStr.h"

namespace testtools {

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

}  // namespace testtools
