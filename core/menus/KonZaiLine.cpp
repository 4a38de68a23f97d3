#include "core/menus/KonZaiLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/menus/KonTree.h"
#include "core/menus/KonZaiLineMemo.h"
#include "foundation/text/PbasStr.h"
#include "foundation/basic/Pbasic.h"
#include "platform/Cp932.h"
#include "platform/Text.h"
#include "core/data/DM2Schema.h"

using zailine::MemoGroup;
using zailine::memoGroups;

// ---------------------------------------------------------------- the memory grid

void KonStrGridData::SetRowCount(int n) {
  cells_.resize(static_cast<std::size_t>(std::max(0, n)), std::vector<std::string>(static_cast<std::size_t>(cols_)));
}

std::string KonStrGridData::Cell(int col, int row) const {
  if (row < 0 || row >= RowCount() || col < 0 || col >= cols_) return {};
  return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void KonStrGridData::SetCell(int col, int row, const std::string& text) {
  if (row < 0 || col < 0 || col >= cols_) return;
  if (row >= RowCount()) SetRowCount(row + 1);
  cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
}

namespace {

std::nullopt_t refuse(const char* message) {
  ShowInfoBox(message);
  return std::nullopt;
}

// The memo entry of a group: its name (ASCII commas made "，", so that the
// memo still reads as name/code pairs), "*" in front when flagged, then the
// code + 1 in five places.
std::string memoEntry(std::string_view name, bool flagged, int code) {
  std::string e = flagged ? "*" : "";
  e += ReplaceAll(name, ",", "，");
  e += ',';
  e += txt::format("%5d", code + 1);
  e += ',';
  return e;
}

// All comma fields of a text (the memo may hold far more than the shared
// split array's 101 items).
std::vector<std::string_view> commaFields(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == ',') {
      out.emplace_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

bool endsIn1(int code) { return code % 10 == 1; }

// S without half-width and full-width blanks at both ends (TrimBlanksW),
// without a copy.
std::string_view trimBlanks(std::string_view s) {
  std::size_t first = std::string_view::npos, end = 0;
  for (std::size_t p = 0; p < s.size();) {
    const auto b = static_cast<unsigned char>(s[p]);
    const bool pair = cp932::isLead(b) && p + 1 < s.size() && cp932::isTrail(static_cast<unsigned char>(s[p + 1]));
    const bool blank = pair ? b == 0x81 && static_cast<unsigned char>(s[p + 1]) == 0x40 : b == ' ';
    const std::size_t n = pair ? 2 : 1;
    if (!blank) {
      if (first == std::string_view::npos) first = p;
      end = p + n;
    }
    p += n;
  }
  return first == std::string_view::npos ? std::string_view() : s.substr(first, end - first);
}

// LooseToExt of S. The numbers of the text form ("%8.3f", "%5d": blanks, an
// optional minus, digits, optional decimals) are read directly: the digits as
// one whole number divided once by an exact power of ten, which rounds as
// the reading of the decimal text does. Anything else goes the long way.
long double looseNumber(std::string_view s) {
  static constexpr long double kPow10[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                           1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                           1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L};
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  const bool minus = i < s.size() && s[i] == '-';
  if (minus) ++i;
  std::uint64_t whole = 0;
  int digits = 0, decimals = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
      ++digits;
      if (point) ++decimals;
    } else if (c == '.' && !point && digits > 0) {
      point = true;
    } else {
      break;
    }
  }
  if (i != s.size() || digits == 0 || digits > 19 || (point && decimals == 0)) return LooseToExt(s);
  const long double v = static_cast<long double>(whole) / kPow10[decimals];
  return minus ? -v : v;
}

}  // namespace

