// A cursor's controls switched off for a scope and on again at every exit,
// also when the walk in between throws: a detail or a grid that stayed off
// would never follow its master again.
#pragma once
#include "platform/db/Table.h"

#include <exception>

namespace db {

class ControlsOff {
 public:
  // With on false the scope leaves the controls as they are.
  explicit ControlsOff(Table& t, bool on = true) : t_(t), on_(on), unwinding_(std::uncaught_exceptions()) {
    if (on_) t_.disableControls();
  }
  // Switching on again tells the links and may fail; while an error is on its
  // way out, that first error is the one the caller hears of.
  ~ControlsOff() noexcept(false) {
    if (!on_) return;
    if (std::uncaught_exceptions() == unwinding_) {
      t_.enableControls();
      return;
    }
    try {
      t_.enableControls();
    } catch (...) {
    }
  }
  ControlsOff(const ControlsOff&) = delete;
  ControlsOff& operator=(const ControlsOff&) = delete;

 private:
  Table& t_;
  bool on_;
  int unwinding_;
};

}  // namespace db
