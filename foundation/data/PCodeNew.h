// Code lists: the facility's code memo split into one line per section, and
// such a list loaded into a value combo (foundation/controls/PCodeNewGui.h).
#pragma once
#include <string>
#include <vector>

// List := the first comma field of line 0, then one line per section: the
// section's name (the second field of a line whose first field starts with
// "*") followed by the section's lines (each without one trailing ","), all
// joined by commas. Lines without a comma are skipped.
void CodeMemoSplit(const std::vector<std::string>& lines, std::vector<std::string>& list);
