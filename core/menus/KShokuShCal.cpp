#include "core/menus/KShokuShCal.h"

#include <algorithm>
#include <unordered_set>

#include "core/data/DM2Fields.h"
#include "core/data/DM2Schema.h"
#include "core/data/Facility.h"
#include "core/data/FoodIdx.h"
#include "core/menus/KDumy.h"
#include "core/menus/KonTree.h"
#include "core/menus/PTreeVKyu.h"
#include "core/menus/KonValFanc.h"
#include "foundation/text/PbasStr.h"
#include "platform/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace {

// The command of the line being applied.
THenkanCmdRec HenkanCmd;
// The working lists, rebuilt for every line.
std::vector<std::string> KonMojAllList;    // every module: "献立名,献立Link,献立種別"
std::vector<std::string> HenkanMojNames;   // the dish names of the menu being converted (TV1)
std::vector<std::string> HenkanAltList;    // the alternatives "(a,b)" of the current line
std::vector<std::string> HenkanFoodCodes;  // the food codes that match an item
std::vector<std::string> HenkanNodeCodes;  // the matching nodes of TV1: their food codes
std::vector<std::string> HenkanNodeLines;  //   and "%.3d,%s" of node index and name

constexpr int kMaxItems = 30;

// The full-width forms of each operator. The tilde's partner in the width
// tables is "￣", but an input method gives "～" for a full-width tilde.
struct OpForms {
  const char* half;
  const char* full[2];
};
constexpr OpForms kOps[3] = {{"~", {"～", "￣"}}, {"+", {"＋", nullptr}}, {"=", {"＝", nullptr}}};

// The line with every full-width form of the operator made half width.
std::string halfWidthOp(std::string_view line, int cmd) {
  std::string s(line);
  for (const char* f : kOps[cmd].full)
    if (f) s = ReplaceAll(s, f, kOps[cmd].half);
  return s;
}

// 1-based byte position of the operator (either width), 0 when absent; found
// character by character, so the second byte of "×" (0x81 0x7E) is no tilde.
int opPosition(std::string_view line, int cmd) {
  std::size_t best = txt::find(line, kOps[cmd].half);
  for (const char* f : kOps[cmd].full)
    if (f) best = std::min(best, txt::find(line, f));
  return best == std::string_view::npos ? 0 : static_cast<int>(best) + 1;
}

bool startsWithParen(std::string_view s) { return s.rfind("(", 0) == 0 || s.rfind("（", 0) == 0; }

// "(a,b)rest" -> "arest" with the alternatives in HenkanAltList.
std::string takeAlternatives(const std::string& s) {
  if (!startsWithParen(s)) return s;
  return ParseParenList(s, HenkanAltList);
}

void setKind(ShortStr<20>& kind, bool& mark, std::string_view text) {
  mark = !text.empty() && text.front() == '&';
  if (mark) text.remove_prefix(1);
  kind = text;
}

bool readAmount(const std::string& text, double& out) {
  double v = 0;
  if (!TryValFloat(text, v)) return false;
  out = v;
  return true;
}

int moduleLink(std::string_view kindText) {
  const auto v = txt::parseInt(txt::trimSpace(kindText));
  return v && *v > 0 ? *v : 0;
}

// Nodes below the top level: the root itself is never a dish, nor deleted
// (TreeNodeFind would find the root too).
bool isBranchNode(const KonTreeNode* n) { return n->Level() >= 1; }

KonTreeNode* findNode(const KonTree& t, std::string_view caption) {
  for (KonTreeNode* n : t.Nodes())
    if (isBranchNode(n) && n->Caption == caption) return n;
  return nullptr;
}

// A dish of the menu: a group node of exactly that name.
KonTreeNode* findDish(const KonTree& t, std::string_view name) {
  if (name.empty()) return nullptr;
  for (KonTreeNode* n : t.Nodes())
    if (isBranchNode(n) && n->IsGroup() && n->Caption == name) return n;
  return nullptr;
}

void dishNamesBuild(const KonTree& t) {
  HenkanMojNames.clear();
  for (const KonTreeNode* n : t.Nodes())
    if (isBranchNode(n) && n->IsGroup()) HenkanMojNames.push_back(n->Caption);
}

