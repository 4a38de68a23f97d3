// A typed call-up from a lower floor to a screen of a higher one. The caller
// asks through a named entry; the program's wiring (planning/Wiring.cpp) is the
// only place that installs what answers it. An entry nobody installed answers
// as a cancelled dialog would: false, nothing, an empty text, no menu, so that
// the caller goes on as if its user had said no.
//
//   inline Screen<bool(std::string& name)> nodeName{"screens::nodeName"};
//   if (!screens::nodeName(name)) return;            // the asking side
//   screens::nodeName.install([](std::string& n) { ... });  // the wiring
//
// Every entry made in the program is listed (allEntries), so that a test can
// name each one still unbound and reset all of them between tests.
#pragma once
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace seams {

// What every entry shares, whatever it answers.
class Entry {
 public:
  explicit Entry(const char* name);
  Entry(const Entry&) = delete;
  Entry& operator=(const Entry&) = delete;

  const char* name() const { return name_; }
  virtual bool installed() const = 0;
  virtual void uninstall() = 0;

 protected:
  ~Entry();

 private:
  const char* name_;
};

// The entries of the program, in the order they were made.
const std::vector<Entry*>& allEntries();
// Every entry back to "not installed", every other seam that registered a
// reset (the announcers drop their listeners) and every record of the
// program's state back to its start values (state::resetAll): each test
// starts so.
void uninstallAll();
// The entries and the other seams only, the program's state kept: for a test
// that drops what it installed in the middle of its run.
void uninstallEntries();
void onReset(std::function<void()> reset);

}  // namespace seams

template <class Signature>
class Screen;

template <class R, class... Args>
class Screen<R(Args...)> final : public seams::Entry {
 public:
  using Function = std::function<R(Args...)>;

  explicit Screen(const char* name) : Entry(name) {}

  void install(Function f) { f_ = std::move(f); }
  bool installed() const override { return static_cast<bool>(f_); }
  void uninstall() override { f_ = nullptr; }

  // The installed screen's answer, or the cancel answer (a value-initialised R).
  R operator()(Args... args) const {
    if (!f_) return R();
    return f_(std::forward<Args>(args)...);
  }

 private:
  Function f_;
};
