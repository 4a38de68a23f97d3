// TKDumyF: the holder of the hidden work trees, never shown. TV1 and TV2 are
// the trees the calculation, conversion and print routines fill; Work is the
// tree through which two trees are swapped, so that a swap never clobbers
// what TV1 or TV2 hold.
#pragma once
#include "core/menus/KonTree.h"

class TKDumyF {
 public:
  KonTree TV1;
  KonTree TV2;
  KonTree Work;
  // The dish tree the weekly table's new-day-menu dialogs hand to the day-menu
  // window: a tree of its own, so that no calculation on TV1 or TV2 between
  // the dialog and the window can wipe it.
  KonTree Handover;
};

// The one instance, made on first use and kept until the program ends.
TKDumyF& KDumyF();