void konMojAllListBuild() {
  KonMojAllList.clear();
  db::Query q(KonDatabase(), "SELECT " + db::quoteIdent(fn::KonMei) + ", " + db::quoteIdent(fn::KonLink) + ", " +
                                 db::quoteIdent(fn::KonShubetsu) + " FROM " + db::quoteIdent(kd::KMoj) +
                                 " ORDER BY " + db::quoteIdent(fn::KonLink));
  // Commas inside a name or a class become "，", so that a line keeps its three fields.
  while (q.step())
    KonMojAllList.push_back(ReplaceAll(q.columnText(0), ",", "，") + "," + std::to_string(q.columnInt(1)) + "," +
                            ReplaceAll(q.columnText(2), ",", "，"));
}

// The module of the link loaded into TV2 and copied into TV1 as a dish:
// before the anchor, or (none) as the first dish of the menu. False when
// there is no such module or no menu to put it in.
bool moduleInsert(KonTree& tv1, KonTree& tv2, int link, KonTreeNode* anchor) {
  if (link <= 0 || (!anchor && !tv1.First())) return false;
  TcKon rec;
  KonLoad2Ctrl(tv2, link, 1, rec, 0);
  KonTreeNode* src = tv2.First();
  if (rec.KonLink <= 0 || !src) return false;
  tv1.BeginUpdate();
  const bool copied = anchor ? TreeSubtreeCopyAt(tv1, src, anchor, kaInsert)
                             : TreeSubtreeCopyAt(tv1, src, tv1.First(), kaAddChildFirst);
  if (copied && tv1.Selected()) {
    // A menu's root becomes a group of another menu.
    tv1.Selected()->Kind = KonNodeKind::Group;
    tv1.Selected()->Data.Line.MJNO = 301;
  }
  tv1.EndUpdate();
  return copied;
}

void nodeCommandApply(KonTree& tv1, KonTree& tv2) {
  const bool single = HenkanCmd.CmdPos == 1;
  const bool p = findDish(tv1, HenkanCmd.SrcText.str()) != nullptr;
  const bool q = !single && findDish(tv1, HenkanCmd.DstText.str()) != nullptr;
  HenkanItemFind(tv1, p ? 1 : 0);
  switch (HenkanCmd.Cmd) {
    case 0:
      if (single) {
        if (p) tv1.Delete(findDish(tv1, HenkanCmd.SrcText.str()));
      } else if (p && q) {
        tv1.Delete(findDish(tv1, HenkanCmd.DstText.str()));
      }
      break;
    case 1:
      if (single) {
        if (!p) moduleInsert(tv1, tv2, moduleLink(HenkanCmd.SrcKind.str()), nullptr);
      } else if (!q) {
        // Where the source dish is, the target is added, unless the menu has it already.
        if (KonTreeNode* at = findNode(tv1, HenkanCmd.SrcText.str()))
          moduleInsert(tv1, tv2, moduleLink(HenkanCmd.DstKind.str()), at);
      }
      break;
    case 2:
      if (single) {
        if (!p) moduleInsert(tv1, tv2, moduleLink(HenkanCmd.SrcKind.str()), nullptr);
      } else if (KonTreeNode* at = findNode(tv1, HenkanCmd.SrcText.str())) {
        if (moduleInsert(tv1, tv2, moduleLink(HenkanCmd.DstKind.str()), at)) tv1.Delete(at);
      }
      break;
    default:
      break;
  }
}

bool amountReaches(const KonTreeNode* n, double least) { return least <= 0 || n->Data.Line.Amount >= least; }