namespace zailine {

void memoGroups(std::string_view memo, int offset, bool& bad, std::vector<MemoGroup>& groups) {
  groups.clear();
  // The fields as commaFields cuts them, two at a time; a last field
  // without its pair is passed over.
  std::size_t start = 0;
  while (true) {
    const std::size_t q = memo.find(',', start);
    if (q == std::string_view::npos) break;
    const std::size_t codeStart = q + 1;
    std::size_t codeEnd = memo.find(',', codeStart);
    const bool last = codeEnd == std::string_view::npos;
    if (last) codeEnd = memo.size();
    const std::string_view name = memo.substr(start, q - start);
    const int code = RoundInt(looseNumber(memo.substr(codeStart, codeEnd - codeStart)));  // LooseToInt: saturates at the int limits
    if (code < INT16_MIN || code > INT16_MAX - offset) {
      bad = true;
    } else {
      MemoGroup g;
      g.name = name;
      if (!g.name.empty() && g.name[0] == '*') {
        g.name.remove_prefix(1);
        g.flagged = true;
      }
      g.code = code + offset;
      groups.push_back(g);
    }
    if (last) break;
    start = codeEnd + 1;
  }
}

std::vector<MemoGroup> memoGroups(std::string_view memo, int offset, bool& bad) {
  std::vector<MemoGroup> groups;
  memoGroups(memo, offset, bad, groups);
  return groups;
}

}  // namespace zailine

namespace {

void setLevel(TZaiLineRec& line, int mjno) {
  line.MJNO = static_cast<std::int16_t>(mjno);
  line.Level = static_cast<std::int16_t>(mjno / 1000 > 1 ? mjno / 1000 - 1 : 0);
  line.GroupFlag = endsIn1(mjno) ? 1 : 0;
}

// One line of a text form read as the shared splitter reads it (the trimmed
// line cut at its commas), but in place: a week reads some thousand lines.
TZaiLineRec textLineRec(std::string_view s) {
  std::string_view items[5];
  std::string_view rest = trimBlanks(s);
  for (std::size_t k = 0; k < 5; ++k) {
    const std::size_t q = rest.find(',');  // a comma byte is never the second byte of a character
    items[k] = rest.substr(0, q);
    if (q == std::string_view::npos) break;
    rest.remove_prefix(q + 1);
  }
  TZaiLineRec line;
  line.Name = items[0];
  line.Amount = static_cast<double>(looseNumber(items[1]));
  line.Code = trimBlanks(items[2]);
  setLevel(line, RoundInt(looseNumber(items[3])));
  line.F1 = trimBlanks(items[4]);
  return line;
}

}  // namespace

// ---------------------------------------------------------------- buffer fills

TZaiFill Ctrl2ZaiBuf(KonTree& tree, std::string& memo) {
  memo.clear();
  return Tree2ZaiBuf(tree, memo);
}

TZaiFill Ctrl2ZaiBuf(const KonStrGrid& grid, std::string& memo) {
  memo.clear();
  return Grid2ZaiBuf(grid);
}

TZaiFill Ctrl2ZaiBuf(const std::vector<std::string>& list, std::string& memo) {
  memo.clear();
  return ZaiLinesParse(list, 0, static_cast<int>(list.size()) - 1);
}

TZaiFill Tree2ZaiBuf(KonTree& tree, std::string& memo) {
  memo.clear();
  std::vector<TZaiLineRec> lines;
  std::string m;
  std::vector<int> counter(101, 0);
  auto nextGroupCode = [&counter](int level) {
    if (level >= static_cast<int>(counter.size())) counter.resize(static_cast<std::size_t>(level) + 1, 0);
    const int k = ++counter[static_cast<std::size_t>(level)];
    return k > ZaiGroupMax ? -1 : k * 10 + level * 1000 + 1000;
  };
  const auto nodes = tree.Nodes();
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    KonTreeNode* n = nodes[i];
    if (!n->HasData) break;
    const int level = n->Level();
    if (n->IsGroup()) {
      const int code = nextGroupCode(level);
      if (code < 0) return refuse(ZaiGroupOverflowText);
      n->Data.Line.MJNO = static_cast<std::int16_t>(code);
      m += memoEntry(n->Data.Line.Name, n->Data.Line.F1 == "1", code);
      continue;
    }
    int code = 0;
    if (const KonTreeNode* p = n->Parent()) {
      code = p->Data.Line.MJNO;
      if (endsIn1(code)) code -= 1;
    } else {
      code = nextGroupCode(0);
      if (code < 0) return refuse(ZaiGroupOverflowText);
    }
    if (static_cast<int>(lines.size()) >= ZaiLineMax) return refuse(ZaiLineOverflowText);
    TZaiLineRec line = n->Data.Line;
    line.MJNO = static_cast<std::int16_t>(code);
    lines.push_back(line);
  }
  memo = std::move(m);
  return lines;
}

