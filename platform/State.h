// The program's state in owned records. Each record is one struct in its
// owner's header, with one accessor made through owned<T>() and no other
// instance; every field says what it holds, who writes it and when it is valid.
// The first use of a record registers its reset, and resetAll() puts every
// record used so far back to the values its struct starts with.
//
//   struct TWeekView { TDateTime WeekOpenDate = 0; ... };  // planning/week/Week.h
//   TWeekView& weekView() { return state::owned<TWeekView>("TWeekView"); }
//
// seams::uninstallAll() calls resetAll(), so a test starts from a program that
// has done nothing yet, whatever the test before it left.
#pragma once
#include <functional>

namespace state {

// Registers the reset of a record (done once, by owned<T>()).
void registerReset(const char* name, std::function<void()> reset);
// Every registered record back to its start values; a harmless no-op when no
// record was used.
void resetAll();
// How many records have registered so far (for the house's own tests).
int recordCount();

// The one instance of T, value-initialised, its reset registered on first use.
template <class T>
T& owned(const char* name) {
  static T record{};
  static const bool registered = (registerReset(name, [] { record = T{}; }), true);
  (void)registered;
  return record;
}

}  // namespace state