void foodCommandApply(KonTree& tv1) {
  // A dish node or a dish class names no food: such a line does nothing here.
  const int kind = HenkanKind(HenkanCmd.SrcKind.str(), HenkanCmd.SrcCodeMark);
  HenkanFoodCodes.clear();
  HenkanNodeCodes.clear();
  HenkanNodeLines.clear();
  if (kind < 3) return;
  if (HenkanItemFind(tv1, 0) <= 0) return;
  if (HenkanCmd.Cmd != 0 && HenkanCmd.Cmd != 2) return;
  // An exchange without a target would blank the foods' names.
  if (HenkanCmd.Cmd == 2 && HenkanCmd.DstText.empty()) return;
  const double least = HenkanCmd.SrcAmount;
  std::unordered_set<std::string> done;
  const std::vector<std::string> codes = HenkanNodeCodes;
  tv1.BeginUpdate();
  for (const std::string& code : codes) {
    if (!done.insert(code).second) continue;
    std::vector<KonTreeNode*> nodes = tv1.Nodes();
    for (std::size_t i = 0; i < nodes.size();) {
      KonTreeNode* n = nodes[i];
      if (!isBranchNode(n) || n->Data.Line.Code.str() != code || !amountReaches(n, least)) {
        ++i;
        continue;
      }
      if (HenkanCmd.Cmd == 0) {
        // The walk goes on from where the node stood.
        tv1.Delete(n);
        nodes = tv1.Nodes();
        continue;
      }
      n->Data.Line.Name = HenkanCmd.DstText.str();
      n->Caption = n->Data.Line.Name.str();
      if (HenkanCmd.DstAmount != 0) n->Data.Line.Amount = HenkanCmd.DstAmount;
      if (!HenkanCmd.DstKind.empty() && HenkanCmd.DstCodeMark) {
        n->Data.Line.Code = HenkanCmd.DstKind.str();
        n->Data.Line.F1 = "1";
      }
      ++i;
    }
  }
  tv1.EndUpdate();
}

// A memo line as the engine reads it: a comment when empty or begun with "'".
bool commentLine(std::string_view line) { return line.empty() || line.front() == '\''; }

}  // namespace

THenkanWorkView HenkanWorkForTests() { return {HenkanCmd, KonMojAllList, HenkanAltList, HenkanFoodCodes, HenkanNodeLines}; }

// ---------------------------------------------------------------- food classes

void FoodClassListsLoad(std::string_view memo1, std::string_view memo2) {
  facility().FoodClassLines.clear();
  facility().FoodClassNames.clear();
  facility().FacilityClassNames.clear();
  for (const std::string& raw : txt::splitLines(memo1)) {
    const std::string line = TrimBlanksW(raw);
    if (line.empty()) continue;
    facility().FoodClassLines.push_back(line);
    facility().FoodClassNames.push_back(TrimBlanksW(CommaField(line, 0)));
  }
  // Every line counts, a blank one too: the foods store the line's number.
  for (const std::string& raw : txt::splitLines(memo2)) facility().FacilityClassNames.push_back(TrimBlanksW(raw));
}

void FoodClassListsLoad(db::Table& ksysmas) {
  FoodClassListsLoad(ksysmas.fieldByName(fn::Memo1).asString(), ksysmas.fieldByName(fn::Memo2).asString());
}

// ---------------------------------------------------------------- the engine

int HenkanKind(std::string_view kindText, bool codeMark) {
  static constexpr const char* kKinds[6] = {"KJ", "KB", "SJ", "SB", "SG", "SM"};
  const std::string_view k = txt::trimSpace(kindText);
  for (int i = 0; i < 6; ++i)
    if (k == kKinds[i]) return i + 1;
  if (codeMark) return 3;
  return moduleLink(k) > 0 ? 1 : 0;
}

int HenkanCmdParse(int Cmd, int CmdPos, std::string& Line, std::string_view CmdText) {
  // Either width of the operator is recognised; where the caller found it
  // (CmdPos) is looked for again once the alternatives are off.
  (void)CmdPos;
  (void)CmdText;
  HenkanCmd = THenkanCmdRec{};
  HenkanAltList.clear();
  if (Cmd < 0 || Cmd > 2) return 0;
  std::string t = DeleteFirstAnyWidth(halfWidthOp(Line, Cmd), "'");
  const char op = HenkanCmdChars[Cmd];
  // The single form: the operator first. Its alternatives follow the operator.
  const bool single = !t.empty() && t.front() == op;
  int pos = 1;
  if (single) {
    t.erase(0, 1);
    t = takeAlternatives(t);
    Line = t;
  } else {
    t = takeAlternatives(t);
    Line = t;
    pos = opPosition(t, Cmd);
    if (pos == 0) return 0;
  }
  int c = 0;
  if (!single) {
    t = ReplaceAll(t, std::string(1, op), ",");
    const std::string_view head = std::string_view(t).substr(0, std::min<std::size_t>(t.size(), pos + 1));
    c = static_cast<int>(std::count(head.begin(), head.end(), ','));
  }
  std::vector<std::string> items;
  for (std::string_view piece : txt::split(t, ',')) {
    if (static_cast<int>(items.size()) == kMaxItems) break;
    items.push_back(TrimBlanksW(piece));
  }
  auto item = [&](int i) -> std::string {
    return i >= 0 && i < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(i)] : std::string();
  };
  HenkanCmd.Cmd = static_cast<std::int16_t>(Cmd);
  HenkanCmd.CmdPos = static_cast<std::int16_t>(single ? 1 : std::min(pos, 32767));
  HenkanCmd.SrcText = item(0);
  setKind(HenkanCmd.SrcKind, HenkanCmd.SrcCodeMark, item(1));
  readAmount(item(2), HenkanCmd.SrcAmount);
  if (!single && c > 1) {
    HenkanCmd.DstText = item(c);
    setKind(HenkanCmd.DstKind, HenkanCmd.DstCodeMark, item(c + 1));
    readAmount(item(c + 2), HenkanCmd.DstAmount);
  }
  return static_cast<int>(items.size());
}