TZaiFill Grid2ZaiBuf(const KonStrGrid& grid) {
  int last = 0;
  for (int r = 1; r < grid.RowCount(); ++r)
    if (!TrimBlanksW(grid.Cell(3, r)).empty()) last = r;
  std::vector<TZaiLineRec> lines;
  for (int r = 1; r <= last; ++r) {
    const std::string code = TrimBlanksW(grid.Cell(3, r));
    if (code.empty()) continue;  // a blank row between lines is no food
    if (static_cast<int>(lines.size()) >= ZaiLineMax) return refuse(ZaiLineOverflowText);
    TZaiLineRec line;
    line.Name = grid.Cell(1, r);
    line.Amount = LooseToDouble(grid.Cell(2, r));
    line.Code = code;
    line.MJNO = static_cast<std::int16_t>(LooseToInt(grid.Cell(4, r)));
    lines.push_back(line);
  }
  return lines;
}

TZaiFill ZaiLinesParse(const std::vector<std::string>& lines, int first, int last) {
  std::vector<TZaiLineRec> out;
  first = std::max(first, 0);
  last = std::min(last, static_cast<int>(lines.size()) - 1);
  for (int i = first; i <= last; ++i) {
    const std::vector<std::string> items = SplitToItems(",", lines[static_cast<std::size_t>(i)]);
    if (items.size() < 4) continue;
    // A line may end before its fifth field, which is then empty.
    auto item = [&](std::size_t k) { return k < items.size() ? TrimBlanksW(items[k]) : std::string(); };
    const std::string code = item(2);
    if (code.empty()) continue;
    if (static_cast<int>(out.size()) >= ZaiLineMax) return refuse(ZaiLineOverflowText);
    TZaiLineRec line;
    line.Name = item(0);
    line.Amount = LooseToDouble(item(1));
    line.Code = code;
    line.MJNO = static_cast<std::int16_t>(LooseToInt(item(3)));
    line.F1 = item(4);
    out.push_back(line);
  }
  return out;
}

TZaiFill SubTree2ZaiBuf(KonTreeNode& top, std::string& memo) {
  memo.clear();
  std::vector<TZaiLineRec> lines;
  std::string m;
  // A food takes the code of the group it lies in, not of the group met
  // last: a food after a sub-group's block belongs to the outer group.
  std::vector<std::pair<const KonTreeNode*, int>> codes{{&top, 300}};
  auto codeOf = [&codes](const KonTreeNode* parent) {
    for (const auto& [node, code] : codes)
      if (node == parent) return code;
    return 300;
  };
  int groups = 0;
  // Pre-order over the branch: a stack of the nodes still to visit.
  std::vector<KonTreeNode*> stack;
  for (int i = top.ChildCount() - 1; i >= 0; --i) stack.push_back(top.Child(i));
  while (!stack.empty()) {
    KonTreeNode* n = stack.back();
    stack.pop_back();
    if (!n->HasData) break;
    if (n->IsGroup()) {
      if (groups > ZaiGroupMax) return refuse(ZaiGroupOverflowText);
      const int code = n->Level() * 1000 + groups * 10;
      ++groups;
      codes.emplace_back(n, code);
      m += memoEntry(n->Data.Line.Name, false, code);
      for (int i = n->ChildCount() - 1; i >= 0; --i) stack.push_back(n->Child(i));
      continue;
    }
    if (static_cast<int>(lines.size()) >= ZaiLineMax) return refuse(ZaiLineOverflowText);
    TZaiLineRec line = n->Data.Line;
    line.MJNO = static_cast<std::int16_t>(codeOf(n->Parent()));
    lines.push_back(line);
  }
  memo = std::move(m);
  return lines;
}

TZaiFill SubTree2ZaiBuf(KonTree& tree, std::string& memo) {
  KonTreeNode* sel = tree.Selected();
  if (!sel) {
    memo.clear();
    return std::vector<TZaiLineRec>{};
  }
  return SubTree2ZaiBuf(*sel, memo);
}

TZaiFill ZaiTextToBuf(const std::vector<std::string>& lines) {
  if (static_cast<int>(lines.size()) > ZaiLineMax) return refuse(ZaiLineOverflowText);
  std::vector<TZaiLineRec> out;
  out.reserve(lines.size());
  for (const std::string& s : lines) out.push_back(textLineRec(s));
  return out;
}

