/*
 * Gives access to the one shared facility record and translates dish-class names to 1-based list
 * positions and back, with 0 or an empty name meaning no such class.
 */
#include "core/data/Facility.h"

#include "platform/State.h"

TFacility& facility() { return state::owned<TFacility>("TFacility"); }

int BunruiIndex(std::string_view Name) {
  const std::vector<std::string>& list = facility().KonBunruiList;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == Name) return static_cast<int>(i) + 1;
  return 0;
}

std::string BunruiName(int N) {
  const std::vector<std::string>& list = facility().KonBunruiList;
  if (N < 1 || N > static_cast<int>(list.size())) return {};
  return list[static_cast<std::size_t>(N - 1)];
}