int HenkanFoodsFind(KonTree& tv1, int kind, std::string_view text, double leastAmount) {
  HenkanFoodCodes.clear();
  HenkanNodeCodes.clear();
  HenkanNodeLines.clear();
  const int count = std::min<int>(foodIndex().FoodIdxCount, static_cast<int>(foodIndex().FoodIdx.size()));
  auto each = [&](auto&& match) {
    for (int i = 0; i < count; ++i) {
      const TFoodIdxRec& f = foodIndex().FoodIdx[static_cast<std::size_t>(i)];
      if (!f.Code.empty() && match(f)) HenkanFoodCodes.push_back(f.Code.str());
    }
  };
  const std::string key = TrimBlanksW(text);
  switch (kind) {
    case 3:
      each([&](const TFoodIdxRec& f) { return f.Code.str() == key; });
      break;
    case 4: {
      const auto it = std::find(facility().FacilityClassNames.begin(), facility().FacilityClassNames.end(), key);
      if (key.empty() || it == facility().FacilityClassNames.end()) break;
      const int n = static_cast<int>(it - facility().FacilityClassNames.begin()) + 1;
      each([&](const TFoodIdxRec& f) { return f.FacilityClass == n; });
      break;
    }
    case 5: {
      const auto it = std::find(facility().FoodClassNames.begin(), facility().FoodClassNames.end(), key);
      if (key.empty() || it == facility().FoodClassNames.end()) break;
      const std::string& line = facility().FoodClassLines[static_cast<std::size_t>(it - facility().FoodClassNames.begin())];
      std::vector<std::string> f;
      for (std::string_view piece : txt::split(line, ',')) f.push_back(TrimBlanksW(piece));
      if (f.size() == 2) {
        const auto group = txt::parseInt(f[1]);
        if (group) each([&](const TFoodIdxRec& e) { return e.Group == *group; });
      } else if (f.size() >= 3) {
        each([&](const TFoodIdxRec& e) { return f[1] <= e.Code.str() && e.Code.str() <= f[2]; });
      }
      break;
    }
    case 6:
      if (!key.empty()) each([&](const TFoodIdxRec& f) { return txt::find(f.Memo.str(), key) != std::string::npos; });
      break;
    default:
      break;
  }
  if (HenkanFoodCodes.empty()) return 0;
  const std::unordered_set<std::string> codes(HenkanFoodCodes.begin(), HenkanFoodCodes.end());
  const std::vector<KonTreeNode*> nodes = tv1.Nodes();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const KonTreeNode* n = nodes[i];
    const std::string& code = n->Data.Line.Code.str();
    if (!isBranchNode(n) || code.empty() || !codes.count(code)) continue;
    if (leastAmount > 0 && n->Data.Line.Amount < leastAmount) continue;
    HenkanNodeCodes.push_back(code);
    HenkanNodeLines.push_back(txt::format("%.3d,", static_cast<int>(i)) + n->Data.Line.Name.str());
  }
  return static_cast<int>(HenkanNodeCodes.size());
}

