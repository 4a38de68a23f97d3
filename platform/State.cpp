#include "platform/State.h"

#include <string>
#include <utility>
#include <vector>

namespace state {
namespace {

struct Reset {
  std::string name;
  std::function<void()> run;
};

std::vector<Reset>& resets() {
  static std::vector<Reset> all;
  return all;
}

}  // namespace

void registerReset(const char* name, std::function<void()> reset) {
  resets().push_back({name, std::move(reset)});
}

void resetAll() {
  // A reset may touch a record that has not registered yet; it registers then
  // and starts at its values anyway, so the loop runs by index.
  for (std::size_t i = 0; i < resets().size(); ++i) resets()[i].run();
}

int recordCount() { return static_cast<int>(resets().size()); }

}  // namespace state
