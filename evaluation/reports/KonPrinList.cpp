// KonPrin, the menu lists: the plain list and the list with photo and memo of
// the menus ticked in a selection frame.
#include "evaluation/reports/KonPrin.h"

TKonMemoColumns KonListMemoColumns(const std::vector<std::string>&) { return {}; }
bool PrintKonList(const std::string&, const std::vector<std::string>&, int, int) { return false; }
