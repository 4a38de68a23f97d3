// The one icon set of the class trees and food lists: the class images of
// the dish-class trees (closed and open group, leaf, ticked leaf) and a badge
// for each of the 19 food groups. Own artwork in Qt resources, drawn by
// tools/make_class_icons.py, so no screen needs another form for them.
#pragma once
#include <QIcon>

// Class images by their index: 0 a group, 1 an open (selected) group, 2 a
// leaf, 3 a ticked leaf. A null icon for any other index.
enum TClassImage : int { ciGroup = 0, ciGroupOpen = 1, ciLeaf = 2, ciTicked = 3 };
QIcon ClassImage(int index);
inline constexpr int ClassImageCount = 4;

// The badge of a food group 1..19; a null icon for any other number.
QIcon FoodGroupIcon(int group);
inline constexpr int FoodGroupIconCount = 19;
