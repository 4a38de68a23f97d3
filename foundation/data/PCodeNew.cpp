#include "foundation/data/PCodeNew.h"

#include "foundation/text/PbasStr.h"

namespace {

std::string trimmed(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
  return s.substr(a, b - a);
}

}  // namespace

void CodeMemoSplit(const std::vector<std::string>& lines, std::vector<std::string>& list) {
  list.clear();
  if (lines.empty()) return;
  list.push_back(CommaField(lines[0], 0));
  std::string section;
  for (size_t i = 1; i < lines.size(); ++i) {
    std::string line = trimmed(lines[i]);
    if (line.find(',') == std::string::npos) continue;
    if (!line.empty() && line[0] == '*') {
      if (!section.empty()) list.push_back(section);
      section = CommaField(line, 1);
    } else {
      if (line.back() == ',') line.pop_back();
      section += "," + line;
    }
  }
  if (!section.empty()) list.push_back(section);
}
