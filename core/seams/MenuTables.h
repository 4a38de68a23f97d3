// The menu tables of a kind in the data module's place. The menu storage
// (core/menus/KonValFanc) and the photo names (core/week/KonDbCalPhoto) ask
// here first and take the data module's tables (dataModule().MasterTableOfKind and
// DetailTableOfKind) when nothing is installed. The program installs nothing
// here: a menu file of the tests' or the benchmarks' own
// (tests/common/MenuDbFixture.h) installs its cursors, set up as the data
// module sets up its own, and uninstalls them when it closes.
//
// Unlike the call-up entries it is not dropped by seams::uninstallAll(): the
// tables belong to the file that installed them and stand exactly as long as
// it, so a test that drops its screens in the middle keeps its menus.
#pragma once
#include <functional>

namespace db {
class Table;
}

class TMenuTables {
 public:
  // The master of a kind (opened when it is closed) and its detail, linked by
  // "献立Link" -> "Link"; the kind asked is 0, 1 or 2.
  using Source = std::function<db::Table&(int kind)>;

  void install(Source master, Source detail);
  void uninstall();

  // The installed tables of a kind; null when nothing is installed.
  db::Table* master(int kind) const { return master_ ? &master_(kind) : nullptr; }
  db::Table* detail(int kind) const { return detail_ ? &detail_(kind) : nullptr; }

 private:
  Source master_;
  Source detail_;
};

// The one place of the menu tables.
TMenuTables& menuTables();
