/*
 * Keeps the entries and the reset functions that bring the program's seams back to their start;
 * entries join on construction and leave on destruction.
 */
#include "platform/Screen.h"

#include "platform/State.h"

#include <algorithm>

namespace seams {
namespace {

std::vector<Entry*>& entries() {
  // Created on first use, so global entries in other files can register in whatever order they are
  // initialised.
  static std::vector<Entry*> all;
  return all;
}

std::vector<std::function<void()>>& resets() {
  static std::vector<std::function<void()>> all;
  return all;
}

}  // namespace

Entry::Entry(const char* name) : name_(name) { entries().push_back(this); }

Entry::~Entry() {
  auto& all = entries();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Entry*>& allEntries() { return entries(); }

void uninstallEntries() {
  for (Entry* e : entries()) e->uninstall();
  for (const auto& r : resets()) r();
}

void uninstallAll() {
  uninstallEntries();
  state::resetAll();
}

void onReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

}  // namespace seams
