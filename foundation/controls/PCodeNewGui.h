// A code list loaded into a value combo: shown texts with the values "1".."n".
#pragma once
#include <string>
#include <vector>

class TDBValComboBox;

// Items := the lines of list; Values := "1", "2", ... in the same order.
void CodeListToValCombo(TDBValComboBox* combo, const std::vector<std::string>& list);
