/*
 * Keeps the two table sources in one shared instance; install replaces both, and uninstall empties
 * them so lookups give null.
 */
#include "core/seams/MenuTables.h"

#include <utility>

void TMenuTables::install(Source master, Source detail) {
  master_ = std::move(master);
  detail_ = std::move(detail);
}

void TMenuTables::uninstall() {
  master_ = nullptr;
  detail_ = nullptr;
}

TMenuTables& menuTables() {
  static TMenuTables tables;
  return tables;
}