// ---------------------------------------------------------------- into controls

void KonBuf2Grid(KonStrGrid& grid, int start, std::span<const TZaiLineRec> lines) {
  const int n = static_cast<int>(lines.size());
  if (start > 0 && n > 0) {
    int lastUsed = -1;
    for (int r = grid.RowCount() - 1; r >= start && lastUsed < 0; --r)
      for (int c = 0; c < grid.ColCount(); ++c)
        if (!grid.Cell(c, r).empty()) {
          lastUsed = r;
          break;
        }
    if (lastUsed >= start) {
      if (grid.RowCount() < lastUsed + 1 + n) grid.SetRowCount(lastUsed + 1 + n);
      for (int r = lastUsed; r >= start; --r)
        for (int c = 0; c < grid.ColCount(); ++c) {
          grid.SetCell(c, r + n, grid.Cell(c, r));
          grid.SetCell(c, r, "");
        }
    }
  }
  if (grid.RowCount() < start + n) grid.SetRowCount(start + n);
  for (int i = 0; i < n; ++i) {
    const TZaiLineRec& line = lines[static_cast<std::size_t>(i)];
    grid.SetCell(1, start + i, line.Name);
    grid.SetCell(2, start + i, FloatText(line.Amount));
    grid.SetCell(3, start + i, line.Code);
    grid.SetCell(4, start + i, IntText(line.MJNO));
  }
}

std::string NumNodeName(int n) { return txt::format("*%.4d", n); }

void NumNodeMake(int n, TNodeDataRec& d) {
  d = TNodeDataRec{};
  d.Line.Name = NumNodeName(n);
  d.Line.MJNO = 301;
}

void ZaiLineClear(TZaiLineRec& line) { line = TZaiLineRec{}; }

void NodeDataClear(TNodeDataRec& d) { d = TNodeDataRec{}; }

// ---------------------------------------------------------------- text form

std::string ZaiTextLine(std::string_view name, double amount, std::string_view code, int mjno,
                        std::string_view f1) {
  // Written in place: the week writes a line for every food of every cell.
  std::string s;
  s.reserve(std::max<std::size_t>(name.size(), 20) + std::max<std::size_t>(code.size(), 8) + 24);
  auto field = [&s](std::string_view text, std::size_t width) {
    if (text.size() < width) s.append(width - text.size(), ' ');
    s += text;
  };
  char buf[64];
  field(name, 20);
  s += ',';
  auto r = std::to_chars(buf, buf + sizeof buf, amount, std::chars_format::fixed, 3);
  field(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), 8);
  s += ',';
  field(code, 8);
  s += ',';
  r = std::to_chars(buf, buf + sizeof buf, mjno);
  field(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), 5);
  s += ',';
  field(f1, 1);
  return s;
}

namespace {

// A line of the text form before it is written out. Its texts point into
// the menu's lines, the form's title and its groups (TextForm keeps them).
struct TextFormLine {
  std::string_view name;
  double amount = 0;
  std::string_view code;
  int mjno = 0;
  std::string_view f1;
};

// The text form of a menu before it is written out: the title, the groups of
// the structure memo and the lines. Filled in place and never moved, as its
// lines point into its own title and groups; filling it again reuses its room.
struct TextForm {
  std::string title;
  std::vector<MemoGroup> groups;
  std::vector<TextFormLine> lines;

