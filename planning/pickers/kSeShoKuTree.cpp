// The food search's name tree and its text matching: what the pages are
// filled by, apart from the widgets.
#include "planning/pickers/kSeShoKu.h"

#include "foundation/text/PMoji.h"
#include "foundation/text/PbasStr.h"
#include "platform/Cp932.h"
#include "platform/Text.h"

namespace {

// The separators of a name's parts, by their CP932 bytes.
bool separatorAt(std::string_view s, std::size_t p, std::size_t& len) {
  const unsigned char b = static_cast<unsigned char>(s[p]);
  if (b == ' ' || b == 0xA5) {  // a blank or "･"
    len = 1;
    return true;
  }
  if (p + 1 < s.size() && b == 0x81) {
    const unsigned char t = static_cast<unsigned char>(s[p + 1]);
    if (t == 0x45 || t == 0x40) {  // "・" or the full-width blank
      len = 2;
      return true;
    }
  }
  return false;
}

std::string prefixOf(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) out += parts[i] + "･";
  return out;
}

}  // namespace

std::vector<std::string> NameTreeParts(const std::string& Name) {
  std::vector<std::string> parts;
  std::string cur;
  for (std::size_t p = 0; p < Name.size();) {
    std::size_t len = 0;
    if (separatorAt(Name, p, len)) {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
      p += len;
      continue;
    }
    const std::size_t n = cp932::charLen(Name, p);
    cur.append(Name, p, n);
    p += n;
  }
  if (!cur.empty()) parts.push_back(cur);
  // A name of separators only keeps its text as its one part.
  if (parts.empty()) parts.push_back(Name);
  return parts;
}

std::vector<TNameTreeNode> NameTreeBuild(const std::vector<std::string>& Names) {
  std::vector<TNameTreeNode> roots;
  const int n = static_cast<int>(Names.size());
  std::vector<std::vector<std::string>> parts(Names.size());
  for (std::size_t i = 0; i < Names.size(); ++i) parts[i] = NameTreeParts(Names[i]);
  auto leafOf = [&](int q, std::string caption) {
    TNameTreeNode leaf;
    leaf.Caption = std::move(caption);
    leaf.Position = q;
    return leaf;
  };
  int p = 0;
  while (p < n) {
    const auto& mine = parts[static_cast<std::size_t>(p)];
    const int d = static_cast<int>(mine.size()) - 1;
    int c = 0;
    // The names right after this one that begin with the same part (the
    // whole part: "しまあじ" does not go under "あじ").
    if (d > 0)
      while (p + 1 + c < n && parts[static_cast<std::size_t>(p + 1 + c)].front() == mine.front()) ++c;
    if (c == 0) {
      roots.push_back(leafOf(p, std::string(txt::trimSpace(Names[static_cast<std::size_t>(p)]))));
      ++p;
      continue;
    }
    TNameTreeNode root;
    root.Caption = mine.front();
    int q = p;
    while (q < p + c) {
      const auto& opener = parts[static_cast<std::size_t>(q)];
      const int e = static_cast<int>(opener.size()) - 1;
      // The branch the leaves hang on: the root itself, one node of the
      // second and third parts, or a chain of the middle parts.
      std::vector<TNameTreeNode*> chain{&root};
      auto addChild = [&](const std::string& caption) {
        TNameTreeNode node;
        node.Caption = caption;
        chain.back()->Children.push_back(std::move(node));
        chain.push_back(&chain.back()->Children.back());
      };
      if (e == 3) addChild(opener[1] + "・" + opener[2] + "・");
      else if (e >= 2)
        for (int k = 1; k < e; ++k) addChild(opener[static_cast<std::size_t>(k)]);
      const std::string prefix = prefixOf(opener);
      TNameTreeNode* branch = chain.back();
      while (q < n && prefixOf(parts[static_cast<std::size_t>(q)]) == prefix) {
        branch->Children.push_back(leafOf(q, parts[static_cast<std::size_t>(q)].back()));
        ++q;
      }
    }
    roots.push_back(std::move(root));
    p = q;
  }
  return roots;
}

const std::vector<std::string>& FoodGroupNames() {
  static const std::vector<std::string> names = {
      "穀類", "ｲﾓ類",   "砂糖",   "豆類",     "種実",     "野菜類", "果実",     "ｷﾉｺ類",    "藻類",     "魚介類",
      "肉類", "卵類",   "乳類",   "油脂",     "菓子類",   "嗜好飲料", "調味料", "加工食品", "特殊食品"};
  return names;
}

std::string FoodSearchForm(std::string_view s) {
  // Narrowed first, so hiragana and katakana meet; then widened.
  return ToFullWidth(ToHalfWidth(s));
}

bool FoodFormHolds(std::string_view Form, std::string_view SubForm) {
  return txt::find(Form, SubForm) != std::string_view::npos;  // never for an empty SubForm
}

bool FoodTextMatch(std::string_view S, std::string_view Sub) {
  return FoodFormHolds(FoodSearchForm(S), FoodSearchForm(Sub));
}