int HenkanItemFind(KonTree& tv1, int srcInMenu) {
  const int kind = HenkanKind(HenkanCmd.SrcKind.str(), HenkanCmd.SrcCodeMark);
  switch (kind) {
    case 1:
      return findNode(tv1, HenkanCmd.SrcText.str()) ? 1 : 0;
    case 2: {
      if (srcInMenu > 0 || HenkanAltList.empty()) return 0;
      for (const std::string& dish : HenkanMojNames) {
        if (dish.empty()) continue;
        for (const std::string& line : KonMojAllList) {
          const std::string name = CommaField(line, 0);
          if (name.compare(0, dish.size(), dish) != 0) continue;
          const bool all = std::all_of(HenkanAltList.begin(), HenkanAltList.end(), [&](const std::string& a) {
            return txt::find(line, a) != std::string::npos;
          });
          if (!all) continue;
          HenkanCmd.SrcText = name;
          HenkanCmd.SrcKind = CommaField(line, 1);
          HenkanCmd.SrcCodeMark = false;
          return 1;
        }
      }
      return 0;
    }
    case 3:
      return HenkanFoodsFind(tv1, 3, HenkanCmd.SrcCodeMark ? HenkanCmd.SrcKind.str() : HenkanCmd.SrcText.str(),
                             HenkanCmd.SrcAmount);
    case 4:
    case 5:
    case 6:
      return HenkanFoodsFind(tv1, kind, HenkanCmd.SrcText.str(), HenkanCmd.SrcAmount);
    default:
      return 0;
  }
}

int HenkanItemFind(int srcInMenu) { return HenkanItemFind(KDumyF().TV1, srcInMenu); }

int HenkanFoodsFind(int kind, std::string_view text, double leastAmount) {
  return HenkanFoodsFind(KDumyF().TV1, kind, text, leastAmount);
}

void HenkanCmdSet(std::string_view srcName, std::string_view srcCode, std::string_view dstName,
                  std::string_view dstCode, double srcAmount, double dstAmount) {
  HenkanCmd = THenkanCmdRec{};
  HenkanCmd.SrcText = srcName;
  setKind(HenkanCmd.SrcKind, HenkanCmd.SrcCodeMark, srcCode);
  HenkanCmd.SrcAmount = srcAmount;
  HenkanCmd.DstText = dstName;
  setKind(HenkanCmd.DstKind, HenkanCmd.DstCodeMark, dstCode);
  HenkanCmd.DstAmount = dstAmount;
}

void HenkanMemosApply(KonTree& tv1, KonTree& tv2, std::string_view nodeMemo, std::string_view foodMemo) {
  // The module list is read for the first command: memos without one (most
  // diet types) never read the modules.
  bool listed = false;
  const std::string_view memos[2] = {nodeMemo, foodMemo};
  for (int m = 0; m < 2; ++m) {
    for (const std::string& raw : txt::splitLines(memos[m])) {
      const std::string line = TrimBlanksW(raw);
      if (commentLine(line)) continue;
      for (int cmd = 0; cmd < 3; ++cmd) {
        const int pos = opPosition(line, cmd);
        if (pos == 0) continue;
        if (!listed) konMojAllListBuild();
        listed = true;
        dishNamesBuild(tv1);
        std::string l = line;
        HenkanCmdParse(cmd, pos, l, kOps[cmd].half);
        if (m == 0) nodeCommandApply(tv1, tv2);
        else foodCommandApply(tv1);
      }
    }
  }
}

void ShokuShHenkan(KonTree& tv1, KonTree& tv2, std::string_view shokuShName, std::string_view /*mealName*/) {
  db::Query q(KonDatabase(), "SELECT " + db::quoteIdent(fn::KoukanNodeMemo) + ", " +
                                 db::quoteIdent(fn::KoukanShokuhinMemo) + " FROM " + db::quoteIdent(kd::ShokuSh) +
                                 " WHERE " + db::quoteIdent(fn::ShokuShMei) + " = ? ORDER BY rowid LIMIT 1");
  q.bind(1, db::Value(std::string(shokuShName)));
  if (!q.step()) return;
  const std::string nodeMemo = q.columnText(0);
  const std::string foodMemo = q.columnText(1);
  q.reset();
  HenkanMemosApply(tv1, tv2, nodeMemo, foodMemo);
}

void ShokuShHenkan(std::string_view shokuShName, std::string_view mealName) {
  ShokuShHenkan(KDumyF().TV1, KDumyF().TV2, shokuShName, mealName);
}