  TextForm() = default;
  TextForm(const TextForm&) = delete;
  TextForm& operator=(const TextForm&) = delete;
};

// The title as the lists show it: the short name (KonNameShort) with "a,b"
// made "a･b". That is the name itself without a comma, else its first two
// items joined, or its second and third when it has three or more.
void titleOf(std::string_view name, std::string& title) {
  const std::size_t c1 = name.find(',');
  if (c1 == std::string_view::npos) {
    title.assign(name);
    return;
  }
  const std::size_t c2 = name.find(',', c1 + 1);
  std::string_view a = name.substr(0, c1), b = name.substr(c1 + 1, c2 == std::string_view::npos ? c2 : c2 - c1 - 1);
  if (c2 != std::string_view::npos) {
    const std::size_t c3 = name.find(',', c2 + 1);
    a = b;
    b = name.substr(c2 + 1, c3 == std::string_view::npos ? c3 : c3 - c2 - 1);
  }
  std::string joined;
  joined.reserve(a.size() + b.size() + 3);
  joined += a;
  joined += "･";
  joined += b;
  title = joined.size() <= kd::MenuNameBytes ? std::move(joined) : cp932::cutBytes(joined, kd::MenuNameBytes);
}

void textFormLines(const TcKon& k, std::span<const TZaiLineRec> src, TextForm& form) {
  using Line = TextFormLine;
  std::vector<Line>& lines = form.lines;

  std::string& title = form.title;
  titleOf(k.KonName.str(), title);
  using Group = MemoGroup;
  bool bad = false;
  memoGroups(k.MjMemo, 0, bad, form.groups);
  const std::vector<Group>& groups = form.groups;

  lines.clear();
  lines.reserve(src.size() + groups.size() + 1);
  lines.push_back({title, 0, "", 201, ""});
  for (const TZaiLineRec& z : src) lines.push_back({z.Name.str(), z.Amount, z.Code.str(), z.MJNO, z.F1.str()});

  auto isGroupLine = [](const Line& l) { return l.code.empty() && endsIn1(l.mjno); };
  auto position = [&](int code) -> int {
    for (std::size_t i = 1; i < lines.size(); ++i)
      if (isGroupLine(lines[i]) && lines[i].mjno == code) return static_cast<int>(i);
    return -1;
  };

  // Each group line before the first food of its group.
  for (const Group& g : groups) {
    for (std::size_t i = 1; i < lines.size(); ++i) {
      if (!isGroupLine(lines[i]) && lines[i].mjno + 1 == g.code) {
        const std::string_view flag = g.flagged ? "1" : "";
        lines.insert(lines.begin() + static_cast<long>(i), Line{g.name, 0, "", g.code, flag});
        break;
      }
    }
  }
  // A group whose first food comes after a deeper group's block stands after
  // that block; move it in front of the deeper group, until nothing moves.
  for (std::size_t round = 0; round <= groups.size() * groups.size(); ++round) {
    bool moved = false;
    for (std::size_t i = 1; i < groups.size(); ++i) {
      const Group& before = groups[i - 1];
      const Group& g = groups[i];
      if (g.code / 1000 <= before.code / 1000) continue;
      const int pg = position(g.code), pb = position(before.code);
      if (pg < 0 || pb < 0 || pg >= pb) continue;
      Line l = lines[static_cast<std::size_t>(pb)];
      lines.erase(lines.begin() + pb);
      lines.insert(lines.begin() + pg, l);
      moved = true;
    }
    if (!moved) break;
  }
  // The grams of each group's block.
  for (const Group& g : groups) {
    const int p = position(g.code);
    if (p < 0) continue;
    const int level = g.code / 1000;
    double sum = 0;
    for (std::size_t i = static_cast<std::size_t>(p) + 1; i < lines.size(); ++i) {
      const int c = lines[i].mjno;
      if (c != g.code - 1 && c / 1000 <= level) break;
      sum += lines[i].amount;
    }
    lines[static_cast<std::size_t>(p)].amount = sum;
  }
  double total = 0;
  for (std::size_t i = 1; i < lines.size(); ++i)
    if (!endsIn1(lines[i].mjno)) total += lines[i].amount;
  lines[0].amount = total;
}

// S without half-width and full-width blanks in front.
std::string_view trimBlanksLeft(std::string_view s) {
  std::size_t p = 0;
  while (p < s.size()) {
    const auto b = static_cast<unsigned char>(s[p]);
    if (b == ' ') {
      ++p;
    } else if (b == 0x81 && p + 1 < s.size() && static_cast<unsigned char>(s[p + 1]) == 0x40) {
      p += 2;
    } else {
      break;
    }
  }
  return s.substr(p);
}

// No comma in the texts of the line: its fields come back where they were written.
bool textsPlain(const TextFormLine& l) {
  return l.name.find(',') == std::string_view::npos && l.code.find(',') == std::string_view::npos &&
         l.f1.find(',') == std::string_view::npos;
}

// The grams are written with three decimals into readBack's buffer.
bool amountFits(double amount) {
  if (std::fabs(amount) < 1e50) return true;
  char buf[64];
  return std::to_chars(buf, buf + sizeof buf, amount, std::chars_format::fixed, 3).ec == std::errc();
}

// The buffer line that reading the written line back gives. Without a comma
// in its texts the fields come back where they were written: the name
// without the blanks in front, the code and mark trimmed, the grams as
// written with three decimals. Any other line is written and read back.
TZaiLineRec readBack(const TextFormLine& l) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, l.amount, std::chars_format::fixed, 3);
  const bool plain = textsPlain(l) && r.ec == std::errc();
  if (!plain) return textLineRec(ZaiTextLine(l.name, l.amount, l.code, l.mjno, l.f1));
  TZaiLineRec line;
  line.Name = trimBlanksLeft(l.name);
  line.Amount = static_cast<double>(looseNumber(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf))));
  line.Code = trimBlanks(l.code);
  setLevel(line, l.mjno);
  line.F1 = trimBlanks(l.f1);
  return line;
}

}  // namespace

