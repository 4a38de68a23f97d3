// The sub-menu of the main menu: its lists by menu item, behind the access
// check for the masters, and what each of its items opens.
#pragma once
#include <QPoint>
#include <string>

class TKMenuF;

// The list of item N (0 the planning screens, 1 the masters after the access
// check of level 1); shown at P (screen co-ordinates) under Title. Nothing is
// shown when the check refuses or N has no list.
void SubMenuListSet(TKMenuF& F, int N, const std::string& Title, QPoint P);
// Opens what the pair (menu item, sub-menu item) stands for; other pairs do nothing.
void SubMenuCall(int Item, int SubItem);
