/*
 * Gathers the lines of a section and writes it out when the next "*" line or the end comes: "H,x",
 * "*1,Ward" and "a,b," give "H" and "Ward,a,b".
 */
#include "foundation/data/PCodeNew.h"

#include "foundation/text/PbasStr.h"
#include "platform/Text.h"

void CodeMemoSplit(const std::vector<std::string>& lines, std::vector<std::string>& list) {
  list.clear();
  if (lines.empty()) return;
  list.push_back(CommaField(lines[0], 0));
  std::string section;
  for (size_t i = 1; i < lines.size(); ++i) {
    std::string line(txt::trimControls(lines[i]));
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