void KonTextForm(const TcKon& k, std::span<const TZaiLineRec> lines, std::vector<std::string>& list) {
  TextForm form;
  textFormLines(k, lines, form);
  list.clear();
  list.reserve(form.lines.size());
  for (const TextFormLine& l : form.lines) list.push_back(ZaiTextLine(l.name, l.amount, l.code, l.mjno, l.f1));
}

TZaiFill KonTextFormToBuf(const TcKon& k, std::span<const TZaiLineRec> lines) {
  TextForm form;
  textFormLines(k, lines, form);
  if (static_cast<int>(form.lines.size()) > ZaiLineMax) return refuse(ZaiLineOverflowText);
  std::vector<TZaiLineRec> out;
  out.reserve(form.lines.size());
  for (const TextFormLine& l : form.lines) out.push_back(readBack(l));
  return out;
}

int KonTextFormEach(const TcKon& k, std::span<const TZaiLineRec> lines,
                    const std::function<void(const TZaiLineRec&)>& each) {
  TextForm form;
  textFormLines(k, lines, form);
  if (static_cast<int>(form.lines.size()) > ZaiLineMax) {
    refuse(ZaiLineOverflowText);
    return -1;
  }
  for (const TextFormLine& l : form.lines) each(readBack(l));
  return static_cast<int>(form.lines.size());
}

int KonTextFormDishLines(const TcKon& k, std::span<const TZaiLineRec> lines, std::vector<TTextFormDishLine>& out,
                         std::list<std::string>& kept) {
  out.clear();
  // The week builds a form for every cell: the form's room is kept from one
  // call to the next (nothing is called back while it is in use).
  static thread_local TextForm form;
  textFormLines(k, lines, form);
  if (static_cast<int>(form.lines.size()) > ZaiLineMax) {
    refuse(ZaiLineOverflowText);
    out.clear();
    return -1;
  }
  constexpr std::size_t nameBytes = decltype(TZaiLineRec::Name)::Capacity;
  constexpr std::size_t markBytes = decltype(TZaiLineRec::F1)::Capacity;
  out.reserve(form.lines.size());
  for (const TextFormLine& l : form.lines) {
    if (!textsPlain(l) || !amountFits(l.amount)) {
      const TZaiLineRec r = readBack(l);
      out.push_back({r.Level, r.GroupFlag != 0, kept.emplace_back(r.Name.str()), r.F1 == "1"});
      continue;
    }
    // What readBack makes of a plain line (its level and group flag as
    // setLevel sets them), without the line record.
    const int level = static_cast<std::int16_t>(l.mjno / 1000 > 1 ? l.mjno / 1000 - 1 : 0);
    std::string_view name = trimBlanksLeft(l.name);
    // (The title's text stays in the form.)
    if (name.size() > nameBytes) name = kept.emplace_back(cp932::cutBytes(name, nameBytes));
    const std::string_view mark = trimBlanks(l.f1);
    const bool marked = mark.size() <= markBytes ? mark == "1" : cp932::cutBytes(mark, markBytes) == "1";
    out.push_back({level, endsIn1(l.mjno), name, marked});
  }
  return static_cast<int>(form.lines.size());
}

int KonTextFormDishEach(const TcKon& k, std::span<const TZaiLineRec> lines,
                        const std::function<void(const TTextFormDishLine&)>& each) {
  std::vector<TTextFormDishLine> out;
  std::list<std::string> kept;
  const int n = KonTextFormDishLines(k, lines, out, kept);
  for (const TTextFormDishLine& l : out) each(l);
  return n;
}
