/*
 * Loads a list of texts into a value combo, numbering the values from 1; a null combo is ignored.
 */
#include "foundation/controls/PCodeNewGui.h"

#include "foundation/controls/DBCtrlsEx.h"

void CodeListToValCombo(TDBValComboBox* combo, const std::vector<std::string>& list) {
  if (!combo) return;
  std::vector<std::string> values;
  for (size_t i = 0; i < list.size(); ++i) values.push_back(std::to_string(i + 1));
  combo->SetValues(values);
  combo->SetItems(list);
}
