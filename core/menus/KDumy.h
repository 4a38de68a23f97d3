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
};

// The one instance, made on first use and kept until the program ends.
TKDumyF& KDumyF();
