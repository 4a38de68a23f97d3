/*
 * Builds the shared trees inside the accessor, so static initialisation order cannot matter.
 */
#include "core/menus/KDumy.h"

TKDumyF& KDumyF() {
  static TKDumyF form;
  return form;
}
