// The module text file of the module window's "TextR": parsed without the
// window, so that any file can be tried on its own.
#include "planning/editor/KonMoj.h"

#include "core/menus/KonTree.h"
#include "core/menus/KonZaiLine.h"
#include "core/menus/PTreeVKyu.h"
#include "foundation/dialogs/PFEdit.h"
#include "platform/Cp932.h"
#include "platform/SysPath.h"
#include "platform/Text.h"
#include "planning/editor/KEy.h"
#include "core/data/DM2Schema.h"

#include <string_view>

namespace {

constexpr std::string_view kBlockEnd = "****";

std::string headerValue(const std::string& line) {
  const std::size_t eq = line.find('=');
  if (eq == std::string::npos) return line;
  return std::string(txt::trimSpace(std::string_view(line).substr(eq + 1)));
}

bool endsBlock(const std::string& line) { return line.find(kBlockEnd) != std::string::npos; }

}  // namespace

TMojTextFile MojTextParse(const std::vector<std::string>& Lines) {
  TMojTextFile f;
  // Trailing blank lines are not part of the file.
  std::size_t n = Lines.size();
  while (n > 0 && txt::trimControls(Lines[n - 1]).empty()) --n;
  if (n < static_cast<std::size_t>(MojTextMinLines)) return f;
  f.Valid = true;
  f.Name = cp932::cutBytes(headerValue(Lines[0]), kd::MenuNameBytes);
  f.Code = cp932::cutBytes(headerValue(Lines[1]), kd::MenuCodeBytes);
  // The photo name comes from outside: only a bare file name is kept.
  f.Photo = syspath::bareName(headerValue(Lines[2]));
  f.Author = cp932::cutBytes(headerValue(Lines[3]), kd::MenuAuthorBytes);
  std::size_t i = 5;
  for (; i < n && !endsBlock(Lines[i]); ++i) f.ZaiLines.push_back(Lines[i]);
  for (++i; i < n && !endsBlock(Lines[i]); ++i) f.Recipe.push_back(Lines[i]);
  return f;
}

int MojTextToMenu(const TMojTextFile& File, TcKon& Menu, KonTree& Tree) {
  InitMenuRecord(Menu);
  Menu.Kind = 0;
  Menu.KonName = File.Name;
  Menu.KonCode = File.Code;
  Menu.Memo2 = File.Photo;
  Menu.MakerCode = File.Author;
  Menu.Memo = LinesToText(File.Recipe);
  Menu.Memo1 = LinesToText(File.ZaiLines);
  const std::vector<TZaiLineRec> lines = MenuLinesParse(File.ZaiLines);
  Tree.BeginUpdate();
  MenuTreeBuild(Menu, Tree, lines);
  if (KonTreeNode* root = Tree.First()) Tree.Select(root);
  Tree.EndUpdate();
  return static_cast<int>(lines.size());
}
